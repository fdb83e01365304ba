/*
 * Checks the searches that pick out the board outline, the panel and the rigid-flex component in
 * SolidWorks documents by the names of attributes attached to features and components. The fixture
 * writes three small part files before a test; the tests combine them into assemblies, tag the
 * components and read the answers after a save and reopen. The same part file plays different
 * roles in different assemblies, because its role there comes from the attribute on the component.
 * Later tests cover the busy cursor, the active document, deletion of components and the message
 * for a name already taken.
 */
#include <gtest/gtest.h>

#include "SwDocumentFixture.h"
#include "platform/os/OsServices.h"
#include "platform/os/sim/LinuxOs.h"
#include "rtl/Paths.h"
#include "solidworks/SwAttributeNames.h"
#include "solidworks/SwAttributes.h"
#include "solidworks/SwBoardDocuments.h"
#include "solidworks/SwFeatureLookups.h"

namespace {

// A missing model reads as "-", so a search without a result can be compared as text like one that
// found something. Dropping the directory keeps the expected strings independent of where the
// files were written.
std::string FileOf(const std::shared_ptr<IModelDoc2>& model)
{
    return model ? rtl::ExtractFileName(model->GetPathName()) : "-";
}

// Board, panel and component parts, and the assemblies built from them, saved and reopened.
class SwBoardDocuments : public SwDocumentFixture {
protected:
    // Puts a named attribute on a feature or component of the model. A failure is recorded
    // together with the text CreateAttributeInstance gave, but the test goes on and the caller
    // receives null.
    std::shared_ptr<IAttribute> Tag(const std::shared_ptr<IModelDoc2>& model, const std::shared_ptr<IDispatch>& entity,
                                    const std::string& name, const std::string& element)
    {
        std::string message;
        std::shared_ptr<IAttribute> attribute;
        CreateAttributeInstance(definition, model, entity, name, element, message, attribute);
        EXPECT_TRUE(attribute) << name << ": " << message;
        return attribute;
    }
    // Saves a part with one extrusion whose feature name is the given outline, so that an expected
    // string can show which extrusion was found. An empty attribute leaves the part untagged, as
    // for R0603.
    void Part(const std::string& file, const std::string& outline, const std::string& attribute)
    {
        auto part = app->INewPart();
        auto extrusion = Plate(part, test_support::FeatureNamed(part, "Front Plane"));
        extrusion->SetName(outline);
        if (!attribute.empty())
            Tag(part, extrusion, attribute, "Outline");
        SaveAs(part, file);
    }
    // An assembly of (file, component attribute) pairs, saved and opened again.
    std::shared_ptr<IModelDoc2> Assembly(const std::string& file,
                                         const std::vector<std::pair<std::string, std::string>>& components)
    {
        auto assembly = app->INewAssembly();
        for (const auto& [part, attribute] : components) {
            // The part is added by its path, so the file must already be on disk when the assembly
            // is built.
            auto component = std::dynamic_pointer_cast<IAssemblyDoc>(assembly)->AddComponent4(File(part), "", 0, 0, 0);
            EXPECT_TRUE(component) << part;
            // The attribute belongs to the assembly document and points at the component; the part
            // file stays unchanged. That is why Board.SLDPRT can be the board in one assembly and
            // a flex region in another.
            if (!attribute.empty())
                Tag(assembly, component, attribute, kSwPcbPartElement);
        }
        return Reopen(assembly, file);
    }
    void SetUp() override
    {
        Part("Board.SLDPRT", "BoardOutline", kSwBoardOutlineExtrudeAttribute);
        Part("Panel.SLDPRT", "PanelOutline", kSwPanelFeatureAttribute);
        Part("R0603.SLDPRT", "Body", "");
    }

    // Member initialisers run before SetUp, so the definition is registered by the time Part tags
    // its extrusions. It dereferences app, which the base class must therefore have ready once it
    // is constructed.
    std::shared_ptr<IAttributeDef> definition =
        test_support::RegisterDefinition(*app, kSwAttributeDefinitionName, kSwAttributeParameters);
    std::shared_ptr<sim::LinuxOs> os = std::make_shared<sim::LinuxOs>();
    // Built from os, so it must stay declared after it: members are initialised in declaration
    // order and destroyed in reverse, which ends this scope before os is released.
    ScopedOsServices scopedOs{os};
};

}  // namespace

