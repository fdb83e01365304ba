#include "platform/os/TextMetrics.h"

namespace {

std::shared_ptr<ITextMetrics>& installed()
{
    static std::shared_ptr<ITextMetrics> metrics;
    return metrics;
}

}  // namespace

ITextMetrics& TextMetrics()
{
    auto& metrics = installed();
    if (!metrics)
        metrics = CreatePlatformTextMetrics();
    return *metrics;
}

std::shared_ptr<ITextMetrics> SetTextMetrics(std::shared_ptr<ITextMetrics> metrics)
{
    auto previous = std::move(installed());
    installed() = std::move(metrics);
    return previous;
}
