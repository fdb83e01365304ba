/*
 * Splits and joins path texts, and asks the file system what a path names. The text helpers work
 * on characters alone and never touch the disk. The existence checks turn the text into a native
 * path, fetch one status and interpret it, so a failed lookup comes out as false.
 */
#include "rtl/Paths.h"

#include <algorithm>
#include <system_error>

namespace rtl {

namespace {

// The colon counts too, so "C:a.txt" splits into "C:" and "a.txt".
size_t lastDelimiter(std::string_view path)
{
    const size_t p = path.find_last_of("/\\:");
    return p;
}

}  // namespace

bool IsPathDelimiter(char c)
{
    return c == '/' || c == '\\';
}

std::string ExtractFileName(std::string_view path)
{
    const size_t p = lastDelimiter(path);
    return std::string(p == std::string_view::npos ? path : path.substr(p + 1));
}

std::string ExtractFilePath(std::string_view path)
{
    const size_t p = lastDelimiter(path);
    return p == std::string_view::npos ? std::string() : std::string(path.substr(0, p + 1));
}

// Drops the last delimiter unless that would damage a root: "a/b" gives "a", but "/usr" gives "/",
// "C:\x" gives "C:\" and "C:x" gives "C:".
std::string ExtractFileDir(std::string_view path)
{
    const size_t p = lastDelimiter(path);
    if (p == std::string_view::npos)
        return {};
    // Keep a root ("/", "C:\") whole.
    if (p == 0 || (path[p] == ':') || (p > 0 && path[p - 1] == ':'))
        return std::string(path.substr(0, p + 1));
    return std::string(path.substr(0, p));
}

std::string ExtractFileExt(std::string_view path)
{
    // Searching for delimiters along with the dot keeps a dot in a folder name out: "a.b/c" has no
    // extension.
    const size_t p = path.find_last_of("./\\:");
    if (p == std::string_view::npos || path[p] != '.')
        return {};
    return std::string(path.substr(p));
}

// The new extension is appended as given, so it must bring its own dot; an empty one strips the
// old.
std::string ChangeFileExt(std::string_view path, std::string_view ext)
{
    const size_t p = path.find_last_of("./\\:");
    const size_t cut = (p == std::string_view::npos || path[p] != '.') ? path.size() : p;
    return std::string(path.substr(0, cut)) + std::string(ext);
}

std::string IncludeTrailingPathDelimiter(std::string_view path)
{
    if (!path.empty() && IsPathDelimiter(path.back()))
        return std::string(path);
    // A backslash anywhere or a drive colon in second place marks a Windows path: "C:" becomes
    // "C:\".
    const bool windows = path.find('\\') != std::string_view::npos ||
                         (path.size() >= 2 && path[1] == ':');
    return std::string(path) + (windows ? '\\' : '/');
}

std::string ExcludeTrailingPathDelimiter(std::string_view path)
{
    if (!path.empty() && IsPathDelimiter(path.back()))
        return std::string(path.substr(0, path.size() - 1));
    return std::string(path);
}

std::filesystem::path ToNativePath(std::string_view path)
{
    std::string s(path);
    std::replace(s.begin(), s.end(), '\\', '/');
    return std::filesystem::path(s);
}

namespace {

// The status of what the path names, links followed; not_found or none when it cannot be looked at.
std::filesystem::file_status statusOf(std::string_view path)
{
    // Passing an error code selects the overload that reports failure through the status instead
    // of raising.
    std::error_code ec;
    return std::filesystem::status(ToNativePath(path), ec);
}

}  // namespace

bool FileExists(std::string_view path)
{
    return std::filesystem::is_regular_file(statusOf(path));
}

bool FolderExists(std::string_view path)
{
    return std::filesystem::is_directory(statusOf(path));
}

bool PathExists(std::string_view path)
{
    return std::filesystem::exists(statusOf(path));
}

bool NonFolderExists(std::string_view path)
{
    // One status answers both questions, so they cannot see different states of the disk. The
    // existence test is needed because a missing name is no folder either.
    const std::filesystem::file_status status = statusOf(path);
    return std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

bool EntryExists(const std::filesystem::path& path)
{
    std::error_code ec;
    // symlink_status looks at the link itself, so a dangling link still counts as taken.
    return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

}  // namespace rtl
