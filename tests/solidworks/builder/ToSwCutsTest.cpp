// Cut-outs, through holes and blind or buried vias cut into a plate: the names and tags of each kind
// of opening, the direction of the cut, and the ways a cut can fail.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FeatureTestSupport.h"
#include "platform/sldworks/FeatureData.h"
#include "solidworks/SwFeatureByName.h"
#include "support/RunSettingsChange.h"

namespace {

using Names = std::vector<std::string>;
using testsupport::kPlateThickness;

// Drives the worker's cutting methods against a simulated SolidWorks part and reads back what they
// left behind. The set-up gives the worker a stack of four elements, and the helpers make the
// plate, the copper above it and the outline lists that say where to cut. The hole methods append
// their cuts to an element's fHoleFeaturesFolder, which keeps growing until a test clears it. The
// tests share one part at a time: after part is replaced, the base feature has to be built again,
// because the old one belongs to the earlier document.
class ToSwCuts : public testsupport::FeatureTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the lines below already work through w.
        FeatureTest::SetUp();
        w->fMultiLayerObjectList = std::make_shared<TMultiLayerObjectList>();
        // The positions matter to the via checks: 0 and 3 are the outer elements, 1 is an inner
        // one with a dielectric, and 2 is the one without a dielectric.
        for (const TMlLayerType type : {ltCore, ltPrePreg, ltNoDielectric, ltCore}) {
            auto element = std::make_shared<TMultiLayerObject>();
            element->fLayerObjectType = type;
            w->fMultiLayerObjectList->Add(element);
        }
    }
    // The index counts from 0 and is not checked, so it must lie within the four elements added by
    // SetUp.
    TMultiLayerObject& element(int i) { return *w->fMultiLayerObjectList->GetLayerRecord(i); }
    // The board part's element: its top face on the base plane.
    std::shared_ptr<IFeature> board() { return plate(true, true); }
    // A copper boss on the element's top face.
    void copperOnTop(const std::shared_ptr<IFeature>& base)
    {
        auto copper = layerList("TopTracks", true);
        addSquare(copper, 0.040, 0.020, 0.005);
        std::shared_ptr<IFeature> boss;
        w->CreateFeatureFromList(copper, part, base, false, boss);
        // A failed ASSERT leaves this helper but not the test that called it, so the test carries
        // on without the boss and its later direction checks may fail as well.
        ASSERT_TRUE(boss);
    }
    // Builds a list holding one square; x is the one coordinate a caller chooses, so squares from
    // several calls lie in a row. The attribute name follows the list name: "Slot" gives
    // "Slot_Attribute", and an empty name gives "_Attribute".
    static std::shared_ptr<TBoardOutlineObjectList> square(const std::string& name, double x)
    {
        auto list = std::make_shared<TBoardOutlineObjectList>();
        list->SetOwnsObjects(true);
        list->fListName = name;
        list->fAttributeName = name + "_Attribute";
        addSquare(*list, x, 0.01, 0.004);
        return list;
    }
    // The five through-hole lists in the stack's order, one hole each (none for an empty kind).
    void throughHoles(const std::vector<int>& counts = {1, 1, 1, 1, 1})
    {
        const char* names[] = {"PlatedPinHoles", "NonPlatedPinHoles", "PlatedMountingHoles", "NonPlatedMountingHoles",
                               "ViaHoles"};
        // Emptied first so that a second call replaces the five lists. Without this there would be
        // ten, and the worker accepts exactly five.
        w->fMultiLayerObjectList->fThroughHoles.Clear();
        for (int i = 0; i < 5; ++i) {
            auto list = std::make_shared<TBoardOutlineObjectList>();
            list->SetOwnsObjects(true);
            list->fListName = names[i];
            list->fColour = rtl::clGray;
            // counts needs five entries, one per list. Lists are 0.008 apart in x and the holes of
            // one list 0.004 apart in y, so the second hole of list 1 lies at (0.013, 0.009) and
            // does not fall on another.
            for (int k = 0; k < counts[static_cast<std::size_t>(i)]; ++k)
                list->AddCircle(0.005 + 0.008 * i, 0.005 + 0.004 * k, 0.0005);
            w->fMultiLayerObjectList->fThroughHoles.Add(list);
        }
    }
    Names listNames()
    {
        Names names;
        for (const auto& list : w->fMultiLayerObjectList->fThroughHoles)
            names.push_back(list->fListName);
        return names;
    }
    static Names namesOf(const TSwFeatureList& features)
    {
        Names names;
        for (const auto& feature : features)
            names.push_back(feature->Name());
        return names;
    }
    // If the definition is not extrude data, this records a test failure and returns false. An
    // EXPECT_FALSE around the call would then pass, but the test still fails through the line
    // inside.
    static bool bothWays(const std::shared_ptr<IFeature>& cut)
    {
        auto data = std::dynamic_pointer_cast<IExtrudeFeatureData2>(cut->GetDefinition());
        EXPECT_TRUE(data);
        return data && data->BothDirections();
    }
    // Searches the current part, so once part has been replaced it no longer finds features of the
    // earlier document.
    std::shared_ptr<IFeature> named(const std::string& name) { return test_support::FeatureNamed(part, name); }
};

