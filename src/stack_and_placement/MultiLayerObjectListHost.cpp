// Layer stack: building it from the host's layer stack, the raw per-layer stack and the layer walks.
#include "pcb/BoardContext.h"
#include "platform/host/PcbBoard.h"
#include "rtl/Math.h"
#include "stack_and_placement/MultiLayerObjectList.h"

namespace {

// Builds the element list from the host's layer stack. The collect walks turn a stack interface
// into a flat top-down layer list ending at the bottom layer; the populate step then makes one
// element per dielectric, with the copper above and below it as its faces. The full build runs in
// a fixed order: stack style, elements, offsets, solder masks, board thickness, each step using
// what earlier ones stored. A simpler raw build makes one element per layer, the bottom layer
// included.
bool isBottomSignalLayer(const std::shared_ptr<IPCB_LayerObject>& aLayer)
{
    return aLayer && aLayer->V7_LayerID() == BottomLayerValue();
}

// The element kind of the layer's dielectric by the element's rule; no dielectric counts as none.
TMlLayerType dielectricKind(const std::shared_ptr<IPCB_LayerObject>& aLayer)
{
    // A throwaway element is used only to reach the member function holding the rule, so the
    // counting below and the real elements agree on what a core or prepreg is.
    TMultiLayerObject probe;
    probe.fLayerObjectType = ltNoDielectric;
    return probe.GetLayerObjectTypeFromDielectricType(aLayer);
}

// The bottom layer is left out because no element is made for a dielectric below it. Four layers
// therefore count three at the most; surface material and layers without a dielectric do not
// count.
int countCoresAndPrepregs(const TLayerObjectList& aLayers)
{
    int count = 0;
    for (const auto& layer : aLayers) {
        if (!layer || isBottomSignalLayer(layer))
            continue;
        const TMlLayerType kind = dielectricKind(layer);
        if (kind == ltCore || kind == ltPrePreg)
            ++count;
    }
    return count;
}

// Kind and description must change together, since the description is text derived from the kind.
// The kind is set first for that reason.
void becomeKind(TMultiLayerObject& aElement, TMlLayerType aKind)
{
    aElement.fLayerObjectType = aKind;
    aElement.fDescription = aElement.ObjectTypeToStr();
}

// Walks from the first layer while each next one exists, ending after the bottom layer.
template <class Next>
void collect(std::shared_ptr<IPCB_LayerObject> aFirst, Next aNext, bool (*aIsBottom)(const IPCB_LayerObject&),
             TLayerObjectList& List)
{
    // Appends to List without clearing it. Entries are never null, since the loop ends on a null
    // layer, and the bottom layer itself is included before the walk returns.
    for (auto layer = std::move(aFirst); layer;) {
        List.push_back(layer);
        if (aIsBottom(*layer))
            return;
        layer = aNext(layer);
    }
}

bool bottomByV7(const IPCB_LayerObject& aLayer) { return aLayer.V7_LayerID() == BottomLayerValue(); }
bool bottomByV6(const IPCB_LayerObject& aLayer) { return aLayer.V6_LayerID() == eV6_BottomLayer; }

}  // namespace

// This origin text lasts only when there is no board; with one, the populate call replaces it with
// its own.
void TMultiLayerObjectList::PostCreateActions()
{
    fCreatedFrom = "From Layer Stack Manager";
    if (fBoard)
        PopulateFromLsm();
}

void TMultiLayerObjectList::PopulateFromLsm()
{
    PopulateFromAdStackInterface_V7(fBoard ? fBoard->LayerStack_V7() : nullptr);
}

// Does not clear the list, so it is meant for one that is still empty. A null stack changes
// nothing but the origin text.
void TMultiLayerObjectList::PopulateFromAdStackInterface_V7(const std::shared_ptr<IPCB_LayerStack_V7>& aLayerStack)
{
    fCreatedFrom = "Layer Stack Manager";
    if (!aLayerStack)
        return;
    // Must come before the elements are made, because the populate step chooses its branches by
    // fStackUp.
    AssignLayerStackStyle_V7(aLayerStack);
    // Name, id and flex flag are read from the current board's older stack interface, not from
    // aLayerStack. They keep their former values if either the board or that stack is absent.
    if (const auto board = GetCurrentBoard()) {
        if (const auto stack = board->LayerStack()) {
            fName = stack->GetState_Name();
            fId = stack->ID();
            fIsFlex = stack->GetState_IsFlex();
        }
    }
    TLayerObjectList layers;
    CollectStackLayersV7(aLayerStack, layers);
    PopulateFromV7LayerObjectInterfaceList(layers);
    // Needs the final thickness and copper of every element, so it follows the populate step.
    CalcLayerOffsets();
    AssignSolderMaskData_V7(aLayerStack);
    CalcBoardThickness(fBoardThickessForExtrusion, fBoardThicknessIncludingCopper);
}

void TMultiLayerObjectList::AssignDielectricCount_V7(const std::shared_ptr<IPCB_LayerStack_V7>& aLayerStack)
{
    TLayerObjectList layers;
    CollectStackLayersV7(aLayerStack, layers);
    fNumDielectrics = countCoresAndPrepregs(layers);
}

