// The sample board's outline, cut-outs and mounting holes drawn into a board part and read back by the
// worker in PCB units, and the read-back's edge cases: documents, orientation, sides, unsupported
// sketch elements and the layer stack's documents.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "OutlineComparisonTestSupport.h"
#include "SketchingTestSupport.h"
#include "pcb/BoardShape.h"
#include "platform/host/sim/SimPcbFile.h"
#include "platform/sldworks/sim/SimSketch.h"
#include "solidworks/SwAttributeNames.h"
#include "solidworks/SwAttributes.h"
#include "solidworks/SwPlacedParts.h"
#include "support/FileBytes.h"
#include "support/RunSettingsChange.h"

namespace {

namespace fs = std::filesystem;
using testsupport::holds;

// Draws boards into simulated SolidWorks parts, marks the features with attributes and checks what
// the worker reads back. Geometry goes from the board into outline lists, from there into
// sketches, and through the worker's read calls into new lists that are compared with the first.
// The orientation setting has to agree with the plane drawn in before outlines are read. Tests on
// the layer stack share one list object with the worker and look at the file names it writes
// there, so parts are saved before they are placed or looked up.
const fs::path kSample = fs::weakly_canonical(fs::path(VANTREL_TEST_DATA) / ".." / ".." / "examples" / "Demo");
using testsupport::enclosedArea;
using testsupport::expectSameElements;

class BoardReadBack : public testsupport::SketchingTest {
protected:
    // The sample board becomes the current one before the base fixture is set up, so whatever that
    // set-up asks of the PCB server already concerns this board.
    void SetUp() override
    {
        client->PcbServer()->SetCurrentBoard(sample);
        SketchingTest::SetUp();
    }
    // Gives back the full path in the test's folder, which later serves as the component's file
    // and as the expected layer file. A failed save is only recorded: ASSERT cannot be used in a
    // function that returns a value, so the path comes back either way.
    std::string SaveAs(const std::shared_ptr<IModelDoc2>& model, const std::string& name)
    {
        const std::string file = inFolder(name);
        long errors = 0, warnings = 0;
        EXPECT_TRUE(model->Extension()->SaveAs(file, 0, kSwSaveSilent, errors, warnings)) << errors;
        return file;
    }
    // A rectangle (metres) on the named plane of the part, extruded with the options.
    std::shared_ptr<IFeature> Plate(const std::shared_ptr<IModelDoc2>& model, const std::string& plane,
                                    const test_support::ExtrudeOptions& options = {})
    {
        test_support::OpenSketch(model, test_support::FeatureNamed(model, plane));
        // 50 mm by 40 mm with one corner at the origin. The four lines are why tests expect four
        // elements from a plate, and why no coordinate of it is negative.
        test_support::DrawRectangle(model, 0, 0, 0.05, 0.04);
        return test_support::Extrude(model, options);
    }
    // The system's attribute of that name and element name on a feature or a component.
    void Tag(const std::shared_ptr<IModelDoc2>& model, const std::shared_ptr<IDispatch>& entity, const std::string& name,
             const std::string& element)
    {
        std::string message;
        std::shared_ptr<IAttribute> attribute;
        // The entity's run-time type picks the call: features get a plain attribute, components
        // the one with extra part data, left blank here. An entity that is neither leaves the
        // attribute null and fails the check at the end.
        if (auto feature = std::dynamic_pointer_cast<IFeature>(entity))
            AssignAttributeToEntity(w->FAttDef, model, feature, name, element, message, attribute);
        else if (auto component = std::dynamic_pointer_cast<IComponent2>(entity))
            CreatePartDataAttribute(w->FAttDef, model, component, name, element, "", "", "", "", "", message,
                                    attribute);
        EXPECT_TRUE(attribute != nullptr) << name << ": " << message;
    }

