#pragma once
// Creating host primitives (tracks, arcs, circles, pads and fills) from coordinates or from outline
// elements, adding them to a board or a board component, and placing whole outline lists on a layer.
// Texts, regions, polygons and whole components are placed by ShapePlacers.h.
//
// Coordinates, widths and sizes are host internal units (10000 to the mil); angles and rotations are
// degrees. From an element a coordinate is its double rounded to the nearest unit, halves to even;
// angles pass unrounded. Layers are V7 values; tracks, arcs and fills take them through the V6
// numbering (a layer V6 cannot number gives no layer). Host arcs run anticlockwise from their start to
// their end angle, so a clockwise element arc is placed with its angles exchanged, or reversed first.
//
// Every creator asks the PCB server's factory for a fresh primitive and gives the empty handle when
// there is no PCB server or the factory gives none. A board creator without a board makes the
// primitive but does not add it, and gives the empty handle; a component creator without a component
// makes nothing. A primitive added to a board or component belongs to it from then on.
//
// The single creators open no batch and rely on their caller's (BoardModify.h); the list placers run
// between the PCB server's PreProcess and PostProcess, closed on every path. No exception is caught
// here: a host exception passes to the caller after the batch is closed and the progress has ended.
#include <memory>
#include <string>

#include "geometry/OutlineList.h"
#include "pcb/InterfaceList.h"
#include "platform/host/PcbBoard.h"
#include "platform/host/PcbComponents.h"
#include "platform/host/PcbPrimitives.h"

// The hole a drilled-hole pad gets (CreateHolePadFromOutlineElement).
enum THolePadKind : int { hpRoundHole = 0, hpSquareHole = 1, hpSlotHole = 2 };

// --- Primitive creators (PrimitiveCreators.cpp) ---
std::shared_ptr<IPCB_Track> CreateBoardTrack(const std::shared_ptr<IPCB_Board>& board, TCoord x1, TCoord y1,
                                             TCoord x2, TCoord y2, TCoord width, TV7_Layer layer,
                                             const std::shared_ptr<IPCB_Net>& net);
std::shared_ptr<IPCB_Arc> CreateBoardArc(const std::shared_ptr<IPCB_Board>& board, TCoord centreX, TCoord centreY,
                                         TCoord radius, TCoord width, double startAngle, double endAngle,
                                         TV7_Layer layer, const std::shared_ptr<IPCB_Net>& net);
// An arc from 0 to 360.
std::shared_ptr<IPCB_Arc> CreateBoardCircle(const std::shared_ptr<IPCB_Board>& board, TCoord centreX, TCoord centreY,
                                            TCoord radius, TCoord width, TV7_Layer layer,
                                            const std::shared_ptr<IPCB_Net>& net);
// Pads take the V7 layer as it is.
std::shared_ptr<IPCB_Pad> CreateBoardPad(const std::shared_ptr<IPCB_Board>& board, TCoord x, TCoord y,
                                         TCoord topXSize, TCoord topYSize, TCoord holeSize, double rotation,
                                         TV7_Layer layer, const std::shared_ptr<IPCB_Net>& net, TShape topShape,
                                         bool plated, bool moveable, const std::string& name);
std::shared_ptr<IPCB_Fill> CreateBoardFill(const std::shared_ptr<IPCB_Board>& board, TCoord x1, TCoord y1, TCoord x2,
                                           TCoord y2, double rotation, TV7_Layer layer,
                                           const std::shared_ptr<IPCB_Net>& net, bool moveable);
// The same, without a net, as members of the component.
std::shared_ptr<IPCB_Track> CreateComponentTrack(const std::shared_ptr<IPCB_Component>& component, TCoord x1,
                                                 TCoord y1, TCoord x2, TCoord y2, TCoord width, TV7_Layer layer);
std::shared_ptr<IPCB_Arc> CreateComponentArc(const std::shared_ptr<IPCB_Component>& component, TCoord centreX,
                                             TCoord centreY, TCoord radius, TCoord width, double startAngle,
                                             double endAngle, TV7_Layer layer);
// Unnamed, moveable and not plated.
std::shared_ptr<IPCB_Pad> CreateComponentPad(const std::shared_ptr<IPCB_Component>& component, TCoord x, TCoord y,
                                             TCoord topXSize, TCoord topYSize, TCoord holeSize, double rotation,
                                             TV7_Layer layer, const std::shared_ptr<IPCB_Net>& net, TShape topShape);
std::shared_ptr<IPCB_Fill> CreateComponentFill(const std::shared_ptr<IPCB_Component>& component, TCoord x1, TCoord y1,
                                               TCoord x2, TCoord y2, double rotation, TV7_Layer layer,
                                               const std::shared_ptr<IPCB_Net>& net, bool moveable);

