// Layer stack element: construction, copies, faces, names, comparison and scaling.
#include "stack_and_placement/MultiLayerObject.h"

#include "rtl/Math.h"
#include "rtl/Strings.h"
#include "stack_and_placement/detail/MultiLayerFaces.h"

using multilayer_detail::Face;
using multilayer_detail::FaceFields;
using multilayer_detail::kLowerFace;
using multilayer_detail::kUpperFace;

namespace {

// Holds the data handling of one stack element: copying it whole or by face, clearing, naming,
// comparing and scaling it. The two copper faces have the same set of fields, and tables of member
// pointers let one routine serve either face or carry copper from one to the other. A face counts
// as present when its conductor or plane flag is set, and both copying and comparing depend on
// those flags. Copies share their folder-feature list with the source, so emptying it through one
// element empties it for the others.
void copyFace(TMultiLayerObject& aTarget, const FaceFields& aTo, const TMultiLayerObject& aSource,
              const FaceFields& aFrom)
{
    // A bare source face leaves the target as it was, so copying can never be used to empty a
    // face.
    if (!(aSource.*aFrom.hasConductor) && !(aSource.*aFrom.isInternalPlane))
        return;
    aTarget.*aTo.name = aSource.*aFrom.name;
    aTarget.*aTo.layer = aSource.*aFrom.layer;
    aTarget.*aTo.thickness = aSource.*aFrom.thickness;
    aTarget.*aTo.hasConductor = aSource.*aFrom.hasConductor;
    aTarget.*aTo.isInternalPlane = aSource.*aFrom.isInternalPlane;
    aTarget.*aTo.traceWidth = aSource.*aFrom.traceWidth;
    aTarget.*aTo.clearance = aSource.*aFrom.clearance;
    aTarget.*aTo.dielectricConstant = aSource.*aFrom.dielectricConstant;
    aTarget.*aTo.dielectricThickness = aSource.*aFrom.dielectricThickness;
    aTarget.*aTo.dielectricMaterial = aSource.*aFrom.dielectricMaterial;
    aTarget.*aTo.description = aSource.*aFrom.description;
    aTarget.*aTo.current = aSource.*aFrom.current;
    aTarget.*aTo.characteristicImpedance = aSource.*aFrom.characteristicImpedance;
    aTarget.*aTo.edgeCoupledDifferential = aSource.*aFrom.edgeCoupledDifferential;
    aTarget.*aTo.broadsideCoupledDifferential = aSource.*aFrom.broadsideCoupledDifferential;
}

// Resets the face whatever its flags say. With both flags down, later copies and comparisons
// starting from this face pass over it.
void clearFace(TMultiLayerObject& aObj, const FaceFields& aFace)
{
    aObj.*aFace.name = std::string();
    aObj.*aFace.layer = 0;
    aObj.*aFace.thickness = 0.0;
    aObj.*aFace.hasConductor = false;
    aObj.*aFace.isInternalPlane = false;
    aObj.*aFace.traceWidth = 0.0;
    aObj.*aFace.clearance = 0.0;
    aObj.*aFace.dielectricConstant = 0.0;
    aObj.*aFace.dielectricThickness = 0.0;
    aObj.*aFace.dielectricMaterial = std::string();
    aObj.*aFace.description = std::string();
    aObj.*aFace.current = 0.0;
    aObj.*aFace.characteristicImpedance = 0.0;
    aObj.*aFace.edgeCoupledDifferential = 0.0;
    aObj.*aFace.broadsideCoupledDifferential = 0.0;
}

// The tolerance is absolute, so both values must be in the same unit. For lengths in internal
// units 1.0 is a ten-thousandth of a mil, which only absorbs rounding.
bool within(double a, double b, double aTolerance) { return rtl::CompareWithTolerance(a, b, aTolerance) == 0; }

// Copper of a face matches: planes by thickness, signal layers also by clearance and trace width.
bool sameCopper(const TMultiLayerObject& a, const TMultiLayerObject& b, const FaceFields& aFace)
{
    const bool plane = a.*aFace.isInternalPlane;
    // The flags of a alone decide what is compared: where a has no copper, there is nothing to
    // check.
    if (!plane && !(a.*aFace.hasConductor))
        return true;
    if (!within(a.*aFace.thickness, b.*aFace.thickness, 1.0))
        return false;
    // For a plane the thickness is enough, as it has no traces whose width or clearance could
    // differ.
    return plane || (within(a.*aFace.clearance, b.*aFace.clearance, 1.0) &&
                     within(a.*aFace.traceWidth, b.*aFace.traceWidth, 1.0));
}

bool isCoreOrPrepreg(TMlLayerType aType) { return aType == ltCore || aType == ltPrePreg; }

}  // namespace

