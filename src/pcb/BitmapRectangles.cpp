// A monochrome picture as rectangles: one per ink pixel, runs of a row merged, and runs of equal
// edges in consecutive rows merged upwards; the rectangles united into shapes on request.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "geometry/ClipperConnector.h"
#include "pcb/PolygonClipper.h"
#include "rtl/StringList.h"

namespace {

constexpr double ElementTolerance = 1000.0;
constexpr rtl::TColor Ink = rtl::clBlack;

// The ink of one pixel row as unit rectangles; the picture is in 8 bits per pixel already.
bool appendRowInk(const TBitmap& aBitMap, int aRow, double aStartX, double aStartY, TBoardOutlineObjectList& aList)
{
    bool any = false;
    for (int column = 0; column < aBitMap.Width(); ++column) {
        if (aBitMap.Pixel(column, aRow) == Ink) {
            aList.AddBoundingRectangle(aStartX + column, aStartY, aStartX + column + 1, aStartY + 1);
            any = true;
        }
    }
    return any;
}

// The ink of one pixel row as one rectangle per run of touching pixels: what the row's unit
// rectangles become when the row is merged, without making them first.
void appendRowRuns(const TBitmap& aBitMap, int aRow, double aY, TBoardOutlineObjectList& aList)
{
    const int width = aBitMap.Width();
    for (int column = 0; column < width; ++column) {
        if (aBitMap.Pixel(column, aRow) != Ink) {
            continue;
        }
        const int start = column;
        while (column + 1 < width && aBitMap.Pixel(column + 1, aRow) == Ink) {
            ++column;
        }
        aList.AddBoundingRectangle(start, aY, column + 1, aY + 1);
    }
}

// The rectangles of the rows, found by bottom, left and right edge, in the order a scan of the rows
// from the bottom up would meet them. Removing a rectangle only marks it; a row drops its marked
// rectangles when it is compacted.
class RectanglesByEdges {
public:
    explicit RectanglesByEdges(const TOutlineLists& aRows)
    {
        std::size_t count = 0;
        for (const TBoardOutlineObjectListPtr& row : aRows) {
            count += static_cast<std::size_t>(row->Count());
        }
        entries_.reserve(count);
        removed_.reserve(count / 4);
        for (int row = 0; row < aRows.Count(); ++row) {
            for (const TOutlineObjectPtr& e : *aRows[row]) {
                entries_[Key{e->FY1, e->FX1, e->FX2}].push_back({row, e.get()});
            }
        }
    }

    // The first rectangle above row aAfterRow with these edges that is still in place, and its row;
    // nullptr when none.
    TOutlineObject* FirstAbove(int aAfterRow, double aBottom, double aLeft, double aRight, int& aRow)
    {
        const auto found = entries_.find(Key{aBottom, aLeft, aRight});
        if (found == entries_.end()) {
            return nullptr;
        }
        const std::vector<Entry>& entries = found->second;
        auto it = std::upper_bound(entries.begin(), entries.end(), aAfterRow,
                                   [](int row, const Entry& entry) { return row < entry.row; });
        for (; it != entries.end(); ++it) {
            if (!removed_.contains(it->element)) {
                aRow = it->row;
                return it->element;
            }
        }
        return nullptr;
    }

    void Remove(const TOutlineObject* aElement) { removed_.insert(aElement); }

    void Compact(TBoardOutlineObjectList& aRow) const
    {
        if (removed_.empty()) {
            return;
        }
        std::vector<TOutlineObjectPtr> kept;
        kept.reserve(static_cast<std::size_t>(aRow.Count()));
        for (const TOutlineObjectPtr& e : aRow) {
            if (!removed_.contains(e.get())) {
                kept.push_back(e);
            }
        }
        if (static_cast<int>(kept.size()) == aRow.Count()) {
            return;
        }
        aRow.Clear();
        for (TOutlineObjectPtr& e : kept) {
            aRow.Add(std::move(e));
        }
    }

private:
    struct Key {
        double bottom;
        double left;
        double right;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const
        {
            std::size_t h = 0;
            for (const double v : {k.bottom, k.left, k.right}) {
                // Adding 0.0 makes -0.0 hash as 0.0, which it equals.
                const double normal = v + 0.0;
                std::uint64_t bits = 0;
                std::memcpy(&bits, &normal, sizeof bits);
                h = h * 1000003u ^ std::hash<std::uint64_t>{}(bits);
            }
            return h;
        }
    };
    struct Entry {
        int row;
        TOutlineObject* element;
    };

    std::unordered_map<Key, std::vector<Entry>, KeyHash> entries_;
    std::unordered_set<const TOutlineObject*> removed_;
};

}  // namespace

