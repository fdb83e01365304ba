// The checks of an outline layer, of the board's component outlines and of the footprint open in a
// library, reported as status lines and as Messages-panel entries that zoom to what is wrong.
#include "board_data/BoardDataEngine.h"
#include "pcb/BoardContext.h"
#include "pcb/BoardIterators.h"
#include "pcb/BoardOutlineWriter.h"
#include "pcb/ComponentBodies.h"
#include "pcb/DuplicateChecks.h"
#include "pcb/GapClosing.h"
#include "pcb/OutlineClosure.h"
#include "pcb/TrackCleanupChecks.h"

namespace {

constexpr TCoord kZeroLengthTolerance = 200;
constexpr TCoord kGapClosingTolerance = 5000;  // 0.5 mil

constexpr const char* kErrorClass = "Error";
constexpr const char* kGapErrorText = "Gap Error (Double Click on this line to zoom to this object)";
constexpr int kGapErrorImageIndex = 12;
constexpr const char* kFootprintGapText = "Component Outline Object with Gap";
constexpr const char* kComponentGapText = "Component Outline with Gap :";
constexpr int kGapObjectImageIndex = 4;
constexpr const char* kNoGapErrorsText = "No Gap Errors";
constexpr int kNoGapErrorsImageIndex = 3;
constexpr const char* kBoardCheckClass = "Check Component Outline";
constexpr const char* kLibraryCheckClass = "PCBLIB Check Component Outline";
constexpr const char* kComponentLayerText = "Component Outline Layer : ";
// Zoom entries take the message list's common border.
constexpr int kCommonZoomBorder = -1;

}  // namespace

bool TCommonPcb3DFormAdV8::CheckLayerForErrors(TV7_Layer aLayer, bool aFix)
{
    if (!FBoard)
        return false;
    const TV7_Layer layer = aLayer == 0 ? MechanicalLayerValue(1) : aLayer;
    const std::string name = GetLayerNameOfV7Layer(FBoard, layer);
    FStatusReportList->Add("Checking Layer : " + name);
    if (!LayerHasFreeObjects(FBoard, layer)) {
        FStatusReportList->Add("No elements on Layer : " + name);
        return false;
    }
    // The repair steps count what they did; those lines are not part of this report.
    rtl::TStringList repairLog;
    if (aFix) {
        CheckZeroLengthObjectsOnLayer(FBoard, layer, true, kZeroLengthTolerance);
        DeleteDuplicateTracksAndArcs(FBoard, layer, repairLog);
    }
    TInterfaceList gaps;
    FixOutlineGaps(FBoard, layer, aFix, gaps, repairLog, kGapClosingTolerance);
    if (gaps.empty()) {
        FStatusReportList->Add("No gap errors on layer : " + name);
        return true;
    }
    for (const auto& primitive : gaps) {
        if (fMessagePanelMgr)
            fMessagePanelMgr->AddWithPcbObjectZoom(kErrorClass, "", kGapErrorText, kGapErrorImageIndex, primitive,
                                                   kCommonZoomBorder);
        primitive->SetState_Selected(true);
    }
    return false;
}

bool TCommonPcb3DFormAdV8::CheckBoardOutlineForErrors(bool /*DoMessage*/)
{
    if (FOutlineLayer != 0)
        return CheckLayerForErrors(FOutlineLayer, true);
    RepairBoardShape();
    return false;
}

void TCommonPcb3DFormAdV8::CheckCompOutlines()
{
    if (!FBoard)
        return;
    FStatusReportList->Add(kComponentLayerText + GetLayerNameOfV7Layer(FBoard, FCompOutLineLayer));
    CheckComponentOutlines(FBoard, FDoCompOutlines, FCompOutLineLayer, true);
    TInterfaceList selected;
    CollectSelectedPrimitives(FBoard, selected, TObjectSet{eComponentObject}, BodyLayerSet());
    if (!fMessagePanelMgr)
        return;
    if (selected.empty()) {
        fMessagePanelMgr->AddEntry(kBoardCheckClass, "", kNoGapErrorsImageIndex, kNoGapErrorsText);
        return;
    }
    for (const auto& item : selected) {
        const auto component = std::dynamic_pointer_cast<IPCB_Component>(item);
        const std::string designator = component && component->Name() ? component->Name()->GetState_Text() : "";
        fMessagePanelMgr->AddWithPcbObjectZoom(kErrorClass, "", kComponentGapText + designator, kGapObjectImageIndex,
                                               item, kCommonZoomBorder);
    }
}

void TCommonPcb3DFormAdV8::CheckComponentOutlineFromPcbLib()
{
    const auto library = GetActivePcbLibrary();
    if (!library)
        return;
    const auto board = FBoard ? FBoard : library->Board();
    FStatusReportList->Add(kComponentLayerText + GetLayerNameOfV7Layer(board, FCompOutLineLayer));
    // The open primitives are gathered on the layer the check examined, which is the top overlay when
    // the footprint has nothing on the component outline layer: gathering on that layer regardless
    // would report a footprint with selected gaps as clean.
    const TV7_Layer examined = CheckLibComponentOutline(library, FDoCompOutlines, FCompOutLineLayer);
    TInterfaceList open;
    if (const auto footprint = GetCurrentLibComponent(); footprint && examined != 0)
        CollectSelectedLibPrimitivesOnLayer(footprint, TObjectSet{eArcObject, eTrackObject}, examined, open);
    if (!fMessagePanelMgr)
        return;
    if (open.empty()) {
        fMessagePanelMgr->AddEntry(kLibraryCheckClass, "", kNoGapErrorsImageIndex, kNoGapErrorsText);
        return;
    }
    for (const auto& primitive : open)
        fMessagePanelMgr->AddWithPcbObjectZoom(kErrorClass, "", kFootprintGapText, kGapObjectImageIndex, primitive,
                                               kCommonZoomBorder);
}
