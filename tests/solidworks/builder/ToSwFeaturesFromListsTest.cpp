// A group of outline lists (PCB units) into layer features on a plate: gap errors kept out and
// zoomable, large track lists split, polygons by net in their folder, solder-mask and silk-screen looks.
#include <gtest/gtest.h>

#include <filesystem>

#include "FeatureTestSupport.h"
#include "platform/sldworks/sim/SimAppearance.h"
#include "solidworks/SwFeatureByName.h"
#include "support/RunSettingsChange.h"

namespace {

// Checks what CreateFeaturesFromLists makes of a group of outline lists on a plate. A test fills a
// TOutlineLists in PCB units and passes it in with the plate as base. It then reads back the
// returned features, their sketches and tags, and the worker's status, error and message-panel
// entries. Unless the lists are polygons, the first list gives the whole group its name, so the
// names of later lists do not show in the results. The last test goes through
// CreateFeaturesFromListInGroups instead, with one list already in metres.
constexpr double kMil = 10000;  // PCB internal units

class ToSwFeaturesFromLists : public testsupport::FeatureTest {
protected:
    void SetUp() override
    {
        FeatureTest::SetUp();
        base = plate(true);
        // Building the plate may leave status lines; they go, so that a later holdsStatus can only
        // find what the lists caused.
        w->FStatusReportList->Clear();
    }
    // A list of one closed square (mil) with the properties of the first list of a group.
    static std::shared_ptr<TBoardOutlineObjectList> square(const std::string& name, double x, double y, double size = 40)
    {
        auto list = std::make_shared<TBoardOutlineObjectList>(layerList(name, true));
        list->fBodyHeight = 35 * kMil;
        addSquare(*list, x * kMil, y * kMil, size * kMil);
        return list;
    }
    // Keeps the order of the feature list, so comparing the result checks the order of making as
    // well as the names.
    std::vector<std::string> featureNames(const TSwFeatureList& features)
    {
        std::vector<std::string> names;
        for (const auto& feature : features)
            names.push_back(feature->Name());
        return names;
    }
    // The flat line array is counted as seven values a line, so one square gives 28 / 7 = 4. A
    // sketch that is not found counts 0, which means a non-zero expectation also proves the
    // sketch's name.
    std::size_t sketchLines(const std::string& sketchName)
    {
        std::shared_ptr<ISketch> sketch;
        GetSketchByName(part, sketchName, sketch);
        return sketch ? sketch->GetLines2().size() / 7 : 0;
    }

