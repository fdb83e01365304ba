/*
 * Works out what a simulated via or pad reaches and covers, and how a move, turn or mirror alters
 * its data. Layer questions go through Spans for vias, and through IsOn and ShapeFor for pads.
 * Bounds collects circles and turned points in an Extent, which then gives the rectangle. The
 * methods that alter data_ do so inside one Change call, so coordinates, angles and layers change
 * together.
 */
#include <algorithm>
#include <utility>

#include "platform/host/PcbComponents.h"
#include "platform/host/sim/SimPcbBoard.h"
#include "platform/host/sim/SimPrimitives.h"
#include "rtl/FormatSettings.h"
#include "rtl/Strings.h"

namespace sim {

using detail::Extent;
using detail::Point;
using detail::PointOf;
using detail::ReflectCoords;
using detail::RotateCoords;

namespace {

// Signal layers from the top down; -1 for other layers.
long long signalDepth(TV7_Layer layer) { return IsSignalLayer(layer) ? layer - kSignalLayerBase : -1; }

// The ends may come in either order and both count as inside: between(2, 3, 0) and between(3, 3,
// 0) are true.
bool between(long long value, long long a, long long b) { return value >= std::min(a, b) && value <= std::max(a, b); }

}  // namespace

// --- via ---

bool SimVia::Spans(TV7_Layer layer) const
{
    if (!IsSignalLayer(layer) && !IsPlaneLayer(layer))
        return false;
    // The board's own stack decides first, by position: with start 0 and stop 3, a layer at 2 is
    // spanned. If one of the three layers has no index there, or the via has no board, the layer
    // numbers below decide.
    if (const auto board = OwnerBoard()) {
        const SimLayerStack& stack = *board->Stack();
        const int start = stack.CopperIndex(data_.StartLayer);
        const int stop = stack.CopperIndex(data_.StopLayer);
        const int at = stack.CopperIndex(layer);
        if (start >= 0 && stop >= 0 && at >= 0)
            return between(at, start, stop);
    }
    // Plane numbers give no depth among the signal layers, so without a stack a plane counts as
    // spanned only when the via reaches from the top layer to the bottom layer.
    if (IsPlaneLayer(layer))
        return between(signalDepth(TopLayerValue()), signalDepth(data_.StartLayer), signalDepth(data_.StopLayer)) &&
               between(signalDepth(BottomLayerValue()), signalDepth(data_.StartLayer), signalDepth(data_.StopLayer));
    return signalDepth(data_.StartLayer) >= 0 && signalDepth(data_.StopLayer) >= 0 &&
           between(signalDepth(layer), signalDepth(data_.StartLayer), signalDepth(data_.StopLayer));
}

TCoord SimVia::GetState_StackSizeOnLayer(TV7_Layer layer) const
{
    // One diameter serves for the signal and plane layers, whether or not the via spans them;
    // other layers get 0.
    return IsSignalLayer(layer) || IsPlaneLayer(layer) ? data_.Size : 0;
}

std::shared_ptr<IPCB_LayerObject> SimVia::stackLayer(TV7_Layer layer) const
{
    const auto board = OwnerBoard();
    return board ? board->Stack()->LayerObject_V7(layer) : nullptr;
}

std::shared_ptr<IPCB_LayerObject> SimVia::StartLayer() const { return stackLayer(data_.StartLayer); }

std::shared_ptr<IPCB_LayerObject> SimVia::StopLayer() const { return stackLayer(data_.StopLayer); }

TCoordRect SimVia::Bounds() const
{
    Extent extent;
    // The wider of pad and hole sets the radius: size 20 with hole 30 gives 15, so the hole never
    // sticks out of the bounds.
    extent.AddCircle(data_.X, data_.Y, std::max(data_.Size, data_.HoleSize) / 2.0);
    return extent.Rect();
}

// Spans says no to layers that are neither signal nor plane, so the multi-layer has to be accepted
// here.
bool SimVia::IsOnLayer(TV6_Layer layer) const { return layer == eV6_MultiLayer || Spans(LayerFromV6(layer)); }

void SimVia::Translate(TCoord dx, TCoord dy)
{
    Change([&] {
        data_.X += dx;
        data_.Y += dy;
    });
}

void SimVia::Rotate(double cx, double cy, double degrees)
{
    Change([&] { RotateCoords(data_.X, data_.Y, Point{cx, cy}, degrees); });
}

void SimVia::Reflect(double cx, double cy, double axisDegrees)
{
    Change([&] {
        ReflectCoords(data_.X, data_.Y, Point{cx, cy}, axisDegrees);
        data_.StartLayer = OtherSideLayer(data_.StartLayer);
        data_.StopLayer = OtherSideLayer(data_.StopLayer);
        // Changing sides can turn the span upside down: top to bottom becomes bottom to top. The
        // swap puts the upper layer back as the start.
        if (signalDepth(data_.StartLayer) > signalDepth(data_.StopLayer))
            std::swap(data_.StartLayer, data_.StopLayer);
    });
}

void SimVia::SetData(const SimViaData& data)
{
    Change([&] { data_ = data; });
}

// --- pad ---

namespace {

bool isTopSide(TV7_Layer layer)
{
    return layer == TopLayerValue() || layer == eV6_TopOverlay || layer == eV6_TopPaste || layer == eV6_TopSolder;
}

bool isBottomSide(TV7_Layer layer)
{
    return layer == BottomLayerValue() || layer == eV6_BottomOverlay || layer == eV6_BottomPaste ||
           layer == eV6_BottomSolder;
}

// A slot or obround: two half circles of the width's diameter whose centres lie on the axis.
void addStadium(Extent& extent, Point centre, double length, double width, double degrees)
{
    // Length 60 and width 20 give centres at -20 and 20 with radius 10, so the ends lie 60 apart.
    // A length below the width gives 0, which leaves a single circle.
    const double half = std::max(length - width, 0.0) / 2.0;
    for (const double along : {-half, half}) {
        const Point c = detail::Turned(Point{along, 0}, degrees);
        extent.AddCircle(centre.x + c.x, centre.y + c.y, width / 2.0);
    }
}

// The points are relative to the centre and are turned before it is added, so the figure turns
// about its own centre.
void addTurnedPoints(Extent& extent, Point centre, double degrees, std::initializer_list<Point> points)
{
    for (const Point p : points) {
        const Point q = detail::Turned(p, degrees);
        extent.Add(centre.x + q.x, centre.y + q.y);
    }
}

void addPadShape(Extent& extent, Point location, double degrees, const SimPadShape& shape)
{
    // The offset is given in the pad's frame, so it turns with the pad before it is added to the
    // location.
    const Point offset = detail::Turned(PointOf(shape.XOffset, shape.YOffset), degrees);
    const Point c{location.x + offset.x, location.y + offset.y};
    const double hx = shape.XSize / 2.0;
    const double hy = shape.YSize / 2.0;
    switch (shape.Shape) {
    case eRectangular:
        addTurnedPoints(extent, c, degrees, {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}});
        break;
    case eRounded:
        // addStadium lays the length along the X axis. A shape taller than wide therefore swaps
        // its sizes and turns a further 90 degrees.
        if (shape.XSize >= shape.YSize)
            addStadium(extent, c, shape.XSize, shape.YSize, degrees);
        else
            addStadium(extent, c, shape.YSize, shape.XSize, degrees + 90);
        break;
    case eOctagonal: {
        // Corners are cut by a quarter of the shorter side: 80 by 40 gives k = 10, so the upper
        // right corner becomes the points (30, 20) and (40, 10).
        const double k = std::min(shape.XSize, shape.YSize) / 4.0;
        addTurnedPoints(extent, c, degrees,
                        {{hx - k, hy}, {hx, hy - k}, {hx, k - hy}, {hx - k, -hy}, {k - hx, -hy}, {-hx, k - hy},
                         {-hx, hy - k}, {k - hx, hy}});
        break;
    }
    case eRoundedRectangular:
    case eRoundRectShape: {
        // The radius can't exceed half of either side. For 100 by 40 with radius 30, r is 20 and
        // the circle centres fall at x = -30 and 30 with y = 0.
        const double r = std::min({static_cast<double>(shape.CornerRadius), hx, hy});
        for (const Point corner : {Point{hx - r, hy - r}, Point{r - hx, hy - r}, Point{r - hx, r - hy}, Point{hx - r, r - hy}}) {
            const Point q = detail::Turned(corner, degrees);
            extent.AddCircle(c.x + q.x, c.y + q.y, r);
        }
        break;
    }
    // Adds nothing; Bounds then has only the hole, or failing that the location, to go by.
    case eNoShape:
        break;
    }
}

void addHole(Extent& extent, Point location, const SimPadData& d)
{
    if (d.HoleSize <= 0)
        return;
    // The hole's own turn comes on top of the pad's. Its centre is the pad's location, which the
    // shape's offset doesn't move.
    const double degrees = d.Rotation + d.HoleRotation;
    const double h = d.HoleSize / 2.0;
    switch (d.HoleType) {
    case eRoundHole:
        extent.AddCircle(location.x, location.y, h);
        break;
    case eSquareHole:
        addTurnedPoints(extent, location, degrees, {{-h, -h}, {h, -h}, {h, h}, {-h, h}});
        break;
    case eSlotHole:
        // The slot's length is never less than its width, so a HoleWidth below HoleSize gives a
        // round hole.
        addStadium(extent, location, std::max(d.HoleWidth, d.HoleSize), d.HoleSize, degrees);
        break;
    }
}

}  // namespace

