#pragma once
// Small file and name tests shared by the part naming and the project part copies.
#include <filesystem>
#include <string>
#include <system_error>

#include "rtl/Paths.h"
#include "rtl/Strings.h"

namespace board_data_detail {

// A file that exists and is not a folder.
inline bool fileExists(const std::string& path)
{
    std::error_code ec;
    const std::filesystem::path native = rtl::ToNativePath(path);
    return std::filesystem::exists(native, ec) && !std::filesystem::is_directory(native, ec);
}

// The key of a name compared without regard to case (ASCII letters folded).
inline std::string foldedKey(const std::string& name) { return rtl::UpperCase(name); }

}  // namespace board_data_detail
