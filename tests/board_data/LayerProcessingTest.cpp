// Layer processing: one group per feature and side of a stack element, the outer sides' items, the
// union of pads, vias and tracks into conductors, the solder mask made from its openings, and the
// keepout and height-rule lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BoardDataTestSupport.h"
#include "HoleTestSupport.h"
#include "SampleBoardTestSupport.h"
#include "board_data/BoardDataEngine.h"
#include "geometry/ClipperConnector.h"
#include "pcb/BoardContext.h"
#include "platform/host/PcbLayers.h"
#include "platform/host/sim/SimShapes.h"
#include "platform/registry/sim/SimRegistry.h"
#include "shell_services/GetRegInfoExt.h"
#include "shell_services/Settings.h"

#include "support/BoardUnits.h"
#include "support/RunSettingsChange.h"

namespace {

using Engine = TCommonPcb3DFormAdV8;
using TGroupSet = TBoardOutlineObjectList::TGroupSet;
using testsupport::linesOf;
using testsupport::PcbBoardFixture;

using testsupport::kMil;
using testsupport::kOx;
using testsupport::kOy;
// Any factor other than 1 would do: a profile that is used without being scaled back then comes
// out at the wrong size and fails the area checks.
constexpr double kScale = 2.0;
constexpr double kMil2 = 1e8;  // one square mil in internal units

// A two-layer board: one stack element carrying both outer sides.
void makeTwoLayer(PcbBoardFixture& pcb)
{
    // A copper layer is given with the dielectric below it, so the last has none. One dielectric
    // makes one stack element, whose upper side is the top and lower side the bottom.
    pcb.board->Stack()->SetCopperLayers({
        {TopLayerValue(), "Top Layer", 14000, sim::SimDielectricData{"Core", eCore, "FR-4", 600000, 4.5}},
        {BottomLayerValue(), "Bottom Layer", 14000, std::nullopt},
    });
}

// Six layers with a prepreg between the inner signal layers.
void makeSixLayer(PcbBoardFixture& pcb)
{
    // The dielectrics become the stack's elements in this order, so the prepreg is element 1, the
    // index that the prepreg case below relies on.
    pcb.board->Stack()->SetCopperLayers({
        {TopLayerValue(), "Top Layer", 14000, sim::SimDielectricData{"Core 1", eCore, "FR-4", 200000, 4.5}},
        {MidLayerValue(1), "Mid-Layer 1", 7000, sim::SimDielectricData{"Prepreg", ePrePreg, "FR-4", 100000, 4.1}},
        {MidLayerValue(2), "Mid-Layer 2", 7000, sim::SimDielectricData{"Core 2", eCore, "FR-4", 200000, 4.5}},
        {BottomLayerValue(), "Bottom Layer", 14000, std::nullopt},
    });
}

// A group is known by the name of its first list. An empty group gets a marker instead, so it
// keeps its place in the comparison.
std::vector<std::string> groupNames(const TGroupSet& groups)
{
    std::vector<std::string> names;
    for (const auto& group : groups)
        names.push_back(group->Count() > 0 ? group->GetRecord(0)->fListName : "(empty)");
    return names;
}

std::vector<std::string> listNames(const TOutlineLists& lists)
{
    std::vector<std::string> names;
    for (const auto& list : lists)
        names.push_back(list->fListName);
    return names;
}

// The area a set of shapes covers: outer loops add, loops inside an odd number of others are holes.
double coveredArea(const TOutlineLists& shapes)
{
    // The lists are stroked as copies, because stroking rewrites them and the callers go on using
    // theirs.
    TOutlineLists copies;
    TBoardOutlineObjectList::AddListsToObjectListFromObjectList(shapes, copies);
    TBoardOutlineObjectList::StrokeObjectListsWithSweepAngle(copies, 100, 1.0);
    struct Loop {
        double area, xl, yl, xh, yh;
    };
    std::vector<Loop> loops;
    for (const auto& list : copies) {
        if (list->Count() == 0)
            continue;
        // The absolute value makes the result independent of the direction in which a loop runs.
        Loop l{std::abs(OutlineListArea(*list)), 0, 0, 0, 0};
        list->GetBoundingRectangle(l.xl, l.yl, l.xh, l.yh);
        loops.push_back(l);
    }
    double total = 0;
    for (const Loop& l : loops) {
        int around = 0;
        // A loop counts as round another when it has the larger area and its bounding box holds
        // the other's box. Contours are not compared, so the helper suits boards on which nested
        // boxes mean nested shapes.
        for (const Loop& o : loops)
            around += &o != &l && o.area > l.area && o.xl <= l.xl && o.yl <= l.yl && o.xh >= l.xh && o.yh >= l.yh;
        // An even count adds and an odd one subtracts. A board of 12,000,000 square mil with one
        // opening of 6,000 gives 11,994,000, since the opening has one loop round it; an island
        // inside that opening would have two and be added again.
        total += around % 2 == 0 ? l.area : -l.area;
    }
    return total;
}

std::vector<double> sortedAreas(const TOutlineLists& shapes)
{
    std::vector<double> areas;
    for (const auto& list : shapes) {
        // Measured alone, a list has nothing round it, so an opening shows its own positive area
        // here and is not subtracted from the board.
        TOutlineLists one;
        one.Add(list);
        areas.push_back(list->Count() > 0 ? std::abs(coveredArea(one)) : 0.0);
    }
    // Sorting through reverse iterators puts the largest first, so the tests need not depend on
    // the order in which the shapes were made.
    std::sort(areas.rbegin(), areas.rend());
    return areas;
}

// The shapes' areas, largest first, in square mil.
void expectAreas(const TOutlineLists& shapes, const std::vector<double>& expected)
{
    const std::vector<double> areas = sortedAreas(shapes);
    // The counts must agree before the areas are compared by index. A failure here leaves this
    // helper, not the test that called it.
    ASSERT_EQ(areas.size(), expected.size());
    // The tolerance is a millionth of the value plus one square mil: 13 for a board of 12,000,000,
    // about 1 for an opening of 6,000.
    for (size_t i = 0; i < areas.size(); ++i)
        EXPECT_NEAR(areas[i] / kMil2, expected[i], expected[i] * 1e-6 + 1) << "shape " << i;
}

// Tests of layer processing on the fixture board with a registry of their own. A test puts its
// primitives on the board, takes an engine from newEngine, runs one step of the processing, and
// compares group names, areas or report lines. The engine reads the board in focus, so the board
// has to be set current before newEngine is called.
class LayerProcessing : public testsupport::BoardDataTest {
protected:
    LayerProcessing() { store.SetKey(kApplicationRegistryKey); }

