/*
 * Keeps the point lists of contours and the polygons built from them, and routes their edits
 * through the object that owns them. An edit is wrapped as a callable: a live owner receives it
 * through ApplyChange or ApplyEdit, and without one it runs directly. A polygon hands its owner on
 * to its contours, so changing one contour's points reaches the owner without passing through the
 * polygon. Translate, Rotate and Reflect skip this route and alter the points at once.
 */
#include "platform/host/sim/SimContour.h"

#include "platform/host/sim/SimObject.h"
#include "rtl/Exception.h"

namespace sim {

const SimPoint& SimContour::at(int index) const
{
    // Both ends are checked before the cast to size_t, which would turn -1 into a huge index.
    if (index < 0 || index >= GetState_Count())
        throw rtl::EListError("Contour point index out of bounds (" + std::to_string(index) + ")");
    return points_[static_cast<size_t>(index)];
}

// Locking the weak pointer keeps the owner alive while the change runs. The callers' lambdas
// capture their arguments by reference, so a change may only run before this call returns.
template <class F>
void SimContour::edit(F&& change)
{
    if (const auto owner = owner_.lock())
        owner->ApplyChange(change);
    else
        change();
}

void SimContour::SetState_Count(int count)
{
    // A negative count empties the contour. Growing appends points at (0, 0), so going from 3 to 5
    // adds two of them; shrinking drops points from the end.
    edit([&] { points_.resize(static_cast<size_t>(count < 0 ? 0 : count)); });
}

void SimContour::SetState_PointX(int index, TCoord x)
{
    // Called only for its range check, so a bad index throws before the owner hears of an edit.
    at(index);
    edit([&] { points_[static_cast<size_t>(index)].X = x; });
}

void SimContour::SetState_PointY(int index, TCoord y)
{
    at(index);
    edit([&] { points_[static_cast<size_t>(index)].Y = y; });
}

void SimContour::SetPoints(std::vector<SimPoint> points)
{
    // The points are moved out of the parameter, so this change delivers them only on its first
    // run.
    edit([&] { points_ = std::move(points); });
}

void SimContour::AddTo(detail::Extent& extent) const
{
    for (const SimPoint& p : points_)
        extent.Add(p.X, p.Y);
}

void SimContour::Translate(TCoord dx, TCoord dy)
{
    for (SimPoint& p : points_) {
        p.X += dx;
        p.Y += dy;
    }
}

void SimContour::Rotate(detail::Point centre, double degrees)
{
    // Each point is rounded to whole coordinates on its own, so a chain of small turns can end
    // slightly off one large turn.
    for (SimPoint& p : points_)
        detail::RotateCoords(p.X, p.Y, centre, degrees);
}

void SimContour::Reflect(detail::Point centre, double axisDegrees)
{
    for (SimPoint& p : points_)
        detail::ReflectCoords(p.X, p.Y, centre, axisDegrees);
}

std::vector<SimPoint> PointsOf(const IPCB_Contour& contour)
{
    // Reads through the interface alone, so the result is a copy that later edits of the source do
    // not touch.
    std::vector<SimPoint> points;
    for (int i = 0; i < contour.GetState_Count(); ++i)
        points.push_back(SimPoint{contour.GetState_PointX(i), contour.GetState_PointY(i)});
    return points;
}

// --- geometric polygon ---

std::shared_ptr<IPCB_Contour> SimGeometricPolygon::Contour(int index) const
{
    // A bad index gives null here, while a bad point index in a contour throws.
    if (index < 0 || index >= GetState_Count())
        return nullptr;
    return contours_[static_cast<size_t>(index)].Contour;
}

template <class F>
void SimGeometricPolygon::edit(F&& change)
{
    // Every edit may add, drop or move contours.
    const auto changeContours = [&] {
        change();
        // Cleared as part of the change itself, so an owner that asks for holes once the change
        // has run gets fresh positions.
        holePositionsValid_ = false;
    };
    if (const auto owner = owner_.lock())
        owner->ApplyEdit(changeContours);
    else
        changeContours();
}

std::shared_ptr<SimContour> SimGeometricPolygon::owned(std::vector<SimPoint> points) const
{
    auto contour = std::make_shared<SimContour>(std::move(points));
    // The contour gets the owner before it joins the polygon; with no live owner it gets null and
    // its edits run directly.
    contour->SetOwner(owner_.lock());
    return contour;
}

void SimGeometricPolygon::SetOwner(const std::shared_ptr<SimObject>& owner)
{
    // Every contour took the owner when it was added; a region's handles set it again on each call.
    if (owner && owner_.lock() == owner)
        return;
    // A null owner always gets this far, so detaching the polygon detaches its contours too.
    owner_ = owner;
    for (const Entry& e : contours_)
        e.Contour->SetOwner(owner);
}

void SimGeometricPolygon::AddContourIsHole(const std::shared_ptr<IPCB_Contour>& contour, bool isHole)
{
    // The polygon stores a copy of the points, not the contour passed in. A null contour is
    // ignored and the owner is not told.
    if (contour)
        edit([&] { contours_.push_back(Entry{owned(PointsOf(*contour)), isHole}); });
}

void SimGeometricPolygon::RemoveHoles()
{
    edit([&] { std::erase_if(contours_, [](const Entry& e) { return e.IsHole; }); });
}

void SimGeometricPolygon::Clear()
{
    edit([&] { contours_.clear(); });
}

std::shared_ptr<SimContour> SimGeometricPolygon::Outer() const
{
    for (const Entry& e : contours_)
        if (!e.IsHole)
            return e.Contour;
    return nullptr;
}

std::vector<std::shared_ptr<SimContour>> SimGeometricPolygon::Holes() const
{
    // The list is new but the contours are shared, so editing one edits the polygon.
    std::vector<std::shared_ptr<SimContour>> holes;
    for (const Entry& e : contours_)
        if (e.IsHole)
            holes.push_back(e.Contour);
    return holes;
}

const std::vector<std::size_t>& SimGeometricPolygon::holePositions() const
{
    // With outer, hole, hole, outer, hole the positions are 1, 2 and 4, and Hole(2) returns
    // contours_[4]. Editing a contour's points leaves them valid, since no entry moves.
    if (!holePositionsValid_) {
        holePositions_.clear();
        for (std::size_t i = 0; i < contours_.size(); ++i)
            if (contours_[i].IsHole)
                holePositions_.push_back(i);
        holePositionsValid_ = true;
    }
    return holePositions_;
}

int SimGeometricPolygon::HoleCount() const { return static_cast<int>(holePositions().size()); }

std::shared_ptr<SimContour> SimGeometricPolygon::Hole(int index) const
{
    const auto& positions = holePositions();
    if (index < 0 || index >= static_cast<int>(positions.size()))
        return nullptr;
    return contours_[positions[static_cast<std::size_t>(index)]].Contour;
}

void SimGeometricPolygon::SetOuter(std::vector<SimPoint> points)
{
    // An existing outer contour keeps its object, so pointers to it stay current. Inserting a new
    // one shifts the holes by one place, which is why that branch goes through the polygon's own
    // edit.
    if (const auto outer = Outer())
        outer->SetPoints(std::move(points));
    else
        edit([&] { contours_.insert(contours_.begin(), Entry{owned(std::move(points)), false}); });
}

void SimGeometricPolygon::AddHole(std::vector<SimPoint> points)
{
    edit([&] { contours_.push_back(Entry{owned(std::move(points)), true}); });
}

void SimGeometricPolygon::Translate(TCoord dx, TCoord dy)
{
    for (const Entry& e : contours_)
        e.Contour->Translate(dx, dy);
}

void SimGeometricPolygon::Rotate(detail::Point centre, double degrees)
{
    for (const Entry& e : contours_)
        e.Contour->Rotate(centre, degrees);
}

void SimGeometricPolygon::Reflect(detail::Point centre, double axisDegrees)
{
    for (const Entry& e : contours_)
        e.Contour->Reflect(centre, axisDegrees);
}

}  // namespace sim
