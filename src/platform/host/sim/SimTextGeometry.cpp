/*
 * Turns text settings into board geometry: stroke records for stroke fonts, a polygon of glyph
 * loops for TrueType fonts, and bounds from the same two walks. Each walk moves a pen through the
 * text in font units, scales the glyph points, lets TextFrame place them on the board and passes
 * every path to a visitor. Points stay in floating point until the visitor or the final rectangle,
 * so rounding errors do not add up along the text.
 */
#include <cmath>

#include "platform/host/sim/SimContour.h"
#include "platform/host/sim/SimPrimitives.h"
#include "platform/host/sim/detail/SimFonts.h"
#include "rtl/Exception.h"

namespace sim {

using detail::Extent;
using detail::Point;
using detail::RoundedCoord;

TStrokeRecord SimStrokeArray::GetState_StrokeRecord(int index) const
{
    // Strokes are numbered from 1: with 3 strokes, index 3 reads strokes_[2], while 0 and 4 raise.
    if (index < 1 || index > GetState_Count())
        throw rtl::EListError("Stroke index out of bounds (" + std::to_string(index) + ")");
    return strokes_[static_cast<std::size_t>(index - 1)];
}

namespace {

// From the text's own frame (x along the text, y up, the anchor at the origin) to the board.
class TextFrame {
public:
    explicit TextFrame(const SimTextData& d) : d_(d) {}
    Point ToBoard(double x, double y) const
    {
        // Mirroring comes before the turn, so the text flips about its own upright axis through
        // the anchor whatever its rotation.
        const Point p = detail::Turned(Point{d_.Mirror ? -x : x, y}, d_.Rotation);
        return Point{d_.X + p.x, d_.Y + p.y};
    }

private:
    const SimTextData& d_;
};

// Calls visit(path) for every stroke path of the text, its points on the board.
template <class Visit>
void strokePaths(const SimTextData& d, Visit&& visit)
{
    const auto& font = detail::StrokeFont::Simplex();
    // A glyph point at kCapHeight lands exactly Size above the anchor line. Outline fonts differ:
    // there Size spans ascender to descender.
    const double scale = d.Size / detail::StrokeFont::kCapHeight;
    const TextFrame frame(d);
    double pen = 0;
    for (const char32_t c : detail::CodePoints(d.Text)) {
        const auto& glyph = font.Glyph(c);
        for (const auto& path : glyph.Paths) {
            std::vector<Point> points;
            for (const Point& p : path)
                points.push_back(frame.ToBoard((pen + p.x) * scale, p.y * scale));
            visit(points);
        }
        // Added even for a glyph without paths, which therefore still leaves its gap.
        pen += glyph.Advance;
    }
}

const detail::OutlineFont& outlineFont(const SimTextData& d)
{
    return detail::OutlineFont::For(d.FontName, d.Bold, d.Italic);
}

double outlineScale(const SimTextData& d, const detail::OutlineFont& font)
{
    const double line = font.Ascender() - font.Descender();
    // With ascender 1600, descender -400 and Size 1000 the scale is 0.5. A font without line
    // height gives 0, which avoids the division and collapses the text onto its anchor.
    return line > 0 ? d.Size / line : 0.0;
}

// Calls visit(contour, isHole) for every glyph loop of the text, its points on the board.
template <class Visit>
void outlineContours(const SimTextData& d, Visit&& visit)
{
    const auto& font = outlineFont(d);
    const double scale = outlineScale(d, font);
    const TextFrame frame(d);
    double pen = 0;
    for (const char32_t c : detail::CodePoints(d.Text)) {
        const auto& glyph = font.Glyph(c);
        for (std::size_t i = 0; i < glyph.Contours.size(); ++i) {
            std::vector<Point> points;
            for (const Point& p : glyph.Contours[i])
                points.push_back(frame.ToBoard((pen + p.x) * scale, (p.y - font.Descender()) * scale));
            visit(points, glyph.IsHole[i]);
        }
        pen += glyph.Advance;
    }
}

}  // namespace

std::shared_ptr<IPCB_StrokeArray> SimText::ConvertToStrokeArray() const
{
    if (data_.UseTTFonts)
        return nullptr;
    std::vector<TStrokeRecord> strokes;
    strokePaths(data_, [&](const std::vector<Point>& path) {
        // Starting at 1 pairs each point with the one before it: 4 points give 3 strokes, a single
        // point none.
        for (std::size_t i = 1; i < path.size(); ++i)
            strokes.push_back(TStrokeRecord{RoundedCoord(path[i - 1].x), RoundedCoord(path[i - 1].y),
                                            RoundedCoord(path[i].x), RoundedCoord(path[i].y)});
    });
    return std::make_shared<SimStrokeArray>(std::move(strokes));
}

std::shared_ptr<IPCB_GeometricPolygon> SimText::TTTextOutlineGeometricPolygon() const
{
    if (!data_.UseTTFonts)
        return nullptr;
    auto polygon = std::make_shared<SimGeometricPolygon>();
    outlineContours(data_, [&](const std::vector<Point>& contour, bool isHole) {
        std::vector<SimPoint> points;
        for (const Point& p : contour) {
            const SimPoint rounded{RoundedCoord(p.x), RoundedCoord(p.y)};
            // Rounding can make neighbouring points equal; the repeats are dropped here and a
            // repeated closing point below.
            if (points.empty() || !(points.back() == rounded))
                points.push_back(rounded);
        }
        while (points.size() > 1 && points.front() == points.back())
            points.pop_back();
        // Fewer than three distinct neighbours enclose no area, so the loop is left out.
        if (points.size() >= 3)
            polygon->AddContourIsHole(std::make_shared<SimContour>(std::move(points)), isHole);
    });
    return polygon;
}

TCoord SimText::GetState_TTFTextWidth() const
{
    // The outline font is measured even when UseTTFonts is off. Rotation and mirroring play no
    // part, as advances are summed along the text.
    const auto& font = outlineFont(data_);
    double advance = 0;
    for (const char32_t c : detail::CodePoints(data_.Text))
        advance += font.Glyph(c).Advance;
    return RoundedCoord(advance * outlineScale(data_, font));
}

TCoord SimText::GetState_TTFTextHeight() const
{
    const auto& font = outlineFont(data_);
    return RoundedCoord((font.Ascender() - font.Descender()) * outlineScale(data_, font));
}

TCoordRect SimText::Bounds() const
{
    Extent extent;
    double margin = 0;
    if (data_.UseTTFonts) {
        outlineContours(data_, [&](const std::vector<Point>& contour, bool) {
            for (const Point& p : contour)
                extent.Add(p.x, p.y);
        });
        margin = data_.Inverted ? data_.InvertedTTTextBorder : 0.0;
    } else {
        strokePaths(data_, [&](const std::vector<Point>& path) {
            for (const Point& p : path)
                extent.Add(p.x, p.y);
        });
        margin = data_.Width / 2.0;
    }
    // Empty text yields no points; the anchor stands in, and must be added before the margin so
    // that the margin grows around it.
    if (extent.Empty())
        extent.Add(data_.X, data_.Y);
    extent.Inflate(margin);
    return extent.Rect();
}

}  // namespace sim
