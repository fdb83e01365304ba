#pragma once
// The geometry of a copper pour: the shapes of the objects a pour keeps clear of, and the copper left
// of an outline once their union is cut out of it. Integer polygons in host internal units, made and
// clipped through the clipper connector.
//
// Round edges are drawn as equal chords of at most kPourChordDegrees each, their vertices on the
// circle, as arc stroking draws them, so that arc recognition finds the circles again. Every shape
// runs anticlockwise (positive area); the holes of a shape run clockwise, so that under non-zero
// filling they cut their outer contour.
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "geometry/ClipperConnector.h"

inline constexpr double kPourChordDegrees = 5.0;

// The circles round edges were drawn on, by the vertices drawn there. Clipping keeps the vertices of
// its input, so a border read back finds its arcs through them exactly, where fitting circles to the
// chords of a small round edge, a few units long each, cannot.
class TPourArcs {
public:
    struct TCircle {
        double X = 0;
        double Y = 0;
        double R = 0;
    };
    // A new circle; its vertices are then added under the number returned.
    std::size_t AddCircle(double x, double y, double r);
    void AddVertex(const TIntPoint& aVertex, std::size_t aCircle);
    const TCircle& Circle(std::size_t aCircle) const { return fCircles[aCircle]; }
    // The circles drawn through the vertex, in the order they were added.
    std::vector<std::size_t> CirclesAt(const TIntPoint& aVertex) const;
    bool OnCircle(const TIntPoint& aVertex, std::size_t aCircle) const;

private:
    static std::uint64_t key(const TIntPoint& p);
    std::vector<TCircle> fCircles;
    std::unordered_multimap<std::uint64_t, std::size_t> fByVertex;
};

// Appends the points of an arc about (cx, cy), from the start angle to the end angle in degrees
// (anticlockwise when the end is larger, clockwise when smaller), both ends included.
void PourAppendArc(TPolygon& aPolygon, double cx, double cy, double radius, double startAngle, double endAngle,
                   TPourArcs* aArcs = nullptr);
// The shapes below record their round edges in aArcs when given.
// A disc.
TPolygon PourCircle(double cx, double cy, double radius, TPourArcs* aArcs = nullptr);
// A line of the full width with round ends; a disc when its ends meet.
TPolygon PourRoundedLine(double x1, double y1, double x2, double y2, double width, TPourArcs* aArcs = nullptr);
// An arc drawn with the line width and round ends, anticlockwise from the start to the end angle
// (equal angles: the full circle). A full circle gives a ring (its outer contour and its inner
// contour reversed), or a disc when the width reaches the centre.
TPolygonSet PourArcBand(double cx, double cy, double radius, double startAngle, double endAngle, double width,
                        TPourArcs* aArcs = nullptr);
// A rectangle of the sizes centred on (cx, cy) with round corners of the radius (0: square corners),
// turned anticlockwise by the rotation in degrees about its centre.
TPolygon PourRectangle(double cx, double cy, double xSize, double ySize, double cornerRadius, double rotation,
                       TPourArcs* aArcs = nullptr);
// Outer contours and their holes, in any direction, grown by aGap with mitred corners (limit 2): the
// outer contours of the result run anticlockwise and its holes clockwise.
TPolygonSet PourGrowContours(const TPolygonSet& aOuters, const TPolygonSet& aHoles, double aGap);

// One piece of poured copper: its outer contour (anticlockwise), its holes (clockwise) and its copper
// area (the outer contour's less the holes').
struct TPourPiece {
    TPolygon Outer;
    TPolygonSet Holes;
    double Area = 0;
};
using TPourPieces = std::vector<TPourPiece>;

// The outline (either direction) less the union of the obstacles under non-zero filling, as pieces:
// a piece lying in a hole of another is a piece of its own. Pieces of less copper area than the
// threshold are dropped. The obstacles are united by groups of touching shapes. False when the
// clipping library fails; a coordinate it cannot hold raises rtl::EMathError.
bool PourOutline(const TPolygon& aOutline, const TPolygonSet& aObstacles, double aIslandAreaThreshold,
                 TPourPieces& aPieces);
// Every contour of the pieces (each outer contour followed by its holes) as a closed outline list:
// runs of chords drawn on one of the recorded circles as arcs of it (a contour wholly on one as that
// circle), the rest as lines. False when a contour has fewer than three vertices.
bool PourBorderToOutlineLists(const TPourPieces& aPieces, const TPourArcs& aArcs, TOutlineLists& aLists);
