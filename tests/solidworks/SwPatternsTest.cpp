/*
 * Checks how a linear pattern in a part becomes outline lists: the seed feature's sketch is read
 * as one loop, and that loop is repeated at the offset of each instance. SwPatterns builds a board
 * plate and a seed boss before each test, and Pattern repeats the seed through the simulator.
 * LoopCorners reduces a result to the low corners of its loops, which SeedAt predicts from a list
 * of offsets. Later tests cover failing input, a save and reload in a second application, and
 * damaged files.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <utility>

#include "SwDocumentFixture.h"
#include "geometry/OutlineList.h"
#include "platform/sldworks/sim/SimLinearPattern.h"
#include "platform/sldworks/sim/SimModelDoc.h"
#include "platform/sldworks/sim/SwDocumentListing.h"
#include "rtl/Exception.h"
#include "solidworks/SwPatterns.h"

namespace {

using Corner = std::pair<double, double>;
using Corners = std::vector<Corner>;

constexpr double kSeedX = 0.01;
constexpr double kSeedY = 0.02;

// The lower-left corner of each closed loop of the list, rounded to a nanometre, in loop order.
Corners LoopCorners(const TBoardOutlineObjectList& list)
{
    // Grouped by loop label: the first element of a loop enters its low corner, and later ones
    // pull it down to the smallest x and y.
    std::map<int, Corner> corners;
    for (int i = 0; i < list.Count(); ++i) {
        const TOutlineObject& element = *list.Get(i);
        const Corner low{std::min(element.FX1, element.FX2), std::min(element.FY1, element.FY2)};
        auto [place, added] = corners.emplace(element.FLoopLabel, low);
        if (!added)
            place->second = {std::min(place->second.first, low.first), std::min(place->second.second, low.second)};
    }
    // The rounding makes an exact comparison of corners possible, since sums such as 0.01 + 0.008
    // can carry floating-point noise.
    Corners out;
    for (const auto& [label, corner] : corners)
        out.emplace_back(std::round(corner.first * 1e9) / 1e9, std::round(corner.second * 1e9) / 1e9);
    // Sorted by x, then y, so the order in which the instances were added does not matter to the
    // comparison.
    std::sort(out.begin(), out.end());
    return out;
}

// The seed offset by each (dx, dy), sorted as LoopCorners gives them.
Corners SeedAt(const std::vector<Corner>& offsets)
{
    // Rounded in the same way as in LoopCorners; a difference between the two would make equal
    // corners compare unequal.
    Corners out;
    for (const auto& [dx, dy] : offsets)
        out.emplace_back(std::round((kSeedX + dx) * 1e9) / 1e9, std::round((kSeedY + dy) * 1e9) / 1e9);
    std::sort(out.begin(), out.end());
    return out;
}

sim::SwPatternDirection Direction(int instances, double spacing, bool reverse, int referenceType = 1)
{
    // Reference type 1 is a straight reference, the kind that gets a sign; the tests pass 0, 2 or
    // 3 for a direction that must be ignored.
    return {referenceType, reverse, spacing, instances};
}

class SwPatterns : public SwDocumentFixture {
protected:
    // A board plate, then the seed boss: a 4 x 3 mm rectangle, 1 mm deep, starting 1.6 mm up, red and a
    // quarter transparent.
    void SetUp() override
    {
        plate = Plate(part, test_support::FeatureNamed(part, "Front Plane"));
        test_support::OpenSketch(part, test_support::FeatureNamed(part, "Front Plane"));
        test_support::DrawRectangle(part, kSeedX, kSeedY, kSeedX + 0.004, kSeedY + 0.003);
        test_support::ExtrudeOptions options;
        options.Depth = 0.001;
        // The plate is 1.6 mm thick, so the seed starts level with its top.
        options.StartOffset = 0.0016;
        seed = test_support::Extrude(part, options);
        ASSERT_TRUE(seed);
        // The first three values are the colour and the eighth is the transparency: 0.25 here is
        // read back as the opacity 1 - 0.25 = 0.75.
        ASSERT_TRUE(seed->SetMaterialPropertyValues({1, 0, 0, 1, 1, 0.5, 0.3, 0.25, 0}));
    }
    std::shared_ptr<IFeature> Pattern(const sim::SwPatternDirection& d1, const sim::SwPatternDirection& d2,
                                      bool seedOnly2 = false)
    {
        // The simulator works on its own feature objects, so the seed is fetched again by name
        // from the simulated document.
        auto doc = sim::SimDocOf(part);
        return sim::AddLinearPattern(*doc, "", {doc->FindFeature(seed->Name())}, {d1, d2}, seedOnly2);
    }

    std::shared_ptr<IModelDoc2> part = app->INewPart();
    std::shared_ptr<IFeature> plate;
    std::shared_ptr<IFeature> seed;
};

}  // namespace

TEST_F(SwPatterns, BaseOffsetIsTheLowZOfTheBox)
{
    EXPECT_DOUBLE_EQ(GetFeatureBaseOffset(seed), 0.0016);
    EXPECT_EQ(GetFeatureBaseOffset(plate), 0.0);
    test_support::OpenSketch(part, test_support::FeatureNamed(part, "Front Plane"));
    test_support::DrawRectangle(part, 0.03, 0.0, 0.032, 0.002);
    test_support::ExtrudeOptions nearlyFlush;
    // 5 micrometres above the plane is close enough to count as lying on it.
    nearlyFlush.StartOffset = 0.000005;
    auto near = test_support::Extrude(part, nearlyFlush);
    ASSERT_TRUE(near);
    EXPECT_EQ(GetFeatureBaseOffset(near), 0.0);  // exactly 0, not 5e-6
    EXPECT_EQ(GetFeatureBaseOffset(test_support::FeatureNamed(part, "Front Plane")), -1);  // no box
    EXPECT_EQ(GetFeatureBaseOffset(nullptr), -1);
}

TEST_F(SwPatterns, ReadFeatureOutlineListGivesTheSeedWithItsData)
{
    TBoardOutlineObjectList list;
    ASSERT_TRUE(ReadFeatureOutlineList(seed, list));
    // One rectangle gives four line elements in one loop. The height is the extrusion depth and
    // the offset is the low z of the boss.
    EXPECT_EQ(list.Count(), 4);
    EXPECT_EQ(list.fNumLoops, 1);
    EXPECT_DOUBLE_EQ(list.fBodyHeight, 0.001);
    EXPECT_DOUBLE_EQ(list.fOffSet, 0.0016);
    EXPECT_EQ(list.fColour, GetEntityColour(seed));
    // Without this, the colour check above would also pass if both sides were 0.
    EXPECT_NE(list.fColour, 0u);
    EXPECT_DOUBLE_EQ(list.fOpacity, 0.75);
    EXPECT_EQ(LoopCorners(list), SeedAt({{0, 0}}));

    auto doc = sim::SimDocOf(part);
    // Three inputs have no outline to give: a boss with no sketch, a boss whose sketch is empty,
    // and no feature at all. The list must still be empty after the three calls.
    TBoardOutlineObjectList none;
    EXPECT_FALSE(ReadFeatureOutlineList(test_support::AddFeature(part, "Boss", "Bare"), none));
    auto empty = test_support::AddFeature(part, "Boss", "EmptySketch");
    ASSERT_TRUE(doc->AddFeature("ProfileFeature", "Sketch99", empty));
    EXPECT_FALSE(ReadFeatureOutlineList(empty, none));
    EXPECT_FALSE(ReadFeatureOutlineList(nullptr, none));
    EXPECT_EQ(none.Count(), 0);
}

TEST_F(SwPatterns, InstancesOfEachPatternKind)
{
    struct Case {
        const char* Name;
        sim::SwPatternDirection D1;
        sim::SwPatternDirection D2;
        bool SeedOnly2;
        std::vector<Corner> Offsets;
    };
    // Direction 1 moves along y by sign x spacing, and direction 2 along x by the negated product;
    // a reversed direction has the sign 1. So 3 x 1 reversed at 0.01 gives the y offsets 0, 0.01
    // and 0.02. With seed only, direction 2 repeats just the seed: 2 x 3 gives 2 + 2 = 4 loops,
    // where whole rows would give 6. A direction of another kind adds no instances.
    const Case cases[] = {
        {"3 x 1 reversed", Direction(3, 0.01, true), Direction(1, 0.005, false), false,
         {{0, 0}, {0, 0.01}, {0, 0.02}}},
        {"3 x 1 not reversed", Direction(3, 0.01, false), Direction(1, 0.005, false), false,
         {{0, 0}, {0, -0.01}, {0, -0.02}}},
        // Direction 2 not reversed has the sign -1, so the second row lies at -(-1 x 0.008).
        {"2 x 2 whole row", Direction(2, 0.005, true), Direction(2, 0.008, false), false,
         {{0, 0}, {0, 0.005}, {0.008, 0}, {0.008, 0.005}}},
        {"2 x 2 whole row, direction 2 reversed", Direction(2, 0.005, true), Direction(2, 0.008, true), false,
         {{0, 0}, {0, 0.005}, {-0.008, 0}, {-0.008, 0.005}}},
        {"2 x 3 seed only", Direction(2, 0.005, true), Direction(3, 0.008, true), true,
         {{0, 0}, {0, 0.005}, {-0.008, 0}, {-0.016, 0}}},
        {"direction 1 of another kind", Direction(3, 0.005, true, 2), Direction(2, 0.008, true), false,
         {{0, 0}, {-0.008, 0}}},
        {"direction 2 of another kind", Direction(2, 0.005, true), Direction(3, 0.008, true, 2), true,
         {{0, 0}, {0, 0.005}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The patterns pile up in the same part from case to case, while the output lists start
        // empty each time.
        auto pattern = Pattern(c.D1, c.D2, c.SeedOnly2);
        ASSERT_TRUE(pattern);
        TOutlineLists outlines;
        SwFeatureList features;
        ASSERT_TRUE(LinearPatternToOutlineLists(part, pattern, outlines, features));
        // One seed gives one list; its instances are further loops in that list, with four
        // elements for each loop.
        ASSERT_EQ(outlines.Count(), 1);
        const TBoardOutlineObjectList& list = *outlines.GetRecord(0);
        EXPECT_EQ(list.fNumLoops, static_cast<int>(c.Offsets.size()));
        EXPECT_EQ(list.Count(), 4 * static_cast<int>(c.Offsets.size()));
        EXPECT_EQ(LoopCorners(list), SeedAt(c.Offsets));
        ASSERT_EQ(features.size(), 1u);
        EXPECT_EQ(features[0]->Name(), seed->Name());
    }
}

TEST_F(SwPatterns, DirectionSignsFollowTheReverseFlagOfStraightReferences)
{
    struct Case {
        sim::SwPatternDirection D1;
        sim::SwPatternDirection D2;
        int Sign1;
        int Sign2;
    };
    // Reversed gives 1 and not reversed gives -1. Reference types 0 and 3 give 0 although the flag
    // is set.
    const Case cases[] = {
        {Direction(2, 0.01, true), Direction(2, 0.01, false), 1, -1},
        {Direction(2, 0.01, false), Direction(2, 0.01, true), -1, 1},
        {Direction(2, 0.01, true, 0), Direction(2, 0.01, true), 0, 1},
        {Direction(2, 0.01, true), Direction(2, 0.01, true, 3), 1, 0},
    };
    for (const Case& c : cases) {
        auto data = std::dynamic_pointer_cast<ILinearPatternFeatureData>(Pattern(c.D1, c.D2)->GetDefinition());
        ASSERT_TRUE(data);
        int sign1 = 0;
        int sign2 = 0;
        GetPatternDirectionSigns(data, sign1, sign2);
        EXPECT_EQ(sign1, c.Sign1);
        EXPECT_EQ(sign2, c.Sign2);
    }
}

TEST_F(SwPatterns, NoPatternOrNoSeedGivesFalseAndAddsNothing)
{
    TOutlineLists outlines;
    SwFeatureList features;
    EXPECT_FALSE(LinearPatternToOutlineLists(part, nullptr, outlines, features));
    EXPECT_FALSE(LinearPatternToOutlineLists(part, seed, outlines, features));  // no linear pattern
    EXPECT_FALSE(std::dynamic_pointer_cast<ILinearPatternFeatureData>(seed->GetDefinition()));

    // The seed's name is not found in another document.
    auto pattern = Pattern(Direction(3, 0.01, true), Direction(1, 0, false));
    EXPECT_FALSE(LinearPatternToOutlineLists(app->INewPart(), pattern, outlines, features));
    // The seed deleted: the pattern repeats nothing that can be found by name.
    auto doc = sim::SimDocOf(part);
    ASSERT_TRUE(doc->DeleteFeature(doc->FindFeature(seed->Name())));
    EXPECT_FALSE(LinearPatternToOutlineLists(part, pattern, outlines, features));
    EXPECT_EQ(outlines.Count(), 0);
    EXPECT_TRUE(features.empty());

    auto again = sim::AddLinearPattern(*doc, "Broken", {}, {Direction(2, 0.01, true), Direction(1, 0, false)});
    // The fault is tied to the feature name Broken. The exception has to reach the caller; it is
    // not turned into a false result.
    app->Runtime().Faults().Set("IFeature.GetDefinition:Broken", sim::SwFault::Raise);
    EXPECT_THROW(LinearPatternToOutlineLists(part, again, outlines, features), rtl::Exception);
}

TEST_F(SwPatterns, PatternedPartSurvivesAFreshApplication)
{
    ASSERT_TRUE(Pattern(Direction(3, 0.005, true), Direction(2, 0.008, false)));
    test_support::SimSolidWorks fresh;
    // The second application has its own documents, so what is read from here on came through the
    // file.
    auto reopened = SaveAndOpenIn(fresh, part, "Patterned.SLDPRT");
    ASSERT_TRUE(reopened);
    auto pattern = test_support::FeatureNamed(reopened, "LPattern1");
    ASSERT_TRUE(pattern);
    EXPECT_EQ(pattern->GetTypeName2(), "LPattern");
    ASSERT_EQ(pattern->GetParents().size(), 1u);
    EXPECT_EQ(pattern->GetParents()[0]->Name(), seed->Name());

    TOutlineLists outlines;
    SwFeatureList features;
    ASSERT_TRUE(LinearPatternToOutlineLists(reopened, pattern, outlines, features));
    ASSERT_EQ(outlines.Count(), 1);
    const TBoardOutlineObjectList& list = *outlines.GetRecord(0);
    // 3 x 2 instances: y steps of +0.005 because direction 1 is reversed, and x steps of +0.008
    // because direction 2 is not.
    EXPECT_EQ(list.fNumLoops, 6);
    EXPECT_EQ(LoopCorners(list),
              SeedAt({{0, 0}, {0, 0.005}, {0, 0.01}, {0.008, 0}, {0.008, 0.005}, {0.008, 0.01}}));
    EXPECT_DOUBLE_EQ(list.fBodyHeight, 0.001);
    EXPECT_DOUBLE_EQ(list.fOffSet, 0.0016);
    EXPECT_EQ(list.fColour, GetEntityColour(seed));
    EXPECT_DOUBLE_EQ(list.fOpacity, 0.75);
    ASSERT_EQ(features.size(), 1u);
    EXPECT_EQ(features[0]->Name(), seed->Name());

    std::ostringstream listing;
    sim::WriteSwDocumentListing(*sim::SimDocOf(reopened), listing);
    EXPECT_NE(listing.str().find("  LPattern1  [LPattern]  of " + seed->Name() + ", 3 x 0.005 reversed; 2 x 0.008\n"),
              std::string::npos)
        << listing.str();
}

TEST_F(SwPatterns, DamagedPatternDataMakesTheFileDamaged)
{
    ASSERT_TRUE(Pattern(Direction(3, 0.005, true), Direction(2, 0.008, false), true));
    SaveAs(part, "Patterned.SLDPRT");
    app->CloseDoc(part->GetTitle());
    const std::string saved = test_support::ReadBytes(File("Patterned.SLDPRT"));
    // The file holds the pattern as readable text, which lets the steps below damage it by plain
    // replacement.
    ASSERT_NE(saved.find("\"seedOnly2\": true"), std::string::npos);
    const std::pair<std::string, std::string> damages[] = {
        {"\"instances\": 3", "\"instances\": 0"},
        {"\"patterned\": [", "\"patterned\": [999, "},
    };
    for (const auto& [from, to] : damages) {
        std::string text = saved;
        const auto at = text.find(from);
        // A text that is not found would leave the file undamaged and the check below without
        // meaning.
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
        test_support::WriteBytes(File("Damaged.SLDPRT"), text);
        long errors = 0;
        long warnings = 0;
        // A direction with zero instances, or a further entry 999 in the patterned list, must stop
        // the whole part from opening; it is not opened with the pattern left out.
        EXPECT_FALSE(app->OpenDoc6(File("Damaged.SLDPRT"), swDocPART, kSwOpenSilent, "", errors, warnings)) << to;
        EXPECT_EQ(errors, kSwOpenErrorGeneric);
    }
}
