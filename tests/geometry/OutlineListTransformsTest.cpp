// Outline list transforms: scaling, precision and rounding, arc direction, mirroring, rotation,
// the bottom-side transforms and their lists-of-lists forms, with round trips as properties.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "geometry/OutlineList.h"
#include "rtl/Exception.h"
#include "rtl/FormatSettings.h"

namespace {

// Lines, arcs both ways, a circle, a hole and a text, away from the origin and off the axes.
TBoardOutlineObjectListPtr mixedList()
{
    // Tests address the elements by position: 0 is the line, 1 the anticlockwise arc, 2 the
    // clockwise arc, 3 the circle, 4 the hole and 5 the text. Adding or moving one means changing
    // those indices. A call builds a new list, so a second call serves as an untouched reference.
    auto list = std::make_shared<TBoardOutlineObjectList>();
    list->AddLine(12.5, 3.25, 40, 3.25);
    list->GetRecord(0)->fWidthOrHeight = 0.2;
    // Centre (40, 13.25), radius 10 and start angle 270 put the start of this arc at (40, 3.25),
    // exactly where the line ends.
    list->AddArc(0, 0, 0, 0, 40, 13.25, 10, 270, 30);
    list->AddArc(0, 0, 0, 0, 25, 20, 7, 30, 120);
    list->GetRecord(2)->FIsCw = true;
    list->AddCircle(-8, 17.5, 2.5);
    list->AddHole(5, -6, 0.4, true, htIdfPin);
    list->GetRecord(4)->FHoleSize = 0.8;
    list->AddText(3, 4, 45, 1.6, "Arial", "R1", true, false, false);
    list->fOffSet = 1.5;
    list->fBodyHeight = 2.75;
    list->fSolderMaskExpansion = 0.1;
    return list;
}

struct Snapshot {
    TElementType kind;
    // The positions carry meaning: the comparison treats 7 and 8 as angles, and other tests read 2
    // and 3 as the end point and 4 and 5 as the centre. A new value belongs at the end, with the
    // loop bound of 12 raised to match.
    double values[12];  // points, centre, radius, angles, width, hole size, text height
    bool isCw;
};

std::vector<Snapshot> snapshot(const TBoardOutlineObjectList& list)
{
    // Numbers are copied, not element pointers, so a snapshot keeps the old state while the list
    // is changed in place.
    std::vector<Snapshot> result;
    for (const TOutlineObjectPtr& e : list) {
        result.push_back({e->FElement,
                          {e->FX1, e->FY1, e->FX2, e->FY2, e->FXC, e->FYC, e->FRad, e->FStartAngle, e->FEndAngle,
                           e->fWidthOrHeight, e->FHoleSize, e->fTextHeight},
                          e->FIsCw});
    }
    return result;
}

// Angles compare modulo a full turn, so 0 and 359.9999999999 count as equal.
// Arc angles are compared only when the operation left them fresh (computed from the final points).
void expectSameGeometry(const std::vector<Snapshot>& expected, const TBoardOutlineObjectList& list, double relTol,
                        bool compareArcAngles = true)
{
    const std::vector<Snapshot> actual = snapshot(list);
    // This must stop the function on a mismatch, since the loop below indexes both vectors by the
    // expected size.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("element " + std::to_string(i));
        EXPECT_EQ(actual[i].kind, expected[i].kind);
        EXPECT_EQ(actual[i].isCw, expected[i].isCw);
        for (int v = 0; v < 12; ++v) {
            const double want = expected[i].values[v];
            const double got = actual[i].values[v];
            // The tolerance is relative for values above 1 and absolute below: with 1e-12, a value
            // of 40 may be off by 4e-11 and 0.1 by 1e-12. A relTol of 0 asks for exact equality.
            const double tol = relTol * std::max(1.0, std::fabs(want));
            // The full-turn rule is kept to arcs. A circle runs from 0 to 360, and modulo a turn
            // those two would look equal, so an exchange of its angles would go unseen.
            if ((v == 7 || v == 8) && expected[i].kind == etArc) {
                if (!compareArcAngles) {
                    continue;
                }
                // The remainder lies between -180 and 180, so 359.9999999999 against 0 gives about
                // -1e-10 and passes, where a plain difference would be nearly 360.
                EXPECT_NEAR(std::remainder(got - want, 360.0), 0.0, tol) << "value " << v;
            } else {
                EXPECT_NEAR(got, want, tol) << "value " << v;
            }
        }
    }
}

}  // namespace

