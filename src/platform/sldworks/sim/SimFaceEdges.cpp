// Edges of simulated faces: a cap's own contours, then the loops that cuts and bosses of its body
// leave on it, and the curves under them.
#include "platform/sldworks/sim/SimFaceEdges.h"

#include <algorithm>
#include <cmath>

#include "platform/sldworks/sim/SimBodies.h"
#include "platform/sldworks/sim/SimFeatureKinds.h"
#include "platform/sldworks/sim/SimModelDoc.h"

namespace sim {

namespace {

// Planes closer than this along their normal are one plane.
constexpr double kPlaneTolerance = 1e-9;
// No tessellation of more points than this, whatever the tolerance.
constexpr std::size_t kMostTessellationPoints = 100000;

// Takes sketch coordinates to model space through the segment's own frame, so that frame must
// already lie in the face's plane, as appendCap leaves it.
SwVector modelPoint(const SwFaceSegment& s, const SwPoint& p)
{
    return s.Frame.ToModel(p.X, p.Y);
}

// A parabola from its start to its end, within the chord tolerance: points V + t w + t^2 / (4 p) u
// about the apex V, u towards the focus, p the focal distance.
std::vector<SwPoint> parabolaPoints(const SwSegmentData& parabola, double chordTolerance)
{
    // The four points are read in a fixed order: start, end, apex, focus.
    const SwPoint& from = parabola.Points[0];
    const SwPoint& to = parabola.Points[1];
    const SwPoint& apex = parabola.Points[2];
    const SwPoint& focus = parabola.Points[3];
    const double p = std::hypot(focus.X - apex.X, focus.Y - apex.Y);
    // With the focus on the apex the axis has no direction and the divisions below would be by
    // zero, so the curve falls back to its chord.
    if (p == 0)
        return {from, to};
    const double ux = (focus.X - apex.X) / p;
    const double uy = (focus.Y - apex.Y) / p;
    // w is u turned a quarter turn counter-clockwise, so t0 and t1 are signed distances from the
    // axis and a curve that passes its apex has them on opposite sides.
    const double wx = -uy;
    const double wy = ux;
    const double t0 = (from.X - apex.X) * wx + (from.Y - apex.Y) * wy;
    const double t1 = (to.X - apex.X) * wx + (to.Y - apex.Y) * wy;
    // The sagitta of a step h on a curvature of at most 1 / (2p) is h^2 / (16 p).
    const double step = std::sqrt(16 * p * std::max(chordTolerance, 1e-12));
    // For p = 1, a tolerance of 0.04 and t from -1 to 1, the step is sqrt(0.64) = 0.8, and 2 / 0.8
    // = 2.5 rounds up to 3 steps, giving 4 points. The lower bound of 1 keeps the division by
    // steps valid when both ends have the same t, and the upper bound is applied before the cast
    // so that a huge quotient still fits the integer.
    const auto steps = static_cast<std::size_t>(
        std::clamp(std::ceil(std::abs(t1 - t0) / step), 1.0, static_cast<double>(kMostTessellationPoints)));
    std::vector<SwPoint> points{from};
    // Only inner points are computed. The two ends are copied as drawn, so neighbouring segments
    // still meet exactly, without rounding error from the formula.
    for (std::size_t i = 1; i < steps; ++i) {
        const double t = t0 + (t1 - t0) * static_cast<double>(i) / static_cast<double>(steps);
        // The height above the apex, measured along the axis: p = 1 and t = 2 give 4 / 4 = 1.
        const double along = t * t / (4 * p);
        points.push_back({apex.X + t * wx + along * ux, apex.Y + t * wy + along * uy});
    }
    points.push_back(to);
    return points;
}

// A b with fewer than three coordinates counts as distance 0 from everything, so comparing two
// such distances finds neither nearer.
double distance(const SwVector& a, const std::vector<double>& b)
{
    if (b.size() < 3)
        return 0;
    return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}

// The face segments of a cap: its own, in its plane.
void appendCap(const SimFace& cap, const SwFrame& into, std::vector<SwFaceSegment>& out)
{
    const SwFrame plane = cap.Plane();
    // The shift is the signed distance from the cap's plane to the target's, taken along the cap's
    // own normal. From z = 0 to z = 5 it is 5 with the normal up and -5 with it down, and both end
    // at z = 5. Only the target's origin is used, so the two planes must be parallel.
    const SwFrame moved = plane.Shifted(Dot(Sum(into.Origin, Scaled(plane.Origin, -1.0)), plane.Normal));
    auto feature = cap.Feature();
    const std::string source = feature ? feature->FeatureName() : std::string();
    for (const SwSegmentData& segment : cap.Segments())
        out.push_back({segment, moved, source});
}

}  // namespace

// --- curves ---

int SimCurve::Identity()
{
    // Polylines and parabolas share the B-curve type, which is what lets both through GetTessPts.
    // Text has no curve type and gives 0.
    switch (segment_.Segment.Kind) {
        case SwSegmentKind::Line: return kSwLineType;
        case SwSegmentKind::Arc: return kSwCircleType;
        case SwSegmentKind::Ellipse: return kSwEllipseType;
        case SwSegmentKind::Polyline:
        case SwSegmentKind::Parabola: return kSwBCurveType;
        case SwSegmentKind::Text: break;
    }
    return 0;
}

// Seven numbers: centre, axis, radius. An arc's points are centre, start and end, and the radius
// is measured to the start. Any other kind gives an empty list.
std::vector<double> SimCurve::CircleParams()
{
    const SwSegmentData& arc = segment_.Segment;
    if (arc.Kind != SwSegmentKind::Arc)
        return {};
    const SwVector centre = modelPoint(segment_, arc.Points[0]);
    const SwVector axis = Scaled(segment_.Frame.Normal, arc.Direction < 0 ? -1.0 : 1.0);
    const double radius = std::hypot(arc.Points[1].X - arc.Points[0].X, arc.Points[1].Y - arc.Points[0].Y);
    return {centre[0], centre[1], centre[2], axis[0], axis[1], axis[2], radius};
}

// The tolerance matters to parabolas alone. Arcs give just their two ends, so these points do not
// describe their shape; that comes from CircleParams.
std::vector<SwVector> SimCurve::Points(double chordTolerance) const
{
    const SwSegmentData& s = segment_.Segment;
    std::vector<SwPoint> points;
    switch (s.Kind) {
        case SwSegmentKind::Line: points = {s.Points[0], s.Points[1]}; break;
        case SwSegmentKind::Arc: points = {s.Points[1], s.Points[2]}; break;
        // An ellipse is treated as closed: its start and end are the same point.
        case SwSegmentKind::Ellipse: points = {s.Points[1], s.Points[1]}; break;
        case SwSegmentKind::Polyline: points = s.Points; break;
        case SwSegmentKind::Parabola: points = parabolaPoints(s, chordTolerance); break;
        case SwSegmentKind::Text: break;
    }
    std::vector<SwVector> model;
    model.reserve(points.size());
    for (const SwPoint& p : points)
        model.push_back(modelPoint(segment_, p));
    return model;
}

std::vector<double> SimCurve::GetTessPts(double chordTolerance, double /*lengthTolerance*/,
                                         const std::vector<double>& start, const std::vector<double>& /*end*/)
{
    if (!IsBcurve())
        return {};
    std::vector<SwVector> points = Points(chordTolerance);
    // The points run in drawing order, so they are turned round when the last one is strictly
    // nearer to start. For points from x = 0 to x = 10 and start at x = 9, the distances are 1 and
    // 9, and the list is reversed. On a tie, or with a start of fewer than three numbers, the
    // drawing order stays.
    if (points.size() > 1 && distance(points.back(), start) < distance(points.front(), start))
        std::reverse(points.begin(), points.end());
    std::vector<double> flat;
    flat.reserve(points.size() * 3);
    for (const SwVector& p : points)
        flat.insert(flat.end(), p.begin(), p.end());
    return flat;
}

// --- edges ---

std::shared_ptr<ICurve> SimEdge::GetCurve()
{
    // An edge built without a runtime skips the fault check and still hands out its curve.
    if (runtime_)
        runtime_->Faults().Check("IEdge.GetCurve", source_);
    return curve_;
}

// The coarse tolerance of 1.0 costs no accuracy, because a parabola's ends are exact whatever the
// sampling. A curve without points, such as text, puts both ends at the model origin.
void SimEdge::ends(SwVector& start, SwVector& end) const
{
    const std::vector<SwVector> points = curve_->Points(1.0);
    start = points.empty() ? SwVector{0, 0, 0} : points.front();
    end = points.empty() ? SwVector{0, 0, 0} : points.back();
}

// Six coordinates, start then end, followed by a parameter range that is 0 to 1 for every kind of
// curve.
std::vector<double> SimEdge::GetCurveParams2()
{
    SwVector start;
    SwVector end;
    ends(start, end);
    return {start[0], start[1], start[2], end[0], end[1], end[2], 0.0, 1.0};
}

std::shared_ptr<ICurveParamData> SimEdge::GetCurveParams3()
{
    SwVector start;
    SwVector end;
    ends(start, end);
    return std::make_shared<SimCurveParamData>(start, end);
}

// --- a face's edges ---

std::vector<std::shared_ptr<IEdge>> SimFace::GetEdges()
{
    auto feature = Feature();
    auto document = feature ? feature->Document() : nullptr;
    // Body() is asked only while the face is current, so a handle to a face that a rebuild has
    // dropped yields no edges.
    auto body = Current() ? Body() : nullptr;
    if (!document || !body || kind_ != SwFaceKind::Cap)
        return {};
    std::vector<SwFaceSegment> segments;
    const SwFrame& plane = *capPlane_;
    // The cap's own contours go in first, ahead of the loops other features leave on it.
    appendCap(*this, plane, segments);

    // Along the cap's outward normal the material lies below `at`.
    const SwVector& n = normal_;
    const double at = Dot(plane.Origin, n);
    for (const auto& other : document->Features()) {
        auto solid = std::dynamic_pointer_cast<SimSolidFeature>(other);
        // The feature's own contours are already in the list, and a solid with fewer than two
        // current faces has no pair of caps to measure.
        if (!solid || solid == feature || solid->faceCount_ < 2)
            continue;
        const SimFace& top = *solid->faceStore_[0];
        const SimFace& bottom = *solid->faceStore_[1];
        // The absolute value accepts caps facing either way, since a feature may be extruded along
        // n or against it. Tilted features are left out, because their contours could not be
        // shifted into this plane.
        if (top.Body() != body || std::abs(std::abs(Dot(top.NormalVector(), n)) - 1) > kPlaneTolerance)
            continue;
        const double a = Dot(top.Plane().Origin, n);
        const double b = Dot(bottom.Plane().Origin, n);
        const double low = std::min(a, b);
        const double high = std::max(a, b);
        // A cut must remove material below the cap and come up to it; a boss must start on the cap
        // and rise from it. With at = 10, a cut over 4 to 10 counts, but one over 2 to 6 or 10 to
        // 12 does not; a boss over 10 to 15 counts, but one over 5 to 15 does not.
        const bool reaches = solid->IsCut() ? low < at - kPlaneTolerance && high >= at - kPlaneTolerance
                                            : std::abs(low - at) <= kPlaneTolerance && high > at + kPlaneTolerance;
        // One cap's contours are enough: adding the bottom's too would put a second set of loops
        // on the face for the same feature.
        if (reaches)
            appendCap(top, plane, segments);
    }

    std::vector<std::shared_ptr<IEdge>> edges;
    edges.reserve(segments.size());
    // Each segment is moved into its edge, so the segments list must not be read after this loop.
    for (SwFaceSegment& segment : segments)
        edges.push_back(std::make_shared<SimEdge>(std::move(segment), document->Runtime()));
    return edges;
}

}  // namespace sim
