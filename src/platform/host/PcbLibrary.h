#pragma once
// PCB libraries: footprints with their reference point, primitives and bodies, and the library's own
// board, which shows the footprint being edited.
#include <memory>
#include <string>

#include "platform/host/PcbComponents.h"
#include "platform/host/PcbIterators.h"

class IPCB_Board;

// A footprint of a library. Its location is its reference point: moving it leaves the primitives where
// they are. Its board is the library's board, which holds its primitives while it is the current one.
class IPCB_LibComponent : public IPCB_Group {
public:
    virtual std::string GetState_Pattern() const = 0;
    virtual void SetState_Pattern(const std::string& pattern) = 0;
};

class IPCB_Library {
public:
    virtual ~IPCB_Library() = default;
    // The library document's own board.
    virtual std::shared_ptr<IPCB_Board> Board() const = 0;
    // The footprint being edited; empty in an empty library.
    virtual std::shared_ptr<IPCB_LibComponent> GetState_CurrentComponent() const = 0;
    std::shared_ptr<IPCB_LibComponent> CurrentComponent() const { return GetState_CurrentComponent(); }
    // Takes a footprint made by the server into the library; the first one becomes the current one.
    virtual void RegisterComponent(std::shared_ptr<IPCB_LibComponent> footprint) = 0;
    // An iterator over the footprints, handed back here when the walk ends.
    virtual std::shared_ptr<IPCB_LibraryIterator> LibraryIterator_Create() = 0;
    virtual void LibraryIterator_Destroy(const std::shared_ptr<IPCB_LibraryIterator>& iterator) = 0;
};