    // Built as a member initialiser, so the board exists by the time SetUp hands it to the PCB
    // server.
    std::shared_ptr<sim::SimBoard> sample =
        sim::BoardFromText(test_support::ReadFileBytes(kSample / "Demo.PcbDoc"), kSample / "Demo.PcbDoc");
};

// The outline, cut-outs and holes are fetched from the board once and serve both as the input to
// the sketches and as the expected result, so a difference can only arise on the way through the
// part.
TEST_F(BoardReadBack, SampleOutlineCutOutsAndMountingHolesComeBackInBothOrientations)
{
    TBoardOutlineObjectList outline;
    outline.SetOwnsObjects(true);
    ASSERT_TRUE(w->GetBoardOutlineExt(outline));
    TOutlineLists cutOuts;
    ASSERT_TRUE(GetBoardCutOutLists(w->FBoard, true, true, 1000, cutOuts));
    // An exact count stops the test here if the board yields nothing; the loops below would
    // otherwise run over empty lists and pass.
    ASSERT_EQ(cutOuts.Count(), 2);
    TBoardOutlineObjectList holes;
    holes.SetOwnsObjects(true);
    w->GetMountingHolesFromProtel(true, holes);
    ASSERT_EQ(holes.Count(), 4);
    holes.fListName = "PlatedMountingHoles";
    const double area = enclosedArea(outline);
    // Two empty outlines would both enclose 0 and agree with each other, so a positive area is
    // required before it is used as the reference.
    ASSERT_GT(area, 0);

    for (bool front : {true, false}) {
        SCOPED_TRACE(front ? "front" : "top");
        // Each orientation gets a part of its own; features from the first pass would otherwise be
        // found again in the second.
        part = app->INewPart();
        changeSettings(*w, [&](TRunSettings& s) { s.FOrientationIsFront = front; });
        // Emptied per pass, so that the check at the end of the loop body speaks for this
        // orientation alone.
        w->FErrorReportList->Clear();
        // The board body comes first because the cut-outs and holes are cut from it. The last
        // argument is true for this body and false for the cuts.
        SketchAndTag(outline, kSwBoardOutlineExtrudeAttribute, kSwPcbOutlineFeatureElement, true);
        for (const auto& cutOut : cutOuts)
            SketchAndTag(*cutOut, "SwBoardOutline_" + cutOut->fListName, kSwCutOutCutElement, false);
        SketchAndTag(holes, std::string("BoardOutline_") + kSwPthMhCutAttribute, kSwAdHoleCutElement, false);
        // The orientation is read from the part itself and has to match the setting under which it
        // was drawn.
        EXPECT_EQ(w->ReadOrientationFromBoardPart(part), front);

        TBoardOutlineObjectList read;
        read.SetOwnsObjects(true);
        w->ReadModelBoardOutline(part, read);
        expectSameElements(outline, read);
        // The tolerance is relative, one millionth of the area, so it does not depend on the size
        // of the sample board. The area also catches elements that match one by one but do not
        // enclose the same shape.
        EXPECT_NEAR(enclosedArea(read), area, area * 1e-6);

        TBoardOutlineObjectList withHoles, plated, unplated;
        for (auto* list : {&withHoles, &plated, &unplated})
            list->SetOwnsObjects(true);
        // One call fills three lists. The holes were tagged with the plated-hole attribute, so all
        // four belong in the plated list, each as a circular pad, and the unplated list stays
        // empty.
        w->ReadModelBoardOutlineAndMountingHoles(part, withHoles, plated, unplated);
        expectSameElements(outline, withHoles);
        expectSameElements(holes, plated);
        for (const auto& hole : plated)
            EXPECT_EQ(hole->FElement, etCircularPad);
        EXPECT_EQ(unplated.Count(), 0);

        TOutlineLists readCutOuts;
        w->ReadCutOutSketches(part, readCutOuts);
        ASSERT_EQ(readCutOuts.Count(), 2);
        // Compared by index, so the cut-outs must come back in the order they were drawn, each
        // under the list name that was built into its attribute name.
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(readCutOuts.GetRecord(i)->fListName, cutOuts.GetRecord(i)->fListName);
            expectSameElements(*cutOuts.GetRecord(i), *readCutOuts.GetRecord(i));
        }
        EXPECT_TRUE(errors().empty()) << w->FErrorReportList->Text();
    }

