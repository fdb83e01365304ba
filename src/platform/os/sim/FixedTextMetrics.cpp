/*
 * Computes font metrics from a fixed table of proportions, without asking the platform. A request
 * is recorded, then either throws the preset failure or is scaled from the em height in pixels.
 */
#include "platform/os/sim/FixedTextMetrics.h"

#include <array>
#include <cmath>
#include <string_view>

#include "rtl/Exception.h"
#include "rtl/Math.h"
#include "rtl/Strings.h"

namespace {

// Measures are in thousandths of the em.
struct FontProportions {
    std::string_view name;  // upper case
    int ascent;
    int descent;
    int average;
    int maximum;
};

constexpr std::array<FontProportions, 5> kFonts{{
    {"ARIAL", 905, 212, 441, 1015},
    {"CANDARA", 952, 268, 431, 1445},
    {"COURIER NEW", 833, 300, 600, 600},
    {"SONY SKETCH EF", 860, 140, 500, 1000},
    {"TAHOMA", 1000, 207, 437, 1700},
}};

constexpr int kDefaultSizeInPoints = 8;

// Ignores case; a name not in the table gets the first entry, Arial.
const FontProportions& proportionsOf(const std::string& fontName)
{
    const std::string upper = rtl::UpperCase(fontName);
    for (const FontProportions& font : kFonts) {
        if (font.name == upper)
            return font;
    }
    return kFonts[0];
}

int scaled(double emPixels, int thousandths)
{
    return rtl::RoundToInt(emPixels * thousandths / 1000.0);
}

}  // namespace

namespace sim {

TTextMetric FixedTextMetrics::GetTextMetrics(const std::string& fontName, int sizeInPoints)
{
    // Recorded before the failure check, so failing requests are kept too.
    requests_.emplace_back(fontName, sizeInPoints);
    if (failure_)
        throw rtl::Exception(*failure_);

    const FontProportions& font = proportionsOf(fontName);
    const int size = sizeInPoints == 0 ? kDefaultSizeInPoints : sizeInPoints;
    const double pixels = std::abs(size) * static_cast<double>(pixelsPerInch_) / 72.0;

    TTextMetric metric;
    double em = 0.0;
    if (size > 0) {
        // Arial at 10 points and 96 pixels per inch: 13.33 gives em 13, ascent 12, descent 3,
        // height 15.
        em = rtl::RoundToInt(pixels);
        metric.tmAscent = scaled(em, font.ascent);
        metric.tmHeight = metric.tmAscent + scaled(em, font.descent);
    } else {
        // Here the cell height is fixed and the em, left unrounded, follows from it: Arial at -10
        // gives height 13, em 11.64, ascent 11.
        metric.tmHeight = rtl::RoundToInt(pixels);
        em = metric.tmHeight * 1000.0 / (font.ascent + font.descent);
        metric.tmAscent = scaled(em, font.ascent);
    }
    // Taken as the difference, so ascent and descent add up to the height despite rounding.
    metric.tmDescent = metric.tmHeight - metric.tmAscent;
    metric.tmInternalLeading = rtl::RoundToInt(metric.tmHeight - em);
    metric.tmAveCharWidth = scaled(em, font.average);
    metric.tmMaxCharWidth = scaled(em, font.maximum);
    return metric;
}

}  // namespace sim
