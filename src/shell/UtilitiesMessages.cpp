// Message boxes that offer their text for the clipboard.
#include "platform/os/OsServices.h"
#include "platform/vcl/Dialogs.h"
#include "shell/Utilities.h"

namespace {

// Each line ended by CR LF, whatever line break the list was given.
std::string linesText(const rtl::TStringList& lines)
{
    // The lines "a" and "b" become "a\r\nb\r\n"; an empty list gives an empty text.
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

bool askYesNo(const std::string& text)
{
    // Any answer other than Yes counts as a refusal.
    return MessageDlg(text, mtInformation, MsgButtons({mbYes, mbNo})) == mrYes;
}

}  // namespace

void CopyLinesToClipboard(const rtl::TStringList& lines)
{
    OsServices().SetClipboardText(linesText(lines));
}

void ShowLinesOfferClipboard(const rtl::TStringList& lines)
{
    // The question is added to the shown text only; the clipboard gets the lines alone.
    if (askYesNo(linesText(lines) + "\n\r" + "Copy to Clipboard? "))
        CopyLinesToClipboard(lines);
}

void ShowTextOfferClipboard(const std::string& text)
{
    // The text is wrapped as a one-line list, so it is copied with a closing CR LF.
    rtl::TStringList lines;
    lines.Add(text);
    ShowLinesOfferClipboard(lines);
}

void ShowExceptionReport(const std::string& where, const std::string& message)
{
    ShowTextOfferClipboard("Exception > " + where + " | " + message);
}

void ShowDataOfferClipboard(const std::string& caption, const rtl::TStringList& lines)
{
    // An empty list ends here, so the clipboard is never overwritten with nothing.
    if (lines.Count() == 0) {
        ShowMessage("No data to display");
        return;
    }
    if (askYesNo(caption + "\n\r" + "Copy data to Clipboard?"))
        CopyLinesToClipboard(lines);
    // The data is shown after either answer.
    ShowMessage(linesText(lines));
}
