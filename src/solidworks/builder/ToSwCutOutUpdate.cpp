// Replacing the cut-outs of existing board parts with the board's current ones: the old cut-out cuts,
// their folder, sketches and tags are deleted and the board's cut-outs cut again into the element's
// extrusion. Also the lookup of a board part's extrusion by its stack-element type.
#include <string>

#include "rtl/ScopeGuard.h"
#include "rtl/Strings.h"
#include "solidworks/SwAttributeNames.h"
#include "solidworks/SwAttributes.h"
#include "solidworks/SwFeatureByName.h"
#include "solidworks/SwFeatureLookups.h"
#include "solidworks/builder/ToSw.h"

namespace {

inline constexpr const char* kCutOutAttributeNamePart = "CUTOUT";
inline constexpr const char* kCutOutFolderName = "CutOuts";

bool selectAll(const TSwFeatureList& features)
{
    bool all = true;
    for (auto it = features.rbegin(); it != features.rend(); ++it)
        all = (*it && (*it)->Select2(true, 0)) && all;
    return all;
}

}  // namespace

std::shared_ptr<IFeature> TToSw::GetBoardOutlineFeatureUsingPregpregOrCoreParam(const std::shared_ptr<IModelDoc2>& aMdoc)
{
    std::shared_ptr<IFeature> feature;
    GetFeatureByAttributeParamValue(FAttDef, aMdoc, kSwMultiLayerFeatureTypeParam, kSwMultiLayerTypePrepreg, feature);
    if (!feature)
        GetFeatureByAttributeParamValue(FAttDef, aMdoc, kSwMultiLayerFeatureTypeParam, kSwMultiLayerTypeCore, feature);
    return feature;
}

void TToSw::GetCutOutFeatures(const std::shared_ptr<IModelDoc2>& aModel, TSwFeatureList& aCuts,
                              TSwFeatureList& aSketches)
{
    SwFeatureList tagged;
    GetModelFeaturesWithAttributes(FAttDef, aModel, tagged);
    for (const auto& feature : tagged) {
        std::shared_ptr<IAttribute> attribute;
        GetEntityAttribute(FAttDef, feature, attribute);
        if (!attribute || rtl::UpperCase(attribute->GetName()).find(kCutOutAttributeNamePart) == std::string::npos)
            continue;
        aCuts.push_back(feature);
        std::shared_ptr<IFeature> sketch;
        GetProfileFeatureOfFeature(feature, sketch);
        if (sketch)
            aSketches.push_back(sketch);
    }
}

bool TToSw::DeleteCutOutFeatures(const std::shared_ptr<IModelDoc2>& aModel)
{
    TSwFeatureList cuts;
    TSwFeatureList sketches;
    GetCutOutFeatures(aModel, cuts, sketches);
    if (cuts.empty())
        return true;
    auto extension = aModel->Extension();
    if (!extension)
        return false;
    // The tags outlive their cuts in the document and would keep their names from the new cut-outs.
    std::vector<std::shared_ptr<IAttribute>> tags;
    for (const auto& cut : cuts) {
        std::shared_ptr<IAttribute> tag;
        GetEntityAttribute(FAttDef, cut, tag);
        if (tag)
            tags.push_back(tag);
    }

    // Only what is selected here is deleted, not whatever the document had selected before.
    aModel->ClearSelection2(true);
    selectAll(cuts);
    std::shared_ptr<IFeature> folder;
    GetFeatureByName(aModel, kCutOutFolderName, folder);
    if (folder)
        folder->Select2(true, 0);
    bool deleted = extension->DeleteSelection2(0);
    if (!deleted)
        return false;
    for (const auto& tag : tags)
        tag->Delete(false);
    if (sketches.empty())
        return deleted;
    aModel->ClearSelection2(true);
    selectAll(sketches);
    deleted = extension->DeleteSelection2(0);
    return deleted;
}

bool TToSw::UpdateCutOutsInPart(const std::shared_ptr<IModelDoc2>& aModel, int aElementIndex)
{
    if (!aModel || !fMultiLayerObjectList || aElementIndex < 0 || aElementIndex >= fMultiLayerObjectList->Count())
        return false;
    const std::string title = aModel->GetTitle();
    if (FSwApp)
        FSwApp->ActivateDoc(title);
    // Saved and closed on every path, so that the part's other changes are kept.
    rtl::QuietScopeGuard saveAndClose([&] {
        SwSave(aModel);
        SwCloseDoc(title);
    });

    TOutlineLists& cutOuts = fMultiLayerObjectList->fPcbCutOuts;
    // The base feature is found before anything is deleted: without it the old cut-outs stay.
    std::shared_ptr<IFeature> base;
    if (cutOuts.Count() > 0) {
        if (aElementIndex == 0)
            base = GetBoardOutlineFeatureUsingPregpregOrCoreParam(aModel);
        else
            GetFeatureByAttributeParamValue(FAttDef, aModel, kSwElementNameParam, kSwPcbMultiLayerCoreOrPrepregElement,
                                            base);
        if (!base) {
            FErrorReportList->Add("Failed to get base feature for Update Cut-Outs for : " +
                                  fMultiLayerObjectList->GetLayerRecord(aElementIndex)->fLayerPartName);
            return false;
        }
    }
    if (!DeleteCutOutFeatures(aModel))
        return false;
    if (cutOuts.Count() == 0)
        return true;
    CreateCutOuts(aModel, base, cutOuts, aElementIndex);
    return true;
}

void TToSw::UpdateCutOuts()
{
    // Cut-outs that could not be read must not replace the part's with none.
    if (!GetCutOutsFromPcbAndScale(true, FSwFactor)) {
        FErrorReportList->Add("Failed to get Cut-Outs from the PCB : the Cut-Outs of the board parts are not updated");
        return;
    }
    for (int i = 0; i < fMultiLayerObjectList->Count(); ++i) {
        if (auto model = SwActivateDoc(fMultiLayerObjectList->GetLayerRecord(i)->fLayerPartName))
            UpdateCutOutsInPart(model, i);
    }
}
