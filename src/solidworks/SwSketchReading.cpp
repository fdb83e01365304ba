#include "solidworks/SwSketchReading.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <vector>

#include "geometry/OutlineList.h"
#include "solidworks/SwOrientation.h"

namespace {

// Numbers per entry of the read-back arrays, and where an entry keeps its kind.
constexpr std::size_t kLineNumbers = 7;
constexpr std::size_t kArcNumbers = 11;
constexpr std::size_t kParabolaNumbers = 18;
constexpr std::size_t kParabolaKindAt = 1;

constexpr double kParabolaTolerance = 0.002;
constexpr double kShapeTolerance = 0.0001;

constexpr double kRadToDeg = 180.0 / 3.14159265358979323846;

bool isGeometry(double kind)
{
    return kind == kSwSketchGeometryKind;
}

// Calls read(entry) for each geometry entry of the array: as many whole entries as it holds, at most
// count of them.
template <typename Read>
void forEachGeometryEntry(const std::vector<double>& values, int count, std::size_t size, std::size_t kindAt,
                          Read read)
{
    const std::size_t entries = std::min(values.size() / size, static_cast<std::size_t>(std::max(count, 0)));
    for (std::size_t i = 0; i < entries; ++i) {
        const double* entry = values.data() + i * size;
        if (isGeometry(entry[kindAt]))
            read(entry);
    }
}

template <typename Read>
void forEachLine(ISketch& sketch, Read read)
{
    const int count = sketch.GetLineCount();
    if (count > 0)
        forEachGeometryEntry(sketch.GetLines2(), count, kLineNumbers, 0, read);
}

// An arc entry with the angles of its ends about the centre, ordered so that the arc runs
// counter-clockwise from start to end.
struct ArcReading {
    double Xc = 0;
    double Yc = 0;
    double Rad = 0;
    double Start = 0;
    double End = 0;
    bool Circle = false;
};

using AngleRule = double (*)(double xp, double yp, double xc, double yc);

double calculatedAngle(double xp, double yp, double xc, double yc)
{
    return TBoardOutlineObjectList::CalculateAngle(xp, yp, xc, yc, 0);
}

// The arctangent angle, between -90 and 270; a point on the centre gives 0.
double arctangentAngle(double xp, double yp, double xc, double yc)
{
    const double dx = xp - xc;
    const double dy = yp - yc;
    if (dx == 0)
        return dy > 0 ? 90 : dy < 0 ? 270 : 0;
    const double angle = std::atan(dy / dx) * kRadToDeg;
    return dx < 0 ? angle + 180 : angle;
}

template <typename Read>
void forEachArc(ISketch& sketch, AngleRule angleOf, Read read)
{
    const int count = sketch.GetArcCount();
    if (count <= 0)
        return;
    forEachGeometryEntry(sketch.GetArcs2(), count, kArcNumbers, 0, [&](const double* e) {
        ArcReading arc;
        arc.Xc = e[7];
        arc.Yc = e[8];
        arc.Rad = std::hypot(e[1] - arc.Xc, e[2] - arc.Yc);
        const double a1 = angleOf(e[1], e[2], arc.Xc, arc.Yc);
        const double a2 = angleOf(e[4], e[5], arc.Xc, arc.Yc);
        arc.Circle = a1 == a2;
        arc.Start = e[10] > 0 ? a1 : a2;
        arc.End = e[10] > 0 ? a2 : a1;
        read(arc);
    });
}

TOutlineObjectPtr element(TElementType kind, double xc, double yc, double rad, double start, double end)
{
    return std::make_shared<TOutlineObject>(kind, 0.0, 0.0, 0.0, 0.0, xc, yc, rad, start, end, false);
}

void readLines(ISketch& sketch, double sign, TBoardOutlineObjectList& list)
{
    forEachLine(sketch, [&](const double* e) { list.AddLine(e[1] * sign, e[2] * sign, e[4] * sign, e[5] * sign); });
}

// Arcs and circles with their centres multiplied by the sign; arc angles as read.
void readArcs(ISketch& sketch, double sign, bool circlesAsPads, TBoardOutlineObjectList& list)
{
    forEachArc(sketch, calculatedAngle, [&](const ArcReading& arc) {
        const double xc = arc.Xc * sign;
        const double yc = arc.Yc * sign;
        if (!arc.Circle) {
            list.CalcArcEndPoints(list.Add(element(etArc, xc, yc, arc.Rad, arc.Start, arc.End)));
        } else if (!circlesAsPads) {
            list.Add(element(etCircle, xc, yc, arc.Rad, 0, 360));
        } else {
            // A pad's end points are those of its angles, both 0.
            TOutlineObjectPtr pad = element(etCircularPad, xc, yc, arc.Rad, 0, 0);
            pad->FX1 = pad->FX2 = xc + arc.Rad;
            pad->FY1 = pad->FY2 = yc;
            list.Add(pad);
        }
    });
}

// The number of whole points a polyline record claims that the array still holds; -1 when it claims
// more (or no number at all), which ends the reading.
long pointsHeld(double claimed, std::size_t remaining)
{
    if (!(claimed >= 0) || claimed != std::floor(claimed) || claimed > static_cast<double>(remaining / 3))
        return -1;
    return static_cast<long>(claimed);
}

void readPolylines(ISketch& sketch, bool layoutA, TBoardOutlineObjectList& list)
{
    const int count = sketch.GetPolylineCount();
    if (count <= 0)
        return;
    const std::vector<double> values = sketch.GetPolylines2(!layoutA);
    const std::size_t head = layoutA ? 1 : 3;  // [first value, kind,] point count
    std::size_t at = 0;
    for (int record = 0; record < count && values.size() - at >= head; ++record) {
        const double kind = layoutA ? kSwSketchGeometryKind : values[at + 1];
        at += head;
        const long points = pointsHeld(values[at - 1], values.size() - at);
        if (points < 0)
            return;
        if (isGeometry(kind)) {
            for (long p = 1; p < points; ++p) {
                const double* from = values.data() + at + 3 * static_cast<std::size_t>(p - 1);
                list.AddLine(from[0], from[1], from[3], from[4]);
            }
        }
        at += 3 * static_cast<std::size_t>(points);
    }
}

void readParabolas(ISketch& sketch, TBoardOutlineObjectList& list)
{
    const int count = sketch.GetParabolaCount();
    if (count <= 0)
        return;
    TBoardOutlineObjectList curve;
    curve.SetOwnsObjects(true);
    forEachGeometryEntry(sketch.GetParabolas2(), count, kParabolaNumbers, kParabolaKindAt, [&](const double* e) {
        curve.ClearList();
        // The element SwParabolaToLines expects: the ends, the apex as centre and a second point of the
        // axis in the angle fields.
        curve.Add(std::make_shared<TOutlineObject>(etLine, e[6], e[7], e[9], e[10], e[15], e[16], 0.0, e[12],
                                                   e[13], false));
        curve.SwParabolaToLines(0, kParabolaTolerance);
        list.AddFromList(curve);
    });
}

// The sketch transform's first entry is exactly -1.
bool firstEntryReversed(ISketch& sketch)
{
    auto transform = sketch.ModelToSketchTransform();
    const std::vector<double> values = transform ? transform->ArrayData() : std::vector<double>{};
    return !values.empty() && values[0] == -1;
}

// The arc of a shape in board coordinates: a mirrored sketch's angles mirrored about the board axis
// that runs along the sketch plane's y (front) or x (top), the arc then running clockwise; a sketch
// turned by half a turn (top orientation) turns its angles by half a turn.
void addShapeArc(const ArcReading& arc, bool frontOrientation, int xSign, int ySign, bool mirrored,
                 TBoardOutlineObjectList& list)
{
    const double xc = arc.Xc * xSign;
    const double yc = arc.Yc * ySign;
    if (arc.Circle) {
        list.Add(element(etCircle, xc, yc, arc.Rad, 0, 360));
        return;
    }
    double start = arc.Start;
    double end = arc.End;
    bool clockwise = false;
    if (mirrored) {
        const auto mirror = frontOrientation ? MirrorY : MirrorX;
        start = mirror(start);
        end = mirror(end);
        clockwise = true;
    } else if (!frontOrientation && (xSign == -1 || ySign == -1)) {
        start = MirrorX(MirrorY(start));
        end = MirrorX(MirrorY(end));
    }
    TOutlineObjectPtr shapeArc = element(etArc, xc, yc, arc.Rad, start, end);
    shapeArc->FIsCw = clockwise;
    list.CalcArcEndPoints(list.Add(shapeArc));
}

}  // namespace

