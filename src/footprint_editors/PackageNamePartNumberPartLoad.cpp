/*
 * Loads cross-reference entries into fPartDataHolder and turns them into grid rows. LoadGrid runs
 * the main path: LoadEntries fills the holder from the file, the board's keys or both, then
 * LoadGridFromList adds a row per record. fPartSelectionIndex steers it all: 0 keys by package
 * name, 1 by part number, 2 by the pair. Loading appends to the holder and the grid without
 * clearing either. The add button and the imports skip the holder and create rows directly,
 * refusing pairs already shown.
 */
#include <filesystem>
#include <system_error>
#include <unordered_set>

#include "footprint_editors/PackageNamePartNumberPartEditor.h"
#include "footprint_editors/detail/XrefGridHelpers.h"
#include "platform/os/BusyCursor.h"
#include "platform/vcl/Dialogs.h"
#include "rtl/Paths.h"
#include "rtl/Strings.h"
#include "shell_services/GetRegInfoExt.h"

using namespace xref_editor;
using part_data::TPartData;
using part_data::TPartDataList;
using xref_editor::detail::ModeKey;
using xref_editor::detail::PairKey;

namespace {

// Folds the case of the board's names for lookups. ModeKey must fold case the same way, or the
// sets would miss matching keys.
std::unordered_set<std::string> upperCased(const rtl::TStringList& items)
{
    std::unordered_set<std::string> keys;
    keys.reserve(static_cast<std::size_t>(items.Count()));
    for (const std::string& item : items)
        keys.insert(rtl::UpperCase(item));
    return keys;
}

// The keys the list holds in the mode (0 or 1).
std::unordered_set<std::string> heldKeys(const TPartDataList& list, int mode)
{
    std::unordered_set<std::string> keys;
    keys.reserve(static_cast<std::size_t>(list.Count()));
    for (int i = 0; i < list.Count(); ++i)
        if (const TPartData* d = list.GetPartRecord(i))
            keys.insert(ModeKey(*d, mode));
    return keys;
}

}  // namespace

void TPackageNamePartNumberPartForm::LoadGrid()
{
    ShowLoadAllStatus();
    LoadEntries();
    LoadGridFromList(*fPartDataHolder);
}

void TPackageNamePartNumberPartForm::ShowLoadAllStatus()
{
    setStatus(cbLoadAllDataFromXref.Checked() ? kAllEntriesShown : kBoardEntriesShown);
}

void TPackageNamePartNumberPartForm::LoadEntries()
{
    // File entries go in before the blank board keys. In the reverse order the blanks would
    // already hold their keys, and the file's part names would be skipped.
    if (rtl::FileExists(FPartXrefLibFilename) && !fDefaultXrefFileName.empty()) {
        LoadBoardEntriesFromXref();
        // Gives board keys the file did not mention a row with an empty part name.
        AddMissingBoardKeys();
    } else if (fDefaultXrefFileName.empty() && !FPartXrefLibFilename.empty()) {
        // With no default file name, just the file's matching entries are shown, with no blank
        // rows for the rest.
        LoadBoardEntriesFromXref();
    } else {
        AddMissingBoardKeys();
    }
}

void TPackageNamePartNumberPartForm::ReadXrefRecords(TPartDataList& aList)
{
    // A missing file leaves the list as it was, so callers see no records instead of an error.
    if (!rtl::FileExists(FPartXrefLibFilename))
        return;
    rtl::TStringList lines;
    lines.LoadFromFile(rtl::ToNativePath(FPartXrefLibFilename));
    for (const std::string& line : lines) {
        // Modes 0 and 1 read "key=part" lines and differ in which field takes the key; mode 2
        // reads comma-separated lines.
        switch (fPartSelectionIndex) {
        case 0: aList.Add(TPartData::CreateFromNameValueLineForPackageName(line, true)); break;
        case 1: aList.Add(TPartData::CreateFromNameValueLineForPartNumber(line, true)); break;
        default: aList.Add(TPartData::CreateFromCsvLine(line)); break;
        }
    }
}

