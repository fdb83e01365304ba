/*
 * Carries component heights between the height editor's rows and a text file of footprint=height
 * lines. Export first evens out the rows per footprint, then writes a new file, replaces one or
 * merges into it; import reads a file and sets the heights of the footprints the grid knows. Both
 * ways of reading a file take the units line off through TakeHeightFileUnits before touching
 * entries, and SaveHeightFile puts it back on writing. The editor is the only lasting state, and
 * its unit setting governs number format and conversion.
 */
#include "footprint_data/HeightFile.h"

#include <cmath>

#include <filesystem>
#include <unordered_set>

#include "footprint_data/detail/ReplacedFiles.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/OpenDialog.h"
#include "platform/vcl/SaveDialog.h"
#include "rtl/Exception.h"
#include "rtl/Paths.h"
#include "rtl/Strings.h"

namespace {

constexpr double kMmPerMil = 0.0254;

void setUpDialog(TFileDialog& dialog, const std::string& title, const IHeightEditorView& editor)
{
    dialog.Title = title;
    dialog.InitialDir = editor.DesignDirectory();
    dialog.FileName = editor.PcbDocumentName() + kHeightFileExtension;
    dialog.Filter = kHeightFileFilter;
    // Filter entries count from 1, so 2 preselects the "Height Library(*.HGT)" entry.
    dialog.FilterIndex = 2;
}

int askOverwriteAppendOrCancel()
{
    DialogRequest request;
    request.Caption = kHeightFileExistsCaption;
    request.Text = kHeightFileExistsQuestion;
    request.Type = mtConfirmation;
    request.Buttons = MsgButtons({mbYes, mbNo, mbCancel});
    request.DefaultResult = DefaultResultFor(request.Buttons);
    return AskDialog(request).ModalResult;
}

}  // namespace

HeightFileUnits TakeHeightFileUnits(rtl::TStringList& lines)
{
    HeightFileUnits units;
    if (lines.Empty())
        return units;
    const std::string first = lines[0];
    const size_t equals = first.find('=');
    if (equals == std::string::npos || equals == 0)
        return units;
    if (!rtl::SameText(first.substr(0, equals), "UNITS")) {
        // A file starting with an entry such as "SOT23=43.3" counts as mils and keeps that line.
        units.Text.clear();
        return units;
    }
    units.Text = first.substr(equals + 1);
    units.Mm = rtl::SameText(units.Text, "MM");
    lines.Delete(0);
    return units;
}

std::string HeightFile::formatHeight(double value) const
{
    // Mm need the fourth decimal: 1 mil is 0.0254 mm, which three decimals would round to 0.025.
    return rtl::FormatFloat(editor_.MetricUnits() ? "0.0000" : "0.000", value, rtl::InvariantFormat());
}

void HeightFile::StoreGridHeightsByFootprint()
{
    // The loop runs over rows fetched once, so later heights are not disturbed by the calls. With
    // two SOT23 rows at 40 and 43, both become 40 and then both 43.
    for (const HeightRow& row : editor_.GridRows())
        editor_.SetFootprintHeight(row.Footprint, row.Height);
}

void HeightFile::SaveHeightFile(rtl::TStringList& list, const std::string& fileName) const
{
    const std::filesystem::path path = rtl::ToNativePath(fileName);
    if (rtl::IsWriteProtected(path))
        throw rtl::EInOutError("Cannot create file \"" + fileName + "\": the file is read-only");
    // A sorted list decides positions itself, so sorting goes off before the units line is put
    // first; lines already in order stay so.
    list.SetSorted(false);
    list.Insert(0, editor_.MetricUnits() ? "Units=mm" : "Units=mils");
    list.SetEncoding(footprint_files::EncodingToKeep(fileName, list.Encoding()));
    list.SaveToFile(path);
}

