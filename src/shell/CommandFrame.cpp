/*
 * Builds the command frame from nested layers that each add one step and call inward.
 * WithFreshWorker owns the worker, RunOnWorker prepares it and runs the operation, and the
 * remaining Run functions combine the two. Callbacks finish before their caller returns, so the
 * lambdas can capture by reference.
 */
#include "shell/CommandFrame.h"

#include <exception>
#include <memory>

#include "platform/host/Client.h"
#include "platform/vcl/Dialogs.h"
#include "shell/CommonSettings.h"
#include "shell/Commands.h"
#include "solidworks/builder/ToSw.h"

void WithFreshWorker(const std::function<void(TToSw&)>& aBody)
{
    const auto worker = std::make_unique<TToSw>();
    aBody(*worker);
}

void RunOnWorker(TToSw& aWorker, const std::string& aTitle, const std::function<void(TToSw&)>& aOperation)
{
    aWorker.fCurrentCommand = aTitle;
    AssignCommonSettings(&aWorker);
    aOperation(aWorker);
}

void RunWorkerCommand(const std::string& aTitle, const std::function<void(TToSw&)>& aOperation)
{
    WithFreshWorker([&](TToSw& worker) { RunOnWorker(worker, aTitle, aOperation); });
}

void RunEngineCommand(const std::string& aTitle, const std::function<void(TCommonPcb3DFormAdV8&)>& operation)
{
    RunWorkerCommand(aTitle, [&](TToSw& worker) {
        operation(worker);
        // Reached only when the operation returns normally; an exception skips the reports.
        worker.DisplayReportsInMessagesPanel(kProductName);
    });
}

void RunEngineCommandWithoutReport(const std::string& aTitle,
                                   const std::function<void(TCommonPcb3DFormAdV8&)>& operation)
{
    RunWorkerCommand(aTitle, [&](TToSw& worker) { operation(worker); });
}

void SetHostStatusBar(TStatusBarState aState, const std::string& aText)
{
    try {
        const auto client = HostClient();
        // Without a client or a GUI manager the text is dropped silently; only an exception leads
        // to the message box.
        if (const auto gui = client ? client->GUIManager() : nullptr)
            gui->StatusBar_SetState(aState, aText);
    } catch (const std::exception& e) {
        ShowMessage(e.what());
    }
}
