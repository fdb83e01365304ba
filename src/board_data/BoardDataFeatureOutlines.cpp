// One feature of one side of a stack element as closed, extrudable shapes: copper, silk screen and
// solder mask united from the layer's primitives, polygons from their poured regions, internal planes
// from the split planes less the plane connections of pads and vias.
#include <algorithm>
#include <memory>
#include <string>

#include "board_data/BoardDataEngine.h"
#include "pcb/OutlinerLayers.h"
#include "pcb/PadsViasPlanes.h"
#include "pcb/TempPcbOutliner.h"
#include "platform/host/PcbLayers.h"
#include "rtl/Math.h"
#include "rtl/Strings.h"

namespace {

constexpr int kFailureImageIndex = 12;
constexpr int kCloseFailureZoomSize = 1000000;
// Raised pads and vias stand 0.5 mil proud of the other copper.
constexpr double kRaisedPadHeight = 5000.0;
// Tolerances of the clipper's shapes, internal units.
constexpr double kShortLineLength = 500.0;
// The 0.5 mil of kRaisedPadHeight is 5000 units, so one mil is 10000 units: shapes close within
// 0.1 mil here, while the short-line limit of 500 above is half of that.
constexpr double kShapeCloseTolerance = 1000.0;
// Clipped shapes are fitted to arcs within 0.01 mil, much tighter than the 1 mil allowed for
// poured polygons below.
constexpr double kShapeArcTolerance = 100.0;
constexpr double kPolygonArcTolerance = 10000.0;
constexpr double kPlaneTolerance = 1000.0;

bool contains(const std::string& aText, const char* aPart) { return aText.find(aPart) != std::string::npos; }

double originX(const std::shared_ptr<IPCB_Board>& board)
{
    // Without a board the origin counts as zero, so the shifts by plus or minus the origin in this
    // code change nothing instead of failing.
    return board ? static_cast<double>(board->GetState_XOrigin()) : 0.0;
}
double originY(const std::shared_ptr<IPCB_Board>& board)
{
    return board ? static_cast<double>(board->GetState_YOrigin()) : 0.0;
}

// Owning copies of the elements of every list, in one list.
void copyElementsInto(const TOutlineLists& aLists, TBoardOutlineObjectList& aTarget)
{
    aTarget.SetOwnsObjects(true);
    for (const auto& list : aLists)
        aTarget.AddDataFromList(*list);
}

// What a side form of an action names: its generic action, side, layer, feature name and extrusion.
struct FormData {
    TOutliningAction action = olALLSELECTED;
    bool top = true;
    bool dir = false;
    TV7_Layer layer = 0;
    std::string featureName, colourName;
    double thickness = 0.0, offset = 0.0;
    rtl::TColor colour = 0;
};

// Actions without a side form keep the given action, side and layer.
FormData formDataOf(const TCommonPcb3DFormAdV8& aEngine, TOutliningAction aAction, bool aTop, TV7_Layer aLayer)
{
    FormData d;
    d.action = aAction;
    d.top = aTop;
    d.layer = aLayer;
    // The action, side and layer must be seeded before this call, because the seeds are what
    // remains for an action that has no side form.
    aEngine.GetDataFromOutliningAction(d.action, d.top, d.dir, d.layer, d.featureName, d.colourName, d.thickness,
                                       d.offset, d.colour);
    return d;
}

}  // namespace

