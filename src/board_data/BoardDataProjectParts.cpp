// Part files copied into the project for PDM support, part names and configurations from schematic
// part parameters, and the board file kept as a STEP-named copy.
#include <memory>
#include <string>
#include <vector>

#include "board_data/BoardDataEngine.h"
#include "board_data/detail/CreateFolder.h"
#include "platform/host/HostProgress.h"
#include "platform/host/ProjectDocuments.h"
#include "rtl/Paths.h"
#include "shell_services/FileSearch.h"
#include "shell_services/GetRegInfoExt.h"
#include "shell_services/HostDocuments.h"
#include "shell_services/HostSchematic.h"
#include "shell_services/Utilities.h"

void TCommonPcb3DFormAdV8::CopyPartsForPdmSupport()
{
    const std::string folder = rtl::IncludeTrailingPathDelimiter(FPcbAssemblyPath + "ProjectParts");
    board_data_detail::createFolderQuietly(folder);
    if (!rtl::FolderExists(folder)) {
        FErrorReportList->Add("Failed to create project parts folder : " + folder);
        return;
    }
    const std::string prefix = FileNameWithoutExtension(rtl::ExtractFileName(FPcbAssemblyFileName));
    {
        HostProgressRun progress("Copying Parts to Project folder", static_cast<std::size_t>(FPartPlacementList->Count()));
        for (const auto& entry : *FPartPlacementList) {
            progress.Step();
            // Entries with no part, or whose part file is not on disk, keep their FActualPart as
            // it stands.
            if (entry->FActualPart.empty() || !rtl::NonFolderExists(entry->FActualPart))
                continue;
            const std::string fileName = rtl::ExtractFileName(entry->FActualPart);
            // With an assembly file Main.asm, a part R0603.prt is copied as Main_R0603.prt, so the
            // copy's name shows which assembly it belongs to.
            const std::string copy = folder + prefix + "_" + fileName;
            // A copy made by an earlier entry or run is used as it is.
            if (!rtl::NonFolderExists(copy) && !CopyFileToFolder(entry->FActualPart, copy))
                continue;
            FStatusReportList->Add(fileName + " copied to " + copy);
            // Reached only when the copy exists; after a failed copy the entry still points at the
            // source part.
            entry->FActualPart = copy;
        }
    }
    FStatusReportList->Add("Copied Parts to the Project Parts folder : " + folder);
}

void TCommonPcb3DFormAdV8::GetPartDataFromSchematicParameters(bool aConfigOnly)
{
    std::vector<std::shared_ptr<IPart>> parts;
    CollectSchematicParts(parts);
    // The key's spelling must stay as it is, or a value already stored under it would no longer be
    // found.
    const std::string nameParameter = FReg ? FReg->GetStringFromRegistryExt("PartNameParmeterName", "Solid_Model")
                                           : std::string("Solid_Model");
    const std::string configParameter =
        FReg ? FReg->GetStringFromRegistryExt("PartConfigParameterName", "Default") : std::string("Default");
    auto& list = *FPartPlacementList;
    HostProgressRun progress("Getting Part data from Schematic Parameter", parts.size());
    for (const auto& part : parts) {
        progress.Step();
        if (!part)
            continue;
        const int index = list.GetIndexOfDes(part->DM_FullPhysicalDesignator());
        if (index < 0)
            continue;
        const auto& entry = list[index];
        const std::string config = GetPartParameterValue(part, configParameter);
        if (!aConfigOnly) {
            const std::string name = GetPartParameterValue(part, nameParameter);
            // A part without a name is skipped whole, so in this mode its configuration is not
            // taken either.
            if (name.empty())
                continue;
            entry->FPartFolder.clear();
            entry->FPartName = name;
        }
        // An empty parameter leaves the configuration the entry already has.
        if (!config.empty())
            entry->FPartConfig = config;
    }
}

bool TCommonPcb3DFormAdV8::SavePcbAsStepFile()
{
    const std::string folder = FPcbAssemblyPath + "StepAssembly";
    board_data_detail::createFolderQuietly(folder);
    if (!rtl::FolderExists(folder))
        FErrorReportList->Add("Failed to create Folder : " + folder);
    if (!FBoard)
        return false;
    const std::string boardFile = FBoard->GetState_FileName();
    // The path was read while the board was at hand; the copy is taken with the document closed,
    // and the same path serves to reopen it.
    CloseDocumentByPath(boardFile);
    CopyFileToFolder(boardFile, rtl::ChangeFileExt(boardFile, ".Step"));
    if (rtl::NonFolderExists(boardFile))
        OpenDocumentByPath(boardFile, "PCB", false);
    return false;
}