    std::shared_ptr<IFeature> base;
    // The worker's output. A test that calls the worker again clears this first, so the names
    // compared are those of the last call.
    TSwFeatureList features;
};

TEST_F(ToSwFeaturesFromLists, OpenShapesAndTheGapErrorListEndInTheGapSketch)
{
    // An origin away from zero makes board coordinates differ from list coordinates: x 350 becomes
    // 1350 mil and y 230 becomes 730 mil in the zoom check below.
    board.board->SetOrigin(1000 * kMil, 500 * kMil);
    TOutlineLists lists;
    lists.Add(square("TopTracks", 100, 100));
    lists.GetRecord(0)->AddLine(100 * kMil, 100 * kMil, 100 * kMil, 100 * kMil);  // zero length
    // Two joined lines that never return to their start. They span x 300 to 400 and y 200 to 260
    // mil, which puts the centre at (350, 230).
    auto open = std::make_shared<TBoardOutlineObjectList>();
    open->fListName = "Open";
    open->AddLine(300 * kMil, 200 * kMil, 400 * kMil, 200 * kMil);
    open->AddLine(400 * kMil, 200 * kMil, 400 * kMil, 260 * kMil);
    lists.Add(open);
    lists.Add(square("Second", 500, 100));
    auto gaps = std::make_shared<TBoardOutlineObjectList>();
    // This list's single line joins the two of the open shape in the gap sketch, giving 3 lines,
    // but it adds no message-panel entry of its own.
    gaps->fListName = "gaperrors";
    gaps->AddLine(700 * kMil, 100 * kMil, 720 * kMil, 130 * kMil);
    lists.Add(gaps);
    const int entriesBefore = w->fMessagePanelMgr->Count();

    w->CreateFeaturesFromLists(lists, part, base, features);

    EXPECT_EQ(featureNames(features), (std::vector<std::string>{"TopTracks", "TopTracks_GapErrorsSketch"}));
    EXPECT_EQ(features[0]->GetTypeName2(), "Boss");
    EXPECT_EQ(tagOf(features[0]), std::make_pair(std::string("TopTracks_Attribute"), std::string("Tracks")));
    // The squares of TopTracks and Second, 4 lines each. The zero length line is dropped and the
    // open shape is kept out, so neither adds to the count.
    EXPECT_EQ(sketchLines("TopTracksSketch"), 8u);
    EXPECT_EQ(sketchLines("TopTracks_GapErrorsSketch"), 3u);
    EXPECT_TRUE(holdsStatus("Deleted zero length elements for : TopTracks > 1"));
    EXPECT_TRUE(errors().empty()) << errors().front();

    ASSERT_EQ(w->fMessagePanelMgr->Count(), entriesBefore + 1);
    const auto entry = w->fMessagePanelMgr->GetObject(entriesBefore);
    EXPECT_EQ(entry.fClass, "Xprobe");
    EXPECT_EQ(entry.fMessageText, "Gap Error : TopTracks");
    EXPECT_EQ(entry.fImageIndex, 12);
    // The open shape's centre (350, 230) mil, in board coordinates.
    w->fMessagePanelMgr->AddWithPcbZoom("Xprobe", "", "", "expected", 12, static_cast<int>(1350 * kMil),
                                        static_cast<int>(730 * kMil), 1000000);
    // The expected parameters come from the panel itself, so the test does not depend on how a
    // zoom position is written. The entry was copied before this second one was added.
    EXPECT_EQ(entry.fParameters, w->fMessagePanelMgr->GetObject(entriesBefore + 1).fParameters);
}

TEST_F(ToSwFeaturesFromLists, ALargeDesignSplitsTrackListsIntoNumberedFeatures)
{
    changeSettings(*w, [](TRunSettings& s) {
        s.fLargeDesignMode = true;
        // Five one-square lists at two shapes a feature are split 2, 2 and 1, hence three features
        // with 8, 8 and 4 sketch lines.
        s.fShapesPerFeature = 2;
    });
    TOutlineLists lists;
    for (int i = 0; i < 5; ++i)
        lists.Add(square(i == 0 ? "BottomTracks" : "Shape", 100 + 100 * i, 100));
    for (const auto& list : lists)
        list->fTop = false;
    w->CreateFeaturesFromLists(lists, part, base, features);
    ASSERT_EQ(featureNames(features), (std::vector<std::string>{"BottomTracks_0", "BottomTracks_1", "BottomTracks_2"}));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(tagOf(features[i]).first, "BottomTracks_" + std::to_string(i) + "_Attribute");
        EXPECT_EQ(sketchLines("BottomTracks_" + std::to_string(i) + "Sketch"), i < 2 ? 8u : 4u);
        EXPECT_NEAR(depthRange(features[i]).second, 0.0, 1e-12);  // grown down from the bottom face
    }

    // Other lists stay whole in a large design.
    features.clear();
    // Three pads also exceed the limit of two, and the large design settings are still on, yet one
    // feature comes out: the split depends on the kind of list.
    TOutlineLists pads;
    for (int i = 0; i < 3; ++i)
        pads.Add(square(i == 0 ? "TopPads" : "Pad", 100 + 100 * i, 400));
    w->CreateFeaturesFromLists(pads, part, base, features);
    EXPECT_EQ(featureNames(features), std::vector<std::string>{"TopPads"});
}

