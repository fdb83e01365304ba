/*
 * Pins down how one part record is read from a line, compared, copied and turned into text, and
 * how a list finds its records. Name=value lines have one key, which lands in the package name or
 * the part number depending on the function called. For comma-separated lines the list's selection
 * index chooses the columns. Lookups and deletion are checked on a list that holds the same key
 * pair twice, because there it matters which of the two is found.
 */
#include <gtest/gtest.h>

#include "footprint_data/PartData.h"
#include "footprint_data/PartDataList.h"
#include "rtl/Exception.h"

using namespace part_data;

TEST(PartData, NameValueLinesParse)
{
    struct Case {
        const char* line;
        const char* key;
        const char* partName;
        const char* config;
    };
    // Quotes are removed only where they enclose the whole value, and before it is split at the
    // first bar: "p|c" in quotes becomes p and c, while a quoted path followed by |Cfg keeps its
    // quotes. A second equals sign ends the value, so K=a=b yields a.
    const Case cases[] = {
        {"R0603=C:\\Parts\\r0603.sldprt|Default", "R0603", "C:\\Parts\\r0603.sldprt", "Default"},
        {"R0603=r0603.sldprt", "R0603", "r0603.sldprt", ""},
        {"NoEquals", "NoEquals", "", ""},
        {"K=a=b", "K", "a", ""},
        {"K=|", "K", "", ""},
        {"K=p|c1|c2", "K", "p", "c1|c2"},
        {"\"Quoted Key\"=\"C:\\p\\x.sldprt\"", "Quoted Key", "C:\\p\\x.sldprt", ""},
        {"K=\"C:\\p\\x.sldprt\"|Cfg", "K", "\"C:\\p\\x.sldprt\"", "Cfg"},
        {"K=\"p|c\"", "K", "p", "c"},
        {"\"=v", "\"", "v", ""},
        {"", "", "", ""},
    };
    // Each line is parsed by both functions, which must differ only in the field that receives the
    // key and leave the other key field empty.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const TPartData byPackage = TPartData::CreateFromNameValueLineForPackageName(c.line, true);
        EXPECT_EQ(byPackage.FPackageName, c.key);
        EXPECT_EQ(byPackage.FPartNumber, "");
        EXPECT_EQ(byPackage.FPartName, c.partName);
        EXPECT_EQ(byPackage.FConfigName, c.config);
        const TPartData byNumber = TPartData::CreateFromNameValueLineForPartNumber(c.line, true);
        EXPECT_EQ(byNumber.FPackageName, "");
        EXPECT_EQ(byNumber.FPartNumber, c.key);
        EXPECT_EQ(byNumber.FPartName, c.partName);
    }
    // With false as the second argument the bar is ordinary text and stays in the part name.
    const TPartData noConfigs = TPartData::CreateFromNameValueLineForPackageName("K=p|c", false);
    EXPECT_EQ(noConfigs.FPartName, "p|c");
    EXPECT_EQ(noConfigs.FConfigName, "");
}

TEST(PartData, CommaSeparatedLinesByMode)
{
    // The split ignores quotes, giving the fields "SO then 8" then "PN1" and so on. The first two
    // hold a single quote each and keep it, the third is fully enclosed and loses both, and the
    // rest of the line is not used.
    const TPartData csv = TPartData::CreateFromCsvLine("\"SO,8\",\"PN1\",x.sldprt,extra");
    EXPECT_EQ(csv.FPackageName, "\"SO");
    EXPECT_EQ(csv.FPartNumber, "8\"");
    EXPECT_EQ(csv.FPartName, "PN1") << "a field with a comma cannot be represented";
    const TPartData quoted = TPartData::CreateFromCsvLine("\"SO8\",,\"x.sldprt\"");
    EXPECT_EQ(quoted.ObjectToCsvString(), "SO8,,x.sldprt");

    rtl::TStringList lines;
    lines.Add("A,B,C");
    // One line, A,B,C, is read in three ways: modes 0 and 1 take A as their key and B as the part,
    // and C becomes the part only in mode 2.
    const std::tuple<int, const char*, const char*, const char*> modes[] = {
        {0, "A", "", "B"}, {1, "", "A", "B"}, {2, "A", "B", "C"}};
    for (const auto& [mode, package, number, part] : modes) {
        TPartDataList list;
        list.fPartSelectionIndex = mode;
        ASSERT_TRUE(list.LoadPartDataFromCsvFormattedStringList(lines));
        const TPartData& d = *list.GetPartRecord(0);
        EXPECT_EQ(d.FPackageName, package) << mode;
        EXPECT_EQ(d.FPartNumber, number) << mode;
        EXPECT_EQ(d.FPartName, part) << mode;
    }
    TPartDataList list;
    EXPECT_FALSE(list.LoadPartDataFromCsvFormattedStringList(rtl::TStringList()));
}