// The folder list is allocated here because ClearFolderFeatureLists dereferences it without a null
// test.
TMultiLayerObject::TMultiLayerObject() : fFolderFeatures(std::make_shared<TSwFeatureList>())
{
    fBlindOrBuriedViaHoles.SetOwnsObjects(true);
    fUpperLayerData.fUpper = true;
}

TMultiLayerObjectPtr TMultiLayerObject::CreateFromMlObject(const TMultiLayerObject& aObj)
{
    // Starting from a new element matters: a face that is bare in aObj stays at its defaults, with
    // an empty name and layer 0. The rigid stack builder relies on this when it clears a conductor
    // flag before copying.
    auto element = std::make_shared<TMultiLayerObject>();
    element->AssignPropertiesFromLayerObject(aObj);
    return element;
}

void TMultiLayerObject::AssignPropertiesFromLayerObject(const TMultiLayerObject& aObj)
{
    fLayerObjectName = aObj.fLayerObjectName;
    fLayerObjectFeatureName = aObj.fLayerObjectFeatureName;
    fLayerObjectParamValue = aObj.fLayerObjectParamValue;
    fLayerObjectType = aObj.fLayerObjectType;
    fLayerObjectThickness = aObj.fLayerObjectThickness;
    fLayerObjectOffset = aObj.fLayerObjectOffset;
    fLayerViaCount = aObj.fLayerViaCount;
    fLayerObjectFolderName = aObj.fLayerObjectFolderName;
    // Copies the pointer and not the features, so features added later through either element show
    // up in both.
    fFolderFeatures = aObj.fFolderFeatures;
    fLayerObjectConfigurationName = aObj.fLayerObjectConfigurationName;
    fLayerObjectDielectricConstant = aObj.fLayerObjectDielectricConstant;
    fLayerDielectricMaterial = aObj.fLayerDielectricMaterial;
    fLayerDielectricName = aObj.fLayerDielectricName;
    fIsTopLayer = aObj.fIsTopLayer;
    fIsBottomLayer = aObj.fIsBottomLayer;
    fDescription = aObj.fDescription;
    fNote = aObj.fNote;
    fLayerColour = aObj.fLayerColour;
    fLayerPartName = aObj.fLayerPartName;
    fBlindOrBuriedViaHoles.AddFromList(aObj.fBlindOrBuriedViaHoles);
    // A copy of a marked element is therefore marked as well.
    fMatchingFlexStackLayerIndex = aObj.fMatchingFlexStackLayerIndex;
    // When this element already has copper and the face in aObj is bare, the old copper stays. The
    // layer-data records below are taken over without regard to the flags.
    AssignUpperElementProperties(aObj);
    fUpperLayerData.PopulateFromLayerData(aObj.fUpperLayerData);
    AssignLowerElementProperties(aObj);
    fLowerLayerData.PopulateFromLayerData(aObj.fLowerLayerData);
}

void TMultiLayerObject::AssignUpperElementProperties(const TMultiLayerObject& aObj)
{
    copyFace(*this, kUpperFace, aObj, kUpperFace);
}

void TMultiLayerObject::AssignLowerElementProperties(const TMultiLayerObject& aObj)
{
    copyFace(*this, kLowerFace, aObj, kLowerFace);
}

void TMultiLayerObject::AssignUpperElementPropertiesFromLowerElements(const TMultiLayerObject& aObj)
{
    copyFace(*this, kUpperFace, aObj, kLowerFace);
}

// Gives a dielectric its lower copper from the upper face of the element beneath it. aObj may be
// this element itself, since the two faces use separate fields.
void TMultiLayerObject::AssignLowerElementPropertiesFromUpperElements(const TMultiLayerObject& aObj)
{
    copyFace(*this, kLowerFace, aObj, kUpperFace);
}

void TMultiLayerObject::InitUpperElementProperties() { clearFace(*this, kUpperFace); }

void TMultiLayerObject::InitLowerElementProperties() { clearFace(*this, kLowerFace); }

// All three outputs are overwritten even for a bare face; a cleared one gives layer 0, an empty
// name and thickness 0.
void TMultiLayerObject::GetLayerData(bool Upper, TV7_Layer& Layer, std::string& LayerName, double& Thickness) const
{
    const FaceFields& face = Face(Upper);
    Layer = this->*face.layer;
    LayerName = this->*face.name;
    Thickness = this->*face.thickness;
}

