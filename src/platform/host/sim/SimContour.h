#pragma once
// Contours, geometric polygons and nets of the simulated object model.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/host/PcbPrimitives.h"
#include "platform/host/sim/detail/SimGeometry.h"

namespace sim {

class SimObject;

struct SimPoint {
    TCoord X = 0;
    TCoord Y = 0;
    bool operator==(const SimPoint&) const = default;
};

// A contour's points. A contour that belongs to an object (a region's main contour, a body's outline)
// tells the object's board when an edit changes where the object lies.
class SimContour : public IPCB_Contour {
public:
    SimContour() = default;
    explicit SimContour(std::vector<SimPoint> points) : points_(std::move(points)) {}

    int GetState_Count() const override { return static_cast<int>(points_.size()); }
    TCoord GetState_PointX(int index) const override { return at(index).X; }
    TCoord GetState_PointY(int index) const override { return at(index).Y; }
    void SetState_Count(int count) override;
    void SetState_PointX(int index, TCoord x) override;
    void SetState_PointY(int index, TCoord y) override;

    const std::vector<SimPoint>& Points() const { return points_; }
    void SetPoints(std::vector<SimPoint> points);
    void SetOwner(const std::shared_ptr<SimObject>& owner) { owner_ = owner; }

    void AddTo(detail::Extent& extent) const;
    // Plain edits for the owner's own moves (they tell the board themselves).
    void Translate(TCoord dx, TCoord dy);
    void Rotate(detail::Point centre, double degrees);
    void Reflect(detail::Point centre, double axisDegrees);

private:
    const SimPoint& at(int index) const;
    template <class F>
    void edit(F&& change);

    std::vector<SimPoint> points_;
    std::weak_ptr<SimObject> owner_;
};

// Outer contours and holes, each a contour of its own. A polygon that belongs to an object (a region's
// shape) passes its edits, and its contours', to the object.
class SimGeometricPolygon : public IPCB_GeometricPolygon {
public:
    int GetState_Count() const override { return static_cast<int>(contours_.size()); }
    // Empty outside 0 .. count - 1.
    std::shared_ptr<IPCB_Contour> Contour(int index) const override;
    void AddContourIsHole(const std::shared_ptr<IPCB_Contour>& contour, bool isHole) override;
    void RemoveHoles() override;

    struct Entry {
        std::shared_ptr<SimContour> Contour;
        bool IsHole = false;
    };
    const std::vector<Entry>& Entries() const { return contours_; }
    // The first outer contour; empty when there is none.
    std::shared_ptr<SimContour> Outer() const;
    std::vector<std::shared_ptr<SimContour>> Holes() const;
    // The holes one at a time, without gathering them all: a pour's region can have thousands.
    int HoleCount() const;
    // Empty outside 0 .. HoleCount() - 1.
    std::shared_ptr<SimContour> Hole(int index) const;
    // Puts the points in place of the first outer contour (ahead of the holes when there was none).
    void SetOuter(std::vector<SimPoint> points);
    void AddHole(std::vector<SimPoint> points);
    void Clear();
    void SetOwner(const std::shared_ptr<SimObject>& owner);

    void Translate(TCoord dx, TCoord dy);
    void Rotate(detail::Point centre, double degrees);
    void Reflect(detail::Point centre, double axisDegrees);

private:
    template <class F>
    void edit(F&& change);
    std::shared_ptr<SimContour> owned(std::vector<SimPoint> points) const;
    const std::vector<std::size_t>& holePositions() const;

    std::vector<Entry> contours_;
    std::weak_ptr<SimObject> owner_;
    // Where the holes stand in contours_, found again after the contours changed.
    mutable std::vector<std::size_t> holePositions_;
    mutable bool holePositionsValid_ = false;
};

// The points of any host contour.
std::vector<SimPoint> PointsOf(const IPCB_Contour& contour);

class SimNet : public IPCB_Net {
public:
    explicit SimNet(std::string name) : name_(std::move(name)) {}
    std::string GetState_Name() const override { return name_; }

private:
    std::string name_;
};

}  // namespace sim
