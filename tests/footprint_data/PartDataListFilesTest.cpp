/*
 * Saves part lists to files, compares the bytes written and reads them back into fresh lists. Rows
 * go in through listOf and come out through rowsOf, so a whole list can be checked with one
 * equality test. The selection index given to listOf decides which key column a save writes and a
 * merge matches on, so it has to be set before either. The failure and update tests also look at
 * the message boxes collected in Asked().
 */
#include <gtest/gtest.h>

#include "footprint_data/PartDataList.h"
#include "footprint_data/FootprintTestSupport.h"
#include "rtl/TextFile.h"

using namespace part_data;

namespace {

// The change mark of an entry is not carried here, so lists that differ only in their marks
// compare equal.
struct Row {
    std::string package, number, part, config;
    bool operator==(const Row&) const = default;
};

// Dereferences each record without a null test, so the list handed in must hold no empty slots.
std::vector<Row> rowsOf(const TPartDataList& list)
{
    std::vector<Row> rows;
    for (int i = 0; i < list.Count(); ++i) {
        const TPartData& d = *list.GetPartRecord(i);
        rows.push_back({d.FPackageName, d.FPartNumber, d.FPartName, d.FConfigName});
    }
    return rows;
}

TPartDataList listOf(int mode, const std::vector<Row>& rows)
{
    TPartDataList list;
    list.fPartSelectionIndex = mode;
    for (const Row& r : rows) {
        // Add returns a reference to the stored entry; the configuration is set through it because
        // the three-text constructor call has no place for it.
        TPartData& d = list.Add(TPartData(r.package, r.number, r.part));
        d.FConfigName = r.config;
    }
    return list;
}

}  // namespace

using PartDataListFiles = FootprintFilesTest;

TEST_F(PartDataListFiles, EachModeWritesItsLayoutAndReadsItBack)
{
    const std::vector<Row> byPackage = {{"R0603", "", "r0603.sldprt", ""},
                                        {"SO8", "", "C:\\Parts\\so8.sldprt", "Big"},
                                        {"NOPART", "", "", ""}};
    // Mode 0 writes package=part and adds the bar only when there is a configuration, so SO8 gets
    // "|Big" while NOPART ends right after its equals sign.
    ASSERT_TRUE(listOf(0, byPackage).SaveXrefDataToFile(File("m0.xrf")));
    EXPECT_EQ(Read("m0.xrf"), "R0603=r0603.sldprt\r\nSO8=C:\\Parts\\so8.sldprt|Big\r\nNOPART=\r\n");
    TPartDataList back0;
    ASSERT_TRUE(back0.LoadPackageNameDataFromXrefFile(File("m0.xrf")));
    EXPECT_EQ(rowsOf(back0), byPackage);

    const std::vector<Row> byNumber = {{"", "PN-1", "a.sldasm", "Cfg"}, {"", "PN-2", "b.sldprt", ""}};
    ASSERT_TRUE(listOf(1, byNumber).SaveXrefDataToFile(File("m1.xrf")));
    EXPECT_EQ(Read("m1.xrf"), "PN-1=a.sldasm|Cfg\r\nPN-2=b.sldprt\r\n");
    TPartDataList back1;
    ASSERT_TRUE(back1.LoadPartNumberDataFromXrefFile(File("m1.xrf")));
    EXPECT_EQ(rowsOf(back1), byNumber);

    // Mode 2 writes both keys and the part separated by commas; an empty part number still takes
    // its field, hence the two commas after R0603.
    const std::vector<Row> both = {{"SO8", "PN-1", "a.sldprt", ""}, {"R0603", "", "r.sldprt", ""}};
    ASSERT_TRUE(listOf(2, both).SaveXrefDataToFile(File("m2.xrf")));
    EXPECT_EQ(Read("m2.xrf"), "SO8,PN-1,a.sldprt\r\nR0603,,r.sldprt\r\n");
    TPartDataList back2 = listOf(2, {{"old", "", "", ""}});
    ASSERT_TRUE(back2.LoadPartDataFromCsvFile(File("m2.xrf")));
    EXPECT_EQ(rowsOf(back2), both) << "the CSV loader empties the list first";

    // The name=value loaders append, dropping known keys only when asked to validate.
    TPartDataList validated = listOf(0, {{"so8", "", "x", ""}});
    validated.fValidateInputData = true;
    ASSERT_TRUE(validated.LoadPackageNameDataFromXrefFile(File("m0.xrf")));
    // The list starts with so8 and the file brings R0603, SO8 and NOPART. SO8 matches so8 in spite
    // of the case and is dropped, so the count is 1 + 2 = 3.
    EXPECT_EQ(validated.Count(), 3);
    EXPECT_FALSE(validated.LoadPackageNameDataFromXrefFile(File("missing.xrf")));
    EXPECT_FALSE(validated.LoadPartDataFromCsvFile(File("missing.xrf")));
    // Two failing loads in a row leave the list empty, so a false result does not mean that the
    // old entries survived.
    EXPECT_EQ(validated.Count(), 0);
    EXPECT_TRUE(Asked().empty());
}

