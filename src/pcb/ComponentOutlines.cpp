/*
 * Reduces a component to simple geometry taken from its primitives. Extents are gathered as a
 * running minimum and maximum over bounding rectangles, in board coordinates. The block rectangle
 * takes a longer path: primitives become outline elements, pads step in where the drawing is
 * missing or too thin, texts are removed, and the list is brought into the component's own frame.
 * Only then is the final rectangle measured, so its sides follow the component's axes and not
 * those of the board.
 */
#include "pcb/ComponentOutlines.h"

#include <algorithm>
#include <cmath>

#include "pcb/BoardIterators.h"
#include "pcb/PrimitiveReaders.h"
#include "pcb/detail/RegionAppend.h"

namespace {

// Below this a drawn outline has no width or height (0.1 mil).
constexpr double kDegenerateSize = 1000;

// Every kind a component may hold.
TObjectSet everyKind() { return TObjectSet::Range(eArcObject, eSplitPlaneObject); }

// Orders the edges so that left is not above right and bottom is not above top: left 500 and right
// 200 come back as 200 and 500. Extents::Add depends on this, since it compares each edge with one
// limit only.
TCoordRect normalised(TCoordRect r)
{
    if (r.left > r.right)
        std::swap(r.left, r.right);
    if (r.bottom > r.top)
        std::swap(r.bottom, r.top);
    return r;
}

// A running bounding box. The minimums start far above the maximums and stay there until a
// rectangle is added, which is how an empty box can be told from a real one.
struct Extents {
    int minX = kNoExtentMinimum;
    int minY = kNoExtentMinimum;
    int maxX = kNoExtentMaximum;
    int maxY = kNoExtentMaximum;

    void Add(const TCoordRect& rect)
    {
        const TCoordRect r = normalised(rect);
        minX = std::min(minX, r.left);
        minY = std::min(minY, r.bottom);
        maxX = std::max(maxX, r.right);
        maxY = std::max(maxY, r.top);
    }
};

bool onOutlineLayer(const IPCB_Primitive& primitive)
{
    return IsComponentOutlineLayer(LayerToV6(primitive.GetState_V7Layer()));
}

// The pads' rectangles as the board has them, axis-aligned, each as four lines.
void addPadRectangles(const TInterfaceList& primitives, TBoardOutlineObjectList& list)
{
    for (const auto& item : primitives) {
        const auto pad = std::dynamic_pointer_cast<IPCB_Pad>(item);
        // Mixed lists are welcome: anything that is not a pad is passed over, so callers need not
        // filter first.
        if (!pad)
            continue;
        const TCoordRect r = normalised(pad->BoundingRectangle());
        list.AddRectangleAsLines(r.left, r.bottom, r.right, r.top, 0);
    }
}

void addExtentLines(const Extents& e, TBoardOutlineObjectList& list)
{
    // Each line starts where the one before ended, and the last returns to (minX, minY), so the
    // four form a closed loop.
    list.AddLine(e.minX, e.minY, e.maxX, e.minY);
    list.AddLine(e.maxX, e.minY, e.maxX, e.maxY);
    list.AddLine(e.maxX, e.maxY, e.minX, e.maxY);
    list.AddLine(e.minX, e.maxY, e.minX, e.minY);
}

void deleteTexts(TBoardOutlineObjectList& list)
{
    // Runs backwards because a deletion moves the later records down by one; counting upwards
    // would skip the record after each deleted one.
    for (int i = list.Count() - 1; i >= 0; --i)
        if (list.GetRecord(i)->FElement == etText)
            list.Delete(i);
}

}  // namespace

bool IsComponentOutlineLayer(TV6_Layer layer)
{
    // Relies on the V6 numbers from top layer to bottom overlay being one unbroken run. The
    // multi-layer lies outside it and needs its own test: 34 passes, 35 fails, 74 passes.
    return (layer >= eV6_TopLayer && layer <= eV6_BottomOverlay) || layer == eV6_MultiLayer;
}

void GetComponentExtents(const std::shared_ptr<IPCB_Component>& component, int& minX, int& minY, int& maxX,
                         int& maxY)
{
    Extents e;
    TInterfaceList primitives;
    CollectComponentPrimitives(component, primitives, everyKind(), BodyLayerSet());
    // A designator or comment placed beside the body would otherwise widen the extents.
    for (const auto& primitive : primitives)
        if (primitive && primitive->GetState_ObjectID() != eTextObject && onOutlineLayer(*primitive))
            e.Add(primitive->BoundingRectangle());
    minX = e.minX;
    minY = e.minY;
    maxX = e.maxX;
    maxY = e.maxY;
}