// Runs cut-outs, through holes and layer vias one after the other on the same worker. Multilayer
// mode and the hole settings switched on halfway stay on to the end, and element 1 keeps its
// through-hole cuts when the via loop reaches it.
TEST_F(ToSwCuts, EveryKindOfOpeningIsNamedAndTaggedAsItsTableSays)
{
    // Cut-outs: an unnamed list takes its position, and the lists keep their own names afterwards.
    auto base = board();
    TOutlineLists cutOuts;
    cutOuts.Add(square("", 0.005));
    cutOuts.Add(square("Slot", 0.015));
    cutOuts.Add(square("", 0.025));
    w->CreateCutOuts(part, base, cutOuts, 0);
    EXPECT_TRUE(errors().empty()) << errors().front();
    // The number is the position in cutOuts and not a count of the unnamed lists: Slot takes
    // position 1, so the third list becomes CutOuts_2. The features have the base's name in front.
    const Names cutOutNames = {"Board_CutOuts_0", "Board_Slot", "Board_CutOuts_2"};
    for (const auto& name : cutOutNames) {
        auto cut = named(name);
        ASSERT_TRUE(cut) << name;
        EXPECT_EQ(cut->GetTypeName2(), "Cut");
        // The tag's name is built from the feature's name, for example SwBoard_Slot. The
        // "Slot_Attribute" that square() put into the list is not what ends up on the cut.
        EXPECT_EQ(tagOf(cut), std::make_pair("Sw" + name, std::string("SwCutOutCut")));
        EXPECT_TRUE(named(name + "Sketch")) << name;
    }
    // The Board_ prefix is gone from the lists again, but the numbered names given to the unnamed
    // ones remain. The second run below therefore starts with three named lists.
    EXPECT_EQ((Names{cutOuts[0]->fListName, cutOuts[1]->fListName, cutOuts[2]->fListName}),
              (Names{"CutOuts_0", "Slot", "CutOuts_2"}));
    auto folder = named("CutOuts");
    ASSERT_TRUE(folder);
    EXPECT_EQ(folder->GetTypeName2(), "FtrFolder");
    EXPECT_EQ(folder->Description(), "Folder for CutOuts features");
    for (const auto& name : cutOutNames)
        EXPECT_EQ(std::dynamic_pointer_cast<sim::SimFeature>(named(name))->Folder(),
                  std::dynamic_pointer_cast<sim::SimFeature>(folder))
            << name;

    // On any other element the cut-outs are tagged as extra elements.
    part = app->INewPart();
    // The new part has no features of the old one, so it needs its own board before anything can
    // be cut.
    base = board();
    // The same lists as before, with element index 2 in place of 0: the name in the tag stays
    // SwBoard_Slot and its value changes from SwCutOutCut to SwCutOutExt.
    w->CreateCutOuts(part, base, cutOuts, 2);
    EXPECT_EQ(tagOf(named("Board_Slot")), std::make_pair(std::string("SwBoard_Slot"), std::string("SwCutOutExt")));

    // Through holes: their own names, prefixed in multilayer mode, each kind its attribute.
    throughHoles();
    w->NameThroughHoleLists(base);
    EXPECT_EQ(listNames(), (Names{"PlatedPinHoles", "NonPlatedPinHoles", "PlatedMountingHoles",
                                  "NonPlatedMountingHoles", "ViaHoles"}));
    // The attribute names carry the Board_ prefix even though the list names above do not, as
    // multilayer mode is not yet switched on by this test.
    const Names attributes = {"Board_SwPthPinHoleCutAttribute", "Board_SwNpthPinHoleCutAttribute",
                              "Board_SwPthMhCutAttribute", "Board_SwNpthMhCutAttribute",
                              "Board_SwViaHoleCutAttribute"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(w->fMultiLayerObjectList->fThroughHoles[i]->fAttributeName, attributes[static_cast<std::size_t>(i)]);
        EXPECT_EQ(w->fMultiLayerObjectList->fThroughHoles[i]->fParameterValue, "SwAdHoleCut");
    }
    w->FMultiLayerMode = true;
    w->NameThroughHoleLists(base);
    EXPECT_EQ(listNames(), (Names{"Board_PlatedPinHoles", "Board_NonPlatedPinHoles", "Board_PlatedMountingHoles",
                                  "Board_NonPlatedMountingHoles", "Board_ViaHoles"}));

    // The cuts carry the names; the lists are back to their own for the next element.
    throughHoles();
    // Both switches are needed to get five cuts. With them off, the pin hole and via lists are
    // passed over and just the two mounting hole lists are cut.
    changeSettings(*w, [](TRunSettings& s) {
        s.FDoAllPadHoles = true;
        s.FDoAllViaHoles = true;
    });
    w->CreateThroughHoleCuts(part, 1, base);
    EXPECT_EQ(namesOf(element(1).fHoleFeaturesFolder),
              (Names{"Board_PlatedPinHoles", "Board_NonPlatedPinHoles", "Board_PlatedMountingHoles",
                     "Board_NonPlatedMountingHoles", "Board_ViaHoles"}));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(tagOf(element(1).fHoleFeaturesFolder[static_cast<std::size_t>(i)]),
                  std::make_pair(attributes[static_cast<std::size_t>(i)], std::string("SwAdHoleCut")));
    EXPECT_EQ(listNames(), (Names{"PlatedPinHoles", "NonPlatedPinHoles", "PlatedMountingHoles",
                                  "NonPlatedMountingHoles", "ViaHoles"}));

    // Blind vias on the first and last element, buried ones inside; the tag as the board data set it.
    for (const int i : {0, 1, 3}) {
        SCOPED_TRACE(i);
        // Rounds 0 and 3 both produce a feature called Board_BlindViaHoles. A part for each round
        // keeps the search by name from finding the cut of an earlier one.
        part = app->INewPart();
        base = board();
        TBoardOutlineObjectList& holes = element(i).fBlindOrBuriedViaHoles;
        holes.AddCircle(0.01, 0.01, 0.0003);
        holes.fAttributeName = "Layer" + std::to_string(i) + "_ViaHoles";
        w->CreateLayerViaHoleCuts(part, i, base);
        const std::string name = i == 1 ? "Board_BuriedViaHoles" : "Board_BlindViaHoles";
        // Element 1 already holds the five through-hole cuts made above, so the via cut is looked
        // for at the end of the folder.
        ASSERT_EQ(namesOf(element(i).fHoleFeaturesFolder).back(), name);
        EXPECT_EQ(tagOf(named(name)), std::make_pair(holes.fAttributeName, std::string("BuriedViaHoles")));
    }
    // An element without a dielectric gets no via cuts.
    element(2).fBlindOrBuriedViaHoles.AddCircle(0.01, 0.01, 0.0003);
    w->CreateLayerViaHoleCuts(part, 2, base);
    // The element does have a via hole in its list, so the empty folder comes from its layer type
    // and not from a lack of holes.
    EXPECT_TRUE(element(2).fHoleFeaturesFolder.empty());
    EXPECT_TRUE(errors().empty()) << errors().front();
}

