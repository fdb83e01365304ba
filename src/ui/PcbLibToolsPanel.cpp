/*
 * Ties the library panel to its marker and finds the focused file through server, library and the
 * library's board; a missing link gives an empty name.
 */
#include "ui/PcbLibToolsPanel.h"

#include "platform/host/PcbServer.h"

TPcbLibToolsPanel::TPcbLibToolsPanel() : TAdPcbPanel("PcbLibToolsPanel", "SwVantrelPcbLibPanelChange")
{
    SetCaption("SolidWorks");
}

std::string TPcbLibToolsPanel::FocusedSource() const
{
    const auto server = GetPcbServerInterface();
    const auto library = server ? server->GetCurrentPCBLibrary() : nullptr;
    const auto board = library ? library->Board() : nullptr;
    return board ? board->GetState_FileName() : std::string();
}