TEST(OutlineListTransforms, ApplyFactorScalesElementsAndListMeasures)
{
    struct Case {
        bool extended;
        double expansion;
    } cases[] = {{false, 5}, {true, 0.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extended ? "ApplyFactorExtended" : "ApplyFactor");
        TBoardOutlineObjectList list;
        list.AddCircle(1, 2, 3);
        list.GetRecord(0)->fWidthOrHeight = 0.25;
        list.fOffSet = 1;
        list.fBodyHeight = 2;
        list.fSolderMaskExpansion = 0.5;
        // The two calls differ in one measure: ApplyFactor takes the solder mask expansion from
        // 0.5 to 5, while the extended form leaves it at 0.5. Everything else scales the same way.
        c.extended ? list.ApplyFactorExtended(10) : list.ApplyFactor(10);
        EXPECT_DOUBLE_EQ(list.fOffSet, 10);
        EXPECT_DOUBLE_EQ(list.fBodyHeight, 20);
        EXPECT_DOUBLE_EQ(list.fSolderMaskExpansion, c.expansion);
        const TOutlineObject& e = *list.GetRecord(0);
        EXPECT_DOUBLE_EQ(e.FXC, 10);
        EXPECT_DOUBLE_EQ(e.FYC, 20);
        EXPECT_DOUBLE_EQ(e.FRad, 30);
        EXPECT_DOUBLE_EQ(e.fWidthOrHeight, 2.5);
        EXPECT_DOUBLE_EQ(e.FEndAngle, 360);  // angles stay
    }
}

TEST(OutlineListTransforms, ScalingByAFactorAndItsInverseRestoresEveryList)
{
    for (double f : {393700787.4015748, 1e-3, 2.54, 7.0, -3.0}) {
        SCOPED_TRACE(f);
        TOutlineLists lists;
        lists.Add(mixedList());
        lists.Add(mixedList());
        // Moving the second list makes the two differ, so results written to the wrong list would
        // show.
        lists.GetRecord(1)->AddOffsetToList(-100, 250);
        std::vector<std::vector<Snapshot>> before;
        for (const TBoardOutlineObjectListPtr& l : lists) {
            before.push_back(snapshot(*l));
        }
        TBoardOutlineObjectList::ScaleLists(lists, f);
        // The factor can be negative, so the tolerance needs the absolute value; with -3 it would
        // otherwise be below zero and no result could pass.
        EXPECT_NEAR(lists.GetRecord(0)->fOffSet, 1.5 * f, 1e-12 * std::fabs(1.5 * f));
        // Going out with one call and back with the other restores the lists only if both scale
        // the same elements and measures. The factor and its computed inverse need not multiply to
        // exactly 1, hence the small tolerances.
        TBoardOutlineObjectList::ApplyFactorToObjectLists(lists, 1 / f);
        for (int i = 0; i < lists.Count(); ++i) {
            expectSameGeometry(before[static_cast<std::size_t>(i)], *lists.GetRecord(i), 1e-12);
            EXPECT_NEAR(lists.GetRecord(i)->fOffSet, 1.5, 1e-12);
            EXPECT_NEAR(lists.GetRecord(i)->fBodyHeight, 2.75, 1e-12);
            EXPECT_NEAR(lists.GetRecord(i)->fSolderMaskExpansion, 0.1, 1e-12);
        }
    }
}

