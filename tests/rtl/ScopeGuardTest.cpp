/*
 * Checks that an action tied to a scope runs when the scope is left, normally or by exception,
 * unless it was dismissed. Each test keeps one running counter, so every expected count includes
 * the earlier blocks and their order matters.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "rtl/ScopeGuard.h"

namespace {

TEST(ScopeGuard, RunsOnceOnEveryWayOutUnlessDismissed)
{
    int runs = 0;
    {
        const rtl::ScopeGuard guard([&] { ++runs; });
        EXPECT_EQ(runs, 0);
    }
    EXPECT_EQ(runs, 1);

    EXPECT_THROW(
        {
            const rtl::ScopeGuard guard([&] { ++runs; });
            throw std::runtime_error("leaving");
        },
        std::runtime_error);
    EXPECT_EQ(runs, 2);

    {
        rtl::ScopeGuard guard([&] { ++runs; });
        guard.Dismiss();
    }
    EXPECT_EQ(runs, 2);
}

TEST(ScopeGuard, QuietGuardSwallowsItsActionsFailure)
{
    int runs = 0;
    const auto failingAction = [&] {
        ++runs;
        throw std::logic_error("tidy-up failed");
    };
    EXPECT_NO_THROW({ const rtl::QuietScopeGuard guard(failingAction); });
    EXPECT_EQ(runs, 1);

    // The exception already under way is the one that passes on.
    try {
        const rtl::QuietScopeGuard guard(failingAction);
        // If the guard let its own exception out during this unwinding, std::terminate would end
        // the program before the handler below was reached.
        throw std::runtime_error("the step failed");
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "the step failed");
    }
    EXPECT_EQ(runs, 2);

    {
        rtl::QuietScopeGuard guard(failingAction);
        guard.Dismiss();
    }
    EXPECT_EQ(runs, 2);
}

}  // namespace