// Turns a generic action into the one for the given side. Anything not listed comes back
// unchanged, so an action that already names a side is kept even when aTop says otherwise:
// olTOPPADS with aTop false stays olTOPPADS.
TOutliningAction TCommonPcb3DFormAdV8::SideActionOf(TOutliningAction aAction, bool aTop)
{
    switch (aAction) {
    case olPADS: return aTop ? olTOPPADS : olBOTTOMPADS;
    case olVIAS: return aTop ? olTOPVIAS : olBOTTOMVIAS;
    case olTRACKS: return aTop ? olTOPTRACKS : olBOTTOMTRACKS;
    case olOVERLAYS: return aTop ? olTOPOVERLAY : olBOTTOMOVERLAY;
    case olOVERLAYTEXT: return aTop ? olTOPOVERLAYTEXT : olBOTTOMOVERLAYTEXT;
    case olPOLYGONS: return aTop ? olTOPPOLYGONS : olBOTTOMPOLYGONS;
    case olPLANES: return aTop ? olTOPPLANES : olBOTTOMPLANES;
    case olSOLDERMASK: return aTop ? olTOPSOLDERMASK : olBOTTOMSOLDERMASK;
    default: return aAction;
    }
}

// Picks the layer, lets the planes, polygon or clipper routine append its shapes, then names and
// dresses the first appended list and filters the new ones for rigid-flex boards. Lists may
// already hold features from earlier calls; these are left alone. A true result does not promise
// that something was added, so callers should check the count as well.
bool TCommonPcb3DFormAdV8::GetOutlineListsFromAltium(int aMlLayerListIndex, TOutliningAction aAction,
                                                     bool aUpperFeature, bool aVerify, bool aRelativeToOrigin,
                                                     TOutlineLists& Lists)
{
    bool pads = false, vias = false, tracks = false, polygons = false, silkScreen = false, silkScreenText = false,
         solderMask = false;
    std::string featureWord;
    GetMultiLayerAction(aAction, pads, vias, tracks, polygons, silkScreen, silkScreenText, solderMask, featureWord);
    // The index is checked before the element is read, so a missing stack model or an index out of
    // range is answered with false.
    if (!fMultiLayerObjectList || aMlLayerListIndex < 0 || aMlLayerListIndex >= fMultiLayerObjectList->Count())
        return false;
    const TMultiLayerObject& element = *fMultiLayerObjectList->Get(aMlLayerListIndex);

    const bool hasConductor = aUpperFeature ? element.fUpperLayerHasConductor : element.fLowerLayerHasConductor;
    // A side without a conductor yields no feature at all, and that includes silk screen and
    // solder mask.
    if (!hasConductor)
        return false;
    TV7_Layer layer = 0;
    // Silk screen is read from the overlay and solder mask from the outer copper layer of the
    // side, whatever layers the element itself spans. Copper features, polygons and planes use the
    // element's own upper or lower layer.
    if (silkScreen || silkScreenText)
        layer = LayerFromV6(aUpperFeature ? eV6_TopOverlay : eV6_BottomOverlay);
    else if (solderMask)
        layer = aUpperFeature ? TopLayerValue() : BottomLayerValue();
    else
        layer = aUpperFeature ? element.fUpperLayer : element.fLowerLayer;
    // A scale factor of zero is taken as 1, which keeps the division below defined. With a factor
    // of 0.5, a layer thickness of 7000 becomes 14000.
    const double scale = fTargetAppScaleFactor != 0.0 ? fTargetAppScaleFactor : 1.0;
    const double conductorThickness =
        (aUpperFeature ? element.fUpperLayerThickness : element.fLowerLayerThickness) / scale;

    // Everything from this index on belongs to the current feature. The naming and the rigid-flex
    // step below both rely on it to leave earlier lists untouched.
    const int firstNew = Lists.Count();
    bool result = false;
    switch (aAction) {
    case olPLANES: result = GetSplitPlaneOutlineLists(layer, aUpperFeature, aRelativeToOrigin, aVerify,
                                                      aMlLayerListIndex, Lists);
        break;
    case olPOLYGONS:
        result = GetPolygonsFromPcb(element.fLayerObjectFeatureName, layer, aUpperFeature, aRelativeToOrigin, Lists);
        break;
    case olSOLDERMASKPOLYGONS: return false;
    default:
        result = GetOutlineListsUsingPolygonClipper(aAction, aUpperFeature, aVerify, aRelativeToOrigin, Lists, layer);
        break;
    }
    // A layer without split planes reports success with nothing added; there is then no first list
    // to describe, and GetRecord(firstNew) would be out of range.
    if (!result || Lists.Count() <= firstNew)
        return result;

    // Only the first new list carries name, colour and extrusion; the lists after it hold further
    // shapes of the same feature. The values set here replace those the clipper routine took from
    // the side form.
    TBoardOutlineObjectList& first = *Lists.GetRecord(firstNew);
    first.fListName = element.BuildBossName(aUpperFeature, false, featureWord);
    first.fTop = aUpperFeature;
    // The branches below are chosen by words found in the built name, not by the flags read above.
    // The search is case-sensitive, hence the upper-case copy.
    const std::string upperName = rtl::UpperCase(first.fListName);
    const double maskThickness =
        first.fTop ? fTopSolderMaskThicknessInPcbUnits : fBottomSolderMaskThicknessInPcbUnits;
    const std::string side = first.fTop ? "Top" : "Bottom";
    // SILKSCREENTEXT contains SILKSCREEN, so both kinds enter this branch, and the attribute name
    // has to test for the longer word first to tell them apart.
    if (contains(upperName, "SILKSCREENTEXT") || contains(upperName, "SILKSCREEN")) {
        first.fBodyHeight = maskThickness;
        // Silk screen starts above copper and mask: with 14000 of conductor and 4000 of mask it is
        // offset by 18000 and is itself 4000 high.
        first.fOffSet = conductorThickness + maskThickness;
        first.fColour = fOverlayColour;
        first.fOpacity = 1.0;
        first.fAttributeName =
            side + (contains(upperName, "SILKSCREENTEXT") ? "SilkScreenTextBoss" : "SilkScreenBoss");
        first.fMergeExtrusion = false;
    } else if (contains(upperName, "SOLDERMASK")) {
        first.fBodyHeight = maskThickness;
        // The mask is offset by the board-wide copper thickness, not by this element's own
        // conductor thickness as the silk screen is.
        first.fOffSet = fCopperThickessInPcbUnits;
        first.fColour = fSolderMaskColour;
        first.fOpacity = fSolderMaskOpacity;
        first.fAttributeName = side + "SolderMaskBoss";
        first.fMergeExtrusion = false;
    } else {
        first.fBodyHeight = conductorThickness;
        first.fOffSet = 0.0;
        first.fColour = fCopperColour;
        first.fOpacity = 1.0;
        first.fAttributeName = first.fListName + "_" + "Attribute";
    }
    first.fExtrudeSingleDir = true;
    // The clipper routine sets the reverse flag for bottom features. It is cleared here, so both
    // sides leave this method with the same extrusion flags.
    first.fReverseExtrudeDir = false;
    first.fParameterValue = featureWord;
    first.fLayerName = first.fTop ? element.fUpperLayerName : element.fLowerLayerName;

    // Pads and vias are raised only while conductor features stay separate. This must follow the
    // branches above, which assign the height: 14000 of copper becomes 19000 here.
    if ((contains(upperName, "PADS") || contains(upperName, "VIAS")) && fRaisePinAndViaPads &&
        !fCombineConductorFeatures) {
        first.fBodyHeight += kRaisedPadHeight;
        if (FStatusReportList)
            FStatusReportList->Add(first.fListName + " raised copper height : " + rtl::FloatToStr(first.fBodyHeight));
    }

    if (fIsRigidFlexPcb) {
        // Only the lists this feature added are filtered; what Lists held before stays as it was.
        TOutlineLists added;
        for (int i = firstNew; i < Lists.Count(); ++i)
            added.Add(Lists.GetRecord(i));
        // The filter decides by the name of the first list, so it has to run after the naming
        // above.
        FilterConductorShapesForRigidFlex(added);
        // The new lists are taken off from the end, which keeps the remaining indexes valid, and
        // then the filtered ones are put back. There may be fewer than before, even none, while
        // the result stays true.
        while (Lists.Count() > firstNew)
            Lists.Delete(Lists.Count() - 1);
        for (const auto& list : added)
            Lists.Add(list);
    }
    return result;
}

