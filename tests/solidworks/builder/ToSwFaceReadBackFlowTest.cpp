// A board with an arc corner, two cut-outs and plated and non-plated holes, sketched, extruded and cut
// through the worker, saved, opened by a fresh SolidWorks and read back from the board's top face: the
// same outline, cut-outs and holes in both orientations.
#include <gtest/gtest.h>

#include <cmath>

#include "SketchingTestSupport.h"
#include "solidworks/SwAttributeNames.h"
#include "solidworks/SwBoardDocuments.h"
#include "solidworks/SwFaceReadBack.h"
#include "solidworks/SwFeatureByName.h"
#include "support/RunSettingsChange.h"

namespace {

constexpr double kMil = 10000;  // PCB internal units
// Applied to values already scaled to metres, so it allows one nanometre: enough for rounding in
// the unit conversion, far too little for a misplaced point.
constexpr double kTolerance = 1e-9;

// Takes mil and scales here, unlike the direct AddLine and AddCircle calls, whose callers scale.
// The angles go in as 0 and are then worked out from the end points, on the record whose index
// AddArcExt returned.
void arc(TBoardOutlineObjectList& list, double x1, double y1, double x2, double y2, double xc, double yc, double r)
{
    const int i = list.AddArcExt(x1 * kMil, y1 * kMil, x2 * kMil, y2 * kMil, xc * kMil, yc * kMil, r * kMil, 0, 0, false);
    list.GetRecord(i)->CalculateArcAnglesUsingEndPoints();
}

void polygon(TBoardOutlineObjectList& list, const std::vector<std::pair<double, double>>& corners)
{
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const auto& [x1, y1] = corners[i];
        // The modulo joins the last corner to the first: with eight corners, i = 7 gives (7 + 1) %
        // 8 = 0. Callers must not repeat the first corner, which would add a line of zero length.
        const auto& [x2, y2] = corners[(i + 1) % corners.size()];
        list.AddLine(x1 * kMil, y1 * kMil, x2 * kMil, y2 * kMil);
    }
}

// Lines with their ends in either order, arcs from their counter-clockwise start, circles: equal
// within the tolerance.
bool sameElement(const TOutlineObject& a, const TOutlineObject& b)
{
    auto near = [](double p, double q) { return std::abs(p - q) <= kTolerance; };
    auto point = [&](double x1, double y1, double x2, double y2) { return near(x1, x2) && near(y1, y2); };
    if (a.FElement != b.FElement)
        return false;
    switch (a.FElement) {
        case etLine:
            return (point(a.FX1, a.FY1, b.FX1, b.FY1) && point(a.FX2, a.FY2, b.FX2, b.FY2)) ||
                   (point(a.FX1, a.FY1, b.FX2, b.FY2) && point(a.FX2, a.FY2, b.FX1, b.FY1));
        case etArc: {
            // A clockwise arc from A to B is the same curve as a counter-clockwise one from B to
            // A. Swapping the ends when FIsCw is set brings both to one form, so neither the flag
            // nor the angles are compared.
            auto from = [](const TOutlineObject& e) { return e.FIsCw ? std::make_pair(e.FX2, e.FY2) : std::make_pair(e.FX1, e.FY1); };
            auto to = [](const TOutlineObject& e) { return e.FIsCw ? std::make_pair(e.FX1, e.FY1) : std::make_pair(e.FX2, e.FY2); };
            return point(from(a).first, from(a).second, from(b).first, from(b).second) &&
                   point(to(a).first, to(a).second, to(b).first, to(b).second) && point(a.FXC, a.FYC, b.FXC, b.FYC) &&
                   near(a.FRad, b.FRad);
        }
        case etCircle: return point(a.FXC, a.FYC, b.FXC, b.FYC) && near(a.FRad, b.FRad);
        default: return false;
    }
}

