/*
 * Builds small parts in a simulated SolidWorks session and checks where the resulting solids lie,
 * which body their faces belong to and how the features depend on one another. The fixture hands a
 * new session and an empty part to the test, and its helpers open a sketch, draw in it and pass it
 * on to an extrusion or a cut. Board() comes first where a boss or cut needs a face to stand on.
 * Most positions are read back as the z of the faces that look up and down. Lengths are in metres
 * throughout.
 */
#include <gtest/gtest.h>

#include <numbers>

#include "platform/sldworks/SldWorks.h"
#include "support/SldWorksTestSupport.h"

namespace {

using test_support::DrawRectangle;
using test_support::Extrude;
using test_support::ExtrudeOptions;
using test_support::FaceWithNormal;
using test_support::FeatureNamed;
using test_support::OpenSketch;

// In metres, so 1.6 mm. The board is extruded downwards, which is why expectations use this value
// as -kThickness.
constexpr double kThickness = 0.0016;

// Where the feature's faces facing +Z and -Z lie.
std::pair<double, double> capHeights(const std::shared_ptr<IFeature>& feature)
{
    // Plane() is read through the simulation's own face class, hence the cast. A face that was not
    // found stays null through the cast and is caught by the expectation below.
    auto top = std::dynamic_pointer_cast<sim::SimFace>(FaceWithNormal(feature, 0, 0, 1));
    auto bottom = std::dynamic_pointer_cast<sim::SimFace>(FaceWithNormal(feature, 0, 0, -1));
    // ASSERT_TRUE cannot be used in a function that returns a value, so the failure is recorded
    // here and the zero pair keeps the null faces from being read.
    EXPECT_TRUE(top && bottom);
    // Both faces are perpendicular to Z, so the z of any point on the plane is the height of the
    // whole face.
    return top && bottom ? std::pair{top->Plane().Origin[2], bottom->Plane().Origin[2]} : std::pair{0.0, 0.0};
}

// Members are initialised in the order they are declared: the session, the application taken from
// it, then the part made by the application. Changing that order would use a member before it
// exists.
class SimSldWorksSolids : public ::testing::Test {
protected:
    // The board: 50 x 30 mm on the Front plane, from z = -T to 0.
    std::shared_ptr<IFeature> Board()
    {
        // Reverse sends the prism towards -Z and leaves the upper face at z = 0, so heights of
        // bosses drawn on that face can be read as plain depths.
        OpenSketch(part, FeatureNamed(part, "Front Plane"));
        DrawRectangle(part, 0, 0, 0.05, 0.03);
        return Extrude(part, {.Depth = kThickness, .Reverse = true});
    }
    // A square on the face or plane, extruded with the options.
    std::shared_ptr<IFeature> BossOn(const std::shared_ptr<IDispatch>& on, const ExtrudeOptions& options)
    {
        OpenSketch(part, on);
        DrawRectangle(part, 0.01, 0.01, 0.02, 0.02);
        return Extrude(part, options);
    }
    // A round hole of 1 mm radius: centre (0.03, 0.015) and a point on the circle at (0.031,
    // 0.015). Both ends go through all, so the two depths can stay 0. Unreversed, the cut runs
    // against the normal of the face, into the board.
    std::shared_ptr<IFeature> CutFrom(const std::shared_ptr<IDispatch>& on, bool singleDirection, bool reverse = false)
    {
        OpenSketch(part, on);
        part->SketchManager()->CreateCircle(0.03, 0.015, 0, 0.031, 0.015, 0);
        return part->FeatureManager()->FeatureCut(singleDirection, reverse, kSwEndThroughAll, kSwEndThroughAll, 0, 0);
    }

    test_support::SimSolidWorks sw;
    std::shared_ptr<sim::SimSldWorks> app = sw.App();
    std::shared_ptr<IModelDoc2> part = app->INewPart();
};

}  // namespace

