// One element turned into closed outlines made of lines: widened lines and arcs, circles, pads,
// rectangles, and the stroking of arcs and circles into chords.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <numbers>
#include <string>

#include "geometry/LoopIndex.h"
#include "geometry/MathUtils.h"
#include "geometry/OutlineList.h"
#include "geometry/OutlineObject.h"
#include "rtl/Exception.h"
#include "rtl/FormatSettings.h"
#include "rtl/Math.h"
#include "rtl/Strings.h"

namespace {

constexpr double kDegToRad = std::numbers::pi / 180.0;
constexpr double kRadToDeg = 180.0 / std::numbers::pi;

// Sweep of one chord, in degrees, for each construction.
constexpr double kCircleSweep = 10;
constexpr double kOvalSweep = 10;
constexpr double kLineEndSweep = 15;
constexpr double kSectorSweep = 30;
constexpr double kRingSweep = 5;
constexpr double kRoundedCornerSweep = 45;
// Shaped pads and rectangles turned by less than this are taken as unturned.
constexpr double kRotationThreshold = 0.1;
// A sector that cannot be stroked falls back to a widened line, closed with this fixed tolerance.
constexpr double kSectorFallbackTolerance = 100;

void take_net_and_layer(TBoardOutlineObjectList& list, const TOutlineObject& e)
{
    list.fListNetName = e.fNetName;
    list.fLayerName = e.fLayerName;
}

void turn_like_element(TBoardOutlineObjectList& list, const TOutlineObject& e)
{
    if (rtl::CompareWithTolerance(e.FStartAngle, 0, kRotationThreshold) != 0) {
        list.RotateAroundPoint(e.FStartAngle, e.FXC, e.FYC);
    }
}

int add_line(TBoardOutlineObjectList& list, const TDoublePoint& a, const TDoublePoint& b)
{
    return list.AddLine(a.X, a.Y, b.X, b.Y);
}

// An anticlockwise arc whose radius and angles come from its points.
void add_arc(TBoardOutlineObjectList& list, const TDoublePoint& from, const TDoublePoint& to,
             const TDoublePoint& centre)
{
    list.AddArc(from.X, from.Y, to.X, to.Y, centre.X, centre.Y, 0, 0, 0);
}

TDoublePoint on_circle(double xc, double yc, double radius, double angleInDegrees)
{
    const double a = angleInDegrees * kDegToRad;
    return {xc + radius * std::cos(a), yc + radius * std::sin(a)};
}

// The outline of a line widened to W: two edges joined by half circles about its ends, in order.
TBoardOutlineObjectListPtr widened_line(const TOutlineObject& e, double aTol)
{
    auto working = NewOwningList("Line");
    take_net_and_layer(*working, e);
    // Built along the X axis through the first point, then turned back onto the line.
    const double a = std::atan(e.CalcGradient()) * kRadToDeg;
    TOutlineObject along(e);
    along.RotateObject(e.FX1, e.FY1, -a);
    const double y = along.FY1;
    const double h = e.fWidthOrHeight / 2;
    const double xr = std::max(along.FX1, along.FX2);
    const double xl = std::min(along.FX1, along.FX2);
    add_line(*working, {xr, y + h}, {xl, y + h});
    add_arc(*working, {xl, y + h}, {xl, y - h}, {xl, y});
    add_line(*working, {xl, y - h}, {xr, y - h});
    add_arc(*working, {xr, y - h}, {xr, y + h}, {xr, y});
    working->StrokeArcsWithSweepAngle(aTol, kLineEndSweep);
    working->RotateAroundPoint(a, e.FX1, e.FY1);
    return working;
}

// A line widened to W, closed into shapes.
bool expand_line(const TOutlineObject& e, double aTol, TOutlineLists& List)
{
    if (e.fWidthOrHeight == 0) {
        auto failed = NewOwningList("");
        failed->fListComment = "Zero width line cannot be expanded";
        List.Add(failed);
        return false;
    }
    // The outline's elements are its own, so the shapes take them over; a set of its own, so that
    // lists the caller already holds cannot pass for this line's shapes.
    TOutlineLists shapes;
    if (TakeShapesWithErrorList(*widened_line(e, aTol), aTol, shapes)) {
        for (const TBoardOutlineObjectListPtr& shape : shapes) {
            List.Add(shape);
        }
        return true;
    }
    // The outline as it was built, for the report.
    auto failed = widened_line(e, aTol);
    failed->fListComment = "Line expand failed";
    List.Add(failed);
    return false;
}

// An arc narrower than its radius: outer arc, end cap, inner arc back, start cap.
void add_ring_segment(const TOutlineObject& e, double aTol, TOutlineLists& List)
{
    const double h = e.fWidthOrHeight / 2;
    const TDoublePoint centre{e.FXC, e.FYC};
    TDoublePoint first{e.FX1, e.FY1};
    TDoublePoint second{e.FX2, e.FY2};
    if (e.FIsCw) {
        // The same curve run anticlockwise, so that the ring covers the arc and not its complement.
        std::swap(first, second);
    }
    const auto across = [&](const TDoublePoint& p, TDoublePoint& inner, TDoublePoint& outer) {
        const double phi = std::atan2(p.Y - centre.Y, p.X - centre.X) * kRadToDeg;
        const double d = DistanceBetweenPoints(centre, p);
        inner = on_circle(centre.X, centre.Y, d - h, phi);
        outer = on_circle(centre.X, centre.Y, d + h, phi);
    };
    TDoublePoint innerStart;
    TDoublePoint outerStart;
    TDoublePoint innerEnd;
    TDoublePoint outerEnd;
    across(first, innerStart, outerStart);
    across(second, innerEnd, outerEnd);

    auto ring = NewOwningList("");
    add_arc(*ring, outerStart, outerEnd, centre);
    add_arc(*ring, outerEnd, innerEnd, second);
    ring->Add(std::make_shared<TOutlineObject>(etArc, innerEnd.X, innerEnd.Y, innerStart.X, innerStart.Y, centre.X,
                                               centre.Y, 0, 0, 0, true));
    add_arc(*ring, innerStart, outerStart, first);
    if (ring->StrokeArcsWithSweepAngle(aTol, kRingSweep)) {
        List.Add(ring);
    }
}

bool expand_arc(TOutlineObject& e, double aTol, TOutlineLists& List)
{
    const double w = e.fWidthOrHeight;
    if (w == 0) {
        return false;
    }
    if (w / 2 < e.FRad) {
        add_ring_segment(e, aTol, List);
        return true;
    }
    // As wide as its radius or wider: a sector of radius R + W/2.
    auto sector = NewOwningList("Arc");
    take_net_and_layer(*sector, e);
    TOutlineObject& arc = *sector->GetRecord(sector->AddFromRecord(e));
    arc.FRad = e.FRad + w / 2;
    arc.CalculateArcEndPointsUsingAngles();
    sector->AddLine(e.FXC, e.FYC, arc.FX1, arc.FY1);
    sector->AddLine(e.FXC, e.FYC, arc.FX2, arc.FY2);
    if (sector->StrokeArcsWithSweepAngle(aTol, kSectorSweep)) {
        List.Add(sector);
        return true;
    }
    e.FElement = etLine;
    expand_line(e, kSectorFallbackTolerance, List);
    return true;
}

bool add_stroked_circle(TOutlineObject& e, const std::string& name, double aTol, TOutlineLists& List)
{
    const int index = e.ArcObjectToListInObjectList(aTol, kCircleSweep, List);
    if (index < 0) {
        return false;
    }
    TBoardOutlineObjectList& circle = *List.GetRecord(index);
    circle.fListName = name;
    take_net_and_layer(circle, e);
    return true;
}

void add_rectangle(const TOutlineObject& e, TOutlineLists& List)
{
    auto fill = NewOwningList("Fill");
    take_net_and_layer(*fill, e);
    fill->AddRectangleAsLines(e.FX1, e.FY1, e.FX2, e.FY2, e.FStartAngle);
    List.Add(fill);
}

void add_rectangular_pad(const TOutlineObject& e, TOutlineLists& List)
{
    auto pad = NewOwningList("Rectangular_Pad");
    take_net_and_layer(*pad, e);
    const double hx = e.fWidthOrHeight / 2;
    const double hy = e.FRad / 2;
    pad->AddRectangleAsLines(e.FXC - hx, e.FYC - hy, e.FXC + hx, e.FYC + hy, 0);
    turn_like_element(*pad, e);
    List.Add(pad);
}

void add_oval(const TOutlineObject& e, double aTol, TOutlineLists& List)
{
    auto oval = NewOwningList("Oval_Pad");
    take_net_and_layer(*oval, e);
    const double r = e.FRad / 2;
    const double c = e.fWidthOrHeight / 2 - e.FRad / 2;
    const double xl = e.FXC - c;
    const double xr = e.FXC + c;
    const double y = e.FYC;
    add_line(*oval, {xr, y + r}, {xl, y + r});
    oval->AddArc(xl, y + r, xl, y - r, xl, y, r, 90, 270);
    add_line(*oval, {xl, y - r}, {xr, y - r});
    oval->AddArc(xr, y - r, xr, y + r, xr, y, r, 270, 90);
    oval->StrokeArcsWithSweepAngle(aTol, kOvalSweep);
    turn_like_element(*oval, e);
    List.Add(oval);
}

// The frame shared by rounded and chamfered rectangles: the edges moved out by the expansion, the
// corner cut-backs measured from the unexpanded size.
struct CornerFrame {
    double top, bottom, left, right;  // edges
    double xIn, yIn;                  // half sizes less the corner size: where the corners begin
};

CornerFrame corner_frame(const TOutlineObject& e)
{
    const double expansion = e.FEndAngle;
    const double hx = e.fWidthOrHeight / 2;
    const double hy = e.FRad / 2;
    const double corner = std::fabs(e.fTextHeight);
    return {e.FYC + hy + expansion, e.FYC - hy - expansion, e.FXC - hx - expansion, e.FXC + hx + expansion,
            hx - corner, hy - corner};
}

void add_rounded_rectangle(const TOutlineObject& e, double aTol, TOutlineLists& List)
{
    const CornerFrame f = corner_frame(e);
    const double xc = e.FXC;
    const double yc = e.FYC;
    const double radius = e.fTextHeight + e.FEndAngle;
    auto rect = NewOwningList("RoundedRectangle");
    const auto corner = [&](const TDoublePoint& from, const TDoublePoint& to, double cx, double cy) {
        rect->AddArc(from.X, from.Y, to.X, to.Y, cx, cy, radius, 0, 0);
    };
    add_line(*rect, {xc + f.xIn, f.top}, {xc - f.xIn, f.top});
    corner({xc - f.xIn, f.top}, {f.left, yc + f.yIn}, xc - f.xIn, yc + f.yIn);
    add_line(*rect, {f.left, yc + f.yIn}, {f.left, yc - f.yIn});
    corner({f.left, yc - f.yIn}, {xc - f.xIn, f.bottom}, xc - f.xIn, yc - f.yIn);
    add_line(*rect, {xc - f.xIn, f.bottom}, {xc + f.xIn, f.bottom});
    corner({xc + f.xIn, f.bottom}, {f.right, yc - f.yIn}, xc + f.xIn, yc - f.yIn);
    add_line(*rect, {f.right, yc - f.yIn}, {f.right, yc + f.yIn});
    corner({f.right, yc + f.yIn}, {xc + f.xIn, f.top}, xc + f.xIn, yc + f.yIn);
    rect->StrokeArcsWithSweepAngle(aTol, kRoundedCornerSweep);
    turn_like_element(*rect, e);
    List.Add(rect);
}

void add_chamfered_rectangle(const TOutlineObject& e, TOutlineLists& List)
{
    const CornerFrame f = corner_frame(e);
    const double xc = e.FXC;
    const double yc = e.FYC;
    auto rect = NewOwningList("ChampheredRectangle");
    const TDoublePoint corners[] = {
        {xc + f.xIn, f.top},    {xc - f.xIn, f.top},    {f.left, yc + f.yIn},  {f.left, yc - f.yIn},
        {xc - f.xIn, f.bottom}, {xc + f.xIn, f.bottom}, {f.right, yc - f.yIn}, {f.right, yc + f.yIn},
    };
    constexpr int n = static_cast<int>(std::size(corners));
    for (int i = 0; i < n; ++i) {
        add_line(*rect, corners[i], corners[(i + 1) % n]);
    }
    turn_like_element(*rect, e);
    List.Add(rect);
}

}  // namespace

