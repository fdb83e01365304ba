// The worker's settings, the start of every SolidWorks run, and the scale and thickness set-up.
#include <cmath>
#include <string>

#include "shell_services/GetRegInfoExt.h"
#include "solidworks/builder/ToSw.h"

namespace {

// The worker's defaults differ from the engine's: a board of 4 mil unless the store says otherwise.
constexpr int kSwDefaultBoardThickness = 40000;
// In stored units, 10000 to the mil (PlaceSketchElements takes FSwFactor * 10000 as metres per
// mil), so this is 1 mil.
constexpr int kSwDefaultCopperThickness = 10000;
// A thickness this close to zero (metres) was not given by the layer stack.
constexpr double kNoThickness = 1e-6;

// Maps a stored index to a display mode by naming the accepted values, so a number outside the
// enumeration, say 99 from a damaged store, becomes ftDes instead of an invalid enum value.
TFeatureTreeDisplay featureTreeDisplayOf(int index)
{
    switch (index) {
    case ftFootprint: return ftFootprint;
    case ftPart: return ftPart;
    default: return ftDes;
    }
}

}  // namespace

void TToSw::SwGetRegSettings()
{
    // Without a store every setting keeps the value it had.
    if (!FReg)
        return;
    TGetInfoFromRegistry& reg = *FReg;
    FUseBulkPlacement = reg.GetBooleanFromRegistryExt("UseBulkPlacement", true);
    FFeatureTreeDisplay = featureTreeDisplayOf(reg.GetIntegerFromRegistryExt("FeatureTreeDisplayIndex", ftDes));
    FOrientationIsFront = reg.GetBooleanFromRegistryExt("OrientationIsFront", true);
    FUseConfigs = reg.GetBooleanFromRegistryExt("UseConfigsForPdmSupport", false);
    FFixParts = reg.GetBooleanFromRegistryExt("FixParts", true);
    FPartCoordSysName = kPartCoordSysName;
    FDoAssemblyConfigs = reg.GetBooleanFromRegistryExt("DoAssemblyConfigs", false);
    FDoPcbPartConfigs = reg.GetBooleanFromRegistryExt("DoPcbPartConfigs", false);

    const std::string partFolders = reg.GetStringFromRegistryExt("Sw" + FSwRelease + "PartsFolder", "");
    // An empty entry leaves the current search list alone; the folder check below then works on
    // whichever list is in force.
    if (!partFolders.empty())
        FPartLibSearchPathList->SetCommaText(partFolders);
    CheckFolderSearchList();
    AssignOrCreateOutputFolder(".SOLIDWORKS_MODEL", "Sw" + FSwRelease + "AssemblyFolder");
    if (FUsePdmVault) {
        // An empty folder stays empty rather than becoming a bare delimiter.
        fPdmwFolder = reg.GetStringFromRegistryExt("PdmWorksPartFolder", "");
        PutBackslashOnDirectoryName(fPdmwFolder);
    }
    fBypassAssigningBoardOutlineAttributes = reg.GetBooleanWithCreateExt("ByPassAssigningBoardOutlineAttributes", false);
}

// Runs every step even after one has failed and returns False if any did, so the reports are
// written and the units set in each case. A caller that does not ask for a connection cannot fail
// on it.
bool TToSw::InitialiseSettings(bool ConnectToSw, bool aCheckForProjectEntry)
{
    bool result = true;
    ReportServerDetails();
    if (!DoAssignCheck())
        result = false;
    if (!PrepareFor3dExport(aCheckForProjectEntry))
        result = false;
    if (ConnectToSw && !ConnectToSolidWorks())
        result = false;
    ReportSwSettings();
    SetupSwUnitsAndThickness();
    return result;
}

bool TToSw::InitaliseForPcbTools()
{
    return InitialiseSettings(true, true);
}

void TToSw::ReportSwSettings()
{
    ReportPrefSettings();
    FStatusReportList->Add(FOrientationIsFront ? "Orientation : Default (XY Plane)" : "Orientation : Classic (XZ Plane)");
    if (FUsePdmVault)
        FStatusReportList->Add("Use PDMW Vault is On");
    if (FFixParts)
        FStatusReportList->Add("Fix Parts is On");
}

// Sets the scale first, because the thicknesses below are multiplied by it. A plain board takes
// its thicknesses from the layer stack in multi-layer or FUseLsm mode, with the store filling in
// for a missing one, and from the store alone otherwise.
void TToSw::SetupSwUnitsAndThickness()
{
    FSwFactor = kSwFactor;
    fTargetAppScaleFactor = FSwFactor;
    const auto fromStore = [&](const char* name, int fallback) {
        // Stored thicknesses are whole PCB units: the board fallback of 40000 times FSwFactor is 4
        // mil, about 0.0001 m.
        return (FReg ? FReg->GetIntegerFromRegistryExt(name, fallback) : fallback) * FSwFactor;
    };
    TMultiLayerObjectList* stack = fMultiLayerObjectList.get();
    if (fIsRigidFlexPcb) {
        // Each rigid-flex stack sets its own thicknesses when its part is built.
        if (stack)
            FCopperThickness = stack->fCommonCopperThickness;
    } else {
        if (stack && !FMultiLayerMode)
            stack->SetUpForTopAndBottomMode(FBoardPartFileName);
        if (stack)
            stack->ApplyFactorToLayerObjects(FSwFactor, suSolidWorksUnits);
        if (FMultiLayerMode || FUseLsm) {
            FBoardThickness = stack ? stack->fBoardThickessForExtrusion : 0.0;
            FCopperThickness = stack ? stack->fCommonCopperThickness : 0.0;
            // Each thickness falls back by itself, so a stack that gives only the board thickness
            // still gets its copper from the store. A null stack gives 0.0 for both and so takes
            // both from the store.
            if (std::fabs(FBoardThickness) <= kNoThickness)
                FBoardThickness = fromStore("BoardThickness", kSwDefaultBoardThickness);
            if (std::fabs(FCopperThickness) <= kNoThickness)
                FCopperThickness = fromStore("CopperThickness", kSwDefaultCopperThickness);
        } else {
            FBoardThickness = fromStore("BoardThickness", kSwDefaultBoardThickness);
            FCopperThickness = fromStore("CopperThickness", kSwDefaultCopperThickness);
        }
    }
    // Comes last so that it overrides both branches: with no pads, tracks or polygons to build,
    // the copper takes up no height.
    if (!FDoPads && !FDoTracks && !FDoPolygons)
        FCopperThickness = 0.0;
}
