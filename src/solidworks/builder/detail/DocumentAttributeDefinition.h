#pragma once
// The document layer's attribute-definition lookup, reached from a file of its own: the IDF hole types
// that the document layer's header brings share their enumeration's name with the host's pad hole
// types, so the two headers cannot meet in one file.
#include <memory>

#include "platform/sldworks/SldWorks.h"

namespace builder_detail {

// The system's definition as the document carries it (for an assembly its components first).
bool attributeDefinitionOfDocument(const std::shared_ptr<IModelDoc2>& document, std::shared_ptr<IAttributeDef>& definition);

}  // namespace builder_detail
