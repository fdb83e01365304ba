// Polygon regions and the texts of a layer as shapes or sketch texts, on the fixture board.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "BoardDataTestSupport.h"
#include "HoleTestSupport.h"
#include "platform/host/sim/SimContour.h"

#include "support/BoardUnits.h"
#include "support/RunSettingsChange.h"

namespace {

using holetests::NewHoleEngine;
using testsupport::PcbBoardFixture;

using testsupport::kMil;
using testsupport::kOx;
using testsupport::kOy;

std::shared_ptr<sim::SimText> asSimText(const std::shared_ptr<IPCB_Text>& text)
{
    // The concrete type is needed for Data and SetData. The result is null if the text is of
    // another type, and the callers here use it unchecked, as the fixture board hands out SimText
    // objects.
    return std::dynamic_pointer_cast<sim::SimText>(text);
}

void makeTrueType(const std::shared_ptr<sim::SimText>& text)
{
    // The record is read, changed and written back as a whole, so size, position and string stay
    // as they were.
    sim::SimTextData data = text->Data();
    data.UseTTFonts = true;
    text->SetData(data);
}

// A TrueType text whose host outline is given: a figure of eight (two loops through one point, which
// closes into no single shape), or none at all.
class TextWithOutline : public sim::SimText {
public:
    // Can be switched between two runs on the same text, so one test covers both the missing
    // outline and the one that does not close.
    bool figureOfEight = false;
    std::shared_ptr<IPCB_GeometricPolygon> TTTextOutlineGeometricPolygon() const override
    {
        // A null polygon stands for a host that gives no outline at all.
        if (!figureOfEight)
            return nullptr;
        const TCoord x = GetState_XLocation(), y = GetState_YLocation(), d = 20 * kMil;
        auto polygon = std::make_shared<sim::SimGeometricPolygon>();
        // The start point comes back as the fourth point, which joins two triangles at one corner:
        // one to the upper right, one to the lower left. Six points make six edges, the count the
        // test expects in the kept list.
        polygon->AddContourIsHole(std::make_shared<sim::SimContour>(std::vector<sim::SimPoint>{
                                      {x, y}, {x + d, y}, {x + d, y + d}, {x, y}, {x - d, y}, {x - d, y - d}}),
                                  false);
        return polygon;
    }
};

class PolygonsText : public testsupport::BoardDataTest {
protected:
    std::vector<std::string> attributes(const TOutlineLists& lists)
    {
        std::vector<std::string> names;
        for (const auto& list : lists)
            names.push_back(list->fAttributeName);
        return names;
    }
    // The pointers refer to messages held by the engine's manager, so they are good only while the
    // engine lives and its messages stay as they are.
    static std::vector<const TMessagePanelObject*> xprobes(const TCommonPcb3DFormAdV8& engine)
    {
        std::vector<const TMessagePanelObject*> found;
        for (int i = 0; i < engine.fMessagePanelMgr->Count(); ++i)
            if (engine.fMessagePanelMgr->GetObject(i).fClass == "Xprobe")
                found.push_back(&engine.fMessagePanelMgr->GetObject(i));
        return found;
    }
};

TEST_F(PolygonsText, EachPouredRegionOfTheLayersPolygonsIsAListTaggedAsPolygon)
{
    // This polygon gets a second region 1000 mil to the right. The one added last covers the same
    // area on the bottom layer and must not show up in the lists of the top layer.
    const auto polygon = pcb.AddPolygon(kOx, kOy, kOx + 500 * kMil, kOy + 500 * kMil, "GND");
    polygon->AddPiece(pcb.AddRegion(PcbBoardFixture::rectangle(kOx + 1000 * kMil, kOy, kOx + 1500 * kMil, kOy + 500 * kMil)));
    pcb.AddPolygon(kOx, kOy, kOx + 500 * kMil, kOy + 500 * kMil, "GND", BottomLayerValue());
    const auto engine = NewHoleEngine();
    TOutlineLists lists;
    TBoardOutlineObjectList::CreateListInLists(lists);  // kept: the regions are appended
    engine->PolygonShapesToLists(TopLayerValue(), lists);
    // The list that was there already plus the two top layer regions.
    ASSERT_EQ(lists.Count(), 3);
    // The list made beforehand keeps its empty tag. Only the appended ones are marked as polygon
    // shapes.
    EXPECT_EQ(attributes(lists), (std::vector<std::string>{"", "AltiumPolygonShapeId", "AltiumPolygonShapeId"}));
    std::vector<double> left;
    for (int i = 1; i < 3; ++i) {
        double xl = 0, yl = 0, xh = 0, yh = 0;
        lists.GetRecord(i)->GetBoundingRectangleComplex(xl, yl, xh, yh);
        left.push_back(xl);
        EXPECT_DOUBLE_EQ(xh - xl, 500.0 * kMil);
    }
    // Sorted so that the test does not depend on the order in which the regions are taken.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<double>{kOx, kOx + 1000.0 * kMil}));
}

TEST_F(PolygonsText, WithoutSketchTextTrueTypeAndStrokeTextsBecomeTaggedShapes)
{
    const auto component = pcb.AddComponent("U1", "SOIC8", kOx + 1000 * kMil, kOy + 1000 * kMil);
    sim::SimComponentData data = component->Data();
    // With the comment turned on, the component brings two texts to the overlay: a TrueType
    // designator and a comment in the stroke font.
    data.CommentOn = true;
    component->SetData(data);
    const auto designator = asSimText(component->Name());
    sim::SimTextData d = designator->Data();
    d.Size = 60 * kMil;
    d.UseTTFonts = true;
    designator->SetData(d);
    const auto comment = asSimText(component->Comment());
    sim::SimTextData c = comment->Data();
    c.Text = "LM7805";
    c.Size = 60 * kMil;
    c.Width = 8 * kMil;
    // Puts the comment 200 mil above the component's own position.
    c.Y = kOy + 1200 * kMil;
    comment->SetData(c);

    const auto engine = NewHoleEngine();
    TOutlineLists lists;
    engine->TextElementsToLists(eV6_TopOverlay, lists);
    int trueType = 0, stroke = 0;
    for (const auto& list : lists) {
        ASSERT_GT(list->Count(), 0);
        // The tag tells which way a list was made, so the two kinds of font can be counted apart
        // whatever their order.
        if (list->fAttributeName == "AltiumTrueTypeFontShapeId") {
            ++trueType;
        } else {
            ASSERT_EQ(list->fAttributeName, "AltiumStrokeFontShapeId");
            ++stroke;
            // For stroke text the tag is repeated on the single elements, not just on the list.
            for (const auto& e : *list)
                EXPECT_EQ(e->FComment, "AltiumStrokeFontShapeId");
        }
    }
    // "U1" has at least two glyph contours; "LM7805" at least one shape per character.
    EXPECT_GE(trueType, 2);
    EXPECT_GE(stroke, 6);
    EXPECT_TRUE(engine->FErrorReportList->Count() == 0);
    EXPECT_TRUE(xprobes(*engine).empty());
}

TEST_F(PolygonsText, SketchTextOfATurnedTrueTypeTextIsSizedByItsUnturnedOutline)
{
    const auto turned = pcb.AddText(kOx + 1000 * kMil, kOy + 1000 * kMil, "Vantrel", 80 * kMil, 30);
    // The same string at the same size, but level, serves as the yardstick. It lies on the bottom
    // overlay so that collecting the top overlay finds the turned text alone.
    const auto level = pcb.AddText(kOx + 1000 * kMil, kOy + 2000 * kMil, "Vantrel", 80 * kMil, 0,
                                   eV6_BottomOverlay);
    makeTrueType(turned);
    makeTrueType(level);
    const auto engine = NewHoleEngine();
    // With sketch text on, the text becomes one text element instead of a set of glyph outlines.
    changeSettings(*engine, [](TRunSettings& s) { s.fUseSketchText = true; });
    TOutlineLists lists;
    engine->TextElementsToLists(eV6_TopOverlay, lists);
    ASSERT_EQ(lists.Count(), 1);
    const TBoardOutlineObjectList& list = *lists.GetRecord(0);
    EXPECT_EQ(list.fAttributeName, "AltiumSketchTextId");
    ASSERT_EQ(list.Count(), 1);
    const TOutlineObject& element = *list.GetRecord(0);
    EXPECT_EQ(element.FElement, etText);
    EXPECT_EQ(element.FComment, "Vantrel");
    // The rotation travels with the element as its start angle, so width and height must be those
    // of the unturned text. Otherwise the turn would enter the size as well.
    EXPECT_EQ(element.FStartAngle, 30);

    // The level twin's outline as it lies.
    TOutlineLists outline;
    engine->TrueTypeFontToShapeList(level, "AltiumTrueTypeFontShapeId", outline);
    TBoardOutlineObjectList all;
    // The glyph contours arrive as separate lists. They are merged so that one rectangle spans the
    // whole word.
    all.AddObjectListsToList(outline);
    double xl = 0, yl = 0, xh = 0, yh = 0;
    all.GetBoundingRectangleComplex(xl, yl, xh, yh);
    // Turning the outline back involves rounding, so a few internal units of difference are
    // allowed.
    EXPECT_NEAR(element.fWidthOrHeight, xh - xl, 5);
    EXPECT_NEAR(element.fTextHeight, yh - yl, 5);
    // The width comes from the outline, not from the text width the host reports.
    EXPECT_NE(element.fWidthOrHeight, turned->GetState_TTFTextWidth());

    // Turned back or measured as it lies.
    TOutlineLists asItLies;
    engine->GetSketchTextElements(eV6_TopOverlay, asItLies);
    ASSERT_EQ(asItLies.Count(), 1);
    // Called directly, it measures the outline as turned. At 30 degrees a text of width W and
    // height H has a box about 0.5 W + 0.87 H tall, so a word of seven letters is far taller than
    // when level.
    EXPECT_GT(asItLies.GetRecord(0)->GetRecord(0)->fTextHeight, element.fTextHeight + 100 * kMil);
}

TEST_F(PolygonsText, SketchTextOfAStrokeTextKeepsItsOwnSizeAndAnEmptyTextGivesNone)
{
    const auto text = pcb.AddText(kOx, kOy, "R1", 60 * kMil);
    const auto empty = pcb.AddText(kOx, kOy, "", 60 * kMil);
    const auto engine = NewHoleEngine();
    TOutlineLists lists;
    // The return value is the index of the list added, or -1 if none was. The empty text must
    // leave lists untouched, so the next text gets index 0.
    EXPECT_EQ(engine->AddStrokeFontSketchTextElement(empty, lists), -1);
    EXPECT_EQ(lists.Count(), 0);
    EXPECT_EQ(engine->AddStrokeFontSketchTextElement(text, lists), 0);
    ASSERT_EQ(lists.Count(), 1);
    EXPECT_EQ(lists.GetRecord(0)->fAttributeName, "AltiumSketchTextId");
    // A stroke text is not measured by an outline: its own size setting is the text height.
    EXPECT_EQ(lists.GetRecord(0)->GetRecord(0)->fTextHeight, 60 * kMil);

    changeSettings(*engine, [](TRunSettings& s) { s.fUseSketchText = true; });
    TOutlineLists layer;
    engine->TextElementsToLists(eV6_TopOverlay, layer);
    EXPECT_EQ(layer.Count(), 1);  // the empty text gives no list
}

TEST_F(PolygonsText, IdfCopperTextNeedsIdfModeSketchTextAndAnOuterSignalLayer)
{
    const auto top = pcb.AddText(kOx, kOy, "T", 60 * kMil, 0, TopLayerValue());
    const auto mid = pcb.AddText(kOx, kOy, "M", 60 * kMil, 0, MidLayerValue(1));
    const auto overlay = pcb.AddText(kOx, kOy, "O", 60 * kMil);
    const auto engine = NewHoleEngine();
    struct Case {
        bool idf, sketch;
        std::shared_ptr<sim::SimText> text;
        bool expected;
    };
    // The first case meets all the conditions and the others break one apiece: an inner signal
    // layer, an overlay that is no signal layer, IDF mode off, and sketch text off.
    for (const Case& c : {Case{true, true, top, true}, Case{true, true, mid, false}, Case{true, true, overlay, false},
                          Case{false, true, top, false}, Case{true, false, top, false}}) {
        // Both flags are set for every case, so nothing carries over from the case before on the
        // shared engine.
        changeSettings(*engine, [&](TRunSettings& s) {
            s.FIdf = c.idf;
            s.fUseSketchText = c.sketch;
        });
        EXPECT_EQ(engine->IdfCopperTextTest(c.text), c.expected) << c.text->GetState_Text() << c.idf << c.sketch;
    }
}

TEST_F(PolygonsText, TrueTypeOutlinesThatFailAreReportedAndTheRunGoesOn)
{
    // Built by hand because the fixture's AddText makes plain texts, which have no outline that
    // can be controlled. It therefore needs its own layer and its own place on the board.
    auto text = std::make_shared<TextWithOutline>();
    sim::SimTextData data;
    data.X = kOx + 1000 * kMil;
    data.Y = kOy + 500 * kMil;
    data.Text = "Q";
    data.Size = 60 * kMil;
    data.UseTTFonts = true;
    text->SetData(data);
    text->SetState_V7Layer(eV6_TopOverlay);
    pcb.board->AddPCBObject(text->Handle());
    const auto engine = NewHoleEngine();

    // No outline: an error line and nothing else.
    TOutlineLists none;
    engine->TextElementsToLists(eV6_TopOverlay, none);
    EXPECT_EQ(none.Count(), 0);
    EXPECT_EQ(testsupport::linesOf(*engine->FErrorReportList),
              std::vector<std::string>{"Failed to process true type text : Q"});

    // An outline that closes into no single shape: its list is kept, and one entry zooms to it.
    text->figureOfEight = true;
    TOutlineLists lists;
    engine->TextElementsToLists(eV6_TopOverlay, lists);
    ASSERT_EQ(lists.Count(), 1);
    EXPECT_EQ(lists.GetRecord(0)->fAttributeName, "AltiumTrueTypeFontShapeId");
    // One element for each of the six edges: the outline is kept as it came, although it does not
    // close into one shape.
    EXPECT_EQ(lists.GetRecord(0)->Count(), 6);
    const auto entries = xprobes(*engine);
    // Exactly one entry after both runs, so the run without an outline left an error line but no
    // entry to jump to.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0]->fMessageText, "Failed to close shape for True Type font text : Q [Extrusion may fail]");
    EXPECT_EQ(entries[0]->fImageIndex, 12);
    EXPECT_EQ(entries[0]->fProcess, "PCB:Zoom");
    // The square of 100 mil about the outline's centre, in mils from the board origin.
    EXPECT_NE(entries[0]->fParameters.find("Location1.X=900"), std::string::npos) << entries[0]->fParameters;
    // The outline reaches 20 mil to either side of its centre at 1000, 500. Going 100 mil out from
    // that centre gives 900 for the left edge and 600 for the top.
    EXPECT_NE(entries[0]->fParameters.find("Location2.Y=600"), std::string::npos) << entries[0]->fParameters;
}

}  // namespace

