#pragma once
// The busy cursor (the hourglass) for the length of a scope, back to normal on every path out, also
// when an exception passes. It sits beside the services that own the cursor, the lowest place that
// reaches them: rtl is below them.
#include "platform/os/OsServices.h"

class ScopedBusyCursor {
public:
    ScopedBusyCursor() { OsServices().SetBusyCursor(true); }
    ~ScopedBusyCursor() { OsServices().SetBusyCursor(false); }
    ScopedBusyCursor(const ScopedBusyCursor&) = delete;
    ScopedBusyCursor& operator=(const ScopedBusyCursor&) = delete;
};
