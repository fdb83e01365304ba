// The settings report: the thickness line in both unit systems, the thickness sources, the feature
// lines and the report of default settings with its message-list entries.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "board_data/BoardDataEngine.h"
#include "board_data/RunSettingsBuilder.h"
#include "BoardDataTestSupport.h"
#include "pcb/BoardContext.h"
#include "platform/registry/sim/SimRegistry.h"
#include "shell_services/Settings.h"
#include "support/RunSettingsChange.h"
#include "support/TempFolder.h"

namespace {

using Engine = TCommonPcb3DFormAdV8;

using testsupport::linesOf;

class SettingsReport : public testsupport::BoardDataTest {
protected:
    // The key is set before any test stores a value or gives the store to an engine.
    SettingsReport() { store.SetKey(kApplicationRegistryKey); }

    // A stack model with the given thicknesses, as the layer-stack step leaves it.
    void useStack(Engine& engine, double board, double copper, TMlStackUp style = suLayerPairs)
    {
        // A new list each time, with only the values these tests need, so no board layers have to
        // be read.
        engine.fMultiLayerObjectList = std::make_shared<TMultiLayerObjectList>();
        engine.fMultiLayerObjectList->fBoardThickessForExtrusion = board;
        engine.fMultiLayerObjectList->fCommonCopperThickness = copper;
        engine.fMultiLayerObjectList->fStackUp = style;
    }

    // Returns the first line that begins with the thickness text; rfind with position 0 matches
    // only at the start. If there is none, the text returned shows up plainly in a failed
    // comparison.
    std::string thicknessLine(Engine& engine)
    {
        for (const std::string& line : *engine.FStatusReportList) {
            if (line.rfind("Board Thickness : ", 0) == 0)
                return line;
        }
        return "(none)";
    }

