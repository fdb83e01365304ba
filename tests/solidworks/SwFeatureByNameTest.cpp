/*
 * Checks feature and sketch lookups by name, suppression, sketch naming and the sketch check
 * against a simulated SolidWorks session. SetUp builds one part with a plate, two bosses, a cut
 * and an open sketch, and the tests read or change that part, except for the one that builds its
 * own assembly. Results come back through output arguments, so several tests fill these beforehand
 * to tell a cleared value from an untouched one. Faults set on the simulated runtime drive the
 * failure paths.
 */
#include <gtest/gtest.h>

#include "rtl/Strings.h"
#include "solidworks/SwFeatureByName.h"
#include "solidworks/SwSketchCheck.h"
#include "SwDocumentFixture.h"

namespace {

using test_support::FeatureNamed;

// A part with two sketches, an extrusion made from one of them, bosses and a cut, in this walk order.
class SwFeatureByName : public SwDocumentFixture {
protected:
    void SetUp() override
    {
        // A fatal assertion in SetUp makes googletest skip the test body, so the tests can
        // dereference the extrusion without checking it again.
        extrusion = Plate(part, FeatureNamed(part, "Front Plane"));
        ASSERT_TRUE(extrusion);
        test_support::AddFeature(part, "Boss", "Pad1");
        test_support::AddFeature(part, "Cut", "Hole1");
        test_support::AddFeature(part, "Boss", "Pad2");
        open = test_support::OpenSketch(part, FeatureNamed(part, "Top Plane"));
        // A single line from the origin to x = 0.01 encloses nothing, which is what later gives
        // the open contour message.
        part->SketchManager()->CreateLine(0, 0, 0, 0.01, 0, 0);
        part->InsertSketch2(true);
    }

    // Runs before SetUp, and can use app because the base fixture is already constructed by then.
    std::shared_ptr<IModelDoc2> part = app->INewPart();
    std::shared_ptr<IFeature> extrusion;
    std::shared_ptr<ISketch> open;
};

}  // namespace

TEST_F(SwFeatureByName, NamesByTypeIndexAlwaysTakeTheBosses)
{
    struct Case {
        int Index;
        std::vector<std::string> Expected;
    };
    // Index 3 adds the cut to the bosses, and the walk order is kept: Hole1 stays between Pad1 and
    // Pad2 instead of following them.
    const std::vector<Case> cases = {
        {1, {extrusion->Name(), "Pad1", "Pad2"}},
        {2, {"Pad1", "Pad2"}},  // each boss once
        {3, {"Pad1", "Hole1", "Pad2"}},
        {6, {"Pad1", "Pad2"}},  // no type name: only the bosses
    };
    for (const Case& c : cases) {
        rtl::TStringList names;
        GetFeatureNamesByTypeIndex(part, names, c.Index);
        EXPECT_EQ(LinesOf(names), c.Expected) << c.Index;
    }
    // The old text must be replaced even when the index has no type name, hence the non-empty
    // start value.
    std::string type = "stale";
    FeatureTypeNameFromIndex(6, type);
    EXPECT_EQ(type, "");
    FeatureTypeNameFromIndex(5, type);
    EXPECT_EQ(type, "CoordSys");

    // A name that cannot be read shows the box and the walk goes on.
    sw.Runtime().Faults().Set("IFeature.Name:Pad1", sim::SwFault::Raise);
    rtl::TStringList names;
    GetFeatureNamesByTypeIndex(part, names, 3);
    EXPECT_EQ(LinesOf(names), (std::vector<std::string>{"Hole1", "Pad2"}));
    // The box names the type asked for by index 3, Cut, although the feature that failed was a
    // boss.
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"Problem getting Feature List, Target Feature : Cut"}));
}

TEST_F(SwFeatureByName, LookupsIgnoreCase)
{
    std::shared_ptr<IFeature> feature;
    GetFeatureByName(part, "pAD2", feature);
    ASSERT_TRUE(feature);
    EXPECT_EQ(feature->Name(), "Pad2");
    EXPECT_TRUE(FeatureNameExists(part, "HOLE1"));
    // The whole name has to match; a prefix of Hole1 is not enough.
    EXPECT_FALSE(FeatureNameExists(part, "Hole"));

    std::shared_ptr<ISketch> sketch;
    const std::string sketchName = extrusion->GetFirstSubFeature()->Name();
    GetSketchByName(part, rtl::UpperCase(sketchName), sketch);
    EXPECT_EQ(std::dynamic_pointer_cast<IFeature>(sketch)->Name(), sketchName);
    // The variable still holds the sketch found above, so a null afterwards shows that a miss
    // clears it.
    GetSketchByName(part, "Pad1", sketch);  // not a sketch
    EXPECT_FALSE(sketch);
}

