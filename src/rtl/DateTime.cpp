/*
 * Converts between calendar fields, text and a day count held in a double. Dates go through a
 * count of days from 1970-01-01, which a fixed offset shifts to the 1899-12-30 base; times are the
 * fraction of a day in whole milliseconds. Formatting decodes the value first and then walks the
 * pattern, and parsing gathers three numbers and hands them to the encoder, which has the last
 * word on validity.
 */
#include "rtl/DateTime.h"

#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "rtl/Exception.h"
#include "rtl/Strings.h"

namespace rtl {

namespace {

// Days from 1970-01-01 for a civil date (proleptic Gregorian), after H. Hinnant's algorithm.
long long daysFromCivil(int y, int m, int d)
{
    // The year is taken to start in March, which puts the leap day at its end, so January and
    // February count with the year before.
    y -= m <= 2;
    // Division truncates towards zero, so a negative year is shifted first to land in the 400-year
    // era below it.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // The 153 term gives the days before each month counted from March: 0, 31, 61, 92 and so on.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01 the year is 1969, era 4, year of era 369, day of year 306 and day of era
    // 135080; 584388 + 135080 - 719468 is 0.
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

// The inverse of daysFromCivil, with the same March-based year: day 0 gives era 4, day of era
// 135080, year of era 369 and day of year 306, hence 1970-01-01.
void civilFromDays(long long z, int& y, int& m, int& d)
{
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // The small terms take out the leap days gathered so far; a plain division by 365 would reach
    // the next year too early.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February go back to the calendar year they belong to.
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

constexpr long long kEpochOffset = 25569;  // 1970-01-01 as days since 1899-12-30
// The dates a date-time can name: 0001-01-01 (whose times lie above -693594, the fraction counting
// forward from the date) up to the end of 9999-12-31; both bounds are excluded.
constexpr double kMinDateTime = -693594.0;
constexpr double kMaxDateTime = 2958466.0;

// A value read from outside (a stored setting) may be anything; only a date in range decodes.
void checkDecodable(TDateTime dt)
{
    // Written as a negated "in range" test because NaN fails both comparisons and so raises too.
    if (!(dt > kMinDateTime && dt < kMaxDateTime))
        throw EConvertError("Invalid argument to date decode");
}

bool isLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int daysInMonth(int y, int m)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && isLeap(y) ? 29 : days[m - 1];
}

// Milliseconds of the day, rounded as the class library does, so 23:59:59.9995 stays in its day.
long long msOfDay(TDateTime dt)
{
    // The fraction counts forward from midnight also for negative values: -1.25 is 06:00 on
    // 1899-12-29, not 18:00 on the day before.
    const double frac = std::fabs(dt - std::trunc(dt));
    long long ms = std::llround(frac * 86400000.0);
    return ms >= 86400000 ? 86399999 : ms;
}

}  // namespace

TDateTime EncodeDate(int year, int month, int day)
{
    // The month must be checked before daysInMonth, which uses it as an array index. By the leap
    // rule 2000-02-29 passes and 1900-02-29 raises.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month))
        throw EConvertError("Invalid argument to date encode");
    return static_cast<double>(daysFromCivil(year, month, day) + kEpochOffset);
}

TDateTime EncodeTime(int hour, int minute, int second, int millisecond)
{
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999)
        throw EConvertError("Invalid argument to time encode");
    return (hour * 3600000.0 + minute * 60000.0 + second * 1000.0 + millisecond) / 86400000.0;
}

void DecodeDate(TDateTime dt, int& year, int& month, int& day)
{
    checkDecodable(dt);
    // Truncation, not floor, matches the forward-counting fraction: -1.25 belongs to day -1.
    civilFromDays(static_cast<long long>(std::trunc(dt)) - kEpochOffset, year, month, day);
}

void DecodeTime(TDateTime dt, int& hour, int& minute, int& second, int& millisecond)
{
    checkDecodable(dt);
    long long ms = msOfDay(dt);
    hour = static_cast<int>(ms / 3600000);
    ms %= 3600000;
    minute = static_cast<int>(ms / 60000);
    ms %= 60000;
    second = static_cast<int>(ms / 1000);
    millisecond = static_cast<int>(ms % 1000);
}

TDateTime Now()
{
    using namespace std::chrono;
    const auto now = system_clock::now();
    const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count();
    // Local time: the offset of the machine's zone at this instant.
    const std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    // Seconds east of UTC, daylight saving included, hence the factor 1000 below to match the
    // milliseconds.
    const long offset = local.tm_gmtoff;
    return kEpochOffset + (static_cast<double>(ms) + offset * 1000.0) / 86400000.0;
}

TDateTime Date()
{
    return std::trunc(Now());
}

std::string FormatDateTime(std::string_view pattern, TDateTime dt, const TFormatSettings& fs)
{
    int y, mo, d, h, mi, s, ms;
    // Both decodes run before the pattern is read, so a value out of range raises even when the
    // pattern holds only literal text.
    DecodeDate(dt, y, mo, d);
    DecodeTime(dt, h, mi, s, ms);
    auto num = [](int v, int width) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%0*d", width, v);
        return std::string(buf);
    };
    // Length of the run of letter c from i, in either case, since setting bit 0x20 lowers an ASCII
    // letter. It is called only where the letter already stands, so the loop moves on by at least
    // one.
    auto count = [&](size_t i, char c) {
        size_t n = 0;
        while (i + n < pattern.size() && (pattern[i + n] | 0x20) == c)
            ++n;
        return n;
    };
    std::string out;
    bool lastWasHour = false;
    for (size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        const char lc = static_cast<char>(c | 0x20);
        if (c == '"' || c == '\'') {
            const size_t end = pattern.find(c, i + 1);
            // A quote without a partner copies the rest of the pattern.
            out.append(pattern.substr(i + 1, (end == std::string_view::npos ? pattern.size() : end) - i - 1));
            i = end == std::string_view::npos ? pattern.size() : end + 1;
            continue;
        }
        // Separators, quoted text and other literals skip the reset at the loop's end, so the "mm"
        // in "hh:mm" still follows an hour. At 14:05 in March, "hh:mm mm" gives "14:05 03".
        if (c == '/') { out += fs.DateSeparator; ++i; continue; }
        if (c == ':') { out += fs.TimeSeparator; ++i; continue; }
        if (lc == 'y') {
            const size_t n = count(i, 'y');
            out += n <= 2 ? num(y % 100, 2) : num(y, 4);
            i += n;
        } else if (lc == 'm') {
            const size_t n = count(i, 'm');
            // "m" right after an hour means minutes, as in "h:m".
            const int v = lastWasHour ? mi : mo;
            out += num(v, n >= 2 ? 2 : 1);
            i += n;
        } else if (lc == 'd') {
            const size_t n = count(i, 'd');
            out += num(d, n >= 2 ? 2 : 1);
            i += n;
        } else if (lc == 'h') {
            const size_t n = count(i, 'h');
            out += num(h, n >= 2 ? 2 : 1);
            i += n;
            lastWasHour = true;
            continue;
        } else if (lc == 'n') {
            const size_t n = count(i, 'n');
            out += num(mi, n >= 2 ? 2 : 1);
            i += n;
        } else if (lc == 's') {
            const size_t n = count(i, 's');
            out += num(s, n >= 2 ? 2 : 1);
            i += n;
        } else if (lc == 'z') {
            const size_t n = count(i, 'z');
            out += num(ms, n >= 3 ? 3 : 1);
            i += n;
        } else {
            out += c;
            ++i;
            continue;
        }
        lastWasHour = false;
    }
    return out;
}

