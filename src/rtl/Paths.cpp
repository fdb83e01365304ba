#include "rtl/Paths.h"

#include <algorithm>

namespace rtl {

namespace {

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
    const size_t p = path.find_last_of("./\\:");
    if (p == std::string_view::npos || path[p] != '.')
        return {};
    return std::string(path.substr(p));
}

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

}  // namespace rtl
