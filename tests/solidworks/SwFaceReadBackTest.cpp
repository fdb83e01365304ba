// The board's shape read from the top face of its extrusion: edges of every curve kind in both
// orientations, shapes, cut-outs, hole lists per hole cut, drilled holes from a cut's sketch, and the
// suppression of every feature as it was before the read.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "SwDocumentFixture.h"
#include "pcb_tools/idf/IdfEnums.h"
#include "platform/os/OsServices.h"
#include "platform/os/sim/LinuxOs.h"
#include "platform/sldworks/sim/SimModelDoc.h"
#include "platform/vcl/Dialogs.h"
#include "solidworks/SwAttributeNames.h"
#include "solidworks/SwFaceReadBack.h"

namespace {

using sim::SwPoint;
using sim::SwSegmentData;
using sim::SwSegmentKind;

constexpr double kThickness = 0.0016;

class SwFaceReadBack : public SwDocumentFixture {
protected:
    // A 50 x 30 mm board on the base plane of the orientation, tagged as the builder tags it.
    std::shared_ptr<IFeature> Board(bool front)
    {
        front_ = front;
        test_support::OpenSketch(part, test_support::FeatureNamed(part, BasePlane()));
        test_support::DrawRectangle(part, 0, 0, 0.05, 0.03);
        board_ = test_support::Extrude(part, {kThickness});
        Tag(board_, kSwBoardOutlineExtrudeAttribute, "PcbOutlineFeature");
        return board_;
    }
    std::string BasePlane() const { return front_ ? "Front Plane" : "Top Plane"; }
    // A cut through all, both ways, of segments drawn on the base plane.
    std::shared_ptr<IFeature> Cut(const std::vector<SwSegmentData>& segments, const std::string& attribute = {},
                                  const std::string& element = {})
    {
        test_support::OpenSketch(part, test_support::FeatureNamed(part, BasePlane()));
        for (const SwSegmentData& segment : segments)
            sim::SimDocOf(part)->ActiveSketch()->AddSegment(segment);
        auto cut = part->FeatureManager()->FeatureCut(false, false, kSwEndThroughAll, kSwEndThroughAll, 0, 0);
        EXPECT_TRUE(cut);
        if (cut && !attribute.empty())
            Tag(cut, attribute, element);
        return cut;
    }
    // A boss of the segments standing on the board's top face, or a blind cut up into it from below.
    std::shared_ptr<IFeature> OnFace(bool top, const std::vector<SwSegmentData>& segments, bool cut, double depth)
    {
        auto face = test_support::FaceWithNormal(board_, 0, front_ ? 0 : (top ? 1 : -1),
                                                 front_ ? (top ? 1 : -1) : 0);
        EXPECT_TRUE(face);
        test_support::OpenSketch(part, face);
        for (const SwSegmentData& segment : segments)
            sim::SimDocOf(part)->ActiveSketch()->AddSegment(segment);
        return cut ? part->FeatureManager()->FeatureCut(true, false, kSwEndBlind, kSwEndBlind, depth, 0)
                   : test_support::Extrude(part, {depth});
    }
    void Tag(const std::shared_ptr<IFeature>& feature, const std::string& attribute, const std::string& element)
    {
        auto made = definition->CreateInstance5(part, feature, attribute, kSwAttributeInstanceOptions, 2);
        ASSERT_TRUE(made) << attribute;
        made->GetParameter(kSwElementNameParam)->SetStringValue2(element, 2, "");
    }
    std::map<std::string, bool> Suppression()
    {
        std::map<std::string, bool> states;
        for (const auto& feature : sim::SimDocOf(part)->Features())
            states[feature->FeatureName()] = feature->IsSuppressed();
        return states;
    }
    std::vector<std::string> Names(const TOutlineLists& lists)
    {
        std::vector<std::string> names;
        for (const auto& list : lists)
            names.push_back(list->fListName + "|" + list->fAttributeName);
        return names;
    }

