#pragma once
// What the writers of the area share when they replace a file.
#include <string>

#include "rtl/TextFile.h"

namespace footprint_files {

// The encoding a file being replaced keeps: its own when it exists and can be read, else `otherwise`.
rtl::TextEncoding EncodingToKeep(const std::string& fileName, rtl::TextEncoding otherwise);

}  // namespace footprint_files
