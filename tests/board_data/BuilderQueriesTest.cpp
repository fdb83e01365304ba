// What the model builder asks of the board: the cut-outs scaled for the model (on the fixture board and
// on the sample board), whether blind or buried vias exist, and colours by their setting names.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BoardDataTestSupport.h"
#include "BoardOutlineTestSupport.h"
#include "HoleTestSupport.h"
#include "ShapeBoundsSupport.h"
#include "pcb/BoardShape.h"
#include "platform/host/sim/SimPcbFile.h"
#include "platform/registry/sim/SimRegistry.h"
#include "shell_services/Settings.h"

#include "support/BoardUnits.h"
#include "support/RunSettingsChange.h"

namespace {

namespace fs = std::filesystem;
using Engine = TCommonPcb3DFormAdV8;
using holetests::NewHoleEngine;
using testsupport::linesOf;
using testsupport::PcbBoardFixture;
using testsupport::boundsOf;
using testsupport::expectBounds;
using Strings = std::vector<std::string>;

using testsupport::kMil;
using testsupport::kOx;
using testsupport::kOy;

// Tallies the elements whose FElement is etArc. The tests use it to tell whether the chords of a
// round end were merged into arcs or stayed lines.
int arcsOf(const TBoardOutlineObjectList& list)
{
    return static_cast<int>(
        std::count_if(list.begin(), list.end(), [](const auto& e) { return e->FElement == etArc; }));
}

// Cut-outs are drawn on the inherited pcb, the call under test runs on engine, and its result is
// read back through stored(). The outlines passed in are absolute, so the tests add kOx and kOy,
// while the expected results are relative to that origin.
class CutOutsForTheModel : public testsupport::BoardDataTest {
protected:
    std::shared_ptr<sim::SimRegion> addCutOut(std::vector<sim::SimPoint> outline)
    {
        return pcb.AddRegion(std::move(outline), {}, eV6_MultiLayer, eRegionKind_BoardCutout);
    }
    // A slot cut-out, its round ends drawn as 18 chords each, absolute: (cx +- length / 2, cy) are the
    // centres of its ends.
    std::shared_ptr<sim::SimRegion> addSlotCutOut(TCoord cx, TCoord cy, TCoord length, TCoord radius)
    {
        std::vector<sim::SimPoint> points;
        // End 0 is the right one and sweeps from -90 to 90 degrees; end 1 is the left one and
        // sweeps from 90 to 270. That makes 19 points per end, 38 in all. The straight sides are
        // not drawn separately: they are the edges joining the last point of one end to the first
        // point of the other.
        for (int end = 0; end < 2; ++end) {
            // The length runs between the centres, so the slot is longer overall by two radii: 400
            // mil with a radius of 100 mil spans 600 mil.
            const double ex = cx + (end == 0 ? length / 2.0 : -length / 2.0);
            for (int i = 0; i <= 18; ++i) {
                const double a = (end * 180.0 - 90.0 + i * 10.0) * M_PI / 180.0;
                points.push_back({static_cast<TCoord>(std::lround(ex + radius * std::cos(a))),
                                  static_cast<TCoord>(std::lround(cy + radius * std::sin(a)))});
            }
        }
        return addCutOut(points);
    }
    // A reference into the engine's own list, so it shows whatever the latest call left there. It
    // needs fMultiLayerObjectList to be set.
    TOutlineLists& stored() { return engine->fMultiLayerObjectList->fPcbCutOuts; }
    // Something left from an earlier call, which every call replaces.
    void leaveStaleCutOut()
    {
        auto stale = std::make_shared<TBoardOutlineObjectList>();
        stale->AddLine(0, 0, 1, 1);
        stored().Add(stale);
    }

