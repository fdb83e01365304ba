/*
 * Checks that ProcessMessages runs the events posted to the pump in force, in order, and raises an
 * error when there is none.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "platform/vcl/Application.h"
#include "platform/vcl/MessagePump.h"
#include "platform/vcl/sim/PostedMessages.h"
#include "rtl/Exception.h"

namespace {

TEST(MessagePump, ApplicationRunsPostedEventsInOrderIncludingThosePostedMeanwhile)
{
    const auto queue = std::make_shared<sim::PostedMessages>();
    const ScopedMessagePump scope{queue};
    std::string seen;
    queue->Post([&] { seen += "a"; });
    queue->Post([&] {
        seen += "b";
        // Posted while the queue is being worked off, this still runs within the same call.
        queue->Post([&] { seen += "c"; });
    });
    Application().ProcessMessages();
    EXPECT_EQ(seen, "abc");
    EXPECT_EQ(queue->Waiting(), 0);

    // An event that raises leaves the call; it is not run again, the rest wait for the next call.
    queue->Post([] { throw std::runtime_error("handler failed"); });
    queue->Post([&] { seen += "d"; });
    EXPECT_THROW(Application().ProcessMessages(), std::runtime_error);
    // The failed event has left the queue; only "d" still waits.
    EXPECT_EQ(queue->Waiting(), 1);
    Application().ProcessMessages();
    EXPECT_EQ(seen, "abcd");
    // The call that raised is counted as well.
    EXPECT_EQ(queue->ProcessCount(), 3);
}

TEST(MessagePump, WithoutAPumpTheCallNamesWhatIsMissing)
{
    // A null pump makes sure none is in force, whatever was set before.
    const ScopedMessagePump none{nullptr};
    try {
        Application().ProcessMessages();
        FAIL() << "no error";
    } catch (const rtl::Exception& e) {
        EXPECT_NE(std::string(e.what()).find("message pump"), std::string::npos) << e.what();
    }
}

}  // namespace
