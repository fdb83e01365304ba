#pragma once
// The schematic editor's objects, as far as the Messages panel's cross-probing entries use them.
// Coordinates are the schematic's own units.
#include <memory>
#include <string>

#include "platform/host/PcbTypes.h"

struct TLocation {
    TCoord X = 0;
    TCoord Y = 0;
};

class ISch_Document {
public:
    virtual ~ISch_Document() = default;
    // The sheet's full file name.
    virtual std::string GetState_DocumentName() const = 0;
};

class ISch_Component {
public:
    virtual ~ISch_Component() = default;
    virtual TCoordRect BoundingRectangle() const = 0;
    // The sheet the component is placed on; empty for a free object.
    virtual std::shared_ptr<ISch_Document> OwnerDocument() const = 0;
};

class ISch_Parameter {
public:
    virtual ~ISch_Parameter() = default;
    virtual TLocation GetState_Location() const = 0;
    // The sheet that holds the parameter; empty for a free object.
    virtual std::shared_ptr<ISch_Document> OwnerDocument() const = 0;
};
