// Construction, copying and kind names of the outline element.
#include <gtest/gtest.h>

#include <tuple>

#include "geometry/OutlineObject.h"

namespace {

// Everything except kind and the nine geometry values.
auto properties(const TOutlineObject& o) {
    // The tuple holds references into o, so o must outlive it and later changes to o show through
    // it. A field missing from this list could be copied wrongly without any test here noticing.
    return std::tie(o.FLoopLabel, o.FIsCw, o.FIsMountingHole, o.FIsVia, o.FIsKeepout, o.FKeepoutType, o.FComment,
                    o.FFontName, o.fLayerName, o.fNetName, o.FIdfHoleType, o.FPlated, o.fWidthOrHeight, o.FHoleSize,
                    o.fTextHeight, o.fIsTtFont, o.fTextIsBold, o.fTextIsItalic, o.fTextWidthFactor,
                    o.fTextHeightFactor, o.fTextHorizontalJustification, o.fTextVerticleJustification,
                    o.fTextIsMirrored, o.fPadDes, o.fComponentDes, o.fIdxId, o.fColour, o.fUniqueId);
}

// Comparing two of these tuples is exact, with no tolerance, so it suits values that are copied.
// Computed values are checked with EXPECT_NEAR instead.
auto geometry(const TOutlineObject& o) {
    return std::tie(o.FX1, o.FY1, o.FX2, o.FY2, o.FXC, o.FYC, o.FRad, o.FStartAngle, o.FEndAngle);
}

// An element whose every field differs from both constructors' values.
TOutlineObject fullRecord(TElementType kind) {
    // Fields are assigned one by one after default construction, so nothing is derived and the
    // geometry need not agree with itself. For a circle, centre x 7 and radius 2 would put the
    // left corner at 5, but FX1 stays 1.5, which makes a later recomputation visible.
    TOutlineObject o;
    o.FElement = kind;
    o.FX1 = 1.5;
    o.FY1 = 2.5;
    o.FX2 = 3.5;
    o.FY2 = 4.5;
    o.FXC = 7;
    o.FYC = 8;
    o.FRad = 2;
    o.FStartAngle = 33;
    o.FEndAngle = 77;
    o.FLoopLabel = 4;
    o.FIsCw = true;
    o.FIsMountingHole = true;
    o.FIsVia = true;
    o.FIsKeepout = true;
    o.FKeepoutType = "Route";
    o.FComment = "Track";
    o.FFontName = "Arial";
    o.fLayerName = "Top Layer";
    o.fNetName = "GND";
    // Neither htIdfNONE from the default constructor nor htIdfOther, which a hole gets from the
    // constructor with arguments. The factors 0.9 and 1.1 and vjMiddle below are chosen the same
    // way.
    o.FIdfHoleType = htIdfTooling;
    o.FPlated = true;
    o.fWidthOrHeight = 0.25;
    o.FHoleSize = 0.8;
    o.fTextHeight = 1.2;
    o.fIsTtFont = true;
    o.fTextIsBold = true;
    o.fTextIsItalic = true;
    o.fTextWidthFactor = 0.9;
    o.fTextHeightFactor = 1.1;
    o.fTextHorizontalJustification = hjRight;
    o.fTextVerticleJustification = vjMiddle;
    o.fTextIsMirrored = true;
    o.fPadDes = "1";
    o.fComponentDes = "U7";
    o.fIdxId = "idx-9";
    o.fColour = 0x00FF8040;
    o.fUniqueId = "ABCDEFGH";
    return o;
}

}  // namespace

TEST(OutlineObjectConstruction, CircleTakesCornersFromCentreAndFullTurnAngles) {
    // The corners are centre minus radius and centre plus radius: 10 - 5 and 20 - 5, then 10 + 5
    // and 20 + 5. The zero corners and the angles 45 and 90 passed in are replaced.
    const TOutlineObject c(etCircle, 0, 0, 0, 0, 10, 20, 5, 45, 90, false);
    EXPECT_EQ(std::make_tuple(c.FX1, c.FY1, c.FX2, c.FY2), std::make_tuple(5.0, 15.0, 15.0, 25.0));
    EXPECT_EQ(c.FStartAngle, 0);
    EXPECT_EQ(c.FEndAngle, 360);
}

TEST(OutlineObjectConstruction, ArcGivenByAnglesGetsItsPoints) {
    // All four point values are zero, so the points come from centre, radius and angles: the start
    // is 10 + 5 cos 0 = 15 and the end is 20 + 5 sin 90 = 25. The tolerance absorbs rounding in
    // the conversion to radians.
    const TOutlineObject a(etArc, 0, 0, 0, 0, 10, 20, 5, 0, 90, false);
    EXPECT_NEAR(a.FX1, 15, 1e-12);
    EXPECT_NEAR(a.FY1, 20, 1e-12);
    EXPECT_NEAR(a.FX2, 10, 1e-12);
    EXPECT_NEAR(a.FY2, 25, 1e-12);
    EXPECT_EQ(a.FStartAngle, 0);  // given angles are kept as they are
    EXPECT_EQ(a.FEndAngle, 90);
}

