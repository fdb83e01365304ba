#pragma once
// Finding the tracks and arcs of a layer whose ends are open, and closing gaps up to a tolerance: a
// track end is moved onto its neighbour's end; arc end angles are re-aimed (and, for arcs on different
// circles, an arc's radius or centre changed) so that the ends coincide.
//
// Neighbours always come from the host's spatial query over the primitive's bounding rectangle (one
// query per primitive, never all pairs) and are taken in board order, so where several neighbours lie
// within the tolerance the one earlier in board order is used. Members of a dimension are never
// examined, used as neighbours or moved. A full circle is never examined as the reference and counts
// as joined at both ends. Every change is made between the primitive's modify messages, except the
// normalisation of a nearly full circle's angles.
//
// Coordinates, radii and tolerances are internal units; angles are degrees anticlockwise from the
// positive X axis. Result lists belong to the caller and are only appended to. Host exceptions reach
// the caller; batches and progress runs are closed and iterators handed back on every path.
#include <memory>

#include "pcb/InterfaceList.h"
#include "platform/host/PcbBoard.h"
#include "rtl/StringList.h"

// Which ends of a reference P and a candidate Q meet.
enum TEndPairCode : int {
    epStartStart = 0,  // P's start and Q's start
    epStartEnd = 1,    // P's start and Q's end
    epEndStart = 2,    // P's end and Q's start
    epEndEnd = 3,      // P's end and Q's end
    epNone = 4,
};

// Which of P's ends some candidate meets, and with which of its own ends.
struct TEndConnections {
    bool StartStart = false;
    bool StartEnd = false;
    bool EndStart = false;
    bool EndEnd = false;

    bool StartOpen() const { return !StartStart && !StartEnd; }
    bool EndOpen() const { return !EndStart && !EndEnd; }
    bool operator==(const TEndConnections&) const = default;
};

// The final check of FixOutlineGaps and FindOutlineGaps: ends further apart than this are gaps.
constexpr TCoord kGapReportTolerance = 20;

// --- End points and their tests (GapEnds.cpp) ---
// A track's (X1, Y1) and (X2, Y2); an arc's start and end as the host computes them; all 0 for other
// kinds and the empty handle.
void GetPrimitiveEndPoints(const std::shared_ptr<IPCB_Primitive>& primitive, TCoord& startX, TCoord& startY,
                           TCoord& endX, TCoord& endY);
// The straight distance between the points is at most the tolerance.
bool PointsWithinDistance(TCoord x1, TCoord y1, TCoord x2, TCoord y2, TCoord tolerance);
// The first pair that meets, tested in the order start-start, end-start, start-end, end-end.
TEndPairCode FindFirstTouchingEndPair(const std::shared_ptr<IPCB_Primitive>& p,
                                      const std::shared_ptr<IPCB_Primitive>& q, TCoord tolerance);
// The ends the code names meet within the tolerance (never for epNone).
bool EndPairMeets(const std::shared_ptr<IPCB_Primitive>& p, const std::shared_ptr<IPCB_Primitive>& q,
                  TEndPairCode code, TCoord tolerance);
// Sets (never clears) the flags Q gives P: through Q's start StartStart, else EndStart; through Q's end
// StartEnd, else EndEnd.
void FindTouchingEnds(const std::shared_ptr<IPCB_Primitive>& p, const std::shared_ptr<IPCB_Primitive>& q,
                      TCoord tolerance, TEndConnections& flags);
// The angle in [0, 360) of the point seen from the centre; -1 for the centre itself.
double AngleOfPointAboutCentre(double centreX, double centreY, double pointX, double pointY);
// An arc from 0 to 360, or one whose angles are within 0.1 degree of 0 and 360, or both of 180 with
// the arc running nearly all the way round (those angles are set exactly, without modify messages).
// False for other kinds.
bool IsFullCircleArc(const std::shared_ptr<IPCB_Primitive>& primitive);

