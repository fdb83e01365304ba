/*
 * Offers text and number helpers that keep no state between calls. Case changes and case-blind
 * comparison touch ASCII letters alone, so the bytes of UTF-8 characters pass through unchanged.
 * In number parsing the Try functions do the work and write their result only on success; the
 * plain forms throw EConvertError on failure and the Def forms return a default. Floating-point
 * formatting lets snprintf do the rounding, then rearranges its digits with the separators from
 * the format settings.
 */
#include "rtl/Strings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "rtl/Exception.h"

namespace rtl {

namespace {

char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
// Takes control characters and NUL as well as blanks. The unsigned cast keeps bytes from 128 up,
// which may be negative as char, from being trimmed.
bool isTrimmed(char c) { return static_cast<unsigned char>(c) <= 32; }

}  // namespace

std::string UpperCase(std::string_view s)
{
    std::string r(s);
    std::transform(r.begin(), r.end(), r.begin(), upper);
    return r;
}

std::string LowerCase(std::string_view s)
{
    std::string r(s);
    std::transform(r.begin(), r.end(), r.begin(), lower);
    return r;
}

// Compares upper-cased bytes as unsigned values, which fixes where other characters fall: _ (95)
// comes after every letter, as Z is 90. When one text begins the other, the shorter is less.
int CompareText(std::string_view a, std::string_view b)
{
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const auto ca = static_cast<unsigned char>(upper(a[i]));
        const auto cb = static_cast<unsigned char>(upper(b[i]));
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

int CompareStr(std::string_view a, std::string_view b)
{
    // Reduces the result to -1, 0 or 1, since compare promises no more than its sign.
    const int c = a.compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

bool SameText(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && CompareText(a, b) == 0;
}

// An empty sub is found in any text.
bool ContainsText(std::string_view text, std::string_view sub)
{
    return UpperCase(text).find(UpperCase(sub)) != std::string::npos;
}

bool StartsText(std::string_view prefix, std::string_view text)
{
    return text.size() >= prefix.size() && SameText(text.substr(0, prefix.size()), prefix);
}

bool EndsText(std::string_view suffix, std::string_view text)
{
    // The size test must come first: with a longer suffix the subtraction would wrap and substr
    // would throw.
    return text.size() >= suffix.size() && SameText(text.substr(text.size() - suffix.size()), suffix);
}

std::string TrimLeft(std::string_view s)
{
    size_t i = 0;
    while (i < s.size() && isTrimmed(s[i]))
        ++i;
    return std::string(s.substr(i));
}

std::string TrimRight(std::string_view s)
{
    size_t n = s.size();
    while (n > 0 && isTrimmed(s[n - 1]))
        --n;
    return std::string(s.substr(0, n));
}

std::string Trim(std::string_view s)
{
    return TrimRight(TrimLeft(s));
}

std::string StringReplace(std::string_view s, std::string_view from, std::string_view to, bool all,
                          bool ignoreCase)
{
    // An empty from would match at pos without moving it on, and the loop would not end.
    if (from.empty())
        return std::string(s);
    // Upper-casing keeps the length, so a position in hay is also one in s. The output is copied
    // from s and keeps its case.
    const std::string hay = ignoreCase ? UpperCase(s) : std::string(s);
    const std::string needle = ignoreCase ? UpperCase(from) : std::string(from);
    std::string out;
    size_t pos = 0;
    while (true) {
        const size_t hit = hay.find(needle, pos);
        if (hit == std::string::npos)
            break;
        out.append(s.substr(pos, hit - pos));
        out.append(to);
        // The search goes on behind the match in the source, so inserted text is not searched
        // again: aaa with aa replaced by b gives ba.
        pos = hit + from.size();
        if (!all)
            break;
    }
    out.append(s.substr(pos));
    return out;
}

std::string IntToStr(int64_t value)
{
    return std::to_string(value);
}

// digits is a minimum: 255 with 4 gives 00FF, and longer values are not cut to it. The buffer
// limits the result to 31 characters.
std::string IntToHex(uint64_t value, int digits)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%0*llX", digits, static_cast<unsigned long long>(value));
    return buf;
}

namespace {

struct ParsedInt {
    uint64_t magnitude = 0;
    bool negative = false;
    bool hex = false;
};

// Accepts leading spaces, one sign, then $ or 0x for hex, as in -$10 for -16. A prefix without
// digits fails, as do trailing characters, a second sign and a magnitude beyond 64 bits. Sign and
// magnitude stay apart so that each caller can apply its own range.
bool parseInt(std::string_view text, ParsedInt& out)
{
    size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        out.negative = text[i] == '-';
        ++i;
    }
    if (i < text.size() && text[i] == '$') {
        out.hex = true;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        out.hex = true;
        i += 2;
    }
    if (i >= text.size())
        return false;
    const char* last = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data() + i, last, out.magnitude, out.hex ? 16 : 10);
    return ec == std::errc() && ptr == last;
}

}  // namespace

