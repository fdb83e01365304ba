#pragma once
// The designator text of a board component, for the engine's messages and list attributes.
#include <memory>
#include <string>

#include "platform/host/PcbComponents.h"

namespace board_data_detail {

// Empty for an empty handle or a component without a designator text.
inline std::string designatorText(const std::shared_ptr<IPCB_Component>& comp)
{
    const auto name = comp ? comp->Name() : nullptr;
    return name ? name->GetState_Text() : std::string();
}

}  // namespace board_data_detail
