/*
 * Prints one line for each rule that CollectRoomHeightRules gathers, adding the room
 * RoomRuleOfHeightRule finds for it and, where the rule is a height constraint, its three limits
 * in mils.
 */
#include "RulesCommand.h"

#include "pcb/DesignRules.h"
#include "platform/host/PcbCoords.h"
#include "rtl/Strings.h"

namespace {

// Converts from the board's coordinates only for printing, as a double so that parts of a mil are
// kept.
std::string mils(TCoord value) { return rtl::FloatToStr(CoordToMils(static_cast<double>(value))) + " mil"; }

}  // namespace

void ListRoomHeightRules(const std::shared_ptr<IPCB_Board>& board, std::ostream& out)
{
    if (!board) {
        out << "No board is open\n";
        return;
    }
    TInterfaceList rules;
    CollectRoomHeightRules(board, rules);
    out << "Height rules of rooms : " << rules.size() << '\n';
    for (const auto& item : rules) {
        const auto rule = std::dynamic_pointer_cast<IPCB_Rule>(item);
        // Declared inside the loop so that it starts null for each rule: the room of the rule
        // before cannot be carried over, and a null one prints as "none".
        std::shared_ptr<IPCB_Rule> room;
        RoomRuleOfHeightRule(board, rule, room);
        out << ' ' << rule->GetState_Name() << " | Scope : " << rule->GetState_Scope1Expression() << " | Room : "
            << (room ? room->GetState_Name() + " (" + room->GetState_Scope1Expression() + ")" : std::string("none"));
        if (const auto height = std::dynamic_pointer_cast<IPCB_MaxMinHeightConstraint>(rule))
            out << " | Max : " << mils(height->GetState_MaxHeight()) << " | Preferred : "
                << mils(height->GetState_PreferredHeight()) << " | Min : " << mils(height->GetState_MinHeight());
        out << '\n';
    }
}
