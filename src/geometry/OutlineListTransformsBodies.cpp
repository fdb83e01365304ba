// Body data of TBoardOutlineObjectList (cylinder base planes and origins, the sphere profile) and
// the small whole-list operations on element attributes and direction.
#include <algorithm>
#include <cmath>
#include <string>

#include "geometry/detail/OutlineListHelpers.h"
#include "geometry/OutlineList.h"
#include "rtl/Math.h"
#include "rtl/StringList.h"

using rtl::RoundHalfEven;

namespace {

// Base planes of a body.
const char* const kPlaneXY = "xy";
const char* const kPlaneXZ = "xz";
const char* const kPlaneYZ = "yz";

// Angles count as a right angle when they lie within 0.1 degrees of 90 or 270, so 89.95 passes and
// 89 does not.
bool nearRightAngle(double angle)
{
    return rtl::SameValue(angle, 90, 0.1) || rtl::SameValue(angle, 270, 0.1);
}

}  // namespace

// --- Bodies ---

void TBoardOutlineObjectList::SetAltiumBodyCylinderOrigin()
{
    // Only one tilt is applied, and X wins if both match. A cylinder 10 long with FYC at 3 moves
    // to 8; an upright one stays put. Each call shifts the element again.
    if (nearRightAngle(fCylRx)) {
        TOutlineObject& e = *GetRecord(0);
        e.FYC += e.fWidthOrHeight / 2;
    } else if (nearRightAngle(fCylRy)) {
        TOutlineObject& e = *GetRecord(0);
        e.FXC += e.fWidthOrHeight / 2;
    }
}

// The half-circle profile of a sphere with its diameter, ready to be revolved.
bool TBoardOutlineObjectList::ConvertSphereToElements()
{
    TOutlineObject& e = *GetRecord(0);
    e.FElement = etArc;
    e.FStartAngle = 0;
    e.FEndAngle = 180;
    e.CalculateArcEndPointsUsingAngles();
    // The arc ends at 180 degrees, the left end of the diameter, so the line starts there and runs
    // back to the arc's start, closing the profile. With centre (0, 0) and radius 5 it goes from
    // (-5, 0) to (5, 0).
    return AddLine(e.FXC - e.FRad, e.FYC, e.FXC + e.FRad, e.FYC) == 1;
}

// Relies on fBodyBasePlaneId being set beforehand; with an id other than the three planes
// PlaneOffset keeps the caller's value.
void TBoardOutlineObjectList::SetCylinderCenterHeightAndPlaneOffset(bool aOrientationIsFront, double& PlaneOffset)
{
    TOutlineObject& e = *GetRecord(0);
    const double w = e.fWidthOrHeight;
    if (fBodyBasePlaneId == kPlaneXY) {
        if (aOrientationIsFront) {
            PlaneOffset = fOffSet;
        } else {
            PlaneOffset = -fOffSet;
            if (std::fabs(PlaneOffset) > 1e-6) {
                e.MirrorObject(true, true, false);
            }
        }
    } else if (fBodyBasePlaneId == kPlaneXZ) {
        // The offset has to be taken from FYC before FYC is overwritten: with w = 10, FYC = 3 and
        // fOffSet = 2, PlaneOffset becomes 8 and FYC 2.
        PlaneOffset = w / 2 + e.FYC;
        e.FYC = fOffSet;
        if (aOrientationIsFront) {
            e.FXC = -e.FXC;
        }
    } else if (fBodyBasePlaneId == kPlaneYZ) {
        if (aOrientationIsFront) {
            PlaneOffset = w / 2 + e.FXC;
            e.FXC = -fOffSet;
        } else {
            PlaneOffset = -(w / 2 + e.FXC);
            // FXC is already used up in PlaneOffset and FYC is still the old value here, so this
            // order matters. From (4, 7) with w = 10 and fOffSet = 2 the result is PlaneOffset -9
            // and centre (7, 2).
            e.FXC = e.FYC;
            e.FYC = fOffSet;
        }
    }
    // HeightFromLists takes the largest of these values over several lists.
    fBodyHeight = w;
}

