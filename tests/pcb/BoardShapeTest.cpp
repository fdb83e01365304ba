/*
 * Checks how a board's outline and its cut-out regions are read into outline lists. Tests put
 * segments or regions on a simulated board, call a reader and compare element kinds, names, bounds
 * and loop counts. Coordinates come back absolute or relative to the board origin depending on the
 * reader and its flags, so the expected bounds subtract the origin where that applies. Some
 * readers also write names back to the regions, so the tests look at the board's messages too.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "pcb/BoardRegions.h"
#include "pcb/BoardShape.h"
#include "pcb/InterfaceList.h"
#include "PlacingTestSupport.h"

namespace {

using placing_test::kMil;
using placing_test::PlacingHost;
using testsupport::PcbBoardFixture;

// The vertex is where the segment starts, followed by centre, radius and the two angles in
// degrees. The caller must keep the vertex in line with the angles, as nothing here derives one
// from the other.
TPolySegment arcSegment(TCoord vx, TCoord vy, TCoord cx, TCoord cy, TCoord r, double a1, double a2)
{
    return TPolySegment{ePolySegmentArc, vx, vy, cx, cy, r, a1, a2};
}

std::vector<std::string> namesOf(const TOutlineLists& lists)
{
    std::vector<std::string> names;
    for (const auto& list : lists)
        names.push_back(list->fListName);
    return names;
}

TEST(BoardShape, FourArcsOfACircleAreReadAsOneCircle)
{
    PlacingHost h;
    const TCoord c = 2000 * kMil;
    const TCoord r = 1000 * kMil;
    // Each vertex lies on the circle at its arc's first angle: 0 degrees at (c + r, c), 90 at (c,
    // c + r) and so on. Each arc therefore ends where the next begins, and the last ends at the
    // first vertex.
    h.board->Outline()->SetOutline({arcSegment(c + r, c, c, c, r, 0, 90), arcSegment(c, c + r, c, c, r, 90, 180),
                                    arcSegment(c - r, c, c, c, r, 180, 270), arcSegment(c, c - r, c, c, r, 270, 360)});
    h.board->Outline()->SetSolderMaskExpansion(40000);

    TBoardOutlineObjectList list;
    GetBoardShape(h.board, list);
    ASSERT_EQ(list.Count(), 1);
    const TOutlineObject& circle = *list.GetRecord(0);
    EXPECT_EQ(circle.FElement, etCircle);
    EXPECT_DOUBLE_EQ(circle.FXC, c);
    EXPECT_DOUBLE_EQ(circle.FYC, c);
    EXPECT_DOUBLE_EQ(circle.FRad, r);
    EXPECT_DOUBLE_EQ(list.fSolderMaskExpansion, 40000);
    // The outline was refreshed before it was read.
    EXPECT_EQ(h.board->Outline()->Calls(), (std::vector<std::string>{"Invalidate", "Rebuild", "Validate"}));
}

TEST(BoardShape, SegmentsAreReadOneElementEachWithAStartAngleOf360ReadAsZero)
{
    PlacingHost h;
    const TCoord r = 500 * kMil;
    // A half disc: a line along the bottom and an arc from 360 (that is 0) to 180 back to its start.
    h.board->Outline()->SetOutline({PcbBoardFixture::line(-r, 0), PcbBoardFixture::line(r, 0)});
    // Replaces the second line but keeps its vertex (r, 0). The arc ends at 180 degrees, which is
    // (-r, 0), the start of segment 0, so the loop closes.
    h.board->Outline()->SetState_Segments(1, arcSegment(r, 0, 0, 0, r, 360, 180));

    TBoardOutlineObjectList list;
    BoardOutlineSegmentsToList(h.board->BoardOutline(), list);
    ASSERT_EQ(list.Count(), 2);
    const TOutlineObject& line = *list.GetRecord(0);
    EXPECT_EQ(line.FElement, etLine);
    EXPECT_EQ((std::vector<double>{line.FX1, line.FY1, line.FX2, line.FY2}), (std::vector<double>{-r, 0, r, 0}));
    const TOutlineObject& arc = *list.GetRecord(1);
    EXPECT_EQ(arc.FElement, etArc);
    EXPECT_FALSE(arc.FIsCw);
    EXPECT_DOUBLE_EQ(arc.FStartAngle, 0);
    EXPECT_DOUBLE_EQ(arc.FEndAngle, 180);
    // The end points are compared with a tolerance because they follow from centre, radius and
    // angle.
    EXPECT_NEAR(arc.FX1, r, 1e-6);
    EXPECT_NEAR(arc.FX2, -r, 1e-6);
    TBoardOutlineObjectList shape;
    EXPECT_TRUE(ReadBoardOutline(h.board, shape));
}

TEST(BoardShape, NoOutlineObjectLeavesTheListAsItWas)
{
    PlacingHost h;
    h.board->RemoveOutline();
    TBoardOutlineObjectList list;
    // A marker line: a count of 1 afterwards shows that the list was neither cleared nor added to.
    list.AddLine(0, 0, 1, 1);
    EXPECT_FALSE(ReadBoardOutline(h.board, list));
    EXPECT_EQ(list.Count(), 1);
}

// A board with a named cut-out, a duplicate of its name, an unnamed one, one already named "CutOut_1"
// and a board region named flex with a stack.
struct CutOutBoard {
    // The host must come first, since the initialisers below use it in declaration order. That
    // order also puts the regions on the board as Slot, SLOT, unnamed, CutOut_1, which the
    // expected name lists rely on.
    PlacingHost h;
    PcbBoardFixture& f = h.f;
    std::shared_ptr<sim::SimRegion> add(TCoord x, const std::string& name)
    {
        auto region = f.AddRegion(PcbBoardFixture::rectangle(x, 500 * kMil, x + 100 * kMil, 600 * kMil), {},
                                  eV6_MultiLayer, eRegionKind_BoardCutout);
        region->SetState_Name(name);
        return region;
    }
    std::shared_ptr<sim::SimRegion> first = add(1000 * kMil, "Slot");
    std::shared_ptr<sim::SimRegion> twin = add(1200 * kMil, "SLOT");
    std::shared_ptr<sim::SimRegion> unnamed = add(1400 * kMil, "");
    std::shared_ptr<sim::SimRegion> taken = add(1600 * kMil, "CutOut_1");
    std::shared_ptr<sim::SimLayerStack> substack =
        std::make_shared<sim::SimLayerStack>("Flex Stack", f.board->Stack()->Others());
    // The mixed case in the name shows that flex is recognised whatever its case.
    std::shared_ptr<sim::SimBoardRegion> flex = f.AddBoardRegion(
        PcbBoardFixture::rectangle(2000 * kMil, 500 * kMil, 2500 * kMil, 900 * kMil), "Part fLeX 1", substack);
};

TEST(BoardCutOuts, DuplicateAndMissingNamesTakeTheFirstFreeCutOutNames)
{
    CutOutBoard b;
    TOutlineLists lists;
    CollectBoardCutOuts(b.h.board, lists);
    // SLOT equals Slot when case is ignored, so the second region loses its name. CutOut_1 is held
    // by the fourth region, though that one comes later, so the second takes CutOut_2 and the
    // unnamed one CutOut_3.
    EXPECT_EQ(namesOf(lists), (std::vector<std::string>{"Slot", "CutOut_2", "CutOut_3", "CutOut_1"}));
    // The new name is stored on the region itself, not just in the list.
    EXPECT_EQ(b.twin->GetState_Name(), "CutOut_2");
    // Clearing the duplicate's name was announced as a change, in one batch.
    EXPECT_EQ(b.h.messages(kBoardMessageBeginModify, b.twin->Handle()), 1);
    // The first holder of a name keeps it and is not touched.
    EXPECT_EQ(b.h.messages(kBoardMessageBeginModify, b.first->Handle()), 0);
    b.h.expectBalanced();
    // Each list is the region's outline.
    ASSERT_EQ(lists.Get(0)->Count(), 4);
    double xl, yl, xh, yh;
    lists.Get(0)->GetBoundingRectangle(xl, yl, xh, yh);
    EXPECT_EQ((std::vector<double>{xl, yl, xh, yh}),
              (std::vector<double>{1000 * kMil, 500 * kMil, 1100 * kMil, 600 * kMil}));
}

TEST(BoardCutOuts, AFlexRegionIsNoCutOutButARigidFlexRegion)
{
    CutOutBoard b;
    TInterfaceList cutOuts;
    CollectBoardCutOutRegions(b.h.board, cutOuts);
    EXPECT_EQ(cutOuts.size(), 4u);
    EXPECT_EQ(std::count(cutOuts.begin(), cutOuts.end(), b.flex->Handle()), 0);
    TInterfaceList rigidFlex;
    CollectRigidFlexBoardRegions(b.h.board, rigidFlex);
    EXPECT_EQ(rigidFlex, TInterfaceList{b.flex->Handle()});

    RemoveBoardCutOutRegions(b.h.board);
    // The flex region does not count here as a SimRegion, so zero means that the four cut-outs are
    // gone, while the next check finds the flex region still there.
    EXPECT_EQ(b.h.all<sim::SimRegion>().size(), 0u);
    EXPECT_EQ(b.h.all<sim::SimBoardRegion>().size(), 1u);
    b.h.expectBalanced();
}

TEST(BoardCutOuts, ListsAreAbsoluteUnlessNamedAndMoved)
{
    const double ox = PcbBoardFixture::kOriginX;
    for (const bool nameAndMove : {false, true}) {
        CutOutBoard b;
        TOutlineLists lists;
        EXPECT_TRUE(GetBoardCutOutLists(b.h.board, false, nameAndMove, 1000, lists)) << nameAndMove;
        ASSERT_EQ(lists.Count(), 4);
        double xl, yl, xh, yh;
        lists.Get(0)->GetBoundingRectangle(xl, yl, xh, yh);
        // The first cut-out starts at 1000 mil absolute. With the flag set the origin's x is taken
        // off.
        EXPECT_DOUBLE_EQ(xl, 1000 * kMil - (nameAndMove ? ox : 0)) << nameAndMove;
    }
}

TEST(BoardCutOuts, ShapesInOneListGiveOneLoopPerCutOutOriginRelative)
{
    CutOutBoard b;
    TBoardOutlineObjectList list;
    EXPECT_TRUE(GetBoardCutOutsInOneList(b.h.board, false, 1000, list));
    // Four rectangles of four lines each.
    EXPECT_EQ(list.Count(), 16);
    EXPECT_EQ(list.CountLoops(), 4);
    double xl, yl, xh, yh;
    list.GetBoundingRectangle(xl, yl, xh, yh);
    // The leftmost cut-out starts at 1000 mil, and all four share the lower edge at 500 mil.
    EXPECT_DOUBLE_EQ(xl, 1000 * kMil - PcbBoardFixture::kOriginX);
    EXPECT_DOUBLE_EQ(yl, 500 * kMil - PcbBoardFixture::kOriginY);
}

TEST(BoardCutOuts, ABoardWithoutCutOutsHasNoListsAndSucceeds)
{
    PlacingHost h;
    TOutlineLists lists;
    // Finding no cut-outs counts as success with nothing added, which callers must tell apart from
    // a cut-out that does not close.
    EXPECT_TRUE(GetBoardCutOutLists(h.board, true, true, 1000, lists));
    EXPECT_TRUE(GetBoardCutOutShapes(h.board, true, 1000, lists));
    EXPECT_EQ(lists.Count(), 0);
    EXPECT_TRUE(GetBoardShapeAndCutOutLists(h.board, true, lists));
    EXPECT_EQ(namesOf(lists), std::vector<std::string>{kBoardOutlineListName});
}

TEST(BoardShape, ShapeAndCutOutsComeTogetherAndAShapeThatDoesNotCloseStopsThere)
{
    {
        CutOutBoard b;
        TOutlineLists lists;
        EXPECT_TRUE(GetBoardShapeAndCutOutLists(b.h.board, true, lists));
        // The board outline comes first, then the cut-outs in board order with their repaired
        // names.
        EXPECT_EQ(namesOf(lists), (std::vector<std::string>{"BoardOutline", "Slot", "CutOut_2", "CutOut_3", "CutOut_1"}));
        double xl, yl, xh, yh;
        lists.Get(0)->GetBoundingRectangle(xl, yl, xh, yh);
        EXPECT_DOUBLE_EQ(xl, 0);
        EXPECT_DOUBLE_EQ(xh, PcbBoardFixture::kWidth);
    }
    CutOutBoard b;
    // The right side as an arc whose ends lie 1 mil beyond the corners: more than the 4000 the shape
    // may be closed within.
    const TCoord x = PcbBoardFixture::kOriginX + PcbBoardFixture::kWidth;
    const TCoord half = PcbBoardFixture::kHeight / 2;
    // The centre sits at mid-height and the radius is half the height plus 10000, so the arc
    // starts 10000 below the lower corner and ends 10000 above the upper one.
    b.h.board->Outline()->SetState_Segments(
        1, arcSegment(x, PcbBoardFixture::kOriginY, x, PcbBoardFixture::kOriginY + half, half + 10000, 270, 90));
    TOutlineLists lists;
    EXPECT_FALSE(GetBoardShapeAndCutOutLists(b.h.board, true, lists));
    // The outline list is there despite the failure, but no cut-out list follows it.
    EXPECT_EQ(namesOf(lists), std::vector<std::string>{kBoardOutlineListName});
}

TEST(BoardShape, ShapeWithCutOutsHoldsEveryLoopOriginRelative)
{
    CutOutBoard b;
    TBoardOutlineObjectList list;
    GetBoardShapeWithCutOuts(b.h.board, list);
    // Four outline lines plus four cut-outs of four lines, 20 in all.
    EXPECT_EQ(list.Count(), 4 + 4 * 4);
    double xl, yl, xh, yh;
    list.GetBoundingRectangle(xl, yl, xh, yh);
    EXPECT_DOUBLE_EQ(xl, 0);
    EXPECT_DOUBLE_EQ(yh, PcbBoardFixture::kHeight);
}

}  // namespace
