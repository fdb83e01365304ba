#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/sim/SimContour.h"
#include "platform/host/sim/SimPrimitives.h"
#include "platform/host/sim/detail/SimFonts.h"
#include "rtl/Exception.h"

#include "support/BoardUnits.h"

namespace {

using testsupport::kMil;

std::shared_ptr<sim::SimText> makeText(const std::string& text, TCoord size, double rotation = 0, bool mirror = false,
                                       bool trueType = false, const std::string& font = "Arial")
{
    auto object = sim::SimText::Create();
    sim::SimTextData data;
    data.X = 1000 * kMil;
    data.Y = 500 * kMil;
    data.Text = text;
    data.Size = size;
    data.Width = 10 * kMil;
    data.Rotation = rotation;
    data.Mirror = mirror;
    data.UseTTFonts = trueType;
    data.FontName = font;
    object->SetData(data);
    return object;
}

std::vector<TStrokeRecord> strokesOf(const sim::SimText& text)
{
    return std::static_pointer_cast<sim::SimStrokeArray>(text.ConvertToStrokeArray())->Strokes();
}

// Simplex capital "L": a stem from (4, 21) to (4, 0) and a foot to (16, 0) in font units, capitals 21 high.
TEST(TextGeometry, StrokeTextIsTheSimplexFontScaledTurnedAndMirrored)
{
    struct Case {
        double rotation;
        bool mirror;
        // The foot's far end relative to the anchor, in font units scaled by 2 mil.
        double footX, footY;
    };
    const Case cases[] = {{0, false, 16, 0}, {90, false, 0, 16}, {0, true, -16, 0}, {90, true, 0, -16}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rotation << (c.mirror ? " mirrored" : ""));
        const auto text = makeText("L", 42 * kMil, c.rotation, c.mirror);
        const auto strokes = strokesOf(*text);
        ASSERT_EQ(strokes.size(), 2u);
        EXPECT_NEAR(strokes[1].x2 - 1000 * kMil, c.footX * 2 * kMil, 1);
        EXPECT_NEAR(strokes[1].y2 - 500 * kMil, c.footY * 2 * kMil, 1);
        EXPECT_EQ(text->TTTextOutlineGeometricPolygon(), nullptr);
    }
    // Characters follow each other by their advance: "LL" is the "L" strokes twice, the second shifted.
    const auto one = strokesOf(*makeText("L", 42 * kMil));
    const auto two = strokesOf(*makeText("LL", 42 * kMil));
    ASSERT_EQ(two.size(), 4u);
    const TCoord advance = two[2].x1 - one[0].x1;
    EXPECT_GT(advance, 8 * 2 * kMil);
    EXPECT_EQ(two[3].x2 - advance, one[1].x2);
    // A character the font does not draw advances like a blank.
    EXPECT_EQ(strokesOf(*makeText("\xC3\xA9L", 42 * kMil))[0].x1, strokesOf(*makeText(" L", 42 * kMil))[0].x1);
    const auto array = makeText("L", 42 * kMil)->ConvertToStrokeArray();
    EXPECT_EQ(array->GetState_StrokeRecord(1).x1, one[0].x1);
    EXPECT_THROW(array->GetState_StrokeRecord(0), rtl::EListError);
    EXPECT_THROW(array->GetState_StrokeRecord(3), rtl::EListError);
}

TEST(TextGeometry, StrokeTextBoundsHoldItsStrokesWithHalfTheirWidth)
{
    const auto text = makeText("L", 42 * kMil, 90);
    const TCoordRect r = text->BoundingRectangle();
    // Turned by 90: the stem lies along -Y of the frame's x, height 42 mil along -X.
    EXPECT_EQ(r.left, 1000 * kMil - 42 * kMil - 5 * kMil);
    EXPECT_EQ(r.right, 1000 * kMil + 5 * kMil);
    EXPECT_EQ(r.bottom, 500 * kMil + 4 * 2 * kMil - 5 * kMil);
    EXPECT_EQ(r.top, 500 * kMil + 16 * 2 * kMil + 5 * kMil);
    const TCoordRect empty = makeText("", 42 * kMil)->BoundingRectangle();
    EXPECT_EQ(empty.left, 1000 * kMil - 5 * kMil);
    EXPECT_EQ(empty.top, 500 * kMil + 5 * kMil);
}

