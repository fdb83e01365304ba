// The run's placement lists: the PCB's, built and scaled to metres after the parts were copied out of
// the PDM vault when the run uses one, and the assembly's, read back from the part attributes of its
// components.
#include <exception>
#include <filesystem>
#include <string>
#include <system_error>
#include <unordered_set>
#include <vector>

#include "platform/host/HostProgress.h"
#include "rtl/DateTime.h"
#include "rtl/Paths.h"
#include "rtl/ScopeGuard.h"
#include "rtl/Strings.h"
#include "shell_services/GetRegInfoExt.h"
#include "solidworks/SwFeatureLookups.h"
#include "solidworks/builder/ToSw.h"
#include "vault/VaultSession.h"
#include "vault/VaultWindow.h"

namespace {

constexpr const char* kPdmWorksProjectSetting = "PdmWorksProject";

// The error code overload keeps a file system failure from throwing. The bool result of
// create_directories is left aside because it is false for a folder that already exists, so the
// error code and a fresh look at the disk decide instead.
bool createDirectory(const std::string& folder)
{
    std::error_code ec;
    std::filesystem::create_directories(rtl::ToNativePath(folder), ec);
    return !ec && rtl::FolderExists(folder);
}

}  // namespace

// The vault copy is optional: whatever becomes of it, the PCB list is still prepared and scaled. A
// refused login clears FUsePdmVault, so a later call goes straight to the list and does not try
// the vault again.
void TToSw::CreatePartPlacementListFromPcbExt()
{
    if (FUsePdmVault) {
        if (PdmWorksLogin())
            CopyPartsFromPdmVault();
        else
            FUsePdmVault = false;
    }
    PrepareGlobalPlacementList(false);
    ScalePlacementList(FSwFactor);
}

// The session lives only for this call. What outlasts it is the answer and one line in the status
// or error report.
bool TToSw::PdmWorksLogin()
{
    TVaultSession session;
    session.FReg = FReg;
    const bool loggedIn = session.Login(false);
    if (loggedIn)
        FStatusReportList->Add("PDMWorks login OK");
    else
        FErrorReportList->Add("PDMWorks login failed");
    return loggedIn;
}

// Works in two passes: the placement records are first turned into a list of distinct vault keys,
// then each key is fetched unless its file is already in the working folder. The early returns
// hand nothing back, and the caller builds its list all the same.
void TToSw::CopyPartsFromPdmVault()
{
    SetupPlacementList();
    // A session of its own: it logs in once more, asking again for what the settings do not remember.
    TVaultSession session;
    session.FReg = FReg;
    const std::string projectName = FReg ? FReg->GetStringFromRegistry(kPdmWorksProjectSetting) : std::string();

    if (fPdmwFolder.empty()) {
        FErrorReportList->Add("PDMWorks Folder not assigned");
        return;
    }
    // Targets are formed below by plain joining of folder and file name, so the delimiter has to
    // be there: "C:\Work" and "R1.sldprt" would otherwise give "C:\WorkR1.sldprt". The member
    // itself is changed, so later readers get the delimited form too.
    fPdmwFolder = rtl::IncludeTrailingPathDelimiter(fPdmwFolder);
    const std::string folder = fPdmwFolder;
    FStatusReportList->Add("PDMWorks Project : " + projectName);
    FStatusReportList->Add("PDMWorks Working Folder : " + folder);
    if (rtl::FolderExists(folder)) {
        FStatusReportList->Add("PDMWorks Working Folder exists : " + folder);
    } else {
        FStatusReportList->Add("PDMWorks Working Folder does not exist : " + folder);
        if (createDirectory(folder))
            FStatusReportList->Add("Created PDMWorks Working Folder : " + folder);
        else
            FErrorReportList->Add("Failed to create PDMWorks Working Folder : " + folder);
    }

    if (!session.Login(false))
        return;
    FStatusReportList->Add("Logged in to PDMWorks | Server : " + session.FPdmwServer + " | User Name: " + session.FLoginName);
    const auto project = session.ProjectByName(projectName);
    if (!project) {
        // The vault's window with the log-in and an empty tree, as the vault viewer shows itself for a
        // project it does not find; what is done there changes nothing here.
        TVaultWindow window;
        window.ShowLoggedIn(session.FPdmwServer);
        window.ShowModal();
        FErrorReportList->Add("Failed to get Pdmw Project : " + projectName);
        return;
    }
    rtl::TStringList parts;
    session.AddProjectParts(project, parts);

    // The project's file names, looked up once each rather than by a walk of the list per record.
    std::unordered_set<std::string> inVault;
    for (int i = 0; i < parts.Count(); ++i)
        inVault.insert(rtl::UpperCase(parts.Names(i)));
    // Both sides are put in upper case, so "r0603.SLDPRT" in a record finds "R0603.sldprt" in the
    // project.
    const auto held = [&inVault](const std::string& key) { return inVault.count(rtl::UpperCase(key)) > 0; };

    std::vector<std::string> wanted;
    std::unordered_set<std::string> taken;
    for (const auto& record : *FPartPlacementList) {
        if (record->FPartName.empty())
            continue;
        std::string key;
        if (!record->FPartExt.empty()) {
            key = record->FPartName + record->FPartExt;
        } else {
            // A record without an extension is tried as a part first and as an assembly only if
            // the vault lacks the part: "R0603" becomes "R0603" plus FLibPartExt, then "R0603"
            // plus FAssemblyExt. A record that names its extension gets no second try.
            key = record->FPartName + FLibPartExt;
            if (!held(key))
                key = record->FPartName + FAssemblyExt;
        }
        // The insert reports false for a key already taken, so ten records of one part ask for one
        // copy. The order of the placement list is kept, with the spelling of the first record.
        if (held(key) && taken.insert(rtl::UpperCase(key)).second)
            wanted.push_back(key);
    }

    HostProgressRun progress("Copying Parts from Vault", wanted.size());
    for (const std::string& key : wanted) {
        // Set before the try so that the error line can name the part even when fetching the
        // document throws.
        std::string fileName = rtl::ExtractFileName(key);
        // The try sits inside the loop, so a part that throws costs only itself: the step is still
        // counted and the next key follows.
        try {
            const auto document = session.Document(key);
            if (document) {
                // Only the document's file name: a name with folders in it stays inside the folder.
                fileName = rtl::ExtractFileName(document->Name());
                const std::string target = folder + fileName;
                if (rtl::FileExists(target))
                    FStatusReportList->Add("Part exists in Working Folder " + target + " | not copied from Vault");
                else if (document->CopyTo(target) == 0)
                    FStatusReportList->Add("Part copied to Working Folder " + target);
            }
        } catch (const std::exception& e) {
            FErrorReportList->Add("Failed to copy part to PDMWorks Folder " + folder + fileName + " | " + e.what());
        }
        progress.Step();
    }
}

