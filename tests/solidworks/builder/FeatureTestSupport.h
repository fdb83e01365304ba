#pragma once
// A plate extrusion as the board element the layer features are built on, outline lists of squares,
// and what a feature carries: its attribute, its extent along the board normal, the face its sketch is on.
#include <memory>
#include <string>
#include <utility>

#include "SketchingTestSupport.h"
#include "platform/sldworks/sim/SimFeature.h"
#include "solidworks/SwOrientation.h"
#include "stack_and_placement/MultiLayerObject.h"
#include "support/RunSettingsChange.h"

namespace testsupport {

inline constexpr double kPlateThickness = 0.0016;

class FeatureTest : public SketchingTest {
protected:
    // A new part with a 50 x 30 mm plate "Board" extruded from the base plane of the orientation, up or
    // (as the board part lies, its top face on the base plane) down.
    std::shared_ptr<IFeature> plate(bool front, bool down = false)
    {
        part = app->INewPart();
        changeSettings(*w, [&](TRunSettings& s) { s.FOrientationIsFront = front; });
        test_support::OpenSketch(part, test_support::FeatureNamed(part, front ? "Front Plane" : "Top Plane"));
        test_support::DrawRectangle(part, 0, 0, 0.05, 0.03);
        auto board = test_support::Extrude(part, {kPlateThickness, down});
        EXPECT_TRUE(board && board->SetName("Board"));
        return board;
    }
    // A closed square of four lines at (x, y) with side `size`, in the list's own unit.
    static void addSquare(TBoardOutlineObjectList& list, double x, double y, double size)
    {
        list.AddLine(x, y, x + size, y);
        list.AddLine(x + size, y, x + size, y + size);
        list.AddLine(x + size, y + size, x, y + size);
        list.AddLine(x, y + size, x, y);
    }
    // A list as the layer builders hand it over: side, depth, colour, opacity and its tag.
    static TBoardOutlineObjectList layerList(const std::string& name, bool top, double depth = 0.0001)
    {
        TBoardOutlineObjectList list;
        list.SetOwnsObjects(true);
        list.fListName = name;
        list.fAttributeName = name + "_Attribute";
        list.fParameterValue = "Tracks";
        list.fTop = top;
        list.fBodyHeight = depth;
        list.fColour = rtl::clMaroon;
        list.fOpacity = 0.75;
        return list;
    }
    // The attribute name and element name of the system's first attribute on the feature.
    std::pair<std::string, std::string> tagOf(const std::shared_ptr<IFeature>& feature)
    {
        for (const auto& attribute : doc().Attributes()) {
            if (attribute->Owner() != feature)
                continue;
            const auto element = attribute->Definition()->ParameterIndex(kSwElementNameParam);
            return {attribute->Feature()->FeatureName(), attribute->Value(static_cast<std::size_t>(element))};
        }
        return {};
    }
    // The feature's extent along the board normal, from its box as it is.
    std::pair<double, double> depthRange(const std::shared_ptr<IFeature>& feature)
    {
        const auto box = feature->GetBox();
        const std::size_t axis = w->FOrientationIsFront ? 2 : 1;
        return box.size() >= 6 ? std::make_pair(box[axis], box[axis + 3]) : std::make_pair(-1.0, -1.0);
    }
    // The name of what the feature's sketch lies on, and whether that is a face.
    static std::pair<std::string, bool> sketchSupport(const std::shared_ptr<IFeature>& feature)
    {
        std::shared_ptr<ISketch> sketch = std::dynamic_pointer_cast<ISketch>(feature);
        for (auto sub = feature->GetFirstSubFeature(); !sketch && sub; sub = sub->GetNextSubFeature())
            sketch = std::dynamic_pointer_cast<ISketch>(sub);
        if (!sketch)
            return {};
        long kind = 0;
        auto on = sketch->GetReferenceEntity(kind);
        if (auto face = std::dynamic_pointer_cast<IFace2>(on))
            return {face->GetFeature()->Name() + (face->Normal() == std::vector<double>{0, 0, 1} ||
                                                          face->Normal() == std::vector<double>{0, 1, 0}
                                                      ? " top"
                                                      : " bottom"),
                    true};
        auto plane = std::dynamic_pointer_cast<IFeature>(on);
        return {plane ? plane->Name() : "", false};
    }
    bool holdsStatus(const std::string& line) { return holds(*w->FStatusReportList, line); }
    bool holdsError(const std::string& line) { return holds(*w->FErrorReportList, line); }
    bool hasTimeLineFor(const std::string& name)
    {
        for (const auto& line : statuses())
            if (line.rfind("Time for : " + name + " ", 0) == 0)
                return true;
        return false;
    }
};

}  // namespace testsupport
