// The library panel's groups of one layer's primitives and bodies, and the primitives of a layer chosen
// for a footprint transfer by the per-layer switches.
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "BoardDataTestSupport.h"
#include "board_data/BoardDataEngine.h"
#include "platform/registry/sim/SimRegistry.h"
#include "shell_services/GetRegInfoExt.h"
#include "shell_services/Settings.h"

#include "support/BoardUnits.h"
#include "support/RunSettingsChange.h"

namespace {

using Engine = TCommonPcb3DFormAdV8;
using Lines = std::vector<std::string>;
using Groups = std::vector<std::pair<std::string, Lines>>;
using testsupport::linesOf;
using testsupport::PcbBoardFixture;

using testsupport::kMil;
using testsupport::kOx;
using testsupport::kOy;

// Positions are given in mils from the fixture's origin, so at(100) is kOx + 100 * kMil.
TCoord at(int mil) { return kOx + mil * kMil; }

// Each string in the panel's list is a group title, and the object stored beside it is that
// group's own string list. The any_cast throws std::bad_any_cast if the object holds another type,
// so a changed payload type shows up as an exception rather than a mismatch.
Groups groupsOf(const rtl::TStringList& list)
{
    Groups groups;
    for (int i = 0; i < list.Count(); ++i)
        groups.emplace_back(list[i], linesOf(*std::any_cast<std::shared_ptr<rtl::TStringList>>(list.Objects(i))));
    return groups;
}

// A panel entry is a label, an equals sign and the unique id. The id exists only once the
// primitive has been created, so expected values are built at run time.
std::string line(const std::string& entry, const std::shared_ptr<IPCB_Primitive>& p)
{
    return entry + "=" + p->GetState_UniqueId();
}

// The fixture draws all primitives in its constructor and makes the engine last. Creation order
// matters, because the numbers in the expected labels follow it.
class LibraryPanelLists : public testsupport::BoardDataTest {
protected:
    LibraryPanelLists()
    {
        store.SetKey(kApplicationRegistryKey);
        // The top layer: one primitive of each kind, a pad with and one without a name, a keepout track.
        track = pcb.AddTrack(at(0), kOy, at(100), kOy);
        arc = pcb.AddArc(at(200), kOy, 20 * kMil, 0, 90);
        // The sweep from 0 to 360 degrees makes this arc a circle; the 90 degree arc before it
        // stays an arc. Panel and transfer treat the pair differently.
        circle = pcb.AddArc(at(300), kOy, 20 * kMil, 0, 360);
        fill = pcb.AddFill(at(400), kOy, at(450), kOy + 50 * kMil);
        region = pcb.AddRegion(PcbBoardFixture::rectangle(at(500), kOy, at(550), kOy + 50 * kMil));
        // The name "A1" replaces the generated label, yet this pad still uses up number 5, as the
        // next pad is expected to carry 6.
        namedPad = pcb.AddPad(at(600), kOy, 30 * kMil, 30 * kMil, eRectangular, 0, 0, TopLayerValue(), "A1");
        bare = pcb.AddPad(at(700), kOy, 30 * kMil, 30 * kMil, eRounded, 0, 0, TopLayerValue());
        keepout = pcb.AddTrack(at(800), kOy, at(900), kOy);
        // A keepout track is still expected in the panel and in the transfer. Being drawn last, it
        // gets number 7 while its group is listed first.
        keepout->SetState_IsKeepout(true);
        // Circles only on "Assembly Top"; bodies on the bottom layer.
        c1 = pcb.AddArc(at(100), kOy, 20 * kMil, 0, 360, 10000, MechanicalLayerValue(1));
        c2 = pcb.AddArc(at(200), kOy, 20 * kMil, 0, 360, 10000, MechanicalLayerValue(1));
        // The three bodies share one rectangle and height, so their differing labels come from
        // their models, or from having none.
        const auto rect = PcbBoardFixture::rectangle(at(0), kOy, at(100), kOy + 50 * kMil);
        extruded = pcb.AddBody(rect, 100 * kMil, 0, BottomLayerValue());
        step = pcb.AddBody(rect, 100 * kMil, 0, BottomLayerValue());
        sim::SimModelData generic;
        generic.Type = e3DModelType_Generic;
        // The expected label Generic_1_Part keeps the file name without folder and extension.
        generic.FileName = "C:\\Models\\Part.step";
        step->SetModel(std::make_shared<sim::SimModel>(generic));
        cylinder = pcb.AddBody(rect, 100 * kMil, 0, BottomLayerValue());
        sim::SimModelData round;
        round.Type = e3DModelType_Cylinder;
        round.Radius = 50 * kMil;
        round.Height = 100 * kMil;
        cylinder->SetModel(std::make_shared<sim::SimModel>(round));
        engine = std::make_unique<Engine>();
        // The settings hold a plain pointer to the store, so the store has to live as long as the
        // engine uses it.
        changeSettings(*engine, [&](TRunSettings& s) { s.FReg = &store; });
    }

    Groups panelGroups(const std::string& layerName)
    {
        rtl::TStringList list;
        // The flag is raised before every call, so the check after it proves that this very call
        // cleared it and not an earlier one.
        engine->fIsRigidFlexPcb = true;
        engine->PopulatePcbLibTreeViewLists(layerName, list);
        EXPECT_FALSE(engine->fIsRigidFlexPcb);
        return groupsOf(list);
    }

