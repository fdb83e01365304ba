// The assembly's placement list read back by the worker from a saved and reopened PCB assembly.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SketchingTestSupport.h"
#include "solidworks/SwAttributeNames.h"
#include "solidworks/SwFeatureLookups.h"
#include "solidworks/SwPlacedParts.h"

namespace {

using testsupport::holds;

// Builds a small PCB assembly, saves and reopens it, and checks the placement list the worker
// reads back from the part attributes. The fixture writes the part files, places and tags the
// components from one table, and hands both tests the reopened document. One test compares the
// records with that table, in order; the other makes an attribute read raise and checks what is
// still reported. Both set the worker's board thickness to the one the component transforms were
// built with.
constexpr double kThickness = 0.0016;

class AssemblyPlacementList : public testsupport::SketchingTest {
protected:
    std::string SaveAs(const std::shared_ptr<IModelDoc2>& model, const std::string& name)
    {
        const std::string file = inFolder(name);
        long errors = 0, warnings = 0;
        EXPECT_TRUE(model->Extension()->SaveAs(file, 0, kSwSaveSilent, errors, warnings)) << errors;
        return file;
    }
    // A part with a body of the size and height, saved under the name.
    std::string PartFile(const std::string& name, double halfX, double halfY, double height)
    {
        auto model = app->INewPart();
        test_support::OpenSketch(model, test_support::FeatureNamed(model, "Front Plane"));
        test_support::DrawRectangle(model, -halfX, -halfY, halfX, halfY);
        test_support::ExtrudeOptions options;
        options.Depth = height;
        test_support::Extrude(model, options);
        return SaveAs(model, name);
    }
    // The first status line that begins with the prefix, or an empty string when there is none.
    // The time lines are looked up this way, so what follows the name in them stays unchecked.
    std::string Starts(const std::string& prefix)
    {
        for (const auto& line : *w->FStatusReportList)
            if (line.rfind(prefix, 0) == 0)
                return line;
        return {};
    }

    struct Placed {
        std::string Des;
        bool Top;
        double X, Y, Rotation;
    };
    // Metres and degrees. The order matters: the parts are added in it, and record i is compared
    // with entry i.
    const std::vector<Placed> placed = {{"R1", true, 0.01, 0.02, 45}, {"U4", false, 0.03, 0.01, 90},
                                        {"C3", true, 0.005, 0.005, 30}};

