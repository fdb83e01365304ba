/*
 * Checks the routines that find, create, change and delete design rules, and the jump from an
 * outlining board back to its source. Each test works on a simulated board with a simulated host
 * client and a recorder for dialogs, all held by the fixture. Rules are tied together by text: a
 * height rule names its room in its scope expression, and the room is then looked up by that name.
 * Room outlines go in and come out relative to the board's origin but are held in absolute
 * coordinates. Routines that change a board must also leave the server's batches closed, whether
 * they succeed, are refused or raise.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "pcb/DesignRules.h"
#include "platform/host/sim/SimClient.h"
#include "platform/host/sim/SimPcbDocument.h"
#include "platform/host/sim/SimPcbFile.h"
#include "platform/vcl/sim/RecordingResponder.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "support/PcbBoardFixture.h"

namespace {

using testsupport::PcbBoardFixture;

// A board that raises when an object joins it, as a host might.
class RefusingBoard : public sim::SimBoard {
public:
    using SimBoard::SimBoard;
    // Throws before anything is stored, at the point where a creating routine already has its rule
    // in hand and its batch open.
    void AddPCBObject(std::shared_ptr<IPCB_Primitive>) override { throw rtl::Exception("host refused the object"); }
};

// Shared set-up for the tests below. Members are destroyed in reverse order, so each scope object
// ends before the client or the responder it was given. The helpers only read or build data,
// except openDocument, which changes what the host shows.
class DesignRulesTest : public ::testing::Test {
protected:
    // A closed square of lines, relative to the origin.
    static TBoardOutlineObjectList square(double x, double y, double side)
    {
        // The sides run head to tail from the lowest corner, and the last one ends where the first
        // begins. SetRoomOutline needs such a closed run.
        TBoardOutlineObjectList list;
        list.AddLine(x, y, x + side, y);
        list.AddLine(x + side, y, x + side, y + side);
        list.AddLine(x + side, y + side, x, y + side);
        list.AddLine(x, y + side, x, y);
        return list;
    }
    // Lowest x and y, highest x and y of the list's end points.
    static std::vector<double> extent(const TBoardOutlineObjectList& list)
    {
        // The start values lie far outside the coordinates used here, and an empty list returns
        // them unchanged. Only end points count, so the bulge of an arc would not show.
        std::vector<double> e{1e12, 1e12, -1e12, -1e12};
        for (int i = 0; i < list.Count(); ++i) {
            const auto& r = *list.GetRecord(i);
            e = {std::min({e[0], r.FX1, r.FX2}), std::min({e[1], r.FY1, r.FY2}), std::max({e[2], r.FX1, r.FX2}),
                 std::max({e[3], r.FY1, r.FY2})};
        }
        return e;
    }
    static std::vector<std::pair<TCoord, TCoord>> points(const IPCB_ConfinementConstraint& room)
    {
        std::vector<std::pair<TCoord, TCoord>> result;
        // Reads one entry past the point count on purpose, because a room keeps its closing point
        // there. A square with a count of 4 gives five pairs, the last equal to the first.
        for (int i = 0; i <= room.GetState_PointCount(); ++i)
            result.emplace_back(room.GetState_Segments(i).vx, room.GetState_Segments(i).vy);
        return result;
    }
    static std::vector<int> messageIds(const sim::SimBoard& board)
    {
        std::vector<int> ids;
        for (const auto& m : board.Messages())
            ids.push_back(m.Id);
        return ids;
    }
    void expectBalancedBatches() const
    {
        // Three things are needed for balance: no batch is left open, none was opened inside
        // another, and none was closed without having been opened. An open count of 0 alone would
        // miss the last two.
        const auto& server = *client->PcbServer();
        EXPECT_EQ(server.OpenBatches(), 0);
        EXPECT_FALSE(server.NestingSeen());
        EXPECT_FALSE(server.UnmatchedPostSeen());
    }
    std::shared_ptr<IPCB_Board> board() const { return f.board; }
    // A document of the board, open in the host.
    std::shared_ptr<sim::SimPcbDocument> openDocument(std::shared_ptr<sim::SimBoard> b, const std::string& name)
    {
        auto document = std::make_shared<sim::SimPcbDocument>(std::move(b), std::filesystem::path(testing::TempDir()) / name);
        sim::ShowPcbDocument(*client, document);
        return document;
    }

    PcbBoardFixture f;
    std::shared_ptr<sim::SimClient> client = std::make_shared<sim::SimClient>();
    ScopedHostClient clientScope{client};
    std::shared_ptr<sim::RecordingResponder> dialogs = std::make_shared<sim::RecordingResponder>();
    ScopedDialogResponder dialogScope{dialogs};
};

TEST_F(DesignRulesTest, RulesAreFoundByKindAndByNameWithoutQuotesOrCase)
{
    const auto room = f.AddRoom("ROOM1", 0, 0, 10, 10);
    // The room and the height rule share one name apart from case, so only the rule kind can tell
    // them apart in the lookups that follow.
    const auto heightRule = f.AddHeightRule("Room1", "TouchesRoom(ROOM1)", 5000);
    std::shared_ptr<IPCB_Rule> found;
    FindRoomRuleByName(board(), "'Room1'", found);
    EXPECT_EQ(found, room->Handle());
    FindHeightRuleByName(board(), "room1", found);
    EXPECT_EQ(found, heightRule->Handle());
    // The variable still holds the height rule from the lookup before, so a miss has to clear it
    // rather than leave it alone.
    FindRuleByName(board(), "Room1", eRule_Clearance, found);
    EXPECT_EQ(found, nullptr);
    FindRoomRuleByName(nullptr, "Room1", found);
    EXPECT_EQ(found, nullptr);

    // The null placed in front must still be there afterwards: collecting appends and does not
    // clear.
    TInterfaceList list{nullptr};
    CollectRulesOfKind(board(), eRule_ConfinementConstraint, list);
    EXPECT_EQ(list, (TInterfaceList{nullptr, room->Handle()}));

    // A quote is taken off either end on its own, with no need for a partner, and a text that is
    // one single quote becomes empty.
    const std::pair<const char*, const char*> quoted[] = {{"'", ""}, {"", ""}, {"'R2'", "R2"}, {"R'", "R"}, {"'R", "R"}, {"R", "R"}};
    for (const auto& [text, stripped] : quoted)
        EXPECT_EQ(StripSingleQuotes(text), stripped) << text;
}

TEST_F(DesignRulesTest, RoomNamesComeFromTheKeywordsParentheses)
{
    // The keyword is found in any case and anywhere in the scope, and quotes around the name are
    // kept. The name ends at its own closing parenthesis, so "(left)" inside it does not cut it
    // short; if that parenthesis is missing, the rest of the text is the name.
    const std::pair<const char*, const char*> cases[] = {
        {"OnLayer('Top Layer')", ""},
        {"All", ""},
        {"touchesroom(R)", "R"},
        {"WithinRoom('R2')", "'R2'"},
        {"OnLayer('Top Layer') and TouchesRoom(Room1)", "Room1"},
        // The room is followed by a further condition.
        {"TouchesRoom(R1) and OnLayer('Top Layer')", "R1"},
        {"WithinRoom('A (left)') and TouchesRoom(B)", "'A (left)'"},
        {"TouchesRoom(R", "R"},
    };
    for (const auto& [scope, name] : cases)
        EXPECT_EQ(RoomNameFromScope(scope), name) << scope;
    // Here the caller picks the keyword, so the earlier WithinRoom(A) is passed over.
    EXPECT_EQ(ExtractRoomNameFromScope("WithinRoom(A) and TouchesRoom(B)", kTouchesRoomKeyword), "B");

    const auto room = f.AddRoom("R1", 0, 0, 10, 10);
    const auto heightRule = f.AddHeightRule("H", "TouchesRoom(R1) and OnLayer('Top Layer')", 5000);
    std::shared_ptr<IPCB_Rule> found;
    RoomRuleOfHeightRule(board(), heightRule, found);
    EXPECT_EQ(found, room->Handle());
    // This scope names no room, so the room found just before must be cleared. The rule stays on
    // the board and has to be left out of the collection below.
    RoomRuleOfHeightRule(board(), f.AddHeightRule("All", "All", 5000), found);
    EXPECT_EQ(found, nullptr);

    TInterfaceList list;
    CollectRoomHeightRules(board(), list);
    EXPECT_EQ(list, TInterfaceList{heightRule->Handle()});
}

TEST_F(DesignRulesTest, RoomOutlinesArePointsClosedByTheFirst)
{
    const auto room = sim::SimRoom::Create();
    auto list = square(0, 0, 100000);
    ASSERT_TRUE(SetRoomOutline(room, list));
    const auto corners = points(*room);
    ASSERT_EQ(room->GetState_PointCount(), 4);
    EXPECT_EQ(corners.back(), corners.front());
    // Checks only that each point is a corner of the square. The order of the points and the
    // corner the list starts from are left open.
    for (const auto& [x, y] : corners)
        EXPECT_TRUE((x == 0 || x == 100000) && (y == 0 || y == 100000)) << x << "," << y;
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(room->GetState_Segments(i).Kind, ePolySegmentLine);

    // A quarter circle of radius 100000 closed by two lines: the arc becomes lines of 10 degrees at most.
    TBoardOutlineObjectList rounded;
    rounded.AddLine(0, 0, 100000, 0);
    // A sweep of 90 degrees in steps of at most 10 needs at least 9 lines. With the two straight
    // sides that makes the minimum of 11 points checked below.
    rounded.AddArc(100000, 0, 0, 100000, 0, 0, 100000, 0, 90);
    rounded.AddLine(0, 100000, 0, 0);
    ASSERT_TRUE(SetRoomOutline(room, rounded));
    EXPECT_GE(room->GetState_PointCount(), 2 + 9);
    const auto round = points(*room);
    EXPECT_EQ(round.back(), round.front());

    // A list that does not close, and a missing room, leave everything as it was.
    TBoardOutlineObjectList open;
    open.AddLine(0, 0, 100000, 0);
    open.AddLine(100000, 0, 100000, 100000);
    EXPECT_FALSE(SetRoomOutline(room, open));
    // The room must still hold the rounded outline point for point, so a list that does not close
    // may not leave a half-written one behind.
    EXPECT_EQ(points(*room), round);
    EXPECT_FALSE(SetRoomOutline(nullptr, list));
}

TEST_F(DesignRulesTest, RoomsAndHeightRulesReadBackFromTheFileRelativeToTheOrigin)
{
    auto outline = square(2000000, 3000000, 500000);
    std::shared_ptr<IPCB_Rule> room;
    // The false passed here is what makes the room an eConfineOut one, as checked after reading it
    // back.
    CreateRoomRule(board(), outline, BottomLayerValue(), false, "R", room);
    ASSERT_NE(room, nullptr);
    // The caller's list comes back moved by the origin, and the room holds it so.
    constexpr double ox = PcbBoardFixture::kOriginX;
    constexpr double oy = PcbBoardFixture::kOriginY;
    const std::vector<double> absolute{2000000 + ox, 3000000 + oy, 2500000 + ox, 3500000 + oy};
    EXPECT_EQ(extent(outline), absolute);
    TBoardOutlineObjectList held;
    // Reading the room against another board, whose origin shifts nothing, shows the coordinates
    // just as the room holds them.
    RoomToOutlineList(std::make_shared<sim::SimBoard>("AtZero.PcbDoc"), room, held);
    EXPECT_EQ(extent(held), absolute);
    std::shared_ptr<IPCB_Rule> heightRule;
    CreateHeightRuleForRoom(board(), "H", room, 1234567, heightRule);
    ASSERT_NE(heightRule, nullptr);
    // One register message for each of the two rules, and none for anything else.
    EXPECT_EQ(messageIds(*f.board), (std::vector<int>{kBoardMessageRegister, kBoardMessageRegister}));
    expectBalancedBatches();

    const auto folder = std::filesystem::path(testing::TempDir());
    // Writes the board out as text and reads it into a second board, so the checks below see only
    // what the file keeps and nothing from the objects in memory.
    const std::shared_ptr<IPCB_Board> loaded = sim::BoardFromText(sim::BoardFileText(*f.board, folder), folder / "R.PcbDoc");
    std::shared_ptr<IPCB_Rule> readHeight;
    FindHeightRuleByName(loaded, "H", readHeight);
    ASSERT_NE(readHeight, nullptr);
    // The scope is put together from the room's layer and its name. The room name in it is what
    // leads RoomRuleOfHeightRule back to the room.
    EXPECT_EQ(readHeight->GetState_Scope1Expression(), "OnLayer('Bottom Layer') and TouchesRoom(R)");
    const auto limits = std::dynamic_pointer_cast<IPCB_MaxMinHeightConstraint>(readHeight);
    // The one height given sets both the maximum and the preferred value, and the minimum is 0.
    EXPECT_EQ(limits->GetState_MaxHeight(), 1234567);
    EXPECT_EQ(limits->GetState_PreferredHeight(), 1234567);
    EXPECT_EQ(limits->GetState_MinHeight(), 0);

    std::shared_ptr<IPCB_Rule> readRoom;
    RoomRuleOfHeightRule(loaded, readHeight, readRoom);
    ASSERT_NE(readRoom, nullptr);
    const auto confinement = std::dynamic_pointer_cast<IPCB_ConfinementConstraint>(readRoom);
    EXPECT_EQ(confinement->GetState_Kind(), eConfineOut);
    EXPECT_EQ(readRoom->GetState_V7Layer(), BottomLayerValue());
    EXPECT_EQ(readRoom->GetState_Scope1Expression(), "TouchesRoom(R)");

    TBoardOutlineObjectList back;
    RoomToOutlineList(loaded, readRoom, back);
    EXPECT_EQ(back.fListName, "R");
    ASSERT_EQ(back.Count(), 4);
    for (int i = 0; i < back.Count(); ++i)
        EXPECT_EQ(back.GetRecord(i)->FElement, etLine);
    // Reading against the board's own origin takes off what creating the room added, so the
    // numbers first passed in come back: 2000000 + ox - ox = 2000000.
    EXPECT_EQ(extent(back), (std::vector<double>{2000000, 3000000, 2500000, 3500000}));
    EXPECT_TRUE(back.MakeShapeExt(1));
}

TEST_F(DesignRulesTest, ARoomWhoseOutlineCannotBeSetIsNotAdded)
{
    TBoardOutlineObjectList open;
    open.AddLine(0, 0, 100000, 0);
    // The variable starts out holding a rule, so a null afterwards shows that the call cleared it.
    std::shared_ptr<IPCB_Rule> room = sim::SimRule::Create(eRule_ConfinementConstraint);
    CreateRoomRule(board(), open, TopLayerValue(), true, "R", room);
    EXPECT_EQ(room, nullptr);
    TInterfaceList rules;
    // A refused outline must leave no trace: no rule on the board, no register message and no open
    // batch.
    CollectRulesOfKind(board(), eRule_ConfinementConstraint, rules);
    EXPECT_TRUE(rules.empty());
    EXPECT_TRUE(f.board->Messages().empty());
    expectBalancedBatches();
}

// Every creating routine: a refusing factory leaves the rule empty, a raising host passes its exception
// on, and the batch is closed either way.
TEST_F(DesignRulesTest, CreatingRoutinesCloseTheirBatchWhenRefusedOrRaised)
{
    // Puts the four creating routines behind one signature, so that success, an exception and a
    // refusal can be tried on each in the same way. A new creating routine needs only another
    // entry in the table.
    struct Maker {
        const char* name;
        TRuleKind kind;
        std::function<void(const std::shared_ptr<IPCB_Board>&, std::shared_ptr<IPCB_Rule>&)> make;
    };
    const auto someRoom = f.AddRoom("R", 0, 0, 100000, 100000);
    const Maker makers[] = {
        {"room", eRule_ConfinementConstraint,
         [](const auto& b, auto& rule) {
             // The list is built anew on each call because CreateRoomRule moves the caller's list
             // by the origin. A shared one would drift further with each use.
             auto list = square(0, 0, 100000);
             CreateRoomRule(b, list, TopLayerValue(), true, "R", rule);
         }},
        {"height", eRule_MaxMinHeight,
         [&](const auto& b, auto& rule) { CreateHeightRuleForRoom(b, "H", someRoom, 1000, rule); }},
        {"clearance", eRule_Clearance, [](const auto& b, auto& rule) { CreateOutliningZeroClearanceRule(b, rule); }},
        {"pairs", eRule_DifferentialPairsRouting, [](const auto& b, auto& rule) { CreateDiffPairRule(b, "P", rule); }},
    };
    const auto raising = std::make_shared<RefusingBoard>("Raising.PcbDoc");
    for (const Maker& m : makers) {
        SCOPED_TRACE(m.name);
        std::shared_ptr<IPCB_Rule> rule;
        m.make(board(), rule);
        ASSERT_NE(rule, nullptr);
        EXPECT_EQ(rule->GetState_RuleKind(), m.kind);
        EXPECT_EQ(rule->Board(), board());
        // The exception must reach the caller, and the batch opened before it must still be
        // closed. The next line would otherwise find one open.
        EXPECT_THROW(m.make(raising, rule), rtl::Exception);
        expectBalancedBatches();
    }
    // Counted after the first loop, whose four rules are on the board by now. The refused attempts
    // below may not change this number.
    const auto before = f.board->ObjectCount();
    for (const Maker& m : makers) {
        client->PcbServer()->RefuseRuleKind(m.kind);
        // Starts with a rule in the variable, so that a refusal has to empty it and cannot pass by
        // leaving it untouched.
        std::shared_ptr<IPCB_Rule> rule = someRoom;
        m.make(board(), rule);
        EXPECT_EQ(rule, nullptr) << m.name;
        expectBalancedBatches();
    }
    EXPECT_EQ(f.board->ObjectCount(), before);
    TInterfaceList pairs;
    CollectDiffPairRules(board(), pairs);
    // Only the first loop's successful call left a pair rule here. The raising board took none,
    // and the refused call made none.
    EXPECT_EQ(pairs.size(), 1u);
}

TEST_F(DesignRulesTest, TheZeroClearanceRuleHasEveryFieldSet)
{
    std::shared_ptr<IPCB_Rule> rule;
    CreateOutliningZeroClearanceRule(board(), rule);
    const auto clearance = std::dynamic_pointer_cast<IPCB_ClearanceConstraint>(rule);
    ASSERT_NE(clearance, nullptr);
    EXPECT_EQ(clearance->GetState_Name(), "Outlining Zero Clearance");
    EXPECT_EQ(clearance->GetState_Comment(), "Auto Generated For Outlining");
    EXPECT_EQ(clearance->GetState_Scope1Expression(), "All");
    EXPECT_EQ(clearance->GetState_Scope2Expression(), "All");
    EXPECT_EQ(clearance->GetState_NetScope(), eNetScope_DifferentNetsOnly);
    EXPECT_EQ(clearance->GetState_LayerKind(), eRuleLayerKind_SameLayer);
    // The gap is 100 units rather than 0, despite the rule's name. At 10000 units to the mil that
    // is a hundredth of a mil.
    EXPECT_EQ(clearance->GetState_Gap(), 100);
    ASSERT_EQ(f.board->Messages().size(), 1u);
    EXPECT_EQ(f.board->Messages()[0].Id, kBoardMessageRegister);
    // The message must carry the new rule itself as its source, not just the right id.
    EXPECT_EQ(f.board->Messages()[0].Source, rule);
}

TEST_F(DesignRulesTest, HeightValuesAndMaxima)
{
    const auto heightRule = f.AddHeightRule("H", "TouchesRoom(R)", 1000);
    // An odd value that nothing else in the test uses, so the check below shows that setting the
    // height leaves the minimum alone.
    heightRule->SetState_MinHeight(7);
    EXPECT_TRUE(SetHeightRuleValue(heightRule, 2500.5));
    EXPECT_EQ(heightRule->GetState_MaxHeight(), 2500);  // halves go to even
    EXPECT_EQ(heightRule->GetState_PreferredHeight(), 2500);
    EXPECT_EQ(heightRule->GetState_MinHeight(), 7);
    // The change has to be framed by the two messages in this order. Adding the rule through the
    // fixture sends none, so the list holds nothing else.
    EXPECT_EQ(messageIds(*f.board), (std::vector<int>{kBoardMessageBeginModify, kBoardMessageEndModify}));
    EXPECT_FALSE(SetHeightRuleValue(nullptr, 1));
    expectBalancedBatches();

    double maximum = 0;
    std::string scope = "x";
    // A missing rule also resets both outputs, to -1 and an empty text, so values from an earlier
    // call cannot be taken for an answer.
    EXPECT_FALSE(GetHeightRuleMax(nullptr, maximum, scope));
    EXPECT_EQ(maximum, -1);
    EXPECT_EQ(scope, "");
    EXPECT_TRUE(GetHeightRuleMax(heightRule, maximum, scope));
    EXPECT_EQ(maximum, 2500);
    EXPECT_EQ(scope, "TouchesRoom(R)");

    // Scope "All" counts only with a maximum above 0.
    const auto all = f.AddHeightRule("Everything", "All", 0);
    EXPECT_FALSE(HasAllScopeHeightRule(board()));
    rtl::TStringList lines;
    ListHeightRuleMaxima(board(), lines);
    // There are two height rules on the board, but the one with a maximum of 0 gives no line.
    ASSERT_EQ(lines.Count(), 1);
    EXPECT_EQ(lines[0], "TouchesRoom(R)=2500");
    // "Alloy" begins with "All" and has a maximum above 0, so it would count if only the start of
    // the scope were compared.
    f.AddHeightRule("Allowed", "Alloy", 10);
    EXPECT_FALSE(HasAllScopeHeightRule(board()));
    // The smallest whole height above 0 is enough to make the rule count.
    all->SetState_MaxHeight(1);
    EXPECT_TRUE(HasAllScopeHeightRule(board()));
}

TEST_F(DesignRulesTest, DeleteAllRulesSaysWhetherAnyIsLeft)
{
    // Both collecting calls append to the same list, so its size is the number of rooms and height
    // rules together. Rules of other kinds are not counted.
    const auto rulesLeft = [](const std::shared_ptr<IPCB_Board>& b) {
        TInterfaceList left;
        CollectRulesOfKind(b, eRule_ConfinementConstraint, left);
        CollectHeightRules(b, left);
        return left.size();
    };
    f.AddRoom("R", 0, 0, 10, 10);
    f.AddHeightRule("H", "All", 10);
    const auto track = f.AddTrack(0, 0, 100000, 0);
    EXPECT_TRUE(DeleteAllRules(board()));
    EXPECT_EQ(rulesLeft(board()), 0u);
    // The track still belongs to the board, which shows that only rules are removed.
    EXPECT_EQ(track->Board(), board());
    expectBalancedBatches();

    f.AddRoom("R", 0, 0, 10, 10);
    // From here on the board declines to give up rule objects. The routine has to report false and
    // still close its batch.
    f.board->RefuseRemoval(eRuleObject);
    EXPECT_FALSE(DeleteAllRules(board()));
    EXPECT_EQ(rulesLeft(board()), 1u);
    expectBalancedBatches();
}

TEST_F(DesignRulesTest, OutliningTemporaryPcbsAreKnownByNameAndSourceText)
{
    struct Case {
        const char* file;
        TCoord x, y;
        TV7_Layer layer;
        const char* text;
        bool expected;
    };
    // The first row has all that is needed; each later row changes one thing and must fail. The
    // file name itself has to contain "outline" in any case, and a folder of that name does not
    // help. The text has to name a PCB document and stand at x = 0 on the bottom layer.
    const Case cases[] = {
        {"Temp\\BoardOUTLINE_1.PcbDoc", 0, 2000000, BottomLayerValue(), "C:\\Work\\Main.PcbDoc", true},
        {"Temp\\Outline.PcbDoc", 0, 2000000, BottomLayerValue(), "no source named", false},
        {"Temp\\Board_1.PcbDoc", 0, 2000000, BottomLayerValue(), "C:\\Work\\Main.PcbDoc", false},
        {"Outline\\Board_1.PcbDoc", 0, 2000000, BottomLayerValue(), "C:\\Work\\Main.PcbDoc", false},
        {"Temp\\Outline.PcbDoc", 1, 2000000, BottomLayerValue(), "C:\\Work\\Main.PcbDoc", false},
        {"Temp\\Outline.PcbDoc", 0, 2000000, TopLayerValue(), "C:\\Work\\Main.PcbDoc", false},
    };
    for (const Case& c : cases) {
        // Each case gets its own board, since a matching text left from an earlier row would spoil
        // the rows that expect false.
        PcbBoardFixture temp(c.file);
        temp.AddText(c.x, c.y, c.text, 600000, 0, c.layer);
        EXPECT_EQ(IsOutliningTempPcb(temp.board), c.expected) << c.file << " " << c.text;
    }
    EXPECT_FALSE(IsOutliningTempPcb(nullptr));
    EXPECT_FALSE(IsSourcePcbNameText(nullptr));
}

TEST_F(DesignRulesTest, JumpGoesToTheCursorPlaceOnTheOpenSource)
{
    const auto source = openDocument(std::make_shared<sim::SimBoard>("Main.PcbDoc"), "Main.PcbDoc");
    client->AddDocument(std::make_shared<sim::SimServerDocument>("PCBLIB", testing::TempDir() + "Main.PcbLib"));
    PcbBoardFixture temp((std::filesystem::path(testing::TempDir()) / "Main_Outline.PcbDoc").string());
    // The source is named in any case; the document's name is compared in upper case.
    const std::string named = rtl::LowerCase(source->GetFileName());
    temp.AddText(0, 2000000, named, 600000, 0, BottomLayerValue());
    // The jump's parameters are in mils, so this place of 1500000 by 2500000 units becomes 150 by
    // 250.
    temp.board->SetCursor(1500000, 2500000);
    // Opened after the source, so the outlining board is the one in front when the jump starts.
    const auto tempDocument = openDocument(temp.board, "Main_Outline.PcbDoc");

    rtl::TStringList names;
    ListOpenPcbDocumentNames(names);
    ASSERT_EQ(names.Count(), 2);  // the library is not a PCB document
    EXPECT_EQ(names[0], rtl::UpperCase(source->GetFileName()));

    JumpFromOutliningPcbToSource(temp.board);
    EXPECT_TRUE(dialogs->Requests().empty());
    // The jump first makes the source's board current and then runs the host process on the
    // source's view.
    EXPECT_EQ(client->PcbServer()->GetCurrentPCBBoard(), source->Board());
    ASSERT_EQ(client->Processes().Runs().size(), 1u);
    EXPECT_EQ(client->Processes().Runs()[0].Process, "PCB:Jump");
    EXPECT_EQ(client->Processes().Runs()[0].Parameters, "Object=location|Location.X=150|Location.Y=250");
    EXPECT_EQ(client->Processes().Runs()[0].ViewName, "Main.PcbDoc");

    // With the source closed (another board open in its place) the user is told to open it.
    client->AddDocument(std::make_shared<sim::SimServerDocument>("SCH", source->GetFileName()));
    // The first jump left the source in front, so the outlining board has to be shown again before
    // the second one.
    sim::ShowPcbDocument(*client, tempDocument);
    JumpFromOutliningPcbToSource(temp.board);
    ASSERT_EQ(dialogs->Requests().size(), 1u);
    // The message repeats the text from the board as it was written, here in lower case, and not
    // the upper-case form used for comparing.
    EXPECT_EQ(dialogs->Requests()[0].Text, "Open " + named);
    EXPECT_EQ(dialogs->Requests()[0].Type, mtError);
    EXPECT_EQ(client->PcbServer()->GetCurrentPCBBoard(), temp.board);
    // Still the one run from the first jump: a failed jump starts no process and leaves the
    // current board alone.
    EXPECT_EQ(client->Processes().Runs().size(), 1u);
}

TEST_F(DesignRulesTest, JumpFromAnOrdinaryBoardOnlySaysSo)
{
    // The text has the place, layer and wording of a source name, so it is the board's own name
    // that keeps it from being taken for an outlining board.
    f.AddText(0, 2000000, "C:\\Work\\Main.PcbDoc", 600000, 0, BottomLayerValue());
    JumpFromOutliningPcbToSource(board());
    ASSERT_EQ(dialogs->Requests().size(), 1u);
    EXPECT_EQ(dialogs->Requests()[0].Text, "The is not an Outlining temp. PCB");
    EXPECT_EQ(dialogs->Requests()[0].Type, mtInformation);
    // The user is told and nothing else happens; no jump is sent to the host.
    EXPECT_TRUE(client->Processes().Runs().empty());
}

}  // namespace
