// IDF pairs written by other tools (tests/data/idf/real, origin and licence in SOURCES.md there),
// read as they come.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "pcb_tools/idf/IdfClock.h"
#include "pcb_tools/idf/IdfFile.h"
#include "pcb_tools/idf/IdfWords.h"
#include "rtl/DateTime.h"

namespace {

// One row of the tally by kind. Google Test compares and prints it through the operator== and
// PrintTo below.
struct KindCount {
    TSectionType kind;
    int sections;
    int records;  // over all sections of the kind
};

// The name is the common stem of a board file (.emn) and a library file (.emp), which are loaded
// together.
struct RealPair {
    const char* name;
    // Counted from the files: point, hole and note lines, placement line pairs; PROP lines apart.
    std::vector<KindCount> counts;
};

// The tests below pick pairs by position (0 Arduino, 1 idf_example, 4 ISOL), so a new pair belongs
// at the end. The order of kinds within a pair is free, because the load test sorts it, but a kind
// may have one row only. A section without records still gets a row, as ISOL's DRILLED_HOLES does
// with 1 section and 0 records.
const RealPair kPairs[] = {
    {"Arduino_MEGA_2560-Rev3", {{stHEADER, 1, 0}, {stBOARD_OUTLINE, 1, 13}, {stDRILLED_HOLES, 1, 125}}},
    {"idf_example",
     {{stHEADER, 1, 0}, {stBOARD_OUTLINE, 1, 29}, {stROUTE_OUTLINE, 1, 15}, {stPLACE_OUTLINE, 2, 20},
      {stROUTE_KEEPOUT, 1, 2}, {stPLACE_KEEPOUT, 2, 10}, {stDRILLED_HOLES, 1, 91}, {stNOTES, 1, 3},
      {stPLACEMENT, 1, 11}, {stELECTRICAL, 5, 34}}},
    {"test_donut", {{stHEADER, 1, 0}, {stBOARD_OUTLINE, 1, 7}, {stOTHER_OUTLINE, 2, 19}}},
    {"test_idf2",
     {{stHEADER, 1, 0}, {stBOARD_OUTLINE, 1, 5}, {stDRILLED_HOLES, 1, 20}, {stPLACEMENT, 1, 16},
      {stELECTRICAL, 16, 116}}},
    {"ISOL",
     {{stHEADER, 1, 0}, {stBOARD_OUTLINE, 1, 48}, {stDRILLED_HOLES, 1, 0}, {stPLACEMENT, 1, 174},
      {stMECHANICAL, 2, 10}, {stELECTRICAL, 60, 414}}},
};

std::string realFile(const std::string& name)
{
    return std::string(VANTREL_TEST_DATA) + "/idf/real/" + name;
}

// Sums the sections by kind. The map is ordered by the enum value, so the result comes out
// ascending by kind, and expected rows must be sorted the same way before a comparison.
std::vector<KindCount> countsOf(const TIdfFile& f)
{
    std::map<TSectionType, KindCount> byKind;
    for (const TSectionPtr& s : f.FSectionList) {
        // Only the first section of a kind inserts a zeroed row; later ones get the existing row
        // back and add to it. The two PLACE_OUTLINE sections of idf_example end up as one row with
        // 20 records.
        KindCount& c = byKind.try_emplace(s->FType, KindCount{s->FType, 0, 0}).first->second;
        ++c.sections;
        c.records += s->Count();
    }
    std::vector<KindCount> counts;
    for (const auto& [kind, c] : byKind)
        counts.push_back(c);
    return counts;
}

// It has to stand in the namespace of KindCount, where the vector comparison inside EXPECT_EQ
// finds it by argument-dependent lookup.
bool operator==(const KindCount& a, const KindCount& b)
{
    return a.kind == b.kind && a.sections == b.sections && a.records == b.records;
}

// Google Test calls this by name when a comparison fails; a row then shows as its kind and, say,
// 1/13 instead of raw bytes.
void PrintTo(const KindCount& c, std::ostream* os)
{
    *os << IdfWord(c.kind) << " " << c.sections << "/" << c.records;
}

// Returns void because ASSERT_TRUE can only be used in a void function. The error log goes into
// the failure message, since it holds the reader's reasons.
void loadPair(TIdfFile& f, const RealPair& pair)
{
    f.FBoardFile.Path = realFile(std::string(pair.name) + ".emn");
    f.FLibFile.Path = realFile(std::string(pair.name) + ".emp");
    ASSERT_TRUE(f.LoadFiles(false)) << pair.name << "\n" << f.FErrorLog.Text();
}

TEST(IdfRealFiles, EachPairLoadsWithTheSectionsCountedFromItsFiles)
{
    for (const RealPair& pair : kPairs) {
        TIdfFile f;
        loadPair(f, pair);
        // The table is const, so a copy is sorted into the order countsOf returns.
        std::vector<KindCount> expected = pair.counts;
        std::sort(expected.begin(), expected.end(), [](const KindCount& a, const KindCount& b) { return a.kind < b.kind; });
        EXPECT_EQ(countsOf(f), expected) << pair.name;
        // Right counts are not enough: a record that was dropped with a message, or a doubtful
        // value, would show up in these logs.
        EXPECT_TRUE(f.FErrorLog.Empty()) << pair.name << "\n" << f.FErrorLog.Text();
        EXPECT_TRUE(f.FWarningLog.Empty()) << pair.name << "\n" << f.FWarningLog.Text();
    }
}

TEST(IdfRealFiles, WhatTheFilesSayIsRead)
{
    TIdfFile isol;
    loadPair(isol, kPairs[4]);
    EXPECT_EQ(isol.FIdfBoardName, "ISOL_mk.brd");
    EXPECT_EQ(isol.FIdfBoardUnits, "THOU");
    EXPECT_EQ(isol.FSource, "allegro 16.2");
    // 40 thou are 0.001016 m. The comparison is exact, so it also pins that the reader gets the
    // thickness by a single multiplication with this factor.
    EXPECT_EQ(isol.FBoardThickness, 40.0 * 0.0000254);
    const TSectionPtr outline = isol.FindFirstSection(stBOARD_OUTLINE);
    // "-0.000" is a straight segment; ±90.087 are arcs; four loops.
    EXPECT_EQ(outline->Items(5).RecType, rtLINE);
    EXPECT_EQ(outline->Items(6).RecType, rtARC);
    EXPECT_EQ(outline->FNumArcs, 20);
    EXPECT_EQ(outline->FNumLoops, 4);
    const TSectionPtr placement = isol.FindFirstSection(stPLACEMENT);
    EXPECT_EQ(placement->Items(0).PackageName.str(), "EPS_B66285E");
    EXPECT_EQ(placement->Items(0).PartNo.str(), "UNKNOWN");  // written as ""
    EXPECT_EQ(placement->Items(0).RefDesignator, apNOREFDES);
    const TSectionPtr entry = isol.FindFirstSection(stELECTRICAL);
    // The name holds a space and still arrives as one field.
    EXPECT_EQ(entry->FPartNumber, "GLOB_FID_GLOB_FID_60R140_GLOB F");

    TIdfFile example;
    loadPair(example, kPairs[1]);
    // A library header spelt "LIBRARY_file", comments between sections, PROP lines kept.
    EXPECT_EQ(example.FLibFileVersion, 3);
    EXPECT_EQ(example.FindFirstSection(stELECTRICAL)->FProperties->Count(), 2);
    const TSectionPtr holes = example.FindFirstSection(stDRILLED_HOLES);
    // Index 89 is the last but one of the 91 holes, so this also shows that the records before it
    // kept their places.
    EXPECT_EQ(holes->Items(89).HoleType, htTOOL);
    EXPECT_EQ(holes->Items(89).HoleOwner, otMCAD);
    EXPECT_EQ(holes->Items(0).Designator, "J1");
    EXPECT_EQ(example.FindFirstSection(stNOTES)->Items(1).Designator, "Component height limited by enclosure latch");
    // A place keepout of height 0 applies to all parts: a verify line, not a warning.
    EXPECT_NE(example.FVerifyLog.IndexOf("PLACE_KEEPOUT>Line:86 thickness is zero, applies to all Parts"), -1);

    TIdfFile arduino;
    loadPair(arduino, kPairs[0]);
    EXPECT_EQ(arduino.FindFirstSection(stDRILLED_HOLES)->Items(0).Designator, "@HOLE0");
}

// --- Written as 3.0 in the file's unit and read again ---

// What a section's heading carries for its kind; the rest it takes from the headings before it.
bool carriesName(TSectionType k)
{
    // The last comparison relies on the enum keeping the library kinds at its end, from
    // stELECTRICAL on.
    return k == stHEADER || k == stOTHER_OUTLINE || k == stPLACE_REGION || k >= stELECTRICAL;
}
bool carriesThickness(TSectionType k)
{
    // Kinds missing here may differ in thickness after a round trip without failing the test.
    return k == stBOARD_OUTLINE || k == stPANEL_OUTLINE || k == stOTHER_OUTLINE || k == stPLACE_OUTLINE ||
           k == stPLACE_KEEPOUT || k >= stELECTRICAL;
}
bool carriesOwnerAndLayer(TSectionType k)
{
    // A range test, so the outline and keepout kinds must stay together in the enum, from
    // stBOARD_OUTLINE to stPLACE_REGION.
    return k >= stBOARD_OUTLINE && k <= stPLACE_REGION;
}

// Compares a record's fields whatever its kind. Lengths that are written may differ by tol, the
// rounding of the text. Arc centres and radii are worked out from rounded points and angles, so
// their errors add up and they get 20 and 4 times as much.
void expectSameRecord(const TDataRec& a, const TDataRec& b, double tol, const std::string& where)
{
    // Stops here on a mismatch, because the other fields mean different things for different
    // record types.
    ASSERT_EQ(a.RecType, b.RecType) << where;
    EXPECT_EQ(a.Loop, b.Loop) << where;
    EXPECT_NEAR(a.X, b.X, tol) << where;
    EXPECT_NEAR(a.Y, b.Y, tol) << where;
    EXPECT_EQ(a.Direction, b.Direction) << where;
    EXPECT_NEAR(a.Xorig, b.Xorig, 20 * tol) << where;
    EXPECT_NEAR(a.Yorig, b.Yorig, 20 * tol) << where;
    EXPECT_NEAR(a.Radius, b.Radius, 4 * tol) << where;
    EXPECT_EQ(a.Designator, b.Designator) << where;
    EXPECT_EQ(a.PlatingStyle, b.PlatingStyle) << where;
    EXPECT_EQ(a.AssocPart, b.AssocPart) << where;
    EXPECT_EQ(a.HoleType, b.HoleType) << where;
    EXPECT_EQ(a.HoleOwner, b.HoleOwner) << where;
    EXPECT_EQ(a.PackageName.str(), b.PackageName.str()) << where;
    EXPECT_EQ(a.PartNo.str(), b.PartNo.str()) << where;
    EXPECT_EQ(a.RefDesignator, b.RefDesignator) << where;
    EXPECT_NEAR(a.Offset, b.Offset, tol) << where;
    // Rotation is an angle, so the length tolerance in metres does not apply; this is half a unit
    // of the sixth decimal in degrees.
    EXPECT_NEAR(a.Rotation, b.Rotation, 0.5e-6) << where;
    EXPECT_EQ(a.Side, b.Side) << where;
    EXPECT_EQ(a.Status, b.Status) << where;
    EXPECT_NEAR(a.TextHeight, b.TextHeight, tol) << where;
    EXPECT_NEAR(a.TextLength, b.TextLength, tol) << where;
}

// Heading fields are compared only where the kind's own heading carries them, while counters and
// records are compared for any kind.
void expectSameSection(const TSection& read, const TSection& loaded, double tol, const std::string& where)
{
    const TSectionType kind = loaded.FType;
    if (carriesName(kind)) {
        EXPECT_EQ(read.FName, loaded.FName) << where;
    }
    if (kind >= stELECTRICAL) {
        EXPECT_EQ(read.FPartNumber, loaded.FPartNumber) << where;
    }
    if (carriesThickness(kind)) {
        EXPECT_NEAR(read.FThickness, loaded.FThickness, tol) << where;
    }
    if (carriesOwnerAndLayer(kind)) {
        EXPECT_EQ(read.FOwner, loaded.FOwner) << where;
        EXPECT_EQ(read.FLayerType, loaded.FLayerType) << where;
    }
    EXPECT_EQ(read.FNumLines, loaded.FNumLines) << where;
    EXPECT_EQ(read.FNumArcs, loaded.FNumArcs) << where;
    EXPECT_EQ(read.FNumCircles, loaded.FNumCircles) << where;
    EXPECT_EQ(read.FNumLoops, loaded.FNumLoops) << where;
    // The loop below indexes both sections by one counter, so unequal counts must end the function
    // first.
    ASSERT_EQ(read.Count(), loaded.Count()) << where;
    for (int i = 0; i < read.Count(); ++i)
        expectSameRecord(read.Items(i), loaded.Items(i), tol, where + " record " + std::to_string(i));
}

TEST(IdfRealFiles, WrittenAndReadAgainTheyStayTheSameAndWriteTheSameText)
{
    // The clock stands still for the whole test, so a date taken from it is the same in both
    // writes and cannot make the texts differ.
    const ScopedIdfClock clock([] { return rtl::EncodeDate(2024, 3, 5); });
    for (const RealPair& pair : kPairs) {
        TIdfFile loaded;
        loadPair(loaded, pair);
        // Writing in the pair's own unit keeps unit conversion from adding digits that six
        // decimals would cut off.
        const TUnitsType units = IdfWordValue<TUnitsType>(loaded.FIdfBoardUnits);
        rtl::TStringList board;
        rtl::TStringList library;
        loaded.SaveIdfToLists(3, units, 6, board, library);
        EXPECT_TRUE(loaded.FErrorLog.Empty()) << pair.name << "\n" << loaded.FErrorLog.Text();

        TIdfFile read;
        ASSERT_TRUE(read.LoadFiles(board, library)) << pair.name << "\n" << read.FErrorLog.Text();
        EXPECT_TRUE(read.FErrorLog.Empty()) << pair.name << "\n" << read.FErrorLog.Text();
        // Half a unit of the sixth decimal, in metres.
        const double tol = ConvertUnits(0.5e-6, units, utMETRE) * 1.0001;
        // How many sections of a kind have been paired so far, which is also the index of the next
        // one to look for.
        std::map<TSectionType, int> matched;
        size_t written = 0;
        for (const TSectionPtr& s : loaded.FSectionList) {
            // The writer leaves out sections without records.
            if (s->FType != stHEADER && s->Count() == 0)
                continue;
            TSectionPtr counterpart = read.FindFirstSection(s->FType);
            // Steps to the same occurrence in the file read back: the second PLACE_OUTLINE of
            // idf_example has n = 1 and takes one further step. FindNextSection continues the
            // search FindFirstSection began, so no other search on this object may come in
            // between.
            for (int n = matched[s->FType]++; n > 0 && counterpart; --n)
                counterpart = read.FindNextSection();
            const std::string where = std::string(pair.name) + " " + IdfWord(s->FType) + " " + s->FName;
            // The search gives null when sections run out, and the pointer is dereferenced next.
            ASSERT_TRUE(counterpart) << where;
            expectSameSection(*counterpart, *s, tol, where);
            ++written;
        }
        // The loop only proves that what was written came back; equal totals prove that nothing
        // was added. ISOL's empty DRILLED_HOLES section was skipped above and is not in the total.
        EXPECT_EQ(read.FSectionList.size(), written) << pair.name;

        rtl::TStringList boardAgain;
        rtl::TStringList libraryAgain;
        read.SaveIdfToLists(3, units, 6, boardAgain, libraryAgain);
        // The first write may round, but a second one must not change anything more: values read
        // from the text have to print as the same digits.
        EXPECT_EQ(boardAgain.Text(), board.Text()) << pair.name;
        EXPECT_EQ(libraryAgain.Text(), library.Text()) << pair.name;
    }
}

}  // namespace