TEST(OutlineListTransforms, RoundingAndPrecisionReachTheListMeasures)
{
    struct Case {
        double value, rounded, twoDecimals;
    } cases[] = {{2.5, 2, 2.5}, {3.5, 4, 3.5}, {-2.5, -2, -2.5}, {1.23456, 1, 1.23}, {-0.005001, -0, -0.01}};
    // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. The last value
    // lies slightly beyond a half cent, so two decimals give -0.01 without depending on how a tie
    // is settled.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        TBoardOutlineObjectList list;
        list.AddLine(c.value, 0, 0, c.value);
        list.fOffSet = c.value;
        list.fBodyHeight = c.value;
        list.ApplyRounding();
        EXPECT_EQ(list.fOffSet, c.rounded);
        EXPECT_EQ(list.fBodyHeight, c.rounded);
        EXPECT_EQ(list.GetRecord(0)->FX1, c.rounded);

        // ApplyRounding has already replaced both measures by whole numbers, so they must be set
        // again or the two-decimal check would start from 1 instead of 1.23456.
        list.fOffSet = c.value;
        list.fBodyHeight = c.value;
        {
            // The user's separator must not break the text round trip.
            rtl::ScopedFormatSettings keep;
            rtl::FormatSettings().DecimalSeparator = ',';
            rtl::FormatSettings().ThousandSeparator = '.';
            // The call has to run while the comma is in force. If it wrote 1,23 and then read the
            // text with another separator, the value would not come back as 1.23.
            list.ApplyPrecision("0.00");
        }
        EXPECT_DOUBLE_EQ(list.fOffSet, c.twoDecimals);
        EXPECT_DOUBLE_EQ(list.fBodyHeight, c.twoDecimals);
    }
}

TEST(OutlineListTransforms, ArcDirectionOperationsTouchArcsOnly)
{
    auto list = mixedList();
    const std::vector<Snapshot> before = snapshot(*list);

    list->ReverseArcs();
    EXPECT_TRUE(list->GetRecord(1)->FIsCw);
    EXPECT_FALSE(list->GetRecord(2)->FIsCw);
    EXPECT_FALSE(list->GetRecord(3)->FIsCw);  // the circle keeps its flag
    // ReverseArcs turns the flag and leaves the angles alone, so the arc now covers the other part
    // of its circle.
    EXPECT_DOUBLE_EQ(list->GetRecord(1)->FStartAngle, before[1].values[7]);
    list->ReverseArcs();
    // Zero tolerance is fair here, because flipping a flag twice involves no arithmetic on the
    // coordinates.
    expectSameGeometry(before, *list, 0);

    list->ReverseDirection();
    // ReverseDirection does the opposite of ReverseArcs: the angles 270 and 30 change places and
    // the flag stays as it was.
    EXPECT_DOUBLE_EQ(list->GetRecord(1)->FStartAngle, 30);
    EXPECT_DOUBLE_EQ(list->GetRecord(1)->FEndAngle, 270);
    EXPECT_DOUBLE_EQ(list->GetRecord(3)->FEndAngle, 360);  // the circle keeps its angles
    EXPECT_FALSE(list->GetRecord(1)->FIsCw);

    // The clockwise arc becomes the same curve described anticlockwise: its points exchange.
    auto arcs = mixedList();
    arcs->MakeAllArcsCcw();
    const TOutlineObject& cw = *arcs->GetRecord(2);
    EXPECT_FALSE(cw.FIsCw);
    EXPECT_NEAR(cw.FX1, before[2].values[2], 1e-12);
    EXPECT_NEAR(cw.FY1, before[2].values[3], 1e-12);
    // The angles have to change places along with the points, from 30 and 120 to 120 and 30, or
    // they would no longer describe the stored start and end.
    EXPECT_NEAR(cw.FStartAngle, 120, 1e-9);
    EXPECT_NEAR(cw.FEndAngle, 30, 1e-9);
}

TEST(OutlineListTransforms, MirrorAltInvertsTheDirectionOnceForAnyKind)
{
    struct Case {
        int xm, ym;
        bool inverted;
    } cases[] = {{-1, -1, true}, {-1, 1, true}, {1, -1, true}, {1, 1, false}, {2, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.xm) + "," + std::to_string(c.ym));
        TBoardOutlineObjectList list;
        list.AddLine(1, 2, 3, 4);
        list.AddArc(0, 0, 0, 0, 5, 6, 1, 0, 90);
        list.MirrorAlt(c.xm, c.ym);
        for (const TOutlineObjectPtr& e : list) {
            // The flag turns once when at least one factor is -1, so (-1, -1) inverts it too
            // instead of turning it twice. It changes on the line as well as on the arc.
            EXPECT_EQ(e->FIsCw, c.inverted);
        }
        const TOutlineObject& line = *list.GetRecord(0);
        // The factors are multiplied straight into the coordinates, so 2 doubles x without
        // touching the direction flag.
        EXPECT_EQ(line.FX1, 1 * c.xm);
        EXPECT_EQ(line.FY2, 4 * c.ym);
        EXPECT_EQ(list.GetRecord(1)->FXC, 5 * c.xm);
    }
}

