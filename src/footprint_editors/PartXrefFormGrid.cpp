// The board view and the file view, the grid's rows as cross-reference lines, sorting and the clipboard.
#include <algorithm>
#include <array>
#include <vector>

#include "footprint_editors/PartXrefForm.h"
#include "platform/os/OsServices.h"
#include "platform/vcl/Dialogs.h"
#include "rtl/Paths.h"
#include "rtl/Strings.h"

namespace {

// A line without "=" is all key, and valueOf gives an empty value for it.
std::string keyOf(const std::string& line)
{
    return TPartXrefForm::GetDataFromNameValueDelimitedString(line, "=", true);
}

std::string valueOf(const std::string& line)
{
    return TPartXrefForm::GetDataFromNameValueDelimitedString(line, "=", false);
}

// Key, part and configuration of a "key=part|configuration" line.
std::array<std::string, 3> piecesOf(const std::string& line)
{
    // Both splits take the first delimiter, so "A=b|c|d" gives "A", "b" and "c|d".
    const std::string value = valueOf(line);
    return {keyOf(line), TPartXrefForm::GetDataFromNameValueDelimitedString(value, "|", true),
            TPartXrefForm::GetDataFromNameValueDelimitedString(value, "|", false)};
}

// Ascending without regard to case; lines equal but for case keep their order.
void sortLines(rtl::TStringList& lines)
{
    std::vector<std::string> sorted(lines.begin(), lines.end());
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const std::string& a, const std::string& b) { return rtl::CompareText(a, b) < 0; });
    lines.Clear();
    for (const std::string& line : sorted)
        lines.Add(line);
}

// Sorts the lines with one piece leading (1 part, 2 configuration), the others following in order; each
// line is restored as it was written, with or without its "|".
void sortByPiece(rtl::TStringList& lines, int leading)
{
    struct Row {
        std::array<std::string, 3> Pieces;
        // piecesOf yields an empty configuration for "A=b" and for "A=b|" alike, so the bar is
        // remembered separately.
        bool Bar = false;
        std::string SortText;
    };
    std::vector<Row> rows;
    rows.reserve(static_cast<std::size_t>(lines.Count()));
    // The key follows the leading piece, then the remaining one.
    const int third = leading == 1 ? 2 : 1;
    for (const std::string& line : lines) {
        Row row{piecesOf(line), valueOf(line).find('|') != std::string::npos, {}};
        // "A=b|c" sorts as "b=A=c" by part and as "c=A=b" by configuration.
        row.SortText = row.Pieces[leading] + "=" + row.Pieces[0] + "=" + row.Pieces[third];
        rows.push_back(std::move(row));
    }
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Row& a, const Row& b) { return rtl::CompareText(a.SortText, b.SortText) < 0; });
    lines.Clear();
    // The "=" is written in every case; the lines from GridToSortLines all have one.
    for (const Row& row : rows)
        lines.Add(row.Pieces[0] + "=" + row.Pieces[1] + (row.Bar ? "|" + row.Pieces[2] : std::string()));
}

}  // namespace

// The header row is emptied too, so callers must assign the headings again.
void TPartXrefForm::emptyCells()
{
    for (int row = 0; row < FootPrintGrid.RowCount(); ++row)
        for (int col = 0; col < FootPrintGrid.ColCount(); ++col)
            FootPrintGrid.SetCells(col, row, {});
}

// Rebuilds the board view from the in-memory lines. Edits not yet stored by GridToXrefLines are
// lost.
void TPartXrefForm::LoadGridWithFootprints()
{
    emptyCells();
    AssignColumnHeadings();
    rtl::TStringList lines;
    BuildBoardFootprintLines(lines);
    // Must precede the fill, which stops at the grid's row count. It allows one row per board key,
    // matching the one line per key just built.
    SetUpFpGrid();
    FillGridFromLines(lines);
    AutoSizeColumn(FootPrintGrid.ColCount() - 1);
    FShowingAll = false;
    ShowAllButton.SetCaption(kXrefShowAllCaption);
}

void TPartXrefForm::ShowAllFootprints()
{
    emptyCells();
    AssignColumnHeadings();
    rtl::TStringList lines;
    BuildAllXrefLines(lines);
    SetUpFpGrid();
    // SetUpFpGrid has just sized the grid for the board, so the count for the file's lines has to
    // be set after it.
    FootPrintGrid.SetRowCount(lines.Count() + 1);
    FillGridFromLines(lines);
    // ShowAllButtonClick reads this flag to pick the next view, and the caption names that view.
    FShowingAll = true;
    ShowAllButton.SetCaption(kXrefShowThisPcbCaption);
}

void TPartXrefForm::SplitPartAndConfig(const std::string& value, std::string& part, std::string& config) const
{
    part = GetDataFromNameValueDelimitedString(value, "|", true);
    config = GetDataFromNameValueDelimitedString(value, "|", false);
    // Only the folder goes; the configuration was split off before. The shortened part is what the
    // grid shows, and GridToXrefLines later takes it from there into the lines.
    if (!IncludePath.Checked())
        part = rtl::ExtractFileName(part);
}

