// The engine on the 3D data of footprints: model fields from the cross-reference file, the bodies of
// the current library footprint listed, made and updated from body lists.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BoardDataTestSupport.h"
#include "PartNamingTestSupport.h"
#include "board_data/BoardDataEngine.h"
#include "pcb/BoardIterators.h"
#include "platform/host/Client.h"
#include "platform/host/sim/SimClient.h"
#include "platform/host/sim/SimComponents.h"
#include "platform/host/sim/SimLibrary.h"
#include "platform/host/sim/SimPcbBoard.h"
#include "platform/host/sim/SimPcbServer.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/sim/RecordingResponder.h"
#include "support/BoardUnits.h"
#include "support/PcbBoardFixture.h"

namespace {

using Strings = std::vector<std::string>;
using testsupport::linesOf;

using testsupport::kMil;

// Runs the engine against simulated hosts in two settings: board components that take their model
// field from a cross-reference file, and a library whose current footprint has its bodies listed,
// created or updated. The library tests build footprints and body lists with the fixture's
// helpers, call the engine, then read back the footprint, the engine's report lists and the
// recorded dialogs. Bodies and lists are tied together by name: a list's fListName is compared
// with a body's identifier.
std::vector<std::string> componentModels(const std::vector<std::shared_ptr<sim::SimComponent>>& components)
{
    std::vector<std::string> models;
    for (const auto& comp : components)
        models.push_back(comp->GetState_DefaultPCB3DModel());
    return models;
}

class ModelFieldFromXref : public testsupport::PartNamingTest {};

TEST_F(ModelFieldFromXref, EveryComponentOfANamedFootprintTakesTheWholeValue)
{
    // The part after the bar belongs to the value and must arrive in the model field unsplit.
    const std::string part = dir("Parts") + "/Soic.sldprt|Small";
    const std::vector<std::shared_ptr<sim::SimComponent>> components = {
        AddComponent("U1", "SOIC8"),  AddComponent("U2", "soic8"),  AddComponent("R1", "R0603", "", "", "", "Old.sldprt"),
        AddComponent("C1", "C0603"), AddComponent("J1", "HDR1X4", "", "", "", "Keep.sldprt")};
    // Keys match without case and the first line for a key wins, so U1 and U2 both take the SoIc8
    // value and Second.sldprt is passed over. The empty value for R0603 leaves Old.sldprt in
    // place, and C1 and J1, which have no line, keep what they had. The line without an equals
    // sign raises no dialog.
    store.SetStringInRegistry("FootprintXrefFile",
                              file("Demo.xrf", "SoIc8=" + part + "\nR0603=\nSOIC8=Second.sldprt\nnoequals\n"));
    auto engine = NewEngine();
    engine->Load3DModelFieldFromXrefFile();
    EXPECT_EQ(componentModels(components), (Strings{part, part, "Old.sldprt", "", "Keep.sldprt"}));
    EXPECT_TRUE(host.dialogs->Requests().empty());
}

TEST_F(ModelFieldFromXref, AMissingFileIsTheOnlyBoxAndChangesNothing)
{
    const auto comp = AddComponent("U1", "SOIC8", "", "", "", "Old.sldprt");
    // An empty name is handled like a path that does not exist, with the same message around it.
    for (const std::string& name : {std::string(), host.PathOf("Missing.xrf")}) {
        // Clearing here makes the count of one below apply to each pass separately.
        host.dialogs->ClearRequests();
        store.SetStringInRegistry("FootprintXrefFile", name);
        NewEngine()->Load3DModelFieldFromXrefFile();
        ASSERT_EQ(host.dialogs->Requests().size(), 1u) << name;
        EXPECT_EQ(host.dialogs->Requests()[0].Text, "Part Xref File " + name + " does not exist");
        EXPECT_EQ(comp->GetState_DefaultPCB3DModel(), "Old.sldprt");
    }
}

// A library in focus with one footprint being edited, drawn about the library's origin.
class LibraryBodies : public ::testing::Test {
protected:
    // Runs after the member initialisers, so the board and the library built on it already exist.
    // Both are made current, because a library in focus needs its board in focus too.
    LibraryBodies()
    {
        libraryBoard->SetState_XOrigin(kOriginX);
        libraryBoard->SetState_YOrigin(kOriginY);
        client->PcbServer()->SetCurrentBoard(libraryBoard);
        client->PcbServer()->SetCurrentLibrary(library);
    }

    std::shared_ptr<sim::SimLibComponent> addFootprint(const std::string& pattern)
    {
        auto footprint = sim::SimLibComponent::Create();
        footprint->SetState_Pattern(pattern);
        library->RegisterComponent(footprint);
        // The footprint added last becomes the current one, which is what the engine calls without
        // a footprint argument work on.
        library->SetCurrentComponent(footprint);
        return footprint;
    }