// --- Closing one gap (GapJoins.cpp) ---
// Q's end named by the code takes the position of P's end named by it; P is not changed. Nothing for
// epNone or when Q is no track.
void SnapTrackEndToPrimitive(const std::shared_ptr<IPCB_Primitive>& p, const std::shared_ptr<IPCB_Track>& q,
                             TEndPairCode code);
// Joins A's start (atStart) or end to B: on a common circle when both lie on one (B's centre moved
// onto A's when they are that close), at the touching point of circles apart by at most the
// tolerance (B's radius grown) or touching, at an intersection of crossing circles (retried at 1 mil).
// A circle inside the other has B's radius changed so that they touch. Arcs that cannot be joined go
// to arcErrors, each once.
void CloseArcToArcGap(const std::shared_ptr<IPCB_Arc>& a, const std::shared_ptr<IPCB_Arc>& b, TCoord tolerance,
                      bool atStart, TInterfaceList& arcErrors);
// Nothing when an end of P already meets an end of Q within 5 units; otherwise the first pair of ends
// within the tolerance is closed: a track Q snaps onto P, an arc Q is joined to the arc P.
void CloseGapBetweenPrimitives(const std::shared_ptr<IPCB_Primitive>& p, const std::shared_ptr<IPCB_Primitive>& q,
                               TCoord tolerance);

// --- Finding and closing on a layer (GapFinding.cpp) ---
// The layer holds at least one free primitive of any placed kind.
bool LayerHasFreeObjects(const std::shared_ptr<IPCB_Board>& board, TV7_Layer layer);
// Closes the gaps around P with the tracks and arcs of the object set on the layer near it.
void CloseGapsAroundPrimitive(const std::shared_ptr<IPCB_Board>& board, const std::shared_ptr<IPCB_Primitive>& p,
                              const TObjectSet& objects, TCoord tolerance, TV7_Layer layer);
// The flags the tracks and arcs of the object set on the layer near P give it; the candidates the
// query found are left in the list. All set for a dimension member or a full circle, none without a
// board or P.
TEndConnections FindEndConnections(const std::shared_ptr<IPCB_Board>& board, const std::shared_ptr<IPCB_Primitive>& p,
                                   const TObjectSet& objects, TV7_Layer layer, TCoord tolerance,
                                   TInterfaceList& candidates);
// Closes P's open start (atStart) or end with the first candidate, in order, that meets it within the
// tolerance; tracks no longer than the tolerance along both axes are passed over.
void RepairOpenEnd(const std::shared_ptr<IPCB_Primitive>& p, bool atStart, const TInterfaceList& candidates,
                   TCoord tolerance, TInterfaceList& arcErrors);
// True, with P appended to open, when P has an open end. With fix, each open end is repaired (at 200
// units when the tolerance is 1 or less); P is reported open all the same.
bool CheckPrimitiveEnds(const std::shared_ptr<IPCB_Board>& board, const std::shared_ptr<IPCB_Primitive>& p,
                        TV7_Layer layer, bool fix, TCoord tolerance, TInterfaceList& open, TInterfaceList& arcErrors);
// The layer's tracks and then arcs with an open end at kGapReportTolerance, appended to gaps, with the
// lines "Found <n> Track Gaps" and "Found <n> Arc Gaps" for kinds that had some. True when any was found.
bool FindOutlineGaps(const std::shared_ptr<IPCB_Board>& board, TV7_Layer layer, TInterfaceList& gaps,
                     rtl::TStringList& log);
// With fix, closes the layer's gaps up to the tolerance in one batch and three passes (track ends onto
// tracks, track ends onto arcs, arcs onto arcs); then FindOutlineGaps. True when open ends remain.
bool FixOutlineGaps(const std::shared_ptr<IPCB_Board>& board, TV7_Layer layer, bool fix, TInterfaceList& gaps,
                    rtl::TStringList& log, TCoord tolerance);
