#pragma once
// An interface list with a set of its members beside it, so that "is it already in the list" costs
// the same however long the list grows. Members are told apart by identity, as the host's interface
// lists compare them; the list keeps them alive, so an identity never belongs to two objects.
#include <memory>
#include <unordered_set>

#include "pcb/InterfaceList.h"

namespace pcb_detail {

class MarkedList {
public:
    // Appends to the list, which may already hold primitives.
    explicit MarkedList(TInterfaceList& list) : list_(list)
    {
        for (const auto& item : list_)
            members_.insert(item.get());
    }

    bool Contains(const std::shared_ptr<IPCB_Primitive>& primitive) const
    {
        return members_.count(primitive.get()) != 0;
    }
    // Appends the primitive unless it is there already; false when it was.
    bool Add(const std::shared_ptr<IPCB_Primitive>& primitive)
    {
        if (!members_.insert(primitive.get()).second)
            return false;
        list_.push_back(primitive);
        return true;
    }
    const TInterfaceList& List() const { return list_; }

private:
    TInterfaceList& list_;
    std::unordered_set<const IPCB_Primitive*> members_;
};

}  // namespace pcb_detail
