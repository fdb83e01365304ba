// Data holder: cells and lines.
#include <utility>

#include "geometry/IdfStrUtils.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "stack_and_placement/DataHolder.h"

namespace {

// Builds lines out of cells and reads them back. Loaders split text into items and pass each one
// to addCell, which takes ownership, sets the back pointer and reports the change. Such reports
// climb from cell to line to list through the fOwner pointers, and stop where an owner is not yet
// set. Searches share one first-match helper that gives -1 for no match, and the text forms share
// one joining helper.
template <class Cells, class Match>
int firstCellWhere(const Cells& aCells, Match aMatch)
{
    for (std::size_t i = 0; i < aCells.size(); ++i)
        if (aMatch(*aCells[i]))
            return static_cast<int>(i);
    return -1;
}

std::string joinCells(const TDataHolderLine& aLine, std::string_view aSeparator, bool aIncludeName)
{
    std::string text;
    for (int i = 0; i < aLine.Count(); ++i) {
        if (i > 0)
            text += aSeparator;
        text += aIncludeName ? aLine.Records(i).ShowNameAndValue() : aLine.Records(i).Val();
    }
    return text;
}

}  // namespace

// --- Cells ---

TDataHolderCell::TDataHolderCell(std::string_view aVal)
{
    // Text without '=' is all value and leaves the name empty. With '=', as in "Width=5", it is
    // split into a name and a value.
    if (aVal.find('=') == std::string_view::npos) {
        fVal = aVal;
        return;
    }
    fName = SplitNameValue(aVal, "=", true);
    fVal = SplitNameValue(aVal, "=", false);
}

// Changes made through here reach the list, which keeps an index over cell values. Writing fVal
// directly skips that report, so the loaders do it only before addCell.
void TDataHolderCell::SetVal(std::string aVal)
{
    fVal = std::move(aVal);
    if (fOwner)
        fOwner->changed();
}

bool TDataHolderCell::CheckForIllegalChars(std::string_view aIllegalChars) const
{
    return fVal.find_first_of(aIllegalChars) != std::string::npos;
}

// Trims the value but not the name. Going through SetVal reports a change even when there was
// nothing to trim.
void TDataHolderCell::RemoveLeadingAndTrainingSpaces() { SetVal(rtl::Trim(fVal)); }

std::string TDataHolderCell::ShowNameAndValue() const { return fName + "=" + fVal; }

// --- Lines ---

TDataHolderCell& TDataHolderLine::Records(int aIndex)
{
    if (aIndex < 0 || aIndex >= Count())
        rtl::ThrowListIndexError(aIndex);
    return *fCells[static_cast<std::size_t>(aIndex)];
}

const TDataHolderCell& TDataHolderLine::Records(int aIndex) const
{
    // Shares the range check of the other overload; the cell is handed back as const, so the cast
    // does not open it to callers.
    return const_cast<TDataHolderLine*>(this)->Records(aIndex);
}

int TDataHolderLine::addCell(std::unique_ptr<TDataHolderCell> aCell)
{
    // The cell keeps a plain pointer to its line, set before the cell is stored so that later
    // SetVal calls find their way up.
    aCell->fOwner = this;
    fCells.push_back(std::move(aCell));
    changed();
    return Count() - 1;
}

void TDataHolderLine::changed()
{
    if (fOwner)
        fOwner->linesChanged();
}

int TDataHolderLine::GetIndexOfValue(std::string_view aValue) const
{
    return firstCellWhere(fCells, [&](const TDataHolderCell& c) { return rtl::SameText(c.Val(), aValue); });
}

int TDataHolderLine::GetIndexOfName(std::string_view aName) const
{
    return firstCellWhere(fCells, [&](const TDataHolderCell& c) { return rtl::SameText(c.DataName(), aName); });
}

int TDataHolderLine::GetIndexOfCellNameContaining(std::string_view aSubStr) const
{
    return firstCellWhere(fCells, [&](const TDataHolderCell& c) { return rtl::ContainsText(c.DataName(), aSubStr); });
}

// Gives an empty string both for a missing name and for a cell whose value is empty. Use
// GetIndexOfName where the two must be told apart. With duplicate names the first cell counts.
std::string TDataHolderLine::GetCellValueByName(std::string_view aName) const
{
    const int index = GetIndexOfName(aName);
    return index < 0 ? std::string() : Records(index).Val();
}

std::string TDataHolderLine::GetCellValueByNameContaining(std::string_view aSubStr) const
{
    const int index = GetIndexOfCellNameContaining(aSubStr);
    return index < 0 ? std::string() : Records(index).Val();
}

