/*
 * Wraps the shared attribute functions for the builder, turning their out parameters into plain
 * return values.
 */
#include "solidworks/builder/detail/AttributeValues.h"

#include "solidworks/SwAttributeNames.h"
#include "solidworks/SwAttributes.h"

namespace builder_detail {

std::string attributeElementName(const std::shared_ptr<IAttribute>& attribute)
{
    std::string value;
    // Whatever the call leaves in value is returned, so an untouched one reads as empty text.
    GetAttributeParamValue(attribute, kSwElementNameParam, value);
    return value;
}

std::shared_ptr<IAttribute> entityAttribute(const std::shared_ptr<IAttributeDef>& definition,
                                            const std::shared_ptr<IDispatch>& entity)
{
    std::shared_ptr<IAttribute> attribute;
    GetEntityAttribute(definition, entity, attribute);
    return attribute;
}

bool isRigidFlexName(const std::string& text)
{
    return IsRigidFlexName(text);
}

}  // namespace builder_detail