TEST(OutlineListTransforms, ListsOfListsApplyTheOperationToEveryList)
{
    TOutlineLists lists;
    for (int i = 0; i < 3; ++i) {
        auto list = std::make_shared<TBoardOutlineObjectList>();
        list->AddLine(1, 0, 2, 0);
        list->AddArc(0, 0, 0, 0, 0, 0, 1, 0, 90);
        lists.Add(list);
    }
    TBoardOutlineObjectList::AddOffsetToListsInObjectList(1, 2, lists);
    // The order of the calls matters: the centre (1, 2) equals the offset just added, so the old
    // origin, which is the arc's centre, stays in place during the turn.
    TBoardOutlineObjectList::RotateListsInObjectList(90, 1, 2, lists);
    TBoardOutlineObjectList::MirrorListsInObjectList(true, false, true, lists);
    TBoardOutlineObjectList::ReverseArcsInObjectLists(lists);
    // The three lists start out equal, so one that any of the calls skipped fails against the
    // shared expected values.
    for (const TBoardOutlineObjectListPtr& list : lists) {
        const TOutlineObject& line = *list->GetRecord(0);
        // (1, 0) + (1, 2) = (2, 2), turned about (1, 2) to (1, 3), mirrored to (-1, 3).
        EXPECT_NEAR(line.FX1, -1, 1e-12);
        EXPECT_NEAR(line.FY1, 3, 1e-12);
        EXPECT_NEAR(line.FX2, -1, 1e-12);
        EXPECT_NEAR(line.FY2, 4, 1e-12);
        EXPECT_FALSE(list->GetRecord(1)->FIsCw);  // reversed by the mirror, then back
        EXPECT_NEAR(list->GetRecord(1)->FStartAngle, 90, 1e-9);  // recomputed by the rotation
    }
}

TEST(OutlineListTransforms, QuadrantsOfPointsOnAndOffTheAxes)
{
    struct Case {
        double x, y;
        int quadrant;
    } cases[] = {{0, 5, 1}, {0, -5, 3}, {-5, 0, 3}, {5, 0, 1}, {0, 0, 3},
                 {3, 4, 1}, {-3, 4, 2}, {-3, -4, 3}, {3, -4, 4}};
    for (const Case& c : cases) {
        // The centre is moved to (10, -20), so the answer must depend on the difference between
        // point and centre. On the axes, both positive halves belong to quadrant 1, and both
        // negative halves and the centre itself to quadrant 3.
        EXPECT_EQ(TBoardOutlineObjectList::GetQuadrant(c.x + 10, c.y - 20, 10, -20), c.quadrant)
            << c.x << "," << c.y;
    }
}

TEST(OutlineListTransforms, PointTransforms)
{
    double x = 0;
    double y = 0;
    // The angle is in radians. The point lies at (2, 0) from the centre and turns to (0, 2); the
    // flag decides whether the centre is added back, giving (1, 4), or left off, giving (0, 2).
    TBoardOutlineObjectList::RotatePoint(3, 2, 1, 2, std::numbers::pi / 2, true, x, y);
    EXPECT_NEAR(x, 1, 1e-12);
    EXPECT_NEAR(y, 4, 1e-12);
    TBoardOutlineObjectList::RotatePoint(3, 2, 1, 2, std::numbers::pi / 2, false, x, y);
    EXPECT_NEAR(x, 0, 1e-12);
    EXPECT_NEAR(y, 2, 1e-12);

    // Seen from the bottom: the turned point mirrored about the X axis.
    TBoardOutlineObjectList::TransformPointFromBottom(7, -3, 0, 0, 0, x, y);
    EXPECT_NEAR(x, 7, 1e-12);
    EXPECT_NEAR(y, 3, 1e-12);
    // The mirror line is the X axis itself, not a line through the centre, which would have given
    // (1, 4).
    TBoardOutlineObjectList::TransformPointFromBottom(3, 2, 1, 2, std::numbers::pi / 2, x, y);
    EXPECT_NEAR(x, 1, 1e-12);  // turned by -90 about (1, 2) to (1, 0)
    EXPECT_NEAR(y, 0, 1e-12);

    // The last argument is a tolerance in coordinate units: a height of 50 is within 100, so the
    // point counts as lying on the axis. Without it the angle would be about 2.86 degrees.
    EXPECT_EQ(TBoardOutlineObjectList::CalculateAngle(1000, 50, 0, 0, 100), 0);
    EXPECT_NEAR(TBoardOutlineObjectList::CalculateAngle(-10, 10, 0, 0, 0), 135, 1e-12);
}

