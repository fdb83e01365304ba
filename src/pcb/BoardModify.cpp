/*
 * Each board message goes out through one helper, which passes the primitive as the source and
 * does nothing for a null board. The modify pair asks the primitive for its board at the time of
 * the call, while registration and polygon changes go to the board the caller names. List removal
 * puts a server batch around the single announced removals.
 */
#include "pcb/BoardModify.h"

namespace {

void sendMessage(const std::shared_ptr<IPCB_Board>& board, const std::shared_ptr<IPCB_Primitive>& source, int id)
{
    if (board)
        board->DispatchMessage(source, nullptr, id, nullptr);
}

}  // namespace

void BeginPrimitiveModify(const std::shared_ptr<IPCB_Primitive>& primitive)
{
    if (primitive)
        sendMessage(primitive->Board(), primitive, kBoardMessageBeginModify);
}

void EndPrimitiveModify(const std::shared_ptr<IPCB_Primitive>& primitive)
{
    if (primitive)
        sendMessage(primitive->Board(), primitive, kBoardMessageEndModify);
}

void BoardRegisterPrimitive(const std::shared_ptr<IPCB_Board>& board, const std::shared_ptr<IPCB_Primitive>& primitive)
{
    sendMessage(board, primitive, kBoardMessageRegister);
}

void SendPolygonChangeMessage(const std::shared_ptr<IPCB_Board>& board, const std::shared_ptr<IPCB_Polygon>& polygon)
{
    sendMessage(board, polygon, kBoardMessagePolygonChanged);
}

std::shared_ptr<IPCB_ServerInterface> PcbServerPreProcess()
{
    auto server = GetPcbServerInterface();
    if (server)
        server->PreProcess();
    return server;
}

void PcbServerPostProcess(const std::shared_ptr<IPCB_ServerInterface>& server)
{
    if (server)
        server->PostProcess();
}

void RemovePrimitiveAnnounced(const std::shared_ptr<IPCB_Board>& board, const std::shared_ptr<IPCB_Primitive>& primitive)
{
    if (!board || !primitive)
        return;
    // A removed primitive lies on no board any more, so its closing message goes to the board it left.
    const auto owner = primitive->Board();
    // This must come before the removal, because it finds the board through the primitive. For a
    // primitive on no board both messages fall away, but the removal is still tried.
    BeginPrimitiveModify(primitive);
    board->RemovePCBObject(primitive);
    sendMessage(owner, primitive, kBoardMessageEndModify);
}

void RemovePrimitivesFromBoard(const std::shared_ptr<IPCB_Board>& board, const TInterfaceList& list)
{
    if (!board)
        return;
    // The batch lives until the function returns, so PostProcess follows the last removal, also
    // when one throws.
    const PcbBatch batch;
    if (!batch.Server())
        return;
    for (const auto& primitive : list)
        RemovePrimitiveAnnounced(board, primitive);
}

void RemovePrimitivesWithoutNotify(const std::shared_ptr<IPCB_Board>& board, const TInterfaceList& list)
{
    if (!board)
        return;
    // Null entries are skipped here because no helper on this path does it.
    for (const auto& primitive : list)
        if (primitive)
            board->RemovePCBObject(primitive);
}