// Looks only at the first list's name and applies the answer to all lists. Silk screen and planes
// pass through unfiltered; polygons do too, having been tested as regions in GetPolygonsFromPcb.
void TCommonPcb3DFormAdV8::FilterConductorShapesForRigidFlex(TOutlineLists& Lists)
{
    if (!fIsRigidFlexPcb || Lists.Count() == 0)
        return;
    const std::string name = rtl::UpperCase(Lists.GetRecord(0)->fListName);
    if (contains(name, "TRACKS") || contains(name, "PADS") || contains(name, "VIAS") || contains(name, "SOLDER"))
        FilterShapesForRigidFlex(Lists);
}

// Collects the layer's primitives for the action, unites them in the clipper, closes the outlines
// and turns line runs back into arcs. Problems with single shapes are reported but do not stop the
// feature: the shape is still returned and the result is still true. False means there was no
// layer, no clipper, no element or no united shape.
bool TCommonPcb3DFormAdV8::GetOutlineListsUsingPolygonClipper(TOutliningAction aAction, bool aTop, bool aVerify,
                                                              bool aRelativeToOrigin, TOutlineLists& ReturnShapes,
                                                              TV7_Layer aLayer)
{
    (void)aVerify;
    if (aLayer == 0 || !fClipper)
        return false;
    // The lookup is made with the side action, and its answer supplies the action, side and name
    // used from here on, in place of the arguments.
    const FormData form = formDataOf(*this, SideActionOf(aAction, aTop), aTop, aLayer);
    const TOutliningAction action = form.action;
    const bool top = form.top;
    const std::string& featureName = form.featureName;

    TOutlineLists elements;
    GetElementsFromPcb(action, top, aLayer, elements);
    if (elements.Count() == 0) {
        // The comparison is with the generic action, so it depends on the form lookup having
        // turned the side action back into it.
        if (action != olSOLDERMASK)
            return false;
        // A side without mask openings still has its mask.
        auto empty = std::make_shared<TBoardOutlineObjectList>();
        empty->SetOwnsObjects(true);
        empty->fListName = featureName;
        empty->fTop = aTop;
        ReturnShapes.Add(empty);
        return true;
    }
    const double xo = originX(FBoard), yo = originY(FBoard);
    // The shift is done before uniting, so the shapes come out relative to the origin. With the
    // origin at 1000000, an element at 1500000 moves to 500000. Whatever needs board coordinates
    // later has to add the origin again.
    if (aRelativeToOrigin)
        TBoardOutlineObjectList::AddOffsetToListsInObjectList(-xo, -yo, elements);

    // United on their own, so that shapes Lists held before are not merged into this feature.
    TOutlineLists shapes;
    rtl::TStringList log;
    if (!fClipper->ElementsToShapesExt(elements, shapes, log) || shapes.Count() == 0)
        return false;

    TBoardOutlineObjectList& first = *shapes.GetRecord(0);
    first.fListName = featureName;
    first.fTop = top;
    first.fBodyHeight = form.thickness;
    first.fOffSet = form.offset;
    first.fColour = form.colour;
    first.fExtrudeSingleDir = true;
    // Bottom features extrude the other way. GetOutlineListsFromAltium overrides this, but callers
    // that take the shapes directly keep it.
    first.fReverseExtrudeDir = !first.fTop;

    const std::string firstName = first.fListName;
    // Text shapes are exact glyphs: their short strokes are wanted and they are closed already.
    if (first.fAttributeName != "AltiumStrokeFontShapeId" && first.fAttributeName != "AltiumTrueTypeFontShapeId") {
        for (int i = 0; i < shapes.Count(); ++i) {
            TBoardOutlineObjectList& shape = *shapes.GetRecord(i);
            // Dropping short lines can itself leave small gaps, so it comes before closing, whose
            // tolerance is twice the length dropped.
            shape.DeleteZeroLengthLines(kShortLineLength);
            if (!shape.MakeShape(kShapeCloseTolerance))
                ReportCloseShapeFailure(shape, i, firstName, aRelativeToOrigin);
        }
    }
    for (int i = 0; i < shapes.Count(); ++i) {
        // Arcs are looked for once the outlines are cleaned and closed. This step also runs for
        // text, which skipped the two steps before.
        if (!shapes.GetRecord(i)->LinesToArcs(kShapeArcTolerance, false))
            ReportLinesToArcsFailureWithXprobe(*shapes.GetRecord(i), firstName, aLayer, i, true);
    }
    if (FKeepTempPcb) {
        TBoardOutlineObjectList check;
        // The check works on copies because they are moved back to board coordinates, while the
        // shapes to be returned must stay relative to the origin.
        copyElementsInto(shapes, check);
        if (aRelativeToOrigin)
            check.AddOffsetToList(xo, yo);
        WriteListToPcbForOutliningCheck(action, aLayer, check, true);
    }
    // Shapes are handed over only at the end, so a failure on the way leaves the caller's lists as
    // they were.
    for (const auto& shape : shapes)
        ReturnShapes.Add(shape);
    return true;
}

