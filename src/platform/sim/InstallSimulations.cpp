#include "platform/sim/InstallSimulations.h"

#include <memory>

#include "platform/os/sim/FixedTextMetrics.h"
#include "platform/os/sim/LinuxOs.h"
#include "platform/sldworks/sim/SimSldWorksServer.h"
#include "platform/vcl/sim/ConsoleResponder.h"
#include "platform/vcl/sim/PostedMessages.h"
#include "platform/zip/libzip/LibZipKit.h"

namespace sim {

void InstallSimulatedPlatforms()
{
    DialogResponderSlot().Install(std::make_shared<ConsoleResponder>());
    OsServicesSlot().Install(std::make_shared<LinuxOs>());
    TextMetricsSlot().Install(std::make_shared<FixedTextMetrics>());
    SldWorksServerSlot().Install(std::make_shared<SimSldWorksServer>());
    MessagePumpSlot().Install(std::make_shared<PostedMessages>());
    ZipKitSlot().Install(std::make_shared<zipkit::LibZipKitFactory>());
}

}  // namespace sim