// Uses one base throughout the first half and adds copper between two cuts, which shows that the
// direction is decided at the moment of each cut and not once for the base.
TEST_F(ToSwCuts, ACutGoesBothWaysOnlyWhenSomethingSitsOnTheElement)
{
    auto base = board();
    TSwFeatureList cuts;
    auto bare = square("Bare", 0.005);
    w->CreateCutFeature(part, base, *bare, false, cuts);
    ASSERT_EQ(namesOf(cuts), Names{"Bare"});
    EXPECT_FALSE(bothWays(cuts[0]));
    // Into the element, from its top face down through it.
    const auto range = depthRange(cuts[0]);
    // The top face lies at 0 and the plate reaches down to -kPlateThickness. The cut must get at
    // least that far down, and it must end at the face without rising above it.
    EXPECT_LE(range.first, -kPlateThickness + 1e-12);
    EXPECT_NEAR(range.second, 0, 1e-12);

    copperOnTop(base);
    auto covered = square("Covered", 0.015);
    w->CreateCutFeature(part, base, *covered, false, cuts);
    ASSERT_EQ(cuts.size(), 2u);
    EXPECT_TRUE(bothWays(cuts[1]));
    // A caller's single direction stands.
    auto single = square("Single", 0.025);
    // The copper is still there, so the worker left to itself would cut both ways, as it did for
    // Covered. The true passed here overrides that.
    w->CreateCutFeature(part, base, *single, true, cuts);
    ASSERT_EQ(cuts.size(), 3u);
    EXPECT_FALSE(bothWays(cuts[2]));

    // Hole cuts: decided per cut, or single throughout with holes via sketch; blind vias likewise.
    throughHoles({0, 0, 1, 1, 0});
    // Just the two mounting hole lists have a hole, and those are cut without any hole setting, so
    // none is changed. That gives two cuts, and the blind via below becomes the third in the same
    // folder.
    w->CreateThroughHoleCuts(part, 0, base);
    ASSERT_EQ(element(0).fHoleFeaturesFolder.size(), 2u);
    EXPECT_TRUE(bothWays(element(0).fHoleFeaturesFolder[0]));
    element(0).fBlindOrBuriedViaHoles.AddCircle(0.03, 0.025, 0.0003);
    element(0).fBlindOrBuriedViaHoles.fAttributeName = "Top_BlindViaHoles";
    w->CreateBlindAndBuriedViaHoleCuts(part, 0, base);
    ASSERT_EQ(element(0).fHoleFeaturesFolder.size(), 3u);
    EXPECT_TRUE(bothWays(element(0).fHoleFeaturesFolder[2]));

    part = app->INewPart();
    base = board();
    copperOnTop(base);
    changeSettings(*w, [](TRunSettings& s) { s.fPadAndViaHolesViaSketch = true; });
    throughHoles({0, 0, 1, 1, 0});
    // Element 1 is used because element 0 still holds the three cuts from the first half. The
    // copper is present, so it is the setting that keeps these cuts to one direction.
    w->CreateThroughHoleCuts(part, 1, base);
    ASSERT_EQ(element(1).fHoleFeaturesFolder.size(), 2u);
    for (const auto& cut : element(1).fHoleFeaturesFolder)
        EXPECT_FALSE(bothWays(cut)) << cut->Name();
    EXPECT_TRUE(errors().empty()) << errors().front();
}

