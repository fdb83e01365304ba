// Outline list body data (cylinder base planes, plane offsets and origins, the sphere profile) and
// the whole-list attribute and direction operations.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "geometry/OutlineList.h"
#include "rtl/Exception.h"
#include "rtl/StringList.h"

namespace {

// A cylinder body: its cross-section circle with the cylinder's length in fWidthOrHeight.
TBoardOutlineObjectList cylinder(double xc, double yc, double length, const std::string& plane, double offset)
{
    // The radius is fixed at 1, so the circle's box reaches 1 to either side of the centre.
    TBoardOutlineObjectList list;
    list.AddCircle(xc, yc, 1);
    list.GetRecord(0)->fWidthOrHeight = length;
    list.fBodyBasePlaneId = plane;
    list.fOffSet = offset;
    return list;
}

}  // namespace

TEST(OutlineListBodies, CylinderBasePlaneFollowsRotationsAndComponent)
{
    // Each row gives the rotations, the component rotation and the side, then the expected plane,
    // extrude direction and stored Rz. Rx = 90 is decided before Ry, as the row with Ry = 33
    // shows. With Rx = 90, an Rz of 90 selects yz and 0 selects xz; with Ry = 90 it is the other
    // way round.
    struct Case {
        double rx, ry, rz, compRotation;
        bool top;
        const char* plane;
        bool reversed;
        double rzAfter;
    } cases[] = {
        {0, 0, 45, 0, true, "xy", false, 45},
        {90, 0, 90, 0, true, "yz", false, 90},
        {90, 33, 0, 0, true, "xz", true, 0},
        {90, 0, 180, 90, true, "yz", false, 90},       // the component rotation reduces Rz
        {0, 90, 90, 0, true, "xz", true, 90},
        {0, 90, 270, 0, true, "xz", true, 270},
        {0, 90, 0, 0, true, "yz", true, 0},
        {180, 0, 10, 0, true, "xy", false, 10},
        {0, 180, 10, 0, true, "xy", false, 10},
        {45, 0, 90, 0, true, "xy", false, 90},
        {0, 0, 0, 0, false, "xy", false, 180},         // bottom side: 180 added
        {0, 0, 0, 180, true, "xy", false, 180},        // -180 is stored as 180
        {90, 0, 90, 360, true, "yz", false, 90},       // 360 counts as 0
        {89.6, 0, 90.4, 0, true, "yz", false, 90.4},   // rounded to whole degrees
        {90.5, 0, 90, 0, true, "yz", false, 90},       // halves to even: 90
        {91.5, 0, 90, 0, true, "xy", false, 90},       // halves to even: 92
        {90, 0, 0, 90, true, "xz", true, -90},         // negative Rz matches no numbered value
        {0, 90, 0, 90, true, "yz", true, -90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rx) + " " + std::to_string(c.ry) + " " + std::to_string(c.rz) + " comp " +
                     std::to_string(c.compRotation) + (c.top ? " top" : " bottom"));
        TBoardOutlineObjectList list;
        list.fCylRx = c.rx;
        list.fCylRy = c.ry;
        list.fCylRz = c.rz;
        // The direction starts as the opposite of the expected value, so the call has to write it
        // in every row. The plane starts as yz, which the xy and xz rows must replace.
        list.fBodyBasePlaneId = "yz";
        list.fReverseExtrudeDir = !c.reversed;
        // The adjusted Rz is written back to the list, so a second call would subtract the
        // component rotation again. Rounding serves the comparison alone: 90.4 is matched as 90
        // but stays stored as 90.4.
        list.SetAltiumBodyCylinderBasePlaneId(c.compRotation, c.top);
        EXPECT_EQ(list.fBodyBasePlaneId, c.plane);
        EXPECT_EQ(list.fReverseExtrudeDir, c.reversed);
        EXPECT_DOUBLE_EQ(list.fCylRz, c.rzAfter);
        EXPECT_EQ(list.fCylRx, c.rx);
    }
}