void TToSw::PopulatePcbAndSwPlacementLists()
{
    // Declared ahead of the two builds but run when the scope ends, so the counts are those of the
    // finished lists. They are reported even if a build throws.
    rtl::QuietScopeGuard counts([this] {
        FStatusReportList->Add("Part Counts: Assembly > " + std::to_string(fSwPartPlacementList->Count()) + " | " +
                               "PCB > " + std::to_string(FPartPlacementList->Count()));
    });
    CreatePartPlacementListFromPcbExt();
    BuildSwPlacementListFromActiveAssembly();
}

void TToSw::BuildSwPlacementListFromActiveAssembly()
{
    std::shared_ptr<IModelDoc2> assembly;
    GetActiveTopLevelAssembly(assembly);
    BuildSwPlacementList(assembly);
}

// Without an assembly the title is empty and the feature tree is left alone, but the old list is
// cleared all the same.
void TToSw::BuildSwPlacementList(const std::shared_ptr<IModelDoc2>& aAssembly)
{
    const rtl::TDateTime start = rtl::Now();
    const std::string title = aAssembly ? aAssembly->GetTitle() : std::string();
    // Guards unwind in reverse order: the feature tree is switched back first and the time line
    // written after it, so the reported time includes that step.
    rtl::QuietScopeGuard timeLine([&] { AddElapsedTimeToStatusReportExt("Placelist for : " + title, start, rtl::Now()); });
    // Cleared before the gathering, so records of an earlier call do not mix with the new ones.
    fSwPartPlacementList->FreeObjectsInList();

    const auto featureManager = aAssembly ? aAssembly->FeatureManager() : nullptr;
    if (featureManager)
        SetFeatureTreeDisabled(aAssembly, featureManager, true);
    rtl::QuietScopeGuard treeBack([&] {
        if (featureManager)
            SetFeatureTreeDisabled(aAssembly, featureManager, false);
    });

    SwAttributeList attributes;
    GetComponentPartAttributes(aAssembly, attributes);
    AddSwPlacementsFromAttributes(attributes);
}

// Entries that are null or cannot be filled are left out, so an index in fSwPartPlacementList need
// not match the index in aAttributes. The reported index is the zero-based position in
// aAttributes.
void TToSw::AddSwPlacementsFromAttributes(const std::vector<std::shared_ptr<IAttribute>>& aAttributes)
{
    for (std::size_t i = 0; i < aAttributes.size(); ++i) {
        const auto& attribute = aAttributes[i];
        if (!attribute) {
            FErrorReportList->Add("Failed to get attribute while building Place List, Index : " + std::to_string(i));
            continue;
        }
        // The constructor values are only a start for FillPlacementFromAttribute to work on. If
        // that returns false, the object is not added and goes with its last pointer.
        auto placement = std::make_shared<TSwPartPlacementObject>("", "", "", 0, 0, 0, true);
        if (FillPlacementFromAttribute(*placement, attribute, FOrientationIsFront, FBoardThickness))
            fSwPartPlacementList->Add(placement);
    }
}
