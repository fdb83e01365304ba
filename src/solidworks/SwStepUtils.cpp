/*
 * Converts STEP files into SolidWorks parts and saves the active document as STEP. A conversion
 * imports the STEP file, saves it as a temporary assembly, takes the first component and saves
 * that under the wanted part name, through a temporary part when the component is itself an
 * assembly. The aligned variant then places the part in a new assembly with given offsets and
 * reversed rotations and saves the whole as one part. The methods share the application pointer
 * and an error log; failures mostly show as a null or false result plus log lines, which
 * CopyLogsTo hands on.
 */
#include "solidworks/SwStepUtils.h"

#include <exception>
#include <filesystem>

#include "rtl/Paths.h"
#include "rtl/Strings.h"
#include "shell_services/Utilities.h"
#include "solidworks/SwDocuments.h"
#include "solidworks/SwFeatureLookups.h"
#include "solidworks/SwResultTexts.h"
#include "stack_and_placement/PlacementRecord.h"

namespace fs = std::filesystem;

namespace {

// The preference that sets how STEP files are read and written (AP214).
constexpr int kStepExportPreference = 75;
constexpr int kStepAp214 = 214;
constexpr const char* kStepReadArgument = "r";
constexpr const char* kTempPartBaseName = "tmpPart";
// The extensions carry their dot because they are both appended to bare names and given to
// ChangeFileExt.
constexpr const char* kPartExtension = ".sldprt";
constexpr const char* kAssemblyExtension = ".sldasm";
constexpr const char* kStepExtension = ".step";

bool createFolder(const std::string& folder)
{
    // The return value is ignored because create_directories also gives false when the folder was
    // already there; whether the folder exists afterwards is what counts.
    std::error_code ec;
    fs::create_directories(rtl::ToNativePath(folder), ec);
    return rtl::FolderExists(folder);
}

// Both name the same file (without regard to case, as the file system the system runs on does).
bool sameFile(const std::string& a, const std::string& b)
{
    // Purely textual: "C:\t\.\a.SLDPRT" and "c:\t\a.sldprt" are equal, but links are not resolved
    // and a relative name never matches an absolute one.
    return rtl::SameText(fs::path(rtl::ToNativePath(a)).lexically_normal().string(),
                         fs::path(rtl::ToNativePath(b)).lexically_normal().string());
}

// The result ends with a delimiter because callers append file names to it directly. Data folder
// "C:\Data\" and id "App1" give "C:\Data\App1\".
std::string tempFolderName(const std::string& appId)
{
    // Without an application-data folder the name would be relative to whatever folder is current.
    const std::string appData = GetAppDataFolder();
    return appData.empty() ? std::string() : rtl::IncludeTrailingPathDelimiter(appData + appId);
}

}  // namespace

// Both logs exist from construction on, so the methods add to them without a null check.
TStepUtils::TStepUtils()
    : fErrorLog(std::make_unique<rtl::TStringList>()), fStatusLog(std::make_unique<rtl::TStringList>())
{
}

// Appends to the caller's lists and leaves the logs filled, so a second call with the same lists
// adds the same entries again.
void TStepUtils::CopyLogsTo(rtl::TStringList& errorList, rtl::TStringList& statusList) const
{
    if (fErrorLog->Count() > 0)
        errorList.AddStrings(*fErrorLog);
    if (fStatusLog->Count() > 0)
        statusList.AddStrings(*fStatusLog);
}

std::string TStepUtils::StepOpenErrorText(long aValue)
{
    return SwOpenResultText(aValue);
}

std::string TStepUtils::StepSaveErrorText(long aValue, bool aIsError)
{
    return SwSaveResultText(aValue, aIsError, TSwSaveTextSpelling::Step);
}

// --- Names and folders ---

std::string TStepUtils::GetTempStepModelFolder(const std::string& aAppId)
{
    // Creation is tried only when the folder is missing. The closing test looks at the disk again,
    // so a name is returned only for a folder that exists.
    const std::string folder = tempFolderName(aAppId);
    if (!rtl::FolderExists(folder) && !createFolder(folder))
        fErrorLog->Add("Failed to create temporary step file folder : " + folder);
    return rtl::FolderExists(folder) ? folder : std::string();
}

