// The layer stack of a run: the plain board's stack, a rigid-flex board's stacks, and the one-flex-stack
// limit that is reported while the run goes on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board_data/BoardDataEngine.h"
#include "BoardDataTestSupport.h"
#include "stack_and_placement/RigidFlexFixture.h"
#include "support/RunSettingsChange.h"

namespace {

using Engine = TCommonPcb3DFormAdV8;

// Compared as a whole line, so it has to match the engine's text letter for letter, spelling
// included.
constexpr const char* kOneFlexStackText = "This version only suppports one Flex stack - contact Brenvault";

// The rigid-flex test has a suite name of its own because GoogleTest does not allow TEST and
// TEST_F in one suite.
class RunLayerStack : public testsupport::BoardDataTest {};

TEST_F(RunLayerStack, APlainBoardGetsItsStackAndNamesIt)
{
    Engine engine;
    // No flex substack: it stays a plain board.
    changeSettings(engine, [](TRunSettings& s) { s.fCreateRigidFlexAssembly = true; });
    engine.PopulateMultiLayerObjectList();
    ASSERT_TRUE(engine.fMultiLayerObjectList);
    ASSERT_TRUE(engine.fStacks);
    EXPECT_GT(engine.fMultiLayerObjectList->Count(), 0);
    EXPECT_FALSE(engine.fIsRigidFlexPcb);
    // The expected name is taken from the stack itself, so the test holds whatever the board calls
    // it.
    EXPECT_EQ(testsupport::linesOf(*engine.FStatusReportList),
              std::vector<std::string>{"Layer Stack Name : " + engine.fMultiLayerObjectList->fName});
    EXPECT_TRUE(engine.FErrorReportList->Empty());

    // A second call replaces the objects.
    const auto first = engine.fMultiLayerObjectList;
    // The pointer kept in first holds the old list alive. The new list therefore cannot land at
    // the same address, and unequal pointers prove a new object.
    engine.PopulateMultiLayerObjectList();
    EXPECT_NE(engine.fMultiLayerObjectList, first);
    EXPECT_EQ(engine.fMultiLayerObjectList->Count(), first->Count());
}

TEST(RunLayerStackRigidFlex, TwoFlexStacksGiveOneErrorLineAndTheStacksAreStillBuilt)
{
    const stackfixtures::RigidFlexBoard fixture;
    // One rigid and two flex substacks, one flex stack above the limit.
    fixture.SetSubstacks({fixture.Substack("Rigid", 0, 5, false), fixture.FlexFromMid2("Flex A"),
                          fixture.Substack("Flex B", 0, 1, true)});
    // The board is the same in both rounds and only the setting differs, so the flex result
    // depends on the choice of assembly and not on the substacks alone.
    for (const bool assembly : {true, false}) {
        SCOPED_TRACE(assembly ? "rigid-flex assembly" : "no rigid-flex assembly");
        Engine engine;
        changeSettings(engine, [&](TRunSettings& s) { s.fCreateRigidFlexAssembly = assembly; });
        engine.PopulateMultiLayerObjectList();
        ASSERT_TRUE(engine.fMultiLayerObjectList);
        EXPECT_EQ(engine.fMultiLayerObjectList->fIsFlex, assembly);
        EXPECT_EQ(engine.fIsRigidFlexPcb, assembly);
        EXPECT_EQ(testsupport::linesOf(*engine.FErrorReportList),
                  assembly ? std::vector<std::string>{kOneFlexStackText} : std::vector<std::string>{});
        // The second flex stack is reported but not dropped: all three stacks are built, two of
        // them flex. Without the assembly the stack list exists but stays empty, and no error is
        // added.
        EXPECT_EQ(engine.fStacks->Count(), assembly ? 3 : 0);
        EXPECT_EQ(engine.fStacks->fFlexStacks.Count(), assembly ? 2 : 0);
    }
}

}  // namespace
