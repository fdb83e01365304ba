// The board's own tracks, pads and polygons gathered through the polygon clipper and made into layer
// features on a plate, saved and read back; and the walk over the feature kinds of the outlining check.
#include <gtest/gtest.h>

#include <sstream>

#include "FeatureTestSupport.h"
#include "platform/sldworks/sim/SwDocumentListing.h"
#include "solidworks/SwAttributeNames.h"

#include "support/BoardUnits.h"
#include "support/RunSettingsChange.h"

namespace {

using testsupport::kPlateThickness;

using testsupport::kMil;
using testsupport::kOx;
using testsupport::kOy;
// Turns board copper into features on a plate and checks them in a reopened file or by listing the
// bosses of the part. SetUp lays pads, tracks and polygons on the board and then gathers them with
// PopulateMultiLayerObjectList, so they must be added before that call. A test first calls
// boardPart for the plate with its tagged outline, whose faces carry the sketches of the copper
// features. CreatePcbFeatureForAction then makes one kind on request, while
// CreatePcbFeaturesInOnePart walks the kinds that the run settings switch on.
constexpr double kCopper = 14000;  // internal units

class ToSwPcbFeaturesFlow : public testsupport::FeatureTest {
protected:
    void SetUp() override
    {
        FeatureTest::SetUp();
        // Square pads: a through-hole one on both sides, one of the bottom layer alone.
        board.AddPad(kOx + 600 * kMil, kOy + 200 * kMil, 60 * kMil, 60 * kMil, eRectangular, 30 * kMil);
        board.AddPad(kOx + 200 * kMil, kOy + 200 * kMil, 80 * kMil, 40 * kMil, eRectangular, 0, 0, BottomLayerValue());
        // Two crossing top tracks with round ends, united into one outline with arcs.
        board.AddTrack(kOx + 100 * kMil, kOy + 350 * kMil, kOx + 500 * kMil, kOy + 350 * kMil, 20 * kMil);
        // Crosses the first track at x = 300 mil, y = 350 mil, well inside both, so the clipper
        // has a real overlap to unite.
        board.AddTrack(kOx + 300 * kMil, kOy + 300 * kMil, kOx + 300 * kMil, kOy + 420 * kMil, 12 * kMil);
        board.AddPolygon(kOx + 100 * kMil, kOy + 500 * kMil, kOx + 300 * kMil, kOy + 600 * kMil, "GND");
        board.AddPolygon(kOx + 400 * kMil, kOy + 500 * kMil, kOx + 600 * kMil, kOy + 600 * kMil, "VCC");
        w->PopulateMultiLayerObjectList();
        w->fCopperThickessInPcbUnits = kCopper;
        w->fCopperColour = rtl::clOlive;
        changeSettings(*w, [](TRunSettings& s) { s.fUsePolygonClipping = true; });
    }
    // The board part's element, its top face on the base plane, tagged as the board outline.
    std::shared_ptr<IFeature> boardPart()
    {
        auto element = plate(true, true);
        // The checks on sketch support later read this name back as "BoardOutline top" and
        // "BoardOutline bottom".
        EXPECT_TRUE(w->NameFeatureAndAddAttribute(part, element, kSwBoardOutlineExtrudeAttribute, "BoardOutline"));
        return element;
    }
    // Gives the names in the order the walk meets them, which the order check depends on. The
    // plate is not among them, so an empty result means that no copper was made.
    std::vector<std::string> bossNames()
    {
        std::vector<std::string> names;
        for (const auto& name : test_support::WalkNames(*part))
            if (auto f = test_support::FeatureNamed(part, name); f && f->GetTypeName2() == "Boss")
                names.push_back(name);
        return names;
    }
};

TEST_F(ToSwPcbFeaturesFlow, GatheredCopperBecomesTaggedFeaturesOnTheFacesAndIsReadBack)
{
    auto element = boardPart();
    TSwFeatureList features;
    for (const TOutliningAction action : {olTOPTRACKS, olTOPPADS, olBOTTOMPADS, olTOPPOLYGONS})
        w->CreatePcbFeatureForAction(part, action, features, true, false);
    // One feature for each of the four actions requested. An action that made nothing would leave
    // the list shorter.
    ASSERT_EQ(features.size(), 4u);
    EXPECT_TRUE(errors().empty()) << errors().front();

    const std::string file = inFolder("Flow.SLDPRT");
    long errorBits = 0, warningBits = 0;
    ASSERT_TRUE(part->Extension()->SaveAs(file, 0, kSwSaveSilent, errorBits, warningBits));
    // Replaces the part in memory with the one read from disk, so the checks below cover names,
    // tags, depths and colours that survived saving.
    part = app->OpenDoc6(file, swDocPART, kSwOpenSilent, "", errorBits, warningBits);
    ASSERT_TRUE(part);

    auto top = test_support::FeatureNamed(part, "TopPads");
    ASSERT_TRUE(top);
    EXPECT_EQ(sketchSupport(top), std::make_pair(std::string("BoardOutline top"), true));
    EXPECT_EQ(tagOf(top), std::make_pair(std::string("TopPads_Attribute"), std::string("TopPads")));
    // Converts the copper thickness from internal units to the length unit of the model.
    const double depth = kCopper * w->FSwFactor;
    EXPECT_NEAR(depthRange(top).first, 0, 1e-12);
    // The top face of the plate lies at zero, so top copper runs from 0 up to its thickness.
    // Bottom copper runs from the underside, at minus the plate thickness, further down by the
    // same amount.
    EXPECT_NEAR(depthRange(top).second, depth, 1e-12);
    const auto colour = top->MaterialPropertyValues();
    // Olive is red 128, green 128 and blue 0, stored as fractions of 255. Just the first three
    // values are colour, so the rest are left out.
    EXPECT_EQ(std::vector<double>(colour.begin(), colour.begin() + 3), (std::vector<double>{128 / 255.0, 128 / 255.0, 0}));

    auto bottom = test_support::FeatureNamed(part, "BottomPads");
    ASSERT_TRUE(bottom);
    EXPECT_EQ(sketchSupport(bottom), std::make_pair(std::string("BoardOutline bottom"), true));
    EXPECT_NEAR(depthRange(bottom).first, -kPlateThickness - depth, 1e-12);
    EXPECT_NEAR(depthRange(bottom).second, -kPlateThickness, 1e-12);
    EXPECT_EQ(tagOf(test_support::FeatureNamed(part, "TopPolygons")).second, "TopPolygons");

    auto tracks = test_support::FeatureNamed(part, "TopTracks");
    ASSERT_TRUE(tracks);
    EXPECT_EQ(sketchSupport(tracks), std::make_pair(std::string("BoardOutline top"), true));
    EXPECT_EQ(tagOf(tracks), std::make_pair(std::string("TopTracks_Attribute"), std::string("TopTracks")));
    EXPECT_NEAR(depthRange(tracks).second, depth, 1e-12);

    std::ostringstream listing;
    sim::WriteSwDocumentListing(*sim::SimDocOf(part), listing);
    for (const char* expected : {"TopPads  [Boss]  \"Boss For TopPads\"", "BottomPads  [Boss]",
                                 "TopPads_Attribute", "TopTracks  [Boss]", "TopTracks_Attribute"})
        EXPECT_NE(listing.str().find(expected), std::string::npos) << expected << "\n" << listing.str();
}

TEST_F(ToSwPcbFeaturesFlow, TheCheckWalksTheSwitchedOnKindsInOrderAndMakesNothingWhenVerifying)
{
    boardPart();
    // Tracks are left off, so the tracks on the board must not turn up in the names expected
    // below.
    changeSettings(*w, [](TRunSettings& s) {
        s.FDoPolygons = true;
        s.FDoPads = true;
    });
    const auto before = bossNames();

    // With true the walk is a check and must leave the part as it was, which is why the names are
    // compared with those taken before.
    w->CreatePcbFeaturesInOnePart(part, true);
    EXPECT_EQ(bossNames(), before);

    // Outside the check the same walk makes the features, in the kinds' order.
    w->CreatePcbFeaturesInOnePart(part, false);
    // Pads come before polygons, and the top side before the bottom. The polygons give one name
    // because both ended up on the top layer.
    EXPECT_EQ(bossNames(), (std::vector<std::string>{"TopPads", "BottomPads", "TopPolygons"}));

    // A stop request ends the walk before the next action.
    boardPart();
    // Starts from a new plate without bosses. The request is already set when the walk begins, so
    // not even the first kind is made.
    w->FAllowStop = true;
    w->FStopRequest = true;
    w->CreatePcbFeaturesInOnePart(part, false);
    EXPECT_TRUE(bossNames().empty());
}

TEST_F(ToSwPcbFeaturesFlow, AssemblyDataWithoutItsLayerMakesNothing)
{
    boardPart();
    // The option is on, but the board has no layer with such data, so both calls below must leave
    // the list and the part empty without failing.
    store.SetBooleanInRegistry("CustomAssemblyData", true);
    TSwFeatureList features;
    w->AddCustomAssemblyData(part, false, features);
    w->CreatePcbFeatureForAction(part, olTOPASSEMBLYDATA, features, true, false);
    EXPECT_TRUE(features.empty());
    EXPECT_TRUE(bossNames().empty());
}

}  // namespace
