// Layer stack element: filling it from the host's copper layers and their dielectrics.
#include <exception>

#include "platform/host/PcbLayerStack.h"
#include "rtl/Strings.h"
#include "stack_and_placement/MultiLayerObject.h"
#include "stack_and_placement/detail/MultiLayerFaces.h"

using multilayer_detail::FaceFields;

namespace {

// The test needs the sixteen internal plane values to be consecutive in TV6_Layer; both ends count
// as planes.
bool isInternalPlane(TV6_Layer aLayer) { return aLayer >= eV6_InternalPlane1 && aLayer <= eV6_InternalPlane16; }

// Fills one face of aObj through the member pointers in aFace, so the upper and lower faces share
// the same steps. The caller supplies the V6 number because the two faces obtain it in different
// ways.
void assignFace(TMultiLayerObject& aObj, const FaceFields& aFace, const IPCB_LayerObject& aLayer, TV6_Layer aV6Layer,
                bool aHasConductor)
{
    aObj.*aFace.hasConductor = aHasConductor;
    aObj.*aFace.isInternalPlane = isInternalPlane(aV6Layer);
    aObj.*aFace.description = aObj.*aFace.isInternalPlane ? "Plane" : "Signal";
    // A signal layer without a conductor stops here, so its layer, name, thickness and material
    // keep whatever they held before. A plane carries on even when aHasConductor is false, so a
    // face can have hasConductor false and still hold a layer and copper thickness.
    if (!aHasConductor && !(aObj.*aFace.isInternalPlane))
        return;
    aObj.*aFace.layer = aLayer.V7_LayerID();
    aObj.*aFace.name = aLayer.GetState_LayerName();
    aObj.*aFace.thickness = aLayer.GetState_CopperThickness();
    aObj.*aFace.dielectricMaterial = "Conductive";
}

}  // namespace

void TMultiLayerObject::AssignFromLayerObject_V7(const std::shared_ptr<IPCB_LayerObject>& aLayerObject_V7)
{
    if (!aLayerObject_V7)
        return;
    // Read outside the try block, so an exception from this call reaches the caller, unlike those
    // from the calls below.
    fLayerObjectName = aLayerObject_V7->GetState_LayerName();
    // The element is built from whatever the host gives; a failing call leaves the rest as it was.
    try {
        if (const auto dielectric = aLayerObject_V7->Dielectric()) {
            fLayerDielectricName = dielectric->GetState_LayerName();
            // A host name containing this word is replaced by one built from the copper layer:
            // "Top Layer" gives "Top Layer_Di-Elec". Other dielectric names are kept as they are.
            if (rtl::ContainsText(fLayerDielectricName, "DIELECTRIC"))
                fLayerDielectricName = fLayerObjectName + "_Di-Elec";
            fLayerObjectThickness = dielectric->GetState_DielectricHeight();
            fLayerObjectDielectricConstant = dielectric->GetState_DielectricConstant();
            fLayerDielectricMaterial = dielectric->GetState_DielectricMaterial();
            // The result can be dropped because the call also stores the kind in fLayerObjectType.
            GetLayerObjectTypeFromDielectricType(aLayerObject_V7);
        }
        // Reached without a dielectric too; the dielectric fields and the kind then still hold
        // their earlier values.
        fDescription = ObjectTypeToStr();
        AssignLayerObjectNames(fLayerObjectName);
    } catch (const std::exception&) {
    }
}

// Both stores and returns the kind. A null layer, or one without a dielectric, returns the kind
// already held.
TMlLayerType TMultiLayerObject::GetLayerObjectTypeFromDielectricType(const std::shared_ptr<IPCB_LayerObject>& aLayerObject)
{
    const auto dielectric = aLayerObject ? aLayerObject->Dielectric() : nullptr;
    if (!dielectric)
        return fLayerObjectType;
    // There is no default branch, so a dielectric type not listed here leaves fLayerObjectType
    // unchanged.
    switch (dielectric->GetState_DielectricType()) {
    case eCore:
    case eFilm: fLayerObjectType = ltCore; break;
    case ePrePreg: fLayerObjectType = ltPrePreg; break;
    case eSurfaceMaterial: fLayerObjectType = ltSurfaceMaterial; break;
    case eNoDielectric:
        // The material text decides this case: with "FR-4" the element counts as a core, with an
        // empty text as having no dielectric.
        fLayerObjectType = dielectric->GetState_DielectricMaterial().empty() ? ltNoDielectric : ltCore;
        break;
    }
    return fLayerObjectType;
}

// Takes the V6 number straight from the layer object. A null layer leaves the whole face
// untouched.
void TMultiLayerObject::AssignUpperLayerData_V7(const std::shared_ptr<IPCB_LayerObject>& aLayerObject,
                                                bool aHasConductor)
{
    if (aLayerObject)
        assignFace(*this, multilayer_detail::kUpperFace, *aLayerObject, aLayerObject->V6_LayerID(), aHasConductor);
}

// The lower face numbers its layer through the V7 id; an invalid layer gives 0, no plane.
void TMultiLayerObject::AssignLowerLayerData_V7(const std::shared_ptr<IPCB_LayerObject>& aLayerObject,
                                                bool aHasConductor)
{
    if (aLayerObject)
        assignFace(*this, multilayer_detail::kLowerFace, *aLayerObject, LayerToV6(aLayerObject->V7_LayerID()),
                   aHasConductor);
}

void TMultiLayerObject::AssignTopPrepregConductor(const std::shared_ptr<IPCB_LayerObject>& aLayerObject)
{
    // Set before the layer is looked at, so the element is marked as top even when aLayerObject is
    // null and the face stays as it was.
    fIsTopLayer = true;
    AssignUpperLayerData_V7(aLayerObject, true);
}

void TMultiLayerObject::AssignBottomConductor(const std::shared_ptr<IPCB_LayerObject>& aLayerObject)
{
    fIsBottomLayer = true;
    AssignLowerLayerData_V7(aLayerObject, true);
}
