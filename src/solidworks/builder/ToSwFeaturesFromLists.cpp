// Layer features of the board part from outline lists: one sketch per list on a face of the element's
// extrusion (or the base plane), extruded, named, coloured and tagged so that later commands find it.
// A group of lists is prepared first: shapes that do not close are reported and kept out of the
// features, large track lists are split, polygons are grouped by net.
#include <exception>
#include <string>

#include "platform/vcl/Dialogs.h"
#include "rtl/DateTime.h"
#include "rtl/Math.h"
#include "rtl/ScopeGuard.h"
#include "rtl/Strings.h"
#include "shell_services/FileSearch.h"
#include "shell_services/GetRegInfoExt.h"
#include "solidworks/SwAppearances.h"
#include "solidworks/SwAttributes.h"
#include "solidworks/SwDocuments.h"
#include "solidworks/SwFeatureByName.h"
#include "solidworks/SwOrientation.h"
#include "solidworks/SwSketchCheck.h"
#include "solidworks/builder/ToSw.h"
#include "solidworks/builder/detail/BoardView.h"
#include "solidworks/builder/detail/HostStatusBar.h"

namespace {

// Builds layer features on the board part from outline lists. CreateFeaturesFromLists scales the
// lists, RemoveGapErrors takes out the shapes that do not close, and the rest go on grouped by
// net, split into parts or merged into one list. Each list ends in CreateFeatureFromList, which
// selects a face or plane, draws the sketch, extrudes it and tags the result. Shapes with gaps are
// drawn last as a plain sketch. The saved properties of the first list are carried through these
// steps, because the lists themselves may be removed or regrouped on the way.
inline constexpr double kSketchZeroLength = 0.0002;
// Far finer than kSketchZeroLength, by a factor of 400 (0.0002 / 5e-7). The fine value is used on
// every list, the coarse one only after SolidWorks has objected to a sketch.
inline constexpr double kGapZeroLength = 5e-7;
inline constexpr double kGapShapeTolerance = 1e-6;
inline constexpr double kGroupTolerance = 1000;
inline constexpr int kGapErrorImageIndex = 12;
inline constexpr int kGapErrorZoomSize = 1000000;
// SolidWorks describes a material with nine numbers: red, green, blue, ambient, diffuse, specular,
// shininess, transparency and emission.
inline constexpr std::size_t kMaterialValueCount = 9;
// 0 is opaque and 1 fully transparent, the reverse of an opacity.
inline constexpr std::size_t kTransparencyIndex = 7;

// Only the text is converted to upper case, so the part to look for has to be given in upper case.
bool containsNoCase(const std::string& text, const char* part)
{
    return rtl::UpperCase(text).find(part) != std::string::npos;
}

void addAll(TSwFeatureList& features, const std::shared_ptr<IFeature>& feature)
{
    // A step that made nothing leaves null, which is kept out so that later loops over the list
    // find real features.
    if (feature)
        features.push_back(feature);
}

}  // namespace

// Replaces the current selection with the face, on which the next sketch is then opened. A null
// face is not an error of its own: it falls through to the failure line with an empty feature
// name.
bool TToSw::SelectSketchFace(const std::shared_ptr<IFace2>& aFace, bool aTop)
{
    const std::string side = aTop ? "Top Face" : "Bottom Face";
    // Declared outside the try block so that the exception text can still name the feature.
    std::string featureName;
    try {
        auto feature = aFace ? aFace->GetFeature() : nullptr;
        featureName = feature ? feature->Name() : std::string();
        if (aFace && aFace->Select4(false, nullptr)) {
            FStatusReportList->Add("Selected " + side + " of " + featureName);
            return true;
        }
    } catch (const std::exception& e) {
        FErrorReportList->Add("Exception selecting " + side + " > " + featureName + " | " + e.what());
        return false;
    }
    FErrorReportList->Add("Failed to select " + side + " of " + featureName);
    return false;
}

void TToSw::SetFeatureColourAndTransparency(const std::shared_ptr<IModelDoc2>& aModel,
                                            const std::shared_ptr<IFeature>& aFeature, double aTransparency,
                                            rtl::TColor aColour)
{
    if (!aModel || !aFeature)
        return;
    // Starts from the model's own values, so that ambient, diffuse and the other shares carry over
    // and only colour and transparency are replaced.
    std::vector<double> values = aModel->MaterialPropertyValues();
    // A short or empty answer is padded with zeros, because the writes below go up to index 7.
    if (values.size() < kMaterialValueCount)
        values.resize(kMaterialValueCount, 0.0);
    ColorToRgbFractions(aColour, values[0], values[1], values[2]);
    values[kTransparencyIndex] = aTransparency;
    aFeature->SetMaterialPropertyValues(values);
}

