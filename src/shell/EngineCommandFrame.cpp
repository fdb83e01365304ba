/*
 * Runs an operation on a worker made for that run alone, so no state carries over between
 * commands. Title and settings must be in place before the operation starts.
 */
#include "shell/EngineCommandFrame.h"

#include <memory>

#include "shell/CommonSettings.h"
#include "shell/Commands.h"
#include "solidworks/builder/ToSw.h"

void RunEngineCommand(const std::string& aTitle, const std::function<void(TCommonPcb3DFormAdV8&)>& operation)
{
    const auto worker = std::make_unique<TToSw>();
    worker->fCurrentCommand = aTitle;
    AssignCommonSettings(worker.get());
    operation(*worker);
    // Reached only when the operation returns normally; an exception skips the report.
    worker->DisplayReportsInMessagesPanel(kProductName);
}

void RunEngineCommandWithoutReport(const std::string& aTitle,
                                   const std::function<void(TCommonPcb3DFormAdV8&)>& operation)
{
    const auto worker = std::make_unique<TToSw>();
    worker->fCurrentCommand = aTitle;
    AssignCommonSettings(worker.get());
    operation(*worker);
}
