/*
 * Makes the titles, times and paths the outliner uses for its temporary document, and does two
 * small jobs on that document's board: labelling it with its source and making the outline layer
 * current. The functions keep no state between calls. An empty path is the refusal signal, which
 * callers must test before they create or delete anything.
 */
#include <cmath>

#include "pcb/BoardIterators.h"
#include "pcb/BoardModify.h"
#include "pcb/DesignRules.h"
#include "pcb/LayerChoices.h"
#include "pcb/ProcessWrappers.h"
#include "pcb/ShapePlacers.h"
#include "pcb/TempPcbOutliner.h"
#include "pcb/detail/TempPcbOutlining.h"
#include "rtl/Paths.h"

using pcb_detail::OutlineObjectKinds;

std::string OutliningStepTitle(const std::shared_ptr<IPCB_Board>& board, TV7_Layer layer, TOutliningAction action,
                               const std::string& featureName, bool titleFromFeature, bool top)
{
    std::string title;
    if (titleFromFeature)
        GetLayerFeatureName(board, layer, action, title, top, featureName);
    else
        GetStandardFeatureName(layer, action, title);
    return title;
}

std::string OutliningElapsedTimeText(rtl::TDateTime start, rtl::TDateTime end)
{
    // To the millisecond, as the host decodes a time, then whole seconds; a run longer than a day keeps
    // its hours.
    const long long milliseconds = std::llround((end - start) * 86400000.0);
    // A clock set back during the run gives a negative difference, which counts as zero.
    const long long seconds = milliseconds < 0 ? 0 : milliseconds / 1000;
    // For example, 3725 seconds give 3725 / 3600 = 1, 62 % 60 = 2 and 3725 % 60 = 5, so "1:2:5".
    // The hours have no modulo: 90000 seconds give "25:0:0".
    return std::to_string(seconds / 3600) + ":" + std::to_string(seconds / 60 % 60) + ":" +
           std::to_string(seconds % 60);
}

std::string OutliningTempPcbPath(const std::shared_ptr<IPCB_Board>& board, const std::string& fileName)
{
    if (!board || fileName.empty() || fileName == "." || fileName == "..")
        return {};
    for (const char c : fileName)
        if (rtl::IsPathDelimiter(c) || c == ':')
            return {};
    const std::string folder = rtl::ExtractFilePath(board->GetState_FileName());
    if (folder.empty())
        return {};
    // Joined without a separator, so the folder has to end with its delimiter.
    return folder + fileName;
}

void WriteSourceNamesOnTempPcb(const std::shared_ptr<IPCB_Board>& tempBoard,
                               const std::shared_ptr<IPCB_Board>& sourceBoard, TV7_Layer outlineLayer,
                               const std::string& boardPartFileName, const std::string& displayName)
{
    if (!tempBoard || !BoardHasObjectsOnLayer(tempBoard, OutlineObjectKinds(), LayerToV6(outlineLayer)))
        return;
    // Without a source board both texts are still placed, the second one empty.
    const std::string sourceName = sourceBoard ? sourceBoard->GetState_FileName() : std::string();
    const PcbBatch batch;
    CreateBoardStrokeText(tempBoard, 0, 0, kSourceNameTextSize, kSourceNameTextStroke, 0, 1, TopLayerValue(), false,
                          true, boardPartFileName + "=" + displayName);
    CreateBoardStrokeText(tempBoard, kSourcePcbNameTextX, kSourcePcbNameTextY, kSourceNameTextSize,
                          kSourceNameTextStroke, 0, 1, BottomLayerValue(), false, true, sourceName);
}

void SelectOutlineLayer(const std::shared_ptr<IPCB_Board>& tempBoard, TV7_Layer outlineLayer)
{
    if (!tempBoard)
        return;
    if (!tempBoard->GetState_LayerIsDisplayed(outlineLayer))
        tempBoard->SetState_LayerIsDisplayed(outlineLayer, true);
    tempBoard->SetState_SnapGridSize(kOutlineSnapGrid);
    // Each step moves on from the current layer, so the test is repeated every time. The limit
    // ends the loop when the outline layer never becomes current; the caller is not told.
    for (int i = 0; i < kMaxLayerSwitches && tempBoard->GetState_CurrentLayer() != outlineLayer; ++i)
        RunPcbNextLayer();
}
