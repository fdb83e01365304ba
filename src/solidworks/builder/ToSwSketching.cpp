// Placing the elements of an outline list into the active sketch of a SolidWorks part. Two placers
// stay in use: the layer features' placer takes a list already turned to suit its sketch and sizes
// text from font metrics; the other applies orientation factors, counts what it placed and sizes text
// from the element's own text parameters.
#include <cmath>
#include <exception>
#include <numbers>
#include <string>

#include "geometry/OutlineObjectText.h"
#include "platform/host/HostProgress.h"
#include "rtl/Math.h"
#include "rtl/ScopeGuard.h"
#include "shell_services/GetRegInfoExt.h"
#include "solidworks/builder/ToSw.h"

namespace {

inline constexpr const char* kPlacingSketchElementsCaption = "Placing sketch elements : ";
inline constexpr const char* kFailedTextHeight = "Failed to set text height : ";
inline constexpr const char* kWhilePlacing = " while placing objects into SolidWorks";
inline constexpr int kTextMark = 1;
// The share of the widest character that one character of the baseline takes.
inline constexpr double kBaselineCharacterShare = 0.7;

// Direct entry on and redraw after each entity off while drawing; both back to their usual state
// (direct entry off, redraw on) when the drawing ends, also through an exception.
auto sketchEntrySwitches(std::shared_ptr<ISketchManager> manager)
{
    manager->SetAddToDB(true);
    manager->SetDisplayWhenAdded(false);
    return rtl::ScopeGuard([manager = std::move(manager)] {
        manager->SetAddToDB(false);
        manager->SetDisplayWhenAdded(true);
    });
}

// Characters, not bytes, of a UTF-8 text.
int characterCount(const std::string& text)
{
    int count = 0;
    for (const char c : text)
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    return count;
}

bool isCircleKind(TElementType kind, bool extended)
{
    return kind == etCircle || kind == etCircularPad || kind == etHole ||
           (extended && (kind == etCylinder || kind == etSphere));
}

bool isRectangleKind(TElementType kind, bool extended)
{
    return kind == etRectangle || (!extended && (kind == etSquare || kind == etRectangularPad));
}

// A rectangle turned by any angle, however small, goes in by three points: the centre fields hold its
// second corner then.
void placeRectangle(ISketchManager& manager, const TOutlineObject& e, int fx, int fy)
{
    if (e.FStartAngle != 0)
        manager.Create3PointCornerRectangle(e.FX1 * fx, e.FY1 * fy, 0, e.FXC * fx, e.FYC * fy, 0, e.FX2 * fx,
                                            e.FY2 * fy, 0);
    else
        manager.CreateCornerRectangle(e.FX1 * fx, e.FY1 * fy, 0, e.FX2 * fx, e.FY2 * fy, 0);
}

// A recognised arc's centre is fitted to one of its ends, so the other can lie a little off the circle,
// which the sketch refuses. The ends are what chain with the neighbouring elements, so the centre moves
// onto the chord's perpendicular bisector instead (its nearest point there).
void placeArc(ISketchManager& manager, const TOutlineObject& e, int fx, int fy, int direction)
{
    double xc = e.FXC, yc = e.FYC;
    const double dx = e.FX2 - e.FX1, dy = e.FY2 - e.FY1;
    if (const double chord2 = dx * dx + dy * dy; chord2 > 0) {
        const double along = ((xc - (e.FX1 + e.FX2) / 2) * dx + (yc - (e.FY1 + e.FY2) / 2) * dy) / chord2;
        xc -= along * dx;
        yc -= along * dy;
    }
    manager.CreateArc(xc * fx, yc * fy, 0, e.FX1 * fx, e.FY1 * fy, 0, e.FX2 * fx, e.FY2 * fy, 0, direction);
}

void placeCircle(ISketchManager& manager, const TOutlineObject& e, int fx, int fy)
{
    manager.CreateCircle(e.FXC * fx, e.FYC * fy, 0, (e.FXC + e.FRad) * fx, e.FYC * fy, 0);
}

// A construction line the text runs along, selected with the mark the text insertion follows.
void placeTextBaseline(IModelDoc2& model, ISketchManager& manager, double x1, double y1, double x2, double y2)
{
    auto line = manager.CreateLine(x1, y1, 0, x2, y2, 0);
    if (!line)
        return;
    line->SetConstructionGeometry(true);
    auto selection = model.SelectionManager();
    auto data = selection ? selection->CreateSelectData() : nullptr;
    if (data)
        data->SetMark(kTextMark);
    line->Select4(false, data);
}

struct TextFormatValues {
    double Height = 0;
    std::string TypeFace;
    double WidthFactor = 1;
    bool Bold = false;
    bool Italic = false;
    bool WithStyle = false;  // bold and italic are set too
};

// Applies the format to the text; False when there is no text or the format is refused.
bool applyTextFormat(const std::shared_ptr<ISketchText>& text, const TextFormatValues& values)
{
    auto format = text ? text->GetTextFormat() : nullptr;
    if (!format)
        return false;
    format->SetCharHeight(values.Height);
    format->SetTypeFaceName(values.TypeFace);
    format->SetWidthFactor(values.WidthFactor);
    if (values.WithStyle) {
        format->SetBold(values.Bold);
        format->SetItalic(values.Italic);
    }
    return text->SetTextFormat(false, format);
}

}  // namespace

