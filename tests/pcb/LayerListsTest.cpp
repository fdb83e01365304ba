/*
 * Exercises the layer name lists, pad renumbering, the placeable component check and the footprint
 * lists on a simulated board. Each board test builds its board with PcbBoardFixture and calls the
 * functions under test directly. Where the current board, the status bar or message boxes matter,
 * FocusedBoard installs a simulated client and a recording responder first. Results are then read
 * back from the string lists, the pad names, the status bar, the batch calls and the recorded
 * dialog requests.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "pcb/LayerLists.h"
#include "platform/host/sim/SimClient.h"
#include "platform/host/sim/SimPcbServer.h"
#include "platform/vcl/sim/RecordingResponder.h"
#include "rtl/Exception.h"
#include "support/BoardUnits.h"
#include "support/PcbBoardFixture.h"

namespace {

using testsupport::PcbBoardFixture;
using testsupport::kMil;

// Copies the list into a vector so that one EXPECT_EQ compares count, order and text together. An
// empty list gives an empty vector.
std::vector<std::string> linesOf(const rtl::TStringList& list)
{
    std::vector<std::string> lines;
    for (int i = 0; i < list.Count(); ++i)
        lines.push_back(list[i]);
    return lines;
}

// The fixture's board in focus, with a responder for message boxes.
struct FocusedBoard {
    // Members are built in this order and destroyed in reverse, so each scope goes before the
    // test's own pointer to the object it was given. The constructor body runs last because it
    // needs both the client and the fixture's board.
    std::shared_ptr<sim::SimClient> client = std::make_shared<sim::SimClient>();
    ScopedHostClient scope{client};
    std::shared_ptr<sim::RecordingResponder> responder = std::make_shared<sim::RecordingResponder>();
    ScopedDialogResponder responderScope{responder};
    PcbBoardFixture f;
    FocusedBoard() { client->PcbServer()->SetCurrentBoard(f.board); }
};

TEST(LayerLists, GroupsOfLayerNamesInLayerOrder)
{
    PcbBoardFixture f;
    rtl::TStringList names;
    // This entry must be gone after the first call: each group function replaces the list's
    // content, while ListAllLayerNames further down appends to it.
    names.Add("stale");
    ListSignalLayerNames(f.board, names);
    EXPECT_EQ(linesOf(names), (std::vector<std::string>{"Top Layer", "Mid-Layer 1", "Bottom Layer"}));
    ListInternalPlaneNames(f.board, names);
    EXPECT_EQ(linesOf(names), std::vector<std::string>{"GND"});
    ListSpecialLayerNames(f.board, names);
    EXPECT_EQ(linesOf(names), (std::vector<std::string>{"Top Overlay", "Bottom Overlay", "Top Paste", "Bottom Paste",
                                                         "Top Solder", "Bottom Solder", "Drill Guide", "Keep-Out Layer",
                                                         "Drill Drawing", "Multi-Layer"}));
    // Mechanical layers 1 and 13 are enabled; a named layer that is not enabled is left out.
    f.board->Stack()->Others()->Mechanical(5)->SetState_LayerName("Disabled");
    ListMechanicalLayerNames(f.board, names);
    EXPECT_EQ(linesOf(names), (std::vector<std::string>{"Assembly Top", "3D Bodies"}));

    rtl::TStringList all;
    all.Add("Kept");
    ListAllLayerNames(f.board, all);
    // One kept entry, 3 signal layers, 1 plane, 10 special layers and 2 mechanical layers make 17.
    // Signals therefore start at index 1, the plane is at 1 + 3 = 4, the special layers start at 5
    // and the last mechanical layer is at 16.
    ASSERT_EQ(all.Count(), 1 + 3 + 1 + 10 + 2);
    EXPECT_EQ(all[0], "Kept");
    EXPECT_EQ(all[1], "Top Layer");
    EXPECT_EQ(all[4], "GND");
    EXPECT_EQ(all[5], "Top Overlay");
    EXPECT_EQ(all[16], "3D Bodies");

    ListAllLayerNames(nullptr, all);
    ListSignalLayerNames(nullptr, all);  // no board: the list is not even cleared
    EXPECT_EQ(all.Count(), 17);
}

TEST(LayerLists, MechanicalLayerFoundByNameIsShown)
{
    PcbBoardFixture f;
    const TV7_Layer mechanical13 = MechanicalLayerValue(13);
    // The layer is hidden first, so finding it displayed afterwards proves that the search itself
    // turned it on. The name is given in another case than the layer's own.
    f.board->SetState_LayerIsDisplayed(mechanical13, false);
    TV6_Layer layer = eV6_NoLayer;
    ASSERT_TRUE(FindMechanicalLayerByName("3d bodies", f.board, layer));
    // The result is a TV6_Layer number, while the display calls around it take a TV7_Layer value.
    EXPECT_EQ(layer, 69);
    EXPECT_TRUE(f.board->GetState_LayerIsDisplayed(mechanical13));

    f.board->Stack()->Others()->Mechanical(7)->SetState_LayerName("Hidden Notes");  // not enabled
    // Reset so that the last check shows that neither failed search, by disabled layer or by null
    // board, writes to the output argument.
    layer = eV6_NoLayer;
    EXPECT_FALSE(FindMechanicalLayerByName("Hidden Notes", f.board, layer));
    EXPECT_FALSE(FindMechanicalLayerByName("3D Bodies", nullptr, layer));
    EXPECT_EQ(layer, eV6_NoLayer);
}

TEST(PadRenumbering, SelectedFreePadsTakeTheLowestFreeNumbers)
{
    FocusedBoard b;
    auto pad = [&](const std::string& name, bool selected, TV7_Layer layer = eV6_MultiLayer) {
        const auto made = b.f.AddPad(0, 0, 60 * kMil, 60 * kMil, eRounded, 30 * kMil, 0, layer, name);
        made->SetState_Selected(selected);
        return made;
    };
    // These unselected pads decide which numbers are free. MH1 and MH3 take 1 and 3; mh2 does not
    // take 2, because the prefix is matched with its case. MHx and MH carry no number and must not
    // disturb the search.
    for (const char* name : {"MH1", "MH3", "MH007", "mh2", "MHx", "MH"})
        pad(name, false);
    // The chosen pads are renamed in the order they were added. Going up from 1, the free numbers
    // are 2, 4 and 5, so the old names "1", "" and "MH9" become MH2, MH4 and MH5. A selected pad
    // does not keep its old number even if it has the prefix.
    const std::vector<std::shared_ptr<sim::SimPad>> chosen = {pad("1", true), pad("", true), pad("MH9", true)};
    const auto surface = pad("S1", true, TopLayerValue());
    const auto component = b.f.AddComponent("U1", "DIP8", 0, 0);
    // Selected like the others but owned by a component, so it must keep its name. The pad on the
    // top layer alone is left out in the same way.
    const auto pin = b.f.AddTo(component, pad("7", true));

    RenumberSelectedPads(b.f.board, "MH");
    std::vector<std::string> names;
    for (const auto& p : chosen)
        names.push_back(p->GetState_Name());
    EXPECT_EQ(names, (std::vector<std::string>{"MH2", "MH4", "MH5"}));
    EXPECT_EQ(surface->GetState_Name(), "S1");
    EXPECT_EQ(pin->GetState_Name(), "7");
    // Counts the pads renamed, not the five selected.
    EXPECT_EQ(b.client->StatusBar().Text(3), "3 pads updated");
    EXPECT_TRUE(b.responder->Requests().empty());
    // The renaming is enclosed in one pair of batch calls, and the second is the closing one, with
    // Pre false.
    ASSERT_EQ(b.client->PcbServer()->BatchCalls().size(), 2u);
    EXPECT_FALSE(b.client->PcbServer()->BatchCalls()[1].Pre);
}

TEST(PadRenumbering, NothingRenamedSaysNoPadsSelected)
{
    FocusedBoard b;
    const auto component = b.f.AddComponent("U1", "DIP8", 0, 0);
    const auto pin = b.f.AddTo(component, b.f.AddPad(0, 0, 60 * kMil, 60 * kMil, eRounded, 30 * kMil, 0,
                                                     eV6_MultiLayer, "1"));
    pin->SetState_Selected(true);
    const auto surface = b.f.AddPad(0, 0, 60 * kMil, 60 * kMil, eRectangular, 0, 0, TopLayerValue(), "S1");
    surface->SetState_Selected(true);

    // Both selected pads are of the kinds that are passed over, so the count of renamed pads is
    // zero. The user gets a message then, and the status bar text stays empty.
    RenumberSelectedPads(b.f.board, "MH");
    EXPECT_EQ(pin->GetState_Name(), "1");
    EXPECT_EQ(surface->GetState_Name(), "S1");
    ASSERT_EQ(b.responder->Requests().size(), 1u);
    EXPECT_EQ(b.responder->Requests()[0].Text, "No Pads Selected");
    EXPECT_EQ(b.responder->Requests()[0].Type, mtInformation);
    EXPECT_EQ(b.client->StatusBar().Text(3), "");
}

// Throws when its kind is read, to drive the exception path of IsPlaceableComponent.
class UnreadableComponent : public sim::SimComponent {
public:
    TComponentKind GetState_ComponentKind() const override { throw rtl::Exception("kind unreadable"); }
};

TEST(PlaceableComponents, KindsThatArePlacedAndAnUnreadableKind)
{
    sim::RecordingResponder responder;
    // The responder lives on the stack, so the shared pointer gets a deleter that does nothing;
    // the default one would delete a local object. The responder is declared before the scope and
    // so outlives it.
    const auto shared = std::shared_ptr<sim::RecordingResponder>(&responder, [](auto*) {});
    ScopedDialogResponder scope(shared);
    const std::pair<TComponentKind, bool> kinds[] = {
        {eComponentKind_Standard, true},     {eComponentKind_Mechanical, true},     {eComponentKind_Jumper, true},
        {eComponentKind_Graphical, false},   {eComponentKind_NetTie_BOM, false},    {eComponentKind_NetTie_NoBOM, false},
        {eComponentKind_Standard_NoBOM, false},
    };
    for (const auto& [kind, placeable] : kinds) {
        const auto component = sim::SimComponent::Create();
        component->SetState_ComponentKind(kind);
        EXPECT_EQ(IsPlaceableComponent(component), placeable) << kind;
    }
    EXPECT_TRUE(responder.Requests().empty());
    // A kind that cannot be read counts as placeable: the exception is caught, reported in a
    // message with its text appended, and the answer is true.
    EXPECT_TRUE(IsPlaceableComponent(std::make_shared<UnreadableComponent>()));
    ASSERT_EQ(responder.Requests().size(), 1u);
    EXPECT_EQ(responder.Requests()[0].Text, "Exception on place check : kind unreadable");
}

TEST(BoardFootprints, PlaceableComponentsGiveOneEntryPerName)
{
    FocusedBoard b;
    auto add = [&](const char* designator, const char* pattern, const char* comment, TComponentKind kind) {
        const auto component = b.f.AddComponent(designator, pattern, 0, 0);
        component->SetState_ComponentKind(kind);
        component->Comment()->SetState_Text(comment);
    };
    // U1 and U2 differ only in case and give one entry, in the spelling met first. NT1 and LOGO
    // are left out by their kind, while M1 is a mechanical part and stays in.
    add("U1", "DIP8", "NE555", eComponentKind_Standard);
    add("U2", "dip8", "ne555", eComponentKind_Standard);
    add("NT1", "NETTIE", "Tie", eComponentKind_NetTie_BOM);
    add("M1", "HOLE", "", eComponentKind_Mechanical);
    add("LOGO", "LOGO", "Logo", eComponentKind_Graphical);

    rtl::TStringList footprints;
    footprints.Add("Appended");
    ListBoardFootprints(footprints);
    EXPECT_EQ(linesOf(footprints), (std::vector<std::string>{"Appended", "DIP8", "HOLE"}));
    rtl::TStringList comments;
    // The value 1 selects comments instead of footprint names. M1 is placeable, but its empty
    // comment adds no entry.
    ListBoardFootprintsOrComments(1, comments);
    EXPECT_EQ(linesOf(comments), std::vector<std::string>{"NE555"});

    // Without a current board the list is left as it was, with its three entries.
    b.client->PcbServer()->SetCurrentBoard(nullptr);
    ListBoardFootprints(footprints);
    EXPECT_EQ(footprints.Count(), 3);
}

}  // namespace
