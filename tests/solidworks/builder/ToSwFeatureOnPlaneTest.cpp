// A feature sketched on a reference plane at the list's offset below the board's top face: the base
// plane, "BottomPlane" on the bottom face in both orientations, a plane of the list's own after
// "HolePlane"; and the small gaps closed before the sketch.
#include <gtest/gtest.h>

#include "FeatureTestSupport.h"
#include "platform/sldworks/sim/SimFeature.h"
#include "solidworks/SwAttributeNames.h"
#include "solidworks/SwRefPlanes.h"

namespace {

using testsupport::kPlateThickness;

constexpr double kMil = 10000;  // PCB internal units

class ToSwFeatureOnPlane : public testsupport::FeatureTest {
protected:
    // The board part's element: its top face on the base plane, tagged as the board outline.
    std::shared_ptr<IFeature> boardPart(bool front)
    {
        auto board = plate(front, true);
        EXPECT_TRUE(w->NameFeatureAndAddAttribute(part, board, kSwBoardOutlineExtrudeAttribute, "BoardOutline"));
        w->FBoardThickness = kPlateThickness;
        w->FStatusReportList->Clear();
        return board;
    }
    // A square (mil) at the offset and depth (metres) from the board top, in PCB units as the caller has it.
    TBoardOutlineObjectList planeList(const std::string& name, double offset, bool reverse)
    {
        TBoardOutlineObjectList list = layerList(name, !reverse, 0.0001 / w->FSwFactor);
        list.fOffSet = offset / w->FSwFactor;
        list.fReverseExtrudeDir = reverse;
        addSquare(list, 200 * kMil, 200 * kMil, 100 * kMil);
        return list;
    }
    static double planeHeight(const std::shared_ptr<IFeature>& plane)
    {
        return std::dynamic_pointer_cast<sim::SimRefPlane>(plane)->Frame().Distance();
    }
};

TEST_F(ToSwFeatureOnPlane, PlanesByOffsetInBothOrientations)
{
    for (const bool front : {true, false}) {
        SCOPED_TRACE(front ? "front" : "top");
        boardPart(front);
        const double t = kPlateThickness;

        auto top = planeList("TopPads", 0, false);
        std::shared_ptr<IFeature> boss;
        w->CreateFeatureOnPlane(top, part, boss, 0.4);
        ASSERT_TRUE(boss);
        EXPECT_EQ(boss->Name(), "TopPads");
        EXPECT_EQ(boss->Description(), "Boss for TopPads");
        EXPECT_EQ(sketchSupport(boss), std::make_pair(std::string(front ? "Front Plane" : "Top Plane"), false));
        EXPECT_NEAR(depthRange(boss).first, 0, 1e-12);
        EXPECT_NEAR(depthRange(boss).second, 0.0001, 1e-12);
        EXPECT_EQ(boss->MaterialPropertyValues()[7], 0.4);
        EXPECT_EQ(tagOf(boss), std::make_pair(std::string("TopPadsBoss"), std::string("TopPads")));
        EXPECT_TRUE(holdsStatus("Added Boss for TopPads"));
        EXPECT_TRUE(hasTimeLineFor("TopPads"));

        // At the board thickness: "BottomPlane" lies on the bottom face and the boss grows away from it.
        auto bottom = planeList("BottomPads", t, true);
        w->CreateFeatureOnPlane(bottom, part, boss, 0);
        ASSERT_TRUE(boss);
        auto plane = test_support::FeatureNamed(part, "BottomPlane");
        ASSERT_TRUE(plane);
        EXPECT_EQ(plane->Description(), "Reference Plane for the Bottom Face of the PCB");
        EXPECT_NEAR(planeHeight(plane), -t, 1e-12);
        EXPECT_EQ(sketchSupport(boss), std::make_pair(std::string("BottomPlane"), false));
        EXPECT_NEAR(depthRange(boss).first, -t - 0.0001, 1e-12);
        EXPECT_NEAR(depthRange(boss).second, -t, 1e-12);
        EXPECT_TRUE(errors().empty()) << errors().front();
    }
}

TEST_F(ToSwFeatureOnPlane, AnOwnPlaneGoesAfterTheHolePlaneAndIsReused)
{
    auto board = boardPart(true);
    std::shared_ptr<IBody2> body;
    GetFeatureBody(board, body);
    std::shared_ptr<IFeature> holePlane;
    CreateOffsetRefPlane(part, body, "HolePlane", holePlane, true, true, 0.0008, "Holes");
    ASSERT_TRUE(holePlane);
    auto first = planeList("TopTracks", 0, false);
    std::shared_ptr<IFeature> boss;
    w->CreateFeatureOnPlane(first, part, boss, 0);
    ASSERT_TRUE(boss);

    auto inner = planeList("MidLayer1", 0.0004, false);
    w->CreateFeatureOnPlane(inner, part, boss, 0);
    ASSERT_TRUE(boss);
    auto plane = test_support::FeatureNamed(part, "MidLayer1Plane");
    ASSERT_TRUE(plane);
    EXPECT_EQ(plane->Description(), "Reference Plane for MidLayer1");
    EXPECT_NEAR(planeHeight(plane), -0.0004, 1e-12);
    EXPECT_TRUE(holdsStatus(" Moved MidLayer1Plane in Feature Tree to HolePlane"));
    const auto names = test_support::WalkNames(*part);
    const auto at = std::find(names.begin(), names.end(), "HolePlane");
    ASSERT_NE(at, names.end());
    EXPECT_EQ(*(at + 1), "MidLayer1Plane");
    EXPECT_NEAR(depthRange(boss).first, -0.0004, 1e-12);

    // The plane of that name is used again.
    const auto count = part->GetFeatureCount();
    auto again = planeList("MidLayer1", 0.0004, false);
    again.fListName = "MidLayer1";
    w->CreateFeatureOnPlane(again, part, boss, 0);
    ASSERT_TRUE(boss);
    EXPECT_EQ(sketchSupport(boss), std::make_pair(std::string("MidLayer1Plane"), false));
    EXPECT_EQ(part->GetFeatureCount(), count + 2);  // a sketch and its boss, no plane
}

TEST_F(ToSwFeatureOnPlane, NoBoardOutlineOrAnUnfitSketchMakesNoBoss)
{
    plate(true, true);
    auto list = planeList("TopPads", 0, false);
    std::shared_ptr<IFeature> feature;
    w->CreateFeatureOnPlane(list, part, feature, 0);
    EXPECT_FALSE(feature);
    EXPECT_EQ(errors(), std::vector<std::string>{"Could not find Board Outline Feature, failed to create : TopPads"});

    boardPart(true);
    w->FErrorReportList->Clear();
    auto open = layerList("TopPads", true);
    open.AddLine(0, 0, 100 * kMil, 0);
    open.AddLine(100 * kMil, 0, 100 * kMil, 100 * kMil);
    w->CreateFeatureOnPlane(open, part, feature, 0);
    ASSERT_TRUE(feature);
    EXPECT_EQ(feature->GetTypeName2(), "ProfileFeature");
    EXPECT_FALSE(part->GetActiveSketch2());
    EXPECT_TRUE(holdsStatus("Extrusion may fail, # simple shapes with gap errors : 1"));
    EXPECT_EQ(errors(), std::vector<std::string>{"Could not extrude TopPads : The sketch contains an open contour"});
}

TEST_F(ToSwFeatureOnPlane, SmallGapsOfALineListAreClosed)
{
    auto list = layerList("Gaps", true);
    addSquare(list, 0, 0, 0.001);
    list.GetRecord(1)->FX1 += 4e-7;  // a gap below the tolerance
    w->CloseSimpleGaps(list);
    ASSERT_EQ(list.Count(), 4);
    for (int i = 0; i < 4; ++i) {
        const auto& e = *list.GetRecord(i);
        const auto& next = *list.GetRecord((i + 1) % 4);
        EXPECT_EQ(std::make_pair(e.FX2, e.FY2), std::make_pair(next.FX1, next.FY1)) << i;
    }
    EXPECT_TRUE(statuses().empty());

    // An arc makes it no list of lines: left alone.
    auto mixed = layerList("Mixed", true);
    addSquare(mixed, 0, 0, 0.001);
    mixed.GetRecord(1)->FX1 += 4e-7;
    mixed.AddCircle(0.0005, 0.0005, 0.0001);
    w->CloseSimpleGaps(mixed);
    EXPECT_EQ(mixed.GetRecord(1)->FX1, 0.001 + 4e-7);
}

}  // namespace
