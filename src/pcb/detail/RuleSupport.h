#pragma once
// What the rule routines share: the walk over every rule, making a rule and putting it on a board.
#include <memory>

#include "pcb/BoardModify.h"
#include "pcb/InterfaceList.h"
#include "platform/host/PcbRules.h"
#include "platform/host/PcbServer.h"

namespace rules_detail {

// Replaces the list's items by every rule of the board, in board order. (DesignRules.cpp)
void CollectAllRules(const std::shared_ptr<IPCB_Board>& board, TInterfaceList& list);

// A fresh rule of the kind from the batch's server, as the interface the kind has; empty when there is
// no server or the host gives none.
template <class Rule>
std::shared_ptr<Rule> NewRule(const PcbBatch& batch, TRuleKind kind)
{
    return batch.Server() ? std::dynamic_pointer_cast<Rule>(batch.Server()->PCBRuleFactory(kind)) : nullptr;
}

// The board takes the rule, and the host is told of it (message 2).
inline void AddRuleToBoard(const std::shared_ptr<IPCB_Board>& board, const std::shared_ptr<IPCB_Rule>& rule)
{
    board->AddPCBObject(rule);
    BoardRegisterPrimitive(board, rule);
}

}  // namespace rules_detail
