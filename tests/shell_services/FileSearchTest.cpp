/*
 * Tests the file lookup and listing helpers on real temporary folder trees, then the small helpers
 * for file names, file times, module versions and colours. The search tests build a tree, run one
 * lookup and compare both the folder returned and the log, so the wording and order of log lines
 * are part of what is fixed here. Folders come back with their trailing delimiter, ready for a
 * file name to be appended. The time and module tests put a simulated operating system in place
 * for their own scope.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "rtl/DateTime.h"
#include "rtl/Version.h"
#include "shell_services/FileSearch.h"
#include "support/FileSearchTestSupport.h"

namespace {

using testsupport::TempTreeTest;
namespace fs = std::filesystem;

using FileSearchTest = TempTreeTest;

TEST_F(FileSearchTest, FirstFolderOfTheListWins)
{
    // Both folders hold the file, so the result depends on list order alone, and the log must show
    // that B was not tried after the hit in A.
    File("A/part.sldprt");
    File("B/part.sldprt");
    std::string found;
    rtl::TStringList log;
    ASSERT_TRUE(FindFileInFolders("part.sldprt", found, List({Path("A"), Path("B") + "/"}), false, log));
    EXPECT_EQ(found, Path("A") + "/");
    // Folders written with "\" are found too, and keep their delimiter.
    std::string windowsB = Path("B");
    // The search must accept the backslash form on this platform yet return it as the caller wrote
    // it, with a backslash added. Folder C was never created, so it also shows that a missing
    // folder does not stop the search.
    std::replace(windowsB.begin(), windowsB.end(), '/', '\\');
    std::string foundB;
    rtl::TStringList logB;
    ASSERT_TRUE(FindFileInFolders("part.sldprt", foundB, List({Path("C"), windowsB}), false, logB));
    EXPECT_EQ(foundB, windowsB + "\\");
    EXPECT_EQ(Lines(log), (std::vector<std::string>{"Checking for : " + Path("A/part.sldprt"),
                                                    "Found File: " + Path("A/part.sldprt")}));
}

TEST_F(FileSearchTest, RecursiveSearchIsDepthFirstInNameOrderAndLogsEveryStep)
{
    // The names mix cases on purpose: a_dir, notes.txt, Sub is the order when case is ignored,
    // whereas plain byte order would put Sub first.
    Folder("A/a_dir");
    File("A/notes.txt");
    File("A/Sub/Deeper/part.sldprt");
    File("A/Sub/z_later/part.sldprt");  // would match too, but Deeper comes first
    std::string found;
    rtl::TStringList log;
    ASSERT_TRUE(FindFileInFolders("part.sldprt", found, List({Path("A")}), true, log));
    EXPECT_EQ(found, Path("A/Sub/Deeper") + "/");
    const std::string a = Path("A");
    EXPECT_EQ(Lines(log), (std::vector<std::string>{
                              "Checking for : " + a + "/part.sldprt",
                              "Testing : a_dir",
                              "Folder Test : 16 | 16",
                              "Found folder : " + a + "/a_dir",
                              "Checking for : " + a + "/a_dir/part.sldprt",
                              "Testing : notes.txt",
                              "Folder Test : 32 | 32",
                              "Testing : Sub",
                              "Folder Test : 16 | 16",
                              "Found folder : " + a + "/Sub",
                              "Checking for : " + a + "/Sub/part.sldprt",
                              "Testing : Deeper",
                              "Folder Test : 16 | 16",
                              "Found folder : " + a + "/Sub/Deeper",
                              "Checking for : " + a + "/Sub/Deeper/part.sldprt",
                              "Found File: " + a + "/Sub/Deeper/part.sldprt",
                          }));
}

TEST_F(FileSearchTest, MissingFileFailsWithLastLogLineAndWithoutRecurseStaysInTheFolder)
{
    File("A/Sub/part.sldprt");
    // The two passes fail for different reasons: without recursion the file exists but lies one
    // level too deep, with recursion the name exists nowhere in the tree.
    for (bool recurse : {false, true}) {
        std::string found = "unchanged";
        rtl::TStringList log;
        const bool ok = FindFileInFolders(recurse ? "other.sldprt" : "part.sldprt", found,
                                          List({"", Path("A"), Path("missing")}), recurse, log);
        EXPECT_FALSE(ok);
        // A failed search leaves the caller's result untouched rather than clearing it.
        EXPECT_EQ(found, "unchanged");
        EXPECT_EQ(log[log.Count() - 1], std::string("Failed to find : ") + (recurse ? "other.sldprt" : "part.sldprt"));
        // The list starts with an empty entry, yet the first line is already about A, so empty
        // folders are passed over without a log line.
        EXPECT_EQ(log[0], "Checking for : " + Path("A/") + (recurse ? "other.sldprt" : "part.sldprt"));
        if (!recurse) {
            // The three lines are the check in A, the check in the missing folder and the final
            // failure.
            EXPECT_EQ(log.Count(), 3);  // one check per named folder, then the failure
        }
    }
}

TEST_F(FileSearchTest, LinkedFoldersAreNeverEntered)
{
    File("A/one.txt");
    File("A/Sub/two.txt");
    File("Outside/part.sldprt");
    // This link points back to its own ancestor, so a walk that followed it would go round without
    // end.
    fs::create_directory_symlink(Path("A"), Path("A/Sub/back"));
    // The file sought lies behind this link, so finding it would prove that the link had been
    // entered.
    fs::create_directory_symlink(Path("Outside"), Path("A/out"));
    fs::create_symlink(Path("Outside/part.sldprt"), Path("A/Sub/linked.txt"));
    std::string found;
    rtl::TStringList log;
    EXPECT_FALSE(FindFileInFolderTree("part.sldprt", Path("A"), true, found, log));
    EXPECT_THAT(Lines(log), ::testing::Contains("Folder link not searched : " + Path("A/out")));
    // 1040 is 1024 for the reparse point plus 16 for the folder, so testing the folder bit alone
    // would not tell a link from a real folder.
    EXPECT_THAT(Lines(log), ::testing::Contains("Folder Test : 1040 | 1040"));  // a folder and a reparse point
    EXPECT_THAT(Lines(log), ::testing::Not(::testing::Contains("Checking for : " + Path("A/out/part.sldprt"))));

    // A link to a file is listed like the file; links to folders are not followed.
    rtl::TStringList files;
    ListFilesRecursive(Path("A"), false, files);
    EXPECT_EQ(Lines(files), (std::vector<std::string>{Path("A/one.txt"), Path("A/Sub/linked.txt"), Path("A/Sub/two.txt")}));
    rtl::TStringList withLinks;
    // Here the folder links appear as entries of their own, A/out and A/Sub/back, but nothing
    // beneath them is listed.
    ListFilesAndFolderLinksRecursive(Path("A"), withLinks);
    EXPECT_EQ(Lines(withLinks), (std::vector<std::string>{Path("A/one.txt"), Path("A/out"), Path("A/Sub/back"),
                                                          Path("A/Sub/linked.txt"), Path("A/Sub/two.txt")}));
}

TEST_F(FileSearchTest, ListingIsInNameOrderWithSubFoldersWhereMetAndTodayOnlyFilters)
{
    File("T/b.txt");
    File("T/a/inner.txt");
    File("T/C.txt");
    File("T/old.txt");
    // Forty days back puts this file well outside today, while the other three have just been
    // written.
    fs::last_write_time(Path("T/old.txt"), fs::file_time_type::clock::now() - std::chrono::hours(24 * 40));
    rtl::TStringList all;
    // The trailing delimiter must not be doubled in the listed paths.
    ListFilesRecursive(Path("T") + "/", false, all);
    // Case is ignored in the order, so C.txt follows b.txt. Folder a sorts first, and its content
    // is listed at that point instead of after the files.
    EXPECT_EQ(Lines(all), (std::vector<std::string>{Path("T/a/inner.txt"), Path("T/b.txt"), Path("T/C.txt"),
                                                    Path("T/old.txt")}));
    rtl::TStringList today;
    ListFilesRecursive(Path("T"), true, today);
    EXPECT_EQ(Lines(today), (std::vector<std::string>{Path("T/a/inner.txt"), Path("T/b.txt"), Path("T/C.txt")}));
    rtl::TStringList none;
    // A folder that does not exist gives an empty list, not an exception.
    ListFilesRecursive(Path("missing"), false, none);
    EXPECT_EQ(none.Count(), 0);
}

TEST_F(FileSearchTest, SearchPathTriesTheNameItselfThenEachFolder)
{
    File("one/x.step");
    File("two/y.step");
    // The name and the extension are passed apart, and the folder alone comes back.
    std::string folder;
    // Lines may themselves hold ";"-separated folders; empty entries are skipped.
    ASSERT_TRUE(FindFolderOnSearchPath("y", ".step", List({"", Path("one") + ";;" + Path("two")}), folder));
    EXPECT_EQ(folder, Path("two") + "/");
    EXPECT_FALSE(FindFolderOnSearchPath("z", ".step", List({Path("one"), Path("two")}), folder));

    // The current folder belongs to the whole process. It is restored before the assertion,
    // because a failing ASSERT_TRUE returns at once and would leave later tests in the wrong
    // folder.
    const fs::path saved = fs::current_path();
    fs::current_path(Path("one"));
    // The list holds only "two", which has no x.step, so the hit must come from trying the bare
    // name in the current folder.
    const bool found = FindFolderOnSearchPath("x", ".step", List({Path("two")}), folder);
    fs::current_path(saved);
    ASSERT_TRUE(found);
    EXPECT_EQ(folder, Path("one") + "/");
}

TEST_F(FileSearchTest, ModelFileWithCrossReferencePathNeverSearchesTheList)
{
    File("lib/R0805.step");
    const auto folders = List({Path("lib")});
    std::string folder;
    rtl::TStringList log;
    // The name carries its own folder and the first flag is set, so that folder is used and the
    // list is left alone, even though lib does hold R0805.step. The file is not there, so the call
    // fails, but the folder is still filled in.
    EXPECT_FALSE(LocateModelFile(Path("xref/R0805"), ".step", folders, true, true, folder, log));
    EXPECT_EQ(Lines(log), std::vector<std::string>{"Using PartXref"});
    EXPECT_EQ(folder, Path("xref") + "/");

    rtl::TStringList searchLog;
    // With the same first flag, a name without a folder goes through the normal list search.
    ASSERT_TRUE(LocateModelFile("R0805", ".step", folders, true, false, folder, searchLog));
    EXPECT_EQ(searchLog[0], "Looking for : R0805.step");
    EXPECT_EQ(searchLog[searchLog.Count() - 1], "Found File: " + Path("lib/R0805.step"));
    EXPECT_EQ(folder, Path("lib") + "/");

    // Without the cross-reference flag a name with a folder is searched for in the list.
    rtl::TStringList plainLog;
    EXPECT_FALSE(LocateModelFile(Path("xref/R0805"), ".step", folders, false, false, folder, plainLog));
    EXPECT_EQ(plainLog[0], "Looking for : " + Path("xref/R0805") + ".step");
    // Although the search failed, the folder is again the one taken from the name.
    EXPECT_EQ(folder, Path("xref") + "/");
}

TEST_F(FileSearchTest, PartFileExtensionChoice)
{
    File("one/both.sldprt");
    File("one/both.sldasm");
    File("two/asm.sldasm");
    File("two/only.sldasm");
    const auto folders = List({Path("one"), Path("two")});
    // Inputs come first, then the expected result, extension and folder. The first extension tried
    // is .sldprt in every case; second may be empty.
    struct Case {
        std::string baseName, second;
        bool mustExist, expected;
        std::string extension, folder;
    };
    // Taking "both", the .sldprt is found in folder one and wins over the .sldasm beside it. "asm"
    // has no .sldprt in either folder, so the second extension finds it in two, and with no second
    // extension it fails. A failed list search leaves both outputs empty, but "two/gone" still
    // reports the folder written in the name.
    const Case cases[] = {
        {"asm", ".sldasm", true, true, ".sldasm", Path("two") + "/"},
        {"both", ".sldasm", true, true, ".sldprt", Path("one") + "/"},
        {"asm", "", true, false, "", ""},
        {"nothing", ".sldasm", true, false, "", ""},
        // A name with a folder is taken untested unless it must exist.
        {Path("nowhere/part"), ".sldasm", false, true, ".sldprt", Path("nowhere") + "/"},
        {Path("two/only"), ".sldasm", true, true, ".sldasm", Path("two") + "/"},
        {Path("two/gone"), ".sldasm", true, false, "", Path("two") + "/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.baseName + c.second);
        std::string folder, extension;
        EXPECT_EQ(LocatePartFile(c.baseName, ".sldprt", c.second, folders, c.mustExist, false, folder, extension),
                  c.expected);
        EXPECT_EQ(extension, c.extension);
        EXPECT_EQ(folder, c.folder);
    }
}

TEST(FileNames, OnlyTheExtensionAtTheEndIsRemoved)
{
    // A dot counts only in the last path element, so "/dir.v2/name" stays whole, and only the last
    // extension goes: "x.stepped.step" becomes "x.stepped".
    const std::pair<const char*, const char*> removeCases[] = {
        {"PART.SLDPRT", "PART"},
        {"NODOT", "NODOT"},
        {"x.stepped.step", "x.stepped"},
        {"C:\\M.step\\a.step", "C:\\M.step\\a"},
        {"/dir.v2/name", "/dir.v2/name"},
    };
    for (const auto& [text, expected] : removeCases)
        EXPECT_EQ(RemoveFileExtension(text), expected) << text;
    EXPECT_EQ(FileNameWithoutExtension("C:\\Parts\\R0805.sldprt"), "R0805");
    // One extension is removed per call, so a doubled one leaves the first behind.
    EXPECT_EQ(FileNameWithoutExtension("/parts/R0805.sldprt.sldprt"), "R0805.sldprt");
    EXPECT_EQ(BaseFileName("/p.q/A.B.c"), "A.B");
}

TEST(FileTimes, ConvertToLocalDateTimeToTheMillisecond)
{
    // POSIX zone texts count hours west of UTC as positive, hence -2 for a zone that is two hours
    // ahead.
    testsupport::ScopedTimeZone zone("<+02>-2");  // two hours east of UTC
    ScopedOsServices os(std::make_shared<sim::LinuxOs>());
    // 2020-01-01 00:00:01.234567 UTC.
    const TFileTime newYear = 132223104000000000ULL + 12345670ULL;
    int y, m, d, h, n, s, ms;
    const rtl::TDateTime dt = FileTimeToDateTime(newYear);
    rtl::DecodeDate(dt, y, m, d);
    rtl::DecodeTime(dt, h, n, s, ms);
    EXPECT_EQ((std::vector<int>{y, m, d, h, n, s, ms}), (std::vector<int>{2020, 1, 1, 2, 0, 1, 234}));
    // Before the date-time origin the whole days count down and the time of day still counts up.
    const TFileTime early = 0;  // 1601-01-01 00:00 UTC
    rtl::DecodeDate(FileTimeToDateTime(early), y, m, d);
    rtl::DecodeTime(FileTimeToDateTime(early), h, n, s, ms);
    EXPECT_EQ((std::vector<int>{y, m, d, h}), (std::vector<int>{1601, 1, 1, 2}));
    // A value with the top bit set is out of range and gives 0.0 instead of a wrapped date.
    EXPECT_EQ(FileTimeToDateTime(0x8000000000000000ULL), 0.0);
    EXPECT_EQ(FileTimeToDateTime(0x7FFFFFFFFFFFFFFFULL), 0.0);  // past year 9999
}

TEST(Modules, VersionTextsAndLibraryPath)
{
    auto os = std::make_shared<sim::LinuxOs>();
    ScopedOsServices scoped(os);
    os->RegisterWindow(7, "/opt/host/host.exe");
    os->SetFileVersion("/opt/host/host.exe", {17, 1, 9, 592});
    os->RegisterWindow(8, "/opt/host/plain.dll");
    EXPECT_EQ(GetModuleVersionText(7), "17.1.9");
    EXPECT_EQ(GetModuleVersionText(8), "");
    EXPECT_EQ(GetModuleVersionText(9), "");
    EXPECT_EQ(ModuleFileNameOfWindow(7), "/opt/host/host.exe");

    // The library's own version comes from the build.
    const std::string build = rtl::LibraryVersionText();
    // The library's own version follows the same rule, so the expected text is the build's text up
    // to its last dot.
    EXPECT_EQ(GetPluginVersionText(), build.substr(0, build.rfind('.')));
    EXPECT_TRUE(fs::exists(GetPluginFilePath(false)));

    // Paths are never cut short, however long.
    const std::string longFolder = "/" + std::string(250, 'f') + "/";
    // The folder has 252 characters and the file name 10. The 262 together exceed the classic
    // Windows limit of 260, so a fixed buffer of that size would cut the path.
    os->SetLibraryFileName(longFolder + "vantrel.so");
    EXPECT_EQ(GetPluginFilePath(false), longFolder + "vantrel.so");
    EXPECT_EQ(GetPluginFilePath(true), longFolder);

    os->RegisterModule("WorkspaceManager.DLL", 0x1234);
    // Module names are matched without regard to case.
    EXPECT_EQ(ModuleHandleByName("workspacemanager.dll"), 0x1234u);
}

TEST(Colours, PackedAndSplit)
{
    // Red sits in the lowest byte and blue in the highest of the three: 255, 128, 0 become FF, 80
    // and 00, read from the right.
    EXPECT_EQ(RgbToColor(255, 128, 0), 0x0080FFu);
    // 127.5 and 128.5 both become 128, the even neighbour, and 0.4 becomes 0.
    EXPECT_EQ(RgbToColor(127.5, 128.5, 0.4), 0x008080u);  // halves to even
    double r, g, b;
    ColorToRgbFractions(0x0080FF, r, g, b);
    EXPECT_DOUBLE_EQ(r, 1.0);
    // 128 divided by 255 is about 0.50196.
    EXPECT_NEAR(g, 0.502, 0.001);
    EXPECT_DOUBLE_EQ(b, 0.0);
    std::uint8_t rb, gb, bb;
    // The top byte, 0x12, is ignored; the other three are split off starting from the lowest.
    ColorToBytes(0x12345678, rb, gb, bb);
    EXPECT_EQ((std::vector<int>{rb, gb, bb}), (std::vector<int>{0x78, 0x56, 0x34}));
}

}  // namespace
