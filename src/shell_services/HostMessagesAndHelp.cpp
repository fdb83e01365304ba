/*
 * Posts a single message to the host's panel and opens help files by topic. A message goes from
 * the client through its workspace to the panel, and the panel is shown once its update has ended.
 * Help for the host is a path built from the executable's folder and handed to the general help
 * routine.
 */
#include "shell_services/HostMessagesAndHelp.h"

#include "platform/host/Client.h"
#include "platform/os/OsServices.h"
#include "platform/vcl/Application.h"
#include "rtl/Paths.h"
#include "rtl/ScopeGuard.h"
#include "shell_services/Utilities.h"

namespace {

// The panel's default image, given for an index of -1.
constexpr int kDefaultImageIndex = 54;
constexpr const char* kMissingHelpFileText = "HTML file does not exist : ";
constexpr const char* kHelpIntroductionTopic = "Introduction";

}  // namespace

void AddHostMessage(const std::string& aClass, const std::string& aSource, const std::string& aDocument,
                    const std::string& aText, int aImageIndex)
{
    const auto client = HostClient();
    const auto workspace = client ? client->GetDXPWorkspace() : nullptr;
    const auto panel = workspace ? workspace->DM_MessagesManager() : nullptr;
    if (!panel)
        return;
    {
        // The update ends on every path, as the panel repaints only then.
        panel->BeginUpdate();
        const rtl::ScopeGuard endUpdate([&panel = *panel] { panel.EndUpdate(); });
        // The panel takes the text before source and document, unlike this routine's own
        // parameters. Only -1 is replaced by 54; an index of 0 goes through as it is.
        panel->AddMessage(aClass, aText, aSource, aDocument, "", "", aImageIndex == -1 ? kDefaultImageIndex : aImageIndex,
                          false, "", "");
    }
    // Stands outside the block above, so the guard has already ended the update when the panel
    // comes to the front.
    workspace->DM_ShowMessageView();
}

void JumpToHelpTopic(const std::string& file, const std::string& topic)
{
    // Tested before the help file is set, because that setting holds for the whole application.
    if (rtl::FileExists(file)) {
        Application().SetHelpFile(file);
        OsServices().ShowHelpTopic(file, topic);
        return;
    }
    // For "C:\Help\a.chm" the text names "C:\Help" and then "a.chm".
    ShowTextOfferClipboard(std::string(kMissingHelpFileText) + "\n\r" + rtl::ExtractFileDir(file) + "\n\r" +
                           rtl::ExtractFileName(file));
}

void ShowHostHelpFile(const std::string& relativeName)
{
    // ExtractFilePath keeps the trailing delimiter, so the relative name can be joined on
    // directly.
    JumpToHelpTopic(rtl::ExtractFilePath(OsServices().HostExecutableFileName()) + relativeName, kHelpIntroductionTopic);
}
