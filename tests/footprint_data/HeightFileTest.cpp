/*
 * Runs HeightFile against an in-memory grid and compares the files it writes, the rows it changes
 * and the dialogs it shows. A test fills the editor's rows, queues the dialog answers in the order
 * they will be asked for, then calls an export or import. When nothing is queued, the file dialog
 * counts as cancelled, which several tests rely on. The editor's metric flag decides the unit of
 * the grid and so the unit line and number of decimals in an exported file.
 */
#include <gtest/gtest.h>

#include "footprint_data/FootprintTestSupport.h"
#include "footprint_data/HeightFile.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"

namespace {

// The height editor's rows as a table; a footprint's height is set as an edit in the grid sets it:
// on the first row of that footprint (any case) and every later row of exactly its text.
class TableEditor : public IHeightEditorView {
public:
    std::vector<HeightRow> rows;
    bool metric = false;
    std::string folder;
    std::vector<std::pair<std::string, double>> heightsSet;

    std::vector<HeightRow> GridRows() const override { return rows; }
    bool MetricUnits() const override { return metric; }
    std::string DesignDirectory() const override { return folder; }
    std::string PcbDocumentName() const override { return "Demo.PcbDoc"; }
    void SetFootprintHeight(const std::string& footprint, double value) override
    {
        // Logged before the search, so a call for a footprint that is on no row still shows up in
        // heightsSet.
        heightsSet.emplace_back(footprint, value);
        auto first = std::find_if(rows.begin(), rows.end(),
                                  [&](const HeightRow& r) { return rtl::SameText(r.Footprint, footprint); });
        // With rows SO8, so8, SO8, setting "so8" finds the first row ignoring case, then changes
        // the first and third rows, because the rest must equal "SO8" exactly.
        if (first == rows.end())
            return;
        const std::string text = first->Footprint;
        for (auto it = first; it != rows.end(); ++it)
            if (it->Footprint == text)
                it->Height = value;
    }
};

class HeightFileTest : public FootprintFilesTest {
protected:
    // The export test expects this folder as the dialog's initial directory.
    HeightFileTest() { editor.folder = temp_.Path().string(); }

    // The next file dialog answers with a file of the temporary folder.
    void Choose(const std::string& name) { dialogs_->QueueAnswer({mrOk, name}); }
    double HeightOf(const std::string& designator) const
    {
        for (const HeightRow& r : editor.rows)
            if (r.Designator == designator)
                return r.Height;
        // Tells an unknown designator apart from a row whose height is 0.
        return -1;
    }

    TableEditor editor;
    // Holds on to the editor above, so it has to be declared after it.
    HeightFile heights{editor};
};

}  // namespace

TEST_F(HeightFileTest, ExportWritesEachFootprintOnceSortedWithTheLaterRowsHeight)
{
    // Q1 and Q2 share a footprint but disagree on height. The later row wins, so the file gets
    // sot23=2.000 and not 1.000.
    editor.rows = {{"U1", "SO8", 1.75}, {"R1", "0603", 0.5}, {"U2", "SO8", 1.75}, {"Q1", "sot23", 1.0},
                   {"Q2", "sot23", 2.0}};
    // Chosen without an extension; the file is still expected under heights.hgt.
    Choose("heights");
    heights.ExportHeights();
    EXPECT_EQ(Read("heights.hgt"), "Units=mils\r\n0603=0.500\r\nSO8=1.750\r\nsot23=2.000\r\n");
    const DialogRequest& asked = Asked().at(0);
    EXPECT_EQ(asked.Kind, dkSaveFile);
    EXPECT_EQ(asked.Caption, "Export Component Heights");
    EXPECT_EQ(asked.InitialDir, editor.folder);
    EXPECT_EQ(asked.DefaultText, "Demo.PcbDoc.hgt");
    EXPECT_EQ(asked.Filter, "All Files (*.*)|*.*|Height Library(*.HGT)|*.HGT");
    EXPECT_EQ(asked.FilterIndex, 2);
    EXPECT_EQ(asked.DefaultExt, "hgt");

    // Cancelled: the heights are stored, nothing is written.
    editor.metric = true;
    // Cleared so that the final check sees only calls made by the second export. The switch to
    // metric means that a file written by mistake would start with Units=mm and fail the
    // comparison.
    editor.heightsSet.clear();
    heights.ExportHeights();
    EXPECT_EQ(Read("heights.hgt"), "Units=mils\r\n0603=0.500\r\nSO8=1.750\r\nsot23=2.000\r\n");
    EXPECT_FALSE(editor.heightsSet.empty());
}

