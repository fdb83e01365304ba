/*
 * Looks features up in the feature walk by name or by type, then reads, suppresses or renames
 * them. The existence test and the suppression go through GetFeatureByName, so they agree on which
 * feature a name means; the sketch lookup walks for itself because it must check the type as well.
 * No result is kept here between calls, so a name lookup walks the model again.
 */
#include "solidworks/SwFeatureByName.h"

#include "platform/vcl/Dialogs.h"
#include "rtl/Strings.h"
#include "solidworks/SwAttributeNames.h"
#include "solidworks/SwDocuments.h"

namespace {

constexpr const char* kSketchNameSuffix = "Sketch";

}  // namespace

void FeatureTypeNameFromIndex(int index, std::string& typeName)
{
    // The tree's own table without its folders.
    typeName.clear();
    // For an index such as 6 or -1 the name stays empty from the clear above, and the shared table
    // is not asked.
    if (index >= 0 && index <= 5)
        SwFeatureTypeName(index, typeName);
}

void GetFeatureByName(const std::shared_ptr<IModelDoc2>& model, const std::string& name,
                      std::shared_ptr<IFeature>& feature)
{
    FindFeatureByName(model, name, feature);
}

bool FeatureNameExists(const std::shared_ptr<IModelDoc2>& model, const std::string& name)
{
    std::shared_ptr<IFeature> feature;
    GetFeatureByName(model, name, feature);
    return feature != nullptr;
}

void GetSketchByName(const std::shared_ptr<IModelDoc2>& model, const std::string& name, std::shared_ptr<ISketch>& sketch)
{
    sketch.reset();
    SwFeatureList all;
    GetModelFeatureList(model, all);
    for (const auto& feature : all) {
        // The type is tested along with the name, so a feature of another type with the same name
        // is passed over and the walk goes on.
        if (rtl::SameText(feature->GetTypeName2(), kSwProfileFeatureTypeName) && rtl::SameText(feature->Name(), name)) {
            sketch = std::dynamic_pointer_cast<ISketch>(feature->GetSpecificFeature2());
            return;
        }
    }
}

void GetFeatureNamesByTypeIndex(const std::shared_ptr<IModelDoc2>& model, rtl::TStringList& names, int typeIndex)
{
    std::string target;
    FeatureTypeNameFromIndex(typeIndex, target);
    SwFeatureList all;
    GetModelFeatureList(model, all);
    for (const auto& feature : all) {
        const std::string type = feature->GetTypeName2();
        // Bosses pass whatever the index is, so an index outside the table, with its empty target,
        // still lists them.
        if (!rtl::SameText(type, target) && !rtl::SameText(type, kSwBossFeatureTypeName))
            continue;
        // The try is inside the loop so that a failure costs one name and not the rest of the
        // list.
        try {
            names.Add(feature->Name());
        } catch (const std::exception&) {
            MessageDlg("Problem getting Feature List, Target Feature : " + target, mtError, MsgButton(mbOK));
        }
    }
}

void GetComponentFeatureList(const std::shared_ptr<IModelDoc2>& assembly, SwFeatureList& list)
{
    CollectFeaturesOfType(assembly, kSwComponentFeatureTypeName, list);
    CollectFeaturesOfType(assembly, kSwComponentPatternFeatureTypeName, list);
}

bool SuppressFeatureByName(const std::shared_ptr<IModelDoc2>& model, const std::string& name, bool suppress)
{
    std::shared_ptr<IFeature> feature;
    GetFeatureByName(model, name, feature);
    // The null test comes first, so an unknown name gives false without a call to SolidWorks.
    return feature && feature->SetSuppression2(suppress ? kSwSuppressFeature : kSwUnSuppressFeature,
                                               kSwThisConfiguration, {});
}

bool NameSketchFeature(const std::shared_ptr<IDispatch>& object, const std::string& listName)
{
    try {
        // A list name of "Outline" gives "OutlineSketch". An object that is no feature skips the
        // rename and falls through to true.
        if (auto feature = std::dynamic_pointer_cast<IFeature>(object))
            feature->SetName(listName + kSketchNameSuffix);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}
