// Layer stack: construction.
#include "stack_and_placement/MultiLayerObjectList.h"

TMultiLayerObjectList::TMultiLayerObjectList()
    : TSharedObjectList(true),
      fTopSolderMaskLayer(std::make_shared<TMultiLayerObject>()),
      fBottomSolderMaskLayer(std::make_shared<TMultiLayerObject>())
{
    fPcbProfile.SetOwnsObjects(true);
}