void TPackageNamePartNumberPartForm::LoadBoardEntriesFromXref()
{
    ScopedBusyCursor busy;
    TPartDataList records;
    ReadXrefRecords(records);
    // In modes 0 and 1 comboPackageName lists the keys of the mode, so in mode 1 it supplies part
    // numbers.
    const std::unordered_set<std::string> boardKeys = upperCased(comboPackageName.Items());
    if (fPartSelectionIndex == 2) {
        const std::unordered_set<std::string> partNumbers = upperCased(comboPartNumber.Items());
        for (int i = records.Count() - 1; i >= 0; --i) {
            const TPartData* d = records.GetPartRecord(i);
            // Each half is tested against its own list, so a pair is taken when both names occur
            // on the board, even if not together. Duplicates are kept, and the holder receives
            // them in reverse file order.
            if (d && boardKeys.count(rtl::UpperCase(d->FPackageName)) && partNumbers.count(rtl::UpperCase(d->FPartNumber)))
                fPartDataHolder->Add(TPartData::CreateFromObject(*d));
        }
        return;
    }
    // Walking up from the last line, the first record of a key taken is the file's last line for it.
    std::unordered_set<std::string> held = heldKeys(*fPartDataHolder, fPartSelectionIndex);
    for (int i = records.Count() - 1; i >= 0; --i) {
        TPartData* d = records.GetPartRecord(i);
        if (!d)
            continue;
        std::string key = ModeKey(*d, fPartSelectionIndex);
        // The board test runs before the key is moved into the set. With "R1=a" followed by
        // "R1=b", the upward walk inserts R1 with b, and the insert for a then fails. The record
        // can be moved out because the local list is discarded afterwards.
        if (boardKeys.count(key) && held.insert(std::move(key)).second)
            fPartDataHolder->Add(std::move(*d));
    }
}

void TPackageNamePartNumberPartForm::AddMissingBoardKeys()
{
    // Mode 2 needs a pair, and the two combo lists do not say which names belong together.
    if (fPartSelectionIndex == 2)
        return;
    std::unordered_set<std::string> held = heldKeys(*fPartDataHolder, fPartSelectionIndex);
    for (const std::string& key : comboPackageName.Items()) {
        // The insert also records the key, so combo items differing just in case yield one entry.
        if (!held.insert(rtl::UpperCase(key)).second)
            continue;
        if (fPartSelectionIndex == 1)
            fPartDataHolder->Add(TPartData({}, key, {}));
        else
            fPartDataHolder->Add(TPartData(key, {}, {}));
    }
}

void TPackageNamePartNumberPartForm::AssignThreeCells(GridCellRecord& aRecord)
{
    // Each entry of kinds belongs to the value at the same index; 1 goes to the columns this
    // layout fills and 0 to the rest.
    aRecord.kinds = {1, 1, 1, 0};
}

void TPackageNamePartNumberPartForm::AssignTwoCells(GridCellRecord& aRecord)
{
    aRecord.kinds = {1, 1, 0, 0};
}

void TPackageNamePartNumberPartForm::LoadGridFromList(const TPartDataList& aList)
{
    ScopedBusyCursor busy;
    // Holds back grid updates while rows are added; EndUpdate must follow.
    vtPartDataGrid.BeginUpdate();
    for (int i = 0; i < aList.Count(); ++i) {
        const TPartData* d = aList.GetPartRecord(i);
        if (!d)
            continue;
        GridCellRecord& record = vtPartDataGrid.GetNodeData<GridCellRecord>(vtPartDataGrid.AddChild(nullptr));
        // The column layout is set here: package, part number, part in mode 2, otherwise key, part
        // and, with fUseConfigs, configuration. GridToPartDataList reads the same positions back,
        // so both must change together.
        if (fPartSelectionIndex == 2) {
            record.values = {d->FPackageName, d->FPartNumber, d->FPartName, std::string()};
            AssignThreeCells(record);
            continue;
        }
        const std::string& key = fPartSelectionIndex == 1 ? d->FPartNumber : d->FPackageName;
        if (fUseConfigs) {
            record.values = {key, d->FPartName, d->FConfigName, std::string()};
            AssignThreeCells(record);
        } else {
            record.values = {key, d->FPartName, std::string(), std::string()};
            AssignTwoCells(record);
        }
    }
    vtPartDataGrid.EndUpdate();
}

void TPackageNamePartNumberPartForm::LoadFromXrefFile()
{
    // Fills the holder alone; the rows stay as they are until LoadGridFromList runs.
    if (rtl::FileExists(FPartXrefLibFilename))
        fPartDataHolder->LoadPartDataFromCsvFile(FPartXrefLibFilename);
}

