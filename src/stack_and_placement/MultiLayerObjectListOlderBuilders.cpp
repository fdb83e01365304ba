// Layer stack: the older builders over the older stack interface (normal, flex and custom stack-ups,
// stacks shaped by another stack, and rigid stacks around a flex stack).
#include "platform/vcl/Dialogs.h"
#include "rtl/Math.h"
#include "rtl/Strings.h"
#include "stack_and_placement/MultiLayerObjectList.h"
#include "stack_and_placement/detail/MultiLayerFaces.h"

namespace {

// Builds element lists from the older stack interface for normal, flex and custom stacks, and for
// stacks shaped by another list. The builders first collect the electrical layers from top to
// bottom, then make elements and give each copper layer to one of the two elements it touches.
// Offsets accumulate during the build, so copper has to be assigned before an element's offset is
// computed. The rigid-flex builders combine elements made from the host with copies from a flex
// list, matching the two by layer name.
bool isBottom(const std::shared_ptr<IPCB_LayerObject>& aLayer) { return aLayer && aLayer->V7_LayerID() == BottomLayerValue(); }
bool isTop(const std::shared_ptr<IPCB_LayerObject>& aLayer) { return aLayer && aLayer->V7_LayerID() == TopLayerValue(); }

// Returns null outside the list, so callers may ask for the layer before the first or after the
// last without a check of their own.
std::shared_ptr<IPCB_LayerObject> layerAt(const TLayerObjectList& aList, int aIndex)
{
    return aIndex >= 0 && aIndex < static_cast<int>(aList.size()) ? aList[static_cast<std::size_t>(aIndex)] : nullptr;
}

// Copper of element aIndex (made from layer i) by the alternative copper rule. aSkipUpper and
// aSkipLower leave a core's face empty (the rigid stack of a flex board, where the flex stack has it).
void alternativeCopper(TMultiLayerObjectList& aStack, int aIndex, const TLayerObjectList& aLayers, int i,
                       bool aSkipUpper = false, bool aSkipLower = false)
{
    TMultiLayerObject& element = *aStack.Get(aIndex);
    const auto layer = layerAt(aLayers, i);
    if (element.fLayerObjectType == ltCore) {
        if (!aSkipUpper)
            element.AssignUpperLayerData_V7(layer, true);
        // The layer below is the core's lower copper, unless the core was made from the bottom
        // layer or the caller leaves that face to the flex stack.
        if (!isBottom(layer) && !aSkipLower)
            element.AssignLowerLayerData_V7(layerAt(aLayers, i + 1), true);
    } else if (element.fLayerObjectType == ltPrePreg) {
        // Below a core, layer i is already the core's lower face, and a prepreg taking it too
        // would count that copper twice. A prepreg above fills no lower face under this rule, so
        // after one this prepreg must take the copper itself.
        const bool afterPrepreg = aIndex > 0 && aStack.Get(aIndex - 1)->fLayerObjectType == ltPrePreg;
        if (isTop(layer) || i == 0 || afterPrepreg)
            element.AssignTopPrepregConductor(layer);
    }
}

// Sets the element's name and the names derived from it together, so that they cannot drift apart.
void renameAfter(TMultiLayerObject& aElement, const std::string& aName)
{
    aElement.fLayerObjectName = aName;
    aElement.AssignLayerObjectNames(aName);
}

// The stack must not be null; the callers check this first. The flex flag set here decides which
// builder PopulateFromStackInterface uses.
void takeStackIdentity(TMultiLayerObjectList& aList, const std::shared_ptr<IPCB_LayerStack>& aStack)
{
    aList.fName = aStack->GetState_Name();
    aList.fId = aStack->ID();
    aList.fIsFlex = aStack->GetState_IsFlex();
}

// An index of -1 means that the element has no counterpart in the flex stack.
bool marked(const TMultiLayerObject& aElement) { return aElement.fMatchingFlexStackLayerIndex != -1; }

// Stores in each matching element the index of its flex element; elements without a match keep the
// value they had.
void matchToFlex(TMultiLayerObjectList& aStack, const TMultiLayerObjectList& aFlex)
{
    const int count = aStack.Count();
    // A flex stack made only of the bottom pair is matched by position rather than by name. In a
    // raw stack the last element is the bottom layer itself, so the pair is the one before it:
    // index 4 of six.
    if (aFlex.Count() == 1 && aFlex.fBottomLayerPairIsFlex) {
        if (count >= 2)
            aStack.Get(count - 2)->fMatchingFlexStackLayerIndex = 0;
        return;
    }
    for (int i = 0; i < count - 1; ++i) {
        const int index = aFlex.GetIndexFromLayerNameTopOrBottom(aStack.Get(i)->fLayerObjectName);
        if (index >= 0)
            aStack.Get(i)->fMatchingFlexStackLayerIndex = index;
    }
}

// A copy of raw element i whose lower face is the next raw element's copper, which then is no
// longer a conductor there.
TMultiLayerObjectPtr rigidCopy(TMultiLayerObjectList& aRaw, int i)
{
    auto copy = TMultiLayerObject::CreateFromMlObject(*aRaw.Get(i));
    // The lower face is copied before the flag on the next raw element is cleared. When that
    // element is copied in its turn it no longer claims the shared copper, so elements must be
    // copied from the top down. The last element has no follower and keeps its lower face.
    if (i + 1 < aRaw.Count()) {
        copy->AssignLowerElementPropertiesFromUpperElements(*aRaw.Get(i + 1));
        aRaw.Get(i + 1)->fUpperLayerHasConductor = false;
    }
    return copy;
}

}  // namespace

