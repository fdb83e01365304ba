// Rigid-flex boards: one stack per board region with its profile, cut-outs, names and extrusion, the
// gap closing of a profile, and the test whether an element lies in the board being built.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "board_data/BoardDataEngine.h"
#include "board_data/detail/RigidFlexProfile.h"
#include "pcb/LayerPrimitives.h"
#include "platform/host/sim/SimShapes.h"
#include "platform/vcl/MessagePump.h"
#include "platform/vcl/sim/PostedMessages.h"
#include "platform/vcl/sim/RecordingResponder.h"
#include "RigidFlexRegionBoard.h"
#include "support/RunSettingsChange.h"

namespace {

using Engine = TCommonPcb3DFormAdV8;
using Lines = std::vector<std::string>;

// Checks how the engine turns board regions into one layer stack each, on a simulated board with a
// rigid and a flex region. makeEngine applies settings and paths and builds the multi-layer list;
// a test then calls PopulateRigidFlexBoardStacks and looks at profiles, cut-outs and names.
// CurrentRigidFlexBoard goes further and makes the first region's profile the engine's own, scaled
// to metres, for the overlap tests. Profiles are relative to the board origin while tested
// elements are in board coordinates, so the helpers add the origin. The gap-closing test works on
// a bare profile without an engine.
constexpr double kMil = testsupport::RigidFlexRegionBoard::kMil;
constexpr TCoord kOriginX = testsupport::RigidFlexRegionBoard::kOriginX;
constexpr TCoord kOriginY = testsupport::RigidFlexRegionBoard::kOriginY;

std::vector<std::string> linesOf(const rtl::TStringList& list) { return {list.begin(), list.end()}; }

using testsupport::RigidFlexRegionBoard;

// Low corner first, then high corner, in mil: {2000, 0, 3000, 1000} runs from x 2000 to 3000 and
// from y 0 to 1000.
struct Bounds {
    double xl, yl, xh, yh;
};

// Extent of every element end, in mil.
Bounds boundsOf(const TBoardOutlineObjectList& aList)
{
    // The box starts inside out so that the first element end sets all four sides. An empty list
    // leaves the infinities in place, and expectBounds then fails against any finite box.
    Bounds b{INFINITY, INFINITY, -INFINITY, -INFINITY};
    for (const TOutlineObjectPtr& e : aList)
        for (const auto& [x, y] : {std::pair{e->FX1, e->FY1}, std::pair{e->FX2, e->FY2}}) {
            b.xl = std::min(b.xl, x / kMil);
            b.yl = std::min(b.yl, y / kMil);
            b.xh = std::max(b.xh, x / kMil);
            b.yh = std::max(b.yh, y / kMil);
        }
    return b;
}

void expectBounds(const TBoardOutlineObjectList& aList, Bounds aExpected)
{
    const Bounds b = boundsOf(aList);
    // The tolerance is in mil: 1e-3 is 10 board units at 10000 units to the mil.
    EXPECT_NEAR(b.xl, aExpected.xl, 1e-3);
    EXPECT_NEAR(b.yl, aExpected.yl, 1e-3);
    EXPECT_NEAR(b.xh, aExpected.xh, 1e-3);
    EXPECT_NEAR(b.yh, aExpected.yh, 1e-3);
}

// The elements run end to start round one loop within a unit.
bool closesWithinAUnit(const TBoardOutlineObjectList& aList)
{
    TBoardOutlineObjectList copy;
    copy.AddDataFromList(aList);
    // The count comes first so that an empty list answers false without a shape being tried.
    return copy.Count() > 0 && copy.MakeShape(1.0);
}

// The rigid-flex region board (Rigid1, Flex1 and the cut-out across their border).
class RigidFlexBoards : public ::testing::Test, public RigidFlexRegionBoard {
protected:
    // An engine prepared as a run prepares one, its stacks not yet populated.
    std::unique_ptr<Engine> makeEngine(bool aMultiLayerMode = true)
    {
        auto e = std::make_unique<Engine>();
        changeSettings(*e, [](TRunSettings& s) { s.fCreateRigidFlexAssembly = true; });
        e->FMultiLayerMode = aMultiLayerMode;
        e->FPcbAssemblyPath = "C:\\Out\\";
        changeSettings(*e, [](TRunSettings& s) {
            s.FAssemblyExt = ".sldasm";
            s.FLibPartExt = ".sldprt";
        });
        e->FBoardPartFileName = "C:\\Out\\StackOutLine.sldprt";
        e->FCopperThickness = 14000;
        // Comes after the settings, paths and thickness so that they are in place when the list is
        // built. The stacks per region are left to the test, which calls
        // PopulateRigidFlexBoardStacks itself.
        e->PopulateMultiLayerObjectList();
        return e;
    }

