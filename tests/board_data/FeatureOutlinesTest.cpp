// Features of one side of a stack element as closed shapes: their properties, the solder mask without
// openings, raised pads, split planes, polygons and the failures reported on the way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "BoardDataTestSupport.h"
#include "geometry/ClipperConnector.h"
#include "geometry/ShapeBuilder.h"
#include "HoleTestSupport.h"
#include "pcb/LayerChoices.h"
#include "pcb/OutlinerLayers.h"
#include "pcb/TempPcbOutliner.h"
#include "platform/host/PcbLayers.h"
#include "platform/host/sim/SimContour.h"
#include "platform/host/sim/SimShapes.h"
#include "rtl/Strings.h"
#include "support/BoardUnits.h"
#include "support/DocumentHost.h"
#include "support/RunSettingsChange.h"

namespace {

using holetests::NewHoleEngine;
using testsupport::PcbBoardFixture;
using Engine = TCommonPcb3DFormAdV8;

using testsupport::kMil;
using testsupport::kOx;
using testsupport::kOy;
// The two sides have different thicknesses, so a height or offset taken from the wrong side shows.
constexpr double kTopMask = 4000;
constexpr double kBottomMask = 6000;
constexpr rtl::TColor kOverlayColour = 0xFFFFFF;
constexpr rtl::TColor kMaskColour = 0x00AA00;
// Target units per board unit. Layer thicknesses and the board profile are held in target units,
// so tests divide the first by it and multiply the second, while the expected outlines are in
// board units.
constexpr double kScale = 2.0;

struct Rect {
    double xl = 0, yl = 0, xh = 0, yh = 0;
};

Rect boundsOf(const TOutlineLists& lists)
{
    // Starts turned inside out so that the first list sets all four sides. With no lists at all it
    // comes back that way, with the low sides above the high ones.
    Rect all{1e18, 1e18, -1e18, -1e18};
    for (const auto& list : lists) {
        Rect r;
        list->GetBoundingRectangle(r.xl, r.yl, r.xh, r.yh);
        all = {std::min(all.xl, r.xl), std::min(all.yl, r.yl), std::max(all.xh, r.xh), std::max(all.yh, r.yh)};
    }
    return all;
}

// Holds an engine with known mask, colour and scale values and finds stack elements by what they
// carry. Tests add primitives first and then call PopulateMultiLayerObjectList, because the
// element searches read the stack which that call fills.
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
        // A side matches when it both names the layer and has a conductor; one that names the
        // layer without a conductor is passed over. The first match wins.
        const auto& stack = *engine->fMultiLayerObjectList;
        for (int i = 0; i < stack.Count(); ++i) {
            const auto& e = *stack.Get(i);
            if ((upper ? e.fUpperLayer : e.fLowerLayer) == layer &&
                (upper ? e.fUpperLayerHasConductor : e.fLowerLayerHasConductor))
                return i;
        }
        // This records a failure but does not stop the test, so the caller goes on with index -1.
        ADD_FAILURE() << "no element for the layer";
        return -1;
    }

    // The element and side holding the internal plane.
    std::pair<int, bool> planeSide() const
    {
        // Returns the index with true for the upper side or false for the lower. The plane may be
        // on either, so tests pass the flag on and do not assume a side.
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
        // Works on the outer copper of the chosen side. The same flag picks the layer and is
        // handed to the engine, so the two cannot disagree. With relative the lists come back
        // measured from the board's origin.
        const TV7_Layer layer = upper ? TopLayerValue() : BottomLayerValue();
        return engine->GetOutlineListsFromAltium(elementOf(layer, upper), action, upper, false, relative, lists);
    }

    std::unique_ptr<Engine> engine = NewHoleEngine();
};

