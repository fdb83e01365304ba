#pragma once
// All reading of a board, a component, a library or a footprint goes through these routines. Each
// walks one of the host's iterators with an object filter and a layer filter and puts what it finds
// into an interface list in the iterator's order; the tests answer yes or no, stopping at their first
// hit. The iterator goes back to its owner on every path, also when the host raises mid-walk.
//
// An empty owner (board, component, footprint, library) ends a routine at once: its list is left as
// it was, a test gives false. "Cleared" routines empty the list before the walk; the others append.
//
// They also hold the one selection rule of the system (IsSelectedPrimitive): a primitive counts as
// selected when it is selected itself or, being part of a component, when the component is selected;
// keepouts and members of polygons never count.
#include <memory>

#include "pcb/InterfaceList.h"
#include "platform/host/PcbBoard.h"
#include "platform/host/PcbComponents.h"
#include "platform/host/PcbLibrary.h"
#include "platform/host/PcbShapes.h"

// The V6 layers 1 (top layer) to 75 (connections): every layer a component body may lie on.
TV6_LayerSet BodyLayerSet();
// Tracks and arcs, the kinds a tear-drop is made of.
TObjectSet TearDropObjectSet();

// --- Board walks: cleared, every match ---
// Also the primitives inside components.
void CollectBoardPrimitives(const std::shared_ptr<IPCB_Board>& board, TInterfaceList& list, const TObjectSet& objects,
                            const TV6_LayerSet& layers);
// Only primitives that belong to no component.
void CollectFreeBoardPrimitives(const std::shared_ptr<IPCB_Board>& board, TInterfaceList& list,
                                const TObjectSet& objects, const TV6_LayerSet& layers);
// The primitives whose bounding rectangle touches the rectangle (x1, y1)-(x2, y2), free or not.
void CollectPrimitivesInArea(const std::shared_ptr<IPCB_Board>& board, TInterfaceList& list, const TObjectSet& objects,
                             const TV6_LayerSet& layers, TCoord x1, TCoord y1, TCoord x2, TCoord y2);

// --- Component and footprint walks: cleared, every match ---
void CollectComponentPrimitives(const std::shared_ptr<IPCB_Component>& component, TInterfaceList& list,
                                const TObjectSet& objects, const TV6_LayerSet& layers);
void CollectComponentPrimitivesAllLayers(const std::shared_ptr<IPCB_Component>& component, TInterfaceList& list,
                                         const TObjectSet& objects);
// The component's 3D bodies.
void CollectComponentBodies(const std::shared_ptr<IPCB_Component>& component, TInterfaceList& list);
// Every footprint (IPCB_LibComponent) of the library.
void CollectLibraryComponents(const std::shared_ptr<IPCB_Library>& library, TInterfaceList& list);
void CollectLibComponentPrimitives(const std::shared_ptr<IPCB_LibComponent>& footprint, const TObjectSet& objects,
                                   TInterfaceList& list);
void CollectLibComponentBodies(const std::shared_ptr<IPCB_LibComponent>& footprint, TInterfaceList& list);
// Only the primitives whose own V7 layer is the layer.
void CollectLibComponentPrimitivesOnLayer(TInterfaceList& list, const std::shared_ptr<IPCB_LibComponent>& footprint,
                                          const TObjectSet& objects, TV7_Layer layer);

// --- Filtered walks: appended ---
// The matches that count as selected.
void CollectSelectedPrimitives(const std::shared_ptr<IPCB_Board>& board, TInterfaceList& list,
                               const TObjectSet& objects, const TV6_LayerSet& layers);
void CollectSelectedLibPrimitivesOnLayer(const std::shared_ptr<IPCB_LibComponent>& footprint, const TObjectSet& objects,
                                         TV7_Layer layer, TInterfaceList& list);
// Off: CollectBoardPrimitives (cleared). On: CollectSelectedPrimitives (appended).
void CollectBoardPrimitivesExt(const std::shared_ptr<IPCB_Board>& board, TInterfaceList& list,
                               const TObjectSet& objects, bool selectedOnly, const TV6_LayerSet& layers);
// The regions on the split plane's layer that belong to polygons.
void CollectSplitPlaneRegions(const std::shared_ptr<IPCB_Board>& board, const std::shared_ptr<IPCB_SplitPlane>& plane,
                              TInterfaceList& list);
// The vias whose start layer's V6 number is at most the layer and whose stop layer's is at least it.
void CollectViasSpanningLayer(const std::shared_ptr<IPCB_Board>& board, TInterfaceList& list, TV6_Layer layer);

// --- Tests ---
bool IsSelectedPrimitive(const std::shared_ptr<IPCB_Primitive>& primitive);
bool BoardHasSelectedPrimitives(const std::shared_ptr<IPCB_Board>& board, const TObjectSet& objects,
                                const TV6_LayerSet& layers);
// Looks at the first object only.
bool BoardHasObjectsOnLayer(const std::shared_ptr<IPCB_Board>& board, const TObjectSet& objects, TV6_Layer layer);
bool BoardHasTearDrops(const std::shared_ptr<IPCB_Board>& board, const TV6_LayerSet& layers);
// A body whose model was read from a STEP file.
bool IsGenericModelBody(const std::shared_ptr<IPCB_ComponentBody>& body);
bool ComponentHasGenericModelBody(const std::shared_ptr<IPCB_Component>& component);
bool LibComponentHasGenericModelBody(const std::shared_ptr<IPCB_LibComponent>& footprint);
