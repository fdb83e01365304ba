// Logged searches for part and model files, and the recursive file listing.
#include "shell_services/FileSearch.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "rtl/FormatSettings.h"
#include "rtl/Paths.h"
#include "rtl/Strings.h"

namespace fs = std::filesystem;

namespace {

// Attribute values as the Windows listing reports them, so the search log reads the same there.
constexpr unsigned kAttrReadOnly = 0x01;
constexpr unsigned kAttrHidden = 0x02;
constexpr unsigned kAttrDirectory = 0x10;
constexpr unsigned kAttrArchive = 0x20;
constexpr unsigned kAttrReparsePoint = 0x400;

struct FolderEntry {
    std::string name;
    bool isDirectory = false;  // a folder, or a link to one
    bool isLink = false;       // a symbolic link (or junction): never entered
    unsigned attributes = 0;
};

// The folder's entries in name order (ASCII case folded, then ordinal); a folder that cannot be read
// has none.
std::vector<FolderEntry> sortedEntries(const std::string& folder)
{
    std::vector<FolderEntry> entries;
    std::error_code ec;
    for (fs::directory_iterator it(rtl::ToNativePath(folder), ec), end; !ec && it != end; it.increment(ec)) {
        FolderEntry entry;
        entry.name = it->path().filename().string();
        std::error_code statusError;
        entry.isDirectory = it->is_directory(statusError);
        entry.attributes = entry.isDirectory ? kAttrDirectory : kAttrArchive;
        // A symbolic link, or a folder that is not one by itself (a junction).
        const fs::file_type ownType = it->symlink_status(statusError).type();
        entry.isLink = ownType == fs::file_type::symlink || (entry.isDirectory && ownType != fs::file_type::directory);
        if (entry.isLink)
            entry.attributes |= kAttrReparsePoint;
        if (!entry.name.empty() && entry.name[0] == '.')
            entry.attributes |= kAttrHidden;
        const fs::file_status status = it->status(statusError);
        if (!statusError && (status.permissions() & fs::perms::owner_write) == fs::perms::none)
            entry.attributes |= kAttrReadOnly;
        entries.push_back(std::move(entry));
    }
    std::sort(entries.begin(), entries.end(), [](const FolderEntry& a, const FolderEntry& b) {
        const int byText = rtl::CompareText(a.name, b.name);
        return byText != 0 ? byText < 0 : a.name < b.name;
    });
    return entries;
}

bool searchTree(const std::string& fileName, const std::string& folder, bool recurse, std::string& foundFolder,
                rtl::TStringList& log)
{
    const std::string dir = rtl::IncludeTrailingPathDelimiter(folder);
    const std::string candidate = dir + fileName;
    log.Add("Checking for : " + candidate);
    if (rtl::NonFolderExists(candidate)) {
        log.Add("Found File: " + candidate);
        foundFolder = dir;
        return true;
    }
    if (!recurse)
        return false;
    for (const FolderEntry& entry : sortedEntries(dir)) {
        log.Add("Testing : " + entry.name);
        const std::string attributes = rtl::IntToStr(entry.attributes);
        log.Add("Folder Test : " + attributes + " | " + attributes);
        if (!entry.isDirectory)
            continue;
        const std::string sub = dir + entry.name;
        if (entry.isLink) {
            log.Add("Folder link not searched : " + sub);
            continue;
        }
        log.Add("Found folder : " + sub);
        if (searchTree(fileName, sub, true, foundFolder, log))
            return true;
    }
    return false;
}

// Files in name order, each folder's content where the folder is met. A link is never entered: with
// aFolderLinks a link to a folder is listed itself (as deleting needs), otherwise it is left out.
void listFiles(const std::string& folder, const std::string* today, bool aFolderLinks, rtl::TStringList& lines)
{
    const std::string dir = rtl::IncludeTrailingPathDelimiter(folder);
    const std::string& shortDate = rtl::FormatSettings().ShortDateFormat;
    for (const FolderEntry& entry : sortedEntries(dir)) {
        const std::string path = dir + entry.name;
        if (entry.isDirectory) {
            if (!entry.isLink)
                listFiles(path, today, aFolderLinks, lines);
            else if (aFolderLinks)
                lines.Add(path);
            continue;
        }
        if (today) {
            const auto written = OsServices().LastWriteTime(path);
            if (!written || rtl::FormatDateTime(shortDate, FileTimeToDateTime(*written)) != *today)
                continue;
        }
        lines.Add(path);
    }
}

}  // namespace

