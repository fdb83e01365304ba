#include "pcb/detail/GroupedUnion.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <iterator>
#include <limits>
#include <numeric>
#include <vector>

#include "geometry/ClipperConnector.h"
#include "geometry/ShapeBuilder.h"

namespace clipper_detail {

namespace {

struct Box {
    std::int64_t xl = std::numeric_limits<std::int64_t>::max();
    std::int64_t yl = std::numeric_limits<std::int64_t>::max();
    std::int64_t xh = std::numeric_limits<std::int64_t>::min();
    std::int64_t yh = std::numeric_limits<std::int64_t>::min();
};

Box boxOf(const TPolygon& aPolygon)
{
    Box b;
    for (const TIntPoint& p : aPolygon) {
        b.xl = std::min(b.xl, p.X);
        b.yl = std::min(b.yl, p.Y);
        b.xh = std::max(b.xh, p.X);
        b.yh = std::max(b.yh, p.Y);
    }
    return b;
}

class DisjointSets {
public:
    explicit DisjointSets(std::size_t n) : parent_(n) { std::iota(parent_.begin(), parent_.end(), std::size_t{0}); }
    std::size_t Find(std::size_t i)
    {
        while (parent_[i] != i) {
            parent_[i] = parent_[parent_[i]];
            i = parent_[i];
        }
        return i;
    }
    // The smaller index stays the root, so a group is known by its first member.
    void Unite(std::size_t a, std::size_t b)
    {
        a = Find(a);
        b = Find(b);
        if (a != b) {
            parent_[std::max(a, b)] = std::min(a, b);
        }
    }

private:
    std::vector<std::size_t> parent_;
};

// Members of each group in index order, groups in the order of their first member. A sweep along x
// keeps the boxes still open at the current left edge; touching counts as meeting.
std::vector<std::vector<std::size_t>> groupsOf(const std::vector<Box>& aBoxes, const std::vector<std::size_t>& aUsed)
{
    std::vector<std::size_t> order = aUsed;
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return aBoxes[a].xl < aBoxes[b].xl; });
    DisjointSets sets(aBoxes.size());
    std::vector<std::size_t> open;
    for (const std::size_t i : order) {
        const Box& b = aBoxes[i];
        std::erase_if(open, [&](std::size_t k) { return aBoxes[k].xh < b.xl; });
        for (const std::size_t k : open) {
            if (aBoxes[k].yl <= b.yh && b.yl <= aBoxes[k].yh) {
                sets.Unite(i, k);
            }
        }
        open.push_back(i);
    }
    std::vector<std::vector<std::size_t>> groups;
    std::vector<std::size_t> groupOfRoot(aBoxes.size(), aBoxes.size());
    for (const std::size_t i : aUsed) {
        const std::size_t root = sets.Find(i);
        if (groupOfRoot[root] == aBoxes.size()) {
            groupOfRoot[root] = groups.size();
            groups.emplace_back();
        }
        groups[groupOfRoot[root]].push_back(i);
    }
    return groups;
}

// The members in square tiles of the group's box, sized to hold about aBatchSize shapes each.
std::vector<std::vector<std::size_t>> batchesOf(const std::vector<std::size_t>& aMembers,
                                                const std::vector<Box>& aBoxes, int aBatchSize)
{
    Box all;
    for (const std::size_t i : aMembers) {
        all.xl = std::min(all.xl, aBoxes[i].xl);
        all.yl = std::min(all.yl, aBoxes[i].yl);
        all.xh = std::max(all.xh, aBoxes[i].xh);
        all.yh = std::max(all.yh, aBoxes[i].yh);
    }
    const auto side = static_cast<std::size_t>(
        std::ceil(std::sqrt(static_cast<double>(aMembers.size()) / static_cast<double>(aBatchSize))));
    const auto cell = [side](std::int64_t v, std::int64_t lo, std::int64_t hi) {
        const double span = static_cast<double>(hi - lo) + 1.0;
        const double at = static_cast<double>(v - lo) / span * static_cast<double>(side);
        return std::min(side - 1, static_cast<std::size_t>(at));
    };
    std::vector<std::vector<std::size_t>> tiles(side * side);
    for (const std::size_t i : aMembers) {
        const Box& b = aBoxes[i];
        const std::size_t row = cell(b.yl / 2 + b.yh / 2, all.yl, all.yh);
        tiles[row * side + cell(b.xl / 2 + b.xh / 2, all.xl, all.xh)].push_back(i);
    }
    std::erase_if(tiles, [](const std::vector<std::size_t>& tile) { return tile.empty(); });
    return tiles;
}

