// Data holder: loading from text and files, writing the table out, showing and comparing lines.
#include "platform/os/BusyCursor.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Memo.h"
#include "rtl/Paths.h"
#include "rtl/TextFile.h"
#include "shell_services/Utilities.h"
#include "stack_and_placement/DataHolder.h"

// Moves tables between text, files and a list of lines. Text comes in one row at a time: a row
// becomes a filled line, which is then added to the list, and the file and CSV loaders are
// wrappers round that path. Going out, DataToFormat joins the values of each line, while
// DataToList makes the form for reading on screen. Loading appends to what the list holds, so the
// count test succeeds only when the list was empty before.
bool TDataHolderList::LoadFromStringList(char aSepChar, const rtl::TStringList& aList)
{
    fSeparatorChar = aSepChar;
    for (const std::string& text : aList) {
        auto line = std::make_unique<TDataHolderLine>();
        line->LoadFromFormatedLine(aSepChar, text);
        Add(std::move(line));
    }
    if (Count() != aList.Count())
        return false;
    fSourceFilename = "Direct load from Stackup Planner";
    return true;
}

bool TDataHolderList::LoadFromFormatedFile(char aSepChar, const std::string& aFilename)
{
    ScopedBusyCursor busy;
    if (!rtl::FileExists(aFilename))
        return false;
    rtl::TStringList lines;
    lines.LoadFromFile(rtl::ToNativePath(aFilename));
    LoadFromStringList(aSepChar, lines);
    // LoadFromStringList's result is not used; one line in the list is enough to go on. The file
    // name then replaces the source text set by the direct load.
    if (Count() == 0)
        return false;
    fSourceFilename = aFilename;
    return true;
}

bool TDataHolderList::LoadFromCsvFile(const std::string& aCsvFile) { return LoadFromFormatedFile(',', aCsvFile); }

// Appends to List, so text already there stays. The rigid-flex title comes first and names the
// source. Without the header line, record 0 is skipped and output starts at record 1.
void TDataHolderList::DataToFormat(char aSepChar, bool aIncludeHeaderLine, bool aIsRigidFlex, bool aIsMasterStack,
                                   rtl::TStringList& List) const
{
    if (aIsRigidFlex)
        List.Add((aIsMasterStack ? "MASTERSTACK " : "SUBSTACK ") + fSourceFilename);
    for (int i = aIncludeHeaderLine ? 0 : 1; i < Count(); ++i)
        List.Add(Records(i).CellsToSeparatedFormat(aSepChar));
}

void TDataHolderList::DataToCsv(rtl::TStringList& aList) const { DataToFormat(',', true, false, false, aList); }

bool TDataHolderList::SaveToFile(char aSepChar, bool aIncludeHeaderLine, const std::string& aFilename) const
{
    // An existing file is replaced only after OK; another answer returns false before anything is
    // written.
    if (rtl::FileExists(aFilename) &&
        MessageDlg(aFilename + " exists, do you want to replace it", mtInformation, MsgButtons({mbOK, mbCancel})) !=
            mrOk)
        return false;
    rtl::TStringList lines;
    DataToFormat(aSepChar, aIncludeHeaderLine, false, false, lines);
    rtl::WriteFileAtomic(rtl::ToNativePath(aFilename), lines.Text());
    return rtl::FileExists(aFilename);
}

bool TDataHolderList::SaveToCsvFile(const std::string& aCsvFile) const { return SaveToFile(',', true, aCsvFile); }

void TDataHolderList::DataToList(rtl::TStringList& aList) const
{
    for (const auto& line : fLines)
        aList.Add(line->ShowCells(false));
}

void TDataHolderList::DataToMemo(TMemo& aMemo) const { DataToList(aMemo.Lines()); }

void TDataHolderList::ShowAllDataLines() const
{
    rtl::TStringList lines;
    DataToList(lines);
    ShowDataOfferClipboard("DataHolder", lines);
}

// Compares by position and case-sensitively, with one message for each difference rather than
// stopping at the first. aLine2 needs at least as many cells as aLine1, or Records raises the
// index error.
bool TDataHolderList::CompareLines(const TDataHolderLine& aLine1, const TDataHolderLine& aLine2) const
{
    bool same = true;
    for (int i = 0; i < aLine1.Count(); ++i) {
        const std::string& first = aLine1.Records(i).Val();
        const std::string& second = aLine2.Records(i).Val();
        if (first != second) {
            ShowMessage(first + " | " + second);
            same = false;
        }
    }
    return same;
}
