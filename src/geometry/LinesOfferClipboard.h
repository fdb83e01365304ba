#pragma once
// The geometry side's message box for listings: the lines, then "Copy to Clipboard? " with Yes and
// No; on Yes the lines go to the clipboard, each ended by CR LF.
namespace rtl {
class TStringList;
}

void showLinesOfferClipboard(const rtl::TStringList& lines);