// Leaves aFeature in one of three states: null if there is no model or nothing could be selected,
// the sketch if only a sketch was wanted or the extrusion failed, or the finished extrusion. A
// result that is not null therefore does not prove that a solid exists.
void TToSw::CreateFeatureFromList(TBoardOutlineObjectList& aList, const std::shared_ptr<IModelDoc2>& aModel,
                                  const std::shared_ptr<IFeature>& aBaseFeature, bool aSketchOnly,
                                  std::shared_ptr<IFeature>& aFeature)
{
    aFeature.reset();
    const rtl::TDateTime start = rtl::Now();
    // The two guards run on every way out, including the early returns. They are destroyed in
    // reverse order, so the status bar is reset before the elapsed time is written.
    rtl::QuietScopeGuard timeLine([&] { AddElapsedTimeToStatusReportExt(aList.fListName, start, rtl::Now()); });
    rtl::QuietScopeGuard statusBar([] { builder_detail::setHostStatusBar(eStatusBar_Reset, {}); });
    builder_detail::setHostStatusBar(eStatusBar_Text2, "Creating " + aList.fListName);
    if (!aModel)
        return;

    bool selected = false;
    if (aList.fSketchRefIsPlane) {
        selected = SelectBasePlane(aModel);
    } else {
        std::shared_ptr<IFace2> face;
        // The base feature is needed only here, to find the face. Lists that refer to the plane
        // can do without it.
        GetTopOrBottomFace(aBaseFeature, aList.fTop, FOrientationIsFront, face);
        selected = SelectSketchFace(face, aList.fTop);
    }
    if (!selected)
        return;

    builder_detail::showBoardView(*aModel, FOrientationIsFront);
    // InsertSketch2 toggles: with no sketch open it starts one on the selected face or plane,
    // which is why the selection has to succeed first; called again it closes the sketch.
    aModel->InsertSketch2(true);
    auto sketch = aModel->GetActiveSketch2();
    // The same sketch seen as a feature, needed for its name and as the result. It is null if no
    // sketch was opened, hence the tests further down.
    auto sketchFeature = std::dynamic_pointer_cast<IFeature>(sketch);
    NameSketchFeature(sketch, aList.fListName);
    // Has to come after the sketch is opened, which it takes as an argument, and before the
    // elements are placed.
    OrientListForSketch(aList, sketch);
    PlaceSketchElements(aModel, aList, true);

    if (aSketchOnly) {
        FStatusReportList->Add("Sketch Only selected");
        aModel->InsertSketch2(true);
        aFeature = sketchFeature;
        return;
    }

    std::string reason;
    // Becomes false only if the check fails again after zero length lines were deleted and the
    // shape closed. Any other objection is reported, and the extrusion is still attempted.
    bool extrude = true;
    if (!CheckSketchForFeature(sketch, kSwSketchCheckLayerFeature, reason)) {
        const bool zeroLength = containsNoCase(reason, "ZERO");
        // A check that fails without a reason is treated like one that complains of zero length,
        // since tiny lines are the one cause that can be dealt with here.
        if (zeroLength || reason.empty()) {
            const int deleted = aList.DeleteZeroLengthLines(kSketchZeroLength);
            // Deleting lines may open the outline, so the list must still form a closed shape
            // before the sketch is checked a second time.
            if (deleted > 0 && aList.MakeShape(kSketchZeroLength)) {
                FStatusReportList->Add("SolidWorks reports the sketch for " + aList.fListName +
                                       (zeroLength ? " had Zero length lines"
                                                   : " had an extrusion problem but provided no reason"));
                FStatusReportList->Add("Deleted : " + std::to_string(deleted) + " elements");
                FStatusReportList->Add("Shape closed");
                if (!CheckSketchForFeature(sketch, kSwSketchCheckLayerFeature, reason)) {
                    FStatusReportList->Add("SolidWorks reports the sketch for " + aList.fListName +
                                           " is unsuitable for extrusion");
                    FStatusReportList->Add("Reason : " + reason);
                    extrude = false;
                }
            }
        } else {
            FStatusReportList->Add("SolidWorks reports the sketch for " + aList.fListName + " is unsuitable for extrusion");
            FStatusReportList->Add("Reason : " + reason);
            FStatusReportList->Add("Shapes in sketch have no gaps - attempting extrusion");
        }
    }

    const std::string sketchName = sketchFeature ? sketchFeature->Name() : aList.fListName + "Sketch";
    builder_detail::setHostStatusBar(eStatusBar_Text2, "Extruding : " + sketchName);
    std::shared_ptr<IFeature> boss;
    // With extrude false, boss stays null and control falls through to the failure path at the
    // end.
    if (extrude)
        ExtrudeSelectedSketch(aModel, aList.fExtrudeSingleDir, boss, aList.fMergeExtrusion, aList.fReverseExtrudeDir,
                              aList.fOffSet, aList.fExtrudeThicknessD2, aList.fBodyHeight);
    if (boss) {
        boss->SetName(aList.fListName);
        boss->SetDescription("Boss For " + boss->Name());
        // SolidWorks may not accept a name, for instance one already in use, so it is read back
        // and a difference is reported.
        if (boss->Name() != aList.fListName)
            FErrorReportList->Add("Failed to rename feature : " + boss->Name() + " | " + aList.fListName);
        FStatusReportList->Add("Added Boss for " + boss->Name());
        // Turns the list's opacity into a transparency: an opacity of 0.25 becomes 0.75.
        SetEntityColour(aModel, boss, aList.fColour, false, 1 - aList.fOpacity);
        std::string message;
        std::shared_ptr<IAttribute> attribute;
        if (FAttDef)
            AssignAttributeToEntity(FAttDef, aModel, boss, aList.fAttributeName, aList.fParameterValue, message,
                                    attribute);
        // Also reached when FAttDef is not assigned, with an empty message. The extrusion is kept
        // and returned without its tag.
        if (!attribute)
            FErrorReportList->Add("Failed to add attribute to " + aList.fListName + " | " + message + " | " +
                                  aList.fAttributeName);
        aFeature = boss;
        return;
    }
    // The sketch of a failed extrusion stays in the part under a recognisable name.
    if (sketchFeature)
        sketchFeature->SetName(aList.fListName + "_Sketch");
    // Tested first because InsertSketch2 toggles: without an active sketch the call would open a
    // new one instead of closing it.
    if (aModel->GetActiveSketch2())
        aModel->InsertSketch2(true);
    FErrorReportList->Add("Failed to Extrude  " + aList.fListName + " | " + reason + " | " +
                          rtl::FloatToStr(aList.fBodyHeight) + " | " + rtl::FloatToStr(aList.fExtrudeThicknessD2));
    aFeature = sketchFeature;
}