TEST_F(FeatureOutlines, TheFirstListCarriesTheFeaturesProperties)
{
    // Each side gets a copper track, a silkscreen track, a text and a mask opening, so the four
    // actions in the table below all have something to outline on both sides.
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

    // One action with the names expected of it. The column chooses the set of height, offset,
    // colour and opacity checks in the switch.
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
            // The element holds its thickness in target units and the list its height in board
            // units, hence the division by 2.
            const double conductor = (top ? element.fUpperLayerThickness : element.fLowerLayerThickness) / kScale;
            const double mask = top ? kTopMask : kBottomMask;
            TOutlineLists lists;
            ASSERT_TRUE(engine->GetOutlineListsFromAltium(index, row.action, top, false, true, lists));
            ASSERT_GT(lists.Count(), 0);
            const auto& first = *lists.GetRecord(0);
            // The list name is the side followed by the word, such as "TopTracks", whereas
            // fParameterValue below holds the word without a side.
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
                // Silkscreen lies above both copper and mask, so its offset is the sum of the two,
                // with 4000 for the mask on top and 6000 at the bottom. It is itself as thick as
                // the mask.
                EXPECT_DOUBLE_EQ(first.fOffSet, conductor + mask);
                EXPECT_EQ(first.fColour, kOverlayColour);
                EXPECT_DOUBLE_EQ(first.fOpacity, 1.0);
                break;
            case Row::Mask:
                EXPECT_DOUBLE_EQ(first.fBodyHeight, mask);
                // The mask's offset is compared with the nominal copper thickness and not with the
                // thickness read from the element.
                EXPECT_DOUBLE_EQ(first.fOffSet, holetests::kCopperThickness);
                EXPECT_EQ(first.fColour, kMaskColour);
                // Solder mask is the one column here that is not opaque; it takes the opacity set
                // in the fixture.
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
    // Overlaps the first track between 200 and 300 mil, so one list spanning 100 to 400 mil is
    // expected. Without the union there would be two.
    pcb.AddTrack(kOx + 200 * kMil, kOy + 100 * kMil, kOx + 400 * kMil, kOy + 100 * kMil, 20 * kMil);
    engine->PopulateMultiLayerObjectList();
    for (const bool relative : {true, false}) {
        TOutlineLists lists;
        ASSERT_TRUE(feature(olTRACKS, true, lists, relative));
        ASSERT_EQ(lists.Count(), 1);
        const Rect r = boundsOf(lists);
        // Used as a factor on the origin: 0 leaves the expected values relative, 1 moves them to
        // board coordinates.
        const double shift = relative ? 0 : 1;
        // The bounding rectangle takes the end points of the round ends.
        EXPECT_NEAR(r.xl, 100 * kMil + shift * kOx, 2);
        // The round end of a 20 mil track bulges 10 mil past its end point, to 410 mil, but the
        // rectangle is built from end points and stops at 400.
        EXPECT_NEAR(r.xh, 400 * kMil + shift * kOx, 2);
        // Half the width either side of the centre line at 100 mil gives 90 and 110.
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
    // From here on the engine cuts conductors to the profile filled in below. Without the flag the
    // profile would not limit them.
    engine->fIsRigidFlexPcb = true;
    // The current board's profile, origin-relative in the target's units: the left 400 mil.
    auto& profile = engine->fMultiLayerObjectList->fPcbProfile;
    // Set before lines are added, so that the list owns what AddRectangleAsLines makes.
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
        // Both tracks end at 500 mil. The copper one must stop at the board's edge at 400, while
        // the silkscreen one keeps its full length.
        EXPECT_NEAR(r.xh, row.right, 2) << row.action;
        EXPECT_TRUE(lists.GetRecord(0)->fTop);
    }
}

// This form takes an action that already names its side and puts its result into one list instead
// of a set of lists.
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
        // The expected bounds contain no kOx, so the list is measured from the origin. The two top
        // tracks do not touch, yet they share this list, which therefore spans 100 to 400 mil.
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

// No primitives are added, so there is no opening to cut. The call must still succeed with one
// list, because that list carries the name and side of the mask.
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
    // A reference into the stack, read once after it is filled. The stack is not filled again in
    // this test, so the reference stays good through the loop.
    const auto& element = *engine->fMultiLayerObjectList->Get(elementOf(TopLayerValue(), true));
    const double copper = element.fUpperLayerThickness / kScale;
    struct Row {
        bool raise, combine;
        double height;
    };
    // Three of the four combinations: pads rise by 5000 when raising is on and combining is off.
    // Combining cancels the raise, and without the raise setting the height is the plain copper
    // thickness.
    for (const Row& row : {Row{true, false, copper + 5000}, Row{true, true, copper}, Row{false, false, copper}}) {
        changeSettings(*engine, [&](TRunSettings& s) {
            s.fRaisePinAndViaPads = row.raise;
            s.fCombineConductorFeatures = row.combine;
        });
        // The passes share one engine, so the report is emptied first. Otherwise the line from the
        // raised pass would still be there when the later ones expect none.
        engine->FStatusReportList->Clear();
        TOutlineLists lists;
        ASSERT_TRUE(feature(olPADS, true, lists));
        ASSERT_GT(lists.Count(), 0);
        EXPECT_EQ(lists.GetRecord(0)->fListName, "TopPads");
        EXPECT_DOUBLE_EQ(lists.GetRecord(0)->fBodyHeight, row.height);
        // Raising is reported with the new height, and the other two passes must leave the report
        // empty.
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
    // The caller's set already holds an empty list, which shows that a refused request neither
    // clears the set nor adds to it nor fills that list.
    lists.Add(std::make_shared<TBoardOutlineObjectList>());
    EXPECT_FALSE(engine->GetOutlineListsFromAltium(index, olSOLDERMASKPOLYGONS, true, false, true, lists));
    // Cleared after the index was found, since elementOf would no longer find this side without
    // the flag.
    engine->fMultiLayerObjectList->Get(index)->fUpperLayerHasConductor = false;
    EXPECT_FALSE(engine->GetOutlineListsFromAltium(index, olTRACKS, true, false, true, lists));
    EXPECT_EQ(lists.Count(), 1);
    EXPECT_EQ(lists.GetRecord(0)->Count(), 0);
}

