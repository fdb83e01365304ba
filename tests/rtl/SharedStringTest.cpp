#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "rtl/SharedString.h"

namespace {

// Copies share one text, yet each behaves as a value of its own: changing one never shows in another.
TEST(SharedString, CopiesAreValuesOfTheirOwn)
{
    rtl::SharedString original = "U1";
    rtl::SharedString copy = original;
    EXPECT_EQ(copy.data(), original.data()) << "a copy shares the characters";
    copy += "-1";
    original = std::string("R7");
    rtl::SharedString moved = std::move(copy);
    EXPECT_EQ(original, "R7");
    EXPECT_EQ(moved, "U1-1");
    moved.clear();
    EXPECT_TRUE(moved.empty());
    EXPECT_EQ(moved, "");
    EXPECT_EQ(moved.str(), std::string());
    EXPECT_TRUE(rtl::SharedString("").empty());
}

// It reads as the std::string it holds: compared, ordered, joined and written alike.
TEST(SharedString, ReadsAsTheTextItHolds)
{
    const rtl::SharedString net = "GND";
    const std::string name = "NET_" + net + "_" + std::string("A") + net;
    EXPECT_EQ(name, "NET_GND_AGND");
    EXPECT_EQ(net + '1', "GND1");
    EXPECT_TRUE(net == std::string("GND"));
    EXPECT_TRUE(std::string("GND") == net);
    EXPECT_TRUE(net != "VCC");
    EXPECT_EQ(net.substr(1), "ND");
    EXPECT_EQ(net.find('N'), 1u);
    std::vector<rtl::SharedString> texts = {"b", "", "a"};
    std::sort(texts.begin(), texts.end(), [](const auto& x, const auto& y) { return x < y; });
    EXPECT_EQ(texts, (std::vector<rtl::SharedString>{"", "a", "b"}));
    std::map<std::string, int> byName{{net, 1}};
    EXPECT_EQ(byName.count("GND"), 1u);
    std::ostringstream out;
    out << net << rtl::SharedString();
    EXPECT_EQ(out.str(), "GND");
}

}  // namespace
