// Element records of an outline list as comma-separated lines.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "geometry/OutlineList.h"
#include "rtl/Exception.h"
#include "rtl/FormatSettings.h"
#include "rtl/StringList.h"

TEST(OutlineListCsv, ElementRecordsRoundTripAndABadLineAddsNothing)
{
    rtl::ScopedFormatSettings keep;
    // The guard above must exist before this change, because it puts the old settings back when
    // the test ends, even after a failed assertion.
    rtl::FormatSettings().DecimalSeparator = ',';  // records are read by programs: always "."

    TBoardOutlineObjectList list;
    list.AddLine(0.5, -1.25, 3, 4);
    list.AddArc(10, 0, 0, 10, 0, 0, 10, 0, 90);
    list.GetRecord(1)->FIsCw = true;
    list.GetRecord(1)->fLayerName = "Mechanical 1";
    const int text = list.AddText(1.5, 2.5, 90, 0.8, "Arial", "Hello World", true, false, true);
    list.GetRecord(text)->FLoopLabel = 3;

    rtl::TStringList lines;
    lines.Add("kept");
    list.DumpToCsv(lines);
    // DumpToCsv appends: the line already present stays first and three records follow it.
    ASSERT_EQ(lines.Count(), 4);
    EXPECT_EQ(lines[0], "kept");
    EXPECT_NE(lines[1].find("0.5,-1.25"), std::string::npos) << lines[1];
    // The extra line is no record and would make the load fail.
    lines.Delete(0);

    TBoardOutlineObjectList back;
    back.LoadFromCsv(lines);
    ASSERT_EQ(back.Count(), 3);
    for (int i = 0; i < 3; ++i) {
        // Comparing the written lines covers every field the format holds without naming each one.
        EXPECT_EQ(back.GetRecord(i)->DumpToCsvLine(), list.GetRecord(i)->DumpToCsvLine()) << i;
    }
    EXPECT_EQ(back.GetRecord(2)->FComment, "Hello World");
    EXPECT_TRUE(back.GetRecord(1)->FIsCw);
    EXPECT_EQ(back.GetRecord(2)->FLoopLabel, 3);

    rtl::TStringList bad;
    bad.Add(lines[0]);
    // The first line is a good record and the second is too short. The count must still be 3
    // afterwards, so the load may add nothing until all lines have been read.
    bad.Add("Line,1,2,x");
    try {
        back.LoadFromCsv(bad);
        FAIL() << "a short record was read";
    } catch (const rtl::EConvertError& e) {
        EXPECT_NE(e.Message().find("line 2"), std::string::npos) << e.Message();
    }
    EXPECT_EQ(back.Count(), 3);
}

TEST(OutlineListCsv, EveryRecordTheWriterMakesIsReadAndNoOtherKind)
{
    // Numbers that are not finite are written and read back alike.
    TBoardOutlineObjectList list;
    list.AddArcExt(NAN, INFINITY, -INFINITY, 1, 2, 3, 4, 5, 6, false);
    rtl::TStringList lines;
    list.DumpToCsv(lines);
    TBoardOutlineObjectList back;
    back.LoadFromCsv(lines);
    ASSERT_EQ(back.Count(), 1);
    // NaN is unequal to itself, so EXPECT_EQ could never pass here. The infinities compare
    // normally.
    EXPECT_TRUE(std::isnan(back.GetRecord(0)->FX1));
    EXPECT_EQ(back.GetRecord(0)->FY1, INFINITY);
    EXPECT_EQ(back.GetRecord(0)->FX2, -INFINITY);
    EXPECT_EQ(back.GetRecord(0)->DumpToCsvLine(), lines[0]);

    // A kind the table does not know, and a record cut short by a NUL byte, are refused.
    const std::string record = lines[0].substr(lines[0].find(','));
    // Here record is the written line from its first comma on, so "Bogus" + record is well formed
    // except for its kind. The strings with a NUL are built with an explicit length, 7 and 6,
    // since a plain literal would end at the NUL and lose the very byte under test.
    const struct {
        const char* what;
        std::string line;
        const char* reason;
    } bad[] = {
        {"unknown kind", "Bogus" + record, "'Bogus' is not an element kind"},
        {"NUL in a field", std::string("Line,0\0", 7), "fields"},
        {"NUL before the rest", std::string("Arc,1\0", 6) + record, "fields"},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(c.what);
        TOutlineObject element;
        try {
            element.ElementFromCsvLine(c.line);
            FAIL() << "the record was read";
        } catch (const rtl::EConvertError& e) {
            EXPECT_NE(e.Message().find(c.reason), std::string::npos) << e.Message();
        }
        EXPECT_EQ(element.FElement, TOutlineObject().FElement) << "the element stays as it was";
    }
}
