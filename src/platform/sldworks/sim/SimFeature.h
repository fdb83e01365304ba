#pragma once
// The simulated feature tree's nodes, assembly components, attribute definitions and attributes.
// Every object of a document has an id, unique in its document and kept in its file, by which the
// file refers to it. The tree is changed only through its document (SimModelDoc).
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/sldworks/SldWorks.h"
#include "platform/sldworks/sim/SwGeometry.h"
#include "platform/sldworks/sim/SwRuntime.h"

namespace sim {

class SimAttribute;
class SimFace;

// An appearance a feature was given: the appearance file of a render material (none when only its
// luminosity was set), the display states it shows in, and its luminosity.
struct SwAppearance {
    std::string File;
    std::vector<std::string> DisplayStates;
    double Luminosity = 0;
    bool operator==(const SwAppearance&) const = default;
};
class SimSwComponent;
class SimModelDoc;

inline constexpr const char* kSwAttributeFeatureType = "Attribute";
inline constexpr const char* kSwReferenceFeatureType = "Reference";
inline constexpr const char* kSwSketchFeatureType = "ProfileFeature";
inline constexpr const char* kSwPlaneFeatureType = "RefPlane";
inline constexpr const char* kSwFolderFeatureType = "FtrFolder";
inline constexpr const char* kSwCoordSysFeatureType = "CoordSys";
inline constexpr const char* kSwExtrusionFeatureType = "Extrusion";
inline constexpr const char* kSwBossFeatureType = "Boss";
inline constexpr const char* kSwCutFeatureType = "Cut";
inline constexpr const char* kSwRevolutionFeatureType = "Revolution";

// A feature of any type; sketches, planes, solid features, coordinate systems and folders are kinds of
// it (SimFeatureKinds.h, SimSketch.h), made by MakeSimFeature from the type name.
class SimFeature : public IFeature, public IEntity, public std::enable_shared_from_this<SimFeature> {
public:
    SimFeature(int id, std::string type, std::string name) : id_(id), type_(std::move(type)), name_(std::move(name)) {}
    ~SimFeature() override = default;

    // Faults: "IFeature.Name", narrowed by the feature's name.
    std::string Name() override;
    bool SetName(const std::string& name) override;
    std::string GetTypeName2() override { return type_; }
    std::string GetTypeName() override { return type_; }
    std::string Description() override { return description_; }
    void SetDescription(const std::string& description) override { description_ = description; }
    // The next feature of the document's walk (SimModelDoc::WalkNext).
    std::shared_ptr<IFeature> GetNextFeature() override;
    std::shared_ptr<IFeature> GetFirstSubFeature() override;
    std::shared_ptr<IFeature> GetNextSubFeature() override;
    std::shared_ptr<IDispatch> GetSpecificFeature2() override;
    std::vector<std::shared_ptr<IFeature>> GetParents() override;
    std::vector<std::shared_ptr<IFeature>> GetChildren() override;
    std::vector<std::shared_ptr<IFace2>> GetFaces() override;
    int GetFaceCount() override { return static_cast<int>(GetFaces().size()); }
    // Faults: "IFeature.GetBox" (SimBoxes.cpp).
    std::vector<double> GetBox() override;
    std::shared_ptr<IDispatch> GetDefinition() override { return nullptr; }
    bool ModifyDefinition(const std::shared_ptr<IDispatch>&, const std::shared_ptr<IModelDoc2>&,
                          const std::shared_ptr<IComponent2>&) override
    {
        return false;
    }
    bool Select2(bool append, int mark) override;
    bool SetSuppression2(int state, int configurationOption, const std::vector<std::string>& configurations) override;
    bool IsSuppressed() override;
    std::vector<double> MaterialPropertyValues() override { return material_; }
    bool SetMaterialPropertyValues(const std::vector<double>& values) override;
    std::shared_ptr<IAttribute> FindAttribute(const std::shared_ptr<IAttributeDef>& definition, int which) override;

