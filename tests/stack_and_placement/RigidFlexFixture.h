#pragma once
// A six-layer rigid-flex board for the rigid-flex stack tests.
#include <memory>
#include <string>
#include <vector>

#include "stack_and_placement/MasterLayerStackList.h"
#include "StackFixtures.h"

namespace stackfixtures {

// A six-layer board in layer pairs (core, prepreg, core, prepreg, core) whose master stack is made of
// the given substacks.
class RigidFlexBoard : public StackBoard {
public:
    RigidFlexBoard() : StackBoard({eCore, ePrePreg, eCore, ePrePreg, eCore}) {}

    // A flex part from Mid-Layer 2 to Mid-Layer 3 on its own 2.5 mil polyimide.
    std::shared_ptr<sim::SimLayerStack> FlexFromMid2(const std::string& aName) const
    {
        auto flex = Substack(aName, 2, 3, true);
        auto layers = board->Stack()->CopperLayers();
        auto mid2 = layers[2]->CopperData();
        mid2.DielectricBelow = sim::SimDielectricData{"Polyimide", ePrePreg, "Polyimide", 25000, 3.4};
        flex->SetCopperLayers({mid2, layers[3]->CopperData()});
        return flex;
    }

    void SetSubstacks(std::vector<std::shared_ptr<sim::SimLayerStack>> aSubstacks) const
    {
        board->Master()->SetSubstacks(std::move(aSubstacks));
    }

    // The engine's order for a rigid-flex board built as a rigid-flex assembly.
    std::unique_ptr<TMasterLayerStackList> Build(bool& aAligned) const
    {
        auto master = std::make_unique<TMasterLayerStackList>(board);
        master->GetFlexStacks();
        const auto main = Read(master->fIsFlexPcb);
        master->PopulateWithMainStackup(*main);
        master->PopulateWithStackupsUsingAdMasterLayerStack();
        master->AddOffsets();
        aAligned = master->AlignNonFlexStacksWithFlexStack();
        return master;
    }
};

}  // namespace stackfixtures
