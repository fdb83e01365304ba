// The Messages panel saved beside the model at the end of a run, and the check that keeps a board part
// that is to be re-used.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BoardDataTestSupport.h"
#include "board_data/BoardDataEngine.h"
#include "rtl/FormatSettings.h"
#include "rtl/TextFile.h"
#include "support/RunSettingsChange.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using Engine = TCommonPcb3DFormAdV8;
using Lines = std::vector<std::string>;
using testsupport::linesOf;

// Runs the engine's saved panel report and its re-use check against a temporary folder that each
// test gets afresh. A report test adds entries, flushes them with WriteToPanel and calls
// SaveMessagePanelReport, then looks at what landed on disk. The re-use test needs no panel: it
// sets one setting, one mode flag and a part file name, and compares the verdict and the status
// lines.
class ReportFile : public testsupport::BoardDataTest {
protected:
    test_support::TempFolder folder{"vantrel-report-file"};
};

TEST_F(ReportFile, ThePanelIsSavedInTheAssemblyFolderUnderAStampWithoutSlashesOrColons)
{
    Engine engine;
    engine.fMessagePanelMgr->AddEntry("Status", "Main.PcbDoc", 56, "first line");
    engine.fMessagePanelMgr->AddEntry("Error", "Main.PcbDoc", 4, "second line");
    engine.fMessagePanelMgr->WriteToPanel();
    // The path ends in a slash, the form in which run preparation leaves it.
    engine.FLocalAsmPath = folder.Path().string() + "/";

    const rtl::ScopedFormatSettings keep;
    rtl::FormatSettings().ShortDateFormat = "dd/mm/yyyy";
    rtl::FormatSettings().LongTimeFormat = "hh:nn:ss";
    // Slash and colon are the awkward separators: a slash splits a path and Windows refuses a
    // colon in a file name, so the stamp has to carry dashes instead.
    rtl::FormatSettings().DateSeparator = '/';
    rtl::FormatSettings().TimeSeparator = ':';
    engine.SaveMessagePanelReport();
    // The user's separators are back.
    EXPECT_EQ(rtl::FormatSettings().DateSeparator, '/');
    EXPECT_EQ(rtl::FormatSettings().TimeSeparator, ':');

    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder.Path()))
        files.push_back(entry.path());
    // Stops here on any other count, since files[0] below needs an entry.
    ASSERT_EQ(files.size(), 1u);
    const std::string name = files[0].filename().string();
    // "MsgPanel_" dd-mm-yyyy-hh-nn-ss ".txt"
    const std::string shape = "MsgPanel_00-00-0000-00-00-00.txt";
    ASSERT_EQ(name.size(), shape.size()) << name;
    // A 0 in the shape accepts any digit and other characters must match exactly, so
    // 05-03-2017-14-05-09 fits the stamp.
    for (std::size_t i = 0; i < shape.size(); ++i)
        EXPECT_TRUE(shape[i] == '0' ? std::isdigit(static_cast<unsigned char>(name[i])) != 0 : name[i] == shape[i])
            << name;
    const std::string text = rtl::ReadTextFile(files[0]).text;
    EXPECT_NE(text.find("Status\t\tMain.PcbDoc\tfirst line\t"), std::string::npos) << text;
    EXPECT_NE(text.find("Error\t\tMain.PcbDoc\tsecond line\t"), std::string::npos) << text;
}

TEST_F(ReportFile, WithoutAnAssemblyFolderNoFileIsWrittenAnywhere)
{
    Engine engine;
    engine.fMessagePanelMgr->AddEntry("Status", "Main.PcbDoc", 56, "a line");
    engine.fMessagePanelMgr->WriteToPanel();
    ASSERT_TRUE(engine.FLocalAsmPath.empty());
    // Run from the test's folder, where a report under a bare name would appear.
    const fs::path before = fs::current_path();
    fs::current_path(folder.Path());
    engine.SaveMessagePanelReport();
    fs::current_path(before);
    EXPECT_TRUE(fs::is_empty(folder.Path()));
}

TEST_F(ReportFile, AnExistingBoardPartToBeReUsedStopsTheBuildWithAStatusLine)
{
    const std::string part = (folder.Path() / "MainOutLine.sldprt").string();
    // The unnamed stream closes at the end of the statement, so the file is on disk before the
    // checks.
    std::ofstream(part) << "part";
    const std::string missing = (folder.Path() / "Missing.sldprt").string();
    // Only re-use switched on together with an existing file stops the build; Board Only Mode
    // merely chooses the wording of the status line.
    const struct {
        const char* name;
        bool reUse;
        bool boardOnly;
        std::string file;
        bool build;
        Lines status;
    } cases[] = {
        {"re-use off", false, false, part, true, {}},
        {"no file", true, false, missing, true, {}},
        {"no name", true, true, "", true, {}},
        {"board only", true, true, part, false,
         {"Nothing to do - Re-Use Board Outline part is on, Board Only Mode is on and file exists : " + part}},
        {"with the assembly", true, false, part, false,
         {"Board Outline part was not created - Re-Use Board Outline is on and file exists : " + part}},
    };
    for (const auto& c : cases) {
        // A new engine for each case keeps the status lines of one case out of the next.
        Engine engine;
        changeSettings(engine, [&](TRunSettings& s) { s.FReUsePcbPart = c.reUse; });
        engine.fBoardOnlyMode = c.boardOnly;
        engine.FBoardPartFileName = c.file;
        EXPECT_EQ(engine.ReUsePcbPartChecks(), c.build) << c.name;
        EXPECT_EQ(linesOf(*engine.FStatusReportList), c.status) << c.name;
    }
}

}  // namespace
