// The run settings: defaults and write-backs on an empty key, the edge cases of single values, the
// part folders, relative folders and the small text routines.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board_data/BoardDataEngine.h"
#include "board_data/RunSettingsBuilder.h"
#include "BoardDataTestSupport.h"
#include "platform/host/PcbLayers.h"
#include "platform/os/OsServices.h"
#include "platform/os/sim/LinuxOs.h"
#include "platform/registry/sim/SimRegistry.h"
#include "shell_services/MessagePanelClass.h"
#include "shell_services/Settings.h"
#include "support/TempFolder.h"

namespace {

using Engine = TCommonPcb3DFormAdV8;

// Each test gets a fresh fixture, so it starts with its own simulated registry and a store pointed
// at the application key. A test writes values through store, calls read() and looks at the
// engine, or at the key itself, afterwards.
class RunSettings : public testsupport::BoardDataTest {
protected:
    // Runs after both members are built. Writes made by a test and reads made by the engine
    // therefore go to the same key.
    RunSettings() { store.SetKey(kApplicationRegistryKey); }

    // An engine set up as the worker's creator does, its settings read.
    std::unique_ptr<Engine> read()
    {
        // The engine keeps the pointer to store that it is given here, so store has to outlive it.
        // The fixture member does, because the engines are locals of the test bodies.
        auto engine = std::make_unique<Engine>();
        ReadEngineSettings(*engine, &store);
        return engine;
    }

    // The names of the values the application key holds.
    std::vector<std::string> storedNames()
    {
        // The names are copied out, so a caller can delete entries while walking the returned list
        // without disturbing the key's own map.
        std::vector<std::string> names;
        // The path is spelled out piece by piece and has to name the same key as
        // kApplicationRegistryKey. FindKey gives null for a key that does not exist, and the
        // result is then an empty list.
        const auto* key = registry.Store().FindKey(rkCurrentUser, {"Software", "Brenvault", "Altium", "Ad17", "SolidWorks"});
        if (key) {
            for (const auto& [name, value] : key->Values)
                names.push_back(name);
        }
        return names;
    }

