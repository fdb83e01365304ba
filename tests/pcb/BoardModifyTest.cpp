/*
 * Checks how changes to primitives are announced and how primitives are taken off a board, by
 * reading back what the simulated host recorded. The fixture installs a simulated client, and the
 * functions under test reach the server through it. The board logs messages and the server logs
 * batch calls, so a test calls a function and then compares one or both logs with the expected
 * order. A board that throws on a chosen removal covers the failure path.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "pcb/BoardModify.h"
#include "platform/host/sim/SimClient.h"
#include "rtl/Exception.h"
#include "support/PcbBoardFixture.h"

namespace {

using testsupport::PcbBoardFixture;

// A board whose nth removal fails, as the host might.
class FailingBoard : public sim::SimBoard {
public:
    FailingBoard(std::string fileName, int failingRemoval) : SimBoard(std::move(fileName)), failing_(failingRemoval) {}
    void RemovePCBObject(std::shared_ptr<IPCB_Primitive> object) override
    {
        // The count starts at one and includes the refused call. With failing_ at 2 the first
        // removal goes through, and the second throws before the base class is reached, so that
        // object stays on the board.
        if (++removals_ == failing_)
            throw rtl::Exception("removal refused");
        SimBoard::RemovePCBObject(std::move(object));
    }

private:
    int failing_;
    int removals_ = 0;
};

class BoardModifyTest : public ::testing::Test {
protected:
    // The messages as "id:unique id" in the order they were sent.
    static std::vector<std::string> messages(const sim::SimBoard& board)
    {
        std::vector<std::string> sent;
        // A message without a source becomes the id and a bare colon, so it still shows up in a
        // comparison.
        for (const auto& m : board.Messages())
            sent.push_back(std::to_string(m.Id) + ":" + (m.Source ? m.Source->GetState_UniqueId() : std::string()));
        return sent;
    }
    // The source is dereferenced unchecked, so it must not be null.
    static std::string message(int id, const std::shared_ptr<IPCB_Primitive>& source)
    {
        return std::to_string(id) + ":" + source->GetState_UniqueId();
    }
    // The batch calls as "pre" and "post" in order.
    std::vector<std::string> batches() const
    {
        std::vector<std::string> calls;
        for (const auto& call : client->PcbServer()->BatchCalls())
            calls.push_back(call.Pre ? "pre" : "post");
        return calls;
    }

    PcbBoardFixture f;
    // Must stay above clientScope: members are initialised in declaration order, and the scope is
    // built from this pointer.
    std::shared_ptr<sim::SimClient> client = std::make_shared<sim::SimClient>();
    ScopedHostClient clientScope{client};
};

TEST_F(BoardModifyTest, MessagesGoToTheBoardThePrimitiveLiesOn)
{
    const auto track = f.AddTrack(0, 0, 1000, 0)->Handle();
    const auto polygon = f.AddPolygon(0, 0, 1000, 1000);
    const auto loose = sim::SimTrack::Create()->Handle();
    BeginPrimitiveModify(track);
    EndPrimitiveModify(track);
    BoardRegisterPrimitive(f.board, track);
    SendPolygonChangeMessage(f.board, polygon);
    // Nothing for an empty primitive, one on no board, or an empty board.
    BeginPrimitiveModify(loose);
    EndPrimitiveModify(nullptr);
    BoardRegisterPrimitive(nullptr, track);
    // Begin gives 1, end 3, registering 2 and the polygon change 10. An exact match also proves
    // that the three calls before it added nothing.
    EXPECT_EQ(messages(*f.board), (std::vector<std::string>{message(1, track), message(3, track), message(2, track),
                                                            message(10, polygon->Handle())}));
    for (const auto& m : f.board->Messages())
        EXPECT_TRUE(m.Destination == nullptr && m.Data == nullptr);
}

TEST_F(BoardModifyTest, RemovalIsOneBatchWithEachPrimitiveBetweenItsMessages)
{
    const auto a = f.AddTrack(0, 0, 1000, 0)->Handle();
    const auto b = f.AddArc(0, 0, 1000, 0, 90)->Handle();
    const auto kept = f.AddFill(0, 0, 1000, 1000)->Handle();
    // The null sits between two real entries to show that it is skipped without ending the run: b
    // is still removed.
    RemovePrimitivesFromBoard(f.board, TInterfaceList{a, nullptr, b});
    EXPECT_EQ(a->Board(), nullptr);
    EXPECT_EQ(b->Board(), nullptr);
    EXPECT_EQ(kept->Board(), f.board);
    EXPECT_EQ(messages(*f.board),
              (std::vector<std::string>{message(1, a), message(3, a), message(1, b), message(3, b)}));
    EXPECT_EQ(batches(), (std::vector<std::string>{"pre", "post"}));

    // An empty list still makes one batch.
    RemovePrimitivesFromBoard(f.board, {});
    EXPECT_EQ(batches(), (std::vector<std::string>{"pre", "post", "pre", "post"}));
    EXPECT_FALSE(client->PcbServer()->NestingSeen() || client->PcbServer()->UnmatchedPostSeen());
}

TEST_F(BoardModifyTest, AFailedRemovalStillClosesTheBatch)
{
    const auto board = std::make_shared<FailingBoard>("C:\\Boards\\Failing.PcbDoc", 2);
    const auto a = sim::SimTrack::Create()->Handle();
    const auto b = sim::SimTrack::Create()->Handle();
    board->AddPCBObject(a);
    board->AddPCBObject(b);
    // Removal 1 takes a off, removal 2 throws on b, and the exception must still reach the caller.
    EXPECT_THROW(RemovePrimitivesFromBoard(board, TInterfaceList{a, b}), rtl::Exception);
    EXPECT_EQ(batches(), (std::vector<std::string>{"pre", "post"}));
    EXPECT_EQ(client->PcbServer()->OpenBatches(), 0);
    // The refused primitive keeps its board.
    EXPECT_EQ(b->Board(), board);
}

TEST_F(BoardModifyTest, WithoutAServerNothingIsRemovedOrCalled)
{
    const auto a = f.AddTrack(0, 0, 1000, 0)->Handle();
    // The client stays installed and only its server goes, so the functions must cope with a null
    // server as well as a null client.
    client->SetPcbServer(nullptr);
    EXPECT_EQ(PcbServerPreProcess(), nullptr);
    // Takes the null that the pre call gives without a server.
    PcbServerPostProcess(nullptr);
    RemovePrimitivesFromBoard(f.board, TInterfaceList{a});
    EXPECT_EQ(a->Board(), f.board);
    EXPECT_TRUE(f.board->Messages().empty());
}

TEST_F(BoardModifyTest, RemovalWithoutNotifySendsNothing)
{
    const auto a = f.AddTrack(0, 0, 1000, 0)->Handle();
    const auto b = f.AddTrack(0, 0, 1000, 0)->Handle();
    // The leading null must be passed over, and both tracks behind it must still go.
    RemovePrimitivesWithoutNotify(f.board, TInterfaceList{nullptr, a, b});
    EXPECT_EQ(f.board->ObjectCount(), 0u);
    EXPECT_TRUE(f.board->Messages().empty());
    EXPECT_TRUE(batches().empty());
}

}  // namespace
