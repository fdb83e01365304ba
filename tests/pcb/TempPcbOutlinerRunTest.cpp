// Whole outline runs on a temporary PCB document beside the board's file: what the status says, which
// documents stay open, what is read back, and where the temporary files go.
#include <gtest/gtest.h>

#include <polyclipping/clipper.hpp>

#include <cmath>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "pcb/DesignRules.h"
#include "pcb/TempPcbOutliner.h"
#include "platform/host/sim/SimPcbFile.h"
#include "platform/host/sim/SimPcbServer.h"
#include "OutlineLoopCensus.h"
#include "support/BoardUnits.h"
#include "support/DocumentHost.h"
#include "support/FileBytes.h"
#include "support/PcbBoardFixture.h"

namespace {

namespace fs = std::filesystem;

using testsupport::kMil;
const TV7_Layer kMech1 = MechanicalLayerValue(1);

// The arguments of one run, with the defaults most cases share.
struct RunArgs {
    TV7_Layer Layer = TopLayerValue();
    TV7_Layer OutlineLayer = 0;
    std::string FeatureName = "Copper";
    bool TitleFromFeature = true;
    bool KeepTempPcb = false;
    bool Verify = false;
    bool Top = true;
    TOutliningAction Action = olTRACKS;
};

// Polygon shapes come back in Results and the outline of other objects in Outline; a polygon run
// leaves Outline empty.
struct RunResult {
    bool Made = false;
    rtl::TStringList Status;
    TOutlineLists Results;
    TBoardOutlineObjectList Outline;
};

struct OutlinerHost : testsupport::DocumentHost {
    testsupport::PcbBoardFixture f{""};
    std::shared_ptr<sim::SimPcbDocument> source;

    // The board has to be open as a file first: the run puts its temporary documents in that
    // file's folder, and the tests look for them there through PathOf.
    OutlinerHost() { source = OpenBoard(f.board, "Main.PcbDoc"); }

