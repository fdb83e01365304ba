#pragma once
// The document layer's attribute parameter reads and writes for the layer-stack extrusions, reached from
// a file of its own for the reason DocumentAttributeDefinition.h gives.
#include <memory>
#include <string>

#include "platform/sldworks/SldWorks.h"

namespace builder_detail {

// The entity's attribute of the definition when it is named attributeName (without regard to case).
std::shared_ptr<IAttribute> entityAttributeNamed(const std::shared_ptr<IAttributeDef>& definition,
                                                 const std::shared_ptr<IDispatch>& entity,
                                                 const std::string& attributeName);
// False when the attribute is empty, lacks the parameter, or the write is refused.
bool setAttributeParam(const std::shared_ptr<IAttribute>& attribute, const std::string& parameter,
                       const std::string& value);
// Empty without an attribute or the parameter.
std::string attributeParam(const std::shared_ptr<IAttribute>& attribute, const std::string& parameter);

}  // namespace builder_detail
