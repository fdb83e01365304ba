#pragma once
// Finding features of a document by name and by type through the feature walk, suppressing one by
// name and naming a sketch after its outline list. Names and types are compared without regard to
// case; the first match in walk order wins. Out arguments are cleared on entry; lists are appended to.
#include <memory>
#include <string>

#include "platform/sldworks/SldWorks.h"
#include "rtl/StringList.h"
#include "solidworks/SwFeatureLookups.h"

// 0 "ProfileFeature", 1 "Extrusion", 2 "Boss", 3 "Cut", 4 "RefPlane", 5 "CoordSys", any other ''.
void FeatureTypeNameFromIndex(int index, std::string& typeName);
void GetFeatureByName(const std::shared_ptr<IModelDoc2>& model, const std::string& name,
                      std::shared_ptr<IFeature>& feature);
bool FeatureNameExists(const std::shared_ptr<IModelDoc2>& model, const std::string& name);
// The sketch of the first "ProfileFeature" of the name.
void GetSketchByName(const std::shared_ptr<IModelDoc2>& model, const std::string& name, std::shared_ptr<ISketch>& sketch);
// The names of the features of the index's type and of every "Boss", each once, in walk order. A name
// that cannot be read shows an error box and the walk goes on.
void GetFeatureNamesByTypeIndex(const std::shared_ptr<IModelDoc2>& model, rtl::TStringList& names, int typeIndex);
// The component features: "Reference" ones, then "ReferencePattern" ones.
void GetComponentFeatureList(const std::shared_ptr<IModelDoc2>& assembly, SwFeatureList& list);
// Suppresses or unsuppresses the first feature of the name in the active configuration; the call's
// result, False when no feature has the name.
bool SuppressFeatureByName(const std::shared_ptr<IModelDoc2>& model, const std::string& name, bool suppress);
// Names a feature listName + "Sketch"; True also for an object that is no feature, False when
// SolidWorks raises.
bool NameSketchFeature(const std::shared_ptr<IDispatch>& object, const std::string& listName);