    RunResult Run(const RunArgs& a = {})
    {
        RunResult r;
        r.Made = OutlineLayerUsingTempPcb(f.board, a.Layer, a.OutlineLayer, r.Results, a.FeatureName,
                                          "MainOutLine.SLDPRT", r.Status, r.Outline, a.TitleFromFeature, false,
                                          a.KeepTempPcb, false, false, true, true, a.Verify, a.Top, a.Action);
        return r;
    }
    // The cast gives null both when the lookup finds nothing and when the document is of another
    // sort, so callers assert the result before using it.
    std::shared_ptr<sim::SimBoard> OpenTempBoard(const std::string& fileName) const
    {
        const auto document = std::dynamic_pointer_cast<sim::SimPcbDocument>(
            client->GetDocumentByPath(PathOf(fileName)));
        return document ? document->Board() : nullptr;
    }
    std::shared_ptr<IPCB_Board> CurrentBoard() const { return client->PcbServer()->GetCurrentPCBBoard(); }
};

std::vector<std::string> linesOf(const rtl::TStringList& list)
{
    std::vector<std::string> lines;
    for (int i = 0; i < list.Count(); ++i)
        lines.push_back(list[i]);
    return lines;
}

// "Elapsed Time for outlining ", the title, a blank and h:m:s.
bool isElapsedTimeLine(const std::string& line, const std::string& title)
{
    const std::string prefix = "Elapsed Time for outlining " + title + " ";
    if (line.rfind(prefix, 0) != 0)
        return false;
    const std::string time = line.substr(prefix.size());
    // The count comes first for a reason: two colons mean the text isn't empty, so front() and
    // back() have a character to read. A time such as 0:0:3 passes; the value itself varies from
    // run to run and isn't checked.
    return std::count(time.begin(), time.end(), ':') == 2 &&
           time.find_first_not_of("0123456789:") == std::string::npos && time.front() != ':' && time.back() != ':';
}

std::string lastLine(const rtl::TStringList& list) { return list.Count() ? list[list.Count() - 1] : std::string(); }

// The run is started on a board that is itself a temporary one. The text holding another board's
// path is what sets it apart from the equally named board in the next test, and it makes the run
// close the document instead of outlining it.
TEST(TempPcbOutlinerRun, AnOutliningTemporaryPcbIsClosedAndRefused)
{
    OutlinerHost h;
    testsupport::PcbBoardFixture temp{""};
    temp.AddText(0, 2000000, h.PathOf("Main.PcbDoc"), 600000, 0, BottomLayerValue());
    h.OpenBoard(temp.board, "Top LayerTracksOutline.PcbDoc");
    // Called directly, since Run would pass the host's own source board.
    const auto status = [&] {
        RunResult r;
        r.Made = OutlineLayerUsingTempPcb(temp.board, TopLayerValue(), 0, r.Results, "Copper", "", r.Status, r.Outline,
                                          true, false, false, false, false, true, true, false, true, olTRACKS);
        return r;
    }();
    EXPECT_FALSE(status.Made);
    EXPECT_EQ(linesOf(status.Status), std::vector<std::string>{"Cannot run Check for Outlining on this document"});
    EXPECT_FALSE(h.client->IsDocumentOpen(h.PathOf("Top LayerTracksOutline.PcbDoc")));
}

TEST(TempPcbOutlinerRun, ABoardNamedLikeItsTemporaryPcbIsNeverReplaced)
{
    // A plain DocumentHost, so that the board open is just the one whose file name equals the
    // temporary name for its own top layer tracks. It carries no source path and must not be taken
    // for a leftover: the run announces itself, makes nothing, and leaves the file byte for byte
    // as it was.
    testsupport::DocumentHost h;
    testsupport::PcbBoardFixture f{""};
    f.AddTrack(f.kOriginX, f.kOriginY, f.kOriginX + 100 * kMil, f.kOriginY);
    h.OpenBoard(f.board, "Top LayerTracksOutline.PcbDoc");
    const std::string before = sim::BoardFileText(*f.board, h.folder.Path());
    RunResult r;
    r.Made = OutlineLayerUsingTempPcb(f.board, TopLayerValue(), 0, r.Results, "Copper", "", r.Status, r.Outline, true,
                                      false, false, false, false, true, true, false, true, olTRACKS);
    EXPECT_FALSE(r.Made);
    EXPECT_EQ(linesOf(r.Status), std::vector<std::string>{"Outlining Top Layer_Tracks|Copper"});
    EXPECT_TRUE(h.client->IsDocumentOpen(h.PathOf("Top LayerTracksOutline.PcbDoc")));
    EXPECT_EQ(test_support::ReadFileBytes(h.PathOf("Top LayerTracksOutline.PcbDoc")), before);
}

TEST(TempPcbOutlinerRun, AnActionWithoutATemporaryNameOnlyAnnouncesItself)
{
    OutlinerHost h;
    h.f.AddTrack(0, 0, 100 * kMil, 0);
    const auto documents = h.client->Documents().size();
    // None of these actions gives a title either, so the status line ends after its blank.
    for (const TOutliningAction action : {olALLSELECTED, olSOLDERMASK, olNONE}) {
        RunArgs a;
        a.Action = action;
        const auto r = h.Run(a);
        EXPECT_FALSE(r.Made) << action;
        EXPECT_EQ(linesOf(r.Status), std::vector<std::string>{"Outlining "}) << action;
    }
    EXPECT_EQ(h.client->Documents().size(), documents);
}

// Nothing to outline counts as success, not as failure. The temporary document is still closed,
// its file removed and the source board made current again, just as after a run that found
// something.
TEST(TempPcbOutlinerRun, AnEmptyLayerSucceedsAndLeavesNoTemporaryDocument)
{
    OutlinerHost h;
    h.f.AddTrack(0, 0, 100 * kMil, 0);  // on the top layer: the bottom layer is empty
    // The simulated options record each switching of the rule check, so the test can see after the
    // run that it was off in between.
    const auto options = std::dynamic_pointer_cast<sim::SimSystemOptions>(h.client->PcbServer()->SystemOptions());
    RunArgs a;
    a.Layer = BottomLayerValue();
    a.Top = false;
    a.Action = olBOTTOMTRACKS;
    const auto r = h.Run(a);
    EXPECT_TRUE(r.Made);
    const std::string path = h.PathOf("Bottom LayerTracksOutline.PcbDoc");
    const auto lines = linesOf(r.Status);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "Outlining Bottom Layer_Tracks|Copper");
    EXPECT_EQ(lines[1], "No Objects to Outline for Bottom Layer_Tracks|Copper");
    EXPECT_EQ(lines[2], "Closed Temp PCB " + path);
    EXPECT_TRUE(isElapsedTimeLine(lines[3], "Bottom Layer_Tracks|Copper")) << lines[3];
    EXPECT_EQ(r.Outline.Count(), 0);
    EXPECT_FALSE(h.client->IsDocumentOpen(path));
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(h.CurrentBoard(), h.f.board);
    // The online rule check was off meanwhile and is on again.
    ASSERT_FALSE(options->OnlineDrcSwitches().empty());
    EXPECT_FALSE(options->OnlineDrcSwitches().front());
    EXPECT_TRUE(options->GetState_DoOnlineDRC());
}

