// The shapes a pour keeps clear of, and the copper an outline leaves once they are cut out.
#include "geometry/PourGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "geometry/detail/ClipperPaths.h"
#include "rtl/Exception.h"
#include "rtl/Math.h"

namespace {

constexpr double kDegrees = std::numbers::pi / 180.0;
// Mitred corners reach at most this many gaps from the corner, as the connector's offsets do.
constexpr double kMitreLimit = 2.0;

TIntPoint pointAt(double x, double y) { return {rtl::Round(x), rtl::Round(y)}; }

void appendPoint(TPolygon& aPolygon, double x, double y)
{
    const TIntPoint p = pointAt(x, y);
    if (aPolygon.empty() || !(aPolygon.back() == p)) {
        aPolygon.push_back(p);
    }
}

// Anticlockwise sweep from start to end; equal angles give the full circle.
double anticlockwiseSweep(double startAngle, double endAngle)
{
    const double sweep = std::fmod(endAngle - startAngle, 360.0);
    if (sweep < 0) {
        return sweep + 360.0;
    }
    return sweep == 0 ? 360.0 : sweep;
}

void orientAnticlockwise(ClipperLib::Path& aPath, bool aAnticlockwise)
{
    if (ClipperLib::Orientation(aPath) != aAnticlockwise) {
        ClipperLib::ReversePath(aPath);
    }
}

// Outer nodes of the tree become pieces; the outer nodes inside their holes are pieces of their own.
void collectPieces(const ClipperLib::PolyNode& aNode, double aThreshold, TPourPieces& aPieces)
{
    for (const ClipperLib::PolyNode* outer : aNode.Childs) {
        TPourPiece piece;
        piece.Outer = clipper_paths::PathToPolygon(outer->Contour);
        piece.Area = ClipperLib::Area(outer->Contour);
        for (const ClipperLib::PolyNode* hole : outer->Childs) {
            piece.Holes.push_back(clipper_paths::PathToPolygon(hole->Contour));
            piece.Area += ClipperLib::Area(hole->Contour);
            collectPieces(*hole, aThreshold, aPieces);
        }
        if (piece.Area >= aThreshold) {
            aPieces.push_back(std::move(piece));
        }
    }
}

using TCircle = TPourArcs::TCircle;

// Where another shape cut a round edge the vertex lies on a chord, inside the circle by up to the
// chord's sagitta; whole units put it up to a unit further off.
bool nearCircle(const TCircle& aCircle, const TIntPoint& p)
{
    const double d = std::hypot(static_cast<double>(p.X) - aCircle.X, static_cast<double>(p.Y) - aCircle.Y);
    return std::fabs(d - aCircle.R) <= 1.5 + aCircle.R * (1 - std::cos(kPourChordDegrees / 2 * kDegrees));
}

// What one chord turns through about the centre, in degrees, anticlockwise positive.
double chordSweep(const TCircle& aCircle, const TIntPoint& a, const TIntPoint& b)
{
    const double ax = static_cast<double>(a.X) - aCircle.X, ay = static_cast<double>(a.Y) - aCircle.Y;
    const double bx = static_cast<double>(b.X) - aCircle.X, by = static_cast<double>(b.Y) - aCircle.Y;
    return std::atan2(ax * by - ay * bx, ax * bx + ay * by) / kDegrees;
}

// A chord of the circle as round edges are drawn: turning at most kPourChordDegrees (and a little
// for whole units), the same way as the chords before it.
bool isChordOf(const TCircle& aCircle, const TIntPoint& a, const TIntPoint& b, double aSweepSoFar, double& aSweep)
{
    aSweep = chordSweep(aCircle, a, b);
    const double slack = std::max(0.2, 2 / aCircle.R / kDegrees);
    return std::fabs(aSweep) <= kPourChordDegrees + slack && aSweep * aSweepSoFar >= 0;
}

struct TArcRun {
    std::size_t Chords = 0;
    std::size_t Circle = 0;
    double Sweep = 0;
};

// The longest run of chords from vertex `first` along one recorded circle. Its inner vertices were
// drawn on the circle; its ends may be where another shape cut it.
TArcRun arcRunFrom(const TPolygon& aContour, std::size_t first, std::size_t maxChords, const TPourArcs& aArcs)
{
    const std::size_t n = aContour.size();
    const auto at = [&](std::size_t i) -> const TIntPoint& { return aContour[(first + i) % n]; };
    std::vector<std::size_t> candidates = aArcs.CirclesAt(at(0));
    for (const std::size_t c : aArcs.CirclesAt(at(1))) {
        if (std::find(candidates.begin(), candidates.end(), c) == candidates.end()) {
            candidates.push_back(c);
        }
    }
    TArcRun best;
    for (const std::size_t c : candidates) {
        const TCircle& circle = aArcs.Circle(c);
        // A vertex off the circle ends a run only where a cut made it, not where another circle was drawn.
        const auto cutOf = [&](const TIntPoint& p) { return aArcs.CirclesAt(p).empty() && nearCircle(circle, p); };
        if (!aArcs.OnCircle(at(0), c) && !cutOf(at(0))) {
            continue;
        }
        TArcRun run{0, c, 0};
        while (run.Chords < maxChords) {
            const TIntPoint& next = at(run.Chords + 1);
            const bool drawn = aArcs.OnCircle(next, c);
            double sweep = 0;
            if ((!drawn && !cutOf(next)) || !isChordOf(circle, at(run.Chords), next, run.Sweep, sweep) ||
                std::fabs(run.Sweep + sweep) >= 360 - kPourChordDegrees / 2) {
                break;
            }
            run.Sweep += sweep;
            ++run.Chords;
            if (!drawn) {
                break;  // a cut ends the run
            }
        }
        if (run.Chords > best.Chords) {
            best = run;
        }
    }
    return best;
}

// The one recorded circle every vertex was drawn on, if there is one.
bool wholeCircle(const TPolygon& aContour, const TPourArcs& aArcs, std::size_t& aCircle)
{
    for (const std::size_t c : aArcs.CirclesAt(aContour[0])) {
        if (std::all_of(aContour.begin(), aContour.end(), [&](const TIntPoint& p) { return aArcs.OnCircle(p, c); })) {
            aCircle = c;
            return true;
        }
    }
    return false;
}

struct TBorderPiece {
    std::size_t First = 0;   // its first vertex
    std::size_t Chords = 1;  // and how many chords it takes
    bool Arc = false;
    std::size_t Circle = 0;
    double Sweep = 0;
};

struct TXY {
    double X = 0;
    double Y = 0;
};

TXY xyOf(const TIntPoint& p) { return {static_cast<double>(p.X), static_cast<double>(p.Y)}; }

// Of the points where the line through a and b meets the circle, the one nearest b; b when none.
TXY lineMeetsCircle(TXY a, TXY b, const TCircle& c)
{
    const double dx = b.X - a.X, dy = b.Y - a.Y;
    const double fx = a.X - c.X, fy = a.Y - c.Y;
    const double qa = dx * dx + dy * dy;
    const double qb = 2 * (fx * dx + fy * dy);
    const double disc = qb * qb - 4 * qa * (fx * fx + fy * fy - c.R * c.R);
    if (qa == 0 || disc < 0) {
        return b;
    }
    const double t1 = (-qb - std::sqrt(disc)) / (2 * qa);
    const double t2 = (-qb + std::sqrt(disc)) / (2 * qa);
    const double t = std::fabs(t1 - 1) < std::fabs(t2 - 1) ? t1 : t2;
    return {a.X + t * dx, a.Y + t * dy};
}

// Of the points where two circles meet, the one nearest p; p when they do not meet.
TXY circlesMeet(const TCircle& c1, const TCircle& c2, TXY p)
{
    const double dx = c2.X - c1.X, dy = c2.Y - c1.Y;
    const double d = std::hypot(dx, dy);
    if (d == 0 || d > c1.R + c2.R || d < std::fabs(c1.R - c2.R)) {
        return p;
    }
    const double along = (c1.R * c1.R - c2.R * c2.R + d * d) / (2 * d);
    const double across = std::sqrt(std::max(0.0, c1.R * c1.R - along * along));
    const double mx = c1.X + along * dx / d, my = c1.Y + along * dy / d;
    const TXY q1{mx - across * dy / d, my + across * dx / d};
    const TXY q2{mx + across * dy / d, my - across * dx / d};
    const auto far = [&](TXY q) { return std::hypot(q.X - p.X, q.Y - p.Y); };
    return far(q1) < far(q2) ? q1 : q2;
}

// The contour's pieces, walked from its longest side: runs of at least two chords along a recorded
// circle become arcs (one chord alone stays a line, as a side cut short would), the rest lines. An
// arc the walk's start cut in two is joined again.
std::vector<TBorderPiece> borderPieces(const TPolygon& aContour, const TPourArcs& aArcs)
{
    const std::size_t n = aContour.size();
    std::size_t start = 0;
    double longest = -1;
    for (std::size_t i = 0; i < n; ++i) {
        const TXY a = xyOf(aContour[i]);
        const TXY b = xyOf(aContour[(i + 1) % n]);
        if (std::hypot(b.X - a.X, b.Y - a.Y) > longest) {
            longest = std::hypot(b.X - a.X, b.Y - a.Y);
            start = i;
        }
    }
    std::vector<TBorderPiece> pieces;
    for (std::size_t done = 0; done < n;) {
        const std::size_t first = (start + done) % n;
        const TArcRun run = arcRunFrom(aContour, first, n - done, aArcs);
        if (run.Chords >= 2) {
            pieces.push_back({first, run.Chords, true, run.Circle, run.Sweep});
            done += run.Chords;
        } else {
            pieces.push_back({first});
            ++done;
        }
    }
    if (pieces.size() > 1) {
        TBorderPiece& head = pieces.front();
        const TBorderPiece& tail = pieces.back();
        if (head.Arc && tail.Arc && head.Circle == tail.Circle && head.Sweep * tail.Sweep > 0 &&
            aArcs.OnCircle(aContour[head.First], head.Circle)) {
            head.First = tail.First;
            head.Chords += tail.Chords;
            head.Sweep += tail.Sweep;
            pieces.pop_back();
        }
    }
    return pieces;
}

// A contour as lines and arcs. An arc's end where another shape cut its circle lies on a chord; it
// moves onto the circle, where the neighbouring side or arc meets it, so that the pieces still join.
TBoardOutlineObjectListPtr contourToOutlineList(const TPolygon& aContour, const TPourArcs& aArcs)
{
    auto list = std::make_shared<TBoardOutlineObjectList>();
    list->SetOwnsObjects(true);
    const std::size_t n = aContour.size();
    std::size_t c = 0;
    if (wholeCircle(aContour, aArcs, c)) {
        const TCircle& circle = aArcs.Circle(c);
        list->AddCircle(circle.X, circle.Y, circle.R);
        return list;
    }
    const std::vector<TBorderPiece> pieces = borderPieces(aContour, aArcs);
    std::vector<TXY> at(n);
    for (std::size_t i = 0; i < n; ++i) {
        at[i] = xyOf(aContour[i]);
    }
    const std::size_t count = pieces.size();
    for (std::size_t k = 0; k < count; ++k) {
        // The vertex where piece k ends and the next begins.
        const TBorderPiece& before = pieces[k];
        const TBorderPiece& after = pieces[(k + 1) % count];
        const std::size_t v = after.First;
        const bool cutBefore = before.Arc && !aArcs.OnCircle(aContour[v], before.Circle);
        const bool cutAfter = after.Arc && !aArcs.OnCircle(aContour[v], after.Circle);
        if (cutBefore && cutAfter) {
            at[v] = circlesMeet(aArcs.Circle(before.Circle), aArcs.Circle(after.Circle), at[v]);
        } else if (cutBefore && !after.Arc) {
            at[v] = lineMeetsCircle(xyOf(aContour[(v + 1) % n]), at[v], aArcs.Circle(before.Circle));
        } else if (cutAfter && !before.Arc) {
            at[v] = lineMeetsCircle(xyOf(aContour[before.First]), at[v], aArcs.Circle(after.Circle));
        }
    }
    for (const TBorderPiece& piece : pieces) {
        const TXY a = at[piece.First];
        const TXY b = at[(piece.First + piece.Chords) % n];
        if (!piece.Arc) {
            list->AddLine(a.X, a.Y, b.X, b.Y);
            continue;
        }
        const TCircle& circle = aArcs.Circle(piece.Circle);
        const int index = list->AddArcExt(a.X, a.Y, b.X, b.Y, circle.X, circle.Y, circle.R, 0, 0, piece.Sweep < 0);
        list->GetRecord(index)->CalculateArcAnglesUsingEndPoints();
    }
    return list;
}

}  // namespace

