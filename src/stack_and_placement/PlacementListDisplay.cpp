// Placement list: listings, message boxes, the memo and the tree view.
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Memo.h"
#include "platform/vcl/TreeView.h"
#include "rtl/Strings.h"
#include "shell_services/Utilities.h"
#include "stack_and_placement/PlacementList.h"
#include "stack_and_placement/detail/FoldedKeys.h"

namespace {

using Record = TIdfPartPlacementObject;

// Grouping key for the listings that show one record per package name. Names differing only in
// case, such as "SOT23" and "sot23", fall into one group.
std::string packageName(const Record& aRecord)
{
    return aRecord.FPackageName;
}

}  // namespace

void TIdfPartPlacementObjectList::GetPlaceListOfParts(rtl::TStringList& List) const
{
    // Each entry carries the list's own record as its object, not a copy, so a change made through
    // it changes this list.
    placement_detail::ForFirstOfEachFoldedKey(*this, packageName,
                                              [&](int i) { List.AddObject(Get(i)->FPackageName, Get(i)); });
}

void TIdfPartPlacementObjectList::ShowList(bool Detail, rtl::TStringList& List) const
{
    // An empty list adds nothing at all, not even the field heading or the sub-assembly names.
    if (Count() == 0)
        return;
    List.Add(Record::ShowFields());
    for (const TIdfPartPlacementObjectPtr& record : *this) {
        List.Add(record->DisplayObject());
        if (Detail)
            record->DisplayObjectShapesToList(List);
    }
    List.AddStrings(fSubAssemblyNameList);
}

void TIdfPartPlacementObjectList::DisplayList() const
{
    rtl::TStringList lines;
    // Without detail, to keep the box to one line per record plus heading and sub-assembly names.
    ShowList(false, lines);
    ShowLinesOfferClipboard(lines);
}

void TIdfPartPlacementObjectList::ListToMemo(TMemo& aMemo) const
{
    // ShowList only appends, so text already in the memo stays above the listing.
    ShowList(true, aMemo.Lines());
}

void TIdfPartPlacementObjectList::ShowAllOutlinesToList(rtl::TStringList& List) const
{
    // Shapes are listed for the first record of each package name only; later records with that
    // name are passed over even if their outlines differ.
    placement_detail::ForFirstOfEachFoldedKey(*this, packageName,
                                              [&](int i) { Get(i)->DisplayObjectShapesToList(List); });
}

void TIdfPartPlacementObjectList::ShowAllOutlines() const
{
    rtl::TStringList lines;
    ShowAllOutlinesToList(lines);
    ShowDataOfferClipboard("PlaceData", lines);
}

void TIdfPartPlacementObjectList::ShowStepFiles() const
{
    rtl::TStringList lines;
    // Goes through every record without grouping by package name, so a model carried by three
    // records is listed three times.
    for (const TIdfPartPlacementObjectPtr& record : *this)
        if (record->fStepModel)
            lines.AddStrings(*record->fStepModel);
    ShowLinesOfferClipboard(lines);
}

void TIdfPartPlacementObjectList::ShowAssemblyDrawingData(rtl::TStringList& aList) const
{
    for (const TIdfPartPlacementObjectPtr& record : *this) {
        // Passing over null and empty lists keeps a designator from appearing as a heading with
        // nothing below it.
        if (!record->fTopAssemblyElements || record->fTopAssemblyElements->Count() == 0)
            continue;
        aList.Add(record->Des());
        for (const TOutlineObjectPtr& element : *record->fTopAssemblyElements)
            aList.Add(element->GetInfo());
    }
}

void TIdfPartPlacementObjectList::TestPlaceBySubAssy() const
{
    for (int n = 0; n < fSubAssemblyNameList.Count(); ++n) {
        std::string text = fSubAssemblyNameList[n];
        // fSubAssyIndex counts from 1 while the name list counts from 0: the name at 0 collects
        // records with index 1. A record with index 0 appears in no message.
        for (const TIdfPartPlacementObjectPtr& record : *this)
            if (record->fSubAssyIndex == n + 1)
                text += "\r\n" + record->FActualPart;
        ShowMessage(text);
    }
}

// Adds two branches below aNode: "Placement" with one node per record, and "Parts" with the
// designators grouped by footprint. The first is built before the sort and so shows the order the
// list had on entry. Record indexes held by the caller are no longer valid afterwards.
void TIdfPartPlacementObjectList::PopulateTreeView(TTreeView& aTreeView1, TTreeNode* aNode)
{
    TTreeNode* placement = aTreeView1.AddChild(aNode, "Placement");
    for (const TIdfPartPlacementObjectPtr& record : *this) {
        TTreeNode* node = aTreeView1.AddChild(placement, record->Des());
        if (record->FOutlineList && record->FOutlineList->Count() > 0)
            aTreeView1.AddChild(node, "Part Outline");
        if (record->fBodies && record->fBodies->Count() > 0) {
            TTreeNode* bodies = aTreeView1.AddChild(node, "Bodies");
            for (const TBoardOutlineObjectListPtr& body : *record->fBodies)
                aTreeView1.AddChild(bodies, body->fListName);
        }
    }
    // Sorting comes first because the designator lists are filled in list order and the footprint
    // nodes below are added in that order too.
    SortByFootprint();
    PopulateDesListsByFootprint();
    TTreeNode* parts = aTreeView1.AddChild(aNode, "Parts");
    // The first record of each footprint holds the designators of all records with it.
    placement_detail::ForFirstOfEachFoldedKey(*this, [](const Record& r) { return r.fFootprint; }, [&](int i) {
        const Record& record = *Get(i);
        // The return leaves only the lambda, so just this footprint is passed over and the walk
        // goes on. Records without a footprint still appear under "Placement".
        if (record.fFootprint.empty() || !record.fDesListByFootprint)
            return;
        TTreeNode* footprint = aTreeView1.AddChild(parts, record.fFootprint);
        for (const std::string& des : *record.fDesListByFootprint)
            aTreeView1.AddChild(footprint, des);
    });
}
