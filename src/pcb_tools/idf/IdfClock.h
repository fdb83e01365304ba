#pragma once
// The clock of the IDF file model: the creation time of a file object and the date stamp of the
// headers it writes. A program leaves the slot empty and gets the local time; tests install a fixed
// clock for a scope so that written texts are exact.
#include <functional>
#include <string>

#include "rtl/DateTime.h"
#include "rtl/ServiceSlot.h"

using TIdfClock = std::function<rtl::TDateTime()>;

rtl::ServiceSlot<TIdfClock>& IdfClockSlot();
using ScopedIdfClock = rtl::ScopedServiceOf<IdfClockSlot>;

// The installed clock's time, else the local time.
rtl::TDateTime IdfNow();
// That time as the user's short date and long time ("05/03/2024 14:07:09").
std::string IdfNowText();
