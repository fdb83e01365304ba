#pragma once
// File-name helpers over texts, and whether a path names a file or a folder. Stored settings and
// cross-reference files may carry Windows paths, so both "/" and "\" count as delimiters everywhere.
#include <filesystem>
#include <string>
#include <string_view>

namespace rtl {

bool IsPathDelimiter(char c);
std::string ExtractFileName(std::string_view path);
std::string ExtractFilePath(std::string_view path);  // with the trailing delimiter
std::string ExtractFileDir(std::string_view path);   // without it
std::string ExtractFileExt(std::string_view path);   // with the dot; empty when none
std::string ChangeFileExt(std::string_view path, std::string_view ext);
// Adds the delimiter the text already uses ("\" for a Windows path), else "/".
std::string IncludeTrailingPathDelimiter(std::string_view path);
std::string ExcludeTrailingPathDelimiter(std::string_view path);
std::filesystem::path ToNativePath(std::string_view path);

// What a path names. Each looks once and never raises: a path that cannot be looked at (an empty text,
// a missing name, a path through a file, no rights) names nothing. All but EntryExists follow links.
// A regular file.
bool FileExists(std::string_view path);
// A folder.
bool FolderExists(std::string_view path);
// Anything: a file, a folder, a device or a pipe.
bool PathExists(std::string_view path);
// Anything but a folder: a regular file, a device or a pipe.
bool NonFolderExists(std::string_view path);
// The name is taken: a link counts as itself, also when what it points to is gone.
bool EntryExists(const std::filesystem::path& path);

}  // namespace rtl
