/*
 * Builds lists of features and of their names. GetModelFeatureList is the base walk; the lists by
 * type and by attribute filter what it returns and so keep its order. The filters append to the
 * caller's list without emptying it, which lets GetAttributedFeatures gather several documents
 * into one list. RemoveFeaturesByElementName is the one function that shortens a list. The name
 * functions turn features into strings, either bare names or name=value pairs.
 */
#include "rtl/Strings.h"
#include "solidworks/SwAttributeNames.h"
#include "solidworks/SwAttributes.h"
#include "solidworks/SwFeatureLookups.h"

// --- Walking features ---

void GetModelFeatureList(const std::shared_ptr<IModelDoc2>& model, SwFeatureList& list)
{
    if (!model)
        return;
    const int count = model->GetFeatureCount();
    auto feature = model->FirstFeature();
    // Two limits end the walk: the count, even if more features follow, and null when the chain
    // ends earlier. With a count of 3 and two features in the chain, list gets two.
    for (int step = 0; step < count && feature; ++step) {
        list.push_back(feature);
        feature = feature->GetNextFeature();
    }
}

void GetSubFeatureList(const std::shared_ptr<IFeature>& feature, SwFeatureList& list)
{
    if (!feature)
        return;
    // One level only: the sub-features of a sub-feature are not entered.
    for (auto sub = feature->GetFirstSubFeature(); sub; sub = sub->GetNextSubFeature())
        list.push_back(sub);
}

void GetFeaturesOfType(const std::shared_ptr<IModelDoc2>& model, const std::string& typeName, SwFeatureList& list)
{
    SwFeatureList all;
    GetModelFeatureList(model, all);
    for (const auto& feature : all) {
        if (rtl::SameText(feature->GetTypeName2(), typeName))
            list.push_back(feature);
    }
}

void GetSketchFeatureList(const std::shared_ptr<IModelDoc2>& model, SwFeatureList& list)
{
    GetFeaturesOfType(model, kSwProfileFeatureTypeName, list);
}

void GetExtrusionFeatureList(const std::shared_ptr<IModelDoc2>& model, SwFeatureList& list)
{
    SwFeatureList all;
    GetModelFeatureList(model, all);
    for (const auto& feature : all) {
        // One pass tests for the three types together, so extrusions, bosses and cuts stay mixed
        // in walk order. Case must match, unlike in GetFeaturesOfType.
        if (IsExtrusionTypeName(feature->GetTypeName2()))
            list.push_back(feature);
    }
}

void GetModelFeaturesWithAttributes(const std::shared_ptr<IAttributeDef>& definition,
                                    const std::shared_ptr<IModelDoc2>& model, SwFeatureList& list)
{
    SwFeatureList all;
    GetModelFeatureList(model, all);
    GetFeaturesWithAttributes(definition, all, list);
}

namespace {

// features and out must be different lists, because push_back on the list being walked would
// invalidate the loop's iterators.
void filterByAttribute(const std::shared_ptr<IAttributeDef>& definition, const SwFeatureList& features, bool tagged,
                       SwFeatureList& out)
{
    for (const auto& feature : features) {
        // Null entries go to neither side, so the lists with and without attributes can add up to
        // fewer than the input.
        if (feature && FeatureHasAttribute(definition, feature) == tagged)
            out.push_back(feature);
    }
}

}  // namespace

void GetFeaturesWithAttributes(const std::shared_ptr<IAttributeDef>& definition, const SwFeatureList& features,
                               SwFeatureList& out)
{
    filterByAttribute(definition, features, true, out);
}

void GetFeaturesWithoutAttributes(const std::shared_ptr<IAttributeDef>& definition, const SwFeatureList& features,
                                  SwFeatureList& out)
{
    filterByAttribute(definition, features, false, out);
}

void GetUnattributedExtrusions(const std::shared_ptr<IAttributeDef>& definition,
                               const std::shared_ptr<IModelDoc2>& model, SwFeatureList& out)
{
    SwFeatureList extrusions;
    // Cuts are among the results too, since GetExtrusionFeatureList counts them as extrusions.
    GetExtrusionFeatureList(model, extrusions);
    GetFeaturesWithoutAttributes(definition, extrusions, out);
}

void GetAttributedFeatures(const std::shared_ptr<IModelDoc2>& model, const std::shared_ptr<IAttributeDef>& definition,
                           SwFeatureList& out, bool fromChildren)
{
    // The two sources exclude each other: with fromChildren set, the model's own features are not
    // read, only those of the child documents.
    if (!fromChildren) {
        GetModelFeaturesWithAttributes(definition, model, out);
        return;
    }
    std::vector<std::shared_ptr<IModelDoc2>> documents;
    GetRootComponentChildDocs(model, documents);
    for (const auto& document : documents)
        GetModelFeaturesWithAttributes(definition, document, out);
}

void RemoveFeaturesByElementName(const std::shared_ptr<IAttributeDef>& definition, const std::string& elementName,
                                 SwFeatureList& list)
{
    // Going down from the end keeps the places of untested entries valid after an erase. The index
    // is compared before it is lowered, so the unsigned value does not wrap inside the loop: a
    // size of 3 gives 2, 1, 0, and an empty list gives no step.
    for (std::size_t i = list.size(); i-- > 0;) {
        std::shared_ptr<IAttribute> attribute;
        GetEntityAttribute(definition, list[i], attribute);
        // Without this test an untagged feature would read as an empty value and be removed when
        // elementName is empty.
        if (!attribute)
            continue;
        std::string value;
        GetAttributeParamValue(attribute, kSwElementNameParam, value);
        if (rtl::SameText(value, elementName))
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

// --- Name lists ---

void FeatureNamesToList(const SwFeatureList& features, rtl::TStringList& strings)
{
    for (const auto& feature : features) {
        if (feature)
            strings.Add(feature->Name());
    }
}

void GetFeatureNamesOfType(const std::shared_ptr<IModelDoc2>& model, const std::string& typeName,
                           rtl::TStringList& strings)
{
    SwFeatureList features;
    GetFeaturesOfType(model, typeName, features);
    FeatureNamesToList(features, strings);
}

void FeatureAttributeNamesToList(const std::shared_ptr<IAttributeDef>& definition, const SwFeatureList& features,
                                 rtl::TStringList& strings)
{
    for (const auto& feature : features) {
        if (!feature)
            continue;
        std::shared_ptr<IAttribute> attribute;
        GetEntityAttribute(definition, feature, attribute);
        // The missing equals sign marks an untagged feature here, whereas
        // GetFeatureElementNamesOfType writes the sign in both cases.
        strings.Add(attribute ? feature->Name() + "=" + attribute->GetName() : feature->Name());
    }
}

void GetFeatureElementNamesOfType(const std::shared_ptr<IAttributeDef>& definition,
                                  const std::shared_ptr<IModelDoc2>& model, const std::string& typeName,
                                  rtl::TStringList& strings)
{
    SwFeatureList features;
    GetFeaturesOfType(model, typeName, features);
    for (const auto& feature : features) {
        // Declared inside the loop so that a feature without an attribute gives "Cut1=" and does
        // not repeat the element name of the one before.
        std::string elementName;
        GetFeatureAttributeParamValue(definition, feature, kSwElementNameParam, elementName);
        strings.Add(feature->Name() + "=" + elementName);
    }
}