bool TOutlineObject::ElementToPolygon(double aTol, TOutlineLists& List)
{
    switch (FElement) {
        case etLine:
            return expand_line(*this, aTol, List);
        case etArc:
            return expand_arc(*this, aTol, List);
        case etCircle:
            return add_stroked_circle(*this, "Circle", aTol, List);
        case etCircularPad:
            return add_stroked_circle(*this, "Circlular_Pad", aTol, List);
        case etRectangle:
            add_rectangle(*this, List);
            return true;
        case etOval:
            add_oval(*this, aTol, List);
            return true;
        case etRectangularPad:
            add_rectangular_pad(*this, List);
            return true;
        case etText:
            return true;
        case etRoundedRectangle:
            add_rounded_rectangle(*this, aTol, List);
            return true;
        case etChampheredRectangle:
            add_chamfered_rectangle(*this, List);
            return true;
        default:
            return false;
    }
}

int TOutlineObject::ArcObjectToListInObjectList(double aTol, double aSweepAngle, TOutlineLists& List)
{
    if (!(aSweepAngle >= kMinStrokeSweep) || !std::isfinite(aSweepAngle)) {
        throw rtl::EMathError("The sweep angle of a stroke must be a number of degrees of at least " +
                              rtl::FloatToStr(kMinStrokeSweep, rtl::InvariantFormat()));
    }
    if (std::isnan(aTol)) {
        throw rtl::EMathError("The tolerance of a stroke is not a number");
    }
    const bool circle = IsCircleTest();
    if (FElement != etArc && !circle) {
        return -1;
    }
    // A point or radius that is no finite number would make every chord's end no number, and the
    // chords would never reach the arc's end.
    const auto finite = [](std::initializer_list<double> values) {
        return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
    };
    if (!(circle ? finite({FXC, FYC, FRad, fWidthOrHeight, FStartAngle}) : finite({FX1, FY1, FX2, FY2, FXC, FYC, FRad}))) {
        throw rtl::EMathError("Cannot stroke an element that is not finite:" + InfoByElement());
    }
    if (FIsCw) {
        ReversePointsWithTolerance(aTol);
    }
    // A circle runs a full turn from its rotation angle, on the outer edge of its width. An arc runs
    // along its own curve from its first point to its second: its width belongs to the lines.
    // The arc's start is taken from its first point as it lies: an angle snapped to an axis within the
    // tolerance would put every chord off the curve.
    const double start = circle ? FStartAngle : std::atan2(FY1 - FYC, FX1 - FXC) * kRadToDeg;
    double sweep = 360;
    if (!circle) {
        TOutlineObject turned(*this);
        turned.RotateObjectWithTolerance(FXC, FYC, -start, aTol);
        sweep = turned.FEndAngle;
    }
    const double radius = circle ? FRad + fWidthOrHeight / 2 : FRad;
    const TDoublePoint first = circle ? on_circle(FXC, FYC, radius, start) : TDoublePoint{FX1, FY1};
    const TDoublePoint last = circle ? first : TDoublePoint{FX2, FY2};
    const auto at = [&](int k) { return k == 0 ? first : on_circle(FXC, FYC, radius, start + k * aSweepAngle); };

    if (!std::isfinite(sweep) || !std::isfinite(start)) {
        throw rtl::EMathError("Cannot stroke an element whose angles are not finite:" + InfoByElement());
    }
    auto lines = std::make_shared<TBoardOutlineObjectList>();
    lines->SetOwnsObjects(true);
    lines->fListNetName = fNetName;
    // No arc turns more than once round.
    const int maxChords = static_cast<int>(360 / aSweepAngle) + 1;
    int k = 0;
    while (k < maxChords && rtl::CompareWithTolerance(sweep, (k + 1) * aSweepAngle, 1) > 0) {
        add_line(*lines, at(k), at(k + 1));
        ++k;
    }
    if (k == 0) {
        if (DistanceBetweenPoints(first, last) >= aTol) {
            add_line(*lines, first, last);
        }
    } else if (DistanceBetweenPoints(at(k), last) < 2 * aTol) {
        TOutlineObject& chord = *lines->GetRecord(lines->Count() - 1);
        chord.FX2 = last.X;
        chord.FY2 = last.Y;
    } else {
        add_line(*lines, at(k), last);
    }
    if (lines->Count() == 0) {
        return -1;
    }
    for (const TOutlineObjectPtr& line : *lines) {
        line->fLayerName = fLayerName;
        line->fWidthOrHeight = fWidthOrHeight;
        line->fNetName = lines->fListNetName;
    }
    return List.Add(lines);
}

