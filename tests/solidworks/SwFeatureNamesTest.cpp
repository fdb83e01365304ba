/*
 * Checks how outline list names and update actions become attribute and feature names, and how
 * features in a part are tagged with those names. The first two tests are plain tables and need no
 * document. The others run on a simulated application through SwFeatureTagging, which registers
 * the attribute definition that the tagging calls take. They tag an extrusion, look it up again by
 * name or attribute, and repeat a tagging to show what a name already in use does.
 */
#include <gtest/gtest.h>

#include "SwDocumentFixture.h"
#include "solidworks/SwAttributeNames.h"
#include "solidworks/SwAttributes.h"
#include "solidworks/SwFeatureLookups.h"
#include "solidworks/SwFeatureNames.h"

TEST(SwFeatureNames, ListNamesGiveTheSketchAndBossNames)
{
    struct Case {
        std::string List;
        bool Sketch;
        std::string Attribute;
        std::string Feature;
    };
    // Some rows are irregular: TopPads yields the attribute TopPadsBoss without the Sw prefix, and
    // TopKeepouts loses its plural s. A name outside the table falls back to a rule, Sw + name +
    // Boss or Sketch, so Stiffener gives SwStiffenerBoss and the feature name stays Stiffener.
    const std::vector<Case> cases = {
        {"TopPads", false, "TopPadsBoss", "TopPads"},
        {"TopPads", true, "SwTopPadsSketch", "TopPadsSketch"},
        {"TopTracks", false, "TopTracks", "TopTracks"},
        {"BottomOverlayText", false, "BottomSilkScreenTextBoss", "BottomOverlayText"},
        {"Vias", true, "SwViasSketch", "ViasSketch"},
        {"TopKeepouts", false, "SwTopKeepoutBoss", "TopKeepout"},
        {"BottomKeepouts", true, "SwBottomKeepoutSketch", "BottomKeepoutSketch"},
        // Not in the table, also when it differs from a row only in case.
        {"Stiffener", false, "SwStiffenerBoss", "Stiffener"},
        {"Stiffener", true, "SwStiffenerSketch", "StiffenerSketch"},
        {"topPads", false, "SwtopPadsBoss", "topPads"},
    };
    for (const Case& c : cases) {
        std::string attribute;
        std::string feature;
        PcbFeatureNamesFromListName(c.List, c.Sketch, attribute, feature);
        EXPECT_EQ(attribute, c.Attribute) << c.List << " " << c.Sketch;
        EXPECT_EQ(feature, c.Feature) << c.List << " " << c.Sketch;
    }
}

TEST(SwFeatureNames, UpdateActionsGiveTheFeatureTypeAndAttributeText)
{
    struct Case {
        TUpdateAction Action;
        std::string Type;
        std::string Text;
    };
    const std::vector<Case> cases = {
        {uaCUTOUTS, "Cut", "Sw"},
        {uaKEEPOUTS, "Boss", "SwKeepout"},
        {uaHEIGHTRULES, "Boss", "SwHeightRule"},
        {uaNONPLATEDMTGHOLES, "Cut", "SwNpthMhCutAttribute"},
        {uaVIAHOLES, "Cut", "SwViaHoleCutAttribute"},
        {uaOUTLINETOPTRACKS, "Boss", "TopTracks"},
        {uaOUTLINEBOTTOMPOLYGONS, "Boss", "BottomPolygon"},
        {uaOUTLINEBOTTOMSILKTEXT, "Boss", "BottomSilkText"},
        // Actions without a feature of their own leave the caller's values.
        {uaBOARDOUTLINE, "keep", "keep"},
        {uaANYPCBFEATURE, "keep", "keep"},
        {uaOUTLINETOPSOLDERMASK, "keep", "keep"},
        {uaNOACTION, "keep", "keep"},
    };
    for (const Case& c : cases) {
        // Both outputs start with a marker, so an action that writes nothing is told apart from
        // one that writes an empty string.
        std::string type = "keep";
        std::string text = "keep";
        FeatureTypeAndAttributeForUpdateAction(c.Action, type, text);
        EXPECT_EQ(type, c.Type) << c.Action;
        EXPECT_EQ(text, c.Text) << c.Action;
    }
    // The tracks' boss attribute is what the update looks for.
    std::string attribute, feature, type, text;
    PcbFeatureNamesFromListName("BottomTracks", false, attribute, feature);
    FeatureTypeAndAttributeForUpdateAction(uaOUTLINEBOTTOMTRACKS, type, text);
    // A substring is enough here: the attribute name may carry extra text, such as a Boss suffix,
    // around what the update searches for.
    EXPECT_NE(attribute.find(text), std::string::npos);
    // Pins the number itself, so an action inserted ahead of uaNOACTION that shifts the
    // enumeration fails here.
    EXPECT_EQ(uaNOACTION, 28);
}

