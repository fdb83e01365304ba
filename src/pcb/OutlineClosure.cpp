/*
 * Judges by two separate routes whether tracks and arcs form a closed outline. For a board layer,
 * CheckOutlineClosed runs CheckPrimitiveEnds over the primitives, first repairing when asked and
 * then checking afresh, and selects what stays open. For a list already gathered,
 * IsJoinedAtBothEnds compares the ends of its entries pair by pair, and the closed-outline test
 * and the search for open entries build on it. The results differ in sense: CheckOutlineClosed
 * returns true when gaps remain, PrimitivesFormClosedOutline when it finds none.
 */
#include "pcb/OutlineClosure.h"

#include <string>

#include "pcb/BoardContext.h"
#include "pcb/BoardIterators.h"
#include "pcb/BoardModify.h"
#include "pcb/DuplicateChecks.h"
#include "pcb/GapClosing.h"
#include "platform/host/Client.h"
#include "platform/host/HostProgress.h"
#include "platform/vcl/Dialogs.h"

namespace {

void showStatusText3(const std::string& text)
{
    // Without a client or its GUI manager the text is dropped and the check goes on.
    const auto client = HostClient();
    if (const auto gui = client ? client->GUIManager() : nullptr)
        gui->StatusBar_SetState(eStatusBar_Text3, text);
}

void collectOnLayer(const std::shared_ptr<IPCB_Board>& board, TV7_Layer layer, const TObjectSet& objects,
                    TInterfaceList& list)
{
    CollectBoardPrimitives(board, list, objects, TV6_LayerSet{LayerToV6(layer)});
}

// Every primitive of the list gets CheckPrimitiveEnds under one progress run.
void checkEnds(const std::shared_ptr<IPCB_Board>& board, TV7_Layer layer, const TInterfaceList& items,
               const std::string& caption, bool fix, TCoord tolerance, TInterfaceList& open, TInterfaceList& arcErrors)
{
    HostProgressRun progress(caption, items.size());
    for (const auto& item : items) {
        progress.Step();
        CheckPrimitiveEnds(board, item, layer, fix, tolerance, open, arcErrors);
    }
}

struct EndPoints {
    TCoord sx = 0, sy = 0, ex = 0, ey = 0;
};

EndPoints endPointsOf(const std::shared_ptr<IPCB_Primitive>& p)
{
    EndPoints e;
    GetPrimitiveEndPoints(p, e.sx, e.sy, e.ex, e.ey);
    return e;
}

// Compares per axis, not by distance: at a tolerance of 200, ends that are 200 apart in X and 200
// in Y still join, though about 283 apart.
bool joined(TCoord x1, TCoord y1, TCoord x2, TCoord y2)
{
    return ValuesWithinTolerance(x1, x2, kOutlineJoinTolerance) && ValuesWithinTolerance(y1, y2, kOutlineJoinTolerance);
}

bool joinedToEither(TCoord x, TCoord y, const EndPoints& q)
{
    return joined(x, y, q.sx, q.sy) || joined(x, y, q.ex, q.ey);
}

// Q lies along the same path as P, so the two enclose nothing even where they meet at both ends.
bool coversSamePath(const std::shared_ptr<IPCB_Primitive>& p, const std::shared_ptr<IPCB_Primitive>& q,
                    const EndPoints& a, const EndPoints& b)
{
    // The caller has already found both ends of P at ends of Q, and two straight tracks between
    // the same points overlap.
    if (std::dynamic_pointer_cast<IPCB_Track>(p) && std::dynamic_pointer_cast<IPCB_Track>(q))
        return true;
    const auto arcP = std::dynamic_pointer_cast<IPCB_Arc>(p);
    const auto arcQ = std::dynamic_pointer_cast<IPCB_Arc>(q);
    // Arcs of one circle with common ends either coincide or complete each other, and the start
    // points tell which. Two arcs from 0 to 180 start together and cover the same path; 0 to 180
    // and 180 to 360 start apart and close the circle.
    return arcP && arcQ && joined(arcP->GetState_CenterX(), arcP->GetState_CenterY(), arcQ->GetState_CenterX(),
                                  arcQ->GetState_CenterY()) &&
           ValuesWithinTolerance(arcP->GetState_Radius(), arcQ->GetState_Radius(), kOutlineJoinTolerance) &&
           joined(a.sx, a.sy, b.sx, b.sy);
}

}  // namespace

