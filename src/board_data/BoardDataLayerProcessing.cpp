// The features of one stack element as groups for the board part: one group per feature kind and side,
// the outer-surface items of the first and last elements, the copper with its optional union into one
// conductor group per side, internal planes, and the keepout and height-rule lists of the outer sides.
#include <memory>
#include <string>

#include "board_data/BoardDataEngine.h"
#include "geometry/OutlineObject.h"

namespace {

using TGroupSet = TBoardOutlineObjectList::TGroupSet;

// Tolerance of the conductor union's stroking and arc recognition, internal units.
constexpr double kCombineTolerance = 1000.0;
// Shapes of a keepout or height-rule list are found again within this gap before they are cut.
constexpr double kRigidFlexShapeTolerance = 1000.0;

// The word becomes part of list names and messages, such as TopConductors, so changing it changes
// those names too.
const char* sideWord(bool aTop) { return aTop ? "Top" : "Bottom"; }

}  // namespace

// Returns the index of the group it added to LayerLists, or -1 when it added none; callers use the
// index to report that very group. With aVerify set the lists are still read, but the result is
// always -1 and nothing is kept.
int TCommonPcb3DFormAdV8::ProcessLayer(int aIndex, TOutliningAction aAction, bool aTop, bool aVerify,
                                       TGroupSet& LayerLists)
{
    if (!InternalPlaneActionTest(aIndex, aAction, aTop))
        return -1;
    auto group = std::make_shared<TOutlineLists>();
    if (!GetOutlineListsFromAltium(aIndex, aAction, aTop, aVerify, true, *group) || aVerify)
        return -1;
    // Pads, vias, tracks and overlays can be trimmed to the board area, and solder mask is
    // synthesised from what was read. Other actions keep their lists as read.
    switch (aAction) {
    case olPADS:
    case olVIAS:
    case olTRACKS:
    case olOVERLAYS:
        if (fExcludeElementsOutsideBoardArea)
            ExcludeShapeElementsOutsideBoardOutline(*group);
        break;
    case olSOLDERMASK: SynthesiseSolderMask(aTop, *group); break;
    default: break;
    }
    // Tested after the switch because trimming can empty a group that had lists before it.
    if (group->Count() == 0)
        return -1;
    return LayerLists.Add(group);
}

void TCommonPcb3DFormAdV8::ReportShapeObjectLists(const TOutlineLists& aLists)
{
    if (aLists.Count() == 0 || !FStatusReportList)
        return;
    const TBoardOutlineObjectList& first = *aLists.GetRecord(0);
    // The first element of the first list decides the wording for the whole group, and the number
    // is that of lists, not of elements: 12 tracks in 12 lists read as 12 shapes.
    const bool text = first.Count() > 0 && first.GetRecord(0)->FElement == etText;
    FStatusReportList->Add(first.fListName + " | " + (text ? "# Text elements : " : "# Shapes : ") +
                           std::to_string(aLists.Count()));
}

void TCommonPcb3DFormAdV8::ProcessLayerPair(int aLayerIndex, TOutliningAction aAction, TGroupSet& LayerLists)
{
    // Top goes first, so where both sides yield a group, the top one precedes the bottom one in
    // LayerLists.
    for (const bool top : {true, false}) {
        const int index = ProcessLayer(aLayerIndex, aAction, top, false, LayerLists);
        if (index >= 0)
            ReportShapeObjectLists(*LayerLists[index]);
    }
}

void TCommonPcb3DFormAdV8::ProcessTopAndBottomLayerItems(int aIndex, TOutliningAction aAction, TGroupSet& Lists)
{
    if (!fMultiLayerObjectList)
        return;
    const int last = fMultiLayerObjectList->Count() - 1;
    for (const bool top : {true, false}) {
        // With three elements, index 0 gives the top side, index 2 the bottom and index 1 nothing.
        // With a single element 0 is also the last index, so both sides are processed.
        if (aIndex != (top ? 0 : last))
            continue;
        const int index = ProcessLayer(aIndex, aAction, top, false, Lists);
        if (index >= 0)
            ReportShapeObjectLists(*Lists[index]);
    }
}

