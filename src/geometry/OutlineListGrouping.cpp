// Outline list: splitting a list into groups of shapes or elements, by loop label, by body
// parameters and by hole kind; the model builder cuts long lists into groups this way.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "geometry/MathUtils.h"
#include "geometry/OutlineList.h"
#include "rtl/FormatSettings.h"
#include "rtl/Strings.h"

namespace {

using ListPtr = TBoardOutlineObjectListPtr;

// Puts items 0 .. count - 1 in order into new owning groups of perGroup items: fill adds item i to
// the open group; a group that is full, or holds the last item, is closed with its number (from 1).
// Returns the number of groups.
int fillGroups(int count, int perGroup, const std::function<void(TBoardOutlineObjectList&, int)>& fill,
               const std::function<void(const ListPtr&, int)>& close)
{
    ListPtr group;
    int inGroup = 0;
    int number = 0;
    // A count of 7 with perGroup 3 closes groups of 3, 3 and 1; the test for the last item is what
    // closes the short one. With a perGroup of 0 or less the counter never meets it, so everything
    // lands in a single group. A count of 0 calls neither function and returns 0.
    for (int i = 0; i < count; ++i) {
        if (!group) {
            group = NewOwningList();
            inGroup = 0;
        }
        fill(*group, i);
        if (++inGroup == perGroup || i == count - 1) {
            close(group, ++number);
            // The empty pointer is the sign for the next item to open a new group; close has
            // already had its chance to keep this one.
            group.reset();
        }
    }
    return number;
}

// Group n of a source: its name and attribute name with "_" and the number.
void nameGroup(TBoardOutlineObjectList& group, const std::string& name, const std::string& attribute, int number)
{
    // Source "TOP" with number 2 becomes "TOP_2"; numbers start at 1 because fillGroups counts up
    // before it calls close.
    group.fListName = name + "_" + rtl::IntToStr(number);
    group.fAttributeName = attribute + "_" + rtl::IntToStr(number);
}

enum TBodyKind { bkExtruded, bkCylinder, bkSphere };

// The first record alone decides the kind. An empty body counts as extruded, so sameBody can still
// compare it by height, offset, colour and opacity.
TBodyKind bodyKind(const TBoardOutlineObjectList& body)
{
    if (body.Count() == 0) {
        return bkExtruded;
    }
    switch (body.GetRecord(0)->FElement) {
    case etCylinder: return bkCylinder;
    case etSphere: return bkSphere;
    default: return bkExtruded;
    }
}

// The 100 is fixed here and does not follow any tolerance a caller passes elsewhere.
bool within100(double a, double b) { return CompareWithTolerance(a, b, 100) == 0; }

// Whether body b can be merged into the group started by body a.
bool sameBody(const TBoardOutlineObjectList& a, const TBoardOutlineObjectList& b)
{
    const TBodyKind kind = bodyKind(a);
    // Spheres are turned away before any value is compared, so two equal spheres still end up in
    // separate groups.
    if (kind == bkSphere || kind != bodyKind(b)) {
        return false;
    }
    // Height and offset may differ a little, while colour and opacity must be exactly equal.
    const bool same = within100(a.fBodyHeight, b.fBodyHeight) && within100(a.fOffSet, b.fOffSet) &&
                      a.fColour == b.fColour && a.fOpacity == b.fOpacity;
    if (kind == bkExtruded) {
        return same;
    }
    // Cylinders must also agree in all three fCylR values, which extruded bodies skip.
    return same && within100(a.fCylRx, b.fCylRx) && within100(a.fCylRy, b.fCylRy) && within100(a.fCylRz, b.fCylRz);
}

// The word becomes part of a group name, so changing one renames the groups made by
// GroupHolesByTypeSizeAndPlating. A value outside the enumerators gives an empty word.
std::string holeTypeWord(TIdfHoleType aType)
{
    switch (aType) {
    case htIdfNONE: return "None";
    case htIdfPin: return "Pin";
    case htIdfVia: return "Via";
    case htIdfMounting: return "Mtg";
    case htIdfTooling: return "Tooling";
    case htIdfOther: return "Other";
    }
    return "";
}

}  // namespace

