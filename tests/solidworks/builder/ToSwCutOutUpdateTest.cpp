// Finding and replacing the cut-outs of a board part: the lookups, the deletion, the update of one
// part and the sample board's cut-outs and holes cut into a board part, then one cut-out moved in the
// PCB and the part updated.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "FeatureTestSupport.h"
#include "pcb/BoardRegions.h"
#include "platform/host/sim/SimObject.h"
#include "platform/host/sim/SimPcbFile.h"
#include "platform/sldworks/sim/SwDocumentListing.h"
#include "solidworks/SwAttributes.h"
#include "solidworks/SwDocuments.h"
#include "support/FileBytes.h"
#include "support/RunSettingsChange.h"

namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;
using testsupport::kPlateThickness;

// Builds simulated board parts whose features carry attribute tags, and checks that the worker
// finds the cut-outs by those tags, deletes them and cuts them again from the current PCB. The
// first fixture draws plates and square cuts by hand; the second loads the sample board and lets
// the worker make the outline, cut-outs and holes. An update test saves the part, enters its file
// name in the multi-layer list, changes something, runs the update and reopens the file. The
// helpers work on the shared current part, which reopen() replaces, so features are looked up
// again by name afterwards.
const fs::path kSample = fs::weakly_canonical(fs::path(VANTREL_TEST_DATA) / ".." / ".." / "examples" / "Demo");

class ToSwCutOutUpdate : public testsupport::FeatureTest {
protected:
    // Assigns the attribute through the worker's definition and, when a stack type is given, finds
    // it again on the feature to write that parameter. A failed ASSERT leaves only this helper, so
    // the calling test runs on with the failure recorded.
    void tag(const std::shared_ptr<IFeature>& feature, const std::string& name, const std::string& element,
             const std::string& stackType = {})
    {
        std::string message;
        std::shared_ptr<IAttribute> tagged;
        AssignAttributeToEntity(w->FAttDef, part, feature, name, element, message, tagged);
        ASSERT_TRUE(tagged != nullptr) << message;
        if (stackType.empty())
            return;
        auto entity = std::dynamic_pointer_cast<IEntity>(feature);
        auto attribute = entity ? entity->FindAttribute(w->FAttDef, 0) : nullptr;
        auto parameter = attribute ? attribute->GetParameter(kSwMultiLayerFeatureTypeParam) : nullptr;
        ASSERT_TRUE(parameter && parameter->SetStringValue2(stackType, 2, ""));
    }
    // A cut through the plate from a square sketched on its top face.
    std::shared_ptr<IFeature> cut(const std::shared_ptr<IFeature>& base, double x)
    {
        auto face = test_support::FaceWithNormal(base, 0, 0, 1);
        // The face is selected without adding to an earlier selection, because the sketch opened
        // next goes onto whatever is selected.
        EXPECT_TRUE(face && face->Select4(false, nullptr));
        part->InsertSketch2(true);
        // A square of 4 mm, as lengths are in metres; y runs from 0.01 to 0.014.
        test_support::DrawRectangle(part, x, 0.01, x + 0.004, 0.014);
        // Both ends go through all, so the two depths of 0 do not matter. The result can be null,
        // which the caller checks.
        return part->FeatureManager()->FeatureCut(true, false, kSwEndThroughAll, kSwEndThroughAll, 0, 0);
    }
    Names walk() { return test_support::WalkNames(*part); }
    std::string save(const std::string& name)
    {
        const std::string file = inFolder(name);
        long errors = 0, warnings = 0;
        EXPECT_TRUE(part->Extension()->SaveAs(file, 0, kSwSaveSilent, errors, warnings)) << errors;
        return file;
    }
    std::shared_ptr<IModelDoc2> reopen(const std::string& file)
    {
        long errors = 0, warnings = 0;
        // Activating succeeds only for an open document, so false shows that the code under test
        // closed the part.
        EXPECT_FALSE(w->SwActivateDoc(file)) << "the part was left open";
        // Replaces the fixture's part, so later lookups see what was saved to the file and not
        // what was left in memory.
        part = app->OpenDoc6(file, swDocPART, kSwOpenSilent, "", errors, warnings);
        EXPECT_TRUE(part) << file;
        return part;
    }
    void useStackOf(const std::string& file)
    {
        // A stack of one element that carries only the file name, from which the update reaches
        // the part.
        w->fMultiLayerObjectList = std::make_shared<TMultiLayerObjectList>();
        auto element = std::make_shared<TMultiLayerObject>();
        element->fLayerPartName = file;
        w->fMultiLayerObjectList->Add(element);
    }
};

