// Component bodies read into outline lists and made, updated and removed from lists and model files.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "pcb/ComponentBodies.h"
#include "platform/host/sim/SimClient.h"
#include "platform/host/sim/SimPcbDocument.h"
#include "platform/host/sim/SimPcbServer.h"
#include "platform/vcl/sim/RecordingResponder.h"
#include "rtl/Exception.h"
#include "support/BoardUnits.h"
#include "support/PcbBoardFixture.h"
#include "support/TempFolder.h"

namespace {

using testsupport::kMil;

using sim::SimModelData;

// Radius, height and the z range keep their defaults, so sizes expected by the reading tests come
// from a body's outline and heights, not from its model.
std::shared_ptr<sim::SimModel> model(T3DModelType type, TCoord dz = 0, const std::string& file = "", double rx = 0)
{
    SimModelData data;
    data.Type = type;
    data.FileName = file;
    data.RotX = rx;
    data.Dz = dz;
    return std::make_shared<sim::SimModel>(data);
}

// The body must hold a SimModel, as a failed cast would be dereferenced. The reference is good
// only while something, normally the body, keeps that model alive.
const SimModelData& dataOf(const std::shared_ptr<IPCB_ComponentBody>& body)
{
    return std::dynamic_pointer_cast<sim::SimModel>(body->Model())->Data();
}

// Takes half the side, which is also the radius read back when the square outlines a cylinder or
// sphere.
std::vector<sim::SimPoint> square(TCoord cx, TCoord cy, TCoord half)
{
    return testsupport::PcbBoardFixture::rectangle(cx - half, cy - half, cx + half, cy + half);
}

// A body of the model over the outline, on the board's top layer.
std::shared_ptr<sim::SimComponentBody> addBody(testsupport::PcbBoardFixture& f, std::vector<sim::SimPoint> outline,
                                               std::shared_ptr<sim::SimModel> m, TCoord overall, TCoord standoff,
                                               const std::string& id = "", rtl::TColor colour = 0x336699)
{
    // Overall is the height of the body's top and standoff that of its underside, so 120 and 20
    // mil make a body 100 mil high. An empty id leaves the body unnamed, which the naming tests
    // need.
    auto body = f.AddBody(std::move(outline), overall, standoff);
    body->SetModel(std::move(m));
    body->SetState_Identifier(id);
    body->SetBodyColor3D(colour);
    return body;
}

// A host with an ordinary board. The client is declared before the scope that installs it, and the
// fixture's board becomes current once all members exist.
struct BoardHost {
    std::shared_ptr<sim::SimClient> client = std::make_shared<sim::SimClient>();
    ScopedHostClient scope{client};
    testsupport::PcbBoardFixture f;
    BoardHost() { client->PcbServer()->SetCurrentBoard(f.board); }

    // Reading is not free of side effects: unnamed extruded and cylinder bodies are given
    // identifiers on the board.
    TOutlineLists read()
    {
        TOutlineLists lists;
        BodiesOnLayerToOutlineLists(f.board, TopLayerValue(), lists);
        return lists;
    }
    // Matches both the message id and the primitive it is about, so messages for other objects do
    // not disturb a count.
    int messages(int id, const std::shared_ptr<IPCB_Primitive>& about) const
    {
        int n = 0;
        for (const auto& m : f.board->Messages())
            n += m.Id == id && m.Source == about ? 1 : 0;
        return n;
    }
};

// A footprint that notes where its reference point was when it took a body, and can refuse it.
class WatchingFootprint : public sim::SimLibComponent {
public:
    void AddPCBObject(std::shared_ptr<IPCB_Primitive> object) override
    {
        // Noted before the refusal, so a failed add also leaves an entry and a test can see where
        // the reference point was at that moment.
        seenAt.emplace_back(GetState_XLocation(), GetState_YLocation());
        if (refuse)
            throw rtl::Exception("The host refused the body");
        sim::SimLibComponent::AddPCBObject(std::move(object));
    }
    std::vector<std::pair<TCoord, TCoord>> seenAt;
    bool refuse = false;
};

// A host whose current library has one registered footprint. That footprint starts at (30000,
// -40000), away from zero, so a creator that moves the reference point and does not put it back is
// noticed.
struct LibraryHost {
    std::shared_ptr<sim::SimClient> client = std::make_shared<sim::SimClient>();
    ScopedHostClient scope{client};
    std::shared_ptr<sim::RecordingResponder> responder = std::make_shared<sim::RecordingResponder>();
    ScopedDialogResponder responderScope{responder};
    std::shared_ptr<sim::SimBoard> board;
    std::shared_ptr<sim::SimLibrary> library;
    std::shared_ptr<WatchingFootprint> footprint = std::make_shared<WatchingFootprint>();

