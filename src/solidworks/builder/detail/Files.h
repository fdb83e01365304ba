#pragma once
// Whether a file the worker names exists; a name that cannot be looked at counts as missing.
#include <filesystem>
#include <string>
#include <system_error>

#include "rtl/Paths.h"

namespace builder_detail {

inline bool fileExists(const std::string& fileName)
{
    std::error_code ec;
    return !fileName.empty() && std::filesystem::is_regular_file(rtl::ToNativePath(fileName), ec);
}

}  // namespace builder_detail
