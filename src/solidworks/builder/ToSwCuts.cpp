// Openings cut into the extrusion of a layer-stack element: the board cut-outs, the five kinds of
// through hole and the blind or buried vias of an element. Each list becomes one sketch on the
// element's top face and one cut through all, named, coloured and tagged after the list, so that the
// update commands and PCB Tools find the cuts again.
#include <string>

#include "rtl/DateTime.h"
#include "rtl/ScopeGuard.h"
#include "solidworks/SwAttributeNames.h"
#include "solidworks/SwAttributes.h"
#include "solidworks/SwDocuments.h"
#include "solidworks/SwFeatureByName.h"
#include "solidworks/SwOrientation.h"
#include "solidworks/SwSketchCheck.h"
#include "solidworks/builder/ToSw.h"
#include "solidworks/builder/detail/HostStatusBar.h"

namespace {

// Cuts lists of outlines into the extrusion of a layer-stack element. The callers choose the
// lists, give them names and tags for the element at hand and pass them to CreateCutFeature, which
// skips empty lists and settles the cut's direction. CreateCutFromList then selects the top face,
// draws and checks the sketch, cuts, and names, colours and tags the result. The lists are shared
// between elements, so cut-out and through-hole names are changed only for the duration of a call
// and then put back. Finished hole cuts are collected in the element's record, cut-outs in a
// folder of the model.
inline constexpr double kCutOutShapeTolerance = 1e-6;
inline constexpr const char* kCutOutFolderName = "CutOuts";
inline constexpr const char* kCutOutFolderDescription = "Folder for CutOuts features";
inline constexpr const char* kCutOutExtElement = "SwCutOutExt";
inline constexpr const char* kBlindViaHolesSuffix = "_BlindViaHoles";
inline constexpr const char* kBuriedViaHolesSuffix = "_BuriedViaHoles";
inline constexpr const char* kBlindOrBuriedViaElement = "BuriedViaHoles";
inline constexpr int kThroughHoleListCount = 5;

// The attribute suffixes of the through-hole lists, in the stack's order of those lists.
inline constexpr const char* kThroughHoleAttributes[kThroughHoleListCount] = {
    kSwPthPinHoleCutAttribute, kSwNpthPinHoleCutAttribute, kSwPthMhCutAttribute, kSwNpthMhCutAttribute,
    kSwViaHoleCutAttribute,
};
// The values index both the stack's through-hole lists and kThroughHoleAttributes. The three
// orders must agree, or cuts would be tagged as another kind of hole.
enum ThroughHoleList : int { PlatedPinHoles, NonPlatedPinHoles, PlatedMountingHoles, NonPlatedMountingHoles, ViaHoles };

// Needed because CreateCutFromList hands back the sketch's feature when the cut fails; the type
// name tells the two apart.
bool isCut(const std::shared_ptr<IFeature>& feature)
{
    return feature && feature->GetTypeName2() == kSwCutFeatureTypeName;
}

std::string featureName(const std::shared_ptr<IFeature>& feature)
{
    return feature ? feature->Name() : std::string();
}

}  // namespace

void TToSw::CreateCutThroughAll(const std::shared_ptr<IModelDoc2>& aModel, bool aSingleDirection,
                                std::shared_ptr<IFeature>& aCut)
{
    aCut.reset();
    auto manager = aModel ? aModel->FeatureManager() : nullptr;
    // Both ends run through all, so the two depths are zero and have no effect.
    if (manager)
        aCut = manager->FeatureCut(aSingleDirection, false, kSwEndThroughAll, kSwEndThroughAll, 0, 0);
}