    // Comes before the store, so that it outlives it.
    sim::ScopedRegistry registry;
    TGetInfoFromRegistry store;
};

TEST_F(SettingsReport, ThicknessIsShownInTheBoardsDisplayUnit)
{
    struct Case {
        TUnit unit;
        double board;
        double copper;
        const char* line;
    };
    // 10000 units make one mil, so 620000 is 62.0 mil, shown with one decimal. Millimetres have
    // two: 1000000 is 100 mil or 2.54 mm, and 14000 is 1.4 mil or 0.0356 mm, shown as 0.04. The
    // second case differs by less than a unit and must read the same.
    for (const Case& c : std::vector<Case>{
             {eImperial, 620000, 14000, "Board Thickness : 62.0 mil | Copper : 1.4 mil"},
             {eImperial, 620000.4, 13999.6, "Board Thickness : 62.0 mil | Copper : 1.4 mil"},
             {eMetric, 1000000, 14000, "Board Thickness : 2.54 mm | Copper : 0.04 mm"},
             {eMetric, 0, 0, "Board Thickness : 0.00 mm | Copper : 0.00 mm"},
         }) {
        // The unit is the board's, not a setting of the run.
        pcb.board->SetDisplayUnit(c.unit);
        Engine engine;
        engine.ReportBoardAndCopperThickness(c.board, c.copper);
        EXPECT_EQ(linesOf(*engine.FStatusReportList), std::vector<std::string>{c.line});
    }
}

TEST_F(SettingsReport, ThicknessComesFromTheStackUnlessTheBoardIsRigidFlex)
{
    Engine stack;
    // This setting makes the report take its thicknesses from the stack model.
    changeSettings(stack, [](TRunSettings& s) { s.FUseLsm = true; });
    useStack(stack, 620000, 14000);
    stack.ReportPrefSettings();
    EXPECT_EQ(thicknessLine(stack), "Board Thickness : 62.0 mil | Copper : 1.4 mil");

    Engine buildUp;
    changeSettings(buildUp, [](TRunSettings& s) { s.FUseLsm = true; });
    useStack(buildUp, 620000, 14000, suBuildUp);
    buildUp.ReportPrefSettings();
    // IndexOf gives a negative number when the line is absent, and it is compared with the whole
    // line.
    EXPECT_TRUE(buildUp.FStatusReportList->IndexOf(
                    "Build Up Stack up not supported - using default board and copper thickness") >= 0);

    Engine rigidFlex;
    changeSettings(rigidFlex, [](TRunSettings& s) { s.FUseLsm = true; });
    // Set by hand, since these tests skip the layer-stack step that would find it out.
    rigidFlex.fIsRigidFlexPcb = true;
    useStack(rigidFlex, 620000, 14000);
    rigidFlex.ReportPrefSettings();
    EXPECT_GE(rigidFlex.FStatusReportList->IndexOf("Creating Rigid/Flex Assembly"), 0);
    // The stack holds 620000 and 14000 here too, but a rigid-flex board does not report them as
    // its one thickness, so both read zero.
    EXPECT_EQ(thicknessLine(rigidFlex), "Board Thickness : 0.0 mil | Copper : 0.0 mil");

    // Without the stack in use the stored values, or their defaults, are shown.
    Engine stored;
    changeSettings(stored, [&](TRunSettings& s) { s.FReg = &store; });
    // Stored after the settings were given to the engine and still shown, so the value is read
    // when the report is made. 157480 is 15.748 mil, shown as 15.7; copper was not stored and
    // shows its default of 1.0 mil.
    store.SetIntegerInRegistry("BoardThickness", 157480);
    stored.ReportPrefSettings();
    EXPECT_EQ(thicknessLine(stored), "Board Thickness : 15.7 mil | Copper : 1.0 mil");
}

TEST_F(SettingsReport, FeatureLinesOnlyWhenACopperOrSilkFeatureIsChosen)
{
    Engine none;
    // Vias, keepouts, solder mask and combining do not open the feature report by themselves, so
    // nothing is written at all.
    changeSettings(none, [](TRunSettings& s) {
        s.FDoVias = s.FDoKeepouts = s.FDoSolderMask = s.fCombineConductorFeatures = true;
    });
    none.ReportPcbFeaturesSettings();
    EXPECT_TRUE(none.FStatusReportList->Empty());

    Engine some;
    // Silkscreen text is the choice that opens the report, and vias, cutouts and height rules are
    // then listed with it. The text, combine and merge settings each get a line of their own.
    changeSettings(some, [](TRunSettings& s) {
        s.FDoOverlayText = s.FDoVias = s.fDoCutOuts = s.FDoHeightRules = s.FOutlinePads = true;
        s.fCombineConductorFeatures = s.fMergeConductorFeatures = s.fUseSketchText = true;
    });
    some.ReportPcbFeaturesSettings();
    // The lines follow the report's own order, not that of the assignments above. The double space
    // before Outline Pads is part of the text.
    EXPECT_EQ(linesOf(*some.FStatusReportList),
              (std::vector<std::string>{"Options Settings | CutOuts | Height Rules",
                                        "PCB Features options selected :  | Vias | SilkScreenText |  Outline Pads and "
                                        "Vias is on ",
                                        "Sketch Text is on", "Combine Conductor Features is on",
                                        "Merge Conductor Features is on"}));

    Engine all;
    // With every feature chosen but none of the outline, sketch, combine or merge settings, only
    // the two summary lines are left.
    changeSettings(all, [](TRunSettings& s) {
        s.FDoPads = s.FDoVias = s.FDoTracks = s.FDoSolderMask = s.FDoOverlays = s.FDoOverlayText = true;
        s.FDoPolygons = s.FDoPlanes = s.fDoCutOuts = s.FDoAllPadHoles = s.FDoAllViaHoles = true;
        s.FDoKeepouts = s.FDoHeightRules = true;
    });
    all.ReportPcbFeaturesSettings();
    EXPECT_EQ(linesOf(*all.FStatusReportList),
              (std::vector<std::string>{"Options Settings | CutOuts | Pad Holes | Via Holes | Keepouts | Height Rules",
                                        "PCB Features options selected :  | Pads | Vias | Tracks | SolderMask | "
                                        "SilkScreen | SilkScreenText | Polygons | Planes"}));
}

TEST_F(SettingsReport, DefaultSettingsReportInOrderWithTheFolderEntries)
{
    test_support::TempFolder folder;
    // The PCB folder is derived from this file name, so it is set before the report runs.
    pcb.board->SetFileName((folder.Path() / "Main.PcbDoc").string());
    const std::string xref = (folder.Path() / "parts.xrf").string();
    store.SetStringInRegistry("FootprintXrefFile", xref);
    {
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before an engine is made.
        std::ofstream(xref) << "U1=C:\\P\\U.sldprt\n";
    }
    Engine engine;
    ReadEngineSettings(engine, &store);
    engine.PopulateMultiLayerObjectList();
    // The layer-stack step has already added the stack's name, which would otherwise stand before
    // the first settings line.
    engine.FStatusReportList->Clear();
    engine.ReportPrefSettings();
    // The layer name is asked from the board, so the test does not depend on how mechanical layer
    // 10 is called.
    EXPECT_EQ(linesOf(*engine.FStatusReportList),
              (std::vector<std::string>{"Settings:", "Using PCB Folder for Assembly Folder",
                                        "3D Document names created from PCB filename", "PartSelection : Footprint",
                                        "Board Thickness : 51.4 mil | Copper : 1.4 mil", "Use existing Auto Parts is on",
                                        "Bodies for Auto Parts is on", "Use Component Outlines for Auto Parts is on",
                                        "Component Outline Layer : " +
                                            GetLayerNameOfV7Layer(pcb.board, MechanicalLayerValue(10))}));
    // Only the PCB folder entry: the Xref file's entry needs part selection 1 or 4.
    ASSERT_EQ(engine.fMessagePanelMgr->Count(), 1);
    // The space at the end belongs to the class text.
    EXPECT_EQ(engine.fMessagePanelMgr->GetObject(0).fClass, "PCB Folder ");

    // Selection 4 is reported as Comment and brings in the Xref file stored above. The values stay
    // in the store, so later engines in this test see them too.
    store.SetIntegerInRegistry("PartSelectionIndex", 4);
    store.SetBooleanInRegistry("AssemblyPathFromPcb", false);
    // With the PCB folder switched off and a remote run chosen, the remote path becomes the
    // assembly folder.
    store.SetBooleanInRegistry("RunRemote", true);
    store.SetStringInRegistry("RemoteAssemblyPath", "\\\\srv\\asm");
    // A new engine starts with empty lists, so positions and counts below refer to this report
    // alone.
    Engine xrefRun;
    ReadEngineSettings(xrefRun, &store);
    xrefRun.ReportPrefSettings();
    // The folder was stored without a delimiter at the end, and the report shows it with one.
    EXPECT_EQ((*xrefRun.FStatusReportList)[1], "Assembly Folder: \\\\srv\\asm\\");
    EXPECT_GE(xrefRun.FStatusReportList->IndexOf("PartSelection : Comment"), 0);
    ASSERT_EQ(xrefRun.fMessagePanelMgr->Count(), 2);
    // The Xref entry comes before the folder's entry.
    EXPECT_EQ(xrefRun.fMessagePanelMgr->GetObject(0).fClass, "Xref file");

    store.SetIntegerInRegistry("PartSelectionIndex", 5);
    // The key is spelled as the engine reads it; another spelling would leave the name blank. The
    // configuration name is not stored, so its part of the line ends empty.
    store.SetStringInRegistry("PartNameParmeterName", "Model");
    Engine parameterRun;
    ReadEngineSettings(parameterRun, &store);
    parameterRun.ReportPrefSettings();
    EXPECT_GE(parameterRun.FStatusReportList->IndexOf("PartSelection : Schematic Parameter | Part Paramemeter Name : "
                                                      "Model | Config. Paramemeter Name : "),
              0);
}

}  // namespace
