/*
 * Puts features into folders of the SolidWorks feature tree. AddFeaturesToFolder ties the steps
 * together: a folder that already exists receives the features one by one through
 * MoveFeaturesToFolder; otherwise the features are selected together and InsertFeatureFolder makes
 * a folder around them. Both ways work through the model's selection and so change it on the way.
 */
#include "solidworks/SwDocuments.h"

#include "rtl/ScopeGuard.h"

void MoveFeatureToFolder(const std::shared_ptr<IModelDoc2>& model, const std::shared_ptr<IFeature>& feature,
                         const std::string& folderName)
{
    // Passing false to Select2 replaces the current selection with this feature; if it cannot be
    // selected, it is not moved.
    if (!model || !feature || !feature->Select2(false, 0))
        return;
    if (auto extension = model->Extension())
        extension->ReorderFeature(feature->Name(), folderName, kSwMoveToFolder);
}

void MoveFeaturesToFolder(const std::shared_ptr<IModelDoc2>& model, const std::shared_ptr<IFeature>& folder,
                          const SwFeatureList& features)
{
    if (!model || !folder || !model->FeatureManager())
        return;
    const std::string folderName = folder->Name();
    for (const auto& feature : features)
        MoveFeatureToFolder(model, feature, folderName);
}

void InsertFeatureFolder(const std::shared_ptr<IModelDoc2>& model, bool holdsSelection, const std::string& name,
                         std::shared_ptr<IFeature>& folder)
{
    folder.reset();
    auto manager = model ? model->FeatureManager() : nullptr;
    if (!manager)
        return;
    // A name already in use leads to a lookup and nothing is inserted. An empty name skips this
    // test, and the new folder keeps the name SolidWorks gives it.
    if (!name.empty() && manager->IsNameUsed(name)) {
        GetFeatureFolderByName(model, name, folder);
        return;
    }
    // For a folder around the selection, the caller must have selected the features already, as
    // CreateFeatureFolderFromList does.
    folder = manager->InsertFeatureTreeFolder2(holdsSelection ? kSwFeatureTreeFolderContaining
                                                              : kSwFeatureTreeFolderEmptyBefore);
    if (folder && !name.empty())
        folder->SetName(name);
}

void CreateFeatureFolderFromList(const std::shared_ptr<ISldWorks>& /*application*/,
                                 const std::shared_ptr<IModelDoc2>& model, const std::string& name,
                                 std::shared_ptr<IFeature>& folder, const SwFeatureList& features)
{
    folder.reset();
    auto selection = model ? model->SelectionManager() : nullptr;
    if (!selection)
        return;
    // The selection must be empty before the objects are added, or the folder would also take in
    // what was selected before.
    model->ClearSelection2(true);
    selection->SuspendSelectionList();
    // The suspended selection comes back however the folder making ends.
    const rtl::ScopeGuard resume([selection] { selection->ResumeSelectionList(); });
    const std::vector<std::shared_ptr<IDispatch>> objects(features.begin(), features.end());
    // If no object could be added, no folder is made and folder stays null from the reset above.
    if (selection->AddSelectionListObjects(objects, selection->CreateSelectData()) > 0)
        InsertFeatureFolder(model, true, name, folder);
}

void AddFeaturesToFolder(const std::shared_ptr<ISldWorks>& application, const std::shared_ptr<IModelDoc2>& model,
                         const std::string& name, std::shared_ptr<IFeature>& folder, const std::string& description,
                         const SwFeatureList& features)
{
    GetFeatureFolderByName(model, name, folder);
    if (folder)
        MoveFeaturesToFolder(model, folder, features);
    else
        CreateFeatureFolderFromList(application, model, name, folder, features);
    // This runs for a found folder as well as a new one, so an existing description is
    // overwritten.
    if (folder)
        folder->SetDescription(description);
}
