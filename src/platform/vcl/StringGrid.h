#pragma once
// A headless string grid: columns and rows of text cells, fixed header rows and columns, column widths
// with a default, one row height, the current cell and the selected rectangle. Nothing is drawn: Paint
// runs the cell drawing (the default fill and text, then OnDrawCell) and records what each cell was
// filled with, so that a test can see it.
//
// Cell geometry: no scrolling; the cell (c, r) starts after the widths of columns 0..c-1 and r rows,
// each followed by the grid line (1 pixel) when vertical, respectively horizontal, lines are shown.
//
// A user's action (MouseDown, ClickCell, DblClickCell, keys through ProcessMessage) runs the grid's own
// behaviour and fires the events; setting a value in code fires nothing.
#include <functional>
#include <string>
#include <vector>

#include "platform/vcl/Controls.h"
#include "rtl/Colors.h"

enum TGridOption : unsigned {
    goFixedVertLine = 1u << 0, goFixedHorzLine = 1u << 1, goVertLine = 1u << 2, goHorzLine = 1u << 3,
    goRangeSelect = 1u << 4, goColSizing = 1u << 5, goEditing = 1u << 6, goRowSelect = 1u << 7
};
using TGridOptions = unsigned;

enum TGridDrawStateFlag : unsigned { gdSelected = 1u, gdFocused = 2u, gdFixed = 4u };
using TGridDrawState = unsigned;

enum TMouseButton { mbLeft, mbRight, mbMiddle };

// Columns Left..Right and rows Top..Bottom, inclusive.
struct TGridRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    bool operator==(const TGridRect&) const = default;
};

// The font cells are measured in.
struct TGridFont {
    std::string Name = "Tahoma";
    int Size = 8;
};

// What one cell was filled with by the last Paint.
struct TPaintedCell {
    int Col = 0;
    int Row = 0;
    TRect Rect;
    TGridDrawState State = 0;
    rtl::TColor Fill = rtl::clWindow;
    std::string Text;
};

// The drawing surface handed to OnDrawCell; it records into the cell being painted.
class TGridCanvas {
public:
    rtl::TColor BrushColor = rtl::clWindow;
    void FillRect(const TRect& rect);
    void TextRect(const TRect& rect, int x, int y, const std::string& text);

private:
    friend class TStringGrid;
    TPaintedCell* cell_ = nullptr;
};

class TStringGrid : public TControl {
public:
    explicit TStringGrid(std::string name = {});

    // --- Shape ---
    int ColCount() const { return colCount_; }
    // Growing keeps the cells held; new cells are empty and new columns take the default width.
    void SetColCount(int count);
    int RowCount() const { return rowCount_; }
    void SetRowCount(int count);
    int FixedRows() const { return fixedRows_; }
    void SetFixedRows(int count) { fixedRows_ = count; }
    int FixedCols() const { return fixedCols_; }
    void SetFixedCols(int count) { fixedCols_ = count; }
    int DefaultColWidth() const { return defaultColWidth_; }
    // Every column takes the new default, as the system's grid does.
    void SetDefaultColWidth(int width);
    int DefaultRowHeight() const { return defaultRowHeight_; }
    void SetDefaultRowHeight(int height) { defaultRowHeight_ = height; }
    // A bad column raises rtl::EListError.
    int ColWidths(int col) const;
    void SetColWidths(int col, int width);
    TGridOptions Options() const { return options_; }
    void SetOptions(TGridOptions options) { options_ = options; }
    bool Has(TGridOption option) const { return (options_ & option) != 0; }
    TGridFont& Font() { return font_; }
    const TGridFont& Font() const { return font_; }

    // --- Cells: a cell outside the grid raises rtl::EListError ---
    const std::string& Cells(int col, int row) const;
    void SetCells(int col, int row, std::string text);
    // The row's cells, left to right.
    std::vector<std::string> Rows(int row) const;

    // --- Current cell and selection ---
    int Col() const { return col_; }
    int Row() const { return row_; }
    // Moves the current cell and collapses the selection onto it (the whole row with row select).
    void SetCurrent(int col, int row);
    TGridRect Selection() const { return selection_; }
    void SetSelection(const TGridRect& selection) { selection_ = selection; }
    bool EditorMode() const { return editorMode_; }
    void SetEditorMode(bool editorMode) { editorMode_ = editorMode && Has(goEditing); }

    // --- Geometry ---
    TRect CellRect(int col, int row) const;
    // The cell under the point; -1, -1 outside every cell.
    void MouseToCell(int x, int y, int& col, int& row) const;
    // The text's width in the grid's font: the font's average character width times its characters.
    int TextWidth(const std::string& text) const;

    // --- The user's actions ---
    std::function<void(TMouseButton button, TShiftState shift, int x, int y)> OnMouseDown;
    // A mouse button pressed at the point: OnMouseDown; a left press on a data cell makes it current
    // (with Shift and range select the selection stretches to it), then OnClick.
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
    // A press in the middle of the cell.
    void ClickCell(int col, int row, TMouseButton button = mbLeft, TShiftState shift = 0);
    // The first click of a double-click, then OnDblClick.
    void DblClickCell(int col, int row);

    // --- Painting ---
    std::function<void(int col, int row, const TRect& rect, TGridDrawState state)> OnDrawCell;
    bool DefaultDrawing() const { return defaultDrawing_; }
    void SetDefaultDrawing(bool defaultDrawing) { defaultDrawing_ = defaultDrawing; }
    // The surface OnDrawCell draws on while a cell is painted.
    TGridCanvas& Canvas() { return canvas_; }
    // Paints every cell, row by row: with default drawing the background (fixed cells in the button
    // face, selected ones in the highlight) and the text, then OnDrawCell.
    void Paint();
    const std::vector<TPaintedCell>& Painted() const { return painted_; }

    // One line per row, cells joined by " | "; the fixed rows come first, as the header.
    std::string Describe() const override;

protected:
    // Up and Down move the current row, Left and Right the current column; typing goes into the current
    // cell while the editor is on.
    void KeyDown(int& key, TShiftState shift) override;
    void KeyPress(char& key) override;

private:
    void checkCell(int col, int row) const;
    int lineWidth(bool vertical) const;

    int colCount_ = 5;
    int rowCount_ = 5;
    int fixedRows_ = 1;
    int fixedCols_ = 1;
    int defaultColWidth_ = 64;
    int defaultRowHeight_ = 24;
    TGridOptions options_ = goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRangeSelect;
    TGridFont font_;
    std::vector<int> colWidths_;
    std::vector<std::vector<std::string>> cells_;  // by row, then column
    int col_ = 1;
    int row_ = 1;
    TGridRect selection_{1, 1, 1, 1};
    bool editorMode_ = false;
    bool defaultDrawing_ = true;
    TGridCanvas canvas_;
    std::vector<TPaintedCell> painted_;
};
