// Sketching outline lists: orientation factors, turning a list for its sketch, both placers read back
// through the sketch's arrays, text, failures while placing, and the base and role planes.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <numbers>

#include "SketchingTestSupport.h"
#include "geometry/OutlineObjectText.h"
#include "platform/host/sim/SimClient.h"
#include "support/RunSettingsChange.h"

namespace {

using Rotation = std::array<double, 9>;

constexpr double kOne = 1.0;
// The largest double below 1, that is 1 - 2^-53. A matrix entry this close must already miss its
// table row, so the tests would catch a tolerance slipped into the comparison.
const double kJustBelowOne = std::nextafter(1.0, 0.0);
// One mil is 0.001 inch or 0.0254 mm, so the 100 mils of the font metric test are 0.00254 m.
constexpr double kMetresPerMil = 2.54e-5;

// Makes short element lists and the flat number records that a sketch's GetLines2 and GetArcs2 are
// compared with. The objects the tests share, such as w and part, come from the base fixture.
class ToSwSketching : public testsupport::SketchingTest {
protected:
    // A list of one element made by `make`.
    static TBoardOutlineObjectList listOf(const std::function<void(TOutlineObject&)>& make, bool top = true)
    {
        TBoardOutlineObjectList list;
        list.fTop = top;
        list.fListName = "Cap";
        TOutlineObject e;
        // Runs on a fresh element before it is added, so a field that make leaves alone keeps the
        // value a new TOutlineObject starts with.
        make(e);
        list.AddFromRecord(e);
        return list;
    }
    static std::vector<double> line(double x1, double y1, double x2, double y2, double kind = kSwSketchGeometryKind)
    {
        // Seven numbers: the kind, then x, y, z of the start and of the end. Each z is 0 because
        // the drawing lies in the sketch's own plane. Text baselines pass
        // kSwSketchConstructionKind instead of the default.
        return {kind, x1, y1, 0, x2, y2, 0};
    }
    static std::vector<double> arc(double xs, double ys, double xe, double ye, double xc, double yc, double direction)
    {
        // Eleven numbers: the kind, three coordinates for start, end and centre, and last the
        // direction, 1 or -1.
        return {kSwSketchGeometryKind, xs, ys, 0, xe, ye, 0, xc, yc, 0, direction};
    }
    // Coordinates that went through a sum may differ from the literal in the last place.
    static void expectNear(const std::vector<double>& actual, const std::vector<double>& expected)
    {
        // A failing ASSERT returns from this helper, not from the calling test. It has to stand
        // before the loop, which indexes both vectors by the length of actual.
        ASSERT_EQ(actual.size(), expected.size());
        for (std::size_t i = 0; i < actual.size(); ++i)
            EXPECT_NEAR(actual[i], expected[i], 1e-15) << "at " << i;
    }
    static std::vector<double> joined(const std::vector<std::vector<double>>& records)
    {
        // The sketch returns its segments in one flat array, so the records are strung together in
        // drawing order. With no records the result is empty, which demands that the sketch holds
        // nothing of that sort.
        std::vector<double> all;
        for (const auto& r : records)
            all.insert(all.end(), r.begin(), r.end());
        return all;
    }
};

// --- elements of the placement tables ---

void lineElement(TOutlineObject& e)
{
    e.FElement = etLine;
    // Four different values, so a swapped pair of coordinates would show up in the read-back.
    e.FX1 = 0.001, e.FY1 = 0.002, e.FX2 = 0.003, e.FY2 = 0.004;
}
void arcElement(TOutlineObject& e, bool cw)
{
    e.FElement = etArc;
    // Seen from the centre (1,1) mm the start lies at 0 degrees and the end at 90, both 1 mm away.
    // Counter-clockwise this is a quarter circle, clockwise the remaining 270 degrees, so the
    // direction alone decides which curve is drawn.
    e.FX1 = 0.002, e.FY1 = 0.001, e.FX2 = 0.001, e.FY2 = 0.002, e.FXC = 0.001, e.FYC = 0.001, e.FRad = 0.001;
    e.FIsCw = cw;
}
void circleElement(TOutlineObject& e, TElementType kind)
{
    e.FElement = kind;
    // Also used for pads, holes, cylinders, spheres and ovals, which differ in the element kind
    // alone. With a radius of 0.5 mm the rightmost point is (5.5,6) mm, where the read-back of the
    // circle starts.
    e.FXC = 0.005, e.FYC = 0.006, e.FRad = 0.0005;
}
// A rectangle whose three corners make a turned rectangle (0,0) (2,2) (1,3) mm, or with angle 0 the
// corner rectangle from (0,0) to (1,3).
void rectangleElement(TOutlineObject& e, TElementType kind, double angle)
{
    e.FElement = kind;
    // The corners run in the order (FX1,FY1), (FXC,FYC), (FX2,FY2). At angle 0 the middle one has
    // no say: its (2,2) mm appears nowhere in the expected corner rectangle.
    e.FX1 = 0, e.FY1 = 0, e.FXC = 0.002, e.FYC = 0.002, e.FX2 = 0.001, e.FY2 = 0.003;
    e.FStartAngle = angle;
}

// One row of the tables: make fills the element, lines and arcs hold the records expected from
// GetLines2 and GetArcs2. A row with both empty says that the placer draws nothing for the element
// and goes on.
struct PlacementCase {
    const char* name;
    std::function<void(TOutlineObject&)> make;
    std::vector<std::vector<double>> lines;
    std::vector<std::vector<double>> arcs;
};

// The read-back of one element placed with the factors (fx, fy); arc direction for a clockwise arc.
std::vector<PlacementCase> placementCases(bool extended, int fx, int fy)
{
    // The two placers give the same arc opposite directions: a clockwise arc reads back as 1 from
    // PlaceSketchElements and as -1 from PlaceSketchElementsExt. The sign does not depend on fx or
    // fy, so mirroring moves the points of an arc but leaves its direction number alone.
    const double cwDirection = extended ? -1 : 1;
    // Four lines around the box between the first and third corner: (0,0), (1,0), (1,3), (0,3) mm
    // and back, with each coordinate times its factor.
    auto cornerRectangle = std::vector<std::vector<double>>{
        {2, 0, 0, 0, 0.001 * fx, 0, 0},           {2, 0.001 * fx, 0, 0, 0.001 * fx, 0.003 * fy, 0},
        {2, 0.001 * fx, 0.003 * fy, 0, 0, 0.003 * fy, 0}, {2, 0, 0.003 * fy, 0, 0, 0, 0}};
    // The element stores three corners, and the fourth follows as first + third - second: (0+1-2,
    // 0+3-2) = (-1,1) mm. The last line returns to the first corner and closes the shape.
    auto turnedRectangle = std::vector<std::vector<double>>{
        {2, 0, 0, 0, 0.002 * fx, 0.002 * fy, 0},
        {2, 0.002 * fx, 0.002 * fy, 0, 0.001 * fx, 0.003 * fy, 0},
        {2, 0.001 * fx, 0.003 * fy, 0, -0.001 * fx, 0.001 * fy, 0},
        {2, -0.001 * fx, 0.001 * fy, 0, 0, 0, 0}};
    // A full circle reads back as an arc that ends where it starts. The start is centre plus
    // radius in x, (5 + 0.5) mm, taken before the factor: with fx = -1 it lies at -5.5 mm, on the
    // outer side of the centre at -5 mm.
    auto circle = std::vector<std::vector<double>>{
        {2, 0.0055 * fx, 0.006 * fy, 0, 0.0055 * fx, 0.006 * fy, 0, 0.005 * fx, 0.006 * fy, 0, 1}};
    // Some kinds depend on the placer. Cylinders and spheres are drawn as circles by the Ext
    // placer alone, squares and rectangular pads as four lines by the plain one alone;
    // decltype(circle){} stands for no records. Ovals and slots are drawn by neither.
    std::vector<PlacementCase> cases = {
        {"line", lineElement, {{2, 0.001 * fx, 0.002 * fy, 0, 0.003 * fx, 0.004 * fy, 0}}, {}},
        {"clockwise arc", [](TOutlineObject& e) { arcElement(e, true); }, {},
         {{2, 0.002 * fx, 0.001 * fy, 0, 0.001 * fx, 0.002 * fy, 0, 0.001 * fx, 0.001 * fy, 0, cwDirection}}},
        {"counter-clockwise arc", [](TOutlineObject& e) { arcElement(e, false); }, {},
         {{2, 0.002 * fx, 0.001 * fy, 0, 0.001 * fx, 0.002 * fy, 0, 0.001 * fx, 0.001 * fy, 0, -cwDirection}}},
        {"circle", [](TOutlineObject& e) { circleElement(e, etCircle); }, {}, circle},
        {"circular pad", [](TOutlineObject& e) { circleElement(e, etCircularPad); }, {}, circle},
        {"hole", [](TOutlineObject& e) { circleElement(e, etHole); }, {}, circle},
        {"cylinder", [](TOutlineObject& e) { circleElement(e, etCylinder); }, {}, extended ? circle : decltype(circle){}},
        {"sphere", [](TOutlineObject& e) { circleElement(e, etSphere); }, {}, extended ? circle : decltype(circle){}},
        {"rectangle at angle 0", [](TOutlineObject& e) { rectangleElement(e, etRectangle, 0); }, cornerRectangle, {}},
        {"rectangle at 45", [](TOutlineObject& e) { rectangleElement(e, etRectangle, 45); }, turnedRectangle, {}},
        {"rectangle at the smallest angle", [](TOutlineObject& e) {
             // The smallest positive double still selects the turned rectangle, so the angle is
             // compared with exactly 0 and not with a small range around it.
             rectangleElement(e, etRectangle, std::numeric_limits<double>::denorm_min());
         }, turnedRectangle, {}},
        {"square", [](TOutlineObject& e) { rectangleElement(e, etSquare, 0); }, extended ? decltype(circle){} : cornerRectangle, {}},
        {"rectangular pad", [](TOutlineObject& e) { rectangleElement(e, etRectangularPad, 45); },
         extended ? decltype(circle){} : turnedRectangle, {}},
        {"oval (skipped)", [](TOutlineObject& e) { circleElement(e, etOval); }, {}, {}},
        {"slot (skipped)", [](TOutlineObject& e) { lineElement(e); e.FElement = etSlot; }, {}, {}},
    };
    return cases;
}

// Runs one table through three methods that turn a sketch's rotation into a sign for x and one for
// y. Rows are run with both orientations, since two of them give other signs for front than for
// top.
TEST_F(ToSwSketching, FactorTablesMatchExactlyOrGiveOneOne)
{
    using Method = void (TToSw::*)(const std::shared_ptr<ISketch>&, int&, int&);
    struct Case {
        const char* name;
        Method method;
        bool front;
        Rotation r;
        int x;
        int y;
    };
    // The three methods share one signature, so a member pointer in the row can choose which of
    // them is called.
    const Method plain = &TToSw::GetSketchFactors;
    const Method sphere = &TToSw::GetSphereSketchFactors;
    const Method cylinder = &TToSw::GetCylinderSketchFactors;
    const Rotation identity{1, 0, 0, 0, 1, 0, 0, 0, 1};
    const Rotation xzDown{1, 0, 0, 0, 0, 1, 0, -1, 0};   // R0 = 1, R5 = 1, R7 = -1
    const Rotation xzUp{-1, 0, 0, 0, 0, 1, 0, 1, 0};     // R0 = -1, R5 = 1, R7 = 1
    const Rotation sphereRow{1, 0, 0, 0, 0, 1, 0, 0, -1};  // R0 = 1, R5 = 1, R8 = -1
    const Rotation cylinderRow{0, 0, 1, 0, 1, 0, -1, 0, 0};  // R2 = 1, R4 = 1, R6 = -1
    // Starts from a row that gives (-1,-1). Falling back to (1,1) after a change in the last place
    // of R5 is therefore visible.
    Rotation xzUpOff = xzUp;
    xzUpOff[5] = kJustBelowOne;
    Rotation sphereOff = sphereRow;
    sphereOff[0] = kJustBelowOne;
    // Derived from xzDown and not from cylinderRow, because cylinderRow already gives (1,1). A
    // near miss of that row could not be told from the fallback.
    Rotation cylinderOff = xzDown;
    cylinderOff[5] = kJustBelowOne;
    std::vector<Case> cases;
    for (bool front : {true, false}) {
        cases.push_back({"plain, identity", plain, front, identity, 1, 1});
        cases.push_back({"plain, R0 1 R5 1 R7 -1", plain, front, xzDown, 1, 1});
        cases.push_back({"plain, R0 -1 R5 1 R7 1", plain, front, xzUp, -1, -1});
        cases.push_back({"plain, R5 just below 1", plain, front, xzUpOff, 1, 1});
        cases.push_back({"cylinder, R2 1 R4 1 R6 -1", cylinder, front, cylinderRow, 1, 1});
        // The x factor turns with the orientation, (-1,-1) for front and (1,-1) for top, while y
        // stays -1. In the sphere's row below it is y that turns.
        cases.push_back({"cylinder, R0 1 R5 1 R7 -1", cylinder, front, xzDown, front ? -1 : 1, -1});
        cases.push_back({"cylinder, R5 just below 1", cylinder, front, cylinderOff, 1, 1});
        cases.push_back({"sphere, R0 1 R5 1 R8 -1", sphere, front, sphereRow, 1, front ? -1 : 1});
        cases.push_back({"sphere, R0 just below 1", sphere, front, sphereOff, 1, 1});
        cases.push_back({"sphere, identity", sphere, front, identity, 1, 1});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.front ? ", front" : ", top"));
        // The methods receive just the sketch and the two results, so the orientation has to be in
        // the settings before the call.
        changeSettings(*w, [&](TRunSettings& s) { s.FOrientationIsFront = c.front; });
        // Zero is no expected factor, so a method that left its results unwritten would fail in
        // every row.
        int x = 0;
        int y = 0;
        (w.get()->*c.method)(sketchWithRotation(c.r), x, y);
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
    }
    int x = 0, y = 0;
    // A null sketch has no rotation to look up; the answer is the fallback (1,1).
    w->GetSketchFactors(nullptr, x, y);
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(1, 1));
}

