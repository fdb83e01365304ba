// An auto part's 3D bodies: each body list becomes an extrusion on the base plane, a cylinder on the
// plane its axis stands on, or a sphere revolved on an offset plane. Offset planes are named after
// their distance and re-used by later bodies at the same distance.
#include <cmath>
#include <string>

#include "rtl/FormatSettings.h"
#include "rtl/Paths.h"
#include "rtl/ScopeGuard.h"
#include "rtl/Strings.h"
#include "solidworks/SwRefPlanes.h"
#include "solidworks/SwSketchCheck.h"
#include "solidworks/builder/ToSw.h"

namespace {

// Each body list takes the route its first element picks, and all routes share one chain: select a
// plane, open a sketch on that selection, draw, and turn the sketch into a feature. The selection
// and the active sketch in SolidWorks are the state they share, so a plane is selected right
// before a sketch opens, and a route that fails closes its sketch before the next body starts. A
// failed body does not end the run: one finished body is enough for the part to count as built.
constexpr int kSphereArcDirection = 1;

std::string recordText(const TPartPlacementObject& aObj)
{
    return aObj.FPartName + " | " + aObj.Des() + " : " + aObj.FPackageName;
}

// An empty list answers etLine, which sends it down the extrusion route instead of reading a
// record 0 it does not have.
TElementType firstKind(const TBoardOutlineObjectList& list)
{
    return list.Count() > 0 ? list.GetRecord(0)->FElement : etLine;
}

// An empty list passes too, but BuildAutoPartFromBodies sends a list this way only after firstKind
// saw a cylinder in record 0.
bool allCylinders(const TBoardOutlineObjectList& list)
{
    for (int i = 0; i < list.Count(); ++i)
        if (list.GetRecord(i)->FElement != etCylinder)
            return false;
    return true;
}

// A new sketch on the selected plane, active; nil when none opened.
std::shared_ptr<ISketch> openSketch(IModelDoc2& model)
{
    // InsertSketch2 is a toggle: with a sketch still active it would close that one, and the nil
    // returned below would look like a failure to open.
    model.InsertSketch2(true);
    return model.GetActiveSketch2();
}

void closeActiveSketch(IModelDoc2& model)
{
    // Asked first because the same toggle would open a new, empty sketch if none were active.
    if (model.GetActiveSketch2())
        model.InsertSketch2(true);
}

// A copy of the list's elements and properties.
void copyList(const TBoardOutlineObjectList& source, TBoardOutlineObjectList& list)
{
    list.SetOwnsObjects(true);
    list.AddListProperties(source);
    list.AddFromList(source);
}

// The feature takes the list's name when it has one; the list's colour in any case.
void nameAndColour(TToSw& worker, const std::shared_ptr<IModelDoc2>& model, const std::shared_ptr<IFeature>& feature,
                   const TBoardOutlineObjectList& list)
{
    if (!list.fListName.empty())
        feature->SetName(list.fListName);
    worker.SetFeatureColour(model, feature, static_cast<rtl::TColor>(list.fColour));
}

}  // namespace

// Returns true when at least one body became a feature; CreateAutoPart tries the outline only on
// false. With three bodies of which one fails, made ends at 2 and the part keeps those two.
bool TToSw::BuildAutoPartFromBodies(TPartPlacementObject& aObj, const std::shared_ptr<IModelDoc2>& aModel)
{
    const auto manager = aModel->SketchManager();
    // Direct entry puts sketch entities into the model without snapping to the grid or to nearby
    // geometry, so circles and arcs land on the exact coordinates given.
    if (manager)
        manager->SetAddToDB(true);
    // The setting belongs to the sketch manager and would outlast this build, so it is switched
    // off on every way out, early returns and exceptions included.
    const rtl::QuietScopeGuard entryOff([&] {
        if (manager)
            manager->SetAddToDB(false);
    });
    std::shared_ptr<IFeature> basePlane;
    GetBasePlaneFeature(aModel, basePlane);
    if (!basePlane || !SelectFeature(basePlane))
        return false;
    ShowBoardView(aModel);
    int made = 0;
    for (int i = 0; i < aObj.fBodyOutlines.Count(); ++i) {
        TBoardOutlineObjectList& body = *aObj.fBodyOutlines.GetRecord(i);
        // Work on the previous body changes the selection, so the base plane is selected afresh;
        // without it the next sketch would have no plane or the wrong one.
        if (SelectFeature(basePlane)) {
            switch (firstKind(body)) {
            case etCylinder:
                made += BuildCylinderBody(aObj, aModel, i) ? 1 : 0;
                break;
            case etSphere:
                made += BuildSphereBody(aObj, aModel, basePlane, i) ? 1 : 0;
                break;
            default: {
                std::shared_ptr<IFeature> feature;
                // Index i makes the extrusion read body list i, where a negative index would mean
                // the outline; false keeps the outline attribute off the body.
                ExtrudeOutlineOrBody(aObj, aModel, feature, false, i);
                if (feature) {
                    feature->SetName(body.fListName);
                    ++made;
                } else {
                    FErrorReportList->Add("Failed to extrude body element in footprint : " + aObj.fFootprint + " | " +
                                          body.fListName);
                }
                break;
            }
            }
        }
        if (i == 0)
            aModel->EndBodies();
    }
    return made > 0;
}

