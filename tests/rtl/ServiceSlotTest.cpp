/*
 * Checks that an empty slot throws a message built from the name it was given, and that nested
 * scoped installs put back what they replaced.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "rtl/ServiceSlot.h"

namespace {

struct Greeter {
    std::string name;
};

TEST(ServiceSlot, EmptySlotNamesTheMissingServiceAndScopesRestore)
{
    rtl::ServiceSlot<std::shared_ptr<Greeter>> slot("greeting service");
    EXPECT_FALSE(slot.Installed());
    try {
        slot.Required();
        FAIL() << "an empty slot must refuse";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(), "No greeting service is installed in this program");
    }
    auto outer = std::make_shared<Greeter>(Greeter{"outer"});
    // Install hands back the previous service, here null because the slot was empty.
    EXPECT_EQ(slot.Install(outer), nullptr);
    {
        rtl::ScopedService<std::shared_ptr<Greeter>> scoped(slot, std::make_shared<Greeter>(Greeter{"inner"}));
        EXPECT_EQ(slot.Required()->name, "inner");
        {
            // Installing null hides the service of the enclosing scope, so Required throws until
            // this scope ends.
            rtl::ScopedService<std::shared_ptr<Greeter>> none(slot, nullptr);
            EXPECT_THROW(slot.Required(), rtl::Exception);
        }
        EXPECT_EQ(slot.Required()->name, "inner");
    }
    EXPECT_EQ(slot.Get(), outer);
}

}  // namespace