    // Members are initialised in declaration order, so each recorder must stand before the scope
    // object that takes it.
    std::shared_ptr<sim::RecordingResponder> responder = std::make_shared<sim::RecordingResponder>();
    ScopedDialogResponder responderScope{responder};
    std::shared_ptr<sim::PostedMessages> messages = std::make_shared<sim::PostedMessages>();
    ScopedMessagePump pumpScope{messages};
};

TEST_F(RigidFlexBoards, EachRegionGetsItsStackProfileAndNames)
{
    const auto e = makeEngine();
    ASSERT_TRUE(e->fIsRigidFlexPcb);
    e->PopulateRigidFlexBoardStacks();
    ASSERT_EQ(e->fRigidFlexBoardStacks.size(), 2u);
    const struct {
        std::string name, stackName;
        Bounds bounds;
    } expected[] = {{"Rigid1", "Rigid", {0, 0, 2000, 1000}}, {"Flex1", "Flex", {2000, 0, 3000, 1000}}};
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(expected[i].name);
        const TMultiLayerObjectList& stack = *e->fRigidFlexBoardStacks[i];
        // The master stack is looked up by the stack's name, "Rigid", not by the region's name,
        // "Rigid1". The region's stack must have as many elements as this one.
        const auto master = e->fStacks->GetStackByName(expected[i].stackName);
        ASSERT_TRUE(master);
        EXPECT_EQ(stack.Count(), master->Count());
        ASSERT_GT(stack.Count(), 0);
        // rfind from position 0 can match only at the very start, so a result of 0 means "begins
        // with". The expected beginning is the board part's path without its extension, followed
        // by the region name, as in C:\Out\StackOutLineRigid1.
        EXPECT_EQ(stack.Get(0)->fLayerPartName.rfind("C:\\Out\\StackOutLine" + expected[i].name, 0), 0u);
        EXPECT_EQ(stack.fBoard, e->FBoard);
        EXPECT_EQ(stack.fName, expected[i].name);
        EXPECT_EQ(stack.fCommonCopperThickness, 14000);
        EXPECT_EQ(stack.fStackUp, suCustom);
        // This name is a bare file name, whereas the outline assembly and the part name of the
        // profile carry the assembly folder.
        EXPECT_EQ(stack.fRigidFlexAssemblyName, expected[i].name + "_Assembly.sldasm");
        EXPECT_EQ(stack.fMultiLayerPartAssemblyName, "C:\\Out\\" + expected[i].name + "_BoardOutline.sldasm");

        const TBoardOutlineObjectList& profile = stack.fPcbProfile;
        EXPECT_EQ(profile.fListName, expected[i].name);
        EXPECT_EQ(profile.fLayerName, expected[i].stackName);
        EXPECT_EQ(profile.fColour, 0x00FF0000u);
        EXPECT_TRUE(profile.fReverseExtrudeDir);
        EXPECT_EQ(profile.fOffSet, 0);
        EXPECT_EQ(profile.fRigidFlexPartName, "C:\\Out\\" + expected[i].name + ".sldasm");
        const double thickness = master->fBoardThickessForExtrusion;
        // A master stack without thickness falls back to a body height of 100000 units, which is
        // 10 mil.
        EXPECT_EQ(profile.fBodyHeight, thickness == 0 ? 100000 : thickness);
        expectBounds(profile, expected[i].bounds);  // origin-relative
        EXPECT_TRUE(closesWithinAUnit(profile));

        // The cut-out across the border: the piece on this side of it, origin-relative.
        ASSERT_EQ(stack.fPcbCutOuts.Count(), 1);
        // The slot runs from x 1900 to 2100 and the border lies at 2000, so each region keeps a
        // piece 100 mil wide.
        expectBounds(*stack.fPcbCutOuts[0], i == 0 ? Bounds{1900, 400, 2000, 600} : Bounds{2000, 400, 2100, 600});
    }
    EXPECT_TRUE(e->FErrorReportList->Empty());
}

