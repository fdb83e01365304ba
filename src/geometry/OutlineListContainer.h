#pragma once
// The ordered object list behind outline lists and lists of outline lists: items are shared
// references, so the same item can sit in several lists and moving it between lists keeps its
// identity. Removing an item (Delete, Extract, Clear) drops only this list's reference; the item
// lives on while any other holder refers to it.
//
// OwnsObjects records whether the items are of the list's own making (copies) or are referred to
// from elsewhere. Shared references make freeing automatic, so the flag changes no behaviour: it
// tells a reader, and the code that hands lists around, which kind of list this is.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "rtl/Exception.h"

template <class T>
class TSharedObjectList {
public:
    using ItemPtr = std::shared_ptr<T>;
    using Items = std::vector<ItemPtr>;

    explicit TSharedObjectList(bool aOwnsObjects) : fOwnsObjects(aOwnsObjects) {}
    // Copying a list would silently share every item; callers copy items explicitly instead.
    TSharedObjectList(const TSharedObjectList&) = delete;
    TSharedObjectList& operator=(const TSharedObjectList&) = delete;
    TSharedObjectList(TSharedObjectList&&) noexcept = default;
    TSharedObjectList& operator=(TSharedObjectList&&) noexcept = default;

    int Count() const { return static_cast<int>(fItems.size()); }
    bool OwnsObjects() const { return fOwnsObjects; }
    void SetOwnsObjects(bool aOwnsObjects) { fOwnsObjects = aOwnsObjects; }

    const ItemPtr& Get(int index) const
    {
        CheckIndex(index, Count() - 1);
        return fItems[static_cast<std::size_t>(index)];
    }
    const ItemPtr& operator[](int index) const { return Get(index); }

    // Appends and returns the new index.
    int Add(ItemPtr item)
    {
        CheckItem(item);
        fItems.push_back(std::move(item));
        return Count() - 1;
    }
    void Insert(int index, ItemPtr item)
    {
        CheckIndex(index, Count());
        CheckItem(item);
        fItems.insert(fItems.begin() + index, std::move(item));
    }
    void Delete(int index)
    {
        CheckIndex(index, Count() - 1);
        fItems.erase(fItems.begin() + index);
    }
    // Moves the item at aCurIndex so that it ends at aNewIndex.
    void Move(int aCurIndex, int aNewIndex)
    {
        if (aCurIndex == aNewIndex) {
            return;
        }
        CheckIndex(aNewIndex, Count() - 1);
        ItemPtr item = Get(aCurIndex);
        fItems.erase(fItems.begin() + aCurIndex);
        fItems.insert(fItems.begin() + aNewIndex, std::move(item));
    }
    // Removes the first reference to item and hands it back; empty when the list does not hold it.
    ItemPtr Extract(const ItemPtr& item)
    {
        const int index = IndexOf(item.get());
        if (index < 0) {
            return nullptr;
        }
        ItemPtr found = std::move(fItems[static_cast<std::size_t>(index)]);
        fItems.erase(fItems.begin() + index);
        return found;
    }
    int IndexOf(const T* item) const
    {
        for (std::size_t i = 0; i < fItems.size(); ++i) {
            if (fItems[i].get() == item) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
    int IndexOf(const ItemPtr& item) const { return IndexOf(item.get()); }
    void Clear() { fItems.clear(); }

    typename Items::const_iterator begin() const { return fItems.begin(); }
    typename Items::const_iterator end() const { return fItems.end(); }

protected:
    ~TSharedObjectList() = default;

    // Index errors read as the class library's list errors.
    static void CheckIndex(int index, int highest)
    {
        if (index < 0 || index > highest) {
            throw rtl::EListError("List index out of bounds (" + std::to_string(index) + ")");
        }
    }

private:
    static void CheckItem(const ItemPtr& item)
    {
        if (!item) {
            throw rtl::Exception("An empty item cannot be added to a list");
        }
    }

    Items fItems;
    bool fOwnsObjects;
};
