#pragma once
// Text metrics without a font engine: every font answers from a fixed table of proportions, so that
// sizes computed from them are the same on every machine.
//
// The table gives, per font name (matched without regard to case) and in thousandths of the em
// height: ascent, descent, average character width and maximum character width.
//
//   Font             ascent  descent  average  maximum
//   Arial               905      212      441     1015
//   Candara             952      268      431     1445
//   Courier New         833      300      600      600
//   Sony Sketch EF      860      140      500     1000
//   Tahoma             1000      207      437     1700
//
// Any other name gets the Arial row, as a platform substitutes a default face for an unknown one.
//
// Sizes: the em height in pixels is size x PixelsPerInch / 72 rounded (96 pixels per inch unless
// given). A negative size asks for a character cell of that many points: the cell is -size x
// PixelsPerInch / 72 rounded and the em height is the cell divided by (ascent + descent). Size 0 takes
// the default of 8 points. Ascent and the widths are the em height times the table's proportion,
// rounded (halves to even); descent is the cell less the ascent; internal leading is the cell less the
// em height, rounded.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/os/TextMetrics.h"

namespace sim {

class FixedTextMetrics : public ITextMetrics {
public:
    explicit FixedTextMetrics(int pixelsPerInch = 96) : pixelsPerInch_(pixelsPerInch) {}

    int PixelsPerInch() const override { return pixelsPerInch_; }
    TTextMetric GetTextMetrics(const std::string& fontName, int sizeInPoints) override;

    // Makes every later measurement fail with the message (nothing: measure again).
    void SetFailure(std::optional<std::string> message) { failure_ = std::move(message); }
    // Every request in order: font name and size in points.
    const std::vector<std::pair<std::string, int>>& Requests() const { return requests_; }

private:
    int pixelsPerInch_;
    std::optional<std::string> failure_;
    std::vector<std::pair<std::string, int>> requests_;
};

}  // namespace sim
