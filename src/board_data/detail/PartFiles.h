#pragma once
// Name keys shared by the part naming and the part parameters.
#include <string>

#include "rtl/Strings.h"

namespace board_data_detail {

// The key of a name compared without regard to case (ASCII letters folded).
inline std::string foldedKey(const std::string& name) { return rtl::UpperCase(name); }

}  // namespace board_data_detail
