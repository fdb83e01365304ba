#pragma once
// Creating the host primitives that need more than two points: texts (stroke or TrueType, or a stroke
// text drawn as tracks), copper and board cut-out regions from closed outline lists, regions with
// holes, solid polygons from segments, and board components holding regions or the lines, arcs and
// rectangles of an outline list; and writing outline lists into host contours. Tracks, arcs, pads and
// fills are made by PrimitivePlacers.h.
//
// Coordinates are host internal units (10000 to the mil), rounded from element doubles to the nearest
// unit, halves to even; angles are degrees; layers are V7 values unless a routine says otherwise.
// A list used as a contour is read point by point: point i is the first point of element i (arcs are
// not stroked here, callers pass lists of short elements). A list of lists used for a region with
// holes holds the outer contour first and one hole per further list. A list whose fOutlineType is
// otBoardCutOut gives a board cut-out region on the multi-layer, every other list a copper region.
//
// Every object comes from the PCB server's factories; without a server, or when a factory gives
// nothing, the routine makes and adds nothing and gives the empty handle. A text creator that adds to
// a board without one makes the text but gives the empty handle; regions, polygons and components are
// not made without a board. Every region gets its update from its main contour right after that
// contour is set, before any hole is added, and is registered with its board once (message 2) after
// it is added. Only PlaceOutlineTextElements opens a batch; the rest rely on their caller's
// (BoardModify.h). No exception is caught here.
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "geometry/OutlineList.h"
#include "pcb/InterfaceList.h"
#include "platform/host/PcbBoard.h"
#include "platform/host/PcbComponents.h"
#include "platform/host/PcbShapes.h"

using TContourList = std::vector<std::shared_ptr<IPCB_Contour>>;

// --- Texts (TextPlacers.cpp) ---
// A new text on no board, its properties set in the host's order; a font id of 0 becomes 1.
std::shared_ptr<IPCB_Text> CreateTextObject(TCoord x, TCoord y, TCoord size, TCoord width, TCoord invertedBorder,
                                            double rotation, int fontId, TV7_Layer layer, bool mirror, bool moveable,
                                            bool trueType, bool bold, bool italic, bool inverted,
                                            const std::string& text, const std::string& fontName);
// A stroke text in "Arial" (no TrueType, bold, italic or inversion, border 0) added to the board.
std::shared_ptr<IPCB_Text> CreateBoardStrokeText(const std::shared_ptr<IPCB_Board>& board, TCoord x, TCoord y,
                                                 TCoord size, TCoord width, double rotation, int fontId,
                                                 TV7_Layer layer, bool mirror, bool moveable, const std::string& text);
// CreateTextObject with every flag as passed, added to the board.
std::shared_ptr<IPCB_Text> CreateBoardText(const std::shared_ptr<IPCB_Board>& board, TCoord x, TCoord y, TCoord size,
                                           TCoord width, TCoord invertedBorder, double rotation, int fontId,
                                           TV7_Layer layer, bool mirror, bool moveable, bool trueType, bool bold,
                                           bool italic, bool inverted, const std::string& text,
                                           const std::string& fontName);
// The strokes of an "Arial" stroke text as board tracks as wide as its strokes, on its layer, without
// a net; the text itself is never added.
void PlaceTextAsTracks(const std::shared_ptr<IPCB_Board>& board, TCoord x, TCoord y, TCoord size, TCoord width,
                       double rotation, int fontId, TV7_Layer layer, bool mirror, bool moveable,
                       const std::string& text);
// Each etText element as a moveable stroke text at its rounded centre, fTextHeight high with a
// 10 mil stroke, turned by FStartAngle, its FComment as text; other kinds are skipped. In one batch;
// `addBoardOrigin` first moves the caller's list by the board's origin (it stays moved); with
// `showProgress` the host progress shows "Placing elements", one step per element.
void PlaceOutlineTextElements(const std::shared_ptr<IPCB_Board>& board, TBoardOutlineObjectList& list,
                              TV7_Layer layer, bool addBoardOrigin, bool showProgress);
