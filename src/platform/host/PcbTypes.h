#pragma once
// Plain values of the PCB object model: coordinates, rectangles, display units and polygon segments.
// Coordinates are host internal units, 10000 to the mil; angles are degrees, anticlockwise from +X.
#include <bitset>
#include <cstdint>
#include <initializer_list>

using TCoord = std::int32_t;

// A rectangle in internal units. The simulated objects hand out normalised rectangles (left <= right,
// bottom <= top); callers that may meet another host do not rely on it.
struct TCoordRect {
    TCoord left = 0;
    TCoord bottom = 0;
    TCoord right = 0;
    TCoord top = 0;

    bool operator==(const TCoordRect&) const = default;
};

// The unit in which the board shows lengths to the user.
enum TUnit { eMetric, eImperial };

enum TPolySegmentType { ePolySegmentLine, ePolySegmentArc };

// One side of a closed outline (board shape, polygon, room): it starts at (vx, vy) and ends where the
// next segment starts. An arc runs anticlockwise from Angle1 to Angle2 about (cx, cy).
struct TPolySegment {
    TPolySegmentType Kind = ePolySegmentLine;
    TCoord vx = 0;
    TCoord vy = 0;
    TCoord cx = 0;
    TCoord cy = 0;
    TCoord Radius = 0;
    double Angle1 = 0;
    double Angle2 = 0;

    bool operator==(const TPolySegment&) const = default;
};

// What kind of object a board object is. The numbers are the host's.
enum TObjectId : int {
    eNoObject = 0,
    eArcObject = 1,
    ePadObject = 2,
    eViaObject = 3,
    eTrackObject = 4,
    eTextObject = 5,
    eFillObject = 6,
    eConnectionObject = 7,
    eNetObject = 8,
    eComponentObject = 9,
    ePolyObject = 10,
    eRegionObject = 11,
    eComponentBodyObject = 12,
    eDimensionObject = 13,
    eCoordinateObject = 14,
    eClassObject = 15,
    eRuleObject = 16,
    eFromToObject = 17,
    eDifferentialPairObject = 18,
    eViolationObject = 19,
    eEmbeddedObject = 20,
    eEmbeddedBoardObject = 21,
    eSplitPlaneObject = 22,
    eTraceObject = 23,
    eSpareViaObject = 24,
    eBoardObject = 25,
    eBoardOutlineObject = 26,
};

// A set of the values 0 to Last of an enumeration, as the host's filters take them. Values outside
// that range are never members.
template <class Enum, int Last>
class TEnumSet {
public:
    TEnumSet() = default;
    TEnumSet(std::initializer_list<Enum> values)
    {
        for (const Enum v : values)
            Include(v);
    }
    // Every value from first to last.
    static TEnumSet Range(Enum first, Enum last)
    {
        TEnumSet set;
        for (int v = first; v <= last; ++v)
            set.Include(static_cast<Enum>(v));
        return set;
    }

    TEnumSet& Include(Enum value)
    {
        if (inRange(value))
            bits_.set(static_cast<size_t>(value));
        return *this;
    }
    TEnumSet& Exclude(Enum value)
    {
        if (inRange(value))
            bits_.reset(static_cast<size_t>(value));
        return *this;
    }
    bool Contains(Enum value) const { return inRange(value) && bits_.test(static_cast<size_t>(value)); }
    bool Empty() const { return bits_.none(); }
    bool operator==(const TEnumSet&) const = default;

private:
    static bool inRange(Enum value) { return static_cast<int>(value) >= 0 && static_cast<int>(value) <= Last; }
    std::bitset<Last + 1> bits_;
};

using TObjectSet = TEnumSet<TObjectId, eBoardOutlineObject>;
