/*
 * Checks creating, assigning and reading the attributes that mark features and components, along
 * with the rules that derive meaning from their names. The fixture registers a definition, makes a
 * part and records every dialog, so a test can tell an error returned in a message from one shown
 * in a box. Injected faults make single SolidWorks calls refuse, raise or do nothing, and must be
 * cleared before normal work goes on. The SwAttributeNames tests use no part: they run tables of
 * names through the rules, where the order of the checks decides the result.
 */
#include <gtest/gtest.h>

#include "platform/vcl/sim/RecordingResponder.h"
#include "solidworks/SwAttributeNames.h"
#include "solidworks/SwAttributes.h"
#include "support/SldWorksTestSupport.h"

namespace {

// Gives every parameter the string type and registers the definition after the last one has been
// added. The list type is left open because the own and the IDF parameter lists are both passed
// in.
std::shared_ptr<IAttributeDef> registerOwn(ISldWorks& app, const char* name, const auto& parameters)
{
    auto definition = app.IDefineAttribute(name);
    for (const char* parameter : parameters)
        definition->AddParameter(parameter, kSwParamTypeString, 0, 0);
    definition->Register();
    return definition;
}

// The part is the default document for Tag; a test can name another model. The order of the
// members matters, since the definition and the part need the application, which in turn needs sw.
class SwAttributes : public ::testing::Test {
protected:
    std::shared_ptr<IAttribute> Tag(const std::shared_ptr<IDispatch>& entity, const std::string& name,
                                    const std::string& element, const std::shared_ptr<IModelDoc2>& model = {})
    {
        std::string message;
        std::shared_ptr<IAttribute> attribute;
        CreateAttributeInstance(definition, model ? model : part, entity, name, element, message, attribute);
        EXPECT_TRUE(attribute) << name << ": " << message;
        return attribute;
    }
    std::shared_ptr<sim::SimFeature> Feature(const std::string& type, const std::string& name)
    {
        return test_support::AddFeature(part, type, name);
    }

    test_support::SimSolidWorks sw;
    std::shared_ptr<sim::SimSldWorks> app = sw.App();
    std::shared_ptr<IAttributeDef> definition = registerOwn(*app, kSwAttributeDefinitionName, kSwAttributeParameters);
    std::shared_ptr<IModelDoc2> part = app->INewPart();
    sim::RecordingResponder responder;
    // The shared pointer gets a deleter that does nothing, because the responder is a member and
    // not on the heap. Being declared after it, this member is destroyed first and does not
    // outlive the responder.
    ScopedDialogResponder scopedResponder{std::shared_ptr<IDialogResponder>(&responder, [](IDialogResponder*) {})};
};

}  // namespace

TEST_F(SwAttributes, CreateAttributeInstanceWritesTheElementNameOrSaysTheNameIsUsed)
{
    auto extrusion = Feature("Extrusion", "Boss-Extrude1");
    // The leftover text must be emptied on success, so a caller can tell from the message whether
    // the name was refused.
    std::string message = "stale";
    std::shared_ptr<IAttribute> attribute;
    CreateAttributeInstance(definition, part, extrusion, kSwBoardOutlineExtrudeAttribute, kSwPcbOutlineFeatureElement,
                            message, attribute);
    ASSERT_TRUE(attribute);
    EXPECT_EQ(message, "");
    std::string value;
    GetAttributeParamValue(attribute, kSwElementNameParam, value);
    EXPECT_EQ(value, "PcbOutlineFeature");

    // Any feature's name, in any case, blocks the attribute.
    for (const char* name : {"SwBoardOutlineExtrudeAttribute", "boss-extrude1"}) {
        CreateAttributeInstance(definition, part, extrusion, name, kSwPcbOutlineFeatureElement, message, attribute);
        EXPECT_FALSE(attribute);
        EXPECT_EQ(message, std::string("Attribute name is used in the Feature manager: ") + name + " (may not be unique)");
    }
}

