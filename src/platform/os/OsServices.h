#pragma once
// Operating-system services the extension relies on: modules and their file versions, file times,
// the user's data folder, the shell's "Open" verb and folder browser, the clipboard, the busy cursor,
// the class-identifier lookup and COM on the calling thread. One implementation is installed per process; tests install their own.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "rtl/ServiceSlot.h"

// A window or module handle; 0 is "no handle".
using THandle = std::uintptr_t;

// A file time: 100-nanosecond intervals since 1601-01-01 (UTC, or local after conversion).
using TFileTime = std::uint64_t;

// The four numbers of a file version resource.
struct TFileVersionInfo {
    std::uint16_t Major = 0;
    std::uint16_t Minor = 0;
    std::uint16_t Release = 0;
    std::uint16_t Build = 0;
};

class IOsServices {
public:
    virtual ~IOsServices() = default;

    // Full path of the file the running library was loaded from, and of the host's executable.
    virtual std::string LibraryFileName() const = 0;
    virtual std::string HostExecutableFileName() const = 0;
    // Handle of a loaded module found by its name (without regard to case); 0 when it is not loaded.
    virtual THandle ModuleHandle(const std::string& moduleName) const = 0;
    // File name of the module that owns the window; empty for an unknown window.
    virtual std::string ModuleFileNameOfWindow(THandle window) const = 0;
    // The version resource of a file; nothing when the file has none.
    virtual std::optional<TFileVersionInfo> FileVersion(const std::string& fileName) const = 0;

    // The time of a file's last write, and a UTC file time moved to the local time zone.
    virtual std::optional<TFileTime> LastWriteTime(const std::string& fileName) const = 0;
    virtual std::optional<TFileTime> ToLocalFileTime(TFileTime utc) const = 0;

    // The user's application-data folder without a trailing delimiter; empty when there is none.
    virtual std::string AppDataFolder() const = 0;

    // Opens the file in its associated program; False when the shell refused.
    virtual bool ShellOpen(const std::string& fileName) = 0;
    // Opens the compiled HTML help file at the topic; False when it could not be shown.
    virtual bool ShowHelpTopic(const std::string& helpFile, const std::string& topic) = 0;
    // The folder browser: file-system folders only, below root when root is not empty.
    // The chosen folder, or empty when the user cancelled.
    virtual std::string BrowseForFolder(const std::string& caption, const std::string& root) = 0;

    virtual void SetClipboardText(const std::string& text) = 0;
    virtual std::string ClipboardText() const = 0;

    virtual void SetBusyCursor(bool busy) = 0;
    virtual bool BusyCursor() const = 0;

    // The width of a vertical scroll bar in pixels (the system metric).
    virtual int VerticalScrollBarWidth() const = 0;

    // The program identifier registered for a class identifier given as "{xxxxxxxx-xxxx-xxxx-xxxx-
    // xxxxxxxxxxxx}"; empty when none is registered.
    virtual std::string ProgIdFromClsid(const std::string& clsid) const = 0;

    // COM for the calling thread. Each initialise is to be matched by an uninitialise; a second
    // initialise on the same thread only counts up.
    virtual void CoInitialize() = 0;
    virtual void CoUninitialize() = 0;

    // Per-user protection of a secret: the value that ProtectForCurrentUser makes can be read back only
    // by the same user (authenticated encryption under a key of that user). rtl::Exception when the text
    // cannot be protected.
    virtual std::string ProtectForCurrentUser(const std::string& text) = 0;
    // The text of a value protected for this user; nothing when the value is not one (another format,
    // another user's or key's, damaged, or no key).
    virtual std::optional<std::string> UnprotectForCurrentUser(const std::string& value) = 0;
};

// The installed services; the program installs them at start.
rtl::ServiceSlot<std::shared_ptr<IOsServices>>& OsServicesSlot();
// The installed services; rtl::Exception when none are installed.
inline IOsServices& OsServices() { return *OsServicesSlot().Required(); }
using ScopedOsServices = rtl::ScopedServiceOf<OsServicesSlot>;
