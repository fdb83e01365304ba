// How a list is turned to suit its sketch, the orientation factors read from a sketch's transform, the
// part's base plane and the planes that play the roles "xy", "xz" and "yz" in the board's orientation,
// and a whole sketch of a list on the base plane. Transform entries are compared exactly: an entry off
// by the smallest amount matches no row.
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "rtl/ScopeGuard.h"
#include "rtl/Strings.h"
#include "solidworks/SwDocuments.h"
#include "solidworks/SwFeatureByName.h"
#include "solidworks/SwFeatureLookups.h"
#include "solidworks/SwRefPlanes.h"
#include "solidworks/builder/ToSw.h"

namespace {

// Matches SolidWorks transforms against small tables of expected entries to decide how geometry
// must be turned. The same matching finds the part's base plane, which depends on
// FOrientationIsFront. Sketching a list selects that plane, opens a sketch on it, turns the list
// to suit the sketch's transform and then places the elements. The order matters, since the
// transform can be read only once the sketch exists. Turning changes the caller's list itself, so
// a list sketched twice would be turned twice.
inline constexpr const char* kNoRefPlaneInterface = "Failed to get base plane feature | IRefPLane interface not returned";

using Entries = std::vector<std::pair<int, double>>;

// The sketch's transform as numbers; empty when there is none.
std::vector<double> sketchTransform(const std::shared_ptr<ISketch>& sketch)
{
    auto transform = sketch ? sketch->ModelToSketchTransform() : nullptr;
    return transform ? transform->ArrayData() : std::vector<double>{};
}

// True when every listed entry is present and equal. An index beyond the end counts as a mismatch,
// so an empty transform fails any row that lists an entry.
bool entriesAre(const std::vector<double>& r, const Entries& entries)
{
    for (const auto& [index, value] : entries) {
        if (static_cast<std::size_t>(index) >= r.size() || r[static_cast<std::size_t>(index)] != value)
            return false;
    }
    return true;
}

// One table row: the transform entries that must match, and the X and Y factors that then apply.
struct FactorRow {
    Entries When;
    int X;
    int Y;
};

// The first matching row wins. With no match, an empty transform or an empty table, both factors
// stay 1.
void factorsFromTable(const std::vector<double>& r, const std::vector<FactorRow>& rows, int& x, int& y)
{
    x = 1;
    y = 1;
    for (const FactorRow& row : rows) {
        if (entriesAre(r, row.When)) {
            x = row.X;
            y = row.Y;
            return;
        }
    }
}

}  // namespace

void TToSw::OrientListForSketch(TBoardOutlineObjectList& aList, const std::shared_ptr<ISketch>& aSketch)
{
    // A top list keeps its coordinates and only has its arcs reversed; the transform is not looked
    // at.
    if (aList.fTop) {
        aList.ReverseArcs();
        return;
    }
    // Entries 0 to 8 are the rotation, so -1, 1, -1 on its diagonal is a half turn about Y: a
    // sketch seen from behind. Only then does a bottom list have its arcs reversed as well as
    // being mirrored.
    if (entriesAre(sketchTransform(aSketch), {{0, -1.0}, {4, 1.0}, {8, -1.0}})) {
        aList.Mirror(true, false, true);
        aList.ReverseArcs();
    } else {
        aList.Mirror(true, false, false);
    }
}

// Only the last row changes anything: entries 0 = -1, 5 = 1 and 7 = 1 give -1 and -1. The first
// two rows give the same 1 and 1 as no match.
void TToSw::GetSketchFactors(const std::shared_ptr<ISketch>& aSketch, int& aXFactor, int& aYFactor)
{
    factorsFromTable(sketchTransform(aSketch),
                     {{{{0, 1.0}, {4, 1.0}, {8, 1.0}}, 1, 1},
                      {{{0, 1.0}, {5, 1.0}, {7, -1.0}}, 1, 1},
                      {{{0, -1.0}, {5, 1.0}, {7, 1.0}}, -1, -1}},
                     aXFactor, aYFactor);
}

void TToSw::GetSphereSketchFactors(const std::shared_ptr<ISketch>& aSketch, int& aXFactor, int& aYFactor)
{
    if (FOrientationIsFront)
        factorsFromTable(sketchTransform(aSketch), {{{{0, 1.0}, {5, 1.0}, {8, -1.0}}, 1, -1}}, aXFactor, aYFactor);
    else
        factorsFromTable({}, {}, aXFactor, aYFactor);
}

