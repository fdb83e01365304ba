/*
 * Checks that the wrappers around host processes launch the right process with the right parameter
 * text. The simulated client records every launch with its process, parameters and view name, and
 * the tests compare the newest record or the number of records. Further tests cover number
 * formatting for jumps, the refusal of values that would break the parameter text, and calls made
 * without a client.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "pcb/ProcessWrappers.h"
#include "platform/host/ParameterList.h"
#include "platform/host/sim/SimClient.h"
#include "platform/vcl/sim/RecordingResponder.h"
#include "rtl/Exception.h"
#include "rtl/FormatSettings.h"

namespace {

// Gives each test a fresh client with an empty launch record and a responder that collects
// dialogs. The scopes are declared after the objects they install, so they are built later and end
// first.
class ProcessWrappersTest : public ::testing::Test {
protected:
    // The record grows through the whole test, so a loop looks at its last entry and a count
    // covers all earlier calls too.
    const std::vector<sim::SimProcessLauncher::Run>& runs() { return client->Processes().Runs(); }

    std::shared_ptr<sim::SimClient> client = std::make_shared<sim::SimClient>();
    std::shared_ptr<sim::RecordingResponder> dialogs = std::make_shared<sim::RecordingResponder>();
    sim::ScopedResponder responderScope{dialogs};
    ScopedHostClient clientScope{client};
};

TEST_F(ProcessWrappersTest, EachWrapperRunsItsProcessWithItsParameters)
{
    // A std::function lets plain wrappers and lambdas with bound arguments share one table.
    struct Case {
        std::function<void()> run;
        const char* process;
        const char* parameters;
    };
    // Two rules show in the rows: empty jump coordinates are written as a single space, and a
    // query's three flags become TRUE or FALSE while ClearExisting and APPLY stay TRUE.
    const Case cases[] = {
        {RunPcbRedraw, "PCB:Zoom", "Action=Redraw"},
        {RunPcbDeselectAll, "PCB:DeSelect", "Scope=All"},
        {RunPcbZoomBoard, "PCB:Zoom", "Action=Board"},
        {RunPlaceBoardOutlineFromSelection, "PCB:PlaceBoardOutline", "Mode=BOARDOUTLINE_FROM_SEL_PRIMS"},
        {[] { RunPcbJump("12.5", "-3"); }, "PCB:Jump", "Object=location|Location.X=12.5|Location.Y=-3"},
        {[] { RunPcbJump("", ""); }, "PCB:Jump", "Object=location|Location.X= |Location.Y= "},
        {RunPcbNextLayer, "PCB:SetCurrentLayer", "LayerName=Next"},
        {[] { RunPcbQuery("IsPad", true, false, true); }, "PCB:RunQuery",
         "Expr=IsPad|MASK=TRUE|SELECT=FALSE|ZOOM=TRUE|ClearExisting=TRUE|APPLY=TRUE"},
        {[] { RunPcbQuery("IsVia", false, true, false); }, "PCB:RunQuery",
         "Expr=IsVia|MASK=FALSE|SELECT=TRUE|ZOOM=FALSE|ClearExisting=TRUE|APPLY=TRUE"},
        {RunPcbEditOutlineMode, "PCB:SetPCBViewModeEditOutline", ""},
        {RunPcbSwitchTo2D, "PCB:SwitchTo2D", ""},
        {RunPcbSwitchTo3D, "PCB:SwitchTo3D", ""},
    };
    // A launch records the name of the current view, so a view must be set before the wrappers
    // run.
    const auto doc = std::make_shared<sim::SimServerDocument>("PCB", "Main.PcbDoc");
    client->SetCurrentView(std::make_shared<sim::SimDocumentView>("Main.PcbDoc", doc));
    for (const Case& c : cases) {
        c.run();
        ASSERT_FALSE(runs().empty());
        EXPECT_EQ(runs().back().Process, c.process);
        EXPECT_EQ(runs().back().Parameters, c.parameters) << c.process;
        EXPECT_EQ(runs().back().ViewName, "Main.PcbDoc");
    }
    // One launch per row: a wrapper that started two processes would pass the checks on the last
    // entry but fail here.
    EXPECT_EQ(runs().size(), std::size(cases));
    EXPECT_TRUE(dialogs->Requests().empty());
}

TEST_F(ProcessWrappersTest, JumpTextsAreInTheDisplayUnitFromTheOrigin)
{
    struct Case {
        TUnit unit;
        TCoord ox, oy, x, y;
        char decimalSeparator;
        const char* xText;
        const char* yText;
    };
    // Each text is the distance from the origin in the board's unit. For the last row, (1012345 -
    // 1000000) / 10000 gives 1.2345 mil and (995000 - 1000000) / 10000 gives -0.5. In metric,
    // 10000 units are 1 mil, or 0.0254 mm.
    const Case cases[] = {
        {eImperial, 0, 0, 0, 0, '.', "0", "0"},
        {eImperial, 50000, -70000, 50000, -70000, '.', "0", "0"},
        {eImperial, 0, 0, 10000, 20000, '.', "1", "2"},
        {eMetric, 0, 0, 10000, 20000, '.', "0.0254", "0.0508"},
        // The host reads the texts back: a user's decimal comma must not reach them.
        {eMetric, 0, 0, 10000, 20000, ',', "0.0254", "0.0508"},
        {eImperial, 1000000, 1000000, 1012345, 995000, ',', "1.2345", "-0.5"},
    };
    for (const Case& c : cases) {
        auto board = std::make_shared<sim::SimBoard>("Main.PcbDoc", c.unit);
        board->SetOrigin(c.ox, c.oy);
        // Declared before the separator is changed, so that the settings are restored at the end
        // of each pass.
        rtl::ScopedFormatSettings keep;
        rtl::FormatSettings().DecimalSeparator = c.decimalSeparator;
        JumpToBoardLocation(board, c.x, c.y);
        ASSERT_FALSE(runs().empty());
        EXPECT_EQ(runs().back().Process, "PCB:Jump");
        EXPECT_EQ(runs().back().Parameters,
                  std::string("Object=location|Location.X=") + c.xText + "|Location.Y=" + c.yText);
    }
    const size_t before = runs().size();
    // Without a board there is no origin or unit to convert with; the call must neither launch
    // anything nor show a dialog.
    JumpToBoardLocation(nullptr, 0, 0);
    EXPECT_EQ(runs().size(), before);
    EXPECT_TRUE(dialogs->Requests().empty());
}

TEST_F(ProcessWrappersTest, ValuesCannotInjectFurtherParameters)
{
    // "=" inside a value stays part of it: the host splits a pair at its first "=".
    RunPcbQuery("(Name = 'U1') Or (Layer = 'TopLayer')", false, true, true);
    ASSERT_EQ(runs().size(), 1u);
    // Parsing the text back shows what a reader of it gets: six parameters, with both equals signs
    // still inside the expression.
    TParameterList parsed;
    parsed.SetState_FromString(runs()[0].Parameters);
    EXPECT_EQ(parsed.Count(), 6);
    std::string expr;
    ASSERT_TRUE(parsed.GetState_ParameterAsString("Expr", expr));
    EXPECT_EQ(expr, "(Name = 'U1') Or (Layer = 'TopLayer')");

    // "|" would end the value and start a parameter of its own: refused, and nothing is run.
    try {
        RunPcbQuery("IsPad|APPLY=FALSE", true, true, true);
        ADD_FAILURE() << "a value holding \"|\" must be refused";
    } catch (const rtl::Exception& e) {
        // The message must name the parameter at fault.
        EXPECT_NE(e.Message().find("\"Expr\""), std::string::npos) << e.Message();
    }
    EXPECT_THROW(RunPcbJump("1|Object=board", "2"), rtl::Exception);
    // Still the single launch from the first query, so both refused calls stopped before reaching
    // the host.
    EXPECT_EQ(runs().size(), 1u);
}

TEST(ProcessParameters, ParameterSetTwiceKeepsItsFirstPlace)
{
    // The later value replaces the first one where it stood and loses its outer spaces, giving A=3
    // ahead of B=2.
    EXPECT_EQ(BuildProcessParameters({{"A", "1"}, {"B", "2"}, {"A", " 3 "}}), "A=3|B=2");
    EXPECT_EQ(BuildProcessParameters({}), "");
}

// Uses no fixture, since that one would install a client.
TEST(ProcessWrappers, WithoutAHostClientNothingRuns)
{
    ScopedHostClient noClient(nullptr);
    EXPECT_NO_THROW(RunPcbRedraw());
    EXPECT_NO_THROW(RunHostProcess("PCB:Zoom", "Action=Board"));
}

}  // namespace
