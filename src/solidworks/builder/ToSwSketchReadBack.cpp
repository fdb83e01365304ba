// The board part's geometry read back into outline lists: sketches with their mirroring undone,
// tagged features with their depth and side, the board outline (from its sketch or the top face), the
// mounting holes and the cut-outs. Sketches give metres; the lists the board is compared with are in
// PCB units.
#include <exception>
#include <memory>
#include <string>

#include "geometry/OutlineList.h"
#include "solidworks/SwAttributeNames.h"
#include "solidworks/SwAttributes.h"
#include "solidworks/SwFaceReadBack.h"
#include "solidworks/SwFeatureLookups.h"
#include "solidworks/SwOrientation.h"
#include "solidworks/SwSketchReading.h"
#include "solidworks/builder/ToSw.h"

namespace {

// Turns the sketches and faces of a board part back into outline lists. A feature is first
// resolved to its sketch, whose elements are read and unmirrored; the callers that need PCB units
// then divide by FSwFactor, so that scale must be set beforehand. The outline comes from either
// the extrusion's sketch or the top face, as fBoardOutlineFromTopFace says, while holes and
// cut-outs come from their cut features. The feature tags are found through the shared attribute
// definition FAttDef.
constexpr double kCutOutShapeTolerance = 1e-6;

// SolidWorks exposes a sketch as a feature too, so a cast reaches its name; the result is empty
// when the cast fails.
std::string sketchFeatureName(const std::shared_ptr<ISketch>& sketch)
{
    const auto feature = std::dynamic_pointer_cast<IFeature>(sketch);
    return feature ? feature->Name() : std::string();
}

}  // namespace

// Lines, arcs and splines are read in separate guarded steps, so a failure in one is reported and
// the others still reach the list. Mirroring comes after all three and works on the whole list, so
// elements already in it would be turned over too. Coordinates stay in metres.
void TToSw::ReadSketchIntoOutlineList(const std::shared_ptr<ISketch>& aSketch, bool aCirclesAsPads,
                                      TBoardOutlineObjectList& aList)
{
    // Both signs start unmirrored: a sketch whose plane matches no known pattern reads as it stands.
    int xSign = 1;
    int ySign = 1;
    SketchMirrorSignsExt(aSketch, FOrientationIsFront, xSign, ySign);
    try {
        SketchLinesToOutlineList(aSketch, aList);
    } catch (const std::exception& e) {
        FErrorReportList->Add(std::string("Exception getting Line data from Sketch ") + e.what());
    }
    try {
        SketchArcsToOutlineList(aSketch, aCirclesAsPads, aList);
    } catch (const std::exception& e) {
        FErrorReportList->Add(std::string("Exception getting Arc data from Sketch") + e.what());
    }
    try {
        SketchPolylinesToOutlineList(aSketch, true, aList);
    } catch (const std::exception& e) {
        FErrorReportList->Add(std::string("Exception getting Spline data from Sketch | ") + e.what());
    }
    if (xSign == -1)
        aList.Mirror(true, false, false);
    if (ySign == -1)
        aList.Mirror(false, true, false);
    if (!aSketch)
        return;
    const std::string name = sketchFeatureName(aSketch);
    // Unsupported elements are only reported; what was read before stays in the list.
    if (aSketch->GetParabolaCount() > 0)
        FErrorReportList->Add("Sketch contains an unsupported element : Parabola | " + name);
    if (aSketch->GetPolylineCount() > 0)
        FErrorReportList->Add("Sketch contains an unsupported element : Polyline | " + name);
    if (aSketch->GetEllipseCount() > 0)
        FErrorReportList->Add("Sketch contains an unsupported element : Ellipse | " + name);
}

void TToSw::ReadSketchInPcbUnits(const std::shared_ptr<ISketch>& aSketch, TBoardOutlineObjectList& aList,
                                 bool aCirclesAsPads)
{
    ReadSketchIntoOutlineList(aSketch, aCirclesAsPads, aList);
    // Undoes the scale used for building: one mil in metres becomes 10000 units again. Like the
    // mirroring, it touches the whole list, so start with an empty one.
    aList.ApplyFactor(1.0 / FSwFactor);
}

// The box holds three minimum coordinates, then three maximum ones, so the pair tested is 2 and 5
// (Z) in the front orientation and 1 and 4 (Y) in the classic one. Both must be below zero: a body
// from -0.002 to 0 does not count as below, one from -0.002 to -0.001 does. Without a full box the
// answer is False.
bool TToSw::FeatureIsBelowBoard(const std::shared_ptr<IFeature>& aFeature)
{
    const std::vector<double> box = aFeature ? aFeature->GetBox() : std::vector<double>{};
    if (box.size() < 6)
        return false;
    const std::size_t along = FOrientationIsFront ? 2 : 1;
    return box[along] < 0 && box[3 + along] < 0;
}

// False has two meanings: without a sketch the list is untouched, but without an attribute it
// already holds the geometry, name, depth and side and lacks only the attribute values. No unit
// conversion takes place here.
bool TToSw::ReadFeatureIntoOutlineList(const std::shared_ptr<IFeature>& aFeature, TBoardOutlineObjectList& aList)
{
    std::shared_ptr<ISketch> sketch;
    GetFeatureSketch(aFeature, sketch);
    if (!sketch)
        return false;
    ReadSketchIntoOutlineList(sketch, false, aList);
    aList.fListName = aFeature->Name();
    aList.fBodyHeight = GetExtrusionDepth(aFeature);
    aList.fTop = !FeatureIsBelowBoard(aFeature);
    std::shared_ptr<IAttribute> attribute;
    GetEntityAttribute(FAttDef, aFeature, attribute);
    if (!attribute)
        return false;
    aList.fAttributeName = attribute->GetName();
    GetAttributeParamValue(attribute, kSwElementNameParam, aList.fParameterValue);
    return true;
}