    // --- the simulation's side ---
    int Id() const { return id_; }
    const std::string& Type() const { return type_; }
    const std::string& FeatureName() const { return name_; }
    const std::string& FeatureDescription() const { return description_; }
    std::shared_ptr<SimModelDoc> Document() const { return document_.lock(); }
    std::shared_ptr<SimFeature> Parent() const { return parent_.lock(); }
    const std::vector<std::shared_ptr<SimFeature>>& SubFeatures() const { return subFeatures_; }
    std::shared_ptr<SimFeature> NextSibling() const;
    // What stands behind an "Attribute" or a "Reference" feature; empty otherwise.
    const std::shared_ptr<SimAttribute>& Attribute() const { return attribute_; }
    const std::shared_ptr<SimSwComponent>& Component() const { return component_; }
    // The attributes this feature (or the component behind it) owns, oldest first.
    const std::vector<std::shared_ptr<SimAttribute>>& OwnedAttributes() const { return owned_; }
    std::vector<std::shared_ptr<SimFeature>> Parents() const;
    std::vector<std::shared_ptr<SimFeature>> Children() const;
    // The configurations (upper-cased names) the feature is suppressed in.
    const std::set<std::string>& SuppressedIn() const { return suppressedIn_; }
    bool SuppressedInConfiguration(const std::string& configuration) const;
    // Suppressed in the configuration, with nothing else following (as a file records it).
    void MarkSuppressed(const std::string& configuration);
    const std::vector<double>& Material() const { return material_; }
    // The appearance given to the feature (SimAppearance.cpp); empty while it has none.
    const std::optional<SwAppearance>& Appearance() const { return appearance_; }
    void SetAppearance(std::optional<SwAppearance> appearance) { appearance_ = std::move(appearance); }
    // The folder the feature is a member of; empty for none.
    std::shared_ptr<SimFeature> Folder() const { return folder_.lock(); }
    // The faces the feature has now (the model's geometry brought up to date first).
    std::vector<std::shared_ptr<SimFace>> CurrentFaces();
    // The face of that index among them; empty when the feature has no such face now.
    std::shared_ptr<SimFace> FaceAt(int index);

private:
    friend class SimModelDoc;
    friend class SimFace;

    int id_;
    std::string type_;
    std::string name_;
    std::string description_;
    std::weak_ptr<SimModelDoc> document_;
    std::weak_ptr<SimFeature> parent_;
    std::size_t index_ = 0;      // place among its siblings
    std::size_t walkIndex_ = 0;  // place in the document's walk
    std::vector<std::shared_ptr<SimFeature>> subFeatures_;
    std::shared_ptr<SimAttribute> attribute_;
    std::shared_ptr<SimSwComponent> component_;
    std::vector<std::shared_ptr<SimAttribute>> owned_;
    std::vector<std::weak_ptr<SimFeature>> parents_;
    std::vector<std::weak_ptr<SimFeature>> children_;
    std::set<std::string> suppressedIn_;
    std::vector<double> material_;
    std::optional<SwAppearance> appearance_;
    std::weak_ptr<SimFeature> folder_;
    // Faces made for the feature, kept by index so that handles stay valid over rebuilds; the first
    // faceCount_ are its faces now.
    std::vector<std::shared_ptr<SimFace>> faceStore_;
    std::size_t faceCount_ = 0;
};

// The owner of an attribute as CreateInstance5 receives it: a feature, or a component (whose
// "Reference" feature then owns it); empty for anything else.
std::shared_ptr<SimFeature> OwnerFeatureOf(const std::shared_ptr<IDispatch>& entity);

class SimSwComponent : public IComponent2, public IEntity, public std::enable_shared_from_this<SimSwComponent> {
public:
    SimSwComponent(std::string path, std::string configuration)
        : path_(std::move(path)), configuration_(std::move(configuration)), transform_(IdentityTransform())
    {
    }

