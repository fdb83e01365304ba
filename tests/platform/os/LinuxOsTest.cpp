/*
 * Checks the Linux implementation of the operating system services: file times, file versions, the
 * data folder, and module lookup. The fixture supplies the object under test and a temporary file
 * tree. Environment variables and the time zone belong to the whole process, so they are changed
 * only through scoped helpers.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "rtl/Version.h"
#include "support/FileSearchTestSupport.h"

namespace {

using testsupport::ScopedEnv;
using testsupport::TempTreeTest;
namespace fs = std::filesystem;

using LinuxOsTest = TempTreeTest;

TEST_F(LinuxOsTest, FileTimesCountFrom1601AndShiftByTheZoneOffset)
{
    const std::string file = File("t.txt");
    const auto newYear2020 = std::chrono::sys_days{std::chrono::year{2020} / 1 / 1};
    fs::last_write_time(file, std::chrono::file_clock::from_sys(std::chrono::sys_seconds{newYear2020}));
    // File times count steps of 100 ns: 1601 to 2020 is 153036 days, or 13222310400 seconds, times
    // 10000000.
    EXPECT_EQ(os_->LastWriteTime(file), std::optional<TFileTime>(132223104000000000ULL));
    EXPECT_EQ(os_->LastWriteTime(Path("absent")), std::nullopt);

    // POSIX zone strings count hours west of Greenwich as positive, hence 3:30 for a zone labelled
    // -0330. Local time is 12600 seconds earlier, which is 126000000000 steps.
    testsupport::ScopedTimeZone zone("<-0330>3:30");  // three and a half hours west of UTC
    EXPECT_EQ(os_->ToLocalFileTime(132223104000000000ULL),
              std::optional<TFileTime>(132223104000000000ULL - 126000000000ULL));
    EXPECT_EQ(os_->ToLocalFileTime(0), std::nullopt);  // before the earliest file time
    EXPECT_EQ(os_->ToLocalFileTime(0xFFFFFFFFFFFFFFFFULL), std::nullopt);
}

TEST_F(LinuxOsTest, FileVersionsAreFoundHoweverThePathIsSpelt)
{
    const std::string dll = File("bin/host.dll");
    os_->SetFileVersion(dll, {17, 1, 9, 592});
    // The version was registered under the plain path, so this finds it only if both spellings are
    // reduced to one form.
    const auto version = os_->FileVersion(Path("bin/../bin/./host.dll"));
    ASSERT_TRUE(version);
    EXPECT_EQ((std::vector<int>{version->Major, version->Minor, version->Release, version->Build}),
              (std::vector<int>{17, 1, 9, 592}));
    EXPECT_FALSE(os_->FileVersion(File("bin/other.dll")));
    EXPECT_FALSE(os_->FileVersion(""));

    const auto own = os_->FileVersion(os_->LibraryFileName());
    ASSERT_TRUE(own);
    EXPECT_EQ(std::to_string(own->Major) + "." + std::to_string(own->Minor) + "." + std::to_string(own->Release) +
                  "." + std::to_string(own->Build),
              rtl::LibraryVersionText());
}

TEST_F(LinuxOsTest, DataFolderFollowsTheBaseDirectoryRule)
{
    ScopedEnv home("HOME", "/home/user");
    {
        // The trailing slash is dropped from the result.
        ScopedEnv xdg("XDG_DATA_HOME", "/xdg/data/");
        EXPECT_EQ(os_->AppDataFolder(), "/xdg/data");
    }
    {
        ScopedEnv xdg("XDG_DATA_HOME", "relative/data");  // only absolute paths count
        EXPECT_EQ(os_->AppDataFolder(), "/home/user/.local/share");
    }
}

TEST_F(LinuxOsTest, ModulesAndExecutable)
{
    EXPECT_NE(os_->ModuleHandle("libc.so.6"), 0u);  // loaded into every process here
    EXPECT_EQ(os_->ModuleHandle("NotLoaded.DLL"), 0u);
    // A registered name is found in any case and yields the handle given here.
    os_->RegisterModule("NotLoaded.DLL", 42);
    EXPECT_EQ(os_->ModuleHandle("notloaded.dll"), 42u);
    EXPECT_TRUE(fs::path(os_->HostExecutableFileName()).is_absolute());
    EXPECT_TRUE(fs::exists(os_->LibraryFileName()));
}

}  // namespace