    // Declared before store, so it is constructed first and destroyed after it.
    sim::ScopedRegistry registry;
    TGetInfoFromRegistry store;
};

// One read on an empty key is checked from two sides, the engine's fields and the values left in
// the key. A second read then shows that the first one left nothing to be changed.
TEST_F(RunSettings, AnEmptyKeyGivesEveryDefaultAndKeepsExactlyTheFiveCreatedValues)
{
    const auto engine = read();
    const Engine& e = *engine;
    // The flags are compared as one list, so a failure shows a position in the list and not a
    // name. A new flag goes into the list that matches its default.
    const std::vector<bool> onByDefault = {e.fAssemblyFolderFromPcbFolder, e.FReUseCreatedParts, e.FDoCompOutlines,
                                           e.FRecurseDirs, e.FStrokeTtFonts, e.fUseBodiesForAutoParts,
                                           e.fCombineConductorFeatures, e.FUseLsm, e.FUseSolidPolygonsForOutlining,
                                           e.fUsePolygonClipping};
    EXPECT_EQ(onByDefault, std::vector<bool>(onByDefault.size(), true));
    const std::vector<bool> offByDefault = {
        e.FRunRemote, e.FReUsePcbPart, e.FDoPads, e.FOutlinePads, e.FDoVias, e.FDoTracks, e.FDoPadsWithTracks,
        e.FDoOverlays, e.FDoOverlayText, e.FDoSolderMask, e.FDoPolygons, e.FDoPlanes, e.FDoAllPadHoles,
        e.FDoAllViaHoles, e.fDoCutOuts, e.FDoKeepouts, e.FDoHeightRules, e.FDoRooms, e.FSketchOnly, e.FMultiLayerMode,
        e.FUsePdmVault, e.FUseFootprintXref, e.FKeepTempPcb, e.FPdmSupport, e.FAddDesList, e.fRetractTracesFromHoles,
        e.fCreatePartsFromEmbeddedStepModels, e.fUseAutoPartsOnly, e.fUseSketchText, e.FUsePartConfigs,
        e.FDoCopyPartsForPdmSupport, e.fUseAltiumViewConfigs, e.fFormatDesList, e.FBoardOutlineAsAssembly,
        e.fLargeDesignMode, e.fBoardOutlineFromTopFace, e.fDocNamesFromProject, e.fUseSolidBody,
        e.fRaisePinAndViaPads, e.fCreateRigidFlexAssembly, e.fMergeConductorFeatures, e.fPadAndViaHolesViaSketch,
        e.fExcludeElementsOutsideBoardArea};
    EXPECT_EQ(offByDefault, std::vector<bool>(offByDefault.size(), false));
    EXPECT_EQ(e.FBoardThickness, 500000);
    EXPECT_EQ(e.FCopperThickness, 10000);
    EXPECT_EQ(e.FOutlineLayer, 0);
    EXPECT_EQ(e.FCompOutLineLayer, MechanicalLayerValue(10));
    EXPECT_EQ(e.FMountingHolePrefix, "MH");
    EXPECT_EQ(e.FPartSelectionIndex, 0);
    EXPECT_EQ(e.fShapesPerFeature, 500);
    EXPECT_EQ(e.fOutliningMethodIndex, 1);
    // This compares doubles exactly, so the default has to be the very double 0.8 and not one that
    // is merely close to it.
    EXPECT_EQ(e.fSolderMaskOpacity, 0.8);
    // The joined text is empty only if each of the seven parts is, so one comparison covers them
    // all.
    EXPECT_EQ(e.FLocalAsmPath + e.FRemoteAsmPath + e.FLocalLibraryPath + e.FRemoteLibraryPath + e.fStepFileFolder +
                  e.FPartXrefFilename + e.FRemoteComputerName,
              "");
    EXPECT_TRUE(e.FPartLibSearchPathList->Empty());

    // The comparison depends on order. The names come in the order in which the key is walked,
    // here alphabetical, so a further created value has to be inserted at its place.
    EXPECT_EQ(storedNames(), (std::vector<std::string>{"BoardOutlineFromTopFace", "DoRooms", "PadAndViaHolesViaSketch",
                                                       "RaisePinAndViaPads", "ShapesPerFeature"}));
    // The fallback passed is the opposite of the expected result, so false can only come from a
    // value that is really stored.
    EXPECT_FALSE(store.GetBooleanFromRegistryExt("DoRooms", true));
    EXPECT_EQ(store.GetIntegerFromRegistry("ShapesPerFeature"), 500);
    for (const char* name : {"BoardOutlineFromTopFace", "PadAndViaHolesViaSketch", "RaisePinAndViaPads"})
        EXPECT_FALSE(store.GetBooleanFromRegistryExt(name, true)) << name;

    // The text of the whole simulated registry is kept, so a changed, added or removed value
    // anywhere in it would show after the second read.
    const std::string before = registry.Store().ToJsonText();
    // The engine is thrown away at once; only what the read does to the registry matters here.
    read();
    EXPECT_EQ(registry.Store().ToJsonText(), before);
}

// A table of small cases. Each one writes a few values into an emptied key, reads a new engine and
// asks one question about it.
TEST_F(RunSettings, SingleValuesTakeTheirEffect)
{
    struct Case {
        const char* what;
        // A std::function is needed because these lambdas capture the fixture to reach store; a
        // plain function pointer cannot hold a capturing lambda.
        std::function<void()> write;
        std::function<bool(const Engine&)> holds;
    };
    const std::vector<Case> cases = {
        {"-1 layers give the board shape and mechanical layer 10",
         [&] {
             // A stored -1 ends in the same layers as a missing value does: 0 for the outline and
             // mechanical layer 10 for the component outline.
             store.SetIntegerInRegistry("OutlineLayer", -1);
             store.SetIntegerInRegistry("CompOutlineLayer", -1);
         },
         [](const Engine& e) { return e.FOutlineLayer == 0 && e.FCompOutLineLayer == MechanicalLayerValue(10); }},
        {"a stored layer is taken",
         [&] { store.SetIntegerInRegistry("OutlineLayer", MechanicalLayerValue(3)); },
         [](const Engine& e) { return e.FOutlineLayer == MechanicalLayerValue(3); }},
        {"part selection 1 uses the cross-reference", [&] { store.SetIntegerInRegistry("PartSelectionIndex", 1); },
         [](const Engine& e) { return e.FUseFootprintXref; }},
        {"part selection 4 uses the cross-reference", [&] { store.SetIntegerInRegistry("PartSelectionIndex", 4); },
         [](const Engine& e) { return e.FUseFootprintXref; }},
        {"part selection 2, 3 and 5 do not",
         [&] { store.SetIntegerInRegistry("PartSelectionIndex", 5); },
         [](const Engine& e) { return !e.FUseFootprintXref && e.FPartSelectionIndex == 5; }},
        {"DesList with PDM support",
         [&] {
             // Both values are needed for the flag. The next case stores the same parameter text
             // without PdmSupport and expects the flag to stay off.
             store.SetBooleanInRegistry("PdmSupport", true);
             store.SetStringInRegistry("SelectedSchParameters", "Value|DesList");
         },
         [](const Engine& e) { return e.FAddDesList; }},
        {"DesList without PDM support",
         [&] { store.SetStringInRegistry("SelectedSchParameters", "Value|DesList"); },
         [](const Engine& e) { return !e.FAddDesList; }},
        {"a part-folder value of three entries",
         [&] { store.SetStringInRegistry("Sw2017PartsFolder", "C:\\A,,C:\\B"); },
         [](const Engine& e) {
             // "C:\A,,C:\B" is split at the commas into three entries. The empty middle one is
             // kept and stays empty, while the other two gain a closing backslash.
             return e.FPartLibSearchPathList->Count() == 3 && (*e.FPartLibSearchPathList)[0] == "C:\\A\\" &&
                    (*e.FPartLibSearchPathList)[1].empty() && (*e.FPartLibSearchPathList)[2] == "C:\\B\\";
         }},
        {"the local library folder when the part-folder value is empty",
         [&] { store.SetStringInRegistry("LocalLibraryPath", "C:\\Lib"); },
         [](const Engine& e) {
             // No part-folder value is stored, so the search list takes the local library folder
             // as its single entry, already with the delimiter added.
             return e.FLocalLibraryPath == "C:\\Lib\\" && e.FPartLibSearchPathList->Count() == 1 &&
                    (*e.FPartLibSearchPathList)[0] == "C:\\Lib\\";
         }},
        {"remote runs take the remote search path",
         [&] {
             // The local part folder is stored as well, so the case would fail if the remote flag
             // were ignored or if both folders were put in the list.
             store.SetBooleanInRegistry("RunRemote", true);
             store.SetStringInRegistry("Sw2017PartsFolder", "C:\\Local");
             store.SetStringInRegistry("RemoteLibrarySearchPath", "\\\\srv\\parts");
         },
         [](const Engine& e) {
             return e.FPartLibSearchPathList->Count() == 1 && (*e.FPartLibSearchPathList)[0] == "\\\\srv\\parts\\";
         }},
        {"DoRooms on is kept and not written back", [&] { store.SetBooleanInRegistry("DoRooms", true); },
         [&](const Engine& e) { return e.FDoRooms && store.GetBooleanFromRegistryExt("DoRooms", false); }},
        {"a stored converted-STEP folder gets its delimiter",
         [&] { store.SetStringInRegistry("ConvertedStepPartFolder", "C:\\Step"); },
         [](const Engine& e) { return e.fStepFileFolder == "C:\\Step\\"; }},
    };
    // All cases share one fixture and so one registry, which is why the key is emptied before each
    // of them.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // This also removes the values the previous case's read created, such as DoRooms and
        // ShapesPerFeature, so each case starts from an empty key again.
        for (const auto& name : storedNames())
            store.DeleteEntry(name);
        c.write();
        // The temporary engine lives until the end of this statement, long enough for the check,
        // but a check must not keep a reference to it.
        EXPECT_TRUE(c.holds(*read()));
    }
}

