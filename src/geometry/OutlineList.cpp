// Outline list: access, single-element adders, copies between lists, lists of lists and new owning lists.
#include "geometry/OutlineList.h"

#include <cmath>

namespace {

// Degrees by which an arc's start may miss 0 and its end miss 360 while AddArc still makes it a
// circle: 359.995 counts, 359.98 does not.
constexpr double kFullCircleAngleTol = 0.01;
// A host text export gives no direction; the first point matching the end angle's point within
// this distance (host units) marks the arc clockwise.
constexpr double kAsciiArcDirectionTol = 100.0;

TOutlineObjectPtr makeElement(TElementType aElement, double aX1, double aY1, double aX2, double aY2, double aXC,
                              double aYC, double aRad, double aStartAngle, double aEndAngle)
{
    return std::make_shared<TOutlineObject>(aElement, aX1, aY1, aX2, aY2, aXC, aYC, aRad, aStartAngle, aEndAngle,
                                            false);
}

}  // namespace

// --- Construction and access ---

std::string TBoardOutlineObjectList::GetLayerStr() const
{
    return fTop ? "Top" : "Bottom";
}

// Appends at each call: "Pads" with net "GND" becomes "Pads|GND", and a second call would add the
// net name again.
void TBoardOutlineObjectList::AssignPadsListNameForNetColour()
{
    if (!fListNetName.empty()) {
        fListName += "|" + fListNetName;
    }
}

// A single loop carries label 0, since labels count from zero, as in AssignIdfLoopNumberToLists.
void TBoardOutlineObjectList::SetLoopLabelsToZero()
{
    fNumLoops = 1;
    AssignLoopLabelForList(0);
}

// Writes to the elements themselves, so another list sharing the same element pointers sees the
// new label too.
void TBoardOutlineObjectList::AssignLoopLabelForList(int aLoopNum)
{
    for (const TOutlineObjectPtr& element : *this) {
        element->FLoopLabel = aLoopNum;
    }
}

void TBoardOutlineObjectList::FreeListObjects()
{
    Clear();
}

// The lists stay in aLists; only their contents are dropped.
void TBoardOutlineObjectList::FreeObjectListObjects(const TOutlineLists& aLists)
{
    for (const TBoardOutlineObjectListPtr& list : aLists) {
        list->FreeListObjects();
    }
}

// --- Adding single elements ---

int TBoardOutlineObjectList::AddLine(double X1, double Y1, double X2, double Y2)
{
    return Add(makeElement(etLine, X1, Y1, X2, Y2, 0.0, 0.0, 0.0, 0.0, 0.0));
}

// A point is stored as a line whose second end is (0,0). AddAltiumAsciiArc starts from such an
// element and turns it into an arc.
int TBoardOutlineObjectList::AddPoint0(double x, double y)
{
    return AddLine(x, y, 0.0, 0.0);
}

int TBoardOutlineObjectList::AddArc(double X1, double Y1, double X2, double Y2, double xc, double yc, double Rad,
                                    double StartAngle, double EndAngle)
{
    const int index = Add(makeElement(etArc, X1, Y1, X2, Y2, xc, yc, Rad, StartAngle, EndAngle));
    TOutlineObject& arc = *Get(index);
    // A full turn becomes a circle, which is described by centre and radius alone; its end points
    // are zeroed to match what AddCircle stores.
    if (std::fabs(StartAngle) <= kFullCircleAngleTol && std::fabs(EndAngle - 360.0) <= kFullCircleAngleTol) {
        arc.FElement = etCircle;
        arc.FX1 = 0.0;
        arc.FY1 = 0.0;
        arc.FX2 = 0.0;
        arc.FY2 = 0.0;
    } else if (StartAngle == 0.0 && EndAngle == 0.0) {
        // Two zero angles mean that none were given, so they are worked out from the end points.
        arc.CalculateArcAnglesUsingEndPoints();
        // This looks at the arguments as passed: if the end points were left at zero as well, they
        // are filled in from the angles, which is why it follows the angle step.
        if (X1 == 0.0 && Y1 == 0.0 && X2 == 0.0 && Y2 == 0.0) {
            arc.CalculateArcEndPointsUsingAngles();
        }
    }
    return index;
}

int TBoardOutlineObjectList::AddArcExt(double X1, double Y1, double X2, double Y2, double xc, double yc, double Rad,
                                       double StartAngle, double EndAngle, bool aIsCw)
{
    const int index = AddArc(X1, Y1, X2, Y2, xc, yc, Rad, StartAngle, EndAngle);
    // Set after AddArc has completed the element, so any angles or end points derived there do not
    // take aIsCw into account.
    Get(index)->FIsCw = aIsCw;
    return index;
}