// Puts an error in the message panel that zooms to the middle of the shape's bounding box: bounds
// from 2000 to 6000 give 4000. Does nothing without a message panel.
void TCommonPcb3DFormAdV8::ReportCloseShapeFailure(const TBoardOutlineObjectList& aShape, int aIndex,
                                                   const std::string& aFirstName, bool aRelativeToOrigin)
{
    if (!fMessagePanelMgr)
        return;
    double xl = 0, yl = 0, xh = 0, yh = 0;
    aShape.GetBoundingRectangle(xl, yl, xh, yh);
    double xc = (xl + xh) / 2.0, yc = (yl + yh) / 2.0;
    // The zoom needs a place on the board, so the origin taken off before the clipping is added
    // back.
    if (aRelativeToOrigin) {
        xc += originX(FBoard);
        yc += originY(FBoard);
    }
    const std::string text = "Close Shape failure : " + aShape.fListName + " | index : " + std::to_string(aIndex) +
                             " |  " + aFirstName;
    const std::string document = FBoard ? FBoard->GetState_FileName() : std::string();
    fMessagePanelMgr->AddWithPcbZoom("Error", document, "", text, kFailureImageIndex, static_cast<int>(rtl::Round(xc)),
                                     static_cast<int>(rtl::Round(yc)), kCloseFailureZoomSize);
}

