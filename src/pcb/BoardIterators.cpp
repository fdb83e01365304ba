/*
 * Carries out each collecting walk in the same steps: get an iterator from its owner, hold it in
 * an IteratorLease, set the filters, and let walk pass the objects to a visitor. walkBoard and
 * walkGroup hold these steps for boards and for groups (components and footprints); the area and
 * library walks spell them out because their iterators come from other calls. The visitor decides
 * what happens: appendTo gathers everything, while a yes/no test can end the walk by returning
 * false. Further conditions, such as selection or a via's span, are applied afterwards to a
 * collected list.
 */
#include "pcb/BoardIterators.h"

#include <functional>
#include <utility>

namespace {

// Hands an iterator back to its owner when the walk ends, however it ends.
template <class Iterator, class Destroy>
class IteratorLease {
public:
    // Takes over the duty to hand the iterator back. An empty handle is accepted; the caller tests
    // for it through operator bool before using the lease.
    IteratorLease(std::shared_ptr<Iterator> iterator, Destroy destroy)
        : iterator_(std::move(iterator)), destroy_(std::move(destroy))
    {
    }
    ~IteratorLease()
    {
        if (iterator_)
            destroy_(iterator_);
    }
    // A copy would hand the same iterator back twice. Deleting the copy also leaves the type
    // without a move, so a lease stays in the scope that made it.
    IteratorLease(const IteratorLease&) = delete;
    IteratorLease& operator=(const IteratorLease&) = delete;

    Iterator* operator->() const { return iterator_.get(); }
    Iterator& operator*() const { return *iterator_; }
    explicit operator bool() const { return iterator_ != nullptr; }

private:
    std::shared_ptr<Iterator> iterator_;
    Destroy destroy_;
};

// Deduces the type of the destroy lambda. The returned lease is built directly in the caller's
// variable, which C++17 guarantees and a type without copy or move needs.
template <class Iterator, class Destroy>
IteratorLease<Iterator, Destroy> lease(std::shared_ptr<Iterator> iterator, Destroy destroy)
{
    return IteratorLease<Iterator, Destroy>(std::move(iterator), std::move(destroy));
}

// From the first object to the empty handle; visit returns false to stop.
template <class Lease, class Visit>
void walk(const Lease& iterator, Visit&& visit)
{
    // The lease must be non-empty and its filters already set, because the walk starts with this
    // call.
    for (auto object = iterator->FirstPCBObject(); object; object = iterator->NextPCBObject())
        if (!visit(object))
            return;
}

// The board must not be empty; callers test it first. The destroy lambda keeps only a reference to
// `board`, which is enough because the lease ends before this function returns.
template <class Visit>
void walkBoard(const std::shared_ptr<IPCB_Board>& board, const TObjectSet& objects, const TV6_LayerSet& layers,
               TIterationMethod method, Visit&& visit)
{
    const auto iterator = lease(board->BoardIterator_Create(),
                                [&board](const auto& it) { board->BoardIterator_Destroy(it); });
    if (!iterator)
        return;
    iterator->AddFilter_ObjectSet(objects);
    iterator->AddFilter_LayerSet(layers);
    iterator->AddFilter_Method(method);
    walk(iterator, std::forward<Visit>(visit));
}

// setLayers sets the layer filter; without it the iterator keeps its own.
template <class Visit>
void walkGroup(const std::shared_ptr<IPCB_Group>& group, const TObjectSet& objects,
               const std::function<void(IPCB_GroupIterator&)>& setLayers, Visit&& visit)
{
    const auto iterator = lease(group->GroupIterator_Create(),
                                [&group](const auto& it) { group->GroupIterator_Destroy(it); });
    if (!iterator)
        return;
    iterator->AddFilter_ObjectSet(objects);
    if (setLayers)
        setLayers(*iterator);
    walk(iterator, std::forward<Visit>(visit));
}

// Appends every object the walk yields.
auto appendTo(TInterfaceList& list)
{
    // The visitor holds a reference, so `list` must outlive the walk. The constant true makes the
    // walk run to its end.
    return [&list](const std::shared_ptr<IPCB_Primitive>& object) {
        list.push_back(object);
        return true;
    };
}

void appendSelected(const TInterfaceList& found, TInterfaceList& list)
{
    for (const auto& primitive : found)
        if (IsSelectedPrimitive(primitive))
            list.push_back(primitive);
}

}  // namespace

TV6_LayerSet BodyLayerSet() { return TV6_LayerSet::Range(eV6_TopLayer, eV6_ConnectLayer); }

TObjectSet TearDropObjectSet() { return TObjectSet{eArcObject, eTrackObject}; }

// --- board walks ---

void CollectBoardPrimitives(const std::shared_ptr<IPCB_Board>& board, TInterfaceList& list, const TObjectSet& objects,
                            const TV6_LayerSet& layers)
{
    if (!board)
        return;
    // Cleared only once the board is known to exist, yet before the iterator is created: when the
    // host gives no iterator, the list ends up empty, not unchanged.
    list.clear();
    walkBoard(board, objects, layers, eProcessAll, appendTo(list));
}

