// Outline list: cut-outs moved into an outline, shapes converted to holes or cut-outs, appending with
// loop rebuilding, arc repairs over the whole list, and the count and group reports.
#include <memory>
#include <vector>

#include "geometry/Notices.h"
#include "geometry/OutlineList.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"

namespace {

// Saves the references and their order, not the elements' values, so putting them back does not
// undo changes made inside an element.
std::vector<TOutlineObjectPtr> elementsOf(const TBoardOutlineObjectList& list) { return {list.begin(), list.end()}; }

void restoreElements(TBoardOutlineObjectList& list, const std::vector<TOutlineObjectPtr>& elements)
{
    list.Clear();
    for (const TOutlineObjectPtr& e : elements) {
        list.Add(e);
    }
}

}  // namespace

bool TBoardOutlineObjectList::MoveCutOutsToBoardOrPanelOutline(const TOutlineLists& aLists, double aTol)
{
    if (aLists.Count() == 0) {
        return true;
    }
    // On failure the outline gets its own elements back and each cut-out list its own: the cut-outs are
    // moved, so restoring only this list would lose them.
    const std::vector<TOutlineObjectPtr> saved = elementsOf(*this);
    // Saved by position: the restore below pairs entry i with list i of aLists.
    std::vector<std::vector<TOutlineObjectPtr>> cutOuts;
    for (const TBoardOutlineObjectListPtr& list : aLists) {
        cutOuts.push_back(elementsOf(*list));
    }
    if (ExtractObjectsFromObjectLists(aLists, aTol)) {
        return true;
    }
    restoreElements(*this, saved);
    for (int i = 0; i < aLists.Count(); ++i) {
        restoreElements(*aLists.GetRecord(i), cutOuts[static_cast<std::size_t>(i)]);
    }
    return false;
}

// A shape becomes a hole when LinesToCircle leaves it as a single element. False has two meanings:
// no shapes could be made, or some shape did not reduce to one element. In the second case the
// list has already been replaced by the holes that did convert.
bool TBoardOutlineObjectList::ConvertShapesToDrilledHoleElements(double aTol)
{
    TOutlineLists shapes;
    if (!CreateShapes(aTol, aTol, shapes)) {
        return false;
    }
    Clear();
    bool allSingle = true;
    // The shape at index 0 is passed over and, after the Clear, is no longer in this list. With an
    // outline, a circle and a four-element slot, one element remains and the result is false.
    for (int i = 1; i < shapes.Count(); ++i) {
        TBoardOutlineObjectList& shape = *shapes.GetRecord(i);
        shape.LinesToCircle();
        if (shape.Count() == 1) {
            AddFromRecord(*shape.GetRecord(0));
        } else {
            allSingle = false;
        }
    }
    return allSingle;
}

bool TBoardOutlineObjectList::ConvertShapesToCutOutElements(double aTol)
{
    TOutlineLists shapes;
    if (!CreateShapes(aTol, aTol, shapes)) {
        return false;
    }
    Clear();
    for (int i = 1; i < shapes.Count(); ++i) {
        AddFromList(*shapes.GetRecord(i));
    }
    // The list serves as its own source here, so MakeListWithTolerance has to cope with input and
    // result being the same object.
    return MakeListWithTolerance(*this, aTol, aTol);
}

// An empty list is refused before anything is added. Otherwise the new elements go in first and
// the loops are rebuilt over old and new together; a failed rebuild is reported but not rolled
// back here.
bool TBoardOutlineObjectList::AppendFromList(const TBoardOutlineObjectList& aList, double aTol)
{
    if (Count() == 0) {
        return false;
    }
    AddDataFromList(aList);
    return MakeListWithTolerance(*this, aTol, aTol);
}

void TBoardOutlineObjectList::SetArcDirectionForAllArcs()
{
    for (const TOutlineObjectPtr& e : *this) {
        e->SetArcDirection();
    }
}

void TBoardOutlineObjectList::Fix180DegreeArcs()
{
    for (const TOutlineObjectPtr& e : *this) {
        e->CalcaluateArcCenterPointFromEndPointsFor180Arcs();
    }
}

// Lists holds the new list; the caller reaches it through the returned index.
int TBoardOutlineObjectList::CreateListInLists(TOutlineLists& Lists)
{
    auto list = std::make_shared<TBoardOutlineObjectList>();
    list->SetOwnsObjects(true);
    return Lists.Add(list);
}

void TBoardOutlineObjectList::ShowShapes(const TOutlineLists& aList)
{
    for (const TBoardOutlineObjectListPtr& list : aList) {
        list->ShowOutlineObjects();
    }
}

void TBoardOutlineObjectList::ReportElementCount()
{
    // Counting comes first because the lines below read the counter fields.
    CountElements();
    rtl::TStringList lines;
    lines.Add("Lines : " + rtl::IntToStr(FLineCount));
    lines.Add("Arcs : " + rtl::IntToStr(FArcCount));
    lines.Add("Circles : " + rtl::IntToStr(fCircleCount));
    NoticeLinesOfferClipboard(lines);
}

// Writes one line per group, with the first list's name standing for the whole group. The number
// is how many lists it has, not how many elements: three lists, the first named GND, give "GND |
// 3".
void TBoardOutlineObjectList::ReportConductorListsToStringList(const TGroupSet& aLists, rtl::TStringList& List)
{
    for (const std::shared_ptr<TOutlineLists>& group : aLists) {
        // A group without lists has no name to give; it still gets its line.
        const std::string name = group->Count() > 0 ? group->GetRecord(0)->fListName : std::string();
        List.Add(name + " | " + rtl::IntToStr(group->Count()));
    }
}

void TBoardOutlineObjectList::ShowConductorLists(const TGroupSet& aLists)
{
    rtl::TStringList lines;
    ReportConductorListsToStringList(aLists, lines);
    NoticeLinesOfferClipboard(lines);
}
