#pragma once
// Coordinate systems of a part: found by name (without regard to case, first in tree order), their
// definition, transform and origin, and a component set on either side of the board by a translation.
// A part marks its ECAD origin and orientation with a coordinate system named "Ecad", "EcadCoordSys" or
// "CWX". Values are metres.
#include <memory>
#include <string>
#include <vector>

#include "platform/sldworks/SldWorks.h"
#include "solidworks/SwFeatureLookups.h"

// The names that mark a part's ECAD coordinate system.
inline constexpr const char* kSwEcadCoordSysNames[] = {"Ecad", "EcadCoordSys", "CWX"};

// Appends the model's "CoordSys" features in tree order.
void GetCoordSysFeatureList(const std::shared_ptr<IModelDoc2>& model, SwFeatureList& list);
// The first coordinate system of the name; nil when none has it.
void GetCoordSysByName(const std::shared_ptr<IModelDoc2>& model, const std::string& name,
                       std::shared_ptr<IFeature>& feature);
// The first coordinate system of the component's part named as an ECAD system; nil when none is, or the
// component has no document.
void GetPartEcadCoordSys(const std::shared_ptr<IComponent2>& component, std::shared_ptr<IFeature>& feature);
// The feature's definition as coordinate-system data; nil for another feature. A failing read shows
// "Exception returning Co-ord System Feature data for : <name> | <reason>" and gives nil.
void GetCoordSysFeatureData(const std::shared_ptr<IFeature>& feature,
                            std::shared_ptr<ICoordinateSystemFeatureData>& definition);
// The definition's transform as 16 numbers; the array is left as it was without a definition.
void GetCoordSysTransformArray(const std::shared_ptr<IFeature>& feature, std::vector<double>& transform);
// The model's transform of the coordinate system of the feature's name; nil when there is none.
void GetCoordSysTransform(const std::shared_ptr<IModelDoc2>& model, const std::shared_ptr<IFeature>& feature,
                          std::shared_ptr<IMathTransform>& transform);
// The origin's x and y (transform entries 9 and 10), read with the definition's selections open; the
// definition is given back and the selections released on every path, also when the read raises (the
// exception then goes on to the caller). False, and x and y as the caller had them, without the model's
// extension, the feature or a definition.
bool GetCoordSysOrigin(const std::shared_ptr<IModelDoc2>& model, const std::shared_ptr<IFeature>& feature, double& x,
                       double& y);
// Entries 0-11 of the component's transform: (x, y, zBottom) turned upside down about X on the bottom,
// (x, y, zTop) unturned on the top; entries 12-15 stay. The component's turn on the board is not kept.
void SetComponentPosition(const std::shared_ptr<IComponent2>& component, bool bottom, double x, double y,
                          double zBottom, double zTop);
