#pragma once
// Component bodies as outline lists, and back. Reading turns each body on a layer into one list named
// with the body's identifier (an unnamed body gets a generated name, written back into it, so that the
// list finds its body again); making and updating takes such lists, and model files, back into bodies
// of footprints and components.
//
// Lengths are internal units (10000 to the mil); list values go to the host rounded, halves to even.
// A generated name is the kind's prefix and the body's position among the layer's bodies, or, when
// another body of the layer already holds that name, the next number that no body of the layer holds.
#include <memory>
#include <string>
#include <unordered_set>

#include "geometry/OutlineList.h"
#include "pcb/InterfaceList.h"
#include "platform/host/PcbBoard.h"
#include "platform/host/PcbComponents.h"
#include "platform/host/PcbLibrary.h"

inline constexpr const char* kBodyExtrudePrefix = "BodyExtrude_";
inline constexpr const char* kBodyCylinderPrefix = "BodyCylinder_";
inline constexpr const char* kBodySpherePrefix = "BodySphere_";
inline constexpr const char* kExceptionAddingBodyText = "Exception adding Body : ";

// The identifiers the bodies of one layer hold; generated names join it as they are given.
using TBodyNames = std::unordered_set<std::string>;

// --- Bodies to outline lists (ComponentBodyLists.cpp) ---
// The identifiers the bodies of the list hold.
TBodyNames BodyIdentifiers(const TInterfaceList& bodies);
// The component bodies on the V7 layer, in board order (cleared).
void CollectBodiesOnLayer(const std::shared_ptr<IPCB_Board>& board, TV7_Layer layer, TInterfaceList& bodies);
// One list per body on the layer appended; a body that gives no element adds no list.
void BodiesOnLayerToOutlineLists(const std::shared_ptr<IPCB_Board>& board, TV7_Layer layer, TOutlineLists& lists);
// Without `taken`, the names held on the body's layer are read from its board when a name is generated.
void AssignExtrudedBodyListData(const std::shared_ptr<IPCB_ComponentBody>& body, int n, TBoardOutlineObjectList& list,
                                TBodyNames* taken = nullptr);
// The list holds the body's outline; it becomes one etCylinder (etSphere) element. -1, with the outline
// left unnamed, when the outline is not a rectangle (square) within 1 mil.
int CylinderBodyToOutline(const std::shared_ptr<IPCB_ComponentBody>& body, int n, TBoardOutlineObjectList& list,
                          TBodyNames* taken = nullptr);
int SphereBodyToOutline(const std::shared_ptr<IPCB_ComponentBody>& body, int n, TBoardOutlineObjectList& list,
                        TBodyNames* taken = nullptr);
// Names the list "Generic_<n>_<model file name>" and puts the marker element ahead of the outline.
void GenericBodyToOutline(const std::shared_ptr<IPCB_ComponentBody>& body, int n, TBoardOutlineObjectList& list);
void AssignBodyHeightAndColour(const std::shared_ptr<IPCB_ComponentBody>& body, TBoardOutlineObjectList& list);

// --- Bodies from model files and lists (ComponentBodyCreators.cpp) ---
// The current library's footprint being edited; empty without either.
std::shared_ptr<IPCB_LibComponent> GetCurrentLibComponent();
std::shared_ptr<IPCB_ComponentBody> GetGenericModelBodyOfComponent(const std::shared_ptr<IPCB_Component>& component);
void RemoveBodyFromComponent(const std::shared_ptr<IPCB_Component>& component,
                             const std::shared_ptr<IPCB_ComponentBody>& body);
// Removes the first generic-model body; true when none is left.
bool RemoveGenericModelBodyFromComponent(const std::shared_ptr<IPCB_Component>& component);
// A body with the file's model, added to the component's board and the component; empty, with nothing
// added, when the file is missing or does not load as a model.
std::shared_ptr<IPCB_ComponentBody> AddModelFileBodyToComponent(const std::shared_ptr<IPCB_Component>& component,
                                                                const std::string& fileName);
std::shared_ptr<IPCB_ComponentBody> AddModelFileBodyToComponentRotX90(const std::shared_ptr<IPCB_Component>& component,
                                                                      const std::string& fileName);
std::shared_ptr<IPCB_ComponentBody> AddModelFileBodyToLibComponent(const std::shared_ptr<IPCB_LibComponent>& footprint,
                                                                   const std::string& fileName);
// Each changes only a body of its kind whose identifier equals the list's name exactly.
void UpdateExtrudedBodyFromList(const std::shared_ptr<IPCB_ComponentBody>& body, const TBoardOutlineObjectList& list);
void UpdateCylinderBodyFromList(const std::shared_ptr<IPCB_ComponentBody>& body, const TBoardOutlineObjectList& list);
void UpdateSphereBodyFromList(const std::shared_ptr<IPCB_ComponentBody>& body, const TBoardOutlineObjectList& list);
// Each gives the new body, taken by the footprint, or empty when none was made.
std::shared_ptr<IPCB_ComponentBody> CreateExtrudedBodyFromList(const std::shared_ptr<IPCB_LibComponent>& footprint,
                                                               const TBoardOutlineObjectList& list);
std::shared_ptr<IPCB_ComponentBody> CreateCylinderBodyFromList(const std::shared_ptr<IPCB_LibComponent>& footprint,
                                                               const TBoardOutlineObjectList& list);
std::shared_ptr<IPCB_ComponentBody> CreateSphereBodyFromList(const std::shared_ptr<IPCB_LibComponent>& footprint,
                                                             const TBoardOutlineObjectList& list);
