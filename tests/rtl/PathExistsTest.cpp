/*
 * Asks five questions about a path for each kind of thing it can name: a file, a folder, a link, a
 * pipe or nothing. The entries are created in a temporary folder first, then each table row puts
 * all five questions to one path.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "rtl/Paths.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

TEST(Paths, WhatAPathNames)
{
    const test_support::TempFolder temp;
    const fs::path root = temp.Path();
    test_support::WriteBytes(root / "file.txt", "x");
    fs::create_directory(root / "folder");
    fs::create_symlink(root / "file.txt", root / "link-to-file");
    fs::create_symlink(root / "folder", root / "link-to-folder");
    // The target is never created, so whatever follows the link finds nothing. Only EntryExists,
    // which counts the link itself, answers true.
    fs::create_symlink(root / "gone", root / "dangling-link");
    // A pipe exists and is no folder, yet it is no regular file either, which separates
    // NonFolderExists from FileExists.
    ASSERT_EQ(mkfifo((root / "pipe").c_str(), 0600), 0);

    struct Case {
        std::string path;
        bool file, folder, anything, nonFolder, entry;
    };
    const std::string r = root.string() + "/";
    // A path that runs through a file as if it were a folder, and an empty path, simply answer
    // false.
    const std::vector<Case> cases = {
        // path                       file   folder any    non-folder entry
        {r + "file.txt",              true,  false, true,  true,  true},
        {r + "folder",                false, true,  true,  false, true},
        {r + "missing",               false, false, false, false, false},
        {r + "file.txt/inside",       false, false, false, false, false},
        {"",                          false, false, false, false, false},
        {r + "link-to-file",          true,  false, true,  true,  true},
        {r + "link-to-folder",        false, true,  true,  false, true},
        {r + "dangling-link",         false, false, false, false, true},
        {r + "pipe",                  false, false, true,  true,  true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(rtl::FileExists(c.path), c.file);
        EXPECT_EQ(rtl::FolderExists(c.path), c.folder);
        EXPECT_EQ(rtl::PathExists(c.path), c.anything);
        EXPECT_EQ(rtl::NonFolderExists(c.path), c.nonFolder);
        EXPECT_EQ(rtl::EntryExists(c.path), c.entry);
    }

    // A stored Windows path names the same file.
    const std::string windows = root.string() + "\\folder\\..\\file.txt";
    // The backslashes have to become separators before ".." can step back out of the folder.
    EXPECT_TRUE(rtl::FileExists(windows));
    EXPECT_TRUE(rtl::FolderExists(root.string() + "\\folder\\"));
}

}  // namespace
