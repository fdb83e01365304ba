#pragma once
// Finding primitives that lie on top of another of their kind, and deleting duplicate tracks and arcs
// of a layer before its outlines are traced.
//
// Each search asks the host's spatial query for the primitives over a reference's bounding rectangle
// (one query per reference, never all pairs). Of every group of duplicates the one met first stays out
// of the result; a primitive already in the result is no longer a reference. Membership of the result
// is by identity, through a set kept beside the caller's list, so many duplicates keep the search
// linear in the candidates. Result lists belong to the caller and are only appended to.
//
// Coordinates and tolerances are internal units; angles are degrees. Host exceptions reach the caller;
// progress runs and batches are closed and iterators handed back on every path.
#include <memory>
#include <string>

#include "pcb/InterfaceList.h"
#include "platform/host/PcbBoard.h"
#include "platform/host/PcbShapes.h"
#include "rtl/StringList.h"

// The plural name of the kind used in progress captions ("Tracks", "Arcs", ...); other values leave
// name as it was.
void ObjectKindName(TObjectId kind, std::string& name);

// abs(abs(a) - abs(b)) <= tolerance. Board coordinates are never negative, so for them this is a
// distance along one axis.
bool ValuesWithinTolerance(TCoord a, TCoord b, TCoord tolerance);
// abs(a - b) <= tolerance. Decimal tolerances are met as written: 90.2 and 90 are 0.2 apart.
bool AnglesWithinTolerance(double tolerance, double a, double b);

// --- The duplicate test of each kind (the other primitive is taken to be of the same kind) ---
// Both ends match in the same order; the same segment drawn the other way round is no duplicate.
bool TracksAreDuplicates(const IPCB_Track& p, const IPCB_Track& q, TCoord tolerance);
// Centre and radius match; start angles and end angles each differ by less than 2 degrees.
bool ArcsAreDuplicates(const IPCB_Arc& p, const IPCB_Arc& q, TCoord tolerance);
// The locations match; shape, size and layer are not compared.
bool PadsAreDuplicates(const IPCB_Pad& p, const IPCB_Pad& q, TCoord tolerance);
bool ViasAreDuplicates(const IPCB_Via& p, const IPCB_Via& q, TCoord tolerance);
// Equal texts (case counts) at matching locations.
bool TextsAreDuplicates(const IPCB_Text& p, const IPCB_Text& q, TCoord tolerance);
// Location and both corners match and the rotations differ by at most the rotation tolerance.
bool FillsAreDuplicates(const IPCB_Fill& p, const IPCB_Fill& q, TCoord tolerance, double rotationTolerance);
// The main contours have as many points, each matching its counterpart.
bool RegionsAreDuplicates(const IPCB_Region& p, const IPCB_Region& q, TCoord tolerance);
// The test of p's kind; false for other kinds, for empty handles and when q is of another kind.
bool PrimitivesAreDuplicates(const std::shared_ptr<IPCB_Primitive>& p, const std::shared_ptr<IPCB_Primitive>& q,
                             TCoord tolerance, double rotationTolerance);

// --- Searches ---
// Each primitive of the source, in order, against the primitives of its own kind on its own layer
// anywhere on the board (component members too). layer only names the progress run: 0 for all layers.
// Nothing without a board.
void FindDuplicatesInList(const std::shared_ptr<IPCB_Board>& board, TV7_Layer layer, const TInterfaceList& source,
                          TInterfaceList& result, double rotationTolerance, TCoord tolerance);
// The primitives of one kind on one layer (only those in no component with freeOnly), each against
// the board's primitives of that kind on that layer.
void FindDuplicateObjects(const std::shared_ptr<IPCB_Board>& board, TObjectId kind, TV7_Layer layer, bool freeOnly,
                          double rotationTolerance, TCoord tolerance, TInterfaceList& result);

// Removes the duplicate tracks (tolerance 1000) and then arcs (2000) of the layer, the one later in
// board order going, and adds "Deleted <n> duplicate Tracks" / "... Arcs" to the log for each kind
// that had some. Nothing without a board.
void DeleteDuplicateTracksAndArcs(const std::shared_ptr<IPCB_Board>& board, TV7_Layer layer, rtl::TStringList& log);
