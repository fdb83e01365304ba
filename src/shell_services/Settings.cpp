/*
 * Holds one settings store in a function-local static and lends it out as a plain pointer, which
 * callers must not delete.
 */
#include "shell_services/Settings.h"

#include <memory>

namespace {

std::unique_ptr<TGetInfoFromRegistry>& globalStore() {
    static std::unique_ptr<TGetInfoFromRegistry> store;
    return store;
}

}  // namespace

void InitializeSettingsStore() {
    auto store = std::make_unique<TGetInfoFromRegistry>();
    store->SetKey(kApplicationRegistryKey);
    // Installed only after SetKey has returned, so an exception there leaves the previous store in
    // place.
    globalStore() = std::move(store);
}

void FinalizeSettingsStore() { globalStore().reset(); }

TGetInfoFromRegistry* SettingsStore() { return globalStore().get(); }
