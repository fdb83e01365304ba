#pragma once
// A readable account of a document, as `vantrel show-model` prints it: its feature tree, its
// attributes with their parameters, and its components.
#include <ostream>

#include "platform/sldworks/sim/SimModelDoc.h"

namespace sim {

void WriteSwDocumentListing(const SimModelDoc& document, std::ostream& out);

}  // namespace sim