TEST_F(SimSldWorksSolids, ExtrusionOptionsPlaceThePrism)
{
    auto board = Board();
    ASSERT_TRUE(board);
    EXPECT_EQ(board->GetTypeName2(), "Extrusion");
    // The pairs are compared exactly, without a tolerance, so the simulation may not add rounding
    // of its own to these heights.
    EXPECT_EQ(capHeights(board), std::pair(0.0, -kThickness));
    auto top = FaceWithNormal(board, 0, 0, 1);

    // Caps holds the z of the upper and then the lower cap, in the order capHeights() returns
    // them.
    struct Case {
        const char* What;
        ExtrudeOptions Options;
        std::pair<double, double> Caps;
    };
    // An offset moves the start and leaves the direction alone: starting at 0.0002 with depth
    // 0.0002 ends at 0.0004, while the flipped offset starts at -0.0002 and ends at 0. With both
    // directions, Depth goes up and Depth2 goes down.
    const std::vector<Case> cases = {
        {"up from the top face", {.Depth = 0.0001}, {0.0001, 0}},
        {"reversed", {.Depth = 0.0001, .Reverse = true}, {0, -0.0001}},
        {"both directions", {.Depth = 0.0001, .SingleDirection = false, .Depth2 = 0.0003}, {0.0001, -0.0003}},
        {"from an offset", {.Depth = 0.0002, .StartOffset = 0.0002}, {0.0004, 0.0002}},
        {"from a flipped offset", {.Depth = 0.0002, .StartOffset = 0.0002, .FlipStartOffset = true}, {0, -0.0002}},
    };
    for (const Case& c : cases) {
        // The bosses pile up in one part and overlap. That does not disturb the checks, because
        // faces are asked of the new boss and not of the body.
        auto boss = BossOn(top, c.Options);
        ASSERT_TRUE(boss) << c.What;
        // The board, as the first solid, was an "Extrusion"; an extrusion made while the part
        // already has a solid is a "Boss".
        EXPECT_EQ(boss->GetTypeName2(), "Boss") << c.What;
        EXPECT_EQ(capHeights(boss), c.Caps) << c.What;
        // Two caps and four sides. The count stays 6 even for the reversed boss, which lies wholly
        // inside the board's thickness.
        EXPECT_EQ(boss->GetFaceCount(), 2 + 4) << c.What;

        // The definition reads back what was asked for.
        auto data = std::dynamic_pointer_cast<IExtrudeFeatureData2>(boss->GetDefinition());
        ASSERT_TRUE(data) << c.What;
        EXPECT_EQ(data->GetDepth(true), c.Options.Depth) << c.What;
        EXPECT_EQ(data->GetDepth(false), c.Options.Depth2) << c.What;
        EXPECT_EQ(data->BothDirections(), !c.Options.SingleDirection) << c.What;
        EXPECT_EQ(data->ReverseDirection(), c.Options.Reverse) << c.What;
        // The options have no start type of their own. It follows from the offset: the last two
        // cases expect an offset start, the others the sketch plane.
        EXPECT_EQ(data->FromType(), c.Options.StartOffset != 0 ? kSwStartOffset : kSwStartSketchPlane) << c.What;
        EXPECT_EQ(data->FromOffsetDistance(), c.Options.StartOffset) << c.What;
        EXPECT_EQ(data->FromOffsetReverse(), c.Options.FlipStartOffset) << c.What;
    }

    // The sketch becomes the feature's sub-feature and parent; its side faces face outward.
    auto boss = FeatureNamed(part, "Boss-Extrude2");
    auto sketch = boss->GetFirstSubFeature();
    ASSERT_TRUE(sketch);
    EXPECT_EQ(sketch->GetTypeName2(), "ProfileFeature");
    // The dependence runs through the sketch: the boss is built on its sketch, and the sketch on
    // the board whose face it lies on. The board is therefore not a direct parent of the boss.
    EXPECT_EQ(boss->GetParents(), std::vector<std::shared_ptr<IFeature>>{sketch});
    EXPECT_EQ(sketch->GetChildren(), std::vector<std::shared_ptr<IFeature>>{boss});
    EXPECT_EQ(sketch->GetParents(), std::vector<std::shared_ptr<IFeature>>{board});
    EXPECT_TRUE(FaceWithNormal(boss, 0, -1, 0) && FaceWithNormal(boss, 1, 0, 0) && FaceWithNormal(boss, 0, 1, 0) &&
                FaceWithNormal(boss, -1, 0, 0));

    // A changed definition moves the prism.
    auto data = std::dynamic_pointer_cast<IExtrudeFeatureData2>(board->GetDefinition());
    // Selection access is opened before the definition is changed and released after it was
    // applied. The board keeps its reversed direction, so a depth of 0.002 lowers the bottom from
    // -0.0016 to -0.002 and the top stays at 0.
    ASSERT_TRUE(data->AccessSelections(part, nullptr));
    data->SetDepth(true, 0.002);
    EXPECT_TRUE(board->ModifyDefinition(data, part, nullptr));
    data->ReleaseSelectionAccess();
    EXPECT_EQ(capHeights(board), std::pair(0.0, -0.002));
    data->SetDepth(true, 0);
    EXPECT_FALSE(board->ModifyDefinition(data, part, nullptr));

    // What cannot be made gives no feature: no sketch, an open sketch, a taper.
    part->ClearSelection2(true);
    EXPECT_EQ(Extrude(part), nullptr);
    OpenSketch(part, FeatureNamed(part, "Front Plane"));
    // One line encloses nothing. The refused extrusion must leave the sketch open, because the
    // next two lines are drawn in it and close the triangle (0, 0), (0.01, 0), (0, 0.01).
    part->SketchManager()->CreateLine(0, 0, 0, 0.01, 0, 0);
    EXPECT_EQ(Extrude(part), nullptr);
    part->SketchManager()->CreateLine(0.01, 0, 0, 0, 0.01, 0);
    part->SketchManager()->CreateLine(0, 0.01, 0, 0, 0, 0);
    // The depth of 0.001 and the closed triangle are both fine; what is refused is the draft,
    // switched on by the true after the depths, with an angle of 0.1.
    EXPECT_EQ(part->FeatureManager()->FeatureExtrusion2(true, false, false, 0, 0, 0.001, 0, true, false, false, false,
                                                        0.1, 0, false, false, false, false, true, true, true, 0, 0,
                                                        false),
              nullptr);
    // The same sketch now gives a feature, which shows that the refusals came from the request and
    // did not use up the sketch.
    EXPECT_TRUE(Extrude(part));
}

