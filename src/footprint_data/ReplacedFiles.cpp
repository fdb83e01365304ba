/*
 * Tells writers which text encoding to use by reading the file they are about to replace, so it is
 * called before they save.
 */
#include "footprint_data/detail/ReplacedFiles.h"

#include "rtl/Exception.h"
#include "rtl/Paths.h"

namespace footprint_files {

rtl::TextEncoding EncodingToKeep(const std::string& fileName, rtl::TextEncoding otherwise)
{
    if (!rtl::FileExists(fileName))
        return otherwise;
    try {
        return rtl::ReadTextFile(rtl::ToNativePath(fileName)).encoding;
    } catch (const rtl::EInOutError&) {
        return otherwise;
    }
}

}  // namespace footprint_files