void TToSw::PlaceSketchElements(const std::shared_ptr<IModelDoc2>& aModel, TBoardOutlineObjectList& aList,
                                bool aShowProgress)
{
    auto manager = aModel ? aModel->SketchManager() : nullptr;
    if (!manager)
        return;
    const auto switches = sketchEntrySwitches(manager);
    std::unique_ptr<HostProgressRun> progress;
    if (aShowProgress)
        progress = std::make_unique<HostProgressRun>(kPlacingSketchElementsCaption + aList.fListName,
                                                     static_cast<std::size_t>(aList.Count()));
    const double metresPerMil = FSwFactor * 10000;
    for (int i = 0; i < aList.Count(); ++i) {
        const TOutlineObject& e = *aList.GetRecord(i);
        if (e.FElement == etLine) {
            manager->CreateLine(e.FX1, e.FY1, 0, e.FX2, e.FY2, 0);
        } else if (e.FElement == etArc) {
            placeArc(*manager, e, 1, 1, e.FIsCw ? 1 : -1);
        } else if (isCircleKind(e.FElement, false)) {
            placeCircle(*manager, e, 1, 1);
        } else if (isRectangleKind(e.FElement, false)) {
            placeRectangle(*manager, e, 1, 1);
        } else if (e.FElement == etText) {
            const int sizeInMils = rtl::RoundToInt(e.fTextHeight / metresPerMil);
            TTextMetric metrics;
            GetFontTextMetrics(FontHeightForAscent(sizeInMils, e.FFontName), e.FFontName, metrics);
            const double charHeight = (metrics.tmAscent - metrics.tmInternalLeading) * metresPerMil;
            const double widthUnit = metrics.tmMaxCharWidth * metresPerMil;
            const double degrees = aList.fTop ? e.FStartAngle : 360 - e.FStartAngle;
            const double radians = degrees * std::numbers::pi / 180;
            const double length = characterCount(e.FComment) * widthUnit * kBaselineCharacterShare;
            placeTextBaseline(*aModel, *manager, e.FXC, e.FYC, e.FXC + std::cos(radians) * length,
                              e.FYC + std::sin(radians) * length);
            auto text = manager->InsertSketchText(e.FXC, e.FYC, 0, e.FComment, 0, false, false, 100, 100);
            if (!applyTextFormat(text, {charHeight, e.FFontName, e.fTextWidthFactor, false, false, false}))
                FErrorReportList->Add(kFailedTextHeight + e.FComment);
        }
        if (progress)
            progress->Step();
    }
}