TEST_F(ToSwCuts, WhichHoleListsAreCutAndHowAWrongSetOfListsIsReported)
{
    // Counts follows the list order of throughHoles, and Cut holds the names expected in the
    // folder, in that same order. The names have no prefix, as this test does not switch on
    // multilayer mode.
    struct Case {
        bool Pads;
        bool Vias;
        std::vector<int> Counts;
        Names Cut;
    };
    // Mounting holes are cut whatever the settings, while pin holes need Pads and via holes need
    // Vias. In the last row both are on, but only lists 1 and 3 have holes; the two circles of
    // list 1 go into one cut, so two names are expected.
    const Case cases[] = {
        {false, false, {1, 1, 1, 1, 1}, {"PlatedMountingHoles", "NonPlatedMountingHoles"}},
        {true, false, {1, 1, 1, 1, 1},
         {"PlatedPinHoles", "NonPlatedPinHoles", "PlatedMountingHoles", "NonPlatedMountingHoles"}},
        {false, true, {1, 1, 1, 1, 1}, {"PlatedMountingHoles", "NonPlatedMountingHoles", "ViaHoles"}},
        {true, true, {0, 2, 0, 1, 0}, {"NonPlatedPinHoles", "NonPlatedMountingHoles"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Pads) + std::to_string(c.Vias));
        part = app->INewPart();
        auto base = board();
        // The folder and the status lines outlive a round. Left in place, earlier cuts would be
        // counted again, and an earlier time line for PlatedPinHoles could satisfy the check for
        // the empty list.
        element(0).fHoleFeaturesFolder.clear();
        w->FStatusReportList->Clear();
        changeSettings(*w, [&](TRunSettings& s) {
            s.FDoAllPadHoles = c.Pads;
            s.FDoAllViaHoles = c.Vias;
        });
        throughHoles(c.Counts);
        w->CreateThroughHoleCuts(part, 0, base);
        EXPECT_EQ(namesOf(element(0).fHoleFeaturesFolder), c.Cut);
        // An empty list makes no cut and still has its time line.
        if (c.Counts[0] == 0) {
            EXPECT_TRUE(hasTimeLineFor("PlatedPinHoles"));
        }
    }
    EXPECT_TRUE(errors().empty()) << errors().front();

    // Four lists (ViaHoles removed) and six (one added) give the same single message, and nothing
    // is cut, not even the lists that are in order.
    for (const int count : {4, 6}) {
        w->FErrorReportList->Clear();
        throughHoles();
        if (count == 4)
            w->fMultiLayerObjectList->fThroughHoles.Delete(4);
        else
            w->fMultiLayerObjectList->fThroughHoles.Add(square("Extra", 0.01));
        const std::size_t before = element(0).fHoleFeaturesFolder.size();
        // base was local to the loop above, so the board is looked up by name in the part of the
        // last case. The folder still holds that case's two cuts, and the count has to stay at 2.
        w->CreateThroughHoleCuts(part, 0, named("Board"));
        EXPECT_EQ(errors(), Names{"Failed to get Through Hole data | incorrect number of interface lists"});
        EXPECT_EQ(element(0).fHoleFeaturesFolder.size(), before);
    }
}