// Does not clear the list first. The masks follow the elements because a mask of zero height takes
// its thickness from the common copper, which the normal builder sets.
void TMultiLayerObjectList::PopulateFromStackInterface(const std::shared_ptr<IPCB_LayerStack>& aLayerStack)
{
    fCreatedFrom = "Layer Stack Manager";
    if (!aLayerStack)
        return;
    takeStackIdentity(*this, aLayerStack);
    TLayerObjectList layers;
    CollectElectricalLayers(aLayerStack, layers);
    if (fIsFlex)
        AssignFlexStackup(layers);
    else
        AssignNormalStackup(layers);
    AssignSolderMaskData(aLayerStack);
    CalcBoardThickness(fBoardThickessForExtrusion, fBoardThicknessIncludingCopper);
}

// The copper goes on before the running offset, which counts this element's upper copper.
void TMultiLayerObjectList::AssignNormalStackup(const TLayerObjectList& aLayerList)
{
    double offset = 0.0;
    const int n = static_cast<int>(aLayerList.size());
    for (int i = 0; i < n; ++i) {
        const auto& layer = aLayerList[static_cast<std::size_t>(i)];
        if (!layer)
            continue;
        if (i == 0)
            fCommonCopperThickness = layer->GetState_CopperThickness();
        auto element = std::make_shared<TMultiLayerObject>();
        element->AssignFromLayerObject_V7(layer);
        // The index in the list can be smaller than i when null layers were skipped, so the two
        // are passed on separately.
        const int index = Add(element);
        alternativeCopper(*this, index, aLayerList, i);
        AddToListLayerOfffset(i, index, offset);
        const auto next = layerAt(aLayerList, i + 1);
        // The bottom layer gets no element of its own but becomes the lower conductor of this one:
        // four layers give three elements.
        if (isBottom(next)) {
            // The only element of a two-layer board keeps its own name.
            if (index > 0)
                renameAfter(*element, next->GetState_LayerName());
            element->AssignBottomConductor(next);
            break;
        }
    }
}

