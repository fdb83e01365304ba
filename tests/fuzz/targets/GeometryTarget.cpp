// Geometry fed hostile numbers: loops and shapes, arc recognition, stroking, joins and corrections,
// clean-up, clipping and offsets, shapes with voids, element outlines and transforms. Nothing may hang,
// crash or convert a number it cannot hold; refusals are the runtime layer's exceptions. Where a fast
// routine replaced a plain one, the two give the same result.
#include <cfloat>
#include <cmath>
#include <memory>

#include "fuzz/targets/FuzzInput.h"
#include "fuzz/targets/FuzzTargets.h"
#include "geometry/ClipperConnector.h"
#include "geometry/ShapeBuilder.h"
#include "geometry/ShapeBuilderVoidsReference.h"
#include "rtl/Exception.h"

namespace fuzz {

namespace {

constexpr int kMaxElements = 24;

// Mostly points of a coarse grid, so that elements meet and loops close; then awkward and hostile
// numbers, and any eight bytes.
double number(FuzzInput& in)
{
    static const double awkward[] = {0.0,     -0.0,     0.5,     1e-9,    1e-300,   DBL_TRUE_MIN, 1e6,     -1e6,
                                     1e12,    1e18,     4.6e18,  1e19,    1e300,    -1e300,       DBL_MAX, -DBL_MAX,
                                     INFINITY, -INFINITY, NAN,   359.999, 360.0,    -90.0};
    const int how = in.Pick(10);
    if (how < 7) {
        return 1000.0 * (in.Pick(9) - 2);
    }
    if (how < 9) {
        return awkward[in.Pick(static_cast<int>(std::size(awkward)))];
    }
    return in.RawDouble();
}

// The numbers are read one statement at a time: the order in which arguments are worked out is the
// compiler's choice, and an input must build the same elements under every compiler.
void addElement(FuzzInput& in, TBoardOutlineObjectList& list)
{
    double v[10];
    for (double& value : v) {
        value = number(in);
    }
    const int kind = in.Pick(8);
    const bool clockwise = in.Byte() % 2 == 1;
    switch (kind) {
    case 0:
    case 1:
    case 2: list.AddLine(v[0], v[1], v[2], v[3]); break;
    case 3: list.AddArcExt(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], clockwise); break;
    case 4: list.AddArc(v[0], v[1], v[2], v[3], v[4], v[5], 0, 0, 0); break;
    case 5: list.AddCircle(v[0], v[1], v[6]); break;
    case 6: list.AddRectangleAsLines(v[0], v[1], v[2], v[3], v[7]); break;
    default: {
        TOutlineObject e(static_cast<TElementType>(in.Pick(16)), v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7],
                         v[8], clockwise);
        e.fWidthOrHeight = v[9];
        list.AddFromRecord(e);
        break;
    }
    }
}

std::shared_ptr<TBoardOutlineObjectList> copyOf(const TBoardOutlineObjectList& list)
{
    auto copy = std::make_shared<TBoardOutlineObjectList>();
    copy->SetOwnsObjects(true);
    copy->AddFromList(list);
    return copy;
}

std::vector<std::string> describe(const TOutlineLists& lists)
{
    std::vector<std::string> lines;
    for (const TBoardOutlineObjectListPtr& list : lists) {
        lines.push_back(list->fListName);
        for (const TOutlineObjectPtr& e : *list) {
            lines.push_back(e->DumpToCsvLine());
        }
    }
    return lines;
}

// The duplicates found against the rule met pair by pair, on one copy (copying settles an arc's
// angles, so the copy is what both look at).
void checkDuplicates(const TBoardOutlineObjectList& original, double tol)
{
    auto work = copyOf(original);
    const TBoardOutlineObjectList& list = *work;
    std::vector<bool> expected(static_cast<std::size_t>(list.Count()), false);
    std::vector<std::string> kept;
    for (int i = 0; i < list.Count(); ++i) {
        const TOutlineObject& first = *list.GetRecord(i);
        for (int j = i + 1; j < list.Count() && (first.FElement == etLine || first.FElement == etArc); ++j) {
            expected[static_cast<std::size_t>(j)] =
                expected[static_cast<std::size_t>(j)] || list.GetRecord(j)->DuplicateObjectCheck(first, tol);
        }
        if (!expected[static_cast<std::size_t>(i)]) {
            kept.push_back(first.DumpToCsvLine());
        }
    }
    TBoardOutlineObjectList taken;
    work->RemoveDuplicateLinesAndArcs(tol, taken);
    std::vector<std::string> got;
    for (const TOutlineObjectPtr& e : *work) {
        got.push_back(e->DumpToCsvLine());
    }
    Require(got == kept, "duplicate removal kept other elements than the pairwise rule");
}