bool SimPad::IsOn(TV7_Layer layer) const
{
    // A pad on a single layer is on that layer alone. Layer 0 is ruled out first, so a pad whose
    // own layer is 0 is on none.
    if (state_.Layer != eV6_MultiLayer)
        return layer != 0 && layer == state_.Layer;
    return IsSignalLayer(layer) || IsPlaneLayer(layer) || layer == eV6_MultiLayer || layer == eV6_TopPaste ||
           layer == eV6_BottomPaste || layer == eV6_TopSolder || layer == eV6_BottomSolder;
}

const SimPadShape& SimPad::ShapeFor(TV7_Layer layer) const
{
    // Without a local stack the top shape serves for all layers, and Mid and Bottom aren't read.
    // With one, a layer that belongs to neither side, such as a plane, gets Mid.
    if (!data_.LocalStack || isTopSide(layer) || layer == eV6_MultiLayer)
        return data_.Top;
    return isBottomSide(layer) ? data_.Bottom : data_.Mid;
}

std::string SimPad::GetState_DescriptorString() const
{
    std::string name = data_.Name;
    if (const auto component = Component(); component && component->Name())
        name = component->Name()->GetState_Text() + "-" + name;
    const auto board = Board();
    // Coordinates count 10000 to the mil: 1255000 prints as 125.5. The invariant format keeps the
    // text the same under other regional settings.
    const auto mils = [](TCoord value) { return rtl::FormatFloat("0.###", value / 10000.0, rtl::InvariantFormat()); };
    // Positions are given from the board's origin; a pad without a board shows its raw
    // coordinates.
    const TCoord x = data_.X - (board ? board->GetState_XOrigin() : 0);
    const TCoord y = data_.Y - (board ? board->GetState_YOrigin() : 0);
    return "Pad " + name + " (" + mils(x) + "mil," + mils(y) + "mil) on " + LayerCaption(GetState_V7Layer());
}

