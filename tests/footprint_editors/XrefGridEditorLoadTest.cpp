/*
 * Checks how the editor fills its grid from the cross-reference file, the board's keys, the
 * load-all box, the two combos and the imports. On show the file is walked from its last line up,
 * keeping the first record met for each board key, and keys without a record follow with an empty
 * part. Load-all adds the records whose key is not on the board. The last test compares the
 * editor's own loading and row collection with plain linear scans written here, using generated
 * keys that collide often.
 */
#include <random>

#include "footprint_data/PartDataList.h"
#include "rtl/Strings.h"
#include "shell_services/GetRegInfoExt.h"
#include "XrefGridEditorTestSupport.h"

namespace {

using part_data::TPartData;
using part_data::TPartDataList;

class XrefGridLoad : public XrefGridEditorTest {};

TEST_F(XrefGridLoad, RowsShowTheFilesLastLineOfEachBoardKeyThenTheKeysWithoutOne)
{
    // Mode 0 matches the keys against footprints and mode 1 against comments; configs selects the
    // variant with a configuration column. The rows are listed in expected grid order.
    struct Case {
        const char* name;
        int mode;
        bool configs;
        std::string file;
        std::vector<std::string> keys;
        Rows rows;
    };
    // In the first case the walk meets OTHER, which is not a board key, then SOT23, then R0603;
    // TQFP and BGA follow in board order. In the second the last SO8 line is met first, so
    // "so8=first.sldprt" is dropped as a duplicate. A matched row shows the file's spelling, R1
    // for the board's r1, while an unmatched key keeps the board's.
    const std::vector<Case> cases = {
        {"reverse file order, missing keys after, in board order", 0, false,
         "R0603=r0603.sldprt\r\nSOT23=sot23.sldprt\r\nOTHER=other.sldprt\r\n", {"TQFP", "R0603", "SOT23", "BGA"},
         {{"SOT23", "sot23.sldprt", ""}, {"R0603", "r0603.sldprt", ""}, {"TQFP", "", ""}, {"BGA", "", ""}}},
        {"the later of two lines wins; letter case ignored", 0, false,
         "so8=first.sldprt\r\nR1=r.sldprt\r\nSO8=second.sldprt\r\n", {"SO8", "r1"},
         {{"SO8", "second.sldprt", ""}, {"R1", "r.sldprt", ""}}},
        {"comments as keys", 1, false, "10k=res.sldprt\r\nLM317=reg.sldasm\r\n", {"LM317", "100n", "10K"},
         {{"LM317", "reg.sldasm", ""}, {"10k", "res.sldprt", ""}, {"100n", "", ""}}},
        {"configurations in the third column", 0, true, "R0603=C:\\parts\\r.sldprt|Small\r\n", {"R0603", "C0805"},
         {{"R0603", "C:\\parts\\r.sldprt", "Small"}, {"C0805", "", ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The file must be in place before FormShow, which does the loading.
        Write("parts.xrf", c.file);
        auto form = Editor(c.mode, c.keys, c.configs);
        form->FormShow();
        EXPECT_EQ(RowsOf(*form), c.rows);
        EXPECT_EQ(form->StatusBar1.Panels()[0].Text, xref_editor::kBoardEntriesShown);
        EXPECT_EQ(form->Caption(), std::string(c.mode == 1 ? "Comment" : "Footprint") + " to Part Xref file - parts.xrf");
    }
}

TEST_F(XrefGridLoad, WhichRecordsAreLoadedDependsOnTheFileAndTheDefaultName)
{
    Write("parts.xrf", "A=a.sldprt\r\nX=x.sldprt\r\n");
    auto noDefault = Editor(0, {"A", "B"});
    // Without a default file name just the matched record is loaded, so B gets no row.
    noDefault->fDefaultXrefFileName.clear();
    noDefault->FormShow();
    EXPECT_EQ(RowsOf(*noDefault), (Rows{{"A", "a.sldprt", ""}}));

    auto noFile = Editor(0, {"A", "B"});
    // With a missing file every board key still gets a row with an empty part, and the caption
    // drops the " - name" ending.
    noFile->FPartXrefLibFilename = File("missing.xrf");
    noFile->FormShow();
    EXPECT_EQ(RowsOf(*noFile), (Rows{{"A", "", ""}, {"B", "", ""}}));
    EXPECT_EQ(noFile->Caption(), "Footprint to Part Xref file");
}

// A is never appended because the board has the key "a" and letter case is ignored. X and Y are
// appended in file order on each tick without a look at the rows already there, so two ticks give
// each of them twice.
TEST_F(XrefGridLoad, LoadAllAppendsTheFileOnlyRowsOnEveryTickAndStoresEachClick)
{
    Write("parts.xrf", "A=a.sldprt\r\nX=x.sldprt\r\nY=y.sldprt\r\n");
    auto form = Editor(0, {"a"});
    form->FormShow();
    form->cbLoadAllDataFromXref.Click();
    EXPECT_EQ(form->StatusBar1.Panels()[0].Text, xref_editor::kAllEntriesShown);
    EXPECT_TRUE(SettingsStore()->GetBooleanFromRegistryExt(xref_editor::kLoadAllSetting, false));
    // Unticking removes no rows; it stores the new state and shows a message.
    form->cbLoadAllDataFromXref.Click();
    EXPECT_EQ(Messages().back(), xref_editor::kSaveAndLoadAgain);
    // The fallback passed to the read is the opposite of the expected value, here and above, so a
    // missing entry would fail the check instead of passing unnoticed.
    EXPECT_FALSE(SettingsStore()->GetBooleanFromRegistryExt(xref_editor::kLoadAllSetting, true));
    form->cbLoadAllDataFromXref.Click();
    EXPECT_EQ(RowsOf(*form), (Rows{{"A", "a.sldprt", ""},
                                   {"X", "x.sldprt", ""},
                                   {"Y", "y.sldprt", ""},
                                   {"X", "x.sldprt", ""},
                                   {"Y", "y.sldprt", ""}}));
}

TEST_F(XrefGridLoad, LoadAllFromTheSettingRunsBeforeAnyBoardRowAndStoresNothing)
{
    Write("parts.xrf", "A=a.sldprt\r\nX=x.sldprt\r\n");
    // Stored as 2, read as ticked: a store by the click step would write 1.
    SettingsStore()->SetIntegerInRegistry(xref_editor::kLoadAllSetting, 2);
    auto form = Editor(0, {"A", "B"});
    form->FormShow();
    EXPECT_EQ(SettingsStore()->GetIntegerFromRegistryExt(xref_editor::kLoadAllSetting, 0), 2);
    EXPECT_TRUE(form->cbLoadAllDataFromXref.Checked());
    // X comes first because load-all runs before the board rows are added. A is left out of that
    // step although it has no row yet, since the test is against the board's keys and not against
    // the grid. It then arrives once with its part, followed by the unmatched B.
    EXPECT_EQ(RowsOf(*form), (Rows{{"X", "x.sldprt", ""}, {"A", "a.sldprt", ""}, {"B", "", ""}}));
    EXPECT_EQ(form->StatusBar1.Panels()[0].Text, xref_editor::kAllEntriesShown);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(XrefGridLoad, BadInputLoadsByTheRecordParsersRules)
{
    // No "=", a second "=", quoted key and value, a quoted value with a configuration, a blank line and
    // a Windows-1252 byte (0xB5, micro sign).
    Write("parts.xrf", "NOEQUALS\r\nK=a=b\r\n\"Q\"=\"q.sldprt\"\r\nV=\"v.sldprt|Cfg\"\r\nW=\"w.sldprt\"|Cfg\r\n\r\n"
                       "M\xB5=m\xB5.sldprt\r\n");
    auto form = Editor(0, {"NOEQUALS", "K", "Q", "V", "W", "M\xC2\xB5"}, true);
    form->FormShow();
    // The rows are again in reverse file order. K keeps the text between its first and second "=".
    // V is quoted as a whole, so the quotes go before the split at "|"; W's quotes do not enclose
    // the whole value, so they stay in the part. The byte 0xB5 becomes the UTF-8 pair C2 B5, which
    // is what lets it match the board key.
    EXPECT_EQ(RowsOf(*form), (Rows{{"M\xC2\xB5", "m\xC2\xB5.sldprt", ""},
                                   {"W", "\"w.sldprt\"", "Cfg"},
                                   {"V", "v.sldprt", "Cfg"},
                                   {"Q", "q.sldprt", ""},
                                   {"K", "a", ""},
                                   {"NOEQUALS", "", ""}}));
}

TEST_F(XrefGridLoad, PackageNameModeSetsUpItsControlsAndAddsRowsFromTheCombos)
{
    auto form = Editor(2, {"SO8"});
    form->comboPartNumber.Items().Add("LM358");
    EXPECT_EQ(form->Caption(), "Footprint to Part Xref file");
    for (TControl* c : std::initializer_list<TControl*>{&form->btnLoadFromIdf, &form->btnLoadEcadHintMap, &form->btnAdd,
                                                        &form->comboPackageName, &form->comboPartNumber,
                                                        &form->lblPackageName, &form->lblPartNumber})
        EXPECT_TRUE(c->Visible()) << c->Name();
    EXPECT_EQ(form->vtPartDataGrid.Header().Column(2).Text(), "Part Name");
    // In this mode a board key does not become a row. SO8 is offered in the package combo instead,
    // and rows arise through the Add button or an import.
    form->FormShow();
    EXPECT_TRUE(RowsOf(*form).empty());

    // One filled combo is not enough and gives a message. With both filled the row is added and
    // both selections are reset to -1, which is why the next attempt has to type its values.
    form->comboPackageName.Select(0);
    form->btnAdd.Click();
    EXPECT_EQ(Messages().back(), xref_editor::kBothFieldsNeeded);
    form->comboPartNumber.Select(0);
    form->btnAdd.Click();
    EXPECT_EQ(RowsOf(*form), (Rows{{"SO8", "LM358", ""}}));
    EXPECT_EQ(form->comboPackageName.ItemIndex(), -1);
    EXPECT_EQ(form->comboPartNumber.ItemIndex(), -1);
    // The pair is compared with the existing rows without regard to letter case, so so8 and lm358
    // count as the SO8 and LM358 row and nothing is added.
    form->comboPackageName.SetText("so8");
    form->comboPartNumber.SetText("lm358");
    form->btnAdd.Click();
    EXPECT_EQ(Messages().back(), xref_editor::kEntryExists);
    EXPECT_EQ(RowsOf(*form).size(), 1u);
}

TEST_F(XrefGridLoad, ImportsAddRowsForNewPairsAndCountThem)
{
    // The two blocks differ in quoting and in the letter case of the keyword, and both must be
    // read. Their pairs are SO8 with LM358 and QFN with MCU.
    Write("hints.map", "MAP_OBJECTS_BY_NAME x\npackage \"SO8\"\npart \"LM358\"\n-\nname \"lm358.sldprt\"\n-\nEND\n"
                       "map_objects_by_name\npackage QFN\npart MCU\n-\nname mcu.sldprt\n-\nEND\n");
    Write("not.map", "nothing here\n");
    auto form = Editor(2, {});
    form->FormShow();
    // This row already holds the second pair in lower case. The import must leave its kept.sldprt
    // alone and not count it, so the total is 1 and not 2.
    form->AddGridRow("qfn", "mcu", "kept.sldprt");

    QueueFile(File("hints.map"));
    form->btnLoadEcadHintMap.Click();
    EXPECT_EQ(form->StatusBar1.Panels()[0].Text, std::string(xref_editor::kAddedFromHintMap) + "1");
    QueueFile(File("not.map"));
    form->btnLoadEcadHintMap.Click();
    EXPECT_EQ(Messages().back(), part_data::kNotAHintMap + File("not.map"));
    EXPECT_EQ(form->StatusBar1.Panels()[0].Text, std::string(xref_editor::kAddedFromHintMap) + "0");
    form->btnLoadEcadHintMap.Click();  // cancelled
    EXPECT_EQ(form->StatusBar1.Panels()[0].Text, std::string(xref_editor::kAddedFromHintMap) + "0");

    // Of the three records the second matches the SO8 row apart from letter case and the third
    // repeats the first, which leaves a count of 1. The part name of the first record does not
    // reach the grid; the new row's third cell is empty.
    form->fPartDataFromCurrentIdf->Add(TPartData("SOT23", "BC847", "ignored.sldprt"));
    form->fPartDataFromCurrentIdf->Add(TPartData("so8", "lm358", ""));
    form->fPartDataFromCurrentIdf->Add(TPartData("SOT23", "BC847", ""));
    form->btnLoadFromIdf.Click();
    EXPECT_EQ(form->StatusBar1.Panels()[0].Text, std::string(xref_editor::kAddedFromIdf) + "1");
    EXPECT_EQ(RowsOf(*form), (Rows{{"qfn", "mcu", "kept.sldprt"},
                                   {"SO8", "LM358", "lm358.sldprt"},
                                   {"SOT23", "BC847", ""}}));
}

// --- The indexed lookups against the linear scans they replace ---

// Keys that differ in letter case and repeat, so that every lookup has competitors.
std::string randomKey(std::mt19937& rng, int spread)
{
    // The number decides whether two keys are equal, and the random case of "k" and "x" gives up
    // to four spellings of each. Digits pass through toupper unchanged. The cast to unsigned char
    // is needed because toupper is undefined for negative values.
    std::string key = "k" + std::to_string(std::uniform_int_distribution<int>(0, spread)(rng)) + "x";
    for (char& c : key)
        if (rng() % 2)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return key;
}

bool inKeys(const std::vector<std::string>& keys, const std::string& key)
{
    for (const std::string& k : keys)
        if (rtl::SameText(k, key))
            return true;
    return false;
}

// The load by the lists' scans: records from the last line up, then the board keys without one.
TPartDataList scannedLoad(int mode, const std::vector<std::string>& lines, const std::vector<std::string>& keys)
{
    TPartDataList holder;
    holder.fPartSelectionIndex = mode;
    // The lambda searches the holder as it grows, so it finds records added earlier in the same
    // load. That is what drops repeated lines and also board keys that occur twice.
    auto indexOf = [&](const std::string& key) {
        return mode == 1 ? holder.GetIndexOfPartNumber(key) : holder.GetIndexOfPackageName(key);
    };
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
        TPartData d = mode == 1 ? TPartData::CreateFromNameValueLineForPartNumber(*line, true)
                                : TPartData::CreateFromNameValueLineForPackageName(*line, true);
        const std::string& key = mode == 1 ? d.FPartNumber : d.FPackageName;
        // A record needs a board key and must be the first one met for it. Since the walk goes
        // upward, the line nearest the end of the file wins.
        if (inKeys(keys, key) && indexOf(key) == -1)
            holder.Add(d);
    }
    for (const std::string& key : keys)
        if (indexOf(key) == -1)
            holder.Add(mode == 1 ? TPartData({}, key, {}) : TPartData(key, {}, {}));
    return holder;
}

// The grid's rows into a list by GetIndexOfObject's scan.
TPartDataList scannedRows(int mode, bool configs, const Rows& rows)
{
    TPartDataList list;
    list.fPartSelectionIndex = mode;
    for (const auto& r : rows) {
        // The constructor takes package name, part number and part name in that order. Mode 1 puts
        // the key in the second place, mode 0 in the first, and mode 2 fills all three.
        TPartData d = mode == 2 ? TPartData(r[0], r[1], r[2]) : mode == 1 ? TPartData({}, r[0], r[1]) : TPartData(r[0], {}, r[1]);
        if (mode != 2 && configs)
            d.FConfigName = r[2];
        const int i = list.GetIndexOfObject(d);
        // A repeated row changes just the part name of the record found. The first row's position
        // and spelling stay, while the last row's part wins.
        if (i >= 0)
            list.GetPartRecord(i)->FPartName = d.FPartName;
        else
            list.Add(d);
    }
    return list;
}

std::vector<std::string> describe(const TPartDataList& list)
{
    std::vector<std::string> lines;
    for (int i = 0; i < list.Count(); ++i)
        if (const TPartData* d = list.GetPartRecord(i))
            lines.push_back(d->FPackageName + "|" + d->FPartNumber + "|" + d->FPartName + "|" + d->FConfigName);
    return lines;
}

TEST_F(XrefGridLoad, IndexedLookupsGiveTheScansRecordsInTheScansOrder)
{
    // The fixed seed makes a failing round repeatable.
    std::mt19937 rng(109);
    for (int round = 0; round < 6; ++round) {
        // Rounds alternate between modes 0 and 1, and the configuration column is on from round 2,
        // so both modes run with and without it.
        const int mode = round % 2;
        const bool configs = round >= 2;
        std::vector<std::string> lines;
        std::string file;
        for (int i = 0; i < 200; ++i) {
            // Every third line, starting with i = 0, ends in "|c". With 200 lines over the 61
            // numbers from 0 to 60, repeated keys are certain.
            lines.push_back(randomKey(rng, 60) + "=p" + std::to_string(i) + ".sldprt" + (i % 3 ? "" : "|c"));
            file += lines.back() + "\r\n";
        }
        std::vector<std::string> keys;
        // Keys are drawn from 0 to 80 and lines from 0 to 60, so a key with a number above 60
        // cannot be in the file and exercises the rows without a record.
        for (int i = 0; i < 40; ++i)
            keys.push_back(randomKey(rng, 80));
        Write("parts.xrf", file);
        auto form = Editor(mode, keys, configs);
        // LoadEntries is called without FormShow, so the test sets the selection index itself.
        form->fPartDataHolder->fPartSelectionIndex = mode;
        form->LoadEntries();
        EXPECT_EQ(describe(*form->fPartDataHolder), describe(scannedLoad(mode, lines, keys))) << "round " << round;
    }
    for (int mode = 0; mode < 3; ++mode) {
        for (const bool configs : {false, true}) {
            Rows rows;
            // Modes 0 and 1 draw from 31 keys and mode 2 from 31 times 4, or 124, pairs. With 150
            // rows, repeats are certain in each mode.
            for (int i = 0; i < 150; ++i)
                rows.push_back({randomKey(rng, 30), mode == 2 ? randomKey(rng, 3) : "p" + std::to_string(i),
                                mode == 2 ? "p" + std::to_string(i) : "c" + std::to_string(i % 4)});
            auto form = Editor(mode, {}, configs && mode != 2);
            for (const auto& r : rows) {
                GridCellRecord& record = form->vtPartDataGrid.GetNodeData<GridCellRecord>(form->vtPartDataGrid.AddChild(nullptr));
                record.values = {r[0], r[1], r[2], std::string()};
            }
            TPartDataList list;
            list.fPartSelectionIndex = mode;
            form->GridToPartDataList(list);
            EXPECT_EQ(describe(list), describe(scannedRows(mode, configs && mode != 2, rows))) << "mode " << mode;
        }
    }
}

}  // namespace
