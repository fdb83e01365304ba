/*
 * Turns small drawn pictures into rectangles of black pixels, merges these along rows and then
 * upwards, and unites them into outlines. Expected values are written out for the simple pictures;
 * for random ones the quick vertical merge and the direct picture reading are compared with the
 * same work done in separate steps. In the output y grows upwards, so the last picture row is at y
 * = 0 and comes first. The merges change their lists in place, so a comparison needs a set for
 * each way.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "pcb/PolygonClipper.h"
#include "pcb/PolygonClipperTestSupport.h"
#include "platform/vcl/Bitmap.h"
#include "support/GeometryAssertions.h"

using namespace clipper_test;

namespace {

using Rect = std::tuple<double, double, double, double>;

// A picture drawn as text rows, top row first: '#' is black, anything else white.
TBitmap picture(const std::vector<std::string>& aRows)
{
    // The width is that of the first row, so the other rows must be at least as long; without rows
    // the bitmap is 0 by 0.
    TBitmap bitmap(aRows.empty() ? 0 : static_cast<int>(aRows[0].size()), static_cast<int>(aRows.size()));
    for (int y = 0; y < bitmap.Height(); ++y) {
        for (int x = 0; x < bitmap.Width(); ++x) {
            if (aRows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] == '#') {
                bitmap.SetPixel(x, y, rtl::clBlack);
            }
        }
    }
    return bitmap;
}

std::vector<Rect> rectanglesOf(const TBoardOutlineObjectList& aList)
{
    std::vector<Rect> result;
    for (const TOutlineObjectPtr& e : aList) {
        EXPECT_EQ(e->FElement, etRectangle);
        result.emplace_back(e->FX1, e->FY1, e->FX2, e->FY2);
    }
    return result;
}

std::vector<Rect> rectanglesOf(const TOutlineLists& aRows)
{
    std::vector<Rect> result;
    for (const TBoardOutlineObjectListPtr& row : aRows) {
        const std::vector<Rect> rects = rectanglesOf(*row);
        result.insert(result.end(), rects.begin(), rects.end());
        // The mark makes an empty row visible too. Coordinates in the row tests are never
        // negative, so it cannot be mistaken for a rectangle.
        result.emplace_back(-1, -1, -1, -1);  // row boundary
    }
    return result;
}

TEST(BitmapRectangles, PicturesAsRectangles)
{
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        bool optimise;
        std::vector<Rect> rectangles;
    };
    // A rectangle is left, bottom, right, top, with the far edges one past the last pixel. In the
    // last case the top row's pixel spans y from 1 to 2 and the bottom row's from 0 to 1, and the
    // bottom one is listed first.
    const std::vector<Case> cases = {
        {"one pixel", {"#"}, false, {{0, 0, 1, 1}}},
        {"row of five", {"#####"}, false, {{0, 0, 5, 1}}},
        {"two apart", {"#.#"}, false, {{0, 0, 1, 1}, {2, 0, 3, 1}}},
        {"square", {"###", "###", "###"}, false, {{0, 0, 3, 1}, {0, 1, 3, 2}, {0, 2, 3, 3}}},
        {"square merged", {"###", "###", "###"}, true, {{0, 0, 3, 3}}},
        // The long leg goes up in one piece; the foot's run is wider and stays apart.
        {"L figure", {"#..", "#..", "###"}, true, {{0, 0, 3, 1}, {0, 1, 1, 3}}},
        {"top row highest", {"#.", ".#"}, false, {{1, 0, 2, 1}, {0, 1, 1, 2}}},
    };
    TAltiumPolygonClipper clipper;
    for (const Case& c : cases) {
        TBitmap bitmap = picture(c.rows);
        TBoardOutlineObjectList list;
        EXPECT_TRUE(clipper.BitMapToList(bitmap, false, c.optimise, list)) << c.name;
        EXPECT_EQ(rectanglesOf(list), c.rectangles) << c.name;
        EXPECT_EQ(bitmap.PixelFormat(), pf8bit) << c.name;
    }

    TBitmap blank = picture({"...", "..."});
    TBoardOutlineObjectList list;
    EXPECT_FALSE(clipper.BitMapToList(blank, false, true, list));
    EXPECT_EQ(list.Count(), 0);
}

TEST(BitmapRectangles, RowsAndRowMerging)
{
    TAltiumPolygonClipper clipper;
    // BitmapRowsToList gives one rectangle per pixel without merging and one list per picture row,
    // from the bottom up. The blank bottom row keeps an empty list, so the list index still equals
    // the row's height.
    TBitmap bitmap = picture({"#.", "##", ".."});
    TOutlineLists rows;
    ASSERT_TRUE(clipper.BitmapRowsToList(bitmap, rows));
    EXPECT_EQ(rectanglesOf(rows), (std::vector<Rect>{{-1, -1, -1, -1},
                                                     {0, 1, 1, 2}, {1, 1, 2, 2}, {-1, -1, -1, -1},
                                                     {0, 2, 1, 3}, {-1, -1, -1, -1}}));

    TBoardOutlineObjectList row;
    EXPECT_TRUE(clipper.BitmapRowToList(1, 10, 20, bitmap, row));
    EXPECT_EQ(rectanglesOf(row), (std::vector<Rect>{{10, 20, 11, 21}, {11, 20, 12, 21}}));
    EXPECT_FALSE(clipper.BitmapRowToList(2, 0, 0, bitmap, row));

    // Only rectangles merge; touching means exactly.
    TBoardOutlineObjectList mixed;
    mixed.AddBoundingRectangle(0, 0, 1, 1);
    mixed.AddLine(1, 0, 2, 0);
    EXPECT_FALSE(clipper.OptimiseBitmapRow(mixed));
    EXPECT_EQ(mixed.Count(), 2);
    TBoardOutlineObjectList near;
    near.AddBoundingRectangle(0, 0, 1, 1);
    // The gap of 0.000001 is enough to stop the first merge, while the second and third share x =
    // 2 exactly and become 1.000001 to 3.
    near.AddBoundingRectangle(1.000001, 0, 2, 1);
    near.AddBoundingRectangle(2, 0, 3, 1);
    EXPECT_TRUE(clipper.OptimiseBitmapRow(near));
    EXPECT_EQ(rectanglesOf(near), (std::vector<Rect>{{0, 0, 1, 1}, {1.000001, 0, 3, 1}}));
}

// The vertical merge as written: every rectangle, row by row from the bottom, grown by the
// scan of the rows above it.
void mergeByScan(TAltiumPolygonClipper& aClipper, TOutlineLists& aRows)
{
    // The counts are read again on each pass because a merge can take rectangles out of rows the
    // loops have yet to reach. Going from the bottom up lets one rectangle grow through several
    // rows.
    for (int r = 0; r < aRows.Count(); ++r) {
        for (int p = 0; p < aRows[r]->Count(); ++p) {
            aClipper.MergeWithRectanglesAbove(r, p, aRows);
        }
    }
}

TEST(BitmapRectangles, VerticalMergeEqualsTheScan)
{
    TAltiumPolygonClipper clipper;
    std::mt19937 rng(2024);
    for (int trial = 0; trial < 20; ++trial) {
        // Runs on a coarse grid, so that equal edges are common; some rows hold runs of another
        // height or rows out of order, which the scan treats as it finds them.
        TOutlineLists byIndex;
        TOutlineLists byScan;
        const int height = 3 + static_cast<int>(rng() % 12);
        for (int r = 0; r < height; ++r) {
            auto row = newList();
            double x = 0;
            // In every fourth trial, rows 1, 4, 7 and so on are lifted by one unit, to the height
            // of the row after them.
            const double y = (trial % 4 == 0 && r % 3 == 1) ? r + 1 : r;
            while (x < 12) {
                const double width = 1 + rng() % 3;
                if (rng() % 2 == 0) {
                    row->AddBoundingRectangle(x, y, x + width, y + 1 + (rng() % 7 == 0 ? 1 : 0));
                }
                // The gap to the next run is 0 or 1, so some neighbours touch; the width of at
                // least 1 keeps the loop moving.
                x += width + (rng() % 2);
            }
            TBoardOutlineObjectList::AddListToObjectList(*row, byIndex);
            TBoardOutlineObjectList::AddListToObjectList(*row, byScan);
        }
        clipper.OptimiseBitmapVertically(byIndex);
        mergeByScan(clipper, byScan);
        EXPECT_EQ(rectanglesOf(byIndex), rectanglesOf(byScan)) << "trial " << trial;
    }
}

TEST(BitmapRectangles, PictureReadAsRunsEqualsTheRowsMergedAsWritten)
{
    TAltiumPolygonClipper clipper;
    std::mt19937 rng(99);
    for (int trial = 0; trial < 12; ++trial) {
        const int width = 1 + static_cast<int>(rng() % 17);
        const int height = 1 + static_cast<int>(rng() % 13);
        TBitmap bitmap(width, height);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                if (rng() % 3 != 0) {
                    bitmap.SetPixel(x, y, rtl::clBlack);
                }
            }
        }
        for (const bool optimise : {false, true}) {
            TOutlineLists rows;
            // The long way: pixels as rectangles, merged along each row, then upwards if asked,
            // and flattened into one list. Loop count and labels are compared as well as the
            // rectangles.
            clipper.BitmapRowsToList(bitmap, rows);
            clipper.OptimiseBitmapRowLists(rows);
            if (optimise) {
                clipper.OptimiseBitmapVertically(rows);
            }
            TBoardOutlineObjectList written;
            written.MoveObjectsFromLists(rows);
            TBoardOutlineObjectList list;
            clipper.BitMapToList(bitmap, false, optimise, list);
            EXPECT_EQ(rectanglesOf(list), rectanglesOf(written)) << "trial " << trial;
            EXPECT_EQ(list.fNumLoops, written.fNumLoops) << "trial " << trial;
            for (int i = 0; i < list.Count() && i < written.Count(); ++i) {
                EXPECT_EQ(list[i]->FLoopLabel, written[i]->FLoopLabel) << "trial " << trial;
            }
        }
    }
}

TEST(BitmapRectangles, SolidSquareUnitesIntoOneLoop)
{
    TAltiumPolygonClipper clipper;
    TBitmap bitmap = picture({"###", "###", "###"});
    TBoardOutlineObjectList list;
    ASSERT_TRUE(clipper.BitMapToList(bitmap, false, false, list));
    // Pixels to board units (1 mil each), as the board data engine scales them.
    list.ApplyFactor(10000);
    TOutlineLists shapes;
    // Three runs of 3 × 1 become one square of side 30000 after the factor of 10000, so the area
    // is 9e8. The three rectangles must still be in the list afterwards, since the second call
    // takes the same input.
    ASSERT_TRUE(clipper.BitMapListToShapes(list, shapes));
    ASSERT_EQ(shapes.Count(), 1);
    EXPECT_TRUE(geometry_assert::IsClosedChain(*shapes[0], 0));
    EXPECT_EQ(shapes[0]->Count(), 4);
    EXPECT_DOUBLE_EQ(std::fabs(OutlineListArea(*shapes[0])), 9e8);
    EXPECT_EQ(list.Count(), 3);

    TOutlineLists united;
    ASSERT_TRUE(clipper.BitMapListToShapesExt(list, united));
    ASSERT_EQ(united.Count(), 1);
    EXPECT_DOUBLE_EQ(std::fabs(OutlineListArea(*united[0])), 9e8);

    TOutlineLists none;
    TBoardOutlineObjectList empty;
    // An empty list counts as success with no shapes, unlike a blank picture, for which
    // BitMapToList returns false.
    EXPECT_TRUE(clipper.BitMapListToShapes(empty, none));
    EXPECT_EQ(none.Count(), 0);
}

}  // namespace
