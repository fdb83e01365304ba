#pragma once
// Date-times as days since 1899-12-30 (fraction = time of day), as stored settings and reports use them.
#include <string>
#include <string_view>

#include "rtl/FormatSettings.h"

namespace rtl {

using TDateTime = double;

TDateTime EncodeDate(int year, int month, int day);  // EConvertError for an invalid date
TDateTime EncodeTime(int hour, int minute, int second, int millisecond);
// Decoding (and so formatting) takes the dates from 0001-01-01 to 9999-12-31; any other value, NaN
// and the infinities among them, raises EConvertError.
void DecodeDate(TDateTime dt, int& year, int& month, int& day);
void DecodeTime(TDateTime dt, int& hour, int& minute, int& second, int& millisecond);
TDateTime Now();
TDateTime Date();

// yyyy yy mm m dd d hh h nn n ss s zzz; "/" and ":" become the settings' separators; text in quotes
// is copied as it stands.
std::string FormatDateTime(std::string_view pattern, TDateTime dt, const TFormatSettings& fs = FormatSettings());

// A date as the short date format writes it: day, month and year in the format's order, split by the
// date separator (or "/"); a two-digit year falls in 1950 to 2049. EConvertError when it is no date.
TDateTime StrToDate(std::string_view text, const TFormatSettings& fs = FormatSettings());

}  // namespace rtl
