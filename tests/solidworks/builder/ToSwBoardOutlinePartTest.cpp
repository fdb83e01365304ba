// The board outline part of the sample board with its preset settings: one element extruded to the
// board thickness with its copper, mask, silk, holes, cut-outs, keepouts and height rules, its folders
// and "No_SolderMask", saved, reopened and read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "OutlineComparisonTestSupport.h"
#include "SampleTestSupport.h"
#include "platform/sldworks/sim/SimFeature.h"
#include "rtl/Strings.h"
#include "solidworks/SwAttributeNames.h"

namespace {

namespace fs = std::filesystem;
using testsupport::holds;
using Lines = std::vector<std::string>;

// Feature names and types in tree order, the default planes and origin left out.
Lines treeOf(const std::shared_ptr<IModelDoc2>& model)
{
    Lines names;
    for (auto feature = model->FirstFeature(); feature; feature = feature->GetNextFeature()) {
        const std::string type = feature->GetTypeName2();
        // Attributes and sketches ("ProfileFeature") are dropped too, which leaves folders, bodies
        // and cuts to compare.
        if (type == "RefPlane" || type == "OriginProfileFeature" || type == "Attribute" || type == "ProfileFeature")
            continue;
        names.push_back(feature->Name() + " [" + type + "]");
    }
    return names;
}

// Suppression belongs to a configuration, so the configuration is activated before the walk. It
// stays active afterwards, which matters to whoever uses the model next.
Lines suppressedIn(const std::shared_ptr<IModelDoc2>& model, const std::string& configuration)
{
    EXPECT_TRUE(model->ShowConfiguration2(configuration)) << configuration;
    Lines names;
    for (auto feature = model->FirstFeature(); feature; feature = feature->GetNextFeature())
        if (feature->IsSuppressed())
            names.push_back(feature->Name());
    return names;
}

using BoardOutlinePartSample = testsupport::SampleTest;

TEST_F(BoardOutlinePartSample, OnePartWithEveryFeatureSavedAndReadBack)
{
    auto w = initialised();
    // With a single element the board is one part, and the summary line below can be read from
    // element 0.
    ASSERT_EQ(w->fMultiLayerObjectList->Count(), 1);
    w->BuildBoardOutlinePart(false);
    // The message after the check is evaluated only when it fails, so front() is not called on an
    // empty list.
    const Lines errors = testsupport::linesOf(*w->FErrorReportList);
    EXPECT_TRUE(errors.empty()) << errors.front();
    const std::string file = (sampleDir / "Demo.SOLIDWORKS_MODEL" / "DemoOutLine.sldprt").string();
    ASSERT_EQ(w->FBoardPartFileName, file);
    // The document is examined first as the build left it open; the saved file has its turn
    // further down.
    const auto open = w->SwActivateDoc(file);
    ASSERT_TRUE(open);
    // Field 0 of the summary information is the title.
    EXPECT_EQ(open->SummaryInfo(0), "MultiLayer PCB Outline Part");
    const auto& status = *w->FStatusReportList;
    // Looks for each line on its own, so their order in the report is not tested. The last one
    // shows a prepreg, whose layer names were not written and so appear as the parameters' own
    // names.
    for (const std::string& line : Lines{"Source PCB Parameter added", "Creating PCB Features for : BoardOutline",
                                         "Added Configuration : No_SolderMask | Part : DemoOutLine.sldprt",
                                         "Layer Attribute Summary",
                                         "SwBoardOutlineExtrudeAttribute | " +
                                             w->fMultiLayerObjectList->Get(0)->fLayerObjectParamValue +
                                             " | Prepreg | UpperLayerName | LowerLayerName | Via Hole Count 0"})
        EXPECT_TRUE(holds(status, line)) << line;
    // Only the beginning is matched, because the measured time follows it.
    EXPECT_TRUE(std::any_of(status.begin(), status.end(),
                            [](const std::string& l) { return l.rfind("Time for : Create Board Outline Part ", 0) == 0; }));

    // Saved: reopened from its file.
    const auto app = server->Running();
    // Without this close the open call could hand back the document in memory, and the checks
    // below would say nothing about the file.
    app->CloseDoc(file);
    long e = 0, warn = 0;
    const auto part = app->OpenDoc6(file, swDocPART, 0, "", e, warn);
    ASSERT_TRUE(part);
    // Compares the whole filtered tree, so an extra, missing or misplaced feature fails. A folder
    // stands before the features it holds, and only the board itself is an "Extrusion"; what is
    // added to it is a "Boss" or a "Cut".
    EXPECT_EQ(treeOf(part),
              (Lines{"BoardOutline_Folder [FtrFolder]", "BoardOutline [Extrusion]", "TopConductors [Boss]",
                     "BottomConductors [Boss]", "TopSolderMask [Boss]", "BottomSolderMask [Boss]", "TopSilkScreen [Boss]",
                     "BottomSilkScreen [Boss]", "TopSilkScreenText [Boss]", "BottomSilkScreenText [Boss]",
                     "Holes [FtrFolder]", "PlatedPinHoles [Cut]", "PlatedMountingHoles [Cut]", "ViaHoles [Cut]",
                     "Plating [Boss]", "CutOuts [FtrFolder]", "BoardOutline_Cutout1 [Cut]", "BoardOutline_Cutout2 [Cut]",
                     "HeightRules [FtrFolder]", "ConnectorHeight [Boss]", "Keepouts [FtrFolder]", "TopKeepouts [Boss]",
                     "BottomKeepouts [Boss]"}));
    for (const auto& [folder, description] :
         {std::pair{"BoardOutline_Folder", "Folder for BoardOutline features"},
          std::pair{"Holes", "Folder for BoardOutline Hole features"},
          std::pair{"HeightRules", "Folder for BoardOutline Height Rule features"},
          std::pair{"Keepouts", "Folder for BoardOutline Keepout features"}})
        EXPECT_EQ(test_support::FeatureNamed(part, folder)->Description(), description);

    // The board: as deep as the board, from the base plane down, coloured, tagged with its source.
    const auto outline = test_support::FeatureNamed(part, "BoardOutline");
    // Index 5 is the highest z and index 2 the lowest, so their difference is the depth of the
    // extrusion.
    const auto box = outline->GetBox();
    ASSERT_EQ(box.size(), 6u);
    EXPECT_NEAR(box[5], 0, 1e-12);
    EXPECT_NEAR(box[5] - box[2], w->FBoardThickness, 1e-9);
    const auto values = outline->MaterialPropertyValues();
    // Red is the lowest byte of the colour, then green, then blue: 0x008000 is expected as {0,
    // 128/255, 0}.
    const rtl::TColor colour = w->fPcbColour;
    EXPECT_EQ(std::vector<double>(values.begin(), values.begin() + 3),
              (std::vector<double>{(colour & 0xFF) / 255.0, ((colour >> 8) & 0xFF) / 255.0, ((colour >> 16) & 0xFF) / 255.0}));
    auto tag = std::dynamic_pointer_cast<IEntity>(outline)->FindAttribute(w->FAttDef, 0);
    ASSERT_TRUE(tag);
    EXPECT_EQ(tag->GetName(), kSwBoardOutlineExtrudeAttribute);
    EXPECT_EQ(tag->GetParameter(kSwElementNameParam)->GetStringValue(), kSwPcbOutlineFeatureElement);
    // The tag records the full path of the board file, which links the part to its source.
    EXPECT_EQ(tag->GetParameter(kSwSourcePcbFilenameParam)->GetStringValue(), (sampleDir / "Demo.PcbDoc").string());
    // Default is checked second on purpose of order: each call leaves its configuration active, so
    // the read-back that follows works on a part with nothing suppressed.
    EXPECT_EQ(suppressedIn(part, "No_SolderMask"), (Lines{"TopSolderMask", "BottomSolderMask"}));
    EXPECT_EQ(suppressedIn(part, "Default"), Lines{});

    // Read back: the PCB's outline, its two cut-outs and four mounting holes.
    expectTheSampleBoard(*w, part);
}

TEST_F(BoardOutlinePartSample, MultilayerBoardIsAnAssemblyOfElementParts)
{
    // Has to be stored before initialised(), which returns a worker whose stack is already filled.
    store.SetBooleanInRegistry("MultiLayerMode", true);
    auto w = initialised();
    TMultiLayerObjectList& stack = *w->fMultiLayerObjectList;
    ASSERT_EQ(stack.Count(), 3);
    // The rest of the test reads separate part files and a sub-assembly, so it makes sense only
    // when the worker has chosen this layout.
    ASSERT_TRUE(w->FBoardOutlineAsAssembly);
    w->BuildBoardOutlinePart(false);
    // Reported per element as it is saved, so the lists are empty: the panel has the lines.
    const auto& items = panel().Items();
    // One known message is let through by its exact text; any other line containing "Fail" is an
    // error.
    for (const auto& item : items) {
        // The bottom element's upper copper is the plane, which is off: the gathering reports that side.
        if (item.Text != "Failed to combine Top PCB features") {
            EXPECT_EQ(item.Text.find("Fail"), std::string::npos) << item.Text;
        }
    }
    const std::string assemblyFile = (sampleDir / "Demo.SOLIDWORKS_MODEL" / "Demo_Pcb_SubAssembly.sldasm").string();
    EXPECT_EQ(stack.fMultiLayerPartAssemblyName, assemblyFile);
    ASSERT_TRUE(fs::exists(assemblyFile));

    const auto app = server->Running();
    std::vector<std::string> parts;
    for (int i = 0; i < stack.Count(); ++i) {
        const TMultiLayerObjectPtr element = stack.Get(i);
        SCOPED_TRACE(element->fLayerObjectFeatureName);
        // Remembered for the end of the test, where the names are cleared from the stack and have
        // to be found again.
        parts.push_back(element->fLayerPartName);
        const auto part = w->SwOpen(element->fLayerPartName, swDocPART);
        ASSERT_TRUE(part);
        const auto extrusion = test_support::FeatureNamed(part, element->fLayerObjectFeatureName);
        ASSERT_TRUE(extrusion);
        EXPECT_EQ(extrusion->GetTypeName2(), "Extrusion");
        auto tag = std::dynamic_pointer_cast<IEntity>(extrusion)->FindAttribute(w->FAttDef, 0);
        ASSERT_TRUE(tag);
        const auto value = [&](const char* parameter) { return tag->GetParameter(parameter)->GetStringValue(); };
        // The top element keeps the board outline's tag name, while those below it are named after
        // their own feature with the layer suffix.
        EXPECT_EQ(tag->GetName(), i == 0 ? std::string(kSwBoardOutlineExtrudeAttribute)
                                         : element->fLayerObjectFeatureName + kSwLayerAttributeSuffix);
        EXPECT_EQ(value(kSwMultiLayerFeatureNameParam), element->fLayerObjectParamValue);
        const bool prepreg = element->fLayerObjectType == ltPrePreg;
        EXPECT_EQ(value(kSwMultiLayerFeatureTypeParam), prepreg ? "Prepreg" : "Core");
        // A parameter never written reads as its own name.
        EXPECT_EQ(value(kSwUpperLayerNameParam), prepreg ? kSwUpperLayerNameParam : element->fUpperLayerName);
        EXPECT_EQ(value(kSwLowerLayerNameParam), prepreg ? kSwLowerLayerNameParam : element->fLowerLayerName);
        const auto box = extrusion->GetBox();
        ASSERT_EQ(box.size(), 6u);
        // The part keeps the element's place in the stack and does not start at z = 0: with offset
        // 0.0004 and thickness 0.0010 it spans -0.0004 to -0.0014. The components can therefore
        // share one origin.
        EXPECT_NEAR(box[5], -element->fLayerObjectOffset, 1e-9);
        EXPECT_NEAR(box[5] - box[2], element->fLayerObjectThickness, 1e-9);
        // No solder-mask configuration in multilayer mode.
        EXPECT_EQ(part->GetConfigurationNames(), Lines{"Default"});
        // Closed before the next element is opened, so the loop holds one of these parts at a
        // time.
        app->CloseDoc(element->fLayerPartName);
    }
    EXPECT_EQ(stack.Get(1)->fLayerObjectType, ltCore);

    // The assembly: one fixed component per element part, tagged for its element, and one configuration
    // per component.
    app->CloseDoc(assemblyFile);
    // Opened afresh after the close above, so the components and configurations come from the
    // saved assembly.
    const auto assembly = w->SwOpen(assemblyFile, swDocASSEMBLY);
    ASSERT_TRUE(assembly);
    Lines components;
    Lines configurations = {"Default"};
    // One pass collects both lists: the component with its tag name, and the configuration
    // expected for it. A component Inner-1 calls for a configuration Inner-1_Config beside
    // Default.
    for (const auto& child : assembly->ConfigurationManager()->ActiveConfiguration()->GetRootComponent3(true)->GetChildren()) {
        auto tag = child->FindAttribute(w->FAttDef, 0);
        components.push_back(child->Name2() + " " + (tag ? tag->GetName() : std::string("(untagged)")));
        configurations.push_back(child->Name2() + "_Config");
    }
    Lines expected;
    for (int i = 0; i < stack.Count(); ++i) {
        // The expected name is the part's file name without folder and extension, followed by the
        // instance number 1.
        const std::string name = fs::path(stack.Get(i)->fLayerPartName).stem().string();
        expected.push_back(name + "-1 " + (i == 0 ? std::string(kSwPrimaryBoardOutlineSubPartAttribute) : name + "_Attribute"));
    }
    // Compared in order, so the components must have been inserted from the top element down.
    EXPECT_EQ(components, expected);
    Lines names = assembly->GetConfigurationNames();
    // Both lists are sorted first, because the test cares which configurations exist and not in
    // what order SolidWorks lists them.
    std::sort(names.begin(), names.end());
    std::sort(configurations.begin(), configurations.end());
    EXPECT_EQ(names, configurations);

    // Read back, each element finds its own part.
    for (const auto& element : stack)
        element->fLayerPartName.clear();
    bool rigidFlex = false;
    // Fills the cleared part names from the assembly's components; the loop below then compares
    // them, ignoring case, with those saved before.
    w->GetBoardOutlineDocListAndUpdateMlList(assembly, rigidFlex);
    for (int i = 0; i < stack.Count(); ++i)
        EXPECT_TRUE(rtl::SameText(stack.Get(i)->fLayerPartName, parts[static_cast<std::size_t>(i)])) << i;
}

}  // namespace
