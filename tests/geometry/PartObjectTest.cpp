// Part records: lookup by designator and the designator sort.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "geometry/PartObject.h"

namespace {

TPartObjectList partsNamed(const std::vector<std::string>& designators)
{
    TPartObjectList list;
    double x = 0;
    for (const std::string& des : designators) {
        // Position, side and footprint follow from the place in the input, so a record can be
        // traced after sorting: the third part sits at (2, -2), and only the first is on top.
        list.Add(std::make_shared<TPartObject>(des, "FP_" + des, "C", x, -x, 90, x == 0, "KEY", "Attr"));
        x += 1;
    }
    return list;
}

std::vector<std::string> designatorsOf(const TPartObjectList& list)
{
    std::vector<std::string> result;
    for (const auto& part : list) {
        result.push_back(part->fName);
    }
    return result;
}

TEST(PartObjectList, FindsDesignatorsExactly)
{
    const TPartObjectList list = partsNamed({"R1", "C1"});
    EXPECT_EQ(list.GetIndexOfObject("C1"), 1);
    // Lookup respects case, unlike the duplicate check of the sort.
    EXPECT_EQ(list.GetIndexOfObject("r1"), -1);
    EXPECT_EQ(list.GetIndexOfObject(""), -1);
    EXPECT_EQ(list.GetPartRecord(1)->FFp, "FP_C1");
}

TEST(PartObjectList, SortsCopiesByDesignatorText)
{
    const TPartObjectList list = partsNamed({"R2", "R10", "C1"});
    TPartObjectList sorted;
    // An entry already in the target must be gone after a successful sort.
    sorted.Add(std::make_shared<TPartObject>("OLD", "", "", 0, 0, 0, true, "", ""));
    ASSERT_TRUE(list.SortBydesignator(sorted));
    // Order is by characters, not by number: "R10" comes before "R2" because '1' is less than '2'.
    EXPECT_EQ(designatorsOf(sorted), (std::vector<std::string>{"C1", "R10", "R2"}));
    const TPartObject& c1 = *sorted.GetPartRecord(0);
    // The sorted list holds new records, so changing one leaves the source list alone.
    EXPECT_NE(&c1, list.GetPartRecord(2).get());
    EXPECT_EQ(c1.FFp, "FP_C1");
    EXPECT_EQ(c1.FX, 2);
    EXPECT_EQ(c1.FY, -2);
    EXPECT_EQ(c1.FAngle, 90);
    EXPECT_FALSE(c1.fTop);
    EXPECT_EQ(c1.FPdmKey, "KEY");
    EXPECT_EQ(c1.fAttributeName, "Attr");
}

TEST(PartObjectList, DesignatorsDifferingInCaseAreDuplicates)
{
    // C3 stands between the two, so the clash must be found even when they are not neighbours in
    // the input.
    const TPartObjectList list = partsNamed({"R1", "C3", "r1"});
    TPartObjectList sorted;
    sorted.Add(std::make_shared<TPartObject>("OLD", "", "", 0, 0, 0, true, "", ""));
    EXPECT_FALSE(list.SortBydesignator(sorted));
    // A refused sort leaves the target's previous content in place.
    EXPECT_EQ(designatorsOf(sorted), (std::vector<std::string>{"OLD"}));
}

}  // namespace
