/*
 * Keeps the process's one slot for text metrics, constructed on first use.
 */
#include "platform/os/TextMetrics.h"

rtl::ServiceSlot<std::shared_ptr<ITextMetrics>>& TextMetricsSlot()
{
    static rtl::ServiceSlot<std::shared_ptr<ITextMetrics>> slot("text-metrics service");
    return slot;
}
