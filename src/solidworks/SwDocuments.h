#pragma once
// Plain services on SolidWorks documents that the builders, PCB Tools and the editors share: opening in
// a configuration with readable result texts, document types of extensions, configuration names, an
// assembly's top-level components, the feature tree and its folders, extrusion depths, deleting a
// feature, renaming a component, and placing a part in an assembly. Failures come back as texts, nil or
// False; the placement shows an error box for each step that fails and goes on.
#include <memory>
#include <string>
#include <vector>

#include "platform/sldworks/SldWorks.h"
#include "rtl/StringList.h"
#include "solidworks/SwFeatureLookups.h"

class TGetInfoFromRegistry;

// Feature type names the tree services use.
inline constexpr const char* kSwFolderFeatureTypeName = "FtrFolder";
inline constexpr const char* kSwRefPlaneFeatureTypeName = "RefPlane";
inline constexpr const char* kSwCoordSysFeatureTypeName = "CoordSys";
inline constexpr const char* kSwComponentFeatureTypeName = "Reference";
inline constexpr const char* kSwComponentPatternFeatureTypeName = "ReferencePattern";

// The configuration a document opens in when none is named, and that placed parts show.
inline constexpr const char* kSwDefaultConfigurationName = "Default";
// The setting that says components are named in the feature tree (1).
inline constexpr const char* kFeatureManagerNamesIndexSetting = "FeatureManagerNamesIndex";

// --- Opening documents (SwDocumentOpening.cpp) ---

// Opens silently in the configuration ("Default" when empty); model is nil on failure, and the texts
// say why (empty when the bits are not one of their table's values).
void OpenSwDocumentInConfig(const std::shared_ptr<ISldWorks>& application, const std::string& fileName,
                            const std::string& configuration, std::shared_ptr<IModelDoc2>& model,
                            std::string& warningText, std::string& errorText, int documentType);
// The text of a value with one bit set; empty for 0, several bits or an unknown bit.
void SwOpenWarningsText(long warnings, std::string& text);
void SwOpenErrorsText(long errors, std::string& text);
// By the extension without its dot, in any case: parts and anything unknown 1, assemblies and
// drawings 2.
int SwDocTypeFromExtension(const std::string& extension);
// Whether an open document's file name contains the file's name (both without folder, any case).
bool IsSwDocumentOpen(const std::shared_ptr<ISldWorks>& application, const std::string& fileName);
// Appends the configuration names, only when the model has more than one.
void GetMultipleConfigurationNames(const std::shared_ptr<IModelDoc2>& model, rtl::TStringList& names);

// --- An assembly's top-level components (SwDocumentOpening.cpp) ---

// The children of the active configuration's root and their count; a failure shows the error box
// "Problem getting Children from Root Component" and leaves the outputs as they were.
void GetRootChildrenArray(const std::shared_ptr<IModelDoc2>& assembly,
                          std::vector<std::shared_ptr<IComponent2>>& components, int& count);
// Appends every child that answers as a component.
void GetRootChildComponents(const std::shared_ptr<IModelDoc2>& assembly,
                            std::vector<std::shared_ptr<IComponent2>>& list);

// --- The feature tree (SwFeatureTree.cpp) ---

// Every feature in the walk's order.
void GetAllFeatures(const std::shared_ptr<IModelDoc2>& model, SwFeatureList& list);
// Each feature's name, or "name | type" with the flag.
void GetFeatureNameList(const std::shared_ptr<IModelDoc2>& model, bool withType, rtl::TStringList& names);
void GetFeatureNames(const std::shared_ptr<IModelDoc2>& model, rtl::TStringList& names);
// Type compared without regard to case.
void CollectFeaturesOfType(const std::shared_ptr<IModelDoc2>& model, const std::string& typeName, SwFeatureList& list);
// The first folder of the name (without regard to case); nil when none.
void GetFeatureFolderByName(const std::shared_ptr<IModelDoc2>& model, const std::string& name,
                            std::shared_ptr<IFeature>& folder);
