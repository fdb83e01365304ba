/*
 * Returns the version text fixed at build time as a new string.
 */
#include "rtl/Version.h"

namespace rtl {

std::string LibraryVersionText()
{
    return VANTREL_VERSION_TEXT;
}

}  // namespace rtl
