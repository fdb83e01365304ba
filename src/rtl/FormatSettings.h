#pragma once
// Process-wide number and date format settings. Numbers shown to people follow FormatSettings();
// numbers that a program or file reads back always use InvariantFormat() (decimal point ".").
#include <string>

namespace rtl {

struct TFormatSettings {
    char DecimalSeparator = '.';
    char ThousandSeparator = ',';
    char DateSeparator = '/';
    char TimeSeparator = ':';
    std::string ShortDateFormat = "dd/mm/yyyy";
    std::string LongTimeFormat = "hh:nn:ss";
};

TFormatSettings& FormatSettings();
const TFormatSettings& InvariantFormat();

// Saves the whole process-wide settings and restores them when the scope ends, also when an
// exception passes, so a routine may change a separator for the length of one call.
class ScopedFormatSettings {
public:
    ScopedFormatSettings() : saved_(FormatSettings()) {}
    ~ScopedFormatSettings() { FormatSettings() = saved_; }
    ScopedFormatSettings(const ScopedFormatSettings&) = delete;
    ScopedFormatSettings& operator=(const ScopedFormatSettings&) = delete;

private:
    TFormatSettings saved_;
};

}  // namespace rtl