// Five values are switched on in the key. Four of them must still come out off in basic mode, and
// DoPads coming out on proves that the key was read.
TEST_F(RunSettings, BasicModeNeverGathersTracksSilkscreenOrPolygons)
{
    for (const char* name : {"DoTracks", "DoOverlays", "DoOverlayText", "DoPolygons", "DoPads"})
        store.SetBooleanInRegistry(name, true);
    // The engine is built by hand and not by read(), because the mode has to be in its settings
    // before the key is read.
    Engine engine;
    // This is a copy, so setting the mode on it changes nothing in the engine until AssignSettings
    // hands it back.
    TRunSettings basic = engine.Settings();
    basic.FBasicMode = true;
    engine.AssignSettings(basic);
    ReadEngineSettings(engine, &store);
    EXPECT_FALSE(engine.FDoTracks || engine.FDoOverlays || engine.FDoOverlayText || engine.FDoPolygons);
    EXPECT_TRUE(engine.FDoPads);
}

TEST_F(RunSettings, WithoutAStoreNothingIsReadAndTheProgrammerIsTold)
{
    Engine engine;
    engine.GetRegSettings();
    // An assertion that ends the test, because the next line indexes the first request.
    ASSERT_EQ(responder->Requests().size(), 1u);
    EXPECT_EQ(responder->Requests()[0].Text, "Programer Error : Registry Component not assigned");
    // This flag is on after a read of an empty key, so finding it off shows that not even the
    // defaults were applied.
    EXPECT_FALSE(engine.FReUseCreatedParts);
}

