#pragma once
// A connected worker with a new part open in its simulated SolidWorks, and helpers to read back what
// the placers drew.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "WorkerTestSupport.h"
#include "platform/sldworks/sim/SimModelDoc.h"
#include "support/SldWorksTestSupport.h"

namespace testsupport {

class SketchingTest : public WorkerTest {
protected:
    void SetUp() override
    {
        w = connected();
        // The connection's own report lines are not what these tests look at.
        w->FStatusReportList->Clear();
        w->FErrorReportList->Clear();
        app = server->Running();
        part = app->INewPart();
        ASSERT_TRUE(part);
    }
    sim::SimModelDoc& doc() { return *sim::SimDocOf(part); }
    // A sketch opened on the default plane of that name; it is the active sketch.
    std::shared_ptr<ISketch> sketchOn(const std::string& planeName)
    {
        return test_support::OpenSketch(part, test_support::FeatureNamed(part, planeName));
    }
    std::shared_ptr<sim::SimSketch> active() { return doc().ActiveSketch(); }
    // A sketch (not active) whose model-to-sketch rotation is exactly r.
    std::shared_ptr<ISketch> sketchWithRotation(const std::array<double, 9>& r)
    {
        auto sketch = std::dynamic_pointer_cast<sim::SimSketch>(
            doc().AddFeature(sim::kSwSketchFeatureType, doc().FreeName("Turned")));
        sim::SwFrame frame;
        frame.XAxis = {r[0], r[3], r[6]};
        frame.YAxis = {r[1], r[4], r[7]};
        frame.Normal = {r[2], r[5], r[8]};
        sketch->SetFrame(frame);
        return sketch;
    }
    // The sketch entry switches as the placers must leave them.
    void expectSwitchesRestored()
    {
        EXPECT_FALSE(doc().AddToDB());
        EXPECT_TRUE(doc().DisplayWhenAdded());
    }
    std::vector<std::string> errors() { return LinesOf(*w->FErrorReportList); }
    std::vector<std::string> statuses() { return LinesOf(*w->FStatusReportList); }
    static std::vector<std::string> LinesOf(const rtl::TStringList& list)
    {
        return {list.begin(), list.end()};
    }

    std::unique_ptr<TToSw> w;
    std::shared_ptr<sim::SimSldWorks> app;
    std::shared_ptr<IModelDoc2> part;
};

}  // namespace testsupport
