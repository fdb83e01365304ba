// Text elements: scale factors from the font data, and the font measurements text sizing rests on.
#include <string>
#include <string_view>

#include "geometry/IdfStrUtils.h"
#include "geometry/Notices.h"
#include "geometry/OutlineObject.h"
#include "geometry/OutlineObjectText.h"
#include "rtl/FormatSettings.h"
#include "rtl/Strings.h"

namespace {

constexpr int kMaxAscentPasses = 11;

void reportMetricFailure(const std::exception& e)
{
    ShowErrorNotice(std::string("Get Text Metric failed | ") + e.what());
}

// The value of the entry whose unquoted name is exactly `name`; empty when there is none. Both the
// data and the name are upper case.
std::string fontEntryValue(std::string_view upperData, std::string_view upperName)
{
    size_t start = 0;
    while (start <= upperData.size()) {
        size_t end = upperData.find('|', start);
        if (end == std::string_view::npos)
            end = upperData.size();
        const std::string_view entry = upperData.substr(start, end - start);
        const size_t equals = entry.find('=');
        if (StripDoubleQuotes(entry.substr(0, equals)) == upperName)
            return equals == std::string_view::npos ? std::string() : std::string(entry.substr(equals + 1));
        start = end + 1;
    }
    return std::string();
}

// Factors are stored with "." whatever the user's locale, as every number the program reads back.
double factorOrOne(const std::string& text)
{
    double value = 0.0;
    return rtl::TryStrToFloat(text, value, rtl::InvariantFormat()) ? value : 1.0;
}

}  // namespace

void TOutlineObject::SetTextScaleFactors(ITextSettingsStore& aStore)
{
    std::string fontData = aStore.GetStringFromRegistry(kFontDataName);
    if (fontData.empty()) {
        fontData = kDefaultFontData;
        aStore.SetStringInRegistry(kFontDataName, fontData);
    }
    const std::string fontName = FFontName.empty() ? std::string("DEFAULT") : FFontName.str();
    const std::string upperName = rtl::UpperCase(fontName);

    // A plain substring test, so a name inside another entry's name (RIAL in ARIAL) adds nothing and
    // then finds no entry of its own.
    if (rtl::UpperCase(fontData).find(upperName) == std::string::npos) {
        fontData += "|" + QuoteCsvField(fontName) + "=1.0,1.0";
        aStore.SetStringInRegistry(kFontDataName, fontData);
    }

    const std::string value = fontEntryValue(rtl::UpperCase(fontData), upperName);
    fTextWidthFactor = factorOrOne(GetDelimitedField(value, 2, ',', false));
    fTextHeightFactor = factorOrOne(GetDelimitedField(value, 1, ',', false));
}

void TOutlineObject::SetTextWidthFactor()
{
    const std::string font = rtl::UpperCase(FFontName);
    if (font == "CANDARA")
        fTextWidthFactor = 0.89;
    else if (font == "TAHOMA")
        fTextWidthFactor = 0.9;
    else if (font == "SONY SKETCH EF")
        fTextWidthFactor = 0.76;
    else
        fTextWidthFactor = 1.0;
}

void TOutlineObject::SetAltiumTextHeightAndWidthFactors(double& HeightFactor, double& WidthFactor) const
{
    struct Factors {
        std::string_view font;
        double height;
        double width;
    };
    static constexpr Factors kFactors[] = {
        {"ARIAL", 0.75, 1.05}, {"CANDARA", 0.65, 1.01}, {"TAHOMA", 0.65, 1.1}, {"SONY SKETCH EF", 0.61, 0.99}};
    HeightFactor = 0.75;
    WidthFactor = 1.1;
    const std::string font = rtl::UpperCase(FFontName);
    for (const Factors& f : kFactors) {
        if (f.font == font) {
            HeightFactor = f.height;
            WidthFactor = f.width;
        }
    }
}

void GetFontTextMetrics(int aPixelHeight, const std::string& aFontName, TTextMetric& metrics)
{
    try {
        ITextMetrics& platform = TextMetrics();
        // A negative point size asks for a character cell of the given height.
        const int size = -(aPixelHeight * 72) / platform.PixelsPerInch();
        metrics = platform.GetTextMetrics(aFontName, size);
    } catch (const std::exception& e) {
        reportMetricFailure(e);
    }
}

int FontHeightForAscent(int aValue, const std::string& aFontName)
{
    int height = 0;
    int size = aValue;
    for (int pass = 0; pass < kMaxAscentPasses && aValue >= 0; ++pass) {
        TTextMetric metrics;
        try {
            metrics = TextMetrics().GetTextMetrics(aFontName, size);
        } catch (const std::exception& e) {
            reportMetricFailure(e);
            break;
        }
        height = metrics.tmHeight;
        if (metrics.tmAscent > aValue)
            break;
        size = metrics.tmHeight + 5;
    }
    return height;
}
