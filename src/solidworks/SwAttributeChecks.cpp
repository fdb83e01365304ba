/*
 * Answers questions about attributes and about the names they carry: whether one belongs to the
 * system, whether its entity is deleted, and which hole type, plating or layer a name stands for.
 * The feature checks fetch the element name and hand it to the name check of the same kind, which
 * works on text alone. Element names and layer words have to match in case, while hole and
 * rigid-flex words are found in any case.
 */
#include "platform/vcl/Dialogs.h"
#include "rtl/Strings.h"
#include "solidworks/SwAttributeNames.h"
#include "solidworks/SwAttributes.h"

bool AttributeHasElementName(const std::shared_ptr<IAttribute>& attribute)
{
    try {
        // The presence of the parameter decides, not its value; an exception is shown to the user
        // and counts as no.
        return attribute && attribute->GetParameter(kSwElementNameParam) != nullptr;
    } catch (const std::exception& e) {
        ShowMessage(e.what());
        return false;
    }
}

bool IsOwnAttribute(const std::shared_ptr<IAttribute>& attribute)
{
    return AttributeHasElementName(attribute);
}

bool IsAttributeEntityDeleted(const std::shared_ptr<IAttribute>& attribute)
{
    // An attribute that still gives its entity is not deleted. A null entity alone proves nothing,
    // so the state is asked for as well.
    if (!attribute || attribute->GetEntity())
        return false;
    return attribute->GetEntityState(kSwEntityStateDeleted);
}

bool HasSwAttributeName(const std::shared_ptr<IAttributeDef>& definition, const std::shared_ptr<IFeature>& feature)
{
    std::shared_ptr<IAttribute> attribute;
    GetEntityAttribute(definition, feature, attribute);
    return attribute && rtl::ContainsText(attribute->GetName(), "SW");
}

bool IsDrilledHoleCutName(const std::string& elementName)
{
    return elementName == kSwIdfDrilledHoleCutElement || elementName == kSwAdHoleCutElement;
}

bool IsAdHoleOrCutOutName(const std::string& elementName)
{
    return elementName == kSwAdHoleCutElement || elementName == kSwCutOutCutElement;
}

bool IsDrilledHoleCutFeature(const std::shared_ptr<IAttributeDef>& definition, const std::shared_ptr<IFeature>& feature)
{
    std::string elementName;
    GetFeatureAttributeParamValue(definition, feature, kSwElementNameParam, elementName);
    return !elementName.empty() && IsDrilledHoleCutName(elementName);
}

bool IsAdHoleOrCutOutFeature(const std::shared_ptr<IAttributeDef>& definition, const std::shared_ptr<IFeature>& feature)
{
    std::string elementName;
    GetFeatureAttributeParamValue(definition, feature, kSwElementNameParam, elementName);
    return !elementName.empty() && IsAdHoleOrCutOutName(elementName);
}

bool IsRigidFlexName(const std::string& text)
{
    const std::string upper = rtl::UpperCase(text);
    return upper.find("RIGID") != std::string::npos || upper.find("FLEX") != std::string::npos;
}

void HoleTypeFromAttributeName(const std::string& name, THoleType& holeType, TPlatingStyle& plating)
{
    const std::string upper = rtl::UpperCase(name);
    auto has = [&](const char* word) { return upper.find(word) != std::string::npos; };
    // The order of the tests decides when a name holds several words. "SwNpthMhCutAttribute"
    // contains "MH" and "NPTH" once upper-cased, giving htMTG and psNPTH.
    if (has("MTG") || has("MH"))
        holeType = htMTG;
    else if (has("PIN"))
        holeType = htPIN;
    else if (has("VIA"))
        holeType = htVIA;
    else if (has("TOOL"))
        holeType = htTOOL;
    else
        holeType = htOTHER;
    // "NPTH" contains "PTH", so the longer word is the one to look for. A name with neither, such
    // as "SwViaHoleCutAttribute", counts as psPTH.
    plating = has("NPTH") ? psNPTH : psPTH;
}

void LayerNameFromAttributeName(const std::string& name, std::string& layer)
{
    // An empty name leaves layer as the caller set it, unlike a name without a layer word, which
    // gives "Top".
    if (name.empty())
        return;
    // The order of this list decides, not the position in the name: "InnerTop" gives "Top".
    for (const char* word : {"Top", "Bottom", "All", "Both", "Inner"}) {
        if (name.find(word) != std::string::npos) {
            layer = word;
            return;
        }
    }
    layer = "Top";
}

void GetLayerNameFromAttribute(const std::shared_ptr<IAttribute>& attribute, std::string& layer)
{
    // Set beforehand, so a null attribute or an empty name still yields a layer.
    layer = "Top";
    if (!attribute)
        return;
    const std::string name = attribute->GetName();
    if (!name.empty())
        LayerNameFromAttributeName(name, layer);
}
