/*
 * Finds board primitives that lie on top of another of their kind, and deletes such tracks and
 * arcs from a layer. Both searches pass their references one by one to searchAround, which asks
 * the host for candidates and lets PrimitivesAreDuplicates choose the geometric test by object
 * kind. Each search keeps one MarkedList over the caller's result for its whole run, so the order
 * of the references decides which primitive of a group is kept. Deletion starts only after a
 * search has ended, so the search itself removes nothing from the board it is reading.
 */
#include "pcb/DuplicateChecks.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "pcb/BoardIterators.h"
#include "pcb/BoardModify.h"
#include "pcb/detail/MarkedList.h"
#include "platform/host/HostProgress.h"

namespace {

// Angles read back from the host carry binary rounding: 90.2 - 90 is a hair above 0.2.
constexpr double kAngleSlack = 1e-9;
// Arcs whose angles differ by this much or more are two arcs.
constexpr double kArcAngleLimit = 2.0;

constexpr TCoord kTrackTolerance = 1000;
constexpr TCoord kArcTolerance = 2000;
constexpr double kArcRotationTolerance = 2.0;

// The tolerance holds for each axis on its own, a square and not a circle: at 1000, the points (0,
// 0) and (1000, 1000) match although they are about 1414 apart.
bool pointsMatch(TCoord x1, TCoord y1, TCoord x2, TCoord y2, TCoord tolerance)
{
    return ValuesWithinTolerance(x1, x2, tolerance) && ValuesWithinTolerance(y1, y2, tolerance);
}

// Runs the test only when both handles really are of the wanted interface; a primitive of another
// kind makes its cast empty and the answer false, so the test never sees a null reference.
template <class Kind, class Test>
bool asKinds(const std::shared_ptr<IPCB_Primitive>& p, const std::shared_ptr<IPCB_Primitive>& q, Test&& test)
{
    const auto a = std::dynamic_pointer_cast<Kind>(p);
    const auto b = std::dynamic_pointer_cast<Kind>(q);
    return a && b && test(*a, *b);
}

// One reference against the candidates the spatial query gives for its bounding rectangle.
void searchAround(const std::shared_ptr<IPCB_Board>& board, const std::shared_ptr<IPCB_Primitive>& p, TObjectId kind,
                  TV6_Layer layer, double rotationTolerance, TCoord tolerance, pcb_detail::MarkedList& result,
                  TInterfaceList& candidates)
{
    // A reference already in the result adds nothing, so its query is spared.
    if (!p || result.Contains(p))
        return;
    // Kind and layer are filtered here by the query, which is why the duplicate tests themselves
    // compare no layers.
    const TCoordRect r = p->BoundingRectangle();
    CollectPrimitivesInArea(board, candidates, TObjectSet{kind}, TV6_LayerSet{layer}, r.left, r.bottom, r.right, r.top);
    // The query covers p's own rectangle and so can return p, which would match itself and be
    // reported as its own duplicate.
    RemovePrimitiveFromList(p, candidates);
    // Matches are not chained. With tracks shifted by 0, 900 and 1800 at tolerance 1000, the first
    // adds the second; the second is then no reference, and the third is 1800 from the first, so
    // it stays out of the result.
    for (const auto& q : candidates)
        if (!result.Contains(q) && PrimitivesAreDuplicates(p, q, tolerance, rotationTolerance))
            result.Add(q);
}

void deleteDuplicates(const std::shared_ptr<IPCB_Board>& board, TObjectId kind, TV7_Layer layer,
                      double rotationTolerance, TCoord tolerance, rtl::TStringList& log)
{
    // A fresh list for each kind, so the logged count and the removal cover only what this one
    // search found.
    TInterfaceList found;
    FindDuplicateObjects(board, kind, layer, false, rotationTolerance, tolerance, found);
    if (found.empty())
        return;
    std::string name;
    ObjectKindName(kind, name);
    log.Add("Deleted " + std::to_string(found.size()) + " duplicate " + name);
    RemovePrimitivesFromBoard(board, found);
}

}  // namespace

void ObjectKindName(TObjectId kind, std::string& name)
{
    // Indexed by the numeric value of the kind, so the order must follow TObjectId. The array size
    // must equal the number of texts: a missing one would leave a null pointer, which must not be
    // assigned to a std::string.
    static const std::array<const char*, 27> names = {
        "NoObject",   "Arcs",        "Pads",           "Vias",         "Tracks",      "Text",     "Fills",
        "Connection", "Nets",        "Components",     "Poly",         "Region",      "ComponentBodies",
        "Dimensions", "Coordinates", "Classes",        "Rules",        "From Tos",    "Diff. Pairs",
        "Violations", "Embedded",    "Embedded Board", "Split Planes", "Traces",      "Spare Vias",
        "Baord",      "BoardOutline"};
    const int index = static_cast<int>(kind);
    if (index >= 0 && index < static_cast<int>(names.size()))
        name = names[static_cast<std::size_t>(index)];
}