// --- Creators from one outline element (PrimitiveCreators.cpp) ---
// The element is read, never changed; none of these gives a net.
std::shared_ptr<IPCB_Track> CreateTrackFromOutlineElement(const std::shared_ptr<IPCB_Board>& board,
                                                          const TOutlineObject& element, TCoord width,
                                                          TV7_Layer layer);
// A clockwise element is placed with start angle FEndAngle and end angle FStartAngle.
std::shared_ptr<IPCB_Arc> CreateArcFromOutlineElement(const std::shared_ptr<IPCB_Board>& board,
                                                      const TOutlineObject& element, TCoord width, TV7_Layer layer);
std::shared_ptr<IPCB_Arc> CreateCircleFromOutlineElement(const std::shared_ptr<IPCB_Board>& board,
                                                         const TOutlineObject& element, TCoord width,
                                                         TV7_Layer layer);
// A moveable fill of the sizes about the centre, each corner rounded.
std::shared_ptr<IPCB_Fill> CreateFillFromCentre(const std::shared_ptr<IPCB_Board>& board, TV7_Layer layer,
                                                double centreX, double centreY, double xSize, double ySize,
                                                double rotation);
// A drilled hole as a round pad as wide as the element's circle, at the element's centre moved by the
// board's origin. A square hole turns by FStartAngle; a slot is FY1 wide and FX1 long, turned by
// FStartAngle. Nothing without a board.
std::shared_ptr<IPCB_Pad> CreateHolePadFromOutlineElement(const std::shared_ptr<IPCB_Board>& board,
                                                          const TOutlineObject& element, TV7_Layer layer,
                                                          THolePadKind holeKind, bool plated, const std::string& name);
// Component members at the element's coordinates moved by the component's location.
std::shared_ptr<IPCB_Track> CreateComponentTrackFromOutline(const std::shared_ptr<IPCB_Component>& component,
                                                            const TOutlineObject& element, TCoord width,
                                                            TV7_Layer layer);
std::shared_ptr<IPCB_Arc> CreateComponentArcFromOutline(const std::shared_ptr<IPCB_Component>& component,
                                                        const TOutlineObject& element, TCoord width, TV7_Layer layer);
std::shared_ptr<IPCB_Arc> CreateComponentCircleFromOutline(const std::shared_ptr<IPCB_Component>& component,
                                                           const TOutlineObject& element, TCoord width,
                                                           TV7_Layer layer);

// --- Placing elements and lists (OutlinePlacers.cpp) ---
// The one primitive made for the element, or the empty handle: a track, an arc, a circle, a moveable
// fill (etRectangle, turned by FStartAngle) or an unplated round-hole pad (etCircularPad); other kinds
// make nothing. A clockwise arc is reversed in place first, so the caller's element runs anticlockwise
// afterwards.
std::shared_ptr<IPCB_Primitive> PlaceOutlineElement(const std::shared_ptr<IPCB_Board>& board, TOutlineObject& element,
                                                    TV7_Layer layer, TCoord width);
// PlaceOutlineElement for every element in one batch; each primitive made is appended to `primitives`.
void PlaceOutlineElementsCollecting(const std::shared_ptr<IPCB_Board>& board, TBoardOutlineObjectList& list,
                                    TV7_Layer layer, TInterfaceList& primitives, TCoord width);
// The list's lines, arcs (clockwise ones reversed in place) and circles with the one width, in one
// batch; other kinds make nothing. `addBoardOrigin` first moves the caller's list by the board's origin
// (it stays moved); `asKeepout` marks each primitive made as a keepout, announced as a change. With
// `showProgress` the host progress shows "Placing elements : " and the list's name, one step per
// element.
void PlaceOutlineList(const std::shared_ptr<IPCB_Board>& board, TBoardOutlineObjectList& list, TV7_Layer layer,
                      bool addBoardOrigin, bool asKeepout, bool showProgress, TCoord width);
// PlaceOutlineList, with progress, on copies of the elements of every list, so the origin shift moves
// only the copies.
void PlaceOutlineListsAsOne(const std::shared_ptr<IPCB_Board>& board, const TOutlineLists& lists, TV7_Layer layer,
                            bool addBoardOrigin, bool asKeepout, TCoord width);
// The same for lists the caller is done with: each list is emptied once placed, so that its elements
// are freed while the next lists are placed rather than all held to the end.
void PlaceOutlineListsAsOneEmptying(const std::shared_ptr<IPCB_Board>& board, TOutlineLists& lists, TV7_Layer layer,
                                    bool addBoardOrigin, bool asKeepout, TCoord width);
// PlaceOutlineElement for every element with the element's own width, in one batch.
void PlaceOutlineElementsOnLayer(const std::shared_ptr<IPCB_Board>& board, TBoardOutlineObjectList& list,
                                 TV7_Layer layer);
