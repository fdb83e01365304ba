/*
 * Reads facts from features: the sketch below an extrusion, the face a sketch lies on, depth and
 * start offset, colour and opacity, and whether a sketch is still unused. The sketch getters form
 * a chain: a finder supplies the feature, GetProfileFeatureOfFeature picks its profile sub-feature
 * and GetFeatureSketch takes the ISketch from that. The sketch lists narrow in steps, from all
 * sketches to the unused ones to those named for an IDF section. Missing objects travel along as
 * null and end in an empty result or a fallback value.
 */
#include "pcb_tools/idf/IdfFile.h"
#include "rtl/Strings.h"
#include "shell_services/FileSearch.h"
#include "solidworks/SwAttributeNames.h"
#include "solidworks/SwAttributes.h"
#include "solidworks/SwFeatureLookups.h"

namespace {

// The material values' places: red, green, blue, then the transparency.
constexpr std::size_t kMaterialRed = 0;
// A zero-based place, so an entity needs at least eight values before its opacity can be read;
// places 3 to 6 are not used here.
constexpr std::size_t kMaterialTransparency = 7;

// An entity that is neither a feature nor a model, null included, gives an empty vector, which the
// callers' size tests turn into their defaults.
std::vector<double> materialValuesOf(const std::shared_ptr<IDispatch>& entity)
{
    if (auto feature = std::dynamic_pointer_cast<IFeature>(entity))
        return feature->MaterialPropertyValues();
    if (auto model = std::dynamic_pointer_cast<IModelDoc2>(entity))
        return model->MaterialPropertyValues();
    return {};
}

// Null stands both for a missing feature and for a definition of another kind, so callers need
// only one test.
std::shared_ptr<IExtrudeFeatureData2> extrudeDataOf(const std::shared_ptr<IFeature>& feature)
{
    return feature ? std::dynamic_pointer_cast<IExtrudeFeatureData2>(feature->GetDefinition()) : nullptr;
}

}  // namespace

// --- Sketches of features ---

void GetProfileFeatureOfFeature(const std::shared_ptr<IFeature>& feature, std::shared_ptr<IFeature>& profile)
{
    profile.reset();
    if (!feature)
        return;
    // Only direct sub-features are walked; a profile nested deeper is not found.
    for (auto sub = feature->GetFirstSubFeature(); sub; sub = sub->GetNextSubFeature()) {
        if (rtl::SameText(sub->GetTypeName2(), kSwProfileFeatureTypeName)) {
            profile = sub;
            return;
        }
    }
}

void GetFeatureSketch(const std::shared_ptr<IFeature>& feature, std::shared_ptr<ISketch>& sketch)
{
    sketch.reset();
    std::shared_ptr<IFeature> profile;
    GetProfileFeatureOfFeature(feature, profile);
    if (profile)
        sketch = std::dynamic_pointer_cast<ISketch>(profile->GetSpecificFeature2());
}

void GetExtrusionSketchByAttributeName(const std::shared_ptr<IAttributeDef>& definition,
                                       const std::shared_ptr<IModelDoc2>& model, const std::string& attributeName,
                                       std::shared_ptr<ISketch>& sketch)
{
    std::shared_ptr<IFeature> feature;
    GetExtrusionByAttributeName(definition, model, attributeName, feature);
    // When no extrusion matches, feature is null and GetFeatureSketch clears sketch, so this call
    // is also what resets the out argument.
    GetFeatureSketch(feature, sketch);
}

void GetFeatureSketchByTypeAndAttributeName(const std::shared_ptr<IModelDoc2>& model,
                                            const std::shared_ptr<IAttributeDef>& definition,
                                            const std::string& typeName, const std::string& attributeName,
                                            std::shared_ptr<ISketch>& sketch)
{
    std::shared_ptr<IFeature> feature;
    GetFeatureByTypeAndAttributeName(definition, model, typeName, attributeName, feature);
    GetFeatureSketch(feature, sketch);
}

bool GetSketchPlaneFace(const std::shared_ptr<IModelDoc2>& model, const std::shared_ptr<IFeature>& feature,
                        std::shared_ptr<IDispatch>& entity)
{
    entity.reset();
    if (!model || !feature)
        return false;
    // Here the sketch is sought among the feature's parents, not among its sub-features as in
    // GetProfileFeatureOfFeature.
    for (const auto& parent : feature->GetParents()) {
        if (!parent || !rtl::SameText(parent->GetTypeName(), kSwProfileFeatureTypeName))
            continue;
        std::shared_ptr<IFeature> found;
        // The parent is looked up again by name, so the object used is the first feature in the
        // walk that bears it, whatever its type; one that yields no sketch is skipped.
        LocateFeatureByName(model, parent->Name(), found);
        auto sketch = found ? std::dynamic_pointer_cast<ISketch>(found->GetSpecificFeature2()) : nullptr;
        if (!sketch)
            continue;
        long kind = 0;
        // Each parent sketch overwrites entity. After a false result it can still hold a reference
        // that is no face, so callers must go by the return value.
        entity = sketch->GetReferenceEntity(kind);
        if (kind == kSwReferenceFace)
            return true;
    }
    return false;
}

