/*
 * Supplies a small fixed board with its library and can send it through the same checks and parser
 * as real files. The two tables hold section text only; CreateIDFDataForNewECAD adds the headers
 * and appends the results to the caller's lists. LoadInternalStringListsWithTestData points it at
 * the member lists, and PopulateIdfWithTestData goes on to preformat and parse them.
 */
#include "pcb_tools/idf/IdfFile.h"

namespace {

// The built-in sample, fixed once: every section kind that an ECAD system exchanges with a
// mechanical one, each kind of drilled hole, and parts on both sides.
constexpr const char* kSampleBoard[] = {
    ".BOARD_OUTLINE ECAD",
    "1.600",
    "0 0.000 0.000 0.000",
    "0 100.000 0.000 0.000",
    "0 100.000 80.000 0.000",
    "0 0.000 80.000 0.000",
    "0 0.000 0.000 0.000",
    "1 80.000 60.000 0.000",
    "1 84.000 60.000 360.000",
    ".END_BOARD_OUTLINE",
    ".DRILLED_HOLES",
    "0.800 30.000 40.000 PTH U1 PIN ECAD",
    "0.800 30.000 42.540 PTH U1 PIN ECAD",
    "0.300 50.000 20.000 PTH BOARD VIA ECAD",
    "3.200 5.000 5.000 NPTH BOARD MTG MCAD",
    "3.200 95.000 75.000 PTH BOARD MTG MCAD",
    "1.500 95.000 5.000 NPTH NOREFDES TOOL MCAD",
    "1.000 5.000 75.000 NPTH BOARD OTHER UNOWNED",
    ".END_DRILLED_HOLES",
    ".ROUTE_OUTLINE ECAD",
    "TOP",
    "0 2.000 2.000 0.000",
    "0 98.000 2.000 0.000",
    "0 98.000 78.000 0.000",
    "0 2.000 78.000 0.000",
    "0 2.000 2.000 0.000",
    ".END_ROUTE_OUTLINE",
    ".PLACE_OUTLINE ECAD",
    "TOP 15.000",
    "0 2.000 2.000 0.000",
    "0 98.000 2.000 0.000",
    "0 98.000 78.000 0.000",
    "0 2.000 78.000 0.000",
    "0 2.000 2.000 0.000",
    ".END_PLACE_OUTLINE",
    ".PLACE_OUTLINE ECAD",
    "BOTTOM 5.000",
    "0 5.000 5.000 0.000",
    "0 95.000 5.000 0.000",
    "0 95.000 75.000 0.000",
    "0 5.000 75.000 0.000",
    "0 5.000 5.000 0.000",
    ".END_PLACE_OUTLINE",
    ".PLACE_OUTLINE MCAD",
    "TOP 3.000",
    "0 60.000 10.000 0.000",
    "0 90.000 10.000 0.000",
    "0 90.000 30.000 0.000",
    "0 60.000 30.000 0.000",
    "0 60.000 10.000 0.000",
    ".END_PLACE_OUTLINE",
    ".ROUTE_KEEPOUT ECAD",
    "TOP",
    "0 20.000 60.000 0.000",
    "0 25.000 60.000 360.000",
    ".END_ROUTE_KEEPOUT",
    ".ROUTE_KEEPOUT MCAD",
    "BOTTOM",
    "0 40.000 60.000 0.000",
    "0 60.000 60.000 0.000",
    "0 60.000 70.000 0.000",
    "0 40.000 70.000 180.000",
    "0 40.000 60.000 0.000",
    ".END_ROUTE_KEEPOUT",
    ".VIA_KEEPOUT ECAD",
    "0 70.000 40.000 0.000",
    "0 80.000 40.000 0.000",
    "0 80.000 50.000 0.000",
    "0 70.000 50.000 0.000",
    "0 70.000 40.000 0.000",
    ".END_VIA_KEEPOUT",
    ".PLACE_KEEPOUT MCAD",
    "TOP 0.000",
    "0 10.000 10.000 0.000",
    "0 20.000 10.000 0.000",
    "0 20.000 20.000 0.000",
    "0 10.000 20.000 0.000",
    "0 10.000 10.000 0.000",
    ".END_PLACE_KEEPOUT",
    ".PLACE_KEEPOUT MCAD",
    "BOTTOM 2.500",
    "0 10.000 50.000 0.000",
    "0 15.000 50.000 360.000",
    ".END_PLACE_KEEPOUT",
    ".PLACEMENT",
    "DIP8 LM358 U1",
    "30.000 40.000 0.000 90.000 TOP PLACED",
    "R0805 10k R1",
    "50.000 30.000 0.000 180.000 BOTTOM ECAD",
    ".END_PLACEMENT",
};

// Package names and part numbers must match the placements in kSampleBoard (DIP8 LM358 and R0805
// 10k), or loading the sample would log warnings about parts not in the library. Each outline
// repeats its first point at the end to close the loop. R0805 runs from -1.000 to 1.000 and from
// -0.625 to 0.625, so it is 2.000 by 1.250, centred on its origin.
constexpr const char* kSampleLibrary[] = {
    ".ELECTRICAL",
    "DIP8 LM358 MM 4.000",
    "0 -1.270 -1.000 0.000",
    "0 8.890 -1.000 0.000",
    "0 8.890 6.080 0.000",
    "0 -1.270 6.080 0.000",
    "0 -1.270 -1.000 0.000",
    ".END_ELECTRICAL",
    ".ELECTRICAL",
    "R0805 10k MM 0.600",
    "0 -1.000 -0.625 0.000",
    "0 1.000 -0.625 0.000",
    "0 1.000 0.625 0.000",
    "0 -1.000 0.625 0.000",
    "0 -1.000 -0.625 0.000",
    ".END_ELECTRICAL",
};

}  // namespace

void TIdfFile::CreateIDFDataForNewECAD(rtl::TStringList& brd, rtl::TStringList& lib, const std::string& BoardName)
{
    // Each text is built on its own so that its header leads it, then appended.
    rtl::TStringList board;
    for (const char* line : kSampleBoard)
        board.Add(line);
    // The unit given here has to agree with the coordinates in the table, which are plain numbers
    // without a unit; the library entries name MM themselves.
    WriteIdfBoardHeader(board, BoardName, "MM", FSource, 3, ' ');
    // Appends without clearing, so lines the caller already had stay ahead of the new header. The
    // same holds for lib below.
    brd.AddStrings(board);
    rtl::TStringList library;
    for (const char* line : kSampleLibrary)
        library.Add(line);
    WriteIdfLibraryHeader(library, FSource, 3, ' ');
    lib.AddStrings(library);
}

bool TIdfFile::LoadInternalStringListsWithTestData()
{
    // The member lists are not emptied first. If they already hold text, its header comes before
    // the sample's, and the type check reads the first header it finds.
    CreateIDFDataForNewECAD(FBoardStrings, FLibStrings, "TestIdf");
    return !FBoardStrings.Empty() && !FLibStrings.Empty();
}

bool TIdfFile::PopulateIdfWithTestData()
{
    // Each stage needs the one before it, and && stops at the first failure. Passing false keeps
    // the library in the check, which also puts its lines into the quoted form; without that they
    // would reach the parser raw.
    return LoadInternalStringListsWithTestData() && PreFormatIdfData(false) && LoadIdfData();
}
