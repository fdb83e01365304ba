// Reading a feature's top face: its body's faces, the normal test, the edges as outline elements, and
// the board outline made of the outer shape.
#include "solidworks/SwFaceReadBack.h"

#include <cmath>
#include <exception>

#include "platform/vcl/Dialogs.h"
#include "rtl/StringList.h"
#include "shell_services/Utilities.h"
#include "solidworks/SwAttributeNames.h"

namespace {

// Closing shapes, telling an arc from a full circle, and B-curve tessellation (metres).
constexpr double kShapeTolerance = 0.0001;
// Compared per axis in metres, so 0.00001 is a hundredth of a millimetre.
constexpr double kArcEndTolerance = 0.00001;
constexpr double kTessellationTolerance = 0.000001;
constexpr double kPolylinePointTolerance = 0.00001;

// The curve kinds that are listed rather than read.
const char* unsupportedCurveName(int identity)
{
    // The returned literal ends up in the message shown to the user. A null result means the kind
    // is not listed, and the caller then adds neither an element nor a message.
    switch (identity) {
        case kSwEllipseType: return "ELLIPSE_TYPE";
        case kSwIntersectionType: return "INTERSECTION_TYPE";
        case kSwSpCurveType: return "SPCURVE_TYPE";
        case kSwConstParamType: return "CONSTPARAM_TYPE";
        case kSwTrimmedType: return "TRIMMED_TYPE";
        default: return nullptr;
    }
}

// The board's 2D coordinates of a model point: (x, y) in front orientation, (x, z) in top
// orientation; the third coordinate is the one along the board normal.
struct BoardPoint {
    double X;
    double Y;
    double Normal;
};

// Reads three values starting at index at; the caller must have checked that they exist. For (1,
// 2, 3) the front reading is X 1, Y 2, Normal 3, and the top reading is X 1, Y 3, Normal 2.
BoardPoint boardPoint(const std::vector<double>& p, std::size_t at, bool front)
{
    return front ? BoardPoint{p[at], p[at + 1], p[at + 2]} : BoardPoint{p[at], p[at + 2], p[at + 1]};
}

void addLine(const std::shared_ptr<IEdge>& edge, bool front, TBoardOutlineObjectList& list)
{
    const std::vector<double> p = edge->GetCurveParams2();
    // The first six values are the start point and the end point, three coordinates each; with
    // fewer there is no line to add.
    if (p.size() < 6)
        return;
    const BoardPoint from = boardPoint(p, 0, front);
    const BoardPoint to = boardPoint(p, 3, front);
    list.GetRecord(list.AddLine(from.X, from.Y, to.X, to.Y))->fWidthOrHeight = from.Normal;
}

void addCircleOrArc(const std::shared_ptr<ICurve>& curve, const std::shared_ptr<IEdge>& edge, bool front,
                    TBoardOutlineObjectList& list)
{
    const std::vector<double> c = curve->CircleParams();
    auto ends = edge->GetCurveParams3();
    // The circle parameters hold the centre at 0 to 2, the axis at 3 to 5 and the radius at 6,
    // hence the minimum of seven. All checks come before the first element is added, so incomplete
    // data leaves the list unchanged.
    if (c.size() < 7 || !ends)
        return;
    const std::vector<double> s = ends->StartPoint();
    const std::vector<double> e = ends->EndPoint();
    if (s.size() < 3 || e.size() < 3)
        return;
    const BoardPoint centre = boardPoint(c, 0, front);
    const BoardPoint from = boardPoint(s, 0, front);
    const BoardPoint to = boardPoint(e, 0, front);
    const double radius = c[6];
    int index = 0;
    // A full circle starts and ends at the same point, so a gap on either axis makes it an arc.
    // Ends 0.00002 apart in X alone give an arc; ends 0.000005 apart on both axes give a circle.
    if (std::abs(from.X - to.X) > kArcEndTolerance || std::abs(from.Y - to.Y) > kArcEndTolerance) {
        // A right-handed turn about -Z runs clockwise in (x, y); one about +Y runs clockwise in (x, z).
        const bool clockwise = front ? c[5] == -1 : c[4] == 1;
        index = list.AddArcExt(from.X, from.Y, to.X, to.Y, centre.X, centre.Y, radius, 0, 0, clockwise);
        list.GetRecord(index)->CalculateArcAnglesUsingEndPoints();
    } else {
        index = list.AddCircle(centre.X, centre.Y, radius);
        // A negative index means no record was added, so it must not reach GetRecord below.
        if (index < 0)
            return;
    }
    list.GetRecord(index)->fWidthOrHeight = centre.Normal;
}

// The tessellation as consecutive lines from the edge's start to its end: points closer than the
// tolerance to the last one kept are passed over, and the curve's own end point ends the last line.
// The edge is not closed back to its start.
void addBCurve(const std::shared_ptr<ICurve>& curve, const std::shared_ptr<IEdge>& edge, bool front,
               TBoardOutlineObjectList& list)
{
    const std::vector<double> p = edge->GetCurveParams2();
    if (p.size() < 6)
        return;
    const std::vector<double> points = curve->GetTessPts(kTessellationTolerance, kTessellationTolerance,
                                                         {p[0], p[1], p[2]}, {p[3], p[4], p[5]});
    std::vector<BoardPoint> kept;
    // The points come as a flat run of x, y, z. Nine values are read at 0, 3 and 6, and an
    // incomplete triple at the end is ignored.
    for (std::size_t at = 0; at + 2 < points.size(); at += 3) {
        const BoardPoint next = boardPoint(points, at, front);
        if (kept.empty() || std::abs(next.X - kept.back().X) > kPolylinePointTolerance ||
            std::abs(next.Y - kept.back().Y) > kPolylinePointTolerance)
            kept.push_back(next);
        else if (at + 5 >= points.size() && kept.size() > 1)
            kept.back() = next;
    }
    // Each pair of neighbours makes one line, so four kept points give three lines and a single
    // point gives none. Every line takes the normal coordinate of its starting point.
    for (std::size_t i = 1; i < kept.size(); ++i) {
        const int index = list.AddLine(kept[i - 1].X, kept[i - 1].Y, kept[i].X, kept[i].Y);
        list.GetRecord(index)->fWidthOrHeight = kept[i - 1].Normal;
    }
}

}  // namespace

