// Text elements: sizes, baselines, flips and justification codes of sketch text.
#include <cmath>
#include <numbers>
#include <string>

#include "geometry/OutlineObject.h"
#include "geometry/OutlineObjectText.h"
#include "rtl/FormatSettings.h"
#include "rtl/Math.h"
#include "rtl/Strings.h"

namespace {

// Sizes sketch text and places its baseline. The sizing methods measure the font at the text
// height in mils taken as pixels, multiply by the number of characters in FComment and mostly
// scale back to metres. The parameter methods take such a size, choose an angle and flips from
// FStartAngle and the board side, and run a baseline from or through the anchor FXC, FYC. The
// TrueType height uses fTextHeightFactor, so that factor has to be set before sizing. The
// remaining methods translate justification codes to and from the two enum fields and extend the
// comment.
constexpr double kMetresPerMil = 25.4 / 1000.0 / 1000.0;

// Characters, not bytes: the text is UTF-8.
int characterCount(const std::string& text)
{
    int count = 0;
    for (const char c : text) {
        // UTF-8 continuation bytes have the top bits 10 and are skipped, so each character counts
        // once, at its lead byte: 0xC3 0xA9 gives 1, since 0xC3 & 0xC0 is 0xC0 and 0xA9 & 0xC0 is
        // 0x80.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++count;
    }
    return count;
}

// The font is asked for at a whole pixel height, hence the rounding. After a platform failure the
// metrics come back as default-constructed, the error having already been shown.
TTextMetric measure(double pixelHeight, const std::string& fontName)
{
    TTextMetric metrics;
    GetFontTextMetrics(rtl::RoundToInt(pixelHeight), fontName, metrics);
    return metrics;
}

// The text height is in metres; the font is measured at that height in mils taken as pixels.
TTextMetric measureMetreHeight(const TOutlineObject& text)
{
    // The inverse of kMetresPerMil: 0.00254 m becomes 100 pixels, so one pixel in the metrics
    // stands for one mil.
    return measure(text.fTextHeight * 1000.0 * 1000.0 / 25.4, text.FFontName);
}

double radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

// Drawing angle and flip of top-side sketch text: text that would read upside down is turned by half
// a turn and flipped.
double topSideAngle(double R, int& flip)
{
    // Both bounds are exclusive: 90 and 180 are kept without a flip, while 120 gives flip 1 and is
    // drawn at 300.
    flip = (R > 90 && R < 180) ? 1 : 0;
    return flip ? R + 180 : R;
}

}  // namespace

// Only the height takes a font factor; the length rests on the average width and a fixed 2.5. Ten
// characters of average width 40 give 10 * 40 * 0.0000254 * 2.5 = 0.0254 m.
void TOutlineObject::GetAltiumTtTextSize(double& TextHeight, double& TextLength) const
{
    const TTextMetric m = measureMetreHeight(*this);
    TextLength = characterCount(FComment) * (m.tmAveCharWidth * kMetresPerMil) * 2.5;
    TextHeight = m.tmAscent * kMetresPerMil * fTextHeightFactor;
}

// Stroke text takes the full cell height instead of the ascent, no font factor, and 2.1 for the
// width: the same ten characters of width 40 come to 0.021336 m.
void TOutlineObject::GetAltiumStrokeTextSize(double& TextHeight, double& TextLength) const
{
    const TTextMetric m = measureMetreHeight(*this);
    TextLength = characterCount(FComment) * m.tmAveCharWidth * 2.1 * kMetresPerMil;
    TextHeight = m.tmHeight * kMetresPerMil;
}

// Every character is given the width of the widest one. The width factor argument is left as the
// caller set it.
void TOutlineObject::GetSwTextSize(double& TextHeight, double& TextLength, double& /*WidthFactor*/) const
{
    const TTextMetric m = measureMetreHeight(*this);
    TextLength = characterCount(FComment) * m.tmMaxCharWidth * kMetresPerMil;
    TextHeight = m.tmAscent * kMetresPerMil;
}

// Works in mils throughout: the size goes in as pixels and the results are not converted to
// metres. fTextHeight plays no part.
void TOutlineObject::GetTextSizeUsingTextMetric(double aTextSizeInThou, double& TextHeight, double& TextLength) const
{
    const TTextMetric m = measure(aTextSizeInThou, FFontName);
    TextLength = characterCount(FComment) * m.tmAveCharWidth * 2.5;
    TextHeight = m.tmAscent * fTextHeightFactor;
}

