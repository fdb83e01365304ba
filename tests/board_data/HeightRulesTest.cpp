// Height rules scoped to rooms as outline lists, and height rules with their rooms created and updated
// from outlines.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "board_data/BoardDataEngine.h"
#include "BoardDataTestSupport.h"
#include "pcb/DesignRules.h"
#include "platform/host/PcbLayers.h"
#include "platform/host/sim/SimPcbFile.h"

#include "support/BoardUnits.h"

namespace {

using Engine = TCommonPcb3DFormAdV8;
using testsupport::linesOf;
using testsupport::PcbBoardFixture;

using testsupport::kMil;
// Bottom-side lists are expected to carry this value as their offset, top-side ones 0. At 10000
// units to the mil it is 62 mil.
constexpr double kBoardThickness = 620000;
constexpr rtl::TColor kRuleColour = 0x00A0B0C0;

// What a listed height rule says, its outline as the extent relative to the origin.
struct Listed {
    // Key of the sort in listed(), so the rules of one side need distinct names for a stable
    // comparison.
    std::string name;
    double height;
    // 0 for a list placed on the top side, the engine's board thickness for one on the bottom.
    double offset;
    bool top;
    // Tells the kind of room: PlaceOutline for eConfineIn, PlaceKeepout for eConfineOut. The
    // two-board test turns it back into the keep-in flag.
    std::string comment;
    // Low x, low y, high x, high y, in that order; extentAt() builds the expected values the same
    // way.
    std::vector<double> extent;

