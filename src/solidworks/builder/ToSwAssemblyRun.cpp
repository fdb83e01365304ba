// The main road of the worker: the assembly run and the board-part-only run from their start to their
// reports, the board part step they share, and the assembly of a plain board.
#include <exception>
#include <functional>
#include <string>

#include "platform/vcl/Dialogs.h"
#include "rtl/DateTime.h"
#include "rtl/Paths.h"
#include "rtl/ScopeGuard.h"
#include "shell_services/Utilities.h"
#include "solidworks/SwAttributeNames.h"
#include "solidworks/builder/ToSw.h"

namespace {

constexpr const char* kAssemblyTime = "Assembly";
constexpr const char* kBoardOutlinePartTime = "Board Outline Part";
constexpr const char* kAssemblySummaryTitle = "PCB Assembly";

// The steps, then the end on every path; an exception of the steps passes on once the end has run.
void runThenEnd(const std::function<void()>& steps, const std::function<void()>& end)
{
    try {
        steps();
    } catch (...) {
        end();
        throw;
    }
    end();
}

}  // namespace

bool TToSw::StartBuildRun()
{
    if (InitialiseSettings(true, true))
        return true;
    // Without this line the run would end as quietly as one that built everything.
    FErrorReportList->Add(FSwApp ? "Initialisation failed - nothing was built"
                                 : "Not connected to SolidWorks - nothing was built");
    return false;
}

void TToSw::EndBuildRun(const std::string& aTimeCaption, rtl::TDateTime aStart, bool aHandToUser)
{
    SetBusyCursor(false);
    if (FSwApp) {
        try {
            if (aHandToUser) {
                if (!FSwApp->UserControl())
                    FSwApp->SetUserControl(true);
                // Visible first, so that the release never exits a SolidWorks holding the run's work.
                EnsureSwVisible();
            }
            ReleaseSolidWorks();
        } catch (const std::exception& e) {
            // SolidWorks went away during the run: nothing is left to release, the reports still go out.
            FSwApp.reset();
            FErrorReportList->Add(std::string("Lost connection to SolidWorks | ") + e.what());
        }
    }
    AddElapsedTimeToStatusReportExt(aTimeCaption, aStart, rtl::Now());
    DisplayReportsInMessagesPanel(FProductName);
    SaveMessagePanelReport();
    SetModalResult(mrOk);
}

void TToSw::CreateSwAssembly()
{
    const rtl::TDateTime start = rtl::Now();
    SetBusyCursor(true);
    runThenEnd(
        [this] {
            if (!StartBuildRun())
                return;
            CheckForSwDocsInAltiumProject();
            SwCloseDoc(FPcbAssemblyFileName);
            SwCloseDoc(FBoardPartFileName);
            CreatePartPlacementListFromPcbExt();
            ReportPartList();
            CreateAutoParts();
            // The actual parts may now be generated ones.
            ReportPartList();
            if (FPdmSupport && FDoCopyPartsForPdmSupport)
                CopyPartsForPdmSupport();
            if (CheckUserStop())
                return;
            BuildBoardPart(false);
            if (CheckUserStop())
                return;
            if (fIsRigidFlexPcb)
                CreateRigidFlexAssembly(true);
            else
                CreateAssemblyFromBoardPart(FPcbAssemblyFileName, FBoardPartFileName);
        },
        [&] { EndBuildRun(kAssemblyTime, start, true); });
}

void TToSw::CreateOutlinePartOnly()
{
    const rtl::TDateTime start = rtl::Now();
    SetBusyCursor(true);
    // Before the preparation, so that it and the document steps want no assembly.
    fBoardOnlyMode = true;
    runThenEnd(
        [this] {
            if (!StartBuildRun())
                return;
            CheckForSwDocsInAltiumProject();
            BuildBoardPart(true);
            // Reported only: the part is built already.
            CheckUserStop();
            EnsureSwVisible();
        },
        [&] { EndBuildRun(kBoardOutlinePartTime, start, false); });
}

void TToSw::ReportPartList()
{
    for (const auto& record : *FPartPlacementList)
        FStatusReportList->Add(record->FActualPart);
}

void TToSw::BuildBoardPart(bool aCreateRigidFlexAssembly)
{
    if (fIsRigidFlexPcb) {
        BuildRigidFlexBoardParts();
        if (aCreateRigidFlexAssembly)
            CreateRigidFlexAssembly(false);
    } else if (ReUsePcbPartChecks()) {
        BuildBoardOutlinePart(false);
    }
}

void TToSw::CreateAssemblyFromBoardPart(const std::string& aAssemblyFile, const std::string& aBoardPartFile)
{
    std::string boardPartFile = aBoardPartFile;
    if (FBoardOutlineAsAssembly && fMultiLayerObjectList)
        boardPartFile = fMultiLayerObjectList->fMultiLayerPartAssemblyName;
    std::shared_ptr<IModelDoc2> assembly;
    {
        const rtl::QuietScopeGuard restore([this] { RestoreSwOptionsSettings(); });
        if (!rtl::FileExists(boardPartFile)) {
            FErrorReportList->Add("Outline Part does not exist " + boardPartFile);
            return;
        }
        const auto created = SwNewAssembly(aAssemblyFile);
        if (!created) {
            FErrorReportList->Add(std::string("Failed to Create Assembly") + " : " + aAssemblyFile);
            return;
        }
        SetSwOptionsSettings(created);
        // A board part that cannot be placed is reported there; the components still are.
        PlaceBoardOutlinePartInAssembly(created, boardPartFile, kSwBoardOutlineDesignator, kSwBoardOutlinePartAttribute,
                                        kSwBoardOutlinePartElement);
        // A stopped assembly stays open and unsaved.
        if (CheckUserStop())
            return;
        ReportPartList();
        PlaceComponentsInAssembly(created, *FPartPlacementList);
        if (CheckUserStop())
            return;
        if (FPdmSupport)
            AddDocParametersToAssembly(created);
        assembly = created;
    }
    SetSummaryInformation(kAssemblySummaryTitle, assembly);
    SwSaveAs(assembly, aAssemblyFile);
}

void TToSw::EnsureSwVisible()
{
    if (FSwApp && !FSwApp->Visible())
        FSwApp->SetVisible(true);
}
