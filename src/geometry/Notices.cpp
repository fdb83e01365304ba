/*
 * Shows message boxes and joins string lists into text for the clipboard, either after asking or
 * at once.
 */
#include "geometry/Notices.h"

#include "platform/os/OsServices.h"
#include "platform/vcl/Dialogs.h"
#include "rtl/StringList.h"

void ShowNotice(const std::string& text) { ShowMessage(text); }
void ShowErrorNotice(const std::string& text) { MessageDlg(text, mtError, MsgButton(mbOK)); }
void ShowWarningNotice(const std::string& text) { MessageDlg(text, mtWarning, MsgButton(mbOK)); }
void ShowInformationNotice(const std::string& text) { MessageDlg(text, mtInformation, MsgButton(mbOK)); }

// The last line gets its line break too; an empty list gives empty text.
std::string LinesClipboardText(const rtl::TStringList& lines)
{
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

void NoticeLinesOfferClipboard(const rtl::TStringList& lines)
{
    // Built once, so the lines shown are exactly those copied, without the question. Any answer
    // but Yes leaves the clipboard alone.
    const std::string text = LinesClipboardText(lines);
    if (MessageDlg(text + "\n\r" + "Copy to Clipboard? ", mtInformation, MsgButtons({mbYes, mbNo})) == mrYes) {
        OsServices().SetClipboardText(text);
    }
}

void NoticeLinesToClipboard(const rtl::TStringList& lines) { OsServices().SetClipboardText(LinesClipboardText(lines)); }
