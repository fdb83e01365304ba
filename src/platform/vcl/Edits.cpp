/*
 * Applies typed characters to edit texts and formats the controls for the listing. TypeInto holds
 * the shared editing rule, and Accepts lets a masked edit refuse a character by its position.
 */
#include "platform/vcl/Edits.h"

#include <cctype>

std::string TEdit::ShownText() const
{
    return passwordChar_ ? std::string(text_.size(), passwordChar_) : text_;
}

std::string TEdit::Describe() const { return Name() + ": \"" + ShownText() + "\""; }

bool TypeInto(std::string& text, char key, bool accepted)
{
    // Back is handled before accepted is looked at, so a full masked edit, which refuses every
    // further character, can still be shortened.
    if (key == static_cast<char>(VK_BACK)) {
        if (text.empty())
            return false;
        text.pop_back();
        return true;
    }
    // Compared as unsigned char, so bytes from 0x80 up are not mistaken for control characters.
    if (!accepted || static_cast<unsigned char>(key) < 0x20)
        return false;
    text += key;
    return true;
}

void TEdit::KeyPress(char& key)
{
    if (TypeInto(text_, key, Accepts(key)) && OnChange)
        OnChange();
}

std::string TLabeledEdit::Describe() const { return label_.Caption() + ": \"" + ShownText() + "\""; }

std::string TMaskEdit::EditText() const
{
    std::string text = Text();
    if (text.size() < mask_.size())
        text.append(mask_.size() - text.size(), ' ');
    return text;
}

bool TMaskEdit::Accepts(char key) const
{
    if (mask_.empty())
        return TEdit::Accepts(key);
    // Typing only appends, so the text's length is the mask position of the next character: with
    // mask 00 and text 12, a third character is refused.
    const std::size_t at = Text().size();
    if (at >= mask_.size())
        return false;
    const bool digit = std::isdigit(static_cast<unsigned char>(key)) != 0;
    if (mask_[at] == '9' || mask_[at] == '0')
        return digit;
    return digit || std::isalpha(static_cast<unsigned char>(key)) != 0;
}

std::string TDateTimePicker::Describe() const
{
    return Name() + ": " + rtl::FormatDateTime(rtl::FormatSettings().ShortDateFormat, date_);
}
