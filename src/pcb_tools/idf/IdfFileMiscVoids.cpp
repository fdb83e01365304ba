// Misc outlines (route and place outlines and keepouts, via keepouts, place regions) as sections
// whose first loop is the outer boundary and whose further loops are the openings in it. Every list
// handled here is a working copy: the caller's lists and elements are never changed.
#include <algorithm>
#include <exception>
#include <memory>
#include <vector>

#include "geometry/ShapeBuilder.h"
#include "pcb_tools/idf/IdfFile.h"
#include "pcb_tools/idf/detail/OverlapCandidates.h"

namespace {

using idf_overlap::kMetresToClipUnits;
using idf_overlap::kShapeTolerance;

constexpr TLayerType kLayerOrder[] = {ltTOP, ltBOTTOM, ltBOTH, ltINNER, ltALL};
constexpr TSectionType kKindOrder[] = {stROUTE_OUTLINE, stPLACE_OUTLINE, stROUTE_KEEPOUT,
                                       stVIA_KEEPOUT,   stPLACE_KEEPOUT, stPLACE_REGION};

// One closed shape of the pool (or a run of elements that did not close), with the copy the
// overlap test clips: stroked, in clipper units, lines only.
struct PoolShape {
    TBoardOutlineObjectListPtr shape;
    TBoardOutlineObjectListPtr clipCopy;  // empty when the shape cannot be clipped at all
    idf_overlap::Box box;
    bool taken = false;
};

// The clip copy is made before the list's name and height are stored in the first element: that
// element's width would otherwise widen a round keepout by half the keepout's height when stroked.
TBoardOutlineObjectListPtr clipCopyOf(const TBoardOutlineObjectList& aShape)
{
    TOutlineLists copy;
    TBoardOutlineObjectList::AddListToObjectList(aShape, copy);
    try {
        TBoardOutlineObjectList::StrokeObjectLists(copy, kShapeTolerance);
        copy[0]->ApplyFactorExtended(kMetresToClipUnits);
    } catch (const std::exception&) {
        return nullptr;  // no number the clipper could hold: it overlaps nothing
    }
    return copy[0]->Count() > 0 && copy[0]->ContainsLinesOnly() ? copy[0] : nullptr;
}

bool overlap(const PoolShape& s, const PoolShape& t)
{
    if (!s.clipCopy || !t.clipCopy)
        return false;
    TOutlineLists pair;
    pair.Add(s.clipCopy);
    pair.Add(t.clipCopy);
    TOutlineLists common;
    try {
        return IntersectFirstWithRest(pair, common) && common.Count() > 0;
    } catch (const std::exception&) {
        return false;
    }
}

// Every list split into its closed shapes, in order; a run that does not close comes along as one
// further shape. Each shape keeps its list's name (also a run's), and carries name and height in its
// first element.
std::vector<PoolShape> buildPool(const TOutlineLists& aLists)
{
    std::vector<PoolShape> pool;
    for (const TBoardOutlineObjectListPtr& list : aLists) {
        TOutlineLists shapes;
        list->CreateShapesWithErrorList(kShapeTolerance, shapes);
        for (const TBoardOutlineObjectListPtr& shape : shapes) {
            shape->fListName = list->fListName;
            PoolShape& p = pool.emplace_back();
            p.shape = shape;
            p.clipCopy = clipCopyOf(*shape);
            if (p.clipCopy)
                p.box = idf_overlap::LinesBox(*p.clipCopy);
            if (!idf_overlap::IsFinite(p.box))
                p.clipCopy = nullptr;  // the clipper could not hold it
        }
        TBoardOutlineObjectList::SavePropertiesOfListsInFirstElement(shapes);
    }
    return pool;
}

// For each shape, the later shapes whose boxes touch its own, in pool order.
std::vector<std::vector<int>> laterNeighbours(const std::vector<PoolShape>& aPool)
{
    std::vector<idf_overlap::Box> boxes;
    std::vector<int> clippable;
    for (size_t i = 0; i < aPool.size(); ++i) {
        if (aPool[i].clipCopy) {
            boxes.push_back(aPool[i].box);
            clippable.push_back(static_cast<int>(i));
        }
    }
    std::vector<std::vector<int>> neighbours(aPool.size());
    for (const auto& [a, b] : idf_overlap::TouchingBoxPairs(boxes))
        neighbours[static_cast<size_t>(clippable[static_cast<size_t>(a)])].push_back(
            clippable[static_cast<size_t>(b)]);
    return neighbours;
}

}  // namespace

void TIdfFile::MiscOutlineSectionsToIdfWithVoidHandling(const TOutlineLists& aLists, int aIdfVersion)
{
    TBoardOutlineObjectList::TGroupSet layers;
    GroupMiscOutlineListsByLayer(aLists, layers);
    for (const std::shared_ptr<TOutlineLists>& layer : layers) {
        TBoardOutlineObjectList::TGroupSet kinds;
        GroupMiscOutlineListsByType(*layer, kinds);
        for (const std::shared_ptr<TOutlineLists>& kind : kinds) {
            TOutlineLists gathered;
            FindAndAddVoidsToMiscIdfOutlines(*kind, gathered);
            HandleMiscOutlineShapesAndSendToIdf(gathered, aIdfVersion);
        }
    }
}

