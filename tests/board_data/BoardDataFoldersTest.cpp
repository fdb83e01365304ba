/*
 * Checks how the engine completes folder names, lists component positions and brings placement
 * rotations up to date. The location tests share two components on the simulated board and turn
 * each resulting record into one line of text, so a whole list is compared at once. Positions come
 * out relative to the board origin, and a full turn in either direction reads as 0. An engine
 * takes its board when it is made, so a test that wants none must drop the focus first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BoardDataTestSupport.h"
#include "board_data/BoardDataEngine.h"

namespace {

using Engine = TCommonPcb3DFormAdV8;
using testsupport::PcbBoardFixture;

TEST(EngineFolders, TrailingDelimiterOnlyOnFolderNamesThatLackOne)
{
    // The delimiter added is the kind the name already uses. An empty name stays empty, since a
    // lone delimiter would name the root folder.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"", ""},
        {"C:\\Parts", "C:\\Parts\\"},
        {"C:\\Parts\\", "C:\\Parts\\"},
        {"/work/parts", "/work/parts/"},
        {"/work/parts/", "/work/parts/"},
    };
    for (const auto& [setting, folder] : cases) {
        // The function changes its argument in place, so it works on a copy of the constant case.
        std::string dir = setting;
        Engine::PutBackslashOnDirectoryName(dir);
        EXPECT_EQ(dir, folder) << setting;
    }
}

class EngineLocations : public testsupport::BoardDataTest {
protected:
    EngineLocations()
    {
        r1 = pcb.AddComponent("R1", "RES0603", PcbBoardFixture::kOriginX + 10000, PcbBoardFixture::kOriginY + 20000);
        r1->Comment()->SetState_Text("10k");
        // A full turn, to be listed as 0.
        r1->SetState_Rotation(360);
        // R2 gets no comment text, which is why its expected line has two spaces after the
        // footprint.
        r2 = pcb.AddComponent("R2", "RES0805", PcbBoardFixture::kOriginX + 30000, PcbBoardFixture::kOriginY,
                              BottomLayerValue());
        r2->SetState_Rotation(90);
    }

    static std::string describe(const TPartObject& p)
    {
        return p.fName + " " + p.FFp + " " + p.FComment + " " + std::to_string(static_cast<int>(p.FX)) + " " +
               std::to_string(static_cast<int>(p.FY)) + " " + std::to_string(static_cast<int>(p.FAngle)) +
               (p.fTop ? " top" : " bottom");
    }
    std::vector<std::string> locations(Engine& engine)
    {
        // A new list for each call, so that results of an earlier call cannot mix in.
        TPartObjectList list;
        engine.GetComponentLocationsForSynchFromProtel(list);
        std::vector<std::string> result;
        for (const auto& record : list)
            result.push_back(describe(*record));
        return result;
    }

    std::shared_ptr<sim::SimComponent> r1;
    std::shared_ptr<sim::SimComponent> r2;
};

TEST_F(EngineLocations, AllComponentsOrOnlyTheSelectedOnes)
{
    Engine engine;
    EXPECT_EQ(locations(engine), (std::vector<std::string>{"R1 RES0603 10k 10000 20000 0 top",
                                                           "R2 RES0805  30000 0 90 bottom"}));
    EXPECT_TRUE(engine.FExportAllComponents);

    // One selected component is enough to narrow the list to the selection. The flag is set anew
    // by each call: true with no selection, false here.
    r2->SetState_Selected(true);
    EXPECT_EQ(locations(engine), (std::vector<std::string>{"R2 RES0805  30000 0 90 bottom"}));
    EXPECT_FALSE(engine.FExportAllComponents);

    focusNoBoard();
    Engine withoutBoard;
    EXPECT_TRUE(locations(withoutBoard).empty());
    EXPECT_TRUE(withoutBoard.FExportAllComponents);
}

TEST_F(EngineLocations, PlacementRotationsComeFromTheComponents)
{
    Engine engine;
    const auto r3 = pcb.AddComponent("R3", "RES0603", 0, 0);
    r3->SetState_Rotation(-360);
    // Full turns of 360 and -360 both become 0, and an entry without a component keeps its 45.
    const std::vector<std::pair<std::shared_ptr<sim::SimComponent>, double>> entries{
        {r1, 0}, {r2, 90}, {r3, 0}, {nullptr, 45}};
    for (const auto& [component, rotation] : entries) {
        // Every entry starts at 45 degrees, a value no component has, so 0 and 90 can only come
        // from the components.
        auto entry = std::make_shared<TPartPlacementObject>("X", "P", "C", 0, 0, 45, true);
        entry->fComp = component;
        engine.FPartPlacementList->Add(entry);
    }
    engine.UpdatePlaceListRotationsForIdf();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(engine.FPartPlacementList->GetPartRecord(i)->FRotation, entries[static_cast<std::size_t>(i)].second)
            << i;
}

}  // namespace
