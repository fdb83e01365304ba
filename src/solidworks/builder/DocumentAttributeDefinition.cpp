/*
 * Passes the document's definition lookup straight through: both the out definition and the
 * returned flag are the shared function's.
 */
#include "solidworks/builder/detail/DocumentAttributeDefinition.h"

#include "solidworks/SwAttributes.h"

namespace builder_detail {

bool attributeDefinitionOfDocument(const std::shared_ptr<IModelDoc2>& document, std::shared_ptr<IAttributeDef>& definition)
{
    return GetAttributeDefFromDoc(document, definition);
}

}  // namespace builder_detail