    // The same outline from the board's top face (front orientation: the face reads as the sketch).
    part = app->INewPart();
    changeSettings(*w, [](TRunSettings& s) { s.FOrientationIsFront = true; });
    SketchAndTag(outline, kSwBoardOutlineExtrudeAttribute, kSwPcbOutlineFeatureElement, true);
    // Switched on only after the sketch is drawn and tagged: the part is made as before and just
    // the source of the read changes from the sketch to the face.
    changeSettings(*w, [](TRunSettings& s) { s.fBoardOutlineFromTopFace = true; });
    TBoardOutlineObjectList fromFace;
    fromFace.SetOwnsObjects(true);
    w->ReadModelBoardOutline(part, fromFace);
    expectSameElements(outline, fromFace);
    EXPECT_NEAR(enclosedArea(fromFace), area, area * 1e-6);
}

// Runs a table of small cases against one worker. The loop at the end gives each row a new part,
// front orientation and empty reports, but other settings a row changes stay in force for the rows
// after it. An ASSERT inside a row leaves only that row's lambda, so the remaining rows still run.
TEST_F(BoardReadBack, EdgeCases)
{
    struct Row {
        const char* Name;
        std::function<void()> Check;
    };
    const std::vector<Row> rows = {
        {"no active document, no browsing",
         [&] {
             // Closing one document can make another active, so this goes on until none is left,
             // which includes the part the loop has just made.
             while (const auto open = app->IActiveDoc2())
                 app->CloseDoc(open->GetTitle());
             // The answer has to be queued before the call that asks the question. Answering No
             // gives a null document and counts as a choice, not as an error.
             responder->QueueResult(mrNo);
             EXPECT_FALSE(w->GetBoardMdocForImportFromSolidWorks());
             EXPECT_TRUE(errors().empty());
         }},
        {"a parabola among lines",
         [&] {
             auto sketch = test_support::OpenSketch(part, test_support::FeatureNamed(part, "Front Plane"));
             test_support::DrawRectangle(part, 0, 0, 0.01, 0.01);
             sim::SwSegmentData parabola;
             parabola.Kind = sim::SwSegmentKind::Parabola;
             parabola.Points = {{0, 0}, {0.02, 0.02}, {0.01, 0}, {0.01, 0.001}};
             // The parabola is added through the simulated sketch while the sketch is still open;
             // InsertSketch2 then closes it.
             std::dynamic_pointer_cast<sim::SimSketch>(sketch)->AddSegment(parabola);
             part->InsertSketch2(true);
             TBoardOutlineObjectList list;
             w->ReadSketchIntoOutlineList(sketch, false, list);
             // The sketch holds five segments and four come back: the parabola is skipped, the
             // lines around it are kept, and the error line names both the element type and the
             // sketch.
             EXPECT_EQ(list.Count(), 4);
             EXPECT_EQ(errors(), (std::vector<std::string>{"Sketch contains an unsupported element : Parabola | " +
                                                           std::dynamic_pointer_cast<IFeature>(sketch)->Name()}));
         }},
        {"a model in the top plane",
         [&] {
             auto board = Plate(part, "Top Plane");
             Tag(part, board, kSwBoardOutlineExtrudeAttribute, kSwPcbOutlineFeatureElement);
             // The loop set front orientation, yet the answer is false: the plane of the tagged
             // feature decides, not the current setting. The setting is then changed to agree with
             // the part before its outlines are read.
             EXPECT_FALSE(w->ReadOrientationFromBoardPart(part));
             EXPECT_TRUE(holds(*w->FStatusReportList, "Orientation read from Board Outline : Classic"));
             changeSettings(*w, [](TRunSettings& s) { s.FOrientationIsFront = false; });
             test_support::ExtrudeOptions below;
             below.Reverse = true;
             // With direction and offset both flipped, the body starts 0.5 mm beyond the plane on
             // its lower side and is 2 mm thick. The height expected below is therefore 0.002, the
             // depth alone, and not 0.0025 with the offset added.
             below.StartOffset = 0.0005;
             below.FlipStartOffset = true;
             below.Depth = 0.002;
             auto under = Plate(part, "Top Plane", below);
             TBoardOutlineObjectList list;
             EXPECT_FALSE(w->ReadFeatureIntoOutlineList(under, list));  // untagged: geometry kept
             EXPECT_EQ(list.Count(), 4);
             EXPECT_FALSE(list.fTop);
             EXPECT_DOUBLE_EQ(list.fBodyHeight, 0.002);
             TBoardOutlineObjectList top;
             // The return value tells whether the feature carries the system's attribute; the list
             // is filled in both cases. Coordinates are still in metres at this stage, as the
             // limits of 0.05 and 0.04 show, with 1e-12 allowed for rounding.
             EXPECT_TRUE(w->ReadFeatureIntoOutlineList(board, top));
             EXPECT_TRUE(top.fTop);
             EXPECT_EQ(top.fAttributeName, kSwBoardOutlineExtrudeAttribute);
             EXPECT_EQ(top.fParameterValue, kSwPcbOutlineFeatureElement);
             // The sketch reads as drawn, without a message box.
             for (const auto& e : top)
                 EXPECT_TRUE(e->FX1 >= -1e-12 && e->FY1 >= -1e-12 && e->FX1 <= 0.05 + 1e-12 && e->FY1 <= 0.04 + 1e-12);
             EXPECT_TRUE(responder->Requests().empty());
         }},
        {"a box straddling the board plane",
         [&] {
             test_support::ExtrudeOptions both;
             both.SingleDirection = false;
             // 1 mm on one side of the plane and 0.5 mm on the other, a body 1.5 mm thick with the
             // plane inside it.
             both.Depth = 0.001;
             both.Depth2 = 0.0005;
             auto feature = Plate(part, "Front Plane", both);
             const auto box = feature->GetBox();
             // GetBox gives two corners as x, y, z, so indexes 2 and 5 are the two heights. The
             // size is asserted first because indexing a shorter vector would be undefined.
             ASSERT_EQ(box.size(), 6u);
             EXPECT_LT(box[2], 0);  // one corner below the board plane, one above
             EXPECT_GT(box[5], 0);
             // Reaching below the plane is not enough to count as below the board: a body on both
             // sides is treated as top.
             EXPECT_FALSE(w->FeatureIsBelowBoard(feature));
             TBoardOutlineObjectList list;
             w->ReadFeatureIntoOutlineList(feature, list);
             EXPECT_TRUE(list.fTop);
         }},
        {"an unclosed cut-out and no mounting-hole cuts",
         [&] {
             auto board = Plate(part, "Front Plane");
             Tag(part, board, kSwBoardOutlineExtrudeAttribute, kSwPcbOutlineFeatureElement);
             test_support::OpenSketch(part, test_support::FeatureNamed(part, "Front Plane"));
             // Two separate squares of 5 mm, from x = 10 to 15 mm and from 20 to 25 mm. Their
             // lines cannot be joined into one closed outline, so the whole cut-out is left out of
             // the result, without an error line.
             test_support::DrawRectangle(part, 0.01, 0.01, 0.015, 0.015);
             test_support::DrawRectangle(part, 0.02, 0.01, 0.025, 0.015);  // two shapes in one cut
             auto cut = part->FeatureManager()->FeatureCut(false, false, kSwEndThroughAll, kSwEndThroughAll, 0, 0);
             ASSERT_TRUE(cut);
             Tag(part, cut, "SwBoardOutline_CutOuts_1", kSwCutOutCutElement);
             TOutlineLists cutOuts;
             w->ReadCutOutSketches(part, cutOuts);
             EXPECT_EQ(cutOuts.Count(), 0);
             TBoardOutlineObjectList outline, plated, unplated;
             w->ReadModelBoardOutlineAndMountingHoles(part, outline, plated, unplated);
             // The board outline is still read in full when there is no hole to find; empty hole
             // lists are a normal result and not an error.
             EXPECT_EQ(outline.Count(), 4);
             EXPECT_EQ(plated.Count() + unplated.Count(), 0);
             EXPECT_TRUE(errors().empty());
         }},
        {"the document is the board part",
         [&] {
             auto board = Plate(part, "Front Plane");
             Tag(part, board, kSwBoardOutlineExtrudeAttribute, kSwPcbOutlineFeatureElement);
             // Saved first, because the file path is what the layer record receives.
             const std::string file = SaveAs(part, "DemoOutLine.SLDPRT");
             auto stack = std::make_shared<TMultiLayerObjectList>();
             for (int k = 0; k < 3; ++k)
                 stack->Add(std::make_shared<TMultiLayerObject>());
             // The worker and the test hold the same list object, so the worker's changes show
             // through stack. Three empty records go in and one remains, since a single part
             // stands for the whole board.
             w->fMultiLayerObjectList = stack;
             // Starts as true so that the false expected afterwards must have been written by the
             // call.
             bool rigidFlex = true;
             EXPECT_EQ(w->GetBoardOutlineDocListAndUpdateMlList(part, rigidFlex), part);
             EXPECT_FALSE(rigidFlex);
             ASSERT_EQ(stack->Count(), 1);
             EXPECT_EQ(stack->GetLayerRecord(0)->fLayerPartName, file);
             EXPECT_TRUE(holds(*w->FStatusReportList, "Active document is the Board Outline part"));
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        // The row's lambda captured the fixture and not a particular part, so it sees the one made
        // here.
        part = app->INewPart();
        changeSettings(*w, [](TRunSettings& s) { s.FOrientationIsFront = true; });
        w->FStatusReportList->Clear();
        w->FErrorReportList->Clear();
        responder->ClearRequests();
        row.Check();
    }
}

// A board built as an assembly of three element parts: each element gets its own part's file; a plain
// board part in an assembly gives its file to every element.
TEST_F(BoardReadBack, EachLayerElementGetsItsOwnPart)
{
    auto stack = std::make_shared<TMultiLayerObjectList>();
    std::vector<std::string> files;
    auto subAssembly = app->INewAssembly();
    for (int k = 0; k < 3; ++k) {
        // The parameter value is the link: the same string is put on the component in the
        // sub-assembly below. For k = 1 it is "Layer1_Core_ParamaterValue", and the spelling does
        // no harm as both sides take it from this field.
        auto element = std::make_shared<TMultiLayerObject>();
        element->fLayerObjectFeatureName = "Layer" + std::to_string(k) + "_Core";
        element->fLayerObjectParamValue = element->fLayerObjectFeatureName + "_ParamaterValue";
        stack->Add(element);
        part = app->INewPart();
        auto extrusion = Plate(part, "Front Plane");
        // The first layer carries the board outline's own attribute; the others carry their
        // feature name plus the layer suffix, for k = 1 "Layer1_Core" and the suffix, with the
        // core or prepreg element name.
        Tag(part, extrusion, k == 0 ? std::string(kSwBoardOutlineExtrudeAttribute) : element->fLayerObjectFeatureName + kSwLayerAttributeSuffix,
            k == 0 ? kSwPcbOutlineFeatureElement : kSwPcbMultiLayerCoreOrPrepregElement);
        // AddComponent4 takes a file path, so each part must be on disk before it is placed. The
        // same holds for the sub-assembly further down.
        files.push_back(SaveAs(part, "DemoLayer" + std::to_string(k) + ".SLDPRT"));
        auto component = std::dynamic_pointer_cast<IAssemblyDoc>(subAssembly)->AddComponent4(files.back(), "", 0, 0, 0);
        ASSERT_TRUE(component);
        Tag(subAssembly, component,
            k == 0 ? std::string(kSwPrimaryBoardOutlineSubPartAttribute) : "DemoLayer" + std::to_string(k) + "_Attribute",
            element->fLayerObjectParamValue);
    }
    const std::string subFile = SaveAs(subAssembly, "Demo_Pcb_SubAssembly.SLDASM");
    auto assembly = app->INewAssembly();
    auto boardComponent = std::dynamic_pointer_cast<IAssemblyDoc>(assembly)->AddComponent4(subFile, "", 0, 0, 0);
    // Marks the sub-assembly's component as the board, which is how the worker finds it from the
    // top assembly.
    ASSERT_TRUE(AssignBoardOutlinePartAttribute(assembly, w->FAttDef, boardComponent));
    w->fMultiLayerObjectList = stack;

    bool rigidFlex = true;
    const auto board = w->GetBoardOutlineDocListAndUpdateMlList(assembly, rigidFlex);
    ASSERT_TRUE(board);
    // The document returned is the sub-assembly, not one of the layer parts in it.
    EXPECT_EQ(board->GetPathName(), subFile);
    EXPECT_FALSE(rigidFlex);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(stack->GetLayerRecord(k)->fLayerPartName, files[static_cast<std::size_t>(k)]) << k;

    // Only the layer attribute inside the part names element 2 when its component's tag says nothing.
    stack->GetLayerRecord(2)->fLayerObjectParamValue = "Elsewhere";
    w->GetBoardOutlineDocListAndUpdateMlList(assembly, rigidFlex);
    EXPECT_EQ(stack->GetLayerRecord(2)->fLayerPartName, files[2]);

    // A plain board part: every element takes the board component's file.
    auto plain = app->INewAssembly();
    auto plainComponent = std::dynamic_pointer_cast<IAssemblyDoc>(plain)->AddComponent4(files[0], "", 0, 0, 0);
    ASSERT_TRUE(AssignBoardOutlinePartAttribute(plain, w->FAttDef, plainComponent));
    auto single = std::make_shared<TMultiLayerObjectList>();
    // Two records without names or values: no matching is possible or needed, since both take the
    // same file.
    single->Add(std::make_shared<TMultiLayerObject>());
    single->Add(std::make_shared<TMultiLayerObject>());
    w->fMultiLayerObjectList = single;
    EXPECT_EQ(w->GetBoardOutlineDocListAndUpdateMlList(plain, rigidFlex)->GetPathName(), files[0]);
    EXPECT_EQ(single->GetLayerRecord(0)->fLayerPartName, files[0]);
    EXPECT_EQ(single->GetLayerRecord(1)->fLayerPartName, files[0]);
}

TEST_F(BoardReadBack, AssemblyOrientationAndFeatureLists)
{
    // A board part in the top plane, placed in an assembly; an assembly without one assumes front.
    auto board = Plate(part, "Top Plane");
    Tag(part, board, kSwBoardOutlineExtrudeAttribute, kSwPcbOutlineFeatureElement);
    // Another extrusion of the same rectangle, in spite of the variable's name.
    auto cut = Plate(part, "Top Plane");  // untagged: read, but not counted as the system's
    const std::string file = SaveAs(part, "ClassicOutLine.SLDPRT");
    auto assembly = app->INewAssembly();
    auto component = std::dynamic_pointer_cast<IAssemblyDoc>(assembly)->AddComponent4(file, "", 0, 0, 0);
    ASSERT_TRUE(AssignBoardOutlinePartAttribute(assembly, w->FAttDef, component));
    EXPECT_EQ(w->GetMdocFromActiveDoc(swDocASSEMBLY), assembly);
    // The active document is returned only if it has the type asked for; with an assembly active,
    // asking for a part gives null.
    EXPECT_FALSE(w->GetMdocFromActiveDoc(swDocPART));
    EXPECT_FALSE(w->TestAssemblyOrientation(assembly));
    EXPECT_TRUE(errors().empty());
    // An assembly without a tagged board part is not a failure for the caller: front is assumed,
    // and the assumption goes into the error report.
    EXPECT_TRUE(w->TestAssemblyOrientation(app->INewAssembly()));
    EXPECT_EQ(errors(), (std::vector<std::string>{"Failed to get Board Part for Orientation test, assuming Front Orientation"}));
    int timeLines = 0;
    for (const auto& line : *w->FStatusReportList)
        timeLines += line.rfind("Time for : Orientation Test ", 0) == 0;
    // One timing line per orientation test, two calls in all, so the time is reported even when no
    // board part was found. rfind with position 0 tests for a prefix.
    EXPECT_EQ(timeLines, 2);

    changeSettings(*w, [](TRunSettings& s) { s.FOrientationIsFront = false; });
    TOutlineLists lists;
    // Four entries give two lists: the null feature and the plane are passed over and the order of
    // the rest is kept. An untagged feature has an empty attribute name and takes its own feature
    // name as list name.
    w->FeaturesToOutlineLists({board, nullptr, test_support::FeatureNamed(part, "Top Plane"), cut}, lists);
    ASSERT_EQ(lists.Count(), 2);  // the plane has no sketch
    EXPECT_EQ(lists.GetRecord(0)->fAttributeName, kSwBoardOutlineExtrudeAttribute);
    EXPECT_EQ(lists.GetRecord(1)->fAttributeName, "");
    EXPECT_EQ(lists.GetRecord(1)->fListName, cut->Name());
    EXPECT_EQ(lists.GetRecord(1)->Count(), 4);
}

}  // namespace
