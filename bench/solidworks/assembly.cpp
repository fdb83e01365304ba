// Assemblies of tagged components in the simulated SolidWorks: saving, reopening in a fresh application
// (which loads the component parts too), and walking the components reading each one's part data.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <memory>

#include "solidworks/SwAttributeNames.h"
#include "solidworks/SwAttributes.h"
#include "support/SldWorksTestSupport.h"
#include "support/TempFolder.h"

namespace {

// A saved assembly of `count` components of three part files, each component tagged as a placed part.
class TaggedAssembly {
public:
    // The order matters: the definition is registered before any attribute is made from it, the
    // parts are on disk before the components name them by path, and the assembly is saved last so
    // that the file carries the tags.
    explicit TaggedAssembly(int count)
    {
        auto app = server_.Start();
        auto definition = app->IDefineAttribute(kSwAttributeDefinitionName);
        for (const char* parameter : kSwAttributeParameters)
            definition->AddParameter(parameter, kSwParamTypeString, 0, 0);
        definition->Register();
        long errors = 0;
        long warnings = 0;
        std::vector<std::string> parts;
        for (const char* name : {"R0603.SLDPRT", "C0402.SLDPRT", "SOIC8.SLDPRT"}) {
            parts.push_back((folder_.Path() / name).string());
            app->INewPart()->Extension()->SaveAs(parts.back(), 0, 1, errors, warnings);
        }
        model_ = app->INewAssembly();
        auto assembly = std::dynamic_pointer_cast<IAssemblyDoc>(model_);
        for (int i = 0; i < count; ++i) {
            // The three part files take turns, and the components stand on a grid 200 wide, 0.001
            // apart. For i = 450 that is part 0, x = 0.050 and, by the integer division, y =
            // 0.002.
            auto component = assembly->AddComponent4(parts[static_cast<std::size_t>(i % 3)], "", 0.001 * (i % 200),
                                                     0.001 * (i / 200), 0.0016);
            const std::string designator = "U" + std::to_string(i + 1);
            std::string message;
            std::shared_ptr<IAttribute> attribute;
            // The designator, and with it the attribute name, differs for each component
            // (U451_Attribute for i = 450); the other values are the same throughout. The message
            // and the attribute handed back are not used.
            CreatePartDataAttribute(definition, model_, component, designator + "_Attribute", kSwPcbPartElement,
                                    designator, "SOIC8", "SOIC8", "LM358", kSwComponentTypeElectrical, message,
                                    attribute);
        }
        file_ = (folder_.Path() / "Board.SLDASM").string();
        model_->Extension()->SaveAs(file_, 0, 1, errors, warnings);
    }

    const std::shared_ptr<IModelDoc2>& Model() const { return model_; }
    const std::string& File() const { return file_; }

private:
    // Members are destroyed in reverse order: the model is released before its server, and the
    // folder goes last, so it outlasts both.
    test_support::TempFolder folder_{"vantrel-bench-solidworks"};
    sim::SimSldWorksServer server_;
    std::shared_ptr<IModelDoc2> model_;
    std::string file_;
};

// Built at the first request for a size and then shared by the three cases, so the costly set-up
// is paid once and stays outside the timed loops. The reference stays valid because the map owns
// each assembly through a pointer and nothing is removed from it.
TaggedAssembly& assemblyOf(int count)
{
    static std::map<int, std::unique_ptr<TaggedAssembly>> made;
    auto& slot = made[count];
    if (!slot)
        slot = std::make_unique<TaggedAssembly>(count);
    return *slot;
}

void BM_SaveAssembly(benchmark::State& state)
{
    TaggedAssembly& assembly = assemblyOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        long errors = 0;
        long warnings = 0;
        benchmark::DoNotOptimize(assembly.Model()->Save3(1, errors, warnings));
    }
    state.SetComplexityN(state.range(0));
}

void BM_ReopenAssembly(benchmark::State& state)
{
    TaggedAssembly& assembly = assemblyOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        // A new application each time, since one that had already opened the file could still hold
        // the assembly and its parts loaded. Starting it is kept out of the timing.
        auto server = std::make_unique<sim::SimSldWorksServer>();
        auto app = server->Start();
        state.ResumeTiming();
        long errors = 0;
        long warnings = 0;
        benchmark::DoNotOptimize(app->OpenDoc6(assembly.File(), swDocASSEMBLY, 1, "", errors, warnings));
        state.PauseTiming();
        server.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}

void BM_WalkAssemblyPartData(benchmark::State& state)
{
    TaggedAssembly& assembly = assemblyOf(static_cast<int>(state.range(0)));
    std::shared_ptr<IAttributeDef> definition;
    // The constructor keeps no definition, so it is taken from the document, once and before the
    // timing.
    GetAttributeDefFromDoc(assembly.Model(), definition);
    for (auto _ : state) {
        std::vector<std::shared_ptr<IComponent2>> components;
        ListRootChildComponents(assembly.Model(), components);
        int placed = 0;
        for (const auto& component : components) {
            // Fresh strings for each component, so no value read from the one before can carry
            // over.
            std::string element, designator, footprint, package, partNumber, type, type2, name;
            placed += GetComponentPartData(definition, component, element, designator, footprint, package, partNumber,
                                           type, type2, name) ? 1 : 0;
        }
        benchmark::DoNotOptimize(placed);
    }
    state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK(BM_SaveAssembly)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_ReopenAssembly)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_WalkAssemblyPartData)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->Complexity();
