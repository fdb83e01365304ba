// A layer-stack element's extrusion of the board shape: sketched on the base plane, extruded to the
// element's thickness at its offset, coloured, named and tagged; and the summary of the element
// extrusions of a board part.
#include <exception>
#include <string>

#include "rtl/ScopeGuard.h"
#include "rtl/Strings.h"
#include "solidworks/SwAttributeNames.h"
#include "solidworks/SwAttributes.h"
#include "solidworks/SwFeatureByName.h"
#include "solidworks/SwFeatureLookups.h"
#include "solidworks/SwSketchCheck.h"
#include "solidworks/builder/ToSw.h"
#include "solidworks/builder/detail/BoardView.h"
#include "solidworks/builder/detail/HostStatusBar.h"

namespace {

// CreateLayerExtrusion loads one stack element's colour, name and thickness into the stack's
// shared outline profile, and CreateBoardOutlineExtrusion sketches that profile and extrudes it.
// The resulting feature is then tagged with an attribute, which GetCoreAndPrepregFeatures and
// ReportLayerAttributes later read back through the same FAttDef. Because the profile is shared,
// it keeps the settings of the element built last. The two extrusion methods return nothing: an
// empty aFeature tells the caller that no feature was made.
constexpr double kProfileCloseTolerance = 1e-6;  // metres

}  // namespace

// The stack must exist and aIndex must lie within it. Index 0 carries the board outline tag; the
// other elements get an attribute named after themselves.
void TToSw::CreateLayerExtrusion(int aIndex, const std::shared_ptr<IModelDoc2>& aModel, std::shared_ptr<IFeature>& aFeature)
{
    aFeature.reset();
    TMultiLayerObjectList& stack = *fMultiLayerObjectList;
    const TMultiLayerObjectPtr element = stack.Get(aIndex);
    // The stored offset counts downwards, so its sign is turned for the extrusion: an element
    // stored at 0.2 starts at -0.2.
    const double startOffset = -element->fLayerObjectOffset;
    TBoardOutlineObjectList& profile = stack.fPcbProfile;
    // A profile that cannot be closed is only reported here. The sketch check before the extrusion
    // decides whether building stops.
    if (!profile.MakeShapeExt(kProfileCloseTolerance))
        FErrorReportList->Add("Failed to close board outline shape in Sw Units");

    // The board's top face lies on the base plane: every element grows downwards from its offset.
    profile.fReverseExtrudeDir = true;
    // The later tests win: prepreg has its own colour only in multilayer mode, and a flex stack
    // overrides both other colours.
    rtl::TColor colour = element->fLayerObjectType == ltPrePreg ? fPrePregColour : fPcbColour;
    if (!FMultiLayerMode)
        colour = fPcbColour;
    if (stack.fIsFlex)
        colour = fFlexColour;
    // These values travel in the profile because CreateBoardOutlineExtrusion sees only the list,
    // not the element.
    profile.fColour = colour;
    profile.fListName = element->fLayerObjectFeatureName;
    profile.fBodyHeight = element->fLayerObjectThickness;

    CreateBoardOutlineExtrusion(profile, aModel, aFeature, startOffset);
    if (!aFeature)
        return;
    SetFeatureColourAndTransparency(aModel, aFeature, 0.0, colour);
    // The outline tag goes on before the name, so the profile's name is the last one set on the
    // feature.
    if (aIndex == 0) {
        TagBoardOutlineFeature(aModel, aFeature);
        aFeature->SetName(profile.fListName);
    } else {
        aFeature->SetName(element->fLayerObjectFeatureName);
        std::string message;
        std::shared_ptr<IAttribute> assigned;
        // The attribute is named after the element plus the layer suffix.
        // GetBoardOutlineDocListAndUpdateMlList searches for exactly this name, so the two must
        // change together.
        if (FAttDef)
            AssignAttributeToEntity(FAttDef, aModel, aFeature,
                                    element->fLayerObjectFeatureName + kSwLayerAttributeSuffix,
                                    kSwPcbMultiLayerCoreOrPrepregElement, message, assigned);
        if (!assigned)
            FErrorReportList->Add(message);
    }
    std::shared_ptr<IAttribute> attribute;
    GetEntityAttribute(FAttDef, aFeature, attribute);
    // This value is the key by which ReportLayerAttributes finds the element again in the stack.
    SetAttributeParamValue(attribute, kSwMultiLayerFeatureNameParam, element->fLayerObjectParamValue);
    // Only a core records the copper layers above and below it; for prepreg those two parameters
    // are not written.
    if (element->fLayerObjectType == ltPrePreg) {
        SetAttributeParamValue(attribute, kSwMultiLayerFeatureTypeParam, kSwMultiLayerTypePrepreg);
    } else {
        SetAttributeParamValue(attribute, kSwMultiLayerFeatureTypeParam, kSwMultiLayerTypeCore);
        SetAttributeParamValue(attribute, kSwUpperLayerNameParam, element->fUpperLayerName);
        SetAttributeParamValue(attribute, kSwLowerLayerNameParam, element->fLowerLayerName);
    }
}

