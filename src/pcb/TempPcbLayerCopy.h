#pragma once
// Copying one layer of a source board onto a layer of the outliner's temporary board, so that a pour
// over the copies leaves a void exactly where they lie; and, after the outline is made, refitting the
// half-circle outline arcs around pad and via holes onto the hole's circle.
//
// Copies carry no net. Texts are not copied but collected for the outliner. Tracks exactly as wide as
// the pad they leave are narrowed, and tear-drops are copied once more, narrower, so that the pour
// keeps them apart from their neighbours. The source board is only read: nothing on it changes.
//
// Coordinates are internal units (10000 to the mil); layers are V7 values; angles degrees. Empty host
// handles and primitives that are not of the kind they claim are skipped. No routine writes a message;
// the progress-bar captions are the only output. Host exceptions pass to the caller after the PCB
// server's batch is closed and the progress ended.
#include <memory>
#include <string>

#include "pcb/InterfaceList.h"
#include "pcb/OutliningAction.h"
#include "platform/host/PcbBoard.h"
#include "platform/host/PcbPrimitives.h"
#include "platform/host/PcbShapes.h"

inline constexpr const char* kCopyingPadsCaption = "Copying Pads";
inline constexpr const char* kCopyingViasCaption = "Copying Vias";
inline constexpr const char* kCopyingObjectsCaption = "Copying Objects";
inline constexpr const char* kCopyingMultilayerCaption = "Copying Multilayer Pads and Vias";
inline constexpr const char* kTeardropObjectsCaption = "Teardrop Objects";
inline constexpr const char* kFindingPadsWithTracksCaption = "Finding Pads With Tracks of Equal Width";

// How much narrower a tear-drop's second copy is; a tear-drop this wide or narrower gets none.
inline constexpr TCoord kTearDropNarrowing = 10000;
// What the copy takes off tracks as wide as the pad they leave.
inline constexpr TCoord kPadWidthTrackNarrowing = 1000;

// --- The layer copy (TempPcbLayerCopy.cpp) ---
// Copies the objects of `layer` of `source` that the action picks onto `targetLayer` of `target`, in one
// batch, and appends the texts to outline to `textList`. When anything on the layer is selected (on a
// signal layer with `doPadsWithTracks` or a pad or via action also a selected pad on the layer or via
// through it), only what counts as selected is copied. `useSketchText` changes nothing here.
void CopyLayerObjectsToTempPcb(const std::shared_ptr<IPCB_Board>& source, const std::shared_ptr<IPCB_Board>& target,
                               TV7_Layer layer, TInterfaceList& textList, bool useSketchText, bool doPadsWithTracks,
                               TOutliningAction action, TV7_Layer targetLayer);

// --- Single copies (TempPcbPrimitiveCopies.cpp) ---
// An arc, track, fill or region copied onto the layer of the target; a stroke text is drawn there as
// tracks (and gives the empty handle, as every other kind does).
std::shared_ptr<IPCB_Primitive> CopyPrimitiveToBoard(const std::shared_ptr<IPCB_Board>& target,
                                                     const std::shared_ptr<IPCB_Primitive>& primitive,
                                                     TV7_Layer targetLayer);
// A copper region with the source's outline and holes, added to the target and registered.
std::shared_ptr<IPCB_Region> CopyRegionToBoard(const std::shared_ptr<IPCB_Board>& target,
                                               const std::shared_ptr<IPCB_Region>& source, TV7_Layer targetLayer);
// A copy of a tear-drop track or arc kTearDropNarrowing narrower; none (the empty handle) for one that
// narrow or narrower, which would have no width left.
std::shared_ptr<IPCB_Primitive> CopyTearDropNarrowed(const std::shared_ptr<IPCB_Board>& target,
                                                     const std::shared_ptr<IPCB_Primitive>& primitive,
                                                     TV7_Layer targetLayer);
// The pad as a pad of its stack's shape and sizes on `layer`; rotation 0 for a round pad of equal
// sizes. None for a pad drilled away on the layer.
std::shared_ptr<IPCB_Pad> CopyPadToBoard(const std::shared_ptr<IPCB_Board>& target, const std::shared_ptr<IPCB_Pad>& pad,
                                         TV7_Layer layer, TV7_Layer targetLayer);
// The via as an unnamed, moveable, plated round pad of its size on `layer`. None for a via drilled
// away on the layer.
std::shared_ptr<IPCB_Pad> CopyViaAsPad(const std::shared_ptr<IPCB_Board>& target, const std::shared_ptr<IPCB_Via>& via,
                                       TV7_Layer layer, TV7_Layer targetLayer);

// --- Texts (TempPcbPrimitiveCopies.cpp) ---
// Appends the text to `textList`. A component's text reading ".DESIGNATOR" (in any case) is appended
// as a copy on no board that reads its component's designator; the source text stays as it was.
void AddTextForOutlining(const std::shared_ptr<IPCB_Text>& text, TInterfaceList& textList);
// The text of the designator of the text's component; empty for a text of no component.
std::string GetComponentDesignatorText(const std::shared_ptr<IPCB_Text>& text);

// --- Tracks as wide as their pad (PadWidthTracks.cpp) ---
// Every track of the board's layer that leaves a pad of that layer as wide as the pad
// (TrackHasPadWidth) gets `amount` narrower, announced.
void NarrowTracksOfPadWidth(const std::shared_ptr<IPCB_Board>& board, TV7_Layer layer, TCoord amount);
// One end on the pad's location, and the track running along the pad's narrower axis as wide as the
// pad across it (or, for a pad of equal sizes, as wide as the pad).
bool TrackHasPadWidth(const std::shared_ptr<IPCB_Track>& track, const std::shared_ptr<IPCB_Pad>& pad,
                      TV7_Layer layer);
// The pad's sizes on the layer across the board's x and y axes; false (sizes untouched) for a rotation
// other than a multiple of 90 degrees from 0 to 360.
bool GetPadSizesAlongAxes(const std::shared_ptr<IPCB_Pad>& pad, TV7_Layer layer, TCoord& sizeAcrossX,
                          TCoord& sizeAcrossY);

// --- Hole refit (HoleArcRefit.cpp) ---
// RefitHalfCircleArcsAroundHole for every pad, or via, of the source's multi-layer, on the target's
// outline layer, with the radius half the hole size, rounded.
void RefitHoleArcsOfPads(const std::shared_ptr<IPCB_Board>& source, const std::shared_ptr<IPCB_Board>& target,
                         TV7_Layer outlineLayer);
void RefitHoleArcsOfVias(const std::shared_ptr<IPCB_Board>& source, const std::shared_ptr<IPCB_Board>& target,
                         TV7_Layer outlineLayer);
// Each half-circle arc (180 degrees within 1) in the hole's square that two tangent tracks meet, one
// at each end, is redrawn on the hole's circle on the far side of the centre, and the two tracks are
// drawn out to its new ends. An arc whose radius is larger than the hole's is left as it is.
void RefitHalfCircleArcsAroundHole(const std::shared_ptr<IPCB_Board>& target, TCoord x, TCoord y,
                                   TV7_Layer outlineLayer, TCoord radius);
