/*
 * Checks forms, edits, combo boxes, menus and posted messages of a VCL-like library without a real
 * window. A modal form asks the responder in force, which presses a button or closes the form; the
 * modal result then ends the run, and OnClose and OnHide follow. Characters reach a control
 * directly through ProcessMessage, by way of the form's SendKey, or from a queue at the next pump.
 * Describe turns the state of a form, control or menu into text that the tests compare.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/vcl/Application.h"
#include "platform/vcl/ComboBox.h"
#include "platform/vcl/Edits.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/MessagePump.h"
#include "platform/vcl/VirtualTrees.h"
#include "platform/vcl/sim/ConsoleResponder.h"
#include "platform/vcl/sim/PostedMessages.h"
#include "platform/vcl/sim/RecordingResponder.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/FormatSettings.h"

namespace {

// A log-in form: user and password fields, OK (not marked default) and Cancel; events append to a log.
class LoginForm : public TForm {
public:
    TLabeledEdit User{"User"};
    TEdit Password{"Password"};
    // Pressed when no answer is queued, although it is not marked as default.
    TButton Ok{"Ok"};
    TButton Cancel{"Cancel"};
    // Tests compare the whole list, so the order of events counts as much as their presence.
    std::vector<std::string> log;

    LoginForm() : TForm("Login")
    {
        SetCaption("Log In");
        User.EditLabel().SetCaption("User name");
        Password.SetPasswordChar('*');
        Ok.SetCaption("OK");
        // Pressing the button sets this result on the form before OnClick runs; a handler can
        // therefore take it back with mrNone and keep the form open.
        Ok.SetModalResult(mrOk);
        Cancel.SetCaption("Cancel");
        Cancel.SetModalResult(mrCancel);
        AddControl(User);
        AddControl(Password);
        AddControl(Ok);
        AddControl(Cancel);
        // The handlers are set before DoCreate, or "create" would be missing from the log. They
        // capture this, so the form has to stay where it was built.
        OnCreate = [this] { log.push_back("create"); };
        OnShow = [this] { log.push_back("show"); };
        // The result is already final when OnClose runs: "close 1" is mrOk, "close 2" mrCancel,
        // "close 3" mrAbort.
        OnClose = [this] { log.push_back("close " + std::to_string(ModalResult())); };
        OnHide = [this] { log.push_back("hide"); };
        OnDestroy = [this] { log.push_back("destroy"); };
        DoCreate();
    }
};

TEST(Form, CloseRunsAfterEveryEndOfTheModalRun)
{
    struct Case {
        const char* name;
        // Buttons to press, in order; an empty name is the close box, and an empty list leaves the
        // choice to the responder.
        std::vector<std::string> buttons;
        // mrNone means that OnShow is left alone.
        int abortInShow;
        int result;
        std::vector<std::string> log;
    };
    const Case cases[] = {
        {"OK by default", {}, mrNone, mrOk, {"create", "show", "close 1", "hide"}},
        {"Cancel", {"Cancel"}, mrNone, mrCancel, {"create", "show", "close 2", "hide"}},
        {"close box", {""}, mrNone, mrCancel, {"create", "show", "close 2", "hide"}},
        {"Abort set in OnShow", {}, mrAbort, mrAbort, {"create", "show", "close 3", "hide"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto responder = std::make_shared<sim::RecordingResponder>();
        sim::ScopedResponder scope(responder);
        LoginForm form;
        for (const std::string& button : c.buttons)
            responder->QueueAnswer(DialogAnswer{mrNone, button});
        // This replaces the form's own OnShow, so it has to log "show" itself to keep the expected
        // order.
        if (c.abortInShow != mrNone)
            form.OnShow = [&] {
                form.log.push_back("show");
                form.SetModalResult(c.abortInShow);
            };
        EXPECT_EQ(form.ShowModal(), c.result);
        EXPECT_EQ(form.log, c.log);
        // A result set in OnShow ends the run before the responder is asked, yet OnClose and
        // OnHide still run.
        EXPECT_EQ(responder->Requests().size(), c.abortInShow != mrNone ? 0u : 1u);
        EXPECT_FALSE(form.Visible());
        // Called twice on purpose: OnDestroy must run once only.
        form.DoDestroy();
        form.DoDestroy();
        EXPECT_EQ(form.log.back(), "destroy");
        EXPECT_EQ(std::count(form.log.begin(), form.log.end(), "destroy"), 1);
    }
}

TEST(Form, CloseEndsAModalRunOrHidesAShownForm)
{
    auto responder = std::make_shared<sim::RecordingResponder>();
    sim::ScopedResponder scope(responder);
    LoginForm form;
    // The handler first takes back the button's mrOk, so the mrCancel that ShowModal returns has
    // to come from Close.
    form.Ok.OnClick = [&] {
        form.SetModalResult(mrNone);
        form.Close();
    };
    EXPECT_EQ(form.ShowModal(), mrCancel);
    EXPECT_EQ(responder->Requests().size(), 1u);

    // Drops the entries of the modal run, so that the final comparison covers just the plain Show
    // and Close.
    form.log.clear();
    form.Close();  // not shown: nothing
    form.Show();
    EXPECT_TRUE(form.Visible());
    form.Close();
    EXPECT_FALSE(form.Visible());
    EXPECT_EQ(form.log, (std::vector<std::string>{"show", "close 2", "hide"}));
}

TEST(Form, ConsoleClosesAFormWhoseDefaultButtonKeepsItOpen)
{
    std::ostringstream out;
    sim::ScopedResponder scope(std::make_shared<sim::ConsoleResponder>(out));
    LoginForm form;
    int presses = 0;
    form.Ok.OnClick = [&] {
        ++presses;
        form.SetModalResult(mrNone);  // a refused entry
    };
    // The console presses OK once; when the form asks again, it closes it instead of pressing
    // forever.
    EXPECT_EQ(form.ShowModal(), mrCancel);
    EXPECT_EQ(presses, 1);
    // When the form comes back, only its caption is printed again, not its fields.
    EXPECT_EQ(out.str(), "[form] Log In\n"
                         "  User name: \"\"\n"
                         "  Password: \"\"\n"
                         "  <OK>\n"
                         "  <Cancel>\n"
                         "  -> Ok\n"
                         "[form] Log In\n"
                         "  -> (closed: Ok left the form open)\n");
    // Shown again, the form starts over: OK is pressed once more.
    out.str("");
    // Without the handler nothing takes back the button's mrOk, so the first press ends the run.
    form.Ok.OnClick = nullptr;
    EXPECT_EQ(form.ShowModal(), mrOk);
    EXPECT_EQ(out.str().find("closed"), std::string::npos);
}

TEST(Form, PasswordNeverShowsInRequestsOrOnTheConsole)
{
    auto responder = std::make_shared<sim::RecordingResponder>();
    LoginForm form;
    form.User.SetText("anna");
    form.Password.SetText("s3cret");
    {
        sim::ScopedResponder scope(responder);
        form.ShowModal();
    }
    ASSERT_EQ(responder->Requests().size(), 1u);
    EXPECT_EQ(responder->Requests()[0].Text.find("s3cret"), std::string::npos);
    // One asterisk for each character: the mask hides the text but not its length.
    EXPECT_NE(responder->Requests()[0].Text.find("Password: \"******\""), std::string::npos);
    EXPECT_NE(responder->Requests()[0].Text.find("User name: \"anna\""), std::string::npos);

    std::ostringstream out;
    sim::ScopedResponder scope(std::make_shared<sim::ConsoleResponder>(out));
    form.ShowModal();
    EXPECT_EQ(out.str().find("s3cret"), std::string::npos);
    EXPECT_NE(out.str().find("******"), std::string::npos);
}

TEST(Form, KeysReachTheFormFirstWhenItPreviewsThem)
{
    LoginForm form;
    std::vector<std::string> log;
    // The key comes by reference, and setting it to 0 swallows it before the control sees it.
    form.OnKeyDown = [&](int& key, TShiftState shift) {
        log.push_back("form " + std::to_string(key) + (shift & ssCtrl ? " ctrl" : ""));
        if (key == VK_F5)
            key = 0;
    };
    form.Password.OnKeyDown = [&](int& key, TShiftState) { log.push_back("edit " + std::to_string(key)); };
    form.SendKey(form.Password, KeyDownMessage(VK_F5));
    form.SetKeyPreview(true);
    form.SendKey(form.Password, KeyDownMessage(VK_F5, ssCtrl));
    form.SendKey(form.Password, KeyDownMessage(VK_INSERT));
    // F5 is 116 and Insert 45. Without preview F5 reaches the edit alone; with it the form
    // swallows F5, while Insert passes through both, form first.
    EXPECT_EQ(log, (std::vector<std::string>{"edit 116", "form 116 ctrl", "form 45", "edit 45"}));
    // A character goes to the control alone.
    form.SendKey(form.Password, CharMessage('x'));
    EXPECT_EQ(form.Password.Text(), "x");
}

TEST(Form, TreeGridListsInsideTheFormAtItsDepth)
{
    TForm form("Panel");
    form.SetCaption("Panel");
    TGroupBox box("Box");
    box.SetCaption("Tree");
    TVirtualStringTree tree("Tree");
    tree.Header().Add().SetText("Design");
    // Only the normal text is given; the other text type is emptied so that nothing is added after
    // the node's name.
    tree.OnGetText = [](TVirtualNode* node, TColumnIndex, TVSTTextType type, std::string& text) {
        text = type == ttNormal ? "Node " + std::to_string(node->Index()) : "";
    };
    TVirtualNode* first = tree.AddChild(nullptr);
    tree.SetCheckType(first, ctCheckBox);
    tree.AddChild(nullptr);
    form.AddControl(box);
    // Placed inside the box, the tree is listed one level deeper, at four spaces instead of two.
    form.AddControl(tree, &box);
    // A node without a check box is indented by the width of "[ ] ", so that the node texts line
    // up.
    EXPECT_EQ(form.Describe(), "Panel\n"
                               "  [Tree]\n"
                               "    Design\n"
                               "    [ ] Node 0\n"
                               "        Node 1");
}

// Hands each character straight to the control, past any form and its key preview.
void typeInto(TControl& control, const std::string& text)
{
    for (const char c : text) {
        TMessage m = CharMessage(c);
        control.ProcessMessage(m);
    }
}

TEST(Edits, TypedTextChangesAndFiresButCodeDoesNot)
{
    TEdit edit("Name");
    int changes = 0;
    edit.OnChange = [&] { ++changes; };
    edit.SetText("ab");
    EXPECT_EQ(changes, 0);
    // Starting from "ab", c makes "abc", three Backs empty it, then x and y follow: 1 + 3 + 2 = 6
    // changes.
    typeInto(edit, "c\b\b\b\bxy\t");  // the fourth Back finds nothing to remove; a tab is no text
    EXPECT_EQ(edit.Text(), "xy");
    EXPECT_EQ(changes, 6);
    // A key press handler may refuse the character.
    edit.OnKeyPress = [](char& key) {
        if (key == 'q')
            key = 0;
    };
    typeInto(edit, "qz");
    EXPECT_EQ(edit.Text(), "xyz");
    int clicks = 0;
    edit.OnDblClick = [&] { ++clicks; };
    edit.DblClick();
    EXPECT_EQ(clicks, 1);

    TMaskEdit masked("Count");
    masked.SetEditMask("9999");
    // The mask has four digit places: the letter and the point are refused, and 5, 6 and 7 find no
    // place left.
    typeInto(masked, "1a2.34567");
    EXPECT_EQ(masked.Text(), "1234");
    masked.SetText("7");
    // EditText fills the unused places of the mask with blanks, which Text leaves out.
    EXPECT_EQ(masked.EditText(), "7   ");

    TDateTimePicker picker("When");
    // Keeps the date settings changed below from reaching other tests.
    rtl::ScopedFormatSettings keep;
    rtl::FormatSettings().ShortDateFormat = "yyyy-mm-dd";
    rtl::FormatSettings().DateSeparator = '-';
    picker.SetDate(rtl::StrToDate("2026-12-17"));
    EXPECT_EQ(picker.Describe(), "When: 2026-12-17");
    // A year of two digits is taken into the present century: 26 is 2026.
    EXPECT_EQ(picker.Date(), rtl::StrToDate("26-12-17"));
    // In turn: empty, no day, month 13, 30 February, the wrong separator with a stray letter, and
    // a part too many.
    for (const char* bad : {"", "2026-12", "2026-13-01", "2026-02-30", "12/17/2026x", "2026-12-17-1"})
        EXPECT_THROW(rtl::StrToDate(bad), rtl::EConvertError) << bad;
}

TEST(Edits, ComboBoxStylesAndTheUsersChoice)
{
    TComboBox list("Layer");
    list.Items().Add("Top");
    list.Items().Add("Bottom");
    std::vector<std::string> log;
    list.OnChange = [&] { log.push_back("change " + list.Text()); };
    list.OnSelect = [&] { log.push_back("select " + list.Text()); };
    // In the default style the text picks the item that equals it, here index 1.
    list.SetText("Bottom");
    EXPECT_EQ(list.ItemIndex(), 1);
    list.SetText("Middle");  // a list takes only its items
    EXPECT_EQ(list.ItemIndex(), -1);
    EXPECT_EQ(list.Text(), "");
    typeInto(list, "T");
    EXPECT_EQ(list.Text(), "");
    // Neither setting the text from code nor the refused typing may fire an event.
    EXPECT_TRUE(log.empty());
    list.SetDroppedDown(true);
    // Select acts as the user's choice: it closes the list and fires OnChange, then OnSelect, both
    // with the new text in place.
    list.Select(0);
    EXPECT_FALSE(list.DroppedDown());
    EXPECT_EQ(log, (std::vector<std::string>{"change Top", "select Top"}));

    TComboBox typed("Part");
    typed.SetStyle(csDropDown);
    typed.Items().Add("Resistor");
    typed.SetText("Free text");
    EXPECT_EQ(typed.Text(), "Free text");
    EXPECT_EQ(typed.ItemIndex(), -1);
    int changes = 0;
    typed.OnChange = [&] { ++changes; };
    // Clearing from code fires nothing, so the 8 changes are the letters of "Resistor". The index
    // becomes 0 once the text equals the item.
    typed.SetText("");
    typeInto(typed, "Resistor");
    EXPECT_EQ(typed.ItemIndex(), 0);
    EXPECT_EQ(changes, 8);
    EXPECT_EQ(typed.Describe(), "Part: \"Resistor\" of 1 items");
}

TEST(Menus, ItemsClickCheckAndList)
{
    TPopupMenu menu("popLayers");
    // The reference stays in use while more items are added, so Add must not move earlier items.
    TMenuItem& both = menu.Items().Add("TopBottom", "Top and Bottom");
    TMenuItem& multi = menu.Items().Add("Multi", "Multi-Layer");
    // A caption of "-" makes a separator, listed as dashes.
    menu.Items().Add("Line", "-");
    TMenuItem& off = menu.Items().Add("Off", "Disabled");
    TMenuItem& hidden = menu.Items().Add("Hidden", "Hidden");
    TMenuItem& sub = menu.Items().Add("Sub", "More");
    sub.Add("Deep", "Deep item").SetShortCutText("Ctrl+D");
    for (TMenuItem* radio : {&both, &multi})
        radio->SetRadioItem(true);
    both.SetChecked(true);
    both.SetDefault(true);
    off.SetEnabled(false);
    hidden.SetVisible(false);
    std::vector<std::string> clicks;
    for (TMenuItem* item : {&multi, &off, &hidden})
        item->OnClick = [&clicks, item] { clicks.push_back(item->Name()); };
    // No handler touches the checks: the click itself moves the mark from one radio item to the
    // other.
    multi.Click();
    // Disabled and hidden items must not run their handlers, even when clicked from code.
    off.Click();
    hidden.Click();
    menu.Items().Item(2).Click();
    EXPECT_EQ(clicks, std::vector<std::string>{"Multi"});
    EXPECT_FALSE(both.Checked());
    EXPECT_TRUE(multi.Checked());
    // Find looks into submenus too and gives null for an unknown name, while an index out of range
    // raises.
    EXPECT_EQ(menu.Items().Find("Deep")->Parent(), &sub);
    EXPECT_EQ(menu.Items().Find("None"), nullptr);
    EXPECT_THROW(menu.Items().Item(9), rtl::EListError);
    // The star marks the default item, the hidden one is left out, and the shortcut follows a tab.
    EXPECT_EQ(menu.Describe(), "( ) Top and Bottom *\n"
                               "(o) Multi-Layer\n"
                               "----\n"
                               "Disabled (disabled)\n"
                               "More\n"
                               "  Deep item\tCtrl+D");
    int popups = 0;
    menu.OnPopup = [&] { ++popups; };
    menu.Popup(10, 20);
    EXPECT_EQ(popups, 1);
    EXPECT_EQ(menu.PopupCount(), 1);
    EXPECT_EQ(menu.PopupX(), 10);
}

TEST(Controls, PostedKeysRunAtTheNextPumpAndSkipDestroyedControls)
{
    const auto queue = std::make_shared<sim::PostedMessages>();
    const ScopedMessagePump pump{queue};
    TEdit kept("Kept");
    auto gone = std::make_unique<TEdit>("Gone");
    PostMessageTo(kept, CharMessage('a'));
    PostMessageTo(*gone, CharMessage('b'));
    EXPECT_EQ(kept.Text(), "");
    // The control dies while its message still waits; the pump has to skip that message and still
    // deliver the other.
    gone.reset();
    Application().ProcessMessages();
    EXPECT_EQ(kept.Text(), "a");

    // A destroyed parent leaves no dangling pointer in its children, nor a child in its parent.
    auto parent = std::make_unique<TGroupBox>("Parent");
    TEdit child("Child");
    {
        // Destroyed at the end of this block while the parent lives on, so it must take itself off
        // the parent's list.
        TEdit shortLived("Short");
        shortLived.SetParent(parent.get());
        child.SetParent(parent.get());
    }
    EXPECT_EQ(parent->Children().size(), 1u);
    parent.reset();
    EXPECT_EQ(child.Parent(), nullptr);

    child.SetBounds(1, 2, 30, 40);
    // SetBounds takes left, top, width and height; the rectangle holds edges, so 1 + 30 = 31 and 2
    // + 40 = 42.
    EXPECT_EQ(child.BoundsRect(), (TRect{1, 2, 31, 42}));
    child.SetHint("Starts the export");
    TButton button("Go");
    button.SetCaption("Go");
    button.SetHint("Starts the export");
    EXPECT_EQ(button.Describe(), "<Go> - Starts the export");
}

}  // namespace
