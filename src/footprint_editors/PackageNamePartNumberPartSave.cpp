/*
 * Collects the grid's rows into fPartDataHolder and writes them to the cross-reference file.
 * SaveGridToXrefFile decides the route: a save dialog that writes the whole holder, or a merge
 * into the existing file. In mode 2 the holder does the merge itself; in modes 0 and 1 the merge
 * works line by line, so untouched lines survive exactly as read. A false result covers both a
 * cancelled dialog and a failed write.
 */
#include <exception>
#include <filesystem>
#include <system_error>
#include <unordered_map>

#include "footprint_editors/PackageNamePartNumberPartEditor.h"
#include "footprint_editors/detail/XrefGridHelpers.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/SaveDialog.h"
#include "rtl/Paths.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "rtl/TextFile.h"

using namespace xref_editor;
using part_data::TPartData;
using part_data::TPartDataList;
using xref_editor::detail::ModeKey;

// Merges the rows into aList by key and keeps the records already there. A hash map from key to
// position replaces a scan of the list per row; positions stay valid because records are only
// appended.
void TPackageNamePartNumberPartForm::GridToPartDataList(TPartDataList& aList)
{
    try {
        // The first record of each key, as GetIndexOfObject's scan from the top finds it.
        std::unordered_map<std::string, int> firstOfKey;
        firstOfKey.reserve(static_cast<std::size_t>(aList.Count() + static_cast<int>(vtPartDataGrid.RootNodeCount())));
        for (int i = 0; i < aList.Count(); ++i)
            if (const TPartData* d = aList.GetPartRecord(i))
                firstOfKey.emplace(ModeKey(*d, fPartSelectionIndex), i);
        for (TVirtualNode* row = vtPartDataGrid.GetFirst(); row; row = vtPartDataGrid.GetNext(row)) {
            if (!RowRecord(row))
                continue;
            TPartData d;
            if (fPartSelectionIndex == 2) {
                d = TPartData(CellOf(row, 0), CellOf(row, 1), CellOf(row, 2));
            } else {
                // Reads the columns where LoadGridFromList put them for this mode.
                d.FPartName = CellOf(row, 1);
                (fPartSelectionIndex == 1 ? d.FPartNumber : d.FPackageName) = CellOf(row, 0);
                if (fUseConfigs)
                    d.FConfigName = CellOf(row, 2);
            }
            // aList.Count() is the position the record will get if it is added, so it must be read
            // before the Add below.
            const auto [found, added] = firstOfKey.emplace(ModeKey(d, fPartSelectionIndex), aList.Count());
            if (added)
                aList.Add(std::move(d));
            else
                aList.GetPartRecord(found->second)->FPartName = d.FPartName;
        }
    } catch (const std::exception& e) {
        ShowMessage(std::string(kDataHolderFailed) + e.what());
    }
}

bool TPackageNamePartNumberPartForm::SaveGridToXrefFile(const std::string& aTitle, bool aSaveAs)
{
    // The gathering step adds and updates but does not remove, so without this, entries of deleted
    // rows would be saved again.
    fPartDataHolder->Clear();
    GridToPartDataList(*fPartDataHolder);
    // A merge needs an existing file; with none, or on an explicit save-as, the user picks the
    // target.
    if (aSaveAs || FPartXrefLibFilename.empty() || !rtl::FileExists(FPartXrefLibFilename))
        return SavePartXrefFile(aTitle, aSaveAs);
    if (MessageDlg(part_data::kUpdateXrefQuestion, mtConfirmation, MsgButtons({mbYes, mbNo})) == mrYes)
        return MergeIntoXrefFile();
    // Answering No still saves, but through the dialog, which proposes the current file name.
    return SavePartXrefFile(aTitle, false);
}