void TToSw::GetCylinderSketchFactors(const std::shared_ptr<ISketch>& aSketch, int& aXFactor, int& aYFactor)
{
    factorsFromTable(sketchTransform(aSketch),
                     {{{{2, 1.0}, {4, 1.0}, {6, -1.0}}, 1, 1},
                      {{{0, 1.0}, {5, 1.0}, {7, -1.0}}, FOrientationIsFront ? -1 : 1, -1}},
                     aXFactor, aYFactor);
}

// Looks for the plane lying as the board does: unrotated in the front orientation, a quarter turn
// about X in the classic one. Only rotation entries are compared, not position, so of several
// parallel planes the first in the feature list is taken. The result is null when none matches.
void TToSw::GetBasePlaneFeature(const std::shared_ptr<IModelDoc2>& aModel, std::shared_ptr<IFeature>& aPlane)
{
    aPlane.reset();
    SwFeatureList features;
    GetFeaturesOfType(aModel, kSwRefPlaneFeatureTypeName, features);
    const Entries lying = FOrientationIsFront ? Entries{{0, 1.0}, {4, 1.0}, {8, 1.0}}
                                              : Entries{{0, 1.0}, {5, -1.0}, {7, 1.0}};
    for (const auto& feature : features) {
        auto plane = std::dynamic_pointer_cast<IRefPlane>(feature->GetSpecificFeature2());
        if (!plane) {
            FErrorReportList->Add(kNoRefPlaneInterface);
            // One feature without the interface is reported but does not end the search.
            continue;
        }
        auto transform = plane->Transform();
        if (transform && entriesAre(transform->ArrayData(), lying)) {
            aPlane = feature;
            return;
        }
    }
}

bool TToSw::SelectBasePlane(const std::shared_ptr<IModelDoc2>& aModel)
{
    std::shared_ptr<IFeature> plane;
    GetBasePlaneFeature(aModel, plane);
    // False for append replaces the current selection, leaving the plane as the only thing
    // selected for the new sketch.
    return plane && plane->Select2(false, 0);
}

// The classic orientation swaps the roles of "xy" and "xz", while "yz" is the same plane in both.
// Names are compared without regard to case, and an unknown name gives null.
void TToSw::GetRefPlaneByOrientation(const std::shared_ptr<IModelDoc2>& aModel, const std::string& aName,
                                     std::shared_ptr<IFeature>& aPlane)
{
    aPlane.reset();
    bool (*test)(const std::vector<double>&) = nullptr;
    if (rtl::SameText(aName, "xy"))
        test = FOrientationIsFront ? IsXYPlaneTransform : IsXZPlaneTransform;
    else if (rtl::SameText(aName, "xz"))
        test = FOrientationIsFront ? IsXZPlaneTransform : IsXYPlaneTransform;
    else if (rtl::SameText(aName, "yz"))
        test = IsYZPlaneTransform;
    if (!test)
        return;
    SwRefPlaneList planes;
    GetRefPlaneList(aModel, planes);
    for (const auto& plane : planes) {
        auto transform = plane->Transform();
        if (transform && test(transform->ArrayData())) {
            aPlane = std::dynamic_pointer_cast<IFeature>(plane);
            return;
        }
    }
}

void TToSw::SketchListOnBasePlane(const std::shared_ptr<IModelDoc2>& aModel, TBoardOutlineObjectList& aList,
                                  std::shared_ptr<ISketch>& aSketch)
{
    aSketch.reset();
    if (!SelectBasePlane(aModel))
        return;
    if (FOrientationIsFront) {
        FStatusReportList->Add(std::string(" Using ") + "XY Plane" + " for Orientation");
        aModel->ShowNamedView2("*Front", 1);
    } else {
        FStatusReportList->Add(std::string(" Using ") + "XZ Plane" + " for Orientation");
        aModel->ShowNamedView2("*Top", 5);
    }
    // Sketch mode toggles: on here, off again on every path out (only while a sketch is open, as the
    // toggle would otherwise open another).
    aModel->InsertSketch2(true);
    const rtl::ScopeGuard leave([&model = *aModel] {
        // The guard also runs while an exception unwinds the stack, where a second one escaping
        // from it would end the program.
        try {
            if (model.GetActiveSketch2())
                model.InsertSketch2(true);
        } catch (const std::exception&) {
            // Leaving sketch mode is tidying up; the caller reports its own failure.
        }
    });
    auto sketch = aModel->GetActiveSketch2();
    NameSketchFeature(sketch, aList.fListName);
    // Needs the open sketch for its transform and must come before the placing, which uses the
    // list's coordinates as they are.
    OrientListForSketch(aList, sketch);
    PlaceSketchElements(aModel, aList, true);
    // Handed out only after the placing, so the caller's sketch stays null if an exception cuts it
    // short.
    aSketch = sketch;
}
