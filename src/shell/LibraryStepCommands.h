#pragma once
// The two commands on 3D data of footprints: the board components' 3D model fields from the part
// cross-reference file, and the bodies of the current library footprint that carries a STEP model.
#include <memory>
#include <string>

#include "platform/host/ServerModule.h"

void Load3dModelFieldFromXrefFile(std::shared_ptr<IServerDocumentView> view, std::string& parameters);
void SetLibComponentStepFile(std::shared_ptr<IServerDocumentView> view, std::string& parameters);