// The second end point is ignored, and the stored element keeps (0,0) there. The given first point
// is used only as the start and to find the direction.
int TBoardOutlineObjectList::AddAltiumAsciiArc(double X1, double Y1, double /*X2*/, double /*Y2*/, double xc,
                                               double yc, double Rad, double StartAngle, double EndAngle)
{
    const int index = AddPoint0(X1, Y1);
    TOutlineObject& arc = *Get(index);
    arc.FElement = etArc;
    arc.FXC = xc;
    arc.FYC = yc;
    arc.FStartAngle = StartAngle;
    arc.FEndAngle = EndAngle;
    arc.FRad = Rad;

    // The end points are calculated on a copy, so the stored arc keeps the point it was given.
    TOutlineObject probe = arc;
    probe.CalculateArcEndPointsUsingAngles();
    // With centre (0,0), radius 1000 and angles 0 to 90, the end angle's point is (0,1000). A
    // first point of (0,1000) therefore marks the arc clockwise, while (1000,0) is too far off and
    // leaves the flag as it was.
    if (std::fabs(X1 - probe.FX2) <= kAsciiArcDirectionTol && std::fabs(Y1 - probe.FY2) <= kAsciiArcDirectionTol) {
        arc.FIsCw = true;
    }
    return index;
}

int TBoardOutlineObjectList::AddCircle(double xc, double yc, double Rad)
{
    // Nothing is added for a radius of zero or less, so the result must be checked before it is
    // used as an index. AddHole makes no such test.
    if (Rad <= 0.0) {
        return -1;
    }
    return Add(makeElement(etCircle, 0.0, 0.0, 0.0, 0.0, xc, yc, Rad, 0.0, 360.0));
}

int TBoardOutlineObjectList::AddHole(double xc, double yc, double Rad, bool aPlated, TIdfHoleType aHoleType)
{
    const int index = Add(makeElement(etHole, 0.0, 0.0, 0.0, 0.0, xc, yc, Rad, 0.0, 360.0));
    TOutlineObject& hole = *Get(index);
    hole.FPlated = aPlated;
    hole.FIdfHoleType = aHoleType;
    return index;
}

int TBoardOutlineObjectList::AddText(double x, double y, double aRotation, double aHeight,
                                     const std::string& aFontName, const std::string& aText, bool aIsTtFont,
                                     bool aIsBold, bool aIsItalic)
{
    // Text reuses the arc fields: its position goes in as the centre and its rotation as the start
    // angle. The wording itself is kept in FComment.
    const int index = Add(makeElement(etText, 0.0, 0.0, 0.0, 0.0, x, y, 0.0, aRotation, 0.0));
    TOutlineObject& text = *Get(index);
    text.FFontName = aFontName;
    text.fTextHeight = aHeight;
    text.FComment = aText;
    text.fIsTtFont = aIsTtFont;
    text.fTextIsBold = aIsBold;
    text.fTextIsItalic = aIsItalic;
    return index;
}

// Adds a new element, never aRec itself. The list copies below depend on this to leave their
// source's elements untouched.
int TBoardOutlineObjectList::AddFromRecord(const TOutlineObject& aRec)
{
    // Only arcs and circles are completed by a copy; an element of any other kind is copied as it is.
    if (aRec.FElement == etArc || aRec.FElement == etCircle) {
        return Add(std::make_shared<TOutlineObject>(TOutlineObject::CreateFromRecord(aRec)));
    }
    return Add(std::make_shared<TOutlineObject>(aRec));
}

// --- Copying between lists ---

void TBoardOutlineObjectList::AddDataFromList(const TBoardOutlineObjectList& aList)
{
    // Counted first, so that a list copied into itself gains exactly one copy of each element.
    const int count = aList.Count();
    for (int i = 0; i < count; ++i) {
        AddFromRecord(*aList.Get(i));
    }
}

// Overwrites this list's properties and leaves its elements alone. The counts are taken over as
// they stand, not recounted, and the ownership setting is not among the fields copied. A property
// added to the class must be added here too, or AddFromList, NewOwningListLike and OwningCopy will
// lose it.
void TBoardOutlineObjectList::AddListProperties(const TBoardOutlineObjectList& aList)
{
    fListName = aList.fListName;
    fNumLoops = aList.fNumLoops;
    FLineCount = aList.FLineCount;
    FArcCount = aList.FArcCount;
    fBodyHeight = aList.fBodyHeight;
    fOffSet = aList.fOffSet;
    fAttributeName = aList.fAttributeName;
    fParameterValue = aList.fParameterValue;
    fMlBaseFeatureAttributeName = aList.fMlBaseFeatureAttributeName;
    fTop = aList.fTop;
    fColour = aList.fColour;
    fOpacity = aList.fOpacity;
    fOutlineType = aList.fOutlineType;
    fExtrudeSingleDir = aList.fExtrudeSingleDir;
    fReverseExtrudeDir = aList.fReverseExtrudeDir;
    fLogstr = aList.fLogstr;
    fCylRx = aList.fCylRx;
    fCylRy = aList.fCylRy;
    fCylRz = aList.fCylRz;
    fBodyBasePlaneId = aList.fBodyBasePlaneId;
    fFolderName = aList.fFolderName;
    fLayerName = aList.fLayerName;
    fListNetName = aList.fListNetName;
    fListComment = aList.fListComment;
    fPriority = aList.fPriority;
    fIsAltiumPolygon = aList.fIsAltiumPolygon;
    fIsAltiumPolygonHole = aList.fIsAltiumPolygonHole;
    fSketchRefIsPlane = aList.fSketchRefIsPlane;
    fMergeExtrusion = aList.fMergeExtrusion;
    fRigidFlexPartName = aList.fRigidFlexPartName;
    fIsAltiumTearDropElement = aList.fIsAltiumTearDropElement;
    fExtrudeThicknessD2 = aList.fExtrudeThicknessD2;
    fSolderMaskExpansion = aList.fSolderMaskExpansion;
    fArea = aList.fArea;
}

