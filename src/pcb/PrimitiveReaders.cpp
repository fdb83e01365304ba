/*
 * Turns host primitives and texts into outline elements appended to the caller's list. The shape
 * readers share one pattern: add an element through addElement, stop if the returned index is
 * negative, then fetch the element by that index and fill in what the constructor call did not
 * carry, such as colour, width and comment. A fill read as lines, and both glyph and stroke
 * readers, use the list's AddLine instead and skip a line that was not added. Marks on the list
 * itself describe the whole list, so a later reader that sets the same mark on the same list
 * overwrites the earlier one.
 */
#include <cmath>

#include "pcb/LayerPrimitives.h"
#include "pcb/PrimitiveReaders.h"
#include "pcb/detail/PrimitiveLayers.h"

using pcb_detail::LayerColourOf;

namespace {

constexpr double kPi = 3.1415926535897932385;
// Each line of a TrueType glyph's outline is drawn 2 mil wide.
constexpr double kTrueTypeLineWidth = 20000;

// Gives back the index from Add, which callers must test for a negative value before passing it to
// GetRecord. Values that a kind does not use are passed as 0.
int addElement(TBoardOutlineObjectList& list, TElementType kind, double x1, double y1, double x2, double y2,
               double xc, double yc, double rad, double startAngle, double endAngle)
{
    return list.Add(std::make_shared<TOutlineObject>(kind, x1, y1, x2, y2, xc, yc, rad, startAngle, endAngle, false));
}

}  // namespace

// --- tracks, vias, arcs and fills ---

int TrackToOutline(const std::shared_ptr<IPCB_Track>& track, TBoardOutlineObjectList& list)
{
    const int index = addElement(list, etLine, track->GetState_X1(), track->GetState_Y1(), track->GetState_X2(),
                                 track->GetState_Y2(), 0, 0, 0, 0, 0);
    if (index < 0)
        return -1;
    TOutlineObject& line = *list.GetRecord(index);
    line.FComment = "Track";
    line.fColour = LayerColourOf(*track);
    line.fWidthOrHeight = track->GetState_Width();
    if (track->GetState_TearDrop())
        list.fIsAltiumTearDropElement = true;
    return index;
}

int ViaToOutline(const std::shared_ptr<IPCB_Via>& via, TV7_Layer layer, TBoardOutlineObjectList& list)
{
    // The size is tested before the list is touched, so a via absent from the layer leaves even
    // the attribute name as it was.
    const TCoord size = via->GetState_SizeOnLayer(layer);
    if (size <= 0)
        return -1;
    list.fAttributeName = kViaAttributeName;
    // The size is a diameter, halved in floating point so that an odd size keeps its half unit:
    // 250001 gives a radius of 125000.5.
    const int index = addElement(list, etCircle, 0, 0, 0, 0, via->GetState_XLocation(), via->GetState_YLocation(),
                                 size / 2.0, 0, 360);
    if (index < 0)
        return -1;
    list.GetRecord(index)->fColour = LayerColourOf(*via);
    return index;
}

int ArcToOutline(const std::shared_ptr<IPCB_Arc>& arc, TBoardOutlineObjectList& list)
{
    const double start = arc->GetState_StartAngle();
    const double end = arc->GetState_EndAngle();
    // The comparison is exact: an arc from 90 to 450 also makes a full turn but stays an arc
    // element.
    const bool isCircle = start == 0.0 && end == 360.0;
    const int index = addElement(list, isCircle ? etCircle : etArc, 0, 0, 0, 0, arc->GetState_CenterX(),
                                 arc->GetState_CenterY(), arc->GetState_Radius(), isCircle ? 0.0 : start,
                                 isCircle ? 360.0 : end);
    if (index < 0)
        return -1;
    TOutlineObject& element = *list.GetRecord(index);
    element.fColour = LayerColourOf(*arc);
    element.fWidthOrHeight = arc->GetState_LineWidth();
    if (isCircle) {
        element.FComment = "Circle";
        element.CalculateCircleData();
        return index;
    }
    element.FComment = "Arc";
    // The arc was added with both end points at 0, so they are worked out here, once the centre,
    // radius and angles are in the element.
    element.CalculateArcEndPointsUsingAngles();
    element.fLayerName = GetCurrentBoardLayerName(arc->GetState_V7Layer());
    if (arc->GetState_TearDrop())
        list.fIsAltiumTearDropElement = true;
    return index;
}

