// The union of a group too large for one run of the library, in vertical bands. One run walks every
// edge crossing its scan line at each step, and across a board-wide group those grow with the board's
// width, so one run costs more than its share as the group grows. Each band is united on its own
// (every path reaching into it, its union then cut to the band), and the pieces are joined again
// along the cuts: the sides lying on a cut go, and so do the points where the outline crosses it.
//
// A cut lies where nothing happens near it: no vertex within two units, and the edges across it in the
// same order on both sides and apart. The join checks that both sides of every cut agree; where anything is out
// of place it gives up and the caller unites the group in one run.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "geometry/detail/ClipperPaths.h"
#include "rtl/Exception.h"

namespace {

using ClipperLib::cInt;
using ClipperLib::IntPoint;
using ClipperLib::Path;
using ClipperLib::Paths;

// A band holds about this many vertices of the group.
constexpr std::size_t kBandVertices = 16384;
// Keep-out around a cut: no vertex of the group within this many units of it.
constexpr cInt kCutMargin = 2;
// Two edges across a cut at least this far apart there, unless they lie along one line.
constexpr double kCrossingGap = 3.0;
// Gaps between vertices tried for one cut before it is left out.
constexpr int kCutTries = 64;

struct Span {
    cInt minX = 0, maxX = 0;
};

// The ordinate of the edge at x, for an edge from a to b with a.X < x < b.X or b.X < x < a.X.
double yAt(const IntPoint& a, const IntPoint& b, double x)
{
    const double t = (x - static_cast<double>(a.X)) / (static_cast<double>(b.X) - static_cast<double>(a.X));
    return static_cast<double>(a.Y) + t * (static_cast<double>(b.Y) - static_cast<double>(a.Y));
}

// Whether the edges crossing x = c keep their order from c - margin to c + margin and lie apart on it:
// no two meet near the cut, so no vertex of a piece lies on it but where the outline crosses it, and
// no two crossing points round onto one.
bool quietCut(const std::vector<const Path*>& aPaths, const std::vector<std::size_t>& aAcross, cInt c)
{
    struct Crossing {
        double below, at, above;
    };
    std::vector<Crossing> crossings;
    const double x = static_cast<double>(c);
    const double m = static_cast<double>(kCutMargin);
    for (const std::size_t i : aAcross) {
        const Path& path = *aPaths[i];
        for (std::size_t k = 0; k < path.size(); ++k) {
            const IntPoint& a = path[k];
            const IntPoint& b = path[(k + 1) % path.size()];
            if ((a.X < c) != (b.X < c)) {
                crossings.push_back({yAt(a, b, x - m), yAt(a, b, x), yAt(a, b, x + m)});
            }
        }
    }
    std::sort(crossings.begin(), crossings.end(), [](const Crossing& a, const Crossing& b) {
        return a.at != b.at ? a.at < b.at : a.below < b.below;
    });
    for (std::size_t i = 1; i < crossings.size(); ++i) {
        const Crossing& lo = crossings[i - 1];
        const Crossing& hi = crossings[i];
        if (hi.below < lo.below || hi.above < lo.above) {
            return false;
        }
        // Crossings this close could round onto one point; edges along one line cross as one.
        const bool oneLine = std::abs(hi.below - lo.below) < 1e-6 && std::abs(hi.above - lo.above) < 1e-6;
        if (hi.at - lo.at <= kCrossingGap && !oneLine) {
            return false;
        }
    }
    return true;
}

// Cuts near the vertex quantiles, each in a gap between vertices and quiet; ascending.
std::vector<cInt> chooseCuts(const std::vector<const Path*>& aPaths, const std::vector<Span>& aSpans, std::vector<cInt> aXs)
{
    std::sort(aXs.begin(), aXs.end());
    const std::size_t bands = aXs.size() / kBandVertices;
    // The paths reaching across a cut, swept from left to right: by their left ends, those begun
    // before the cut joining, those ended before it leaving. A cut left of the last starts again.
    std::vector<std::size_t> byLeft;
    for (std::size_t i = 0; i < aSpans.size(); ++i) {
        if (aSpans[i].minX <= aSpans[i].maxX) {
            byLeft.push_back(i);
        }
    }
    std::sort(byLeft.begin(), byLeft.end(), [&](std::size_t a, std::size_t b) { return aSpans[a].minX < aSpans[b].minX; });
    std::vector<std::size_t> across;
    std::size_t joined = 0;
    cInt sweptTo = std::numeric_limits<cInt>::min();
    auto pathsAcross = [&](cInt c) -> const std::vector<std::size_t>& {
        if (c < sweptTo) {
            across.clear();
            joined = 0;
        }
        sweptTo = c;
        for (; joined < byLeft.size() && aSpans[byLeft[joined]].minX < c; ++joined) {
            across.push_back(byLeft[joined]);
        }
        std::erase_if(across, [&](std::size_t i) { return aSpans[i].maxX <= c; });
        return across;
    };
    std::vector<cInt> cuts;
    for (std::size_t k = 1; k < bands; ++k) {
        auto at = aXs.begin() + static_cast<std::ptrdiff_t>(k * aXs.size() / bands);
        for (int tries = 0; tries < kCutTries && at != aXs.end(); ++tries) {
            // The next gap wide enough for a cut with its margin on both sides.
            const auto next = std::upper_bound(at, aXs.end(), *at);
            if (next == aXs.end()) {
                break;
            }
            const cInt c = *at + kCutMargin + 1;
            if (*next - *at > 2 * kCutMargin + 1 && (cuts.empty() || c > cuts.back()) && quietCut(aPaths, pathsAcross(c), c)) {
                cuts.push_back(c);
                break;
            }
            at = next;
        }
    }
    return cuts;
}

// The band pieces as one ring store: each vertex with its neighbours along its ring.
struct Rings {
    std::vector<IntPoint> point;
    std::vector<std::size_t> next, prev;
    std::vector<bool> dropped;

