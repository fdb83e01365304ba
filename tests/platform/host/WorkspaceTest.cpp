/*
 * Exercises three separate host pieces: the simulated message panel, the lookup of the workspace
 * getter by module handle and export name, and the conversion of board coordinates to mils and
 * millimetres. The panel tests each build their own panel and share nothing. The export test
 * registers its getter through free functions rather than on an object of its own, so it takes the
 * entry out again as its last step.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "platform/host/PcbCoords.h"
#include "platform/host/sim/SimWorkspace.h"
#include "rtl/Exception.h"

namespace {

TEST(SimMessagesManager, KeepsEveryFieldAndStampsTheTime)
{
    sim::SimMessagesManager panel;
    // A fixed clock makes the stamp predictable; the item read back further down must carry
    // exactly this value.
    panel.SetClock([] { return 45000.5; });
    panel.AddMessage("Xprobe", "text", "src", "Board.PcbDoc", "PCB:Zoom", "Action=Redraw", 7, false, "P2", "Q2");
    ASSERT_EQ(panel.MessagesCount(), 1);
    const sim::SimMessage& m = panel.Items()[0];
    EXPECT_EQ(m.CallBackProcess, "PCB:Zoom");
    EXPECT_EQ(m.CallBackParameters, "Action=Redraw");
    EXPECT_EQ(m.ImageIndex, 7);
    EXPECT_EQ(m.CallBackProcess2, "P2");
    EXPECT_EQ(m.CallBackParameters2, "Q2");

    const auto item = panel.Messages(0);
    EXPECT_EQ(item->GetMsgClass(), "Xprobe");
    EXPECT_EQ(item->GetText(), "text");
    EXPECT_EQ(item->GetSource(), "src");
    EXPECT_EQ(item->GetDocument(), "Board.PcbDoc");
    EXPECT_DOUBLE_EQ(item->GetMsgDateTime(), 45000.5);
    EXPECT_THROW(panel.Messages(1), rtl::EListError);
    EXPECT_THROW(panel.Messages(-1), rtl::EListError);
}

TEST(SimMessagesManager, ReplacesTheLastMessageOnlyWhenAskedAndOfTheSameClass)
{
    sim::SimMessagesManager panel;
    // Default arguments are taken from the static type of the expression, so calling through this
    // reference uses the interface's defaults even though the object is the simulation.
    IDXPMessagesManager& api = panel;  // with the interface's defaults
    api.AddMessage("Status", "one");
    // "two" asks to replace and shares the class of "one", so it takes its place. "three" asks
    // too, but follows a message of another class and is appended; "four" has the right class but
    // does not ask. Four calls therefore leave three messages.
    api.AddMessage("Status", "two", {}, {}, {}, {}, 0, true);
    api.AddMessage("Error", "three", {}, {}, {}, {}, 0, true);
    api.AddMessage("Error", "four");
    ASSERT_EQ(panel.MessagesCount(), 3);
    EXPECT_EQ(panel.Items()[0].Text, "two");
    EXPECT_EQ(panel.Items()[1].Text, "three");
    EXPECT_EQ(panel.Items()[2].Text, "four");
}

TEST(SimMessagesManager, RecordsUpdateBracketsAndCanRefuseMessages)
{
    sim::SimMessagesManager panel;
    IDXPMessagesManager& api = panel;
    // With a limit of 1 the second message raises and is not stored. The update bracket stays open
    // through the exception, so EndUpdate must still be called to bring the depth back to 0.
    panel.RefuseMessagesBeyond(1);
    panel.BeginUpdate();
    api.AddMessage("A", "kept");
    EXPECT_THROW(api.AddMessage("A", "refused"), rtl::Exception);
    panel.EndUpdate();
    EXPECT_EQ(panel.MessagesCount(), 1);
    EXPECT_EQ(panel.Items()[0].UpdateDepth, 1);
    EXPECT_EQ(panel.BeginUpdateCount(), 1);
    EXPECT_EQ(panel.EndUpdateCount(), 1);
    EXPECT_EQ(panel.UpdateDepth(), 0);
    panel.ClearMessages();
    EXPECT_EQ(panel.MessagesCount(), 0);
    EXPECT_EQ(panel.ClearCount(), 1);
}

TEST(WorkspaceManagerExport, FoundByModuleAndExactNameOnly)
{
    const auto workspace = std::make_shared<sim::SimWorkspace>();
    constexpr std::uintptr_t module = 0x5000;
    sim::ExportWorkspace(module, workspace);
    EXPECT_FALSE(GetWorkspaceProcAddress(0, kGetWorkspaceExport));
    EXPECT_FALSE(GetWorkspaceProcAddress(module + 1, kGetWorkspaceExport));
    EXPECT_FALSE(GetWorkspaceProcAddress(module, "GETWORKSPACE"));
    const auto proc = GetWorkspaceProcAddress(module, kGetWorkspaceExport);
    ASSERT_TRUE(proc);
    std::shared_ptr<IWorkspace> got;
    EXPECT_EQ(proc(got), S_OK);
    EXPECT_EQ(got, workspace);

    // Exporting again under the same module and name replaces the earlier getter. The variable
    // still holds the workspace from the successful call, so the null check shows that a failing
    // getter clears its output.
    sim::ExportWorkspace(module, workspace, E_FAIL);
    EXPECT_EQ(GetWorkspaceProcAddress(module, kGetWorkspaceExport)(got), E_FAIL);
    EXPECT_EQ(got, nullptr);

    // A null getter withdraws the export.
    SetHostModuleExport(module, kGetWorkspaceExport, nullptr);
    EXPECT_FALSE(GetWorkspaceProcAddress(module, kGetWorkspaceExport));
}

TEST(PcbCoords, ConvertToMilsAndMillimetresWithTheirRounding)
{
    struct Case {
        double coord;
        double mils;
        double mm;
    };
    // Mils keep three decimals and millimetres five: 16 is 0.0016 mil, rounded to 0.002, and
    // 0.00004064 mm, rounded to 0.00004. The millimetres come from the coordinate itself; going
    // through the rounded 0.002 mil would give 0.00005.
    const Case cases[] = {
        {0, 0, 0},
        {10000, 1, 0.0254},
        {900000, 90, 2.286},
        {2100000, 210, 5.334},
        {16, 0.002, 0.00004},
        {-12345678, -1234.568, -31.35802},
        {-1, 0, 0},                 // no negative zero
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(CoordToMils(c.coord), c.mils) << c.coord;
        EXPECT_DOUBLE_EQ(CoordToMMs(c.coord), c.mm) << c.coord;
        EXPECT_DOUBLE_EQ(CoordToDisplayUnit(c.coord, eImperial), c.mils) << c.coord;
        EXPECT_DOUBLE_EQ(CoordToDisplayUnit(c.coord, eMetric), c.mm) << c.coord;
    }
    // EXPECT_DOUBLE_EQ takes -0.0 and 0.0 as equal, so the sign needs a check of its own.
    EXPECT_FALSE(std::signbit(CoordToMils(-1)));
    EXPECT_FALSE(std::signbit(CoordToMMs(-1)));
}

}  // namespace