// Uses the mean of average and widest character: ten characters with widths 40 and 80 give 10 *
// 120 / 2 = 600 mils.
double TOutlineObject::CalcTextLineLength(double aHeightInThou) const
{
    const TTextMetric m = measure(aHeightInThou, FFontName);
    return characterCount(FComment) * (m.tmAveCharWidth + m.tmMaxCharWidth) / 2.0;
}

void TOutlineObject::GetSwTextParams(bool aTop, double& X1, double& Y1, double& X2, double& Y2,
                                     double& SwTextHeight, int& VerticalFlip, int& HorizontalFlip) const
{
    double textHeight = 0;
    double textLength = 0;
    GetAltiumTtTextSize(textHeight, textLength);
    SwTextHeight = textHeight;

    const double R = FStartAngle;
    double angle = R;
    if (aTop) {
        angle = topSideAngle(R, VerticalFlip);
    } else {
        // Seen from below, the text is always mirrored.
        VerticalFlip = 1;
        // An angle of 200 becomes 290 and 300 becomes 480; passing 360 does not matter, as the
        // angle only goes into cos and sin.
        angle = (R > 180 && R < 270) ? R + 90 : R + 180;
    }
    HorizontalFlip = VerticalFlip;
    X1 = FXC;
    Y1 = FYC;
    X2 = X1 + std::cos(radians(angle)) * textLength;
    Y2 = Y1 + std::sin(radians(angle)) * textLength;
}

void TOutlineObject::GetSwVantrelTextParams(bool aTop, double& X1, double& Y1, double& X2, double& Y2,
                                            double& SwTextHeight, int& VerticalFlip, int& HorizontalFlip)
{
    double textHeight = 0;
    double textLength = 0;
    if (fIsTtFont)
        GetAltiumTtTextSize(textHeight, textLength);
    else
        GetAltiumStrokeTextSize(textHeight, textLength);
    SwTextHeight = textHeight;

    // Written back to the element, which is why this method is not const: later readers of
    // FStartAngle see 0.
    if (FStartAngle == 360)
        FStartAngle = 0;
    const double R = FStartAngle;
    HorizontalFlip = 0;
    bool turn = false;
    // On top, 180 is turned as well, unlike in topSideAngle. Below, only 180 to 225 is kept as
    // given: 200 stays 200 without a flip, while 45 becomes 225 with one.
    if (aTop)
        turn = R > 90 && R <= 180;
    else
        turn = R < 180 || R > 225;
    VerticalFlip = turn ? 1 : 0;
    const double angle = turn ? R + 180 : R;
    X1 = FXC;
    Y1 = FYC;
    X2 = X1 + std::cos(radians(angle)) * textLength;
    Y2 = Y1 + std::sin(radians(angle)) * textLength;
}

void TOutlineObject::GetSwTextParamsExt(bool aTop, double& X1, double& Y1, double& X2, double& Y2, double& Xt,
                                        double& Yt, double& SwTextHeight, int& HJust, int& VerticalFlip,
                                        int& HorizontalFlip) const
{
    double textHeight = 0;
    double L = 0;
    GetAltiumTtTextSize(textHeight, L);
    SwTextHeight = textHeight;

    const double R = FStartAngle;
    double angle = R;
    if (aTop) {
        angle = topSideAngle(R, VerticalFlip);
        HorizontalFlip = VerticalFlip;
    } else {
        bool known = true;
        // Right angles are matched exactly before the ranges, so 90 stays 90, while 45 becomes 135
        // and 200 becomes 110.
        if (R == 0 || R == 180 || R == 360)
            angle = R + 180;
        else if (R == 90 || R == 270)
            angle = R;
        else if (R > 0 && R < 180)
            angle = R + 90;
        else if (R > 180 && R < 360)
            angle = R - 90;
        else
            known = false;  // outside 0..360: drawn as given, flips as the caller set them
        if (known) {
            VerticalFlip = 1;
            HorizontalFlip = 1;
        }
    }

    HJust = static_cast<int>(fTextHorizontalJustification);
    Xt = FXC;
    // The offset is along Y whatever the text angle, since Xt, Yt is not rotated with the
    // baseline.
    switch (fTextVerticleJustification) {
    case vjUpper: Yt = FYC + SwTextHeight; break;
    case vjMiddle: Yt = FYC; break;
    case vjLower: Yt = FYC - SwTextHeight; break;
    }

    // The unrotated baseline, seen from the side the text is read on.
    double from = FXC;
    double to = FXC + L;
    switch (fTextHorizontalJustification) {
    case hjLeft: break;
    case hjCenter: from = FXC - L / 2; to = FXC + L / 2; break;
    case hjRight: from = FXC + L / 2; to = FXC - L / 2; break;
    }
    double y = FYC;
    // Mirrors the baseline about the vertical line through the anchor: with FXC 10 and length 4,
    // left-justified 10 to 14 becomes 10 to 6. This has to precede the rotation, which starts from
    // an unrotated line.
    if (!aTop) {
        from = 2 * FXC - from;
        to = 2 * FXC - to;
        y = FYC - SwTextHeight;
    }
    RotatePoint(from, y, FXC, FYC, radians(angle), true, X1, Y1);
    RotatePoint(to, y, FXC, FYC, radians(angle), true, X2, Y2);
}

