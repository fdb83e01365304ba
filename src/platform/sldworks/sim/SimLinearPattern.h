#pragma once
// Linear patterns ("LPattern"): a pattern repeats features (the seed first) along one or two
// directions. The system makes none; tests and files make them on the simulation's side. A pattern
// adds no geometry of its own.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/sldworks/SldWorks.h"
#include "platform/sldworks/sim/SimFeature.h"

namespace sim {

inline constexpr const char* kSwLinearPatternFeatureType = "LPattern";

struct SwPatternDirection {
    int ReferenceType = kSwPatternLinearReference;
    bool Reverse = false;
    double Spacing = 0;
    int Instances = 1;
    bool operator==(const SwPatternDirection&) const = default;
};

// The patterned features by id; a feature deleted since drops out of what the definition hands out.
struct SwLinearPatternDefinition {
    std::vector<int> Patterned;
    std::array<SwPatternDirection, 2> Directions;
    bool SeedOnly2 = false;
    bool operator==(const SwLinearPatternDefinition&) const = default;
};

class SimLinearPattern : public SimFeature {
public:
    using SimFeature::SimFeature;
    // A copy of the definition (ILinearPatternFeatureData). Faults: "IFeature.GetDefinition" (raises),
    // narrowed by the feature's name.
    std::shared_ptr<IDispatch> GetDefinition() override;

    const SwLinearPatternDefinition& Definition() const { return definition_; }
    void SetDefinition(const SwLinearPatternDefinition& definition) { definition_ = definition; }

private:
    SwLinearPatternDefinition definition_;
};

// A pattern of the features at the top level of the document, built on them; an empty name takes the
// next free "LPattern<n>". Empty when the name is taken or a patterned feature is not the document's.
std::shared_ptr<SimLinearPattern> AddLinearPattern(SimModelDoc& document, const std::string& name,
                                                   const std::vector<std::shared_ptr<SimFeature>>& patterned,
                                                   const std::array<SwPatternDirection, 2>& directions,
                                                   bool seedOnly2 = false);

}  // namespace sim
