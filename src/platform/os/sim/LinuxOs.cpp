#include "platform/os/sim/LinuxOs.h"

#include <dlfcn.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "platform/vcl/OpenDialog.h"
#include "rtl/Paths.h"
#include "rtl/Strings.h"
#include "rtl/Version.h"

namespace fs = std::filesystem;

namespace sim {
namespace {

// Seconds from 1601-01-01 to 1970-01-01, and file-time ticks per second.
constexpr std::int64_t kEpochDifference = 11644473600LL;
constexpr std::int64_t kTicksPerSecond = 10000000LL;

// A path in one spelling, so that tables find a file however it was named.
std::string normalisedPath(const std::string& fileName)
{
    std::error_code ec;
    fs::path p = fs::weakly_canonical(rtl::ToNativePath(fileName), ec);
    if (ec)
        p = fs::absolute(rtl::ToNativePath(fileName), ec).lexically_normal();
    return p.string();
}

// Anything in this library will do: its address tells which loaded file holds the library.
void anchor() {}

}  // namespace

std::string LinuxOs::LibraryFileName() const
{
    if (!libraryFileName_.empty())
        return libraryFileName_;
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&anchor), &info) != 0 && info.dli_fname && *info.dli_fname) {
        std::error_code ec;
        fs::path p = fs::canonical(info.dli_fname, ec);
        if (!ec)
            return p.string();
    }
    return HostExecutableFileName();
}

std::string LinuxOs::HostExecutableFileName() const
{
    std::error_code ec;
    fs::path p = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : p.string();
}

THandle LinuxOs::ModuleHandle(const std::string& moduleName) const
{
    auto it = modules_.find(rtl::UpperCase(moduleName));
    if (it != modules_.end())
        return it->second;
    // A shared object already loaded under that name; the reference taken here is given back at once,
    // as the handle of a loaded module does not keep it loaded.
    void* handle = dlopen(moduleName.c_str(), RTLD_LAZY | RTLD_NOLOAD);
    if (!handle)
        return 0;
    dlclose(handle);
    return reinterpret_cast<THandle>(handle);
}

std::string LinuxOs::ModuleFileNameOfWindow(THandle window) const
{
    auto it = windows_.find(window);
    return it == windows_.end() ? std::string() : it->second;
}

std::optional<TFileVersionInfo> LinuxOs::FileVersion(const std::string& fileName) const
{
    if (fileName.empty())
        return std::nullopt;
    const std::string key = normalisedPath(fileName);
    auto it = versions_.find(key);
    if (it != versions_.end())
        return it->second;
    if (key != normalisedPath(LibraryFileName()))
        return std::nullopt;
    // The build's version text: up to four numbers joined by ".".
    TFileVersionInfo version;
    std::uint16_t* parts[] = {&version.Major, &version.Minor, &version.Release, &version.Build};
    const std::string text = rtl::LibraryVersionText();
    std::size_t start = 0;
    for (auto* part : parts) {
        if (start > text.size())
            break;
        std::size_t dot = text.find('.', start);
        if (dot == std::string::npos)
            dot = text.size();
        *part = static_cast<std::uint16_t>(rtl::StrToIntDef(text.substr(start, dot - start), 0));
        start = dot + 1;
    }
    return version;
}

std::optional<TFileTime> LinuxOs::LastWriteTime(const std::string& fileName) const
{
    std::error_code ec;
    const auto written = fs::last_write_time(rtl::ToNativePath(fileName), ec);
    if (ec)
        return std::nullopt;
    const auto sinceUnixEpoch = std::chrono::file_clock::to_sys(written).time_since_epoch();
    const auto ticks = std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, kTicksPerSecond>>>(
                           sinceUnixEpoch).count() + kEpochDifference * kTicksPerSecond;
    if (ticks < 0)
        return std::nullopt;
    return static_cast<TFileTime>(ticks);
}

std::optional<TFileTime> LinuxOs::ToLocalFileTime(TFileTime utc) const
{
    if (utc > static_cast<TFileTime>(INT64_MAX))
        return std::nullopt;
    const std::int64_t seconds = static_cast<std::int64_t>(utc / kTicksPerSecond) - kEpochDifference;
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm fields{};
    if (!localtime_r(&t, &fields))
        return std::nullopt;
    std::int64_t local = 0;
    if (__builtin_add_overflow(static_cast<std::int64_t>(utc), fields.tm_gmtoff * kTicksPerSecond, &local) ||
        local < 0)
        return std::nullopt;
    return static_cast<TFileTime>(local);
}

std::string LinuxOs::AppDataFolder() const
{
    // The XDG base-directory rule: $XDG_DATA_HOME when it is an absolute path, else ~/.local/share.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
        return rtl::ExcludeTrailingPathDelimiter(xdg);
    if (const char* home = std::getenv("HOME"); home && *home)
        return rtl::IncludeTrailingPathDelimiter(home) + ".local/share";
    return {};
}

bool LinuxOs::ShellOpen(const std::string& fileName)
{
    openedFiles_.push_back(fileName);
    return rtl::PathExists(fileName);
}

bool LinuxOs::ShowHelpTopic(const std::string& helpFile, const std::string& topic)
{
    // Recorded, not shown: there is no help viewer here. It fails as the viewer would on a missing file.
    helpTopics_.emplace_back(helpFile, topic);
    return rtl::PathExists(helpFile);
}

std::string LinuxOs::BrowseForFolder(const std::string& caption, const std::string& root)
{
    // The root goes as the request's text: the browser offers it and the folders below it.
    return AskForPath(dkBrowseFolder, caption, root, {}, {}).value_or(std::string());
}

void LinuxOs::SetBusyCursor(bool busy)
{
    busy_ = busy;
    busyChanges_.push_back(busy);
}

std::string LinuxOs::ProgIdFromClsid(const std::string& clsid) const
{
    auto it = progIds_.find(rtl::UpperCase(clsid));
    return it == progIds_.end() ? std::string() : it->second;
}

void LinuxOs::RegisterModule(const std::string& moduleName, THandle handle)
{
    modules_[rtl::UpperCase(moduleName)] = handle;
}

void LinuxOs::RegisterWindow(THandle window, std::string moduleFileName)
{
    windows_[window] = std::move(moduleFileName);
}

void LinuxOs::SetFileVersion(const std::string& fileName, TFileVersionInfo version)
{
    versions_[normalisedPath(fileName)] = version;
}

void LinuxOs::RegisterProgId(const std::string& clsid, std::string progId)
{
    progIds_[rtl::UpperCase(clsid)] = std::move(progId);
}

}  // namespace sim
