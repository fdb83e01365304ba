#pragma once
// The two commands that open the duplicate objects dialog: on duplicates of chosen kinds, or on
// zero-length tracks and arcs with the choice of kinds hidden.
#include <memory>
#include <string>

#include "platform/host/ServerModule.h"

void CheckForDuplicateElements(std::shared_ptr<IServerDocumentView> view, std::string& parameters);
void CheckForZeroLengthElements(std::shared_ptr<IServerDocumentView> view, std::string& parameters);
