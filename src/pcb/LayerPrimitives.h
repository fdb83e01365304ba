#pragma once
// Layer-level PCB access that the primitive readers share.
#include <string>

#include "platform/host/PcbLayers.h"

// The layer's name in the current board's layer stack; empty when there is no PCB server, no current
// board, no layer stack or no layer object for the layer.
std::string GetCurrentBoardLayerName(TV7_Layer layer);
