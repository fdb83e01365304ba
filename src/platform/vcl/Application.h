#pragma once
// The application object of the extension's form library: the help file its dialogs open and the
// window that owns its forms and message boxes (the host's main window once the extension is loaded).
#include <cstdint>
#include <string>
#include <utility>

class TApplication {
public:
    const std::string& HelpFile() const { return helpFile_; }
    void SetHelpFile(std::string helpFile) { helpFile_ = std::move(helpFile); }
    std::uintptr_t Handle() const { return handle_; }
    void SetHandle(std::uintptr_t handle) { handle_ = handle; }
    // Lets the window messages waiting for the user-interface thread run (the installed message pump).
    void ProcessMessages();

private:
    std::string helpFile_;
    std::uintptr_t handle_ = 0;
};

// The one application object of the process.
TApplication& Application();