// Every element of the expected list once in the read one, and nothing else.
void expectSameElements(const TBoardOutlineObjectList& expected, const TBoardOutlineObjectList& read)
{
    // Not an assertion, so that after a wrong count the loop still names the missing elements.
    // Surplus read elements are caught by this count alone.
    EXPECT_EQ(read.Count(), expected.Count());
    // Marks the read elements already paired off: two equal expected elements need two read ones.
    std::vector<bool> used(static_cast<std::size_t>(read.Count()), false);
    for (const auto& e : expected) {
        bool found = false;
        for (int i = 0; i < read.Count() && !found; ++i) {
            if (!used[static_cast<std::size_t>(i)] && sameElement(*e, *read.GetRecord(i)))
                used[static_cast<std::size_t>(i)] = found = true;
        }
        EXPECT_TRUE(found) << e->FElement << " " << e->FX1 << ", " << e->FY1 << " ; " << e->FX2 << ", " << e->FY2 << " | "
                           << e->FXC << ", " << e->FYC << " r " << e->FRad;
    }
}

class ToSwFaceReadBackFlow : public testsupport::SketchingTest {
protected:
    // The list as the read-back gives it: in metres; in top orientation y along -z, so mirrored and
    // every arc turned the other way.
    void Expected(const TBoardOutlineObjectList& list, bool front, TBoardOutlineObjectList& expected) const
    {
        // The elements are scaled and mirrored in place below, while the test passes the same
        // input again for other lists and the other orientation. The expected list must therefore
        // hold elements of its own.
        expected.SetOwnsObjects(true);
        expected.AddFromList(list);
        expected.ApplyFactor(w->FSwFactor);
        // The board's corner arc runs counter-clockwise from (1000, 400) to (900, 500) mil.
        // Mirrored, it runs clockwise from (1000, -400) to (900, -500). The ends stay in their
        // fields, so FIsCw must flip for sameElement to take (900, -500) as the counter-clockwise
        // start.
        if (!front) {
            for (const auto& e : expected) {
                e->FY1 = -e->FY1;
                e->FY2 = -e->FY2;
                e->FYC = -e->FYC;
                e->FIsCw = !e->FIsCw;
            }
        }
    }
    void ExpectRead(const TBoardOutlineObjectList& input, bool front, const TBoardOutlineObjectList& read) const
    {
        TBoardOutlineObjectList expected;
        Expected(input, front, expected);
        expectSameElements(expected, read);
    }
};

