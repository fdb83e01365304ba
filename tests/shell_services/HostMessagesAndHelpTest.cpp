// One message straight to the host's Messages panel, and the help files.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/vcl/Application.h"
#include "rtl/Paths.h"
#include "shell_services/HostMessagesAndHelp.h"
#include "support/DocumentHost.h"

namespace {

using testsupport::DocumentHost;

TEST(HostMessagesAndHelp, AMessageGoesToThePanelInAnUpdateOfItsOwnAndShowsThePanel)
{
    DocumentHost h;
    auto& panel = h.client->Workspace()->Messages();
    // The two calls differ in image index and document name: -1 asks for the default image, while
    // 7 is an index of the caller's own.
    AddHostMessage("Class", "Source", "Doc.PcbDoc", "Text", -1);
    AddHostMessage("Class", "Source", "", "Second", 7);
    ASSERT_EQ(panel.Items().size(), 2u);
    const sim::SimMessage& m = panel.Items()[0];
    EXPECT_EQ(m.MsgClass, "Class");
    EXPECT_EQ(m.Source, "Source");
    EXPECT_EQ(m.Document, "Doc.PcbDoc");
    EXPECT_EQ(m.Text, "Text");
    // The -1 passed in is replaced by 54, whereas the 7 of the second message arrives unchanged.
    EXPECT_EQ(m.ImageIndex, 54);
    EXPECT_EQ(m.CallBackProcess, "");
    // The depth was recorded when the message arrived. One means it was added between a begin and
    // its matching end.
    EXPECT_EQ(m.UpdateDepth, 1);
    EXPECT_EQ(panel.Items()[1].ImageIndex, 7);
    // Two messages give two begins and two ends, so messages are not gathered into a common
    // update.
    EXPECT_EQ(panel.BeginUpdateCount(), 2);
    EXPECT_EQ(panel.EndUpdateCount(), 2);
    EXPECT_EQ(h.client->Workspace()->ShowMessageViewCount(), 2);

    // A panel that refuses the message still ends its update.
    panel.RefuseMessagesBeyond(2);
    EXPECT_THROW(AddHostMessage("Class", "Source", "", "Third", 1), rtl::Exception);
    // The exception reaches the caller, but only after the update has been ended. A depth left at
    // one would leave the panel in an unfinished update.
    EXPECT_EQ(panel.UpdateDepth(), 0);

    // Without the panel, or without a host, nothing happens.
    h.client->Workspace()->RemoveMessagesManager();
    AddHostMessage("Class", "Source", "", "Lost", 1);
    ScopedHostClient noHost{nullptr};
    AddHostMessage("Class", "Source", "", "Lost", 1);
    // Still two: the refused message did not show the panel, and neither did the two sent without
    // a panel or a host.
    EXPECT_EQ(h.client->Workspace()->ShowMessageViewCount(), 2);
}

TEST(HostMessagesAndHelp, AnExistingHelpFileBecomesTheApplicationsAndAMissingOneIsNamed)
{
    DocumentHost h;
    // The application object outlives this test, so its help file is remembered and put back
    // below. The restored value also serves as the starting point for the failing jump.
    const std::string helpBefore = Application().HelpFile();
    const std::string file = h.PathOf("Guide.chm");
    // The temporary stream closes at the end of the statement, so the file exists before the jump
    // looks for it.
    std::ofstream(file) << "help";

    JumpToHelpTopic(file, "Topic");
    EXPECT_EQ(Application().HelpFile(), file);
    ASSERT_EQ(h.os->HelpTopics().size(), 1u);
    EXPECT_EQ(h.os->HelpTopics()[0], std::make_pair(file, std::string("Topic")));
    EXPECT_TRUE(h.dialogs->Requests().empty());

    Application().SetHelpFile(helpBefore);
    JumpToHelpTopic(h.PathOf("Missing.chm"), "Topic");
    // A failed jump leaves the previous help file in place and opens no topic; the count stays at
    // the one from the successful jump.
    EXPECT_EQ(Application().HelpFile(), helpBefore);
    EXPECT_EQ(h.os->HelpTopics().size(), 1u);
    ASSERT_EQ(h.dialogs->Requests().size(), 1u);
    const std::string offered = h.dialogs->Requests()[0].Text;
    const std::string expected = "HTML file does not exist : \n\r" + h.folder.Path().string() + "\n\rMissing.chm";
    // Searching backwards from position 0 can match only at the start, so this is a test for a
    // prefix and text may follow the file name.
    EXPECT_EQ(offered.rfind(expected, 0), 0u) << offered;

    // The host's help lies in the folder of the host's executable, not of this library.
    h.dialogs->ClearRequests();
    // Puts the library in the test's own folder, so a path wrongly built from the library would
    // differ from one built from the host's executable.
    h.os->SetLibraryFileName(h.PathOf("Vantrel.dll"));
    ShowHostHelpFile("Help\\NoSuch.chm");
    ASSERT_EQ(h.dialogs->Requests().size(), 1u);
    const std::string hostFolder = rtl::ExtractFileDir(h.os->HostExecutableFileName());
    // The relative name is split at its backslash: Help joins the host's folder and NoSuch.chm
    // stands on its own line.
    EXPECT_NE(h.dialogs->Requests()[0].Text.find("\n\r" + hostFolder + "/Help\n\rNoSuch.chm"), std::string::npos)
        << h.dialogs->Requests()[0].Text;
}

}  // namespace