TEST_F(SimSldWorksSolids, BodiesFollowMergeAndCutsGoThroughAll)
{
    auto board = Board();
    auto top = FaceWithNormal(board, 0, 0, 1);
    auto merged = BossOn(top, {.Depth = 0.0001});
    // Same square and same plane height as the merged boss, so the two prisms overlap; with Merge
    // off it must become a body of its own all the same.
    auto apart = BossOn(FeatureNamed(part, "Front Plane"), {.Depth = 0.0005, .Merge = false});

    auto boardBody = FaceWithNormal(board, 0, 0, 1)->GetBody();
    ASSERT_TRUE(boardBody);
    EXPECT_EQ(boardBody->Name(), board->Name());
    // Bodies are compared as pointers, so GetBody() has to return the same object for faces of
    // different features in one body.
    EXPECT_EQ(FaceWithNormal(merged, 0, 0, 1)->GetBody(), boardBody);
    auto own = FaceWithNormal(apart, 0, 0, 1)->GetBody();
    EXPECT_NE(own, boardBody);
    auto bodies = std::dynamic_pointer_cast<IPartDoc>(part)->GetBodies2(kSwSolidBody, false);
    EXPECT_EQ(bodies, (std::vector<std::shared_ptr<IBody2>>{boardBody, own}));
    // The body's faces, one after another, are the faces of both features.
    int faces = 0;
    for (auto face = boardBody->GetFirstFace(); face; face = face->GetNextFace())
        ++faces;
    // 6 faces of the board and 6 of the merged boss make 12: joining the body neither drops nor
    // splits a face.
    EXPECT_EQ(faces, boardBody->GetFaceCount());
    EXPECT_EQ(faces, board->GetFaceCount() + merged->GetFaceCount());

    // A cut from the top face through all goes down through the board (and the boss on it, both ways).
    auto down = CutFrom(top, true);
    ASSERT_TRUE(down);
    EXPECT_EQ(down->GetTypeName2(), "Cut");
    EXPECT_EQ(capHeights(down), std::pair(0.0, -kThickness));
    EXPECT_EQ(FaceWithNormal(down, 0, 0, 1)->GetBody(), boardBody);
    EXPECT_EQ(down->GetFaceCount(), 3);  // two caps and the round side
    auto both = CutFrom(top, false);
    // The upper end is 0.0001, the top of the merged boss, and not 0.0005, where the separate body
    // ends. How far through all reaches depends on the board's body.
    EXPECT_EQ(capHeights(both), std::pair(0.0001, -kThickness));
    auto up = CutFrom(top, true, true);
    EXPECT_EQ(capHeights(up), std::pair(0.0001, 0.0));

    // A part without a solid has nothing to cut.
    auto empty = app->INewPart();
    OpenSketch(empty, FeatureNamed(empty, "Front Plane"));
    DrawRectangle(empty, 0, 0, 0.01, 0.01);
    EXPECT_EQ(empty->FeatureManager()->FeatureCut(true, false, kSwEndThroughAll, kSwEndThroughAll, 0, 0), nullptr);
}

