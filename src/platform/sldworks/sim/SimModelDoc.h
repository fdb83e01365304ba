#pragma once
// A simulated part or assembly document: its feature tree (names unique without regard to case),
// attributes, components, sketches and solid features with the bodies and faces they make, planes,
// folders, suppression, the selection, summary information and document preferences. Saving goes
// through the application the document belongs to.
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/sim/files/TextDigest.h"
#include "platform/sldworks/SldWorks.h"
#include "platform/sldworks/sim/SimBodies.h"
#include "platform/sldworks/sim/SimCustomProperties.h"
#include "platform/sldworks/sim/SimFeature.h"
#include "platform/sldworks/sim/SimFeatureKinds.h"
#include "platform/sldworks/sim/SimSelection.h"
#include "platform/sldworks/sim/SimSketch.h"
#include "platform/sldworks/sim/SwRuntime.h"

namespace sim {

class SimSldWorks;

// The colour a new document shows: a light grey-blue, opaque.
std::vector<double> DefaultMaterialValues();

inline constexpr const char* kSwDefaultConfiguration = "Default";

// What a configuration keeps besides its name: the texts, options and flags it was added with.
struct SwConfigurationInfo {
    std::string Comment;
    std::string AlternateName;
    int Options = 0;
    bool SuppressNewFeatures = false;
    bool HideNewComponents = false;
    bool MinimalFeatureManager = false;
    bool InheritProperties = false;
    bool operator==(const SwConfigurationInfo&) const = default;
};

// The flags of a configuration: their member in a document file, their words in a listing.
struct SwConfigurationFlag {
    const char* Member;
    const char* Words;
    bool SwConfigurationInfo::*Flag;
};
inline constexpr SwConfigurationFlag kSwConfigurationFlags[] = {
    {"suppressNewFeatures", "suppress new features", &SwConfigurationInfo::SuppressNewFeatures},
    {"hideNewComponents", "hide new components", &SwConfigurationInfo::HideNewComponents},
    {"minimalFeatureManager", "minimal feature manager", &SwConfigurationInfo::MinimalFeatureManager},
    {"inheritProperties", "inherit properties", &SwConfigurationInfo::InheritProperties},
};

// A standard view by name and number; the name is empty before any view was shown.
struct SwNamedView {
    std::string Name;
    int Id = 0;
    bool operator==(const SwNamedView&) const = default;
};

class SimModelDoc : public IModelDoc2, public std::enable_shared_from_this<SimModelDoc> {
public:
    SimModelDoc(int type, std::shared_ptr<SwRuntime> runtime);

