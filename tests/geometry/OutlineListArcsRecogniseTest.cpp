// Recognition of stroked outlines: runs of chords back to arcs, loops of chords to circles.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "OutlineListArcsTestSupport.h"
#include "geometry/OutlineList.h"

using arcs_test::RefElement;
using arcs_test::StrokedOutline;

namespace {

constexpr double kTol = 1000;  // 0.1 mil in host units

bool near(double a, double b, double tol) { return std::fabs(a - b) <= tol; }

bool elementMatches(const TOutlineObject& e, const RefElement& r, double tol)
{
    if (e.FElement != r.kind) {
        return false;
    }
    if (r.kind == etCircle) {
        return near(e.FXC, r.xc, tol) && near(e.FYC, r.yc, tol) && near(e.FRad, r.r, tol);
    }
    const bool ends =
        near(e.FX1, r.x1, tol) && near(e.FY1, r.y1, tol) && near(e.FX2, r.x2, tol) && near(e.FY2, r.y2, tol);
    if (r.kind == etLine) {
        return ends;
    }
    return ends && near(e.FXC, r.xc, tol) && near(e.FYC, r.yc, tol) && near(e.FRad, r.r, tol) && e.FIsCw == r.cw;
}

std::string describe(const TBoardOutlineObjectList& list)
{
    std::string text;
    for (const TOutlineObjectPtr& e : list) {
        text += e->GetElementName() + (e->FElement == etArc && e->FIsCw ? "(cw) " : " ");
    }
    return text;
}

// The recognised list equals the reference element by element, in the same cyclic order.
::testing::AssertionResult matchesCyclically(const TBoardOutlineObjectList& got, const std::vector<RefElement>& want,
                                             double tol)
{
    const int n = got.Count();
    if (n != static_cast<int>(want.size())) {
        return ::testing::AssertionFailure() << n << " elements, wanted " << want.size() << ": " << describe(got);
    }
    for (int shift = 0; shift < n; ++shift) {
        bool all = true;
        for (int i = 0; i < n && all; ++i) {
            all = elementMatches(*got.GetRecord((shift + i) % n), want[static_cast<std::size_t>(i)], tol);
        }
        if (all) {
            return ::testing::AssertionSuccess();
        }
    }
    return ::testing::AssertionFailure() << "no element-wise match: " << describe(got);
}

}  // namespace

TEST(OutlineListArcsRecognise, ListsThatNeedNoChangeStayAsTheyAre)
{
    TBoardOutlineObjectList empty;
    EXPECT_TRUE(empty.LinesToArcs(kTol, false));
    EXPECT_EQ(empty.Count(), 0);

    TBoardOutlineObjectList single;
    single.AddLine(0, 0, 10, 0);
    EXPECT_TRUE(single.LinesToArcs(kTol, false));
    EXPECT_EQ(single.Count(), 1);

    // An arc among chords: nothing is recognised and nothing moves.
    TBoardOutlineObjectListPtr withArc = arcs_test::circle(500000, 36).chords();
    withArc->AddArc(0, 0, 0, 0, 0, 0, 10, 0, 90);
    EXPECT_TRUE(withArc->LinesToArcs(kTol, false));
    EXPECT_EQ(withArc->Count(), 37);

    // A rectangle keeps its order although its longest side is not first.
    TBoardOutlineObjectList rect;
    rect.AddRectangleAsLines(0, 0, 400000, 900000, 0);
    std::vector<double> before;
    for (const TOutlineObjectPtr& e : rect) {
        before.push_back(e->FX1);
    }
    EXPECT_TRUE(rect.LinesToArcs(kTol, false));
    ASSERT_EQ(rect.Count(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(rect.GetRecord(i)->FX1, before[static_cast<std::size_t>(i)]);
        EXPECT_EQ(rect.GetRecord(i)->FElement, etLine);
    }
}

TEST(OutlineListArcsRecognise, ThirtySixChordsBecomeOneCircle)
{
    TBoardOutlineObjectListPtr list = arcs_test::circle(500000, 36).chords(0, 2000000, -300000);
    list->fListName = "Hole";
    ASSERT_TRUE(list->LinesToArcs(kTol, false));
    ASSERT_EQ(list->Count(), 1);
    const TOutlineObject& c = *list->GetRecord(0);
    EXPECT_EQ(c.FElement, etCircle);
    EXPECT_EQ(c.FStartAngle, 0);
    EXPECT_EQ(c.FEndAngle, 360);
    EXPECT_NEAR(c.FXC, 2000000, 1e-3);
    EXPECT_NEAR(c.FYC, -300000, 1e-3);
    EXPECT_NEAR(c.FRad, 500000, 1e-3);
    EXPECT_NEAR(c.FX1, 1500000, 1e-3) << "corners follow the centre and radius";
    EXPECT_EQ(list->fListName, "Hole");
}

TEST(OutlineListArcsRecognise, RoundedRectangleBecomesFourLinesAndFourArcsLongestSideFirst)
{
    // Corners of radius 200000 in nine 10-degree chords; the bottom side (1600000) is the longest.
    StrokedOutline shape = arcs_test::roundedRectangle(2000000, 1000000, 200000, 9);
    // Start the list inside the third corner so that the longest side has to move to the front.
    TBoardOutlineObjectListPtr list = shape.chords(0, 0, 0, 25);
    ASSERT_TRUE(list->LinesToArcs(kTol, false));
    EXPECT_TRUE(matchesCyclically(*list, shape.reference(), kTol));
    ASSERT_EQ(list->Count(), 8);
    EXPECT_EQ(list->GetRecord(0)->FElement, etLine);
    EXPECT_NEAR(list->GetRecord(0)->CalcLineLength(), 1600000, 1e-3);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(list->GetRecord(i)->FElement, i % 2 == 0 ? etLine : etArc) << describe(*list);
    }
}

