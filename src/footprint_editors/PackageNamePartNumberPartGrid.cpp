/*
 * Answers the part grid's callbacks from the GridCellRecord kept in each row and fills part cells,
 * either by browsing or by looking for a file named after the row's key. Reads go through
 * RowRecord and CellOf, which turn a missing row or column into null or empty text. Edits go
 * straight into a record's values, so each ends by invalidating the row or the whole grid. The
 * rows hold the user's changes until saving collects them into fPartDataHolder.
 */
#include "footprint_editors/PackageNamePartNumberPartEditor.h"
#include "platform/os/OsServices.h"
#include "rtl/Paths.h"
#include "rtl/Strings.h"
#include "shell_services/FileSearch.h"

using namespace xref_editor;

GridCellRecord* TPackageNamePartNumberPartForm::RowRecord(TVirtualNode* aRow) const
{
    // Header clicks and empty focus can hand in no node, and callers test for null instead of
    // catching the exception that GetNodeData may throw.
    if (!aRow)
        return nullptr;
    try {
        return &vtPartDataGrid.GetNodeData<GridCellRecord>(aRow);
    } catch (const rtl::Exception&) {
        return nullptr;
    }
}

std::string TPackageNamePartNumberPartForm::CellOf(TVirtualNode* aRow, int aColumn) const
{
    const GridCellRecord* record = RowRecord(aRow);
    // The signed test comes first because a negative column, cast to size_t, would become a huge
    // index.
    if (!record || aColumn < 0 || aColumn >= static_cast<int>(record->values.size()))
        return {};
    return CellText(record->values[static_cast<std::size_t>(aColumn)]);
}

void TPackageNamePartNumberPartForm::vtPartDataGridGetText(TVirtualNode* node, TColumnIndex column,
                                                           std::string& text) const
{
    text = CellOf(node, column);
}

void TPackageNamePartNumberPartForm::vtPartDataGridCompareNodes(TVirtualNode* node1, TVirtualNode* node2,
                                                                TColumnIndex column, int& result) const
{
    // Rows without a record compare as equal, so sorting does not order them by cells they lack.
    if (!RowRecord(node1) || !RowRecord(node2)) {
        result = 0;
        return;
    }
    // Cells compare as text, so "10" sorts before "9".
    result = rtl::CompareText(CellOf(node1, column), CellOf(node2, column));
}

void TPackageNamePartNumberPartForm::vtPartDataGridCreateEditor(std::shared_ptr<IVTEditLink>& link)
{
    link = std::make_shared<TGridEditLink>();
}

void TPackageNamePartNumberPartForm::vtPartDataGridHeaderClick(TColumnIndex column)
{
    // The grid's own header behaviour: a second click on the sort column turns the direction.
    const TVTHeader& header = vtPartDataGrid.Header();
    TSortDirection direction = sdAscending;
    // A third click on the column finds it descending and returns to ascending; a click on another
    // column starts ascending.
    if (header.SortColumn() == column && header.SortDirection() == sdAscending)
        direction = sdDescending;
    vtPartDataGrid.SortTree(column, direction);
    vtPartDataGrid.Invalidate();
}

void TPackageNamePartNumberPartForm::vtPartDataGridColumnDblClick(TColumnIndex column)
{
    // The row is the focused one, since the event passes just a column. A double-click in any
    // column remembers the row's part name, but the file dialog opens for the part column alone.
    TVirtualNode* row = vtPartDataGrid.FocusedNode();
    if (!RowRecord(row))
        return;
    fSelectedPartName = CellOf(row, PartColumn());
    if (column == PartColumn())
        BrowseAndSetPartCell(row, column);
}

void TPackageNamePartNumberPartForm::SetUpOpenDialog(TOpenDialog& aDialog, TVirtualNode* aRow)
{
    // In mode 2 a row is identified by two cells, so the title shows both, as in "SOT23 | 1234";
    // other modes show the first cell.
    const std::string key = fPartSelectionIndex == 2 ? CellOf(aRow, 0) + " | " + CellOf(aRow, 1) : CellOf(aRow, 0);
    aDialog.Title = kBrowsingForPart + key;
    aDialog.Filter = "All Files (*.*)|*.*|Part(*" + FPartExt + ")|*" + FPartExt + "|Assembly(*" + FAssyExt + ")|*" +
                     FAssyExt;
    const std::string part = CellOf(aRow, PartColumn());
    if (!part.empty())
        aDialog.InitialDir = rtl::ExtractFilePath(part);
    // FilterIndex counts from 1, so 2 preselects the part filter, not "All Files".
    aDialog.FilterIndex = 2;
}