    static std::vector<SwSegmentData> Square(double x, double y, double size)
    {
        return {SwSegmentData::Line({x, y}, {x + size, y}), SwSegmentData::Line({x + size, y}, {x + size, y + size}),
                SwSegmentData::Line({x + size, y + size}, {x, y + size}), SwSegmentData::Line({x, y + size}, {x, y})};
    }
    static SwSegmentData Circle(double x, double y, double radius)
    {
        return SwSegmentData::Arc({x, y}, {x + radius, y}, {x + radius, y}, 1);
    }

    bool front_ = true;
    std::shared_ptr<IFeature> board_;
    std::shared_ptr<IAttributeDef> definition =
        test_support::RegisterDefinition(*app, kSwAttributeDefinitionName, kSwAttributeParameters);
    std::shared_ptr<IModelDoc2> part = app->INewPart();
    std::shared_ptr<sim::LinuxOs> os = std::make_shared<sim::LinuxOs>();
    ScopedOsServices scopedOs{os};
};

// Board coordinates of a sketch point on the base plane: (x, y) in front orientation; in top
// orientation the sketch's y runs along -z, read as (x, z).
SwPoint boardOf(SwPoint p, bool front)
{
    return front ? p : SwPoint{p.X, -p.Y};
}

}  // namespace