    std::unique_ptr<Engine> engine = NewHoleEngine();
};

// No cut-outs is a success, not a failure: the call returns true, reports no error and still
// empties the list filled beforehand.
TEST_F(CutOutsForTheModel, ABoardWithoutCutOutsGivesTrueAndNone)
{
    leaveStaleCutOut();
    EXPECT_TRUE(engine->GetCutOutsFromPcbAndScale(true, 2.54e-9));
    EXPECT_EQ(stored().Count(), 0);
    EXPECT_EQ(linesOf(*engine->FErrorReportList), Strings{});
}

// Compares the engine's scaled result element by element with a reference list built outside the
// engine, so order, element kind, start point, radius and arc direction are all covered.
TEST_F(CutOutsForTheModel, CutOutsAreOriginRelativeScaledWithTheirArcsReversed)
{
    addCutOut(PcbBoardFixture::rectangle(kOx + 100 * kMil, kOy + 200 * kMil, kOx + 400 * kMil, kOy + 300 * kMil));
    addSlotCutOut(kOx + 1000 * kMil, kOy + 1000 * kMil, 400 * kMil, 100 * kMil);
    // What arc recognition alone gives for the same cut-outs, origin-relative and unscaled.
    TOutlineLists reference;
    ASSERT_TRUE(GetBoardCutOutLists(pcb.board, true, true, 1000, reference));
    ASSERT_EQ(reference.Count(), 2);
    ASSERT_TRUE(reference.GetRecord(1)->LinesToArcs(1000, false));
    // Guards the loop below: without arcs in the reference, the checks on FIsCw and FRad would not
    // run and the test would pass without testing the reversal.
    ASSERT_EQ(arcsOf(*reference.GetRecord(1)), 2);

    // Both flag values must give the same result here, arcs included. The second pass also shows
    // that results are replaced, as the count stays 2 instead of growing to 4.
    for (const bool linesToArcs : {true, false}) {
        SCOPED_TRACE(linesToArcs);
        ASSERT_TRUE(engine->GetCutOutsFromPcbAndScale(linesToArcs, 0.5));
        ASSERT_EQ(stored().Count(), 2);
        const TBoardOutlineObjectList& rectangle = *stored().GetRecord(0);
        const TBoardOutlineObjectList& slot = *stored().GetRecord(1);
        // The region was added without a name, yet the resulting list must carry one.
        EXPECT_FALSE(rectangle.fListName.empty());
        // Halved from 100..400 by 200..300 mil, measured from the origin, to 50..200 by 100..150
        // mil.
        expectBounds(rectangle, {50 * kMil, 100 * kMil, 200 * kMil, 150 * kMil}, 1);
        EXPECT_EQ(arcsOf(rectangle), 0);
        // The rectangle of the end points: the round ends lie beyond it.
        expectBounds(slot, {400 * kMil, 450 * kMil, 600 * kMil, 550 * kMil}, 0.01 * kMil);

        const TBoardOutlineObjectList& recognised = *reference.GetRecord(1);
        ASSERT_EQ(slot.Count(), recognised.Count());
        for (int i = 0; i < slot.Count(); ++i) {
            const TOutlineObject& got = *slot.GetRecord(i);
            const TOutlineObject& plain = *recognised.GetRecord(i);
            EXPECT_EQ(got.FElement, plain.FElement);
            EXPECT_NEAR(got.FX1, plain.FX1 * 0.5, 1);
            if (got.FElement == etArc) {
                // The reference arcs keep the direction that recognition gave them; the engine's
                // must have the opposite one. Line elements are left out, since direction and
                // radius matter for arcs.
                EXPECT_NE(got.FIsCw, plain.FIsCw);
                EXPECT_NEAR(got.FRad, plain.FRad * 0.5, 1);
            }
        }
    }
    EXPECT_EQ(engine->fMessagePanelMgr->Count(), 0);
}

// Four shapes go in and three come out: the region first, then the small square and the open
// shape. The 3000 mil square that surrounds the others on the layer is not returned as a cut-out.
TEST_F(CutOutsForTheModel, OutlineLayerShapesAreAddedAndAnOpenOneIsReportedAndKeptAsLines)
{
    addCutOut(PcbBoardFixture::rectangle(kOx + 100 * kMil, kOy + 200 * kMil, kOx + 400 * kMil, kOy + 300 * kMil));
    const TV7_Layer mech1 = testsupport::outlineMech1();
    testsupport::addOutlineSquare(pcb, kOx, kOy, 3000 * kMil);
    testsupport::addOutlineSquare(pcb, kOx + 1000 * kMil, kOy + 1000 * kMil, 100 * kMil);
    // A quarter circle of chords closed by only one of its radii: it never closes.
    const TCoord cx = kOx + 2000 * kMil, cy = kOy + 2000 * kMil, r = 300 * kMil;
    pcb.AddTrack(cx, cy, cx + r, cy, 10000, mech1);
    // Nine chords of 10 degrees lead from (cx + r, cy) to (cx, cy + r). The radius back to the
    // centre is left out, so the chain has two loose ends.
    for (int i = 0; i < 9; ++i) {
        const double a0 = i * 10.0 * M_PI / 180.0, a1 = (i + 1) * 10.0 * M_PI / 180.0;
        pcb.AddTrack(cx + std::lround(r * std::cos(a0)), cy + std::lround(r * std::sin(a0)),
                     cx + std::lround(r * std::cos(a1)), cy + std::lround(r * std::sin(a1)), 10000, mech1);
    }
    engine->FOutlineLayer = mech1;

    ASSERT_TRUE(engine->GetCutOutsFromPcbAndScale(true, 0.5));
    ASSERT_EQ(stored().Count(), 3);
    expectBounds(*stored().GetRecord(0), {50 * kMil, 100 * kMil, 200 * kMil, 150 * kMil}, 1);
    expectBounds(*stored().GetRecord(1), {500 * kMil, 500 * kMil, 550 * kMil, 550 * kMil}, 1);
    const TBoardOutlineObjectList& open = *stored().GetRecord(2);
    // One radius and nine chords: the failed arc recognition must not drop or merge elements.
    EXPECT_EQ(open.Count(), 10);
    EXPECT_TRUE(open.ContainsLinesOnly());
    // The open shape is still moved to the origin and scaled: 2000..2300 mil becomes 1000..1150
    // mil.
    expectBounds(open, {1000 * kMil, 1000 * kMil, 1150 * kMil, 1150 * kMil}, 1);
    ASSERT_EQ(engine->fMessagePanelMgr->Count(), 1);
    const auto& failure = engine->fMessagePanelMgr->GetObject(0);
    EXPECT_EQ(failure.fClass, "Error");
    // rfind with position 0 can match at the very start alone, so this is a prefix test; the rest
    // of the text is free to vary.
    EXPECT_EQ(failure.fMessageText.rfind("Lines to Arcs failure : CutOut | ", 0), 0u) << failure.fMessageText;
    // The index in the message is zero-based and agrees with the open shape's place in the stored
    // list.
    EXPECT_NE(failure.fMessageText.find("| Index 2"), std::string::npos) << failure.fMessageText;
}

// One region that cannot be cleaned spoils the whole set: the valid rectangle beside it is not
// stored either, and the stale entry is gone even though the call fails.
TEST_F(CutOutsForTheModel, CutOutsThatCannotBeCollectedStoreNothingUnlessTheOutlineLayerGivesShapes)
{
    addCutOut(PcbBoardFixture::rectangle(kOx + 100 * kMil, kOy + 200 * kMil, kOx + 400 * kMil, kOy + 300 * kMil));
    addCutOut({});  // a cut-out without a contour cannot be cleaned
    leaveStaleCutOut();
    EXPECT_FALSE(engine->GetCutOutsFromPcbAndScale(true, 0.5));
    EXPECT_EQ(stored().Count(), 0);

    // The outline layer's cut-out is taken; the cut-outs that were never moved to the origin are not.
    testsupport::addOutlineSquare(pcb, kOx, kOy, 3000 * kMil);
    testsupport::addOutlineSquare(pcb, kOx + 1000 * kMil, kOy + 1000 * kMil, 100 * kMil);
    engine->FOutlineLayer = testsupport::outlineMech1();
    // The faulty region is still on the board, so the result turns from false to true purely
    // because the outline layer now supplies a shape.
    ASSERT_TRUE(engine->GetCutOutsFromPcbAndScale(true, 0.5));
    ASSERT_EQ(stored().Count(), 1);
    expectBounds(*stored().GetRecord(0), {500 * kMil, 500 * kMil, 550 * kMil, 550 * kMil}, 1);
}

// --- Blind and buried vias ---

TEST_F(CutOutsForTheModel, BlindAndBuriedViasCountOnlyInMultiLayerMode)
{
    struct Case {
        const char* name;
        bool multiLayerMode;
        bool blindVia;
        bool expected;
    };
    pcb.AddVia(kOx + 500 * kMil, kOy + 500 * kMil, 20 * kMil, 10 * kMil);  // through
    // The order of the cases matters, because the board is shared: a blind via added by the second
    // case is still there for the third. The case with through vias alone must therefore come
    // first.
    for (const Case& c : {Case{"through vias only", true, false, false}, Case{"not multi-layer", false, true, false},
                          Case{"multi-layer with a blind via", true, true, true}}) {
        SCOPED_TRACE(c.name);
        if (c.blindVia)
            pcb.AddVia(kOx + 600 * kMil, kOy + 500 * kMil, 20 * kMil, 10 * kMil, MidLayerValue(1), BottomLayerValue());
        // A new engine for each case, so that the mode and anything remembered from the previous
        // query cannot influence the answer.
        const auto e = NewHoleEngine();
        e->FMultiLayerMode = c.multiLayerMode;
        EXPECT_EQ(e->BlindAndBuriedViaTest(), c.expected);
    }
}

// --- Colours by setting name ---

class ColoursFromSettings : public testsupport::BoardDataTest {
protected:
    // The store gets its key before the engine's settings are pointed at it. The settings hold its
    // address, so the store has to outlive the engine; declaring it before the engine ensures
    // that, as members are destroyed in reverse order.
    ColoursFromSettings()
    {
        store.SetKey(kApplicationRegistryKey);
        changeSettings(engine, [&](TRunSettings& s) { s.FReg = &store; });
    }
    sim::ScopedRegistry registry;
    TGetInfoFromRegistry store;
    Engine engine;
};

// The same engine is asked before and after the list is written, so the second round also shows
// that a changed setting is picked up without a new engine.
TEST_F(ColoursFromSettings, PairsOfTheColourListOverrideTheDefaultsAndABadTextFallsBackWithAnErrorLine)
{
    struct Case {
        const char* name;
        rtl::TColor withoutList;
        rtl::TColor withList;
    };
    // Traced through the list set below: $00FF00 is read as hexadecimal and 255 as decimal.
    // SilkScreenColour has an empty value, KeepoutColour an unknown name, and the last two are
    // absent from the list, so these four keep their defaults.
    const Case cases[] = {
        {"PcbColour", rtl::clGreen, rtl::clYellow},      {"CopperColour", rtl::clSilver, 0x00FF00},
        {"RulesColour", rtl::clSkyBlue, 255},            {"SilkScreenColour", rtl::clWhite, rtl::clWhite},
        {"KeepoutColour", rtl::clRed, rtl::clRed},        {"FlexPcbColour", rtl::clBlue, rtl::clBlue},
        {"PrePregColour", rtl::clMoneyGreen, rtl::clMoneyGreen},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine.GetColourFromReg(c.name), c.withoutList) << c.name;
    EXPECT_EQ(linesOf(*engine.FErrorReportList), Strings{});

    store.SetStringInRegistry("ColourList", "PcbColour=clYellow,CopperColour=$00FF00,RulesColour=255,"
                                            "SilkScreenColour=,KeepoutColour=clNoSuchColour");
    for (const Case& c : cases)
        EXPECT_EQ(engine.GetColourFromReg(c.name), c.withList) << c.name;
    // An empty value or an absent name falls back silently; the unknown colour name alone leaves a
    // line.
    EXPECT_EQ(linesOf(*engine.FErrorReportList),
              Strings{"Colour setting not recognised : KeepoutColour = clNoSuchColour"});
}

// --- The sample board ---

struct SampleCutOuts : testsupport::BoardDataTest {
    std::shared_ptr<sim::SimBoard> board = sim::ReadBoardFile(fs::path(VANTREL_TEST_DATA) / ".." / ".." / "examples" /
                                                               "Demo" / "Demo.PcbDoc");
    // Makes the sample board the current one in place of the fixture board, so the engine's
    // queries read it.
    SampleCutOuts() { client->PcbServer()->SetCurrentBoard(board); }
};

TEST_F(SampleCutOuts, TheTwoCutOutsComeInMetresAndScaledBackMatchTheRegions)
{
    constexpr double kMetres = 2.54e-9;
    Engine engine;
    engine.PopulateMultiLayerObjectList();
    ASSERT_TRUE(engine.GetCutOutsFromPcbAndScale(true, kMetres));
    const TOutlineLists& cutOuts = engine.fMultiLayerObjectList->fPcbCutOuts;
    ASSERT_EQ(cutOuts.Count(), 2);

    TOutlineLists regions;
    // Reads the regions without the engine, in internal units, as the yardstick for the scaled
    // result.
    ASSERT_TRUE(GetBoardCutOutLists(board, false, true, 1000, regions));
    ASSERT_EQ(regions.Count(), 2);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        TBoardOutlineObjectList back;
        back.AddFromList(*cutOuts.GetRecord(i));
        // Metres: the whole board lies within a few centimetres.
        EXPECT_LT(boundsOf(back).xh, 0.1);
        // Undoes the scaling so that the comparison can use a tolerance of one internal unit. The
        // size check in metres has to come before this.
        back.ApplyFactorExtended(1.0 / kMetres);
        const TBoardOutlineObjectList& region = *regions.GetRecord(i);
        EXPECT_EQ(back.fListName, region.fListName);
        EXPECT_TRUE(back.ContainsLinesOnly()) << "the rectangle and the octagon stay lines";
        ASSERT_EQ(back.Count(), region.Count());
        // Every corner of the region is the start of one line, and each line ends where the next starts.
        for (const auto& corner : region) {
            // Searches all lines instead of comparing by index, because the two lists need not
            // start at the same corner. One unit of slack absorbs rounding from scaling there and
            // back.
            const bool found = std::any_of(back.begin(), back.end(), [&](const auto& e) {
                return std::abs(e->FX1 - corner->FX1) <= 1 && std::abs(e->FY1 - corner->FY1) <= 1;
            });
            EXPECT_TRUE(found) << corner->FX1 << "," << corner->FY1;
        }
        for (int k = 0; k < back.Count(); ++k) {
            const TOutlineObject& a = *back.GetRecord(k);
            const TOutlineObject& b = *back.GetRecord((k + 1) % back.Count());
            EXPECT_NEAR(a.FX2, b.FX1, 1);
            EXPECT_NEAR(a.FY2, b.FY1, 1);
        }
    }
    EXPECT_EQ(regions.GetRecord(1)->Count(), 8) << "the octagon";
    EXPECT_EQ(linesOf(*engine.FErrorReportList), Strings{});
}

}  // namespace
