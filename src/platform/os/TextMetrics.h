#pragma once
// Font metrics as the platform's text layout reports them for a font chosen by name and size, so that
// text can be sized before it is drawn elsewhere. One implementation is installed per process; tests
// install their own.
#include <memory>
#include <string>

#include "rtl/ServiceSlot.h"

// The fields of the platform's metrics record that text sizing uses, in pixels.
struct TTextMetric {
    int tmHeight = 0;  // character cell height: ascent + descent
    int tmAscent = 0;
    int tmDescent = 0;
    int tmInternalLeading = 0;  // cell height less the em height
    int tmAveCharWidth = 0;
    int tmMaxCharWidth = 0;
};

class ITextMetrics {
public:
    virtual ~ITextMetrics() = default;

    // Logical pixels per inch of the measuring surface.
    virtual int PixelsPerInch() const = 0;
    // Metrics of the named font at a size in points, read as a font dialog's size is: a positive size
    // is the em height, a negative one asks for a character cell of -size points, 0 takes the
    // platform's default size. Raises an rtl::Exception when the platform cannot measure.
    virtual TTextMetric GetTextMetrics(const std::string& fontName, int sizeInPoints) = 0;
};

// The installed service; the program installs it at start.
rtl::ServiceSlot<std::shared_ptr<ITextMetrics>>& TextMetricsSlot();
// The installed service; rtl::Exception when none is installed.
inline ITextMetrics& TextMetrics() { return *TextMetricsSlot().Required(); }
using ScopedTextMetrics = rtl::ScopedServiceOf<TextMetricsSlot>;
