#pragma once
// The PCB object model as far as the extension uses it: boards with their file, origin and display unit,
// and the primitives on them. Coordinates are host internal units, 10000 to the mil.
#include <cstdint>
#include <memory>
#include <string>

using TCoord = std::int32_t;

// A rectangle in internal units; the host does not promise left <= right or bottom <= top.
struct TCoordRect {
    TCoord left = 0;
    TCoord bottom = 0;
    TCoord right = 0;
    TCoord top = 0;
};

// The unit in which the board shows lengths to the user.
enum TUnit { eMetric, eImperial };

class IPCB_Board {
public:
    virtual ~IPCB_Board() = default;
    virtual std::string GetState_FileName() const = 0;
    // The user's origin, in internal units from the board's absolute origin.
    virtual TCoord GetState_XOrigin() const = 0;
    virtual TCoord GetState_YOrigin() const = 0;
    virtual TUnit GetState_DisplayUnit() const = 0;
};

// Any object placed on a board.
class IPCB_Primitive {
public:
    virtual ~IPCB_Primitive() = default;
    virtual TCoordRect BoundingRectangle() const = 0;
    // The board that holds the primitive; empty for a free primitive.
    virtual std::shared_ptr<IPCB_Board> Board() const = 0;
};
