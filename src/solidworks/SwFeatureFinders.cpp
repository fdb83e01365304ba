/*
 * Finds features by name, by attribute name or by the value of an attribute parameter, and lists
 * tagged bosses and cuts. Two templates carry much of the searching: firstWithAttributeNamed makes
 * one pass in walk order with a type test, while firstByTypes goes through the collected features
 * once for each type, so the order of the types outranks the order in the tree. The finders built
 * on them choose the types, the test and the attribute or parameter. Each search collects its
 * features anew, so a result reflects the document at the time of the call.
 */
#include "rtl/Strings.h"
#include "solidworks/SwAttributeNames.h"
#include "solidworks/SwAttributes.h"
#include "solidworks/SwFeatureLookups.h"

namespace {

// The counterpart of IsExtrusionTypeName that ignores case, in a form that can be handed to
// firstWithAttributeNamed as its type test.
bool isExtrusionTypeNoCase(const std::string& typeName)
{
    return rtl::SameText(typeName, kSwExtrusionFeatureTypeName) || rtl::SameText(typeName, kSwBossFeatureTypeName) ||
           rtl::SameText(typeName, kSwCutFeatureTypeName);
}

// The first feature of each type in turn that matches: every feature of the first type is tried before
// any of the second.
template <typename Match>
void firstByTypes(const std::shared_ptr<IModelDoc2>& model, std::initializer_list<const char*> types, Match match,
                  std::shared_ptr<IFeature>& feature)
{
    // GetModelFeatureList adds nothing for a null model, so the loops then find nothing and
    // feature stays null from this reset.
    feature.reset();
    SwFeatureList all;
    GetModelFeatureList(model, all);
    // With a walk of Cut, Boss, Extrusion and the types Extrusion, Boss, Cut, the last feature in
    // the tree is tested first. The walk itself is collected once and reused for each type.
    for (const char* type : types) {
        for (const auto& candidate : all) {
            // The type is compared first, so match, which reads attributes, runs only for features
            // of the type at hand.
            if (rtl::SameText(candidate->GetTypeName2(), type) && match(candidate)) {
                feature = candidate;
                return;
            }
        }
    }
}

// The first feature in the walk whose type passes and whose attribute has the name (without regard
// to case).
template <typename TypeTest>
void firstWithAttributeNamed(const std::shared_ptr<IAttributeDef>& definition, const std::shared_ptr<IModelDoc2>& model,
                             TypeTest typeTest, const std::string& attributeName, std::shared_ptr<IFeature>& feature)
{
    feature.reset();
    SwFeatureList all;
    GetModelFeatureList(model, all);
    for (const auto& candidate : all) {
        if (!typeTest(candidate->GetTypeName2()))
            continue;
        // Declared inside the loop, so each candidate starts from null and an earlier result
        // cannot count for it.
        std::shared_ptr<IAttribute> attribute;
        GetEntityAttributeByName(definition, candidate, attributeName, attribute);
        if (attribute) {
            feature = candidate;
            return;
        }
    }
}

}  // namespace

void FindFeatureByName(const std::shared_ptr<IModelDoc2>& model, const std::string& name,
                       std::shared_ptr<IFeature>& feature)
{
    feature.reset();
    SwFeatureList all;
    GetModelFeatureList(model, all);
    for (const auto& candidate : all) {
        // The type plays no part, and the first match wins even over a later one whose case fits
        // exactly: a search for "Board" stops at an earlier "board".
        if (rtl::SameText(candidate->Name(), name)) {
            feature = candidate;
            return;
        }
    }
}

void LocateFeatureByName(const std::shared_ptr<IModelDoc2>& model, const std::string& name,
                         std::shared_ptr<IFeature>& feature)
{
    // A second name for the same search, used by GetSketchPlaneFace; a change to FindFeatureByName
    // reaches these callers too.
    FindFeatureByName(model, name, feature);
}

void GetFeatureByTypeAndAttributeName(const std::shared_ptr<IAttributeDef>& definition,
                                      const std::shared_ptr<IModelDoc2>& model, const std::string& typeName,
                                      const std::string& attributeName, std::shared_ptr<IFeature>& feature)
{
    // The lambda holds typeName by reference, which is sound because the template runs it before
    // returning and does not store it.
    firstWithAttributeNamed(
        definition, model, [&](const std::string& type) { return rtl::SameText(type, typeName); }, attributeName,
        feature);
}

void FindFeatureByTypeAndAttributeText(const std::shared_ptr<IAttributeDef>& definition,
                                       const std::shared_ptr<IModelDoc2>& model, const std::string& typeName,
                                       const std::string& text, std::shared_ptr<IFeature>& feature)
{
    feature.reset();
    SwFeatureList candidates;
    GetFeaturesOfType(model, typeName, candidates);
    for (const auto& candidate : candidates) {
        std::shared_ptr<IAttribute> attribute;
        GetEntityAttribute(definition, candidate, attribute);
        // The text may stand anywhere in the name: "Cut" is found in "BoardCut1", "cut" is not. An
        // empty text is found in any name, so the first tagged feature of the type would match.
        if (attribute && attribute->GetName().find(text) != std::string::npos) {
            feature = candidate;
            return;
        }
    }
}

