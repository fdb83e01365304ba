#pragma once
// A simulated part or assembly document: its feature tree (names unique without regard to case),
// attributes, components, summary information and document preferences. Saving goes through the
// application the document belongs to.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/sldworks/SldWorks.h"
#include "platform/sldworks/sim/SimFeature.h"
#include "platform/sldworks/sim/SwRuntime.h"

namespace sim {

class SimSldWorks;

inline constexpr const char* kSwDefaultConfiguration = "Default";

class SimModelDoc : public IModelDoc2, public std::enable_shared_from_this<SimModelDoc> {
public:
    SimModelDoc(int type, std::shared_ptr<SwRuntime> runtime);

    int GetType() override { return type_; }
    std::string GetTitle() override { return title_; }
    bool SetTitle2(const std::string& title) override;
    std::string GetPathName() override { return path_; }
    int GetFeatureCount() override { return static_cast<int>(features_.size()); }
    std::shared_ptr<IFeature> FirstFeature() override;
    std::shared_ptr<IFeatureManager> FeatureManager() override;
    std::shared_ptr<IConfigurationManager> ConfigurationManager() override;
    std::shared_ptr<IModelDocExtension> Extension() override;
    bool Save3(int options, long& errors, long& warnings) override;
    std::string SummaryInfo(int field) override;
    void SetSummaryInfo(int field, const std::string& text) override { summary_[field] = text; }
    bool GetUserPreferenceToggle(int preference) override;
    bool SetUserPreferenceToggle(int preference, bool on) override;
    bool Rebuild(int options) override;
    bool ForceRebuild3(bool topOnly) override;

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
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }
    const std::string& ActiveConfigurationName() const { return activeConfiguration_; }
    const std::vector<std::string>& Configurations() const { return configurations_; }
    // Replaces the configurations (read from a file); `active` must be one of them.
    void SetConfigurations(std::vector<std::string> names, const std::string& active);
    const std::map<int, std::string>& Summary() const { return summary_; }
    const std::map<int, bool>& Toggles() const { return toggles_; }

    // The feature tree.
    const std::vector<std::shared_ptr<SimFeature>>& Features() const { return features_; }
    // Appends a feature under `parent` (the top level when empty). id 0 takes the next free id. Empty
    // when the name is empty or taken, or the id is in use.
    std::shared_ptr<SimFeature> AddFeature(const std::string& type, const std::string& name,
                                           const std::shared_ptr<SimFeature>& parent = {}, int id = 0);
    // Removes a feature. Its other sub-features take its place; attributes it owned lose their owner
    // and move to the top level; a component behind it leaves the assembly.
    bool DeleteFeature(const std::shared_ptr<SimFeature>& feature);
    std::shared_ptr<SimFeature> FindFeature(const std::string& name) const;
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

private:
    void Place(const std::shared_ptr<SimFeature>& feature, const std::shared_ptr<SimFeature>& parent);
    void Unplace(const std::shared_ptr<SimFeature>& feature);
    std::vector<std::shared_ptr<SimFeature>>& SiblingsOf(const SimFeature& feature);
    void CollectAttributes(const std::vector<std::shared_ptr<SimFeature>>& level,
                           std::vector<std::shared_ptr<SimAttribute>>& out) const;

    int type_;
    std::shared_ptr<SwRuntime> runtime_;
    std::weak_ptr<SimSldWorks> application_;
    std::string path_;
    std::string title_;
    bool readOnly_ = false;
    std::vector<std::string> configurations_{kSwDefaultConfiguration};
    std::string activeConfiguration_ = kSwDefaultConfiguration;
    std::map<int, std::string> summary_;
    std::map<int, bool> toggles_;
    std::vector<std::shared_ptr<SimFeature>> features_;
    std::map<std::string, SimFeature*> names_;  // by upper-cased name
    std::map<int, SimFeature*> ids_;
    std::map<std::string, int> lastInstance_;   // by upper-cased component base name
    std::vector<std::shared_ptr<SimSwComponent>> components_;
    int nextId_ = 1;
};

// The simulation's document behind a handle; empty for any other.
std::shared_ptr<SimModelDoc> SimDocOf(const std::shared_ptr<IModelDoc2>& model);

class SimPartDoc : public SimModelDoc, public IPartDoc {
public:
    explicit SimPartDoc(std::shared_ptr<SwRuntime> runtime) : SimModelDoc(swDocPART, std::move(runtime)) {}
};

class SimAssemblyDoc : public SimModelDoc, public IAssemblyDoc {
public:
    explicit SimAssemblyDoc(std::shared_ptr<SwRuntime> runtime) : SimModelDoc(swDocASSEMBLY, std::move(runtime)) {}
    std::shared_ptr<IComponent2> AddComponent4(const std::string& fileName, const std::string& configuration, double x,
                                               double y, double z) override;
};

// A new, empty document of the type; empty for a type that is neither part nor assembly.
std::shared_ptr<SimModelDoc> MakeSimDocument(int type, std::shared_ptr<SwRuntime> runtime);

}  // namespace sim