    // A 100 by 50 mil body from the origin, with the model when given.
    std::shared_ptr<sim::SimComponentBody> addBody(const std::shared_ptr<sim::SimLibComponent>& footprint,
                                                   const std::string& id, std::shared_ptr<IPCB_Model> model,
                                                   const std::string& name = "", TRegionKind kind = eRegionKind_Copper)
    {
        auto body = sim::SimComponentBody::Create();
        // Outlines are given in absolute board coordinates, so the origin is added here.
        body->SetOutline(testsupport::PcbBoardFixture::rectangle(kOriginX, kOriginY, kOriginX + 100 * kMil,
                                                                 kOriginY + 50 * kMil));
        sim::SimBodyData data;
        // The tests use 20 mil as the untouched height: a body still at this value was not
        // updated.
        data.OverallHeight = 20 * kMil;
        data.Identifier = id;
        data.Name = name;
        data.Kind = kind;
        body->SetData(data);
        // A null model is allowed and gives a body without a model.
        body->SetModel(std::move(model));
        footprint->AddPCBObject(body->Handle());
        return body;
    }

    // The sizes are the same for every type, so models made here differ just in type, file name
    // and embedding.
    static std::shared_ptr<sim::SimModel> model(T3DModelType type, const std::string& file = "", bool embedded = false)
    {
        sim::SimModelData data;
        data.Type = type;
        data.FileName = file;
        data.Radius = 10 * kMil;
        data.Height = 30 * kMil;
        data.MaxZ = 20 * kMil;
        data.Embedded = embedded;
        return std::make_shared<sim::SimModel>(data);
    }

    // Keeps the order of the footprint's members and drops those that are not bodies, so the tests
    // can index the result by order of creation.
    static std::vector<std::shared_ptr<IPCB_ComponentBody>> bodiesOf(const std::shared_ptr<sim::SimLibComponent>& f)
    {
        std::vector<std::shared_ptr<IPCB_ComponentBody>> found;
        for (const auto& object : f->Members())
            if (auto body = std::dynamic_pointer_cast<IPCB_ComponentBody>(object->Handle()))
                found.push_back(body);
        return found;
    }

    // A closed outline of 40 by 20 mil, each line starting where the last one ended. Its
    // coordinates start at zero, not at the library's origin as in addBody.
    static std::shared_ptr<TBoardOutlineObjectList> rectangleList(const std::string& name, double height)
    {
        auto list = std::make_shared<TBoardOutlineObjectList>();
        list->AddLine(0, 0, 40 * kMil, 0);
        list->AddLine(40 * kMil, 0, 40 * kMil, 20 * kMil);
        list->AddLine(40 * kMil, 20 * kMil, 0, 20 * kMil);
        list->AddLine(0, 20 * kMil, 0, 0);
        list->fListName = name;
        list->fBodyHeight = height;
        return list;
    }

    // A round body is described by a single record instead of a closed run of lines; the kind of
    // that record decides between cylinder and sphere.
    static std::shared_ptr<TBoardOutlineObjectList> roundList(TElementType kind, const std::string& name)
    {
        auto list = std::make_shared<TBoardOutlineObjectList>();
        const int i = list->Add(std::make_shared<TOutlineObject>(kind, 0, 0, 0, 0, 0, 0, 10 * kMil, 0, 0, false));
        // The height is set on the stored record, found by the index that Add returned.
        list->GetRecord(i)->fWidthOrHeight = 30 * kMil;
        list->fBodyBasePlaneId = "xy";
        list->fListName = name;
        // A colour unlike the gray of an untouched body, so a test can see that the list was
        // applied.
        list->fColour = 0x123456;
        return list;
    }

