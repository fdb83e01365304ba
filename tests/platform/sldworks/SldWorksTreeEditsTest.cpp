/*
 * Checks edits to the feature tree of a simulated part: walking it, grouping in folders,
 * reordering, suppressing, selecting and deleting. SetUp builds the same small part anew for the
 * tests, with pads, a plane and a cut that all stand on the board's top face, so what happens to
 * the board reaches the rest. Most results are compared as the list of names in tree order,
 * without the entries a new part starts with. The last test checks instead that a closed document
 * is really freed.
 */
#include <gtest/gtest.h>

#include "platform/sldworks/SldWorks.h"
#include "support/SldWorksTestSupport.h"
#include "support/TempFolder.h"

namespace {

using test_support::DrawRectangle;
using test_support::Extrude;
using test_support::FaceWithNormal;
using test_support::FeatureNamed;
using test_support::OpenSketch;

// Leaves out the first four names, which stand in the tree before anything the tests build. The
// list must have at least that many, or the start would lie past its end. It is taken by value, so
// both iterators belong to the same copy.
std::vector<std::string> tail(std::vector<std::string> names, std::size_t from = 4)
{
    return {names.begin() + static_cast<std::ptrdiff_t>(from), names.end()};
}

// A part: "Board" on the Front plane, "Pads" on its top face, "Plane1" off that face, "Holes" cut through.
class SimSldWorksTreeEdits : public ::testing::Test {
protected:
    void SetUp() override
    {
        OpenSketch(part, FeatureNamed(part, "Front Plane"));
        DrawRectangle(part, 0, 0, 0.05, 0.03);
        board = Extrude(part, {.Depth = 0.0016, .Reverse = true});
        // The tests find features by these names, while the sketches keep the names they get on
        // creation: Sketch1 for the board, Sketch2 for the pads and Sketch3 for the holes.
        board->SetName("Board");
        auto top = FaceWithNormal(board, 0, 0, 1);
        OpenSketch(part, top);
        DrawRectangle(part, 0.01, 0.01, 0.02, 0.02);
        pads = Extrude(part, {.Depth = 0.0001});
        pads->SetName("Pads");
        // The plane is made from the current selection, so the face must be selected first, and
        // without adding to what was selected before.
        top->Select4(false, nullptr);
        plane = std::dynamic_pointer_cast<IFeature>(part->CreatePlaneAtOffset3(0.001, false, true));
        // Sketched on the board's face and not on the pads. The holes thus depend on the board
        // alone and may be moved or kept without the pads.
        OpenSketch(part, top);
        part->SketchManager()->CreateCircle(0.03, 0.015, 0, 0.031, 0.015, 0);
        holes = part->FeatureManager()->FeatureCut(true, false, kSwEndThroughAll, kSwEndThroughAll, 0, 0);
        holes->SetName("Holes");
    }

    // The session, the application and the part are built in this order, since the later ones come
    // from the earlier. The four features stay null until SetUp fills them.
    test_support::SimSolidWorks sw;
    std::shared_ptr<sim::SimSldWorks> app = sw.App();
    std::shared_ptr<IModelDoc2> part = app->INewPart();
    std::shared_ptr<IFeature> board;
    std::shared_ptr<IFeature> pads;
    std::shared_ptr<IFeature> plane;
    std::shared_ptr<IFeature> holes;
};

}  // namespace

TEST_F(SimSldWorksTreeEdits, WalkGivesAbsorbedSketchesBeforeTheirFeatureAndAttributesAfter)
{
    auto definition = test_support::RegisterDefinition(*app, "TestAttributes", {"SwElementName"});
    // The attribute hangs on the pads, so it shows up twice: right after them in the walk, and
    // behind their sketch among their sub-features.
    definition->CreateInstance5(part, pads, "PadsTag", kSwAttributeInstanceOptions, kSwAttributeConfigurationOption);
    EXPECT_EQ(tail(test_support::WalkNames(*part)),
              (std::vector<std::string>{"Sketch1", "Board", "Sketch2", "Pads", "PadsTag", "Plane1", "Sketch3", "Holes"}));
    // The last feature has no next one, and this null is what ends a walk through the tree.
    EXPECT_EQ(holes->GetNextFeature(), nullptr);
    std::vector<std::string> subs;
    for (auto sub = pads->GetFirstSubFeature(); sub; sub = sub->GetNextSubFeature())
        subs.push_back(sub->Name());
    EXPECT_EQ(subs, (std::vector<std::string>{"Sketch2", "PadsTag"}));
}

