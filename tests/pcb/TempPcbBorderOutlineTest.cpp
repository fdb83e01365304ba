// The outline from the border tracks of an unhatched pour: the clean-up and gap ladder on the outline
// layer, the finish (closure check, texts, hole refit, read-back) and the error report of a failed run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "OutlineLoopCensus.h"
#include "pcb/BoardContext.h"
#include "pcb/BoardIterators.h"
#include "pcb/DesignRules.h"
#include "pcb/GapClosing.h"
#include "pcb/TempPcbOutliner.h"
#include "platform/host/sim/SimPcbFile.h"
#include "support/BoardUnits.h"
#include "support/DocumentHost.h"
#include "support/PcbBoardFixture.h"

namespace {

using testsupport::kMil;
// The layer on which the tests draw their outlines and later look for what is left of them.
const TV7_Layer kMech1 = MechanicalLayerValue(1);

std::vector<std::string> linesOf(const rtl::TStringList& list)
{
    std::vector<std::string> lines;
    for (int i = 0; i < list.Count(); ++i)
        lines.push_back(list[i]);
    return lines;
}

// Compares whole lines, so a status line that merely contains the text does not count.
bool hasLine(const rtl::TStringList& list, const std::string& line)
{
    const auto lines = linesOf(list);
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The options of one run. The defaults describe a plain run over the tracks of the top layer with
// the border-track method, so a test sets only what it is about.
struct Flags {
    TV7_Layer Layer = TopLayerValue();
    TOutliningAction Action = olTRACKS;
    // Chooses the solid method, which reads back tracks only, instead of the border tracks.
    bool Solid = false;
    bool Retract = false;
    // An outline that does not close is read back all the same, and the run counts as made.
    bool SketchOnly = false;
    // Only checks the layer: the outcome is reported, but no outline is read back.
    bool Verify = false;
    bool PadsWithTracks = true;
};

// What one run leaves behind. Status holds the log lines in order, and Outline the elements read
// back, which stay empty after a failed or a verifying run.
struct RunResult {
    bool Made = false;
    rtl::TStringList Status;
    TOutlineLists Results;
    TBoardOutlineObjectList Outline;
};

// A simulated host with one board opened as its main document. The fixture is a member and so
// exists before the constructor body opens its board.
struct BorderHost : testsupport::DocumentHost {
    testsupport::PcbBoardFixture f{""};
    BorderHost() { OpenBoard(f.board, "Main.PcbDoc"); }

    // Mils to board units, counted from the board origin: X(100) is the origin plus 100 * kMil.
    // The cast cuts off fractions of a unit.
    TCoord X(double mil) const { return f.kOriginX + static_cast<TCoord>(mil * kMil); }
    TCoord Y(double mil) const { return f.kOriginY + static_cast<TCoord>(mil * kMil); }

    RunResult Run(const Flags& a = {})
    {
        RunResult r;
        // The options go in as a row of neighbouring bools in another order than Flags declares
        // them: Retract, SketchOnly, Solid, PadsWithTracks, Verify. A swap would compile without
        // complaint, so change this call with care.
        r.Made = OutlineLayerUsingTempPcb(f.board, a.Layer, 0, r.Results, "Copper", "MainOutLine.SLDPRT", r.Status,
                                          r.Outline, true, false, false, a.Retract, a.SketchOnly, a.Solid,
                                          a.PadsWithTracks, a.Verify, true, a.Action);
        return r;
    }
    std::shared_ptr<sim::SimBoard> TempBoard(const std::string& fileName) const
    {
        // Null if no document of this name is open or it is not a PCB document, so tests can
        // assert on the result to see whether the temporary board was kept.
        const auto document =
            std::dynamic_pointer_cast<sim::SimPcbDocument>(client->GetDocumentByPath(PathOf(fileName)));
        return document ? document->Board() : nullptr;
    }
    // A region about 200 x 100 mil whose top side steps down and left in `pieces` pieces of 1800: the
    // pour's border there (the region grown by 100) is made of pieces the clean-up deletes as zero
    // length, leaving a gap of 1800 for one piece, about 2400 for two and 3900 for three.
    void AddSteppedRegion(int pieces, TV7_Layer layer)
    {
        std::vector<sim::SimPoint> outline{{X(100), Y(100)}, {X(300), Y(100)}, {X(300), Y(200)}};
        TCoord x = X(200), y = Y(200);
        // The top side coming from (300, 200) ends here, and the stairs begin.
        outline.push_back({x, y});
        // Even pieces go down and odd ones left. Three pieces go down, left and down again, ending
        // 1800 to the left of the start and 3600 below it.
        for (int i = 0; i < pieces; ++i) {
            (i % 2 == 0 ? y : x) -= 1800;
            outline.push_back({x, y});
        }
        // A long side turning away from the last piece, so that it continues none.
        if (pieces % 2 == 0) {
            // An even number of pieces ends with a step to the left, and a side going left would
            // simply lengthen it. So the outline turns up to 260 first.
            outline.push_back({x, Y(260)});
            outline.push_back({X(100), Y(260)});
        } else {
            // An odd number ends with a step down, so the side can go straight to the left.
            outline.push_back({X(100), y});
        }
        f.AddRegion(outline, {}, layer);
    }
};

// --- The ladder on a drawn outline layer ---


struct LadderCase {
    const char* name;
    TV7_Layer layer;
    TOutliningAction action;
    TCoord gap;
    bool smallArc;  // a small arc hangs off the gap's left end
    // Expected both as the result of the closing call and as that of a separate gap search
    // afterwards.
    bool gapsRemain;
    // The status line of the step at which the ladder stopped, which must be the last one written.
    const char* lastLine;
};

// A gap of 1500 closes at the first step. One of 2500 needs the moderate step, which the cases
// show for the top and bottom layers and for overlay text, but not for an inner layer or an
// overlay without text. A gap of 4000 stays open in each case that has one.
TEST(TempPcbBorderOutline, TheGapLadderClimbsAsFarAsTheLayerAllows)
{
    const TV7_Layer top = TopLayerValue(), mid = MidLayerValue(1), overlay = LayerFromV6(eV6_TopOverlay);
    const LadderCase cases[] = {
        {"1500 closes at once", top, olTRACKS, 1500, false, false, kGapsClosedSimpleText},
        {"2500 on the top layer", top, olTRACKS, 2500, false, false, kGapsClosedModerateText},
        {"2500 on the bottom layer", BottomLayerValue(), olTRACKS, 2500, false, false, kGapsClosedModerateText},
        {"2500 on an inner layer", mid, olTRACKS, 2500, false, true, kGapsNotClosedText},
        {"4000 on the top layer", top, olTRACKS, 4000, false, true, kGapsNotClosedText},
        {"overlay text", overlay, olOVERLAYTEXT, 2500, true, false, kTextGapsClosedModerateText},
        {"overlay text too wide", overlay, olOVERLAYTEXT, 4000, true, true, kGapsNotClosedText},
        {"overlay without text", overlay, olOVERLAYS, 2500, true, true, kGapsNotClosedText},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BorderHost h;
        auto& f = h.f;
        const TCoord x = f.kOriginX + 100 * kMil, y = f.kOriginY + 100 * kMil, side = 200 * kMil, a = 100 * kMil;
        // A square whose bottom side is broken after a.
        f.AddTrack(x, y, x + a, y, kMil, kMech1);
        // Only the start of this track moves with the gap. The other corners meet exactly, so the
        // square has this one opening and no other.
        f.AddTrack(x + a + c.gap, y, x + side, y, kMil, kMech1);
        f.AddTrack(x + side, y, x + side, y + side, kMil, kMech1);
        f.AddTrack(x + side, y + side, x, y + side, kMil, kMech1);
        f.AddTrack(x, y + side, x, y, kMil, kMech1);
        // The centre lies 4000 below the gap's left end, so the arc's start at 90 degrees falls
        // exactly on that end. It is about 2800 long.
        if (c.smallArc)  // 40 degrees of radius 4000 from the gap's left end, away from the gap
            f.AddArc(x + a, y - 4000, 4000, 90, 130, kMil, kMech1);
        rtl::TStringList status;
        // The result is true when gaps remain, so false is the success. The same board serves as
        // source and as outline board here.
        EXPECT_EQ(CloseOutlineLayerGaps(f.board, f.board, c.layer, kMech1, c.action, status), c.gapsRemain)
            << testing::PrintToString(linesOf(status));
        ASSERT_GT(status.Count(), 0);
        EXPECT_EQ(status[status.Count() - 1], c.lastLine);
        // Only the overlay text action removes small arcs; with the plain overlay action the arc
        // stays and the gap with it.
        EXPECT_EQ(hasLine(status, "Deleted 1 small arcs"), c.smallArc && c.action == olOVERLAYTEXT);
        TInterfaceList gaps;
        rtl::TStringList log;
        // Searches the layer again, so that the result above is checked against the tracks that
        // are really there.
        EXPECT_EQ(FindOutlineGaps(f.board, kMech1, gaps, log), c.gapsRemain);
    }
}

TEST(TempPcbBorderOutline, CleanUpDeletesShortAndDuplicateElementsFirst)
{
    BorderHost h;
    auto& f = h.f;
    const TCoord x = f.kOriginX, y = f.kOriginY, side = 100 * kMil;
    f.AddTrack(x, y, x + side, y, kMil, kMech1);
    f.AddTrack(x, y, x + side, y, kMil, kMech1);  // duplicate
    f.AddTrack(x + side, y, x + side, y + side, kMil, kMech1);
    f.AddTrack(x + side, y + side, x, y + side, kMil, kMech1);
    f.AddTrack(x, y + side, x, y, kMil, kMech1);
    f.AddTrack(x + 300 * kMil, y, x + 300 * kMil + 2000, y, kMil, kMech1);  // 2000 long: zero length
    rtl::TStringList status;
    // False means closed: with the duplicate and the short stray track gone, the square has no
    // open ends.
    EXPECT_FALSE(CloseOutlineLayerGaps(f.board, f.board, TopLayerValue(), kMech1, olTRACKS, status))
        << testing::PrintToString(linesOf(status));
    EXPECT_TRUE(hasLine(status, "Deleted 1 duplicate Tracks"));
    TInterfaceList tracks;
    CollectBoardPrimitives(f.board, tracks, TObjectSet{eTrackObject}, TV6_LayerSet{LayerToV6(kMech1)});
    // Six tracks were drawn. The duplicate and the one 2000 long are deleted, which leaves the
    // four sides.
    EXPECT_EQ(tracks.size(), 4u);
}

// A pour that left no border tracks normally ends the run. If the source layer holds a TrueType
// text, the run goes on, as that text can still supply an outline.
TEST(TempPcbBorderOutline, ABorderlessPourGoesOnOnlyForTrueTypeText)
{
    for (const bool trueType : {false, true}) {
        SCOPED_TRACE(trueType ? "TrueType text on the layer" : "stroke text on the layer");
        BorderHost h;
        // A second fixture plays the temporary board. Its polygon gets no tracks or arcs, so there
        // is no border to move.
        testsupport::PcbBoardFixture temp{""};
        const auto polygon = temp.AddPolygon(h.X(0), h.Y(0), h.X(100), h.Y(100));
        h.f.AddText(h.X(10), h.Y(10), "T", 600000, 0, TopLayerValue())->SetState_UseTTFonts(trueType);
        EXPECT_EQ(MovePolygonBorderToOutlineLayer(temp.board, h.f.board, TopLayerValue(), kMech1), trueType);
        TInterfaceList polygons;
        CollectBoardPrimitives(temp.board, polygons, TObjectSet{ePolyObject}, TV6_LayerSet{eV6_TopLayer});
        // The polygon is removed from the temporary board only when the run goes on; otherwise it
        // stays where it is.
        EXPECT_EQ(polygons.empty(), trueType);
    }
}

// --- Whole runs with the border-track method ---
// The read-back closed into loops, arcs stroked, counted.
testsupport::LoopCensus censusOf(TBoardOutlineObjectList& outline)
{
    TOutlineLists loops;
    EXPECT_TRUE(outline.CreateShapesWithErrorList(1000, loops));
    for (const auto& loop : loops) {
        // A chain that does not close is returned under this list name, so a loop carrying it
        // would make the counts meaningless.
        EXPECT_NE(loop->fListName, TBoardOutlineObjectList::GapErrorListName);
        loop->StrokeArcs(1000);
    }
    return testsupport::censusOf(loops);
}

TEST(TempPcbBorderOutline, BorderAndSolidMethodsGiveTheSameLoops)
{
    BorderHost h;
    h.f.AddTrack(h.X(100), h.Y(100), h.X(500), h.Y(100), 40 * kMil);
    h.f.AddTrack(h.X(300), h.Y(50), h.X(300), h.Y(300), 30 * kMil);  // crosses the first
    h.f.AddTrack(h.X(100), h.Y(400), h.X(200), h.Y(400), 10 * kMil); // alone
    // The arc ends at 225 degrees, near (518, 108), about 19 mil from the end of the first track
    // at (500, 100). The half widths 20 and 10 reach 30 mil together, so the two overlap and share
    // one loop.
    h.f.AddArc(h.X(560), h.Y(150), 60 * kMil, 0, 225, 20 * kMil);
    h.f.AddPad(h.X(100), h.Y(100), 50 * kMil, 50 * kMil, eRounded, 0, 0, TopLayerValue());
    h.f.AddPad(h.X(300), h.Y(300), 60 * kMil, 40 * kMil, eRectangular, 0, 0, TopLayerValue());
    // A ring of four tracks: its loop has a hole.
    h.f.AddTrack(h.X(700), h.Y(300), h.X(900), h.Y(300), 20 * kMil);
    h.f.AddTrack(h.X(900), h.Y(300), h.X(900), h.Y(500), 20 * kMil);
    h.f.AddTrack(h.X(900), h.Y(500), h.X(700), h.Y(500), 20 * kMil);
    h.f.AddTrack(h.X(700), h.Y(500), h.X(700), h.Y(300), 20 * kMil);

    Flags border;
    // Both runs work on the same board, so any difference between the loops comes from the method.
    auto byBorder = h.Run(border);
    Flags solid;
    solid.Solid = true;
    auto bySolid = h.Run(solid);
    ASSERT_TRUE(byBorder.Made) << testing::PrintToString(linesOf(byBorder.Status));
    ASSERT_TRUE(bySolid.Made);
    EXPECT_TRUE(hasLine(byBorder.Status, kGapsClosedSimpleText));
    EXPECT_TRUE(hasLine(byBorder.Status, "No Outlining Errors for Top Layer_Tracks|Copper"));
    // The border method reads arcs back; the solid one only tracks.
    EXPECT_TRUE(byBorder.Outline.ContainsArcs());

    const testsupport::LoopCensus b = censusOf(byBorder.Outline);
    const testsupport::LoopCensus s = censusOf(bySolid.Outline);
    // The crossing tracks with both pads and the arc form one outer loop, the lone track the
    // second and the ring the third. The inside of the ring is the one hole.
    EXPECT_EQ(b.outers, 3);
    EXPECT_EQ(b.holes, 1);
    EXPECT_EQ(b.outers, s.outers);
    EXPECT_EQ(b.holes, s.holes);
    // The areas may differ by a thousandth, because the solid method replaces arcs by straight
    // tracks.
    EXPECT_LT(std::fabs(b.area - s.area) / s.area, 1e-3) << b.area << " against " << s.area;
    // After a successful run the temporary document is closed again.
    EXPECT_FALSE(h.client->IsDocumentOpen(h.PathOf("Top LayerTracksOutline.PcbDoc")));
}

TEST(TempPcbBorderOutline, TJunctionsAndCrossingsGiveOneLoopEach)
{
    struct Shape {
        const char* name;
        double x1, y1, x2, y2;  // the second track; the first runs from (100, 100) to (300, 100)
    };
    // The second track of the T starts on the centre line of the first. That of the crossing
    // starts 80 mil below it and runs through. In both shapes the overlapping copper must merge
    // into a single loop without a hole.
    for (const Shape& s : {Shape{"T-junction", 200, 100, 200, 250}, Shape{"crossing", 200, 20, 200, 250}}) {
        SCOPED_TRACE(s.name);
        BorderHost h;
        h.f.AddTrack(h.X(100), h.Y(100), h.X(300), h.Y(100), 20 * kMil);
        h.f.AddTrack(h.X(s.x1), h.Y(s.y1), h.X(s.x2), h.Y(s.y2), 20 * kMil);
        auto r = h.Run();
        ASSERT_TRUE(r.Made);
        const testsupport::LoopCensus c = censusOf(r.Outline);
        EXPECT_EQ(c.outers, 1);
        EXPECT_EQ(c.holes, 0);
    }
}

struct LadderRun {
    const char* name;
    TV7_Layer layer;
    int pieces;  // of the region's stairs
    bool made;
    // Searched for in the log rather than expected at its end, because the closure check writes
    // its lines after it.
    const char* ladderLine;
};

// The same ladder as above, but now the gaps come from a real pour around the stepped region and
// the whole run has to act on the outcome.
TEST(TempPcbBorderOutline, WholeRunsFollowTheLadder)
{
    const LadderRun runs[] = {
        {"one piece", TopLayerValue(), 1, true, kGapsClosedSimpleText},
        {"two pieces on the top layer", TopLayerValue(), 2, true, kGapsClosedModerateText},
        {"two pieces on the bottom layer", BottomLayerValue(), 2, true, kGapsClosedModerateText},
        {"two pieces on an inner layer", MidLayerValue(1), 2, false, kGapsNotClosedText},
        {"three pieces on the top layer", TopLayerValue(), 3, false, kGapsNotClosedText},
    };
    for (const auto& c : runs) {
        SCOPED_TRACE(c.name);
        BorderHost h;
        h.AddSteppedRegion(c.pieces, c.layer);
        Flags a;
        a.Layer = c.layer;
        const auto r = h.Run(a);
        EXPECT_EQ(r.Made, c.made) << testing::PrintToString(linesOf(r.Status));
        const auto lines = linesOf(r.Status);
        const auto ladder = std::find(lines.begin(), lines.end(), c.ladderLine);
        ASSERT_NE(ladder, lines.end()) << testing::PrintToString(lines);
        // There has to be a following line before the next check reads it.
        ASSERT_NE(ladder + 1, lines.end());
        const std::string title = GetLayerNameOfV7Layer(h.f.board, c.layer) + "_Tracks|Copper";
        // A failed ladder goes straight to the closure check; a closed one to the finish.
        EXPECT_EQ(*(ladder + 1), (c.made ? "No Outlining Errors for " : "Outlining Problems for ") + title);
        // A failed run must hand back an empty outline, not a partial one.
        EXPECT_EQ(r.Outline.Count() > 0, c.made);
    }
}

// The corners of a "PCB:Zoom" area in display units.
std::vector<double> zoomCorners(const std::string& parameters)
{
    std::vector<double> corners;
    // The order of the names fixes the order of the result: left, bottom, right, top.
    for (const char* name : {"Location1.X=", "Location1.Y=", "Location2.X=", "Location2.Y="}) {
        const auto at = parameters.find(name);
        // A missing name gives an empty result, which the caller catches by asserting four
        // corners.
        if (at == std::string::npos)
            return {};
        // The conversion stops at the first character that is not part of a number, so whatever
        // follows the value does no harm.
        corners.push_back(std::stod(parameters.substr(at + std::string(name).size())));
    }
    return corners;
}

TEST(TempPcbBorderOutline, AnUnclosableLayerKeepsItsDocumentAndListsTheErrorObjects)
{
    for (const TUnit unit : {eImperial, eMetric}) {
        SCOPED_TRACE(unit == eImperial ? "mils" : "millimetres");
        BorderHost h;
        // Set before the run, since the zoom areas in the messages are written in the board's
        // display unit.
        h.f.board->SetDisplayUnit(unit);
        h.AddSteppedRegion(3, TopLayerValue());
        const auto r = h.Run();
        EXPECT_FALSE(r.Made);
        EXPECT_EQ(r.Outline.Count(), 0);
        // Unlike after a success, the temporary document stays open, so that the user can look at
        // the places that failed.
        const auto temp = h.TempBoard("Top LayerTracksOutline.PcbDoc");
        ASSERT_TRUE(temp);
        EXPECT_TRUE(IsOutliningTempPcb(temp));

        TInterfaceList selected;
        CollectSelectedPrimitives(temp, selected, TObjectSet{eTrackObject, eArcObject},
                                  TV6_LayerSet{LayerToV6(kMech1)});
        ASSERT_EQ(selected.size(), 2u);  // the two ends the deleted stairs left open
        EXPECT_TRUE(hasLine(r.Status, "Outlining Problems for Top Layer_Tracks|Copper"));
        EXPECT_TRUE(hasLine(r.Status, kRunCheckOutlineText));
        EXPECT_TRUE(hasLine(r.Status, "Error Objects : 2 | Double click to jump to the objects using the Error "
                                      "entries above"));

        const auto& messages = h.client->Workspace()->Messages().Items();
        // One message for each selected object, in the same order, which lets the loop below pair
        // them by index.
        ASSERT_EQ(messages.size(), selected.size());
        // Board units per display unit: 10000 to the mil, and 10000 / 0.0254, about 393701, to the
        // millimetre.
        const double perUnit = unit == eImperial ? 10000 : 10000 / 0.0254;
        for (std::size_t i = 0; i < messages.size(); ++i) {
            const auto& m = messages[i];
            EXPECT_EQ(m.MsgClass, "Outlining Error");
            EXPECT_EQ(m.Text, "Gap Error for : Top LayerTracksOutline");
            EXPECT_EQ(m.ImageIndex, 12);
            EXPECT_EQ(m.Document, "");
            EXPECT_EQ(m.CallBackProcess, "PCB:Zoom");
            const auto corners = zoomCorners(m.CallBackParameters);
            ASSERT_EQ(corners.size(), 4u) << m.CallBackParameters;
            // The box holds the object, measured from the origin, with 3 mm round it.
            const TCoordRect box = selected[i]->BoundingRectangle();
            // 3 mm are 3 / 0.0254 * 10000 = 1181102 board units. Divided by perUnit this gives
            // 118.11 in mils and 3 in millimetres.
            const double border = 3 / 0.0254 * 10000 / perUnit;
            EXPECT_NEAR(corners[0], (box.left - h.f.kOriginX) / perUnit - border, 0.01);
            EXPECT_NEAR(corners[1], (box.bottom - h.f.kOriginY) / perUnit - border, 0.01);
            EXPECT_NEAR(corners[2], (box.right - h.f.kOriginX) / perUnit + border, 0.01);
            EXPECT_NEAR(corners[3], (box.top - h.f.kOriginY) / perUnit + border, 0.01);
        }
    }
}

TEST(TempPcbBorderOutline, SketchOnlyReadsAnOpenOutlineBack)
{
    BorderHost h;
    // The same three steps that make the run fail in the test above, so only the option accounts
    // for the different outcome.
    h.AddSteppedRegion(3, TopLayerValue());
    Flags a;
    a.SketchOnly = true;
    const auto r = h.Run(a);
    EXPECT_TRUE(r.Made);
    EXPECT_TRUE(hasLine(r.Status, "Outlining Problems for Top Layer_Tracks|Copper"));
    EXPECT_GT(r.Outline.Count(), 0);
    // The problems appear in the status, but no error messages are posted, as the open outline is
    // accepted.
    EXPECT_TRUE(h.client->Workspace()->Messages().Items().empty());
}

TEST(TempPcbBorderOutline, VerifyReportsSuccessWithoutReadingBack)
{
    BorderHost h;
    h.f.AddTrack(h.X(100), h.Y(100), h.X(300), h.Y(100), 20 * kMil);
    Flags a;
    a.Verify = true;
    const auto r = h.Run(a);
    EXPECT_TRUE(r.Made);
    EXPECT_EQ(r.Status[0], "Checking Top Layer_Tracks|Copper");
    EXPECT_TRUE(hasLine(r.Status, "No Outlining Errors for Top Layer_Tracks|Copper"));
    EXPECT_TRUE(hasLine(r.Status, "No Gap Errors for : Top Layer"));
    // The shape closes, so the empty outline is due to the option and not to a failure.
    EXPECT_EQ(r.Outline.Count(), 0);
}

TEST(TempPcbBorderOutline, RetractedTracesEndOnTheHole)
{
    // A track 2000 wide ends at the centre of a pad with a 10000 hole, its rounded end in the hole; its
    // other end runs into a wide track.
    const TCoord hole = 10000;
    for (const bool retract : {false, true}) {
        SCOPED_TRACE(retract ? "retracted" : "as poured");
        BorderHost h;
        // Its round end has a radius of 1000. The border of the pour lies 100 further out, which
        // gives the 1100 expected without retraction.
        h.f.AddTrack(h.X(100), h.Y(100), h.X(200), h.Y(100), 2000);
        h.f.AddTrack(h.X(200), h.Y(50), h.X(200), h.Y(150), 40 * kMil);
        h.f.AddPad(h.X(100), h.Y(100), 60 * kMil, 60 * kMil, eRounded, hole);
        Flags a;
        a.Retract = retract;
        // Keeps the pads out of the outline. A pad of 60 mil would cover the thin track's end, and
        // there would be no arc to measure.
        a.PadsWithTracks = false;
        auto r = h.Run(a);
        ASSERT_TRUE(r.Made) << testing::PrintToString(linesOf(r.Status));
        const double cx = 100 * kMil, cy = 100 * kMil;  // the pad, relative to the origin
        int atPad = 0;
        for (const auto& e : r.Outline) {
            // Takes only arcs centred within 100 units of the pad's centre, which leaves out the
            // round ends of the wide track and the far end of the thin one.
            if (e->FElement != etArc || std::hypot(e->FXC - cx, e->FYC - cy) > 100)
                continue;
            ++atPad;
            // Retracted, the trace ends on the edge of the hole, at 10000 / 2 = 5000 from the
            // centre.
            const double radius = retract ? hole / 2.0 : 1100;
            EXPECT_NEAR(e->FRad, radius, 2);
            // Both end points must lie on the same circle as well, or the arc would not join the
            // sides of the track.
            EXPECT_NEAR(std::hypot(e->FX1 - cx, e->FY1 - cy), radius, 2);
            EXPECT_NEAR(std::hypot(e->FX2 - cx, e->FY2 - cy), radius, 2);
        }
        // Makes sure that the loop found the arc at all; with none, the checks inside would never
        // run.
        EXPECT_EQ(atPad, 1);
    }
}

TEST(TempPcbBorderOutline, LoneThinTracksCloseAtTheFirstStep)
{
    // The clean-up deletes the round ends of so thin a track as points; the two sides that remain
    // meet at one end once the first gap is closed, and the other gap must close as well.
    for (const TCoord width : {500, 1000, 1700}) {
        SCOPED_TRACE(width);
        BorderHost h;
        h.f.AddTrack(h.X(100), h.Y(100), h.X(200), h.Y(100), width);
        auto r = h.Run();
        ASSERT_TRUE(r.Made) << testing::PrintToString(linesOf(r.Status));
        // The sides lie the track's width plus 100 on either side apart: 1900 for the widest track
        // here. That is still narrow enough for the first step.
        EXPECT_TRUE(hasLine(r.Status, kGapsClosedSimpleText)) << testing::PrintToString(linesOf(r.Status));
        TOutlineLists loops;
        ASSERT_TRUE(r.Outline.CreateShapesWithErrorList(1000, loops));
        // One closed loop: had the second gap stayed open, the two sides would form a chain listed
        // as a gap error.
        ASSERT_EQ(loops.Count(), 1);
        EXPECT_NE(loops[0]->fListName, TBoardOutlineObjectList::GapErrorListName);
        double xl, yl, xh, yh;
        loops[0]->GetBoundingRectangle(xl, yl, xh, yh);
        // The length should be that of the track, 100 mil. The tolerance is the distance between
        // the two sides, since the round ends may be lost or replaced by straight pieces.
        EXPECT_NEAR(xh - xl, 100 * kMil, width + 200);
    }
}

}  // namespace