void TToSw::CreateCutFromList(const std::shared_ptr<IModelDoc2>& aModel, const std::shared_ptr<IFeature>& aBaseFeature,
                              TBoardOutlineObjectList& aList, bool aSingleDirection, std::shared_ptr<IFeature>& aCut)
{
    aCut.reset();
    const rtl::TDateTime start = rtl::Now();
    // The guard resets the status bar however the method is left, including by an exception.
    rtl::QuietScopeGuard statusBar([] { builder_detail::setHostStatusBar(eStatusBar_Reset, {}); });
    std::shared_ptr<IFace2> face;
    GetTopOrBottomFace(aBaseFeature, true, FOrientationIsFront, face);
    std::shared_ptr<IFeature> sketchFeature;
    std::shared_ptr<IFeature> cut;
    // Select4 with false replaces the selection, so the sketch opens on this face and nothing
    // else. Without a model or face the whole block is skipped and the failure is reported at the
    // end.
    if (aModel && face && face->Select4(false, nullptr)) {
        aModel->InsertSketch2(true);
        auto sketch = aModel->GetActiveSketch2();
        sketchFeature = std::dynamic_pointer_cast<IFeature>(sketch);
        NameSketchFeature(sketch, aList.fListName);
        builder_detail::setHostStatusBar(eStatusBar_Text2, "Placing " + aList.fListName + " elements");
        PlaceSketchElements(aModel, aList, true);

        const std::string sketchName = sketchFeature ? sketchFeature->Name() : aList.fListName + "Sketch";
        builder_detail::setHostStatusBar(eStatusBar_Text2, "Check Sketch for Feature : " + sketchName);
        std::string reason;
        // The sketch is checked before the cut so that the report can give a reason; a failed cut
        // by itself only returns null.
        if (CheckSketchForFeature(sketch, kSwSketchCheckCutOut, reason)) {
            builder_detail::setHostStatusBar(eStatusBar_Text2, "Cutting " + aList.fListName);
            CreateCutThroughAll(aModel, aSingleDirection, cut);
            if (cut) {
                cut->SetName(aList.fListName);
                SetFeatureColourAndTransparency(aModel, cut, 0, aList.fColour);
                std::string message;
                std::shared_ptr<IAttribute> attribute;
                if (FAttDef)
                    AssignAttributeToEntity(FAttDef, aModel, cut, aList.fAttributeName, aList.fParameterValue,
                                            message, attribute);
                // A cut that could not be tagged is reported but kept, and still counts as
                // created.
                if (!attribute)
                    FErrorReportList->Add("Failed to add attribute to Cut " + cut->Name() + " : " + message);
            }
        } else {
            builder_detail::setHostStatusBar(eStatusBar_Reset, {});
            FErrorReportList->Add(sketchName + "  failed to Cut-Extrude" + " : " + reason);
        }
        // A refused cut leaves its sketch open; closed here, the next list's sketch opens on its face
        // instead of closing this one.
        if (!cut && aModel->GetActiveSketch2())
            aModel->InsertSketch2(true);
    }
    // The caller can get three results: the cut, the sketch's feature if only the sketch was made,
    // or null if there was no face to draw on. The elapsed time is noted here only for a finished
    // cut.
    if (cut) {
        aCut = cut;
        AddElapsedTimeToStatusReportExt(cut->Name(), start, rtl::Now());
        return;
    }
    FErrorReportList->Add("Cut feature not created for " + aList.fListName);
    aCut = sketchFeature;
}

void TToSw::CreateCutFeature(const std::shared_ptr<IModelDoc2>& aModel, const std::shared_ptr<IFeature>& aBaseFeature,
                             TBoardOutlineObjectList& aList, bool aSingleDirection, TSwFeatureList& aFeatures)
{
    const rtl::TDateTime start = rtl::Now();
    const std::string name = aList.fListName;
    // The guard writes its time line for an empty list too. It refers to the start time and the
    // name, which are declared before it and therefore outlive it.
    rtl::QuietScopeGuard timeLine([&] { AddElapsedTimeToStatusReportExt(name, start, rtl::Now()); });
    if (aList.Count() == 0)
        return;
    // Both ways only when something sits on the element to be cut through as well.
    const bool singleDirection = aSingleDirection || !HasBossOnTopOfFeature(aModel, aBaseFeature, FOrientationIsFront);
    std::shared_ptr<IFeature> cut;
    CreateCutFromList(aModel, aBaseFeature, aList, singleDirection, cut);
    // Only real cuts are passed on; a leftover sketch would otherwise end up among the features
    // that callers put into folders.
    if (isCut(cut))
        aFeatures.push_back(cut);
}

