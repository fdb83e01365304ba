// A sketch's segments are written straight into the file's text; the file must read as if written through
// the tree of each segment's values.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/sldworks/sim/detail/SwFeatureDataJson.h"

namespace {

TEST(SwDocumentSegments, WrittenAsTheTreeOfTheirValuesWouldBe)
{
    sim::SwSegmentData construction = sim::SwSegmentData::Line({-1.5, 2e-7}, {1.0 / 3.0, 0});
    construction.Construction = true;
    sim::SwSegmentData text;
    text.Kind = sim::SwSegmentKind::Text;
    text.Points = {{0.01, 0.02}};
    text.Text->Text = "R\"1\"";
    sim::SwSegmentData polyline;
    polyline.Kind = sim::SwSegmentKind::Polyline;
    polyline.Points = {{0, 0}, {1, 0}, {1, 1}};
    // Chained as a sketch's outline mostly is, with a point at -0.0 next to one at 0.0.
    const std::vector<sim::SwSegmentData> data = {
        sim::SwSegmentData::Line({0.09652, 0.0635}, {0.0050799999999999994, 0.0635}),
        sim::SwSegmentData::Line({0.0050799999999999994, 0.0635}, {-0.0, 1}),
        sim::SwSegmentData::Line({0.0, 1}, {1, 0}),
        sim::SwSegmentData::Arc({0, 0}, {1, 0}, {0, 1}, -1), construction, text, polyline};
    std::vector<std::shared_ptr<sim::SimSketchSegment>> segments;
    nlohmann::ordered_json tree = nlohmann::ordered_json::array();
    for (const sim::SwSegmentData& segment : data) {
        segments.push_back(std::make_shared<sim::SimSketchSegment>(segment, std::weak_ptr<sim::SimSketch>()));
        tree.push_back(sim::SegmentJson(segment));
    }
    // In place, deep in a file, as in a sketch inside a feature inside the feature list.
    const auto inFile = [](nlohmann::ordered_json segmentList, const std::vector<sim::JsonPartWriter>& parts) {
        nlohmann::ordered_json sketch{{"transform", {1.0, 0.0}}, {"segments", std::move(segmentList)}};
        nlohmann::ordered_json root{{"features", nlohmann::ordered_json::array({{{"id", 1}, {"sketch", sketch}}})}};
        return sim::PrettyJsonText(root, {}, parts);
    };
    const auto written = [](const std::vector<std::shared_ptr<sim::SimSketchSegment>>& list) {
        return std::vector<sim::JsonPartWriter>{
            [&list](std::string& out, int indent) { sim::WriteSegments(list, out, indent); }};
    };
    EXPECT_EQ(inFile(sim::WrittenPart(0), written(segments)), inFile(tree, {}));
    EXPECT_EQ(inFile(sim::WrittenPart(0), written({})), inFile(nlohmann::ordered_json::array(), {}));
}

}  // namespace