// The list is changed in place. A top list keeps its coordinates and has its arcs reversed once. A
// bottom list has x negated and its arcs reversed twice, which leaves the direction as it was. In
// these rows the sketch's rotation makes no difference to the result.
TEST_F(ToSwSketching, OrientListReversesTopArcsAndMirrorsBottomLists)
{
    struct Case {
        const char* name;
        bool top;
        Rotation r;
        double x1;   // the arc's start x after turning
        bool isCw;   // the arc's direction after turning
    };
    const Rotation halfTurnAboutY{-1, 0, 0, 0, 1, 0, 0, 0, -1};
    const Rotation identity{1, 0, 0, 0, 1, 0, 0, 0, 1};
    for (const Case& c : {Case{"top", true, identity, 0.002, false},
                          Case{"top, turned sketch", true, halfTurnAboutY, 0.002, false},
                          // mirrored with reversed arcs, then reversed once more
                          Case{"bottom, half turn about Y", false, halfTurnAboutY, -0.002, true},
                          Case{"bottom, other sketch", false, identity, -0.002, true}}) {
        SCOPED_TRACE(c.name);
        // The arc starts clockwise, so isCw false in the table means one reversal and true means
        // two.
        auto list = listOf([](TOutlineObject& e) { arcElement(e, true); }, c.top);
        TOutlineObject line;
        lineElement(line);
        list.AddFromRecord(line);
        w->OrientListForSketch(list, sketchWithRotation(c.r));
        const TOutlineObject& a = *list.GetRecord(0);
        // Exact comparison is fine here, because negating a double does not round.
        EXPECT_EQ(a.FX1, c.x1);
        EXPECT_EQ(a.FY1, 0.001);
        EXPECT_EQ(a.FXC, c.top ? 0.001 : -0.001);
        EXPECT_EQ(a.FIsCw, c.isCw);
        // The line is the second element and shows that mirroring goes through the whole list, not
        // just the arcs; y is left alone.
        EXPECT_EQ(list.GetRecord(1)->FX2, c.top ? 0.003 : -0.003);
        EXPECT_EQ(list.GetRecord(1)->FY2, 0.004);
    }
}