TEST_F(ToSwFaceReadBackFlow, WrittenReadAndEqualInBothOrientations)
{
    TBoardOutlineObjectList outline;
    outline.fListName = "BoardOutline";
    outline.AddLine(0, 0, 1000 * kMil, 0);
    outline.AddLine(1000 * kMil, 0, 1000 * kMil, 400 * kMil);
    // Rounds the corner at (1000, 500): the arc starts where the line before it ends and ends
    // where the next one starts, which keeps the outline closed.
    arc(outline, 1000, 400, 900, 500, 900, 400, 100);
    outline.AddLine(900 * kMil, 500 * kMil, 0, 500 * kMil);
    outline.AddLine(0, 500 * kMil, 0, 0);

    TBoardOutlineObjectList octagon;
    octagon.fListName = "CutOut1";
    polygon(octagon, {{220, 180}, {280, 180}, {320, 220}, {320, 280}, {280, 320}, {220, 320}, {180, 280}, {180, 220}});
    TBoardOutlineObjectList rounded;
    rounded.fListName = "CutOut2";
    rounded.AddLine(530 * kMil, 150 * kMil, 670 * kMil, 150 * kMil);
    arc(rounded, 670, 150, 700, 180, 670, 180, 30);
    rounded.AddLine(700 * kMil, 180 * kMil, 700 * kMil, 320 * kMil);
    arc(rounded, 700, 320, 670, 350, 670, 320, 30);
    rounded.AddLine(670 * kMil, 350 * kMil, 530 * kMil, 350 * kMil);
    arc(rounded, 530, 350, 500, 320, 530, 320, 30);
    rounded.AddLine(500 * kMil, 320 * kMil, 500 * kMil, 180 * kMil);
    arc(rounded, 500, 180, 530, 150, 530, 180, 30);

    TBoardOutlineObjectList plated;
    plated.fListName = "PlatedHoles";
    plated.AddCircle(100 * kMil, 100 * kMil, 20 * kMil);
    plated.AddCircle(850 * kMil, 100 * kMil, 20 * kMil);
    TBoardOutlineObjectList unplated;
    unplated.fListName = "UnplatedHoles";
    unplated.AddCircle(850 * kMil, 300 * kMil, 30 * kMil);

    for (bool front : {true, false}) {
        SCOPED_TRACE(front ? "front" : "top");
        part = app->INewPart();
        changeSettings(*w, [&](TRunSettings& s) { s.FOrientationIsFront = front; });
        // The outline comes first because it makes the body that the four cuts after it need.
        SketchAndTag(outline, kSwBoardOutlineExtrudeAttribute, "PcbOutlineFeature", true);
        SketchAndTag(octagon, "SwBoardOutline_CutOuts_1", kSwCutOutCutElement, false);
        SketchAndTag(rounded, "SwBoardOutline_CutOuts_2", kSwCutOutCutElement, false);
        SketchAndTag(plated, "BoardOutline_SwPthMhCutAttribute", kSwAdHoleCutElement, false);
        SketchAndTag(unplated, "BoardOutline_SwNpthMhCutAttribute", kSwAdHoleCutElement, false);
        EXPECT_TRUE(errors().empty());

        const std::string file = inFolder(front ? "ReadFront.SLDPRT" : "ReadTop.SLDPRT");
        long errorBits = 0, warningBits = 0;
        ASSERT_TRUE(part->Extension()->SaveAs(file, 0, kSwSaveSilent, errorBits, warningBits));
        // A second application holds nothing of the writing session, so what is read back must
        // come from the saved file.
        auto fresh = std::make_shared<sim::SimSldWorksServer>()->Start();
        auto definition = test_support::RegisterDefinition(*fresh, kSwAttributeDefinitionName, kSwAttributeParameters);
        auto opened = fresh->OpenDoc6(file, swDocPART, kSwOpenSilent, "", errorBits, warningBits);
        ASSERT_TRUE(opened) << errorBits;

        TOutlineLists lists;
        ASSERT_TRUE(GetBoardShapeListsFromPart(opened, definition, false, lists));
        std::vector<std::string> names;
        for (const auto& list : lists)
            names.push_back(list->fListName + "|" + list->fAttributeName);
        // An assertion, since the indices below rely on this order. Cut-outs come back numbered
        // from 0 and not under their input names; the unnamed second list holds the outline again.
        ASSERT_EQ(names, (std::vector<std::string>{"BoardOutline|", "|", "CutOut_0|", "CutOut_1|",
                                                   "Holes|BoardOutline_SwPthMhCutAttribute",
                                                   "Holes|BoardOutline_SwNpthMhCutAttribute"}));
        EXPECT_DOUBLE_EQ(lists.GetRecord(0)->fBodyHeight, 0.0016);
        ExpectRead(outline, front, *lists.GetRecord(0));
        ExpectRead(outline, front, *lists.GetRecord(1));
        TBoardOutlineObjectList cutOuts;
        // Merging also takes the cut-out lists out of the lists, so the hole lists move from
        // indices 4 and 5 to 2 and 3, where they are checked below.
        EXPECT_TRUE(MergeCutOutLists(lists, cutOuts));
        TBoardOutlineObjectList bothCutOuts;
        bothCutOuts.SetOwnsObjects(true);
        bothCutOuts.AddFromList(octagon);
        bothCutOuts.AddFromList(rounded);
        ExpectRead(bothCutOuts, front, cutOuts);
        ExpectRead(plated, front, *lists.GetRecord(2));
        ExpectRead(unplated, front, *lists.GetRecord(3));
        fresh->ExitApp();
    }
}

}  // namespace