TEST(TempPcbOutlinerRun, AKeptTemporaryPcbCarriesTheOutlineAndTheSourceNames)
{
    OutlinerHost h;
    const TCoord x = h.f.kOriginX, y = h.f.kOriginY;
    // The track is 20 mil wide, so its edges lie 10 mil from the centre line: x from 90 to 310 mil
    // and y from 90 to 110. The checks below add the gap of 100 units on each side.
    h.f.AddTrack(x + 100 * kMil, y + 100 * kMil, x + 300 * kMil, y + 100 * kMil, 20 * kMil);
    // Its ends are 1500 units apart, yet it counts as zero length; the second status line reports
    // it as the one deleted element.
    h.f.AddTrack(x + 900 * kMil, y + 900 * kMil, x + 900 * kMil + 1500, y + 900 * kMil, 20 * kMil);  // zero length
    const auto options = std::dynamic_pointer_cast<sim::SimSystemOptions>(h.client->PcbServer()->SystemOptions());
    RunArgs a;
    a.KeepTempPcb = true;
    a.Verify = true;
    const auto r = h.Run(a);
    EXPECT_TRUE(r.Made);
    EXPECT_EQ(linesOf(r.Status)[0], "Checking Top Layer_Tracks|Copper");
    EXPECT_EQ(linesOf(r.Status)[1], "Deleted zero length elements before polygon pour : 1");
    EXPECT_EQ(linesOf(r.Status)[2], "No Gap Errors for : Top Layer");

    // Read back relative to the origin: one loop round the track grown by the zero-clearance gap.
    TOutlineLists loops;
    ASSERT_TRUE(r.Outline.CreateShapesWithErrorList(1000, loops));
    ASSERT_EQ(loops.Count(), 1);
    double xl, yl, xh, yh;
    loops[0]->GetBoundingRectangle(xl, yl, xh, yh);
    EXPECT_NEAR(xl, 90 * kMil - 100, 1);
    EXPECT_NEAR(xh, 310 * kMil + 100, 1);
    EXPECT_NEAR(yl, 90 * kMil - 100, 1);
    EXPECT_NEAR(yh, 110 * kMil + 100, 1);

    // OutlineLayer 0 put the outline on Mechanical 1; the document stays, marked with its source.
    const auto temp = h.OpenTempBoard("Top LayerTracksOutline.PcbDoc");
    ASSERT_TRUE(temp);
    int outlineTracks = 0;
    for (const auto& object : temp->Objects())
        if (const auto track = std::dynamic_pointer_cast<sim::SimTrack>(object))
            outlineTracks += track->GetState_V7Layer() == kMech1 && track->Data().Width == 20000;
    EXPECT_GT(outlineTracks, 0);
    EXPECT_TRUE(IsOutliningTempPcb(temp));
    EXPECT_EQ(temp->GetState_CurrentLayer(), kMech1);
    EXPECT_EQ(h.CurrentBoard(), h.f.board);
    EXPECT_EQ(options->PolygonRepourSwitches().back(), eAlwaysRepour);
    EXPECT_TRUE(options->GetState_DoOnlineDRC());

    // A second run closes the kept document and makes a fresh one.
    const auto again = h.Run(a);
    EXPECT_TRUE(again.Made);
    // `temp` still holds the first board, so its memory can't be used again and a different
    // pointer really means a new board.
    EXPECT_NE(h.OpenTempBoard("Top LayerTracksOutline.PcbDoc"), temp);
}

