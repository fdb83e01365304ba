/*
 * Runs the simulated SolidWorks application through opening, saving, activating and closing
 * documents on real files in a temporary folder, and checks the returned document together with
 * the error and warning values. The fixture owns the folder and the application; a test that needs
 * files on disk first calls SaveBoardFiles, which leaves both documents closed. After that the
 * steps share one application, so the result of an open or a save depends on which documents
 * earlier steps left open.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/sldworks/SldWorks.h"
#include "support/SldWorksTestSupport.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// GoogleTest builds a new fixture for each test, so no open document, forced result or file passes
// from one test to the next.
class SimSldWorksDocuments : public ::testing::Test {
protected:
    // A saved part "Board.SLDPRT" and assembly "Board.SLDASM" in the test's folder, both closed.
    void SaveBoardFiles()
    {
        // A failed ASSERT in here ends only this helper; the calling test still goes on to its own
        // steps.
        long errors = 0;
        long warnings = 0;
        auto part = app->INewPart();
        ASSERT_TRUE(part->Extension()->SaveAs(File("Board.SLDPRT"), 0, kSwSaveSilent, errors, warnings));
        auto assembly = app->INewAssembly();
        ASSERT_TRUE(assembly->Extension()->SaveAs(File("Board.SLDASM"), 0, kSwSaveSilent, errors, warnings));
        app->CloseDoc("Board.SLDPRT");
        app->CloseDoc("Board.SLDASM");
    }
    std::string File(const std::string& name) const { return (folder.Path() / name).string(); }
    std::shared_ptr<IModelDoc2> Open(const std::string& name, int type, long& errors, long& warnings)
    {
        return app->OpenDoc6(File(name), type, kSwOpenSilent, "", errors, warnings);
    }

    // Members are built in this order and destroyed in reverse: `app` is taken from `sw`, so `sw`
    // must come first, and the folder outlives both.
    test_support::TempFolder folder{"vantrel-sldworks"};
    test_support::SimSolidWorks sw;
    std::shared_ptr<sim::SimSldWorks> app = sw.App();
};

}  // namespace

TEST_F(SimSldWorksDocuments, OpenResultBits)
{
    SaveBoardFiles();
    // The copy has the same file name in another folder, which gives the last case a valid file
    // whose title is already taken.
    fs::create_directories(folder.Path() / "other");
    test_support::WriteBytes(folder.Path() / "other" / "Board.SLDPRT", test_support::ReadBytes(File("Board.SLDPRT")));
    test_support::WriteBytes(folder.Path() / "Broken.SLDPRT", "{");

    long errors = 0;
    long warnings = 0;
    auto part = Open("Board.SLDPRT", swDocPART, errors, warnings);
    ASSERT_TRUE(part);
    EXPECT_EQ(errors, 0);
    EXPECT_EQ(warnings, 0);
    EXPECT_EQ(part->GetTitle(), "Board.SLDPRT");
    EXPECT_EQ(app->ActiveDoc(), part);

    struct Case {
        std::string file;
        int type;
        long errors;
        long warnings;
    };
    // The cases count on Board.SLDPRT still being open from above: the first asks for it again,
    // the last for another file of the same title. Board.SLDASM is a good file and fails only
    // through the type asked for.
    const Case cases[] = {
        {"Board.SLDPRT", swDocPART, 0, kSwOpenWarningAlreadyOpen},
        {"Missing.SLDPRT", swDocPART, kSwOpenErrorFileNotFound, 0},
        {"Broken.SLDPRT", swDocPART, kSwOpenErrorGeneric, 0},
        {"Board.SLDASM", swDocPART, kSwOpenErrorInvalidFileType, 0},
        {"Board.SLDASM", swDocNONE, kSwOpenErrorInvalidFileType, 0},
        {"other/Board.SLDPRT", swDocPART, kSwOpenErrorSameTitleOpen, 0},
    };
    for (const Case& c : cases) {
        auto model = Open(c.file, c.type, errors, warnings);
        EXPECT_EQ(errors, c.errors) << c.file;
        EXPECT_EQ(warnings, c.warnings) << c.file;
        // A case either gives back the very document that is already open or gives null; none of
        // them opens a second document.
        EXPECT_EQ(model == part, c.warnings == kSwOpenWarningAlreadyOpen) << c.file;
        EXPECT_EQ(model == nullptr, c.errors != 0) << c.file;
    }

    // Bits forced by a test come back once, for the next open only.
    app->ForceNextOpenResult(0, 128);
    // The forced bits are set before the close and still arrive at the open, so a close does not
    // use them up.
    app->CloseDoc("Board.SLDPRT");
    EXPECT_TRUE(Open("Board.SLDPRT", swDocPART, errors, warnings));
    EXPECT_EQ(warnings, 128);
    // A forced error makes the open of a good file return null; the same call right after it
    // succeeds.
    app->ForceNextOpenResult(4, 0);
    EXPECT_FALSE(Open("Board.SLDASM", swDocASSEMBLY, errors, warnings));
    EXPECT_EQ(errors, 4);
    EXPECT_TRUE(Open("Board.SLDASM", swDocASSEMBLY, errors, warnings));
    EXPECT_EQ(errors, 0);
}

TEST_F(SimSldWorksDocuments, ReadOnlyFileOpensWithWarningAndRefusesSave)
{
    SaveBoardFiles();
    // Only the write bits are removed, so the file can still be read and opened.
    fs::permissions(File("Board.SLDPRT"), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    long errors = 0;
    long warnings = 0;
    auto part = Open("Board.SLDPRT", swDocPART, errors, warnings);
    ASSERT_TRUE(part);
    EXPECT_EQ(warnings, kSwOpenWarningReadOnly);
    EXPECT_FALSE(part->Save3(kSwSaveSilent, errors, warnings));
    EXPECT_EQ(errors, kSwSaveErrorReadOnly);
    // Saved under another name it is writable again.
    EXPECT_TRUE(part->Extension()->SaveAs(File("Copy.SLDPRT"), 0, kSwSaveSilent, errors, warnings));
    EXPECT_TRUE(part->Save3(kSwSaveSilent, errors, warnings));
}

TEST_F(SimSldWorksDocuments, SaveResultBits)
{
    long errors = 0;
    long warnings = 0;
    auto part = app->INewPart();
    // A new part has no path yet, so a plain save has nowhere to write.
    EXPECT_FALSE(part->Save3(kSwSaveSilent, errors, warnings));
    EXPECT_EQ(errors, kSwSaveErrorFileNameEmpty);

    struct Case {
        std::string file;
        long errors;
    };
    // The four refused names come first, while the part is still unsaved; the last one gives it
    // the path checked after the loop. The lower-case extension is accepted and kept as typed.
    const Case cases[] = {
        {"", kSwSaveErrorFileNameEmpty},
        {"Part.SLDASM", kSwSaveErrorInvalidExtension},
        {"Part.igs", kSwSaveErrorInvalidExtension},
        {"no-such-folder/Part.SLDPRT", kSwSaveErrorGeneric},
        {"Part.sldprt", 0},
    };
    for (const Case& c : cases) {
        // An empty name is passed on as it is, because File("") would give the path of the folder
        // instead.
        const std::string file = c.file.empty() ? std::string() : File(c.file);
        EXPECT_EQ(part->Extension()->SaveAs(file, 0, kSwSaveSilent, errors, warnings), c.errors == 0) << c.file;
        EXPECT_EQ(errors, c.errors) << c.file;
    }
    EXPECT_EQ(part->GetPathName(), File("Part.sldprt"));
    EXPECT_EQ(part->GetTitle(), "Part.sldprt");

    // The first number is the error value and the second the warning value: a warning alone lets
    // the save succeed, an error makes it return false.
    app->ForceNextSaveResult(0, 2);
    EXPECT_TRUE(part->Save3(kSwSaveSilent, errors, warnings));
    EXPECT_EQ(warnings, 2);
    app->ForceNextSaveResult(16, 0);
    EXPECT_FALSE(part->Save3(kSwSaveSilent, errors, warnings));
    EXPECT_EQ(errors, 16);

    // Another open document's file is not taken over.
    auto other = app->INewPart();
    EXPECT_FALSE(other->Extension()->SaveAs(File("Part.sldprt"), 0, kSwSaveSilent, errors, warnings));
    EXPECT_EQ(errors, kSwSaveErrorGeneric);
}

TEST_F(SimSldWorksDocuments, ActivateCloseAndEnumerateByAnyName)
{
    SaveBoardFiles();
    long errors = 0;
    long warnings = 0;
    // Closing goes by the file-name part, the title or the path, in any case.
    const std::string names[] = {"Board.SLDPRT", "board.sldprt", File("Board.SLDPRT"), "C:\\Work\\Board.SLDPRT"};
    // Each round needs the close of the round before, or its open would only find the document
    // already open. The last name matches by its file-name part although its folder is not the
    // document's.
    for (const std::string& name : names) {
        auto part = Open("Board.SLDPRT", swDocPART, errors, warnings);
        ASSERT_TRUE(part);
        app->CloseDoc(name);
        EXPECT_TRUE(app->Documents().empty()) << name;
        EXPECT_EQ(app->ActiveDoc(), nullptr) << name;
    }

    auto part = Open("Board.SLDPRT", swDocPART, errors, warnings);
    auto assembly = Open("Board.SLDASM", swDocASSEMBLY, errors, warnings);
    auto fresh = app->INewPart();
    EXPECT_EQ(app->ActiveDoc(), fresh);
    EXPECT_EQ(app->IActivateDoc3("Board.SLDPRT", true, errors), part);
    EXPECT_EQ(app->IActiveDoc2(), part);
    EXPECT_EQ(fresh->GetTitle(), "Part2");  // the saved board was Part1
    EXPECT_EQ(app->ActivateDoc("part2"), fresh);
    EXPECT_EQ(app->IActivateDoc3("Nothing.SLDPRT", true, errors), nullptr);

    std::vector<std::string> titles;
    auto documents = app->EnumDocuments2();
    // Next both fills `doc` and moves on, so the loop has no step of its own. The titles come in
    // the order of opening; the activations above did not move Board.SLDPRT behind Board.SLDASM.
    for (std::shared_ptr<IModelDoc2> doc; documents->Next(doc);)
        titles.push_back(doc->GetTitle());
    EXPECT_EQ(titles, (std::vector<std::string>{"Board.SLDPRT", "Board.SLDASM", "Part2"}));

    // Closing the active document makes the last one still open active.
    app->QuitDoc("Part2");
    EXPECT_EQ(app->ActiveDoc(), assembly);

    // Documents of a type kept hidden open without becoming active.
    app->CloseDoc("Board.SLDPRT");
    // The part is closed before its type is hidden, so that the next call really opens it under
    // the new setting.
    app->DocumentVisible(false, swDocPART);
    auto hidden = Open("Board.SLDPRT", swDocPART, errors, warnings);
    ASSERT_TRUE(hidden);
    EXPECT_EQ(app->ActiveDoc(), assembly);
    EXPECT_FALSE(app->IsShown(*sim::SimDocOf(hidden)));
}