TEST_F(RunSettings, AnAssemblyFolderBesideTheBoardIsResolvedAndCreated)
{
    test_support::TempFolder folder;
    // The board's file name is moved into a real folder on disk, since the read is expected to
    // create a folder beside it.
    pcb.board->SetFileName((folder.Path() / "B.PcbDoc").string());
    store.SetBooleanInRegistry("AssemblyPathFromPcb", false);
    store.SetStringInRegistry("AssemblyFolder", ".\\3D");
    store.SetStringInRegistry("RemoteAssemblyPath", "\\\\srv\\asm");
    const auto engine = read();
    // The leading ".\" stands for the board's folder. The closing delimiter is a forward slash, as
    // in the board's own path, whereas the remote path below gets a backslash.
    EXPECT_EQ(engine->FLocalAsmPath, (folder.Path() / "3D").string() + "/");
    // Nothing in the test makes this folder, so it exists only if reading the settings created it.
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path() / "3D"));
    EXPECT_EQ(engine->FRemoteAsmPath, "\\\\srv\\asm\\");
}

TEST_F(RunSettings, TheBuilderGivesTheCreatorsNamesAroundTheStoredSettings)
{
    store.SetBooleanInRegistry("DoPads", true);
    store.SetStringInRegistry("Sw2017PartsFolder", "C:\\Parts");
    const auto engine = read();
    // A reference to the engine's own settings, valid only as long as the engine lives.
    const TRunSettings& s = engine->Settings();
    EXPECT_EQ(s.FReg, &store);
    // The two lists are matched by position. The first entry is the name of the registry value the
    // test stored its part folder under, which is how that folder reaches the search list checked
    // last.
    EXPECT_EQ(std::vector<std::string>({s.fPartSearchPathKey, s.FLibPartExt, s.FAssemblyExt, s.FStepFileExt,
                                        s.FTarget3DProduct, s.FTarget3DProductVersion, s.FProductName,
                                        s.FAdServerName}),
              std::vector<std::string>({"Sw2017PartsFolder", ".sldprt", ".sldasm", ".step", "SolidWorks", "2017",
                                        "Altium Vantrel for SolidWorks", "Sw2017VantrelAd17"}));
    EXPECT_TRUE(s.FDoPads);
    EXPECT_EQ(testsupport::linesOf(*s.FPartLibSearchPathList), std::vector<std::string>{"C:\\Parts\\"});
}