TEST_F(ToSwSketching, PlaceSketchElementsPlacesEachKindAsItStands)
{
    for (const PlacementCase& c : placementCases(false, 1, 1)) {
        SCOPED_TRACE(c.name);
        // A new sketch per row, closed again by InsertSketch2 at the end of the loop. In a shared
        // sketch the arrays would also hold the segments of earlier rows.
        sketchOn("Front Plane");
        auto list = listOf(c.make);
        // This placer takes no factors, hence the table for (1,1). The last argument turns
        // progress on, as the test with the captions shows.
        w->PlaceSketchElements(part, list, false);
        expectNear(active()->GetLines2(), joined(c.lines));
        expectNear(active()->GetArcs2(), joined(c.arcs));
        expectSwitchesRestored();
        part->InsertSketch2(true);
    }
    // Checked once after the loop, so it also covers the skipped kinds: leaving an element out is
    // not an error.
    EXPECT_TRUE(errors().empty());
}

TEST_F(ToSwSketching, PlaceSketchElementsExtAppliesTheFactorsToEveryCoordinate)
{
    // The four sign pairs times fifteen elements make sixty sketches. Asymmetric shapes such as
    // the turned rectangle show a factor applied to the wrong axis.
    for (auto [fx, fy] : {std::pair{1, 1}, std::pair{-1, 1}, std::pair{1, -1}, std::pair{-1, -1}}) {
        for (const PlacementCase& c : placementCases(true, fx, fy)) {
            SCOPED_TRACE(std::string(c.name) + " " + std::to_string(fx) + "," + std::to_string(fy));
            sketchOn("Front Plane");
            auto list = listOf(c.make);
            // The first argument asks for the line with the counts. It is false here, which is why
            // the status list is still empty after the loops.
            w->PlaceSketchElementsExt(false, "", list, part, fx, fy);
            expectNear(active()->GetLines2(), joined(c.lines));
            expectNear(active()->GetArcs2(), joined(c.arcs));
            expectSwitchesRestored();
            part->InsertSketch2(true);
        }
    }
    EXPECT_TRUE(errors().empty());
    EXPECT_TRUE(statuses().empty());
}

