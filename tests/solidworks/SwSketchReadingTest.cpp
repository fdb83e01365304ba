#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <sstream>
#include <tuple>

#include "SwDocumentFixture.h"
#include "support/GeometryAssertions.h"
#include "geometry/OutlineList.h"
#include "platform/sldworks/sim/SimSketch.h"
#include "rtl/Exception.h"
#include "solidworks/SwOrientation.h"
#include "solidworks/SwSketchReading.h"

namespace {

using Rotation = std::array<double, 9>;  // the sketch transform's entries 0 to 8

constexpr Rotation kFront{1, 0, 0, 0, 1, 0, 0, 0, 1};
constexpr Rotation kFrontMirrored{-1, 0, 0, 0, 1, 0, 0, 0, -1};
constexpr Rotation kTop{1, 0, 0, 0, 0, 1, 0, -1, 0};
constexpr Rotation kTopTurned{-1, 0, 0, 0, 0, 1, 0, 1, 0};
constexpr Rotation kTopMirrored{1, 0, 0, 0, 0, -1, 0, 1, 0};
constexpr Rotation kRight{0, 0, 1, 0, 1, 0, -1, 0, 0};
constexpr Rotation kNearlyMirrored{-0.9999, 0, 0, 0, 1, 0, 0, 0, -1};

class SwSketchReading : public SwDocumentFixture {
protected:
    // A new sketch on the Front plane, active, its transform's rotation made the given one.
    std::shared_ptr<sim::SimSketch> Sketch(const Rotation& o = kFront)
    {
        if (part->GetActiveSketch2())
            part->InsertSketch2(true);
        auto sketch = std::dynamic_pointer_cast<sim::SimSketch>(
            test_support::OpenSketch(part, test_support::FeatureNamed(part, "Front Plane")));
        sim::SwFrame frame;
        frame.XAxis = {o[0], o[3], o[6]};
        frame.YAxis = {o[1], o[4], o[7]};
        frame.Normal = {o[2], o[5], o[8]};
        sketch->SetFrame(frame);
        return sketch;
    }
    std::shared_ptr<ISketchManager> Draw() { return part->SketchManager(); }
    void Arc(double xc, double yc, double xs, double ys, double xe, double ye, int direction)
    {
        ASSERT_TRUE(Draw()->CreateArc(xc, yc, 0, xs, ys, 0, xe, ye, 0, direction));
    }
    static void AddPoints(sim::SimSketch& sketch, sim::SwSegmentKind kind, std::vector<sim::SwPoint> points,
                          bool construction = false)
    {
        sim::SwSegmentData data;
        data.Kind = kind;
        data.Points = std::move(points);
        data.Construction = construction;
        sketch.AddSegment(data);
    }
    // Every element of the shapes, in order.
    static std::vector<TOutlineObject> Elements(const TOutlineLists& shapes)
    {
        std::vector<TOutlineObject> all;
        for (int i = 0; i < shapes.Count(); ++i) {
            for (const auto& e : *shapes.GetRecord(i))
                all.push_back(*e);
        }
        return all;
    }
    static std::vector<TOutlineObject> Elements(const TBoardOutlineObjectList& list)
    {
        std::vector<TOutlineObject> all;
        for (const auto& e : list)
            all.push_back(*e);
        return all;
    }

    std::shared_ptr<IModelDoc2> part = app->INewPart();
};

std::vector<double> Geometry(const TOutlineObject& e)
{
    return {e.FX1, e.FY1, e.FX2, e.FY2, e.FXC, e.FYC, e.FRad, e.FStartAngle, e.FEndAngle};
}

void ExpectGeometry(const TOutlineObject& e, TElementType kind, const std::vector<double>& expected, bool cw = false)
{
    EXPECT_EQ(e.FElement, kind);
    EXPECT_EQ(e.FIsCw, cw);
    const std::vector<double> actual = Geometry(e);
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-12) << "field " << i;
}

// An angle within [0, 360).
double Normalised(double angle)
{
    angle = std::fmod(angle, 360);
    return angle < 0 ? angle + 360 : angle;
}

bool SameAngle(double a, double b)
{
    const double d = Normalised(a - b);
    return std::min(d, 360 - d) <= 1e-9;
}