TEST(OutlineObjectConstruction, ArcGivenByPointsGetsRadiusAndPointAngles) {
    struct Case {
        double x2, y2, endAngle;
    };
    // The start lies at angle 0, 5 from the centre. The end (15, 15) is about 7.07 away and the
    // radius is still 5, so the start point decides it. End angles are not brought into one range:
    // (15, 15) gives -45, while the point straight below the centre gives 270, not -90.
    for (const Case& c : {Case{10, 25, 90}, Case{15, 15, -45}, Case{10, 15, 270}, Case{5, 20, 180}}) {
        const TOutlineObject a(etArc, 15, 20, c.x2, c.y2, 10, 20, 0, 0, 0, false);
        EXPECT_DOUBLE_EQ(a.FRad, 5) << c.x2 << "," << c.y2;
        EXPECT_EQ(a.FStartAngle, 0);
        EXPECT_NEAR(a.FEndAngle, c.endAngle, 1e-12) << c.x2 << "," << c.y2;
    }
    // Points and angles both given: nothing is derived.
    const TOutlineObject given(etArc, 1, 2, 3, 4, 0, 0, 9, 10, 20, true);
    // Radius 9 does not fit a start point about 2.24 from the centre, and it is kept all the same.
    // Callers that give both forms must make them agree themselves.
    EXPECT_EQ(geometry(given), std::make_tuple(1.0, 2.0, 3.0, 4.0, 0.0, 0.0, 9.0, 10.0, 20.0));
    EXPECT_TRUE(given.FIsCw);
}

TEST(OutlineObjectConstruction, TheTwoConstructorsHaveDifferentDefaults) {
    // Code that fills a default-constructed text has to set both scale factors itself, because
    // they start at 0 here but at 1.0 in the other constructor.
    const TOutlineObject empty;
    EXPECT_EQ(empty.FElement, etLine);
    EXPECT_EQ(empty.FIdfHoleType, htIdfNONE);
    EXPECT_EQ(empty.fTextWidthFactor, 0);
    EXPECT_EQ(empty.fTextHeightFactor, 0);
    EXPECT_EQ(empty.fTextHorizontalJustification, hjLeft);
    EXPECT_EQ(empty.fTextVerticleJustification, vjUpper);

    // A hole keeps the zero corners its adder gives and is an "other" hole until told otherwise.
    const TOutlineObject hole(etHole, 0, 0, 0, 0, 3, 4, 0.5, 0, 0, false);
    EXPECT_EQ(hole.FIdfHoleType, htIdfOther);
    EXPECT_EQ(hole.fTextWidthFactor, 1.0);
    EXPECT_EQ(hole.fTextHeightFactor, 1.0);
    EXPECT_EQ(hole.fTextHorizontalJustification, hjLeft);
    EXPECT_EQ(hole.fTextVerticleJustification, vjLower);
    // Unlike a circle, a hole with centre (3, 4) and radius 0.5 gets neither corners nor a 0 to
    // 360 sweep from the constructor.
    EXPECT_EQ(geometry(hole), std::make_tuple(0.0, 0.0, 0.0, 0.0, 3.0, 4.0, 0.5, 0.0, 0.0));
    EXPECT_FALSE(hole.FIsMountingHole || hole.FIsVia || hole.FIsKeepout || hole.FPlated || hole.fIsTtFont);
    EXPECT_EQ(hole.FLoopLabel, 0);
    EXPECT_TRUE(hole.FComment.empty() && hole.fLayerName.empty() && hole.fUniqueId.empty());
    EXPECT_EQ(hole.fColour, 0u);
}

TEST(OutlineObjectCopying, CreateFromRecordRecomputesWhileAssignKeepsGeometryAsItIs) {
    // The rotation is what tells the two copies apart. Without it the corners would already equal
    // centre plus or minus radius, and a recomputed copy would look the same as a plain one.
    TOutlineObject circle = fullRecord(etCircle);
    circle.CalculateCircleData();
    circle.RotateObject(0, 0, 30);  // moves the corners off the centre's square

    const TOutlineObject rebuilt = TOutlineObject::CreateFromRecord(circle);
    // The expected corners use the centre as it stands after the rotation, so the check does not
    // depend on where the turn took it.
    EXPECT_NEAR(rebuilt.FX1, circle.FXC - circle.FRad, 1e-12);
    EXPECT_NEAR(rebuilt.FY2, circle.FYC + circle.FRad, 1e-12);
    EXPECT_EQ(rebuilt.FStartAngle, 0);
    EXPECT_EQ(rebuilt.FEndAngle, 360);
    EXPECT_EQ(properties(rebuilt), properties(circle));

    TOutlineObject assigned;
    assigned.AsssignFromObject(circle);
    EXPECT_EQ(assigned.FElement, etCircle);
    EXPECT_EQ(geometry(assigned), geometry(circle));
    EXPECT_EQ(properties(assigned), properties(circle));
}

