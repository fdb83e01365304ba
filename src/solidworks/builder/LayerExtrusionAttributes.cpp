/*
 * Finds an entity's attribute by name and reads or writes its parameters by name, over the shared
 * attribute functions. The pointer the lookup returns is the handle the two parameter calls take.
 */
#include "solidworks/builder/detail/LayerExtrusionAttributes.h"

#include "solidworks/SwAttributes.h"

namespace builder_detail {

std::shared_ptr<IAttribute> entityAttributeNamed(const std::shared_ptr<IAttributeDef>& definition,
                                                 const std::shared_ptr<IDispatch>& entity,
                                                 const std::string& attributeName)
{
    std::shared_ptr<IAttribute> attribute;
    GetEntityAttributeByName(definition, entity, attributeName, attribute);
    return attribute;
}

bool setAttributeParam(const std::shared_ptr<IAttribute>& attribute, const std::string& parameter,
                       const std::string& value)
{
    return SetAttributeParamValue(attribute, parameter, value);
}

std::string attributeParam(const std::shared_ptr<IAttribute>& attribute, const std::string& parameter)
{
    // Starts empty, so the caller cannot tell a parameter that was not read from one holding empty
    // text.
    std::string value;
    GetAttributeParamValue(attribute, parameter, value);
    return value;
}

}  // namespace builder_detail
