#pragma once
// What the hole and via readers of the engine share: the host status bar, the move to board-relative
// coordinates and the tolerance of shape making.
#include <memory>
#include <string>

#include "geometry/OutlineList.h"
#include "platform/host/Client.h"
#include "platform/host/PcbBoard.h"
#include "platform/host/PcbLayerStack.h"
#include "platform/host/PcbPrimitives.h"

namespace board_data_detail {

// Closing shapes and recognising arcs: 0.1 mil.
inline constexpr double kHoleShapeTolerance = 1000;

// Sets one of the host's status-bar texts, or clears all three with eStatusBar_Reset.
inline void setHostStatus(TStatusBarState state, const std::string& text = {})
{
    const auto client = HostClient();
    if (const auto gui = client ? client->GUIManager() : nullptr)
        gui->StatusBar_SetState(state, text);
}

// Board coordinates become relative to the board origin.
inline void moveToBoardOrigin(const std::shared_ptr<IPCB_Board>& board, TBoardOutlineObjectList& list)
{
    if (board)
        list.AddOffsetToList(-static_cast<double>(board->GetState_XOrigin()),
                             -static_cast<double>(board->GetState_YOrigin()));
}

// A via's span: its start and stop layers as V6 numbers, no layer for a via on no board.
struct ViaSpan {
    TV6_Layer Low = eV6_NoLayer;
    TV6_Layer High = eV6_NoLayer;
};

inline ViaSpan spanOf(const IPCB_Via& via)
{
    const auto start = via.StartLayer();
    const auto stop = via.StopLayer();
    return {start ? start->V6_LayerID() : eV6_NoLayer, stop ? stop->V6_LayerID() : eV6_NoLayer};
}

// A via from the top to the bottom signal layer.
inline bool isThroughVia(const IPCB_Via& via)
{
    const ViaSpan span = spanOf(via);
    return span.Low == eV6_TopLayer && span.High == eV6_BottomLayer;
}

}  // namespace board_data_detail