TEST_F(ToSwSketching, ExtPlacerCountsWhatItPlacedInThreeCaptionedPasses)
{
    sketchOn("Front Plane");
    TBoardOutlineObjectList list;
    // One element per row puts fifteen into the list. Counted are 1 line, 2 arcs, 5 circles
    // (circle, circular pad, hole, cylinder, sphere) and 3 rectangles; the square, rectangular
    // pad, oval and slot add to no count.
    for (const PlacementCase& c : placementCases(true, 1, 1)) {
        TOutlineObject e;
        c.make(e);
        list.AddFromRecord(e);
    }
    w->PlaceSketchElementsExt(true, "Board outline", list, part, 1, 1);
    EXPECT_EQ(statuses(), std::vector<std::string>{"Board outline - Lines : 1, Arcs : 2, Circles : 5, Rectangles : 3"});
    const int n = list.Count();
    // Each run covers the whole list, so both numbers are 15 in all four, however few elements the
    // pass draws.
    EXPECT_EQ(client->ProgressRuns(), (std::vector<sim::SimProgressRun>{{"Board outline (lines)", n, n, true},
                                                                       {"Board outline (arcs)", n, n, true},
                                                                       {"Board outline (Rectangles)", n, n, true},
                                                                       {"Board outline (Text)", n, n, true}}));

    // No caption: the model's title, no progress; an empty list still reports its zeros.
    w->FStatusReportList->Clear();
    TBoardOutlineObjectList empty;
    w->PlaceSketchElementsExt(true, "", empty, part, 1, 1);
    EXPECT_EQ(statuses(),
              std::vector<std::string>{part->GetTitle() + " - Lines : 0, Arcs : 0, Circles : 0, Rectangles : 0"});
    // Still the four runs from the first call.
    EXPECT_EQ(client->ProgressRuns().size(), 4u);

    part->InsertSketch2(true);
    sketchOn("Front Plane");
    w->PlaceSketchElements(part, list, true);
    // The plain placer makes a single run. Its caption ends in the list's name, which was not set
    // for this list, so nothing follows the colon.
    EXPECT_EQ(client->ProgressRuns().back(), (sim::SimProgressRun{"Placing sketch elements : ", n, n, true}));
}