TEST_F(PartDataListFiles, RewritingKeepsTheFilesEncodingByteForByte)
{
    using namespace std::string_literals;
    // A file written on Windows (Windows-1252, CR LF, Windows paths with configurations), UTF-8 with
    // a mark and UTF-16 LE.
    const std::pair<const char*, std::string> files[] = {
        {"ansi.xrf", "Gr\xFCn=C:\\Parts\\Gr\xFCn.sldprt|Big\r\nR0603=C:\\Parts\\r0603.sldprt\r\n"},
        {"utf8.xrf", "\xEF\xBB\xBFGr\xC3\xBCn=g.sldprt|Big\r\n"},
        {"utf16.xrf", "\xFF\xFEG\0\xFC\0=\0g\0|\0B\0\r\0\n\0"s},
    };
    // The UTF-16 bytes contain zeros, which is why that entry uses the s suffix: a plain literal
    // would be cut at its first zero byte.
    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(name);
        Write(name, bytes);
        TPartDataList list;
        ASSERT_TRUE(list.LoadPackageNameDataFromXrefFile(File(name)));
        ASSERT_TRUE(list.SaveXrefDataToFile(File(name)));
        EXPECT_EQ(Read(name), bytes);
        // Saved under a new name, the list keeps the encoding it was read in.
        ASSERT_TRUE(list.SaveXrefDataToFile(File(std::string("copy-") + name)));
        EXPECT_EQ(Read(std::string("copy-") + name), bytes);
    }
    // A character the code page lacks turns the old file into UTF-8 with a mark instead of losing it.
    TPartDataList list;
    ASSERT_TRUE(list.LoadPackageNameDataFromXrefFile(File("ansi.xrf")));
    // These two bytes are the UTF-8 form of the Greek capital omega, which Windows-1252 cannot
    // express.
    list.Add(TPartData("\xCE\xA9", "", "omega.sldprt"));
    ASSERT_TRUE(list.SaveXrefDataToFile(File("ansi.xrf")));
    EXPECT_EQ(rtl::ReadTextFile(File("ansi.xrf")).encoding, rtl::TextEncoding::Utf8Bom);
}

TEST_F(PartDataListFiles, FailedSavesLeaveTheOldFileAndSaySo)
{
    const TPartDataList list = listOf(0, {{"R1", "", "r1.sldprt", ""}});
    Write("old.xrf", "KEEP=me.sldprt\r\n");
    WriteProtect("old.xrf");
    EXPECT_FALSE(list.SaveXrefDataToFile(File("old.xrf")));
    EXPECT_EQ(Read("old.xrf"), "KEEP=me.sldprt\r\n");
    ASSERT_EQ(Asked().size(), 1u);
    EXPECT_EQ(Asked()[0].Text, "Failed to delete existing Xref file : " + File("old.xrf"));
    EXPECT_EQ(Asked()[0].Type, mtError);

    // There is no old file to remove in a folder that does not exist, so this save fails at
    // writing and brings the other message.
    const std::string nowhere = File("no-such-folder/parts.xrf");
    EXPECT_FALSE(list.SaveXrefDataToFile(nowhere));
    ASSERT_EQ(Asked().size(), 2u);
    EXPECT_EQ(Asked()[1].Text, "Failed to save Xref file : " + nowhere);

    // The comma-separated writer fails silently.
    EXPECT_FALSE(list.PartDataSaveToFile(File("old.xrf")));
    EXPECT_FALSE(list.PartDataSaveToFile(nowhere));
    // The comma layout is written here although the list is in mode 0; the empty second field is
    // the missing part number.
    ASSERT_TRUE(list.PartDataSaveToFile(File("rows.csv")));
    EXPECT_EQ(Read("rows.csv"), "R1,,r1.sldprt\r\n");
    EXPECT_EQ(Asked().size(), 2u);
}

TEST_F(PartDataListFiles, SaveOrUpdateMergesIntoTheFileInItsOwnLayout)
{
    // The row b matches the file's B and replaces that line in place, taking over the row's
    // spelling of the key, while C has no match and goes to the end.
    const TPartDataList rows = listOf(0, {{"b", "", "new.sldprt", ""}, {"C", "", "c.sldprt", "Cfg"}});
    Write("parts.xrf", "A=a.sldprt\r\nB=b.sldprt\r\n");
    dialogs_->QueueResult(mrYes);
    ASSERT_TRUE(rows.SaveOrUpdate(File("parts.xrf")));
    EXPECT_EQ(Asked().back().Text, "File exists, do you want to Update?");
    EXPECT_EQ(Read("parts.xrf"), "A=a.sldprt\r\nb=new.sldprt\r\nC=c.sldprt|Cfg\r\n");

    // Answering No writes the rows alone, so the line for A, which the update had kept, is gone
    // afterwards.
    dialogs_->QueueResult(mrNo);
    ASSERT_TRUE(rows.SaveOrUpdate(File("parts.xrf")));
    EXPECT_EQ(Read("parts.xrf"), "b=new.sldprt\r\nC=c.sldprt|Cfg\r\n");

    const TPartDataList both = listOf(2, {{"SO8", "PN", "x.sldprt", ""}});
    Write("both.csv", "SO8,PN,old.sldprt\r\nR1,,r.sldprt\r\n");
    ASSERT_TRUE(both.UpdateFile(File("both.csv")));
    EXPECT_EQ(Read("both.csv"), "SO8,PN,x.sldprt\r\nR1,,r.sldprt\r\n");

    // No answer is queued for this call because fresh.csv does not exist yet and the rows are
    // simply written.
    ASSERT_TRUE(both.SaveOrUpdate(File("fresh.csv")));
    EXPECT_EQ(Read("fresh.csv"), "SO8,PN,x.sldprt\r\n");
}