// Always works on the top side, relative to the origin, and merges all shapes of the feature into
// the one list given. When the clipper yields nothing, the list stays as it was.
void TCommonPcb3DFormAdV8::GetOutlineListPolygonClipper(TOutliningAction aAction, bool aVerify,
                                                        TBoardOutlineObjectList& List)
{
    // The side form names its layer; the assembly-data forms take the component outline layer.
    const TV7_Layer layer = formDataOf(*this, aAction, true, FCompOutLineLayer).layer;
    TOutlineLists shapes;
    if (!GetOutlineListsUsingPolygonClipper(aAction, true, aVerify, true, shapes, layer) || shapes.Count() == 0)
        return;
    // The properties come from the first shape because the clipper routine sets name, height and
    // colour on that one alone.
    List.AddListProperties(*shapes.GetRecord(0));
    List.ExtractObjectsFromObjectLists(shapes, kShapeCloseTolerance);
}

// Reads the poured regions of the layer, keeps those that pass the rigid-flex test, recognises
// arcs and appends them. The shift to the origin comes last. False means the layer has no regions.
bool TCommonPcb3DFormAdV8::GetPolygonsFromPcb(const std::string& aFeatureName, TV7_Layer aLayerToOutline,
                                              bool aUpperFeature, bool aRelativeToOrigin, TOutlineLists& Shapes)
{
    (void)aFeatureName;
    (void)aUpperFeature;
    TOutlineLists regions;
    if (!GetPolygonOutlineLists(FBoard, aLayerToOutline, regions) || regions.Count() == 0)
        return false;
    if (fIsRigidFlexPcb) {
        TOutlineLists kept;
        // If the test keeps nothing, the method goes on with an empty list and returns true, which
        // the caller notices by its count of new lists.
        TestRegionForRigidFlex(regions, kept);
        regions.Clear();
        for (const auto& list : kept)
            regions.Add(list);
    }
    // The regions are read in board coordinates already: shifting them "back" by the origin would move
    // every polygon off its place, so the post-processing only recognises the arcs here.
    PostProcessOutLinesFromAltium(true, regions);
    if (FKeepTempPcb) {
        TBoardOutlineObjectList check;
        // The copies are taken before the shift below, so the check PCB gets the polygons at their
        // board positions.
        copyElementsInto(regions, check);
        WriteListToPcbForOutliningCheck(olPOLYGONS, aLayerToOutline, check, true);
    }
    if (aRelativeToOrigin)
        TBoardOutlineObjectList::AddOffsetToListsInObjectList(-originX(FBoard), -originY(FBoard), regions);
    for (const auto& list : regions)
        Shapes.Add(list);
    return true;
}