void TToSw::CreateCutOuts(const std::shared_ptr<IModelDoc2>& aModel, const std::shared_ptr<IFeature>& aBaseFeature,
                          TOutlineLists& aCutOuts, int aElementIndex)
{
    const std::string base = featureName(aBaseFeature);
    TSwFeatureList cuts;
    // With the base feature "Core1", an unnamed second list becomes "CutOuts_1", its cut
    // "Core1_CutOuts_1" and its tag "SwCore1_CutOuts_1". The default name contains the text by
    // which GetCutOutFeatures recognises cut-outs.
    for (int i = 0; i < aCutOuts.Count(); ++i) {
        TBoardOutlineObjectList& list = *aCutOuts.GetRecord(i);
        if (list.fListName.empty())
            list.fListName = "CutOuts_" + std::to_string(i);
        const std::string ownName = list.fListName;
        list.fListName = base + "_" + ownName;
        // An open shape is still cut: SolidWorks decides whether the sketch will do.
        if (!list.MakeShape(kCutOutShapeTolerance))
            FErrorReportList->Add(list.fListName + " is not a closed shape");
        list.fAttributeName = "Sw" + base + "_" + ownName;
        // The first element's cut-outs carry a different value from those of the other elements,
        // so the two can be told apart by the tag.
        list.fParameterValue = aElementIndex == 0 ? kSwCutOutCutElement : kCutOutExtElement;
        CreateCutFeature(aModel, aBaseFeature, list, false, cuts);
        // The list is used again for the next element. Without this the prefixes would pile up, as
        // in "Core2_Core1_CutOuts_1".
        list.fListName = ownName;
    }
    if (cuts.empty())
        return;
    std::shared_ptr<IFeature> folder;
    // DeleteCutOutFeatures looks the folder up by this same name when the cut-outs are replaced.
    CreateFeatureFolderFromList(FSwApp, aModel, kCutOutFolderName, folder, cuts);
    if (folder)
        folder->SetDescription(kCutOutFolderDescription);
}

void TToSw::NameThroughHoleLists(const std::shared_ptr<IFeature>& aBaseFeature)
{
    // The loop below relies on exactly five lists, one for each attribute suffix; with another
    // number no name is changed.
    if (!fMultiLayerObjectList || fMultiLayerObjectList->fThroughHoles.Count() != kThroughHoleListCount)
        return;
    const std::string base = featureName(aBaseFeature);
    for (int i = 0; i < kThroughHoleListCount; ++i) {
        TBoardOutlineObjectList& list = *fMultiLayerObjectList->fThroughHoles.GetRecord(i);
        // The prefix is added to the list's present name, so a second call without restoring would
        // add it twice. Attribute names are rebuilt from scratch and carry the prefix in either
        // mode.
        if (FMultiLayerMode)
            list.fListName = base + "_" + list.fListName;
        list.fAttributeName = base + "_" + kThroughHoleAttributes[i];
        list.fParameterValue = kSwAdHoleCutElement;
    }
}