// Makes one element per pair of neighbouring layers, so n layers give at most n - 1 elements.
void TMultiLayerObjectList::AssignFlexStackup(const TLayerObjectList& aLayerList)
{
    const int n = static_cast<int>(aLayerList.size());
    // A flex stack holding nothing but the bottom layer has no pair to form, so it becomes one
    // element with just a bottom conductor.
    if (n == 1 && isBottom(aLayerList.front())) {
        auto element = std::make_shared<TMultiLayerObject>();
        element->AssignBottomConductor(aLayerList.front());
        renameAfter(*element, aLayerList.front()->GetState_LayerName());
        Add(element);
        return;
    }
    for (int i = 0; i + 1 < n; ++i) {
        const auto& layer = aLayerList[static_cast<std::size_t>(i)];
        const auto next = layerAt(aLayerList, i + 1);
        auto element = std::make_shared<TMultiLayerObject>();
        element->fIsBottomLayer = true;
        element->AssignFromLayerObject_V7(layer);
        const int index = Add(element);
        alternativeCopper(*this, index, aLayerList, i);
        // From the second element on, the lower copper is taken whatever the kind, which also
        // fills the lower face of a prepreg that the copper rule leaves empty.
        if (i >= 1)
            element->AssignLowerLayerData_V7(next, true);
        if (isBottom(next))
            renameAfter(*element, next->GetState_LayerName());
        // The last pair is kept only if it ends at the bottom layer or its lower face really
        // carries the next layer's name; otherwise the element just added is taken out again.
        if (i == n - 2) {
            if (!isBottom(next) && next->GetState_LayerName() != element->fLowerLayerName)
                Delete(index);
            break;
        }
    }
}

// Adds the thickness and lower copper of the element above and the upper copper of this one to the
// running offset. The element must already be in the list, and the caller must pass the same
// variable for each element from the top down.
void TMultiLayerObjectList::AddToListLayerOfffset(int aLayerIndex, int aLayerObjectIndex, double& CurrentOffset)
{
    TMultiLayerObject& element = *GetLayerRecord(aLayerObjectIndex);
    // The first layer or element restarts the offset at zero, whatever the variable held.
    if (aLayerIndex == 0 || aLayerObjectIndex == 0) {
        CurrentOffset = 0.0;
    } else {
        const TMultiLayerObject& above = *GetLayerRecord(aLayerObjectIndex - 1);
        // Each part is rounded before the sum, so 10.4, 1.4 and 1.4 add 12, where rounding the sum
        // 13.2 would give 13.
        CurrentOffset += static_cast<double>(rtl::Round(above.fLayerObjectThickness) + rtl::Round(above.fLowerLayerThickness) +
                                             rtl::Round(element.fUpperLayerThickness));
    }
    element.fLayerObjectOffset = CurrentOffset;
}

int TMultiLayerObjectList::AddLayerToCustomStackup(const TLayerObjectList& aLayerList, int aLayerIndex,
                                                   double& CurrentOffset)
{
    const auto layer = layerAt(aLayerList, aLayerIndex);
    // A null layer or one outside the stack is reported to the user and adds no element, and the
    // running offset stays as it was.
    if (!layer || !layer->IsInLayerStack()) {
        ShowMessage("Not in stack");
        return -1;
    }
    if (aLayerIndex == 0)
        fCommonCopperThickness = layer->GetState_CopperThickness();
    auto element = std::make_shared<TMultiLayerObject>();
    element->AssignFromLayerObject_V7(layer);
    // Add runs first, as an argument of the call, so the element can be found by its index when
    // the offset is computed.
    AddToListLayerOfffset(aLayerIndex, Add(element), CurrentOffset);
    return -1;
}

// Gives every layer an element, the bottom one included, and ends by showing the result in a box,
// so it needs a user at the screen.
void TMultiLayerObjectList::AssignCustomStackupExt(const TLayerObjectList& aLayerList)
{
    double offset = 0.0;
    for (int i = 0; i < static_cast<int>(aLayerList.size()); ++i)
        AddLayerToCustomStackup(aLayerList, i, offset);
    ShowLayerData();
}