bool CheckOutlineClosed(const std::shared_ptr<IPCB_Board>& board, TV7_Layer layer, bool fix, TInterfaceList& errors,
                        TCoord tolerance, bool showMessage)
{
    if (!board)
        return false;
    TInterfaceList open;
    TInterfaceList arcErrors;
    if (fix) {
        // Spans both repair passes and ends with this block, before the final check collects the
        // primitives again.
        const PcbBatch batch;
        showStatusText3("Checking Arc End Points");
        TInterfaceList arcs;
        collectOnLayer(board, layer, TObjectSet{eArcObject}, arcs);
        // A layer without arcs still has its tracks repaired and checked: ending here would pass a
        // track outline with gaps as closed.
        if (!arcs.empty())
            checkEnds(board, layer, arcs, "Fixing Arcs", true, tolerance, open, arcErrors);
        showStatusText3("Checking Track End Points");
        TInterfaceList tracks;
        collectOnLayer(board, layer, TObjectSet{eTrackObject}, tracks);
        checkEnds(board, layer, tracks, "Fixing Tracks", true, tolerance, open, arcErrors);
    }
    // Drops what the repair passes listed, since those ends may be joined by now; only the check
    // below decides. The arc errors are kept for the message.
    open.clear();

    TInterfaceList items;
    collectOnLayer(board, layer, TObjectSet{eTrackObject, eArcObject}, items);
    TInterfaceList unused;
    // Nothing is repaired here, and the tight tolerance applies: a gap of 3000 is within reach of
    // a repair at 5000, but is reported if it is still there. Arc errors of this pass go to a list
    // nobody reads, so without fix the message counts 0 of them.
    checkEnds(board, layer, items, "Checking ", false, kOutlineJoinTolerance, open, unused);
    // A layer without tracks and arcs also ends here, so false means that no gap was found, not
    // that an outline exists.
    if (open.empty())
        return false;
    for (const auto& p : open) {
        p->SetState_Selected(true);
        errors.push_back(p);
    }
    if (showMessage) {
        const std::string name = GetLayerNameOfV7Layer(board, layer);
        MessageDlg("The Outline must be an enclosed shape using tracks and arcs.\n\rThere are " +
                       std::to_string(open.size()) + " gap error objects in the Outline on " + name +
                       "\n\rThere are " + std::to_string(arcErrors.size()) +
                       " non intersecting arcs in the Outline on " + name,
                   mtError, MsgButton(mbOK));
    }
    return true;
}

bool CheckOutlineClosedOnLayer(const std::shared_ptr<IPCB_Board>& board, TV7_Layer layer, bool fix, bool showMessage)
{
    TInterfaceList errors;
    return CheckOutlineClosed(board, layer, fix, errors, kOutlineRepairTolerance, showMessage);
}

bool IsClosedElement(const std::shared_ptr<IPCB_Primitive>& primitive)
{
    if (!primitive)
        return false;
    // The angles are compared exactly: an arc from 90 to 450 is not a closed element and is tested
    // by its ends like a track.
    if (const auto arc = std::dynamic_pointer_cast<IPCB_Arc>(primitive))
        return arc->GetState_StartAngle() == 0.0 && arc->GetState_EndAngle() == 360.0;
    const TObjectId kind = primitive->GetState_ObjectID();
    return kind == eFillObject || kind == eRegionObject;
}

bool IsJoinedAtBothEnds(const TInterfaceList& list, const std::shared_ptr<IPCB_Primitive>& p)
{
    if (!p)
        return false;
    const TV7_Layer layer = p->GetState_V7Layer();
    const EndPoints a = endPointsOf(p);
    bool start = false;
    bool end = false;
    for (const auto& q : list) {
        // P is recognised by its pointer. A second object lying exactly on P is not skipped here;
        // coversSamePath deals with it.
        if (!q || q == p || q->GetState_V7Layer() != layer)
            continue;
        const EndPoints b = endPointsOf(q);
        const bool meetsStart = joinedToEither(a.sx, a.sy, b);
        const bool meetsEnd = joinedToEither(a.ex, a.ey, b);
        if (meetsStart && meetsEnd && coversSamePath(p, q, a, b)) {
            start = true;  // one end only: the pair alone encloses nothing
        } else {
            start = start || meetsStart;
            end = end || meetsEnd;
        }
        if (start && end)
            return true;
    }
    return false;
}

bool PrimitivesFormClosedOutline(const std::shared_ptr<IPCB_Board>& /*board*/, const TInterfaceList& list,
                                 TV7_Layer layer)
{
    const int onLayer = CountPrimitivesOnLayer(list, layer);
    if (onLayer == 0)
        return false;
    for (const auto& p : list) {
        if (!p || p->GetState_V7Layer() != layer)
            continue;
        // The count includes this entry: a circle alone passes because 1 > 1 is false, while a
        // circle beside one track fails with 2. Joining is tested entry by entry, not by following
        // a loop, so two separate triangles on the layer pass too.
        if (IsClosedElement(p) ? onLayer > 1 : !IsJoinedAtBothEnds(list, p))
            return false;
    }
    return true;
}

int CountPrimitivesOnLayer(const TInterfaceList& list, TV7_Layer layer)
{
    int count = 0;
    for (const auto& p : list)
        if (p && p->GetState_V7Layer() == layer)
            ++count;
    return count;
}

bool FindOpenOutlinePrimitives(const TInterfaceList& list, const std::shared_ptr<IPCB_Board>& /*board*/,
                               TV7_Layer layer, TInterfaceList& result)
{
    const int onLayer = CountPrimitivesOnLayer(list, layer);
    if (onLayer > 1)
        for (const auto& p : list)
            if (p && p->GetState_V7Layer() == layer && IsClosedElement(p)) {
                result.push_back(p);
                return false;
            }
    for (const auto& p : list) {
        // A closed element gets this far only when it is alone on the layer; skipping it leaves
        // the result list as it was.
        if (!p || p->GetState_V7Layer() != layer || IsClosedElement(p))
            continue;
        if (!IsJoinedAtBothEnds(list, p))
            result.push_back(p);
    }
    return true;
}

void SelectPrimitivesWithProgress(const TInterfaceList& list)
{
    if (list.empty())
        return;
    HostProgressRun progress("Seleting Objects", list.size());
    for (const auto& p : list) {
        // Empty entries are stepped as well, because the run was opened with the size of the whole
        // list.
        progress.Step();
        if (p)
            p->SetState_Selected(true);
    }
}
