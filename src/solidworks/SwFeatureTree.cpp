/*
 * Lists and finds the features of a model, and changes, deletes or renames them. The lookups hand
 * results back through output parameters, with null or empty text when a folder or type name is
 * not found. Deleting and renaming first select their target, replacing the current selection, and
 * go no further when that fails.
 */
#include <algorithm>
#include <iterator>

#include "platform/vcl/Dialogs.h"
#include "rtl/Strings.h"
#include "shell_services/GetRegInfoExt.h"
#include "solidworks/SwAttributeNames.h"
#include "solidworks/SwDocuments.h"

namespace {

// The position in this array is the index that SwFeatureTypeName takes, so reordering the entries
// changes what callers get. Index 0 is the profile type and 6 the folder type.
constexpr const char* kFeatureTypeNames[] = {
    kSwProfileFeatureTypeName, kSwExtrusionFeatureTypeName, kSwBossFeatureTypeName,  kSwCutFeatureTypeName,
    kSwRefPlaneFeatureTypeName, kSwCoordSysFeatureTypeName, kSwFolderFeatureTypeName,
};

std::shared_ptr<IFeature> firstFeatureNamed(const std::shared_ptr<IModelDoc2>& model, const std::string& name)
{
    std::shared_ptr<IFeature> feature;
    FindFeatureByName(model, name, feature);
    return feature;
}

}  // namespace

// --- Walking and listing ---

void GetAllFeatures(const std::shared_ptr<IModelDoc2>& model, SwFeatureList& list)
{
    GetModelFeatureList(model, list);
}

// Names are added behind what the list already holds. With the type, an entry reads like "Boss1 |
// Boss".
void GetFeatureNameList(const std::shared_ptr<IModelDoc2>& model, bool withType, rtl::TStringList& names)
{
    SwFeatureList all;
    GetAllFeatures(model, all);
    for (const auto& feature : all)
        names.Add(withType ? feature->Name() + " | " + feature->GetTypeName2() : feature->Name());
}

void GetFeatureNames(const std::shared_ptr<IModelDoc2>& model, rtl::TStringList& names)
{
    GetFeatureNameList(model, false, names);
}

void CollectFeaturesOfType(const std::shared_ptr<IModelDoc2>& model, const std::string& typeName, SwFeatureList& list)
{
    GetFeaturesOfType(model, typeName, list);
}

void GetFeatureFolderByName(const std::shared_ptr<IModelDoc2>& model, const std::string& name,
                            std::shared_ptr<IFeature>& folder)
{
    // Cleared first, so a folder left from an earlier call is not taken for a match.
    folder.reset();
    SwFeatureList folders;
    CollectFeaturesOfType(model, kSwFolderFeatureTypeName, folders);
    auto found = std::find_if(folders.begin(), folders.end(),
                              [&](const auto& candidate) { return rtl::SameText(candidate->Name(), name); });
    if (found != folders.end())
        folder = *found;
}

void RemoveInterfaceFromList(const std::shared_ptr<IDispatch>& object, SwFeatureList& list)
{
    auto found = std::find_if(list.begin(), list.end(), [&](const std::shared_ptr<IFeature>& entry) {
        // Both sides are compared as IDispatch pointers, because the caller's object has no
        // feature type. This tests for the same object, not for an equal name.
        return std::dynamic_pointer_cast<IDispatch>(entry) == object;
    });
    // Erasing the end iterator is undefined, hence the check. One entry goes per call, even when
    // the object is listed twice.
    if (found != list.end())
        list.erase(found);
}

void SwFeatureTypeName(int index, std::string& text)
{
    const int count = static_cast<int>(std::size(kFeatureTypeNames));
    text = index >= 0 && index < count ? kFeatureTypeNames[index] : "";
}

// --- Changing features ---

bool SetExtrusionDepth(const std::shared_ptr<IModelDoc2>& model, const std::shared_ptr<IFeature>& extrusion,
                       double depth)
{
    // Null when the feature is not an extrusion with this kind of definition.
    auto data = extrusion ? std::dynamic_pointer_cast<IExtrudeFeatureData2>(extrusion->GetDefinition()) : nullptr;
    if (!data || !data->AccessSelections(model, nullptr))
        return false;
    // This changes the definition object, in the forward direction; the model follows when
    // ModifyDefinition applies it.
    data->SetDepth(true, depth);
    return extrusion->ModifyDefinition(data, model, nullptr);
}

bool DeleteFeatureByName(const std::shared_ptr<IModelDoc2>& model, const std::string& name, bool withSketch)
{
    auto feature = firstFeatureNamed(model, name);
    // The false argument replaces the selection instead of adding to it. DeleteSelection removes
    // whatever is selected, so anything left selected would go too.
    if (!feature || !feature->Select2(false, 0))
        return false;
    // The sketch is found before its feature goes.
    std::shared_ptr<ISketch> sketch;
    if (withSketch)
        GetFeatureSketch(feature, sketch);
    if (!model->DeleteSelection(false))
        return false;
    if (!withSketch)
        return true;
    // The sketch object is selected through its feature interface. False from here on means the
    // feature itself is already gone and its sketch was missing or stayed.
    auto sketchFeature = std::dynamic_pointer_cast<IFeature>(sketch);
    return sketchFeature && sketchFeature->Select2(false, 0) && model->DeleteSelection(false);
}

void RenameComponentInFeatureTree(const std::shared_ptr<ISldWorks>& application,
                                  const std::shared_ptr<IComponent2>& component, TGetInfoFromRegistry& settings,
                                  const std::string& name)
{
    // Renaming needs the registry setting to be 1, with 0 as its default, and the update toggle to
    // be off; otherwise the function returns without a message.
    if (!application || !component || settings.GetIntegerFromRegistryExt(kFeatureManagerNamesIndexSetting, 0) != 1 ||
        application->GetUserPreferenceToggle(kSwToggleUpdateComponentNames))
        return;
    if (!component->Select4(false, nullptr, false))
        return;
    component->SetName2(name);
    // Searched for as a part of the text, since SolidWorks adds an instance number to the name:
    // "Board" comes back as "Board-1".
    if (component->Name2().find(name) == std::string::npos)
        MessageDlg("Failed to update name Feature Tree : " + name, mtError, MsgButton(mbOK));
}