// What an arc covers, whichever way its fields run: centre, radius, the angle it starts at counter-
// clockwise and its sweep.
std::array<double, 5> ArcKeyOf(const TOutlineObject& e)
{
    const double from = e.FIsCw ? e.FEndAngle : e.FStartAngle;
    const double to = e.FIsCw ? e.FStartAngle : e.FEndAngle;
    return {e.FXC, e.FYC, e.FRad, Normalised(from), Normalised(to - from)};
}

bool SameArc(const std::array<double, 5>& a, const std::array<double, 5>& b)
{
    return std::fabs(a[0] - b[0]) <= 1e-12 && std::fabs(a[1] - b[1]) <= 1e-12 && std::fabs(a[2] - b[2]) <= 1e-12 &&
           SameAngle(a[3], b[3]) && SameAngle(a[4], b[4]);
}

::testing::AssertionResult IsArc(const TOutlineObject& e, double xc, double yc, double r, double from, double sweep)
{
    if (e.FElement == etArc && SameArc(ArcKeyOf(e), {xc, yc, r, from, sweep}))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << DescribeElement(e);
}

// Each of `expected` matched by a distinct one of `actual`, and as many of them.
template <typename T, typename Same>
bool SameItems(const std::vector<T>& actual, const std::vector<T>& expected, Same same)
{
    if (actual.size() != expected.size())
        return false;
    std::vector<bool> used(actual.size(), false);
    for (const T& item : expected) {
        std::size_t i = 0;
        while (i < actual.size() && (used[i] || !same(actual[i], item)))
            ++i;
        if (i == actual.size())
            return false;
        used[i] = true;
    }
    return true;
}

// The same closed shape: the same vertices (each element's two ends), arcs by ArcKeyOf, and circles.
::testing::AssertionResult SameShape(const TBoardOutlineObjectList& actual, const TBoardOutlineObjectList& expected)
{
    using Point = std::array<double, 2>;
    using Circle = std::array<double, 3>;
    auto vertices = [](const TBoardOutlineObjectList& l) {
        std::vector<Point> points;
        for (const auto& e : l) {
            if (e->FElement == etLine || e->FElement == etArc) {
                points.push_back({e->FX1, e->FY1});
                points.push_back({e->FX2, e->FY2});
            }
        }
        return points;
    };
    auto arcs = [](const TBoardOutlineObjectList& l) {
        std::vector<std::array<double, 5>> keys;
        for (const auto& e : l) {
            if (e->FElement == etArc)
                keys.push_back(ArcKeyOf(*e));
        }
        return keys;
    };
    auto circles = [](const TBoardOutlineObjectList& l) {
        std::vector<Circle> keys;
        for (const auto& e : l) {
            if (e->FElement == etCircle)
                keys.push_back({e->FXC, e->FYC, e->FRad});
        }
        return keys;
    };
    auto near = [](const auto& a, const auto& b) {
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (!(std::fabs(a[i] - b[i]) <= 1e-12))
                return false;
        }
        return true;
    };
    std::ostringstream listing;
    for (const auto& e : actual)
        listing << DescribeElement(*e) << "\n";
    if (actual.Count() != expected.Count())
        return ::testing::AssertionFailure() << "element count differs:\n" << listing.str();
    if (!SameItems(vertices(actual), vertices(expected), near))
        return ::testing::AssertionFailure() << "vertices differ:\n" << listing.str();
    if (!SameItems(arcs(actual), arcs(expected), SameArc))
        return ::testing::AssertionFailure() << "arcs differ:\n" << listing.str();
    if (!SameItems(circles(actual), circles(expected), near))
        return ::testing::AssertionFailure() << "circles differ:\n" << listing.str();
    return ::testing::AssertionSuccess();
}

}  // namespace