TEST(OutlineListTransforms, RotationAboutAPointKeepsOrLeavesTheOffset)
{
    for (bool offset : {true, false}) {
        SCOPED_TRACE(offset);
        TBoardOutlineObjectList list;
        list.AddLine(11, 5, 12, 5);
        list.AddArc(0, 0, 0, 0, 10, 5, 2, 0, 90);
        list.RotateAroundPointWithToleranceExt(90, 10, 5, 1e-9, offset);
        // The line turns from (1, 0) and (2, 0), measured from the centre, to (0, 1) and (0, 2).
        // With the flag set the centre is added back, otherwise the elements stay around the
        // origin.
        const double bx = offset ? 10 : 0;
        const double by = offset ? 5 : 0;
        EXPECT_NEAR(list.GetRecord(0)->FX1, bx, 1e-12);
        EXPECT_NEAR(list.GetRecord(0)->FY2, by + 2, 1e-12);
        EXPECT_NEAR(list.GetRecord(1)->FXC, bx, 1e-12);
    }
    TBoardOutlineObjectList list;
    list.AddArc(0, 0, 0, 0, 10, 5, 2, 300, 30);
    list.RotateAroundPoint(90, 10, 5);
    // The sum 300 + 90 = 390 is brought back into one turn as 30.
    EXPECT_NEAR(list.GetRecord(0)->FStartAngle, 30, 1e-9);
    EXPECT_NEAR(list.GetRecord(0)->FEndAngle, 120, 1e-9);
    // The true start would be -0.0000001 degrees, which wraps to just under 360. At radius 2 the
    // start point is only about 3.5e-9 off the axis, well within 0.001, so the angle becomes
    // exactly 0.
    list.RotateAroundPointWithTolerance(-30.0000001, 10, 5, 1e-3);
    EXPECT_EQ(list.GetRecord(0)->FStartAngle, 0);  // snapped onto the axis
}

TEST(OutlineListTransforms, FromBottomMirrorsAboutTheXAxisAndStaysAtTheOrigin)
{
    TBoardOutlineObjectList list;
    list.AddLine(3, 4, -5, 6);
    list.TransformFromBottom(0, 0, 0);
    EXPECT_NEAR(list.GetRecord(0)->FX1, 3, 1e-12);
    EXPECT_NEAR(list.GetRecord(0)->FY1, -4, 1e-12);
    EXPECT_NEAR(list.GetRecord(0)->FX2, -5, 1e-12);
    EXPECT_NEAR(list.GetRecord(0)->FY2, -6, 1e-12);

    // With an angle and a location, each point is the point transform less the mirrored location.
    auto moved = mixedList();
    const std::vector<Snapshot> before = snapshot(*moved);
    const double angle = 37.5;
    const double xo = 12;
    const double yo = -7;
    moved->TransformFromBottom(angle, xo, yo);
    for (int i = 0; i < moved->Count(); ++i) {
        const TOutlineObject& e = *moved->GetRecord(i);
        double x = 0;
        double y = 0;
        // The point form takes radians while the list form takes degrees, hence the conversion of
        // the angle.
        TBoardOutlineObjectList::TransformPointFromBottom(before[static_cast<std::size_t>(i)].values[4],
                                                          before[static_cast<std::size_t>(i)].values[5], xo, yo,
                                                          angle * std::numbers::pi / 180, x, y);
        EXPECT_NEAR(e.FXC, x - xo, 1e-9);
        // The location (xo, yo) mirrors to (xo, -yo). Subtracting that takes xo away from x but
        // adds yo to y.
        EXPECT_NEAR(e.FYC, y + yo, 1e-9);
        EXPECT_EQ(e.FIsCw, before[static_cast<std::size_t>(i)].isCw);  // arcs not reversed
    }
}

