// The stacks of a rigid-flex board: flex stacks shaped from their substacks, rigid stacks built
// around the flex part, offsets, alignment, lookups and the report.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "rtl/Exception.h"
#include "stack_and_placement/MasterLayerStackList.h"
#include "RigidFlexFixture.h"
#include "StackFixtures.h"

namespace {

using stackfixtures::copperOf;
using stackfixtures::lines;
using stackfixtures::RigidFlexBoard;
using stackfixtures::StackBoard;

// Builds the stacks of a rigid-flex board from substacks chosen by each test and checks their
// layers, depths and names. The fixture's SetSubstacks has to come before Build, which returns the
// master list and reports through its argument whether the rigid stacks line up with the flex
// stack. The last two tests drive TMasterLayerStackList directly: one on a board without flex
// substacks and on no board, the other on stacks added by hand to isolate the alignment.
TEST(MasterLayerStack, TwoRigidSubstacksAroundOneFlex)
{
    const RigidFlexBoard fixture;
    fixture.SetSubstacks({fixture.Substack("Rigid 1", 0, 5, false), fixture.FlexFromMid2("Flex"),
                          fixture.Substack("Rigid 2", 0, 5, false)});
    // Starts false so that the true expected below can only come from Build.
    bool aligned = false;
    const auto master = fixture.Build(aligned);
    ASSERT_TRUE(master->fIsFlexPcb);
    ASSERT_EQ(master->fFlexStacks.Count(), 1);
    EXPECT_EQ(master->fMainPcbLayerStack->Count(), 5);
    // Fatal on a wrong count, because the checks below dereference stacks and use fixed indexes.
    ASSERT_EQ(master->Count(), 3);

    // The substack is called "Flex"; lookup by name ignores case.
    const TMultiLayerObjectList& flex = *master->GetStackByName("FLEX");
    EXPECT_EQ(copperOf(flex), std::vector<std::string>{"Mid-Layer 2|Mid-Layer 2|Mid-Layer 3"});
    EXPECT_TRUE(flex.fIsFlex);
    EXPECT_EQ(flex.fStackName, "Flex");
    EXPECT_EQ(flex.Get(0)->fLayerObjectThickness, 25000);

    // The rigid parts above and below the flex layers, with the flex element in between.
    for (const char* name : {"Rigid 1", "Rigid 2"}) {
        const auto rigid = master->GetStackByName(name);
        // An unknown name gives a null pointer, so the test must stop here before the dereference
        // below.
        ASSERT_NE(rigid, nullptr);
        EXPECT_EQ(copperOf(*rigid), (std::vector<std::string>{"Top Layer|Top Layer|Mid-Layer 1", "Mid-Layer 1||",
                                                              "Mid-Layer 2|Mid-Layer 2|Mid-Layer 3",
                                                              "Mid-Layer 4|Mid-Layer 4|Bottom Layer"}))
            << name;
        EXPECT_EQ(rigid->fStackName, name);
        EXPECT_EQ(rigid->fBoard, fixture.board);
        EXPECT_FALSE(rigid->fIsFlex);
        // Element 2 of the rigid stack is the flex element, and the value is its index within the
        // flex stack, whose only element is 0.
        EXPECT_EQ(rigid->Get(2)->fMatchingFlexStackLayerIndex, 0);
    }

    // The flex stack lies at the depth of its top copper in the rigid stacks; those stay at the top.
    const TMultiLayerObjectList& rigid = *master->GetStackRecord(0);
    EXPECT_EQ(rigid.Get(0)->fLayerObjectOffset, 0);
    // The flex element starts below the two rigid elements above it. The flex stack's own first
    // element takes the same offset instead of starting at 0, which is what makes the two
    // comparable in depth.
    EXPECT_EQ(rigid.Get(2)->fLayerObjectOffset, 478000);
    EXPECT_EQ(flex.Get(0)->fLayerObjectOffset, rigid.Get(2)->fLayerObjectOffset);
    EXPECT_TRUE(aligned);
    // The stacks keep the order of the substacks: Rigid 1, Flex, Rigid 2. The flex stack is
    // therefore at index 1.
    EXPECT_EQ(master->fFlexStackIndex, 1);
    EXPECT_EQ(master->GetStackByName("Nothing"), nullptr);
    EXPECT_EQ(master->GetIndexOfStackByName("rigid 2"), 2);
    // The three stacks have indexes 0 to 2. A bad index raises an error, whereas a bad name gives
    // null or, for a thickness, 0.
    EXPECT_THROW(master->GetStackRecord(3), rtl::EListError);

    rtl::TStringList report;
    master->ReportMasterLayerStack(report);
    const auto reported = lines(report);
    // The range built below takes four lines, so a shorter report must end the test here.
    ASSERT_GE(reported.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(reported.begin(), reported.begin() + 4),
              (std::vector<std::string>{"Master Stack : Master Stack", "", "# Sub-Stacks: 3", " Report : Rigid 1"}));
}

TEST(MasterLayerStack, TwoFlexSubstacksAreBothCopiesOfTheFirst)
{
    const RigidFlexBoard fixture;
    fixture.SetSubstacks({fixture.Substack("Rigid", 0, 5, false), fixture.FlexFromMid2("Flex A"),
                          fixture.Substack("Flex B", 0, 1, true)});
    bool aligned = false;
    const auto master = fixture.Build(aligned);
    EXPECT_EQ(master->fFlexStacks.Count(), 2);
    ASSERT_EQ(master->Count(), 3);
    // "Flex B" was given other layers than "Flex A", yet its stack holds the same Mid-Layer 2
    // element.
    for (int i : {1, 2}) {
        const TMultiLayerObjectList& flex = *master->GetStackRecord(i);
        EXPECT_EQ(copperOf(flex), std::vector<std::string>{"Mid-Layer 2|Mid-Layer 2|Mid-Layer 3"}) << i;
        // Both stacks carry the first flex substack's fStackName, while fName, checked below,
        // keeps each substack's own name. Code that must tell the two apart can't use fStackName.
        EXPECT_EQ(flex.fStackName, "Flex A") << i;
    }
    EXPECT_EQ(master->GetStackRecord(1)->fName, "Flex A");
    EXPECT_EQ(master->GetStackRecord(2)->fName, "Flex B");
}

TEST(MasterLayerStack, OneLayerFlexNamedLikeTheBottomLayerIsTheBottomPair)
{
    const RigidFlexBoard fixture;
    fixture.SetSubstacks({fixture.Substack("Rigid", 0, 5, false), fixture.Substack("Flex", 5, 5, true)});
    bool aligned = false;
    const auto master = fixture.Build(aligned);
    EXPECT_TRUE(master->fBottomLayerStackIsFlexLayer);
    const TMultiLayerObjectList& flex = *master->GetStackByName("Flex");
    // Fatal, because Get(0) is used on this stack below.
    ASSERT_EQ(flex.Count(), 1);
    EXPECT_TRUE(flex.fBottomLayerPairIsFlex);
    // The same as the board's own bottom pair.
    const auto main = fixture.Read();
    // The bottom pair is the last element of the board's stack, read afresh here so that the
    // comparison doesn't lean on what the build produced.
    const TMultiLayerObject& pair = *main->Get(main->Count() - 1);
    const TMultiLayerObject& element = *flex.Get(0);
    EXPECT_EQ(element.fLayerObjectName, pair.fLayerObjectName);
    EXPECT_EQ(element.fLayerObjectType, pair.fLayerObjectType);
    EXPECT_EQ(element.fLayerObjectThickness, pair.fLayerObjectThickness);
    EXPECT_EQ(element.fLayerDielectricMaterial, pair.fLayerDielectricMaterial);
    EXPECT_EQ(element.fUpperLayerName, pair.fUpperLayerName);
    EXPECT_EQ(element.fLowerLayerName, pair.fLowerLayerName);
    EXPECT_TRUE(element.fLowerLayerHasConductor);
    // The rigid stack is the board's stack with the flex pair at the bottom.
    EXPECT_EQ(copperOf(*master->GetStackByName("Rigid")), copperOf(*main));
}

TEST(MasterLayerStack, WithoutFlexSubstacks)
{
    const RigidFlexBoard rigid;
    // Constructing the list reads the board's raw layers but builds no stacks; Count stays 0 until
    // the list is populated.
    TMasterLayerStackList master(rigid.board);
    EXPECT_FALSE(master.fIsFlexPcb);
    EXPECT_EQ(master.fAdRawPcbStack->Count(), 6);
    // Harmless without flex substacks: it finds none and adds nothing.
    master.GetFlexStacks();
    EXPECT_EQ(master.fFlexStacks.Count(), 0);
    EXPECT_EQ(master.Count(), 0);
    EXPECT_EQ(master.GetStackByName("Board Layer Stack"), nullptr);
    // A thickness of 0 is also the answer for a name that isn't in the list.
    EXPECT_EQ(master.GetStackThicknessByName("Board Layer Stack"), 0);
    // Populated all the same, a rigid substack without a flex stack gives an empty stack under no name.
    master.PopulateWithStackupsUsingAdMasterLayerStack();
    ASSERT_EQ(master.Count(), 1);
    EXPECT_EQ(master.GetStackRecord(0)->Count(), 0);
    EXPECT_EQ(master.GetStackRecord(0)->fName, "");
    // With no flex stack to compare against, the answer is false, not a trivially true one.
    EXPECT_FALSE(master.AlignNonFlexStacksWithFlexStack());

    // No board: nothing read, no stacks, nothing to report.
    TMasterLayerStackList none(nullptr);
    // A null board is accepted and leaves an empty list.
    EXPECT_FALSE(none.fIsFlexPcb);
    EXPECT_EQ(none.fAdRawPcbStack->Count(), 0);
    rtl::TStringList report;
    none.ReportMasterLayerStack(report);
    EXPECT_EQ(report.Count(), 0);
}

TEST(MasterLayerStack, AlignmentWithinATenthOfAMil)
{
    // The flex offset is held against the rigid element at 5000, and a difference of 1000 still
    // counts: 6000 and 4000 align, 6001 and 3999 don't.
    const struct {
        double flexOffset;
        bool aligned;
    } cases[] = {{6000, true}, {6001, false}, {4000, true}, {3999, false}};
    for (const auto& c : cases) {
        // No board is needed, since alignment works on the stacks added below.
        TMasterLayerStackList master(nullptr);
        auto rigid = std::make_shared<TMultiLayerObjectList>();
        // The first element lies at 0, at least 3999 from each flex offset tried, so only the
        // second can match.
        for (double offset : {0.0, 5000.0}) {
            auto e = std::make_shared<TMultiLayerObject>();
            e->fLayerObjectOffset = offset;
            rigid->Add(e);
        }
        auto flex = std::make_shared<TMultiLayerObjectList>();
        // This flag marks the stack as the flex one; the other keeps its default and is treated as
        // rigid.
        flex->fIsFlex = true;
        flex->Add(std::make_shared<TMultiLayerObject>());
        flex->Get(0)->fLayerObjectOffset = c.flexOffset;
        master.Add(rigid);
        master.Add(flex);
        EXPECT_EQ(master.AlignNonFlexStacksWithFlexStack(), c.aligned) << c.flexOffset;
        // The test still holds `rigid`, so it sees the index that the alignment wrote. Without a
        // match the index is -1, not 0, which would name the first flex element.
        EXPECT_EQ(rigid->Get(1)->fMatchingFlexStackLayerIndex, c.aligned ? 0 : -1) << c.flexOffset;
        EXPECT_EQ(rigid->Get(0)->fMatchingFlexStackLayerIndex, -1);
    }
}

}  // namespace
