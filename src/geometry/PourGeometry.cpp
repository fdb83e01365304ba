// The shapes a pour keeps clear of, and the copper an outline leaves once they are cut out.
#include "geometry/PourGeometry.h"

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <unordered_map>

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

// Every vertex within the tolerance of one distance from the vertices' centre: the contour is a
// circle, which recognition takes whole rather than as an arc and its last chords.
bool isCircle(const TPolygon& aContour, double aTolerance)
{
    if (aContour.size() < 8) {
        return false;
    }
    double x = 0;
    double y = 0;
    for (const TIntPoint& p : aContour) {
        x += static_cast<double>(p.X);
        y += static_cast<double>(p.Y);
    }
    x /= static_cast<double>(aContour.size());
    y /= static_cast<double>(aContour.size());
    double nearest = std::numeric_limits<double>::max();
    double farthest = 0;
    for (const TIntPoint& p : aContour) {
        const double d = std::hypot(static_cast<double>(p.X) - x, static_cast<double>(p.Y) - y);
        nearest = std::min(nearest, d);
        farthest = std::max(farthest, d);
    }
    return farthest - nearest <= aTolerance;
}

// The circle through three points; false when they lie on one line.
bool circleThrough(const TIntPoint& a, const TIntPoint& b, const TIntPoint& c, double& x, double& y, double& r)
{
    const double ax = static_cast<double>(a.X), ay = static_cast<double>(a.Y);
    const double bx = static_cast<double>(b.X) - ax, by = static_cast<double>(b.Y) - ay;
    const double cx = static_cast<double>(c.X) - ax, cy = static_cast<double>(c.Y) - ay;
    const double d = 2 * (bx * cy - by * cx);
    if (d == 0) {
        return false;
    }
    const double b2 = bx * bx + by * by;
    const double c2 = cx * cx + cy * cy;
    const double ux = (cy * b2 - by * c2) / d;
    const double uy = (bx * c2 - cx * b2) / d;
    x = ax + ux;
    y = ay + uy;
    r = std::hypot(ux, uy);
    return true;
}

// Recognition finds a circle's centre within its tolerance; the chords' own vertices lie on the
// circle, so the circle through an arc's ends and the vertex halfway between them is the true one.
void refitArcs(TBoardOutlineObjectList& aList, const TPolygon& aContour)
{
    const std::size_t n = aContour.size();
    std::unordered_map<std::uint64_t, std::size_t> indexOf;
    auto key = [](double x, double y) {
        return static_cast<std::uint64_t>(static_cast<std::uint32_t>(rtl::Round(x))) << 32 |
               static_cast<std::uint32_t>(rtl::Round(y));
    };
    for (std::size_t i = 0; i < n; ++i) {
        indexOf.emplace(key(static_cast<double>(aContour[i].X), static_cast<double>(aContour[i].Y)), i);
    }
    for (const TOutlineObjectPtr& e : aList) {
        double x = 0, y = 0, r = 0;
        if (e->IsCircleTest()) {
            if (circleThrough(aContour[0], aContour[n / 3], aContour[2 * n / 3], x, y, r)) {
                e->FXC = x;
                e->FYC = y;
                e->FRad = r;
            }
            continue;
        }
        if (e->FElement != etArc) {
            continue;
        }
        const auto first = indexOf.find(key(e->FX1, e->FY1));
        const auto last = indexOf.find(key(e->FX2, e->FY2));
        if (first == indexOf.end() || last == indexOf.end()) {
            continue;
        }
        const std::size_t middle = (first->second + (last->second + n - first->second) % n / 2) % n;
        if (middle != first->second && middle != last->second &&
            circleThrough(aContour[first->second], aContour[middle], aContour[last->second], x, y, r)) {
            e->FXC = x;
            e->FYC = y;
            e->FRad = r;
            e->CalculateArcAnglesUsingEndPoints();
        }
    }
}

}  // namespace

void PourAppendArc(TPolygon& aPolygon, double cx, double cy, double radius, double startAngle, double endAngle)
{
    const double sweep = endAngle - startAngle;
    const int chords = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / kPourChordDegrees - 1e-9)));
    for (int i = 0; i <= chords; ++i) {
        const double angle = (i == chords ? endAngle : startAngle + sweep * i / chords) * kDegrees;
        appendPoint(aPolygon, cx + radius * std::cos(angle), cy + radius * std::sin(angle));
    }
}

TPolygon PourCircle(double cx, double cy, double radius)
{
    TPolygon circle;
    PourAppendArc(circle, cx, cy, radius, 0, 360);
    if (circle.size() > 1 && circle.back() == circle.front()) {
        circle.pop_back();
    }
    return circle;
}

TPolygon PourRoundedLine(double x1, double y1, double x2, double y2, double width)
{
    const double half = width / 2;
    if (x1 == x2 && y1 == y2) {
        return PourCircle(x1, y1, half);
    }
    const double direction = std::atan2(y2 - y1, x2 - x1) / kDegrees;
    TPolygon line;
    PourAppendArc(line, x2, y2, half, direction - 90, direction + 90);
    PourAppendArc(line, x1, y1, half, direction + 90, direction + 270);
    return line;
}

TPolygonSet PourArcBand(double cx, double cy, double radius, double startAngle, double endAngle, double width)
{
    const double half = width / 2;
    const double inner = radius - half;
    const double sweep = anticlockwiseSweep(startAngle, endAngle);
    if (sweep >= 360.0) {
        TPolygonSet ring{PourCircle(cx, cy, radius + half)};
        if (inner > 0) {
            TPolygon hole = PourCircle(cx, cy, inner);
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
    PourAppendArc(band, cx, cy, radius + half, startAngle, end);
    PourAppendArc(band, ex, ey, half, end, end + 180);
    if (inner > 0) {
        PourAppendArc(band, cx, cy, inner, end, startAngle);
    } else {
        appendPoint(band, cx, cy);
    }
    PourAppendArc(band, sx, sy, half, startAngle + 180, startAngle + 360);
    if (band.size() > 1 && band.back() == band.front()) {
        band.pop_back();
    }
    return {band};
}

TPolygon PourRectangle(double cx, double cy, double xSize, double ySize, double cornerRadius, double rotation)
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
        for (int i = 0; i <= chords; ++i) {
            const double angle = (c[2] + (chords == 0 ? 0 : 90.0 * i / chords)) * kDegrees;
            const double x = c[0] + corner * std::cos(angle);
            const double y = c[1] + corner * std::sin(angle);
            appendPoint(rectangle, cx + x * cs - y * sn, cy + x * sn + y * cs);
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

bool PourBorderToOutlineLists(const TPourPieces& aPieces, double aTolerance, TOutlineLists& aLists)
{
    auto add = [&](const TPolygon& aContour) {
        TBoardOutlineObjectListPtr list;
        if (!PolygonToOutlineList(aContour, list)) {
            return false;
        }
        list->LinesToArcs(aTolerance, isCircle(aContour, aTolerance));
        refitArcs(*list, aContour);
        aLists.Add(std::move(list));
        return true;
    };
    for (const TPourPiece& piece : aPieces) {
        if (!add(piece.Outer)) {
            return false;
        }
        for (const TPolygon& hole : piece.Holes) {
            if (!add(hole)) {
                return false;
            }
        }
    }
    return true;
}
