// The board tree panel's lines for the sample board, and the library panel's groups for a footprint of
// the sample library.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <filesystem>
#include <memory>
#include <functional>
#include <string>
#include <vector>

#include "board_data/BoardDataEngine.h"
#include "pcb/BoardIterators.h"
#include "platform/host/sim/SimClient.h"
#include "platform/host/sim/SimLibrary.h"
#include "platform/host/sim/SimPcbFile.h"
#include "platform/host/sim/SimPcbServer.h"
#include "support/FileBytes.h"
#include "support/RunSettingsChange.h"

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// Normalised so that the ".." parts vanish, because a test compares a file name built by the
// engine with this path as text. weakly_canonical accepts a path that does not exist, so a missing
// sample only shows when the file is read.
const fs::path kSample = fs::weakly_canonical(fs::path(VANTREL_TEST_DATA) / ".." / ".." / "examples" / "Demo");

Lines linesOf(const rtl::TStringList& list) { return {list.begin(), list.end()}; }

// Loads the sample board into a simulated host and prepares one engine for it. The order in the
// constructor matters: the board must be current and the prefix and extensions set before the
// preparation call, which uses them to build the stack and the file names.
class PanelTreeSample : public ::testing::Test {
protected:
    PanelTreeSample()
    {
        board = sim::BoardFromText(test_support::ReadFileBytes(kSample / "Demo.PcbDoc"), kSample / "Demo.PcbDoc");
        client->PcbServer()->SetCurrentBoard(board);
        engine = std::make_unique<TCommonPcb3DFormAdV8>();
        engine->FMountingHolePrefix = "MH";
        changeSettings(*engine, [](TRunSettings& s) {
            s.FLibPartExt = ".sldprt";
            s.FAssemblyExt = ".sldasm";
        });
        engine->InitForPopulateTreeViewList();
    }
    // Starts from an empty list on each call, because a branch adds its lines to whatever the list
    // already holds.
    Lines branch(int index)
    {
        rtl::TStringList list;
        engine->PopulateTreeViewList(index, list);
        return linesOf(list);
    }
    // Counts primitives straight from the board, without the engine, so the tests have an
    // independent number to compare the panel's lines with.
    int count(const TObjectSet& kinds, const std::function<bool(const std::shared_ptr<IPCB_Primitive>&)>& test)
    {
        TInterfaceList found;
        CollectBoardPrimitives(board, found, kinds, BodyLayerSet());
        return static_cast<int>(std::count_if(found.begin(), found.end(), test));
    }

    // The order of these members matters. They are initialised before the constructor body runs,
    // so the host client is already in place when the board is loaded, and they are destroyed in
    // reverse, so the engine goes while its client is still registered.
    std::shared_ptr<sim::SimClient> client = std::make_shared<sim::SimClient>();
    ScopedHostClient clientScope{client};
    std::shared_ptr<IPCB_Board> board;
    std::unique_ptr<TCommonPcb3DFormAdV8> engine;
};