// Package "SOT23" with part folder "D:\Parts" gives SOT23.step and SOT23.sldasm in the temporary
// folder and "D:\Parts\SOT23.sldprt" in FActualPart. Packages whose sanitised names are equal
// share these files. Without a temporary folder name both outputs are emptied and FActualPart
// keeps its old value.
void TStepUtils::GetStepModelConversionFilenames(TIdfPartPlacementObject& aPlaceObj,
                                                 const std::string& aActualStepPartFolder, const std::string& aAppId,
                                                 std::string& StepFileName, std::string& AssemblyFromStepName)
{
    std::string folder = GetTempStepModelFolder(aAppId);
    if (folder.empty()) {
        // A second attempt at creation. The name is kept even if this fails too, so the file names
        // are still built and the failure shows in the log; folder stays empty only without an
        // application-data folder.
        folder = tempFolderName(aAppId);
        if (!createFolder(folder))
            fErrorLog->Add("Failed to create temporary Step Part Folder : " + folder);
    }
    if (folder.empty()) {
        // No application-data folder: names without a folder would land in the current one.
        StepFileName.clear();
        AssemblyFromStepName.clear();
        return;
    }
    // The package name reaches both file names only sanitised: it must not lead out of the folder.
    const std::string baseName = SanitizeFileName(aPlaceObj.FPackageName, false);
    StepFileName = folder + baseName + kStepExtension;
    if (rtl::FileExists(StepFileName)) {
        std::error_code ec;
        // With an error code remove does not throw; a file that cannot be deleted is logged and
        // its name is still handed out.
        if (!fs::remove(rtl::ToNativePath(StepFileName), ec) || ec)
            fErrorLog->Add("Failed to delete existing step file : " + StepFileName);
    }
    AssemblyFromStepName = folder + baseName + kAssemblyExtension;
    // An empty part folder is passed on without a delimiter, so FActualPart becomes a bare file
    // name.
    const std::string partFolder =
        aActualStepPartFolder.empty() ? aActualStepPartFolder : rtl::IncludeTrailingPathDelimiter(aActualStepPartFolder);
    aPlaceObj.FActualPart = partFolder + rtl::ChangeFileExt(rtl::ExtractFileName(StepFileName), kPartExtension);
}

bool TStepUtils::IsAssemblyFile(const std::string& aFileName)
{
    return rtl::SameText(rtl::ExtractFileExt(aFileName), kAssemblyExtension);
}

std::string TStepUtils::TempAssemblyName(const std::string& aFileName)
{
    // "C:\t\R1.step" gives "C:\t\R1_tmpAssy.sldasm"; the suffix keeps it apart from an R1.sldasm
    // in the same folder.
    return rtl::ExtractFilePath(aFileName) + rtl::ChangeFileExt(rtl::ExtractFileName(aFileName), "") + "_tmpAssy" +
           kAssemblyExtension;
}

void TStepUtils::DeleteFileLogged(const std::string& aFileName)
{
    std::error_code ec;
    const fs::path path = rtl::ToNativePath(aFileName);
    // A file that is not there is no failure, so callers may delete a name without testing it
    // first.
    if (aFileName.empty() || !rtl::EntryExists(path))
        return;
    if (!fs::remove(path, ec) || ec)
        fErrorLog->Add("Failed to delete : " + aFileName);
}

// --- Documents ---

std::shared_ptr<IModelDoc2> TStepUtils::StepOpenDoc(const std::string& aFileName, int aDocType)
{
    std::shared_ptr<IModelDoc2> model;
    std::string warningText;
    std::string errorText;
    // An error text is logged but does not decide the result: model is returned as the call left
    // it, possibly null. Warnings are dropped.
    OpenSwDocumentInConfig(fSldWorks, aFileName, "", model, warningText, errorText, aDocType);
    if (!errorText.empty())
        fErrorLog->Add("Open Error : " + aFileName + " | " + errorText);
    return model;
}

void TStepUtils::StepCloseModel(const std::shared_ptr<IModelDoc2>& aModel)
{
    if (!aModel || !fSldWorks)
        return;
    const std::string path = aModel->GetPathName();
    // CloseDoc finds a document by name, and one that was never saved has no path, only a title.
    fSldWorks->CloseDoc(path.empty() ? aModel->GetTitle() : path);
}

bool TStepUtils::StepSaveAs(const std::shared_ptr<IModelDoc2>& aModel, const std::string& aFileName)
{
    if (!aModel)
        return false;
    long errors = 0;
    long warnings = 0;
    // The return value alone decides success; warnings that come with a successful save are not
    // logged.
    if (aModel->Extension()->SaveAs(aFileName, kSwSaveAsCurrentVersion, kSwSaveSilent, errors, warnings))
        return true;
    fErrorLog->Add("Problem saving " + aFileName);
    // The text lookup knows single bits only, so combined errors such as 3 are logged as "Unknown
    // Error".
    if (errors != 0)
        fErrorLog->Add("Sw Save As Error : " + StepSaveErrorText(errors, true) + " | " + aFileName);
    if (warnings != 0)
        fErrorLog->Add("Sw Save As Warning Return " + StepSaveErrorText(warnings, false) + " | " + aFileName);
    return false;
}

