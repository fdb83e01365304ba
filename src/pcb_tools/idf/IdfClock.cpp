/*
 * Supplies the IDF time, asking the installed clock anew at each call.
 */
#include "pcb_tools/idf/IdfClock.h"

#include "rtl/FormatSettings.h"

rtl::ServiceSlot<TIdfClock>& IdfClockSlot()
{
    // Built at first use, so static initialisation order does not matter.
    static rtl::ServiceSlot<TIdfClock> slot("IDF clock");
    return slot;
}

rtl::TDateTime IdfNow()
{
    const TIdfClock& clock = IdfClockSlot().Get();
    return clock ? clock() : rtl::Now();
}

std::string IdfNowText()
{
    const rtl::TFormatSettings& fs = rtl::FormatSettings();
    return rtl::FormatDateTime(fs.ShortDateFormat + " " + fs.LongTimeFormat, IdfNow());
}
