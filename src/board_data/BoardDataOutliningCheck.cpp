// A feature's outline written into a PCB of its own for inspection (the outlining check PCB), and a
// side's feature outlined by the host on a temporary PCB.
#include <exception>
#include <filesystem>
#include <string>
#include <system_error>

#include "board_data/BoardDataEngine.h"
#include "board_data/detail/AssemblyDataLayer.h"
#include "pcb/BoardContext.h"
#include "pcb/BoardOutlineWriter.h"
#include "pcb/DesignRules.h"
#include "pcb/LayerChoices.h"
#include "pcb/OutlineClosure.h"
#include "pcb/PrimitivePlacers.h"
#include "pcb/ShapePlacers.h"
#include "pcb/TempPcbOutliner.h"
#include "platform/host/PcbLayers.h"
#include "platform/vcl/Dialogs.h"
#include "rtl/Exception.h"
#include "rtl/Paths.h"
#include "rtl/Strings.h"
#include "shell_services/HostDocuments.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kTempPcbNameExceptionText = "Exception getting temporary PCB name : ";
constexpr const char* kCannotRunCommandText = "Cannot run this command on this document";
constexpr const char* kCannotRunText = "Cannot run";

bool isBottomVariant(TOutliningAction a)
{
    switch (a) {
    case olBOTTOMPADS:
    case olBOTTOMVIAS:
    case olBOTTOMTRACKS:
    case olBOTTOMOVERLAY:
    case olBOTTOMOVERLAYTEXT:
    case olBOTTOMPOLYGONS:
    case olBOTTOMASSEMBLYDATA:
    case olBOTTOMPLANES:
    case olBOTTOMSOLDERMASK: return true;
    default: return false;
    }
}

// The generic overlay-text action is what the feature outlining passes; its sketch texts would be lost
// as tracks just as a side's would.
bool isOverlayTextAction(TOutliningAction a)
{
    return a == olOVERLAYTEXT || a == olTOPOVERLAYTEXT || a == olBOTTOMOVERLAYTEXT;
}

// Deletes the file when something stands at the path; a folder there is never removed.
void deletePreviousFile(const std::string& path)
{
    const fs::path file = rtl::ToNativePath(path);
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(file, ec);
    if (ec || !fs::exists(status))
        return;
    if (fs::is_directory(status))
        throw rtl::Exception(path + " is a folder");
    if (!fs::remove(file, ec) || ec)
        throw rtl::Exception("Cannot delete " + path + (ec ? " : " + ec.message() : std::string()));
}

bool containsText(const rtl::TStringList& lines, const std::string& text)
{
    for (int i = 0; i < lines.Count(); ++i)
        if (lines[i].find(text) != std::string::npos)
            return true;
    return false;
}

}  // namespace

void TCommonPcb3DFormAdV8::WriteListToPcbForOutliningCheck(TOutliningAction aAction, TV7_Layer aLayer,
                                                           TBoardOutlineObjectList& aList, bool aRunCheck)
{
    if (!FBoard)
        return;
    std::string featureName;
    if (FMultiLayerMode)
        GetLayerFeatureName(FBoard, aLayer, aAction, featureName, !isBottomVariant(aAction), "");
    else
        GetStandardFeatureName(aLayer, aAction, featureName);
    if (FOutlineLayer == 0)
        FOutlineLayer = MechanicalLayerValue(1);
    const std::string boardFile = FBoard->GetState_FileName();
    try {
        ShowDocumentByPath(boardFile);
    } catch (const std::exception&) {
        return;
    }

    std::string path;
    try {
        std::string fileName;
        std::string displayName;
        GetOutliningTempPcbNames(FBoard, aLayer, aAction, fileName, displayName);
        path = OutliningTempPcbPath(FBoard, fileName);
    } catch (const std::exception& e) {
        FErrorReportList->Add(kTempPcbNameExceptionText + std::string(e.what()));
    }
    // Without a name of its own there is no document to write; and the board itself, should it carry
    // the temporary name, is never closed and deleted as its own predecessor.
    if (path.empty() || rtl::SameText(path, boardFile))
        return;
    try {
        CloseDocumentAndVerify(path);
    } catch (const std::exception&) {
        // A document that will not close is replaced all the same.
    }
    try {
        deletePreviousFile(path);
    } catch (const std::exception& e) {
        FErrorReportList->Add(kDeletePreviousExceptionText + std::string(e.what()));
    }

    const auto temp = CreateShownFreePcb(path);
    if (!temp)
        return;
    // Back on however the writing ends, when it was on.
    const OnlineDrcOff online;
    CopyBoardShapeToBoard(FBoard, temp, false);
    if (isOverlayTextAction(aAction) && fUseSketchText)
        PlaceOutlineTextElements(temp, aList, aLayer, false, true);
    else
        PlaceOutlineList(temp, aList, FOutlineLayer, false, false, true, kOutliningTrackWidth);
    if (aRunCheck)
        CheckOutlineClosedOnLayer(temp, FOutlineLayer, true, true);
    WriteSourceNamesOnTempPcb(temp, FBoard, FOutlineLayer, FBoardPartFileName, featureName);
}

void TCommonPcb3DFormAdV8::GetOutlineDataFromPcb(TOutliningAction Action, bool Verify, TBoardOutlineObjectList& List)
{
    if (!FBoard)
        return;
    bool top = true;
    bool dir = false;
    TV7_Layer layer = 0;
    std::string featureName;
    std::string colourName;
    double thickness = 0.0;
    double offset = 0.0;
    rtl::TColor colour = 0;
    GetDataFromOutliningAction(Action, top, dir, layer, featureName, colourName, thickness, offset, colour);
    if (IsOutliningTempPcb(FBoard)) {
        FErrorReportList->Add(kCannotRunCommandText);
        return;
    }
    if (Action == olASSEMBLYDATA)
        layer = board_data_detail::assemblyDataLayer(FBoard, FCompOutLineLayer);
    if (layer == 0)
        return;

    rtl::TStringList log;
    TOutlineLists polygons;
    OutlineLayerUsingTempPcb(FBoard, layer, FOutlineLayer, polygons, "", FBoardPartFileName, log, List, false,
                             fUseSketchText, FKeepTempPcb, fRetractTracesFromHoles, FSketchOnly,
                             FUseSolidPolygonsForOutlining, FDoPadsWithTracks, Verify, top, Action);
    if (!containsText(log, kCannotRunText)) {
        List.fListName = featureName;
        List.fTop = top;
        List.fBodyHeight = thickness;
        List.fOffSet = offset;
        List.fExtrudeSingleDir = true;
        List.fAttributeName = colourName;
        List.fColour = colour;
        List.fReverseExtrudeDir = !top;
        FStatusReportList->AddStrings(log);
        return;
    }
    ShowMessage(kCannotRunOutliningText);
    log.Clear();
    FStatusReportList->Clear();
    FErrorReportList->Clear();
    if (fMessagePanelMgr)
        fMessagePanelMgr->FreeListObjects();
}