// Text sized from the fixed metrics: 100 mils of Arial is a cell of 148 pixels (em 132.5), ascent 120,
// internal leading 16, widest character 134.
TEST_F(ToSwSketching, FontMetricTextRunsAlongAConstructionBaseline)
{
    for (bool top : {true, false}) {
        SCOPED_TRACE(top ? "top" : "bottom");
        sketchOn("Front Plane");
        // The width factor 0.8 is not part of the baseline's length computed below; it is passed
        // on in the text format.
        auto list = listOf(
            [](TOutlineObject& e) {
                e.FElement = etText;
                e.FXC = 0.01, e.FYC = 0.02;
                e.FStartAngle = 30;
                e.fTextHeight = 100 * kMetresPerMil;
                e.FFontName = "Arial";
                e.fTextWidthFactor = 0.8;
                e.FComment = "ABC";
            },
            top);
        w->PlaceSketchElements(part, list, false);
        // Three characters of the widest width, a pixel counting as a mil: 3 * 134 = 402 mils or
        // 0.0102108 m, times 0.7 gives 0.00714756 m.
        const double length = 3 * 134 * kMetresPerMil * 0.7;
        // On the bottom the angle runs the other way, 360 - 30 = 330. Its sine is -0.5, so the
        // baseline ends at y = 0.02 - 0.00357 instead of 0.02 + 0.00357.
        const double angle = (top ? 30 : 330) * std::numbers::pi / 180;
        const auto lines = active()->GetLines2();
        // Seven numbers are exactly one line, the baseline. The ASSERT also protects the indexing
        // that follows.
        ASSERT_EQ(lines.size(), 7u);
        EXPECT_EQ(lines[0], kSwSketchConstructionKind);
        EXPECT_EQ(lines[1], 0.01);
        EXPECT_EQ(lines[2], 0.02);
        EXPECT_NEAR(lines[4], 0.01 + std::cos(angle) * length, 1e-15);
        EXPECT_NEAR(lines[5], 0.02 + std::sin(angle) * length, 1e-15);
        const auto& selection = doc().Selection();
        // The baseline is selected with mark 1 and is still the sole selection afterwards. It is
        // segment 0 and the text segment 1, so it has to be created first.
        ASSERT_EQ(selection.size(), 1u);
        EXPECT_EQ(selection[0].Mark, 1);
        EXPECT_EQ(selection[0].Object(), active()->Segments()[0]);
        const sim::SwSegmentData& text = active()->Segments()[1]->Data();
        EXPECT_EQ(text.Points[0], (sim::SwPoint{0.01, 0.02}));
        EXPECT_EQ(text.Text->Text, "ABC");
        EXPECT_EQ(text.Text->Alignment, 0);
        // Neither flag is set for either side. This placer shows the side in the baseline's angle
        // alone, while the Ext placer flips the text of a bottom list.
        EXPECT_FALSE(text.Text->FlipDirection);
        EXPECT_FALSE(text.Text->HorizontalMirror);
        EXPECT_EQ(text.Text->WidthFactor, 100);
        EXPECT_EQ(text.Text->Spacing, 100);
        // The height is ascent less internal leading, 120 - 16 = 104 mils, and not the 100 mils
        // asked for.
        EXPECT_NEAR(text.Text->Format.CharHeight, 104 * kMetresPerMil, 1e-15);
        EXPECT_EQ(text.Text->Format.TypeFace, "Arial");
        EXPECT_EQ(text.Text->Format.WidthFactor, 0.8);
        part->InsertSketch2(true);
    }
    EXPECT_TRUE(errors().empty());
}

