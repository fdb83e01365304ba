/*
 * Makes, updates and removes 3D bodies of components and footprints, from model files or from
 * outline lists. Each creator builds a body, gets a model from the body's own factory, sets the
 * model's state, and adds the body to its owner only once the model exists, so a failed model
 * leaves nothing behind. Updates touch a body only when its model kind and identifier match the
 * list. Scope guards close modify messages and restore the footprint's reference point on every
 * way out, including exceptions.
 */
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "pcb/BoardIterators.h"
#include "pcb/BoardModify.h"
#include "pcb/ComponentBodies.h"
#include "pcb/ProcessWrappers.h"
#include "pcb/ShapePlacers.h"
#include "pcb/detail/PlacerSupport.h"
#include "platform/host/Client.h"
#include "platform/host/PcbServer.h"
#include "platform/vcl/Dialogs.h"
#include "rtl/Paths.h"
#include "rtl/ScopeGuard.h"

using pcb_detail::Coord;

namespace {

constexpr int kBoardMessagePrimitiveAdded = 2;

// The primitive's modify messages around a scope, the closing one also when the host raises.
auto modifyBracket(std::shared_ptr<IPCB_Primitive> primitive)
{
    // The opening message goes out at once and the closing one when the returned guard dies.
    // Callers must keep the guard in a named variable, since a discarded result would close the
    // modification before any change is made.
    BeginPrimitiveModify(primitive);
    return rtl::ScopeGuard([primitive = std::move(primitive)] { EndPrimitiveModify(primitive); });
}

// Puts the footprint's reference point back when the scope ends, also when the host raises.
auto referencePointRestore(std::shared_ptr<IPCB_LibComponent> footprint)
{
    // The position is read before the pointer moves into the guard. The guard shares ownership of
    // the footprint, so it can still write the position back at scope end.
    const TCoord x = footprint->GetState_XLocation();
    const TCoord y = footprint->GetState_YLocation();
    return rtl::ScopeGuard([footprint = std::move(footprint), x, y] {
        footprint->SetState_XLocation(x);
        footprint->SetState_YLocation(y);
    });
}

std::shared_ptr<IPCB_ComponentBody> NewBody() { return pcb_detail::NewPrimitive<IPCB_ComponentBody>(eComponentBodyObject); }

// A body carrying the file's model in the state given; empty when no body is made or the file does not
// load, so that nothing without a model is ever added.
std::shared_ptr<IPCB_ComponentBody> BodyWithModelFile(const std::string& fileName, double rotX)
{
    auto body = NewBody();
    if (!body)
        return nullptr;
    const auto model = body->ModelFactory_FromFilename(fileName, false);
    if (!model)
        return nullptr;
    // Only the X rotation varies between callers; the other two rotations and the vertical offset
    // are zero.
    model->SetState(rotX, 0, 0, 0);
    body->SetModel(model);
    return body;
}

std::shared_ptr<IPCB_ComponentBody> AddModelFileBody(const std::shared_ptr<IPCB_Component>& component,
                                                     const std::string& fileName, double rotX)
{
    auto body = BodyWithModelFile(fileName, rotX);
    if (!body)
        return nullptr;
    // A component that is on no board still gets the body; just the board step is skipped.
    if (const auto board = component->Board())
        board->AddPCBObject(body);
    component->AddPCBObject(body);
    return body;
}

bool Matches(const std::shared_ptr<IPCB_ComponentBody>& body, const TBoardOutlineObjectList& list, T3DModelType kind)
{
    if (!body)
        return false;
    // A body without a model never matches. Names are compared exactly, so a list read from one
    // body does not change another one that merely has the same kind.
    const auto model = body->Model();
    return model && model->GetState_ModelType() == kind && body->GetState_Identifier() == list.fListName;
}

bool FirstElementIs(const TBoardOutlineObjectList& list, TElementType kind)
{
    // The count is tested first because record 0 must not be read from an empty list.
    return list.Count() > 0 && list.GetRecord(0)->FElement == kind;
}

// A colour with its top bit set counts as negative: 0xFF00000F, for example, becomes -16777201 as
// a signed 32-bit value.
bool IsNegative(rtl::TColor colour) { return static_cast<std::int32_t>(colour) < 0; }

void UpdateColour(const std::shared_ptr<IPCB_ComponentBody>& body, const TBoardOutlineObjectList& list)
{
    const rtl::TColor current = body->GetBodyColor3D();
    // Equal ordinary colours cause no write. When either colour is negative the write happens even
    // if both are equal.
    if (current != list.fColour || IsNegative(current) || IsNegative(list.fColour))
        body->SetBodyColor3D(list.fColour);
}

void UpdateColourOnly(const std::shared_ptr<IPCB_ComponentBody>& body, const TBoardOutlineObjectList& list)
{
    const auto modify = modifyBracket(body);
    UpdateColour(body, list);
}

// The body takes its model, colour and name from the list and joins the footprint.
void FinishSimpleBody(const std::shared_ptr<IPCB_LibComponent>& footprint,
                      const std::shared_ptr<IPCB_ComponentBody>& body, const std::shared_ptr<IPCB_Model>& model,
                      const TBoardOutlineObjectList& list)
{
    // The body is complete before the footprint takes it, so it joins with its model, colour and
    // name already set.
    body->SetModel(model);
    body->SetBodyColor3D(list.fColour);
    body->SetState_Identifier(list.fListName);
    footprint->AddPCBObject(body);
}

struct CylinderPlacement {
    // While this is false the caller leaves the footprint's reference point alone, and dz stays 0.
    bool moves = false;
    TCoord x = 0, y = 0, dz = 0;
};

// Where the reference point goes so that the host's cylinder lands on the list's centre.
CylinderPlacement PlaceCylinder(const TOutlineObject& first, const TBoardOutlineObjectList& list)
{
    const double r = first.FRad, h = first.fWidthOrHeight, xc = first.FXC, yc = first.FYC, off = list.fOffSet;
    // Both centre coordinates must lie within one internal unit of zero to count as being at the
    // origin.
    const bool atOrigin = std::fabs(xc) <= 1 && std::fabs(yc) <= 1;
    const std::string& plane = list.fBodyBasePlaneId;
    // With r = 100000 and a centre of (200000, 50000), the reference point goes to x = 300000 and
    // y = 50000.
    if (plane == "xy")
        return atOrigin ? CylinderPlacement{true, Coord(r), Coord(r), Coord(off)}
                        : CylinderPlacement{true, Coord(r + xc), Coord(r - yc), Coord(off)};
    if (plane == "xz")
        return atOrigin ? CylinderPlacement{true, Coord(r), Coord(h / 2), Coord(off)}
                        : CylinderPlacement{true, Coord(r - xc), Coord(h / 2 + yc), Coord(off)};
    // On this plane the offset changes sign: an offset of 20000 gives a dz of -20000.
    if (plane == "yz")
        return atOrigin ? CylinderPlacement{true, Coord(r), Coord(h / 2), Coord(-off)}
                        : CylinderPlacement{true, Coord(h / 2 + xc), Coord(r - yc), Coord(-off)};
    // A plane name other than these three moves nothing, and the cylinder is then created with the
    // reference point where it was.
    return {};
}

}  // namespace

