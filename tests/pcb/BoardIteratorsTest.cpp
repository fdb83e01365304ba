/*
 * Exercises the routines that gather primitives from boards, components, footprints and libraries
 * into a list, and those that answer yes or no about them. Most tests build a small simulated
 * board, run a routine and compare the unique ids in the list with the expected ones, so order
 * counts as well as content. Others check what happens to entries already in the list, what null
 * owners do, and that the count of live iterators returns to its starting value even after a
 * failure. The last test compares area queries with a plain scan of random boards while their
 * objects change.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "pcb/BoardIterators.h"
#include "platform/host/sim/SimIterators.h"
#include "rtl/Exception.h"
#include "support/PcbBoardFixture.h"
#include "support/SyntheticBoard.h"

namespace {

using testsupport::PcbBoardFixture;

// Ids make a failed comparison readable where pointers would not. A null entry becomes a visible
// marker instead of being dereferenced, so its place in the list can be checked too.
std::vector<std::string> idsOf(const TInterfaceList& list)
{
    std::vector<std::string> ids;
    for (const auto& item : list)
        ids.push_back(item ? item->GetState_UniqueId() : std::string("(empty)"));
    return ids;
}

// Builds the expected side of a comparison. The braces keep the ids in argument order, so the
// arguments must be given in the order the routine should find them; none may be null.
template <class... Objects>
std::vector<std::string> ids(const Objects&... objects)
{
    return {objects->GetState_UniqueId()...};
}

const TV6_LayerSet kAllLayers = TV6_LayerSet::Range(eV6_TopLayer, eV6_ViaHoleLayer);

TEST(BoardIterators, AllPrimitivesIncludeComponentMembersFreeOnesDoNot)
{
    PcbBoardFixture f;
    const auto a = f.AddTrack(0, 0, 100000, 0);
    const auto component = f.AddComponent("U1", "SOIC8", 500000, 500000);
    // The member is made between the two free tracks, so the expected order a, member, b shows
    // that the list follows the order of creation and does not group by owner.
    const auto member = f.AddTo(component, f.AddTrack(500000, 500000, 600000, 500000));
    const auto b = f.AddTrack(0, 100000, 100000, 100000);
    TInterfaceList list;
    CollectBoardPrimitives(f.board, list, TObjectSet{eTrackObject}, TV6_LayerSet{eV6_TopLayer});
    EXPECT_EQ(idsOf(list), ids(a, member, b));
    // The list still holds three tracks from the call before. Getting just a and b means the
    // routine clears it first.
    CollectFreeBoardPrimitives(f.board, list, TObjectSet{eTrackObject}, TV6_LayerSet{eV6_TopLayer});
    EXPECT_EQ(idsOf(list), ids(a, b));
    CollectComponentPrimitives(component, list, TObjectSet{eTrackObject}, TV6_LayerSet{eV6_TopLayer});
    EXPECT_EQ(idsOf(list), ids(member));
    // Asking for texts as well brings in the component's name and comment, which come ahead of the
    // track added to it later.
    CollectComponentPrimitivesAllLayers(component, list, TObjectSet{eTrackObject, eTextObject});
    EXPECT_EQ(idsOf(list), ids(component->Name(), component->Comment(), member));
    // The component itself belongs to no component.
    CollectFreeBoardPrimitives(f.board, list, TObjectSet{eComponentObject}, kAllLayers);
    EXPECT_EQ(idsOf(list), ids(component));
}

// An object counts as selected through its own flag or through that of its component. Being a
// keepout or a piece of a polygon overrules both, so such objects are set up here with a flag that
// would otherwise let them in.
TEST(BoardIterators, SelectionRuleTakesComponentsMembersButNeverKeepoutsOrPolygonPieces)
{
    PcbBoardFixture f;
    const auto selected = f.AddTrack(0, 0, 100000, 0);
    selected->SetState_Selected(true);
    const auto plain = f.AddTrack(0, 0, 100000, 0);
    const auto keepout = f.AddTrack(0, 0, 100000, 0);
    keepout->SetState_Selected(true);
    keepout->SetState_IsKeepout(true);
    const auto polygon = f.AddPolygon(0, 0, 1000000, 1000000);
    const auto piece = std::dynamic_pointer_cast<sim::SimRegion>(polygon->Members().front());
    piece->SetState_Selected(true);
    const auto component = f.AddComponent("U1", "SOIC8", 0, 0);
    const auto pad = f.AddTo(component, f.AddPad(0, 0, 500000, 500000, eRounded, 0, 0, TopLayerValue()));
    const auto memberKeepout = f.AddTo(component, f.AddTrack(0, 0, 100000, 0));
    memberKeepout->SetState_IsKeepout(true);
    const auto otherComponent = f.AddComponent("U2", "SOIC8", 0, 0);
    const auto selectedPad = f.AddTo(otherComponent, f.AddPad(0, 0, 500000, 500000, eRounded, 0, 0, TopLayerValue()));
    selectedPad->SetState_Selected(true);

    // The rule works on the interface handle, so the lambda lets simulated tracks, pads and
    // regions be passed alike.
    const auto rule = [](const auto& object) { return IsSelectedPrimitive(object->Handle()); };
    EXPECT_TRUE(rule(selected));
    EXPECT_FALSE(rule(plain));
    EXPECT_FALSE(rule(keepout));
    EXPECT_FALSE(rule(piece));
    EXPECT_FALSE(rule(pad));
    EXPECT_TRUE(rule(selectedPad));
    EXPECT_FALSE(IsSelectedPrimitive(nullptr));
    // The one selected pad lies on the top layer, so a search limited to the bottom layer must
    // miss it.
    EXPECT_FALSE(BoardHasSelectedPrimitives(f.board, TObjectSet{ePadObject}, TV6_LayerSet{eV6_BottomLayer}));

    // Selecting the component changes the answer for its pad, whose own flag stays off, but not
    // for its keepout track.
    component->SetState_Selected(true);
    EXPECT_TRUE(rule(pad));
    EXPECT_FALSE(rule(memberKeepout));
    TInterfaceList list;
    // The set allows regions too, so the selected polygon piece is left out by the selection rule
    // and not by its kind.
    CollectSelectedPrimitives(f.board, list, TObjectSet{eTrackObject, ePadObject, eRegionObject}, kAllLayers);
    EXPECT_EQ(idsOf(list), ids(selected, pad, selectedPad));
    EXPECT_TRUE(BoardHasSelectedPrimitives(f.board, TObjectSet{ePadObject}, TV6_LayerSet{eV6_TopLayer}));
}

TEST(BoardIterators, ListsAreClearedOrAppendedAsEachRoutineSays)
{
    PcbBoardFixture f;
    // The vias below end on mid layers 1 to 3 and the plane regions lie on plane layer 1, so the
    // stack needs those layers.
    f.board->Stack()->SetCopperLayers({{TopLayerValue(), "Top Layer", 14000, std::nullopt},
                                       {MidLayerValue(1), "Mid-Layer 1", 7000, std::nullopt},
                                       {MidLayerValue(2), "Mid-Layer 2", 7000, std::nullopt},
                                       {MidLayerValue(3), "Mid-Layer 3", 7000, std::nullopt},
                                       {PlaneLayerValue(1), "GND", 7000, std::nullopt},
                                       {BottomLayerValue(), "Bottom Layer", 14000, std::nullopt}});
    const auto track = f.AddTrack(0, 0, 100000, 0);
    track->SetState_Selected(true);
    const auto through = f.AddVia(0, 0, 200000, 100000);
    const auto toMid3 = f.AddVia(0, 0, 200000, 100000, TopLayerValue(), MidLayerValue(3));
    // This via must not be found for mid layer 2: it covers V6 numbers 1 to 2, and the layer asked
    // for is 3. The buried via covers 3 to 4 and is found, so the ends of a span count as inside
    // it.
    f.AddVia(0, 0, 200000, 100000, TopLayerValue(), MidLayerValue(1));
    const auto buried = f.AddVia(0, 0, 200000, 100000, MidLayerValue(2), MidLayerValue(3));
    // Only the region attached to the split plane is its piece. The next region has the same shape
    // and layer but no owner, so matching by layer alone would wrongly collect it.
    auto plane = sim::SimSplitPlane::Create();
    f.board->AddPCBObject(plane->Handle());
    const auto planePiece = f.AddRegion(PcbBoardFixture::rectangle(0, 0, 1000, 1000), {}, PlaneLayerValue(1));
    plane->AddPiece(planePiece->Handle());
    f.AddRegion(PcbBoardFixture::rectangle(0, 0, 1000, 1000), {}, PlaneLayerValue(1));  // a region of its own
    f.AddPolygon(0, 0, 1000, 1000);                                                      // a piece on another layer

    // A fill fits none of the routines below, so if it is in the list afterwards, it was there
    // before the call.
    const auto sentinel = f.AddFill(0, 0, 1000, 1000)->Handle();
    const TObjectSet tracks{eTrackObject};
    const TV6_LayerSet top{eV6_TopLayer};
    struct Case {
        const char* routine;
        std::function<void(TInterfaceList&)> run;
        std::vector<std::string> added;
        bool appends;
    };
    const Case cases[] = {
        {"CollectBoardPrimitives", [&](TInterfaceList& l) { CollectBoardPrimitives(f.board, l, tracks, top); },
         ids(track), false},
        {"CollectSelectedPrimitives", [&](TInterfaceList& l) { CollectSelectedPrimitives(f.board, l, tracks, top); },
         ids(track), true},
        {"CollectBoardPrimitivesExt off",
         [&](TInterfaceList& l) { CollectBoardPrimitivesExt(f.board, l, tracks, false, top); }, ids(track), false},
        {"CollectBoardPrimitivesExt on",
         [&](TInterfaceList& l) { CollectBoardPrimitivesExt(f.board, l, tracks, true, top); }, ids(track), true},
        // Spans are compared by V6 numbers: top 1, mid layers from 2, bottom 32.
        {"CollectViasSpanningLayer", [&](TInterfaceList& l) { CollectViasSpanningLayer(f.board, l, eV6_MidLayer2); },
         ids(through, toMid3, buried), true},
        {"CollectSplitPlaneRegions", [&](TInterfaceList& l) { CollectSplitPlaneRegions(f.board, plane, l); },
         ids(planePiece), true},
    };
    for (const Case& c : cases) {
        // The list starts with a real entry and a null one. An appending routine must keep both in
        // place, the null included; a clearing one must drop both.
        TInterfaceList list{sentinel, nullptr};
        c.run(list);
        // For an appending routine the old entries come first and the new ones follow; for a
        // clearing one only the new ones remain.
        std::vector<std::string> expected = c.appends ? idsOf({sentinel, nullptr}) : std::vector<std::string>{};
        expected.insert(expected.end(), c.added.begin(), c.added.end());
        EXPECT_EQ(idsOf(list), expected) << c.routine;
    }
}

TEST(BoardIterators, FootprintsAndLibraries)
{
    const auto library = std::make_shared<sim::SimLibrary>(std::make_shared<sim::SimBoard>("C:\\Lib\\Parts.PcbLib"));
    const auto soic = sim::SimLibComponent::Create();
    const auto dip = sim::SimLibComponent::Create();
    library->RegisterComponent(soic);
    library->RegisterComponent(dip);
    TInterfaceList list;
    CollectLibraryComponents(library, list);
    EXPECT_EQ(idsOf(list), ids(soic, dip));

    // Makes a loose pad; it joins the footprint only through the loop below, which also fixes the
    // order the results are compared in.
    const auto padOf = [](TV7_Layer layer, bool selected) {
        auto pad = sim::SimPad::Create();
        pad->SetState_V7Layer(layer);
        pad->SetState_Selected(selected);
        return pad;
    };
    const auto first = padOf(TopLayerValue(), true);
    const auto through = padOf(eV6_MultiLayer, true);
    const auto second = padOf(TopLayerValue(), true);
    const auto unselected = padOf(TopLayerValue(), false);
    const auto bottom = padOf(BottomLayerValue(), true);
    for (const auto& pad : {first, through, second, unselected, bottom})
        soic->AddPCBObject(pad->Handle());
    // The list still holds the two footprints, so this also shows that it is cleared. The routines
    // here differ in where the list stands among their arguments.
    CollectLibComponentPrimitives(soic, TObjectSet{ePadObject}, list);
    EXPECT_EQ(idsOf(list), ids(first, through, second, unselected, bottom));
    // On a layer means the object's own layer: the multi-layer pad is not on the top layer here.
    CollectLibComponentPrimitivesOnLayer(list, soic, TObjectSet{ePadObject}, TopLayerValue());
    EXPECT_EQ(idsOf(list), ids(first, second, unselected));
    TInterfaceList selected;
    // Of the five pads, the layer drops the multi-layer and bottom ones and the selection drops
    // the unselected one, leaving two.
    CollectSelectedLibPrimitivesOnLayer(soic, TObjectSet{ePadObject}, TopLayerValue(), selected);
    EXPECT_EQ(idsOf(selected), ids(first, second));
}

// Only makes a body with a model of the given type. The caller must add it to a component or
// footprint, and the model's other figures are zero because the tests here look at nothing but the
// type.
std::shared_ptr<sim::SimComponentBody> addBody(T3DModelType type)
{
    auto body = sim::SimComponentBody::Create();
    body->SetModel(std::make_shared<sim::SimModel>(sim::SimModelData{type, "part.step", 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    return body;
}

TEST(BoardIterators, BodiesAndGenericModels)
{
    PcbBoardFixture f;
    const auto component = f.AddComponent("U1", "SOIC8", 0, 0);
    const auto extruded = f.AddTo(component, f.AddBody(PcbBoardFixture::rectangle(0, 0, 1000, 1000), 1000));
    TInterfaceList bodies;
    CollectComponentBodies(component, bodies);
    EXPECT_EQ(idsOf(bodies), ids(extruded));
    EXPECT_FALSE(ComponentHasGenericModelBody(component));
    const auto generic = addBody(e3DModelType_Generic);
    // The extruded body stays in the component, so one generic model among others is enough for a
    // yes.
    component->AddPCBObject(generic->Handle());
    EXPECT_TRUE(ComponentHasGenericModelBody(component));

    const auto footprint = sim::SimLibComponent::Create();
    const auto cylinder = addBody(e3DModelType_Cylinder);
    footprint->AddPCBObject(cylinder->Handle());
    EXPECT_FALSE(LibComponentHasGenericModelBody(footprint));
    footprint->AddPCBObject(addBody(e3DModelType_Generic)->Handle());
    EXPECT_TRUE(LibComponentHasGenericModelBody(footprint));
    CollectLibComponentBodies(footprint, bodies);
    // The list held the extruded body from the component. Two entries, not three, mean it was
    // cleared before the footprint's bodies went in.
    EXPECT_EQ(bodies.size(), 2u);

    // A body need not have a model, so the check must test for that before it asks for the type.
    const auto modelless = sim::SimComponentBody::Create();
    EXPECT_FALSE(IsGenericModelBody(modelless));
    EXPECT_FALSE(IsGenericModelBody(nullptr));
}

TEST(BoardIterators, TestsOnTheBoard)
{
    PcbBoardFixture f;
    EXPECT_FALSE(BoardHasTearDrops(f.board, kAllLayers));
    EXPECT_FALSE(BoardHasObjectsOnLayer(f.board, TObjectSet{eArcObject}, eV6_BottomLayer));
    // The track shares the bottom layer with the arc but is no teardrop, so a hit has to come from
    // the arc's own flag.
    f.AddTrack(0, 0, 100000, 0, 100000, BottomLayerValue());
    const auto arc = f.AddArc(0, 0, 100000, 0, 90, 100000, BottomLayerValue());
    auto data = arc->Data();
    data.TearDrop = true;
    arc->SetData(data);
    // Taken before the four questions, two answered yes and two no, so an iterator left behind on
    // either way out would show in the count.
    const int before = sim::LiveIterators();
    EXPECT_TRUE(BoardHasTearDrops(f.board, TV6_LayerSet{eV6_BottomLayer}));
    EXPECT_FALSE(BoardHasTearDrops(f.board, TV6_LayerSet{eV6_TopLayer}));
    EXPECT_TRUE(BoardHasObjectsOnLayer(f.board, TObjectSet{eArcObject}, eV6_BottomLayer));
    EXPECT_FALSE(BoardHasObjectsOnLayer(f.board, TObjectSet{eArcObject}, eV6_TopLayer));
    EXPECT_EQ(sim::LiveIterators(), before);
}

// With no owner a routine must return before it touches the list. This matters most for those that
// normally clear it: a null board leaves the old entries, while a real board without matches would
// leave an empty list.
TEST(BoardIterators, EmptyOwnersLeaveTheListAloneAndTestsFalse)
{
    const auto kept = sim::SimTrack::Create()->Handle();
    // Typed null pointers are used because the routines take different owner interfaces.
    const std::shared_ptr<IPCB_Board> board;
    const std::shared_ptr<IPCB_Component> component;
    const std::shared_ptr<IPCB_LibComponent> footprint;
    const TObjectSet any{eTrackObject};
    const std::function<void(TInterfaceList&)> routines[] = {
        [&](TInterfaceList& l) { CollectBoardPrimitives(board, l, any, kAllLayers); },
        [&](TInterfaceList& l) { CollectFreeBoardPrimitives(board, l, any, kAllLayers); },
        [&](TInterfaceList& l) { CollectPrimitivesInArea(board, l, any, kAllLayers, 0, 0, 1, 1); },
        [&](TInterfaceList& l) { CollectComponentPrimitives(component, l, any, kAllLayers); },
        [&](TInterfaceList& l) { CollectComponentPrimitivesAllLayers(component, l, any); },
        [&](TInterfaceList& l) { CollectComponentBodies(component, l); },
        [&](TInterfaceList& l) { CollectLibraryComponents(nullptr, l); },
        [&](TInterfaceList& l) { CollectLibComponentPrimitives(footprint, any, l); },
        [&](TInterfaceList& l) { CollectLibComponentBodies(footprint, l); },
        [&](TInterfaceList& l) { CollectLibComponentPrimitivesOnLayer(l, footprint, any, TopLayerValue()); },
        [&](TInterfaceList& l) { CollectSelectedPrimitives(board, l, any, kAllLayers); },
        [&](TInterfaceList& l) { CollectSelectedLibPrimitivesOnLayer(footprint, any, TopLayerValue(), l); },
        [&](TInterfaceList& l) { CollectBoardPrimitivesExt(board, l, any, false, kAllLayers); },
        [&](TInterfaceList& l) { CollectBoardPrimitivesExt(board, l, any, true, kAllLayers); },
        [&](TInterfaceList& l) { CollectSplitPlaneRegions(board, nullptr, l); },
        [&](TInterfaceList& l) { CollectViasSpanningLayer(board, l, eV6_TopLayer); },
    };
    for (size_t i = 0; i < std::size(routines); ++i) {
        // Each routine gets a fresh list, so damage done by one cannot hide or cause a failure in
        // the next.
        TInterfaceList list{kept};
        routines[i](list);
        EXPECT_EQ(list, TInterfaceList{kept}) << "routine " << i;
    }
    EXPECT_FALSE(BoardHasSelectedPrimitives(board, any, kAllLayers));
    EXPECT_FALSE(BoardHasObjectsOnLayer(board, any, eV6_TopLayer));
    EXPECT_FALSE(BoardHasTearDrops(board, kAllLayers));
    EXPECT_FALSE(ComponentHasGenericModelBody(component));
    EXPECT_FALSE(LibComponentHasGenericModelBody(footprint));
}

// Runs each routine once normally and once with a host failure in the middle of its walk. The
// count of live iterators must come back to the starting value both times, so release has to
// happen on the exception path as well.
TEST(BoardIterators, NoIteratorSurvivesARoutineEvenWhenTheHostFailsMidWalk)
{
    PcbBoardFixture f;
    const auto component = f.AddComponent("U1", "SOIC8", 0, 0);
    f.AddTo(component, f.AddPad(0, 0, 500000, 500000, eRounded, 0, 0, TopLayerValue()));
    // Bodies, tracks, library footprints and footprint bodies are added in twos or more, so that a
    // walk has to go on past its first object.
    f.AddTo(component, f.AddBody(PcbBoardFixture::rectangle(0, 0, 1000, 1000), 1000));
    f.AddTo(component, f.AddBody(PcbBoardFixture::rectangle(0, 0, 1000, 1000), 1000));
    for (int i = 0; i < 3; ++i)
        f.AddTrack(0, 0, 100000, 0)->SetState_Selected(true);
    const auto library = std::make_shared<sim::SimLibrary>(std::make_shared<sim::SimBoard>("Parts.PcbLib"));
    const auto footprint = sim::SimLibComponent::Create();
    library->RegisterComponent(footprint);
    library->RegisterComponent(sim::SimLibComponent::Create());
    for (int i = 0; i < 2; ++i)
        footprint->AddPCBObject(addBody(e3DModelType_Extruded)->Handle());

    const TObjectSet tracks{eTrackObject};
    TInterfaceList list;
    // The yes or no routines are set up so that the first object cannot settle the answer: the pad
    // is not selected and comes before the selected tracks, no object is made a teardrop, and the
    // bodies are extruded, not generic. A walk that ended at once would not reach the failure.
    const std::function<void()> routines[] = {
        [&] { CollectBoardPrimitives(f.board, list, tracks, kAllLayers); },
        [&] { CollectFreeBoardPrimitives(f.board, list, tracks, kAllLayers); },
        [&] { CollectPrimitivesInArea(f.board, list, tracks, kAllLayers, -1000000, -1000000, 1000000, 1000000); },
        [&] { CollectComponentPrimitivesAllLayers(component, list, TObjectSet{eTextObject}); },
        [&] { CollectComponentBodies(component, list); },
        [&] { CollectLibraryComponents(library, list); },
        [&] { CollectLibComponentBodies(footprint, list); },
        [&] { CollectSelectedPrimitives(f.board, list, tracks, kAllLayers); },
        [&] { BoardHasSelectedPrimitives(f.board, TObjectSet{ePadObject, eTrackObject}, kAllLayers); },
        [&] { BoardHasTearDrops(f.board, kAllLayers); },
        [&] { ComponentHasGenericModelBody(component); },
        [&] { LibComponentHasGenericModelBody(footprint); },
    };
    const int before = sim::LiveIterators();
    for (size_t i = 0; i < std::size(routines); ++i) {
        routines[i]();
        EXPECT_EQ(sim::LiveIterators(), before) << "routine " << i;
        // Lives until the end of the loop body, so the next routine's first run is normal again.
        const sim::ScopedNextObjectFailure failure(1);
        // The exception must reach the caller; a routine that swallowed it and returned a partial
        // list would fail here.
        EXPECT_THROW(routines[i](), rtl::Exception) << "routine " << i;
        EXPECT_EQ(sim::LiveIterators(), before) << "routine " << i << " after the host failed";
    }
}

// Random windows and filters on random boards, again after objects moved, changed layer, left and
// joined: the area query gives what a scan of the whole board gives, object for object, in order.
TEST(BoardIterators, AreaQueriesEqualAScanOfTheBoard)
{
    // The first set spans the whole range of object kinds; the others mix a few kinds each, so
    // filtering by kind is tested together with the window.
    const std::vector<TObjectSet> objectSets = {
        TObjectSet::Range(eNoObject, eBoardOutlineObject), TObjectSet{eTrackObject, eArcObject},
        TObjectSet{ePadObject, eViaObject}, TObjectSet{eRegionObject, eFillObject, ePolyObject},
        TObjectSet{eComponentObject, eTextObject, eComponentBodyObject}};
    // Fixed seeds repeat the same boards and queries on each run, and the failure messages name
    // stage, seed and query.
    for (std::uint32_t seed = 1; seed <= 3; ++seed) {
        testsupport::SyntheticBoard s(1500, seed);
        std::mt19937 random(seed);
        // Draws from 0 to 99, so chance(30) is true for 30 of the 100 values; 0 would never be
        // true and 100 always.
        const auto chance = [&](int percent) { return std::uniform_int_distribution<int>(0, 99)(random) < percent; };
        const auto randomLayers = [&] {
            TV6_LayerSet layers;
            // Top, bottom and multi-layer are included half the time, the others 15 times in 100.
            // The set can come out empty, and then both sides must find nothing.
            for (int v = eV6_TopLayer; v <= eV6_ViaHoleLayer; ++v)
                if (chance(v == eV6_TopLayer || v == eV6_BottomLayer || v == eV6_MultiLayer ? 50 : 15))
                    layers.Include(static_cast<TV6_Layer>(v));
            return layers;
        };
        const auto compare = [&](const char* stage) {
            for (int query = 0; query < 40; ++query) {
                // The share repeats every 4 queries and the object set every 5, so a pairing
                // returns after 20 and the 40 queries cover each one twice. The widened window
                // every 7 and the full layer set every 3 fall differently across them.
                const double share = std::vector<double>{0.0, 0.001, 0.01, 0.2}[static_cast<size_t>(query % 4)];
                TCoordRect w = s.RandomWindow(random, share);
                if (query % 7 == 0)  // a window reaching beyond the board
                    w = TCoordRect{w.left - 5000000, w.bottom, w.right, w.top + 50000000};
                const TObjectSet& objects = objectSets[static_cast<size_t>(query) % objectSets.size()];
                const TV6_LayerSet layers = query % 3 == 0 ? kAllLayers : randomLayers();
                TInterfaceList found;
                // The corners go in reversed, right and top first, so the routine must put them in
                // order itself. Other tests here pass the lower left corner first.
                CollectPrimitivesInArea(s.board, found, objects, layers, w.right, w.top, w.left, w.bottom);
                // A failed assertion leaves only this lambda, so the remaining stages and seeds
                // still run.
                ASSERT_EQ(idsOf(found), idsOf(testsupport::ScanBoard(*s.board, objects, layers, w)))
                    << stage << ", seed " << seed << ", query " << query;
                // Without a window the result must equal a scan over the full integer range. The
                // list still holds the area result, which has to be cleared first.
                CollectBoardPrimitives(s.board, found, objects, layers);
                ASSERT_EQ(idsOf(found), idsOf(testsupport::ScanBoard(*s.board, objects, layers,
                                                                     TCoordRect{INT_MIN, INT_MIN, INT_MAX, INT_MAX})))
                    << stage << ", seed " << seed << ", query " << query;
            }
        };
        compare("as made");

        // Holds the removed objects across rounds, which keeps them alive while they are off the
        // board so that they can be added again.
        std::vector<std::shared_ptr<IPCB_Primitive>> removed;
        for (int round = 0; round < 3; ++round) {
            for (const auto& object : s.board->Objects()) {
                const auto handle = object->Handle();
                // The chance is part of the condition, so a component that loses its draw falls
                // through the track and pad branches and may still be removed by the last one. Of
                // those that are moved, 30 in 100 also change sides.
                if (const auto component = std::dynamic_pointer_cast<IPCB_Component>(handle); component && chance(30)) {
                    component->SetState_XLocation(component->GetState_XLocation() + 3000000);
                    component->SetState_Rotation(component->GetState_Rotation() + 90);
                    if (chance(30))
                        component->SetState_V7Layer(component->GetState_V7Layer() == TopLayerValue() ? BottomLayerValue()
                                                                                                   : TopLayerValue());
                } else if (const auto track = std::dynamic_pointer_cast<IPCB_Track>(handle); track && chance(10)) {
                    // Moves one end only, so the track's extent grows, and grows again if it is
                    // drawn in a later round. An area query working from the old extent would miss
                    // it.
                    track->SetState_X2(track->GetState_X2() + 20000000);
                } else if (const auto pad = std::dynamic_pointer_cast<IPCB_Pad>(handle); pad && chance(10)) {
                    // A multi-layer pad goes to the top layer and any other pad becomes
                    // multi-layer, so layer filters must follow a change made after the pad was
                    // added.
                    pad->SetState_V7Layer(pad->GetState_V7Layer() == eV6_MultiLayer ? TopLayerValue() : eV6_MultiLayer);
                } else if (handle->Board() && chance(4)) {
                    // Reached only while the object still reports a board.
                    s.board->RemovePCBObject(handle);
                    removed.push_back(handle);
                }
            }
            // Entries 0, 3, 6 and so on are added again and the others are left alone, so the next
            // comparison sees objects that left for good beside some that came back.
            for (size_t i = 0; i < removed.size(); i += 3)
                s.board->AddPCBObject(removed[i]);
            compare("after moves and removals");
        }
    }
}

}  // namespace