std::shared_ptr<IModelDoc2> TStepUtils::ImportStepFile(const std::string& aFileName)
{
    // A missing file gives null without a log line; the caller has to report it.
    if (!fSldWorks || !rtl::FileExists(aFileName))
        return nullptr;
    // Must precede the load, which reads the file under this preference.
    fSldWorks->SetUserPreferenceIntegerValue(kStepExportPreference, kStepAp214);
    long errors = 0;
    auto model = fSldWorks->LoadFile4(aFileName, kStepReadArgument, nullptr, errors);
    // Any nonzero code discards the model. The model may also be null with code 0, so callers test
    // the pointer.
    if (errors != 0) {
        fErrorLog->Add("Error opening Step file: " + aFileName + " | " + StepOpenErrorText(errors));
        return nullptr;
    }
    return model;
}

std::shared_ptr<IModelDoc2> TStepUtils::NewAssemblyAs(const std::string& aFileName)
{
    try {
        auto assembly = fSldWorks ? fSldWorks->INewAssembly() : nullptr;
        if (!assembly) {
            fErrorLog->Add("Failed to create : " + aFileName);
            return nullptr;
        }
        const std::string title = rtl::ChangeFileExt(rtl::ExtractFileName(aFileName), "");
        assembly->SetTitle2(title);
        if (!StepSaveAs(assembly, aFileName))
            return nullptr;
        // The title is read back after the save because the document need not still carry the one
        // set above, for instance when titles show the extension.
        fSldWorks->ActivateDoc(assembly->GetTitle());
        return assembly;
    } catch (const std::exception& e) {
        fErrorLog->Add("Exception creating assembly : " + aFileName + " | " + e.what());
        return nullptr;
    }
}

// --- Conversions ---

std::shared_ptr<IModelDoc2> TStepUtils::SaveStepFileAsSwPart(const std::string& aStepFileName,
                                                            const std::string& aTmpAssyName,
                                                            const std::string& aPartName)
{
    auto model = ImportStepFile(aStepFileName);
    if (!model)
        return nullptr;
    std::shared_ptr<IModelDoc2> result;
    // The assembly is saved first because its component is afterwards looked up by path and opened
    // as a file of its own.
    if (StepSaveAs(model, aTmpAssyName)) {
        std::string firstPart;
        GetFirstComponentPath(model, firstPart);
        if (firstPart.empty()) {
            fErrorLog->Add("Failed to find first part in Open Cascade Step assembly");
            return nullptr;
        }
        // Closed before the deletions below, since SolidWorks keeps the files of open documents in
        // use.
        StepCloseModel(model);
        if (rtl::FileExists(firstPart)) {
            // The first part may already be the part wanted (the model's product named as the STEP
            // file): deleting it then would lose the conversion.
            if (!sameFile(firstPart, aPartName))
                DeleteFileLogged(aPartName);
            DeleteFileLogged(aTmpAssyName);
            // The first component can be a subassembly, which has to be merged into one part; a
            // plain part only needs saving under the new name.
            result = IsAssemblyFile(firstPart) ? SaveStepAssemblyAsPart(firstPart, aPartName)
                                               : SaveStepPartAsPart(firstPart, aPartName);
        }
    }
    // Also reached when the save or the conversion above failed: an imported STEP file is used up,
    // except when no first component was found.
    DeleteFileLogged(aStepFileName);
    return result;
}

std::shared_ptr<IModelDoc2> TStepUtils::SaveStepPartAsPart(const std::string& aStepPartName,
                                                          const std::string& aNewPartName)
{
    if (!rtl::FileExists(aStepPartName)) {
        fErrorLog->Add("Step file does not exist : " + aStepPartName);
        return nullptr;
    }
    auto model = StepOpenDoc(aStepPartName, swDocPART);
    if (!model)
        return nullptr;
    try {
        // The zoom only affects the view, so an exception here is logged and the save still goes
        // ahead.
        model->ViewZoomtofit2();
    } catch (const std::exception& e) {
        fErrorLog->Add("Exception zooming before save step part : " + model->GetTitle() + " | " + e.what());
    }
    try {
        if (!StepSaveAs(model, aNewPartName))
            fErrorLog->Add("Failed to save : " + aNewPartName);
    } catch (const std::exception& e) {
        fErrorLog->Add("Exception to saving : " + aNewPartName + " | " + e.what());
    }
    StepCloseModel(model);
    // With equal names the part was saved in place, and deleting the source would delete the
    // result.
    if (!sameFile(aStepPartName, aNewPartName))
        DeleteFileReporting(aStepPartName);
    if (!rtl::FileExists(aNewPartName))
        return nullptr;
    auto part = StepOpenDoc(aNewPartName, swDocPART);
    // This comparison is exact, unlike sameFile: a path that differs only in case gives null.
    return part && part->GetPathName() == aNewPartName ? part : nullptr;
}

