/*
 * Answers, for one simulated application, which calls should fail, which attribute definitions are
 * registered and which sketches have a forced feature-use code. Tests fill the tables and the
 * simulated objects query them by name. Definition and sketch names match without regard to case,
 * while the keys of faults must match exactly.
 */
#include "platform/sldworks/sim/SwRuntime.h"

#include "rtl/Exception.h"
#include "rtl/Strings.h"

namespace sim {

SwFault SwFaults::Check(const std::string& call, const std::string& argument) const
{
    // A narrowed entry hides the call's own even when its fault is None: with "A" set to Refuse
    // and "A:x" set to None, Check("A", "x") gives None while Check("A", "y") gives Refuse.
    auto found = argument.empty() ? faults_.end() : faults_.find(call + ":" + argument);
    if (found == faults_.end())
        found = faults_.find(call);
    if (found == faults_.end())
        return SwFault::None;
    const Entry& entry = found->second;
    if (entry.Fault == SwFault::Raise)
        throw rtl::Exception(entry.RaiseText.empty() ? "The call " + call + " failed" : entry.RaiseText);
    return entry.Fault;
}

bool SwDefinitionData::SameAs(const SwDefinitionData& other) const
{
    if (!rtl::SameText(Name, other.Name) || Parameters.size() != other.Parameters.size())
        return false;
    for (std::size_t i = 0; i < Parameters.size(); ++i) {
        if (!rtl::SameText(Parameters[i].Name, other.Parameters[i].Name) || Parameters[i].Type != other.Parameters[i].Type)
            return false;
    }
    return true;
}

int SwDefinitionData::ParameterIndex(const std::string& name) const
{
    for (std::size_t i = 0; i < Parameters.size(); ++i) {
        if (rtl::SameText(Parameters[i].Name, name))
            return static_cast<int>(i);
    }
    return -1;
}

std::shared_ptr<const SwDefinitionData> SwRuntime::Registered(const std::string& name) const
{
    for (const auto& definition : definitions_) {
        if (rtl::SameText(definition->Name, name))
            return definition;
    }
    return nullptr;
}

std::shared_ptr<const SwDefinitionData> SwRuntime::Register(std::shared_ptr<const SwDefinitionData> definition)
{
    // The definition must not be null, as its name is read at once. Handing back the registered
    // object lets equal registrations share one definition.
    if (auto existing = Registered(definition->Name))
        return existing->SameAs(*definition) ? existing : nullptr;
    definitions_.push_back(std::move(definition));
    return definitions_.back();
}

}  // namespace sim

namespace sim {

void SwRuntime::ForceFeatureUse(const std::string& sketchName, long code)
{
    forcedFeatureUse_[rtl::UpperCase(sketchName)] = code;
}

std::optional<long> SwRuntime::ForcedFeatureUse(const std::string& sketchName) const
{
    // The sketch's own entry wins; the entry under the empty key, which stands for every sketch,
    // is tried second.
    for (const std::string& key : {rtl::UpperCase(sketchName), std::string()}) {
        if (auto found = forcedFeatureUse_.find(key); found != forcedFeatureUse_.end())
            return found->second;
    }
    return std::nullopt;
}

}  // namespace sim