// InternalPlaneActionTest pairs actions with sides: a plane side takes plane actions alone, and a
// signal side takes the others. FeatureFlow below uses it to skip pairs that do not fit.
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
    // The side form olTOPPLANES is accepted for whichever side the plane is on, and olBOTTOMPLANES
    // is refused on an upper signal side. What counts is that the action concerns planes, not
    // which side it names.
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
        // Before a split plane is on the board the request succeeds with no lists, so an empty
        // plane is told apart from a refused request, which returns false.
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
    // The via sits at the centre of the 400 by 300 mil piece, so its clearance lies wholly inside
    // and leaves the outer bounds alone.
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
        // The uncut rectangle has four sides, so more than four elements shows that something was
        // taken out of it. The bounds above could not show that.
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
        // The polygons are 100 mil apart and stay two lists, one for each. The name is checked on
        // the first.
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
    // Two sides of a triangle, from (0, 0) to (200, 100) mil, with nothing leading back to the
    // start.
    TBoardOutlineObjectList open;
    open.fListName = "Shape";
    open.AddLine(0, 0, 200 * kMil, 0);
    open.AddLine(200 * kMil, 0, 200 * kMil, 100 * kMil);
    // Entries may be there already, so the new one is found by its index, which equals the count
    // taken before the call.
    const int before = engine->fMessagePanelMgr->Count();
    engine->ReportCloseShapeFailure(open, 3, "TopTracks", true);
    ASSERT_EQ(engine->fMessagePanelMgr->Count(), before + 1);
    const auto& entry = engine->fMessagePanelMgr->GetObject(before);
    EXPECT_EQ(entry.fClass, "Error");
    // The text is put together from the list's own name, the index and the feature name passed in.
    EXPECT_EQ(entry.fMessageText, "Close Shape failure : Shape | index : 3 |  TopTracks");
    EXPECT_EQ(entry.fImageIndex, 12);
    // Centre (100, 50) mil from the origin once shifted back to the board, 100 mil either way.
    EXPECT_NE(entry.fParameters.find("Location1.X=0|Location1.Y=-50|Location2.X=200|Location2.Y=150"),
              std::string::npos)
        << entry.fParameters;
}

// A TrueType text whose host outline is the given loop of points.
class GlyphText : public sim::SimText {
public:
    // Corner points in board coordinates. They are fixed before the text goes onto the board and
    // are used as they stand, so the text's size and position do not move them.
    std::vector<sim::SimPoint> outline;
    std::shared_ptr<IPCB_GeometricPolygon> TTTextOutlineGeometricPolygon() const override
    {
        // Builds a new polygon for each call, with one contour that is not a hole.
        auto polygon = std::make_shared<sim::SimGeometricPolygon>();
        polygon->AddContourIsHole(std::make_shared<sim::SimContour>(outline), false);
        return polygon;
    }
};

// The two ends of a line in order. The order matters to holdsLine.
struct Segment {
    double x1, y1, x2, y2;
};

// Lines no longer than the clean-up's 500 units.
std::vector<Segment> shortLinesOf(const TOutlineLists& lists)
{
    // Collects lines of 500 units or less as values, so they can be looked for later in another
    // set of lists.
    std::vector<Segment> found;
    for (const auto& list : lists)
        for (const auto& e : *list)
            if (e->FElement == etLine && e->CalcLineLength() <= 500)
                found.push_back({e->FX1, e->FY1, e->FX2, e->FY2});
    return found;
}

// Compares the ends in order and within a millionth of a unit. A line that was reversed, moved or
// merged into a neighbour therefore counts as missing.
bool holdsLine(const TOutlineLists& lists, const Segment& s)
{
    for (const auto& list : lists)
        for (const auto& e : *list)
            if (e->FElement == etLine && std::abs(e->FX1 - s.x1) < 1e-6 && std::abs(e->FY1 - s.y1) < 1e-6 &&
                std::abs(e->FX2 - s.x2) < 1e-6 && std::abs(e->FY2 - s.y2) < 1e-6)
                return true;
    return false;
}

TEST_F(FeatureOutlines, TextShapesKeepTheirShortLinesAndAreNotClosedAgain)
{
    // Stroke text this small and thin unites into glyph outlines holding lines shorter than 500.
    const auto stroke = pcb.AddText(kOx + 100 * kMil, kOy + 100 * kMil, "R1 Q8.", 20 * kMil);
    // The data is taken out, changed and set again, which keeps the rest of the text's properties
    // and alters just the stroke width.
    sim::SimTextData data = stroke->Data();
    data.Width = kMil;
    stroke->SetData(data);
    // TrueType glyphs: a square with a corner cut off by a line of 424 units, and a figure of eight,
    // two loops through one point that close into no single shape.
    const TCoord x = kOx + 300 * kMil, y = kOy + 100 * kMil, d = 20 * kMil, cut = 300;
    // The chamfer joins two points 300 units apart in both x and y, so it is 300 times 1.414 or
    // about 424 long, below the limit of 500. In the second glyph the point (x + 3d, y) comes
    // first and again fourth, which makes the two loops meet there.
    const std::vector<std::vector<sim::SimPoint>> glyphs = {
        {{x, y}, {x + d, y}, {x + d, y + d - cut}, {x + d - cut, y + d}, {x, y + d}},
        {{x + 3 * d, y}, {x + 4 * d, y}, {x + 4 * d, y + d}, {x + 3 * d, y}, {x + 2 * d, y}, {x + 2 * d, y - d}}};
    for (const auto& points : glyphs) {
        auto glyph = std::make_shared<GlyphText>();
        glyph->outline = points;
        sim::SimTextData g;
        g.Text = "G";
        g.Size = 60 * kMil;
        // Selects TrueType handling, which asks the text for the outline overridden above.
        g.UseTTFonts = true;
        glyph->SetData(g);
        glyph->SetState_V7Layer(eV6_TopOverlay);
        pcb.board->AddPCBObject(glyph->Handle());
    }
    engine->PopulateMultiLayerObjectList();

    TOutlineLists texts;
    // Fetches the text shapes straight from the board as the reference, before the feature's own
    // processing. They are in board coordinates.
    engine->GetElementsFromPcb(olOVERLAYTEXT, true, LayerFromV6(eV6_TopOverlay), texts);
    const std::vector<Segment> shortLines = shortLinesOf(texts);
    const Segment chamfer{double(x + d), double(y + d - cut), double(x + d - cut), double(y + d)};
    // Confirms that the chamfer is in the reference. If it were not, the loop further down would
    // never look for it and would pass without testing it.
    ASSERT_TRUE(holdsLine(texts, chamfer));
    // The stroke text has short lines of its own, besides the chamfer.
    ASSERT_GT(shortLines.size(), 1u);

    TOutlineLists lists;
    // Asked for in board coordinates, so that the lines can be compared with the reference without
    // shifting them.
    ASSERT_TRUE(feature(olOVERLAYTEXT, true, lists, false));
    ASSERT_GT(lists.Count(), 0);
    EXPECT_EQ(lists.GetRecord(0)->fListName, "TopSilkScreenText");
    for (const Segment& s : shortLines)
        EXPECT_TRUE(holdsLine(lists, s)) << s.x1 << "," << s.y1 << " " << s.x2 << "," << s.y2;
    // Closing the figure of eight would fail and be reported with the class "Error", so the
    // absence of such entries shows that text is not closed again.
    for (int i = 0; i < engine->fMessagePanelMgr->Count(); ++i)
        EXPECT_NE(engine->fMessagePanelMgr->GetObject(i).fClass, "Error")
            << engine->fMessagePanelMgr->GetObject(i).fMessageText;
}