TEST_F(SwFeatureByName, ComponentFeaturesComeByKind)
{
    auto assembly = app->INewAssembly();
    // The pattern is added first but expected last, so the list is grouped by kind and not by walk
    // order.
    test_support::AddFeature(assembly, "ReferencePattern", "LocalPattern1");
    test_support::AddFeature(assembly, "Reference", "R1-1");
    test_support::AddFeature(assembly, "Reference", "R2-1");
    SwFeatureList list;
    GetComponentFeatureList(assembly, list);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0]->Name(), "R1-1");
    EXPECT_EQ(list[1]->Name(), "R2-1");
    EXPECT_EQ(list[2]->Name(), "LocalPattern1");
}

TEST_F(SwFeatureByName, SuppressionByName)
{
    EXPECT_TRUE(SuppressFeatureByName(part, extrusion->Name(), true));
    EXPECT_TRUE(extrusion->IsSuppressed());
    EXPECT_TRUE(SuppressFeatureByName(part, rtl::LowerCase(extrusion->Name()), false));
    EXPECT_FALSE(extrusion->IsSuppressed());

    const int count = part->GetFeatureCount();
    EXPECT_FALSE(SuppressFeatureByName(part, "Missing", true));
    EXPECT_EQ(part->GetFeatureCount(), count);
    // The feature exists this time; the false result comes from the refused SolidWorks call.
    sw.Runtime().Faults().Set("IFeature.SetSuppression2", sim::SwFault::Refuse);
    EXPECT_FALSE(SuppressFeatureByName(part, "Pad1", true));
}

TEST_F(SwFeatureByName, SketchesAreNamedAfterTheirList)
{
    auto sketch = extrusion->GetFirstSubFeature();
    EXPECT_TRUE(NameSketchFeature(sketch, "TopSilk"));
    EXPECT_EQ(sketch->Name(), "TopSilkSketch");
    // Passing the document instead of a feature still returns true, but nothing gets the new name.
    EXPECT_TRUE(NameSketchFeature(part, "NotAFeature"));
    EXPECT_FALSE(FeatureNamed(part, "NotAFeatureSketch"));
}

TEST_F(SwFeatureByName, SketchCheckCodesBecomeMessages)
{
    std::string message = "untouched";
    std::shared_ptr<ISketch> closed;
    GetFeatureSketch(extrusion, closed);
    // A usable sketch leaves the message alone, and so does a null sketch, which also passes.
    EXPECT_TRUE(CheckSketchForFeature(closed, kSwSketchCheckExtrusion, message));
    EXPECT_EQ(message, "untouched");
    EXPECT_TRUE(CheckSketchForFeature(nullptr, kSwSketchCheckExtrusion, message));
    EXPECT_EQ(message, "untouched");

    EXPECT_FALSE(CheckSketchForFeature(open, kSwSketchCheckCutOut, message));
    EXPECT_EQ(message, "The sketch contains an open contour");

    struct Case {
        long Code;
        bool Usable;
        std::string Message;
    };
    const std::vector<Case> cases = {
        {8, true, ""},
        {2, false, "Unknown Failure"},
        {23, false, "The revolution contour cannot cross the centerline or touch it in an isolated point"},
        {24, false, "Unknown Failure"},
    };
    for (const Case& c : cases) {
        // The forced code replaces the real verdict on the closed sketch, so each row tests only
        // how a code is translated. Code 8 is usable yet empties the message, unlike the unforced
        // pass above.
        sw.Runtime().ForceFeatureUse("", c.Code);
        message = "untouched";
        EXPECT_EQ(CheckSketchForFeature(closed, kSwSketchCheckLayerFeature, message), c.Usable) << c.Code;
        EXPECT_EQ(message, c.Message) << c.Code;
    }
}
