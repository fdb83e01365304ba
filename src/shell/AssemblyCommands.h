#pragma once
// The model-building commands: the board part and the assembly, or the board part alone. The panel
// calls the same entries with a worker of its own, which it keeps.
#include <memory>
#include <string>

#include "platform/host/ServerModule.h"

class TToSw;

// "Create Assembly" on the given worker: its title and shared settings, then the full run.
void RunCreateAssembly(TToSw& aWorker);
// "Create Board Outline Part" on the given worker, then status-bar text 3 emptied.
void RunCreateBoardOutlinePart(TToSw& aWorker);

void CreateSolidWorksAssembly(std::shared_ptr<IServerDocumentView> view, std::string& parameters);
void CreateBoardOutlinePart(std::shared_ptr<IServerDocumentView> view, std::string& parameters);