// Only arcs and circles are rebuilt; lists copy every other kind as it is, relying on this.
TEST(OutlineObjectCopying, CreateFromRecordOfOtherKindsIsAPlainCopy) {
    // The kinds are listed by hand, leaving out etArc and etCircle, so a new kind is not covered
    // until it is added here.
    for (const TElementType kind : {etLine, etRectangle, etSquare, etOval, etSlot, etCircularPad, etRectangularPad,
                                    etOctagonalPad, etText, etHole, etCylinder, etSphere, etRoundedRectangle,
                                    etChampheredRectangle}) {
        const TOutlineObject record = fullRecord(kind);
        const TOutlineObject rebuilt = TOutlineObject::CreateFromRecord(record);
        EXPECT_EQ(rebuilt.FElement, kind);
        EXPECT_EQ(geometry(rebuilt), geometry(record)) << kind;
        EXPECT_EQ(properties(rebuilt), properties(record)) << kind;
    }
}

TEST(OutlineObjectCopying, CreateFromRecordCompletesAZeroedArc) {
    TOutlineObject arc = fullRecord(etArc);
    // The points must be cleared first, because an arc that has both points and angles is left as
    // it is. With angles 0 and 90 the rebuilt arc runs from (15, 20) to (10, 25).
    arc.FX1 = arc.FY1 = arc.FX2 = arc.FY2 = 0;
    arc.FXC = 10;
    arc.FYC = 20;
    arc.FRad = 5;
    arc.FStartAngle = 0;
    arc.FEndAngle = 90;
    const TOutlineObject rebuilt = TOutlineObject::CreateFromRecord(arc);
    EXPECT_NEAR(rebuilt.FX1, 15, 1e-12);
    EXPECT_NEAR(rebuilt.FY2, 25, 1e-12);
    EXPECT_TRUE(rebuilt.FIsCw);
}

TEST(OutlineObjectCopying, UpdateAndAddPropertiesSplitTheFieldsBetweenThem) {
    const TOutlineObject source = fullRecord(etArc);

    TOutlineObject updated(etRectangle, 0, 0, 0, 0, 0, 0, 0, 0, 0, false);
    // A whole copy is needed: a tuple from properties(updated) would refer to the live fields and
    // compare equal to them whatever the update did.
    const TOutlineObject before = updated;
    updated.UpdateFromObject(source);
    EXPECT_EQ(updated.FElement, etRectangle);
    EXPECT_EQ(geometry(updated), geometry(source));
    EXPECT_EQ(properties(updated), properties(before));

    TOutlineObject given(etLine, 1, 1, 2, 2, 0, 0, 0, 0, 0, false);
    const TOutlineObject givenBefore = given;
    // The mirror image of UpdateFromObject: this one takes the properties and leaves the geometry.
    // Neither call changes the kind, so the line stays a line although the source is an arc.
    given.AddProperties(source);
    EXPECT_EQ(given.FElement, etLine);
    EXPECT_EQ(geometry(given), geometry(givenBefore));
    EXPECT_EQ(properties(given), properties(source));

    // The label was 4, copied from the source just above, so the zero must come from this call.
    given.SetLoopLabelToZero();
    EXPECT_EQ(given.FLoopLabel, 0);
}

TEST(OutlineObjectNames, EveryKindNameReadsBackAndUnknownTextsAreLines) {
    // The loop relies on the kinds being consecutive, with these two at the ends. A kind added
    // after etChampheredRectangle would be skipped.
    for (int k = etLine; k <= etChampheredRectangle; ++k) {
        const auto kind = static_cast<TElementType>(k);
        const std::string name = TOutlineObject::GetElementName(kind);
        EXPECT_NE(name, "Unknown");
        EXPECT_EQ(TOutlineObject::StringToElement(name), kind) << name;
    }
    struct Case {
        const char* text;
        TElementType kind;
    };
    // Matching ignores case but otherwise needs the whole name in its own spelling, so a trailing
    // space or "Chamfered" falls back to etLine. A caller therefore cannot tell an unknown text
    // from a real "Line".
    for (const Case& c : {Case{"Circular Pad", etCircularPad}, Case{"circular pad", etCircularPad},
                          Case{"CHAMPHERED RECTANGLE", etChampheredRectangle}, Case{"Chamfered Rectangle", etLine},
                          Case{"", etLine}, Case{"Circle ", etLine}, Case{"Pad", etLine}}) {
        EXPECT_EQ(TOutlineObject::StringToElement(c.text), c.kind) << '"' << c.text << '"';
    }
    EXPECT_EQ(TOutlineObject::GetElementName(static_cast<TElementType>(16)), "Unknown");

    TOutlineObject pad;
    pad.FElement = etRoundedRectangle;
    EXPECT_EQ(pad.GetElementName(), "Rounded Rectangle");
}

TEST(OutlineObjectNames, CircleTestCoversTheRoundKinds) {
    for (int k = etLine; k <= etChampheredRectangle; ++k) {
        TOutlineObject o;
        o.FElement = static_cast<TElementType>(k);
        // Arcs, ovals, spheres and cylinders do not count as round here, so code that branches on
        // IsCircleTest must handle them separately.
        const bool round = k == etCircle || k == etCircularPad || k == etHole;
        EXPECT_EQ(o.IsCircleTest(), round) << o.GetElementName();
    }
}
