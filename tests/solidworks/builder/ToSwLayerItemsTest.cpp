// Keepouts, height rules, plating and layer groups of one stack element made on its plate from lists
// built here: their attributes, looks, depths and folder lists; the plating's merge of the conductors
// through its feature scope.
#include <gtest/gtest.h>

#include <algorithm>

#include "LayerItemsTestSupport.h"
#include "support/RunSettingsChange.h"

namespace {

using testsupport::kElementCopper;
using testsupport::kPlateThickness;

constexpr double kMil = 10000;     // PCB internal units
constexpr double kMilM = 2.54e-5;  // metres
constexpr double kHoleRadius = 0.4e-3;

class ToSwLayerItems : public testsupport::LayerItemsTest {
protected:
    // Five through-hole lists (metres) with one plated pin hole at (x, y) in the first.
    void platedHoleAt(double x, double y)
    {
        auto& holes = w->fMultiLayerObjectList->fThroughHoles;
        holes.Clear();
        for (int i = 0; i < 5; ++i) {
            auto list = std::make_shared<TBoardOutlineObjectList>();
            list->SetOwnsObjects(true);
            if (i == 0)
                list->AddHole(x, y, kHoleRadius, true, htIdfPin);
            holes.Add(list);
        }
        w->fCopperThickessInPcbUnits = kElementCopper / w->FSwFactor;
    }
    // A boss of one square (metres) on the plate's face, named as the conductor builders name it.
    std::shared_ptr<IFeature> conductor(const std::string& name, bool top, double x)
    {
        auto list = squareList(name, top, x, 0.005, 0.004, kElementCopper);
        std::shared_ptr<IFeature> feature;
        w->CreateFeatureFromList(*list, part, base, false, feature);
        EXPECT_TRUE(feature && feature->GetTypeName2() == "Boss") << name;
        return feature;
    }
    std::vector<std::string> scopeBodiesOf(const std::shared_ptr<IFeature>& feature, bool& scope, bool& autoSelect)
    {
        auto definition = definitionOf(feature);
        std::vector<std::string> names;
        if (!definition || !definition->AccessSelections(part, nullptr))
            return names;
        scope = definition->FeatureScope();
        autoSelect = definition->AutoSelect();
        for (const auto& body : definition->GetFeatureScopeBodies())
            names.push_back(body->Name());
        definition->ReleaseSelectionAccess();
        return names;
    }
};

TEST_F(ToSwLayerItems, TheAttributeTableOnTheElementsPlate)
{
    // Keepouts, as the keepout gathering gives them once scaled: the bottom one offset by the board.
    auto top = squareList("TopKeepouts", true, 0.005, 0.005, 0.01, kMilM);
    auto bottom = squareList("BottomKeepouts", false, 0.02, 0.005, 0.01, kMilM);
    bottom->fOffSet = kPlateThickness;
    std::shared_ptr<IFeature> topKeepout;
    std::shared_ptr<IFeature> bottomKeepout;
    w->CreateKeepoutFeature(part, true, *top, 0, base, topKeepout);
    w->CreateKeepoutFeature(part, false, *bottom, 0, base, bottomKeepout);
    ASSERT_TRUE(topKeepout && bottomKeepout);
    EXPECT_EQ(tagOf(topKeepout), std::make_pair(std::string("SwTopKeepoutBoss"), std::string("TopKeepout")));
    EXPECT_EQ(tagOf(bottomKeepout), std::make_pair(std::string("SwBottomKeepoutBoss"), std::string("BottomKeepout")));
    for (const auto& keepout : {topKeepout, bottomKeepout}) {
        EXPECT_NEAR(transparencyOf(keepout), 0.8, 1e-12);
        EXPECT_FALSE(definitionOf(keepout)->BothDirections());
        EXPECT_FALSE(definitionOf(keepout)->ReverseDirection());
    }
    // Each stands on its own face: the bottom one is not pushed a board thickness further down.
    EXPECT_NEAR(depthRange(topKeepout).first, 0, 1e-12);
    EXPECT_NEAR(depthRange(topKeepout).second, kMilM, 1e-12);
    EXPECT_NEAR(depthRange(bottomKeepout).first, -kPlateThickness - kMilM, 1e-12);
    EXPECT_NEAR(depthRange(bottomKeepout).second, -kPlateThickness, 1e-12);
    EXPECT_EQ(element->fKeepOutsFolderFeatures, (TSwFeatureList{topKeepout, bottomKeepout}));

    // Height rules, in PCB units: scaled once, here.
    TOutlineLists rules;
    rules.Add(squareList("RoomTop", true, 100 * kMil, 100 * kMil, 200 * kMil, 300 * kMil));
    rules.Add(squareList("RoomBottom", false, 500 * kMil, 100 * kMil, 200 * kMil, 100 * kMil));
    rules.Add(squareList("RoomTop2", true, 1000 * kMil, 100 * kMil, 100 * kMil, 50 * kMil));
    w->CreateHeightRuleFeatures(part, true, rules, 0, base);
    w->CreateHeightRuleFeatures(part, false, rules, 0, base);
    ASSERT_EQ(namesOf(element->fHeightRuleFolderFeatures), (std::vector<std::string>{"RoomTop", "RoomTop2", "RoomBottom"}));
    for (const auto& rule : element->fHeightRuleFolderFeatures) {
        SCOPED_TRACE(rule->Name());
        EXPECT_EQ(tagOf(rule), std::make_pair(rule->Name() + "_SwHeightRule", std::string("HeightRule")));
        EXPECT_NEAR(transparencyOf(rule), 0.8, 1e-12);
        EXPECT_TRUE(holdsStatus("Height Rule feature added : " + rule->Name()));
    }
    const auto roomTop = element->fHeightRuleFolderFeatures[0];
    EXPECT_NEAR(depthRange(roomTop).second, 300 * kMilM, 1e-12);
    const auto box = roomTop->GetBox();
    ASSERT_EQ(box.size(), 6u);
    EXPECT_NEAR(box[3] - box[0], 200 * kMilM, 1e-12);
    EXPECT_NEAR(depthRange(element->fHeightRuleFolderFeatures[2]).first, -kPlateThickness - 100 * kMilM, 1e-12);

    // Plating through the one plated hole, merged into nothing.
    platedHoleAt(0.03, 0.015);
    changeSettings(*w, [](TRunSettings& s) {
        s.fCombineConductorFeatures = true;
        s.fMergeConductorFeatures = false;
    });
    w->fCopperColour = rtl::clOlive;
    w->fPcbColour = rtl::clGreen;
    w->CreatePlatingAndMergeConductors(part, 0, base);
    ASSERT_EQ(element->fHoleFeaturesFolder.size(), 1u);
    const auto plating = element->fHoleFeaturesFolder[0];
    EXPECT_EQ(plating->Name(), "Plating");
    EXPECT_EQ(tagOf(plating), std::make_pair(std::string("Plating_AttributeName"), std::string("Plating")));
    const auto definition = definitionOf(plating);
    EXPECT_TRUE(definition->ReverseDirection());
    EXPECT_FALSE(definition->Merge());
    EXPECT_TRUE(definition->BothDirections());
    EXPECT_NEAR(definition->GetDepth(true), kElementCopper + kPlateThickness, 1e-12);
    EXPECT_NEAR(definition->GetDepth(false), kElementCopper, 1e-12);
    // Through the element and its lower copper, and up through its upper copper.
    EXPECT_NEAR(depthRange(plating).first, -kPlateThickness - kElementCopper, 1e-12);
    EXPECT_NEAR(depthRange(plating).second, kElementCopper, 1e-12);
    EXPECT_EQ(rgbOf(plating), rgb(rtl::clOlive));
    EXPECT_EQ(transparencyOf(plating), 0.0);
    EXPECT_TRUE(errors().empty()) << errors().front();
}

TEST_F(ToSwLayerItems, PlatingEdgeCases)
{
    w->fCopperColour = rtl::clOlive;
    w->fPcbColour = rtl::clGreen;
    // No plated holes: nothing, and nothing to report.
    w->fMultiLayerObjectList->fThroughHoles.Clear();
    std::shared_ptr<IFeature> plating;
    w->CreatePlatingFeature(part, 0, base, plating);
    EXPECT_FALSE(plating);
    EXPECT_TRUE(errors().empty()) << errors().front();

    // Without upper copper the plating grows one way only; before it is coloured it has the board's colour.
    platedHoleAt(0.03, 0.015);
    element->fUpperLayerThickness = 0;
    w->CreatePlatingFeature(part, 0, base, plating);
    ASSERT_TRUE(plating);
    EXPECT_FALSE(definitionOf(plating)->BothDirections());
    EXPECT_NEAR(depthRange(plating).first, -kPlateThickness - kElementCopper, 1e-12);
    EXPECT_NEAR(depthRange(plating).second, 0, 1e-12);
    EXPECT_EQ(rgbOf(plating), rgb(rtl::clGreen));
    EXPECT_TRUE(element->fHoleFeaturesFolder.empty());

    // With conductor combining off there is no plating at all.
    base = elementPlate(element->fLayerObjectParamValue);
    element->fHoleFeaturesFolder.clear();
    changeSettings(*w, [](TRunSettings& s) { s.fCombineConductorFeatures = false; });
    w->CreatePlatingAndMergeConductors(part, 0, base);
    EXPECT_FALSE(test_support::FeatureNamed(part, "Plating"));
    EXPECT_TRUE(element->fHoleFeaturesFolder.empty());
}

TEST_F(ToSwLayerItems, MergingScopesThePlatingToTheConductorBodiesThatExist)
{
    platedHoleAt(0.03, 0.015);
    changeSettings(*w, [](TRunSettings& s) {
        s.fCombineConductorFeatures = true;
        s.fMergeConductorFeatures = true;
    });
    // No "TopPolygons" on this board; the rest in the wrong order of making.
    conductor("BottomPolygons", false, 0.035);
    conductor("BottomConductors", false, 0.005);
    conductor("TopConductors", true, 0.005);
    std::vector<std::shared_ptr<IBody2>> bodies;
    w->GetConductorBodies(part, bodies);
    std::vector<std::string> bodyNames;
    for (const auto& body : bodies)
        bodyNames.push_back(body->Name());
    EXPECT_EQ(bodyNames, (std::vector<std::string>{"TopConductors", "BottomConductors", "BottomPolygons"}));

    w->CreatePlatingAndMergeConductors(part, 0, base);
    ASSERT_EQ(element->fHoleFeaturesFolder.size(), 1u);
    bool scope = false;
    bool autoSelect = true;
    auto scoped = scopeBodiesOf(element->fHoleFeaturesFolder[0], scope, autoSelect);
    std::sort(scoped.begin(), scoped.end());
    EXPECT_EQ(scoped, (std::vector<std::string>{"BottomConductors", "BottomPolygons", "TopConductors"}));
    EXPECT_TRUE(scope);
    EXPECT_FALSE(autoSelect);
    EXPECT_TRUE(holdsStatus("Merge Conductors via Feature Scope succeeded"));
    EXPECT_TRUE(hasTimeLineFor("Merge conductor features"));
    EXPECT_TRUE(errors().empty()) << errors().front();

    // SolidWorks refuses the changed definition: reported, and the plating is still coloured and kept.
    base = elementPlate(element->fLayerObjectParamValue);
    conductor("TopConductors", true, 0.005);
    element->fHoleFeaturesFolder.clear();
    swFaults(*app).Set("IFeature.ModifyDefinition", sim::SwFault::Refuse);
    w->CreatePlatingAndMergeConductors(part, 0, base);
    EXPECT_TRUE(holdsError("Merge Conductors via Feature Scope failed"));
    ASSERT_EQ(element->fHoleFeaturesFolder.size(), 1u);
    EXPECT_EQ(transparencyOf(element->fHoleFeaturesFolder[0]), 0.0);

    // Nor is a definition whose selections cannot be reached merged.
    swFaults(*app).Clear("IFeature.ModifyDefinition");
    swFaults(*app).Set("IFeatureData.AccessSelections", sim::SwFault::Refuse);
    w->FErrorReportList->Clear();
    EXPECT_FALSE(w->MergeConductorsViaFeatureScope(part, element->fHoleFeaturesFolder[0]));
    swFaults(*app).Clear("IFeatureData.AccessSelections");
    bool scopeAfter = false;
    bool autoSelectAfter = true;
    EXPECT_TRUE(scopeBodiesOf(element->fHoleFeaturesFolder[0], scopeAfter, autoSelectAfter).empty());
    EXPECT_TRUE(autoSelectAfter);  // as the extrusion made it
}

TEST_F(ToSwLayerItems, ABodyThatCannotBeSelectedIsReportedAndLeftOut)
{
    conductor("TopConductors", true, 0.005);
    std::vector<std::shared_ptr<IBody2>> bodies;
    w->GetConductorBodies(part, bodies);
    ASSERT_EQ(bodies.size(), 1u);
    // A body of another part has no name in this one.
    auto other = app->INewPart();
    test_support::OpenSketch(other, test_support::FeatureNamed(other, "Front Plane"));
    test_support::DrawRectangle(other, 0, 0, 0.01, 0.01);
    auto stranger = test_support::Extrude(other, {0.001, false});
    ASSERT_TRUE(stranger && stranger->SetName("Stranger"));
    SwBodyList strangers;
    GetFeatureBodies(stranger, strangers);
    ASSERT_EQ(strangers.size(), 1u);
    bodies.push_back(strangers[0]);

    std::vector<std::shared_ptr<IBody2>> selected;
    w->SelectBodiesForFeatureScope(part, bodies, selected);
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(selected[0]->Name(), "TopConductors");
    EXPECT_EQ(errors(), std::vector<std::string>{"Failed to select Body : Stranger"});
}

TEST_F(ToSwLayerItems, ALayerGroupIsMadeOnTheElementsExtrusionAndJoinsItsFolder)
{
    // PCB units, scaled once by the features from lists.
    TOutlineLists group;
    group.Add(squareList("TopConductors", true, 100 * kMil, 100 * kMil, 200 * kMil, 14000));
    group.Add(squareList("Shape", true, 400 * kMil, 100 * kMil, 100 * kMil, 0));
    w->CreateLayerFeatureGroup(part, 0, group);
    ASSERT_EQ(namesOf(*element->fFolderFeatures), std::vector<std::string>{"TopConductors"});
    const auto conductors = element->fFolderFeatures->front();
    EXPECT_EQ(sketchSupport(conductors), std::make_pair(element->fLayerObjectFeatureName + " top", true));
    const auto box = conductors->GetBox();
    ASSERT_EQ(box.size(), 6u);
    EXPECT_NEAR(box[3] - box[0], 400 * kMilM, 1e-12);
    EXPECT_NEAR(depthRange(conductors).second, 14000 * w->FSwFactor, 1e-12);

    // An empty group, and an element whose extrusion is not in the part, make nothing.
    TOutlineLists empty;
    w->CreateLayerFeatureGroup(part, 0, empty);
    base = elementPlate("SomeOtherElement_ParamaterValue");
    TOutlineLists another;
    another.Add(squareList("BottomConductors", false, 100 * kMil, 100 * kMil, 200 * kMil, 14000));
    w->CreateLayerFeatureGroup(part, 0, another);
    EXPECT_EQ(element->fFolderFeatures->size(), 1u);
    EXPECT_FALSE(test_support::FeatureNamed(part, "BottomConductors"));
}

TEST_F(ToSwLayerItems, ASolderMaskIsTheBoardShapeLessItsOpeningsAndVerifyingMakesNothing)
{
    using testsupport::PcbBoardFixture;
    using testsupport::kOx;
    using testsupport::kOy;
    constexpr TCoord kPcbMil = 10000;
    board.AddRegion(PcbBoardFixture::rectangle(kOx + 100 * kPcbMil, kOy + 100 * kPcbMil, kOx + 200 * kPcbMil,
                                               kOy + 200 * kPcbMil),
                    {}, LayerFromV6(eV6_TopSolder));
    w->fTopSolderMaskThicknessInPcbUnits = 5000;
    ASSERT_TRUE(w->GetBoardOutlineOnlyAndScale(w->FSwFactor));

    w->CreatePlaneLayerFeatures(part, 0, true, true, olSOLDERMASK);
    EXPECT_FALSE(test_support::FeatureNamed(part, "TopSolderMask"));
    EXPECT_TRUE(element->fFolderFeatures->empty());

    w->CreatePlaneLayerFeatures(part, 0, false, true, olSOLDERMASK);
    ASSERT_EQ(namesOf(*element->fFolderFeatures), std::vector<std::string>{"TopSolderMask"});
    const auto mask = element->fFolderFeatures->front();
    // The board's outline and the opening, in one sketch: the mask covers the board.
    std::shared_ptr<ISketch> sketch;
    GetSketchByName(part, "TopSolderMaskSketch", sketch);
    ASSERT_TRUE(sketch);
    EXPECT_EQ(sketch->GetLines2().size() / 7, 8u);
    const auto box = mask->GetBox();
    ASSERT_EQ(box.size(), 6u);
    EXPECT_NEAR(box[3] - box[0], PcbBoardFixture::kWidth * w->FSwFactor, 1e-9);
    EXPECT_NEAR(box[4] - box[1], PcbBoardFixture::kHeight * w->FSwFactor, 1e-9);

    // A plane action asks for a plane side: the top copper is none.
    w->CreatePlaneLayerFeatures(part, 0, false, true, olPLANES);
    EXPECT_EQ(element->fFolderFeatures->size(), 1u);
    EXPECT_TRUE(errors().empty()) << errors().front();
}

TEST_F(ToSwLayerItems, ASolderMaskWithoutOpeningsCoversTheWholeBoard)
{
    w->fTopSolderMaskThicknessInPcbUnits = 5000;
    ASSERT_TRUE(w->GetBoardOutlineOnlyAndScale(w->FSwFactor));
    const int entries = w->fMessagePanelMgr->Count();
    w->CreatePlaneLayerFeatures(part, 0, false, true, olSOLDERMASK);
    ASSERT_EQ(namesOf(*element->fFolderFeatures), std::vector<std::string>{"TopSolderMask"});
    const auto box = element->fFolderFeatures->front()->GetBox();
    ASSERT_EQ(box.size(), 6u);
    EXPECT_NEAR(box[3] - box[0], testsupport::PcbBoardFixture::kWidth * w->FSwFactor, 1e-9);
    // The board's profile carries the mask's properties; no shape is reported as open.
    EXPECT_EQ(tagOf(element->fFolderFeatures->front()),
              std::make_pair(std::string("TopSolderMaskBoss"), std::string("SolderMask")));
    EXPECT_EQ(w->fMessagePanelMgr->Count(), entries);
    EXPECT_TRUE(errors().empty()) << errors().front();
}

}  // namespace
