/*
 * Holds fixed answers for the schematic host interfaces: each object is filled through its
 * constructor and has no setter, so its position, name and sheet stay as given. Components and
 * parameters share ownership of their sheet, which keeps no link back to them, so no ownership
 * cycle arises.
 */
#pragma once
// The simulated schematic objects: a sheet with its file name, and components and parameters on it.
#include <memory>
#include <string>
#include <utility>

#include "platform/host/SchObjects.h"

namespace sim {

class SimSchDocument : public ISch_Document {
public:
    explicit SimSchDocument(std::string documentName) : documentName_(std::move(documentName)) {}
    std::string GetState_DocumentName() const override { return documentName_; }

private:
    std::string documentName_;
};

class SimSchComponent : public ISch_Component {
public:
    SimSchComponent(TCoordRect bounds, std::shared_ptr<ISch_Document> owner) : bounds_(bounds), owner_(std::move(owner)) {}
    TCoordRect BoundingRectangle() const override { return bounds_; }
    // Empty when the component was built without a sheet, so test the handle before asking it for
    // the document name.
    std::shared_ptr<ISch_Document> OwnerDocument() const override { return owner_; }

private:
    TCoordRect bounds_;
    std::shared_ptr<ISch_Document> owner_;
};

class SimSchParameter : public ISch_Parameter {
public:
    SimSchParameter(TLocation location, std::shared_ptr<ISch_Document> owner) : location_(location), owner_(std::move(owner)) {}
    TLocation GetState_Location() const override { return location_; }
    std::shared_ptr<ISch_Document> OwnerDocument() const override { return owner_; }

private:
    TLocation location_;
    std::shared_ptr<ISch_Document> owner_;
};

}  // namespace sim
