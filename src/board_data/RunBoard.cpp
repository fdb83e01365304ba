#include "board_data/RunBoard.h"

#include "board_data/PartPlacement.h"
#include "geometry/OutlineList.h"
#include "pcb/PolygonClipper.h"
#include "platform/host/PcbBoard.h"
#include "stack_and_placement/DataHolder.h"
#include "stack_and_placement/MasterLayerStackList.h"
#include "stack_and_placement/MultiLayerObjectList.h"

// Out of line, where the run objects are complete types.
TRunBoard::TRunBoard() = default;
TRunBoard::~TRunBoard() = default;