    int GetType() override { return type_; }
    std::string GetTitle() override { return title_; }
    bool SetTitle2(const std::string& title) override;
    std::string GetPathName() override { return path_; }
    // Every feature, in the order the model was defined: a feature's sketches (the features it absorbed)
    // before it, its other sub-features (its attributes) after it; a folder's members after the folder.
    int GetFeatureCount() override { return static_cast<int>(Walk().size()); }
    std::shared_ptr<IFeature> FirstFeature() override;
    std::shared_ptr<IFeatureManager> FeatureManager() override;
    std::shared_ptr<IConfigurationManager> ConfigurationManager() override;
    std::shared_ptr<IModelDocExtension> Extension() override;
    bool Save3(int options, long& errors, long& warnings) override;
    // Compares the document's file text now with the text it had when last read or saved.
    bool GetSaveFlag() override;
    std::string SummaryInfo(int field) override;
    void SetSummaryInfo(int field, const std::string& text) override { summary_[field] = text; }
    // Faults: "IModelDoc2.GetUserUnit" (no unit) (SimUserUnit.cpp).
    std::shared_ptr<IUserUnit> GetUserUnit(int unitType) override;
    bool GetUserPreferenceToggle(int preference) override;
    // Faults: "IModelDoc2.SetUserPreferenceToggle", narrowed by the preference's number.
    bool SetUserPreferenceToggle(int preference, bool on) override;
    // The display switches (SimDisplaySwitches.cpp): held while the document is open, not saved; each
    // change is recorded in the runtime's calls. Faults (Raise): "IModelDoc2.SetDisplayLocked".
    bool DisplayLocked() override { return displayLocked_; }
    void SetDisplayLocked(bool locked) override;
    bool Rebuild(int options) override;
    bool ForceRebuild3(bool topOnly) override;
    void GraphicsRedraw2() override;
    int GetConfigurationCount() override { return static_cast<int>(configurations_.size()); }
    std::vector<std::string> GetConfigurationNames() override { return configurations_; }
    std::shared_ptr<IConfiguration> GetConfigurationByName(const std::string& name) override;
    // Faults: "IModelDoc2.AddConfiguration3".
    bool AddConfiguration3(const std::string& name, const std::string& comment, const std::string& alternateName,
                           int options) override;
    // Faults: "IModelDoc2.ShowConfiguration2".
    bool ShowConfiguration2(const std::string& name) override;
    // Faults: "IModelDoc2.AddConfiguration2".
    bool AddConfiguration2(const std::string& name, const std::string& comment, const std::string& alternateName,
                           bool suppressNewFeatures, bool hideNewComponents, bool minimalFeatureManager,
                           bool inheritProperties, int options) override;
    // Faults: "IModelDoc2.DeleteConfiguration2".
    bool DeleteConfiguration2(const std::string& name) override;
    std::vector<std::string> GetCustomInfoNames2(const std::string& configuration) override;
    int GetCustomInfoCount2(const std::string& configuration) override;
    bool AddCustomInfo3(const std::string& configuration, const std::string& name, int type,
                        const std::string& value) override;
    bool DeleteCustomInfo2(const std::string& configuration, const std::string& name) override;
    std::shared_ptr<ISketchManager> SketchManager() override;
    void InsertSketch2(bool updateEditRebuild) override;
    std::shared_ptr<ISketch> GetActiveSketch2() override { return activeSketch_.lock(); }
    void EditSketch() override;
    std::shared_ptr<ISelectionMgr> SelectionManager() override;
    void ClearSelection2(bool /*all*/) override { ClearSelection(); }
    void EditDelete() override { DeleteSelected(0); }
    bool DeleteSelection(bool /*confirm*/) override { return DeleteSelected(0); }
    bool EditSuppress2() override { return SuppressSelected(kSwSuppressFeature); }
    bool EditUnsuppress2() override { return SuppressSelected(kSwUnSuppressFeature); }
    std::shared_ptr<IRefPlane> CreatePlaneAtOffset3(double distance, bool flip, bool autoSize) override;
    void BlankRefGeom() override;
    std::vector<double> MaterialPropertyValues() override { return material_; }
    void SetMaterialPropertyValues(const std::vector<double>& values) override;
    // SimModelViews.cpp: both are recorded in the runtime's calls.
    void ShowNamedView2(const std::string& viewName, int viewId) override;
    void ViewZoomtofit2() override;
    void EndBodies() override;

