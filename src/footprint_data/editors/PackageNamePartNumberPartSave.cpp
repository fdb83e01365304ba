/*
 * Carries the editor's grid into a part cross-reference file. SaveGridToXrefFile refills
 * fPartDataHolder from the grid, then either has the user choose a file name and writes the holder
 * alone, or merges the holder into the file named by FPartXrefLibFilename. The merge reads that
 * file into a temporary list, applies the rows, turns the change marks into lines of FLogList and
 * writes only when something changed. With both keys selected, it is left to
 * TPartDataList::UpdateFile and nothing is logged.
 */
#include <exception>
#include <filesystem>
#include <system_error>
#include <unordered_map>

#include "footprint_data/editors/PackageNamePartNumberPartEditor.h"
#include "footprint_data/editors/detail/XrefGridKeys.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/SaveDialog.h"
#include "rtl/Paths.h"
#include "rtl/Strings.h"

using namespace xref_editor;
using part_data::TPartData;
using part_data::TPartDataList;
using xref_editor::detail::ModeKey;

namespace {

// The error_code overload makes a failed file query count as False instead of throwing; a
// directory gives False too.
bool fileExists(const std::string& name)
{
    std::error_code ec;
    return !name.empty() && std::filesystem::is_regular_file(rtl::ToNativePath(name), ec);
}

}  // namespace

// Adds to what aList already holds. Rows with the same key end up in one record, which keeps the
// place of the first and takes the part name of the last.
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
                // In mode 2 the cells are package name, part number and part name; in the other
                // modes they are key, part name and, when used, configuration.
                d = TPartData(CellOf(row, 0), CellOf(row, 1), CellOf(row, 2));
            } else {
                d.FPartName = CellOf(row, 1);
                (fPartSelectionIndex == 1 ? d.FPartNumber : d.FPackageName) = CellOf(row, 0);
                if (fUseConfigs)
                    d.FConfigName = CellOf(row, 2);
            }
            // One emplace both searches and registers. Count() is the position Add will give the
            // new record: with five records a new key maps to 5, and the append puts it there.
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
    // GridToPartDataList never removes records, so without this the rows deleted from the grid
    // would be saved again.
    fPartDataHolder->Clear();
    GridToPartDataList(*fPartDataHolder);
    // A merge needs an existing file under a known name; otherwise the dialog has to supply one.
    if (aSaveAs || FPartXrefLibFilename.empty() || !fileExists(FPartXrefLibFilename))
        return SavePartXrefFile(aTitle, aSaveAs);
    if (MessageDlg(part_data::kUpdateXrefQuestion, mtConfirmation, MsgButtons({mbYes, mbNo})) == mrYes)
        return MergeIntoXrefFile();
    // Answering No still opens the dialog, with the current name proposed, before anything is
    // replaced.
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
        // With no current name, a default of "parts" and the extension ".xrf", the dialog proposes
        // "parts.xrf"; a name that has an extension keeps it.
        if (!name.empty() && rtl::ExtractFileExt(name).empty())
            name += FPartXrefExt;
        dialog.FileName = name;
        const std::string ext = rtl::UpperCase(FPartXrefExt);
        dialog.Filter = "All Files (*.*)|*.*|Part Xref files (*" + ext + ")|*" + ext;
        // The index counts from 1, so 2 preselects the Xref filter.
        dialog.FilterIndex = 2;
        // The leading dot is dropped, so ".xrf" becomes "xrf"; an empty or dotless extension is
        // passed on unchanged.
        dialog.DefaultExt = FPartXrefExt.empty() || FPartXrefExt[0] != '.' ? FPartXrefExt : FPartXrefExt.substr(1);
        if (!dialog.Execute())
            return false;
        // Taken over only once the dialog is accepted, so cancelling keeps the former name.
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
    FLogList.Clear();
    if (fPartSelectionIndex == 2) {
        // The comma-separated file read as such, the rows merged by both keys: its other entries stay.
        return fPartDataHolder->UpdateFile(aFileName);
    }
    TPartDataList merged;
    merged.fPartSelectionIndex = fPartSelectionIndex;
    merged.fUseConfigurations = fUseConfigs;
    if (fPartSelectionIndex == 1)
        merged.LoadPartNumberDataFromXrefFile(aFileName);
    else
        merged.LoadPackageNameDataFromXrefFile(aFileName);
    // Sets the fChangeData marks that the loop below reads. With "A=x" in the file and a row "A"
    // with part name "y", the entry takes "y" and is logged as changed; a row with an unknown key
    // is appended and logged as added.
    merged.UpdateFromListForIdf(*fPartDataHolder);
    for (int i = 0; i < merged.Count(); ++i) {
        const TPartData* d = merged.GetPartRecord(i);
        if (!d || (d->fChangeData != part_data::cdPARTNAME && d->fChangeData != part_data::cdADDED))
            continue;
        const std::string& key = fPartSelectionIndex == 1 ? d->FPartNumber : d->FPackageName;
        FLogList.Add(key + (d->fChangeData == part_data::cdADDED ? kAddedLog : kChangedLog) + d->FPartName);
    }
    // No log line means no entry was added or changed, so the file is left untouched and the call
    // still succeeds.
    if (FLogList.Empty()) {
        FLogList.Add(kNoChangesLog + aFileName);
        return true;
    }
    // A merge whose write failed is no saved file: the dialog stays open with the rows.
    return merged.SaveXrefDataToFile(aFileName);
}
