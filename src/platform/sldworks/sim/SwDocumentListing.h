#pragma once
// A readable account of a document, as `vantrel show-model` prints it: its configurations (the active
// one marked, the features suppressed in each, their custom properties) and its own custom properties,
// its feature tree, its attributes with their parameters, and its components.
#include <ostream>

#include "platform/sldworks/sim/SimModelDoc.h"

namespace sim {

void WriteSwDocumentListing(const SimModelDoc& document, std::ostream& out);

}  // namespace sim