std::string TPackageNamePartNumberPartForm::BrowseForPart(TVirtualNode* aRow)
{
    TOpenDialog dialog;
    // A failed setup is reported in the status, yet the dialog still opens with whatever was set
    // before the exception.
    try {
        SetUpOpenDialog(dialog, aRow);
    } catch (const std::exception&) {
        setStatus(kOpenDialogSetupFailed);
    }
    if (!dialog.Execute())
        return {};
    return dialog.FileName;
}

void TPackageNamePartNumberPartForm::BrowseAndSetPartCell(TVirtualNode* aRow, TColumnIndex aColumn)
{
    // An empty result means the dialog was cancelled, and the cell and fSelectedPartName keep
    // their old values.
    const std::string chosen = BrowseForPart(aRow);
    if (chosen.empty())
        return;
    fSelectedPartName = cbIncludeFolderInPartName.Checked() ? chosen : rtl::ExtractFileName(chosen);
    // The record is looked up after the dialog closes, not held while it is open. The index is not
    // checked here, so aColumn must be a real column; the double-click handler passes
    // PartColumn().
    if (GridCellRecord* record = RowRecord(aRow))
        record->values[static_cast<std::size_t>(aColumn)] = fSelectedPartName;
    vtPartDataGrid.InvalidateNode(aRow);
}

bool TPackageNamePartNumberPartForm::FindKeyPartFolder(const std::string& aKey, std::string& aFolder,
                                                       std::string& aExtension) const
{
    // An empty extension would take a file named like the key itself for a part.
    for (const std::string* ext : {&FPartExt, &FAssyExt}) {
        // The part extension is tried first, so a key that has both a part and an assembly file
        // gets the part.
        if (!ext->empty() && FindFolderOnSearchPath(aKey, *ext, fPartDirListFromParent, aFolder)) {
            aExtension = *ext;
            return true;
        }
    }
    return false;
}

void TPackageNamePartNumberPartForm::AutoLoadParts()
{
    const auto part = static_cast<std::size_t>(PartColumn());
    for (TVirtualNode* row = vtPartDataGrid.GetFirst(); row; row = vtPartDataGrid.GetNext(row)) {
        GridCellRecord* record = RowRecord(row);
        if (!record)
            continue;
        const std::string key = CellOf(row, 0);
        std::string folder;
        std::string extension;
        // Rows with no key or no matching file keep the part they had; a match replaces it.
        if (key.empty() || !FindKeyPartFolder(key, folder, extension))
            continue;
        // The pieces are joined without a separator, so the folder must end in one: "C:\lib\" +
        // "R0603" + ".x" gives "C:\lib\R0603.x", or "R0603.x" with the box unchecked.
        record->values[part] = (cbIncludeFolderInPartName.Checked() ? folder : std::string()) + key + extension;
        record->kinds[part] = 1;
    }
    vtPartDataGrid.Invalidate();
}

void TPackageNamePartNumberPartForm::cbIncludeFolderInPartNameClick()
{
    // Checking the box changes no rows, because folders stripped earlier are not kept anywhere;
    // browsing or AutoLoadParts writes them again.
    if (cbIncludeFolderInPartName.Checked())
        return;
    const auto part = static_cast<std::size_t>(PartColumn());
    for (TVirtualNode* row = vtPartDataGrid.GetFirst(); row; row = vtPartDataGrid.GetNext(row))
        if (GridCellRecord* record = RowRecord(row))
            record->values[part] = rtl::ExtractFileName(CellText(record->values[part]));
    vtPartDataGrid.Invalidate();
}

void TPackageNamePartNumberPartForm::SelectAll1Click() { vtPartDataGrid.SelectAll(); }

void TPackageNamePartNumberPartForm::CopytoClipboard1Click()
{
    std::string text;
    // Three columns are copied in every mode; a cell that has no value leaves its place empty, so
    // the comma count stays the same.
    for (TVirtualNode* row = vtPartDataGrid.GetFirstSelected(); row; row = vtPartDataGrid.GetNextSelected(row))
        text += CellOf(row, 0) + "," + CellOf(row, 1) + "," + CellOf(row, 2) + "\r\n";
    OsServices().SetClipboardText(text);
}

void TPackageNamePartNumberPartForm::Delete1Click()
{
    // Deletes the focused row, not the selection. fPartDataHolder is untouched until
    // SaveGridToXrefFile rebuilds it from the remaining rows.
    if (TVirtualNode* row = vtPartDataGrid.FocusedNode())
        vtPartDataGrid.DeleteNode(row);
}

std::string TPackageNamePartNumberPartForm::LocalRemoveQuotes(const std::string& aText)
{
    return part_data::TPartData::RemoveEnclosingQuotes(aText);
}