std::shared_ptr<IPCB_LibComponent> GetCurrentLibComponent()
{
    const auto server = GetPcbServerInterface();
    const auto library = server ? server->GetCurrentPCBLibrary() : nullptr;
    return library ? library->GetState_CurrentComponent() : nullptr;
}

std::shared_ptr<IPCB_ComponentBody> GetGenericModelBodyOfComponent(const std::shared_ptr<IPCB_Component>& component)
{
    TInterfaceList bodies;
    CollectComponentBodies(component, bodies);
    for (const auto& item : bodies)
        if (auto body = std::dynamic_pointer_cast<IPCB_ComponentBody>(item); IsGenericModelBody(body))
            return body;
    return nullptr;
}

void RemoveBodyFromComponent(const std::shared_ptr<IPCB_Component>& component,
                             const std::shared_ptr<IPCB_ComponentBody>& body)
{
    const auto modify = modifyBracket(component);
    if (!body)
        return;
    // The body leaves the component first and then the board, if there is one. The caller's
    // pointer keeps the object alive through both steps.
    component->RemovePCBObject(body);
    if (const auto board = component->Board())
        board->RemovePCBObject(body);
}

bool RemoveGenericModelBodyFromComponent(const std::shared_ptr<IPCB_Component>& component)
{
    {
        // The inner block ends this bracket before the component is searched again.
        // RemoveBodyFromComponent opens its own bracket, so the two nest. One call removes one
        // body at most: with two generic bodies the first call returns false and the second
        // returns true.
        const auto modify = modifyBracket(component);
        if (const auto body = GetGenericModelBodyOfComponent(component))
            RemoveBodyFromComponent(component, body);
    }
    return !GetGenericModelBodyOfComponent(component);
}