TEST_F(ToSwCutOutUpdate, CutOutsAreFoundByTheirTagInAnyCaseAndDeletedWithFolderAndSketches)
{
    auto base = plate(true, true);
    tag(base, kSwBoardOutlineExtrudeAttribute, "PcbOutlineFeature", "Core");
    TSwFeatureList cuts, sketches;
    w->GetCutOutFeatures(part, cuts, sketches);
    // The outline's own tag must not count as a cut-out, and having nothing to delete is a
    // success.
    EXPECT_TRUE(cuts.empty());
    EXPECT_TRUE(w->DeleteCutOutFeatures(part));

    // The first two names contain "cutout" in different cases. The third contains "Cut" but not
    // "CutOut", so a looser match would wrongly take the hole cut as well.
    const struct {
        const char* Attribute;
        bool CutOut;
    } tags[] = {{"SwBoard_CutOuts_0", true}, {"legacy_cutout", true}, {"Board_SwPthMhCutAttribute", false}};
    Names expected;
    std::string holeCut;
    for (std::size_t i = 0; i < std::size(tags); ++i) {
        // The squares start at x = 0.005, 0.015 and 0.025; being 0.004 wide, they do not touch.
        auto feature = cut(base, 0.005 + 0.01 * static_cast<double>(i));
        ASSERT_TRUE(feature);
        tag(feature, tags[i].Attribute, tags[i].CutOut ? "SwCutOutCut" : "SwAdHoleCut");
        (tags[i].CutOut ? expected.emplace_back() : holeCut) = feature->Name();
    }
    w->GetCutOutFeatures(part, cuts, sketches);
    ASSERT_EQ(cuts.size(), 2u);
    EXPECT_EQ((Names{cuts[0]->Name(), cuts[1]->Name()}), expected);
    // One sketch for each cut-out, so the sketch of the hole cut is not among them.
    ASSERT_EQ(sketches.size(), 2u);
    for (const auto& sketch : sketches)
        EXPECT_EQ(sketch->GetTypeName2(), "ProfileFeature");

    std::shared_ptr<IFeature> folder;
    // The cuts are put into a folder first, so that the deletion has a folder to remove too.
    CreateFeatureFolderFromList(w->FSwApp, part, "CutOuts", folder, cuts);
    ASSERT_TRUE(folder);
    // Something else selected beforehand is not deleted with them.
    ASSERT_TRUE(base->Select2(false, 0));
    // Read now, because the sketch is gone after the deletion.
    const std::string sketchName = sketches[0]->Name();
    EXPECT_TRUE(w->DeleteCutOutFeatures(part));
    const Names after = walk();
    // The tags are looked for along with the cuts, sketch and folder, since an attribute appears
    // in the walk under its own name.
    for (const auto& gone : {expected[0], expected[1], sketchName, std::string("CutOuts"), std::string("SwBoard_CutOuts_0"),
                             std::string("legacy_cutout")})
        EXPECT_EQ(std::count(after.begin(), after.end(), gone), 0) << gone;
    EXPECT_TRUE(test_support::FeatureNamed(part, "Board"));
    // The hole cut survives with its tag, so only the cut-outs were deleted.
    EXPECT_EQ(tagOf(test_support::FeatureNamed(part, holeCut)).first, "Board_SwPthMhCutAttribute");
    // Emptied so that the check below sees only what this lookup adds.
    cuts.clear();
    sketches.clear();
    w->GetCutOutFeatures(part, cuts, sketches);
    EXPECT_TRUE(cuts.empty());
    EXPECT_TRUE(errors().empty()) << errors().front();
}