TEST(OutlineListArcsRecognise, ArcCrossingTheStartIsMergedIntoOne)
{
    // A half disc: eighteen 10-degree chords (each about 87000 long) and a diameter of twenty lines of
    // 50000. The list starts at the sixth chord, which is the longest line, so the half circle is cut
    // in two by the start of the list.
    StrokedOutline shape(500000, 0);
    shape.arcAround(0, 0, 180, 18);
    for (int k = 1; k <= 20; ++k) {
        shape.lineTo(-500000 + 50000.0 * k, 0);
    }
    TBoardOutlineObjectListPtr list = shape.chords(0, 0, 0, 5);
    ASSERT_TRUE(list->LinesToArcs(kTol, false));
    ASSERT_EQ(list->Count(), 21) << describe(*list);
    const TOutlineObject& arc = *list->GetRecord(0);
    ASSERT_EQ(arc.FElement, etArc);
    EXPECT_NEAR(arc.FX1, 500000, 1e-3);
    EXPECT_NEAR(arc.FY1, 0, 1e-3);
    EXPECT_NEAR(arc.FX2, -500000, 1e-3);
    EXPECT_NEAR(arc.FStartAngle, 0, 1e-9);
    EXPECT_NEAR(arc.FEndAngle, 180, 1e-9);
    EXPECT_FALSE(arc.FIsCw);
}

TEST(OutlineListArcsRecognise, SharpTurnsKeepArcsFromStartingUnlessAskedForACircle)
{
    // A five-pointed star: five equal chords of one circle, turning by 144 degrees at every vertex.
    TBoardOutlineObjectListPtr star = arcs_test::circle(500000, 5).chords();
    // Reorder the pentagon's vertices into a star: 0, 2, 4, 1, 3.
    TBoardOutlineObjectList starList;
    const int order[] = {0, 2, 4, 1, 3, 0};
    for (int k = 0; k < 5; ++k) {
        const TOutlineObject& a = *star->GetRecord(order[k]);
        const TOutlineObject& b = *star->GetRecord(order[k + 1]);
        starList.AddLine(a.FX1, a.FY1, b.FX1, b.FY1);
    }
    TBoardOutlineObjectList asCircle;
    asCircle.AddDataFromList(starList);
    EXPECT_TRUE(starList.LinesToArcs(kTol, false));
    EXPECT_EQ(starList.Count(), 5);
    EXPECT_TRUE(starList.ContainsLinesOnly());

    EXPECT_TRUE(asCircle.LinesToArcs(kTol, true));
    ASSERT_EQ(asCircle.Count(), 1);
    EXPECT_EQ(asCircle.GetRecord(0)->FElement, etCircle);
}

TEST(OutlineListArcsRecognise, OpenChainIsReportedAndKeepsItsRotatedLines)
{
    // A quarter arc of nine chords closed by only one of its two radii: the rebuilt outline cannot close.
    StrokedOutline shape(0, 0);
    shape.lineTo(500000, 0).arcAround(0, 0, 90, 9);
    TBoardOutlineObjectListPtr list = shape.chords();
    ASSERT_EQ(list->Count(), 10);
    EXPECT_FALSE(list->LinesToArcs(kTol, false));
    ASSERT_EQ(list->Count(), 10);
    EXPECT_TRUE(list->ContainsLinesOnly());
    EXPECT_NEAR(list->GetRecord(0)->CalcLineLength(), 500000, 1e-6) << "the longest line comes first";
}

