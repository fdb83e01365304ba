#pragma once
// A small table of text cells: a holder of lines, each line of cells, each cell a name and a value.
// It knows nothing of what its columns mean and converts nothing; its users address cells by
// position or look lines up by cell values. It holds stack-up planner rows, the height editor's rows
// and key=value,value lists (one line per key, the key in cell 0).
//
// Ownership. The holder owns its lines and each line its cells; both are handed out by reference and
// live as long as their owner holds them. Copying between lines or holders makes new cells.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "rtl/StringList.h"

class TMemo;
class TTreeNode;
class TDataHolderLine;
class TDataHolderList;

// Place of a line in a tree.
enum TNodeType : int { ntPARENT, ntSIBLING, ntCHILD };

class TDataHolderCell {
public:
    TDataHolderCell() = default;
    // Text without "=": an empty name and the whole text as value. Otherwise the name is the text
    // before the first "=" and the value the rest (further "=" stay in the value).
    explicit TDataHolderCell(std::string_view aVal);
    TDataHolderCell(const TDataHolderCell&) = delete;
    TDataHolderCell& operator=(const TDataHolderCell&) = delete;

    const std::string& DataName() const { return fName; }
    void SetDataName(std::string aName) { fName = std::move(aName); }
    const std::string& Val() const { return fVal; }
    void SetVal(std::string aVal);

    bool CheckForIllegalChars(std::string_view aIllegalChars) const;
    // Blanks and control characters at both ends of the value go.
    void RemoveLeadingAndTrainingSpaces();
    std::string ShowNameAndValue() const;

private:
    friend class TDataHolderLine;
    std::string fName;
    std::string fVal;
    TDataHolderLine* fOwner = nullptr;  // the line holding the cell, told of value changes
};

class TDataHolderLine {
public:
    // --- Fields for lines shown as a tree ---
    bool fIsFolder = false;
    int fParentIndex = -1;
    int fImageIndex = -1;
    bool fIsAltiumProjectFolder = false;
    TNodeType fNodeType = ntPARENT;
    TTreeNode* fTreeNode = nullptr;  // not owned

    TDataHolderLine() = default;
    TDataHolderLine(const TDataHolderLine&) = delete;
    TDataHolderLine& operator=(const TDataHolderLine&) = delete;

    // --- Cells (DataHolderLine.cpp) ---
    int Count() const { return static_cast<int>(fCells.size()); }
    // The cell at an index; outside the line rtl::EListError.
    TDataHolderCell& Records(int aIndex);
    const TDataHolderCell& Records(int aIndex) const;
    const rtl::TStringList& ErrorList() const { return fErrorList; }

    // Index of the first cell whose value equals the text ignoring case; -1 when none.
    int GetIndexOfValue(std::string_view aValue) const;
    // The first cell whose name equals the text, or contains it, ignoring case; -1 when none.
    int GetIndexOfName(std::string_view aName) const;
    int GetIndexOfCellNameContaining(std::string_view aSubStr) const;
    // That cell's value; empty when none.
    std::string GetCellValueByName(std::string_view aName) const;
    std::string GetCellValueByNameContaining(std::string_view aSubStr) const;

    // One cell per item, name=value items split; True when the line then holds a cell.
    bool LoadLineFromStringList(const rtl::TStringList& aList);
    // One cell per item holding the whole item as value; True when the line then holds a cell.
    bool LoadCsvLineFromStringList(const rtl::TStringList& aList);
    // Split at every separator (an empty field gives an empty cell, quotes mean nothing), then loaded
    // whole with "," and split at "=" with any other separator.
    bool LoadFromFormatedLine(char aSepChar, std::string_view aLine);
    bool LoadFromCsvLine(std::string_view aCsvLine);
    // Each item becomes one cell holding its text unchanged.
    bool LoadFromStringList(const rtl::TStringList& aList);
    // Joins the items as delimited text with the separator (quoting as delimited text does) and loads
    // that with LoadFromCsvLine.
    bool LoadFromFormatedStringList(char aSepChar, const rtl::TStringList& aList);
    // Copies of the other line's cells whose value is not empty.
    void LoadFromDataHolderLine(const TDataHolderLine& aLine);
    // Splits the text as delimited text (blanks outside quotes split too, quotes go) and appends each
    // item with AddFromCell.
    void AddSeparatedLine(std::string_view aLine, char aSeparator);
    // A new cell made from aCell's value (split at its first "="), then named as aCell; its index.
    int AddFromCell(const TDataHolderCell& aCell);
    void DeleteCell(int aIndex);  // nothing outside the line

    // Values joined by the separator, nothing quoted.
    std::string CellsToSeparatedFormat(char aSepChar) const;
    std::string CellsToCsv() const;
    // Values, or name=value texts, joined by " | "; a folder line adds " [Folder>" parent "]".
    std::string ShowCells(bool aIncludeName) const;

