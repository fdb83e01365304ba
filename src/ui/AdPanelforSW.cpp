/*
 * Names the main panel and its refresh marker, and looks up the focused board's file, empty
 * without server or board.
 */
#include "ui/AdPanelforSW.h"

#include "platform/host/PcbServer.h"

TfrmAdPanelforSW::TfrmAdPanelforSW() : TAdPcbPanel("frmAdPanelforSW", "SwVantrelNotification") {}

std::string TfrmAdPanelforSW::FocusedSource() const
{
    const auto server = GetPcbServerInterface();
    const auto board = server ? server->GetCurrentPCBBoard() : nullptr;
    return board ? board->GetState_FileName() : std::string();
}
