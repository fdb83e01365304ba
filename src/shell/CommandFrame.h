#pragma once
// The frame every command body follows around its operation: a fresh SolidWorks worker with no owner,
// the command's title, the shared settings, the operation, the worker freed on every path. The frame
// catches nothing: an exception the operation lets escape ends the command and reaches the launcher,
// which turns it into its failure status.
#include <functional>
#include <string>

#include "platform/host/HostTypes.h"

class TCommonPcb3DFormAdV8;
class TToSw;

// Runs aBody on a fresh worker, freed when aBody ends, normally or by an exception.
void WithFreshWorker(const std::function<void(TToSw&)>& aBody);
// The frame on a worker the caller owns (a panel's): the title, the shared settings (a failure there is
// shown and the operation still runs), then the operation.
void RunOnWorker(TToSw& aWorker, const std::string& aTitle, const std::function<void(TToSw&)>& aOperation);
// The whole frame: RunOnWorker on a fresh worker.
void RunWorkerCommand(const std::string& aTitle, const std::function<void(TToSw&)>& aOperation);

// The frame for an operation of the board data engine alone (the worker never connects): the run's
// reports are shown under the product name afterwards.
void RunEngineCommand(const std::string& aTitle, const std::function<void(TCommonPcb3DFormAdV8&)>& operation);
// The same for an operation that shows no run report: its lines stay in the worker's lists.
void RunEngineCommandWithoutReport(const std::string& aTitle,
                                   const std::function<void(TCommonPcb3DFormAdV8&)>& operation);

// One state of the host's status bar; a failure is shown in a message box.
void SetHostStatusBar(TStatusBarState aState, const std::string& aText);
