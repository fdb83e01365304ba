/*
 * Checks the table-driven text metrics used in place of a real device, and the process-wide
 * service through which callers reach such metrics. Results depend only on the font name, the size
 * and the resolution given at construction, so exact pixel values can be expected.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/os/TextMetrics.h"
#include "platform/os/sim/FixedTextMetrics.h"
#include "rtl/Exception.h"

namespace {

struct MetricCase {
    std::string font;
    int size;
    std::vector<int> expected;  // height, ascent, descent, internal leading, average, maximum
};

// The order must stay that of MetricCase::expected, as the two vectors are compared position by
// position.
std::vector<int> fields(const TTextMetric& m)
{
    return {m.tmHeight, m.tmAscent, m.tmDescent, m.tmInternalLeading, m.tmAveCharWidth, m.tmMaxCharWidth};
}

TEST(FixedTextMetricsTest, SizesFollowTheTableAndTheSignOfTheSize)
{
    // A positive size is the em in points: 12 * 96 / 72 = 16 px, and the internal leading is the
    // height less the em, 17 - 16 = 1. A negative size gives the whole cell instead: 15 * 96 / 72
    // = 20 px.
    const std::vector<MetricCase> cases{
        {"Arial", 12, {17, 14, 3, 1, 7, 16}},           // em 16 px at 96 per inch
        {"Arial", -15, {20, 16, 4, 2, 8, 18}},          // a cell of 20 px
        {"tahoma", 12, {19, 16, 3, 3, 7, 27}},          // names match in any case
        {"Courier New", 9, {14, 10, 4, 2, 7, 7}},       // fixed pitch: average = maximum
        {"No Such Face", 12, {17, 14, 3, 1, 7, 16}},    // substituted by the Arial row
        {"Arial", 0, {12, 10, 2, 1, 5, 11}},            // the default 8 points
    };
    sim::FixedTextMetrics metrics;
    for (const MetricCase& c : cases) {
        EXPECT_EQ(fields(metrics.GetTextMetrics(c.font, c.size)), c.expected) << c.font << " " << c.size;
    }
    EXPECT_EQ(metrics.Requests().size(), cases.size());
    // Requests are logged in call order with the size as passed, sign included.
    EXPECT_EQ(metrics.Requests()[1], (std::pair<std::string, int>{"Arial", -15}));
}

TEST(FixedTextMetricsTest, ResolutionScalesThePixelSizes)
{
    sim::FixedTextMetrics hiDpi(192);
    EXPECT_EQ(hiDpi.PixelsPerInch(), 192);
    // The same cell at twice the resolution: 15 * 192 / 72 = 40 px.
    EXPECT_EQ(hiDpi.GetTextMetrics("Arial", -15).tmHeight, 40);
}

TEST(FixedTextMetricsTest, AFailureRaisesItsMessageUntilCleared)
{
    sim::FixedTextMetrics metrics;
    metrics.SetFailure("device context lost");
    try {
        metrics.GetTextMetrics("Arial", 10);
        FAIL() << "no exception";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(), "device context lost");
    }
    metrics.SetFailure(std::nullopt);
    EXPECT_GT(metrics.GetTextMetrics("Arial", 10).tmHeight, 0);
}

TEST(TextMetricsServiceTest, AnInstalledServiceAnswersForItsScopeOnly)
{
    // Kept by address, so that the check after the scope proves the very same service is back and
    // not merely an equal one.
    ITextMetrics& platform = TextMetrics();
    auto mine = std::make_shared<sim::FixedTextMetrics>(120);
    {
        ScopedTextMetrics scope(mine);
        EXPECT_EQ(&TextMetrics(), mine.get());
        EXPECT_EQ(TextMetrics().PixelsPerInch(), 120);
    }
    EXPECT_EQ(&TextMetrics(), &platform);
    EXPECT_EQ(TextMetrics().PixelsPerInch(), 96);
}

}  // namespace
