// Folders and files: the data folder, the folder chooser, deleting, copying, listing and opening.
#include <filesystem>
#include <system_error>

#include "platform/os/OsServices.h"
#include "platform/vcl/OpenDialog.h"
#include "rtl/Paths.h"
#include "rtl/Strings.h"
#include "shell_services/FileSearch.h"
#include "shell_services/Utilities.h"

namespace fs = std::filesystem;

std::string GetAppDataFolder()
{
    // No data folder gives empty rather than a lone delimiter, which would name the root folder.
    const std::string folder = OsServices().AppDataFolder();
    return folder.empty() ? folder : rtl::IncludeTrailingPathDelimiter(folder);
}

// An exception from the chooser comes back as an empty name, so a caller only has to test for
// empty.
std::string ChooseFolder(const std::string& caption, const std::string& rootFolder)
{
    try {
        return OsServices().BrowseForFolder(caption, rootFolder);
    } catch (...) {
        return {};
    }
}

bool DeleteFilesInFolder(const std::string& folder)
{
    if (folder.empty())
        return true;
    rtl::TStringList files;
    // The list is complete before the first removal, so deleting never disturbs a folder walk
    // still under way.
    ListFilesAndFolderLinksRecursive(folder, files);
    for (const std::string& file : files) {
        std::error_code ec;
        // remove never follows a link: a link goes, what it points to stays.
        const fs::path path = rtl::ToNativePath(file);
        // An entry that has gone since the listing is passed over. Without this test remove would
        // return false for it, with no error set, and end the routine as if a file had resisted
        // deletion.
        if (!rtl::EntryExists(path))
            continue;
        if (!fs::remove(path, ec) || ec)
            return false;
    }
    return true;
}

void DeleteFileReporting(const std::string& fileName)
{
    std::error_code ec;
    const fs::path path = rtl::ToNativePath(fileName);
    // A missing file leaves nothing to report; the message is for one that is there and stays.
    if (!fs::exists(path, ec))
        return;
    if (!fs::remove(path, ec) || ec)
        ShowTextOfferClipboard("Failed to delete : " + fileName);
}

// Both names are full file names; the folder is taken from targetFile and has to exist, as it is
// not created here.
bool CopyFileToFolder(const std::string& sourceFile, const std::string& targetFile, TCopyFileOutcome* outcome)
{
    auto report = [outcome](TCopyFileOutcome what) {
        if (outcome)
            *outcome = what;
    };
    std::error_code ec;
    if (!fs::is_directory(rtl::ToNativePath(rtl::ExtractFilePath(targetFile)), ec)) {
        report(cfoNoTargetFolder);
        return false;
    }
    // copy_file without options refuses an existing target, so nothing is ever overwritten.
    if (fs::copy_file(rtl::ToNativePath(sourceFile), rtl::ToNativePath(targetFile), ec) && !ec) {
        report(cfoCopied);
        return true;
    }
    // A target already there counts as success without a look at its contents, so it may differ
    // from the source.
    if (ec == std::errc::file_exists) {
        report(cfoTargetExisted);
        return true;
    }
    report(cfoCopyFailed);
    // The result follows the target, not the copy: cfoCopyFailed can come with true if a target is
    // found after all.
    return rtl::PathExists(targetFile);
}

// Compares upper-cased names and reads no contents. Matches are added to what lines already holds,
// and an empty text matches every listed file.
void ListFilesContaining(const std::string& folder, const std::string& text, rtl::TStringList& lines)
{
    rtl::TStringList files;
    ListFilesRecursive(folder, false, files);
    const std::string wanted = rtl::UpperCase(text);
    for (const std::string& file : files)
        if (rtl::UpperCase(file).find(wanted) != std::string::npos)
            lines.Add(file);
}

void OpenWithShell(const std::string& fileName)
{
    OsServices().ShellOpen(fileName);
}

void SetupOpenDialogFilter(TOpenDialog& dialog, const std::string& title, const std::string& extension,
                           const std::string& description)
{
    dialog.Title = title;
    // The extension brings its own dot and the description its own trailing blank: "STEP " and
    // ".step" give "STEP (*.step)|*.step" as the second entry.
    dialog.Filter = "All Files (*.*)|*.*|" + description + "(*" + extension + ")|*" + extension;
    dialog.FilterIndex = 2;
}