TEST_F(SwBoardDocuments, FindersOnReopenedBoardSubAssemblyPanelAndRigidFlexAssemblies)
{
    auto boardPart = Assembly("BoardPart.SLDASM", {{"Board.SLDPRT", kSwBoardOutlinePartAttribute}, {"R0603.SLDPRT", "R1_0603"}});
    // Must be saved before Top.SLDASM is built, since that assembly adds this file as one of its
    // components.
    auto sub = Assembly("BoardSub.SLDASM", {{"Board.SLDPRT", kSwPrimaryBoardOutlineSubPartAttribute}});
    auto top = Assembly("Top.SLDASM", {{"BoardSub.SLDASM", kSwBoardOutlinePartAttribute}, {"R0603.SLDPRT", "R1_0603"}});
    auto panel = Assembly("PanelAsm.SLDASM", {{"Panel.SLDPRT", kSwPanelPartAttribute}});
    auto rigidFlex = Assembly("RigidFlex.SLDASM", {{"Board.SLDPRT", "Flex_Region1"}, {"R0603.SLDPRT", "R1_0603"}});
    long errors = 0, warnings = 0;
    auto board = app->OpenDoc6(File("Board.SLDPRT"), swDocPART, kSwOpenSilent, "", errors, warnings);

    // Joins the answers of the finders into one line, so a wrong answer shows up beside the others
    // for that document. The variable found is shared by the calls and not reset between them, so
    // a finder without a result has to clear it. For BoardSub.SLDASM the primary search yields
    // Board.SLDPRT, and the sub-assembly search right after it must come back as "-".
    auto row = [&](const std::shared_ptr<IModelDoc2>& model) {
        std::shared_ptr<IModelDoc2> found;
        std::string text;
        GetBoardOutlinePartMdoc(model, definition, found);
        text += "board " + FileOf(found);
        GetPrimaryBoardOutlineSubPartMdoc(model, definition, found);
        text += ", primary " + FileOf(found);
        GetBoardOutlineSubAssemblyMdoc(model, definition, found);
        text += ", sub-assembly " + FileOf(found);
        GetBoardOutlineOrSubPartMdoc(model, definition, found);
        text += ", board or sub part " + FileOf(found);
        text += IsPcbAssembly(definition, model) ? ", pcb" : ", not pcb";
        bool isPanel = false;
        GetBoardOrPanelPartMdoc(model, isPanel, found);
        text += ", board or panel " + FileOf(found) + (isPanel ? " (panel)" : "");
        text += HasRigidFlexComponent(definition, model) ? ", rigid-flex" : "";
        GetBoardMdoc(model, definition, found);
        text += ", board document " + FileOf(found);
        bool isAssembly = false;
        std::shared_ptr<IFeature> extrusion;
        GetBoardOutlineExtrusion(model, definition, isAssembly, extrusion);
        text += ", extrusion " + (extrusion ? extrusion->Name() : "-") + (isAssembly ? " in assembly" : "");
        return text;
    };
    // In BoardPart.SLDASM the tagged component is a part, so the sub-assembly search finds
    // nothing; in Top.SLDASM it is an assembly and both searches return BoardSub.SLDASM. The
    // extrusion search does not go down through that sub-assembly to the part, hence "extrusion -
    // in assembly". A primary tag alone does not make an assembly a pcb. The rigid-flex assembly
    // counts as its own board document, and a null model gives no result in any field.
    const std::vector<std::pair<std::shared_ptr<IModelDoc2>, std::string>> cases = {
        {boardPart, "board Board.SLDPRT, primary -, sub-assembly -, board or sub part Board.SLDPRT, pcb, board or "
                    "panel Board.SLDPRT, board document Board.SLDPRT, extrusion BoardOutline in assembly"},
        {top, "board BoardSub.SLDASM, primary -, sub-assembly BoardSub.SLDASM, board or sub part BoardSub.SLDASM, "
              "pcb, board or panel BoardSub.SLDASM, board document BoardSub.SLDASM, extrusion - in assembly"},
        {sub, "board -, primary Board.SLDPRT, sub-assembly -, board or sub part Board.SLDPRT, not pcb, board or "
              "panel Board.SLDPRT, board document -, extrusion BoardOutline in assembly"},
        {panel, "board -, primary -, sub-assembly -, board or sub part -, not pcb, board or panel Panel.SLDPRT "
                "(panel), board document -, extrusion PanelOutline in assembly"},
        {rigidFlex, "board -, primary -, sub-assembly -, board or sub part -, not pcb, board or panel -, rigid-flex, "
                    "board document RigidFlex.SLDASM, extrusion BoardOutline in assembly"},
        {board, "board -, primary -, sub-assembly -, board or sub part -, not pcb, board or panel -, board document "
                "Board.SLDPRT, extrusion BoardOutline"},
        {nullptr, "board -, primary -, sub-assembly -, board or sub part -, not pcb, board or panel -, board "
                  "document -, extrusion -"},
    };
    for (const auto& [model, expected] : cases)
        EXPECT_EQ(row(model), expected) << FileOf(model);

    std::shared_ptr<IComponent2> component;
    GetBoardOutlinePartComponent(boardPart, component);
    ASSERT_TRUE(component);
    EXPECT_EQ(FileOf(component->GetModelDoc2()), "Board.SLDPRT");
    GetRigidFlexComponent(rigidFlex, definition, component);
    ASSERT_TRUE(component);
    EXPECT_EQ(FileOf(component->GetModelDoc2()), "Board.SLDPRT");
    EXPECT_TRUE(IsBoardOutlinePart(board, definition));
    // The panel part does have a tagged extrusion, but under the panel's attribute name, which
    // must not count as a board outline.
    EXPECT_FALSE(IsBoardOutlinePart(app->OpenDoc6(File("Panel.SLDPRT"), swDocPART, kSwOpenSilent, "", errors, warnings),
                                    definition));
    // The searches above report a miss through their results, even for the null model, and open no
    // message box.
    EXPECT_TRUE(Boxes().empty());
}

