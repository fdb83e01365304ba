/*
 * Turns the host's view configuration text into colour numbers. ReadBoard3dColours splits the text
 * into a list of name=value entries and looks each colour up in it through the two NameValueTo
 * functions, which share valueOf. When it returns false, the colour fields keep what the caller
 * had in them.
 */
#include "pcb/Board3dColours.h"

#include "rtl/Strings.h"

namespace {

constexpr const char* kBoardRecord = "RECORD=BOARD";

// The entry's value text, or empty when the list has no entry of that name.
std::string valueOf(const std::string& name, const rtl::TStringList& list)
{
    const int index = list.IndexOfName(name);
    return index < 0 ? std::string() : list.ValueFromIndex(index);
}

}  // namespace

bool ReadBoard3dColours(const std::shared_ptr<IPCB_Board>& board, TBoard3dColours& colours)
{
    if (!board)
        return false;
    std::string name;
    std::string text;
    if (!board->GetState_ViewConfigAsString(name, text))
        return false;
    colours.ViewConfigName = name;
    // Upper-casing first makes the test catch "2d" as well as "2D", anywhere in the name.
    if (rtl::UpperCase(name).find("2D") != std::string::npos)
        return false;

    rtl::TStringList entries;
    entries.SetDelimiter('|');
    entries.SetDelimitedText(text);
    if (entries.IndexOf(kBoardRecord) < 0)
        return false;
    entries.Delete(0);

    colours.PcbColour = NameValueToInt("CFG3D.BOARDCORECOLOR", entries);
    colours.PrepregColour = NameValueToInt("CFG3D.BOARDCORECOLOR", entries);
    colours.CopperColour = NameValueToInt("CFG3D.COPPERCOLOR", entries);
    colours.TopSilkscreenColour = NameValueToInt("CFG3D.TOPSILKSCREENCOLOR", entries);
    colours.TopSolderMaskColour = NameValueToInt("CFG3D.TOPSOLDERMASKCOLOR", entries);
    colours.TopSolderMaskOpacity = NameValueToReal("CFG3D.TOPSOLDERMASKCOLOROPACITY", entries);
    return true;
}

int NameValueToInt(const std::string& name, const rtl::TStringList& list)
{
    int value = 0;
    const std::string text = valueOf(name, list);
    // A failed conversion gives -1 instead of an exception, so one unreadable entry does not stop
    // the other colours from being read.
    return !text.empty() && rtl::TryStrToInt(text, value) ? value : -1;
}

double NameValueToReal(const std::string& name, const rtl::TStringList& list)
{
    double value = 0;
    const std::string text = valueOf(name, list);
    // The invariant format makes "0.75" read as 0.75 also where the system's decimal separator is
    // a comma.
    return !text.empty() && rtl::TryStrToFloat(text, value, rtl::InvariantFormat()) ? value : -1;
}
