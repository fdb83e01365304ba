/*
 * Hands out names made of a prefix and the lowest free number, given a list of names already in
 * use. Build collects the number texts that follow the prefix, AddNext and GetNextIndex extend the
 * lists by one, and GetNextRestoredFeatureName returns a finished name. Names in use are either
 * added directly or filtered in by PopulatePreExistingNamesList, which warns through the responder
 * when no prefix is set.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/vcl/sim/RecordingResponder.h"
#include "shell_services/RestoreFeatureNameClass.h"

namespace {

std::vector<std::string> nextNames(TRestoreFeatureName& generator, int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) names.push_back(generator.GetNextRestoredFeatureName());
    return names;
}

rtl::TStringList listOf(const std::vector<std::string>& items) {
    rtl::TStringList list;
    for (const std::string& item : items) list.Add(item);
    return list;
}

}  // namespace

TEST(RestoreFeatureName, HandsOutFreeNamesFillingGapsFirst) {
    struct Case {
        const char* prefix;
        std::vector<std::string> inUse;
        std::vector<std::string> expected;
    };
    // Numbering starts at 1 and compares number texts, not values: "02" does not block "2", nor
    // does "$2" or "0x1" block 2 or 1. With 1, 3 and 4 in use, the gap 2 comes first, then 5 and
    // 6.
    const Case cases[] = {
        {"", {}, {"Feature_1", "Feature_2"}},
        {"Feature_", {"Feature_1", "Feature_2"}, {"Feature_3"}},
        {"Feature_", {"Feature_2"}, {"Feature_1", "Feature_3"}},
        {"CutOut_", {"CutOut_1", "CutOut_3", "CutOut_4"}, {"CutOut_2", "CutOut_5", "CutOut_6"}},
        {"Feature_", {"Feature_1", "Feature_02"}, {"Feature_2", "Feature_3"}},
        {"Feature_", {"Feature_1", "Feature_1", "Feature_3"}, {"Feature_2", "Feature_4"}},
        {"Feature_", {"feature_1", "Feature_x", "Feature_2b"}, {"Feature_1", "Feature_2"}},
        {"Feature_", {"Feature_$2", "Feature_0x1", "Feature_ 1"}, {"Feature_1", "Feature_2"}},
        {"Hole_", {"Hole_-1", "Hole_0", "Hole_1"}, {"Hole_2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.front());
        TRestoreFeatureName generator;
        generator.fPrefix = c.prefix;
        for (const std::string& name : c.inUse) generator.Add(name);
        EXPECT_EQ(nextNames(generator, static_cast<int>(c.expected.size())), c.expected);
        // Every name handed out joins the names in use.
        EXPECT_EQ(generator.Count(), static_cast<int>(c.inUse.size() + c.expected.size()));
        EXPECT_EQ(generator[generator.Count() - 1], c.expected.back());
    }
}

TEST(RestoreFeatureName, CollectsTheNumberTextsAsWritten) {
    TRestoreFeatureName generator;
    generator.fPrefix = "Feature_";
    // A text counts if it reads as a whole number: a leading blank, a minus sign and the hex forms
    // "$" and "0x" are accepted, a trailing blank or letter is not. 99999999999 does not fit in 32
    // bits and is dropped, and the repeated 007 is collected once.
    for (const char* name : {"Feature_007", "Feature_x", "Feature_2b", "Feature_", "Feature_-3", "Feature_$1F",
                             "Feature_0x10", "Feature_ 4", "Feature_5 ", "feature_6", "MyFeature_7",
                             "Feature_99999999999", "Feature_007"}) {
        generator.Add(name);
    }
    generator.Build();
    std::vector<std::string> collected;
    for (const std::string& text : generator.Indexes()) collected.push_back(text);
    // Sorted so that the check does not depend on the collection's own order.
    std::sort(collected.begin(), collected.end());
    EXPECT_EQ(collected, (std::vector<std::string>{" 4", "$1F", "-3", "007", "0x10"}));
}

TEST(RestoreFeatureName, PositionsReturnedByTheSteps) {
    TRestoreFeatureName generator;
    generator.fPrefix = "P_";
    generator.Add("Other");
    generator.Add("P_2");
    generator.Build();
    // The result is a position in the list of names: "Other" is 0, "P_2" is 1, so the new name is
    // at 2. GetNextIndex below returns a position in Indexes() instead, so the two must not be
    // mixed up.
    const int at = generator.AddNext();
    EXPECT_EQ(at, 2);
    EXPECT_EQ(generator[at], "P_1");
    const int index = generator.GetNextIndex();  // "1" and "2" are taken: "3"
    EXPECT_EQ(generator.Indexes()[index], "3");
}

TEST(RestoreFeatureName, PopulateTakesNamesContainingThePrefix) {
    auto recorder = std::make_shared<sim::RecordingResponder>();
    sim::ScopedResponder scope(recorder);

    TRestoreFeatureName generator;
    generator.fPrefix = "Feature_";
    generator.PopulatePreExistingNamesList(
        listOf({"Feature_1", "MyFeature_5", "Cut_2", "feature_2", "Boss-Extrude1", "Feature_3"}));
    // The prefix may stand anywhere in the name, but upper and lower case must match, so
    // "feature_2" is left out.
    EXPECT_EQ(generator.Text(), "Feature_1\r\nMyFeature_5\r\nFeature_3\r\n");
    // MyFeature_5 is kept as a name in use but takes no part in the numbering.
    EXPECT_EQ(nextNames(generator, 3), (std::vector<std::string>{"Feature_2", "Feature_4", "Feature_5"}));
    EXPECT_TRUE(recorder->Requests().empty());
}

TEST(RestoreFeatureName, EmptyPrefixWarnsAndFallsBackToTheDefault) {
    auto recorder = std::make_shared<sim::RecordingResponder>();
    sim::ScopedResponder scope(recorder);

    TRestoreFeatureName generator;
    // With no prefix to filter by, none of the names is taken over, not even the two that fit the
    // default. The user gets one warning, and the default prefix is set when the first name is
    // requested.
    generator.PopulatePreExistingNamesList(listOf({"Feature_1", "Feature_2"}));
    EXPECT_EQ(generator.Count(), 0);
    ASSERT_EQ(recorder->Requests().size(), 1u);
    EXPECT_EQ(recorder->Requests()[0].Text, "Prefix not defined, Rename feature may fail");

    generator.Add("Feature_1");  // names added directly still count
    EXPECT_EQ(generator.GetNextRestoredFeatureName(), "Feature_2");
    EXPECT_EQ(generator.fPrefix, "Feature_");
}