TEST(PartData, ComparisonCopiesAndTexts)
{
    // Two records are equal when both keys match in any case; the part name plays no role.
    EXPECT_TRUE(TPartData("SO8", "", "a").Compare(TPartData("so8", "", "b")));
    EXPECT_FALSE(TPartData("SO8", "PN", "a").Compare(TPartData("SO8", "", "a")));

    TPartData original("SO8", "PN", "part.sldprt");
    original.FConfigName = "Cfg";
    original.fChangeData = cdADDED;
    // A copy takes over the texts, the configuration included, but starts without a change mark.
    const TPartData copy = TPartData::CreateFromObject(original);
    EXPECT_EQ(copy.FConfigName, "Cfg");
    EXPECT_EQ(copy.fChangeData, cdNONE);

    rtl::TStringList lines;
    original.GetObjectData(lines);
    EXPECT_EQ(lines[0], "SO8 | PN | part.sldprt | Cfg | Part data added");
    // Clearing empties the two keys and the part name and resets the mark, but the configuration
    // stays.
    original.ClearData();
    EXPECT_EQ(original.FPackageName + original.FPartNumber + original.FPartName, "");
    EXPECT_EQ(original.FConfigName, "Cfg");
    EXPECT_EQ(original.ChangeDataToStr(), "No change");

    const std::pair<TChangeData, const char*> texts[] = {
        {cdPACKAGENAME, "PackageName changed"}, {cdPARTNUMBER, "PartNumber changed"},
        {cdPARTNAME, "PartName changed"},       {cdCONFIG, "Configuaration changed"},
        {cdBOTH, "Both changed"}};
    for (const auto& [value, text] : texts) {
        original.fChangeData = value;
        EXPECT_EQ(original.ChangeDataToStr(), text);
    }
    // A lone quote is not an enclosing pair and is kept; two quotes enclose nothing and give an
    // empty text.
    EXPECT_EQ(TPartData::RemoveEnclosingQuotes("\""), "\"");
    EXPECT_EQ(TPartData::RemoveEnclosingQuotes("\"\""), "");
    EXPECT_TRUE(TPartData("P", "N", "x").ValidateForBothOption());
    EXPECT_FALSE(TPartData("P", "", "x").ValidateForBothOption());
}

TEST(PartDataList, LookupsByKeyAndMode)
{
    TPartDataList list;
    const std::pair<const char*, const char*> keys[] = {
        {"A", "1"}, {"B", "2"}, {"SO8", "PN"}, {"C", "3"}, {"D", "4"}, {"so8", "pn"}};
    for (const auto& [package, number] : keys)
        list.Add(TPartData(package, number, std::string(package) + ".sldprt"));
    list.AddSlot(nullptr);

    // The pair SO8 and PN is stored at 2 and again in lower case at 5. This lookup returns the
    // later entry, whereas GetIndex on the next line returns the earlier one.
    EXPECT_EQ(list.GetIndexForBothOption("SO8", "PN"), 5);
    EXPECT_EQ(list.GetIndex(TPartData("So8", "Pn", "")), 2);
    EXPECT_EQ(list.GetIndexOfPackageName("so8"), 2);
    EXPECT_EQ(list.GetIndexOfPartNumber("4"), 4);
    EXPECT_EQ(list.GetIndexOfPackageName("E"), -1);
    EXPECT_EQ(list.GetPartName("so8", "pn"), "SO8.sldprt");
    EXPECT_FALSE(list.ObjectExists(TPartData("SO8", "", "")));

    // The probe takes its package from entry 3 and its number from entry 4, so modes 0 and 1 find
    // different entries and mode 2, which needs both in one entry, finds none.
    const TPartData probe("C", "4", "");
    const std::pair<int, int> byMode[] = {{0, 3}, {1, 4}, {2, -1}};
    for (const auto& [mode, index] : byMode) {
        list.fPartSelectionIndex = mode;
        EXPECT_EQ(list.GetIndexOfObject(probe), index) << mode;
    }

    // The entry at 2 is the one deleted, which moves the remaining so8 from 5 to 4.
    EXPECT_TRUE(list.DeleteEntry("so8", "PN"));
    EXPECT_EQ(list.GetIndexForBothOption("SO8", "PN"), 4);
    EXPECT_FALSE(list.DeleteEntry("E", ""));
    EXPECT_TRUE(list.ValidListForBothOption()) << "empty slots are passed over";
    list.Add(TPartData("E", "", "e.sldprt"));
    EXPECT_FALSE(list.ValidListForBothOption());
    // Count() is one past the last valid index.
    EXPECT_THROW(list.GetPartRecord(list.Count()), rtl::EListError);
}