std::shared_ptr<IPCB_ComponentBody> AddModelFileBodyToComponent(const std::shared_ptr<IPCB_Component>& component,
                                                                const std::string& fileName)
{
    // Tested before the bracket opens, so a missing component or file sends no modify messages.
    if (!component || !rtl::PathExists(fileName))
        return nullptr;
    const auto modify = modifyBracket(component);
    return AddModelFileBody(component, fileName, 0);
}

std::shared_ptr<IPCB_ComponentBody> AddModelFileBodyToComponentRotX90(const std::shared_ptr<IPCB_Component>& component,
                                                                      const std::string& fileName)
{
    if (!component || !rtl::PathExists(fileName))
        return nullptr;
    // The 90 is the model's rotation about X, in degrees; otherwise the body is built and added by
    // the same helper as the unrotated one.
    return AddModelFileBody(component, fileName, 90);
}

std::shared_ptr<IPCB_ComponentBody> AddModelFileBodyToLibComponent(const std::shared_ptr<IPCB_LibComponent>& footprint,
                                                                   const std::string& fileName)
{
    if (!footprint || !rtl::PathExists(fileName))
        return nullptr;
    std::shared_ptr<IPCB_ComponentBody> body;
    try {
        // Batch and bracket live inside the try block, so both are closed, the bracket first,
        // before the zoom runs on either path.
        PcbBatch batch;
        const auto modify = modifyBracket(footprint);
        body = BodyWithModelFile(fileName, 0);
        if (body) {
            if (const auto board = footprint->Board())
                board->AddPCBObject(body);
            footprint->AddPCBObject(body);
        }
    } catch (...) {
        // The view is refreshed after a failure as well, and the exception then goes on to the
        // caller.
        RunPcbZoomBoard();
        throw;
    }
    RunPcbZoomBoard();
    return body;
}

void UpdateExtrudedBodyFromList(const std::shared_ptr<IPCB_ComponentBody>& body, const TBoardOutlineObjectList& list)
{
    if (!Matches(body, list, e3DModelType_Extruded))
        return;
    const auto modify = modifyBracket(body);
    // The list keeps the body's own height and its offset apart, while the host wants the top: a
    // height of 500000 with an offset of 100000 gives an overall height of 600000 and a standoff
    // of 100000. This reverses the subtraction in AssignBodyHeightAndColour. Each value is written
    // only if it differs after rounding.
    const TCoord overall = Coord(list.fBodyHeight + list.fOffSet);
    if (overall != body->GetOverallHeight())
        body->SetOverallHeight(overall);
    const TCoord standoff = Coord(list.fOffSet);
    if (standoff != body->GetStandoffHeight())
        body->SetStandoffHeight(standoff);
    UpdateColour(body, list);
}

void UpdateCylinderBodyFromList(const std::shared_ptr<IPCB_ComponentBody>& body, const TBoardOutlineObjectList& list)
{
    // Only the colour follows the list here; radius, height and position of an existing cylinder
    // stay as they are.
    if (FirstElementIs(list, etCylinder) && Matches(body, list, e3DModelType_Cylinder))
        UpdateColourOnly(body, list);
}

void UpdateSphereBodyFromList(const std::shared_ptr<IPCB_ComponentBody>& body, const TBoardOutlineObjectList& list)
{
    if (FirstElementIs(list, etSphere) && Matches(body, list, e3DModelType_Sphere))
        UpdateColourOnly(body, list);
}

