/*
 * Pins down helpers for text, dates, paths and colours: ASCII case folding, dates held as a number
 * of days, format patterns, paths with either kind of slash, and colours given by name or number.
 * The tests share no state of their own and compare with literal results.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "rtl/Colors.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/Paths.h"
#include "rtl/Strings.h"

using namespace rtl;

TEST(Strings, CaseFoldingIsAsciiAndOrdinal)
{
    EXPECT_TRUE(SameText("Board_Outline", "BOARD_outline"));
    EXPECT_FALSE(SameText("abc", "abcd"));
    EXPECT_LT(CompareText("a", "B"), 0);
    // Ordinal on upper case: "_" (0x5F) sorts after letters.
    EXPECT_GT(CompareText("a_", "aZ"), 0);
    // Only ASCII letters are folded, so the bytes of "ä" pass through unchanged.
    EXPECT_EQ(UpperCase("äb"), "äB");
    // With both flags set, "X" and "x" are both replaced; with neither, the search is exact and
    // "X" stays.
    EXPECT_EQ(StringReplace("aXbxc", "x", "-", true, true), "a-b-c");
    EXPECT_EQ(StringReplace("aXbxc", "x", "-", false, false), "aXb-c");
    EXPECT_EQ(Trim("\t a b \r\n"), "a b");
    EXPECT_TRUE(StartsText("pcb:", "PCB:Zoom"));
    EXPECT_TRUE(EndsText(".SLDPRT", "board.sldprt"));
}

TEST(DateTime, EpochAndRoundTrip)
{
    // Day 0 is 30 December 1899, which makes 1 January 1900 day 2.
    EXPECT_DOUBLE_EQ(EncodeDate(1899, 12, 30), 0.0);
    EXPECT_DOUBLE_EQ(EncodeDate(1900, 1, 1), 2.0);
    EXPECT_DOUBLE_EQ(EncodeDate(2000, 1, 1), 36526.0);
    // Days are the whole part and the time is a fraction of a day, so the two are simply added. A
    // double holds this fraction only approximately, so cutting it off instead of rounding could
    // yield 249 milliseconds.
    const TDateTime dt = EncodeDate(2026, 2, 28) + EncodeTime(13, 5, 9, 250);
    int y, m, d, h, n, s, ms;
    DecodeDate(dt, y, m, d);
    DecodeTime(dt, h, n, s, ms);
    EXPECT_EQ((std::array{y, m, d, h, n, s, ms}), (std::array{2026, 2, 28, 13, 5, 9, 250}));
    EXPECT_THROW(EncodeDate(2023, 2, 29), EConvertError);
    EXPECT_NO_THROW(EncodeDate(2024, 2, 29));
}

TEST(DateTime, ValuesOutsideTheCalendarRaise)
{
    int y, m, d, h, n, s, ms;
    // The last two values are the days just outside the calendar, before 0001-01-01 and after
    // 9999-12-31. DecodeTime refuses them as well, although it returns no date.
    for (const double bad : {1e300, -1e300, double(NAN), double(INFINITY), -693594.0, 2958466.0}) {
        EXPECT_THROW(DecodeDate(bad, y, m, d), EConvertError) << bad;
        EXPECT_THROW(DecodeTime(bad, h, n, s, ms), EConvertError) << bad;
        EXPECT_THROW(FormatDateTime("yyyy", bad, InvariantFormat()), EConvertError) << bad;
    }
    // The first and last moments of the calendar still decode; before 1899 the date is the whole part
    // and the fraction still counts forward from midnight.
    EXPECT_DOUBLE_EQ(EncodeDate(1, 1, 1), -693593.0);
    // The whole part, -693593, is the first day and the half is noon. Rounding down instead would
    // give -693594, a day outside the calendar.
    EXPECT_EQ(FormatDateTime("yyyy/mm/dd hh:nn", -693593.5, InvariantFormat()), "0001/01/01 12:00");
    // This moment is about 40 microseconds before midnight. Rounding it to the nearest millisecond
    // must not carry the date into the year 10000.
    EXPECT_EQ(FormatDateTime("yyyy/mm/dd", std::nextafter(2958466.0, 0.0), InvariantFormat()), "9999/12/31");
}

TEST(DateTime, Patterns)
{
    const TDateTime dt = EncodeDate(2026, 3, 4) + EncodeTime(7, 8, 9, 45);
    TFormatSettings dashes;
    dashes.DateSeparator = '-';
    dashes.TimeSeparator = '-';
    EXPECT_EQ(FormatDateTime("yyyy/mm/dd hh:nn:ss", dt, InvariantFormat()), "2026/03/04 07:08:09");
    // The '/' and ':' in a pattern stand for the separators in the settings and are not copied
    // literally.
    EXPECT_EQ(FormatDateTime("yyyy/mm/dd hh:nn:ss", dt, dashes), "2026-03-04 07-08-09");
    // An "m" part after the hour means minutes, elsewhere the month: here 3 for March, then 08.
    EXPECT_EQ(FormatDateTime("d/m/yy h:mm", dt, InvariantFormat()), "4/3/26 7:08");
    EXPECT_EQ(FormatDateTime("hh:nn:ss.zzz 'at' yyyy", dt, InvariantFormat()), "07:08:09.045 at 2026");
}

TEST(Paths, BothDelimiters)
{
    // Whichever slash comes last ends the folder part, and a dot counts as an extension only after
    // it: "a.b\c" has none.
    const struct { const char* path; const char* name; const char* dir; const char* ext; } cases[] = {
        {"C:\\Parts\\R0603.SLDPRT", "R0603.SLDPRT", "C:\\Parts", ".SLDPRT"},
        {"/home/u/board.PcbDoc", "board.PcbDoc", "/home/u", ".PcbDoc"},
        {"mixed/dir\\file", "file", "mixed/dir", ""},
        {"a.b\\c", "c", "a.b", ""},
        {"plain.txt", "plain.txt", "", ".txt"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ExtractFileName(c.path), c.name) << c.path;
        EXPECT_EQ(ExtractFileDir(c.path), c.dir) << c.path;
        EXPECT_EQ(ExtractFileExt(c.path), c.ext) << c.path;
    }
    // ExtractFilePath keeps the final delimiter that ExtractFileDir drops.
    EXPECT_EQ(ExtractFilePath("C:\\Parts\\x.sldprt"), "C:\\Parts\\");
    EXPECT_EQ(ChangeFileExt("C:\\a.b\\board.PcbDoc", ".sldasm"), "C:\\a.b\\board.sldasm");
    EXPECT_EQ(ChangeFileExt("C:\\a.b\\board", ".xrf"), "C:\\a.b\\board.xrf");
    // The added delimiter follows the style of the path: a backslash here, a slash for "/tmp".
    EXPECT_EQ(IncludeTrailingPathDelimiter("C:\\Parts"), "C:\\Parts\\");
    EXPECT_EQ(IncludeTrailingPathDelimiter("/tmp"), "/tmp/");
    EXPECT_EQ(ExcludeTrailingPathDelimiter("/tmp/"), "/tmp");
    EXPECT_EQ(ToNativePath("a\\b\\c.txt").string(), "a/b/c.txt");
}

TEST(Colors, NamesAndHex)
{
    EXPECT_EQ(ColorToString(clGreen), "clGreen");
    // A colour without a name is written as '$' and eight hex digits, a form that StringToColor
    // reads back.
    EXPECT_EQ(ColorToString(0x00336699), "$00336699");
    EXPECT_EQ(ColorToString(clBtnFace), "clBtnFace");
    const struct { const char* text; TColor color; } cases[] = {
        {"clGreen", clGreen}, {"CLRED", clRed}, {"$00336699", 0x336699}, {"255", 255}, {"clNone", clNone},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StringToColor(c.text), c.color) << c.text;
    TColor c = 0;
    // The Try form answers false for an unknown name, whereas StringToColor throws when it cannot
    // read the text.
    EXPECT_FALSE(TryStringToColor("clPlaid", c));
    EXPECT_THROW(StringToColor(""), EConvertError);
}