TEST(OutlineListTransforms, BottomSideTransformsUndoThemselves)
{
    // Each bottom-side transform is a mirror image, so applying it twice gives the list back.
    struct Case {
        const char* name;
        bool anglesFresh;  // the last step recomputes arc angles from the points
        void (*apply)(TBoardOutlineObjectList&);
    } cases[] = {
        {"TransformFromBottom", true,
         [](TBoardOutlineObjectList& l) {
             l.TransformFromBottom(63, 12, -7);
             // The first call leaves the list measured from its location, so the way back turns
             // about the origin and the location (12, -7) is added last. Repeating the first call
             // unchanged would take the location off a second time.
             l.TransformFromBottom(63, 0, 0);
             l.AddOffsetToList(12, -7);
         }},
        {"TransformToBottom", false,
         [](TBoardOutlineObjectList& l) {
             // Here the same arguments undo the first call and there is no offset to restore. The
             // stored arc angles are not brought up to date, so they are left out of the
             // comparison.
             l.TransformToBottom(-121, 5, 5);
             l.TransformToBottom(-121, 5, 5);
         }},
        {"TransformFromBottomForAltiumAscii", false,
         [](TBoardOutlineObjectList& l) {
             // This form also flips the arc flags, and the second pass flips them back, which is
             // why the direction check still holds after the pair.
             l.TransformFromBottomForAltiumAscii(210, 3, 4);
             l.TransformFromBottomForAltiumAscii(210, 3, 4);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto list = mixedList();
        const std::vector<Snapshot> before = snapshot(*list);
        c.apply(*list);
        expectSameGeometry(before, *list, 1e-9, c.anglesFresh);
    }
    // Only the host text form reverses the arcs on the way.
    auto ascii = mixedList();
    ascii->TransformFromBottomForAltiumAscii(0, 0, 0);
    EXPECT_TRUE(ascii->GetRecord(1)->FIsCw);
    EXPECT_FALSE(ascii->GetRecord(2)->FIsCw);
    // This form changes the sign of x, whereas TransformFromBottom changes the sign of y.
    EXPECT_NEAR(ascii->GetRecord(0)->FX1, -12.5, 1e-12);
}

TEST(OutlineListTransforms, SingleRecordTransformsTouchOnlyTheirElement)
{
    auto list = mixedList();
    const std::vector<Snapshot> before = snapshot(*list);
    // The pivot is the arc's own centre, so the centre stays where it is and just the end points
    // and angles move. The angle is in radians, unlike the degrees that RotateAroundPoint takes
    // for a whole list.
    list->RotateRecord(1, 40, 13.25, std::numbers::pi / 2);
    const TOutlineObject& arc = *list->GetRecord(1);
    EXPECT_NEAR(arc.FXC, 40, 1e-12);
    EXPECT_NEAR(arc.FStartAngle, 0, 1e-9);  // 270 + 90, recomputed from the points
    EXPECT_NEAR(arc.FEndAngle, 120, 1e-9);
    // Element 1 gets its original values back from a fresh list. The exact comparison that follows
    // can then succeed only if the rotation left the other five elements alone.
    list->GetRecord(1)->AsssignFromObject(*mixedList()->GetRecord(1));
    expectSameGeometry(before, *list, 0);

    list->TransformRecordFromBottom(0, 10, 0, std::numbers::pi);
    const TOutlineObject& line = *list->GetRecord(0);
    // (12.5, 3.25) turned by -180 about (10, 0) is (7.5, -3.25); mirrored, (7.5, 3.25).
    EXPECT_NEAR(line.FX1, 7.5, 1e-12);
    EXPECT_NEAR(line.FY1, 3.25, 1e-12);
    // The line's stored angle is still the old one, although its points have been turned by half a
    // circle.
    EXPECT_EQ(line.FStartAngle, before[0].values[7]);

    auto arcs = mixedList();
    arcs->TransformRecordFromBottom(1, 0, 0, 0);
    EXPECT_EQ(arcs->GetRecord(1)->FStartAngle, 270);  // angles are not recomputed
    EXPECT_NEAR(arcs->GetRecord(1)->FYC, -13.25, 1e-12);
    // The six elements have indices 0 to 5, so 6 is the first one out of range.
    EXPECT_THROW(arcs->RotateRecord(6, 0, 0, 1), rtl::EListError);
}
