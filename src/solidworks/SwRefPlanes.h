#pragma once
// A board body's top and bottom faces found by their normals, named reference planes at an offset from
// the top face, finding planes by name, and which principal plane a plane's transform describes.
// "Up" is +Z in front orientation and +Y in top orientation; normals are compared exactly.
#include <memory>
#include <string>
#include <vector>

#include "platform/sldworks/SldWorks.h"

using SwRefPlaneList = std::vector<std::shared_ptr<IRefPlane>>;

// The body of the feature's first face; body unchanged when the feature has no faces or raises.
void GetFeatureBody(const std::shared_ptr<IFeature>& feature, std::shared_ptr<IBody2>& body);
// The first face of the feature's body facing up; face unchanged when there is none.
void GetTopFaceOfFeatureBody(const std::shared_ptr<IFeature>& feature, bool frontOrientation,
                             std::shared_ptr<IFace2>& face);
// Selects (alone) the body's first face facing up (top) or down; False when none does. Faces or
// normals that cannot be read show an error box naming the body.
bool SelectTopOrBottomFace(bool top, bool frontOrientation, const std::shared_ptr<IBody2>& body);
// A plane of the name and description at the offset from the body's top face, hidden when asked. plane
// stays nil when a feature has the name already or the body has no top face.
void CreateOffsetRefPlane(const std::shared_ptr<IModelDoc2>& model, const std::shared_ptr<IBody2>& body,
                          const std::string& name, std::shared_ptr<IFeature>& plane, bool hide, bool frontOrientation,
                          double offset, const std::string& description);
// The first reference plane of the name (without regard to case); nil when none.
void GetRefPlaneByName(const std::shared_ptr<IModelDoc2>& model, const std::string& name,
                       std::shared_ptr<IFeature>& plane);
// Appends the plane objects of every "RefPlane" feature, in walk order.
void GetRefPlaneFeatureList(const std::shared_ptr<IModelDoc2>& model, SwRefPlaneList& list);
void GetRefPlaneList(const std::shared_ptr<IModelDoc2>& model, SwRefPlaneList& list);
// Exact tests of the rotation in a plane transform (16 numbers): XY 0, 4, 8 = 1, 1, 1; XZ 0, 5, 7 = 1,
// -1, 1; YZ 2, 4, 6 = -1, 1, 1. False for a shorter array.
bool IsXYPlaneTransform(const std::vector<double>& transform);
bool IsXZPlaneTransform(const std::vector<double>& transform);
bool IsYZPlaneTransform(const std::vector<double>& transform);
