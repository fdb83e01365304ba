#include "pcb_tools/idf/IdfClock.h"

rtl::ServiceSlot<TIdfClock>& IdfClockSlot()
{
    static rtl::ServiceSlot<TIdfClock> slot("IDF clock");
    return slot;
}

rtl::TDateTime IdfNow()
{
    const TIdfClock& clock = IdfClockSlot().Get();
    return clock ? clock() : rtl::Now();
}
