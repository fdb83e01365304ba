// A body's name, region kind and holes, and its model's embedded flag: kept in the board file, moved
// with the body, and given back as the body's geometric polygon.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/host/sim/SimPcbEquality.h"
#include "platform/host/sim/SimPcbFile.h"
#include "support/PcbBoardFixture.h"

namespace {

using testsupport::PcbBoardFixture;

// The same folder is given for writing and for the path that is read, so both directions use one
// base and the texts can be compared.
const std::filesystem::path kFolder = "/boards";

// Finds the first body in board order, or null when there is none; the loaded board is expected to
// hold just the one made here.
std::shared_ptr<sim::SimComponentBody> bodyOf(const sim::SimBoard& board)
{
    for (const auto& object : board.Objects())
        if (auto body = std::dynamic_pointer_cast<sim::SimComponentBody>(object))
            return body;
    return nullptr;
}

TEST(PcbBodyShape, NameKindHolesAndEmbeddedReadBackAndMoveWithTheBody)
{
    PcbBoardFixture f;
    const auto body = f.AddBody(PcbBoardFixture::rectangle(0, 0, 100, 100), 50);
    // The data is taken as a copy, altered and handed back whole, so fields not named here keep
    // their values.
    sim::SimBodyData data = body->Data();
    data.Name = "Lid";
    data.Kind = eRegionKind_BoardCutout;
    body->SetData(data);
    body->SetHoles({PcbBoardFixture::rectangle(10, 10, 20, 20), PcbBoardFixture::rectangle(30, 30, 40, 40)});
    sim::SimModelData model;
    model.Type = e3DModelType_Extruded;
    model.MaxZ = 50;
    model.Embedded = true;
    body->SetModel(std::make_shared<sim::SimModel>(model));

    const std::string text = sim::BoardFileText(*f.board, kFolder);
    // The members are looked for in the text itself, so a field that both the writer and the
    // reader forget is still noticed.
    for (const char* member : {"\"name\": \"Lid\"", "\"kind\": \"boardCutout\"", "\"holes\"", "\"embedded\": true"})
        EXPECT_NE(text.find(member), std::string::npos) << member << "\n" << text;
    const auto loaded = sim::BoardFromText(text, kFolder / "Board.PcbDoc");
    const auto read = bodyOf(*loaded);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->GetState_Name(), "Lid");
    EXPECT_EQ(read->GetState_Kind(), eRegionKind_BoardCutout);
    EXPECT_TRUE(read->Model()->GetState_Embedded());
    const auto polygon = read->GeometricPolygon();
    // One outline and two holes make three contours, with the outline at index 0 and the holes
    // after it in the order they were given.
    ASSERT_EQ(polygon->GetState_Count(), 3);
    EXPECT_EQ(polygon->Contour(1)->GetState_PointX(0), 10);
    // Writing the loaded board must give the very same text, which also covers fields that are not
    // checked one by one.
    EXPECT_EQ(sim::BoardFileText(*loaded, kFolder), text);

    // Moved, the holes go with the outline; a body without them is its outline alone.
    read->Translate(1000, 0);
    EXPECT_EQ(read->GeometricPolygon()->Contour(0)->GetState_PointX(0), 1000);
    // The second hole started at X 30, so a shift of 1000 takes it to 1030.
    EXPECT_EQ(read->GeometricPolygon()->Contour(2)->GetState_PointX(0), 1030);
    EXPECT_NE(sim::BoardFileText(*loaded, kFolder), text);
    const auto plain = f.AddBody(PcbBoardFixture::rectangle(0, 0, 5, 5), 5);
    EXPECT_EQ(plain->GeometricPolygon()->GetState_Count(), 1);
    EXPECT_EQ(plain->GetState_Name(), "");
    EXPECT_EQ(plain->GetState_Kind(), eRegionKind_Copper);
    EXPECT_FALSE(plain->Model()->GetState_Embedded());
}

}  // namespace