// Adds the optional looks that depend on the list's name. Both need the registry reader and a
// setting that is off by default, and a failure is reported without taking the feature out of
// aFeatures.
void TToSw::CreateFeatureWithAppearance(TBoardOutlineObjectList& aList, const std::shared_ptr<IModelDoc2>& aModel,
                                        const std::shared_ptr<IFeature>& aBaseFeature, TSwFeatureList& aFeatures)
{
    std::shared_ptr<IFeature> feature;
    CreateFeatureFromList(aList, aModel, aBaseFeature, FSketchOnly, feature);
    addAll(aFeatures, feature);
    if (containsNoCase(aList.fListName, "SOLDERMASK") && FReg &&
        FReg->GetBooleanFromRegistryExt("SolderMaskAppearance", false)) {
        std::string appearance;
        FindBlueGlassAppearance(FSwApp, appearance);
        // If no appearance file is found, the feature keeps its plain colour and nothing is
        // reported.
        if (!appearance.empty() && !ApplyAppearanceToFeature(aModel, feature, appearance))
            FErrorReportList->Add("Failed to assign Material to feature : " + aList.fListName);
    }
    if (containsNoCase(aList.fListName, "SILK") && FReg && FReg->GetBooleanFromRegistryExt("SilkScreenAppearance", false) &&
        !SetFeatureLuminosity(aModel, feature, 1.0))
        FErrorReportList->Add("Failed to assign Luminosity to feature : " + aList.fListName);
}