    // --- the simulation's side ---
    int Type() const { return type_; }
    const std::shared_ptr<SwRuntime>& Runtime() const { return runtime_; }
    void SetApplication(std::weak_ptr<SimSldWorks> application) { application_ = std::move(application); }
    std::shared_ptr<SimSldWorks> Application() const { return application_.lock(); }
    const std::string& Path() const { return path_; }
    const std::string& Title() const { return title_; }
    // The document's file; its title becomes the file's name.
    void SetPath(const std::string& path);
    void SetTitle(const std::string& title) { title_ = title; }
    // The document as it is now counts as saved in its file (read from it, or written to it).
    void MarkSaved();
    // The same, with the digest of the text just written to its file.
    void MarkSaved(const TextDigest& savedText) { saved_ = savedText; }
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }
    const std::string& ActiveConfigurationName() const { return activeConfiguration_; }
    const std::vector<std::string>& Configurations() const { return configurations_; }
    // Replaces the configurations (read from a file); `active` must be one of them.
    void SetConfigurations(std::vector<std::string> names, const std::string& active);
    // The document's spelling of a configuration's name; empty when it has none of that name.
    std::string ConfigurationNamed(const std::string& name) const;
    // What a configuration was added with (texts '' and flags off when not given).
    const SwConfigurationInfo& ConfigurationInfo(const std::string& name) const;
    void SetConfigurationInfo(const std::string& name, const SwConfigurationInfo& info);
    // A configuration being added takes the active one's suppression states (features and components)
    // and component configurations; with kSwConfigOptionSuppressComponents in the options every
    // component is suppressed in it (SimComponentConfigurations.cpp).
    void InheritConfigurationStates(const std::string& name, int options);
    // The components' own configurations in a configuration being deleted are dropped.
    void ForgetComponentConfigurations(const std::string& name);
    // The custom properties of a configuration, or with '' the document's own (SimConfigurations.cpp);
    // empty for a configuration the document lacks.
    SwCustomProperties* CustomProperties(const std::string& configuration);
    // The same to read: none for a configuration the document lacks.
    const SwCustomProperties& CustomPropertiesOf(const std::string& configuration) const;
    // The display states of a configuration: one, "<name>_Display State 1".
    static std::string DisplayStateOf(const std::string& configuration);
    const std::map<int, std::string>& Summary() const { return summary_; }
    const std::map<int, bool>& Toggles() const { return toggles_; }
    // The feature tree's switches the feature manager hands out (SimDisplaySwitches.cpp).
    bool TreeDisplayOn() const { return treeDisplayOn_; }
    bool TreeWindowOn() const { return treeWindowOn_; }
    void SetTreeDisplayOn(bool on);
    void SetTreeWindowOn(bool on);
    // Back to normal when the document is closed: tree display and window on, display unlocked.
    void ResetDisplaySwitches();
    // The length unit's abbreviation ("mm", "in", "mil"); False, and the unit kept, for any other.
    const std::string& LengthUnit() const { return lengthUnit_; }
    bool SetLengthUnit(const std::string& abbreviation);

    const std::vector<double>& Material() const { return material_; }
    // The named view shown last while the document is open (not kept in its file); none at first.
    const SwNamedView& NamedView() const { return namedView_; }

    // --- The feature tree (SimModelDoc.cpp) ---
    const std::vector<std::shared_ptr<SimFeature>>& Features() const { return features_; }
    // Appends a feature of the type's kind under `parent` (the top level when empty). id 0 takes the
    // next free id. Empty when the name is empty or taken, or the id is in use.
    std::shared_ptr<SimFeature> AddFeature(const std::string& type, const std::string& name,
                                           const std::shared_ptr<SimFeature>& parent = {}, int id = 0);
    // Removes a feature. Its other sub-features take its place; attributes it owned lose their owner
    // and move to the top level; a component behind it leaves the assembly; what was built on it loses
    // it as a parent; a folder's members stay.
    bool DeleteFeature(const std::shared_ptr<SimFeature>& feature);
    std::shared_ptr<SimFeature> FindFeature(const std::string& name) const;
    // The walk GetFeatureCount and FirstFeature give, and the feature after one in it.
    const std::vector<std::shared_ptr<SimFeature>>& Walk();
    std::shared_ptr<SimFeature> WalkNext(const SimFeature& feature);
    std::shared_ptr<SimFeature> FeatureById(int id) const;
    bool NameUsed(const std::string& name) const;
    bool RenameFeature(SimFeature& feature, const std::string& name);
    // "Base1", "Base2", ...: the first name of that form no feature has.
    std::string FreeName(const std::string& base) const;
    int NextId() const { return nextId_; }
    void SetNextId(int id) { nextId_ = id; }