bool TryStrToInt64(std::string_view text, int64_t& value)
{
    ParsedInt p;
    if (!parseInt(text, p))
        return false;
    if (p.hex && !p.negative) {
        value = static_cast<int64_t>(p.magnitude);  // bit pattern, as hex texts mean
        return true;
    }
    // The negative range reaches one further, so -9223372036854775808 passes while the same number
    // without the minus fails.
    if (p.magnitude > static_cast<uint64_t>(INT64_MAX) + (p.negative ? 1 : 0))
        return false;
    // Subtracting as unsigned avoids the signed overflow that negating the lowest value would
    // cause.
    value = p.negative ? static_cast<int64_t>(0 - p.magnitude) : static_cast<int64_t>(p.magnitude);
    return true;
}

bool TryStrToInt(std::string_view text, int& value)
{
    ParsedInt p;
    if (!parseInt(text, p))
        return false;
    if (p.hex && !p.negative) {
        // "$FFFFFFFF" is -1: hex texts name 32-bit patterns.
        if (p.magnitude > 0xFFFFFFFFull)
            return false;
        value = static_cast<int32_t>(static_cast<uint32_t>(p.magnitude));
        return true;
    }
    int64_t v = 0;
    // Decimal texts and negative hex texts take the 64-bit path and are then held to the 32-bit
    // range.
    if (!TryStrToInt64(text, v) || v < INT32_MIN || v > INT32_MAX)
        return false;
    value = static_cast<int>(v);
    return true;
}

int StrToInt(std::string_view text)
{
    int v = 0;
    if (!TryStrToInt(text, v))
        throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
    return v;
}

int StrToIntDef(std::string_view text, int def)
{
    int v = 0;
    return TryStrToInt(text, v) ? v : def;
}

// Takes the rounded digits and the exponent from snprintf, drops trailing zeros and places the
// point itself. 1234.5 gives digits 12345 with exponent 3, hence 1234.5; 0.00123 gives 123 with
// exponent -3, hence two zeros after the point; 1e15 is written 1E15.
std::string FloatToStr(double value, const TFormatSettings& fs)
{
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value > 0 ? "INF" : "-INF";
    // Negative zero compares equal as well, so it comes out without a sign.
    if (value == 0.0)
        return "0";
    // 15 significant digits: d.dddddddddddddde±XX. Near the largest double, 15 digits round up past
    // it and would read back as no number; 17 digits always read back.
    char buf[40];
    int fraction = 14;
    // fabs keeps a minus out of buf, so the first digit is at 0, the point at 1 and the fraction
    // from 2 on.
    std::snprintf(buf, sizeof buf, "%.*e", fraction, std::fabs(value));
    if (std::isinf(std::strtod(buf, nullptr))) {
        fraction = 16;
        std::snprintf(buf, sizeof buf, "%.*e", fraction, std::fabs(value));
    }
    std::string digits;
    digits += buf[0];
    digits.append(buf + 2, static_cast<size_t>(fraction));
    const int exponent = std::atoi(std::strchr(buf, 'e') + 1);
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    std::string out = value < 0 ? "-" : "";
    // The exponent is that of the rounded number: 999999999999999.9 rounds up to 1E15 and takes
    // this form.
    if (exponent >= 15 || exponent < -5) {
        out += digits[0];
        if (digits.size() > 1) {
            out += fs.DecimalSeparator;
            out.append(digits, 1);
        }
        out += 'E';
        out += std::to_string(exponent);
        return out;
    }
    if (exponent < 0) {
        out += '0';
        out += fs.DecimalSeparator;
        out.append(static_cast<size_t>(-exponent - 1), '0');
        out += digits;
        return out;
    }
    const size_t intDigits = static_cast<size_t>(exponent) + 1;
    // Dropped zeros before the point are put back: 1200 has digits 12 and exponent 3, so two zeros
    // follow.
    if (digits.size() <= intDigits) {
        out += digits;
        out.append(intDigits - digits.size(), '0');
    } else {
        out.append(digits, 0, intDigits);
        out += fs.DecimalSeparator;
        out.append(digits, intDigits);
    }
    return out;
}