// Takes the shapes that do not close out of aLists and moves their elements into aGapErrors. What
// stays in aLists can be extruded, and the list at index 0 carries the properties of the original
// first list.
void TToSw::RemoveGapErrors(TOutlineLists& aLists, TBoardOutlineObjectList& aGapErrors)
{
    if (aLists.Count() == 0)
        return;
    TBoardOutlineObjectList properties;
    // Saved before anything is removed, because the first list may itself be one with a gap.
    properties.AddListProperties(*aLists.GetRecord(0));
    const std::string firstName = properties.fListName;
    aGapErrors.GetGapElements(aLists);

    // Indexes are collected and the lists deleted after the loop, since deleting inside it would
    // shift the lists still to be visited.
    std::vector<int> open;
    int index = 0;
    try {
        for (; index < aLists.Count(); ++index) {
            TBoardOutlineObjectList& list = *aLists.GetRecord(index);
            // Done before MakeShape, so that closing is judged on the elements that remain.
            const int deleted = list.DeleteZeroLengthLines(kGapZeroLength);
            if (deleted > 0)
                FStatusReportList->Add("Deleted zero length elements for : " + list.fListName + " > " +
                                       std::to_string(deleted));
            if (list.MakeShape(kGapShapeTolerance))
                continue;
            // Zoomed in the PCB at the open shape, in board coordinates.
            TBoardOutlineObjectList copy;
            copy.SetOwnsObjects(true);
            copy.AddFromList(list);
            // Undoes the scaling by FSwFactor before the board origin is added. The other way
            // round, the origin would be divided by the factor too.
            copy.ApplyFactor(1 / FSwFactor);
            if (FBoard)
                copy.AddOffsetToList(FBoard->GetState_XOrigin(), FBoard->GetState_YOrigin());
            double xl = 0, yl = 0, xh = 0, yh = 0;
            copy.GetBoundingRectangle(xl, yl, xh, yh);
            if (fMessagePanelMgr)
                fMessagePanelMgr->AddWithPcbZoom("Xprobe", FBoard ? FBoard->GetState_FileName() : std::string(), "",
                                                 "Gap Error : " + firstName, kGapErrorImageIndex,
                                                 static_cast<int>(rtl::Round((xl + xh) / 2)),
                                                 static_cast<int>(rtl::Round((yl + yh) / 2)), kGapErrorZoomSize);
            // The elements change lists here, so that deleting the emptied list later does not
            // lose them.
            aGapErrors.MoveObjectsFromList(list);
            open.push_back(index);
        }
    } catch (const std::exception& e) {
        FErrorReportList->Add("Exception in Make Shape in RemoveGapErrors | " + std::to_string(index) + " " + e.what());
    }
    // From the highest index down, so that the remaining indexes stay valid. With lists 0 and 2 of
    // three open, 2 is deleted, then 0, and the former list 1 becomes the first.
    for (auto it = open.rbegin(); it != open.rend(); ++it) {
        try {
            aLists.Delete(*it);
        } catch (const std::exception& e) {
            ShowMessage("Delete | " + std::to_string(*it) + " " + e.what());
        }
    }
    // Whichever list is now first gets the saved properties, because CreateFeaturesFromLists goes
    // by the first list's name and polygon flag.
    if (aLists.Count() > 0)
        aLists.GetRecord(0)->AddListProperties(properties);
}

// Makes one feature for each net group and puts them into a folder. aLists must not be empty,
// since its first record is read without a test.
void TToSw::CreatePolygonFeaturesByNet(TOutlineLists& aLists, const std::shared_ptr<IModelDoc2>& aModel,
                                       const std::shared_ptr<IFeature>& aBaseFeature, TSwFeatureList& aFeatures)
{
    TBoardOutlineObjectList properties;
    // Saved before the grouping, which rearranges aLists.
    properties.AddListProperties(*aLists.GetRecord(0));
    TBoardOutlineObjectList::GroupListsByNetNameForExtrusion(aLists);
    const std::string folderName = properties.fLayerName + "_" + "Polygons";
    TSwFeatureList polygons;
    for (int i = 0; i < aLists.Count(); ++i) {
        TBoardOutlineObjectList& list = *aLists.GetRecord(i);
        // The grouped list's name gets the layer in front: layer "Top" and list "GND" give
        // "TopGND".
        list.fListName = properties.fLayerName + list.fListName;
        list.fBodyHeight = properties.fBodyHeight;
        list.fColour = properties.fColour;
        list.fTop = properties.fTop;
        list.fMergeExtrusion = properties.fMergeExtrusion;
        // The index keeps attribute names apart even if two groups have the same name. The first
        // list "TopGND" gets "TopGND_Attribute__0".
        list.fAttributeName = list.fListName + "_Attribute_" + "_" + std::to_string(i);
        CreateFeatureWithAppearance(list, aModel, aBaseFeature, polygons);
    }
    std::shared_ptr<IFeature> folder;
    // Needs the finished features, so it comes after the loop.
    CreateFeatureFolderFromList(FSwApp, aModel, folderName, folder, polygons);
    FStatusReportList->Add("Polygon folder add : " + folderName);
    // The caller gets the single features as well, not just the folder.
    aFeatures.insert(aFeatures.end(), polygons.begin(), polygons.end());
}

