// On a rigid-flex board the board part is built region by region: shapes and holes are kept only where
// they lie inside the board profile.
#include <memory>
#include <string>

#include "board_data/BoardDataEngine.h"
#include "board_data/detail/HoleGathering.h"
#include "pcb/BoardContext.h"
#include "rtl/Math.h"

using board_data_detail::kHoleShapeTolerance;

namespace {

// The square a lines-to-arcs failure zooms to: 100 mil.
constexpr int kFailureZoomSize = 1000000;
constexpr int kFailureImageIndex = 12;

}  // namespace

// False means that nothing was clipped and Lists is unchanged. True means that Lists now holds the
// clipped shapes, which may be none at all if nothing lies inside the profile.
bool TCommonPcb3DFormAdV8::FilterShapesForRigidFlex(TOutlineLists& Lists)
{
    if (Lists.Count() == 0 || !fMultiLayerObjectList || !fClipper || fTargetAppScaleFactor <= 0)
        return false;
    // The clipper strokes arcs but takes no rectangles; the caller's lists stay as they are until the
    // clip has succeeded.
    TOutlineLists elements;
    TBoardOutlineObjectList::CopyObjectsFromListsToLists(Lists, elements);
    TBoardOutlineObjectList::ConvertRectanglesToLinesInLists(elements);
    TBoardOutlineObjectList saved;
    // Kept aside because clearing Lists below would lose them; they go back onto the first
    // remaining list at the end.
    saved.AddListProperties(*Lists.GetRecord(0));

    TBoardOutlineObjectList profile;
    profile.SetOwnsObjects(true);
    profile.AddFromList(fMultiLayerObjectList->fPcbProfile);
    // Only the scale is undone and no origin is added, so the shapes in Lists must be relative to
    // the board origin, as the profile is.
    profile.ApplyFactorExtended(1.0 / fTargetAppScaleFactor);

    TOutlineLists filtered;
    if (!fClipper->ProcessRigidFlexPcbElements(profile, elements, filtered))
        return false;
    Lists.Clear();
    // A failure is reported but does not stop the work: the clipped shapes are still handed back.
    if (!TBoardOutlineObjectList::LinesToArcsForLists(filtered, kHoleShapeTolerance, false))
        ReportLinesToArcsFailureWithXprobe(profile, profile.fListName, 0, 0, true);
    for (const auto& list : filtered)
        Lists.Add(list);
    if (Lists.Count() > 0)
        Lists.GetRecord(0)->AddListProperties(saved);
    return true;
}

void TCommonPcb3DFormAdV8::SendHolesToSpatialFilter(TBoardOutlineObjectList& HoleList)
{
    TOutlineLists shapes;
    // The filter runs only if shapes could be formed; if either step fails, HoleList keeps its
    // holes.
    if (!HoleList.CreateShapes(kHoleShapeTolerance, kHoleShapeTolerance, shapes) || !FilterShapesForRigidFlex(shapes))
        return;
    HoleList.Clear();
    HoleList.MoveObjectsFromLists(shapes);
}

void TCommonPcb3DFormAdV8::ReportLinesToArcsFailureWithXprobe(const TBoardOutlineObjectList& aList,
                                                              const std::string& aElementId, TV7_Layer aLayer,
                                                              int aIndex, bool aOffset)
{
    if (!fMessagePanelMgr)
        return;
    double xl = 0, yl = 0, xh = 0, yh = 0;
    aList.GetBoundingRectangle(xl, yl, xh, yh);
    // The zoom aims at the middle of the bounding box: 1000 to 4000 gives 2500, and an origin of
    // 10000 moves that to 12500.
    double xc = static_cast<double>(rtl::Round((xl + xh) / 2.0));
    double yc = static_cast<double>(rtl::Round((yl + yh) / 2.0));
    // aOffset tells that the list is relative to the origin, while the zoom needs absolute board
    // coordinates.
    if (aOffset && FBoard) {
        xc += static_cast<double>(FBoard->GetState_XOrigin());
        yc += static_cast<double>(FBoard->GetState_YOrigin());
    }
    const std::string text = "Lines to Arcs failure : " + aElementId + " | " + GetLayerNameOfV7Layer(FBoard, aLayer) +
                             " | " + "Index " + std::to_string(aIndex);
    const std::string document = FBoard ? FBoard->GetState_FileName() : std::string();
    fMessagePanelMgr->AddWithPcbZoom("Error", document, "", text, kFailureImageIndex, static_cast<int>(xc),
                                     static_cast<int>(yc), kFailureZoomSize);
}
