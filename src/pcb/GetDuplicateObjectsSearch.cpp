/*
 * Runs the dialog's search when OK is clicked and turns the findings into a selection or a
 * deletion, with entries for the Messages panel. OkButtonClick stores the settings, settles the
 * layer and hands an empty list to searchLayer, which fills it according to the dialog's mode and
 * check boxes. Duplicates pass through keepComponentsOutOfResult before they join that list;
 * zero-length findings go in directly. Selection and deletion work on the finished list, so
 * whatever reaches it is acted on without a further check.
 */
#include <string>
#include <unordered_set>

#include "pcb/BoardContext.h"
#include "pcb/BoardIterators.h"
#include "pcb/BoardModify.h"
#include "pcb/BoardOutlineWriter.h"
#include "pcb/DuplicateChecks.h"
#include "pcb/GetDuplicateObjectsForm.h"
#include "pcb/TrackCleanupChecks.h"
#include "platform/vcl/Dialogs.h"
#include "shell_services/MessagePanelClass.h"

namespace {

constexpr const char* kReportClass = "Report";
constexpr const char* kXprobeClass = "Xprobe";
constexpr const char* kReportSource = "Utils";
constexpr int kNothingFoundImage = 3;
constexpr int kSummaryImage = 4;
constexpr int kXprobeImage = 12;

// The search compares free primitives with every primitive of the board, so a free primitive lying on
// a component's member makes the member the duplicate found. The dialog never changes components: such
// a member gives way to the free primitive it duplicates (the first in the source that does), and
// nothing is listed twice.
void keepComponentsOutOfResult(const std::shared_ptr<IPCB_Board>& board, const TInterfaceList& source,
                               TInterfaceList& result)
{
    // Membership goes by object address, so the area search below must yield the same objects as
    // the source list for a match to count.
    std::unordered_set<const IPCB_Primitive*> free;
    for (const auto& p : source)
        free.insert(p.get());
    TInterfaceList kept;
    std::unordered_set<const IPCB_Primitive*> inKept;
    TInterfaceList candidates;
    for (const auto& q : result) {
        std::shared_ptr<IPCB_Primitive> reported = q;
        if (q->GetState_InComponent()) {
            // Stays null when no free primitive matches, and the member is then dropped from the
            // result.
            reported = nullptr;
            const TCoordRect r = q->BoundingRectangle();
            // Only primitives of the member's own kind and layer, around its bounding rectangle,
            // are compared.
            CollectPrimitivesInArea(board, candidates, TObjectSet{q->GetState_ObjectID()},
                                    TV6_LayerSet{q->GetState_Layer()}, r.left, r.bottom, r.right, r.top);
            for (const auto& p : candidates)
                if (free.count(p.get()) &&
                    PrimitivesAreDuplicates(p, q, kDuplicateObjectsTolerance, kDuplicateObjectsRotationTolerance)) {
                    reported = p;
                    break;
                }
        }
        // With a result of member M and free track A lying on it, M is replaced by A, and A's own
        // turn then fails the insert, leaving one entry.
        if (reported && inKept.insert(reported.get()).second)
            kept.push_back(reported);
    }
    result = std::move(kept);
}

}  // namespace

// Layer 0 stands for all layers. Findings are appended to the result, which stays as it was on an
// early return without a search.
void TGetDuplicateObjects::searchLayer(TV7_Layer layer, TInterfaceList& result)
{
    const bool anyKind = TrackCB.Checked() || PadCB.Checked() || ViaCB.Checked() || FillCB.Checked() ||
                         ArcCB.Checked() || TextCB.Checked() || RegionCb.Checked();
    // Zero-length mode ignores the kind boxes, so they may all be clear there.
    if (!FZeroLengthObjectsFlag && !anyKind) {
        MessageDlg(kNothingToDoText, mtInformation, MsgButton(mbOK));
        return;
    }
    if (FZeroLengthObjectsFlag) {
        CollectZeroLengthObjects(FBoard, layer, kDuplicateObjectsTolerance, result);
        SetModalResult(mrOk);
        return;
    }
    TObjectSet objects;
    // A new kind needs a pair here and a term in anyKind above; without the latter, checking its
    // box alone would end in the "nothing to do" message.
    for (const auto& [box, kind] : {std::pair{&TrackCB, eTrackObject}, std::pair{&PadCB, ePadObject},
                                    std::pair{&ViaCB, eViaObject}, std::pair{&FillCB, eFillObject},
                                    std::pair{&ArcCB, eArcObject}, std::pair{&TextCB, eTextObject},
                                    std::pair{&RegionCb, eRegionObject}})
        if (box->Checked())
            objects.Include(kind);
    const TV6_LayerSet layers =
        layer == 0 ? TV6_LayerSet::Range(eV6_TopLayer, eV6_ViaHoleLayer) : TV6_LayerSet{LayerToV6(layer)};
    TInterfaceList source;
    CollectFreeBoardPrimitives(FBoard, source, objects, layers);
    if (source.empty())
        return;
    TInterfaceList found;
    // The rotation tolerance comes first here but last in PrimitivesAreDuplicates; both are plain
    // numbers, so a mix-up could go unnoticed.
    FindDuplicatesInList(FBoard, layer, source, found, kDuplicateObjectsRotationTolerance, kDuplicateObjectsTolerance);
    keepComponentsOutOfResult(FBoard, source, found);
    result.insert(result.end(), found.begin(), found.end());
}

void TGetDuplicateObjects::OkButtonClick()
{
    TInterfaceList result;
    TMessagePanelList messages(-1);
    WriteSettings();
    if (AllLayerCB.Checked()) {
        // A combo text that matches no layer gives 0 and skips the search; the empty result is
        // then reported as nothing found.
        searchLayer(0, result);
    } else if (const TV6_Layer v6 = FindLayerByName(FBoard, ComboBox1.Text()); v6 != 0) {
        searchLayer(LayerFromV6(v6), result);
    }
    // Taken before any deletion, so the messages give the number found.
    const std::string count = std::to_string(result.size());
    if (result.empty()) {
        messages.AddEntry(kReportClass, kReportSource, kNothingFoundImage,
                          FZeroLengthObjectsFlag ? "No zero length objects" : "No duplicate objects");
    } else {
        // Kept as the dialog always said it, in zero-length mode too.
        StatusBar1.Panels()[0].Text = "Duplicate Objects found: " + count;
        if (RadioButton7.Checked()) {
            SelectPrimitives(result);
            for (const auto& p : result)
                messages.AddWithPcbObjectZoom(kXprobeClass, kReportSource,
                                              p->GetState_ObjectIDString() + " on " + LayerCaption(p->GetState_V7Layer()),
                                              kXprobeImage, p, -1);
            if (messages.Count() > 0)
                messages.InsertEntry(kReportClass, kReportSource, kSummaryImage,
                                     count + (FZeroLengthObjectsFlag ? " zero length objects found" : " duplicate objects found") +
                                         " - double click in row to jump to object");
        }
        // Deleted primitives get a summary only, since a row would have nothing left on the board
        // to zoom to.
        if (RadioButton8.Checked()) {
            RemovePrimitivesFromBoard(FBoard, result);
            messages.AddEntry(kReportClass, kReportSource, kSummaryImage, count + " objects deleted");
        }
    }
    // With findings but neither radio button checked there are no entries, and the panel is left
    // alone.
    if (messages.Count() > 0)
        messages.WriteToPanel();
}
