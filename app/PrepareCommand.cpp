/*
 * Drives one worker, which lives for this call only, through setup, release and reporting, in that
 * order.
 */
#include "PrepareCommand.h"

#include "shell/CommonSettings.h"
#include "solidworks/builder/ToSw.h"

void RunPrepare()
{
    TToSw worker;
    AssignCommonSettings(&worker);
    worker.InitialiseSettings(true, true);
    worker.ReleaseSolidWorks();
    worker.DisplayReportsInMessagesPanel(worker.FProductName);
}
