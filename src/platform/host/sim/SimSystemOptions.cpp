/*
 * Reads and switches the online rule check option; while refusal is on, both calls raise first, so
 * a refused switch is neither recorded nor applied.
 */
#include "platform/host/sim/SimPcbServer.h"
#include "rtl/Exception.h"

namespace sim {

namespace {

constexpr const char* kRefusedText = "The host refused access to the online design rule check option";

}  // namespace

bool SimSystemOptions::GetState_DoOnlineDRC() const
{
    if (refuseDrc_)
        throw rtl::Exception(kRefusedText);
    return onlineDrc_;
}

void SimSystemOptions::SetState_DoOnlineDRC(bool on)
{
    if (refuseDrc_)
        throw rtl::Exception(kRefusedText);
    drcSwitches_.push_back(on);
    onlineDrc_ = on;
}

}  // namespace sim
