// Saving and merging the file, browsing for a part, "Auto Load" along the part folders, and help.
#include <algorithm>
#include <exception>
#include <vector>

#include "footprint_editors/PartXrefForm.h"
#include "platform/os/OsServices.h"
#include "platform/vcl/Dialogs.h"
#include "rtl/Paths.h"
#include "rtl/Strings.h"
#include "rtl/TextFile.h"
#include "shell_services/FileSearch.h"

// The savers write the in-memory lines, not the grid, so the rows must go into the lines first.
// They stay there even when the save then fails or is cancelled.
bool TPartXrefForm::SaveGrid(const std::string& title, bool saveAs)
{
    GridToXrefLines();
    return SavePartXrefFile(title, saveAs);
}

std::string TPartXrefForm::XrefFileNameWithExt() const
{
    // SetExtention has filled FPartXrefExt by the time the form is shown, so a bare name gets an
    // extension here.
    if (rtl::ExtractFileExt(FPartXrefLibFilename).empty())
        return FPartXrefLibFilename + FPartXrefExt;
    return FPartXrefLibFilename;
}

bool TPartXrefForm::writeLines(const rtl::TStringList& lines)
{
    // A failed write leaves the old file as it was (it is replaced by rename) and keeps the dialog open,
    // so the rows are not lost.
    const std::filesystem::path path = rtl::ToNativePath(FPartXrefLibFilename);
    try {
        // Tested beforehand because replacing a file by rename need not be stopped by the old
        // file's own protection.
        if (!rtl::IsWriteProtected(path)) {
            lines.SaveToFile(path);
            return true;
        }
    } catch (const std::exception&) {
    }
    // Reached both for a protected file and after an exception, so either way the user sees one
    // message.
    MessageDlg(kXrefSaveFailedText + FPartXrefLibFilename, mtError, MsgButton(mbOK));
    return false;
}

// With a known name and no "Save As", an existing file is merged and a new one gets the lines as
// they are. Otherwise the dialog asks for a name and the lines are written there without merging.
bool TPartXrefForm::SavePartXrefFile(const std::string& title, bool saveAs)
{
    if (!saveAs && !FPartXrefLibFilename.empty()) {
        FPartXrefLibFilename = XrefFileNameWithExt();
        if (rtl::FileExists(FPartXrefLibFilename))
            return UpdateXrefFile();
        return writeLines(FPartXrefLib.Lines());
    }
    SaveDialog1.Title = title;
    SaveDialog1.InitialDir = rtl::ExtractFilePath(FPartXrefLibFilename);
    std::string name = rtl::ExtractFileName(FPartXrefLibFilename);
    if (!name.empty() && rtl::ExtractFileExt(name).empty())
        name += FPartXrefExt;
    SaveDialog1.FileName = name;
    SaveDialog1.Filter = "All Files (*.*)|*.*|Part Xref files (*" + FPartXrefExt + ")|*" + rtl::UpperCase(FPartXrefExt);
    // Filter indexes count from 1, so 2 preselects the Part Xref entry.
    SaveDialog1.FilterIndex = 2;
    if (!SaveDialog1.Execute())
        return false;
    // The chosen file becomes the form's own, so a later "OK" merges into it.
    FPartXrefLibFilename = SaveDialog1.FileName;
    return writeLines(FPartXrefLib.Lines());
}

// The file is read again rather than rebuilt from memory, so lines whose keys the editor does not
// hold survive.
bool TPartXrefForm::UpdateXrefFile()
{
    PartXrefFile merged;
    try {
        merged.LoadFromFile(FPartXrefLibFilename);
    } catch (const std::exception&) {
        MessageDlg(kXrefSaveFailedText + FPartXrefLibFilename, mtError, MsgButton(mbOK));
        return false;
    }
    // Only the first line of each key carries what the editor showed and edited; a later line of the
    // same key is the file's own and would put its value over the user's.
    const rtl::TStringList& edited = FPartXrefLib.Lines();
    for (int i = 0; i < edited.Count(); ++i) {
        const std::string& line = edited[i];
        const std::size_t equals = line.find('=');
        // "A=" (equals at 1, size 2) is passed over and the file keeps its line for A; "A=|" is
        // merged.
        if (equals == std::string::npos || equals + 1 == line.size())
            continue;
        const std::string_view key = std::string_view(line).substr(0, equals);
        // With "A=x" at 0 and "A=y" at 1, the lookup gives 0 for both, so the second is passed
        // over.
        if (FPartXrefLib.IndexOfKey(key) != i)
            continue;
        const int index = merged.IndexOfKey(key);
        if (index >= 0)
            merged.SetLine(index, line);
        else
            merged.AddLine(line);
    }
    std::vector<std::string> sorted(merged.Lines().begin(), merged.Lines().end());
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const std::string& a, const std::string& b) { return rtl::CompareText(a, b) < 0; });
    rtl::TStringList lines;
    for (const std::string& line : sorted)
        lines.Add(line);
    // The rebuilt list knows nothing of the file's encoding, so it is carried over before writing.
    lines.SetEncoding(merged.Lines().Encoding());
    return writeLines(lines);
}