TEST_F(ToSwSketching, TextParameterTextCarriesItsFlipsAndStyle)
{
    for (bool top : {true, false}) {
        SCOPED_TRACE(top ? "top" : "bottom");
        sketchOn("Front Plane");
        w->FStatusReportList->Clear();
        auto make = [](TOutlineObject& e) {
            e.FElement = etText;
            e.FXC = 0.01, e.FYC = 0.02;
            e.FStartAngle = 0;
            e.fTextHeight = 0.002;
            e.FFontName = "Tahoma";
            e.fTextIsBold = true;
            e.fTextIsItalic = true;
            e.FComment = "Top text";
        };
        auto list = listOf(make, top);
        // The same text twice, so the status must count 2 and the sketch must hold two baselines.
        list.AddFromRecord(*list.GetRecord(0));
        // What the element's own text parameters give, once its factors are set from the store.
        TOutlineObject expected = *list.GetRecord(0);
        TTextSettingsStoreOf<TGetInfoFromRegistry> settings(store);
        // Done on a separate object. The element in the list gets no factors from the test, so the
        // placer has to set them itself to reach the same height and width.
        expected.SetTextScaleFactors(settings);
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0, height = 0;
        int vflip = 0, hflip = 0;
        expected.GetSwTextParams(top, x1, y1, x2, y2, height, vflip, hflip);

        // The factors (-1,1) mirror x alone, which is why the expected baseline and text point use
        // -x1 and -x2 but plain y. The text count is reported although the first argument is
        // false.
        w->PlaceSketchElementsExt(false, "", list, part, -1, 1);
        EXPECT_EQ(statuses(), std::vector<std::string>{"Text elements : 2"});
        const auto lines = active()->GetLines2();
        // Two baselines of seven numbers. The comparison below takes the first seven, the baseline
        // of the first text.
        ASSERT_EQ(lines.size(), 14u);
        EXPECT_EQ(std::vector<double>(lines.begin(), lines.begin() + 7), line(-x1, y1, -x2, y2, kSwSketchConstructionKind));
        const sim::SwSegmentData& text = active()->Segments()[1]->Data();
        EXPECT_EQ(text.Points[0], (sim::SwPoint{-x1, y1}));
        EXPECT_EQ(text.Text->FlipDirection, vflip != 0);
        EXPECT_EQ(text.Text->HorizontalMirror, hflip != 0);
        EXPECT_EQ(text.Text->FlipDirection, !top);  // seen from below, text is mirrored
        EXPECT_EQ(text.Text->Format,
                  (sim::SwTextFormatData{height, "Tahoma", expected.fTextWidthFactor, true, true}));
        part->InsertSketch2(true);
    }
}

