/*
 * Tags a feature through the shared assignment and reduces the outcome to whether an attribute
 * came back.
 */
#include "solidworks/builder/detail/FeatureAttribute.h"

#include "solidworks/SwAttributes.h"

namespace builder_detail {

bool assignFeatureAttribute(const std::shared_ptr<IAttributeDef>& definition, const std::shared_ptr<IModelDoc2>& model,
                            const std::shared_ptr<IFeature>& feature, const std::string& attributeName,
                            const std::string& elementName, std::string& message)
{
    std::shared_ptr<IAttribute> attribute;
    AssignAttributeToEntity(definition, model, feature, attributeName, elementName, message, attribute);
    // Success is judged by the attribute pointer alone; text in message does not change the
    // result.
    return attribute != nullptr;
}

}  // namespace builder_detail