// A copy of every text on the layer (empty entries skipped): TrueType texts with all their properties,
// stroke texts as moveable "Arial" stroke texts.
void CopyTextObjectsToBoard(const std::shared_ptr<IPCB_Board>& board, const TInterfaceList& texts, TV7_Layer layer);

// --- Contours and regions (RegionPlacers.cpp) ---
// The contour's points := the first points of the list's elements, one per element; nothing for an
// empty handle.
void SetContourFromList(const TBoardOutlineObjectList& list, const std::shared_ptr<IPCB_Contour>& contour);
// A new contour with the list's points; empty when the host gives none.
std::shared_ptr<IPCB_Contour> CreateContourFromList(const TBoardOutlineObjectList& list);
// The region's main contour := the list's points; nothing for an empty handle.
void SetRegionContourFromList(const TBoardOutlineObjectList& list, const std::shared_ptr<IPCB_Region>& region);
// One new contour for every list after the first, appended to `contours`; a list the host gives no
// contour for is left out.
void HoleContoursFromLists(const TOutlineLists& lists, TContourList& contours);
// One region added to the board and registered: a board cut-out on the multi-layer for an
// otBoardCutOut list, otherwise a copper region on the layer.
std::shared_ptr<IPCB_Region> CreateRegionFromOutlineList(const std::shared_ptr<IPCB_Board>& board,
                                                         const TBoardOutlineObjectList& list, TV7_Layer layer);
// One copper region on the layer: the first list as its outline, each further list a hole; nothing for
// no lists.
std::shared_ptr<IPCB_Region> CreateRegionWithHolesFromLists(const std::shared_ptr<IPCB_Board>& board,
                                                            const TOutlineLists& lists, TV7_Layer layer);
// CreateRegionFromOutlineList for every list in order; hands nothing back.
void CreateRegionsFromOutlineLists(const std::shared_ptr<IPCB_Board>& board, const TOutlineLists& lists,
                                   TV7_Layer layer);
// A solid signal-layer polygon (dead copper removed, no octagons) of pointCount segments, taking
// segments 0 to pointCount (the last closes it), added to the board. A count that needs more segments
// than given (or is negative) places nothing.
std::shared_ptr<IPCB_Polygon> CreateBoardPolygon(const std::shared_ptr<IPCB_Board>& board, TV7_Layer layer,
                                                 int pointCount, std::span<const TPolySegment> segments);

// --- Components (ComponentPlacers.cpp) ---
// A component at (x, y) with a track (etLine), arc (etArc, clockwise ones with their angles exchanged)
// or moveable fill (etRectangle) per element at the element's own coordinates, each as wide as the
// element; other kinds are skipped. Added to the board.
std::shared_ptr<IPCB_Component> CreateComponentFromOutlineList(const std::shared_ptr<IPCB_Board>& board,
                                                               const TBoardOutlineObjectList& list, TCoord x, TCoord y,
                                                               TV7_Layer layer);
// A component at (x, y) with one region per list (CreateRegionFromOutlineList, so each region is also on
// the board and registered), added to the board. The layer is given in the V6 numbering.
std::shared_ptr<IPCB_Component> CreateComponentFromRegionLists(const std::shared_ptr<IPCB_Board>& board,
                                                               int v6Layer, TCoord x, TCoord y,
                                                               const TOutlineLists& lists);
// As CreateComponentFromRegionLists, but each list is split into closed shapes (tolerance 1000) that
// become one region with holes: the largest shape its outline, the others its holes.
std::shared_ptr<IPCB_Component> CreateComponentFromRegionsWithVoids(const std::shared_ptr<IPCB_Board>& board,
                                                                    int v6Layer, TCoord x, TCoord y,
                                                                    const TOutlineLists& lists);
// The footprint name, the comment's text, the source description, whether designator and comment are
// shown, and the component kind, in that order.
void SetComponentProperties(const std::shared_ptr<IPCB_Component>& component, const std::string& footprint,
                            const std::string& comment, const std::string& sourceDescription, bool showDesignator,
                            bool showComment, TComponentKind kind);
