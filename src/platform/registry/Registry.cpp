#include "platform/registry/Registry.h"

rtl::ServiceSlot<TRegistryFactory>& RegistryFactorySlot()
{
    static rtl::ServiceSlot<TRegistryFactory> slot("registry");
    return slot;
}

std::unique_ptr<TRegistry> CreateRegistry()
{
    // Kept as a registry error: the settings code falls back to defaults on registry errors.
    const TRegistryFactory& factory = RegistryFactorySlot().Get();
    if (!factory)
        throw ERegistryException("No registry has been chosen for this program");
    auto registry = factory();
    if (!registry)
        throw ERegistryException("The registry factory gave no registry");
    return registry;
}
