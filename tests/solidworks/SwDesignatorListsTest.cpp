/*
 * These tests pin down how part designators such as R10 or U1A are compared, incremented, sorted,
 * compressed into ranges and joined. Most run a table of inputs against exact expected results,
 * with the input printed on failure. Two helpers carry entries between standard vectors and the
 * TStringList that the functions take. The comparison is the base for the others: the sort test
 * judges order through it, and the compress tests expect sorted output.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "rtl/StringList.h"
#include "solidworks/SwDesignatorLists.h"

namespace {

rtl::TStringList listOf(const std::vector<std::string>& entries)
{
    rtl::TStringList list;
    for (const std::string& entry : entries)
        list.Add(entry);
    return list;
}

std::vector<std::string> entriesOf(const rtl::TStringList& list)
{
    std::vector<std::string> entries;
    for (int i = 0; i < list.Count(); ++i)
        entries.push_back(list[i]);
    return entries;
}

TEST(DesignatorLists, CompareOrdersByPrefixThenNumberThenRest)
{
    struct Case {
        const char* First;
        const char* Second;
        int Expected;
    };
    // A missing number counts as zero, so R equals R0, and leading zeros carry no weight. Case
    // does count in the prefix: R9 comes before r1 although 9 is the larger number.
    const Case cases[] = {
        {"R2", "R10", -1}, {"C1", "R1", -1}, {"R1", "R1A", -1}, {"R9", "r1", -1}, {"R", "R0", 0},
        {"R01", "R1", 0},  {"R10", "R2", 1}, {"R1B", "R1A", 1}, {"U1A", "U1A", 0}, {"", "R1", -1},
        // Numbers longer than any machine integer still compare by value.
        {"R0000000000000000000000000000001", "R2", -1}, {"R99999999999999999999999", "R100000000000000000000000", -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CompareDesignators(c.First, c.Second), c.Expected) << c.First << " vs " << c.Second;
        // Swapping the arguments must flip the sign exactly, so results are -1, 0 or 1 and not
        // just negative or positive.
        EXPECT_EQ(CompareDesignators(c.Second, c.First), -c.Expected) << c.Second << " vs " << c.First;
    }
}

TEST(DesignatorLists, IncrementFollowsTheTrailingNumber)
{
    // Just the digits at the very end are counted up, and their leading zeros are lost: C007 gives
    // C8. Without digits at the end, as in U1A or J, the text comes back unchanged.
    const std::pair<const char*, const char*> cases[] = {
        {"R9", "R10"}, {"R09", "R10"}, {"C007", "C8"}, {"U1A", "U1A"}, {"J", "J"},
        {"R0", "R1"},  {"R00", "R1"},  {"X2Y99", "X2Y100"}, {"R99999999999999999999", "R100000000000000000000"},
    };
    for (const auto& [designator, expected] : cases)
        EXPECT_EQ(IncrementDesignator(designator), expected) << designator;
}

TEST(DesignatorLists, CompressWritesRunsAsRanges)
{
    struct Case {
        std::vector<std::string> Entries;
        const char* Expected;
    };
    // R01 and R02 form no range, in line with R01 incrementing to R2. Case does not break a run
    // (R1-r2) but still decides the order (R2 r1). Empty entries vanish, and a duplicate starts a
    // new run, as in R1 R1-R2.
    const Case cases[] = {
        {{"R3", "R1", "R2", "R5"}, "R1-R3 R5"},
        {{"C1", "C3", "C4"}, "C1 C3-C4"},
        {{"A1", "A2"}, "A1-A2"},
        {{"R9", "R10", "R11"}, "R9-R11"},
        {{"R1", "R2", "R2A"}, "R1-R2 R2A"},
        {{"R01", "R02"}, "R01 R02"},
        {{"U1", "U2", "U3"}, "U1-U3"},
        {{"A1", "A2", "B1"}, "A1-A2 B1"},
        {{"R1", "r2"}, "R1-r2"},
        {{"r1", "R2"}, "R2 r1"},
        {{"R7"}, "R7"},
        {{"J"}, "J"},
        {{}, ""},
        {{"J", "J1", "J2", "K"}, "J J1-J2 K"},
        {{"R1", "R2", "R3", "J"}, "J R1-R3"},
        {{"", "R2", "R1", ""}, "R1-R2"},
        {{"R2", "", "R4"}, "R2 R4"},
        {{"", ""}, ""},
        {{"R1", "R1", "R2"}, "R1 R1-R2"},
    };
    for (const Case& c : cases) {
        rtl::TStringList list = listOf(c.Entries);
        EXPECT_EQ(CompressDesignatorList(list, " "), c.Expected) << testing::PrintToString(c.Entries);
    }
}

TEST(DesignatorLists, CompressSortsTheListInPlaceAndHonoursTheSeparator)
{
    rtl::TStringList list = listOf({"R3", "R1", "R2", "R5"});
    EXPECT_EQ(CompressDesignatorList(list, ", "), "R1-R3, R5");
    // The caller's list is left sorted, not just read.
    EXPECT_EQ(entriesOf(list), (std::vector<std::string>{"R1", "R2", "R3", "R5"}));

    rtl::TStringList single = listOf({"r"});
    EXPECT_EQ(CompressDesignatorList(single, " "), "r");
}

TEST(DesignatorLists, JoinKeepsTheOrder)
{
    EXPECT_EQ(JoinDesignatorList(listOf({})), "");
    EXPECT_EQ(JoinDesignatorList(listOf({"R3"})), "R3");
    EXPECT_EQ(JoinDesignatorList(listOf({"R3", "R1", "C2"})), "R3 R1 C2");
}

TEST(DesignatorLists, SortGivesAscendingOrderOfTheSameEntries)
{
    // The fixed seed and plain modulo give the same lists on every run and platform; a standard
    // distribution could differ between libraries.
    std::mt19937 random(88);
    const std::vector<std::string> pool = {"R1", "R01", "R", "R0", "r1", "R1A", "R10", "R2", "C1", "C01",
                                           "U1A", "U1a", "J", "", "R001", "R2B", "R2A", "C"};
    for (int round = 0; round < 200; ++round) {
        // Sizes run from 0 to 11, so empty and single-entry lists occur too.
        std::vector<std::string> entries(random() % 12);
        for (std::string& entry : entries)
            entry = pool[random() % pool.size()];
        rtl::TStringList list = listOf(entries);
        SortDesignatorList(list);

        std::vector<std::string> sorted = entriesOf(list);
        for (std::size_t i = 1; i < sorted.size(); ++i)
            ASSERT_LE(CompareDesignators(sorted[i - 1], sorted[i]), 0);
        // Plain string order tells R1 from R01, which the designator comparison cannot. Equal
        // results here prove that no entry was lost, doubled or rewritten.
        std::sort(sorted.begin(), sorted.end());
        std::sort(entries.begin(), entries.end());
        ASSERT_EQ(sorted, entries);
    }
}

TEST(DesignatorLists, SortLeavesEqualEntriesInTheExchangeOrder)
{
    // R01 and R1 compare equal; the exchange with R0 moves R1 behind R01.
    rtl::TStringList list = listOf({"R1", "R01", "R0"});
    SortDesignatorList(list);
    // A stable sort would give R0, R1, R01 instead, so this expectation fixes the order among
    // equals.
    EXPECT_EQ(entriesOf(list), (std::vector<std::string>{"R0", "R01", "R1"}));
    rtl::TStringList kept = listOf({"R01", "R1"});
    SortDesignatorList(kept);
    EXPECT_EQ(entriesOf(kept), (std::vector<std::string>{"R01", "R1"}));
}

}  // namespace