bool TAltiumPolygonClipper::BitMapToList(TBitmap& aBitMap, bool /*aRectanglesToLines*/, bool aOptimise,
                                         TBoardOutlineObjectList& BitMapList)
{
    // The rows, bottom row first, each merged as OptimiseBitmapRowLists would merge it.
    aBitMap.SetPixelFormat(pf8bit);
    const int height = aBitMap.Height();
    TOutlineLists rows;
    for (int row = height - 1; row >= 0; --row) {
        TBoardOutlineObjectListPtr list = NewOwningList();
        appendRowRuns(aBitMap, row, height - 1 - row, *list);
        rows.Add(list);
    }
    if (aOptimise) {
        OptimiseBitmapVertically(rows);
    }
    BitMapList.MoveObjectsFromLists(rows);
    return BitMapList.Count() > 0;
}

bool TAltiumPolygonClipper::BitMapListToShapes(const TBoardOutlineObjectList& aLists, TOutlineLists& Shapes)
{
    TOutlineLists singles;
    aLists.MoveObjectsToLists(singles);
    rtl::TStringList errors;
    return ElementsToShapesExt(singles, Shapes, errors);
}

bool TAltiumPolygonClipper::BitMapListToShapesExt(const TBoardOutlineObjectList& aList, TOutlineLists& Shapes)
{
    TOutlineLists polygons;
    TBoardOutlineObjectList copy;
    copy.SetOwnsObjects(true);
    copy.AddFromList(aList);
    if (!copy.ElementsToPolygons(ElementTolerance, polygons) || !UnionOutlineListsWithFirst(polygons)) {
        return false;
    }
    fCommandList.MoveObjectsFromListsToLists(polygons, Shapes);
    return true;
}

bool TAltiumPolygonClipper::BitmapRowsToList(TBitmap& aBitMap, TOutlineLists& Rows)
{
    aBitMap.SetPixelFormat(pf8bit);
    const int height = aBitMap.Height();
    for (int row = 0; row < height; ++row) {
        TBoardOutlineObjectListPtr list = NewOwningList();
        appendRowInk(aBitMap, row, 0, height - 1 - row, *list);
        Rows.Insert(0, list);
    }
    return Rows.Count() > 0;
}

bool TAltiumPolygonClipper::BitmapRowToList(int aYval, double aStartLX, double aStartLY, TBitmap& aBitMap,
                                            TBoardOutlineObjectList& List)
{
    aBitMap.SetPixelFormat(pf8bit);
    return appendRowInk(aBitMap, aYval, aStartLX, aStartLY, List);
}

bool TAltiumPolygonClipper::OptimiseBitmapRow(TBoardOutlineObjectList& List)
{
    if (!List.ContainsRectanglesOnly()) {
        return false;
    }
    // Rectangles that continue a run are dropped in one pass rather than deleted one by one.
    std::vector<TOutlineObjectPtr> kept;
    for (int k = 0; k < List.Count(); ++k) {
        const TOutlineObjectPtr& next = List[k];
        if (k > 0 && next->FX1 == List[k - 1]->FX2) {
            kept.back()->FX2 = next->FX2;
            kept.back()->FY2 = next->FY2;
        } else {
            kept.push_back(next);
        }
    }
    List.Clear();
    for (TOutlineObjectPtr& e : kept) {
        List.Add(std::move(e));
    }
    return List.Count() > 0;
}

void TAltiumPolygonClipper::OptimiseBitmapRowLists(TOutlineLists& Lists)
{
    TOutlineLists merged;
    for (const TBoardOutlineObjectListPtr& row : Lists) {
        TBoardOutlineObjectListPtr copy = NewOwningList();
        copy->AddFromList(*row);
        OptimiseBitmapRow(*copy);
        merged.Add(copy);
    }
    Lists.Clear();
    fCommandList.MoveObjectsFromListsToLists(merged, Lists);
}

void TAltiumPolygonClipper::OptimiseBitmapVertically(TOutlineLists& Lists)
{
    RectanglesByEdges above(Lists);
    for (int r = 0; r < Lists.Count(); ++r) {
        // What the rows below took from this row is gone before its turn comes.
        above.Compact(*Lists[r]);
        for (const TOutlineObjectPtr& rectangle : *Lists[r]) {
            int row = r;
            TOutlineObject* partner = nullptr;
            while ((partner = above.FirstAbove(row, rectangle->FY2, rectangle->FX1, rectangle->FX2, row)) != nullptr) {
                rectangle->FY2 = partner->FY2;
                above.Remove(partner);
            }
        }
    }
}

void TAltiumPolygonClipper::MergeWithRectanglesAbove(int aStartRow, int aRowPos, TOutlineLists& Lists)
{
    TOutlineObject& rectangle = *Lists[aStartRow]->GetRecord(aRowPos);
    const double left = rectangle.FX1;
    const double right = rectangle.FX2;
    for (int r = aStartRow + 1; r < Lists.Count(); ++r) {
        TBoardOutlineObjectList& row = *Lists[r];
        for (int p = 0; p < row.Count(); ++p) {
            const TOutlineObject& candidate = *row[p];
            if (candidate.FY1 == rectangle.FY2 && candidate.FX1 == left && candidate.FX2 == right) {
                rectangle.FY2 = candidate.FY2;
                row.Delete(p);
                break;
            }
        }
    }
}