TEST_F(SimSldWorksTreeEdits, FoldersHoldTheirMembersRightAfterThem)
{
    board->Select2(false, 0);
    // True adds to the selection. Board and holes are not neighbours, so the folder has to draw
    // them together: it takes the board's place, the holes move up behind the board, and pads and
    // plane follow after the folder.
    holes->Select2(true, 0);
    auto folder = part->FeatureManager()->InsertFeatureTreeFolder2(kSwFeatureTreeFolderContaining);
    ASSERT_TRUE(folder);
    EXPECT_EQ(folder->GetTypeName2(), "FtrFolder");
    EXPECT_TRUE(folder->SetName("BoardOutline_Folder"));
    EXPECT_EQ(tail(test_support::WalkNames(*part)), (std::vector<std::string>{"BoardOutline_Folder", "Sketch1", "Board", "Sketch3",
                                                               "Holes", "Sketch2", "Pads", "Plane1"}));

    // Into a folder, after a feature (joining that feature's folder), to the end.
    auto extension = part->Extension();
    EXPECT_TRUE(extension->ReorderFeature("Plane1", "BoardOutline_Folder", kSwMoveToFolder));
    // The board is in the folder, so a feature placed after it becomes a member too. No call names
    // the folder for the pads.
    EXPECT_TRUE(extension->ReorderFeature("Pads", "Board", kSwMoveAfter));
    EXPECT_EQ(tail(test_support::WalkNames(*part)), (std::vector<std::string>{"BoardOutline_Folder", "Sketch1", "Board", "Sketch2",
                                                               "Pads", "Sketch3", "Holes", "Plane1"}));
    auto members = std::dynamic_pointer_cast<sim::SimFolder>(folder)->Members();
    // Board, pads, holes and plane. Their sketches stand inside the folder in the walk but are not
    // counted as members.
    EXPECT_EQ(members.size(), 4u);
    // The plane is a member, so the holes stay in the folder here. Moving them to the end takes
    // them out and leaves three.
    EXPECT_TRUE(std::dynamic_pointer_cast<IPartDoc>(part)->ReorderFeature("Holes", "Plane1"));
    EXPECT_TRUE(extension->ReorderFeature("Holes", "", kSwMoveToEnd));
    EXPECT_EQ(std::dynamic_pointer_cast<sim::SimFolder>(folder)->Members().size(), 3u);

    // Nothing comes before what it is built on, nor after what is built on it.
    EXPECT_FALSE(extension->ReorderFeature("Board", "Holes", kSwMoveAfter));
    EXPECT_FALSE(extension->ReorderFeature("Pads", "Front Plane", kSwMoveAfter));
    EXPECT_FALSE(extension->ReorderFeature("Plane1", "Front Plane", kSwMoveAfter));
    // The target is a cut and not a folder, so nothing can be moved into it.
    EXPECT_FALSE(extension->ReorderFeature("Pads", "Holes", kSwMoveToFolder));

    // Deleting a folder keeps its members; an empty folder goes before the selected feature.
    folder->Select2(false, 0);
    // The selection holds just the folder. Its members are all still in the walk below, and the
    // new empty folder stands directly before the plane that was selected.
    EXPECT_TRUE(part->DeleteSelection(false));
    plane->Select2(false, 0);
    ASSERT_TRUE(part->FeatureManager()->InsertFeatureTreeFolder2(kSwFeatureTreeFolderEmptyBefore));
    EXPECT_EQ(tail(test_support::WalkNames(*part)), (std::vector<std::string>{"Sketch1", "Board", "Sketch2", "Pads", "Folder1",
                                                               "Plane1", "Sketch3", "Holes"}));
}

TEST_F(SimSldWorksTreeEdits, SuppressionIsPerConfigurationAndDependantsFollow)
{
    auto document = sim::SimDocOf(part);
    document->SetConfigurations({"Default", "No_SolderMask"}, "Default");
    const std::vector<std::string> other = {"No_SolderMask"};

    // The active configuration is "Default", so suppressing the board in the other one changes
    // nothing yet: it still has its 6 faces.
    EXPECT_TRUE(board->SetSuppression2(kSwSuppressFeature, kSwSpecifyConfiguration, other));
    EXPECT_FALSE(board->IsSuppressed());
    EXPECT_EQ(board->GetFaceCount(), 6);
    // Same names, other active configuration. The suppression recorded above must survive this
    // call, because the next checks depend on it.
    document->SetConfigurations({"Default", "No_SolderMask"}, "No_SolderMask");
    // Everything built on the board, down the line, is suppressed with it and makes no faces.
    for (const auto& feature : {board, pads, plane, holes}) {
        EXPECT_TRUE(feature->IsSuppressed()) << feature->Name();
        EXPECT_EQ(feature->GetFaceCount(), 0) << feature->Name();
    }
    // Suppression runs from a feature to what is built on it. The board is built on Sketch1, so
    // the sketch stays as it was.
    EXPECT_FALSE(FeatureNamed(part, "Sketch1")->IsSuppressed());
    EXPECT_TRUE(std::dynamic_pointer_cast<IPartDoc>(part)->GetBodies2(kSwSolidBody, false).empty());

    // Unsuppressing the pads brings back what they are built on, not what else was built on that.
    EXPECT_TRUE(pads->SetSuppression2(kSwUnSuppressFeature, kSwThisConfiguration, {}));
    EXPECT_FALSE(board->IsSuppressed());
    EXPECT_FALSE(pads->IsSuppressed());
    // The pads need the board, so it came back with them. The holes need the board as well, but
    // nobody asked for them.
    EXPECT_TRUE(holes->IsSuppressed());
    EXPECT_EQ(pads->GetFaceCount(), 6);
    // With dependants, and through the selection.
    board->Select2(false, 0);
    // Takes no feature as an argument and works on the selection, so the board is selected just
    // before.
    EXPECT_TRUE(part->EditSuppress2());
    EXPECT_TRUE(pads->IsSuppressed());
    board->Select2(false, 0);
    // Unlike the plain unsuppress used for the pads, this one goes down the tree and brings back
    // the holes.
    EXPECT_TRUE(board->SetSuppression2(kSwUnSuppressDependent, kSwAllConfiguration, {}));
    EXPECT_FALSE(holes->IsSuppressed());
    // A configuration the document does not have is refused.
    EXPECT_FALSE(board->SetSuppression2(kSwSuppressFeature, kSwSpecifyConfiguration, {"Missing"}));
}