    // Attributes: a new instance on `owner` (a feature, or a "Reference" feature for its component).
    // Its "Attribute" feature goes under the owner, or to the top level for a component.
    std::shared_ptr<SimAttribute> AddAttribute(std::shared_ptr<const SwDefinitionData> definition,
                                               const std::shared_ptr<SimFeature>& owner, const std::string& name,
                                               int id = 0);
    // An attribute's feature under `parent` (the top level when empty), without an owner yet.
    std::shared_ptr<SimAttribute> AddAttributeFeature(std::shared_ptr<const SwDefinitionData> definition,
                                                      const std::shared_ptr<SimFeature>& parent,
                                                      const std::string& name, int id = 0);
    // Ties an attribute to its owner (when read from a file, once every feature exists).
    void SetAttributeOwner(const std::shared_ptr<SimAttribute>& attribute, const std::shared_ptr<SimFeature>& owner);
    // Every attribute of the document, in tree order.
    std::vector<std::shared_ptr<SimAttribute>> Attributes() const;

    // Components (assemblies only), in the order they were added.
    const std::vector<std::shared_ptr<SimSwComponent>>& Components() const { return components_; }
    // A component of `path` at (x, y, z) and its "Reference" feature named after the file with the
    // next free instance number ("Board-1").
    std::shared_ptr<SimSwComponent> AddComponentOf(const std::string& path, const std::string& configuration,
                                                 double x, double y, double z, int id = 0);
    // A component with the given name (read from a file); empty when the name is taken.
    std::shared_ptr<SimSwComponent> AddNamedComponent(const std::string& name, const std::string& path,
                                                    const std::string& configuration, int id);
    // True when this document is `other` or holds it through its components, at any depth.
    bool Contains(const SimModelDoc& other) const;

    // Adds the default planes and origin of a new document.
    void AddDefaultFeatures();
    // `child` is built on `parent`.
    void Link(const std::shared_ptr<SimFeature>& parent, const std::shared_ptr<SimFeature>& child);
    // The top-level feature that holds the feature (itself at the top level).
    std::shared_ptr<SimFeature> TopLevelOf(const std::shared_ptr<SimFeature>& feature) const;
    // The plane or face a reference names, as it is now; empty when it is gone.
    std::shared_ptr<IDispatch> Resolve(const SwEntityRef& reference);

    // --- Features the feature manager and the model make (SimModelFeatures.cpp) ---
    std::shared_ptr<SimFeature> CreateExtrusion(const SwExtrudeDefinition& definition);
    std::shared_ptr<SimFeature> CreateCut(const SwExtrudeDefinition& definition);
    std::shared_ptr<SimFeature> CreateRevolution(const SwRevolveDefinition& angles);
    std::shared_ptr<SimFeature> InsertFolder(int type);
    // A plane at the distance from the selected plane or planar face.
    std::shared_ptr<SimRefPlane> CreateOffsetPlane(double distance, bool flip);
    // A plane of the frame (the default planes; tests).
    std::shared_ptr<SimRefPlane> AddPlane(const std::string& name, const SwFrame& frame, int id = 0);
    // A coordinate system of the transform (coordinate systems are not made through the interfaces).
    std::shared_ptr<SimCoordinateSystem> AddCoordinateSystem(const std::string& name, const SwTransform& transform);
    // Suppression in the configurations the option names; False for an unknown configuration.
    bool SetSuppression(const std::shared_ptr<SimFeature>& feature, int state, int configurationOption,
                        const std::vector<std::string>& configurations);
    bool Reorder(const std::shared_ptr<SimFeature>& feature, const std::shared_ptr<SimFeature>& target, int location);
    // Makes the features the folder's members; False unless they are, in order, the top-level features
    // right after it (as a file records them).
    bool SetFolderMembers(const std::shared_ptr<SimFeature>& folder, const std::vector<std::shared_ptr<SimFeature>>& members);
    // Whether the part has a solid feature that is not a cut.
    bool HasSolid() const;

