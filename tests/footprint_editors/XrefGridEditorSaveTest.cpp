/*
 * Checks what the editor writes when it is closed by OK or Save As, and when it must stay open.
 * Yes to the update question merges the rows into the existing file, and No replaces the file's
 * contents by the rows through a save dialog. All answers are queued beforehand and used up in the
 * order the dialogs appear, so each queue is a script of one ShowModal call. A second queued
 * answer for the form itself means the dialog is expected to stay open after a failed or cancelled
 * save.
 */
#include <sys/stat.h>

#include "footprint_data/PartXrefFile.h"
#include "XrefGridEditorTestSupport.h"

namespace {

using Edit = std::function<void(TPackageNamePartNumberPartForm&)>;

class XrefGridSave : public XrefGridEditorTest {
protected:
    // Shows the editor on the file, edits the rows, presses OK and answers the update question; "No"
    // saves through the save dialog, which is given the same file.
    int SaveWithOk(TPackageNamePartNumberPartForm& form, const Edit& edit, int answer)
    {
        // The queue order follows the run: the edit and the OK press, then the update question,
        // then the save dialog, which appears just for No. A file queued for Yes would be left
        // over.
        dialogs->QueueFormAnswer<TPackageNamePartNumberPartForm>(edit, "OKButton");
        dialogs->QueueResult(answer);
        if (answer == mrNo)
            QueueFile(form.FPartXrefLibFilename);
        return form.ShowModal();
    }
    static std::vector<std::string> Log(const TPackageNamePartNumberPartForm& form)
    {
        return std::vector<std::string>(form.FLogList.begin(), form.FLogList.end());
    }
};

TEST_F(XrefGridSave, UpdateAndReplaceFollowTheRowsAsTheEdgeCasesSay)
{
    // An empty log together with Yes stands for the message that nothing changed, followed by the
    // file's path. With No the log is not compared.
    struct Case {
        const char* name;
        int mode;
        bool configs;
        std::string file;
        std::vector<std::string> keys;
        Edit edit;
        int answer;
        std::string written;
        std::vector<std::string> log;
    };
    // In the first case the grid shows second.sldprt, and the edited part goes to the first SO8
    // line while the last line stays. In the second, rows A and a collapse into one entry that
    // keeps the spelling A and takes later.sldprt; X is not among the rows, so No drops it.
    const std::vector<Case> cases = {
        {"a footprint on two lines: the shown later line's part updates the earlier line", 0, false,
         "SO8=first.sldprt\r\nR1=r.sldprt\r\nSO8=second.sldprt\r\n", {"SO8"},
         [](TPackageNamePartNumberPartForm& f) { SetCell(f, 0, 1, "new.sldprt"); }, mrYes,
         "SO8=new.sldprt\r\nR1=r.sldprt\r\nSO8=second.sldprt\r\n", {"SO8 Changed : new.sldprt"}},
        {"two rows with one key: one entry with the later row's part", 0, false, "X=x.sldprt\r\n", {"A"},
         [](TPackageNamePartNumberPartForm& f) {
             SetCell(f, 0, 1, "first.sldprt");
             f.AssignTwoCells(*f.RowRecord(f.AddGridRow("a", "later.sldprt", "")));
         },
         mrNo, "A=later.sldprt\r\n", {}},
        {"Update after deleting a row keeps the file's entry and rewrites nothing", 0, false,
         "A=a.sldprt\nB=b.sldprt\n", {"A", "B"},
         [](TPackageNamePartNumberPartForm& f) {
             // The file is read from its last line up, so the grid shows B and then A, and row 1
             // is A. A merge never takes a deleted row as a reason to remove the file's entry.
             f.vtPartDataGrid.SetFocusedNode(Row(f, 1));
             f.Delete1->Click();
         },
         mrYes, "A=a.sldprt\nB=b.sldprt\n", {}},
        {"No replaces the file by the rows (shown B, A; A deleted)", 0, false, "A=a.sldprt\r\nB=b.sldprt\r\n", {"A", "B"},
         [](TPackageNamePartNumberPartForm& f) {
             f.vtPartDataGrid.SetFocusedNode(Row(f, 1));
             f.Delete1->Click();
         },
         mrNo, "B=b.sldprt\r\n", {}},
        {"new keys appended in reverse row order", 0, false, "A=a.sldprt\r\n", {"A", "B", "C"},
         [](TPackageNamePartNumberPartForm& f) {
             // A has a record and comes first, so B and C are rows 1 and 2. The merge appends C
             // before B, and the log follows the same order.
             SetCell(f, 1, 1, "b.sldprt");
             SetCell(f, 2, 1, "c.sldprt");
         },
         mrYes, "A=a.sldprt\r\nC=c.sldprt\r\nB=b.sldprt\r\n", {"C Added : c.sldprt", "B Added : b.sldprt"}},
        {"a differing configuration is updated in the variant", 0, true, "R1=r.sldprt|Small\r\n", {"r1"},
         [](TPackageNamePartNumberPartForm& f) { SetCell(f, 0, 2, "Large"); }, mrYes, "R1=r.sldprt|Large\r\n",
         {"R1 Changed : r.sldprt"}},
        {"comments as keys", 1, false, "10K=a.sldprt\r\n", {"10k"},
         [](TPackageNamePartNumberPartForm& f) { SetCell(f, 0, 1, "b.sldprt"); }, mrYes, "10K=b.sldprt\r\n",
         {"10K Changed : b.sldprt"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write("parts.xrf", c.file);
        auto form = Editor(c.mode, c.keys, c.configs);
        EXPECT_EQ(SaveWithOk(*form, c.edit, c.answer), mrOk);
        EXPECT_EQ(Read("parts.xrf"), c.written);
        if (c.answer == mrYes) {
            const std::vector<std::string> log =
                c.log.empty() ? std::vector<std::string>{xref_editor::kNoChangesLog + File("parts.xrf")} : c.log;
            EXPECT_EQ(Log(*form), log);
        }
    }
}

// Just the K line may change. The other lines, including the blank one and the one without "=",
// must come back byte for byte, and the new part's C2 B5 must be written as the file's single byte
// B5.
TEST_F(XrefGridSave, AMergeKeepsTheFilesOtherLinesAndItsEncoding)
{
    // Windows-1252 (0xB5 is the micro sign), lines without "=", with a second "=", quoted, and blank.
    Write("parts.xrf", "M\xB5=m.sldprt\r\nNOEQUALS\r\nZ=a=b\r\n\"Q\"=\"q.sldprt\"\r\n\r\nK=old.sldprt\r\n");
    auto form = Editor(0, {"K"});
    SaveWithOk(*form, [](TPackageNamePartNumberPartForm& f) { SetCell(f, 0, 1, "k\xC2\xB5.sldprt"); }, mrYes);
    EXPECT_EQ(Read("parts.xrf"), "M\xB5=m.sldprt\r\nNOEQUALS\r\nZ=a=b\r\n\"Q\"=\"q.sldprt\"\r\n\r\nK=k\xB5.sldprt\r\n");
}

TEST_F(XrefGridSave, ThePackageNameModeMergesIntoItsCommaSeparatedFile)
{
    Write("parts.xrf", "SO8,LM358,old.sldprt\r\nQFN,MCU,mcu.sldprt\r\n");
    auto form = Editor(2, {});
    form->FPartXrefExt = ".csv";
    SaveWithOk(*form, [](TPackageNamePartNumberPartForm& f) {
        // The pair matches the SO8 line apart from letter case. The rewritten line takes the row's
        // spelling, so8,lm358, whereas a one-key merge keeps the file's key as it was.
        f.AddGridRow("so8", "lm358", "new.sldprt");
        f.AddGridRow("SOT23", "BC847", "t.sldprt");
    }, mrYes);
    EXPECT_EQ(Read("parts.xrf"), "so8,lm358,new.sldprt\r\nQFN,MCU,mcu.sldprt\r\nSOT23,BC847,t.sldprt\r\n");
}

TEST_F(XrefGridSave, SaveAsClosesOnlyWhenTheFileWasWritten)
{
    Write("parts.xrf", "A=a.sldprt\r\n");
    auto form = Editor(0, {"A"});
    const Edit edit = [](TPackageNamePartNumberPartForm& f) { SetCell(f, 0, 1, "edited.sldprt"); };
    Write("locked.xrf", "old\r\n");
    // Mode 0444 leaves the file readable but not writable, which makes the save fail.
    chmod(File("locked.xrf").c_str(), 0444);
    // The form is shown three times: the first save dialog is cancelled, the second names the
    // read-only file and brings up a message box, and the third succeeds. The edit is made once
    // and has to survive both failures.
    dialogs->QueueFormAnswer<TPackageNamePartNumberPartForm>(edit, "SaveAsButton");
    dialogs->QueueResult(mrCancel);  // the save dialog
    dialogs->QueueFormAnswer<TPackageNamePartNumberPartForm>({}, "SaveAsButton");
    QueueFile(File("locked.xrf"));
    dialogs->QueueResult(mrOk);  // the failure's box
    dialogs->QueueFormAnswer<TPackageNamePartNumberPartForm>(
        [](TPackageNamePartNumberPartForm& f) { EXPECT_EQ(RowsOf(f)[0][1], "edited.sldprt"); }, "SaveAsButton");
    QueueFile(File("copy"));
    EXPECT_EQ(form->ShowModal(), mrOk);

    const DialogRequest* first = nullptr;
    // Three save dialogs were requested, and the loop keeps the first, which was prepared while
    // the form still had its original file name.
    for (const DialogRequest& r : dialogs->Requests())
        if (r.Kind == dkSaveFile && !first)
            first = &r;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Caption, xref_editor::kSaveAsTitle);
    // The name and the folder are proposed separately, the folder with a trailing slash.
    EXPECT_EQ(first->DefaultText, "parts.xrf");
    EXPECT_EQ(first->InitialDir, temp_.Path().string() + "/");
    EXPECT_EQ(first->Filter, "All Files (*.*)|*.*|Part Xref files (*.XRF)|*.XRF");
    EXPECT_EQ(first->FilterIndex, 2);
    EXPECT_EQ(Messages(), std::vector<std::string>{part_data::kFailedToDeleteXrefFile + File("locked.xrf")});
    // The chosen name "copy" had no extension, so .xrf was added. After the write the form takes
    // over the new path as its file and caption, while parts.xrf keeps its old contents.
    EXPECT_EQ(form->FPartXrefLibFilename, File("copy.xrf"));
    EXPECT_EQ(form->Caption(), File("copy.xrf"));
    EXPECT_EQ(Read("copy.xrf"), "A=edited.sldprt\r\n");
    EXPECT_EQ(Read("parts.xrf"), "A=a.sldprt\r\n");
}

TEST_F(XrefGridSave, AMergeThatCannotWriteKeepsTheDialogOpen)
{
    Write("parts.xrf", "A=a.sldprt\r\n");
    chmod(File("parts.xrf").c_str(), 0444);
    auto form = Editor(0, {"A"});
    dialogs->QueueFormAnswer<TPackageNamePartNumberPartForm>(
        [](TPackageNamePartNumberPartForm& f) { SetCell(f, 0, 1, "b.sldprt"); }, "OKButton");
    // Yes starts the merge, which fails on the read-only file and shows a box. The form then opens
    // a second time with the edit still in its row and is left by Cancel, with the file unchanged.
    dialogs->QueueResult(mrYes);
    dialogs->QueueResult(mrOk);  // the failure's box
    dialogs->QueueFormAnswer<TPackageNamePartNumberPartForm>(
        [](TPackageNamePartNumberPartForm& f) { EXPECT_EQ(RowsOf(f)[0][1], "b.sldprt"); }, "CancelButton");
    EXPECT_EQ(form->ShowModal(), mrCancel);
    EXPECT_EQ(Messages().back(), part_data::kFailedToDeleteXrefFile + File("parts.xrf"));
    EXPECT_EQ(Read("parts.xrf"), "A=a.sldprt\r\n");
}

TEST_F(XrefGridSave, OkWithoutAFileProposesTheBoardsNameAndStaysOpenWhenCancelled)
{
    auto form = Editor(0, {"R1"});
    form->FPartXrefLibFilename.clear();
    // With no file name there is nothing to update, so OK leads straight to the save dialog
    // without a question. Cancelling that dialog keeps the form open for the second round.
    dialogs->QueueFormAnswer<TPackageNamePartNumberPartForm>({}, "OKButton");
    dialogs->QueueResult(mrCancel);  // the save dialog
    dialogs->QueueFormAnswer<TPackageNamePartNumberPartForm>({}, "OKButton");
    QueueFile(File("board.xrf"));
    EXPECT_EQ(form->ShowModal(), mrOk);
    const DialogRequest* asked = LastOf(dkSaveFile);
    EXPECT_EQ(asked->Caption, xref_editor::kOkSaveTitle);
    EXPECT_EQ(asked->DefaultText, File("board.xrf"));
    // A key without a part is still written, with nothing after the "=".
    EXPECT_EQ(Read("board.xrf"), "R1=\r\n");
}

TEST_F(XrefGridSave, SavedRowsAreFoundByTheReadersAndReadBackIntoTheEditor)
{
    auto form = Editor(0, {"R0603", "SOT23", "C0805"}, true);
    // The file does not exist yet, so the three rows appear in board order and cells 0 and 1
    // belong to R0603 and SOT23.
    form->FPartXrefLibFilename = File("new.xrf");
    dialogs->QueueFormAnswer<TPackageNamePartNumberPartForm>(
        [](TPackageNamePartNumberPartForm& f) {
            SetCell(f, 0, 1, "C:\\parts\\r0603.sldprt");
            SetCell(f, 0, 2, "Default");
            SetCell(f, 1, 1, "sot23.sldasm");
        },
        "OKButton");
    QueueFile(File("new.xrf"));
    form->ShowModal();
    PartXrefFile readers;
    ASSERT_TRUE(readers.LoadFromFile(File("new.xrf")));
    const auto r = readers.Lookup("r0603");
    // The check has to stop the test here, because the result is dereferenced in the next lines.
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->PartFile, "C:\\parts\\r0603.sldprt");
    EXPECT_EQ(r->Config, "Default");
    EXPECT_EQ(readers.Lookup("SOT23")->PartFile, "sot23.sldasm");
    // C0805 was saved without a part, and the lookup reports such an entry as not found.
    EXPECT_FALSE(readers.Lookup("C0805").has_value());

    auto again = Editor(0, {"R0603", "SOT23", "C0805"}, true);
    again->FPartXrefLibFilename = File("new.xrf");
    again->FormShow();
    // Reading from the last line up turns the saved order R0603, SOT23, C0805 round, and the
    // configuration returns to its own column.
    EXPECT_EQ(RowsOf(*again), (Rows{{"C0805", "", ""}, {"SOT23", "sot23.sldasm", ""}, {"R0603", "C:\\parts\\r0603.sldprt", "Default"}}));
}

}  // namespace
