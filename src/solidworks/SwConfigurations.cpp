/*
 * Lists, looks up, activates and rebuilds the configurations of a document, and derives one in
 * which two boss features are suppressed. Deriving it goes through ReplaceConfiguration, which
 * drops a configuration of the same name and adds an empty successor. The document's active
 * configuration and current selection are shared state: the default configuration is shown before
 * a deletion and again after the suppressing, and each edit acts on what was selected just before.
 */
#include "solidworks/SwConfigurations.h"

#include <algorithm>

#include "rtl/Paths.h"
#include "solidworks/SwAttributeNames.h"
#include "solidworks/SwDocuments.h"
#include "solidworks/SwFeatureLookups.h"

namespace {

// Selection types of the select-by-name call: the part itself, and a solid feature.
constexpr const char* kSelectComponent = "COMPONENT";
constexpr const char* kSelectBodyFeature = "BODYFEATURE";
// Completes the title of a part that has no path yet, so that it can be selected like a file name.
constexpr const char* kNeverSavedPartExtension = ".SLDPRT";

// The false argument means the pick replaces the current selection instead of extending it.
bool selectByName(IModelDocExtension& extension, const std::string& name, const char* type)
{
    return extension.SelectByID2(name, type, 0, 0, 0, false, 0, nullptr, 0);
}

}  // namespace

void ConfigurationNamesToList(const std::shared_ptr<IModelDoc2>& model, rtl::TStringList& strings)
{
    if (!model)
        return;
    const int count = model->GetConfigurationCount();
    const std::vector<std::string> names = model->GetConfigurationNames();
    // Bounded by both the reported count and the names received, so a mismatch can't read past the
    // end.
    for (int i = 0; i < count && i < static_cast<int>(names.size()); ++i)
        strings.Add(names[static_cast<std::size_t>(i)]);
}

bool ConfigurationExists(const std::shared_ptr<IModelDoc2>& model, const std::string& name)
{
    rtl::TStringList names;  // compares without regard to case
    ConfigurationNamesToList(model, names);
    return names.IndexOf(name) >= 0;
}

void GetActiveConfigurationName(const std::shared_ptr<IModelDoc2>& model, std::string& name)
{
    name.clear();
    auto manager = model ? model->ConfigurationManager() : nullptr;
    auto configuration = manager ? manager->ActiveConfiguration() : nullptr;
    if (configuration)
        name = configuration->GetName();
}

bool ShowDefaultConfiguration(const std::shared_ptr<IModelDoc2>& model)
{
    if (!model)
        return false;
    std::string active;
    GetActiveConfigurationName(model, active);
    // An exact match, case included, skips the switch; anything else asks the document to show the
    // default.
    if (active == kSwDefaultConfigurationName)
        return true;
    return model->ShowConfiguration2(kSwDefaultConfigurationName);
}

void ReplaceConfiguration(const std::shared_ptr<IModelDoc2>& model, const std::string& name,
                          std::shared_ptr<IConfiguration>& configuration)
{
    configuration.reset();
    if (!model)
        return;
    // SolidWorks does not delete the configuration that is active, so the default is shown first.
    model->ShowConfiguration2(kSwDefaultConfigurationName);
    // When the old configuration can't be deleted, it stays and the caller gets null.
    if (ConfigurationExists(model, name) && !model->DeleteConfiguration2(name))
        return;
    model->AddConfiguration3(name, kSwAutoAddedConfigurationComment, "", kSwReplacedConfigurationOptions);
    configuration = model->GetConfigurationByName(name);
}

// The result is set on the last line alone. A null result therefore doesn't prove the document
// unchanged: a failed suppression returns with the new configuration already added.
void AddConfigWithBossesSuppressed(const std::shared_ptr<IModelDoc2>& part, const std::shared_ptr<IAttributeDef>& definition,
                                   const std::string& firstBossAttribute, const std::string& secondBossAttribute,
                                   const std::string& configurationName, std::shared_ptr<IConfiguration>& configuration)
{
    configuration.reset();
    if (!part)
        return;
    std::shared_ptr<IFeature> bosses[2];
    GetFeatureByTypeAndAttributeName(definition, part, kSwBossFeatureTypeName, firstBossAttribute, bosses[0]);
    GetFeatureByTypeAndAttributeName(definition, part, kSwBossFeatureTypeName, secondBossAttribute, bosses[1]);
    auto extension = part->Extension();
    // Both bosses must be found before anything is changed.
    if (!bosses[0] || !bosses[1] || !extension)
        return;

    std::string fileName = rtl::ExtractFileName(part->GetPathName());
    if (fileName.empty())
        fileName = part->GetTitle() + kNeverSavedPartExtension;
    if (!selectByName(*extension, fileName, kSelectComponent))
        return;
    part->ClearSelection2(true);

    std::shared_ptr<IConfiguration> added;
    ReplaceConfiguration(part, configurationName, added);
    if (!added)
        return;
    // EditSuppress2 works on the selection, so each boss is selected alone, suppressed and
    // deselected before the next.
    for (const auto& boss : bosses) {
        if (!selectByName(*extension, boss->Name(), kSelectBodyFeature) || !part->EditSuppress2())
            return;
        part->ClearSelection2(true);
    }
    if (auto defaultConfiguration = part->GetConfigurationByName(kSwDefaultConfigurationName))
        defaultConfiguration->FinishEdits(0, 0);
    part->ShowConfiguration2(kSwDefaultConfigurationName);
    configuration = added;
}