std::size_t TPourArcs::AddCircle(double x, double y, double r)
{
    fCircles.push_back({x, y, r});
    return fCircles.size() - 1;
}

std::uint64_t TPourArcs::key(const TIntPoint& p)
{
    return static_cast<std::uint64_t>(p.X) * 0x9E3779B97F4A7C15ULL ^ static_cast<std::uint64_t>(p.Y);
}

void TPourArcs::AddVertex(const TIntPoint& aVertex, std::size_t aCircle)
{
    if (!OnCircle(aVertex, aCircle)) {
        fByVertex.emplace(key(aVertex), aCircle);
    }
}

std::vector<std::size_t> TPourArcs::CirclesAt(const TIntPoint& aVertex) const
{
    std::vector<std::size_t> circles;
    const auto [from, to] = fByVertex.equal_range(key(aVertex));
    for (auto it = from; it != to; ++it) {
        const TCircle& c = fCircles[it->second];
        // Another vertex may share the key; its circle passes nowhere near this one.
        if (std::fabs(std::hypot(static_cast<double>(aVertex.X) - c.X, static_cast<double>(aVertex.Y) - c.Y) - c.R) <= 1) {
            circles.push_back(it->second);
        }
    }
    std::sort(circles.begin(), circles.end());
    return circles;
}

