// Numbers and date-times as text, both ways, with any value an eight-byte setting may hold.
#include <cmath>
#include <cstdint>

#include "fuzz/targets/FuzzInput.h"
#include "fuzz/targets/FuzzTargets.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/Math.h"
#include "rtl/Strings.h"

namespace fuzz {

int NumbersAndDates(const std::uint8_t* data, std::size_t size)
{
    FuzzInput in(data, size);
    const double value = in.RawDouble();
    rtl::TFormatSettings comma;
    comma.DecimalSeparator = ',';
    comma.ThousandSeparator = '.';
    const rtl::TFormatSettings& settings = in.Byte() % 2 == 0 ? rtl::InvariantFormat() : comma;
    const std::string pattern = in.Text(64);
    const std::string text = in.Rest();

    // Every finite value's text reads back, to fifteen digits.
    const std::string general = rtl::FloatToStr(value, settings);
    if (std::isfinite(value)) {
        double back = 0;
        Require(rtl::TryStrToFloat(general, back, settings), "the text of a finite value does not read: " + general);
        Require(back == value || std::fabs(back - value) <= std::fabs(value) * 1e-14,
                "the text of a value reads back as another: " + general);
    }
    rtl::FormatFloat(pattern, value, settings);

    // Whatever reads as a number is a finite one whose text reads again.
    double read = 0;
    if (rtl::TryStrToFloat(text, read, settings)) {
        Require(std::isfinite(read), "a text read as a number that is not finite: " + text);
        double again = 0;
        Require(rtl::TryStrToFloat(rtl::FloatToStr(read, settings), again, settings), "a number read does not read again");
    }
    int whole = 0;
    if (rtl::TryStrToInt(text, whole)) {
        int again = 0;
        Require(rtl::TryStrToInt(rtl::IntToStr(whole), again) && again == whole, "a whole number reads back as another");
    }
    std::int64_t big = 0;
    if (rtl::TryStrToInt64(text, big)) {
        std::int64_t again = 0;
        Require(rtl::TryStrToInt64(rtl::IntToStr(big), again) && again == big, "a 64-bit number reads back as another");
    }

    // Rounding gives the nearest whole number or refuses.
    try {
        const std::int64_t rounded = rtl::Round(value);
        Require(std::fabs(static_cast<double>(rounded) - value) <= 0.5, "rounding moved a value by more than a half");
    } catch (const rtl::EMathError&) {
        Require(!(std::fabs(value) < 9.2e18), "a value that fits was not rounded");
    }
    try {
        rtl::RoundToInt(value);
    } catch (const rtl::EMathError&) {
        Require(!(std::fabs(value) < 2.1e9), "a value that fits was not rounded to an integer");
    }

    // A date-time decodes to the day it counts, or is refused.
    try {
        int y = 0, m = 0, d = 0;
        rtl::DecodeDate(value, y, m, d);
        Require(rtl::EncodeDate(y, m, d) == std::trunc(value), "a date decodes to another day");
        int h = 0, n = 0, s = 0, ms = 0;
        rtl::DecodeTime(value, h, n, s, ms);
        rtl::EncodeTime(h, n, s, ms);
        rtl::FormatDateTime(pattern, value, settings);
    } catch (const rtl::EConvertError&) {
        Require(!(value > -693594 && value < 2958466), "a date in the calendar was refused");
    }
    return 0;
}

}  // namespace fuzz
