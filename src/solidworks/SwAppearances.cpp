/*
 * Puts colour, transparency, a library appearance or a luminosity on SolidWorks features. The
 * colour path takes the model's material values, replaces the colour and transparency among them
 * and writes the set to the feature. The appearance and luminosity paths both begin with prepare,
 * which selects the feature, and then pick it up again through firstSelected, so the selection
 * must not change in between. These two turn a std::exception into False, while the colour path
 * lets it through to the caller.
 */
#include "solidworks/SwAppearances.h"

#include <cmath>

#include "rtl/Paths.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"
#include "shell_services/FileSearch.h"

namespace {

// A shorter array is refused before it is indexed, which keeps the colour at 0 to 2 and the
// transparency at 7 within bounds.
constexpr std::size_t kMaterialValueCount = 9;
constexpr std::size_t kTransparencyValue = 7;
constexpr const char* kBlueWord = "BLUE";
constexpr double kLuminosityTolerance = 0.001;

// The model's extension, the active configuration's display states and the feature selected alone;
// False when any is missing.
bool prepare(const std::shared_ptr<IModelDoc2>& model, const std::shared_ptr<IFeature>& feature,
             std::shared_ptr<IModelDocExtension>& extension, std::vector<std::string>& displayStates)
{
    if (!model || !feature)
        return false;
    extension = model->Extension();
    auto manager = model->ConfigurationManager();
    auto configuration = manager ? manager->ActiveConfiguration() : nullptr;
    // Selecting comes last in the test, so a missing extension or configuration leaves the user's
    // selection as it was. The false replaces the selection instead of adding to it, which makes
    // the feature the first and only entry for firstSelected.
    if (!extension || !configuration || !feature->Select2(false, 0))
        return false;
    displayStates = configuration->GetDisplayStates();
    return true;
}

std::shared_ptr<IDispatch> firstSelected(const std::shared_ptr<IModelDoc2>& model)
{
    auto selection = model->SelectionManager();
    // Selected objects count from 1, and the mark -1 accepts a selection with any mark.
    return selection ? selection->GetSelectedObject6(1, -1) : nullptr;
}

}  // namespace

void SetEntityColour(const std::shared_ptr<IModelDoc2>& model, const std::shared_ptr<IDispatch>& entity,
                     rtl::TColor colour, bool /*apply*/, double transparency)
{
    auto feature = std::dynamic_pointer_cast<IFeature>(entity);
    if (!model || !feature)
        return;
    // Starting from the model's values gives the feature valid entries for those not set here.
    // They replace whatever values the feature had of its own.
    std::vector<double> values = model->MaterialPropertyValues();
    if (values.size() < kMaterialValueCount)
        return;
    ColorToRgbFractions(colour, values[0], values[1], values[2]);
    values[kTransparencyValue] = transparency;
    feature->SetMaterialPropertyValues(values);
}

void ColourEntity(const std::shared_ptr<IModelDoc2>& model, const std::shared_ptr<IDispatch>& entity, rtl::TColor colour,
                  double transparency)
{
    SetEntityColour(model, entity, colour, false, transparency);
}

void FindBlueGlassAppearance(const std::shared_ptr<ISldWorks>& application, std::string& appearanceFile)
{
    // Cleared first, so each early return and a search without a match leave an empty name.
    appearanceFile.clear();
    std::string dataFolder;
    try {
        dataFolder = application ? application->GetDataFolder(false) : std::string();
    } catch (const std::exception&) {
        return;  // no data folder: no appearance, and nothing to tell
    }
    if (dataFolder.empty())
        return;
    const std::string glassFolder =
        rtl::ToNativePath(rtl::IncludeTrailingPathDelimiter(dataFolder) + kSwGlassAppearanceFolder).string();
    rtl::TStringList files;
    ListFilesRecursive(glassFolder, false, files);
    for (int i = 0; i < files.Count(); ++i) {
        // The file name alone is tested, so "blue" in a folder's name does not count; "Light
        // Blue.p2m" matches once upper-cased.
        if (rtl::UpperCase(rtl::ExtractFileName(files[i])).find(kBlueWord) != std::string::npos) {
            appearanceFile = files[i];
            return;
        }
    }
}

bool ApplyAppearanceToFeature(const std::shared_ptr<IModelDoc2>& model, const std::shared_ptr<IFeature>& feature,
                              const std::string& appearanceFile)
{
    try {
        std::shared_ptr<IModelDocExtension> extension;
        std::vector<std::string> displayStates;
        if (!prepare(model, feature, extension, displayStates))
            return false;
        auto material = extension->CreateRenderMaterial(appearanceFile);
        // The material has to know its entity before it is added to the display states below.
        if (!material || !material->AddEntity(firstSelected(model)))
            return false;
        // The call needs somewhere to put the two ids; they are not used afterwards.
        long firstId = 0;
        long lastId = 0;
        if (!extension->AddDisplayStateSpecificRenderMaterial(material, kSwSpecifyDisplayState, displayStates, firstId,
                                                              lastId))
            return false;
        model->GraphicsRedraw2();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool SetFeatureLuminosity(const std::shared_ptr<IModelDoc2>& model, const std::shared_ptr<IFeature>& feature,
                          double luminosity)
{
    try {
        std::shared_ptr<IModelDocExtension> extension;
        std::vector<std::string> displayStates;
        if (!prepare(model, feature, extension, displayStates))
            return false;
        auto setting = extension->GetDisplayStateSetting(kSwSpecifyDisplayState);
        if (!setting)
            return false;
        // Entity, display state names and option together say what the setting refers to, so they
        // are filled in before it is used to fetch the appearances.
        setting->SetEntities({firstSelected(model)});
        setting->SetNames(displayStates);
        setting->SetOption(kSwSpecifyDisplayState);
        auto appearances = extension->DisplayStateSpecMaterialPropertyValues(setting);
        if (appearances.empty() || !appearances.front())
            return false;
        // The luminosity asked for is the one set (the system asks for 1.0).
        appearances.front()->SetLuminous(luminosity);
        extension->SetDisplayStateSpecMaterialPropertyValues(setting, appearances);
        // The call that sets the values gives no result that is checked here, so they are fetched
        // afresh and compared. With 1.0 asked for, 0.9995 passes and 0.99 fails.
        const auto readBack = extension->DisplayStateSpecMaterialPropertyValues(setting);
        return !readBack.empty() && readBack.front() &&
               std::fabs(readBack.front()->Luminous() - luminosity) <= kLuminosityTolerance;
    } catch (const std::exception&) {
        return false;
    }
}
