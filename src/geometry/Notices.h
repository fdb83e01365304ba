#pragma once
// The only way geometry reaches a person: message boxes, and listings offered for the clipboard. Every
// other geometry file stays silent and reports through results; keeping the boxes here keeps the
// model testable without a dialog responder and shows in one place what a geometry call may ask.
#include <string>

namespace rtl {
class TStringList;
}

// A box with OK: plain, or marked as an error, a warning or information.
void ShowNotice(const std::string& text);
void ShowErrorNotice(const std::string& text);
void ShowWarningNotice(const std::string& text);
void ShowInformationNotice(const std::string& text);

// Each line ended by CR LF, whatever line break the list was given.
std::string LinesClipboardText(const rtl::TStringList& lines);
// The lines, then "Copy to Clipboard? " with Yes and No; on Yes the lines go to the clipboard.
void NoticeLinesOfferClipboard(const rtl::TStringList& lines);
// The lines on the clipboard, asking nothing.
void NoticeLinesToClipboard(const rtl::TStringList& lines);
