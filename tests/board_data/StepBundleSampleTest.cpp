// The sample's STEP models through the placement list into a bundle and back, and its model fields from
// a cross-reference file read back as part names.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "PartNamingTestSupport.h"
#include "board_data/StepZipUtils.h"
#include "pcb/BoardIterators.h"
#include "platform/host/sim/SimPcbBoard.h"
#include "platform/host/sim/SimPcbFile.h"
#include "platform/zip/ZipKit.h"
#include "support/FileBytes.h"

namespace {

namespace fs = std::filesystem;

// Resolves the ".." steps once, so the board and its model files are reached from the same plain
// folder path.
const fs::path kSample = fs::weakly_canonical(fs::path(VANTREL_TEST_DATA) / ".." / ".." / "examples" / "Demo");

// Puts the sample board in focus and gathers its components, which both tests walk to make entries
// for a new engine.
class StepBundleSample : public testsupport::PartNamingTest {
protected:
    StepBundleSample()
    {
        host.client->PcbServer()->SetCurrentBoard(board);
        CollectBoardPrimitives(board, components, TObjectSet{eComponentObject}, BodyLayerSet());
    }

    std::shared_ptr<sim::SimBoard> board =
        sim::BoardFromText(test_support::ReadFileBytes(kSample / "Demo.PcbDoc"), kSample / "Demo.PcbDoc");
    TInterfaceList components;
};

// Each component with STEP data has its model exported, read back as text and kept in its entry.
// PopulateStepData then turns the entries into bundle items, with one model for each footprint
// name however many components use it.
TEST_F(StepBundleSample, TheSampleModelsMakeAValidBundleThatReadsBackAsWritten)
{
    auto engine = NewEngine();
    for (const auto& item : components) {
        const auto comp = std::dynamic_pointer_cast<IPCB_Component>(item);
        const auto entry = AddEntry(*engine, comp);
        entry->FPackageName = comp->GetState_Pattern();
        if (engine->AddStepBodyDataToPlaceObject(*entry)) {
            // The STEP text exported from the component's model.
            const std::string exported = (host.folder.Path() / (entry->Des() + ".step")).string();
            ASSERT_TRUE(engine->SaveStepModelToFile(*entry, exported)) << entry->Des();
            entry->fStepModel = std::make_shared<rtl::TStringList>();
            entry->fStepModel->LoadFromFile(exported);
        }
    }
    // Each string is a file name in the bundle, and the object beside it holds that file's text.
    rtl::TStringList items;
    ASSERT_TRUE(engine->FPartPlacementList->PopulateStepData("Demo.PcbDoc", "Demo", items));
    ASSERT_EQ(items.Count(), 4);  // HDR1X4, SOIC8, TO220 and the list
    const std::string bundle = (host.folder.Path() / "Bundle" / "Demo.EMZ").string();
    ASSERT_TRUE(CreateZipFromStringLists(bundle, items));
    EXPECT_TRUE(ValidateZipAgainstList(bundle, ".step", ".PCO"));
    EXPECT_EQ(CountZipEntriesWithExt(bundle, ".step"), 3);

    auto browser = ZipKits().CreateZipBrowser();
    browser->Open(bundle);
    // Must hold before the loop, which uses one index for both the bundle and the items and so
    // also checks their order.
    ASSERT_EQ(browser->Count(), items.Count());
    for (int i = 0; i < items.Count(); ++i) {
        // The cast needs exactly this pointer type and throws on any other.
        const auto text = std::any_cast<std::shared_ptr<rtl::TStringList>>(items.Objects(i));
        EXPECT_EQ(browser->ItemFileName(i), items[i]);
        EXPECT_EQ(browser->ExtractToMemory(i), text->Text()) << items[i];
    }
    // The models are the sample's files, line for line.
    rtl::TStringList soic;
    ASSERT_TRUE(ExtractListFromZip(bundle, "SOIC8.step", soic));
    rtl::TStringList file;
    file.LoadFromFile(kSample / "Models" / "SOIC8.step");
    EXPECT_EQ(soic.Text(), file.Text());
    rtl::TStringList lines;
    ASSERT_TRUE(ExtractListFromZip(bundle, "Demo.PCO", lines));
    EXPECT_EQ(lines.Count(), 3);
}

// The file names the footprint in lower case, yet U1, U2 and U4 must get its part: folder, name
// without extension, and the configuration after the bar.
TEST_F(StepBundleSample, ModelFieldsFromTheCrossReferenceReadBackAsPartNames)
{
    const std::string part = file("Parts/Soic.sldprt");
    store.SetStringInRegistry("FootprintXrefFile", file("Demo.xrf", "soic8=" + part + "|Small\n"));
    // This engine is gone after the statement, so the names read below can't come from its memory.
    NewEngine()->Load3DModelFieldFromXrefFile();

    // Set before the second engine is created, as the file setting was for the first.
    store.SetIntegerInRegistry("PartSelectionIndex", 3);
    auto engine = NewEngine();
    std::map<std::string, std::string> names;
    for (const auto& item : components) {
        const auto entry = AddEntry(*engine, std::dynamic_pointer_cast<IPCB_Component>(item));
        names[entry->Des()] = entry->FPartFolder + "|" + entry->FPartName + "|" + entry->FPartConfig;
    }
    const std::string expected = dir("Parts") + "/|Soic|Small";
    for (const char* des : {"U1", "U2", "U4"})
        EXPECT_EQ(names.at(des), expected) << des;
    // U5 must not receive the part meant for the listed footprint.
    EXPECT_NE(names.at("U5"), expected);
}

}  // namespace