void TPartXrefForm::BuildBoardFootprintLines(rtl::TStringList& lines) const
{
    lines.Clear();
    // A key the holder lists twice gets two rows, which keeps the line count equal to the rows
    // SetUpFpGrid makes.
    for (const std::string& key : FFootprintHolder) {
        const int index = FPartXrefLib.IndexOfKey(key);
        const std::string value = index >= 0 ? FPartXrefLib.Lines().ValueFromIndex(index) : std::string();
        // A key that is not in the file, or has no value there, still gets a row, with an empty
        // part ready to be filled in.
        if (value.empty()) {
            lines.Add(key + "=");
            continue;
        }
        std::string part;
        std::string config;
        SplitPartAndConfig(value, part, config);
        lines.Add(key + "=" + part + "|" + config);
    }
}

void TPartXrefForm::BuildAllXrefLines(rtl::TStringList& lines) const
{
    lines.Clear();
    // Each row shows the value its key has for a reader: that of the key's first line.
    for (const std::string& line : FPartXrefLib.Lines()) {
        const std::string key = keyOf(line);
        // "A=x" followed by "A=y" gives two rows that both show x. If the second showed y,
        // GridToXrefLines would write it over x, since both rows go to the key's first line. A
        // line without "=" gets an empty part.
        const int first = line.find('=') == std::string::npos ? -1 : FPartXrefLib.IndexOfKey(key);
        std::string part;
        std::string config;
        SplitPartAndConfig(first < 0 ? std::string() : FPartXrefLib.Lines().ValueFromIndex(first), part, config);
        lines.Add(key + "=" + part + "|" + config);
    }
}

void TPartXrefForm::FillGridFromLines(const rtl::TStringList& lines)
{
    const bool threeColumns = FootPrintGrid.ColCount() > 2;
    // Row 0 holds the headings, so line i goes to row i + 1. Lines beyond the grid's rows are left
    // out.
    for (int i = 0; i < lines.Count() && i + 1 < FootPrintGrid.RowCount(); ++i) {
        const auto pieces = piecesOf(lines[i]);
        FootPrintGrid.SetCells(0, i + 1, pieces[0]);
        FootPrintGrid.SetCells(1, i + 1, pieces[1]);
        if (threeColumns)
            FootPrintGrid.SetCells(2, i + 1, pieces[2]);
    }
}

// Has to run before a change of view or a save, as both work from the lines. Rows with an empty
// part are stored as well, and without a third column the line gets no "|".
void TPartXrefForm::GridToXrefLines()
{
    const bool threeColumns = FootPrintGrid.ColCount() > 2;
    for (int row = 1; row < FootPrintGrid.RowCount(); ++row) {
        const std::string& key = FootPrintGrid.Cells(0, row);
        std::string line = key + "=" + FootPrintGrid.Cells(1, row);
        if (threeColumns)
            line += "|" + FootPrintGrid.Cells(2, row);
        const int index = FPartXrefLib.IndexOfKey(key);
        if (index >= 0)
            FPartXrefLib.SetLine(index, line);
        else
            FPartXrefLib.AddLine(line);
    }
}

void TPartXrefForm::GridToSortLines(rtl::TStringList& lines) const
{
    lines.Clear();
    const bool threeColumns = FootPrintGrid.ColCount() > 2;
    for (int row = 1; row < FootPrintGrid.RowCount(); ++row) {
        const std::string& part = FootPrintGrid.Cells(1, row);
        std::string line = FootPrintGrid.Cells(0, row) + "=" + part;
        // An empty configuration beside a part becomes "Default", and SortGrid writes that back
        // into the cell: "A", "b" and an empty cell return as "A=b|Default". A row without a part
        // gets no "|".
        if (threeColumns && !part.empty()) {
            const std::string& config = FootPrintGrid.Cells(2, row);
            line += "|" + (config.empty() ? std::string("Default") : config);
        }
        lines.Add(line);
    }
}

void TPartXrefForm::SortLinesByPart(rtl::TStringList& lines) const
{
    sortByPiece(lines, 1);
}

void TPartXrefForm::SortLinesByConfig(rtl::TStringList& lines) const
{
    sortByPiece(lines, 2);
}