// Shapes with voids against the plain sorting: the same lists, or both refuse.
void checkShapesWithVoids(const TOutlineLists& lists, double tol)
{
    TOutlineLists fast;
    TOutlineLists plain;
    bool fastRefused = false;
    bool plainRefused = false;
    try {
        BuildShapesWithVoids(lists, fast, tol);
    } catch (const rtl::Exception&) {
        fastRefused = true;
    }
    try {
        voids_reference::BuildShapesWithVoids(lists, plain, tol);
    } catch (const rtl::Exception&) {
        plainRefused = true;
    }
    Require(fastRefused == plainRefused, "shapes with voids refuse differently from the plain sorting");
    Require(fastRefused || describe(fast) == describe(plain), "shapes with voids differ from the plain sorting");
}

}  // namespace

int Geometry(const std::uint8_t* data, std::size_t size)
{
    FuzzInput in(data, size);
    static const double tolerances[] = {0.0, 1e-4, 0.01, 1.0, 1000.0};
    const double tol = in.Pick(6) < 5 ? tolerances[in.Pick(5)] : number(in);
    TBoardOutlineObjectList list;
    list.SetOwnsObjects(true);
    const int count = in.Pick(kMaxElements + 1);
    for (int i = 0; i < count; ++i) {
        addElement(in, list);
    }
    for (int step = 0; step < 6 && !in.Empty(); ++step) {
        try {
            TOutlineLists lists;
            switch (in.Pick(16)) {
            case 0: {
                // Sweeps that are refused, and the ones the system uses. A fine sweep that is taken makes
                // tens of thousands of chords per arc, and closing those into loops with a tolerance
                // longer than a chord meets every pair: minutes a run, so the fuzzer would do nothing else.
                static const double sweeps[] = {5, 10, 45, 0.001, 1e-7};
                double sweep = in.Pick(6) < 5 ? sweeps[in.Pick(5)] : number(in);
                if (sweep >= TOutlineObject::kMinStrokeSweep && sweep < 5) {
                    sweep = 5;
                }
                list.StrokeArcsWithSweepAngle(tol, sweep);
                break;
            }
            case 1: list.CreateShapesWithErrorList(tol, lists); break;
            case 2: list.LinesToArcs(tol, in.Byte() % 2); break;
            case 3: list.ReCalculateEndPoints(tol); break;
            case 4:
                list.JoinAdjacentLinesWithSameGradient();
                list.JoinAdjacentArcsWithSameRadius(tol);
                break;
            case 5: list.CorrectEndPoints(tol); break;
            case 6: list.AddTangentArcsFor45DegreeTraces(tol); break;
            case 7: checkDuplicates(list, tol); break;
            case 8: {
                TBoardOutlineObjectList removed;
                list.RemoveZeroLengthLinesAndArcs(tol, removed);
                list.RemoveFloatingLines(tol, removed);
                break;
            }
            case 9: {
                list.CreateShapesWithErrorList(tol, lists);
                static const TClipOperation operations[] = {coIntersection, coUnion, coDifference, coXor};
                const TClipOperation operation = operations[in.Pick(4)];
                if (in.Byte() % 2 == 0) {
                    TBoardOutlineObjectList::StrokeObjectLists(lists, tol);
                    ClipByFirst(lists, operation);
                } else {
                    // The set clip strokes both sets itself: the first shape clips the others.
                    TOutlineLists clipping;
                    TOutlineLists solution;
                    if (lists.Count() > 0) {
                        clipping.Add(lists[0]);
                        lists.Delete(0);
                    }
                    ClipListSets(clipping, lists, solution, operation);
                }
                break;
            }
            case 10: {
                auto offset = copyOf(list);
                offset->fOffSet = number(in);
                OffsetOutlineList(*offset);
                break;
            }
            case 11: {
                // Each run of elements its own list: some close, some overlap, some lie apart.
                TOutlineLists parts;
                for (int i = 0; i < list.Count();) {
                    auto part = std::make_shared<TBoardOutlineObjectList>();
                    for (int n = 1 + in.Pick(8); n > 0 && i < list.Count(); --n, ++i) {
                        part->AddFromRecord(*list.GetRecord(i));
                    }
                    parts.Add(part);
                }
                checkShapesWithVoids(parts, tol);
                break;
            }
            case 12: list.ElementsToPolygons(tol, lists); break;
            case 13: list.MakeShape(tol); break;
            case 14: list.InterpolatedLinesToArcs(tol); break;
            default: {
                const double angle = number(in);
                const double x = number(in);
                const double y = number(in);
                list.RotateAroundPoint(angle, x, y);
                list.ApplyFactor(number(in));
                break;
            }
            }
        } catch (const rtl::Exception&) {
        }
    }
    return 0;
}

}  // namespace fuzz
