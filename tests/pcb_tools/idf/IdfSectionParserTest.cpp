/*
 * Checks how lines of IDF text become the records, counters, messages and report of a TSection.
 * One test writes the sample board and loads it again through LoadFiles; the others pass short
 * texts to the section constructor through parse. The constructor works with the TIdfFile it is
 * given: the output unit and board file version set there steer the reading, and messages land in
 * its logs. So a test sets these before it parses, looks at the logs afterwards, and takes a fresh
 * TIdfFile where it compares a whole log. Lines with a wrong number of fields are dropped with a
 * message, while numbers that cannot be read throw.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "IdfSampleBoard.h"
#include "pcb_tools/idf/IdfClock.h"
#include "pcb_tools/idf/IdfFile.h"
#include "pcb_tools/idf/IdfWords.h"
#include "rtl/Exception.h"
#include "rtl/FormatSettings.h"

namespace {

// As a vector, a whole log can be compared in one step, and a failure prints its lines.
std::vector<std::string> linesOf(const rtl::TStringList& list)
{
    return std::vector<std::string>(list.begin(), list.end());
}

// Splits the lines into fields first, as the constructor expects them; in messages such a line
// shows with commas, so "0 1 2" appears as 0,1,2.
TSearchStringList preformatted(const std::string& text)
{
    TSearchStringList lines;
    lines.SetText(text);
    lines.DelimitStrings();
    return lines;
}

// Parses all lines but the first (a keyword or heading line) as one section.
TSection parse(TIdfFile& file, TSectionType kind, const std::string& units, const std::string& thickness,
               const std::string& text, const std::string& name = "Name")
{
    // The texts therefore begin with a line that is not parsed, often just ".". With that line
    // alone the last argument is 0 and nothing is left to parse.
    const TSearchStringList lines = preformatted(text);
    return TSection(file, kind, otECAD, ltTOP, name, "PN", units, thickness, lines, 1, lines.Count() - 1);
}

// --- Reading back what the writer wrote ---

void expectNear(double actual, double expected, double tolerance, const std::string& what)
{
    EXPECT_NEAR(actual, expected, tolerance) << what;
}

// Compares only the fields that the record's kind uses. The version and exchanged arguments
// describe how the text was written, because version 2 has no place for some fields and the
// exchange swaps two names; the expected values are changed to suit.
void expectSameRecord(const TDataRec& read, const TDataRec& original, double tol, int version, bool exchanged,
                      const std::string& where)
{
    ASSERT_EQ(read.RecType, original.RecType) << where;
    EXPECT_EQ(read.Loop, original.Loop) << where;
    expectNear(read.X, original.X, tol, where + " X");
    expectNear(read.Y, original.Y, tol, where + " Y");
    switch (original.RecType) {
    case rtARC:
        EXPECT_EQ(read.Direction, original.Direction) << where;
        // The centre is not in the text but follows from the end points and the angle, all
        // rounded, hence the wide tolerance.
        expectNear(read.Xorig, original.Xorig, 20 * tol, where + " centre X");
        expectNear(read.Yorig, original.Yorig, 20 * tol, where + " centre Y");
        break;
    // The radius is the distance between two rounded points. Each may be off by tol in X and in Y,
    // so the distance may be off by 2 x 1.41 x tol, or about 2.83 tol.
    case rtCIRCLE: expectNear(read.Radius, original.Radius, 4 * tol, where + " radius"); break;
    case rtDRILLED_HOLE:
        expectNear(read.Radius, original.Radius, tol, where + " radius");
        EXPECT_EQ(read.PlatingStyle, original.PlatingStyle) << where;
        EXPECT_EQ(read.AssocPart, original.AssocPart) << where;
        EXPECT_EQ(read.Designator, original.Designator) << where;
        // A version 2 hole line ends after the associated part, so the reader fills in PIN and
        // UNOWNED whatever the original had.
        EXPECT_EQ(read.HoleType, version == 2 ? htPIN : original.HoleType) << where;
        EXPECT_EQ(read.HoleOwner, version == 2 ? otUNOWNED : original.HoleOwner) << where;
        break;
    case rtPLACEMENT:
        // The reader is not told of the exchange, so the two names come back in each other's
        // place.
        EXPECT_EQ(read.PackageName.str(), exchanged ? original.PartNo.str() : original.PackageName.str()) << where;
        EXPECT_EQ(read.PartNo.str(), exchanged ? original.PackageName.str() : original.PartNo.str()) << where;
        EXPECT_EQ(read.Designator, original.Designator) << where;
        EXPECT_EQ(read.RefDesignator, original.RefDesignator) << where;
        // Version 2 placements have no offset field, and it reads as zero.
        expectNear(read.Offset, version == 2 ? 0.0 : original.Offset, tol, where + " offset");
        // An exact match works because the sample's angles, 0, 90 and -45.5, need no more than one
        // decimal.
        EXPECT_EQ(read.Rotation, original.Rotation) << where;
        EXPECT_EQ(read.Side, original.Side) << where;
        EXPECT_EQ(read.Status, original.Status) << where;
        break;
    case rtNOTE:
        expectNear(read.TextHeight, original.TextHeight, tol, where + " height");
        expectNear(read.TextLength, original.TextLength, tol, where + " length");
        EXPECT_EQ(read.Designator, original.Designator) << where;
        break;
    default: break;
    }
}

TEST(IdfSectionParser, EverySectionWrittenReadsBackToItsRecords)
{
    const ScopedIdfClock clock([] { return rtl::EncodeDate(2024, 3, 5); });
    for (const idf_sample::Variant& v : idf_sample::kVariants) {
        TIdfFile written;
        rtl::TStringList boardText;
        rtl::TStringList libraryText;
        idf_sample::WriteSample(v, written, boardText, libraryText);
        // Half a unit of the last written decimal, in metres.
        const double tol = ConvertUnits(0.5 * std::pow(10.0, -v.precision), v.units, utMETRE) * 1.0001;

        TIdfFile reader;
        // Loading from lists runs the section search as well as the parser, so a wrong heading or
        // end line in the written text fails here.
        ASSERT_TRUE(reader.LoadFiles(boardText, libraryText)) << reader.FErrorLog.Text();
        std::map<TSectionType, int> taken;  // sections of each kind matched so far
        int compared = 0;
        for (const TSectionPtr& original : written.FSectionList) {
            const TSectionType kind = original->FType;
            // Sections the writer leaves out, and the STEP lines it never writes.
            if (kind == stHEADER || kind == stSTEPMODEL || original->FName == "Second" ||
                original->FName == "Lonely" || (kind == stNOTES && v.version == 2))
                continue;
            // Finds the section with the same place among its kind. Sections skipped above do not
            // raise the count, which keeps both sides in step.
            TSectionPtr read = reader.FindFirstSection(kind);
            for (int n = 0; n < taken[kind] && read; ++n)
                read = reader.FindNextSection();
            ++taken[kind];
            const std::string where = IdfWord(kind) + " " + original->FName + " v" + std::to_string(v.version) +
                                      IdfWord(v.units);
            ASSERT_TRUE(read) << where;
            // No output unit was set on the reader, and metres are its default.
            EXPECT_EQ(read->FUnits, utMETRE);
            ASSERT_EQ(read->Count(), original->Count()) << where;
            for (int i = 0; i < read->Count(); ++i)
                expectSameRecord(read->Items(i), original->Items(i), tol, v.version, v.exchange,
                                 where + " record " + std::to_string(i));
            ++compared;
        }
        // Guards against a loop that skips too much. The sample has 18 sections; without the
        // header, "Second", "Lonely" and the STEP model 14 remain, and version 2 also loses the
        // notes.
        EXPECT_EQ(compared, v.version == 3 ? 14 : 13);
        EXPECT_TRUE(reader.FErrorLog.Empty()) << reader.FErrorLog.Text();
    }
}

// --- Units ---

TEST(IdfSectionParser, UnitFactorsIntoEachOutputUnit)
{
    // The factor turns a length in the file's unit into the output unit; unit words count in
    // either case.
    struct Case {
        const char* units;
        TUnitsType output;
        double factor;
    };
    const Case cases[] = {
        {"MM", utMETRE, 0.001},       {"mm", utMM, 1.0},           {"MM", utTHOU, 1000 / 25.4},
        {"MM", utINCH, 1 / 25.4},     {"MM", utCM, 0.1},           {"THOU", utMETRE, 0.0000254},
        {"THOU", utMM, 0.0254},       {"thou", utTHOU, 1.0},       {"THOU", utINCH, 0.001},
        {"THOU", utCM, 0.00254},      {"TNM", utMETRE, 1e-9},      {"TNM", utMM, 1e-6},
        {"TNM", utTHOU, 1e-6 / 0.0254}, {"TNM", utINCH, 1e-9 / 0.0254}, {"TNM", utCM, 1e-7},
    };
    for (const Case& c : cases) {
        TIdfFile f;
        f.FOutputUnits = c.output;
        // Holes need no height and no outline points, so an empty section is enough to see the
        // factor.
        const TSection s = parse(f, stDRILLED_HOLES, c.units, "", "");
        // The factors run from 1e-9 to about 39.4, so the tolerance is relative; a fixed one would
        // let the smallest pass with any error.
        EXPECT_NEAR(s.FUnitFactor, c.factor, c.factor * 1e-12) << c.units << " " << IdfWord(c.output);
        // The section is labelled with the unit its lengths are now in, not the one they were
        // written in.
        EXPECT_EQ(s.FUnits, c.output);
        EXPECT_TRUE(f.FWarningLog.Empty());
    }

    TIdfFile f;
    // A hole line starts with the diameter, so X is the second number: 100 mm become 0.1 m, and
    // 100 thou below become 0.00254 m.
    EXPECT_DOUBLE_EQ(parse(f, stDRILLED_HOLES, "MM", "", ".\n100.0 100.0 0 PTH BOARD PIN ECAD").Items(0).X, 0.1);
    EXPECT_DOUBLE_EQ(parse(f, stDRILLED_HOLES, "THOU", "", ".\n100.0 100.0 0 PTH BOARD PIN ECAD").Items(0).X,
                     0.00254);
}

// Any other unit word, or none, still reads the lengths as metres, but says so.
TEST(IdfSectionParser, UnknownUnitsAreReadAsMetresWithAWarning)
{
    for (const std::string units : {"INCH", ""}) {
        TIdfFile f;
        const TSection s = parse(f, stELECTRICAL, units, "0.002", "R1 PN INCH 0.002\n0 0.5 0 0\n0 0.5 1 0", "R1");
        // With a factor of 1 both the points and the height stay as written, 0.5 and 0.002.
        EXPECT_EQ(s.FUnitFactor, 1.0);
        EXPECT_EQ(s.Items(0).X, 0.5);
        EXPECT_EQ(s.FThickness, 0.002);
        EXPECT_EQ(linesOf(f.FWarningLog),
                  (std::vector<std::string>{"ELECTRICAL section \"R1\": units \"" + units +
                                            "\" are not MM, THOU or TNM, lengths are read as metres"}));
    }
}

// --- Numbers ---

TEST(IdfSectionParser, NumbersTakeEitherDecimalSeparatorAndMustBeFinite)
{
    // The decimal separator is global to the program; keep restores the settings at the end of the
    // test, so that later tests do not inherit the comma.
    const rtl::ScopedFormatSettings keep;
    for (const char separator : {'.', ','}) {
        rtl::FormatSettings().DecimalSeparator = separator;
        TIdfFile f;
        f.FOutputUnits = utMM;
        // The line mixes both separators on purpose. "12,5" must stay one field, or the line would
        // have five fields instead of four and be dropped.
        const TSection s = parse(f, stVIA_KEEPOUT, "MM", "", ".\n0 12,5 1.25 0\n0 3 -0,5 0");
        EXPECT_EQ(s.Items(0).X, 12.5) << separator;
        EXPECT_EQ(s.Items(0).Y, 1.25) << separator;
        EXPECT_EQ(s.Items(1).Y, -0.5) << separator;
    }
    // 1e999 has a valid form but is beyond the range of a double; it is refused like nan and inf,
    // so no infinite coordinate gets into a record.
    for (const char* bad : {"1e999", "nan", "inf", "x", "1.2.3"}) {
        TIdfFile f;
        EXPECT_THROW(parse(f, stVIA_KEEPOUT, "MM", "", std::string(".\n0 0 0 0\n0 ") + bad + " 0 0"),
                     rtl::EConvertError)
            << bad;
    }
    TIdfFile f;
    // Loop labels must be whole numbers, and a height must be a number; neither is replaced by a
    // default.
    EXPECT_THROW(parse(f, stVIA_KEEPOUT, "MM", "", ".\n0.5 0 0 0\n0 1 0 0"), rtl::EConvertError);
    EXPECT_THROW(parse(f, stPLACE_OUTLINE, "MM", "high", ".\n0 0 0 0\n0 1 0 0"), rtl::EConvertError);
}

// --- Outlines ---

TEST(IdfSectionParser, OutlinePointsBecomeLinesArcsAndCircles)
{
    TIdfFile f;
    f.FOutputUnits = utMM;
    // The loop labels 1, 1, 1, 2, 2 become 0, 0, 0, 1, 1. The PROP line between the points makes
    // no record and does not break the outline.
    const TSection s = parse(f, stBOARD_OUTLINE, "MM", "1.6",
                             "1.6\n1 0 0 0\n1 10 0 0\n1 10 10 90\nPROP CAPACITANCE 10uF\n2 5 5 0\n2 7 5 360");
    ASSERT_EQ(s.Count(), 5);
    EXPECT_EQ(s.Items(0).RecType, rtLINE);
    // Labels are counted from the first record's.
    EXPECT_EQ(s.Items(2).Loop, 0);
    EXPECT_EQ(s.Items(3).Loop, 1);
    EXPECT_EQ(s.FNumLoops, 2);
    // The arc runs from (10, 0) to (10, 10) through 90 degrees. A positive angle is anticlockwise,
    // which puts the centre to the left of the chord, at (5, 5).
    const TDataRec& arc = s.Items(2);
    EXPECT_EQ(arc.RecType, rtARC);
    EXPECT_EQ(arc.Direction, 1);
    EXPECT_NEAR(arc.Xorig, 5.0, 1e-9);
    EXPECT_NEAR(arc.Yorig, 5.0, 1e-9);
    EXPECT_EQ(s.Items(4).RecType, rtCIRCLE);
    // An angle of 360 makes a circle about the record before it: from (5, 5) to (7, 5) is 2.
    EXPECT_EQ(s.Items(4).Radius, 2.0);
    // The first point starts the outline and is not counted as a line.
    EXPECT_EQ(s.FNumLines, 2);
    EXPECT_EQ(s.FNumArcs, 1);
    EXPECT_EQ(s.FNumCircles, 1);
    // The PROP line is kept as a property, in its split form.
    EXPECT_EQ(linesOf(*s.FProperties), (std::vector<std::string>{"PROP,CAPACITANCE,10uF"}));
    EXPECT_TRUE(f.FErrorLog.Empty());
}

// Only the record in question is dropped, with the line before it in the message.
TEST(IdfSectionParser, ArcsWithoutAUsableCentreAreDropped)
{
    struct Case {
        const char* text;
        int records;
        const char* error;
    };
    const Case cases[] = {
        // The line before the first record is the heading.
        {"1.6\n0 10 0 90\n0 0 0 0", 1, "BOARD_OUTLINE> Line:2 invalid arc definition | 1.6"},
        // Coinciding ends, and a whole turn backwards.
        {"1.6\n0 0 0 0\n0 0 0 180\n0 5 0 0", 2, "BOARD_OUTLINE> Line:3 invalid arc definition | 0,0,0,0"},
        {"1.6\n0 0 0 0\n0 5 0 -360\n0 5 5 0", 2, "BOARD_OUTLINE> Line:3 invalid arc definition | 0,0,0,0"},
        {"1.6\n0 0 0 0\n0 1 2 3 4\n0 5 0 0", 2,
         "BOARD_OUTLINE> Line:3 incorrect number of fields (should be 4) | 0,1,2,3,4"},
    };
    for (const Case& c : cases) {
        TIdfFile f;
        const TSection s = parse(f, stBOARD_OUTLINE, "MM", "1.6", c.text);
        // The records around the dropped one stay, so the count is one less than the number of
        // lines after the heading.
        EXPECT_EQ(s.Count(), c.records) << c.text;
        EXPECT_EQ(s.FNumArcs, 0) << c.text;
        EXPECT_EQ(linesOf(f.FErrorLog), (std::vector<std::string>{c.error})) << c.text;
    }
    // A circle needs a centre before it.
    TIdfFile f;
    // Unlike an arc without a start, a circle in first place ends the parse with an exception.
    EXPECT_THROW(parse(f, stBOARD_OUTLINE, "MM", "1.6", "1.6\n0 5 0 360\n0 0 0 0"), rtl::Exception);
}

TEST(IdfSectionParser, ShortAndEmptyOutlinesAndZeroHeights)
{
    TIdfFile f;
    // The latest status line says where the reader is, and warnings begin with it, as the expected
    // text below shows.
    f.FStatusLog.Add("PLACE_KEEPOUT>Line:7");
    // One point cannot make an outline, so it leaves neither a record nor a report. The limit goes
    // by lines: the first arc case above has two lines and keeps its single good record.
    const TSection one = parse(f, stPLACE_KEEPOUT, "MM", "2", "TOP 2\n0 0 0 0");
    EXPECT_EQ(one.Count(), 0);
    EXPECT_EQ(one.FLog->Count(), 0);
    // Its height is converted, and it says so.
    EXPECT_EQ(one.FUnits, utMETRE);
    EXPECT_EQ(one.FThickness, 0.002);
    EXPECT_EQ(linesOf(f.FWarningLog), (std::vector<std::string>{"PLACE_KEEPOUT>Line:7 No outline data"}));

    struct Case {
        TSectionType kind;
        // In metres, as the reader leaves it. For place keepouts and regions a zero height is
        // replaced by 0.00001, while the other kinds keep 0.
        double thickness;
        const char* verifyLine;  // empty: a warning instead
    };
    const Case cases[] = {
        {stPLACE_KEEPOUT, 0.00001, " thickness is zero, applies to all Parts"},
        {stPLACE_REGION, 0.00001, " thickness is zero, applies to all Parts"},
        {stPLACE_OUTLINE, 0.0, " thickness is zero, no height restriction"},
        {stOTHER_OUTLINE, 0.0, ""},
        {stMECHANICAL, 0.0, ""},
    };
    for (const Case& c : cases) {
        TIdfFile g;
        g.FStatusLog.Add("S");
        const TSection s = parse(g, c.kind, "MM", "0.0", "x\n0 0 0 0\n0 1 0 0");
        EXPECT_EQ(s.FThickness, c.thickness) << IdfWord(c.kind);
        EXPECT_EQ(s.Count(), 2);
        // An empty verifyLine stands for the plain message, which is then looked for in the
        // warning log instead of the verify log.
        const std::string expected = std::string("S") + (*c.verifyLine ? c.verifyLine : " thickness is zero");
        EXPECT_EQ(linesOf(*c.verifyLine ? g.FVerifyLog : g.FWarningLog), std::vector<std::string>{expected});
    }
    // A zero height means nothing for a route keepout, so it is passed over without a message.
    TIdfFile g;
    const TSection route = parse(g, stROUTE_KEEPOUT, "MM", "0", "TOP\n0 0 0 0\n0 1 0 0");
    EXPECT_TRUE(g.FVerifyLog.Empty() && g.FWarningLog.Empty());

    // No usable line at all; an other outline's errors name it.
    TIdfFile h;
    // One line has three fields and the other five, so both are dropped; a further error then says
    // that the section stayed empty.
    const TSection none = parse(h, stOTHER_OUTLINE, "MM", "1", "x\n0 1 2\n0 1 2 3 4", "Shelf");
    EXPECT_EQ(none.Count(), 0);
    EXPECT_EQ(linesOf(h.FErrorLog),
              (std::vector<std::string>{
                  "OTHER_OUTLINE> Line:2 incorrect number of fields (should be 4) | 0,1,2 | Shelf",
                  "OTHER_OUTLINE> Line:3 incorrect number of fields (should be 4) | 0,1,2,3,4 | Shelf",
                  "OTHER_OUTLINE> Line:3 No items added to section : Shelf"}));
}

// --- Holes, notes, placements, STEP lines ---

TEST(IdfSectionParser, DrilledHolesByVersion)
{
    TIdfFile f;
    f.FOutputUnits = utMM;
    // A version 3 hole line has seven fields: diameter, X, Y, plating, associated part, type and
    // owner. The last line has only six and is dropped.
    const TSection v3 = parse(f, stDRILLED_HOLES, "MM", "",
                              ".\n"
                              "1.0 5 6 NPTH U1 PRESSFIT_PIN_LONG MCAD\n"
                              "2.0 7 8 WEIRD BOARD TOOL SOMEONE\n"
                              "1.0 5 6 PTH BOARD PIN\n");
    ASSERT_EQ(v3.Count(), 2);
    const TDataRec& u1 = v3.Items(0);
    EXPECT_EQ(u1.Radius, 0.5);
    EXPECT_EQ(u1.X, 5.0);
    // Any word but BOARD in this field, here U1, is taken as a part's designator.
    EXPECT_EQ(u1.AssocPart, apDESIGNATOR);
    EXPECT_EQ(u1.Designator, "U1");
    // A type word the reader does not know makes the hole htOTHER, and the word is kept, cut to 12
    // characters: PRESSFIT_PIN_LONG loses its _LONG.
    EXPECT_EQ(u1.HoleType, htOTHER);
    EXPECT_EQ(u1.UserHoleType.str(), "PRESSFIT_PIN");
    EXPECT_EQ(u1.HoleOwner, otMCAD);
    // Words the reader does not know stay out of range.
    EXPECT_EQ(static_cast<int>(v3.Items(1).PlatingStyle), -1);
    EXPECT_EQ(static_cast<int>(v3.Items(1).HoleOwner), -1);
    EXPECT_EQ(v3.FNumDrilledHoles, 2);
    // Holes are counted as loops too, one for each.
    EXPECT_EQ(v3.FNumLoops, 2);
    EXPECT_EQ(linesOf(f.FErrorLog),
              (std::vector<std::string>{"DRILLED_HOLES> Line:4 incorrect number of fields | 1.0,5,6,PTH,BOARD,PIN"}));

    TIdfFile g;
    // The version must be set before the parse, as it decides the number of fields: in version 2
    // five are right, and the seven of version 3 are an error.
    g.FBrdFileVersion = 2;
    const TSection v2 = parse(g, stDRILLED_HOLES, "MM", "", ".\n1.0 5 6 PTH BOARD\n1.0 5 6 PTH BOARD PIN ECAD");
    ASSERT_EQ(v2.Count(), 1);
    EXPECT_EQ(v2.Items(0).HoleType, htPIN);
    EXPECT_EQ(v2.Items(0).HoleOwner, otUNOWNED);
    EXPECT_EQ(g.FErrorLog.Count(), 1);
}

TEST(IdfSectionParser, NotesAndStepLines)
{
    TIdfFile f;
    f.FOutputUnits = utMM;
    // The quotes keep "Rev A" together as the fifth field and are gone from the stored text. The
    // second line has no text and is dropped.
    const TSection notes = parse(f, stNOTES, "MM", "", ".\n1 2 0.5 10 \"Rev A\"\n1 2 0.5 10");
    ASSERT_EQ(notes.Count(), 1);
    EXPECT_EQ(notes.Items(0).TextLength, 10.0);
    EXPECT_EQ(notes.Items(0).Designator, "Rev A");
    EXPECT_EQ(notes.FNumNotes, 1);
    EXPECT_EQ(linesOf(f.FErrorLog), (std::vector<std::string>{"NOTES> Line:3 incorrect number of fields"}));

    // STEP lines are not checked for a number of fields. The whole line is kept as the designator,
    // with its fields quoted and joined by commas.
    const TSection step = parse(f, stSTEPMODEL, "MM", "0.6", ".\nR0805.step 1\nsecond");
    ASSERT_EQ(step.Count(), 2);
    EXPECT_EQ(step.Items(0).RecType, rtSTEPLINE);
    EXPECT_EQ(step.Items(0).Designator, "\"R0805.step\",\"1\"");
}

TEST(IdfSectionParser, PlacementsComeInPairsOfLines)
{
    TIdfFile f;
    f.FOutputUnits = utMM;
    // Five lines: two parts, the fifth line is left over.
    const TSection five = parse(f, stPLACEMENT, "MM", "",
                                ".\n"
                                "\"SO 8\" \"\" U1\n"
                                "1 2 0.1 90 BOTTOM MCAD\n"
                                "a/b PN NOREFDES\n"
                                "3 4 0 -45 SIDEWAYS SOMEHOW\n"
                                "left over\n"
                                ".END_PLACEMENT");
    ASSERT_EQ(five.Count(), 2);
    const TDataRec& u1 = five.Items(0);
    EXPECT_EQ(u1.PackageName.str(), "SO 8");
    // An empty part number is replaced by this word.
    EXPECT_EQ(u1.PartNo.str(), "UNKNOWN");
    EXPECT_EQ(u1.RefDesignator, apDESIGNATOR);
    EXPECT_EQ(u1.Offset, 0.1);
    EXPECT_EQ(u1.Rotation, 90.0);
    EXPECT_EQ(u1.Side, ltBOTTOM);
    EXPECT_EQ(u1.Status, otMCAD);
    const TDataRec& fid = five.Items(1);
    // A slash in a package name becomes an underscore.
    EXPECT_EQ(fid.PackageName.str(), "a_b");
    EXPECT_EQ(fid.RefDesignator, apNOREFDES);
    EXPECT_EQ(fid.Designator, "NOREFDES");
    // An unknown side does not drop the part; the value stays outside the enum, so code that uses
    // Side has to expect -1.
    EXPECT_EQ(static_cast<int>(fid.Side), -1);
    EXPECT_EQ(five.FNumPlaceMents, 2);

    // One line pairs with the end keyword line.
    TIdfFile g;
    // The end line is taken as the second line of the part and has too few fields for it, so the
    // part is left out and both lines go into the log.
    const TSection one = parse(g, stPLACEMENT, "MM", "", ".\nPKG PN U2\n.END_PLACEMENT");
    EXPECT_EQ(one.Count(), 0);
    EXPECT_EQ(linesOf(g.FErrorLog),
              (std::vector<std::string>{
                  "Part Ommitted from Placement Section - incorrect number of fields in second line:",
                  "Line 1: PKG,PN,U2", "Line 2: .END_PLACEMENT"}));
    EXPECT_EQ(g.FStatusLog[0], "PLACEMENT> Line:2");

    TIdfFile h;
    h.FBrdFileVersion = 2;
    // Version 2 has no offset, so 45 is the rotation. The first part has a fourth field in its
    // first line and is dropped with both its lines; reading goes on in step with U4.
    const TSection v2 = parse(h, stPLACEMENT, "MM", "", ".\nPKG PN U3 extra\n1 2 45 TOP PLACED\nPKG PN U4\n1 2 45 TOP PLACED");
    ASSERT_EQ(v2.Count(), 1);
    EXPECT_EQ(v2.Items(0).Rotation, 45.0);
    EXPECT_EQ(v2.Items(0).Offset, 0.0);
    EXPECT_EQ(h.FErrorLog[0], "Part Ommitted from Placement Section - incorrect number of fields in first line:");
}

// --- The section's own report ---

TEST(IdfSectionParser, ReportOfEachKind)
{
    // The five points give two lines, (1, 0) and (2, 1), an arc to (1, 1), and a circle about (2,
    // 1); the first point is not counted.
    const std::string outline = "x\n0 0 0 0\n0 1 0 0\n0 1 1 90\n0 2 1 0\n0 3 1 360";
    struct Case {
        TSectionType kind;
        std::string text;
        std::vector<std::string> report;
    };
    const std::vector<std::string> counts{"Lines:  \t\t2", "Arcs:   \t\t1", "Circles:\t\t1"};
    // Adds the three counter lines that several outline kinds share. Board outlines and parts pad
    // their labels differently, so their counters are written out in full.
    const auto with = [&](std::vector<std::string> lines) {
        lines.insert(lines.end(), counts.begin(), counts.end());
        return lines;
    };
    const Case cases[] = {
        {stBOARD_OUTLINE, outline,
         {"BOARD_OUTLINE", "Name:        \t\tName", "Owner:       \t\tECAD", "Thickness:\t\t1.600",
          "Lines:       \t\t2", "Arcs:        \t\t1", "Circles:     \t\t1"}},
        {stOTHER_OUTLINE, outline, with({"OTHER_OUTLINE", "Name:   \t\tName", "Owner:  \t\tECAD", "Side:   \t\tTOP"})},
        {stROUTE_KEEPOUT, outline, with({"ROUTE_KEEPOUT", "Owner:  \t\tECAD", "Layer:  \t\tTOP"})},
        {stPLACE_OUTLINE, outline,
         with({"PLACE_OUTLINE", "Owner:  \t\tECAD", "Side:   \t\tTOP", "Height: \t\t1.600mm"})},
        {stVIA_KEEPOUT, outline, with({"VIA_KEEPOUT", "Owner:  \t\tECAD"})},
        {stPLACE_REGION, outline,
         with({"PLACE_REGION", "Owner:  \t\tECAD", "Side:   \t\tTOP", "Group:  \t\tName"})},
        {stDRILLED_HOLES, ".", {"DRILLED_HOLES", "Drilled holes:   \t0"}},
        {stNOTES, ".", {"NOTES", "Notes:     \t\t0"}},
        {stPLACEMENT, ".", {"PLACEMENT", "Parts:     \t\t0"}},
        {stMECHANICAL, outline + "\nPROP HEIGHT 2",
         {"PART", "Name:    \t\tName", "Part Num:\t\tPN", "Input:   \t\tMM", "Height   \t\t1.600mm", "Lines:   \t\t2",
          "Arcs     \t\t1", "Circles: \t\t1", "Loops:   \t\t1", "Type:    \t\tMECHANICAL", "PROP,HEIGHT,2"}},
        {stALTIUMBODYELEMENT, outline, {"ALTIUMBODYELEMENT"}},
        {stSTEPMODEL, ".", {"STEPMODEL"}},
    };
    for (const Case& c : cases) {
        TIdfFile f;
        // In millimetres the height of 1.6 stays 1.6 and prints as 1.600.
        f.FOutputUnits = utMM;
        const TSection s = parse(f, c.kind, "MM", "1.6", c.text);
        // Labels, tabs and the order of lines must match exactly, so a change to the layout of the
        // report has to be made here as well.
        EXPECT_EQ(linesOf(*s.FLog), c.report) << IdfWord(c.kind);
    }
}

}  // namespace
