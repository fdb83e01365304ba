#pragma once
// A headless form: the name it is known by, its bounds and caption kept as plain values, the controls
// it lists, and its modal run. Dialogs and panels derive from it; nothing is drawn.
//
// ShowModal goes to the dialog responder with the form's caption and a listing of its showing
// controls; the responder (a test's script, or the command line's default) may set control values and
// answers with the name of the button it presses. Pressing a button sets the form's modal result to
// the button's and then runs its click event, which may set the modal result back to mrNone to keep
// the form open; the responder is then asked again. An empty answer closes the form with mrCancel, as
// the window's close box does. The default button is the one marked default, else the one captioned
// "OK"; without either the default answer is the close box.
//
// Life: a derived form calls DoCreate at the end of its constructor (OnCreate) and DoDestroy at the
// start of its destructor (OnDestroy), while its members still live.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/vcl/Controls.h"

class TForm {
public:
    TForm() = default;
    explicit TForm(std::string name) : name_(std::move(name)) {}
    virtual ~TForm() = default;
    TForm(const TForm&) = delete;
    TForm& operator=(const TForm&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption) { caption_ = std::move(caption); }

    int Top() const { return top_; }
    void SetTop(int top) { top_ = top; }
    int Left() const { return left_; }
    void SetLeft(int left) { left_ = left; }
    int Width() const { return width_; }
    void SetWidth(int width) { width_ = width; }
    int Height() const { return height_; }
    void SetHeight(int height) { height_ = height; }
    void SetBounds(int left, int top, int width, int height);
    // The help file the form's help actions open.
    const std::string& HelpFile() const { return helpFile_; }
    void SetHelpFile(std::string helpFile) { helpFile_ = std::move(helpFile); }

    // Lists the control on the form (in listing order) inside the parent (null: the form itself). The
    // control stays owned by the caller and must live as long as the form.
    void AddControl(TControl& control, TControl* parent = nullptr);
    const std::vector<TControl*>& Controls() const { return controls_; }
    // The control of that name; null when the form has none.
    TControl* FindControl(const std::string& name) const;

    int ModalResult() const { return modalResult_; }
    void SetModalResult(int modalResult) { modalResult_ = modalResult; }

    std::function<void()> OnCreate;
    // Runs when the form is shown, before the responder is asked; a modal result set here closes the
    // form without asking.
    std::function<void()> OnShow;
    std::function<void()> OnHide;
    // Runs after every end of ShowModal, whatever the result, and when a shown form is closed.
    std::function<void()> OnClose;
    std::function<void()> OnDestroy;
    void DoCreate();
    void DoDestroy();

    // The modal result the form was closed with. rtl::Exception when an answer names no button of the
    // form that is showing and enabled.
    int ShowModal();
    // Shown without a modal run (a panel): OnShow; Hide runs OnHide.
    void Show();
    void Hide();
    bool Visible() const { return visible_; }
    // Ends a modal run with mrCancel; closes a form shown without one (OnClose, then hidden).
    void Close();

    // Key presses go to the form's OnKeyDown before the control in focus.
    bool KeyPreview() const { return keyPreview_; }
    void SetKeyPreview(bool keyPreview) { keyPreview_ = keyPreview; }
    std::function<void(int& key, TShiftState shift)> OnKeyDown;
    // A key message for the control: the form sees a key down first when it previews keys.
    void SendKey(TControl& target, TMessage message);

    // The caption, then one line per showing control, indented by its depth inside group boxes.
    std::string Describe() const;

private:
    TButton* defaultButton() const;

    std::string name_;
    std::string caption_;
    std::string helpFile_;
    int top_ = 0;
    int left_ = 0;
    int width_ = 0;
    int height_ = 0;
    bool keyPreview_ = false;
    bool visible_ = false;
    bool modal_ = false;
    bool destroyed_ = false;
    std::vector<TControl*> controls_;
    int modalResult_ = mrNone;
};