TDateTime StrToDate(std::string_view text, const TFormatSettings& fs)
{
    const std::string trimmed = Trim(text);
    const auto fail = [&]() -> TDateTime { throw EConvertError("'" + std::string(text) + "' is not a valid date"); };
    // The order of day, month and year as the format names them.
    std::string order;
    // Keeps the first appearance of each letter: "yyyy-mm-dd" gives "ymd". A format lacking one of
    // the three falls back on day, month, year.
    for (const char c : fs.ShortDateFormat) {
        const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if ((lower == 'd' || lower == 'm' || lower == 'y') && order.find(lower) == std::string::npos)
            order += lower;
    }
    if (order.size() != 3)
        order = "dmy";
    int parts[3] = {0, 0, 0};
    int digits[3] = {0, 0, 0};
    int count = 0;
    for (const char c : trimmed) {
        if (c == fs.DateSeparator || c == '/') {
            // Refusing a third separator here also keeps count within the three-element arrays.
            if (++count > 2)
                return fail();
        } else if (std::isdigit(static_cast<unsigned char>(c)) && digits[count] < 4) {
            // At most four digits a part, so the number cannot overflow.
            parts[count] = parts[count] * 10 + (c - '0');
            ++digits[count];
        } else {
            return fail();
        }
    }
    // An empty part, as in "1//2", fails here, and so does an empty text.
    if (count != 2 || !digits[0] || !digits[1] || !digits[2])
        return fail();
    int day = 0, month = 0, year = 0;
    for (int i = 0; i < 3; ++i)
        (order[static_cast<std::size_t>(i)] == 'd' ? day : order[static_cast<std::size_t>(i)] == 'm' ? month : year) =
            parts[i];
    // The digits typed decide, not the value: "49" becomes 2049 and "50" 1950, but "0049" stays
    // year 49.
    const int yearDigits = digits[order.find('y')];
    if (yearDigits <= 2)
        year += year < 50 ? 2000 : 1900;
    // Impossible dates such as 31 February are refused by EncodeDate, with its own message.
    return EncodeDate(year, month, day);
}

}  // namespace rtl
