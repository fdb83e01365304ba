// Part naming of the placement entries: the name sources, the searches and auto parts, the parameter
// data of PDM support and the part of the selected component.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "BoardDataTestSupport.h"
#include "PartNamingTestSupport.h"
#include "rtl/Strings.h"
#include "support/RunSettingsChange.h"

namespace {

namespace fs = std::filesystem;
using testsupport::PartNamingTest;

// rfind with position 0 can match only at the start of the line, so it tests the prefix without
// searching the rest. An empty start would count all lines.
int countLinesStartingWith(const rtl::TStringList& lines, const std::string& start)
{
    int count = 0;
    for (const std::string& line : lines)
        count += line.rfind(start, 0) == 0 ? 1 : 0;
    return count;
}

// The four results of a naming call held together, so that one comparison covers them all. The
// defaulted operator compares member by member and takes account of case.
struct PartData {
    std::string folder, name, ext, config;
    bool operator==(const PartData&) const = default;
};

// GoogleTest finds this by argument-dependent lookup and uses it in failure messages, which would
// otherwise show the struct as raw bytes. It has to stay in the namespace of PartData.
void PrintTo(const PartData& d, std::ostream* os)
{
    *os << "{" << d.folder << ", " << d.name << ", " << d.ext << ", " << d.config << "}";
}

class PartNameSources : public PartNamingTest {};

// The sources are 0 footprint, 1 cross-reference, 2 library reference, 3 model, 4 comment and 5
// schematic parameters. When a source gives no name, the footprint is used with the configuration
// "Default". When it gives a name without a configuration, the configuration stays empty, so the
// two outcomes can be told apart.
TEST_F(PartNameSources, EachSourceAndItsFallBacks)
{
    const std::string parts = dir("Parts");
    const std::string models = dir("Models");
    // Covers a full entry with folder, file and configuration, an entry with a configuration but
    // no file, and an entry keyed by a comment instead of a footprint.
    const std::string xref = file("Parts.xrf", "R0805=" + parts + "/Res.sldprt|Small\nC0603=|Small\n10uF=Cap.sldasm\n");
    const std::string configXref = file("Configs.xrf", "R0805=|Small\n");

    struct Case {
        const char* what;
        int source;
        std::string xrefFile;
        bool partConfigs;
        std::string footprint, comment, libRef, model;
        PartData expected;
    };
    // Look-ups ignore case: "r0805" finds R0805 and "10UF" finds 10uF. Names made from footprints
    // and comments have spaces and slashes replaced by underscores, as in "SOT 23" to "SOT_23". A
    // bar separates name and configuration, so "|Big" has no name at all and falls back to the
    // footprint, dropping "Big" as well.
    const std::vector<Case> cases = {
        {"xref with folder and configuration", 1, xref, false, "r0805", "", "", "", {parts + "/", "Res", ".sldprt", "Small"}},
        {"xref value without a part file", 1, xref, false, "C0603", "", "", "", {"", "C0603", "", "Default"}},
        {"xref configuration only, configurations in use", 1, configXref, true, "r0805", "", "", "",
         {"", "r0805", "", "Default"}},
        {"xref footprint not listed", 1, xref, false, "SOT 23", "", "", "", {"", "SOT_23", "", "Default"}},
        {"no xref file", 1, parts + "/Missing.xrf", false, "R0805", "", "", "", {"", "R0805", "", "Default"}},
        {"library reference without bar", 2, "", false, "R0805", "", "RES-10K", "", {"", "RES-10K", "", ""}},
        {"library reference with configuration", 2, "", false, "R0805", "", "Res|Big", "", {"", "Res", "", "Big"}},
        {"no library reference", 2, "", false, "R0805", "", "|Big", "", {"", "R0805", "", "Default"}},
        {"3D model", 3, "", false, "C0805", "", "", models + "/Cap.step|Tall", {models + "/", "Cap", "", "Tall"}},
        {"3D model, Windows folder", 3, "", false, "C0805", "", "", "Lib\\Models\\Cap.step", {"Lib\\Models\\", "Cap", "", ""}},
        {"no 3D model", 3, "", false, "C0805", "", "", "", {"", "C0805", "", "Default"}},
        {"comment not listed", 4, xref, false, "C0805", "10uF 16V", "", "", {"", "10uF_16V", "", "Default"}},
        {"comment listed", 4, xref, false, "C0805", "10UF", "", "", {"", "Cap", ".sldasm", ""}},
        {"footprint", 0, xref, false, "R/0805", "", "RES", "", {"", "R_0805", "", "Default"}},
        {"schematic parameter before the parameters", 5, "", false, "R0805", "", "RES", "", {"", "R0805", "", "Default"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store.SetIntegerInRegistry("PartSelectionIndex", c.source);
        store.SetStringInRegistry("FootprintXrefFile", c.xrefFile);
        store.SetBooleanInRegistry("UsePartConfigs", c.partConfigs);
        auto engine = NewEngine();
        // The cross-reference has to be loaded before the names are constructed, since sources 1
        // and 4 look in it.
        engine->GetFpXrefList();
        const auto comp = AddComponent("R1", c.footprint, c.comment, c.libRef, "", c.model);
        PartData got;
        engine->ConstructPartNameDataExt(comp, got.folder, got.name, got.ext, got.config);
        EXPECT_EQ(got, c.expected);
        // A fallback is a normal result, so not even the missing cross-reference file may leave an
        // error.
        EXPECT_TRUE(engine->FErrorReportList->Empty());
    }

    // A missing file turns the cross-reference off for the run.
    store.SetIntegerInRegistry("PartSelectionIndex", 1);
    store.SetStringInRegistry("FootprintXrefFile", parts + "/Missing.xrf");
    auto engine = NewEngine();
    // The option is still on when the engine has just been made; it is the loading that turns it
    // off.
    EXPECT_TRUE(engine->FUseFootprintXref);
    engine->GetFpXrefList();
    EXPECT_FALSE(engine->FUseFootprintXref);
}

// The same schematic is read under two sources. For source 5, "Solid_Model" replaces the name and
// "Default" the configuration. For source 0 the name stays that of the footprint, and only the
// configuration may change, so J1 comes out as HDR_2 with "Blue".
TEST_F(PartNameSources, SchematicParametersGiveNamesForSourceFiveAndConfigurationsForSourceZero)
{
    auto schematic = FocusProject();
    schematic->AddPart({"ID1", "J1", "J1", {{"Solid_Model", "Conn10"}, {"Default", "Blue"}}});
    schematic->AddPart({"ID2", "J2", "J2", {{"Comment", "Header"}}});
    schematic->AddPart({"ID3", "J3", "J3", {{"Solid_Model", "Conn3"}}});
    // A schematic part without an entry in the placement list, which the run has to pass over.
    schematic->AddPart({"ID9", "J9", "J9", {{"Solid_Model", "NoEntry"}}});

    struct Case {
        int source;
        std::vector<PartData> expected;  // J1, J2, J3
    };
    const std::vector<Case> cases = {
        {5, {{"", "Conn10", "", "Blue"}, {"", "HDR_2", "", "Default"}, {"", "Conn3", "", "Default"}}},
        {0, {{"", "HDR_2", "", "Blue"}, {"", "HDR_2", "", "Default"}, {"", "HDR_2", "", "Default"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        store.SetIntegerInRegistry("PartSelectionIndex", c.source);
        auto engine = NewEngine();
        std::vector<TPartPlacementObjectPtr> entries;
        for (const char* des : {"J1", "J2", "J3"}) {
            auto entry = AddEntry(*engine, AddComponent(des, "HDR 2"));
            // A folder set by hand, to show whether the call clears it or leaves it alone.
            entry->FPartFolder = "Lib/";
            entries.push_back(entry);
        }
        // True limits the call to configurations, which is what source 0 needs.
        engine->GetPartDataFromSchematicParameters(c.source == 0);
        for (std::size_t i = 0; i < entries.size(); ++i) {
            PartData expected = c.expected[i];
            // The folder goes only with a name taken from a parameter.
            if (expected.name == "HDR_2")
                expected.folder = "Lib/";
            EXPECT_EQ((PartData{entries[i]->FPartFolder, entries[i]->FPartName, entries[i]->FPartExt,
                                entries[i]->FPartConfig}),
                      expected)
                << i;
        }
    }

    // Parameter names of the settings.
    store.SetStringInRegistry("PartNameParmeterName", "Default");
    // J1 has "Default" but no "Comment" parameter. Its name therefore becomes "Blue", while its
    // configuration keeps the "Default" it had from the footprint.
    store.SetStringInRegistry("PartConfigParameterName", "Comment");
    auto engine = NewEngine();
    const auto j1 = AddEntry(*engine, AddComponent("J1", "HDR 2"));
    // The store still holds source 0 from the last pass of the loop, so it is the false argument
    // that lets the name be taken from a parameter.
    engine->GetPartDataFromSchematicParameters(false);
    EXPECT_EQ(j1->FPartName, "Blue");
    EXPECT_EQ(j1->FPartConfig, "Default");
}

class PartSearch : public PartNamingTest {};

// Thirteen components share three distinct names: one has no file, one has a part in a subfolder
// and one has only an assembly. Ten components of the first kind would show ten searches in the
// log if results were not reused.
TEST_F(PartSearch, EachNameIsLookedForOnceAndMissingPartsBecomeAutoParts)
{
    file("Parts/Sub/R0603.sldprt");
    file("Parts/Conn.sldasm");
    auto engine = NewEngine();
    std::vector<TPartPlacementObjectPtr> missing;
    for (int i = 0; i < 10; ++i)
        missing.push_back(AddEntry(*engine, AddComponent("U" + std::to_string(i), "QFN 32")));
    const auto r1 = AddEntry(*engine, AddComponent("R1", "R0603"));
    const auto r2 = AddEntry(*engine, AddComponent("R2", "r0603"));
    const auto j1 = AddEntry(*engine, AddComponent("J1", "Conn"));

    // The first pass searches for the parts and marks those not found. The second gives these
    // their file in the auto-part folder, and the third gives the others the path that was found.
    engine->AssignAutoParts();
    engine->AddAutoPartsToPlacementList(false);
    engine->AddExistingPartsToPlacementList();

    // One search per distinct name (the names compared without regard to case), in each pass.
    EXPECT_EQ(countLinesStartingWith(*engine->fDebuglog, "Checking for Part : QFN_32.sldprt"), 1);
    // The first pass looks for QFN_32, R0603 and Conn, which makes three. The last one looks only
    // for the two that exist, which makes two more.
    EXPECT_EQ(countLinesStartingWith(*engine->fDebuglog, "Checking for Part : "), 3 + 2);
    const std::string autoFile = engine->fAutoPartsFolder + "QFN_32.sldprt";
    for (const auto& entry : missing) {
        EXPECT_TRUE(entry->FAutoPart);
        EXPECT_EQ(entry->FActualPart, autoFile);
    }
    // The folder itself is made in this step, though the file is not.
    EXPECT_TRUE(fs::is_directory(engine->fAutoPartsFolder));
    EXPECT_FALSE(fs::exists(autoFile));  // the builder writes it
    EXPECT_FALSE(r1->FAutoPart);
    EXPECT_EQ(r1->FActualPart, dir("Parts/Sub") + "/R0603.sldprt");
    // R2 is written in small letters and still gets the path of R1, with the spelling of the file
    // found.
    EXPECT_EQ(r2->FActualPart, r1->FActualPart);
    EXPECT_FALSE(j1->FAutoPart);
    // The part folder has no .sldprt of this name, so the assembly is taken.
    EXPECT_EQ(j1->FActualPart, dir("Parts") + "/Conn.sldasm");
    EXPECT_TRUE(engine->FErrorReportList->Empty());
}

// The file for R0603 exists and would be found by a search, so the entries can only be auto parts
// because the setting rules a search out.
TEST_F(PartSearch, AutoPartsOnlySearchesNothing)
{
    file("Parts/R0603.sldprt");
    store.SetBooleanInRegistry("UseAutoPartsOnly", true);
    auto engine = NewEngine();
    const auto r1 = AddEntry(*engine, AddComponent("R1", "R0603"));
    const auto r2 = AddEntry(*engine, AddComponent("R2", "R0603"));
    engine->AssignAutoParts();
    EXPECT_EQ(countLinesStartingWith(*engine->fDebuglog, "Checking for Part : "), 0);
    EXPECT_TRUE(r1->FAutoPart);
    EXPECT_TRUE(r2->FAutoPart);
}

// The name of an auto part becomes a file name, so whatever could lead out of the folder has to
// go. Each pair of dots and each slash or backslash turns into one underscore: "../../x" has two
// pairs and two slashes and gives "____x". In "Res...10K" the first two dots form a pair and the
// third stays, giving "Res_.10K".
TEST_F(PartSearch, AnAutoPartFileStaysInTheAutoPartFolderWhateverItsName)
{
    // Library references are used because they reach the part name unchanged, while footprints
    // have their slashes replaced at once.
    store.SetIntegerInRegistry("PartSelectionIndex", 2);
    auto engine = NewEngine();
    struct Case {
        const char* libRef;
        const char* fileName;
    };
    const std::vector<Case> cases = {
        {"../../x", "____x.sldprt"},
        {"..\\Parts\\Evil", "__Parts_Evil.sldprt"},
        {"/etc/passwd", "_etc_passwd.sldprt"},
        {"Res...10K", "Res_.10K.sldprt"},
    };
    std::vector<TPartPlacementObjectPtr> entries;
    for (const Case& c : cases)
        entries.push_back(AddEntry(*engine, AddComponent("R1", "R0603", "", c.libRef)));
    engine->AssignAutoParts();
    engine->AddAutoPartsToPlacementList(false);
    // The folder ends with a slash, so parent_path only strips that slash and yields the folder
    // itself.
    const fs::path folder = fs::weakly_canonical(fs::path(engine->fAutoPartsFolder).parent_path());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].libRef);
        // The name stays as given for the look-up of existing parts.
        EXPECT_EQ(entries[i]->FPartName, cases[i].libRef);
        EXPECT_TRUE(entries[i]->FAutoPart);
        EXPECT_EQ(entries[i]->FActualPart, engine->fAutoPartsFolder + cases[i].fileName);
        // Resolving the path first means that a ".." left in the name would show up as a different
        // parent folder.
        EXPECT_EQ(fs::weakly_canonical(entries[i]->FActualPart).parent_path(), folder);
    }
}

// The error matters only when an auto part is to be written there. The last three cases each
// remove that need in a different way and must stay silent.
TEST_F(PartSearch, AnAutoPartFolderThatCannotBeMadeIsAnErrorUnlessNoneIsNeeded)
{
    // A plain file, so no folder can be created below it.
    const std::string blocker = file("Blocker");
    struct Case {
        const char* what;
        std::function<void(TCommonPcb3DFormAdV8&)> set;
        bool error;
    };
    const std::vector<Case> cases = {
        {"normal run", [](TCommonPcb3DFormAdV8&) {}, true},
        {"IDF mode", [](TCommonPcb3DFormAdV8& e) { changeSettings(e, [](TRunSettings& s) { s.FIdf = true; }); }, false},
        {"PDM support",
         [](TCommonPcb3DFormAdV8& e) { changeSettings(e, [](TRunSettings& s) { s.FPdmSupport = true; }); }, false},
        {"no auto part", [](TCommonPcb3DFormAdV8& e) { e.FPartPlacementList->GetPartObject(0)->FAutoPart = false; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto engine = NewEngine();
        engine->fAutoPartsFolder = blocker + "/AUTO/";
        AddEntry(*engine, AddComponent("R1", "R0603"))->FAutoPart = true;
        // Applied after the entry is added and marked, because the last case takes the mark off
        // entry 0 again.
        c.set(*engine);
        engine->AddAutoPartsToPlacementList(false);
        EXPECT_EQ(engine->FErrorReportList->IndexOf("Failed to create directory " + blocker + "/AUTO/") >= 0, c.error);
    }
}

// The same name exists as an assembly in the vault folder and as a part in the part folder.
// Getting the assembly shows that the part folder was not consulted.
TEST_F(PartSearch, PdmVaultLooksInItsWorkingFolderOnly)
{
    file("Vault/R0603.sldasm");
    file("Parts/R0603.sldprt");
    store.SetBooleanInRegistry("UsePdmWorksVault", true);
    auto engine = NewEngine();
    engine->fPdmwFolder = dir("Vault") + "/";
    std::string path, ext;
    EXPECT_TRUE(engine->PartExistsCheckWithOrder("R0603", false, path, ext));
    EXPECT_EQ(path, engine->fPdmwFolder);
    EXPECT_EQ(ext, ".sldasm");
    EXPECT_FALSE(engine->PartExistsCheckWithOrder("C0603", true, path, ext));
    // The path is set to the working folder even when nothing is found there.
    EXPECT_EQ(path, engine->fPdmwFolder);
    // One line for each of the two calls made so far.
    EXPECT_EQ(countLinesStartingWith(*engine->fDebuglog, "PDM Vault turned on"), 2);

    // Without a working folder the part folders are searched.
    engine->fPdmwFolder.clear();
    EXPECT_TRUE(engine->PartExistsCheckWithOrder("R0603", true, path, ext));
    EXPECT_EQ(path, dir("Parts") + "/");
    EXPECT_EQ(ext, ".sldprt");
}

// Turns PDM support on in the store before a test makes its engine, so that the engines of these
// tests start with it.
class ParameterData : public PartNamingTest {
protected:
    ParameterData() { store.SetBooleanInRegistry("PdmSupport", true); }
};

// Covers the items taken from the board component alone, with no project in focus: how they are
// joined and quoted, and which entries are passed over.
TEST_F(ParameterData, BuiltInParametersFromTheComponent)
{
    store.SetStringInRegistry("SelectedSchParameters", "Comment|Footprint");
    auto engine = NewEngine();
    const auto r1 = AddEntry(*engine, AddComponent("R1", "R0805", "10uF 16V", "RES-10K"));
    const auto r2 = AddEntry(*engine, AddComponent("R2", "R0805", "1k", "Say \"hi\""));
    // An entry made directly, with no board component behind it. There is nothing to read its
    // parameters from, so its text has to survive.
    const auto free = std::make_shared<TPartPlacementObject>("X1", "", "", 0, 0, 0, true);
    free->fSchParams = "kept";
    engine->FPartPlacementList->Add(free);
    engine->GetParameterData();
    EXPECT_EQ(r1->fSchParams, "RES-10K|\"Comment=10uF 16V\"|Footprint=R0805");
    // Quotes within an item are doubled and the item is then quoted as a whole, so that Say "hi"
    // ends in three quotes.
    EXPECT_EQ(r2->fSchParams, "\"Say \"\"hi\"\"\"|Comment=1k|Footprint=R0805");
    EXPECT_EQ(free->fSchParams, "kept");

    // Only "DesList": no item, the text emptied.
    store.SetStringInRegistry("SelectedSchParameters", "DesList");
    // The same engine is used again, so the selection of parameters is read anew at each call. The
    // library reference is dropped along with the other items.
    engine->GetParameterData();
    EXPECT_EQ(r1->fSchParams, "");

    store.SetStringInRegistry("SelectedSchParameters", "");
    engine->GetParameterData();
    EXPECT_GE(engine->FStatusReportList->IndexOf("PDM Support on but no Sch. Component Parameters selected"), 0);
}

// The three components show the three outcomes: R1 is matched and has selected parameters, R2 is
// matched but has none of them, and R3 has no schematic part at all.
TEST_F(ParameterData, OtherParametersFromTheSchematicPartOfTheSameUniqueId)
{
    auto schematic = FocusProject();
    schematic->AddPart({"AAAA", "R1", "R1", {{"PN", "RC-10K"}, {"Value", "10 k"}, {"Other", "x"}}});
    schematic->AddPart({"BBBB", "R2", "R2", {{"Other", "x"}}});
    store.SetStringInRegistry("SelectedSchParameters", "pn|Value|Comment");
    auto engine = NewEngine();
    // Only the last section of the path counts as the ID, and case is ignored, so "\SHEET\aaaa"
    // matches the part AAAA.
    const auto r1 = AddEntry(*engine, AddComponent("R1", "R0805", "10k", "RES", "\\SHEET\\aaaa"));
    const auto r2 = AddEntry(*engine, AddComponent("R2", "R0805", "10k", "RES", "\\BBBB"));
    const auto r3 = AddEntry(*engine, AddComponent("R3", "R0805", "10k", "RES", "\\CCCC"));
    // Old text in both entries shows the difference between a match without parameters, which
    // empties it, and no match, which leaves it.
    r2->fSchParams = "before";
    r3->fSchParams = "before";
    engine->GetParameterData();

    // The selected "pn" finds "PN", and the result has the spelling of the schematic. Comment is
    // selected too, but this part has no such parameter, so it is missing here.
    EXPECT_EQ(r1->fSchParams, "RES|PN=RC-10K|\"Value=10 k\"");
    EXPECT_EQ(r2->fSchParams, "");
    EXPECT_EQ(r3->fSchParams, "before");
    auto& panel = *engine->fMessagePanelMgr;
    // Asserted because the two messages are read by index next.
    ASSERT_EQ(panel.Count(), 2);
    const std::vector<std::string> texts = {panel.GetObject(0).fMessageText, panel.GetObject(1).fMessageText};
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "No Parameter info to add to custom properties for : R2",
                         "Failed to find a schematic component to match : R3 (using Unique ID) | Custom properties "
                         "will not be added"}));
    for (int i = 0; i < panel.Count(); ++i) {
        EXPECT_EQ(panel.GetObject(i).fClass, "Xprobe");
        EXPECT_EQ(panel.GetObject(i).fImageIndex, 175);
        EXPECT_EQ(panel.GetObject(i).fProcess, "PCB:Zoom");
    }

    // Without schematic parts the built-in items are taken.
    host.client->Workspace()->SetFocusedProject(nullptr);
    engine->GetParameterData();
    EXPECT_GE(engine->FStatusReportList->IndexOf("No schematic components found in project"), 0);
    // PN and Value are not built in, so they drop out and only Comment is left after the library
    // reference. R3 now gets a text as well, since no match is needed.
    EXPECT_EQ(r3->fSchParams, "RES|Comment=10k");
}

class SelectedComponentPart : public PartNamingTest {};

// One engine with a single entry, for R1, goes through all cases. C1 is on the board but not in
// the placement list, so selecting it gives the second failure.
TEST_F(SelectedComponentPart, TheThreeFailuresAndTheFoundPart)
{
    const std::string part = file("Parts/R0603.sldprt");
    auto engine = NewEngine();
    const auto r1 = AddComponent("R1", "R0603");
    const auto c1 = AddComponent("C1", "C0603");
    const auto entry = AddEntry(*engine, r1);
    entry->FActualPart = dir("Parts") + "/Gone.sldprt";

    struct Case {
        const char* what;
        std::shared_ptr<sim::SimComponent> selected;
        std::string actualPart, result, error;
    };
    const std::vector<Case> cases = {
        {"none selected", nullptr, part, "", "No components selected"},
        {"footprint not listed", c1, part, "", "Footprint not in placement list"},
        {"part missing", r1, entry->FActualPart, "", "Part Name : " + entry->FActualPart},
        {"part found", r1, part, part, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both flags are set in each pass, which also clears the selection of the pass before.
        // With no component given, neither is selected.
        r1->SetState_Selected(c.selected == r1);
        c1->SetState_Selected(c.selected == c1);
        // The path is changed on the entry itself, so the part can be missing in one case and
        // present in the next without another search.
        entry->FActualPart = c.actualPart;
        engine->FErrorReportList->Clear();
        EXPECT_EQ(engine->PartNameForSelectedComponent(), c.result);
        EXPECT_EQ(testsupport::linesOf(*engine->FErrorReportList),
                  c.error.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.error});
    }
    auto& panel = *engine->fMessagePanelMgr;
    // Only the error list is cleared between the cases, not the panel, so this counts the messages
    // of the whole loop. The one for the part found in the last case is the second.
    ASSERT_EQ(panel.Count(), 2);
    EXPECT_EQ(panel.GetObject(1).fMessageText, "Footprint : R0603 | Part : " + part);
    EXPECT_EQ(panel.GetObject(1).fSource, "R1");
    EXPECT_EQ(panel.GetObject(1).fClass, "Report");
    EXPECT_EQ(panel.GetObject(1).fImageIndex, 3);
}

}  // namespace