void TToSw::FeaturesToOutlineLists(const std::vector<std::shared_ptr<IFeature>>& aFeatures, TOutlineLists& aLists)
{
    for (const auto& feature : aFeatures) {
        if (!feature)
            continue;
        auto list = std::make_shared<TBoardOutlineObjectList>();
        list->SetOwnsObjects(true);
        // The result is ignored on purpose of the count below: an untagged feature with geometry
        // is kept, and one that gave no elements is dropped.
        ReadFeatureIntoOutlineList(feature, *list);
        if (list->Count() > 0)
            aLists.Add(list);
    }
}

// Both sources deliver PCB units, as each converts on its own path; a further conversion here
// would scale the outline twice.
void TToSw::ReadModelBoardOutlineOfFeature(const std::shared_ptr<IModelDoc2>& aModel,
                                           const std::shared_ptr<IFeature>& aExtrusion, TBoardOutlineObjectList& aList)
{
    if (!aModel || !aExtrusion)
        return;
    if (fBoardOutlineFromTopFace) {
        // Needed only to receive the face's shapes; the caller gets just the outline.
        TOutlineLists shapes;
        ReadBoardShapeFromTopFace(aModel, true, shapes, aList);
        return;
    }
    std::shared_ptr<ISketch> sketch;
    GetFeatureSketch(aExtrusion, sketch);
    ReadSketchInPcbUnits(sketch, aList, false);
}

// A part without a tagged outline extrusion leaves the list as it was, with no report.
void TToSw::ReadModelBoardOutline(const std::shared_ptr<IModelDoc2>& aModel, TBoardOutlineObjectList& aList)
{
    std::shared_ptr<IFeature> extrusion;
    GetBoardOutlineExtrudeFeature(FAttDef, aModel, extrusion);
    if (extrusion)
        ReadModelBoardOutlineOfFeature(aModel, extrusion, aList);
}

void TToSw::ReadModelBoardOutlineAndMountingHoles(const std::shared_ptr<IModelDoc2>& aModel,
                                                  TBoardOutlineObjectList& aOutline,
                                                  TBoardOutlineObjectList& aPlatedHoles,
                                                  TBoardOutlineObjectList& aNonPlatedHoles)
{
    if (!aModel)
        return;
    std::shared_ptr<IFeature> extrusion;
    GetBoardOutlineExtrudeFeature(FAttDef, aModel, extrusion);
    // Without the outline feature nothing is read, not even the holes, and the report names the
    // document concerned.
    if (!extrusion) {
        FErrorReportList->Add("Failed to get Board Outline feature for Update from SolidWorks");
        FErrorReportList->Add("Active document : " + aModel->GetTitle());
        return;
    }
    ReadModelBoardOutlineOfFeature(aModel, extrusion, aOutline);
    // Plated and non-plated holes sit in separate cuts. A missing cut yields no sketch and leaves
    // its list untouched.
    for (const bool plated : {true, false}) {
        std::shared_ptr<IFeature> cut;
        GetMountingHoleCutFeature(FAttDef, aModel, plated, cut);
        std::shared_ptr<ISketch> sketch;
        GetFeatureSketch(cut, sketch);
        if (sketch)
            ReadSketchInPcbUnits(sketch, plated ? aPlatedHoles : aNonPlatedHoles, true);
    }
}

void TToSw::ReadCutOutSketches(const std::shared_ptr<IModelDoc2>& aModel, TOutlineLists& aLists)
{
    SwFeatureList cuts;
    GetCutFeaturesByKind(aModel, FAttDef, true, false, cuts);
    for (const auto& cut : cuts) {
        // A suppressed cut removes no material from the part, so it is not a cut-out at present.
        if (!cut || cut->IsSuppressed())
            continue;
        std::shared_ptr<IFeature> profile;
        GetProfileFeatureOfFeature(cut, profile);
        const auto sketch = profile ? std::dynamic_pointer_cast<ISketch>(profile->GetSpecificFeature2()) : nullptr;
        if (!sketch)
            continue;
        auto list = std::make_shared<TBoardOutlineObjectList>();
        list->SetOwnsObjects(true);
        list->fListName = cut->Name();
        ReadSketchInPcbUnits(sketch, *list, false);
        // Runs after the conversion, so the tolerance is in PCB units. Sketches that form no shape
        // are left out without a report.
        if (list->MakeShape(kCutOutShapeTolerance))
            aLists.Add(list);
    }
}

// Only the outline is converted to PCB units; the lists in aLists keep the scale they were read
// in. When no outline is wanted, aOutline is not touched.
bool TToSw::ReadBoardShapeFromTopFace(const std::shared_ptr<IModelDoc2>& aModel, bool aOutlineWanted,
                                      TOutlineLists& aLists, TBoardOutlineObjectList& aOutline)
{
    if (!GetBoardShapeListsFromPart(aModel, FAttDef, false, aLists))
        return false;
    if (aOutlineWanted) {
        ExtractBoardOutlineList(aLists, aOutline);
        aOutline.ApplyFactor(1.0 / FSwFactor);
    }
    return true;
}
