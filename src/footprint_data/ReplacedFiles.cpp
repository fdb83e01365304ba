#include "footprint_data/detail/ReplacedFiles.h"

#include <filesystem>
#include <system_error>

#include "rtl/Exception.h"
#include "rtl/Paths.h"

namespace footprint_files {

bool FileExists(const std::string& fileName)
{
    std::error_code ec;
    return std::filesystem::is_regular_file(rtl::ToNativePath(fileName), ec);
}

rtl::TextEncoding EncodingToKeep(const std::string& fileName, rtl::TextEncoding otherwise)
{
    if (!FileExists(fileName))
        return otherwise;
    try {
        return rtl::ReadTextFile(rtl::ToNativePath(fileName)).encoding;
    } catch (const rtl::EInOutError&) {
        return otherwise;
    }
}

}  // namespace footprint_files
