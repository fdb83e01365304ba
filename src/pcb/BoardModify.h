#pragma once
// How the system announces its changes to a board, so that the host keeps undo, connectivity and the
// screen in step: a batch of changes between the PCB server's PreProcess and PostProcess, each changed
// primitive between board messages 1 and 3, each added primitive followed by message 2.
//
// The order every change follows:
//   const auto server = PcbServerPreProcess();
//   (changed primitive: BeginPrimitiveModify, setters, EndPrimitiveModify;
//    added primitive: factory, setters, IPCB_Board::AddPCBObject, BoardRegisterPrimitive;
//    removed primitive: RemovePrimitiveAnnounced)
//   PcbServerPostProcess(server), also when a step raised (a PcbBatch does that).
#include <memory>

#include "pcb/InterfaceList.h"
#include "platform/host/PcbBoard.h"
#include "platform/host/PcbServer.h"
#include "platform/host/PcbShapes.h"

// Message 1 or 3 to the board the primitive lies on; nothing for an empty primitive or one on no board.
void BeginPrimitiveModify(const std::shared_ptr<IPCB_Primitive>& primitive);
void EndPrimitiveModify(const std::shared_ptr<IPCB_Primitive>& primitive);
// Message 2 to the board, for a primitive just added to it.
void BoardRegisterPrimitive(const std::shared_ptr<IPCB_Board>& board, const std::shared_ptr<IPCB_Primitive>& primitive);
// Message 10 to the board, for a polygon whose pour settings changed (sent before its message 3).
void SendPolygonChangeMessage(const std::shared_ptr<IPCB_Board>& board, const std::shared_ptr<IPCB_Polygon>& polygon);

// The PCB server after its PreProcess; the empty handle, with nothing called, when the host has none.
std::shared_ptr<IPCB_ServerInterface> PcbServerPreProcess();
// PostProcess on the server; nothing for the empty handle.
void PcbServerPostProcess(const std::shared_ptr<IPCB_ServerInterface>& server);

// Opens a batch and closes it when it goes out of scope, on every path.
class PcbBatch {
public:
    PcbBatch() : server_(PcbServerPreProcess()) {}
    ~PcbBatch() { PcbServerPostProcess(server_); }
    PcbBatch(const PcbBatch&) = delete;
    PcbBatch& operator=(const PcbBatch&) = delete;
    // The server of the batch; empty when the host has no PCB server.
    const std::shared_ptr<IPCB_ServerInterface>& Server() const { return server_; }

private:
    std::shared_ptr<IPCB_ServerInterface> server_;
};

// Removes one primitive from the board between its messages 1 and 3, both sent to the board it lay on.
void RemovePrimitiveAnnounced(const std::shared_ptr<IPCB_Board>& board, const std::shared_ptr<IPCB_Primitive>& primitive);
// Removes every item of the list, in order, each announced, in one batch (closed on every path);
// nothing without a PCB server or a board.
void RemovePrimitivesFromBoard(const std::shared_ptr<IPCB_Board>& board, const TInterfaceList& list);
// Removes every item of the list with no messages and no batch (scratch boards, or inside a larger
// announced change).
void RemovePrimitivesWithoutNotify(const std::shared_ptr<IPCB_Board>& board, const TInterfaceList& list);
