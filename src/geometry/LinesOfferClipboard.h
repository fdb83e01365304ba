#pragma once
// The message box for listings: the lines, then "Copy to Clipboard? " with Yes and No; on Yes the
// lines go to the clipboard. Geometry shows its diagnostic listings with it and the shell's
// utilities build on it, so it lives here, below both.
#include <string>

namespace rtl {
class TStringList;
}

// Each line ended by CR LF, whatever line break the list was given.
std::string LinesClipboardText(const rtl::TStringList& lines);
void showLinesOfferClipboard(const rtl::TStringList& lines);