// Each item goes through the cell constructor, so "Width=5" becomes a named cell. The result tests
// the whole line, including cells it had before the call.
bool TDataHolderLine::LoadLineFromStringList(const rtl::TStringList& aList)
{
    for (const std::string& item : aList)
        addCell(std::make_unique<TDataHolderCell>(item));
    return Count() > 0;
}

bool TDataHolderLine::LoadCsvLineFromStringList(const rtl::TStringList& aList)
{
    for (const std::string& item : aList) {
        auto cell = std::make_unique<TDataHolderCell>();
        // The value is set directly instead of through the constructor, so an item such as "A=1"
        // stays whole as the value and the name stays empty.
        cell->fVal = item;
        addCell(std::move(cell));
    }
    return Count() > 0;
}

bool TDataHolderLine::LoadFromFormatedLine(char aSepChar, std::string_view aLine)
{
    rtl::TStringList fields;
    SplitDelimitedText(aLine, aSepChar, fields);
    // The separator also decides how '=' is read. With ',' the field "Width=5" is one unnamed
    // value; with ';' it becomes the name "Width" and the value "5".
    return aSepChar == ',' ? LoadCsvLineFromStringList(fields) : LoadLineFromStringList(fields);
}

bool TDataHolderLine::LoadFromCsvLine(std::string_view aCsvLine) { return LoadFromFormatedLine(',', aCsvLine); }

// Joining the items as comma text and splitting that at every comma would keep the quotes of an
// item with a blank ("Top Layer") and cut an item with a comma in two: the items are taken whole.
bool TDataHolderLine::LoadFromStringList(const rtl::TStringList& aList) { return LoadCsvLineFromStringList(aList); }

bool TDataHolderLine::LoadFromFormatedStringList(char aSepChar, const rtl::TStringList& aList)
{
    rtl::TStringList items(aList);
    items.SetDelimiter(aSepChar);
    return LoadFromCsvLine(items.DelimitedText());
}

// Copies cells rather than sharing them, and appends to what this line holds. Cells with an empty
// value are left out even if they have a name, so positions can shift: values "A", "", "C" arrive
// as "A" at 0 and "C" at 1.
void TDataHolderLine::LoadFromDataHolderLine(const TDataHolderLine& aLine)
{
    for (const auto& source : aLine.fCells) {
        if (source->Val().empty())
            continue;
        auto cell = std::make_unique<TDataHolderCell>();
        cell->fName = source->DataName();
        cell->fVal = source->Val();
        addCell(std::move(cell));
    }
}

void TDataHolderLine::AddSeparatedLine(std::string_view aLine, char aSeparator)
{
    rtl::TStringList items;
    items.SetDelimiter(aSeparator);
    items.SetDelimitedText(aLine);
    for (const std::string& item : items)
        AddFromCell(TDataHolderCell(item));
}

int TDataHolderLine::AddFromCell(const TDataHolderCell& aCell)
{
    auto cell = std::make_unique<TDataHolderCell>(aCell.Val());
    cell->fName = aCell.DataName();
    return addCell(std::move(cell));
}

// An index out of range is ignored here, unlike in Records. Cells after the deleted one move down
// by one position.
void TDataHolderLine::DeleteCell(int aIndex)
{
    if (aIndex < 0 || aIndex >= Count())
        return;
    fCells.erase(fCells.begin() + aIndex);
    changed();
}

std::string TDataHolderLine::CellsToSeparatedFormat(char aSepChar) const
{
    // The view covers just the one character of the parameter, which lives until joinCells
    // returns.
    return joinCells(*this, std::string_view(&aSepChar, 1), false);
}

std::string TDataHolderLine::CellsToCsv() const { return CellsToSeparatedFormat(','); }

// A folder line gets its parent's index at the end, for example "A | B [Folder>3]" for parent
// index 3.
std::string TDataHolderLine::ShowCells(bool aIncludeName) const
{
    std::string text = joinCells(*this, " | ", aIncludeName);
    if (fIsFolder)
        text += " [Folder>" + rtl::IntToStr(fParentIndex) + "]";
    return text;
}

// Goes through the whole line instead of stopping at the first hit, so that each offending value
// is recorded. Values are appended to fErrorList, and entries from an earlier call remain.
bool TDataHolderLine::CheckLineForIllegalCharacters(std::string_view aIllegalChars)
{
    bool found = false;
    for (const auto& cell : fCells) {
        if (cell->CheckForIllegalChars(aIllegalChars)) {
            fErrorList.Add(cell->Val());
            found = true;
        }
    }
    return found;
}

void TDataHolderLine::RemoveLeadingAndTrainingSpacesFromLine()
{
    for (const auto& cell : fCells)
        cell->RemoveLeadingAndTrainingSpaces();
}
