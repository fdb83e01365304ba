/*
 * Pins down how numbers are rounded, compared within a tolerance, turned into text and read back.
 * Tables of inputs and expected results drive many of the cases, and the input is streamed into
 * the failure message so that a bad row can be told apart. Floating point text is mostly checked
 * with explicit format settings. The scoped settings test instead changes the shared ones, which
 * FloatToStr uses when given none, so it has to leave them as it found them.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "rtl/Exception.h"
#include "rtl/Math.h"
#include "rtl/Strings.h"

using namespace rtl;

TEST(Round, HalvesGoToEven)
{
    // Exact halves go to the even neighbour: 1.5 and 2.5 both give 2. The rows 2.4999 and 2.5001
    // lie just beside a half and go to the nearest integer as usual.
    const struct { double in; int64_t out; } cases[] = {
        {0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {-2.5, -2}, {2.4999, 2}, {2.5001, 3}, {-7.6, -8},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Round(c.in), c.out) << c.in;
    // Kept as a double, values beyond any integer type and non-finite ones pass through unchanged.
    EXPECT_EQ(RoundHalfEven(-2.5), -2.0);
    EXPECT_EQ(RoundHalfEven(1e300), 1e300);
    // This is 2^52 + 1, where doubles are already whole numbers. Rounding by adding 0.5 would
    // create a new tie and answer ...498 instead.
    EXPECT_EQ(RoundHalfEven(4503599627370497.0), 4503599627370497.0);
    EXPECT_TRUE(std::isinf(RoundHalfEven(-INFINITY)));
    EXPECT_TRUE(std::isnan(RoundHalfEven(NAN)));
}

TEST(Round, ValuesThatDoNotFitRaise)
{
    // 9223372036854775808.0 is 2^63, one more than INT64_MAX. Converting INT64_MAX to double gives
    // this same value, so a limit check written as "greater than" would let it through.
    for (const double bad : {double(NAN), double(INFINITY), -double(INFINITY), 1e300, 9223372036854775808.0, -9.3e18})
        EXPECT_THROW(Round(bad), EMathError) << bad;
    EXPECT_EQ(Round(-9223372036854775808.0), INT64_MIN);
    // The largest double below 2^63 is 2^63 - 1024, because neighbouring doubles are 1024 apart
    // there.
    EXPECT_EQ(Round(9223372036854774784.0), 9223372036854774784);
    // The limit applies to the rounded result: 2147483647.5 ties to the even 2147483648, which no
    // int holds, while 2147483647.4 and -2147483648.5 round back into range.
    for (const double bad : {double(NAN), 2147483647.5, -2147483648.6, 1e10})
        EXPECT_THROW(RoundToInt(bad), EMathError) << bad;
    EXPECT_EQ(RoundToInt(2147483647.4), 2147483647);
    EXPECT_EQ(RoundToInt(-2147483648.5), -2147483648) << "halves to even";
    try {
        Round(NAN);
    } catch (const EMathError& e) {
        EXPECT_NE(e.Message().find("nan"), std::string::npos) << e.Message();
    }
}

TEST(CompareWithTolerance, WindowAndZeroTolerance)
{
    // The window includes its edge: a difference of exactly 0.5 still counts as equal. Beyond it
    // the sign is -1 when the first value is the smaller.
    EXPECT_EQ(CompareWithTolerance(1.0, 1.5, 0.5), 0);
    EXPECT_EQ(CompareWithTolerance(1.0, 1.6, 0.5), -1);
    EXPECT_EQ(CompareWithTolerance(1.6, 1.0, 0.5), 1);
    // Zero tolerance is relative with a floor, not exact equality.
    EXPECT_EQ(CompareWithTolerance(1.0, 1.0 + 1e-13, 0), 0);
    // The permitted gap grows with the values: 1e-7 is ignored at 1e6, 1e-5 is not. Around zero a
    // relative gap would shrink to nothing, so the floor decides, and it lies between 5e-13 and
    // 5e-12.
    EXPECT_EQ(CompareWithTolerance(1e6, 1e6 + 1e-7, 0), 0);
    EXPECT_EQ(CompareWithTolerance(1e6, 1e6 + 1e-5, 0), -1);
    EXPECT_EQ(CompareWithTolerance(0.0, 5e-13, 0), 0);
    EXPECT_EQ(CompareWithTolerance(0.0, 5e-12, 0), -1);
}

TEST(FloatText, GeneralForm)
{
    // Fifteen significant digits are kept, which turns 0.1 + 0.2 into 0.3. A sixteenth digit
    // before the point switches to an exponent (1E15), as does going from 0.00001 down to
    // 0.000001.
    const struct { double in; const char* out; } cases[] = {
        {0.0, "0"}, {1.0, "1"}, {-2.5, "-2.5"}, {0.1, "0.1"}, {1.0 / 3, "0.333333333333333"},
        {123456789012345.0, "123456789012345"}, {1e15, "1E15"}, {1e20, "1E20"}, {0.00001, "0.00001"}, {0.000001, "1E-6"},
        {0.0001, "0.0001"}, {1.5e-7, "1.5E-7"}, {25.4, "25.4"}, {0.1 + 0.2, "0.3"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FloatToStr(c.in, InvariantFormat()), c.out) << c.in;
}

TEST(FloatText, EveryFiniteValueReadsBack)
{
    // Fifteen digits of the largest doubles round past the largest double.
    for (const double v : {DBL_MAX, -DBL_MAX, std::nextafter(DBL_MAX, 0.0), 1.7976931348623e308, DBL_MIN,
                           DBL_TRUE_MIN, 123.456}) {
        const std::string text = FloatToStr(v, InvariantFormat());
        double back = 0;
        ASSERT_TRUE(TryStrToFloat(text, back, InvariantFormat())) << text;
        // Compared as a ratio, since the values run from about 5e-324 to 1.8e308 and no single
        // absolute tolerance would suit both ends.
        EXPECT_NEAR(back / v, 1.0, 1e-14) << text;
    }
    // Fifteen digits would give 1.79769313486232E308, which is above DBL_MAX and could not be read
    // back, so seventeen are written. The next value is nearly as large but needs no extra digits.
    EXPECT_EQ(FloatToStr(DBL_MAX, InvariantFormat()), "1.7976931348623157E308");
    EXPECT_EQ(FloatToStr(1.7976931348623e308, InvariantFormat()), "1.7976931348623E308");
}

TEST(FloatText, PatternsAndSeparators)
{
    TFormatSettings comma;
    comma.DecimalSeparator = ',';
    comma.ThousandSeparator = '.';
    // A 0 in the pattern forces a digit and a # does not: 7 becomes "07" with "00", and 0.5
    // becomes ".5" with "#.##". A value that rounds to zero loses its minus sign. The pattern's
    // own point is always written '.', whatever separator the settings put in the result.
    const struct { const char* pattern; double in; const TFormatSettings* fs; const char* out; } cases[] = {
        {"0.000", 1.23456, &InvariantFormat(), "1.235"},
        {"0.000", -0.0001, &InvariantFormat(), "0.000"},
        {"0.000", 2.0, &comma, "2,000"},
        {"#0.##", 3.1, &InvariantFormat(), "3.1"},
        {"#0.##", 3.0, &InvariantFormat(), "3"},
        {"0", 2.5, &InvariantFormat(), "2"},
        {"#,##0.00", 1234567.891, &InvariantFormat(), "1,234,567.89"},
        {"0.0 mm", 4.25, &InvariantFormat(), "4.2 mm"},
        {"00", 7, &InvariantFormat(), "07"},
        {"#.##", 0.5, &InvariantFormat(), ".5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatFloat(c.pattern, c.in, *c.fs), c.out) << c.pattern << " " << c.in;
    EXPECT_EQ(FloatToStr(2.5, comma), "2,5");
    // Results of any length come whole.
    const std::string huge = FormatFloat("0." + std::string(200, '0'), -DBL_MAX, InvariantFormat());
    // One minus sign, 309 digits before the point, the point itself and 200 decimals.
    EXPECT_EQ(huge.size(), 1 + 309 + 1 + 200);
    EXPECT_EQ(huge.substr(0, 6), "-17976");
    EXPECT_EQ(huge.substr(huge.size() - 4), "0000");
}

TEST(FloatText, ReadingFollowsTheSeparator)
{
    TFormatSettings comma;
    comma.DecimalSeparator = ',';
    double v = 0;
    EXPECT_TRUE(TryStrToFloat(" 2.5 ", v, InvariantFormat()));
    EXPECT_DOUBLE_EQ(v, 2.5);
    EXPECT_TRUE(TryStrToFloat("-1e3", v, InvariantFormat()));
    EXPECT_DOUBLE_EQ(v, -1000);
    EXPECT_TRUE(TryStrToFloat("+.5", v, InvariantFormat()));
    EXPECT_DOUBLE_EQ(v, 0.5);
    EXPECT_TRUE(TryStrToFloat("2,5", v, comma));
    EXPECT_DOUBLE_EQ(v, 2.5);
    // Blanks are skipped around a number but not inside it, at most one sign is taken, and a value
    // too large for a double is refused rather than read as infinity.
    for (const char* bad : {"", "2,5", "abc", "1.2.3", "inf", "nan", "1 2", "+-5", "-+5", "--5", "+", "-", "1e999"})
        EXPECT_FALSE(TryStrToFloat(bad, v, InvariantFormat())) << bad;
    EXPECT_FALSE(TryStrToFloat("2.5", v, comma));
    EXPECT_DOUBLE_EQ(StrToFloatDef("x", 7.5, InvariantFormat()), 7.5);
    EXPECT_THROW(StrToFloat("x", InvariantFormat()), EConvertError);
    try {
        StrToFloat("1,5", InvariantFormat());
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "'1,5' is not a valid floating point value");
    }
}

TEST(FloatText, ScopedSettingsRestoreOnEveryPath)
{
    // The checks after the block only show a restore if the point was in force at the start.
    ASSERT_EQ(FormatSettings().DecimalSeparator, '.');
    try {
        ScopedFormatSettings scope;
        FormatSettings().DecimalSeparator = ',';
        EXPECT_EQ(FloatToStr(1.5), "1,5");
        // Leaving by exception runs the destructor of scope during unwinding, so the settings are
        // back before the checks below.
        throw std::runtime_error("step failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(FormatSettings().DecimalSeparator, '.');
    EXPECT_EQ(FloatToStr(1.5), "1.5");
}

TEST(IntText, Forms)
{
    // Hexadecimal fills all 32 bits, so $FFFFFFFF wraps to -1, while the decimal 2147483648 is
    // refused as too large. A leading blank is accepted, a trailing one is not.
    const struct { const char* in; bool ok; int out; } cases[] = {
        {"42", true, 42}, {" -7", true, -7}, {"+3", true, 3}, {"$FF", true, 255}, {"0x10", true, 16},
        {"$FFFFFFFF", true, -1}, {"2147483648", false, 0}, {"12a", false, 0}, {"", false, 0}, {"4 ", false, 0},
    };
    for (const auto& c : cases) {
        int v = 0;
        EXPECT_EQ(TryStrToInt(c.in, v), c.ok) << c.in;
        if (c.ok) {
            EXPECT_EQ(v, c.out) << c.in;
        }
    }
    EXPECT_EQ(StrToIntDef("x", 9), 9);
    EXPECT_THROW(StrToInt("x"), EConvertError);
    EXPECT_EQ(IntToHex(0xBB00, 8), "0000BB00");
}
