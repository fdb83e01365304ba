// Features of one side of a stack element as closed shapes: their properties, the solder mask without
// openings, raised pads, split planes, polygons and the failures reported on the way.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "BoardDataTestSupport.h"
#include "HoleTestSupport.h"
#include "pcb/LayerChoices.h"
#include "pcb/OutlinerLayers.h"
#include "pcb/TempPcbOutliner.h"
#include "platform/host/PcbLayers.h"
#include "platform/host/sim/SimShapes.h"
#include "rtl/Strings.h"
#include "support/DocumentHost.h"

namespace {

using holetests::NewHoleEngine;
using testsupport::PcbBoardFixture;
using Engine = TCommonPcb3DFormAdV8;

constexpr TCoord kMil = 10000;
constexpr TCoord kOx = PcbBoardFixture::kOriginX;
constexpr TCoord kOy = PcbBoardFixture::kOriginY;
constexpr double kTopMask = 4000;
constexpr double kBottomMask = 6000;
constexpr rtl::TColor kOverlayColour = 0xFFFFFF;
constexpr rtl::TColor kMaskColour = 0x00AA00;
constexpr double kScale = 2.0;

struct Rect {
    double xl = 0, yl = 0, xh = 0, yh = 0;
};

Rect boundsOf(const TOutlineLists& lists)
{
    Rect all{1e18, 1e18, -1e18, -1e18};
    for (const auto& list : lists) {
        Rect r;
        list->GetBoundingRectangle(r.xl, r.yl, r.xh, r.yh);
        all = {std::min(all.xl, r.xl), std::min(all.yl, r.yl), std::max(all.xh, r.xh), std::max(all.yh, r.yh)};
    }
    return all;
}

class FeatureOutlines : public testsupport::BoardDataTest {
protected:
    FeatureOutlines()
    {
        engine->fTargetAppScaleFactor = kScale;
        engine->fTopSolderMaskThicknessInPcbUnits = kTopMask;
        engine->fBottomSolderMaskThicknessInPcbUnits = kBottomMask;
        engine->fOverlayColour = kOverlayColour;
        engine->fSolderMaskColour = kMaskColour;
        engine->fSolderMaskOpacity = 0.7;
    }

    // The element whose given side is the layer.
    int elementOf(TV7_Layer layer, bool upper) const
    {
        const auto& stack = *engine->fMultiLayerObjectList;
        for (int i = 0; i < stack.Count(); ++i) {
            const auto& e = *stack.Get(i);
            if ((upper ? e.fUpperLayer : e.fLowerLayer) == layer &&
                (upper ? e.fUpperLayerHasConductor : e.fLowerLayerHasConductor))
                return i;
        }
        ADD_FAILURE() << "no element for the layer";
        return -1;
    }

    // The element and side holding the internal plane.
    std::pair<int, bool> planeSide() const
    {
        const auto& stack = *engine->fMultiLayerObjectList;
        for (int i = 0; i < stack.Count(); ++i) {
            const auto& e = *stack.Get(i);
            if (e.fUpperLayerIsInternalPlane && e.fUpperLayerHasConductor)
                return {i, true};
            if (e.fLowerLayerIsInternalPlane && e.fLowerLayerHasConductor)
                return {i, false};
        }
        ADD_FAILURE() << "no plane side";
        return {-1, true};
    }

    bool feature(TOutliningAction action, bool upper, TOutlineLists& lists, bool relative = true)
    {
        const TV7_Layer layer = upper ? TopLayerValue() : BottomLayerValue();
        return engine->GetOutlineListsFromAltium(elementOf(layer, upper), action, upper, false, relative, lists);
    }

