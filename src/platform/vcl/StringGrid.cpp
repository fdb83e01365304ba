/*
 * Models a grid of text cells with its geometry, selection, input and recorded painting. The shape
 * setters keep colWidths_ and cells_ in step with the column and row counts, and the cell
 * accessors rely on that after checkCell. Mouse input goes through MouseToCell and arrow keys
 * through KeyDown, and both move the current cell and the selection. Paint reads that state and
 * points the canvas at one record at a time, so default drawing and OnDrawCell write to the same
 * cell.
 */
#include "platform/vcl/StringGrid.h"

#include <algorithm>

#include "platform/os/TextMetrics.h"
#include "platform/vcl/Edits.h"
#include "rtl/Exception.h"

// The rectangle is ignored: a fill colours the whole cell record, and the last one wins. Outside
// Paint cell_ is null and nothing is recorded.
void TGridCanvas::FillRect(const TRect& /*rect*/)
{
    if (cell_)
        cell_->Fill = BrushColor;
}

void TGridCanvas::TextRect(const TRect& /*rect*/, int /*x*/, int /*y*/, const std::string& text)
{
    if (cell_)
        cell_->Text = text;
}

TStringGrid::TStringGrid(std::string name) : TControl(std::move(name))
{
    // With the defaults this makes five widths of 64 and five rows of five empty cells.
    colWidths_.assign(static_cast<std::size_t>(colCount_), defaultColWidth_);
    cells_.assign(static_cast<std::size_t>(rowCount_), std::vector<std::string>(static_cast<std::size_t>(colCount_)));
}

void TStringGrid::SetColCount(int count)
{
    // A negative count becomes 0, since converting it to an unsigned size would ask for a huge
    // vector. Shrinking drops the cells cut off, and the current cell and selection stay as they
    // were.
    count = std::max(count, 0);
    colCount_ = count;
    colWidths_.resize(static_cast<std::size_t>(count), defaultColWidth_);
    for (auto& row : cells_)
        row.resize(static_cast<std::size_t>(count));
}

void TStringGrid::SetRowCount(int count)
{
    count = std::max(count, 0);
    rowCount_ = count;
    // New rows take the present column count, so every row stays colCount_ long as Cells expects.
    cells_.resize(static_cast<std::size_t>(count), std::vector<std::string>(static_cast<std::size_t>(colCount_)));
}

void TStringGrid::SetDefaultColWidth(int width)
{
    defaultColWidth_ = width;
    // This also overwrites widths set for single columns.
    std::fill(colWidths_.begin(), colWidths_.end(), width);
}

int TStringGrid::ColWidths(int col) const
{
    if (col < 0 || col >= colCount_)
        throw rtl::EListError("Grid column index out of bounds (" + std::to_string(col) + ")");
    return colWidths_[static_cast<std::size_t>(col)];
}

void TStringGrid::SetColWidths(int col, int width)
{
    // Called only for its bounds check, which throws before anything is written.
    ColWidths(col);
    colWidths_[static_cast<std::size_t>(col)] = width;
}

void TStringGrid::checkCell(int col, int row) const
{
    if (col < 0 || col >= colCount_ || row < 0 || row >= rowCount_)
        throw rtl::EListError("Grid index out of range (" + std::to_string(col) + ", " + std::to_string(row) + ")");
}

const std::string& TStringGrid::Cells(int col, int row) const
{
    checkCell(col, row);
    return cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
}

void TStringGrid::SetCells(int col, int row, std::string text)
{
    checkCell(col, row);
    cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = std::move(text);
}

std::vector<std::string> TStringGrid::Rows(int row) const
{
    // Column 0 stands in for the whole row, so a grid without columns throws for every row.
    checkCell(0, row);
    return cells_[static_cast<std::size_t>(row)];
}

void TStringGrid::SetCurrent(int col, int row)
{
    col_ = col;
    row_ = row;
    // The position is stored unchecked. With row select, five columns and one fixed, moving to row
    // 3 selects columns 1 to 4 of that row.
    selection_ = Has(goRowSelect) ? TGridRect{fixedCols_, row, colCount_ - 1, row} : TGridRect{col, row, col, row};
}

int TStringGrid::lineWidth(bool vertical) const
{
    return Has(vertical ? goVertLine : goHorzLine) ? 1 : 0;
}

TRect TStringGrid::CellRect(int col, int row) const
{
    TRect r;
    // With widths of 64 and 1-pixel lines, column 2 spans 130 to 194; with height 24, row 2 spans
    // 50 to 74. A column past the last gets zero width at the grid's right end.
    for (int c = 0; c < col && c < colCount_; ++c)
        r.Left += colWidths_[static_cast<std::size_t>(c)] + lineWidth(true);
    r.Right = r.Left + (col >= 0 && col < colCount_ ? colWidths_[static_cast<std::size_t>(col)] : 0);
    r.Top = row * (defaultRowHeight_ + lineWidth(false));
    r.Bottom = r.Top + defaultRowHeight_;
    return r;
}

void TStringGrid::MouseToCell(int x, int y, int& col, int& row) const
{
    col = -1;
    row = -1;
    if (x < 0 || y < 0)
        return;
    int left = 0;
    for (int c = 0; c < colCount_; ++c) {
        // The line after a column belongs to that column: with width 64, x = 64 still hits column
        // 0 and x = 65 hits column 1.
        const int right = left + colWidths_[static_cast<std::size_t>(c)] + lineWidth(true);
        if (x < right) {
            col = c;
            break;
        }
        left = right;
    }
    const int pitch = defaultRowHeight_ + lineWidth(false);
    if (col >= 0 && pitch > 0 && y / pitch < rowCount_)
        row = y / pitch;
    // A column found without a row is withdrawn, so callers get either a full cell or -1, -1.
    if (row < 0)
        col = -1;
}

