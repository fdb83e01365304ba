/*
 * Joins a list's lines into one CR LF-terminated text, shows it in a Yes/No prompt, and on Yes
 * puts that same text, without the question, on the clipboard.
 */
#include "geometry/LinesOfferClipboard.h"

#include "platform/os/OsServices.h"
#include "platform/vcl/Dialogs.h"
#include "rtl/StringList.h"

std::string LinesClipboardText(const rtl::TStringList& lines)
{
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

void showLinesOfferClipboard(const rtl::TStringList& lines)
{
    const std::string text = LinesClipboardText(lines);
    if (MessageDlg(text + "\n\r" + "Copy to Clipboard? ", mtInformation, MsgButtons({mbYes, mbNo})) == mrYes) {
        OsServices().SetClipboardText(text);
    }
}