TEST(OutlineListBodies, CylinderSketchPlaneOffsetAndCentre)
{
    // The rows follow from half the length, 4. For xz the plane offset is yc + 4 = 7, and the list
    // offset 5 becomes the new y. For yz the plane offset is xc + 4 = 6, negated on the back, and
    // the list offset moves into x as -5 on the front or into y as 5 on the back.
    struct Case {
        bool front;
        const char* plane;
        double planeOffset, xc, yc;
    } cases[] = {
        // Circle at (2, 3), length 8, offset 5.
        {true, "xy", 5, 2, 3},
        {true, "xz", 7, -2, 5},
        {true, "yz", 6, -5, 3},
        {false, "xy", -5, -2, -3},  // mirrored through both axes
        {false, "xz", 7, 2, 5},
        {false, "yz", -6, 3, 5},
        {true, "other", 99, 2, 3},  // an unknown plane changes nothing but the height
        {false, "XY", 99, 2, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.front ? "front " : "back ") + c.plane);
        TBoardOutlineObjectList list = cylinder(2, 3, 8, c.plane, 5);
        // The value 99 marks an output that was not written. It must survive for an unknown plane,
        // and XY counts as unknown because the match is case-sensitive.
        double planeOffset = 99;
        list.SetCylinderCenterHeightAndPlaneOffset(c.front, planeOffset);
        EXPECT_DOUBLE_EQ(planeOffset, c.planeOffset);
        EXPECT_DOUBLE_EQ(list.GetRecord(0)->FXC, c.xc);
        EXPECT_DOUBLE_EQ(list.GetRecord(0)->FYC, c.yc);
        // The height is taken from the circle's fWidthOrHeight, also when the plane is unknown.
        EXPECT_EQ(list.fBodyHeight, 8);
    }

    // On the back with no offset the circle is not mirrored.
    TBoardOutlineObjectList flat = cylinder(2, 3, 8, "xy", 0);
    double planeOffset = 99;
    flat.SetCylinderCenterHeightAndPlaneOffset(false, planeOffset);
    EXPECT_EQ(planeOffset, 0);
    EXPECT_EQ(flat.GetRecord(0)->FXC, 2);
    // The lower edge of the circle is its centre 3 less the radius 1, so the edges have not been
    // mirrored either.
    EXPECT_EQ(flat.GetRecord(0)->FY1, 2);

    TBoardOutlineObjectList empty;
    empty.fBodyBasePlaneId = "xy";
    // The centre is read from the first element, so a list without elements raises the list error
    // even for a plane that would leave the centre in place.
    EXPECT_THROW(empty.SetCylinderCenterHeightAndPlaneOffset(true, planeOffset), rtl::EListError);
}

TEST(OutlineListBodies, CylinderOriginMovesByHalfTheLength)
{
    // Half of the length 8 is added to y when Rx is about 90 or 270, otherwise to x when Ry is. In
    // the second row both match and Rx wins. A deviation of 0.05 degrees is accepted and 0.2 is
    // not; 0 and 180 move nothing.
    struct Case {
        double rx, ry, xc, yc;
    } cases[] = {
        {90, 0, 2, 7},  {270.05, 90, 2, 7}, {0, 90, 6, 3},  {45, 269.95, 6, 3},
        {0, 0, 2, 3},   {90.2, 0, 2, 3},    {180, 180, 2, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rx) + " " + std::to_string(c.ry));
        TBoardOutlineObjectList list = cylinder(2, 3, 8, "xy", 0);
        list.fCylRx = c.rx;
        list.fCylRy = c.ry;
        list.SetAltiumBodyCylinderOrigin();
        EXPECT_DOUBLE_EQ(list.GetRecord(0)->FXC, c.xc);
        EXPECT_DOUBLE_EQ(list.GetRecord(0)->FYC, c.yc);
    }
}

TEST(OutlineListBodies, SphereBecomesHalfCircleAndDiameter)
{
    TBoardOutlineObjectList sphere;
    // The sphere has its centre at (1, 2) and radius 3, so the profile spans x from -2 to 4 at y =
    // 2.
    sphere.Add(std::make_shared<TOutlineObject>(etSphere, 0, 0, 0, 0, 1, 2, 3, 0, 0, false));
    EXPECT_TRUE(sphere.ConvertSphereToElements());
    ASSERT_EQ(sphere.Count(), 2);
    const TOutlineObject& arc = *sphere.GetRecord(0);
    EXPECT_EQ(arc.FElement, etArc);
    EXPECT_EQ(arc.FStartAngle, 0);
    EXPECT_EQ(arc.FEndAngle, 180);
    EXPECT_NEAR(arc.FX1, 4, 1e-12);
    EXPECT_NEAR(arc.FY1, 2, 1e-12);
    EXPECT_NEAR(arc.FX2, -2, 1e-12);
    EXPECT_NEAR(arc.FY2, 2, 1e-12);
    const TOutlineObject& diameter = *sphere.GetRecord(1);
    EXPECT_EQ(diameter.FElement, etLine);
    // The diameter runs from the end of the arc back to its start, which closes the half circle.
    EXPECT_EQ(diameter.FX1, -2);
    EXPECT_EQ(diameter.FX2, 4);
    EXPECT_EQ(diameter.FY1, 2);

    // With more than the sphere in the list the line lands elsewhere.
    TBoardOutlineObjectList crowded;
    crowded.Add(std::make_shared<TOutlineObject>(etSphere, 0, 0, 0, 0, 0, 0, 1, 0, 0, false));
    crowded.AddLine(0, 0, 1, 1);
    // A false result does not mean the list is unchanged: the sphere has still been replaced by
    // two elements, which with the extra line makes three.
    EXPECT_FALSE(crowded.ConvertSphereToElements());
    EXPECT_EQ(crowded.Count(), 3);
}

