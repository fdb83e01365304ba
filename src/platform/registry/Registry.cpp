#include "platform/registry/Registry.h"

#include <utility>

namespace {

TRegistryFactory& installedFactory() {
    static TRegistryFactory factory;
    return factory;
}

}  // namespace

TRegistryFactory SetRegistryFactory(TRegistryFactory factory) {
    return std::exchange(installedFactory(), std::move(factory));
}

std::unique_ptr<TRegistry> CreateRegistry() {
    const TRegistryFactory& factory = installedFactory();
    if (!factory) {
        throw ERegistryException("No registry has been chosen for this program");
    }
    auto registry = factory();
    if (!registry) {
        throw ERegistryException("The registry factory gave no registry");
    }
    return registry;
}