TEST_F(ToSwFeaturesFromLists, PolygonsBecomeOneFeaturePerNetInTheirFolder)
{
    TOutlineLists lists;
    const char* nets[] = {"GND", "VCC", "GND"};
    for (int i = 0; i < 3; ++i) {
        // Squares of 150 mil at a pitch of 200 leave 50 mil between neighbours, so the two GND
        // shapes stay separate loops in their common sketch.
        auto list = square("TopPolygons", 100 + 200 * i, 100, 150);
        list->fIsAltiumPolygon = true;
        list->fLayerName = "TopLayer";
        list->fListNetName = nets[i];
        list->fMergeExtrusion = true;
        lists.Add(list);
    }
    w->CreateFeaturesFromLists(lists, part, base, features);
    // Polygon features are named from layer and net, not from the list name, and come in the order
    // in which the nets first appear.
    ASSERT_EQ(featureNames(features), (std::vector<std::string>{"TopLayerGND", "TopLayerVCC"}));
    EXPECT_EQ(sketchLines("TopLayerGNDSketch"), 8u);
    EXPECT_EQ(tagOf(features[1]).first, "TopLayerVCC_Attribute__1");
    auto folder = std::dynamic_pointer_cast<sim::SimFolder>(test_support::FeatureNamed(part, "TopLayer_Polygons"));
    ASSERT_TRUE(folder);
    std::vector<std::string> members;
    for (const auto& member : folder->Members())
        members.push_back(member->FeatureName());
    EXPECT_EQ(members, (std::vector<std::string>{"TopLayerGND", "TopLayerVCC"}));
    EXPECT_TRUE(holdsStatus("Polygon folder add : TopLayer_Polygons"));
}

TEST_F(ToSwFeaturesFromLists, SolderMaskAndSilkScreenLooksFollowTheirSettings)
{
    // The worker is not told to reload its settings after this; switching the silk screen off
    // further down also takes effect on the next feature.
    store.SetBooleanInRegistry("SolderMaskAppearance", true);
    store.SetBooleanInRegistry("SilkScreenAppearance", true);
    // The cast result is used unchecked, so a caller must first assert that it has a feature.
    const auto appearanceOf = [](const std::shared_ptr<IFeature>& feature) {
        return std::dynamic_pointer_cast<sim::SimFeature>(feature)->Appearance();
    };
    const std::filesystem::path glass =
        std::filesystem::path(app->GetDataFolder(false)) / sim::kSwGlassAppearanceFolder / "blue thick glass.p2m";
    ASSERT_TRUE(std::filesystem::exists(glass));

    // The one feature a list of one square gives.
    const auto featureOf = [&](const std::string& name, double x, double y) {
        features.clear();
        TOutlineLists lists;
        lists.Add(square(name, x, y));
        w->CreateFeaturesFromLists(lists, part, base, features);
        return features.size() == 1 ? features[0] : nullptr;
    };
    // The pass with the glass file has to come first, because the second pass deletes the file and
    // nothing puts it back.
    for (const bool installed : {true, false}) {
        SCOPED_TRACE(installed ? "glass installed" : "no glass");
        if (!installed)
            std::filesystem::remove(glass);
        auto mask = featureOf(installed ? "TopSolderMask" : "BottomSolderMask", 100, 100);
        ASSERT_TRUE(mask);
        ASSERT_EQ(appearanceOf(mask).has_value(), installed);
        if (installed) {
            EXPECT_TRUE(std::filesystem::equivalent(appearanceOf(mask)->File, glass));
        }
        // A missing glass file leaves the mask without an appearance but is not reported as an
        // error.
        EXPECT_TRUE(errors().empty()) << errors().front();
    }

    auto silk = featureOf("TopSilkScreen", 300, 300);
    ASSERT_TRUE(silk);
    ASSERT_TRUE(appearanceOf(silk));
    EXPECT_EQ(appearanceOf(silk)->Luminosity, 1.0);

    // Switched off: no look at all.
    store.SetBooleanInRegistry("SilkScreenAppearance", false);
    auto plain = featureOf("BottomSilkScreen", 300, 600);
    ASSERT_TRUE(plain);
    EXPECT_FALSE(appearanceOf(plain));
}

TEST_F(ToSwFeaturesFromLists, InGroupsASmallDesignKeepsTheListWhole)
{
    // One list (metres) of three squares.
    auto list = layerList("TopTracks", true);
    // Squares of 4 mm start at 5, 15 and 25 mm, so they do not touch. Kept whole, they give one
    // sketch of 3 * 4 = 12 lines.
    for (int i = 0; i < 3; ++i)
        addSquare(list, 0.005 + 0.01 * i, 0.005, 0.004);
    w->CreateFeaturesFromListInGroups(list, part, base, features);
    EXPECT_EQ(featureNames(features), std::vector<std::string>{"TopTracks"});
    EXPECT_EQ(sketchLines("TopTracksSketch"), 12u);
    EXPECT_TRUE(errors().empty()) << errors().front();
}

}  // namespace
