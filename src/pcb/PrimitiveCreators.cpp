/*
 * Builds tracks, arcs, pads and fills and places them on a board or in a component. Private
 * builders obtain a primitive, set its state and return null if none could be made; the public
 * functions then hand the finished primitive to its owner and return the same pointer, so callers
 * can go on adjusting it. The functions taking an outline element form a layer above: they convert
 * its values with Coord, add the component's location or the board's origin where positions are
 * relative, and call the plain creators. Functions for components return null for a null component
 * before anything is built.
 */
#include "pcb/PrimitivePlacers.h"
#include "pcb/detail/PlacerSupport.h"
#include "pcb/detail/PrimitiveLayers.h"

using pcb_detail::AddToBoard;
using pcb_detail::AnticlockwiseEndAngle;
using pcb_detail::AnticlockwiseStartAngle;
using pcb_detail::Coord;
using pcb_detail::NewPrimitive;
using pcb_detail::V6LayerOf;

namespace {

// The component is dereferenced without a check, so callers must test it first. A null primitive
// is passed back as null and nothing is added, which lets a failed builder call be handed in
// directly.
template <class T>
std::shared_ptr<T> addToComponent(const std::shared_ptr<IPCB_Component>& component, const std::shared_ptr<T>& primitive)
{
    if (!primitive)
        return nullptr;
    component->AddPCBObject(primitive);
    return primitive;
}

// The net may be null, which leaves the track without one. The track belongs to no board or
// component until the caller adds it.
std::shared_ptr<IPCB_Track> newTrack(TCoord x1, TCoord y1, TCoord x2, TCoord y2, TCoord width, TV7_Layer layer,
                                     const std::shared_ptr<IPCB_Net>& net)
{
    const auto track = NewPrimitive<IPCB_Track>(eTrackObject);
    if (!track)
        return nullptr;
    track->SetState_X1(x1);
    track->SetState_Y1(y1);
    track->SetState_X2(x2);
    track->SetState_Y2(y2);
    track->SetState_Width(width);
    // Tracks, arcs and fills take their layer through V6LayerOf, while pads are given the
    // TV7_Layer value itself. A new builder has to use the form that its setter expects.
    track->SetState_Layer(V6LayerOf(layer));
    track->SetState_Net(net);
    return track;
}

// Angles are in degrees, with a full turn written as 0 to 360. They are stored as given, so a
// caller with a clockwise arc must convert them beforehand.
std::shared_ptr<IPCB_Arc> newArc(TCoord centreX, TCoord centreY, TCoord radius, TCoord width, double startAngle,
                                 double endAngle, TV7_Layer layer, const std::shared_ptr<IPCB_Net>& net)
{
    const auto arc = NewPrimitive<IPCB_Arc>(eArcObject);
    if (!arc)
        return nullptr;
    arc->SetState_CenterX(centreX);
    arc->SetState_CenterY(centreY);
    arc->SetState_Radius(radius);
    arc->SetState_LineWidth(width);
    arc->SetState_StartAngle(startAngle);
    arc->SetState_EndAngle(endAngle);
    arc->SetState_Layer(V6LayerOf(layer));
    arc->SetState_Net(net);
    return arc;
}

std::shared_ptr<IPCB_Pad> newPad(TCoord x, TCoord y, TCoord topXSize, TCoord topYSize, TCoord holeSize,
                                 double rotation, TV7_Layer layer, const std::shared_ptr<IPCB_Net>& net,
                                 TShape topShape, bool plated, bool moveable, const std::string& name)
{
    const auto pad = NewPrimitive<IPCB_Pad>(ePadObject);
    if (!pad)
        return nullptr;
    pad->SetState_XLocation(x);
    pad->SetState_YLocation(y);
    // Only the top size and shape are set here; a caller that needs other pad settings has to
    // apply them to the returned pad.
    pad->SetState_TopXSize(topXSize);
    pad->SetState_TopYSize(topYSize);
    pad->SetState_TopShape(topShape);
    pad->SetState_HoleSize(holeSize);
    pad->SetState_Rotation(rotation);
    pad->SetState_Plated(plated);
    pad->SetState_Moveable(moveable);
    pad->SetState_Net(net);
    // Unlike the other builders, this one passes the layer on without conversion.
    pad->SetState_V7Layer(layer);
    pad->SetState_Name(name);
    return pad;
}

std::shared_ptr<IPCB_Fill> newFill(TCoord x1, TCoord y1, TCoord x2, TCoord y2, double rotation, TV7_Layer layer,
                                   const std::shared_ptr<IPCB_Net>& net, bool moveable)
{
    const auto fill = NewPrimitive<IPCB_Fill>(eFillObject);
    if (!fill)
        return nullptr;
    // The two points are opposite corners of the unrotated rectangle. The rotation is stored
    // beside them and is not worked into the coordinates.
    fill->SetState_X1Location(x1);
    fill->SetState_Y1Location(y1);
    fill->SetState_X2Location(x2);
    fill->SetState_Y2Location(y2);
    fill->SetState_Rotation(rotation);
    fill->SetState_Net(net);
    fill->SetState_Layer(V6LayerOf(layer));
    fill->SetState_Moveable(moveable);
    return fill;
}

}  // namespace