void TPackageNamePartNumberPartForm::cbLoadAllDataFromXrefClick()
{
    if (cbLoadAllDataFromXref.Checked()) {
        TPartDataList records;
        ReadXrefRecords(records);
        TPartDataList fileOnly;
        fileOnly.fPartSelectionIndex = fPartSelectionIndex;
        const std::unordered_set<std::string> boardKeys = upperCased(comboPackageName.Items());
        for (int i = 0; i < records.Count(); ++i) {
            const TPartData* d = records.GetPartRecord(i);
            // The board's keys already have rows, so modes 0 and 1 add just the file's other keys.
            // Mode 2 lets every record through.
            if (d && (fPartSelectionIndex == 2 || !boardKeys.count(ModeKey(*d, fPartSelectionIndex))))
                fileOnly.Add(TPartData::CreateFromObject(*d));
        }
        ShowLoadAllStatus();
        LoadGridFromList(fileOnly);
    } else {
        // Clearing the box removes no rows; the user is told to save and load again.
        ShowMessage(kSaveAndLoadAgain);
    }
    // While loading_ is set, the box is changed by code, so the stored setting is left alone.
    if (FReg && !loading_)
        FReg->SetBooleanInRegistry(kLoadAllSetting, cbLoadAllDataFromXref.Checked());
}

bool TPackageNamePartNumberPartForm::EntryExists(const std::string& aFirst, const std::string& aSecond) const
{
    // Without the RowRecord test, a row lacking a record would read as two empty cells and match
    // an empty pair.
    for (TVirtualNode* row = vtPartDataGrid.GetFirst(); row; row = vtPartDataGrid.GetNext(row))
        if (RowRecord(row) && rtl::SameText(CellOf(row, 0), aFirst) && rtl::SameText(CellOf(row, 1), aSecond))
            return true;
    return false;
}

TVirtualNode* TPackageNamePartNumberPartForm::AddGridRow(const std::string& aPackageName,
                                                         const std::string& aPartNumber, const std::string& aPartName)
{
    TVirtualNode* row = vtPartDataGrid.AddChild(nullptr);
    GridCellRecord& record = vtPartDataGrid.GetNodeData<GridCellRecord>(row);
    // Uses the mode 2 layout whatever the mode, with the part in the third column.
    record.values = {aPackageName, aPartNumber, aPartName, std::string()};
    AssignThreeCells(record);
    return row;
}

void TPackageNamePartNumberPartForm::btnAddClick()
{
    const std::string packageName = comboPackageName.Text();
    const std::string partNumber = comboPartNumber.Text();
    if (packageName.empty() || partNumber.empty()) {
        MessageDlg(kBothFieldsNeeded, mtError, MsgButton(mbOK));
        return;
    }
    if (EntryExists(packageName, partNumber)) {
        MessageDlg(kEntryExists, mtError, MsgButton(mbOK));
        return;
    }
    // The part cell starts empty, to be filled by browsing or AutoLoadParts. The combos are reset
    // after the row is added, so a refused entry keeps its text for correction.
    AddGridRow(packageName, partNumber, {});
    comboPackageName.SetItemIndex(-1);
    comboPartNumber.SetItemIndex(-1);
}

int TPackageNamePartNumberPartForm::addImported(const TPartDataList& aList, bool aWithPartName)
{
    // The rows' pairs, kept current as rows are added: the same test as EntryExists for each record.
    std::unordered_set<std::string> pairs;
    for (TVirtualNode* row = vtPartDataGrid.GetFirst(); row; row = vtPartDataGrid.GetNext(row))
        if (RowRecord(row))
            pairs.insert(PairKey(CellOf(row, 0), CellOf(row, 1)));
    int added = 0;
    for (int i = 0; i < aList.Count(); ++i) {
        const TPartData* d = aList.GetPartRecord(i);
        // A failed insert means the pair is in the grid or came earlier in the list, so the first
        // record wins. With (A,1) shown, importing (A,1), (B,2), (B,2) adds one row and returns 1.
        if (!d || !pairs.insert(PairKey(d->FPackageName, d->FPartNumber)).second)
            continue;
        AddGridRow(d->FPackageName, d->FPartNumber, aWithPartName ? d->FPartName : std::string());
        ++added;
    }
    return added;
}

void TPackageNamePartNumberPartForm::btnLoadEcadHintMapClick()
{
    TPartDataList hintMap;
    hintMap.fPartSelectionIndex = fPartSelectionIndex;
    std::string fileName;
    hintMap.LoadCadenceEcadHintMap(fileName);
    // The hint map's part names are taken over with the pairs.
    setStatus(kAddedFromHintMap + rtl::IntToStr(addImported(hintMap, true)));
}

void TPackageNamePartNumberPartForm::btnLoadFromIdfClick()
{
    // Takes just the pairs from the list, leaving the part cells empty.
    setStatus(kAddedFromIdf + rtl::IntToStr(addImported(*fPartDataFromCurrentIdf, false)));
}
