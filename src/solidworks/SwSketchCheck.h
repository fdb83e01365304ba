#pragma once
// Whether a sketch may make the feature the builder is about to make, with the reason as a message
// for the run's error lines when it may not.
#include <memory>
#include <string>

#include "platform/sldworks/SldWorks.h"

// The feature kinds the builder checks for: extrusions, layer features, cut-outs.
inline constexpr int kSwSketchCheckExtrusion = 1;
inline constexpr int kSwSketchCheckLayerFeature = 3;
inline constexpr int kSwSketchCheckCutOut = 11;

// The text of a check's result code; "Unknown Failure" for 0, 2 and codes not in the table.
void SketchCheckResultText(long code, std::string& text);
// True when the sketch may be used (also without a sketch, and for a zero-length entity, code 8, whose
// message is cleared); otherwise False with the code's text in message. message is untouched for a
// usable sketch.
bool CheckSketchForFeature(const std::shared_ptr<ISketch>& sketch, int featureKind, std::string& message);
