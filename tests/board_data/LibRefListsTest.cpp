// The board's designators per library reference.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BoardDataTestSupport.h"
#include "board_data/BoardDataEngine.h"

namespace {

using testsupport::linesOf;
using testsupport::PcbBoardFixture;

// Checks how the engine groups designators into one name=value line per library reference. Each
// test component gets its reference through add, then GetLibRefVersesDesList fills a caller's
// list, either from the whole board or from the selection, depending on FExportAllComponents. The
// board comes from the fixture and is shared by the steps of the test.
class LibRefLists : public testsupport::BoardDataTest {
protected:
    std::shared_ptr<sim::SimComponent> add(const std::string& des, const std::string& libRef)
    {
        auto component = pcb.AddComponent(des, "RES0603", PcbBoardFixture::kOriginX, PcbBoardFixture::kOriginY);
        // The data is edited in a local copy, so the reference reaches the component through
        // SetData.
        sim::SimComponentData data = component->Data();
        data.SourceLibReference = libRef;
        component->SetData(data);
        return component;
    }
};

TEST_F(LibRefLists, OneLinePerReferenceInBoardOrderMatchedWithoutCase)
{
    add("R3", "Res");
    add("C1", "Cap");
    add("R1", "RES");
    auto r2 = add("R2", "Res");
    TCommonPcb3DFormAdV8 engine;

    engine.FExportAllComponents = true;
    rtl::TStringList all;
    engine.GetLibRefVersesDesList(all);
    // R1 carries "RES" yet joins the line begun by R3, which keeps the spelling met first.
    EXPECT_EQ(linesOf(all), (std::vector<std::string>{"Res=R3,R1,R2", "Cap=C1"}));
    EXPECT_EQ(all.Values("res"), "R3,R1,R2");

    // Only the selected components otherwise; a line the list holds already is extended.
    engine.FExportAllComponents = false;
    r2->SetState_Selected(true);
    rtl::TStringList selected;
    selected.Add("RES=R9");
    engine.GetLibRefVersesDesList(selected);
    EXPECT_EQ(linesOf(selected), (std::vector<std::string>{"RES=R9,R2"}));

    focusNoBoard();
    TCommonPcb3DFormAdV8 withoutBoard;
    // Exporting everything rules out an empty selection as the reason for the empty list.
    withoutBoard.FExportAllComponents = true;
    rtl::TStringList none;
    withoutBoard.GetLibRefVersesDesList(none);
    EXPECT_TRUE(none.Empty());
}

}  // namespace