TEST_F(SimSldWorksTreeEdits, SelectionByObjectNameAndType)
{
    auto selection = part->SelectionManager();
    auto extension = part->Extension();
    auto top = FaceWithNormal(board, 0, 0, 1);
    ASSERT_TRUE(top->Select4(false, nullptr));
    auto marked = selection->CreateSelectData();
    marked->SetMark(2);
    EXPECT_TRUE(board->Select2(true, 2));
    // -1 counts objects of whatever mark. Positions start at 1, so the board, added second, is
    // found at 2 with its mark.
    EXPECT_EQ(selection->GetSelectedObjectCount2(-1), 2);
    EXPECT_EQ(selection->GetSelectedObjectMark(2), 2);
    // Without appending, a selection starts anew.
    EXPECT_TRUE(extension->SelectByID2("pads", "BODYFEATURE", 0, 0, 0, false, 0, nullptr, 0));
    // The name matched although its case differs, and the face and the board from before are gone.
    EXPECT_EQ(selection->GetSelectedObjectCount2(-1), 1);
    EXPECT_EQ(selection->GetSelectedObject6(1, -1), pads);
    // Name and type must both fit: Plane1 exists but is not a body feature.
    EXPECT_FALSE(extension->SelectByID2("Plane1", "BODYFEATURE", 0, 0, 0, false, 0, nullptr, 0));
    EXPECT_TRUE(extension->SelectByID2("BOARD", "SOLIDBODY", 0, 0, 0, true, 0, nullptr, 0));
    // The body bears the name of the board, its first feature. It was added to the pads, so it
    // stands at 2.
    EXPECT_EQ(selection->GetSelectedObject6(2, -1), top->GetBody());
    EXPECT_TRUE(extension->SelectByID2(part->GetTitle() + ".SLDPRT", "COMPONENT", 0, 0, 0, false, 0, nullptr, 0));
    EXPECT_EQ(selection->GetSelectedObject6(1, -1), std::dynamic_pointer_cast<IDispatch>(part));

    // Several at once; objects of another document are not selected.
    auto otherPart = app->INewPart();
    // The return value is the number selected: two of the three, as the plane belongs to the other
    // part. The mark set in "marked" goes to both, which the count by mark 2 confirms.
    EXPECT_EQ(extension->MultiSelect2({board, holes, FeatureNamed(otherPart, "Top Plane")}, false, marked), 2);
    EXPECT_EQ(selection->GetSelectedObjectCount2(2), 2);
    EXPECT_EQ(selection->AddSelectionListObjects({plane}, nullptr), 1);

    // Set aside, worked on, and brought back.
    selection->SuspendSelectionList();
    EXPECT_EQ(selection->GetSelectedObjectCount2(-1), 0);
    pads->Select2(false, 0);
    EXPECT_TRUE(selection->ResumeSelectionList());
    // Board, holes and plane are back, and the pads selected in between are gone: resuming
    // replaces the list and does not add to it.
    EXPECT_EQ(selection->GetSelectedObjectCount2(-1), 3);
    // The list set aside was used up by the first call, so there is nothing left to bring back.
    EXPECT_FALSE(selection->ResumeSelectionList());

    // Components of an assembly, by their name or name@assembly.
    test_support::TempFolder folder("vantrel-sldworks");
    long errors = 0;
    long warnings = 0;
    // AddComponent4 is given a path, so the part has to be saved before it can be placed in an
    // assembly.
    ASSERT_TRUE(part->Extension()->SaveAs((folder.Path() / "Board.SLDPRT").string(), 0, 1, errors, warnings));
    auto assembly = app->INewAssembly();
    auto component = std::dynamic_pointer_cast<IAssemblyDoc>(assembly)->AddComponent4(part->GetPathName(), "", 0, 0, 0);
    ASSERT_TRUE(component);
    auto assemblySelection = assembly->SelectionManager();
    // The first instance of a model gets "-1" after its name. The lower-case spelling has to find
    // it as well.
    for (const std::string& name : {std::string("board-1"), "Board-1@" + assembly->GetTitle()}) {
        EXPECT_TRUE(assembly->Extension()->SelectByID2(name, "COMPONENT", 0, 0, 0, false, 0, nullptr, 0)) << name;
        EXPECT_EQ(assemblySelection->GetSelectedObject6(1, -1), component) << name;
    }
    EXPECT_FALSE(assembly->Extension()->SelectByID2("Board-2", "COMPONENT", 0, 0, 0, false, 0, nullptr, 0));
    EXPECT_TRUE(component->Select4(true, marked, false));
    EXPECT_EQ(assemblySelection->GetSelectedObjectMark(1), 2);
    // Deleting a selected component takes it out of the assembly.
    EXPECT_TRUE(assembly->DeleteSelection(false));
    // The component is gone from the assembly, but the pointer held here still leads to its model.
    EXPECT_EQ(component->GetModelDoc2(), part);
    EXPECT_TRUE(std::dynamic_pointer_cast<sim::SimModelDoc>(assembly)->Components().empty());
}

