/*
 * Holds the geometry of the simulated tracks, arcs, fills and texts: how each moves, turns,
 * mirrors and reports its bounding box. Edits to an object's data run inside Change, and each
 * Reflect ends with MoveToOtherSide within that same change. Bounds are worked out afresh from the
 * data on each call by collecting points in an Extent, with line widths counted by half on each
 * side.
 */
#include "platform/host/sim/SimPrimitives.h"

#include <cmath>
#include <tuple>

namespace sim {

using detail::Extent;
using detail::Point;
using detail::RoundedCoord;

using detail::PointOf;
using detail::ReflectCoords;
using detail::RotateCoords;

namespace {

double radians(double degrees) { return degrees * 3.1415926535897932385 / 180.0; }

}  // namespace

// --- track ---

TCoordRect SimTrack::Bounds() const
{
    Extent extent;
    extent.Add(data_.X1, data_.Y1);
    extent.Add(data_.X2, data_.Y2);
    // Half the width on every side covers the ends too: a track from (0, 0) to (100, 0) of width
    // 10 spans (-5, -5) to (105, 5).
    extent.Inflate(data_.Width / 2.0);
    return extent.Rect();
}

void SimTrack::Translate(TCoord dx, TCoord dy)
{
    Change([&] {
        data_.X1 += dx;
        data_.Y1 += dy;
        data_.X2 += dx;
        data_.Y2 += dy;
    });
}

void SimTrack::Rotate(double cx, double cy, double degrees)
{
    Change([&] {
        RotateCoords(data_.X1, data_.Y1, Point{cx, cy}, degrees);
        RotateCoords(data_.X2, data_.Y2, Point{cx, cy}, degrees);
    });
}

void SimTrack::Reflect(double cx, double cy, double axisDegrees)
{
    Change([&] {
        ReflectCoords(data_.X1, data_.Y1, Point{cx, cy}, axisDegrees);
        ReflectCoords(data_.X2, data_.Y2, Point{cx, cy}, axisDegrees);
        MoveToOtherSide();
    });
}

void SimTrack::SetData(const SimTrackData& data)
{
    Change([&] { data_ = data; });
}

// --- arc ---

TCoord SimArc::GetState_StartX() const
{
    return RoundedCoord(data_.CenterX + data_.Radius * std::cos(radians(data_.StartAngle)));
}

TCoord SimArc::GetState_StartY() const
{
    return RoundedCoord(data_.CenterY + data_.Radius * std::sin(radians(data_.StartAngle)));
}

TCoord SimArc::GetState_EndX() const
{
    return RoundedCoord(data_.CenterX + data_.Radius * std::cos(radians(data_.EndAngle)));
}

TCoord SimArc::GetState_EndY() const
{
    return RoundedCoord(data_.CenterY + data_.Radius * std::sin(radians(data_.EndAngle)));
}

TCoordRect SimArc::Bounds() const
{
    Extent extent;
    // The two end points are not enough, because an arc can bulge past them: from 0 to 180 degrees
    // its top lies a full radius above both ends.
    detail::AddArc(extent, PointOf(data_.CenterX, data_.CenterY), data_.Radius, data_.StartAngle, data_.EndAngle);
    extent.Inflate(data_.LineWidth / 2.0);
    return extent.Rect();
}

void SimArc::Translate(TCoord dx, TCoord dy)
{
    Change([&] {
        data_.CenterX += dx;
        data_.CenterY += dy;
    });
}

void SimArc::Rotate(double cx, double cy, double degrees)
{
    Change([&] {
        RotateCoords(data_.CenterX, data_.CenterY, Point{cx, cy}, degrees);
        std::tie(data_.StartAngle, data_.EndAngle) = detail::RotatedArc(data_.StartAngle, data_.EndAngle, degrees);
    });
}

void SimArc::Reflect(double cx, double cy, double axisDegrees)
{
    Change([&] {
        ReflectCoords(data_.CenterX, data_.CenterY, Point{cx, cy}, axisDegrees);
        // A mirror reverses the direction of travel along the arc, so start and end are worked out
        // as a pair from the old angles.
        std::tie(data_.StartAngle, data_.EndAngle) = detail::ReflectedArc(data_.StartAngle, data_.EndAngle, axisDegrees);
        MoveToOtherSide();
    });
}

void SimArc::SetData(const SimArcData& data)
{
    Change([&] { data_ = data; });
}

// --- fill ---

namespace {

Point fillCentre(const SimFillData& d) { return Point{(d.X1 + d.X2) / 2.0, (d.Y1 + d.Y2) / 2.0}; }

}  // namespace

TCoord SimFill::GetState_XLocation() const { return RoundedCoord(fillCentre(data_).x); }

TCoord SimFill::GetState_YLocation() const { return RoundedCoord(fillCentre(data_).y); }

TCoordRect SimFill::Bounds() const
{
    const Point centre = fillCentre(data_);
    Extent extent;
    for (const TCoord x : {data_.X1, data_.X2})
        for (const TCoord y : {data_.Y1, data_.Y2}) {
            // The stored corners describe the fill before its rotation, so each is turned about
            // the centre first. Corners (0, 0) and (40, 20) at 90 degrees give a box from (10,
            // -10) to (30, 30).
            const Point p = detail::Rotated(PointOf(x, y), centre, data_.Rotation);
            extent.Add(p.x, p.y);
        }
    return extent.Rect();
}

// Shifts both corners by one rounded step, so the fill keeps its exact size even if the centre
// lands slightly off. X from 0 to 5 moved to centre 7.2 shifts by 5 and becomes 5 to 10. It writes
// data_ directly and so must be called inside Change.
void SimFill::centreAt(Point centre)
{
    const Point old = fillCentre(data_);
    const TCoord dx = RoundedCoord(centre.x - old.x);
    const TCoord dy = RoundedCoord(centre.y - old.y);
    data_.X1 += dx;
    data_.X2 += dx;
    data_.Y1 += dy;
    data_.Y2 += dy;
}

void SimFill::Translate(TCoord dx, TCoord dy)
{
    Change([&] {
        data_.X1 += dx;
        data_.Y1 += dy;
        data_.X2 += dx;
        data_.Y2 += dy;
    });
}

void SimFill::Rotate(double cx, double cy, double degrees)
{
    Change([&] {
        centreAt(detail::Rotated(fillCentre(data_), Point{cx, cy}, degrees));
        data_.Rotation = detail::NormalisedAngle(data_.Rotation + degrees);
    });
}

void SimFill::Reflect(double cx, double cy, double axisDegrees)
{
    Change([&] {
        centreAt(detail::Reflected(fillCentre(data_), Point{cx, cy}, axisDegrees));
        // Mirroring at axis 90 takes a rotation of 30 to 150. A rectangle mirrored about its own
        // centre line looks the same, so the angle is enough and no mirror flag is needed.
        data_.Rotation = detail::NormalisedAngle(2 * axisDegrees - data_.Rotation);
        MoveToOtherSide();
    });
}

void SimFill::SetData(const SimFillData& data)
{
    Change([&] { data_ = data; });
}

// --- text ---

namespace {

// Characters of a UTF-8 text.
int characterCount(const std::string& text)
{
    // Bytes of the form 10xxxxxx only continue a UTF-8 character and are passed over, so a
    // two-byte letter counts once.
    int count = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++count;
    return count;
}

// Until texts are drawn: a stroke character takes two thirds of the height and the strokes stand out
// by half their width; a TrueType character takes 0.6 of the height, and an inverted text its border.
void textBox(const SimTextData& d, double& left, double& bottom, double& right, double& top)
{
    const int n = characterCount(d.Text);
    if (d.UseTTFonts) {
        const double border = d.Inverted ? d.InvertedTTTextBorder : 0.0;
        left = bottom = -border;
        right = n * d.Size * 0.6 + border;
        top = d.Size + border;
    } else {
        // Three characters of size 60 and width 10 reach 120 + 5 = 125 to the right and 65 up, and
        // start at -5.
        left = bottom = -d.Width / 2.0;
        right = n * d.Size * 2.0 / 3.0 + d.Width / 2.0;
        top = d.Size + d.Width / 2.0;
    }
}

}  // namespace

TCoordRect SimText::Bounds() const
{
    double left = 0, bottom = 0, right = 0, top = 0;
    textBox(data_, left, bottom, right, top);
    Extent extent;
    for (const double x : {left, right})
        for (const double y : {bottom, top}) {
            // The flip belongs to the text's own frame and has to come before the turn; done
            // afterwards, it would reverse the rotation as well.
            const Point p = detail::Turned(Point{data_.Mirror ? -x : x, y}, data_.Rotation);
            extent.Add(data_.X + p.x, data_.Y + p.y);
        }
    return extent.Rect();
}

void SimText::Translate(TCoord dx, TCoord dy)
{
    Change([&] {
        data_.X += dx;
        data_.Y += dy;
    });
}

void SimText::Rotate(double cx, double cy, double degrees)
{
    Change([&] {
        RotateCoords(data_.X, data_.Y, Point{cx, cy}, degrees);
        data_.Rotation = detail::NormalisedAngle(data_.Rotation + degrees);
    });
}

void SimText::Reflect(double cx, double cy, double axisDegrees)
{
    // Mirroring the text's frame across the axis is flipping it across its own vertical axis and
    // turning it by twice the axis angle plus a half turn, less its rotation.
    Change([&] {
        ReflectCoords(data_.X, data_.Y, Point{cx, cy}, axisDegrees);
        // Across a vertical axis (90) an upright text gets 360 degrees, a full turn, so it stays
        // upright and is only flipped. A second reflection at the same axis brings back the old
        // rotation and Mirror.
        data_.Rotation = detail::NormalisedAngle(2 * axisDegrees + 180 - data_.Rotation);
        data_.Mirror = !data_.Mirror;
        MoveToOtherSide();
    });
}

void SimText::SetData(const SimTextData& data)
{
    Change([&] { data_ = data; });
}

}  // namespace sim
