/*
 * Checks how TOutlineObject sizes, places, justifies and labels text, mostly through tables of
 * cases that build a new element per row. Sizes depend on font measurements, so the tests that
 * need them run in a fixture that puts fixed metrics in place of a real device, which makes the
 * expected pixel counts constant. Font factors are read from a settings store, replaced here by
 * one in memory that counts its writes. Several methods change the element itself (factors, angle,
 * justification, comment), so reusing one element carries its state into the next call.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "geometry/OutlineObject.h"
#include "geometry/OutlineObjectText.h"
#include "platform/os/sim/FixedTextMetrics.h"
#include "platform/vcl/sim/RecordingResponder.h"
#include "rtl/FormatSettings.h"

namespace {

// A settings store in memory, reached through the adapter the program uses for its own store.
struct MemoryStore {
    std::map<std::string, std::string> values;
    int writes = 0;
    // Reading through operator[] gives an empty string for a name not stored yet, and adds that
    // name to the map without counting a write.
    std::string GetStringFromRegistry(const std::string& name) { return values[name]; }
    bool SetStringInRegistry(const std::string& name, const std::string& value)
    {
        // Counted even when the value stays the same, so a test can tell a needless rewrite from
        // no write at all.
        ++writes;
        values[name] = value;
        return true;
    }
};

TOutlineObject textElement(const std::string& text, const std::string& font, double heightInMetres = 0.001)
{
    TOutlineObject t(etText, 0, 0, 0, 0, 10, 20, 0, 0, 0, false);
    t.FComment = text;
    t.FFontName = font;
    t.fTextHeight = heightInMetres;
    return t;
}

class TextWithFixedMetrics : public ::testing::Test {
protected:
    std::shared_ptr<sim::FixedTextMetrics> metrics_ = std::make_shared<sim::FixedTextMetrics>();
    // Must stay below metrics_: members are initialised in order of declaration, and the scope is
    // built from that pointer.
    ScopedTextMetrics scope_{metrics_};
};

const std::string kDefault = kDefaultFontData;

TEST(TextScaleFactorsTest, FactorsComeFromTheFontDataWhichIsRepairedAndExtended)
{
    // One row gives the stored text, the font asked for, the two factors expected and the text the
    // store must hold afterwards. Names match whatever their case. A factor that is no number
    // becomes 1.0 by itself: "ARIAL=abc,0.5" gives height 1.0 but keeps width 0.5.
    struct Case {
        std::string stored;
        std::string font;
        double height;
        double width;
        std::string storedAfter;
    };
    const std::vector<Case> cases{
        {"", "Arial", 0.75, 0.75, kDefault},
        {"", "", 1.25, 1.1, kDefault},  // no font name: the DEFAULT entry
        {kDefault, "sony sketch ef", 1.1, 1.2, kDefault},
        {kDefault, "Courier New", 1.0, 1.0, kDefault + "|\"Courier New\"=1.0,1.0"},
        {kDefault, "Rial", 1.0, 1.0, kDefault},  // inside ARIAL: not added, and no entry of its own
        {kDefault, "FORMAT", 1.0, 1.0, kDefault},  // H and W are not numbers
        {"ARIAL=abc,0.5", "arial", 1.0, 0.5, "ARIAL=abc,0.5"},
        {"\"MY FONT\"=2,3", "My Font", 2.0, 3.0, "\"MY FONT\"=2,3"},
    };
    for (const Case& c : cases) {
        MemoryStore store;
        store.values[kFontDataName] = c.stored;
        TTextSettingsStoreOf<MemoryStore> adapter(store);
        TOutlineObject t = textElement("x", c.font);
        t.SetTextScaleFactors(adapter);
        EXPECT_DOUBLE_EQ(t.fTextHeightFactor, c.height) << c.stored << " / " << c.font;
        EXPECT_DOUBLE_EQ(t.fTextWidthFactor, c.width) << c.stored << " / " << c.font;
        EXPECT_EQ(store.values[kFontDataName], c.storedAfter) << c.font;
        // The expected count follows from the row: text that should not change must not be written
        // back, and a repair or an added font costs exactly one write.
        EXPECT_EQ(store.writes, c.storedAfter == c.stored ? 0 : 1) << c.font;
    }
}

// In the stored text the comma parts height from width and the point marks decimals, so parsing
// must not follow the user's separator. The result has to equal that of the row without a font
// name above, 1.25 and 1.1.
TEST(TextScaleFactorsTest, StoredFactorsAreReadTheSameInACommaLocale)
{
    rtl::ScopedFormatSettings keep;
    rtl::FormatSettings().DecimalSeparator = ',';
    MemoryStore store;
    TTextSettingsStoreOf<MemoryStore> adapter(store);
    TOutlineObject t = textElement("x", "");
    t.SetTextScaleFactors(adapter);
    EXPECT_DOUBLE_EQ(t.fTextHeightFactor, 1.25);
    EXPECT_DOUBLE_EQ(t.fTextWidthFactor, 1.1);
}

// "AB" one millimetre high in Arial: measured at 39 pixels (a -29 point cell of 39 px), ascent 32,
// average width 15, maximum width 35.
TEST_F(TextWithFixedMetrics, SizesRestOnTheMeasuredFont)
{
    TOutlineObject t = textElement("AB", "Arial");
    t.fTextHeightFactor = 0.75;
    double h = 0;
    double l = 0;
    t.GetAltiumTtTextSize(h, l);
    // Two characters of average width 15, times 2.5: 75 pixels of 25.4e-6 m, or 0.001905 m. The
    // height is the ascent, not the cell, times the factor set above: 32 * 0.75 = 24 pixels.
    EXPECT_NEAR(l, 2 * 15 * 25.4e-6 * 2.5, 1e-12);
    EXPECT_NEAR(h, 32 * 25.4e-6 * 0.75, 1e-12);
    EXPECT_EQ(metrics_->Requests().back(), (std::pair<std::string, int>{"Arial", -29}));

    // The stroke size uses 2.1 per average width and the full 39 pixel cell, and ignores the
    // height factor of 0.75.
    t.GetAltiumStrokeTextSize(h, l);
    EXPECT_NEAR(l, 2 * 15 * 2.1 * 25.4e-6, 1e-12);
    EXPECT_NEAR(h, 39 * 25.4e-6, 1e-12);

    // The third argument goes in as 7 and must come out as 7. The length here rests on the maximum
    // width, 35, and the height is the bare ascent.
    double unchanged = 7;
    t.GetSwTextSize(h, l, unchanged);
    EXPECT_NEAR(l, 2 * 35 * 25.4e-6, 1e-12);
    EXPECT_NEAR(h, 32 * 25.4e-6, 1e-12);
    EXPECT_EQ(unchanged, 7);

    // A height of 39.4 uses the widths measured at 39. Each character counts as the mean of
    // average and maximum width, 25, so "AB" is 50 long.
    EXPECT_DOUBLE_EQ(t.CalcTextLineLength(39.4), 2 * (15 + 35) / 2.0);
    // Results stay in pixels here, 75 and 24, with no conversion to metres.
    t.GetTextSizeUsingTextMetric(39, h, l);
    EXPECT_DOUBLE_EQ(l, 2 * 15 * 2.5);
    EXPECT_DOUBLE_EQ(h, 32 * 0.75);

    // Characters, not bytes.
    TOutlineObject accented = textElement("\xC3\x84\xC3\x96", "Arial");
    // The text is two letters of two UTF-8 bytes each; counting bytes would give 100 instead of
    // 50.
    EXPECT_DOUBLE_EQ(accented.CalcTextLineLength(39), t.CalcTextLineLength(39));
}

TEST_F(TextWithFixedMetrics, AMeasuringFailureIsShownAndLeavesZeroSizes)
{
    auto responder = std::make_shared<sim::RecordingResponder>();
    sim::ScopedResponder answer(responder);
    metrics_->SetFailure("no device");
    // Starting from 1 shows that the call itself writes the zeros.
    double h = 1;
    double l = 1;
    textElement("AB", "Arial").GetAltiumTtTextSize(h, l);
    EXPECT_EQ(h, 0);
    EXPECT_EQ(l, 0);
    // Stops the test here if the count is wrong, because the next lines index the first request.
    ASSERT_EQ(responder->Requests().size(), 1u);
    EXPECT_EQ(responder->Requests()[0].Text, "Get Text Metric failed | no device");
    EXPECT_EQ(responder->Requests()[0].Type, mtError);
}

TEST_F(TextWithFixedMetrics, FontHeightForAscentGrowsTheSizeUntilTheAscentExceedsTheValue)
{
    // The first size tried is the value itself, and the next is 5 points larger. The ascent must
    // be greater than the value: for 1, an ascent of 1 is not enough, so 6 points are measured
    // too.
    EXPECT_EQ(FontHeightForAscent(10, "Arial"), 15);  // 10 pt: ascent 12 at once
    EXPECT_EQ(metrics_->Requests().size(), 1u);
    EXPECT_EQ(FontHeightForAscent(1, "Arial"), 9);  // 1 pt: ascent 1, then 6 pt: ascent 7
    EXPECT_EQ(metrics_->Requests().back(), (std::pair<std::string, int>{"Arial", 6}));
    // A negative value must return 0 without measuring, so the request count may not move.
    const size_t before = metrics_->Requests().size();
    EXPECT_EQ(FontHeightForAscent(-3, "Arial"), 0);
    EXPECT_EQ(metrics_->Requests().size(), before);
}

// Angle of the line from the first point to the second, anticlockwise in degrees. atan2 gives -180
// to 180, so a line pointing straight down, -90, becomes 270.
double direction(double x1, double y1, double x2, double y2)
{
    double a = std::atan2(y2 - y1, x2 - x1) * 180 / std::numbers::pi;
    return a < 0 ? a + 360 : a;
}

TEST_F(TextWithFixedMetrics, SketchTextTurnsAndFlipsPerSideAndRotation)
{
    struct Case {
        bool top;
        double rotation;
        double drawn;  // direction of the baseline, 0 to 360
        int flips;
    };
    // On the top side 135 is drawn half a turn on, at 315, and both flips are set; 45, 90 and 180
    // stay as they are. On the bottom side both flips are set in each row, and the quarter turns
    // listed come out half a turn on.
    const std::vector<Case> cases{
        {true, 45, 45, 0},    {true, 135, 315, 1}, {true, 90, 90, 0},   {true, 180, 180, 0},
        {false, 200, 290, 1}, {false, 0, 180, 1},  {false, 180, 0, 1},  {false, 270, 90, 1},
    };
    for (const Case& c : cases) {
        TOutlineObject t = textElement("ABC", "Arial");
        t.FStartAngle = c.rotation;
        double x1, y1, x2, y2, h, length;
        // Neither 0 nor 1, so a flip that the call fails to set shows up.
        int vf = -1;
        int hf = -1;
        t.GetSwTextParams(c.top, x1, y1, x2, y2, h, vf, hf);
        double expectedHeight = 0;
        t.GetAltiumTtTextSize(expectedHeight, length);
        EXPECT_EQ(x1, 10);
        EXPECT_EQ(y1, 20);
        EXPECT_NEAR(std::hypot(x2 - x1, y2 - y1), length, 1e-12);
        EXPECT_NEAR(direction(x1, y1, x2, y2), c.drawn, 1e-9) << c.top << " " << c.rotation;
        EXPECT_EQ(vf, c.flips);
        EXPECT_EQ(hf, c.flips);
        EXPECT_EQ(h, expectedHeight);
    }
}

TEST_F(TextWithFixedMetrics, TheExtendedParametersPlaceTheJustifiedBaselinePerSide)
{
    TOutlineObject t = textElement("ABC", "Arial");
    double h = 0;
    double L = 0;
    t.GetAltiumTtTextSize(h, L);
    double x1, y1, x2, y2, xt, yt, sh;
    int hj = -1;

    t.fTextHorizontalJustification = hjCenter;
    t.fTextVerticleJustification = vjUpper;
    int vf = 5;
    int hf = 5;
    t.GetSwTextParamsExt(true, x1, y1, x2, y2, xt, yt, sh, hj, vf, hf);
    EXPECT_EQ(hj, 1);
    // Centring puts half the length on each side of x = 10. With upper justification the baseline
    // stays at y = 20, while the separate text point moves up by the height.
    EXPECT_NEAR(x1, 10 - L / 2, 1e-12);
    EXPECT_NEAR(x2, 10 + L / 2, 1e-12);
    EXPECT_NEAR(y1, 20, 1e-12);
    EXPECT_EQ(xt, 10);
    EXPECT_NEAR(yt, 20 + h, 1e-12);
    EXPECT_EQ(vf, 0);

    // Bottom side, left justified, rotated 90 (drawn at 90): the mirrored baseline below the
    // insertion point, turned a quarter.
    t.fTextHorizontalJustification = hjLeft;
    t.fTextVerticleJustification = vjLower;
    t.FStartAngle = 90;
    t.GetSwTextParamsExt(false, x1, y1, x2, y2, xt, yt, sh, hj, vf, hf);
    // Before turning, the mirrored baseline runs from (0, -h) to (-L, -h) relative to the
    // insertion point. A quarter turn maps (x, y) to (-y, x), giving (h, 0) and (h, -L). The text
    // point is not turned: yt stays at 20 - h.
    EXPECT_NEAR(x1, 10 + h, 1e-12);
    EXPECT_NEAR(y1, 20, 1e-12);
    EXPECT_NEAR(x2, 10 + h, 1e-12);
    EXPECT_NEAR(y2, 20 - L, 1e-12);
    EXPECT_NEAR(yt, 20 - h, 1e-12);
    EXPECT_EQ(vf, 1);
    EXPECT_EQ(hf, 1);

    // A rotation outside 0..360 on the bottom side keeps the caller's flips.
    t.FStartAngle = -30;
    // Two different values, so swapped flips would be noticed as well.
    vf = 7;
    hf = 8;
    t.GetSwTextParamsExt(false, x1, y1, x2, y2, xt, yt, sh, hj, vf, hf);
    EXPECT_EQ(vf, 7);
    EXPECT_EQ(hf, 8);
    EXPECT_NEAR(direction(x2, y2, x1, y1), 330, 1e-9);  // mirrored, so it runs backwards
}

TEST_F(TextWithFixedMetrics, TheOlderParametersChooseTheSizeByFontKindAndSnapAFullTurn)
{
    struct Case {
        bool top;
        double rotation;
        double drawn;
        int flip;
    };
    // Here only the vertical flip changes, and it is set exactly in the rows drawn half a turn on,
    // such as 100 drawn at 280.
    const std::vector<Case> cases{
        {true, 180, 0, 1}, {true, 90, 90, 0}, {true, 360, 0, 0},
        {false, 200, 200, 0}, {false, 225, 225, 0}, {false, 100, 280, 1}, {false, 300, 120, 1},
    };
    for (const Case& c : cases) {
        TOutlineObject t = textElement("ABC", "Arial");
        t.fIsTtFont = c.top;  // either size source gives a baseline of positive length
        t.FStartAngle = c.rotation;
        double x1, y1, x2, y2, h;
        int vf = -1;
        int hf = -1;
        t.GetSwVantrelTextParams(c.top, x1, y1, x2, y2, h, vf, hf);
        EXPECT_NEAR(direction(x1, y1, x2, y2), c.drawn, 1e-9) << c.rotation;
        EXPECT_EQ(vf, c.flip) << c.rotation;
        EXPECT_EQ(hf, 0);
        // A full turn is written back to the element as 0. Other angles stay stored as given, even
        // 180, which is drawn at 0.
        EXPECT_EQ(t.FStartAngle, c.rotation == 360 ? 0 : c.rotation);
    }
}

TEST(TextJustificationTest, CodesDecodeOnlyFromTwoUpperCaseLetters)
{
    struct Case {
        std::string code;
        THorJust h;
        TVerJust v;
    };
    // Starting from right and upper each time.
    const std::vector<Case> cases{
        {"CM", hjCenter, vjMiddle}, {"LL", hjLeft, vjLower}, {"RU", hjRight, vjUpper},
        {"cm", hjRight, vjUpper},   {"CMX", hjRight, vjUpper}, {"", hjRight, vjUpper},
        {"XM", hjRight, vjMiddle},  {"LX", hjLeft, vjUpper},
    };
    for (const Case& c : cases) {
        TOutlineObject t;
        t.fTextHorizontalJustification = hjRight;
        t.fTextVerticleJustification = vjUpper;
        t.DecodeJustificationStr(c.code);
        EXPECT_EQ(t.fTextHorizontalJustification, c.h) << c.code;
        EXPECT_EQ(t.fTextVerticleJustification, c.v) << c.code;
    }

    EXPECT_EQ(TOutlineObject(etText, 0, 0, 0, 0, 0, 0, 0, 0, 0, false).BuildSketchTextJustificationStr(), "LL");
    // Decoding and building must be inverses for all nine codes.
    for (const std::string code : {"LU", "LM", "LL", "CU", "CM", "CL", "RU", "RM", "RL"}) {
        TOutlineObject t;
        t.DecodeJustificationStr(code);
        EXPECT_EQ(t.BuildSketchTextJustificationStr(), code);
    }
}

TEST(TextJustificationTest, PadsWordsSetJustificationsAndOthersLeaveThem)
{
    TOutlineObject t;
    t.AssignTextJustificationFromPADS("center", "Down");
    EXPECT_EQ(t.fTextHorizontalJustification, hjCenter);
    EXPECT_EQ(t.fTextVerticleJustification, vjLower);
    t.AssignTextJustificationFromPADS("RIGHT", "CENTER");
    EXPECT_EQ(t.BuildSketchTextJustificationStr(), "RM");
    // Both words belong to the other axis, so neither is taken and the RM of the previous call
    // remains. The calls share one element on purpose.
    t.AssignTextJustificationFromPADS("middle", "left");
    EXPECT_EQ(t.BuildSketchTextJustificationStr(), "RM");
    t.AssignTextJustificationFromPADS("Left", "up");
    EXPECT_EQ(t.BuildSketchTextJustificationStr(), "LU");
}

TEST(TextFactorTablesTest, FixedFactorsByFontName)
{
    struct Case {
        std::string font;
        double width;
        double altiumHeight;
        double altiumWidth;
    };
    const std::vector<Case> cases{
        {"Arial", 1.0, 0.75, 1.05},  {"candara", 0.89, 0.65, 1.01}, {"TAHOMA", 0.9, 0.65, 1.1},
        {"Sony Sketch EF", 0.76, 0.61, 0.99}, {"Verdana", 1.0, 0.75, 1.1},
    };
    for (const Case& c : cases) {
        TOutlineObject t;
        t.FFontName = c.font;
        // Takes no settings store: Sony Sketch EF gets 0.76 here, but a width of 1.2 from the
        // default font data.
        t.SetTextWidthFactor();
        double h = 0;
        double w = 0;
        t.SetAltiumTextHeightAndWidthFactors(h, w);
        EXPECT_EQ(t.fTextWidthFactor, c.width) << c.font;
        EXPECT_EQ(h, c.altiumHeight) << c.font;
        EXPECT_EQ(w, c.altiumWidth) << c.font;
    }
}

TEST(TextRotationSnapTest, TextBoxRotationsSnapToQuarterTurnsPerSide)
{
    struct Case {
        bool top;
        double rotation;
        double snapped;
        bool left;
    };
    // On the top side angles drop to the quarter turn below, 200 to 180, unless they are within a
    // hair of the next, as 179.995 is. The bottom side exchanges 90 and 270. Angles outside 0 to
    // 360 pass unchanged. The flag is false only at or next to 180; 200 also snaps to 180 but sets
    // it.
    const std::vector<Case> cases{
        {true, 0.005, 0.005, true}, {true, 45, 0, true},   {true, 90.004, 90, true},  {true, 179.995, 180, false},
        {true, 200, 180, true},     {true, 300, 270, true}, {true, 400, 400, true},
        {false, 359.999, 0, true},  {false, 90, 270, true}, {false, 270, 90, true},   {false, 180, 180, false},
        {false, 120, 270, true},    {false, 300, 0, true},  {false, -20, -20, true},
    };
    for (const Case& c : cases) {
        TOutlineObject t;
        t.FStartAngle = c.rotation;
        bool left = false;
        t.AdjustInventorTextBox(c.top, left);
        EXPECT_EQ(t.FStartAngle, c.snapped) << c.top << " " << c.rotation;
        EXPECT_EQ(left, c.left) << c.top << " " << c.rotation;
    }
}

TEST(TextCommentTest, SketchCommentCarriesIdFontRotationAndLayerWithAPoint)
{
    rtl::ScopedFormatSettings keep;
    rtl::FormatSettings().DecimalSeparator = ',';
    TOutlineObject t = textElement("R1", "Arial");
    t.FStartAngle = 12.5;
    t.fLayerName = "Top Overlay";
    // Replaces FComment in place, so the original text survives only as the first field. The angle
    // gets two decimals.
    t.FormatSketchTextComment("7");
    EXPECT_EQ(t.FComment, "R1|7|Arial|12.50|Top Overlay");
}

}  // namespace
