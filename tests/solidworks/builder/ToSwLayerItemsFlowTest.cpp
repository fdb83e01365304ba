// A board's first stack element built as the board part builds it: copper combined per side, solder
// mask, silk screen and its text, keepouts, height rules and the plating merged with the conductors,
// saved, reopened and listed; and what stops or leaves out a group of the gathered copper and items.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "LayerItemsTestSupport.h"
#include "platform/sldworks/sim/SwDocumentListing.h"

#include "support/BoardUnits.h"
#include "support/RunSettingsChange.h"

namespace {

using testsupport::PcbBoardFixture;

using testsupport::kMil;
using testsupport::kOx;
using testsupport::kOy;

// Takes one stack element from a drawn board to features in a saved part. SetUp draws the board,
// lets the worker prepare its export, gathers the outline and holes in scaled form and makes the
// element's plate. The tests then call the worker's feature creators, which read that prepared
// state and add what they make to the element's folder lists. One test runs the whole sequence and
// reads it back after saving; the other changes one condition at a time to see which groups drop
// out. Board positions are given in mils from the board's origin.
TCoord atX(int mil) { return kOx + mil * kMil; }
TCoord atY(int mil) { return kOy + mil * kMil; }

class ToSwLayerItemsFlow : public testsupport::LayerItemsTest {
protected:
    // The stack as a run prepares it, in place of the one the layer items' fixture sets up.
    void SetUp() override
    {
        // Calls the base of LayerItemsTest directly, so element and base, which the tests rely on,
        // have to be set further down here.
        FeatureTest::SetUp();
        // Copper on both sides joined by a plated through-hole pad.
        auto pad = board.AddPad(atX(600), atY(200), 80 * kMil, 80 * kMil, eRounded, 40 * kMil);
        // Plating is made for plated holes only, so without this the Plating feature would be
        // absent.
        pad->SetState_Plated(true);
        board.AddTrack(atX(100), atY(200), atX(600), atY(200), 20 * kMil);
        board.AddTrack(atX(600), atY(200), atX(600), atY(600), 20 * kMil, BottomLayerValue());
        // Top silk screen and its text.
        board.AddTrack(atX(100), atY(700), atX(500), atY(700), 10 * kMil, LayerFromV6(eV6_TopOverlay));
        board.AddText(atX(100), atY(800), "U1", 60 * kMil);
        // A keepout on each side.
        board.AddRegion(PcbBoardFixture::rectangle(atX(1000), atY(100), atX(1200), atY(300)), {}, TopLayerValue())
            ->SetState_IsKeepout(true);
        board.AddRegion(PcbBoardFixture::rectangle(atX(1000), atY(500), atX(1300), atY(700)), {}, BottomLayerValue())
            ->SetState_IsKeepout(true);
        // A height rule on each side, scoped to a room of that side.
        board.AddRoom("TopRoom", atX(1500), atY(100), atX(1800), atY(400), TopLayerValue());
        board.AddRoom("BottomRoom", atX(1500), atY(600), atX(1900), atY(900), BottomLayerValue());
        board.AddHeightRule("TopHeight", "WithinRoom('TopRoom')", 2000 * kMil);
        board.AddHeightRule("BottomHeight", "WithinRoom('BottomRoom')", 500 * kMil);

        store.SetBooleanInRegistry("DoPads", true);
        store.SetBooleanInRegistry("DoTracks", true);
        // Loads the two switches just stored. It has to run before the export is prepared, and the
        // mode is set after it so that loading cannot undo it.
        w->GetRegSettings();
        w->FMultiLayerMode = false;
        // When an ASSERT fails in SetUp, gtest skips the test body, so the tests can use element
        // and base without checking them.
        ASSERT_TRUE(w->PrepareFor3dExport(true));
        w->SetupSwUnitsAndThickness();
        ASSERT_EQ(w->fMultiLayerObjectList->Count(), 1);
        element = w->fMultiLayerObjectList->Get(0);
        changeSettings(*w, [](TRunSettings& s) {
            // Combining is needed for any plating to be made; merging then ties the plating to the
            // conductor bodies.
            s.fCombineConductorFeatures = true;
            s.fMergeConductorFeatures = true;
        });
        w->fCopperColour = rtl::clOlive;
        w->fPcbColour = rtl::clGreen;
        // Half a mil on each side. A thickness of zero would count as not displayed and leave the
        // mask out.
        w->fTopSolderMaskThicknessInPcbUnits = 5000;
        w->fBottomSolderMaskThicknessInPcbUnits = 5000;
        ASSERT_TRUE(w->GetBoardOutlineOnlyAndScale(w->FSwFactor));
        ASSERT_TRUE(w->GetPadAndViaThroughHolesAndScale(w->FSwFactor, false, false, -1));
        // The plate is made under the element's own parameter value, by which the worker finds the
        // extrusion to build on. On a plate without it, nothing is made.
        base = elementPlate(element->fLayerObjectParamValue);
        w->FStatusReportList->Clear();
        w->FErrorReportList->Clear();
    }
};

TEST_F(ToSwLayerItemsFlow, TheElementsFeaturesAreMadeSavedAndReadBack)
{
    // Copper goes first and plating last, because the merge can only scope conductor bodies that
    // already exist in the part.
    w->CreateCopperFeatures(part, 0, base);
    for (const TOutliningAction action : {olSOLDERMASK, olOVERLAYS, olOVERLAYTEXT})
        w->CreateTopAndBottomLayerItems(part, 0, action);
    w->CreateKeepoutFeatures(part, 0, base);
    w->CreateLayerHeightRules(part, 0, base);
    w->CreatePlatingAndMergeConductors(part, 0, base);
    EXPECT_TRUE(errors().empty()) << errors().front();
    EXPECT_TRUE(holdsStatus("Merge Conductors via Feature Scope succeeded"));

    // The list follows the order of the calls above, top before bottom. The board has no bottom
    // silk screen or bottom text, so those names are absent.
    EXPECT_EQ(namesOf(*element->fFolderFeatures),
              (std::vector<std::string>{"TopConductors", "BottomConductors", "TopSolderMask", "BottomSolderMask",
                                        "TopSilkScreen", "TopSilkScreenText"}));
    EXPECT_EQ(namesOf(element->fKeepOutsFolderFeatures), (std::vector<std::string>{"TopKeepouts", "BottomKeepouts"}));
    EXPECT_EQ(namesOf(element->fHeightRuleFolderFeatures), (std::vector<std::string>{"TopHeight", "BottomHeight"}));
    EXPECT_EQ(namesOf(element->fHoleFeaturesFolder), std::vector<std::string>{"Plating"});

    const std::string file = inFolder("Element.SLDPRT");
    long errorBits = 0, warningBits = 0;
    ASSERT_TRUE(part->Extension()->SaveAs(file, 0, kSwSaveSilent, errorBits, warningBits));
    // From here on, features are looked up by name in the part that this call returns, not through
    // the element's lists, which were filled before saving.
    part = app->OpenDoc6(file, swDocPART, kSwOpenSilent, "", errorBits, warningBits);
    ASSERT_TRUE(part);

    struct Row {
        const char* name;
        const char* attribute;
        const char* element;
        double transparency;
    };
    const Row rows[] = {
        {"TopConductors", "TopConductors_Attribute", "Conductors", 0},
        {"BottomConductors", "BottomConductors_Attribute", "Conductors", 0},
        {"TopSolderMask", "TopSolderMaskBoss", "SolderMask", 1 - w->fSolderMaskOpacity},
        {"BottomSolderMask", "BottomSolderMaskBoss", "SolderMask", 1 - w->fSolderMaskOpacity},
        {"TopSilkScreen", "TopSilkScreenBoss", "SilkScreen", 0},
        {"TopSilkScreenText", "TopSilkScreenTextBoss", "SilkScreenText", 0},
        {"TopKeepouts", "SwTopKeepoutBoss", "TopKeepout", 0.8},
        {"BottomKeepouts", "SwBottomKeepoutBoss", "BottomKeepout", 0.8},
        {"TopHeight", "TopHeight_SwHeightRule", "HeightRule", 0.8},
        {"BottomHeight", "BottomHeight_SwHeightRule", "HeightRule", 0.8},
        {"Plating", "Plating_AttributeName", "Plating", 0},
    };
    std::ostringstream listing;
    sim::WriteSwDocumentListing(*sim::SimDocOf(part), listing);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto feature = test_support::FeatureNamed(part, row.name);
        ASSERT_TRUE(feature);
        EXPECT_EQ(feature->GetTypeName2(), "Boss");
        EXPECT_EQ(tagOf(feature), std::make_pair(std::string(row.attribute), std::string(row.element)));
        EXPECT_NEAR(transparencyOf(feature), row.transparency, 1e-9);
        // The bracket directly after the name keeps TopSilkScreen from being satisfied by the line
        // for TopSilkScreenText.
        EXPECT_NE(listing.str().find(std::string(row.name) + "  [Boss]"), std::string::npos) << listing.str();
    }
    // The plating is copper-coloured and holds the conductors in its scope.
    const auto plating = test_support::FeatureNamed(part, "Plating");
    const auto values = plating->MaterialPropertyValues();
    // The first three values are red, green and blue; olive is 128, 128, 0. The board's green here
    // would mean the plating was never recoloured.
    EXPECT_EQ(std::vector<double>(values.begin(), values.begin() + 3), (std::vector<double>{128 / 255.0, 128 / 255.0, 0}));
    auto definition = std::dynamic_pointer_cast<IExtrudeFeatureData2>(plating->GetDefinition());
    // Scope bodies can be read only while the definition has access to its selections, and that
    // access must be released again afterwards.
    ASSERT_TRUE(definition && definition->AccessSelections(part, nullptr));
    EXPECT_TRUE(definition->FeatureScope());
    // Automatic selection has to be off for the explicit list of bodies to decide what the plating
    // merges with.
    EXPECT_FALSE(definition->AutoSelect());
    std::vector<std::string> scoped;
    for (const auto& body : definition->GetFeatureScopeBodies())
        scoped.push_back(body->Name());
    definition->ReleaseSelectionAccess();
    // Sorted because only membership matters here, not the order in which the scope returns its
    // bodies.
    std::sort(scoped.begin(), scoped.end());
    EXPECT_EQ(scoped, (std::vector<std::string>{"BottomConductors", "TopConductors"}));
}

