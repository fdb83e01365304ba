/*
 * Sends lists of message entries to a simulated host's message panel, saves the panel's content as
 * a text report, and finds the workspace through an export of a loaded library. Entries go from a
 * TMessagePanelList through WriteToPanel into the panel, and the report is then read from the
 * panel, not from the list. The workspace lookup keeps its result between calls, so its fixture
 * resets it before and after each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "platform/os/sim/LinuxOs.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/FormatSettings.h"
#include "rtl/TextFile.h"
#include "shell_services/MessagePanelClass.h"
#include "shell_services/MessagePanelTestSupport.h"

namespace {

namespace fs = std::filesystem;

class MessagePanelWriteTest : public testsupport::HostClientTest {
protected:
    // Three entries, the second without an icon of its own.
    TMessagePanelList threeEntries()
    {
        TMessagePanelList list(-1);
        list.AddEntry("Report", "Src", 1, "one");
        list.AddEntry("Report", "Src", 2, "two");
        // Set on the stored entry because passing -1 to AddEntry would turn it into 3. Set this
        // way, the -1 stays in the list and WriteToPanel sends 54 in its place.
        list.GetObject(1).fImageIndex = -1;
        list.GetObject(1).fDocument = "Main.PcbDoc";
        list.GetObject(1).fProcess = "PCB:Zoom";
        list.GetObject(1).fParameters = "Action=Redraw";
        list.AddEntry("Error", "Src", 4, "three");
        return list;
    }
};

TEST_F(MessagePanelWriteTest, WholeListInOneUpdateThenThePanelIsShown)
{
    const TMessagePanelList list = threeEntries();
    list.WriteToPanel();
    ASSERT_EQ(panel().MessagesCount(), 3);
    const sim::SimMessage& m = panel().Items()[1];
    EXPECT_EQ(m.MsgClass, "Report");
    EXPECT_EQ(m.Text, "two");
    EXPECT_EQ(m.Source, "Src");
    EXPECT_EQ(m.Document, "Main.PcbDoc");
    EXPECT_EQ(m.CallBackProcess, "PCB:Zoom");
    EXPECT_EQ(m.CallBackParameters, "Action=Redraw");
    EXPECT_EQ(m.ImageIndex, 54);
    EXPECT_EQ(m.CallBackProcess2, "");
    // Depth 1 means the message arrived while exactly one update was open; 0 would be an add
    // outside the update, 2 a nested one.
    for (const sim::SimMessage& each : panel().Items())
        EXPECT_EQ(each.UpdateDepth, 1) << each.Text;
    EXPECT_EQ(panel().BeginUpdateCount(), 1);
    EXPECT_EQ(panel().EndUpdateCount(), 1);
    EXPECT_EQ(client->Workspace()->ShowMessageViewCount(), 1);

    // The list is unchanged and can be written again.
    EXPECT_EQ(list.Count(), 3);
    // Writing appends without clearing first, so 3 messages become 6.
    list.WriteToPanel();
    EXPECT_EQ(panel().MessagesCount(), 6);
    list.ClearMessagePanel();
    EXPECT_EQ(panel().MessagesCount(), 0);
}

TEST_F(MessagePanelWriteTest, UpdateIsEndedAndPanelShownWhenAddingRaises)
{
    // The panel takes the first entry and refuses the second, so an exception leaves WriteToPanel
    // in the middle of its update. The update must still be closed, or the depth would stay at 1.
    panel().RefuseMessagesBeyond(1);
    EXPECT_THROW(threeEntries().WriteToPanel(), rtl::Exception);
    EXPECT_EQ(panel().MessagesCount(), 1);
    EXPECT_EQ(panel().BeginUpdateCount(), 1);
    EXPECT_EQ(panel().EndUpdateCount(), 1);
    EXPECT_EQ(panel().UpdateDepth(), 0);
    EXPECT_EQ(client->Workspace()->ShowMessageViewCount(), 1);
}

TEST_F(MessagePanelWriteTest, NothingHappensWithoutWorkspaceOrManager)
{
    const TMessagePanelList list = threeEntries();
    const auto workspace = client->Workspace();
    // First the workspace has no messages manager, then the client has no workspace. In both
    // states writing and clearing return quietly, and the report gives false instead of raising.
    workspace->RemoveMessagesManager();
    list.WriteToPanel();
    list.ClearMessagePanel();
    EXPECT_FALSE(list.CreateMessagePanelReport("unused.txt"));
    EXPECT_EQ(workspace->ShowMessageViewCount(), 0);
    client->SetWorkspace(nullptr);
    list.WriteToPanel();
    list.ClearMessagePanel();
    EXPECT_FALSE(list.CreateMessagePanelReport("unused.txt"));
    EXPECT_FALSE(fs::exists("unused.txt"));
}

class MessagePanelReportTest : public testsupport::HostClientTest {
protected:
    // Member initialisers run before this body, so dir is already set although it is declared
    // further down.
    MessagePanelReportTest() { fs::create_directories(dir); }
    ~MessagePanelReportTest() override { fs::remove_all(dir); }

    fs::path dir = fs::temp_directory_path() / ("vantrel-report-" + std::to_string(::getpid()));
};

TEST_F(MessagePanelReportTest, EmptyPanelWritesNoFile)
{
    const std::string name = (dir / "MsgPanel_empty.txt").string();
    TMessagePanelList list(-1);
    // This entry is not written to the panel. The report looks at the panel alone, so it returns
    // false.
    list.AddEntry("Report", "S", 1, "only in the list");
    EXPECT_FALSE(list.CreateMessagePanelReport(name));
    EXPECT_FALSE(fs::exists(name));
}

TEST_F(MessagePanelReportTest, SavesThePanelsWholeContentAsUtf8WithCrLfOneLinePerMessage)
{
    const double when = rtl::EncodeDate(2026, 12, 16) + rtl::EncodeTime(9, 5, 7, 0);
    panel().SetClock([when] { return when; });
    // One message the host had already, one from a list: the report holds both.
    panelApi().AddMessage("Status", "Grüße Ω", "Host", "", "", "", 1);
    TMessagePanelList list(-1);
    list.AddEntry("Error", "Run", 4, "second");
    list.GetObject(0).fDocument = "Main.PcbDoc";
    // A tab, CR or LF inside a field becomes a blank in the report; the panel keeps the text.
    list.AddEntry("Error\t1", "Run\r\n", 4, "line one\r\nline two\tcolumn");
    list.GetObject(1).fDocument = "A\nB.PcbDoc";
    list.WriteToPanel();

    // Dates are formatted with the global settings, so they are pinned here and put back by keep.
    // In the date pattern "/" stands for DateSeparator, which gives 2026-12-16; "nn" is minutes.
    rtl::ScopedFormatSettings keep;
    rtl::FormatSettings().ShortDateFormat = "yyyy/mm/dd";
    rtl::FormatSettings().DateSeparator = '-';
    rtl::FormatSettings().LongTimeFormat = "hh:nn:ss";
    const std::string name = (dir / "MsgPanel_run.txt").string();
    // Replaces a file of the same name.
    rtl::WriteFileAtomic(name, "old content that is longer than the report would ever be, to be sure");
    EXPECT_TRUE(TMessagePanelList(-1).CreateMessagePanelReport(name));

    const rtl::TextFileContent written = rtl::ReadTextFile(name);
    EXPECT_FALSE(written.hadBom);
    // CR, LF and tab are each replaced by one blank, so the CR LF after "Run" leaves two. Kept as
    // they are, they would start a new row or column. The last column counts from 0 in panel
    // order.
    EXPECT_EQ(written.text, "Class\tDocument\tSource\tMessage\tDate\tTime\tNo.\r\n"
                            "Status\t\tHost\tGrüße Ω\t2026-12-16\t09:05:07\t0\r\n"
                            "Error\tMain.PcbDoc\tRun\tsecond\t2026-12-16\t09:05:07\t1\r\n"
                            "Error 1\tA B.PcbDoc\tRun  \tline one  line two column\t2026-12-16\t09:05:07\t2\r\n");
    EXPECT_EQ(panel().Items()[2].Text, "line one\r\nline two\tcolumn");
}

TEST_F(MessagePanelReportTest, UnwritableFileRaises)
{
    // With an empty panel the call would just return false, so one message is needed to reach the
    // file error.
    panelApi().AddMessage("Status", "x");
    EXPECT_THROW(TMessagePanelList(-1).CreateMessagePanelReport((dir / "no-such-folder" / "r.txt").string()),
                 rtl::EInOutError);
}

class WorkspaceFromManagerTest : public ::testing::Test {
protected:
    WorkspaceFromManagerTest() { ResetWorkspaceManagerLookup(); }
    ~WorkspaceFromManagerTest() override
    {
        // The registered export is not a member of the fixture and would outlive it, so it is
        // cleared along with the kept workspace.
        SetHostModuleExport(kModule, kGetWorkspaceExport, nullptr);
        ResetWorkspaceManagerLookup();
    }

    static constexpr THandle kModule = 0x7100;
    std::shared_ptr<sim::LinuxOs> os = std::make_shared<sim::LinuxOs>();
    ScopedOsServices osScope{os};
    std::shared_ptr<sim::SimWorkspace> workspace = std::make_shared<sim::SimWorkspace>();
};

TEST_F(WorkspaceFromManagerTest, LooksAgainUntilTheLibraryIsLoadedThenKeepsWhatItFound)
{
    // The export is there from the start, yet nothing is found until the module is registered
    // under the library's name. That empty result is not kept, so the next call succeeds without a
    // reset.
    sim::ExportWorkspace(kModule, workspace);
    EXPECT_EQ(GetWorkspaceFromManager(), nullptr);  // library not loaded yet
    os->RegisterModule("workspacemanager.dll", kModule);
    EXPECT_EQ(GetWorkspaceFromManager(), workspace);
    // Found once, kept: the export is not looked up again.
    const auto other = std::make_shared<sim::SimWorkspace>();
    sim::ExportWorkspace(kModule, other);
    EXPECT_EQ(GetWorkspaceFromManager(), workspace);
    ResetWorkspaceManagerLookup();
    EXPECT_EQ(GetWorkspaceFromManager(), other);
}

TEST_F(WorkspaceFromManagerTest, MissingExportGivesNothingAndFailureStatusRaises)
{
    os->RegisterModule(kWorkspaceManagerLibrary, kModule);
    // A loaded library without the export gives null; an export that is there but reports failure
    // raises.
    EXPECT_EQ(GetWorkspaceFromManager(), nullptr);
    ResetWorkspaceManagerLookup();
    sim::ExportWorkspace(kModule, workspace, E_FAIL);
    try {
        GetWorkspaceFromManager();
        ADD_FAILURE() << "a failure status must raise";
    } catch (const rtl::Exception& e) {
        // E_FAIL is 0x80004005, and its hex digits must appear in the message.
        EXPECT_NE(e.Message().find("80004005"), std::string::npos) << e.Message();
    }
}

}  // namespace