TEST_F(ToSwSketching, ARefusedTextFormatIsReportedAndTheNextTextStillPlaced)
{
    // The refusal stays set for both placers, so neither text in either run gets its format.
    app->Runtime().Faults().Set("ISketchText.SetTextFormat", sim::SwFault::Refuse);
    auto make = [](TOutlineObject& e) {
        e.FElement = etText;
        e.fTextHeight = 0.002;
        e.FFontName = "Arial";
        e.FComment = "R1";
    };
    for (bool extended : {false, true}) {
        SCOPED_TRACE(extended ? "Ext" : "font metrics");
        // Both placers report the same two lines; without clearing, the second round would see
        // four.
        w->FErrorReportList->Clear();
        sketchOn("Front Plane");
        auto list = listOf(make);
        TOutlineObject second = *list.GetRecord(0);
        second.FComment = "R2";
        list.AddFromRecord(second);
        if (extended)
            w->PlaceSketchElementsExt(false, "", list, part, 1, 1);
        else
            w->PlaceSketchElements(part, list, false);
        EXPECT_EQ(errors(), (std::vector<std::string>{"Failed to set text height : R1", "Failed to set text height : R2"}));
        // The text segments exist although their format was refused: the failure costs the format,
        // not the text.
        EXPECT_EQ(active()->CountOf(sim::SwSegmentKind::Text), 2);
        part->InsertSketch2(true);
    }
}

TEST_F(ToSwSketching, ARaisingCreateIsReportedByTheExtPlacerAndPassedOnByTheOther)
{
    // The arc stands before the line in the list. The line still gets drawn by the Ext placer
    // because its passes go by kind and not by list order.
    auto list = listOf([](TOutlineObject& e) { arcElement(e, false); });
    TOutlineObject line;
    lineElement(line);
    list.AddFromRecord(line);
    app->Runtime().Faults().Set("ISketchManager.CreateArc", sim::SwFault::Raise);
    sketchOn("Front Plane");

    w->PlaceSketchElementsExt(true, "Outline", list, part, 1, 1);
    EXPECT_EQ(errors(),
              std::vector<std::string>{"The call ISketchManager.CreateArc failed while placing objects into SolidWorks"});
    EXPECT_EQ(active()->GetLineCount(), 1);  // the lines' pass ran before
    // Counts were asked for, but the failure ends the call before that line is written.
    EXPECT_TRUE(statuses().empty());
    expectSwitchesRestored();

    // The plain placer lets the exception out to its caller, yet restores the switches on the way.
    EXPECT_THROW(w->PlaceSketchElements(part, list, true), rtl::Exception);
    expectSwitchesRestored();
    // Covers the runs of both placers, including those cut short by the raise: a run left open
    // would fail here.
    for (const auto& run : client->ProgressRuns())
        EXPECT_TRUE(run.Ended) << run.Caption;
}

TEST_F(ToSwSketching, BasePlaneLiesAsTheBoardDoes)
{
    for (bool front : {true, false}) {
        changeSettings(*w, [&](TRunSettings& s) { s.FOrientationIsFront = front; });
        std::shared_ptr<IFeature> plane;
        w->GetBasePlaneFeature(part, plane);
        ASSERT_TRUE(plane);
        EXPECT_EQ(plane->Name(), front ? "Front Plane" : "Top Plane");
        EXPECT_TRUE(w->SelectBasePlane(part));
        // On the second round the front plane is still selected from the first. A size of 1 shows
        // that the new selection replaces the old one.
        ASSERT_EQ(doc().Selection().size(), 1u);
        EXPECT_EQ(doc().Selection()[0].Object(), plane);
        EXPECT_EQ(doc().Selection()[0].Mark, 0);
    }
    // A document on a runtime of its own, without the planes that part has. The result is a null
    // plane and false, with no error line.
    auto empty = std::make_shared<sim::SimPartDoc>(std::make_shared<sim::SwRuntime>());
    std::shared_ptr<IFeature> none;
    w->GetBasePlaneFeature(empty, none);
    EXPECT_FALSE(none);
    EXPECT_FALSE(w->SelectBasePlane(empty));
    EXPECT_TRUE(errors().empty());
}