void TCommonPcb3DFormAdV8::ProcessPlanes(int aIndex, TGroupSet& LayerLists)
{
    if (!fMultiLayerObjectList || aIndex < 0 || aIndex >= fMultiLayerObjectList->Count())
        return;
    const TMultiLayerObject& element = *fMultiLayerObjectList->Get(aIndex);
    // The two faces are tested separately, so an element with planes on both sides gets both,
    // upper first.
    for (const bool upper : {true, false}) {
        if (!(upper ? element.fUpperLayerIsInternalPlane : element.fLowerLayerIsInternalPlane))
            continue;
        // The count is compared before and after to learn whether a plane group was added; if so,
        // the last group is the one reported.
        const int before = LayerLists.Count();
        BuildInternalPlaneLists(aIndex, upper, false, LayerLists);
        if (LayerLists.Count() > before)
            ReportShapeObjectLists(*LayerLists[LayerLists.Count() - 1]);
    }
}

void TCommonPcb3DFormAdV8::ProcessPcbHeightRules(int aIndex, TOutlineLists& LayerLists)
{
    if (!fMultiLayerObjectList)
        return;
    const int last = fMultiLayerObjectList->Count() - 1;
    TOutlineLists added;
    // Two separate tests rather than an else, since the only element of a one-element stack is
    // both first and last and takes the rules of both sides.
    if (aIndex == 0)
        HeightRulesToObjectList(true, added);
    if (aIndex == last)
        HeightRulesToObjectList(false, added);
    // Only the lists gathered in this call are filtered; those already in LayerLists are not
    // touched.
    if (fIsRigidFlexPcb)
        FilterListsForRigidFlexKeepingProperties(added);
    for (const auto& list : added)
        LayerLists.Add(list);
}

void TCommonPcb3DFormAdV8::ProcessPcbKeepouts(int aIndex, TOutlineLists& Lists)
{
    if (!fMultiLayerObjectList)
        return;
    const int last = fMultiLayerObjectList->Count() - 1;
    TOutlineLists added;
    for (const bool top : {true, false}) {
        if (aIndex != (top ? 0 : last))
            continue;
        auto list = std::make_shared<TBoardOutlineObjectList>();
        list->SetOwnsObjects(true);
        KeepoutsToList(top, *list);
        // The count is tested instead of the return value: a side without closed keepouts leaves
        // the list empty and adds nothing.
        if (list->Count() > 0)
            added.Add(list);
    }
    if (fIsRigidFlexPcb)
        FilterListsForRigidFlexKeepingProperties(added);
    for (const auto& list : added)
        Lists.Add(list);
}

void TCommonPcb3DFormAdV8::FilterListsForRigidFlexKeepingProperties(TOutlineLists& Lists)
{
    // Filtered one list at a time: filtering them together would give every list after the first the
    // properties of none (a bottom keepout read as a top one, height rules without name or height), and
    // the clipper takes one closed loop per list, so a list's shapes go through it apart.
    TOutlineLists kept;
    for (const auto& list : Lists) {
        TOutlineLists shapes;
        // A list that cannot be formed into shapes, or whose shapes the filter does not process,
        // is kept whole instead of being lost.
        if (!list->CreateShapes(kRigidFlexShapeTolerance, kRigidFlexShapeTolerance, shapes) ||
            !FilterShapesForRigidFlex(shapes)) {
            kept.Add(list);
            continue;
        }
        // The properties are set aside before the list is emptied and refilled with the clipped
        // shapes, then put back, so the side, height and name survive the exchange.
        TBoardOutlineObjectList properties;
        properties.AddListProperties(*list);
        list->Clear();
        // The filter succeeded and left nothing, so the list lies wholly outside and is dropped.
        if (shapes.Count() == 0)
            continue;
        list->MoveObjectsFromLists(shapes);
        list->AddListProperties(properties);
        // Clipping can change how many loops the list holds, so they are counted again after the
        // refill.
        list->CountLoops();
        kept.Add(list);
    }
    // The kept lists are shared, so clearing Lists does not destroy them, and their order is
    // preserved.
    Lists.Clear();
    for (const auto& list : kept)
        Lists.Add(list);
}