// Goes through the stages at which a cut can fail: the outline, the sketch, the cut itself, the
// attribute and the missing base. The error list is emptied before each new stage, because most
// checks compare the whole list.
TEST_F(ToSwCuts, FailuresOfOneCutAreReportedAndTheNextCutStillWorks)
{
    auto base = board();
    // An open cut-out is reported and cut all the same: SolidWorks decides.
    TOutlineLists cutOuts;
    auto open = std::make_shared<TBoardOutlineObjectList>();
    open->SetOwnsObjects(true);
    // Two sides of a square that meet at (0.015, 0.005) and never return to the start, so the
    // outline stays open.
    open->AddLine(0.005, 0.005, 0.015, 0.005);
    open->AddLine(0.015, 0.005, 0.015, 0.015);
    cutOuts.Add(open);
    w->CreateCutOuts(part, base, cutOuts, 0);
    EXPECT_TRUE(holdsError("Board_CutOuts_0 is not a closed shape"));
    EXPECT_TRUE(holdsError("Board_CutOuts_0Sketch  failed to Cut-Extrude : The sketch contains an open contour"));
    EXPECT_TRUE(holdsError("Cut feature not created for Board_CutOuts_0"));
    EXPECT_FALSE(named("CutOuts")) << "no folder without a cut";
    // The unnamed list gets its position name even though its cut failed.
    EXPECT_EQ(open->fListName, "CutOuts_0");

    // An unfit sketch: its two-blank line, and the sketch is the result, closed.
    w->FErrorReportList->Clear();
    // The result is forced by name, the list's name plus "Sketch", so it has to be in place before
    // the worker makes that sketch.
    app->Runtime().ForceFeatureUse("CrossedSketch", 12);
    auto crossed = square("Crossed", 0.02);
    std::shared_ptr<IFeature> result;
    w->CreateCutFromList(part, base, *crossed, true, result);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->Name(), "CrossedSketch");
    EXPECT_EQ(result->GetTypeName2(), "ProfileFeature");
    EXPECT_EQ(errors(), (Names{"CrossedSketch  failed to Cut-Extrude : The sketch has intersecting contours",
                               "Cut feature not created for Crossed"}));
    EXPECT_FALSE(part->GetActiveSketch2());

    // A cut SolidWorks refuses keeps its sketch, closed, so that the next list sketches on the face.
    w->FErrorReportList->Clear();
    swFaults(*app).Set("IFeatureManager.FeatureCut", sim::SwFault::Refuse);
    auto refused = square("Refused", 0.03);
    w->CreateCutFromList(part, base, *refused, true, result);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->Name(), "RefusedSketch");
    // One line and not two: the sketch itself was fit for a cut, so there is no "failed to
    // Cut-Extrude" line as there was for Crossed.
    EXPECT_EQ(errors(), Names{"Cut feature not created for Refused"});
    EXPECT_FALSE(part->GetActiveSketch2());
    // The fault stays in force until it is taken back, and the next cut would be refused as well.
    swFaults(*app).Set("IFeatureManager.FeatureCut", sim::SwFault::None);
    auto next = square("Next", 0.04);
    w->CreateCutFromList(part, base, *next, true, result);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->GetTypeName2(), "Cut");
    EXPECT_TRUE(hasTimeLineFor("Next"));

    // A refused attribute: the cut stays, untagged, with the message.
    w->FErrorReportList->Clear();
    // Renaming the base puts "Taken" among the feature names, so the attribute of the same name
    // below is refused.
    ASSERT_TRUE(base->SetName("Taken"));
    auto tagged = square("Tagged", 0.01);
    tagged->fListName = "Tagged";
    tagged->fAttributeName = "Taken";
    tagged->fParameterValue = "SwCutOutCut";
    // Replaces the square made by square() with one in another place. The names set above stay
    // with the list, as the cut's name and the message show.
    tagged->Clear();
    addSquare(*tagged, 0.03, 0.02, 0.004);
    w->CreateCutFromList(part, base, *tagged, true, result);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->Name(), "Tagged");
    EXPECT_EQ(errors(), Names{"Failed to add attribute to Cut Tagged : Attribute name is used in the Feature manager: "
                              "Taken (may not be unique)"});

    // Without a base feature there is no face to sketch on.
    w->FErrorReportList->Clear();
    // result still holds the cut from the step before, so the null afterwards shows that the
    // worker resets it when it cannot cut.
    w->CreateCutFromList(part, nullptr, *tagged, true, result);
    EXPECT_FALSE(result);
    EXPECT_EQ(errors(), Names{"Cut feature not created for Tagged"});
}

}  // namespace
