// The placement list and the variant designator lists of the sample board and its project.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "BoardDataTestSupport.h"
#include "PartNamingTestSupport.h"
#include "pcb/BoardIterators.h"
#include "platform/host/sim/SimPcbFile.h"
#include "platform/host/sim/SimProjectFile.h"
#include "support/FileBytes.h"

namespace {

namespace fs = std::filesystem;
using testsupport::linesOf;

// The two parent steps climb from the test data folder to examples/Demo. weakly_canonical folds
// them away and, unlike canonical, accepts a path that does not exist, so a missing folder does
// not throw during static initialisation.
const fs::path kSample = fs::weakly_canonical(fs::path(VANTREL_TEST_DATA) / ".." / ".." / "examples" / "Demo");

class PlacementListSample : public testsupport::PartNamingTest {
protected:
    // The members below are initialised before this body runs, so board is already read when it
    // becomes the server's current board.
    PlacementListSample()
    {
        host.client->PcbServer()->SetCurrentBoard(board);
        host.client->Workspace()->SetFocusedProject(sim::ReadProjectFile(kSample / "Demo.PrjPcb"));
    }

    // Declared before board because board's initialiser reads it. The text is also kept to the end
    // of the test, where the board written back is compared with it.
    std::string boardText = test_support::ReadFileBytes(kSample / "Demo.PcbDoc");
    std::shared_ptr<sim::SimBoard> board = sim::BoardFromText(boardText, kSample / "Demo.PcbDoc");
};

TEST_F(PlacementListSample, PlacementListAndVariantDesignatorLists)
{
    // R0603 is the one footprint given a part file here, which is why the loop below expects found
    // parts for it and auto parts for the rest.
    const std::string part = file("Parts/R0603.sldprt");
    store.SetBooleanInRegistry("PdmSupport", true);
    store.SetStringInRegistry("SelectedSchParameters", "PN");
    auto engine = NewEngine();
    ASSERT_TRUE(engine->PrepareFor3dExport(false));
    engine->fAutoPartsFolder = dir("Demo.AUTO_PARTS") + "/";  // not beside the sample
    const double thickness = engine->fBoardThicknessInPcbUnits;
    ASSERT_GT(thickness, 0);
    // False asks for the full build: positions relative to the board origin, part files looked up
    // and auto part outlines filled in.
    engine->PrepareGlobalPlacementList(false);

    // Collected separately from the engine, as the reference order: entry i of the list must
    // belong to component i.
    TInterfaceList components;
    CollectBoardPrimitives(board, components, TObjectSet{eComponentObject}, BodyLayerSet());
    const auto& list = *engine->FPartPlacementList;
    ASSERT_EQ(list.Count(), 31);
    int bottom = 0;
    for (int i = 0; i < list.Count(); ++i) {
        const auto entry = list.GetPartObject(i);
        const auto comp = std::dynamic_pointer_cast<IPCB_Component>(components[static_cast<std::size_t>(i)]);
        SCOPED_TRACE(entry->Des());
        EXPECT_EQ(entry->fComp, comp);  // board order
        EXPECT_DOUBLE_EQ(entry->FX, static_cast<double>(comp->GetState_XLocation() - board->GetState_XOrigin()));
        EXPECT_DOUBLE_EQ(entry->FY, static_cast<double>(comp->GetState_YLocation() - board->GetState_YOrigin()));
        // A top side part sits at height 0 and a bottom side part one board thickness below it.
        EXPECT_DOUBLE_EQ(entry->FZ, entry->FTop ? 0.0 : -thickness);
        bottom += entry->FTop ? 0 : 1;
        if (entry->fFootprint == "R0603") {
            EXPECT_FALSE(entry->FAutoPart);
            EXPECT_EQ(entry->FActualPart, part);
        } else {
            EXPECT_TRUE(entry->FAutoPart);
            // An auto part may have an outline, bodies or both, but not neither, as its shape
            // comes from them.
            EXPECT_GT(entry->FOutlineList->Count() + entry->fBodyOutlines.Count(), 0);
        }
    }
    EXPECT_EQ(bottom, 12);
    EXPECT_FALSE(list.GetPartObject(list.GetIndexOfDes("U4"))->FTop);
    EXPECT_TRUE(engine->FErrorReportList->Empty()) << engine->FErrorReportList->Text();

    // Emptied so that status[0] below is the first line the variant call writes.
    engine->FStatusReportList->Clear();
    rtl::TStringList variants;
    engine->GetVariantDataInterfaceLists(variants);
    EXPECT_EQ(linesOf(variants), (std::vector<std::string>{"Lite", "Full"}));
    const auto& status = *engine->FStatusReportList;
    EXPECT_EQ(status[0], "Variants with Not Fitted Components :");
    EXPECT_GE(status.IndexOf("Lite : R5,D2"), 0);
    EXPECT_GE(status.IndexOf("Full : "), 0);

    // R1 and R8 show the same four designators because a group is shown in full by any of its
    // entries. R5 is not fitted in Lite, so its Lite list is empty while its Full list holds R5.
    const std::map<std::string, std::vector<std::string>> expected = {
        {"R1", {"DesList_Lite : R1,R2,R7,R8", "DesList_Full : R1,R2,R7,R8"}},
        {"R8", {"DesList_Lite : R1,R2,R7,R8", "DesList_Full : R1,R2,R7,R8"}},
        {"C2", {"DesList_Lite : C1,C2,C7,C8", "DesList_Full : C1,C2,C7,C8"}},
        {"R5", {"DesList_Lite : ", "DesList_Full : R5"}},
        {"D2", {"DesList_Lite : ", "DesList_Full : D2"}},
        {"U4", {"DesList_Lite : U4", "DesList_Full : U4"}},
    };
    for (const auto& [des, lines] : expected) {
        rtl::TStringList shown;
        list.GetPartObject(list.GetIndexOfDes(des))->ShowDesLists(shown);
        // The first line shown is not one of the designator lists compared here.
        shown.Delete(0);
        EXPECT_EQ(linesOf(shown), lines) << des;
    }

    // Nothing of the board changed.
    EXPECT_EQ(sim::BoardFileText(*board, kSample), boardText);
}

}  // namespace