// Faces asked for between features are built feature by feature; a change to a feature built already
// makes the whole part again.
TEST_F(SimSldWorksSolids, GeometryFollowsChangesToFeaturesBuiltAlready)
{
    auto board = Board();
    auto top = FaceWithNormal(board, 0, 0, 1);
    auto boss = BossOn(top, {.Depth = 0.0001});
    auto cut = CutFrom(top, false);
    ASSERT_TRUE(board && boss && cut);
    EXPECT_EQ(capHeights(cut), std::pair(0.0001, -kThickness));
    EXPECT_EQ(board->GetFaceCount(), 6);

    // A second rectangle in the board's sketch: the board gains its sides.
    FeatureNamed(part, "Sketch1")->Select2(false, 0);
    part->EditSketch();
    DrawRectangle(part, 0.06, 0, 0.07, 0.01);
    // Two caps and eight sides: the second rectangle adds four sides but no caps of its own. The
    // count is the same while the sketch is still open and after it is closed.
    EXPECT_EQ(board->GetFaceCount(), 10);
    part->InsertSketch2(true);
    EXPECT_EQ(board->GetFaceCount(), 10);

    // The cut moved before the boss no longer reaches its top.
    ASSERT_TRUE(std::dynamic_pointer_cast<IPartDoc>(part)->ReorderFeature(cut->Name(), board->Name()));
    EXPECT_EQ(capHeights(cut), std::pair(0.0, -kThickness));
    // A boss added last is built on the part as it is now: through all reaches its top again.
    auto higher = BossOn(top, {.Depth = 0.0003});
    ASSERT_TRUE(higher);
    auto last = CutFrom(top, false);
    EXPECT_EQ(capHeights(last), std::pair(0.0003, -kThickness));
    // The earlier cut keeps its reach, since the higher boss comes after it in the tree.
    EXPECT_EQ(capHeights(cut), std::pair(0.0, -kThickness));
}

