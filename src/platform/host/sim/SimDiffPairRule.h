#pragma once
// A simulated differential-pair routing rule: its gaps per copper layer. A layer without gaps of its
// own answers the rule's defaults.
#include <map>
#include <memory>

#include "platform/host/sim/SimRules.h"

namespace sim {

struct SimPairGaps {
    TCoord Min = 0;
    TCoord Max = 0;
    TCoord Preferred = 0;

    bool operator==(const SimPairGaps&) const = default;
};

class SimDiffPairRule : public SimRuleOf<IPCB_DifferentialPairsRoutingRule> {
public:
    // The host's default of 10 mil for every gap.
    static constexpr TCoord kDefaultGap = 100000;

    SimDiffPairRule() : SimRuleOf(eRule_DifferentialPairsRouting) {}
    static std::shared_ptr<SimDiffPairRule> Create() { return std::make_shared<SimDiffPairRule>(); }

    TCoord GetState_MinGap(TV7_Layer layer) const override { return gaps(layer).Min; }
    void SetState_MinGap(TV7_Layer layer, TCoord value) override
    {
        Edit([&] { own(layer).Min = value; });
    }
    TCoord GetState_MaxGap(TV7_Layer layer) const override { return gaps(layer).Max; }
    void SetState_MaxGap(TV7_Layer layer, TCoord value) override
    {
        Edit([&] { own(layer).Max = value; });
    }
    TCoord GetState_PreferredGap(TV7_Layer layer) const override { return gaps(layer).Preferred; }
    void SetState_PreferredGap(TV7_Layer layer, TCoord value) override
    {
        Edit([&] { own(layer).Preferred = value; });
    }

    // The layers with gaps of their own, by layer.
    const std::map<TV7_Layer, SimPairGaps>& LayerGaps() const { return layers_; }
    void SetLayerGaps(TV7_Layer layer, const SimPairGaps& gaps)
    {
        Edit([&] { layers_[layer] = gaps; });
    }

private:
    SimPairGaps gaps(TV7_Layer layer) const
    {
        const auto it = layers_.find(layer);
        return it == layers_.end() ? SimPairGaps{kDefaultGap, kDefaultGap, kDefaultGap} : it->second;
    }
    SimPairGaps& own(TV7_Layer layer)
    {
        const auto it = layers_.find(layer);
        return it != layers_.end() ? it->second : layers_[layer] = gaps(layer);
    }

    std::map<TV7_Layer, SimPairGaps> layers_;
};

}  // namespace sim