void TPartXrefForm::OKButtonClick()
{
    // Takes back the button's mrOk so that the dialog stays open with the rows.
    if (!SaveGrid(kXrefOkSaveTitle, false))
        SetModalResult(mrNone);
}

void TPartXrefForm::SaveAsButtonClick()
{
    if (SaveGrid(kXrefSaveAsTitle, true))
        TForm::SetCaption(FPartXrefLibFilename);
}

bool TPartXrefForm::BrowseForPartFile()
{
    const int row = FootPrintGrid.Row();
    // Row 0 is the header and has no part to browse for.
    if (row < 1 || row >= FootPrintGrid.RowCount())
        return false;
    const std::string& part = FootPrintGrid.Cells(1, row);
    OpenDialog1.Title = kXrefBrowseTitle + FootPrintGrid.Cells(0, row);
    if (!part.empty())
        OpenDialog1.InitialDir = rtl::ExtractFilePath(part);
    std::string filter = "All Files (*.*)|*.*|Part(*" + FPartExt + ")|*" + FPartExt;
    if (!FAssyExt.empty())
        filter += "|Assembly(*" + FAssyExt + ")|*" + FAssyExt;
    OpenDialog1.Filter = filter;
    OpenDialog1.FilterIndex = 2;
    if (!OpenDialog1.Execute())
        return false;
    // A copy, because the dialog's name is cleared before the cell is set. Clearing both keeps
    // this choice from carrying over to the next row browsed.
    const std::string chosen = OpenDialog1.FileName;
    OpenDialog1.InitialDir.clear();
    OpenDialog1.FileName.clear();
    FootPrintGrid.SetCells(1, row, IncludePath.Checked() ? chosen : rtl::ExtractFileName(chosen));
    return true;
}

void TPartXrefForm::FootPrintGridDblClick()
{
    if (FootPrintGrid.Col() == 1)
        BrowseForPartFile();
}

bool TPartXrefForm::FindFootprintPartFolder(const std::string& key, const std::string& ext, std::string& folder) const
{
    folder.clear();
    // An empty extension fails without a search, so a form with no assembly extension tries parts
    // only.
    return !ext.empty() && FindFolderOnSearchPath(key, ext, fPartDirListFromParent, folder);
}

// For each row the part extension is tried before the assembly one, and a hit replaces whatever
// the part cell held. A row with neither file keeps its cell.
void TPartXrefForm::Load3dModelClick()
{
    for (int row = 1; row < FootPrintGrid.RowCount(); ++row) {
        const std::string key = FootPrintGrid.Cells(0, row);
        std::string folder;
        std::string ext = FPartExt;
        if (!FindFootprintPartFolder(key, ext, folder)) {
            ext = FAssyExt;
            if (!FindFootprintPartFolder(key, ext, folder))
                continue;
        }
        // Key "R1" with ".prt" found in "lib\" gives "lib\R1.prt", or "R1.prt" when "Include Path"
        // is not ticked.
        FootPrintGrid.SetCells(1, row, (IncludePath.Checked() ? folder : std::string()) + key + ext);
    }
}

void TPartXrefForm::HelpButtonClick()
{
    SetHelpFile(FHelpFilename);
    if (rtl::FileExists(HelpFile()))
        OsServices().ShowHelpTopic(HelpFile(), FXrefHelpTopic);
    else
        MessageDlg(FHelpFilename + kXrefHelpMissingText, mtInformation, MsgButton(mbOK));
}