    std::string Name2() override;
    std::string Name() override { return Name2(); }
    // Faults: "IComponent2.SetName2" (narrowed by the name asked for).
    bool SetName2(const std::string& name) override;
    std::string GetPathName() override { return path_; }
    std::shared_ptr<IModelDoc2> GetModelDoc2() override;
    std::shared_ptr<IModelDoc2> GetModelDoc() override { return GetModelDoc2(); }
    // The configuration shown in the assembly's active configuration (SimComponentConfigurations.cpp).
    std::string ReferencedConfiguration() override;
    // Faults: "IComponent2.SetReferencedConfiguration" (narrowed by the configuration). Set in the
    // assembly's first configuration it is the component's own; in another, that configuration's.
    bool SetReferencedConfiguration(const std::string& configuration) override;
    std::shared_ptr<IMathTransform> Transform2() override;
    // Faults: "IComponent2.SetTransform2".
    bool SetTransform2(const std::shared_ptr<IMathTransform>& transform) override;
    // Its part's bodies through its transform; faults: "IComponent2.GetBox" (SimBoxes.cpp).
    std::vector<double> GetBox(bool includeRefPlanes, bool includeSketches) override;
    std::vector<std::shared_ptr<IComponent2>> GetChildren() override;
    int IGetChildrenCount() override { return static_cast<int>(GetChildren().size()); }
    std::shared_ptr<IAttribute> FindAttribute(const std::shared_ptr<IAttributeDef>& definition, int which) override;
    // Faults: "IComponent2.Select4" (narrowed by the component's name; Refuse: not selected).
    bool Select4(bool append, const std::shared_ptr<ISelectData>& data, bool showPopup) override;
    // Stored as its "Reference" feature's suppression (SimComponentConfigurations.cpp). Faults:
    // "IComponent2.SetSuppression2" (narrowed by the component's name; Refuse: change failed).
    int SetSuppression2(int state) override;
    int GetSuppression2() override;

    // --- the simulation's side ---
    std::shared_ptr<SimFeature> Feature() const { return feature_.lock(); }
    const std::string& Path() const { return path_; }
    // The configuration shown in the assembly's first configuration and in every one without its own.
    const std::string& Configuration() const { return configuration_; }
    // The assembly configurations (upper-cased) that show another configuration, and that one.
    const std::map<std::string, std::string>& ConfigurationsIn() const { return configurationIn_; }
    void SetConfigurationIn(const std::string& assemblyConfiguration, const std::string& configuration);
    void ForgetConfigurationIn(const std::string& assemblyConfiguration);
    const SwTransform& Transform() const { return transform_; }
    void SetTransform(const SwTransform& transform) { transform_ = transform; }
    // Fixed in place in the assembly.
    bool Fixed() const { return fixed_; }
    void SetFixed(bool fixed) { fixed_ = fixed; }
    const std::shared_ptr<SimModelDoc>& Model() const { return model_; }
    void SetModel(std::shared_ptr<SimModelDoc> model) { model_ = std::move(model); }
    // The file of a document first saved while it was a component (a loaded STEP file's parts).
    void SetPath(const std::string& path) { path_ = path; }

private:
    friend class SimModelDoc;

    std::weak_ptr<SimFeature> feature_;
    std::string path_;
    std::string configuration_;
    std::map<std::string, std::string> configurationIn_;
    SwTransform transform_;
    bool fixed_ = false;
    std::shared_ptr<SimModelDoc> model_;
};

// An assembly's root component: its children are the assembly's top-level components.
class SimRootComponent : public IComponent2 {
public:
    explicit SimRootComponent(std::weak_ptr<SimModelDoc> assembly) : assembly_(std::move(assembly)) {}

