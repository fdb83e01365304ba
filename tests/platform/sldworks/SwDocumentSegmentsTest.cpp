// A sketch's segments are written straight into the file's text; the file must read as if written through
// the tree of each segment's values.
#include <gtest/gtest.h>

#include <memory>
#include <string>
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
            [&list](std::string& out, int indent, const sim::JsonFlush&) { sim::WriteSegments(list, out, indent); }};
    };
    EXPECT_EQ(inFile(sim::WrittenPart(0), written(segments)), inFile(tree, {}));
    EXPECT_EQ(inFile(sim::WrittenPart(0), written({})), inFile(nlohmann::ordered_json::array(), {}));

    // Handed on between segments, the pieces make the same text; a repeated end point stays repeated
    // across a piece's end.
    std::vector<std::shared_ptr<sim::SimSketchSegment>> many;
    for (int i = 0; i < 10000; ++i) {
        const sim::SwPoint from{i * 1e-3, 0.5}, to{(i + 1) * 1e-3, 0.5};
        many.push_back(std::make_shared<sim::SimSketchSegment>(sim::SwSegmentData::Line(from, to),
                                                               std::weak_ptr<sim::SimSketch>()));
    }
    std::string whole;
    sim::WriteSegments(many, whole, 4);
    std::string pieces;
    std::string out;
    int flushes = 0;
    sim::WriteSegments(many, out, 4, [&] {
        pieces += out;
        out.clear();
        ++flushes;
    });
    EXPECT_GT(flushes, 1);
    EXPECT_EQ(pieces + out, whole);
}

}  // namespace
