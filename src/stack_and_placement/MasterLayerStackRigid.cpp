// Rigid-flex master stacks: one stack per substack, the rigid ones built around the flex stack.
#include "stack_and_placement/MasterLayerStackList.h"

namespace {

// Builds one stack per substack of a rigid-flex board by splicing the shared flex stack between
// the rigid layers around it. The raw layers of a rigid substack are first marked with the index
// of their flex counterpart, and the marks then decide what is copied from above and from below
// the flex part, so matching has to run before either copy. The parts are joined from top to
// bottom and matched again. fFlexStacks has to be filled beforehand, or the stacks come out empty.
bool marked(const TMultiLayerObject& aElement) { return aElement.fMatchingFlexStackLayerIndex != -1; }

// The copy takes the next raw element's copper as its lower face, which the next one then no longer
// carries as a conductor.
void takeNextCopper(TMultiLayerObject& aCopy, TMultiLayerObject& aNext)
{
    aCopy.AssignLowerElementPropertiesFromUpperElements(aNext);
    aNext.fUpperLayerHasConductor = false;
}

void copyRigidLayersAboveFlex(TMultiLayerObjectList& aRaw, TMultiLayerObjectList& aAbove)
{
    // Stops at the first marked element; without any mark the whole raw stack is copied.
    for (int i = 0; i < aRaw.Count() && !marked(*aRaw.Get(i)); ++i) {
        const TMultiLayerObject& element = *aRaw.Get(i);
        auto copy = TMultiLayerObject::CreateFromMlObject(element);
        // A marked neighbour keeps its copper, which arrives with the flex stack. Any other
        // neighbour loses its conductor flag before its own turn, so a signal layer is not built
        // twice.
        if (element.fLayerObjectType == ltCore && i + 1 < aRaw.Count() && !marked(*aRaw.Get(i + 1)))
            takeNextCopper(*copy, *aRaw.Get(i + 1));
        aAbove.Add(copy);
    }
}

void copyRigidLayersBelowFlex(TMultiLayerObjectList& aRaw, const TMultiLayerObjectList& aBoardRaw,
                              TMultiLayerObjectList& aBelow)
{
    int lastMarked = -1;
    for (int i = 0; i < aRaw.Count(); ++i)
        if (marked(*aRaw.Get(i)))
            lastMarked = i;
    // Without a mark the copy from above has already taken every element.
    if (lastMarked < 0)
        return;
    const int count = aRaw.Count();
    const int after = lastMarked + 1;
    if (after >= count)
        return;
    if (after == count - 1) {
        auto copy = TMultiLayerObject::CreateFromMlObject(*aBoardRaw.Get(after - 1));
        copy->AssignLowerElementPropertiesFromUpperElements(*copy);
        copy->fUpperLayerHasConductor = false;
        aBelow.Add(copy);
        return;
    }
    // With 6 raw elements and the last mark on 2, elements 3 and 4 are copied: 3 takes the copper
    // of 4, and 4 that of 5. Element 5 gets no copy of its own.
    for (int c = after; c <= count - 2; ++c) {
        auto copy = TMultiLayerObject::CreateFromMlObject(*aRaw.Get(c));
        if (c < count - 2)
            takeNextCopper(*copy, *aRaw.Get(c + 1));
        else
            copy->AssignLowerElementPropertiesFromUpperElements(*aRaw.Get(count - 1));
        aBelow.Add(copy);
    }
}

}  // namespace

void TMasterLayerStackList::PopulateWithMainStackup(const TMultiLayerObjectList& aMainList)
{
    fMainPcbLayerStack->PopulateFromMlObjectList(&aMainList);
}

void TMasterLayerStackList::PopulateWithStackupsUsingAdMasterLayerStack()
{
    if (!fMasterAdLayerStack)
        return;
    for (int i = 0; i < fMasterAdLayerStack->SubstackCount(); ++i) {
        const auto substack = fMasterAdLayerStack->Substacks(i);
        // A skipped substack adds no stack, so later list indices fall behind the host's substack
        // indices.
        if (!substack)
            continue;
        auto stack = std::make_shared<TMultiLayerObjectList>();
        if (fFlexStacks.Count() > 0) {
            const TMultiLayerObjectList& flex = *fFlexStacks.Get(0);
            if (substack->GetState_IsFlex()) {
                stack->PopulateFromMlObjectList(&flex);
                stack->fName = substack->GetState_Name();
            } else {
                PopulateRigidStackInRigidFlexPcb(substack, flex, *stack);
                stack->fBoard = fBoard;
                stack->fName = substack->GetState_Name();
                stack->fStackName = stack->fName;
            }
        }
        Add(stack);
    }
}

void TMasterLayerStackList::PopulateRigidStackInRigidFlexPcb(const std::shared_ptr<IPCB_LayerStack>& aAdLayerStack,
                                                             const TMultiLayerObjectList& aFlexStack,
                                                             TMultiLayerObjectList& NewStack)
{
    TMultiLayerObjectList raw;
    TMultiLayerObjectList above;
    TMultiLayerObjectList below;
    raw.PopulateFromAdLayerStack(aAdLayerStack);
    MatchRigidLayersToFlexStack(raw, aFlexStack);
    copyRigidLayersAboveFlex(raw, above);
    // A flex bottom pair ends the board, so no rigid layers follow it.
    if (!aFlexStack.fBottomLayerPairIsFlex)
        copyRigidLayersBelowFlex(raw, *fAdRawPcbStack, below);
    NewStack.Clear();
    NewStack.AddLayerDataFromMlObjectList(&above);
    NewStack.AddLayerDataFromMlObjectList(&aFlexStack);
    NewStack.AddLayerDataFromMlObjectList(&below);
    // The joined stack holds the flex elements too, which the first pass over the raw layers did
    // not mark.
    MatchRigidLayersToFlexStack(NewStack, aFlexStack);
}

void TMasterLayerStackList::MatchRigidLayersToFlexStack(TMultiLayerObjectList& aStack,
                                                        const TMultiLayerObjectList& aFlexStack) const
{
    const int count = aStack.Count();
    if (aFlexStack.Count() == 1 && aFlexStack.fBottomLayerPairIsFlex) {
        if (count >= 2)
            aStack.Get(count - 2)->fMatchingFlexStackLayerIndex = 0;
        return;
    }
    // The last element is left out, as it stands for the bottom copper and not for a dielectric
    // between two layers.
    for (int i = 0; i < count - 1; ++i) {
        if (aFlexStack.fBottomLayerPairIsFlex && i == count - 2)
            continue;
        TMultiLayerObject& element = *aStack.Get(i);
        const int index = aFlexStack.GetIndexFromLayerNameTopOrBottom(element.fLayerObjectName);
        // Without a counterpart the element keeps the mark it had; it is not reset to -1.
        if (index >= 0)
            element.fMatchingFlexStackLayerIndex = index;
    }
}