    // --- Sketches (SimModelSketches.cpp) ---
    std::shared_ptr<SimSketch> ActiveSketch() const { return activeSketch_.lock(); }
    // Opens a new sketch on the plane or planar face; empty for anything else.
    std::shared_ptr<SimSketch> OpenSketchOn(const std::shared_ptr<IDispatch>& target);
    void CloseSketch();
    bool AddToDB() const { return addToDB_; }
    bool DisplayWhenAdded() const { return displayWhenAdded_; }
    void SetSketchSwitches(bool addToDB, bool displayWhenAdded);

    // --- The selection (SimModelSelection.cpp) ---
    const std::vector<SwSelection>& Selection() const { return selection_; }
    // Adds the object (anew unless appending); False for an object not of this document or gone.
    bool Select(const std::shared_ptr<IDispatch>& object, bool append, int mark);
    bool SelectByName(const std::string& name, const std::string& type, bool append, int mark);
    void ClearSelection() { selection_.clear(); }
    void SuspendSelection();
    bool ResumeSelection();
    // Deletes what is selected (kSwDelete... options); False when nothing was deleted.
    bool DeleteSelected(int options);
    bool SuppressSelected(int state);

    // --- Bodies and faces (SimModelGeometry.cpp) ---
    // The bodies in the order they were started; the geometry is brought up to date first.
    std::vector<std::shared_ptr<SimBody>> Bodies();
    // Something the geometry depends on changed; it is made again when next asked for.
    void GeometryChanged() { geometryDirty_ = true; }
    // Features may have come after the ones built so far, and nothing built changed: when the solids
    // built stay first and in order, only the ones after them are built when next asked for.
    void GeometryGrown() { geometryGrown_ = true; }
    // A change under the feature: the whole geometry when a built solid holds it, else only what grew.
    void GeometryChangedUnder(const SimFeature* parent);
    void EnsureGeometry();

private:
    void Place(const std::shared_ptr<SimFeature>& feature, const std::shared_ptr<SimFeature>& parent);
    void Unplace(const std::shared_ptr<SimFeature>& feature);
    // Puts a top-level feature at the place; siblings after it move on.
    void PlaceAt(const std::shared_ptr<SimFeature>& feature, std::size_t place);
    void Unlink(const std::shared_ptr<SimFeature>& feature);
    void LeaveFolder(const std::shared_ptr<SimFeature>& feature);
    // The feature, placed in the folder's run of members, becomes one of them.
    void JoinFolder(const std::shared_ptr<SimFeature>& feature, const std::shared_ptr<SimFeature>& folder);
    // Gives the top level this order.
    void SetTopLevelOrder(std::vector<std::shared_ptr<SimFeature>> order);
    // Whether every parent of the top-level features (and of their sub-features) comes before them, and
    // every child after, were the top level in this order.
    bool OrderKeepsDependencies(const std::vector<std::shared_ptr<SimFeature>>& order,
                                const std::vector<std::shared_ptr<SimFeature>>& moved) const;
    std::shared_ptr<SimSketch> SketchForFeature();
    std::shared_ptr<SimSolidFeature> AddSolidFeature(const std::string& type, const std::string& nameBase,
                                                     const std::shared_ptr<SimSketch>& sketch);
    void RebuildGeometry();
    // The top-level solid features, in order: the ones the geometry is built from.
    std::vector<const SimFeature*> SolidFeatures() const;
    // Builds the features from features_[from] on, after the ones built.
    void BuildGeometryFrom(std::size_t from);
    void BuildPrism(const std::shared_ptr<SimSolidFeature>& feature, std::shared_ptr<SimBody>& firstBody);
    std::shared_ptr<SimBody> BodyOf(const std::shared_ptr<SimFeature>& founder);
    void PruneSelection();
    void AddToWalk(const std::shared_ptr<SimFeature>& feature);
    void TreeChanged();
    std::vector<std::shared_ptr<SimFeature>>& SiblingsOf(const SimFeature& feature);
    void CollectAttributes(const std::vector<std::shared_ptr<SimFeature>>& level,
                           std::vector<std::shared_ptr<SimAttribute>>& out) const;

