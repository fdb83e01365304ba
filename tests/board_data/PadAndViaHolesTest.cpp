// The holes of pads, mounting holes and vias, the via lands, the rigid-flex filter of holes, and the five
// through-hole lists of the board part, on the four-layer fixture board and on the sample board.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BoardDataTestSupport.h"
#include "HoleTestSupport.h"
#include "platform/host/sim/SimPcbFile.h"
#include "rtl/Exception.h"
#include "support/BoardUnits.h"
#include "support/FileBytes.h"
#include "support/RunSettingsChange.h"

namespace {

namespace fs = std::filesystem;
using Engine = TCommonPcb3DFormAdV8;
using holetests::HolesOf;
using holetests::NewHoleEngine;
using holetests::PadDesOf;
using testsupport::PcbBoardFixture;

using testsupport::kMil;
using testsupport::kOx;
using testsupport::kOy;
// Sizes given in millimetres still end up as whole internal units: 3 * kMm / 10, a 0.3 mm hole, is
// the integer 118110.
constexpr TCoord kMm = 393701;  // 1 mm, rounded to the internal unit

// A via whose hole takes all of its land on the bottom layer only.
class ViaDrilledAwayOnBottom : public sim::SimVia {
public:
    // With the land as wide as the hole there is no copper ring left on the bottom, so the reader
    // has to drop the via there while still finding its land on the top. The other layers keep the
    // size set in the via's data.
    TCoord GetState_SizeOnLayer(TV7_Layer layer) const override
    {
        return layer == BottomLayerValue() ? GetState_HoleSize() : sim::SimVia::GetState_SizeOnLayer(layer);
    }
};

// A pad whose hole kind the host cannot read.
class UnreadablePad : public sim::SimPad {
public:
    // The throw comes from a getter that is needed before a hole can be made, so this pad fails
    // with nothing yet added to the output list. Its name stays readable, and the error line
    // depends on that.
    TExtendedHoleType GetState_HoleType() const override { throw rtl::Exception("hole kind unreadable"); }
};

// A pad whose component the host cannot give, after its hole has been read.
class PadWithUnreadableComponent : public sim::SimPad {
public:
    // This failure comes later than that of UnreadablePad: the hole elements are already in the
    // output list when it is thrown, so the reader has to undo its own work.
    std::shared_ptr<IPCB_Component> Component() const override { throw rtl::Exception("component unreadable"); }
};

// Returning the same pointer lets a caller go on to set the data of a derived pad or via after the
// board holds it. The template keeps the derived type, so the overriding getters stay in use and
// no cast is needed.
template <class T>
std::shared_ptr<T> placeOnMultiLayer(PcbBoardFixture& pcb, std::shared_ptr<T> object)
{
    object->SetState_V7Layer(eV6_MultiLayer);
    pcb.board->AddPCBObject(object->Handle());
    return object;
}

// The board (pcb) and the host client come from the base class. The helpers take positions
// relative to the board origin and add kOx and kOy themselves, because the engine's results are
// compared in origin-relative coordinates.
class PadAndViaHoles : public testsupport::BoardDataTest {
protected:
    // The defaults make a through via with a 120000 hole in a 240000 land, which leaves a ring of
    // 60000 on each side. Passing other start and stop layers turns it into a blind or buried via.
    std::shared_ptr<sim::SimVia> addVia(TCoord x, TCoord y, TCoord hole = 120000, TV7_Layer start = TopLayerValue(),
                                        TV7_Layer stop = BottomLayerValue())
    {
        return pcb.AddVia(kOx + x, kOy + y, 240000, hole, start, stop);
    }
    // A multi-layer pad with a round hole; plated as `plated` says.
    std::shared_ptr<sim::SimPad> addHolePad(const std::string& name, TCoord x, TCoord y, TCoord hole, bool plated = true)
    {
        // The pad is 200000 wider than its hole, a ring of 100000 on each side, so a pad from this
        // helper is not drilled away whatever hole size is asked for. A hole of 0 gives a pad
        // without a hole.
        auto pad = pcb.AddPad(kOx + x, kOy + y, hole + 200000, hole + 200000, eRounded, hole, 0, eV6_MultiLayer, name);
        pad->SetState_Plated(plated);
        return pad;
    }
    // This is the log of status bar calls, not the text now shown. It is needed for messages that
    // are cleared again before the reader returns.
    const std::vector<sim::SimGUIManager::Call>& statusCalls() { return client->StatusBar().Calls(); }
    // The captions come in the order the progress runs were started, so a test can check the order
    // of the reads as well as their names.
    std::vector<std::string> progressCaptions()
    {
        std::vector<std::string> captions;
        for (const auto& run : client->ProgressRuns())
            captions.push_back(run.Caption);
        return captions;
    }
};

// --- Via holes ---

TEST_F(PadAndViaHoles, ThroughViaHoleIsATenthOfAMilWiderPlatedAndNumbered)
{
    // This is the one via of the three that should give a hole: it goes from top to bottom and has
    // a hole size above zero.
    addVia(100 * kMil, 200 * kMil, 3 * kMm / 10);
    addVia(300 * kMil, 200 * kMil, 120000, TopLayerValue(), MidLayerValue(1));  // blind: not a through hole
    addVia(500 * kMil, 200 * kMil, 0);                                          // no hole
    const auto engine = NewHoleEngine();
    TBoardOutlineObjectList holes;
    engine->GetMultiLayerViaHolesFromProtel(holes);

    // The drilled size is 118110 and the plating allowance is 1000 on the diameter, so the radius
    // is 119110 / 2 = 59555. Adding the 1000 to the radius instead would make the hole twice as
    // much wider.
    const double radius = (3 * kMm / 10 + 1000) / 2.0;
    EXPECT_EQ(HolesOf(holes), (std::vector<holetests::Hole>{
                                  {etHole, 100.0 * kMil, 200.0 * kMil, radius, "Via_0", htIdfVia, true}}));
    EXPECT_EQ(holes.fListName, "ViaHoles");
    EXPECT_EQ(holes.fColour, holetests::kCopperColour);
    EXPECT_EQ(progressCaptions(), std::vector<std::string>{"Processing Via Holes"});
    // The reader has to leave the status text empty when it is done, or a stale message would stay
    // in the host's window.
    EXPECT_EQ(client->StatusBar().Text(1), "");
}

// Selection works as a narrowing filter: with no via selected the whole board is read, and one
// selected via is enough to shut out the other nineteen.
TEST_F(PadAndViaHoles, SelectedViasAloneGiveHolesWhenAnyIsSelected)
{
    std::vector<std::shared_ptr<sim::SimVia>> vias;
    for (int i = 0; i < 20; ++i)
        vias.push_back(addVia((100 + 50 * i) * kMil, 500 * kMil));
    struct Case {
        const char* name;
        std::vector<int> selected;
        std::size_t holes;
    };
    // Both cases run on the same twenty vias, so the selection flags have to be written afresh for
    // each case.
    for (const Case& c : {Case{"none selected", {}, 20}, Case{"one selected", {7}, 1}}) {
        SCOPED_TRACE(c.name);
        // Each via gets its flag set or cleared here, not just the chosen ones, so no selection is
        // carried over from an earlier case.
        for (int i = 0; i < 20; ++i)
            vias[i]->SetState_Selected(std::count(c.selected.begin(), c.selected.end(), i) > 0);
        const auto engine = NewHoleEngine();
        TBoardOutlineObjectList holes;
        engine->GetMultiLayerViaHolesFromProtel(holes);
        ASSERT_EQ(holes.Count(), static_cast<int>(c.holes));
        if (c.holes == 1) {
            // Via 7 stands at 100 + 50 * 7 = 450 mil, which shows that the hole found is that of
            // the selected via and not simply the first one.
            EXPECT_DOUBLE_EQ(holes.GetRecord(0)->FXC, 450.0 * kMil);
        }
    }
}

TEST_F(PadAndViaHoles, BlindAndBuriedViasGoToTheElementsTheStackAccepts)
{
    // The three vias cover the cases: one that ends at the first inner layer, one that starts
    // there and goes to the bottom, and a through via that must turn up in none of the elements.
    addVia(100 * kMil, 100 * kMil, 120000, TopLayerValue(), MidLayerValue(1));
    addVia(200 * kMil, 100 * kMil, 120000, MidLayerValue(1), BottomLayerValue());
    addVia(300 * kMil, 100 * kMil);  // through
    const auto engine = NewHoleEngine();
    const auto& stack = *engine->fMultiLayerObjectList;
    ASSERT_GT(stack.Count(), 1);

    // Element 2 carries the bottom copper alone: its span is the bottom layer, in its name too.
    struct Expected {
        const char* name;
        std::vector<double> xs;
    };
    // The via at 200 mil runs from Mid-Layer 1 to the bottom, so it passes through elements 1 and
    // 2 and is listed in both. A via is therefore not bound to a single element.
    const std::vector<Expected> expected{{"Top Layer_Mid-Layer 1_ViaHoles", {100.0 * kMil}},
                                         {"Mid-Layer 1_GND_ViaHoles", {200.0 * kMil}},
                                         {"Bottom Layer_Bottom Layer_ViaHoles", {200.0 * kMil}}};
    ASSERT_EQ(stack.Count(), static_cast<int>(expected.size()));
    for (int i = 0; i < stack.Count(); ++i) {
        SCOPED_TRACE("element " + std::to_string(i));
        TBoardOutlineObjectList holes;
        // The reader is asked for one element at a time and gets a new list each time, so the
        // holes of one element cannot be counted for the next.
        engine->GetBlindAndBuriedViaHoles(i, holes);
        std::vector<double> found;
        for (const auto& hole : HolesOf(holes)) {
            found.push_back(hole.X);
            EXPECT_EQ(hole.HoleType, htIdfVia);
            // The number in the name is the position in this element's own list and starts again
            // at 0 for each element. The size is taken after the push, hence the minus one.
            EXPECT_EQ(hole.PadDes, "BlindOrBuried" + std::to_string(found.size() - 1));
            // Blind and buried holes get the same allowance of 1000 on the diameter as through
            // vias: 121000 / 2 = 60500.
            EXPECT_DOUBLE_EQ(hole.Radius, (120000 + 1000) / 2.0);
        }
        EXPECT_EQ(found, expected[i].xs);
        EXPECT_EQ(holes.fListName, expected[i].name);
        // The stack model's own answer for the spans.
        EXPECT_TRUE(stack.AddBlindOrBuriedViaHoleTest(eV6_TopLayer, eV6_MidLayer1, i) == (i == 0));
    }

    // An index just below or just past the stack is accepted without an exception and leaves the
    // list empty, so callers may pass -1.
    TBoardOutlineObjectList none;
    engine->GetBlindAndBuriedViaHoles(-1, none);
    engine->GetBlindAndBuriedViaHoles(stack.Count(), none);
    EXPECT_EQ(none.Count(), 0);
}

TEST_F(PadAndViaHoles, StackElementsTakeTheirHolesGrownScaledAndNamedOnce)
{
    addVia(100 * kMil, 100 * kMil, 120000, TopLayerValue(), MidLayerValue(1));
    addVia(300 * kMil, 100 * kMil);  // through
    const auto engine = NewHoleEngine();
    const double scale = 0.5;
    // The same engine is used for both runs on purpose, since a new one would start with empty
    // lists and could not show that old holes are replaced.
    for (int run = 0; run < 2; ++run) {  // a second run refills, it does not add
        SCOPED_TRACE("run " + std::to_string(run));
        engine->AddBlindAndBuriedViaHolesToMultiLayerObjectList(scale);
        const auto& stack = *engine->fMultiLayerObjectList;
        int total = 0;
        for (int i = 0; i < stack.Count(); ++i) {
            const auto& element = *stack.GetLayerRecord(i);
            const auto& holes = element.fBlindOrBuriedViaHoles;
            // The word in the attribute name follows the place of the element in the stack, not
            // the kind of via in it: the first and last elements say blind, those between say
            // buried. Elements without holes get their name too.
            const bool outer = i == 0 || i == stack.Count() - 1;
            EXPECT_EQ(holes.fAttributeName,
                      element.fLayerObjectName + (outer ? "_BlindViaHoles" : "_BuriedViaHoles"));
            for (const auto& hole : holes) {
                ++total;
                EXPECT_DOUBLE_EQ(hole->FXC, 100.0 * kMil * scale);
                // Copper thickness is added to the radius before scaling: (60500 + thickness) *
                // 0.5. Scaling first and adding the unscaled thickness afterwards would give a far
                // too wide hole.
                EXPECT_DOUBLE_EQ(hole->FRad, ((120000 + 1000) / 2.0 + holetests::kCopperThickness) * scale);
            }
        }
        // The through via is left out, and the blind one fits just the first element, so one hole
        // is expected in each run. A second run that appended would give 2.
        EXPECT_EQ(total, 1);
    }
}

// --- Via lands ---

TEST_F(PadAndViaHoles, ViaLandsOfEachSideWithTheirExtrusion)
{
    // The via is put on the board first and gets its position, land and hole through the returned
    // pointer. Land 240000 and hole 120000 hold for the top; on the bottom the override returns
    // 120000 for the land as well.
    placeOnMultiLayer(pcb, std::make_shared<ViaDrilledAwayOnBottom>())
        ->SetData(sim::SimViaData{kOx + 100 * kMil, kOy + 100 * kMil, 240000, 120000, TopLayerValue(),
                                  BottomLayerValue(), 0});
    const auto engine = NewHoleEngine();
    TBoardOutlineObjectList top, bottom;
    engine->ViaPadsForMultiLayerToList(true, TopLayerValue(), top);
    // The message is looked up in the call log because the reader has cleared the text by the time
    // it returns, as the next check confirms.
    EXPECT_TRUE(std::any_of(statusCalls().begin(), statusCalls().end(), [](const auto& call) {
        return call.State == eStatusBar_Text1 && call.Text == "Getting Vias (Multi-Layer]";
    }));
    EXPECT_EQ(client->StatusBar().Text(1), "");
    engine->ViaPadsForMultiLayerToList(false, BottomLayerValue(), bottom);

    ASSERT_EQ(top.Count(), 1);
    EXPECT_EQ(top.GetRecord(0)->FElement, etCircle);
    EXPECT_DOUBLE_EQ(top.GetRecord(0)->FXC, 100.0 * kMil);
    EXPECT_DOUBLE_EQ(top.GetRecord(0)->FYC, 100.0 * kMil);
    // The land radius is half the via's size on that layer, 240000 / 2, and takes no plating
    // allowance. The land is a full circle without its hole, which is handled in other lists.
    EXPECT_DOUBLE_EQ(top.GetRecord(0)->FRad, 120000);
    EXPECT_DOUBLE_EQ(top.GetRecord(0)->FStartAngle, 0);
    EXPECT_DOUBLE_EQ(top.GetRecord(0)->FEndAngle, 360);
    // On the bottom the land and the hole are both 120000 wide, so no copper is left and no land
    // may be made.
    EXPECT_EQ(bottom.Count(), 0);

    // The land lists' properties, side by side.
    addVia(300 * kMil, 100 * kMil);
    const auto again = NewHoleEngine();
    struct Side {
        bool top;
        TV7_Layer layer;
        const char* name;
        double offset;
    };
    for (const Side& side : {Side{true, TopLayerValue(), "TopVias", 0}, Side{false, BottomLayerValue(), "BottomVias",
                                                                               holetests::kBoardThickness}}) {
        SCOPED_TRACE(side.name);
        TBoardOutlineObjectList lands;
        again->ViaPadsForMultiLayerToList(side.top, side.layer, lands);
        // With the ordinary via added, the top has two lands, but the bottom has just the new one,
        // as the first via is still drilled away there.
        EXPECT_EQ(lands.Count(), side.top ? 2 : 1);
        EXPECT_EQ(lands.fListName, side.name);
        EXPECT_EQ(lands.fTop, side.top);
        // The bottom lands start one board thickness away from the top ones and are extruded the
        // opposite way. Offset, top flag and direction belong together: changing one of them alone
        // would put the copper in the wrong place.
        EXPECT_DOUBLE_EQ(lands.fOffSet, side.offset);
        EXPECT_EQ(lands.fReverseExtrudeDir, !side.top);
        EXPECT_DOUBLE_EQ(lands.fBodyHeight, holetests::kCopperThickness);
        EXPECT_FALSE(lands.fExtrudeSingleDir);
        EXPECT_EQ(lands.fAttributeName, "CopperColour");
        EXPECT_EQ(lands.fColour, holetests::kCopperColour);
    }
}

TEST_F(PadAndViaHoles, ViaLandsFollowTheSelectionOfTheLayer)
{
    // The blind via reaches the top but not the bottom, so selecting it should narrow the top list
    // and leave the bottom list unaffected.
    const auto blind = addVia(100 * kMil, 100 * kMil, 120000, TopLayerValue(), MidLayerValue(1));
    addVia(300 * kMil, 100 * kMil);
    blind->SetState_Selected(true);
    const auto engine = NewHoleEngine();
    // On the top layer the selected blind via counts, alone; the bottom layer has no selected via.
    TInterfaceList top, bottom;
    // Both vias lie on the top layer, yet the selected one is returned alone. On the bottom the
    // selection does not count, and the unselected through via is returned.
    engine->GetViaElements(TopLayerValue(), true, top);
    engine->GetViaElements(BottomLayerValue(), false, bottom);
    ASSERT_EQ(top.size(), 1u);
    EXPECT_EQ(top[0], blind->Handle());
    EXPECT_EQ(bottom.size(), 1u);
    // The layered check asks whether a selected via in the list also reaches the given layer: the
    // blind via reaches Mid-Layer 1 but not the bottom. The plain check below looks at selection
    // without regard to layers.
    EXPECT_TRUE(engine->ViaMultiLayerSelectionCheck(MidLayerValue(1), top));
    EXPECT_FALSE(engine->ViaMultiLayerSelectionCheck(BottomLayerValue(), top));
    EXPECT_TRUE(engine->ViaSelectionCheck(top));
    EXPECT_FALSE(engine->ViaSelectionCheck(bottom));
}

// --- Pad and mounting holes ---

TEST_F(PadAndViaHoles, PadsSortIntoPinAndMountingHolesByPrefixAndPlating)
{
    // One pad is made for each pairing of name and plating. Since all four have the same hole
    // size, a pad in the wrong list can be told by its name.
    addHolePad("MH3", 100 * kMil, 100 * kMil, 3 * kMm);
    addHolePad("3", 300 * kMil, 100 * kMil, 3 * kMm);
    addHolePad("MH7", 500 * kMil, 100 * kMil, 3 * kMm, false);
    addHolePad("8", 700 * kMil, 100 * kMil, 3 * kMm, false);
    const auto engine = NewHoleEngine();
    struct Case {
        bool mounting, plated;
        const char* list;
        const char* pad;
        TIdfHoleType type;
        rtl::TColor colour;
    };
    // Each reader call must return exactly one of the four pads, which shows that both the prefix
    // and the plating are applied. The colour follows the plating alone: copper when plated, board
    // when not.
    for (const Case& c : {Case{true, true, "PlatedMountingHoles", "MH3", htIdfMounting, holetests::kCopperColour},
                          Case{false, true, "PlatedPinHoles", "3", htIdfPin, holetests::kCopperColour},
                          Case{true, false, "NonPlatedMountingHoles", "MH7", htIdfMounting, holetests::kBoardColour},
                          Case{false, false, "NonPlatedPinHoles", "8", htIdfPin, holetests::kBoardColour}}) {
        SCOPED_TRACE(c.list);
        TBoardOutlineObjectList holes;
        if (c.mounting)
            engine->GetMountingHolesFromProtel(c.plated, holes);
        else
            engine->GetPadHolesFromProtel(c.plated, holes);
        ASSERT_EQ(holes.Count(), 1);
        const auto& hole = *holes.GetRecord(0);
        EXPECT_EQ(holes.fListName, c.list);
        EXPECT_EQ(holes.fColour, c.colour);
        EXPECT_EQ(hole.FElement, etHole);
        // Pad holes keep their nominal radius, 1181103 / 2 = 590551.5. The allowance of 1000 given
        // to via holes is not added here, plated or not.
        EXPECT_DOUBLE_EQ(hole.FRad, 3.0 * kMm / 2);
        EXPECT_EQ(hole.fPadDes, c.pad);
        EXPECT_EQ(hole.FIdfHoleType, c.type);
        EXPECT_EQ(hole.FIsMountingHole, c.mounting);
        EXPECT_EQ(hole.FPlated, c.plated);
    }
    // The captions follow the order of the cases above. Mounting holes have a caption for each
    // plating, while both kinds of pin hole share one.
    EXPECT_EQ(progressCaptions(), (std::vector<std::string>{"Plated Mounting Holes", "ML Pad Holes",
                                                            "Non-Plated Mounting Holes", "ML Pad Holes"}));
}

// An empty prefix and the word error in any of the tried spellings are treated as not set, and MH
// is used in their place.
TEST_F(PadAndViaHoles, MountingHolesAreFoundByMhWhenThePrefixIsEmptyOrAnError)
{
    addHolePad("MH1", 100 * kMil, 100 * kMil, 3 * kMm);
    addHolePad("1", 300 * kMil, 100 * kMil, 1 * kMm);
    for (const std::string prefix : {"", "error", "ERROR", "Error"}) {
        SCOPED_TRACE("prefix \"" + prefix + "\"");
        // Mounting holes alone (update mode), without the pin holes read first.
        auto engine = NewHoleEngine();
        engine->FMountingHolePrefix = prefix;
        // In update mode, index 1 reads the mounting holes alone. The fallback to MH must
        // therefore happen in that path too and cannot rely on an earlier read of the pin holes.
        ASSERT_TRUE(engine->GetPadAndViaThroughHolesAndScale(1, true, false, 1));
        EXPECT_EQ(PadDesOf(*engine->fMultiLayerObjectList->fThroughHoles.GetRecord(2)),
                  std::vector<std::string>{"MH1"});

        // A new engine is needed here because the fallback is written back to the prefix field;
        // the old engine would already hold MH and prove nothing.
        engine = NewHoleEngine();
        engine->FMountingHolePrefix = prefix;
        TBoardOutlineObjectList mounting;
        engine->GetMountingHolesFromProtel(true, mounting);
        EXPECT_EQ(PadDesOf(mounting), std::vector<std::string>{"MH1"});
        // The fallback is stored in the engine, so later reads with the same engine sort pads by
        // the same prefix.
        EXPECT_EQ(engine->FMountingHolePrefix, "MH");

        // Index -1 outside update mode reads all five lists. Pad 1 in list 0 and MH1 in list 2
        // show that pin and mounting holes agree on the prefix and no pad is counted twice or lost
        // between them.
        ASSERT_TRUE(engine->GetPadAndViaThroughHolesAndScale(1, false, false, -1));
        EXPECT_EQ(PadDesOf(*engine->fMultiLayerObjectList->fThroughHoles.GetRecord(0)), std::vector<std::string>{"1"});
        EXPECT_EQ(PadDesOf(*engine->fMultiLayerObjectList->fThroughHoles.GetRecord(2)),
                  std::vector<std::string>{"MH1"});
    }
}

// Holes that are not round cannot be given as one etHole element, so they come back as a closed
// outline of lines and arcs. The pad name and hole kind are still set on its elements.
TEST_F(PadAndViaHoles, SquareAndSlottedHolesAreOutlinesTurnedWithThePad)
{
    struct Case {
        const char* name;
        TExtendedHoleType type;
        std::vector<TElementType> kinds;
    };
    // Hole 40 mil by 100 mil (a slot's length is its hole width), the pad turned a quarter.
    for (const Case& c : {Case{"square", eSquareHole, {etLine, etLine, etLine, etLine}},
                          Case{"slot", eSlotHole, {etArc, etLine, etArc, etLine}}}) {
        SCOPED_TRACE(c.name);
        // A new board for each case keeps the square pad out of the slot's results. The host must
        // then be pointed at the new board, or the engine would go on reading the old one.
        pcb = PcbBoardFixture{};
        client->PcbServer()->SetCurrentBoard(pcb.board);
        const auto pad = addHolePad("1", 1000 * kMil, 1000 * kMil, 40 * kMil);
        pad->SetState_HoleType(c.type);
        pad->SetState_HoleWidth(100 * kMil);
        pad->SetState_Rotation(90);
        const auto engine = NewHoleEngine();
        TBoardOutlineObjectList holes;
        engine->GetPadHolesFromProtel(true, holes);
        // The order of the kinds matters as well as their number: the elements must follow each
        // other around the outline, with the slot's ends and sides taking turns.
        std::vector<TElementType> kinds;
        for (const auto& e : holes)
            kinds.push_back(e->FElement);
        EXPECT_EQ(kinds, c.kinds);
        // Turned a quarter: the long side runs along Y.
        for (const auto& e : holes) {
            // The distance follows from the slot's length of 100 mil less its width of 40 mil,
            // halved: (100 - 40) / 2 = 30. The tolerance of 2 units allows for rounding in the
            // rotation.
            if (e->FElement == etArc) {  // the slot's ends: 30 mil either side of the centre, radius 20 mil
                EXPECT_NEAR(e->FXC, 1000.0 * kMil, 2);
                EXPECT_NEAR(std::abs(e->FYC - 1000.0 * kMil), 30.0 * kMil, 2);
                EXPECT_NEAR(e->FRad, 20.0 * kMil, 2);
            }
        }
        // The square hole lies the other way from the slot: after the same quarter turn its
        // outline measures 100 mil along X and 40 mil along Y. Its centre stays on the pad.
        if (c.type == eSquareHole) {
            double xl = 0, yl = 0, xh = 0, yh = 0;
            holes.GetBoundingRectangle(xl, yl, xh, yh);
            EXPECT_NEAR(xh - xl, 100.0 * kMil, 2);
            EXPECT_NEAR(yh - yl, 40.0 * kMil, 2);
            EXPECT_NEAR((xl + xh) / 2, 1000.0 * kMil, 2);
            EXPECT_NEAR((yl + yh) / 2, 1000.0 * kMil, 2);
        }
        EXPECT_EQ(holes.GetRecord(0)->fPadDes, "1");
        EXPECT_EQ(holes.GetRecord(0)->FIdfHoleType, htIdfPin);
    }
}

TEST_F(PadAndViaHoles, SelectedPadsDesignatorsAndPadsWithoutHoles)
{
    std::vector<std::shared_ptr<sim::SimPad>> pads;
    for (int i = 0; i < 10; ++i)
        pads.push_back(addHolePad(std::to_string(i + 1), (100 + 100 * i) * kMil, 100 * kMil, 1 * kMm));
    addHolePad("20", 100 * kMil, 500 * kMil, 0);  // hole size 0
    const auto component = pcb.AddComponent("U7", "DIP", kOx + 100 * kMil, kOy + 100 * kMil);
    // Only the first pad belongs to a component, so the others have to come back with an empty
    // designator instead of one left over from pad 1.
    pcb.AddTo(component, pads[0]);
    {
        const auto engine = NewHoleEngine();
        TBoardOutlineObjectList holes;
        engine->GetPadHolesFromProtel(true, holes);
        // Eleven pads are on the board, but pad 20 has no hole and is left out.
        ASSERT_EQ(holes.Count(), 10);
        for (const auto& hole : holes) {
            // The component's designator goes into the comment of the hole as well, so both fields
            // are compared with the same text.
            const std::string expected = hole->fPadDes == "1" ? "U7" : "";
            EXPECT_EQ(hole->fComponentDes, expected) << hole->fPadDes;
            EXPECT_EQ(hole->FComment, expected) << hole->fPadDes;
        }
    }
    // The pads are named from 1 but indexed from 0, so entries 3 and 8 are the pads called 4 and
    // 9.
    pads[3]->SetState_Selected(true);
    pads[8]->SetState_Selected(true);
    const auto engine = NewHoleEngine();
    TBoardOutlineObjectList holes;
    engine->GetPadHolesFromProtel(true, holes);
    EXPECT_EQ(PadDesOf(holes), (std::vector<std::string>{"4", "9"}));
}

TEST_F(PadAndViaHoles, AnUnreadablePadGivesAnErrorLineAndTheRunGoesOn)
{
    sim::SimPadData data;
    data.X = kOx + 100 * kMil;
    data.Y = kOy + 100 * kMil;
    data.Name = "P1";
    data.HoleSize = kMm;
    // The unreadable pad is added before the good one, so the good one is found only if the reader
    // carries on after the exception.
    placeOnMultiLayer(pcb, std::make_shared<UnreadablePad>())->SetData(data);
    addHolePad("2", 300 * kMil, 100 * kMil, kMm);
    const auto engine = NewHoleEngine();
    TBoardOutlineObjectList holes;
    engine->GetPadHolesFromProtel(true, holes);
    EXPECT_EQ(PadDesOf(holes), std::vector<std::string>{"2"});
    // The error line names the pad and then gives the exception's text after a bar, which lets a
    // user find the pad on the board.
    EXPECT_EQ(testsupport::linesOf(*engine->FErrorReportList),
              std::vector<std::string>{"Exception reading Pad data : P1 | hole kind unreadable"});

    // A failure after the hole's elements were made takes them back out.
    data.Name = "P3";
    // This pad is not put on the board. It is handed straight to GetPadHoleData, with the list
    // that already holds the hole of pad 2, so that the undo can be seen to spare earlier holes.
    const auto late = std::make_shared<PadWithUnreadableComponent>();
    late->SetData(data);
    engine->GetPadHoleData(late, false, holes);
    EXPECT_EQ(PadDesOf(holes), std::vector<std::string>{"2"});
    // The report grows over the engine's life and is not reset by a new read, so the second
    // failure is found at index 1.
    EXPECT_EQ(engine->FErrorReportList->Count(), 2);
    EXPECT_EQ((*engine->FErrorReportList)[1], "Exception reading Pad data : P3 | component unreadable");
}

// --- The five through-hole lists ---

TEST_F(PadAndViaHoles, UpdateModeReadsOneKindAndEveryListIsPresent)
{
    addHolePad("MH1", 100 * kMil, 100 * kMil, 3 * kMm);
    addHolePad("MH2", 300 * kMil, 100 * kMil, 3 * kMm, false);
    addHolePad("1", 500 * kMil, 100 * kMil, kMm);
    addHolePad("2", 700 * kMil, 100 * kMil, kMm, false);
    addVia(900 * kMil, 100 * kMil);
    struct Case {
        bool update;
        int index;
        std::vector<int> counts;
    };
    // In update mode the index picks a kind, not a list: 0 fills both pin lists, 1 both mounting
    // lists and 2 the via list. The order of the lists is plated pins, non-plated pins, plated
    // mounting, non-plated mounting, vias.
    for (const Case& c : {Case{true, 0, {1, 1, 0, 0, 0}}, Case{true, 1, {0, 0, 1, 1, 0}}, Case{true, 2, {0, 0, 0, 0, 1}},
                          Case{false, -1, {1, 1, 1, 1, 1}}}) {
        SCOPED_TRACE("update " + std::to_string(c.update) + ", element " + std::to_string(c.index));
        const auto engine = NewHoleEngine();
        ASSERT_TRUE(engine->GetPadAndViaThroughHolesAndScale(1, c.update, false, c.index));
        std::vector<int> counts;
        // Lists that were not read are still there and empty, so code that takes a list by its
        // fixed position works after an update too.
        for (const auto& list : engine->fMultiLayerObjectList->fThroughHoles)
            counts.push_back(list->Count());
        EXPECT_EQ(counts, c.counts);
    }
}

TEST_F(PadAndViaHoles, ThroughHolesGrowWithCopperWhenMergedAndAreScaled)
{
    addHolePad("1", 500 * kMil, 100 * kMil, kMm);
    addVia(900 * kMil, 100 * kMil);
    for (const bool merge : {false, true}) {
        SCOPED_TRACE(merge ? "merged" : "not merged");
        const auto engine = NewHoleEngine();
        changeSettings(*engine, [&](TRunSettings& s) { s.fMergeConductorFeatures = merge; });
        ASSERT_TRUE(engine->GetPadAndViaThroughHolesAndScale(0.5, false, false, -1));
        const auto& lists = engine->fMultiLayerObjectList->fThroughHoles;
        // Merging conductor features widens each hole by the copper thickness on the radius.
        // Without merging, the holes keep their size and are just scaled.
        const double grow = merge ? holetests::kCopperThickness : 0;
        const auto& pin = *lists.GetRecord(0)->GetRecord(0);
        const auto& via = *lists.GetRecord(4)->GetRecord(0);
        // The growth also changes the kind of element: a merged pin hole is a plain circle and no
        // longer an etHole, so code that looks for etHole will not find it.
        EXPECT_EQ(pin.FElement, merge ? etCircle : etHole);
        // Without merging this is 196850.5 * 0.5 = 98425.25. As with the blind holes, thickness is
        // added in internal units and scaled along with the radius.
        EXPECT_DOUBLE_EQ(pin.FRad, (kMm / 2.0 + grow) * 0.5);
        EXPECT_DOUBLE_EQ(pin.FXC, 500.0 * kMil * 0.5);
        EXPECT_DOUBLE_EQ(via.FRad, ((120000 + 1000) / 2.0 + grow) * 0.5);
    }
}

TEST_F(PadAndViaHoles, HolesOutsideTheBoardAreTrimmedAwayWhenExcluded)
{
    addHolePad("1", 500 * kMil, 500 * kMil, kMm);
    addHolePad("2", -500 * kMil, 500 * kMil, kMm);  // left of the board
    for (const bool exclude : {false, true}) {
        SCOPED_TRACE(exclude ? "excluded" : "kept");
        const auto engine = NewHoleEngine();
        ASSERT_TRUE(engine->GetPadAndViaThroughHolesAndScale(1, false, exclude, -1));
        // The left bound alone tells whether the outer hole is still there. The number of elements
        // would not do, since a trimmed hole may come back in several pieces.
        const auto& pins = *engine->fMultiLayerObjectList->fThroughHoles.GetRecord(0);
        double xl = 0, yl = 0, xh = 0, yh = 0;
        pins.GetBoundingRectangleComplex(xl, yl, xh, yh);
        // Trimmed holes come back through stroking and arc recognition: within 0.02 mil.
        EXPECT_NEAR(xh, 500.0 * kMil + kMm / 2.0, 200);
        // When kept, the bound is the left edge of the hole at -500 mil; when excluded, it moves
        // to the left edge of the hole at 500 mil. Both lie half a millimetre left of the hole's
        // centre.
        EXPECT_NEAR(xl, (exclude ? 500.0 : -500.0) * kMil - kMm / 2.0, 200);
    }
}

// --- Rigid-flex filter ---

TEST_F(PadAndViaHoles, RigidFlexHolesOutsideTheProfileAreFilteredOut)
{
    addHolePad("1", 500 * kMil, 500 * kMil, kMm);
    addHolePad("2", 3000 * kMil, 500 * kMil, kMm);  // on the board, outside the region
    addVia(400 * kMil, 400 * kMil);
    addVia(3000 * kMil, 2000 * kMil);
    const auto engine = NewHoleEngine();
    engine->fIsRigidFlexPcb = true;
    engine->fTargetAppScaleFactor = 2.54e-8;  // metres per internal unit
    auto& profile = engine->fMultiLayerObjectList->fPcbProfile;
    profile.fListName = "BoardOutline";
    // The profile covers X from 0 to 2000 mil, so the pad and the via at 500 and 400 mil lie
    // inside it and the two at 3000 mil outside.
    profile.AddRectangleAsLines(0, 0, 2000.0 * kMil, 3000.0 * kMil, 0);
    // The profile is kept in scaled units while the holes read below are compared in internal
    // units. The filter has to bring the two to one scale through fTargetAppScaleFactor, so that
    // field must be set before any read.
    profile.ApplyFactor(engine->fTargetAppScaleFactor);

    struct Read {
        const char* name;
        // The lambdas capture nothing and so convert to plain function pointers; the engine is
        // passed in as an argument.
        void (*read)(Engine&, TBoardOutlineObjectList&);
        double x;
        double radius;
    };
    for (const Read& r :
         {Read{"pin holes", [](Engine& e, TBoardOutlineObjectList& l) { e.GetPadHolesFromProtel(true, l); },
               500.0 * kMil, kMm / 2.0},
          Read{"via holes", [](Engine& e, TBoardOutlineObjectList& l) { e.GetMultiLayerViaHolesFromProtel(l); },
               400.0 * kMil, (120000 + 1000) / 2.0}}) {
        SCOPED_TRACE(r.name);
        TBoardOutlineObjectList holes;
        r.read(*engine, holes);
        ASSERT_GT(holes.Count(), 0);
        double xl = 0, yl = 0, xh = 0, yh = 0;
        holes.GetBoundingRectangleComplex(xl, yl, xh, yh);
        // The centre shows that the outer hole is gone. If it had survived, the middle for the
        // pins would be (500 + 3000) / 2 = 1750 mil, and 1700 mil for the vias.
        EXPECT_NEAR((xl + xh) / 2, r.x, 200);
        EXPECT_NEAR((xh - xl) / 2, r.radius, 200);
    }
    // A filter run that works must not leave anything in the message panel.
    EXPECT_EQ(engine->fMessagePanelMgr->Count(), 0);

    // Nothing to filter, or no clip: the lists stay as they were.
    TOutlineLists empty;
    // The return value is false when the filter has done nothing, both for an empty set of lists
    // and, further down, for a missing profile.
    EXPECT_FALSE(engine->FilterShapesForRigidFlex(empty));
    profile.Clear();
    TOutlineLists lists;
    auto list = std::make_shared<TBoardOutlineObjectList>();
    // The circle lies where the earlier profile would have cut it away, so its survival shows that
    // clearing the profile turns the clip off instead of removing everything.
    list->AddCircle(3000.0 * kMil, 500.0 * kMil, kMm);
    lists.Add(list);
    EXPECT_FALSE(engine->FilterShapesForRigidFlex(lists));
    ASSERT_EQ(lists.Count(), 1);
    EXPECT_EQ(lists.GetRecord(0)->Count(), 1);
}

TEST_F(PadAndViaHoles, LinesToArcsFailureCrossProbesToAHundredMilSquare)
{
    const auto engine = NewHoleEngine();
    TBoardOutlineObjectList shape;
    // The shape is a rectangle whose centre is easy to follow: X (100 + 300) / 2 = 200 mil and Y
    // (100 + 200) / 2 = 150 mil.
    shape.AddRectangleAsLines(100.0 * kMil, 100.0 * kMil, 300.0 * kMil, 200.0 * kMil, 0);
    // The two calls differ in the last argument, which decides whether the board origin takes part
    // in the zoom position, and in the name, layer and index that go into the message.
    engine->ReportLinesToArcsFailureWithXprobe(shape, "BoardOutline", TopLayerValue(), 3, true);
    engine->ReportLinesToArcsFailureWithXprobe(shape, "Region", MidLayerValue(1), 0, false);
    ASSERT_EQ(engine->fMessagePanelMgr->Count(), 2);
    const auto& withOffset = engine->fMessagePanelMgr->GetObject(0);
    EXPECT_EQ(withOffset.fClass, "Error");
    EXPECT_EQ(withOffset.fMessageText, "Lines to Arcs failure : BoardOutline | Top Layer | Index 3");
    EXPECT_EQ(withOffset.fImageIndex, 12);
    EXPECT_EQ(withOffset.fProcess, "PCB:Zoom");
    EXPECT_EQ(withOffset.fDocument, pcb.board->GetState_FileName());
    // Centre (200, 150) mil, and the board origin when offset: the zoom names board coordinates in mil.
    EXPECT_NE(withOffset.fParameters.find("Location1.X=100"), std::string::npos) << withOffset.fParameters;
    // The parameters are one string, so each value is looked for as a piece of it, and the whole
    // string is printed when a check fails.
    EXPECT_NE(withOffset.fParameters.find("Location2.Y=250"), std::string::npos) << withOffset.fParameters;
    const auto& plain = engine->fMessagePanelMgr->GetObject(1);
    EXPECT_EQ(plain.fMessageText, "Lines to Arcs failure : Region | Mid-Layer 1 | Index 0");
    EXPECT_NE(plain.fParameters.find("Location1.X=0"), std::string::npos) << plain.fParameters;
}

// --- Outlining actions ---

TEST(MultiLayerAction, FlagsAndFeatureNamesOfTheActions)
{
    struct Case {
        TOutliningAction action;
        int flag;  // index of the flag set: pads, vias, tracks, polygons, silk, silk text, mask; -1 none
        const char* name;
    };
    // The planes have a name but no flag, and the two solder mask actions share flag 6 but differ
    // in name. For actions with neither, the name passed in must stay as it was.
    const std::vector<Case> cases{
        {olPADS, 0, "Pads"},          {olVIAS, 1, "Vias"},
        {olTRACKS, 2, "Tracks"},      {olOVERLAYS, 4, "SilkScreen"},
        {olOVERLAYTEXT, 5, "SilkScreenText"}, {olPOLYGONS, 3, "Polygons"},
        {olPLANES, -1, "Plane"},      {olSOLDERMASK, 6, "SolderMask"},
        {olSOLDERMASKPOLYGONS, 6, "SolderMaskPolygon"}, {olTOPPADS, -1, "unchanged"},
        {olNONE, -1, "unchanged"},    {olALLSELECTED, -1, "unchanged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool flags[7];
        // The flags start as true, so each one found false afterwards must have been cleared by
        // the call. Starting from false would hide a flag that the call never writes.
        std::fill(std::begin(flags), std::end(flags), true);
        std::string name = "unchanged";
        // The flags are separate reference arguments of one type, so the compiler cannot catch a
        // swap. Their order here has to match the indices in the table above.
        Engine::GetMultiLayerAction(c.action, flags[0], flags[1], flags[2], flags[3], flags[4], flags[5], flags[6],
                                    name);
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(flags[i], i == c.flag) << "flag " << i;
        EXPECT_EQ(name, c.name);
    }
}

// --- Readers no command reaches ---

TEST_F(PadAndViaHoles, OlderReadersOfHolesAndViaLands)
{
    addHolePad("1", 100 * kMil, 100 * kMil, kMm);
    // Drilled away: counts on its own layer only.
    pcb.AddPad(kOx + 300 * kMil, kOy + 100 * kMil, kMm, kMm, eRounded, kMm, 0, eV6_MultiLayer, "2");
    addVia(500 * kMil, 100 * kMil);
    addVia(700 * kMil, 100 * kMil, 120000, MidLayerValue(1), BottomLayerValue());
    const auto engine = NewHoleEngine();

    // The helper also checks that each element is a plain circle, and gives the centres in mil to
    // keep the expected values short.
    auto centres = [](const TBoardOutlineObjectList& list) {
        std::vector<double> xs;
        for (const auto& e : list) {
            EXPECT_EQ(e->FElement, etCircle);
            xs.push_back(e->FXC / kMil);
        }
        return xs;
    };
    TBoardOutlineObjectList padsTop, padsMulti;
    engine->AddMultiLayerPadHolesToList(TopLayerValue(), padsTop);
    engine->AddMultiLayerPadHolesToList(eV6_MultiLayer, padsMulti);
    // Pad 2 is as wide as its hole, so the top layer list leaves it out, while asking for the
    // multi-layer itself includes it.
    EXPECT_EQ(centres(padsTop), (std::vector<double>{100}));
    EXPECT_EQ(centres(padsMulti), (std::vector<double>{100, 300}));
    EXPECT_DOUBLE_EQ(padsTop.GetRecord(0)->FRad, kMm / 2.0);

    TBoardOutlineObjectList viasTop, viasBottom;
    engine->AddMultiLayerViaHolesToList(TopLayerValue(), viasTop);
    engine->AddMultiLayerViaHolesToList(BottomLayerValue(), viasBottom);
    // The via from Mid-Layer 1 to the bottom is missing on the top layer and present on the bottom
    // one: a via counts on the layers its span reaches.
    EXPECT_EQ(centres(viasTop), (std::vector<double>{500}));
    EXPECT_EQ(centres(viasBottom), (std::vector<double>{500, 700}));
    // This reader takes half the drilled size as it is, 120000 / 2. It does not add the 1000 that
    // GetMultiLayerViaHolesFromProtel does, so the two are not interchangeable.
    EXPECT_DOUBLE_EQ(viasTop.GetRecord(0)->FRad, 60000);

    TBoardOutlineObjectList lands;
    engine->GetViaPadsFromProtel(lands);
    // The via that starts at Mid-Layer 1 has no land in this list, which is marked as a top side
    // list.
    EXPECT_EQ(centres(lands), (std::vector<double>{500}));
    EXPECT_DOUBLE_EQ(lands.GetRecord(0)->FRad, 120000);
    EXPECT_EQ(lands.fListName, "Vias");
    EXPECT_EQ(lands.fAttributeName, "CopperColour");
    EXPECT_TRUE(lands.fTop);
    EXPECT_DOUBLE_EQ(lands.fBodyHeight, holetests::kCopperThickness);
    EXPECT_EQ(progressCaptions().back(), "Adding Vias to List");

    TBoardOutlineObjectList one;
    // The via sits on the board origin itself, so its centre comes back as 0. The handle has to be
    // cast because ViaToList takes the via interface.
    engine->ViaToList(std::dynamic_pointer_cast<IPCB_Via>(pcb.AddVia(kOx, kOy, 240000, 120000)->Handle()), one);
    EXPECT_EQ(centres(one), (std::vector<double>{0}));
    EXPECT_EQ(one.fAttributeName, "Via");
}

// --- The sample board ---

const fs::path kSample = fs::weakly_canonical(fs::path(VANTREL_TEST_DATA) / ".." / ".." / "examples" / "Demo");

// This test does not use the fixture, so it sets up its own client and loads a real board from
// file.
TEST(PadAndViaHolesSample, FiveListsOfTheSampleAndItsBlindVias)
{
    auto client = std::make_shared<sim::SimClient>();
    // The client is installed for as long as this object lives. It is declared before the engine,
    // so the engine is destroyed first and never outlives its host.
    const ScopedHostClient clientScope{client};
    const auto board = sim::BoardFromText(test_support::ReadFileBytes(kSample / "Demo.PcbDoc"), kSample / "Demo.PcbDoc");
    client->PcbServer()->SetCurrentBoard(board);
    auto engine = NewHoleEngine();
    // Holes outside the board are excluded here, which is what makes the comparison with the
    // outline's bounds below hold. The scale of 1 keeps both in the same units.
    ASSERT_TRUE(engine->GetPadAndViaThroughHolesAndScale(1, false, true, -1));

    TBoardOutlineObjectList outline;
    engine->GetBoardOutlineExt(outline);
    double bxl = 0, byl = 0, bxh = 0, byh = 0;
    outline.GetBoundingRectangleComplex(bxl, byl, bxh, byh);
    const auto& lists = engine->fMultiLayerObjectList->fThroughHoles;
    ASSERT_EQ(lists.Count(), 5);
    std::vector<int> shapes;
    for (const auto& list : lists) {
        TOutlineLists closed;
        if (list->Count() > 0) {
            // Closed shapes are counted instead of elements, because a trimmed hole can consist of
            // several lines and arcs. Empty lists skip this step and count as 0.
            ASSERT_TRUE(list->CreateShapes(1000, 1000, closed));
        }
        shapes.push_back(closed.Count());
        double xl = 0, yl = 0, xh = 0, yh = 0;
        list->GetBoundingRectangleComplex(xl, yl, xh, yh);
        // An empty list has no extent that could be compared with the board.
        if (list->Count() > 0) {
            EXPECT_GE(xl, bxl);
            EXPECT_GE(yl, byl);
            EXPECT_LE(xh, bxh);
            EXPECT_LE(yh, byh);
        }
    }
    // In list order: 19 plated pin holes, no non-plated ones, 4 plated mounting holes, no
    // non-plated ones, and 3 through vias.
    EXPECT_EQ(shapes, (std::vector<int>{19, 0, 4, 0, 3}));

    // The two vias from the top layer to "Signal 2": grown, scaled, in the elements the stack accepts.
    const double scale = 2.54e-8;
    engine->AddBlindAndBuriedViaHolesToMultiLayerObjectList(scale);
    const auto& stack = *engine->fMultiLayerObjectList;
    int blind = 0;
    for (int i = 0; i < stack.Count(); ++i) {
        const auto& holes = stack.GetLayerRecord(i)->fBlindOrBuriedViaHoles;
        // The stack model decides which elements should hold the vias, so the expected number
        // follows the sample's own stack instead of being fixed here.
        const bool accepted = stack.AddBlindOrBuriedViaHoleTest(eV6_TopLayer, eV6_MidLayer1, i);
        EXPECT_EQ(holes.Count(), accepted ? 2 : 0) << "element " << i;
        for (const auto& hole : holes) {
            ++blind;
            // After scaling, the radius is about 60500 * 2.54e-8 = 0.0015 plus the copper, so the
            // tolerance has to be tiny to mean anything.
            EXPECT_NEAR(hole->FRad, ((120000 + 1000) / 2.0 + engine->fCopperThickessInPcbUnits) * scale, 1e-12);
        }
        EXPECT_FALSE(holes.fAttributeName.empty());
    }
    // Without this check the loop would also pass if no element accepted the vias and all the
    // lists were empty.
    EXPECT_GE(blind, 2);
}

}  // namespace