    // An origin far from zero makes a coordinate that was not shifted to the origin easy to spot.
    static constexpr TCoord kOriginX = 50000 * kMil;
    static constexpr TCoord kOriginY = 40000 * kMil;
    // Declaration order matters from here on: each scope takes the object declared before it, and
    // the library takes the board. Destruction runs in reverse, so the scopes end before the
    // fixture lets go of the client and responder.
    std::shared_ptr<sim::SimClient> client = std::make_shared<sim::SimClient>();
    ScopedHostClient clientScope{client};
    std::shared_ptr<sim::RecordingResponder> responder = std::make_shared<sim::RecordingResponder>();
    ScopedDialogResponder responderScope{responder};
    std::shared_ptr<sim::SimBoard> libraryBoard = std::make_shared<sim::SimBoard>("C:\\Lib\\Parts.PcbLib");
    std::shared_ptr<sim::SimLibrary> library = std::make_shared<sim::SimLibrary>(libraryBoard);
};

TEST_F(LibraryBodies, AStepFootprintListsEachBodyWithAModelAndShowsItsContour)
{
    const auto footprint = addFootprint("SOIC8");
    const auto step = addBody(footprint, "SOIC8_Body", model(e3DModelType_Generic, "/m/SOIC8.step", true), "Package",
                              eRegionKind_Cutout);
    // One hole raises the last number of the body's report line to 2; the body without holes shows
    // 1.
    step->SetHoles({testsupport::PcbBoardFixture::rectangle(kOriginX + kMil, kOriginY + kMil, kOriginX + 2 * kMil,
                                                            kOriginY + 2 * kMil)});
    // A kind outside the named ones leaves the kind column blank instead of failing.
    addBody(footprint, "Pins", model(e3DModelType_Extruded), "", static_cast<TRegionKind>(4));
    // Without a model this body gets no report lines and no dialog, hence two dialogs for three
    // bodies.
    addBody(footprint, "Bare", nullptr, "Ignored");
    TCommonPcb3DFormAdV8 engine;
    EXPECT_EQ(engine.GetActiveComponentInPcbLib(), "SOIC8");
    EXPECT_TRUE(engine.LibComponentHasBodies(footprint));
    engine.LoadStepFileIntoLibComponent("");
    EXPECT_EQ(linesOf(*engine.FStatusReportList),
              (Strings{"/m/SOIC8.step | Embedded | Generic", "Body Name : Package | Cutout | 2",
                       " | Not_Embedded | Extruded", "Body Name :  |  | 1"}));
    ASSERT_EQ(responder->Requests().size(), 2u);
    for (const auto& request : responder->Requests()) {
        EXPECT_EQ(request.Text.rfind("Name : Contour Data", 0), 0u) << request.Text;
        // In mils from the library's origin: the far corner is (100, 50).
        EXPECT_NE(request.Text.find("100"), std::string::npos) << request.Text;
        EXPECT_EQ(request.Text.find("500000"), std::string::npos) << request.Text;
    }
}

TEST_F(LibraryBodies, NothingHappensWithoutALibraryAComponentOrAStepModel)
{
    // Each case says how much of the setup exists, from no library up to a footprint whose one
    // body is not a STEP model.
    struct Case {
        const char* name;
        bool library, footprint, step;
    };
    const std::vector<Case> cases = {
        {"no library", false, false, false},
        {"an empty library", true, false, false},
        {"a footprint without a STEP model", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new library per case keeps footprints from carrying over. The board is shared, so its
        // count of view updates has to stay zero across all cases.
        library = std::make_shared<sim::SimLibrary>(libraryBoard);
        client->PcbServer()->SetCurrentLibrary(c.library ? library : nullptr);
        std::shared_ptr<sim::SimLibComponent> footprint;
        if (c.footprint) {
            footprint = addFootprint("R0603");
            addBody(footprint, "BodyExtrude_0", model(e3DModelType_Extruded));
        }
        TCommonPcb3DFormAdV8 engine;
        TPartPlacementObject part("", "R0603", "", 0, 0, 0, true);
        part.fFootprint = "R0603";
        // The list is named after the body and is 99 mil high, so applying it would show in the
        // height check at the end.
        part.fBodyOutlines.AddSingleList(*rectangleList("BodyExtrude_0", 99 * kMil));
        engine.LoadStepFileIntoLibComponent("");
        // The update is left out when there is a footprint, since the matching list would rightly
        // change its body.
        if (!c.footprint) {
            engine.UpdateBodiesInCurrentLibComponent(part);
            EXPECT_EQ(engine.GetActiveComponentInPcbLib(), "");
        }
        // With a library, even an empty one, this call could add a footprint, so it is made just
        // in the case without one.
        if (!c.library)
            engine.BodiesToCurrentLibComponent(part);
        EXPECT_EQ(engine.FStatusReportList->Count(), 0);
        EXPECT_EQ(engine.FErrorReportList->Count(), 0);
        EXPECT_TRUE(responder->Requests().empty());
        EXPECT_EQ(libraryBoard->FullViewUpdates(), 0);
        if (footprint) {
            EXPECT_EQ(bodiesOf(footprint)[0]->GetOverallHeight(), 20 * kMil);
        }
    }
}

TEST_F(LibraryBodies, ThreeBodyListsBecomeANewFootprintReportedInOrder)
{
    // This footprint is current when the engine runs, yet the bodies go into a new one placed
    // after it.
    addFootprint("EXISTING");
    TCommonPcb3DFormAdV8 engine;
    TPartPlacementObject part("", "CAN", "", 0, 0, 0, true);
    part.fFootprint = "CAN";
    part.fBodyOutlines.AddSingleList(*rectangleList("Case", 40 * kMil));
    part.fBodyOutlines.AddSingleList(TBoardOutlineObjectList());  // skipped
    part.fBodyOutlines.AddSingleList(*roundList(etCylinder, "Pin"));
    part.fBodyOutlines.AddSingleList(*roundList(etSphere, "Dome"));
    engine.BodiesToCurrentLibComponent(part);

    TInterfaceList footprints;
    CollectLibraryComponents(library, footprints);
    // Stops the test here if the count is wrong, before the second entry is read.
    ASSERT_EQ(footprints.size(), 2u);
    const auto made = std::dynamic_pointer_cast<sim::SimLibComponent>(footprints[1]);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->GetState_Pattern(), "CAN");
    const auto bodies = bodiesOf(made);
    ASSERT_EQ(bodies.size(), 3u);
    // The outline of plain lines becomes an extruded body, while the round lists follow their
    // record kind. Three bodies from four lists confirm that the empty one left no gap in the
    // order.
    EXPECT_EQ(bodies[0]->Model()->GetState_ModelType(), e3DModelType_Extruded);
    EXPECT_EQ(bodies[1]->Model()->GetState_ModelType(), e3DModelType_Cylinder);
    EXPECT_EQ(bodies[2]->Model()->GetState_ModelType(), e3DModelType_Sphere);
    EXPECT_EQ(linesOf(*engine.FStatusReportList),
              (Strings{"Extruded Body added : Id : Case", "Cylinder Body added : Id : Pin",
                       "Sphere Body added : Id : Dome"}));
    // The view is refreshed once for the whole footprint, not once per body.
    EXPECT_EQ(libraryBoard->FullViewUpdates(), 1);
    EXPECT_FALSE(client->PcbServer()->BatchCalls().empty());
    // Every batch that was opened has to be closed again by the time the call returns.
    EXPECT_EQ(client->PcbServer()->OpenBatches(), 0);

    // A generic body is reported without a kind; a body without a model not at all.
    const auto generic = sim::SimComponentBody::Create();
    generic->SetState_Identifier("Generic_0_x.step");
    generic->SetModel(model(e3DModelType_Generic));
    engine.ReportAddingBody(generic);
    engine.ReportAddingBody(sim::SimComponentBody::Create());
    // Index 3 follows the three lines reported above. The text starts with a blank because the
    // kind in front of it is empty, and the count of 4 shows that the body without a model added
    // nothing.
    EXPECT_EQ(engine.FStatusReportList->Get(3), " Body added : Id : Generic_0_x.step");
    EXPECT_EQ(engine.FStatusReportList->Count(), 4);
}

TEST_F(LibraryBodies, BodiesAreUpdatedFromTheListOfTheirIdentifierOnly)
{
    const auto footprint = addFootprint("CAN");
    const auto extruded = addBody(footprint, "BodyExtrude_0", model(e3DModelType_Extruded));
    const auto cylinder = addBody(footprint, "BodyCylinder_1", model(e3DModelType_Cylinder));
    const auto lid = addBody(footprint, "Lid", model(e3DModelType_Extruded));
    TPartPlacementObject part("", "CAN", "", 0, 0, 0, true);
    // The lists come in a different order from the bodies, so pairing them by position would give
    // the wrong result.
    part.fBodyOutlines.AddSingleList(*roundList(etCylinder, "BodyCylinder_1"));
    part.fBodyOutlines.AddSingleList(*rectangleList("BodyExtrude_0", 77 * kMil));
    // A list that matches no body is passed over: the footprint still has three bodies afterwards.
    part.fBodyOutlines.AddSingleList(*rectangleList("NoSuchBody", 66 * kMil));
    TCommonPcb3DFormAdV8 engine;
    engine.UpdateBodiesInCurrentLibComponent(part);
    EXPECT_EQ(extruded->GetOverallHeight(), 77 * kMil);
    EXPECT_EQ(cylinder->GetBodyColor3D(), 0x123456u);
    // Lid has no list of its own, so it keeps the 20 mil from addBody and its gray colour, while
    // BodyExtrude_0 goes from 20 to 77 mil.
    EXPECT_EQ(lid->GetOverallHeight(), 20 * kMil);
    EXPECT_EQ(lid->GetBodyColor3D(), rtl::clGray);
    EXPECT_EQ(bodiesOf(footprint).size(), 3u);
    // Updating writes no status lines, unlike adding bodies.
    EXPECT_EQ(engine.FStatusReportList->Count(), 0);
}

}  // namespace
