#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "rtl/Exception.h"
#include "rtl/TextFile.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

TEST(AtomicWrites, FilesThatBelongTogetherAreReplacedTogetherOrNotAtAll)
{
    const test_support::TempFolder temp("vantrel-atomic");
    const fs::path board = temp.Path() / "b.emn";
    const fs::path library = temp.Path() / "b.emp";
    rtl::WriteFilesAtomic({{board, "board 1"}, {library, "library 1"}});
    EXPECT_EQ(test_support::ReadBytes(board), "board 1");
    EXPECT_EQ(test_support::ReadBytes(library), "library 1");
    rtl::WriteFilesAtomic({{board, "board 2"}, {library, "library 2"}});
    EXPECT_EQ(test_support::ReadBytes(board), "board 2");
    EXPECT_EQ(test_support::ReadBytes(library), "library 2");

    // A folder in the second file's place: the first keeps its content, a new first file goes again,
    // and no temporary or kept file stays behind.
    const fs::path blocked = temp.Path() / "c.emp";
    fs::create_directories(blocked / "inside");
    EXPECT_THROW(rtl::WriteFilesAtomic({{board, "board 3"}, {blocked, "library 3"}}), rtl::EInOutError);
    EXPECT_EQ(test_support::ReadBytes(board), "board 2");
    EXPECT_THROW(rtl::WriteFilesAtomic({{temp.Path() / "new.emn", "new"}, {blocked, "x"}}), rtl::EInOutError);
    EXPECT_EQ(test_support::NamesIn(temp.Path()), (std::vector<std::string>{"b.emn", "b.emp", "c.emp"}));

    // A file that cannot even be created leaves everything alone.
    EXPECT_THROW(rtl::WriteFilesAtomic({{board, "board 4"}, {temp.Path() / "missing" / "x.emp", "x"}}),
                 rtl::EInOutError);
    EXPECT_EQ(test_support::ReadBytes(board), "board 2");
    EXPECT_EQ(test_support::NamesIn(temp.Path()), (std::vector<std::string>{"b.emn", "b.emp", "c.emp"}));
}

}  // namespace
