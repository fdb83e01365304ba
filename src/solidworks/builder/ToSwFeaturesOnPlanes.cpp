// A feature from an outline list sketched on a reference plane at the list's offset below the board's
// top face, as the update commands build features: the base plane at 0, "BottomPlane" at the board
// thickness, a plane of the list's own otherwise.
#include <exception>
#include <string>

#include "rtl/DateTime.h"
#include "rtl/Math.h"
#include "rtl/ScopeGuard.h"
#include "solidworks/SwAttributes.h"
#include "solidworks/SwFeatureByName.h"
#include "solidworks/SwFeatureNames.h"
#include "solidworks/SwRefPlanes.h"
#include "solidworks/SwSketchCheck.h"
#include "solidworks/builder/ToSw.h"
#include "solidworks/builder/detail/BoardView.h"
#include "solidworks/builder/detail/HostStatusBar.h"

namespace {

// Offsets this close count as equal: 0.0000005 still selects the base plane, while 0.00001 gets a
// plane of its own.
inline constexpr double kPlaneOffsetTolerance = 1e-6;
inline constexpr double kSimpleGapTolerance = 1e-6;
inline constexpr const char* kHolePlaneName = "HolePlane";
inline constexpr const char* kBottomPlaneName = "BottomPlane";

}  // namespace

