// Run preparation: the names and folders of a run with default settings, the multi-layer and outline
// source cases, a board without a stack or without a board at all, a repeated preparation, and the
// header lines of the status report.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/host/PcbLayers.h"
#include "RunPreparationTestSupport.h"
#include "stack_and_placement/RigidFlexFixture.h"
#include "support/RunSettingsChange.h"

namespace {

using Engine = TCommonPcb3DFormAdV8;
using testsupport::linesOf;

// Puts a simulated board through the engine's run preparation and checks what it leaves behind:
// names, folders, thicknesses, stack objects, and status and error lines. Board and stored
// settings are put in place before the engine is made. Tests then either take an engine from
// prepared(), which has been through the whole preparation, or one from engine(), on which they
// call the steps themselves. The holds helper looks for a complete status line, so part of a line
// does not count.
bool holds(const rtl::TStringList& list, const std::string& line)
{
    return std::find(list.begin(), list.end(), line) != list.end();
}

// Adds nothing to its base; it gives these tests a suite name of their own.
class RunPreparation : public testsupport::RunPreparationTest {};

TEST_F(RunPreparation, DefaultSettingsNameTheDocumentsAndFoldersBesideTheBoard)
{
    const auto e = prepared();
    const std::string model = inFolder("Main.SOLIDWORKS_MODEL/");
    EXPECT_TRUE(std::filesystem::is_directory(model));
    EXPECT_EQ(e->FLocalAsmPath, model);
    EXPECT_EQ(e->FBoardName, "Main");
    EXPECT_EQ(e->FOutlinePartName, "MainOutLine");
    EXPECT_EQ(e->FPcbAssemblyPath, model);
    EXPECT_EQ(e->FPcbAssemblyFileName, model + "Main.sldasm");
    EXPECT_EQ(e->FBoardPartFileName, model + "MainOutLine.sldprt");
    EXPECT_EQ(e->fAutoPartsFolder, inFolder("Main.AUTO_PARTS/"));
    EXPECT_EQ(e->fStepFileFolder, inFolder("Main.STEP_PARTS/"));
    // With the board built as one part, the list's assembly name and the board part's file name
    // are the same.
    EXPECT_EQ(e->fMultiLayerObjectList->fMultiLayerPartAssemblyName, e->FBoardPartFileName);
    EXPECT_TRUE(e->FExportAllComponents);
    EXPECT_EQ(e->fCopperThickessInPcbUnits, e->fMultiLayerObjectList->fCommonCopperThickness);
    EXPECT_EQ(e->fBoardThicknessInPcbUnits, e->fMultiLayerObjectList->fBoardThickessForExtrusion);
    // The equality above would also hold with both thicknesses at 0, so the value itself is
    // checked too.
    EXPECT_GT(e->fBoardThicknessInPcbUnits, 0);
    // The whole list is compared, so an added, missing or moved status line fails the test.
    EXPECT_EQ(linesOf(*e->FStatusReportList),
              (std::vector<std::string>{"Layer Stack Name : " + e->fMultiLayerObjectList->fName,
                                        "PCB Folder " + folder.Path().string(), "PCB Filename : Main.PcbDoc",
                                        "3D document names:", "Assembly : " + model + "Main.sldasm",
                                        "PCB Part : " + model + "MainOutLine.sldprt",
                                        "Auto Part folder : " + inFolder("Main.AUTO_PARTS/"),
                                        "Board Outline Source: Board Shape"}));
    EXPECT_TRUE(e->FErrorReportList->Empty());
    // No dialog was put to the user during the preparation.
    EXPECT_TRUE(responder->Requests().empty());
}

TEST_F(RunPreparation, TheConvertedStepFolderSettingWinsAndTheMessagesPanelIsClearedWhenAsked)
{
    store.SetStringInRegistry("ConvertedStepPartFolder", "/parts/converted");
    store.SetBooleanInRegistry("ClearMessagePanel", true);
    const auto e = prepared();
    // The setting was stored without a closing slash; the engine's folder has one.
    EXPECT_EQ(e->fStepFileFolder, "/parts/converted/");
    EXPECT_EQ(panel().ClearCount(), 1);
}

TEST_F(RunPreparation, TheOutputFolderComesFromThePcbFolderOrTheWorkersSetting)
{
    struct Case {
        const char* name;
        bool fromPcb;
        std::string setting;
        std::string expected;
    };
    const std::string absolute = inFolder("Elsewhere");
    // The PCB folder wins when its flag is on, even with an absolute folder stored. With the flag
    // off, an empty setting leads to the same default folder, and "./Models3d" is resolved against
    // the folder of the board, not the current folder of the process.
    for (const Case& c : {Case{"from the PCB folder", true, absolute, inFolder("Main.SOLIDWORKS_MODEL/")},
                          Case{"setting empty", false, "", inFolder("Main.SOLIDWORKS_MODEL/")},
                          Case{"absolute setting", false, absolute, absolute + "/"},
                          Case{"relative setting", false, "./Models3d", inFolder("Models3d/")}}) {
        SCOPED_TRACE(c.name);
        // The folder is removed first so that finding it afterwards proves this call made it. The
        // first two cases share one folder, so the second would otherwise find what the first
        // left.
        std::filesystem::remove_all(c.expected);
        store.SetBooleanInRegistry("AssemblyPathFromPcb", c.fromPcb);
        store.SetStringInRegistry("Sw2017AssemblyFolder", c.setting);
        auto e = engine();
        // The first argument is the ending put after the board name for the default folder, the
        // second the name under which the user's folder is stored.
        e->AssignOrCreateOutputFolder(".SOLIDWORKS_MODEL", "Sw2017AssemblyFolder");
        EXPECT_EQ(e->FLocalAsmPath, c.expected);
        EXPECT_TRUE(std::filesystem::is_directory(c.expected));
    }
}

TEST_F(RunPreparation, MultiLayerModeBuildsTheBoardAsASubAssemblyUnlessTheBoardHasTwoLayers)
{
    struct Case {
        const char* name;
        bool twoLayers;
        bool asAssemblySetting;
        bool multiLayerAfter;
        const char* boardPart;
    };
    // The stored assembly switch changes nothing here: four layers give a sub-assembly with it off
    // or on. Two layers turn the multi-layer mode off again although the setting asks for it, and
    // the board becomes a plain part.
    for (const Case c : {Case{"four layers", false, false, true, "Main_Pcb_SubAssembly.sldasm"},
                         Case{"four layers, row 52 on", false, true, true, "Main_Pcb_SubAssembly.sldasm"},
                         Case{"two layers", true, true, false, "MainOutLine.sldprt"}}) {
        SCOPED_TRACE(c.name);
        testsupport::PcbBoardFixture b{inFolder("Main.PcbDoc")};
        if (c.twoLayers) {
            // The dielectric is given with the copper layer above it, so the bottom layer, with
            // nothing below, has none.
            b.board->Stack()->SetCopperLayers({{TopLayerValue(), "Top Layer", 14000,
                                                sim::SimDielectricData{"Core", eCore, "FR-4", 600000, 4.8}},
                                               {BottomLayerValue(), "Bottom Layer", 14000, std::nullopt}});
        }
        client->PcbServer()->SetCurrentBoard(b.board);
        store.SetBooleanInRegistry("MultiLayerMode", true);
        store.SetBooleanInRegistry("MultiLayerBoardAsAssembly", c.asAssemblySetting);
        const auto e = prepared();
        EXPECT_EQ(e->FMultiLayerMode, c.multiLayerAfter);
        // This flag is expected to follow the mode left after preparation, not the stored switch.
        EXPECT_EQ(e->FBoardOutlineAsAssembly, c.multiLayerAfter);
        EXPECT_EQ(e->FBoardPartFileName, inFolder("Main.SOLIDWORKS_MODEL/") + c.boardPart);
        // The notice must appear in the two-layer case and be absent in the others.
        EXPECT_EQ(holds(*e->FStatusReportList, "Two Layer PCB, Multi-layer disabled"), c.twoLayers);
    }
}

TEST_F(RunPreparation, TheOutlineSourceIsTheBoardShapeOrAnEnabledMechanicalLayer)
{
    board.board->Stack()->Others()->Mechanical(5)->SetState_LayerName("Notes");  // disabled
    struct Case {
        TV7_Layer setting;
        TV7_Layer layerAfter;
        const char* name;
        std::vector<std::string> warnings;
    };
    // A setting of 0 means the board shape. Mechanical layer 5 is not enabled, so the run falls
    // back to 0 and the board shape, and writes two warnings before the source line.
    for (const Case& c : {Case{0, 0, "Board Shape", {}},
                          Case{MechanicalLayerValue(1), MechanicalLayerValue(1), "Assembly Top", {}},
                          Case{MechanicalLayerValue(5), 0, "Board Shape",
                               {"Warning - OutlineLayer not enabled : Notes", "Using Board Shape"}}}) {
        SCOPED_TRACE(c.setting);
        store.SetIntegerInRegistry("OutlineLayer", c.setting);
        const auto e = prepared();
        EXPECT_EQ(e->FOutlineLayer, c.layerAfter);
        EXPECT_EQ(e->FOutlineLayerName, c.name);
        const auto lines = linesOf(*e->FStatusReportList);
        std::vector<std::string> expected = c.warnings;
        expected.push_back(std::string("Board Outline Source: ") + c.name);
        // Only the end of the list is compared, since other status lines come before it. For the
        // layer that is not enabled these are the last three lines.
        EXPECT_TRUE(std::equal(expected.begin(), expected.end(), lines.end() - static_cast<long>(expected.size())));
    }
}

TEST_F(RunPreparation, TheRunsThicknessesComeFromTheStackOrWithoutItFromTheSettings)
{
    // The two masks differ in thickness so that a mix-up of top and bottom would show.
    board.board->Stack()->SetSolderMasks(sim::SimDielectricData{"Top Solder", eSurfaceMaterial, "Resist", 4000, 3.5},
                                         sim::SimDielectricData{"Bottom Solder", eSurfaceMaterial, "Resist", 6000, 3.5});
    auto e = engine();
    // These differ from the stack's own values, so each result below tells which source it came
    // from: copper is 14000 from the stack and 20000 from here.
    e->FCopperThickness = 20000;
    e->FBoardThickness = 600000;
    // The list has to be built first because AssignGlobalsFromLsm is called directly here, without
    // the preparation that would otherwise build it.
    e->PopulateMultiLayerObjectList();
    e->AssignGlobalsFromLsm();
    EXPECT_EQ(e->fTopSolderMaskThicknessInPcbUnits, 4000);
    EXPECT_EQ(e->fBottomSolderMaskThicknessInPcbUnits, 6000);
    EXPECT_EQ(e->fCopperThickessInPcbUnits, 14000);  // the top copper layer's
    EXPECT_EQ(e->fBoardThicknessInPcbUnits, e->fMultiLayerObjectList->fBoardThickessForExtrusion);

    // The stack stays populated, so the switch alone changes the source. Copper and board now
    // follow the engine's fields, and both masks become 10000 in place of the stack's 4000 and
    // 6000.
    changeSettings(*e, [](TRunSettings& s) { s.FUseLsm = false; });
    e->AssignGlobalsFromLsm();
    EXPECT_EQ(e->fCopperThickessInPcbUnits, 20000);
    EXPECT_EQ(e->fBoardThicknessInPcbUnits, 600000);
    EXPECT_EQ(e->fTopSolderMaskThicknessInPcbUnits, 10000);
    EXPECT_EQ(e->fBottomSolderMaskThicknessInPcbUnits, 10000);
}

TEST_F(RunPreparation, WithoutABoardOnlyTheTwoFlagsChange)
{
    focusNoBoard();
    auto e = engine();
    // Both flags start as true, otherwise their reset could not be seen.
    e->FObjectsSelected = true;
    e->FGlobalPolygonFlag = true;
    // Taken before the call because the new engine may already hold error lines; the preparation
    // itself must add none.
    const auto errors = linesOf(*e->FErrorReportList);
    EXPECT_FALSE(e->PrepareFor3dExport(true));
    EXPECT_FALSE(e->FObjectsSelected);
    EXPECT_FALSE(e->FGlobalPolygonFlag);
    EXPECT_FALSE(e->fMultiLayerObjectList);
    EXPECT_TRUE(e->FBoardName.empty() && e->FBoardPartFileName.empty() && e->fAutoPartsFolder.empty());
    EXPECT_TRUE(e->FStatusReportList->Empty());
    EXPECT_EQ(linesOf(*e->FErrorReportList), errors);
}

// A board whose layer stack raises when the stack model reads it.
class BoardWithUnreadableStack : public sim::SimBoard {
public:
    using sim::SimBoard::SimBoard;
    std::shared_ptr<IPCB_LayerStack_V7> LayerStack_V7() const override
    {
        // This text comes back in the expected error line, after the bar.
        throw rtl::Exception("the layer stack cannot be read");
    }
};

TEST_F(RunPreparation, AStackThatCannotBeBuiltEndsThePreparationAfterItsErrorLine)
{
    auto unreadable = std::make_shared<BoardWithUnreadableStack>(inFolder("Main.PcbDoc"));
    client->PcbServer()->SetCurrentBoard(unreadable);
    const auto e = prepared(false);
    EXPECT_EQ(linesOf(*e->FErrorReportList),
              std::vector<std::string>{"Exception creating MultiLayerObjectList | the layer stack cannot be read"});
    EXPECT_EQ(e->fBoardThicknessInPcbUnits, 0);
    // The names are still empty because the preparation ended at the stack, before it reached
    // them.
    EXPECT_TRUE(e->FBoardName.empty() && e->FBoardPartFileName.empty() && e->FOutlineLayerName.empty());
    // A complete preparation writes this line, so its absence also shows the early end.
    EXPECT_FALSE(holds(*e->FStatusReportList, "PCB Filename : Main.PcbDoc"));
}

TEST_F(RunPreparation, ASecondPreparationReplacesTheStackObjects)
{
    const auto e = prepared();
    // The next three lines mark the list, the stacks and the region stacks. A mark that survived
    // would mean that the second preparation had kept the old object.
    e->fMultiLayerObjectList->fName = "from the first preparation";
    e->fStacks->fIsFlexPcb = true;
    e->fRigidFlexBoardStacks.push_back(std::make_shared<TMultiLayerObjectList>());
    EXPECT_TRUE(e->PrepareFor3dExport(true));
    EXPECT_NE(e->fMultiLayerObjectList->fName, "from the first preparation");
    EXPECT_FALSE(e->fStacks->fIsFlexPcb);
    EXPECT_TRUE(e->fRigidFlexBoardStacks.empty());
}

TEST_F(RunPreparation, TwoFlexStacksGiveOneErrorLineAndTheRunGoesOn)
{
    const stackfixtures::RigidFlexBoard fixture;
    // Two of the three substacks are flex, Flex A and Flex B, which is one more than the run
    // supports.
    fixture.SetSubstacks({fixture.Substack("Rigid", 0, 5, false), fixture.FlexFromMid2("Flex A"),
                          fixture.Substack("Flex B", 0, 1, true)});
    store.SetBooleanInRegistry("CreateRigidFlexAssembly", true);
    const auto e = engine();  // the fixture's board lives in no real folder: no output folder made
    // The result is true: the second flex stack costs an error line but does not stop the run.
    EXPECT_TRUE(e->PrepareFor3dExport(true));
    EXPECT_EQ(linesOf(*e->FErrorReportList),
              std::vector<std::string>{"This version only suppports one Flex stack - contact Brenvault"});
    EXPECT_TRUE(e->fIsRigidFlexPcb);
    // No stack is dropped on account of the error; both flex stacks are still counted.
    EXPECT_EQ(e->fStacks->Count(), 3);
    EXPECT_TRUE(holds(*e->FStatusReportList, "PCB Filename : Stack.PcbDoc"));
}

TEST_F(RunPreparation, ServerDetailsNameTheCommandTheHostAndTheExtension)
{
    rtl::ScopedFormatSettings settings;
    // Fixed here so that the expected date does not depend on the settings of the machine.
    rtl::FormatSettings().ShortDateFormat = "dd/mm/yyyy";
    rtl::FormatSettings().DateSeparator = '/';
    auto e = engine();
    e->ReportServerDetails();
    // No extension is registered yet and no command is set. The plug-in line is still written,
    // with version and date left blank, while the command line is left out.
    EXPECT_EQ(linesOf(*e->FStatusReportList),
              (std::vector<std::string>{std::string("Altium Designer : ") + sim::kSimHostVersion,
                                        "Plug-in Details: Sw2017VantrelAd17 |  | Build Date : "}));
    client->Installation().AddServerRecord({"Sw2017VantrelAd17", "1.2.3", "05-03-2017", "Brenvault"});
    // The list keeps its lines from call to call, so the first report must go before the second is
    // compared.
    e->FStatusReportList->Clear();
    e->fCurrentCommand = "Create Assembly";
    e->ReportServerDetails();
    // The record's date, 05-03-2017, appears with the separator set above, as 05/03/2017.
    EXPECT_EQ(linesOf(*e->FStatusReportList),
              (std::vector<std::string>{"Command : Create Assembly",
                                        std::string("Altium Designer : ") + sim::kSimHostVersion,
                                        "Plug-in Details: Sw2017VantrelAd17 | 1.2.3 | Build Date : 05/03/2017"}));
}

TEST_F(RunPreparation, OnlyComponentsWithAFootprintOfAPlacedKindArePlaced)
{
    struct Case {
        const char* pattern;
        TComponentKind kind;
        bool placed;
    };
    auto e = engine();
    // Pattern and kind must both pass. LOGO and NT have a pattern but are of kinds that are not
    // placed, and a standard component without a pattern is refused too.
    for (const Case c : {Case{"0805", eComponentKind_Standard, true}, Case{"MH", eComponentKind_Mechanical, true},
                         Case{"", eComponentKind_Standard, false}, Case{"LOGO", eComponentKind_Graphical, false},
                         Case{"NT", eComponentKind_NetTie_BOM, false}}) {
        // The designator and position are the same each time, which leaves pattern and kind as the
        // only differences.
        const auto component = board.AddComponent("U1", c.pattern, 0, 0);
        component->SetState_ComponentKind(c.kind);
        EXPECT_EQ(e->DoPlaceCheck(component), c.placed) << c.pattern;
    }
}

}  // namespace
