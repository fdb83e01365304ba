/*
 * Keeps the process's one slot for operating-system services, constructed on first use.
 */
#include "platform/os/OsServices.h"

rtl::ServiceSlot<std::shared_ptr<IOsServices>>& OsServicesSlot()
{
    static rtl::ServiceSlot<std::shared_ptr<IOsServices>> slot("operating-system services");
    return slot;
}
