#pragma once
// What one simulated SolidWorks application shares with its documents: the faults tests inject, the
// log of problems (files that could not be read), the log of calls that change nothing the simulation
// keeps, and the registered attribute definitions.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace sim {

// Refuse: the call fails as it reports failure. Ignore: it reports success and does nothing (only where
// docs/solidworks-documents.md says so). Raise: it raises rtl::Exception.
enum class SwFault { None, Refuse, Ignore, Raise };

// Injected failures, by call name ("IParameter.SetStringValue2"), optionally narrowed to one argument
// ("IParameter.SetStringValue2:SwElementName"). docs/solidworks-documents.md lists the calls.
class SwFaults {
public:
    // A Raise fault raises with raiseText when one is given (the text a lost connection gives, say).
    void Set(const std::string& call, SwFault fault, std::string raiseText = {})
    {
        faults_[call] = {fault, std::move(raiseText)};
    }
    void Clear(const std::string& call) { faults_.erase(call); }
    void ClearAll() { faults_.clear(); }
    // Some fault is set: callers on hot paths ask this before they build a call's name.
    bool Any() const { return !faults_.empty(); }
    // The fault set for the call; raises rtl::Exception for Raise. The fault narrowed to the argument
    // wins over the call's own.
    SwFault Check(const std::string& call, const std::string& argument = {}) const;
    bool Refused(const std::string& call, const std::string& argument = {}) const
    {
        return Check(call, argument) == SwFault::Refuse;
    }

private:
    struct Entry {
        SwFault Fault = SwFault::None;
        std::string RaiseText;
    };
    std::map<std::string, Entry> faults_;
};

struct SwParameterDef {
    std::string Name;
    int Type = 0;
};

// An attribute definition's content. Two definitions are the same when their names and their
// parameters (names and types, in order) are equal without regard to case.
struct SwDefinitionData {
    std::string Name;
    std::vector<SwParameterDef> Parameters;

    bool SameAs(const SwDefinitionData& other) const;
    // The parameter's index; -1 when the definition has none of that name.
    int ParameterIndex(const std::string& name) const;
};

class SwRuntime {
public:
    SwFaults& Faults() { return faults_; }
    const SwFaults& Faults() const { return faults_; }

    void Log(std::string line) { log_.push_back(std::move(line)); }
    const std::vector<std::string>& LogLines() const { return log_; }
    void Call(std::string line) { calls_.push_back(std::move(line)); }
    const std::vector<std::string>& Calls() const { return calls_; }

    // The code a sketch's feature-use check gives instead of its own: for the sketch of that name
    // (without regard to case), or for every sketch with an empty name.
    void ForceFeatureUse(const std::string& sketchName, long code);
    void ClearForcedFeatureUse() { forcedFeatureUse_.clear(); }
    std::optional<long> ForcedFeatureUse(const std::string& sketchName) const;

    // The registered definition of that name; empty when none is.
    std::shared_ptr<const SwDefinitionData> Registered(const std::string& name) const;
    // Registers the definition, or hands back the registered one when it is the same; empty when a
    // definition of that name with other parameters is registered.
    std::shared_ptr<const SwDefinitionData> Register(std::shared_ptr<const SwDefinitionData> definition);

private:
    SwFaults faults_;
    std::vector<std::string> log_;
    std::vector<std::string> calls_;
    std::vector<std::shared_ptr<const SwDefinitionData>> definitions_;
    std::map<std::string, long> forcedFeatureUse_;  // by upper-cased sketch name
};

}  // namespace sim