void TToSw::CreateThroughHoleCuts(const std::shared_ptr<IModelDoc2>& aModel, int aElementIndex,
                                  const std::shared_ptr<IFeature>& aBaseFeature)
{
    if (!fMultiLayerObjectList || fMultiLayerObjectList->fThroughHoles.Count() != kThroughHoleListCount) {
        FErrorReportList->Add("Failed to get Through Hole data | incorrect number of interface lists");
        return;
    }
    TOutlineLists& holes = fMultiLayerObjectList->fThroughHoles;
    // The lists keep their own names for the next element: the prefix names this element's cuts only.
    std::string ownNames[kThroughHoleListCount];
    // The names are saved before NameThroughHoleLists changes them, and the guard puts them back
    // on every exit, also when a cut throws.
    for (int i = 0; i < kThroughHoleListCount; ++i)
        ownNames[i] = holes.GetRecord(i)->fListName;
    rtl::QuietScopeGuard restoreNames([&] {
        for (int i = 0; i < kThroughHoleListCount; ++i)
            holes.GetRecord(i)->fListName = ownNames[i];
    });
    NameThroughHoleLists(aBaseFeature);

    // When set, it forces a cut in one direction. Otherwise CreateCutFeature still looks for a
    // boss on top of the element and cuts both ways only if it finds one.
    const bool singleDirection = fPadAndViaHolesViaSketch;
    TSwFeatureList cuts;
    if (FDoAllPadHoles) {
        CreateCutFeature(aModel, aBaseFeature, *holes.GetRecord(PlatedPinHoles), singleDirection, cuts);
        CreateCutFeature(aModel, aBaseFeature, *holes.GetRecord(NonPlatedPinHoles), singleDirection, cuts);
    }
    // Mounting holes are cut regardless of the pad and via options; an empty list is skipped
    // inside CreateCutFeature.
    CreateCutFeature(aModel, aBaseFeature, *holes.GetRecord(PlatedMountingHoles), singleDirection, cuts);
    CreateCutFeature(aModel, aBaseFeature, *holes.GetRecord(NonPlatedMountingHoles), singleDirection, cuts);
    if (FDoAllViaHoles && holes.GetRecord(ViaHoles)->Count() > 0)
        CreateCutFeature(aModel, aBaseFeature, *holes.GetRecord(ViaHoles), singleDirection, cuts);

    TSwFeatureList& folder = fMultiLayerObjectList->GetLayerRecord(aElementIndex)->fHoleFeaturesFolder;
    // Appended, not assigned, so cuts of blind or buried vias already recorded for the element are
    // kept.
    folder.insert(folder.end(), cuts.begin(), cuts.end());
}

void TToSw::CreateLayerViaHoleCuts(const std::shared_ptr<IModelDoc2>& aModel, int aElementIndex,
                                   const std::shared_ptr<IFeature>& aBaseFeature)
{
    if (!fMultiLayerObjectList || aElementIndex < 0 || aElementIndex >= fMultiLayerObjectList->Count())
        return;
    const TMlLayerType type = fMultiLayerObjectList->GetLayerRecord(aElementIndex)->fLayerObjectType;
    // Only core and prepreg elements are cut here; for other layer types the call does nothing.
    if (type == ltCore || type == ltPrePreg)
        CreateBlindAndBuriedViaHoleCuts(aModel, aElementIndex, aBaseFeature);
}

void TToSw::CreateBlindAndBuriedViaHoleCuts(const std::shared_ptr<IModelDoc2>& aModel, int aElementIndex,
                                            const std::shared_ptr<IFeature>& aBaseFeature)
{
    if (!fMultiLayerObjectList || aElementIndex < 0 || aElementIndex >= fMultiLayerObjectList->Count())
        return;
    TMultiLayerObject& element = *fMultiLayerObjectList->GetLayerRecord(aElementIndex);
    const bool singleDirection = !HasBossOnTopOfFeature(aModel, aBaseFeature, FOrientationIsFront);
    TBoardOutlineObjectList& holes = element.fBlindOrBuriedViaHoles;
    if (holes.Count() == 0)
        return;
    // In a stack of four, elements 0 and 3 are outer and get the blind suffix, 1 and 2 the buried
    // one. A single element is first and last at once and counts as outer.
    const bool outer = aElementIndex == 0 || aElementIndex == fMultiLayerObjectList->Count() - 1;
    // The name is built from the base feature alone and not from the old list name, so repeated
    // runs give the same name and nothing has to be restored. The tag value is the same for both
    // kinds; only the suffix separates them.
    holes.fListName = featureName(aBaseFeature) + (outer ? kBlindViaHolesSuffix : kBuriedViaHolesSuffix);
    holes.fParameterValue = kBlindOrBuriedViaElement;
    TSwFeatureList cuts;
    CreateCutFeature(aModel, aBaseFeature, holes, singleDirection, cuts);
    element.fHoleFeaturesFolder.insert(element.fHoleFeaturesFolder.end(), cuts.begin(), cuts.end());
}
