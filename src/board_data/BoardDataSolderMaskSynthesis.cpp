// The solder mask of one side made from its gathered openings: the mask covers the board (or, when the
// mask layer holds polygons, the cut-out regions drawn on it) except where the openings are.
#include <memory>
#include <string>

#include "board_data/BoardDataEngine.h"
#include "geometry/ShapeBuilder.h"
#include "pcb/BoardContext.h"
#include "pcb/BoardShape.h"
#include "pcb/OutlinerLayers.h"
#include "platform/host/PcbLayers.h"
#include "shell_services/GetRegInfoExt.h"

namespace {

constexpr const char* kUseRulesSetting = "SolderMaskUseBoardShapeAndCutOutExpansionRules";
constexpr const char* kPullbackSetting = "SolderMaskPullback";
// 15 mil, internal units.
constexpr int kDefaultPullback = 150000;
// Stroking, merging and arc recognition of the mask shapes, internal units.
constexpr double kMaskTolerance = 1000.0;
constexpr double kProfileSweepAngle = 10.0;

void moveInto(TOutlineLists& aFrom, TOutlineLists& aTo)
{
    for (const auto& list : aFrom)
        aTo.Add(list);
    aFrom.Clear();
}

void dropEmptyLists(TOutlineLists& aLists)
{
    for (int i = aLists.Count() - 1; i >= 0; --i)
        if (aLists.GetRecord(i)->Count() == 0)
            aLists.Delete(i);
}

// A mask layer with polygons: each cut-out region drawn on it less the openings inside it.
void cutOpeningsFromMaskCutOuts(TCommonPcb3DFormAdV8& aEngine, TV7_Layer aMaskLayer, TOutlineLists& aGroup)
{
    TOutlineLists contours;
    GetCutoutRegionContoursOnLayer(aEngine.FBoard, aMaskLayer, contours);
    TBoardOutlineObjectList::AddOffsetToListsInObjectList(-static_cast<double>(aEngine.FBoard->GetState_XOrigin()),
                                                          -static_cast<double>(aEngine.FBoard->GetState_YOrigin()),
                                                          contours);
    TOutlineLists result;
    if (!aEngine.fClipper->ClipListsWithIntAndXor(contours, aGroup, result))
        return;
    aGroup.Clear();
    moveInto(result, aGroup);
    TBoardOutlineObjectList::LinesToArcsForLists(aGroup, kMaskTolerance, false);
}

// The board's cut-outs, each grown by its own mask expansion, united with the openings.
void addExpandedCutOuts(TCommonPcb3DFormAdV8& aEngine, TOutlineLists& aGroup)
{
    TOutlineLists cutOuts;
    // Cut-outs that did not clean up stay in board coordinates: they would open the mask elsewhere.
    if (!GetBoardCutOutLists(aEngine.FBoard, false, true, kMaskTolerance, cutOuts) || cutOuts.Count() == 0)
        return;
    aEngine.fClipper->ExpandCutOutsUsingOffset(cutOuts);
    // The list of a side without openings has no loop to unite with.
    dropEmptyLists(aGroup);
    moveInto(cutOuts, aGroup);
    TBoardOutlineObjectList::StrokeObjectLists(aGroup, kMaskTolerance);
    aEngine.fClipper->ClipWithUnion(aGroup);
}

}  // namespace

void TCommonPcb3DFormAdV8::SynthesiseSolderMask(bool aTop, TOutlineLists& aGroup)
{
    if (!FBoard || !fClipper)
        return;
    const bool useRules = FReg && FReg->GetBooleanWithCreateExt(kUseRulesSetting, false);
    const bool remember = aGroup.Count() > 0;
    TBoardOutlineObjectList remembered;
    if (remember)
        remembered.AddListProperties(*aGroup.GetRecord(0));

    const TV7_Layer maskLayer = LayerFromV6(aTop ? eV6_TopSolder : eV6_BottomSolder);
    TOutlineLists polygons;
    if (GetPolygonOutlineLists(FBoard, maskLayer, polygons)) {
        if (FStatusReportList)
            FStatusReportList->Add(GetLayerNameOfV7Layer(FBoard, maskLayer) + " has Polygon");
        cutOpeningsFromMaskCutOuts(*this, maskLayer, aGroup);
    } else {
        // The cut-outs join the openings before either is cut from the board: united into a board area
        // that already has its openings as voids they would fill those voids again.
        if (useRules)
            addExpandedCutOuts(*this, aGroup);
        if (fExcludeElementsOutsideBoardArea) {
            TBoardOutlineObjectList outline;
            GetBoardOutlineExt(outline);
            if (outline.Count() > 0)
                MergeOutlineWithShapes(outline, aGroup, kMaskTolerance);
        } else {
            SubtractMaskOpeningsFromProfile(useRules, aGroup);
        }
    }

    if (aGroup.Count() > 0 && remember)
        aGroup.GetRecord(0)->AddListProperties(remembered);
    if (aGroup.Count() > 1 && aGroup.GetRecord(1)->Count() == 0)
        aGroup.Delete(1);
}

void TCommonPcb3DFormAdV8::SubtractMaskOpeningsFromProfile(bool aUseRules, TOutlineLists& aGroup)
{
    if (aGroup.Count() == 0)
        return;
    TBoardOutlineObjectList profile;
    if (!BoardProfileInPcbUnits(profile) || profile.Count() == 0)
        return;
    if (aUseRules) {
        profile.StrokeArcsWithSweepAngle(kMaskTolerance, kProfileSweepAngle);
        const int pullback = FReg ? FReg->GetIntegerWithCreate(kPullbackSetting, kDefaultPullback) : kDefaultPullback;
        // A pullback that leaves no board leaves no mask to cut.
        if (!fClipper->ExpandShapeUsingOffset(-static_cast<double>(pullback), profile) || profile.Count() == 0)
            return;
    }
    TOutlineLists work;
    TBoardOutlineObjectList::AddListsToObjectListFromObjectList(aGroup, work);
    TBoardOutlineObjectList::AddListToPosZeroOfObjectList(profile, work);
    TBoardOutlineObjectList::StrokeObjectLists(work, kMaskTolerance);
    if (!fClipper->ClipWithXor(work) || work.Count() == 0)
        return;
    TBoardOutlineObjectList former;
    former.AddListProperties(*aGroup.GetRecord(0));
    aGroup.Clear();
    moveInto(work, aGroup);
    aGroup.GetRecord(0)->AddListProperties(former);
    if (!TBoardOutlineObjectList::LinesToArcsForLists(aGroup, kMaskTolerance, false) && FErrorReportList)
        FErrorReportList->Add("Lines to arcs failed for Solder Mask board outline");
}
