/*
 * Makes simulated board objects on request and logs how callers bracket their changes. Each
 * factory first checks what the simulation was told to refuse and gives null for it, so a caller's
 * handling of a missing object can be exercised. PreProcess and PostProcess share one depth
 * counter, and every call of either is recorded with the depth it leaves behind.
 */
#include "platform/host/sim/SimPcbServer.h"

#include "platform/host/sim/SimComponents.h"
#include "platform/host/sim/SimContour.h"
#include "platform/host/sim/SimLibrary.h"
#include "platform/host/sim/SimPrimitives.h"
#include "platform/host/sim/SimRules.h"
#include "platform/host/sim/SimShapes.h"

namespace sim {

void SimPcbServer::PreProcess()
{
    // Tested before the increment: the first open records {true, 1} and sets nothing, while a
    // second one without a close records {true, 2} and sets the flag.
    if (open_ > 0)
        nestingSeen_ = true;
    ++open_;
    batches_.push_back(SimBatchCall{true, open_});
}

void SimPcbServer::PostProcess()
{
    // A stray close leaves the depth at 0 and is still recorded, as {false, 0}.
    if (open_ == 0)
        unmatchedPostSeen_ = true;
    else
        --open_;
    batches_.push_back(SimBatchCall{false, open_});
}

namespace {

std::shared_ptr<SimObject> newObject(TObjectId kind)
{
    switch (kind) {
    case eArcObject: return SimArc::Create();
    case ePadObject: return SimPad::Create();
    case eViaObject: return SimVia::Create();
    case eTrackObject: return SimTrack::Create();
    case eTextObject: return SimText::Create();
    case eFillObject: return SimFill::Create();
    case eComponentObject: return SimComponent::Create();
    case ePolyObject: return SimPolygon::Create();
    case eRegionObject: return SimRegion::Create();
    case eComponentBodyObject: return SimComponentBody::Create();
    case eDimensionObject: return SimDimension::Create();
    case eSplitPlaneObject: return SimSplitPlane::Create();
    // To the caller an unlisted kind looks just like a refused one.
    default: return nullptr;
    }
}

}  // namespace

std::shared_ptr<IPCB_Primitive> SimPcbServer::PCBObjectFactory(TObjectId kind, TDimensionKind, TObjectCreationMode)
{
    if (refusedKinds_.count(kind) != 0)
        return nullptr;
    const auto object = newObject(kind);
    return object ? object->Handle() : nullptr;
}

std::shared_ptr<IPCB_Contour> SimPcbServer::PCBContourFactory()
{
    return refuseContours_ ? nullptr : std::make_shared<SimContour>();
}

std::shared_ptr<IPCB_Rule> SimPcbServer::PCBRuleFactory(TRuleKind kind)
{
    // Refusing eRuleObject blocks every rule kind at once; refusedRules_ blocks single kinds.
    if (refusedKinds_.count(eRuleObject) != 0 || refusedRules_.count(kind) != 0)
        return nullptr;
    return std::dynamic_pointer_cast<IPCB_Rule>(NewRule(kind)->Handle());
}

std::shared_ptr<IPCB_LibComponent> SimPcbServer::CreatePCBLibComp()
{
    if (refusedKinds_.count(eComponentObject) != 0)
        return nullptr;
    return SimLibComponent::Create();
}

}  // namespace sim
