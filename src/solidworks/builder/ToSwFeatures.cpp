// The worker's solid features from the selected sketch, and a new feature's name, description,
// attribute and colour. Every sketch-then-feature step of the model builder goes through these.
#include <exception>
#include <numbers>
#include <string>

#include "platform/sldworks/FeatureData.h"
#include "shell_services/FileSearch.h"
#include "solidworks/SwAttributes.h"
#include "solidworks/builder/ToSw.h"

namespace {

// Turns the sketch selected in the model into a blind extrusion or a full revolve, then names,
// describes, tags and colours the feature. No sketch is passed in, so the caller must have it
// selected or open beforehand. The two creating methods signal failure through a null feature;
// exceptions are caught and reported, while a missing model or feature manager gives null without
// a report. Naming and tagging also need FAttDef to be assigned.
inline constexpr const char* kProblemCreatingExtrusion = "Problem creating Extrusion | ";
inline constexpr const char* kAttributeDefinitionUnassigned = "Programmer Error - Addtribute definition is unassigned";

}  // namespace

// aDepth2 stands before aDepth1 here, while FeatureExtrusion2 takes the first depth first. Both
// are doubles, so swapped arguments would still compile.
void TToSw::ExtrudeSelectedSketch(const std::shared_ptr<IModelDoc2>& aModel, bool aSingleEnded,
                                  std::shared_ptr<IFeature>& aFeature, bool aMerge, bool aReverse,
                                  double aStartOffset, double aDepth2, double aDepth1)
{
    // Cleared first, so that an early return cannot leave the caller with the feature of an
    // earlier call.
    aFeature.reset();
    try {
        auto manager = aModel ? aModel->FeatureManager() : nullptr;
        if (!manager)
            return;
        // An offset of 0 starts on the sketch plane. Any other value, say 0.001, selects the
        // offset start and is passed again below as the distance.
        const int startCondition = aStartOffset != 0 ? kSwStartOffset : kSwStartSketchPlane;
        aFeature = manager->FeatureExtrusion2(aSingleEnded, false, aReverse, kSwEndBlind, kSwEndBlind, aDepth1, aDepth2,
                                              false, false, false, false, 0.0, 0.0, false, false, false, false, aMerge,
                                              true, true, startCondition, aStartOffset, false);
    } catch (const std::exception& e) {
        aFeature.reset();
        FErrorReportList->Add(kProblemCreatingExtrusion + std::string(e.what()));
    }
}

void TToSw::RevolveSelectedSketch(const std::shared_ptr<IModelDoc2>& aModel, std::shared_ptr<IFeature>& aFeature)
{
    aFeature.reset();
    try {
        auto manager = aModel ? aModel->FeatureManager() : nullptr;
        if (!manager)
            return;
        // A single direction through 2 * pi radians, a full turn of 360 degrees; the second angle
        // stays 0.
        aFeature = manager->FeatureRevolve2(true, false, 2 * std::numbers::pi, 0.0);
    } catch (const std::exception& e) {
        aFeature.reset();
        FErrorReportList->Add(kProblemCreatingExtrusion + std::string(e.what()));
    }
}

bool TToSw::NameFeatureAndAddAttribute(const std::shared_ptr<IModelDoc2>& aModel,
                                       const std::shared_ptr<IFeature>& aFeature, const std::string& aAttributeName,
                                       const std::string& aFeatureName)
{
    if (!aFeature)
        return false;
    // Tested before the feature is touched, so without a definition it keeps its old name and
    // description.
    if (!FAttDef) {
        FErrorReportList->Add(kAttributeDefinitionUnassigned);
        return false;
    }
    aFeature->SetName(aFeatureName);
    // Reads the name back, so the description shows the name the feature really has.
    aFeature->SetDescription("Feature for " + aFeature->Name());
    std::string message;
    std::shared_ptr<IAttribute> attribute;
    // Success is judged by the attribute coming back. If it does not, the new name and description
    // stay on the feature although the method returns false.
    AssignAttributeToEntity(FAttDef, aModel, aFeature, aAttributeName, aFeatureName, message, attribute);
    if (attribute)
        return true;
    FErrorReportList->Add("Problem adding Attribute for " + aFeatureName + ", " + message);
    return false;
}

void TToSw::SetFeatureColour(const std::shared_ptr<IModelDoc2>& aModel, const std::shared_ptr<IFeature>& aFeature,
                             rtl::TColor aColour)
{
    // Fully opaque: the list's opacity is not applied here.
    SetFeatureColourAndTransparency(aModel, aFeature, 0.0, aColour);
}
