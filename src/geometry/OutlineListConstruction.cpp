// Shape construction: sketch texts, polygon vertices to outlines, rounded rectangles, octagons, ovals.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "geometry/OutlineList.h"
#include "rtl/FormatSettings.h"
#include "rtl/Math.h"
#include "rtl/Strings.h"

namespace {

// Takes each element's start as a polygon vertex and makes the element before it end there. Starts
// (0,0), (10,0), (10,10) give a first edge ending at (10,0) and a second ending at (10,10). The
// last element keeps its old end, so the caller has to close the outline or drop that element.
// Lists of zero or one element are left unchanged.
void connectVerticesBackwards(TBoardOutlineObjectList& list)
{
    for (int i = list.Count() - 1; i >= 1; --i) {
        TOutlineObject& previous = *list.GetRecord(i - 1);
        const TOutlineObject& current = *list.GetRecord(i);
        previous.FX2 = current.FX1;
        previous.FY2 = current.FY1;
    }
}

}  // namespace

int TBoardOutlineObjectList::AddTextObjectToListAsIdfSketchText(TOutlineObject& aObj)
{
    auto text = std::make_shared<TOutlineObject>(etText, 0, 0, 0, 0, aObj.FXC, aObj.FYC, aObj.FStartAngle, 0, 0, false);
    text->AddProperties(aObj);
    // The fallback font name is stored in the caller's object as well, not just used in the
    // comment string.
    if (aObj.FFontName.empty())
        aObj.FFontName = "Arial";
    // Read back field by field from the IDF file, so the rotation is written with "." in every locale.
    text->FComment = aObj.FComment + "|RefDes|" + aObj.FFontName + "|" +
                     rtl::FormatFloat("0.00", aObj.FStartAngle, rtl::InvariantFormat()) + "|" + aObj.fLayerName + "|" +
                     aObj.BuildSketchTextJustificationStr();
    return Add(text);
}

// Turns a list of vertices, held in the elements' start points, into a closed outline and keeps
// only the first shape found. The edges are connected in place, so a false return on a list that
// was not empty does not bring back the old end points.
bool TBoardOutlineObjectList::PolygonPointsToNormalList(double aTol)
{
    if (Count() == 0)
        return false;
    connectVerticesBackwards(*this);
    // When the last vertex repeats the first, the edge before it already ends there after the
    // connecting step, so deleting the last element leaves the outline closed. Otherwise the last
    // element becomes the closing edge.
    if (StartAndEndPointsEqualTest(aTol)) {
        Delete(Count() - 1);  // the polygon repeated its first vertex
    } else {
        TOutlineObject& last = *GetRecord(Count() - 1);
        last.FX2 = GetRecord(0)->FX1;
        last.FY2 = GetRecord(0)->FY1;
    }
    // Arc angles depend on the end points, so they are worked out only after every end has been
    // set.
    for (const TOutlineObjectPtr& e : *this) {
        if (e->FElement == etArc)
            e->CalculateArcAnglesUsingEndPoints();
    }

    TOutlineLists shapes;
    // The count is tested again because deleting a repeated vertex can empty a list of one
    // element.
    if (Count() == 0 || !CreateShapesWithErrorList(aTol, shapes) || shapes.GetRecord(0)->IsGapErrorList())
        return false;
    TBoardOutlineObjectList& first = *shapes.GetRecord(0);
    first.fListName = fListName;
    first.fBodyHeight = fBodyHeight;
    first.DeleteZeroLengthLines(0);
    // Clear drops only this list's references; the result stays alive through shapes until it has
    // been added back.
    Clear();
    AddFromList(first);
    return true;
}

void TBoardOutlineObjectList::AddRectangle(double length, double width)
{
    AddRectangleAsLines(0, 0, length, width, 0);
}