// The whole list becomes one feature with one height, so a list mixing cylinders with other
// elements is refused. The plane comes from the list's own fBodyBasePlaneId, not from the base
// plane the caller selected, and is replaced by a parallel one when the computed offset is not
// zero.
bool TToSw::BuildCylinderBody(TPartPlacementObject& aObj, const std::shared_ptr<IModelDoc2>& aModel, int aIndex)
{
    TBoardOutlineObjectList& body = *aObj.fBodyOutlines.GetRecord(aIndex);
    if (!allCylinders(body))
        return false;
    std::shared_ptr<IFeature> refPlane;
    GetRefPlaneByOrientation(aModel, body.fBodyBasePlaneId, refPlane);
    if (!refPlane)
        return false;
    double planeOffset = 0;
    // Has to come before CreateCylinderFeature, which reads centres, radii and height from this
    // same list.
    body.SetCylinderCenterHeightAndPlaneOffset(FOrientationIsFront, planeOffset);
    std::shared_ptr<IFeature> plane = refPlane;
    if (planeOffset != 0) {
        std::shared_ptr<IFeature> offsetPlane;
        // The sign depends on the orientation: an offset of 0.002 goes in as 0.002 for the front
        // and as -0.002 otherwise, which flips the side the plane lies on.
        GetOrCreateOffsetPlane(aObj, aModel, refPlane, true, FOrientationIsFront ? planeOffset : -planeOffset,
                               offsetPlane);
        // If no offset plane could be had, the error line is already written and the cylinder is
        // still made, on the reference plane itself.
        if (offsetPlane)
            plane = offsetPlane;
    }
    if (!SelectFeature(plane))
        return false;
    std::shared_ptr<IFeature> feature;
    CreateCylinderFeature(aObj, aModel, feature, aIndex);
    if (!feature)
        FErrorReportList->Add("Failed to cylinder in footprint : " + aObj.fFootprint + " | " + body.fListName);
    return feature != nullptr;
}

// A sphere with zero offset is sketched on the base plane. With an offset it depends on the offset
// plane and gives up without one, unlike a cylinder, which falls back to its reference plane.
bool TToSw::BuildSphereBody(TPartPlacementObject& aObj, const std::shared_ptr<IModelDoc2>& aModel,
                            const std::shared_ptr<IFeature>& aBasePlane, int aIndex)
{
    const TBoardOutlineObjectList& body = *aObj.fBodyOutlines.GetRecord(aIndex);
    std::shared_ptr<IFeature> plane = aBasePlane;
    if (body.fOffSet != 0) {
        GetOrCreateOffsetPlane(aObj, aModel, aBasePlane, false, body.fOffSet, plane);
        if (!plane)
            return false;
        plane->SetName("Sphere" + plane->Name());
    }
    if (!SelectFeature(plane))
        return false;
    std::shared_ptr<IFeature> feature;
    CreateSphereFeature(aObj, aModel, feature, aIndex);
    if (!feature)
        FErrorReportList->Add("Failed to extrude sphere in footprint : " + aObj.fFootprint + " | " + body.fListName);
    return feature != nullptr;
}

// Looks for a plane by its name before making one; a cylinder offset of 0.0015 gives
// CylinderPlaneAtOffset_0.00150. aPlane is nil on return when none was found and none could be
// made. Callers select the returned plane themselves.
void TToSw::GetOrCreateOffsetPlane(const TPartPlacementObject& aObj, const std::shared_ptr<IModelDoc2>& aModel,
                                   const std::shared_ptr<IFeature>& aBasePlane, bool aCylinder, double aOffset,
                                   std::shared_ptr<IFeature>& aPlane)
{
    // BuildSphereBody passes a variable that already holds the base plane; cleared here, it cannot
    // pass for an offset plane when the creation fails.
    aPlane.reset();
    const double distance = std::fabs(aOffset);
    // Read back by name: the number is written the same whatever the user's separator.
    const std::string name = std::string(aCylinder ? "CylinderPlaneAtOffset_" : "PlaneAtOffset_") +
                             rtl::FormatFloat("0.00000", distance, rtl::InvariantFormat());
    std::shared_ptr<IFeature> existing;
    GetRefPlaneByName(aModel, name, existing);
    if (existing && SelectFeature(existing)) {
        aPlane = existing;
        return;
    }
    // The new plane is measured from the selected one, so the base is selected first. Distance
    // goes in without its sign, which becomes the flip flag: -0.002 is passed as 0.002 with true.
    if (SelectFeature(aBasePlane)) {
        aPlane = std::dynamic_pointer_cast<IFeature>(aModel->CreatePlaneAtOffset3(distance, aOffset < 0, true));
        if (aPlane)
            aPlane->SetName(name);
    }
    if (!aPlane)
        FErrorReportList->Add("Failed to create offset plane for body in: " + aObj.fFootprint + " | Plane name : " + name);
}