TEST_F(HeightFileTest, AnExistingFileIsOverwrittenAppendedToOrLeft)
{
    editor.metric = true;
    editor.rows = {{"U1", "DIP14", 5.08}, {"U2", "so8", 1.5}, {"R1", "R0603", 0.45}};
    // The unit line is in capitals, yet the append further down accepts it as mm and writes it
    // back as Units=mm.
    Write("old.hgt", "UNITS=mm\r\nSO8=1.2500\r\nZIF=9.0000\r\n");

    Choose("old.hgt");
    // Exporting to an existing file takes two answers: first the file dialog, then the overwrite
    // question.
    dialogs_->QueueResult(mrCancel);
    heights.ExportHeights();
    EXPECT_EQ(Read("old.hgt"), "UNITS=mm\r\nSO8=1.2500\r\nZIF=9.0000\r\n");
    const DialogRequest& question = Asked().back();
    EXPECT_EQ(question.Caption, "Height File Exists");
    EXPECT_EQ(question.Text, "Yes to OverWrite, No to Append, Cancel to do nothing");
    EXPECT_EQ(question.Buttons, MsgButtons({mbYes, mbNo, mbCancel}));

    // Append keeps every line and its height, adds footprints not yet named in any case, sorts.
    Choose("old.hgt");
    dialogs_->QueueResult(mrNo);
    heights.ExportHeights();
    // The row so8 matches the file's SO8 when case is ignored, so the file's 1.2500 stays and the
    // row's 1.5 is not used. Only DIP14 and R0603 are added.
    EXPECT_EQ(Read("old.hgt"), "Units=mm\r\nDIP14=5.0800\r\nR0603=0.4500\r\nSO8=1.2500\r\nZIF=9.0000\r\n");

    Choose("old.hgt");
    dialogs_->QueueResult(mrYes);
    heights.ExportHeights();
    // Overwriting drops ZIF, which is on no row, and takes both spelling and height from the grid:
    // so8=1.5000.
    EXPECT_EQ(Read("old.hgt"), "Units=mm\r\nDIP14=5.0800\r\nR0603=0.4500\r\nso8=1.5000\r\n");
}

TEST_F(HeightFileTest, AppendRefusesAFileOfOtherUnits)
{
    editor.metric = true;
    editor.rows = {{"U1", "SO8", 1.5}};
    // Each file counts as differing from the metric grid. The second string is the unit the error
    // names: mils when the first line has no equals sign, nothing when that line is a footprint
    // entry, otherwise the text after Units=.
    const std::pair<const char*, const char*> files[] = {
        {"Units=mils\r\nDIP14=200.000\r\n", "mils"},
        {"DIP14\r\n", "mils"},                 // no units line
        {"DIP14=200.000\r\n", ""},             // the first line is an entry
        {"Units=inch\r\nDIP14=0.2\r\n", "inch"},
    };
    for (const auto& [content, unitsText] : files) {
        SCOPED_TRACE(content);
        Write("other.hgt", content);
        Choose("other.hgt");
        dialogs_->QueueResult(mrNo);
        heights.ExportHeights();
        EXPECT_EQ(Read("other.hgt"), content);
        EXPECT_EQ(Asked().back().Text, std::string("Height File units are different to the units in the current PCB "
                                                   "document\n\rHeight File Units are: ") +
                                           unitsText);
        EXPECT_EQ(Asked().back().Type, mtError);
    }
}