TEST(TempPcbOutlinerRun, OverlayTextsAreOutlinedFromTheirStrokes)
{
    OutlinerHost h;
    h.f.AddText(h.f.kOriginX + 100 * kMil, h.f.kOriginY + 100 * kMil, "T");
    RunArgs a;
    a.Layer = LayerFromV6(eV6_TopOverlay);
    a.Action = olOVERLAYTEXT;
    const auto r = h.Run(a);
    EXPECT_TRUE(r.Made);
    const auto lines = linesOf(r.Status);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Text Objects placed as Sketch Text : 1"), lines.end());
    TOutlineLists loops;
    ASSERT_TRUE(r.Outline.CreateShapesWithErrorList(1000, loops));
    // The strokes of a T touch each other, so once grown they merge into a single loop without a
    // hole.
    EXPECT_EQ(loops.Count(), 1);
    double xl, yl, xh, yh;
    loops[0]->GetBoundingRectangle(xl, yl, xh, yh);
    EXPECT_GT(xl, 90 * kMil);
    EXPECT_LT(xh, 200 * kMil);
}

TEST(TempPcbOutlinerRun, ALayerNameNeverLeadsOutOfTheBoardsFolder)
{
    OutlinerHost h;
    // Joined to the folder as it stands, this name would lead to the parent folder. The slash is
    // expected to become an underscore, which turns ../x into .._x and keeps the file inside.
    h.f.board->Stack()->CopperLayers().front()->SetState_LayerName("../x");
    h.f.AddTrack(h.f.kOriginX, h.f.kOriginY, h.f.kOriginX + 100 * kMil, h.f.kOriginY);
    const fs::path outside = h.folder.Path().parent_path() / "xTracksOutline.PcbDoc";
    const fs::path inside = h.folder.Path() / ".._xTracksOutline.PcbDoc";
    {
        // The inner block closes the stream, so the text is on disk before the run begins. It
        // isn't a board file, so reading it as one at the end would fail if it were still there.
        std::ofstream earlier(inside);
        earlier << "an earlier temporary document";
    }
    RunArgs a;
    a.KeepTempPcb = true;
    EXPECT_TRUE(h.Run(a).Made);
    EXPECT_FALSE(fs::exists(outside));
    ASSERT_TRUE(fs::exists(inside));
    EXPECT_TRUE(h.OpenTempBoard(inside.filename().string()));
    // The earlier file was replaced by the new document.
    EXPECT_NO_THROW(sim::ReadBoardFile(inside));
}

