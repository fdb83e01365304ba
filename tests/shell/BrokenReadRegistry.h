#pragma once
// A registry whose read of one value, half-way through the worker's own settings, fails with an error
// that is not the registry's own.
#include <stdexcept>
#include <string>

#include "platform/registry/sim/SimRegistry.h"

namespace testsupport {

class BrokenReadRegistry : public sim::SimRegistry {
public:
    using sim::SimRegistry::SimRegistry;
    int ReadInteger(const std::string& name) override
    {
        if (name == "FeatureTreeDisplayIndex")
            throw std::logic_error("the value cannot be decoded");
        return sim::SimRegistry::ReadInteger(name);
    }
};

}  // namespace testsupport