TEST_F(ToSwCutOutUpdate, TheBoardOutlineFeaturePrefersPrepregToCore)
{
    struct Case {
        std::vector<std::string> Types;
        int Expected;  // index of the plate found, -1 for none
    };
    // Prepreg wins wherever it stands: {"Core", "Prepreg"} gives plate 1 and {"Prepreg", "Core"}
    // gives plate 0. Core is taken only when there is no prepreg, and "Solder" counts as neither,
    // so {"Solder", "Core"} gives 1.
    const Case cases[] = {{{"Core", "Prepreg"}, 1}, {{"Prepreg", "Core"}, 0}, {{"Core", ""}, 0}, {{"", ""}, -1},
                          {{"Solder", "Core"}, 1}};
    for (const Case& c : cases) {
        // A new part for each case keeps the tags of the previous one out of the search.
        part = app->INewPart();
        std::vector<std::shared_ptr<IFeature>> plates;
        for (std::size_t i = 0; i < c.Types.size(); ++i) {
            test_support::OpenSketch(part, test_support::FeatureNamed(part, "Front Plane"));
            // Plates 0.05 wide at a pitch of 0.06: the second runs from 0.06 to 0.11 and leaves a
            // gap of 0.01. Together with Merge = false this keeps them separate.
            test_support::DrawRectangle(part, 0.06 * static_cast<double>(i), 0, 0.06 * static_cast<double>(i) + 0.05, 0.03);
            plates.push_back(test_support::Extrude(part, {.Depth = kPlateThickness, .Reverse = true, .Merge = false}));
            // An empty type leaves the plate without a tag, not with an empty one.
            if (!c.Types[i].empty())
                tag(plates.back(), "Plate" + std::to_string(i), "PcbMultiLayerCoreOrPrepreg", c.Types[i]);
        }
        const auto found = w->GetBoardOutlineFeatureUsingPregpregOrCoreParam(part);
        EXPECT_EQ(found, c.Expected < 0 ? nullptr : plates[static_cast<std::size_t>(c.Expected)])
            << c.Types[0] << "," << c.Types[1];
    }
}

TEST_F(ToSwCutOutUpdate, APartAndABoardWithoutCutOutsAreSavedAndClosedQuietly)
{
    // The fixture's board has no cut-outs.
    auto base = plate(true, true);
    tag(base, kSwBoardOutlineExtrudeAttribute, "PcbOutlineFeature", "Core");
    const std::string file = save("Plain.SLDPRT");
    auto other = test_support::FeatureNamed(part, "Right Plane");
    // A rename made after saving exists only in memory, so finding it in the reopened file proves
    // that the update saved the part.
    ASSERT_TRUE(other && other->SetName("Edited"));
    ASSERT_TRUE(part->GetSaveFlag());
    useStackOf(file);
    w->UpdateCutOuts();
    EXPECT_TRUE(errors().empty()) << errors().front();
    reopen(file);
    EXPECT_TRUE(test_support::FeatureNamed(part, "Edited")) << "saved before closing";
    // No empty folder is made for a board without cut-outs.
    EXPECT_FALSE(test_support::FeatureNamed(part, "CutOuts"));
}

