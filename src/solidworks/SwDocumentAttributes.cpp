/*
 * Finds the system's own attributes among a document's features and reaches the components below
 * an assembly's root. Attribute lookups collect features, cast each to its attribute and keep
 * those that IsOwnAttribute accepts; the narrower searches then filter by name or by the element
 * name stored in the attribute. Functions that fill an attribute list append to it, while those
 * that return a single attribute or component reset it first, so null means not found. The
 * component functions build on one list of root children, taking its documents or its first entry.
 */
#include <filesystem>

#include "platform/vcl/Dialogs.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "solidworks/SwAttributeNames.h"
#include "solidworks/SwAttributes.h"
#include "solidworks/SwFeatureLookups.h"
#include "solidworks/detail/SwRootComponent.h"

// --- The system's attributes in a document ---

void GetAttributeFromFeature(const std::shared_ptr<IFeature>& feature, std::shared_ptr<IAttribute>& attribute)
{
    attribute.reset();
    // The type is tested before the specific feature is fetched, so features of other kinds are
    // turned away early.
    if (!feature || feature->GetTypeName2() != kSwAttributeFeatureTypeName)
        return;
    auto found = std::dynamic_pointer_cast<IAttribute>(feature->GetSpecificFeature2());
    if (found && IsOwnAttribute(found))
        attribute = found;
}

void GetModelAttributeList(const std::shared_ptr<IModelDoc2>& model, SwAttributeList& list)
{
    SwFeatureList features;
    GetFeaturesOfType(model, kSwAttributeFeatureTypeName, features);
    for (const auto& feature : features) {
        auto attribute = std::dynamic_pointer_cast<IAttribute>(feature->GetSpecificFeature2());
        if (attribute && IsOwnAttribute(attribute))
            list.push_back(attribute);
    }
}

namespace {

// Returns the first match in feature order, ignoring case; later attributes of the same name are
// passed over.
void firstOwnNamed(const SwFeatureList& candidates, const std::string& name, std::shared_ptr<IAttribute>& attribute)
{
    attribute.reset();
    for (const auto& feature : candidates) {
        // Needed for GetOwnAttributeByName, which hands in the model's features of every type.
        if (!rtl::SameText(feature->GetTypeName2(), kSwAttributeFeatureTypeName))
            continue;
        auto found = std::dynamic_pointer_cast<IAttribute>(feature->GetSpecificFeature2());
        if (found && IsOwnAttribute(found) && rtl::SameText(found->GetName(), name)) {
            attribute = found;
            return;
        }
    }
}

}  // namespace

void GetAttributeByName(const std::shared_ptr<IModelDoc2>& model, const std::string& name,
                        std::shared_ptr<IAttribute>& attribute)
{
    SwFeatureList candidates;
    // Candidates come from the search by type, whereas GetOwnAttributeByName goes through the
    // model's general feature list. The two can differ in what they find if those lists differ.
    GetFeaturesOfType(model, kSwAttributeFeatureTypeName, candidates);
    firstOwnNamed(candidates, name, attribute);
}

void GetOwnAttributeByName(const std::shared_ptr<IModelDoc2>& model, const std::string& name,
                           std::shared_ptr<IAttribute>& attribute)
{
    SwFeatureList candidates;
    GetModelFeatureList(model, candidates);
    firstOwnNamed(candidates, name, attribute);
}

void GetPcbPartAttributes(const std::shared_ptr<IModelDoc2>& model, SwAttributeList& list)
{
    SwAttributeList all;
    GetModelAttributeList(model, all);
    for (const auto& attribute : all) {
        std::string elementName;
        GetAttributeParamValue(attribute, kSwElementNameParam, elementName);
        // An attribute whose element name still holds the not-set value is taken as a part too, so
        // such parts reach the place list.
        if (rtl::SameText(elementName, kSwPcbPartElement) || rtl::SameText(elementName, kSwElementNameNotSet))
            list.push_back(attribute);
    }
}

