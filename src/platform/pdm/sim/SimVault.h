#pragma once
// A simulated vault server on a folder: the vault file's content with the look-ups a server keeps
// (projects and documents by name, sub-projects in vault order), the faults tests place on its calls,
// and the client that hands out connections to it.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/pdm/Pdmw.h"
#include "platform/pdm/sim/VaultData.h"

namespace sim {

class SimVault {
public:
    // An empty vault kept in memory only (tests fill Data and call Reindex).
    SimVault() = default;
    // The vault of the folder's vault file; sim::EJsonFileFormat when it cannot be read.
    explicit SimVault(std::filesystem::path folder);

    static std::filesystem::path FileOf(const std::filesystem::path& folder) { return folder / kVaultFileName; }

    const std::filesystem::path& Folder() const { return folder_; }
    VaultData& Data() { return data_; }
    const VaultData& Data() const { return data_; }
    // Rebuilds the look-ups after Data was changed.
    void Reindex();
    // Writes the vault file (atomically); nothing for a vault kept in memory.
    void Save() const;

    // Indexes into Data().Projects: the top level and a project's sub-projects, in vault order.
    const std::vector<int>& SubProjectsOf(int project) const { return children_[static_cast<std::size_t>(project)]; }
    std::optional<int> ProjectIndex(const std::string& name) const;
    // The project and document index of the first document of that name (any case).
    std::optional<std::pair<int, int>> DocumentIndex(const std::string& name) const;
    std::optional<int> UserIndex(const std::string& name) const;

    // The stored file of a document: inside the folder, or sim::EJsonFileFormat.
    std::filesystem::path StoredFile(const VaultDocument& document) const;

    // From now on the call of that member (a typed call or its late-bound name) raises EPdmwError with
    // the message, as a failing server does; an empty message removes the fault.
    void SetFault(const std::string& member, const std::string& message);
    // Raises the fault placed on the member, if any.
    void CheckFault(const std::string& member) const;

private:
    std::filesystem::path folder_;
    VaultData data_;
    std::vector<std::vector<int>> children_;  // by project index
    std::map<std::string, int> projects_;      // by upper-cased name
    std::map<std::string, std::pair<int, int>> documents_;
    std::map<std::string, int> users_;
    std::map<std::string, std::string> faults_;
};

// The simulated vault client: every connection reaches the one vault.
class SimPdmwClient : public IPDMWClient {
public:
    explicit SimPdmwClient(std::shared_ptr<SimVault> vault) : vault_(std::move(vault)) {}
    std::shared_ptr<IPDMWConnection> CreateConnection() override;
    SimVault& Vault() { return *vault_; }

private:
    std::shared_ptr<SimVault> vault_;
};

// Log-in answers of the simulated server besides 0.
inline constexpr int kPdmwLoginUnknownServer = 1;
inline constexpr int kPdmwLoginRefused = 2;  // unknown user or wrong password
inline constexpr int kPdmwLoginWrongPorts = 3;

}  // namespace sim
