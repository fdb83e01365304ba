#pragma once
// The fields of one copper face of a stack element, as member pointers, so that what is done to
// either face is written once; and the copy of a solder-mask element.
#include <string>

#include "stack_and_placement/MultiLayerObject.h"

namespace multilayer_detail {

struct FaceFields {
    std::string TMultiLayerObject::*name;
    TV7_Layer TMultiLayerObject::*layer;
    double TMultiLayerObject::*thickness;  // copper
    bool TMultiLayerObject::*hasConductor;
    bool TMultiLayerObject::*isInternalPlane;
    double TMultiLayerObject::*traceWidth;
    double TMultiLayerObject::*clearance;
    double TMultiLayerObject::*dielectricConstant;
    double TMultiLayerObject::*dielectricThickness;
    std::string TMultiLayerObject::*dielectricMaterial;
    std::string TMultiLayerObject::*description;
    double TMultiLayerObject::*current;
    double TMultiLayerObject::*characteristicImpedance;
    double TMultiLayerObject::*edgeCoupledDifferential;
    double TMultiLayerObject::*broadsideCoupledDifferential;
};

inline constexpr FaceFields kUpperFace{
    &TMultiLayerObject::fUpperLayerName,
    &TMultiLayerObject::fUpperLayer,
    &TMultiLayerObject::fUpperLayerThickness,
    &TMultiLayerObject::fUpperLayerHasConductor,
    &TMultiLayerObject::fUpperLayerIsInternalPlane,
    &TMultiLayerObject::fUpperLayerTraceWidth,
    &TMultiLayerObject::fUpperLayerClearance,
    &TMultiLayerObject::fUpperLayerDielectricConstant,
    &TMultiLayerObject::fUpperLayerDielectricThickness,
    &TMultiLayerObject::fUpperLayerDielectricMaterial,
    &TMultiLayerObject::fUpperLayerDescription,
    &TMultiLayerObject::fUpperLayerCurrent,
    &TMultiLayerObject::fUpperLayerCharacteristicImpedance,
    &TMultiLayerObject::fUpperLayerEdgeCoupledDifferential,
    &TMultiLayerObject::fUpperLayerBroadsideCoupledDifferential,
};

inline constexpr FaceFields kLowerFace{
    &TMultiLayerObject::fLowerLayerName,
    &TMultiLayerObject::fLowerLayer,
    &TMultiLayerObject::fLowerLayerThickness,
    &TMultiLayerObject::fLowerLayerHasConductor,
    &TMultiLayerObject::fLowerLayerIsInternalPlane,
    &TMultiLayerObject::fLowerLayerTraceWidth,
    &TMultiLayerObject::fLowerLayerClearance,
    &TMultiLayerObject::fLowerLayerDielectricConstant,
    &TMultiLayerObject::fLowerLayerDielectricThickness,
    &TMultiLayerObject::fLowerLayerDielectricMaterial,
    &TMultiLayerObject::fLowerLayerDescription,
    &TMultiLayerObject::fLowerLayerCurrent,
    &TMultiLayerObject::fLowerLayerCharacteristicImpedance,
    &TMultiLayerObject::fLowerLayerEdgeCoupledDifferential,
    &TMultiLayerObject::fLowerLayerBroadsideCoupledDifferential,
};

inline const FaceFields& Face(bool aUpper) { return aUpper ? kUpperFace : kLowerFace; }

// An element copy takes only faces with copper, and a solder mask is none: its material, thickness
// and constant, held in the face's dielectric fields, are carried over here so that no copy of a
// stack (the report's among them) loses its masks.
inline TMultiLayerObjectPtr copySolderMask(const TMultiLayerObject& aMask)
{
    auto copy = TMultiLayerObject::CreateFromMlObject(aMask);
    copy->fUpperLayerDielectricMaterial = aMask.fUpperLayerDielectricMaterial;
    copy->fUpperLayerDielectricThickness = aMask.fUpperLayerDielectricThickness;
    copy->fUpperLayerDielectricConstant = aMask.fUpperLayerDielectricConstant;
    copy->fLowerLayerDielectricMaterial = aMask.fLowerLayerDielectricMaterial;
    copy->fLowerLayerDielectricThickness = aMask.fLowerLayerDielectricThickness;
    copy->fLowerLayerDielectricConstant = aMask.fLowerLayerDielectricConstant;
    return copy;
}

}  // namespace multilayer_detail
