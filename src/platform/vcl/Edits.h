#pragma once
// Headless single-line edits, a masked edit, a date picker and a label. Setting a value in code fires
// no event; text typed by the user (characters through ProcessMessage) changes the value, then OnChange.
#include <functional>
#include <string>
#include <utility>

#include "platform/vcl/Controls.h"
#include "rtl/Colors.h"
#include "rtl/DateTime.h"

// What typing the character does to an edit's text: Back removes the last character, a printable one
// is appended when accepted. False when the text stayed as it was.
bool TypeInto(std::string& text, char key, bool accepted = true);

class TLabel : public TControl {
public:
    using TControl::TControl;
};

class TEdit : public TControl {
public:
    using TControl::TControl;
    const std::string& Text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    // Shown in place of every character of the text when not 0 (a password field).
    char PasswordChar() const { return passwordChar_; }
    void SetPasswordChar(char passwordChar) { passwordChar_ = passwordChar; }
    std::function<void()> OnChange;
    // The name and the text in quotes; a password field shows its mask character, never the text.
    std::string Describe() const override;

protected:
    // A typed character is appended; Back removes the last one.
    void KeyPress(char& key) override;
    // Whether the edit takes the printable character at the end of its text.
    virtual bool Accepts(char /*key*/) const { return true; }
    // The text as the listing shows it.
    std::string ShownText() const;

private:
    std::string text_;
    char passwordChar_ = 0;
};

// An edit with its label above it; the listing names the edit by the label's caption.
class TLabeledEdit : public TEdit {
public:
    using TEdit::TEdit;
    TLabel& EditLabel() { return label_; }
    const TLabel& EditLabel() const { return label_; }
    std::string Describe() const override;

private:
    TLabel label_;
};

// An edit whose mask holds one character per position: '9' an optional digit, '0' a required digit,
// anything else a letter or digit. The edit text shows every position, blank where nothing was typed.
class TMaskEdit : public TEdit {
public:
    using TEdit::TEdit;
    const std::string& EditMask() const { return mask_; }
    void SetEditMask(std::string mask) { mask_ = std::move(mask); }
    // The text padded with blanks to the mask's length.
    std::string EditText() const;

protected:
    bool Accepts(char key) const override;

private:
    std::string mask_;
};

// The colours of a date picker's calendar.
struct TCalendarColors {
    rtl::TColor BackColor = rtl::clWindow;
    rtl::TColor MonthBackColor = rtl::clWindow;
    rtl::TColor TitleBackColor = rtl::clActiveCaption;
    rtl::TColor TextColor = rtl::clWindowText;
    rtl::TColor TitleTextColor = rtl::clCaptionText;
    rtl::TColor TrailingTextColor = rtl::clGrayText;
};

class TDateTimePicker : public TControl {
public:
    using TControl::TControl;
    rtl::TDateTime Date() const { return date_; }
    void SetDate(rtl::TDateTime date) { date_ = date; }
    // The calendar open below the field.
    bool DroppedDown() const { return droppedDown_; }
    void SetDroppedDown(bool droppedDown) { droppedDown_ = droppedDown; }
    TCalendarColors& CalColors() { return colors_; }
    const TCalendarColors& CalColors() const { return colors_; }
    std::function<void()> OnChange;
    // The name and the date in the user's short date format.
    std::string Describe() const override;

private:
    rtl::TDateTime date_ = 0;
    bool droppedDown_ = false;
    TCalendarColors colors_;
};