std::string FormatFloat(std::string_view pattern, double value, const TFormatSettings& fs)
{
    // Only the first section of a "pos;neg;zero" pattern is used for all values.
    std::string prefix, suffix;
    int minInt = 0, minFrac = 0, maxFrac = 0;
    bool thousands = false, seenPlaceholder = false, afterPoint = false, seenPoint = false;
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == ';')
            break;
        // Quoted text is copied as it stands, so a 0 or # inside it is no placeholder. Without a
        // closing quote it runs to the end of the pattern.
        if (c == '"' || c == '\'') {
            const size_t end = pattern.find(c, i + 1);
            const std::string_view lit = pattern.substr(i + 1, (end == std::string_view::npos ? pattern.size() : end) - i - 1);
            (seenPlaceholder ? suffix : prefix).append(lit);
            i = end == std::string_view::npos ? pattern.size() : end;
            continue;
        }
        if (c == '0' || c == '#') {
            if (!suffix.empty()) {
                // Placeholders after literal text are unusual; treat the literal as a suffix anyway.
            }
            seenPlaceholder = true;
            // minFrac ends as the position of the last 0 after the point: 0.0# needs one place and
            // allows two.
            if (afterPoint) {
                ++maxFrac;
                if (c == '0')
                    minFrac = maxFrac;
            } else if (c == '0') {
                ++minInt;
            }
        } else if (c == '.' && !seenPoint) {
            seenPoint = afterPoint = true;
            seenPlaceholder = true;
        } else if (c == ',' && !afterPoint) {
            thousands = true;
        } else {
            (seenPlaceholder ? suffix : prefix) += c;
        }
    }
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value > 0 ? "INF" : "-INF";

    // As long as the number needs: the largest double alone has 309 digits before the point.
    std::string s(static_cast<size_t>(std::snprintf(nullptr, 0, "%.*f", maxFrac, std::fabs(value))), '\0');
    // The string's own terminator takes the NUL that snprintf writes, hence the size plus one.
    std::snprintf(s.data(), s.size() + 1, "%.*f", maxFrac, std::fabs(value));
    std::string intPart = s, fracPart;
    if (const size_t dot = s.find('.'); dot != std::string::npos) {
        intPart = s.substr(0, dot);
        fracPart = s.substr(dot + 1);
    }
    // Zeros beyond the required places go: 1.5 under 0.0## is rounded to 1.500 and shown as 1.5.
    while (static_cast<int>(fracPart.size()) > minFrac && fracPart.back() == '0')
        fracPart.pop_back();
    // A pattern with no 0 before the point shows 0.5 as .5.
    if (intPart == "0" && minInt == 0)
        intPart.clear();
    while (static_cast<int>(intPart.size()) < minInt)
        intPart.insert(intPart.begin(), '0');
    if (thousands && intPart.size() > 3) {
        std::string grouped;
        const size_t lead = intPart.size() % 3;
        for (size_t i = 0; i < intPart.size(); ++i) {
            // lead is the length of the short first group. The test i >= lead matters because the
            // unsigned subtraction wraps: in 12345, with lead 2, i = 1 would otherwise get a
            // separator too.
            if (i != 0 && (i - lead) % 3 == 0 && i >= lead)
                grouped += fs.ThousandSeparator;
            grouped += intPart[i];
        }
        intPart = grouped;
    }
    std::string number = intPart;
    if (!fracPart.empty()) {
        number += fs.DecimalSeparator;
        number += fracPart;
    }
    if (number.empty())
        number.push_back('0');
    const char zeroChars[] = {'0', fs.DecimalSeparator, fs.ThousandSeparator, '\0'};
    // Drops the minus when rounding leaves nothing but zeros: -0.004 under 0.00 gives 0.00.
    const bool allZero = number.find_first_not_of(zeroChars) == std::string::npos;
    std::string out = (value < 0 && !allZero) ? "-" : "";
    // The sign goes before the literal prefix, so -5 under $0 gives -$5.
    out += prefix;
    out += number;
    out += suffix;
    return out;
}

bool TryStrToFloat(std::string_view text, double& value, const TFormatSettings& fs)
{
    std::string s = Trim(text);
    if (s.empty())
        return false;
    if (fs.DecimalSeparator != '.') {
        // With another separator a point is refused, so 1.5 is not taken for a number where 1,5 is
        // meant.
        if (s.find('.') != std::string::npos)
            return false;
        std::replace(s.begin(), s.end(), fs.DecimalSeparator, '.');
    }
    // One sign at most; the reader below takes a minus but no plus.
    const size_t start = s[0] == '+' ? 1 : 0;
    const size_t digitAt = (s[0] == '+' || s[0] == '-') ? 1 : 0;
    // Requiring a digit or a point here keeps out inf and nan, which from_chars would accept, and
    // a second sign as in +-1.
    if (digitAt >= s.size() || !(std::isdigit(static_cast<unsigned char>(s[digitAt])) || s[digitAt] == '.'))
        return false;
    double v = 0;
    auto [ptr, ec] = std::from_chars(s.data() + start, s.data() + s.size(), v);
    // Refuses numbers out of range and anything left after the number, such as a second separator.
    if (ec != std::errc() || ptr != s.data() + s.size())
        return false;
    value = v;
    return true;
}

double StrToFloat(std::string_view text, const TFormatSettings& fs)
{
    double v = 0;
    if (!TryStrToFloat(text, v, fs))
        throw EConvertError("'" + std::string(text) + "' is not a valid floating point value");
    return v;
}

double StrToFloatDef(std::string_view text, double def, const TFormatSettings& fs)
{
    double v = 0;
    return TryStrToFloat(text, v, fs) ? v : def;
}

}  // namespace rtl