void GetFeatureBodyFaces(const std::shared_ptr<IFeature>& feature, SwFaceList& faces)
{
    if (!feature)
        return;
    try {
        // The feature's own faces serve only to reach the body. The walk then covers the whole
        // body, including faces that other features made.
        const auto own = feature->GetFaces();
        if (own.empty() || !own.front())
            return;
        auto body = own.front()->GetBody();
        if (!body)
            return;
        const int count = body->GetFaceCount();
        auto face = body->GetFirstFace();
        // Bounded by the count as well as by a nil face, so the walk ends at whichever comes
        // first.
        for (int i = 0; i < count && face; ++i) {
            faces.push_back(face);
            face = face->GetNextFace();
        }
    } catch (const std::exception&) {
        // What was collected stands.
    }
}

bool IsTopFace(const std::shared_ptr<IFace2>& face, bool top, bool frontOrientation)
{
    if (!face)
        return false;
    const double sign = top ? 1 : -1;
    // The comparison is exact in every component, so a normal that is tilted even slightly does
    // not match. A negative zero still equals zero and does no harm.
    const std::vector<double> wanted = frontOrientation ? std::vector<double>{0, 0, sign} : std::vector<double>{0, sign, 0};
    return face->Normal() == wanted;
}

void GetFeatureTopFace(const std::shared_ptr<IFeature>& feature, bool top, bool frontOrientation,
                       std::shared_ptr<IFace2>& face)
{
    face = nullptr;
    SwFaceList faces;
    GetFeatureBodyFaces(feature, faces);
    for (const auto& candidate : faces) {
        // The try sits inside the loop so that a face whose test raises costs only that face and
        // the search goes on with the next one.
        try {
            if (IsTopFace(candidate, top, frontOrientation)) {
                face = candidate;
                return;
            }
        } catch (const std::exception& e) {
            ShowMessage(std::string("Exception in CheckForTopFace : ") + e.what());
        }
    }
}