bool ValuesWithinTolerance(TCoord a, TCoord b, TCoord tolerance)
{
    // In 64 bits: the magnitude of the lowest 32-bit value does not fit in 32.
    const std::int64_t difference = std::llabs(std::llabs(std::int64_t{a}) - std::llabs(std::int64_t{b}));
    return difference <= tolerance;
}

// The slack is added to the tolerance, so even a tolerance of 0 accepts angles that differ only by
// rounding.
bool AnglesWithinTolerance(double tolerance, double a, double b)
{
    return std::abs(a - b) <= tolerance + kAngleSlack;
}

// Only the four end coordinates count; two tracks of different width on the same ends are
// duplicates.
bool TracksAreDuplicates(const IPCB_Track& p, const IPCB_Track& q, TCoord tolerance)
{
    return pointsMatch(p.GetState_X1(), p.GetState_Y1(), q.GetState_X1(), q.GetState_Y1(), tolerance) &&
           pointsMatch(p.GetState_X2(), p.GetState_Y2(), q.GetState_X2(), q.GetState_Y2(), tolerance);
}

bool ArcsAreDuplicates(const IPCB_Arc& p, const IPCB_Arc& q, TCoord tolerance)
{
    // Position and radius may differ by exactly the tolerance, but the angle limit is strict:
    // start angles 10 and 11.5 can match, 10 and 12 cannot.
    return pointsMatch(p.GetState_CenterX(), p.GetState_CenterY(), q.GetState_CenterX(), q.GetState_CenterY(),
                       tolerance) &&
           ValuesWithinTolerance(p.GetState_Radius(), q.GetState_Radius(), tolerance) &&
           std::abs(p.GetState_StartAngle() - q.GetState_StartAngle()) < kArcAngleLimit &&
           std::abs(p.GetState_EndAngle() - q.GetState_EndAngle()) < kArcAngleLimit;
}

bool PadsAreDuplicates(const IPCB_Pad& p, const IPCB_Pad& q, TCoord tolerance)
{
    return pointsMatch(p.GetState_XLocation(), p.GetState_YLocation(), q.GetState_XLocation(), q.GetState_YLocation(),
                       tolerance);
}

bool ViasAreDuplicates(const IPCB_Via& p, const IPCB_Via& q, TCoord tolerance)
{
    return pointsMatch(p.GetState_XLocation(), p.GetState_YLocation(), q.GetState_XLocation(), q.GetState_YLocation(),
                       tolerance);
}

bool TextsAreDuplicates(const IPCB_Text& p, const IPCB_Text& q, TCoord tolerance)
{
    return p.GetState_Text() == q.GetState_Text() &&
           pointsMatch(p.GetState_XLocation(), p.GetState_YLocation(), q.GetState_XLocation(), q.GetState_YLocation(),
                       tolerance);
}

bool FillsAreDuplicates(const IPCB_Fill& p, const IPCB_Fill& q, TCoord tolerance, double rotationTolerance)
{
    return pointsMatch(p.GetState_XLocation(), p.GetState_YLocation(), q.GetState_XLocation(), q.GetState_YLocation(),
                       tolerance) &&
           pointsMatch(p.GetState_X1Location(), p.GetState_Y1Location(), q.GetState_X1Location(),
                       q.GetState_Y1Location(), tolerance) &&
           pointsMatch(p.GetState_X2Location(), p.GetState_Y2Location(), q.GetState_X2Location(),
                       q.GetState_Y2Location(), tolerance) &&
           AnglesWithinTolerance(rotationTolerance, p.GetState_Rotation(), q.GetState_Rotation());
}

// Points are compared index by index, so the same shape whose contour starts at another corner or
// runs the other way round is no duplicate. Only the main contour is read, and a region without
// one matches nothing.
bool RegionsAreDuplicates(const IPCB_Region& p, const IPCB_Region& q, TCoord tolerance)
{
    const auto a = p.MainContour();
    const auto b = q.MainContour();
    if (!a || !b || a->GetState_Count() != b->GetState_Count())
        return false;
    for (int i = 0; i < a->GetState_Count(); ++i)
        if (!pointsMatch(a->GetState_PointX(i), a->GetState_PointY(i), b->GetState_PointX(i), b->GetState_PointY(i),
                         tolerance))
            return false;
    return true;
}

