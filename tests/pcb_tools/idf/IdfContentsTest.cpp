// The contents lists of a loaded IDF file: one entry per kind of content with its items, and the
// header as name=value lines.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "pcb_tools/idf/IdfFile.h"
#include "rtl/StringList.h"

namespace {

// "Name: item | item" per entry, one line each.
std::vector<std::string> describe(const rtl::TStringList& aLists)
{
    std::vector<std::string> lines;
    for (int i = 0; i < aLists.Count(); ++i) {
        // Each entry carries its items as a shared string list inside the object slot. A slot of
        // another type makes the cast throw, which fails the test.
        const auto items = std::any_cast<std::shared_ptr<rtl::TStringList>>(aLists.Objects(i));
        std::string line = aLists[i] + ":";
        // An entry without items stays as its name and a colon, such as "MiscOutlinesId:", so an
        // empty entry can be told from a missing one.
        for (int k = 0; k < items->Count(); ++k)
            line += (k == 0 ? " " : " | ") + (*items)[k];
        lines.push_back(line);
    }
    return lines;
}

std::string joined(const std::vector<std::string>& aLines)
{
    // One line per entry, used for readable failure messages and to compare the header in one go.
    std::string text;
    for (const std::string& line : aLines)
        text += line + "\n";
    return text;
}

void loadText(TIdfFile& f, std::initializer_list<const char*> aBoard, std::initializer_list<const char*> aLibrary = {})
{
    // Wraps the given sections in a valid header so that the cases list only what they are about.
    // The assertion at the end leaves just this helper when it fails; the calling test carries on.
    rtl::TStringList board;
    board.Add(".HEADER");
    board.Add("BOARD_FILE 3.0 \"Other Tool\" 2024/01/02.03:04:05 1");
    // Quotes keep the blank inside the name; the header test expects it back as My Board without
    // them.
    board.Add("\"My Board\" MM");
    board.Add(".END_HEADER");
    for (const char* line : aBoard)
        board.Add(line);
    // The library gets its header even when no sections are given, so a board can be loaded with
    // no parts in the library.
    rtl::TStringList library;
    library.Add(".HEADER");
    library.Add("LIBRARY_FILE 3.0 \"Other Tool\" 2024/01/02.03:04:05 1");
    library.Add(".END_HEADER");
    for (const char* line : aLibrary)
        library.Add(line);
    ASSERT_TRUE(f.LoadFiles(board, library)) << f.FErrorLog.Text();
}

void loadPair(TIdfFile& f, const std::string& aName)
{
    // The board and library files of a pair share one base name and differ in their extension.
    const std::string base = std::string(VANTREL_TEST_DATA) + "/idf/real/" + aName;
    f.FBoardFile.Path = base + ".emn";
    f.FLibFile.Path = base + ".emp";
    ASSERT_TRUE(f.LoadFiles(false)) << aName << "\n" << f.FErrorLog.Text();
}

TEST(IdfContents, EntriesAndItemsOfFiles)
{
    struct Case {
        const char* name;
        // A function rather than a text, because the cases get their data in three ways: lines in
        // memory, the built-in sample and files on disk.
        std::function<void(TIdfFile&)> load;
        std::vector<std::string> leading;  // the first entries
        int entries;                       // all of them
    };
    const Case cases[] = {
        {"an outline and nothing else",
         [](TIdfFile& f) {
             // The last point repeats the first and closes loop 0. With no further loops, holes or
             // parts there is no entry for cut-outs, holes or components, while the two outline
             // entries are listed even when empty.
             loadText(f, {".BOARD_OUTLINE ECAD", "1.6", "0 0 0 0", "0 50 0 0", "0 50 30 0", "0 0 0 0",
                          ".END_BOARD_OUTLINE"});
         },
         {"BoardOutline: BoardOutline", "MiscOutlinesId:", "PcbFeaturesId:"},
         3},
        // Names holding blanks and commas stay whole items; a PCB feature named twice (any case) is
        // listed once; "TOP PADS" is no PCB feature name, so it is an other outline. The two pin holes
        // overlap and are merged into an outline, which still lists as plated pin holes.
        {"two cut-outs and names with blanks and commas",
         [](TIdfFile& f) {
             // In the board outline, loop 0 is the border and loops 1 and 2 are the cut-outs, the
             // first a full circle by its 360 degree angle. They are listed together as one item,
             // CutOut_0,CutOut_1. The library has no sections, so the six entries named are all
             // there are.
             loadText(f, {".BOARD_OUTLINE ECAD", "1.6", "0 0 0 0", "0 50 0 0", "0 50 30 0", "0 0 30 0", "0 0 0 0",
                          "1 10 10 0", "1 12 10 360", "2 20 10 0", "2 24 10 0", "2 24 14 0", "2 20 10 0",
                          ".END_BOARD_OUTLINE", ".PLACE_REGION ECAD", "BOTTOM \"Power Supply, Left\"",
                          "0 1 1 0", "0 5 1 0", "0 5 5 0", "0 1 1 0", ".END_PLACE_REGION",
                          ".OTHER_OUTLINE ECAD", "\"TOP PADS\" 0.1 TOP", "0 1 1 0", "0 2 1 0", "0 2 2 0",
                          "0 1 1 0", ".END_OTHER_OUTLINE", ".OTHER_OUTLINE ECAD", "TOPPADS 0.1 TOP", "0 1 1 0",
                          "0 2 1 0", "0 2 2 0", "0 1 1 0", ".END_OTHER_OUTLINE", ".OTHER_OUTLINE ECAD",
                          "toppads 0.1 TOP", "0 1 1 0", "0 2 1 0", "0 2 2 0", "0 1 1 0", ".END_OTHER_OUTLINE",
                          ".DRILLED_HOLES", "0.8 3 4 PTH BOARD PIN ECAD", "0.8 3.2 4 PTH BOARD PIN ECAD",
                          "0.8 8 4 PTH BOARD VIA ECAD", ".END_DRILLED_HOLES",
                          ".PLACEMENT", "\"SO 8\" \"PN, 1\" \"U 1\"", "1 2 0 0 TOP PLACED",
                          ".END_PLACEMENT"});
         },
         {"BoardOutline: BoardOutline", "CutOuts: CutOut_0,CutOut_1", "Holes: PlatedPinHoles:0=1 | ViaHoles:0=2",
          "MiscOutlinesId: Power Supply, Left=Bottom | OtherOutline_1=Top", "PcbFeaturesId: TOPPADS=Top",
          "Components: U 1=SO 8"},
         6},
        {"the built-in sample",
         [](TIdfFile& f) { ASSERT_TRUE(f.PopulateIdfWithTestData()); },
         {"BoardOutline: BoardOutline", "CutOuts: CutOut_0",
          "Holes: PlatedPinHoles:0=1 | ViaHoles:0=2 | PlatedMountingHoles:0=3 | NonPlatedMountingHoles:1=3 | "
          "NonPlatedToolHoles:1=4 | NonPlatedOtherHoles:1=5",
          "MiscOutlinesId: RouteKeepout_1=Top | RouteKeepout_2=Bottom | PlaceKeepout_1=Top | PlaceKeepout_2=Bottom | "
          "ViaKeepout_1=Top | PlaceOutline_1=Top | PlaceOutline_2=Bottom | PlaceOutline_3=Top | RouteOutline_1=Top",
          "PcbFeaturesId:", "Components: U1=DIP8 | R1=R0805", "DIP8: DIP8", "R0805: R0805"},
         8},
        {"idf_example",
         [](TIdfFile& f) { loadPair(f, "idf_example"); },
         {"BoardOutline: BoardOutline", "CutOuts: CutOut_0",
          "Holes: PlatedPinHoles:0=1 | ViaHoles:0=2 | PlatedMountingHoles:0=3 | NonPlatedMountingHoles:1=3 | "
          "NonPlatedToolHoles:1=4",
          "MiscOutlinesId: RouteKeepout_1=Top | PlaceKeepout_1=Top | PlaceKeepout_2=Top | PlaceOutline_1=Top | "
          "PlaceOutline_2=Bottom | RouteOutline_1=Top",
          "PcbFeaturesId:",
          "Components: C1=cs13_a | C2=cc1210 | C3=cc1210 | C4=cc1210 | C5=cc1210 | J1=conn_din24 | J2=conn_din24 | "
          "U1=plcc_20 | U2=plcc_20 | U3=dip_14w | U4=dip_14w",
          "cs13_a: cs13_a", "cc1210: cc1210", "conn_din24: conn_din24", "dip_14w: dip_14w", "plcc_20: plcc_20"},
         11},
        // An empty drilled-holes section gives no "Holes"; one entry per library section, names repeated.
        {"ISOL",
         [](TIdfFile& f) { loadPair(f, "ISOL"); },
         {"BoardOutline: BoardOutline", "CutOuts: CutOut_0,CutOut_1,CutOut_2", "MiscOutlinesId:", "PcbFeaturesId:"},
         5 + 62},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TIdfFile f;
        // A failed assertion inside load returns from load only; the checks below then run on
        // whatever was loaded, and the trace names the case.
        c.load(f);
        rtl::TStringList lists;
        f.PopulateTreeViewLists(lists);
        const std::vector<std::string> got = describe(lists);
        // Must stop the test when there are too few entries, because the next line takes that many
        // from the start of got.
        ASSERT_GE(got.size(), c.leading.size()) << joined(got);
        EXPECT_EQ(std::vector<std::string>(got.begin(), got.begin() + static_cast<long>(c.leading.size())), c.leading)
            << joined(got);
        // The leading entries are compared by text and the rest by number: for ISOL, 5 entries
        // before the library and 62 from it.
        EXPECT_EQ(static_cast<int>(got.size()), c.entries) << joined(got);
    }

    TIdfFile isol;
    loadPair(isol, "ISOL");
    rtl::TStringList lists;
    isol.PopulateTreeViewLists(lists);
    const int components = lists.IndexOf("Components");
    // Fifth and last of the entries before the library ones, which is the 5 in that case's count
    // above.
    ASSERT_EQ(components, 4);
    const auto items = std::any_cast<std::shared_ptr<rtl::TStringList>>(lists.Objects(components));
    // Too many components to list in the case, so the count and one sample item stand for them.
    EXPECT_EQ(items->Count(), 174);
    EXPECT_EQ((*items)[2], "FID6=GLOB_FID_60R140");
    // The last entry of the whole list comes from the library.
    EXPECT_EQ(lists[lists.Count() - 1], "EPS_B66285I");  // mechanical entries after electrical ones
}

TEST(IdfContents, HeaderAsNameValueLines)
{
    TIdfFile f;
    rtl::TStringList none;
    // Called on a file that has loaded nothing: the list given stays empty.
    f.BoardFileHeaderToList(none);
    EXPECT_EQ(none.Count(), 0);  // no header section

    // No sections besides the headers are needed; the values come from the lines loadText puts in.
    loadText(f, {});
    rtl::TStringList header;
    f.BoardFileHeaderToList(header);
    // The order of the lines is part of the check. Quotes are gone from the names, and the version
    // 3.0 of the file is shown as 3.
    EXPECT_EQ(joined({header.begin(), header.end()}),
              "BoardName=My Board\nType=Board File\nSource=Other Tool\nDate=2024/01/02.03:04:05\nVersion=3\n");
    // Set on the loaded file, with the header unchanged, so the flag alone decides the Type line.
    f.FIsPanelFile = true;
    rtl::TStringList panel;
    f.BoardFileHeaderToList(panel);
    EXPECT_EQ(panel[1], "Type=Panel File");
}

}  // namespace
