// Layer stack: lookups, the stack-up style, thicknesses, offsets and scaling.
#include <algorithm>

#include "rtl/Strings.h"
#include "stack_and_placement/MultiLayerObjectList.h"

namespace {

// Shared scan behind the GetIndexFrom lookups. It tests the elements in list order and stops at
// the first hit, so with duplicates the lowest index wins; an empty list or no hit gives -1. Each
// pointer is dereferenced before the test, so the list must hold no null elements.
template <class Match>
int firstIndex(const TMultiLayerObjectList& aList, Match aMatch)
{
    for (int i = 0; i < aList.Count(); ++i)
        if (aMatch(*aList.Get(i)))
            return i;
    return -1;
}

}  // namespace

const TMultiLayerObjectPtr& TMultiLayerObjectList::GetLayerRecord(int index) const { return Get(index); }

int TMultiLayerObjectList::GetIndexFromObjectName(const std::string& aLayerName) const
{
    return firstIndex(*this, [&](const TMultiLayerObject& e) { return rtl::SameText(e.fLayerObjectName, aLayerName); });
}

// A copper layer can be the lower face of one element and the upper face of the next, and the
// first of the two is returned. With faces Top/L2 and L2/Bottom, a search for "l2" gives 0, not 1.
int TMultiLayerObjectList::GetIndexFromLayerNameTopOrBottom(const std::string& aLayerName) const
{
    // An unnamed face holds an empty text, so without this test an empty search would return the
    // first element with such a face.
    if (aLayerName.empty())
        return -1;
    return firstIndex(*this, [&](const TMultiLayerObject& e) {
        return rtl::SameText(e.fUpperLayerName, aLayerName) || rtl::SameText(e.fLowerLayerName, aLayerName);
    });
}

int TMultiLayerObjectList::GetIndexFromLayerObjectParam(const std::string& aLayerObjectParamValue) const
{
    return firstIndex(*this, [&](const TMultiLayerObject& e) {
        return rtl::SameText(e.fLayerObjectParamValue, aLayerObjectParamValue);
    });
}

// A face without copper, or with a layer V6 cannot number, carries no V6 layer.
int TMultiLayerObjectList::GetIndexFromLayerV6(TV6_Layer aLayer) const
{
    // Without this exit the search would return the first element with a face that has no V6
    // layer.
    if (aLayer == eV6_NoLayer)
        return -1;
    return firstIndex(*this, [&](const TMultiLayerObject& e) {
        return LayerToV6(e.fUpperLayer) == aLayer || LayerToV6(e.fLowerLayer) == aLayer;
    });
}

// Depends on AssignLayerOffsets having filled the offsets. An unknown layer gives 0.0, the same
// value as a layer on the first element, so the result can't tell whether the layer exists.
double TMultiLayerObjectList::GetLayerOffsetForLayer(TV7_Layer aLayer) const
{
    double offset = 0.0;
    // The loop runs on after a hit, so the last matching element decides. For a layer between
    // elements 0 and 1 that is the offset of element 1, the depth at which the lower element
    // starts.
    for (const TMultiLayerObjectPtr& element : *this)
        if (element->fUpperLayer == aLayer || element->fLowerLayer == aLayer)
            offset = element->fLayerObjectOffset;
    return offset;
}

// Sets fStackUp and returns nothing, despite its name. A style that has no case here leaves
// fStackUp as it was.
void TMultiLayerObjectList::GetLayerStackStyle(TLayerStackStyle aLsStyle)
{
    // A flex stack is custom whatever style is passed in; the AssignLayerStackStyle methods then
    // settle suCustom by counting dielectrics.
    if (fIsFlex) {
        fStackUp = suCustom;
        return;
    }
    switch (aLsStyle) {
    case eLayerStack_Pairs: fStackUp = suLayerPairs; break;
    case eLayerStacks_InsidePairs: fStackUp = suInternalLayerPairs; break;
    case eLayerStackBuildup: fStackUp = suBuildUp; break;
    case eLayerStackCustom: fStackUp = suCustom; break;
    }
}

