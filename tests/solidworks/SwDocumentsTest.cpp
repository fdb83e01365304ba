/*
 * These tests run the SolidWorks document helpers against a simulated application: opening files,
 * reading the feature tree, changing, deleting, renaming and grouping features, and placing parts
 * in assemblies. Google Test builds a new fixture for each test, so documents, injected faults and
 * recorded message boxes do not carry over. The usual path is to build a document, call one
 * helper, then check its outputs, the document's state and the boxes shown. Faults set by
 * interface and method name make a single call refuse or raise, which shows what a helper leaves
 * behind on failure.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/registry/sim/SimRegistry.h"
#include "rtl/Exception.h"
#include "shell_services/GetRegInfoExt.h"
#include "shell_services/Settings.h"
#include "solidworks/SwDocuments.h"
#include "SwDocumentFixture.h"

namespace {

using test_support::FeatureNamed;

std::string activeConfiguration(const std::shared_ptr<IModelDoc2>& model)
{
    return model->ConfigurationManager()->ActiveConfiguration()->GetName();
}

// The feature must be a simulated folder: for another kind the cast gives null, which is
// dereferenced at once.
std::vector<std::string> memberNames(const std::shared_ptr<IFeature>& folder)
{
    std::vector<std::string> names;
    for (const auto& member : std::dynamic_pointer_cast<sim::SimFolder>(folder)->Members())
        names.push_back(member->FeatureName());
    return names;
}

class SwDocuments : public SwDocumentFixture {};

}  // namespace

TEST_F(SwDocuments, OpeningInAConfigurationGivesReadableResults)
{
    auto part = app->INewPart();
    ASSERT_TRUE(part->AddConfiguration3("Alt", "", "", 0));
    SaveAs(part, "Board.SLDPRT");
    // The part is closed so that the first open below really loads the file and gives no warning.
    app->CloseDoc(part->GetTitle());

    std::shared_ptr<IModelDoc2> model;
    std::string warning;
    std::string error;
    OpenSwDocumentInConfig(app, File("Board.SLDPRT"), "", model, warning, error, swDocPART);
    ASSERT_TRUE(model);
    EXPECT_EQ(activeConfiguration(model), "Default");  // saved while "Alt" was active
    EXPECT_EQ(warning, "");
    EXPECT_EQ(error, "");

    // The document is still open from the call before, hence the warning. The configuration is
    // found regardless of case, alt for Alt, and becomes the active one.
    OpenSwDocumentInConfig(app, File("Board.SLDPRT"), "alt", model, warning, error, swDocPART);
    ASSERT_TRUE(model);
    EXPECT_EQ(activeConfiguration(model), "Alt");
    EXPECT_EQ(warning, "Already Open");

    // The variable still holds the open part here, so the helper has to reset it to null when the
    // open fails.
    OpenSwDocumentInConfig(app, File("Missing.SLDPRT"), "", model, warning, error, swDocPART);
    EXPECT_FALSE(model);
    EXPECT_EQ(error, "File Not Found");
}

TEST_F(SwDocuments, ResultTablesAndDocumentTypes)
{
    // Values are matched whole, not bit by bit: 3 includes the bit for Read Only yet gives an
    // empty text.
    const std::vector<std::pair<long, std::string>> warnings = {
        {2, "Read Only"}, {128, "Already Open"}, {8192, "Model Out Of Date"}, {3, ""}, {0, ""}, {16384, ""}};
    for (const auto& [value, expected] : warnings) {
        // The old content shows that an unknown value clears the output instead of leaving it
        // alone.
        std::string text = "stale";
        SwOpenWarningsText(value, text);
        EXPECT_EQ(text, expected) << value;
    }
    const std::vector<std::pair<long, std::string>> errors = {
        {1, "Generic Error"}, {2, "File Not Found"}, {65536, "File With Same Title Already Open"}, {4, ""}, {3, ""}};
    for (const auto& [value, expected] : errors) {
        std::string text = "stale";
        SwOpenErrorsText(value, text);
        EXPECT_EQ(text, expected) << value;
    }
    // The extension comes without its dot and in any case. An unknown one such as step counts as a
    // part, 1.
    const std::vector<std::pair<std::string, int>> types = {{"sldprt", 1}, {"PRT", 1}, {"SldAsm", 2}, {"asm", 2},
                                                            {"SLDDRW", 2}, {"drw", 2}, {"step", 1}, {"", 1}};
    for (const auto& [extension, expected] : types)
        EXPECT_EQ(SwDocTypeFromExtension(extension), expected) << extension;
}

TEST_F(SwDocuments, OpenDocumentsAndConfigurationNames)
{
    auto part = app->INewPart();
    SaveAs(part, "Board.SLDPRT");
    // Just the file name is compared, without folder and case, so a path in another folder matches
    // the open Board.SLDPRT.
    EXPECT_TRUE(IsSwDocumentOpen(app, "/elsewhere/BOARD.sldprt"));
    EXPECT_FALSE(IsSwDocumentOpen(app, File("Other.SLDPRT")));

    rtl::TStringList names;
    GetMultipleConfigurationNames(part, names);
    // A part with a single configuration gives an empty list; once there are two, both are listed,
    // Default included.
    EXPECT_EQ(names.Count(), 0);
    ASSERT_TRUE(part->AddConfiguration3("No_SolderMask", "Auto Generated Configuration", "", 0));
    GetMultipleConfigurationNames(part, names);
    EXPECT_EQ(LinesOf(names), (std::vector<std::string>{"Default", "No_SolderMask"}));
}

TEST_F(SwDocuments, FeatureTreeListsAndRootChildren)
{
    auto part = app->INewPart();
    rtl::TStringList names;
    GetFeatureNameList(part, true, names);
    // A new part already holds its three planes and the origin. The assertion also guards the
    // fixed indices below.
    ASSERT_EQ(names.Count(), 4);
    EXPECT_EQ(names[0], "Front Plane | RefPlane");
    EXPECT_EQ(names[3], "Origin | OriginProfileFeature");

    std::string text = "stale";
    SwFeatureTypeName(6, text);
    EXPECT_EQ(text, "FtrFolder");
    SwFeatureTypeName(7, text);
    EXPECT_EQ(text, "");

    SwFeatureList planes;
    // The type name is matched regardless of case, since the tree reports it as RefPlane.
    CollectFeaturesOfType(part, "refplane", planes);
    ASSERT_EQ(planes.size(), 3u);
    RemoveInterfaceFromList(planes[1], planes);
    EXPECT_EQ(planes.size(), 2u);
    // The plane behind the removed one moves up, so the order of the rest is kept.
    EXPECT_EQ(planes[1]->Name(), "Right Plane");

    // A part has no root component: the box shows and the outputs stay as they were.
    std::vector<std::shared_ptr<IComponent2>> children(2);
    // An arbitrary non-zero start value makes an unwanted reset to 0 visible.
    int count = 7;
    GetRootChildrenArray(part, children, count);
    EXPECT_EQ(count, 7);
    EXPECT_EQ(children.size(), 2u);
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"Problem getting Children from Root Component"}));
}

TEST_F(SwDocuments, ExtrusionDepthIsSetThroughTheDefinition)
{
    auto part = app->INewPart();
    auto extrusion = Plate(part, FeatureNamed(part, "Front Plane"));
    ASSERT_TRUE(extrusion);

    EXPECT_TRUE(SetExtrusionDepth(part, extrusion, 0.005));
    EXPECT_DOUBLE_EQ(GetExtrusionDepth(extrusion), 0.005);
    // A reference plane has no extrusion depth to set, so the call reports failure.
    EXPECT_FALSE(SetExtrusionDepth(part, FeatureNamed(part, "Top Plane"), 0.005));
    sw.Runtime().Faults().Set("IFeatureData.AccessSelections", sim::SwFault::Refuse);
    EXPECT_FALSE(SetExtrusionDepth(part, extrusion, 0.007));
    // When access to the definition is refused, the depth stays at the 0.005 of the first call,
    // not the 0.007 asked for.
    EXPECT_DOUBLE_EQ(GetExtrusionDepth(extrusion), 0.005);
}

TEST_F(SwDocuments, DeletingByNameReportsTheDelete)
{
    auto part = app->INewPart();
    auto extrusion = Plate(part, FeatureNamed(part, "Front Plane"));
    ASSERT_TRUE(extrusion);
    // The sketch's name has to be read now, because the extrusion that leads to it is deleted
    // further down.
    const std::string sketch = extrusion->GetFirstSubFeature()->Name();
    test_support::AddFeature(part, "Boss", "Pad");
    test_support::AddFeature(part, "Boss", "Keep");

    EXPECT_FALSE(DeleteFeatureByName(part, "Nothing", false));
    EXPECT_TRUE(DeleteFeatureByName(part, "PAD", false));  // was False after a successful delete
    EXPECT_FALSE(FeatureNamed(part, "Pad"));

    sw.Runtime().Faults().Set("IModelDoc2.DeleteSelection", sim::SwFault::Refuse);
    // The result follows the delete itself: the feature is found, but the refused delete gives
    // false and Keep stays in the tree.
    EXPECT_FALSE(DeleteFeatureByName(part, "Keep", false));
    EXPECT_TRUE(FeatureNamed(part, "Keep"));
    // Without this the refusal would also hit the next delete.
    sw.Runtime().Faults().ClearAll();

    // With true as the last argument, the sketch under the extrusion is deleted along with it.
    EXPECT_TRUE(DeleteFeatureByName(part, extrusion->Name(), true));
    EXPECT_FALSE(FeatureNamed(part, extrusion->Name()));
    EXPECT_FALSE(FeatureNamed(part, sketch));
}

TEST_F(SwDocuments, ComponentsAreRenamedOnlyWhenTheSettingAsks)
{
    auto part = app->INewPart();
    SaveAs(part, "R0603.SLDPRT");
    auto assembly = app->INewAssembly();
    test_support::AddFeature(assembly, "Boss", "Taken-1");
    // The settings live in memory, so the test neither reads nor changes the registry of the
    // machine it runs on.
    auto registryStore = sim::RegistryStore::InMemory();
    TGetInfoFromRegistry settings(std::make_unique<sim::SimRegistry>(registryStore));
    settings.SetKey(kApplicationRegistryKey);

    struct Case {
        int Index;
        bool SolidWorksRenames;
        std::string Name;
        bool Renamed;
        std::vector<std::string> Boxes;
    };
    // The rename needs both index 1 and the SolidWorks toggle off. Cases two and three each change
    // one of these, and the component then keeps its name without a box.
    const std::vector<Case> cases = {
        {1, false, "R1", true, {}},
        {0, false, "R1", false, {}},
        {1, true, "R1", false, {}},
        // SolidWorks keeps an instance number: a numbered name that another feature holds is refused.
        {1, false, "Taken-1", false, {"Failed to update name Feature Tree : Taken-1"}},
    };
    for (const Case& c : cases) {
        auto component = std::dynamic_pointer_cast<IAssemblyDoc>(assembly)->AddComponent4(File("R0603.SLDPRT"), "", 0, 0, 0);
        ASSERT_TRUE(component);
        // Cases that do not rename are compared with this name, so it must be read before the
        // call.
        const std::string before = component->Name2();
        settings.SetIntegerInRegistry(kFeatureManagerNamesIndexSetting, c.Index);
        app->SetUserPreferenceToggle(kSwToggleUpdateComponentNames, c.SolidWorksRenames);
        responder.ClearRequests();
        RenameComponentInFeatureTree(app, component, settings, c.Name);
        // SolidWorks appends the instance number, so asking for R1 gives R1-1.
        EXPECT_EQ(component->Name2(), c.Renamed ? c.Name + "-1" : before) << c.Name << " " << c.Index;
        EXPECT_EQ(Boxes(), c.Boxes);
        // Removing the component gives the next case an assembly without components. The false
        // makes this the whole selection, and the delete acts on what is selected.
        component->Select4(false, nullptr, false);
        assembly->Extension()->DeleteSelection2(0);
    }
}

TEST_F(SwDocuments, FolderFromAListIsReusedWithItsDescription)
{
    auto part = app->INewPart();
    auto first = test_support::AddFeature(part, "Boss", "Hole1");
    auto second = test_support::AddFeature(part, "Boss", "Hole2");
    auto third = test_support::AddFeature(part, "Boss", "Hole3");

    std::shared_ptr<IFeature> folder;
    AddFeaturesToFolder(app, part, "Holes", folder, "Folder for holes", {first, second});
    ASSERT_TRUE(folder);
    EXPECT_EQ(folder->Name(), "Holes");
    EXPECT_EQ(folder->Description(), "Folder for holes");
    EXPECT_EQ(memberNames(folder), (std::vector<std::string>{"Hole1", "Hole2"}));
    // The features are selected to build the folder, and that selection must not remain
    // afterwards.
    EXPECT_EQ(part->SelectionManager()->GetSelectedObjectCount2(-1), 0);

    std::shared_ptr<IFeature> again;
    // The folder is found regardless of case and reused: the same feature comes back, its
    // description is replaced and Hole3 goes behind the existing members.
    AddFeaturesToFolder(app, part, "HOLES", again, "Holes of the board", {third});
    EXPECT_EQ(again, folder);
    EXPECT_EQ(folder->Description(), "Holes of the board");
    EXPECT_EQ(memberNames(folder), (std::vector<std::string>{"Hole1", "Hole2", "Hole3"}));

    // A name a feature other than a folder has gives no folder.
    std::shared_ptr<IFeature> none;
    InsertFeatureFolder(part, false, "Hole1", none);
    EXPECT_FALSE(none);
}

TEST_F(SwDocuments, SelectionListIsResumedWhenAddingToItFails)
{
    auto part = app->INewPart();
    auto feature = test_support::AddFeature(part, "Boss", "Hole1");
    sw.Runtime().Faults().Set("ISelectionMgr.AddSelectionListObjects", sim::SwFault::Raise);
    std::shared_ptr<IFeature> folder;
    // The exception reaches the caller, but the suspended selection has to be restored on the way
    // out.
    EXPECT_THROW(CreateFeatureFolderFromList(app, part, "Holes", folder, {feature}), rtl::Exception);
    EXPECT_FALSE(folder);
    EXPECT_FALSE(sim::SimDocOf(part)->ResumeSelection());  // nothing is left suspended
    EXPECT_FALSE(FeatureNamed(part, "Holes"));
}

TEST_F(SwDocuments, PlacedPartKeepsItsTransformThroughSaveAndReopen)
{
    auto part = app->INewPart();
    SaveAs(part, "R0603.SLDPRT");
    auto assembly = app->INewAssembly();

    std::shared_ptr<IComponent2> component;
    // The six numbers are three angles in degrees, then the X, Y and Z offsets in metres, the unit
    // of the SolidWorks API.
    PlacePartInAssembly(assembly, File("R0603.SLDPRT"), component, true, true, {0, 0, 90, 0.01, 0.02, 0.003}, "R1");
    ASSERT_TRUE(component);
    EXPECT_EQ(component->Name2(), "R1-1");
    EXPECT_EQ(component->ReferencedConfiguration(), "Default");
    EXPECT_TRUE(Boxes().empty());
    // The simulation logs its calls as text, so arguments and target must match to the letter. The
    // order of the calls is not checked.
    EXPECT_TRUE(Called("CompConfigProperties4(2, 1, true, false, Default, false) R1-1"));
    EXPECT_TRUE(Called("ForceRebuild3(false) " + assembly->GetTitle()));
    EXPECT_TRUE(Called("GraphicsRedraw2 " + assembly->GetTitle()));

    // Saving, closing and opening again means that the values below come from the file and not
    // from objects still in memory.
    auto reopened = Reopen(assembly, "Board.SLDASM");
    ASSERT_TRUE(reopened);
    std::vector<std::shared_ptr<IComponent2>> children;
    GetRootChildComponents(reopened, children);
    ASSERT_EQ(children.size(), 1u);
    EXPECT_EQ(children[0]->Name2(), "R1-1");
    EXPECT_TRUE(std::dynamic_pointer_cast<sim::SimSwComponent>(children[0])->Fixed());
    // Rotation by 90 degrees about Z, then the offsets; scale 1.
    const std::vector<double> expected = {0, -1, 0, 1, 0, 0, 0, 0, 1, 0.01, 0.02, 0.003, 1, 0, 0, 0};
    // Elements 0 to 8 are the rotation, 9 to 11 the offsets and 12 the scale; the last three are
    // unused.
    const std::vector<double> actual = children[0]->Transform2()->ArrayData();
    ASSERT_EQ(actual.size(), expected.size());
    // The cosine of 90 degrees comes out near 6e-17 in floating point, so an exact comparison with
    // 0 could fail.
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-12) << i;

    // Unnamed, the component keeps the name SolidWorks gives it, and is neither fixed nor rebuilt.
    std::shared_ptr<IComponent2> unnamed;
    PlacePartInAssembly(reopened, File("R0603.SLDPRT"), unnamed, false, false, {}, "");
    ASSERT_TRUE(unnamed);
    // The component already placed is called R1-1 and takes up no number of R0603, so this one
    // gets 1.
    EXPECT_EQ(unnamed->Name2(), "R0603-1");
    EXPECT_FALSE(std::dynamic_pointer_cast<sim::SimSwComponent>(unnamed)->Fixed());
}

TEST_F(SwDocuments, PlacementStopsWhenNoComponentIsAdded)
{
    auto part = app->INewPart();
    SaveAs(part, "R0603.SLDPRT");
    auto assembly = app->INewAssembly();
    struct Case {
        const char* Why;
        std::string File;
        sim::SwFault Fault;
    };
    // A missing file, an add that returns nothing and an add that raises must look the same to the
    // caller: a null component and one box with the name and the path.
    const std::vector<Case> cases = {
        {"the file cannot be loaded", File("Missing.SLDPRT"), sim::SwFault::None},
        {"the add gives nothing", File("R0603.SLDPRT"), sim::SwFault::Refuse},
        {"the add raises", File("R0603.SLDPRT"), sim::SwFault::Raise},
    };
    for (const Case& c : cases) {
        sw.Runtime().Faults().Set("IAssemblyDoc.AddComponent4", c.Fault);
        // Clearing first leaves just this case's box to compare.
        responder.ClearRequests();
        std::shared_ptr<IComponent2> component;
        PlacePartInAssembly(assembly, c.File, component, true, true, {}, "R9");
        EXPECT_FALSE(component) << c.Why;
        EXPECT_EQ(Boxes(), (std::vector<std::string>{"Exception while Placing Part : R9\n\r" + c.File})) << c.Why;
    }
    // After all three failures the assembly is still empty, so no half-placed component stays
    // behind.
    EXPECT_TRUE(sim::SimDocOf(assembly)->Components().empty());
}

TEST_F(SwDocuments, PlacementStepsThatFailShowTheirBoxAndGoOn)
{
    auto part = app->INewPart();
    SaveAs(part, "R0603.SLDPRT");
    auto assembly = app->INewAssembly();
    test_support::AddFeature(assembly, "Boss", "Taken-1");
    // Both faults raise inside PlacePartInAssembly, which must catch each one separately to reach
    // the steps behind it.
    sw.Runtime().Faults().Set("IComponent2.SetTransform2", sim::SwFault::Raise);
    sw.Runtime().Faults().Set("IAssemblyDoc.FixComponent", sim::SwFault::Raise);

    std::shared_ptr<IComponent2> component;
    PlacePartInAssembly(assembly, File("R0603.SLDPRT"), component, true, true, {0, 0, 0, 0.5, 0, 0}, "Taken-1");
    ASSERT_TRUE(component);
    EXPECT_EQ(component->Name2(), "R0603-1");  // the name is used
    // The transform is set before the component is fixed, so the boxes come in that order. The
    // refused name adds no box of its own here.
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"Exception setting transform for \n\r" + File("R0603.SLDPRT"),
                                                 "Problem Fixing \n\r" + File("R0603.SLDPRT")}));
    // Element 9 is the X offset. The 0.5 asked for never arrived, so the component stays at the
    // origin.
    EXPECT_EQ(component->Transform2()->ArrayData()[9], 0.0);
}
