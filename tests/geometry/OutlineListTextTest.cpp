// Text output of outline lists: the diagnostic listing and its message boxes, the name=value form,
// IDF loop points, the host-ASCII loop builder and test-data lines.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "geometry/OutlineList.h"
#include "geometry/OutlineListClipboard.h"
#include "geometry/OutlineListGroupingTestSupport.h"
#include "platform/os/sim/LinuxOs.h"
#include "platform/os/OsServices.h"
#include "platform/vcl/sim/RecordingResponder.h"
#include "rtl/FormatSettings.h"
#include "rtl/StringList.h"

namespace {

using grouping_test::addSquare;

// Copies the lines into a plain vector so that one EXPECT_EQ checks their count, order and text
// together.
std::vector<std::string> linesOf(const rtl::TStringList& list) { return {list.begin(), list.end()}; }

// An empty list and a list of one line.
TOutlineLists emptyAndOneLine()
{
    // The empty list comes first, so tests reach the line through GetRecord(1). The same position
    // gives the name List_1 in the test-data output.
    TOutlineLists lists;
    lists.Add(std::make_shared<TBoardOutlineObjectList>());
    lists.Add(std::make_shared<TBoardOutlineObjectList>());
    lists.GetRecord(1)->AddLine(0, 0, 1, 0);
    return lists;
}

// Fixture for tests that open message boxes or use the clipboard. Keep the member order: each
// guard is built from the object declared just before it, and because C++ destroys members in
// reverse, a guard goes away before the fixture drops its own pointer to that object.
class OutlineListDialogs : public ::testing::Test {
protected:
    std::shared_ptr<sim::RecordingResponder> dialogs_ = std::make_shared<sim::RecordingResponder>();
    sim::ScopedResponder scoped_{dialogs_};
    std::shared_ptr<IOsServices> os_ = std::make_shared<sim::LinuxOs>();
    ScopedOsServices scopedOs_{os_};
};

TEST(OutlineListListing, EmptyListHasOnlyItsPropertyLines)
{
    TBoardOutlineObjectList list;
    list.fListName = "Board";
    list.fListComment = "c";
    list.fColour = rtl::clGreen;
    list.fTop = false;
    list.fNumLoops = 2;
    list.fBodyHeight = 1.5;
    list.fOutlineType = otPlaceKeepout;
    rtl::TStringList lines;
    // Without elements the listing stops after its two property lines, so none of the measure
    // lines follow. The outline type is printed as a number, here 2.
    list.ShowOutlineObjectsToList(lines);
    EXPECT_EQ(linesOf(lines),
              (std::vector<std::string>{"Name : Board | Net :  | Comment : c",
                                        "Attribute :  >  | Height : 1.5 | Offset : 0 | Loops : 2 | Colour : clGreen"
                                        " | Layer : Bottom | Layer Name :  | Reverse Dir : False | OutlineType : 2"}));
}

TEST(OutlineListListing, ElementsAndMeasures)
{
    TBoardOutlineObjectList list;
    addSquare(list, 0, 0, 10);
    // The third side ran from (10, 10) to (0, 10). Ending at x = 1 makes it 9 long, while the
    // other three sides stay at 10.
    list.GetRecord(2)->FX2 = 1;  // a short third side leaves a gap of 1 before the fourth
    rtl::TStringList lines;
    list.ShowOutlineObjectsToList(lines);
    // Two property lines, four element lines and seven measure lines. An element line is the index
    // followed directly by the text of GetInfo.
    ASSERT_EQ(lines.Count(), 2 + 4 + 7);
    EXPECT_EQ(lines[2], "0" + list.GetRecord(0)->GetInfo());
    EXPECT_EQ(lines[5], "3" + list.GetRecord(3)->GetInfo());
    // Index 2 is the shortened side. Three sides tie at length 10 and the first of them, index 0,
    // is reported as the longest. The gap is reported under the element before it, so side 2 again
    // and not side 3.
    EXPECT_EQ(lines[6], "Min Length : 9.000000000 |  Index : 2");
    EXPECT_EQ(lines[7], "Max Length : 10.000000000 |  Index : 0");
    EXPECT_EQ(lines[8], "MaxGap : 1.000000000 |  Index : 2");
    EXPECT_EQ(lines[10], "Centroid : 5.000000000 | 5.000000000");
    EXPECT_EQ(lines[11], "Bounding Rect : 0.000000000 | 0.000000000 ; 10.000000000 | 10.000000000");
    EXPECT_EQ(lines[12], "x, y size : 10.000000000 | 10.000000000");
}

TEST(OutlineListListing, WithoutLinesTheIndexesFallBack)
{
    TBoardOutlineObjectList list;
    list.AddCircle(0, 0, 1);
    rtl::TStringList lines;
    list.ShowOutlineObjectsToList(lines);
    ASSERT_EQ(lines.Count(), 2 + 1 + 7);
    // Both length measures report index 0 although element 0 is a circle, so a 0 here does not
    // prove that a line was found. The gap measure differs and reports -1.
    EXPECT_NE(lines[3].find(" Index : 0"), std::string::npos) << lines[3];
    EXPECT_NE(lines[4].find(" Index : 0"), std::string::npos) << lines[4];
    EXPECT_EQ(lines[5], "MaxGap : 0.000000000 |  Index : -1");
}

TEST_F(OutlineListDialogs, ListingBoxesAndTheClipboard)
{
    TBoardOutlineObjectList empty;
    empty.fListName = "Cut";
    // The set passed in is empty, and the message names the list the method is called on. The box
    // has just an OK button, so no answer is queued for it.
    empty.ShowLists(TOutlineLists());
    ASSERT_EQ(dialogs_->Requests().size(), 1u);
    EXPECT_EQ(dialogs_->Requests()[0].Text, "No Objects in List for : Cut");
    EXPECT_EQ(dialogs_->Requests()[0].Buttons, MsgButtons({mbOK}));

    os_->SetClipboardText("before");
    // An answer has to be queued before the call that opens the box. With mrNo the clipboard must
    // keep the text set above.
    dialogs_->QueueResult(mrNo);
    empty.ShowOutlineObjects();
    EXPECT_EQ(os_->ClipboardText(), "before");
    const std::string& asked = dialogs_->Requests().back().Text;
    EXPECT_EQ(asked.substr(0, 12), "Name : Cut |");
    // The line breaks are compared literally, in this order, so a change to them in the message
    // fails the test.
    const std::string offer = "\r\n\n\rCopy to Clipboard? ";
    EXPECT_EQ(asked.substr(asked.size() - offer.size()), offer);

    const TOutlineLists lists = emptyAndOneLine();
    dialogs_->QueueResult(mrYes);
    empty.ShowLists(lists);
    // The expected text comes from the two lists passed in, one listing after the other. The list
    // the method is called on, with its name Cut, contributes nothing.
    rtl::TStringList expected;
    lists.GetRecord(0)->ShowOutlineObjectsToList(expected);
    lists.GetRecord(1)->ShowOutlineObjectsToList(expected);
    std::string text;
    for (const std::string& line : expected) {
        text += line + "\r\n";
    }
    EXPECT_EQ(os_->ClipboardText(), text);
}

TEST_F(OutlineListDialogs, ElementCopyShowsItInHostUnits)
{
    // The length 0.0000254 is one thou expressed in metres, and one thou is 10000 host units. The
    // element's own copy therefore reads its coordinates as metres.
    const TOutlineObject line(etLine, 0, 0, 0.0000254, 0, 0, 0, 0, 0, 0, false);
    line.CopyToClipboard();
    ASSERT_EQ(dialogs_->Requests().size(), 1u);
    EXPECT_NE(dialogs_->Requests()[0].Text.find("\r\n0 : 0 | Line > 0.000000000 , 0.000000000 ; 10000.000000000"),
              std::string::npos)
        << dialogs_->Requests()[0].Text;
}

// The clipboard forms put the listing of a copy scaled to host units on the clipboard: one list with
// its properties, or the elements of a set of lists in one unnamed list. The lists given stay as they
// were and nothing is asked.
TEST_F(OutlineListDialogs, ClipboardFormsListACopyInHostUnits)
{
    // One row per input unit, with the function that copies a single list and the one that copies
    // a set. The second pointer may be null, and the loop then skips the set checks.
    struct Case {
        const char* unit;
        void (*one)(const TBoardOutlineObjectList&);
        void (*lists)(const TOutlineLists&);
        double hostUnits;    // of one input unit
        const char* printed; // the start of that number in the listing
    };
    // A millimetre is 0.03937007874015748 thou; a centimetre ten of them (not a hundred).
    const double mm = 0.03937007874015748 * 1000 * 10000;
    // The factors work out to about 393700.787 host units for a millimetre, 3937007.874 for a
    // centimetre and 393700787.402 for a metre. The last three strings stop before the ninth
    // decimal, so rounding in the final digits cannot break the search.
    const Case cases[] = {
        {"host", &CopyToClipboard, &CopyListsToClipboard, 1, "1.000000000"},
        {"thou", &CopyToClipboardInputInThou, &CopyListsToClipboardInputInThou, 10000, "10000.000000000"},
        {"mm", &CopyToClipboardInputInMillimeters, &CopyListsToClipboardInputInMillimeters, mm, "393700.7874015"},
        {"cm", &CopyToClipboardInputInCm, nullptr, 10 * mm, "3937007.874015"},
        {"m", &CopyToClipboardInputInMeters, &CopyListsToClipboardInputInMeters, 1000 * mm, "393700787.40157"},
    };
    // Builds the expected clipboard text from the listing itself, with a line break after the last
    // line too. Changes to the listing format thus do not need to be repeated here.
    const auto clipboardOf = [](const TBoardOutlineObjectList& list) {
        rtl::TStringList lines;
        list.ShowOutlineObjectsToList(lines);
        std::string text;
        for (const std::string& line : lines) {
            text += line + "\r\n";
        }
        return text;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        TOutlineLists lists = emptyAndOneLine();
        lists.Add(std::make_shared<TBoardOutlineObjectList>());
        // A quarter circle of radius 1 about (0, 1), from (1, 1) to (0, 2). It gives the set a
        // second element whose radius has to be scaled.
        lists.GetRecord(2)->AddArc(1, 1, 0, 2, 0, 1, 1, 0, 90);
        TBoardOutlineObjectList& line = *lists.GetRecord(1);
        line.fListName = "Cut";
        line.fBodyHeight = 2;

        TBoardOutlineObjectList expected;
        expected.fListName = "Cut";
        // The body height is a length as well, so it is scaled with the coordinates: 2 mm becomes
        // about 787401.575 host units.
        expected.fBodyHeight = 2 * c.hostUnits;
        expected.AddLine(0, 0, c.hostUnits, 0);
        // Resetting the clipboard keeps the text of the previous unit from being mistaken for the
        // result of this one.
        os_->SetClipboardText("before");
        c.one(line);
        const std::string text = os_->ClipboardText();
        EXPECT_EQ(text, clipboardOf(expected));
        // The comparison above uses the same listing code on both sides. This search pins the
        // printed number itself.
        EXPECT_NE(text.find("Line > 0.000000000 , 0.000000000 ; " + std::string(c.printed)), std::string::npos) << text;
        EXPECT_DOUBLE_EQ(line.GetRecord(0)->FX2, 1);
        EXPECT_DOUBLE_EQ(line.fBodyHeight, 2);

        if (c.lists) {
            // The set form drops the list properties, so neither the name Cut nor the height may
            // appear. The empty first list adds nothing, and the line precedes the arc as in the
            // set.
            TBoardOutlineObjectList all;
            all.AddLine(0, 0, c.hostUnits, 0);
            // The end points, centre and radius are multiplied by the factor, but the angles 0 and
            // 90 stay as they are.
            all.AddArc(c.hostUnits, c.hostUnits, 0, 2 * c.hostUnits, 0, c.hostUnits, c.hostUnits, 0, 90);
            c.lists(lists);
            EXPECT_EQ(os_->ClipboardText(), clipboardOf(all));
            EXPECT_DOUBLE_EQ(lists.GetRecord(2)->GetRecord(0)->FRad, 1);
        }
    }
    EXPECT_TRUE(dialogs_->Requests().empty());
}

TEST(OutlineListText, NameValueForm)
{
    TBoardOutlineObjectList list;
    list.fListName = "Keep";
    list.fAttributeName = "A";
    list.fParameterValue = "Keepout";
    list.fListNetName = "GND";
    list.fReverseExtrudeDir = true;
    list.AddLine(0, 0, 1, 0);
    rtl::TStringList lines;
    // Compared with the diagnostic listing, the name has a line to itself, the net and comment
    // move to the property line, and no measures follow the elements.
    list.FormattedOutputToList(lines);
    EXPECT_EQ(linesOf(lines),
              (std::vector<std::string>{"Name=Keep",
                                        "Attribute=A>Keepout|Height=0|Offset=0|Loops=0|Colour=clBlack|Layer=Top|"
                                        "Layer Name=|Net Name=GND|Comment=|ReversDir=True",
                                        "0" + list.GetRecord(0)->FormattedOutput()}));
}

TEST(OutlineListIdf, LoopPoints)
{
    const auto idf = [](const TBoardOutlineObjectList& list, double factor, char sep) {
        rtl::TStringList lines;
        list.FormatForIDF(lines, factor, sep);
        return linesOf(lines);
    };

    TBoardOutlineObjectList square;
    addSquare(square, 0, 0, 10);
    // A line holds the loop label, x, y and an angle, which is 0 for straight sides. Four sides
    // give five points because the first point is repeated to close the loop.
    EXPECT_EQ(idf(square, 1, ','),
              (std::vector<std::string>{"0,0.00000,0.00000,0.00000", "0,10.00000,0.00000,0.00000",
                                        "0,10.00000,10.00000,0.00000", "0,0.00000,10.00000,0.00000",
                                        "0,0.00000,0.00000,0.00000"}));

    TBoardOutlineObjectList circle;
    circle.AddCircle(5, 5, 2);
    circle.GetRecord(0)->FLoopLabel = 1;
    // A circle takes two points: its centre with angle 0, then a point on the rim with angle 360.
    // The rim point lies at x = 5 + 2 = 7.
    EXPECT_EQ(idf(circle, 1, ' '),
              (std::vector<std::string>{"1 5.00000 5.00000 0.00000", "1 7.00000 5.00000 360.00000"}));

    // A loop closed by a quarter arc, anticlockwise and then clockwise, followed by a second loop:
    // the arc's angle lands on its end point, and the second loop opens with angle 0.
    for (const bool cw : {false, true}) {
        TBoardOutlineObjectList loops;
        if (cw) {
            loops.AddLine(10, 0, 0, 10);
            loops.AddArcExt(0, 10, 10, 0, 0, 0, 10, 90, 0, true);
        } else {
            loops.AddLine(0, 10, 10, 0);
            loops.AddArcExt(10, 0, 0, 10, 0, 0, 10, 0, 90, false);
        }
        // The last argument is the loop label. The change from 0 to 1 is what starts a new loop in
        // the output.
        addSquare(loops, 20, 0, 2, 1);
        const std::vector<std::string> lines = idf(loops, 2, ' ');
        // The line and the arc give three points, and the square gives five.
        ASSERT_EQ(lines.size(), 3u + 5u);
        // The factor divides: with 2, the coordinate 10 is written as 5. The angle is not divided,
        // and a clockwise arc gets a negative one.
        EXPECT_EQ(lines[2], cw ? "0 5.00000 0.00000 -90.00000" : "0 0.00000 5.00000 90.00000");
        EXPECT_EQ(lines[3], "1 10.00000 0.00000 0.00000");
        EXPECT_EQ(lines[7], "1 10.00000 0.00000 0.00000");
    }
}

TEST(OutlineListIdf, MachineNumbersAndTheKeepoutSeparator)
{
    rtl::ScopedFormatSettings keep;
    // A comma as the decimal separator must not reach the file text, so 1.5 is still expected as
    // 1.50000.
    rtl::FormatSettings().DecimalSeparator = ',';
    TBoardOutlineObjectList list;
    list.AddLine(1.5, 0, 0, 0);
    list.AddLine(0, 0, 1.5, 0);
    rtl::TStringList lines;
    // The comma passed as separator has no effect here: the keepout form puts spaces between its
    // fields.
    list.FormatForIdfKeepout(lines, 1, ',');
    EXPECT_EQ(linesOf(lines), (std::vector<std::string>{"0 1.50000 0.00000 0.00000", "0 0.00000 0.00000 0.00000",
                                                        "0 1.50000 0.00000 0.00000"}));
    // Cleared first, so that a count of 0 shows that an empty list writes no lines.
    lines.Clear();
    TBoardOutlineObjectList().FormatForIDF(lines, 1, ',');
    EXPECT_EQ(lines.Count(), 0);
}

TEST(OutlineListProtelAscii, ChainsAndCountsClosedLoops)
{
    // Two triangles, shuffled, one side of each reversed.
    TBoardOutlineObjectList triangles;
    triangles.AddLine(0, 0, 10, 0);
    triangles.AddLine(20, 0, 30, 0);
    triangles.AddLine(0, 10, 10, 0);  // reversed
    triangles.AddLine(30, 0, 20, 10);
    triangles.AddLine(0, 10, 0, 0);
    triangles.AddLine(20, 10, 20, 0);
    TBoardOutlineObjectList result;
    EXPECT_EQ(result.MakeListForProtelAscii(triangles, 0.01), 2);
    // The call empties the list it is given, so a caller that still needs the source must copy it
    // beforehand.
    EXPECT_EQ(triangles.Count(), 0);
    ASSERT_EQ(result.Count(), 6);
    for (int i = 0; i < 6; ++i) {
        const TOutlineObject& e = *result.GetRecord(i);
        // The three sides of a triangle are adjacent in the result. The third one wraps round to
        // the first, index 2 to 0 and 5 to 3, which checks that the loop closes.
        const TOutlineObject& next = *result.GetRecord(i % 3 == 2 ? i - 2 : i + 1);
        EXPECT_EQ(e.FLoopLabel, i / 3);
        EXPECT_TRUE(e.FX2 == next.FX1 && e.FY2 == next.FY1) << "element " << i;
    }

    // An open chain of three lines, the middle one reversed.
    TBoardOutlineObjectList open;
    open.AddLine(0, 0, 1, 0);
    open.AddLine(2, 1, 1, 0);
    open.AddLine(2, 1, 3, 3);
    TBoardOutlineObjectList chain;
    // The result counts closed loops, so an open chain gives 0. Its three elements are still taken
    // over, all with label 0.
    EXPECT_EQ(chain.MakeListForProtelAscii(open, 0.01), 0);
    EXPECT_EQ(grouping_test::labelsOf(chain), (std::vector<int>{0, 0, 0}));
}

TEST_F(OutlineListDialogs, TestDataLines)
{
    TBoardOutlineObjectList list;
    list.fListName = "Cut";
    list.AddLine(0, 0, 1, 0);
    list.GetRecord(0)->fWidthOrHeight = 0.5;
    list.AddBoundingRectangle(0, 0, 1, 1);
    list.AddCircle(2, 2, 1);
    rtl::TStringList lines;
    // The number 4 becomes part of the variable name, List_4. The bounding rectangle is left out
    // of this form.
    list.TestDataToStringList(false, 4, lines);
    EXPECT_EQ(linesOf(lines), (std::vector<std::string>{"// List Name : Cut", "// Width : 0.5",
                                                        "List_4.AddLine(0, 0, 1, 0);", "List_4.AddCircle(2, 2, 1);"}));

    dialogs_->QueueResult(mrYes);
    // In this form each element is written as a line between two corners. The rectangle is now
    // included, and the circle about (2, 2) with radius 1 becomes a line from (1, 1) to (3, 3).
    list.CreateTestDataSimple(true, true);
    EXPECT_EQ(os_->ClipboardText(), "// List Name : Cut\r\n// Width : 0.5\r\nList.AddLine(0, 0, 1, 0);\r\n"
                                    "List.AddLine(0, 0, 1, 1);\r\nList.AddLine(1, 1, 3, 3);\r\n");
    // With false as the first argument no box opens, so the request count stays at 1.
    list.CreateTestDataSimple(false, true);
    EXPECT_EQ(dialogs_->Requests().size(), 1u);

    const TOutlineLists lists = emptyAndOneLine();
    dialogs_->QueueResult(mrYes);
    // The variable number is the position in the set, counted from 0. The empty list gives its
    // name line but no width line.
    TBoardOutlineObjectList::CreateTestDataFromLists(lists);
    EXPECT_EQ(os_->ClipboardText(), "// List Name : \r\n// List Name : \r\n// Width : 0\r\nList_1.AddLine(0, 0, 1, 0);\r\n");
}

}  // namespace
