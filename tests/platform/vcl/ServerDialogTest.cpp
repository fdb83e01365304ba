/*
 * Runs modal dialogs with no user present: ShowModal hands a request to the installed responder,
 * the answer names a button, that button is pressed, and the form asks again until a press leaves
 * a modal result. Every test works on SampleDialog, whose handlers append to a log, so the order
 * of show, clicks and results can be compared as plain strings. Answers must be queued before
 * ShowModal, which returns only when the form has closed and raises when a press is refused. Two
 * tests leave ShowModal out and cover the control values and the text listing.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/vcl/ComboBox.h"
#include "platform/vcl/ServerDialog.h"
#include "platform/vcl/sim/ConsoleResponder.h"
#include "platform/vcl/sim/RecordingResponder.h"
#include "rtl/Exception.h"

namespace {

// A small dialog: a group with a check box and two radio buttons, a combo, OK (default), Cancel and a
// button that closes nothing. Events append to a log.
class SampleDialog : public TServerDialog {
public:
    TGroupBox Group{"Group"};
    TCheckBox Box{"Box"};
    TRadioButton First{"First"};
    TRadioButton Second{"Second"};
    TComboBox Combo{"Combo"};
    TButton Ok{"Ok"};
    TButton Cancel{"Cancel"};
    TButton Apply{"Apply"};
    TStatusBar Status{"Status"};
    std::vector<std::string> log;

    SampleDialog() : TServerDialog("Sample")
    {
        SetCaption("Sample Dialog");
        Group.SetCaption("Options");
        Box.SetCaption("Tracks");
        First.SetCaption("Select");
        Second.SetCaption("Delete");
        Ok.SetCaption("OK");
        Cancel.SetCaption("Cancel");
        Apply.SetCaption("Apply");
        // Pressing a button with a modal result closes the form with it; Apply gets none, so
        // pressing it leaves the form open.
        Ok.SetModalResult(mrOk);
        Ok.SetDefault(true);
        Cancel.SetModalResult(mrCancel);
        Combo.Items().Add("Top Layer");
        Combo.Items().Add("Bottom Layer");
        Combo.SetItemIndex(1);
        Status.Panels() = {TStatusPanel{200, "ready"}, TStatusPanel{50, ""}};
        AddControl(Group);
        AddControl(Box, &Group);
        AddControl(First, &Group);
        AddControl(Second, &Group);
        AddControl(Combo);
        AddControl(Ok);
        AddControl(Cancel);
        AddControl(Apply);
        AddControl(Status);
        OnShow = [this] { log.push_back("show"); };
        Box.OnClick = [this] { log.push_back(std::string("box ") + (Box.Checked() ? "on" : "off")); };
        // Writes down the form's result as seen inside the handler: it is already mrOk (1) here,
        // so the button's result is set before its OnClick runs.
        Ok.OnClick = [this] { log.push_back("ok, modal result " + std::to_string(ModalResult())); };
        Apply.OnClick = [this] { log.push_back("apply"); };
    }
};

TEST(ServerDialog, ControlsKeepTheirValuesAndFireClicks)
{
    SampleDialog d;
    d.Box.Click();
    d.Box.Click();
    d.Box.SetChecked(true);  // set in code: no event
    EXPECT_TRUE(d.Box.Checked());
    EXPECT_EQ(d.log, (std::vector<std::string>{"box on", "box off"}));

    d.First.SetChecked(true);
    d.Second.Click();
    EXPECT_FALSE(d.First.Checked());
    EXPECT_TRUE(d.Second.Checked());
    d.First.SetChecked(true);
    EXPECT_FALSE(d.Second.Checked());
    d.First.SetChecked(false);  // unchecking leaves the others alone
    EXPECT_FALSE(d.Second.Checked());

    d.Group.SetVisible(false);
    EXPECT_TRUE(d.Box.Visible());
    // Visible is the control's own flag; Showing also takes the parent into account, so hiding the
    // group hides the box without changing its flag.
    EXPECT_FALSE(d.Box.Showing());
    EXPECT_EQ(d.FindControl("Second"), &d.Second);
    EXPECT_EQ(d.FindControl("Missing"), nullptr);
}

TEST(ServerDialog, DescriptionListsShowingControlsWithTheirValues)
{
    SampleDialog d;
    d.Box.SetChecked(true);
    d.First.SetChecked(true);
    // A hidden control gets no line in the listing, so Apply is missing below; the asterisk marks
    // the default button.
    d.Apply.SetVisible(false);
    EXPECT_EQ(d.Describe(), "Sample Dialog\n"
                            "  [Options]\n"
                            "    [x] Tracks\n"
                            "    (o) Select\n"
                            "    ( ) Delete\n"
                            "  Combo: \"Bottom Layer\" of 2 items\n"
                            "  <OK>*\n"
                            "  <Cancel>\n"
                            "  status: \"ready\" | \"\"");
    d.Group.SetVisible(false);
    d.Combo.SetItemIndex(-1);
    EXPECT_EQ(d.Describe().find("Tracks"), std::string::npos);
    EXPECT_NE(d.Describe().find("Combo: (none) of 2 items"), std::string::npos);
}

TEST(ServerDialog, ShowModalPressesTheAnsweredButton)
{
    struct Case {
        const char* name;
        std::vector<std::string> buttons;  // answered in turn; "" closes with the close box
        int result;
        std::vector<std::string> log;
    };
    // With an empty queue the responder presses the default button. Cancel has no handler, so the
    // press that closes the form through it adds nothing to the log.
    const Case cases[] = {
        {"default", {}, mrOk, {"show", "ok, modal result 1"}},
        {"cancel", {"Cancel"}, mrCancel, {"show"}},
        {"a button without modal result keeps the form open", {"Apply", "Apply", "Cancel"}, mrCancel,
         {"show", "apply", "apply"}},
        {"close box", {""}, mrCancel, {"show"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto responder = std::make_shared<sim::RecordingResponder>();
        sim::ScopedResponder scope(responder);
        SampleDialog d;
        for (const std::string& button : c.buttons)
            responder->QueueAnswer(DialogAnswer{mrNone, button});
        EXPECT_EQ(d.ShowModal(), c.result);
        EXPECT_EQ(d.ModalResult(), c.result);
        EXPECT_EQ(d.log, c.log);
        ASSERT_FALSE(responder->Requests().empty());
        const DialogRequest& asked = responder->Requests().front();
        EXPECT_EQ(asked.Kind, dkForm);
        EXPECT_EQ(asked.Caption, "Sample Dialog");
        // The request gives the default button by its name "Ok", not by its caption "OK".
        EXPECT_EQ(asked.DefaultText, "Ok");
        EXPECT_EQ(asked.DefaultResult, mrOk);
    }
}

TEST(ServerDialog, ScriptedAnswerSetsControlsBeforePressing)
{
    auto responder = std::make_shared<sim::RecordingResponder>();
    sim::ScopedResponder scope(responder);
    SampleDialog d;
    std::string shownBeforeScript;
    responder->QueueFormAnswer<SampleDialog>(
        [&](SampleDialog& form) {
            // The script runs after OnShow, so the last entry is "show"; back() on an empty log
            // would be undefined, hence the check for empty.
            shownBeforeScript = form.log.empty() ? "" : form.log.back();
            form.Box.Click();
            form.Combo.SetItemIndex(0);
        },
        "Ok");
    EXPECT_EQ(d.ShowModal(), mrOk);
    EXPECT_EQ(shownBeforeScript, "show");
    EXPECT_EQ(d.Combo.Text(), "Top Layer");
    EXPECT_EQ(d.log, (std::vector<std::string>{"show", "box on", "ok, modal result 1"}));
}

TEST(ServerDialog, OnlyShowingEnabledButtonsCanBePressed)
{
    auto responder = std::make_shared<sim::RecordingResponder>();
    sim::ScopedResponder scope(responder);
    SampleDialog d;
    d.Cancel.SetVisible(false);
    d.Apply.SetEnabled(false);
    // Each name fails for its own reason: Cancel is hidden, Apply is disabled, Box is a check box
    // and Nothing does not exist.
    for (const char* name : {"Cancel", "Apply", "Box", "Nothing"}) {
        SCOPED_TRACE(name);
        responder->QueueAnswer(DialogAnswer{mrNone, name});
        EXPECT_THROW(d.ShowModal(), rtl::Exception);
    }
    // Without a default button the "OK" button is the default, and without that the close box.
    d.Ok.SetDefault(false);
    EXPECT_EQ(d.ShowModal(), mrOk);
    // The fallback goes by caption: the button is still named Ok, but once it reads "Go" it is no
    // longer found and the form closes with mrCancel.
    d.Ok.SetCaption("Go");
    EXPECT_EQ(d.ShowModal(), mrCancel);
}

TEST(ServerDialog, ClickThatClearsTheModalResultKeepsTheFormOpen)
{
    auto responder = std::make_shared<sim::RecordingResponder>();
    sim::ScopedResponder scope(responder);
    SampleDialog d;
    int presses = 0;
    // The press has set mrOk before this handler runs. The first press puts it back to mrNone, so
    // the form asks a second time; the second press leaves mrOk and closes it.
    d.Ok.OnClick = [&] {
        if (++presses == 1)
            d.SetModalResult(mrNone);
    };
    EXPECT_EQ(d.ShowModal(), mrOk);
    EXPECT_EQ(presses, 2);
    EXPECT_EQ(responder->Requests().size(), 2u);
}

TEST(ServerDialog, ConsolePrintsTheFormAndPressesTheDefaultButton)
{
    std::ostringstream out;
    // The stream is declared before the responder that writes to it, so it is destroyed after it.
    sim::ScopedResponder scope(std::make_shared<sim::ConsoleResponder>(out));
    SampleDialog d;
    EXPECT_EQ(d.ShowModal(), mrOk);
    EXPECT_EQ(out.str(), "[form] " + d.Describe() + "\n  -> Ok\n");
    EXPECT_EQ(d.log.back(), "ok, modal result 1");
}

}  // namespace