TCoordRect SimPad::Bounds() const
{
    const Point location = PointOf(data_.X, data_.Y);
    Extent extent;
    if (state_.Layer != eV6_MultiLayer)
        addPadShape(extent, location, data_.Rotation, ShapeFor(state_.Layer));
    else if (!data_.LocalStack)
        addPadShape(extent, location, data_.Rotation, data_.Top);
    else
        for (const SimPadShape* shape : {&data_.Top, &data_.Mid, &data_.Bottom})
            addPadShape(extent, location, data_.Rotation, *shape);
    addHole(extent, location, data_);
    // With neither shape nor hole there is nothing to enclose, so the bounds shrink to the
    // location.
    if (extent.Empty())
        extent.Add(location.x, location.y);
    return extent.Rect();
}

void SimPad::Translate(TCoord dx, TCoord dy)
{
    Change([&] {
        data_.X += dx;
        data_.Y += dy;
    });
}

void SimPad::Rotate(double cx, double cy, double degrees)
{
    Change([&] {
        RotateCoords(data_.X, data_.Y, Point{cx, cy}, degrees);
        // The pad turns by the same angle as its location does about the centre, so it keeps its
        // bearing to objects turned with it.
        data_.Rotation = detail::NormalisedAngle(data_.Rotation + degrees);
    });
}

void SimPad::Reflect(double cx, double cy, double axisDegrees)
{
    // In the pad's frame the mirror is across its own X axis: offsets and the hole's turn change sign.
    Change([&] {
        ReflectCoords(data_.X, data_.Y, Point{cx, cy}, axisDegrees);
        // Across an axis at 90 degrees, a pad at 30 goes to 150. A hole turned a further 20 stood
        // at 50 and must end at 130, which is 150 - 20, hence the changed sign on the next line.
        data_.Rotation = detail::NormalisedAngle(2 * axisDegrees - data_.Rotation);
        data_.HoleRotation = detail::NormalisedAngle(-data_.HoleRotation);
        for (SimPadShape* shape : {&data_.Top, &data_.Mid, &data_.Bottom})
            shape->YOffset = -shape->YOffset;
        // Without a local stack Top is the shape in use on both sides, so a swap would replace it
        // with the unused Bottom.
        if (data_.LocalStack)
            std::swap(data_.Top, data_.Bottom);
        MoveToOtherSide();
    });
}

void SimPad::SetData(const SimPadData& data)
{
    Change([&] { data_ = data; });
}

}  // namespace sim
