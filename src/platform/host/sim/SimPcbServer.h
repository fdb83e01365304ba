#pragma once
// The simulated PCB editor: the board and library in focus, the batches of changes (recorded, nesting
// and unmatched closes flagged), the factories (which can be told to refuse a kind) and the system
// options.
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "platform/host/PcbServer.h"

namespace sim {

class SimSystemOptions : public IPCB_SystemOptions {
public:
    bool GetState_DoOnlineDRC() const override;
    void SetState_DoOnlineDRC(bool on) override;
    TPolygonRepourMode GetState_PolygonRepour() const override { return repour_; }
    void SetState_PolygonRepour(TPolygonRepourMode mode) override
    {
        repourSwitches_.push_back(mode);
        repour_ = mode;
    }

    // --- the simulation's side ---
    // Every repour mode the extension set, in order. The simulated pour runs on every pour message
    // whatever the mode.
    const std::vector<TPolygonRepourMode>& PolygonRepourSwitches() const { return repourSwitches_; }
    // Every value the extension switched the online rule check to, in order.
    const std::vector<bool>& OnlineDrcSwitches() const { return drcSwitches_; }
    void ClearOnlineDrcSwitches() { drcSwitches_.clear(); }
    // From now on reading or switching the online rule check raises rtl::Exception.
    void RefuseOnlineDrc(bool refuse) { refuseDrc_ = refuse; }

private:
    bool onlineDrc_ = true;
    std::vector<bool> drcSwitches_;
    TPolygonRepourMode repour_ = eThresholdRepour;
    std::vector<TPolygonRepourMode> repourSwitches_;
    bool refuseDrc_ = false;
};

// One PreProcess or PostProcess call, with the number of batches open after it.
struct SimBatchCall {
    bool Pre = true;
    int OpenAfter = 0;
};

class SimPcbServer : public IPCB_ServerInterface {
public:
    std::shared_ptr<IPCB_Board> GetCurrentPCBBoard() const override { return board_; }
    std::shared_ptr<IPCB_Library> GetCurrentPCBLibrary() const override { return library_; }
    void PreProcess() override;
    void PostProcess() override;
    std::shared_ptr<IPCB_Primitive> PCBObjectFactory(TObjectId kind, TDimensionKind dimension,
                                                     TObjectCreationMode mode) override;
    std::shared_ptr<IPCB_Contour> PCBContourFactory() override;
    std::shared_ptr<IPCB_Rule> PCBRuleFactory(TRuleKind kind) override;
    std::shared_ptr<IPCB_LibComponent> CreatePCBLibComp() override;
    std::shared_ptr<IPCB_SystemOptions> SystemOptions() override { return options_; }

    // --- the simulation's side ---
    void SetCurrentBoard(std::shared_ptr<IPCB_Board> board) { board_ = std::move(board); }
    void SetCurrentLibrary(std::shared_ptr<IPCB_Library> library) { library_ = std::move(library); }

    // From now on the factory gives no object of the kind (eComponentObject also refuses footprints).
    void RefuseKind(TObjectId kind) { refusedKinds_.insert(kind); }
    void RefuseRuleKind(TRuleKind kind) { refusedRules_.insert(kind); }
    void RefuseContours() { refuseContours_ = true; }

    const std::vector<SimBatchCall>& BatchCalls() const { return batches_; }
    int OpenBatches() const { return open_; }
    // A PreProcess while a batch was open, or a PostProcess with none open, happened.
    bool NestingSeen() const { return nestingSeen_; }
    bool UnmatchedPostSeen() const { return unmatchedPostSeen_; }

private:
    std::shared_ptr<IPCB_Board> board_;
    std::shared_ptr<IPCB_Library> library_;
    std::shared_ptr<SimSystemOptions> options_ = std::make_shared<SimSystemOptions>();
    std::set<TObjectId> refusedKinds_;
    std::set<TRuleKind> refusedRules_;
    bool refuseContours_ = false;
    std::vector<SimBatchCall> batches_;
    int open_ = 0;
    bool nestingSeen_ = false;
    bool unmatchedPostSeen_ = false;
};

}  // namespace sim