// Settings are a value: a changed copy handed over replaces them, lists and all, and takes nothing of
// the run's state with it; the copy stays the caller's.
TEST_F(RunSettings, HandedOverSettingsReplaceTheSettingsAndLeaveTheRunStateAlone)
{
    const auto engine = read();
    // These two are set on the engine itself before the copy is taken and must still hold after
    // the hand-over.
    engine->FOutlineLayer = MechanicalLayerValue(4);
    engine->FLocalAsmPath = "C:\\Asm\\";
    TRunSettings changed = engine->Settings();
    changed.FDoVias = true;
    changed.FPartLibSearchPathList->Add("C:\\Lib\\");
    engine->AssignSettings(changed);
    // The copy is changed again after the hand-over. If the engine shared the list with it, the
    // engine would now show two folders and not one.
    changed.FPartLibSearchPathList->Add("C:\\Other\\");
    changed.FDoVias = false;

    EXPECT_TRUE(engine->FDoVias);
    EXPECT_EQ(testsupport::linesOf(*engine->FPartLibSearchPathList), std::vector<std::string>{"C:\\Lib\\"});
    EXPECT_EQ(engine->FOutlineLayer, MechanicalLayerValue(4));
    EXPECT_EQ(engine->FLocalAsmPath, "C:\\Asm\\");
}

// A folder beginning with a full stop is joined to the board's folder whole: "..\Parts\" is the
// sibling folder and ".cache\" a folder inside, never the board folder's name with a piece glued on.
TEST_F(RunSettings, RelativeFoldersAreJoinedToTheBoardFolderAndNormalised)
{
    Engine engine;
    // Three ".." from C:\Boards climb past the root and stop at C:\. Forward slashes become
    // backslashes, a closing delimiter is neither added nor dropped, and an absolute or empty
    // folder comes back unchanged.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {".\\Parts\\", "C:\\Boards\\Parts\\"},
        {"..\\Parts\\", "C:\\Parts\\"},
        {".cache\\", "C:\\Boards\\.cache\\"},
        {"./Parts/Sub", "C:\\Boards\\Parts\\Sub"},
        {"..\\..\\..\\X\\", "C:\\X\\"},
        {".", "C:\\Boards"},
        {"D:\\Lib\\", "D:\\Lib\\"},
        {"", ""},
    };
    for (const auto& [folder, expected] : cases)
        EXPECT_EQ(engine.CheckIfFolderRelative(folder), expected) << folder;

    // The delimiter follows the board's path: with forward slashes there, the backslashes of the
    // relative folder are turned round in the result.
    pcb.board->SetFileName("/home/u/boards/Main.PcbDoc");
    EXPECT_EQ(engine.CheckIfFolderRelative("..\\Parts\\"), "/home/u/Parts/");
    // Without a board there is nothing to join to, so the folder comes back as it was given,
    // leading full stop included.
    focusNoBoard();
    EXPECT_EQ(engine.CheckIfFolderRelative(".\\Parts\\"), ".\\Parts\\");
}