void CollectFreeBoardPrimitives(const std::shared_ptr<IPCB_Board>& board, TInterfaceList& list,
                                const TObjectSet& objects, const TV6_LayerSet& layers)
{
    if (!board)
        return;
    list.clear();
    walkBoard(board, objects, layers, eProcessFree, appendTo(list));
}

void CollectPrimitivesInArea(const std::shared_ptr<IPCB_Board>& board, TInterfaceList& list, const TObjectSet& objects,
                             const TV6_LayerSet& layers, TCoord x1, TCoord y1, TCoord x2, TCoord y2)
{
    if (!board)
        return;
    list.clear();
    const auto iterator = lease(board->SpatialIterator_Create(),
                                [&board](const auto& it) { board->SpatialIterator_Destroy(it); });
    if (!iterator)
        return;
    // The spatial iterator is given no iteration method, so nothing here separates free primitives
    // from those in components.
    iterator->AddFilter_Area(x1, y1, x2, y2);
    iterator->AddFilter_ObjectSet(objects);
    iterator->AddFilter_LayerSet(layers);
    walk(iterator, appendTo(list));
}

// --- component, footprint and library walks ---

void CollectComponentPrimitives(const std::shared_ptr<IPCB_Component>& component, TInterfaceList& list,
                                const TObjectSet& objects, const TV6_LayerSet& layers)
{
    if (!component)
        return;
    list.clear();
    walkGroup(component, objects, [&layers](IPCB_GroupIterator& it) { it.AddFilter_LayerSet(layers); }, appendTo(list));
}

void CollectComponentPrimitivesAllLayers(const std::shared_ptr<IPCB_Component>& component, TInterfaceList& list,
                                         const TObjectSet& objects)
{
    if (!component)
        return;
    list.clear();
    walkGroup(component, objects, [](IPCB_GroupIterator& it) { it.AddFilter_AllLayers(); }, appendTo(list));
}

void CollectComponentBodies(const std::shared_ptr<IPCB_Component>& component, TInterfaceList& list)
{
    CollectComponentPrimitives(component, list, TObjectSet{eComponentBodyObject}, BodyLayerSet());
}

void CollectLibraryComponents(const std::shared_ptr<IPCB_Library>& library, TInterfaceList& list)
{
    if (!library)
        return;
    list.clear();
    const auto iterator = lease(library->LibraryIterator_Create(),
                                [&library](const auto& it) { library->LibraryIterator_Destroy(it); });
    if (!iterator)
        return;
    iterator->SetState_FilterAll();
    walk(iterator, appendTo(list));
}

void CollectLibComponentPrimitives(const std::shared_ptr<IPCB_LibComponent>& footprint, const TObjectSet& objects,
                                   TInterfaceList& list)
{
    if (!footprint)
        return;
    list.clear();
    // The empty braces mean no layer setter, so the footprint's primitives come back under the
    // group iterator's own layer setting.
    walkGroup(footprint, objects, {}, appendTo(list));
}

void CollectLibComponentBodies(const std::shared_ptr<IPCB_LibComponent>& footprint, TInterfaceList& list)
{
    CollectLibComponentPrimitives(footprint, TObjectSet{eComponentBodyObject}, list);
}

void CollectLibComponentPrimitivesOnLayer(TInterfaceList& list, const std::shared_ptr<IPCB_LibComponent>& footprint,
                                          const TObjectSet& objects, TV7_Layer layer)
{
    if (!footprint)
        return;
    list.clear();
    walkGroup(footprint, objects, {}, [&](const std::shared_ptr<IPCB_Primitive>& object) {
        // The layer is compared here as a V7 value, as the layer sets of the other walks hold V6
        // layers. A miss also returns true, since false would end the walk before later matches.
        if (object->GetState_V7Layer() == layer)
            list.push_back(object);
        return true;
    });
}

// --- filtered walks ---

void CollectSelectedPrimitives(const std::shared_ptr<IPCB_Board>& board, TInterfaceList& list,
                               const TObjectSet& objects, const TV6_LayerSet& layers)
{
    if (!board)
        return;
    // A separate list is needed because CollectBoardPrimitives clears the one it is given, while
    // this routine must keep what the caller already has in `list`.
    TInterfaceList found;
    CollectBoardPrimitives(board, found, objects, layers);
    appendSelected(found, list);
}

void CollectSelectedLibPrimitivesOnLayer(const std::shared_ptr<IPCB_LibComponent>& footprint, const TObjectSet& objects,
                                         TV7_Layer layer, TInterfaceList& list)
{
    if (!footprint)
        return;
    TInterfaceList found;
    CollectLibComponentPrimitivesOnLayer(found, footprint, objects, layer);
    appendSelected(found, list);
}

void CollectBoardPrimitivesExt(const std::shared_ptr<IPCB_Board>& board, TInterfaceList& list,
                               const TObjectSet& objects, bool selectedOnly, const TV6_LayerSet& layers)
{
    // A caller that reuses one list across calls must clear it itself for the selected case, or
    // earlier entries remain.
    if (selectedOnly)
        CollectSelectedPrimitives(board, list, objects, layers);
    else
        CollectBoardPrimitives(board, list, objects, layers);
}

