// Layer stack element: filling it with a kind from a main stack, writing a face back into the host's
// stack as a new layer, and the differential-pair rules of its faces.
#include "platform/host/PcbBoard.h"
#include "platform/host/PcbRules.h"
#include "rtl/Math.h"
#include "stack_and_placement/MultiLayerObject.h"
#include "stack_and_placement/detail/MultiLayerFaces.h"

using multilayer_detail::FaceFields;

// Reuses the host reading for names and dielectric values, then overrules two of its results: the
// description held before the call is put back, and the kind comes from the caller instead of the
// host's dielectric type.
void TMultiLayerObject::AssignFromLayerObjectUsingMain(const std::shared_ptr<IPCB_LayerObject>& aLayerObject_V7,
                                                       TMlLayerType aLayerObjectType)
{
    if (!aLayerObject_V7)
        return;
    const std::string description = fDescription;
    AssignFromLayerObject_V7(aLayerObject_V7);
    fDescription = description;
    fLayerObjectType = aLayerObjectType;
    // The names were already assigned once inside AssignFromLayerObject_V7, while the host's kind
    // was in place; this repeats it with aLayerObjectType set.
    AssignLayerObjectNames(fLayerObjectName);
}

// Inserts a host layer below aCurrentLayer and gives it the chosen face's name and copper
// thickness; no dielectric value is written here. Returns null when there is no board, no stack or
// no inserted layer, so callers must check before using the result.
std::shared_ptr<IPCB_LayerObject> TMultiLayerObject::AddSignalLayer(
    const std::shared_ptr<IPCB_Board>& aBoard, bool aUpper, const std::shared_ptr<IPCB_LayerObject>& aCurrentLayer) const
{
    const auto stack = aBoard ? aBoard->LayerStack_V7() : nullptr;
    if (!stack)
        return nullptr;
    auto layer = stack->InsertInStackBelow(aCurrentLayer);
    if (!layer)
        return nullptr;
    const FaceFields& face = multilayer_detail::Face(aUpper);
    layer->SetState_LayerName(this->*face.name);
    // Rounded before the cast, which alone would cut off the fraction: 13779.6 becomes 13780, not
    // 13779.
    layer->SetState_CopperThickness(static_cast<TCoord>(rtl::Round(this->*face.thickness)));
    return layer;
}

namespace {

void addDiffPairData(TMultiLayerObject& aObj, const FaceFields& aFace, TDiffPairRuleList& aList,
                     const std::shared_ptr<IPCB_Rule>& aDiffRule)
{
    // The cast gives null for a null rule as well as for a rule of another kind, so callers may
    // pass either and no entry is added.
    const auto rule = std::dynamic_pointer_cast<IPCB_DifferentialPairsRoutingRule>(aDiffRule);
    if (!rule)
        return;
    // The key joins rule and copper name, so one rule stays distinct per layer: "DiffPairs" on
    // "Top Layer" gives "DiffPairs|Top Layer".
    auto entry = std::make_shared<TDiffPairRuleData>(rule->GetState_Name() + "|" + aObj.*aFace.name);
    // Both gaps are looked up for the layer stored in the face, so the face must be assigned
    // before its rules are added.
    entry->fCurrent = rule->GetState_MinGap(aObj.*aFace.layer);
    entry->fWidth = rule->GetState_MaxGap(aObj.*aFace.layer);
    aList.Add(entry);
}

}  // namespace

void TMultiLayerObject::AddUpperDiffPairData(const std::shared_ptr<IPCB_Rule>& aDiffRule)
{
    addDiffPairData(*this, multilayer_detail::kUpperFace, fUpperDiffRules, aDiffRule);
}

void TMultiLayerObject::AddLowerDiffPairData(const std::shared_ptr<IPCB_Rule>& aDiffRule)
{
    addDiffPairData(*this, multilayer_detail::kLowerFace, fLowerDiffRules, aDiffRule);
}

// aRules may hold any primitives: one that is not a rule becomes null here and is dropped in
// addDiffPairData. Entries already in the face's list are not cleared first.
void TMultiLayerObject::AddDiffPairData(const std::vector<std::shared_ptr<IPCB_Primitive>>& aRules, bool aUpper)
{
    for (const auto& primitive : aRules) {
        const auto rule = std::dynamic_pointer_cast<IPCB_Rule>(primitive);
        if (aUpper)
            AddUpperDiffPairData(rule);
        else
            AddLowerDiffPairData(rule);
    }
}
