// Writing the stack back into the host's layer stack (kept through saving and reloading the board),
// the simulated stack's write operations, and the differential-pair rules of the element faces.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "pcb/DesignRules.h"
#include "platform/host/sim/SimDiffPairRule.h"
#include "platform/host/sim/SimPcbFile.h"
#include "stack_and_placement/DataHolder.h"
#include "support/TempFolder.h"
#include "PlannerTables.h"
#include "StackFixtures.h"

namespace {

using stackfixtures::StackBoard;

// "V7 caption|name|copper|dielectric type|height|material" per copper layer.
std::vector<std::string> hostLayers(const sim::SimLayerStack& aStack)
{
    std::vector<std::string> out;
    // The layers come from top to bottom, so the result also checks their order.
    for (const auto& layer : aStack.CopperLayers()) {
        const sim::SimCopperLayerData d = layer->CopperData();
        std::string text = LayerCaption(d.Layer) + "|" + d.Name + "|" + std::to_string(d.CopperThickness);
        // The bottom copper layer has no dielectric below it, so its text ends after the copper
        // thickness.
        if (d.DielectricBelow)
            text += "|" + std::to_string(d.DielectricBelow->Type) + "|" + std::to_string(d.DielectricBelow->Height) + "|" +
                    d.DielectricBelow->Material;
        out.push_back(text);
    }
    return out;
}

TEST(StackWriteBack, PlannerStackWrittenIntoTheHostSurvivesSaveAndReload)
{
    // The host starts with four copper layers and the planner table has six, so the write has to
    // replace the inner layers and not just update them.
    const StackBoard fixture({eCore, ePrePreg, eCore});
    TDataHolderList data;
    plannertables::Load(data, plannertables::InternalPairsMil());
    TMultiLayerObjectList stack;
    // The planner's lengths are in mils and arrive in the host at 10000 to the mil.
    stack.PopulateFromStackUpPlanner(data, suInternalLayerPairs);
    // Writing back needs the board, as its layer stack is the target, so it is set before the
    // update.
    stack.fBoard = fixture.board;
    stack.UpdateLayerStackManagerFromMlObjectList();

    const sim::SimLayerStack& host = *fixture.board->Stack();
    // The inner layers take the host's Mid-Layer numbers in order, whatever the planner calls
    // them: "GND" is Mid-Layer 2. Dielectric type 1 is a core and 2 a prepreg, and each belongs to
    // the copper above it.
    const std::vector<std::string> expected{
        "Top Layer|Top Layer|14000|2|70000|FR-4 2116", "Mid-Layer 1|Signal 1|14000|1|400000|FR-4",
        "Mid-Layer 2|GND|14000|2|130000|FR-4",         "Mid-Layer 3|Signal 3|14000|1|400000|FR-4",
        "Mid-Layer 4|Signal 4|14000|2|50000|FR-4",     "Bottom Layer|Bottom Layer|14000"};
    EXPECT_EQ(hostLayers(host), expected);
    EXPECT_EQ(host.GetState_LayerStackStyle(), eLayerStacks_InsidePairs);
    EXPECT_TRUE(host.GetState_ShowTopDielectric());
    EXPECT_TRUE(host.GetState_ShowBottomDielectric());
    EXPECT_EQ(host.DielectricTop()->GetState_DielectricMaterial(), "Resist");
    // 0.4 mil in internal units.
    EXPECT_EQ(host.DielectricTop()->GetState_DielectricHeight(), 4000);
    EXPECT_EQ(host.DielectricBottom()->GetState_DielectricConstant(), 3.5);
    // The order matters. An insert takes the lowest free mid layer, so the old ones must be
    // removed first for the numbering to start at 1 again. Each new layer then goes below the one
    // just inserted, which keeps them in the planner's order.
    EXPECT_EQ(host.Changes(),
              (std::vector<std::string>{"style insidePairs", "remove Mid-Layer 1", "remove Mid-Layer 2",
                                        "insert Mid-Layer 1 below Top Layer", "insert Mid-Layer 2 below Mid-Layer 1",
                                        "insert Mid-Layer 3 below Mid-Layer 2", "insert Mid-Layer 4 below Mid-Layer 3",
                                        "show top dielectric on", "show bottom dielectric on"}));

    const test_support::TempFolder folder;
    const auto file = folder.Path() / "Stack.PcbDoc";
    sim::WriteBoardFile(*fixture.board, file);
    const auto reloaded = sim::ReadBoardFile(file);
    // The same expected text as before saving, so a field that the file loses or rounds shows up
    // here.
    EXPECT_EQ(hostLayers(*reloaded->Stack()), expected);
    EXPECT_EQ(reloaded->Stack()->GetState_LayerStackStyle(), eLayerStacks_InsidePairs);
    EXPECT_TRUE(reloaded->Stack()->GetState_ShowTopDielectric());
    EXPECT_EQ(reloaded->Stack()->DielectricTop()->GetState_DielectricMaterial(), "Resist");

    // Read back as a stack, the host now gives the planner's elements.
    const auto readBack = fixture.Read();
    // Each text is the element's name, its upper copper and its lower copper. The cores have both,
    // the outer prepregs only the outer layer, and the inner prepreg, named "GND" after the layer
    // above it, has neither.
    EXPECT_EQ(stackfixtures::copperOf(*readBack),
              (std::vector<std::string>{"Top Layer|Top Layer|", "Signal 1|Signal 1|GND", "GND||", "Signal 3|Signal 3|Signal 4",
                                        "Bottom Layer||Bottom Layer"}));
}

TEST(StackWriteBack, SimulatedStackWrites)
{
    const StackBoard fixture({eCore, ePrePreg, eCore});
    const auto stack = fixture.board->LayerStack_V7();
    const auto top = stack->FirstLayer();
    const auto bottom = fixture.board->LayerStack()->LayerObject_V7(BottomLayerValue());

    // The top and bottom layers stay; inserting below the last layer gives nothing.
    stack->RemoveFromStack(top);
    // Like the removal of the top layer, this is ignored without an error.
    stack->RemoveFromStack(bottom);
    EXPECT_EQ(stack->InsertInStackBelow(bottom), nullptr);
    EXPECT_EQ(fixture.board->Stack()->CopperLayers().size(), 4u);
    // Refused operations leave no entry in the change log either.
    EXPECT_TRUE(fixture.board->Stack()->Changes().empty());

    // The lowest free mid layer goes in, with a copy of the dielectric it is inserted over.
    const auto inserted = stack->InsertInStackBelow(top);
    ASSERT_NE(inserted, nullptr);
    // Mid layers 1 and 2 are in use by the fixture's four layers, so the new one gets 3, although
    // it sits above both of them.
    EXPECT_EQ(inserted->V7_LayerID(), MidLayerValue(3));
    EXPECT_EQ(fixture.board->Stack()->CopperIndex(MidLayerValue(3)), 1);
    ASSERT_NE(inserted->Dielectric(), nullptr);
    // The top layer lies on the first core, so the copy has the height of a core.
    EXPECT_EQ(inserted->Dielectric()->GetState_DielectricHeight(), stackfixtures::kCore);
    inserted->SetState_CopperThickness(7000);
    EXPECT_EQ(inserted->GetState_CopperThickness(), 7000);
    EXPECT_TRUE(inserted->IsInLayerStack());
    fixture.board->Stack()->Others()->Mechanical(1)->SetState_CopperThickness(5);
    // A mechanical layer carries no copper: setting a thickness is accepted but has no effect.
    EXPECT_EQ(fixture.board->Stack()->Others()->Mechanical(1)->GetState_CopperThickness(), 0);
}

TEST(StackWriteBack, DifferentialPairRulesFromAndToTheFaces)
{
    const StackBoard fixture({eCore, ePrePreg, eCore});
    // The gaps are set for the top layer only, so the other layers show what a rule gives where
    // nothing was set.
    for (const char* name : {"DP1", "DP2"}) {
        auto rule = sim::SimDiffPairRule::Create();
        rule->SetState_Name(name);
        rule->SetState_MinGap(TopLayerValue(), 40000);
        rule->SetState_MaxGap(TopLayerValue(), 90000);
        fixture.board->AddPCBObject(rule->Handle());
    }
    const auto stack = fixture.Read();
    // Fills the entries of the elements from the rules on the board, so the rules have to be added
    // first.
    stack->PopulateDiffPairDataFromRules();
    // Every conductor face, both rules, named after the face's layer; gaps as current and width.
    const TMultiLayerObject& first = *stack->Get(0);
    // Ends the test on a wrong count, because the entries are read by index below.
    ASSERT_EQ(first.fUpperDiffRules.Count(), 2);
    EXPECT_EQ(first.fUpperDiffRules.Get(0)->fPairName, "DP1|Top Layer");
    EXPECT_EQ(first.fUpperDiffRules.Get(1)->fPairName, "DP2|Top Layer");
    EXPECT_EQ(first.fUpperDiffRules.Get(0)->fCurrent, 40000);
    EXPECT_EQ(first.fUpperDiffRules.Get(0)->fWidth, 90000);
    EXPECT_EQ(first.fLowerDiffRules.Get(0)->fPairName, "DP1|Mid-Layer 1");
    // Neither rule sets a gap for this layer, so the default arrives.
    EXPECT_EQ(first.fLowerDiffRules.Get(0)->fCurrent, sim::SimDiffPairRule::kDefaultGap);
    // The second element is the prepreg, which has no copper faces and so gets no entries.
    EXPECT_EQ(stack->Get(1)->fUpperDiffRules.Count(), 0);
    EXPECT_EQ(stack->Get(2)->fLowerDiffRules.Count(), 2);

    // One rule per entry, its preferred gap on the face's layer from the entry's clearance (rounded).
    stack->Get(0)->fUpperDiffRules.Get(0)->fClearance = 52500.5;
    // The cast reaches the simulation's log of every online DRC switch, which the host's own
    // interface does not offer.
    const auto& options = dynamic_cast<const sim::SimSystemOptions&>(*fixture.client->PcbServer()->SystemOptions());
    for (const bool drcOn : {true, false}) {
        fixture.client->PcbServer()->SystemOptions()->SetState_DoOnlineDRC(drcOn);
        // Counted after the test's own switch above, so only the switches made by
        // CreateDiffPairRules are compared.
        const std::size_t switchesBefore = options.OnlineDrcSwitches().size();
        stack->CreateDiffPairRules();
        const std::vector<bool> switches(options.OnlineDrcSwitches().begin() + static_cast<long>(switchesBefore),
                                         options.OnlineDrcSwitches().end());
        // Online DRC goes off while the rules are made and comes back on only if it was on before.
        // With it already off, the one switch logged is another "off".
        const std::vector<bool> expected = drcOn ? std::vector<bool>{false, true} : std::vector<bool>{false};
        EXPECT_EQ(switches, expected) << drcOn;
        EXPECT_EQ(options.GetState_DoOnlineDRC(), drcOn);
    }
    TInterfaceList rules;
    CollectDiffPairRules(fixture.board, rules);
    // Two rules made here plus two passes of 8: four copper faces with two entries each. The
    // second pass adds its rules again and does not replace those of the same name.
    ASSERT_EQ(rules.size(), 2u + 2 * 8);
    // The first rule after the two originals. The new ones follow face by face, so DP1 and DP2 of
    // the top layer are at 2 and 3, and the next face starts at 4.
    const auto made = std::dynamic_pointer_cast<IPCB_DifferentialPairsRoutingRule>(rules[2]);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetState_Name(), "DP1|Top Layer");
    // The half in 52500.5 goes down to the even number, not up to 52501.
    EXPECT_EQ(made->GetState_PreferredGap(TopLayerValue()), 52500);
    EXPECT_EQ(std::dynamic_pointer_cast<IPCB_DifferentialPairsRoutingRule>(rules[4])->GetState_Name(), "DP1|Mid-Layer 1");