// Polygon shapes aren't grown by the gap: the first one's bounds are exactly the corners it was
// drawn with, less the origin. The results keep the order in which the polygons were added.
TEST(TempPcbOutlinerRun, PolygonsGiveTheirRegionShapesRelativeToTheOrigin)
{
    OutlinerHost h;
    const TCoord x = h.f.kOriginX, y = h.f.kOriginY;
    h.f.AddPolygon(x + 100 * kMil, y + 100 * kMil, x + 300 * kMil, y + 200 * kMil, "GND");
    h.f.AddPolygon(x + 400 * kMil, y + 100 * kMil, x + 500 * kMil, y + 200 * kMil, "GND");
    RunArgs a;
    a.Action = olPOLYGONS;
    const auto r = h.Run(a);
    EXPECT_TRUE(r.Made);
    ASSERT_EQ(r.Results.Count(), 2);
    for (const auto& shape : r.Results)
        EXPECT_TRUE(shape->fIsAltiumPolygon);
    double xl, yl, xh, yh;
    r.Results[0]->GetBoundingRectangle(xl, yl, xh, yh);
    EXPECT_EQ((std::vector<double>{xl, yl, xh, yh}),
              (std::vector<double>{100 * kMil, 100 * kMil, 300 * kMil, 200 * kMil}));
    EXPECT_EQ(r.Outline.Count(), 0);
    EXPECT_FALSE(h.client->IsDocumentOpen(h.PathOf("Top LayerPolygonOutline.PcbDoc")));
}

// The first polygon decides: although the second keeps the fixture's default hatch, the run gives
// no shapes at all. Unlike a success, the failure leaves the document open, and the elapsed time
// is still the last line.
TEST(TempPcbOutlinerRun, AHatchedFirstPolygonFailsAndKeepsTheDocument)
{
    OutlinerHost h;
    h.f.AddPolygon(h.f.kOriginX, h.f.kOriginY, h.f.kOriginX + 100 * kMil, h.f.kOriginY + 100 * kMil)
        ->SetState_PolyHatchStyle(ePolyHatch45);
    h.f.AddPolygon(h.f.kOriginX + 200 * kMil, h.f.kOriginY, h.f.kOriginX + 300 * kMil, h.f.kOriginY + 100 * kMil);
    RunArgs a;
    a.Action = olPOLYGONS;
    const auto r = h.Run(a);
    EXPECT_FALSE(r.Made);
    EXPECT_EQ(r.Results.Count(), 0);
    EXPECT_TRUE(h.client->IsDocumentOpen(h.PathOf("Top LayerPolygonOutline.PcbDoc")));
    EXPECT_TRUE(isElapsedTimeLine(lastLine(r.Status), "Top Layer_Polygons|Copper")) << lastLine(r.Status);
}

TEST(TempPcbOutlinerRun, SplitPlanesOpenInTheBoardsFolder)
{
    OutlinerHost h;
    TBoardOutlineObjectList shapes;
    shapes.AddRectangleAsLines(0, 0, 100 * kMil, 100 * kMil, 0);
    // A bare file name would land in the working directory, so the test notes it to check that
    // nothing was written there.
    const auto cwd = fs::current_path();
    OutlineSplitPlanesUsingTempPcb(h.f.board, PlaneLayerValue(1), 0, "Plane", "MainOutLine.SLDPRT", shapes, true,
                                   olPLANES);
    // The run changes the list it is given: the first line now has 50000, while the tracks placed
    // on the board are 20000 wide.
    EXPECT_EQ(shapes[0]->fWidthOrHeight, 50000);
    EXPECT_TRUE(h.client->IsDocumentOpen(h.PathOf("GNDPlaneOutline.PcbDoc")));
    EXPECT_FALSE(fs::exists(cwd / "GNDPlaneOutline.PcbDoc"));
    const auto temp = h.OpenTempBoard("GNDPlaneOutline.PcbDoc");
    ASSERT_TRUE(temp);
    int placed = 0;
    for (const auto& object : temp->Objects())
        if (const auto track = std::dynamic_pointer_cast<sim::SimTrack>(object))
            placed += track->GetState_V7Layer() == TopLayerValue() && track->Data().Width == 20000;
    EXPECT_EQ(placed, 4);
}

// --- The solid method against an independent union ---

using ClipperLib::IntPoint;
using ClipperLib::Path;
using ClipperLib::Paths;

constexpr double kGap = 100;  // the zero-clearance rule's gap
constexpr double kPi = 3.14159265358979323846;