std::shared_ptr<IPCB_ComponentBody> CreateExtrudedBodyFromList(const std::shared_ptr<IPCB_LibComponent>& footprint,
                                                               const TBoardOutlineObjectList& list)
{
    const auto server = GetPcbServerInterface();
    const auto board = server ? server->GetCurrentPCBBoard() : nullptr;
    // The current board is needed for the message and the document lookup further down, so its
    // absence ends the call before a body is made.
    if (!footprint || !board || list.Count() == 0)
        return nullptr;
    auto body = NewBody();
    if (!body)
        return nullptr;
    const TCoord overall = Coord(list.fBodyHeight + list.fOffSet);
    const TCoord standoff = Coord(list.fOffSet);
    const auto model = body->ModelFactory_CreateExtruded(0, overall, 0);
    if (!model)
        return nullptr;
    model->SetState(0, 0, 0, standoff);
    SetContourFromList(list, body->MainContour());
    body->SetOverallHeight(overall);
    body->SetModel(model);
    body->SetStandoffHeight(standoff);
    body->SetBodyColor3D(list.fColour);
    body->SetState_Identifier(list.fListName);
    footprint->AddPCBObject(body);
    try {
        // Sent only after the footprint holds the body, since the message announces an addition. A
        // standard exception is shown to the user and goes no further: the body stays in the
        // footprint and is still returned.
        board->DispatchMessage(footprint, nullptr, kBoardMessagePrimitiveAdded, body);
    } catch (const std::exception& e) {
        ShowMessage(std::string(kExceptionAddingBodyText) + e.what());
    }
    // The document is found by the board's file name. If there is no client or no such document,
    // the modified flag is skipped and the body is returned all the same.
    if (const auto client = HostClient())
        if (const auto document = client->GetDocumentByPath(board->GetState_FileName()))
            document->SetModified(true);
    return body;
}

std::shared_ptr<IPCB_ComponentBody> CreateCylinderBodyFromList(const std::shared_ptr<IPCB_LibComponent>& footprint,
                                                               const TBoardOutlineObjectList& list)
{
    if (!footprint || list.Count() == 0)
        return nullptr;
    const TOutlineObject& first = *list.GetRecord(0);
    // Taken before the reference point moves, so that the early returns below restore it too. It
    // also outlives FinishSimpleBody, which means the body is added while the reference point is
    // displaced and the footprint gets its old position back afterwards.
    const auto restore = referencePointRestore(footprint);
    const CylinderPlacement place = PlaceCylinder(first, list);
    if (place.moves) {
        footprint->SetState_XLocation(place.x);
        footprint->SetState_YLocation(place.y);
    }
    auto body = NewBody();
    // The test below uses the rounded height, so a height of 0.4 units becomes 0 and makes no
    // cylinder.
    const TCoord height = Coord(first.fWidthOrHeight);
    if (!body || height <= 0)
        return nullptr;
    const auto model = body->ModelFactory_CreateCylinder(Coord(first.FRad), height, list.fColour);
    if (!model)
        return nullptr;
    // The rotations are those CylinderBodyToOutline saved from the model; dz comes from the
    // placement, where its sign may have been turned.
    model->SetState(list.fCylRx, list.fCylRy, list.fCylRz, place.dz);
    FinishSimpleBody(footprint, body, model, list);
    return body;
}

std::shared_ptr<IPCB_ComponentBody> CreateSphereBodyFromList(const std::shared_ptr<IPCB_LibComponent>& footprint,
                                                             const TBoardOutlineObjectList& list)
{
    if (!footprint || list.Count() == 0)
        return nullptr;
    auto body = NewBody();
    if (!body)
        return nullptr;
    body->SetOverallHeight(0);
    body->SetStandoffHeight(0);
    const TOutlineObject& first = *list.GetRecord(0);
    const auto restore = referencePointRestore(footprint);
    // The reference point takes the magnitude of centre minus radius: a centre of 80000 with a
    // radius of 50000 gives 30000. As with the cylinder, the guard above puts the old position
    // back once the body is added.
    footprint->SetState_XLocation(std::abs(Coord(first.FXC - first.FRad)));
    footprint->SetState_YLocation(std::abs(Coord(first.FYC - first.FRad)));
    const auto model = body->ModelFactory_CreateSphere(Coord(first.FRad), list.fColour);
    if (!model)
        return nullptr;
    model->SetState(0, 0, 0, Coord(list.fOffSet));
    FinishSimpleBody(footprint, body, model, list);
    return body;
}