// --- Feature data ---

double GetExtrusionDepth(const std::shared_ptr<IFeature>& feature)
{
    auto data = extrudeDataOf(feature);
    // Callers must test for -1 before calculating with the result as a length.
    return data ? data->GetDepth(true) : -1.0;
}

double GetExtrusionStartOffset(const std::shared_ptr<IFeature>& feature)
{
    auto data = extrudeDataOf(feature);
    if (!data)
        return -1.0;
    switch (data->FromType()) {
        case kSwStartSketchPlane:
        case kSwStartSurface:
        case kSwStartVertex: return 0.0;
        // The sign carries the direction: a distance of 0.002 with the reverse flag set gives
        // -0.002.
        case kSwStartOffset: return data->FromOffsetReverse() ? -data->FromOffsetDistance() : data->FromOffsetDistance();
        default: return -1.0;
    }
}

bool IsExtrudeOrCutFeature(const std::shared_ptr<IFeature>& feature)
{
    if (!feature)
        return false;
    const std::string type = feature->GetTypeName2();
    return rtl::SameText(type, kSwExtrusionFeatureTypeName) || rtl::SameText(type, kSwBossFeatureTypeName) ||
           rtl::SameText(type, kSwCutFeatureTypeName) || rtl::SameText(type, kSwBossThinFeatureTypeName);
}

// Stricter than IsExtrudeOrCutFeature: "boss" fails here and passes there. Thin bosses are left
// out as well, which is why IsUnusedSketch adds that type itself.
bool IsExtrusionTypeName(const std::string& typeName)
{
    return typeName == kSwExtrusionFeatureTypeName || typeName == kSwBossFeatureTypeName ||
           typeName == kSwCutFeatureTypeName;
}

rtl::TColor GetEntityColour(const std::shared_ptr<IDispatch>& entity)
{
    const std::vector<double> values = materialValuesOf(entity);
    if (values.size() < kMaterialRed + 3)
        return 0;
    // Material colours are fractions of 1, so they are scaled to 255 first; 0.5 is passed on as
    // 127.5.
    return RgbToColor(values[kMaterialRed] * 255, values[kMaterialRed + 1] * 255, values[kMaterialRed + 2] * 255);
}

double GetEntityOpacity(const std::shared_ptr<IDispatch>& entity)
{
    const std::vector<double> values = materialValuesOf(entity);
    // An entity with colour values but fewer than eight in all counts as opaque. With a full set,
    // a transparency of 0.25 gives an opacity of 0.75.
    if (values.size() <= kMaterialTransparency)
        return 1.0;
    return 1.0 - values[kMaterialTransparency];
}

// --- Sketch lists ---

bool IsUnusedSketch(const std::shared_ptr<IFeature>& sketchFeature)
{
    // Null answers false, which keeps it out of the unused list; a sketch with no children at all
    // reaches the end and answers true.
    if (!sketchFeature)
        return false;
    for (const auto& child : sketchFeature->GetChildren()) {
        // A null child reads as an empty type, which matches none of the names and so does not
        // make the sketch used.
        const std::string type = child ? child->GetTypeName2() : std::string();
        if (IsExtrusionTypeName(type) || type == kSwBossThinFeatureTypeName || type == kSwRevolutionFeatureTypeName)
            return false;
    }
    return true;
}

void GetUnusedSketchList(const std::shared_ptr<IModelDoc2>& model, SwFeatureList& list)
{
    // The sketches go into a local list first, so entries the caller's list already holds are kept
    // and not tested.
    SwFeatureList sketches;
    GetSketchFeatureList(model, sketches);
    for (const auto& sketch : sketches) {
        if (IsUnusedSketch(sketch))
            list.push_back(sketch);
    }
}

bool IsIdfSectionSketch(const std::shared_ptr<IFeature>& sketchFeature)
{
    return sketchFeature && TIdfFile::SectionTypeFromSketchName(sketchFeature->Name()) != stNONE;
}

void GetIdfOutlineSketchList(const std::shared_ptr<IModelDoc2>& model, SwFeatureList& list)
{
    SwFeatureList unused;
    // Use is tested before the name, so a sketch named for a section but already extruded does not
    // reach the second test.
    GetUnusedSketchList(model, unused);
    for (const auto& sketch : unused) {
        if (IsIdfSectionSketch(sketch))
            list.push_back(sketch);
    }
}
