#pragma once
// `vantrel rules`: the board's height rules that are scoped to a room, each with its room, as the
// commands that carry component heights between the board and the model find them.
#include <memory>
#include <ostream>

class IPCB_Board;

// Prints the rules; an empty board prints that there is none.
void ListRoomHeightRules(const std::shared_ptr<IPCB_Board>& board, std::ostream& out);
