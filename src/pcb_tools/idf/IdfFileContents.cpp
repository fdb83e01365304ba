// What a loaded IDF file holds, as name lists a tree view shows: one entry per kind of content with
// its item names, and the header as name=value lines.
#include <memory>
#include <string>
#include <unordered_set>

#include "pcb_tools/idf/IdfFile.h"
#include "rtl/Strings.h"
#include "stack_and_placement/PlacementList.h"
#include "stack_and_placement/PlacementRecord.h"

namespace {

using Items = std::shared_ptr<rtl::TStringList>;

// The entry goes into the list while still empty; the returned handle shares the same item list,
// so callers can fill it afterwards.
Items addEntry(rtl::TStringList& aLists, const std::string& aName)
{
    auto items = std::make_shared<rtl::TStringList>();
    aLists.AddObject(aName, items);
    return items;
}

std::string sideWord(const TBoardOutlineObjectList& aList)
{
    return aList.fTop ? "Top" : "Bottom";
}

struct MiscKind {
    TSectionType type;
    const char* name;
};

// The table order is the order of the items under MiscOutlinesId, and each name is handed on for
// naming the lists built from that kind.
constexpr MiscKind kMiscKinds[] = {
    {stROUTE_KEEPOUT, "RouteKeepout"}, {stPLACE_KEEPOUT, "PlaceKeepout"}, {stVIA_KEEPOUT, "ViaKeepout"},
    {stPLACE_REGION, "PlaceRegion"},   {stPLACE_OUTLINE, "PlaceOutline"}, {stROUTE_OUTLINE, "RouteOutline"},
    {stOTHER_OUTLINE, "OtherOutline"},
};

}  // namespace

// Items are added whole: a name holding a blank or a comma stays one item.
void TIdfFile::PopulateTreeViewLists(rtl::TStringList& Lists)
{
    TBoardOutlineObjectList outline;
    outline.SetOwnsObjects(true);
    GetBoardOutlineOrPanelToList(outline);
    if (outline.Count() > 0)
        addEntry(Lists, "BoardOutline")->Add("BoardOutline");

    // All cut-outs form one item, their names joined by commas: lists A and B give "A,B".
    TOutlineLists cutOuts;
    CutOutsToLists(cutOuts);
    if (cutOuts.Count() > 0) {
        std::string names;
        for (const TBoardOutlineObjectListPtr& c : cutOuts)
            names += (names.empty() ? "" : ",") + c->fListName;
        addEntry(Lists, "CutOuts")->Add(names);
    }

    TOutlineLists holes;
    DrilledHolesToLists(holes);
    if (holes.Count() > 0) {
        const Items items = addEntry(Lists, "Holes");
        for (const TBoardOutlineObjectListPtr& h : holes) {
            // Get(0) below needs an element, so an empty list is passed over.
            if (h->Count() == 0)
                continue;
            // Overlapping holes are merged into outlines that carry no hole data; the list's name does.
            const TOutlineObject& first = *h->Get(0);
            bool plated = first.FPlated;
            TIdfHoleType kind = first.FIdfHoleType;
            THoleType named = htNONE;
            TPlatingStyle plating = psNONE;
            // Only a merged list takes its plating and type from its name; if the name can't be
            // read, the values of the first element stand.
            if (first.FElement != etHole && DrilledHoleDataFromName(h->fListName, named, plating)) {
                plated = plating == psPTH;
                kind = IdfHoleTypeFromHoleType(named);
            }
            // The digit after the colon is 0 for plated and 1 for non-plated, followed by the hole
            // type as a number.
            items->Add(h->fListName + ":" + (plated ? "0" : "1") + "=" + rtl::IntToStr(kind));
        }
    }

    // This entry and PcbFeaturesId are added even when they stay empty, whereas outline, cut-outs,
    // holes and components appear only when there is something to show.
    const Items misc = addEntry(Lists, "MiscOutlinesId");
    for (const MiscKind& kind : kMiscKinds) {
        TOutlineLists lists;
        MiscOutlinesToOutlineList(lists, kind.type, kind.name);
        for (const TBoardOutlineObjectListPtr& l : lists)
            misc->Add(l->fListName + "=" + sideWord(*l));
    }

    const Items features = addEntry(Lists, "PcbFeaturesId");
    TOutlineLists featureLists;
    PcbFeatureOtherOutlinesToOutlineList(featureLists);
    std::unordered_set<std::string> seen;  // each item once, any case
    for (const TBoardOutlineObjectListPtr& l : featureLists) {
        const std::string item = l->fListName + "=" + sideWord(*l);
        // The upper-case form is just the key for comparing; the item is shown in the spelling met
        // first.
        if (seen.insert(rtl::UpperCase(item)).second)
            features->Add(item);
    }

    TIdfPartPlacementObjectList parts;
    LoadPlacementList(parts);
    if (parts.Count() > 0) {
        const Items components = addEntry(Lists, "Components");
        for (const TIdfPartPlacementObjectPtr& part : parts)
            components->Add(part->Des() + "=" + part->FPackageName);
    }

    TOutlineLists packages;
    GetElecAndMechOutlines(packages);
    // Each package outline becomes an entry of its own, with its name repeated as the single item.
    for (const TBoardOutlineObjectListPtr& p : packages)
        addEntry(Lists, p->fListName)->Add(p->fListName);
}

// Describes the first header section and stops there; with no header, the list is left untouched.
// Board name comes from the section, the other values from the file object.
void TIdfFile::BoardFileHeaderToList(rtl::TStringList& List) const
{
    for (const TSectionPtr& s : FSectionList) {
        if (s->FType != stHEADER)
            continue;
        List.Add("BoardName=" + s->FName);
        List.Add("Type=" + IdfFileTypeToStr(FIsPanelFile ? ftPANEL_FILE : ftBOARD_FILE));
        List.Add("Source=" + FSource);
        List.Add("Date=" + FCreated);
        List.Add("Version=" + rtl::IntToStr(FBrdFileVersion));
        return;
    }
}