void CollectSplitPlaneRegions(const std::shared_ptr<IPCB_Board>& board, const std::shared_ptr<IPCB_SplitPlane>& plane,
                              TInterfaceList& list)
{
    if (!board || !plane)
        return;
    TInterfaceList found;
    // The plane's V7 layer is converted because the board walk filters by V6 layers. Regions on
    // that layer that belong to no polygon are collected too and dropped by the test below.
    CollectBoardPrimitives(board, found, TObjectSet{eRegionObject}, TV6_LayerSet{LayerToV6(plane->GetState_V7Layer())});
    for (const auto& item : found) {
        const auto region = std::dynamic_pointer_cast<IPCB_Region>(item);
        if (region && region->GetState_InPolygon())
            list.push_back(item);
    }
}

void CollectViasSpanningLayer(const std::shared_ptr<IPCB_Board>& board, TInterfaceList& list, TV6_Layer layer)
{
    if (!board)
        return;
    TInterfaceList found;
    // Vias are asked for on the multi-layer only; the layers they reach are read from their start
    // and stop layers.
    CollectBoardPrimitives(board, found, TObjectSet{eViaObject}, TV6_LayerSet{eV6_MultiLayer});
    for (const auto& item : found) {
        const auto via = std::dynamic_pointer_cast<IPCB_Via>(item);
        if (!via)
            continue;
        const auto start = via->StartLayer();
        const auto stop = via->StopLayer();
        // Both ends count as spanned: a via from V6 layer 1 to 4 is taken for layers 1, 3 and 4
        // but not for 5. A via lacking either layer object is left out.
        if (start && stop && start->V6_LayerID() <= layer && stop->V6_LayerID() >= layer)
            list.push_back(item);
    }
}

// --- tests ---

bool IsSelectedPrimitive(const std::shared_ptr<IPCB_Primitive>& primitive)
{
    // These exclusions come before the selection tests, so neither the primitive's own selection
    // nor its component's can bring a keepout or polygon member back in.
    if (!primitive || primitive->GetState_IsKeepout() || primitive->GetState_InPolygon())
        return false;
    if (primitive->GetState_Selected())
        return true;
    if (!primitive->GetState_InComponent())
        return false;
    const auto component = primitive->Component();
    return component && component->GetState_Selected();
}

bool BoardHasSelectedPrimitives(const std::shared_ptr<IPCB_Board>& board, const TObjectSet& objects,
                                const TV6_LayerSet& layers)
{
    if (!board)
        return false;
    TInterfaceList found;
    // Everything is collected first, so the early exit below saves selection tests but not the
    // walk.
    CollectBoardPrimitives(board, found, objects, layers);
    for (const auto& primitive : found)
        if (IsSelectedPrimitive(primitive))
            return true;
    return false;
}

bool BoardHasObjectsOnLayer(const std::shared_ptr<IPCB_Board>& board, const TObjectSet& objects, TV6_Layer layer)
{
    if (!board)
        return false;
    bool found = false;
    // The visitor ignores the object itself: being called at all proves that there is one, and
    // returning false ends the walk.
    walkBoard(board, objects, TV6_LayerSet{layer}, eProcessAll, [&found](const auto&) {
        found = true;
        return false;
    });
    return found;
}

bool BoardHasTearDrops(const std::shared_ptr<IPCB_Board>& board, const TV6_LayerSet& layers)
{
    if (!board)
        return false;
    bool found = false;
    walkBoard(board, TearDropObjectSet(), layers, eProcessAll, [&found](const std::shared_ptr<IPCB_Primitive>& object) {
        // Overwritten for each object, but the walk stops at the first true, so the final value is
        // true exactly when a tear-drop was met.
        found = object->GetState_TearDrop();
        return !found;
    });
    return found;
}

bool IsGenericModelBody(const std::shared_ptr<IPCB_ComponentBody>& body)
{
    if (!body)
        return false;
    const auto model = body->Model();
    return model && model->GetState_ModelType() == e3DModelType_Generic;
}

namespace {

bool anyGenericModelBody(const TInterfaceList& bodies)
{
    // An item that is no component body casts to an empty handle, for which IsGenericModelBody
    // gives false.
    for (const auto& item : bodies)
        if (IsGenericModelBody(std::dynamic_pointer_cast<IPCB_ComponentBody>(item)))
            return true;
    return false;
}

}  // namespace

bool ComponentHasGenericModelBody(const std::shared_ptr<IPCB_Component>& component)
{
    TInterfaceList bodies;
    // An empty component leaves `bodies` empty, so the answer is false without a check of its own
    // here.
    CollectComponentPrimitives(component, bodies, TObjectSet{eComponentBodyObject}, BodyLayerSet());
    return anyGenericModelBody(bodies);
}

bool LibComponentHasGenericModelBody(const std::shared_ptr<IPCB_LibComponent>& footprint)
{
    TInterfaceList bodies;
    // Footprint bodies are collected without the BodyLayerSet filter that the component version
    // applies.
    CollectLibComponentBodies(footprint, bodies);
    return anyGenericModelBody(bodies);
}
