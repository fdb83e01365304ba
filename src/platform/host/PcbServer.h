#pragma once
// The host's PCB editor as the extension reaches it: the board and library in focus, batches of
// changes, and the factories that make new objects.
#include <memory>

#include "platform/host/PcbBoard.h"
#include "platform/host/PcbComponents.h"
#include "platform/host/PcbLibrary.h"
#include "platform/host/PcbRules.h"

enum TDimensionKind { eNoDimension };
enum TObjectCreationMode { eCreate_Default };

// When the host repours a polygon after a change near it.
enum TPolygonRepourMode { eNeverRepour, eThresholdRepour, eAlwaysRepour };

class IPCB_SystemOptions {
public:
    virtual ~IPCB_SystemOptions() = default;
    virtual bool GetState_DoOnlineDRC() const = 0;
    virtual void SetState_DoOnlineDRC(bool on) = 0;
    virtual TPolygonRepourMode GetState_PolygonRepour() const = 0;
    virtual void SetState_PolygonRepour(TPolygonRepourMode mode) = 0;
};

class IPCB_ServerInterface {
public:
    virtual ~IPCB_ServerInterface() = default;
    // The board and library in focus; empty when the focused document is not one.
    virtual std::shared_ptr<IPCB_Board> GetCurrentPCBBoard() const = 0;
    virtual std::shared_ptr<IPCB_Library> GetCurrentPCBLibrary() const = 0;

    // Open and close one batch of changes; the system never nests them.
    virtual void PreProcess() = 0;
    virtual void PostProcess() = 0;

    // A fresh object of the kind, on no board; empty when the host gives none.
    virtual std::shared_ptr<IPCB_Primitive> PCBObjectFactory(TObjectId kind, TDimensionKind dimension,
                                                             TObjectCreationMode mode) = 0;
    // A fresh empty contour; empty when the host gives none.
    virtual std::shared_ptr<IPCB_Contour> PCBContourFactory() = 0;
    // A fresh rule of the kind (rooms, height and clearance rules as their own interfaces), on no board.
    virtual std::shared_ptr<IPCB_Rule> PCBRuleFactory(TRuleKind kind) = 0;
    // A fresh footprint in no library.
    virtual std::shared_ptr<IPCB_LibComponent> CreatePCBLibComp() = 0;

    virtual std::shared_ptr<IPCB_SystemOptions> SystemOptions() = 0;
};

// The PCB server of the host client in use; empty when there is no client or the host runs no PCB
// editor.
std::shared_ptr<IPCB_ServerInterface> GetPcbServerInterface();
