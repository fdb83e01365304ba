/*
 * Puts the part-data attribute on a component in two forms: the short one supplies three of the
 * texts itself and answers whether an attribute resulted, while the full one hands the attribute
 * back. The short form runs through the full one, so both end in the same shared call.
 */
#include "solidworks/builder/detail/PartDataAttribute.h"

#include "solidworks/SwAttributes.h"

namespace builder_detail {

bool createComponentPartDataAttribute(const std::shared_ptr<IAttributeDef>& definition,
                                      const std::shared_ptr<IModelDoc2>& model,
                                      const std::shared_ptr<IComponent2>& component, const std::string& attributeName,
                                      const std::string& elementName, const std::string& designator,
                                      const std::string& footprint, std::string& message)
{
    std::shared_ptr<IAttribute> attribute;
    // The three literals fill packageName, partNumber and componentType, in that order; all are
    // strings, so swapped arguments would still compile.
    createPartDataAttribute(definition, model, component, attributeName, elementName, designator, footprint, "", "", "",
                            message, attribute);
    return attribute != nullptr;
}

void createPartDataAttribute(const std::shared_ptr<IAttributeDef>& definition, const std::shared_ptr<IModelDoc2>& model,
                             const std::shared_ptr<IComponent2>& component, const std::string& attributeName,
                             const std::string& elementName, const std::string& designator,
                             const std::string& footprint, const std::string& packageName,
                             const std::string& partNumber, const std::string& componentType, std::string& message,
                             std::shared_ptr<IAttribute>& attribute)
{
    // The capital first letter makes this a different function, so the call does not recurse.
    CreatePartDataAttribute(definition, model, component, attributeName, elementName, designator, footprint,
                            packageName, partNumber, componentType, message, attribute);
}

}  // namespace builder_detail
