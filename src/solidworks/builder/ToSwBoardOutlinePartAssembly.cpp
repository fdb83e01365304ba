// The board built as an assembly of element parts, the outlining check over the board part's gathering,
// and the shell command that makes the empty frame of the board-as-assembly documents.
#include <exception>
#include <string>

#include "platform/vcl/Dialogs.h"
#include "rtl/DateTime.h"
#include "rtl/Paths.h"
#include "rtl/ScopeGuard.h"
#include "shell_services/Utilities.h"
#include "solidworks/SwAttributeNames.h"
#include "solidworks/builder/ToSw.h"

namespace {

// Element parts are inserted one by one into a new assembly, closed, and tagged with an attribute
// by which they can be told apart. The full board build and the shell command share this routine;
// the shell command feeds it parts without features and then places the result in a top assembly
// named after the board. The outlining check takes the other road: it runs the gathering with the
// check flag on.
constexpr const char* kSubPartAttributeSuffix = "_Attribute";

// The file's name without folder and extension.
std::string displayNameOf(const std::string& file)
{
    return rtl::ChangeFileExt(rtl::ExtractFileName(file), "");
}

}  // namespace

// aAssembly is nil on return only when the document could not be made. A part that cannot be
// placed costs an error line, and the remaining ones still go in before the save.
void TToSw::CreateBoardOutlineAssembly(const std::string& aAssemblyFile, TMultiLayerObjectList& aStack,
                                       std::shared_ptr<IModelDoc2>& aAssembly)
{
    aAssembly = SwNewAssembly(aAssemblyFile);
    if (!aAssembly)
        return;
    for (int i = 0; i < aStack.Count(); ++i) {
        const TMultiLayerObjectPtr element = aStack.Get(i);
        const std::string& partFile = element->fLayerPartName;
        const std::string displayName = displayNameOf(partFile);
        std::shared_ptr<IComponent2> component;
        InsertBoardOutlinePart(aAssembly, partFile, component, true, 0.0);
        if (!component) {
            FErrorReportList->Add(std::string("Failed to place Board Outline Part") + " | " + partFile);
            continue;
        }
        // Closed only once the component is in place; a part that failed to insert skips this.
        SwCloseDoc(partFile);
        // Element 0 gets a fixed attribute name, so it can be found whatever its file is called.
        // The others take theirs from the file: Core1.SLDPRT gives Core1_Attribute.
        const std::string attributeName =
            i == 0 ? std::string(kSwPrimaryBoardOutlineSubPartAttribute) : displayName + kSubPartAttributeSuffix;
        FinishBoardPartComponent(aAssembly, component, partFile, displayName, attributeName,
                                 element->fLayerObjectParamValue);
    }
    SwSave(aAssembly);
}

// Planes count as a choice only in multi-layer mode, so with planes alone ticked in the other mode
// the message appears. Both roads get true as their check flag, and the single part road gets no
// model.
void TToSw::CheckForOutlining()
{
    const rtl::TDateTime start = rtl::Now();
    PrepareFor3dExport(false);
    if (FDoPads || FDoTracks || FDoOverlays || FDoOverlayText || FDoPolygons || FDoVias ||
        (FMultiLayerMode && FDoPlanes)) {
        if (FMultiLayerMode)
            BuildBoardOutlinePart(true);
        else
            CreatePcbFeaturesInOnePart(nullptr, true);
    } else {
        MessageDlg(std::string("No action selected") + "\n\r" +
                       "Select Pads, Vias, Tracks, Overlays and/or Polygons check boxes in Preferences or the Panel",
                   mtInformation, MsgButtons({mbOK}));
    }
    AddElapsedTimeToStatusReportExt("Total Time", start, rtl::Now());
    DisplayReportsInMessagesPanel(FProductName);
}

void TToSw::CreateBoardOutlineAssemblyShell()
{
    SetBusyCursor(true);
    // In force before the first test, so every return below lets go of SolidWorks, shows the
    // reports and gives the cursor back.
    rtl::QuietScopeGuard finish([this] {
        ReleaseSolidWorks();
        DisplayReportsInMessagesPanel(FProductName);
        SetBusyCursor(false);
    });
    // The settings are initialised first, and the board and stack are looked at only if that
    // succeeded.
    if (!InitialiseSettings(true, false) || !FBoard || !fMultiLayerObjectList)
        return;
    // The top assembly's file is named after the board, so a board without a file name ends the
    // command before any document is made.
    const std::string boardName = displayNameOf(FBoard->GetState_FileName());
    if (boardName.empty())
        return;
    TMultiLayerObjectList& stack = *fMultiLayerObjectList;
    for (int i = 0; i < stack.Count(); ++i) {
        const std::string& partFile = stack.Get(i)->fLayerPartName;
        std::shared_ptr<IModelDoc2> part;
        CreateBoardOutlinePartDoc(partFile, part);
        // The loop goes on after a failure, so one run reports every part that could not be made.
        if (!part)
            FErrorReportList->Add("Failed to create Part : " + partFile);
    }
    std::shared_ptr<IModelDoc2> boardAssembly;
    CreateBoardOutlineAssembly(stack.fMultiLayerPartAssemblyName, stack, boardAssembly);
    if (!boardAssembly) {
        FErrorReportList->Add("Failed to create assembly : " + stack.fMultiLayerPartAssemblyName);
        return;
    }
    // The path keeps its trailing separator, so folder, board name and extension join directly.
    // With an empty stack the folder is empty and the bare name is used.
    const std::string folder = stack.Count() > 0 ? rtl::ExtractFilePath(stack.Get(0)->fLayerPartName) : std::string();
    const auto topAssembly = SwNewAssembly(folder + boardName + FAssemblyExt);
    if (!topAssembly) {
        FErrorReportList->Add(std::string("Failed to Create Assembly") + " : " + boardName);
        return;
    }
    SetSwOptionsSettings(topAssembly);
    // Declared after finish and therefore run before it: the options are restored while SolidWorks
    // has not yet been released.
    rtl::QuietScopeGuard restore([this] { RestoreSwOptionsSettings(); });
    // Tagged as the main road tags the board, so that the board finders know it.
    // Saved with its board, which otherwise lives only in the open document.
    if (PlaceBoardOutlinePartInAssembly(topAssembly, stack.fMultiLayerPartAssemblyName, kSwBoardOutlineDesignator,
                                        kSwBoardOutlinePartAttribute, kSwBoardOutlinePartElement))
        SwSave(topAssembly);
}