// --- primitive creators ---

std::shared_ptr<IPCB_Track> CreateBoardTrack(const std::shared_ptr<IPCB_Board>& board, TCoord x1, TCoord y1,
                                             TCoord x2, TCoord y2, TCoord width, TV7_Layer layer,
                                             const std::shared_ptr<IPCB_Net>& net)
{
    // The builder's result goes straight to AddToBoard, null included, and the board is not
    // checked here either. The other board creators that call a builder follow the same pattern.
    return AddToBoard(board, newTrack(x1, y1, x2, y2, width, layer, net));
}

std::shared_ptr<IPCB_Arc> CreateBoardArc(const std::shared_ptr<IPCB_Board>& board, TCoord centreX, TCoord centreY,
                                         TCoord radius, TCoord width, double startAngle, double endAngle,
                                         TV7_Layer layer, const std::shared_ptr<IPCB_Net>& net)
{
    return AddToBoard(board, newArc(centreX, centreY, radius, width, startAngle, endAngle, layer, net));
}

std::shared_ptr<IPCB_Arc> CreateBoardCircle(const std::shared_ptr<IPCB_Board>& board, TCoord centreX, TCoord centreY,
                                            TCoord radius, TCoord width, TV7_Layer layer,
                                            const std::shared_ptr<IPCB_Net>& net)
{
    // A circle is an arc with a full sweep, so code that later looks for circles on the board will
    // find arc objects running from 0 to 360.
    return CreateBoardArc(board, centreX, centreY, radius, width, 0, 360, layer, net);
}

std::shared_ptr<IPCB_Pad> CreateBoardPad(const std::shared_ptr<IPCB_Board>& board, TCoord x, TCoord y,
                                         TCoord topXSize, TCoord topYSize, TCoord holeSize, double rotation,
                                         TV7_Layer layer, const std::shared_ptr<IPCB_Net>& net, TShape topShape,
                                         bool plated, bool moveable, const std::string& name)
{
    return AddToBoard(board, newPad(x, y, topXSize, topYSize, holeSize, rotation, layer, net, topShape, plated,
                                    moveable, name));
}

std::shared_ptr<IPCB_Fill> CreateBoardFill(const std::shared_ptr<IPCB_Board>& board, TCoord x1, TCoord y1, TCoord x2,
                                           TCoord y2, double rotation, TV7_Layer layer,
                                           const std::shared_ptr<IPCB_Net>& net, bool moveable)
{
    return AddToBoard(board, newFill(x1, y1, x2, y2, rotation, layer, net, moveable));
}

// Coordinates are used as given and are not shifted by the component's location;
// CreateComponentTrackFromOutline does that shift before calling here. The track gets no net.
std::shared_ptr<IPCB_Track> CreateComponentTrack(const std::shared_ptr<IPCB_Component>& component, TCoord x1,
                                                 TCoord y1, TCoord x2, TCoord y2, TCoord width, TV7_Layer layer)
{
    // Tested before the track is built, because addToComponent would dereference the null pointer.
    if (!component)
        return nullptr;
    return addToComponent(component, newTrack(x1, y1, x2, y2, width, layer, nullptr));
}

