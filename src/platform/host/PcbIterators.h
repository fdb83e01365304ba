#pragma once
// The host's iterators over a board, an area of a board, the members of a component or footprint, and
// the footprints of a library. Each is made by its owner and handed back to that owner for
// destruction (BoardIterator_Destroy, SpatialIterator_Destroy, GroupIterator_Destroy,
// LibraryIterator_Destroy); an iterator that is never handed back stays alive in the host.
//
// A walk sets its filters, takes FirstPCBObject, then NextPCBObject until the empty handle. Objects
// come in board order (the order in which they joined the board). A filter that is never set takes everything: every kind,
// every layer and, for a board iterator, objects inside components too.
#include <memory>

#include "platform/host/PcbLayers.h"
#include "platform/host/PcbPrimitives.h"
#include "platform/host/PcbTypes.h"

// Which objects a board iterator yields: all of them, or only those that belong to no component.
enum TIterationMethod { eProcessAll, eProcessFree };

// What every iterator over primitives filters by.
class IPCB_AbstractIterator {
public:
    virtual ~IPCB_AbstractIterator() = default;
    // Only objects of these kinds.
    virtual void AddFilter_ObjectSet(const TObjectSet& objects) = 0;
    // Only objects on at least one of these layers, as each object counts its layers: a pad on the
    // multi-layer is on every copper layer, a via on the copper layers of its span.
    virtual void AddFilter_LayerSet(const TV6_LayerSet& layers) = 0;
    // Objects on any layer, also on none (drops a layer set given before).
    virtual void AddFilter_AllLayers() = 0;
    // The first object that passes the filters; the empty handle when none does.
    virtual std::shared_ptr<IPCB_Primitive> FirstPCBObject() = 0;
    // The next one; the empty handle after the last.
    virtual std::shared_ptr<IPCB_Primitive> NextPCBObject() = 0;
};

// Over every object of a board.
class IPCB_BoardIterator : public IPCB_AbstractIterator {
public:
    virtual void AddFilter_Method(TIterationMethod method) = 0;
};

// Over the objects of a board whose bounding rectangle touches an area (its edges count).
class IPCB_SpatialIterator : public IPCB_AbstractIterator {
public:
    // The area's corners in internal units, in either order.
    virtual void AddFilter_Area(TCoord x1, TCoord y1, TCoord x2, TCoord y2) = 0;
};

// Over the members of a component or footprint; those of a group on no board come in the order they
// joined it.
class IPCB_GroupIterator : public IPCB_AbstractIterator {};

// Over the footprints of a library, in the order the library holds them. It yields them once told
// which: SetState_FilterAll takes every footprint.
class IPCB_LibraryIterator {
public:
    virtual ~IPCB_LibraryIterator() = default;
    virtual void SetState_FilterAll() = 0;
    // Footprints (IPCB_LibComponent) as primitives; the empty handle after the last.
    virtual std::shared_ptr<IPCB_Primitive> FirstPCBObject() = 0;
    virtual std::shared_ptr<IPCB_Primitive> NextPCBObject() = 0;
};
