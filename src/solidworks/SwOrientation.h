#pragma once
// The questions every placement, plane, face and sketch rule asks: is a feature's sketch in the front
// plane, is a sketch mirrored for the bottom side, which face of a feature is its top or bottom, is a
// feature above or below the board, does a boss sit on a feature, and a transform as text. Front
// orientation: board in XY, normal +Z; top orientation: board in XZ, normal +Y. Sketch transform
// entries are compared exactly with 1 and -1. Values are model units (metres).
#include <memory>
#include <string>
#include <vector>

#include "platform/sldworks/SldWorks.h"

using SwFaceList = std::vector<std::shared_ptr<IFace2>>;
using SwBodyList = std::vector<std::shared_ptr<IBody2>>;

// The 16 numbers of the feature's sketch transform; empty when the feature has no sketch.
void GetFeatureSketchTransform(const std::shared_ptr<IFeature>& feature, std::vector<double>& transform);
// True without a sketch or transform, and for the rotations 1, 1, 1 and -1, 1, -1 in entries 0, 4, 8.
bool IsFrontOrientedSketch(const std::shared_ptr<IFeature>& extrusion);
// On the top side unless the rotation is the orientation's bottom-side pattern.
bool IsTopSideTransform(const std::vector<double>& transform, bool frontOrientation);
bool IsSketchOnTopSide(const std::shared_ptr<IFeature>& feature, bool frontOrientation);
// The signs that map sketch coordinates to board coordinates; True when the sketch is mirrored. The top
// orientation is not handled here: it shows "Top Orienttion not yet supported".
bool SketchMirrorSigns(const std::shared_ptr<ISketch>& sketch, bool frontOrientation, int& xSign, int& ySign);
bool SketchMirrorSignsExt(const std::shared_ptr<ISketch>& sketch, bool frontOrientation, int& xSign, int& ySign);

// The first of the feature's faces whose normal is exactly the board normal (top) or its opposite.
void GetTopOrBottomFace(const std::shared_ptr<IFeature>& feature, bool top, bool frontOrientation,
                        std::shared_ptr<IFace2>& face);
void GetFeatureFaces(const std::shared_ptr<IFeature>& feature, SwFaceList& list);
// The distinct bodies of the feature's faces, in face order.
void GetFeatureBodies(const std::shared_ptr<IFeature>& feature, SwBodyList& list);
// The box extent along the board normal; a value within 0.00005 of 0 becomes 0. Unchanged without a box.
void GetFeatureBoxDepthRange(const std::shared_ptr<IFeature>& feature, bool frontOrientation, double& low,
                             double& high);
// Some "Boss" of the model starts (within 0.00001) where the feature ends along the normal.
bool HasBossOnTopOfFeature(const std::shared_ptr<IModelDoc2>& model, const std::shared_ptr<IFeature>& feature,
                           bool frontOrientation);
// The feature's box reaches the non-negative side of the normal (orientation from its own sketch); True
// as well for nil and when the box cannot be read.
bool IsFeatureOnTopSide(const std::shared_ptr<IFeature>& feature);
// The transform as lines joined by "\n\r", with the offer to copy it; nothing for an empty transform.
void ShowTransformText(const std::string& title, const std::vector<double>& transform);