TEST_F(RigidFlexBoards, ThePopulationRunsAgainWithTheSameStacks)
{
    const auto e = makeEngine();
    e->PopulateRigidFlexBoardStacks();
    // The second pass has to replace the results of the first. Appending would show up as four
    // stacks, or as two cut-outs in a stack.
    e->PopulateRigidFlexBoardStacks();
    ASSERT_EQ(e->fRigidFlexBoardStacks.size(), 2u);
    EXPECT_EQ(e->fRigidFlexBoardStacks[0]->fName, "Rigid1");
    EXPECT_EQ(e->fRigidFlexBoardStacks[1]->fName, "Flex1");
    for (const auto& stack : e->fRigidFlexBoardStacks) {
        EXPECT_EQ(stack->fPcbCutOuts.Count(), 1);
        expectBounds(stack->fPcbProfile, stack->fName == "Rigid1" ? Bounds{0, 0, 2000, 1000} : Bounds{2000, 0, 3000, 1000});
    }
}

TEST_F(RigidFlexBoards, WithoutMultiLayerModeEachStackIsOneElement)
{
    for (const bool multiLayer : {true, false}) {
        SCOPED_TRACE(multiLayer ? "multilayer" : "top and bottom");
        const auto e = makeEngine(multiLayer);
        e->PopulateRigidFlexBoardStacks();
        ASSERT_EQ(e->fRigidFlexBoardStacks.size(), 2u);
        // With the mode off the whole region is one part, so the count is 1 however many layers
        // the master stack has.
        EXPECT_EQ(e->fRigidFlexBoardStacks[0]->Count(), multiLayer ? e->fStacks->GetStackByName("Rigid")->Count() : 1);
        if (!multiLayer) {
            // The single part takes its name from the region alone, without the StackOutLine
            // beginning that layer parts carry.
            EXPECT_EQ(e->fRigidFlexBoardStacks[0]->Get(0)->fLayerPartName, "C:\\Out\\Rigid1.sldprt");
        }
    }
}

TEST_F(RigidFlexBoards, UnknownStacksGiveEmptyStacksAndRegionsWithoutOneNone)
{
    // This stack is not among the substacks given to the fixture, so no master stack can be found
    // under its name. The region still gets an entry with its profile but no layers. Rigid2 has no
    // stack at all and gets no entry, hence three stacks for four regions.
    const auto unknown = std::make_shared<sim::SimLayerStack>("Nowhere", fixture.board->Stack()->Others());
    addBoardRegion(rectangle(3000, 0, 3500, 1000), "Flex2", unknown);
    addBoardRegion(rectangle(3500, 0, 4000, 1000), "Rigid2", nullptr);
    const auto e = makeEngine();
    e->PopulateRigidFlexBoardStacks();
    ASSERT_EQ(e->fRigidFlexBoardStacks.size(), 3u);
    const TMultiLayerObjectList& empty = *e->fRigidFlexBoardStacks[2];
    EXPECT_EQ(empty.fName, "Flex2");
    EXPECT_EQ(empty.Count(), 0);
    EXPECT_EQ(empty.fPcbProfile.fLayerName, "Nowhere");
    EXPECT_EQ(empty.fPcbProfile.fBodyHeight, 100000);  // a stack of no thickness
    expectBounds(empty.fPcbProfile, {3000, 0, 3500, 1000});
}

