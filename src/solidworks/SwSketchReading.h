#pragma once
// Reading the segments of a sketch back into outline elements: lines, arcs and full circles,
// polylines and parabolas, and for imported outlines the closed shapes with the mirroring of a
// reversed sketch plane undone. Only geometry entries are read (kind kSwSketchGeometryKind), except in
// polylines without kinds, which carry none. Coordinates stay in metres; the callers scale.
//
// The readers report nothing: an exception of the sketch passes to the caller, who adds its own error
// line. SketchSegmentsToObjectList and SketchToOutlineShapes catch it and answer False.
#include <memory>

#include "platform/sldworks/SldWorks.h"

class TBoardOutlineObjectList;
class TOutlineLists;

// Appends the sketch's lines as etLine elements. Nothing for a nil sketch.
void SketchLinesToOutlineList(const std::shared_ptr<ISketch>& sketch, TBoardOutlineObjectList& list);
// Appends the sketch's arcs (etArc, counter-clockwise from StartAngle to EndAngle, angles as
// TBoardOutlineObjectList::CalculateAngle gives them) and full circles (etCircle 0 to 360, or
// etCircularPad with circlesAsPads, its end points at angle 0).
void SketchArcsToOutlineList(const std::shared_ptr<ISketch>& sketch, bool circlesAsPads,
                             TBoardOutlineObjectList& list);
// Appends one etLine per pair of consecutive points of each polyline; layoutA: the records without
// kinds, else with them. A record of fewer than two points adds nothing.
void SketchPolylinesToOutlineList(const std::shared_ptr<ISketch>& sketch, bool layoutA,
                                  TBoardOutlineObjectList& list);
// Appends each parabola as lines within 0.002 of the curve. The list takes the list properties of the
// temporary list the lines were made on (AddFromList).
void SketchParabolasToOutlineList(const std::shared_ptr<ISketch>& sketch, TBoardOutlineObjectList& list);
// Lines and arcs, with line ends and centres negated when the sketch transform's first entry is
// exactly -1 (angles as read). False when reading raised; what was read stays in the list.
bool SketchSegmentsToObjectList(const std::shared_ptr<ISketch>& sketch, bool circlesAsPads,
                                TBoardOutlineObjectList& list);
// The sketch's lines, arcs, circles, polylines with kinds and parabolas in board coordinates, closed
// into shapes with a tolerance of 0.0001 (a last "GapErrors" list holds what does not close). shapes is
// emptied first. False when the sketch cannot be read or nothing closes.
bool SketchToOutlineShapes(const std::shared_ptr<ISketch>& sketch, bool frontOrientation, TOutlineLists& shapes);
// The signs that take sketch x and y to board x and y; True when the sketch is mirrored. A nil sketch
// gives False and leaves the signs as they were.
bool SketchOrientationSigns(const std::shared_ptr<ISketch>& sketch, bool frontOrientation, int& xSign,
                            int& ySign);

// An angle (degrees) mirrored about the Y axis (180 - a; 0 and 360 give 180, 180 gives 0) and about the
// X axis (360 - a; 90 and 270 give each other).
double MirrorY(double angle);
double MirrorX(double angle);
