/*
 * Saves the board and library as two files that share a base name and differ in extension.
 * SaveIDFfiles settles the path first, asking the user where needed, then builds both texts in
 * memory and writes them in one call, so a cancelled dialog costs no work and touches no file.
 */
#include <filesystem>
#include <utility>
#include <vector>

#include "pcb_tools/idf/IdfFile.h"
#include "rtl/Paths.h"
#include "rtl/Strings.h"
#include "rtl/TextFile.h"
#include "shell_services/FileSearch.h"

namespace {

// The folder exists or was made; false when it cannot be made (a file in its place, no rights).
bool ensureFolder(const std::string& folder)
{
    const std::filesystem::path native = rtl::ToNativePath(folder);
    std::error_code ec;
    if (std::filesystem::is_directory(native, ec))
        return true;
    std::filesystem::create_directories(native, ec);
    // The folder is looked up again because create_directories returns false when it made nothing
    // new, which is not a failure in itself.
    return !ec && std::filesystem::is_directory(native, ec);
}

std::string fileBytes(const rtl::TStringList& lines)
{
    std::string bytes;
    for (const std::string& line : lines) {
        bytes += line;
        // Fixed CR LF on every platform, after the last line too.
        bytes += "\r\n";
    }
    return bytes;
}

}  // namespace

bool TIdfFile::SaveIDFfiles(int IDFVersion, TUnitsType SaveUnits, int FloatPrecision, std::string& DefaultPath,
                            const std::string& BrdExt, const std::string& LibExt, bool PromptOnOverwrite)
{
    const std::string folder = rtl::ExtractFilePath(DefaultPath);
    const bool usableFolder = !folder.empty() && ensureFolder(folder);
    // Asks when there is no file name, when the folder cannot be used, or when the target exists
    // and the caller wants a prompt.
    const bool ask = rtl::ExtractFileName(DefaultPath).empty() || !usableFolder ||
                     (PromptOnOverwrite && rtl::PathExists(DefaultPath));
    std::string chosen = DefaultPath;
    if (ask) {
        FSaveDialog.InitialDir = usableFolder ? folder : std::string();
        FSaveDialog.FileName = rtl::ExtractFileName(DefaultPath);
        FSaveDialog.Filter = "IDF Board files (*" + rtl::LowerCase(BrdExt) + ")|*" + rtl::UpperCase(BrdExt);
        FSaveDialog.Title = "Save IDF files [*" + rtl::UpperCase(BrdExt) + "]";
        // Cancelling leaves DefaultPath unchanged.
        if (!FSaveDialog.Execute())
            return false;
        chosen = FSaveDialog.FileName;
    }
    const std::string base = RemoveFileExtension(chosen);
    // Extensions are joined on as they are, so they must bring their own dot: base "main" with
    // ".emn" gives "main.emn". The caller gets the final board path back through DefaultPath.
    DefaultPath = base + BrdExt;
    rtl::TStringList board;
    rtl::TStringList library;
    SaveIdfToLists(IDFVersion, SaveUnits, FloatPrecision, board, library);
    rtl::WriteFilesAtomic({{rtl::ToNativePath(base + BrdExt), fileBytes(board)},
                           {rtl::ToNativePath(base + LibExt), fileBytes(library)}});
    return true;
}
