#pragma once
// The accessor over a simulated registry store, and the means to make a store the program's registry.
#include <memory>

#include "platform/registry/Registry.h"
#include "platform/registry/sim/RegistryStore.h"

namespace sim {

class SimRegistry : public TRegistry {
public:
    explicit SimRegistry(std::shared_ptr<RegistryStore> store);

    TRegRootKey RootKey() const override { return root_; }
    void SetRootKey(TRegRootKey root) override;
    bool OpenKey(const std::string& key, bool canCreate) override;
    void CloseKey() override;
    std::string CurrentPath() const override;

    bool ValueExists(const std::string& name) override;
    TRegDataType GetDataType(const std::string& name) override;
    int ReadInteger(const std::string& name) override;
    std::string ReadString(const std::string& name) override;
    std::vector<std::uint8_t> ReadBinaryData(const std::string& name) override;
    void WriteInteger(const std::string& name, int value) override;
    void WriteString(const std::string& name, const std::string& value) override;
    void WriteExpandString(const std::string& name, const std::string& value) override;
    void WriteBinaryData(const std::string& name, const std::vector<std::uint8_t>& data) override;
    bool DeleteValue(const std::string& name) override;
    bool DeleteKey(const std::string& key) override;

private:
    RegistryKeyPath Resolve(const std::string& key) const;
    const RegistryKeyNode& OpenNode() const;
    const RegistryValue& ExistingValue(const std::string& name, TRegDataType wanted1, TRegDataType wanted2) const;
    void Write(const std::string& name, RegistryValue value);

    std::shared_ptr<RegistryStore> store_;
    TRegRootKey root_ = rkCurrentUser;
    bool open_ = false;
    RegistryKeyPath path_;
};

// Makes every accessor that CreateRegistry hands out work on `store`; returns the factory it replaced.
TRegistryFactory UseRegistryStore(std::shared_ptr<RegistryStore> store);

// Makes a store the program's registry for one scope (a test's), then puts the previous choice back.
class ScopedRegistry {
public:
    explicit ScopedRegistry(std::shared_ptr<RegistryStore> store = RegistryStore::InMemory());
    ~ScopedRegistry();
    ScopedRegistry(const ScopedRegistry&) = delete;
    ScopedRegistry& operator=(const ScopedRegistry&) = delete;

    RegistryStore& Store() { return *store_; }

private:
    std::shared_ptr<RegistryStore> store_;
    TRegistryFactory previous_;
};

}  // namespace sim
