// The layer groups of a stack element (copper, solder mask, silk screen and its text, planes) as
// features on the element's extrusion, gathered into the element's folder list.
#include <string>

#include "solidworks/SwAttributeNames.h"
#include "solidworks/SwFeatureLookups.h"
#include "solidworks/builder/ToSw.h"

void TToSw::CreateLayerFeatureGroup(const std::shared_ptr<IModelDoc2>& aModel, int aIndex, TOutlineLists& aGroup)
{
    if (aGroup.Count() == 0 || !fMultiLayerObjectList || aIndex < 0 || aIndex >= fMultiLayerObjectList->Count())
        return;
    TMultiLayerObject& element = *fMultiLayerObjectList->Get(aIndex);
    std::shared_ptr<IFeature> extrusion;
    GetExtrusionByAttributeParamValue(FAttDef, aModel, kSwMultiLayerFeatureNameParam, element.fLayerObjectParamValue,
                                      extrusion);
    if (!extrusion)
        return;
    TSwFeatureList features;
    CreateFeaturesFromLists(aGroup, aModel, extrusion, features);
    element.fFolderFeatures->insert(element.fFolderFeatures->end(), features.begin(), features.end());
}

void TToSw::CreatePlaneLayerFeatures(const std::shared_ptr<IModelDoc2>& aModel, int aIndex, bool aVerify, bool aTop,
                                     TOutliningAction aAction)
{
    if (!InternalPlaneActionTest(aIndex, aAction, aTop))
        return;
    TOutlineLists group;
    if (!GetOutlineListsFromAltium(aIndex, aAction, aTop, aVerify, true, group) || aVerify)
        return;
    if (aAction == olSOLDERMASK && group.Count() > 0 && fMultiLayerObjectList &&
        fMultiLayerObjectList->fPcbProfile.Count() > 0) {
        // The mask is the board shape less its openings: the profile joins the openings' sketch.
        TBoardOutlineObjectList properties;
        properties.AddListProperties(*group.GetRecord(0));
        auto profile = std::make_shared<TBoardOutlineObjectList>();
        profile->SetOwnsObjects(true);
        profile->AddFromList(fMultiLayerObjectList->fPcbProfile);
        profile->ApplyFactor(1 / FSwFactor);
        // A side without openings comes as an empty list, which would be reported as a shape that does
        // not close; the profile then carries the group's properties itself.
        for (int i = group.Count() - 1; i >= 0; --i)
            if (group.GetRecord(i)->Count() == 0)
                group.Delete(i);
        if (group.Count() > 0)
            group.GetRecord(0)->AddListProperties(properties);
        else
            profile->AddListProperties(properties);
        profile->fListName = properties.fListName;
        profile->fBodyHeight = properties.fBodyHeight;
        group.Add(profile);
    }
    CreateLayerFeatureGroup(aModel, aIndex, group);
}

void TToSw::CreateCopperFeatures(const std::shared_ptr<IModelDoc2>& aModel, int aIndex,
                                 const std::shared_ptr<IFeature>& /*aBaseFeature*/)
{
    // Each group finds the element's extrusion again by its tag.
    TBoardOutlineObjectList::TGroupSet groups;
    GetCopperPcbFeatureLists(aIndex, fCombineConductorFeatures, false, groups);
    for (const auto& group : groups) {
        CreateLayerFeatureGroup(aModel, aIndex, *group);
        if (StopCheck())
            return;
    }
}

void TToSw::CreateTopAndBottomLayerItems(const std::shared_ptr<IModelDoc2>& aModel, int aIndex, TOutliningAction aAction)
{
    TBoardOutlineObjectList::TGroupSet groups;
    ProcessTopAndBottomLayerItems(aIndex, aAction, groups);
    for (const auto& group : groups) {
        if (group->Count() > 0 && group->GetRecord(0)->fBodyHeight == 0) {
            FStatusReportList->Add(group->GetRecord(0)->fListName + " thickness is zero, assuming it is not displayed");
            continue;
        }
        CreateLayerFeatureGroup(aModel, aIndex, *group);
    }
}