void TToSw::PlaceSketchElementsExt(bool aReport, const std::string& aCaption, TBoardOutlineObjectList& aList,
                                   const std::shared_ptr<IModelDoc2>& aModel, int aXFactor, int aYFactor)
{
    auto manager = aModel ? aModel->SketchManager() : nullptr;
    if (!manager)
        return;
    const auto switches = sketchEntrySwitches(manager);
    try {
        int lines = 0;
        int arcs = 0;
        int circles = 0;
        int rectangles = 0;
        // One pass over every element per kind of geometry, each with its own progress run.
        auto pass = [&](const char* suffix, auto&& place) {
            std::unique_ptr<HostProgressRun> progress;
            if (!aCaption.empty())
                progress = std::make_unique<HostProgressRun>(aCaption + suffix, static_cast<std::size_t>(aList.Count()));
            for (int i = 0; i < aList.Count(); ++i) {
                place(*aList.GetRecord(i));
                if (progress)
                    progress->Step();
            }
        };
        pass(" (lines)", [&](const TOutlineObject& e) {
            if (e.FElement != etLine)
                return;
            manager->CreateLine(e.FX1 * aXFactor, e.FY1 * aYFactor, 0, e.FX2 * aXFactor, e.FY2 * aYFactor, 0);
            ++lines;
        });
        pass(" (arcs)", [&](const TOutlineObject& e) {
            if (e.FElement == etArc) {
                placeArc(*manager, e, aXFactor, aYFactor, e.FIsCw ? -1 : 1);
                ++arcs;
            } else if (isCircleKind(e.FElement, true)) {
                placeCircle(*manager, e, aXFactor, aYFactor);
                ++circles;
            }
        });
        pass(" (Rectangles)", [&](const TOutlineObject& e) {
            if (!isRectangleKind(e.FElement, true))
                return;
            placeRectangle(*manager, e, aXFactor, aYFactor);
            ++rectangles;
        });
        PlaceSketchTextExt(aModel, aCaption, aList, aXFactor, aYFactor);
        if (aReport) {
            FStatusReportList->Add((aCaption.empty() ? aModel->GetTitle() : aCaption) + " - " +
                                   "Lines : " + std::to_string(lines) + ", Arcs : " + std::to_string(arcs) +
                                   ", Circles : " + std::to_string(circles) +
                                   ", Rectangles : " + std::to_string(rectangles));
        }
    } catch (const std::exception& e) {
        FErrorReportList->Add(e.what() + std::string(kWhilePlacing));
    }
}

void TToSw::PlaceSketchTextExt(const std::shared_ptr<IModelDoc2>& aModel, const std::string& aCaption,
                               TBoardOutlineObjectList& aList, int aXFactor, int aYFactor)
{
    auto manager = aModel ? aModel->SketchManager() : nullptr;
    if (!manager)
        return;
    std::unique_ptr<HostProgressRun> progress;
    if (!aCaption.empty())
        progress = std::make_unique<HostProgressRun>(aCaption + " (Text)", static_cast<std::size_t>(aList.Count()));
    int texts = 0;
    for (int i = 0; i < aList.Count(); ++i) {
        TOutlineObject& e = *aList.GetRecord(i);
        if (e.FElement == etText) {
            ++texts;
            if (FReg) {
                TTextSettingsStoreOf<TGetInfoFromRegistry> store(*FReg);
                e.SetTextScaleFactors(store);
            }
            double x1 = 0, y1 = 0, x2 = 0, y2 = 0, height = 0;
            int verticalFlip = 0;
            int horizontalFlip = 0;
            e.GetSwTextParams(aList.fTop, x1, y1, x2, y2, height, verticalFlip, horizontalFlip);
            x1 *= aXFactor;
            x2 *= aXFactor;
            y1 *= aYFactor;
            y2 *= aYFactor;
            placeTextBaseline(*aModel, *manager, x1, y1, x2, y2);
            auto text = manager->InsertSketchText(x1, y1, 0, e.FComment, 0, verticalFlip != 0, horizontalFlip != 0,
                                                  100, 100);
            if (!applyTextFormat(text, {height, e.FFontName, e.fTextWidthFactor, e.fTextIsBold, e.fTextIsItalic, true}))
                FErrorReportList->Add(kFailedTextHeight + e.FComment);
        }
        if (progress)
            progress->Step();
    }
    if (texts > 0)
        FStatusReportList->Add("Text elements : " + std::to_string(texts));
}
