#pragma once
// What the sources of the cross-reference grid editor share: the keys by which it indexes records and
// rows (upper-cased, so that a lookup ignores letter case as the list's linear lookups do).
#include <string>
#include <string_view>

#include "footprint_data/PartData.h"
#include "rtl/Strings.h"

namespace xref_editor::detail {

// Both texts in one key; the length prefix keeps ("a", "bc") apart from ("ab", "c").
inline std::string PairKey(std::string_view first, std::string_view second)
{
    return rtl::IntToStr(static_cast<long long>(first.size())) + ":" + rtl::UpperCase(first) + rtl::UpperCase(second);
}

// The key a record is found by in the mode: 0 the package name, 1 the part number, 2 both.
inline std::string ModeKey(const part_data::TPartData& d, int mode)
{
    if (mode == 2)
        return PairKey(d.FPackageName, d.FPartNumber);
    return rtl::UpperCase(mode == 1 ? d.FPartNumber : d.FPackageName);
}

}  // namespace xref_editor::detail
