/*
 * Checks how IDF outline names are built for PCB Tools features and read back into a section kind,
 * name and layer. The fixture hands the feature-name builder an in-memory settings store and a
 * responder that replays queued dialog answers and records the questions, so its tests queue
 * answers first, make the call, then look at the requests. The other tests need neither and call
 * static TIdfFile methods on plain strings or on a TSection filled in by hand. Several run through
 * a table of inputs with literal results, because match order and letter case decide the outcome.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "pcb_tools/idf/IdfFile.h"
#include "platform/registry/sim/SimRegistry.h"
#include "platform/vcl/sim/RecordingResponder.h"
#include "rtl/StringList.h"
#include "shell_services/GetRegInfoExt.h"

namespace {

// Turns a braced list of literals into the list type the tested methods take, so that a call can
// spell out its input in place.
rtl::TStringList listOf(std::initializer_list<const char*> names)
{
    rtl::TStringList list;
    for (const char* n : names)
        list.Add(n);
    return list;
}

// Shared setup for the feature-name builder. Each test gets a fresh store and responder, so a
// prefix set or an answer queued in one test can't reach the next.
class MiscOutlineNames : public ::testing::Test {
protected:
    // Wraps the builder with a fixed feature name and the fixture's store. Defaults suit the kinds
    // that ask nothing: no regions and test mode on. featureIndex is passed through by reference
    // so that a caller can check it apart from the returned name.
    std::string build(int typeIndex, const rtl::TStringList& existing, double zl, double zh, int& featureIndex,
                      const rtl::TStringList& regions = {}, bool testMode = true)
    {
        // A marker value: the check after the call shows that the builder leaves its region name
        // argument alone. It runs for place regions too, where a group does end up in the name, so
        // callers must take the group from the returned name.
        std::string regionName = "untouched";
        const std::string name = TIdfFile::BuildPcbToolsMiscOutlineFeatureName(
            "Boss-Extrude3", typeIndex, store, existing, regions, zl, zh, featureIndex, regionName, testMode);
        EXPECT_EQ(regionName, "untouched");
        return name;
    }

    // Lives in memory, so the tests neither read nor change the settings of the machine they run
    // on.
    TGetInfoFromRegistry store{std::make_unique<sim::SimRegistry>(sim::RegistryStore::InMemory())};
    std::shared_ptr<sim::RecordingResponder> responder = std::make_shared<sim::RecordingResponder>();
    // Declared after the responder it is given. Members are built in declaration order and
    // destroyed in reverse, so this one goes first and the responder must stay above it.
    sim::ScopedResponder scope{responder};
};

// Covers the kinds that take a number. The number in the name is the first free one, while
// featureIndex is one more than the count of existing names that contain the prefix, so the two
// can differ.
TEST_F(MiscOutlineNames, FirstFreeIndexPrefixAndLayerWord)
{
    struct Case {
        int typeIndex;
        std::vector<const char*> existing;
        double zl, zh;
        std::string name;
        int featureIndex;
    };
    // First row: 1 and 3 are taken, so the name gets 2, but two names match, so featureIndex is 3.
    // The layer word follows the height range: -1 to 1 gives Both, -1 to -1 and -2 to 0 give
    // Bottom, and a range that starts at 0 or above gives Top. Type indexes 7 and -1 have no
    // prefix, and there featureIndex stays at 1.
    const Case cases[] = {
        {1, {"PlaceKeepout_1_Top", "PlaceKeepout_3_Top"}, -1.0, 1.0, "PlaceKeepout_2_Both", 3},
        {1, {"PlaceKeepout_1_Top", "PlaceKeepout_2_Bottom"}, -1.0, -1.0, "PlaceKeepout_3_Bottom", 3},
        // A prefix in the middle or without "_" after it counts but reserves nothing; neither does a
        // text that is no integer, nor another kind's name.
        {1, {"MyPlaceKeepout_1_Top", "PlaceKeepout1", "placekeepout_x_Top", "ViaKeepout_1_Top"}, 0.0, 1.0,
         "PlaceKeepout_1_Top", 4},
        {1, {"PLACEKEEPOUT_1"}, 0.5, 0.2, "PlaceKeepout_2_Top", 2},  // any case; the index may end the name
        {0, {}, 0.0, 2.0, "PlaceOutline_1_Top", 1},
        {2, {}, 1.0, 2.0, "RouteOutline_1_Top", 1},
        {4, {"ViaKeepout_2_Top"}, 0.0, 0.0, "ViaKeepout_1_Top", 2},
        {6, {"OtherOutline_1_Top", "OtherOutline_2_Top"}, -2.0, 0.0, "OtherOutline_3_Bottom", 3},
        // No prefix: nothing matches, and the name is the separators and the layer alone.
        {7, {"PlaceKeepout_1_Top"}, 0.0, 1.0, "_1_Top", 1},
        {-1, {}, 0.0, 1.0, "_1_Top", 1},
    };
    for (const Case& c : cases) {
        rtl::TStringList existing;
        for (const char* n : c.existing)
            existing.Add(n);
        // A value no row expects, so a builder that left it alone or merely added to it would
        // fail.
        int featureIndex = -5;
        EXPECT_EQ(build(c.typeIndex, existing, c.zl, c.zh, featureIndex), c.name) << c.name;
        EXPECT_EQ(featureIndex, c.featureIndex) << c.name;
    }
    // None of these kinds may open a dialog. One request here would mean that a numbered kind had
    // strayed into the place region path.
    EXPECT_TRUE(responder->Requests().empty());
}

// The stored prefix must replace the built-in one in both places. RK_1_Top takes number 1, and
// RouteKeepout_2_Top no longer matches, so 2 is free and featureIndex is 1 + 1 = 2. If the search
// still used the built-in prefix, the name would come out as RK_1_Top.
TEST_F(MiscOutlineNames, PrefixSettingServesSearchAndName)
{
    store.SetStringInRegistry("RouteKeepout", "RK");
    int featureIndex = 0;
    EXPECT_EQ(build(3, listOf({"RK_1_Top", "RouteKeepout_2_Top"}), 0.0, 1.0, featureIndex), "RK_2_Top");
    EXPECT_EQ(featureIndex, 2);
}

// Type index 5 puts a component group where other kinds put their number. The steps share one
// responder, so the recorded requests are cleared before each new part to keep the counts and
// positions below valid.
TEST_F(MiscOutlineNames, PlaceRegionsTakeTheirGroupFromTheUser)
{
    int featureIndex = 0;
    // Test mode: the default is offered; already taken, so the question comes, and No leaves no group.
    responder->QueueResult(mrNo);
    // The region list holds the default in lower case and it still counts as taken. With no group
    // the two separators meet, hence the double underscore. featureIndex is still the count of
    // matching names plus one, here 2, although no number shows in the name.
    EXPECT_EQ(build(5, listOf({"PlaceRegion_PlaceRegion_Top"}), 0.0, 1.0, featureIndex,
                    listOf({"placeregion"}), true),
              "PlaceRegion__Top");
    EXPECT_EQ(featureIndex, 2);
    // An assert, because the lines below index into the requests and must not run on an empty
    // list.
    ASSERT_EQ(responder->Requests().size(), 1u);
    EXPECT_EQ(responder->Requests()[0].Kind, dkMessage);
    EXPECT_EQ(responder->Requests()[0].Type, mtError);
    EXPECT_EQ(responder->Requests()[0].Text, "PlaceRegion is already assigned\n\rAssign again?");

    // Yes leaves test mode: the user is asked, and a free name is taken.
    responder->ClearRequests();
    // Answers are queued in the order the dialogs appear: first the question about the taken
    // default, then the input box.
    responder->QueueResult(mrYes);
    responder->QueueAnswer(DialogAnswer{mrOk, "GroupA"});
    EXPECT_EQ(build(5, {}, -1.0, -1.0, featureIndex, listOf({"PlaceRegion"}), true), "PlaceRegion_GroupA_Bottom");
    // Request 0 is the question again; request 1 is the input box that only the Yes answer leads
    // to.
    ASSERT_EQ(responder->Requests().size(), 2u);
    EXPECT_EQ(responder->Requests()[1].Kind, dkInput);
    EXPECT_EQ(responder->Requests()[1].Caption, "Place Region");
    EXPECT_EQ(responder->Requests()[1].Text, "Enter Component Group name for : Boss-Extrude3");
    EXPECT_EQ(responder->Requests()[1].DefaultText, "");

    // A cancelled box and an empty answer give the default.
    responder->ClearRequests();
    responder->QueueAnswer(DialogAnswer{mrCancel, "Ignored"});
    // With test mode off the input box comes at once. Its text is dropped on Cancel, and since
    // Fallback isn't in the region list, no question follows.
    EXPECT_EQ(TIdfFile::GetPlaceRegionName("F", "Fallback", listOf({"GroupA"}), false), "Fallback");
    responder->QueueAnswer(DialogAnswer{mrOk, ""});
    EXPECT_EQ(TIdfFile::GetPlaceRegionName("F", "Fallback", listOf({"GroupA"}), false), "Fallback");

    // Unattended, a taken name ends in no group rather than in the same question for ever.
    responder->ClearRequests();
    // Nothing is queued for this call. The count of two requests below is what proves that the
    // exchange ends.
    EXPECT_EQ(TIdfFile::GetPlaceRegionName("F", "GroupA", listOf({"GroupA"}), false), "");
    EXPECT_EQ(responder->Requests().size(), 2u);
}

// The group is the part after the first underscore, up to the next one or the end. An underscore
// with nothing after it gives an empty group, and a name without any underscore is returned whole.
TEST(IdfMiscNames, PlaceRegionGroupFromFeatureName)
{
    EXPECT_EQ(TIdfFile::PlaceRegionComponentGroupNameFromFeatureName("PlaceRegion_GroupA_Top"), "GroupA");
    EXPECT_EQ(TIdfFile::PlaceRegionComponentGroupNameFromFeatureName("PlaceRegion_GroupA"), "GroupA");
    EXPECT_EQ(TIdfFile::PlaceRegionComponentGroupNameFromFeatureName("GroupA_"), "");
    EXPECT_EQ(TIdfFile::PlaceRegionComponentGroupNameFromFeatureName("Plain"), "Plain");
}

// Goes through each listed section kind on six layers with index 2, for two texts: the feature
// name and the attribute name. Numbered kinds carry the index in both, other outlines carry the
// section's name instead, and a place region has only its name as feature name and no attribute
// name.
TEST(IdfMiscNames, SectionFeatureAndAttributeNamesOfEveryKindAndLayer)
{
    const TLayerType layers[] = {ltNONE, ltTOP, ltBOTTOM, ltBOTH, ltINNER, ltALL};
    // Runs parallel to the layers array, so both must keep the same order and length. The space in
    // the Inner entry belongs to the expected text.
    const char* const layerParts[] = {"_", "_Top_", "_Bottom_", "_Both_", "_Inner _", "_All_"};
    struct Kind {
        TSectionType type;
        std::string featureBase;  // empty: no feature name
        std::string attributeBase;
    };
    const Kind kinds[] = {
        {stROUTE_OUTLINE, "RouteOutline", "ROUTE_OUTLINE"}, {stPLACE_OUTLINE, "PlaceOutline", "PLACE_OUTLINE"},
        {stROUTE_KEEPOUT, "RouteKeepout", "ROUTE_KEEPOUT"}, {stVIA_KEEPOUT, "ViaKeepout", "VIA_KEEPOUT"},
        {stPLACE_KEEPOUT, "PlaceKeepout", "PLACE_KEEPOUT"}, {stPANEL_OUTLINE, "", "PANEL_OUTLINE"},
    };
    // One section serves all rounds; only its kind and layer change, and the name Fixture stays
    // for the kinds that use it.
    TSection s;
    s.FName = "Fixture";
    for (size_t l = 0; l < std::size(layers); ++l) {
        s.FLayerType = layers[l];
        const std::string part = layerParts[l];
        // Attribute names of numbered kinds use the layer part without its closing underscore. For
        // ltTOP, "_Top_" becomes "_Top" and the whole reads ROUTE_OUTLINE__Top|2; for ltNONE the
        // part is a single underscore and nothing remains.
        const std::string shortPart = part.substr(0, part.size() - 1);
        for (const Kind& k : kinds) {
            s.FType = k.type;
            EXPECT_EQ(TIdfFile::BuildIdfMiscOutlineSectionFeatureNameWithIndex(s, 2),
                      k.featureBase.empty() ? "" : k.featureBase + "_2" + part);
            EXPECT_EQ(TIdfFile::BuildGenericIdfSectionAttributeNameWithIndex(s, 2),
                      k.attributeBase + "_" + shortPart + "|2");
        }
        // The index 2 appears in neither text here, so two other outlines with one name and layer
        // get the same names.
        s.FType = stOTHER_OUTLINE;
        EXPECT_EQ(TIdfFile::BuildIdfMiscOutlineSectionFeatureNameWithIndex(s, 2), "OtherOutline_Fixture" + part);
        EXPECT_EQ(TIdfFile::BuildGenericIdfSectionAttributeNameWithIndex(s, 2), "OTHER_OUTLINE_Fixture" + part);
        s.FType = stPLACE_REGION;
        EXPECT_EQ(TIdfFile::BuildIdfMiscOutlineSectionFeatureNameWithIndex(s, 2), "Fixture");
        EXPECT_EQ(TIdfFile::BuildGenericIdfSectionAttributeNameWithIndex(s, 2), "");
        // The board outline gives a constant attribute name, whatever the layer and index, and no
        // feature name.
        s.FType = stBOARD_OUTLINE;
        EXPECT_EQ(TIdfFile::BuildIdfMiscOutlineSectionFeatureNameWithIndex(s, 2), "");
        EXPECT_EQ(TIdfFile::BuildGenericIdfSectionAttributeNameWithIndex(s, 2), "BOARD_OUTLINE");
        for (const TSectionType none : {stNONE, stHEADER, stDRILLED_HOLES, stNOTES, stPLACEMENT, stELECTRICAL}) {
            s.FType = none;
            EXPECT_EQ(TIdfFile::BuildIdfMiscOutlineSectionFeatureNameWithIndex(s, 2), "");
            EXPECT_EQ(TIdfFile::BuildGenericIdfSectionAttributeNameWithIndex(s, 2), "");
        }
    }
    // Two results written out in full, independent of the string arithmetic in the loop above.
    s.FType = stROUTE_KEEPOUT;
    s.FLayerType = ltBOTTOM;
    EXPECT_EQ(TIdfFile::BuildGenericIdfSectionAttributeNameWithIndex(s, 2), "ROUTE_KEEPOUT__Bottom|2");
    s.FLayerType = ltNONE;
    EXPECT_EQ(TIdfFile::BuildGenericIdfSectionAttributeNameWithIndex(s, 2), "ROUTE_KEEPOUT_|2");
}

// Known names are matched in any letter case and come back in a fixed spelling with the side in
// front and Boss behind. A name that already carries a side matches only when that side is asked
// for; otherwise it returns as it was given.
TEST(IdfMiscNames, SpecialPcbFeatureAttributeNames)
{
    struct Case {
        const char* name;
        const char* top;
        const char* bottom;
    };
    // Three rows don't depend on the side: viasalt has one result for both, while copper and pour
    // names are put in upper case and get the longer ending. Fixture matches nothing and comes
    // back unchanged.
    const Case cases[] = {
        {"viasalt", "ViasBoss", "ViasBoss"},
        {"PADS", "TopPadsBoss", "BottomPadsBoss"},
        {"toppads", "TopPadsBoss", "toppads"},  // the other side's name is no match
        {"BottomPads", "BottomPads", "BottomPadsBoss"},
        {"Vias", "TopViasBoss", "BottomViasBoss"},
        {"TRACKS", "TopTracksBoss", "BottomTracksBoss"},
        {"Conductor", "TopConductorsBoss", "BottomConductorsBoss"},
        {"TopConductors", "TopConductorsBoss", "TopConductors"},
        {"SolderMask", "TopSolderMaskBoss", "BottomSolderMaskBoss"},
        {"SILKSCREEN", "TopSilkScreenBoss", "BottomSilkScreenBoss"},
        {"BottomSilkScreenText", "BottomSilkScreenText", "BottomSilkScreenTextBoss"},
        {"silkscreentext", "TopSilkScreenTextBoss", "BottomSilkScreenTextBoss"},
        {"Polygons", "TopPolygonsBoss", "BottomPolygonsBoss"},
        {"TopCopper_1", "TOPCOPPER_1BossAttributeName", "TOPCOPPER_1BossAttributeName"},
        {"pour", "POURBossAttributeName", "POURBossAttributeName"},
        {"Fixture", "Fixture", "Fixture"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TIdfFile::BuildSpecialPcbFeatureAttributeName(c.name, true), c.top) << c.name;
        EXPECT_EQ(TIdfFile::BuildSpecialPcbFeatureAttributeName(c.name, false), c.bottom) << c.name;
    }
}

// Compares four name tests on the same inputs. The feature test accepts a known word with a suffix
// such as _2, while the special test wants the whole name: TopPads is special, toppads_2 isn't. A
// name can also be a feature without being special, as TopSolderMask is.
TEST(IdfMiscNames, PcbFeatureNameTests)
{
    struct Case {
        const char* name;
        bool feature, silk, silkText, special;
    };
    const Case cases[] = {
        {"TopPads", true, false, false, true},
        {"toppads_2", true, false, false, false},
        {"TopPadsError", false, false, false, false},  // ERROR always loses
        {"ERROR_TopPads", false, false, false, false},
        {"VIAS", true, false, false, true},
        {"Vias_1", false, false, false, false},  // VIAS must be the whole name
        {"TopVias_1", true, false, false, false},
        {"BottomTracks", true, false, false, true},
        {"TopPolygons", true, false, false, true},
        {"BottomConductors_3", true, false, false, false},
        {"TopSolderMask", true, false, false, false},
        {"TopOverlay", true, true, false, true},
        {"TopOverlayText", true, false, true, true},  // TEXT leaves the silk-screen test
        {"BottomSilkScreen_1", true, true, false, false},
        {"BottomSilkScreenText", true, false, true, false},
        {"TopSilkScreenTextError", false, false, false, false},
        {"Copper_2", true, false, false, false},
        {"PolygonPour", true, false, false, false},
        {"TopPlanarPcbTraces", true, false, false, false},
        {"Fixture_Top", false, false, false, false},
        {"TopPad", false, false, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TIdfFile::IsPcbFeatureOtherOutlineSectionName(c.name), c.feature) << c.name;
        EXPECT_EQ(TIdfFile::SilkScreenTest(c.name), c.silk) << c.name;
        EXPECT_EQ(TIdfFile::SilkScreenTextTest(c.name), c.silkText) << c.name;
        EXPECT_EQ(TIdfFile::IsSpecialOtherOutlineSectionFromName(c.name), c.special) << c.name;
        // The overloads that take a section must agree with the ones that take a name as long as
        // the section is an other outline.
        TSection s;
        s.FName = c.name;
        s.FType = stOTHER_OUTLINE;
        EXPECT_EQ(TIdfFile::IsPcbFeatureOtherOutlineSection(s), c.feature) << c.name;
        EXPECT_EQ(TIdfFile::IsSpecialOtherOutlineSection(s), c.special) << c.name;
        // The kind is checked as well as the name: even VIAS or TopPads stops being special in a
        // place outline.
        s.FType = stPLACE_OUTLINE;
        EXPECT_FALSE(TIdfFile::IsSpecialOtherOutlineSection(s)) << c.name;
    }
    EXPECT_TRUE(TIdfFile::PlanarPcbTest("bottomplanarpcbtraces"));
    // Either of the two given words is enough, anywhere in the name and in any letter case.
    EXPECT_TRUE(TIdfFile::PcbFeatureNameTest("xBOTTOMx", "Top", "Bottom"));
}

// One name can hold the words of several kinds, so the order of the tests decides. The rows pin
// that order: the board outline beats Other_Outline, Other_Outline beats Place_Outline, and
// Via_Keepout beats RouteKeepout.
TEST(IdfMiscNames, SectionInfoFromFeatureNameInItsOrder)
{
    struct Case {
        const char* element;
        TSectionType type;
        const char* name;
        TLayerType layer;
    };
    // Where a kind is found but no layer word, the layer is Top; a via keepout gets ltNONE even
    // with Bottom in its name. An other outline keeps the layer word in its name, whereas a place
    // region drops it: Place_Region_Bottom_GroupB gives GroupB.
    const Case cases[] = {
        {"PcbOutline_Other_Outline", stBOARD_OUTLINE, "PcbOutline", ltTOP},
        {"Other_Outline_Fixture_Bottom", stOTHER_OUTLINE, "Fixture_Bottom", ltBOTTOM},
        {"Other_Outline_Fixture_Sketch", stOTHER_OUTLINE, "Fixture", ltTOP},  // "_Sketch" goes first
        {"Other_Outline_Place_Outline_Both", stOTHER_OUTLINE, "Place_Outline_Both", ltBOTH},
        {"Place_Outline_Inner", stPLACE_OUTLINE, "Place_Outline_Inner", ltINNER},
        {"Route_Outline_All_Top", stROUTE_OUTLINE, "Route_Outline_All_Top", ltTOP},  // TOP before ALL
        {"Via_Keepout_Bottom", stVIA_KEEPOUT, "Via_Keepout_Bottom", ltNONE},
        {"PlaceKeepout_2_Bottom", stPLACE_KEEPOUT, "PlaceKeepout_2_Bottom", ltBOTTOM},
        {"RouteKeepout_1_Via_Keepout", stVIA_KEEPOUT, "RouteKeepout_1_Via_Keepout", ltNONE},
        {"routekeepout_1", stROUTE_KEEPOUT, "routekeepout_1", ltTOP},
        {"Place_Region_GroupA", stPLACE_REGION, "GroupA", ltTOP},
        {"Place_Region_Bottom_GroupB", stPLACE_REGION, "GroupB", ltBOTTOM},
        {"Boss-Extrude1", stNONE, "", ltNONE},
        {"Sketch", stNONE, "", ltNONE},
    };
    for (const Case& c : cases) {
        // No row expects any of these three start values, so an output that the call failed to set
        // would show, also in the rows where nothing is recognised.
        TSectionType type = stNOTES;
        std::string name = "before";
        TLayerType layer = ltALL;
        TIdfFile::SectionInfoFromFeatureName(c.element, type, name, layer);
        EXPECT_EQ(type, c.type) << c.element;
        EXPECT_EQ(name, c.name) << c.element;
        EXPECT_EQ(layer, c.layer) << c.element;
    }
    // Differs from the kind that the text spells, so a write to the argument would be noticed.
    TSectionType kept = stPLACE_KEEPOUT;
    TIdfFile::DecodeSectionDataFromAttributeName("ROUTE_KEEPOUT__Bottom|2", kept);
    EXPECT_EQ(kept, stPLACE_KEEPOUT);
}

}  // namespace