bool TPourArcs::OnCircle(const TIntPoint& aVertex, std::size_t aCircle) const
{
    const auto circles = CirclesAt(aVertex);
    return std::find(circles.begin(), circles.end(), aCircle) != circles.end();
}

void PourAppendArc(TPolygon& aPolygon, double cx, double cy, double radius, double startAngle, double endAngle,
                   TPourArcs* aArcs)
{
    const double sweep = endAngle - startAngle;
    const int chords = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / kPourChordDegrees - 1e-9)));
    const std::size_t circle = aArcs ? aArcs->AddCircle(cx, cy, radius) : 0;
    for (int i = 0; i <= chords; ++i) {
        const double angle = (i == chords ? endAngle : startAngle + sweep * i / chords) * kDegrees;
        appendPoint(aPolygon, cx + radius * std::cos(angle), cy + radius * std::sin(angle));
        if (aArcs) {
            aArcs->AddVertex(aPolygon.back(), circle);
        }
    }
}

TPolygon PourCircle(double cx, double cy, double radius, TPourArcs* aArcs)
{
    TPolygon circle;
    PourAppendArc(circle, cx, cy, radius, 0, 360, aArcs);
    if (circle.size() > 1 && circle.back() == circle.front()) {
        circle.pop_back();
    }
    return circle;
}

