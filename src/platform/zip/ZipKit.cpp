/*
 * Holds the one zip kit slot, created on first use.
 */
#include "platform/zip/ZipKit.h"

rtl::ServiceSlot<std::shared_ptr<IZipKitFactory>>& ZipKitSlot()
{
    static rtl::ServiceSlot<std::shared_ptr<IZipKitFactory>> slot("zip archive kit");
    return slot;
}
