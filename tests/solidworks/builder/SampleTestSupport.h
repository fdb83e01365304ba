#pragma once
// The sample project copied into the test's folder with its models, its preset settings in the store,
// its board in focus and its project focused; and a worker initialised on it as a run starts.
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "OutlineComparisonTestSupport.h"
#include "WorkerTestSupport.h"
#include "support/SldWorksTestSupport.h"
#include "platform/host/sim/SimPcbFile.h"
#include "platform/host/sim/SimProjectFile.h"
#include "support/FileBytes.h"

namespace testsupport {

class SampleTest : public WorkerTest {
protected:
    static std::filesystem::path SampleFolder()
    {
        return std::filesystem::weakly_canonical(std::filesystem::path(VANTREL_TEST_DATA) / ".." / ".." / "examples" /
                                                 "Demo");
    }
    SampleTest()
    {
        namespace fs = std::filesystem;
        const fs::path source = SampleFolder();
        fs::create_directories(sampleDir / "Models");
        for (const char* name : {"Demo.PcbDoc", "Demo.PrjPcb", "Demo.PcbLib"})
            fs::copy_file(source / name, sampleDir / name);
        for (const auto& entry : fs::directory_iterator(source / "Models"))
            fs::copy_file(entry.path(), sampleDir / "Models" / entry.path().filename());
        registry.Store().LoadJsonText(test_support::ReadFileBytes(source / "Demo.registry.json"));
        sample = sim::ReadBoardFile(sampleDir / "Demo.PcbDoc");
        client->PcbServer()->SetCurrentBoard(sample);
        client->Workspace()->SetFocusedProject(sim::ReadProjectFile(sampleDir / "Demo.PrjPcb"));
    }
    // A worker whose run has begun: prepared, connected, units and thicknesses set, reports emptied.
    std::unique_ptr<TToSw> initialised()
    {
        auto w = worker();
        EXPECT_TRUE(w->InitialiseSettings(true, false));
        w->FStatusReportList->Clear();
        w->FErrorReportList->Clear();
        return w;
    }

    // The board part read back by the worker: the sample's outline (end points and area), its four
    // mounting holes and its two cut-outs.
    static void expectTheSampleBoard(TToSw& w, const std::shared_ptr<IModelDoc2>& part)
    {
        TBoardOutlineObjectList pcbOutline, read, plated, unplated;
        for (auto* list : {&pcbOutline, &read, &plated, &unplated})
            list->SetOwnsObjects(true);
        ASSERT_TRUE(w.GetBoardOutlineExt(pcbOutline));
        w.ReadModelBoardOutlineAndMountingHoles(part, read, plated, unplated);
        // The outline goes through the castellation union, which makes its arcs again: the ends hold.
        ASSERT_EQ(read.Count(), pcbOutline.Count());
        for (const auto& element : pcbOutline)
            EXPECT_TRUE(std::any_of(read.begin(), read.end(), [&](const auto& r) {
                return r->FElement == element->FElement && sameEnds(*element, *r);
            })) << element->FX1 << ", " << element->FY1;
        const double area = enclosedArea(pcbOutline);
        EXPECT_NEAR(enclosedArea(read), area, area * 1e-6);
        EXPECT_EQ(plated.Count() + unplated.Count(), 4);
        TOutlineLists cutOuts;
        w.ReadCutOutSketches(part, cutOuts);
        EXPECT_EQ(cutOuts.Count(), 2);
    }

    std::filesystem::path sampleDir = folder.Path() / "Demo";
    std::shared_ptr<sim::SimBoard> sample;
};

}  // namespace testsupport