// Runs the whole preparation for a group of lists and uses them up: they are scaled in place and
// their elements may be moved elsewhere. An empty group returns at once.
void TToSw::CreateFeaturesFromLists(TOutlineLists& aLists, const std::shared_ptr<IModelDoc2>& aModel,
                                    const std::shared_ptr<IFeature>& aBaseFeature, TSwFeatureList& aFeatures)
{
    if (aLists.Count() == 0)
        return;
    TBoardOutlineObjectList gapErrors;
    // Changes the lists themselves, so passing the same lists a second time would scale them
    // twice. It comes before the gap check, whose tolerances apply to scaled lengths.
    TBoardOutlineObjectList::ScaleLists(aLists, FSwFactor);
    TBoardOutlineObjectList properties;
    // Kept apart because the split parts and the gap sketch still need the name after
    // RemoveGapErrors may have removed every list.
    properties.AddListProperties(*aLists.GetRecord(0));
    RemoveGapErrors(aLists, gapErrors);

    if (aLists.Count() > 0) {
        const TBoardOutlineObjectList& first = *aLists.GetRecord(0);
        const bool splitTracks = fLargeDesignMode && (first.fListName.find("Tracks") != std::string::npos ||
                                                      first.fListName.find("Cond") != std::string::npos);
        // Polygons are tested first, so they are grouped by net even in large design mode.
        if (first.fIsAltiumPolygon) {
            CreatePolygonFeaturesByNet(aLists, aModel, aBaseFeature, aFeatures);
        } else if (splitTracks) {
            TOutlineLists parts;
            TBoardOutlineObjectList::ListsToMultipleLists(fShapesPerFeature, aLists, parts);
            for (int i = 0; i < parts.Count(); ++i) {
                TBoardOutlineObjectList& part = *parts.GetRecord(i);
                part.AddListProperties(properties);
                // Has to follow AddListProperties, which would otherwise put the common name back.
                // A list "Tracks" in three parts gives "Tracks_0", "Tracks_1" and "Tracks_2".
                part.fListName = properties.fListName + "_" + std::to_string(i);
                part.fAttributeName = part.fListName + "_" + "Attribute";
                CreateFeatureWithAppearance(part, aModel, aBaseFeature, aFeatures);
            }
        } else {
            // In the ordinary case the lists become one sketch and one feature. The merged list
            // takes over ownership of the moved elements and frees them at the end of this block.
            TBoardOutlineObjectList merged;
            merged.SetOwnsObjects(true);
            merged.MoveObjectsFromLists(aLists);
            CreateFeatureWithAppearance(merged, aModel, aBaseFeature, aFeatures);
        }
    }

    // Outside the block above, so that the gaps are drawn even if no closed shape was left.
    if (gapErrors.Count() > 0) {
        gapErrors.fListName = properties.fListName + "_GapErrors";
        std::shared_ptr<IFeature> sketch;
        // True asks for the sketch alone, because open shapes cannot become a solid. The sketch
        // shows in the part where the outline fails to close.
        CreateFeatureFromList(gapErrors, aModel, aBaseFeature, true, sketch);
        addAll(aFeatures, sketch);
    }
}

// Goes straight to CreateFeatureFromList, without scaling, gap check or optional appearance. The
// list must therefore already be in the model's units.
void TToSw::CreateFeaturesFromListInGroups(TBoardOutlineObjectList& aList, const std::shared_ptr<IModelDoc2>& aModel,
                                           const std::shared_ptr<IFeature>& aBaseFeature, TSwFeatureList& aFeatures)
{
    TOutlineLists parts;
    // The list is split only in large design mode. If splitting returns false, control falls
    // through and the whole list becomes a single feature.
    if (fLargeDesignMode && aList.CreateMultipleListsExt(fShapesPerFeature, kGroupTolerance, parts)) {
        for (const auto& part : parts) {
            std::shared_ptr<IFeature> feature;
            CreateFeatureFromList(*part, aModel, aBaseFeature, FSketchOnly, feature);
            addAll(aFeatures, feature);
        }
        return;
    }
    std::shared_ptr<IFeature> feature;
    CreateFeatureFromList(aList, aModel, aBaseFeature, FSketchOnly, feature);
    addAll(aFeatures, feature);
}