// Converts line runs of each list to arcs, reporting failures without stopping. The flag says what
// the lists already are: false adds the board origin to every list, true leaves the coordinates
// alone.
void TCommonPcb3DFormAdV8::PostProcessOutLinesFromAltium(bool aRelativeToOrigin, TOutlineLists& Shapes)
{
    for (const auto& list : Shapes) {
        if (list->LinesToArcs(kPolygonArcTolerance, false) || !fMessagePanelMgr)
            continue;
        const TBoardOutlineObjectList& first = *Shapes.GetRecord(0);
        double xc = 0, yc = 0, xl = 0, yl = 0, xh = 0, yh = 0;
        first.GetCentroid(xc, yc);
        first.GetBoundingRectangle(xl, yl, xh, yh);
        const double size = std::max(xh - xl, yh - yl);
        const std::string document = FBoard ? FBoard->GetState_FileName() : std::string();
        fMessagePanelMgr->AddWithPcbZoom("Xprobe", document, "", "Lines to arc failure : " + list->fListName,
                                         kFailureImageIndex, static_cast<int>(rtl::Round(xc)),
                                         static_cast<int>(rtl::Round(yc)), static_cast<int>(rtl::Round(size)));
    }
    if (!aRelativeToOrigin)
        TBoardOutlineObjectList::AddOffsetToListsInObjectList(originX(FBoard), originY(FBoard), Shapes);
}