void TCommonPcb3DFormAdV8::GetCopperPcbFeatureLists(int aMlIndex, bool aCombineFeatures, bool aIncludePolygons,
                                                    TGroupSet& LayerLists)
{
    if (!fMultiLayerObjectList || aMlIndex < 0 || aMlIndex >= fMultiLayerObjectList->Count())
        return;
    // A prepreg element is skipped on an ordinary board but processed on a rigid-flex one.
    if (fMultiLayerObjectList->Get(aMlIndex)->PrePregTest() && !fIsRigidFlexPcb)
        return;
    // The element's pads, vias and tracks are combined on their own, never with groups the caller
    // gathered before.
    TGroupSet conductors;
    if (FDoPads)
        ProcessLayerPair(aMlIndex, olPADS, conductors);
    if (FDoVias)
        ProcessLayerPair(aMlIndex, olVIAS, conductors);
    if (FDoTracks)
        ProcessLayerPair(aMlIndex, olTRACKS, conductors);
    if (aCombineFeatures && (FDoPads || FDoVias || FDoTracks))
        CombineCopperFeatures(aIncludePolygons, conductors);
    for (const auto& group : conductors)
        LayerLists.Add(group);
    // Polygons and planes go straight to the caller's groups after the union, so they are never
    // merged into the conductors.
    if (FDoPolygons)
        ProcessLayerPair(aMlIndex, olPOLYGONS, LayerLists);
    if (FDoPlanes)
        ProcessPlanes(aMlIndex, LayerLists);
}

void TCommonPcb3DFormAdV8::CombineCopperFeatures(bool aIncludePolygons, TGroupSet& Lists)
{
    auto upper = std::make_shared<TOutlineLists>();
    auto lower = std::make_shared<TOutlineLists>();
    // Both sides are built before Lists is cleared, because each reads its groups from it.
    // Afterwards Lists holds at most two groups, top before bottom; a side that failed has none.
    const bool upperDone = GetTopOrBottomShapes(true, aIncludePolygons, Lists, *upper);
    const bool lowerDone = GetTopOrBottomShapes(false, aIncludePolygons, Lists, *lower);
    Lists.Clear();
    if (upperDone) {
        ReportShapeObjectLists(*upper);
        Lists.Add(upper);
    }
    if (lowerDone) {
        ReportShapeObjectLists(*lower);
        Lists.Add(lower);
    }
}

bool TCommonPcb3DFormAdV8::GetTopOrBottomShapes(bool aTop, bool aIncludePolygons, TGroupSet& aLayerLists,
                                                TOutlineLists& ReturnLists)
{
    (void)aIncludePolygons;
    const std::string side = sideWord(aTop);
    if (aLayerLists.Count() == 0) {
        if (FStatusReportList)
            FStatusReportList->Add("No conductor elements on : " + side);
        return false;
    }
    TGroupSet taken;
    // The steps depend on each other from left to right: the side's groups are picked, then merged
    // into one, and only then may group 0 be read.
    const bool united = TBoardOutlineObjectList::GetListsByLayer(aTop, aLayerLists, taken) &&
                        CombinePadViaAndTraceShapes(taken) && taken.Count() > 0 && taken[0]->Count() > 0;
    if (!united) {
        if (FErrorReportList)
            FErrorReportList->Add("Failed to combine " + side + " PCB features");
        return false;
    }
    const TOutlineLists& shapes = *taken[0];
    // Name, attribute and parameter are set on the first list alone, which is also the one
    // ReportShapeObjectLists reads. For the top side they are TopConductors,
    // TopConductors_Attribute and Conductors.
    TBoardOutlineObjectList& first = *shapes.GetRecord(0);
    first.fListName = side + "Conductors";
    first.fAttributeName = side + "Conductors" + "_Attribute";
    first.fParameterValue = "Conductors";
    for (const auto& list : shapes)
        ReturnLists.Add(list);
    return true;
}

// Replaces all groups in Lists by a single one that holds the union. Without a clipper, or when
// the union fails, Lists stays as it was; when the union comes out empty, Lists is empty and the
// result is false.
bool TCommonPcb3DFormAdV8::CombinePadViaAndTraceShapes(TGroupSet& Lists)
{
    if (!fClipper)
        return false;
    // Gathered apart and joined in order: each gathering strokes everything it is given.
    TOutlineLists united;
    for (const char* id : {"PAD", "VIA", "TRA"}) {
        TOutlineLists copies;
        TBoardOutlineObjectList::GetConductorElementsByName(Lists, id, kCombineTolerance, copies);
        for (const auto& list : copies)
            united.Add(list);
    }
    if (united.Count() == 0 || !fClipper->ClipWithUnion(united))
        return false;
    Lists.Clear();
    if (united.Count() == 0)
        return false;
    // Arcs were stroked into lines for the union, so they are recognised again only once it is
    // done, with the same tolerance.
    TBoardOutlineObjectList::LinesToArcsForLists(united, kCombineTolerance, false);
    auto group = std::make_shared<TOutlineLists>();
    for (const auto& list : united)
        group->Add(list);
    Lists.Add(group);
    return true;
}