// The older interface is walked by electrical layers; the counting rule is the same as for the
// newer stack.
void TMultiLayerObjectList::AssignDielectricCount_V6(const std::shared_ptr<IPCB_LayerStack>& aLayerStack)
{
    TLayerObjectList layers;
    CollectElectricalLayers(aLayerStack, layers);
    fNumDielectrics = countCoresAndPrepregs(layers);
}

// Makes an element from each layer and the one after it, stopping when the next layer is the
// bottom one. With layer pairs and four layers, element 0 is a core with layers 0 and 1 as its
// faces, element 1 keeps the kind of its dielectric, and element 2 takes layer 3 as its bottom
// conductor, giving three elements. With internal layer pairs, element 0 becomes prepreg carrying
// the top copper, and a core at index 2 is turned into prepreg as well.
void TMultiLayerObjectList::PopulateFromV7LayerObjectInterfaceList(const TLayerObjectList& aList)
{
    const int n = static_cast<int>(aList.size());
    for (int i = 0; i < n; ++i) {
        const auto& layer = aList[static_cast<std::size_t>(i)];
        if (!layer)
            continue;
        // The first layer's copper stands for the whole board in the reports, and the older mask
        // step falls back on it.
        if (i == 0)
            fCommonCopperThickness = layer->GetState_CopperThickness();
        auto element = std::make_shared<TMultiLayerObject>();
        Add(element);
        element->AssignFromLayerObject_V7(layer);
        const std::shared_ptr<IPCB_LayerObject> next = i + 1 < n ? aList[static_cast<std::size_t>(i + 1)] : nullptr;

        // The stack style overrides the kind read from the dielectric for the outer elements. The
        // order of the branches matters: with two layers, index 0 is also n - 2, and the
        // first-element cases win.
        if (i == 0 && fStackUp == suLayerPairs) {
            becomeKind(*element, ltCore);
            element->AssignUpperLayerData_V7(layer, true);
        } else if (i == 0 && fStackUp == suInternalLayerPairs) {
            becomeKind(*element, ltPrePreg);
            element->AssignTopPrepregConductor(layer);
        } else if (i == n - 2 && fStackUp == suInternalLayerPairs) {
            if (element->fLayerObjectType == ltCore)
                becomeKind(*element, ltPrePreg);
        } else if (element->fLayerObjectType == ltCore) {
            element->AssignUpperLayerData_V7(layer, true);
            // The next layer is read only where there is one, and a core made from the bottom
            // layer has none beneath it.
            if (!isBottomSignalLayer(layer) && i <= n - 2)
                element->AssignLowerLayerData_V7(next, true);
        }

        if (isBottomSignalLayer(next)) {
            fBottomLayerName = next->GetState_LayerName();
            // A sole element spans the whole board and keeps the names it has; otherwise the last
            // element is named after the bottom layer.
            if (Count() > 1) {
                element->fLayerObjectName = fBottomLayerName;
                element->AssignLayerObjectNames(fBottomLayerName);
            }
            element->AssignBottomConductor(next);
            break;
        }
        // Reached only when the next layer is not the bottom one, as that case has already
        // assigned the lower face and left the loop.
        if (i == 0 && fStackUp == suLayerPairs)
            element->AssignLowerLayerData_V7(next, true);
    }
}

// The offset of an element is the offset of the one above plus that one's thickness, its lower
// copper and this element's own upper copper. With 0, 10, 1 and 2 the result is 13. Elements must
// be handled from the top down, since each reads the offset just stored above it. The first
// element is the origin, so its own upper copper is not counted.
void TMultiLayerObjectList::CalcLayerOffsets()
{
    for (int i = 0; i < Count(); ++i) {
        TMultiLayerObject& element = *Get(i);
        if (i == 0) {
            element.fLayerObjectOffset = 0.0;
            continue;
        }
        const TMultiLayerObject& above = *Get(i - 1);
        element.fLayerObjectOffset =
            rtl::RoundHalfEven(above.fLayerObjectOffset + above.fLayerObjectThickness + above.fLowerLayerThickness +
                               element.fUpperLayerThickness);
    }
}

// The top mask uses the upper fields of its element and the bottom mask the lower ones; the
// comparison and reports rely on this split. A missing mask leaves the present values in place.
void TMultiLayerObjectList::AssignSolderMaskData_V7(const std::shared_ptr<IPCB_LayerStack_V7>& aLayerStack)
{
    if (!aLayerStack)
        return;
    if (const auto top = aLayerStack->DielectricTop()) {
        fTopSolderMaskLayer->fUpperLayerDielectricMaterial = top->GetState_DielectricMaterial();
        fTopSolderMaskLayer->fUpperLayerDielectricThickness = top->GetState_DielectricHeight();
        fTopSolderMaskLayer->fUpperLayerDielectricConstant = top->GetState_DielectricConstant();
    }
    if (const auto bottom = aLayerStack->DielectricBottom()) {
        fBottomSolderMaskLayer->fLowerLayerDielectricMaterial = bottom->GetState_DielectricMaterial();
        fBottomSolderMaskLayer->fLowerLayerDielectricThickness = bottom->GetState_DielectricHeight();
        fBottomSolderMaskLayer->fLowerLayerDielectricConstant = bottom->GetState_DielectricConstant();
    }
}