TEST_F(SwSketchReading, EdgeCasesOfTheReaders)
{
    // A closed rectangle of four lines on the Front plane: one shape of four lines as drawn.
    auto rectangle = Sketch();
    test_support::DrawRectangle(part, 0, 0, 0.02, 0.01);
    TOutlineLists shapes;
    ASSERT_TRUE(SketchToOutlineShapes(rectangle, true, shapes));
    ASSERT_EQ(shapes.Count(), 1);
    EXPECT_TRUE(shapes.GetRecord(0)->fClosed);
    const auto lines = Elements(shapes);
    ASSERT_EQ(lines.size(), 4u);
    std::vector<std::array<double, 2>> corners;
    for (const auto& e : lines) {
        EXPECT_EQ(e.FElement, etLine);
        corners.push_back({e.FX1, e.FY1});
    }
    std::sort(corners.begin(), corners.end());
    EXPECT_EQ(corners, (std::vector<std::array<double, 2>>{{0, 0}, {0, 0.01}, {0.02, 0}, {0.02, 0.01}}));

    // The same on a reversed plane, its right side a half circle: x negated, the arc mirrored about Y.
    auto mirrored = Sketch(kFrontMirrored);
    Draw()->CreateLine(0.02, 0, 0, 0, 0, 0);
    Draw()->CreateLine(0, 0, 0, 0, 0.01, 0);
    Draw()->CreateLine(0, 0.01, 0, 0.02, 0.01, 0);
    Arc(0.02, 0.005, 0.02, 0, 0.02, 0.01, 1);
    ASSERT_TRUE(SketchToOutlineShapes(mirrored, true, shapes));
    ASSERT_EQ(shapes.Count(), 1);
    auto read = Elements(shapes);
    ASSERT_EQ(read.size(), 4u);
    for (const auto& e : read) {
        EXPECT_LE(std::max(e.FX1, e.FX2), 0) << e.GetElementName();
        if (e.FElement == etArc) {  // the half circle on the left now, from 90 to 270
            EXPECT_TRUE(IsArc(e, -0.02, 0.005, 0.005, 90, 180));
        }
    }
    // Alone the arc keeps its fields: drawn from 270 (the arctangent rule) to 90, mirrored -90 to 90
    // clockwise.
    auto lone = Sketch(kFrontMirrored);
    Arc(0.02, 0.005, 0.02, 0, 0.02, 0.01, 1);
    SketchToOutlineShapes(lone, true, shapes);
    ASSERT_EQ(Elements(shapes).size(), 1u);
    ExpectGeometry(Elements(shapes)[0], etArc, {-0.02, 0, -0.02, 0.01, -0.02, 0.005, 0.005, -90, 90}, true);

    // A quarter arc from (1, 0) to (0, 1) counter-clockwise, and the same drawn back clockwise: 0 to 90.
    for (int direction : {1, -1}) {
        SCOPED_TRACE(direction);
        auto quarter = Sketch();
        if (direction > 0)
            Arc(0, 0, 1, 0, 0, 1, 1);
        else
            Arc(0, 0, 0, 1, 1, 0, -1);
        TBoardOutlineObjectList list;
        SketchArcsToOutlineList(quarter, false, list);
        ASSERT_EQ(list.Count(), 1);
        ExpectGeometry(*list.GetRecord(0), etArc, {1, 0, 0, 1, 0, 0, 1, 0, 90});
        ASSERT_FALSE(SketchToOutlineShapes(quarter, true, shapes));  // open: only the gap-error list
        ASSERT_EQ(shapes.Count(), 1);
        EXPECT_EQ(shapes.GetRecord(0)->fListName, "GapErrors");
        ExpectGeometry(*shapes.GetRecord(0)->GetRecord(0), etArc, {1, 0, 0, 1, 0, 0, 1, 0, 90});
    }

    // An arc whose end lies below and right of its centre: -45 from the arctangent, 315 from
    // CalculateAngle.
    auto below = Sketch();
    Arc(0, 0, -0.001, 0.001, 0.001, -0.001, -1);
    TBoardOutlineObjectList arcs;
    SketchArcsToOutlineList(below, false, arcs);
    ASSERT_EQ(arcs.Count(), 1);
    EXPECT_DOUBLE_EQ(arcs.GetRecord(0)->FStartAngle, 315);
    EXPECT_DOUBLE_EQ(arcs.GetRecord(0)->FEndAngle, 135);
    SketchToOutlineShapes(below, true, shapes);
    ASSERT_EQ(Elements(shapes).size(), 1u);
    EXPECT_DOUBLE_EQ(Elements(shapes)[0].FStartAngle, -45);
    EXPECT_DOUBLE_EQ(Elements(shapes)[0].FEndAngle, 135);

    // A full circle: a circular pad when pads are asked for, else a circle 0 to 360; a circle shape.
    auto circle = Sketch();
    Draw()->CreateCircle(0.01, 0.02, 0, 0.013, 0.02, 0);
    TBoardOutlineObjectList circles;
    SketchArcsToOutlineList(circle, true, circles);
    SketchArcsToOutlineList(circle, false, circles);
    ASSERT_EQ(circles.Count(), 2);
    ExpectGeometry(*circles.GetRecord(0), etCircularPad, {0.013, 0.02, 0.013, 0.02, 0.01, 0.02, 0.003, 0, 0});
    ExpectGeometry(*circles.GetRecord(1), etCircle, {0.007, 0.017, 0.013, 0.023, 0.01, 0.02, 0.003, 0, 360});
    ASSERT_TRUE(SketchToOutlineShapes(circle, true, shapes));
    ASSERT_EQ(Elements(shapes).size(), 1u);
    EXPECT_EQ(Elements(shapes)[0].FElement, etCircle);

    // Construction geometry (kind 4) is left out by every reader.
    auto construction = Sketch();
    Draw()->CreateLine(0, 0, 0, 0.01, 0, 0)->SetConstructionGeometry(true);
    Draw()->CreateCircle(0, 0, 0, 0.001, 0, 0)->SetConstructionGeometry(true);
    Draw()->CreateLine(0, 0.01, 0, 0.01, 0.01, 0);
    AddPoints(*construction, sim::SwSegmentKind::Polyline, {{0, 0}, {0.01, 0}}, true);
    AddPoints(*construction, sim::SwSegmentKind::Parabola, {{0, 0}, {0.002, 0.004}, {0, 0.0005}, {0, 0}}, true);
    TBoardOutlineObjectList kept;
    SketchLinesToOutlineList(construction, kept);
    SketchArcsToOutlineList(construction, true, kept);
    SketchPolylinesToOutlineList(construction, false, kept);
    SketchParabolasToOutlineList(construction, kept);
    ASSERT_TRUE(SketchSegmentsToObjectList(construction, false, kept));
    ASSERT_EQ(kept.Count(), 2);
    for (const auto& e : kept)
        ExpectGeometry(*e, etLine, {0, 0.01, 0.01, 0.01});
    SketchToOutlineShapes(construction, true, shapes);
    ASSERT_EQ(Elements(shapes).size(), 1u);
    ExpectGeometry(Elements(shapes)[0], etLine, {0, 0.01, 0.01, 0.01});
}