void GetExtrusionByAttributeName(const std::shared_ptr<IAttributeDef>& definition,
                                 const std::shared_ptr<IModelDoc2>& model, const std::string& attributeName,
                                 std::shared_ptr<IFeature>& feature)
{
    // Cuts count as extrusions here, unlike in GetExtrusionByAttributeParamValue, which tries only
    // the Extrusion and Boss types.
    firstWithAttributeNamed(definition, model, isExtrusionTypeNoCase, attributeName, feature);
}

void GetFeatureByAttributeParamValue(const std::shared_ptr<IAttributeDef>& definition,
                                     const std::shared_ptr<IModelDoc2>& model, const std::string& parameterName,
                                     const std::string& value, std::shared_ptr<IFeature>& feature)
{
    firstByTypes(
        model, {kSwExtrusionFeatureTypeName, kSwBossFeatureTypeName, kSwCutFeatureTypeName},
        [&](const std::shared_ptr<IFeature>& candidate) {
            std::shared_ptr<IAttribute> attribute;
            GetEntityAttribute(definition, candidate, attribute);
            // Untagged features are refused before a value is read; otherwise found would stay
            // empty and match a search for an empty value.
            if (!attribute)
                return false;
            std::string found;
            GetAttributeParamValue(attribute, parameterName, found);
            return rtl::SameText(found, value);
        },
        feature);
}

void GetFeatureByElementName(const std::shared_ptr<IAttributeDef>& definition, const std::shared_ptr<IModelDoc2>& model,
                             const std::string& elementName, std::shared_ptr<IFeature>& feature)
{
    // The order of types and the case rule come from GetFeatureByAttributeParamValue; only the
    // parameter is fixed here.
    GetFeatureByAttributeParamValue(definition, model, kSwElementNameParam, elementName, feature);
}

void GetExtrusionByAttributeParamValue(const std::shared_ptr<IAttributeDef>& definition,
                                       const std::shared_ptr<IModelDoc2>& model, const std::string& parameterName,
                                       const std::string& value, std::shared_ptr<IFeature>& feature)
{
    firstByTypes(
        model, {kSwExtrusionFeatureTypeName, kSwBossFeatureTypeName},
        [&](const std::shared_ptr<IFeature>& candidate) {
            std::string found;
            // Unlike GetFeatureByAttributeParamValue, this does not test for an attribute first,
            // so a caller that wants only tagged features must pass a value that is not empty.
            GetFeatureAttributeParamValue(definition, candidate, parameterName, found);
            return rtl::SameText(found, value);
        },
        feature);
}

void GetBoardOutlineExtrudeFeature(const std::shared_ptr<IAttributeDef>& definition,
                                   const std::shared_ptr<IModelDoc2>& model, std::shared_ptr<IFeature>& feature)
{
    // Only the Extrusion type is tried and the whole attribute name must match, so an outline held
    // by a Boss feature is not found.
    GetFeatureByTypeAndAttributeName(definition, model, kSwExtrusionFeatureTypeName, kSwBoardOutlineExtrudeAttribute,
                                     feature);
}

void GetMountingHoleCutFeature(const std::shared_ptr<IAttributeDef>& definition, const std::shared_ptr<IModelDoc2>& model,
                               bool plated, std::shared_ptr<IFeature>& feature)
{
    // The attribute name need only contain the chosen text, so a name with characters added before
    // or after it still counts.
    FindFeatureByTypeAndAttributeText(definition, model, kSwCutFeatureTypeName,
                                      plated ? kSwPthMhCutAttribute : kSwNpthMhCutAttribute, feature);
}

// --- Lists of tagged features ---

void GetBossFeaturesByElementName(const std::shared_ptr<IModelDoc2>& model,
                                  const std::shared_ptr<IAttributeDef>& definition, const std::string& elementName,
                                  SwFeatureList& list)
{
    SwFeatureList bosses;
    GetFeaturesOfType(model, kSwBossFeatureTypeName, bosses);
    for (const auto& boss : bosses) {
        std::string value;
        GetFeatureAttributeParamValue(definition, boss, kSwElementNameParam, value);
        // The empty value is refused first, so untagged bosses stay out whatever the search text
        // is. A search for "part" accepts the value "PcbPart".
        if (!value.empty() && rtl::ContainsText(value, elementName))
            list.push_back(boss);
    }
}

void GetCutFeaturesByKind(const std::shared_ptr<IModelDoc2>& model, const std::shared_ptr<IAttributeDef>& definition,
                          bool cutOuts, bool idf, SwFeatureList& out)
{
    SwFeatureList cuts;
    GetFeaturesOfType(model, kSwCutFeatureTypeName, cuts);
    for (const auto& cut : cuts) {
        std::shared_ptr<IAttribute> attribute;
        GetEntityAttribute(definition, cut, attribute);
        // A missing attribute and a missing parameter both end as null here, and the cut is left
        // out whichever kind is wanted.
        auto parameter = attribute ? attribute->GetParameter(kSwElementNameParam) : nullptr;
        if (!parameter)
            continue;
        const std::string value = parameter->GetStringValue();
        // cutOuts decides before idf, so with both true only the cut-out test applies. The cut-out
        // name may be part of a longer value, while the two hole names must equal it:
        // "SwAdHoleCut1" is not listed.
        const bool wanted = cutOuts ? value.find(kSwCutOutCutElement) != std::string::npos
                            : idf   ? value == kSwIdfDrilledHoleCutElement
                                    : value == kSwAdHoleCutElement;
        if (wanted)
            out.push_back(cut);
    }
}
