#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/os/sim/LinuxOs.h"
#include "platform/os/sim/UserProtection.h"
#include "support/FileSearchTestSupport.h"
#include "support/TempFolder.h"

namespace {

sim::UserKey keyOf(unsigned char fill)
{
    sim::UserKey key;
    key.fill(fill);
    return key;
}

}  // namespace

TEST(UserProtection, ReadsBackOnlyWithItsKeyAndFormat)
{
    const sim::UserKey key = keyOf(1);
    for (const std::string& text : {std::string(), std::string("s3cret"), std::string(300, 'x'), std::string("\0\xff", 2)}) {
        const std::string value = sim::ProtectWithKey(key, text);
        EXPECT_TRUE(value.starts_with(sim::kProtectedPrefix));
        EXPECT_EQ(value.find("s3cret"), std::string::npos);
        EXPECT_EQ(sim::UnprotectWithKey(key, value), text);
        EXPECT_EQ(sim::UnprotectWithKey(keyOf(2), value), std::nullopt);
    }
    // A fresh nonce each time: the same text never gives the same value.
    EXPECT_NE(sim::ProtectWithKey(key, "a"), sim::ProtectWithKey(key, "a"));

    // A character in the middle of the base64 text: near the end one may carry only padding bits,
    // which decode to the same bytes.
    std::string changed = sim::ProtectWithKey(key, "s3cret");
    const std::size_t middle = (std::string(sim::kProtectedPrefix).size() + changed.size()) / 2;
    changed[middle] = changed[middle] == 'A' ? 'B' : 'A';
    const std::string refused[] = {
        "s3cret",                                                 // plain text
        changed,                                                  // a changed value
        sim::kProtectedPrefix,                                    // nothing after the format
        std::string(sim::kProtectedPrefix) + "!!!!",              // no base64
        "vantrel-protected:aes-256-gcm:2:" + sim::ProtectWithKey(key, "s").substr(32),  // another version
    };
    for (const std::string& value : refused)
        EXPECT_EQ(sim::UnprotectWithKey(key, value), std::nullopt) << value;
}

TEST(UserProtection, TheKeyFileIsMadeForItsOwnerOnly)
{
    test_support::TempFolder temp;
    const auto keyFile = temp.Path() / "config" / "user.key";
    testsupport::ScopedEnv env(sim::kUserKeyFileVariable, keyFile.c_str());
    sim::LinuxOs os;
    // No key yet: nothing reads, and none is made just to refuse.
    EXPECT_EQ(os.UnprotectForCurrentUser(sim::ProtectWithKey(keyOf(3), "x")), std::nullopt);
    EXPECT_FALSE(std::filesystem::exists(keyFile));

    const std::string value = os.ProtectForCurrentUser("hunter2");
    struct stat status {};
    ASSERT_EQ(stat(keyFile.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    EXPECT_EQ(os.UnprotectForCurrentUser(value), "hunter2");
    EXPECT_EQ(test_support::ReadBytes(keyFile).find("hunter2"), std::string::npos);

    // Another key file (another user) cannot read it; a damaged key file reads nothing.
    const auto otherKey = temp.Path() / "other.key";
    {
        testsupport::ScopedEnv other(sim::kUserKeyFileVariable, otherKey.c_str());
        EXPECT_EQ(os.UnprotectForCurrentUser(value), std::nullopt);
        EXPECT_NE(os.ProtectForCurrentUser("x"), "");
    }
    test_support::WriteBytes(keyFile, "short");
    EXPECT_EQ(os.UnprotectForCurrentUser(value), std::nullopt);
}