// The centre is likewise taken as given, without the component's location, and the arc gets no
// net.
std::shared_ptr<IPCB_Arc> CreateComponentArc(const std::shared_ptr<IPCB_Component>& component, TCoord centreX,
                                             TCoord centreY, TCoord radius, TCoord width, double startAngle,
                                             double endAngle, TV7_Layer layer)
{
    if (!component)
        return nullptr;
    return addToComponent(component, newArc(centreX, centreY, radius, width, startAngle, endAngle, layer, nullptr));
}

std::shared_ptr<IPCB_Pad> CreateComponentPad(const std::shared_ptr<IPCB_Component>& component, TCoord x, TCoord y,
                                             TCoord topXSize, TCoord topYSize, TCoord holeSize, double rotation,
                                             TV7_Layer layer, const std::shared_ptr<IPCB_Net>& net, TShape topShape)
{
    if (!component)
        return nullptr;
    // Component pads start out unplated, moveable and with an empty name. A caller that wants
    // something else must set it on the returned pad.
    return addToComponent(component, newPad(x, y, topXSize, topYSize, holeSize, rotation, layer, net, topShape,
                                            false, true, std::string()));
}

// Unlike the component's tracks and arcs, a fill can be given a net, and the caller also decides
// whether it is moveable.
std::shared_ptr<IPCB_Fill> CreateComponentFill(const std::shared_ptr<IPCB_Component>& component, TCoord x1, TCoord y1,
                                               TCoord x2, TCoord y2, double rotation, TV7_Layer layer,
                                               const std::shared_ptr<IPCB_Net>& net, bool moveable)
{
    if (!component)
        return nullptr;
    return addToComponent(component, newFill(x1, y1, x2, y2, rotation, layer, net, moveable));
}

// --- creators from one element ---

std::shared_ptr<IPCB_Track> CreateTrackFromOutlineElement(const std::shared_ptr<IPCB_Board>& board,
                                                          const TOutlineObject& element, TCoord width,
                                                          TV7_Layer layer)
{
    // Only the two end points are read, so an element that is an arc would come out as a straight
    // track between them. The width comes from the caller, not from the element.
    return CreateBoardTrack(board, Coord(element.FX1), Coord(element.FY1), Coord(element.FX2), Coord(element.FY2),
                            width, layer, nullptr);
}

std::shared_ptr<IPCB_Arc> CreateArcFromOutlineElement(const std::shared_ptr<IPCB_Board>& board,
                                                      const TOutlineObject& element, TCoord width, TV7_Layer layer)
{
    // The angles pass through the anticlockwise helpers because an element may run either way: a
    // clockwise arc from 90 to 0 covers the same curve as an anticlockwise one from 0 to 90.
    return CreateBoardArc(board, Coord(element.FXC), Coord(element.FYC), Coord(element.FRad), width,
                          AnticlockwiseStartAngle(element), AnticlockwiseEndAngle(element), layer, nullptr);
}

std::shared_ptr<IPCB_Arc> CreateCircleFromOutlineElement(const std::shared_ptr<IPCB_Board>& board,
                                                         const TOutlineObject& element, TCoord width,
                                                         TV7_Layer layer)
{
    // The element's angles are ignored, so a partial arc given here becomes a full circle. The
    // caller has to make sure that the element is one.
    return CreateBoardCircle(board, Coord(element.FXC), Coord(element.FYC), Coord(element.FRad), width, layer,
                             nullptr);
}

std::shared_ptr<IPCB_Fill> CreateFillFromCentre(const std::shared_ptr<IPCB_Board>& board, TV7_Layer layer,
                                                double centreX, double centreY, double xSize, double ySize,
                                                double rotation)
{
    // Half the size is taken off and added in floating point, and each corner is converted
    // afterwards. With centre 100 and size 40 the corners lie at 80 and 120; with size 5 they are
    // 97.5 and 102.5 before conversion. The fill is moveable and has no net.
    return CreateBoardFill(board, Coord(centreX - xSize / 2), Coord(centreY - ySize / 2), Coord(centreX + xSize / 2),
                           Coord(centreY + ySize / 2), rotation, layer, nullptr, true);
}

