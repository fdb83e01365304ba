/*
 * Finds the definition behind the system's attributes by searching for the first attribute that
 * IsOwnAttribute accepts and asking it for its definition. The search goes from the active
 * document to a routine chosen by document type; an assembly is searched through its root's
 * children before its own features. The routines that return a definition reset it on entry, so a
 * False result leaves it null.
 */
#include "rtl/Strings.h"
#include "solidworks/SwAttributeNames.h"
#include "solidworks/SwAttributes.h"

void GetSubFeatureOfType(const std::shared_ptr<IModelDoc2>& model, const std::shared_ptr<IFeature>& feature,
                         const std::string& typeName, std::shared_ptr<IFeature>& subFeature)
{
    subFeature.reset();
    if (!model || !feature)
        return;
    // Looks at the direct sub-features only and stops at the first of the type; type names are
    // compared through SameText.
    for (auto sub = feature->GetFirstSubFeature(); sub; sub = sub->GetNextSubFeature()) {
        if (rtl::SameText(sub->GetTypeName2(), typeName)) {
            subFeature = sub;
            return;
        }
    }
}

// Appends to the list without clearing it, and takes the children of the root only, not the
// components below them.
void ListRootChildComponents(const std::shared_ptr<IModelDoc2>& assembly, std::vector<std::shared_ptr<IComponent2>>& list)
{
    if (!assembly)
        return;
    try {
        auto manager = assembly->ConfigurationManager();
        auto configuration = manager ? manager->ActiveConfiguration() : nullptr;
        auto root = configuration ? configuration->GetRootComponent3(true) : nullptr;
        if (!root)
            return;
        for (const auto& child : root->GetChildren()) {
            if (child)
                list.push_back(child);
        }
    } catch (const std::exception&) {
        // What was listed so far stands.
    }
}

bool GetAttributeDefFromModel(const std::shared_ptr<IModelDoc2>& model, std::shared_ptr<IAttributeDef>& definition)
{
    definition.reset();
    if (!model)
        return false;
    const int count = model->GetFeatureCount();
    auto feature = model->FirstFeature();
    // The feature count limits the walk, so it ends even if the chain of next features does not.
    for (int step = 0; step < count && feature; ++step, feature = feature->GetNextFeature()) {
        const std::string type = feature->GetTypeName2();
        std::shared_ptr<IAttribute> attribute;
        // An attribute may stand in the tree as a feature of its own or sit below the boss,
        // extrusion or cut it tags, so both places are searched.
        if (rtl::SameText(type, kSwAttributeFeatureTypeName)) {
            attribute = std::dynamic_pointer_cast<IAttribute>(feature->GetSpecificFeature2());
        } else if (rtl::SameText(type, kSwBossFeatureTypeName) || rtl::SameText(type, kSwExtrusionFeatureTypeName) ||
                   rtl::SameText(type, kSwCutFeatureTypeName)) {
            std::shared_ptr<IFeature> sub;
            GetSubFeatureOfType(model, feature, kSwAttributeFeatureTypeName, sub);
            if (sub)
                attribute = std::dynamic_pointer_cast<IAttribute>(sub->GetSpecificFeature2());
        }
        // Attributes of other origin lack the element name parameter and are passed over, and the
        // walk goes on.
        if (attribute && IsOwnAttribute(attribute)) {
            definition = attribute->GetDefinition();
            return true;
        }
    }
    return false;
}

bool GetAttributeDefFromComponents(const std::shared_ptr<IModelDoc2>& assembly, std::shared_ptr<IAttributeDef>& definition)
{
    definition.reset();
    std::vector<std::shared_ptr<IComponent2>> children;
    ListRootChildComponents(assembly, children);
    for (const auto& child : children) {
        // A child that gives no model is no obstacle: GetAttributeDefFromModel returns False for
        // null and the next child is tried.
        if (GetAttributeDefFromModel(child->GetModelDoc2(), definition))
            return true;
    }
    return false;
}

bool GetAttributeDefFromDoc(const std::shared_ptr<IModelDoc2>& model, std::shared_ptr<IAttributeDef>& definition)
{
    definition.reset();
    if (!model)
        return false;
    switch (model->GetType()) {
        case swDocASSEMBLY:
            // The second search resets the definition, so it may run only when the first found
            // nothing, which the || ensures.
            return GetAttributeDefFromComponents(model, definition) || GetAttributeDefFromModel(model, definition);
        case swDocPART: return GetAttributeDefFromModel(model, definition);
        default: return false;
    }
}

bool GetAttributeDefFromActiveDoc(const std::shared_ptr<ISldWorks>& application,
                                  std::shared_ptr<IAttributeDef>& definition)
{
    definition.reset();
    // Only the application is tested here; without an active document the null model is turned
    // down by GetAttributeDefFromDoc.
    return application && GetAttributeDefFromDoc(application->IActiveDoc2(), definition);
}

bool GetAttributeDefFromActiveSwDoc(const std::shared_ptr<ISldWorks>& application,
                                    std::shared_ptr<IAttributeDef>& definition)
{
    return GetAttributeDefFromActiveDoc(application, definition);
}