TEST_F(FeatureOutlines, PolygonArcsNotRecognisedAreReportedAndKeepTheirLines)
{
    // The first list, whose centroid and larger side place the zoom: (250, 150) mil from the origin, 300 mil.
    auto first = std::make_shared<TBoardOutlineObjectList>();
    // The list is to own the lines it makes, so this comes before any are added. The same holds
    // for the second list.
    first->SetOwnsObjects(true);
    first->fListName = "TopPolygons";
    first->AddRectangleAsLines(kOx + 100 * kMil, kOy + 100 * kMil, kOx + 400 * kMil, kOy + 200 * kMil, 0);
    // A quarter circle of nine chords closed by one radius only: recognised, its arc cannot close.
    auto open = std::make_shared<TBoardOutlineObjectList>();
    open->SetOwnsObjects(true);
    open->fListName = "Open";
    const double cx = kOx + 600 * kMil, cy = kOy + 100 * kMil, r = 50 * kMil;
    // The one radius runs from the centre to the start of the arc. The other, from its end at 90
    // degrees back to the centre, is left out, so the shape stays open.
    open->AddLine(cx, cy, cx + r, cy);
    // Each chord covers pi / 18, or 10 degrees, so nine of them lead from 0 to 90 degrees.
    for (int i = 0; i < 9; ++i) {
        const double a0 = std::numbers::pi / 18 * i, a1 = std::numbers::pi / 18 * (i + 1);
        open->AddLine(cx + r * std::cos(a0), cy + r * std::sin(a0), cx + r * std::cos(a1), cy + r * std::sin(a1));
    }
    TOutlineLists lists;
    lists.Add(first);
    lists.Add(open);

    engine->PostProcessOutLinesFromAltium(true, lists);
    std::vector<const TMessagePanelObject*> entries;
    for (int i = 0; i < engine->fMessagePanelMgr->Count(); ++i)
        entries.push_back(&engine->fMessagePanelMgr->GetObject(i));
    // One entry for the two lists: the rectangle has no arcs to recognise and gives no report.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0]->fClass, "Xprobe");
    EXPECT_EQ(entries[0]->fMessageText, "Lines to arc failure : Open");
    EXPECT_EQ(entries[0]->fImageIndex, 12);
    // The zoom comes from the first list and not from the failing one: its centre (250, 150) less
    // and plus its larger side of 300 gives -50 and -150, then 550 and 450.
    EXPECT_NE(entries[0]->fParameters.find("Location1.X=-50|Location1.Y=-150|Location2.X=550|Location2.Y=450"),
              std::string::npos)
        << entries[0]->fParameters;
    // One radius and nine chords are still there, so the failed attempt left the shape as it was
    // and no arc took the place of the chords.
    EXPECT_EQ(open->Count(), 10);
    EXPECT_TRUE(open->ContainsLinesOnly());
    // Relative lists stay where they are.
    EXPECT_EQ(boundsOf(lists).xl, kOx + 100 * kMil);
}

TEST_F(FeatureOutlines, OnARigidFlexBoardPolygonsApartFromTheCurrentBoardAreDropped)
{
    // The current board is the left 400 mil: one polygon inside it, one across its edge, one beyond it.
    pcb.AddPolygon(kOx + 100 * kMil, kOy + 100 * kMil, kOx + 300 * kMil, kOy + 200 * kMil, "GND");
    pcb.AddPolygon(kOx + 350 * kMil, kOy + 100 * kMil, kOx + 450 * kMil, kOy + 200 * kMil, "VCC");
    pcb.AddPolygon(kOx + 500 * kMil, kOy + 100 * kMil, kOx + 600 * kMil, kOy + 200 * kMil, "VCC");
    engine->PopulateMultiLayerObjectList();
    auto& profile = engine->fMultiLayerObjectList->fPcbProfile;
    profile.SetOwnsObjects(true);
    profile.AddRectangleAsLines(0, 0, 400 * kMil * kScale, 1000 * kMil * kScale, 0);
    struct Row {
        bool rigidFlex;
        int count;
        double right;
    };
    // The polygon across the edge is kept whole.
    for (const Row& row : {Row{false, 3, 600 * kMil}, Row{true, 2, 450 * kMil}}) {
        // The profile is there in both passes, so the flag alone decides whether polygons are
        // dropped.
        engine->fIsRigidFlexPcb = row.rigidFlex;
        TOutlineLists lists;
        ASSERT_TRUE(feature(olPOLYGONS, true, lists));
        EXPECT_EQ(lists.Count(), row.count) << row.rigidFlex;
        // The second polygon reaches from 350 to 450 mil across the edge at 400. A right side of
        // 450 shows that it was neither cut nor dropped, unlike tracks, which are cut at the edge.
        EXPECT_NEAR(boundsOf(lists).xh, row.right, 2) << row.rigidFlex;
        EXPECT_NEAR(boundsOf(lists).xl, 100 * kMil, 2) << row.rigidFlex;
    }
}

