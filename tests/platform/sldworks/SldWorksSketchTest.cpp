/*
 * Exercises the sketch and reference-plane side of a simulated SolidWorks through its COM-style
 * interfaces, with GoogleTest. The tests start from a fixture that holds an empty part, draw
 * geometry or build boards in it, then read the result back as transforms, flat number arrays,
 * contour counts or selections. Drawing goes into the active sketch, so a sketch has to be opened
 * before the sketch manager is used and closed before the next one starts. Selection is shared
 * state of the model too: plane creation, hiding and deletion act on whatever was selected last.
 * Some tests also set fault points or forced result codes on the runtime, which stay in force for
 * the calls that follow.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/sldworks/SldWorks.h"
#include "rtl/Exception.h"
#include "support/SldWorksTestSupport.h"

namespace {

using test_support::DrawRectangle;
using test_support::Extrude;
using test_support::FaceWithNormal;
using test_support::FeatureNamed;
using test_support::OpenSketch;

// In metres, like the other lengths here. It is compared with EXPECT_EQ, so the transforms must
// give back this very double, not a value close to it.
constexpr double kThickness = 0.0016;

// Takes entries 0 to 8 of the transform array, which hold the rotation row by row; the translation
// follows in entries 9 to 11. The array must have at least nine values, since the end iterator is
// computed without a check.
std::vector<double> rotationOf(const std::shared_ptr<IMathTransform>& transform)
{
    const auto values = transform->ArrayData();
    return {values.begin(), values.begin() + 9};
}

// GoogleTest builds a new fixture for each test, so numbered feature names such as Plane1 or
// Sketch3 depend only on what that one test created.
class SimSldWorksSketches : public ::testing::Test {
protected:
    // A board of the thickness on the plane, extruded towards the plane's negative side.
    static std::shared_ptr<IFeature> Board(const std::shared_ptr<IModelDoc2>& model, const char* plane)
    {
        // The rectangle lands in the sketch opened here. Because the extrusion is reversed, the
        // board fills the space from 0 down to -kThickness along the plane's normal: its top face
        // lies in the plane itself, and only the bottom face has an offset.
        OpenSketch(model, FeatureNamed(model, plane));
        DrawRectangle(model, 0, 0, 0.05, 0.03);
        return Extrude(model, {.Depth = kThickness, .Reverse = true});
    }
    // Opens a sketch on a plane or face and closes it again at once, because InsertSketch2 toggles
    // sketch mode. The closed, empty sketch can still be queried, and the next call can open
    // another one.
    static std::shared_ptr<ISketch> SketchOn(const std::shared_ptr<IModelDoc2>& model,
                                             const std::shared_ptr<IDispatch>& on)
    {
        auto sketch = OpenSketch(model, on);
        model->InsertSketch2(true);
        return sketch;
    }

    // Declaration order matters: app is initialised from sw and part from app, so these three
    // members must stay in this order.
    test_support::SimSolidWorks sw;
    std::shared_ptr<sim::SimSldWorks> app = sw.App();
    std::shared_ptr<IModelDoc2> part = app->INewPart();
};

}  // namespace

// Compares rotations for exact equality, so axes computed with rounding errors would fail. A zero
// with a minus sign still passes, because -0.0 equals 0.0.
TEST_F(SimSldWorksSketches, PlanesAndSketchesGiveExactIntegerTransforms)
{
    // The default planes: rows are the plane's x axis, y axis and normal.
    const std::vector<std::pair<const char*, std::vector<double>>> planes = {
        {"Front Plane", {1, 0, 0, 0, 1, 0, 0, 0, 1}},
        {"Top Plane", {1, 0, 0, 0, 0, -1, 0, 1, 0}},
        {"Right Plane", {0, 0, -1, 0, 1, 0, 1, 0, 0}},
    };
    for (const auto& [name, rotation] : planes) {
        auto plane = std::dynamic_pointer_cast<IRefPlane>(FeatureNamed(part, name)->GetSpecificFeature2());
        // An assertion rather than an expectation: it leaves the test before a failed cast is
        // dereferenced below.
        ASSERT_TRUE(plane) << name;
        EXPECT_EQ(rotationOf(plane->Transform()), rotation) << name;
    }

    // A sketch's rotation is its plane's transposed; entry 11 is the plane's distance along its normal.
    // Boards facing +Z (front orientation) and +Y (top orientation).
    auto frontBoard = Board(part, "Front Plane");
    auto second = app->INewPart();
    auto topBoard = Board(second, "Top Plane");
    // Model is the part that owns Target, since the top-oriented board lives in a second document
    // and its sketch has to be opened there. Offset is the expected entry 11 and Kind the expected
    // type of the reference.
    struct Case {
        const char* On;
        std::shared_ptr<IModelDoc2> Model;
        std::shared_ptr<IDispatch> Target;
        std::vector<double> Rotation;
        double Offset;
        long Kind;
    };
    // Top Plane has the rows (1,0,0), (0,0,-1), (0,1,0); transposed they become (1,0,0), (0,0,1),
    // (0,-1,0), as listed. The bottom face of the front board lies at z = -0.0016 with normal
    // (0,0,-1), so its distance along that normal is +0.0016, not negative.
    const std::vector<Case> cases = {
        {"Front Plane", part, FeatureNamed(part, "Front Plane"), {1, 0, 0, 0, 1, 0, 0, 0, 1}, 0, kSwReferencePlane},
        {"Top Plane", part, FeatureNamed(part, "Top Plane"), {1, 0, 0, 0, 0, 1, 0, -1, 0}, 0, kSwReferencePlane},
        {"Right Plane", part, FeatureNamed(part, "Right Plane"), {0, 0, 1, 0, 1, 0, -1, 0, 0}, 0, kSwReferencePlane},
        {"top face, board facing +Z", part, FaceWithNormal(frontBoard, 0, 0, 1), {1, 0, 0, 0, 1, 0, 0, 0, 1}, 0,
         kSwReferenceFace},
        {"bottom face, board facing +Z", part, FaceWithNormal(frontBoard, 0, 0, -1), {-1, 0, 0, 0, 1, 0, 0, 0, -1},
         kThickness, kSwReferenceFace},
        {"top face, board facing +Y", second, FaceWithNormal(topBoard, 0, 1, 0), {1, 0, 0, 0, 0, 1, 0, -1, 0}, 0,
         kSwReferenceFace},
        {"bottom face, board facing +Y", second, FaceWithNormal(topBoard, 0, -1, 0), {-1, 0, 0, 0, 0, -1, 0, -1, 0},
         kThickness, kSwReferenceFace},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.Target) << c.On;
        auto sketch = SketchOn(c.Model, c.Target);
        ASSERT_TRUE(sketch) << c.On;
        const auto transform = sketch->ModelToSketchTransform()->ArrayData();
        EXPECT_EQ(rotationOf(sketch->ModelToSketchTransform()), c.Rotation) << c.On;
        EXPECT_EQ(transform[11], c.Offset) << c.On;
        long kind = 0;
        // Shared pointers compare by address, so the sketch must return the same object it was
        // opened on. The call also fills kind, which is why kind is checked only afterwards.
        EXPECT_EQ(sketch->GetReferenceEntity(kind), c.Target) << c.On;
        EXPECT_EQ(kind, c.Kind) << c.On;
    }
}

// Each plane is made from the current selection, and its first twelve transform values are
// compared: nine for the rotation, three for the origin.
TEST_F(SimSldWorksSketches, OffsetPlanesLieAtTheirDistanceFromPlaneOrFace)
{
    auto board = Board(part, "Front Plane");
    struct Case {
        std::shared_ptr<IDispatch> From;
        double Distance;
        bool Flip;
        std::vector<double> Expected;  // rotation, then the origin
    };
    // An offset runs along the outward normal of the face. From the bottom face at z = -0.0016, a
    // distance of 0.0002 leads to z = -0.0018; with Flip the same face and a distance of
    // kThickness lead back to z = 0. The sum is spelled out because the comparison is exact, and
    // 0.0018 typed directly may be a different double.
    const std::vector<Case> cases = {
        {FaceWithNormal(board, 0, 0, 1), 0.0002, false, {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0.0002}},
        {FaceWithNormal(board, 0, 0, -1), 0.0002, false, {-1, 0, 0, 0, 1, 0, 0, 0, -1, 0, 0, -(kThickness + 0.0002)}},
        {FaceWithNormal(board, 0, 0, -1), kThickness, true, {-1, 0, 0, 0, 1, 0, 0, 0, -1, 0, 0, 0}},
        {FeatureNamed(part, "Top Plane"), 0.01, false, {1, 0, 0, 0, 0, -1, 0, 1, 0, 0, 0.01, 0}},
    };
    for (const Case& c : cases) {
        // Faces and features are selected through different interfaces, so the kind of From is
        // found by casting; an entry must be one or the other. The false argument replaces the old
        // selection, which keeps the previous case from influencing this plane.
        if (auto face = std::dynamic_pointer_cast<IFace2>(c.From))
            face->Select4(false, nullptr);
        else
            std::dynamic_pointer_cast<IFeature>(c.From)->Select2(false, 0);
        auto plane = part->CreatePlaneAtOffset3(c.Distance, c.Flip, true);
        ASSERT_TRUE(plane);
        auto values = plane->Transform()->ArrayData();
        EXPECT_EQ(std::vector<double>(values.begin(), values.begin() + 12), c.Expected);
        // Built on the plane, or on the feature of the face.
        auto from = std::dynamic_pointer_cast<IFeature>(c.From);
        // A face is not a feature, so from is null for the face cases and the board's extrusion is
        // expected as the only parent.
        EXPECT_EQ(std::dynamic_pointer_cast<IFeature>(plane)->GetParents(),
                  (std::vector<std::shared_ptr<IFeature>>{from ? from : board}));
    }
    // Nothing selected that a plane can be made from: no plane.
    part->ClearSelection2(true);
    EXPECT_EQ(part->CreatePlaneAtOffset3(0.001, false, true), nullptr);
    // Hiding the selected plane.
    auto plane = FeatureNamed(part, "Plane1");
    // Plane1 is among the planes made in the loop above. It must be selected first, because
    // BlankRefGeom takes no argument and works on the selection.
    plane->Select2(false, 0);
    part->BlankRefGeom();
    EXPECT_TRUE(std::dynamic_pointer_cast<sim::SimRefPlane>(plane)->Hidden());
}

// Fills one sketch with several kinds of segment and checks the flat arrays they are read back as.
// The order of drawing matters, since both the arrays and the segment list are expected in that
// order.
TEST_F(SimSldWorksSketches, ReadBackArraysKeepConstructionGeometryApart)
{
    auto sketch = OpenSketch(part, FeatureNamed(part, "Front Plane"));
    auto manager = part->SketchManager();
    manager->CreateLine(0, 0, 0, 0.01, 0, 0);
    manager->CreateLine(0, 0.005, 0, 0.01, 0.005, 0)->SetConstructionGeometry(true);
    manager->CreateArc(0, 0, 0, 0.002, 0, 0, 0, 0.002, 0, 1);
    manager->CreateArc(0.01, 0, 0, 0.01, 0.001, 0, 0.011, 0, 0, -1);
    manager->CreateCircle(0.02, 0.02, 0, 0.023, 0.02, 0);
    // The cast reaches the simulator's own class, whose AddSegment takes raw segment data; the
    // parabola, polylines and ellipse are put in that way instead of through the sketch manager.
    auto simSketch = std::dynamic_pointer_cast<sim::SimSketch>(sketch);
    sim::SwSegmentData parabola;
    parabola.Kind = sim::SwSegmentKind::Parabola;
    parabola.Points = {{0, 0}, {0.004, 0.004}, {0.002, 0}, {0.002, 0.001}};
    simSketch->AddSegment(parabola);
    sim::SwSegmentData polyline;
    polyline.Kind = sim::SwSegmentKind::Polyline;
    polyline.Points = {{0, 0}, {0.001, 0.002}, {0.003, 0.002}};
    simSketch->AddSegment(polyline);
    // The same struct is changed and added again. The read-back below expects the first polyline
    // as normal and the second as construction, which holds only if the first call kept its own
    // copy.
    polyline.Construction = true;
    simSketch->AddSegment(polyline);
    sim::SwSegmentData ellipse;
    ellipse.Kind = sim::SwSegmentKind::Ellipse;
    ellipse.Points = {{0, 0}, {0.002, 0}, {0, 0.001}};
    simSketch->AddSegment(ellipse);

    EXPECT_EQ(sketch->GetLineCount(), 2);
    // Seven values per line: a style value, the start point and the end point. The style is 2 for
    // the normal line and 4 for the construction line.
    EXPECT_EQ(sketch->GetLines2(), (std::vector<double>{2, 0, 0, 0, 0.01, 0, 0,  //
                                                        4, 0, 0.005, 0, 0.01, 0.005, 0}));
    EXPECT_EQ(sketch->GetArcCount(), 3);
    // Eleven values per arc: style, start, end, centre and direction. CreateArc takes the centre
    // first, so the order differs from the call. The circle comes back as an arc whose start and
    // end are the same point.
    EXPECT_EQ(sketch->GetArcs2(), (std::vector<double>{2, 0.002, 0, 0, 0, 0.002, 0, 0, 0, 0, 1,            //
                                                       2, 0.01, 0.001, 0, 0.011, 0, 0, 0.01, 0, 0, -1,     //
                                                       2, 0.023, 0.02, 0, 0.023, 0.02, 0, 0.02, 0.02, 0, 1}));
    EXPECT_EQ(sketch->GetParabolaCount(), 1);
    const auto parabolas = sketch->GetParabolas2();
    ASSERT_EQ(parabolas.size(), 18u);
    EXPECT_EQ(parabolas[1], 2);
    // Start and end sit at entries 6 and 9, but the fourth point given comes next, at 12, and the
    // third only at 15.
    EXPECT_EQ((std::vector<double>{parabolas[6], parabolas[7], parabolas[9], parabolas[10], parabolas[12],
                                   parabolas[13], parabolas[15], parabolas[16]}),
              (std::vector<double>{0, 0, 0.004, 0.004, 0.002, 0.001, 0.002, 0}));
    EXPECT_EQ(sketch->GetPolylineCount(), 2);
    const std::vector<double> points = {0, 0, 0, 0.001, 0.002, 0, 0.003, 0.002, 0};
    std::vector<double> layoutA{3};
    layoutA.insert(layoutA.end(), points.begin(), points.end());
    layoutA.push_back(3);
    layoutA.insert(layoutA.end(), points.begin(), points.end());
    // With false, each polyline is its point count followed by the coordinates, so the
    // construction polyline looks just like the normal one.
    EXPECT_EQ(sketch->GetPolylines2(false), layoutA);
    std::vector<double> layoutB{0, 2, 3};
    layoutB.insert(layoutB.end(), points.begin(), points.end());
    layoutB.insert(layoutB.end(), {0, 4, 3});
    layoutB.insert(layoutB.end(), points.begin(), points.end());
    // With true, three values precede the coordinates, and the second of them tells normal (2)
    // from construction (4).
    EXPECT_EQ(sketch->GetPolylines2(true), layoutB);
    EXPECT_EQ(sketch->GetEllipseCount(), 1);

    std::vector<int> types;
    for (const auto& segment : sketch->GetSketchSegments())
        types.push_back(segment->GetType());
    // Construction segments are listed along with the others, and a polyline reports itself as a
    // spline.
    EXPECT_EQ(types, (std::vector<int>{kSwSketchLine, kSwSketchLine, kSwSketchArc, kSwSketchArc, kSwSketchArc,
                                       kSwSketchParabola, kSwSketchSpline, kSwSketchSpline, kSwSketchEllipse}));
    // Index 4 follows from the drawing order: two lines, two arcs, then the circle. Its radius is
    // 0.023 - 0.02 = 0.003, compared with a tolerance for rounding.
    auto circle = std::dynamic_pointer_cast<ISketchArc>(sketch->GetSketchSegments()[4]);
    EXPECT_TRUE(circle->IsCircle());
    EXPECT_DOUBLE_EQ(circle->GetRadius(), 0.003);
    // An arc whose ends lie at different distances from its centre is not drawn.
    EXPECT_EQ(manager->CreateArc(0, 0, 0, 0.002, 0, 0, 0, 0.003, 0, 1), nullptr);
    // Without an active sketch nothing is drawn.
    part->InsertSketch2(true);
    EXPECT_EQ(manager->CreateLine(0, 0, 0, 1, 1, 0), nullptr);
    EXPECT_EQ(sketch->GetLineCount(), 2);

    // Fault points on the arrays, for the sketch of that name only when narrowed to it.
    const std::string name = std::dynamic_pointer_cast<IFeature>(sketch)->Name();
    // The key names a different sketch, so this one still answers with 2 lines of 7 values, 14 in
    // all. The next key matches exactly and makes the call throw; the one for GetArcs2 has no name
    // and applies as well, while GetArcCount goes on working.
    sw.Runtime().Faults().Set("ISketch.GetLines2:" + name + "X", sim::SwFault::Raise);
    EXPECT_EQ(sketch->GetLines2().size(), 14u);
    sw.Runtime().Faults().Set("ISketch.GetLines2:" + name, sim::SwFault::Raise);
    EXPECT_THROW(sketch->GetLines2(), rtl::Exception);
    sw.Runtime().Faults().Set("ISketch.GetArcs2", sim::SwFault::Raise);
    EXPECT_THROW(sketch->GetArcs2(), rtl::Exception);
    EXPECT_EQ(sketch->GetArcCount(), 3);
}

// Draws each case into a sketch of its own and checks the result code together with the number of
// open and closed contours.
TEST_F(SimSldWorksSketches, FeatureUseCheckFollowsTheContours)
{
    auto manager = part->SketchManager();
    using Draw = std::function<void()>;
    struct Case {
        const char* What;
        Draw Segments;
        long Code;
        long Open;
        long Closed;
    };
    // The lambdas only draw, into whichever sketch is active when they run, so they must be called
    // after the loop has opened one. The position of the cases also matters, because sketches are
    // looked up by number after the loop.
    const std::vector<Case> cases = {
        {"nothing", [] {}, 5, 0, 0},
        {"construction only", [&] { manager->CreateLine(0, 0, 0, 1, 0, 0)->SetConstructionGeometry(true); }, 5, 0, 0},
        {"a closed rectangle", [&] { manager->CreateCornerRectangle(0, 0, 0, 0.01, 0.01, 0); }, 0, 0, 1},
        {"a turned rectangle",
         [&] { manager->Create3PointCornerRectangle(0, 0, 0, 0.003, 0.004, 0, -0.001, 0.0055, 0); }, 0, 0, 1},
        {"a circle and a text",
         [&] {
             manager->CreateCircle(0, 0, 0, 0.001, 0, 0);
             // The whole text counts as one closed contour, whatever its number of letters, which
             // makes 2 together with the circle.
             manager->InsertSketchText(0, 0, 0, "R1", 0, false, false, 100, 100);
         },
         0, 0, 2},
        {"two lines not closed",
         [&] {
             // The lines share the point (0.01, 0), so they form one open contour, not two.
             manager->CreateLine(0, 0, 0, 0.01, 0, 0);
             manager->CreateLine(0.01, 0, 0, 0.01, 0.01, 0);
         },
         6, 1, 0},
        {"an arc closed by a line",
         [&] {
             manager->CreateArc(0, 0, 0, -0.001, 0, 0, 0.001, 0, 0, 1);
             manager->CreateLine(-0.001, 0, 0, 0.001, 0, 0);
         },
         0, 0, 1},
        {"open and closed",
         [&] {
             manager->CreateCornerRectangle(0, 0, 0, 0.01, 0.01, 0);
             manager->CreateLine(0.02, 0, 0, 0.03, 0, 0);
         },
         11, 1, 1},
        {"a zero-length line",
         [&] {
             // The zero-length line changes the code but counts neither as open nor as closed.
             manager->CreateCornerRectangle(0, 0, 0, 0.01, 0.01, 0);
             manager->CreateLine(0.02, 0.02, 0, 0.02, 0.02, 0);
         },
         8, 0, 1},
        // Ends meet within 1e-9 m: across the borders of the grid the ends are filed in, in every
        // direction, and not beyond.
        {"a triangle whose ends meet near grid borders",
         [&] {
             // The first and last ends have x = 1.9995e-9 and 2.0004e-9, on either side of 2e-9,
             // and y differs by 0.9e-9, so they are just under 1e-9 apart. The other two corners
             // miss by 4e-10 and about 6e-10. Looking for partners in a single grid cell would
             // leave such a triangle open.
             manager->CreateLine(1.9995e-9, 0, 0, 0.005, 0.0050000004e0, 0);
             manager->CreateLine(0.005, 0.005, 0, -0.004, 3.9996e-9, 0);
             manager->CreateLine(-0.0040000006, 4.0004e-9, 0, 2.0004e-9, -0.9e-9, 0);
         },
         0, 0, 1},
        {"ends 1.5e-9 apart",
         [&] {
             manager->CreateLine(0, 0, 0, 0.005, 0, 0);
             manager->CreateLine(0.005, 0, 0, 0.005, 0.005, 0);
             manager->CreateLine(0.005, 0.005, 0, 1.5e-9, 0, 0);
         },
         6, 1, 0},
    };
    for (const Case& c : cases) {
        auto sketch = OpenSketch(part, FeatureNamed(part, "Front Plane"));
        c.Segments();
        // Starting at -1 shows that the call writes both counts, since 0 is a valid expected
        // result.
        long open = -1;
        long closed = -1;
        EXPECT_EQ(sketch->CheckFeatureUse(1, open, closed), c.Code) << c.What;
        EXPECT_EQ(open, c.Open) << c.What;
        EXPECT_EQ(closed, c.Closed) << c.What;
        // Closes the sketch, so that the next case opens a new one instead of adding to this
        // contour set.
        part->InsertSketch2(true);
    }

    // Any code can be made to come back, for one sketch by name or for all.
    auto sketch = std::dynamic_pointer_cast<ISketch>(FeatureNamed(part, "Sketch3"));
    // Sketch3 and Sketch4 come from the third and fourth cases, the two rectangles, whose own code
    // is 0. Cases inserted before them would shift these numbers.
    auto other = std::dynamic_pointer_cast<ISketch>(FeatureNamed(part, "Sketch4"));
    // The name is given in capitals on purpose of the check: it must match Sketch3 regardless of
    // case, and leave Sketch4 at its own result.
    sw.Runtime().ForceFeatureUse("SKETCH3", 23);
    long open = 0;
    long closed = 0;
    EXPECT_EQ(sketch->CheckFeatureUse(11, open, closed), 23);
    EXPECT_EQ(other->CheckFeatureUse(11, open, closed), 0);
    sw.Runtime().ForceFeatureUse("", 2);
    EXPECT_EQ(other->CheckFeatureUse(3, open, closed), 2);
}

// Follows segments of one sketch through selection, with and without a mark, to deletion.
TEST_F(SimSldWorksSketches, SegmentsAreSelectedWithMarksAndDeleted)
{
    auto sketch = OpenSketch(part, FeatureNamed(part, "Front Plane"));
    auto manager = part->SketchManager();
    auto lines = manager->CreateCornerRectangle(0, 0, 0, 0.01, 0.01, 0);
    auto text = manager->InsertSketchText(0.002, 0.002, 0, "U1", 0, false, true, 100, 100);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->GetType(), kSwSketchText);

    // A text format is taken as a whole; the document's format resets it.
    auto format = text->GetTextFormat();
    format->SetCharHeight(0.0012);
    format->SetTypeFaceName("Courier New");
    format->SetBold(true);
    // GetTextFormat hands out a separate object: the edits above do not reach the text, which
    // keeps its height of 0.0025 until SetTextFormat is called.
    EXPECT_EQ(text->GetTextFormat()->CharHeight(), 0.0025);
    EXPECT_TRUE(text->SetTextFormat(false, format));
    EXPECT_EQ(text->GetTextFormat()->TypeFaceName(), "Courier New");
    EXPECT_TRUE(text->GetTextFormat()->Bold());
    // Refuse makes the call return false instead of throwing, and the text must keep the format
    // set before.
    sw.Runtime().Faults().Set("ISketchText.SetTextFormat", sim::SwFault::Refuse);
    EXPECT_FALSE(text->SetTextFormat(true, nullptr));
    EXPECT_EQ(text->GetTextFormat()->CharHeight(), 0.0012);

    auto selection = part->SelectionManager();
    auto baseline = selection->CreateSelectData();
    baseline->SetMark(kSwMarkTextBaseline);
    EXPECT_TRUE(lines[0]->Select4(false, baseline));
    EXPECT_TRUE(lines[2]->Select4(true, nullptr));
    EXPECT_TRUE(text->Select4(true, nullptr));
    // A mark of -1 matches selected objects whatever their mark, while a specific mark filters
    // them. Positions start at 1 and count within the filtered set.
    EXPECT_EQ(selection->GetSelectedObjectCount2(-1), 3);
    EXPECT_EQ(selection->GetSelectedObjectCount2(kSwMarkTextBaseline), 1);
    EXPECT_EQ(selection->GetSelectedObject6(1, kSwMarkTextBaseline), lines[0]);
    EXPECT_EQ(selection->GetSelectedObject6(2, -1), lines[2]);

    EXPECT_TRUE(part->DeleteSelection(false));
    // The remaining lines keep their order. The test's own pointers keep the deleted segments
    // alive as objects, so they can still be called below.
    EXPECT_EQ(sketch->GetSketchSegments(), (std::vector<std::shared_ptr<ISketchSegment>>{lines[1], lines[3]}));
    EXPECT_EQ(selection->GetSelectedObjectCount2(-1), 0);
    // A deleted segment can be selected no more, and an empty selection deletes nothing.
    EXPECT_FALSE(lines[0]->Select4(false, nullptr));
    EXPECT_FALSE(part->DeleteSelection(false));
}