    // An assembly with the tagged board part first and the three placed parts, saved, closed and opened.
    std::shared_ptr<IModelDoc2> ReopenedAssembly()
    {
        // The sizes are half extents, so this body is 4 x 2 mm and 1 mm high, and the board below
        // is 100 x 80 mm.
        const std::string partFile = PartFile("R0603.SLDPRT", 0.002, 0.001, 0.001);
        const std::string boardFile = PartFile("BoardOutLine.SLDPRT", 0.05, 0.04, kThickness);
        auto assembly = app->INewAssembly();
        auto asAssembly = std::dynamic_pointer_cast<IAssemblyDoc>(assembly);
        auto board = asAssembly->AddComponent4(boardFile, "", 0, 0, 0);
        // The board part carries an attribute too, which the placement list must pass over: four
        // components, three records.
        EXPECT_TRUE(AssignBoardOutlinePartAttribute(assembly, w->FAttDef, board));
        for (const Placed& p : placed) {
            TSwPartPlacementObject placement(p.Des, "0603", "RC0603", 0, 0, 0, p.Top);
            // Position and rotation stay zero in the tagged placement, so the values the test
            // expects can only come from the component's transform.
            placement.fSwComp = asAssembly->AddComponent4(partFile, "", 0, 0, 0);
            std::vector<double> transform;
            // A bottom part's angle is mirrored: U4 passes 180 - 90 = 90, while R1 on top passes
            // its 45 unchanged.
            BuildComponentTransform(app, p.Top, true, p.X, p.Y, 0, p.Top ? p.Rotation : 180 - p.Rotation, kThickness,
                                    transform);
            EXPECT_TRUE(placement.fSwComp->SetTransform2(app->GetMathUtility()->CreateTransform(transform)));
            EXPECT_TRUE(AddPartAttributeToComponent(assembly, w->FAttDef, placement)) << placement.fBoardRegion;
        }
        const std::string file = SaveAs(assembly, "Board.SLDASM");
        // Closed before opening, so that the assembly is read from its file and not from the
        // document still in memory.
        app->CloseDoc(assembly->GetTitle());
        long errors = 0, warnings = 0;
        auto reopened = app->OpenDoc6(file, swDocASSEMBLY, kSwOpenSilent, "", errors, warnings);
        EXPECT_TRUE(reopened) << errors;
        return reopened;
    }
};

TEST_F(AssemblyPlacementList, OneRecordPerPartAttributeInOrderWithoutTheBoardPart)
{
    w->FBoardThickness = kThickness;
    auto assembly = ReopenedAssembly();
    ASSERT_TRUE(assembly);
    w->FStatusReportList->Clear();
    w->BuildSwPlacementList(assembly);
    // A reference to the worker's own list, so the counts further down see what later builds leave
    // in it.
    const auto& list = *w->fSwPartPlacementList;
    ASSERT_EQ(list.Count(), 3);
    for (int i = 0; i < 3; ++i) {
        const auto record = list.SwRecord(i);
        const Placed& p = placed[static_cast<std::size_t>(i)];
        SCOPED_TRACE(p.Des);
        EXPECT_EQ(record->Des(), p.Des);
        EXPECT_NEAR(record->FX, p.X, 1e-12);
        EXPECT_NEAR(record->FY, p.Y, 1e-12);
        EXPECT_NEAR(record->FRotation, p.Rotation, 1e-9);
        EXPECT_EQ(record->FTop, p.Top);
        EXPECT_EQ(record->FPartName + record->FPartExt, "R0603.SLDPRT");
        EXPECT_TRUE(record->fSwComp);
    }
    EXPECT_NE(Starts("Time for : Placelist for : " + assembly->GetTitle() + " "), "");
    EXPECT_TRUE(errors().empty());
    // The feature tree shows again afterwards.
    EXPECT_TRUE(assembly->FeatureManager()->FeatureTreeDisplay());

    // A second build starts afresh.
    w->BuildSwPlacementList(assembly);
    // Still three and not six, as the build empties the list itself.
    EXPECT_EQ(list.Count(), 3);

    // An entry that is no attribute is reported by its index; the others still give records.
    SwAttributeList attributes;
    GetComponentPartAttributes(assembly, attributes);
    // The null entry goes to the second place, which the error line below reports as zero-based
    // index 1.
    attributes.insert(attributes.begin() + 1, nullptr);
    // Emptied by hand, because the next call skips BuildSwPlacementList and the three old records
    // would blur the count.
    w->fSwPartPlacementList->FreeObjectsInList();
    w->AddSwPlacementsFromAttributes(attributes);
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(errors(), (std::vector<std::string>{"Failed to get attribute while building Place List, Index : 1"}));
}

TEST_F(AssemblyPlacementList, CountsAndTimeLineAlsoWhenReadingRaises)
{
    // Two components on the PCB against three parts in the assembly, so the two counts cannot be
    // mistaken for each other.
    board.AddComponent("R1", "R0603", 2000000, 2000000);
    board.AddComponent("R2", "R0603", 3000000, 2000000);
    w->FExportAllComponents = true;
    w->fAutoPartsFolder = inFolder("Auto") + "/";
    w->FPcbAssemblyFileName = inFolder("Board.SLDASM");
    w->FBoardThickness = kThickness;
    auto assembly = ReopenedAssembly();
    ASSERT_TRUE(assembly);
    w->FStatusReportList->Clear();
    // Set only once the assembly is built and reopened, so that the fault strikes the reading and
    // not the tagging.
    swFaults(*app).Set("IAttribute.GetParameter:SwDesignator", sim::SwFault::Raise);
    // The exception reaches the caller, yet the time line and the counts must be written and the
    // feature tree shown again. No record was finished, hence 0 for the assembly.
    EXPECT_ANY_THROW(w->PopulatePcbAndSwPlacementLists());
    swFaults(*app).Clear("IAttribute.GetParameter:SwDesignator");
    EXPECT_NE(Starts("Time for : Placelist for : " + assembly->GetTitle() + " "), "");
    EXPECT_TRUE(holds(*w->FStatusReportList, "Part Counts: Assembly > 0 | PCB > 2")) << w->FStatusReportList->Text();
    EXPECT_TRUE(assembly->FeatureManager()->FeatureTreeDisplay());

    w->FStatusReportList->Clear();
    // With the fault cleared the same call succeeds, so the failed run left nothing behind that
    // blocks the next one.
    w->PopulatePcbAndSwPlacementLists();
    EXPECT_TRUE(holds(*w->FStatusReportList, "Part Counts: Assembly > 3 | PCB > 2")) << w->FStatusReportList->Text();
}

}  // namespace
