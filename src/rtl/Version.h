#pragma once
#include <string>

namespace rtl {

// The library's own version, set once in the build.
std::string LibraryVersionText();

}  // namespace rtl