    std::string Name2() override { return {}; }
    std::string Name() override { return {}; }
    // The root is the assembly itself: it is not renamed, reconfigured or moved through it.
    bool SetName2(const std::string&) override { return false; }
    std::string GetPathName() override;
    std::shared_ptr<IModelDoc2> GetModelDoc2() override;
    std::shared_ptr<IModelDoc2> GetModelDoc() override { return GetModelDoc2(); }
    std::string ReferencedConfiguration() override;
    bool SetReferencedConfiguration(const std::string&) override { return false; }
    std::shared_ptr<IMathTransform> Transform2() override;
    bool SetTransform2(const std::shared_ptr<IMathTransform>&) override { return false; }
    std::vector<double> GetBox(bool, bool) override { return {}; }
    std::vector<std::shared_ptr<IComponent2>> GetChildren() override;
    int IGetChildrenCount() override { return static_cast<int>(GetChildren().size()); }
    std::shared_ptr<IAttribute> FindAttribute(const std::shared_ptr<IAttributeDef>&, int) override { return nullptr; }
    // The root stands for the assembly itself, which is not selected through it.
    bool Select4(bool, const std::shared_ptr<ISelectData>&, bool) override { return false; }
    // The root is not suppressed.
    int SetSuppression2(int) override { return kSwSuppressionBadComponent; }
    int GetSuppression2() override { return kSwComponentFullyResolved; }

private:
    std::weak_ptr<SimModelDoc> assembly_;
};

class SimAttribute : public IAttribute, public std::enable_shared_from_this<SimAttribute> {
public:
    SimAttribute(std::shared_ptr<const SwDefinitionData> definition, std::shared_ptr<SwRuntime> runtime)
        : definition_(std::move(definition)), values_(definition_->Parameters.size()), runtime_(std::move(runtime))
    {
    }

    std::string GetName() override;
    std::shared_ptr<IAttributeDef> GetDefinition() override;
    std::shared_ptr<IDispatch> GetEntity() override;
    bool GetEntityState(int state) override;
    std::shared_ptr<IParameter> GetParameter(const std::string& name) override;
    bool Delete(bool withUndo) override;

    // --- the simulation's side ---
    const std::shared_ptr<const SwDefinitionData>& Definition() const { return definition_; }
    std::shared_ptr<SimFeature> Feature() const { return feature_.lock(); }
    std::shared_ptr<SimFeature> Owner() const { return owner_.lock(); }
    bool Deleted() const { return deleted_; }
    // A parameter never written reads as its own name, the value the system takes as "not set yet".
    std::string Value(std::size_t index) const;
    bool Written(std::size_t index) const { return values_.at(index).has_value(); }
    // False when the write is refused (an injected fault).
    bool WriteValue(std::size_t index, const std::string& value);
    void SetValue(std::size_t index, std::string value) { values_.at(index) = std::move(value); }
    const std::shared_ptr<SwRuntime>& Runtime() const { return runtime_; }

private:
    friend class SimModelDoc;

    std::shared_ptr<const SwDefinitionData> definition_;
    std::vector<std::optional<std::string>> values_;
    std::shared_ptr<SwRuntime> runtime_;
    std::weak_ptr<SimFeature> feature_;
    std::weak_ptr<SimFeature> owner_;
    bool deleted_ = false;
};

class SimParameter : public IParameter {
public:
    SimParameter(std::shared_ptr<SimAttribute> attribute, std::size_t index)
        : attribute_(std::move(attribute)), index_(index)
    {
    }
    std::string GetStringValue() override { return attribute_->Value(index_); }
    bool SetStringValue2(const std::string& value, int configurationOption, const std::string& configuration) override;

private:
    std::shared_ptr<SimAttribute> attribute_;
    std::size_t index_;
};

class SimAttributeDef : public IAttributeDef {
public:
    SimAttributeDef(std::string name, std::shared_ptr<SwRuntime> runtime);
    // A definition already registered (as documents hand theirs out).
    SimAttributeDef(std::shared_ptr<const SwDefinitionData> registered, std::shared_ptr<SwRuntime> runtime);

    std::string GetName() override { return Data().Name; }
    bool AddParameter(const std::string& name, int type, double defaultValue, int options) override;
    bool Register() override;
    std::shared_ptr<IAttribute> CreateInstance5(const std::shared_ptr<IModelDoc2>& model,
                                                const std::shared_ptr<IDispatch>& ownerEntity, const std::string& name,
                                                int options, int configurationOption) override;

    const SwDefinitionData& Data() const { return registered_ ? *registered_ : building_; }
    bool IsRegistered() const { return registered_ != nullptr; }

private:
    SwDefinitionData building_;
    std::shared_ptr<const SwDefinitionData> registered_;
    std::shared_ptr<SwRuntime> runtime_;
};

// The definition an IAttributeDef stands for; empty for a handle that is not one of the simulation's.
const SwDefinitionData* DefinitionDataOf(const std::shared_ptr<IAttributeDef>& definition);

}  // namespace sim