// Takes the first entry that is this object out of the list.
void RemoveInterfaceFromList(const std::shared_ptr<IDispatch>& object, SwFeatureList& list);
// 0 "ProfileFeature", 1 "Extrusion", 2 "Boss", 3 "Cut", 4 "RefPlane", 5 "CoordSys", 6 "FtrFolder", else ''.
void SwFeatureTypeName(int index, std::string& text);

// Sets the forward depth (metres) of an extrusion; False when it is none, its selections cannot be
// accessed or the changed definition is refused.
bool SetExtrusionDepth(const std::shared_ptr<IModelDoc2>& model, const std::shared_ptr<IFeature>& extrusion,
                       double depth);
// Deletes the first feature of the name (without regard to case), with its sketch when asked; the
// result of the delete, False when no feature has the name or it cannot be selected.
bool DeleteFeatureByName(const std::shared_ptr<IModelDoc2>& model, const std::string& name, bool withSketch);
// Names the component in the feature tree, when the setting asks for it and SolidWorks does not rename
// components itself (preference 18 off); a name that does not take shows a message box.
void RenameComponentInFeatureTree(const std::shared_ptr<ISldWorks>& application,
                                  const std::shared_ptr<IComponent2>& component, TGetInfoFromRegistry& settings,
                                  const std::string& name);

// --- Folders (SwFeatureFolders.cpp) ---

void MoveFeatureToFolder(const std::shared_ptr<IModelDoc2>& model, const std::shared_ptr<IFeature>& feature,
                         const std::string& folderName);
void MoveFeaturesToFolder(const std::shared_ptr<IModelDoc2>& model, const std::shared_ptr<IFeature>& folder,
                          const SwFeatureList& features);
// The folder of that name when a feature has the name; else a new folder holding the selection (flag
// set) or an empty one, named when a name is given.
void InsertFeatureFolder(const std::shared_ptr<IModelDoc2>& model, bool holdsSelection, const std::string& name,
                         std::shared_ptr<IFeature>& folder);
// A folder holding the listed features, made from a selection of its own; the selection the model had
// is back afterwards on every path.
void CreateFeatureFolderFromList(const std::shared_ptr<ISldWorks>& application, const std::shared_ptr<IModelDoc2>& model,
                                 const std::string& name, std::shared_ptr<IFeature>& folder,
                                 const SwFeatureList& features);
// The features go into the folder of that name, made when missing; the folder gets the description.
void AddFeaturesToFolder(const std::shared_ptr<ISldWorks>& application, const std::shared_ptr<IModelDoc2>& model,
                         const std::string& name, std::shared_ptr<IFeature>& folder, const std::string& description,
                         const SwFeatureList& features);

// --- Placing a part in an assembly (SwPartPlacement.cpp) ---

// Rotations about X, Y and Z in degrees, offsets in metres.
struct SwRotationsAndOffsets {
    double RotationX = 0;
    double RotationY = 0;
    double RotationZ = 0;
    double OffsetX = 0;
    double OffsetY = 0;
    double OffsetZ = 0;
};

// Entries 0-8 the rotation of the three angles, 9-11 the offsets; a shorter array first grows to 16
// with scale 1.
void BuildTransformFromRotationsAndOffsets(std::vector<double>& transform, double offsetX, double offsetY,
                                           double offsetZ, double rotationX, double rotationY, double rotationZ);
// Adds the part as a component shown in "Default", named when a name is given, placed by the rotations
// and offsets, optionally fixed and rebuilt. component is nil when the part could not be added.
void PlacePartInAssembly(const std::shared_ptr<IModelDoc2>& assembly, const std::string& partFileName,
                         std::shared_ptr<IComponent2>& component, bool rebuild, bool fix,
                         const SwRotationsAndOffsets& placement, const std::string& componentName);
