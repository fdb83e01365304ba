#pragma once
// The JSON of the data that features of some kinds carry in a document file: sketches and their
// segments, planes, extrusion and revolution definitions, transforms (SwDocumentFeatureData.cpp).
#include <nlohmann/json.hpp>

#include "platform/sldworks/sim/SimFeatureKinds.h"
#include "platform/sldworks/sim/SimLinearPattern.h"
#include "platform/sldworks/sim/SimSketch.h"
#include "platform/sim/files/JsonText.h"

namespace sim {

nlohmann::ordered_json TransformJson(const SwTransform& transform);
SwTransform ReadTransform(const JsonPlace& place);
// A list of numbers of a length (any even length from `size` on when `pairsFrom` is set).
std::vector<double> ReadNumbers(const JsonPlace& place, std::size_t size, bool pairsFrom = false);

nlohmann::ordered_json EntityRefJson(const SwEntityRef& reference);
nlohmann::ordered_json SegmentJson(const SwSegmentData& segment);
// Writes the list of a sketch's segments, each as SegmentJson gives it, straight into a file's text (a
// JsonPartWriter, flushing between segments): a sketch may hold millions of them.
void WriteSegments(const std::vector<std::shared_ptr<SimSketchSegment>>& segments, std::string& out, int indent,
                   const JsonFlush& flush = {});
SwSegmentData ReadSegment(const JsonPlace& place);
nlohmann::ordered_json ExtrudeJson(const SwExtrudeDefinition& definition);
SwExtrudeDefinition ReadExtrude(const JsonPlace& place);
nlohmann::ordered_json RevolveJson(const SwRevolveDefinition& definition);
SwRevolveDefinition ReadRevolve(const JsonPlace& place);
// SimLinearPattern.cpp.
nlohmann::ordered_json LinearPatternJson(const SwLinearPatternDefinition& definition);
SwLinearPatternDefinition ReadLinearPattern(const JsonPlace& place);

}  // namespace sim
