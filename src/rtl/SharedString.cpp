/*
 * Holds the one empty string that a null text reads as, and streams texts.
 */
#include "rtl/SharedString.h"

#include <ostream>

namespace rtl {

const std::string& SharedString::emptyText() noexcept
{
    static const std::string kEmpty;
    return kEmpty;
}

std::ostream& operator<<(std::ostream& out, const SharedString& text)
{
    return out << text.str();
}

}  // namespace rtl
