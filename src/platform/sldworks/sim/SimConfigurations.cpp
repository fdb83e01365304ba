// A simulated document's configurations (adding, showing, deleting; what each was added with) and the
// custom properties of each configuration and of the document itself.
#include <algorithm>

#include "platform/sldworks/sim/SimModelDoc.h"
#include "platform/sldworks/sim/detail/SimManagers.h"
#include "rtl/Strings.h"

namespace sim {

namespace {

// Holds the document and a name, not a copy of the data: each query looks the configuration up
// again, so once it is deleted the comment and alternate name come from the empty default. The
// shared pointer keeps the document alive as long as the handle.
class SimConfiguration : public IConfiguration {
public:
    SimConfiguration(std::shared_ptr<SimModelDoc> document, std::string name)
        : document_(std::move(document)), name_(std::move(name))
    {
    }
    std::string GetName() override { return name_; }
    std::shared_ptr<IComponent2> GetRootComponent3(bool /*resolve*/) override
    {
        // Only an assembly has a root component; each call makes a new object for it.
        if (document_->GetType() != swDocASSEMBLY)
            return nullptr;
        return std::make_shared<SimRootComponent>(document_);
    }
    std::string Comment() override { return document_->ConfigurationInfo(name_).Comment; }
    std::string AlternateName() override { return document_->ConfigurationInfo(name_).AlternateName; }
    std::vector<std::string> GetDisplayStates() override { return {SimModelDoc::DisplayStateOf(name_)}; }
    void FinishEdits(int first, int second) override
    {
        document_->Runtime()->Call("FinishEdits(" + std::to_string(first) + ", " + std::to_string(second) + ") " +
                                   name_ + "@" + document_->Title());
    }

private:
    std::shared_ptr<SimModelDoc> document_;
    std::string name_;
};

// The key form of the per-configuration maps and of the features' suppressedIn_ sets, so "Default"
// and "DEFAULT" share one entry. The empty name stays empty and keys the document's own
// properties.
std::string upper(const std::string& name)
{
    return rtl::UpperCase(name);
}

}  // namespace

// Lets other source files make the handle, whose class is local to this one. The name is not
// checked here.
std::shared_ptr<IConfiguration> MakeSimConfiguration(std::shared_ptr<SimModelDoc> document, std::string name)
{
    return std::make_shared<SimConfiguration>(std::move(document), std::move(name));
}

std::shared_ptr<IConfiguration> SimConfigurationManager::ActiveConfiguration()
{
    return MakeSimConfiguration(document_, document_->ActiveConfigurationName());
}

// --- configurations ---

std::string SimModelDoc::ConfigurationNamed(const std::string& name) const
{
    // Finds a name without regard to case and returns it as stored: asking for "default" gives
    // "Default". An empty result means there is no such configuration.
    for (const std::string& known : configurations_) {
        if (rtl::SameText(known, name))
            return known;
    }
    return {};
}

const SwConfigurationInfo& SimModelDoc::ConfigurationInfo(const std::string& name) const
{
    // Static, so that the returned reference stays valid when the configuration has no stored
    // info.
    static const SwConfigurationInfo none;
    auto found = configurationInfo_.find(upper(name));
    return found == configurationInfo_.end() ? none : found->second;
}

void SimModelDoc::SetConfigurationInfo(const std::string& name, const SwConfigurationInfo& info)
{
    // Info equal to the default is removed instead of stored; ConfigurationInfo then returns the
    // same values for it.
    if (info == SwConfigurationInfo{})
        configurationInfo_.erase(upper(name));
    else
        configurationInfo_[upper(name)] = info;
}

// For "Default" this gives "<Default>_Display State 1".
std::string SimModelDoc::DisplayStateOf(const std::string& configuration)
{
    return "<" + configuration + ">_Display State 1";
}

std::shared_ptr<IConfiguration> SimModelDoc::GetConfigurationByName(const std::string& name)
{
    const std::string known = ConfigurationNamed(name);
    return known.empty() ? nullptr : MakeSimConfiguration(shared_from_this(), known);
}

bool SimModelDoc::AddConfiguration3(const std::string& name, const std::string& comment,
                                    const std::string& alternateName, int options)
{
    // The fault is consulted last, so an empty or already used name fails without reaching it.
    // Names that differ only in case count as the same.
    if (name.empty() || !ConfigurationNamed(name).empty() || runtime_->Faults().Refused("IModelDoc2.AddConfiguration3"))
        return false;
    SwConfigurationInfo info;
    info.Comment = comment;
    info.AlternateName = alternateName;
    info.Options = options;
    // Has to come before activeConfiguration_ changes, since the new configuration copies the
    // states of the one active until now.
    InheritConfigurationStates(name, options);
    configurations_.push_back(name);
    SetConfigurationInfo(name, info);
    activeConfiguration_ = name;
    GeometryChanged();
    return true;
}

bool SimModelDoc::AddConfiguration2(const std::string& name, const std::string& comment,
                                    const std::string& alternateName, bool suppressNewFeatures,
                                    bool hideNewComponents, bool minimalFeatureManager, bool inheritProperties,
                                    int options)
{
    if (name.empty() || !ConfigurationNamed(name).empty() || runtime_->Faults().Refused("IModelDoc2.AddConfiguration2"))
        return false;
    // The values are given by position, so their order must match the fields of
    // SwConfigurationInfo. AddConfiguration3 leaves the four flags at their defaults.
    SwConfigurationInfo info{comment,           alternateName,         options,          suppressNewFeatures,
                             hideNewComponents, minimalFeatureManager, inheritProperties};
    // As in AddConfiguration3, the states are inherited before the new configuration becomes the
    // active one.
    InheritConfigurationStates(name, options);
    configurations_.push_back(name);
    SetConfigurationInfo(name, info);
    activeConfiguration_ = name;
    GeometryChanged();
    return true;
}

bool SimModelDoc::ShowConfiguration2(const std::string& name)
{
    const std::string known = ConfigurationNamed(name);
    if (known.empty() || runtime_->Faults().Refused("IModelDoc2.ShowConfiguration2"))
        return false;
    // The stored spelling is kept, which lets DeleteConfiguration2 compare names exactly.
    activeConfiguration_ = known;
    GeometryChanged();  // suppression may differ in the active configuration
    return true;
}

bool SimModelDoc::DeleteConfiguration2(const std::string& name)
{
    const std::string known = ConfigurationNamed(name);
    // The active configuration cannot be deleted; another must be shown first.
    if (known.empty() || known == activeConfiguration_ ||
        runtime_->Faults().Refused("IModelDoc2.DeleteConfiguration2"))
        return false;
    // Both known and key are copies, so they remain usable after the list entry they came from is
    // erased.
    const std::string key = upper(known);
    std::erase(configurations_, known);
    configurationInfo_.erase(key);
    customProperties_.erase(key);
    // A configuration added later under the name starts without the old one's suppressions.
    auto forget = [&](const auto& self, const std::vector<std::shared_ptr<SimFeature>>& level) -> void {
        for (const auto& feature : level) {
            feature->suppressedIn_.erase(key);
            self(self, feature->subFeatures_);
        }
    };
    forget(forget, features_);
    ForgetComponentConfigurations(known);
    return true;
}

// Replaces the whole list, dropping the info and custom properties of configurations not in it and
// keeping those of names that remain, whatever their case.
void SimModelDoc::SetConfigurations(std::vector<std::string> names, const std::string& active)
{
    auto dropped = [&](const auto& entry) {
        // The empty key holds the document's own custom properties, which belong to no
        // configuration and must survive.
        return !entry.first.empty() &&
               std::none_of(names.begin(), names.end(), [&](const std::string& n) { return upper(n) == entry.first; });
    };
    std::erase_if(configurationInfo_, dropped);
    std::erase_if(customProperties_, dropped);
    // The names are moved only now because the dropped test above still reads them.
    configurations_ = std::move(names);
    activeConfiguration_ = active;
    GeometryChanged();  // suppression may differ in the active configuration
}

// --- custom properties ---

SwCustomProperties* SimModelDoc::CustomProperties(const std::string& configuration)
{
    if (!configuration.empty() && ConfigurationNamed(configuration).empty())
        return nullptr;
    // Creates an empty store on first use, so a null result always means an unknown configuration.
    // The empty name gives the document's own store.
    return &customProperties_[upper(configuration)];
}

const SwCustomProperties& SimModelDoc::CustomPropertiesOf(const std::string& configuration) const
{
    // Reading goes through a shared empty store and adds no entry to the map, unlike
    // CustomProperties.
    static const SwCustomProperties none;
    auto found = customProperties_.find(upper(configuration));
    return found == customProperties_.end() ? none : found->second;
}

std::vector<std::string> SimModelDoc::GetCustomInfoNames2(const std::string& configuration)
{
    return CustomPropertiesOf(configuration).Names();
}

int SimModelDoc::GetCustomInfoCount2(const std::string& configuration)
{
    return static_cast<int>(CustomPropertiesOf(configuration).Items().size());
}

bool SimModelDoc::AddCustomInfo3(const std::string& configuration, const std::string& name, int type,
                                 const std::string& value)
{
    if (runtime_->Faults().Refused("IModelDoc2.AddCustomInfo3", name))
        return false;
    SwCustomProperties* properties = CustomProperties(configuration);
    // False for an unknown configuration as well as for an empty or already used property name; an
    // existing value is not overwritten.
    return properties && properties->Add({name, type, value});
}

bool SimModelDoc::DeleteCustomInfo2(const std::string& configuration, const std::string& name)
{
    if (runtime_->Faults().Refused("IModelDoc2.DeleteCustomInfo2", name))
        return false;
    SwCustomProperties* properties = CustomProperties(configuration);
    return properties && properties->Delete(name);
}

}  // namespace sim
