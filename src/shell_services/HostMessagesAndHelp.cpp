#include "shell_services/HostMessagesAndHelp.h"

#include <filesystem>

#include "platform/host/Client.h"
#include "platform/os/OsServices.h"
#include "platform/vcl/Application.h"
#include "rtl/Paths.h"
#include "shell_services/Utilities.h"

namespace {

// The panel's default image, given for an index of -1.
constexpr int kDefaultImageIndex = 54;
constexpr const char* kMissingHelpFileText = "HTML file does not exist : ";
constexpr const char* kHelpIntroductionTopic = "Introduction";

// Ends the panel's update on every path, as the panel repaints only then.
class PanelUpdate {
public:
    explicit PanelUpdate(IDXPMessagesManager& panel) : panel_(panel) { panel_.BeginUpdate(); }
    ~PanelUpdate() { panel_.EndUpdate(); }
    PanelUpdate(const PanelUpdate&) = delete;
    PanelUpdate& operator=(const PanelUpdate&) = delete;

private:
    IDXPMessagesManager& panel_;
};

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
        PanelUpdate update(*panel);
        panel->AddMessage(aClass, aText, aSource, aDocument, "", "", aImageIndex == -1 ? kDefaultImageIndex : aImageIndex,
                          false, "", "");
    }
    workspace->DM_ShowMessageView();
}

void JumpToHelpTopic(const std::string& file, const std::string& topic)
{
    std::error_code ec;
    if (std::filesystem::is_regular_file(rtl::ToNativePath(file), ec)) {
        Application().SetHelpFile(file);
        OsServices().ShowHelpTopic(file, topic);
        return;
    }
    ShowTextOfferClipboard(std::string(kMissingHelpFileText) + "\n\r" + rtl::ExtractFileDir(file) + "\n\r" +
                           rtl::ExtractFileName(file));
}

void ShowHostHelpFile(const std::string& relativeName)
{
    JumpToHelpTopic(rtl::ExtractFilePath(OsServices().HostExecutableFileName()) + relativeName, kHelpIntroductionTopic);
}