void TBoardOutlineObjectList::SetAltiumBodyCylinderBasePlaneId(double CompRotationInDegrees, bool Top)
{
    fBodyBasePlaneId = kPlaneXY;
    fReverseExtrudeDir = false;
    double compRotation = CompRotationInDegrees == 360 ? 0 : CompRotationInDegrees;
    if (!Top) {
        compRotation -= 180;
    }
    // The component's rotation is taken out of fCylRz in place, so a second call would subtract it
    // again. For a bottom component at 90, compRotation is -90 and an fCylRz of 0 becomes 90.
    fCylRz -= compRotation;
    if (fCylRz == -180) {
        fCylRz = 180;
    }
    // Rounding to whole degrees lets the exact comparisons below work on angles such as 89.9996.
    const double rx = RoundHalfEven(fCylRx);
    const double ry = RoundHalfEven(fCylRy);
    const double rz = RoundHalfEven(fCylRz);
    if (rx == 90) {
        const bool alongY = rz == 90;
        fBodyBasePlaneId = alongY ? kPlaneYZ : kPlaneXZ;
        fReverseExtrudeDir = !alongY;
    } else if (rx == 0 && ry == 90) {
        fBodyBasePlaneId = rz == 90 || rz == 270 ? kPlaneXZ : kPlaneYZ;
        fReverseExtrudeDir = true;
    }
    // Every other combination (no rotation, half turns, anything else) keeps "xy" unreversed.
}

// --- Element attributes and direction ---

// The elements in reverse order, each running the other way, as copies: lists sharing the old
// elements keep them as they were. The list keeps its properties, since reversing the direction
// changes nothing about what the outline is for.
void TBoardOutlineObjectList::ReverseDirectionOfShape()
{
    TBoardOutlineObjectList reversed;
    for (int i = Count() - 1; i >= 0; --i) {
        const int added = reversed.AddFromRecord(*GetRecord(i));
        reversed.GetRecord(added)->ReversePoints();
    }
    Clear();
    for (const TOutlineObjectPtr& e : reversed) {
        Add(e);
    }
}

// Reverses inside each loop but keeps the order of the loops: a1 a2, b1 b2 becomes a2 a1, b2 b1.
void TBoardOutlineObjectList::ReverseDirectionOfList()
{
    TBoardOutlineObjectList reversed;
    const int loops = CountLoops();
    for (int label = 0; label < loops; ++label) {
        TBoardOutlineObjectList loop;
        GetLoopByIndex(label, loop);
        loop.ReverseDirectionOfShape();
        for (const TOutlineObjectPtr& e : loop) {
            e->FLoopLabel = label;
            reversed.Add(e);
        }
    }
    Clear();
    for (const TOutlineObjectPtr& e : reversed) {
        Add(e);
    }
}

void TBoardOutlineObjectList::ExpandCirclesByWidth()
{
    const int n = std::min(CountLoops(), Count());
    for (int i = 0; i < n; ++i) {
        TOutlineObject& e = *GetRecord(i);
        if (e.FElement == etCircle && e.fWidthOrHeight > 0) {
            // Half the width lies outside the circle's line, so radius 5 with width 2 grows to 6.
            // The width itself stays set, and a further call would expand again.
            e.FRad += e.fWidthOrHeight / 2;
            CalcCircleData(i);
        }
    }
}

// For ovals and rectangular pads this field is the X size, so they are resized too.
void TBoardOutlineObjectList::ApplyWidth(double width)
{
    for (const TOutlineObjectPtr& e : *this) {
        e->fWidthOrHeight = width;
    }
}

void TBoardOutlineObjectList::CountHoles()
{
    int holes = 0;
    for (const TOutlineObjectPtr& e : *this) {
        if (e->FElement == etHole) {
            ++holes;
        }
    }
    // The hole count replaces any loop count held here; circles are not counted.
    fNumLoops = holes;
}

void TBoardOutlineObjectList::UpdateIdfDrilledHoleData()
{
    for (const TOutlineObjectPtr& e : *this) {
        // A mounting hole takes precedence over a via, and everything else becomes a pin.
        e->FIdfHoleType = e->FIsMountingHole ? htIdfMounting : e->FIsVia ? htIdfVia : htIdfPin;
    }
}

// List is not emptied first, so calls on several outlines can gather their layers without repeats.
void TBoardOutlineObjectList::GetLayerList(rtl::TStringList& List) const
{
    for (const TOutlineObjectPtr& e : *this) {
        if (List.IndexOf(e->fLayerName) < 0) {
            List.Add(e->fLayerName);
        }
    }
}

std::string TBoardOutlineObjectList::BuildSpecialPcbFeatureName() const
{
    return GetLayerStr() + fListName;
}
