// The run's 3D document and folder names: from the board's name, from the host project's generated
// documents, or from the user; the worker's output folder.
#include <exception>

#include "board_data/BoardDataEngine.h"
#include "board_data/detail/CreateFolder.h"
#include "pcb/BoardContext.h"
#include "platform/vcl/Dialogs.h"
#include "rtl/Exception.h"
#include "rtl/Paths.h"
#include "rtl/Strings.h"
#include "shell_services/FileSearch.h"
#include "shell_services/GetRegInfoExt.h"
#include "shell_services/HostProjectDocuments.h"

namespace {

// Each step of SetupFileNames has its own prefix, with the exception's text appended after the
// bar, so an error line tells which step failed.
constexpr const char* kNamesFailedText = "Exception assigning common file names | ";
constexpr const char* kStackNamesFailedText = "Exception assigning Multi-layer ObjectList filenames | ";
constexpr const char* kStepFolderFailedText = "Exception assigning Step Part folder name | ";
constexpr const char* kNamesReportFailedText = "Exception reporting Multi-layer ObjectList filenames | ";
constexpr const char* kNoNamesText = "Failed to get Assembly or PCB Part names, using PCB document name";

// Asks for a bare document name; empty when cancelled or left empty. A name holding a path delimiter
// or ".." is no bare name: taking it would put the document outside the assembly folder.
std::string askBareName(const std::string& caption, const std::string& prompt)
{
    DialogRequest request;
    request.Kind = dkInput;
    request.Caption = caption;
    request.Text = prompt;
    request.Type = mtConfirmation;
    request.Buttons = MsgButtons({mbOK, mbCancel});
    request.DefaultResult = mrOk;
    const DialogAnswer answer = AskDialog(request);
    if (answer.ModalResult != mrOk)
        return {};
    const std::string& name = answer.Text;
    // A refused name gives the same empty result as Cancel, so the caller cannot tell them apart.
    // The test for ".." looks anywhere in the text: "Board.A" passes, "Board..A" does not.
    if (name.find_first_of("/\\") != std::string::npos || name.find("..") != std::string::npos)
        return {};
    return name;
}

// The first path whose extension, upper-cased, holds the wanted one, taken out of the list; empty
// when none does or nothing is wanted.
std::string takeByExtension(rtl::TStringList& paths, const std::string& extension)
{
    // An empty text is found in every string, so without this test the first path would be taken
    // whatever its extension.
    if (extension.empty())
        return {};
    const std::string wanted = rtl::UpperCase(extension);
    for (int i = 0; i < paths.Count(); ++i) {
        const std::string path = paths[i];
        // Holding the wanted text is enough: ".abc" also matches a file ending in ".ABCX".
        if (rtl::UpperCase(rtl::ExtractFileExt(path)).find(wanted) != std::string::npos) {
            // Taking the path out keeps a second search for the same extension from returning the
            // same document. The path was copied above, so it outlives the deletion.
            paths.Delete(i);
            return path;
        }
    }
    return {};
}

}  // namespace

// The steps are guarded separately, so a failure in one is logged and the later ones still run
// with whatever names were set by then.
void TCommonPcb3DFormAdV8::SetupFileNames(bool aCheckForAdProjectEntry)
{
    if (!FBoard)
        return;
    try {
        FBoardOutlineAsAssembly = FMultiLayerMode;
        const std::string fileName = FBoard->GetState_FileName();
        FBoardName = RemoveFileExtension(rtl::ExtractFileName(fileName));
        FOutlinePartName = FBoardName + "OutLine";
        FPcbAssemblyPath = FRunRemote ? FRemoteAsmPath : FLocalAsmPath;
        // Without a configured folder the documents go beside the board file. This must be settled
        // before the next lines, since BuildVantrelFolderName also reads FPcbAssemblyPath.
        if (FPcbAssemblyPath.empty())
            FPcbAssemblyPath = rtl::ExtractFilePath(fileName);
        fAutoPartsFolder = BuildVantrelFolderName(".AUTO_PARTS");
        // The path is joined as it stands, so it has to end with a delimiter already.
        FPcbAssemblyFileName = FPcbAssemblyPath + FBoardName + FAssemblyExt;
        FOutlinePartPath = FPcbAssemblyPath;
        // For a board named "Main", multi-layer mode gives "Main_Pcb_SubAssembly" with the
        // assembly extension, and otherwise the name is "MainOutLine" with the part extension.
        FBoardPartFileName = FBoardOutlineAsAssembly
                                 ? FPcbAssemblyPath + FBoardName + "_Pcb" + "_SubAssembly" + FAssemblyExt
                                 : FOutlinePartPath + FBoardName + "OutLine" + FLibPartExt;

        // The project may set names of files that do not exist yet; the board's names come back
        // unless the user gives others.
        const std::string assemblyFileName = FPcbAssemblyFileName;
        const std::string boardPartFileName = FBoardPartFileName;
        if (aCheckForAdProjectEntry && fDocNamesFromProject && !GetDocNamesFromProject()) {
            if (GetDocNamesFromUser()) {
                // GetDocNamesFromProject may have cleared this flag on its way to failing, so the
                // user's answer turns it on again.
                fDocNamesFromProject = true;
            } else {
                FStatusReportList->Add(kNoNamesText);
                fDocNamesFromProject = false;
                FPcbAssemblyFileName = assemblyFileName;
                FBoardPartFileName = boardPartFileName;
            }
        }
    } catch (const std::exception& e) {
        FErrorReportList->Add(kNamesFailedText + std::string(e.what()));
    }

    // This has to follow the choice of names above, because the stack's file names are built from
    // the final FBoardPartFileName.
    if (fMultiLayerObjectList) {
        try {
            fMultiLayerObjectList->SetupMlObjectListFileNames(FBoardName, FBoardPartFileName, FLibPartExt);
        } catch (const std::exception& e) {
            FErrorReportList->Add(kStackNamesFailedText + std::string(e.what()));
        }
    }
    // A folder set earlier is kept, and an IDF run gets none.
    if (fStepFileFolder.empty() && !FIdf) {
        try {
            fStepFileFolder = BuildVantrelFolderName(".STEP_PARTS");
        } catch (const std::exception& e) {
            FErrorReportList->Add(kStepFolderFailedText + std::string(e.what()));
        }
    }

    try {
        FStatusReportList->Add("3D document names:");
        if (!fBoardOnlyMode)
            FStatusReportList->Add("Assembly : " + FPcbAssemblyFileName);
        // The exception is caught just below and becomes an error line. The lines already added
        // stay in the report, and the auto part folder line is skipped.
        if (!fMultiLayerObjectList)
            throw rtl::Exception("the board has no layer stack model");
        FStatusReportList->Add("PCB Part : " + fMultiLayerObjectList->fMultiLayerPartAssemblyName);
        if (!fBoardOnlyMode)
            FStatusReportList->Add("Auto Part folder : " + fAutoPartsFolder);
    } catch (const std::exception& e) {
        FErrorReportList->Add(kNamesReportFailedText + std::string(e.what()));
    }
}

