// Layer stack: construction and copies of whole stacks.
#include "stack_and_placement/MultiLayerObjectList.h"
#include "stack_and_placement/detail/MultiLayerFaces.h"

using multilayer_detail::copySolderMask;

// Both solder-mask elements exist from the start, because AddPropertiesFromMlObjectList
// dereferences them in its source without a null check.
TMultiLayerObjectList::TMultiLayerObjectList()
    : TSharedObjectList(true),
      fTopSolderMaskLayer(std::make_shared<TMultiLayerObject>()),
      fBottomSolderMaskLayer(std::make_shared<TMultiLayerObject>())
{
    fPcbProfile.SetOwnsObjects(true);
}

TMultiLayerObjectListPtr TMultiLayerObjectList::CreateFromLsm(const std::shared_ptr<IPCB_Board>& aBoard)
{
    auto stack = std::make_shared<TMultiLayerObjectList>();
    if (aBoard) {
        // The board must be stored first, since PostCreateActions takes no argument and reads the
        // stack only when fBoard is set.
        stack->fBoard = aBoard;
        stack->PostCreateActions();
    }
    return stack;
}

// Replaces the contents in two stages: the plain values are overwritten, then the containers are
// emptied and refilled. aList must be a different stack, because the clearing would otherwise
// empty the source before it is copied.
void TMultiLayerObjectList::PopulateFromMlObjectList(const TMultiLayerObjectList* aList)
{
    if (!aList)
        return;
    AddPropertiesFromMlObjectList(aList);
    Clear();
    fPcbProfile.Clear();
    fPcbCutOuts.Clear();
    fThroughHoles.Clear();
    fViaData.Clear();
    AddLayerDataFromMlObjectList(aList);
    fPcbProfile.AddFromList(aList->fPcbProfile);
    // Cut-outs and through holes are lists of outline lists, so they go through this helper rather
    // than the AddFromList used for the single profile.
    TBoardOutlineObjectList::AddListsToObjectListFromObjectList(aList->fPcbCutOuts, fPcbCutOuts);
    TBoardOutlineObjectList::AddListsToObjectListFromObjectList(aList->fThroughHoles, fThroughHoles);
    fViaData.AddStrings(aList->fViaData);
}

void TMultiLayerObjectList::AddPropertiesFromMlObjectList(const TMultiLayerObjectList* aList)
{
    if (!aList)
        return;
    fName = aList->fName;
    fBoardShapeName = aList->fBoardShapeName;
    fStackName = aList->fStackName;
    fId = aList->fId;
    fPadHoleCount = aList->fPadHoleCount;
    fAllLayerViaCount = aList->fAllLayerViaCount;
    // Only the pointers are copied here and on the next line: both stacks then refer to the same
    // host board and layer stack and help keep them alive.
    fBoard = aList->fBoard;
    fLayerStack = aList->fLayerStack;
    fBoardThickessForExtrusion = aList->fBoardThickessForExtrusion;
    fBoardThicknessIncludingCopper = aList->fBoardThicknessIncludingCopper;
    fCommonCopperThickness = aList->fCommonCopperThickness;
    fStackUp = aList->fStackUp;
    fStackupName = aList->fStackupName;
    fHasTopSolderMask = aList->fHasTopSolderMask;
    fHasBottomSolderMask = aList->fHasBottomSolderMask;
    // The source's two mask elements must not be null. This stack's previous mask elements are
    // replaced, not filled in place.
    fTopSolderMaskLayer = copySolderMask(*aList->fTopSolderMaskLayer);
    fBottomSolderMaskLayer = copySolderMask(*aList->fBottomSolderMaskLayer);
    fCreatedFrom = aList->fCreatedFrom;
    fUnitsFlag = aList->fUnitsFlag;
    fUnitsStr = aList->fUnitsStr;
    fIsFlex = aList->fIsFlex;
    fMultiLayerPartAssemblyName = aList->fMultiLayerPartAssemblyName;
    fBottomLayerPairIsFlex = aList->fBottomLayerPairIsFlex;
    fBottomLayerName = aList->fBottomLayerName;
}

// Adds after the elements already present, in the source's order; PopulateFromMlObjectList
// therefore clears the list first. Each source element must be non-null, as it is dereferenced.
void TMultiLayerObjectList::AddLayerDataFromMlObjectList(const TMultiLayerObjectList* aList)
{
    if (!aList)
        return;
    for (const TMultiLayerObjectPtr& element : *aList)
        Add(TMultiLayerObject::CreateFromMlObject(*element));
}

void TMultiLayerObjectList::LoadForIdfLayerPair(const TMultiLayerObject& aMlObject)
{
    // Deleting from the end keeps the first element at index 0: with three elements, index 2 goes,
    // then index 1.
    while (Count() > 1)
        Delete(Count() - 1);
    // An empty stack stays empty; no element is created to receive aMlObject.
    if (Count() == 1)
        Get(0)->AssignPropertiesFromLayerObject(aMlObject);
}

// Removes the elements only: the stack-wide values, solder masks, outlines and via rows stay.
// Count() is read again on each pass, so an empty stack ends the loop at once.
void TMultiLayerObjectList::DeleteListObjects()
{
    while (Count() > 0)
        Delete(Count() - 1);
}
