/*
 * Runs an outlining job on a temporary PCB document, from clearing an old one to closing or
 * keeping the new one. The main entry prepares the names, creates and shows the document, copies
 * the board shape into it and leaves the outline itself to OutlineLayerWithHostPolygons, whose
 * result decides the document's fate. The split-plane entry places shapes it is given instead and
 * leaves its document open. Both must show the new document before they ask for its board, because
 * they get it as the current board.
 */
#include <exception>
#include <filesystem>
#include <system_error>

#include "pcb/BoardContext.h"
#include "pcb/BoardOutlineWriter.h"
#include "pcb/DesignRules.h"
#include "pcb/LayerChoices.h"
#include "pcb/PrimitivePlacers.h"
#include "pcb/TempPcbOutliner.h"
#include "pcb/detail/TempPcbOutlining.h"
#include "platform/vcl/Dialogs.h"
#include "rtl/Exception.h"
#include "rtl/Paths.h"
#include "rtl/Strings.h"
#include "shell_services/HostDocuments.h"

namespace fs = std::filesystem;

namespace {

// Deletes the file when it exists; the path is one this outliner built in the board's folder.
void deleteTempPcbFile(const std::string& path)
{
    const fs::path file = rtl::ToNativePath(path);
    // With an error code neither file call throws: a path that cannot be examined counts as
    // absent, while a failed removal is raised below with the system's message.
    std::error_code ec;
    if (!fs::exists(file, ec))
        return;
    // If the file vanishes after the check, remove returns false without an error; that throws
    // too, only without a reason text.
    if (!fs::remove(file, ec) || ec)
        throw rtl::Exception("Cannot delete " + path + (ec ? " : " + ec.message() : std::string()));
}

}  // namespace

// The result and names.Path are separate answers: true with an empty Path means there is no
// document to create, so a caller has to test both.
bool PrepareOutliningTempPcb(const std::shared_ptr<IPCB_Board>& board, TV7_Layer layer, TV7_Layer& outlineLayer,
                             TOutliningAction action, const std::string& featureName, bool titleFromFeature, bool top,
                             bool verify, rtl::TStringList& status, TOutliningTempPcbNames& names)
{
    // Cleared first, so that an early return cannot leave the names of an earlier run behind.
    names = {};
    if (!board)
        return false;
    names.Title = OutliningStepTitle(board, layer, action, featureName, titleFromFeature, top);
    status.Add((verify ? kCheckingPrefix : kOutliningPrefix) + names.Title);
    // The layer is passed by reference, so the caller's later steps work on the same Mechanical 1.
    if (outlineLayer == 0)
        outlineLayer = MechanicalLayerValue(1);
    try {
        ShowDocumentByPath(board->GetState_FileName());
    } catch (const std::exception&) {
        return false;
    }
    try {
        std::string fileName;
        GetOutliningTempPcbNames(board, layer, action, fileName, names.DisplayName);
        names.Path = OutliningTempPcbPath(board, fileName);
        // A board whose own file has the temporary name is never closed and deleted as its own copy.
        if (rtl::SameText(names.Path, board->GetState_FileName()))
            names.Path.clear();
    } catch (const std::exception& e) {
        // The message does not end the function. If getting the names or the path threw, Path is
        // still empty and the next test returns.
        MessageDlg(kTempNameExceptionText + std::string(e.what()), mtError, MsgButton(mbOK));
    }
    if (names.Path.empty())
        return true;
    // Closing comes before deleting, so that the host does not hold a document whose file is gone.
    try {
        CloseDocumentAndVerify(names.Path);
    } catch (const std::exception&) {
        // A document that will not close is replaced all the same.
    }
    try {
        deleteTempPcbFile(names.Path);
    } catch (const std::exception& e) {
        // A failed deletion is shown but does not stop the run; the caller still tries to create
        // the document.
        MessageDlg(kDeletePreviousExceptionText + std::string(e.what()), mtError, MsgButton(mbOK));
    }
    return true;
}

std::shared_ptr<IPCB_Board> CreateShownFreePcb(const std::string& path)
{
    if (!CreateFreePcbDocument(path))
        return nullptr;
    ShowDocumentByPath(path);
    return GetCurrentBoard();
}

void CloseOutliningTempPcb(const std::shared_ptr<IPCB_Board>& tempBoard, const std::string& path,
                           rtl::TStringList& status)
{
    // The document is closed under the name its board reports, with path as the fallback when
    // there is no board; the deletion always goes by path.
    try {
        // Only once the document is closed is its file, which this run made, removed.
        if (CloseDocumentAndVerify(tempBoard ? tempBoard->GetState_FileName() : path))
            deleteTempPcbFile(path);
        status.Add(kClosedTempPcbText + path);
    } catch (const std::exception& e) {
        status.Add(kExceptionWhileClosingText + path);
        status.Add(e.what());
    }
}

