/*
 * Checks how message boxes, file dialogs and input queries get their answers from the responder in
 * force instead of from a user. A ScopedResponder installs one for its scope: the console one
 * prints the question and picks a default, the recording one keeps the requests and hands out
 * queued answers. With nothing queued, a file dialog counts as cancelled, while an input query is
 * accepted with the text it offered.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "platform/vcl/Dialogs.h"
#include "platform/vcl/OpenDialog.h"
#include "platform/vcl/SaveDialog.h"
#include "platform/vcl/sim/ConsoleResponder.h"
#include "platform/vcl/sim/RecordingResponder.h"

TEST(Dialogs, DefaultAnswersWithoutResponder)
{
    std::ostringstream out;
    sim::ScopedResponder scope(std::make_shared<sim::ConsoleResponder>(out));
    EXPECT_EQ(MessageDlg("Save?", mtConfirmation, MsgButtons({mbYes, mbNo})), mrYes);
    EXPECT_EQ(MessageDlg("Done", mtInformation, MsgButtons({mbOK})), mrOk);
    // With neither Yes nor OK on offer, the answer is No rather than Cancel.
    EXPECT_EQ(MessageDlg("Go on?", mtWarning, MsgButtons({mbNo, mbCancel})), mrNo);
    EXPECT_NE(out.str().find("Save?"), std::string::npos);
}

TEST(Dialogs, RecorderScriptsAnswersAndRestoresPrevious)
{
    auto outer = std::make_shared<sim::RecordingResponder>();
    sim::ScopedResponder outerScope(outer);
    {
        auto rec = std::make_shared<sim::RecordingResponder>();
        sim::ScopedResponder scope(rec);
        rec->QueueResult(mrNo);
        EXPECT_EQ(MessageDlg("Replace?", mtConfirmation, MsgButtons({mbYes, mbNo})), mrNo);
        // A plain message is recorded as a request too, though no answer was queued for it.
        ShowMessage("hello");
        ASSERT_EQ(rec->Requests().size(), 2u);
        EXPECT_EQ(rec->Requests()[0].Type, mtConfirmation);
        EXPECT_EQ(rec->Requests()[1].Text, "hello");
    }
    // The inner scope has ended, so this reaches the outer recorder, which must have seen nothing
    // of the two requests before.
    ShowMessage("after");
    ASSERT_EQ(outer->Requests().size(), 1u);
    EXPECT_EQ(outer->Requests()[0].Text, "after");
}

TEST(Dialogs, FileDialogsOfferTheirFieldsAndCompleteTheChosenName)
{
    auto rec = std::make_shared<sim::RecordingResponder>();
    sim::ScopedResponder scope(rec);
    TSaveDialog save;
    save.Title = "Export";
    save.Filter = "All Files (*.*)|*.*|Height Library(*.HGT)|*.HGT";
    // The index counts from 1, so 2 is the *.HGT entry.
    save.FilterIndex = 2;
    save.InitialDir = "/boards";
    save.DefaultExt = "hgt";
    save.FileName = "Demo.PcbDoc.hgt";

    EXPECT_FALSE(save.Execute()) << "unanswered: cancelled";
    // A cancelled dialog leaves the file name as it was.
    EXPECT_EQ(save.FileName, "Demo.PcbDoc.hgt");
    const DialogRequest& asked = rec->Requests().back();
    EXPECT_EQ(asked.Kind, dkSaveFile);
    EXPECT_EQ(asked.Caption, "Export");
    EXPECT_EQ(asked.Filter, save.Filter);
    EXPECT_EQ(asked.FilterIndex, 2);
    EXPECT_EQ(asked.InitialDir, "/boards");
    EXPECT_EQ(asked.DefaultExt, "hgt");
    EXPECT_EQ(asked.DefaultText, "Demo.PcbDoc.hgt");

    // A bare name lands in the initial folder; a name without extension gets the default one.
    const std::pair<std::string, std::string> answers[] = {
        {"heights", "/boards/heights.hgt"},
        {"/other/heights.txt", "/other/heights.txt"},
        {"C:\\work\\h", "C:\\work\\h.hgt"},
    };
    // "heights" lacks both folder and extension and gets both; the .txt name has both and stays.
    // "C:\work\h" counts as a full path because of its drive, so it gets the extension alone.
    for (const auto& [typed, chosen] : answers) {
        rec->QueueAnswer({mrOk, typed});
        ASSERT_TRUE(save.Execute());
        EXPECT_EQ(save.FileName, chosen);
    }

    TOpenDialog open;
    open.InitialDir = "/boards";
    // No DefaultExt is set here, so only the folder is added.
    rec->QueueAnswer({mrOk, "h.hgt"});
    ASSERT_TRUE(open.Execute());
    EXPECT_EQ(open.FileName, "/boards/h.hgt");
    EXPECT_EQ(rec->Requests().back().Kind, dkOpenFile);
}

TEST(Dialogs, InputQueryTakesTheTextOnlyWhenAccepted)
{
    auto rec = std::make_shared<sim::RecordingResponder>();
    sim::ScopedResponder scope(rec);
    std::string text = "offered";
    EXPECT_TRUE(InputQuery("Name", "Enter it: ", text)) << "unanswered: the offered text is accepted";
    EXPECT_EQ(text, "offered");
    ASSERT_EQ(rec->Requests().size(), 1u);
    EXPECT_EQ(rec->Requests()[0].Kind, dkInput);
    EXPECT_EQ(rec->Requests()[0].Caption, "Name");
    EXPECT_EQ(rec->Requests()[0].Text, "Enter it: ");
    EXPECT_EQ(rec->Requests()[0].DefaultText, "offered");

    rec->QueueAnswer(DialogAnswer{mrOk, "typed"});
    EXPECT_TRUE(InputQuery("Name", "Enter it: ", text));
    EXPECT_EQ(text, "typed");
    // The answer carries a text, but after a cancel the caller's variable must keep "typed".
    rec->QueueAnswer(DialogAnswer{mrCancel, "ignored"});
    EXPECT_FALSE(InputQuery("Name", "Enter it: ", text));
    EXPECT_EQ(text, "typed");
}