void TIdfFile::GroupMiscOutlineListsByLayer(const TOutlineLists& aLists, TBoardOutlineObjectList::TGroupSet& GroupedLists)
{
    for (const TLayerType layer : kLayerOrder) {
        auto group = std::make_shared<TOutlineLists>();
        const std::string text = LayerTypeStringFromLayerType(layer);
        for (const TBoardOutlineObjectListPtr& list : aLists)
            if (list->fLayerName == text)
                TBoardOutlineObjectList::AddListToObjectList(*list, *group);
        if (group->Count() > 0)
            GroupedLists.Add(group);
    }
    // A list on no known layer is left out; said here, or an export would report success without it.
    for (const TBoardOutlineObjectListPtr& list : aLists) {
        const bool known = std::any_of(std::begin(kLayerOrder), std::end(kLayerOrder), [&](TLayerType layer) {
            return list->fLayerName == LayerTypeStringFromLayerType(layer);
        });
        if (!known)
            FWarningLog.Add("Misc outline not exported, unknown layer : " + list->fListName + " | " +
                            list->fLayerName);
    }
}

void TIdfFile::GroupMiscOutlineListsByType(const TOutlineLists& aLists, TBoardOutlineObjectList::TGroupSet& GroupedLists)
{
    for (const TSectionType kind : kKindOrder) {
        auto group = std::make_shared<TOutlineLists>();
        for (const TBoardOutlineObjectListPtr& list : aLists)
            if (ShapeTypeToSectionType(list->fOutlineType) == kind)
                TBoardOutlineObjectList::AddListToObjectList(*list, *group);
        if (group->Count() > 0)
            GroupedLists.Add(group);
    }
}

bool TIdfFile::FindAndAddVoidsToMiscIdfOutlines(const TOutlineLists& Lists, TOutlineLists& OutlineLists)
{
    std::vector<PoolShape> pool = buildPool(Lists);
    // Shapes whose boxes do not touch cannot overlap, so only box neighbours are clipped.
    const std::vector<std::vector<int>> neighbours = laterNeighbours(pool);
    const int before = OutlineLists.Count();
    for (size_t s = 0; s < pool.size(); ++s) {
        if (pool[s].taken)
            continue;
        // Every earlier shape is taken, so the first remaining shape's later neighbours are all the
        // remaining shapes it could overlap, in pool order.
        pool[s].taken = true;
        auto gathered = std::make_shared<TBoardOutlineObjectList>();
        gathered->SetOwnsObjects(true);
        gathered->AddListProperties(*pool[s].shape);
        gathered->AddDataFromList(*pool[s].shape);
        for (const int t : neighbours[s]) {
            PoolShape& other = pool[static_cast<size_t>(t)];
            if (other.taken || !overlap(pool[s], other))
                continue;
            other.taken = true;
            TBoardOutlineObjectList closed;
            closed.AddDataFromList(*other.shape);
            closed.MakeShapeExt(kShapeTolerance);  // a run that does not close comes as it is
            gathered->AddDataFromList(closed);
        }
        gathered->RestoreListPropertiesFromFirstElement();
        OutlineLists.Add(gathered);
    }
    return OutlineLists.Count() > before;
}

bool TIdfFile::HandleMiscOutlineShapesAndSendToIdf(const TOutlineLists& aGroupedLists, int aIdfVersion)
{
    bool added = false;
    for (const TBoardOutlineObjectListPtr& group : aGroupedLists) {
        const TSectionType kind = ShapeTypeToSectionType(group->fOutlineType);
        const TLayerType layer = LayerTypeFromLayerStr(group->fLayerName, aIdfVersion);
        TOutlineLists shapes;
        group->CreateShapesWithErrorList(kShapeTolerance, shapes);
        // A run that does not close is no loop: written, it would leave an open loop in the file.
        const int closedCount = static_cast<int>(
            std::count_if(shapes.begin(), shapes.end(), [](const TBoardOutlineObjectListPtr& l) { return l->fClosed; }));
        if (closedCount < shapes.Count()) {
            FErrorLog.Add("Misc outline not exported, shapes do not close : " + group->fListName);
            for (int i = shapes.Count() - 1; i >= 0; --i)
                if (!shapes[i]->fClosed)
                    shapes.Delete(i);
        }
        if (shapes.Count() == 0)
            continue;
        TBoardOutlineObjectList::MoveLargestShapeToTopOfList(shapes);
        TBoardOutlineObjectList joined;
        joined.SetOwnsObjects(true);
        joined.MoveObjectsFromLists(shapes);  // loops 0 (the outer shape), 1, 2 ...
        if (AddSectionWithOffsetFromOutlineObjectList(std::string(), kind, layer, joined, utMETRE) >= 0)
            added = true;
    }
    return added;
}
