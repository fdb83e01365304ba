#pragma once
// The document layer's attribute reads, reached from a file of its own for the reason
// DocumentAttributeDefinition.h gives: its header and the worker's cannot meet in one file.
#include <memory>
#include <string>

#include "platform/sldworks/SldWorks.h"

namespace builder_detail {

// The attribute's "SwElementName"; empty without an attribute or the parameter.
std::string attributeElementName(const std::shared_ptr<IAttribute>& attribute);
// The system's attribute on the feature or component; nil when it has none.
std::shared_ptr<IAttribute> entityAttribute(const std::shared_ptr<IAttributeDef>& definition,
                                            const std::shared_ptr<IDispatch>& entity);
// The text names a rigid-flex board ("RIGID" or "FLEX").
bool isRigidFlexName(const std::string& text);

}  // namespace builder_detail