// The corner radius is a percentage of half the shorter side. For 40 by 20 at 50 percent, h is 10,
// r is 5, and the corner centres lie 15 and 5 from the middle. A zero size adds nothing, and a
// zero radius gives a plain rectangle.
void TBoardOutlineObjectList::AddRoundedRectangle(double x, double y, double Xsize, double Ysize,
                                                  double AngleInDegrees, double CornerRadiusPercent, bool aTop)
{
    if (Xsize == 0 || Ysize == 0)
        return;
    // The longer side is put along X, with a quarter turn to make up for it: 10 by 30 at 0 degrees
    // is built as 30 by 10 at 90.
    if (Xsize < Ysize) {
        std::swap(Xsize, Ysize);
        AngleInDegrees += 90;
    }
    const double h = Ysize / 2;
    const double r = h * CornerRadiusPercent / 100;
    if (r == 0) {
        AddRectangleAsLines(x + Xsize / 2, y + h, x - Xsize / 2, y - h, AngleInDegrees);
        return;
    }
    const double a = Xsize / 2 - r;
    const double b = h - r;
    // Built in a list of its own so that the turn below moves only the new elements, not those
    // already here.
    TBoardOutlineObjectList shape;
    shape.AddLine(x + Xsize / 2, y - b, x + Xsize / 2, y + b);
    shape.AddArc(0, 0, 0, 0, x + a, y + b, r, 0, 90);
    shape.AddLine(x + a, y + h, x - a, y + h);
    shape.AddArc(0, 0, 0, 0, x - a, y + b, r, 90, 180);
    shape.AddLine(x - Xsize / 2, y - b, x - Xsize / 2, y + b);
    shape.AddArc(0, 0, 0, 0, x - a, y - b, r, 180, 270);
    shape.AddLine(x - a, y - h, x + a, y - h);
    shape.AddArc(0, 0, 0, 0, x + a, y - b, r, 270, 0);
    if (aTop)
        shape.RotateAroundPoint(AngleInDegrees, x, y);
    else
        shape.TransformFromBottomForAltiumAscii(-AngleInDegrees, x, y);
    AddDataFromList(shape);
}

void TBoardOutlineObjectList::AddOctagon(double x, double y, double Xsize, double Ysize, double AngleInDegrees)
{
    if (Xsize == 0 || Ysize == 0)
        return;
    // For 40 by 40, d is 20 and q is 10, so the corners around the centre are (20,-10), (20,10),
    // (10,20) and so on.
    const double d = Xsize / 2;
    const double q = Ysize / 4;
    const double vertices[8][2] = {{x + d, y - q}, {x + d, y + q}, {x + q, y + d}, {x - q, y + d},
                                   {x - d, y + q}, {x - d, y - q}, {x - q, y - d}, {x + q, y - d}};
    TBoardOutlineObjectList shape;
    for (int i = 0; i < 8; ++i) {
        const double* from = vertices[i];
        // The modulo joins the eighth vertex back to the first.
        const double* to = vertices[(i + 1) % 8];
        shape.AddLine(from[0], from[1], to[0], to[1]);
    }
    shape.RotateAroundPoint(AngleInDegrees, x, y);
    AddDataFromList(shape);
}

// Xsize is the distance between the centres of the two end arcs, not the overall length. With
// Xsize 20 and Ysize 10 the arcs have radius 5 and the oval is 30 long.
void TBoardOutlineObjectList::CreateOvalShape(double x, double y, double Xsize, double Ysize, double aRot,
                                              bool /*aTop*/)
{
    const double r = Ysize / 2;
    const double c = Xsize / 2;
    TBoardOutlineObjectList shape;
    shape.AddLine(x + c, y + r, x - c, y + r);
    shape.AddArc(0, 0, 0, 0, x - c, y, r, 90, 270);
    shape.AddLine(x - c, y - r, x + c, y - r);
    shape.AddArc(0, 0, 0, 0, x + c, y, r, 270, 90);
    shape.RotateAroundPoint(aRot, x, y);
    AddDataFromList(shape);
}

