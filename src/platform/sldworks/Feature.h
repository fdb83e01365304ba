#pragma once
// Features of a document's feature tree, entities that can own attributes, and assembly components.
#include <memory>
#include <string>
#include <vector>

#include "platform/sldworks/SwDispatch.h"

class IAttribute;
class IAttributeDef;
class IComponent2;
class IFace2;
class IMathTransform;
class IModelDoc2;
class ISelectData;

// Suppression states and the configurations a suppression applies to.
inline constexpr int kSwSuppressFeature = 0;
inline constexpr int kSwUnSuppressFeature = 1;
inline constexpr int kSwUnSuppressDependent = 2;
inline constexpr int kSwThisConfiguration = 1;
inline constexpr int kSwAllConfiguration = 2;
inline constexpr int kSwSpecifyConfiguration = 3;
// A component's suppression states, and what setting one answers.
inline constexpr int kSwComponentSuppressed = 0;
inline constexpr int kSwComponentFullyResolved = 2;
inline constexpr int kSwComponentResolved = 3;
inline constexpr int kSwSuppressionBadComponent = 0;
inline constexpr int kSwSuppressionBadState = 1;
inline constexpr int kSwSuppressionChanged = 2;
inline constexpr int kSwSuppressionChangeFailed = 3;

// What can own attributes: features and components.
class IEntity : public virtual IDispatch {
public:
    // The owner's instance number `which` (from 0) of the definition; empty when there is none.
    virtual std::shared_ptr<IAttribute> FindAttribute(const std::shared_ptr<IAttributeDef>& definition, int which) = 0;
};

// One node of the feature tree. Names are unique in a document without regard to case.
class IFeature : public virtual IDispatch {
public:
    virtual std::string Name() = 0;
    // False, and the name unchanged, when the name is empty or another feature has it.
    virtual bool SetName(const std::string& name) = 0;
    virtual std::string GetTypeName2() = 0;
    virtual std::string GetTypeName() = 0;  // reached late-bound; the same name
    virtual std::string Description() = 0;
    virtual void SetDescription(const std::string& description) = 0;

    // The next feature of the model's walk (IModelDoc2::FirstFeature); empty after the last.
    virtual std::shared_ptr<IFeature> GetNextFeature() = 0;
    virtual std::shared_ptr<IFeature> GetFirstSubFeature() = 0;
    // The next feature under the same parent; empty after the last.
    virtual std::shared_ptr<IFeature> GetNextSubFeature() = 0;

    // The object the feature stands for: the IAttribute of an "Attribute" feature, the IComponent2 of
    // a "Reference" feature, the feature itself as ISketch or IRefPlane; empty for a feature with
    // nothing behind it.
    virtual std::shared_ptr<IDispatch> GetSpecificFeature2() = 0;

    // Parents: what the feature is built on (a sketch's plane, or the feature of its face; an
    // extrusion's sketch; an offset plane's plane or face feature). Children: what is built on it.
    virtual std::vector<std::shared_ptr<IFeature>> GetParents() = 0;
    virtual std::vector<std::shared_ptr<IFeature>> GetChildren() = 0;
    // The feature's own faces; none while it is suppressed.
    virtual std::vector<std::shared_ptr<IFace2>> GetFaces() = 0;
    virtual int GetFaceCount() = 0;
    // The box of the feature's own solid in model coordinates: x, y, z low, x, y, z high; empty for a
    // feature without one.
    virtual std::vector<double> GetBox() = 0;
    // A copy of the feature's definition (IExtrudeFeatureData2 of an extrusion or cut,
    // ICoordinateSystemFeatureData of a coordinate system, ILinearPatternFeatureData of a linear
    // pattern); empty for other features.
    virtual std::shared_ptr<IDispatch> GetDefinition() = 0;
    // Gives the feature a changed copy of its definition; False when it is not one of its own.
    virtual bool ModifyDefinition(const std::shared_ptr<IDispatch>& definition, const std::shared_ptr<IModelDoc2>& model,
                                  const std::shared_ptr<IComponent2>& component) = 0;
    // Adds the feature to its model's selection (anew unless appending) with the mark.
    virtual bool Select2(bool append, int mark) = 0;
    // Suppresses (with everything built on it) or unsuppresses (with what it is built on, and with
    // kSwUnSuppressDependent also what is built on it) in the configurations the option names.
    virtual bool SetSuppression2(int state, int configurationOption, const std::vector<std::string>& configurations) = 0;
    // Suppressed in the active configuration.
    virtual bool IsSuppressed() = 0;
    // Colour and optical values: red, green, blue (0 to 1), ambient, diffuse, specular, shininess,
    // transparency, emission. Empty while the feature shows the model's own.
    virtual std::vector<double> MaterialPropertyValues() = 0;
    virtual bool SetMaterialPropertyValues(const std::vector<double>& values) = 0;
};

// A component of an assembly: an instance of a part or assembly document.
class IComponent2 : public virtual IDispatch {
public:
    // The instance name, the document's name and an instance suffix ("Board-1").
    virtual std::string Name2() = 0;
    virtual std::string Name() = 0;  // reached late-bound; the same name
    // False, and the name unchanged, when the name is empty or another feature of the assembly has it.
    // A name without an instance suffix gets the lowest free one: "PCB" becomes "PCB-1".
    virtual bool SetName2(const std::string& name) = 0;
    virtual std::string GetPathName() = 0;
    // The component's document; empty when it is not loaded (its file is missing or unreadable).
    virtual std::shared_ptr<IModelDoc2> GetModelDoc2() = 0;
    virtual std::shared_ptr<IModelDoc2> GetModelDoc() = 0;  // reached late-bound
    virtual std::string ReferencedConfiguration() = 0;
    // False unless the component's document has the configuration (without regard to case; the
    // document's spelling is taken).
    virtual bool SetReferencedConfiguration(const std::string& configuration) = 0;
    // The component's place in the assembly (a copy), and giving it a new one.
    virtual std::shared_ptr<IMathTransform> Transform2() = 0;
    virtual bool SetTransform2(const std::shared_ptr<IMathTransform>& transform) = 0;
    // The box of the component's bodies in assembly coordinates (x, y, z low, x, y, z high), without
    // reference planes and sketches when both flags are off; empty when it has no body.
    virtual std::vector<double> GetBox(bool includeRefPlanes, bool includeSketches) = 0;
    // The components one level below (of a sub-assembly; of the root, the assembly's top level).
    virtual std::vector<std::shared_ptr<IComponent2>> GetChildren() = 0;
    virtual int IGetChildrenCount() = 0;
    virtual std::shared_ptr<IAttribute> FindAttribute(const std::shared_ptr<IAttributeDef>& definition, int which) = 0;
    // Adds the component to its assembly's selection (anew unless appending), with the mark of `data`.
    virtual bool Select4(bool append, const std::shared_ptr<ISelectData>& data, bool showPopup) = 0;
    // The component's suppression in the assembly's active configuration: suppressed, or (fully)
    // resolved. Setting answers kSwSuppressionChanged when done, else why not (bad component, bad
    // state, change failed). A suppressed component keeps its attributes and its place among the
    // root's children.
    virtual int SetSuppression2(int state) = 0;
    virtual int GetSuppression2() = 0;
};
