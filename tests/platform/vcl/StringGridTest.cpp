/*
 * Checks a string grid that works without a screen: cell storage, the mapping from pixels to
 * cells, text widths, mouse and key input, and painting that is recorded. Each test but the scroll
 * bar one starts from the Grid fixture, whose fixed sizes let the expected coordinates be worked
 * out by hand. Its handlers write presses and clicks to a list, so a test can see what the grid
 * passed on as well as where the current cell went. Cells are addressed column first, then row.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "platform/os/sim/LinuxOs.h"
#include "platform/vcl/StringGrid.h"
#include "rtl/Exception.h"

namespace {

// Three columns 50, 60 and 70 wide, rows 15 high, one fixed row and column, grid lines on.
struct Grid {
    TStringGrid grid{"Grid"};
    std::vector<std::string> events;

    Grid()
    {
        grid.SetColCount(3);
        grid.SetRowCount(4);
        grid.SetDefaultRowHeight(15);
        grid.SetColWidths(0, 50);
        grid.SetColWidths(1, 60);
        grid.SetColWidths(2, 70);
        grid.OnMouseDown = [this](TMouseButton b, TShiftState s, int x, int y) {
            events.push_back("down " + std::to_string(b) + " " + std::to_string(s) + " " + std::to_string(x) + "," +
                             std::to_string(y));
        };
        grid.OnClick = [this] { events.push_back("click"); };
        grid.OnDblClick = [this] { events.push_back("dblclick"); };
    }
};

TEST(StringGrid, ResizingKeepsCellsAndBadIndexesRaise)
{
    Grid g;
    g.grid.SetCells(2, 3, "kept");
    g.grid.SetRowCount(10);
    g.grid.SetColCount(5);
    EXPECT_EQ(g.grid.Cells(2, 3), "kept");
    EXPECT_EQ(g.grid.Cells(4, 9), "");
    EXPECT_EQ(g.grid.ColWidths(4), 64) << "new columns take the default width";
    g.grid.SetRowCount(2);
    EXPECT_THROW(g.grid.Cells(2, 3), rtl::EListError);
    EXPECT_THROW(g.grid.SetCells(5, 0, "x"), rtl::EListError);
    EXPECT_THROW(g.grid.ColWidths(-1), rtl::EListError);
    g.grid.SetDefaultColWidth(130);
    EXPECT_EQ(g.grid.ColWidths(0), 130);
    EXPECT_EQ(g.grid.ColWidths(4), 130);
}

TEST(StringGrid, MouseToCellFollowsWidthsLinesAndRowHeight)
{
    Grid g;
    // Each column and row is followed by a 1-pixel line.
    const std::vector<std::tuple<int, int, int, int>> cases = {
        {0, 0, 0, 0},   {50, 15, 0, 0}, {51, 16, 1, 1},   {111, 47, 1, 2},
        {112, 48, 2, 3}, {182, 63, 2, 3}, {183, 10, -1, -1}, {10, 64, -1, -1}, {-1, 5, -1, -1},
    };
    for (const auto& [x, y, col, row] : cases) {
        // No case expects 7, so a result the call leaves unset is noticed.
        int c = 7;
        int r = 7;
        g.grid.MouseToCell(x, y, c, r);
        EXPECT_EQ(c, col) << x << "," << y;
        EXPECT_EQ(r, row) << x << "," << y;
    }
    EXPECT_EQ(g.grid.CellRect(2, 1), (TRect{112, 16, 182, 31}));
    // Without lines nothing is added between columns: the left edge is 50 + 60 = 110 and the top
    // is 15.
    g.grid.SetOptions(g.grid.Options() & ~(goVertLine | goHorzLine));
    EXPECT_EQ(g.grid.CellRect(2, 1), (TRect{110, 15, 180, 30}));
}

TEST(StringGrid, TextWidthIsAverageCharacterWidthTimesCharacters)
{
    Grid g;
    // The fixed metrics give Tahoma 8 an average width of 5 pixels; "é" is one character of two bytes.
    EXPECT_EQ(g.grid.TextWidth(""), 0);
    EXPECT_EQ(g.grid.TextWidth("R0603"), 25);
    EXPECT_EQ(g.grid.TextWidth("caf\xC3\xA9"), 20);
    g.grid.Font().Name = "Courier New";
    g.grid.Font().Size = 10;
    EXPECT_EQ(g.grid.TextWidth("ab"), 16);
}

TEST(StringGrid, PressesMoveTheCurrentCellOnlyForTheLeftButtonOnDataCells)
{
    Grid g;
    g.grid.ClickCell(2, 2);
    // The press lands mid-cell: x is 112 + 70 / 2 = 147 and y is 32 + 15 / 2 = 39 in whole pixels.
    EXPECT_EQ(g.events, (std::vector<std::string>{"down 0 0 147,39", "click"}));
    EXPECT_EQ(g.grid.Col(), 2);
    EXPECT_EQ(g.grid.Row(), 2);
    EXPECT_EQ(g.grid.Selection(), (TGridRect{2, 2, 2, 2}));
    g.events.clear();
    g.grid.ClickCell(1, 3, mbRight);
    g.grid.ClickCell(1, 0);
    EXPECT_EQ(g.events.size(), 2u) << "the events saw the presses, nothing else happened";
    EXPECT_EQ(g.grid.Row(), 2);
    // Shift keeps the old cell (2,2) as one corner, so the selection covers columns 1 to 2 and
    // rows 2 to 3.
    g.grid.ClickCell(1, 3, mbLeft, ssShift);
    EXPECT_EQ(g.grid.Selection(), (TGridRect{1, 2, 2, 3}));
    // With row select the selection runs over the data columns, 1 to 2, and leaves out the fixed
    // column.
    g.grid.SetOptions(g.grid.Options() | goRowSelect);
    g.grid.ClickCell(1, 1);
    EXPECT_EQ(g.grid.Selection(), (TGridRect{1, 1, 2, 1}));
    g.events.clear();
    g.grid.DblClickCell(2, 3);
    EXPECT_EQ(g.events.back(), "dblclick");
    EXPECT_EQ(g.grid.Row(), 3);
}

TEST(StringGrid, KeysMoveTheCurrentCellAndTypeOnlyWhileEditing)
{
    Grid g;
    g.grid.SetCurrent(1, 1);
    TMessage down = KeyDownMessage(VK_DOWN);
    g.grid.ProcessMessage(down);
    TMessage up = KeyDownMessage(VK_UP);
    g.grid.ProcessMessage(up);
    g.grid.ProcessMessage(up);
    EXPECT_EQ(g.grid.Row(), 1) << "the fixed row is never current";
    // No editor is open, so this key is dropped; the cell ends as "y", not "xy".
    TMessage typed = CharMessage('x');
    g.grid.ProcessMessage(typed);
    g.grid.SetEditorMode(true);
    EXPECT_FALSE(g.grid.EditorMode()) << "no editor without the editing option";
    g.grid.SetOptions(g.grid.Options() | goEditing);
    g.grid.SetEditorMode(true);
    typed = CharMessage('y');
    g.grid.ProcessMessage(typed);
    EXPECT_EQ(g.grid.Cells(1, 1), "y");
}

TEST(StringGrid, PaintRecordsEachCellsFillAndText)
{
    Grid g;
    g.grid.SetRowCount(2);
    g.grid.SetCells(0, 0, "Key");
    g.grid.SetCells(2, 1, "value");
    g.grid.SetCurrent(1, 1);
    g.grid.OnDrawCell = [&g](int col, int row, const TRect& rect, TGridDrawState state) {
        if (col == 2 && row == 1 && !(state & gdFixed)) {
            g.grid.Canvas().BrushColor = rtl::clRed;
            g.grid.Canvas().FillRect(rect);
        }
    };
    g.grid.Paint();
    const auto& painted = g.grid.Painted();
    // Cells are recorded row by row, so cell (col, row) is entry row * 3 + col; entry 4 is the
    // current cell (1,1).
    ASSERT_EQ(painted.size(), 6u);
    EXPECT_EQ(painted[0].Text, "Key");
    EXPECT_EQ(painted[0].Fill, rtl::clBtnFace);
    EXPECT_EQ(painted[3].Row, 1);
    EXPECT_EQ(painted[3].Fill, rtl::clBtnFace) << "the fixed column";
    EXPECT_EQ(painted[4].Fill, rtl::clHighlight);
    EXPECT_EQ(painted[4].State & gdSelected, gdSelected);
    EXPECT_EQ(painted[5].Fill, rtl::clRed);
    EXPECT_EQ(painted[5].Text, "value");
    EXPECT_EQ(painted[5].Rect, g.grid.CellRect(2, 1));
}

TEST(StringGrid, ListsOneLinePerRow)
{
    Grid g;
    g.grid.SetRowCount(2);
    g.grid.SetCells(0, 0, "A");
    g.grid.SetCells(2, 0, "C");
    g.grid.SetCells(1, 1, "b");
    // Empty cells keep their separators, and there is no line break after the last row.
    EXPECT_EQ(g.grid.Describe(), "A |  | C\n | b | ");
}

TEST(StringGrid, TheSimulatedScrollBarIs17Wide)
{
    EXPECT_EQ(sim::LinuxOs().VerticalScrollBarWidth(), 17);
}

}  // namespace