int FillToOutline(const std::shared_ptr<IPCB_Fill>& fill, bool asRectangle, TBoardOutlineObjectList& list)
{
    const double x1 = fill->GetState_X1Location(), y1 = fill->GetState_Y1Location();
    const double x2 = fill->GetState_X2Location(), y2 = fill->GetState_Y2Location();
    const double xc = fill->GetState_XLocation(), yc = fill->GetState_YLocation();
    const double rotation = fill->GetState_Rotation();
    const rtl::TColor colour = LayerColourOf(*fill);
    if (asRectangle) {
        list.fAttributeName = kFillAsRectangleAttributeName;
        const int index = addElement(list, etRectangle, x1, y1, x2, y2, xc, yc, 0, rotation, 0);
        if (index >= 0)
            list.GetRecord(index)->fColour = colour;
        return index;
    }
    list.fAttributeName = kFillAsLinesAttributeName;
    // The host gives degrees while std::cos and std::sin take radians, so 90 becomes about 1.5708.
    const double phi = rotation * kPi / 180.0;
    // Turns a point anticlockwise about the fill's location: with the location at (0, 0) and a
    // rotation of 90, the corner (100, 0) goes to (0, 100). A rotation of 0 leaves the corners
    // where they are.
    const auto turned = [&](double x, double y) {
        return std::pair{xc + std::cos(phi) * (x - xc) - std::sin(phi) * (y - yc),
                         yc + std::sin(phi) * (x - xc) + std::cos(phi) * (y - yc)};
    };
    // The corners go round the rectangle, each differing from the next in one coordinate before
    // turning. Another order would draw diagonals instead of sides.
    const std::pair<double, double> corners[] = {turned(x1, y1), turned(x2, y1), turned(x2, y2), turned(x1, y2)};
    int index = -1;
    // The remainder joins corner 3 back to corner 0, which closes the loop.
    for (int i = 0; i < 4; ++i) {
        const auto& [ax, ay] = corners[i];
        const auto& [bx, by] = corners[(i + 1) % 4];
        index = list.AddLine(ax, ay, bx, by);
        if (index >= 0)
            list.GetRecord(index)->fColour = colour;
    }
    return index;
}

// --- texts ---

void StrokeTextToOutline(const std::shared_ptr<IPCB_Text>& text, TBoardOutlineObjectList& list)
{
    // Without a stroke array the list stays as it is, colours included.
    const auto strokes = text->ConvertToStrokeArray();
    if (!strokes)
        return;
    const double width = text->GetState_Width();
    // Stroke records are numbered from 1, so the loop runs up to and including the count.
    for (int i = 1; i <= strokes->GetState_Count(); ++i) {
        const TStrokeRecord stroke = strokes->GetState_StrokeRecord(i);
        const int index = list.AddLine(stroke.x1, stroke.y1, stroke.x2, stroke.y2);
        if (index >= 0)
            list.GetRecord(index)->fWidthOrHeight = width;
    }
    // The test is on the whole list, so a list that already held elements is marked even when this
    // text has no strokes.
    if (list.Count() > 0)
        list.fAttributeName = kAltiumStrokeFontShapeId;
    const rtl::TColor colour = LayerColourOf(*text);
    for (int i = 0; i < list.Count(); ++i)
        list.GetRecord(i)->fColour = colour;
}

void TrueTypeTextToOutline(const std::shared_ptr<IPCB_Text>& text, TBoardOutlineObjectList& list)
{
    const auto polygon = text->TTTextOutlineGeometricPolygon();
    if (!polygon)
        return;
    for (int c = 0; c < polygon->GetState_Count(); ++c) {
        const auto contour = polygon->Contour(c);
        // A missing contour counts as one without points, so the inner loop is skipped and the
        // remainder by n is never taken with n at 0.
        const int n = contour ? contour->GetState_Count() : 0;
        for (int j = 0; j < n; ++j) {
            // With four points the lines run 0-1, 1-2, 2-3 and 3-0. A contour of a single point
            // gives one line from that point to itself.
            const int k = (j + 1) % n;
            const int index = list.AddLine(contour->GetState_PointX(j), contour->GetState_PointY(j),
                                           contour->GetState_PointX(k), contour->GetState_PointY(k));
            if (index >= 0)
                list.GetRecord(index)->fWidthOrHeight = kTrueTypeLineWidth;
        }
    }
}

int TextToOutline(const std::shared_ptr<IPCB_Text>& text, TBoardOutlineObjectList& list)
{
    const double x = text->GetState_XLocation(), y = text->GetState_YLocation();
    // A text has one location, which serves as both end points and as the centre; the rotation
    // travels as the start angle.
    const int index = addElement(list, etText, x, y, x, y, x, y, 0, text->GetState_Rotation(), 0);
    if (index < 0)
        return -1;
    list.fAttributeName = kAltiumSketchTextId;
    TOutlineObject& element = *list.GetRecord(index);
    element.FComment = text->GetState_Text();
    element.FFontName = text->GetState_FontName();
    element.fLayerName = GetCurrentBoardLayerName(text->GetState_V7Layer());
    // The host keeps separate sizes for TrueType and stroke texts, so width and height come from
    // the pair that matches the font in use. The stroke branch also replaces the font name set
    // just above.
    if (text->GetState_UseTTFonts()) {
        element.fWidthOrHeight = text->GetState_TTFTextWidth();
        element.fTextHeight = text->GetState_TTFTextHeight();
        element.fIsTtFont = true;
    } else {
        element.fWidthOrHeight = text->GetState_Width();
        element.fTextHeight = text->GetState_Size();
        element.FFontName = "Arial";
    }
    element.fTextIsBold = text->GetState_Bold();
    element.fTextIsItalic = text->GetState_Italic();
    return index;
}
