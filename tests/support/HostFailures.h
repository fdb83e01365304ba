#pragma once
// Runs an operation on a board again and again while the simulated host raises at the first, second,
// ... step of a walk, until it runs to its end; after every run no iterator is alive, the PCB server's
// batches are balanced and every progress run has ended.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/host/sim/SimClient.h"
#include "platform/host/sim/SimIterators.h"
#include "platform/host/sim/SimPcbServer.h"
#include "rtl/Exception.h"
#include "support/PcbBoardFixture.h"

namespace testsupport {

inline void ExpectBalancedWhenTheHostRaises(const std::string& name,
                                            const std::function<void(PcbBoardFixture&)>& populate,
                                            const std::function<void(const std::shared_ptr<IPCB_Board>&)>& operation)
{
    bool completed = false;
    for (int failing = 1; !completed; ++failing) {
        SCOPED_TRACE(name + ", failing walk step " + std::to_string(failing));
        PcbBoardFixture b;
        populate(b);
        auto c = std::make_shared<sim::SimClient>();
        const ScopedHostClient scope(c);
        {
            const sim::ScopedNextObjectFailure failure(failing);
            try {
                operation(b.board);
                completed = true;
            } catch (const rtl::Exception&) {
            }
        }
        EXPECT_EQ(sim::LiveIterators(), 0);
        EXPECT_EQ(c->PcbServer()->OpenBatches(), 0);
        EXPECT_FALSE(c->PcbServer()->NestingSeen() || c->PcbServer()->UnmatchedPostSeen());
        for (const auto& run : c->ProgressRuns())
            EXPECT_TRUE(run.Ended) << run.Caption;
        EXPECT_EQ(c->StrayProgressEvents(), 0);
        ASSERT_LT(failing, 1000);
    }
}

}  // namespace testsupport