// Ends with a concrete pairing wherever the style came out as suCustom. Without a layer stack, a
// rigid list starts from the fStackUp it already has.
void TMultiLayerObjectList::AssignLayerStackStyle_V7(const std::shared_ptr<IPCB_LayerStack_V7>& aLayerStack)
{
    if (fIsFlex)
        fStackUp = suCustom;
    else if (aLayerStack)
        GetLayerStackStyle(aLayerStack->GetState_LayerStackStyle());
    // Custom is only an intermediate answer: the parity of the dielectric count picks the pairing.
    // Three dielectrics give internal layer pairs, four give layer pairs. The count must be
    // refreshed first, because fNumDielectrics is read on the next line.
    if (fStackUp == suCustom) {
        AssignDielectricCount_V7(aLayerStack);
        fStackUp = fNumDielectrics % 2 == 1 ? suInternalLayerPairs : suLayerPairs;
        // A flex bottom pair overrides an odd count, so three dielectrics then give layer pairs.
        // The V6 variant has no such exception.
        if (fStackUp == suInternalLayerPairs && fBottomLayerPairIsFlex)
            fStackUp = suLayerPairs;
    }
    // The name is derived from fStackUp, so it has to be set after the last change to the style.
    AssignStackupName();
}

// Flex stacks take the counting branch here too, because GetLayerStackStyle turns them into
// suCustom before aLsStyle is looked at.
void TMultiLayerObjectList::AssignLayerStackStyle_V6(const std::shared_ptr<IPCB_LayerStack>& aLayerStack,
                                                     TLayerStackStyle aLsStyle)
{
    GetLayerStackStyle(aLsStyle);
    if (fStackUp == suCustom) {
        AssignDielectricCount_V6(aLayerStack);
        fStackUp = fNumDielectrics % 2 == 1 ? suInternalLayerPairs : suLayerPairs;
    }
    AssignStackupName();
}

void TMultiLayerObjectList::AssignStackupName() { fStackupName = StackUpToString(); }

std::string TMultiLayerObjectList::StackUpToString() const
{
    switch (fStackUp) {
    case suLayerPairs: return "Layer Pairs";
    case suInternalLayerPairs: return "Internal Layer Pairs";
    case suBuildUp: return "Build Up";
    case suCustom: return "Custom";
    }
    return "Unknown";
}

// Borrows the wording from a throwaway element, so that type names match those in the element's
// own report lines.
std::string TMultiLayerObjectList::LayerTypeToString(TMlLayerType aLayerType) const
{
    TMultiLayerObject probe;
    probe.fLayerObjectType = aLayerType;
    return probe.ObjectTypeToStr();
}

std::string TMultiLayerObjectList::DielectricToString(TDielectricType aDielecType)
{
    switch (aDielecType) {
    case eCore: return "Core";
    case ePrePreg: return "Prepreg";
    case eSurfaceMaterial: return "SolderMask";
    case eNoDielectric:
    case eFilm: break;
    }
    return "";
}

// SubstrateThickness leaves out the outer copper but, with two or more elements, includes the
// inner copper. Total adds the outer copper and both solder masks. Both results are in the unit
// the stack currently holds.
void TMultiLayerObjectList::CalcBoardThickness(double& SubstrateThickness, double& Total) const
{
    SubstrateThickness = 0.0;
    Total = 0.0;
    const int count = Count();
    // An empty stack reports zero for both values, without the solder masks.
    if (count == 0)
        return;
    if (count == 1) {
        const TMultiLayerObject& only = *Get(0);
        SubstrateThickness = only.fLayerObjectThickness;
        Total = only.fUpperLayerThickness + only.fLayerObjectThickness + only.fLowerLayerThickness;
    } else {
        // Two neighbouring dielectrics meet at one copper layer, which either or both of them may carry
        // (a core on a core, a prepreg beside a core): it counts once.
        for (int i = 0; i < count; ++i) {
            const TMultiLayerObject& e = *Get(i);
            SubstrateThickness += e.fLayerObjectThickness;
            // Taking the larger face counts the shared copper once, whether one or both neighbours
            // carry it. Two cores of 10 and 20 with copper of 1 on every face give a substrate of
            // 10 + 1 + 20 = 31 and, before the masks, a total of 33.
            if (i < count - 1)
                SubstrateThickness += std::max(e.fLowerLayerThickness, Get(i + 1)->fUpperLayerThickness);
        }
        Total = Get(0)->fUpperLayerThickness + SubstrateThickness + Get(count - 1)->fLowerLayerThickness;
    }
    Total += fTopSolderMaskLayer->fUpperLayerDielectricThickness + fBottomSolderMaskLayer->fLowerLayerDielectricThickness;
}