void ComponentPadExtentsToOutline(const std::shared_ptr<IPCB_Component>& component, TBoardOutlineObjectList& list)
{
    TInterfaceList pads;
    CollectComponentPrimitives(component, pads, TObjectSet{ePadObject}, BodyLayerSet());
    Extents e;
    if (pads.empty()) {
        GetComponentExtents(component, e.minX, e.minY, e.maxX, e.maxY);
    } else {
        for (const auto& item : pads)
            if (const auto pad = std::dynamic_pointer_cast<IPCB_Pad>(item); pad && onOutlineLayer(*pad))
                e.Add(pad->BoundingRectangle());
    }
    addExtentLines(e, list);
}

bool HasOnlyPadsAndText(const TInterfaceList& primitives)
{
    // std::all_of is true for an empty range, so the empty list needs its own answer.
    if (primitives.empty())
        return false;
    return std::all_of(primitives.begin(), primitives.end(), [](const std::shared_ptr<IPCB_Primitive>& p) {
        // An empty handle does not spoil the result; it is treated like a pad or a text.
        return !p || p->GetState_ObjectID() == ePadObject || p->GetState_ObjectID() == eTextObject;
    });
}

void GetComponentExtentRectangle(const std::shared_ptr<IPCB_Component>& component, TBoardOutlineObjectList& target)
{
    if (!component)
        return;
    TInterfaceList primitives;
    CollectComponentPrimitives(component, primitives, everyKind(), BodyLayerSet());
    TBoardOutlineObjectList outline;
    // The elements belong to this working list and go away with it; only the finished rectangle
    // reaches target.
    outline.SetOwnsObjects(true);
    if (HasOnlyPadsAndText(primitives)) {
        addPadRectangles(primitives, outline);
    } else {
        PrimitivesToOutlineList(primitives, true, outline);
        double xl = 0, yl = 0, xh = 0, yh = 0;
        outline.GetBoundingRectangle(xl, yl, xh, yh);
        // One thin side is enough: a drawing of 50000 by 800 units fails on its height. The pads
        // then join the drawn elements and do not replace them.
        if (std::fabs(xh - xl) <= kDegenerateSize || std::fabs(yh - yl) <= kDegenerateSize)
            addPadRectangles(primitives, outline);
    }
    // Has to come before the final measurement, or a long text would stretch the rectangle.
    deleteTexts(outline);

    const double x = component->GetState_XLocation();
    const double y = component->GetState_YLocation();
    const double rotation = component->GetState_Rotation();
    if (component->GetState_V7Layer() == BottomLayerValue()) {
        // This one call receives both the turn and the location, so the separate shift and
        // rotation of the other branch are not repeated here.
        outline.TransformFromBottom(rotation, x, y);
    } else {
        // The shift must precede the turn, because the turn is about the origin. For a component
        // at (5000, 2000) turned 90 degrees anticlockwise, a point at (5000, 3000) first becomes
        // (0, 1000) and then (1000, 0).
        outline.AddOffsetToList(-x, -y);
        outline.RotateAroundPoint(-rotation, 0, 0);
    }
    double xl = 0, yl = 0, xh = 0, yh = 0;
    outline.GetBoundingRectangle(xl, yl, xh, yh);
    target.AddRectangleAsLines(xl, yl, xh, yh, 0);
}

void PrimitivesToOutlineList(const TInterfaceList& primitives, bool trueTypeText, TBoardOutlineObjectList& list)
{
    for (const auto& primitive : primitives) {
        if (const auto arc = std::dynamic_pointer_cast<IPCB_Arc>(primitive)) {
            ArcToOutline(arc, list);
        } else if (const auto track = std::dynamic_pointer_cast<IPCB_Track>(primitive)) {
            TrackToOutline(track, list);
        } else if (const auto text = std::dynamic_pointer_cast<IPCB_Text>(primitive)) {
            if (trueTypeText)
                TextToOutline(text, list);
            else
                StrokeTextToOutline(text, list);
        } else if (const auto fill = std::dynamic_pointer_cast<IPCB_Fill>(primitive)) {
            FillToOutline(fill, true, list);
        } else if (const auto region = std::dynamic_pointer_cast<IPCB_Region>(primitive)) {
            pcb_detail::AppendRegionToOutline(region, list);
        }
    }
}