std::string HeightFile::ConvertHeightText(const std::string& text, bool fileInMm) const
{
    double value = 0;
    if (!rtl::TryStrToFloat(text, value, rtl::InvariantFormat()))
        value = 0;
    // In a metric editor "100" from a mils file becomes 100 * 0.0254, shown as "2.5400"; in a mils
    // editor "2.54" from a mm file becomes "100.000". Equal units need no conversion.
    if (!fileInMm && editor_.MetricUnits())
        value *= kMmPerMil;
    else if (fileInMm && !editor_.MetricUnits())
        value /= kMmPerMil;
    // Tested after the conversion, because dividing can overflow: 1e308 mm is finite, but not in
    // mils.
    if (!std::isfinite(value))
        throw rtl::EConvertError("the height \"" + text + "\" is out of range");
    return formatHeight(value);
}

void HeightFile::appendToFile(const rtl::TStringList& entries, const std::string& fileName)
{
    rtl::TStringList lines;
    lines.LoadFromFile(rtl::ToNativePath(fileName));
    const HeightFileUnits units = TakeHeightFileUnits(lines);
    // Entries are merged without conversion, so differing units end here with the file untouched.
    if (units.Mm != editor_.MetricUnits()) {
        MessageDlg(kHeightFileUnitsDiffer + units.Text, mtError, MsgButton(mbOK));
        return;
    }
    // A footprint already in the file keeps the height it has there; only new names are added.
    for (int i = 0; i < entries.Count(); ++i)
        if (lines.IndexOfName(entries.Names(i)) < 0)
            lines.Add(entries[i]);
    lines.Sort();
    SaveHeightFile(lines, fileName);
}

void HeightFile::ExportHeights()
{
    // Done before the entries are built, so rows sharing a footprint give equal lines, which the
    // sorted list holds once. The grid keeps these heights even when the dialog is cancelled.
    StoreGridHeightsByFootprint();
    TSaveDialog dialog;
    setUpDialog(dialog, kExportHeightsTitle, editor_);
    dialog.DefaultExt = "hgt";
    if (!dialog.Execute())
        return;
    rtl::TStringList entries;
    entries.SetSorted(true);  // without regard to case; equal lines once
    for (const HeightRow& row : editor_.GridRows())
        entries.Add(row.Footprint + "=" + formatHeight(row.Height));
    if (!rtl::FileExists(dialog.FileName)) {
        SaveHeightFile(entries, dialog.FileName);
        return;
    }
    switch (askOverwriteAppendOrCancel()) {
    case mrYes:
        SaveHeightFile(entries, dialog.FileName);
        break;
    case mrNo:
        appendToFile(entries, dialog.FileName);
        break;
    default:
        break;
    }
}

void HeightFile::ImportHeights()
{
    TOpenDialog dialog;
    setUpDialog(dialog, kImportHeightsTitle, editor_);
    if (!dialog.Execute())
        return;
    rtl::TStringList lines;
    lines.LoadFromFile(rtl::ToNativePath(dialog.FileName));
    const int linesInFile = lines.Count();
    const HeightFileUnits units = TakeHeightFileUnits(lines);
    // Line numbers of the file count the units line taken away.
    const int firstLine = 1 + linesInFile - lines.Count();
    std::string badLines;
    // Upper-cased names make the match ignore case. Entries for footprints not in the grid are
    // skipped without a message.
    std::unordered_set<std::string> footprints;
    for (const HeightRow& row : editor_.GridRows())
        footprints.insert(rtl::UpperCase(row.Footprint));
    for (int i = 0; i < lines.Count(); ++i) {
        if (lines[i].find('=') == std::string::npos)
            continue;
        const std::string footprint = lines.Names(i);
        if (footprints.count(rtl::UpperCase(footprint)) == 0)
            continue;
        // A height that is no number in the editor's units is a bad line; the others still import.
        std::string height;
        try {
            height = ConvertHeightText(lines.ValueFromIndex(i), units.Mm);
        } catch (const rtl::EConvertError&) {
            badLines += "\nline " + std::to_string(firstLine + i) + ": " + lines[i].substr(0, kQuotedLineChars);
            continue;
        }
        // The value passes through its formatted text, so the editor gets it rounded: 33.33 mils
        // arrives as 0.8466 mm.
        editor_.SetFootprintHeight(footprint, rtl::StrToFloat(height, rtl::InvariantFormat()));
    }
    if (!badLines.empty())
        MessageDlg(kHeightFileBadLines + badLines, mtWarning, MsgButton(mbOK));
}
