#pragma once
// The content of a simulated vault: its server name, users (each with a salted password hash, never the
// password), projects in vault order (each naming its parent, so sub-projects keep that order), their
// documents with configurations and stored files, and the administrator-defined properties. Kept in the
// vault folder's file "vault.json" (docs/pdm-vault.md).
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sim {

// PBKDF2-HMAC-SHA-256 of a password with its salt; salt and hash as lower-case hexadecimal.
struct VaultPasswordHash {
    std::string Salt;
    int Iterations = 0;
    std::string Hash;
};

struct VaultUser {
    std::string Name;
    bool Administrator = false;
    VaultPasswordHash Password;
};

struct VaultDocument {
    std::string Name;
    std::vector<std::string> Configurations;
    std::string File;  // the stored file, a name inside the vault folder
};

struct VaultProject {
    std::string Name;
    std::string Parent;  // empty for a top-level project
    std::string Description;
    std::vector<VaultDocument> Documents;
    std::vector<std::pair<std::string, int>> Access;  // user name and access level, in the order granted
};

struct VaultProperty {
    std::string Name;
    std::string Value;
};

struct VaultData {
    std::string Server;
    std::vector<VaultUser> Users;
    std::vector<VaultProject> Projects;
    std::vector<VaultProperty> Properties;
};

inline constexpr const char* kVaultFileName = "vault.json";
// The work factor of new password hashes, and the range a vault file may state.
inline constexpr int kVaultHashIterations = 600000;
inline constexpr int kVaultMinHashIterations = 1000;
inline constexpr int kVaultMaxHashIterations = 10000000;

// Reads a vault file's text; sim::EJsonFileFormat naming the place of the fault. User and project names
// are unique without regard to case; a parent is a project listed before its sub-projects; a stored
// file is a relative name that stays inside the folder.
VaultData VaultFromText(std::string_view bytes);
std::string VaultFileText(const VaultData& vault);

// A fresh random salt and the hash of the password with it.
VaultPasswordHash HashVaultPassword(const std::string& password, int iterations = kVaultHashIterations);
// Whether the password gives the stored hash (compared in constant time).
bool VaultPasswordMatches(const VaultPasswordHash& stored, const std::string& password);

// Adds the user, or replaces the one of that name (any case), with a new hash of the password.
void SetVaultUser(VaultData& vault, const std::string& name, bool administrator, const std::string& password,
                  int iterations = kVaultHashIterations);

}  // namespace sim