TEST_F(PanelTreeSample, EveryBranchOfTheSampleBoard)
{
    // The name is the board file's without its extension, then "OutLine" and the part extension
    // from the settings.
    EXPECT_EQ(engine->FBoardPartFileName, (kSample / "DemoOutLine.sldprt").string());
    EXPECT_EQ(branch(0), Lines{"Board Shape"});
    EXPECT_EQ(branch(1), (Lines{"Cutout1", "Cutout2"}));

    const Lines holes = branch(2);
    // Only pads with a hole count; surface pads have hole size 0 and give no line.
    const int drilledPads = count(TObjectSet{ePadObject}, [](const auto& p) {
        return std::dynamic_pointer_cast<IPCB_Pad>(p)->GetState_HoleSize() > 0;
    });
    const int vias = count(TObjectSet{eViaObject}, [](const auto&) { return true; });
    ASSERT_EQ(static_cast<int>(holes.size()), drilledPads + vias);
    // Pin holes of components first ("<designator>.<pin>"), then the four mounting holes, then the
    // through vias (named by their place in the one hole list) and the two blind vias.
    const auto firstMounting = std::find(holes.begin(), holes.end(), "MH1:0=3");
    // Also guards the iterator. If the line were missing, find would return the end and the
    // distance would be drilledPads + vias, which cannot equal drilledPads - 4.
    ASSERT_EQ(firstMounting - holes.begin(), drilledPads - 4);
    // The line ends in ":0" for a plated hole and "=1" for a pin; mounting holes end in "=3" and
    // vias in "=2".
    EXPECT_TRUE(std::all_of(holes.begin(), firstMounting, [](const std::string& l) {
        return l.find('.') != std::string::npos && l.ends_with(":0=1");
    }));
    // Nine lines remain: four mounting holes and five vias. With the size check above this also
    // fixes the number of vias on the sample at five.
    EXPECT_EQ(Lines(firstMounting, holes.end()),
              (Lines{"MH1:0=3", "MH2:0=3", "MH3:0=3", "MH4:0=3", "Via_23:0=2", "Via_24:0=2", "Via_25:0=2",
                     "BlindOrBuried0:0=2", "BlindOrBuried1:0=2"}));

    // Keepouts by kind (tracks and arcs, fills, regions), each kind top then bottom; the top keepout
    // track closes no shape.
    EXPECT_EQ(branch(3), (Lines{"Keepout1=Bottom", "Keepout2=Top", "Keepout3=Bottom"}));
    EXPECT_EQ(branch(4), (Lines{"ConnectorHeight=Top"}));

    // The expected lines come from the stack model itself, so this checks that the branch passes
    // them on unchanged rather than what they say.
    rtl::TStringList stack;
    engine->fMultiLayerObjectList->GetLayerListforPanel(stack);
    EXPECT_EQ(branch(5), linesOf(stack));

    const Lines components = branch(6);
    ASSERT_EQ(components.size(), 31u);
    EXPECT_EQ(components.front(), "J1=HDR1X4");
    EXPECT_EQ(components.back(), "C9=C0805");
    EXPECT_TRUE(engine->FErrorReportList->Empty());
}

TEST_F(PanelTreeSample, TheLibraryPanelGroupsAFootprintsLayers)
{
    const auto library = sim::LibraryFromText(test_support::ReadFileBytes(kSample / "Demo.PcbLib"), kSample / "Demo.PcbLib");
    // The panel works on the library's current component, so the footprint is made current first.
    // There is no break: if several had this pattern, the last would stay current.
    for (const auto& footprint : library->Footprints())
        if (footprint->GetState_Pattern() == "SOIC8")
            library->SetCurrentComponent(footprint);
    // Both the library and its board replace the fixture's board in the host. A separate engine is
    // used, since the fixture's one was prepared for the sample board.
    client->PcbServer()->SetCurrentBoard(library->Board());
    client->PcbServer()->SetCurrentLibrary(library);
    TCommonPcb3DFormAdV8 libEngine;
    // Each entry of the outer list is a group name, and the object attached to it is the list of
    // that group's lines. The any_cast needs exactly this shared_ptr type and throws otherwise,
    // which fails the test. Pairs in a vector, unlike a map, keep the order of the groups.
    const auto groups = [&](const std::string& layer) {
        rtl::TStringList list;
        libEngine.PopulatePcbLibTreeViewLists(layer, list);
        std::vector<std::pair<std::string, Lines>> result;
        for (int i = 0; i < list.Count(); ++i)
            result.emplace_back(list[i], linesOf(*std::any_cast<std::shared_ptr<rtl::TStringList>>(list.Objects(i))));
        return result;
    };
    EXPECT_EQ(groups("Top Layer"),
              (std::vector<std::pair<std::string, Lines>>{
                  {"Pads",
                   {"1=LIBP0035", "8=LIBP0036", "2=LIBP0037", "7=LIBP0038", "3=LIBP0039", "6=LIBP0040", "4=LIBP0041",
                    "5=LIBP0042"}},
                  {"StepModels", {"Generic_0_SOIC8=LIBP0048"}}}));
    // The number in the names runs on across the groups: the four tracks take 0 to 3, so the
    // circle is 4 and not 0.
    EXPECT_EQ(groups("Top Overlay"),
              (std::vector<std::pair<std::string, Lines>>{
                  {"Tracks", {"Track_0=LIBP0043", "Track_1=LIBP0044", "Track_2=LIBP0045", "Track_3=LIBP0046"}},
                  {"Arcs", {"Circle_4=LIBP0047"}}}));
}

}  // namespace