    // Compares every field exactly, doubles included. That works because the expected values are
    // whole units, which a double holds without loss.
    bool operator==(const Listed&) const = default;
};

// GoogleTest finds this operator by argument lookup and prints a failed comparison with it;
// without it a Listed would show up as raw bytes.
std::ostream& operator<<(std::ostream& os, const Listed& l)
{
    os << l.name << " h" << l.height << " o" << l.offset << (l.top ? " top " : " bottom ") << l.comment << " [";
    for (const double e : l.extent)
        os << e << " ";
    return os << "]";
}

// Reduces each list to the fields under test and sorts by name, so an expectation does not depend
// on the order in which the board hands out its rules.
std::vector<Listed> listed(const TOutlineLists& lists)
{
    std::vector<Listed> result;
    for (const auto& list : lists) {
        double xl, yl, xh, yh;
        list->GetBoundingRectangle(xl, yl, xh, yh);
        result.push_back({list->fListName, list->fBodyHeight, list->fOffSet, list->fTop, list->fListComment,
                          {xl, yl, xh, yh}});
    }
    std::sort(result.begin(), result.end(), [](const Listed& a, const Listed& b) { return a.name < b.name; });
    return result;
}

// The current board belongs to the shared client, not to the engine returned here. A second call
// therefore changes it for the first engine's client too, so a test with two boards has to finish
// reading the first one before it calls this again.
std::unique_ptr<Engine> engineOn(const std::shared_ptr<sim::SimClient>& client, const std::shared_ptr<IPCB_Board>& board)
{
    // Focus is set before the engine is constructed, so the engine never exists while another
    // board is current.
    client->PcbServer()->SetCurrentBoard(board);
    auto engine = std::make_unique<Engine>();
    engine->fBoardThicknessInPcbUnits = kBoardThickness;
    engine->fHeightRuleColour = kRuleColour;
    return engine;
}

// Both sides' lists, top first.
std::vector<Listed> bothSides(Engine& engine, TOutlineLists& top, TOutlineLists& bottom)
{
    // The engine appends to what it is given, so callers pass empty lists. They own them because
    // the two-board test needs the lists themselves afterwards, not just the summary.
    engine.HeightRulesToObjectList(true, top);
    engine.HeightRulesToObjectList(false, bottom);
    // Each side is sorted on its own and the bottom is appended, so a rule listed on both sides
    // appears twice, once in each part.
    auto all = listed(top);
    for (auto& l : listed(bottom))
        all.push_back(l);
    return all;
}

// Gives the tests rooms placed in mil from the board origin, the extents expected for them, and
// lookups that read a room or rule back from the board. Rooms are stored in absolute coordinates
// and lists are relative to the origin, so room() adds the origin and extentAt() leaves it out.
class HeightRules : public testsupport::BoardDataTest {
protected:
    // A room a hundred mil square with its lower left corner (x, y) mil from the origin.
    std::shared_ptr<sim::SimRoom> room(const std::string& name, int x, int y, TV7_Layer layer,
                                       TConfinementStyle kind = eConfineIn)
    {
        // With x = 100 the left edge lies 1000000 units right of the origin and the right edge
        // another 1000000 further on.
        const TCoord x1 = pcb.kOriginX + x * kMil, y1 = pcb.kOriginY + y * kMil;
        auto r = pcb.AddRoom(name, x1, y1, x1 + 100 * kMil, y1 + 100 * kMil, layer);
        r->SetState_Kind(kind);
        return r;
    }
    // Must keep the hundred mil side used by room(); extentAt(100, 100) is {1000000, 1000000,
    // 2000000, 2000000}.
    static std::vector<double> extentAt(int x, int y)
    {
        // The factor 1.0 makes each product a double, so the braced list contains no narrowing
        // conversion from an integer.
        return {x * 1.0 * kMil, y * 1.0 * kMil, (x + 100) * 1.0 * kMil, (y + 100) * 1.0 * kMil};
    }
    // The room's corners, absolute.
    static std::vector<std::pair<TCoord, TCoord>> corners(const IPCB_ConfinementConstraint& r)
    {
        // Sorted by x and then y, so neither the starting corner nor the direction of the outline
        // matters to a comparison.
        std::vector<std::pair<TCoord, TCoord>> points;
        for (int i = 0; i < r.GetState_PointCount(); ++i)
            points.emplace_back(r.GetState_Segments(i).vx, r.GetState_Segments(i).vy);
        std::sort(points.begin(), points.end());
        return points;
    }
    // A room is itself a rule, so the flag decides which lookup runs. The update test uses it to
    // hand a room to a method that expects a height rule.
    std::shared_ptr<IPCB_Rule> ruleNamed(const std::string& name, bool roomRule) const
    {
        std::shared_ptr<IPCB_Rule> rule;
        if (roomRule)
            FindRoomRuleByName(pcb.board, name, rule);
        else
            FindHeightRuleByName(pcb.board, name, rule);
        return rule;
    }
};

// The side comes from the layer of the room, not from the rule. A room on a mechanical layer
// belongs to neither side and is listed in both calls, each time as a top list with offset 0. The
// scopes vary in case, quoting and an added layer condition to show that the room name is still
// found.
TEST_F(HeightRules, RoomScopedRulesAreListedPerSide)
{
    room("MechRoom", 100, 100, MechanicalLayerValue(1));
    room("BottomRoom", 300, 100, BottomLayerValue(), eConfineOut);
    room("TopRoom", 500, 100, TopLayerValue());
    // The room exists and can be found by name, but has no corners left, so the EmptyOutline rule
    // must give no list.
    room("EmptyRoom", 700, 100, TopLayerValue())->SetOutline({});
    pcb.AddHeightRule("MechHeight", "WithinRoom('MechRoom')", 50000);
    pcb.AddHeightRule("BottomHeight", "touchesroom(BottomRoom)", 70000);
    pcb.AddHeightRule("TopHeight", "OnLayer('Top Layer') and TouchesRoom(TopRoom)", 90000);
    // This rule and the next three must be passed over without stopping the listing. Their height
    // of 1 would stand out in a failed comparison.
    pcb.AddHeightRule("NoRoomName", "WithinRoom()", 1);
    pcb.AddHeightRule("MissingRoom", "WithinRoom(Nowhere)", 1);
    pcb.AddHeightRule("EmptyOutline", "WithinRoom(EmptyRoom)", 1);
    pcb.AddHeightRule("NotARoomScope", "InRoom('TopRoom')", 1);
    // A rule of the height kind that carries no height constraint.
    const auto bare = sim::SimRule::Create(eRule_MaxMinHeight);
    bare->SetState_Name("NoConstraint");
    // Shares its room with TopHeight, so both are expected with the same extent. Lacking a
    // constraint costs this rule its height, which is listed as 0, but not its place in the list.
    bare->SetState_Scope1Expression("WithinRoom(TopRoom)");
    pcb.board->AddPCBObject(bare->Handle());

    auto engine = engineOn(client, pcb.board);
    TOutlineLists top, bottom;
    TOutlineLists kept;
    kept.Add(std::make_shared<TBoardOutlineObjectList>());  // the lists are only appended to
    engine->HeightRulesToObjectList(true, kept);
    // The list put in beforehand plus the three top entries MechHeight, NoConstraint and
    // TopHeight.
    EXPECT_EQ(kept.Count(), 4);
    engine->HeightRulesToObjectList(true, top);
    engine->HeightRulesToObjectList(false, bottom);
    EXPECT_EQ(listed(top), (std::vector<Listed>{
                               {"MechHeight", 50000, 0, true, "PlaceOutline", extentAt(100, 100)},
                               {"NoConstraint", 0, 0, true, "PlaceOutline", extentAt(500, 100)},
                               {"TopHeight", 90000, 0, true, "PlaceOutline", extentAt(500, 100)},
                           }));
    // BottomHeight is the only entry moved down by the board thickness. MechHeight looks exactly
    // as it does on the top side.
    EXPECT_EQ(listed(bottom), (std::vector<Listed>{
                                  {"BottomHeight", 70000, kBoardThickness, false, "PlaceKeepout", extentAt(300, 100)},
                                  {"MechHeight", 50000, 0, true, "PlaceOutline", extentAt(100, 100)},
                              }));
    // The loop covers MechHeight as well, so these properties hold whichever side a list is placed
    // on.
    for (const auto& list : bottom) {
        EXPECT_EQ(list->fColour, kRuleColour);
        EXPECT_TRUE(list->fExtrudeSingleDir);
        EXPECT_FALSE(list->fReverseExtrudeDir);
        // One element for each edge of the square room.
        EXPECT_EQ(list->Count(), 4);
    }
}

// A host that puts every new room on the top layer, whatever layer it was given.
class TopRoomsBoard : public sim::SimBoard {
public:
    using SimBoard::SimBoard;
    // The layer is overwritten before the base class stores the room, so a layer set only
    // beforehand is lost. A caller that needs the room elsewhere has to set the layer once the
    // room is on the board.
    void AddPCBObject(std::shared_ptr<IPCB_Primitive> object) override
    {
        if (const auto r = std::dynamic_pointer_cast<IPCB_ConfinementConstraint>(object))
            r->SetState_V7Layer(TopLayerValue());
        SimBoard::AddPCBObject(std::move(object));
    }
};

// Each case creates one rule and reads back the room and the height constraint. The scope has to
// name both the layer and the new room, and the room has to end up on the requested layer even if
// the host moved it.
TEST_F(HeightRules, CreatedRulesTouchTheirNewRoom)
{
    struct Case {
        const char* name;
        bool keepin;
        TV7_Layer layer;
        // Selects TopRoomsBoard, which is only telling together with a layer other than the top
        // one.
        bool roomsGoToTheTop;
        double height;
        TConfinementStyle kind;
        const char* scope;
        // Height as stored in whole units. 123456.5 becomes 123456, so a half does not go up here,
        // and 99.7 becomes 100, so the value is not simply cut off.
        TCoord rounded;
    };
    for (const Case c : {
             Case{"top keep-in", true, TopLayerValue(), false, 123456.5, eConfineIn,
                  "OnLayer('Top Layer') and TouchesRoom(RoomDefForH)", 123456},
             Case{"bottom keep-out", false, BottomLayerValue(), false, 99.7, eConfineOut,
                  "OnLayer('Bottom Layer') and TouchesRoom(RoomDefForH)", 100},
             Case{"bottom room the host put elsewhere", true, BottomLayerValue(), true, 5000, eConfineIn,
                  "OnLayer('Bottom Layer') and TouchesRoom(RoomDefForH)", 5000},
         }) {
        SCOPED_TRACE(c.name);
        // A fresh board for each case lets the names H and RoomDefForH be used again without
        // finding the objects of the case before.
        const std::shared_ptr<sim::SimBoard> board =
            c.roomsGoToTheTop ? std::make_shared<TopRoomsBoard>("C:\\Boards\\Other.PcbDoc")
                              : std::make_shared<sim::SimBoard>("C:\\Boards\\Other.PcbDoc");
        // An origin away from zero shows that the outline is shifted: the 100 by 50 mil rectangle
        // at (0, 0) must arrive at x 2000000 to 3000000 and y 3000000 to 3500000.
        board->SetOrigin(2000000, 3000000);
        auto engine = engineOn(client, board);
        TBoardOutlineObjectList outline;
        outline.AddRectangleAsLines(0, 0, 100 * kMil, 50 * kMil, 0);
        engine->CreateHeightRule(outline, "H", "RoomDefForH", c.keepin, c.layer, c.height);

        std::shared_ptr<IPCB_Rule> r;
        FindRoomRuleByName(board, "RoomDefForH", r);
        const auto created = std::dynamic_pointer_cast<IPCB_ConfinementConstraint>(r);
        // The cast gives null for a missing room, and the lines below dereference it. A failure
        // here leaves the whole test, so the remaining cases do not run.
        ASSERT_TRUE(created);
        EXPECT_EQ(created->GetState_V7Layer(), c.layer);
        EXPECT_EQ(created->GetState_Kind(), c.kind);
        EXPECT_EQ(corners(*created), (std::vector<std::pair<TCoord, TCoord>>{
                                         {2000000, 3000000}, {2000000, 3500000}, {3000000, 3000000}, {3000000, 3500000}}));
        FindHeightRuleByName(board, "H", r);
        const auto rule = std::dynamic_pointer_cast<IPCB_MaxMinHeightConstraint>(r);
        ASSERT_TRUE(rule);
        EXPECT_EQ(rule->GetState_Scope1Expression(), c.scope);
        EXPECT_EQ(rule->GetState_MaxHeight(), c.rounded);
        EXPECT_EQ(rule->GetState_PreferredHeight(), c.rounded);
        // Only the height rule is reported; creating its room adds no line of its own.
        EXPECT_EQ(linesOf(*engine->FStatusReportList), std::vector<std::string>{"Added Height Rule : H"});
    }
}

TEST_F(HeightRules, NothingIsCreatedFromAnEmptyOutlineOrWithoutARoom)
{
    auto engine = engineOn(client, pcb.board);
    // Rooms and height rules both count as board objects, so an unchanged count rules out a
    // leftover of either kind.
    const auto objects = pcb.board->ObjectCount();
    TBoardOutlineObjectList empty;
    engine->CreateHeightRule(empty, "H", "RoomDefForH", true, TopLayerValue(), 5000);
    EXPECT_EQ(pcb.board->ObjectCount(), objects);

    // A host that makes no rooms gets no height rule either.
    client->PcbServer()->RefuseRuleKind(eRule_ConfinementConstraint);
    TBoardOutlineObjectList outline;
    outline.AddRectangleAsLines(0, 0, 100 * kMil, 50 * kMil, 0);
    engine->CreateHeightRule(outline, "H", "RoomDefForH", true, TopLayerValue(), 5000);
    // The outline is valid this time, so only the refused room can be the reason. Without it, the
    // scope of the height rule would name a room that does not exist.
    EXPECT_EQ(pcb.board->ObjectCount(), objects);
    EXPECT_EQ(engine->FStatusReportList->Count(), 0);
}

TEST_F(HeightRules, UpdatesSetTheHeightsAndTheRoom)
{
    // The pointer is kept because the update changes this room in place; the checks below read the
    // new state through it.
    const auto r1 = room("R1", 100, 100, TopLayerValue());
    pcb.AddHeightRule("H1", "WithinRoom('R1')", 50000);
    pcb.AddHeightRule("Orphan", "WithinRoom(Nowhere)", 50000);
    auto engine = engineOn(client, pcb.board);

    TBoardOutlineObjectList outline;  // absolute, as the write-back hands it over
    outline.AddRectangleAsLines(2000000, 2000000, 2500000, 2200000, 0);
    // Three changes at once: keep-in false turns the room into eConfineOut, the layer moves it to
    // the bottom, and 80000.4 is rounded to 80000.
    engine->UpdateHeightRule(ruleNamed("H1", false), outline, false, BottomLayerValue(), 80000.4);
    // The quotes at the end of the second line are those of the scope WithinRoom('R1').
    EXPECT_EQ(linesOf(*engine->FStatusReportList),
              (std::vector<std::string>{"H1 : Max and Preferrred height values updated", "R1 : room updated : 'R1'"}));
    const auto h1 = std::dynamic_pointer_cast<IPCB_MaxMinHeightConstraint>(ruleNamed("H1", false));
    EXPECT_EQ(h1->GetState_MaxHeight(), 80000);
    EXPECT_EQ(h1->GetState_PreferredHeight(), 80000);
    EXPECT_EQ(r1->GetState_Kind(), eConfineOut);
    EXPECT_EQ(r1->GetState_V7Layer(), BottomLayerValue());
    // The same numbers as in the outline: no origin is added here, unlike when a rule is created.
    EXPECT_EQ(corners(*r1), (std::vector<std::pair<TCoord, TCoord>>{
                                {2000000, 2000000}, {2000000, 2200000}, {2500000, 2000000}, {2500000, 2200000}}));

    // An outline that closes nothing leaves the room's outline; a rule without its room only its heights.
    engine->FStatusReportList->Clear();
    TBoardOutlineObjectList open;
    // A single line encloses no area, so there is no shape to give the room.
    open.AddLine(0, 0, 1000000, 0);
    engine->UpdateHeightRule(ruleNamed("H1", false), open, true, TopLayerValue(), 1000);
    engine->UpdateHeightRule(ruleNamed("Orphan", false), outline, true, TopLayerValue(), 1000);
    // A rule that is no height rule has no heights to set; the room its scope names is still updated.
    engine->UpdateHeightRule(ruleNamed("R1", true), outline, true, TopLayerValue(), 1000);
    // One line per call, in call order. H1 has no room line because its outline was open, Orphan
    // has none because its room is missing, and the room passed as a rule has no height line.
    EXPECT_EQ(linesOf(*engine->FStatusReportList),
              (std::vector<std::string>{"H1 : Max and Preferrred height values updated",
                                        "Orphan : Max and Preferrred height values updated",
                                        "R1 : room updated : R1"}));
    EXPECT_EQ(corners(*r1).front(), (std::pair<TCoord, TCoord>{2000000, 2000000}));
    EXPECT_EQ(r1->GetState_Kind(), eConfineIn);
    // Set by the call with the open outline, so the heights are updated even when the room's
    // outline cannot be.
    EXPECT_EQ(h1->GetState_MaxHeight(), 1000);
}

// Listing the rules of one board and creating them on another with a different origin gives the same
// lists there.
TEST_F(HeightRules, ListedRulesCreatedOnAnotherBoardListTheSame)
{
    room("TopRoom", 200, 300, TopLayerValue());
    room("BottomRoom", 600, 300, BottomLayerValue(), eConfineOut);
    pcb.AddHeightRule("TopHeight", "WithinRoom(TopRoom)", 4000000);
    pcb.AddHeightRule("BottomHeight", "TouchesRoom(BottomRoom)", 1500000);
    auto source = engineOn(client, pcb.board);
    TOutlineLists top, bottom;
    const auto before = bothSides(*source, top, bottom);
    // Guards the final comparison, which two empty results would also pass.
    ASSERT_EQ(before.size(), 2u);

    PcbBoardFixture other{"C:\\Boards\\Other.PcbDoc"};
    other.board->SetOrigin(5000000, 2500000);
    // Makes the other board current. The source board has been read completely by now.
    auto target = engineOn(client, other.board);
    // Everything needed to create a rule is taken from its list: the comment gives the kind of
    // room, fTop the layer. The new rooms and scopes are named differently from the source's,
    // which Listed does not record, so the results can still be equal.
    for (TOutlineLists* lists : {&top, &bottom})
        for (const auto& list : *lists)
            target->CreateHeightRule(*list, list->fListName, "RoomDefFor" + list->fListName,
                                     list->fListComment == "PlaceOutline",
                                     list->fTop ? TopLayerValue() : BottomLayerValue(), list->fBodyHeight);
    TOutlineLists topAgain, bottomAgain;
    EXPECT_EQ(bothSides(*target, topAgain, bottomAgain), before);
}

// The sample's one height rule names its room with WITHINROOM (not the InRoom form, which would list
// nothing), so it is listed for the room's side.
TEST(HeightRulesSample, TheHeadersRoomIsListedOnTheTop)
{
    const auto client = std::make_shared<sim::SimClient>();
    // Declared before the engine and therefore destroyed after it, so the client stays in scope
    // for as long as the engine lives.
    const ScopedHostClient scope(client);
    const auto board =
        sim::ReadBoardFile(std::filesystem::path(VANTREL_TEST_DATA) / ".." / ".." / "examples" / "Demo" / "Demo.PcbDoc");
    auto engine = engineOn(client, board);
    TOutlineLists top, bottom;
    engine->HeightRulesToObjectList(true, top);
    engine->HeightRulesToObjectList(false, bottom);
    // The board file holds absolute coordinates and lists are relative to the origin, so the
    // negated origin is added to the expected corners.
    const double x = -static_cast<double>(board->GetState_XOrigin());
    const double y = -static_cast<double>(board->GetState_YOrigin());
    EXPECT_EQ(listed(top), (std::vector<Listed>{{"ConnectorHeight", 4000000, 0, true, "PlaceOutline",
                                                 {13000000 + x, 19500000 + y, 17000000 + x, 25500000 + y}}}));
    EXPECT_EQ(bottom.Count(), 0);
}

}  // namespace