bool TBoardOutlineObjectList::GroupList(double aTolerance, int aShapesPerGroup, TOutlineLists& Lists) const
{
    // This counts elements, whereas the groups below are filled by shapes. A list of 60 elements
    // forming 10 shapes, with 50 shapes per group, passes this test and yields one group numbered
    // 1.
    if (Count() <= aShapesPerGroup) {
        return false;
    }
    TOutlineLists shapes;
    // On failure Lists has not been touched, which lets HandleIdfTraceOrConductorGrouping fall
    // back to copying the whole list.
    if (!CreateShapesWithErrorList(aTolerance, shapes)) {
        return false;
    }
    fillGroups(
        shapes.Count(), aShapesPerGroup,
        [&](TBoardOutlineObjectList& group, int i) { group.AddFromList(*shapes.GetRecord(i)); },
        [&](const ListPtr& group, int number) {
            // The properties come first so that the numbered names set next are the ones that
            // stay.
            group->AddListProperties(*this);
            nameGroup(*group, fListName, fAttributeName, number);
            Lists.Add(group);
        });
    return true;
}

bool TBoardOutlineObjectList::GroupListsSimple(int aElementsPerGroup, TOutlineLists& Lists)
{
    // The pointers are collected before Clear, because the groups are filled from them after this
    // list has been emptied.
    const std::vector<TOutlineObjectPtr> elements(begin(), end());
    Clear();
    fillGroups(
        static_cast<int>(elements.size()), aElementsPerGroup,
        [&](TBoardOutlineObjectList& group, int i) { group.Add(elements[static_cast<std::size_t>(i)]); },
        [&](const ListPtr& group, int number) {
            // The number follows the name without "_", so "PAD" gives "PAD1". Of the other
            // properties only fTop is carried over.
            group->fListName = fListName + rtl::IntToStr(number);
            group->fTop = fTop;
            Lists.Add(group);
        });
    // Lists may already hold entries on arrival, and these count towards the result too.
    return Lists.Count() > 0;
}

void TBoardOutlineObjectList::HandleIdfTraceOrConductorGrouping(double aTol, int aShapesPerFeature,
                                                                TOutlineLists& Lists)
{
    TOutlineLists collected;
    for (const ListPtr& list : Lists) {
        const std::string name = rtl::UpperCase(list->fListName);
        int size = 0;
        // The text may stand anywhere in the name, in either case. Traces and conductors are
        // tested first, so a name holding both "TRA" and "VIA" takes aShapesPerFeature and not 50.
        if (name.find("TRA") != std::string::npos || name.find("COND") != std::string::npos) {
            size = aShapesPerFeature;
        } else if (name.find("PAD") != std::string::npos || name.find("VIA") != std::string::npos) {
            size = 50;
        }
        // A size of 0 means no splitting. A list that GroupList declines, being short enough or
        // not forming shapes, is likewise kept whole, so each input list stays represented and the
        // order is preserved.
        if (size == 0 || !list->GroupList(aTol, size, collected)) {
            collected.Add(OwningCopy(*list));
        }
    }
    // Results are gathered apart and swapped in only now, since Lists is being walked by the loop
    // above.
    Lists.Clear();
    for (const ListPtr& list : collected) {
        Lists.Add(list);
    }
}

bool TBoardOutlineObjectList::GroupListsInLists(int aShapesPerGroup, const TOutlineLists& aInputLists,
                                                TOutlineLists& Lists)
{
    if (aInputLists.Count() == 0) {
        return false;
    }
    const TBoardOutlineObjectList& first = *aInputLists.GetRecord(0);
    const int groups = fillGroups(
        aInputLists.Count(), aShapesPerGroup,
        [&](TBoardOutlineObjectList& group, int i) { group.AddDataFromList(*aInputLists.GetRecord(i)); },
        [&](const ListPtr& group, int number) {
            // Every group takes its properties and base name from the very first input list, not
            // from the first list in that group. fParameterValue keeps the name without the
            // number.
            group->AddListProperties(first);
            nameGroup(*group, first.fListName, first.fAttributeName, number);
            group->fParameterValue = first.fListName;
            Lists.Add(group);
        });
    return groups > 0;
}

