/*
 * Checks how colours, appearance files and luminosity are put on a feature of a simulated
 * SolidWorks part. Each test starts from a new part with one plate feature, calls the function
 * under test, and reads the result back from the simulated feature rather than relying on the
 * return value alone. Faults set on the runtime make single SolidWorks calls refuse, raise or do
 * nothing, and they stay in force until cleared.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "platform/sldworks/sim/SimAppearance.h"
#include "platform/sldworks/sim/SwDocumentListing.h"
#include "solidworks/SwAppearances.h"
#include "SwDocumentFixture.h"

namespace fs = std::filesystem;

namespace {

using test_support::FeatureNamed;

// The part is made by its member initialiser, which runs before SetUp, so the plate can be built
// on it there. If no plate results, the fatal assertion keeps the test body from running.
class SwAppearances : public SwDocumentFixture {
protected:
    void SetUp() override
    {
        mask = Plate(part, FeatureNamed(part, "Front Plane"));
        ASSERT_TRUE(mask);
    }
    fs::path GlassFolder() const { return fs::path(app->GetDataFolder(false)) / sim::kSwGlassAppearanceFolder; }
    const std::optional<sim::SwAppearance>& AppearanceOf(const std::shared_ptr<IFeature>& feature)
    {
        // The appearance is read from the simulator's own feature class. It is an optional value,
        // empty as long as nothing was applied.
        return std::dynamic_pointer_cast<sim::SimFeature>(feature)->Appearance();
    }
    std::string BlueGlass()
    {
        // Starts with a leftover text, so a search that finds nothing must clear it to give an
        // empty result.
        std::string file = "stale";
        FindBlueGlassAppearance(app, file);
        return file;
    }

    std::shared_ptr<IModelDoc2> part = app->INewPart();
    std::shared_ptr<IFeature> mask;
};

}  // namespace

TEST_F(SwAppearances, ZeroTransparencyIsOpaqueWhateverTheModelHad)
{
    std::vector<double> model = part->MaterialPropertyValues();
    // Index 7 is the transparency and 0 to 2 are red, green and blue. The model is made half
    // transparent so that a value merely inherited from it would be noticed.
    model[7] = 0.5;
    part->SetMaterialPropertyValues(model);

    ColourEntity(part, mask, rtl::clRed, 0.0);
    // The feature takes over the model's values, with only the colour and the transparency
    // replaced.
    std::vector<double> expected = model;
    expected[0] = 1.0;
    expected[1] = 0.0;
    expected[2] = 0.0;
    expected[7] = 0.0;
    EXPECT_EQ(mask->MaterialPropertyValues(), expected);

    SetEntityColour(part, mask, rtl::clLime, false, 0.25);
    EXPECT_EQ(mask->MaterialPropertyValues()[1], 1.0);
    EXPECT_EQ(mask->MaterialPropertyValues()[7], 0.25);
    ColourEntity(nullptr, mask, rtl::clBlue, 0.0);  // nothing without a model
    // Blue has no green part, so a green value still at 1.0 proves that the call without a model
    // changed nothing.
    EXPECT_EQ(mask->MaterialPropertyValues()[1], 1.0);
}

TEST_F(SwAppearances, BlueGlassIsAppliedForTheActiveDisplayStates)
{
    const std::string glass = BlueGlass();
    ASSERT_FALSE(glass.empty());
    EXPECT_EQ(fs::path(glass).filename(), "blue thick glass.p2m");
    // Compares the files themselves, so a different spelling of the same path does not matter.
    EXPECT_TRUE(fs::equivalent(glass, GlassFolder() / "blue thick glass.p2m"));

    EXPECT_TRUE(ApplyAppearanceToFeature(part, mask, glass));
    ASSERT_TRUE(AppearanceOf(mask));
    EXPECT_EQ(AppearanceOf(mask)->File, glass);
    EXPECT_EQ(AppearanceOf(mask)->DisplayStates, (std::vector<std::string>{"<Default>_Display State 1"}));
    EXPECT_TRUE(Called("GraphicsRedraw2 " + part->GetTitle()));

    // The appearance is part of the document's file.
    auto reopened = Reopen(part, "Board.SLDPRT");
    ASSERT_TRUE(reopened);
    EXPECT_EQ(AppearanceOf(FeatureNamed(reopened, mask->Name())), AppearanceOf(mask));

    // The listing shows the feature's appearance and the document's own colour.
    std::vector<double> model = reopened->MaterialPropertyValues();
    model[7] = 0.5;
    reopened->SetMaterialPropertyValues(model);
    std::ostringstream listing;
    sim::WriteSwDocumentListing(*sim::SimDocOf(reopened), listing);
    // The searched text ends before the luminosity figure, which leaves that number open.
    EXPECT_NE(listing.str().find("appearance \"" + glass + "\", display states \"<Default>_Display State 1\", luminosity "),
              std::string::npos)
        << listing.str();
    EXPECT_NE(listing.str().find("\nDocument colour "), std::string::npos) << listing.str();
    EXPECT_NE(listing.str().find(", transparency 0.5\n"), std::string::npos) << listing.str();
}

TEST_F(SwAppearances, NoBlueFileMeansNoAppearance)
{
    fs::remove(GlassFolder() / "blue thick glass.p2m");
    const std::string glass = BlueGlass();
    EXPECT_EQ(glass, "");
    EXPECT_FALSE(ApplyAppearanceToFeature(part, mask, glass));
    EXPECT_FALSE(AppearanceOf(mask));
}

TEST_F(SwAppearances, FailuresGiveFalse)
{
    const std::string glass = BlueGlass();
    // A refusal and an exception must look the same to the caller: false, with no appearance left
    // on the feature.
    for (const sim::SwFault fault : {sim::SwFault::Refuse, sim::SwFault::Raise}) {
        sw.Runtime().Faults().Set("IModelDocExtension.CreateRenderMaterial", fault);
        EXPECT_FALSE(ApplyAppearanceToFeature(part, mask, glass));
    }
    EXPECT_FALSE(AppearanceOf(mask));

    // A feature that cannot be selected: both operations give False and change nothing.
    sw.Runtime().Faults().ClearAll();
    // The pointer outlives the deletion, which gives a feature object that exists but is no longer
    // in the part.
    auto gone = test_support::AddFeature(part, "Boss", "Gone");
    sim::SimDocOf(part)->DeleteFeature(gone);
    const int selected = part->SelectionManager()->GetSelectedObjectCount2(-1);
    EXPECT_FALSE(ApplyAppearanceToFeature(part, gone, glass));
    EXPECT_FALSE(SetFeatureLuminosity(part, gone, 1.0));
    EXPECT_FALSE(AppearanceOf(gone));
    EXPECT_FALSE(AppearanceOf(mask));
    // The failed attempts must leave the selection as large as it was.
    EXPECT_EQ(part->SelectionManager()->GetSelectedObjectCount2(-1), selected);
}

TEST_F(SwAppearances, LuminosityReadsBack)
{
    EXPECT_TRUE(SetFeatureLuminosity(part, mask, 1.0));
    ASSERT_TRUE(AppearanceOf(mask));
    EXPECT_NEAR(AppearanceOf(mask)->Luminosity, 1.0, 0.001);
    // Setting the luminosity alone creates an appearance on a feature that had none, with no file
    // behind it.
    EXPECT_EQ(AppearanceOf(mask)->File, "");

    // The luminosity asked for is the one set.
    EXPECT_TRUE(SetFeatureLuminosity(part, mask, 0.4));
    EXPECT_NEAR(AppearanceOf(mask)->Luminosity, 0.4, 0.001);

    // A setting that does not take reads back the old value.
    sw.Runtime().Faults().Set("IModelDocExtension.SetDisplayStateSpecMaterialPropertyValues", sim::SwFault::Ignore);
    // The call seems to succeed but has no effect, so false can only come from reading the value
    // back: 1.0 was asked for and 0.4 is still there.
    EXPECT_FALSE(SetFeatureLuminosity(part, mask, 1.0));
    EXPECT_NEAR(AppearanceOf(mask)->Luminosity, 0.4, 0.001);
}
