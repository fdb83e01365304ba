#pragma once
// Clean-up checks on the tracks and arcs of a layer, each removing something that would spoil loop
// building: zero-length tracks and arcs, collinear tracks that continue one another (merged into one),
// and orphan tracks touching nothing at either end.
//
// Lengths and tolerances are internal units, angles degrees. Layer 0 stands for all layers (V6 1 to
// 75) where a routine says so. Result lists belong to the caller and are only appended to; a missing
// board makes a routine do nothing. Host exceptions reach the caller; progress runs and batches are
// closed on every path.
#include <memory>

#include "pcb/InterfaceList.h"
#include "platform/host/PcbBoard.h"
#include "platform/host/PcbPrimitives.h"

// The joining tolerance of the orphan search.
inline constexpr TCoord kOrphanTolerance = 5;
// Gradients this close (inclusive) are equal for the collinear checks.
inline constexpr double kGradientTolerance = 0.001;

// (Y2 - Y1) / (X2 - X1); 1000000 for a vertical track. Reversing a track keeps it.
double TrackSlope(const IPCB_Track& track);

// --- Zero-length elements (ZeroLengthChecks.cpp) ---
// A track no longer than the tolerance; an arc whose ends lie within the tolerance along each axis
// (the full circle 0 to 360 excepted), or whose angles rounded to whole degrees differ by at most 1
// while its radius is at most 1 mil. Appended in list order; other kinds are ignored.
void FindZeroLengthObjects(const TInterfaceList& list, TInterfaceList& result, TCoord tolerance);
// The zero-length tracks and arcs of the layer (0: all layers).
void CollectZeroLengthObjects(const std::shared_ptr<IPCB_Board>& board, TV7_Layer layer, TCoord tolerance,
                              TInterfaceList& result);
// With remove, deletes them (True when there were any). Otherwise selects them and shows an error box
// with their number and the layer's name (False).
bool CheckZeroLengthObjectsOnLayer(const std::shared_ptr<IPCB_Board>& board, TV7_Layer layer, bool remove,
                                   TCoord tolerance);
// The same without the box; the number found.
int CountZeroLengthObjectsOnLayer(const std::shared_ptr<IPCB_Board>& board, TV7_Layer layer, bool remove,
                                  TCoord tolerance);

// --- Collinear tracks (CollinearTracks.cpp) ---
// Equal gradients and a shared end: the kind names the ends (0: A's first and B's first, 1: A's first
// and B's second, 2: A's second and B's first, 3: A's second and B's second), the first that holds.
bool CollinearJoinKind(const IPCB_Track& a, const IPCB_Track& b, int& kind);
// A, between its modify messages, runs between the two ends of A and B farthest apart: B's far end for
// a continuation, A unchanged where B doubles back over it. kind is kept for callers that know it; the
// ends decide.
void ExtendTrackOverTrack(const std::shared_ptr<IPCB_Track>& a, const IPCB_Track& b, int kind);
// Each track of the layer takes in the collinear tracks that share an end with it (spatial query over
// its rectangle); those are deleted afterwards.
void MergeCollinearTracks(const std::shared_ptr<IPCB_Board>& board, TV7_Layer layer);

// --- Contained collinear tracks (CollinearTracks.cpp) ---
double TrackLength(const IPCB_Track& track);
// min(a, b) - tolerance <= value <= max(a, b) + tolerance.
bool ValueWithinSpan(double value, double a, double b, double tolerance);
// Equal gradients and a shared end.
bool TracksOverlapCollinear(const IPCB_Track& a, const IPCB_Track& b);
// Both ends of inner lie within outer's span along each axis (widened by kGradientTolerance).
bool TrackLiesWithinTrack(const IPCB_Track& inner, const IPCB_Track& outer);
// Deletes every track of the layer that overlaps a longer track collinearly and lies within it.
void DeleteContainedCollinearTracks(const std::shared_ptr<IPCB_Board>& board, TV7_Layer layer);

// --- Orphan tracks (OrphanTracks.cpp) ---
// The layer's tracks with neither end within kOrphanTolerance of an end of another track or arc of
// the layer; members of dimensions count as connected.
void FindOrphanTracks(const std::shared_ptr<IPCB_Board>& board, TV7_Layer layer, TInterfaceList& result);
