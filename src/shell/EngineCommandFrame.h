#pragma once
// The frame around a command whose operation belongs to the board data engine alone: a fresh engine
// with the command's title and the shared settings, the operation, the run's reports shown in the
// Messages panel, the engine freed on every path. The SolidWorks worker takes the engine's place here
// once it exists; the command bodies stay as they are.
#include <functional>
#include <string>

class TCommonPcb3DFormAdV8;

// The SolidWorks release the worker targets, which names its registry values.
inline constexpr const char* kSolidWorksRelease = "2017";

// The engine's share of the shared settings, in the worker's order: the settings store, the creator's
// values, the settings read from the store, the product and server names. A missing engine shows
// "Sw object is nil"; a failure shows a message box and keeps what was assigned before it.
void AssignCommonSettings(TCommonPcb3DFormAdV8* engine);

// Runs the operation on a fresh engine titled aTitle and shows its reports under the product name. An
// exception the operation lets escape ends the command (the engine is freed) and reaches the launcher.
void RunEngineCommand(const std::string& aTitle, const std::function<void(TCommonPcb3DFormAdV8&)>& operation);