TEST(OutlineListArcsRecognise, ForListsAndsTheResults)
{
    TOutlineLists lists;
    EXPECT_TRUE(TBoardOutlineObjectList::LinesToArcsForLists(lists, kTol, false));
    lists.Add(arcs_test::circle(300000, 36).chords());
    StrokedOutline open(0, 0);
    open.lineTo(500000, 0).arcAround(0, 0, 90, 9);
    lists.Add(open.chords());
    lists.Add(arcs_test::slot(1000000, 400000, 18).chords());
    EXPECT_FALSE(TBoardOutlineObjectList::LinesToArcsForLists(lists, kTol, true));
    EXPECT_EQ(lists.GetRecord(0)->Count(), 1);
    EXPECT_EQ(lists.GetRecord(2)->Count(), 4) << "lists after a failure are processed too";
}

// Stroking and recognising again gives back the outline, whatever its position and rotation.
TEST(OutlineListArcsRecognise, StrokedOutlinesRoundTrip)
{
    struct Shape {
        std::string name;
        StrokedOutline outline;
    };
    const std::vector<Shape> shapes = {
        {"circle 36", arcs_test::circle(500000, 36)},
        {"circle 72", arcs_test::circle(1200000, 72)},
        {"rounded rectangle", arcs_test::roundedRectangle(2000000, 1000000, 200000, 9)},
        {"rounded rectangle, fine corners", arcs_test::roundedRectangle(3000000, 3000000, 500000, 18)},
        {"slot", arcs_test::slot(1000000, 400000, 18)},
        {"sector 30", arcs_test::sector(600000, 30, 3)},
        {"sector 90", arcs_test::sector(600000, 90, 9)},
        {"sector 180", arcs_test::sector(600000, 180, 12)},
        {"sector 270", arcs_test::sector(600000, 270, 27)},
        {"sector 90 clockwise", arcs_test::sector(600000, -90, 9)},
    };
    struct Placement {
        double rotation, dx, dy;
    } placements[] = {{0, 0, 0}, {17, 0, 0}, {45, 1500000, -2300000}, {90, -800000, 100000},
                      {133.3, 40000000, 25000000}, {270, 0, 0}};
    for (const Shape& s : shapes) {
        for (const Placement& p : placements) {
            const std::vector<RefElement> want = s.outline.reference(p.rotation, p.dx, p.dy);
            TBoardOutlineObjectListPtr chords = s.outline.chords(p.rotation, p.dx, p.dy);
            ASSERT_TRUE(chords->LinesToArcs(kTol, false)) << s.name << " at " << p.rotation;
            EXPECT_TRUE(matchesCyclically(*chords, want, kTol))
                << s.name << " at " << p.rotation << " (" << p.dx << ", " << p.dy << ")";

            // The same through the list's own stroking, 10 degrees a line.
            TBoardOutlineObjectListPtr stroked = s.outline.elements(p.rotation, p.dx, p.dy);
            ASSERT_TRUE(stroked->StrokeArcsWithSweepAngle(kTol, 10)) << s.name;
            ASSERT_TRUE(stroked->ContainsLinesOnly()) << s.name;
            ASSERT_TRUE(stroked->LinesToArcs(kTol, false)) << s.name << " at " << p.rotation;
            EXPECT_TRUE(matchesCyclically(*stroked, want, kTol))
                << "stroked " << s.name << " at " << p.rotation << " (" << p.dx << ", " << p.dy << ")";
        }
    }
}

TEST(OutlineListArcsRecognise, CreateArcsFromListRunsTheScanAlone)
{
    // An open quarter arc: the scan ends while its arc is still open.
    StrokedOutline shape(0, 0);
    shape.lineTo(500000, 0).arcAround(0, 0, 90, 9);
    TBoardOutlineObjectListPtr list = shape.chords();
    TBoardOutlineObjectList out;
    bool building = false;
    EXPECT_FALSE(list->CreateArcsFromList(out, kTol, building));
    EXPECT_TRUE(building);
    ASSERT_EQ(out.Count(), 2) << describe(out);
    EXPECT_EQ(out.GetRecord(0)->FElement, etLine);
    EXPECT_EQ(out.GetRecord(1)->FElement, etArc);
    EXPECT_EQ(list->Count(), 10) << "the source keeps its lines";
}
