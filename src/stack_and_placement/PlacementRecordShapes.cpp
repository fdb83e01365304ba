// Placement record: the part outline from the bodies, grouping of bodies, and the assembly-drawing
// elements with the designator text.
#include <algorithm>
#include <memory>

#include "stack_and_placement/PlacementRecord.h"

namespace {

// Appends the designator text at the centre of the elements, along their long side, in the largest
// given size that fits across the short side.
TOutlineObject& addDesignatorText(TBoardOutlineObjectList& aElements, const TOutlineObjectPtr& aTemplate,
                                  const std::string& aDes, double aLargeTextSize, double aSmalTextSize,
                                  double aMinimumTextSize)
{
    double xl = 0;
    double yl = 0;
    double xh = 0;
    double yh = 0;
    // The box is taken before the text is added, so the text cannot influence its own placing.
    aElements.GetBoundingRectangle(xl, yl, xh, yh);
    const double width = xh - xl;
    const double height = yh - yl;
    const double across = std::min(width, height);
    // The text is a copy of the template when there is one, so changing it here leaves the
    // record's fDesText as it was.
    auto text = std::make_shared<TOutlineObject>(aTemplate ? *aTemplate
                                                           : TOutlineObject(etText, 0, 0, 0, 0, 0, 0, 0, 0, 0, false));
    text->FElement = etText;
    text->FComment = aDes;
    text->FXC = (xl + xh) / 2;
    text->FYC = (yl + yh) / 2;
    // Elements taller than they are wide get upright text. A square box keeps it horizontal.
    text->FStartAngle = height > width ? 90 : 0;
    // With sizes 2, 1 and 0.5 and a short side of 1.5, the large size fails and 1 is used. The
    // minimum size is the fallback and is not tested, so it may exceed the box. Text length is not
    // considered.
    text->fTextHeight = aLargeTextSize <= across ? aLargeTextSize
                        : aSmalTextSize <= across ? aSmalTextSize
                                                  : aMinimumTextSize;
    aElements.Add(text);
    // Returned so that the caller can still adjust the text after it has joined the list.
    return *text;
}

}  // namespace

void TIdfPartPlacementObject::PopulateOutlineFromBodies()
{
    if (!FOutlineList || !fBodies)
        return;
    FOutlineList->OutlineFromLists(*fBodies);
    FOutlineList->fListName = FPackageName + "_" + "Default_Brect";
    FOutlineList->fBodyHeight = TBoardOutlineObjectList::HeightFromLists(*fBodies);
    // Emptied last, because both the outline and the height are worked out from the bodies.
    fBodies->Clear();
}

void TIdfPartPlacementObject::GroupBodies()
{
    // Fewer than two bodies leaves nothing to merge.
    if (!fBodies || fBodies->Count() < 2)
        return;
    TBoardOutlineObjectList::GroupBodies(*fBodies);
    // The results are gathered in a separate list because the loop is walking fBodies, which is
    // refilled only afterwards.
    TOutlineLists closed;
    for (const TBoardOutlineObjectListPtr& merged : *fBodies) {
        auto loops = std::make_shared<TBoardOutlineObjectList>();
        loops->SetOwnsObjects(true);
        loops->AddListProperties(*merged);
        // A merged body that does not close stays as it was merged.
        closed.Add(loops->MakeListWithTolerance(*merged, 0, 0) ? loops : merged);
    }
    fBodies->Clear();
    for (const TBoardOutlineObjectListPtr& list : closed)
        fBodies->Add(list);
}

void TIdfPartPlacementObject::AddPadsAssemblyDrawingElements(const TBoardOutlineObjectList& aAssemblyDrawingElements,
                                                            double aLargeTextSize, double aSmalTextSize,
                                                            double aMinimumTextSize, TBoardOutlineObjectList& List,
                                                            double aScaleFactor) const
{
    TBoardOutlineObjectList elements;
    elements.AddDataFromList(aAssemblyDrawingElements);
    // The steps depend on their order. The elements are mirrored and rotated about their own
    // origin first; rotating after the offset would swing the part around the board origin
    // instead.
    if (!FTop)
        elements.Mirror(true, false, true);
    // Mirroring reverses the sense of rotation, so a bottom part turns by the negated angle.
    elements.RotateAroundPoint(FTop ? FRotation : -FRotation, 0, 0);
    // Added after the mirroring and rotation, so the text is not mirrored and is centred and
    // aligned on the box as it finally lies.
    addDesignatorText(elements, fDesText, FDes, aLargeTextSize, aSmalTextSize, aMinimumTextSize);
    // Brings the position into the units of the elements: FX 10 with a scale factor of 2 gives 5.
    // The factor must not be 0.
    elements.AddOffsetToList(FX / aScaleFactor, FY / aScaleFactor);
    List.AddDataFromList(elements);
}

// The elements are neither mirrored, rotated nor moved to the position here. They stay in the
// coordinates they came in, and only the text is added.
void TIdfPartPlacementObject::AddCadenceAssemblyDrawingElements(
    const TBoardOutlineObjectList& aAssemblyDrawingElements, double aLargeTextSize, double aSmalTextSize,
    double aMinimumTextSize, TBoardOutlineObjectList& List) const
{
    TBoardOutlineObjectList elements;
    elements.AddDataFromList(aAssemblyDrawingElements);
    TOutlineObject& text =
        addDesignatorText(elements, fDesText, FDes, aLargeTextSize, aSmalTextSize, aMinimumTextSize);
    // A font taken from the template is kept, and the default applies only when none is set.
    if (text.FFontName.empty())
        text.FFontName = "Arial";
    text.fTextWidthFactor = 1;
    // The text is finished before this, since the move hands the elements over to List.
    List.MoveObjectsFromList(elements);
}
