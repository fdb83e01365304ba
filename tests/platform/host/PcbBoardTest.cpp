/*
 * Exercises the simulated board that tests use in place of a real one: who owns an object, what
 * moves along with what, and what is reported or recorded. Objects are reached in two ways, as
 * simulation objects with their full state and through handles that expose the host's interfaces,
 * and the tests pass between the two. Groups such as components, polygons and dimensions hold
 * members that are also objects of the board, so joining, leaving and moving have to stay in step
 * on both levels. A listener test at the end replays such changes and compares an independent
 * record with the board.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/sim/SimPcbServer.h"
#include "support/PcbBoardFixture.h"

namespace {

using testsupport::PcbBoardFixture;

// Lists the ids in the board's own order, so one comparison checks both which objects are present
// and their sequence.
std::vector<std::string> idsOf(const sim::SimBoard& board)
{
    std::vector<std::string> ids;
    for (const auto& object : board.Objects())
        ids.push_back(object->State().UniqueId);
    return ids;
}

TEST(PcbBoard, OwnsItsObjectsInTheOrderTheyJoinedAndKeepsIdsUnique)
{
    PcbBoardFixture f;
    const auto a = f.AddTrack(0, 0, 1000, 0);
    const auto b = f.AddArc(0, 0, 1000, 0, 90);
    const auto c = f.AddFill(0, 0, 1000, 1000);
    f.board->RemovePCBObject(b->Handle());
    // A handle survives removal: it has no board, and its state is intact.
    EXPECT_EQ(b->Board(), nullptr);
    // The radius is still readable after removal, because the state belongs to the object and not
    // to the board.
    EXPECT_EQ(b->GetState_Radius(), 1000);
    const auto d = f.AddVia(0, 0, 500, 300);
    f.board->AddPCBObject(b->Handle());
    // The arc was second at first. Taken off and added again, it goes to the end, behind the via
    // that joined in the meantime.
    EXPECT_EQ(idsOf(*f.board), (std::vector<std::string>{a->GetState_UniqueId(), c->GetState_UniqueId(),
                                                         d->GetState_UniqueId(), b->GetState_UniqueId()}));
    EXPECT_EQ(f.board->FindByUniqueId(c->GetState_UniqueId()), c);

    // An object that joins with an id the board already holds gets a new one.
    const auto twin = sim::SimTrack::Create();
    // The id is set while the track is on no board, where nothing can clash. The clash is settled
    // on joining, and it is the newcomer that changes its id.
    twin->SetUniqueId(a->GetState_UniqueId());
    f.board->AddPCBObject(twin->Handle());
    EXPECT_NE(twin->GetState_UniqueId(), a->GetState_UniqueId());
    EXPECT_EQ(f.board->FindByUniqueId(a->GetState_UniqueId()), a);

    // Added to another board, an object leaves the first.
    const auto other = std::make_shared<sim::SimBoard>("Other.PcbDoc");
    other->AddPCBObject(a->Handle());
    EXPECT_EQ(a->Board(), other);
    EXPECT_EQ(f.board->FindByUniqueId(a->GetState_UniqueId()), nullptr);
    // The fill, the via, the arc and the twin remain once the first track has left.
    EXPECT_EQ(f.board->ObjectCount(), 4u);

    // Removing what the board does not hold, or a foreign object, changes nothing.
    f.board->RemovePCBObject(a->Handle());
    f.board->RemovePCBObject(nullptr);
    EXPECT_EQ(a->Board(), other);
    EXPECT_EQ(f.board->ObjectCount(), 4u);

    // Asking for a net by a name that exists returns the existing net, so objects that name the
    // same net share one object.
    EXPECT_EQ(f.board->AddNet("GND"), f.board->AddNet("GND"));
    c->SetState_Net(f.board->AddNet("VCC"));
    EXPECT_EQ(c->GetState_Net()->GetState_Name(), "VCC");
}

// Board-frame point of a member as the component's footprint sees it: relative to its location,
// turned back by its rotation.
std::pair<long, long> inFrame(const IPCB_Component& c, TCoord x, TCoord y)
{
    // The angle is negated to undo the rotation, and turned from degrees into radians. For a
    // component at (0, 0) turned by 90, a member at (0, 100) comes back as (100, 0).
    const double a = -c.GetState_Rotation() * 3.1415926535897932385 / 180.0;
    const double dx = x - c.GetState_XLocation();
    const double dy = y - c.GetState_YLocation();
    return {std::lround(dx * std::cos(a) - dy * std::sin(a)), std::lround(dx * std::sin(a) + dy * std::cos(a))};
}

// Turning and mirroring round to whole units at each step.
void expectNear(const std::vector<std::pair<long, long>>& actual, const std::vector<std::pair<long, long>>& expected,
                const char* step)
{
    // A fatal assertion leaves only this helper, which is enough to keep the loop from indexing
    // past the end of the shorter list; the calling test goes on.
    ASSERT_EQ(actual.size(), expected.size()) << step;
    for (size_t i = 0; i < actual.size(); ++i) {
        // The tolerance of 2 units allows for several roundings in a row, as the points pass
        // through a turn and up to two mirrorings on coordinates of many millions.
        EXPECT_NEAR(actual[i].first, expected[i].first, 2) << step << " point " << i;
        EXPECT_NEAR(actual[i].second, expected[i].second, 2) << step << " point " << i;
    }
}

TEST(PcbBoard, AComponentCarriesItsPadsTextsAndBodies)
{
    PcbBoardFixture f;
    // Counts are compared with this starting value, so the test does not depend on what the
    // fixture puts on a new board.
    const size_t empty = f.board->ObjectCount();
    const auto c = f.AddComponent("U1", "SOIC8", 10000000, 20000000);
    // Placed on the board first and then taken into the component, each stays one object.
    const auto smd = f.AddTo(c, f.AddPad(10300000, 20000000, 600000, 400000, eRectangular, 0, 0, TopLayerValue(), "1"));
    const auto th = f.AddTo(c, f.AddPad(10000000, 20200000, 300000, 300000, eRounded, 200000, 0, eV6_MultiLayer, "2"));
    const auto label = f.AddTo(c, f.AddText(10100000, 19900000, "X", 400000));
    const auto body = f.AddTo(c, f.AddBody(PcbBoardFixture::rectangle(9800000, 19800000, 10400000, 20300000), 1000000));
    EXPECT_EQ(f.board->ObjectCount(), empty + 7);  // the component, its designator and comment, and four members
    EXPECT_EQ(smd->Component(), c);
    EXPECT_TRUE(body->GetState_InComponent());

    const auto points = [&] {
        // The contour is fetched again on each call, so the points are those after the latest
        // move. Points 0 and 2 are opposite corners of the body's rectangle, which together reveal
        // both a shift and a turn.
        const auto contour = body->MainContour();
        return std::vector<std::pair<long, long>>{
            inFrame(*c, smd->GetState_XLocation(), smd->GetState_YLocation()),
            inFrame(*c, th->GetState_XLocation(), th->GetState_YLocation()),
            inFrame(*c, label->GetState_XLocation(), label->GetState_YLocation()),
            inFrame(*c, contour->GetState_PointX(0), contour->GetState_PointY(0)),
            inFrame(*c, contour->GetState_PointX(2), contour->GetState_PointY(2)),
        };
    };
    // These are the positions given above minus the component's location. The first pad, for
    // example, lies at 10300000 - 10000000 = 300000 in X and at 0 in Y.
    const std::vector<std::pair<long, long>> footprint{
        {300000, 0}, {0, 200000}, {100000, -100000}, {-200000, -200000}, {400000, 300000}};
    // Compared exactly, since the component is not yet turned and nothing has been rounded. It is
    // fatal because the later steps all compare with these points.
    ASSERT_EQ(points(), footprint);

    // Moved and turned, the members keep their place in the footprint and turn with it.
    c->SetState_XLocation(10500000);
    c->SetState_YLocation(19000000);
    c->SetState_Rotation(30);
    expectNear(points(), footprint, "moved and turned");
    // The pad, the label and the designator were created without a turn, so they end up with
    // exactly the component's 30 degrees.
    EXPECT_DOUBLE_EQ(smd->GetState_Rotation(), 30);
    EXPECT_DOUBLE_EQ(label->GetState_Rotation(), 30);
    EXPECT_DOUBLE_EQ(c->Name()->GetState_Rotation(), 30);

    // On the bottom side the footprint is seen from below: mirrored across its own X axis.
    c->SetState_V7Layer(BottomLayerValue());
    EXPECT_EQ(c->GetState_V7Layer(), BottomLayerValue());
    // The change of side leaves the component's own angle alone; the mirroring shows in the
    // members.
    EXPECT_DOUBLE_EQ(c->GetState_Rotation(), 30);
    std::vector<std::pair<long, long>> mirrored;
    // Mirroring across the X axis of the footprint flips the sign of Y, so (0, 200000) becomes (0,
    // -200000) while (300000, 0) stays where it is.
    for (const auto& [x, y] : footprint)
        mirrored.emplace_back(x, -y);
    expectNear(points(), mirrored, "on the bottom");
    EXPECT_EQ(smd->GetState_V7Layer(), BottomLayerValue());
    // A pad on the multi-layer belongs to no single side, so its layer stays while its position is
    // mirrored like that of the others.
    EXPECT_EQ(th->GetState_V7Layer(), eV6_MultiLayer);
    EXPECT_EQ(label->GetState_V7Layer(), eV6_BottomOverlay);
    EXPECT_TRUE(label->GetState_Mirror());
    // The text was at 30 degrees and gains 180 when it is mirrored to the bottom, giving 210. The
    // return to the top has to take this off again, as checked below.
    EXPECT_DOUBLE_EQ(label->GetState_Rotation(), 210);
    EXPECT_EQ(c->Name()->GetState_V7Layer(), eV6_BottomOverlay);
    EXPECT_EQ(body->GetState_V7Layer(), BottomLayerValue());
    // Back on top, everything is where it was before the change of side.
    c->SetState_V7Layer(TopLayerValue());
    expectNear(points(), footprint, "back on top");
    EXPECT_FALSE(label->GetState_Mirror());
    EXPECT_DOUBLE_EQ(label->GetState_Rotation(), 30);
    // A layer that is no side leaves the component where it is.
    c->SetState_V7Layer(MidLayerValue(1));
    // A mid layer is neither top nor bottom, so the request is ignored instead of being stored.
    EXPECT_EQ(c->GetState_V7Layer(), TopLayerValue());

    // A member the component gives up stays on the board; removing the component removes the rest.
    c->RemovePCBObject(label->Handle());
    // The label has to leave the component before the component is removed, otherwise it would go
    // with the other members and the count below would be too low.
    EXPECT_FALSE(label->GetState_InComponent());
    f.board->RemovePCBObject(c->Handle());
    EXPECT_EQ(f.board->ObjectCount(), empty + 1);
    EXPECT_EQ(label->Board(), f.board);
    // The designator is included because it belongs to the component as well, although it was
    // never added by hand.
    for (const auto& member : std::vector<std::shared_ptr<IPCB_Primitive>>{smd->Handle(), th->Handle(), body->Handle(), c->Name()})
        EXPECT_EQ(member->Board(), nullptr);
    // A member removed from the board leaves its component too.
    f.board->AddPCBObject(c->Handle());
    f.board->RemovePCBObject(smd->Handle());
    EXPECT_EQ(smd->Component(), nullptr);
    // Adding the component again brought its remaining members back with it, so the through-hole
    // pad is on the board once more.
    EXPECT_EQ(th->Board(), f.board);
}

TEST(PcbBoard, PolygonsDimensionsAndSplitPlanesHoldTheirPieces)
{
    PcbBoardFixture f;
    const size_t empty = f.board->ObjectCount();
    const auto polygon = f.AddPolygon(0, 0, 1000000, 1000000, "GND");
    // The fixture's polygon comes with one poured piece. The check is fatal because that piece is
    // fetched by index next.
    ASSERT_EQ(polygon->Members().size(), 1u);
    const auto piece = std::dynamic_pointer_cast<IPCB_Region>(polygon->Members()[0]->Handle());
    ASSERT_NE(piece, nullptr);
    EXPECT_TRUE(piece->GetState_InPolygon());
    EXPECT_FALSE(piece->GetState_InComponent());
    EXPECT_EQ(piece->Polygon(), polygon);
    EXPECT_EQ(polygon->GetState_Net()->GetState_Name(), "GND");
    f.board->RemovePCBObject(polygon->Handle());
    // Removing the polygon takes its piece along, so the board is back at its starting count.
    EXPECT_EQ(f.board->ObjectCount(), empty);
    EXPECT_EQ(piece->Board(), nullptr);

    const auto plane = sim::SimSplitPlane::Create();
    f.board->AddPCBObject(plane->Handle());
    plane->AddPiece(f.AddRegion(PcbBoardFixture::rectangle(0, 0, 10, 10), {}, PlaneLayerValue(1))->Handle());
    const auto planePiece = std::dynamic_pointer_cast<IPCB_Region>(plane->Members()[0]->Handle());
    // A piece of a split plane reports its owner through the same Polygon call as a piece of a
    // polygon. The cast tells the two kinds of owner apart.
    EXPECT_NE(std::dynamic_pointer_cast<IPCB_SplitPlane>(planePiece->Polygon()), nullptr);

    const auto dimension = sim::SimDimension::Create();
    f.board->AddPCBObject(dimension->Handle());
    const auto line = f.AddTrack(0, 0, 5000, 0, 1000, MechanicalLayerValue(1));
    dimension->AddMember(line->Handle());
    EXPECT_EQ(line->Dimension(), dimension);
    // Being a member of a dimension does not make the track part of a polygon, although both are
    // kinds of group.
    EXPECT_FALSE(line->GetState_InPolygon());
    // With a single member, the dimension's rectangle is exactly that member's.
    EXPECT_EQ(dimension->BoundingRectangle(), line->BoundingRectangle());
}

TEST(PcbBoard, TheLibraryBoardShowsTheCurrentFootprint)
{
    const auto board = std::make_shared<sim::SimBoard>("C:\\Libraries\\Parts.PcbLib");
    const auto library = std::make_shared<sim::SimLibrary>(board);
    EXPECT_EQ(library->CurrentComponent(), nullptr);
    // The server serves here as a factory for footprints; they belong to the library once they are
    // registered.
    sim::SimPcbServer server;
    const auto soic = server.CreatePCBLibComp();
    const auto dip = server.CreatePCBLibComp();
    soic->SetState_Pattern("SOIC8");
    library->RegisterComponent(soic);
    library->RegisterComponent(dip);
    // The first footprint registered becomes the current one, and registering a second does not
    // change that.
    EXPECT_EQ(library->GetState_CurrentComponent(), soic);

    const auto pad = sim::SimPad::Create();
    soic->AddPCBObject(pad->Handle());
    // What is added to the library's board joins the footprint being edited.
    const auto body = sim::SimComponentBody::Create();
    board->AddPCBObject(body->Handle());
    const auto track = sim::SimTrack::Create();
    dip->AddPCBObject(track->Handle());
    EXPECT_EQ(pad->Board(), board);
    // Of leads from a handle back to the simulation object behind it, so the group can be compared
    // by identity.
    EXPECT_EQ(sim::SimObject::Of(body->Handle())->Group(), sim::SimObject::Of(soic));
    // The second footprint is not current, so its track is off the board even though the footprint
    // is registered.
    EXPECT_EQ(track->Board(), nullptr);
    // Primitives in a library footprint do not count as being in a component, unlike those of a
    // component placed on a board.
    EXPECT_FALSE(pad->GetState_InComponent());

    // Switching takes the primitives of the old footprint off the board and puts those of the new
    // one on it. They remain members of their footprints throughout.
    library->SetCurrentComponent(std::dynamic_pointer_cast<sim::SimLibComponent>(dip));
    EXPECT_EQ(pad->Board(), nullptr);
    EXPECT_EQ(body->Board(), nullptr);
    EXPECT_EQ(track->Board(), board);
    // A footprint's board is the library's, whichever footprint is current.
    EXPECT_EQ(soic->Board(), board);

    // Moving the reference point leaves the primitives where they are.
    dip->SetState_XLocation(5000);
    EXPECT_EQ(dip->GetState_XLocation(), 5000);
    // This is where a footprint differs from a placed component, whose members follow a change of
    // its location.
    EXPECT_EQ(track->GetState_X1(), 0);
}

TEST(PcbBoard, CallsThatChangeNoStateAreRecorded)
{
    sim::SimPcbServer server;
    server.PreProcess();
    server.PostProcess();
    EXPECT_EQ(server.BatchCalls().size(), 2u);
    // A pair opened and closed one after the other is no nesting; that takes a second PreProcess
    // while the first is still open.
    EXPECT_FALSE(server.NestingSeen());
    server.PreProcess();
    server.PreProcess();
    EXPECT_TRUE(server.NestingSeen());
    EXPECT_EQ(server.OpenBatches(), 2);
    server.PostProcess();
    server.PostProcess();
    // Two closes for two opens match, so the flag stays down until the third close.
    EXPECT_FALSE(server.UnmatchedPostSeen());
    server.PostProcess();
    EXPECT_TRUE(server.UnmatchedPostSeen());
    // A close without an open raises the flag but does not push the count below zero.
    EXPECT_EQ(server.OpenBatches(), 0);

    PcbBoardFixture f;
    const auto track = f.AddTrack(0, 0, 10, 0);
    f.board->DispatchMessage(track->Handle(), nullptr, kBoardMessageBeginModify, nullptr);
    f.board->DispatchMessage(track->Handle(), nullptr, kBoardMessageEndModify, track->Handle());
    ASSERT_EQ(f.board->Messages().size(), 2u);
    // Message sources and data are compared as handles, so asking the same object for its handle
    // again has to give an equal pointer.
    EXPECT_EQ(f.board->Messages()[0].Source, track->Handle());
    EXPECT_EQ(f.board->Messages()[1].Id, kBoardMessageEndModify);
    EXPECT_EQ(f.board->Messages()[1].Data, track->Handle());

    const auto outline = f.board->BoardOutline();
    outline->Invalidate();
    outline->Rebuild();
    outline->Validate();
    outline->BeginModify();
    outline->EndModify();
    f.board->UpdateBoardOutline();
    // Calls on the outline are listed in order. Updating the outline through the board is counted
    // on the board and adds nothing to this list.
    EXPECT_EQ(f.board->Outline()->Calls(),
              (std::vector<std::string>{"Invalidate", "Rebuild", "Validate", "BeginModify", "EndModify"}));
    EXPECT_EQ(f.board->OutlineUpdates(), 1);

    // A region takes over its edited main contour when told to, keeping its holes.
    const auto region = f.AddRegion(PcbBoardFixture::rectangle(0, 0, 100, 100), {PcbBoardFixture::rectangle(10, 10, 20, 20)});
    const auto contour = region->MainContour();
    contour->SetState_Count(3);
    contour->SetState_PointX(2, 50);
    contour->SetState_PointY(2, 300);
    // The bounds follow the edited contour at once: the third point now lies at (50, 300), which
    // lifts the top from 100 to 300.
    EXPECT_EQ(region->BoundingRectangle(), (TCoordRect{0, 0, 100, 300}));
    // The geometric polygon still has the original four points, because the edit is not carried
    // over until UpdateFromMainContour is called.
    EXPECT_EQ(region->GeometricPolygon()->Contour(0)->GetState_Count(), 4);
    region->UpdateFromMainContour();
    EXPECT_EQ(region->ContourUpdates(), 1);
    EXPECT_EQ(region->GeometricPolygon()->Contour(0)->GetState_Count(), 3);
    ASSERT_EQ(region->GetHoleCount(), 1);
    EXPECT_EQ(region->Holes(0)->GetState_PointX(0), 10);
    EXPECT_EQ(region->Holes(1), nullptr);
}

TEST(PcbBoard, ARegionsHolesByNumberFollowEveryChangeOfItsContours)
{
    PcbBoardFixture f;
    const auto region = f.AddRegion(PcbBoardFixture::rectangle(0, 0, 100, 100),
                                    {PcbBoardFixture::rectangle(10, 10, 20, 20), PcbBoardFixture::rectangle(30, 10, 40, 20)});
    // Gives the first X of a hole, or -1 where there is none. No hole in this test has a negative
    // X, so the two cannot be confused.
    const auto firstX = [&](int hole) {
        const auto contour = region->Holes(hole);
        return contour ? contour->GetState_PointX(0) : -1;
    };
    ASSERT_EQ(region->GetHoleCount(), 2);
    EXPECT_EQ(firstX(0), 10);
    EXPECT_EQ(firstX(1), 30);
    EXPECT_EQ(region->Holes(-1), nullptr);
    EXPECT_EQ(region->Holes(2), nullptr);

    // An outer contour between holes is passed over; a hole added after it counts on.
    const auto shape = region->GeometricPolygon();
    auto extra = std::make_shared<sim::SimContour>(PcbBoardFixture::rectangle(200, 0, 300, 100));
    shape->AddContourIsHole(extra, false);
    extra = std::make_shared<sim::SimContour>(PcbBoardFixture::rectangle(50, 10, 60, 20));
    shape->AddContourIsHole(extra, true);
    ASSERT_EQ(region->GetHoleCount(), 3);
    EXPECT_EQ(firstX(2), 50);
    // The contours are now outer, hole, hole, outer, hole. The hole with number 2 is therefore the
    // contour with index 4, so hole numbers and contour indexes must not be mixed.
    EXPECT_EQ(shape->GetState_Count(), 5);

    shape->RemoveHoles();
    EXPECT_EQ(region->GetHoleCount(), 0);
    EXPECT_EQ(region->Holes(0), nullptr);

    region->SetShape(PcbBoardFixture::rectangle(0, 0, 100, 100), {PcbBoardFixture::rectangle(70, 70, 80, 80)});
    ASSERT_EQ(region->GetHoleCount(), 1);
    // Replacing the whole shape renumbers the holes from 0, with nothing left over from the
    // earlier contours.
    EXPECT_EQ(firstX(0), 70);
}

TEST(PcbBoard, ShowsLayersAndItsViewConfiguration)
{
    PcbBoardFixture f;
    std::string name = "unchanged";
    std::string configuration;
    // Without a configuration the call returns false and leaves the caller's strings as they were,
    // which the next line checks with a recognisable value.
    EXPECT_FALSE(f.board->GetState_ViewConfigAsString(name, configuration));
    EXPECT_EQ(name, "unchanged");
    f.board->SetViewConfiguration("Default 3D", "RECORD=BOARD|CFG3D.BOARDCORECOLOR=32768");
    f.board->SetViewConfigIs3D(true);
    EXPECT_TRUE(f.board->GetState_ViewConfigAsString(name, configuration));
    EXPECT_EQ(name, "Default 3D");
    EXPECT_EQ(configuration, "RECORD=BOARD|CFG3D.BOARDCORECOLOR=32768");
    EXPECT_TRUE(f.board->GetState_ViewConfigIs3D());

    EXPECT_TRUE(f.board->GetState_LayerIsDisplayed(MechanicalLayerValue(13)));
    f.board->SetState_LayerIsDisplayed(MechanicalLayerValue(13), false);
    EXPECT_FALSE(f.board->GetState_LayerIsDisplayed(MechanicalLayerValue(13)));
    // Hiding one mechanical layer leaves the others displayed.
    EXPECT_TRUE(f.board->GetState_LayerIsDisplayed(MechanicalLayerValue(1)));
    // Zero is no layer value, so it counts as not displayed instead of raising an error.
    EXPECT_FALSE(f.board->GetState_LayerIsDisplayed(0));
    f.board->SetLayerColor(eV6_TopOverlay, rtl::clWhite);
    EXPECT_EQ(f.board->GetState_LayerColor(eV6_TopOverlay), rtl::clWhite);
    EXPECT_NE(f.board->GetState_LayerColor(eV6_TopLayer), f.board->GetState_LayerColor(eV6_BottomLayer));
}

// Keeps each object's last placement as it was told and notes any report that does not follow it.
class PlacementRecorder : public sim::SimBoardListener {
public:
    void ObjectAdded(const sim::SimObject& object) override
    {
        // Inserting fails when the object is already known, which means that a second report of
        // joining came without one of leaving in between.
        if (!placements.emplace(&object, object.Placement()).second)
            faults.push_back("added twice: " + object.State().UniqueId);
    }
    void ObjectRemoved(const sim::SimObject& object) override
    {
        if (placements.erase(&object) == 0)
            faults.push_back("removed unknown: " + object.State().UniqueId);
    }
    void ObjectMoved(const sim::SimObject& object, const sim::SimPlacement& before) override
    {
        const auto it = placements.find(&object);
        // The placement reported as the earlier one must equal the one on record, or a move in
        // between went unreported. On a mismatch the record is left alone.
        if (it == placements.end() || !(it->second.Bounds == before.Bounds) || it->second.Layer != before.Layer)
            faults.push_back("moved from elsewhere: " + object.State().UniqueId);
        else
            it->second = object.Placement();
        ++moves;
    }
    // Keyed by address, since ids can change and two objects must never be taken for one.
    std::map<const sim::SimObject*, sim::SimPlacement> placements;
    std::vector<std::string> faults;
    int moves = 0;
};

TEST(PcbBoard, AListenerFollowsEveryJoinLeaveAndMove)
{
    PcbBoardFixture f;
    const auto recorder = std::make_shared<PlacementRecorder>();
    // Objects already on the board were never announced to this listener, so they are entered by
    // hand. Without that, their removal would look like a fault and the final sizes could differ.
    for (const auto& object : f.board->Objects())
        recorder->placements.emplace(object.get(), object->Placement());
    f.board->SetListener(recorder);

    const auto c = f.AddComponent("U1", "DIP8", 5000000, 5000000);
    const auto pad = f.AddTo(c, f.AddPad(5100000, 5000000, 200000, 200000, eRectangular, 0, 0, TopLayerValue()));
    const auto body = f.AddTo(c, f.AddBody(PcbBoardFixture::rectangle(4900000, 4900000, 5200000, 5100000), 500000));
    c->SetState_XLocation(6000000);
    c->SetState_Rotation(45);
    c->SetState_V7Layer(BottomLayerValue());
    // The steps from here on change an object's bounds from different directions: a pad's size, a
    // point of a body's contour and the number of a polygon's points.
    pad->SetState_TopXSize(400000);
    body->MainContour()->SetState_PointX(0, 100);
    const auto polygon = f.AddPolygon(0, 0, 1000, 1000);
    polygon->SetState_PointCount(3);
    c->RemovePCBObject(pad->Handle());
    f.board->RemovePCBObject(c->Handle());
    f.board->RemovePCBObject(polygon->Handle());

    EXPECT_EQ(recorder->faults, std::vector<std::string>{});
    EXPECT_GT(recorder->moves, 0);
    // The size is compared first, so the loop over the board's objects also proves that the record
    // has no extra ones.
    ASSERT_EQ(recorder->placements.size(), f.board->ObjectCount());
    for (const auto& object : f.board->Objects()) {
        // Looking up a missing key with the index operator would insert an empty placement, so its
        // presence is asserted beforehand.
        ASSERT_EQ(recorder->placements.count(object.get()), 1u);
        EXPECT_EQ(recorder->placements[object.get()].Bounds, object->Bounds());
    }
}

}  // namespace