int TStringGrid::TextWidth(const std::string& text) const
{
    // Characters, not bytes: continuation bytes of UTF-8 add nothing.
    const auto characters = std::count_if(text.begin(), text.end(), [](char c) {
        // UTF-8 continuation bytes have the top bits 10, so a two-byte letter such as "é" counts
        // once.
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    });
    return TextMetrics().GetTextMetrics(font_.Name, font_.Size).tmAveCharWidth * static_cast<int>(characters);
}

void TStringGrid::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    SetFocus();
    // Runs before the hit test, so column widths or options changed by the handler already apply
    // to this press.
    if (OnMouseDown)
        OnMouseDown(button, shift, x, y);
    int col = -1;
    int row = -1;
    MouseToCell(x, y, col, row);
    // A miss gives -1, which is below a fixed count of 0 or more, so presses outside the cells
    // stop here along with those on headers.
    if (button != mbLeft || col < fixedCols_ || row < fixedRows_)
        return;
    if ((shift & ssShift) && Has(goRangeSelect)) {
        // The selection stretches from the current cell, which moves to the cell pressed.
        selection_ = Has(goRowSelect)
                         ? TGridRect{fixedCols_, std::min(row_, row), colCount_ - 1, std::max(row_, row)}
                         : TGridRect{std::min(col_, col), std::min(row_, row), std::max(col_, col), std::max(row_, row)};
        col_ = col;
        row_ = row;
    } else {
        SetCurrent(col, row);
    }
    Click();
}

void TStringGrid::ClickCell(int col, int row, TMouseButton button, TShiftState shift)
{
    const TRect r = CellRect(col, row);
    // Going through pixels gives the same hit test as a real press. A zero-width column is hit
    // only while vertical lines are shown; otherwise the point falls to a later column.
    MouseDown(button, shift, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
}

void TStringGrid::DblClickCell(int col, int row)
{
    ClickCell(col, row);
    // Called even when the press landed on a header and selected nothing.
    DblClick();
}

void TStringGrid::Paint()
{
    painted_.clear();
    painted_.reserve(static_cast<std::size_t>(rowCount_) * static_cast<std::size_t>(colCount_));
    for (int row = 0; row < rowCount_; ++row) {
        for (int col = 0; col < colCount_; ++col) {
            const bool fixed = row < fixedRows_ || col < fixedCols_;
            const bool selected = !fixed && col >= selection_.Left && col <= selection_.Right &&
                                  row >= selection_.Top && row <= selection_.Bottom;
            // Fixed cells carry neither the selected nor the focused flag, even when the selection
            // covers them.
            TGridDrawState state = (fixed ? gdFixed : 0u) | (selected ? gdSelected : 0u) |
                                   (!fixed && col == col_ && row == row_ && Focused() ? gdFocused : 0u);
            painted_.push_back(TPaintedCell{col, row, CellRect(col, row), state, rtl::clWindow, {}});
            // Set again after each push_back, so it points into the vector's present storage.
            canvas_.cell_ = &painted_.back();
            // Reset for each cell, so a colour chosen by OnDrawCell does not carry over to the
            // next one.
            canvas_.BrushColor = fixed ? rtl::clBtnFace : selected ? rtl::clHighlight : rtl::clWindow;
            if (defaultDrawing_) {
                canvas_.FillRect(painted_.back().Rect);
                canvas_.TextRect(painted_.back().Rect, painted_.back().Rect.Left + 2, painted_.back().Rect.Top + 2,
                                 Cells(col, row));
            }
            // Runs after the default drawing, so its fills and text replace what was recorded.
            if (OnDrawCell)
                OnDrawCell(col, row, painted_.back().Rect, state);
        }
    }
    // Drawing on the canvas after painting then records nothing.
    canvas_.cell_ = nullptr;
}

std::string TStringGrid::Describe() const
{
    std::string text;
    for (int row = 0; row < rowCount_; ++row) {
        if (row)
            text += '\n';
        for (int col = 0; col < colCount_; ++col)
            text += (col ? " | " : "") + Cells(col, row);
    }
    return text;
}

void TStringGrid::KeyDown(int& key, TShiftState /*shift*/)
{
    int col = col_;
    int row = row_;
    switch (key) {
    case VK_UP: row = std::max(row - 1, fixedRows_); break;
    case VK_DOWN: row = std::min(row + 1, rowCount_ - 1); break;
    case VK_LEFT: col = std::max(col - 1, fixedCols_); break;
    case VK_RIGHT: col = std::min(col + 1, colCount_ - 1); break;
    default: return;
    }
    // The key counts as used even at an edge where the cell cannot move.
    key = 0;
    // With one row that is fixed, Down gives min(2, 0) = 0, which is a header row, so the move is
    // dropped.
    if (row >= fixedRows_ && col >= fixedCols_)
        SetCurrent(col, row);
}

void TStringGrid::KeyPress(char& key)
{
    // SetCurrent accepts any position, and a later shrink can leave the current cell outside, so
    // the bounds are tested before indexing.
    if (!editorMode_ || col_ < 0 || col_ >= colCount_ || row_ < 0 || row_ >= rowCount_)
        return;
    TypeInto(cells_[static_cast<std::size_t>(row_)][static_cast<std::size_t>(col_)], key);
}
