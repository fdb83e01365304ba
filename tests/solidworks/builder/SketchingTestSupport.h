#pragma once
// A connected worker with a new part open in its simulated SolidWorks, and helpers to read back what
// the placers drew.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "WorkerTestSupport.h"
#include "geometry/OutlineList.h"
#include "solidworks/SwAttributeNames.h"
#include "solidworks/SwFeatureByName.h"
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
    // The list (PCB units) scaled to metres, sketched on the part's base plane, then extruded (the board)
    // or cut through all both ways, named after the list and tagged with the attribute and element.
    std::shared_ptr<IFeature> SketchAndTag(const TBoardOutlineObjectList& source, const std::string& attribute,
                                           const std::string& element, bool board)
    {
        TBoardOutlineObjectList list;
        list.SetOwnsObjects(true);
        list.AddFromList(source);
        list.ApplyFactor(w->FSwFactor);
        EXPECT_TRUE(w->SelectBasePlane(part));
        part->InsertSketch2(true);
        auto sketch = part->GetActiveSketch2();
        EXPECT_TRUE(NameSketchFeature(sketch, list.fListName));
        int fx = 0, fy = 0;
        w->GetSketchFactors(sketch, fx, fy);
        w->PlaceSketchElementsExt(false, list.fListName, list, part, fx, fy);
        std::shared_ptr<IFeature> feature;
        if (board) {
            part->InsertSketch2(true);
            std::dynamic_pointer_cast<IFeature>(sketch)->Select2(false, 0);
            w->ExtrudeSelectedSketch(part, true, feature, true, false, 0, 0, 0.0016);
        } else {
            feature = part->FeatureManager()->FeatureCut(false, false, kSwEndThroughAll, kSwEndThroughAll, 0, 0);
        }
        EXPECT_TRUE(feature) << list.fListName;
        EXPECT_TRUE(w->NameFeatureAndAddAttribute(part, feature, attribute, list.fListName));
        auto entity = std::dynamic_pointer_cast<IEntity>(feature);
        auto tag = entity ? entity->FindAttribute(w->FAttDef, 0) : nullptr;
        auto parameter = tag ? tag->GetParameter(kSwElementNameParam) : nullptr;
        EXPECT_TRUE(parameter && parameter->SetStringValue2(element, 2, ""));
        return feature;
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
