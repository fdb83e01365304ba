/*
 * Pins down how features, attributes and sketches are found in simulated SolidWorks documents:
 * which match wins, whether case counts and what a miss returns. The fixture builds a part whose
 * features carry attributes chosen so that competing rules give different answers, and tables of
 * lambdas run the finders and listers over it. Later tests save that part and place it in an
 * assembly, or build a separate model with real sketches, to cover component attributes, sketch
 * faces, extrusion data, colours and unused sketches. A recording responder collects the message
 * boxes so that they can be compared.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/vcl/sim/RecordingResponder.h"
#include "solidworks/SwAttributeNames.h"
#include "solidworks/SwAttributes.h"
#include "solidworks/SwFeatureLookups.h"
#include "support/SldWorksTestSupport.h"
#include "support/TempFolder.h"

namespace {

// Turns a null feature into text, so a table row can expect a miss in the same way as a hit.
std::string nameOf(const std::shared_ptr<IFeature>& feature)
{
    return feature ? feature->Name() : "(none)";
}

std::vector<std::string> namesOf(const SwFeatureList& features)
{
    std::vector<std::string> names;
    for (const auto& feature : features)
        names.push_back(nameOf(feature));
    return names;
}

std::vector<std::string> linesOf(const rtl::TStringList& strings)
{
    std::vector<std::string> lines;
    for (int i = 0; i < strings.Count(); ++i)
        lines.push_back(strings[i]);
    return lines;
}

// A part whose features carry the system's attributes, made directly in the simulation, in this walk
// order: a boss before the board extrusion, cuts of each kind, an untagged extrusion.
class SwFeatureLookups : public ::testing::Test {
protected:
    // Feature names, attribute names and element names differ on purpose, so a finder that
    // compares the wrong one returns another feature or none.
    void SetUp() override
    {
        // Shares its element name with Board and comes earlier in the walk, which exposes whether
        // a search goes by walk order or by feature type.
        Tagged("Boss", "Pad1", "TopPads_Attribute", "PcbOutlineFeature");
        Tagged("Extrusion", "Board", kSwBoardOutlineExtrudeAttribute, "PcbOutlineFeature")
            ->GetParameter(kSwMultiLayerFeatureTypeParam)
            ->SetStringValue2("Core", 2, "");
        // Holes and Keepout both get the designator X; the cut comes first in the walk, so finding
        // Keepout proves that bosses are searched before cuts.
        Tagged("Cut", "Holes", "BoardOutline_SwPthMhCutAttribute", kSwAdHoleCutElement)
            ->GetParameter(kSwDesignatorParam)
            ->SetStringValue2("X", 2, "");
        Tagged("Cut", "NHoles", "BoardOutline_SwNpthMhCutAttribute", kSwAdHoleCutElement);
        Tagged("Cut", "CutOuts", "SwBoardOutline_CutOuts_1", kSwCutOutCutElement);
        // The element name has extra text on both sides of the cut-out name, so it passes a
        // contains test but would fail an exact one.
        Tagged("Cut", "Extra", "SwBoardOutline_CutOuts_2", "MySwCutOutCutExt");
        Tagged("Cut", "Drills", "IdfDrills", kSwIdfDrilledHoleCutElement);
        // Differs from the element name of Drills in case alone, which keeps it out of the exact,
        // case-sensitive IDF list.
        Tagged("Cut", "LowerDrills", "IdfLower", "swidfdrilledholecut");
        // Has no attribute at all, for the rules on untagged features.
        test_support::AddFeature(part, "Extrusion", "Plain");
        Tagged("Boss", "Keepout", "TopKeepoutAttribute", "SwTopKeepoutBoss")
            ->GetParameter(kSwDesignatorParam)
            ->SetStringValue2("X", 2, "");
    }
    // Adds a feature, attaches an attribute instance to it and writes the element name unless that
    // is empty. The attribute is returned so that SetUp can go on to set a further parameter on
    // it.
    std::shared_ptr<IAttribute> Tagged(const std::string& type, const std::string& name, const std::string& attribute,
                                       const std::string& element)
    {
        auto feature = test_support::AddFeature(part, type, name);
        auto made = definition->CreateInstance5(part, feature, attribute, kSwAttributeInstanceOptions, 2);
        EXPECT_TRUE(made) << attribute;
        if (!element.empty())
            made->GetParameter(kSwElementNameParam)->SetStringValue2(element, 2, "");
        return made;
    }

    // Members are initialised in declaration order, and this order matters: app comes from sw, the
    // definition is registered on app, and the part is created by app.
    test_support::SimSolidWorks sw;
    std::shared_ptr<sim::SimSldWorks> app = sw.App();
    std::shared_ptr<IAttributeDef> definition =
        test_support::RegisterDefinition(*app, kSwAttributeDefinitionName, kSwAttributeParameters);
    std::shared_ptr<IModelDoc2> part = app->INewPart();
    sim::RecordingResponder responder;
    // The responder is a member of the fixture, so the shared pointer gets a deleter that does
    // nothing. Being declared after it, the scope object is destroyed first and never outlives the
    // responder.
    ScopedDialogResponder scopedResponder{std::shared_ptr<IDialogResponder>(&responder, [](IDialogResponder*) {})};
};

}  // namespace

TEST_F(SwFeatureLookups, EachFinderHasItsOrderAndCaseRule)
{
    using Find = std::function<void(std::shared_ptr<IFeature>&)>;
    struct Case {
        const char* Rule;
        Find Finder;
        const char* Expected;
    };
    // Several rows have more than one candidate. The value "pcboutlinefeature" is on Pad1 and
    // Board, and Board wins because extrusions are searched first. For the designator
    // "swdesignator", Board matches because its designator was never written. With the missing
    // parameter and '', Board wins over Plain by coming earlier in the walk. Plain wins the last
    // '' search because the tagged extrusions and bosses have element names that are not empty.
    const std::vector<Case> cases = {
        {"name, any case", [&](auto& f) { FindFeatureByName(part, "BOARD", f); }, "Board"},
        {"name, any case (locate)", [&](auto& f) { LocateFeatureByName(part, "nholes", f); }, "NHoles"},
        {"type and attribute name, any case",
         [&](auto& f) { GetFeatureByTypeAndAttributeName(definition, part, "extrusion", "swboardoutlineextrudeattribute", f); },
         "Board"},
        {"type and attribute name, type must fit",
         [&](auto& f) { GetFeatureByTypeAndAttributeName(definition, part, "Boss", kSwBoardOutlineExtrudeAttribute, f); },
         "(none)"},
        {"attribute text, contained",
         [&](auto& f) { FindFeatureByTypeAndAttributeText(definition, part, "Cut", "CutOuts", f); }, "CutOuts"},
        {"attribute text, case-sensitive",
         [&](auto& f) { FindFeatureByTypeAndAttributeText(definition, part, "Cut", "cutouts", f); }, "(none)"},
        {"extrusion by attribute name: a boss counts",
         [&](auto& f) { GetExtrusionByAttributeName(definition, part, "toppads_attribute", f); }, "Pad1"},
        {"parameter value: every extrusion before any boss",
         [&](auto& f) { GetFeatureByAttributeParamValue(definition, part, kSwElementNameParam, "pcboutlinefeature", f); },
         "Board"},
        {"parameter value: every boss before any cut",
         [&](auto& f) { GetFeatureByAttributeParamValue(definition, part, kSwDesignatorParam, "x", f); }, "Keepout"},
        {"parameter never written reads its name",
         [&](auto& f) { GetFeatureByAttributeParamValue(definition, part, kSwDesignatorParam, "swdesignator", f); },
         "Board"},
        {"parameter the attribute lacks reads '' and matches only ''",
         [&](auto& f) { GetFeatureByAttributeParamValue(definition, part, "SwNoSuchParameter", "", f); }, "Board"},
        {"parameter the attribute lacks matches no text",
         [&](auto& f) { GetFeatureByAttributeParamValue(definition, part, "SwNoSuchParameter", "Core", f); }, "(none)"},
        {"element name, first cut in the walk",
         [&](auto& f) { GetFeatureByElementName(definition, part, "SWADHOLECUT", f); }, "Holes"},
        {"extrusion parameter value: an untagged extrusion reads ''",
         [&](auto& f) { GetExtrusionByAttributeParamValue(definition, part, kSwElementNameParam, "", f); }, "Plain"},
        {"extrusion parameter value: cuts are not looked at",
         [&](auto& f) { GetExtrusionByAttributeParamValue(definition, part, kSwElementNameParam, kSwAdHoleCutElement, f); },
         "(none)"},
        {"board outline extrusion", [&](auto& f) { GetBoardOutlineExtrudeFeature(definition, part, f); }, "Board"},
        {"plated mounting holes", [&](auto& f) { GetMountingHoleCutFeature(definition, part, true, f); }, "Holes"},
        {"non-plated mounting holes", [&](auto& f) { GetMountingHoleCutFeature(definition, part, false, f); }, "NHoles"},
        {"nil model", [&](auto& f) { GetFeatureByTypeAndAttributeName(definition, nullptr, "Extrusion", "Board", f); },
         "(none)"},
    };
    for (const Case& c : cases) {
        // Starting from a real feature means that a finder which left its output alone on a miss
        // would report Origin instead of (none).
        auto found = test_support::FeatureNamed(part, "Origin");  // cleared on entry
        c.Finder(found);
        EXPECT_EQ(nameOf(found), c.Expected) << c.Rule;
    }
}

TEST_F(SwFeatureLookups, ListsOfTaggedFeaturesAndNames)
{
    struct Case {
        const char* What;
        std::function<void(SwFeatureList&)> Lister;
        std::vector<std::string> Expected;
    };
    // The extrusion list takes in bosses and cuts as well. For the cut lists the two flags choose
    // the kind: true, false gives cut-outs; false, true gives IDF holes; false, false gives pad
    // holes. The boss search ignores case, so "keepout" is found inside SwTopKeepoutBoss.
    const std::vector<Case> cases = {
        {"extrusions, exact types", [&](auto& l) { GetExtrusionFeatureList(part, l); },
         {"Pad1", "Board", "Holes", "NHoles", "CutOuts", "Extra", "Drills", "LowerDrills", "Plain", "Keepout"}},
        {"untagged extrusions", [&](auto& l) { GetUnattributedExtrusions(definition, part, l); }, {"Plain"}},
        {"cut-outs: contains SwCutOutCut", [&](auto& l) { GetCutFeaturesByKind(part, definition, true, false, l); },
         {"CutOuts", "Extra"}},
        {"IDF holes: exactly SwIdfDrilledHoleCut", [&](auto& l) { GetCutFeaturesByKind(part, definition, false, true, l); },
         {"Drills"}},
        {"pad holes: exactly SwAdHoleCut", [&](auto& l) { GetCutFeaturesByKind(part, definition, false, false, l); },
         {"Holes", "NHoles"}},
        {"bosses containing an element name", [&](auto& l) { GetBossFeaturesByElementName(part, definition, "keepout", l); },
         {"Keepout"}},
    };
    for (const Case& c : cases) {
        SwFeatureList list;
        c.Lister(list);
        EXPECT_EQ(namesOf(list), c.Expected) << c.What;
    }

    SwFeatureList cuts;
    // Six cuts are collected, with the type matched in any case; removing the two pad hole cuts,
    // also in any case, leaves four in their old order.
    GetFeaturesOfType(part, "CUT", cuts);
    RemoveFeaturesByElementName(definition, "swadholecut", cuts);
    EXPECT_EQ(namesOf(cuts), (std::vector<std::string>{"CutOuts", "Extra", "Drills", "LowerDrills"}));

    rtl::TStringList names;
    FeatureAttributeNamesToList(definition, {test_support::FeatureNamed(part, "Board"), test_support::FeatureNamed(part, "Plain")},
                                names);
    // Appends to the lines already in the list. An untagged feature is written as plain "Plain" by
    // the attribute call above, but as "Plain=" here, so code that splits at the equals sign must
    // handle both forms.
    GetFeatureElementNamesOfType(definition, part, "Extrusion", names);
    EXPECT_EQ(linesOf(names), (std::vector<std::string>{"Board=SwBoardOutlineExtrudeAttribute", "Plain",
                                                        "Board=PcbOutlineFeature", "Plain="}));
}

TEST_F(SwFeatureLookups, AttributesOfTheDocument)
{
    SwAttributeList attributes;
    GetModelAttributeList(part, attributes);
    // Ten features were added and Plain has no attribute, which leaves nine. They come in the
    // order of creation, so index 1 is the one on Board.
    ASSERT_EQ(attributes.size(), 9u);
    EXPECT_EQ(attributes[1]->GetName(), kSwBoardOutlineExtrudeAttribute);
    std::shared_ptr<IAttribute> found;
    GetAttributeByName(part, "idfdrills", found);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->GetName(), "IdfDrills");
    GetOwnAttributeByName(part, "IDFDRILLS", found);
    EXPECT_EQ(found->GetName(), "IdfDrills");
    // An attribute has a feature of its own in the tree, named after it. That feature converts to
    // the attribute, while the cut Drills that carries it does not and clears the result.
    auto attributeFeature = test_support::FeatureNamed(part, "IdfDrills");
    GetAttributeFromFeature(attributeFeature, found);
    EXPECT_TRUE(found);
    GetAttributeFromFeature(test_support::FeatureNamed(part, "Drills"), found);
    EXPECT_FALSE(found);

    // In an assembly: the board part's attribute and the placed parts (tagged "PcbPart" or not yet).
    test_support::TempFolder folder("vantrel-lookups");
    long errors = 0;
    long warnings = 0;
    // The part needs a file path before it can be placed, because the components below are added
    // by path name.
    ASSERT_TRUE(part->Extension()->SaveAs((folder.Path() / "Board.SLDPRT").string(), 0, 1, errors, warnings));
    auto assembly = app->INewAssembly();
    // Places the same part file once more and tags that component, not the part, so the four
    // components differ only in their own attributes.
    auto add = [&](const std::string& attributeName, const std::string& element) {
        auto component = std::dynamic_pointer_cast<IAssemblyDoc>(assembly)->AddComponent4(part->GetPathName(), "", 0, 0, 0);
        auto attribute = definition->CreateInstance5(assembly, component, attributeName, 1, 2);
        if (!element.empty())
            attribute->GetParameter(kSwElementNameParam)->SetStringValue2(element, 2, "");
    };
    EXPECT_FALSE(HasBoardOutlinePartAttribute(assembly));
    add("R1_Attribute", kSwPcbPartElement);
    add(kSwBoardOutlinePartAttribute, kSwBoardOutlinePartElement);
    add("R2_Attribute", "");
    add("Panel", "PanelPart");
    EXPECT_TRUE(HasBoardOutlinePartAttribute(assembly));
    SwAttributeList parts;
    GetPcbPartAttributes(assembly, parts);
    // R1 counts through its PcbPart element and R2 because no element was written; the outline and
    // panel components are left out.
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[1]->GetName(), "R2_Attribute");
    SwAttributeList components;
    GetComponentPartAttributes(assembly, components);
    EXPECT_EQ(components.size(), 3u);
    GetBoardOutlinePartAttribute(assembly, found);
    EXPECT_EQ(found->GetName(), kSwBoardOutlinePartAttribute);
    // The variable still holds the outline attribute, so the null shows that it is cleared.
    // Neither the attribute name Panel nor the element name PanelPart is enough for a match here.
    GetPanelPartAttribute(assembly, found);
    EXPECT_FALSE(found);

    // Children of the root: documents, the first one and its file.
    std::vector<std::shared_ptr<IModelDoc2>> documents;
    GetRootComponentChildDocs(assembly, documents);
    // One entry per component, although all four share a single file: documents are not reduced to
    // distinct ones.
    EXPECT_EQ(documents.size(), 4u);
    std::string path;
    GetFirstComponentPath(assembly, path);
    EXPECT_EQ(path, part->GetPathName());
    // An assembly without components must empty the path left by the previous call.
    GetFirstComponentPath(app->INewAssembly(), path);
    EXPECT_EQ(path, "");
    SwFeatureList fromChildren;
    GetAttributedFeatures(assembly, definition, fromChildren, true);
    // The nine tagged features are gathered again for each of the four components, giving 36;
    // Plain is skipped.
    EXPECT_EQ(fromChildren.size(), 4u * 9u);

    // A part has no root component: the box, and nothing.
    std::vector<std::shared_ptr<IComponent2>> children;
    // Starts at -1 so that the expected 0 must have been written by the call.
    int count = -1;
    GetRootComponentChildren(part, children, count);
    EXPECT_EQ(count, 0);
    // The responder has recorded since the fixture was built, so a count of one also shows that
    // the assembly lookups above raised no box.
    ASSERT_EQ(responder.Requests().size(), 1u);
    EXPECT_EQ(responder.Requests()[0].Text, "Problem getting Children from Root Component");
    EXPECT_EQ(responder.Requests()[0].Type, mtError);
}

TEST_F(SwFeatureLookups, SketchesAndFeatureData)
{
    // A board on the Front plane; a boss sketched on its top face; a revolution; sketches left unused.
    auto model = app->INewPart();
    test_support::OpenSketch(model, test_support::FeatureNamed(model, "Front Plane"));
    test_support::DrawRectangle(model, 0, 0, 0.05, 0.03);
    // SolidWorks lengths are in metres, so this board is 1.6 mm thick. The sketch is drawn before
    // the extrusion because the extrusion is made from it.
    auto board = test_support::Extrude(model, {.Depth = 0.0016, .Reverse = true});
    auto top = test_support::FaceWithNormal(board, 0, 0, 1);
    test_support::OpenSketch(model, top);
    test_support::DrawRectangle(model, 0.01, 0.01, 0.02, 0.02);
    // The flipped start offset is what later reads back as a negative value, -0.002.
    auto boss = test_support::Extrude(model, {.Depth = 0.0001, .StartOffset = 0.002, .FlipStartOffset = true});
    test_support::OpenSketch(model, test_support::FeatureNamed(model, "Top Plane"));
    auto manager = model->SketchManager();
    // A half circle of radius 0.001 around the origin, from the left end to the right end; the
    // line below closes it along the diameter.
    manager->CreateArc(0, 0, 0, -0.001, 0, 0, 0.001, 0, 0, 1);
    auto mark = model->SelectionManager()->CreateSelectData();
    // The mark tells the revolve which selected entity is the axis. The same line both closes the
    // profile and serves as axis, and 6.28 radians is about a full turn, so the result is a
    // sphere.
    mark->SetMark(kSwMarkRevolveAxis);
    manager->CreateLine(-0.001, 0, 0, 0.001, 0, 0)->Select4(false, mark);
    auto sphere = model->FeatureManager()->FeatureRevolve2(true, false, 6.28, 0);
    ASSERT_TRUE(sphere);
    for (const char* name : {"Route_Keepout_1", "Notes"}) {
        auto drawn = test_support::OpenSketch(model, test_support::FeatureNamed(model, "Front Plane"));
        // Closes the sketch without building a feature on it, which leaves it unused for the
        // checks at the end.
        model->InsertSketch2(true);
        std::dynamic_pointer_cast<IFeature>(drawn)->SetName(name);
    }
    auto patterned = test_support::FeatureNamed(model, "Notes");
    auto pattern = test_support::AddFeature(model, "LPattern", "LPattern1");
    // Makes the pattern depend on Notes, so the sketch has a dependent feature but still no solid
    // built on it.
    sim::SimDocOf(model)->Link(std::dynamic_pointer_cast<sim::SimFeature>(patterned), pattern);

    std::shared_ptr<IFeature> profile;
    GetProfileFeatureOfFeature(boss, profile);
    EXPECT_EQ(nameOf(profile), "Sketch2");
    std::shared_ptr<ISketch> sketch;
    GetFeatureSketch(boss, sketch);
    // The sketch and its profile feature are two interfaces of one object, so casting one must
    // give the same pointer.
    EXPECT_EQ(std::dynamic_pointer_cast<IFeature>(sketch), profile);
    GetFeatureSketch(test_support::FeatureNamed(model, "Front Plane"), sketch);
    EXPECT_FALSE(sketch);

    // The face a feature's sketch lies on; a sketch on a plane hands out the plane but is no face.
    std::shared_ptr<IDispatch> entity;
    EXPECT_TRUE(GetSketchPlaneFace(model, boss, entity));
    // Compared by identity: the boss must hand back the very face it was sketched on, not merely
    // an equal one.
    EXPECT_EQ(entity, std::dynamic_pointer_cast<IDispatch>(top));
    EXPECT_FALSE(GetSketchPlaneFace(model, board, entity));
    EXPECT_EQ(entity, std::dynamic_pointer_cast<IDispatch>(test_support::FeatureNamed(model, "Front Plane")));

    EXPECT_EQ(GetExtrusionDepth(board), 0.0016);
    EXPECT_EQ(GetExtrusionStartOffset(board), 0.0);
    EXPECT_EQ(GetExtrusionStartOffset(boss), -0.002);
    // -1.0 is the answer for a feature that is not an extrusion, and below for a null one. Since
    // 0.0 is a valid offset, callers have to test for -1.0 and not for zero.
    EXPECT_EQ(GetExtrusionDepth(sphere), -1.0);
    EXPECT_EQ(GetExtrusionStartOffset(nullptr), -1.0);
    EXPECT_TRUE(IsExtrudeOrCutFeature(test_support::AddFeature(model, "bossthin", "Thin1")));
    EXPECT_FALSE(IsExtrudeOrCutFeature(sphere));
    // The type name check is case-sensitive, whereas the feature check above accepts "bossthin" in
    // lower case.
    EXPECT_FALSE(IsExtrusionTypeName("boss"));

    // Without material values of its own, the feature reads as colour 0 and fully opaque.
    EXPECT_EQ(GetEntityColour(board), 0u);
    EXPECT_EQ(GetEntityOpacity(board), 1.0);
    // The first three values are red, green and blue from 0 to 1, and the eighth is transparency.
    // Red 1.0 gives FF in the lowest byte, green 0.5 gives 127.5, rounded to 80 hex in the next,
    // and blue 0 gives 00, hence 0x0080FF. Opacity is 1 - 0.25 = 0.75.
    board->SetMaterialPropertyValues({1.0, 0.5, 0.0, 1, 1, 0.5, 0.3, 0.25, 0});
    EXPECT_EQ(GetEntityColour(board), 0x0080FFu);
    EXPECT_EQ(GetEntityOpacity(board), 0.75);

    // Unused sketches: no solid feature built on them (a pattern does not count); IDF sections by name.
    EXPECT_FALSE(IsUnusedSketch(test_support::FeatureNamed(model, "Sketch3")));
    SwFeatureList unused;
    // The sketches of the board, the boss and the sphere drop out because solids use them; Notes
    // stays in spite of its pattern.
    GetUnusedSketchList(model, unused);
    EXPECT_EQ(namesOf(unused), (std::vector<std::string>{"Route_Keepout_1", "Notes"}));
    SwFeatureList idf;
    GetIdfOutlineSketchList(model, idf);
    // Notes is just as unused but its name does not match an IDF section, so it is not listed.
    EXPECT_EQ(namesOf(idf), std::vector<std::string>{"Route_Keepout_1"});
}