// Offsets run downwards from 0 and add up the dielectric thicknesses only, without copper.
// Elements of 10 and 20 get offsets 0 and 10. Run it again after a thickness or the order changes;
// it also discards any shift made by ApplyOffset.
void TMultiLayerObjectList::AssignLayerOffsets()
{
    double depth = 0.0;
    for (const TMultiLayerObjectPtr& element : *this) {
        element->fLayerObjectOffset = depth;
        depth += element->fLayerObjectThickness;
    }
}

// Gives each inner prepreg the copper of the faces it touches, so both sides of a joint name the
// same layer. CalcBoardThickness takes the larger of the two, so the copy doesn't thicken the
// board.
void TMultiLayerObjectList::AssignPrepregLayers()
{
    // The first and last elements are left out because they lack a neighbour on one side. With
    // fewer than three elements nothing happens.
    for (int i = 1; i < Count() - 1; ++i) {
        TMultiLayerObject& e = *Get(i);
        if (e.fLayerObjectType != ltPrePreg)
            continue;
        const TMultiLayerObject& above = *Get(i - 1);
        const TMultiLayerObject& below = *Get(i + 1);
        // Only layer, name and thickness are copied; the conductor flags stay unchanged. Where two
        // prepregs meet, the upper one takes over the face of the lower one, and the next pass
        // copies the same values back.
        e.fUpperLayer = above.fLowerLayer;
        e.fUpperLayerName = above.fLowerLayerName;
        e.fUpperLayerThickness = above.fLowerLayerThickness;
        e.fLowerLayer = below.fUpperLayer;
        e.fLowerLayerName = below.fUpperLayerName;
        e.fLowerLayerThickness = below.fUpperLayerThickness;
    }
}

void TMultiLayerObjectList::ApplyOffset(double aOffset)
{
    for (const TMultiLayerObjectPtr& element : *this)
        element->fLayerObjectOffset += aOffset;
}

// The factor isn't derived from the unit: the caller must pass the one that leads from the present
// unit to aNewUnitsFlag. Factors multiply the stored values, so repeated calls compound.
void TMultiLayerObjectList::ApplyFactorToLayerObjects(double aFactor, TSpUnits aNewUnitsFlag)
{
    fUnitsFlag = aNewUnitsFlag;
    switch (aNewUnitsFlag) {
    case suMil: fUnitsStr = "mil"; break;
    case suMM: fUnitsStr = "mm"; break;
    case suUM: fUnitsStr = "um"; break;
    case suAltiumPcbUnits: fUnitsStr.clear(); break;
    case suSolidWorksUnits: break;
    }
    for (const TMultiLayerObjectPtr& element : *this)
        element->ApplyScaleFactor(aFactor);
    fCommonCopperThickness *= aFactor;
    fBoardThickessForExtrusion *= aFactor;
    fBoardThicknessIncludingCopper *= aFactor;
    // The mask layers are held outside the list, so the element loop doesn't reach them.
    fTopSolderMaskLayer->ApplyScaleFactor(aFactor);
    fBottomSolderMaskLayer->ApplyScaleFactor(aFactor);
    fPcbProfile.ApplyFactor(aFactor);
    TBoardOutlineObjectList::ApplyFactorToObjectLists(fPcbCutOuts, aFactor);
    TBoardOutlineObjectList::ApplyFactorToObjectLists(fThroughHoles, aFactor);
    for (const TMultiLayerObjectPtr& element : *this)
        element->fBlindOrBuriedViaHoles.ApplyFactor(aFactor);
}