    // Members are built in this order and destroyed in reverse: the registry exists before the
    // store opens its key, and the engine goes before the store it points to.
    sim::ScopedRegistry registry;
    TGetInfoFromRegistry store;
    std::shared_ptr<sim::SimTrack> track, keepout;
    std::shared_ptr<sim::SimArc> arc, circle, c1, c2;
    std::shared_ptr<sim::SimFill> fill;
    std::shared_ptr<sim::SimRegion> region;
    std::shared_ptr<sim::SimPad> namedPad, bare;
    std::shared_ptr<sim::SimComponentBody> extruded, step, cylinder;
    std::unique_ptr<Engine> engine;
};

// Numbering runs through a layer's primitives across the groups and restarts for the next layer.
// On the bottom layer the step model takes 1, so the bodies beside it show 0 and 2.
TEST_F(LibraryPanelLists, GroupsOfALayerInTheirOrderWithOneCounterOverEveryPrimitive)
{
    // The lower-case "assembly top" shows that layer names match regardless of case. A layer with
    // nothing on it and an unknown name both give an empty list.
    const struct {
        std::string layer;
        Groups expected;
    } cases[] = {
        {"Top Layer",
         {{"Tracks", {line("Track_0", track), line("Track_7", keepout)}},
          {"Arcs", {line("Arc_1", arc), line("Circle_2", circle)}},
          {"Fills", {line("Fill_3", fill)}},
          {"Regions", {line("Region_4", region)}},
          {"Pads", {line("A1", namedPad), line("Region_6", bare)}}}},
        // Circles list in the arcs group; no "Circles" group.
        {"assembly top", {{"Arcs", {line("Circle_0", c1), line("Circle_1", c2)}}}},
        {"Bottom Layer",
         {{"Bodies",
           {"BodyExtrude_0=" + extruded->GetState_UniqueId(), "BodyCylinder_2=" + cylinder->GetState_UniqueId()}},
          {"StepModels", {"Generic_1_Part=" + step->GetState_UniqueId()}}}},
        {"Mid-Layer 1", {}},
        {"No Such Layer", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(panelGroups(c.layer), c.expected) << c.layer;
}

// Switches are written below the layer's folder, then the transfer list is compared as kind and id
// pairs.
TEST_F(LibraryPanelLists, TransferTakesTheKindsSwitchedOnForTheLayerWithoutCreatingSettings)
{
    // Entries without a comment are skipped, which leaves the placeholder added before the call
    // out of the comparison.
    const auto kinds = [](const TBoardOutlineObjectList& list) {
        Lines comments;
        for (const auto& e : list)
            if (!e->FComment.empty())
                comments.push_back(e->FComment + ":" + e->fUniqueId);
        return comments;
    };
    const std::string update = "UpdatePcbLibTo3dSettings\\Top Layer";
    const std::string exportFolder = "ExportPcbLibTo3dSettings\\Top Layer";
    const auto id = [](const std::shared_ptr<IPCB_Primitive>& p) { return p->GetState_UniqueId(); };

    // With no switch stored yet, nothing is transferred.
    TBoardOutlineObjectList none;
    engine->GetDataFromPcbLib(true, TopLayerValue(), none);
    EXPECT_EQ(none.Count(), 0);

    // The pad switch is not read for an update; the kinds come in the table's order.
    store.SetBooleanInFolder(update, "UpdatePcbLibCirclesTo3D", true);
    store.SetBooleanInFolder(update, "UpdatePcbLibTracksTo3D", true);
    store.SetBooleanInFolder(update, "UpdatePcbLibPadsTo3D", true);
    // An explicit false must act like a missing switch. Circles are on while arcs are off, so the
    // circle is taken and the 90 degree arc is not.
    store.SetBooleanInFolder(update, "UpdatePcbLibArcsTo3D", false);
    TBoardOutlineObjectList updated;
    updated.Add(std::make_shared<TOutlineObject>());  // appended to
    engine->GetDataFromPcbLib(true, TopLayerValue(), updated);
    EXPECT_EQ(kinds(updated), (Lines{"Tracks:" + id(track), "Tracks:" + id(keepout), "Circles:" + id(circle)}));
    // One placeholder plus two tracks and one circle make four, so the earlier content was kept.
    EXPECT_EQ(updated.Count(), 4);

    // Export reads its own folder, pads included; another layer's switches do not count.
    store.SetBooleanInFolder(exportFolder, "ExportPcbLibPadsTo3D", true);
    store.SetBooleanInFolder(exportFolder, "ExportPcbLibRegionsTo3D", true);
    // The fill on the top layer must stay out, since this switch belongs to the bottom layer.
    store.SetBooleanInFolder("ExportPcbLibTo3dSettings\\Bottom Layer", "ExportPcbLibFillsTo3D", true);
    TBoardOutlineObjectList exported;
    engine->GetDataFromPcbLib(false, TopLayerValue(), exported);
    EXPECT_EQ(kinds(exported), (Lines{"Regions:" + id(region), "Pads:" + id(namedPad), "Pads:" + id(bare)}));

    // Missing switches were read as off and not created.
    TGetInfoFromRegistry folder;
    folder.SetKey(std::string(kApplicationRegistryKey) + "\\" + update);
    // This entry was written above, so finding it proves the right key is open. Without that, the
    // two absence checks below would also pass on a wrong path.
    EXPECT_TRUE(folder.EntryExists("UpdatePcbLibTracksTo3D"));
    EXPECT_FALSE(folder.EntryExists("UpdatePcbLibFillsTo3D"));
    EXPECT_FALSE(folder.EntryExists("UpdatePcbLibRegionsTo3D"));
}

}  // namespace
