#pragma once
// A temporary folder tree and a fresh set of operating-system services for each test.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/os/sim/LinuxOs.h"
#include "platform/vcl/sim/RecordingResponder.h"
#include "rtl/StringList.h"

namespace testsupport {

namespace fs = std::filesystem;

// Sets an environment variable for a scope and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name)
    {
        if (const char* old = std::getenv(name))
            old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv()
    {
        if (old_)
            setenv(name_.c_str(), old_->c_str(), 1);
        else
            unsetenv(name_.c_str());
    }

private:
    std::string name_;
    std::optional<std::string> old_;
};

// A fixed time zone for a scope, e.g. "<+02>-2" for two hours east of UTC.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone) : env_("TZ", zone) { tzset(); }

private:
    // Members end in reverse order: the old TZ is back before tzset reads it again.
    struct Reread {
        ~Reread() { tzset(); }
    } reread_;
    ScopedEnv env_;
};

class TempTreeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "vantrel-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
    }
    void TearDown() override
    {
        std::error_code ec;
        fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(root_, ec);
    }

    // Path below the temporary root, written with "/".
    std::string Path(const std::string& relative) const { return (root_ / relative).string(); }
    std::string Folder(const std::string& relative) const
    {
        fs::create_directories(root_ / relative);
        return Path(relative);
    }
    std::string File(const std::string& relative, const std::string& content = "x") const
    {
        fs::create_directories((root_ / relative).parent_path());
        std::ofstream(root_ / relative, std::ios::binary) << content;
        return Path(relative);
    }
    static std::string Read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static rtl::TStringList List(const std::vector<std::string>& lines)
    {
        rtl::TStringList list;
        for (const auto& line : lines)
            list.Add(line);
        return list;
    }
    static std::vector<std::string> Lines(const rtl::TStringList& list)
    {
        return std::vector<std::string>(list.begin(), list.end());
    }

    fs::path root_;
    std::shared_ptr<sim::LinuxOs> os_ = std::make_shared<sim::LinuxOs>();
    ScopedOsServices scopedOs_{os_};
    std::shared_ptr<sim::RecordingResponder> dialogs_ = std::make_shared<sim::RecordingResponder>();
    sim::ScopedResponder scopedDialogs_{dialogs_};
};

}  // namespace testsupport