// Cuts the pad and via connections out of each split plane of the layer and appends the resulting
// shapes. It returns true even when the layer has no planes or nothing is left of them, so only
// the count tells whether there is a feature.
bool TCommonPcb3DFormAdV8::GetSplitPlaneOutlineLists(TV7_Layer aLayer, bool aUpper, bool aOffset, bool aVerify,
                                                     int aIndex, TOutlineLists& Lists)
{
    TOutlineLists planes;
    SplitPlanesToOutlineLists(FBoard, LayerToV6(aLayer), planes);
    if (planes.Count() == 0)
        return true;
    // The plane connections are read once and cut, as copies, out of every plane.
    TOutlineLists connections;
    GetInternalPlaneDataForPadsToLists(aLayer, connections);
    GetInternalPlaneDataForViasToLists(aLayer, connections);
    TOutlineLists shapes;
    // All connections of the layer are cut from each plane in turn, and the results gather in one
    // local list.
    for (const auto& plane : planes)
        SplitPlaneShapesWithPadsAndVias(plane, connections, shapes);
    if (shapes.Count() == 0)
        return true;

    const std::string firstName = shapes.GetRecord(0)->fListName;
    for (int i = 0; i < shapes.Count(); ++i) {
        if (!shapes.GetRecord(i)->LinesToArcs(kPlaneTolerance, false))
            ReportLinesToArcsFailureWithXprobe(*shapes.GetRecord(i), firstName, aLayer, i, false);
    }
    // CheckForGaps passes aVerify as true and writes the returned shapes to the temporary PCB
    // itself, so they are not written a second time here.
    if (FKeepTempPcb && !aVerify) {
        TBoardOutlineObjectList check;
        copyElementsInto(shapes, check);
        const std::string featureName =
            fMultiLayerObjectList && aIndex >= 0 && aIndex < fMultiLayerObjectList->Count()
                ? fMultiLayerObjectList->Get(aIndex)->fLayerObjectFeatureName
                : std::string();
        OutlineSplitPlanesUsingTempPcb(FBoard, aLayer, FOutlineLayer, featureName, FBoardPartFileName, check, aUpper,
                                       olPLANES);
    }
    // The shift must stay behind the check above, which takes its copies in board coordinates.
    if (aOffset)
        TBoardOutlineObjectList::AddOffsetToListsInObjectList(-originX(FBoard), -originY(FBoard), shapes);
    for (const auto& shape : shapes)
        Lists.Add(shape);
    return true;
}

void TCommonPcb3DFormAdV8::SplitPlaneShapesWithPadsAndVias(const TBoardOutlineObjectListPtr& aPlane,
                                                           const TOutlineLists& aConnections, TOutlineLists& Shapes)
{
    TOutlineLists planeLists;
    // The plane goes in first and the connections follow it. A fresh list for each plane, filled
    // with copies, leaves the connections intact for the next one.
    planeLists.Add(aPlane);
    TBoardOutlineObjectList::CopyObjectsFromListsToLists(aConnections, planeLists);
    GetPlaneOutlinesUsingPolygonClipper(planeLists, Shapes);
}

// Runs the clipper on one plane with its connections, then cleans and closes what comes out.
// Without a clipper nothing is added, and the plane does not appear at all.
void TCommonPcb3DFormAdV8::GetPlaneOutlinesUsingPolygonClipper(TOutlineLists& aPlaneLists, TOutlineLists& Shapes)
{
    if (!fClipper)
        return;
    // A local list keeps the clean-up to the shapes of this plane; those already gathered from
    // earlier planes are not processed again.
    TOutlineLists shapes;
    fClipper->ProcessSplitPlanes(aPlaneLists, shapes);
    for (const auto& shape : shapes) {
        shape->DeleteZeroLengthLines(kPlaneTolerance);
        shape->MakeShapeExt(kPlaneTolerance);
        Shapes.Add(shape);
    }
}

// Tells whether an action suits the layer on that side of the element. Plane actions fit internal
// planes only and all other actions fit other layers only: pads on an internal plane give false,
// pads on a signal layer give true. A bad index gives false.
bool TCommonPcb3DFormAdV8::InternalPlaneActionTest(int aIndex, TOutliningAction aAction, bool aTop) const
{
    if (!fMultiLayerObjectList || aIndex < 0 || aIndex >= fMultiLayerObjectList->Count())
        return false;
    const TMultiLayerObject& element = *fMultiLayerObjectList->Get(aIndex);
    const bool isPlane = aTop ? element.fUpperLayerIsInternalPlane : element.fLowerLayerIsInternalPlane;
    const bool planeAction = aAction == olPLANES || aAction == olTOPPLANES || aAction == olBOTTOMPLANES;
    return isPlane == planeAction;
}
