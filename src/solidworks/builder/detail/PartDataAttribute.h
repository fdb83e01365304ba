#pragma once
// The document layer's part-data attribute, reached from a file of its own for the reason
// DocumentAttributeDefinition.h gives: its header and the worker's cannot meet in one file.
#include <memory>
#include <string>

#include "platform/sldworks/SldWorks.h"

namespace builder_detail {

// CreatePartDataAttribute on a component with empty package name, part number and component type:
// True when the attribute results, else False with the message. Exceptions pass.
bool createComponentPartDataAttribute(const std::shared_ptr<IAttributeDef>& definition,
                                      const std::shared_ptr<IModelDoc2>& model,
                                      const std::shared_ptr<IComponent2>& component, const std::string& attributeName,
                                      const std::string& elementName, const std::string& designator,
                                      const std::string& footprint, std::string& message);

// CreatePartDataAttribute with every value given; the attribute, or empty with the message. Exceptions pass.
void createPartDataAttribute(const std::shared_ptr<IAttributeDef>& definition, const std::shared_ptr<IModelDoc2>& model,
                             const std::shared_ptr<IComponent2>& component, const std::string& attributeName,
                             const std::string& elementName, const std::string& designator,
                             const std::string& footprint, const std::string& packageName,
                             const std::string& partNumber, const std::string& componentType, std::string& message,
                             std::shared_ptr<IAttribute>& attribute);

}  // namespace builder_detail
