/*
 * Gives the settings code an accessor on a shared RegistryStore. An accessor remembers its root
 * and the names of its open key, not a pointer, and looks the key up again for each operation,
 * because changes can move nodes and another accessor on the same store may delete the key. Reads
 * go from OpenNode to the value, while writes and deletions first check that their target exists
 * and then hand a small change to Modify. UseRegistryStore and ScopedRegistry connect a store to
 * CreateRegistry.
 */
#include "platform/registry/sim/SimRegistry.h"

#include <utility>

#include "rtl/TextFile.h"

namespace sim {

namespace {

// The reverse of Resolve for display: {"Software", "App"} gives Software\App, and an empty path
// gives an empty text.
std::string joinPath(const RegistryKeyPath& path) {
    std::string text;
    for (const std::string& name : path) {
        if (!text.empty()) text += '\\';
        text += name;
    }
    return text;
}

// The saved file is JSON, which cannot hold other bytes. Checking here names the faulty text;
// otherwise the change would fail later, while being saved.
void checkText(const std::string& what, const std::string& text) {
    if (!rtl::IsValidUtf8(text)) {
        throw ERegistryException(what + " is not valid UTF-8 text");
    }
}

}  // namespace

SimRegistry::SimRegistry(std::shared_ptr<RegistryStore> store) : store_(std::move(store)) {}

void SimRegistry::SetRootKey(TRegRootKey root) {
    // A root the file cannot name would be saved and then refused as damage at the next start.
    if (!RootKeyHasName(root)) {
        throw ERegistryException("The registry root " + RootKeyName(root) + " is not one the registry keeps");
    }
    CloseKey();
    root_ = root;
}

// With Software open, "App\\Fonts\" gives Software, App, Fonts, because empty parts are dropped;
// "\App" gives just App. An empty key gives the open key itself, or the root when none is open.
RegistryKeyPath SimRegistry::Resolve(const std::string& key) const {
    RegistryKeyPath path;
    if (open_ && (key.empty() || key.front() != '\\')) {
        path = path_;
    }
    std::size_t start = 0;
    while (start <= key.size()) {
        std::size_t end = key.find('\\', start);
        if (end == std::string::npos) end = key.size();
        if (end > start) path.push_back(key.substr(start, end - start));
        // After the last part start becomes key.size() + 1, which ends the loop. An empty key
        // passes through once and adds nothing.
        start = end + 1;
    }
    return path;
}

bool SimRegistry::OpenKey(const std::string& key, bool canCreate) {
    checkText("The key name '" + key + "'", key);
    RegistryKeyPath path = Resolve(key);
    // Looking first means that opening an existing key neither changes nor saves anything.
    if (store_->FindKey(root_, path) == nullptr) {
        if (!canCreate) {
            return false;
        }
        // A key deeper than the file may hold would be saved and then refused at the next start.
        if (path.size() > kMaxRegistryKeyDepth) {
            throw ERegistryException("The registry key '" + joinPath(path) + "' lies deeper than " +
                                     std::to_string(kMaxRegistryKeyDepth) + " keys");
        }
        // The missing levels are created in a single change, so the file is saved once and a
        // failed save leaves no half-made path.
        store_->Modify(root_, [&](RegistryKeyNode& node) {
            RegistryKeyNode* at = &node;
            for (const std::string& name : path) at = &at->AddKey(name);
        });
    }
    // Keep the spelling the keys already have, so CurrentPath shows what the registry holds.
    const RegistryKeyNode* node = store_->FindKey(root_, {});
    for (std::string& name : path) {
        node = node->FindKey(name);
        name = node->Name;
    }
    // Set only at the end, so a failed or refused open leaves the previous key open.
    path_ = std::move(path);
    open_ = true;
    return true;
}

void SimRegistry::CloseKey() {
    open_ = false;
    path_.clear();
}

std::string SimRegistry::CurrentPath() const { return open_ ? joinPath(path_) : std::string(); }

// The reference holds until the store is next changed. An open key can vanish through DeleteKey,
// here or in another accessor, and this accessor then still counts as open but raises on use.
const RegistryKeyNode& SimRegistry::OpenNode() const {
    if (!open_) {
        throw ERegistryException("No registry key is open");
    }
    const RegistryKeyNode* node = store_->FindKey(root_, path_);
    if (node == nullptr) {
        throw ERegistryException("The registry key '" + joinPath(path_) + "' no longer exists");
    }
    return *node;
}

// A caller that accepts a single type passes it twice. ReadString passes two, so it returns either
// kind of text.
const RegistryValue& SimRegistry::ExistingValue(const std::string& name, TRegDataType wanted1,
                                                TRegDataType wanted2) const {
    const RegistryValue* value = OpenNode().FindValue(name);
    if (value == nullptr) {
        throw ERegistryException("The registry value '" + name + "' does not exist");
    }
    if (value->Type != wanted1 && value->Type != wanted2) {
        throw ERegistryException("Invalid data type for '" + name + "'");
    }
    return *value;
}

bool SimRegistry::ValueExists(const std::string& name) { return OpenNode().FindValue(name) != nullptr; }

TRegDataType SimRegistry::GetDataType(const std::string& name) {
    const RegistryValue* value = OpenNode().FindValue(name);
    return value != nullptr ? value->Type : rdUnknown;
}

int SimRegistry::ReadInteger(const std::string& name) { return ExistingValue(name, rdInteger, rdInteger).Dword; }

std::string SimRegistry::ReadString(const std::string& name) {
    return ExistingValue(name, rdString, rdExpandString).Text;
}

std::vector<std::uint8_t> SimRegistry::ReadBinaryData(const std::string& name) {
    return ExistingValue(name, rdBinary, rdBinary).Bytes;
}

// Shared by the four typed writers. Checks come before Modify, so bad input or a missing key never
// starts a change.
void SimRegistry::Write(const std::string& name, RegistryValue value) {
    checkText("The value name '" + name + "'", name);
    checkText("The text for '" + name + "'", value.Text);
    OpenNode();  // raises when no key is open or it has gone
    const RegistryKeyPath path = path_;
    store_->Modify(root_, [&](RegistryKeyNode& node) {
        RegistryKeyNode* at = &node;
        // FindKey cannot give null here, because OpenNode has just found this same path.
        for (const std::string& key : path) at = at->FindKey(key);
        at->SetValue(name, std::move(value));
    });
}

void SimRegistry::WriteInteger(const std::string& name, int value) {
    Write(name, RegistryValue{rdInteger, value, {}, {}});
}

void SimRegistry::WriteString(const std::string& name, const std::string& value) {
    Write(name, RegistryValue{rdString, 0, value, {}});
}

void SimRegistry::WriteExpandString(const std::string& name, const std::string& value) {
    Write(name, RegistryValue{rdExpandString, 0, value, {}});
}

void SimRegistry::WriteBinaryData(const std::string& name, const std::vector<std::uint8_t>& data) {
    Write(name, RegistryValue{rdBinary, 0, {}, data});
}

bool SimRegistry::DeleteValue(const std::string& name) {
    // A missing value returns before Modify, so nothing is written to the file.
    if (OpenNode().FindValue(name) == nullptr) {
        return false;
    }
    const RegistryKeyPath path = path_;
    store_->Modify(root_, [&](RegistryKeyNode& node) {
        RegistryKeyNode* at = &node;
        for (const std::string& key : path) at = at->FindKey(key);
        at->RemoveValue(name);
    });
    return true;
}

bool SimRegistry::DeleteKey(const std::string& key) {
    const RegistryKeyPath path = Resolve(key);
    // "\" resolves to an empty path and is refused here. An empty key with a key open names that
    // open key, which is then deleted.
    if (path.empty() || store_->FindKey(root_, path) == nullptr) {
        return false;  // a root cannot be deleted
    }
    store_->Modify(root_, [&](RegistryKeyNode& node) {
        RegistryKeyNode* at = &node;
        // Stops one name short, at the parent: for A\B\C it walks to B and removes C from it. With
        // a single name the loop does not run and the root is the parent.
        for (std::size_t i = 0; i + 1 < path.size(); ++i) at = at->FindKey(path[i]);
        at->RemoveKey(path.back());
    });
    return true;
}

TRegistryFactory UseRegistryStore(std::shared_ptr<RegistryStore> store) {
    // The factory shares ownership of the store, so the store lives at least as long as the
    // factory, and all its accessors see the same contents. The factory installed before is
    // returned for putting back later.
    return RegistryFactorySlot().Install([store = std::move(store)] { return std::make_unique<SimRegistry>(store); });
}

ScopedRegistry::ScopedRegistry(std::shared_ptr<RegistryStore> store)
    : store_(std::move(store)), previous_(UseRegistryStore(store_)) {}

// Puts back the factory found at construction, so nested scopes must end in the reverse order of
// their creation.
ScopedRegistry::~ScopedRegistry() { RegistryFactorySlot().Install(std::move(previous_)); }

}  // namespace sim