// Lines, a full circle, an arc each way round, a polyline and a parabola on the top face, read in both
// orientations with the coordinate along the normal in fWidthOrHeight.
TEST_F(SwFaceReadBack, EveryCurveKindOfTheTopFaceInBothOrientations)
{
    for (bool front : {true, false}) {
        SCOPED_TRACE(front ? "front" : "top");
        part = app->INewPart();
        auto board = Board(front);
        Cut({Circle(0.01, 0.01, 0.002)});
        // A slot: a counter-clockwise arc at its right end, a clockwise one (drawn end to start) at its left.
        Cut({SwSegmentData::Line({0.02, 0.008}, {0.026, 0.008}), SwSegmentData::Arc({0.026, 0.01}, {0.026, 0.008}, {0.026, 0.012}, 1),
             SwSegmentData::Line({0.026, 0.012}, {0.02, 0.012}), SwSegmentData::Arc({0.02, 0.01}, {0.02, 0.008}, {0.02, 0.012}, -1)});
        SwSegmentData polyline;
        polyline.Kind = SwSegmentKind::Polyline;
        polyline.Points = {{0.03, 0.02}, {0.035, 0.02}, {0.035, 0.025}, {0.03, 0.02}};
        Cut({polyline});
        SwSegmentData parabola;
        parabola.Kind = SwSegmentKind::Parabola;
        parabola.Points = {{0.015, 0.02625}, {0.025, 0.02625}, {0.02, 0.02}, {0.02, 0.021}};
        Cut({parabola, SwSegmentData::Line({0.025, 0.02625}, {0.015, 0.02625})});

        std::shared_ptr<IFace2> face;
        GetFeatureTopFace(board, true, front, face);
        ASSERT_TRUE(face);
        TBoardOutlineObjectList list;
        FaceEdgesToOutlineList(face, front, list);
        ASSERT_GT(list.Count(), 4 + 1 + 4 + 3 + 1);
        const double normal = kThickness;
        for (const auto& e : list)
            EXPECT_DOUBLE_EQ(e->fWidthOrHeight, normal);

        // The board's four sides, in sketch order.
        const SwPoint corners[] = {{0, 0}, {0.05, 0}, {0.05, 0.03}, {0, 0.03}};
        for (int i = 0; i < 4; ++i) {
            const TOutlineObject& side = *list.GetRecord(i);
            EXPECT_EQ(side.FElement, etLine);
            const SwPoint from = boardOf(corners[i], front);
            const SwPoint to = boardOf(corners[(i + 1) % 4], front);
            EXPECT_EQ(std::vector<double>({side.FX1, side.FY1, side.FX2, side.FY2}), std::vector<double>({from.X, from.Y, to.X, to.Y}));
        }
        // The hole: a circle, not an arc.
        const TOutlineObject& circle = *list.GetRecord(4);
        EXPECT_EQ(circle.FElement, etCircle);
        EXPECT_DOUBLE_EQ(circle.FXC, 0.01);
        EXPECT_DOUBLE_EQ(circle.FYC, boardOf({0, 0.01}, front).Y);
        EXPECT_DOUBLE_EQ(circle.FRad, 0.002);
        // The slot's arcs: mirrored in top orientation, so each turns the other way there.
        const TOutlineObject& right = *list.GetRecord(6);
        const TOutlineObject& left = *list.GetRecord(8);
        ASSERT_EQ(right.FElement, etArc);
        ASSERT_EQ(left.FElement, etArc);
        EXPECT_EQ(right.FIsCw, !front);
        EXPECT_EQ(left.FIsCw, front);
        EXPECT_DOUBLE_EQ(right.FX1, 0.026);
        EXPECT_DOUBLE_EQ(right.FY1, boardOf({0, 0.008}, front).Y);
        EXPECT_DOUBLE_EQ(right.FYC, boardOf({0, 0.01}, front).Y);
        EXPECT_DOUBLE_EQ(left.FRad, 0.002);
        // The polyline: its three sides as lines, not closed again.
        for (int i = 0; i < 3; ++i) {
            const TOutlineObject& line = *list.GetRecord(9 + i);
            EXPECT_EQ(line.FElement, etLine);
            const SwPoint from = boardOf(polyline.Points[i], front);
            const SwPoint to = boardOf(polyline.Points[i + 1], front);
            EXPECT_NEAR(line.FX1, from.X, 1e-15);
            EXPECT_NEAR(line.FY1, from.Y, 1e-15);
            EXPECT_NEAR(line.FX2, to.X, 1e-15);
            EXPECT_NEAR(line.FY2, to.Y, 1e-15);
        }
        // The parabola: consecutive lines from its start to its end whose vertices lie on it.
        int at = 12;
        SwPoint expected = boardOf(parabola.Points[0], front);
        for (; at < list.Count() && list.GetRecord(at)->FX1 < 0.025 - 1e-12; ++at) {
            const TOutlineObject& chord = *list.GetRecord(at);
            EXPECT_EQ(chord.FElement, etLine);
            EXPECT_NEAR(chord.FX1, expected.X, 1e-15);
            EXPECT_NEAR(chord.FY1, expected.Y, 1e-15);
            const double t = chord.FX2 - 0.02;
            EXPECT_NEAR(chord.FY2, boardOf({0, 0.02 + t * t / 0.004}, front).Y, 1e-12) << at;
            expected = {chord.FX2, chord.FY2};
        }
        EXPECT_GT(at - 12, 10);
        EXPECT_NEAR(expected.X, 0.025, 1e-15);
        EXPECT_NEAR(expected.Y, boardOf({0, 0.02625}, front).Y, 1e-15);

        // All of it closes: the board and its five loops.
        TOutlineLists shapes;
        ASSERT_TRUE(GetTopFaceOutlineLists(board, shapes));
        EXPECT_EQ(shapes.Count(), 5);
        EXPECT_FALSE(shapes.GetRecord(shapes.Count() - 1)->IsGapErrorList());
        EXPECT_EQ(shapes.GetRecord(0)->Count(), 4);
    }
    EXPECT_TRUE(Boxes().empty());
}