// Draws one circle per element on the plane the caller selected and extrudes them together.
// aFeature stays nil on failure, and a sketch that was opened is closed again.
void TToSw::CreateCylinderFeature(TPartPlacementObject& aObj, const std::shared_ptr<IModelDoc2>& aModel,
                                  std::shared_ptr<IFeature>& aFeature, int aIndex)
{
    aFeature.reset();
    const auto sketch = openSketch(*aModel);
    if (!sketch)
        return;
    int sx = 1;
    int sy = 1;
    GetCylinderSketchFactors(sketch, sx, sy);
    TBoardOutlineObjectList list;
    copyList(*aObj.fBodyOutlines.GetRecord(aIndex), list);
    const auto manager = aModel->SketchManager();
    int circles = 0;
    for (int i = 0; manager && i < list.Count(); ++i) {
        const TOutlineObject& e = *list.GetRecord(i);
        // The second point lies on the rim, one radius along x; FRad needs no factor, as either
        // side of the circle will do. With FXC 0.010, FRad 0.002 and sx -1 the centre is at -0.010
        // and the rim point at -0.008.
        if (manager->CreateCircle(e.FXC * sx, e.FYC * sy, 0, e.FXC * sx + e.FRad, e.FYC * sy, 0))
            ++circles;
    }
    // Also the way out without a sketch manager, when the loop does not run at all.
    if (circles == 0) {
        closeActiveSketch(*aModel);
        FErrorReportList->Add("Failed to place circle defining cylinder : " + recordText(aObj));
        return;
    }
    std::string message;
    if (!CheckSketchForFeature(sketch, kSwSketchCheckExtrusion, message)) {
        closeActiveSketch(*aModel);
        FErrorReportList->Add("Cylinder Extrude failed in Auto Part : " + recordText(aObj) + " | " + message);
        return;
    }
    const auto sketchFeature = std::dynamic_pointer_cast<IFeature>(sketch);
    if (!SelectFeature(sketchFeature))
        FErrorReportList->Add("Failed to select : " + (sketchFeature ? sketchFeature->Name() : std::string()));
    // One height serves all circles, taken from the first element. Record 0 is sure to exist, as
    // at least one circle was drawn from the list.
    ExtrudeSelectedSketch(aModel, true, aFeature, true, list.fReverseExtrudeDir, 0, 0, list.GetRecord(0)->fWidthOrHeight);
    if (!aFeature) {
        closeActiveSketch(*aModel);
        FErrorReportList->Add("Cylinder Extrude failed in Auto Part : " + recordText(aObj));
        return;
    }
    nameAndColour(*this, aModel, aFeature, list);
}

// Revolves a half circle about its own diameter, using record 0 alone. It writes no error line
// when the revolve fails; BuildSphereBody does that on seeing a nil feature.
void TToSw::CreateSphereFeature(TPartPlacementObject& aObj, const std::shared_ptr<IModelDoc2>& aModel,
                                std::shared_ptr<IFeature>& aFeature, int aIndex)
{
    aFeature.reset();
    const auto sketch = openSketch(*aModel);
    if (!sketch)
        return;
    TBoardOutlineObjectList list;
    copyList(*aObj.fBodyOutlines.GetRecord(aIndex), list);
    int sx = 1;
    int sy = 1;
    GetSphereSketchFactors(sketch, sx, sy);
    const auto manager = aModel->SketchManager();
    std::shared_ptr<ISketchSegment> axis;
    if (manager && list.Count() > 0) {
        const TOutlineObject& e = *list.GetRecord(0);
        const double r = e.FRad;
        const double y = e.FYC * sy;
        // Arc and line share both end points, so they close the profile. With FXC 0.010, FRad
        // 0.002 and sx 1 both run from 0.008 to 0.012 at the same y.
        manager->CreateArc(e.FXC * sx, y, 0, (e.FXC - r) * sx, y, 0, (e.FXC + r) * sx, y, 0, kSphereArcDirection);
        axis = manager->CreateLine((e.FXC - r) * sx, y, 0, (e.FXC + r) * sx, y, 0);
    }
    const auto selection = aModel->SelectionManager();
    const auto data = selection ? selection->CreateSelectData() : nullptr;
    // The mark tells the revolve that the selected line is its axis.
    if (data)
        data->SetMark(kSwMarkRevolveAxis);
    // False replaces the selection, leaving the axis line alone in it. If the line is missing or
    // cannot be selected, aFeature stays nil and the sketch is closed below.
    if (axis && axis->Select4(false, data))
        RevolveSelectedSketch(aModel, aFeature);
    if (!aFeature) {
        closeActiveSketch(*aModel);
        return;
    }
    nameAndColour(*this, aModel, aFeature, list);
}