TEST_F(RigidFlexBoards, TheStackReportHasEachRegionsStackInOrder)
{
    const auto e = makeEngine();
    e->PopulateRigidFlexBoardStacks();
    for (const auto& stack : e->fRigidFlexBoardStacks)
        stack->fBoard.reset();  // the report gives each the engine's board
    // Empties the list so that the headings gathered below come from the report alone.
    e->FStatusReportList->Clear();
    e->LayerStackToMessagesPanel();
    // A heading is recognised by " Report : ", which is 10 characters long, so skipping 10 from
    // its start leaves just the region name.
    std::vector<std::string> headings;
    for (const std::string& line : *e->FStatusReportList)
        if (line.find(" Report : ") != std::string::npos)
            headings.push_back(line.substr(line.find(" Report : ") + 10));
    EXPECT_EQ(headings, (Lines{"Rigid1", "Flex1"}));
    for (const auto& stack : e->fRigidFlexBoardStacks)
        EXPECT_EQ(stack->fBoard, e->FBoard);
}

// A 1000 by 500 mil rectangle whose last side stops aGap short of the first corner.
TBoardOutlineObjectList profileWithGap(double aGap)
{
    TBoardOutlineObjectList profile;
    profile.fListName = "Flex1";
    profile.AddLine(0, 0, 1000 * kMil, 0);
    profile.AddLine(1000 * kMil, 0, 1000 * kMil, 500 * kMil);
    profile.AddLine(1000 * kMil, 500 * kMil, 0, 500 * kMil);
    // aGap is in board units, so callers multiply by kMil: a gap of 0.3 mil ends this side at y
    // 3000 instead of 0.
    profile.AddLine(0, 500 * kMil, 0, aGap);
    return profile;
}