void FaceEdgesToOutlineList(const std::shared_ptr<IFace2>& face, bool frontOrientation, TBoardOutlineObjectList& list)
{
    if (!face)
        return;
    rtl::TStringList messages;
    try {
        // The try surrounds the whole loop, so an exception ends the reading, yet the messages
        // gathered up to then are still shown below. An edge that is nil or has no curve is passed
        // over without a message.
        for (const auto& edge : face->GetEdges()) {
            auto curve = edge ? edge->GetCurve() : nullptr;
            if (!curve)
                continue;
            const int identity = curve->Identity();
            // For lines and B-curves the identity must be confirmed by the curve itself. If it is
            // not, the edge falls through to the name lookup instead of being read with the wrong
            // parameters.
            if (identity == kSwLineType && curve->IsLine()) {
                addLine(edge, frontOrientation, list);
            } else if (identity == kSwCircleType) {
                addCircleOrArc(curve, edge, frontOrientation, list);
            } else if (identity == kSwBCurveType && curve->IsBcurve()) {
                addBCurve(curve, edge, frontOrientation, list);
            } else if (const char* name = unsupportedCurveName(identity)) {
                messages.Add(std::string("Un-supported element in the Face : ") + name);
            }
        }
    } catch (const std::exception&) {
        // The edges read so far stay.
    }
    if (messages.Count() > 0)
        ShowLinesOfferClipboard(messages);
}

bool GetTopFaceOutlineLists(const std::shared_ptr<IFeature>& extrusion, TOutlineLists& lists)
{
    // The same orientation must choose the face and project its edges; mixing them would read the
    // board along the wrong axis.
    const bool front = IsFrontOrientedSketch(extrusion);
    std::shared_ptr<IFace2> face;
    GetFeatureTopFace(extrusion, true, front, face);
    if (!face)
        return false;
    TBoardOutlineObjectList edges;
    edges.SetOwnsObjects(true);
    FaceEdgesToOutlineList(face, front, edges);
    if (!edges.CreateShapesWithErrorList(kShapeTolerance, lists))
        return false;
    // GetBoardOutlineFromExtrusion takes record 0 as the outer shape, so this has to happen before
    // the lists are handed back.
    TBoardOutlineObjectList::MoveLargestShapeToTopOfList(lists);
    return true;
}

double GetFeatureExtrudeDepth(const std::shared_ptr<IFeature>& feature)
{
    return GetExtrusionDepth(feature);
}

double GetBoardOutlineThickness(const std::shared_ptr<IModelDoc2>& model, const std::shared_ptr<IAttributeDef>& definition,
                                const std::shared_ptr<IFeature>& extrusion)
{
    std::shared_ptr<IFeature> feature = extrusion;
    if (!feature)
        GetFeatureByTypeAndAttributeName(definition, model, kSwExtrusionFeatureTypeName, kSwBoardOutlineExtrudeAttribute,
                                         feature);
    if (!feature)
        return 0;
    const double depth = GetFeatureExtrudeDepth(feature);
    // The -1 that stands for a missing extrude definition must be caught before the absolute value
    // is taken, or it would turn into a thickness of one metre. A real depth of -0.0016 gives
    // 0.0016.
    return depth == -1 ? 0.001 : std::abs(depth);
}

bool GetBoardOutlineFromExtrusion(const std::shared_ptr<IModelDoc2>& model, const std::shared_ptr<IAttributeDef>& definition,
                                  const std::shared_ptr<IFeature>& extrusion, TBoardOutlineObjectList* outline)
{
    TOutlineLists shapes;
    // The shapes are read into a local list first, so when the face cannot be read outline keeps
    // its old name, height and elements.
    if (!GetTopFaceOutlineLists(extrusion, shapes) || !outline)
        return false;
    outline->fListName = kSwBoardOutlineListName;
    outline->fBodyHeight = GetBoardOutlineThickness(model, definition, extrusion);
    if (shapes.Count() == 0)
        return true;
    outline->AddDataFromList(*shapes.GetRecord(0));
    // The closing step runs on outline after the elements are added, so a false result here leaves
    // it already named and filled; callers must go by the result and not by its contents.
    return outline->MakeIdfShapes(kShapeTolerance);
}
