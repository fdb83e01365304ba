#pragma once
// Creating one folder level for the engine's output folders.
#include <filesystem>
#include <string>
#include <system_error>

#include "rtl/Paths.h"

namespace board_data_detail {

// One folder level; a failure, and an empty name, create nothing and are not reported.
inline void createFolderQuietly(const std::string& folder)
{
    if (folder.empty())
        return;
    std::error_code ec;
    const std::filesystem::path native = rtl::ToNativePath(folder);
    if (!std::filesystem::is_directory(native, ec))
        std::filesystem::create_directory(native, ec);
}

}  // namespace board_data_detail
