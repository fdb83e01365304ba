/*
 * Holds two settings objects, each built on first use: one shared and changeable, one constant
 * with the defaults.
 */
#include "rtl/FormatSettings.h"

namespace rtl {

TFormatSettings& FormatSettings()
{
    static TFormatSettings settings;
    return settings;
}

const TFormatSettings& InvariantFormat()
{
    static const TFormatSettings invariant;
    return invariant;
}

}  // namespace rtl