TEST(RigidFlexProfile, GapsAreClosedInTwoStepsAndReported)
{
    // A gap of 0.05 mil goes in the first step without a message. One of 0.3 mil outlasts that
    // step, which is reported, and is closed by the second. One of 0.8 mil outlasts both, so both
    // lines appear and the profile stays open.
    const struct {
        double gapMil;
        Lines status;
        bool closed;
    } cases[] = {
        {0.05, {}, true},
        {0.3, {"Failed to close smaller gaps for : Flex1"}, true},
        {0.8, {"Failed to close smaller gaps for : Flex1", "Failed to close medium gaps for : Flex1"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gapMil);
        TBoardOutlineObjectList profile = profileWithGap(c.gapMil * kMil);
        rtl::TStringList status;
        board_data_detail::closeRigidFlexProfile(profile, status);
        EXPECT_EQ(linesOf(status), c.status);
        // Even the smallest gap, 0.05 mil or 500 units, is far wider than the one unit allowed
        // here, so a true answer shows that the profile itself was changed.
        EXPECT_EQ(closesWithinAUnit(profile), c.closed);
        if (!c.closed) {
            // As read: the four sides, the gap still open.
            ASSERT_EQ(profile.Count(), 4);
            expectBounds(profile, {0, 0, 1000, 500});
        }
    }
}

// The engine's stack profile is Rigid1's, held in metres as the builder holds it.
class CurrentRigidFlexBoard : public RigidFlexBoards {
protected:
    // The initialiser of e runs before this body although it is declared further down, and after
    // the base class has put its responder and message pump in place.
    CurrentRigidFlexBoard()
    {
        e->PopulateRigidFlexBoardStacks();
        // Metres per board unit: 10000 units to the mil make 1e7 to the inch, and an inch is
        // 0.0254 m. A side of 1000 mil thus becomes 0.0254.
        e->fTargetAppScaleFactor = 0.0254 / 1e7;
        TBoardOutlineObjectList& profile = e->fMultiLayerObjectList->fPcbProfile;
        // Cleared before the copy so that the profile consists of Rigid1's sides and nothing else.
        profile.Clear();
        profile.AddFromList(e->fRigidFlexBoardStacks[0]->fPcbProfile);
        profile.ApplyFactor(e->fTargetAppScaleFactor);
    }

    // A track as the element readers give it: one line 10 mil wide.
    static TBoardOutlineObjectList track(double x1, double y1, double x2, double y2)
    {
        TBoardOutlineObjectList list;
        // The origin is added because elements arrive in board coordinates: x 1000 mil becomes
        // 10000000 + 1000000 = 11000000.
        const int i = list.AddLine(x1 * kMil + kOriginX, y1 * kMil + kOriginY, x2 * kMil + kOriginX, y2 * kMil + kOriginY);
        list[i]->fWidthOrHeight = 10 * kMil;
        return list;
    }
    // A via as the via readers give it: its land as a circle.
    static TBoardOutlineObjectList via(double x, double y)
    {
        TBoardOutlineObjectList list;
        list.AddCircle(x * kMil + kOriginX, y * kMil + kOriginY, 20 * kMil);
        return list;
    }

    std::unique_ptr<Engine> e = makeEngine();
};

TEST_F(CurrentRigidFlexBoard, AnElementCountsWhenItOverlapsTheCurrentBoard)
{
    // Overlap is enough, containment is not needed: the track from y 900 to 1200 counts because it
    // crosses the edge at 1000. The track at y 1100 is only 10 mil wide and stays clear. The via
    // at (2500, 500) lies on Flex1, but the current board is Rigid1.
    const struct {
        const char* what;
        TBoardOutlineObjectList list;
        bool inside;
    } cases[] = {
        {"via outside every region", via(1000, 1500), false},
        {"via in the other region", via(2500, 500), false},
        {"via inside", via(1000, 500), true},
        {"track outside", track(1000, 1100, 1500, 1100), false},
        {"track crossing the board edge", track(1000, 900, 1000, 1200), true},
        {"track across into the other region", track(1900, 100, 2500, 100), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // An empty list also answers false, so without this guard the negative cases could pass
        // for the wrong reason.
        ASSERT_GT(c.list.Count(), 0);
        EXPECT_EQ(e->RigidFlexTest(c.list, false), c.inside);
    }
    EXPECT_FALSE(e->RigidFlexTest(TBoardOutlineObjectList(), false));
    EXPECT_FALSE(e->IsInCurrentRigidFlexPcb(TOutlineLists(), true));
    // A scale factor of 0 cannot bring the profile back: nothing counts as inside.
    e->fTargetAppScaleFactor = 0;
    EXPECT_FALSE(e->RigidFlexTest(via(1000, 500), false));
}

// Takes corners in mil from the board origin and returns a closed rectangle in board coordinates,
// its last side ending where the first begins. The name lets a test recognise the list among the
// results.
TBoardOutlineObjectListPtr regionList(double x1, double y1, double x2, double y2, const std::string& name)
{
    auto list = std::make_shared<TBoardOutlineObjectList>();
    list->fListName = name;
    const double X1 = x1 * kMil + kOriginX, Y1 = y1 * kMil + kOriginY, X2 = x2 * kMil + kOriginX,
                 Y2 = y2 * kMil + kOriginY;
    list->AddLine(X1, Y1, X2, Y1);
    list->AddLine(X2, Y1, X2, Y2);
    list->AddLine(X2, Y2, X1, Y2);
    list->AddLine(X1, Y2, X1, Y1);
    return list;
}

TEST_F(CurrentRigidFlexBoard, RegionsInTheCurrentBoardAreCopied)
{
    TOutlineLists all;
    all.Add(regionList(100, 100, 200, 200, "inside"));
    all.Add(regionList(2100, 100, 2200, 200, "other region"));
    all.Add(regionList(1950, 100, 2050, 200, "crossing"));
    all.Add(regionList(-300, -300, -100, -100, "off the board"));
    all.Add(std::make_shared<TBoardOutlineObjectList>());
    TOutlineLists kept;
    e->TestRegionForRigidFlex(all, kept);
    // "crossing" spans x 1950 to 2050 and so reaches over the border at 2000, which keeps it
    // beside "inside". The other three, the empty list among them, are dropped, and the input
    // order is kept.
    ASSERT_EQ(kept.Count(), 2);
    EXPECT_EQ(kept[0]->fListName, "inside");
    EXPECT_EQ(kept[1]->fListName, "crossing");
    // Copies: a change to the original does not reach them.
    all[0]->fListName = "changed";
    // An element is changed as well as the name, because a copied list that shared its elements
    // would pass the name check alone.
    all[0]->Get(0)->FX1 = 0;
    EXPECT_EQ(kept[0]->fListName, "inside");
    EXPECT_EQ(kept[0]->Get(0)->FX1, 100 * kMil + kOriginX);
}

TEST_F(CurrentRigidFlexBoard, RegionTestingGivesTheAnswersOfTheOneByOneTest)
{
    // Squares and circles all over and around the board, some touching its edges.
    std::mt19937 rng(68);
    // The generator has a fixed seed, but the standard leaves the numbers a distribution draws
    // from it to the library. The share of shapes kept is therefore checked by loose limits, not
    // by an exact count.
    std::uniform_real_distribution<double> at(-600, 2600);
    std::uniform_real_distribution<double> size(1, 400);
    TOutlineLists all;
    for (int i = 0; i < 120; ++i) {
        // One shape in ten is put at x 2000, exactly on the right edge of Rigid1. Halving y gives
        // a range of -300 to 1300, which suits a board 1000 mil high.
        const double x = i % 10 == 0 ? 2000 : at(rng), y = at(rng) / 2, s = size(rng);
        if (i % 3 == 0) {
            auto circle = std::make_shared<TBoardOutlineObjectList>();
            circle->AddCircle(x * kMil + kOriginX, y * kMil + kOriginY, s * kMil);
            all.Add(circle);
        } else {
            all.Add(regionList(x, y, x + s, y + s, std::to_string(i)));
        }
    }
    TOutlineLists kept;
    e->TestRegionForRigidFlex(all, kept);
    TOutlineLists oneByOne;
    // The reference result: lists are tested singly and appended in input order, so both results
    // must agree in count and in sequence.
    for (const auto& list : all)
        if (e->RigidFlexTest(*list, true))
            TBoardOutlineObjectList::AddListToObjectList(*list, oneByOne);
    ASSERT_EQ(kept.Count(), oneByOne.Count());
    // Two results that both kept nothing, or both kept everything, would also agree. These limits
    // make sure the shapes fall on both sides.
    EXPECT_GT(kept.Count(), 5);
    EXPECT_LT(kept.Count(), 110);
    for (int i = 0; i < kept.Count(); ++i) {
        EXPECT_EQ(kept[i]->Count(), oneByOne[i]->Count());
        EXPECT_EQ(kept[i]->Get(0)->FX1, oneByOne[i]->Get(0)->FX1);
    }
}

TEST_F(RigidFlexBoards, ProfilesWrittenBackIntoTheirRegionsReadTheSame)
{
    const auto e = makeEngine();
    e->PopulateRigidFlexBoardStacks();
    std::vector<TBoardOutlineObjectListPtr> before;
    for (const auto& stack : e->fRigidFlexBoardStacks) {
        auto profile = std::make_shared<TBoardOutlineObjectList>();
        // Copied before the regions are rewritten, because the next population replaces the stacks
        // these profiles belong to.
        profile->AddFromList(stack->fPcbProfile);
        before.push_back(profile);
        TBoardOutlineObjectList inBoard;
        inBoard.AddFromList(stack->fPcbProfile);
        // The profile is relative to the origin but the region holds board coordinates. Without
        // this shift the region would move by the origin, 100 mil in x and 200 in y.
        inBoard.AddOffsetToList(kOriginX, kOriginY);
        UpdateRigidFlexRegionShape(e->FBoard, stack->fName, inBoard);
    }
    e->PopulateRigidFlexBoardStacks();
    ASSERT_EQ(e->fRigidFlexBoardStacks.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        const TBoardOutlineObjectList& after = e->fRigidFlexBoardStacks[i]->fPcbProfile;
        SCOPED_TRACE(after.fListName);
        EXPECT_EQ(after.fNumLoops, before[i]->fNumLoops);
        // Must match before the loop, which uses one index for both lists.
        ASSERT_EQ(after.Count(), before[i]->Count());
        for (int k = 0; k < after.Count(); ++k) {
            // The tolerance of one unit is 0.0001 mil, room for rounding on the way into the
            // region and back but for no real movement.
            EXPECT_NEAR(after[k]->FX1, before[i]->Get(k)->FX1, 1);
            EXPECT_NEAR(after[k]->FY1, before[i]->Get(k)->FY1, 1);
            EXPECT_NEAR(after[k]->FX2, before[i]->Get(k)->FX2, 1);
            EXPECT_NEAR(after[k]->FY2, before[i]->Get(k)->FY2, 1);
        }
    }
}

}  // namespace