    // Tests may pass a board of their own. The library is built from the member board, not from
    // the parameter, which has been moved from by then; board must therefore stay declared above
    // library.
    explicit LibraryHost(std::shared_ptr<sim::SimBoard> libraryBoard = std::make_shared<sim::SimBoard>("Parts.PcbLib"))
        : board(std::move(libraryBoard)), library(std::make_shared<sim::SimLibrary>(board))
    {
        footprint->SetData(sim::SimLibComponentData{"SOT23", 30000, -40000});
        library->RegisterComponent(footprint);
        client->PcbServer()->SetCurrentLibrary(library);
        client->PcbServer()->SetCurrentBoard(board);
    }
    TOutlineLists read()
    {
        TOutlineLists lists;
        BodiesOnLayerToOutlineLists(board, TopLayerValue(), lists);
        return lists;
    }
    std::vector<std::shared_ptr<IPCB_ComponentBody>> bodies() const
    {
        std::vector<std::shared_ptr<IPCB_ComponentBody>> found;
        // The cast gives null for members that are not bodies, and those are left out.
        for (const auto& object : footprint->Members())
            if (auto body = std::dynamic_pointer_cast<IPCB_ComponentBody>(object->Handle()))
                found.push_back(body);
        return found;
    }
};

// Builds a list with a single cylinder or sphere element. The line coordinates and angles are
// zero, and the height goes into the element's fWidthOrHeight, while the list's own fBodyHeight
// and fOffSet are left for the caller to set.
std::shared_ptr<TBoardOutlineObjectList> bodyList(TElementType kind, double xc, double yc, double radius, double height,
                                                  const std::string& plane = "xy")
{
    auto list = std::make_shared<TBoardOutlineObjectList>();
    const int i = list->Add(std::make_shared<TOutlineObject>(kind, 0, 0, 0, 0, xc, yc, radius, 0, 0, false));
    list->GetRecord(i)->fWidthOrHeight = height;
    list->fBodyBasePlaneId = plane;
    list->fListName = kind == etCylinder ? "Pin" : "Dome";
    list->fColour = 0x123456;
    return list;
}

// --- Reading ---

TEST(ComponentBodyLists, UnnamedExtrudedBodiesAreNamedByPositionAndCarryTheName)
{
    BoardHost h;
    const auto a = addBody(h.f, h.f.rectangle(0, 0, 100 * kMil, 50 * kMil), model(e3DModelType_Extruded), 120 * kMil,
                           20 * kMil);
    const auto b = addBody(h.f, h.f.rectangle(0, 0, 10 * kMil, 10 * kMil), model(e3DModelType_Extruded), 10 * kMil, 0);
    const TOutlineLists lists = h.read();
    ASSERT_EQ(lists.Count(), 2);
    EXPECT_EQ(lists[0]->fListName, "BodyExtrude_0");
    EXPECT_EQ(lists[1]->fListName, "BodyExtrude_1");
    EXPECT_EQ(a->GetState_Identifier(), "BodyExtrude_0");
    EXPECT_EQ(b->GetState_Identifier(), "BodyExtrude_1");
    EXPECT_EQ(lists[0]->Count(), 4);
    EXPECT_EQ(lists[0]->GetRecord(0)->FComment, "Extruded");
    EXPECT_EQ(lists[0]->GetRecord(0)->fUniqueId, a->GetState_UniqueId());
    EXPECT_DOUBLE_EQ(lists[0]->fOffSet, 20 * kMil);
    // Overall 120 mil less the standoff of 20.
    EXPECT_DOUBLE_EQ(lists[0]->fBodyHeight, 100 * kMil);
    EXPECT_EQ(lists[0]->fColour, 0x336699u);
    EXPECT_FALSE(lists[0]->fReverseExtrudeDir);
}

// A generated name another body of the layer already holds would tie two bodies to one list.
TEST(ComponentBodyLists, GeneratedNameSkipsNamesTheLayerHolds)
{
    BoardHost h;
    const auto outline = h.f.rectangle(0, 0, 10 * kMil, 10 * kMil);
    addBody(h.f, outline, model(e3DModelType_Extruded), kMil, 0, "BodyExtrude_1");
    const auto unnamed = addBody(h.f, outline, model(e3DModelType_Extruded), kMil, 0);
    addBody(h.f, outline, model(e3DModelType_Extruded), kMil, 0, "BodyExtrude_2");
    const auto last = addBody(h.f, outline, model(e3DModelType_Extruded), kMil, 0);
    const TOutlineLists lists = h.read();
    // This body is at position 1, but BodyExtrude_1 is held before it and BodyExtrude_2 by a body
    // further on. Both must be known before a name is chosen, so it gets 3.
    EXPECT_EQ(unnamed->GetState_Identifier(), "BodyExtrude_3");
    EXPECT_EQ(lists[1]->fListName, "BodyExtrude_3");
    // At position 3 the natural name has just been given out, so the search moves on to 4.
    EXPECT_EQ(last->GetState_Identifier(), "BodyExtrude_4");

    // Named on its own, the body looks the names up on its board.
    const auto alone = addBody(h.f, outline, model(e3DModelType_Extruded), kMil, 0);
    TBoardOutlineObjectList list;
    // Asked to start at 1, it finds 1 to 4 all held on the board and ends at 5.
    AssignExtrudedBodyListData(alone, 1, list);
    EXPECT_EQ(list.fListName, "BodyExtrude_5");
}

TEST(ComponentBodyLists, CylinderBecomesOneCylinderElement)
{
    BoardHost h;
    const auto body = addBody(h.f, square(200 * kMil, 300 * kMil, 50 * kMil), model(e3DModelType_Cylinder, 20 * kMil),
                              120 * kMil, 20 * kMil);
    const TOutlineLists lists = h.read();
    ASSERT_EQ(lists.Count(), 1);
    const auto& list = *lists[0];
    ASSERT_EQ(list.Count(), 1);
    const TOutlineObject& cylinder = *list.GetRecord(0);
    EXPECT_EQ(cylinder.FElement, etCylinder);
    // Half of the square's 100 mil side is 50 mil, and at 10000 units to the mil that is 500000.
    // The height below is 120 - 20 = 100 mil, or 1000000.
    EXPECT_DOUBLE_EQ(cylinder.FRad, 500000);
    EXPECT_DOUBLE_EQ(cylinder.fWidthOrHeight, 1000000);
    EXPECT_DOUBLE_EQ(cylinder.FXC, 200 * kMil);
    EXPECT_DOUBLE_EQ(cylinder.FYC, 300 * kMil);
    EXPECT_DOUBLE_EQ(list.fBodyHeight, 1000000);
    EXPECT_DOUBLE_EQ(list.fOffSet, 20 * kMil);
    EXPECT_EQ(list.fBodyBasePlaneId, "xy");
    EXPECT_EQ(list.fListName, "BodyCylinder_0");
    EXPECT_EQ(body->GetState_Identifier(), "BodyCylinder_0");
}

TEST(ComponentBodyLists, GenericBodyGetsAMarkerNamingTheModelFile)
{
    BoardHost h;
    const auto outline = h.f.rectangle(0, 0, 10 * kMil, 10 * kMil);
    // Three named bodies come first so that the generic one is at position 3, the number its list
    // name carries.
    for (int i = 0; i < 3; ++i)
        addBody(h.f, outline, model(e3DModelType_Extruded), kMil, 0, "B" + std::to_string(i));
    const auto generic =
        addBody(h.f, outline, model(e3DModelType_Generic, 0, "C:\\Models\\Part12.step"), 50 * kMil, 0);
    const TOutlineLists lists = h.read();
    ASSERT_EQ(lists.Count(), 4);
    const auto& list = *lists[3];
    // Made from the position and the file name without folder and extension.
    EXPECT_EQ(list.fListName, "Generic_3_Part12");
    // One marker element, then the four lines of the outline.
    ASSERT_EQ(list.Count(), 5);
    EXPECT_EQ(list.GetRecord(0)->FComment, "Generic");
    // The marker has no field of its own for the model file, so the full path travels in the font
    // name.
    EXPECT_EQ(list.GetRecord(0)->FFontName, "C:\\Models\\Part12.step");
    EXPECT_EQ(list.GetRecord(0)->fUniqueId, generic->GetState_UniqueId());
    EXPECT_EQ(list.GetRecord(1)->FElement, etLine);
    // The list gets a name but the body does not, unlike extruded bodies and cylinders.
    EXPECT_TRUE(generic->GetState_Identifier().empty());
}

TEST(ComponentBodyLists, SphereThatIsNoSquareStaysOutlineLines)
{
    BoardHost h;
    // The sides differ by 10001 units, one more than a mil, so the outline no longer passes for a
    // square and no centre and radius are taken from it.
    const auto body = addBody(h.f, h.f.rectangle(0, 0, 100 * kMil, 100 * kMil + 10001), model(e3DModelType_Sphere),
                              100 * kMil, 0);
    const TOutlineLists lists = h.read();
    ASSERT_EQ(lists.Count(), 1);
    EXPECT_EQ(lists[0]->Count(), 4);
    EXPECT_EQ(lists[0]->GetRecord(0)->FElement, etLine);
    EXPECT_TRUE(lists[0]->fListName.empty());
    EXPECT_DOUBLE_EQ(lists[0]->fBodyHeight, 100 * kMil);
    EXPECT_TRUE(body->GetState_Identifier().empty());
}

// --- Making from lists ---

TEST(ComponentBodyCreators, ExtrudedBodyFromListTakesHeightsAndMarksTheLibraryModified)
{
    test_support::TempFolder temp;
    LibraryHost h;
    const auto document = std::make_shared<sim::SimPcbDocument>(h.library, temp.Path() / "Parts.PcbLib");
    h.client->AddDocument(document);
    h.client->ShowDocument(document);
    // Cleared after the document is added and shown, so that the flag checked at the end can only
    // come from making the body.
    document->SetModified(false);
    ASSERT_EQ(h.client->PcbServer()->GetCurrentPCBBoard(), h.board);

    TBoardOutlineObjectList list;
    list.AddLine(0, 0, 100 * kMil, 0);
    list.AddLine(100 * kMil, 0, 100 * kMil, 50 * kMil);
    list.AddLine(100 * kMil, 50 * kMil, 0, 50 * kMil);
    list.AddLine(0, 50 * kMil, 0, 0);
    list.fBodyHeight = 1000000;
    list.fOffSet = 200000;
    list.fColour = 0x00FF00;
    list.fListName = "Case";
    const auto body = CreateExtrudedBodyFromList(h.footprint, list);
    ASSERT_TRUE(body);
    // Body height 1000000 plus offset 200000. The offset alone becomes the standoff.
    EXPECT_EQ(body->GetOverallHeight(), 1200000);
    EXPECT_EQ(body->GetStandoffHeight(), 200000);
    EXPECT_EQ(dataOf(body).MinZ, 0);
    EXPECT_EQ(dataOf(body).MaxZ, 1200000);
    EXPECT_EQ(dataOf(body).Dz, 200000);
    EXPECT_EQ(body->GetBodyColor3D(), 0x00FF00u);
    EXPECT_EQ(body->GetState_Identifier(), "Case");
    EXPECT_EQ(body->MainContour()->GetState_Count(), 4);
    ASSERT_EQ(h.bodies().size(), 1u);
    EXPECT_EQ(h.bodies()[0], body);
    ASSERT_FALSE(h.board->Messages().empty());
    // The last message is the registration, and it carries the new body as its data.
    EXPECT_EQ(h.board->Messages().back().Id, 2);
    EXPECT_EQ(h.board->Messages().back().Data, body);
    // The qualified name calls the base class's Modified directly, whatever the document class
    // itself declares.
    EXPECT_TRUE(document->sim::SimServerDocument::Modified());
}

// Throws on each message, so that a failure to announce a body can be told apart from a failure to
// make it.
class RaisingMessageBoard : public sim::SimBoard {
public:
    RaisingMessageBoard() : sim::SimBoard("Parts.PcbLib") {}
    void DispatchMessage(std::shared_ptr<IPCB_Primitive>, std::shared_ptr<IPCB_Primitive>, int,
                         std::shared_ptr<IPCB_Primitive>) override
    {
        throw rtl::Exception("no view");
    }
};

TEST(ComponentBodyCreators, ExtrudedBodyMessageFailureIsShownAndTheBodyKept)
{
    LibraryHost h(std::make_shared<RaisingMessageBoard>());
    TBoardOutlineObjectList list;
    // One open line is enough here: the outline does not have to close for a body to be made.
    list.AddLine(0, 0, kMil, 0);
    list.fBodyHeight = kMil;
    EXPECT_TRUE(CreateExtrudedBodyFromList(h.footprint, list));
    // The exception is caught and shown in a dialog, so the caller gets its body as usual and the
    // footprint keeps it.
    ASSERT_EQ(h.responder->Requests().size(), 1u);
    EXPECT_EQ(h.responder->Requests()[0].Text, "Exception adding Body : no view");
    EXPECT_EQ(h.bodies().size(), 1u);

    // Without elements there is no outline, and the result is null.
    TBoardOutlineObjectList empty;
    EXPECT_FALSE(CreateExtrudedBodyFromList(h.footprint, empty));
}

TEST(ComponentBodyCreators, CylinderMovesTheReferencePointWhileMadeAndBack)
{
    LibraryHost h;
    // A centre half a unit off still takes the case for a centre at the origin, where both
    // coordinates of the reference point become the radius, 100000.
    const auto list = bodyList(etCylinder, 0.5, -0.5, 100000, 400000);
    list->fOffSet = 30000;
    const auto body = CreateCylinderBodyFromList(h.footprint, *list);
    ASSERT_TRUE(body);
    ASSERT_EQ(h.footprint->seenAt.size(), 1u);
    EXPECT_EQ(h.footprint->seenAt[0], std::make_pair(TCoord{100000}, TCoord{100000}));
    // Back at the position the footprint had before the call.
    EXPECT_EQ(h.footprint->GetState_XLocation(), 30000);
    EXPECT_EQ(h.footprint->GetState_YLocation(), -40000);
    EXPECT_EQ(dataOf(body).Radius, 100000);
    EXPECT_EQ(dataOf(body).Height, 400000);
    EXPECT_EQ(dataOf(body).Dz, 30000);
    EXPECT_EQ(body->GetState_Identifier(), "Pin");
    // The host put it where the list says: centred on the origin.
    EXPECT_EQ(body->BoundingRectangle(), (TCoordRect{-100000, -100000, 100000, 100000}));

    // The refusal reaches the caller as an exception, yet the reference point must be put back on
    // that path too. Otherwise the footprint would stay at the temporary point.
    h.footprint->refuse = true;
    EXPECT_THROW(CreateCylinderBodyFromList(h.footprint, *list), rtl::Exception);
    EXPECT_EQ(h.footprint->seenAt.back(), std::make_pair(TCoord{100000}, TCoord{100000}));
    EXPECT_EQ(h.footprint->GetState_XLocation(), 30000);
    EXPECT_EQ(h.footprint->GetState_YLocation(), -40000);
}

TEST(ComponentBodyCreators, CylinderReferencePointByBasePlane)
{
    // Traced for centre (20000, 50000): xy adds the radius to x, giving 120000, and keeps y. xz
    // gives 100000 - 20000 = 80000 and half the height plus y, 250000. yz gives 200000 + 20000 =
    // 220000 and keeps y. With the centre at the origin, xz and yz use the radius and half the
    // height.
    struct Case {
        const char* plane;
        double xc, yc;
        TCoord x, y, dz;
    };
    // R 100000, H 400000, offset 30000.
    const Case cases[] = {
        {"xy", 20000, 50000, 120000, 50000, 30000},
        {"xz", 0, 0, 100000, 200000, 30000},
        {"xz", 20000, 50000, 80000, 250000, 30000},
        {"yz", 0, 0, 100000, 200000, -30000},
        {"yz", 20000, 50000, 220000, 50000, -30000},
        {"zz", 20000, 50000, 30000, -40000, 0},
    };
    for (const Case& c : cases) {
        // A new host for each case, so that entry 0 of seenAt belongs to this case and the
        // footprint starts from its usual position.
        LibraryHost h;
        const auto list = bodyList(etCylinder, c.xc, c.yc, 100000, 400000, c.plane);
        list->fOffSet = 30000;
        const auto body = CreateCylinderBodyFromList(h.footprint, *list);
        ASSERT_TRUE(body) << c.plane;
        EXPECT_EQ(h.footprint->seenAt.at(0), std::make_pair(c.x, c.y)) << c.plane << " " << c.xc;
        // The offset is negated for yz. A plane id that is none of the three leaves the reference
        // point where it was and the lift at 0, but still gives a body.
        EXPECT_EQ(dataOf(body).Dz, c.dz) << c.plane << " " << c.xc;
    }
}

TEST(ComponentBodyCreators, CylinderOfNoHeightAddsNothing)
{
    LibraryHost h;
    EXPECT_FALSE(CreateCylinderBodyFromList(h.footprint, *bodyList(etCylinder, 0, 0, 100000, 0)));
    EXPECT_FALSE(CreateSphereBodyFromList(h.footprint, *bodyList(etSphere, 0, 0, 0, 0)));
    EXPECT_TRUE(h.bodies().empty());
    // The footprint was not even asked to take a body, so the size is dealt with before anything
    // is added.
    EXPECT_TRUE(h.footprint->seenAt.empty());
    EXPECT_EQ(h.footprint->GetState_XLocation(), 30000);
}

TEST(ComponentBodyCreators, SpherePutsTheReferencePointFromItsCentre)
{
    LibraryHost h;
    const auto list = bodyList(etSphere, 50000, 20000, 100000, 0);
    list->fOffSet = 70000;
    const auto body = CreateSphereBodyFromList(h.footprint, *list);
    ASSERT_TRUE(body);
    // x is the centre's x, and y is the radius less the centre's y: 100000 - 20000 = 80000.
    EXPECT_EQ(h.footprint->seenAt.at(0), std::make_pair(TCoord{50000}, TCoord{80000}));
    EXPECT_EQ(h.footprint->GetState_YLocation(), -40000);
    EXPECT_EQ(dataOf(body).Type, e3DModelType_Sphere);
    EXPECT_EQ(dataOf(body).Dz, 70000);
    EXPECT_EQ(body->GetBodyColor3D(), 0x123456u);
    // The bounds are the centre (50000, 20000) plus and minus the radius of 100000.
    EXPECT_EQ(body->BoundingRectangle(), (TCoordRect{-50000, -80000, 150000, 120000}));
}

// --- Updating ---

TEST(ComponentBodyCreators, UpdatesOnlyTheBodyOfTheSameKindAndExactName)
{
    BoardHost h;
    const auto outline = h.f.rectangle(0, 0, kMil, kMil);
    const auto extruded = addBody(h.f, outline, model(e3DModelType_Extruded), 100, 10, "Case", 5);
    TBoardOutlineObjectList list;
    list.AddLine(0, 0, 1, 1);
    // Differs from the body's name in case alone, which must be enough to leave the body as it is.
    list.fListName = "case";
    list.fBodyHeight = 500.5;
    list.fOffSet = 20;
    list.fColour = 7;
    UpdateExtrudedBodyFromList(extruded, list);
    EXPECT_EQ(extruded->GetOverallHeight(), 100);
    // A body that does not match is not announced as changed either.
    EXPECT_EQ(h.messages(1, extruded->Handle()), 0);

    list.fListName = "Case";
    UpdateExtrudedBodyFromList(extruded, list);
    EXPECT_EQ(extruded->GetOverallHeight(), 520);  // 520.5 rounds to even
    EXPECT_EQ(extruded->GetStandoffHeight(), 20);
    EXPECT_EQ(extruded->GetBodyColor3D(), 7u);
    // One begin and one end in total, both from the update whose name matched.
    EXPECT_EQ(h.messages(1, extruded->Handle()), 1);
    EXPECT_EQ(h.messages(3, extruded->Handle()), 1);

    const auto cylinder = addBody(h.f, outline, model(e3DModelType_Cylinder), 100, 10, "Pin", 5);
    // The name Pin matches, so it is the kind of the body's model that makes these two calls do
    // nothing.
    UpdateExtrudedBodyFromList(cylinder, *bodyList(etCylinder, 0, 0, 1, 1));
    UpdateSphereBodyFromList(cylinder, *bodyList(etCylinder, 0, 0, 1, 1));
    EXPECT_EQ(cylinder->GetBodyColor3D(), 5u);
    UpdateCylinderBodyFromList(cylinder, *bodyList(etCylinder, 0, 0, 1, 1));
    EXPECT_EQ(cylinder->GetBodyColor3D(), 0x123456u);
    // For a cylinder the update sets the colour but leaves the height, even though the list's
    // element has a different one.
    EXPECT_EQ(cylinder->GetOverallHeight(), 100);
}

// --- Model files and removing ---

TEST(ComponentBodyCreators, ModelFileBodiesOnlyFromFilesThatLoad)
{
    test_support::TempFolder temp;
    const auto step = temp.Path() / "Part.step";
    const auto other = temp.Path() / "Part.txt";
    test_support::WriteBytes(step, "ISO-10303-21;\nHEADER;\n");
    test_support::WriteBytes(other, "not a model");
    BoardHost h;
    const auto component = h.f.AddComponent("U1", "SOIC8", 0, 0);

    // A file that exists but does not load adds nothing and gives nothing.
    for (const std::filesystem::path& file : {other, temp.Path() / "Missing.step"}) {
        EXPECT_FALSE(AddModelFileBodyToComponent(component, file.string())) << file;
        EXPECT_FALSE(AddModelFileBodyToComponentRotX90(component, file.string())) << file;
    }
    EXPECT_FALSE(GetGenericModelBodyOfComponent(component));
    // Four calls leave a single begin message: the missing file causes none, and just one of the
    // two ways of adding announces the component.
    EXPECT_EQ(h.messages(1, component->Handle()), 1);  // the file that exists is tried inside the messages

    const auto body = AddModelFileBodyToComponent(component, step.string());
    ASSERT_TRUE(body);
    EXPECT_EQ(dataOf(body).FileName, step.string());
    EXPECT_EQ(body->Board(), h.f.board);
    EXPECT_EQ(body->Component(), component);
    const auto turned = AddModelFileBodyToComponentRotX90(component, step.string());
    ASSERT_TRUE(turned);
    EXPECT_EQ(dataOf(turned).RotX, 90);
    // Again one of the two ways announces: one end from the failed try and one from the two adds
    // that worked.
    EXPECT_EQ(h.messages(3, component->Handle()), 2);

    // With two generic bodies on the component, the one added first is found.
    EXPECT_EQ(GetGenericModelBodyOfComponent(component), body);
    // Removes one body per call, and the result tells whether the component is now without any. A
    // caller who wants all of them gone repeats the call until it gives true.
    EXPECT_FALSE(RemoveGenericModelBodyFromComponent(component));  // one of two left
    EXPECT_TRUE(RemoveGenericModelBodyFromComponent(component));
    EXPECT_FALSE(body->Board());
    EXPECT_FALSE(GetGenericModelBodyOfComponent(component));

    // None to remove: the messages still go, and nothing is left.
    const int before = h.messages(1, component->Handle());
    EXPECT_TRUE(RemoveGenericModelBodyFromComponent(component));
    EXPECT_EQ(h.messages(1, component->Handle()), before + 1);
    EXPECT_EQ(h.messages(3, component->Handle()), before + 1);
}

TEST(ComponentBodyCreators, ModelFileBodyOnFootprintZoomsAfterItsBatch)
{
    test_support::TempFolder temp;
    const auto step = temp.Path() / "Part.step";
    test_support::WriteBytes(step, "ISO-10303-21;\n");
    LibraryHost h;
    EXPECT_EQ(GetCurrentLibComponent(), h.footprint);
    // A missing file ends the call early, so there is no zoom, as the next check shows.
    EXPECT_FALSE(AddModelFileBodyToLibComponent(h.footprint, (temp.Path() / "Missing.step").string()));
    EXPECT_TRUE(h.client->Processes().Runs().empty());

    const auto body = AddModelFileBodyToLibComponent(h.footprint, step.string());
    ASSERT_TRUE(body);
    ASSERT_EQ(h.bodies().size(), 1u);
    EXPECT_EQ(h.bodies()[0], body);
    EXPECT_EQ(h.client->PcbServer()->OpenBatches(), 0);
    // One pre and one post call, both from the successful add; the try with the missing file
    // opened no batch.
    EXPECT_EQ(h.client->PcbServer()->BatchCalls().size(), 2u);
    ASSERT_EQ(h.client->Processes().Runs().size(), 1u);
    EXPECT_EQ(h.client->Processes().Runs()[0].Process, "PCB:Zoom");

    h.footprint->refuse = true;
    EXPECT_THROW(AddModelFileBodyToLibComponent(h.footprint, step.string()), rtl::Exception);
    // The batch must be closed while the exception passes through, or the server would be left
    // with one open.
    EXPECT_EQ(h.client->PcbServer()->OpenBatches(), 0);
    // The zoom runs after the refused add as well, which makes the second run.
    EXPECT_EQ(h.client->Processes().Runs().size(), 2u);
}

// What the creators rely on: the host's simple models need positive sizes.
TEST(ComponentBodyCreators, HostModelsNeedPositiveSizes)
{
    const auto body = sim::SimComponentBody::Create();
    EXPECT_TRUE(body->ModelFactory_CreateExtruded(0, 1, 0));
    // Equal lower and upper bounds give an extrusion of no height, so no model is made. The
    // creators have to expect null here.
    EXPECT_FALSE(body->ModelFactory_CreateExtruded(5, 5, 0));
    EXPECT_TRUE(body->ModelFactory_CreateCylinder(1, 1, 0));
    EXPECT_FALSE(body->ModelFactory_CreateCylinder(0, 1, 0));
    EXPECT_FALSE(body->ModelFactory_CreateCylinder(1, -1, 0));
    EXPECT_TRUE(body->ModelFactory_CreateSphere(1, 0));
    EXPECT_FALSE(body->ModelFactory_CreateSphere(-1, 0));
}

// --- Round trip ---

TEST(ComponentBodyRoundTrip, BodiesReadMadeAndReadAgainAgree)
{
    // Keeps a host client installed while the bodies are read. The bodies themselves lie on f's
    // board, not in this host's library.
    LibraryHost sample;
    testsupport::PcbBoardFixture f;
    addBody(f, f.rectangle(0, 0, 200 * kMil, 100 * kMil), model(e3DModelType_Extruded, 10 * kMil), 150 * kMil,
            10 * kMil, "", 0x00FF00);
    // The centre has a negative x to show that signs survive the trip. The height is 85 - 5 = 80
    // mil.
    addBody(f, square(-40 * kMil, 50 * kMil, 30 * kMil), model(e3DModelType_Cylinder, 5 * kMil), 85 * kMil, 5 * kMil,
            "", 0x0000FF);
    // The 40 mil side equals the overall height, as it should for a sphere of radius 20 mil
    // standing on the board.
    addBody(f, square(3 * kMil, -2 * kMil, 20 * kMil), model(e3DModelType_Sphere), 40 * kMil, 0, "Ball", 0xFF0000);
    TOutlineLists first;
    BodiesOnLayerToOutlineLists(f.board, TopLayerValue(), first);
    ASSERT_EQ(first.Count(), 3);

    // A second host with an empty footprint, whose scope is nested inside the first one, so the
    // bodies read back can only be those made below.
    LibraryHost fresh;
    // Made in the order they were read, because the comparison below pairs the lists by index.
    CreateExtrudedBodyFromList(fresh.footprint, *first[0]);
    CreateCylinderBodyFromList(fresh.footprint, *first[1]);
    CreateSphereBodyFromList(fresh.footprint, *first[2]);
    const TOutlineLists second = fresh.read();
    ASSERT_EQ(second.Count(), 3);
    for (int i = 0; i < 3; ++i) {
        const auto& a = *first[i];
        const auto& b = *second[i];
        EXPECT_EQ(a.fListName, b.fListName);
        EXPECT_DOUBLE_EQ(a.fBodyHeight, b.fBodyHeight) << a.fListName;
        EXPECT_DOUBLE_EQ(a.fOffSet, b.fOffSet) << a.fListName;
        EXPECT_EQ(a.fColour, b.fColour) << a.fListName;
        EXPECT_EQ(a.fBodyBasePlaneId, b.fBodyBasePlaneId) << a.fListName;
        // Has to stop the test on a mismatch, since the loop below uses the same index on both
        // lists.
        ASSERT_EQ(a.Count(), b.Count()) << a.fListName;
        for (int e = 0; e < a.Count(); ++e) {
            const TOutlineObject& x = *a.GetRecord(e);
            const TOutlineObject& y = *b.GetRecord(e);
            EXPECT_EQ(x.FElement, y.FElement) << a.fListName << " " << e;
            // Goes through the geometry by pointer to member, so a new coordinate field must be
            // added here to be compared.
            for (auto field : {&TOutlineObject::FX1, &TOutlineObject::FY1, &TOutlineObject::FX2, &TOutlineObject::FY2,
                               &TOutlineObject::FXC, &TOutlineObject::FYC, &TOutlineObject::FRad,
                               &TOutlineObject::fWidthOrHeight})
                EXPECT_DOUBLE_EQ(x.*field, y.*field) << a.fListName << " " << e;
        }
    }
    EXPECT_EQ(first[0]->fListName, "BodyExtrude_0");
    // The number is the position among all bodies of the layer, not among the cylinders, so the
    // first cylinder is 1 here.
    EXPECT_EQ(first[1]->fListName, "BodyCylinder_1");
    EXPECT_EQ(first[1]->GetRecord(0)->FXC, -40 * kMil);
    // A body that already has a name keeps it.
    EXPECT_EQ(first[2]->fListName, "Ball");
}

}  // namespace