void TBoardOutlineObjectList::AddAltiumOvalShape(double x, double y, double Xsize, double Ysize, double aRot,
                                                 bool aTop)
{
    if (Xsize == 0 || Ysize == 0)
        return;
    TBoardOutlineObjectList shape;
    // Converts overall sizes to the centre distance CreateOvalShape expects: 30 by 10 passes 20
    // and 10, and 10 by 30 passes the same values with a 90 degree turn. Equal sizes give distance
    // 0, two half circles about one centre.
    if (Xsize > Ysize)
        shape.CreateOvalShape(x, y, Xsize - Ysize, Ysize, 0, aTop);
    else
        shape.CreateOvalShape(x, y, Ysize - Xsize, Xsize, 90, aTop);
    if (fTop)
        shape.RotateAroundPoint(-aRot, x, y);
    else
        shape.TransformFromBottomForAltiumAscii(-aRot, x, y);
    AddDataFromList(shape);
}

void TBoardOutlineObjectList::AddOvalShape(double p1x, double p1y, double p2x, double p2y, double p3x, double p3y,
                                           double p4x, double p4y, double p5x, double p5y, double p6x, double p6y,
                                           double aTol)
{
    // The radius and start angle come from the first point alone, and the sweep is fixed at 180
    // degrees, so the second point must lie opposite the first across the centre. The end angle is
    // not reduced: a start of 270 gives 450.
    const auto halfCircle = [&](double fx, double fy, double tx, double ty, double cx, double cy) {
        const double start = TOutlineObject::CalculateAngle(fx, fy, cx, cy, aTol);
        AddArc(fx, fy, tx, ty, cx, cy, std::hypot(fx - cx, fy - cy), start, start + 180);
    };
    halfCircle(p1x, p1y, p5x, p5y, p6x, p6y);
    AddLine(p5x, p5y, p4x, p4y);
    halfCircle(p4x, p4y, p2x, p2y, p3x, p3y);
    AddLine(p2x, p2y, p1x, p1y);
}

void TBoardOutlineObjectList::PadsPourPointsToNormalList()
{
    // The vertices before an arc only mark where the arc starts, which the arc carries itself.
    std::vector<int> beforeArcs;
    for (int i = 0; i + 1 < Count(); ++i) {
        if (GetRecord(i + 1)->FElement == etArc)
            beforeArcs.push_back(i);
    }
    // Deleting from the highest index down keeps the remaining stored indexes valid.
    for (auto i = beforeArcs.rbegin(); i != beforeArcs.rend(); ++i) {
        Delete(*i);
    }
    connectVerticesBackwards(*this);
    if (Count() > 0) {
        const TOutlineObject& first = *GetRecord(0);
        const TOutlineObject& last = *GetRecord(Count() - 1);
        // Starts are compared in whole units, and a closing vertex that repeats the first is
        // dropped, since the edge before it already ends there. A single remaining element matches
        // itself and is removed too.
        if (rtl::Round(last.FX1) == rtl::Round(first.FX1) && rtl::Round(last.FY1) == rtl::Round(first.FY1))
            Delete(Count() - 1);
    }
}

void TBoardOutlineObjectList::SeEdgesToLines()
{
    if (Count() == 0)
        return;
    // The last vertex has no successor to end at, so n vertices give n - 1 lines and a single
    // vertex leaves the list empty.
    connectVerticesBackwards(*this);
    Delete(Count() - 1);
}

bool TBoardOutlineObjectList::ListHasSlots() const
{
    return std::any_of(begin(), end(), [](const TOutlineObjectPtr& e) { return e->FElement == etSlot; });
}

void TBoardOutlineObjectList::AddTextToList(TBoardOutlineObjectList& List) const
{
    // List must not be this list, because appending would invalidate the running iteration.
    for (const TOutlineObjectPtr& e : *this) {
        if (e->FElement == etText)
            List.AddFromRecord(*e);
    }
}

void TBoardOutlineObjectList::TextElementsToList(TBoardOutlineObjectList& List) const
{
    AddTextToList(List);
}
