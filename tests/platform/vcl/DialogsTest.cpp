#include <gtest/gtest.h>

#include <sstream>

#include "platform/vcl/Dialogs.h"
#include "platform/vcl/sim/ConsoleResponder.h"
#include "platform/vcl/sim/RecordingResponder.h"

TEST(Dialogs, DefaultAnswersWithoutResponder)
{
    std::ostringstream out;
    sim::ScopedResponder scope(std::make_shared<sim::ConsoleResponder>(out));
    EXPECT_EQ(MessageDlg("Save?", mtConfirmation, MsgButtons({mbYes, mbNo})), mrYes);
    EXPECT_EQ(MessageDlg("Done", mtInformation, MsgButtons({mbOK})), mrOk);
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
        ShowMessage("hello");
        ASSERT_EQ(rec->Requests().size(), 2u);
        EXPECT_EQ(rec->Requests()[0].Type, mtConfirmation);
        EXPECT_EQ(rec->Requests()[1].Text, "hello");
    }
    ShowMessage("after");
    ASSERT_EQ(outer->Requests().size(), 1u);
    EXPECT_EQ(outer->Requests()[0].Text, "after");
}
