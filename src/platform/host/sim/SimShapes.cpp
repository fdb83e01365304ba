/*
 * Gives the outlined board objects their geometry and edits. A region holds its shape twice, as a
 * main contour and as a geometric polygon, and an edited main contour reaches the polygon through
 * UpdateFromMainContour. A polygon holds a segment list plus its member pieces. Moves, turns and
 * mirrorings change both parts inside one Change call, so that they stay aligned. Handles to a
 * region's contours are given the region as owner before they are returned.
 */
#include "platform/host/sim/SimShapes.h"

#include <string>

#include "platform/host/sim/SimPcbBoard.h"
#include "rtl/Exception.h"

namespace sim {

using detail::Extent;
using detail::Point;

// --- segment list ---

void SimSegmentList::check(int index) const
{
    // Index count_ itself is allowed because the closing entry sits there: with 4 segments, 0 to 4
    // pass and 5 raises.
    if (index < 0 || index > count_)
        throw rtl::EListError("Segment index out of bounds (" + std::to_string(index) + ")");
}

void SimSegmentList::SetCount(int count)
{
    count_ = count < 0 ? 0 : count;
    // The list holds one entry more than it counts. Growing from 4 to 6 turns the old closing
    // entry 4 into an ordinary segment; the new closing entry 6 is blank until the caller sets it,
    // since the first vertex is not copied here.
    segments_.resize(static_cast<size_t>(count_) + 1);
}

TPolySegment SimSegmentList::Get(int index) const
{
    check(index);
    return segments_[static_cast<size_t>(index)];
}

void SimSegmentList::Set(int index, const TPolySegment& segment)
{
    check(index);
    segments_[static_cast<size_t>(index)] = segment;
}

void SimSegmentList::SetOutline(const std::vector<TPolySegment>& segments)
{
    count_ = static_cast<int>(segments.size());
    segments_ = segments;
    // Takes over just the first vertex; the other fields keep their defaults. An empty outline
    // still gets this one entry, which keeps the size at count_ + 1.
    TPolySegment closing;
    if (!segments.empty()) {
        closing.vx = segments.front().vx;
        closing.vy = segments.front().vy;
    }
    segments_.push_back(closing);
}

// --- regions ---

template <class Interface>
std::shared_ptr<IPCB_Contour> SimRegionOf<Interface>::MainContour() const
{
    // Edits through the handle move the region on its board.
    main_->SetOwner(std::const_pointer_cast<SimObject>(this->shared_from_this()));
    return main_;
}

template <class Interface>
std::shared_ptr<IPCB_GeometricPolygon> SimRegionOf<Interface>::GeometricPolygon() const
{
    // Edits through the handle, or its contours', change the region.
    polygon_->SetOwner(std::const_pointer_cast<SimObject>(this->shared_from_this()));
    return polygon_;
}

template <class Interface>
std::shared_ptr<IPCB_Contour> SimRegionOf<Interface>::Holes(int index) const
{
    // Called for its side effect, not its result: it makes this region the owner of the polygon
    // before a hole is handed out.
    GeometricPolygon();
    return polygon_->Hole(index);
}

template <class Interface>
void SimRegionOf<Interface>::UpdateFromMainContour()
{
    // The polygon gets its own copy of the points, so later edits of the main contour need another
    // call. The counter goes up even if the points were the same.
    this->Edit([&] { polygon_->SetOuter(main_->Points()); });
    ++contourUpdates_;
}

template <class Interface>
TCoordRect SimRegionOf<Interface>::Bounds() const
{
    Extent extent;
    main_->AddTo(extent);
    return extent.Rect();
}

template <class Interface>
void SimRegionOf<Interface>::Translate(TCoord dx, TCoord dy)
{
    this->Change([&] {
        main_->Translate(dx, dy);
        polygon_->Translate(dx, dy);
    });
}

template <class Interface>
void SimRegionOf<Interface>::Rotate(double cx, double cy, double degrees)
{
    this->Change([&] {
        main_->Rotate(Point{cx, cy}, degrees);
        polygon_->Rotate(Point{cx, cy}, degrees);
    });
}

template <class Interface>
void SimRegionOf<Interface>::Reflect(double cx, double cy, double axisDegrees)
{
    this->Change([&] {
        main_->Reflect(Point{cx, cy}, axisDegrees);
        polygon_->Reflect(Point{cx, cy}, axisDegrees);
        this->MoveToOtherSide();
    });
}

template <class Interface>
void SimRegionOf<Interface>::SetShape(std::vector<SimPoint> outer, const std::vector<std::vector<SimPoint>>& holes)
{
    this->Change([&] {
        polygon_->Clear();
        // The polygon must take its copy before the points are moved into the main contour below;
        // the other way round it would receive a moved-from vector. Clear comes first because the
        // holes are added one by one.
        polygon_->SetOuter(outer);
        for (const auto& hole : holes)
            polygon_->AddHole(hole);
        main_->SetPoints(std::move(outer));
    });
}

// The member bodies are in this source file, so a further interface needs its own instantiation
// here or it will not link.
template class SimRegionOf<IPCB_Region>;
template class SimRegionOf<IPCB_BoardRegion>;

SimBoardRegion::SimBoardRegion()
{
    state_.Layer = eV6_MultiLayer;
    SetData(SimRegionData{eRegionKind_BoardCutout, std::string(), 0});
}

// --- polygons ---

template <class Interface>
void SimPolygonOf<Interface>::SetState_PointCount(int count)
{
    this->Change([&] { segments_.SetCount(count); });
}

template <class Interface>
void SimPolygonOf<Interface>::SetState_Segments(int index, const TPolySegment& segment)
{
    // The result is dropped; the call is there for its index check, so that a bad index raises
    // before Change is entered.
    segments_.Get(index);
    this->Change([&] { segments_.Set(index, segment); });
}

template <class Interface>
void SimPolygonOf<Interface>::SetOutline(const std::vector<TPolySegment>& segments)
{
    this->Change([&] { segments_.SetOutline(segments); });
}

template <class Interface>
TCoordRect SimPolygonOf<Interface>::Bounds() const
{
    Extent extent;
    segments_.AddTo(extent);
    return extent.Empty() ? this->MembersExtent().Rect() : extent.Rect();
}

template <class Interface>
void SimPolygonOf<Interface>::Translate(TCoord dx, TCoord dy)
{
    this->Change([&] {
        segments_.Translate(dx, dy);
        this->TranslateMembers(dx, dy);
    });
}

template <class Interface>
void SimPolygonOf<Interface>::Rotate(double cx, double cy, double degrees)
{
    this->Change([&] {
        segments_.Rotate(Point{cx, cy}, degrees);
        this->RotateMembers(cx, cy, degrees);
    });
}

template <class Interface>
void SimPolygonOf<Interface>::Reflect(double cx, double cy, double axisDegrees)
{
    this->Change([&] {
        segments_.Reflect(Point{cx, cy}, axisDegrees);
        this->ReflectMembers(cx, cy, axisDegrees);
        this->MoveToOtherSide();
    });
}

template class SimPolygonOf<IPCB_Polygon>;
template class SimPolygonOf<IPCB_SplitPlane>;
template class SimPolygonOf<IPCB_BoardOutline>;

SimSplitPlane::SimSplitPlane()
{
    state_.Layer = PlaneLayerValue(1);
    data_.PolygonType = eSplitPlanePolygon;
}

// Empty before BindBoard and after the board is gone, because the link is weak. The body is here
// and not in the header because the conversion to IPCB_Board needs the full SimBoard type.
std::shared_ptr<IPCB_Board> SimBoardOutline::Board() const { return owner_.lock(); }

// --- dimensions ---

void SimDimension::Reflect(double cx, double cy, double axisDegrees)
{
    // Mirroring takes two steps, which Change groups into one; Translate and Rotate each forward
    // to a single member call.
    Change([&] {
        ReflectMembers(cx, cy, axisDegrees);
        MoveToOtherSide();
    });
}

}  // namespace sim