// One run over the given members; member 0, the clip polygon, stays apart as in ShapesUnion. Every
// shape belongs to one run only, so its polygon is handed over.
bool uniteMembers(const std::vector<std::size_t>& aMembers, TPolygonSet& aPolygons, TPolygonSet& aSolution)
{
    TPolygonSet subject;
    TPolygonSet clip;
    subject.reserve(aMembers.size());
    for (const std::size_t i : aMembers) {
        (i == 0 ? clip : subject).push_back(std::move(aPolygons[i]));
    }
    return ClipPolygonSets(subject, clip, coUnion, aSolution);
}

bool uniteGroup(const std::vector<std::size_t>& aMembers, const std::vector<Box>& aBoxes, TPolygonSet& aPolygons,
                int aBatchSize, TPolygonSet& aSolution)
{
    if (aMembers.size() <= static_cast<std::size_t>(aBatchSize)) {
        return uniteMembers(aMembers, aPolygons, aSolution);
    }
    // Batch results keep their direction (holes run against their outer loops), so the final run
    // adds them up as they are.
    TPolygonSet batchResults;
    for (const std::vector<std::size_t>& batch : batchesOf(aMembers, aBoxes, aBatchSize)) {
        TPolygonSet united;
        if (!uniteMembers(batch, aPolygons, united)) {
            return false;
        }
        std::move(united.begin(), united.end(), std::back_inserter(batchResults));
    }
    return ClipPolygonSets(batchResults, {}, coUnion, aSolution);
}

}  // namespace

bool UniteLayerShapes(TOutlineLists& Lists, int aBatchSize)
{
    if (Lists.Count() <= aBatchSize) {
        return ShapesUnion(Lists);
    }
    if (!ListsContainLinesOnly(Lists)) {
        return false;
    }
    TPolygonSet polygons;
    try {
        polygons.push_back(OutlineListToPolygon(*Lists[0]));
    } catch (const std::exception&) {
        // As the single run: the clip polygon that cannot be converted is shown, and nothing is clipped.
        Lists[0]->ShowOutlineObjects();
        return false;
    }
    for (int i = 1; i < Lists.Count(); ++i) {
        polygons.push_back(OutlineListToPolygon(*Lists[i]));
    }
    std::vector<Box> boxes;
    std::vector<std::size_t> used;
    boxes.reserve(polygons.size());
    for (std::size_t i = 0; i < polygons.size(); ++i) {
        if (i > 0) {
            OrientPolygon(polygons[i]);
        }
        boxes.push_back(boxOf(polygons[i]));
        // An empty list adds nothing to a union.
        if (!polygons[i].empty()) {
            used.push_back(i);
        }
    }
    TPolygonSet solution;
    for (const std::vector<std::size_t>& group : groupsOf(boxes, used)) {
        TPolygonSet united;
        if (!uniteGroup(group, boxes, polygons, aBatchSize, united)) {
            return false;
        }
        std::move(united.begin(), united.end(), std::back_inserter(solution));
    }
    TOutlineLists result;
    if (!PolygonsToOutlineLists(solution, result)) {
        return false;
    }
    TBoardOutlineObjectList properties;
    properties.AddListProperties(*Lists[0]);
    Lists.Clear();
    for (const TBoardOutlineObjectListPtr& list : result) {
        list->AddListProperties(properties);
        Lists.Add(list);
    }
    return true;
}

}  // namespace clipper_detail