// aFeature is assigned on the last line only, so each early return leaves it empty.
void TToSw::CreateBoardOutlineExtrusion(TBoardOutlineObjectList& aList, const std::shared_ptr<IModelDoc2>& aModel,
                                        std::shared_ptr<IFeature>& aFeature, double aStartOffset)
{
    aFeature.reset();
    // Declared before the sketch guard and so run after it: the sketch is left first, then the
    // status bar is reset.
    rtl::QuietScopeGuard statusBar([] { builder_detail::setHostStatusBar(eStatusBar_Reset, {}); });
    builder_detail::setHostStatusBar(eStatusBar_Text2, "Board Outline");
    if (!aModel || !SelectBasePlane(aModel))
        return;
    builder_detail::showBoardView(*aModel, FOrientationIsFront);
    // InsertSketch2 is a toggle that opens a sketch on the selected plane, so the base plane has
    // to be selected beforehand.
    aModel->InsertSketch2(true);
    // Sketch mode is left on every path: an open sketch would turn the next feature's sketch toggle
    // into a close.
    rtl::QuietScopeGuard leaveSketch([&] {
        // The active sketch is tested first because, with none open, the same toggle would start a
        // new one.
        if (aModel->GetActiveSketch2())
            aModel->InsertSketch2(true);
    });
    const auto sketch = aModel->GetActiveSketch2();
    if (!sketch)
        return;
    NameSketchFeature(sketch, aList.fListName);
    int xFactor = 1;
    int yFactor = 1;
    GetSketchFactors(sketch, xFactor, yFactor);
    PlaceSketchElementsExt(true, "Placing elements", aList, aModel, xFactor, yFactor);
    aModel->GraphicsRedraw2();

    const auto sketchFeature = std::dynamic_pointer_cast<IFeature>(sketch);
    // The name is read back from the sketch for the messages; the list's name stands in when the
    // sketch cannot be seen as a feature.
    const std::string sketchName = sketchFeature ? sketchFeature->Name() : aList.fListName;
    aModel->GraphicsRedraw2();
    if (!aModel->ForceRebuild3(false))
        FErrorReportList->Add("Force Rebuild failed for Board outline sketch : " + sketchName);
    // The extrusion takes the current selection as its profile, so the sketch is selected here,
    // after the rebuild.
    if (!sketchFeature || !SelectFeature(sketchFeature))
        FErrorReportList->Add("Failed to select Board outline sketch " + sketchName);
    builder_detail::setHostStatusBar(eStatusBar_Text2, "Check Sketch for Feature : " + sketchName);
    std::string reason;
    if (!CheckSketchForFeature(sketch, kSwSketchCheckExtrusion, reason)) {
        FErrorReportList->Add(std::string("Extrusion failed for ") + kSwPcbOutlineFeatureElement + " : " + reason);
        return;
    }
    builder_detail::setHostStatusBar(eStatusBar_Text2, "Extruding : " + aList.fListName);
    std::shared_ptr<IFeature> extrusion;
    // For an element 0.1 thick at offset 0.2 the call receives the reversed direction, a start of
    // -0.2 and a height of 0.1.
    ExtrudeSelectedSketch(aModel, true, extrusion, false, aList.fReverseExtrudeDir, aStartOffset, 0.0, aList.fBodyHeight);
    if (!extrusion)
        return;
    // A colour of 0 counts as not set and gives way to the registry's board colour, so black
    // cannot be asked for through the profile.
    SetFeatureColourAndTransparency(aModel, extrusion, 0.0, aList.fColour != 0 ? aList.fColour : GetColourFromReg("PcbColour"));
    extrusion->SetName(aList.fListName);
    aFeature = extrusion;
}

