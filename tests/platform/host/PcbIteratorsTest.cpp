#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <optional>
#include <string>
#include <vector>

#include "platform/host/sim/SimIterators.h"
#include "rtl/Exception.h"
#include "support/PcbBoardFixture.h"
#include "support/SyntheticBoard.h"

namespace {

using testsupport::PcbBoardFixture;

// The unique ids of what a walk yields, handing the iterator back.
template <class Iterator, class Destroy>
std::vector<std::string> walkIds(const std::shared_ptr<Iterator>& iterator, Destroy destroy)
{
    std::vector<std::string> ids;
    for (auto object = iterator->FirstPCBObject(); object; object = iterator->NextPCBObject())
        ids.push_back(object->GetState_UniqueId());
    destroy(iterator);
    return ids;
}

std::vector<std::string> boardWalk(const std::shared_ptr<sim::SimBoard>& board, std::optional<TObjectSet> objects,
                                   std::optional<TV6_LayerSet> layers, TIterationMethod method = eProcessAll)
{
    const auto iterator = board->BoardIterator_Create();
    if (objects)
        iterator->AddFilter_ObjectSet(*objects);
    if (layers)
        iterator->AddFilter_LayerSet(*layers);
    iterator->AddFilter_Method(method);
    return walkIds(iterator, [&](const auto& it) { board->BoardIterator_Destroy(it); });
}

template <class... Objects>
std::vector<std::string> ids(const Objects&... objects)
{
    return {objects->GetState_UniqueId()...};
}

TEST(PcbIterators, BoardIteratorFiltersByKindLayerAndMethodInBoardOrder)
{
    PcbBoardFixture f;
    const auto topTrack = f.AddTrack(0, 0, 100000, 0);
    const auto throughPad = f.AddPad(0, 0, 500000, 500000, eRounded, 300000);
    const auto smdPad = f.AddPad(0, 0, 500000, 500000, eRectangular, 0, 0, BottomLayerValue());
    const auto blindVia = f.AddVia(0, 0, 200000, 100000, TopLayerValue(), MidLayerValue(1));
    const auto component = f.AddComponent("U1", "SOIC8", 0, 0);
    const auto memberTrack = f.AddTo(component, f.AddTrack(0, 0, 0, 100000, 100000, eV6_TopOverlay));
    const auto room = f.AddRoom("R1", 0, 0, 100000, 100000);
    const auto rule = f.AddHeightRule("H", "All", 1000);
    const auto farLayer = f.AddTrack(0, 0, 100000, 0, 100000, MidLayerValue(31));

    const TObjectSet copper{eTrackObject, ePadObject, eViaObject};
    struct Case {
        std::optional<TObjectSet> objects;
        std::optional<TV6_LayerSet> layers;
        TIterationMethod method;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        // A multi-layer pad is on every copper layer and on the masks; a via on its span and the multi-layer.
        {copper, TV6_LayerSet{eV6_TopLayer}, eProcessAll, ids(topTrack, throughPad, blindVia)},
        {copper, TV6_LayerSet{eV6_MidLayer1}, eProcessAll, ids(throughPad, blindVia)},
        {copper, TV6_LayerSet{eV6_BottomLayer}, eProcessAll, ids(throughPad, smdPad)},
        {copper, TV6_LayerSet{eV6_TopSolder}, eProcessAll, ids(throughPad)},
        {TObjectSet{eTrackObject}, TV6_LayerSet{eV6_TopOverlay}, eProcessAll, ids(memberTrack)},
        {TObjectSet{eTrackObject}, TV6_LayerSet{eV6_TopOverlay}, eProcessFree, {}},
        {TObjectSet{eTrackObject}, std::nullopt, eProcessFree, ids(topTrack, farLayer)},
        // Rules are on every layer, a room on its own.
        {TObjectSet{eRuleObject}, TV6_LayerSet{eV6_Mechanical5}, eProcessAll, ids(rule)},
        {TObjectSet{eRuleObject}, TV6_LayerSet{eV6_TopLayer}, eProcessAll, ids(room, rule)},
        // A layer V6 cannot number is on no V6 layer, but unfiltered walks still meet it.
        {TObjectSet{eTrackObject}, TV6_LayerSet::Range(eV6_TopLayer, eV6_ViaHoleLayer), eProcessAll,
         ids(topTrack, memberTrack)},
        {TObjectSet{}, std::nullopt, eProcessAll, {}},
        {TObjectSet{eTrackObject}, TV6_LayerSet{}, eProcessAll, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(boardWalk(f.board, c.objects, c.layers, c.method), c.expected);

    // Without filters the walk meets every object, members and rules included, in board order.
    std::vector<std::string> all;
    for (const auto& object : f.board->Objects())
        all.push_back(object->State().UniqueId);
    EXPECT_EQ(boardWalk(f.board, std::nullopt, std::nullopt), all);
}

TEST(PcbIterators, WalksFollowMovesRemovalsAndTheStackUnderVias)
{
    PcbBoardFixture f;
    const auto a = f.AddTrack(0, 0, 100000, 0);
    const auto b = f.AddTrack(0, 0, 100000, 0, 100000, BottomLayerValue());
    // A via between two planes that the stack does not hold yet is on the multi-layer only; it stays
    // put while the stack takes the planes in.
    const auto via = f.AddVia(0, 0, 200000, 100000, PlaneLayerValue(2), PlaneLayerValue(3));
    const TV6_LayerSet top{eV6_TopLayer};
    EXPECT_EQ(boardWalk(f.board, TObjectSet{eTrackObject}, top), ids(a));

    // A change of layer moves an object between filters; leaving and joining again puts it last.
    b->SetState_V7Layer(TopLayerValue());
    f.board->RemovePCBObject(a->Handle());
    f.board->AddPCBObject(a->Handle());
    EXPECT_EQ(boardWalk(f.board, TObjectSet{eTrackObject}, top), ids(b, a));

    const TV6_LayerSet plane{eV6_InternalPlane2};
    EXPECT_EQ(boardWalk(f.board, TObjectSet{eViaObject}, plane), std::vector<std::string>{});
    f.board->Stack()->SetCopperLayers({{TopLayerValue(), "Top Layer", 14000, std::nullopt},
                                       {PlaneLayerValue(2), "VCC", 7000, std::nullopt},
                                       {PlaneLayerValue(3), "GND", 7000, std::nullopt},
                                       {BottomLayerValue(), "Bottom Layer", 14000, std::nullopt}});
    EXPECT_EQ(boardWalk(f.board, TObjectSet{eViaObject}, plane), ids(via));

    // An object removed mid-walk is not yielded.
    const auto iterator = f.board->BoardIterator_Create();
    iterator->AddFilter_ObjectSet(TObjectSet{eTrackObject});
    EXPECT_EQ(iterator->FirstPCBObject()->GetState_UniqueId(), b->GetState_UniqueId());
    f.board->RemovePCBObject(a->Handle());
    EXPECT_EQ(iterator->NextPCBObject(), nullptr);
    f.board->BoardIterator_Destroy(iterator);
}

TEST(PcbIterators, SpatialIteratorTakesWhatTouchesTheAreaEdgesIncluded)
{
    PcbBoardFixture f;
    // Bounding rectangles (0, 0)-(1000, 1000) and (2000, 0)-(3000, 1000).
    const auto left = f.AddFill(0, 0, 1000, 1000);
    const auto right = f.AddFill(2000, 0, 3000, 1000);
    const auto member = f.AddTo(f.AddComponent("U1", "X", 5000, 5000), f.AddFill(2000, 2000, 2500, 2500));
    struct Case {
        TCoord x1, y1, x2, y2;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {1000, 1000, 2000, 2000, ids(left, right, member)},  // corners touch
        {1001, -5, 1999, 5, {}},                              // between them
        {3000, 1000, 1500, 500, ids(right)},                  // corners in either order
        {500, 500, 500, 500, ids(left)},                      // a point
    };
    for (const Case& c : cases) {
        const auto iterator = f.board->SpatialIterator_Create();
        iterator->AddFilter_Area(c.x1, c.y1, c.x2, c.y2);
        iterator->AddFilter_ObjectSet(TObjectSet{eFillObject});
        EXPECT_EQ(walkIds(iterator, [&](const auto& it) { f.board->SpatialIterator_Destroy(it); }), c.expected)
            << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
    }
}

TEST(PcbIterators, GroupAndLibraryIteratorsWalkTheirOwnersInOrder)
{
    PcbBoardFixture f;
    const auto component = f.AddComponent("U1", "SOIC8", 0, 0);
    // Members that were on the board first keep their board order, whatever order they joined in.
    const auto first = f.AddTrack(0, 0, 1000, 0, 1000, eV6_TopOverlay);
    const auto second = f.AddPad(0, 0, 500, 500, eRounded, 200);
    f.AddTo(component, second);
    f.AddTo(component, first);
    const auto groupWalk = [](const std::shared_ptr<IPCB_Group>& group, const TObjectSet& objects,
                              std::optional<TV6_LayerSet> layers) {
        const auto iterator = group->GroupIterator_Create();
        iterator->AddFilter_ObjectSet(objects);
        if (layers)
            iterator->AddFilter_LayerSet(*layers);
        else
            iterator->AddFilter_AllLayers();
        return walkIds(iterator, [&](const auto& it) { group->GroupIterator_Destroy(it); });
    };
    EXPECT_EQ(groupWalk(component, TObjectSet{eTrackObject, ePadObject}, std::nullopt), ids(first, second));
    EXPECT_EQ(groupWalk(component, TObjectSet{eTrackObject, ePadObject}, TV6_LayerSet{eV6_BottomLayer}), ids(second));
    EXPECT_EQ(groupWalk(component, TObjectSet{eTextObject}, std::nullopt), ids(component->Name(), component->Comment()));

    // A footprint that is not the current one lies on no board: its members come in the order they joined.
    const auto library = std::make_shared<sim::SimLibrary>(std::make_shared<sim::SimBoard>("Lib.PcbLib"));
    const auto current = sim::SimLibComponent::Create();
    const auto other = sim::SimLibComponent::Create();
    library->RegisterComponent(current);
    library->RegisterComponent(other);
    const auto late = sim::SimTrack::Create();
    const auto early = sim::SimTrack::Create();
    other->AddPCBObject(late->Handle());
    other->AddPCBObject(early->Handle());
    EXPECT_EQ(groupWalk(other, TObjectSet{eTrackObject}, std::nullopt), ids(late, early));

    // The library iterator yields the footprints once told to take all of them.
    const auto libraryWalk = [&](bool filterAll) {
        const auto iterator = library->LibraryIterator_Create();
        if (filterAll)
            iterator->SetState_FilterAll();
        return walkIds(iterator, [&](const auto& it) { library->LibraryIterator_Destroy(it); });
    };
    EXPECT_EQ(libraryWalk(true), ids(current, other));
    EXPECT_EQ(libraryWalk(false), std::vector<std::string>{});
}

TEST(PcbIterators, AnIteratorLivesUntilItsOwnerTakesItBackAndCanBeMadeToFail)
{
    PcbBoardFixture f;
    f.AddTrack(0, 0, 1000, 0);
    f.AddTrack(0, 0, 2000, 0);
    const int before = sim::LiveIterators();
    const auto iterator = f.board->BoardIterator_Create();
    const auto other = std::make_shared<sim::SimBoard>("Other.PcbDoc");
    EXPECT_EQ(sim::LiveIterators(), before + 1);
    // Handed to the wrong owner, or as the wrong kind, it stays alive.
    other->BoardIterator_Destroy(iterator);
    f.board->SpatialIterator_Destroy(nullptr);
    EXPECT_EQ(sim::LiveIterators(), before + 1);
    {
        const sim::ScopedNextObjectFailure failure(2);
        ASSERT_NE(iterator->FirstPCBObject(), nullptr);
        ASSERT_NE(iterator->NextPCBObject(), nullptr);
        EXPECT_THROW(iterator->NextPCBObject(), rtl::Exception);
    }
    f.board->BoardIterator_Destroy(iterator);
    f.board->BoardIterator_Destroy(iterator);
    EXPECT_EQ(sim::LiveIterators(), before);
    EXPECT_THROW(iterator->FirstPCBObject(), rtl::Exception);
}

TEST(PcbIterators, KindAndLayerFiltersLookOnlyAtTheirOwnObjects)
{
    testsupport::SyntheticBoard s(3000);
    const auto iterator = s.board->BoardIterator_Create();
    iterator->AddFilter_ObjectSet(TObjectSet{eTrackObject});
    iterator->AddFilter_LayerSet(TV6_LayerSet{eV6_MidLayer1});
    std::size_t found = 0;
    for (auto object = iterator->FirstPCBObject(); object; object = iterator->NextPCBObject())
        ++found;
    s.board->BoardIterator_Destroy(iterator);
    ASSERT_GT(found, 0u);
    EXPECT_EQ(s.board->Index().LastExamined(), found);

    // Multi-layer pads are on many layers: they are looked at with the pads of the bottom layer.
    const auto pads = s.board->BoardIterator_Create();
    pads->AddFilter_ObjectSet(TObjectSet{ePadObject});
    pads->AddFilter_LayerSet(TV6_LayerSet{eV6_BottomLayer});
    ASSERT_NE(pads->FirstPCBObject(), nullptr);
    s.board->BoardIterator_Destroy(pads);
    std::size_t candidates = 0;
    for (const auto& object : s.board->Objects()) {
        const TV7_Layer layer = object->State().Layer;
        candidates += object->Kind() == ePadObject && (layer == BottomLayerValue() || layer == eV6_MultiLayer) ? 1 : 0;
    }
    EXPECT_EQ(s.board->Index().LastExamined(), candidates);
    EXPECT_LT(candidates, s.board->ObjectCount() / 2);
}

// The index keeps up with many leaves (its buckets, the board's order and the id table close up behind
// them), joins again, and changes of layer and place: every walk and area walk gives what a scan of the
// board gives, in board order, and every id finds its object.
TEST(PcbIterators, WalksAgreeWithAScanThroughManyLeavesJoinsAndMoves)
{
    testsupport::SyntheticBoard s(1500, 7);
    std::mt19937 random(11);
    const TObjectSet kinds{eTrackObject, eArcObject, ePadObject, eViaObject, eFillObject};
    const TV6_LayerSet layers{eV6_TopLayer, eV6_BottomLayer, eV6_MidLayer1, eV6_TopOverlay};
    const auto handleIds = [](const std::vector<std::shared_ptr<IPCB_Primitive>>& found) {
        std::vector<std::string> ids;
        for (const auto& object : found)
            ids.push_back(object->GetState_UniqueId());
        return ids;
    };
    const TCoordRect everywhere{-2000000000, -2000000000, 2000000000, 2000000000};
    std::vector<std::shared_ptr<sim::SimObject>> gone;
    for (int round = 0; round < 6; ++round) {
        std::vector<std::shared_ptr<sim::SimObject>> free;
        for (const auto& object : s.board->Objects())
            if (!object->Group() && object->Members().empty())
                free.push_back(object);
        std::shuffle(free.begin(), free.end(), random);
        // Most leave in the early rounds, then many come back; some of those staying change layer or
        // move.
        const std::size_t leaving = round < 3 ? free.size() * 2 / 3 : free.size() / 10;
        for (std::size_t i = 0; i < leaving; ++i) {
            s.board->RemovePCBObject(free[i]->Handle());
            gone.push_back(free[i]);
        }
        std::shuffle(gone.begin(), gone.end(), random);
        const std::size_t back = round < 3 ? gone.size() / 5 : gone.size() / 2;
        for (std::size_t i = 0; i < back; ++i)
            s.board->AddPCBObject(gone[i]->Handle());
        gone.erase(gone.begin(), gone.begin() + static_cast<std::ptrdiff_t>(back));
        for (std::size_t i = leaving; i < free.size(); i += 7) {
            const auto handle = free[i]->Handle();
            if (i % 2 && handle->GetState_ObjectID() == eTrackObject)
                handle->SetState_V7Layer(handle->GetState_V7Layer() == TopLayerValue() ? BottomLayerValue()
                                                                                      : TopLayerValue());
            else if (const auto track = std::dynamic_pointer_cast<IPCB_Track>(handle))
                track->SetState_X2(track->GetState_X2() + 3000000);
        }

        EXPECT_EQ(boardWalk(s.board, kinds, layers), handleIds(testsupport::ScanBoard(*s.board, kinds, layers, everywhere)))
            << round;
        const TCoordRect window{s.kOriginX, s.kOriginY, s.kOriginX + 300 * s.kMil, s.kOriginY + 200 * s.kMil};
        const auto area = s.board->SpatialIterator_Create();
        area->AddFilter_ObjectSet(kinds);
        area->AddFilter_LayerSet(layers);
        area->AddFilter_Area(window.left, window.bottom, window.right, window.top);
        EXPECT_EQ(walkIds(area, [&](const auto& it) { s.board->SpatialIterator_Destroy(it); }),
                  handleIds(testsupport::ScanBoard(*s.board, kinds, layers, window)))
            << round;
        for (const auto& object : s.board->Objects())
            EXPECT_EQ(s.board->FindByUniqueId(object->State().UniqueId), object);
        for (const auto& object : gone)
            EXPECT_EQ(s.board->FindByUniqueId(object->State().UniqueId), nullptr);
    }
}

}  // namespace