void TMultiLayerObjectList::AssignCustomStackup(const TLayerObjectList& aLayerList)
{
    // The pattern below names its layers by fixed index, so any other number of layers leaves the
    // list unchanged.
    if (aLayerList.size() != 4)
        return;
    const auto make = [&](int i, bool aCopper) {
        auto element = std::make_shared<TMultiLayerObject>();
        element->AssignFromLayerObject_V7(aLayerList[static_cast<std::size_t>(i)]);
        if (aCopper) {
            element->AssignUpperLayerData_V7(aLayerList[static_cast<std::size_t>(i)], true);
            element->AssignLowerLayerData_V7(aLayerList[static_cast<std::size_t>(i + 1)], true);
        }
        Add(element);
    };
    make(0, true);
    // The middle element gets no copper because its neighbours already hold it: the first takes
    // layers 0 and 1, the third layers 2 and 3. Each copper layer is thus assigned once.
    make(1, false);
    make(2, true);
    AssignLayerOffsets();
}

// Takes the element kinds from the main stack by layer name instead of from each layer's own
// dielectric.
void TMultiLayerObjectList::PopulateStackUsingMain(const std::shared_ptr<IPCB_LayerStack>& aStack,
                                                   const TMultiLayerObjectList& aMain)
{
    fCreatedFrom = "Layer Stack Manager";
    if (!aStack)
        return;
    takeStackIdentity(*this, aStack);
    TLayerObjectList layers;
    CollectElectricalLayers(aStack, layers);
    for (std::size_t i = 0; i < layers.size(); ++i) {
        if (i == 0)
            fCommonCopperThickness = layers[i]->GetState_CopperThickness();
        auto element = std::make_shared<TMultiLayerObject>();
        const int main = aMain.GetIndexFromObjectName(layers[i]->GetState_LayerName());
        if (main >= 0)
            element->AssignFromLayerObjectUsingMain(layers[i], aMain.GetLayerRecord(main)->fLayerObjectType);
        // Added even when the main stack has no such name, so that element positions keep step
        // with the layer positions.
        Add(element);
    }
}

// Goes through the pairs of neighbouring layers and either copies the matching flex element or
// builds a rigid one. Copies are flagged as flex elements.
void TMultiLayerObjectList::PopulateRigidStackInFlexPcb(const std::shared_ptr<IPCB_LayerStack>& aLayerStack,
                                                        const TMultiLayerObjectList& aFlexStackList)
{
    fCreatedFrom = "Layer Stack ManagerFor Rigid Flex";
    if (!aLayerStack)
        return;
    TLayerObjectList layers;
    CollectElectricalLayers(aLayerStack, layers);
    const std::string flexLastLower =
        aFlexStackList.Count() > 0 ? aFlexStackList.GetLayerRecord(aFlexStackList.Count() - 1)->fLowerLayerName : "";
    const auto inFlex = [&](const std::shared_ptr<IPCB_LayerObject>& aLayer) {
        return aLayer && aFlexStackList.GetIndexFromLayerNameTopOrBottom(aLayer->GetState_LayerName()) >= 0;
    };
    double offset = 0.0;
    const int n = static_cast<int>(layers.size());
    for (int i = 0; i + 1 < n; ++i) {
        const auto& layer = layers[static_cast<std::size_t>(i)];
        const auto next = layers[static_cast<std::size_t>(i + 1)];
        const std::string name = layer->GetState_LayerName();
        const int flex = aFlexStackList.GetIndexFromObjectName(name);
        TMultiLayerObjectPtr element;
        // A layer bearing the name of the flex stack's last lower face ends the flex part. The
        // element starting there lies beneath it, so it is built anew even though the name is
        // found in the flex list. Case is ignored in this comparison.
        if (flex >= 0 && !rtl::SameText(name, flexLastLower)) {
            element = TMultiLayerObject::CreateFromMlObject(*aFlexStackList.GetLayerRecord(flex));
            element->fIsFlexElement = true;
            Add(element);
        } else {
            element = std::make_shared<TMultiLayerObject>();
            element->AssignFromLayerObject_V7(layer);
            const int index = Add(element);
            // Copper next to the flex part belongs to the flex elements. A rigid core leaves its
            // upper face empty if the layer before is in the flex stack, and its lower face empty
            // if the next one is. For the first layer the look-back yields null, which counts as
            // not in flex.
            alternativeCopper(*this, index, layers, i, inFlex(layerAt(layers, i - 1)), inFlex(next));
            AddToListLayerOfffset(i, index, offset);
        }
        if (isBottom(next)) {
            renameAfter(*element, element->fLowerLayerName);
            break;
        }
    }
    AssignSolderMaskData(aLayerStack);
    CalcBoardThickness(fBoardThickessForExtrusion, fBoardThicknessIncludingCopper);
}