bool FindFileInFolderTree(const std::string& fileName, const std::string& folder, bool recurse,
                          std::string& foundFolder, rtl::TStringList& log)
{
    return searchTree(fileName, folder, recurse, foundFolder, log);
}

bool FindFileInFolders(const std::string& fileName, std::string& foundFolder, const rtl::TStringList& folders,
                       bool recurse, rtl::TStringList& log)
{
    for (const std::string& folder : folders) {
        // An empty line names no folder; with a delimiter added it would be the root of the whole disk.
        if (folder.empty())
            continue;
        if (FindFileInFolderTree(fileName, rtl::IncludeTrailingPathDelimiter(folder), recurse, foundFolder, log))
            return true;
    }
    log.Add("Failed to find : " + fileName);
    return false;
}

bool FindFolderOnSearchPath(const std::string& baseName, const std::string& extension,
                            const rtl::TStringList& folders, std::string& folder)
{
    const std::string name = baseName + extension;
    std::string found;
    if (rtl::NonFolderExists(name)) {
        found = name;
    } else {
        // The folders form one ";"-separated search path, as the system's file search takes it.
        for (const std::string& line : folders) {
            std::size_t start = 0;
            while (found.empty() && start <= line.size()) {
                std::size_t end = line.find(';', start);
                if (end == std::string::npos)
                    end = line.size();
                std::string dir = line.substr(start, end - start);
                start = end + 1;
                if (dir.empty())
                    continue;
                if (!rtl::IsPathDelimiter(dir.back()) && dir.back() != ':')
                    dir = rtl::IncludeTrailingPathDelimiter(dir);
                if (rtl::NonFolderExists(dir + name))
                    found = dir + name;
            }
            if (!found.empty())
                break;
        }
    }
    if (found.empty())
        return false;
    folder = rtl::ExtractFilePath(found);
    if (folder.empty()) {
        std::error_code ec;
        folder = rtl::IncludeTrailingPathDelimiter(fs::current_path(ec).string());
    }
    return true;
}

bool LocateModelFile(const std::string& partName, const std::string& extension, const rtl::TStringList& folders,
                     bool useCrossReference, bool recurse, std::string& folder, rtl::TStringList& log)
{
    const std::string ownFolder = rtl::ExtractFilePath(partName);
    std::string foundFolder;
    bool found = false;
    if (useCrossReference && !ownFolder.empty()) {
        // The cross-reference file named the part with its path: only that file counts.
        log.Add("Using PartXref");
        found = rtl::NonFolderExists(partName + extension);
    } else {
        log.Add("Looking for : " + partName + extension);
        found = FindFileInFolders(partName + extension, foundFolder, folders, recurse, log);
    }
    folder = !ownFolder.empty() ? ownFolder : foundFolder;
    if (!folder.empty())
        folder = rtl::IncludeTrailingPathDelimiter(folder);
    return found;
}

bool LocatePartFile(const std::string& baseName, const std::string& firstExtension,
                    const std::string& secondExtension, const rtl::TStringList& folders, bool mustExist,
                    bool recurse, std::string& folder, std::string& chosenExtension)
{
    const std::string ownFolder = rtl::ExtractFilePath(baseName);
    std::string foundFolder;
    chosenExtension.clear();
    bool taken = false;
    // The first extension always, the second only when there is one; the first one taken wins.
    for (const std::string* extension : {&firstExtension, &secondExtension}) {
        if (extension == &secondExtension && extension->empty())
            break;
        if (ownFolder.empty()) {
            rtl::TStringList discardedLog;
            taken = FindFileInFolders(baseName + *extension, foundFolder, folders, recurse, discardedLog);
        } else {
            taken = !mustExist || rtl::NonFolderExists(baseName + *extension);
        }
        if (taken) {
            chosenExtension = *extension;
            break;
        }
    }
    folder = !ownFolder.empty() ? ownFolder : foundFolder;
    if (!folder.empty())
        folder = rtl::IncludeTrailingPathDelimiter(folder);
    return taken;
}

void ListFilesRecursive(const std::string& folder, bool todayOnly, rtl::TStringList& lines)
{
    if (!todayOnly) {
        listFiles(folder, nullptr, false, lines);
        return;
    }
    const std::string today = rtl::FormatDateTime(rtl::FormatSettings().ShortDateFormat, rtl::Date());
    listFiles(folder, &today, false, lines);
}

void ListFilesAndFolderLinksRecursive(const std::string& folder, rtl::TStringList& lines)
{
    listFiles(folder, nullptr, true, lines);
}