// With the check PCB kept, the outline written there is the feature's, shifted back to the board.
TEST(FeatureCheckPcb, HoldsTheFeatureInBoardCoordinates)
{
    testsupport::DocumentHost host;
    PcbBoardFixture f{""};
    host.OpenBoard(f.board, "Main.PcbDoc");
    f.AddTrack(kOx + 100 * kMil, kOy + 100 * kMil, kOx + 300 * kMil, kOy + 100 * kMil, 20 * kMil);
    f.AddTrack(kOx + 200 * kMil, kOy + 100 * kMil, kOx + 400 * kMil, kOy + 100 * kMil, 20 * kMil);
    // The engine is made after the tracks are on the board. No PopulateMultiLayerObjectList call
    // follows as in the fixture's tests, so the stack searched below is the one the engine comes
    // with.
    auto engine = NewHoleEngine();
    engine->FBoardPartFileName = "MainOutLine.SLDPRT";
    // Keeps the check PCB after the outline is made, so that it can be found and read below.
    changeSettings(*engine, [](TRunSettings& s) { s.FKeepTempPcb = true; });
    int index = -1;
    // Stops at the first element whose upper side is the top layer, and leaves index at -1 when
    // there is none.
    for (int i = 0; i < engine->fMultiLayerObjectList->Count() && index < 0; ++i)
        if (engine->fMultiLayerObjectList->Get(i)->fUpperLayer == TopLayerValue())
            index = i;
    TOutlineLists lists;
    ASSERT_TRUE(engine->GetOutlineListsFromAltium(index, olTRACKS, true, false, true, lists));
    const Rect feature = boundsOf(lists);

    // The cast gives null both when no such document exists and when it is of another kind, and
    // the assertion then ends the test before the board is read.
    const auto document = std::dynamic_pointer_cast<sim::SimPcbDocument>(
        host.client->GetDocumentByPath(host.PathOf("Top LayerTracksOutline.PcbDoc")));
    ASSERT_TRUE(document);
    TBoardOutlineObjectList written;
    // The outline was written on the engine's outline layer, so it is read from there and not from
    // the top layer the tracks came from.
    TempPcbLayerToOutlineList(document->Board(), engine->FOutlineLayer, false, written);
    ASSERT_GT(written.Count(), 0);
    Rect r;
    written.GetBoundingRectangle(r.xl, r.yl, r.xh, r.yh);
    // Arcs are written as centre, radius and angles; their end points come back within 2 units.
    EXPECT_NEAR(r.xl, feature.xl + kOx, 2);
    // The feature is relative to the origin and the check PCB is in board coordinates, so the
    // origin is added on the expected side.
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
    // The split plane goes onto the board before it receives its piece, a region on the first
    // internal plane's layer.
    auto split = sim::SimSplitPlane::Create();
    f.board->AddPCBObject(split->Handle());
    split->AddPiece(
        f.AddRegion(PcbBoardFixture::rectangle(kOx + 100 * kMil, kOy + 100 * kMil, kOx + 500 * kMil, kOy + 400 * kMil),
                    {}, PlaneLayerValue(1))
            ->Handle());
    f.AddVia(kOx + 300 * kMil, kOy + 250 * kMil, 40 * kMil, 20 * kMil);
    auto engine = NewHoleEngine();
    engine->FBoardPartFileName = "MainOutLine.SLDPRT";
    changeSettings(*engine, [](TRunSettings& s) { s.FKeepTempPcb = true; });
    int index = -1;
    bool upper = true;
    // Finds the first element with a plane on either side. When both sides were planes the upper
    // one would be taken.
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
    // No kOx here: the returned lists are already relative, while the document read below must
    // still be in board coordinates.
    EXPECT_NEAR(plane.xl, 100 * kMil, 2);

    std::string fileName, title;
    // The file name is asked for with the same board, layer and action as the outlining, so the
    // test does not depend on how the name is spelt.
    GetOutliningTempPcbNames(f.board, PlaneLayerValue(1), olPLANES, fileName, title);
    const auto document =
        std::dynamic_pointer_cast<sim::SimPcbDocument>(host.client->GetDocumentByPath(host.PathOf(fileName)));
    ASSERT_TRUE(document) << fileName;
    TBoardOutlineObjectList written;
    TempPcbLayerToOutlineList(document->Board(), TopLayerValue(), false, written);
    // More than the four sides of the rectangle, so the clearance around the via was written as
    // well.
    ASSERT_GT(written.Count(), 4);
    Rect r;
    written.GetBoundingRectangle(r.xl, r.yl, r.xh, r.yh);
    EXPECT_NEAR(r.xl, plane.xl + kOx, 2);
    EXPECT_NEAR(r.yl, plane.yl + kOy, 2);
    EXPECT_NEAR(r.xh, plane.xh + kOx, 2);
    EXPECT_NEAR(r.yh, plane.yh + kOy, 2);
}

