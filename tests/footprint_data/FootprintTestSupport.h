/*
 * Gives a test named files in a temporary folder and a dialog responder that is in force while the
 * fixture lives. GoogleTest builds a new fixture for each test, so queued answers and recorded
 * requests do not carry over.
 */
#pragma once
// Temporary files and scripted dialogs for the footprint data tests.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/vcl/sim/RecordingResponder.h"
#include "support/TempFolder.h"

class FootprintFilesTest : public ::testing::Test {
protected:
    std::string File(const std::string& name) const { return (temp_.Path() / name).string(); }
    void Write(const std::string& name, const std::string& bytes) const
    {
        // Binary mode keeps \r\n and byte-order marks exactly as given, so tests can compare whole
        // files byte for byte.
        std::ofstream(File(name), std::ios::binary) << bytes;
    }
    std::string Read(const std::string& name) const
    {
        std::ifstream in(File(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void WriteProtect(const std::string& name) const
    {
        namespace fs = std::filesystem;
        fs::permissions(File(name), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
    }
    const std::vector<DialogRequest>& Asked() const { return dialogs_->Requests(); }

    test_support::TempFolder temp_{"vantrel-footprint"};
    // Must stay declared before scope_, which is initialised from it.
    std::shared_ptr<sim::RecordingResponder> dialogs_ = std::make_shared<sim::RecordingResponder>();
    sim::ScopedResponder scope_{dialogs_};
};
