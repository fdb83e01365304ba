#pragma once
// The command that opens the footprint cross-reference editor on the focused board's footprints and
// the cross-reference file of the settings.
#include <memory>
#include <string>

#include "platform/host/ServerModule.h"

inline constexpr const char* kXrefHelpTopic = "Using_Cross_Reference_Files";

void EditXrefFile(std::shared_ptr<IServerDocumentView> view, std::string& parameters);
