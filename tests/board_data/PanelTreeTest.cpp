// The lines behind the board's tree panel, one builder per branch, filled through the dispatcher that
// reports a failing branch in the Messages panel; and the panel's preparation.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BoardDataTestSupport.h"
#include "board_data/BoardDataEngine.h"
#include "platform/host/sim/SimIterators.h"
#include "rtl/Exception.h"
#include "stack_and_placement/RigidFlexFixture.h"

#include "support/BoardUnits.h"
#include "support/RunSettingsChange.h"

namespace {

using Engine = TCommonPcb3DFormAdV8;
using Lines = std::vector<std::string>;
using testsupport::linesOf;
using testsupport::PcbBoardFixture;

using testsupport::kMil;
using testsupport::kOx;
using testsupport::kOy;

// A point (x, y) mil from the board's origin.
TCoord atX(int x) { return kOx + x * kMil; }
TCoord atY(int y) { return kOy + y * kMil; }

// A board whose layer stack raises when the stack model reads it.
class BoardWithUnreadableStack : public sim::SimBoard {
public:
    using sim::SimBoard::SimBoard;
    // Only this call fails; everything else is inherited from the simulated board, so its file
    // name can still be read and used after the stack build has failed.
    std::shared_ptr<IPCB_LayerStack_V7> LayerStack_V7() const override
    {
        throw rtl::Exception("the layer stack cannot be read");
    }
};

// Supplies engines prepared like the panel's, a checked way to fill a branch, and short ways to
// draw pads and closed outlines on the current fixture board.
class PanelTree : public testsupport::BoardDataTest {
protected:
    // An engine as the panel makes one: the stack built, the mounting-hole prefix set.
    std::unique_ptr<Engine> panelEngine()
    {
        auto engine = std::make_unique<Engine>();
        engine->FMountingHolePrefix = "MH";
        changeSettings(*engine, [](TRunSettings& s) { s.FProductName = "Altium Vantrel for SolidWorks"; });
        // Reads the layer stack of the current board, so a test must make its board current before
        // it calls this helper.
        engine->PopulateMultiLayerObjectList();
        return engine;
    }
    // The lines of one branch filled through the dispatcher, which clears the rigid-flex flag first and
    // reports no error on these boards.
    Lines branch(Engine& engine, int index)
    {
        rtl::TStringList list;
        // Set to true on purpose, so that the check after the call proves the dispatcher cleared
        // it and not that it was false from the start.
        engine.fIsRigidFlexPcb = true;
        engine.PopulateTreeViewList(index, list);
        EXPECT_FALSE(engine.fIsRigidFlexPcb);
        // The text of item 0 is only evaluated when the check fails, and then there is at least
        // one item, so the index is valid.
        EXPECT_TRUE(panel().Items().empty()) << panel().Items()[0].Text;
        return linesOf(list);
    }
    std::shared_ptr<sim::SimPad> addPad(int x, const std::string& name, TExtendedHoleType kind = eRoundHole,
                                        bool plated = true)
    {
        // Always a through pad with a 30 mil hole; tests vary just the position, the name, the
        // shape of the hole and the plating.
        auto pad = pcb.AddPad(atX(x), atY(100), 60 * kMil, 60 * kMil, eRounded, 30 * kMil, 0, eV6_MultiLayer, name);
        pad->SetState_HoleType(kind);
        pad->SetState_HoleWidth(15 * kMil);
        pad->SetState_Plated(plated);
        return pad;
    }
    // A closed rectangle of tracks on the layer, (x1, y1) to (x2, y2) mil from the origin.
    void addTrackRectangle(int x1, int y1, int x2, int y2, TV7_Layer layer)
    {
        // Each track starts where the one before it ended and the last returns to (x1, y1), so the
        // four centre lines form one closed contour.
        pcb.AddTrack(atX(x1), atY(y1), atX(x2), atY(y1), 10 * kMil, layer);
        pcb.AddTrack(atX(x2), atY(y1), atX(x2), atY(y2), 10 * kMil, layer);
        pcb.AddTrack(atX(x2), atY(y2), atX(x1), atY(y2), 10 * kMil, layer);
        pcb.AddTrack(atX(x1), atY(y2), atX(x1), atY(y1), 10 * kMil, layer);
    }
};

// Each case gets its own board and engine. The set-up runs after the engine is built, so it can
// change the engine's outline layer and add primitives, but the stack has already been read by
// then.
TEST_F(PanelTree, EachBranchGivesItsLinesOnFixtureBoards)
{
    const TV7_Layer outlineLayer = MechanicalLayerValue(1);  // "Assembly Top"
    struct Case {
        const char* name;
        int index;
        std::function<void(Engine&)> setUp;
        Lines expected;
    };
    // The set-ups that draw reach pcb through the captured fixture when they are called, so they
    // draw on the board made for their own case, not on the one that existed when this table was
    // built.
    const std::vector<Case> cases = {
        {"the board shape as outline source", 0, [](Engine&) {}, {"Board Shape"}},
        {"an outline layer as source", 0, [&](Engine& e) { e.FOutlineLayer = outlineLayer; },
         {"Assembly Top"}},
        {"a disabled outline layer falls back to the board shape", 0,
         [](Engine& e) { e.FOutlineLayer = MechanicalLayerValue(7); }, {"Board Shape"}},
        {"no cut-outs", 1, [](Engine&) {}, {}},
        {"no cut-outs, and an outline layer holding only the outline", 1,
         [&](Engine& e) {
             // The only contour on the layer is taken as the board outline itself and so gives no
             // cut-out line.
             addTrackRectangle(0, 0, 4000, 3000, outlineLayer);
             e.FOutlineLayer = outlineLayer;
         },
         {}},
        {"board cut-outs, then the cut-outs drawn on the outline layer", 1,
         [&](Engine& e) {
             // A region with a name keeps it in the panel. The next one has none and gets
             // "CutOut_1", numbered by its place counted from 0, where "Slot" is 0.
             pcb.AddRegion(PcbBoardFixture::rectangle(atX(100), atY(100), atX(200), atY(200)), {}, eV6_MultiLayer,
                             eRegionKind_BoardCutout)
                 ->SetState_Name("Slot");
             pcb.AddRegion(PcbBoardFixture::rectangle(atX(300), atY(100), atX(400), atY(200)), {}, eV6_MultiLayer,
                             eRegionKind_BoardCutout);
             // The large rectangle serves as the outline and gives no line; only the smaller one
             // inside it counts as a cut-out, listed after the board's own regions.
             addTrackRectangle(0, 0, 4000, 3000, outlineLayer);
             addTrackRectangle(1000, 1000, 1200, 1200, outlineLayer);
             e.FOutlineLayer = outlineLayer;
         },
         {"Slot", "CutOut_1", "CutOuts_3"}},
        {"holes: pins (plated, then not), mounting holes, through vias, blind vias per element", 2,
         [&](Engine&) {
             // Pads that belong to a component are listed as designator and pin, such as "U1.1".
             // The free pads below have no such prefix.
             const auto u1 = pcb.AddComponent("U1", "SOIC8", atX(100), atY(100));
             pcb.AddTo(u1, addPad(100, "1"));
             pcb.AddTo(u1, addPad(200, "2", eSquareHole));
             pcb.AddTo(u1, addPad(300, "3", eSlotHole));
             // A free pad without a name is listed as "NoDes". It is not plated, which turns the 0
             // after the colon into 1.
             addPad(400, "", eRoundHole, false);
             // The prefix "MH" set in panelEngine makes this and the next pad mounting holes,
             // marked "=3" instead of "=1". Plating is independent of that: MH2 is unplated and
             // reads ":1".
             addPad(500, "MH1");
             addPad(600, "MH2", eSquareHole, false);
             // Listed as Via_15 although only six pads precede it, because the number counts
             // outline elements rather than holes. One for each of the three round holes and four
             // for each of the two square holes and the slot give 3 + 12 = 15, the next place
             // counted from 0.
             pcb.AddVia(atX(700), atY(100), 20 * kMil, 10 * kMil);
             // Ends on a mid layer, so it is listed after the through vias under its own name,
             // numbered from 0 again.
             pcb.AddVia(atX(800), atY(100), 20 * kMil, 10 * kMil, TopLayerValue(), MidLayerValue(1));
         },
         {"U1.1:0=1", "U1.2:0=1", "U1.3:0=1", "NoDes:1=1", "MH1:0=3", "MH2:1=3", "Via_15:0=2", "BlindOrBuried0:0=2"}},
        {"three unnamed keepouts", 3,
         [&](Engine&) {
             // The fills count as keepouts only through the flag set here. The numbers run on
             // across the sides, so the bottom one is 3.
             for (const auto& [x, layer] : {std::pair{100, TopLayerValue()}, std::pair{300, TopLayerValue()},
                                            std::pair{500, BottomLayerValue()}})
                 pcb.AddFill(atX(x), atY(100), atX(x + 100), atY(200), 0, layer)->SetState_IsKeepout(true);
         },
         {"Keepout1=Top", "Keepout2=Top", "Keepout3=Bottom"}},
        {"height rules: a mechanical-layer room counts for both sides", 4,
         [&](Engine&) {
             pcb.AddRoom("MechRoom", atX(100), atY(100), atX(200), atY(200), MechanicalLayerValue(1));
             pcb.AddRoom("BottomRoom", atX(300), atY(100), atX(400), atY(200), BottomLayerValue());
             // The rule takes its side from the room named in its scope. Both scope forms,
             // WithinRoom with quotes and TouchesRoom without, are resolved to their room.
             pcb.AddHeightRule("HR", "WithinRoom('MechRoom')", 50000);
             pcb.AddHeightRule("Low", "TouchesRoom(BottomRoom)", 20000);
         },
         {"HR=Top", "HR=Bottom", "Low=Bottom"}},
        {"components in the host's order", 6,
         [&](Engine&) {
             // The designators are deliberately out of alphabetical order: a sorted list would
             // start with C1, so the expected lines show that the order of the host is kept. R10
             // on the bottom is listed like the others.
             pcb.AddComponent("U1", "SOIC8", atX(100), atY(100));
             pcb.AddComponent("R10", "R0603", atX(300), atY(100), BottomLayerValue());
             pcb.AddComponent("C1", "C0603", atX(500), atY(100));
         },
         {"U1=SOIC8", "R10=R0603", "C1=C0603"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The new board must be in place and current before panelEngine reads its stack; after
        // that the set-up draws on it.
        pcb = PcbBoardFixture("C:\\Boards\\Main.PcbDoc");
        client->PcbServer()->SetCurrentBoard(pcb.board);
        auto engine = panelEngine();
        c.setUp(*engine);
        EXPECT_EQ(branch(*engine, c.index), c.expected);
    }
}

TEST_F(PanelTree, LayerLinesComeFromTheStackModelOrTheFirstMasterStackOfAFlexBoard)
{
    auto engine = panelEngine();
    rtl::TStringList model;
    engine->fMultiLayerObjectList->GetLayerListforPanel(model);
    // Makes sure that the comparison below is not between two empty lists.
    ASSERT_GT(model.Count(), 1);
    EXPECT_EQ(branch(*engine, 5), linesOf(model));
    // The internal plane's element is marked.
    EXPECT_NE(std::find(model.begin(), model.end(), engine->fMultiLayerObjectList->GetLayerRecord(1)->fLayerObjectName +
                                                        "=-1"),
              model.end());

    // Without a stack, nothing.
    Engine bare;
    // This engine never had its stack built. The branch must cope with that, and the helper also
    // checks that no error is reported.
    EXPECT_EQ(branch(bare, 5), Lines{});

    const stackfixtures::RigidFlexBoard flex;
    flex.SetSubstacks({flex.Substack("Rigid", 0, 5, false), flex.FlexFromMid2("Flex")});
    Engine onFlex;
    // Has to be set before the stack is built, since the build is the step that fills fStacks with
    // the two substacks.
    changeSettings(onFlex, [](TRunSettings& s) { s.fCreateRigidFlexAssembly = true; });
    onFlex.PopulateMultiLayerObjectList();
    ASSERT_TRUE(onFlex.fStacks && onFlex.fStacks->Count() == 2);
    rtl::TStringList first, main;
    onFlex.fStacks->GetStackRecord(0)->GetLayerListforPanel(first);
    onFlex.fMultiLayerObjectList->GetLayerListforPanel(main);
    // The two sources must differ, or the next check could not tell which of them the branch used.
    ASSERT_NE(linesOf(first), linesOf(main));
    EXPECT_EQ(branch(onFlex, 5), linesOf(first));
}

// The branches run from 0 to 6, so these values lie just past the end, below the start and far
// outside. The board holds a component, so the empty result does not come from an empty board.
TEST_F(PanelTree, OtherIndexesFillAndReportNothing)
{
    pcb.AddComponent("U1", "SOIC8", atX(100), atY(100));
    auto engine = panelEngine();
    for (const int index : {7, -1, 100})
        EXPECT_EQ(branch(*engine, index), Lines{}) << index;
    EXPECT_TRUE(engine->FErrorReportList->Empty());
}

TEST_F(PanelTree, AFailingBranchIsReportedAndTheListKeepsWhatItHeld)
{
    addPad(100, "1");
    auto engine = panelEngine();
    rtl::TStringList list;
    list.Add("earlier");
    {
        // Makes the host's iteration fail for the duration of this block only, so the second fill
        // below runs normally on the same engine.
        const sim::ScopedNextObjectFailure failure(1);
        engine->PopulateTreeViewList(2, list);
    }
    // The line added beforehand survives and no partial hole lines are left behind.
    EXPECT_EQ(linesOf(list), Lines{"earlier"});
    ASSERT_EQ(panel().Items().size(), 1u);
    // The text joins the failing branch's own description and the host's message with " | ", so a
    // reader sees both what was being filled and why it stopped.
    EXPECT_EQ(panel().Items()[0].Text, "Exception getting Hole data for Panel | The host failed in NextPCBObject");
    EXPECT_EQ(panel().Items()[0].MsgClass, "Populate Panel Error Log Error Log");
    // Shown and cleared: the next branch reports nothing more.
    EXPECT_TRUE(engine->FErrorReportList->Empty());
    engine->PopulateTreeViewList(2, list);
    // The branch works again and appends after the existing line. The pad belongs to no component,
    // so its name stands without a designator.
    EXPECT_EQ(linesOf(list), (Lines{"earlier", "1:0=1"}));
    EXPECT_EQ(panel().Items().size(), 1u);
}

TEST_F(PanelTree, PreparationBuildsTheStackAndNamesTheFiles)
{
    Engine engine;
    // The extensions have to be set before the preparation, which puts the part extension into the
    // file name.
    changeSettings(engine, [](TRunSettings& s) {
        s.FLibPartExt = ".sldprt";
        s.FAssemblyExt = ".sldasm";
    });
    engine.InitForPopulateTreeViewList();
    ASSERT_TRUE(engine.fMultiLayerObjectList);
    EXPECT_GT(engine.fMultiLayerObjectList->Count(), 0);
    EXPECT_EQ(engine.FBoardPartFileName, "C:\\Boards\\MainOutLine.sldprt");
    EXPECT_TRUE(engine.FErrorReportList->Empty());

    // A stack that cannot be read is reported once, by the stack build, which raises nothing further;
    // the files are still named.
    const auto unreadable = std::make_shared<BoardWithUnreadableStack>("C:\\Boards\\Main.PcbDoc");
    client->PcbServer()->SetCurrentBoard(unreadable);
    Engine failed;
    changeSettings(failed, [](TRunSettings& s) { s.FLibPartExt = ".sldprt"; });
    failed.InitForPopulateTreeViewList();
    // Exactly one line: the failure is caught where the stack is built and is not logged again
    // further up. Preparation leaves it in the engine's own list, whereas filling a branch shows
    // its errors in the panel and clears the list.
    EXPECT_EQ(linesOf(*failed.FErrorReportList),
              Lines{"Exception creating MultiLayerObjectList | the layer stack cannot be read"});
    EXPECT_EQ(failed.FBoardPartFileName, "C:\\Boards\\MainOutLine.sldprt");
}

}  // namespace