class ToSwCutOutSample : public ToSwCutOutUpdate {
protected:
    void SetUp() override
    {
        // The sample has to be the current board before the base SetUp runs; the settings are
        // changed after it, when the worker exists.
        client->PcbServer()->SetCurrentBoard(sample);
        ToSwCutOutUpdate::SetUp();
        changeSettings(*w, [](TRunSettings& s) {
            s.FOrientationIsFront = true;
            s.FDoAllPadHoles = true;
            s.FDoAllViaHoles = true;
        });
    }
    // The sample's board part: its outline extruded from the base plane, named "BoardOutline" and tagged
    // as the stack's core, with the sample's cut-outs and holes cut into it.
    std::shared_ptr<IFeature> boardPart(bool core = true)
    {
        part = app->INewPart();
        TBoardOutlineObjectList outline;
        outline.SetOwnsObjects(true);
        EXPECT_TRUE(w->GetBoardOutlineExt(outline));
        // Set before sketching, because the feature takes its name from the list and the cut-out
        // names start with it.
        outline.fListName = "BoardOutline";
        auto base = SketchAndTag(outline, kSwBoardOutlineExtrudeAttribute, "PcbOutlineFeature", true);
        // Without the "Core" value the feature still has its outline tag, but the update can no
        // longer recognise it as the base.
        if (core) {
            auto attribute = std::dynamic_pointer_cast<IEntity>(base)->FindAttribute(w->FAttDef, 0);
            EXPECT_TRUE(attribute->GetParameter(kSwMultiLayerFeatureTypeParam)->SetStringValue2("Core", 2, ""));
        }
        // The list has to exist before the cut-outs are read into its fPcbCutOuts, and the
        // cut-outs and holes have to be read and scaled before they are cut.
        w->PopulateMultiLayerObjectList();
        EXPECT_TRUE(w->GetCutOutsFromPcbAndScale(true, w->FSwFactor));
        EXPECT_TRUE(w->GetPadAndViaThroughHolesAndScale(w->FSwFactor, false, true, -1));
        w->CreateCutOuts(part, base, w->fMultiLayerObjectList->fPcbCutOuts, 0);
        w->CreateThroughHoleCuts(part, 0, base);
        return base;
    }
    Names cutOutNames()
    {
        Names names;
        // Builds the expected feature names from the lists read from the PCB, with the base
        // feature's name in front.
        for (const auto& list : w->fMultiLayerObjectList->fPcbCutOuts)
            names.push_back("BoardOutline_" + list->fListName);
        return names;
    }
    // The x extent of the feature's box.
    std::pair<double, double> xRange(const std::string& name)
    {
        auto feature = test_support::FeatureNamed(part, name);
        const auto box = feature ? feature->GetBox() : std::vector<double>{};
        // The box holds the three lower coordinates and then the three upper ones, so 0 and 3 are
        // the x limits. A missing feature or box gives -1 for both instead of reading past the
        // end.
        return box.size() >= 6 ? std::make_pair(box[0], box[3]) : std::make_pair(-1.0, -1.0);
    }
    // Moves the first cut-out region of the PCB by dx internal units.
    void moveFirstCutOut(TCoord dx)
    {
        TInterfaceList regions;
        CollectBoardCutOutRegions(sample, regions);
        ASSERT_FALSE(regions.empty());
        auto object = sim::SimObject::Of(std::dynamic_pointer_cast<IPCB_Primitive>(regions.front()));
        ASSERT_TRUE(object);
        // The move runs inside ApplyChange and alters only the PCB; the part stays as it is until
        // an update.
        object->ApplyChange([&] { object->Translate(dx, 0); });
    }

    // Loaded when the fixture is constructed, so SetUp can already use it. A test gets its own
    // fixture, so a region moved in one test does not carry over to the next.
    std::shared_ptr<sim::SimBoard> sample =
        sim::BoardFromText(test_support::ReadFileBytes(kSample / "Demo.PcbDoc"), kSample / "Demo.PcbDoc");
};

