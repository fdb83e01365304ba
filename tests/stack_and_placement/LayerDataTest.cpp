// Layer update data: marks, attribute names and the feature kind they name; differential-pair lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rtl/FormatSettings.h"
#include "stack_and_placement/LayerData.h"

namespace {

// Checks how a layer's update marks become attribute names, how such a name is read back as an
// outlining action, and how one layer's data is copied into another's. Marks and the upper or
// lower side must be set before PopulateUpdateAttributeNames, which builds the names from them and
// appends. The last test checks the report line of a differential-pair rule.
std::vector<std::string> lines(const rtl::TStringList& aList) { return {aList.begin(), aList.end()}; }

TEST(LayerData, MarksKindsByNameIgnoringCase)
{
    const struct {
        // A pointer to member lets each row say which flag its name should set.
        std::string name;
        bool TLayerData::*flag;  // null: nothing marked
    } cases[] = {
        {"traces", &TLayerData::fUpdateTraces},  {"TrAcEs", &TLayerData::fUpdateTraces},
        {"tracks", nullptr},                     {"PADS", &TLayerData::fUpdatePads},
        {"vias", &TLayerData::fUpdateVias},      {"polygons", &TLayerData::fUpdatePolygons},
        {"Planes", &TLayerData::fUpdatePlanes},  {"Plane", nullptr},
    };
    for (const auto& c : cases) {
        TLayerData data;
        data.SetUpdateField(c.name);
        // Each of the six flags is checked, so a name that sets a second one fails too. A null
        // pointer equals none of them, which makes all six expected false for "tracks" and
        // "Plane".
        for (bool TLayerData::*flag : {&TLayerData::fUpdatePads, &TLayerData::fUpdateVias, &TLayerData::fUpdateTraces,
                                       &TLayerData::fUpdatePolygons, &TLayerData::fUpdatePlanes, &TLayerData::fDoTraces})
            EXPECT_EQ(data.*flag, flag == c.flag) << c.name;
    }
}

TEST(LayerData, AttributeNamesAndTheKindTheyName)
{
    TLayerData lower;
    lower.SetUpdateField("Vias");
    lower.PopulateUpdateAttributeNames();
    // fUpper was not set, which gives the "Bottom" prefix.
    EXPECT_EQ(lines(lower.fUpdateAttributeNames), (std::vector<std::string>{"BottomVias_Attribute"}));

    TLayerData upper;
    upper.fUpper = true;
    // Marked in another order than the names come out below: the order of the list doesn't depend
    // on the order of marking.
    for (const char* name : {"Planes", "Pads", "Traces", "Polygons", "Vias"})
        upper.SetUpdateField(name);
    upper.PopulateUpdateAttributeNames();
    // The mark "Traces" becomes "Tracks" in the attribute name.
    const std::vector<std::string> expected{"TopPads_Attribute", "TopVias_Attribute", "TopTracks_Attribute",
                                            "TopPolygons_Attribute", "TopPlanes_Attribute"};
    EXPECT_EQ(lines(upper.fUpdateAttributeNames), expected);

    const struct {
        std::string name;
        TOutliningAction action;
    } cases[] = {
        {"TopPads", olPADS},        {"toppads", olALLSELECTED}, {"BottomPlanes", olPLANES},
        {"BottomVias", olVIAS},     {"TopTracks", olTRACKS},    {"TopPolygons", olPOLYGONS},
        {"TopTraces", olALLSELECTED}, {"PlanePads", olPADS},
    };
    // Unlike the marks, this match heeds case, so "toppads" falls back to olALLSELECTED.
    // "TopTraces" does too, since the names say "Tracks". The side in the name need not agree with
    // fUpper.
    for (const auto& c : cases)
        EXPECT_EQ(upper.ActionFromAttributeName(c.name), c.action) << c.name;
}

TEST(LayerData, CopiesFlagsAndAppendsNames)
{
    TLayerData source;
    source.fUpper = true;
    source.fDoPolygons = true;
    source.SetUpdateField("pads");
    source.PopulateUpdateAttributeNames();

    TLayerData target;
    target.fUpdateVias = true;
    target.fUpdateAttributeNames.Add("Earlier");
    target.PopulateFromLayerData(source);
    // The side stays the target's own, while the flags are overwritten: fUpdateVias was true and
    // becomes false, as in the source. The names are added after those already there.
    EXPECT_FALSE(target.fUpper);
    EXPECT_TRUE(target.fDoPolygons);
    EXPECT_TRUE(target.fUpdatePads);
    EXPECT_FALSE(target.fUpdateVias);
    EXPECT_EQ(lines(target.fUpdateAttributeNames), (std::vector<std::string>{"Earlier", "TopPads_Attribute"}));

    // Names accumulate: populating twice lists them twice.
    source.PopulateUpdateAttributeNames();
    EXPECT_EQ(lines(source.fUpdateAttributeNames),
              (std::vector<std::string>{"TopPads_Attribute", "TopPads_Attribute"}));
}

TEST(DiffPairRuleData, ReportLine)
{
    rtl::TStringList report;
    TDiffPairRuleData("D1").ReportData(report, false);

    rtl::ScopedFormatSettings keep;
    // Numbers in the report follow this global setting, so the clearance 1.5 is written as "1,5".
    rtl::FormatSettings().DecimalSeparator = ',';
    TDiffPairRuleData rule("USB|Top Layer");
    rule.fClearance = 1.5;
    rule.fWidth = 2;
    rule.fZdif = 90;
    rule.ReportData(report, true);
    EXPECT_EQ(lines(report), (std::vector<std::string>{"D1,0,0,0,0,0 > False", "USB|Top Layer,1,5,2,0,0,90 > True"}));
}

}  // namespace
