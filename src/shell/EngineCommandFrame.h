#pragma once
// The frame around a command whose operation needs the board data engine alone: a fresh SolidWorks
// worker (never connected here) with the command's title and the shared settings, the operation on its
// engine, the run's reports shown in the Messages panel, the worker freed on every path.
#include <functional>
#include <string>

class TCommonPcb3DFormAdV8;

// Runs the operation on a fresh worker titled aTitle and shows its reports under the product name. An
// exception the operation lets escape ends the command (the worker is freed) and reaches the launcher.
void RunEngineCommand(const std::string& aTitle, const std::function<void(TCommonPcb3DFormAdV8&)>& operation);
// The same frame for an operation that shows no run report: its lines stay in the worker's lists.
void RunEngineCommandWithoutReport(const std::string& aTitle,
                                   const std::function<void(TCommonPcb3DFormAdV8&)>& operation);