void TToSw::TagBoardOutlineFeature(const std::shared_ptr<IModelDoc2>& aModel, const std::shared_ptr<IFeature>& aFeature)
{
    NameFeatureAndAddAttribute(aModel, aFeature, kSwBoardOutlineExtrudeAttribute, kSwPcbOutlineFeatureElement);
    std::shared_ptr<IAttribute> attribute;
    // The attribute just added is looked up by its name, since the source file name is written to
    // it as a separate parameter. Without a board that name is empty.
    GetEntityAttributeByName(FAttDef, aFeature, kSwBoardOutlineExtrudeAttribute, attribute);
    const std::string pcbFile = FBoard ? FBoard->GetState_FileName() : std::string();
    if (SetAttributeParamValue(attribute, kSwSourcePcbFilenameParam, pcbFile))
        FStatusReportList->Add("Source PCB Parameter added");
}

// Matching features are appended and aList is not cleared. Those of the first type name come
// before those of the second, so the order is not that of the stack.
void TToSw::GetCoreAndPrepregFeatures(const std::shared_ptr<IModelDoc2>& aModel, TSwFeatureList& aList)
{
    for (const char* type : {kSwExtrusionFeatureTypeName, kSwBossFeatureTypeName}) {
        // A fresh list for each type keeps the features of the first type from being looked at
        // again with the second.
        SwFeatureList features;
        GetFeaturesOfType(aModel, type, features);
        for (const auto& feature : features) {
            std::string element;
            GetFeatureAttributeParamValue(FAttDef, feature, kSwElementNameParam, element);
            if (rtl::SameText(element, kSwPcbOutlineFeatureElement) ||
                rtl::SameText(element, kSwPcbMultiLayerCoreOrPrepregElement))
                aList.push_back(feature);
        }
    }
}

void TToSw::ReportLayerAttributes(const TSwFeatureList& aList)
{
    FStatusReportList->Add("Layer Attribute Summary");
    for (const auto& feature : aList) {
        std::shared_ptr<IAttribute> attribute;
        GetEntityAttribute(FAttDef, feature, attribute);
        if (!attribute)
            continue;
        std::string featureName;
        GetAttributeParamValue(attribute, kSwMultiLayerFeatureNameParam, featureName);
        std::string line = attribute->GetName();
        for (const char* parameter : {kSwMultiLayerFeatureNameParam, kSwMultiLayerFeatureTypeParam,
                                      kSwUpperLayerNameParam, kSwLowerLayerNameParam}) {
            std::string value;
            GetAttributeParamValue(attribute, parameter, value);
            line += " | " + value;
        }
        // With no stack, or no element with this key, the index is -1 and the via count is given
        // as 0. The line still appears, so a feature unknown to the stack is listed too.
        const int index = fMultiLayerObjectList ? fMultiLayerObjectList->GetIndexFromLayerObjectParam(featureName) : -1;
        const int viaCount = index >= 0 ? fMultiLayerObjectList->Get(index)->fLayerViaCount : 0;
        FStatusReportList->Add(line + " | Via Hole Count " + std::to_string(viaCount));
    }
}
