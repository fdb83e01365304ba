// The primitives of a layer and feature gathered into outline lists, on the fixture board.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "BoardDataTestSupport.h"
#include "HoleTestSupport.h"
#include "pcb/BoardIterators.h"
#include "pcb/PrimitivePlacers.h"

#include "support/BoardUnits.h"
#include "support/RunSettingsChange.h"

namespace {

using holetests::NewHoleEngine;
using testsupport::PcbBoardFixture;
using Engine = TCommonPcb3DFormAdV8;
using Names = std::vector<std::string>;

using testsupport::kMil;
// One mil is 10,000 board units, so the width 100000 that many calls below pass is 10 mil. The
// column spacing is also the divisor with which describe turns an x back into a column number.
constexpr TCoord kColumn = 100 * kMil;
using testsupport::kOx;
using testsupport::kOy;

// Each primitive of the board lies in a column 100 mil wide of its own, 20 to 80 mil into it.
TCoord left(int column) { return kOx + column * kColumn + 20 * kMil; }
TCoord right(int column) { return kOx + column * kColumn + 80 * kMil; }
// The centre for arcs, pads and vias. An arc of 30 mil radius round it reaches from 20 to 80 mil,
// as a track from left to right does, and a stroke 10 mil wide adds 5 mil on either side, which
// still stays inside the column.
TCoord middle(int column) { return kOx + column * kColumn + 50 * kMil; }
constexpr TCoord kY1 = kOy + 500 * kMil;
constexpr TCoord kY2 = kOy + 560 * kMil;
// Half way between kY1 and kY2, so tracks, arcs, pads and vias run through the middle of the band
// that fills and regions occupy.
constexpr TCoord kYc = kOy + 530 * kMil;

// A region contour of 60 by 60 mil that fills the column's usable band.
std::vector<sim::SimPoint> box(int column) { return PcbBoardFixture::rectangle(left(column), kY1, right(column), kY2); }

// The last resort of describe, for lists with neither attribute nor name. A kind not listed gives
// "other", so it shows up as a mismatch in the expected names.
const char* kindName(TElementType t)
{
    switch (t) {
    case etLine: return "line";
    case etArc: return "arc";
    case etCircle: return "circle";
    case etRectangle: return "rectangle";
    case etText: return "text";
    default: return "other";
    }
}

// "column:tag" per list: the tag is the list's attribute, else its name, else its first element's kind.
Names describe(const TOutlineLists& lists)
{
    Names names;
    for (const auto& list : lists) {
        double xl = 0, yl = 0, xh = 0, yh = 0;
        list->GetBoundingRectangle(xl, yl, xh, yh);
        // A list that begins with a text is placed by the text's own x, and the box's left edge is
        // not used for it.
        if (list->Count() > 0 && list->GetRecord(0)->FElement == etText)
            xl = list->GetRecord(0)->FX1;
        // The left edge decides, so a shape that spans columns counts for its first one: polygon 6
        // starts at 620 mil, 6.2 columns, and gives 6 although it ends in column 7. The floor
        // sends a shape left of the origin to -1, where a plain cast would round it into column 0.
        const int column = static_cast<int>(std::floor((xl - kOx) / kColumn));
        std::string tag = !list->fAttributeName.empty() ? list->fAttributeName
                          : !list->fListName.empty()    ? list->fListName
                          : list->Count() > 0           ? kindName(list->GetRecord(0)->FElement)
                                                        : "empty";
        names.push_back(std::to_string(column) + ":" + tag);
    }
    return names;
}

// The board is built once for a test, since gtest constructs a new fixture object for each one.
// The constructor uses columns 1 to 28, so columns from 29 on are free for what a test adds
// itself. The tests then compare describe's "column:tag" strings, in which the column tells which
// primitive a list came from.
class LayerPrimitives : public testsupport::BoardDataTest {
protected:
    // Top layer: 1 track with a net, 2 arc, 3 fill, 4 free copper region, 5 cut-out region, 6 a polygon
    // with its pour, 7 a track of that polygon, 8-11 keepout track, arc, fill and region, 12 a pad on
    // the top layer, 13 a through pad, 14 a through via, 15 a via from the top to Mid-Layer 1, 28 a text.
    // 16 a track on the bottom, 17 on Mid-Layer 1. Top overlay: 18 track, 19 arc, 20 fill, 21 region,
    // 22 text. Top solder mask: 23 region, 24 a polygon, 25 arc, 26 track, 27 fill.
    LayerPrimitives()
    {
        track1 = pcb.AddTrack(left(1), kYc, right(1), kYc);
        // The net reaches the gathered list as its net name;
        // KeepoutsAreSkippedAndEachListCarriesTheLayerAndNet checks it against the arc in column
        // 2, which has no net.
        track1->SetState_Net(pcb.board->AddNet("VCC"));
        arc2 = pcb.AddArc(middle(2), kYc, 30 * kMil, 0, 180, 10 * kMil);
        fill3 = pcb.AddFill(left(3), kY1, right(3), kY2);
        region4 = pcb.AddRegion(box(4));
        // On the top layer like region 4, but of the cut-out kind, so no expected list may name
        // column 5.
        pcb.AddRegion(box(5), {}, TopLayerValue(), eRegionKind_Cutout);
        polygon6 = pcb.AddPolygon(left(6), kY1, right(7), kY2, "GND");
        // Track 7 becomes a piece of the polygon. Plain track gathering therefore leaves it out,
        // while gathering with FDoPadsWithTracks returns it beside the polygon's pour as "7:line"
        // and "6:Region".
        polygon6->AddPiece(pcb.AddTrack(left(7), kYc, right(7), kYc));
        // No member holds the four keepouts of columns 8 to 11. The keepout test finds them again
        // through the board by layer and kind.
        pcb.AddTrack(left(8), kYc, right(8), kYc)->SetState_IsKeepout(true);
        pcb.AddArc(middle(9), kYc, 30 * kMil, 0, 90)->SetState_IsKeepout(true);
        pcb.AddFill(left(10), kY1, right(10), kY2)->SetState_IsKeepout(true);
        pcb.AddRegion(box(11))->SetState_IsKeepout(true);
        // No hole and the top layer alone: this pad must be missing on the bottom and on Mid-Layer
        // 1, where pad 13 remains.
        pcb.AddPad(middle(12), kYc, 40 * kMil, 60 * kMil, eRectangular, 0, 0, TopLayerValue(), "1");
        pcb.AddPad(middle(13), kYc, 60 * kMil, 60 * kMil, eRounded, 30 * kMil, 0, eV6_MultiLayer, "2");
        via14 = pcb.AddVia(middle(14), kYc, 40 * kMil, 20 * kMil);
        // It ends on Mid-Layer 1, so it is expected on the top and on that layer but not on the
        // bottom, which tells it from the through via in column 14.
        pcb.AddVia(middle(15), kYc, 40 * kMil, 20 * kMil, TopLayerValue(), MidLayerValue(1));
        text28 = pcb.AddText(left(28), kY1, "I", 60 * kMil, 0, TopLayerValue());
        pcb.AddTrack(left(16), kYc, right(16), kYc, 100000, BottomLayerValue());
        pcb.AddTrack(left(17), kYc, right(17), kYc, 100000, MidLayerValue(1));
        pcb.AddTrack(left(18), kYc, right(18), kYc, 100000, eV6_TopOverlay);
        pcb.AddArc(middle(19), kYc, 30 * kMil, 0, 180, 10 * kMil, eV6_TopOverlay);
        pcb.AddFill(left(20), kY1, right(20), kY2, 0, eV6_TopOverlay);
        pcb.AddRegion(box(21), {}, eV6_TopOverlay);
        text22 = pcb.AddText(left(22), kY1, "I", 60 * kMil, 0, eV6_TopOverlay);
        pcb.AddRegion(box(23), {}, eV6_TopSolder);
        pcb.AddPolygon(left(24), kY1, right(24), kY2, "", eV6_TopSolder);
        pcb.AddArc(middle(25), kYc, 30 * kMil, 0, 180, 10 * kMil, eV6_TopSolder);
        pcb.AddTrack(left(26), kYc, right(26), kYc, 100000, eV6_TopSolder);
        pcb.AddFill(left(27), kY1, right(27), kY2, 0, eV6_TopSolder);
    }

