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

// A name beside the file that no file uses yet: "<file>.corrupt", then "<file>.corrupt-2", ...
std::filesystem::path freeSetAsideName(const std::filesystem::path& file) {
    std::filesystem::path candidate = file;
    candidate += ".corrupt";
    for (int n = 2; std::filesystem::exists(candidate); ++n) {
        candidate = file;
        candidate += ".corrupt-" + std::to_string(n);
    }
    return candidate;
}

}  // namespace

const RegistryKeyNode* RegistryKeyNode::FindKey(const std::string& name) const {
    auto [it, found] = findSlot(Keys, name, keyName);
    return found ? &*it : nullptr;
}

RegistryKeyNode* RegistryKeyNode::FindKey(const std::string& name) {
    return const_cast<RegistryKeyNode*>(std::as_const(*this).FindKey(name));
}

RegistryKeyNode& RegistryKeyNode::AddKey(const std::string& name) {
    auto [it, found] = findSlot(Keys, name, keyName);
    if (found) {
        return *it;
    }
    RegistryKeyNode key;
    key.Name = name;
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
    return std::shared_ptr<RegistryStore>(new RegistryStore());
}

std::shared_ptr<RegistryStore> RegistryStore::OpenFile(const std::filesystem::path& file,
                                                       const RegistryReporter& report) {
    std::shared_ptr<RegistryStore> store(new RegistryStore());
    store->file_ = file;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec) && !ec) {
        return store;
    }

    std::string problem;
    try {
        if (ec) {
            throw rtl::EInOutError(ec.message());
        }
        store->LoadJsonText(rtl::ReadTextFile(file).text);
        return store;
    } catch (const std::exception& e) {
        problem = e.what();
    }

    store->roots_.clear();
    std::string text = "The registry file '" + file.string() + "' cannot be used: " + problem + ". ";
    const std::filesystem::path aside = freeSetAsideName(file);
    std::filesystem::rename(file, aside, ec);
    if (!ec) {
        store->setAside_ = aside;
        text += "It was kept as '" + aside.string() + "' and the settings start empty.";
    } else {
        // Leaving the file where it is means we must never write over it.
        store->fileUnusable_ = true;
        text += "It could not be moved aside (" + ec.message() +
                "), so settings are read as empty and no change is saved in this session.";
    }
    store->loadReport_ = text;
    if (report) {
        report(text);
    } else {
        std::cerr << text << '\n';
    }
    return store;
}

void RegistryStore::CheckAccess() const {
    if (accessRefused_) {
        throw ERegistryException("Access to the registry is denied");
    }
}

RegistryKeyNode& RegistryStore::RootNode(TRegRootKey root) {
    RegistryKeyNode& node = roots_[root];
    if (node.Name.empty()) {
        node.Name = RootKeyName(root);
    }
    return node;
}

const RegistryKeyNode* RegistryStore::FindKey(TRegRootKey root, const RegistryKeyPath& path) const {
    CheckAccess();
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
    if (fileUnusable_) {
        throw ERegistryException(loadReport_);
    }
    RegistryKeyNode& node = RootNode(root);
    if (!Persistent()) {
        change(node);
        return;
    }
    RegistryKeyNode before = node;
    try {
        change(node);
        Save();
    } catch (...) {
        node = std::move(before);
        throw;
    }
}

void RegistryStore::Save() const {
    try {
        if (file_.has_parent_path()) {
            std::filesystem::create_directories(file_.parent_path());
        }
        rtl::WriteFileAtomic(file_, ToJsonText());
    } catch (const std::exception& e) {
        throw ERegistryException("The registry file '" + file_.string() + "' could not be saved: " + e.what());
    }
}

}  // namespace sim
