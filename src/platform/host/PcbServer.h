#pragma once
// The host's PCB editor as the extension reaches it. Only what is used so far is here; the board's
// object model grows with the code that reads and writes boards.
#include <memory>
#include <string>

class IPCB_Board {
public:
    virtual ~IPCB_Board() = default;
    virtual std::string GetState_FileName() const = 0;
};

class IPCB_Library {
public:
    virtual ~IPCB_Library() = default;
    // The library document's own board.
    virtual std::shared_ptr<IPCB_Board> Board() const = 0;
};

class IPCB_ServerInterface {
public:
    virtual ~IPCB_ServerInterface() = default;
    // The board and library in focus; empty when the focused document is not one.
    virtual std::shared_ptr<IPCB_Board> GetCurrentPCBBoard() const = 0;
    virtual std::shared_ptr<IPCB_Library> GetCurrentPCBLibrary() const = 0;
};

// The PCB server of the host client in use; empty when there is no client or the host runs no PCB
// editor.
std::shared_ptr<IPCB_ServerInterface> GetPcbServerInterface();
