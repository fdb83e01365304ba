/*
 * Builds the closed outline of a pad from lines and arcs. Each pad shape is laid out unturned
 * about the pad's location in a temporary list, then turned, then grown if asked, and only then
 * handed to the caller's list. The temporary list matters because turning and growing work on
 * whole lists and would otherwise change the elements the caller already had. Ovals and rounded
 * rectangles run anticlockwise, rectangles and octagons clockwise.
 */
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "pcb/BoardContext.h"
#include "pcb/PadReaders.h"

namespace {

// Turns with this tolerance snap arc angles to the end points they were computed from.
constexpr double kRotationTolerance = 1000;

// A half circle about (xc, yc) from (x1, y1) to (x2, y2), its end angle half a turn after its start.
void addHalfCircle(TBoardOutlineObjectList& list, double xc, double yc, double x1, double y1, double x2, double y2)
{
    // The end angle is not brought back below 360: the right half of a wide oval starts at its
    // lowest point, 270, and ends at 450.
    const double start = PcbPointAngle(x1, y1, xc, yc);
    // The radius comes from the first point alone, so the second must lie at the same distance,
    // straight across the centre.
    const double radius = std::hypot(x1 - xc, y1 - yc);
    list.Add(std::make_shared<TOutlineObject>(etArc, x1, y1, x2, y2, xc, yc, radius, start, start + 180, false));
}

// Lines from each corner to the next, the last back to the first.
void addPolygon(TBoardOutlineObjectList& list, const std::vector<std::pair<double, double>>& corners)
{
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const auto& [ax, ay] = corners[i];
        // The remainder closes the shape: with four corners, the line from corner 3 goes to corner
        // 0.
        const auto& [bx, by] = corners[(i + 1) % corners.size()];
        list.AddLine(ax, ay, bx, by);
    }
}

}  // namespace

void PadOvalToOutline(const std::shared_ptr<IPCB_Pad>& pad, bool addHoleRotation, bool grow, int xSize, int ySize,
                      TBoardOutlineObjectList& list)
{
    const double x = pad->GetState_XLocation(), y = pad->GetState_YLocation();
    const auto shape = NewOwningList();
    if (xSize > ySize) {
        // The radius is half the smaller size and d is the distance from the pad's centre to each
        // arc centre. Sizes 600 by 200 give r = 100 and d = 200, so the tips lie 300 from the
        // centre, half the larger size.
        const double r = ySize / 2.0, d = xSize / 2.0 - ySize / 2.0;
        // Starts at the top of the left half and goes round its left side, then along the bottom,
        // round the right half and back along the top. Each element starts where the one before it
        // ended, which keeps the outline closed.
        addHalfCircle(*shape, x - d, y, x - d, y + r, x - d, y - r);
        shape->AddLine(x - d, y - r, x + d, y - r);
        addHalfCircle(*shape, x + d, y, x + d, y - r, x + d, y + r);
        shape->AddLine(x + d, y + r, x - d, y + r);
    } else {
        // The same walk for a tall oval, with the arc centres above and below: sizes 200 by 600
        // give r = 100 and d = 200. It starts at the right of the upper half and comes down the
        // left side.
        const double r = xSize / 2.0, d = ySize / 2.0 - xSize / 2.0;
        addHalfCircle(*shape, x, y + d, x + r, y + d, x - r, y + d);
        shape->AddLine(x - r, y + d, x - r, y - d);
        addHalfCircle(*shape, x, y - d, x - r, y - d, x + r, y - d);
        shape->AddLine(x + r, y - d, x + r, y + d);
    }
    // Turning recomputes the arcs' angles from their points (into 0 to 360); an unturned oval keeps its
    // end angles half a turn after its start angles.
    if (const double angle = pad->GetState_Rotation() + (addHoleRotation ? pad->GetState_HoleRotation() : 0.0);
        angle != 0)
        shape->RotateAroundPoint(angle, x, y);
    // Growing follows the turn, so the expansion meets the oval in its final position.
    if (grow)
        shape->ExpandOvalShape(pad->GetState_SolderMaskExpansion());
    list.MoveObjectsFromList(*shape);
}

void PadRectangleToOutline(const std::shared_ptr<IPCB_Pad>& pad, bool addHoleRotation, bool grow, int xSize,
                           int ySize, TBoardOutlineObjectList& list)
{
    const double x = pad->GetState_XLocation(), y = pad->GetState_YLocation();
    const double xl = x - xSize / 2.0, xh = x + xSize / 2.0, yl = y - ySize / 2.0, yh = y + ySize / 2.0;
    const auto shape = NewOwningList();
    // Clockwise from the upper right corner, which makes record 0 the right-hand side before the
    // turn.
    addPolygon(*shape, {{xh, yh}, {xh, yl}, {xl, yl}, {xl, yh}});
    const double angle = pad->GetState_Rotation() + (addHoleRotation ? pad->GetState_HoleRotation() : 0.0);
    shape->RotateAroundPointWithTolerance(angle, x, y, kRotationTolerance);
    if (grow) {
        const double expansion = pad->GetState_SolderMaskExpansion();
        double left = 0, bottom = 0, right = 0, top = 0;
        // Measured after the turn, so a 400 by 200 pad turned by 90 is tested as 200 wide and 400
        // high. An expansion of -250 exceeds the 200 and nothing is added.
        shape->GetBoundingRectangle(left, bottom, right, top);
        // A shrink larger than the rectangle would leave no opening at all.
        if (expansion < 0 && (-expansion > right - left || -expansion > top - bottom))
            return;
        // The turn is noted on the first line alone, and only when growing; this has to come
        // before the expansion call.
        shape->GetRecord(0)->FStartAngle = angle;
        shape->ExpandRectangularShape(expansion);
    }
    list.AddDataFromList(*shape);
}

