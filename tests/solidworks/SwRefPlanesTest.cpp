/*
 * Exercises the reference plane helpers on boards extruded in a simulated SolidWorks part. A test
 * builds a plate on a default or custom plane, takes the plate's body and passes it to the face
 * selection or offset plane routine, then reads the outcome back from the selection, the new
 * feature or the captured message boxes. Failures are provoked through a tilted plane, a name
 * already taken and faults injected into the simulation. The last test needs no board and feeds
 * transform arrays straight to the principal plane checks.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/sldworks/sim/SimFeatureKinds.h"
#include "solidworks/SwRefPlanes.h"
#include "SwDocumentFixture.h"

namespace {

using test_support::FeatureNamed;

constexpr double kThickness = 0.0016;

// The lookup result is dereferenced unchecked, so the name must belong to an existing reference
// plane; letter case may differ, as the callers' "front plane" and "TOP PLANE" show.
std::vector<double> planeTransform(const std::shared_ptr<IModelDoc2>& model, const std::string& name)
{
    std::shared_ptr<IFeature> plane;
    GetRefPlaneByName(model, name, plane);
    return std::dynamic_pointer_cast<IRefPlane>(plane->GetSpecificFeature2())->Transform()->ArrayData();
}

class SwRefPlanes : public SwDocumentFixture {
protected:
    std::shared_ptr<IFeature> Board(const std::shared_ptr<IFeature>& plane) { return Plate(part, plane, kThickness); }
    std::shared_ptr<IBody2> BodyOf(const std::shared_ptr<IFeature>& feature)
    {
        std::shared_ptr<IBody2> body;
        GetFeatureBody(feature, body);
        return body;
    }
    // Selection indices start at 1, and mark -1 accepts an object selected under any mark.
    std::shared_ptr<IDispatch> Selected() { return part->SelectionManager()->GetSelectedObject6(1, -1); }

    // Initialised after the base fixture is constructed, so app is already usable here.
    std::shared_ptr<IModelDoc2> part = app->INewPart();
};

}  // namespace

TEST_F(SwRefPlanes, OffsetPlaneOnTheTopFaceInBothOrientations)
{
    struct Case {
        const char* Plane;
        bool Front;
        std::vector<double> Up;
    };
    const std::vector<Case> cases = {{"Front Plane", true, {0, 0, 1}}, {"Top Plane", false, {0, 1, 0}}};
    for (const Case& c : cases) {
        // Each case needs a fresh part, because a second "TopLayerPlane" in the same part would be
        // refused as a duplicate name.
        part = app->INewPart();
        auto board = Board(FeatureNamed(part, c.Plane));
        ASSERT_TRUE(board) << c.Plane;
        std::shared_ptr<IFace2> top;
        GetTopFaceOfFeatureBody(board, c.Front, top);
        ASSERT_TRUE(top) << c.Plane;
        EXPECT_EQ(top->Normal(), c.Up);

        std::shared_ptr<IFeature> plane;
        CreateOffsetRefPlane(part, BodyOf(board), "TopLayerPlane", plane, true, c.Front, 0.0002, "Plane for top layer");
        ASSERT_TRUE(plane) << c.Plane;
        EXPECT_EQ(plane->Name(), "TopLayerPlane");
        EXPECT_EQ(plane->Description(), "Plane for top layer");
        auto own = std::dynamic_pointer_cast<sim::SimRefPlane>(plane);
        EXPECT_TRUE(own->Hidden());
        // Made flipped from the top face: the offset reaches into the board.
        EXPECT_TRUE(own->OffsetFlipped());
        EXPECT_DOUBLE_EQ(own->OffsetDistance(), 0.0002);
        // The flip affects only the direction of the offset: the plane's normal still points up,
        // so its distance is 0.0016 - 0.0002 = 0.0014.
        EXPECT_EQ(own->Frame().Normal, (sim::SwVector{c.Up[0], c.Up[1], c.Up[2]}));
        EXPECT_NEAR(own->Frame().Distance(), kThickness - 0.0002, 1e-12) << c.Plane;
    }
}

TEST_F(SwRefPlanes, TopAndBottomFacesAreSelectedByTheirNormal)
{
    auto board = Board(FeatureNamed(part, "Front Plane"));
    auto body = BodyOf(board);
    ASSERT_TRUE(body);
    // The bottom face goes first so that selecting the top afterwards also proves the earlier
    // selection is replaced, not added to.
    ASSERT_TRUE(SelectTopOrBottomFace(false, true, body));
    EXPECT_EQ(std::dynamic_pointer_cast<IFace2>(Selected())->Normal(), (std::vector<double>{0, 0, -1}));
    ASSERT_TRUE(SelectTopOrBottomFace(true, true, body));
    EXPECT_EQ(part->SelectionManager()->GetSelectedObjectCount2(-1), 1);  // selected alone
    EXPECT_EQ(std::dynamic_pointer_cast<IFace2>(Selected())->Normal(), (std::vector<double>{0, 0, 1}));
}

TEST_F(SwRefPlanes, TiltedTopFaceGivesNoPlane)
{
    // A plane tilted by 1 degree about X.
    const double angle = 1.0 * std::acos(-1.0) / 180.0;
    sim::SwFrame tilted;
    tilted.YAxis = {0, std::cos(angle), std::sin(angle)};
    // One degree gives a normal of about (0, -0.0175, 0.9998), close to +Z yet not accepted as a
    // top face.
    tilted.Normal = {0, -std::sin(angle), std::cos(angle)};
    auto board = Board(sim::SimDocOf(part)->AddPlane("Tilted", tilted));
    ASSERT_TRUE(board);
    auto body = BodyOf(board);
    ASSERT_TRUE(body);
    // Starts from an empty selection, so the check after the failed call shows that it selected
    // nothing.
    part->ClearSelection2(true);
    EXPECT_FALSE(SelectTopOrBottomFace(true, true, body));
    EXPECT_FALSE(Selected());
    std::shared_ptr<IFeature> plane;
    // Counted after the board exists, so an unchanged count proves no half-made plane stays in the
    // tree.
    const int count = part->GetFeatureCount();
    CreateOffsetRefPlane(part, body, "TopLayerPlane", plane, false, true, 0.0001, "");
    EXPECT_FALSE(plane);
    EXPECT_EQ(part->GetFeatureCount(), count);
}

TEST_F(SwRefPlanes, ExistingNameGivesNoPlane)
{
    auto board = Board(FeatureNamed(part, "Front Plane"));
    std::shared_ptr<IFeature> plane;
    // Differs from the default "Top Plane" only in case, which is enough to count as taken.
    CreateOffsetRefPlane(part, BodyOf(board), "TOP PLANE", plane, false, true, 0.0001, "");
    EXPECT_FALSE(plane);
    SwRefPlaneList planes;
    GetRefPlaneList(part, planes);
    EXPECT_EQ(planes.size(), 3u);
}

TEST_F(SwRefPlanes, UnreadableFacesAndNormalsShowTheirBox)
{
    auto board = Board(FeatureNamed(part, "Front Plane"));
    auto body = BodyOf(board);
    sw.Runtime().Faults().Set("IBody2.GetFirstFace", sim::SwFault::Raise);
    EXPECT_FALSE(SelectTopOrBottomFace(true, true, body));
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"Problem getting Faces for " + board->Name()}));

    sw.Runtime().Faults().ClearAll();
    sw.Runtime().Faults().Set("IFace2.Normal", sim::SwFault::Raise);
    // Drops the first call's box so that only those of the second are counted.
    responder.ClearRequests();
    EXPECT_FALSE(SelectTopOrBottomFace(true, true, body));
    const auto boxes = Boxes();
    // One box per face: an unreadable normal doesn't stop the walk over the remaining faces.
    ASSERT_EQ(boxes.size(), static_cast<std::size_t>(body->GetFaceCount()));
    EXPECT_EQ(boxes.front(), "Problem getting Face Normal for " + board->Name());

    // A feature whose faces cannot be walked leaves the body as it was.
    std::shared_ptr<IBody2> kept = body;
    GetFeatureBody(FeatureNamed(part, "Top Plane"), kept);
    EXPECT_EQ(kept, body);
}

TEST_F(SwRefPlanes, PrincipalPlaneTests)
{
    struct Case {
        std::string Name;
        std::vector<double> Transform;
        bool XY, XZ, YZ;
    };
    // Entries 0 to 8 are the rotation, 9 to 11 the translation and 12 the scale.
    std::vector<double> identity = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    const std::vector<Case> cases = {
        {"identity (element 5 is 0: not XZ)", identity, true, false, false},
        {"Front Plane", planeTransform(part, "front plane"), true, false, false},
        {"Top Plane", planeTransform(part, "TOP PLANE"), false, true, false},
        {"Right Plane", planeTransform(part, "Right Plane"), false, false, true},
        {"too short", {1, 0, 0, 0, 1}, false, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsXYPlaneTransform(c.Transform), c.XY) << c.Name;
        EXPECT_EQ(IsXZPlaneTransform(c.Transform), c.XZ) << c.Name;
        EXPECT_EQ(IsYZPlaneTransform(c.Transform), c.YZ) << c.Name;
    }
}