TEST_F(SwAttributes, FailedElementNameWriteLeavesNoAttributeBehind)
{
    auto cut = Feature("Cut", "Cut-Extrude1");
    std::string message;
    std::shared_ptr<IAttribute> attribute;
    for (sim::SwFault fault : {sim::SwFault::Refuse, sim::SwFault::Raise}) {
        // The part after the colon limits the fault to one parameter, so the instance is created
        // and only the writing of its element name fails.
        sw.Runtime().Faults().Set("IParameter.SetStringValue2:SwElementName", fault);
        // A refused write returns normally, while an exception passes on to the caller. The
        // clean-up has to happen on both paths, as the checks below apply to each.
        if (fault == sim::SwFault::Raise) {
            EXPECT_THROW(CreateAttributeInstance(definition, part, cut, kSwPthMhCutAttribute, kSwAdHoleCutElement,
                                                 message, attribute),
                         rtl::Exception);
        } else {
            CreateAttributeInstance(definition, part, cut, kSwPthMhCutAttribute, kSwAdHoleCutElement, message, attribute);
        }
        EXPECT_FALSE(attribute);
        // The instance SolidWorks made is gone again: its name is free and the cut carries nothing.
        EXPECT_FALSE(part->FeatureManager()->IsNameUsed(kSwPthMhCutAttribute));
        EXPECT_FALSE(FeatureHasAttribute(definition, cut));
    }
    sw.Runtime().Faults().ClearAll();
    // The same name works once the fault is gone, which it could not if a failed attempt had left
    // its attribute behind.
    CreateAttributeInstance(definition, part, cut, kSwPthMhCutAttribute, kSwAdHoleCutElement, message, attribute);
    EXPECT_TRUE(attribute);
}

TEST_F(SwAttributes, AssignAttributeToEntityKeepsOnlyWhatReadsBack)
{
    auto boss = Feature("Boss", "Boss1");
    std::string message;
    std::shared_ptr<IAttribute> attribute;
    AssignAttributeToEntity(definition, part, boss, kSwTopKeepoutBoss, "Keepout", message, attribute);
    EXPECT_TRUE(attribute);
    // A write that reports success but does not take reads back as the unset value "SwElementName":
    // another element name is refused, the same one in another case is kept.
    sw.Runtime().Faults().Set("IParameter.SetStringValue2", sim::SwFault::Ignore);
    AssignAttributeToEntity(definition, part, boss, kSwBottomKeepoutBoss, "Keepout", message, attribute);
    EXPECT_FALSE(attribute);
    AssignAttributeToEntity(definition, part, boss, "SwKeepoutBoss3", "SWELEMENTNAME", message, attribute);
    // Nothing was written here either, but the unset value equals the requested name apart from
    // case, so the check by reading back accepts it.
    EXPECT_TRUE(attribute);
}

