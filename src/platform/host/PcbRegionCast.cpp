/*
 * Narrows a region by dynamic cast, testing for an empty handle first because its null result
 * would otherwise throw.
 */
#include "platform/host/PcbShapes.h"
#include "rtl/Exception.h"

std::shared_ptr<IPCB_BoardRegion> AsBoardRegion(const std::shared_ptr<IPCB_Region>& region)
{
    if (!region)
        return nullptr;
    auto boardRegion = std::dynamic_pointer_cast<IPCB_BoardRegion>(region);
    if (!boardRegion)
        throw rtl::EIntfCastError("Interface not supported");
    return boardRegion;
}
