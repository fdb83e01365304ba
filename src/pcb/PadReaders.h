#pragma once
// Reading the copper of a host pad on one layer into outline elements: round pads as circles or ovals,
// rectangles as four lines, octagons as eight, rounded rectangles as four arcs and four lines, each at
// the pad's location, turned by its rotation and moved by its offset on the layer. The same shape
// builders, grown by the pad's solder-mask expansion, give mask openings and slot outlines.
//
// Elements are in host internal units (10000 to the mil), with width 0 and FIsCw false (arcs run
// anticlockwise from their first point to their second). Each routine appends to the caller's list and
// leaves the elements that were in it alone. Host exceptions pass to the caller.
#include <memory>

#include "geometry/OutlineList.h"
#include "pcb/InterfaceList.h"
#include "platform/host/PcbPrimitives.h"

// The list log's text for a round pad whose hole takes all its copper (a bare hole aside), followed by
// the pad's descriptor, " | " and its layer's display name.
inline constexpr const char* kPadDrilledAwayText = "Pad is drilled away : ";

// --- Pads (PadReaders.cpp) ---
// The pad's copper on the layer; true when a shape was added. A pad that is not on the layer, a round
// pad drilled away (reported in the list's fLogstr unless it is a bare hole) and a shape without copper
// add nothing. `top` says which side's corner radius decides whether a rounded rectangle is read as a
// plain rectangle.
bool PadToOutline(const std::shared_ptr<IPCB_Pad>& pad, bool top, TV7_Layer layer, TBoardOutlineObjectList& list);
// One owning list per pad that gave a shape, named after the pad; empty entries are skipped.
void PadsToOutlineLists(const TInterfaceList& pads, bool top, TV7_Layer layer, TOutlineLists& lists);
// A circle of half the diameter; the index of the element added.
int AddCircleByDiameter(int centreX, int centreY, int diameter, TBoardOutlineObjectList& list);
// False for a pad without the extended interface; otherwise whether the corner radius on the top (or
// bottom) layer lies within 10 units of 0.
bool HasZeroCornerRadius(const std::shared_ptr<IPCB_Pad>& pad, bool top);
// A multi-layer pad with a hole at least as wide as its stack's X size on the layer.
bool IsPadDrilledAway(const std::shared_ptr<IPCB_Pad>& pad, TV7_Layer layer);
// An unplated multi-layer pad whose hole is at least as large as its stack's X and Y sizes on every
// signal layer: a drilled hole, not copper.
bool IsPadBareHole(const std::shared_ptr<IPCB_Pad>& pad);

// --- Shapes (PadShapes.cpp) ---
// `addHoleRotation` turns the shape by the pad's rotation plus its hole rotation; `grow` expands it by
// the pad's solder-mask expansion.
// Two half circles and two lines; the sizes must differ.
void PadOvalToOutline(const std::shared_ptr<IPCB_Pad>& pad, bool addHoleRotation, bool grow, int xSize, int ySize,
                      TBoardOutlineObjectList& list);
// Four lines; nothing when a negative expansion is larger than the turned rectangle's width or height.
void PadRectangleToOutline(const std::shared_ptr<IPCB_Pad>& pad, bool addHoleRotation, bool grow, int xSize,
                           int ySize, TBoardOutlineObjectList& list);
// Eight lines, the corners cut by a quarter of the smaller size; never turned by the hole rotation.
void PadOctagonToOutline(const std::shared_ptr<IPCB_Pad>& pad, int xSize, int ySize, bool grow,
                         TBoardOutlineObjectList& list);
// The pad's rounded rectangle on the layer; nothing for a pad without the extended interface.
void PadRoundedRectangleToOutline(const std::shared_ptr<IPCB_Pad>& pad, TV7_Layer layer, bool grow,
                                  TBoardOutlineObjectList& list);
// Four quarter arcs of the radius joined by four lines, turned about the centre by the angle.
void RoundedRectangleToOutline(int centreX, int centreY, int xSize, int ySize, int cornerRadius, double angle,
                               TBoardOutlineObjectList& list);