TEST_F(SwAttributes, PartDataAttributeOnAComponent)
{
    long errors = 0;
    long warnings = 0;
    // The component needs a part file, so the fixture's part is saved before the assembly refers
    // to it.
    const std::string file = (std::filesystem::path(app->GetDataFolder(true)) / "R0603.SLDPRT").string();
    ASSERT_TRUE(part->Extension()->SaveAs(file, 0, 1, errors, warnings));
    auto assembly = app->INewAssembly();
    auto component = std::dynamic_pointer_cast<IAssemblyDoc>(assembly)->AddComponent4(file, "", 0, 0, 0);

    std::string message;
    std::shared_ptr<IAttribute> attribute;
    CreatePartDataAttribute(definition, assembly, component, "R1Attribute", kSwPcbPartElement, "R1", "0603", "RES0603",
                            "10k", kSwComponentTypeElectrical, message, attribute);
    ASSERT_TRUE(attribute);
    std::string element, designator, footprint, package, partNumber, type, type2, name;
    ASSERT_TRUE(GetComponentPartData(definition, component, element, designator, footprint, package, partNumber, type,
                                     type2, name));
    // The component type is passed once and comes back in both type outputs. The last value is the
    // name of the attribute itself, not a parameter.
    EXPECT_EQ((std::vector<std::string>{element, designator, footprint, package, partNumber, type, type2, name}),
              (std::vector<std::string>{"PcbPart", "R1", "0603", "RES0603", "10k", "Electrical", "Electrical",
                                        "R1Attribute"}));

    // A used name: the message, no attribute and no box.
    CreatePartDataAttribute(definition, assembly, component, "r1attribute", kSwPcbPartElement, "R1", "", "", "", "",
                            message, attribute);
    EXPECT_FALSE(attribute);
    EXPECT_EQ(message, "Attribute name is used in the Feature manager: r1attribute (may not be unique)");
    EXPECT_TRUE(responder.Requests().empty());

    // Exceptions are shown; one while assigning still returns the attribute with what was written.
    sw.Runtime().Faults().Set("IAttributeDef.CreateInstance5", sim::SwFault::Raise);
    CreatePartDataAttribute(definition, assembly, component, "R2Attribute", kSwPcbPartElement, "R2", "", "", "", "",
                            message, attribute);
    EXPECT_FALSE(attribute);
    sw.Runtime().Faults().ClearAll();
    // Only the footprint write fails. The designator is written before it, so it is still there
    // when the attribute is read below.
    sw.Runtime().Faults().Set("IParameter.SetStringValue2:SwFootprint", sim::SwFault::Raise);
    CreatePartDataAttribute(definition, assembly, component, "R3Attribute", kSwPcbPartElement, "R3", "0603", "", "",
                            "", message, attribute);
    ASSERT_TRUE(attribute);
    std::string value;
    GetAttributeParamValue(attribute, kSwDesignatorParam, value);
    EXPECT_EQ(value, "R3");
    // Two boxes for three unsuccessful calls: the used name was reported through the message
    // alone, the two exceptions through a box each.
    ASSERT_EQ(responder.Requests().size(), 2u);
    EXPECT_EQ(responder.Requests()[0].Text,
              "Exception creating attribute  : R2Attribute | The call IAttributeDef.CreateInstance5 failed");
    EXPECT_EQ(responder.Requests()[0].Type, mtError);
    EXPECT_EQ(responder.Requests()[1].Text,
              "Exception assigning attribute values : The call IParameter.SetStringValue2 failed");
}

TEST_F(SwAttributes, ReadersGiveEmptyResultsForWhatIsNotThere)
{
    auto cut = Feature("Cut", "Cut1");
    auto plain = Feature("Cut", "Cut2");
    auto attribute = Tag(cut, "SwCutOutAttribute", kSwCutOutCutElement);

    std::shared_ptr<IAttribute> found;
    // The name is matched without case, so the lower-case text finds the same attribute object.
    GetEntityAttributeByName(definition, cut, "swcutoutattribute", found);
    EXPECT_EQ(found, attribute);
    GetEntityAttributeByName(definition, cut, "Other", found);
    EXPECT_FALSE(found);
    GetEntityAttribute(definition, part, found);  // a document owns no attributes
    EXPECT_FALSE(found);
    sw.Runtime().Faults().Set("IEntity.FindAttribute", sim::SwFault::Raise);
    // An exception during the search is turned into an empty result, and the attribute found
    // earlier must not remain in the variable.
    GetEntityAttribute(definition, cut, found);
    EXPECT_FALSE(found);
    sw.Runtime().Faults().ClearAll();

    // Begins with a leftover, so a feature without an attribute has to clear the text and not
    // merely leave it alone.
    std::string value = "stale";
    GetFeatureAttributeParamValue(definition, plain, kSwElementNameParam, value);
    EXPECT_EQ(value, "");
    GetAttributeParamValue(nullptr, kSwElementNameParam, value);
    EXPECT_EQ(value, "");
    EXPECT_FALSE(SetAttributeParamValue(nullptr, kSwDesignatorParam, "U1"));
    // Writing to a parameter that the definition does not have gives false, the same as writing to
    // no attribute at all.
    EXPECT_FALSE(SetAttributeParamValue(attribute, "NoSuchParameter", "U1"));

    // The IDF flavour lacks the source file parameter: it reads as ''.
    auto idf = registerOwn(*app, kSwIdfAttributeDefinitionName, kSwIdfAttributeParameters);
    std::string message;
    std::shared_ptr<IAttribute> idfAttribute;
    CreateAttributeInstance(idf, part, plain, "IdfHole", kSwIdfDrilledHoleCutElement, message, idfAttribute);
    ASSERT_TRUE(idfAttribute);
    GetFeatureAttributeParamValue(idf, plain, kSwSourcePcbFilenameParam, value);
    EXPECT_EQ(value, "");
    EXPECT_TRUE(IsDrilledHoleCutFeature(idf, plain));
    // The feature is tagged under the IDF definition alone. Asked with the other definition it has
    // no attribute, so it is not a drilled hole either.
    EXPECT_FALSE(IsDrilledHoleCutFeature(definition, plain));

    // All eight outputs are filled beforehand, because a missing attribute must empty each of
    // them. Joining them below makes one comparison enough.
    std::string element = "x", designator = "x", footprint = "x", package = "x", partNumber = "x", type = "x",
                type2 = "x", name = "x";
    ReadPartDataAttribute(nullptr, element, designator, footprint, package, partNumber, type, type2, name);
    EXPECT_EQ(element + designator + footprint + package + partNumber + type + type2 + name, "");
}

