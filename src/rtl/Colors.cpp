/*
 * Converts colours to text and back. One name table serves both directions: writing looks a value
 * up and falls back on "$" with hexadecimal digits, while reading tries the names first and then a
 * number. The raising reader only wraps the trying one, so both accept exactly the same texts.
 */
#include "rtl/Colors.h"

#include <array>
#include <utility>

#include "rtl/Exception.h"
#include "rtl/Strings.h"

namespace rtl {

namespace {

struct NamedColor {
    TColor color;
    const char* name;
};

// Order matters: the first name of a colour is the one written.
constexpr std::array<NamedColor, 52> kColors{{
    {clBlack, "clBlack"}, {clMaroon, "clMaroon"}, {clGreen, "clGreen"}, {clOlive, "clOlive"},
    {clNavy, "clNavy"}, {clPurple, "clPurple"}, {clTeal, "clTeal"}, {clGray, "clGray"},
    {clSilver, "clSilver"}, {clRed, "clRed"}, {clLime, "clLime"}, {clYellow, "clYellow"},
    {clBlue, "clBlue"}, {clFuchsia, "clFuchsia"}, {clAqua, "clAqua"}, {clWhite, "clWhite"},
    {clMoneyGreen, "clMoneyGreen"}, {clSkyBlue, "clSkyBlue"}, {clCream, "clCream"},
    {clMedGray, "clMedGray"}, {clActiveBorder, "clActiveBorder"}, {clActiveCaption, "clActiveCaption"},
    {clAppWorkSpace, "clAppWorkSpace"}, {clBackground, "clBackground"}, {clBtnFace, "clBtnFace"},
    {clBtnHighlight, "clBtnHighlight"}, {clBtnShadow, "clBtnShadow"}, {clBtnText, "clBtnText"},
    {clCaptionText, "clCaptionText"}, {clDefault, "clDefault"},
    {clGradientActiveCaption, "clGradientActiveCaption"},
    {clGradientInactiveCaption, "clGradientInactiveCaption"}, {clGrayText, "clGrayText"},
    {clHighlight, "clHighlight"}, {clHighlightText, "clHighlightText"}, {clHotLight, "clHotLight"},
    {clInactiveBorder, "clInactiveBorder"}, {clInactiveCaption, "clInactiveCaption"},
    {clInactiveCaptionText, "clInactiveCaptionText"}, {clInfoBk, "clInfoBk"}, {clInfoText, "clInfoText"},
    {clMenu, "clMenu"}, {clMenuBar, "clMenuBar"}, {clMenuHighlight, "clMenuHighlight"},
    {clMenuText, "clMenuText"}, {clNone, "clNone"}, {clScrollBar, "clScrollBar"},
    {cl3DDkShadow, "cl3DDkShadow"}, {cl3DLight, "cl3DLight"}, {clWindow, "clWindow"},
    {clWindowFrame, "clWindowFrame"}, {clWindowText, "clWindowText"},
}};

}  // namespace

std::string ColorToString(TColor color)
{
    for (const auto& c : kColors)
        if (c.color == color)
            return c.name;
    // A colour missing from the table is still written, as a number: "$" followed by the
    // hexadecimal form, asked for with 8 digits.
    std::string text = "$";
    text += IntToHex(color, 8);
    return text;
}

// Writes color only on success, so a caller may preset a default and ignore a false result.
bool TryStringToColor(std::string_view text, TColor& color)
{
    for (const auto& c : kColors)
        if (SameText(text, c.name)) {
            color = c.color;
            return true;
        }
    // Parsed into 64 bits so that the range is checked before narrowing. The bounds admit both the
    // signed and the unsigned spelling of a 32-bit value: -1 and 4294967295 pass, -2147483649 and
    // 4294967296 do not.
    int64_t v = 0;
    if (!TryStrToInt64(text, v) || v < INT32_MIN || v > 0xFFFFFFFFll)
        return false;
    color = static_cast<TColor>(v);
    return true;
}

TColor StringToColor(std::string_view text)
{
    // This zero is never returned for a bad text, because failure raises below.
    TColor c = 0;
    if (!TryStringToColor(text, c))
        throw EConvertError("'" + std::string(text) + "' is not a valid colour");
    return c;
}

}  // namespace rtl
