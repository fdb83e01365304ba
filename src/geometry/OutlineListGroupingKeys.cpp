// Outline list: gathering lists (or elements) into groups by a text key: the net name, the colour
// text held in the list comment, the element net name.
//
// Keys are collected without regard to case and sorted as case-insensitive text; everything whose
// key equals a collected key without regard to case joins that key's group, so keys that differ
// only in case share one group instead of being dropped.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "geometry/OutlineList.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"

namespace {

using ListPtr = TBoardOutlineObjectListPtr;

// The distinct keys in sorted order; of keys that differ only in case the first one met is kept.
template <class Item>
std::vector<std::string> sortedKeys(const std::vector<Item>& items, const std::function<std::string(const Item&)>& key)
{
    rtl::TStringList keys;
    keys.SetCaseSensitive(false);
    keys.SetDuplicates(rtl::dupIgnore);
    keys.SetSorted(true);
    for (const Item& item : items) {
        keys.Add(key(item));
    }
    return {keys.begin(), keys.end()};
}

// Takes out of working every item whose key matches, in working order or from the last to the
// first, and hands them back in the order taken.
template <class Item>
std::vector<Item> takeMatching(std::vector<Item>& working, const std::string& aKey,
                               const std::function<std::string(const Item&)>& key, bool lastToFirst)
{
    std::vector<Item> taken;
    std::vector<Item> rest;
    const auto visit = [&](const Item& item) {
        (rtl::SameText(key(item), aKey) ? taken : rest).push_back(item);
    };
    if (lastToFirst) {
        for (auto it = working.rbegin(); it != working.rend(); ++it) {
            visit(*it);
        }
        rest.assign(rest.rbegin(), rest.rend());
    } else {
        for (const Item& item : working) {
            visit(item);
        }
    }
    working = std::move(rest);
    return taken;
}

std::vector<ListPtr> takeAll(TOutlineLists& aLists)
{
    std::vector<ListPtr> all(aLists.begin(), aLists.end());
    aLists.Clear();
    return all;
}

}  // namespace

void TBoardOutlineObjectList::GroupListsByNetName(TOutlineLists& aListOfLists, TGroupSet& Groups)
{
    std::vector<ListPtr> working = takeAll(aListOfLists);
    const std::function<std::string(const ListPtr&)> netName = [](const ListPtr& l) { return l->fListNetName; };
    for (const std::string& key : sortedKeys(working, netName)) {
        auto group = std::make_shared<TOutlineLists>();
        for (const ListPtr& list : takeMatching(working, key, netName, false)) {
            group->Add(list);
        }
        // The leading list carries the key; the outer loop then leads and takes that name.
        group->GetRecord(0)->fListName = key;
        OuterShapeToStartOfList(*group);
        group->GetRecord(0)->fListName = key;
        Groups.Add(group);
    }
}

bool TBoardOutlineObjectList::GroupListsByNetNameForExtrusion(TOutlineLists& Lists)
{
    if (Lists.Count() == 0) {
        return false;
    }
    TBoardOutlineObjectList saved;
    saved.AddListProperties(*Lists.GetRecord(0));
    TOutlineLists working;
    for (const ListPtr& list : takeAll(Lists)) {
        working.Add(list);
    }
    TGroupSet groups;
    GroupListsByNetName(working, groups);
    for (const auto& group : groups) {
        auto merged = std::make_shared<TBoardOutlineObjectList>();
        merged->AddListProperties(saved);
        const std::string netName = group->GetRecord(0)->fListNetName;
        merged->MoveObjectsFromLists(*group);
        merged->fListName = netName;
        Lists.Add(merged);
    }
    if (Lists.Count() == 0) {
        return false;
    }
    const ListPtr& first = Lists.GetRecord(0);
    first->fLayerName = saved.fLayerName;
    first->fBodyHeight = saved.fBodyHeight;
    first->fTop = saved.fTop;
    first->fColour = saved.fColour;
    return true;
}

bool TBoardOutlineObjectList::GroupListsByColourStr(TOutlineLists& Lists, TGroupSet& Groups)
{
    const int before = Lists.Count();
    std::vector<ListPtr> working = takeAll(Lists);
    const std::function<std::string(const ListPtr&)> colour = [](const ListPtr& l) { return l->fListComment; };
    int grouped = 0;
    for (const std::string& key : sortedKeys(working, colour)) {
        auto group = std::make_shared<TOutlineLists>();
        for (const ListPtr& list : takeMatching(working, key, colour, true)) {
            group->Add(list);
        }
        if (group->Count() == 0) {
            continue;
        }
        group->GetRecord(0)->fListComment = key;
        grouped += group->Count();
        Groups.Add(group);
    }
    return working.empty() && grouped == before;
}

bool TBoardOutlineObjectList::GroupByNetName(TOutlineLists& aLists) const
{
    TBoardOutlineObjectList source;
    source.SetOwnsObjects(true);
    source.AddFromList(*this);
    std::vector<TOutlineObjectPtr> working(source.begin(), source.end());
    const std::function<std::string(const TOutlineObjectPtr&)> netName = [](const TOutlineObjectPtr& e) {
        return e->fNetName;
    };
    for (const std::string& key : sortedKeys(working, netName)) {
        if (key.empty()) {
            continue;
        }
        auto list = std::make_shared<TBoardOutlineObjectList>();
        list->SetOwnsObjects(true);
        list->AddListProperties(*this);
        list->fListNetName = key;
        for (const TOutlineObjectPtr& e : takeMatching(working, key, netName, false)) {
            list->Add(e);
        }
        aLists.Add(list);
    }
    int held = 0;
    for (const ListPtr& list : aLists) {
        held += list->Count();
    }
    return held == Count();
}
