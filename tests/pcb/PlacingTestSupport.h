#pragma once
// The host the placing tests run on: a simulated client whose PCB server has the fixture board in
// focus, with views of what the placers left on the board and of the messages and batches they sent.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/host/sim/SimClient.h"
#include "platform/host/sim/SimPcbServer.h"
#include "rtl/Exception.h"
#include "support/PcbBoardFixture.h"

namespace placing_test {

constexpr TCoord kMil = 10000;

// A board that refuses the n-th object added to it with an exception, as a host may.
class RaisingBoard : public sim::SimBoard {
public:
    explicit RaisingBoard(int failingAdd) : sim::SimBoard("C:\\Boards\\Raising.PcbDoc"), failingAdd_(failingAdd) {}
    void AddPCBObject(std::shared_ptr<IPCB_Primitive> object) override
    {
        if (++adds_ == failingAdd_)
            throw rtl::Exception("The host refused the object");
        sim::SimBoard::AddPCBObject(std::move(object));
    }

private:
    int failingAdd_;
    int adds_ = 0;
};

struct PlacingHost {
    std::shared_ptr<sim::SimClient> client = std::make_shared<sim::SimClient>();
    ScopedHostClient scope{client};
    testsupport::PcbBoardFixture f;
    std::shared_ptr<sim::SimBoard> board = f.board;

    PlacingHost() { server().SetCurrentBoard(board); }
    sim::SimPcbServer& server() { return *client->PcbServer(); }

    // The board's objects of a kind (as their simulated class), in board order, members included.
    template <class T>
    std::vector<std::shared_ptr<T>> all() const
    {
        std::vector<std::shared_ptr<T>> found;
        for (const auto& object : board->Objects())
            if (auto typed = std::dynamic_pointer_cast<T>(object))
                found.push_back(std::move(typed));
        return found;
    }

    // Messages of the id sent about the primitive.
    int messages(int id, const std::shared_ptr<IPCB_Primitive>& about) const
    {
        int n = 0;
        for (const auto& m : board->Messages())
            if (m.Id == id && m.Source == about)
                ++n;
        return n;
    }

    // Every batch opened was closed, none nested, and every progress run that began ended.
    void expectBalanced() const
    {
        EXPECT_EQ(client->PcbServer()->OpenBatches(), 0);
        EXPECT_FALSE(client->PcbServer()->NestingSeen());
        EXPECT_FALSE(client->PcbServer()->UnmatchedPostSeen());
        for (const auto& run : client->ProgressRuns())
            EXPECT_TRUE(run.Ended) << run.Caption;
        EXPECT_EQ(client->StrayProgressEvents(), 0);
    }
};

inline std::shared_ptr<TOutlineObject> element(TElementType kind, double x1, double y1, double x2, double y2,
                                               double xc = 0, double yc = 0, double rad = 0, double start = 0,
                                               double end = 0, bool cw = false)
{
    return std::make_shared<TOutlineObject>(kind, x1, y1, x2, y2, xc, yc, rad, start, end, cw);
}

}  // namespace placing_test
