// Looking tagged features up again in a part of the simulated SolidWorks: the finder by a parameter's
// value (which tries every extrusion, then every boss, then every cut) and the list of the system's
// attributes, over parts of many tagged features.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>

#include "solidworks/SwAttributeNames.h"
#include "solidworks/SwFeatureLookups.h"
#include "support/SldWorksTestSupport.h"

namespace {

// A part of `count` tagged features: the board extrusion, then bosses and cuts in turn, each tagged
// with its own designator. The last one is a cut, so a search for its designator passes every type.
class TaggedPart {
public:
    explicit TaggedPart(int count)
    {
        auto app = server_.Start();
        definition_ = test_support::RegisterDefinition(*app, kSwAttributeDefinitionName, kSwAttributeParameters);
        model_ = app->INewPart();
        for (int i = 0; i < count; ++i) {
            const char* type = i == 0 ? kSwExtrusionFeatureTypeName
                               : i % 2 == 1 || i == count - 1 ? kSwCutFeatureTypeName
                                                              : kSwBossFeatureTypeName;
            const std::string name = "F" + std::to_string(i + 1);
            auto feature = test_support::AddFeature(model_, type, name);
            auto attribute = definition_->CreateInstance5(model_, feature, name + "_Attribute",
                                                          kSwAttributeInstanceOptions, 2);
            attribute->GetParameter(kSwElementNameParam)->SetStringValue2(kSwAdHoleCutElement, 2, "");
            attribute->GetParameter(kSwDesignatorParam)->SetStringValue2(name, 2, "");
        }
        last_ = "f" + std::to_string(count);
    }

    const std::shared_ptr<IModelDoc2>& Model() const { return model_; }
    const std::shared_ptr<IAttributeDef>& Definition() const { return definition_; }
    // The designator of the last feature, in another case than it was written.
    const std::string& LastDesignator() const { return last_; }

private:
    sim::SimSldWorksServer server_;
    std::shared_ptr<IAttributeDef> definition_;
    std::shared_ptr<IModelDoc2> model_;
    std::string last_;
};

TaggedPart& partOf(int count)
{
    static std::map<int, std::unique_ptr<TaggedPart>> made;
    auto& slot = made[count];
    if (!slot)
        slot = std::make_unique<TaggedPart>(count);
    return *slot;
}

void BM_FeatureByAttributeParamValue(benchmark::State& state)
{
    TaggedPart& part = partOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::shared_ptr<IFeature> feature;
        GetFeatureByAttributeParamValue(part.Definition(), part.Model(), kSwDesignatorParam, part.LastDesignator(),
                                        feature);
        if (!feature)
            state.SkipWithError("the last cut was not found");
        benchmark::DoNotOptimize(feature);
    }
    state.SetComplexityN(state.range(0));
}

void BM_ModelAttributeList(benchmark::State& state)
{
    TaggedPart& part = partOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        SwAttributeList attributes;
        GetModelAttributeList(part.Model(), attributes);
        if (attributes.size() != static_cast<std::size_t>(state.range(0)))
            state.SkipWithError("not every attribute was listed");
        benchmark::DoNotOptimize(attributes);
    }
    state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK(BM_FeatureByAttributeParamValue)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_ModelAttributeList)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();