TEST_F(SwAttributes, OwnAttributesAndDeletedOwners)
{
    auto boss = Feature("Boss", "Boss1");
    auto attribute = Tag(boss, "SwTopKeepoutBoss", "Keepout");
    auto foreign = test_support::RegisterDefinition(*app, "Foreign", {"Colour"});
    // A second attribute on the same boss, made from a definition with other parameters, so
    // ownership has to be judged by the attribute and not by its feature.
    auto other = foreign->CreateInstance5(part, boss, "ForeignTag", kSwAttributeInstanceOptions, 2);

    EXPECT_TRUE(AttributeHasElementName(attribute));
    EXPECT_TRUE(IsOwnAttribute(attribute));
    EXPECT_FALSE(IsOwnAttribute(other));
    EXPECT_FALSE(IsOwnAttribute(nullptr));
    sw.Runtime().Faults().Set("IAttribute.GetParameter", sim::SwFault::Raise);
    // An exception while reading counts as having no element name, and its text is shown in a box.
    EXPECT_FALSE(AttributeHasElementName(attribute));
    ASSERT_EQ(responder.Requests().size(), 1u);
    EXPECT_EQ(responder.Requests()[0].Text, "The call IAttribute.GetParameter failed");
    sw.Runtime().Faults().ClearAll();

    EXPECT_TRUE(HasSwAttributeName(definition, boss));
    auto renamed = Feature("Boss", "Boss2");
    Tag(renamed, "Keepout_tagsw", "Keepout");
    // The letters "sw" may stand anywhere and in any case: "Keepout_tagsw" is accepted,
    // "PanelFeature" is not.
    EXPECT_TRUE(HasSwAttributeName(definition, renamed));
    auto untagged = Feature("Boss", "Boss3");
    Tag(untagged, "PanelFeature", "Panel");
    EXPECT_FALSE(HasSwAttributeName(definition, untagged));

    EXPECT_FALSE(IsAttributeEntityDeleted(attribute));
    // No attribute is not the same as a deleted owner, so null gives false.
    EXPECT_FALSE(IsAttributeEntityDeleted(nullptr));
    ASSERT_TRUE(sim::SimDocOf(part)->DeleteFeature(boss));
    // The attribute outlives its boss when that is deleted, and the same pointer now reports the
    // loss.
    EXPECT_TRUE(IsAttributeEntityDeleted(attribute));
}