std::string TCommonPcb3DFormAdV8::BuildVantrelFolderName(const std::string& aIdentifier) const
{
    if (!FBoard)
        return {};
    if (fAssemblyFolderFromPcbFolder)
        return GetBoardOutputFolder(FBoard, aIdentifier);
    const std::string board = RemoveFileExtension(rtl::ExtractFileName(FBoard->GetState_FileName()));
    // With the path "out/" and the board "Main", ".STEP_PARTS" gives the folder "Main.STEP_PARTS"
    // inside "out", ending with a delimiter.
    return rtl::IncludeTrailingPathDelimiter(FPcbAssemblyPath + board + aIdentifier);
}

void TCommonPcb3DFormAdV8::AssignOrCreateOutputFolder(const std::string& aFolderId, const std::string& aRegKey)
{
    // Worked out first because it serves twice: as the chosen folder, and as the fall-back when
    // the settings store or its value is missing.
    const std::string besideBoard = GetBoardOutputFolder(FBoard, aFolderId);
    if (fAssemblyFolderFromPcbFolder) {
        FLocalAsmPath = besideBoard;
    } else {
        const std::string value = FReg ? FReg->GetStringFromRegistry(aRegKey) : std::string();
        FLocalAsmPath = value.empty() ? besideBoard : CheckIfFolderRelative(rtl::IncludeTrailingPathDelimiter(value));
    }
    board_data_detail::createFolderQuietly(FLocalAsmPath);
}

// Both answers are collected before either is stored, so cancelling the second box also discards
// the first.
bool TCommonPcb3DFormAdV8::GetDocNamesFromUser()
{
    std::string assemblyName;
    if (!fBoardOnlyMode) {
        assemblyName = askBareName("Assembly File Name", "Enter the Assembly Name (No Extension)");
        if (assemblyName.empty())
            return false;
    }
    const std::string partName =
        askBareName("Board Outline Part Name", "Enter the Board Outline Part Name (No Extension)");
    if (partName.empty())
        return false;
    if (!fBoardOnlyMode)
        FPcbAssemblyFileName = FPcbAssemblyPath + assemblyName + FAssemblyExt;
    // In multi-layer mode the board part is itself an assembly, hence the assembly extension.
    FBoardPartFileName = FPcbAssemblyPath + partName + (FMultiLayerMode ? FAssemblyExt : FLibPartExt);
    return true;
}

bool TCommonPcb3DFormAdV8::GetDocNamesFromProject()
{
    rtl::TStringList paths;
    ListProjectGeneratedDocuments(paths);
    std::string assemblyName;
    if (!fBoardOnlyMode) {
        // The assembly is taken before the board part. In multi-layer mode both have the same
        // extension, so the first match in the project's list becomes the assembly and the next
        // one the board part.
        assemblyName = takeByExtension(paths, FAssemblyExt);
        if (assemblyName.empty()) {
            // Clearing the flag records that the project does not supply the names. When the names
            // are there but a file is not, the flag stays set.
            fDocNamesFromProject = false;
            return false;
        }
    }
    const std::string partName = takeByExtension(paths, FMultiLayerMode ? FAssemblyExt : FLibPartExt);
    if (partName.empty()) {
        fDocNamesFromProject = false;
        return false;
    }
    // The names are stored before the files are looked for, so a false result can still leave them
    // changed. SetupFileNames keeps copies for that case.
    FPcbAssemblyFileName = assemblyName;
    FBoardPartFileName = partName;
    // In board-only mode no assembly was searched for and its name is empty, so only the board
    // part has to exist.
    if ((fBoardOnlyMode || rtl::FileExists(assemblyName)) && rtl::FileExists(partName)) {
        if (!fBoardOnlyMode)
            FStatusReportList->Add("Assembly file name from project : " + assemblyName);
        FStatusReportList->Add("Board Outline part file name from project : " + partName);
        return true;
    }
    return false;
}