std::shared_ptr<IPCB_Pad> CreateHolePadFromOutlineElement(const std::shared_ptr<IPCB_Board>& board,
                                                          const TOutlineObject& element, TV7_Layer layer,
                                                          THolePadKind holeKind, bool plated, const std::string& name)
{
    // The board's origin is read below, so a null board has to be turned away here.
    if (!board)
        return nullptr;
    // One value serves as both pad sizes and as the hole size, so the pad is no larger than its
    // hole: an FRad of 15 gives 30 for all three.
    const TCoord diameter = Coord(2 * element.FRad);
    // The element's centre is relative to the board's origin: with an origin of 1000 and an FXC of
    // 250 the pad sits at 1250.
    const auto pad = CreateBoardPad(board, Coord(board->GetState_XOrigin() + element.FXC),
                                    Coord(board->GetState_YOrigin() + element.FYC), diameter, diameter, diameter, 0,
                                    layer, nullptr, eRounded, plated, true, name);
    if (!pad)
        return nullptr;
    // The pad is already on the board when its hole is shaped. A kind outside these three cases
    // would leave the hole type as it was created.
    switch (holeKind) {
    case hpRoundHole: pad->SetState_HoleType(eRoundHole); break;
    // A square hole keeps 2 x FRad as its size. FStartAngle serves here as the hole's rotation,
    // not as the start of an arc.
    case hpSquareHole:
        pad->SetState_HoleType(eSquareHole);
        pad->SetState_HoleRotation(element.FStartAngle);
        break;
    case hpSlotHole:
        pad->SetState_HoleType(eSlotHole);
        // For a slot, FY1 and FX1 hold the hole's size and width, not a point, so the origin is
        // not added. This replaces the hole size set from FRad, while the pad's own sizes stay at
        // 2 x FRad.
        pad->SetState_HoleSize(Coord(element.FY1));
        pad->SetState_HoleWidth(Coord(element.FX1));
        pad->SetState_HoleRotation(element.FStartAngle);
        break;
    }
    return pad;
}

std::shared_ptr<IPCB_Track> CreateComponentTrackFromOutline(const std::shared_ptr<IPCB_Component>& component,
                                                            const TOutlineObject& element, TCoord width,
                                                            TV7_Layer layer)
{
    // CreateComponentTrack makes the same test, but the location is read before that call, so it
    // is needed here too.
    if (!component)
        return nullptr;
    // Held as double so that the sum is formed first and converted once: a location of 1000 and an
    // FX1 of 12.6 give 1012.6 before Coord. Only the location is applied, not a rotation of the
    // component.
    const double x = component->GetState_XLocation(), y = component->GetState_YLocation();
    return CreateComponentTrack(component, Coord(x + element.FX1), Coord(y + element.FY1), Coord(x + element.FX2),
                                Coord(y + element.FY2), width, layer);
}

std::shared_ptr<IPCB_Arc> CreateComponentArcFromOutline(const std::shared_ptr<IPCB_Component>& component,
                                                        const TOutlineObject& element, TCoord width, TV7_Layer layer)
{
    if (!component)
        return nullptr;
    const double x = component->GetState_XLocation(), y = component->GetState_YLocation();
    // Only the centre is shifted by the location. The radius is a length and stays as it is, and
    // the angles are brought to anticlockwise order as for arcs on a board.
    return CreateComponentArc(component, Coord(x + element.FXC), Coord(y + element.FYC), Coord(element.FRad), width,
                              AnticlockwiseStartAngle(element), AnticlockwiseEndAngle(element), layer);
}

std::shared_ptr<IPCB_Arc> CreateComponentCircleFromOutline(const std::shared_ptr<IPCB_Component>& component,
                                                           const TOutlineObject& element, TCoord width,
                                                           TV7_Layer layer)
{
    if (!component)
        return nullptr;
    const double x = component->GetState_XLocation(), y = component->GetState_YLocation();
    // There is no separate creator for component circles, so the full sweep is passed to the arc
    // creator directly. The element's own angles play no part.
    return CreateComponentArc(component, Coord(x + element.FXC), Coord(y + element.FYC), Coord(element.FRad), width,
                              0, 360, layer);
}
