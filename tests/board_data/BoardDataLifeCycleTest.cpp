/*
 * Checks what creating and destroying an engine does to its surroundings: the host's online design
 * rule check, message boxes, the board reference and the debug file. The constructor notes whether
 * the check was on and switches it off, and the destructor switches it back, so the braces in
 * these tests mark the steps being tested. The simulated options record each switch, which tells a
 * restored option from one never touched. A host that refuses the option leads to a message box,
 * not to an exception.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "board_data/BoardDataEngine.h"
#include "BoardDataTestSupport.h"
#include "pcb/BoardContext.h"
#include "rtl/FormatSettings.h"
#include "support/FileSearchTestSupport.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using Engine = TCommonPcb3DFormAdV8;

class EngineLifeCycle : public testsupport::BoardDataTest {
protected:
    // The record is cleared after the state is set, so that it holds only the switches the engines
    // make.
    void startWithOnlineDrc(bool on)
    {
        options().SetState_DoOnlineDRC(on);
        options().ClearOnlineDrcSwitches();
    }
};

// A worker whose own set-up fails after the engine's, as a derived worker's may.
class FailingWorker : public Engine {
public:
    // The engine part is complete when this throws, so C++ runs the engine's destructor but not
    // this class's. Restoring the option has to stay in the engine's destructor for this path to
    // work.
    FailingWorker() { throw std::runtime_error("worker set-up failed"); }
};

TEST_F(EngineLifeCycle, OnlineDrcIsOffForTheEngineLifeAndAsBeforeAfterwardsOnEveryPath)
{
    for (const bool on : {true, false}) {
        for (const bool runRaises : {false, true}) {
            SCOPED_TRACE(std::string(on ? "on" : "off") + (runRaises ? ", run raises" : ", run ends"));
            startWithOnlineDrc(on);
            try {
                // Declared inside the try block, so a raised run destroys the engine before the
                // handler is entered, and the option can be checked below on both paths.
                Engine engine;
                EXPECT_EQ(engine.fDrcIsOn, on);
                EXPECT_FALSE(GetOnlineDrcState());
                if (runRaises)
                    throw std::runtime_error("run failed");
            } catch (const std::runtime_error&) {
            }
            EXPECT_EQ(GetOnlineDrcState(), on);
            // An option found on is switched off and on again. One found off is not switched at
            // all, not even to the value it already has.
            const std::vector<bool> switches = on ? std::vector<bool>{false, true} : std::vector<bool>{};
            EXPECT_EQ(options().OnlineDrcSwitches(), switches);
        }
    }
    startWithOnlineDrc(true);
    EXPECT_THROW(FailingWorker{}, std::runtime_error);
    EXPECT_TRUE(GetOnlineDrcState());
    EXPECT_EQ(options().OnlineDrcSwitches(), (std::vector<bool>{false, true}));
    EXPECT_TRUE(responder->Requests().empty());
}

TEST_F(EngineLifeCycle, EnginesInARowAndNestedLeaveTheOptionAsTheyFoundIt)
{
    startWithOnlineDrc(true);
    { Engine first; }
    { Engine second; }
    EXPECT_TRUE(GetOnlineDrcState());
    // Each engine adds its own pair, off and then on.
    EXPECT_EQ(options().OnlineDrcSwitches(), (std::vector<bool>{false, true, false, true}));

    startWithOnlineDrc(true);
    {
        Engine outer;
        {
            Engine inner;
            // The inner engine remembers off. If it switched the check on at its end, the check
            // would run during the rest of the outer engine's life.
            EXPECT_FALSE(inner.fDrcIsOn);
        }
        EXPECT_FALSE(GetOnlineDrcState());  // the inner engine found it off and leaves it off
    }
    EXPECT_TRUE(GetOnlineDrcState());
    // Only the outer engine's pair is recorded; the inner one made no switch.
    EXPECT_EQ(options().OnlineDrcSwitches(), (std::vector<bool>{false, true}));
}

TEST_F(EngineLifeCycle, AnOptionThatCannotBeReachedIsShownInABoxAndCreationGoesOn)
{
    const std::string box = "Exception getting System Options OnLine DRC setting | "
                            "The host refused access to the online design rule check option";
    startWithOnlineDrc(true);
    options().RefuseOnlineDrc(true);
    {
        Engine engine;
        // An ASSERT, because the next line reads the first request and must not run on an empty
        // list.
        ASSERT_EQ(responder->Requests().size(), 1u);
        EXPECT_EQ(responder->Requests()[0].Text, box);
        // The option is on, but a state that could not be read counts as off, which leaves the
        // destructor nothing to restore.
        EXPECT_FALSE(engine.fDrcIsOn);
        EXPECT_EQ(engine.FBoard, pcb.board);
        ASSERT_NE(engine.fMessagePanelMgr, nullptr);
    }
    EXPECT_EQ(responder->Requests().size(), 1u);  // nothing to restore

    // Switching it on again fails: the same box, and destruction ends normally.
    options().RefuseOnlineDrc(false);
    responder->ClearRequests();
    {
        Engine engine;
        // Refused only once the engine exists, so creation succeeds and the destructor alone meets
        // the refusal.
        options().RefuseOnlineDrc(true);
    }
    ASSERT_EQ(responder->Requests().size(), 1u);
    EXPECT_EQ(responder->Requests()[0].Text, box);
    // Access is allowed again before the state is read. The option is still off because the
    // restore did not get through.
    options().RefuseOnlineDrc(false);
    EXPECT_FALSE(GetOnlineDrcState());
}

TEST_F(EngineLifeCycle, CreationStateWithAndWithoutABoard)
{
    // The format settings are global; this puts them back at the end of the test.
    const rtl::ScopedFormatSettings keep;
    // Patterns of quoted text alone, so the line does not depend on the clock.
    rtl::FormatSettings().ShortDateFormat = "'the date'";
    rtl::FormatSettings().LongTimeFormat = "'the time'";
    {
        Engine engine;
        EXPECT_EQ(engine.FBoard, pcb.board);
        EXPECT_TRUE(engine.FErrorReportList->Empty());
        EXPECT_TRUE(engine.FStatusReportList->Empty());
        EXPECT_EQ(engine.FPartPlacementList->Count(), 0);
        ASSERT_NE(engine.fMessagePanelMgr, nullptr);
        EXPECT_EQ(engine.fMessagePanelMgr->CommonZoomBorder(), 200000);
        EXPECT_FALSE(engine.FStopRequest);
        EXPECT_TRUE(engine.fCutOutlinesToArcs);
        EXPECT_EQ(engine.fTargetAppScaleFactor, 1.0);
        ASSERT_EQ(engine.fDebuglog->Count(), 1);
        EXPECT_EQ(engine.fDebuglog->Get(0), "Debug log : the date | the time");
    }
    focusNoBoard();
    {
        Engine engine;
        EXPECT_EQ(engine.FBoard, nullptr);
        ASSERT_EQ(engine.FErrorReportList->Count(), 1);
        // A missing board is a line in the error list. No box is shown for it, as the last check
        // confirms.
        EXPECT_EQ(engine.FErrorReportList->Get(0), "Failed to return Board interface");
    }
    EXPECT_TRUE(responder->Requests().empty());
}

TEST_F(EngineLifeCycle, DestructionDeletesAStaleDebugFileAndNeverWhatALinkPointsTo)
{
    const test_support::TempFolder tmp("vantrel-engine");
    // The debug file's path follows TMPDIR, so this must be set before any engine is made.
    const testsupport::ScopedEnv tmpdir("TMPDIR", tmp.Path().c_str());
    const fs::path debug = tmp.Path() / "SwVantrelDebug.txt";
    // Stops the test here if the path lies elsewhere, before an engine could delete a file outside
    // the temporary folder.
    ASSERT_EQ(Engine::DebugFilePath(), debug);
    const fs::path outside = tmp.Path() / "outside.txt";

    // The flag in each case says whether the path is empty afterwards. A link is removed as a
    // link, while a folder at that path is left alone.
    enum Kind { nothing, file, linkToFile, folder };
    struct Case {
        Kind kind;
        bool gone;
    };
    for (const Case c : {Case{nothing, true}, Case{file, true}, Case{linkToFile, true}, Case{folder, false}}) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        test_support::WriteBytes(outside, "keep");
        if (c.kind == file)
            test_support::WriteBytes(debug, "stale");
        else if (c.kind == linkToFile)
            fs::create_symlink(outside, debug);
        else if (c.kind == folder)
            fs::create_directory(debug);
        // The engine is destroyed within the statement, so the check also covers the deletion,
        // including the folder it cannot delete as a file.
        EXPECT_NO_THROW({ Engine engine; });
        // symlink_status looks at the link itself. A plain exists would follow it and answer for
        // outside.txt.
        EXPECT_EQ(fs::exists(fs::symlink_status(debug)), !c.gone);
        EXPECT_EQ(test_support::ReadBytes(outside), "keep");
        // Clears the folder case too, and does nothing if the path is already empty.
        fs::remove_all(debug);
    }
}

}  // namespace