// Narrower than the Init methods: trace width, clearance, dielectric and impedance values survive.
// With both flags down the face is no longer copied to other elements.
void TMultiLayerObject::UnAssignLayerData(bool aUpper)
{
    const FaceFields& face = Face(aUpper);
    this->*face.layer = 0;
    this->*face.name = std::string();
    this->*face.thickness = 0.0;
    this->*face.hasConductor = false;
    this->*face.isInternalPlane = false;
}

// The type text goes into each name, so fLayerObjectType must be set first. A core named "Top
// Layer" gets "Top Layer_Core", "Top Layer_Core_ParamaterValue" and "Top Layer_Core_Folder";
// fLayerObjectName itself is not touched.
void TMultiLayerObject::AssignLayerObjectNames(const std::string& aLayerObjectName)
{
    fLayerObjectFeatureName = aLayerObjectName + "_" + ObjectTypeToStr();
    fLayerObjectParamValue = fLayerObjectFeatureName + "_ParamaterValue";
    fLayerObjectFolderName = fLayerObjectFeatureName + "_Folder";
}

std::string TMultiLayerObject::ObjectTypeToStr() const
{
    switch (fLayerObjectType) {
    case ltCore: return "Core";
    case ltPrePreg: return "Prepreg";
    case ltSurfaceMaterial: return "Surface Material";
    case ltNoDielectric: return "No Dielectric";
    }
    // Reached only when the stored number is none of the enum's values.
    return "UnknownMaterial";
}

std::string TMultiLayerObject::BuildBossName(bool aUpper, bool /*aTopAndBottomMode*/,
                                             const std::string& aFeatureId) const
{
    // The parentheses are needed: + binds tighter than ?:, so without them the upper name would
    // lose its id.
    return (aUpper ? "Top" : "Bottom") + aFeatureId;
}

bool TMultiLayerObject::PrePregTest() const
{
    return fLayerObjectType == ltPrePreg && fUpperLayer != TopLayerValue() && fLowerLayer != BottomLayerValue();
}

void TMultiLayerObject::ClearFolderFeatureLists()
{
    // Empties the shared vector in place; assigning a new one would leave the old features with
    // the other elements. The keepout and height-rule lists are not cleared.
    fFolderFeatures->clear();
    fHoleFeaturesFolder.clear();
}

bool TMultiLayerObject::CompareWithObject(const TMultiLayerObject& aLayerObj) const
{
    if (!isCoreOrPrepreg(fLayerObjectType) || !isCoreOrPrepreg(aLayerObj.fLayerObjectType))
        return false;
    // Once the roles agree, testing fIsBottomLayer on this element alone is enough to choose the
    // name below.
    if (fIsTopLayer != aLayerObj.fIsTopLayer || fIsBottomLayer != aLayerObj.fIsBottomLayer)
        return false;
    // A bottom element is identified by its lower copper, any other by its upper; the name on the
    // opposite face is not compared.
    const bool sameName = fIsBottomLayer ? rtl::SameText(fLowerLayerName, aLayerObj.fLowerLayerName)
                                         : rtl::SameText(fUpperLayerName, aLayerObj.fUpperLayerName);
    // A constant of 4.2 matches 4.2005 but not 4.21, and a thickness of 40000 matches 40000.5 but
    // not 40002. The offset is left out, so equal elements at different depths still match.
    return sameName && within(fLayerObjectDielectricConstant, aLayerObj.fLayerObjectDielectricConstant, 0.001) &&
           within(fLayerObjectThickness, aLayerObj.fLayerObjectThickness, 1.0) &&
           sameCopper(*this, aLayerObj, kUpperFace) && sameCopper(*this, aLayerObj, kLowerFace);
}

// Multiplies in place, so repeated calls compound. A factor of 0.0001 takes 40000 internal units
// to 4 mil, and a second call would make that 0.0004. The layer-data records and via hole outlines
// are not scaled here.
void TMultiLayerObject::ApplyScaleFactor(double aFactor)
{
    fLayerObjectThickness *= aFactor;
    fLayerObjectOffset *= aFactor;
    for (const FaceFields* face : {&kUpperFace, &kLowerFace}) {
        this->*face->thickness *= aFactor;
        this->*face->traceWidth *= aFactor;
        this->*face->clearance *= aFactor;
        this->*face->dielectricThickness *= aFactor;
    }
}