// An ellipse is reported once per edge with the offer of the clipboard, and its loop is missing; a
// read that raises keeps the edges read before it.
TEST_F(SwFaceReadBack, UnsupportedAndFailingEdges)
{
    auto board = Board(true);
    auto circle = Cut({Circle(0.01, 0.01, 0.002)});
    SwSegmentData ellipse;
    ellipse.Kind = SwSegmentKind::Ellipse;
    ellipse.Points = {{0.03, 0.015}, {0.035, 0.015}, {0.03, 0.017}};
    Cut({ellipse});
    Cut({ellipse});
    responder.QueueResult(mrNo);
    TOutlineLists shapes;
    ASSERT_TRUE(GetTopFaceOutlineLists(board, shapes));
    EXPECT_EQ(Names(shapes), (std::vector<std::string>{"|", "|"}));
    ASSERT_EQ(Boxes().size(), 1u);
    const std::string line = "Un-supported element in the Face : ELLIPSE_TYPE";
    const std::string text = Boxes()[0];
    EXPECT_EQ(text.find(line + "\r\n" + line), 0u) << text;
    EXPECT_NE(text.find("Copy to Clipboard?"), std::string::npos);

    // The circle's cut raises: the board's four sides stay, nothing after them.
    sw.Runtime().Faults().Set("IEdge.GetCurve:" + circle->Name(), sim::SwFault::Raise);
    std::shared_ptr<IFace2> face;
    GetFeatureTopFace(board, true, true, face);
    TBoardOutlineObjectList list;
    FaceEdgesToOutlineList(face, true, list);
    EXPECT_EQ(list.Count(), 4);
    EXPECT_EQ(Boxes().size(), 1u);
}

TEST_F(SwFaceReadBack, FacesAndTheNormalTest)
{
    for (bool front : {true, false}) {
        part = app->INewPart();
        auto board = Board(front);
        SwFaceList faces;
        GetFeatureBodyFaces(board, faces);
        EXPECT_EQ(faces.size(), 6u);
        std::shared_ptr<IFace2> top;
        std::shared_ptr<IFace2> bottom;
        GetFeatureTopFace(board, true, front, top);
        GetFeatureTopFace(board, false, front, bottom);
        EXPECT_EQ(top->Normal(), front ? std::vector<double>({0, 0, 1}) : std::vector<double>({0, 1, 0}));
        EXPECT_TRUE(IsTopFace(bottom, false, front));
        EXPECT_FALSE(IsTopFace(bottom, true, front));
        EXPECT_FALSE(IsTopFace(top, true, !front));
    }
    // A normal that cannot be read is reported and matches nothing.
    sw.Runtime().Faults().Set("IFace2.Normal", sim::SwFault::Raise);
    std::shared_ptr<IFace2> face;
    GetFeatureTopFace(board_, true, false, face);
    EXPECT_FALSE(face);
    ASSERT_FALSE(Boxes().empty());
    EXPECT_EQ(Boxes()[0].rfind("Exception in CheckForTopFace : ", 0), 0u) << Boxes()[0];
}

TEST_F(SwFaceReadBack, BoardThickness)
{
    EXPECT_EQ(GetBoardOutlineThickness(part, definition, nullptr), 0);
    auto board = Board(true);
    EXPECT_DOUBLE_EQ(GetBoardOutlineThickness(part, definition, nullptr), kThickness);
    EXPECT_DOUBLE_EQ(GetFeatureExtrudeDepth(board), kThickness);
    // An extrusion without an extrude definition reads -1.
    auto bare = test_support::AddFeature(part, "Extrusion", "Bare");
    EXPECT_EQ(GetFeatureExtrudeDepth(bare), -1);
    EXPECT_EQ(GetBoardOutlineThickness(part, definition, bare), 0.001);
}