bool TOutlineObject::LineWithSlantedEndToPolygon(double aTol, double aAngle, TOutlineLists& List)
{
    const double a = CalculateAngleOfLineExt(aTol);
    TOutlineObject along(*this);
    along.RotateObject(FX1, FY1, -a);
    const double x1 = along.FX1;
    const double y1 = along.FY1;
    const double x2 = along.FX2;
    const double h = fWidthOrHeight / 2;
    double cx = 0;
    double cy = 0;
    RotatePoint(x2, along.FY2 + (aAngle > 0 ? -h : h), x2, along.FY2, aAngle * kDegToRad, true, cx, cy);
    const double rise = std::fabs(cy - (y1 - h));
    const double run = std::fabs(cx - x2);

    auto shape = NewOwningList("");
    take_net_and_layer(*shape, *this);
    const int firstLine = add_line(*shape, {x1, y1 - h}, {x2 + run, y1 - h + rise});
    add_line(*shape, {x2 + run, y1 - h + rise}, {x2, y1 + h});
    add_line(*shape, {x2, y1 + h}, {x1, y1 + h});
    add_line(*shape, {x1, y1 + h}, {x1, y1 - h});
    TOutlineObject& head = *shape->GetRecord(firstLine);
    head.FStartAngle = a;
    head.FXC = x1;
    head.FYC = y1;
    shape->RotateAroundPointWithTolerance(a, FX1, FY1, aTol);
    List.Add(shape);
    return true;
}
