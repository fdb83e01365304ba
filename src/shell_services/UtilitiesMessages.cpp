// Message boxes that offer their text for the clipboard.
#include "geometry/Notices.h"
#include "platform/os/OsServices.h"
#include "platform/vcl/Dialogs.h"
#include "shell_services/Utilities.h"

void CopyLinesToClipboard(const rtl::TStringList& lines)
{
    OsServices().SetClipboardText(LinesClipboardText(lines));
}

void ShowLinesOfferClipboard(const rtl::TStringList& lines)
{
    NoticeLinesOfferClipboard(lines);
}

// Wraps the text in a list of one line, so single texts and lists go through the same notice.
void ShowTextOfferClipboard(const std::string& text)
{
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
    // An empty list ends here, before the user is asked to copy nothing.
    if (lines.Count() == 0) {
        ShowMessage("No data to display");
        return;
    }
    // Yes adds the copy to the clipboard; the data is shown afterwards whatever the answer.
    if (MessageDlg(caption + "\n\r" + "Copy data to Clipboard?", mtInformation, MsgButtons({mbYes, mbNo})) == mrYes)
        CopyLinesToClipboard(lines);
    ShowMessage(LinesClipboardText(lines));
}
