// An outline list in PCB units scaled, sketched on the base plane, extruded, named, tagged and
// coloured, saved, and read back by a fresh SolidWorks: the sketch's arrays, the feature's name,
// description, attribute and colour, and the document's listing.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <sstream>

#include "SketchingTestSupport.h"
#include "platform/sldworks/sim/SwDocumentListing.h"
#include "solidworks/SwFeatureByName.h"
#include "support/RunSettingsChange.h"

namespace {

// Takes one outline through the whole sketching path and compares what comes back from the saved
// file with the scaled list it was drawn from. The order is fixed: scale the list, select the
// plane, open and name the sketch, place the elements, close and select the sketch, extrude, then
// name and colour the feature. A second simulated server opens the file, so nothing can be
// answered from the first one's memory. The path runs once per orientation, each with its own part
// and file.
constexpr double kMil = 10000;  // PCB internal units

class ToSwSketchFlow : public testsupport::SketchingTest {
protected:
    // A board with a rounded corner, a hole, a turned rectangle and a text, in PCB units.
    static TBoardOutlineObjectList outline()
    {
        // The order of the records matters, because the test fetches them by index: lines at 0, 1,
        // 3 and 4, the corner arc at 2, the circle at 5, the rectangle at 6 and the text at 7.
        TBoardOutlineObjectList list;
        list.fListName = "Board";
        list.AddLine(0, 0, 1000 * kMil, 0);
        list.AddLine(1000 * kMil, 0, 1000 * kMil, 400 * kMil);
        // The arc runs from 0 to 90 degrees around (900, 400) mil with radius 100, so it joins the
        // end of the second line to the start of the next one and keeps the outline closed.
        list.AddArcExt(1000 * kMil, 400 * kMil, 900 * kMil, 500 * kMil, 900 * kMil, 400 * kMil, 100 * kMil, 0, 90, false);
        list.AddLine(900 * kMil, 500 * kMil, 0, 500 * kMil);
        list.AddLine(0, 500 * kMil, 0, 0);
        list.AddCircle(300 * kMil, 250 * kMil, 50 * kMil);
        TOutlineObject turned;
        turned.FElement = etRectangle;
        turned.FStartAngle = 30;
        const double c = std::cos(std::numbers::pi / 6);
        const double s = std::sin(std::numbers::pi / 6);
        turned.FX1 = 500 * kMil, turned.FY1 = 100 * kMil;
        // The second corner lies 200 mil along the 30 degree direction, at about (673.2, 200) mil.
        // The third lies 100 mil at right angles to it, at about (623.2, 286.6). The fourth is not
        // stored.
        turned.FXC = turned.FX1 + 200 * kMil * c, turned.FYC = turned.FY1 + 200 * kMil * s;
        turned.FX2 = turned.FXC - 100 * kMil * s, turned.FY2 = turned.FYC + 100 * kMil * c;
        list.AddFromRecord(turned);
        list.AddText(100 * kMil, 100 * kMil, 0, 60 * kMil, "Arial", "PCB", true, false, false);
        return list;
    }
    // Compares one record that starts at the given position within a flat array.
    static void expectRecord(const std::vector<double>& values, std::size_t at, const std::vector<double>& expected)
    {
        // Checked first so that a short array is reported instead of being read past its end. The
        // assertion leaves only this helper; the calling test goes on.
        ASSERT_LE(at + expected.size(), values.size());
        for (std::size_t i = 0; i < expected.size(); ++i)
            EXPECT_NEAR(values[at + i], expected[i], 1e-12) << "number " << at + i;
    }
};

TEST_F(ToSwSketchFlow, WrittenReadAndEqualInBothOrientations)
{
    for (bool front : {true, false}) {
        SCOPED_TRACE(front ? "front" : "top");
        part = app->INewPart();
        changeSettings(*w, [&](TRunSettings& s) { s.FOrientationIsFront = front; });
        auto list = outline();
        // Everything below works in metres, so the 1000 mil edge becomes 0.0254. The later
        // expectations use this same scaled list.
        list.ApplyFactor(w->FSwFactor);

        ASSERT_TRUE(w->SelectBasePlane(part));
        // The first call opens a sketch on the selected plane and the second one closes it, so the
        // active sketch has to be fetched between the two.
        part->InsertSketch2(true);
        auto sketch = part->GetActiveSketch2();
        // The list name "Board" leads to the feature name "BoardSketch", by which the sketch is
        // found again after reopening.
        ASSERT_TRUE(NameSketchFeature(sketch, list.fListName));
        int fx = 0, fy = 0;
        w->GetSketchFactors(sketch, fx, fy);
        EXPECT_EQ(std::make_pair(fx, fy), std::make_pair(1, 1));
        w->PlaceSketchElementsExt(true, "Board outline", list, part, fx, fy);
        part->InsertSketch2(true);
        // The extrusion acts on the selection, so the closed sketch must be selected before it.
        std::dynamic_pointer_cast<IFeature>(sketch)->Select2(false, 0);
        std::shared_ptr<IFeature> feature;
        w->ExtrudeSelectedSketch(part, true, feature, true, false, 0, 0, 0.0016);
        ASSERT_TRUE(feature);
        ASSERT_TRUE(w->NameFeatureAndAddAttribute(part, feature, "SwBoardOutlineExtrudeAttribute", "BoardOutline"));
        w->SetFeatureColour(part, feature, rtl::clGreen);
        EXPECT_TRUE(errors().empty());

        const std::string file = inFolder(front ? "FlowFront.SLDPRT" : "FlowTop.SLDPRT");
        long errorBits = 0, warningBits = 0;
        ASSERT_TRUE(part->Extension()->SaveAs(file, 0, kSwSaveSilent, errorBits, warningBits));
        // A new server with its own instance knows the part only through the file.
        auto fresh = std::make_shared<sim::SimSldWorksServer>()->Start();
        auto opened = fresh->OpenDoc6(file, swDocPART, kSwOpenSilent, "", errorBits, warningBits);
        ASSERT_TRUE(opened) << errorBits;

        std::shared_ptr<ISketch> read;
        GetSketchByName(opened, "BoardSketch", read);
        ASSERT_TRUE(read);
        long kind = 0;
        auto on = std::dynamic_pointer_cast<IFeature>(read->GetReferenceEntity(kind));
        ASSERT_TRUE(on);
        EXPECT_EQ(on->Name(), front ? "Front Plane" : "Top Plane");

        // Lines: the four outline lines, the turned rectangle's four sides, the text's baseline.
        const auto lines = read->GetLines2();
        // Each line takes seven numbers: its kind, then x, y and z of the start and of the end.
        // Nine lines make 63.
        ASSERT_EQ(lines.size(), 9u * 7);
        std::size_t at = 0;
        for (int i : {0, 1, 3, 4}) {
            const TOutlineObject& e = *list.GetRecord(i);
            expectRecord(lines, at, {kSwSketchGeometryKind, e.FX1 * fx, e.FY1 * fy, 0, e.FX2 * fx, e.FY2 * fy, 0});
            at += 7;
        }
        const TOutlineObject& r = *list.GetRecord(6);
        // The missing fourth corner is the first plus the third minus the second, about (450,
        // 186.6) mil. The first corner is repeated at the end so that four steps close the
        // rectangle.
        const double corners[5][2] = {{r.FX1, r.FY1}, {r.FXC, r.FYC}, {r.FX2, r.FY2},
                                      {r.FX1 + r.FX2 - r.FXC, r.FY1 + r.FY2 - r.FYC}, {r.FX1, r.FY1}};
        for (int i = 0; i < 4; ++i) {
            expectRecord(lines, at, {kSwSketchGeometryKind, corners[i][0] * fx, corners[i][1] * fy, 0,
                                     corners[i + 1][0] * fx, corners[i + 1][1] * fy, 0});
            at += 7;
        }
        // After eight lines the position is 56, the start of the ninth, which is the text's
        // baseline and must be construction geometry.
        EXPECT_EQ(lines[at], kSwSketchConstructionKind);

        const auto arcs = read->GetArcs2();
        // The rounded corner and the circle both arrive here, with eleven numbers each.
        ASSERT_EQ(arcs.size(), 2u * 11);
        const TOutlineObject& a = *list.GetRecord(2);
        expectRecord(arcs, 0, {kSwSketchGeometryKind, a.FX1, a.FY1, 0, a.FX2, a.FY2, 0, a.FXC, a.FYC, 0, 1});
        // A circle starts and ends at the same point: centre x 300 plus radius 50 gives 350 mil,
        // at the centre's height of 250.
        expectRecord(arcs, 11, {kSwSketchGeometryKind, 350 * kMil * kSwFactor, 250 * kMil * kSwFactor, 0,
                                350 * kMil * kSwFactor, 250 * kMil * kSwFactor, 0, 300 * kMil * kSwFactor,
                                250 * kMil * kSwFactor, 0, 1});

        auto board = test_support::FeatureNamed(opened, "BoardOutline");
        ASSERT_TRUE(board);
        EXPECT_EQ(board->Description(), "Feature for BoardOutline");
        const auto colour = board->MaterialPropertyValues();
        ASSERT_EQ(colour.size(), 9u);
        // clGreen has a green part of 128 out of 255, so about 0.502 is expected between two
        // zeros.
        EXPECT_EQ(std::vector<double>(colour.begin(), colour.begin() + 3), (std::vector<double>{0, 128 / 255.0, 0}));
        EXPECT_EQ(colour[7], 0.0);
        // Without this flag the loop would pass silently if no attribute of that name had been
        // saved.
        bool tagged = false;
        for (const auto& attribute : sim::SimDocOf(opened)->Attributes()) {
            if (attribute->Feature()->FeatureName() != "SwBoardOutlineExtrudeAttribute")
                continue;
            tagged = true;
            EXPECT_EQ(attribute->Owner(), board);
            EXPECT_EQ(attribute->Value(static_cast<std::size_t>(attribute->Definition()->ParameterIndex("SwElementName"))),
                      "BoardOutline");
        }
        EXPECT_TRUE(tagged);

        // What `vantrel show-model` prints of the file.
        std::ostringstream listing;
        sim::WriteSwDocumentListing(*sim::SimDocOf(opened), listing);
        // The listing counts the circle apart from the arc, although GetArcs2 returns both, and
        // its nine lines include the one construction line.
        EXPECT_NE(listing.str().find("BoardSketch  [ProfileFeature]  lines 9, arcs 1, circles 1, texts 1, construction 1\n"),
                  std::string::npos)
            << listing.str();
        EXPECT_NE(listing.str().find("BoardOutline  [Extrusion]  \"Feature for BoardOutline\"  one direction, depth "
                                     "0.0016 blind, start condition 0, merge, feature scope, auto-select  colour (0, "),
                  std::string::npos)
            << listing.str();
        fresh->ExitApp();
    }
}

}  // namespace