TPolygon PourRoundedLine(double x1, double y1, double x2, double y2, double width, TPourArcs* aArcs)
{
    const double half = width / 2;
    if (x1 == x2 && y1 == y2) {
        return PourCircle(x1, y1, half, aArcs);
    }
    const double direction = std::atan2(y2 - y1, x2 - x1) / kDegrees;
    TPolygon line;
    PourAppendArc(line, x2, y2, half, direction - 90, direction + 90, aArcs);
    PourAppendArc(line, x1, y1, half, direction + 90, direction + 270, aArcs);
    return line;
}

TPolygonSet PourArcBand(double cx, double cy, double radius, double startAngle, double endAngle, double width,
                        TPourArcs* aArcs)
{
    const double half = width / 2;
    const double inner = radius - half;
    const double sweep = anticlockwiseSweep(startAngle, endAngle);
    if (sweep >= 360.0) {
        TPolygonSet ring{PourCircle(cx, cy, radius + half, aArcs)};
        if (inner > 0) {
            TPolygon hole = PourCircle(cx, cy, inner, aArcs);
            std::reverse(hole.begin(), hole.end());
            ring.push_back(std::move(hole));
        }
        return ring;
    }
    const double end = startAngle + sweep;
    auto onArc = [&](double angle) {
        return std::pair{cx + radius * std::cos(angle * kDegrees), cy + radius * std::sin(angle * kDegrees)};
    };
    const auto [ex, ey] = onArc(end);
    const auto [sx, sy] = onArc(startAngle);
    TPolygon band;
    PourAppendArc(band, cx, cy, radius + half, startAngle, end, aArcs);
    PourAppendArc(band, ex, ey, half, end, end + 180, aArcs);
    if (inner > 0) {
        PourAppendArc(band, cx, cy, inner, end, startAngle, aArcs);
    } else {
        appendPoint(band, cx, cy);
    }
    PourAppendArc(band, sx, sy, half, startAngle + 180, startAngle + 360, aArcs);
    if (band.size() > 1 && band.back() == band.front()) {
        band.pop_back();
    }
    return {band};
}