// Elements are appended but properties replaced, so after several calls the list has everyone's
// elements and the last source's properties.
void TBoardOutlineObjectList::AddFromList(const TBoardOutlineObjectList& aList)
{
    AddDataFromList(aList);
    AddListProperties(aList);
}

void TBoardOutlineObjectList::CopyPropertiesToList(TBoardOutlineObjectList& aList) const
{
    // Taking the properties never touches the elements, so aList keeps them in place and in order.
    aList.AddListProperties(*this);
}

// --- Lists of lists ---

int TBoardOutlineObjectList::AddListToObjectList(const TBoardOutlineObjectList& aList, TOutlineLists& TargetLists)
{
    return TargetLists.Add(OwningCopy(aList));
}

bool TBoardOutlineObjectList::AddListToPosZeroOfObjectList(const TBoardOutlineObjectList& aList,
                                                           TOutlineLists& TargetLists)
{
    const int index = AddListToObjectList(aList, TargetLists);
    // Tells whether Add placed the copy last. Afterwards the copy stands at index 0 and the lists
    // that were there follow it.
    const bool appendedAtEnd = index == TargetLists.Count() - 1;
    TargetLists.Move(index, 0);
    return appendedAtEnd;
}

void TBoardOutlineObjectList::InsertListIntoObjectLists(const TBoardOutlineObjectList& aListToInsert,
                                                        TOutlineLists& TargetObjectList)
{
    AddListToPosZeroOfObjectList(aListToInsert, TargetObjectList);
}

void TBoardOutlineObjectList::AddListsToObjectListFromObjectList(const TOutlineLists& aLists,
                                                                 TOutlineLists& TargetLists)
{
    // Counted before adding, so aLists and TargetLists may be the same object: three lists then
    // become six instead of growing without end.
    const int count = aLists.Count();
    for (int i = 0; i < count; ++i) {
        AddListToObjectList(*aLists.Get(i), TargetLists);
    }
}

// Copies the elements and leaves the sources as they are. The properties end up as those of the
// last list; an empty aLists changes nothing.
void TBoardOutlineObjectList::AddObjectListsToList(const TOutlineLists& aLists)
{
    for (const TBoardOutlineObjectListPtr& list : aLists) {
        AddFromList(*list);
    }
}

// Takes the elements over through MoveObjectsFromList instead of copying them, and copies no
// properties here.
void TBoardOutlineObjectList::ExtractObjectListsToList(const TOutlineLists& aLists)
{
    for (const TBoardOutlineObjectListPtr& list : aLists) {
        MoveObjectsFromList(*list);
    }
}

void TBoardOutlineObjectList::ExtractObjectListsToListWithProperties(const TOutlineLists& aLists)
{
    // The first list supplies the properties, unlike AddObjectListsToList, where the last one
    // does. With no lists, this list keeps its own.
    if (aLists.Count() > 0) {
        AddListProperties(*aLists.Get(0));
    }
    ExtractObjectListsToList(aLists);
}

// A list's position becomes the label of its elements, so those in the third list get 2. fNumLoops
// is not changed.
void TBoardOutlineObjectList::AssignIdfLoopNumberToLists(const TOutlineLists& aLists)
{
    for (int i = 0; i < aLists.Count(); ++i) {
        aLists.Get(i)->AssignLoopLabelForList(i);
    }
}

// --- Owning lists ---

TBoardOutlineObjectListPtr NewOwningList(const std::string& aName)
{
    auto list = std::make_shared<TBoardOutlineObjectList>();
    list->SetOwnsObjects(true);
    list->fListName = aName;
    return list;
}

// Gives an empty list with all of aList's copied properties, its name included, ready to be filled
// with other elements.
TBoardOutlineObjectListPtr NewOwningListLike(const TBoardOutlineObjectList& aList)
{
    TBoardOutlineObjectListPtr list = NewOwningList();
    list->AddListProperties(aList);
    return list;
}

// The copy owns elements newly made by AddFromRecord, so its ownership never extends to those of
// aList.
TBoardOutlineObjectListPtr OwningCopy(const TBoardOutlineObjectList& aList)
{
    TBoardOutlineObjectListPtr copy = NewOwningList();
    copy->AddFromList(aList);
    return copy;
}
