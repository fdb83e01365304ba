/*
 * Lays a polygon's copper on the simulated board: PourPolygon takes the old pieces away, turns
 * foreign objects on the layer into grown shapes, has PourOutline cut those from the outline, and
 * adds the resulting pieces to the polygon. The helpers convert between the simulated objects and
 * the contours of the geometry code. For a border pour one list of arcs is filled while the shapes
 * are built and read again when the border is drawn, so both stages must share it.
 */
#include "platform/host/sim/SimPour.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "geometry/PourGeometry.h"
#include "platform/host/PcbRules.h"
#include "platform/host/sim/SimPcbBoard.h"
#include "platform/host/sim/SimPrimitives.h"
#include "platform/host/sim/SimShapes.h"
#include "rtl/Math.h"
#include "rtl/Strings.h"

namespace sim {

namespace {

using detail::Point;
using detail::PointOf;
using detail::RoundedCoord;

// The largest gap of the clearance rules that hold between different nets on one layer. Only the
// scope "All" is read: a rule scoped otherwise is passed over, and without a rule the gap is 0.
TCoord clearanceGap(const std::vector<std::shared_ptr<SimObject>>& objects)
{
    TCoord gap = 0;
    for (const auto& object : objects) {
        if (object->Kind() != eRuleObject)
            continue;
        const auto rule = std::dynamic_pointer_cast<IPCB_ClearanceConstraint>(object->Handle());
        // Rules for the same net only say nothing about foreign copper, so they are left out. Of
        // the rules that pass, the widest wins: gaps of 8 and 12 give 12 for all objects.
        if (rule && rule->GetState_NetScope() != eNetScope_SameNetOnly &&
            rule->GetState_LayerKind() == eRuleLayerKind_SameLayer &&
            rtl::SameText(rule->GetState_Scope1Expression(), "All") &&
            rtl::SameText(rule->GetState_Scope2Expression(), "All"))
            gap = std::max(gap, rule->GetState_Gap());
    }
    return gap;
}

// Nets match by name, so two net objects with one name count as the same. A missing net on either
// side gives false, even when both are missing, which makes netless objects obstacles to a netless
// polygon.
bool sameNet(const std::shared_ptr<IPCB_Net>& net, const std::shared_ptr<IPCB_Net>& polygonNet)
{
    return net && polygonNet && net->GetState_Name() == polygonNet->GetState_Name();
}

// Picks either the outer contours or the holes, so callers run it twice and pass both lists to
// PourGrowContours. A polygon that is not a SimGeometricPolygon yields an empty list.
std::vector<TPolygon> contoursOf(const IPCB_GeometricPolygon& polygon, bool holes)
{
    std::vector<TPolygon> contours;
    const auto* sim = dynamic_cast<const SimGeometricPolygon*>(&polygon);
    if (!sim)
        return contours;
    for (const auto& entry : sim->Entries()) {
        if (entry.IsHole != holes)
            continue;
        TPolygon contour;
        for (const SimPoint& p : entry.Contour->Points())
            contour.push_back({p.X, p.Y});
        contours.push_back(std::move(contour));
    }
    return contours;
}

void addAll(TPolygonSet& shapes, TPolygonSet more)
{
    shapes.insert(shapes.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
}

void addPad(const SimPad& pad, TV7_Layer layer, double gap, TPolygonSet& shapes, TPourArcs* arcs)
{
    const SimPadShape& shape = pad.ShapeFor(layer);
    const SimPadData& d = pad.Data();
    // The offset is given in the pad's own frame, so it has to turn with the pad before it is
    // added to the location.
    const Point offset = detail::Turned(PointOf(shape.XOffset, shape.YOffset), d.Rotation);
    const double cx = static_cast<double>(d.X) + offset.x;
    const double cy = static_cast<double>(d.Y) + offset.y;
    const double xSize = static_cast<double>(shape.XSize);
    const double ySize = static_cast<double>(shape.YSize);
    switch (shape.Shape) {
    case eRounded: {
        // Half circles on the long axis.
        const double half = std::fabs(xSize - ySize) / 2;
        // The two cap centres sit at plus and minus this vector. A 60 by 20 pad with gap 5 has
        // half = 20 and line width 30, so the grown shape is 70 long and 30 wide, the pad plus 5
        // on each side. Equal sizes put both caps on one centre.
        const Point end = detail::Turned(Point{xSize >= ySize ? half : 0, xSize >= ySize ? 0 : half}, d.Rotation);
        shapes.push_back(
            PourRoundedLine(cx - end.x, cy - end.y, cx + end.x, cy + end.y, std::min(xSize, ySize) + 2 * gap, arcs));
        break;
    }
    case eRectangular:
        shapes.push_back(PourRectangle(cx, cy, xSize + 2 * gap, ySize + 2 * gap, 0, d.Rotation));
        break;
    case eRoundedRectangular:
    case eRoundRectShape:
        // Adding the gap to the corner radius too keeps the grown edge as far from the pad around
        // the corner as along the sides.
        shapes.push_back(PourRectangle(cx, cy, xSize + 2 * gap, ySize + 2 * gap,
                                       static_cast<double>(shape.CornerRadius) + gap, d.Rotation, arcs));
        break;
    case eOctagonal: {
        const double hx = xSize / 2;
        const double hy = ySize / 2;
        // The cut at each corner is a quarter of the shorter side: an 80 by 40 pad has k = 10, so
        // its first corner is (30, 20) and its third (-40, 10).
        const double k = std::min(xSize, ySize) / 4;
        const Point corners[] = {{hx - k, hy},  {-(hx - k), hy},  {-hx, hy - k},  {-hx, -(hy - k)},
                                 {-(hx - k), -hy}, {hx - k, -hy}, {hx, -(hy - k)}, {hx, hy - k}};
        TPolygon octagon;
        for (const Point& corner : corners) {
            const Point q = detail::Turned(corner, d.Rotation);
            octagon.push_back({rtl::Round(cx + q.x), rtl::Round(cy + q.y)});
        }
        addAll(shapes, PourGrowContours({octagon}, {}, gap));
        break;
    }
    case eNoShape:
        break;
    }
}

void addText(IPCB_Text& text, double gap, TPolygonSet& shapes, TPourArcs* arcs)
{
    if (text.GetState_UseTTFonts()) {
        if (const auto outline = text.TTTextOutlineGeometricPolygon())
            addAll(shapes, PourGrowContours(contoursOf(*outline, false), contoursOf(*outline, true), gap));
        return;
    }
    const auto strokes = text.ConvertToStrokeArray();
    if (!strokes)
        return;
    const double width = static_cast<double>(text.GetState_Width()) + 2 * gap;
    // Stroke records are numbered from 1, so the count itself is the last index.
    for (int i = 1; i <= strokes->GetState_Count(); ++i) {
        const TStrokeRecord s = strokes->GetState_StrokeRecord(i);
        shapes.push_back(PourRoundedLine(static_cast<double>(s.x1), static_cast<double>(s.y1),
                                         static_cast<double>(s.x2), static_cast<double>(s.y2), width, arcs));
    }
}

// The copper of the object on the layer, grown by the gap; its round edges go to arcs when given.
void addObstacle(SimObject& object, TV7_Layer layer, double gap, TPolygonSet& shapes, TPourArcs* arcs)
{
    // The static casts rely on Kind() naming the object's real class. A new kind of copper needs
    // its own case, since the default adds nothing and the pour would run over the object.
    switch (object.Kind()) {
    case eTrackObject: {
        const SimTrackData& d = static_cast<const SimTrack&>(object).Data();
        shapes.push_back(PourRoundedLine(static_cast<double>(d.X1), static_cast<double>(d.Y1), static_cast<double>(d.X2),
                                         static_cast<double>(d.Y2), static_cast<double>(d.Width) + 2 * gap, arcs));
        break;
    }
    case eArcObject: {
        const SimArcData& d = static_cast<const SimArc&>(object).Data();
        addAll(shapes, PourArcBand(static_cast<double>(d.CenterX), static_cast<double>(d.CenterY),
                                   static_cast<double>(d.Radius), d.StartAngle, d.EndAngle,
                                   static_cast<double>(d.LineWidth) + 2 * gap, arcs));
        break;
    }
    case eViaObject: {
        const SimViaData& d = static_cast<const SimVia&>(object).Data();
        shapes.push_back(PourCircle(static_cast<double>(d.X), static_cast<double>(d.Y),
                                    static_cast<double>(d.Size) / 2 + gap, arcs));
        break;
    }
    case ePadObject:
        addPad(static_cast<const SimPad&>(object), layer, gap, shapes, arcs);
        break;
    case eFillObject: {
        auto& fill = static_cast<SimFill&>(object);
        const SimFillData& d = fill.Data();
        // The corners may be stored in either order, hence the absolute differences: X1 = 50 and
        // X2 = 10 with gap 5 give centre 30 and width 50.
        shapes.push_back(PourRectangle(static_cast<double>(d.X1 + d.X2) / 2, static_cast<double>(d.Y1 + d.Y2) / 2,
                                       static_cast<double>(std::abs(d.X2 - d.X1)) + 2 * gap,
                                       static_cast<double>(std::abs(d.Y2 - d.Y1)) + 2 * gap, 0, d.Rotation, arcs));
        break;
    }
    case eRegionObject: {
        const auto region = std::dynamic_pointer_cast<IPCB_Region>(object.Handle());
        if (const auto shape = region ? region->GeometricPolygon() : nullptr)
            addAll(shapes, PourGrowContours(contoursOf(*shape, false), contoursOf(*shape, true), gap));
        break;
    }
    case eTextObject:
        addText(static_cast<SimText&>(object), gap, shapes, arcs);
        break;
    default:
        break;
    }
}

// The outline's sides, arcs as chords.
TPolygon outlineOf(const SimPolygon& polygon, TPourArcs* arcs)
{
    TPolygon outline;
    const auto& entries = polygon.Segments().Entries();
    for (int i = 0; i < polygon.Segments().Count(); ++i) {
        const TPolySegment& s = entries[static_cast<std::size_t>(i)];
        // An arc adds its own run of points. A straight vertex equal to the last point, such as
        // the end of the arc before it, is skipped so that no side of zero length arises there.
        if (s.Kind == ePolySegmentArc) {
            PourAppendArc(outline, static_cast<double>(s.cx), static_cast<double>(s.cy), static_cast<double>(s.Radius),
                          s.Angle1, s.Angle2, arcs);
        } else if (outline.empty() || !(outline.back() == TIntPoint{s.vx, s.vy})) {
            outline.push_back({s.vx, s.vy});
        }
    }
    return outline;
}

std::vector<SimPoint> pointsOf(const TPolygon& contour)
{
    std::vector<SimPoint> points;
    points.reserve(contour.size());
    for (const TIntPoint& p : contour)
        points.push_back({static_cast<TCoord>(p.X), static_cast<TCoord>(p.Y)});
    return points;
}

// Gives a new piece the polygon's layer and net. Later pours on the same net rely on that net to
// pass over the piece, while other pours treat it as an obstacle.
template <class Piece>
std::shared_ptr<Piece> newPiece(const SimPolygon& polygon)
{
    auto piece = Piece::Create();
    piece->SetState_V7Layer(polygon.GetState_V7Layer());
    piece->SetState_Net(polygon.GetState_Net());
    return piece;
}

void pourSolid(SimPolygon& polygon, const TPourPieces& pieces)
{
    for (const TPourPiece& piece : pieces) {
        const auto region = newPiece<SimRegion>(polygon);
        std::vector<std::vector<SimPoint>> holes;
        for (const TPolygon& hole : piece.Holes)
            holes.push_back(pointsOf(hole));
        region->SetShape(pointsOf(piece.Outer), holes);
        polygon.AddPiece(region->Handle());
    }
}

void pourBorder(SimPolygon& polygon, const TPourPieces& pieces, const TPourArcs& arcs)
{
    TOutlineLists border;
    // The pieces are plain points; the recorded arcs let their circular stretches be found again
    // and come out as arc elements.
    PourBorderToOutlineLists(pieces, arcs, border);
    const TCoord width = polygon.GetState_TrackSize();
    for (const auto& list : border) {
        for (const TOutlineObjectPtr& e : *list) {
            if (e->FElement == etLine) {
                const auto track = newPiece<SimTrack>(polygon);
                track->SetData({RoundedCoord(e->FX1), RoundedCoord(e->FY1), RoundedCoord(e->FX2), RoundedCoord(e->FY2), width, false});
                polygon.AddPiece(track->Handle());
                continue;
            }
            // A closed circle gets the fixed span 0 to 360 instead of the element's own start and
            // end angles.
            const bool circle = e->IsCircleTest();
            const auto arc = newPiece<SimArc>(polygon);
            // A clockwise element has its ends swapped because the stored arc runs
            // counter-clockwise from start to end: clockwise from 90 to 0 is stored as 0 to 90.
            arc->SetData({RoundedCoord(e->FXC), RoundedCoord(e->FYC), RoundedCoord(e->FRad), width,
                          circle ? 0 : (e->FIsCw ? e->FEndAngle : e->FStartAngle),
                          circle ? 360 : (e->FIsCw ? e->FStartAngle : e->FEndAngle), false});
            polygon.AddPiece(arc->Handle());
        }
    }
}

}  // namespace

void PourPolygon(SimBoard& board, const std::shared_ptr<SimPolygon>& polygon)
{
    // The last piece first: each leaves the end of the polygon's members.
    const std::vector<std::shared_ptr<SimObject>> earlier = polygon->Members();
    // Walks a copy of the member list, because removing pieces changes the polygon's own list
    // during the loop.
    for (auto piece = earlier.rbegin(); piece != earlier.rend(); ++piece)
        board.RemovePCBObject((*piece)->Handle());

    const TV7_Layer layer = polygon->GetState_V7Layer();
    const TV6_Layer v6 = LayerToV6(layer);
    const auto net = polygon->GetState_Net();
    // Read after the removal: a polygon without a net matches no net, so its own earlier pieces
    // would otherwise count as obstacles and block the new copper.
    const auto objects = board.Objects();
    const auto gap = static_cast<double>(clearanceGap(objects));
    // Only a border drawn as tracks and arcs needs to know where the round edges were.
    const bool border = polygon->GetState_PolyHatchStyle() == ePolyNoHatch;
    TPourArcs arcs;
    TPourArcs* recorded = border ? &arcs : nullptr;
    TPolygonSet obstacles;
    for (const auto& object : objects) {
        if (object == polygon || !object->IsOnLayer(v6) || sameNet(object->State().Net, net))
            continue;
        // Pieces of other pours are copper like any other.
        addObstacle(*object, layer, gap, obstacles, recorded);
    }
    TPourPieces pieces;
    // When this fails the polygon is left without copper, as the earlier pieces are already gone.
    // The same holds for hatch styles that the switch below does not name.
    if (!PourOutline(outlineOf(*polygon, recorded), obstacles, polygon->GetState_IslandAreaThreshold(), pieces))
        return;
    switch (polygon->GetState_PolyHatchStyle()) {
    case ePolySolid: pourSolid(*polygon, pieces); break;
    case ePolyNoHatch: pourBorder(*polygon, pieces, arcs); break;
    default: break;
    }
}

}  // namespace sim