TEST(OutlineListBodies, ReversingAShapeCopiesAndKeepsTheListProperties)
{
    TBoardOutlineObjectList shape;
    shape.AddLine(0, 0, 10, 0);
    // The end points are passed as zeros, and the checks below rely on those that follow from the
    // angles. About (10, 5) with radius 5, 270 degrees is (10, 0) and 90 degrees is (10, 10), so
    // the arc joins the two lines.
    shape.AddArc(0, 0, 0, 0, 10, 5, 5, 270, 90);
    shape.AddLine(10, 10, 0, 0);
    shape.fListName = "CutOut_1";
    shape.fBodyHeight = 1.6;
    shape.fTop = false;
    TBoardOutlineObjectList sharing;  // refers to the same elements
    for (const TOutlineObjectPtr& e : shape) {
        sharing.Add(e);
    }

    shape.ReverseDirectionOfShape();
    ASSERT_EQ(shape.Count(), 3);
    // Reversing turns round both the order of the elements and each element. The old last line
    // (10, 10) to (0, 0) now comes first and runs from (0, 0) to (10, 10).
    const TOutlineObject& first = *shape.GetRecord(0);
    EXPECT_EQ(first.FX1, 0);
    EXPECT_EQ(first.FY1, 0);
    EXPECT_EQ(first.FX2, 10);
    EXPECT_EQ(first.FY2, 10);
    const TOutlineObject& arc = *shape.GetRecord(1);
    EXPECT_TRUE(arc.FIsCw);
    EXPECT_NEAR(arc.FY1, 10, 1e-12);
    EXPECT_NEAR(arc.FStartAngle, 90, 1e-9);
    EXPECT_EQ(shape.GetRecord(2)->FX1, 10);
    EXPECT_EQ(shape.fListName, "CutOut_1");
    EXPECT_EQ(shape.fBodyHeight, 1.6);
    EXPECT_FALSE(shape.fTop);

    // Index 0 is compared with index 2 because the order was reversed; these are the two places
    // where the same element would appear if it had not been copied.
    EXPECT_NE(shape.GetRecord(0).get(), sharing.GetRecord(2).get());
    EXPECT_EQ(sharing.GetRecord(0)->FX2, 10);  // the shared elements are untouched
    EXPECT_FALSE(sharing.GetRecord(1)->FIsCw);
}

TEST(OutlineListBodies, AttributeOperations)
{
    TBoardOutlineObjectList list;
    list.AddHole(0, 0, 1, true, htIdfNONE);
    list.AddHole(1, 0, 1, true, htIdfNONE);
    list.AddHole(2, 0, 1, true, htIdfNONE);
    list.AddCircle(3, 0, 1);
    // This hole has both flags, which tests precedence: mounting wins over via. An element with
    // neither flag becomes a pin, and that includes the plain circle.
    list.GetRecord(0)->FIsMountingHole = true;
    list.GetRecord(0)->FIsVia = true;
    list.GetRecord(1)->FIsVia = true;
    list.GetRecord(0)->fLayerName = "Top Layer";
    list.GetRecord(1)->fLayerName = "Bottom Layer";
    list.GetRecord(2)->fLayerName = "TOP LAYER";
    list.GetRecord(3)->fLayerName = "Bottom Layer";

    list.UpdateIdfDrilledHoleData();
    EXPECT_EQ(list.GetRecord(0)->FIdfHoleType, htIdfMounting);
    EXPECT_EQ(list.GetRecord(1)->FIdfHoleType, htIdfVia);
    EXPECT_EQ(list.GetRecord(2)->FIdfHoleType, htIdfPin);
    EXPECT_EQ(list.GetRecord(3)->FIdfHoleType, htIdfPin);

    list.CountHoles();
    // The hole count is stored in fNumLoops, overwriting what was there. The circle is not
    // counted, although it was given a hole type above.
    EXPECT_EQ(list.fNumLoops, 3);

    list.ApplyWidth(0.25);
    for (const TOutlineObjectPtr& e : list) {
        EXPECT_EQ(e->fWidthOrHeight, 0.25);
    }

    rtl::TStringList layers;
    layers.Add("Mechanical 1");
    // Names are appended to what the string list already holds, in order of first appearance. Case
    // is ignored for duplicates, so TOP LAYER is dropped and the first spelling stays.
    list.GetLayerList(layers);
    ASSERT_EQ(layers.Count(), 3);
    EXPECT_EQ(layers[1], "Top Layer");
    EXPECT_EQ(layers[2], "Bottom Layer");

    list.fListName = "Keepout";
    EXPECT_EQ(list.BuildSpecialPcbFeatureName(), "TopKeepout");
    list.fTop = false;
    EXPECT_EQ(list.BuildSpecialPcbFeatureName(), "BottomKeepout");
}
