// The start of every run that builds or updates the 3D model: the layer stack, the thicknesses, the
// PCB file lines, the document names, the component choice, the outline source and the colours.
#include <exception>

#include "board_data/BoardDataEngine.h"
#include "pcb/BoardContext.h"
#include "pcb/LayerLists.h"
#include "rtl/Paths.h"
#include "shell_services/GetRegInfoExt.h"

namespace {

constexpr const char* kTwoLayerText = "Two Layer PCB, Multi-layer disabled";
constexpr const char* kBoardShapeName = "Board Shape";

}  // namespace

bool TCommonPcb3DFormAdV8::PrepareFor3dExport(bool aCheckForProjectEntry)
{
    FObjectsSelected = false;
    FGlobalPolygonFlag = false;
    if (!FBoard)
        return false;

    PopulateMultiLayerObjectList();
    // Without a whole stack there are no thicknesses, part names or outline source to take: the run
    // stops here rather than go on with zero or partial thicknesses. The stack's error line is in the
    // report already.
    if (!fMultiLayerObjectList || fLayerStackFailed)
        return false;
    if (FMultiLayerMode && fMultiLayerObjectList->Count() == 1) {
        FMultiLayerMode = false;
        FStatusReportList->Add(kTwoLayerText);
    }
    AssignGlobalsFromLsm();
    if (FReg && FReg->GetBooleanFromRegistry("ClearMessagePanel") && fMessagePanelMgr)
        fMessagePanelMgr->ClearMessagePanel();

    const std::string fileName = FBoard->GetState_FileName();
    FStatusReportList->Add("PCB Folder " + rtl::ExtractFileDir(fileName));
    FStatusReportList->Add("PCB Filename : " + rtl::ExtractFileName(fileName));
    SetupFileNames(aCheckForProjectEntry);
    CheckForSelectedComps();
    GetBoardOutlineSource();
    GetPcbOutlineColours();
    if (fUseAltiumViewConfigs)
        GetColoursFromViewConfiguration();
    return true;
}

void TCommonPcb3DFormAdV8::AssignGlobalsFromLsm()
{
    if (FUseLsm && fMultiLayerObjectList) {
        const TMultiLayerObjectList& stack = *fMultiLayerObjectList;
        fCopperThickessInPcbUnits = stack.fCommonCopperThickness;
        fBoardThicknessInPcbUnits = stack.fBoardThickessForExtrusion;
        fTopSolderMaskThicknessInPcbUnits =
            stack.fTopSolderMaskLayer ? stack.fTopSolderMaskLayer->fUpperLayerDielectricThickness : 0.0;
        fBottomSolderMaskThicknessInPcbUnits =
            stack.fBottomSolderMaskLayer ? stack.fBottomSolderMaskLayer->fLowerLayerDielectricThickness : 0.0;
        return;
    }
    fCopperThickessInPcbUnits = FCopperThickness;
    fBoardThicknessInPcbUnits = FBoardThickness;
    fTopSolderMaskThicknessInPcbUnits = FCopperThickness / 2;
    fBottomSolderMaskThicknessInPcbUnits = FCopperThickness / 2;
}

bool TCommonPcb3DFormAdV8::DoPlaceCheck(const std::shared_ptr<IPCB_Component>& Comp)
{
    return Comp && !Comp->GetState_Pattern().empty() && IsPlaceableComponent(Comp);
}

void TCommonPcb3DFormAdV8::GetBoardOutlineSource()
{
    if (!FBoard || !FBoard->LayerStack())
        return;
    if (FOutlineLayer == 0) {
        FOutlineLayerName = kBoardShapeName;
    } else {
        TMechanicalLayerList enabled;
        CollectEnabledMechanicalLayers(FBoard, enabled);
        bool found = false;
        for (const auto& layer : enabled) {
            if (layer && layer->V7_LayerID() == FOutlineLayer) {
                FOutlineLayerName = layer->GetState_LayerName();
                found = true;
                break;
            }
        }
        if (!found) {
            FStatusReportList->Add("Warning - OutlineLayer not enabled : " + GetLayerNameOfV7Layer(FBoard, FOutlineLayer));
            FStatusReportList->Add("Using Board Shape");
            FOutlineLayer = 0;
            FOutlineLayerName = kBoardShapeName;
        }
    }
    FStatusReportList->Add("Board Outline Source: " + FOutlineLayerName);
}
