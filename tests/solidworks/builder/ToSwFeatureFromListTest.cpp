// One outline list into one layer feature on a plate: the sketch's support, the boss's name, colour,
// tag and direction, and the ways the sketch check and the extrusion can go.
#include <gtest/gtest.h>

#include "FeatureTestSupport.h"

namespace {

using testsupport::kPlateThickness;

// Each test hands an outline list to CreateFeatureFromList and checks the feature it gives back
// together with the worker's status and error lines.
class ToSwFeatureFromList : public testsupport::FeatureTest {};

TEST_F(ToSwFeatureFromList, BossesOnTheFacesAndTheBasePlaneInBothOrientations)
{
    struct Case {
        const char* Name;
        bool Top;
        bool OnPlane;
        std::string Support;
        bool Face;
        std::pair<double, double> Depth;
    };
    // The plate lies between depth 0 and kPlateThickness. The top boss starts at the upper value
    // and grows up by 0.0001, the bottom one starts at 0 and grows down to -0.0001, so both point
    // away from the plate.
    const Case cases[] = {
        {"TopTracks", true, false, "Board top", true, {kPlateThickness, kPlateThickness + 0.0001}},
        {"BottomTracks", false, false, "Board bottom", true, {-0.0001, 0}},
    };
    for (const bool front : {true, false}) {
        SCOPED_TRACE(front ? "front" : "top");
        for (const Case& c : cases) {
            SCOPED_TRACE(c.Name);
            auto board = plate(front);
            // Cleared once the plate is made, so that the status lines found below belong to this
            // case and not to the plate or the case before.
            w->FStatusReportList->Clear();
            auto list = layerList(c.Name, c.Top);
            list.fSketchRefIsPlane = c.OnPlane;
            addSquare(list, 0.01, 0.01, 0.005);
            std::shared_ptr<IFeature> boss;
            w->CreateFeatureFromList(list, part, board, false, boss);
            ASSERT_TRUE(boss);
            EXPECT_TRUE(errors().empty()) << errors().front();
            EXPECT_EQ(boss->Name(), c.Name);
            EXPECT_EQ(boss->Description(), std::string("Boss For ") + c.Name);
            EXPECT_EQ(boss->GetTypeName2(), "Boss");
            EXPECT_EQ(sketchSupport(boss), std::make_pair(c.Support, c.Face));
            EXPECT_TRUE(holdsStatus(std::string("Selected ") + (c.Top ? "Top Face" : "Bottom Face") + " of Board"));
            EXPECT_TRUE(holdsStatus(std::string("Added Boss for ") + c.Name));
            EXPECT_TRUE(hasTimeLineFor(c.Name));
            const auto range = depthRange(boss);
            EXPECT_NEAR(range.first, c.Depth.first, 1e-12);
            EXPECT_NEAR(range.second, c.Depth.second, 1e-12);
            // SolidWorks gives nine values: red, green and blue from 0 to 1, then the optical
            // ones, with transparency at index 7. A red of 128 is thus expected as 128 / 255,
            // about 0.502.
            const auto colour = boss->MaterialPropertyValues();
            ASSERT_EQ(colour.size(), 9u);
            EXPECT_DOUBLE_EQ(colour[0], 128 / 255.0);
            EXPECT_DOUBLE_EQ(colour[1], 0);
            EXPECT_DOUBLE_EQ(colour[7], 0.25);
            EXPECT_EQ(tagOf(boss), std::make_pair(std::string(c.Name) + "_Attribute", std::string("Tracks")));
        }

        // On the base plane: the sketch lies there, whatever side the list is.
        auto board = plate(front);
        auto list = layerList("Keepout", false);
        list.fSketchRefIsPlane = true;
        addSquare(list, 0.01, 0.01, 0.005);
        std::shared_ptr<IFeature> boss;
        w->CreateFeatureFromList(list, part, board, false, boss);
        ASSERT_TRUE(boss);
        EXPECT_EQ(sketchSupport(boss), std::make_pair(std::string(front ? "Front Plane" : "Top Plane"), false));
    }
}

TEST_F(ToSwFeatureFromList, ANameTakenLeavesTheBossUnderItsOwnName)
{
    auto board = plate(true);
    // The plate takes the name first. Feature names are unique within a part, so renaming the boss
    // to it fails.
    ASSERT_TRUE(board->SetName("TopPads"));
    auto list = layerList("TopPads", true);
    addSquare(list, 0.01, 0.01, 0.005);
    std::shared_ptr<IFeature> boss;
    w->CreateFeatureFromList(list, part, board, false, boss);
    ASSERT_TRUE(boss);
    EXPECT_NE(boss->Name(), "TopPads");
    // The description follows the name the boss really has, while the tag checked below still
    // follows the list's name.
    EXPECT_EQ(boss->Description(), "Boss For " + boss->Name());
    EXPECT_EQ(errors(), std::vector<std::string>{"Failed to rename feature : " + boss->Name() + " | TopPads"});
    EXPECT_EQ(tagOf(boss).first, "TopPads_Attribute");
}

TEST_F(ToSwFeatureFromList, SketchOnlyGivesTheSketch)
{
    auto board = plate(false);
    auto list = layerList("TopOverlay", true);
    addSquare(list, 0.01, 0.01, 0.005);
    std::shared_ptr<IFeature> sketch;
    // The fourth argument asks for the sketch only, so the out parameter gives the sketch where
    // the other tests get a boss.
    w->CreateFeatureFromList(list, part, board, true, sketch);
    ASSERT_TRUE(sketch);
    EXPECT_EQ(sketch->Name(), "TopOverlaySketch");
    EXPECT_EQ(sketch->GetTypeName2(), "ProfileFeature");
    EXPECT_TRUE(holdsStatus("Sketch Only selected"));
    EXPECT_FALSE(part->GetActiveSketch2());
    EXPECT_FALSE(test_support::FeatureNamed(part, "TopOverlay"));
}

TEST_F(ToSwFeatureFromList, AnUnfitSketchIsExtrudedAnywayAndWithoutABossKeepsItsSketch)
{
    // Another reason than zero length or none: the three lines, then the extrusion.
    auto board = plate(true);
    // The result is forced by sketch name, so it must be set before the sketch is checked. The
    // square itself is sound, which is why the extrusion succeeds in spite of the reported reason.
    app->Runtime().ForceFeatureUse("TopTracksSketch", 12);
    auto list = layerList("TopTracks", true);
    addSquare(list, 0.01, 0.01, 0.005);
    std::shared_ptr<IFeature> boss;
    w->CreateFeatureFromList(list, part, board, false, boss);
    ASSERT_TRUE(boss);
    EXPECT_EQ(boss->Name(), "TopTracks");
    const std::vector<std::string> reported = {
        "SolidWorks reports the sketch for TopTracks is unsuitable for extrusion",
        "Reason : The sketch has intersecting contours", "Shapes in sketch have no gaps - attempting extrusion"};
    for (const auto& line : reported)
        EXPECT_TRUE(holdsStatus(line)) << line;

    // An open shape makes no boss: the sketch stays, renamed, and the failure names its numbers.
    app->Runtime().ClearForcedFeatureUse();
    // Without this, lines from the first half could satisfy the checks on the open shape.
    w->FStatusReportList->Clear();
    auto open = layerList("BottomTracks", false, 0.00025);
    // Differs from the first thickness, 0.00025, so the error line shows which number stands
    // where.
    open.fExtrudeThicknessD2 = 0.5;
    open.AddLine(0.01, 0.01, 0.02, 0.01);
    // Ends at (0.02, 0.02) with no way back to (0.01, 0.01), which leaves the contour open.
    open.AddLine(0.02, 0.01, 0.02, 0.02);
    std::shared_ptr<IFeature> sketch;
    w->CreateFeatureFromList(open, part, board, false, sketch);
    ASSERT_TRUE(sketch);
    EXPECT_EQ(sketch->Name(), "BottomTracks_Sketch");
    EXPECT_EQ(sketch->GetTypeName2(), "ProfileFeature");
    EXPECT_FALSE(part->GetActiveSketch2());
    EXPECT_TRUE(holdsStatus("Reason : The sketch contains an open contour"));
    EXPECT_TRUE(holdsError("Failed to Extrude  BottomTracks | The sketch contains an open contour | 0.00025 | 0.5"));
    EXPECT_TRUE(hasTimeLineFor("BottomTracks"));
}

TEST_F(ToSwFeatureFromList, NoFaceMeansNoFeatureAndARaisingStepStillTimesTheList)
{
    auto board = plate(true);
    auto list = layerList("TopPads", true);
    addSquare(list, 0.01, 0.01, 0.005);
    std::shared_ptr<IFeature> feature;
    // With no board feature there is no face to select, and the error line ends where the
    // feature's name would stand.
    w->CreateFeatureFromList(list, part, nullptr, false, feature);
    EXPECT_FALSE(feature);
    EXPECT_EQ(errors(), std::vector<std::string>{"Failed to select Top Face of "});
    EXPECT_TRUE(hasTimeLineFor("TopPads"));

    w->FStatusReportList->Clear();
    // The fault makes reading the face normal throw. The exception must reach the caller, yet the
    // time line is still expected; the list was cleared so that the first call's line cannot pass
    // for it.
    swFaults(*app).Set("IFace2.Normal", sim::SwFault::Raise, "lost");
    EXPECT_ANY_THROW(w->CreateFeatureFromList(list, part, board, false, feature));
    EXPECT_TRUE(hasTimeLineFor("TopPads"));
}

}  // namespace
