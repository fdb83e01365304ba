#pragma once
// The document layer's attribute assignment, reached from a file of its own for the reason
// DocumentAttributeDefinition.h gives: its header and the worker's cannot meet in one file.
#include <memory>
#include <string>

#include "platform/sldworks/SldWorks.h"

namespace builder_detail {

// AssignAttributeToEntity on a feature: True when the attribute results, else False with the message.
bool assignFeatureAttribute(const std::shared_ptr<IAttributeDef>& definition, const std::shared_ptr<IModelDoc2>& model,
                            const std::shared_ptr<IFeature>& feature, const std::string& attributeName,
                            const std::string& elementName, std::string& message);

}  // namespace builder_detail
