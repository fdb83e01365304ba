// The worker's form and settings, the start of a run, and the scale and thickness set-up.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/RunSettingsChange.h"
#include "WorkerTestSupport.h"

namespace {

using testsupport::holds;
using testsupport::linesOf;

// Checks how stored settings reach the worker and how a run is prepared, up to its scale and
// thicknesses. Where a stored value matters, the entry is written first and worker() is called
// afterwards, so a changed entry needs a fresh worker. The set-up tests then call
// PrepareFor3dExport before SetupSwUnitsAndThickness, changing modes and stack values in between.
// The last tests go through InitialiseSettings, with and without a connection, and read its
// effects from the worker's fields and status lines.
class ToSwSettings : public testsupport::WorkerTest {};

// Metres per PCB internal unit: 10000 units make one mil, and one mil is 2.54e-5 m. A value of
// 40000 units is thus 4 mil, or 1.016e-4 m.
constexpr double kFactor = 2.54e-9;

TEST_F(ToSwSettings, TheFormHoldsTwoButtonsAndCreationSetsTheRunFlags)
{
    TToSw w;
    EXPECT_EQ(w.Caption(), "Sw Vantrel");
    EXPECT_EQ(w.Width(), 250);
    EXPECT_EQ(w.Height(), 47);
    EXPECT_TRUE(w.KeyPreview());
    EXPECT_EQ(w.StartButton.Caption(), "Start Export");
    EXPECT_EQ(w.StopButton.Caption(), "Stop Export");
    for (const TButton* button : {&w.StartButton, &w.StopButton}) {
        EXPECT_EQ(button->Width(), 185);
        EXPECT_EQ(button->Height(), 25);
    }
    // Finding the control by name must give the address of the member itself, not of another
    // button.
    EXPECT_EQ(w.FindControl("StopButton"), &w.StopButton);
    EXPECT_TRUE(w.fSwPartPlacementList);
    EXPECT_TRUE(w.FDisplayAttributesInFeatureTree);
    EXPECT_FALSE(w.FCreateSketchOnNewPartWasOn || w.fBypassAssigningBoardOutlineAttributes || w.fTurnOffUseDefaultTemplate);
    EXPECT_EQ(w.FSwFactor, kFactor);
    EXPECT_EQ(w.FSwRelease, "2017");
    EXPECT_FALSE(w.FSwApp);
    // The engine was made first: its run objects are there.
    EXPECT_TRUE(w.FStatusReportList && w.FErrorReportList && w.FPartPlacementList);
}

TEST_F(ToSwSettings, DefaultsOfTheWorkersSettings)
{
    const auto w = worker();
    EXPECT_TRUE(w->FUseBulkPlacement);
    EXPECT_EQ(w->FFeatureTreeDisplay, ftDes);
    EXPECT_TRUE(w->FOrientationIsFront);
    EXPECT_FALSE(w->FUseConfigs);
    EXPECT_TRUE(w->FFixParts);
    EXPECT_EQ(w->FPartCoordSysName, "EcadCoordSys");
    EXPECT_FALSE(w->FDoAssemblyConfigs || w->FDoPcbPartConfigs);
    EXPECT_TRUE(w->fPdmwFolder.empty());
    // Only the last value is written when missing.
    EXPECT_TRUE(store.EntryExists("ByPassAssigningBoardOutlineAttributes"));
    // The default passed in is the opposite of the expected value, so false can only come from the
    // entry that was written.
    EXPECT_FALSE(store.GetBooleanFromRegistryExt("ByPassAssigningBoardOutlineAttributes", true));
    for (const char* name : {"UseBulkPlacement", "FeatureTreeDisplayIndex", "OrientationIsFront", "FixParts",
                             "UseConfigsForPdmSupport", "DoAssemblyConfigs", "DoPcbPartConfigs", "PdmWorksPartFolder"})
        EXPECT_FALSE(store.EntryExists(name)) << name;
}

TEST_F(ToSwSettings, StoredSettingsAreTaken)
{
    struct Case {
        int index;
        TFeatureTreeDisplay display;
    };
    // Indexes 0 to 2 each select a display; 7 and -1 lie outside that range and fall back to
    // ftDes, the same as 0.
    for (const Case c : {Case{0, ftDes}, Case{1, ftFootprint}, Case{2, ftPart}, Case{7, ftDes}, Case{-1, ftDes}}) {
        store.SetIntegerInRegistry("FeatureTreeDisplayIndex", c.index);
        EXPECT_EQ(worker()->FFeatureTreeDisplay, c.display) << c.index;
    }
    store.SetBooleanInRegistry("ByPassAssigningBoardOutlineAttributes", true);
    store.SetBooleanInRegistry("OrientationIsFront", false);
    store.SetBooleanInRegistry("FixParts", false);
    store.SetBooleanInRegistry("UseBulkPlacement", false);
    store.SetBooleanInRegistry("UseConfigsForPdmSupport", true);
    store.SetBooleanInRegistry("DoAssemblyConfigs", true);
    store.SetBooleanInRegistry("DoPcbPartConfigs", true);
    const auto w = worker();
    EXPECT_TRUE(w->fBypassAssigningBoardOutlineAttributes);
    // Here the default is false, so true shows that creating the worker left the stored entry as
    // it was.
    EXPECT_TRUE(store.GetBooleanFromRegistryExt("ByPassAssigningBoardOutlineAttributes", false));
    EXPECT_FALSE(w->FOrientationIsFront || w->FFixParts || w->FUseBulkPlacement);
    EXPECT_TRUE(w->FUseConfigs && w->FDoAssemblyConfigs && w->FDoPcbPartConfigs);
}

TEST_F(ToSwSettings, PartFoldersAssemblyFolderAndVaultFolder)
{
    // An empty worker value leaves what the engine read.
    store.SetStringInRegistry("LocalLibraryPath", "/lib/local");
    // A folder stored without a closing slash gets one.
    EXPECT_EQ(linesOf(*worker()->FPartLibSearchPathList), std::vector<std::string>{"/lib/local/"});

    store.SetStringInRegistry("Sw2017PartsFolder", "/parts/a,/parts/b/");
    // The value is split at the comma. "/parts/a" gains a slash and "/parts/b/" keeps its single
    // one, and the result replaces the local library path instead of being added to it.
    EXPECT_EQ(linesOf(*worker()->FPartLibSearchPathList), (std::vector<std::string>{"/parts/a/", "/parts/b/"}));

    const std::string assemblies = inFolder("Assemblies");
    // Turned off so that the stored assembly folder is the one used.
    store.SetBooleanInRegistry("AssemblyPathFromPcb", false);
    store.SetStringInRegistry("Sw2017AssemblyFolder", assemblies);
    EXPECT_EQ(worker()->FLocalAsmPath, assemblies + "/");
    EXPECT_TRUE(std::filesystem::is_directory(assemblies));

    // The vault folder is read only with the vault on.
    store.SetStringInRegistry("PdmWorksPartFolder", "/vault/parts");
    EXPECT_TRUE(worker()->fPdmwFolder.empty());
    store.SetBooleanInRegistry("UsePdmWorksVault", true);
    EXPECT_EQ(worker()->fPdmwFolder, "/vault/parts/");
}

TEST_F(ToSwSettings, ThicknessesInMetres)
{
    struct Case {
        const char* name;
        bool multiLayer;
        bool useLsm;
        bool stackHasThickness;
        bool copperFeatures;
        double board;   // internal units; -1: the stack's
        double copper;  // internal units; -1: the stack's
    };
    // The store holds a copper thickness throughout; the board thickness only where the case says.
    store.SetIntegerInRegistry("CopperThickness", 20000);
    // In the first row the stack has its own thickness but neither mode is on, so 40000 units are
    // expected for the board and the stored 20000 for copper, which is 5.08e-5 m. Without copper
    // features the copper thickness is 0 even though the store holds a value.
    for (const Case c : {Case{"neither mode, no board thickness stored", false, false, true, true, 40000, 20000},
                         Case{"no copper features", false, false, true, false, 40000, 0},
                         Case{"layer stack mode", false, true, true, true, -1, -1},
                         Case{"multilayer stack without thickness", true, false, false, true, 40000, 20000},
                         Case{"layer stack without thickness, no copper features", false, true, false, false, 40000, 0}}) {
        SCOPED_TRACE(c.name);
        store.SetBooleanInRegistry("DoPads", c.copperFeatures);
        const auto w = worker();
        // Preparation runs first, because the modes and the stack values set below must be the
        // ones the set-up meets.
        ASSERT_TRUE(w->PrepareFor3dExport(true));
        w->FMultiLayerMode = c.multiLayer;
        changeSettings(*w, [&](TRunSettings& s) { s.FUseLsm = c.useLsm; });
        auto& stack = *w->fMultiLayerObjectList;
        if (!c.stackHasThickness) {
            // Gives the stack 5e-7 m, about 197 units. This is not zero but lies below the 1e-6 m
            // checked at the end, so it stands for a stack without a usable thickness.
            stack.fBoardThickessForExtrusion = 5e-7 / kFactor;
            stack.fCommonCopperThickness = 0;
        }
        // Read before the set-up, which can convert or rebuild the stack; afterwards these fields
        // may no longer be in internal units.
        const double stackBoard = stack.fBoardThickessForExtrusion * kFactor;
        const double stackCopper = stack.fCommonCopperThickness * kFactor;
        w->SetupSwUnitsAndThickness();
        EXPECT_EQ(w->FSwFactor, kFactor);
        EXPECT_EQ(w->fTargetAppScaleFactor, kFactor);
        EXPECT_DOUBLE_EQ(w->FBoardThickness, c.board < 0 ? stackBoard : c.board * kFactor);
        EXPECT_DOUBLE_EQ(w->FCopperThickness, c.copper < 0 ? stackCopper : c.copper * kFactor);
        EXPECT_GT(w->FBoardThickness, 1e-6);
    }
}

TEST_F(ToSwSettings, TopAndBottomModeAndRigidFlex)
{
    store.SetBooleanInRegistry("DoPads", true);
    auto w = worker();
    ASSERT_TRUE(w->PrepareFor3dExport(true));
    // More than one element must be present beforehand, or the reduction to one would prove
    // nothing.
    ASSERT_GT(w->fMultiLayerObjectList->Count(), 1);
    w->SetupSwUnitsAndThickness();
    // Without multilayer mode the stack is one board element, in metres.
    ASSERT_EQ(w->fMultiLayerObjectList->Count(), 1);
    EXPECT_EQ(w->fMultiLayerObjectList->Get(0)->fLayerPartName, w->FBoardPartFileName);
    EXPECT_EQ(w->fMultiLayerObjectList->fUnitsFlag, suSolidWorksUnits);

    // A rigid-flex board takes only the stack's copper thickness here.
    w = worker();
    ASSERT_TRUE(w->PrepareFor3dExport(true));
    w->fIsRigidFlexPcb = true;
    // An arbitrary marker: finding 123 again after the set-up shows that the board thickness was
    // not written.
    w->FBoardThickness = 123;
    const int elements = w->fMultiLayerObjectList->Count();
    w->SetupSwUnitsAndThickness();
    EXPECT_EQ(w->FCopperThickness, w->fMultiLayerObjectList->fCommonCopperThickness);
    EXPECT_EQ(w->FBoardThickness, 123);
    EXPECT_EQ(w->fMultiLayerObjectList->Count(), elements);
}

TEST_F(ToSwSettings, InitialiseWithoutConnectingStartsNoSolidWorks)
{
    const auto w = worker();
    // The first argument decides on the connection. With false no instance is started, while the
    // next test passes true and finds FSwApp set.
    EXPECT_TRUE(w->InitialiseSettings(false, true));
    EXPECT_FALSE(server->Running());
    EXPECT_FALSE(w->FSwApp);
    EXPECT_TRUE(holds(*w->FStatusReportList, "Orientation : Default (XY Plane)"));
    EXPECT_TRUE(holds(*w->FStatusReportList, "Fix Parts is On"));
    EXPECT_FALSE(holds(*w->FStatusReportList, "Use PDMW Vault is On"));
    // The scale and thickness step needs no SolidWorks, so its results are there without a
    // connection.
    EXPECT_GT(w->FBoardThickness, 0);
    EXPECT_EQ(w->fTargetAppScaleFactor, kFactor);
    EXPECT_TRUE(w->FErrorReportList->Empty());
}

TEST_F(ToSwSettings, AFailedStepMakesTheStartFalseAndTheLaterStepsStillRun)
{
    // Both settings are moved away from their defaults, so the status lines checked below can only
    // appear if the steps after the failed one still read and report them.
    store.SetBooleanInRegistry("OrientationIsFront", false);
    store.SetBooleanInRegistry("UsePdmWorksVault", true);
    struct Case {
        const char* name;
        bool noExtension;
        bool noBoard;
    };
    // Each case breaks one step only. The case without a board comes last, so its change of focus
    // does not reach the other.
    for (const Case c : {Case{"assign check", true, false}, Case{"preparation", false, true}}) {
        SCOPED_TRACE(c.name);
        if (c.noBoard)
            focusNoBoard();
        // The missing board has to be arranged before the worker is made, whereas the library part
        // extension can only be cleared on the finished worker.
        auto w = worker();
        if (c.noExtension)
            w->FLibPartExt.clear();
        EXPECT_FALSE(w->InitialiseSettings(true, true));
        EXPECT_TRUE(w->FSwApp);  // the connection still ran
        EXPECT_TRUE(holds(*w->FStatusReportList, "Orientation : Classic (XZ Plane)"));
        EXPECT_TRUE(holds(*w->FStatusReportList, "Use PDMW Vault is On"));
        // The target factor is set although an earlier step failed, so the set-up was still
        // reached.
        EXPECT_EQ(w->fTargetAppScaleFactor, kFactor);
        // Released so that the next case makes its own connection.
        w->ReleaseSolidWorks();
    }
}

}  // namespace