class SwFeatureTagging : public SwDocumentFixture {
protected:
    // Set up after the base fixture, whose app it needs, and before a test body runs.
    std::shared_ptr<IAttributeDef> definition =
        test_support::RegisterDefinition(*app, kSwAttributeDefinitionName, kSwAttributeParameters);
};

TEST_F(SwFeatureTagging, FeatureNamePrefixesByType)
{
    auto part = app->INewPart();
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Extrusion", "Extrude"}, {"ProfileFeature", "Sketch"}, {"Boss", "BossExtrude"},
        {"Cut", "CutExtrude"},    {"Reference", "Part"},        {"RefPlane", "Feature"}};
    int n = 0;
    for (const auto& [type, prefix] : cases) {
        std::string text;
        FeatureNamePrefixForType(test_support::AddFeature(part, type, "F" + std::to_string(++n)), text);
        EXPECT_EQ(text, prefix) << type;
    }
    // The old text must be replaced even when there is no feature.
    std::string text = "stale";
    FeatureNamePrefixForType(nullptr, text);
    EXPECT_EQ(text, "Feature");
}

TEST_F(SwFeatureTagging, TaggingTheBoardOutlineTwiceRenamesTheStaleAttributeSoTheNextAttemptSucceeds)
{
    auto part = app->INewPart();
    Plate(part, test_support::FeatureNamed(part, "Front Plane"));
    // Reopening gives a new document object, so the extrusion is looked up again by name instead
    // of keeping the one from before the save.
    part = Reopen(part, "Board.SLDPRT");
    ASSERT_TRUE(part);
    auto extrusion = test_support::FeatureNamed(part, "Boss-Extrude1");
    ASSERT_TRUE(extrusion);

    std::string message;
    ASSERT_TRUE(AssignBoardOutlineAttributes(definition, part, extrusion, "BoardOutline", message)) << message;
    EXPECT_EQ(extrusion->Name(), "BoardOutline");
    EXPECT_EQ(extrusion->Description(), "Extrude for BoardOutline");
    EXPECT_TRUE(test_support::FeatureNamed(part, "BoardOutlineSketch"));
    std::shared_ptr<IFeature> found;
    // The lookup goes by the attribute and must lead back to the very same feature object.
    GetBoardOutlineExtrudeFeature(definition, part, found);
    EXPECT_EQ(found, extrusion);

    part = Reopen(part, "Board.SLDPRT");
    extrusion = test_support::FeatureNamed(part, "BoardOutline");
    // The attribute from the first tagging was saved with the part and still holds the name. The
    // call fails, but it also renames that attribute feature with the suffix _UnknownAttribute,
    // which frees the name.
    EXPECT_FALSE(AssignBoardOutlineAttributes(definition, part, extrusion, "BoardOutline", message));
    EXPECT_EQ(message, "Attribute name is used in the Feature manager: SwBoardOutlineExtrudeAttribute (may not be "
                       "unique) | feature renamed to : SwBoardOutlineExtrudeAttribute_UnknownAttribute");
    EXPECT_TRUE(test_support::FeatureNamed(part, "SwBoardOutlineExtrudeAttribute_UnknownAttribute"));

    // Same arguments as the failed call; they work now because the name is free again.
    EXPECT_TRUE(AssignBoardOutlineAttributes(definition, part, extrusion, "BoardOutline", message)) << message;
}

TEST_F(SwFeatureTagging, ComponentOutlineTaggingNamesTheFeatureAndItsSketch)
{
    auto part = app->INewPart();
    auto extrusion = Plate(part, test_support::FeatureNamed(part, "Front Plane"));
    std::string message;
    ASSERT_TRUE(AssignPcbPartOutlineAttributes(definition, part, extrusion, message)) << message;
    EXPECT_EQ(extrusion->Name(), "PcbCompOutlineFeature");
    EXPECT_TRUE(test_support::FeatureNamed(part, "PcbCompOutlineFeatureSketch"));
    std::string element;
    GetFeatureAttributeParamValue(definition, extrusion, kSwElementNameParam, element);
    EXPECT_EQ(element, "PcbCompOutlineFeature");
    // A name in use fails with the reason and renames nothing.
    auto other = Plate(part, test_support::FeatureNamed(part, "Right Plane"));
    const std::string before = other->Name();
    // Part outline tagging has a fixed attribute name, so a second extrusion in the same part
    // collides with the first.
    EXPECT_FALSE(AssignPcbPartOutlineAttributes(definition, part, other, message));
    EXPECT_NE(message.find("SwPcbPartExtrudeAttribute"), std::string::npos);
    EXPECT_EQ(other->Name(), before);
}
