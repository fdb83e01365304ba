#pragma once
// The simulated PCB object model: boards with their file name, origin and display unit, and primitives
// that know their bounding rectangle and their board.
#include <memory>
#include <string>
#include <utility>

#include "platform/host/PcbBoard.h"

namespace sim {

class SimBoard : public IPCB_Board {
public:
    explicit SimBoard(std::string fileName, TUnit displayUnit = eImperial)
        : fileName_(std::move(fileName)), displayUnit_(displayUnit) {}
    std::string GetState_FileName() const override { return fileName_; }
    TCoord GetState_XOrigin() const override { return xOrigin_; }
    TCoord GetState_YOrigin() const override { return yOrigin_; }
    TUnit GetState_DisplayUnit() const override { return displayUnit_; }

    void SetOrigin(TCoord x, TCoord y)
    {
        xOrigin_ = x;
        yOrigin_ = y;
    }
    void SetDisplayUnit(TUnit unit) { displayUnit_ = unit; }

private:
    std::string fileName_;
    TUnit displayUnit_;
    TCoord xOrigin_ = 0;
    TCoord yOrigin_ = 0;
};

// A primitive refers to its board without keeping it: the board owns what is placed on it.
class SimPrimitive : public IPCB_Primitive {
public:
    SimPrimitive(TCoordRect bounds, const std::shared_ptr<IPCB_Board>& board) : bounds_(bounds), board_(board) {}
    TCoordRect BoundingRectangle() const override { return bounds_; }
    std::shared_ptr<IPCB_Board> Board() const override { return board_.lock(); }

private:
    TCoordRect bounds_;
    std::weak_ptr<IPCB_Board> board_;
};

}  // namespace sim