void TMultiLayerObjectList::AssignSolderMaskData(const std::shared_ptr<IPCB_LayerStack>& aLayerStack)
{
    if (!aLayerStack)
        return;
    // A mask of zero height gets half the common copper thickness, so copper of 14 gives a mask of
    // 7. fCommonCopperThickness must therefore be set before this method runs.
    const auto maskThickness = [this](const IPCB_DielectricObject& aMask) {
        const double height = aMask.GetState_DielectricHeight();
        return height == 0 ? fCommonCopperThickness / 2 : height;
    };
    if (const auto top = aLayerStack->DielectricTop()) {
        fTopSolderMaskLayer->fUpperLayerDielectricMaterial = "Dielectric";
        fTopSolderMaskLayer->fUpperLayerDielectricThickness = maskThickness(*top);
        fTopSolderMaskLayer->fUpperLayerDielectricConstant = top->GetState_DielectricConstant();
    }
    if (const auto bottom = aLayerStack->DielectricBottom()) {
        fBottomSolderMaskLayer->fLowerLayerDielectricMaterial = "Dielectric";
        fBottomSolderMaskLayer->fLowerLayerDielectricThickness = maskThickness(*bottom);
        fBottomSolderMaskLayer->fLowerLayerDielectricConstant = bottom->GetState_DielectricConstant();
    }
}

void TMultiLayerObjectList::PopulateFromAdLayerStack(const std::shared_ptr<IPCB_LayerStack>& aAdLayerStack)
{
    TLayerObjectList layers;
    CollectElectricalLayers(aAdLayerStack, layers);
    AssignRawAdStackup(layers);
}

// One element per layer with only its upper face filled, so four layers give four elements and the
// last one stands for the bottom layer itself. The rigid-flex builder depends on this shape and
// fills the lower faces later from the following element.
void TMultiLayerObjectList::AssignRawAdStackup(const TLayerObjectList& aLayerList)
{
    for (const auto& layer : aLayerList) {
        if (!layer)
            continue;
        auto element = std::make_shared<TMultiLayerObject>();
        element->AssignFromLayerObject_V7(layer);
        element->AssignUpperLayerData_V7(layer, true);
        Add(element);
        if (isBottomSignalLayer(layer))
            fBottomLayerName = layer->GetState_LayerName();
    }
}

// Only sets the flag on the list's record; the layer argument is not used.
void TMultiLayerObjectList::AssignTopPrepregConductor(int aIndex, const std::shared_ptr<IPCB_LayerObject>& /*aLayerObject*/)
{
    GetLayerRecord(aIndex)->fIsTopLayer = true;
}

void TMultiLayerObjectList::AssignBottomConductor(int aIndex, const std::shared_ptr<IPCB_LayerObject>& /*aLayerObject*/)
{
    GetLayerRecord(aIndex)->fIsBottomLayer = true;
}

// The walk ends at the bottom layer by its V7 id; a null stack leaves List as it was.
void TMultiLayerObjectList::CollectElectricalLayers(const std::shared_ptr<IPCB_LayerStack>& aLayerStack,
                                                    TLayerObjectList& List) const
{
    if (aLayerStack)
        collect(aLayerStack->First(eLayerClass_Electrical),
                [&](const auto& layer) { return aLayerStack->Next(eLayerClass_Electrical, layer); }, bottomByV7, List);
}

// Same walk as CollectElectricalLayers, but the end is recognised by the V6 id of the bottom
// layer.
void TMultiLayerObjectList::CollectElectricalLayersV6(const std::shared_ptr<IPCB_LayerStack>& aLayerStack,
                                                      TLayerObjectList& List) const
{
    if (aLayerStack)
        collect(aLayerStack->First(eLayerClass_Electrical),
                [&](const auto& layer) { return aLayerStack->Next(eLayerClass_Electrical, layer); }, bottomByV6, List);
}

void TMultiLayerObjectList::CollectStackLayersV7(const std::shared_ptr<IPCB_LayerStack_V7>& aLayerStack,
                                                 TLayerObjectList& List) const
{
    if (aLayerStack)
        collect(aLayerStack->FirstLayer(), [&](const auto& layer) { return aLayerStack->NextLayer(layer); },
                bottomByV7, List);
}

// True only for exactly two electrical layers, top first and bottom second. The size is tested
// before the entries are read, so a missing board or stack gives false.
bool TMultiLayerObjectList::TwoLayerPcbCheck() const
{
    TLayerObjectList layers;
    CollectElectricalLayers(fBoard ? fBoard->LayerStack() : nullptr, layers);
    return layers.size() == 2 && layers[0]->V7_LayerID() == TopLayerValue() && isBottomSignalLayer(layers[1]);
}
