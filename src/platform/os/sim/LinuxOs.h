#pragma once
// The operating-system services on Linux. What Linux lacks (window handles, version resources,
// the class registry) is kept in tables that the host simulation and tests fill; the folder browser
// is answered by the dialog responder; shell "Open" is recorded rather than launched, since nothing
// here has a desktop to show the file on.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/os/OsServices.h"

namespace sim {

class LinuxOs : public IOsServices {
public:
    // The kinds of COM call the simulation counts.
    enum class TComCall { Initialize, Uninitialize };

    std::string LibraryFileName() const override;
    std::string HostExecutableFileName() const override;
    THandle ModuleHandle(const std::string& moduleName) const override;
    std::string ModuleFileNameOfWindow(THandle window) const override;
    std::optional<TFileVersionInfo> FileVersion(const std::string& fileName) const override;

    std::optional<TFileTime> LastWriteTime(const std::string& fileName) const override;
    std::optional<TFileTime> ToLocalFileTime(TFileTime utc) const override;

    std::string AppDataFolder() const override;

    bool ShellOpen(const std::string& fileName) override;
    bool ShowHelpTopic(const std::string& helpFile, const std::string& topic) override;
    std::string BrowseForFolder(const std::string& caption, const std::string& root) override;

    void SetClipboardText(const std::string& text) override { clipboard_ = text; }
    std::string ClipboardText() const override { return clipboard_; }

    void SetBusyCursor(bool busy) override;
    bool BusyCursor() const override { return busy_; }

    // The width the system's default theme gives it.
    int VerticalScrollBarWidth() const override { return 17; }

    std::string ProgIdFromClsid(const std::string& clsid) const override;

    // Linux has no COM: each call is counted by its kind, so that tests see it was made.
    void CoInitialize() override { ++comCalls_[TComCall::Initialize]; }
    void CoUninitialize() override { ++comCalls_[TComCall::Uninitialize]; }

    // AES-256-GCM under the key of UserKeyFile (UserProtection.h), made on first use.
    std::string ProtectForCurrentUser(const std::string& text) override;
    std::optional<std::string> UnprotectForCurrentUser(const std::string& value) override;

    // Tables and records of the simulation.
    void SetLibraryFileName(std::string fileName) { libraryFileName_ = std::move(fileName); }
    void RegisterModule(const std::string& moduleName, THandle handle);
    void RegisterWindow(THandle window, std::string moduleFileName);
    // The library's own file carries the build's version without being registered.
    void SetFileVersion(const std::string& fileName, TFileVersionInfo version);
    void RegisterProgId(const std::string& clsid, std::string progId);
    const std::vector<std::string>& OpenedFiles() const { return openedFiles_; }
    // Every help topic opened, as file and topic.
    const std::vector<std::pair<std::string, std::string>>& HelpTopics() const { return helpTopics_; }
    // Every cursor change in order (True for the hourglass).
    const std::vector<bool>& BusyCursorChanges() const { return busyChanges_; }
    // How many calls of the kind were made.
    int ComCalls(TComCall kind) const
    {
        const auto found = comCalls_.find(kind);
        return found == comCalls_.end() ? 0 : found->second;
    }

private:
    std::string libraryFileName_;
    std::map<std::string, THandle> modules_;        // by upper-cased name
    std::map<THandle, std::string> windows_;
    std::map<std::string, TFileVersionInfo> versions_;  // by normalised path
    std::map<std::string, std::string> progIds_;    // by upper-cased class identifier
    std::string clipboard_;
    bool busy_ = false;
    std::vector<bool> busyChanges_;
    std::vector<std::string> openedFiles_;
    std::vector<std::pair<std::string, std::string>> helpTopics_;
    std::map<TComCall, int> comCalls_;
};

}  // namespace sim