TEST_F(ToSwLayerItemsFlow, WhatLeavesOutOrEndsTheGatheredGroups)
{
    // Items of no thickness are not displayed: reported, and nothing made.
    w->fTopSolderMaskThicknessInPcbUnits = 0;
    // Only the top mask's thickness was set to zero, yet the top silk screen drops out with it,
    // while the bottom mask is still made.
    w->CreateTopAndBottomLayerItems(part, 0, olSOLDERMASK);
    w->CreateTopAndBottomLayerItems(part, 0, olOVERLAYS);
    EXPECT_TRUE(holdsStatus("TopSolderMask thickness is zero, assuming it is not displayed"));
    EXPECT_TRUE(holdsStatus("TopSilkScreen thickness is zero, assuming it is not displayed"));
    EXPECT_EQ(namesOf(*element->fFolderFeatures), std::vector<std::string>{"BottomSolderMask"});

    // A stop request after the first copper group ends the copper.
    element->fFolderFeatures->clear();
    // Both flags are set before the copper starts, and the top group is still made: the request
    // takes effect between groups, so BottomConductors is the one left out.
    w->FAllowStop = true;
    w->FStopRequest = true;
    w->CreateCopperFeatures(part, 0, base);
    EXPECT_EQ(namesOf(*element->fFolderFeatures), std::vector<std::string>{"TopConductors"});
    // Cleared so that the empty result in the next step comes from the missing extrusion and not
    // from a pending stop.
    w->FStopRequest = false;

    // Without the element's extrusion in the part nothing is made.
    element->fFolderFeatures->clear();
    // The returned feature is not stored, so base still refers to the earlier plate. Passing it
    // does not help: the worker looks for the element's extrusion in the part itself.
    plate(true, true);
    w->CreateCopperFeatures(part, 0, base);
    w->CreateTopAndBottomLayerItems(part, 0, olOVERLAYTEXT);
    EXPECT_TRUE(element->fFolderFeatures->empty());
    EXPECT_FALSE(test_support::FeatureNamed(part, "TopConductors"));
    // A missing extrusion is passed over silently, so an empty folder list is the only sign of it.
    EXPECT_TRUE(errors().empty()) << errors().front();
}

}  // namespace