TEST_F(SimSldWorksSolids, RevolutionNeedsTheSelectedAxis)
{
    auto sketch = OpenSketch(part, FeatureNamed(part, "Front Plane"));
    auto manager = part->SketchManager();
    // A half circle of 1 mm radius from (-0.001, 0) to (0.001, 0). The line below closes the
    // profile and is also the axis, so a full turn gives a sphere.
    manager->CreateArc(0, 0, 0, -0.001, 0, 0, 0.001, 0, 0, 1);
    auto axis = manager->CreateLine(-0.001, 0, 0, 0.001, 0, 0);
    const double turn = 2 * std::numbers::pi;
    // The line in the sketch is not taken as the axis by itself; without a selection there is no
    // feature.
    EXPECT_EQ(part->FeatureManager()->FeatureRevolve2(true, false, turn, 0), nullptr);
    auto data = part->SelectionManager()->CreateSelectData();
    // The axis is not an argument of FeatureRevolve2. It is handed over as a selection carrying
    // this mark.
    data->SetMark(kSwMarkRevolveAxis);
    ASSERT_TRUE(axis->Select4(false, data));
    auto sphere = part->FeatureManager()->FeatureRevolve2(true, false, turn, 0);
    ASSERT_TRUE(sphere);
    EXPECT_EQ(sphere->GetTypeName2(), "Revolution");
    EXPECT_EQ(sphere->GetFirstSubFeature(), std::dynamic_pointer_cast<IFeature>(sketch));
    // A successful revolution closes its sketch, so the next OpenSketch starts from a part without
    // an active one.
    EXPECT_EQ(part->GetActiveSketch2(), nullptr);
    auto revolve = std::dynamic_pointer_cast<sim::SimSolidFeature>(sphere)->Revolve();
    ASSERT_TRUE(revolve);
    EXPECT_EQ(revolve->Angle1, turn);
    EXPECT_EQ(revolve->AxisTo, (sim::SwPoint{0.001, 0}));
    // A revolution is a solid: an extrusion after it is a "Boss".
    OpenSketch(part, FeatureNamed(part, "Top Plane"));
    DrawRectangle(part, 0, 0, 0.01, 0.01);
    EXPECT_EQ(Extrude(part)->GetTypeName2(), "Boss");
}

TEST_F(SimSldWorksSolids, MaterialValuesAndCoordinateSystems)
{
    auto board = Board();
    EXPECT_EQ(part->MaterialPropertyValues().size(), 9u);
    // The part has values from the start, while a feature has none until they are set: an empty
    // list stands for no values of its own.
    EXPECT_TRUE(board->MaterialPropertyValues().empty());
    const std::vector<double> green = {0, 0.5, 0, 1, 1, 0.5, 0.3, 0.25, 0};
    EXPECT_TRUE(board->SetMaterialPropertyValues(green));
    EXPECT_EQ(board->MaterialPropertyValues(), green);
    // A list of three is refused; the accepted ones have nine values.
    EXPECT_FALSE(board->SetMaterialPropertyValues({1, 0, 0}));
    part->SetMaterialPropertyValues(green);
    EXPECT_EQ(part->MaterialPropertyValues(), green);

    sim::SwTransform placed = sim::IdentityTransform();
    // Entries 9 to 11 of a transform are the shift in x, y and z, so this system sits 10 mm along
    // x and 20 mm along y.
    placed[9] = 0.01;
    placed[10] = 0.02;
    auto system = sim::SimDocOf(part)->AddCoordinateSystem("Ecad", placed);
    ASSERT_TRUE(system);
    EXPECT_EQ(system->GetTypeName2(), "CoordSys");
    auto data = std::dynamic_pointer_cast<ICoordinateSystemFeatureData>(system->GetDefinition());
    ASSERT_TRUE(data);
    EXPECT_TRUE(data->AccessSelections(part, nullptr));
    EXPECT_EQ(data->Transform()->ArrayData(), std::vector<double>(placed.begin(), placed.end()));
    EXPECT_TRUE(system->ModifyDefinition(data, part, nullptr));
    data->ReleaseSelectionAccess();
    // The lookup ignores case but needs the whole name: "ECAD" finds "Ecad", a longer name that
    // starts with it finds nothing.
    EXPECT_EQ(part->Extension()->GetCoordinateSystemTransformByName("ECAD")->ArrayData()[10], 0.02);
    EXPECT_EQ(part->Extension()->GetCoordinateSystemTransformByName("EcadCoordSys"), nullptr);
}
