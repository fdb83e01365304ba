// Data holder: its lines, building lines, and looking lines up by their cells.
#include <utility>

#include "geometry/IdfStrUtils.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "stack_and_placement/DataHolder.h"

// Owns the lines and finds them by their cells. Lookups by cell position use fKeyIndexes, which
// holds one index per cell position, built the first time that position is asked for; the other
// lookups walk the lines in order. Add extends the indexes already built, while Delete and Clear
// report through linesChanged because line positions have changed. Lines are best filled before
// they are added, since a line with an owner reports each new cell.
TDataHolderLine& TDataHolderList::Records(int aIndex)
{
    if (aIndex < 0 || aIndex >= Count())
        rtl::ThrowListIndexError(aIndex);
    return *fLines[static_cast<std::size_t>(aIndex)];
}

const TDataHolderLine& TDataHolderList::Records(int aIndex) const
{
    return const_cast<TDataHolderList*>(this)->Records(aIndex);
}

// Takes ownership and returns the new line's position; a null line is refused with an exception.
// As the line goes to the end, earlier positions stay valid and just this line has to be entered
// in the built indexes.
int TDataHolderList::Add(std::unique_ptr<TDataHolderLine> aLine)
{
    if (!aLine)
        throw rtl::Exception("An empty line cannot be added to a data holder");
    aLine->fOwner = this;
    fLines.push_back(std::move(aLine));
    const int index = Count() - 1;
    for (auto& [cellIndex, keys] : fKeyIndexes)
        indexLine(keys, cellIndex, index);
    return index;
}

void TDataHolderList::Delete(int aIndex)
{
    // Called for its range check alone, so that erase is not reached with a bad index.
    Records(aIndex);  // the index error outside the holder
    fLines.erase(fLines.begin() + aIndex);
    linesChanged();
}

void TDataHolderList::Clear()
{
    fLines.clear();
    linesChanged();
}

// The new line is a separate copy without the source's empty cells, so its cell positions can
// differ from the source's.
int TDataHolderList::AddLineFromDataHolderLine(const TDataHolderLine& aLine)
{
    auto line = std::make_unique<TDataHolderLine>();
    line->LoadFromDataHolderLine(aLine);
    return Add(std::move(line));
}

int TDataHolderList::AddSingleCell(std::string_view aValue)
{
    auto line = std::make_unique<TDataHolderLine>();
    // The value passes through the cell constructor, so text with '=' gives a named cell.
    line->addCell(std::make_unique<TDataHolderCell>(aValue));
    return Add(std::move(line));
}

// Makes one line per text, with the key as its first cell. With ':' and ';' as delimiters,
// "Key:a=1;b" gives the cells "Key", then "1" named "a", then "b" without a name. Texts with an
// empty key are skipped, so line positions need not match those in aList.
void TDataHolderList::LoadFromNameEqualsValueList(const rtl::TStringList& aList, char aMajorDelimiter,
                                                  char aMinorDelimiter)
{
    const std::string major(1, aMajorDelimiter);
    for (const std::string& text : aList) {
        const std::string key = SplitNameValue(text, major, true);
        if (key.empty())
            continue;
        // The line is filled before the holder takes it, so the key index stays current.
        auto line = std::make_unique<TDataHolderLine>();
        line->addCell(std::make_unique<TDataHolderCell>(key));
        rtl::TStringList items;
        items.SetDelimiter(aMinorDelimiter);
        items.SetDelimitedText(SplitNameValue(text, major, false));
        for (const std::string& item : items)
            line->AddFromCell(TDataHolderCell(item));
        Add(std::move(line));
    }
}

// A plain walk would compare every line from the first; the index answers the same, including the
// index error of a line too short to hold the cell before the match.
int TDataHolderList::GetIndexOfLineByCellIndexAndName(int aCellIndex, std::string_view aCellName) const
{
    const TKeyIndex& keys = keyIndex(aCellIndex);
    // Index keys are stored in upper case, so the sought text is converted too; this makes the
    // lookup ignore case.
    const auto found = keys.first.find(rtl::UpperCase(aCellName));
    const int match = found == keys.first.end() ? -1 : found->second;
    if (keys.firstShort >= 0 && (match < 0 || keys.firstShort < match))
        Records(keys.firstShort).Records(aCellIndex);  // raises the line's index error
    return match;
}

// The lookup it calls already compares cell values, not cell names, so both give the same answer.
int TDataHolderList::GetIndexOfLineByCellIndexAndValue(int aCellIndex, std::string_view aCellValue) const
{
    return GetIndexOfLineByCellIndexAndName(aCellIndex, aCellValue);
}

// Name and value must match in the same cell, both ignoring case. The first such line is returned.
int TDataHolderList::GetIndexOfLineByCellDataNameAndValue(std::string_view aCellDataName,
                                                          std::string_view aCellValue) const
{
    for (int i = 0; i < Count(); ++i) {
        const TDataHolderLine& line = Records(i);
        for (int c = 0; c < line.Count(); ++c) {
            const TDataHolderCell& cell = line.Records(c);
            if (rtl::SameText(cell.DataName(), aCellDataName) && rtl::SameText(cell.Val(), aCellValue))
                return i;
        }
    }
    return -1;
}

// Compares pointers, so a null aNode finds the first line whose fTreeNode is null.
int TDataHolderList::GetIndexOfLineByTreeNode(const TTreeNode* aNode) const
{
    for (int i = 0; i < Count(); ++i)
        if (Records(i).fTreeNode == aNode)
            return i;
    return -1;
}

const TDataHolderList::TKeyIndex& TDataHolderList::keyIndex(int aCellIndex) const
{
    // try_emplace tells whether the entry is new, so the walk over the lines happens once per
    // entry. Even a const lookup may therefore write to fKeyIndexes.
    const auto [it, added] = fKeyIndexes.try_emplace(aCellIndex);
    if (added)
        for (int i = 0; i < Count(); ++i)
            indexLine(it->second, aCellIndex, i);
    return it->second;
}

void TDataHolderList::indexLine(TKeyIndex& aIndex, int aCellIndex, int aLineIndex) const
{
    const TDataHolderLine& line = Records(aLineIndex);
    if (aCellIndex < 0 || aCellIndex >= line.Count()) {
        if (aIndex.firstShort < 0)
            aIndex.firstShort = aLineIndex;
        return;
    }
    aIndex.first.try_emplace(rtl::UpperCase(line.Records(aCellIndex).Val()), aLineIndex);
}

bool TDataHolderList::CheckListForIllegalCharacters(std::string_view aIllegalChars)
{
    bool found = false;
    for (const auto& line : fLines) {
        if (line->CheckLineForIllegalCharacters(aIllegalChars)) {
            fErrorList.AddStrings(line->ErrorList());
            found = true;
        }
    }
    return found;
}

// Each cell is trimmed through SetVal, so the list receives one change report per cell.
void TDataHolderList::RemoveLeadingAndTrainingSpacesFromList()
{
    for (const auto& line : fLines)
        line->RemoveLeadingAndTrainingSpacesFromLine();
}
