/*
 * Checks how text gathered during a run reaches the simulated message panel, along with the
 * elapsed-time line, the extension check and the stop check. The engine keeps a message list, a
 * status list and an error list; a display writes them out in that order and empties them. The
 * panel keeps what it was shown until it is cleared, so a later check either clears it first or
 * counts the older messages too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoardDataTestSupport.h"
#include "board_data/BoardDataEngine.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "support/RunSettingsChange.h"

namespace {

using Engine = TCommonPcb3DFormAdV8;

class EngineReports : public testsupport::BoardDataTest {
protected:
    // Class, source, text and image of every message the panel holds.
    std::vector<std::string> shown()
    {
        // Joining the fields with bars lets one comparison cover order, number and content of the
        // messages.
        std::vector<std::string> lines;
        for (const sim::SimMessage& m : panel().Items())
            lines.push_back(m.MsgClass + "|" + m.Source + "|" + m.Text + "|" + std::to_string(m.ImageIndex));
        return lines;
    }
};

TEST_F(EngineReports, DisplayShowsDirectMessagesThenStatusThenErrorsAndEmptiesEverything)
{
    Engine engine;
    engine.fMessagePanelMgr->AddEntry("Report", "Direct", 3, "added during the run");
    engine.FStatusReportList->Add("first status");
    engine.FStatusReportList->Add("second status");
    engine.FErrorReportList->Add("an error");
    engine.DisplayInMessagePanel("Error", "has no effect");
    engine.DisplayReportsInMessagesPanel("Vantrel");
    // The status log opens with a heading that carries the source, and its lines have neither
    // class nor source. Errors get no heading; each carries the class and the source itself.
    EXPECT_EQ(shown(), (std::vector<std::string>{
                           "Report|Direct|added during the run|3",
                           "|Main.PcbDoc|Vantrel Status Log|37",
                           "||first status|56",
                           "||second status|56",
                           "Vantrel Error Log|Main.PcbDoc|an error|4",
                       }));
    // All messages go out within one panel update.
    EXPECT_EQ(panel().BeginUpdateCount(), 1);
    EXPECT_EQ(engine.fMessagePanelMgr->Count(), 0);
    EXPECT_TRUE(engine.FStatusReportList->Empty());
    EXPECT_TRUE(engine.FErrorReportList->Empty());

    // A second display shows only what came since: here one error and no status heading.
    panel().ClearMessages();
    // The exception goes to the error list as one line of place and text, and its leading space is
    // part of the expected text.
    engine.ReportException("Reading pads", "no pads");
    engine.DisplayReportsInMessagesPanel("Vantrel");
    EXPECT_EQ(shown(), (std::vector<std::string>{"Vantrel Error Log|Main.PcbDoc| Exception : Reading pads | no pads|4"}));

    // Nothing at all: an empty update.
    panel().ClearMessages();
    engine.DisplayReportsInMessagesPanel("Vantrel");
    EXPECT_TRUE(shown().empty());
}

TEST_F(EngineReports, WithoutABoardTheSourceIsEmpty)
{
    focusNoBoard();
    Engine engine;  // holds the error line of the missing board
    engine.FStatusReportList->Add("status");
    engine.DisplayReportsInMessagesPanel("Vantrel");
    EXPECT_EQ(shown(), (std::vector<std::string>{"||Vantrel Status Log|37", "||status|56",
                                                 "Vantrel Error Log||Failed to return Board interface|4"}));
}

TEST_F(EngineReports, ErrorReportWritesAndClearsOnlyWhenAskedTo)
{
    Engine engine;
    engine.FErrorReportList->Add("kept");
    // With false the error is only copied to the message list: the panel stays empty and the error
    // list keeps its line.
    engine.ErrorReportToMessagesPanelList("Vantrel", "Src", false);
    EXPECT_EQ(panel().MessagesCount(), 0);
    EXPECT_EQ(engine.fMessagePanelMgr->Count(), 1);
    EXPECT_EQ(engine.FErrorReportList->Count(), 1);

    engine.ErrorReportToMessagesPanelList("Vantrel", "Src", true);
    // Two copies, because the first call left one in the message list and the error list still
    // held the line for the second call to add.
    EXPECT_EQ(shown(), (std::vector<std::string>{"Vantrel Error Log|Src|kept|4", "Vantrel Error Log|Src|kept|4"}));
    EXPECT_EQ(engine.fMessagePanelMgr->Count(), 0);
    EXPECT_TRUE(engine.FErrorReportList->Empty());

    // An empty error list writes nothing, not even what the message list holds.
    engine.fMessagePanelMgr->AddEntry("Report", "Src", 3, "waiting");
    engine.ErrorReportToMessagesPanelList("Vantrel", "Src", true);
    // The two messages are those of the previous call. The waiting entry stays in the message list
    // for a later display.
    EXPECT_EQ(panel().MessagesCount(), 2);
    EXPECT_EQ(engine.fMessagePanelMgr->Count(), 1);
}

TEST_F(EngineReports, ElapsedTimeDropsWholeDays)
{
    struct Case {
        rtl::TDateTime span;
        const char* line;
    };
    // A start half an hour before midnight makes the longer spans cross into the next day, so the
    // line must come from the difference and not from the clock times.
    const rtl::TDateTime start = rtl::EncodeDate(2026, 12, 16) + rtl::EncodeTime(23, 30, 0, 0);
    // A span is a number of days, so 25.0 / 24.0 is one day and one hour; the day is dropped and
    // 1:0:0:0 remains. The parts are hours, minutes, seconds and milliseconds, without leading
    // zeros.
    const Case cases[] = {
        {0.0, "Time for : Board 0:0:0:0"},
        {rtl::EncodeTime(0, 1, 5, 250), "Time for : Board 0:1:5:250"},
        {25.0 / 24.0, "Time for : Board 1:0:0:0"},
        {rtl::EncodeTime(10, 59, 59, 999), "Time for : Board 10:59:59:999"},
    };
    Engine engine;
    for (const Case& c : cases)
        engine.AddElapsedTimeToStatusReportExt("Board", start, start + c.span);
    ASSERT_EQ(engine.FStatusReportList->Count(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(engine.FStatusReportList->Get(i), cases[i].line);
}

TEST_F(EngineReports, AssignCheckAsksOnceWhenAnExtensionIsMissing)
{
    struct Case {
        const char* part;
        const char* assembly;
        bool result;
    };
    for (const Case c : {Case{".sldprt", ".sldasm", true}, Case{"", ".sldasm", false}, Case{".sldprt", "", false}}) {
        Engine engine;
        changeSettings(engine, [&](TRunSettings& s) {
            s.FLibPartExt = c.part;
            s.FAssemblyExt = c.assembly;
        });
        // Cleared so that the single request counted below belongs to this call.
        responder->ClearRequests();
        EXPECT_EQ(engine.DoAssignCheck(), c.result);
        if (c.result) {
            EXPECT_TRUE(responder->Requests().empty());
            continue;
        }
        ASSERT_EQ(responder->Requests().size(), 1u);
        EXPECT_EQ(responder->Requests()[0].Text, "Assembly or Part Extensions not assigned");
        EXPECT_EQ(responder->Requests()[0].Type, mtInformation);
        EXPECT_EQ(responder->Requests()[0].Buttons, MsgButton(mbOK));
    }
}

TEST_F(EngineReports, StopCheckSeesTheStopButtonOnlyWhenStoppingIsAllowed)
{
    Engine engine;
    // Stands for a click on the stop button: it waits in the queue and sets the flag only when
    // messages are processed.
    messages->Post([&engine] { engine.FStopRequest = true; });
    EXPECT_FALSE(engine.StopCheck());
    EXPECT_EQ(messages->ProcessCount(), 0);  // the queue is not even let run
    messages->ProcessMessages();              // the click is handled elsewhere
    EXPECT_TRUE(engine.FStopRequest);
    // The flag is now set, yet stopping is not allowed for this engine, so the answer stays false.
    EXPECT_FALSE(engine.StopCheck());

    Engine stoppable;
    stoppable.FAllowStop = true;
    EXPECT_FALSE(stoppable.StopCheck());
    messages->Post([&stoppable] { stoppable.FStopRequest = true; });
    // The check lets the queue run before it reads the flag, so a click still waiting is seen in
    // the same call.
    EXPECT_TRUE(stoppable.StopCheck());
    EXPECT_TRUE(stoppable.StopCheck());  // never cleared
    // One run made directly above and one for each of the three checks on the stoppable engine;
    // the first engine's checks added none.
    EXPECT_EQ(messages->ProcessCount(), 4);
}

}  // namespace
