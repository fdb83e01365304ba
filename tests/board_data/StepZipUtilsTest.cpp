/*
 * Packs named string lists into zip bundles and checks what the listing, counting, extracting and
 * validating helpers then say about those files. CreateZipFromStringLists writes most of the
 * bundles into the fixture's temporary folder, and the reading helpers open the same path
 * afterwards, so both sides are tested against each other. A few tests put plain bytes, an empty
 * file or a folder there instead, to reach the failure results. Dialog boxes go to a recording
 * responder, so a test can assert that a box came up or that none did.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "board_data/StepZipUtils.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/sim/RecordingResponder.h"
#include "platform/zip/ZipKit.h"
#include "rtl/StringList.h"
#include "support/FileBytes.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

using Entry = std::pair<std::string, std::vector<std::string>>;

// Named text lists as the placement list hands them over: the name, the text as the line's object.
rtl::TStringList itemsOf(std::initializer_list<Entry> entries)
{
    rtl::TStringList items;
    for (const auto& [name, lines] : entries) {
        // A fresh list per entry is needed because the item keeps the pointer; one list reused
        // across the loop would give all names the same text.
        auto text = std::make_shared<rtl::TStringList>();
        for (const auto& line : lines)
            text->Add(line);
        items.AddObject(name, text);
    }
    return items;
}

std::vector<std::string> entryNames(const std::string& bundle)
{
    rtl::TStringList names;
    ListZipEntries(bundle, names);
    return {names.begin(), names.end()};
}

class StepZipUtils : public ::testing::Test {
protected:
    // The name may hold folders, as in "out/Demo.EMZ"; the path is just composed and nothing is
    // created on disk.
    std::string path(const std::string& name) const { return (folder.Path() / name).string(); }

    test_support::TempFolder folder{"vantrel-step-bundle"};
    std::shared_ptr<sim::RecordingResponder> responder = std::make_shared<sim::RecordingResponder>();
    // Must stay below responder: members are initialised in order of declaration, and the scope
    // takes the pointer.
    ScopedDialogResponder responderScope{responder};
};

TEST_F(StepZipUtils, ABundleIsValidWhenItsStepEntriesMatchTheLinesOfItsList)
{
    struct Case {
        const char* name;
        rtl::TStringList items;
        bool valid;
    };
    // Validity compares two counts. Three models against three lines pass; "DIP8.STEP" makes it
    // four against three, so the extension matches in any case. Without models and without a list
    // the bundle passes, while a one-line list with no models fails as 0 against 1.
    const std::vector<Case> cases = {
        {"three models, three lines",
         itemsOf({{"SOIC8.step", {"ISO-10303-21;", "END-ISO-10303-21;"}},
                  {"TO220.step", {"ISO-10303-21;"}},
                  {"HDR1X4.step", {"ISO-10303-21;"}},
                  {"Demo.PCO", {"SOIC8 line", "TO220 line", "HDR1X4 line"}}}),
         true},
        {"a fourth model in upper case",
         itemsOf({{"SOIC8.step", {"a"}},
                  {"TO220.step", {"b"}},
                  {"HDR1X4.step", {"c"}},
                  {"DIP8.STEP", {"d"}},
                  {"Demo.PCO", {"1", "2", "3"}}}),
         false},
        {"neither models nor a list", itemsOf({{"readme.txt", {"nothing to see"}}}), true},
        {"a list without models", itemsOf({{"Demo.PCO", {"1"}}}), false},
    };
    for (const Case& c : cases) {
        // The cases share one file name, so each write replaces the bundle of the case before.
        const std::string bundle = path("Demo.EMZ");
        ASSERT_TRUE(CreateZipFromStringLists(bundle, c.items)) << c.name;
        EXPECT_EQ(ValidateZipAgainstList(bundle, ".step", ".PCO"), c.valid) << c.name;
    }
    // Looks at the bundle the last case left, which holds just Demo.PCO. A readable zip without a
    // match counts 0, unlike the -1 for a file that cannot be read.
    EXPECT_EQ(CountZipEntriesWithExt(path("Demo.EMZ"), ".STEP"), 0);
    EXPECT_TRUE(responder->Requests().empty());
}

TEST_F(StepZipUtils, WritingOverAnExistingFileReplacesIt)
{
    const std::string bundle = path("Board.EMZ");
    // The unnamed stream closes at the end of this statement, so the bytes are on disk before the
    // bundle is written over them.
    std::ofstream(bundle, std::ios::binary) << "not a zip archive at all";
    ASSERT_TRUE(CreateZipFromStringLists(bundle, itemsOf({{"R0603.step", {"old"}}, {"C0603.step", {"old"}}})));
    ASSERT_TRUE(CreateZipFromStringLists(bundle, itemsOf({{"SOIC8.step", {"new"}}})));
    EXPECT_EQ(entryNames(bundle), std::vector<std::string>{"SOIC8.step"});
    rtl::TStringList text;
    EXPECT_TRUE(ExtractListFromZip(bundle, "SOIC8.step", text));
    // Each line is stored with CR LF after it, the last one included.
    EXPECT_EQ(text.Text(), "new\r\n");
}

TEST_F(StepZipUtils, AFolderThatCannotBeMadeEndsTheWritingWithABox)
{
    // A file where a folder of the path should be: no one can make that folder.
    std::ofstream(path("blocker"), std::ios::binary) << "x";
    // "/sub/" is appended as text to keep the trailing slash, because the message is expected to
    // quote the folder with it.
    const std::string target = path("blocker") + "/sub/";
    ASSERT_FALSE(CreateZipFromStringLists(target + "Demo.EMZ", itemsOf({{"SOIC8.step", {"a"}}})));
    ASSERT_EQ(responder->Requests().size(), 1u);
    EXPECT_EQ(responder->Requests()[0].Text, "Failed to create " + target);
    EXPECT_EQ(responder->Requests()[0].Type, mtError);
    EXPECT_FALSE(fs::exists(target + "Demo.EMZ"));
}

TEST_F(StepZipUtils, AnItemIsPresentOnlyUnderItsExactName)
{
    rtl::TStringList listed;
    listed.Add("R10.step");
    listed.Add("BR1.step");
    listed.Add("Demo.PCO");
    struct Case {
        std::vector<std::string> expected;
        bool present;
    };
    // Names compare whole, with the extension, after any folder part of the expected name is
    // dropped: "/boards/out/Demo.PCO" finds "Demo.PCO", but "Demo" does not. An empty list of
    // expected names has nothing missing and passes.
    const std::vector<Case> cases = {
        {{"R10.step", "Demo.PCO"}, true},
        {{"R1.step"}, false},  // contained in "BR1.step", still missing
        {{"R1.step", "BR1.step"}, false},
        {{"/boards/out/Demo.PCO"}, true},
        {{"Demo"}, false},
        {{}, true},
    };
    for (const Case& c : cases) {
        rtl::TStringList expected;
        for (const auto& name : c.expected)
            expected.Add(name);
        EXPECT_EQ(AllEntriesPresent(expected, listed), c.present) << expected.CommaText();
    }
    // The looser helper accepts a name found inside another, here within "BR1.step", so it cannot
    // replace the exact test above.
    EXPECT_TRUE(ListHasEntryContaining("R1.step", listed));
}

TEST_F(StepZipUtils, ABundleThatIsMissingOrNoZipIsNotValidAndNothingRaises)
{
    std::ofstream(path("Text.EMZ"), std::ios::binary) << "ISO-10303-21;\nnot a zip\n";
    // Opening the stream is enough to create a file of zero bytes.
    std::ofstream(path("Empty.EMZ"), std::ios::binary);
    // Four ways to fail: no file, a file of text, a file of no bytes and a folder in place of a
    // file.
    for (const std::string& bundle : {path("Missing.EMZ"), path("Text.EMZ"), path("Empty.EMZ"), folder.Path().string()}) {
        EXPECT_FALSE(ValidateZipAgainstList(bundle, ".step", ".PCO")) << bundle;
        EXPECT_EQ(CountZipEntriesWithExt(bundle, ".step"), -1) << bundle;
        rtl::TStringList lines;
        EXPECT_FALSE(ExtractListFromZip(bundle, "Missing.PCO", lines)) << bundle;
        EXPECT_EQ(lines.Count(), 0);
        EXPECT_TRUE(entryNames(bundle).empty()) << bundle;
    }
}

TEST_F(StepZipUtils, EntriesAreStoredWithoutFoldersAndReadBackAsWritten)
{
    // The test never creates "out", so the write has to make the folder itself.
    const std::string bundle = path("out/Demo.EMZ");
    const auto items = itemsOf({{"/some/where/SOIC8.step", {"ISO-10303-21;", "", "DATA;", "END-ISO-10303-21;"}},
                                {path("out/Demo.PCO"), {"SOIC8 | 0 | 0"}}});
    ASSERT_TRUE(CreateZipFromStringLists(bundle, items));
    EXPECT_EQ(entryNames(bundle), (std::vector<std::string>{"SOIC8.step", "Demo.PCO"}));
    auto browser = ZipKits().CreateZipBrowser();
    browser->Open(bundle);
    ASSERT_EQ(browser->Count(), 2);
    // The blank second line survives as a bare CR LF between its neighbours.
    EXPECT_EQ(browser->ExtractToMemory(0), "ISO-10303-21;\r\n\r\nDATA;\r\nEND-ISO-10303-21;\r\n");
    EXPECT_EQ(browser->ExtractToMemory(1), "SOIC8 | 0 | 0\r\n");
    // With two entries the valid indexes are 0 and 1, so an index equal to the count must raise.
    EXPECT_THROW(browser->ItemFileName(2), rtl::EListError);
    EXPECT_TRUE(ValidateZipAgainstList(bundle, ".step", ".PCO"));
}

}  // namespace
