#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

#include "rtl/Exception.h"
#include "rtl/TextFile.h"
#include "support/FileBytes.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// Hands out the numbers given, in turn.
struct Guesses {
    std::vector<std::uint64_t> numbers;
    std::size_t next = 0;
    std::uint64_t operator()() { return numbers.at(next++); }
};

}  // namespace

TEST(WriteFileAtomic, TakenTemporaryNamesAreNeverFollowedOrReused)
{
    const test_support::TempFolder temp("vantrel-atomic");
    const fs::path target = temp.Path() / "settings.json";
    const fs::path victim = temp.Path() / "victim.txt";
    std::ofstream(victim) << "keep me";
    // Another user plants a link, and then a file, at the names the writer will guess first.
    fs::create_symlink(victim, temp.Path() / ".settings.json.tmp1");
    std::ofstream(temp.Path() / ".settings.json.tmp2") << "theirs";
    ASSERT_EQ(::mkfifo((temp.Path() / ".settings.json.tmp3").c_str(), 0600), 0);

    Guesses guesses{{1, 2, 3, 4}};
    rtl::WriteFileAtomic(target, "new content", std::ref(guesses));

    EXPECT_EQ(guesses.next, 4u) << "each taken name costs one more guess";
    EXPECT_EQ(test_support::ReadFileBytes(target), "new content");
    EXPECT_FALSE(fs::is_symlink(target));
    EXPECT_EQ(test_support::ReadFileBytes(victim), "keep me");
    EXPECT_TRUE(fs::is_symlink(temp.Path() / ".settings.json.tmp1"));
    EXPECT_EQ(test_support::ReadFileBytes(temp.Path() / ".settings.json.tmp2"), "theirs");
    EXPECT_FALSE(fs::exists(temp.Path() / ".settings.json.tmp4")) << "the temporary file was renamed";
}

TEST(WriteFileAtomic, FailuresNameTheFileAndLeaveNothingBehind)
{
    const test_support::TempFolder temp("vantrel-atomic");
    const fs::path target = temp.Path() / "out.txt";
    // Every guess taken: the writer gives up instead of following or overwriting any of them.
    std::ofstream(temp.Path() / ".out.txt.tmp7") << "taken";
    try {
        rtl::WriteFileAtomic(target, "x", [] { return std::uint64_t{7}; });
        FAIL() << "a write with no free name should fail";
    } catch (const rtl::EInOutError& e) {
        EXPECT_NE(std::string(e.what()).find(target.string()), std::string::npos) << e.what();
    }
    EXPECT_FALSE(fs::exists(target));

    // A folder in the target's place: the write fails and its temporary file goes.
    fs::create_directory(target);
    EXPECT_THROW(rtl::WriteFileAtomic(target, "x"), rtl::EInOutError);
    EXPECT_EQ(std::distance(fs::directory_iterator(temp.Path()), fs::directory_iterator()), 2);
}

// Only a regular file (or a link to one) is read, up to a limit; a FIFO is refused without blocking.
TEST(ReadRegularFile, RefusesWhatIsNoFileAndWhatIsTooLarge)
{
    const test_support::TempFolder temp("vantrel-read");
    const fs::path file = temp.Path() / "board.json";
    std::ofstream(file) << "0123456789";
    fs::create_symlink(file, temp.Path() / "link.json");
    ASSERT_EQ(::mkfifo((temp.Path() / "fifo").c_str(), 0600), 0);

    EXPECT_EQ(rtl::ReadRegularFile(file, 10), "0123456789");
    EXPECT_EQ(rtl::ReadRegularFile(temp.Path() / "link.json", 10), "0123456789");
    const struct {
        fs::path path;
        std::uintmax_t limit;
        const char* fault;
    } refused[] = {
        {file, 9, "larger than 9 bytes"},
        {temp.Path() / "fifo", 100, "is a FIFO"},
        {"/dev/zero", 100, "is a device"},
        {temp.Path(), 100, "is a folder"},
        {temp.Path() / "missing.json", 100, "No such file"},
    };
    for (const auto& c : refused) {
        try {
            rtl::ReadRegularFile(c.path, c.limit);
            ADD_FAILURE() << c.path << " was read";
        } catch (const rtl::EInOutError& e) {
            EXPECT_NE(std::string(e.what()).find(c.path.filename().string()), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.fault), std::string::npos) << e.what();
        }
    }
}

// Saving through a link replaces the file it names, in that file's folder, and keeps the link; a link to
// what is not a regular file is refused and left alone.
TEST(WriteFileAtomic, WritesThroughALinkAndKeepsIt)
{
    const test_support::TempFolder temp("vantrel-link");
    fs::create_directory(temp.Path() / "real");
    const fs::path target = temp.Path() / "real" / "Board.PcbDoc";
    std::ofstream(target) << "before";
    const fs::path link = temp.Path() / "Board.PcbDoc";
    fs::create_symlink("real/Board.PcbDoc", link);

    rtl::WriteFileAtomic(link, "after");
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(test_support::ReadFileBytes(target), "after");
    rtl::WriteFilesAtomic({{link, "pair"}});
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(test_support::ReadFileBytes(target), "pair");

    // A dangling link makes its target.
    fs::create_symlink("real/New.PcbDoc", temp.Path() / "New.PcbDoc");
    rtl::WriteFileAtomic(temp.Path() / "New.PcbDoc", "new");
    EXPECT_EQ(test_support::ReadFileBytes(temp.Path() / "real" / "New.PcbDoc"), "new");

    const fs::path toFolder = temp.Path() / "folder-link";
    fs::create_directory_symlink("real", toFolder);
    EXPECT_THROW(rtl::WriteFileAtomic(toFolder, "x"), rtl::EInOutError);
    EXPECT_TRUE(fs::is_symlink(toFolder));
    EXPECT_EQ(std::distance(fs::directory_iterator(temp.Path() / "real"), fs::directory_iterator()), 2);
}

// A text handed over in pieces lands whole; a writer that raises part-way leaves the old file and no
// temporary file, and its exception passes on.
TEST(WriteFileAtomicStreamed, WritesThePiecesOrLeavesTheFileAsItWas)
{
    const test_support::TempFolder temp("vantrel-atomic");
    const fs::path target = temp.Path() / "doc.json";
    rtl::WriteFileAtomicStreamed(target, [](const rtl::ByteSink& sink) {
        sink("first ");
        sink("");
        sink("second");
    });
    EXPECT_EQ(test_support::ReadFileBytes(target), "first second");

    EXPECT_THROW(rtl::WriteFileAtomicStreamed(target,
                                              [](const rtl::ByteSink& sink) {
                                                  sink("half of a new text");
                                                  throw std::runtime_error("the writer failed");
                                              }),
                 std::runtime_error);
    EXPECT_EQ(test_support::ReadFileBytes(target), "first second");
    EXPECT_EQ(std::distance(fs::directory_iterator(temp.Path()), fs::directory_iterator()), 1)
        << "the temporary file is gone";
}