TEST_F(ToSwCutOutSample, TheSampleIsCutAndAMovedCutOutReplacesTheOldOnes)
{
    boardPart();
    EXPECT_TRUE(errors().empty()) << errors().front();
    const Names cutOuts = cutOutNames();
    ASSERT_EQ(cutOuts.size(), 2u);
    const Names holes = {"PlatedPinHoles", "PlatedMountingHoles", "ViaHoles"};
    Names expectedCuts = cutOuts;
    expectedCuts.insert(expectedCuts.end(), holes.begin(), holes.end());
    for (const auto& name : expectedCuts) {
        auto feature = test_support::FeatureNamed(part, name);
        ASSERT_TRUE(feature) << name;
        EXPECT_EQ(feature->GetTypeName2(), "Cut") << name;
    }
    const std::string file = save("Demo.SLDPRT");
    // The update finds the saved part through this name.
    w->fMultiLayerObjectList->GetLayerRecord(0)->fLayerPartName = file;
    // Both extents are taken before the move, as the old features no longer exist after the
    // update.
    const auto before = xRange(cutOuts[0]);
    const auto other = xRange(cutOuts[1]);

    const TCoord shift = 200000;  // 20 mil
    moveFirstCutOut(shift);
    w->UpdateCutOuts();
    EXPECT_TRUE(errors().empty()) << errors().front();

    reopen(file);
    const Names names = walk();
    for (const auto& name : cutOuts) {
        // Exactly one: 0 would mean a lost cut-out, and 2 an old one left beside the new.
        EXPECT_EQ(std::count(names.begin(), names.end(), name), 1) << name;
        EXPECT_EQ(std::count(names.begin(), names.end(), name + "Sketch"), 1) << name;
        auto feature = test_support::FeatureNamed(part, name);
        EXPECT_EQ(tagOf(feature), std::make_pair("Sw" + name, std::string("SwCutOutCut")));
        EXPECT_EQ(std::dynamic_pointer_cast<sim::SimFeature>(feature)->Folder()->FeatureName(), "CutOuts");
    }
    // The factor that scaled the cut-outs for the part also converts the shift, so both sides are
    // in model units.
    const double moved = shift * w->FSwFactor;
    EXPECT_NEAR(xRange(cutOuts[0]).first, before.first + moved, 1e-9);
    EXPECT_NEAR(xRange(cutOuts[0]).second, before.second + moved, 1e-9);
    // The second region was not moved, so its new cut has to lie where the old one did.
    EXPECT_NEAR(xRange(cutOuts[1]).first, other.first, 1e-9);
    for (const auto& name : holes)
        EXPECT_TRUE(test_support::FeatureNamed(part, name)) << name;

    std::ostringstream listing;
    // The listing shows the tag as part of the document itself: its name, the feature it sits on
    // and its element value.
    sim::WriteSwDocumentListing(*sim::SimDocOf(part), listing);
    for (const auto& name : cutOuts)
        for (const std::string& expected : Names{name + "  [Cut]", "Sw" + name + " (KestromAltiumSwAttributes) on " + name,
                                                 "SwElementName = SwCutOutCut"})
            EXPECT_NE(listing.str().find(expected), std::string::npos) << expected << "\n" << listing.str();
}

TEST_F(ToSwCutOutSample, WithoutItsBaseFeatureOrTheBoardsCutOutsAPartKeepsItsCutOuts)
{
    boardPart(false);
    const Names cutOuts = cutOutNames();
    const std::string file = save("Untagged.SLDPRT");
    w->fMultiLayerObjectList->GetLayerRecord(0)->fLayerPartName = file;
    const auto before = xRange(cutOuts[0]);
    moveFirstCutOut(200000);

    // No plate is marked as core or prepreg, so the update stops at the base lookup, before the
    // old cut-outs are deleted. The reopen below also shows that the part was closed despite the
    // failure.
    EXPECT_FALSE(w->UpdateCutOutsInPart(part, 0));
    EXPECT_EQ(errors(), Names{"Failed to get base feature for Update Cut-Outs for : " + file});
    reopen(file);
    for (const auto& name : cutOuts)
        EXPECT_TRUE(test_support::FeatureNamed(part, name)) << name;
    // The PCB region has moved, but the part keeps its old extent exactly because nothing was cut
    // again.
    EXPECT_EQ(xRange(cutOuts[0]), before);
    EXPECT_TRUE(test_support::FeatureNamed(part, "CutOuts"));

    // Cut-outs that cannot be read from the PCB leave every part as it is.
    w->FErrorReportList->Clear();
    // Without a board the cut-outs cannot be read, and the update gives up before it goes to the
    // parts, so the reopened part is not closed this time.
    w->FBoard.reset();
    w->UpdateCutOuts();
    EXPECT_EQ(errors(), Names{"Failed to get Cut-Outs from the PCB : the Cut-Outs of the board parts are not updated"});
    for (const auto& name : cutOuts)
        EXPECT_TRUE(test_support::FeatureNamed(part, name)) << name;
    EXPECT_TRUE(w->SwActivateDoc(file)) << "the part stays open";
}

}  // namespace
