#pragma once
// The height file: component heights per footprint outside the PCB, so heights reviewed on one board
// can be carried to another. A first line "Units=mm" or "Units=mils", then footprint=height lines,
// sorted without regard to case, heights with "." as decimal separator. The height editor's Export
// and Import buttons run HeightFile over the editor's view of its rows.
#include <cstddef>
#include <string>
#include <vector>

#include "rtl/StringList.h"

inline constexpr const char* kHeightFileExtension = ".hgt";
inline constexpr const char* kHeightFileFilter = "All Files (*.*)|*.*|Height Library(*.HGT)|*.HGT";
inline constexpr const char* kExportHeightsTitle = "Export Component Heights";
inline constexpr const char* kImportHeightsTitle = "Import Component Heights";
inline constexpr const char* kHeightFileExistsCaption = "Height File Exists";
inline constexpr const char* kHeightFileExistsQuestion = "Yes to OverWrite, No to Append, Cancel to do nothing";
inline constexpr const char* kHeightFileUnitsDiffer =
    "Height File units are different to the units in the current PCB document\n\rHeight File Units are: ";
inline constexpr const char* kHeightFileBadLines = "Height File lines not imported (height out of range):";
// How much of a bad line the message quotes.
inline constexpr std::size_t kQuotedLineChars = 64;

// One row of the height editor's grid.
struct HeightRow {
    std::string Designator;
    std::string Footprint;
    double Height = 0;  // in the editor's units
};

// What the height file needs of the height editor.
class IHeightEditorView {
public:
    virtual ~IHeightEditorView() = default;
    // The rows as the grid shows them, in its order.
    virtual std::vector<HeightRow> GridRows() const = 0;
    // Heights in mm; otherwise in mils.
    virtual bool MetricUnits() const = 0;
    // The board file's folder, and its name without folder.
    virtual std::string DesignDirectory() const = 0;
    virtual std::string PcbDocumentName() const = 0;
    // Sets the height of every row of the footprint, as an edit in the grid does, and shows it.
    virtual void SetFootprintHeight(const std::string& footprint, double value) = 0;
};

// The units of a height file's lines.
struct HeightFileUnits {
    bool Mm = false;
    // The units line's value as written; "mils" without a units line; empty when the first line is an
    // entry of its own.
    std::string Text = "mils";
};
// Reads the units of the lines and removes a units line: a first line whose name (before an "=" that
// is not its first character) is "UNITS" in any case; its value "MM" in any case means mm, any
// other mils. Without one the file is in mils and its first line an entry.
HeightFileUnits TakeHeightFileUnits(rtl::TStringList& lines);

class HeightFile {
public:
    explicit HeightFile(IHeightEditorView& editor) : editor_(editor) {}

    // Export: heights stored per footprint, a file asked for, then written, overwritten or appended
    // to as the user answers. The height editor's Export button.
    void ExportHeights();
    // Import: a file asked for and the heights of its footprints set on the editor's rows of those
    // footprints, converted to the editor's units. The height editor's Import button.
    void ImportHeights();

    // Each row's height set for its footprint in the grid's order, so the row later in the grid wins.
    void StoreGridHeightsByFootprint();
    // The list, unsorted, gets the units line of the editor first and replaces the file, by rename so
    // a failure leaves the old file as it was. EInOutError when it cannot be written or is
    // write-protected.
    void SaveHeightFile(rtl::TStringList& list, const std::string& fileName) const;
    // A height text of the file in the editor's units, formatted as the editor shows it; an unreadable
    // height is 0. EConvertError when the converted height is not finite.
    std::string ConvertHeightText(const std::string& text, bool fileInMm) const;

private:
    std::string formatHeight(double value) const;
    void appendToFile(const rtl::TStringList& entries, const std::string& fileName);

    IHeightEditorView& editor_;
};
