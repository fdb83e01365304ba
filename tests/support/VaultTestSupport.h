#pragma once
// A simulated vault built in code for one test, its client installed for the test's scope. Password
// hashes use the lowest work factor a vault file allows, so that log-ins stay fast in the tests.
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/pdm/sim/SimVault.h"
#include "rtl/TextFile.h"

namespace test_support {

inline sim::VaultDocument VaultDoc(std::string name, std::vector<std::string> configurations, std::string file = {})
{
    if (file.empty())
        file = name;
    return sim::VaultDocument{std::move(name), std::move(configurations), std::move(file)};
}

inline sim::VaultProject VaultProject(std::string name, std::string parent = {}, std::vector<sim::VaultDocument> documents = {})
{
    return sim::VaultProject{std::move(name), std::move(parent), {}, std::move(documents), {}};
}

class VaultScope {
public:
    // A vault kept in memory (folder empty) or written into the folder, with the server "vaultsrv"
    // and the users "ann" (administrator, password "s3cret-A") and "bob" (password "hunter2-B").
    explicit VaultScope(std::vector<sim::VaultProject> projects, const std::filesystem::path& folder = {})
    {
        sim::VaultData data;
        data.Server = "vaultsrv";
        sim::SetVaultUser(data, "ann", true, "s3cret-A", sim::kVaultMinHashIterations);
        sim::SetVaultUser(data, "bob", false, "hunter2-B", sim::kVaultMinHashIterations);
        data.Projects = std::move(projects);
        if (!folder.empty()) {
            std::filesystem::create_directories(folder);
            rtl::WriteFileAtomic(sim::SimVault::FileOf(folder), sim::VaultFileText(data));
            vault_ = std::make_shared<sim::SimVault>(folder);
        } else {
            vault_ = std::make_shared<sim::SimVault>();
            vault_->Data() = std::move(data);
            vault_->Reindex();
        }
        client_ = std::make_shared<sim::SimPdmwClient>(vault_);
        previous_ = PdmwClientSlot().Install(client_);
    }
    ~VaultScope() { PdmwClientSlot().Install(previous_); }
    VaultScope(const VaultScope&) = delete;
    VaultScope& operator=(const VaultScope&) = delete;

    sim::SimVault& Vault() { return *vault_; }

private:
    std::shared_ptr<sim::SimVault> vault_;
    std::shared_ptr<sim::SimPdmwClient> client_;
    std::shared_ptr<IPDMWClient> previous_;
};

}  // namespace test_support