int holes(const IPCB_GeometricPolygon& polygon)
{
    const auto& entries = dynamic_cast<const sim::SimGeometricPolygon&>(polygon).Entries();
    return static_cast<int>(std::count_if(entries.begin(), entries.end(), [](const auto& e) { return e.IsHole; }));
}

TEST(TextGeometry, TrueTypeTextGivesGlyphLoopsWithTheirHoles)
{
    struct Case {
        const char* text;
        int contours;
        int holes;
    };
    for (const Case& c : {Case{"l", 1, 0}, Case{"o", 2, 1}, Case{"B", 3, 2}, Case{"%8", 8, 4}, Case{" ", 0, 0}}) {
        SCOPED_TRACE(c.text);
        const auto polygon = makeText(c.text, 100 * kMil, 0, false, true)->TTTextOutlineGeometricPolygon();
        ASSERT_NE(polygon, nullptr);
        EXPECT_EQ(polygon->GetState_Count(), c.contours);
        EXPECT_EQ(holes(*polygon), c.holes);
    }
    EXPECT_EQ(makeText("o", 100 * kMil)->TTTextOutlineGeometricPolygon(), nullptr);  // stroke text
    // Curves are flattened into many points; a rounded letter has far more than a straight one.
    const auto o = makeText("o", 100 * kMil, 0, false, true)->TTTextOutlineGeometricPolygon();
    EXPECT_GT(o->Contour(0)->GetState_Count(), 16);
    EXPECT_EQ(makeText("l", 100 * kMil, 0, false, true)->TTTextOutlineGeometricPolygon()->Contour(0)->GetState_Count(), 4);
}

TEST(TextGeometry, TrueTypeMetricsAndBoundsFollowTheFont)
{
    const auto text = makeText("Hg", 100 * kMil, 0, false, true);
    // The line from the lowest descender to the highest ascender is the text's size.
    EXPECT_EQ(text->GetState_TTFTextHeight(), 100 * kMil);
    const TCoord width = text->GetState_TTFTextWidth();
    EXPECT_GT(width, 100 * kMil);
    EXPECT_LT(width, 200 * kMil);
    const TCoordRect r = text->BoundingRectangle();
    EXPECT_GE(r.bottom, 500 * kMil);  // the descender sits on the anchor
    EXPECT_LT(r.bottom, 505 * kMil);
    EXPECT_LE(r.top, 600 * kMil);
    EXPECT_LE(r.right, 1000 * kMil + width);

    // Turned by 180 and mirrored, the text lies below the anchor, on the same side along X.
    const TCoordRect turned = makeText("Hg", 100 * kMil, 180, true, true)->BoundingRectangle();
    EXPECT_EQ(turned.left, r.left);
    EXPECT_EQ(turned.right, r.right);
    EXPECT_EQ(turned.top, 1000 * kMil - r.bottom);

    // A font that is not installed is drawn with DejaVu Sans; an installed one with itself.
    const auto standIn = makeText("Hg", 100 * kMil, 0, false, true, "Arial");
    const auto dejaVu = makeText("Hg", 100 * kMil, 0, false, true, "DejaVu Sans");
    const auto serif = makeText("Hg", 100 * kMil, 0, false, true, "DejaVu Serif");
    EXPECT_EQ(standIn->GetState_TTFTextWidth(), dejaVu->GetState_TTFTextWidth());
    EXPECT_NE(serif->GetState_TTFTextWidth(), dejaVu->GetState_TTFTextWidth());
    EXPECT_NE(sim::detail::OutlineFont::For("DejaVu Sans", true, false).FileName(),
              sim::detail::OutlineFont::For("DejaVu Sans", false, false).FileName());

    auto inverted = text->Data();
    inverted.Inverted = true;
    inverted.InvertedTTTextBorder = 20 * kMil;
    text->SetData(inverted);
    const TCoordRect bordered = text->BoundingRectangle();
    EXPECT_EQ(bordered.left, r.left - 20 * kMil);
    EXPECT_EQ(bordered.top, r.top + 20 * kMil);
}

TEST(TextGeometry, CodePointsOfUtf8Text)
{
    using sim::detail::CodePoints;
    EXPECT_EQ(CodePoints("A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"), (std::vector<char32_t>{U'A', 0xE9, 0x20AC, 0x1F600}));
    // Bytes that start no valid sequence stand for themselves.
    EXPECT_EQ(CodePoints("\xC3(\xE2\x82"), (std::vector<char32_t>{0xC3, U'(', 0xE2, 0x82}));
}

}  // namespace
