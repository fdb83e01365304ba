// Reading an outline PCB: the text naming the target part and the feature, the outline read from the
// outline layer, and the boards that are not outline PCBs.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board_data/BoardDataEngine.h"
#include "BoardDataTestSupport.h"
#include "platform/host/PcbLayers.h"

namespace {

using Engine = TCommonPcb3DFormAdV8;
using testsupport::linesOf;
using testsupport::PcbBoardFixture;

constexpr const char* kNotOutlinePcbText = "the Current PCB is not an Outline PCB";
// In the same units as the coordinates, 1.4 mil.
constexpr double kCopper = 14000;

// The text splits at its first equals sign, so "/p/b.sldprt=a=top" yields "a=top". In the
// multilayer form, whatever follows the first bar is the core, bars included: "bottom cu|Core 2|x"
// gives "Core 2|x".
TEST(OutlineText, TheFeatureDataDecidesSideKindAndCore)
{
    struct Case {
        const char* text;
        const char* data;
        bool top;
        bool silk;
        const char* core;
    };
    for (const Case c : {Case{"C:\\P\\B.sldprt=TopOverlay_1", "TopOverlay_1", true, true, ""},
                         Case{"C:\\P\\B.sldprt=bottom cu|Core 2|x", "bottom cu|Core 2|x", false, false, "Core 2|x"},
                         Case{"/p/b.sldprt=a=top", "a=top", true, false, ""},
                         Case{"C:\\P\\B.sldprt", "", true, true, ""}, Case{"C:\\P\\B.sldprt=", "", true, true, ""}}) {
        SCOPED_TRACE(c.text);
        // Flags start set: they change only when there is feature data.
        bool top = true, silk = true;
        // With nothing after the equals sign, or no equals sign, the result is empty and both
        // flags keep the value they came in with, so callers must set them first.
        EXPECT_EQ(Engine::GetNormalDataFromOutlineText(c.text, top, silk), c.data);
        EXPECT_EQ(top, c.top);
        EXPECT_EQ(silk, c.silk);
        bool mlTop = true, mlSilk = true;
        // Unlike the flags, the core is overwritten in every case: without feature data the old
        // text must become empty.
        std::string core = "stale";
        EXPECT_EQ(Engine::GetMlDataFromOutlineText(c.text, mlTop, mlSilk, core), c.data);
        EXPECT_EQ(mlTop, c.top);
        EXPECT_EQ(mlSilk, c.silk);
        EXPECT_EQ(core, c.core);
    }
}

// The board is made current before a test creates its engine. Tests that need a different text or
// drawing focus a board of their own.
class OutlinePcb : public testsupport::BoardDataTest {
protected:
    OutlinePcb() { client->PcbServer()->SetCurrentBoard(outline.board); }

    // An engine on the outline PCB with a copper thickness set, as the worker's settings leave it.
    std::unique_ptr<Engine> engine(bool multiLayer, TV7_Layer outlineLayer)
    {
        auto e = std::make_unique<Engine>();
        // The thickness is set by hand because these tests do not load settings; the expected body
        // heights are derived from it.
        e->FCopperThickness = kCopper;
        e->FMultiLayerMode = multiLayer;
        e->FOutlineLayer = outlineLayer;
        return e;
    }
    // A square of four tracks on the layer, its lower left corner 1000 mil right of and above the origin.
    void drawSquare(TV7_Layer layer)
    {
        // The square is 500 mil wide. Its first track starts at the lower left corner, so the
        // first list entry should begin at 10000000, 10000000 relative to the origin.
        const TCoord x = PcbBoardFixture::kOriginX + 10000000, y = PcbBoardFixture::kOriginY + 10000000;
        const TCoord s = 5000000;
        outline.AddTrack(x, y, x + s, y, 10000, layer);
        outline.AddTrack(x + s, y, x + s, y + s, 10000, layer);
        outline.AddTrack(x + s, y + s, x, y + s, 10000, layer);
        outline.AddTrack(x, y + s, x, y, 10000, layer);
    }

