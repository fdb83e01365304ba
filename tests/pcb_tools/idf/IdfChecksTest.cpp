// The built-in sample, the check that written data reads back cleanly, the checks of the reading
// system and the elapsed-time texts.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "IdfSampleBoard.h"
#include "pcb_tools/idf/IdfClock.h"
#include "pcb_tools/idf/IdfFile.h"
#include "pcb_tools/idf/IdfWords.h"
#include "rtl/DateTime.h"

namespace {

std::map<TSectionType, int> sectionsByKind(const TIdfFile& f)
{
    // A kind that does not occur gets no key, so comparing whole maps also catches a section of an
    // unexpected kind.
    std::map<TSectionType, int> kinds;
    for (const TSectionPtr& s : f.FSectionList)
        ++kinds[s->FType];
    return kinds;
}

rtl::TDateTime fixedTime()
{
    // A date-time counts in days with the time as the fraction, so the sum is 14:07:09 on 5 March
    // 2024. A fixed moment keeps the written creation stamps the same on each run.
    return rtl::EncodeDate(2024, 3, 5) + rtl::EncodeTime(14, 7, 9, 0);
}

TEST(IdfSample, TheBuiltInSampleLoadsCleanly)
{
    // Must be in place before the sample is built, since the creation stamp checked below comes
    // from this clock.
    const ScopedIdfClock clock(fixedTime);
    TIdfFile f;
    ASSERT_TRUE(f.PopulateIdfWithTestData()) << f.FErrorLog.Text();
    EXPECT_TRUE(f.FErrorLog.Empty()) << f.FErrorLog.Text();
    EXPECT_TRUE(f.FWarningLog.Empty()) << f.FWarningLog.Text();
    EXPECT_EQ(f.FIdfBoardName, "TestIdf");
    EXPECT_EQ(f.FIdfBoardUnits, "MM");
    EXPECT_EQ(f.FSource, "Brenvault IDF");
    EXPECT_EQ(f.FBrdCreated, "2024/03/05.14:07:09");
    const std::map<TSectionType, int> expected = {
        {stHEADER, 1},        {stBOARD_OUTLINE, 1}, {stDRILLED_HOLES, 1}, {stROUTE_OUTLINE, 1},
        {stPLACE_OUTLINE, 3}, {stROUTE_KEEPOUT, 2}, {stVIA_KEEPOUT, 1},   {stPLACE_KEEPOUT, 2},
        {stPLACEMENT, 1},     {stELECTRICAL, 2}};
    EXPECT_EQ(sectionsByKind(f), expected);

    // Seven holes: every hole kind, both platings, the board, a part and no part as owners.
    const TSection& holes = idf_sample::FirstSection(f, stDRILLED_HOLES);
    ASSERT_EQ(holes.Count(), 7);
    std::map<THoleType, int> kinds;
    std::map<TPlatingStyle, int> platings;
    std::map<TAssocPart, int> parts;
    for (int i = 0; i < holes.Count(); ++i) {
        ++kinds[holes.Items(i).HoleType];
        ++platings[holes.Items(i).PlatingStyle];
        ++parts[holes.Items(i).AssocPart];
    }
    // Each of the three maps adds up to the seven holes: 2+1+2+1+1 by kind, 4+3 by plating and
    // 4+1+2 by owner.
    EXPECT_EQ(kinds, (std::map<THoleType, int>{{htPIN, 2}, {htVIA, 1}, {htMTG, 2}, {htTOOL, 1}, {htOTHER, 1}}));
    EXPECT_EQ(platings, (std::map<TPlatingStyle, int>{{psPTH, 4}, {psNPTH, 3}}));
    EXPECT_EQ(parts, (std::map<TAssocPart, int>{{apBOARD, 4}, {apNOREFDES, 1}, {apDESIGNATOR, 2}}));
    EXPECT_EQ(idf_sample::FirstSection(f, stPLACEMENT).Count(), 2);
    EXPECT_EQ(f.FElecPartCount, 2);

    // The loader appends: the texts hold the sample twice after a second call.
    TIdfFile texts;
    ASSERT_TRUE(texts.LoadInternalStringListsWithTestData());
    // Taken between the two calls: it is the length of one copy and also the index where the
    // second copy starts.
    const int boardLines = texts.FBoardStrings.Count();
    ASSERT_TRUE(texts.LoadInternalStringListsWithTestData());
    EXPECT_EQ(texts.FBoardStrings.Count(), 2 * boardLines);
    EXPECT_EQ(texts.FBoardStrings[boardLines], ".HEADER");
    // The third line of a board header holds the board name and units, so the second copy has it
    // two lines after its own .HEADER.
    EXPECT_EQ(texts.FBoardStrings[boardLines + 2], "TestIdf MM");
}

// --- Validation ---

TEST(IdfValidation, WrittenDataThatReadsBackCleanlyIsValid)
{
    const ScopedIdfClock clock(fixedTime);
    TIdfFile sample;
    ASSERT_TRUE(sample.PopulateIdfWithTestData());
    TIdfFile real;
    real.FBoardFile.Path = std::string(VANTREL_TEST_DATA) + "/idf/real/idf_example.emn";
    real.FLibFile.Path = std::string(VANTREL_TEST_DATA) + "/idf/real/idf_example.emp";
    ASSERT_TRUE(real.LoadFiles(false));
    for (TIdfFile* f : {&sample, &real}) {
        // The three runs reuse one object. The version 2 run has to stay last, because the header
        // checks after the loops look at the texts it leaves behind.
        for (const auto& [version, units] : {std::pair{3, utMM}, std::pair{3, utTHOU}, std::pair{2, utMM}}) {
            EXPECT_TRUE(f->ValidateIdfData(version, 4, units)) << f->FIdfBoardName << " " << version;
            EXPECT_TRUE(f->FErrorLog.Empty()) << f->FErrorLog.Text();
            // Version 2 has no placement z offsets: the real board's are warned of, nothing else.
            const bool dropsOffsets = version == 2 && f == &real;
            // The log of each file is checked after each run, so a warning from one run must not
            // be there twice after the next.
            EXPECT_EQ(f->FWarningLog.Count(), dropsOffsets ? 1 : 0) << f->FWarningLog.Text();
            if (dropsOffsets) {
                // Searching backwards from position 0 can match only at the start, so a result of
                // 0 means that the warning begins with this text.
                EXPECT_EQ(f->FWarningLog[0].rfind("IDF version 2 has no placement offsets", 0), 0u);
            }
        }
    }
    // The texts written are left in the file's lists.
    EXPECT_EQ(sample.FBoardStrings[1].substr(0, 14), "BOARD_FILE 2.0");
    EXPECT_EQ(sample.FLibStrings[1].substr(0, 16), "LIBRARY_FILE 2.0");
}

TEST(IdfValidation, TheReadersLinesAreCopiedWhenTheTextDoesNotReadBackCleanly)
{
    const ScopedIdfClock clock(fixedTime);
    // Lengths in inches give a header the reader does not take; a designator holding a blank gives
    // a hole line with a field too many.
    TIdfFile inches;
    ASSERT_TRUE(inches.PopulateIdfWithTestData());
    // Put in beforehand to show that validation adds its lines after those already in the log and
    // does not clear them.
    inches.FWarningLog.Add("earlier");
    EXPECT_FALSE(inches.ValidateIdfData(3, 4, utINCH));
    EXPECT_TRUE(inches.FErrorLog.Empty()) << inches.FErrorLog.Text();
    ASSERT_GE(inches.FWarningLog.Count(), 3);
    EXPECT_EQ(inches.FWarningLog[0], "earlier");
    EXPECT_EQ(inches.FWarningLog[1], "The units defined in the Board File Header section are incorrect : INCH");
    EXPECT_EQ(inches.FWarningLog[2], "They can either be mm or thou");

    TIdfFile blank;
    ASSERT_TRUE(blank.PopulateIdfWithTestData());
    TSection& holes = idf_sample::FirstSection(blank, stDRILLED_HOLES);
    // The blank splits the designator in two when the line is read back: U and 1 take two places,
    // which makes eight fields where a hole line has seven.
    holes.Items(0).Designator = "U 1";
    EXPECT_FALSE(blank.ValidateIdfData(3, 4, utMM));
    // Exactly one error: the changed hole is the only line refused, and the other holes still read
    // back.
    ASSERT_EQ(blank.FErrorLog.Count(), 1) << blank.FErrorLog.Text();
    EXPECT_EQ(blank.FErrorLog[0],
              "DRILLED_HOLES> Line:16 incorrect number of fields | 0.8000,30.0000,40.0000,PTH,U,1,PIN,ECAD");
}

// --- Checks of the reading system ---

TEST(IdfValidation, MentorAllowsOneRouteAndOnePlaceOutline)
{
    struct Case {
        int routes;
        int places;
        TEcadDataType target;
        bool result;
        // Complete and in order; an empty list means that the check must add no warning at all.
        std::vector<std::string> warnings;
    };
    const std::string route = "Mentor Expedition only allows one Route Outline, this design contains : ";
    const std::string place = "Mentor Expedition only allows one Place Outline, this design contains : ";
    // Two rules show here. For Mentor more than one outline of a kind fails, with the count at the
    // end of the warning, while one or none passes. For the other targets listed the result is
    // false without a warning, even with one outline of each kind.
    const Case cases[] = {
        {2, 1, dtMENTOREXPEDITION, false, {route + "2"}},
        {1, 3, dtMENTOREXPEDITION, false, {place + "3"}},
        {3, 2, dtMENTOREXPEDITION, false, {route + "3", place + "2"}},
        {1, 1, dtMENTOREXPEDITION, true, {}},
        {0, 0, dtMENTOREXPEDITION, true, {}},
        {2, 1, dtIDF, false, {}},
        {2, 1, dtALLEGRO, false, {}},
        {1, 1, dtPADS, false, {}},
    };
    for (const Case& c : cases) {
        // A new file for each case, so sections and warnings of the case before don't count
        // towards this one.
        TIdfFile f;
        for (int i = 0; i < c.routes; ++i)
            idf_sample::AddSection(f, stROUTE_OUTLINE, "R", otECAD, ltTOP, 0);
        for (int i = 0; i < c.places; ++i)
            idf_sample::AddSection(f, stPLACE_OUTLINE, "P", otECAD, ltTOP, 0);
        EXPECT_EQ(f.CheckIdfData(c.target), c.result) << c.routes << " " << c.places << " " << c.target;
        // Comparing the whole log also fixes the order: with 3 routes and 2 places the route
        // warning comes first.
        EXPECT_EQ(std::vector<std::string>(f.FWarningLog.begin(), f.FWarningLog.end()), c.warnings);
    }
}

// --- Timing ---

TEST(IdfTiming, ElapsedTimesInWholeSeconds)
{
    struct Case {
        rtl::TDateTime start;
        rtl::TDateTime finish;
        std::string text;
    };
    // Days are whole units of the date-time, so the midnight case reaches the next day by adding
    // 1.
    const rtl::TDateTime day = rtl::EncodeDate(2024, 3, 5);
    const Case cases[] = {
        {day + rtl::EncodeTime(10, 0, 0, 0), day + rtl::EncodeTime(11, 2, 3, 500), "1:2:3"},
        {day + rtl::EncodeTime(10, 0, 0, 0), day + rtl::EncodeTime(10, 0, 0, 999), "0:0:0"},
        {day + rtl::EncodeTime(8, 15, 0, 0), day + rtl::EncodeTime(20, 14, 59, 0), "11:59:59"},
        // Over midnight the count goes on.
        {day + rtl::EncodeTime(23, 59, 30, 0), day + 1 + rtl::EncodeTime(0, 0, 45, 0), "0:1:15"},
    };
    for (const Case& c : cases) {
        rtl::TDateTime now = c.start;
        // The clock holds now by reference; assigning to now later moves the time that the file
        // sees without any waiting.
        const ScopedIdfClock clock([&now] { return now; });
        TIdfFile f;
        // True takes the start and false the finish. The two timers are separate and are given the
        // same moments here, so both must arrive at the same time text.
        f.SetTime(true);
        f.SetProgressTime(true);
        now = c.finish;
        f.SetTime(false);
        f.SetProgressTime(false);
        // From 10:00:00 to 11:02:03.500 gives 1:2:3: the half second is dropped and the parts are
        // not padded with zeros. The two texts differ only by the leading words.
        EXPECT_EQ(f.ElapsedTime(), "Time elapsed : " + c.text);
        EXPECT_EQ(f.ProgressElapsedTime(), c.text);
    }
}

}  // namespace
