/*
 * Builds the index error in one place, with the index in its text.
 */
#include "rtl/Exception.h"

namespace rtl {

void ThrowListIndexError(long long index)
{
    throw EListError("List index out of bounds (" + std::to_string(index) + ")");
}

}  // namespace rtl