void TBoardOutlineObjectList::GroupByLoopLabel(TOutlineLists& aLists)
{
    // Labels are asked for from 0 upwards, matching the numbering that AssignLoopLabels gives.
    const int loops = CountLoops();
    for (int label = 0; label < loops; ++label) {
        ListPtr loop = NewOwningList();
        GetLoopByIndex(label, *loop);
        aLists.Add(loop);
    }
}

bool TBoardOutlineObjectList::GroupPolygons(TOutlineLists& aPolygonLists)
{
    // False means there was nothing to look at. If lists were present but none is a polygon, the
    // result is true and aPolygonLists ends up empty.
    if (aPolygonLists.Count() == 0) {
        return false;
    }
    TOutlineLists polygons;
    for (const ListPtr& list : aPolygonLists) {
        if (list->fIsAltiumPolygon) {
            polygons.Add(OwningCopy(*list));
        }
    }
    aPolygonLists.Clear();
    for (const ListPtr& list : polygons) {
        aPolygonLists.Add(list);
    }
    return true;
}

void TBoardOutlineObjectList::GroupBodies(TOutlineLists& Bodies)
{
    TOutlineLists groups;
    while (Bodies.Count() > 0) {
        // Held by pointer, not by reference into Bodies, because the entry is deleted two lines
        // further on while the comparisons still need it.
        const ListPtr first = Bodies.GetRecord(0);
        ListPtr group = OwningCopy(*first);
        Bodies.Delete(0);
        std::vector<int> merged;
        for (int i = 0; i < Bodies.Count(); ++i) {
            // Candidates are compared with the first body, not with the growing group. A body
            // close to a merged one but not to the first stays behind and is handled in a later
            // round.
            if (sameBody(*first, *Bodies.GetRecord(i))) {
                group->AddDataFromList(*Bodies.GetRecord(i));
                merged.push_back(i);
            }
        }
        // Deleting from the highest index down keeps the remaining indices valid: with 1 and 3
        // merged, deleting 1 first would move entry 3 to 2.
        for (auto it = merged.rbegin(); it != merged.rend(); ++it) {
            Bodies.Delete(*it);
        }
        groups.Add(group);
    }
    for (const ListPtr& group : groups) {
        Bodies.Add(group);
    }
}

void TBoardOutlineObjectList::GroupHolesByTypeSizeAndPlating(TOutlineLists& aLists, TIdfHoleType aHoleType,
                                                             const std::string& aHoleSizeFormat) const
{
    // Plated holes go first, so their groups precede the non-plated ones in aLists. The map is new
    // in each pass, which keeps equal sizes of different plating apart.
    for (const bool plated : {true, false}) {
        std::map<std::string, ListPtr> groups;  // by formatted radius, within this pass
        for (const TOutlineObjectPtr& e : *this) {
            if ((e->FElement != etCircle && e->FElement != etHole) || e->FIdfHoleType != aHoleType ||
                e->FPlated != plated) {
                continue;
            }
            // The radius text goes into a feature name, so it is written with ".".
            const std::string size = rtl::FormatFloat(aHoleSizeFormat, e->FRad, rtl::InvariantFormat());
            // Looking up a new size inserts an empty pointer, and the reference lets the new group
            // be stored in the map directly. Radii that format to the same text share a group:
            // with two decimals, 1.001 and 1.004 both become "1.00".
            ListPtr& group = groups[size];
            if (!group) {
                group = NewOwningList();
                group->fListName = (plated ? "Plated" : "NonPlated") + holeTypeWord(aHoleType) + "_" + size;
                // Added when its first hole is met, so groups stand in order of appearance and not
                // in the map's text order.
                aLists.Add(group);
            }
            group->AddFromRecord(*e);
        }
    }
}

int TBoardOutlineObjectList::CountListsInLists(const TGroupSet& aListOfLists)
{
    int lists = 0;
    for (const auto& group : aListOfLists) {
        lists += group->Count();
    }
    return lists;
}

int TBoardOutlineObjectList::CountElementsInListsInLists(const TGroupSet& aListOfLists)
{
    int elements = 0;
    for (const auto& group : aListOfLists) {
        // A list that belongs to two groups is counted in both.
        for (const ListPtr& list : *group) {
            elements += list->Count();
        }
    }
    return elements;
}