void PadOctagonToOutline(const std::shared_ptr<IPCB_Pad>& pad, int xSize, int ySize, bool grow,
                         TBoardOutlineObjectList& list)
{
    const double x = pad->GetState_XLocation(), y = pad->GetState_YLocation();
    // Sizes 400 by 200 give k = 50: the top side then runs from 150 left to 150 right of the
    // centre, and the right side from 50 above to 50 below it. Taking the smaller size keeps every
    // side longer than zero for positive sizes.
    const double k = std::min(xSize, ySize) / 4.0, hx = xSize / 2.0, hy = ySize / 2.0;
    const auto shape = NewOwningList();
    addPolygon(*shape, {{x - hx + k, y + hy},
                        {x + hx - k, y + hy},
                        {x + hx, y + hy - k},
                        {x + hx, y - hy + k},
                        {x + hx - k, y - hy},
                        {x - hx + k, y - hy},
                        {x - hx, y - hy + k},
                        {x - hx, y + hy - k}});
    shape->RotateAroundPointWithTolerance(pad->GetState_Rotation(), x, y, kRotationTolerance);
    if (grow)
        shape->ExpandOctagonalShape(pad->GetState_SolderMaskExpansion());
    list.AddDataFromList(*shape);
}

void PadRoundedRectangleToOutline(const std::shared_ptr<IPCB_Pad>& pad, TV7_Layer layer, bool grow,
                                  TBoardOutlineObjectList& list)
{
    // The corner radius can only be read through the extended interface, so without it there is
    // nothing to build from.
    const auto pad2 = std::dynamic_pointer_cast<IPCB_Pad2>(pad);
    if (!pad2)
        return;
    const auto shape = NewOwningList();
    // Sizes and radius are all read on the same layer, since each may differ from layer to layer.
    // The called builder does the turning, so growing again comes after it.
    RoundedRectangleToOutline(pad->GetState_XLocation(), pad->GetState_YLocation(), pad->GetState_XSizeOnLayer(layer),
                              pad->GetState_YSizeOnLayer(layer), pad2->GetState_CornerRadiusOnLayer(layer),
                              pad->GetState_Rotation(), *shape);
    if (grow)
        shape->ExpandRoundedRectangleShape(pad->GetState_SolderMaskExpansion());
    list.AddDataFromList(*shape);
}

void RoundedRectangleToOutline(int centreX, int centreY, int xSize, int ySize, int cornerRadius, double angle,
                               TBoardOutlineObjectList& list)
{
    const double x = centreX, y = centreY, r = cornerRadius;
    // dx and dy reach from the centre to the arc centres: 400 by 200 with radius 50 gives 150 and
    // 50. The radius must not exceed half the smaller size, or one of them turns negative and the
    // sides cross. At exactly half, two of the lines have zero length but are still added.
    const double hx = xSize / 2.0, hy = ySize / 2.0, dx = hx - r, dy = hy - r;
    // Built on its own and turned there, so that only these eight elements turn.
    const auto shape = NewOwningList();
    const auto corner = [&](double cx, double cy, double x1, double y1, double x2, double y2) {
        // The angles go in as 0 and are worked out from the end points by the turn below, so the
        // points must be exact here.
        shape->AddArc(x1, y1, x2, y2, cx, cy, r, 0, 0);
    };
    // Anticlockwise from the upper right corner, arc and line in turn, each starting at the point
    // where the last one ended.
    corner(x + dx, y + dy, x + hx, y + dy, x + dx, y + hy);
    shape->AddLine(x + dx, y + hy, x - dx, y + hy);
    corner(x - dx, y + dy, x - dx, y + hy, x - hx, y + dy);
    shape->AddLine(x - hx, y + dy, x - hx, y - dy);
    corner(x - dx, y - dy, x - hx, y - dy, x - dx, y - hy);
    shape->AddLine(x - dx, y - hy, x + dx, y - hy);
    corner(x + dx, y - dy, x + dx, y - hy, x + hx, y - dy);
    shape->AddLine(x + hx, y - dy, x + hx, y + dy);
    // Called for an angle of 0 as well, unlike the oval's turn, because the arcs have no proper
    // angles until then.
    shape->RotateAroundPointWithTolerance(angle, x, y, kRotationTolerance);
    list.MoveObjectsFromList(*shape);
}
