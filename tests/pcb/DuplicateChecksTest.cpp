/*
 * Checks the handling of duplicate board primitives at three levels: the test on one pair, the
 * searches that gather duplicates for a source list or for one kind and layer, and the clean-up
 * that deletes duplicate tracks and arcs. Boards placed by hand fix the tolerance limits, the
 * order of results, the log lines and the progress recorded by the simulated client. The last test
 * fills boards at random and compares both searches with a direct search written here. Order
 * matters throughout: a primitive already in the result no longer acts as a reference, so the
 * earlier one of a pair stays out of it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "pcb/BoardIterators.h"
#include "pcb/DuplicateChecks.h"
#include "platform/host/sim/SimClient.h"
#include "support/BoardUnits.h"
#include "support/InterfaceListIds.h"
#include "support/PcbBoardFixture.h"
#include "support/SyntheticBoard.h"

namespace {

using testsupport::PcbBoardFixture;


using testsupport::IdsOf;

// Copies the log into standard strings, so that one EXPECT_EQ covers the number of lines, their
// text and their order.
std::vector<std::string> linesOf(const rtl::TStringList& log) { return {log.begin(), log.end()}; }

using testsupport::kMil;

using Runs = std::vector<sim::SimProgressRun>;

// GoogleTest builds a new fixture for each test, so the progress runs and batch calls recorded by
// the client start empty every time and can be compared as complete lists.
class DuplicateChecksTest : public ::testing::Test {
protected:
    PcbBoardFixture f;
    std::shared_ptr<sim::SimClient> client = std::make_shared<sim::SimClient>();
    // Must stay declared after client, which its initializer uses. Members are destroyed in
    // reverse order, so the scope ends while the fixture still holds the client.
    ScopedHostClient clientScope{client};
};

// The clean-up of one layer: what stays, what goes and what the log says.
TEST_F(DuplicateChecksTest, DeleteDuplicateTracksAndArcsKeepsTheFirstOfEachGroup)
{
    // An empty log together with an empty deleted list means that the clean-up must leave the
    // board as it was.
    struct Case {
        const char* name;
        // Places the primitives; the board keeps them in this order.
        std::function<void(PcbBoardFixture&)> place;
        std::vector<std::string> log;
        std::vector<int> deleted;  // indexes in board order
    };
    const TCoord x = 100 * kMil;
    const TCoord y = 200 * kMil;
    const TCoord len = 100 * kMil;
    // Only the start point moves with dx; the end stays at x + len. The cases with 1000 and 1001
    // therefore test the distance limit on a single coordinate.
    const auto track = [=](TCoord dx = 0, TV7_Layer layer = TopLayerValue()) {
        return [=](PcbBoardFixture& b) { b.AddTrack(x + dx, y, x + len, y, 100000, layer); };
    };
    // Centre and radius are fixed, so two arcs from here differ in their angles alone.
    const auto arc = [=](double start, double end) {
        return [=](PcbBoardFixture& b) { b.AddArc(x, y, 50 * kMil, start, end); };
    };
    // Runs the parts in the order given, which makes a part's position in the list its index in
    // Case::deleted. The parts are captured by value because the returned function runs long after
    // the argument is gone.
    const auto all = [](std::vector<std::function<void(PcbBoardFixture&)>> parts) {
        return [parts](PcbBoardFixture& b) {
            for (const auto& p : parts)
                p(b);
        };
    };
    // The angle limit of the clean-up lies above 1.9 and excludes 2.0, unlike the distance limit,
    // which includes 1000. In "tracks then arcs" the board order is arc 0, track 1, arc 2, track
    // 3: the tracks are handled and logged first, yet the deleted indexes read 2, 3 because they
    // are gathered in board order.
    const std::vector<Case> cases = {
        {"two identical tracks", all({track(), track()}), {"Deleted 1 duplicate Tracks"}, {1}},
        {"three identical tracks", all({track(), track(), track()}), {"Deleted 2 duplicate Tracks"}, {1, 2}},
        {"reversed track",
         [=](PcbBoardFixture& b) {
             // The two tracks cover the same line with start and end swapped. They must both stay,
             // as ends are matched start to start and end to end.
             b.AddTrack(x, y, x + len, y);
             b.AddTrack(x + len, y, x, y);
         },
         {},
         {}},
        {"ends 1000 apart", all({track(), track(1000)}), {"Deleted 1 duplicate Tracks"}, {1}},
        {"ends 1001 apart", all({track(), track(1001)}), {}, {}},
        {"same track on another layer", all({track(), track(0, BottomLayerValue())}), {}, {}},
        {"arcs 1.9 degrees apart", all({arc(10, 90), arc(11.9, 91.9)}), {"Deleted 1 duplicate Arcs"}, {1}},
        {"arcs 2.0 degrees apart", all({arc(10, 90), arc(12, 90)}), {}, {}},
        {"tracks then arcs", all({arc(0, 90), track(), arc(0, 90), track()}),
         {"Deleted 1 duplicate Tracks", "Deleted 1 duplicate Arcs"}, {2, 3}},
        {"nothing on the layer", all({track(0, BottomLayerValue())}), {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a board of its own, since leftovers of an earlier case would shift the
        // indexes and add duplicates.
        PcbBoardFixture b;
        c.place(b);
        // Handles are taken before the clean-up, while every primitive is still on the board. They
        // keep the removed ones alive and preserve the original indexes.
        std::vector<std::shared_ptr<IPCB_Primitive>> before;
        for (const auto& object : b.board->Objects())
            before.push_back(object->Handle());
        rtl::TStringList log;
        DeleteDuplicateTracksAndArcs(b.board, TopLayerValue(), log);
        EXPECT_EQ(linesOf(log), c.log);
        std::vector<int> deleted;
        // A primitive that has been removed no longer reports a board, which is how the deleted
        // ones are told from the kept ones.
        for (size_t i = 0; i < before.size(); ++i)
            if (!before[i]->Board())
                deleted.push_back(static_cast<int>(i));
        EXPECT_EQ(deleted, c.deleted);
    }
}

TEST_F(DuplicateChecksTest, PairTestsOfEveryKind)
{
    using Maker = std::function<std::shared_ptr<IPCB_Primitive>(PcbBoardFixture&)>;
    // The makers run on the case's own board, p before q, and the handles they return are the pair
    // under test.
    struct Case {
        const char* name;
        Maker p;
        Maker q;
        bool duplicates;
    };
    const auto fill = [](double rotation) -> Maker {
        return [=](PcbBoardFixture& b) { return b.AddFill(0, 0, 200000, 100000, rotation)->Handle(); };
    };
    const auto text = [](const std::string& s, TCoord dx = 0) -> Maker {
        return [=](PcbBoardFixture& b) { return b.AddText(100000 + dx, 100000, s)->Handle(); };
    };
    const auto region = [](std::vector<sim::SimPoint> points) -> Maker {
        return [=](PcbBoardFixture& b) { return b.AddRegion(points)->Handle(); };
    };
    const auto pad = [](TCoord x, TShape shape) -> Maker {
        return [=](PcbBoardFixture& b) { return b.AddPad(x, 0, 60000, 60000, shape, 30000)->Handle(); };
    };
    const auto via = [](TCoord y) -> Maker {
        return [=](PcbBoardFixture& b) { return b.AddVia(0, y, 50000, 25000)->Handle(); };
    };
    // Stands for a missing primitive. As each pair is tested both ways round, the empty handle is
    // passed once as the second argument and once as the first.
    const Maker none = [](PcbBoardFixture&) { return std::shared_ptr<IPCB_Primitive>(); };
    const auto square = PcbBoardFixture::rectangle(0, 0, 100000, 100000);
    auto extraPoint = square;
    // The added point lies within the extent of the square, so the bounding rectangle is unchanged
    // and the difference has to be found in the points themselves.
    extraPoint.insert(extraPoint.begin() + 1, sim::SimPoint{50000, 0});
    const auto moved = PcbBoardFixture::rectangle(200000, 0, 300000, 100000);
    const std::vector<Case> cases = {
        {"fills turned 0 and 0.5 degrees", fill(0), fill(0.5), true},
        {"fills turned 0 and 1.5 degrees", fill(0), fill(1.5), false},
        {"texts R1 and R1", text("R1"), text("R1"), true},
        {"texts R1 and r1", text("R1"), text("r1"), false},
        {"texts R1 1001 apart", text("R1"), text("R1", 1001), false},
        {"same region", region(square), region(square), true},
        {"region with an extra point", region(square), region(extraPoint), false},
        {"region moved", region(square), region(moved), false},
        {"pads of other shapes at one place", pad(0, eRounded), pad(1000, eRectangular), true},
        {"pads 1001 apart", pad(0, eRounded), pad(1001, eRounded), false},
        {"vias 1000 apart", via(0), via(1000), true},
        {"vias 1001 apart", via(0), via(1001), false},
        {"a pad and a via at one place", pad(0, eRounded), via(0), false},
        {"empty handle", fill(0), none, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PcbBoardFixture b;
        const auto p = c.p(b);
        const auto q = c.q(b);
        // Distance tolerance 1000 and angle tolerance 1.0, so 0.5 degrees passes and 1.5 does not.
        // The swapped call below requires the answer not to depend on the order of the pair.
        EXPECT_EQ(PrimitivesAreDuplicates(p, q, 1000, 1.0), c.duplicates);
        EXPECT_EQ(PrimitivesAreDuplicates(q, p, 1000, 1.0), c.duplicates);
    }
    // Components and other kinds are never duplicates, not even of themselves.
    const auto component = f.AddComponent("U1", "SOIC8", 0, 0)->Handle();
    EXPECT_FALSE(PrimitivesAreDuplicates(component, component, 1000, 1.0));
}

TEST_F(DuplicateChecksTest, TolerancesAndKindNames)
{
    // Magnitudes are compared, inclusively, also at the ends of the 32-bit range.
    EXPECT_TRUE(ValuesWithinTolerance(-5, 5, 0));
    EXPECT_TRUE(ValuesWithinTolerance(100, 1100, 1000));
    EXPECT_FALSE(ValuesWithinTolerance(100, 1101, 1000));
    // The magnitudes are 2147483648 and 2147483647, which differ by exactly 1. The first does not
    // fit in a signed 32-bit integer, so the comparison needs a wider or unsigned type.
    EXPECT_TRUE(ValuesWithinTolerance(INT_MIN, INT_MAX, 1));
    // The difference is 2147483648, one more than the tolerance INT_MAX; a magnitude that wrapped
    // to a negative value could wrongly pass.
    EXPECT_FALSE(ValuesWithinTolerance(INT_MIN, 0, INT_MAX));
    // The difference is 90.0, equal to the tolerance, and counts as within it; 90.1 on the next
    // line does not.
    EXPECT_TRUE(AnglesWithinTolerance(0.2, 90.2, 90.0));
    EXPECT_FALSE(AnglesWithinTolerance(0.2, 90.3, 90.0));

    std::string name = "unchanged";
    // For a kind without a name the string is left untouched, so callers must give it a sensible
    // value beforehand.
    ObjectKindName(static_cast<TObjectId>(27), name);
    EXPECT_EQ(name, "unchanged");
    const std::vector<std::pair<TObjectId, std::string>> names = {
        {eNoObject, "NoObject"},
        {eArcObject, "Arcs"},
        {eTrackObject, "Tracks"},
        {eTextObject, "Text"},
        {eDifferentialPairObject, "Diff. Pairs"},
        {eBoardObject, "Baord"},
        {eBoardOutlineObject, "BoardOutline"}};
    // The string is reused from one kind to the next. A kind that failed to set it would still
    // show the previous name and fail the comparison.
    for (const auto& [kind, expected] : names) {
        ObjectKindName(kind, name);
        EXPECT_EQ(name, expected);
    }
}

// The dialog's search: free primitives as the source, the whole board as candidates.
TEST_F(DuplicateChecksTest, ListSearchFindsComponentMembersAndReportsProgress)
{
    const auto component = f.AddComponent("U1", "SOIC8", 0, 0);
    const auto member = f.AddTo(component, f.AddTrack(0, 0, 100 * kMil, 0));
    const auto free = f.AddTrack(0, 0, 100 * kMil, 0);
    const auto pad = f.AddPad(500 * kMil, 0, 60000, 60000, eRounded, 30000);
    const auto samePad = f.AddPad(500 * kMil, 0, 80000, 80000, eRectangular, 30000);
    TInterfaceList source;
    CollectFreeBoardPrimitives(f.board, source, TObjectSet{eTrackObject, ePadObject},
                               TV6_LayerSet{eV6_TopLayer, eV6_MultiLayer});
    // The search has to step over an empty entry in the source. IdsOf shows it as "(empty)".
    source.insert(source.begin(), nullptr);
    ASSERT_EQ(IdsOf(source), (std::vector<std::string>{"(empty)", free->GetState_UniqueId(), pad->GetState_UniqueId(),
                                                       samePad->GetState_UniqueId()}));
    TInterfaceList result;
    // The free track finds the component's track although that one is not in the source. The first
    // pad then finds the second, which is in the result by the time its turn comes and so does not
    // report the first pad in return.
    FindDuplicatesInList(f.board, 0, source, result, 1.0, 1000);
    EXPECT_EQ(IdsOf(result), (std::vector<std::string>{member->GetState_UniqueId(), samePad->GetState_UniqueId()}));

    // A result that already holds a primitive keeps it and no longer takes it as a reference.
    TInterfaceList prefilled{pad->Handle()};
    // With pad already in the result, it is not used as a reference and samePad is never found
    // through it. When samePad is the reference, pad is not added a second time, leaving only the
    // component's track to append.
    FindDuplicatesInList(f.board, TopLayerValue(), source, prefilled, 1.0, 1000);
    EXPECT_EQ(IdsOf(prefilled), (std::vector<std::string>{pad->GetState_UniqueId(), member->GetState_UniqueId()}));

    // Nothing at all without a board.
    FindDuplicatesInList(nullptr, 0, source, result, 1.0, 1000);
    // Both runs count 4, the length of the source with its empty entry included. The call without
    // a board leaves no run at all.
    EXPECT_EQ(client->ProgressRuns(), (Runs{{"Finding duplicates on All Layers", 4, 4, true},
                                            {"Finding duplicates on Top Layer", 4, 4, true}}));
}

TEST_F(DuplicateChecksTest, ObjectSearchOfOneKindOnOneLayer)
{
    const auto component = f.AddComponent("U1", "SOIC8", 0, 0);
    const auto member = f.AddTo(component, f.AddTrack(0, 0, 100 * kMil, 0));
    const auto free = f.AddTrack(0, 0, 100 * kMil, 0);
    f.AddTrack(0, 0, 100 * kMil, 0, 100000, BottomLayerValue());
    TInterfaceList result;
    // With true, only free tracks act as references, but component tracks remain candidates. The
    // copy on the bottom layer must not turn up in either search.
    FindDuplicateObjects(f.board, eTrackObject, TopLayerValue(), true, 0.0, 1000, result);
    EXPECT_EQ(IdsOf(result), (std::vector<std::string>{member->GetState_UniqueId()}));
    result.clear();
    // Now both top layer tracks are references. The component's track comes first and finds the
    // free one, which is then in the result and cannot report the component's track in turn.
    FindDuplicateObjects(f.board, eTrackObject, TopLayerValue(), false, 0.0, 1000, result);
    EXPECT_EQ(IdsOf(result), (std::vector<std::string>{free->GetState_UniqueId()}));

    // In the clean-up the later one in board order goes, even when it is the free one.
    rtl::TStringList log;
    DeleteDuplicateTracksAndArcs(f.board, TopLayerValue(), log);
    EXPECT_TRUE(member->Board() && !free->Board());
    // The counts are the numbers of references: 1 free track, then 2 tracks in all, then the
    // clean-up with 2 tracks followed by 0 arcs. The arc pass is recorded even with nothing to
    // search.
    EXPECT_EQ(client->ProgressRuns(), (Runs{{"Finding duplicate Tracks on Top Layer", 1, 1, true},
                                            {"Finding duplicate Tracks on Top Layer", 2, 2, true},
                                            {"Finding duplicate Tracks on Top Layer", 2, 2, true},
                                            {"Finding duplicate Arcs on Top Layer", 0, 0, true}}));
    // The removal was one batch, closed.
    EXPECT_EQ(client->PcbServer()->BatchCalls().size(), 2u);
    EXPECT_EQ(client->PcbServer()->OpenBatches(), 0);
}

// --- the search against all pairs ---

// The plain search, with no index and no membership set: every object of the board tested on its
// own for each reference, the result searched from its start.
TInterfaceList bruteForce(const sim::SimBoard& board, const TInterfaceList& source, const TObjectId* kind,
                          TV6_Layer layer, double rotationTolerance, TCoord tolerance)
{
    TInterfaceList result;
    // Compares handles, that is object identity, so two different primitives of equal shape remain
    // separate entries.
    const auto inResult = [&result](const std::shared_ptr<IPCB_Primitive>& item) {
        return std::find(result.begin(), result.end(), item) != result.end();
    };
    for (const auto& p : source) {
        if (!p)
            continue;
        // With a null kind, each reference supplies its own kind and layer and the layer argument
        // is ignored. Otherwise the given pair applies to all references.
        const TObjectId k = kind ? *kind : p->GetState_ObjectID();
        const TV6_Layer l = kind ? layer : LayerToV6(p->GetState_V7Layer());
        // Skipping references already in the result makes the outcome depend on order. Take three
        // tracks shifted by 0, 1000 and 2000 with tolerance 1000: the first reports the second,
        // the second is skipped, and the third finds only the second, which is already listed. The
        // third is thus never reported.
        for (const auto& q : testsupport::ScanBoard(board, TObjectSet{k}, TV6_LayerSet{l}, p->BoundingRectangle()))
            if (q != p && !inResult(p) && !inResult(q) && PrimitivesAreDuplicates(p, q, tolerance, rotationTolerance))
                result.push_back(q);
    }
    return result;
}

// Random layers crowded with exact, near and far copies of every kind, some inside components.
class CrowdedBoard : public PcbBoardFixture {
public:
    // The components must exist before the first call of place(), which picks one of them by index
    // 0 to 3. A seed repeats its board within one build, but the order in which arguments draw
    // numbers, and the distribution's algorithm, are left to the compiler and library.
    explicit CrowdedBoard(std::uint32_t seed) : random_(seed)
    {
        for (int i = 0; i < 4; ++i)
            components_.push_back(AddComponent("U" + std::to_string(i), "PKG", 0, 0));
        for (int i = 0; i < 400; ++i)
            place();
    }

private:
    TCoord pick(std::initializer_list<TCoord> values)
    {
        // Values are drawn with equal chance, so repeating one in the list raises its weight: {0,
        // 0, 0, 1} gives 1 in a quarter of the draws. The list must not be empty, as size() - 1
        // would wrap around.
        return values.begin()[std::uniform_int_distribution<size_t>(0, values.size() - 1)(random_)];
    }
    // Few places, so that shapes meet often; offsets on both sides of the tolerances.
    TCoord at() { return pick({100, 101, 102}) * kMil + pick({0, 0, 0, 500, 1000, 1001, 2000, 2001, -1000}); }
    // Adds 0, 0.95 or 1.9 degrees to a base angle. Against the tolerance of 1.0 used below, one
    // step is still a duplicate and two steps are not.
    double angle() { return pick({0, 10, 45, 90}) + pick({0, 0, 1, 2}) * 0.95; }
    TV7_Layer layer() { return pick({TopLayerValue(), TopLayerValue(), BottomLayerValue()}); }

    void place()
    {
        std::shared_ptr<IPCB_Primitive> made;
        switch (pick({0, 1, 2, 3, 4, 5, 6})) {
        case 0:
            made = AddTrack(at(), at(), at() + 50 * kMil, at(), 50000, layer())->Handle();
            break;
        case 1:
            made = AddArc(at(), at(), pick({20, 21}) * kMil + pick({0, 1000, 2001}), angle(), angle() + 90, 50000,
                          layer())->Handle();
            break;
        case 2:
            // About half of the pads go on the multi-layer, the rest on a single layer, so pads
            // turn up in the searches of all three layers.
            made = AddPad(at(), at(), 60000, 60000, eRounded, 0, 0, pick({0, 1}) ? layer() : TV7_Layer(eV6_MultiLayer))
                       ->Handle();
            break;
        case 3:
            made = AddVia(at(), at(), 50000, 25000)->Handle();
            break;
        case 4:
            made = AddText(at(), at(), pick({0, 1}) ? "R1" : "r1", 600000, 0, layer())->Handle();
            break;
        case 5: {
            // Drawn once and kept, because both corners use it. A second draw would change the
            // size of the fill as well as its place.
            const TCoord x = at();
            const TCoord y = at();
            made = AddFill(x, y, x + 30 * kMil, y + 20 * kMil, angle(), layer())->Handle();
            break;
        }
        default: {
            const TCoord x = at();
            const TCoord y = at();
            made = AddRegion(rectangle(x, y, x + 30 * kMil, y + pick({20, 20, 21}) * kMil), {}, layer())->Handle();
            break;
        }
        }
        // Roughly one primitive in four joins a component. It then drops out of the free-only
        // sources but can still be found as a candidate.
        if (pick({0, 0, 0, 1}))
            components_[static_cast<size_t>(pick({0, 1, 2, 3}))]->AddPCBObject(made);
    }

    std::mt19937 random_;
    std::vector<std::shared_ptr<sim::SimComponent>> components_;
};

TEST_F(DuplicateChecksTest, SearchesEqualTheSearchOfAllPairs)
{
    const std::vector<TObjectId> kinds = {eTrackObject, eArcObject, ePadObject, eViaObject,
                                          eTextObject,  eFillObject, eRegionObject};
    // Totals the duplicates of all searches by kind, so that agreement between empty results
    // cannot pass for success.
    std::size_t found = 0;
    for (std::uint32_t seed = 1; seed <= 4; ++seed) {
        CrowdedBoard b(seed);
        for (const TObjectId kind : kinds)
            for (const TV7_Layer layer : {TopLayerValue(), BottomLayerValue(), TV7_Layer(eV6_MultiLayer)})
                for (const bool freeOnly : {false, true}) {
                    SCOPED_TRACE("seed " + std::to_string(seed) + ", kind " + std::to_string(kind) + ", layer " +
                                 std::to_string(layer) + (freeOnly ? ", free" : ", all"));
                    TInterfaceList source;
                    // The reference search needs the same source, in the same order, as
                    // FindDuplicateObjects gathers for itself; the flag passed below must match
                    // this choice.
                    if (freeOnly)
                        CollectFreeBoardPrimitives(b.board, source, TObjectSet{kind}, TV6_LayerSet{LayerToV6(layer)});
                    else
                        CollectBoardPrimitives(b.board, source, TObjectSet{kind}, TV6_LayerSet{LayerToV6(layer)});
                    TInterfaceList result;
                    FindDuplicateObjects(b.board, kind, layer, freeOnly, 1.0, 1000, result);
                    // The lists are compared as sequences, so the search must also return its
                    // finds in the order of the direct search, not merely the same set.
                    EXPECT_EQ(IdsOf(result),
                              IdsOf(bruteForce(*b.board, source, &kind, LayerToV6(layer), 1.0, 1000)));
                    found += result.size();
                }
        // The dialog's search over every kind at once, each reference on its own layer.
        TInterfaceList source;
        CollectFreeBoardPrimitives(b.board, source, TObjectSet::Range(eArcObject, eRegionObject),
                                   TV6_LayerSet::Range(eV6_TopLayer, eV6_ViaHoleLayer));
        TInterfaceList result;
        FindDuplicatesInList(b.board, 0, source, result, 1.0, 1000);
        // The null kind makes each reference use its own kind and layer, so eV6_NoLayer is only a
        // filler here.
        EXPECT_EQ(IdsOf(result), IdsOf(bruteForce(*b.board, source, nullptr, eV6_NoLayer, 1.0, 1000)));
    }
    // The boards are crowded enough for the comparison to mean something.
    EXPECT_GT(found, 200u);
}

}  // namespace