// Turns an arc into a chain of points at most stepDegrees apart, both ends included: 225 degrees
// in steps of 0.25 give 900 steps and 901 points. `from` and `to` must differ, as equal angles
// give no steps to divide by.
Path circlePath(double cx, double cy, double r, double from, double to, double stepDegrees)
{
    Path path;
    const int steps = static_cast<int>(std::ceil(std::fabs(to - from) / stepDegrees));
    for (int i = 0; i <= steps; ++i) {
        const double a = (from + (to - from) * i / steps) * kPi / 180;
        path.push_back(IntPoint(std::llround(cx + r * std::cos(a)), std::llround(cy + r * std::sin(a))));
    }
    return path;
}

// Grows a centre line into the area its stroke covers plus the gap, with round ends like a
// track's. The offset counts from the centre line, so a 40 mil track needs 20 mil and the 100
// units of kGap.
Paths grownOpen(const Path& centreLine, double halfWidth)
{
    ClipperLib::ClipperOffset offset;
    offset.ArcTolerance = 2;
    offset.AddPath(centreLine, ClipperLib::jtRound, ClipperLib::etOpenRound);
    Paths grown;
    offset.Execute(grown, halfWidth + kGap);
    return grown;
}

// The corners run anticlockwise, which gives the path a positive area and winding. The union
// counts on this direction, so a rectangle meant as a hole has to be reversed.
Path rectanglePath(double xl, double yl, double xh, double yh)
{
    return {IntPoint(std::llround(xl), std::llround(yl)), IntPoint(std::llround(xh), std::llround(yl)),
            IntPoint(std::llround(xh), std::llround(yh)), IntPoint(std::llround(xl), std::llround(yh))};
}

using testsupport::LoopCensus;
using testsupport::censusOf;

// Walks the tree from the node's children down, so the root, which has no contour, isn't counted.
// The census is handed into each call and taken back, which carries the sums through all levels.
LoopCensus censusOf(const ClipperLib::PolyNode& node, LoopCensus census = {})
{
    for (const auto* child : node.Childs) {
        (child->IsHole() ? census.holes : census.outers) += 1;
        // Clipper gives holes a negative area, so plain adding leaves the net area.
        census.area += ClipperLib::Area(child->Contour);
        census = censusOf(*child, census);
    }
    return census;
}

