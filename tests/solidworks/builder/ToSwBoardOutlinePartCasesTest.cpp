// The board outline part on the four-layer fixture board: a plain board's one element, a single part of
// several elements built from the bottom up, the flex colour, an empty profile, a stop between steps,
// the outlining check with every feature off and without SolidWorks, and the board-as-assembly shell.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "WorkerTestSupport.h"
#include "support/SldWorksTestSupport.h"
#include "rtl/Strings.h"
#include "platform/sldworks/sim/SimFeature.h"
#include "solidworks/SwAttributeNames.h"
#include "solidworks/SwBoardDocuments.h"
#include "solidworks/SwDocuments.h"

namespace {

namespace fs = std::filesystem;
using testsupport::holds;
using Lines = std::vector<std::string>;

// A parameter never written reads as its own name.
constexpr const char* kUnsetUpper = kSwUpperLayerNameParam;
constexpr const char* kUnsetLower = kSwLowerLayerNameParam;

// One attribute as the tests compare it: its own name and four of its parameters. The defaulted
// equality needs all five strings to match, so a wrong layer name fails as surely as a wrong tag
// name.
struct Tag {
    std::string name, element, type, upper, lower;
    bool operator==(const Tag&) const = default;
    // Lets a failed comparison print the tag in readable form.
    friend std::ostream& operator<<(std::ostream& out, const Tag& t)
    {
        return out << t.name << " | " << t.element << " | " << t.type << " | " << t.upper << " | " << t.lower;
    }
};

class BoardOutlinePartCases : public testsupport::WorkerTest {
protected:
    // A worker whose run has begun on the fixture board, its reports emptied.
    std::unique_ptr<TToSw> run(bool multiLayer, bool connect = true)
    {
        // The switch goes into the store before the worker exists, so whichever later step reads
        // the settings sees it.
        store.SetBooleanInRegistry("MultiLayerMode", multiLayer);
        auto w = worker();
        w->InitialiseSettings(connect, false);
        // Emptied so that a later comparison with an empty list, or a search for a line, judges
        // only what the build itself reports.
        w->FStatusReportList->Clear();
        w->FErrorReportList->Clear();
        return w;
    }
    // The tags of the features of the type, in tree order.
    static std::vector<Tag> tagsOf(TToSw& w, const std::shared_ptr<IModelDoc2>& model)
    {
        std::vector<Tag> tags;
        // Walks the feature tree from the top. A feature that is no entity gives a null cast and
        // is passed over like an untagged one, so the result can be shorter than the tree.
        for (auto feature = model->FirstFeature(); feature; feature = feature->GetNextFeature()) {
            auto entity = std::dynamic_pointer_cast<IEntity>(feature);
            auto tag = entity ? entity->FindAttribute(w.FAttDef, 0) : nullptr;
            if (!tag)
                continue;
            // A parameter missing from the attribute reads as an empty string, which keeps it
            // distinct from one that exists but was not written, as that reads as its own name.
            auto value = [&](const char* parameter) {
                auto p = tag->GetParameter(parameter);
                return p ? p->GetStringValue() : std::string();
            };
            tags.push_back({tag->GetName(), value(kSwElementNameParam), value(kSwMultiLayerFeatureTypeParam),
                            value(kSwUpperLayerNameParam), value(kSwLowerLayerNameParam)});
        }
        return tags;
    }
    // Names of the features whose type matches exactly, in tree order. The callers rely on that
    // order to see the sequence in which elements were built: the first body has the type
    // "Extrusion", those added after it "Boss".
    static Lines namesOfType(const std::shared_ptr<IModelDoc2>& model, const std::string& type)
    {
        Lines names;
        for (auto feature = model->FirstFeature(); feature; feature = feature->GetNextFeature())
            if (feature->GetTypeName2() == type)
                names.push_back(feature->Name());
        return names;
    }
    // The first three material values are red, green and blue from 0 to 1. With fewer than three
    // values the result is empty, which no colour from rgb() equals, so the comparison fails
    // instead of reading past the end.
    static std::vector<double> rgbOf(const std::shared_ptr<IFeature>& feature)
    {
        const auto values = feature->MaterialPropertyValues();
        return values.size() > 2 ? std::vector<double>(values.begin(), values.begin() + 3) : std::vector<double>{};
    }
    // Splits the colour with red in the lowest byte and blue in the third: 0x00FFFF gives {1, 1,
    // 0} and 0x0000FF gives {1, 0, 0}.
    static std::vector<double> rgb(rtl::TColor colour)
    {
        return {(colour & 0xFF) / 255.0, ((colour >> 8) & 0xFF) / 255.0, ((colour >> 16) & 0xFF) / 255.0};
    }
    // The duration differs from run to run, so only the start of the line is compared. The space
    // after the name keeps a longer name with the same beginning from matching.
    static bool hasTimeLine(const TToSw& w, const std::string& name)
    {
        return std::any_of(w.FStatusReportList->begin(), w.FStatusReportList->end(),
                           [&](const std::string& l) { return l.rfind("Time for : " + name + " ", 0) == 0; });
    }
    // Closes the document without saving and opens it again from disk, so the caller sees what the
    // build saved and not what was left in memory. The error and warning codes are dropped; a
    // failed open shows as a null result.
    std::shared_ptr<IModelDoc2> reopened(const std::string& file, int type = swDocPART)
    {
        auto app = server->Running();
        app->CloseDoc(file);
        long e = 0, warn = 0;
        return app->OpenDoc6(file, type, 0, "", e, warn);
    }
};

TEST_F(BoardOutlinePartCases, APlainBoardIsOneElementWithItsOwnTagAndNoHolesFolder)
{
    auto w = run(false);
    w->BuildBoardOutlinePart(false);
    EXPECT_EQ(testsupport::linesOf(*w->FErrorReportList), Lines{});
    const auto part = reopened(w->FBoardPartFileName);
    ASSERT_TRUE(part);
    EXPECT_EQ(namesOfType(part, "Extrusion"), Lines{"BoardOutline"});
    // The whole list is compared, so a second tagged feature would fail here as well as a wrong
    // value.
    EXPECT_EQ(tagsOf(*w, part), (std::vector<Tag>{{kSwBoardOutlineExtrudeAttribute, kSwPcbOutlineFeatureElement, "Core",
                                                   "Top Layer", "Bottom Layer"}}));
    // No holes: no "Holes" folder, and the element's folder keeps its own description.
    EXPECT_EQ(namesOfType(part, kSwFolderFeatureTypeName), Lines{"BoardOutline_Folder"});
    EXPECT_EQ(test_support::FeatureNamed(part, "BoardOutline_Folder")->Description(), "Folder for BoardOutline features");
    // The box is two corners, the lowest x, y, z and then the highest, so index 2 is the underside
    // and index 5 the upper face. The board hangs down from z = 0 by its thickness.
    const auto box = test_support::FeatureNamed(part, "BoardOutline")->GetBox();
    ASSERT_EQ(box.size(), 6u);
    EXPECT_NEAR(box[2], -w->FBoardThickness, 1e-9);
    EXPECT_NEAR(box[5], 0, 1e-9);
}

TEST_F(BoardOutlinePartCases, ASinglePartOfSeveralElementsIsFilledFromTheBottomUp)
{
    auto w = run(true);
    TMultiLayerObjectList& stack = *w->fMultiLayerObjectList;
    ASSERT_EQ(stack.Count(), 3);
    // One part holding the stack.
    w->FBoardOutlineAsAssembly = false;
    // The single part borrows the file name of the top element, as the build saves to this path
    // and the test reopens it.
    w->FBoardPartFileName = stack.Get(0)->fLayerPartName;
    // Two different colours, so that an element painted as the wrong type shows up in the colour
    // check below.
    w->fPrePregColour = rtl::clOlive;
    w->fPcbColour = rtl::clGreen;
    w->BuildBoardOutlinePart(false);
    EXPECT_EQ(testsupport::linesOf(*w->FErrorReportList), Lines{});
    const auto part = reopened(w->FBoardPartFileName);
    ASSERT_TRUE(part);
    const std::string e0 = stack.Get(0)->fLayerObjectFeatureName;
    const std::string e1 = stack.Get(1)->fLayerObjectFeatureName;
    const std::string e2 = stack.Get(2)->fLayerObjectFeatureName;
    // Element 0 is the top of the stack and element 2 the bottom. Built from the bottom up,
    // element 2 is the first body and so the only "Extrusion"; elements 1 and 0 follow as "Boss".
    EXPECT_EQ(namesOfType(part, "Extrusion"), Lines{e2});
    EXPECT_EQ(namesOfType(part, "Boss"), (Lines{e1, e0}));
    // A prepreg is tagged without layer names, any other element with both.
    const auto tagOf = [&](int i, const std::string& name, const char* element) {
        // Works out the expected tag from the stack element itself; only the tag name and the
        // element text are passed in, because these depend on the position in the stack.
        const TMultiLayerObject& e = *stack.Get(i);
        const bool prepreg = e.fLayerObjectType == ltPrePreg;
        return Tag{name, element, prepreg ? "Prepreg" : "Core", prepreg ? kUnsetUpper : e.fUpperLayerName,
                   prepreg ? kUnsetLower : e.fLowerLayerName};
    };
    // In tree order, so the bottom element comes first. Element 0 carries the board outline's name
    // and element text instead of the layer ones, which marks it as the outline among its
    // siblings.
    EXPECT_EQ(tagsOf(*w, part), (std::vector<Tag>{
                                    tagOf(2, e2 + kSwLayerAttributeSuffix, kSwPcbMultiLayerCoreOrPrepregElement),
                                    tagOf(1, e1 + kSwLayerAttributeSuffix, kSwPcbMultiLayerCoreOrPrepregElement),
                                    tagOf(0, kSwBoardOutlineExtrudeAttribute, kSwPcbOutlineFeatureElement),
                                }));
    // Pins down the fixture. The expectations above follow the types in the stack, so without
    // these lines a stack with no core, or a core with no layer names, could pass without testing
    // the difference.
    EXPECT_EQ(stack.Get(1)->fLayerObjectType, ltCore);
    EXPECT_EQ(stack.Get(2)->fLayerObjectType, ltPrePreg);
    EXPECT_FALSE(stack.Get(1)->fUpperLayerName.empty());
    for (int i = 0; i < stack.Count(); ++i) {
        SCOPED_TRACE(i);
        const auto element = stack.Get(i);
        const auto feature = test_support::FeatureNamed(part, element->fLayerObjectFeatureName);
        ASSERT_TRUE(feature);
        const auto box = feature->GetBox();
        ASSERT_EQ(box.size(), 6u);
        // The offset is the depth of the element's upper face below z = 0. With offset 0.0004 and
        // thickness 0.0010 the box runs from -0.0004 down to -0.0014.
        EXPECT_NEAR(box[5], -element->fLayerObjectOffset, 1e-9);
        EXPECT_NEAR(box[5] - box[2], element->fLayerObjectThickness, 1e-9);
        // Compared exactly, without a tolerance, so the stored colour has to be the same byte
        // divided by 255.
        EXPECT_EQ(rgbOf(feature), rgb(element->fLayerObjectType == ltPrePreg ? rtl::clOlive : rtl::clGreen));
    }
    EXPECT_EQ(part->GetConfigurationNames(), Lines{"Default"});
    EXPECT_TRUE(holds(*w->FStatusReportList, "Layer Attribute Summary"));
    // The core is the element looked up, because its line holds real layer names; a prepreg's line
    // would show the parameter names in their place.
    EXPECT_TRUE(holds(*w->FStatusReportList, e1 + kSwLayerAttributeSuffix + " | " + stack.Get(1)->fLayerObjectParamValue +
                                                 " | Core | " + stack.Get(1)->fUpperLayerName + " | " +
                                                 stack.Get(1)->fLowerLayerName + " | Via Hole Count 0"));
}

TEST_F(BoardOutlinePartCases, EdgeCases)
{
    // One case: the name labels a failure and the check runs the case. An ASSERT inside a check
    // returns from that lambda alone, so the rows after it still run.
    struct Row {
        const char* name;
        std::function<void()> check;
    };
    const std::vector<Row> rows = {
        {"a flex stack takes the flex colour even in multilayer mode",
         [&] {
             auto w = run(true);
             w->FBoardOutlineAsAssembly = false;
             w->FBoardPartFileName = w->fMultiLayerObjectList->Get(0)->fLayerPartName;
             // Set on the finished stack, just before the build, while the worker stays in
             // multilayer mode; the two settings therefore compete for the colour.
             w->fMultiLayerObjectList->fIsFlex = true;
             w->fFlexColour = rtl::clYellow;
             w->BuildBoardOutlinePart(false);
             const auto part = reopened(w->FBoardPartFileName);
             ASSERT_TRUE(part);
             // Prepreg and core alike have to be yellow, so the flex colour overrides the colours
             // by element type.
             for (int i = 0; i < w->fMultiLayerObjectList->Count(); ++i)
                 EXPECT_EQ(rgbOf(test_support::FeatureNamed(
                               part, w->fMultiLayerObjectList->Get(i)->fLayerObjectFeatureName)),
                           rgb(rtl::clYellow));
         }},
        {"a stop between steps ends the element loop and skips the saves",
         [&] {
             auto w = run(true);
             w->FBoardOutlineAsAssembly = false;
             w->FBoardPartFileName = w->fMultiLayerObjectList->Get(0)->fLayerPartName;
             // Both flags are set before the build starts, so the request is already waiting when
             // the first step ends.
             w->FAllowStop = true;
             w->FStopRequest = true;
             w->BuildBoardOutlinePart(false);
             // Fetches the document still open in the session. It has to be examined before
             // reopened() below closes it and drops the unsaved element.
             const auto open = w->SwActivateDoc(w->FBoardPartFileName);
             ASSERT_TRUE(open);
             // Only the bottom element was begun; nothing after the stop, nothing saved.
             EXPECT_EQ(namesOfType(open, "Extrusion"), Lines{w->fMultiLayerObjectList->Get(2)->fLayerObjectFeatureName});
             EXPECT_EQ(namesOfType(open, "Boss"), Lines{});
             EXPECT_FALSE(holds(*w->FStatusReportList, "Layer Attribute Summary"));
             EXPECT_TRUE(hasTimeLine(*w, "Create Board Outline Part"));
             // The copy on disk has no extrusion although the open document had one, which proves
             // that the save was skipped.
             EXPECT_EQ(namesOfType(reopened(w->FBoardPartFileName), "Extrusion"), Lines{});
         }},
        {"an empty profile is reported and timed",
         [&] {
             // This changes the fixture's board for the rest of the test, so a row that needs a
             // real outline has to come before this one.
             board.board->Outline()->SetOutline({});
             auto w = run(false);
             w->BuildBoardOutlinePart(false);
             EXPECT_TRUE(holds(*w->FErrorReportList, "No Objects in Board Outline"));
             EXPECT_TRUE(hasTimeLine(*w, "Create Board Outline Part"));
             EXPECT_FALSE(test_support::FeatureNamed(reopened(w->FBoardPartFileName), "BoardOutline"));
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.check();
    }
}

TEST_F(BoardOutlinePartCases, TheOutliningCheckRunsWithoutSolidWorks)
{
    // Written before the first worker is made; it matters for the CheckForOutlining call further
    // down.
    store.SetBooleanInRegistry("DoPads", true);
    auto w = run(true, false);
    // The same worker checks both layouts. The true argument asks for the check alone: the profile
    // is gathered and timed, but no part is built.
    for (bool asAssembly : {true, false}) {
        w->FBoardOutlineAsAssembly = asAssembly;
        w->BuildBoardOutlinePart(true);
        EXPECT_GT(w->fMultiLayerObjectList->fPcbProfile.Count(), 0);
        EXPECT_TRUE(hasTimeLine(*w, "Create Board Outline Part"));
        EXPECT_EQ(testsupport::linesOf(*w->FErrorReportList), Lines{});
    }
    // Neither the board part nor the top element's part may appear on disk after a check.
    EXPECT_FALSE(fs::exists(w->FBoardPartFileName));
    EXPECT_FALSE(fs::exists(w->fMultiLayerObjectList->Get(0)->fLayerPartName));
    // With pads on, the multilayer check gathers through the board part builder.
    w->CheckForOutlining();
    // No message box was asked for. The count of one further down relies on this, as the responder
    // keeps its requests across both workers.
    EXPECT_TRUE(responder->Requests().empty());
    EXPECT_FALSE(server->Running());

    // Every feature switch off: the information box, and the time all the same.
    for (const char* name : {"DoPads", "DoTracks", "DoOverlays", "DoOverlayText", "DoPolygons", "DoVias", "DoPlanes"})
        store.SetBooleanInRegistry(name, false);
    // A new worker is started so that it begins with the changed switches, again without a
    // connection.
    w = run(true, false);
    w->CheckForOutlining();
    // Stops the test here if no box was shown, since the next lines read the last request.
    ASSERT_EQ(responder->Requests().size(), 1u);
    EXPECT_EQ(responder->Requests().back().Text,
              "No action selected\n\rSelect Pads, Vias, Tracks, Overlays and/or Polygons check boxes in "
              "Preferences or the Panel");
    EXPECT_EQ(responder->Requests().back().Type, mtInformation);
    // This time line is looked for on the panel, not in the worker's status list as in the checks
    // above.
    const auto& items = panel().Items();
    EXPECT_TRUE(std::any_of(items.begin(), items.end(),
                            [](const auto& m) { return m.Text.rfind("Time for : Total Time ", 0) == 0; }));
}

TEST_F(BoardOutlinePartCases, TheShellHoldsTheElementPartsAndItsBoardIsFound)
{
    store.SetBooleanInRegistry("MultiLayerMode", true);
    auto w = worker();
    // Called on a fresh worker, without run() and its explicit settings step. The stack is looked
    // at only after the call.
    w->CreateBoardOutlineAssemblyShell();
    const auto& items = panel().Items();
    // Failures are searched for by the text "Fail" on the panel, so the wording of a particular
    // message does not matter.
    EXPECT_FALSE(std::any_of(items.begin(), items.end(), [](const auto& m) { return m.Text.find("Fail") != std::string::npos; }));
    TMultiLayerObjectList& stack = *w->fMultiLayerObjectList;
    ASSERT_EQ(stack.Count(), 3);
    for (const auto& element : stack)
        EXPECT_TRUE(fs::exists(element->fLayerPartName)) << element->fLayerPartName;
    // The top assembly is expected beside the element parts, so its path is derived from the first
    // of them.
    const std::string top = (fs::path(stack.Get(0)->fLayerPartName).parent_path() / "Main.sldasm").string();
    ASSERT_TRUE(fs::exists(top));

    // Reopened: the board is the sub-assembly, tagged as the main road tags it.
    ASSERT_TRUE(w->ConnectToSolidWorks());
    const auto assembly = w->SwOpen(top, swDocASSEMBLY);
    ASSERT_TRUE(assembly);
    std::shared_ptr<IModelDoc2> boardDoc;
    // Searches the assembly by the tag definition and hands the board's document back through the
    // last argument, which stays null if nothing is found.
    GetBoardOutlinePartMdoc(assembly, w->FAttDef, boardDoc);
    ASSERT_TRUE(boardDoc);
    // Paths are compared without regard to case, as Windows file names are.
    EXPECT_TRUE(rtl::SameText(boardDoc->GetPathName(), stack.fMultiLayerPartAssemblyName));
    const auto children = assembly->ConfigurationManager()->ActiveConfiguration()->GetRootComponent3(true)->GetChildren();
    ASSERT_EQ(children.size(), 1u);
    // SolidWorks adds the instance number to a component's name, so the first instance of the
    // document "PCB" is "PCB-1".
    EXPECT_EQ(children.front()->Name2(), "PCB-1");
    auto tag = children.front()->FindAttribute(w->FAttDef, 0);
    ASSERT_TRUE(tag);
    EXPECT_EQ(tag->GetName(), kSwBoardOutlinePartAttribute);
    EXPECT_EQ(tag->GetParameter(kSwElementNameParam)->GetStringValue(), kSwBoardOutlinePartElement);

    // The sub-assembly holds one component per element part, the first the primary sub-part.
    Lines parts;
    // Builds one line per component from its name, tag name and element text. An untagged
    // component gets a placeholder, so the comparison below reports it and the test does not stop
    // on a null tag.
    for (const auto& child : boardDoc->ConfigurationManager()->ActiveConfiguration()->GetRootComponent3(true)->GetChildren()) {
        auto childTag = child->FindAttribute(w->FAttDef, 0);
        parts.push_back(child->Name2() + " " + (childTag ? childTag->GetName() + " " +
                                                               childTag->GetParameter(kSwElementNameParam)->GetStringValue()
                                                         : std::string("(untagged)")));
    }
    Lines expected;
    for (int i = 0; i < stack.Count(); ++i) {
        const std::string name = fs::path(stack.Get(i)->fLayerPartName).stem().string();
        // For a part file Inner.sldprt at index 1 the expected line starts "Inner-1
        // Inner_Attribute"; index 0 has the fixed primary name in place of the one made from the
        // file.
        expected.push_back(name + "-1 " + (i == 0 ? std::string(kSwPrimaryBoardOutlineSubPartAttribute) : name + "_Attribute") +
                           " " + stack.Get(i)->fLayerObjectParamValue);
    }
    EXPECT_EQ(parts, expected);

    // The read-back finds the board by its element and each element's own part inside it.
    Lines made;
    // The part names are kept aside and cleared, so that the read-back has to find them in the
    // assembly and cannot pass on what the build left behind.
    for (const auto& element : stack) {
        made.push_back(element->fLayerPartName);
        element->fLayerPartName.clear();
    }
    bool rigidFlex = false;
    const auto found = w->GetBoardOutlineDocListAndUpdateMlList(assembly, rigidFlex);
    ASSERT_TRUE(found);
    EXPECT_TRUE(rtl::SameText(found->GetPathName(), stack.fMultiLayerPartAssemblyName));
    // The names must return in stack order, so a part matched to the wrong element fails as well
    // as one not found.
    for (int i = 0; i < stack.Count(); ++i)
        EXPECT_TRUE(rtl::SameText(stack.Get(i)->fLayerPartName, made[static_cast<std::size_t>(i)])) << i;
}

}  // namespace