// Replaces FStartAngle with a snapped angle, so it should run once per element: below, 90 becomes
// 270 and a second call would turn that back into 90. Angles outside 0 to 360 that match no case
// stay as they are.
void TOutlineObject::AdjustInventorTextBox(bool aTop, bool& JustifyLeft)
{
    constexpr double tol = 0.01;
    const auto near = [](double a, double b) { return std::fabs(a - b) <= tol; };
    const double R = FStartAngle;
    JustifyLeft = true;
    double result = R;
    // Only an angle near 180 clears JustifyLeft; on top, 150 also ends as 180 but keeps it true.
    // The tolerance tests come before the ranges, otherwise 89.995 on top would fall to 0 instead
    // of 90.
    if (near(R, 180)) {
        result = 180;
        JustifyLeft = false;
    } else if (aTop) {
        if (near(R, 0) || near(R, 360))
            result = R;
        else if (near(R, 90))
            result = 90;
        else if (near(R, 270))
            result = 270;
        else if (R > 0 && R < 90)
            result = 0;
        else if (R > 90 && R < 270)
            result = 180;
        else if (R > 270 && R < 360)
            result = 270;
    } else {
        if (near(R, 0) || near(R, 360))
            result = 0;
        else if (near(R, 90))
            result = 270;
        else if (near(R, 270))
            result = 90;
        else if (R > 0 && R < 90)
            result = 0;
        else if (R > 90 && R < 270)
            result = 270;
        else if (R > 270 && R < 360)
            result = 0;
    }
    FStartAngle = result;
}

// Position decides the meaning: "LL" is left and lower. Text of another length changes nothing,
// and an unknown letter, lower case included, leaves just its own field alone.
void TOutlineObject::DecodeJustificationStr(const std::string& aJustificationStr)
{
    if (aJustificationStr.size() != 2)
        return;
    switch (aJustificationStr[0]) {
    case 'L': fTextHorizontalJustification = hjLeft; break;
    case 'C': fTextHorizontalJustification = hjCenter; break;
    case 'R': fTextHorizontalJustification = hjRight; break;
    default: break;
    }
    switch (aJustificationStr[1]) {
    case 'U': fTextVerticleJustification = vjUpper; break;
    case 'M': fTextVerticleJustification = vjMiddle; break;
    case 'L': fTextVerticleJustification = vjLower; break;
    default: break;
    }
}

// The letters are indexed by enum value, so both tables must follow the order of the enumerators
// and match the letters DecodeJustificationStr accepts.
std::string TOutlineObject::BuildSketchTextJustificationStr() const
{
    static constexpr char kHorizontal[] = {'L', 'C', 'R'};
    static constexpr char kVertical[] = {'U', 'M', 'L'};
    return {kHorizontal[fTextHorizontalJustification], kVertical[fTextVerticleJustification]};
}

// Words match in any case; an unknown word leaves its field unchanged.
void TOutlineObject::AssignTextJustificationFromPADS(const std::string& aHJustStr, const std::string& aVjustStr)
{
    const std::string h = rtl::UpperCase(aHJustStr);
    const std::string v = rtl::UpperCase(aVjustStr);
    if (h == "CENTER")
        fTextHorizontalJustification = hjCenter;
    else if (h == "LEFT")
        fTextHorizontalJustification = hjLeft;
    else if (h == "RIGHT")
        fTextHorizontalJustification = hjRight;
    if (v == "UP")
        fTextVerticleJustification = vjUpper;
    else if (v == "CENTER")
        fTextVerticleJustification = vjMiddle;
    else if (v == "DOWN")
        fTextVerticleJustification = vjLower;
}

// The comment is read back field by field, so its number is written with "." in every locale.
void TOutlineObject::FormatSketchTextComment(const std::string& aId)
{
    // Appends, so a second call adds a second group: id T1, Arial, 90 degrees and layer TOP add
    // "|T1|Arial|90.00|TOP". The sizing methods count FComment, so a size taken afterwards
    // includes these characters.
    FComment += "|" + aId + "|" + FFontName + "|" + rtl::FormatFloat("0.00", FStartAngle, rtl::InvariantFormat()) +
                "|" + fLayerName;
}
