// Outline elements written into the PCB as tracks and arcs of one width.
#include "board_data/BoardDataEngine.h"
#include "pcb/PrimitivePlacers.h"

void TCommonPcb3DFormAdV8::PlaceTracksAndArcsFromList(TBoardOutlineObjectList& List, TCoord Width, TV7_Layer Layer,
                                                      bool Keepout)
{
    if (!FBoard)
        return;
    PlaceOutlineList(FBoard, List, Layer, false, Keepout, false, Width);
}