TEST_F(SimSldWorksTreeEdits, DeletingTheSelectionKeepsAFeaturesSketch)
{
    holes->Select2(false, 0);
    EXPECT_TRUE(part->Extension()->DeleteSelection2(0));
    // The holes leave and their sketch stays where it was, now as a feature in its own right.
    EXPECT_EQ(tail(test_support::WalkNames(*part)), (std::vector<std::string>{"Sketch1", "Board", "Sketch2", "Pads", "Plane1", "Sketch3"}));
    auto sketch = FeatureNamed(part, "Sketch3");
    EXPECT_TRUE(sketch->GetChildren().empty());
    // Losing the holes does not change what the sketch lies on, so the board is still its parent.
    EXPECT_EQ(sketch->GetParents(), std::vector<std::shared_ptr<IFeature>>{board});

    // With its absorbed sketch, and with what is built on it.
    pads->Select2(false, 0);
    EXPECT_TRUE(part->Extension()->DeleteSelection2(kSwDeleteAbsorbed));
    EXPECT_EQ(FeatureNamed(part, "Sketch2"), nullptr);
    board->Select2(false, 0);
    EXPECT_TRUE(part->Extension()->DeleteSelection2(kSwDeleteChildren));
    // Plane1 and Sketch3 both stand on the board's face and go with it. Sketch1 stays, since
    // deleting absorbed sketches was not asked for.
    EXPECT_EQ(tail(test_support::WalkNames(*part)), (std::vector<std::string>{"Sketch1"}));
    // The deletion has emptied the selection, so a second one has nothing to work on and fails.
    EXPECT_FALSE(part->Extension()->DeleteSelection2(0));
}

TEST_F(SimSldWorksTreeEdits, AClosedDocumentIsFreedWhateverItsSelectionHolds)
{
    // The part selected as a component of itself, with a face, a feature and a segment of its own.
    std::weak_ptr<IModelDoc2> gone;
    {
        auto other = app->INewPart();
        OpenSketch(other, FeatureNamed(other, "Front Plane"));
        DrawRectangle(other, 0, 0, 0.01, 0.01);
        auto block = Extrude(other);
        auto sketch = OpenSketch(other, FaceWithNormal(block, 0, 0, 1));
        auto line = other->SketchManager()->CreateLine(0, 0, 0, 0.001, 0, 0);
        ASSERT_TRUE(other->Extension()->SelectByID2(other->GetTitle(), "COMPONENT", 0, 0, 0, false, 0, nullptr, 0));
        EXPECT_TRUE(FaceWithNormal(block, 0, 0, 1)->Select4(true, nullptr));
        EXPECT_TRUE(block->Select2(true, 0));
        EXPECT_TRUE(line->Select4(true, nullptr));
        // Puts the four selected objects aside, and the next line selects one more. Closing
        // therefore has to deal with a suspended and a current list that both refer to the
        // document's own objects.
        other->SelectionManager()->SuspendSelectionList();
        EXPECT_TRUE(block->Select2(false, 0));
        gone = other;
        app->CloseDoc(other->GetTitle());
    }
    // The local pointers ended with the block while the application is still running. If the
    // document or its selection still held a reference back to the document, it would not have
    // expired.
    EXPECT_TRUE(gone.expired());
}