    // Without entries online DRC is left alone.
    TMultiLayerObjectList empty;
    const std::size_t before = options.OnlineDrcSwitches().size();
    empty.CreateDiffPairRules();
    EXPECT_EQ(options.OnlineDrcSwitches().size(), before);
}

TEST(StackWriteBack, DifferentialPairGapsInTheBoardFile)
{
    const StackBoard fixture({eCore});
    auto rule = sim::SimDiffPairRule::Create();
    rule->SetState_Name("DP");
    // One kind of gap on one layer, so the checks below can tell whether the file keeps kinds and
    // layers apart.
    rule->SetState_PreferredGap(BottomLayerValue(), 65000);
    fixture.board->AddPCBObject(rule->Handle());
    const test_support::TempFolder folder;
    const auto file = folder.Path() / "Pairs.PcbDoc";
    sim::WriteBoardFile(*fixture.board, file);
    TInterfaceList rules;
    // Nothing here keeps the reloaded board. The list holds shared pointers to its rules, so they
    // can still be read afterwards.
    CollectDiffPairRules(sim::ReadBoardFile(file), rules);
    ASSERT_EQ(rules.size(), 1u);
    const auto read = std::dynamic_pointer_cast<IPCB_DifferentialPairsRoutingRule>(rules[0]);
    EXPECT_EQ(read->GetState_PreferredGap(BottomLayerValue()), 65000);
    // The same layer but another kind of gap: it keeps the default and does not take over the
    // 65000.
    EXPECT_EQ(read->GetState_MinGap(BottomLayerValue()), sim::SimDiffPairRule::kDefaultGap);
    EXPECT_EQ(read->GetState_PreferredGap(TopLayerValue()), sim::SimDiffPairRule::kDefaultGap);
}

}  // namespace