void GetComponentPartAttributes(const std::shared_ptr<IModelDoc2>& model, SwAttributeList& list)
{
    if (!model)
        return;
    SwAttributeList all;
    GetModelAttributeList(model, all);
    // Just the first attribute with the board outline's name is left out; a second one of that
    // name is listed like any component.
    bool boardSkipped = false;
    for (const auto& attribute : all) {
        if (!boardSkipped && rtl::SameText(attribute->GetName(), kSwBoardOutlinePartAttribute)) {
            boardSkipped = true;
            continue;
        }
        list.push_back(attribute);
    }
}

bool HasBoardOutlinePartAttribute(const std::shared_ptr<IModelDoc2>& model)
{
    std::shared_ptr<IAttribute> attribute;
    GetOwnAttributeByName(model, kSwBoardOutlinePartAttribute, attribute);
    return attribute != nullptr;
}

void GetPanelPartAttribute(const std::shared_ptr<IModelDoc2>& model, std::shared_ptr<IAttribute>& attribute)
{
    GetOwnAttributeByName(model, kSwPanelPartAttribute, attribute);
}

void GetBoardOutlinePartAttribute(const std::shared_ptr<IModelDoc2>& model, std::shared_ptr<IAttribute>& attribute)
{
    GetAttributeByName(model, kSwBoardOutlinePartAttribute, attribute);
    // The primary sub-part's attribute is a fallback, looked up when the board outline's own is
    // absent.
    if (!attribute)
        GetAttributeByName(model, kSwPrimaryBoardOutlineSubPartAttribute, attribute);
}

// --- Children of an assembly's root component ---

void GetRootComponentChildren(const std::shared_ptr<IModelDoc2>& assembly,
                              std::vector<std::shared_ptr<IComponent2>>& children, int& count)
{
    children.clear();
    count = 0;
    if (!assembly)
        return;
    try {
        auto root = ActiveRootComponent(assembly);
        // Raised on purpose, so that a missing root ends in the same message and empty result as a
        // failing call. A null assembly returned earlier without a message.
        if (!root)
            throw rtl::Exception("the assembly has no root component");
        children = root->GetChildren();
        count = static_cast<int>(children.size());
    } catch (const std::exception&) {
        // Cleared again so that list and count agree, whatever point the failure came at.
        children.clear();
        count = 0;
        MessageDlg("Problem getting Children from Root Component", mtError, MsgButton(mbOK));
    }
}

void GetRootComponentChildDocs(const std::shared_ptr<IModelDoc2>& assembly,
                               std::vector<std::shared_ptr<IModelDoc2>>& list)
{
    std::vector<std::shared_ptr<IComponent2>> children;
    int count = 0;
    GetRootComponentChildren(assembly, children, count);
    for (const auto& child : children) {
        // Children without a document are left out, so the result can be shorter than the child
        // list and its positions don't match it.
        if (auto document = child ? child->GetModelDoc() : nullptr)
            list.push_back(document);
    }
}

void GetFirstRootChildComponent(const std::shared_ptr<IModelDoc2>& assembly, std::shared_ptr<IComponent2>& component)
{
    component.reset();
    std::vector<std::shared_ptr<IComponent2>> children;
    // Uses a separate listing helper, so the error dialog of GetRootComponentChildren is not part
    // of this path.
    ListRootChildComponents(assembly, children);
    if (!children.empty())
        component = children.front();
}

void GetFirstComponentPath(const std::shared_ptr<IModelDoc2>& assembly, std::string& fileName)
{
    fileName.clear();
    std::shared_ptr<IComponent2> first;
    GetFirstRootChildComponent(assembly, first);
    if (!first)
        return;
    const std::string path = first->GetPathName();
    std::error_code error;
    // The path is handed out when the file is on disk. The error_code form of exists doesn't raise
    // on a failed check; it gives false, and the name stays empty.
    if (!path.empty() && std::filesystem::exists(path, error))
        fileName = path;
}