// Reorders only the grid's cells; the in-memory lines keep their order. The rows are turned into
// lines, sorted ascending and split back into cells.
void TPartXrefForm::SortGrid(int col)
{
    rtl::TStringList lines;
    GridToSortLines(lines);
    // Any other column sorts by the whole line, which puts the key first.
    if (col == 1)
        SortLinesByPart(lines);
    else if (col == 2)
        SortLinesByConfig(lines);
    else
        sortLines(lines);
    const bool threeColumns = FootPrintGrid.ColCount() > 2;
    for (int i = 0; i < lines.Count() && i + 1 < FootPrintGrid.RowCount(); ++i) {
        const auto pieces = piecesOf(lines[FSortAsc ? i : lines.Count() - 1 - i]);
        FootPrintGrid.SetCells(0, i + 1, pieces[0]);
        FootPrintGrid.SetCells(1, i + 1, pieces[1]);
        if (threeColumns)
            FootPrintGrid.SetCells(2, i + 1, pieces[2]);
    }
}

void TPartXrefForm::FootPrintGridMouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    // -1 is no header row, so these start values cannot pass the test below.
    int col = -1;
    int row = -1;
    FootPrintGrid.MouseToCell(x, y, col, row);
    if (button != mbLeft || shift != 0 || row != 0)
        return;
    // Toggled before sorting. FSortAsc starts out true, so the first press on the header sorts
    // descending, whichever column was pressed.
    FSortAsc = !FSortAsc;
    SortGrid(0);
}

void TPartXrefForm::ShowAllButtonClick()
{
    // Stores the edits first, because either view empties the cells and rebuilds them from the
    // lines.
    GridToXrefLines();
    if (FShowingAll)
        LoadGridWithFootprints();
    else
        ShowAllFootprints();
}

void TPartXrefForm::ClearEntryButtonClick()
{
    const int row = FootPrintGrid.Row();
    if (row < 1 || row >= FootPrintGrid.RowCount())
        return;
    // Starts at column 1, so the key stays and the row still belongs to its footprint. The
    // in-memory line changes only with the next GridToXrefLines.
    for (int col = 1; col < FootPrintGrid.ColCount(); ++col)
        FootPrintGrid.SetCells(col, row, {});
}

// Copies whole rows in the file's line form, whichever columns are selected, each ended by a line
// break. A selection that takes in row 0 copies the headings too.
void TPartXrefForm::CopyToClipboardButtonClick()
{
    const TGridRect selection = FootPrintGrid.Selection();
    const bool threeColumns = FootPrintGrid.ColCount() > 2;
    std::string text;
    for (int row = std::max(selection.Top, 0); row <= selection.Bottom && row < FootPrintGrid.RowCount(); ++row) {
        text += FootPrintGrid.Cells(0, row) + "=" + FootPrintGrid.Cells(1, row);
        if (threeColumns)
            text += "|" + FootPrintGrid.Cells(2, row);
        text += "\r\n";
    }
    OsServices().SetClipboardText(text);
}

// Unlike the button, copies just the selected cells: tabs between columns and a carriage return
// between rows, none after the last. Two rows of two cells give "A\tb\rC\td".
void TPartXrefForm::Copy1Click()
{
    const TGridRect s = FootPrintGrid.Selection();
    std::string text;
    for (int row = std::max(s.Top, 0); row <= s.Bottom && row < FootPrintGrid.RowCount(); ++row) {
        if (row > std::max(s.Top, 0))
            text += '\r';
        for (int col = std::max(s.Left, 0); col <= s.Right && col < FootPrintGrid.ColCount(); ++col)
            text += (col > std::max(s.Left, 0) ? "\t" : "") + FootPrintGrid.Cells(col, row);
    }
    OsServices().SetClipboardText(text);
}

void TPartXrefForm::SelectAll1Click()
{
    // Left, top, right, bottom: starting at row 1 leaves out the headings. With no data rows the
    // bottom is 0, above the top, and the copy loops add nothing for such a rectangle.
    FootPrintGrid.SetSelection(TGridRect{0, 1, FootPrintGrid.ColCount() - 1, FootPrintGrid.RowCount() - 1});
}

void TPartXrefForm::FootPrintGridKeyDown(int& key, TShiftState /*shift*/)
{
    // The double-click handler is virtual, so a derived form's version answers the space bar too.
    if (key == VK_SPACE)
        FootPrintGridDblClick();
}

// Appends to the keys already held. One that cannot be added is reported and the rest still go in.
// The grid does not change until a view is loaded again.
void TPartXrefForm::PopulateFootprintList(const rtl::TStringList& aList)
{
    for (const std::string& text : aList) {
        try {
            FFootprintHolder.Add(text);
        } catch (const std::exception&) {
            ShowMessage("exception " + text);
        }
    }
}

std::string TPartXrefForm::LocalRemoveQuotes(const std::string& text)
{
    // The length test keeps a lone quote, which is both first and last character, from being
    // stripped to nothing. Only one pair is removed.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        return text.substr(1, text.size() - 2);
    return text;
}

// A hyphen is the sole trigger: a-b is quoted, while a text with blanks but no hyphen is returned
// as it is.
std::string TPartXrefForm::LocalAddQuotesIfNeeded(const std::string& text)
{
    return text.find('-') != std::string::npos ? "\"" + text + "\"" : text;
}