TEST_F(HeightFileTest, ImportConvertsUnitsAndSetsMatchingFootprints)
{
    editor.metric = true;
    editor.rows = {{"U1", "SO8", 0}, {"U2", "SO8", 0}, {"R1", "0603", 0.3}, {"C1", "C0805", 1}};
    // Without a unit line the numbers are read as mils, so 100 becomes 100 * 0.0254 = 2.54 mm. The
    // entry so8 reaches both SO8 rows, while the line without an equals sign and the unmatched
    // NOROW are passed over.
    Write("in.hgt", "so8=100\r\n0603=junk\r\nnot a height line\r\nNOROW=5\r\n");
    Choose("in.hgt");
    heights.ImportHeights();
    EXPECT_DOUBLE_EQ(HeightOf("U1"), 2.54);
    EXPECT_DOUBLE_EQ(HeightOf("U2"), 2.54);
    // R1 starts at 0.3, so the 0 proves that the junk entry was applied and not skipped.
    EXPECT_DOUBLE_EQ(HeightOf("R1"), 0) << "an unreadable height is 0";
    EXPECT_DOUBLE_EQ(HeightOf("C1"), 1);
    const DialogRequest& asked = Asked().at(0);
    EXPECT_EQ(asked.Kind, dkOpenFile);
    EXPECT_EQ(asked.Caption, "Import Component Heights");
    EXPECT_EQ(asked.DefaultText, "Demo.PcbDoc.hgt");
    EXPECT_EQ(asked.FilterIndex, 2);

    // A file that matches no row sets nothing.
    editor.heightsSet.clear();
    // Since the editor logs even unmatched names, an empty log means the importer checked the grid
    // before setting anything.
    Write("none.hgt", "Units=mm\r\nZIF=1.0\r\n");
    Choose("none.hgt");
    heights.ImportHeights();
    EXPECT_TRUE(editor.heightsSet.empty());
    heights.ImportHeights();  // cancelled
    EXPECT_TRUE(editor.heightsSet.empty());

    // An unreadable file raises and changes nothing.
    Choose("missing.hgt");
    EXPECT_THROW(heights.ImportHeights(), rtl::EInOutError);
    EXPECT_TRUE(editor.heightsSet.empty());
}

TEST_F(HeightFileTest, HeightTextsConvertBetweenUnits)
{
    struct Case {
        bool editorMm;
        bool fileMm;
        const char* text;
        const char* converted;
    };
    // The result is in the editor's unit, with four decimals for mm and three for mils, even when
    // no conversion is needed: 1.23456 becomes 1.2346. Blanks around the number are ignored, and
    // text that is no number, such as "1,5" or an empty string, gives zero.
    const Case cases[] = {
        {true, false, "100", "2.5400"},   {false, true, "2.54", "100.000"}, {true, true, "1.23456", "1.2346"},
        {false, false, " 7.5 ", "7.500"}, {false, false, "1,5", "0.000"},   {true, false, "", "0.0000"},
    };
    for (const Case& c : cases) {
        editor.metric = c.editorMm;
        EXPECT_EQ(heights.ConvertHeightText(c.text, c.fileMm), c.converted) << c.text;
    }
}

TEST_F(HeightFileTest, SavingNeverDamagesTheOldFile)
{
    editor.rows = {{"U1", "SO8", 1}};
    Write("locked.hgt", "Units=mils\r\nSO8=2.000\r\n");
    // Makes the save fail, so that the old content can be checked after the exception.
    WriteProtect("locked.hgt");
    rtl::TStringList list;
    list.Add("SO8=1.000");
    EXPECT_THROW(heights.SaveHeightFile(list, File("locked.hgt")), rtl::EInOutError);
    EXPECT_EQ(Read("locked.hgt"), "Units=mils\r\nSO8=2.000\r\n");
    EXPECT_THROW(heights.SaveHeightFile(list, File("no-folder/h.hgt")), rtl::EInOutError);

    // A file with a byte-order mark keeps it when overwritten.
    Write("marked.hgt", "\xEF\xBB\xBFUnits=mils\r\nSO8=2.000\r\n");
    Choose("marked.hgt");
    dialogs_->QueueResult(mrYes);
    heights.ExportHeights();
    EXPECT_EQ(Read("marked.hgt"), "\xEF\xBB\xBFUnits=mils\r\nSO8=1.000\r\n");
}

// A height that overflows when converted (1e308 mm in mils) is a bad line named with its line number;
// the other lines still import.
TEST_F(HeightFileTest, AnOverflowingHeightIsABadLineAndTheRestImports)
{
    editor.metric = false;
    editor.rows = {{"U1", "SO8", 0}, {"R1", "0603", 0}, {"C1", "C0805", 0}};
    Write("overflow.hgt", "Units=mm\r\n0603=2.54\r\nSO8=1e308\r\nC0805=-1e308\r\n");
    Choose("overflow.hgt");
    heights.ImportHeights();
    EXPECT_DOUBLE_EQ(HeightOf("R1"), 100);
    EXPECT_DOUBLE_EQ(HeightOf("U1"), 0);
    EXPECT_DOUBLE_EQ(HeightOf("C1"), 0);
    EXPECT_EQ(Asked().back().Text,
              "Height File lines not imported (height out of range):\nline 3: SO8=1e308\nline 4: C0805=-1e308");
    EXPECT_EQ(Asked().back().Type, mtWarning);
    // Called directly, the conversion raises; the import above turned the same height into a line
    // of its warning.
    EXPECT_THROW(heights.ConvertHeightText("1e308", true), rtl::EConvertError);
}
