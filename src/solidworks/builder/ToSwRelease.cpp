// The end of a SolidWorks run and the user's stop. SolidWorks is exited only when that loses nothing:
// this run started it and no document holds unsaved changes. An instance the user had running, visible
// or not, is released and keeps running.
#include <exception>
#include <string>

#include "platform/host/Client.h"
#include "rtl/DateTime.h"
#include "rtl/ScopeGuard.h"
#include "solidworks/builder/ToSw.h"
#include "solidworks/builder/detail/HostStatusBar.h"

namespace {

bool holdsUnsavedDocument(ISldWorks& app)
{
    const auto documents = app.EnumDocuments2();
    if (!documents)
        return false;
    std::shared_ptr<IModelDoc2> document;
    while (documents->Next(document)) {
        if (document && document->GetSaveFlag())
            return true;
    }
    return false;
}

}  // namespace

bool TToSw::MayExitSolidWorks()
{
    if (!FSwApp || !fSwStartedByRun)
        return false;
    try {
        return !holdsUnsavedDocument(*FSwApp);
    } catch (const std::exception&) {
        // What cannot be looked at may hold work.
        return false;
    }
}

void TToSw::ReleaseSolidWorks()
{
    if (!FSwApp)
        return;
    // The application reference goes on every path out of the release.
    const rtl::ScopeGuard drop([this] { FSwApp.reset(); });
    if (FCreateSketchOnNewPartWasOn && !FSwApp->GetUserPreferenceToggle(kSwToggleCreateSketchOnNewPart)) {
        FSwApp->SetUserPreferenceToggle(kSwToggleCreateSketchOnNewPart, true);
        if (FSwApp->GetUserPreferenceToggle(kSwToggleCreateSketchOnNewPart))
            FStatusReportList->Add("Create Sketch On New Part restored to On");
        else
            FErrorReportList->Add("Failed to restore Create Sketch On New Part");
    }
    // The command ends before an exit: an exited application takes no more calls.
    FSwApp->SetCommandInProgress(false);
    if (!FSwApp->Visible() && MayExitSolidWorks()) {
        FSwApp->ExitApp();
        fSwStartedByRun = false;
    }
}

bool TToSw::CheckUserStop()
{
    if (!FStopRequest)
        return false;
    if (const auto client = HostClient())
        client->HostProgressEnd();
    builder_detail::setHostStatusBar(eStatusBar_Reset, {});
    // Field 0 of the status bar.
    builder_detail::setHostStatusBar(eStatusBar_Reset, "Process Terminated");
    FStatusReportList->Add("User Requested Stop : " + rtl::FormatDateTime(rtl::FormatSettings().LongTimeFormat, rtl::Now()));
    SetModalResult(mrOk);
    // An exit ends the SolidWorks side first, so the preference is restored before SolidWorks goes.
    if (FSwApp && !FSwApp->Visible() && MayExitSolidWorks())
        ReleaseSolidWorks();
    return true;
}
