// Layer stack: writing the stack back into the board's layer stack, and the board's differential-pair
// rules read into and made from the element faces.
#include "pcb/BoardContext.h"
#include "pcb/DesignRules.h"
#include "platform/host/PcbBoard.h"
#include "rtl/Math.h"
#include "stack_and_placement/MultiLayerObjectList.h"
#include "stack_and_placement/detail/MultiLayerFaces.h"

namespace {

// Writes the element list back into the board's layer stack and carries differential-pair gaps
// between the board's rules and the element faces. For the stack, inner layers are removed first
// and then inserted again one by one from the core and prepreg elements, while the top and bottom
// layers stay and are only rewritten. Elements hold lengths as floating-point values, so each is
// rounded to a host coordinate on the way out. The rule methods work per face: one fills the faces
// from the rules, the other creates rules from the faces.
bool carriesUpper(const TMultiLayerObject& aObj) { return aObj.fUpperLayerHasConductor || aObj.fUpperLayerIsInternalPlane; }
bool carriesLower(const TMultiLayerObject& aObj) { return aObj.fLowerLayerHasConductor || aObj.fLowerLayerIsInternalPlane; }

TDielectricType dielectricTypeOf(TMlLayerType aType)
{
    switch (aType) {
    case ltCore: return eCore;
    case ltPrePreg: return ePrePreg;
    case ltSurfaceMaterial: return eSurfaceMaterial;
    case ltNoDielectric: break;
    }
    return eNoDielectric;
}

void writeDielectric(const std::shared_ptr<IPCB_LayerObject>& aLayer, const TMultiLayerObject& aObj)
{
    // A missing layer and a layer without a dielectric are handled alike: nothing is written.
    const auto dielectric = aLayer ? aLayer->Dielectric() : nullptr;
    if (!dielectric)
        return;
    dielectric->SetState_DielectricType(dielectricTypeOf(aObj.fLayerObjectType));
    dielectric->SetState_DielectricMaterial(aObj.fLayerDielectricMaterial);
    dielectric->SetState_DielectricHeight(static_cast<TCoord>(rtl::Round(aObj.fLayerObjectThickness)));
    dielectric->SetState_DielectricConstant(aObj.fLayerObjectDielectricConstant);
}

// Name and copper of a face onto a layer the stack already holds; a face without copper leaves the
// host's name.
void writeFace(const std::shared_ptr<IPCB_LayerObject>& aLayer, const TMultiLayerObject& aObj, bool aUpper)
{
    // Picks the member pointers for the upper or lower face, so the same code serves both. The
    // expression aObj.*face.name reads face.name first and then applies it to the element.
    const auto& face = multilayer_detail::Face(aUpper);
    if (!aLayer || (aObj.*face.name).empty())
        return;
    aLayer->SetState_LayerName(aObj.*face.name);
    aLayer->SetState_CopperThickness(static_cast<TCoord>(rtl::Round(aObj.*face.thickness)));
}

void writeMask(const std::shared_ptr<IPCB_DielectricObject>& aMask, const std::string& aMaterial, double aConstant,
               double aThickness)
{
    if (!aMask)
        return;
    aMask->SetState_DielectricMaterial(aMaterial);
    aMask->SetState_DielectricConstant(aConstant);
    aMask->SetState_DielectricHeight(static_cast<TCoord>(rtl::Round(aThickness)));
}

}  // namespace

// Clears the board's stack down to its outer layers and rebuilds it from this list. Without a
// board or stack nothing is touched.
void TMultiLayerObjectList::UpdateLayerStackManagerFromMlObjectList()
{
    const auto stack = fBoard ? fBoard->LayerStack_V7() : nullptr;
    if (!stack)
        return;
    stack->SetState_LayerStackStyle(eLayerStacks_InsidePairs);
    // The layers are collected before the first one is removed, because removing while walking
    // would pull the current layer from under the step to the next.
    TLayerObjectList layers;
    CollectStackLayersV7(stack, layers);
    for (const auto& layer : layers)
        if (layer->V7_LayerID() != TopLayerValue() && layer->V7_LayerID() != BottomLayerValue())
            stack->RemoveFromStack(layer);
    BuildInternalLayerPairStack();
}

