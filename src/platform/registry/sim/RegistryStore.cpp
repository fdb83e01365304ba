/*
 * Keeps a registry tree per root in memory and, for a store tied to a file, writes the whole
 * content back after each change. OpenFile decides once whether the file can be loaded, is set
 * aside, or must be left alone; that outcome governs later changes. Reads go through FindKey,
 * which hands out pointers into the tree, and changes go through Modify, which may move what those
 * pointers refer to, so a pointer must not be kept across a change. Both begin with the access
 * check. The lists in a key must stay sorted without regard to case, because lookups are binary
 * searches.
 */
#include "platform/registry/sim/RegistryStore.h"

#include <algorithm>
#include <iostream>
#include <system_error>
#include <utility>

#include "rtl/Strings.h"
#include "rtl/TextFile.h"

namespace sim {

namespace {

// Where a name is, or would go, in items kept in case-insensitive name order, and whether it is there.
template <typename Items, typename NameOf>
auto findSlot(Items& items, const std::string& name, NameOf nameOf) {
    // lower_bound stops at the first item not less than the name, which is also where a new item
    // must be inserted to keep the order. With "Alpha" and "Gamma" stored, "beta" gives the slot
    // of "Gamma" and false.
    auto it = std::lower_bound(items.begin(), items.end(), name, [&](const auto& item, const std::string& n) {
        return rtl::CompareText(nameOf(item), n) < 0;
    });
    return std::pair{it, it != items.end() && rtl::SameText(nameOf(*it), name)};
}

template <typename Items, typename NameOf>
bool removeNamed(Items& items, const std::string& name, NameOf nameOf) {
    auto [it, found] = findSlot(items, name, nameOf);
    if (found) items.erase(it);
    return found;
}

const std::string& keyName(const RegistryKeyNode& key) { return key.Name; }
const std::string& valueName(const std::pair<std::string, RegistryValue>& value) { return value.first; }

// A name beside the file that no file uses yet: "<file>.corrupt", then "<file>.corrupt-2", ...; empty
// when the folder cannot be looked at.
std::filesystem::path freeSetAsideName(const std::filesystem::path& file) {
    std::filesystem::path candidate = file;
    candidate += ".corrupt";
    for (int n = 2;; ++n) {
        std::error_code ec;
        // symlink_status looks at the name itself, so a link whose target is gone still counts as
        // taken and is not overwritten by the rename.
        const std::filesystem::file_status status = std::filesystem::symlink_status(candidate, ec);
        // Tested before ec, because a missing name may set ec as well; only other errors mean that
        // the folder cannot be examined.
        if (status.type() == std::filesystem::file_type::not_found) return candidate;
        if (ec) return {};
        candidate = file;
        candidate += ".corrupt-" + std::to_string(n);
    }
}

// What a path names when that is not a regular file, in words; empty for a regular file.
std::string notRegularKind(std::filesystem::file_type type) {
    switch (type) {
        case std::filesystem::file_type::regular: return "";
        case std::filesystem::file_type::directory: return "a folder";
        case std::filesystem::file_type::fifo: return "a FIFO";
        case std::filesystem::file_type::character:
        case std::filesystem::file_type::block: return "a device";
        case std::filesystem::file_type::socket: return "a socket";
        default: return "not a regular file";
    }
}

}  // namespace

// The pointer refers into the Keys vector and holds until a key is added to or removed from this
// node.
const RegistryKeyNode* RegistryKeyNode::FindKey(const std::string& name) const {
    auto [it, found] = findSlot(Keys, name, keyName);
    return found ? &*it : nullptr;
}

RegistryKeyNode* RegistryKeyNode::FindKey(const std::string& name) {
    // Casting const away is allowed here because this overload runs only on a node that is not
    // const.
    return const_cast<RegistryKeyNode*>(std::as_const(*this).FindKey(name));
}

RegistryKeyNode& RegistryKeyNode::AddKey(const std::string& name) {
    // When the name exists in another case, that key is returned with its old spelling.
    auto [it, found] = findSlot(Keys, name, keyName);
    if (found) {
        return *it;
    }
    RegistryKeyNode key;
    key.Name = name;
    // Inserting at the slot found keeps Keys sorted. It can move the sibling keys, so references
    // to them are no longer valid afterwards.
    return *Keys.insert(it, std::move(key));
}

bool RegistryKeyNode::RemoveKey(const std::string& name) { return removeNamed(Keys, name, keyName); }

const RegistryValue* RegistryKeyNode::FindValue(const std::string& name) const {
    auto [it, found] = findSlot(Values, name, valueName);
    return found ? &it->second : nullptr;
}

void RegistryKeyNode::SetValue(const std::string& name, RegistryValue value) {
    auto [it, found] = findSlot(Values, name, valueName);
    if (found) {
        it->second = std::move(value);  // the first spelling of the name stays
    } else {
        Values.insert(it, {name, std::move(value)});
    }
}

bool RegistryKeyNode::RemoveValue(const std::string& name) { return removeNamed(Values, name, valueName); }

std::shared_ptr<RegistryStore> RegistryStore::InMemory() {
    // The constructor is private and std::make_shared cannot reach it, hence the plain new.
    return std::shared_ptr<RegistryStore>(new RegistryStore());
}

std::shared_ptr<RegistryStore> RegistryStore::OpenFile(const std::filesystem::path& file,
                                                       const RegistryReporter& report) {
    namespace fs = std::filesystem;
    std::shared_ptr<RegistryStore> store(new RegistryStore());
    // Set before any check, since RefuseFile names and renames this file. It also makes the store
    // persistent, so a missing file is created by the first Save.
    store->file_ = file;
    // Nothing is opened before the path is known to name a regular file (or a link to one): opening
    // a FIFO would wait for a writer, and a folder or device must never be renamed or written.
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    // A missing file is the normal first start, not a fault. It comes before the test of ec, which
    // may be set in this case too.
    if (status.type() == fs::file_type::not_found) {
        return store;
    }
    if (ec) {
        store->RefuseFile("its path cannot be looked at (" + ec.message() + ")", true, report);
        return store;
    }
    if (const std::string kind = notRegularKind(status.type()); !kind.empty()) {
        store->RefuseFile("it is " + kind + ", not a regular file", true, report);
        return store;
    }
    try {
        // The size is asked before the content is read, so an oversized file is never loaded into
        // memory.
        const std::uintmax_t size = fs::file_size(file, ec);
        if (ec) {
            throw rtl::EInOutError(ec.message());
        }
        if (size > kMaxRegistryFileSize) {
            throw ERegistryException("it is larger than " + std::to_string(kMaxRegistryFileSize) + " bytes");
        }
        store->LoadJsonText(rtl::ReadTextFile(file).text);
        return store;
    } catch (const std::exception& e) {
        store->roots_.clear();
        store->RefuseFile(e.what(), false, report);
    }
    return store;
}

// Ends in one of two states: the file was renamed and saving works under the original name, or
// fileUnusable_ is set and Modify refuses changes. The message is built along the way to say
// which.
void RegistryStore::RefuseFile(const std::string& problem, bool aKeepFile, const RegistryReporter& report) {
    std::string text = "The registry file '" + file_.string() + "' cannot be used: " + problem + ". ";
    std::error_code ec;
    const std::filesystem::path aside = aKeepFile ? std::filesystem::path() : freeSetAsideName(file_);
    if (!aside.empty()) {
        std::filesystem::rename(file_, aside, ec);
    }
    // Two things can prevent the move: no free name, which leaves aside empty, or a failed rename,
    // which sets ec.
    if (!aside.empty() && !ec) {
        setAside_ = aside;
        text += "It was kept as '" + aside.string() + "' and the settings start empty.";
    } else {
        // Leaving the file where it is means we must never write over it.
        fileUnusable_ = true;
        if (!aKeepFile) {
            text += "It could not be moved aside (" + (ec ? ec.message() : std::string("no free name")) + "), so ";
        }
        text += aKeepFile ? "Settings are read as empty and no change is saved in this session."
                          : "settings are read as empty and no change is saved in this session.";
    }
    // Kept after reporting, because Modify raises this same text for each change it refuses.
    loadReport_ = text;
    if (report) {
        report(text);
    } else {
        std::cerr << text << '\n';
    }
}

void RegistryStore::CheckAccess() const {
    if (accessRefused_) {
        throw ERegistryException("Access to the registry is denied");
    }
}

RegistryKeyNode& RegistryStore::RootNode(TRegRootKey root) {
    // operator[] creates the root on first use. This is for changes only; FindKey reads without
    // adding roots.
    RegistryKeyNode& node = roots_[root];
    if (node.Name.empty()) {
        node.Name = RootKeyName(root);
    }
    return node;
}

const RegistryKeyNode* RegistryStore::FindKey(TRegRootKey root, const RegistryKeyPath& path) const {
    CheckAccess();
    // A root nobody has written to reads as an empty key. An empty path therefore always gives a
    // node, which OpenKey relies on.
    static const RegistryKeyNode emptyRoot;
    auto it = roots_.find(root);
    const RegistryKeyNode* node = it == roots_.end() ? &emptyRoot : &it->second;
    for (const std::string& name : path) {
        node = node->FindKey(name);
        if (node == nullptr) {
            return nullptr;
        }
    }
    return node;
}

void RegistryStore::Modify(TRegRootKey root, const std::function<void(RegistryKeyNode&)>& change) {
    CheckAccess();
    // Refused before the tree is touched, so memory never shows a change that the file cannot
    // receive.
    if (fileUnusable_) {
        throw ERegistryException(loadReport_);
    }
    RegistryKeyNode& node = RootNode(root);
    if (!Persistent()) {
        change(node);
        return;
    }
    // The whole tree of the root is copied, as the change may alter any part of it. An in-memory
    // store has no save that could fail and skips the copy.
    RegistryKeyNode before = node;
    try {
        change(node);
        Save();
    } catch (...) {
        // Reached when either the change or the save throws. The reference is still good, since a
        // std::map does not move its elements.
        node = std::move(before);
        throw;
    }
}

void RegistryStore::Save() const {
    try {
        // A link stays a link: the file it names is the one written.
        std::filesystem::path target = file_;
        if (std::filesystem::is_symlink(file_)) {
            target = std::filesystem::weakly_canonical(file_);
        }
        // A bare file name has no parent, and there is no folder to create for it.
        if (target.has_parent_path()) {
            std::filesystem::create_directories(target.parent_path());
        }
        rtl::WriteFileAtomic(target, ToJsonText());
    } catch (const std::exception& e) {
        throw ERegistryException("The registry file '" + file_.string() + "' could not be saved: " + e.what());
    }
}

}  // namespace sim