    // An engine on the board in focus with its stack, profile and registry, report lists empty.
    std::unique_ptr<Engine> newEngine()
    {
        auto engine = holetests::NewHoleEngine();
        // The engine holds a plain pointer to the fixture's store. The engines are locals of the
        // tests and so are gone before the store is.
        changeSettings(*engine, [&](TRunSettings& s) { s.FReg = &store; });
        engine->fTargetAppScaleFactor = kScale;
        // This loads the board outline into the stack's profile at the given scale. The tests that
        // replace the profile therefore multiply their sizes by kScale as well.
        engine->GetBoardOutlineOnlyAndScale(kScale);
        // Lines written while the engine was being set up are dropped, so the expected reports
        // contain just what the tested call writes.
        engine->FStatusReportList->Clear();
        engine->FErrorReportList->Clear();
        return engine;
    }

    // Finds the stack element that has the layer on its upper or lower side, since the processing
    // calls take an element index and a side, not a layer.
    static int elementOf(const Engine& engine, TV7_Layer layer, bool upper)
    {
        const auto& stack = *engine.fMultiLayerObjectList;
        for (int i = 0; i < stack.Count(); ++i) {
            const auto& e = *stack.Get(i);
            if ((upper ? e.fUpperLayer : e.fLowerLayer) == layer)
                return i;
        }
        // This marks the test as failed but does not stop it; the caller goes on with -1.
        ADD_FAILURE() << "no element for the layer";
        return -1;
    }