void SketchLinesToOutlineList(const std::shared_ptr<ISketch>& sketch, TBoardOutlineObjectList& list)
{
    if (sketch)
        forEachLine(*sketch, [&](const double* e) { list.AddLine(e[1], e[2], e[4], e[5]); });
}

void SketchArcsToOutlineList(const std::shared_ptr<ISketch>& sketch, bool circlesAsPads,
                             TBoardOutlineObjectList& list)
{
    if (sketch)
        readArcs(*sketch, 1, circlesAsPads, list);
}

void SketchPolylinesToOutlineList(const std::shared_ptr<ISketch>& sketch, bool layoutA,
                                  TBoardOutlineObjectList& list)
{
    if (!sketch)
        return;
    TBoardOutlineObjectList lines;
    lines.SetOwnsObjects(true);
    readPolylines(*sketch, layoutA, lines);
    if (lines.Count() > 0)
        list.AddDataFromList(lines);
}

void SketchParabolasToOutlineList(const std::shared_ptr<ISketch>& sketch, TBoardOutlineObjectList& list)
{
    if (sketch)
        readParabolas(*sketch, list);
}

bool SketchSegmentsToObjectList(const std::shared_ptr<ISketch>& sketch, bool circlesAsPads,
                                TBoardOutlineObjectList& list)
{
    if (!sketch)
        return false;
    try {
        const double sign = firstEntryReversed(*sketch) ? -1 : 1;
        readLines(*sketch, sign, list);
        readArcs(*sketch, sign, circlesAsPads, list);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool SketchToOutlineShapes(const std::shared_ptr<ISketch>& sketch, bool frontOrientation, TOutlineLists& shapes)
{
    shapes.Clear();
    if (!sketch)
        return false;
    TBoardOutlineObjectList elements;
    elements.SetOwnsObjects(true);
    try {
        int xSign = 1;
        int ySign = 1;
        const bool mirrored = SketchOrientationSigns(sketch, frontOrientation, xSign, ySign);
        forEachLine(*sketch, [&](const double* e) {
            elements.AddLine(e[1] * xSign, e[2] * ySign, e[4] * xSign, e[5] * ySign);
        });
        forEachArc(*sketch, arctangentAngle, [&](const ArcReading& arc) {
            addShapeArc(arc, frontOrientation, xSign, ySign, mirrored, elements);
        });
        readPolylines(*sketch, false, elements);
        readParabolas(*sketch, elements);
        return elements.CreateShapesWithErrorList(kShapeTolerance, shapes);
    } catch (const std::exception&) {
        return false;
    }
}

bool SketchOrientationSigns(const std::shared_ptr<ISketch>& sketch, bool frontOrientation, int& xSign,
                            int& ySign)
{
    // The orientation test of the sketch placement rules is this very table.
    return SketchMirrorSignsExt(sketch, frontOrientation, xSign, ySign);
}

double MirrorY(double angle)
{
    if (angle == 180)
        return 0;
    if (angle == 0 || angle == 360)
        return 180;
    return 180 - angle;
}

double MirrorX(double angle)
{
    if (angle == 90)
        return 270;
    if (angle == 270)
        return 90;
    return 360 - angle;
}
