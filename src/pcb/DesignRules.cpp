/*
 * Finds design rules on a board and links height rules to the rooms they are limited to. Each
 * search narrows the same full collection, first by kind, then by name or by the text of the first
 * scope expression. A height rule leads to its room in two steps: the room's name is cut out of
 * the scope, then a confinement rule of that name is looked up. A lookup that finds nothing leaves
 * the caller's rule pointer null.
 */
#include "pcb/DesignRules.h"

#include "pcb/BoardIterators.h"
#include "pcb/detail/RuleSupport.h"
#include "rtl/Strings.h"

// --- finding rules ---

void rules_detail::CollectAllRules(const std::shared_ptr<IPCB_Board>& board, TInterfaceList& list)
{
    // Every rule lies on every layer, so the walk over the signal to connection layers sees them all.
    CollectBoardPrimitives(board, list, TObjectSet{eRuleObject}, TV6_LayerSet::Range(eV6_TopLayer, eV6_ConnectLayer));
}

void CollectRulesOfKind(const std::shared_ptr<IPCB_Board>& board, TRuleKind kind, TInterfaceList& list)
{
    TInterfaceList rules;
    rules_detail::CollectAllRules(board, rules);
    // Only objects that pass the cast are added. FindRuleByName and CollectRoomHeightRules start
    // from fresh lists filled here, which is why they use their own casts without a null test.
    for (const auto& object : rules)
        if (const auto rule = std::dynamic_pointer_cast<IPCB_Rule>(object); rule && rule->GetState_RuleKind() == kind)
            list.push_back(rule);
}

std::string StripSingleQuotes(const std::string& text)
{
    std::string result = text;
    // Each end is tested by itself and loses at most one quote, so 'Room1' and Room1' both give
    // Room1. A text of one single quote is empty after this step, hence the second test for empty.
    if (!result.empty() && result.front() == '\'')
        result.erase(0, 1);
    if (!result.empty() && result.back() == '\'')
        result.pop_back();
    return result;
}

void FindRuleByName(const std::shared_ptr<IPCB_Board>& board, const std::string& name, TRuleKind kind,
                    std::shared_ptr<IPCB_Rule>& rule)
{
    // Cleared first, so a rule left from an earlier search cannot pass for a match.
    rule.reset();
    const std::string wanted = StripSingleQuotes(name);
    TInterfaceList rules;
    CollectRulesOfKind(board, kind, rules);
    for (const auto& object : rules) {
        auto candidate = std::dynamic_pointer_cast<IPCB_Rule>(object);
        // The first match ends the search, so among rules of the same kind and name the one
        // collected first is returned. Only the wanted name was stripped of quotes; the rule's own
        // name is compared as stored.
        if (rtl::SameText(candidate->GetState_Name(), wanted)) {
            rule = std::move(candidate);
            return;
        }
    }
}

void FindHeightRuleByName(const std::shared_ptr<IPCB_Board>& board, const std::string& name,
                          std::shared_ptr<IPCB_Rule>& rule)
{
    FindRuleByName(board, name, eRule_MaxMinHeight, rule);
}

void FindRoomRuleByName(const std::shared_ptr<IPCB_Board>& board, const std::string& name,
                        std::shared_ptr<IPCB_Rule>& rule)
{
    FindRuleByName(board, name, eRule_ConfinementConstraint, rule);
}

void CollectHeightRules(const std::shared_ptr<IPCB_Board>& board, TInterfaceList& list)
{
    CollectRulesOfKind(board, eRule_MaxMinHeight, list);
}

void CollectRoomHeightRules(const std::shared_ptr<IPCB_Board>& board, TInterfaceList& list)
{
    TInterfaceList heightRules;
    CollectHeightRules(board, heightRules);
    for (const auto& object : heightRules) {
        const std::string scope = std::dynamic_pointer_cast<IPCB_Rule>(object)->GetState_Scope1Expression();
        // Either keyword anywhere in the scope is enough, so compound conditions qualify too, and
        // a rule with both keywords is still added once.
        if (rtl::ContainsText(scope, kWithinRoomKeyword) || rtl::ContainsText(scope, kTouchesRoomKeyword))
            list.push_back(object);
    }
}

// --- room names in scopes ---

std::string ExtractRoomNameFromScope(const std::string& scope, const std::string& keyword)
{
    // Upper case makes the search blind to case. The position found here is then used in the
    // original scope, so both texts must have the same length.
    const std::string upper = rtl::UpperCase(scope);
    const auto at = upper.find(rtl::UpperCase(keyword));
    if (at == std::string::npos)
        return {};
    const auto open = scope.find('(', at + keyword.size());
    if (open == std::string::npos)
        return {};
    // The name ends at the ")" that closes this "(", so whatever follows the room in the scope (a
    // further condition) stays out; parentheses inside a quoted name do not count.
    int depth = 1;
    // Traced on ('R(1') And (X) after the keyword: the inner bracket is quoted and not counted,
    // the first unquoted closing one brings depth to 0, and the result is 'R(1' with its quotes
    // still on.
    bool quoted = false;
    for (auto i = open + 1; i < scope.size(); ++i) {
        const char c = scope[i];
        if (c == '\'')
            quoted = !quoted;
        else if (!quoted && c == '(')
            ++depth;
        else if (!quoted && c == ')' && --depth == 0)
            return scope.substr(open + 1, i - open - 1);
    }
    // No bracket closed the name, so everything after the opening one is taken.
    return scope.substr(open + 1);
}

std::string RoomNameFromScope(const std::string& scope)
{
    // Tested first, so a scope that holds both keywords gives the room of this one.
    if (rtl::ContainsText(scope, kWithinRoomKeyword))
        return ExtractRoomNameFromScope(scope, kWithinRoomKeyword);
    if (rtl::ContainsText(scope, kTouchesRoomKeyword))
        return ExtractRoomNameFromScope(scope, kTouchesRoomKeyword);
    return {};
}

void RoomRuleOfHeightRule(const std::shared_ptr<IPCB_Board>& board, const std::shared_ptr<IPCB_Rule>& heightRule,
                          std::shared_ptr<IPCB_Rule>& room)
{
    // Stays null when there is no height rule, when its scope names no room, or when no
    // confinement rule has that name.
    room.reset();
    if (!heightRule)
        return;
    const std::string name = RoomNameFromScope(heightRule->GetState_Scope1Expression());
    // The name may still carry its quotes from the scope; FindRuleByName strips them before it
    // compares.
    if (!name.empty())
        FindRoomRuleByName(board, name, room);
}