// The orientation swaps the planes for "xy" and "xz"; "yz" is the right plane both times. Role
// names are taken literally, so "zx" is not read as "xz".
TEST_F(ToSwSketching, RefPlaneByOrientationMapsTheRoles)
{
    struct Case {
        const char* role;
        bool front;
        const char* plane;  // empty: none
    };
    for (const Case& c : {Case{"xy", true, "Front Plane"}, Case{"xz", true, "Top Plane"},
                          Case{"yz", true, "Right Plane"}, Case{"xy", false, "Top Plane"},
                          Case{"xz", false, "Front Plane"}, Case{"yz", false, "Right Plane"},
                          Case{"zx", true, ""}, Case{"", false, ""}}) {
        SCOPED_TRACE(std::string(c.role) + (c.front ? " front" : " top"));
        changeSettings(*w, [&](TRunSettings& s) { s.FOrientationIsFront = c.front; });
        // Starts with a real feature so that an unknown role must reset the result to null, not
        // merely leave it untouched.
        std::shared_ptr<IFeature> plane = test_support::FeatureNamed(part, "Origin");
        w->GetRefPlaneByOrientation(part, c.role, plane);
        EXPECT_EQ(plane ? plane->Name() : "", c.plane);
    }
}

TEST_F(ToSwSketching, SketchListOnBasePlaneShowsTheViewNamesAndClosesTheSketch)
{
    struct Case {
        bool front;
        const char* status;
        sim::SwNamedView view;
    };
    for (const Case& c : {Case{true, " Using XY Plane for Orientation", {"*Front", 1}},
                          Case{false, " Using XZ Plane for Orientation", {"*Top", 5}}}) {
        SCOPED_TRACE(c.status);
        changeSettings(*w, [&](TRunSettings& s) { s.FOrientationIsFront = c.front; });
        w->FStatusReportList->Clear();
        // The arc starts counter-clockwise in a top list, so orienting the list makes it
        // clockwise. The plain placer's clockwise arcs read back as 1, the direction expected
        // below; unreversed it would be -1.
        auto list = listOf([](TOutlineObject& e) { arcElement(e, false); });
        list.fListName = c.front ? "Footprint" : "Other";
        std::shared_ptr<ISketch> sketch;
        w->SketchListOnBasePlane(part, list, sketch);
        ASSERT_TRUE(sketch);
        // The sketch's feature is named after the list, for example "FootprintSketch".
        EXPECT_EQ(std::dynamic_pointer_cast<IFeature>(sketch)->Name(), list.fListName + "Sketch");
        EXPECT_FALSE(part->GetActiveSketch2());
        EXPECT_EQ(statuses(), std::vector<std::string>{c.status});
        EXPECT_EQ(doc().NamedView(), c.view);
        // A top list has its arcs reversed before they are placed (counter-clockwise then).
        EXPECT_EQ(sketch->GetArcs2(), joined({arc(0.002, 0.001, 0.001, 0.002, 0.001, 0.001, 1)}));
        std::shared_ptr<IFeature> basePlane;
        w->GetBasePlaneFeature(part, basePlane);
        // Reference keeps a weak pointer to the plane, so it has to be locked before comparing.
        EXPECT_EQ(std::dynamic_pointer_cast<sim::SimSketch>(sketch)->Reference().Feature.lock(), basePlane);
    }
    const auto& calls = app->Runtime().Calls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "ShowNamedView2(*Top, 5) " + part->GetTitle()), calls.end());
    // The last round used the list named "Other", and the progress caption ends in that name.
    EXPECT_EQ(client->ProgressRuns().back().Caption, "Placing sketch elements : Other");
}

TEST_F(ToSwSketching, SketchListOnBasePlaneLeavesSketchModeWhenPlacingRaises)
{
    app->Runtime().Faults().Set("ISketchManager.CreateLine", sim::SwFault::Raise);
    auto list = listOf(lineElement);
    // A live sketch is passed in, so the null afterwards shows that the result is reset even when
    // the call raises.
    std::shared_ptr<ISketch> sketch = sketchWithRotation({1, 0, 0, 0, 1, 0, 0, 0, 1});
    EXPECT_THROW(w->SketchListOnBasePlane(part, list, sketch), rtl::Exception);
    EXPECT_FALSE(sketch);
    // The sketch opened for the list is closed before the exception reaches the caller; otherwise
    // the part would stay in sketch mode.
    EXPECT_FALSE(part->GetActiveSketch2());
    expectSwitchesRestored();

    // Without a base plane nothing is done.
    auto empty = std::make_shared<sim::SimPartDoc>(std::make_shared<sim::SwRuntime>());
    // Drops what the failed call may have reported, so the empty list below speaks for the next
    // call alone.
    w->FStatusReportList->Clear();
    w->SketchListOnBasePlane(empty, list, sketch);
    EXPECT_FALSE(sketch);
    EXPECT_TRUE(statuses().empty());
    // The view is still the initial one: the plane is looked for before the view is changed.
    EXPECT_EQ(empty->NamedView(), sim::SwNamedView{});
}

}  // namespace