TEST(SwAttributeNames, ElementNameTests)
{
    struct Case {
        const char* element;
        bool drilledHole;
        bool holeOrCutOut;
    };
    // Element names are compared whole and with case, so "swadholecut" and "SwCutOutCut2" match
    // nothing. The two tests overlap in "SwAdHoleCut" alone: the IDF hole is only a drilled hole,
    // the cut-out only the second kind.
    const Case cases[] = {
        {"SwIdfDrilledHoleCut", true, false}, {"SwAdHoleCut", true, true},     {"SwCutOutCut", false, true},
        {"swadholecut", false, false},        {"SwCutOutCut2", false, false}, {"", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsDrilledHoleCutName(c.element), c.drilledHole) << c.element;
        EXPECT_EQ(IsAdHoleOrCutOutName(c.element), c.holeOrCutOut) << c.element;
    }
    // Either "rigid" or "flex" is enough, anywhere in the name and in any case.
    for (const char* name : {"RigidFlex1", "board_flex", "RIGID"})
        EXPECT_TRUE(IsRigidFlexName(name)) << name;
    for (const char* name : {"Board", "Flx", ""})
        EXPECT_FALSE(IsRigidFlexName(name)) << name;
}

TEST(SwAttributeNames, HoleTypeAndPlatingFromAttributeName)
{
    struct Case {
        const char* name;
        THoleType holeType;
        TPlatingStyle plating;
    };
    // The hole type goes by the first marker that matches, so "mtg_pin" is a mounting hole
    // although it also names a pin. Plating is psPTH unless the name says otherwise, which is why
    // the via name without a plating mark and even the empty name get it. A name with no known
    // marker is htOTHER.
    const Case cases[] = {
        {kSwPthMhCutAttribute, htMTG, psPTH},
        {kSwNpthMhCutAttribute, htMTG, psNPTH},
        {kSwPthPinHoleCutAttribute, htPIN, psPTH},
        {kSwNpthPinHoleCutAttribute, htPIN, psNPTH},
        {kSwPthViaHoleCutAttribute, htVIA, psPTH},
        {kSwNpthViaHoleCutAttribute, htVIA, psNPTH},
        {kSwViaHoleCutAttribute, htVIA, psPTH},
        {kSwPthToolingHoleCutAttribute, htTOOL, psPTH},
        {kSwNpthToolingHoleCutAttribute, htTOOL, psNPTH},
        {kSwPthOtherHoleCutAttribute, htOTHER, psPTH},
        {kSwNpthOtherHoleCutAttribute, htOTHER, psNPTH},
        {"SwMhViaCut", htMTG, psPTH},  // "MH" is tested before "VIA"
        {"mtg_pin", htMTG, psPTH},
        {"", htOTHER, psPTH},
    };
    for (const Case& c : cases) {
        // No row expects these starting values, so both outputs must be written for every name,
        // the empty one included.
        THoleType holeType = htNONE;
        TPlatingStyle plating = psNONE;
        HoleTypeFromAttributeName(c.name, holeType, plating);
        EXPECT_EQ(holeType, c.holeType) << c.name;
        EXPECT_EQ(plating, c.plating) << c.name;
    }
}

TEST(SwAttributeNames, LayerNameFromAttributeName)
{
    struct Case {
        const char* name;
        const char* layer;
    };
    // The order of the checks shows in the first row, where "Top" wins although "Bottom" stands
    // earlier in the text. A name without a layer word, such as "SwKeepout", gives "Top" as well.
    const Case cases[] = {
        {"SwBottomTopPads", "Top"},  // "Top" is tested first
        {"SwBottomKeepoutBoss", "Bottom"},
        {"topPadsBoss", "Top"},  // case matters: the default
        {"SwAllLayers", "All"},
        {"SwBothSides", "Both"},
        {"SwInnerPlane", "Inner"},
        {"SwKeepout", "Top"},
    };
    for (const Case& c : cases) {
        std::string layer = "unchanged";
        LayerNameFromAttributeName(c.name, layer);
        EXPECT_EQ(layer, c.layer) << c.name;
    }
    // An empty name leaves the layer as it was, whereas a missing attribute sets it to the default
    // "Top".
    std::string layer = "Bottom";
    LayerNameFromAttributeName("", layer);
    EXPECT_EQ(layer, "Bottom");
    GetLayerNameFromAttribute(nullptr, layer);
    EXPECT_EQ(layer, "Top");
}