// The panel extrusion is created and tagged first, so taking the first tagged feature in creation
// order would return it in both calls. It is the answer just as long as no board outline boss is
// present.
TEST_F(SwBoardDocuments, BoardOutlineBossComesBeforeThePanelExtrusion)
{
    auto part = app->INewPart();
    auto panel = Plate(part, test_support::FeatureNamed(part, "Front Plane"));
    Tag(part, panel, kSwPanelFeatureAttribute, "Panel");
    bool isPanel = false;
    std::shared_ptr<IFeature> feature;
    GetPartBoardOutlineExtrusion(part, definition, isPanel, feature);
    EXPECT_EQ(feature, panel);
    EXPECT_TRUE(isPanel);

    auto boss = Plate(part, test_support::FeatureNamed(part, "Right Plane"));
    // A precondition of the second half: the board outline extrusion has to be a boss for the
    // preference to be tested.
    ASSERT_EQ(boss->GetTypeName2(), "Boss");
    Tag(part, boss, kSwBoardOutlineExtrudeAttribute, "Outline");
    GetPartBoardOutlineExtrusion(part, definition, isPanel, feature);
    EXPECT_EQ(feature, boss);
    // isPanel still holds true from the first call, so this also shows that the function writes
    // the flag when it finds a board.
    EXPECT_FALSE(isPanel);
}

TEST_F(SwBoardDocuments, ComponentSearchesShowTheBusyCursorAndTakeItOffWhenTheyRaise)
{
    auto assembly =
        Assembly("BoardPart.SLDASM", {{"Board.SLDPRT", kSwBoardOutlinePartAttribute}, {"R0603.SLDPRT", "Flex_1"}});
    std::shared_ptr<IComponent2> component;
    // The name is spelled in lower case here and must still find the component tagged through the
    // constant.
    GetComponentByAttributeName(assembly, definition, "swboardoutlinepartattribute", component);
    EXPECT_TRUE(component);
    EXPECT_EQ(os->BusyCursorChanges(), (std::vector<bool>{true, false}));

    // Set after the assembly is built, so that the fault hits the searches and not the
    // preparation. The Flex_1 tag gives the rigid-flex search an attribute to match, whose entity
    // it then fails to read.
    sw.Runtime().Faults().Set("IAttribute.GetEntity", sim::SwFault::Raise);
    EXPECT_THROW(GetComponentByAttributeName(assembly, definition, kSwBoardOutlinePartAttribute, component),
                 std::exception);
    EXPECT_THROW(GetRigidFlexComponent(assembly, definition, component), std::exception);
    // The log accumulates over the test: one on and off pair for the search that succeeded and one
    // for each of the two that raised. A search that skipped the reset on an exception would leave
    // a true without its false.
    EXPECT_EQ(os->BusyCursorChanges(), (std::vector<bool>{true, false, true, false, true, false}));
    EXPECT_FALSE(os->BusyCursor());
}