    int type_;
    std::shared_ptr<SwRuntime> runtime_;
    std::weak_ptr<SimSldWorks> application_;
    std::string path_;
    std::string title_;
    bool readOnly_ = false;
    std::optional<TextDigest> saved_;  // of the file text when last read or saved; none: never saved
    std::vector<std::string> configurations_{kSwDefaultConfiguration};
    std::string activeConfiguration_ = kSwDefaultConfiguration;
    std::map<std::string, SwConfigurationInfo> configurationInfo_;  // by upper-cased name
    std::map<std::string, SwCustomProperties> customProperties_;    // by upper-cased name, '' the document's
    std::map<int, std::string> summary_;
    std::map<int, bool> toggles_;
    bool treeDisplayOn_ = true;
    bool treeWindowOn_ = true;
    bool displayLocked_ = false;
    std::string lengthUnit_ = "mm";
    std::vector<std::shared_ptr<SimFeature>> features_;
    std::map<std::string, SimFeature*> names_;  // by upper-cased name
    std::map<int, SimFeature*> ids_;
    std::map<std::string, int> lastInstance_;   // by upper-cased component base name
    std::vector<std::shared_ptr<SimSwComponent>> components_;
    int nextId_ = 1;
    std::vector<double> material_ = DefaultMaterialValues();
    std::weak_ptr<SimSketch> activeSketch_;
    bool addToDB_ = false;
    bool displayWhenAdded_ = true;
    std::vector<SwSelection> selection_;
    std::vector<std::vector<SwSelection>> suspended_;
    bool geometryDirty_ = true;
    bool geometryGrown_ = false;
    std::vector<const SimFeature*> builtSolids_;  // the solid features of the last build, in order
    std::shared_ptr<SimBody> firstBody_;          // the part's first body in that build
    std::vector<std::shared_ptr<SimFeature>> walk_;
    bool walkDirty_ = true;
    std::vector<std::shared_ptr<SimBody>> bodies_;              // the current bodies, in order
    std::map<int, std::shared_ptr<SimBody>> bodyStore_;         // by the id of the feature that started them
    SwNamedView namedView_;
};

// The simulation's document behind a handle; empty for any other.
std::shared_ptr<SimModelDoc> SimDocOf(const std::shared_ptr<IModelDoc2>& model);

class SimPartDoc : public SimModelDoc, public IPartDoc {
public:
    explicit SimPartDoc(std::shared_ptr<SwRuntime> runtime) : SimModelDoc(swDocPART, std::move(runtime)) {}
    bool ReorderFeature(const std::string& feature, const std::string& moveAfter) override;
    std::vector<std::shared_ptr<IBody2>> GetBodies2(int type, bool visibleOnly) override;
};

class SimAssemblyDoc : public SimModelDoc, public IAssemblyDoc {
public:
    explicit SimAssemblyDoc(std::shared_ptr<SwRuntime> runtime) : SimModelDoc(swDocASSEMBLY, std::move(runtime)) {}
    std::shared_ptr<IComponent2> AddComponent4(const std::string& fileName, const std::string& configuration, double x,
                                               double y, double z) override;
    // Faults: "IAssemblyDoc.FixComponent".
    void FixComponent() override;
    // Bulk add and the closing call (SimAssemblyBulk.cpp). Faults: "IAssemblyDoc.AddComponents3".
    std::vector<std::shared_ptr<IComponent2>> AddComponents3(const std::vector<std::string>& names,
                                                             const std::vector<double>& transforms,
                                                             const std::vector<std::string>& coordinateSystemNames) override;
    void EndPlacement(bool value) override;
    bool CompConfigProperties4(int suppression, int solving, bool visible, bool featureDetails,
                               const std::string& configuration, bool excludeFromBom) override;

private:
    std::vector<std::shared_ptr<SimSwComponent>> SelectedComponents() const;
};

// A new, empty document of the type; empty for a type that is neither part nor assembly.
std::shared_ptr<SimModelDoc> MakeSimDocument(int type, std::shared_ptr<SwRuntime> runtime);

}  // namespace sim
