/*
 * Checks how the engine turns what is drawn on a layer into outline elements, and how it picks the
 * board outline and the cut-outs from them. The first tests read single primitives and look at the
 * kind, id and position of each element. The next ones join elements into closed shapes and cover
 * the fall-back to the board shape when the layer does not close. The last two use a sample board,
 * whose shape is drawn onto a layer and has to be read back unchanged. An engine reads the board
 * in focus, so a test that changes boards must set the focus before calling it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BoardOutlineTestSupport.h"
#include "geometry/ClipperConnector.h"
#include "pcb/BoardShape.h"
#include "pcb/PrimitivePlacers.h"
#include "platform/host/sim/SimPcbFile.h"
#include "platform/host/sim/SimShapes.h"

namespace {

namespace fs = std::filesystem;
using Engine = TCommonPcb3DFormAdV8;
using Strings = std::vector<std::string>;
using testsupport::linesOf;
using testsupport::PcbBoardFixture;

constexpr TCoord kMil = testsupport::kOutlineMil;
using testsupport::kOx;
using testsupport::kOy;
// The line reported when the layer cannot be used and the board shape takes its place. It ends
// with the layer's display name, which for this layer is "Assembly Top".
const std::string kLayerError =
    "Board Shape used to create the Board Outline  - there are errors on the Board Outline Layer | Assembly Top";

using testsupport::outlineMech1;
// Held at namespace scope so that the captureless lambdas in the tables below can call it.
const auto mech1 = outlineMech1;

// The kinds are kept in list order, so comparing with an expected list checks the order and the
// count as well.
std::vector<TElementType> kindsOf(const TBoardOutlineObjectList& list)
{
    std::vector<TElementType> kinds;
    for (const auto& e : list)
        kinds.push_back(e->FElement);
    return kinds;
}

struct Bounds {
    double xl = 0, yl = 0, xh = 0, yh = 0;
};
Bounds boundsOf(const TBoardOutlineObjectList& list)
{
    Bounds b;
    list.GetBoundingRectangle(b.xl, b.yl, b.xh, b.yh);
    return b;
}
// The default tolerance is one host unit, a ten-thousandth of a mil. It absorbs rounding without
// hiding a real shift.
void expectBounds(const TBoardOutlineObjectList& list, Bounds expected, double tol = 1)
{
    const Bounds b = boundsOf(list);
    EXPECT_NEAR(b.xl, expected.xl, tol);
    EXPECT_NEAR(b.yl, expected.yl, tol);
    EXPECT_NEAR(b.xh, expected.xh, tol);
    EXPECT_NEAR(b.yh, expected.yh, tol);
}

// The fixture's board shape, origin-relative.
const Bounds kBoardShape{0, 0, double(PcbBoardFixture::kWidth), double(PcbBoardFixture::kHeight)};

class BoardOutline : public testsupport::BoardDataTest {
public:
    // Public because the tables' draw functions call it through a BoardOutline&. A protected
    // member could not be reached that way from the class that TEST_F derives.
    void addSquare(TCoord x, TCoord y, TCoord side, TCoord gap = 0)
    {
        testsupport::addOutlineSquare(pcb, x, y, side, gap);
    }
    void useFreshBoard()
    {
        // This replaces the board object, so the focus has to be moved to the new one before an
        // engine reads anything.
        pcb = PcbBoardFixture{};
        client->PcbServer()->SetCurrentBoard(pcb.board);
    }
};

TEST_F(BoardOutline, LayerReaderTurnsArcsFillsAndTracksIntoElements)
{
    struct Case {
        const char* name;
        // A plain function pointer is enough because the drawing lambdas capture nothing and get
        // the fixture as an argument.
        void (*draw)(PcbBoardFixture&);
        bool fillsAsRectangles;
        std::vector<TElementType> kinds;
    };
    // Only a full 360 degrees counts as a circle; 359.9 stays an arc, and radius 0 gives no
    // element. A fill becomes a rectangle only if that is asked for and its sides stay parallel to
    // the axes, as at 270 degrees. At 45 degrees it becomes four lines either way.
    const std::vector<Case> cases = {
        {"full circle", [](PcbBoardFixture& f) { f.AddArc(kOx + 500 * kMil, kOy, 100 * kMil, 0, 360, 10000, mech1()); },
         false, {etCircle}},
        {"359.9 degrees", [](PcbBoardFixture& f) { f.AddArc(kOx, kOy, 100 * kMil, 0, 359.9, 10000, mech1()); }, false,
         {etArc}},
        {"radius 0", [](PcbBoardFixture& f) { f.AddArc(kOx, kOy, 0, 0, 90, 10000, mech1()); }, false, {}},
        {"fill at 45 as rectangles",
         [](PcbBoardFixture& f) { f.AddFill(kOx, kOy, kOx + 100 * kMil, kOy + 50 * kMil, 45, mech1()); }, true,
         {etLine, etLine, etLine, etLine}},
        {"fill at 270 as rectangles",
         [](PcbBoardFixture& f) { f.AddFill(kOx, kOy, kOx + 100 * kMil, kOy + 50 * kMil, 270, mech1()); }, true,
         {etRectangle}},
        {"fill at 270 as lines",
         [](PcbBoardFixture& f) { f.AddFill(kOx, kOy, kOx + 100 * kMil, kOy + 50 * kMil, 270, mech1()); }, false,
         {etLine, etLine, etLine, etLine}},
        {"other layer", [](PcbBoardFixture& f) { f.AddTrack(kOx, kOy, kOx + kMil, kOy, 10000, TopLayerValue()); },
         false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        useFreshBoard();
        c.draw(pcb);
        Engine engine;
        TBoardOutlineObjectList list;
        engine.PcbObjectsOnLayerToList(mech1(), "reading", false, c.fillsAsRectangles, list);
        EXPECT_EQ(kindsOf(list), c.kinds);
    }
}

// Five things are drawn on the layer: a plain track, a track belonging to a dimension, an arc, a
// turned fill and a region. The dimension's track must be missing from the result, and the rest
// must come in this order.
TEST_F(BoardOutline, DimensionTracksAreSkippedAndElementsKeepTheirPrimitivesIds)
{
    const auto before = pcb.AddTrack(kOx, kOy, kOx + 100 * kMil, kOy, 10000, mech1());
    const auto dimension = sim::SimDimension::Create();
    pcb.board->AddPCBObject(dimension->Handle());
    // The track is on the same layer as the others, so only its membership of the dimension can
    // keep it out of the list.
    dimension->AddMember(pcb.AddTrack(kOx, kOy + 50 * kMil, kOx + 100 * kMil, kOy + 50 * kMil, 10000, mech1()));
    const auto arc = pcb.AddArc(kOx, kOy, 100 * kMil, 0, 90, 10000, mech1());
    // Turned by 30 degrees, the fill gives four lines, and all four carry the fill's id.
    const auto fill = pcb.AddFill(kOx, kOy, kOx + 10 * kMil, kOy + 10 * kMil, 30, mech1());
    pcb.AddRegion(PcbBoardFixture::rectangle(kOx, kOy, kOx + 20 * kMil, kOy + 20 * kMil), {}, mech1());

    Engine engine;
    TBoardOutlineObjectList list;
    engine.GetShapeDataFromPcb(list, mech1(), false, true);
    // The region, read last, leaves the elements read before it alone.
    ASSERT_EQ(list.Count(), 1 + 1 + 4 + 4);
    Strings ids;
    for (const auto& e : list)
        ids.push_back(e->fUniqueId);
    const std::string t = before->GetState_UniqueId(), a = arc->GetState_UniqueId(), f = fill->GetState_UniqueId();
    // The track and the arc give one id each and the fill four. The four elements of the region's
    // contour have no id, hence the empty texts at the end.
    EXPECT_EQ(ids, (Strings{t, a, f, f, f, f, "", "", "", ""}));
    // Origin-relative, on the top side, 4 mil high, no keepout naming.
    EXPECT_DOUBLE_EQ(list.GetRecord(0)->FX1, 0);
    EXPECT_DOUBLE_EQ(list.GetRecord(0)->FX2, 100 * kMil);
    EXPECT_TRUE(list.fTop);
    EXPECT_DOUBLE_EQ(list.fBodyHeight, 40000);
    EXPECT_EQ(list.fListName, "");
}

TEST_F(BoardOutline, KeepoutReadingTakesOnlyKeepoutPrimitives)
{
    // The same layer holds one track with the keepout flag and one without, so the flag alone
    // decides which is read.
    pcb.AddTrack(kOx, kOy, kOx + 100 * kMil, kOy, 10000, BottomLayerValue())->SetState_IsKeepout(true);
    pcb.AddTrack(kOx, kOy + kMil, kOx + 100 * kMil, kOy + kMil, 10000, BottomLayerValue());
    pcb.AddFill(kOx, kOy, kOx + 10 * kMil, kOy + 10 * kMil, 45, BottomLayerValue())->SetState_IsKeepout(true);
    Engine engine;
    engine.fKeepoutColour = 0x123456;
    TBoardOutlineObjectList list;
    engine.GetShapeDataFromPcb(list, BottomLayerValue(), true, true);
    // One line from the flagged track and four from the flagged fill.
    EXPECT_EQ(kindsOf(list), (std::vector<TElementType>{etLine, etLine, etLine, etLine, etLine}));
    // The flagged track lies on the origin's height and the other one 1 mil above it, so 0 shows
    // that the right one was taken.
    EXPECT_DOUBLE_EQ(list.GetRecord(0)->FY1, 0);
    EXPECT_EQ(list.fListName, "Bottom Layer_Keepouts");
    EXPECT_EQ(list.fColour, 0x123456u);
    EXPECT_FALSE(list.fTop);
}

// The same call is made for an empty layer, a closed square and two squares with a gap. It
// succeeds each time, and what differs is whether the drawn square or the board shape comes back.
TEST_F(BoardOutline, OutlineSourceAndFallBacks)
{
    struct Case {
        const char* name;
        void (*draw)(BoardOutline&);
        Bounds outline;
        Strings errors;
        const char* statusLine;  // a line the check must have reported, or null
    };
    // A square of 1000 mil whose corner lies 100 mil from the origin in both directions.
    const Bounds drawn{100 * kMil, 100 * kMil, 1100 * kMil, 1100 * kMil};
    // A gap of 3000 units, 0.3 mil, is still joined, while 6000 units, 0.6 mil, is not. In that
    // case, as for the empty layer, the board shape is returned and the error line is added.
    const std::vector<Case> cases = {
        {"nothing on the layer", [](BoardOutline&) {}, kBoardShape, {kLayerError},
         "No elements on Layer : Assembly Top"},
        {"closed square", [](BoardOutline& t) { t.addSquare(kOx + 100 * kMil, kOy + 100 * kMil, 1000 * kMil); }, drawn,
         {}, "No gap errors on layer : Assembly Top"},
        {"gap 0.3 mil", [](BoardOutline& t) { t.addSquare(kOx + 100 * kMil, kOy + 100 * kMil, 1000 * kMil, 3000); },
         drawn, {}, nullptr},
        {"gap 0.6 mil", [](BoardOutline& t) { t.addSquare(kOx + 100 * kMil, kOy + 100 * kMil, 1000 * kMil, 6000); },
         kBoardShape, {kLayerError}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        useFreshBoard();
        c.draw(*this);
        Engine engine;
        engine.FOutlineLayer = mech1();
        engine.fBoardThicknessInPcbUnits = 16 * kMil;
        TBoardOutlineObjectList list;
        EXPECT_TRUE(engine.GetBoardOutlineExt(list));
        expectBounds(list, c.outline);
        // Holds for both sources, since the fixture's board shape and the drawn square have four
        // sides each.
        EXPECT_EQ(list.Count(), 4);
        EXPECT_EQ(list.fListName, "BoardOutline");
        EXPECT_DOUBLE_EQ(list.fBodyHeight, 16 * kMil);
        EXPECT_EQ(linesOf(*engine.FErrorReportList), c.errors);
        // Null means that the case makes no claim about the status list.
        if (c.statusLine) {
            const Strings status = linesOf(*engine.FStatusReportList);
            EXPECT_NE(std::find(status.begin(), status.end(), c.statusLine), status.end());
        }
    }
}

TEST_F(BoardOutline, LargestShapeIsTheOutlineAndTheOthersAreCutOutsInJoiningOrder)
{
    addSquare(kOx + 200 * kMil, kOy + 200 * kMil, 100 * kMil);
    addSquare(kOx + 600 * kMil, kOy + 200 * kMil, 200 * kMil);
    // The largest square is drawn last, so the outline has to be chosen by size and not by order.
    addSquare(kOx, kOy, 2000 * kMil);
    Engine engine;
    engine.FOutlineLayer = mech1();

    TBoardOutlineObjectList outline;
    ASSERT_TRUE(engine.GetBoardOutlineShapeFromBoardOutlineLayer(outline));
    expectBounds(outline, {0, 0, 2000 * kMil, 2000 * kMil});

    TOutlineLists cutOuts;
    ASSERT_TRUE(engine.GetCutOutShapesFromBoardOutlineLayer(cutOuts));
    ASSERT_EQ(cutOuts.Count(), 2);
    // With the large square taken out, the other two keep the order in which they were drawn.
    expectBounds(*cutOuts.GetRecord(0), {200 * kMil, 200 * kMil, 300 * kMil, 300 * kMil});
    expectBounds(*cutOuts.GetRecord(1), {600 * kMil, 200 * kMil, 800 * kMil, 400 * kMil});

    // An open chain does not keep the closed shapes from being read: its elements come last, as the
    // joining's gap-error list. A layer holding only open chains gives nothing.
    pcb.AddTrack(kOx + 5000 * kMil, kOy, kOx + 5100 * kMil, kOy, 10000, mech1());
    TBoardOutlineObjectList withGap;
    TOutlineLists cutOutsWithGap;
    // The same engine is used again after the extra track is drawn, so the layer has to be read
    // anew on each call.
    EXPECT_TRUE(engine.GetBoardOutlineShapeFromBoardOutlineLayer(withGap));
    expectBounds(withGap, {0, 0, 2000 * kMil, 2000 * kMil});
    ASSERT_TRUE(engine.GetCutOutShapesFromBoardOutlineLayer(cutOutsWithGap));
    // The two small squares and the list of gap errors, which counts as a record of its own.
    ASSERT_EQ(cutOutsWithGap.Count(), 3);
    EXPECT_EQ(cutOutsWithGap.GetRecord(2)->fListName, "GapErrors");

    useFreshBoard();
    pcb.AddTrack(kOx + 5000 * kMil, kOy, kOx + 5100 * kMil, kOy, 10000, mech1());
    // With only an open track on the layer both calls must fail and leave their lists empty, and
    // here no board shape is put in its place.
    Engine openOnly;
    openOnly.FOutlineLayer = mech1();
    TBoardOutlineObjectList none;
    TOutlineLists noCutOuts;
    EXPECT_FALSE(openOnly.GetBoardOutlineShapeFromBoardOutlineLayer(none));
    EXPECT_FALSE(openOnly.GetCutOutShapesFromBoardOutlineLayer(noCutOuts));
    EXPECT_EQ(none.Count(), 0);
    EXPECT_EQ(noCutOuts.Count(), 0);
}

TEST_F(BoardOutline, ProfileIsScaledAndAppendedOnlyWhenTheOutlineCloses)
{
    Engine engine;
    engine.fMultiLayerObjectList = std::make_shared<TMultiLayerObjectList>();
    engine.fBoardThicknessInPcbUnits = 16 * kMil;
    // The factor 0.5 applies to the thickness as well as to the outline: 16 mil becomes 8, and the
    // width and height are halved.
    ASSERT_TRUE(engine.GetBoardOutlineOnlyAndScale(0.5));
    // A reference to the engine's own profile, so the effect of the second call is seen through it
    // too.
    TBoardOutlineObjectList& profile = engine.fMultiLayerObjectList->fPcbProfile;
    EXPECT_EQ(profile.fListName, "BoardOutline");
    EXPECT_DOUBLE_EQ(profile.fBodyHeight, 8 * kMil);
    expectBounds(profile, {0, 0, kBoardShape.xh / 2, kBoardShape.yh / 2});
    EXPECT_EQ(profile.Count(), 4);

    // A second call appends.
    ASSERT_TRUE(engine.GetBoardOutlineOnlyAndScale(0.5));
    // Four elements from each call. The profile is not cleared first, so a caller who wants a
    // single outline has to start with an empty one.
    EXPECT_EQ(profile.Count(), 8);

    // A board shape whose arc does not reach the next vertex never closes: the profile stays as it was.
    TPolySegment arc = PcbBoardFixture::line(kOx, kOy);
    // Centred 500 mil to the right of the first vertex, the arc runs from 180 to 270 degrees. It
    // ends at (500, -500) mil, far from the next vertex at (3000, 2000).
    arc.Kind = ePolySegmentArc;
    arc.cx = kOx + 500 * kMil;
    arc.cy = kOy;
    arc.Radius = 500 * kMil;
    arc.Angle1 = 180;
    arc.Angle2 = 270;
    pcb.board->Outline()->SetOutline({arc, PcbBoardFixture::line(kOx + 3000 * kMil, kOy + 2000 * kMil),
                                      PcbBoardFixture::line(kOx, kOy + 2000 * kMil)});
    Engine open;
    open.fMultiLayerObjectList = std::make_shared<TMultiLayerObjectList>();
    // A single line is put in beforehand, and the count of 1 after the failed call shows that
    // nothing was added or removed.
    open.fMultiLayerObjectList->fPcbProfile.AddLine(1, 2, 3, 4);
    EXPECT_FALSE(open.GetBoardOutlineOnlyAndScale(0.5));
    EXPECT_EQ(open.fMultiLayerObjectList->fPcbProfile.Count(), 1);
    EXPECT_EQ(linesOf(*open.FErrorReportList), Strings{"Failed to close board outline"});
}

// The sample board: its shape with two cut-out regions.
struct Sample : testsupport::BoardDataTest {
    // Read after the base class has put its own board in focus. The constructor body below then
    // moves the focus to this one.
    std::shared_ptr<sim::SimBoard> board = sim::ReadBoardFile(fs::path(VANTREL_TEST_DATA) / ".." / ".." / "examples" /
                                                               "Demo" / "Demo.PcbDoc");
    Sample() { client->PcbServer()->SetCurrentBoard(board); }
};

TEST_F(Sample, ShapeDrawnOnAnOutlineLayerGivesTheSameOutlineAndCutOuts)
{
    TBoardOutlineObjectList shape;
    ASSERT_TRUE(GetBoardShapeOutline(board, shape, 4000));
    TOutlineLists expectedCutOuts;
    ASSERT_TRUE(GetBoardCutOutShapes(board, false, 1000, expectedCutOuts));
    ASSERT_EQ(expectedCutOuts.Count(), 2);

    // Drawn with tracks and arcs on Mechanical 1 of the board, which the shape is read from again.
    TBoardOutlineObjectList drawn;
    // A copy is what gets placed, so shape is still as it was read when it serves as the expected
    // result.
    drawn.AddFromList(shape);
    PlaceOutlineList(board, drawn, mech1(), true, false, false, 10000);
    for (const auto& cutOut : expectedCutOuts) {
        TBoardOutlineObjectList copy;
        copy.AddFromList(*cutOut);
        PlaceOutlineList(board, copy, mech1(), false, false, false, 10000);
    }
    Engine engine;
    engine.FOutlineLayer = mech1();
    TBoardOutlineObjectList outline;
    ASSERT_TRUE(engine.GetBoardOutlineExt(outline));
    // An empty error list shows that the drawn layer was used, since falling back to the board
    // shape would have added a line.
    EXPECT_EQ(linesOf(*engine.FErrorReportList), Strings{});
    expectBounds(outline, boundsOf(shape));
    // Element by element: each of the board shape's elements has one in the outline with the same
    // kind and ends (either way round) within 1 unit.
    ASSERT_EQ(outline.Count(), shape.Count());
    for (const auto& e : shape) {
        const auto same = [&](const TOutlineObjectPtr& o) {
            const auto near = [](double a, double b) { return std::abs(a - b) <= 1; };
            const bool forward = near(o->FX1, e->FX1) && near(o->FY1, e->FY1) && near(o->FX2, e->FX2) &&
                                 near(o->FY2, e->FY2);
            // Joining the drawn pieces into a loop may turn an element round, so its ends are also
            // compared the other way.
            const bool backward = near(o->FX1, e->FX2) && near(o->FY1, e->FY2) && near(o->FX2, e->FX1) &&
                                  near(o->FY2, e->FY1);
            return o->FElement == e->FElement && (forward || backward);
        };
        EXPECT_NE(std::find_if(outline.begin(), outline.end(), same), outline.end()) << e->FX1 << "," << e->FY1;
    }

    TOutlineLists cutOuts;
    ASSERT_TRUE(engine.GetCutOutShapesFromBoardOutlineLayer(cutOuts));
    ASSERT_EQ(cutOuts.Count(), 2);
    // The expected cut-outs are in absolute board coordinates and the engine's are relative to the
    // origin, so the origin is added before the centres are compared.
    const double ox = board->GetState_XOrigin(), oy = board->GetState_YOrigin();
    for (const auto& expected : expectedCutOuts) {
        double ex = 0, ey = 0;
        expected->GetCentroid(ex, ey);
        const double area = OutlineListArea(*expected);
        // Each cut-out is looked up by its centre and not by its index, so the test does not
        // depend on the two lists having the same order.
        const auto found = std::find_if(cutOuts.begin(), cutOuts.end(), [&](const auto& c) {
            double cx = 0, cy = 0;
            c->GetCentroid(cx, cy);
            return std::abs(cx + ox - ex) <= 1 && std::abs(cy + oy - ey) <= 1;
        });
        // Ends the test if no match was found, because the next line dereferences the iterator.
        ASSERT_NE(found, cutOuts.end()) << ex << "," << ey;
        // The allowed difference is a millionth of the area itself, so it grows with the size of
        // the cut-out.
        EXPECT_NEAR(OutlineListArea(**found), area, area * 1e-6);
    }
}

TEST_F(Sample, BoardShapeProfileKeepsItsCornerArcs)
{
    Engine engine;
    engine.fMultiLayerObjectList = std::make_shared<TMultiLayerObjectList>();
    // Factor 1 keeps the size, so the profile holds the board shape as it was read.
    ASSERT_TRUE(engine.GetBoardOutlineOnlyAndScale(1));
    const TBoardOutlineObjectList& profile = engine.fMultiLayerObjectList->fPcbProfile;
    TOutlineLists loops;
    // The profile is joined again only to show that it closes and forms a single loop.
    ASSERT_TRUE(profile.CreateShapes(1000, 1000, loops));
    EXPECT_EQ(loops.Count(), 1);
    const auto kinds = kindsOf(profile);
    // The four corners have to stay arcs; had they been broken into short lines, the loop would
    // still close but this count would drop.
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), etArc), 4);
    EXPECT_EQ(linesOf(*engine.FErrorReportList), Strings{});
}

}  // namespace