// Expects a stack holding only its outer layers, as left by the caller above. For prepreg, core,
// prepreg it rewrites the top layer, inserts a layer from the core's upper face and another from
// the core's lower face, then rewrites the bottom layer: three elements give four layers.
void TMultiLayerObjectList::BuildInternalLayerPairStack()
{
    const auto stack = fBoard ? fBoard->LayerStack_V7() : nullptr;
    if (!stack)
        return;
    std::shared_ptr<IPCB_LayerObject> current;
    const TMultiLayerObject* previous = nullptr;
    for (const auto& element : *this) {
        // Other kinds get no layer of their own and do not become previous, so the copper of the
        // next element is looked up past them.
        if (element->fLayerObjectType != ltCore && element->fLayerObjectType != ltPrePreg)
            continue;
        // The element's copper above it: its own upper face, or what the element above carries below.
        const bool own = carriesUpper(*element);
        // A prepreg below a core usually has no upper copper of its own, since the core holds that
        // layer as its lower face. The flag own tells AddSignalLayer which face of the source to
        // use.
        const TMultiLayerObject& source = own || !previous ? *element : *previous;
        // The first element reuses the existing top layer; later ones are inserted with the layer
        // before them as reference.
        if (!current) {
            current = stack->FirstLayer();
            writeFace(current, *element, true);
        } else {
            auto inserted = source.AddSignalLayer(fBoard, own, current);
            // If an insertion fails, previous still names the last element placed, and the steps
            // after the loop go on with that one.
            if (!inserted)
                break;
            current = std::move(inserted);
        }
        writeDielectric(current, *element);
        previous = element.get();
    }
    // The stack is walked again because the insertions changed it; the last layer collected
    // receives the lower face of the last element.
    if (previous && carriesLower(*previous)) {
        TLayerObjectList layers;
        CollectStackLayersV7(stack, layers);
        if (!layers.empty())
            writeFace(layers.back(), *previous, false);
    }
    writeMask(stack->DielectricTop(), fTopSolderMaskLayer->fUpperLayerDielectricMaterial,
              fTopSolderMaskLayer->fUpperLayerDielectricConstant, fTopSolderMaskLayer->fUpperLayerDielectricThickness);
    writeMask(stack->DielectricBottom(), fBottomSolderMaskLayer->fLowerLayerDielectricMaterial,
              fBottomSolderMaskLayer->fLowerLayerDielectricConstant,
              fBottomSolderMaskLayer->fLowerLayerDielectricThickness);
    stack->SetState_ShowTopDielectric(true);
    stack->SetState_ShowBottomDielectric(true);
}

// The rules are collected once and offered to each conductor face. Faces that are only internal
// planes are passed over.
void TMultiLayerObjectList::PopulateDiffPairDataFromRules()
{
    TInterfaceList rules;
    CollectDiffPairRules(fBoard, rules);
    for (const auto& element : *this) {
        if (element->fUpperLayerHasConductor)
            element->AddDiffPairData(rules, true);
        if (element->fLowerLayerHasConductor)
            element->AddDiffPairData(rules, false);
    }
}

void TMultiLayerObjectList::CreateDiffPairRules()
{
    // Made at the first face that has entries and kept until the method returns, so one guard
    // covers all rules; a stack without entries creates none.
    std::unique_ptr<OnlineDrcOff> drcOff;
    for (const auto& element : *this) {
        for (const bool upper : {true, false}) {
            const TDiffPairRuleList& entries = upper ? element->fUpperDiffRules : element->fLowerDiffRules;
            if (entries.Count() == 0)
                continue;
            if (!drcOff)
                drcOff = std::make_unique<OnlineDrcOff>();
            // The gap is set for the layer of the face that holds the entry, so the two faces of
            // an element can carry different gaps.
            const TV7_Layer layer = upper ? element->fUpperLayer : element->fLowerLayer;
            for (const auto& entry : entries) {
                std::shared_ptr<IPCB_Rule> rule;
                CreateDiffPairRule(fBoard, entry->fPairName, rule);
                // The cast yields null both when no rule came back and when the rule is of another
                // type; the entry is skipped in either case.
                if (const auto pairs = std::dynamic_pointer_cast<IPCB_DifferentialPairsRoutingRule>(rule))
                    pairs->SetState_PreferredGap(layer, static_cast<TCoord>(rtl::Round(entry->fClearance)));
            }
        }
    }
}
