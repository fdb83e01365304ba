/*
 * Builds message entries and lists and checks the text each one carries: class, document, source,
 * icon, and the process with its parameters that the host runs for the entry. Zoom entries turn a
 * position and a border into a rectangle, in the board's display unit and relative to its origin
 * for PCB, in whole units for schematics. The PCB tests need the client and current board from
 * HostClientTest, while the others work on lists alone. Adding methods return the new entry's
 * position, and most tests read the entry back through GetObject.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/host/sim/SimSchObjects.h"
#include "rtl/Exception.h"
#include "rtl/FormatSettings.h"
#include "rtl/StringList.h"
#include "shell_services/MessagePanelClass.h"
#include "shell_services/MessagePanelTestSupport.h"

namespace {

namespace fs = std::filesystem;

const std::string kArea = "Object=Window|Action=Area|";

// Takes the corners as text, so the comparison also covers rounding, trailing zeros and the
// decimal separator.
std::string pcbArea(const std::string& x1, const std::string& y1, const std::string& x2, const std::string& y2)
{
    return kArea + "Location1.X=" + x1 + "|Location1.Y=" + y1 + "|Location2.X=" + x2 + "|Location2.Y=" + y2;
}

std::vector<std::string> texts(const TMessagePanelList& list)
{
    std::vector<std::string> out;
    for (int i = 0; i < list.Count(); ++i)
        out.push_back(list.GetObject(i).fMessageText);
    return out;
}

rtl::TStringList lines(std::initializer_list<const char*> items)
{
    rtl::TStringList l;
    for (const char* s : items)
        l.Add(s);
    return l;
}

// Only -1 is replaced; another negative index such as -2 is kept as given.
TEST(MessagePanelObject, ImageIndexMinusOneBecomesThree)
{
    for (const auto& [given, kept] : std::vector<std::pair<int, int>>{{-1, 3}, {0, 0}, {3, 3}, {4, 4}, {-2, -2}}) {
        const TMessagePanelObject e("Report", "Doc", "Src", "Text", given);
        EXPECT_EQ(e.fImageIndex, kept) << given;
        EXPECT_EQ(e.fProcess, "");
        EXPECT_EQ(e.fParameters, "");
    }
}

using PcbZoomTest = testsupport::HostClientTest;

TEST_F(PcbZoomTest, SquareAroundACentreInTheBoardsDisplayUnit)
{
    struct Case {
        TUnit unit;
        TCoord ox, oy;
        char decimalSeparator;
        std::string expected;
    };
    // 10000 internal units are 1 mil. The centre 1000000, 2000000 with border 100000 spans 900000
    // to 1100000 in X, which is 90 to 110 mil or 2.286 to 2.794 mm. With the origin at 100000,
    // -50000, X starts at 800000, so 80, and Y at 1900000 + 50000, so 195.
    const Case cases[] = {
        {eImperial, 0, 0, '.', pcbArea("90", "190", "110", "210")},
        {eMetric, 0, 0, '.', pcbArea("2.286", "4.826", "2.794", "5.334")},
        // The host reads the numbers: a user's decimal comma must not reach them.
        {eMetric, 0, 0, ',', pcbArea("2.286", "4.826", "2.794", "5.334")},
        // Relative to the user's origin.
        {eImperial, 100000, -50000, '.', pcbArea("80", "195", "100", "215")},
    };
    for (const Case& c : cases) {
        focusBoard(c.unit, c.ox, c.oy);
        rtl::ScopedFormatSettings keep;
        rtl::FormatSettings().DecimalSeparator = c.decimalSeparator;
        TMessagePanelList list(-1);
        const int index = list.AddWithPcbZoom("Xprobe", "Main.PcbDoc", "Check", "Gap", 4, 1000000, 2000000, 100000);
        ASSERT_EQ(index, 0);
        const TMessagePanelObject& e = list.GetObject(0);
        EXPECT_EQ(e.fProcess, "PCB:Zoom");
        EXPECT_EQ(e.fParameters, c.expected) << c.unit << " " << c.decimalSeparator;
        EXPECT_EQ(e.fDocument, "Main.PcbDoc");
        EXPECT_EQ(e.fImageIndex, 4);
    }
}

TEST_F(PcbZoomTest, SquaresNearTheIntegerLimitsKeepTheirTrueCorners)
{
    focusBoard(eImperial, 0, 0);
    // Adding the border to these values leaves the 32-bit range, so the corners have to be
    // computed in a wider type. For top, 2147483637 + 100000 = 2147583637; in 32 bits it would
    // wrap to a negative number and the zoom would go to the far side.
    constexpr int top = std::numeric_limits<int>::max() - 10;
    constexpr int bottom = std::numeric_limits<int>::min() + 10;
    TMessagePanelList list(-1);
    list.AddWithPcbZoom("A", "D", "S", "T", 1, top, bottom, 100000);
    // 2147483637 + 100000 internal units are 214758.3637 mil, shown to 3 decimals.
    EXPECT_EQ(list.GetObject(0).fParameters, pcbArea("214738.364", "-214758.364", "214758.364", "-214738.364"));
    // The generic zoom prints the same corners as whole internal units, with no conversion to mil.
    list.AddWithGenericZoom("A", "D", "S", "T", 1, top, bottom, 100000);
    EXPECT_EQ(list.GetObject(1).fParameters,
              kArea + "Location.X=2147383637|Location.Y=-2147583638|Corner.X=2147583637|Corner.Y=-2147383638");
}

TEST_F(PcbZoomTest, EntryBorderMinusOneWidensBy200Mil)
{
    focusBoard(eImperial, 10000, 20000);
    TMessagePanelObject e("A", "", "", "", 0);
    // For a single entry a border of -1 means 2000000 units, or 200 mil. With the origin at 1 mil,
    // 2 mil, X runs from 0 - 200 - 1 = -201 to 0 + 200 - 1 = 199, and Y from -202 to 198. The
    // second call uses 1 mil and replaces the earlier parameters.
    e.AddWithPcbZoom(0, 0, 0, 0, -1);
    EXPECT_EQ(e.fParameters, pcbArea("-201", "-202", "199", "198"));
    e.AddWithPcbZoom(0, 0, 0, 0, 10000);
    EXPECT_EQ(e.fParameters, pcbArea("-2", "-3", "0", "-1"));
}

TEST_F(PcbZoomTest, WithoutACurrentBoardTheEntryGetsNoZoom)
{
    client->PcbServer()->SetCurrentBoard(nullptr);
    TMessagePanelList list(-1);
    // The message matters more than its zoom: the entry is still added and its position returned,
    // with process and parameters left empty.
    EXPECT_EQ(list.AddWithPcbZoom("A", "D", "S", "T", 1, 0, 0, 10), 0);
    EXPECT_EQ(list.GetObject(0).fProcess, "");
    EXPECT_EQ(list.GetObject(0).fParameters, "");
    // Hides the fixture's client until the end of the test, so there is not even a server to ask
    // for a board.
    ScopedHostClient noClient(nullptr);
    EXPECT_EQ(list.AddWithPcbZoom("A", "D", "S", "T", 1, 0, 0, 10), 1);
    EXPECT_EQ(list.GetObject(1).fProcess, "");
}

TEST_F(PcbZoomTest, PrimitiveZoomUsesItsOwnBoardAndTheCommonBorder)
{
    struct Case {
        TUnit unit;
        int listBorder, border;
        char decimalSeparator;
        std::string expected;
    };
    // A border of -1 here selects the list's common border; other values are used directly. The
    // fill spans 100 to 110 mil in X, so 200000 units, or 20 mil, give 80 to 130. In the last case
    // the common border itself is -1, and 100.0001 and 109.9999 mil round to 100 and 110.
    const Case cases[] = {
        {eImperial, 200000, -1, '.', pcbArea("80", "180", "130", "230")},
        {eMetric, 200000, -1, ',', pcbArea("2.032", "4.572", "3.302", "5.842")},
        {eImperial, 200000, 0, '.', pcbArea("100", "200", "110", "210")},
        // The common border is taken whatever it holds: -1 internal units is no border to speak of.
        {eImperial, -1, -1, '.', pcbArea("100", "200", "110", "210")},
    };
    for (const Case& c : cases) {
        // The current board is another one: the primitive's own board decides.
        focusBoard(c.unit == eMetric ? eImperial : eMetric, 5000000, 5000000);
        // This board keeps its default origin. Taking the focused board by mistake would shift the
        // result by 500 mil and switch the unit.
        const auto board = std::make_shared<sim::SimBoard>("C:\\Boards\\Power.PcbDoc", c.unit);
        const auto prim = sim::SimFill::Create();
        prim->SetData(sim::SimFillData{1000000, 2000000, 1100000, 2100000, 0});
        board->AddPCBObject(prim->Handle());
        rtl::ScopedFormatSettings keep;
        rtl::FormatSettings().DecimalSeparator = c.decimalSeparator;
        TMessagePanelList list(c.listBorder);
        // With an entry already in the list, the expected result 1 is a real position and not just
        // a zero default.
        list.AddEntry("first", "", 0, "");
        EXPECT_EQ(list.AddWithPcbObjectZoom("Error", "Check", "Overlap", 4, prim, c.border), 1);
        const TMessagePanelObject& e = list.GetObject(1);
        EXPECT_EQ(e.fProcess, "PCB:Zoom");
        EXPECT_EQ(e.fParameters, c.expected) << c.unit << " " << c.border;
        // The document is the file name of the primitive's board, without the folder.
        EXPECT_EQ(e.fDocument, "Power.PcbDoc");
    }
    TMessagePanelList list(200000);
    // Without a primitive nothing is added and -1 comes back, unlike the schematic methods below,
    // which keep the entry without a zoom.
    EXPECT_EQ(list.AddWithPcbObjectZoom("Error", "Check", "none", 4, nullptr, -1), -1);
    EXPECT_EQ(list.Count(), 0);
}

TEST(MessagePanelObject, AreaFromDisplayCoordinatesKeepsTheProcess)
{
    rtl::ScopedFormatSettings keep;
    rtl::FormatSettings().DecimalSeparator = ',';
    TMessagePanelObject e("A", "", "", "", 0);
    e.fProcess = "PCB:Zoom";
    // Here -1 has no special meaning and is applied as a plain number: 1.5 - (-1) = 2.5 for the
    // first corner and 3 + (-1) = 2 for the second. The text uses a decimal point despite the
    // comma setting, which must be back in place afterwards.
    e.UpdateObjectWithZoom(1.5, 2.25, 3, 4, -1);
    EXPECT_EQ(e.fProcess, "PCB:Zoom");
    EXPECT_EQ(e.fParameters, pcbArea("2.5", "3.25", "2", "3"));
    EXPECT_EQ(rtl::FormatSettings().DecimalSeparator, ',');
}

TEST(MessagePanelObject, SchematicZoomIsInWholeSchematicUnits)
{
    TMessagePanelObject e("A", "", "", "", 0);
    // As a schematic border, -1 stands for 2000000 units: 10 - 2000000 = -1999990 and 30 + 2000000
    // = 2000030.
    e.AddWithSchZoom(10, 20, 30, 40, -1);
    EXPECT_EQ(e.fProcess, "Sch:Zoom");
    EXPECT_EQ(e.fParameters, kArea + "Location.X=-1999990|Location.Y=-1999980|Corner.X=2000030|Corner.Y=2000040");

    TMessagePanelList list(-1);
    // One point and a border make a square: 100 - 10 = 90 to 100 + 10 = 110 in X.
    list.AddWithGenericZoom("A", "Sheet.SchDoc", "S", "T", 1, 100, 200, 10);
    EXPECT_EQ(list.GetObject(0).fProcess, "Sch:Zoom");
    EXPECT_EQ(list.GetObject(0).fParameters, kArea + "Location.X=90|Location.Y=190|Corner.X=110|Corner.Y=210");
    EXPECT_EQ(list.GetObject(0).fDocument, "Sheet.SchDoc");
}

TEST(MessagePanelList, SchematicObjectsGiveTheirSheetAsDocument)
{
    const auto sheet = std::make_shared<sim::SimSchDocument>("C:\\Project\\Power.SchDoc");
    const auto comp = std::make_shared<sim::SimSchComponent>(TCoordRect{100, 200, 300, 400}, sheet);
    const auto param = std::make_shared<sim::SimSchParameter>(TLocation{50, 60}, sheet);
    TMessagePanelList list(-1);
    // A component's rectangle is widened by the border, 100 - 5 = 95 to 300 + 5 = 305, and its
    // sheet's file name wins over the document passed in. Without an object the passed name is
    // kept.
    EXPECT_EQ(list.AddWithSchZoom("A", "Given.SchDoc", "S", "comp", 1, comp, 5), 0);
    EXPECT_EQ(list.AddWithSchZoom("A", "Given.SchDoc", "S", "none", 1, nullptr, 5), 1);
    // A parameter gives a single location, so with border 0 both corners are the same point. This
    // method takes no document name, which is why a null parameter leaves the document empty.
    EXPECT_EQ(list.AddWithSchParamZoom("A", "S", "param", 1, param, 0), 2);
    EXPECT_EQ(list.AddWithSchParamZoom("A", "S", "no param", 1, nullptr, 0), 3);

    EXPECT_EQ(list.GetObject(0).fDocument, "Power.SchDoc");
    EXPECT_EQ(list.GetObject(0).fParameters, kArea + "Location.X=95|Location.Y=195|Corner.X=305|Corner.Y=405");
    EXPECT_EQ(list.GetObject(1).fDocument, "Given.SchDoc");
    EXPECT_EQ(list.GetObject(1).fProcess, "");
    EXPECT_EQ(list.GetObject(2).fDocument, "Power.SchDoc");
    EXPECT_EQ(list.GetObject(2).fParameters, kArea + "Location.X=50|Location.Y=60|Corner.X=50|Corner.Y=60");
    EXPECT_EQ(list.GetObject(3).fDocument, "");
    EXPECT_EQ(list.GetObject(3).fProcess, "");
}

TEST(MessagePanelList, OpenEntriesOnlyForFilesAndFoldersThatExist)
{
    const fs::path dir = fs::temp_directory_path() / ("vantrel-msg-" + std::to_string(::getpid()));
    fs::create_directories(dir / "Models");
    const std::string file = (dir / "board.xrf").string();
    std::ofstream(file) << "x";
    const std::string folder = (dir / "Models").string();

    TMessagePanelList list(-1);
    // Occupies position 0. The open methods return 0 when they refuse a path, so from here on a
    // successful add cannot be mistaken for a refusal.
    list.AddEntry("first", "", 0, "");
    EXPECT_EQ(list.AddWithOpenTextDocument("Report", file, "Xref", "Open", 2), 1);
    EXPECT_EQ(list.AddWithOpenFolder("Report", folder, "Models", "Open", 2), 2);
    // The folder is accepted with a trailing slash, but the document is the part after the last
    // separator, which is empty here.
    EXPECT_EQ(list.AddWithOpenFolder("Report", folder + "/", "Models", "Open", 2), 3);
    EXPECT_EQ(list.AddWithOpenTextDocument("Report", (dir / "missing.xrf").string(), "Xref", "Open", 2), 0);
    EXPECT_EQ(list.AddWithOpenTextDocument("Report", folder, "Xref", "a folder is no file", 2), 0);
    EXPECT_EQ(list.AddWithOpenFolder("Report", file, "Models", "a file is no folder", 2), 0);
    EXPECT_EQ(list.AddWithOpenFolder("Report", "", "Models", "empty", 2), 0);
    ASSERT_EQ(list.Count(), 4);

    EXPECT_EQ(list.GetObject(1).fDocument, "board.xrf");
    EXPECT_EQ(list.GetObject(1).fProcess, "Client:Navigate");
    EXPECT_EQ(list.GetObject(1).fParameters, "Mode=Go|Address=" + file);
    EXPECT_EQ(list.GetObject(2).fDocument, "Models");
    EXPECT_EQ(list.GetObject(2).fParameters, "Mode=Go|Address=" + folder);
    EXPECT_EQ(list.GetObject(3).fDocument, "");

    // A "|" in the path would smuggle a parameter in: the entry stays, without the action.
    const std::string odd = (dir / "a|Mode=Delete.txt").string();
    std::ofstream(odd) << "x";
    EXPECT_EQ(list.AddWithOpenTextDocument("Report", odd, "Xref", "Open", 2), 4);
    EXPECT_EQ(list.GetObject(4).fDocument, "a|Mode=Delete.txt");
    EXPECT_EQ(list.GetObject(4).fProcess, "");
    EXPECT_EQ(list.GetObject(4).fParameters, "");
    fs::remove_all(dir);
}

TEST(MessagePanelList, AddsAndInsertsKeepLineOrder)
{
    TMessagePanelList list(-1);
    list.AddEntry("Report", "S", -1, "X");
    // The lines go to the front as a block. Inserting each one at position 0 in turn would give C,
    // B, A.
    list.InsertFromStringList("Report", "S", 1, lines({"A", "B", "C"}));
    EXPECT_EQ(texts(list), (std::vector<std::string>{"A", "B", "C", "X"}));
    list.InsertEntry("Top", "S", 1, "T");
    list.AddFromStringList("Tail", "S", 1, lines({"Y", "Z"}));
    list.AddErrorsFromStringList("Run", lines({"E"}));
    list.InsertFromStringList("Report", "S", 1, rtl::TStringList());
    EXPECT_EQ(texts(list), (std::vector<std::string>{"T", "A", "B", "C", "X", "Y", "Z", "E"}));

    const TMessagePanelObject& error = list.GetObject(7);
    EXPECT_EQ(error.fClass, "Error");
    EXPECT_EQ(error.fSource, "Run");
    EXPECT_EQ(error.fImageIndex, 4);
    EXPECT_EQ(error.fDocument, "");
    // This is "X", added with -1 and pushed from position 0 to 4 by the four entries inserted
    // before it.
    EXPECT_EQ(list.GetObject(4).fImageIndex, 3);
    EXPECT_THROW(list.GetObject(8), rtl::EListError);
    EXPECT_THROW(list.GetObject(-1), rtl::EListError);
}

TEST(MessagePanelList, CopiesAreIndependentEntries)
{
    TMessagePanelObject rec("C", "D", "S", "T", 5);
    rec.fProcess = "PCB:Zoom";
    rec.fParameters = "Action=Redraw";
    TMessagePanelList list(-1);
    EXPECT_EQ(list.AddFromObject(rec), 0);
    rec.fMessageText = "changed";
    // Assigning the field does not convert -1; AddFromObject does, so the second entry ends up
    // with 3 while rec keeps -1.
    rec.fImageIndex = -1;
    EXPECT_EQ(list.AddFromObject(rec), 1);

    const TMessagePanelObject& copy = list.GetObject(0);
    EXPECT_EQ(copy.fClass, "C");
    EXPECT_EQ(copy.fDocument, "D");
    EXPECT_EQ(copy.fSource, "S");
    EXPECT_EQ(copy.fMessageText, "T");
    EXPECT_EQ(copy.fProcess, "PCB:Zoom");
    EXPECT_EQ(copy.fParameters, "Action=Redraw");
    EXPECT_EQ(copy.fImageIndex, 5);
    EXPECT_EQ(list.GetObject(1).fImageIndex, 3);

    TMessagePanelList other(-1);
    other.AddFromList(list);
    // Adding a list to itself must stop at the count it had at the start, 2, and end with 4
    // entries. A loop that compared with the growing count would not finish.
    other.AddFromList(other);
    EXPECT_EQ(texts(other), (std::vector<std::string>{"T", "changed", "T", "changed"}));
    // Entries are copied, not shared between lists, so this edit must not reach the source list.
    other.GetObject(0).fMessageText = "edited";
    EXPECT_EQ(list.GetObject(0).fMessageText, "T");
    other.FreeListObjects();
    EXPECT_EQ(other.Count(), 0);
}

TEST(MessagePanelList, ImageSampleHasOneEntryPerIcon)
{
    TMessagePanelList list(-1);
    list.PopulateWithImages();
    // Icons run from 0 to 300 inclusive, and an entry's position equals its icon number.
    ASSERT_EQ(list.Count(), 301);
    for (const int i : {0, 3, 54, 300}) {
        EXPECT_EQ(list.GetObject(i).fClass, std::to_string(i));
        EXPECT_EQ(list.GetObject(i).fImageIndex, i);
        EXPECT_EQ(list.GetObject(i).fMessageText, "");
    }
}

}  // namespace