    PcbBoardFixture outline{"/outlines/Feature.PcbDoc"};
};

// One text supplies the part path before the equals sign and the feature data after it. The data
// then decides side, body height and attribute names, while the geometry comes from the outline
// layer.
TEST_F(OutlinePcb, TheTextNamesThePartAndTheFeatureOfTheOutline)
{
    struct Case {
        const char* name;
        bool multiLayer;
        const char* text;
        const char* listName;
        bool top;
        double height;
        const char* attribute;
        const char* baseAttribute;
    };
    for (const Case& c :
         {Case{"top silk-screen", false, "/models/Main/MainOutLine.sldprt=TopOverlay Logo", "TopOverlay Logo", true,
               kCopper + 5000, "SilkScreenColour", "_Attribute"},
          Case{"bottom copper of a core", true, "/models/Main/MainOutLine.sldprt=BottomPad|Core 1", "BottomPad|Core 1",
               false, kCopper, "CopperColour", "Core 1_Attribute"},
          Case{"windows path", false, "C:\\Models\\MainOutLine.sldprt=Top copper", "Top copper", true, kCopper,
               "CopperColour", "_Attribute"}}) {
        SCOPED_TRACE(c.name);
        // A new board per case keeps the number of texts at one; a second text would make the
        // board invalid as an outline PCB.
        PcbBoardFixture b{"/outlines/Feature.PcbDoc"};
        b.AddText(0, 0, c.text);
        const TV7_Layer layer = MechanicalLayerValue(13);
        b.AddArc(PcbBoardFixture::kOriginX + 2000000, PcbBoardFixture::kOriginY + 3000000, 1000000, 0, 360, 10000, layer);
        b.AddTrack(PcbBoardFixture::kOriginX, PcbBoardFixture::kOriginY, PcbBoardFixture::kOriginX + 10000,
                   PcbBoardFixture::kOriginY, 10000, MechanicalLayerValue(1));  // another layer: not read
        client->PcbServer()->SetCurrentBoard(b.board);
        const auto e = engine(c.multiLayer, layer);
        TBoardOutlineObjectList list;
        e->GetDataFromTempOutlinePcb(list);
        EXPECT_TRUE(e->FErrorReportList->Empty());
        // The engine's own splitter supplies the expected path, so the checks below concern how
        // the path is stored and divided.
        const std::string path = Engine::GetDataFromNameValueDelimitedString(c.text, "=", true);
        EXPECT_EQ(e->FBoardPartFileName, path);
        EXPECT_EQ(e->FOutlinePartName, "MainOutLine.sldprt");
        // The folder keeps its trailing separator: "/models/Main/MainOutLine.sldprt" minus the 18
        // characters of the name leaves "/models/Main/". The Windows case requires the same for
        // backslashes.
        EXPECT_EQ(e->FOutlinePartPath, path.substr(0, path.size() - e->FOutlinePartName.size()));
        EXPECT_EQ(e->FPcbAssemblyPath, e->FOutlinePartPath);
        // One entry means that the circle was read and the track on mechanical layer 1 was not.
        ASSERT_EQ(list.Count(), 1);
        EXPECT_EQ(list.Get(0)->FElement, etCircle);
        EXPECT_EQ(list.Get(0)->FXC, 2000000);  // relative to the board origin
        EXPECT_EQ(list.fListName, c.listName);
        EXPECT_EQ(list.fTop, c.top);
        EXPECT_FALSE(list.fExtrudeSingleDir);
        // Silk-screen is expected 5000 units above the copper thickness, 14000 + 5000 = 19000;
        // copper features use the thickness itself.
        EXPECT_EQ(list.fBodyHeight, c.height);
        EXPECT_EQ(list.fAttributeName, c.attribute);
        // The name is the core followed by "_Attribute", so without a core just the suffix
        // remains.
        EXPECT_EQ(list.fMlBaseFeatureAttributeName, c.baseAttribute);
    }
}

// Exactly one text with an absolute part path before an equals sign is required. Each case breaks
// one of these conditions.
TEST_F(OutlinePcb, BoardsThatAreNoOutlinePcbGiveOneErrorLineAndSetNothing)
{
    struct Case {
        const char* name;
        std::vector<std::string> texts;
    };
    for (const Case& c : {Case{"no text", {}}, Case{"two texts", {"/m/B.sldprt=Top", "/m/C.sldprt=Top"}},
                          Case{"no =", {"/m/B.sldprt Top"}}, Case{"no path", {"=TopCopper"}},
                          Case{"relative path", {"B.sldprt=TopCopper"}},
                          Case{"climbing relative path", {"..\\..\\B.sldprt=TopCopper"}}}) {
        SCOPED_TRACE(c.name);
        PcbBoardFixture b{"/outlines/Feature.PcbDoc"};
        for (const std::string& text : c.texts)
            b.AddText(0, 0, text);
        // The board does have something on the outline layer, so the rejection can only come from
        // its texts.
        b.AddTrack(PcbBoardFixture::kOriginX, PcbBoardFixture::kOriginY, PcbBoardFixture::kOriginX + 10000,
                   PcbBoardFixture::kOriginY, 10000, MechanicalLayerValue(1));
        client->PcbServer()->SetCurrentBoard(b.board);
        const auto e = engine(false, 0);
        TBoardOutlineObjectList list;
        e->GetDataFromTempOutlinePcb(list);
        EXPECT_EQ(linesOf(*e->FErrorReportList), std::vector<std::string>{kNotOutlinePcbText});
        EXPECT_EQ(list.Count(), 0);
        EXPECT_TRUE(e->FBoardPartFileName.empty() && e->FOutlinePartName.empty() && e->FPcbAssemblyPath.empty());
        // Layer 0 must still be 0: a rejected board does not trigger the switch to mechanical
        // layer 1.
        EXPECT_EQ(e->FOutlineLayer, 0);
    }
}

// Fills do not contribute to the outline. The board still counts as an outline PCB, so the part
// name is stored, but the list keeps its empty name and no error is written.
TEST_F(OutlinePcb, AnOutlineOfFillsOnlyGivesAnEmptyListAndNoMessage)
{
    outline.AddText(0, 0, "/m/B.sldprt=TopCopper");
    outline.AddFill(PcbBoardFixture::kOriginX, PcbBoardFixture::kOriginY, PcbBoardFixture::kOriginX + 500000,
                    PcbBoardFixture::kOriginY + 500000, 0, MechanicalLayerValue(1));
    const auto e = engine(false, 0);
    TBoardOutlineObjectList list;
    e->GetDataFromTempOutlinePcb(list);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_TRUE(list.fListName.empty());
    EXPECT_TRUE(e->FErrorReportList->Empty());
    EXPECT_EQ(e->FBoardPartFileName, "/m/B.sldprt");
}

// Two identical squares lie on different layers; four entries instead of eight show that one layer
// was read, and the engine's layer field shows which.
TEST_F(OutlinePcb, TheBoardShapeAsOutlineLayerMeansMechanicalLayerOne)
{
    outline.AddText(0, 0, "/m/B.sldprt=TopCopper");
    drawSquare(MechanicalLayerValue(1));
    drawSquare(MechanicalLayerValue(13));
    const auto e = engine(false, 0);
    TBoardOutlineObjectList list;
    e->GetDataFromTempOutlinePcb(list);
    // The replacement is written back to the engine, so later steps see the real layer instead of
    // 0.
    EXPECT_EQ(e->FOutlineLayer, MechanicalLayerValue(1));
    ASSERT_EQ(list.Count(), 4);
    EXPECT_EQ(list.Get(0)->FElement, etLine);
    EXPECT_EQ(list.Get(0)->FX1, 10000000);
    EXPECT_EQ(list.Get(0)->FY1, 10000000);
    EXPECT_EQ(list.fListName, "TopCopper");
}

// Two early exits. With empty feature data the part name is already stored but no outline is read,
// even though a square is drawn; without a board even the name stays empty.
TEST_F(OutlinePcb, NothingHappensWithoutABoardOrWithoutFeatureData)
{
    outline.AddText(0, 0, "/m/B.sldprt=");
    drawSquare(MechanicalLayerValue(1));
    auto e = engine(false, 0);
    TBoardOutlineObjectList list;
    e->GetDataFromTempOutlinePcb(list);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(e->FBoardPartFileName, "/m/B.sldprt");  // set before the feature data is read
    // The change from 0 to mechanical layer 1 has not happened yet when the read stops.
    EXPECT_EQ(e->FOutlineLayer, 0);

    focusNoBoard();
    e = engine(false, 0);
    // Taken before the call, so the comparison covers what the read itself adds, whatever the list
    // held beforehand.
    const auto errors = linesOf(*e->FErrorReportList);
    e->GetDataFromTempOutlinePcb(list);
    EXPECT_EQ(linesOf(*e->FErrorReportList), errors);
    EXPECT_TRUE(e->FBoardPartFileName.empty());
}

}  // namespace
