// Linear patterns: their definitions, how they are made, and their data in a document file.
#include "platform/sldworks/sim/SimLinearPattern.h"

#include "platform/sldworks/sim/SimModelDoc.h"
#include "platform/sldworks/sim/detail/SwFeatureDataJson.h"

namespace sim {

namespace {

// The instances of one direction a file may give (the seed counted).
constexpr int kMaxPatternInstances = 10000;

// A read-only snapshot: the patterned features are already resolved to objects and the definition
// is copied, so later changes to the pattern do not show. The D1 getters read direction 0 and the
// D2 getters direction 1.
class SimLinearPatternData : public ILinearPatternFeatureData {
public:
    SimLinearPatternData(std::vector<std::shared_ptr<IDispatch>> patterned, const SwLinearPatternDefinition& definition)
        : patterned_(std::move(patterned)), definition_(definition)
    {
    }
    std::vector<std::shared_ptr<IDispatch>> PatternFeatureArray() override { return patterned_; }
    int D1ReferenceType() override { return D(0).ReferenceType; }
    bool D1ReverseDirection() override { return D(0).Reverse; }
    double D1Spacing() override { return D(0).Spacing; }
    int D1TotalInstances() override { return D(0).Instances; }
    int D2ReferenceType() override { return D(1).ReferenceType; }
    bool D2ReverseDirection() override { return D(1).Reverse; }
    double D2Spacing() override { return D(1).Spacing; }
    int D2TotalInstances() override { return D(1).Instances; }
    bool D2PatternSeedOnly() override { return definition_.SeedOnly2; }

private:
    // The index is not checked; only 0 and 1 are valid.
    const SwPatternDirection& D(std::size_t index) const { return definition_.Directions[index]; }

    std::vector<std::shared_ptr<IDispatch>> patterned_;
    SwLinearPatternDefinition definition_;
};

// The keys must match those readDirection accepts, or a written file could not be read back.
// ordered_json keeps them in the order given here.
nlohmann::ordered_json directionJson(const SwPatternDirection& direction)
{
    return {{"referenceType", direction.ReferenceType},
            {"reverse", direction.Reverse},
            {"spacing", direction.Spacing},
            {"instances", direction.Instances}};
}

SwPatternDirection readDirection(const JsonPlace& place)
{
    place.OnlyMembers({"referenceType", "reverse", "spacing", "instances"});
    SwPatternDirection direction;
    direction.ReferenceType = place.Member("referenceType").Int();
    direction.Reverse = place.Member("reverse").Bool();
    direction.Spacing = place.Member("spacing").Number();
    const JsonPlace instances = place.Member("instances");
    direction.Instances = instances.Int();
    // The seed counts as an instance, so 1 is the least: 1 and 10000 pass, 0 and 10001 fail. The
    // failure is raised on the instances member itself rather than on the whole direction. Spacing
    // and reference type get no range check here.
    if (direction.Instances < 1 || direction.Instances > kMaxPatternInstances)
        instances.Fail("expected a number from 1 to " + std::to_string(kMaxPatternInstances));
    return direction;
}

}  // namespace

// Ids are turned into features at each call, and those the document no longer finds are left out.
// With Patterned {4, 7} and 7 gone, the array holds one feature. Without a document it is empty,
// but the spacings and counts are still given.
std::shared_ptr<IDispatch> SimLinearPattern::GetDefinition()
{
    auto document = Document();
    if (document)
        document->Runtime()->Faults().Check("IFeature.GetDefinition", FeatureName());
    std::vector<std::shared_ptr<IDispatch>> patterned;
    for (int id : definition_.Patterned) {
        if (auto feature = document ? document->FeatureById(id) : nullptr)
            patterned.push_back(feature);
    }
    return std::make_shared<SimLinearPatternData>(std::move(patterned), definition_);
}

std::shared_ptr<SimLinearPattern> AddLinearPattern(SimModelDoc& document, const std::string& name,
                                                   const std::vector<std::shared_ptr<SimFeature>>& patterned,
                                                   const std::array<SwPatternDirection, 2>& directions, bool seedOnly2)
{
    SwLinearPatternDefinition definition{{}, directions, seedOnly2};
    // All features are checked before anything is added, so a rejected list leaves the document
    // unchanged. Comparing the object found under the id, not just the id, also turns away a
    // feature of another document that happens to have the same number.
    for (const auto& feature : patterned) {
        if (!feature || document.FeatureById(feature->Id()) != feature)
            return nullptr;
        definition.Patterned.push_back(feature->Id());
    }
    // AddFeature returns the base type, so the cast is needed to reach SetDefinition. An empty
    // name asks the document for a free one starting from "LPattern".
    auto pattern = std::dynamic_pointer_cast<SimLinearPattern>(
        document.AddFeature(kSwLinearPatternFeatureType, name.empty() ? document.FreeName("LPattern") : name));
    if (!pattern)
        return nullptr;
    pattern->SetDefinition(definition);
    // Linked only once the pattern exists, with each patterned feature first and the pattern
    // second.
    for (const auto& feature : patterned)
        document.Link(feature, pattern);
    return pattern;
}

nlohmann::ordered_json LinearPatternJson(const SwLinearPatternDefinition& definition)
{
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    out["patterned"] = definition.Patterned;
    // Both elements are objects, so the braces make a JSON array of two, which ReadLinearPattern
    // expects even if the second direction is unused.
    out["directions"] = {directionJson(definition.Directions[0]), directionJson(definition.Directions[1])};
    // Written only when true; the reader treats the member as optional and keeps the default when
    // it is absent.
    if (definition.SeedOnly2)
        out["seedOnly2"] = true;
    return out;
}

SwLinearPatternDefinition ReadLinearPattern(const JsonPlace& place)
{
    place.OnlyMembers({"patterned", "directions", "seedOnly2"});
    SwLinearPatternDefinition definition;
    const JsonPlace patterned = place.Member("patterned");
    // Ids are taken as they stand, without looking for the features; GetDefinition resolves them
    // later and passes over those it cannot find.
    for (std::size_t i = 0; i < patterned.Array().size(); ++i)
        definition.Patterned.push_back(patterned.Item(i).PositiveInt());
    const JsonPlace directions = place.Member("directions");
    // The count is tested before the loop below takes items 0 and 1, so a list of one or three
    // directions is reported as a whole.
    if (directions.Array().size() != 2)
        directions.Fail("expected 2 directions");
    for (std::size_t i = 0; i < 2; ++i)
        definition.Directions[i] = readDirection(directions.Item(i));
    if (place.Has("seedOnly2"))
        definition.SeedOnly2 = place.Member("seedOnly2").Bool();
    return definition;
}

}  // namespace sim