TEST_F(SwBoardDocuments, ActiveBoardOutlineDocument)
{
    // Titles are collected first and closed afterwards, so the enumerator is not walked while the
    // documents it lists are disappearing.
    std::vector<std::string> open;
    auto documents = app->EnumDocuments2();
    for (std::shared_ptr<IModelDoc2> document; documents->Next(document);)
        open.push_back(document->GetTitle());
    for (const std::string& title : open)
        app->CloseDoc(title);
    ASSERT_FALSE(app->IActiveDoc2());
    std::shared_ptr<IModelDoc2> model;
    GetActiveBoardOutlineMdoc(app, definition, model);
    EXPECT_FALSE(model);
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"No active document in SolidWorks"}));

    auto sub = Assembly("BoardSub.SLDASM", {{"Board.SLDPRT", kSwPrimaryBoardOutlineSubPartAttribute}});
    app->ActivateDoc(sub->GetTitle());
    GetActiveBoardOutlineMdoc(app, definition, model);
    EXPECT_EQ(FileOf(model), "Board.SLDPRT");
    // Finding the part also makes it the active document, where the assembly was active before the
    // call.
    EXPECT_EQ(FileOf(app->IActiveDoc2()), "Board.SLDPRT");

    long errors = 0, warnings = 0;
    auto panel = app->OpenDoc6(File("Panel.SLDPRT"), swDocPART, kSwOpenSilent, "", errors, warnings);
    app->ActivateDoc(panel->GetTitle());
    GetActiveBoardOutlineMdoc(app, definition, model);
    EXPECT_FALSE(model);
    // The panel part gives no result and no new message: the count is still the one box from the
    // call without an active document.
    EXPECT_EQ(Boxes().size(), 1u);
    GetActiveBoardOutlineMdoc(app, nullptr, model);
    EXPECT_FALSE(model);
}

TEST_F(SwBoardDocuments, DeletingComponentsIsAllOrNothing)
{
    auto assembly = Assembly("BoardPart.SLDASM", {{"Board.SLDPRT", ""}, {"R0603.SLDPRT", ""}, {"R0603.SLDPRT", ""}});
    std::vector<std::shared_ptr<IComponent2>> children;
    int count = 0;
    GetRootComponentChildren(assembly, children, count);
    ASSERT_EQ(count, 3);
    // One component that can no longer be selected: nothing is deleted.
    children[2]->Select4(false, nullptr, false);
    // Removes the selected component from the assembly while children[2] keeps its handle, which
    // gives the next call an entry it cannot select.
    ASSERT_TRUE(assembly->Extension()->DeleteSelection2(0));
    assembly->ClearSelection2(true);
    EXPECT_FALSE(DeleteComponents(assembly, {children[0], children[2]}));
    // Drops whatever selection the refused call may have left, so the later deletion starts from
    // an empty one.
    assembly->ClearSelection2(true);
    std::vector<std::shared_ptr<IComponent2>> left;
    GetRootComponentChildren(assembly, left, count);
    // Both remaining components are still there. Had children[0] been deleted before children[2]
    // failed, the count would be 1.
    EXPECT_EQ(count, 2);

    EXPECT_TRUE(DeleteComponents(assembly, {children[0], children[1]}));
    GetRootComponentChildren(assembly, left, count);
    EXPECT_EQ(count, 0);
    EXPECT_FALSE(DeleteComponents(nullptr, {}));
}

TEST_F(SwBoardDocuments, CheckedPartAttributeSaysWhoHasTheName)
{
    auto assembly = Assembly("BoardPart.SLDASM", {{"R0603.SLDPRT", "R1_0603"}, {"R0603.SLDPRT", ""}});
    std::vector<std::shared_ptr<IComponent2>> children;
    int count = 0;
    GetRootComponentChildren(assembly, children, count);
    ASSERT_EQ(count, 2);
    std::string message;
    std::shared_ptr<IAttribute> attribute;
    // The second component starts untagged and the name is free, so the attribute is created and
    // the message stays empty.
    CreatePartAttributeChecked(definition, assembly, children[1], "R2_0603", kSwPcbPartElement, message, attribute);
    EXPECT_TRUE(attribute);
    EXPECT_EQ(message, "");
    CreatePartAttributeChecked(definition, assembly, children[1], "R1_0603", kSwPcbPartElement, message, attribute);
    EXPECT_FALSE(attribute);
    // The message has two parts joined by " | ": the name that is taken, then the component
    // holding it. The attribute from the successful call must also have been cleared to null.
    EXPECT_EQ(message, "Attribute name is used in the Feature manager: R1_0603 (may not be unique) | " +
                           children[0]->Name2() + " has this attribute assigned");
}