TPolygon PourRectangle(double cx, double cy, double xSize, double ySize, double cornerRadius, double rotation,
                       TPourArcs* aArcs)
{
    const double corner = std::clamp(cornerRadius, 0.0, std::min(xSize, ySize) / 2);
    const double ax = xSize / 2 - corner;
    const double ay = ySize / 2 - corner;
    const double turn = rotation * kDegrees;
    const double cs = std::cos(turn);
    const double sn = std::sin(turn);
    // Corners anticlockwise from the lower right, each from where its side arrives; rounded once, on
    // the board, so that sides on whole units stay there.
    const double corners[4][3] = {{ax, -ay, -90}, {ax, ay, 0}, {-ax, ay, 90}, {-ax, -ay, 180}};
    TPolygon rectangle;
    for (const auto& c : corners) {
        const int chords = corner > 0 ? static_cast<int>(std::ceil(90 / kPourChordDegrees - 1e-9)) : 0;
        const std::size_t circle =
            aArcs && corner > 0 ? aArcs->AddCircle(cx + c[0] * cs - c[1] * sn, cy + c[0] * sn + c[1] * cs, corner) : 0;
        for (int i = 0; i <= chords; ++i) {
            const double angle = (c[2] + (chords == 0 ? 0 : 90.0 * i / chords)) * kDegrees;
            const double x = c[0] + corner * std::cos(angle);
            const double y = c[1] + corner * std::sin(angle);
            appendPoint(rectangle, cx + x * cs - y * sn, cy + x * sn + y * cs);
            if (aArcs && corner > 0) {
                aArcs->AddVertex(rectangle.back(), circle);
            }
        }
    }
    if (rectangle.size() > 1 && rectangle.back() == rectangle.front()) {
        rectangle.pop_back();
    }
    return rectangle;
}

TPolygonSet PourGrowContours(const TPolygonSet& aOuters, const TPolygonSet& aHoles, double aGap)
{
    ClipperLib::Paths paths = clipper_paths::PolygonsToPaths(aOuters);
    for (ClipperLib::Path& outer : paths) {
        orientAnticlockwise(outer, true);
    }
    for (ClipperLib::Path& hole : clipper_paths::PolygonsToPaths(aHoles)) {
        orientAnticlockwise(hole, false);
        paths.push_back(std::move(hole));
    }
    ClipperLib::Paths grown;
    try {
        ClipperLib::ClipperOffset offset(kMitreLimit);
        offset.AddPaths(paths, ClipperLib::jtMiter, ClipperLib::etClosedPolygon);
        offset.Execute(grown, aGap);
    } catch (const ClipperLib::clipperException& e) {
        throw rtl::EMathError(std::string("Polygon clipper: ") + e.what());
    }
    TPolygonSet result;
    result.reserve(grown.size());
    for (const ClipperLib::Path& path : grown) {
        result.push_back(clipper_paths::PathToPolygon(path));
    }
    return result;
}

bool PourOutline(const TPolygon& aOutline, const TPolygonSet& aObstacles, double aIslandAreaThreshold,
                 TPourPieces& aPieces)
{
    aPieces.clear();
    ClipperLib::Paths obstacles;
    if (!aObstacles.empty() && !clipper_paths::UnitePaths(clipper_paths::PolygonsToPaths(aObstacles), {}, obstacles)) {
        return false;
    }
    ClipperLib::Paths outline = clipper_paths::PolygonsToPaths({aOutline});
    orientAnticlockwise(outline[0], true);
    ClipperLib::PolyTree tree;
    try {
        ClipperLib::Clipper clipper;
        clipper.AddPath(outline[0], ClipperLib::ptSubject, true);
        clipper.AddPaths(obstacles, ClipperLib::ptClip, true);
        if (!clipper.Execute(ClipperLib::ctDifference, tree, ClipperLib::pftNonZero, ClipperLib::pftNonZero)) {
            return false;
        }
    } catch (const ClipperLib::clipperException& e) {
        throw rtl::EMathError(std::string("Polygon clipper: ") + e.what());
    }
    collectPieces(tree, aIslandAreaThreshold, aPieces);
    return true;
}

bool PourBorderToOutlineLists(const TPourPieces& aPieces, const TPourArcs& aArcs, TOutlineLists& aLists)
{
    for (const TPourPiece& piece : aPieces) {
        if (piece.Outer.size() < 3) {
            return false;
        }
        aLists.Add(contourToOutlineList(piece.Outer, aArcs));
        for (const TPolygon& hole : piece.Holes) {
            if (hole.size() < 3) {
                return false;
            }
            aLists.Add(contourToOutlineList(hole, aArcs));
        }
    }
    return true;
}
