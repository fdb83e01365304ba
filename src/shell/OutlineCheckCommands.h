#pragma once
// The three outline checks started as commands: the board's outline layer (never repaired), the board's
// component outlines, and the footprint open in the PCB library.
#include <memory>
#include <string>

#include "platform/host/ServerModule.h"

void CheckOutline(std::shared_ptr<IServerDocumentView> view, std::string& parameters);
void CheckCompOutline(std::shared_ptr<IServerDocumentView> view, std::string& parameters);
void CheckCompOutlineFromPcbLib(std::shared_ptr<IServerDocumentView> view, std::string& parameters);