std::shared_ptr<IModelDoc2> TStepUtils::SaveStepAssemblyAsPart(const std::string& aAssemblyFile,
                                                              const std::string& aPartFile)
{
    auto assembly = StepOpenDoc(aAssemblyFile, swDocASSEMBLY);
    if (!assembly)
        return nullptr;
    assembly->ViewZoomtofit2();
    // The name is fixed, so conversions of assemblies in one folder must run one after another.
    const std::string tempPart = rtl::ExtractFilePath(aAssemblyFile) + kTempPartBaseName + kPartExtension;
    // Saving an assembly under the part extension makes SolidWorks write its components into a
    // single part document.
    if (!StepSaveAs(assembly, tempPart))
        return nullptr;
    StepCloseModel(assembly);
    DeleteFileReporting(aAssemblyFile);
    if (!rtl::FileExists(tempPart))
        return nullptr;
    std::shared_ptr<IModelDoc2> result;
    // result stays null when the temporary part cannot be opened or saved; the temporary part is
    // closed and deleted below in either case.
    if (auto part = StepOpenDoc(tempPart, swDocPART); part && StepSaveAs(part, aPartFile))
        result = StepOpenDoc(aPartFile, swDocPART);
    // By its file's name: saved under the part's name, the document is no longer the temporary one.
    fSldWorks->CloseDoc(tempPart);
    DeleteFileLogged(tempPart);
    return result;
}

std::shared_ptr<IModelDoc2> TStepUtils::CreatePartAlignedWithEcadPart(const std::string& aStepFileName,
                                                                     const std::string& aActualStepPartName,
                                                                     const TIdfPartPlacementObject& aObj)
{
    // For "C:\t\R1.step" the intermediate part is "C:\t\R1.sldprt", beside the STEP file;
    // aActualStepPartName is written only in the last step.
    const std::string convertedPart = rtl::ChangeFileExt(aStepFileName, kPartExtension);
    const std::string tempAssembly = TempAssemblyName(aStepFileName);
    auto converted = SaveStepFileAsSwPart(aStepFileName, tempAssembly, convertedPart);
    if (!converted) {
        fErrorLog->Add("Failed to save step file : " + aStepFileName);
        return nullptr;
    }
    // The name serves twice, first for the imported assembly and then for the new one that holds
    // the placed part, so it must be free again here.
    DeleteFileLogged(tempAssembly);
    auto assembly = NewAssemblyAs(tempAssembly);
    if (!assembly)
        return nullptr;
    SwRotationsAndOffsets placement;
    placement.OffsetX = aObj.FXOffset;
    placement.OffsetY = aObj.FYOffset;
    placement.OffsetZ = aObj.FZOffset;
    // Rotations change sign while offsets are taken as they are: an FZRot of 90 becomes -90.
    placement.RotationX = -aObj.FXRot;
    placement.RotationY = -aObj.FYRot;
    placement.RotationZ = -aObj.FZRot;
    std::shared_ptr<IComponent2> component;
    PlacePartInAssembly(assembly, convertedPart, component, true, false, placement,
                        rtl::ChangeFileExt(rtl::ExtractFileName(aActualStepPartName), ""));
    // The placement reports its outcome through component; null means that nothing was placed.
    if (!component)
        return nullptr;
    StepCloseModel(converted);
    DeleteFileLogged(aActualStepPartName);
    // The assembly was saved before the part was placed and is not saved again in this method, so
    // closing it before this call could lose the placement.
    return SaveStepAssemblyAsPart(tempAssembly, aActualStepPartName);
}

std::string TStepUtils::SaveActivePartAsStepFile(const std::shared_ptr<ISldWorks>& aSwApp, const std::string& aStepExt)
{
    if (!aSwApp)
        return {};
    // Set before the save below, which writes STEP under this preference. The method works on the
    // application passed in, not on fSldWorks.
    aSwApp->SetUserPreferenceIntegerValue(kStepExportPreference, kStepAp214);
    auto document = aSwApp->IActiveDoc2();
    // A document never saved has no folder to write beside.
    if (!document || document->GetPathName().empty())
        return {};
    const std::string target = rtl::ChangeFileExt(document->GetPathName(), aStepExt);
    // With the old file gone, the existence test after the save speaks for the new one. aStepExt
    // must differ from the document's own extension, or this would delete the document's file.
    DeleteFileLogged(target);
    if (StepSaveAs(document, target) && rtl::FileExists(target))
        return target;
    return {};
}
