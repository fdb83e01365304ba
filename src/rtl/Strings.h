#pragma once
// Text helpers with the class library's meaning. Case folding is ASCII only; case-insensitive order
// is ordinal on the ASCII-upper-cased text.
#include <cstdint>
#include <string>
#include <string_view>

#include "rtl/FormatSettings.h"

namespace rtl {

std::string UpperCase(std::string_view s);
std::string LowerCase(std::string_view s);
bool SameText(std::string_view a, std::string_view b);
int CompareText(std::string_view a, std::string_view b);  // <0, 0, >0
int CompareStr(std::string_view a, std::string_view b);   // ordinal, <0, 0, >0
bool ContainsText(std::string_view text, std::string_view sub);
bool StartsText(std::string_view prefix, std::string_view text);
bool EndsText(std::string_view suffix, std::string_view text);

// Blanks and control characters (code <= 32) at the ends, as the class library trims.
std::string Trim(std::string_view s);
std::string TrimLeft(std::string_view s);
std::string TrimRight(std::string_view s);

std::string StringReplace(std::string_view s, std::string_view from, std::string_view to,
                          bool all = true, bool ignoreCase = false);

std::string IntToStr(int64_t value);
std::string IntToHex(uint64_t value, int digits);
// Decimal, "$hex" or "0x" hex, optional sign, leading blanks allowed.
bool TryStrToInt(std::string_view text, int& value);
bool TryStrToInt64(std::string_view text, int64_t& value);
int StrToInt(std::string_view text);  // EConvertError "'x' is not a valid integer value"
int StrToIntDef(std::string_view text, int def);

// General form with 15 significant digits, trailing zeros dropped; exponent form ("1E20", "1.5E-7")
// when the decimal exponent is 15 or more or the magnitude is below 1e-5. Values whose 15 digits would
// round past the largest double get 17, so that every finite value's text reads back.
std::string FloatToStr(double value, const TFormatSettings& fs = FormatSettings());
// Patterns of '0' (digit always shown), '#' (digit when significant), '.', ',' (thousands) and literal
// text in quotes; "0.000", "#0.##", "0".
std::string FormatFloat(std::string_view pattern, double value, const TFormatSettings& fs = FormatSettings());
// Readers take the given decimal separator, one optional sign and blanks around the number.
bool TryStrToFloat(std::string_view text, double& value, const TFormatSettings& fs = FormatSettings());
double StrToFloat(std::string_view text, const TFormatSettings& fs = FormatSettings());
double StrToFloatDef(std::string_view text, double def, const TFormatSettings& fs = FormatSettings());

}  // namespace rtl