    Names gather(Engine& engine, TOutliningAction action, bool top, TV7_Layer layer)
    {
        // GetElementsFromPcb appends, so a new collection is needed for the result to hold this
        // call's lists alone.
        TOutlineLists lists;
        engine.GetElementsFromPcb(action, top, layer, lists);
        return describe(lists);
    }

    // A tear-drop track 20 mil wide along kYc.
    void addTearDrop(TCoord x1, TCoord x2, TV7_Layer layer)
    {
        // The data given to SetData repeats the ends and the width, and its last field marks the
        // track as a tear-drop.
        pcb.AddTrack(x1, kYc, x2, kYc, 20 * kMil, layer)->SetData(sim::SimTrackData{x1, kYc, x2, kYc, 20 * kMil, true});
    }

    static void useTrueType(const std::shared_ptr<sim::SimText>& text)
    {
        // The whole data is read, one flag changed and the whole written back, so the text, its
        // place and its height stay as they were.
        sim::SimTextData data = text->Data();
        data.UseTTFonts = true;
        text->SetData(data);
    }

public:
    // Table rows set these up through a reference to the fixture.
    std::shared_ptr<sim::SimTrack> track1;
    std::shared_ptr<sim::SimArc> arc2;
    std::shared_ptr<sim::SimFill> fill3;
    std::shared_ptr<sim::SimRegion> region4;
    std::shared_ptr<sim::SimPolygon> polygon6;
    std::shared_ptr<sim::SimVia> via14;
    std::shared_ptr<sim::SimText> text22, text28;
};

// One table for all features: a row names the action, side and layer, a setup for selection or
// settings, and the lists expected in their exact order. All rows share the fixture's board but
// get an engine of their own, so settings end with the row while changes to the board last.
TEST_F(LayerPrimitives, EachFeatureTakesItsPrimitivesOfTheLayer)
{
    using Setup = std::function<void(LayerPrimitives&, Engine&)>;
    const Setup none = [](LayerPrimitives&, Engine&) {};
    const struct {
        const char* what;
        TOutliningAction action;
        bool top;
        TV7_Layer layer;
        Setup setup;
        // Order counts, and it depends on the settings: plain tracks put the text of column 28
        // before region 4, while tracks with pads give the regions and the polygon's track first,
        // then the text, the pads and the vias.
        Names expected;
    } cases[] = {
        {"pads on the top", olPADS, true, TopLayerValue(), none, {"12:Pad", "13:Pad"}},
        {"bottom pads", olBOTTOMPADS, false, BottomLayerValue(), none, {"13:Pad"}},
        {"pads on an inner layer", olPADS, true, MidLayerValue(1), none, {"13:Pad"}},
        {"vias on the top", olTOPVIAS, true, TopLayerValue(), none, {"14:via", "15:via"}},
        {"vias on the bottom", olVIAS, false, BottomLayerValue(), none, {"14:via"}},
        {"vias on an inner layer", olVIAS, true, MidLayerValue(1), none, {"14:via", "15:via"}},
        {"tracks, nothing selected", olTRACKS, true, TopLayerValue(), none,
         {"1:line", "2:arc", "3:Fill as Rectangle", "28:AltiumStrokeFontShapeId", "4:Region"}},
        {"tracks of the bottom", olTRACKS, false, BottomLayerValue(), none, {"16:line"}},
        {"tracks of an inner layer", olTRACKS, true, MidLayerValue(1), none, {"17:line"}},
        {"tracks, some selected", olTRACKS, true, TopLayerValue(),
         [](LayerPrimitives& t, Engine&) {
             // Once something is selected, the unselected primitives drop out: arc 2 and text 28,
             // present in the first track row, are missing here.
             t.track1->SetState_Selected(true);
             t.fill3->SetState_Selected(true);
             t.region4->SetState_Selected(true);
         },
         {"1:line", "3:Fill as Rectangle", "4:Region"}},
        // No polygon filter here, yet the cut-out (5) is no copper.
        {"tracks with pads, nothing selected", olTRACKS, true, TopLayerValue(),
         [](LayerPrimitives&, Engine& e) { changeSettings(e, [](TRunSettings& s) { s.FDoPadsWithTracks = true; }); },
         {"1:line", "2:arc", "3:Fill as Rectangle", "4:Region", "6:Region", "7:line", "28:AltiumStrokeFontShapeId",
          "12:Pad", "13:Pad", "14:via", "15:via"}},
        {"tracks with pads, a track selected", olTRACKS, true, TopLayerValue(),
         [](LayerPrimitives& t, Engine& e) {
             changeSettings(e, [](TRunSettings& s) { s.FDoPadsWithTracks = true; });
             // The selected arc drives out the other tracks, fills, regions and texts, but neither
             // the pads nor the vias, none of which is selected.
             t.arc2->SetState_Selected(true);
         },
         {"2:arc", "12:Pad", "13:Pad", "14:via", "15:via"}},
        // The selected via makes a selection, of which no track is part; the pads keep their own rule.
        {"tracks with pads, only a via selected", olTRACKS, true, TopLayerValue(),
         [](LayerPrimitives& t, Engine& e) {
             changeSettings(e, [](TRunSettings& s) { s.FDoPadsWithTracks = true; });
             // Now a via is among the selected, so the unselected via 15 drops out. Both pads
             // remain although neither is selected.
             t.via14->SetState_Selected(true);
         },
         {"12:Pad", "13:Pad", "14:via"}},
        {"overlays", olOVERLAYS, true, eV6_TopOverlay, none,
         {"18:line", "19:arc", "20:Fill as Rectangle", "21:Region"}},
        {"overlay text in strokes", olOVERLAYTEXT, true, eV6_TopOverlay, none, {"22:AltiumStrokeFontShapeId"}},
        {"overlay text as sketch text", olOVERLAYTEXT, true, eV6_TopOverlay,
         [](LayerPrimitives&, Engine& e) { changeSettings(e, [](TRunSettings& s) { s.fUseSketchText = true; }); },
         {"22:AltiumSketchTextId"}},
        {"overlay text in TrueType", olTOPOVERLAYTEXT, true, eV6_TopOverlay,
         [](LayerPrimitives& t, Engine&) { useTrueType(t.text22); }, {"22:AltiumTrueTypeFontShapeId"}},
        {"polygons", olPOLYGONS, true, TopLayerValue(), none, {"6:AltiumPolygonShapeId"}},
        {"solder mask", olSOLDERMASK, true, TopLayerValue(), none,
         {"12:line", "13:circle", "14:Via", "15:Via", "23:Region", "25:arc", "26:line", "27:Fill as Rectangle"}},
        {"an empty layer", olTRACKS, true, MechanicalLayerValue(13), none, {}},
        {"planes take their own route", olPLANES, true, PlaneLayerValue(1), none, {}},
        {"a side form of tracks has no route", olTOPTRACKS, true, TopLayerValue(), none, {}},
        {"no feature", olNONE, true, TopLayerValue(), none, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Settings changed by an earlier row, such as FDoPadsWithTracks, must not carry over to
        // this one.
        const auto engine = NewHoleEngine();
        c.setup(*this, *engine);
        EXPECT_EQ(gather(*engine, c.action, c.top, c.layer), c.expected);
        // These are the primitives that the rows' setups select. A row that selects another one
        // has to add it here, or the selection would narrow the results of the rows after it. The
        // TrueType flag that one row puts on text22 is not taken back, so a later row gathering
        // overlay text would see it.
        const std::shared_ptr<IPCB_Primitive> selectable[] = {track1, arc2, fill3, region4, via14};
        for (const auto& p : selectable)
            p->SetState_Selected(false);
    }
}

TEST_F(LayerPrimitives, KeepoutsAreSkippedAndEachListCarriesTheLayerAndNet)
{
    // A keepout track is no copper: it is skipped like a keepout arc, fill or region. Keepout pads and
    // vias are not keepout features and stay.
    auto keepoutVia = pcb.AddVia(middle(30), kYc, 40 * kMil, 20 * kMil);
    keepoutVia->SetState_IsKeepout(true);
    // The null entry is part of the test: it must be passed over and leave no list.
    TInterfaceList objects{nullptr, track1};
    TInterfaceList all;
    // Tracks, arcs, fills and regions of the top layer are collected, and the keepouts among them
    // picked out below. They are handed over explicitly because this test feeds
    // ObjectsToObjectLists directly and does not let the engine read the board.
    CollectBoardPrimitives(pcb.board, all, TObjectSet{eArcObject, eTrackObject, eFillObject, eRegionObject},
                           TV6_LayerSet{eV6_TopLayer});
    for (const auto& p : all)
        if (p->GetState_IsKeepout())
            objects.push_back(p);
    // The null, track1 and the four keepouts. Without this count, the test would also pass if no
    // keepout had been found and so none had to be skipped.
    ASSERT_EQ(objects.size(), 6u);
    objects.push_back(arc2);
    objects.push_back(keepoutVia);
    const auto engine = NewHoleEngine();
    TOutlineLists lists;
    engine->ObjectsToObjectLists(olTRACKS, objects, true, TopLayerValue(), lists);
    // The lists follow the order of the objects. Of the eight entries the null and the four
    // keepouts leave nothing.
    EXPECT_EQ(describe(lists), (Names{"1:line", "2:arc", "30:via"}));
    EXPECT_EQ(lists[0]->fListNetName, "VCC");
    EXPECT_EQ(lists[1]->fListNetName, "");
    // The name is that of the layer asked for, also on the via, which is not bound to one layer.
    for (const auto& list : lists)
        EXPECT_EQ(list->fLayerName, "Top Layer");
}

TEST_F(LayerPrimitives, ListsAreOnlyAppendedTo)
{
    const auto engine = NewHoleEngine();
    TOutlineLists lists;
    auto held = std::make_shared<TBoardOutlineObjectList>();
    held->fListName = "held";
    // Empty but flagged, the held list looks like one of the tear-drop lists that the engine
    // unites at the end of a gathering, and so could be taken up by mistake.
    held->fIsAltiumTearDropElement = true;
    lists.Add(held);
    // The call needs a tear-drop of its own on this layer, or there would be nothing to unite and
    // the held list would not be put to the test.
    addTearDrop(left(1), right(1), TopLayerValue());
    engine->GetElementsFromPcb(olTRACKS, true, TopLayerValue(), lists);
    ASSERT_GT(lists.Count(), 1);
    // The caller's tear-drop list is neither united with the new ones nor moved.
    EXPECT_EQ(lists[0], held);
    EXPECT_EQ(held->Count(), 0);
}

TEST_F(LayerPrimitives, TearDropsComeBackUnitedAndFlagged)
{
    // Two tear-drop tracks that overlap, and one apart from them on Mid-Layer 1.
    for (const auto& [x1, x2] : {std::pair{left(40), right(40)}, std::pair{middle(40), right(41)}})
        addTearDrop(x1, x2, MidLayerValue(1));
    // The tracks run from 4020 to 4080 mil and from 4050 to 4180 mil, so they share 30 mil and can
    // become one shape.
    const auto engine = NewHoleEngine();
    TOutlineLists lists;
    engine->GetElementsFromPcb(olTRACKS, true, MidLayerValue(1), lists);
    // Track 17 of the fixture and one united shape. The plain track comes first and keeps its flag
    // unset.
    ASSERT_EQ(lists.Count(), 2);
    EXPECT_FALSE(lists[0]->fIsAltiumTearDropElement);
    EXPECT_EQ(describe(lists)[0], "17:line");
    const TBoardOutlineObjectList& united = *lists[1];
    EXPECT_TRUE(united.fIsAltiumTearDropElement);
    double xl = 0, yl = 0, xh = 0, yh = 0;
    united.GetBoundingRectangle(xl, yl, xh, yh);
    // One shape round both tracks and their round ends.
    EXPECT_NEAR(xl, left(40) - 10 * kMil, 1000);
    // The second track ends at 4180 mil and its round end adds half the width, 10 mil, so the
    // shape should reach 4190 mil. The tolerance of 1000 units, a tenth of a mil, leaves room for
    // the ends being made of short lines.
    EXPECT_NEAR(xh, right(41) + 10 * kMil, 1000);
    EXPECT_NEAR(yh - yl, 20 * kMil, 2000);
}

TEST_F(LayerPrimitives, ZeroWidthArcsAndTracksAreReportedAndTheRunGoesOn)
{
    // The zero before the layer is the arc's width; the track below gets the same. Both lie on
    // Mid-Layer 1, where the fixture itself has just one track.
    const auto arc = pcb.AddArc(middle(40), kYc, 30 * kMil, 0, 90, 0, MidLayerValue(1));
    const auto track = pcb.AddTrack(left(41), kYc, right(41), kYc, 0, MidLayerValue(1));
    // A round pad that its hole drills away cannot be outlined: its log line is an error line.
    pcb.AddPad(middle(42), kYc, 30 * kMil, 30 * kMil, eRounded, 40 * kMil, 0, eV6_MultiLayer, "9");
    const auto engine = NewHoleEngine();
    // With pads read along with the tracks, one run meets all three bad primitives.
    changeSettings(*engine, [](TRunSettings& s) { s.FDoPadsWithTracks = true; });
    TOutlineLists lists;
    engine->GetElementsFromPcb(olTRACKS, true, MidLayerValue(1), lists);
    // None of the three gives a list, and the vias, which are read after them, are still there.
    EXPECT_EQ(describe(lists), (Names{"17:line", "13:Pad", "14:via", "15:via"}));
    // The zero widths go to the message panel, the drilled pad to the error report instead, which
    // is why the two are counted apart.
    ASSERT_EQ(engine->fMessagePanelMgr->Count(), 2);
    const std::pair<const char*, std::shared_ptr<IPCB_Primitive>> expected[] = {
        {"Zero width Arc ignored on : MidLayer1", arc}, {"Zero width Trace ignored on : MidLayer1", track}};
    for (int i = 0; i < 2; ++i) {
        const TMessagePanelObject& entry = engine->fMessagePanelMgr->GetObject(i);
        EXPECT_EQ(entry.fClass, "Error");
        EXPECT_EQ(entry.fMessageText, expected[i].first);
        EXPECT_EQ(entry.fImageIndex, 12);
        // A blank entry is given the zoom for the same primitive, and its parameters serve as the
        // expected value. This ties each message to the right arc or track without spelling out
        // the parameter string here.
        TMessagePanelObject zoom("", "", "", "", 0);
        zoom.UpdateObjectWithPcbZoom(expected[i].second, 20000);
        EXPECT_EQ(entry.fProcess, "PCB:Zoom");
        EXPECT_EQ(entry.fParameters, zoom.fParameters);
    }
    const auto errors = testsupport::linesOf(*engine->FErrorReportList);
    ASSERT_EQ(errors.size(), 1u);
    // A search backwards from position 0 can match at the start alone, so this tests the prefix
    // and leaves the rest of the line open.
    EXPECT_EQ(errors[0].rfind("Pad is drilled away : ", 0), 0u) << errors[0];
}

TEST_F(LayerPrimitives, BareHolesAreCutWithoutAnErrorLine)
{
    // Unplated pads exactly the size of their holes, in columns 30 to 32.
    struct Hole {
        // The name doubles as the column number, which lets the checks below compare both "30:Pad"
        // and the designator "30".
        const char* name;
        TExtendedHoleType type;
        TCoord length;
    };
    const Hole bare[] = {{"30", eRoundHole, 0}, {"31", eSquareHole, 40 * kMil}, {"32", eSlotHole, 80 * kMil}};
    for (int i = 0; i < 3; ++i) {
        const auto pad = pcb.AddPad(middle(30 + i), kYc, 40 * kMil, 40 * kMil, eRounded, 40 * kMil, 0, eV6_MultiLayer,
                                    bare[i].name);
        sim::SimPadData data = pad->Data();
        // Unplated is what sets these apart from the drilled-away pad of the zero-width test,
        // which does produce an error line.
        data.Plated = false;
        data.HoleType = bare[i].type;
        data.HoleWidth = bare[i].length;
        pad->SetData(data);
    }
    const auto engine = NewHoleEngine();
    changeSettings(*engine, [](TRunSettings& s) { s.FDoPadsWithTracks = true; });
    for (const TV7_Layer layer : {TopLayerValue(), BottomLayerValue()}) {
        const Names names = gather(*engine, olTRACKS, layer == TopLayerValue(), layer);
        // The fixture's through pad is read; the bare holes give no copper.
        EXPECT_EQ(std::count(names.begin(), names.end(), "13:Pad"), 1);
        // The conversion stops at the colon, so "13:Pad" reads as 13. No list of any tag may come
        // from columns 30 to 32.
        for (const std::string& name : names)
            EXPECT_FALSE(std::stoi(name) >= 30 && std::stoi(name) <= 32) << name;
    }
    EXPECT_EQ(testsupport::linesOf(*engine->FErrorReportList), std::vector<std::string>{});

    // They are cut as unplated holes.
    TBoardOutlineObjectList holes;
    // Given false, the call returns the unplated holes: the fixture's through pad "2" is not among
    // the names expected below.
    engine->GetPadHolesFromProtel(false, holes);
    Names cut;
    for (const auto& element : holes)
        if (!element->fPadDes.empty()) {
            // Elements without a designator are passed over; those with one must add up to one per
            // pad, in the order the pads were added.
            EXPECT_FALSE(element->FPlated);
            cut.push_back(element->fPadDes);
        }
    EXPECT_EQ(cut, (Names{"30", "31", "32"}));
}

TEST_F(LayerPrimitives, SketchTextIsOneTextElementPerText)
{
    pcb.AddText(left(40), kY1, "R2", 60 * kMil, 0, eV6_TopOverlay);
    // The text has its TrueType flag set, yet the result must be a sketch text: the setting goes
    // before the font kind.
    useTrueType(text28);
    const auto engine = NewHoleEngine();
    changeSettings(*engine, [](TRunSettings& s) { s.fUseSketchText = true; });
    // The overlay has text 22 and the "R2" just added. The copper has track 1, arc 2, fill 3,
    // region 4 and text 28, hence five lists with one text among them.
    for (const auto& [action, layer, count] : {std::tuple{olOVERLAYTEXT, TV7_Layer(eV6_TopOverlay), 2},
                                               std::tuple{olTRACKS, TopLayerValue(), 5}}) {
        TOutlineLists lists;
        engine->GetElementsFromPcb(action, true, layer, lists);
        ASSERT_EQ(lists.Count(), count);
        int texts = 0;
        for (const auto& list : lists)
            if (list->GetRecord(0)->FElement == etText) {
                ++texts;
                // "R2" has two characters, but must stay one element and not be split up as
                // strokes would be.
                EXPECT_EQ(list->Count(), 1);
                EXPECT_EQ(list->fAttributeName, "AltiumSketchTextId");
            }
        EXPECT_EQ(texts, action == olTRACKS ? 1 : 2);
    }
}

TEST_F(LayerPrimitives, AFlexStackGivesTracksNoFreeRegionsUnlessSelected)
{
    const auto engine = NewHoleEngine();
    engine->fMultiLayerObjectList->fIsFlex = true;
    // Compared with the plain track row of the table, region 4 alone is missing.
    EXPECT_EQ(gather(*engine, olTRACKS, true, TopLayerValue()),
              (Names{"1:line", "2:arc", "3:Fill as Rectangle", "28:AltiumStrokeFontShapeId"}));
    // The same engine is used again: the selection is read from the board at each gathering, and a
    // selected region comes through in spite of the flex stack.
    region4->SetState_Selected(true);
    EXPECT_EQ(gather(*engine, olTRACKS, true, TopLayerValue()), (Names{"4:Region"}));
}

TEST_F(LayerPrimitives, OnARigidFlexBoardOverlaysAndTextsOutsideTheCurrentBoardAreLeftOut)
{
    // The current board region covers columns 0 to 19 (origin-relative, held unscaled).
    const auto engine = NewHoleEngine();
    engine->fIsRigidFlexPcb = true;
    // At a factor of 1 the profile below is in plain board units.
    engine->fTargetAppScaleFactor = 1.0;
    TBoardOutlineObjectList& profile = engine->fMultiLayerObjectList->fPcbProfile;
    profile.Clear();
    const double w = 20 * kColumn, h = PcbBoardFixture::kHeight;
    // Four lines joined end to end close the outline. It starts at 0,0 and not at kOx,kOy, since
    // the profile is held relative to the board origin.
    profile.AddLine(0, 0, w, 0);
    profile.AddLine(w, 0, w, h);
    profile.AddLine(w, h, 0, h);
    profile.AddLine(0, h, 0, 0);
    pcb.AddText(left(10), kY1, "I", 60 * kMil, 0, eV6_TopOverlay);
    // The region ends at 2000 mil. Fill 20 starts at 2020 and region 21 at 2120 mil, so both fall
    // out, and track 18 and arc 19 stay.
    EXPECT_EQ(gather(*engine, olOVERLAYS, true, eV6_TopOverlay), (Names{"18:line", "19:arc"}));
    EXPECT_EQ(gather(*engine, olOVERLAYTEXT, true, eV6_TopOverlay), (Names{"10:AltiumStrokeFontShapeId"}));
    // On copper, regions and texts are kept by the board region too; tracks, arcs and fills are not.
    pcb.AddRegion(box(30));
    EXPECT_EQ(gather(*engine, olTRACKS, true, TopLayerValue()),
              (Names{"1:line", "2:arc", "3:Fill as Rectangle", "4:Region"}));
}

TEST_F(LayerPrimitives, AssemblyDataIsTheComponentOutlineLayerOfTheSide)
{
    const TV7_Layer outlineLayer = MechanicalLayerValue(13);
    const auto top = pcb.AddComponent("U1", "SOIC8", middle(40), kYc);
    const auto bottom = pcb.AddComponent("U2", "SOIC8", middle(42), kYc, BottomLayerValue());
    pcb.AddTo(top, pcb.AddTrack(left(40), kYc, right(40), kYc, 100000, outlineLayer));
    // This track is a part of the component too, but on another mechanical layer, so it must not
    // appear.
    pcb.AddTo(top, pcb.AddTrack(left(41), kYc, right(41), kYc, 100000, MechanicalLayerValue(1)));
    // The bottom component draws on the same mechanical layer as the top one. Sides are therefore
    // told apart by the component's own side and not by the layer.
    pcb.AddTo(bottom, pcb.AddArc(middle(42), kYc, 30 * kMil, 0, 180, 10 * kMil, outlineLayer));
    pcb.AddTo(bottom, pcb.AddRegion(box(43), {}, outlineLayer));
    pcb.AddTrack(left(44), kYc, right(44), kYc, 100000, outlineLayer);  // no component's
    const struct {
        const char* what;
        TV7_Layer setting;
        bool top;
        Names expected;
    } cases[] = {
        {"top", outlineLayer, true, {"40:line"}},
        {"bottom", outlineLayer, false, {"42:arc", "43:Region"}},
        {"a disabled mechanical layer", MechanicalLayerValue(5), true, {}},
        {"no layer", 0, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto engine = NewHoleEngine();
        changeSettings(*engine, [&](TRunSettings& s) { s.FCompOutLineLayer = c.setting; });
        // The layer given plays no part: the setting names it.
        EXPECT_EQ(gather(*engine, olASSEMBLYDATA, c.top, TopLayerValue()), c.expected);
        // The side forms of the action give nothing, even when handed the very layer that holds
        // the outlines.
        for (const TOutliningAction side : {olTOPASSEMBLYDATA, olBOTTOMASSEMBLYDATA})
            EXPECT_EQ(gather(*engine, side, c.top, outlineLayer), Names{});
    }
}

// Tracks, arcs and fills gathered, placed on an empty layer of a second board and gathered again.
TEST_F(LayerPrimitives, GatheredPrimitivesPlacedBackGatherTheSame)
{
    using Element = std::tuple<TElementType, double, double, double, double, double, double, double, double, double,
                               double>;
    // Flattens the lists to kind, ends, centre, radius, angles and width, compared exactly. Names
    // and attributes are left out of the comparison.
    const auto elementsOf = [](const TOutlineLists& lists) {
        std::vector<Element> elements;
        for (const auto& list : lists)
            for (const auto& e : *list)
                elements.emplace_back(e->FElement, e->FX1, e->FY1, e->FX2, e->FY2, e->FXC, e->FYC, e->FRad,
                                      e->FStartAngle, e->FEndAngle, e->fWidthOrHeight);
        return elements;
    };
    // A full circle, a partial arc, a turned fill and a slanted track join the fixture's straight
    // ones, so angles and rotation have to survive the round trip as well.
    pcb.AddArc(middle(40), kYc, 20 * kMil, 0, 360, 8 * kMil);
    pcb.AddArc(middle(41), kYc, 20 * kMil, 45, 300, 12 * kMil);
    pcb.AddFill(left(42), kY1, right(42), kY2, 30);
    pcb.AddTrack(left(43), kY1, right(43), kY2, 6 * kMil);
    const auto first = NewHoleEngine();
    TOutlineLists gathered;
    first->GetElementsFromPcb(olTRACKS, true, TopLayerValue(), gathered);

    PcbBoardFixture second{"C:\\Boards\\Second.PcbDoc"};
    const TV7_Layer target = MidLayerValue(1);
    TOutlineLists placed;
    for (const auto& list : gathered) {
        // Plain tracks and arcs have neither attribute nor name. The width for placing them is
        // taken from the list's first element.
        if (list->fAttributeName.empty() && list->fListName.empty()) {
            TBoardOutlineObjectList copy;
            copy.AddFromList(*list);
            PlaceOutlineList(second.board, copy, target, false, false, false,
                             static_cast<TCoord>(list->GetRecord(0)->fWidthOrHeight));
        } else if (list->fAttributeName == "Fill as Rectangle") {
            TBoardOutlineObjectList copy;
            copy.AddFromList(*list);
            PlaceOutlineElementsOnLayer(second.board, copy, target);
        } else {
            continue;  // regions and text shapes are not placed back
        }
        // The list as gathered is kept as the reference, while the placer above worked on a list
        // of its own. The order matters, because the elements are compared one by one.
        placed.Add(list);
    }
    // Track 1, arc 2, fill 3 and the four primitives added above. The count makes sure that the
    // final comparison is not between two empty results.
    ASSERT_EQ(placed.Count(), 7);
    // The second board must be current before the next engine is made, because an engine works on
    // the board in focus.
    client->PcbServer()->SetCurrentBoard(second.board);
    const auto again = NewHoleEngine();
    TOutlineLists regathered;
    again->GetElementsFromPcb(olTRACKS, true, target, regathered);
    EXPECT_EQ(elementsOf(regathered), elementsOf(placed));
}

}  // namespace