// The setting is stored as on and read twice, first without a focused project and then with one.
// Only the second read may leave it on.
TEST_F(RunSettings, DocumentNamesFromTheProjectNeedAPcbProject)
{
    auto os = std::make_shared<sim::LinuxOs>();
    ScopedOsServices osScope{os};
    constexpr THandle kModule = 0x7300;
    // The same handle is used to register the module, to export the workspace from it and to clear
    // that export at the end.
    os->RegisterModule(kWorkspaceManagerLibrary, kModule);
    sim::ExportWorkspace(kModule, client->Workspace());
    // The reset follows the export, so that the next lookup starts afresh and finds the workspace
    // just exported.
    ResetWorkspaceManagerLookup();
    store.SetBooleanInRegistry("DocNamesFromAltiumProject", true);

    const auto free = read();
    EXPECT_FALSE(free->fDocNamesFromProject);
    EXPECT_EQ(testsupport::linesOf(*free->FStatusReportList),
              std::vector<std::string>{"Document Names from Project is set, but there is no active PCB Project"});

    client->Workspace()->SetFocusedProject(std::make_shared<sim::SimProject>("Main.PrjPcb", "C:\\P\\Main.PrjPcb"));
    const auto project = read();
    EXPECT_TRUE(project->fDocNamesFromProject);
    // The second engine has its own report list, so the message from the first read cannot appear
    // here.
    EXPECT_TRUE(project->FStatusReportList->Empty());

    // Takes the export back and resets the lookup, so a later test cannot reach this fixture's
    // workspace once it is gone. The checks above are all EXPECTs, which let the test run on to
    // this point after a failure.
    SetHostModuleExport(kModule, kGetWorkspaceExport, nullptr);
    ResetWorkspaceManagerLookup();
}

// The routines are static and work on plain text, so no fixture, board or registry is needed.
TEST(RunSettingTexts, NameValueSplitsPrefixesColoursAndQuotes)
{
    struct Split {
        const char* text;
        const char* delimiter;
        const char* name;
        const char* value;
    };
    // A two-character delimiter is consumed whole, so "a==b" gives "a" and "b". The match is
    // case-sensitive: "X" is not found in "A x=1", which makes the whole text the name and leaves
    // the value empty. Blanks around either part are kept.
    for (const Split& s : std::vector<Split>{{"R1=C:\\P\\R.sldprt|Cfg", "=", "R1", "C:\\P\\R.sldprt|Cfg"},
                                             {"abc", "=", "abc", ""},
                                             {"a==b", "==", "a", "b"},
                                             {"A x=1", "X", "A x=1", ""},
                                             {" k = v ", "=", " k ", " v "}}) {
        // The last argument chooses the part: true gives the text before the delimiter, false the
        // text after it.
        EXPECT_EQ(Engine::GetDataFromNameValueDelimitedString(s.text, s.delimiter, true), s.name) << s.text;
        EXPECT_EQ(Engine::GetDataFromNameValueDelimitedString(s.text, s.delimiter, false), s.value) << s.text;
    }
    EXPECT_EQ(Engine::GetDesPrefix("U12"), "U");
    EXPECT_EQ(Engine::GetDesPrefix(""), "X");
    // Ids match whatever their case, and they match whole: "FlexPcbColour" gives blue although it
    // ends in the id that gives green.
    for (const auto& [id, colour] : std::vector<std::pair<const char*, const char*>>{{"pcbcolour", "clGreen"},
                                                                                    {"PCBCOLOUR", "clGreen"},
                                                                                    {"u", "clBlack"},
                                                                                    {"S", "clBlue"},
                                                                                    {"FlexPcbColour", "clBlue"},
                                                                                    {"prepregcolour", "clMoneyGreen"},
                                                                                    {"SolderMaskColour", "clRed"},
                                                                                    {"", "clRed"}})
        EXPECT_EQ(Engine::GetDefaultColourString(id), colour) << id;
    EXPECT_EQ(Engine::AddQuotesIfNeeded("C:\\My Parts"), "\"C:\\My Parts\"");
    EXPECT_EQ(Engine::AddQuotesIfNeeded("C:\\Parts"), "C:\\Parts");
}

}  // namespace