// Each object is drawn twice, on the board and as a grown path for Clipper, and the loops the run
// returns must agree with the union in number, holes and area. The second drawing doesn't use the
// outliner, so an error in its growing or joining shows up as a difference.
TEST(TempPcbOutlinerRun, SolidMethodMatchesTheUnionOfTheGrownObjects)
{
    OutlinerHost h;
    // Relative coordinates: the board and the expected union are both drawn from its origin.
    const TCoord ox = h.f.kOriginX, oy = h.f.kOriginY;
    const auto at = [](double mil) { return static_cast<TCoord>(mil * kMil); };
    Paths objects;
    const auto addTrack = [&](double x1, double y1, double x2, double y2, double width) {
        h.f.AddTrack(ox + at(x1), oy + at(y1), ox + at(x2), oy + at(y2), at(width));
        const auto grown = grownOpen({IntPoint(at(x1), at(y1)), IntPoint(at(x2), at(y2))}, at(width) / 2.0);
        objects.insert(objects.end(), grown.begin(), grown.end());
    };
    addTrack(100, 100, 500, 100, 40);
    addTrack(300, 50, 300, 300, 30);  // crosses the first
    addTrack(100, 400, 200, 400, 10); // alone
    // An arc whose far end runs into the first track's end.
    h.f.AddArc(ox + at(560), oy + at(150), at(60), 0, 225, at(20));
    // The arc ends at 225 degrees, about 42 mil left of and below its centre, near (518, 108).
    // That is some 19 mil from the first track's end at (500, 100), within the track's half width
    // of 20, so the two merge.
    const auto arc = grownOpen(circlePath(at(560), at(150), at(60), 0, 225, 0.25), at(20) / 2.0);
    objects.insert(objects.end(), arc.begin(), arc.end());
    // A round pad at the first track's start and a rectangular one on the second's end.
    h.f.AddPad(ox + at(100), oy + at(100), at(50), at(50), eRounded, 0, 0, TopLayerValue());
    objects.push_back(circlePath(at(100), at(100), at(25) + kGap, 0, 360, 0.25));
    h.f.AddPad(ox + at(300), oy + at(300), at(60), at(40), eRectangular, 0, 0, TopLayerValue());
    objects.push_back(rectanglePath(at(270) - kGap, at(280) - kGap, at(330) + kGap, at(320) + kGap));
    // A region touching the second track, with a hole: the union gets a hole, the pour an island.
    h.f.AddRegion({{ox + at(310), oy + at(200)}, {ox + at(450), oy + at(200)}, {ox + at(450), oy + at(280)},
                   {ox + at(310), oy + at(280)}},
                  {{{ox + at(360), oy + at(220)}, {ox + at(360), oy + at(260)}, {ox + at(420), oy + at(260)},
                    {ox + at(420), oy + at(220)}}});
    objects.push_back(rectanglePath(at(310) - kGap, at(200) - kGap, at(450) + kGap, at(280) + kGap));
    Path hole = rectanglePath(at(360) + kGap, at(220) + kGap, at(420) - kGap, at(260) - kGap);
    // Reversed so that its winding of -1 cancels the region's +1 and the non-zero rule leaves the
    // hole empty. Left as built, the winding would be 2 and the hole filled.
    ClipperLib::ReversePath(hole);
    objects.push_back(hole);

    ClipperLib::Clipper clipper;
    clipper.AddPaths(objects, ClipperLib::ptSubject, true);
    ClipperLib::PolyTree united;
    ASSERT_TRUE(clipper.Execute(ClipperLib::ctUnion, united, ClipperLib::pftNonZero, ClipperLib::pftNonZero));
    const LoopCensus expected = censusOf(united);
    // Checks the expected union itself first: the joined objects and the lone track make two outer
    // loops, and the region has the one hole.
    ASSERT_EQ(expected.outers, 2);
    ASSERT_EQ(expected.holes, 1);

    const std::string before = sim::BoardFileText(*h.f.board, h.folder.Path());
    const auto r = h.Run();
    ASSERT_TRUE(r.Made);
    EXPECT_EQ(sim::BoardFileText(*h.f.board, h.folder.Path()), before);

    TOutlineLists loops;
    ASSERT_TRUE(r.Outline.CreateShapesWithErrorList(1000, loops));
    for (const auto& loop : loops)
        EXPECT_NE(loop->fListName, TBoardOutlineObjectList::GapErrorListName);
    const LoopCensus found = censusOf(loops);
    EXPECT_EQ(found.outers, expected.outers);
    EXPECT_EQ(found.holes, expected.holes);
    EXPECT_LT(std::fabs(found.area - expected.area) / expected.area, 1e-3)
        << found.area << " against " << expected.area;
    // The lone track's loop is the track grown by the rule's gap, to the unit.
    int lone = 0;
    for (const auto& loop : loops) {
        double xl, yl, xh, yh;
        loop->GetBoundingRectangle(xl, yl, xh, yh);
        // The other objects end at 320 mil plus the gap, so a loop starting above 380 can only be
        // the lone track's. Its bounds follow from 10 mil of width: 5 less than y 400 is 395, and
        // 5 less than x 100 is 95, before the gap.
        if (yl < at(380))
            continue;
        ++lone;
        EXPECT_EQ((std::vector<double>{xl, yl, xh, yh}),
                  (std::vector<double>{at(95) - kGap, at(395) - kGap, at(205) + kGap, at(405) + kGap}));
    }
    EXPECT_EQ(lone, 1);
}

}  // namespace