TEST_F(SwSketchReading, OrientationSignsByTheExactRotationPatterns)
{
    struct Case {
        const char* Name;
        Rotation O;
        int XFront, YFront;
        bool MirroredFront;
        int XTop, YTop;
        bool MirroredTop;
    };
    const std::vector<Case> cases = {
        {"front", kFront, 1, 1, false, 1, 1, false},
        {"front mirrored", kFrontMirrored, -1, 1, true, 1, 1, false},
        {"top", kTop, 1, 1, false, 1, 1, false},
        {"top turned", kTopTurned, 1, 1, false, -1, -1, false},
        {"top mirrored", kTopMirrored, 1, 1, false, 1, -1, true},
        {"right", kRight, 1, 1, false, 1, 1, false},
        {"nearly mirrored", kNearlyMirrored, 1, 1, false, 1, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto sketch = Sketch(c.O);
        int x = 7, y = 7;
        EXPECT_EQ(SketchOrientationSigns(sketch, true, x, y), c.MirroredFront);
        EXPECT_EQ(std::make_pair(x, y), std::make_pair(c.XFront, c.YFront));
        x = y = 7;
        EXPECT_EQ(SketchOrientationSigns(sketch, false, x, y), c.MirroredTop);
        EXPECT_EQ(std::make_pair(x, y), std::make_pair(c.XTop, c.YTop));
    }
    int x = 7, y = 7;
    EXPECT_FALSE(SketchOrientationSigns(nullptr, true, x, y));
    EXPECT_FALSE(SketchOrientationSigns(nullptr, false, x, y));
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(7, 7));
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(SwSketchReading, MirroredAnglesKeepTheAxisAnglesInRange)
{
    const std::vector<std::tuple<double, double, double>> cases = {
        // angle, MirrorY, MirrorX
        {180, 0, 180}, {0, 180, 360}, {360, 180, 0}, {90, 90, 270}, {270, -90, 90}, {30, 150, 330}, {-45, 225, 405},
    };
    for (const auto& [angle, y, x] : cases) {
        EXPECT_EQ(MirrorY(angle), y) << angle;
        EXPECT_EQ(MirrorX(angle), x) << angle;
    }
}

TEST_F(SwSketchReading, SimpleFlipAndHalfTurn)
{
    // The simple flip: on O[0] = -1 line ends and centres are negated in x and y, angles stay as read.
    for (const auto& [o, sign] : {std::make_pair(kTopTurned, -1.0), std::make_pair(kFrontMirrored, -1.0),
                                  std::make_pair(kNearlyMirrored, 1.0), std::make_pair(kTop, 1.0)}) {
        SCOPED_TRACE(o[0]);
        auto sketch = Sketch(o);
        Draw()->CreateLine(0.001, 0.002, 0, 0.003, 0.004, 0);
        Arc(0.01, 0.01, 0.011, 0.01, 0.01, 0.011, 1);
        Draw()->CreateCircle(0.02, 0.03, 0, 0.021, 0.03, 0);
        TBoardOutlineObjectList list;
        ASSERT_TRUE(SketchSegmentsToObjectList(sketch, true, list));
        ASSERT_EQ(list.Count(), 3);
        const double s = sign;
        ExpectGeometry(*list.GetRecord(0), etLine, {0.001 * s, 0.002 * s, 0.003 * s, 0.004 * s});
        const double xc = 0.01 * s;
        ExpectGeometry(*list.GetRecord(1), etArc, {xc + 0.001, xc, xc, xc + 0.001, xc, xc, 0.001, 0, 90});
        ExpectGeometry(*list.GetRecord(2), etCircularPad, {0.02 * s + 0.001, 0.03 * s, 0.02 * s + 0.001, 0.03 * s,
                                                           0.02 * s, 0.03 * s, 0.001, 0, 0});
    }
    EXPECT_FALSE(SketchSegmentsToObjectList(nullptr, false, *std::make_shared<TBoardOutlineObjectList>()));

    // A top-oriented sketch turned by half a turn: the arc's centre and angles turn with it, not mirrored.
    auto turned = Sketch(kTopTurned);
    Arc(0.01, 0.01, 0.011, 0.01, 0.01, 0.011, 1);
    TOutlineLists shapes;
    SketchToOutlineShapes(turned, false, shapes);
    const auto read = Elements(shapes);
    ASSERT_EQ(read.size(), 1u);
    ExpectGeometry(read[0], etArc, {-0.011, -0.01, -0.01, -0.011, -0.01, -0.01, 0.001, 180, 270});
    // Read in the front orientation the same sketch is neither mirrored nor turned.
    SketchToOutlineShapes(turned, true, shapes);
    ExpectGeometry(Elements(shapes).at(0), etArc, {0.011, 0.01, 0.01, 0.011, 0.01, 0.01, 0.001, 0, 90});
}

TEST_F(SwSketchReading, PolylinesInBothLayoutsAndParabolasAsLines)
{
    using sim::SwSegmentKind;
    auto sketch = Sketch();
    AddPoints(*sketch, SwSegmentKind::Polyline, {{0, 0}, {0.001, 0.002}, {0.003, 0.002}});
    AddPoints(*sketch, SwSegmentKind::Polyline, {{0.005, 0.005}});  // too few points: nothing, and on
    AddPoints(*sketch, SwSegmentKind::Polyline, {});
    AddPoints(*sketch, SwSegmentKind::Polyline, {{0.01, 0}, {0.01, 0.01}}, true);
    AddPoints(*sketch, SwSegmentKind::Polyline, {{0.02, 0}, {0.02, 0.01}});
    const std::vector<std::vector<double>> geometry = {
        {0, 0, 0.001, 0.002}, {0.001, 0.002, 0.003, 0.002}, {0.02, 0, 0.02, 0.01}};
    // Layout B knows construction geometry; layout A has no kinds and reads it too.
    for (bool layoutA : {false, true}) {
        SCOPED_TRACE(layoutA);
        TBoardOutlineObjectList list;
        list.AddLine(1, 1, 2, 2);
        SketchPolylinesToOutlineList(sketch, layoutA, list);
        auto expected = geometry;
        if (layoutA)
            expected.insert(expected.begin() + 2, {0.01, 0, 0.01, 0.01});
        ASSERT_EQ(list.Count(), static_cast<int>(expected.size()) + 1);
        for (std::size_t i = 0; i < expected.size(); ++i)
            ExpectGeometry(*list.GetRecord(static_cast<int>(i) + 1), etLine, expected[i]);
    }

    // A parabola y = 50 x^2 about its apex (0.005, 0.002), from x = -0.01 to 0.01 about it: lines from
    // end to end whose points lie on the curve and whose middles stay within 0.002 of it.
    auto curve = Sketch();
    const double ax = 0.005, ay = 0.002, k = 50;
    AddPoints(*curve, SwSegmentKind::Parabola,
              {{ax - 0.01, ay + k * 1e-4}, {ax + 0.01, ay + k * 1e-4}, {ax, ay}, {ax, ay + 1 / (4 * k)}});
    TBoardOutlineObjectList lines;
    lines.fListName = "Holes";
    lines.fTop = false;
    SketchParabolasToOutlineList(curve, lines);
    ASSERT_GE(lines.Count(), 5);
    EXPECT_TRUE(geometry_assert::IsChain(lines, 1e-12, false));
    EXPECT_NEAR(lines.GetRecord(0)->FX1, ax - 0.01, 1e-12);
    EXPECT_NEAR(lines.GetRecord(lines.Count() - 1)->FX2, ax + 0.01, 1e-12);
    auto offCurve = [&](double x, double y) { return std::fabs(y - (ay + k * (x - ax) * (x - ax))); };
    for (const auto& e : lines) {
        EXPECT_EQ(e->FElement, etLine);
        EXPECT_LT(offCurve(e->FX1, e->FY1), 1e-12);
        EXPECT_LT(offCurve((e->FX1 + e->FX2) / 2, (e->FY1 + e->FY2) / 2), 0.002);
    }
    // The list takes the properties of the list the lines were made on.
    EXPECT_EQ(lines.fListName, "");
    EXPECT_TRUE(lines.fTop);

    // In the shapes: layout B polylines and parabolas close with the lines.
    auto closed = Sketch();
    AddPoints(*closed, SwSegmentKind::Polyline, {{ax - 0.01, ay + k * 1e-4}, {ax - 0.01, 0}, {ax + 0.01, 0}});
    AddPoints(*closed, SwSegmentKind::Polyline, {{0, 0}, {0.001, 0}}, true);
    Draw()->CreateLine(ax + 0.01, 0, 0, ax + 0.01, ay + k * 1e-4, 0);
    AddPoints(*closed, SwSegmentKind::Parabola,
              {{ax - 0.01, ay + k * 1e-4}, {ax + 0.01, ay + k * 1e-4}, {ax, ay}, {ax, ay + 1 / (4 * k)}});
    TOutlineLists shapes;
    ASSERT_TRUE(SketchToOutlineShapes(closed, true, shapes));
    ASSERT_EQ(shapes.Count(), 1);
    EXPECT_EQ(shapes.GetRecord(0)->Count(), lines.Count() + 3);
    // On a mirrored sketch they are taken as they are: only lines and arcs are mirrored.
    auto mirrored = Sketch(kFrontMirrored);
    AddPoints(*mirrored, SwSegmentKind::Polyline, {{0.001, 0}, {0.002, 0.001}});
    SketchToOutlineShapes(mirrored, true, shapes);
    ASSERT_EQ(Elements(shapes).size(), 1u);
    ExpectGeometry(Elements(shapes)[0], etLine, {0.001, 0, 0.002, 0.001});
}

TEST_F(SwSketchReading, ArraysThatRaiseWhileRead)
{
    auto sketch = Sketch();
    test_support::DrawRectangle(part, 0, 0, 0.02, 0.01);
    Draw()->CreateCircle(0.01, 0.005, 0, 0.012, 0.005, 0);
    const std::string name = std::dynamic_pointer_cast<IFeature>(sketch)->Name();
    auto& faults = sw.Runtime().Faults();

    // The arcs raise: what was read stays in the list, and the result is False.
    faults.Set("ISketch.GetArcs2:" + name, sim::SwFault::Raise);
    TBoardOutlineObjectList list;
    EXPECT_FALSE(SketchSegmentsToObjectList(sketch, false, list));
    EXPECT_EQ(list.Count(), 4);
    TOutlineLists shapes;
    shapes.Add(std::make_shared<TBoardOutlineObjectList>());
    EXPECT_FALSE(SketchToOutlineShapes(sketch, true, shapes));
    EXPECT_EQ(shapes.Count(), 0);
    // The plain readers leave the exception to their caller.
    EXPECT_THROW(SketchArcsToOutlineList(sketch, false, list), rtl::Exception);
    EXPECT_EQ(list.Count(), 4);

    // The lines raise: nothing read.
    faults.ClearAll();
    faults.Set("ISketch.GetLines2", sim::SwFault::Raise);
    TBoardOutlineObjectList none;
    EXPECT_FALSE(SketchSegmentsToObjectList(sketch, false, none));
    EXPECT_EQ(none.Count(), 0);
    EXPECT_THROW(SketchLinesToOutlineList(sketch, none), rtl::Exception);
    EXPECT_FALSE(SketchToOutlineShapes(sketch, true, shapes));

    faults.ClearAll();
    EXPECT_TRUE(SketchToOutlineShapes(sketch, true, shapes));
    EXPECT_EQ(shapes.Count(), 2);
    EXPECT_FALSE(SketchToOutlineShapes(nullptr, true, shapes));
    EXPECT_EQ(shapes.Count(), 0);
}

namespace {

// A board outline with a rounded corner drawn counter-clockwise, a notch drawn clockwise and a hole.
struct DrawnOutline {
    TBoardOutlineObjectList Outline;
    TBoardOutlineObjectList Hole;
    std::vector<bool> DrawnBack;  // per outline element: an arc drawn from its end, clockwise

    DrawnOutline()
    {
        auto arc = [](double xc, double yc, double r, double from, double to) {
            return std::make_shared<TOutlineObject>(etArc, 0.0, 0.0, 0.0, 0.0, xc, yc, r, from, to, false);
        };
        Outline.AddLine(0, 0, 0.045, 0);
        Outline.Add(arc(0.045, 0.005, 0.005, 270, 360));
        Outline.AddLine(0.05, 0.005, 0.05, 0.03);
        Outline.AddLine(0.05, 0.03, 0.02, 0.03);
        Outline.Add(arc(0.015, 0.03, 0.005, 180, 360));
        Outline.AddLine(0.01, 0.03, 0, 0.03);
        Outline.AddLine(0, 0.03, 0, 0);
        DrawnBack = {false, false, false, false, true, false, false};
        Hole.AddCircle(0.03, 0.015, 0.003);
    }

    // Into the active sketch, the sketch's x being the board's x times xSign.
    void Draw(ISketchManager& m, double xSign) const
    {
        for (int i = 0; i < Outline.Count(); ++i) {
            const TOutlineObject& e = *Outline.GetRecord(i);
            if (e.FElement == etLine) {
                ASSERT_TRUE(m.CreateLine(e.FX1 * xSign, e.FY1, 0, e.FX2 * xSign, e.FY2, 0));
                continue;
            }
            const bool back = DrawnBack[static_cast<std::size_t>(i)];
            const int direction = (back ? -1 : 1) * static_cast<int>(xSign);
            const double xs = back ? e.FX2 : e.FX1, ys = back ? e.FY2 : e.FY1;
            const double xe = back ? e.FX1 : e.FX2, ye = back ? e.FY1 : e.FY2;
            ASSERT_TRUE(m.CreateArc(e.FXC * xSign, e.FYC, 0, xs * xSign, ys, 0, xe * xSign, ye, 0, direction));
        }
        const TOutlineObject& c = *Hole.GetRecord(0);
        ASSERT_TRUE(m.CreateCircle(c.FXC * xSign, c.FYC, 0, (c.FXC + c.FRad) * xSign, c.FYC, 0));
    }
};

}  // namespace

TEST_F(SwSketchReading, DrawnOutlinesReadBackAsTheSameShapes)
{
    const DrawnOutline drawn;
    auto board = Plate(part, test_support::FeatureNamed(part, "Front Plane"));
    struct Case {
        const char* Name;
        std::shared_ptr<IDispatch> On;
        bool FrontOrientation;
        double XSign;  // sketch x per board x
    };
    const std::vector<Case> cases = {
        {"front plane", test_support::FeatureNamed(part, "Front Plane"), true, 1},
        {"top plane", test_support::FeatureNamed(part, "Top Plane"), false, 1},
        {"bottom face", test_support::FaceWithNormal(board, 0, 0, -1), true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ASSERT_TRUE(c.On);
        auto sketch = test_support::OpenSketch(part, c.On);
        ASSERT_TRUE(sketch);
        drawn.Draw(*part->SketchManager(), c.XSign);
        part->InsertSketch2(true);
        TOutlineLists shapes;
        ASSERT_TRUE(SketchToOutlineShapes(sketch, c.FrontOrientation, shapes));
        ASSERT_EQ(shapes.Count(), 2);
        const int outline = shapes.GetRecord(0)->Count() == 1 ? 1 : 0;
        EXPECT_TRUE(shapes.GetRecord(outline)->fClosed);
        EXPECT_TRUE(SameShape(*shapes.GetRecord(outline), drawn.Outline));
        EXPECT_TRUE(SameShape(*shapes.GetRecord(1 - outline), drawn.Hole));
    }
}

namespace {

// A sketch that answers with the arrays and counts it was given, as a damaged answer may look.
class RawSketch : public ISketch {
public:
    int LineCount = 0, ArcCount = 0, PolylineCount = 0, ParabolaCount = 0;
    std::vector<double> Lines, Arcs, Polylines, Parabolas;

    int GetLineCount() override { return LineCount; }
    std::vector<double> GetLines2() override { return Lines; }
    int GetArcCount() override { return ArcCount; }
    std::vector<double> GetArcs2() override { return Arcs; }
    int GetParabolaCount() override { return ParabolaCount; }
    std::vector<double> GetParabolas2() override { return Parabolas; }
    int GetPolylineCount() override { return PolylineCount; }
    std::vector<double> GetPolylines2(bool) override { return Polylines; }
    int GetEllipseCount() override { return 0; }
    std::shared_ptr<IMathTransform> ModelToSketchTransform() override { return nullptr; }
    std::shared_ptr<IDispatch> GetReferenceEntity(long& kind) override
    {
        kind = 0;
        return nullptr;
    }
    long CheckFeatureUse(int, long&, long&) override { return 0; }
    std::vector<std::shared_ptr<ISketchSegment>> GetSketchSegments() override { return {}; }
};

}  // namespace

TEST_F(SwSketchReading, ShortAndDamagedArraysReadWhatTheyHold)
{
    auto raw = std::make_shared<RawSketch>();
    // Three lines counted, two and a half held: the two whole ones. An arc counted, none held.
    raw->LineCount = 3;
    raw->Lines = {2, 0, 0, 0, 1, 0, 0, 2, 1, 0, 0, 1, 1, 0, 2, 1, 1};
    raw->ArcCount = 1;
    // Polylines: a whole one, then one claiming more points than follow, then one never reached.
    raw->PolylineCount = 3;
    raw->Polylines = {0, 2, 2, 5, 5, 0, 6, 5, 0, 0, 2, 5, 7, 7, 0, 0, 2, 2, 8, 8, 0, 9, 9, 0};
    TBoardOutlineObjectList list;
    ASSERT_TRUE(SketchSegmentsToObjectList(raw, false, list));
    SketchPolylinesToOutlineList(raw, false, list);
    ASSERT_EQ(list.Count(), 3);
    ExpectGeometry(*list.GetRecord(0), etLine, {0, 0, 1, 0});
    ExpectGeometry(*list.GetRecord(1), etLine, {1, 0, 1, 1});
    ExpectGeometry(*list.GetRecord(2), etLine, {5, 5, 6, 5});

    // A point count that is no whole number ends the reading too.
    for (double claimed : {-1.0, 1.5, std::nan("")}) {
        raw->Polylines = {claimed, 1, 1, 0, 2, 2, 0};
        raw->PolylineCount = 1;
        TBoardOutlineObjectList none;
        SketchPolylinesToOutlineList(raw, true, none);
        EXPECT_EQ(none.Count(), 0) << claimed;
    }
}
