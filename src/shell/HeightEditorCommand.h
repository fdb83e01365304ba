#pragma once
// "ReviewHeightsInPCB": the height editor on the board in focus; without one nothing is shown.
#include <memory>
#include <string>

#include "platform/host/ServerModule.h"

void ReviewHeightsInPCB(std::shared_ptr<IServerDocumentView> view, std::string& parameters);
