/*
 * Checks how a 3D model attached to a component body behaves when the component is turned, flipped
 * or moved, when the board is saved and read back, and when the model is exported. ModelBoard sets
 * up a temporary folder with a STEP file, a board and a component that owns a body with the model
 * and a track. The tests change the component and look at the model's origin, or compare the whole
 * board as text, which reveals a change in any saved value.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/host/sim/SimPcbFile.h"
#include "support/FileBytes.h"
#include "support/PcbBoardFixture.h"
#include "support/TempFolder.h"

namespace {

using testsupport::PcbBoardFixture;

constexpr const char* kStep = "ISO-10303-21;\nDATA;\nENDSEC;\nEND-ISO-10303-21;\n";

// Members are initialised in the order they are declared: the board's path needs the folder, and
// the component needs the board, so this order must stay.
struct ModelBoard {
    test_support::TempFolder folder{"vantrel-models"};
    PcbBoardFixture f{(folder.Path() / "Board.PcbDoc").string()};
    std::shared_ptr<sim::SimComponent> comp = f.AddComponent("U1", "SOIC8", 20000000, 10000000);
    std::shared_ptr<sim::SimModel> model;

    ModelBoard()
    {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the model refers to it.
        std::ofstream(folder.Path() / "SOIC8.step", std::ios::binary) << kStep;
        sim::SimModelData data;
        data.Type = e3DModelType_Generic;
        data.FileName = (folder.Path() / "SOIC8.step").string();
        data.RotZ = 90;
        // The origin lies 500000 to the right of the component's location, so a turn or a move of
        // the component shows in it.
        data.OriginX = 20500000;
        data.OriginY = 10000000;
        model = std::make_shared<sim::SimModel>(data);
        auto body = f.AddBody(PcbBoardFixture::rectangle(19000000, 9000000, 21000000, 11000000), 500000);
        body->SetModel(model);
        f.AddTo(comp, body);
        // The track is added last; a later test takes it from the end of the component's member
        // list.
        f.AddTo(comp, f.AddTrack(19000000, 9000000, 21000000, 9000000));
    }
    std::pair<TCoord, TCoord> Origin() const
    {
        TCoord x = 0, y = 0;
        model->GetOrigin(x, y);
        return {x, y};
    }
};

TEST(ComponentModels, OriginFollowsTheComponentAndRotationsStayTheFootprints)
{
    ModelBoard b;
    // Turning by 90 degrees carries the offset (500000, 0) to (0, 500000), hence the origin
    // (20000000, 10500000).
    b.comp->SetState_Rotation(90);
    EXPECT_EQ(b.Origin(), (std::pair<TCoord, TCoord>{20000000, 10500000}));
    // Mirrored across the line through the location at the component's rotation.
    b.comp->SetState_Rotation(0);
    // At rotation 0 the mirror line is horizontal and passes through the origin itself, so the
    // flip leaves the origin in place.
    b.comp->SetState_V7Layer(BottomLayerValue());
    EXPECT_EQ(b.Origin(), (std::pair<TCoord, TCoord>{20500000, 10000000}));
    b.comp->SetState_Rotation(90);
    EXPECT_EQ(b.Origin(), (std::pair<TCoord, TCoord>{20000000, 10500000}));
    b.comp->SetState_XLocation(21000000);
    EXPECT_EQ(b.Origin(), (std::pair<TCoord, TCoord>{21000000, 10500000}));
    double x = 0, y = 0, z = 0;
    TCoord dz = 0;
    b.model->GetState(x, y, z, dz);
    // The model's own rotation is still the 90 it was created with, although the component was
    // turned and flipped.
    EXPECT_DOUBLE_EQ(z, 90);
}

TEST(ComponentModels, TurningThereAndBackLeavesTheBoardAsItWas)
{
    ModelBoard b;
    // At 30 degrees the offset of 500000 becomes about (433012.7, 250000), which is not whole.
    // Turning back from rounded points could drift, so the texts are compared for exact equality.
    b.comp->SetState_Rotation(30);
    b.comp->SetState_V7Layer(BottomLayerValue());
    const std::string before = sim::BoardFileText(*b.f.board, b.folder.Path());
    b.comp->SetState_V7Layer(TopLayerValue());
    b.comp->SetState_Rotation(0);
    b.comp->SetState_V7Layer(BottomLayerValue());
    b.comp->SetState_Rotation(30);
    EXPECT_EQ(sim::BoardFileText(*b.f.board, b.folder.Path()), before);

    // A member changed in between is not put back.
    b.comp->SetState_Rotation(45);
    const auto track = std::dynamic_pointer_cast<sim::SimTrack>(b.comp->Members().back());
    ASSERT_TRUE(track);
    track->SetState_Width(12345);
    // The component was at 30 degrees before, when the track had another width. Returning to that
    // angle must not bring the old width back.
    b.comp->SetState_Rotation(30);
    EXPECT_EQ(track->GetState_Width(), 12345);
}

TEST(ComponentModels, HeightAndOriginInTheFileOnlyWhereTheyDifferFromTheirDefaults)
{
    ModelBoard b;
    const auto other = b.f.AddComponent("U2", "SOIC8", 30000000, 10000000);
    b.comp->SetState_Height(690000);
    const std::string text = sim::BoardFileText(*b.f.board, b.folder.Path());
    EXPECT_NE(text.find("\"height\": 690000"), std::string::npos);
    EXPECT_NE(text.find("\"origin\": [20500000, 10000000]"), std::string::npos);
    const auto read = sim::BoardFromText(text, b.folder.Path() / "Board.PcbDoc");
    EXPECT_EQ(sim::BoardFileText(*read, b.folder.Path()), text);
    // At the component's location the origin is left out and read back there.
    b.model->SetOrigin(20000000, 10000000);
    // The search text ends in the first digit of the X coordinate, so it would find an origin at
    // 20000000 as well as the earlier 20500000.
    EXPECT_EQ(sim::BoardFileText(*b.f.board, b.folder.Path()).find("\"origin\": [2"), std::string::npos);
    EXPECT_EQ(other->GetState_Height(), 0);
}

TEST(ComponentModels, ExportWritesTheModelFileOfAGenericModelOnly)
{
    ModelBoard b;
    const auto out = b.folder.Path() / "out.step";
    b.model->ExportToStep(out.string());
    EXPECT_EQ(test_support::ReadFileBytes(out), kStep);
    // With the first export removed, a file found at the end can only come from one of the two
    // calls below: a model with default data, and a generic one whose source file does not exist.
    std::filesystem::remove(out);
    sim::SimModel extruded(sim::SimModelData{});
    extruded.ExportToStep(out.string());
    sim::SimModelData missing;
    missing.Type = e3DModelType_Generic;
    missing.FileName = (b.folder.Path() / "none.step").string();
    sim::SimModel(missing).ExportToStep(out.string());
    EXPECT_FALSE(std::filesystem::exists(out));
}

}  // namespace
