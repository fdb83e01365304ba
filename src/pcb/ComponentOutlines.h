#pragma once
// The simple block of a component that has no part model: the rectangle around its pads or its drawn
// outline, taken from its primitives on the open board; a component's drawn primitives as one outline
// list; and the small component routines other areas share (the part name of a footprint from the
// cross-reference list, components without a footprint, the first letters of designators, the
// default colour of a colour setting).
//
// Coordinates are host internal units. Extents count only primitives on outline layers: the signal
// layers, the two overlays and the multi-layer (V6 1 to 34 and 74). Empty host handles are skipped;
// nothing here writes a message.
#include <memory>
#include <string>

#include "geometry/OutlineList.h"
#include "pcb/InterfaceList.h"
#include "platform/host/PcbBoard.h"
#include "platform/host/PcbComponents.h"
#include "rtl/StringList.h"

// The start of extents: a component without primitives on outline layers keeps it, and callers take
// such a component as having no usable outline.
inline constexpr int kNoExtentMinimum = 999990000;
inline constexpr int kNoExtentMaximum = 0;

// --- Extents (ComponentOutlines.cpp) ---
// True for the V6 layers that count for extents.
bool IsComponentOutlineLayer(TV6_Layer layer);
// The extents of every primitive of the component except texts that lies on an outline layer.
void GetComponentExtents(const std::shared_ptr<IPCB_Component>& component, int& minX, int& minY, int& maxX,
                         int& maxY);
// Appends four lines around the component's pads on outline layers, in absolute coordinates; a
// component without pads gets the lines around GetComponentExtents.
void ComponentPadExtentsToOutline(const std::shared_ptr<IPCB_Component>& component, TBoardOutlineObjectList& list);
// False for an empty list or one that holds anything but pads and texts.
bool HasOnlyPadsAndText(const TInterfaceList& primitives);
// Appends, as four lines, the rectangle around the component's outline in its own frame (its location
// at the origin, unturned, a bottom component seen from the top): its pads when it is drawn only with
// pads and texts, else its drawn primitives, with the pads added when those have no width or height.
void GetComponentExtentRectangle(const std::shared_ptr<IPCB_Component>& component, TBoardOutlineObjectList& target);
// Appends each arc, track, text (trueTypeText: one text element; else its strokes), fill (one
// rectangle) and region of the list; other kinds are ignored.
void PrimitivesToOutlineList(const TInterfaceList& primitives, bool trueTypeText, TBoardOutlineObjectList& list);

// --- Component lists and names (ComponentLists.cpp) ---
// The footprint's part from the cross-reference list (name=value lines, names without regard to case):
// the value without enclosing double quotes and its extension. Without the switch or the list, for a
// footprint the list lacks, or for an empty value: the footprint's name made safe for a file.
void PartNameForFootprintFromXref(const std::string& footprint, const rtl::TStringList* xref, bool useXref,
                                  std::string& partName);
// Clears the names, then appends the designator of every component without a footprint name.
void ListComponentsWithoutFootprint(const std::shared_ptr<IPCB_Board>& board, rtl::TStringList& names);
// Appends the first character of each designator not yet listed (compared without regard to case).
void ListComponentDesignatorLetters(const std::shared_ptr<IPCB_Board>& board, rtl::TStringList& letters);
// ListComponentDesignatorLetters on the current board.
void ListDesignatorFirstLetters(rtl::TStringList& letters);
void GetDefaultColourForKey(const std::string& key, std::string& colour);
