/*
 * Keeps a vault's data together with maps from upper-cased names to positions in its vectors, so
 * look-ups ignore case. The constructor loads the data and builds the maps through Reindex. The
 * maps hold plain indexes, so adding, removing, renaming or reordering entries in the data calls
 * for another Reindex before the next look-up. Faults sit in a map of their own, which Reindex
 * leaves alone.
 */
#include "platform/pdm/sim/SimVault.h"

#include "platform/sim/files/JsonText.h"
#include "rtl/Strings.h"
#include "rtl/TextFile.h"

namespace sim {

SimVault::SimVault(std::filesystem::path folder) : folder_(std::move(folder))
{
    // Reads through folder_ because the parameter has already been moved from.
    data_ = VaultFromText(ReadFileBytes(FileOf(folder_)));
    Reindex();
}

void SimVault::Reindex()
{
    children_.assign(data_.Projects.size(), {});
    projects_.clear();
    documents_.clear();
    users_.clear();
    for (std::size_t i = 0; i < data_.Projects.size(); ++i) {
        const VaultProject& project = data_.Projects[i];
        const int index = static_cast<int>(i);
        // Entered before the parent look-up below, which therefore finds parents standing earlier
        // in the vault. emplace keeps the first entry of a repeated name.
        projects_.emplace(rtl::UpperCase(project.Name), index);
        if (!project.Parent.empty())
            if (auto parent = ProjectIndex(project.Parent))
                children_[static_cast<std::size_t>(*parent)].push_back(index);
        // The pair is (project, document): a name held by projects 0 and 2 stays mapped to its
        // place in project 0.
        for (std::size_t j = 0; j < project.Documents.size(); ++j)
            documents_.emplace(rtl::UpperCase(project.Documents[j].Name), std::make_pair(index, static_cast<int>(j)));
    }
    for (std::size_t i = 0; i < data_.Users.size(); ++i)
        users_.emplace(rtl::UpperCase(data_.Users[i].Name), static_cast<int>(i));
}

void SimVault::Save() const
{
    if (!folder_.empty())
        rtl::WriteFileAtomic(FileOf(folder_), VaultFileText(data_));
}

std::optional<int> SimVault::ProjectIndex(const std::string& name) const
{
    auto it = projects_.find(rtl::UpperCase(name));
    return it == projects_.end() ? std::nullopt : std::optional<int>(it->second);
}

std::optional<std::pair<int, int>> SimVault::DocumentIndex(const std::string& name) const
{
    auto it = documents_.find(rtl::UpperCase(name));
    return it == documents_.end() ? std::nullopt : std::optional<std::pair<int, int>>(it->second);
}

std::optional<int> SimVault::UserIndex(const std::string& name) const
{
    auto it = users_.find(rtl::UpperCase(name));
    return it == users_.end() ? std::nullopt : std::optional<int>(it->second);
}

std::filesystem::path SimVault::StoredFile(const VaultDocument& document) const
{
    return FileInFolder(folder_.empty() ? std::filesystem::path(".") : folder_, document.File);
}

void SimVault::SetFault(const std::string& member, const std::string& message)
{
    if (message.empty())
        faults_.erase(member);
    else
        faults_[member] = message;
}

void SimVault::CheckFault(const std::string& member) const
{
    if (auto it = faults_.find(member); it != faults_.end())
        throw EPdmwError(it->second);
}

}  // namespace sim