    void add(const Path& aPath)
    {
        const std::size_t first = point.size();
        for (std::size_t k = 0; k < aPath.size(); ++k) {
            point.push_back(aPath[k]);
            next.push_back(first + (k + 1) % aPath.size());
            prev.push_back(first + (k + aPath.size() - 1) % aPath.size());
            dropped.push_back(false);
        }
    }
};

// A side of a piece lying on a cut, from vertex `from` to next[from], with its lower and upper ends.
struct CutSide {
    std::size_t from;
    cInt low, high;
};

// The sides on the cut x = c among the vertices [first, last) of the store. A vertex on the cut between
// two others on it, where the cut to the band kept two pieces of one side, goes first. False when a
// vertex on the cut is not the end of exactly one side, or two sides overlap.
bool sidesOnCut(Rings& aRings, std::size_t aFirst, std::size_t aLast, cInt c, std::vector<CutSide>& aSides)
{
    auto onCut = [&](std::size_t v) { return aRings.point[v].X == c; };
    for (std::size_t v = aFirst; v < aLast; ++v) {
        const std::size_t before = aRings.prev[v], after = aRings.next[v];
        if (onCut(v) && onCut(before) && onCut(after) && before != after) {
            aRings.next[before] = after;
            aRings.prev[after] = before;
            aRings.dropped[v] = true;
        }
    }
    std::size_t ends = 0;
    for (std::size_t v = aFirst; v < aLast; ++v) {
        if (!onCut(v) || aRings.dropped[v]) {
            continue;
        }
        ++ends;
        const std::size_t w = aRings.next[v];
        const bool sideAfter = onCut(w);
        if (sideAfter == onCut(aRings.prev[v])) {
            return false;
        }
        if (sideAfter) {
            aSides.push_back({v, std::min(aRings.point[v].Y, aRings.point[w].Y), std::max(aRings.point[v].Y, aRings.point[w].Y)});
        }
    }
    std::sort(aSides.begin(), aSides.end(), [](const CutSide& a, const CutSide& b) { return a.low < b.low; });
    for (std::size_t i = 1; i < aSides.size(); ++i) {
        if (aSides[i].low <= aSides[i - 1].high) {
            return false;
        }
    }
    return ends == 2 * aSides.size();
}

// Joins the pieces on both sides of a cut: each side on it from the left meets the side from the right
// covering the same stretch the other way; the outline then runs from the vertex before one crossing
// point straight on to the vertex after the other's.
bool joinAcross(Rings& aRings, const std::vector<CutSide>& aLeft, const std::vector<CutSide>& aRight)
{
    if (aLeft.size() != aRight.size()) {
        return false;
    }
    for (std::size_t i = 0; i < aLeft.size(); ++i) {
        const CutSide& l = aLeft[i];
        const CutSide& r = aRight[i];
        // The same stretch: each overlaps the other and no other.
        if (r.low >= l.high || l.low >= r.high) {
            return false;
        }
        const std::size_t a = l.from, b = aRings.next[l.from];
        const std::size_t b2 = r.from, a2 = aRings.next[r.from];
        // Opposite directions: the left side's start lies at the right side's end.
        if ((aRings.point[b].Y > aRings.point[a].Y) != (aRings.point[b2].Y > aRings.point[a2].Y)) {
            return false;
        }
        const std::size_t beforeA = aRings.prev[a], afterA2 = aRings.next[a2];
        const std::size_t beforeB2 = aRings.prev[b2], afterB = aRings.next[b];
        aRings.next[beforeA] = afterA2;
        aRings.prev[afterA2] = beforeA;
        aRings.next[beforeB2] = afterB;
        aRings.prev[afterB] = beforeB2;
        for (const std::size_t v : {a, b, a2, b2}) {
            aRings.dropped[v] = true;
        }
    }
    return true;
}

// The band's union cut to its window. Every vertex of the union stays, even one that the rounding of
// the crossing point beside it puts in line with its neighbours: one run keeps it.
bool cutToWindow(const Paths& aUnited, const Path& aWindow, Paths& aPiece)
{
    try {
        ClipperLib::Clipper clipper;
        clipper.PreserveCollinear(true);
        clipper.AddPaths(aUnited, ClipperLib::ptSubject, true);
        clipper.AddPath(aWindow, ClipperLib::ptClip, true);
        return clipper.Execute(ClipperLib::ctIntersection, aPiece, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    } catch (const ClipperLib::clipperException& e) {
        throw rtl::EMathError(std::string("Polygon clipper: ") + e.what());
    }
}

}  // namespace

namespace clipper_paths {

bool UniteInBands(const std::vector<const Path*>& aSubject, const std::vector<const Path*>& aClip, Paths& aSolution)
{
    std::vector<const Path*> paths(aSubject);
    paths.insert(paths.end(), aClip.begin(), aClip.end());
    std::vector<Span> spans(paths.size());
    std::vector<cInt> xs;
    cInt minX = std::numeric_limits<cInt>::max(), minY = minX;
    cInt maxX = std::numeric_limits<cInt>::min(), maxY = maxX;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        if (paths[i]->empty()) {
            spans[i] = {1, 0};
            continue;
        }
        spans[i] = {(*paths[i])[0].X, (*paths[i])[0].X};
        for (const IntPoint& p : *paths[i]) {
            spans[i].minX = std::min(spans[i].minX, p.X);
            spans[i].maxX = std::max(spans[i].maxX, p.X);
            minX = std::min(minX, p.X);
            maxX = std::max(maxX, p.X);
            minY = std::min(minY, p.Y);
            maxY = std::max(maxY, p.Y);
            xs.push_back(p.X);
        }
    }
    if (xs.size() < 2 * kBandVertices) {
        return false;
    }
    const std::vector<cInt> cuts = chooseCuts(paths, spans, xs);
    if (cuts.empty()) {
        return false;
    }
    // Each band united with every path reaching into it, then cut to the band.
    Rings rings;
    std::vector<std::size_t> bandStart;
    const std::size_t bands = cuts.size() + 1;
    std::vector<std::vector<const Path*>> subjects(bands), clips(bands);
    for (std::size_t i = 0; i < paths.size(); ++i) {
        if (spans[i].minX > spans[i].maxX) {
            continue;
        }
        const auto first = static_cast<std::size_t>(std::upper_bound(cuts.begin(), cuts.end(), spans[i].minX) - cuts.begin());
        const auto last = static_cast<std::size_t>(std::upper_bound(cuts.begin(), cuts.end(), spans[i].maxX) - cuts.begin());
        for (std::size_t band = first; band <= last; ++band) {
            (i < aSubject.size() ? subjects : clips)[band].push_back(paths[i]);
        }
    }
    for (std::size_t band = 0; band < bands; ++band) {
        Paths united;
        if (!ClipPathRefs(subjects[band], clips[band], coUnion, united)) {
            return false;
        }
        // The outer bands are cut on their inner side only.
        const cInt lo = band == 0 ? minX - 1 : cuts[band - 1];
        const cInt hi = band == cuts.size() ? maxX + 1 : cuts[band];
        const Path window{{lo, minY - 1}, {hi, minY - 1}, {hi, maxY + 1}, {lo, maxY + 1}};
        Paths piece;
        if (!cutToWindow(united, window, piece)) {
            return false;
        }
        bandStart.push_back(rings.point.size());
        for (const Path& p : piece) {
            rings.add(p);
        }
    }
    bandStart.push_back(rings.point.size());
    // Join along each cut: its left band's sides on it with its right band's.
    for (std::size_t k = 0; k < cuts.size(); ++k) {
        std::vector<CutSide> left, right;
        if (!sidesOnCut(rings, bandStart[k], bandStart[k + 1], cuts[k], left) ||
            !sidesOnCut(rings, bandStart[k + 1], bandStart[k + 2], cuts[k], right) || !joinAcross(rings, left, right)) {
            return false;
        }
    }
    // The joined rings, each from its first vertex left.
    Paths solution;
    std::vector<bool> taken(rings.point.size(), false);
    for (std::size_t v = 0; v < rings.point.size(); ++v) {
        if (rings.dropped[v] || taken[v]) {
            continue;
        }
        Path ring;
        std::size_t at = v;
        do {
            if (rings.dropped[at] || taken[at]) {
                return false;
            }
            taken[at] = true;
            ring.push_back(rings.point[at]);
            at = rings.next[at];
        } while (at != v);
        if (ring.size() < 3) {
            return false;
        }
        solution.push_back(std::move(ring));
    }
    aSolution = std::move(solution);
    return true;
}

}  // namespace clipper_paths
