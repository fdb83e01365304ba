#pragma once
// File-name helpers over texts. Stored settings and cross-reference files may carry Windows paths,
// so both "/" and "\" count as delimiters everywhere.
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

}  // namespace rtl