bool OutlineLayerUsingTempPcb(const std::shared_ptr<IPCB_Board>& Board, TV7_Layer Layer, TV7_Layer OutlineLayer,
                              TOutlineLists& ResultLists, const std::string& FeatureName,
                              const std::string& BoardPartFileName, rtl::TStringList& Status,
                              TBoardOutlineObjectList& OutlineList, bool TitleFromFeature, bool UseSketchText,
                              bool KeepTempPcb, bool RetractTracesFromHoles, bool SketchOnly,
                              bool UseSolidPolygons, bool DoPadsWithTracks, bool Verify, bool Top,
                              TOutliningAction Action)
{
    const rtl::TDateTime start = rtl::Now();
    // A temporary PCB is not accepted as a source: it is closed and the reason goes to Status.
    if (IsOutliningTempPcb(Board)) {
        CloseDocumentAndVerify(Board->GetState_FileName());
        Status.Add(kCannotRunOutliningText);
        return false;
    }
    TOutliningTempPcbNames names;
    if (!PrepareOutliningTempPcb(Board, Layer, OutlineLayer, Action, FeatureName, TitleFromFeature, Top, Verify,
                                 Status, names) ||
        names.Path.empty())
        return false;

    // Stays false when the document cannot be created or has no board.
    bool made = false;
    if (CreateFreePcbDocument(names.Path)) {
        ShowDocumentByPath(names.Path);
        // The values go in by position, so a change to the field order of TTempPcbOutlining must
        // be repeated here; two swapped flags would still compile. The last three options are set
        // by name.
        pcb_detail::TTempPcbOutlining run{Board, GetCurrentBoard(), Layer, OutlineLayer, Action, names.Title,
                                          UseSketchText, KeepTempPcb, UseSolidPolygons, DoPadsWithTracks,
                                          Status, ResultLists, OutlineList, {}};
        run.RetractTracesFromHoles = RetractTracesFromHoles;
        run.SketchOnly = SketchOnly;
        run.Verify = Verify;
        if (run.Temp) {
            // A board shape that cannot be copied costs only a status line; the outline is still
            // tried.
            if (!CopyBoardShapeToBoard(Board, run.Temp, false))
                Status.Add(kFailedToCopyBoardShapeText);
            made = pcb_detail::OutlineLayerWithHostPolygons(run);
            if (!made)
                ReportOutliningErrors(run.Temp, Board, OutlineLayer, Status);
            if (made && Verify)
                Status.Add(kNoGapErrorsText + GetLayerNameOfV7Layer(Board, Layer));
            // A failed run keeps its document whatever KeepTempPcb says, because the error entries
            // lead to objects in it.
            if (!made || KeepTempPcb)
                WriteSourceNamesOnTempPcb(run.Temp, Board, OutlineLayer, BoardPartFileName, names.DisplayName);
            else
                CloseOutliningTempPcb(run.Temp, names.Path, Status);
        }
        ShowDocumentByPath(Board->GetState_FileName());
    }
    // The start was taken before the preparation, so the time includes clearing and closing. The
    // line is also added when the document could not be created.
    Status.Add(kElapsedTimeForOutliningText + names.Title + " " + OutliningElapsedTimeText(start, rtl::Now()));
    return made;
}

void OutlineSplitPlanesUsingTempPcb(const std::shared_ptr<IPCB_Board>& Board, TV7_Layer Layer, TV7_Layer OutlineLayer,
                                    const std::string& FeatureName, const std::string& BoardPartFileName,
                                    TBoardOutlineObjectList& Shapes, bool Top, TOutliningAction Action)
{
    std::string fileName;
    std::string unused;
    GetOutliningTempPcbNames(Board, Layer, Action, fileName, unused);
    // In the board's folder like every other temporary document, never the process's current folder.
    const std::string path = OutliningTempPcbPath(Board, fileName);
    // Done before the path is tested, so the caller's elements take this width, 5 mil at 10000
    // units to the mil, even when no document is made.
    Shapes.ApplyWidth(kSplitPlaneElementWidth);
    // Without the name test, the close below could hit the source board itself.
    if (path.empty() || rtl::SameText(path, Board->GetState_FileName()))
        return;
    try {
        CloseDocumentAndVerify(path);
    } catch (const std::exception&) {
        // A document that will not close is replaced all the same.
    }
    if (OutlineLayer == 0)
        OutlineLayer = MechanicalLayerValue(1);
    const auto temp = CreateShownFreePcb(path);
    if (!temp)
        return;
    // This entry has no status list, so the user gets a message box and the shapes are still
    // placed.
    if (!CopyBoardShapeToBoard(Board, temp, false))
        ShowMessage(kFailedToCopyBoardShapeText);
    TOutlineLists shapes;
    // Both tolerances are 1000 units, which is 0.1 mil.
    Shapes.CreateShapes(kSolidPolygonShapeTolerance, kSolidPolygonShapeTolerance, shapes);
    PlaceOutlineListsAsOne(temp, shapes, TopLayerValue(), false, false, kOutliningTrackWidth);
    std::string title;
    GetLayerFeatureName(Board, Layer, Action, title, Top, FeatureName);
    WriteSourceNamesOnTempPcb(temp, Board, OutlineLayer, BoardPartFileName, title);
}