bool TPackageNamePartNumberPartForm::SavePartXrefFile(const std::string& aTitle, bool /*aSaveAs*/)
{
    try {
        TSaveDialog dialog;
        dialog.Title = aTitle;
        dialog.InitialDir = rtl::ExtractFilePath(FPartXrefLibFilename);
        std::string name = rtl::ExtractFileName(FPartXrefLibFilename);
        if (name.empty())
            name = fDefaultXrefFileName;
        // A name without an extension gets the default one: with ".x", "board" becomes "board.x".
        if (!name.empty() && rtl::ExtractFileExt(name).empty())
            name += FPartXrefExt;
        dialog.FileName = name;
        const std::string ext = rtl::UpperCase(FPartXrefExt);
        dialog.Filter = "All Files (*.*)|*.*|Part Xref files (*" + ext + ")|*" + ext;
        dialog.FilterIndex = 2;
        // DefaultExt takes the extension without its dot, so ".x" is passed as "x".
        dialog.DefaultExt = FPartXrefExt.empty() || FPartXrefExt[0] != '.' ? FPartXrefExt : FPartXrefExt.substr(1);
        if (!dialog.Execute())
            return false;
        // Set before writing, so the error message names the chosen file. The new name stays in
        // force even if the write fails.
        FPartXrefLibFilename = dialog.FileName;
        return fPartDataHolder->SaveXrefDataToFile(FPartXrefLibFilename);
    } catch (const std::exception& e) {
        ShowMessage(kSaveFailed + FPartXrefLibFilename + " | " + e.what());
        return false;
    }
}

bool TPackageNamePartNumberPartForm::MergeIntoXrefFile() { return UpdateExistingXrefFile(FPartXrefLibFilename); }

bool TPackageNamePartNumberPartForm::UpdateExistingXrefFile(const std::string& aFileName)
{
    // The log also serves as the changed flag below, so entries from an earlier save must go
    // first.
    FLogList.Clear();
    if (fPartSelectionIndex == 2) {
        // The comma-separated file read as such, the rows merged by both keys: its other entries stay.
        return fPartDataHolder->UpdateFile(aFileName);
    }
    rtl::TStringList lines;
    if (rtl::FileExists(aFileName))
        lines.LoadFromFile(rtl::ToNativePath(aFileName));
    TPartDataList merged;
    merged.fPartSelectionIndex = fPartSelectionIndex;
    merged.fUseConfigurations = fUseConfigs;
    // Adds one record per line, including lines that do not parse, because the loop below pairs
    // merged record i with lines[i].
    for (const std::string& line : lines)
        merged.Add(fPartSelectionIndex == 1 ? TPartData::CreateFromNameValueLineForPartNumber(line, true)
                                            : TPartData::CreateFromNameValueLineForPackageName(line, true));
    // The fChangeData marks read below tell which records got a new part name or were added.
    merged.UpdateFromListForIdf(*fPartDataHolder);
    // Entries the merge left alone keep their line as it was: written from the parsed record, a line
    // would lose a second "=", its quotes or a value without "=".
    rtl::TStringList written;
    // Carries over the encoding of the file read, so rewriting does not change it.
    written.SetEncoding(lines.Encoding());
    for (int i = 0; i < merged.Count(); ++i) {
        const TPartData* d = merged.GetPartRecord(i);
        const bool changed = d && (d->fChangeData == part_data::cdPARTNAME || d->fChangeData == part_data::cdADDED);
        if (!changed) {
            // Records past the end of the file have no original line to copy.
            if (i < lines.Count())
                written.Add(lines[i]);
            continue;
        }
        const std::string& key = fPartSelectionIndex == 1 ? d->FPartNumber : d->FPackageName;
        FLogList.Add(key + (d->fChangeData == part_data::cdADDED ? kAddedLog : kChangedLog) + d->FPartName);
        // For "R1=a" and "R2=b", if the merge changes R2 to c and adds R3 with d, the result is
        // "R1=a", "R2=c", "R3=d" and two log entries.
        written.Add(key + "=" + d->FPartName + (d->FConfigName.empty() ? std::string() : "|" + d->FConfigName));
    }
    // With nothing changed the file is not rewritten, and the save counts as successful.
    if (FLogList.Empty()) {
        FLogList.Add(kNoChangesLog + aFileName);
        return true;
    }
    // A merge whose write failed is no saved file: the dialog stays open with the rows.
    return writeMergedLines(aFileName, written);
}

bool TPackageNamePartNumberPartForm::writeMergedLines(const std::string& aFileName, const rtl::TStringList& aLines)
{
    const std::filesystem::path path = rtl::ToNativePath(aFileName);
    // Checked before writing so that a protected file gets its own message.
    if (rtl::IsWriteProtected(path)) {
        MessageDlg(part_data::kFailedToDeleteXrefFile + aFileName, mtError, MsgButton(mbOK));
        return false;
    }
    try {
        aLines.SaveToFile(path);
    } catch (const rtl::EInOutError&) {
        MessageDlg(part_data::kFailedToSaveXrefFile + aFileName, mtError, MsgButton(mbOK));
        return false;
    }
    return true;
}