    // Declared before the store, the registry is set up first and torn down last.
    sim::ScopedRegistry registry;
    TGetInfoFromRegistry store;
};

// --- The Part's edge cases ---

TEST_F(LayerProcessing, EdgeCasesOfGroupsPerSideAndCombining)
{
    // A case builds its own board, runs one call and returns what came of it as strings, so that
    // group names and report lines can be compared in a single list.
    struct Case {
        const char* name;
        std::function<void(PcbBoardFixture&)> board;
        // Runs the case on a fresh engine and tells what came of it.
        std::function<std::vector<std::string>(Engine&)> run;
        std::vector<std::string> expected;
    };
    // The two tracks lie on opposite sides and at different heights, one per side, so each side
    // has exactly one shape to combine.
    const auto tracksBothSides = [](PcbBoardFixture& p) {
        p.AddTrack(kOx + 100 * kMil, kOy + 100 * kMil, kOx + 300 * kMil, kOy + 100 * kMil, 20 * kMil);
        p.AddTrack(kOx + 100 * kMil, kOy + 200 * kMil, kOx + 300 * kMil, kOy + 200 * kMil, 20 * kMil,
                   BottomLayerValue());
    };
    // Group names, then the status and error lines of the run.
    const auto outcome = [](Engine& e, const std::vector<std::string>& names) {
        // The status lines come before the error lines here whatever order they were written in,
        // as they are held in two separate lists.
        std::vector<std::string> out = names;
        for (const auto& line : linesOf(*e.FStatusReportList))
            out.push_back("status: " + line);
        for (const auto& line : linesOf(*e.FErrorReportList))
            out.push_back("error: " + line);
        return out;
    };
    const Case cases[] = {
        {"a one-element stack gives its outer items upper side first",
         [](PcbBoardFixture& p) {
             makeTwoLayer(p);
             p.AddTrack(kOx + 100 * kMil, kOy + 100 * kMil, kOx + 300 * kMil, kOy + 100 * kMil, 10 * kMil,
                        LayerFromV6(eV6_TopOverlay));
             p.AddTrack(kOx + 100 * kMil, kOy + 100 * kMil, kOx + 300 * kMil, kOy + 100 * kMil, 10 * kMil,
                        LayerFromV6(eV6_BottomOverlay));
         },
         [&](Engine& e) {
             TGroupSet groups;
             e.ProcessTopAndBottomLayerItems(0, olOVERLAYS, groups);
             return outcome(e, groupNames(groups));
         },
         {"TopSilkScreen", "BottomSilkScreen", "status: TopSilkScreen | # Shapes : 1",
          "status: BottomSilkScreen | # Shapes : 1"}},
        {"a one-element stack gives its keepouts upper side first",
         [](PcbBoardFixture& p) {
             makeTwoLayer(p);
             // The bottom keepout is added first on purpose. With the top one expected first, the
             // result shows the order of the sides and not that of adding.
             for (const TV7_Layer layer : {BottomLayerValue(), TopLayerValue()})
                 p.AddRegion(PcbBoardFixture::rectangle(kOx + 100 * kMil, kOy + 100 * kMil, kOx + 200 * kMil,
                                                        kOy + 200 * kMil),
                             {}, layer)
                     ->SetState_IsKeepout(true);
         },
         [&](Engine& e) {
             TOutlineLists lists;
             e.ProcessPcbKeepouts(0, lists);
             // No report line is expected: keepouts are gathered without a status entry, unlike
             // the overlays in the case above.
             return outcome(e, listNames(lists));
         },
         {"TopKeepouts", "BottomKeepouts"}},
        {"a one-element stack gives its height rules upper side first",
         [](PcbBoardFixture& p) {
             makeTwoLayer(p);
             // Here too the bottom side's room and rule come first, against the expected order.
             // The room "High" names no layer and counts for the top.
             p.AddRoom("Low", kOx + 100 * kMil, kOy + 100 * kMil, kOx + 200 * kMil, kOy + 200 * kMil,
                       BottomLayerValue());
             p.AddRoom("High", kOx + 300 * kMil, kOy + 100 * kMil, kOx + 400 * kMil, kOy + 200 * kMil);
             p.AddHeightRule("BottomRule", "WithinRoom('Low')", 50000);
             p.AddHeightRule("TopRule", "WithinRoom('High')", 90000);
         },
         [&](Engine& e) {
             TOutlineLists lists;
             e.ProcessPcbHeightRules(0, lists);
             return outcome(e, listNames(lists));
         },
         {"TopRule", "BottomRule"}},
        {"outer items come from the first element's upper and the last element's lower side only",
         [](PcbBoardFixture& p) {
             for (const auto v6 : {eV6_TopOverlay, eV6_BottomOverlay})
                 p.AddTrack(kOx + 100 * kMil, kOy + 100 * kMil, kOx + 300 * kMil, kOy + 100 * kMil, 10 * kMil,
                            LayerFromV6(v6));
         },
         [&](Engine& e) {
             std::vector<std::string> names;
             // The fixture's standard stack has three elements. The index in front of the name
             // shows that element 0 gives the upper overlay, element 2 the lower one and element 1
             // nothing.
             for (int i = 0; i < e.fMultiLayerObjectList->Count(); ++i) {
                 TGroupSet groups;
                 e.ProcessTopAndBottomLayerItems(i, olOVERLAYS, groups);
                 for (const auto& name : groupNames(groups))
                     names.push_back(std::to_string(i) + " " + name);
             }
             return names;
         },
         {"0 TopSilkScreen", "2 BottomSilkScreen"}},
        {"combining with only tracks on gives one conductor group per side",
         [&](PcbBoardFixture& p) {
             makeTwoLayer(p);
             tracksBothSides(p);
         },
         [&](Engine& e) {
             // With tracks alone switched on, the conductors are made of one feature. The report
             // shows both steps: first the track groups of the two sides, then the conductor
             // groups that replace them.
             changeSettings(e, [](TRunSettings& s) { s.FDoTracks = true; });
             TGroupSet groups;
             e.GetCopperPcbFeatureLists(0, true, false, groups);
             std::vector<std::string> names;
             for (const auto& group : groups) {
                 const auto& first = *group->GetRecord(0);
                 // Name, attribute and parameter value of the first list are checked together,
                 // since combining has to write all three anew.
                 names.push_back(first.fListName + " " + first.fAttributeName + " " + first.fParameterValue);
             }
             return outcome(e, names);
         },
         {"TopConductors TopConductors_Attribute Conductors", "BottomConductors BottomConductors_Attribute Conductors",
          "status: TopTracks | # Shapes : 1", "status: BottomTracks | # Shapes : 1",
          "status: TopConductors | # Shapes : 1", "status: BottomConductors | # Shapes : 1"}},
        {"polygons are gathered after combining and never joined with the tracks",
         [](PcbBoardFixture& p) {
             makeTwoLayer(p);
             // The track runs across the polygon: joined, they would be one shape.
             p.AddTrack(kOx + 100 * kMil, kOy + 150 * kMil, kOx + 600 * kMil, kOy + 150 * kMil, 20 * kMil);
             // 200 by 200 mil, crossed by the track from side to side.
             p.AddPolygon(kOx + 200 * kMil, kOy + 100 * kMil, kOx + 400 * kMil, kOy + 300 * kMil);
         },
         [&](Engine& e) {
             changeSettings(e, [](TRunSettings& s) {
                 s.FDoTracks = true;
                 s.FDoPolygons = true;
             });
             TGroupSet groups;
             e.GetCopperPcbFeatureLists(0, true, true, groups);
             // The track alone covers 10,314 square mil, the polygon 40,000.
             std::vector<std::string> names;
             // A string holds the name, the number of shapes and the area in hundreds of square
             // mil. The track is 500 by 20 mil plus two round half ends of 10 mil radius, 10,314
             // in all, which gives 103; the polygon's 40,000 gives 400. A joined shape would show
             // as another area.
             for (const auto& group : groups)
                 names.push_back(group->GetRecord(0)->fListName + " " + std::to_string(group->Count()) + " " +
                                 std::to_string(std::lround(coveredArea(*group) / kMil2 / 100)));
             return outcome(e, names);
         },
         {"TopConductors 1 103", "TopPolygons 1 400",
          "status: TopTracks | # Shapes : 1", "status: No conductor elements on : Bottom",
          "status: TopConductors | # Shapes : 1", "status: TopPolygons | # Shapes : 1"}},
        {"an inner prepreg of a rigid board gives no copper",
         [](PcbBoardFixture& p) {
             makeSixLayer(p);
             p.AddTrack(kOx + 100 * kMil, kOy + 100 * kMil, kOx + 300 * kMil, kOy + 100 * kMil, 20 * kMil,
                        MidLayerValue(1));
             p.AddTrack(kOx + 100 * kMil, kOy + 100 * kMil, kOx + 300 * kMil, kOy + 100 * kMil, 20 * kMil,
                        MidLayerValue(2));
         },
         [&](Engine& e) {
             // The prepreg between the cores; on a rigid-flex board a prepreg carries copper of its own,
             // here the inner signal layers.
             const int prepreg = 1;
             // The element borrows the facing layers of its neighbours: the lower layer of the
             // core above, Mid-Layer 1, becomes its upper side, and the upper layer of the core
             // below, Mid-Layer 2, its lower side. With conductors on both sides, nothing but the
             // kind of board can hold the copper back.
             auto& element = *e.fMultiLayerObjectList->Get(prepreg);
             const auto& above = *e.fMultiLayerObjectList->Get(prepreg - 1);
             const auto& below = *e.fMultiLayerObjectList->Get(prepreg + 1);
             element.fUpperLayer = above.fLowerLayer;
             element.fUpperLayerName = above.fLowerLayerName;
             element.fUpperLayerHasConductor = true;
             element.fLowerLayer = below.fUpperLayer;
             element.fLowerLayerName = below.fUpperLayerName;
             element.fLowerLayerHasConductor = true;
             // Makes sure that the element still counts as a prepreg after the changes; otherwise
             // the rigid half of the case would not test the rule.
             EXPECT_TRUE(element.PrePregTest());
             changeSettings(e, [](TRunSettings& s) { s.FDoTracks = true; });
             std::vector<std::string> names;
             // The same engine and element are used twice, and the flag alone differs. The rigid
             // pass must add no name at all.
             for (const bool rigidFlex : {false, true}) {
                 e.fIsRigidFlexPcb = rigidFlex;
                 TGroupSet groups;
                 e.GetCopperPcbFeatureLists(prepreg, false, false, groups);
                 for (const auto& name : groupNames(groups))
                     names.push_back((rigidFlex ? "rigid-flex " : "rigid ") + name);
             }
             return names;
         },
         {"rigid-flex TopTracks", "rigid-flex BottomTracks"}},
        {"nothing gathered for combining",
         [](PcbBoardFixture&) {},
         [&](Engine& e) {
             TGroupSet groups;
             // With nothing to combine, the call writes one status line for each side and leaves
             // the groups empty.
             e.CombineCopperFeatures(false, groups);
             return outcome(e, groupNames(groups));
         },
         {"status: No conductor elements on : Top", "status: No conductor elements on : Bottom"}},
        {"a side whose groups give no union",
         [](PcbBoardFixture&) {},
         [&](Engine& e) {
             auto group = std::make_shared<TOutlineLists>();
             auto list = std::make_shared<TBoardOutlineObjectList>();
             // A silkscreen list is no pad, via or track group, yet it stands on the top side. The
             // top therefore gets no "No conductor elements" line but an error instead, and the
             // group does not stay behind in the result.
             list->fListName = "TopSilkScreen";
             list->AddRectangleAsLines(0, 0, 100 * kMil, 100 * kMil, 0);
             group->Add(list);
             TGroupSet groups;
             groups.Add(group);
             e.CombineCopperFeatures(false, groups);
             return outcome(e, groupNames(groups));
         },
         {"status: No conductor elements on : Bottom", "error: Failed to combine Top PCB features"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A separate board for each case, so that neither primitives nor a changed stack pass on
        // to the next.
        PcbBoardFixture board{"C:\\Boards\\Case.PcbDoc"};
        c.board(board);
        // This has to come after the board is built and before the engine is made, which takes the
        // board in focus together with its stack and outline.
        client->PcbServer()->SetCurrentBoard(board.board);
        auto engine = newEngine();
        EXPECT_EQ(c.run(*engine), c.expected);
    }
}

// --- Single groups and their report ---

TEST_F(LayerProcessing, AGroupIsReportedByItsFirstListAndItsCount)
{
    // The reporting is tested on groups built by hand, without reading the board.
    auto engine = newEngine();
    const auto group = [](const std::vector<TBoardOutlineObjectListPtr>& lists) {
        TOutlineLists g;
        for (const auto& l : lists)
            g.Add(l);
        return g;
    };
    auto tracks = std::make_shared<TBoardOutlineObjectList>();
    tracks->fListName = "TopTracks";
    auto text = std::make_shared<TBoardOutlineObjectList>();
    text->fListName = "TopSilkScreenText";
    text->AddText(0, 0, 0, 100, "Arial", "A", true, false, false);
    // Three lists, two of them empty and unnamed, still count as three shapes, and the name is
    // that of the first.
    engine->ReportShapeObjectLists(group({tracks, std::make_shared<TBoardOutlineObjectList>(),
                                          std::make_shared<TBoardOutlineObjectList>()}));
    engine->ReportShapeObjectLists(group({text}));
    // A group without lists has no first list to name it, so it must write no line.
    engine->ReportShapeObjectLists(group({}));
    EXPECT_EQ(linesOf(*engine->FStatusReportList),
              (std::vector<std::string>{"TopTracks | # Shapes : 3", "TopSilkScreenText | # Text elements : 1"}));
}

TEST_F(LayerProcessing, ProcessLayerGivesTheGroupsIndexOrMinusOne)
{
    pcb.AddTrack(kOx + 100 * kMil, kOy + 100 * kMil, kOx + 300 * kMil, kOy + 100 * kMil, 20 * kMil);
    auto engine = newEngine();
    const int top = elementOf(*engine, TopLayerValue(), true);
    // The plane forms the lower side of its element, hence the search by lower layer and the false
    // for the side in the call below.
    const int plane = elementOf(*engine, PlaneLayerValue(1), false);
    TGroupSet groups;
    // A group already held by the caller moves the new one to index 1. The value returned can so
    // be told from a plain 0 and is seen to be a position in the whole set.
    groups.Add(std::make_shared<TOutlineLists>());
    EXPECT_EQ(engine->ProcessLayer(top, olTRACKS, true, false, groups), 1);
    ASSERT_EQ(groups.Count(), 2);
    EXPECT_EQ(groups[1]->GetRecord(0)->fListName, "TopTracks");
    // A plane action on a signal side, a track action on a plane side, nothing to gather, verify on.
    EXPECT_EQ(engine->ProcessLayer(top, olPLANES, true, false, groups), -1);
    EXPECT_EQ(engine->ProcessLayer(plane, olTRACKS, false, false, groups), -1);
    EXPECT_EQ(engine->ProcessLayer(top, olVIAS, true, false, groups), -1);
    // The same call that gave 1 above gives -1 here, with the verify argument as the one
    // difference, and adds no group.
    EXPECT_EQ(engine->ProcessLayer(top, olTRACKS, true, true, groups), -1);
    // None of the four calls that returned -1 may leave an empty group behind.
    EXPECT_EQ(groups.Count(), 2);
}

TEST_F(LayerProcessing, CopperGroupsOfAnElementComeInTheirOrderWithItsPlane)
{
    pcb.AddTrack(kOx + 100 * kMil, kOy + 100 * kMil, kOx + 300 * kMil, kOy + 100 * kMil, 20 * kMil,
                 MidLayerValue(1));
    // The pad has a hole of 30 mil and, like the via, reaches the inner layer, where the track and
    // the polygon lie.
    pcb.AddPad(kOx + 500 * kMil, kOy + 500 * kMil, 60 * kMil, 60 * kMil, eRectangular, 30 * kMil);
    pcb.AddVia(kOx + 800 * kMil, kOy + 500 * kMil, 30 * kMil, 12 * kMil);
    pcb.AddPolygon(kOx + 1000 * kMil, kOy + 1000 * kMil, kOx + 1200 * kMil, kOy + 1200 * kMil, "", MidLayerValue(1));
    // The plane's copper is a region on the plane layer, held as a piece by a split plane object
    // that has to be on the board itself.
    auto split = sim::SimSplitPlane::Create();
    pcb.board->AddPCBObject(split->Handle());
    split->AddPiece(pcb.AddRegion(PcbBoardFixture::rectangle(kOx + 100 * kMil, kOy + 100 * kMil, kOx + 900 * kMil,
                                                             kOy + 900 * kMil),
                                  {}, PlaneLayerValue(1))
                        ->Handle());
    auto engine = newEngine();
    changeSettings(*engine, [](TRunSettings& s) {
        s.FDoPads = s.FDoVias = s.FDoTracks = s.FDoPolygons = s.FDoPlanes = true;
    });
    const int element = elementOf(*engine, MidLayerValue(1), true);
    // One element carries both: Mid-Layer 1 on its upper and the plane on its lower side. If the
    // stack changed, the expected groups below would no longer belong together.
    ASSERT_EQ(element, elementOf(*engine, PlaneLayerValue(1), false));
    TGroupSet groups;
    groups.Add(std::make_shared<TOutlineLists>());  // what the caller held before stays first
    engine->GetCopperPcbFeatureLists(element, false, false, groups);
    // Top and bottom in these names mean the sides of the element, not of the board. The lower
    // side holds a plane and so gives no pads or vias of its own.
    EXPECT_EQ(groupNames(groups), (std::vector<std::string>{"(empty)", "TopPads", "TopVias", "TopTracks",
                                                            "TopPolygons", "BottomPlane"}));
    // Combined, the caller's group is left alone and the polygons and plane follow the conductors.
    TGroupSet combined;
    combined.Add(std::make_shared<TOutlineLists>());
    engine->GetCopperPcbFeatureLists(element, true, false, combined);
    EXPECT_EQ(groupNames(combined),
              (std::vector<std::string>{"(empty)", "TopConductors", "TopPolygons", "BottomPlane"}));
}

// --- The solder mask ---

TEST_F(LayerProcessing, SolderMaskIsTheBoardOrTheMaskCutOutsLessTheOpenings)
{
    constexpr const char* kRules = "SolderMaskUseBoardShapeAndCutOutExpansionRules";
    constexpr const char* kPullback = "SolderMaskPullback";
    // Openings of 100 x 60 and 80 x 80 mil; a 200 mil square board cut-out whose mask grows by 4 mil.
    pcb.AddPad(kOx + 1000 * kMil, kOy + 1000 * kMil, 100 * kMil, 60 * kMil, eRectangular, 0, 0, TopLayerValue());
    // At 80 by 80 mil this opening is larger than the first, 6400 against 6000 square mil, which
    // is why it comes before it in the expected areas.
    pcb.AddPad(kOx + 2000 * kMil, kOy + 1000 * kMil, 80 * kMil, 80 * kMil, eRectangular, 0, 0, TopLayerValue());
    pcb.AddRegion(PcbBoardFixture::rectangle(kOx + 3000 * kMil, kOy + 2000 * kMil, kOx + 3200 * kMil,
                                             kOy + 2200 * kMil),
                  {}, eV6_MultiLayer)
        ->SetData(sim::SimRegionData{eRegionKind_BoardCutout, "", 4 * kMil});
    // The board measures 4000 by 3000 mil. The cut-out of 200 mil grows by its 4 mil expansion on
    // both sides to 208.
    const double board = 4000.0 * 3000, cutOut = 208.0 * 208, first = 6000, second = 6400;

    struct Case {
        const char* name;
        // The first is the registry switch for the expansion rules, the second the run setting
        // that takes the board area.
        bool rules, exclude;
        // In board units, so 50000 stands for 5 mil.
        int pullback;  // 0: none stored
        std::function<void(Engine&)> setup;
        std::vector<double> areas;
        // What the registry must hold after the run. A pullback of 150000, 15 mil, appears in one
        // row where none was stored before: the run writes the value it falls back to.
        int storedPullback;  // 0: none stored afterwards
        bool maskPolygons = false;
    };
    // A pullback shrinks the board on all four sides, so 15 mil turns 4000 by 3000 into 3970 by
    // 2970, and 5 mil into 3990 by 2990. The last row puts a polygon and a cut-out region on the
    // board shared by all rows, so new rows have to go before it.
    const Case cases[] = {
        {"rules off: the profile unshrunk", false, false, 0, {}, {board, second, first}, 0},
        {"rules on without a pullback: 15 mil used and written, the cut-out grown", true, false, 0, {},
         {3970.0 * 2970, cutOut, second, first}, 150000},
        {"rules on with a pullback of 5 mil", true, false, 50000, {}, {3990.0 * 2990, cutOut, second, first}, 50000},
        {"board area on: the board outline, not the profile",
         false, true, 0,
         [](Engine& e) {
             auto& profile = e.fMultiLayerObjectList->fPcbProfile;
             profile.Clear();
             // The profile is cut down to a square of 100 mil. As the full board area is still
             // expected, the mask cannot have been made from the profile.
             profile.AddRectangleAsLines(0, 0, 100 * kMil * kScale, 100 * kMil * kScale, 0);
         },
         {board, second, first}, 0},
        {"board area and rules on: the grown cut-out is an opening too, no pullback", true, true, 0, {},
         {board, cutOut, second, first}, 0},
        {"a mask layer with polygons: its cut-out regions less the openings inside them", true, false, 0,
         [this](Engine&) {
             // A polygon on the mask layer switches to the other way of making the mask: its
             // cut-out regions are the base, and the board outline plays no part.
             const TV7_Layer mask = LayerFromV6(eV6_TopSolder);
             pcb.AddPolygon(kOx + 2500 * kMil, kOy + 2500 * kMil, kOx + 2600 * kMil, kOy + 2600 * kMil, "", mask);
             // 600 by 300 mil round the first opening, whose centre is at 1000, 1000. The second
             // opening at 2000, 1000 lies outside and drops out, so two shapes remain.
             pcb.AddRegion(PcbBoardFixture::rectangle(kOx + 900 * kMil, kOy + 900 * kMil, kOx + 1500 * kMil,
                                                      kOy + 1200 * kMil),
                           {}, mask, eRegionKind_Cutout);
         },
         {600.0 * 300, first}, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An earlier row may have stored a pullback or had one written by the run, which would
        // hide whether this row falls back to the default.
        store.DeleteEntry(kPullback);
        store.SetBooleanInRegistry(kRules, c.rules);
        if (c.pullback != 0)
            store.SetIntegerInRegistry(kPullback, c.pullback);
        // The engine is made after the registry has been filled for the row.
        auto engine = newEngine();
        changeSettings(*engine, [&](TRunSettings& s) { s.fExcludeElementsOutsideBoardArea = c.exclude; });
        // Rows without a setup hold an empty function, and calling one would throw.
        if (c.setup)
            c.setup(*engine);
        const int top = elementOf(*engine, TopLayerValue(), true);
        TGroupSet groups;
        // The set starts empty, so the mask becomes group 0. The assertion guards the access just
        // below.
        ASSERT_EQ(engine->ProcessLayer(top, olSOLDERMASK, true, false, groups), 0);
        const TOutlineLists& mask = *groups[0];
        expectAreas(mask, c.areas);
        // The first list carries the properties for the whole mask, although the shapes were made
        // anew from the board and the openings.
        const auto& properties = *mask.GetRecord(0);
        EXPECT_EQ(properties.fListName, "TopSolderMask");
        EXPECT_EQ(properties.fAttributeName, "TopSolderMaskBoss");
        EXPECT_TRUE(properties.fTop);
        // Checked in both directions, because a run that uses no pullback must not leave one in
        // the registry.
        EXPECT_EQ(store.EntryExists(kPullback), c.storedPullback != 0);
        if (c.storedPullback != 0) {
            EXPECT_EQ(store.GetIntegerFromRegistry(kPullback), c.storedPullback);
        }
        // The polygon row must report its layer. The name is looked up as the engine would show
        // it, so the test does not depend on its spelling.
        EXPECT_EQ(linesOf(*engine->FStatusReportList),
                  c.maskPolygons ? std::vector<std::string>{GetLayerNameOfV7Layer(pcb.board, LayerFromV6(eV6_TopSolder)) +
                                                      " has Polygon"}
                           : std::vector<std::string>{});
        EXPECT_EQ(linesOf(*engine->FErrorReportList), std::vector<std::string>{});
    }
    // The switch itself is read by the runs and must still be there after them.
    EXPECT_TRUE(store.EntryExists(kRules));
}

TEST_F(LayerProcessing, AnEmptySecondMaskListIsRemovedAndTheFirstKeepsItsProperties)
{
    auto engine = newEngine();
    engine->fMultiLayerObjectList->fPcbProfile.Clear();  // nothing to cut the openings from
    TOutlineLists group;
    auto opening = std::make_shared<TBoardOutlineObjectList>();
    opening->fListName = "BottomSolderMask";
    opening->fTop = false;
    opening->AddRectangleAsLines(0, 0, 10 * kMil, 10 * kMil, 0);
    group.Add(opening);
    // Two empty lists follow, to show that the second place is the one cleared: three lists go in
    // and two remain, of which the last is still empty.
    group.Add(std::make_shared<TBoardOutlineObjectList>());
    group.Add(std::make_shared<TBoardOutlineObjectList>());
    engine->SynthesiseSolderMask(false, group);
    ASSERT_EQ(group.Count(), 2);
    EXPECT_EQ(group.GetRecord(0)->fListName, "BottomSolderMask");
    // With no board to cut from, the opening keeps its four lines as well as its name.
    EXPECT_EQ(group.GetRecord(0)->Count(), 4);
}

// --- Keepouts and height rules ---

TEST_F(LayerProcessing, KeepoutAndHeightRuleListsHoldElementsOnlyAndAreCutToARigidFlexBoard)
{
    // A top keepout and a top height rule's room straddle the right edge of the current board at
    // 1000 mil; the bottom side of the last element has a keepout inside and a rule inside.
    pcb.AddRegion(PcbBoardFixture::rectangle(kOx + 800 * kMil, kOy + 100 * kMil, kOx + 1200 * kMil, kOy + 200 * kMil),
                  {}, TopLayerValue())
        ->SetState_IsKeepout(true);
    pcb.AddRegion(PcbBoardFixture::rectangle(kOx + 100 * kMil, kOy + 100 * kMil, kOx + 200 * kMil, kOy + 200 * kMil),
                  {}, BottomLayerValue())
        ->SetState_IsKeepout(true);
    pcb.AddRoom("Wide", kOx + 800 * kMil, kOy + 300 * kMil, kOx + 1200 * kMil, kOy + 400 * kMil);
    pcb.AddRoom("Under", kOx + 100 * kMil, kOy + 300 * kMil, kOx + 200 * kMil, kOy + 400 * kMil, BottomLayerValue());
    // A second room on the top side, wholly inside the current board. It lets the test see that a
    // cut handles each rule by itself.
    pcb.AddRoom("Inner", kOx + 100 * kMil, kOy + 500 * kMil, kOx + 200 * kMil, kOy + 600 * kMil);
    pcb.AddHeightRule("WideRule", "WithinRoom('Wide')", 90000);
    pcb.AddHeightRule("InnerRule", "WithinRoom('Inner')", 30000);
    pcb.AddHeightRule("UnderRule", "WithinRoom('Under')", 40000);
    auto engine = newEngine();
    const int last = engine->fMultiLayerObjectList->Count() - 1;

    // Element 0 has no bottom keepout list: an empty side adds nothing.
    TOutlineLists keepouts;
    engine->ProcessPcbKeepouts(0, keepouts);
    // Element 1 lies between the outer ones and must add nothing, so the top and the bottom
    // keepout are all that three calls give.
    engine->ProcessPcbKeepouts(1, keepouts);
    engine->ProcessPcbKeepouts(last, keepouts);
    EXPECT_EQ(listNames(keepouts), (std::vector<std::string>{"TopKeepouts", "BottomKeepouts"}));
    TOutlineLists rules;
    engine->ProcessPcbHeightRules(0, rules);
    engine->ProcessPcbHeightRules(last, rules);
    // The two top rules come in the order in which they were added, followed by the bottom one.
    EXPECT_EQ(listNames(rules), (std::vector<std::string>{"WideRule", "InnerRule", "UnderRule"}));

    // The current board of a rigid-flex board ends at 1000 mil.
    engine->fIsRigidFlexPcb = true;
    auto& profile = engine->fMultiLayerObjectList->fPcbProfile;
    profile.Clear();
    // The profile is origin-relative and scaled, so the factor has to be put on both sizes: 1000
    // by 3000 mil in board terms.
    profile.AddRectangleAsLines(0, 0, 1000 * kMil * kScale, 3000 * kMil * kScale, 0);
    // Name, side, body height and area of a list in one string, so that the cut and the properties
    // it must keep are checked together.
    const auto cuts = [](const TOutlineLists& lists) {
        std::vector<std::string> out;
        for (const auto& list : lists) {
            TOutlineLists one;
            one.Add(list);
            out.push_back(list->fListName + (list->fTop ? " top " : " bottom ") + std::to_string(std::lround(list->fBodyHeight)) +
                          " " + std::to_string(std::lround(coveredArea(one) / kMil2)));
        }
        return out;
    };
    TOutlineLists cutKeepouts;
    engine->ProcessPcbKeepouts(0, cutKeepouts);
    engine->ProcessPcbKeepouts(last, cutKeepouts);
    // The top keepout runs from 800 to 1200 mil and loses its half beyond 1000: 200 by 100 mil,
    // 20,000 square mil, remain of 40,000. The bottom one lies inside and keeps its 10,000.
    EXPECT_EQ(cuts(cutKeepouts), (std::vector<std::string>{"TopKeepouts top 10000 20000",
                                                           "BottomKeepouts bottom 10000 10000"}));
    TOutlineLists cutRules;
    engine->ProcessPcbHeightRules(0, cutRules);
    engine->ProcessPcbHeightRules(last, cutRules);
    // Every rule keeps its own name and height, not only the first of a side.
    EXPECT_EQ(cuts(cutRules), (std::vector<std::string>{"WideRule top 90000 20000", "InnerRule top 30000 10000",
                                                        "UnderRule bottom 40000 10000"}));

    // A rule whose room lies outside the current board is dropped.
    profile.Clear();
    // The board now ends at 500 mil, and the room "Wide" starts at 800, so nothing of it is left.
    // "Inner" ends at 200 mil and stays.
    profile.AddRectangleAsLines(0, 0, 500 * kMil * kScale, 3000 * kMil * kScale, 0);
    TOutlineLists outside;
    engine->ProcessPcbHeightRules(0, outside);
    EXPECT_EQ(listNames(outside), std::vector<std::string>{"InnerRule"});
}

}  // namespace

namespace {

// --- The flow on the sample board ---

class LayerProcessingOnTheSample : public testsupport::SampleBoardTest {
protected:
    // An engine on the sample board with pads, vias and tracks switched on, the three features
    // that are combined into conductors. The profile is scaled as in the fixture above.
    std::unique_ptr<Engine> newEngine()
    {
        auto engine = holetests::NewHoleEngine();
        engine->fTargetAppScaleFactor = kScale;
        engine->GetBoardOutlineOnlyAndScale(kScale);
        changeSettings(*engine, [](TRunSettings& s) { s.FDoPads = s.FDoVias = s.FDoTracks = true; });
        return engine;
    }
};

TEST_F(LayerProcessingOnTheSample, ConductorsAreTheUnionOfTheSidesPadsViasAndTracks)
{
    // The conductors are checked against a union made here from the same features, gathered
    // separately. Areas and numbers of shapes must agree on all sides of the stack that have
    // copper of this kind.
    auto engine = newEngine();
    // Counts the sides really compared, since a side without features is skipped and a loop of
    // skips would otherwise pass.
    int sides = 0;
    for (int i = 0; i < engine->fMultiLayerObjectList->Count(); ++i) {
        SCOPED_TRACE("element " + std::to_string(i));
        TGroupSet combined;
        engine->GetCopperPcbFeatureLists(i, true, false, combined);
        TGroupSet separate;
        // The same features that GetCopperPcbFeatureLists combines, taken one by one without
        // combining.
        for (const TOutliningAction action : {olPADS, olVIAS, olTRACKS})
            for (const bool top : {true, false})
                engine->ProcessLayer(i, action, top, false, separate);
        for (const bool top : {true, false}) {
            // The side is read from the first list of a group, and the lists are copied, because
            // the steps below rewrite them.
            TOutlineLists expected;
            for (const auto& group : separate)
                if (group->GetRecord(0)->fTop == top)
                    TBoardOutlineObjectList::AddListsToObjectListFromObjectList(*group, expected);
            std::shared_ptr<TOutlineLists> conductors;
            for (const auto& group : combined)
                if (group->GetRecord(0)->fListName == (top ? "TopConductors" : "BottomConductors"))
                    conductors = group;
            if (expected.Count() == 0) {
                // A side without pads, vias or tracks must have no conductor group, not even an
                // empty one.
                EXPECT_FALSE(conductors);
                continue;
            }
            ASSERT_TRUE(conductors);
            // The lists are stroked, united, and their lines turned back into arcs. The order is
            // needed: the union works on the stroked shapes, and the arcs are sought in its
            // result.
            TBoardOutlineObjectList::StrokeObjectListsWithSweepAngle(expected, 2000, 15);
            ASSERT_TRUE(ClipByFirstUnion(expected));
            TBoardOutlineObjectList::LinesToArcsForLists(expected, 1000, false);
            const double area = coveredArea(expected);
            EXPECT_GT(area, 0);
            // The tolerance is relative, a hundred-millionth of the area, so both ways have to
            // give practically the same contours.
            EXPECT_NEAR(coveredArea(*conductors), area, area * 1e-8);
            // Equal areas could still hide shapes that were split or joined differently, so the
            // number of loops is compared too.
            EXPECT_EQ(conductors->Count(), expected.Count());
            ++sides;
        }
    }
    EXPECT_GE(sides, 2);
}

TEST_F(LayerProcessingOnTheSample, TheTopMaskIsTheProfileLessItsOpenings)
{
    auto engine = newEngine();
    TGroupSet groups;
    engine->ProcessTopAndBottomLayerItems(0, olSOLDERMASK, groups);
    // Element 0 carries one outer side on this board, so there is a single mask group.
    ASSERT_EQ(groups.Count(), 1);
    TOutlineLists openings;
    // The openings are fetched as they come from the board, before a mask is made of them.
    ASSERT_TRUE(engine->GetOutlineListsFromAltium(0, olSOLDERMASK, true, false, true, openings));
    TOutlineLists profile;
    TBoardOutlineObjectList::AddListToObjectList(engine->fMultiLayerObjectList->fPcbProfile, profile);
    // The profile is held at kScale, while mask and openings are in board units. The factor is
    // applied to a copy, and the engine's profile stays as it is.
    profile[0]->ApplyFactorExtended(1.0 / kScale);
    const double board = coveredArea(profile), open = coveredArea(openings);
    // Without any opening the comparison below would hold for a mask that was never cut.
    ASSERT_GT(open, 0);
    // One loop for each opening and one for the board's outline, so openings may neither merge nor
    // get lost.
    EXPECT_EQ(groups[0]->Count(), openings.Count() + 1);
    // The tolerance is a thousandth of the openings' area, not of the board's. Against the much
    // larger board, a missing opening could otherwise go unnoticed.
    EXPECT_NEAR(coveredArea(*groups[0]), board - open, open * 1e-3);
}

}  // namespace