// Area of shapes without holes, arcs stroked at one degree.
double areaOf(const TOutlineLists& lists)
{
    double area = 0;
    for (const auto& list : lists) {
        TBoardOutlineObjectList stroked;
        stroked.SetOwnsObjects(true);
        stroked.AddFromList(*list);
        stroked.StrokeArcsWithSweepAngle(10, 1);
        // The absolute value is taken for each list, so shapes running in opposite directions do
        // not cancel out. For the same reason a hole would be added and not taken away.
        area += std::abs(OutlineListArea(stroked));
    }
    return area;
}

// The limit itself still counts as within.
bool within(double a, double b, double tolerance) { return std::abs(a - b) <= tolerance; }

// Arc angles compared by the distance they move an end at the radius.
bool sameAngle(double a, double b, double radius)
{
    // Brings the difference into -180 to 180, so 359.5 and 0.5 degrees are 1 degree apart and not
    // 359.
    const double turn = std::remainder(a - b, 360.0);
    // Turns the angle into a length along the arc and allows 1 unit. At a radius of 500000 that is
    // about 0.0001 degrees, while a small arc may differ by more.
    return std::abs(turn) * std::numbers::pi / 180 * radius <= 1;
}

// An element written to a PCB and read back is the host's primitive: lines by their ends, circles and
// arcs by centre and radius, arcs also by their angles.
bool sameElement(const TOutlineObject& a, const TOutlineObject& b)
{
    if (a.FElement != b.FElement)
        return false;
    // A line has no direction here: the ends may match straight or crossed.
    if (a.FElement == etLine)
        return (within(a.FX1, b.FX1, 1) && within(a.FY1, b.FY1, 1) && within(a.FX2, b.FX2, 1) &&
                within(a.FY2, b.FY2, 1)) ||
               (within(a.FX1, b.FX2, 1) && within(a.FY1, b.FY2, 1) && within(a.FX2, b.FX1, 1) &&
                within(a.FY2, b.FY1, 1));
    // For circles this check settles the matter, because the angles are compared just for arcs.
    if (!within(a.FXC, b.FXC, 1) || !within(a.FYC, b.FYC, 1) || !within(a.FRad, b.FRad, 1))
        return false;
    // A host arc runs anticlockwise: a clockwise one comes back with its angles swapped.
    return a.FElement != etArc ||
           (sameAngle(a.FStartAngle, b.FStartAngle, a.FRad) && sameAngle(a.FEndAngle, b.FEndAngle, a.FRad)) ||
           (sameAngle(a.FStartAngle, b.FEndAngle, a.FRad) && sameAngle(a.FEndAngle, b.FStartAngle, a.FRad));
}

// The elements of the feature, shifted back to the board, that the written list does not hold; each
// written element answers for one.
int unmatchedElements(const TOutlineLists& feature, const TBoardOutlineObjectList& written)
{
    // Marks written elements already matched. Without it two equal elements in the feature could
    // both be answered by a single written one.
    std::vector<bool> used(static_cast<std::size_t>(written.Count()), false);
    int unmatched = 0;
    for (const auto& list : feature) {
        for (const auto& element : *list) {
            // A copy is shifted, so the feature's own elements keep their origin-relative values.
            TOutlineObject back = *element;
            // Ends and centre are moved together whatever the element is, since the comparison
            // picks the fields that matter.
            back.FX1 += kOx, back.FX2 += kOx, back.FXC += kOx;
            back.FY1 += kOy, back.FY2 += kOy, back.FYC += kOy;
            bool found = false;
            for (int k = 0; k < written.Count() && !found; ++k) {
                if (!used[k] && sameElement(back, *written.GetRecord(k)))
                    used[k] = found = true;
            }
            unmatched += found ? 0 : 1;
        }
    }
    return unmatched;
}

