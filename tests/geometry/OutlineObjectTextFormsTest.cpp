// Text forms of one outline element: information and display lines, the CSV record and its reader,
// and the add-call line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "geometry/OutlineObject.h"
#include "rtl/Exception.h"
#include "rtl/FormatSettings.h"
#include "rtl/StringList.h"

namespace {

// Points and angles are both given and agree, so the expected texts can use these numbers
// directly. The bad-record test also uses this arc as its untouched reference.
TOutlineObject halfCircleArc(bool cw)
{
    TOutlineObject arc(etArc, 5, 0, -5, 0, 0, 0, 5, 0, 180, cw);
    arc.fLayerName = "L1";
    arc.fWidthOrHeight = 0.25;
    arc.FComment = "Arc";
    arc.fNetName = "GND";
    arc.fIdxId = "7";
    return arc;
}

TEST(OutlineObjectInfo, ArcLineIsCompleteWithChordAndDirection)
{
    // The length shown is the straight distance from (5, 0) to (-5, 0), which is 10, not the
    // roughly 15.7 along the curve. The empty field before GND keeps its separators, so later
    // fields hold their position.
    EXPECT_EQ(halfCircleArc(false).GetInfo(),
              " : 0 | Arc > 5.000000000 , 0.000000000 ; -5.000000000 , 0.000000000"
              " | 0.000000000 , 0.000000000 | 5.000000000 | 0.00 , 180.00 |  l=10.000000000"
              " | L1 ; w=0.250000000 | Counter_Cw | Arc |  | GND | 7");
    const std::string cw = halfCircleArc(true).GetInfo();
    // The search text starts before the separator on purpose: "Cw | Arc" alone would also match
    // the end of "Counter_Cw | Arc".
    EXPECT_NE(cw.find("w=0.250000000 | Cw | Arc"), std::string::npos) << cw;
}

TEST(OutlineObjectInfo, GeometryPartByKind)
{
    // A 3-4-5 triangle, so the length comes out as exactly 5.
    TOutlineObject line(etLine, 0, 0, 3, 4, 0, 0, 0, 0, 0, false);
    line.fLayerName = "Top";
    line.fNetName = "N1";
    // Nine distinct numbers are given, yet the expected text holds just layer and width: this kind
    // prints no geometry. The square below likewise leaves out its 2 and prints its corners alone.
    TOutlineObject rounded(etRoundedRectangle, 1, 2, 3, 4, 5, 6, 7, 8, 9, false);
    rounded.fLayerName = "M1";
    rounded.fWidthOrHeight = 2;
    TOutlineObject circle(etCircle, 0, 0, 0, 0, 1, 2, 3, 0, 0, false);
    TOutlineObject slot(etSlot, 4, 1, 0, 0, 1, 2, 1, 0, 0, false);
    TOutlineObject square(etSquare, 1, 0, 0, 0, 0, 0, 2, 0, 0, false);
    TOutlineObject text(etText, 0, 0, 0, 0, 1, 2, 0, 0, 0, false);
    text.FComment = "Hi";
    text.FFontName = "Arial";
    text.fTextHeight = 1.5;
    text.fTextIsBold = true;
    text.fTextIsItalic = true;

    // The table refers to the elements above instead of copying them, so they must be named
    // objects that live as long as the table.
    const struct {
        const char* name;
        const TOutlineObject& element;
        std::string expected;
    } cases[] = {
        {"line", line,
         "0.000000000 , 0.000000000 ; 3.000000000 , 4.000000000 | Top | N1 |  l=5.000000000 | Top ; w=0.000000000"},
        {"rounded rectangle", rounded, " | M1 ; w=2.000000000"},
        {"circle", circle, " | 1.000000000 , 2.000000000 | 3.000000000 |  ; w=0.000000000"},
        {"slot", slot,
         "4.000000000 , 1.000000000 ; 0.000000000 , 0.000000000 | 1.000000000 , 2.000000000 | 1.000000000 |  ; "
         "w=0.000000000"},
        {"square", square, "1.000000000 , 0.000000000 ; 0.000000000 , 0.000000000 |  ; w=0.000000000"},
        {"text", text,
         " | 1.000000000 , 2.000000000 | 0.000000000 | Hi | Arial | 1.500000000 | 1.000000000 | Bold | Italic |  ; "
         "w=0.000000000"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.element.InfoByElement(), c.expected) << c.name;
    }
}

TEST(OutlineObjectInfo, HoleAndPadDesignatorParts)
{
    // A hole has an empty corner part, then centre and radius. Plating takes the place of the
    // arc's direction, and the pad designator adds one field ahead of the four that end the arc
    // line.
    TOutlineObject hole(etHole, 0, 0, 0, 0, 1, 1, 0.5, 0, 360, false);
    hole.FPlated = false;
    hole.fPadDes = "3";
    EXPECT_EQ(hole.GetInfo(),
              " : 0 | Hole >  | 1.000000000 , 1.000000000 | 0.500000000 |  ; w=0.000000000 ; Non-Plated | 3 |  |  |  | ");
}

TEST(OutlineObjectInfo, ShownNumbersFollowTheUsersSeparator)
{
    rtl::ScopedFormatSettings keep;
    // The formatting code reads this setting as shared state, which is why the guard is declared
    // before the change. The CSV and add-call tests below set the same comma and expect points.
    rtl::FormatSettings().DecimalSeparator = ',';
    const TOutlineObject circle(etCircle, 0, 0, 0, 0, 1.5, 0, 2, 0, 0, false);
    EXPECT_EQ(circle.InfoByElement(), " | 1,500000000 , 0,000000000 | 2,000000000 |  ; w=0,000000000");
    // The corners are 1.5 - 2 = -0.5 and 1.5 + 2 = 3.5 across, and -2 and 2 up. The angles read 0
    // and 360 although zeros were passed, because the constructor gives a circle its full turn.
    EXPECT_EQ(circle.ShowAll(), "Circle -0,500 -2,000 3,500 2,000 1,500 0,000 | 2,000 0,000 360,000 |  |  | ");
}

TEST(OutlineObjectDump, PipeSeparatedAndDisplayLines)
{
    TOutlineObject hole(etHole, 0, 0, 0, 0, 1, 2, 0.5, 0, 360, false);
    hole.FIdfHoleType = htIdfMounting;
    hole.FPlated = true;
    hole.FComment = "Pad";
    hole.FKeepoutType = "K";
    // This form uses four decimals, against nine in GetInfo and three in ShowAll. The empty field
    // between Mtg and Plated is where an arc shows its direction.
    EXPECT_EQ(hole.FormattedOutput(),
              " : 0|Hole|0.0000|0.0000|0.0000|0.0000|1.0000|2.0000|0.5000|0.0000|360.0000|0.0000|0.0000|0.0000"
              "|Pad|K|Mtg||Plated");

    TOutlineObject arc = halfCircleArc(true);
    arc.FIdfHoleType = htIdfNONE;
    // "|Arc" occurs twice, first as the kind and then as the comment. Searching from the end finds
    // the comment, so the compared tail has empty keepout and hole type fields and then the
    // direction.
    EXPECT_EQ(arc.FormattedOutput().substr(arc.FormattedOutput().rfind("|Arc")), "|Arc|||Cw");

    TOutlineObject text(etText, 0, 0, 0, 0, 1, 2, 0, 90, 0, false);
    text.FComment = "Hi";
    text.FFontName = "Arial";
    text.fIdxId = "9";
    text.fLayerName = "Top";
    EXPECT_EQ(text.ShowAll(),
              "Text 0.000 0.000 0.000 0.000 1.000 2.000 | 0.000 90.000 0.000 |  | Top |  Hi 9 | Arial : 1.000, 1.000");
}

// Every field the record carries.
void expectSameRecordFields(const TOutlineObject& a, const TOutlineObject& b, const std::string& what)
{
    // Puts the record into each failure message, since the failing line inside this helper would
    // not tell which element was being compared.
    SCOPED_TRACE(what);
    EXPECT_EQ(a.FElement, b.FElement);
    // Both arrays must list the fields in the same order, and the loop bound 14 must match their
    // length. Comparison is exact, so the record has to carry enough digits to restore each
    // double.
    const double geometryA[] = {a.FX1, a.FY1, a.FX2, a.FY2, a.FXC, a.FYC, a.FRad, a.FStartAngle, a.FEndAngle,
                                a.fWidthOrHeight, a.FHoleSize, a.fTextHeight, a.fTextWidthFactor,
                                a.fTextHeightFactor};
    const double geometryB[] = {b.FX1, b.FY1, b.FX2, b.FY2, b.FXC, b.FYC, b.FRad, b.FStartAngle, b.FEndAngle,
                                b.fWidthOrHeight, b.FHoleSize, b.fTextHeight, b.fTextWidthFactor,
                                b.fTextHeightFactor};
    for (int i = 0; i < 14; ++i) {
        EXPECT_EQ(geometryA[i], geometryB[i]) << "number " << i;
    }
    EXPECT_EQ(a.FLoopLabel, b.FLoopLabel);
    EXPECT_EQ(a.FIsCw, b.FIsCw);
    EXPECT_EQ(a.FIsMountingHole, b.FIsMountingHole);
    EXPECT_EQ(a.FIsVia, b.FIsVia);
    EXPECT_EQ(a.FIsKeepout, b.FIsKeepout);
    EXPECT_EQ(a.FKeepoutType, b.FKeepoutType);
    EXPECT_EQ(a.FComment, b.FComment);
    EXPECT_EQ(a.FFontName, b.FFontName);
    EXPECT_EQ(a.fLayerName, b.fLayerName);
    EXPECT_EQ(a.fNetName, b.fNetName);
    EXPECT_EQ(a.FPlated, b.FPlated);
    EXPECT_EQ(a.fIsTtFont, b.fIsTtFont);
    EXPECT_EQ(a.fTextIsBold, b.fTextIsBold);
    EXPECT_EQ(a.fTextIsItalic, b.fTextIsItalic);
    EXPECT_EQ(a.fPadDes, b.fPadDes);
    EXPECT_EQ(a.fComponentDes, b.fComponentDes);
}

TOutlineObject richElement(TElementType kind)
{
    // 0.1, 1/3 and 2/3 have no exact binary form and show up lost digits, while 1e20 and -0.000001
    // test very large and very small values. Points and angles are both nonzero, so an arc keeps
    // them as given.
    TOutlineObject e(kind, 0.1, -2.5, 1.0 / 3.0, 1e20, 12345.678901234567, -0.000001, 2.0 / 3.0, 45, 360, true);
    e.FLoopLabel = 3;
    e.FIsMountingHole = true;
    e.FIsKeepout = true;
    e.FKeepoutType = "Route Keepout";
    // The comma, quotes and space force quoting in the record. The net name "N,1" and pad "A 1" do
    // the same for shorter fields, and the empty font name must stay a field of its own.
    e.FComment = "Hello, \"World\"";
    e.FFontName = "";
    e.fLayerName = "Mechanical 1";
    e.fNetName = "N,1";
    e.FPlated = false;
    e.fWidthOrHeight = 0.254;
    e.FHoleSize = 1.1;
    e.fTextHeight = 2.2;
    e.fTextIsBold = true;
    e.fTextWidthFactor = 0.9;
    e.fTextHeightFactor = 1.25;
    e.fPadDes = "A 1";
    e.fComponentDes = "U1";
    return e;
}

TEST(OutlineObjectCsv, EveryKindReadsBackEqualInEitherLocale)
{
    rtl::ScopedFormatSettings keep;
    for (const char separator : {'.', ','}) {
        rtl::FormatSettings().DecimalSeparator = separator;
        for (int kind = etLine; kind <= etChampheredRectangle; ++kind) {
            const TOutlineObject source = richElement(static_cast<TElementType>(kind));
            const std::string line = source.DumpToCsvLine();
            rtl::TStringList fields;
            fields.SetCommaText(line);
            // A decimal comma or an unquoted comma in a text would raise the count above 32. The
            // assertion ends the test there, before the reader is given a malformed record.
            ASSERT_EQ(fields.Count(), 32) << line;
            TOutlineObject read;
            read.ElementFromCsvLine(line);
            expectSameRecordFields(source, read, line);
            // The helper compares 31 of the 32 fields and leaves out this one. A hole built by
            // richElement has htIdfOther but still reads back as htIdfNONE, so the hole type does
            // not survive the trip.
            EXPECT_EQ(read.FIdfHoleType, htIdfNONE);
        }
    }
}

TEST(OutlineObjectCsv, RecordLayout)
{
    rtl::ScopedFormatSettings keep;
    rtl::FormatSettings().DecimalSeparator = ',';
    TOutlineObject text(etText, 0, 0, 0, 0, 1.5, 2, 0, 0, 0, false);
    text.FComment = "Hello World";
    text.FFontName = "Arial";
    text.fLayerName = "Top";
    // Even with a comma as the user's separator, 1.5 is written with a point. Empty texts become a
    // pair of quotes, and "Hello World" is quoted for its space while Arial is not.
    EXPECT_EQ(text.DumpToCsvLine(),
              "Text,0,0,0,0,1.5,2,0,0,0,0,False,False,False,False,\"\",\"Hello World\",Arial,Top,\"\",htNONE,False,"
              "0,0,0,False,False,False,1,1,\"\",\"\"");
    TOutlineObject read;
    read.ElementFromCsvLine(text.DumpToCsvLine());
    EXPECT_EQ(read.FComment, "Hello World");
}

TEST(OutlineObjectCsv, EmptyPlatingFieldMeansPlated)
{
    TOutlineObject read;
    // The empty field right after htNONE is the plating. The other empty texts stand without
    // quotes here, which the reader accepts as well, and the line still splits into 32 fields.
    read.ElementFromCsvLine("Line,0,0,1,1,0,0,0,0,0,0,False,False,False,False,,,,,,htNONE,,0,0,0,False,False,"
                            "False,1,1,,");
    EXPECT_TRUE(read.FPlated);
    EXPECT_EQ(read.FX2, 1);
}

TEST(OutlineObjectCsv, BadRecordsRaiseAndLeaveTheElement)
{
    const std::string good = richElement(etArc).DumpToCsvLine();
    // Splitting and joining again quotes the new value where needed, so "1,5" stays one field and
    // fails as a number instead of shifting the fields after it. Index 3 is FX2, 10 the loop label
    // and 12 the mounting hole flag.
    const auto withField = [&](int index, const std::string& value) {
        rtl::TStringList changed;
        changed.SetCommaText(good);
        changed.Put(index, value);
        return changed.CommaText();
    };
    const struct {
        const char* name;
        std::string line;
    } cases[] = {
        {"short record", "Line,0,0,1,1"},
        {"empty line", ""},
        {"decimal comma", withField(3, "1,5")},
        {"number", withField(3, "abc")},
        {"loop label", withField(10, "1.5")},
        {"boolean", withField(12, "maybe")},
    };
    for (const auto& c : cases) {
        TOutlineObject target = halfCircleArc(false);
        EXPECT_THROW(target.ElementFromCsvLine(c.line), rtl::EConvertError) << c.name;
        // The flag at index 12 fails after valid kind and coordinate fields, so the reader must
        // not store anything until the whole record has been converted. The records' points differ
        // from the target's, which would expose a partial write.
        expectSameRecordFields(target, halfCircleArc(false), c.name);
    }
}

TEST(OutlineObjectAddCall, LinesByKind)
{
    const TOutlineObject line(etLine, 0.5, 1, 2, 3, 0, 0, 0, 0, 0, false);
    const TOutlineObject arc(etArc, 1, 0, 0, 1, 0, 0, 1, 0, 90, true);
    const TOutlineObject circle(etCircle, 0, 0, 0, 0, 5, 5, 2, 0, 0, false);
    const TOutlineObject hole(etHole, 0, 0, 0, 0, 1, 2, 0.25, 0, 360, false);
    const TOutlineObject rectangle(etRectangle, 0, 0, 2, 1, 1, 0.5, 0, 0, 0, false);
    // Index -1 gives the plain name "List", while 0 is a real index and gives "List_0". The simple
    // form joins the two points with a line, so the arc becomes its chord from (1, 0) to (0, 1).
    const struct {
        const char* name;
        const TOutlineObject& element;
        bool simple;
        int index;
        std::string expected;
    } cases[] = {
        {"line", line, false, -1, "List.AddLine(0.5, 1, 2, 3);"},
        {"arc", arc, false, 2, "List_2.AddArcExt(1, 0, 0, 1, 0, 0, 1, 0, 90, True);"},
        {"simple arc", arc, true, -1, "List.AddLine(1, 0, 0, 1);"},
        {"circle", circle, false, 0, "List_0.AddCircle(5, 5, 2);"},
        {"hole", hole, false, -1, "List.AddCircle(1, 2, 0.25);"},
        {"rectangle", rectangle, false, -1, "as before"},
        {"simple rectangle", rectangle, true, -1, "List.AddLine(0, 0, 2, 1);"},
    };
    rtl::ScopedFormatSettings keep;
    rtl::FormatSettings().DecimalSeparator = ',';
    for (const auto& c : cases) {
        // The preset text shows whether out was written. A rectangle in the full form leaves it
        // alone, so callers must set out beforehand or they will reuse the previous line.
        std::string out = "as before";
        c.element.FormatAsAddCall(c.simple, c.index, out);
        EXPECT_EQ(out, c.expected) << c.name;
    }
}

}  // namespace