    std::unique_ptr<Engine> engine = NewHoleEngine();
};

TEST_F(FeatureOutlines, TheFirstListCarriesTheFeaturesProperties)
{
    for (const bool top : {true, false}) {
        const TV7_Layer copper = top ? TopLayerValue() : BottomLayerValue();
        const TV7_Layer overlay = LayerFromV6(top ? eV6_TopOverlay : eV6_BottomOverlay);
        pcb.AddTrack(kOx + 100 * kMil, kOy + 100 * kMil, kOx + 300 * kMil, kOy + 100 * kMil, 100000, copper);
        pcb.AddTrack(kOx + 100 * kMil, kOy + 200 * kMil, kOx + 300 * kMil, kOy + 200 * kMil, 100000, overlay);
        pcb.AddText(kOx + 100 * kMil, kOy + 300 * kMil, "I", 60 * kMil, 0, overlay);
        pcb.AddRegion(PcbBoardFixture::rectangle(kOx + 400 * kMil, kOy + 100 * kMil, kOx + 500 * kMil,
                                                 kOy + 200 * kMil),
                      {}, LayerFromV6(top ? eV6_TopSolder : eV6_BottomSolder));
    }
    engine->PopulateMultiLayerObjectList();

    struct Row {
        TOutliningAction action;
        const char* word;
        const char* attributeTop;
        const char* attributeBottom;
        enum { Copper, Silk, Mask } column;
    };
    const Row rows[] = {
        {olTRACKS, "Tracks", "TopTracks_Attribute", "BottomTracks_Attribute", Row::Copper},
        {olOVERLAYS, "SilkScreen", "TopSilkScreenBoss", "BottomSilkScreenBoss", Row::Silk},
        {olOVERLAYTEXT, "SilkScreenText", "TopSilkScreenTextBoss", "BottomSilkScreenTextBoss", Row::Silk},
        {olSOLDERMASK, "SolderMask", "TopSolderMaskBoss", "BottomSolderMaskBoss", Row::Mask},
    };
    for (const Row& row : rows) {
        for (const bool top : {true, false}) {
            SCOPED_TRACE(std::string(row.word) + (top ? " top" : " bottom"));
            const int index = elementOf(top ? TopLayerValue() : BottomLayerValue(), top);
            const auto& element = *engine->fMultiLayerObjectList->Get(index);
            const double conductor = (top ? element.fUpperLayerThickness : element.fLowerLayerThickness) / kScale;
            const double mask = top ? kTopMask : kBottomMask;
            TOutlineLists lists;
            ASSERT_TRUE(engine->GetOutlineListsFromAltium(index, row.action, top, false, true, lists));
            ASSERT_GT(lists.Count(), 0);
            const auto& first = *lists.GetRecord(0);
            EXPECT_EQ(first.fListName, std::string(top ? "Top" : "Bottom") + row.word);
            EXPECT_EQ(first.fTop, top);
            EXPECT_EQ(first.fAttributeName, top ? row.attributeTop : row.attributeBottom);
            EXPECT_TRUE(first.fExtrudeSingleDir);
            EXPECT_FALSE(first.fReverseExtrudeDir);
            EXPECT_EQ(first.fParameterValue, row.word);
            EXPECT_EQ(first.fLayerName, top ? element.fUpperLayerName : element.fLowerLayerName);
            EXPECT_FALSE(first.fMergeExtrusion);
            switch (row.column) {
            case Row::Copper:
                EXPECT_DOUBLE_EQ(first.fBodyHeight, conductor);
                EXPECT_DOUBLE_EQ(first.fOffSet, 0.0);
                EXPECT_EQ(first.fColour, holetests::kCopperColour);
                EXPECT_DOUBLE_EQ(first.fOpacity, 1.0);
                break;
            case Row::Silk:
                EXPECT_DOUBLE_EQ(first.fBodyHeight, mask);
                EXPECT_DOUBLE_EQ(first.fOffSet, conductor + mask);
                EXPECT_EQ(first.fColour, kOverlayColour);
                EXPECT_DOUBLE_EQ(first.fOpacity, 1.0);
                break;
            case Row::Mask:
                EXPECT_DOUBLE_EQ(first.fBodyHeight, mask);
                EXPECT_DOUBLE_EQ(first.fOffSet, holetests::kCopperThickness);
                EXPECT_EQ(first.fColour, kMaskColour);
                EXPECT_DOUBLE_EQ(first.fOpacity, 0.7);
                break;
            }
        }
    }
}

TEST_F(FeatureOutlines, TracksAreUnitedRelativeToTheOrigin)
{
    // Two overlapping tracks become one shape.
    pcb.AddTrack(kOx + 100 * kMil, kOy + 100 * kMil, kOx + 300 * kMil, kOy + 100 * kMil, 20 * kMil);
    pcb.AddTrack(kOx + 200 * kMil, kOy + 100 * kMil, kOx + 400 * kMil, kOy + 100 * kMil, 20 * kMil);
    engine->PopulateMultiLayerObjectList();
    for (const bool relative : {true, false}) {
        TOutlineLists lists;
        ASSERT_TRUE(feature(olTRACKS, true, lists, relative));
        ASSERT_EQ(lists.Count(), 1);
        const Rect r = boundsOf(lists);
        const double shift = relative ? 0 : 1;
        // The bounding rectangle takes the end points of the round ends.
        EXPECT_NEAR(r.xl, 100 * kMil + shift * kOx, 2);
        EXPECT_NEAR(r.xh, 400 * kMil + shift * kOx, 2);
        EXPECT_NEAR(r.yl, 90 * kMil + shift * kOy, 2);
        EXPECT_NEAR(r.yh, 110 * kMil + shift * kOy, 2);
    }
}

TEST_F(FeatureOutlines, OnARigidFlexBoardConductorsAreCutToTheCurrentBoard)
{
    // Both tracks straddle the edge of the current board at 400 mil.
    pcb.AddTrack(kOx + 300 * kMil, kOy + 100 * kMil, kOx + 500 * kMil, kOy + 100 * kMil, 20 * kMil);
    pcb.AddTrack(kOx + 300 * kMil, kOy + 200 * kMil, kOx + 500 * kMil, kOy + 200 * kMil, 20 * kMil, eV6_TopOverlay);
    engine->PopulateMultiLayerObjectList();
    engine->fIsRigidFlexPcb = true;
    // The current board's profile, origin-relative in the target's units: the left 400 mil.
    auto& profile = engine->fMultiLayerObjectList->fPcbProfile;
    profile.SetOwnsObjects(true);
    profile.AddRectangleAsLines(0, 0, 400 * kMil * kScale, 1000 * kMil * kScale, 0);
    struct Row {
        TOutliningAction action;
        double right;  // of what is left
    };
    // Silk screen is not cut.
    for (const Row& row : {Row{olTRACKS, 400 * kMil}, Row{olOVERLAYS, 500 * kMil}}) {
        TOutlineLists lists;
        ASSERT_TRUE(feature(row.action, true, lists));
        ASSERT_GT(lists.Count(), 0);
        const Rect r = boundsOf(lists);
        EXPECT_NEAR(r.xh, row.right, 2) << row.action;
        EXPECT_TRUE(lists.GetRecord(0)->fTop);
    }
}

TEST_F(FeatureOutlines, TheSingleListFormOutlinesTheLayerOfItsSide)
{
    pcb.AddTrack(kOx + 100 * kMil, kOy + 100 * kMil, kOx + 200 * kMil, kOy + 100 * kMil, 20 * kMil);
    pcb.AddTrack(kOx + 300 * kMil, kOy + 100 * kMil, kOx + 400 * kMil, kOy + 100 * kMil, 20 * kMil);
    pcb.AddTrack(kOx + 500 * kMil, kOy + 100 * kMil, kOx + 600 * kMil, kOy + 100 * kMil, 20 * kMil, BottomLayerValue());
    engine->PopulateMultiLayerObjectList();
    struct Row {
        TOutliningAction action;
        const char* name;
        bool top;
        double xl, xh;
    };
    for (const Row& row : {Row{olTOPTRACKS, "TopTracks", true, 100 * kMil, 400 * kMil},
                           Row{olBOTTOMTRACKS, "BottomTracks", false, 500 * kMil, 600 * kMil}}) {
        TBoardOutlineObjectList list;
        engine->GetOutlineListPolygonClipper(row.action, false, list);
        EXPECT_EQ(list.fListName, row.name);
        EXPECT_EQ(list.fTop, row.top);
        ASSERT_GT(list.Count(), 0);
        Rect r;
        list.GetBoundingRectangle(r.xl, r.yl, r.xh, r.yh);
        EXPECT_NEAR(r.xl, row.xl, 2) << row.name;
        EXPECT_NEAR(r.xh, row.xh, 2) << row.name;
    }
}

TEST_F(FeatureOutlines, ASolderMaskWithoutOpeningsIsOneEmptyListOfItsSide)
{
    engine->PopulateMultiLayerObjectList();
    for (const bool top : {true, false}) {
        TOutlineLists lists;
        ASSERT_TRUE(feature(olSOLDERMASK, top, lists));
        ASSERT_EQ(lists.Count(), 1);
        EXPECT_EQ(lists.GetRecord(0)->Count(), 0);
        EXPECT_EQ(lists.GetRecord(0)->fListName, top ? "TopSolderMask" : "BottomSolderMask");
        EXPECT_EQ(lists.GetRecord(0)->fTop, top);
    }
}

TEST_F(FeatureOutlines, PadsStandProudOnlyWhenRaisedAndNotCombined)
{
    pcb.AddPad(kOx + 200 * kMil, kOy + 200 * kMil, 60 * kMil, 60 * kMil, eRectangular, 0, 0, TopLayerValue(), "1");
    engine->PopulateMultiLayerObjectList();
    const auto& element = *engine->fMultiLayerObjectList->Get(elementOf(TopLayerValue(), true));
    const double copper = element.fUpperLayerThickness / kScale;
    struct Row {
        bool raise, combine;
        double height;
    };
    for (const Row& row : {Row{true, false, copper + 5000}, Row{true, true, copper}, Row{false, false, copper}}) {
        engine->fRaisePinAndViaPads = row.raise;
        engine->fCombineConductorFeatures = row.combine;
        engine->FStatusReportList->Clear();
        TOutlineLists lists;
        ASSERT_TRUE(feature(olPADS, true, lists));
        ASSERT_GT(lists.Count(), 0);
        EXPECT_EQ(lists.GetRecord(0)->fListName, "TopPads");
        EXPECT_DOUBLE_EQ(lists.GetRecord(0)->fBodyHeight, row.height);
        const std::vector<std::string> expected =
            row.height > copper ? std::vector<std::string>{"TopPads raised copper height : " + rtl::FloatToStr(row.height)}
                                : std::vector<std::string>{};
        EXPECT_EQ(testsupport::linesOf(*engine->FStatusReportList), expected);
    }
}

TEST_F(FeatureOutlines, NothingIsMadeForASideWithoutConductorOrForMaskPolygons)
{
    pcb.AddTrack(kOx + 100 * kMil, kOy + 100 * kMil, kOx + 300 * kMil, kOy + 100 * kMil);
    engine->PopulateMultiLayerObjectList();
    const int index = elementOf(TopLayerValue(), true);
    TOutlineLists lists;
    lists.Add(std::make_shared<TBoardOutlineObjectList>());
    EXPECT_FALSE(engine->GetOutlineListsFromAltium(index, olSOLDERMASKPOLYGONS, true, false, true, lists));
    engine->fMultiLayerObjectList->Get(index)->fUpperLayerHasConductor = false;
    EXPECT_FALSE(engine->GetOutlineListsFromAltium(index, olTRACKS, true, false, true, lists));
    EXPECT_EQ(lists.Count(), 1);
    EXPECT_EQ(lists.GetRecord(0)->Count(), 0);
}

TEST_F(FeatureOutlines, PlanesAreAskedOfPlaneSidesOnly)
{
    engine->PopulateMultiLayerObjectList();
    const int signal = elementOf(TopLayerValue(), true);
    const auto [plane, planeTop] = planeSide();
    struct Row {
        int index;
        bool top;
        TOutliningAction action;
        bool expected;
    };
    for (const Row& row : {Row{plane, planeTop, olTRACKS, false}, Row{plane, planeTop, olPLANES, true},
                           Row{plane, planeTop, olTOPPLANES, true}, Row{signal, true, olPLANES, false},
                           Row{signal, true, olBOTTOMPLANES, false}, Row{signal, true, olTRACKS, true},
                           Row{signal, true, olSOLDERMASK, true}}) {
        EXPECT_EQ(engine->InternalPlaneActionTest(row.index, row.action, row.top), row.expected)
            << row.index << " " << row.action;
    }
}

TEST_F(FeatureOutlines, ASplitPlaneLosesItsConnectionsAndMovesWithTheOrigin)
{
    engine->PopulateMultiLayerObjectList();
    const auto [plane, planeTop] = planeSide();
    {
        TOutlineLists lists;
        EXPECT_TRUE(engine->GetOutlineListsFromAltium(plane, olPLANES, planeTop, false, true, lists));
        EXPECT_EQ(lists.Count(), 0);
    }
    auto split = sim::SimSplitPlane::Create();
    pcb.board->AddPCBObject(split->Handle());
    split->AddPiece(pcb.AddRegion(PcbBoardFixture::rectangle(kOx + 100 * kMil, kOy + 100 * kMil, kOx + 500 * kMil,
                                                             kOy + 400 * kMil),
                                  {}, PlaneLayerValue(1))
                        ->Handle());
    pcb.AddVia(kOx + 300 * kMil, kOy + 250 * kMil, 40 * kMil, 20 * kMil);
    for (const bool relative : {true, false}) {
        TOutlineLists lists;
        ASSERT_TRUE(engine->GetOutlineListsFromAltium(plane, olPLANES, planeTop, false, relative, lists));
        ASSERT_GT(lists.Count(), 0);
        EXPECT_EQ(lists.GetRecord(0)->fListName, planeTop ? "TopPlane" : "BottomPlane");
        const Rect r = boundsOf(lists);
        const double shift = relative ? 0 : 1;
        EXPECT_NEAR(r.xl, 100 * kMil + shift * kOx, 2);
        EXPECT_NEAR(r.yh, 400 * kMil + shift * kOy, 2);
        // The via's clearance is cut out: the plane is more than its four sides.
        int elements = 0;
        for (const auto& list : lists)
            elements += list->Count();
        EXPECT_GT(elements, 4);
    }
}

TEST_F(FeatureOutlines, PolygonsKeepTheirPlaceInBoardOrRelativeCoordinates)
{
    pcb.AddPolygon(kOx + 100 * kMil, kOy + 100 * kMil, kOx + 300 * kMil, kOy + 200 * kMil, "GND");
    pcb.AddPolygon(kOx + 400 * kMil, kOy + 100 * kMil, kOx + 600 * kMil, kOy + 200 * kMil, "VCC");
    engine->PopulateMultiLayerObjectList();
    for (const bool relative : {true, false}) {
        TOutlineLists lists;
        ASSERT_TRUE(feature(olPOLYGONS, true, lists, relative));
        ASSERT_EQ(lists.Count(), 2);
        EXPECT_EQ(lists.GetRecord(0)->fListName, "TopPolygons");
        const Rect r = boundsOf(lists);
        const double shift = relative ? 0 : 1;
        EXPECT_NEAR(r.xl, 100 * kMil + shift * kOx, 2);
        EXPECT_NEAR(r.xh, 600 * kMil + shift * kOx, 2);
        EXPECT_NEAR(r.yl, 100 * kMil + shift * kOy, 2);
    }
}

TEST_F(FeatureOutlines, AShapeThatDoesNotCloseIsReportedAndKept)
{
    engine->PopulateMultiLayerObjectList();
    TBoardOutlineObjectList open;
    open.fListName = "Shape";
    open.AddLine(0, 0, 200 * kMil, 0);
    open.AddLine(200 * kMil, 0, 200 * kMil, 100 * kMil);
    const int before = engine->fMessagePanelMgr->Count();
    engine->ReportCloseShapeFailure(open, 3, "TopTracks", true);
    ASSERT_EQ(engine->fMessagePanelMgr->Count(), before + 1);
    const auto& entry = engine->fMessagePanelMgr->GetObject(before);
    EXPECT_EQ(entry.fClass, "Error");
    EXPECT_EQ(entry.fMessageText, "Close Shape failure : Shape | index : 3 |  TopTracks");
    EXPECT_EQ(entry.fImageIndex, 12);
    // Centre (100, 50) mil from the origin once shifted back to the board, 100 mil either way.
    EXPECT_NE(entry.fParameters.find("Location1.X=0|Location1.Y=-50|Location2.X=200|Location2.Y=150"),
              std::string::npos)
        << entry.fParameters;
}

// With the check PCB kept, the outline written there is the feature's, shifted back to the board.
TEST(FeatureCheckPcb, HoldsTheFeatureInBoardCoordinates)
{
    testsupport::DocumentHost host;
    PcbBoardFixture f{""};
    host.OpenBoard(f.board, "Main.PcbDoc");
    f.AddTrack(kOx + 100 * kMil, kOy + 100 * kMil, kOx + 300 * kMil, kOy + 100 * kMil, 20 * kMil);
    f.AddTrack(kOx + 200 * kMil, kOy + 100 * kMil, kOx + 400 * kMil, kOy + 100 * kMil, 20 * kMil);
    auto engine = NewHoleEngine();
    engine->FBoardPartFileName = "MainOutLine.SLDPRT";
    engine->FKeepTempPcb = true;
    int index = -1;
    for (int i = 0; i < engine->fMultiLayerObjectList->Count() && index < 0; ++i)
        if (engine->fMultiLayerObjectList->Get(i)->fUpperLayer == TopLayerValue())
            index = i;
    TOutlineLists lists;
    ASSERT_TRUE(engine->GetOutlineListsFromAltium(index, olTRACKS, true, false, true, lists));
    const Rect feature = boundsOf(lists);

    const auto document = std::dynamic_pointer_cast<sim::SimPcbDocument>(
        host.client->GetDocumentByPath(host.PathOf("Top LayerTracksOutline.PcbDoc")));
    ASSERT_TRUE(document);
    TBoardOutlineObjectList written;
    TempPcbLayerToOutlineList(document->Board(), engine->FOutlineLayer, false, written);
    ASSERT_GT(written.Count(), 0);
    Rect r;
    written.GetBoundingRectangle(r.xl, r.yl, r.xh, r.yh);
    // Arcs are written as centre, radius and angles; their end points come back within 2 units.
    EXPECT_NEAR(r.xl, feature.xl + kOx, 2);
    EXPECT_NEAR(r.yl, feature.yl + kOy, 2);
    EXPECT_NEAR(r.xh, feature.xh + kOx, 2);
    EXPECT_NEAR(r.yh, feature.yh + kOy, 2);
}

// The split planes reach their outlining PCB before they are made origin-relative.
TEST(FeatureCheckPcb, HoldsTheSplitPlaneInBoardCoordinates)
{
    testsupport::DocumentHost host;
    PcbBoardFixture f{""};
    host.OpenBoard(f.board, "Main.PcbDoc");
    auto split = sim::SimSplitPlane::Create();
    f.board->AddPCBObject(split->Handle());
    split->AddPiece(
        f.AddRegion(PcbBoardFixture::rectangle(kOx + 100 * kMil, kOy + 100 * kMil, kOx + 500 * kMil, kOy + 400 * kMil),
                    {}, PlaneLayerValue(1))
            ->Handle());
    f.AddVia(kOx + 300 * kMil, kOy + 250 * kMil, 40 * kMil, 20 * kMil);
    auto engine = NewHoleEngine();
    engine->FBoardPartFileName = "MainOutLine.SLDPRT";
    engine->FKeepTempPcb = true;
    int index = -1;
    bool upper = true;
    for (int i = 0; i < engine->fMultiLayerObjectList->Count() && index < 0; ++i) {
        const auto& e = *engine->fMultiLayerObjectList->Get(i);
        if (e.fUpperLayerIsInternalPlane || e.fLowerLayerIsInternalPlane) {
            index = i;
            upper = e.fUpperLayerIsInternalPlane;
        }
    }
    TOutlineLists lists;
    ASSERT_TRUE(engine->GetOutlineListsFromAltium(index, olPLANES, upper, false, true, lists));
    const Rect plane = boundsOf(lists);
    EXPECT_NEAR(plane.xl, 100 * kMil, 2);

    std::string fileName, title;
    GetOutliningTempPcbNames(f.board, PlaneLayerValue(1), olPLANES, fileName, title);
    const auto document =
        std::dynamic_pointer_cast<sim::SimPcbDocument>(host.client->GetDocumentByPath(host.PathOf(fileName)));
    ASSERT_TRUE(document) << fileName;
    TBoardOutlineObjectList written;
    TempPcbLayerToOutlineList(document->Board(), TopLayerValue(), false, written);
    ASSERT_GT(written.Count(), 4);
    Rect r;
    written.GetBoundingRectangle(r.xl, r.yl, r.xh, r.yh);
    EXPECT_NEAR(r.xl, plane.xl + kOx, 2);
    EXPECT_NEAR(r.yl, plane.yl + kOy, 2);
    EXPECT_NEAR(r.xh, plane.xh + kOx, 2);
    EXPECT_NEAR(r.yh, plane.yh + kOy, 2);
}

TEST(FeatureSides, EachGenericActionHasItsSideForms)
{
    struct Row {
        TOutliningAction generic, top, bottom;
    };
    for (const Row& row : {Row{olPADS, olTOPPADS, olBOTTOMPADS}, Row{olVIAS, olTOPVIAS, olBOTTOMVIAS},
                           Row{olTRACKS, olTOPTRACKS, olBOTTOMTRACKS}, Row{olOVERLAYS, olTOPOVERLAY, olBOTTOMOVERLAY},
                           Row{olOVERLAYTEXT, olTOPOVERLAYTEXT, olBOTTOMOVERLAYTEXT},
                           Row{olPOLYGONS, olTOPPOLYGONS, olBOTTOMPOLYGONS}, Row{olPLANES, olTOPPLANES, olBOTTOMPLANES},
                           Row{olSOLDERMASK, olTOPSOLDERMASK, olBOTTOMSOLDERMASK},
                           Row{olASSEMBLYDATA, olASSEMBLYDATA, olASSEMBLYDATA},
                           Row{olTOPPADS, olTOPPADS, olTOPPADS}}) {
        EXPECT_EQ(Engine::SideActionOf(row.generic, true), row.top);
        EXPECT_EQ(Engine::SideActionOf(row.generic, false), row.bottom);
    }
}

}  // namespace