// aFeature tells how far the build got. It stays null when no plane could be selected or no sketch
// opened, holds the sketch's feature when only the sketch was wanted or the extrusion failed, and
// holds the boss on success. A non-null result is therefore not proof of a boss.
void TToSw::CreateFeatureOnPlane(TBoardOutlineObjectList& aList, const std::shared_ptr<IModelDoc2>& aModel,
                                 std::shared_ptr<IFeature>& aFeature, double aTransparency)
{
    aFeature.reset();
    const rtl::TDateTime start = rtl::Now();
    builder_detail::setHostStatusBar(eStatusBar_Text3, "Creating " + aList.fListName);
    std::string attributeName;
    std::string elementName;
    PcbFeatureNamesFromListName(aList.fListName, false, attributeName, elementName);
    // The caller's own list is scaled, and before the model is tested, so even a call that returns
    // at once for a null model has applied the factor.
    aList.ApplyFactor(FSwFactor);
    if (!aModel)
        return;

    std::shared_ptr<IFeature> board;
    // An exception here is only logged. The null test below decides whether to go on, so a lookup
    // that throws without setting board leaves two entries in the error report.
    try {
        GetBoardOutlineExtrudeFeature(FAttDef, aModel, board);
    } catch (const std::exception&) {
        FErrorReportList->Add("Exception getting board outline feature using attributes for : " + aList.fListName);
    }
    if (!board) {
        FErrorReportList->Add("Could not find Board Outline Feature, failed to create : " + aList.fListName);
        return;
    }

    std::string caption = "Placing elements for " + aList.fListName;
    bool selected = false;
    // With a board thickness of 0.0016, offset 0 takes the base plane, 0.0016 takes "BottomPlane",
    // and 0.0008 in a list named "Mid" takes "MidPlane".
    if (rtl::SameValue(aList.fOffSet, 0.0, kPlaneOffsetTolerance)) {
        selected = SelectBasePlane(aModel);
    } else {
        std::string planeName = kBottomPlaneName;
        std::string description = "Reference Plane for the Bottom Face of the PCB";
        if (!rtl::SameValue(aList.fOffSet, FBoardThickness, kPlaneOffsetTolerance)) {
            planeName = aList.fListName + "Plane";
            description = "Reference Plane for " + aList.fListName;
            caption = "Placing Multi-Layer Outline Objects for " + aList.fListName;
        }
        std::shared_ptr<IFeature> plane;
        // The name is looked up before anything is made, so lists at the board thickness share one
        // "BottomPlane" and a later run finds the plane of an earlier one.
        GetFeatureByName(aModel, planeName, plane);
        if (!plane) {
            std::shared_ptr<IBody2> body;
            GetFeatureBody(board, body);
            CreateOffsetRefPlane(aModel, body, planeName, plane, true, FOrientationIsFront, aList.fOffSet, description);
            auto part = std::dynamic_pointer_cast<IPartDoc>(aModel);
            // A new plane is moved only if the document is a part and already has the hole plane.
            // A refused move is not reported and does not stop the build, since the plane can be
            // selected either way.
            if (plane && part && FeatureNameExists(aModel, kHolePlaneName) &&
                part->ReorderFeature(plane->Name(), kHolePlaneName))
                FStatusReportList->Add(" Moved " + plane->Name() + " in Feature Tree to " + kHolePlaneName);
        }
        // Passing false replaces the current selection, leaving this plane as the one the sketch
        // is opened on.
        selected = plane && plane->Select2(false, 0);
    }
    if (!selected)
        return;

    // From here each exit, early or not, reports the elapsed time, counted from the start of the
    // method and so including the plane's creation.
    rtl::QuietScopeGuard timeLine([&] { AddElapsedTimeToStatusReportExt(aList.fListName, start, rtl::Now()); });
    builder_detail::showBoardView(*aModel, FOrientationIsFront);
    // InsertSketch2 is a toggle: it opens a sketch on the selected plane here, and the same call
    // on the later exits closes it.
    aModel->InsertSketch2(true);
    auto sketch = aModel->GetActiveSketch2();
    if (!sketch) {
        FErrorReportList->Add("Failed to get active sketch : " + aList.fListName);
        return;
    }
    auto sketchFeature = std::dynamic_pointer_cast<IFeature>(sketch);
    if (!NameSketchFeature(sketch, aList.fListName))
        FErrorReportList->Add("Exception naming sketch : " + aList.fListName);
    int xFactor = 1;
    int yFactor = 1;
    GetSketchFactors(sketch, xFactor, yFactor);
    aModel->GraphicsRedraw2();
    // The gaps must be closed before the elements are placed, because the sketch is drawn from the
    // list as it stands at that moment.
    CloseSimpleGaps(aList);
    PlaceSketchElementsExt(true, caption, aList, aModel, xFactor, yFactor);
    // Set before the check and the extrusion, so that the caller still gets the sketch if either
    // of them fails.
    aFeature = sketchFeature;

    const std::string sketchName = sketchFeature ? sketchFeature->Name() : aList.fListName + "Sketch";
    if (FSketchOnly) {
        FStatusReportList->Add("Sketch Only selected");
        aModel->InsertSketch2(true);
        return;
    }
    builder_detail::setHostStatusBar(eStatusBar_Text3, "Check Sketch for Feature : " + sketchName);
    std::string reason;
    if (!CheckSketchForFeature(sketch, kSwSketchCheckLayerFeature, reason)) {
        aModel->InsertSketch2(true);
        FErrorReportList->Add("Could not extrude " + aList.fListName + " : " + reason);
        return;
    }
    builder_detail::setHostStatusBar(eStatusBar_Text3, "Extruding : " + sketchName);
    std::shared_ptr<IFeature> boss;
    ExtrudeSelectedSketch(aModel, true, boss, true, aList.fReverseExtrudeDir, 0, 0, aList.fBodyHeight);
    if (!boss) {
        FErrorReportList->Add("Failed to Extrude  " + aList.fListName + " | but Check Sketch for feature succeeded");
        // A failed extrusion may or may not leave the sketch open. As the call toggles, making it
        // without this test could open a new sketch instead of closing the old one.
        if (aModel->GetActiveSketch2())
            aModel->InsertSketch2(true);
        return;
    }
    boss->SetName(aList.fListName);
    boss->SetDescription("Boss for " + boss->Name());
    FStatusReportList->Add("Added Boss for " + boss->Name());
    SetFeatureColourAndTransparency(aModel, boss, aTransparency, aList.fColour);
    std::string message;
    std::shared_ptr<IAttribute> attribute;
    // Without an attribute definition the attribute stays null, so that case is reported by the
    // same error as a failed assignment. The boss is kept and returned in both.
    if (FAttDef)
        AssignAttributeToEntity(FAttDef, aModel, boss, attributeName, elementName, message, attribute);
    if (!attribute)
        FErrorReportList->Add("Failed to add attribute to Boss " + elementName);
    aFeature = boss;
}

// Works by splitting the list into shapes, closing each one, and refilling the list from the
// result. It is all or nothing: a single open shape leaves the list without the refill, and the
// extrusion is still tried.
void TToSw::CloseSimpleGaps(TBoardOutlineObjectList& aList)
{
    // A list holding anything other than lines is left as it is.
    if (aList.Count() == 0 || !aList.ContainsLinesOnly())
        return;
    TOutlineLists shapes;
    int open = 0;
    if (aList.CreateShapes(kSimpleGapTolerance, kSimpleGapTolerance, shapes)) {
        for (const auto& shape : shapes) {
            if (!shape->CloseGapsSimple(kSimpleGapTolerance))
                ++open;
        }
    } else {
        // The chain that would not close stops the split: at least that one shape is open.
        open = 1;
    }
    if (open > 0) {
        FStatusReportList->Add("Extrusion may fail, # simple shapes with gap errors : " + std::to_string(open));
        return;
    }
    // Reached only when all shapes closed. Clearing first matters, as appending to the old
    // contents would place each outline twice.
    aList.Clear();
    for (const auto& shape : shapes)
        aList.AddDataFromList(*shape);
}