    // Adds every value holding one of the characters to the line's error list; True when any did.
    bool CheckLineForIllegalCharacters(std::string_view aIllegalChars);
    void RemoveLeadingAndTrainingSpacesFromLine();

private:
    friend class TDataHolderCell;
    friend class TDataHolderList;
    int addCell(std::unique_ptr<TDataHolderCell> aCell);
    void changed();

    std::vector<std::unique_ptr<TDataHolderCell>> fCells;
    rtl::TStringList fErrorList;
    TDataHolderList* fOwner = nullptr;  // the holder of the line, told of cell changes
};

class TDataHolderList {
public:
    std::string fSourceFilename;
    char fSeparatorChar = '\0';  // separator of the text last loaded; none yet

    TDataHolderList() = default;
    TDataHolderList(const TDataHolderList&) = delete;
    TDataHolderList& operator=(const TDataHolderList&) = delete;

    // --- Lines and lookups (DataHolderList.cpp) ---
    int Count() const { return static_cast<int>(fLines.size()); }
    // The line at an index; outside the holder rtl::EListError.
    TDataHolderLine& Records(int aIndex);
    const TDataHolderLine& Records(int aIndex) const;
    const rtl::TStringList& ErrorList() const { return fErrorList; }
    // Takes the line over; its index.
    int Add(std::unique_ptr<TDataHolderLine> aLine);
    void Delete(int aIndex);
    void Clear();

    // A new line with LoadFromDataHolderLine(aLine); its index.
    int AddLineFromDataHolderLine(const TDataHolderLine& aLine);
    // A new line of one cell made from the text; its index.
    int AddSingleCell(std::string_view aValue);
    // One line per text with a key: the text before the first major delimiter in cell 0, then the
    // rest split as delimited text with the minor delimiter, each item added with AddFromCell. Texts
    // with an empty key are skipped; the holder is not emptied first.
    void LoadFromNameEqualsValueList(const rtl::TStringList& aList, char aMajorDelimiter, char aMinorDelimiter);

    // The first line whose cell at aCellIndex has the value, ignoring case; -1 when none. Every line
    // before the match must have that cell: a shorter one raises the line's index error.
    int GetIndexOfLineByCellIndexAndName(int aCellIndex, std::string_view aCellName) const;
    int GetIndexOfLineByCellIndexAndValue(int aCellIndex, std::string_view aCellValue) const;
    // The first line with a cell of that name whose value matches, both ignoring case; -1 when none.
    int GetIndexOfLineByCellDataNameAndValue(std::string_view aCellDataName, std::string_view aCellValue) const;
    int GetIndexOfLineByTreeNode(const TTreeNode* aNode) const;

    // --- Loading, saving and showing (DataHolderFiles.cpp) ---
    // One line per text line; True, with the source "Direct load from Stackup Planner", when the
    // holder then has as many lines as the text.
    bool LoadFromStringList(char aSepChar, const rtl::TStringList& aList);
    // True, with the file as source, when the file exists and the holder then holds lines.
    bool LoadFromFormatedFile(char aSepChar, const std::string& aFilename);
    bool LoadFromCsvFile(const std::string& aCsvFile);
    // Each line's separated text, from the second line unless aIncludeHeaderLine. A rigid-flex stack
    // starts with "MASTERSTACK " (master stack) or "SUBSTACK " and the source file name.
    void DataToFormat(char aSepChar, bool aIncludeHeaderLine, bool aIsRigidFlex, bool aIsMasterStack,
                      rtl::TStringList& List) const;
    void DataToCsv(rtl::TStringList& aList) const;
    // Asks before replacing an existing file and writes only on OK; True when written.
    bool SaveToFile(char aSepChar, bool aIncludeHeaderLine, const std::string& aFilename) const;
    bool SaveToCsvFile(const std::string& aCsvFile) const;
    void DataToList(rtl::TStringList& aList) const;
    void DataToMemo(TMemo& aMemo) const;
    void ShowAllDataLines() const;

    // Runs the line check on every line and gathers their errors; True when any line had one.
    bool CheckListForIllegalCharacters(std::string_view aIllegalChars);
    void RemoveLeadingAndTrainingSpacesFromList();
    // Compares values cell by cell over the first line's cells, showing each pair that differs;
    // True when all were equal.
    bool CompareLines(const TDataHolderLine& aLine1, const TDataHolderLine& aLine2) const;

private:
    friend class TDataHolderLine;

    // The first line of each folded value at one cell index, and the first line too short to have
    // that cell. Appending keeps it current; any other change drops it.
    struct TKeyIndex {
        std::unordered_map<std::string, int> first;  // by the upper-cased value
        int firstShort = -1;
    };
    const TKeyIndex& keyIndex(int aCellIndex) const;
    void indexLine(TKeyIndex& aIndex, int aCellIndex, int aLineIndex) const;
    void linesChanged() { fKeyIndexes.clear(); }

    std::vector<std::unique_ptr<TDataHolderLine>> fLines;
    rtl::TStringList fErrorList;
    mutable std::map<int, TKeyIndex> fKeyIndexes;
};
