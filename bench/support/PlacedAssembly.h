#pragma once
// A PCB assembly in the simulated SolidWorks with many placed parts, each tagged with its part-data
// attribute, for the benchmarks that read placements back.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "solidworks/SwPlacedParts.h"
#include "support/SldWorksTestSupport.h"

namespace bench_support {

// A small block part saved as the file (and left open).
inline std::string SavedBlockPart(const std::shared_ptr<ISldWorks>& app, const std::filesystem::path& file)
{
    auto part = app->INewPart();
    test_support::OpenSketch(part, test_support::FeatureNamed(part, "Front Plane"));
    test_support::DrawRectangle(part, -0.0008, -0.0004, 0.0008, 0.0004);
    test_support::Extrude(part, {0.0005});
    long errors = 0, warnings = 0;
    part->Extension()->SaveAs(file.string(), 0, kSwSaveSilent, errors, warnings);
    return file.string();
}

// count parts of one small part file on alternate sides, on a grid and turned in steps of 15 degrees;
// nil after SkipWithError when a part cannot be tagged.
inline std::shared_ptr<IModelDoc2> PlacedAssembly(benchmark::State& state, const std::shared_ptr<ISldWorks>& app,
                                                  const std::shared_ptr<IAttributeDef>& definition,
                                                  const std::filesystem::path& folder, int count)
{
    const std::string partFile = SavedBlockPart(app, folder / "R0603.SLDPRT");

    auto assembly = app->INewAssembly();
    auto asAssembly = std::dynamic_pointer_cast<IAssemblyDoc>(assembly);
    for (int i = 0; i < count; ++i) {
        TSwPartPlacementObject placement("R" + std::to_string(i + 1), "0603", "RC0603", 0, 0, 0, i % 2 == 0);
        placement.fSwComp = asAssembly->AddComponent4(partFile, "", 0, 0, 0);
        std::vector<double> transform;
        BuildComponentTransform(app, placement.FTop, true, 0.001 * (i % 200), 0.001 * (i / 200), 0, 15.0 * (i % 24),
                                0.0016, transform);
        placement.fSwComp->SetTransform2(app->GetMathUtility()->CreateTransform(transform));
        if (!AddPartAttributeToComponent(assembly, definition, placement)) {
            state.SkipWithError(placement.fBoardRegion.c_str());
            return nullptr;
        }
    }
    return assembly;
}

}  // namespace bench_support