bool PrimitivesAreDuplicates(const std::shared_ptr<IPCB_Primitive>& p, const std::shared_ptr<IPCB_Primitive>& q,
                             TCoord tolerance, double rotationTolerance)
{
    if (!p || !q)
        return false;
    // Binds the tolerance to a three-argument test, giving the two-argument form asKinds calls.
    // The inner lambda holds copies of the test and the tolerance because it outlives the call
    // that makes it.
    const auto within = [tolerance](auto test) {
        return [test, tolerance](const auto& a, const auto& b) { return test(a, b, tolerance); };
    };
    // Only p's kind is looked at here; a q of another kind is turned away by the cast in asKinds.
    switch (p->GetState_ObjectID()) {
    case eTrackObject:
        return asKinds<IPCB_Track>(p, q, within(&TracksAreDuplicates));
    case eArcObject:
        return asKinds<IPCB_Arc>(p, q, within(&ArcsAreDuplicates));
    case ePadObject:
        return asKinds<IPCB_Pad>(p, q, within(&PadsAreDuplicates));
    case eViaObject:
        return asKinds<IPCB_Via>(p, q, within(&ViasAreDuplicates));
    case eTextObject:
        return asKinds<IPCB_Text>(p, q, within(&TextsAreDuplicates));
    case eRegionObject:
        return asKinds<IPCB_Region>(p, q, within(&RegionsAreDuplicates));
    case eFillObject:
        // Fills need a lambda of their own because their test also takes the rotation tolerance.
        // Capturing by reference is enough, since asKinds calls it before returning.
        return asKinds<IPCB_Fill>(p, q, [&](const IPCB_Fill& a, const IPCB_Fill& b) {
            return FillsAreDuplicates(a, b, tolerance, rotationTolerance);
        });
    default:
        return false;
    }
}

void FindDuplicatesInList(const std::shared_ptr<IPCB_Board>& board, TV7_Layer layer, const TInterfaceList& source,
                          TInterfaceList& result, double rotationTolerance, TCoord tolerance)
{
    if (!board)
        return;
    HostProgressRun progress("Finding duplicates on " + (layer == 0 ? std::string("All Layers") : LayerCaption(layer)),
                                   source.size());
    // One marked list serves all references, so what one of them found is skipped when its own
    // turn comes.
    pcb_detail::MarkedList found(result);
    TInterfaceList candidates;
    // Empty handles must be skipped here: the kind and layer are read from p while the arguments
    // are built, before searchAround could make its own test.
    for (const auto& p : source) {
        if (p)
            searchAround(board, p, p->GetState_ObjectID(), LayerToV6(p->GetState_V7Layer()), rotationTolerance,
                         tolerance, found, candidates);
        // Skipped entries are stepped too, since the run was sized with the whole source.
        progress.Step();
    }
}

void FindDuplicateObjects(const std::shared_ptr<IPCB_Board>& board, TObjectId kind, TV7_Layer layer, bool freeOnly,
                          double rotationTolerance, TCoord tolerance, TInterfaceList& result)
{
    if (!board)
        return;
    const TV6_Layer v6 = LayerToV6(layer);
    TInterfaceList source;
    // freeOnly narrows the references alone. The candidates still come from the area query, so a
    // component's primitive lying under a free one can enter the result.
    if (freeOnly)
        CollectFreeBoardPrimitives(board, source, TObjectSet{kind}, TV6_LayerSet{v6});
    else
        CollectBoardPrimitives(board, source, TObjectSet{kind}, TV6_LayerSet{v6});
    std::string name;
    ObjectKindName(kind, name);
    HostProgressRun progress("Finding duplicate " + name + " on " + LayerCaption(layer), source.size());
    pcb_detail::MarkedList found(result);
    TInterfaceList candidates;
    for (const auto& p : source) {
        searchAround(board, p, kind, v6, rotationTolerance, tolerance, found, candidates);
        progress.Step();
    }
}

void DeleteDuplicateTracksAndArcs(const std::shared_ptr<IPCB_Board>& board, TV7_Layer layer, rtl::TStringList& log)
{
    if (!board)
        return;
    // The track test reads no angle, hence the rotation tolerance of 0.
    deleteDuplicates(board, eTrackObject, layer, 0.0, kTrackTolerance, log);
    deleteDuplicates(board, eArcObject, layer, kArcRotationTolerance, kArcTolerance, log);
}
