/*
 * Checks the text that TIdfFile writes for IDF board and library files, either line by line or
 * against stored golden files. The tests fill a TIdfFile, run one of its writers and compare
 * FBoardStrings, FLibStrings or the lists passed in with exact lines. Sample lengths are held in
 * metres unless a section's FUnits says otherwise, and come out in the unit given to the writer.
 * Tests that expect a date stamp install a ScopedIdfClock first, because headers carry the current
 * time. Problems met while writing are read from FErrorLog and FWarningLog.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "IdfSampleBoard.h"
#include "pcb_tools/idf/IdfClock.h"
#include "pcb_tools/idf/IdfFile.h"
#include "pcb_tools/idf/IdfWords.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/sim/RecordingResponder.h"
#include "rtl/DateTime.h"
#include "rtl/FormatSettings.h"

namespace {

// Header lines show this moment as 2024/03/05.14:07:09; changing it means changing those
// expectations and the stamps in the golden files.
rtl::TDateTime fixedTime()
{
    return rtl::EncodeDate(2024, 3, 5) + rtl::EncodeTime(14, 7, 9, 0);
}

// Binary mode keeps line ends as stored, so they take part in the comparison. A file that cannot
// be opened gives an empty string, and the comparison then fails against any text that was
// written.
std::string golden(const std::string& name)
{
    std::ifstream in(std::string(VANTREL_TEST_DATA) + "/idf/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Comparing vectors checks content, order and number of lines in one step, so an extra or missing
// line fails too.
std::vector<std::string> linesOf(const rtl::TStringList& list)
{
    return std::vector<std::string>(list.begin(), list.end());
}

TEST(IdfWriter, BoardAndLibraryTextsAreExact)
{
    const ScopedIdfClock clock(fixedTime);
    // The user's separator does not reach the file.
    const rtl::ScopedFormatSettings keep;
    rtl::FormatSettings().DecimalSeparator = ',';
    for (const idf_sample::Variant& v : idf_sample::kVariants) {
        // A new file for each variant keeps the records and log entries of one out of the next.
        TIdfFile f;
        rtl::TStringList board;
        rtl::TStringList library;
        idf_sample::WriteSample(v, f, board, library);
        EXPECT_EQ(board.Text(), golden(std::string(v.name) + ".emn")) << v.name;
        EXPECT_EQ(library.Text(), golden(std::string(v.name) + ".emp")) << v.name;
        EXPECT_TRUE(f.FErrorLog.Empty()) << v.name;

        // The placement defaults are stored in the records.
        const TSection& placement = idf_sample::FirstSection(f, stPLACEMENT);
        EXPECT_EQ(placement.Items(0).Side, ltTOP);
        EXPECT_EQ(placement.Items(0).Status, otPLACED);
        EXPECT_EQ(placement.Items(0).PartNo.str(), "Unknown");
    }
}

TEST(IdfWriter, DateStampComesFromTheClock)
{
    // The stamp ends in whole seconds: the 600 milliseconds are dropped, not rounded up to second
    // 6.
    const ScopedIdfClock clock([] { return rtl::EncodeDate(2009, 1, 2) + rtl::EncodeTime(3, 4, 5, 600); });
    EXPECT_EQ(TIdfFile::IdfDateStamp(), "2009/01/02.03:04:05");
}

// A table of one-record sections: outlines need two records, holes, notes and placements one.
TEST(IdfWriter, SectionsAreWrittenBySize)
{
    const ScopedIdfClock clock(fixedTime);
    struct Case {
        TSectionType kind;
        TRecordType record;
        bool written;
    };
    const Case cases[] = {
        {stBOARD_OUTLINE, rtLINE, false}, {stOTHER_OUTLINE, rtLINE, false}, {stPLACE_REGION, rtLINE, false},
        {stDRILLED_HOLES, rtDRILLED_HOLE, true}, {stNOTES, rtNOTE, true}, {stPLACEMENT, rtPLACEMENT, true},
        {stELECTRICAL, rtLINE, false},
    };
    for (const Case& c : cases) {
        TIdfFile f;
        idf_sample::AddRecord(idf_sample::AddSection(f, c.kind, "One", otECAD, ltTOP, 0.001), c.record, 0, 0.001,
                              0.002);
        // The arguments are the IDF version, the number of decimals and the output unit: with 2
        // and utMM, a length of 0.002 metres is written as 2.00.
        f.WriteBoardFileDataExt(3, 2, utMM);
        f.WriteLibraryFileData(3, 2, utMM);
        // Some kinds belong to the board text and others to the library text, so both counts are
        // added. The file has no header section, hence any line at all comes from the section
        // under test.
        const int lines = f.FBoardStrings.Count() + f.FLibStrings.Count();
        EXPECT_EQ(lines > 0, c.written) << IdfWord(c.kind);
    }
}

TEST(IdfWriter, FirstOutlineDecidesAndPanelFilesSayPanel)
{
    const ScopedIdfClock clock(fixedTime);
    TIdfFile f;
    f.FIsPanelFile = true;
    idf_sample::AddSection(f, stHEADER, "Panel", otECAD, ltTOP, 0.0);
    // The first panel-or-board outline has one record, so no outline is written at all.
    idf_sample::AddPolygon(idf_sample::AddSection(f, stPANEL_OUTLINE, "P", otMCAD, ltTOP, 0.001), 0, {{0, 0}});
    // Two records would be enough for this outline by itself. It is still left out, because the
    // one-record panel outline added before it is the one that decides.
    idf_sample::AddPolygon(idf_sample::AddSection(f, stBOARD_OUTLINE, "B", otMCAD, ltTOP, 0.001), 0,
                           {{0, 0}, {0.001, 0}});
    f.WriteBoardFileDataExt(3, 1, utMM);
    EXPECT_EQ(linesOf(f.FBoardStrings), (std::vector<std::string>{".HEADER",
                                                                  "PANEL_FILE 3.0 \"Brenvault IDF\" 2024/03/05.14:07:09 1",
                                                                  "Panel MM", ".END_HEADER"}));
    // The header waits in the library text until the library is written.
    EXPECT_EQ(linesOf(f.FLibStrings), linesOf(f.FBoardStrings));

    // The older writer writes every outline, and always a board file header.
    f.WriteBoardFileData(3, 1, utMM);
    EXPECT_EQ(f.FBoardStrings[1].substr(0, 14), "BOARD_FILE 3.0");
    EXPECT_EQ(f.FBoardStrings.IndexOf(".BOARD_OUTLINE MCAD"), 4);
}

TEST(IdfWriter, OlderWritersKeepTheirOwnForms)
{
    const ScopedIdfClock clock(fixedTime);
    TIdfFile f;
    idf_sample::BuildBoardAndLibrary(f);
    f.fExchangePackageNameAndPartType = true;
    idf_sample::FirstSection(f, stPLACEMENT).Items(2).Status = static_cast<TOwnerType>(-1);
    f.WriteBoardFileData(3, 1, utMM);
    // Both board outlines, a place region of four records, placements in their older form.
    EXPECT_GE(f.FBoardStrings.IndexOf(".BOARD_OUTLINE ECAD"), 0);
    EXPECT_GE(f.FBoardStrings.IndexOf(".PLACE_REGION ECAD"), 0);
    EXPECT_GE(f.FBoardStrings.IndexOf("\"SOIC 8\" Unknown U1"), 0);
    // The two blanks before the rotation are part of the older form; the current writer puts one
    // there.
    EXPECT_GE(f.FBoardStrings.IndexOf("20.0 15.0 0.0  0.0 TOP PLACED"), 0);
    EXPECT_GE(f.FBoardStrings.IndexOf("45.0 35.0 0.0  -45.5 TOP UNPLACED"), 0);

    // A place region of two records is enough for the current writer only.
    TIdfFile g;
    idf_sample::AddPolygon(idf_sample::AddSection(g, stPLACE_REGION, "R", otECAD, ltTOP, 0.0), 0,
                           {{0, 0}, {0.001, 0}});
    g.WriteBoardFileData(3, 1, utMM);
    EXPECT_TRUE(g.FBoardStrings.Empty());
    g.WriteBoardFileDataExt(3, 1, utMM);
    // Five lines are the opening and closing lines, the two points, and one line of section data
    // between the opening and the points.
    EXPECT_EQ(g.FBoardStrings.Count(), 5);

    f.WriteLibraryFileDataExt(3, 3, utMM);
    EXPECT_GE(f.FLibStrings.IndexOf("\"SOIC 8\" SOIC8-BODY MM 1.750"), 0);
}

// Values without a word get the reader's defaults, so no field vanishes from a line.
TEST(IdfWriter, ValuesWithoutAWordAreWrittenAsTheReadersDefaults)
{
    const ScopedIdfClock clock(fixedTime);
    // The argument serves only to name the enumeration: none(otECAD) is a TOwnerType holding -1, a
    // value for which no word exists.
    const auto none = [](auto value) { return static_cast<decltype(value)>(-1); };
    TIdfFile f;
    TSection& other = idf_sample::AddSection(f, stOTHER_OUTLINE, "O", none(otECAD), none(ltTOP), 0.001);
    idf_sample::AddPolygon(other, 0, {{0, 0}, {0.001, 0}});
    TSection& holes = idf_sample::AddSection(f, stDRILLED_HOLES, "H", otECAD, ltTOP, 0.0);
    idf_sample::AddHole(holes, 0.001, 0, 0, none(psPTH), none(apBOARD), "", none(htPIN), none(otECAD));
    TSection& placement = idf_sample::AddSection(f, stPLACEMENT, "P", otECAD, ltTOP, 0.0);
    TDataRec& part = idf_sample::AddPart(placement, "PKG", "PN", "U1", 0, 0, 0);
    part.Side = none(ltTOP);
    part.Status = none(otPLACED);

    f.WriteBoardFileDataExt(3, 1, utMM);
    // Sections come out in the writer's own order: the holes stand before the outline although the
    // outline was added first. The owner falls back to UNOWNED, the side to TOP, the plating to
    // NONE and the placement status to PLACED.
    EXPECT_EQ(linesOf(f.FBoardStrings),
              (std::vector<std::string>{".DRILLED_HOLES", "1.0 0.0 0.0 NONE BOARD PIN UNOWNED", ".END_DRILLED_HOLES",
                                        ".OTHER_OUTLINE UNOWNED", "O 1.0 TOP", "0 0.0 0.0 0.0", "0 1.0 0.0 0.0",
                                        ".END_OTHER_OUTLINE", ".PLACEMENT", "PKG PN U1", "0.0 0.0 0.0 0.0 TOP PLACED",
                                        ".END_PLACEMENT"}));
    // The default has replaced the -1 in the record as well, so writing changes the data held in
    // memory.
    EXPECT_EQ(part.Side, ltTOP);
}

TEST(IdfWriter, LengthsWithoutAUnitFactorAreWrittenUnconverted)
{
    for (const TUnitsType unit : {utNONE, utTNM}) {
        TIdfFile f;
        TSection& outline = idf_sample::AddSection(f, stPLACE_KEEPOUT, "K", otECAD, ltTOP, 2.5);
        outline.FUnits = unit;
        // Without a factor these numbers must reach the file as they stand: 12.5 stays 12.5
        // although the output is in millimetres.
        idf_sample::AddPolygon(outline, 0, {{12.5, 0}, {0, 7}});
        f.WriteBoardFileDataExt(3, 1, utMM);
        EXPECT_EQ(linesOf(f.FBoardStrings), (std::vector<std::string>{".PLACE_KEEPOUT ECAD", "TOP 2.5",
                                                                      "0 12.5 0.0 0.0", "0 0.0 7.0 0.0",
                                                                      ".END_PLACE_KEEPOUT"}));
        // The section holds a height and two points, yet it is reported once, not once per length.
        ASSERT_EQ(f.FErrorLog.Count(), 1);
        EXPECT_EQ(f.FErrorLog[0], "PLACE_KEEPOUT section \"K\": lengths held in " + IdfWord(unit) +
                                      " cannot be converted to MM, written unconverted");
    }
}

TEST(IdfWriter, ArcsTakeTheirSweepFromThePointBefore)
{
    TIdfFile f;
    TSection& s = idf_sample::AddSection(f, stVIA_KEEPOUT, "V", otECAD, ltTOP, 0.0);
    idf_sample::AddArc(s, 0, 0.002, 0.0, 0.001, 0.0, +1);  // first record: written as a start point
    idf_sample::AddArc(s, 0, 0.0, 0.0, 0.001, 0.0, +1);    // half turn
    idf_sample::AddArc(s, 0, 0.001, -0.001, 0.001, 0.0, -1);  // three quarters clockwise
    f.WriteBoardFileDataExt(3, 2, utMM);
    // The file gives an arc as its end point and sweep, without the centre. Around (1, 0) the
    // start (2, 0) lies at 0 degrees and (0, 0) at 180, which makes the first sweep +180. The next
    // end, (1, -1), lies at 270 degrees; going there clockwise from 180 takes the long way round,
    // 360 - 90, written as -270.
    EXPECT_EQ(linesOf(f.FBoardStrings), (std::vector<std::string>{".VIA_KEEPOUT ECAD", "0 2.00 0.00 0.00",
                                                                  "0 0.00 0.00 180.00", "0 1.00 -1.00 -270.00",
                                                                  ".END_VIA_KEEPOUT"}));
}

// The header's last field is the first character of the file version; a blank or missing one is
// quoted, or the line would lose its last field when read.
TEST(IdfWriter, HeaderLinesKeepTheirLastField)
{
    const ScopedIdfClock clock(fixedTime);
    // The last version begins with a letter of two UTF-8 bytes. The field must keep both, since
    // taking the first byte alone would split the character.
    for (const auto& [version, field] : std::vector<std::pair<std::string, std::string>>{
             {"1.0", "1"}, {" ", "\" \""}, {"", "\"\""}, {"\xC3\xA9t\xC3\xA9", "\xC3\xA9"}}) {
        TIdfFile f;
        f.FFileVersion = version;
        f.CreateHeader("B", utMETRE);
        rtl::TStringList board;
        rtl::TStringList library;
        // Both texts get their header from the same section, so the quoting has to hold in each;
        // index 1 is the line after .HEADER.
        f.SaveIdfToLists(3, utMM, 3, board, library);
        EXPECT_EQ(board[1], "BOARD_FILE 3.0 \"Brenvault IDF\" 2024/03/05.14:07:09 " + field) << version;
        EXPECT_EQ(library[1], "LIBRARY_FILE 3.0 \"Brenvault IDF\" 2024/03/05.14:07:09 " + field) << version;
    }
}

TEST(IdfWriter, SampleHeaderLinesGoToTheTopOfAList)
{
    const ScopedIdfClock clock(fixedTime);
    auto responder = std::make_shared<sim::RecordingResponder>();
    const ScopedDialogResponder scoped(responder);
    rtl::TStringList list;
    list.Add(".BOARD_OUTLINE");
    // The empty third argument brings up the error message, but the header is still written in
    // full. It goes in above the line already in the list. Texts with a blank are quoted even
    // though the separator here is a comma.
    TIdfFile::WriteIdfBoardHeader(list, "Test Board", "", "Sample Source", 3, ',');
    EXPECT_EQ(linesOf(list), (std::vector<std::string>{".HEADER",
                                                       "BOARD_FILE,3.0,\"Sample Source\",2024/03/05.14:07:09,1",
                                                       "\"Test Board\",MM", ".END_HEADER", ".BOARD_OUTLINE"}));
    ASSERT_EQ(responder->Requests().size(), 1u);
    EXPECT_EQ(responder->Requests()[0].Text, "Programmer Error\n\rBoard File Header String Unassigned");

    rtl::TStringList library;
    TIdfFile::WriteIdfLibraryHeader(library, "Src", 2, ' ');
    EXPECT_EQ(linesOf(library), (std::vector<std::string>{".HEADER", "LIBRARY_FILE 2.0 Src 2024/03/05.14:07:09 1",
                                                          ".END_HEADER"}));
    // The library header raised no message, so the count is still the one from the board header.
    EXPECT_EQ(responder->Requests().size(), 1u);
}

// Loop labels are renumbered from 0 when read; the file's own labels come back when written, so a
// lone library loop labelled 1 (clockwise) is not written as 0 with its points still clockwise.
TEST(IdfWriter, LoopLabelsAreWrittenAsTheyWereRead)
{
    rtl::TStringList board;
    rtl::TStringList library;
    board.SetText(".HEADER\nBOARD_FILE 3.0 x 2024/03/05.14:07:09 1\nb MM\n.END_HEADER\n");
    // The points of CW run (0, 0), (0, 2), (2, 2), which is clockwise and matches label 1; those
    // of CCW run (0, 0), (2, 0), (2, 2), which is counterclockwise and matches label 0.
    library.SetText(".HEADER\nLIBRARY_FILE 3.0 x 2024/03/05.14:07:09 1\n.END_HEADER\n"
                    ".ELECTRICAL\nCW PN MM 1.0\n1 0 0 0\n1 0 2 0\n1 2 2 0\n1 0 0 0\n.END_ELECTRICAL\n"
                    ".ELECTRICAL\nCCW PN MM 1.0\n0 0 0 0\n0 2 0 0\n0 2 2 0\n0 0 0 0\n.END_ELECTRICAL\n");
    TIdfFile f;
    ASSERT_TRUE(f.LoadFiles(board, library)) << f.FErrorLog.Text();
    EXPECT_EQ(idf_sample::FirstSection(f, stELECTRICAL).Items(0).Loop, 0);  // renumbered in memory
    f.WriteLibraryFileDataExt(3, 1, utMM);
    const std::vector<std::string> lines = linesOf(f.FLibStrings);
    const auto at = [&](const std::string& line) { return std::find(lines.begin(), lines.end(), line); };
    // The end iterator must not be advanced or read, so the test stops here if the line is missing
    // and prints the text that was written.
    ASSERT_NE(at("CW PN MM 1.0"), lines.end()) << f.FLibStrings.Text();
    EXPECT_EQ(*std::next(at("CW PN MM 1.0")), "1 0.0 0.0 0.0");
    EXPECT_EQ(*std::next(at("CCW PN MM 1.0")), "0 0.0 0.0 0.0");
}

// Version 2 placement lines have no z offset: writing one that holds an offset says so.
TEST(IdfWriter, Version2WarnsOfTheZOffsetsItDrops)
{
    const ScopedIdfClock clock(fixedTime);
    for (const int version : {2, 3}) {
        TIdfFile f;
        idf_sample::BuildBoardAndLibrary(f);
        TSection& placement = idf_sample::FirstSection(f, stPLACEMENT);
        // Sets the offsets of the whole section, so the warning's count of 1 shows that placements
        // with a zero offset are not counted.
        for (int i = 0; i < placement.Count(); ++i)
            placement.Items(i).Offset = i == 0 ? 0.5 : 0.0;
        f.WriteBoardFileDataExt(version, 1, utMM);
        if (version == 2)
            EXPECT_EQ(linesOf(f.FWarningLog),
                      std::vector<std::string>{
                          "IDF version 2 has no placement offsets: 1 placement(s) written without their z offset"});
        else
            EXPECT_TRUE(f.FWarningLog.Empty()) << f.FWarningLog.Text();
    }
}

}  // namespace