// The board, two cut-outs and two hole cuts, a hole cut that does not reach the top face, a copper pad
// on the top face, a solder-mask boss and a hole cut suppressed before the read.
TEST_F(SwFaceReadBack, BoardShapeListsLeaveEverySuppressionAsItWas)
{
    TOutlineLists none;
    EXPECT_FALSE(GetBoardShapeListsFromPart(part, definition, false, none));
    EXPECT_EQ(none.Count(), 0);

    auto board = Board(true);
    Cut(Square(0.002, 0.002, 0.004), "SwBoardOutline_CutOuts_1", kSwCutOutCutElement);
    Cut(Square(0.04, 0.02, 0.005), "SwBoardOutline_CutOuts_2", kSwCutOutCutElement);
    auto plated = Cut({Circle(0.02, 0.01, 0.001), Circle(0.025, 0.01, 0.001)}, "BoardOutline_SwPthMhCutAttribute",
                      kSwAdHoleCutElement);
    Cut({Circle(0.02, 0.02, 0.0015)}, "BoardOutline_SwNpthMhCutAttribute", kSwAdHoleCutElement);
    auto blind = OnFace(false, {Circle(0.03, 0.01, 0.001)}, true, 0.0005);
    ASSERT_TRUE(blind);
    Tag(blind, "BoardOutline_SwBlindCutAttribute", kSwAdHoleCutElement);
    auto pad = OnFace(true, Square(0.01, 0.02, 0.003), false, 0.00004);
    Tag(pad, "TopPads_Attribute", "PcbOutlineFeature");
    auto mask = OnFace(true, Square(0.03, 0.02, 0.003), false, 0.00002);
    Tag(mask, "TopSolderMask_Attribute", "SwTopSolderMaskBoss");
    mask->SetSuppression2(kSwSuppressFeature, kSwThisConfiguration, {});
    auto userCut = Cut({Circle(0.045, 0.005, 0.001)}, "BoardOutline_SwUserCutAttribute", kSwAdHoleCutElement);
    userCut->SetSuppression2(kSwSuppressFeature, kSwThisConfiguration, {});

    // Before the tagged features are suppressed, the pad shows on the top face as one more loop.
    TOutlineLists before;
    GetCutOutListsFromExtrusion(board, before);
    EXPECT_EQ(Names(before), (std::vector<std::string>{"|", "CutOut_0|", "CutOut_1|", "CutOut_2|", "CutOut_3|",
                                                       "CutOut_4|", "CutOut_5|"}));

    const auto states = Suppression();
    os->SetClipboardText("the user's");
    for (bool faulty : {false, true}) {
        SCOPED_TRACE(faulty ? "reading the plated holes raises" : "plain");
        if (faulty)
            sw.Runtime().Faults().Set("IEdge.GetCurve:" + plated->Name(), sim::SwFault::Raise);
        TOutlineLists lists;
        ASSERT_TRUE(GetBoardShapeListsFromPart(part, definition, false, lists));
        EXPECT_EQ(Suppression(), states);
        std::vector<std::string> expected{"BoardOutline|", "|", "CutOut_0|", "CutOut_1|"};
        if (!faulty)
            expected.push_back("Holes|BoardOutline_SwPthMhCutAttribute");
        expected.push_back("Holes|BoardOutline_SwNpthMhCutAttribute");
        EXPECT_EQ(Names(lists), expected);
        EXPECT_EQ(lists.GetRecord(0)->fBodyHeight, kThickness);
        EXPECT_EQ(lists.GetRecord(0)->Count(), 4);
        EXPECT_EQ(lists.GetRecord(2)->Count(), 4);
        if (faulty)
            continue;
        ASSERT_EQ(lists.GetRecord(4)->Count(), 2);
        EXPECT_EQ(lists.GetRecord(4)->GetRecord(1)->FXC, 0.025);
        EXPECT_NEAR(lists.GetRecord(5)->GetRecord(0)->FRad, 0.0015, 1e-15);

        TBoardOutlineObjectList outline;
        EXPECT_TRUE(ExtractBoardOutlineList(lists, outline));
        EXPECT_EQ(outline.Count(), 4);
        EXPECT_EQ(outline.fBodyHeight, kThickness);
        TBoardOutlineObjectList cutOuts;
        EXPECT_TRUE(MergeCutOutLists(lists, cutOuts));
        EXPECT_EQ(cutOuts.Count(), 8);
        EXPECT_EQ(Names(lists), (std::vector<std::string>{"|", "Holes|BoardOutline_SwPthMhCutAttribute",
                                                          "Holes|BoardOutline_SwNpthMhCutAttribute"}));
        EXPECT_FALSE(MergeCutOutLists(lists, cutOuts));
        TBoardOutlineObjectList again;
        EXPECT_FALSE(ExtractBoardOutlineList(lists, again));
    }
    EXPECT_EQ(os->ClipboardText(), "the user's");
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(SwFaceReadBack, SuppressionFailuresAreReportedAndTheRestGoesOn)
{
    Board(true);
    auto first = Cut({Circle(0.01, 0.01, 0.001)});
    auto second = Cut({Circle(0.02, 0.01, 0.001)});
    sw.Runtime().Faults().Set("IFeature.SetSuppression2:" + first->Name(), sim::SwFault::Raise);
    SuppressFeatureList({first, nullptr, second});
    EXPECT_FALSE(first->IsSuppressed());
    EXPECT_TRUE(second->IsSuppressed());
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_NE(Boxes()[0].find("Suppress feature : " + first->Name()), std::string::npos) << Boxes()[0];
    UnsuppressFeatureList({second});
    EXPECT_FALSE(second->IsSuppressed());
}

// IDF drilled holes from a cut's sketch: with the IDF flag the drilled-hole cuts are the hole cuts; the
// kind and plating come from the attribute's name.
TEST_F(SwFaceReadBack, DrilledHolesFromACutsSketch)
{
    auto board = Board(true);
    auto drills = Cut({Circle(0.01, 0.01, 0.001), Circle(0.02, 0.01, 0.0005)}, "IdfDrills_NPTH_PIN",
                      kSwIdfDrilledHoleCutElement);
    Cut({Circle(0.03, 0.01, 0.001)}, "BoardOutline_SwPthMhCutAttribute", kSwAdHoleCutElement);

    TOutlineLists lists;
    ASSERT_TRUE(GetDrilledHoleListsFromCutFeature(definition, drills, true, lists));
    ASSERT_EQ(lists.Count(), 2);
    EXPECT_EQ(lists.GetRecord(0)->fListName, drills->Name());
    EXPECT_EQ(lists.GetRecord(0)->fAttributeName, "IdfDrills_NPTH_PIN");
    EXPECT_EQ(lists.GetRecord(1)->fListName, "");
    for (const auto& list : lists) {
        const TOutlineObject& hole = *list->GetRecord(0);
        EXPECT_EQ(hole.FElement, etHole);
        EXPECT_EQ(hole.FIdfHoleType, static_cast<TIdfHoleType>(htPIN));
        EXPECT_FALSE(hole.FPlated);
    }

    TOutlineLists shape;
    ASSERT_TRUE(GetBoardShapeListsFromPart(part, definition, true, shape));
    EXPECT_EQ(Names(shape), (std::vector<std::string>{"BoardOutline|", "|", "Holes|IdfDrills_NPTH_PIN"}));
    EXPECT_EQ(shape.GetRecord(2)->Count(), 2);

    // No attribute, no sketch: nothing.
    auto untagged = Cut({Circle(0.04, 0.01, 0.001)});
    auto bare = test_support::AddFeature(part, "Cut", "Bare");
    Tag(bare, "IdfBare", kSwIdfDrilledHoleCutElement);
    for (const auto& cut : {untagged, std::shared_ptr<IFeature>(bare)}) {
        TOutlineLists nothing;
        EXPECT_FALSE(GetDrilledHoleListsFromCutFeature(definition, cut, true, nothing));
        EXPECT_EQ(nothing.Count(), 0);
    }
    EXPECT_TRUE(board);
}
