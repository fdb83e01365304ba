#pragma once
// The simulated registry's contents: one tree of keys per root, held in memory and, when the store is
// tied to a file, saved to it after every change (see docs/registry.md for the file's format).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/registry/Registry.h"

namespace sim {

struct RegistryValue {
    TRegDataType Type = rdUnknown;
    int Dword = 0;                    // rdInteger
    std::string Text;                 // rdString, rdExpandString
    std::vector<std::uint8_t> Bytes;  // rdBinary
};

// A key keeps the spelling its name was created with; lookups ignore case. Sub-keys and values are
// kept in case-insensitive name order so that the saved file does not depend on the order of writes.
struct RegistryKeyNode {
    std::string Name;
    std::vector<RegistryKeyNode> Keys;
    std::vector<std::pair<std::string, RegistryValue>> Values;

    RegistryKeyNode* FindKey(const std::string& name);
    const RegistryKeyNode* FindKey(const std::string& name) const;
    RegistryKeyNode& AddKey(const std::string& name);  // the existing key when there is one
    bool RemoveKey(const std::string& name);
    const RegistryValue* FindValue(const std::string& name) const;
    void SetValue(const std::string& name, RegistryValue value);
    bool RemoveValue(const std::string& name);
};

using RegistryKeyPath = std::vector<std::string>;  // key names below a root
using RegistryReporter = std::function<void(const std::string&)>;

class RegistryStore {
public:
    // A store that lives only as long as the program (for tests).
    static std::shared_ptr<RegistryStore> InMemory();
    // A store tied to a file. A missing file gives an empty registry, created on the first change. A
    // file that cannot be read or is damaged is reported through `report` (standard error when empty),
    // renamed out of the way and never written over; the store then starts empty. A path that names
    // no regular file (a folder, a device, a FIFO) or that cannot be looked at is reported the same
    // way but left alone, and no change is saved in this session. A link to a regular file is read
    // and written through.
    static std::shared_ptr<RegistryStore> OpenFile(const std::filesystem::path& file,
                                                   const RegistryReporter& report = {});

    bool Persistent() const { return !file_.empty(); }
    const std::filesystem::path& File() const { return file_; }
    // What went wrong when the file was opened; empty when it loaded cleanly or did not exist yet.
    const std::string& LoadReport() const { return loadReport_; }
    // Where a damaged file was moved to; empty when nothing was moved.
    const std::filesystem::path& SetAsideFile() const { return setAside_; }

    // While refused, every access raises ERegistryException, as a registry denying access does.
    void SetAccessRefused(bool refused) { accessRefused_ = refused; }
    bool AccessRefused() const { return accessRefused_; }

    void CheckAccess() const;
    const RegistryKeyNode* FindKey(TRegRootKey root, const RegistryKeyPath& path) const;
    // Runs one change on a root's tree and saves it; when saving fails the tree is put back as it was
    // and ERegistryException reports why, so a change is either kept on disk or not made at all.
    void Modify(TRegRootKey root, const std::function<void(RegistryKeyNode&)>& change);

    // The contents as the registry file holds them, and the reverse (ERegistryException on bad text).
    std::string ToJsonText() const;
    void LoadJsonText(const std::string& text);

private:
    RegistryStore() = default;
    // Records why the file cannot be used and tells it; with aKeepFile the file stays where it is and
    // nothing is saved in this session, else it is set aside when it can be.
    void RefuseFile(const std::string& problem, bool aKeepFile, const RegistryReporter& report);
    void Save() const;
    RegistryKeyNode& RootNode(TRegRootKey root);

    std::map<TRegRootKey, RegistryKeyNode> roots_;
    std::filesystem::path file_;
    std::filesystem::path setAside_;
    std::string loadReport_;
    bool fileUnusable_ = false;
    bool accessRefused_ = false;
};

// The file a program's registry lives in: the file named by VANTREL_REGISTRY_FILE when it is set, else
// "vantrel/registry.json" in the user's configuration folder ($XDG_CONFIG_HOME, else ~/.config).
inline constexpr const char* kRegistryFileVariable = "VANTREL_REGISTRY_FILE";
// A registry is a few keys deep and a few kilobytes large; a file beyond either bound is damaged, and
// no key is created below this depth.
inline constexpr std::size_t kMaxRegistryKeyDepth = 64;
inline constexpr std::uintmax_t kMaxRegistryFileSize = 64u << 20;
std::filesystem::path DefaultRegistryFile();

// Root names as the file writes them ("HKEY_CURRENT_USER"); a root the file has no name for gives a
// made-up name for messages ("HKEY_80000004").
std::string RootKeyName(TRegRootKey root);
bool RootKeyHasName(TRegRootKey root);

}  // namespace sim