// Selects from the base list the elements whose names occur in this stack and adds copies of them.
// Layers without a counterpart are passed over.
void TMultiLayerObjectList::PopulateFromBaseMlObjectListObjects(const std::shared_ptr<IPCB_LayerStack>& aLayerStack,
                                                                const TMultiLayerObjectList& aMlList)
{
    fCreatedFrom = "Layers created from : " + aMlList.fName;
    if (!aLayerStack)
        return;
    takeStackIdentity(*this, aLayerStack);
    TLayerObjectList layers;
    CollectElectricalLayersV6(aLayerStack, layers);
    for (std::size_t i = 0; i < layers.size(); ++i) {
        // The layer just above the bottom layer stands for the bottom pair.
        const bool aboveBottom = i + 1 < layers.size() && layers[i + 1]->V6_LayerID() == eV6_BottomLayer;
        // With four layers the names looked up are those of layers 0, 1 and 3: the last pair
        // carries the bottom layer's name in the base list, so layer 2 is not looked up by its
        // own.
        const auto& layer = aboveBottom ? layers[i + 1] : layers[i];
        const int index = aMlList.GetIndexFromObjectName(layer->GetState_LayerName());
        if (index >= 0)
            Add(TMultiLayerObject::CreateFromMlObject(*aMlList.GetLayerRecord(index)));
        if (aboveBottom)
            break;
    }
    // The masks come from the base list, not from the host stack, and are copied so that later
    // changes here do not reach the base list.
    fTopSolderMaskLayer = multilayer_detail::copySolderMask(*aMlList.fTopSolderMaskLayer);
    fBottomSolderMaskLayer = multilayer_detail::copySolderMask(*aMlList.fBottomSolderMaskLayer);
    CalcBoardThickness(fBoardThickessForExtrusion, fBoardThicknessIncludingCopper);
}

// Puts the flex stack in place of the matching part of the rigid stack. With six raw elements of
// which 2 and 3 match, 0 and 1 go above, the flex elements follow, and 4 goes below; element 5
// only supplies the lower face of 4. This list is cleared on the way, so aFlexStack must be a
// different list.
void TMultiLayerObjectList::PopulateRigidStackInRigidFlexPcb(const std::shared_ptr<IPCB_LayerStack>& aAdLayerStack,
                                                             const TMultiLayerObjectList& aFlexStack)
{
    TMultiLayerObjectList raw;
    raw.PopulateFromAdLayerStack(aAdLayerStack);
    matchToFlex(raw, aFlexStack);
    TMultiLayerObjectList above;
    TMultiLayerObjectList below;
    int i = 0;
    // The last copy above the flex part takes its lower face from the first matched raw element,
    // so the copper at the border is not lost. If nothing matches, all raw elements end up here.
    for (; i < raw.Count() && !marked(*raw.Get(i)); ++i)
        above.Add(rigidCopy(raw, i));
    int lastMarked = -1;
    // Looks for the last match rather than the end of the first run, so unmatched elements between
    // two matches are replaced by the flex stack too.
    for (int k = 0; k < raw.Count(); ++k)
        if (marked(*raw.Get(k)))
            lastMarked = k;
    if (lastMarked >= 0)
        for (int c = lastMarked + 1; c + 1 < raw.Count(); ++c)
            below.Add(rigidCopy(raw, c));
    Clear();
    AddLayerDataFromMlObjectList(&above);
    AddLayerDataFromMlObjectList(&aFlexStack);
    AddLayerDataFromMlObjectList(&below);
    // The earlier marks were set on the raw list, so the newly assembled elements have to be
    // matched again.
    matchToFlex(*this, aFlexStack);
}