// Every stack element, side and action on a board with an origin: overlapping tracks and an arc, a
// through pad and a via, two polygons of two nets, a split plane on the internal plane that the pad and
// the via pierce, silk screen with a text. Each outlining check PCB holds its feature.
TEST(FeatureFlow, EveryElementSideAndActionOfABoardWithAnOrigin)
{
    testsupport::DocumentHost host;
    PcbBoardFixture f{""};
    host.OpenBoard(f.board, "Main.PcbDoc");
    // The tracks and the arc are kept in variables because the end of the test unites them by
    // itself and compares the result.
    const auto track1 = f.AddTrack(kOx + 100 * kMil, kOy + 100 * kMil, kOx + 300 * kMil, kOy + 100 * kMil, 20 * kMil);
    const auto track2 = f.AddTrack(kOx + 200 * kMil, kOy + 100 * kMil, kOx + 400 * kMil, kOy + 100 * kMil, 20 * kMil);
    // The arc starts at (400, 100) mil, the end of the second track, and rises to (450, 150), so
    // the three primitives form one connected shape.
    const auto arc = f.AddArc(kOx + 400 * kMil, kOy + 150 * kMil, 50 * kMil, 270, 360, 20 * kMil);
    // A multi-layer pad appears on the copper sides through the stack, which is why the table
    // lists pads for inner sides too.
    f.AddPad(kOx + 600 * kMil, kOy + 300 * kMil, 60 * kMil, 60 * kMil, eRounded, 30 * kMil, 0, eV6_MultiLayer, "1");
    f.AddVia(kOx + 700 * kMil, kOy + 300 * kMil, 40 * kMil, 20 * kMil);
    f.AddPolygon(kOx + 100 * kMil, kOy + 400 * kMil, kOx + 300 * kMil, kOy + 500 * kMil, "GND");
    f.AddPolygon(kOx + 400 * kMil, kOy + 400 * kMil, kOx + 550 * kMil, kOy + 500 * kMil, "VCC");
    auto split = sim::SimSplitPlane::Create();
    f.board->AddPCBObject(split->Handle());
    // The piece spans 500 to 800 by 200 to 400 mil. The pad at (600, 300) and the via at (700,
    // 300) both lie inside it, so it is pierced twice without a change to its bounds.
    split->AddPiece(
        f.AddRegion(PcbBoardFixture::rectangle(kOx + 500 * kMil, kOy + 200 * kMil, kOx + 800 * kMil, kOy + 400 * kMil),
                    {}, PlaneLayerValue(1))
            ->Handle());
    f.AddTrack(kOx + 100 * kMil, kOy + 700 * kMil, kOx + 300 * kMil, kOy + 700 * kMil, 10 * kMil, eV6_TopOverlay);
    f.AddText(kOx + 400 * kMil, kOy + 700 * kMil, "R1", 60 * kMil);
    auto engine = NewHoleEngine();
    engine->FBoardPartFileName = "MainOutLine.SLDPRT";
    changeSettings(*engine, [](TRunSettings& s) { s.FKeepTempPcb = true; });

    // What each element's side makes, relative to the origin, in mil. The silk screen and solder mask
    // of a side are the board's outer ones, whichever element asks; the text's box is where it must lie.
    struct Row {
        // One expected result: the element, side and action asked for, and the name and box of
        // what comes back. A combination that fits its side but has no row must give nothing.
        int element;
        bool upper;
        TOutliningAction action;
        const char* name;
        Rect box;
        bool inBox = false;
    };
    // The pad is 600 and 300 mil plus and minus 30, the via 700 and 300 plus and minus 20. The
    // mask box covers both, from the pad's left at 570 to the via's right at 720, with the pad's
    // height.
    const Rect pad{570, 270, 630, 330}, via{680, 280, 720, 320}, mask{570, 270, 720, 330};
    // The silkscreen track is 10 mil wide around y 700, giving 695 to 705. The text box is a
    // generous limit and not an exact size.
    const Rect silk{100, 695, 300, 705}, text{400, 690, 500, 770};
    const std::vector<Row> rows = {
        {0, true, olPADS, "TopPads", pad},
        {0, true, olVIAS, "TopVias", via},
        {0, true, olTRACKS, "TopTracks", {100, 90, 460, 160}},
        {0, true, olOVERLAYS, "TopSilkScreen", silk},
        {0, true, olOVERLAYTEXT, "TopSilkScreenText", text, true},
        {0, true, olPOLYGONS, "TopPolygons", {100, 400, 550, 500}},
        {0, true, olSOLDERMASK, "TopSolderMask", mask},
        {0, false, olPADS, "BottomPads", pad},
        {0, false, olVIAS, "BottomVias", via},
        {0, false, olSOLDERMASK, "BottomSolderMask", mask},
        {1, true, olPADS, "TopPads", pad},
        {1, true, olVIAS, "TopVias", via},
        {1, true, olOVERLAYS, "TopSilkScreen", silk},
        {1, true, olOVERLAYTEXT, "TopSilkScreenText", text, true},
        {1, true, olSOLDERMASK, "TopSolderMask", mask},
        {1, false, olPLANES, "BottomPlane", {500, 200, 800, 400}},
        {2, false, olPADS, "BottomPads", pad},
        {2, false, olVIAS, "BottomVias", via},
        {2, false, olSOLDERMASK, "BottomSolderMask", mask},
    };
    // Returns a pointer into rows, which lives to the end of the test, or null when the
    // combination must make nothing.
    const auto expected = [&](int element, bool upper, TOutliningAction action) -> const Row* {
        for (const Row& row : rows)
            if (row.element == element && row.upper == upper && row.action == action)
                return &row;
        return nullptr;
    };

    const auto& stack = *engine->fMultiLayerObjectList;
    // The rows name elements 0 to 2, so the test stops here if the stack is of another size.
    ASSERT_EQ(stack.Count(), 3);
    // Counters for the results made and the check PCBs read. They are compared with the table at
    // the end, so a row that was never reached does not go unnoticed.
    int made = 0, checked = 0;
    for (int index = 0; index < stack.Count(); ++index) {
        const auto& element = *stack.Get(index);
        for (const bool upper : {true, false}) {
            for (const TOutliningAction action :
                 {olPADS, olVIAS, olTRACKS, olOVERLAYS, olOVERLAYTEXT, olPOLYGONS, olPLANES, olSOLDERMASK}) {
                // Leaves out pairs that do not fit, such as tracks on the plane's side. If a pair
                // with a row were skipped here by mistake, the count of made features would fall
                // short.
                if (!engine->InternalPlaneActionTest(index, action, upper))
                    continue;
                SCOPED_TRACE(std::to_string(index) + (upper ? " upper " : " lower ") + std::to_string(action));
                const Row* row = expected(index, upper, action);
                TOutlineLists lists;
                const bool result = engine->GetOutlineListsFromAltium(index, action, upper, false, true, lists);
                if (!row) {
                    // Nothing of this kind on this side: the call must return false and leave the
                    // set empty.
                    EXPECT_FALSE(result);
                    EXPECT_EQ(lists.Count(), 0);
                    continue;
                }
                ++made;
                ASSERT_TRUE(result);
                ASSERT_GT(lists.Count(), 0);
                EXPECT_EQ(lists.GetRecord(0)->fListName, row->name);
                const Rect r = boundsOf(lists);
                if (row->inBox) {
                    EXPECT_GE(r.xl, row->box.xl * kMil);
                    EXPECT_GE(r.yl, row->box.yl * kMil);
                    EXPECT_LE(r.xh, row->box.xh * kMil);
                    EXPECT_LE(r.yh, row->box.yh * kMil);
                } else {
                    // Circles recognised again from the clipper's chords are up to 30 units smaller.
                    EXPECT_NEAR(r.xl, row->box.xl * kMil, 50);
                    // The margin of 50 units covers the loss of up to 30 and rounding, and is far
                    // below the differences between the boxes.
                    EXPECT_NEAR(r.yl, row->box.yl * kMil, 50);
                    EXPECT_NEAR(r.xh, row->box.xh * kMil, 50);
                    EXPECT_NEAR(r.yh, row->box.yh * kMil, 50);
                }

                // The check PCB of the feature, where its action has one (the solder mask has none).
                const bool overlay = action == olOVERLAYS || action == olOVERLAYTEXT;
                // Silkscreen check PCBs are named after the overlay of the side asked for, the
                // others after the element's own layer on that side.
                const TV7_Layer layer = overlay ? LayerFromV6(upper ? eV6_TopOverlay : eV6_BottomOverlay)
                                        : upper ? element.fUpperLayer
                                                : element.fLowerLayer;
                std::string fileName, title;
                GetOutliningTempPcbNames(f.board, layer, action, fileName, title);
                // An empty name means that the action has no check PCB. That is accepted for the
                // solder mask alone.
                if (fileName.empty()) {
                    EXPECT_EQ(action, olSOLDERMASK);
                    continue;
                }
                const auto document = std::dynamic_pointer_cast<sim::SimPcbDocument>(
                    host.client->GetDocumentByPath(host.PathOf(fileName)));
                ASSERT_TRUE(document) << fileName;
                TBoardOutlineObjectList written;
                written.SetOwnsObjects(true);
                // The split planes are shown on the top layer of theirs.
                TempPcbLayerToOutlineList(document->Board(), action == olPLANES ? TopLayerValue() : engine->FOutlineLayer,
                                          false, written);
                int elements = 0;
                for (const auto& list : lists)
                    elements += list->Count();
                // Equal counts together with no unmatched element mean that the two sets pair off
                // one to one: nothing is missing and nothing extra was written.
                EXPECT_EQ(written.Count(), elements) << fileName;
                EXPECT_EQ(unmatchedElements(lists, written), 0) << fileName;
                ++checked;
            }
        }
    }
    // The table has 19 rows, so 19 features must have been made. Four of them are solder masks,
    // which leaves 15 check PCBs for the next line.
    EXPECT_EQ(made, static_cast<int>(rows.size()));
    EXPECT_EQ(checked, std::count_if(rows.begin(), rows.end(), [](const Row& row) { return row.action != olSOLDERMASK; }));

    // "TopTracks" is the clipper's union of the same primitives, read from the board, with the arcs
    // recognised again as the feature's are.
    TOutlineLists tracks;
    ASSERT_TRUE(engine->GetOutlineListsFromAltium(0, olTRACKS, true, false, true, tracks));
    TBoardOutlineObjectList primitives;
    primitives.SetOwnsObjects(true);
    TracksAndArcsToOutlines(TInterfaceList{track1, track2, arc}, primitives);
    // The primitives come from the board with its origin, so they are moved by minus the origin to
    // lie where the relative feature lies.
    primitives.AddOffsetToList(-kOx, -kOy);
    TOutlineLists united;
    // The steps build on each other: the union works on polygons made of chords, so the elements
    // are turned into polygons first, and arcs are recognised again once the union is done.
    ASSERT_TRUE(primitives.ElementsToPolygons(1000, united));
    ASSERT_TRUE(ShapesUnion(united));
    ASSERT_TRUE(TBoardOutlineObjectList::LinesToArcsForLists(united, 100, false));
    ASSERT_EQ(tracks.Count(), united.Count());
    const double area = areaOf(united);
    // The tolerance grows with the area, one part in a hundred million, so it stays sensible
    // whatever the size of the shapes.
    EXPECT_NEAR(areaOf(tracks), area, area * 1e-8);
}

// Covers the step from an action without a side to the form for top or bottom.
TEST(FeatureSides, EachGenericActionHasItsSideForms)
{
    struct Row {
        TOutliningAction generic, top, bottom;
    };
    // The last two rows are actions without separate side forms, and they come back unchanged. In
    // particular olTOPPADS stays olTOPPADS when the bottom is asked for: an action that already
    // names its side is not switched over.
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
