#pragma once
// The simulated PCB library: its footprints and its board, which holds the current footprint and so
// shows its primitives. A free object added to that board joins the current footprint.
#include <memory>
#include <string>
#include <vector>

#include "platform/host/PcbLibrary.h"
#include "platform/host/sim/SimComponents.h"
#include "platform/host/sim/SimPcbBoard.h"

namespace sim {

class SimLibrary;

struct SimLibComponentData {
    std::string Pattern;
    // The reference point.
    TCoord X = 0, Y = 0;

    bool operator==(const SimLibComponentData&) const = default;
};

// Moving its reference point leaves its primitives where they are. Its bounding rectangle holds its
// primitives, or is its reference point while it has none.
class SimLibComponent : public SimGroupOf<IPCB_LibComponent> {
public:
    SimLibComponent() { state_.Layer = TopLayerValue(); }
    static std::shared_ptr<SimLibComponent> Create() { return std::make_shared<SimLibComponent>(); }

    std::string GetState_Pattern() const override { return data_.Pattern; }
    void SetState_Pattern(const std::string& pattern) override
    {
        Edit([&] { data_.Pattern = pattern; });
    }
    TCoord GetState_XLocation() const override { return data_.X; }
    TCoord GetState_YLocation() const override { return data_.Y; }
    void SetState_XLocation(TCoord value) override;
    void SetState_YLocation(TCoord value) override;
    // A new cylinder or sphere body is placed about the reference point first (SimBodyModels.cpp).
    void AddPCBObject(std::shared_ptr<IPCB_Primitive> object) override;
    // The library's board, also while another footprint is the current one.
    std::shared_ptr<IPCB_Board> Board() const override;
    // Its library's board, also while another footprint is the current one.
    std::shared_ptr<SimBoard> DocumentBoard() const override;

    TObjectId Kind() const override { return eComponentObject; }
    TCoordRect Bounds() const override;
    void Translate(TCoord dx, TCoord dy) override;
    void Rotate(double cx, double cy, double degrees) override;
    void Reflect(double cx, double cy, double axisDegrees) override;

    const SimLibComponentData& Data() const { return data_; }
    void SetData(const SimLibComponentData& data);
    std::shared_ptr<SimLibrary> Library() const { return library_.lock(); }

private:
    friend class SimLibrary;
    SimLibComponentData data_;
    std::weak_ptr<SimLibrary> library_;
};

// Made with make_shared.
class SimLibrary : public IPCB_Library, public std::enable_shared_from_this<SimLibrary> {
public:
    explicit SimLibrary(std::shared_ptr<SimBoard> board) : board_(std::move(board)) {}

    std::shared_ptr<IPCB_Board> Board() const override { return board_; }
    std::shared_ptr<IPCB_LibComponent> GetState_CurrentComponent() const override { return current_; }
    void RegisterComponent(std::shared_ptr<IPCB_LibComponent> footprint) override;
    std::shared_ptr<IPCB_LibraryIterator> LibraryIterator_Create() override;
    void LibraryIterator_Destroy(const std::shared_ptr<IPCB_LibraryIterator>& iterator) override;

    // --- the simulation's side ---
    // The footprint's primitives take the board's place of the current one's.
    void SetCurrentComponent(const std::shared_ptr<SimLibComponent>& footprint);
    const std::vector<std::shared_ptr<SimLibComponent>>& Footprints() const { return footprints_; }
    const std::shared_ptr<SimBoard>& LibraryBoard() const { return board_; }

private:
    std::shared_ptr<SimBoard> board_;
    std::vector<std::shared_ptr<SimLibComponent>> footprints_;
    std::shared_ptr<SimLibComponent> current_;
};

}  // namespace sim
