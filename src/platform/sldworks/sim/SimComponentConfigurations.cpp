// A simulated component in the assembly's configurations: its suppression, stored as its "Reference"
// feature's (so files keep it), and the configuration of its document it shows, its own in the
// assembly's first configuration and in every configuration that has none of its own. A configuration
// being added starts as a copy of the active one.
#include "platform/sldworks/sim/SimModelDoc.h"
#include "rtl/Strings.h"

namespace sim {

namespace {

// Null when the component has no feature or the feature has no document; callers test for this
// before they use either.
std::shared_ptr<SimModelDoc> assemblyOf(const SimSwComponent& component)
{
    auto feature = component.Feature();
    return feature ? feature->Document() : nullptr;
}

// The assembly's first configuration: there the component's own configuration is set.
bool isFirstConfiguration(const SimModelDoc& assembly, const std::string& name)
{
    return !assembly.Configurations().empty() && rtl::SameText(assembly.Configurations().front(), name);
}

}  // namespace

// Looks for an entry under the active assembly configuration's upper-cased name and falls back to
// configuration_, which also serves a component without an assembly.
std::string SimSwComponent::ReferencedConfiguration()
{
    auto assembly = assemblyOf(*this);
    if (!assembly)
        return configuration_;
    auto own = configurationIn_.find(rtl::UpperCase(assembly->ActiveConfigurationName()));
    return own == configurationIn_.end() ? configuration_ : own->second;
}

bool SimSwComponent::SetReferencedConfiguration(const std::string& configuration)
{
    auto assembly = assemblyOf(*this);
    if (assembly && assembly->Runtime()->Faults().Refused("IComponent2.SetReferencedConfiguration", configuration))
        return false;
    if (!model_)
        return false;
    // The document's own spelling is stored rather than the caller's; an unknown name changes
    // nothing.
    const std::string known = model_->ConfigurationNamed(configuration);
    if (known.empty())
        return false;
    // In the first configuration the fallback itself is written, so configurations without an
    // entry show the change too. In a later one just that configuration's entry changes.
    if (!assembly || isFirstConfiguration(*assembly, assembly->ActiveConfigurationName()))
        configuration_ = known;
    else
        SetConfigurationIn(assembly->ActiveConfigurationName(), known);
    return true;
}

void SimSwComponent::SetConfigurationIn(const std::string& assemblyConfiguration, const std::string& configuration)
{
    // A value equal to the fallback is not stored: with fallback "A", setting "A" removes the
    // entry, and that configuration then follows later changes of the fallback.
    if (configuration == configuration_)
        configurationIn_.erase(rtl::UpperCase(assemblyConfiguration));
    else
        configurationIn_[rtl::UpperCase(assemblyConfiguration)] = configuration;
}

void SimSwComponent::ForgetConfigurationIn(const std::string& assemblyConfiguration)
{
    configurationIn_.erase(rtl::UpperCase(assemblyConfiguration));
}

// Acts on the assembly's active configuration alone, through the component's feature. The
// component and the state are checked before the fault is consulted, so bad arguments give their
// own codes.
int SimSwComponent::SetSuppression2(int state)
{
    auto feature = Feature();
    auto assembly = assemblyOf(*this);
    if (!assembly)
        return kSwSuppressionBadComponent;
    if (state != kSwComponentSuppressed && state != kSwComponentFullyResolved && state != kSwComponentResolved)
        return kSwSuppressionBadState;
    if (assembly->Runtime()->Faults().Refused("IComponent2.SetSuppression2", Name2()))
        return kSwSuppressionChangeFailed;
    // Both resolved states become the same unsuppressed feature, so GetSuppression2 answers fully
    // resolved after either.
    const int featureState = state == kSwComponentSuppressed ? kSwSuppressFeature : kSwUnSuppressFeature;
    return assembly->SetSuppression(feature, featureState, kSwThisConfiguration, {}) ? kSwSuppressionChanged
                                                                                   : kSwSuppressionChangeFailed;
}

int SimSwComponent::GetSuppression2()
{
    auto feature = Feature();
    auto assembly = assemblyOf(*this);
    // The assembly is tested first because the feature may be null without it; such a component
    // counts as fully resolved.
    return assembly && feature->SuppressedInConfiguration(assembly->ActiveConfigurationName()) ? kSwComponentSuppressed
                                                                                             : kSwComponentFullyResolved;
}

// Must run while the configuration to copy from is still active: activeConfiguration_ is the
// source here, and ReferencedConfiguration below reads it as well.
void SimModelDoc::InheritConfigurationStates(const std::string& name, int options)
{
    const std::string from = rtl::UpperCase(activeConfiguration_);
    const std::string to = rtl::UpperCase(name);
    // The lambda receives itself as an argument so that it can recurse into subfeatures at any
    // depth.
    auto inherit = [&](const auto& self, const std::vector<std::shared_ptr<SimFeature>>& level) -> void {
        for (const auto& feature : level) {
            if (feature->suppressedIn_.count(from) != 0)
                feature->suppressedIn_.insert(to);
            self(self, feature->subFeatures_);
        }
    };
    inherit(inherit, features_);
    for (const auto& component : components_) {
        component->SetConfigurationIn(name, component->ReferencedConfiguration());
        // This option suppresses the components in the new configuration on top of what was
        // inherited; the source configuration keeps its states.
        if ((options & kSwConfigOptionSuppressComponents) != 0) {
            if (auto feature = component->Feature())
                feature->suppressedIn_.insert(to);
        }
    }
}

void SimModelDoc::ForgetComponentConfigurations(const std::string& name)
{
    for (const auto& component : components_)
        component->ForgetConfigurationIn(name);
}

}  // namespace sim
