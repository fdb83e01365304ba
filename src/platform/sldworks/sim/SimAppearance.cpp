// Appearance files, render materials and the per-display-state appearances of a simulated document.
#include "platform/sldworks/sim/SimAppearance.h"

#include <algorithm>

#include "platform/sim/files/JsonText.h"
#include "platform/sldworks/sim/SimModelDoc.h"
#include "platform/sldworks/sim/detail/SimManagers.h"
#include "rtl/Paths.h"
#include "rtl/Strings.h"
#include "rtl/TextFile.h"

namespace sim {

namespace fs = std::filesystem;
using ordered_json = nlohmann::ordered_json;

namespace {

// The glass appearances of an installation: file, name, colour and transparency.
struct GlassAppearance {
    const char* File;
    const char* Name;
    double Red, Green, Blue, Transparency;
};

constexpr GlassAppearance kGlassAppearances[] = {
    {"blue thick glass.p2m", "blue thick glass", 0.2, 0.4, 0.85, 0.6},
    {"clear thick glass.p2m", "clear thick glass", 0.9, 0.95, 0.95, 0.85},
    {"green thick glass.p2m", "green thick glass", 0.2, 0.7, 0.3, 0.6},
};

// An appearance file together with the features it is to go on. Nothing on the document changes
// while entities are gathered; AddDisplayStateSpecificRenderMaterial does the applying. Document
// and features are held weakly, so a caller that keeps the material keeps neither alive.
class SimRenderMaterial : public IRenderMaterial {
public:
    SimRenderMaterial(std::string fileName, std::weak_ptr<SimModelDoc> document)
        : fileName_(std::move(fileName)), document_(std::move(document))
    {
    }
    std::string FileName() override { return fileName_; }
    bool AddEntity(const std::shared_ptr<IDispatch>& entity) override;

    const std::string& File() const { return fileName_; }
    std::shared_ptr<SimModelDoc> Document() const { return document_.lock(); }
    std::vector<std::shared_ptr<SimFeature>> Entities() const;

private:
    std::string fileName_;
    std::weak_ptr<SimModelDoc> document_;
    // The owning features, not the entities passed in. Two faces of one feature give two entries,
    // and both count in the id range handed back later.
    std::vector<std::weak_ptr<SimFeature>> entities_;
};

// Carries entities, state names and an option from the caller to the extension. The setters accept
// anything; DisplayStatesFor and appearanceOwner judge the contents when the setting is used.
// Unlike the material, it keeps its entities alive.
class SimDisplayStateSetting : public IDisplayStateSetting {
public:
    void SetEntities(const std::vector<std::shared_ptr<IDispatch>>& entities) override { entities_ = entities; }
    void SetNames(const std::vector<std::string>& displayStates) override { names_ = displayStates; }
    void SetOption(int option) override { option_ = option; }

    const std::vector<std::shared_ptr<IDispatch>>& Entities() const { return entities_; }
    const std::vector<std::string>& Names() const { return names_; }
    int Option() const { return option_; }

private:
    std::vector<std::shared_ptr<IDispatch>> entities_;
    // Read only when the option is kSwSpecifyDisplayState.
    std::vector<std::string> names_;
    int option_ = kSwThisDisplayState;
};

// A detached copy of one luminosity: changing it leaves the feature alone until the setting goes
// back through SetDisplayStateSpecMaterialPropertyValues, which also does the clamping.
class SimAppearanceSetting : public IAppearanceSetting {
public:
    explicit SimAppearanceSetting(double luminous) : luminous_(luminous) {}
    double Luminous() override { return luminous_; }
    void SetLuminous(double luminous) override { luminous_ = luminous; }

private:
    double luminous_;
};

// The feature that carries an entity's appearance: the feature itself, a face's feature, a body's
// first feature, a component's feature; empty for anything not of the document or gone.
std::shared_ptr<SimFeature> appearanceOwner(const SimModelDoc& document, const std::shared_ptr<IDispatch>& entity)
{
    // A face that is no longer current falls through the remaining casts instead of naming its
    // feature.
    std::shared_ptr<SimFeature> owner;
    if (auto feature = std::dynamic_pointer_cast<SimFeature>(entity))
        owner = feature;
    else if (auto face = std::dynamic_pointer_cast<SimFace>(entity); face && face->Current())
        owner = face->Feature();
    else if (auto body = std::dynamic_pointer_cast<SimBody>(entity))
        owner = body->Founder();
    else if (auto component = std::dynamic_pointer_cast<SimSwComponent>(entity))
        owner = component->Feature();
    // Compares addresses, so a feature of another document is turned down even if the two
    // documents look alike, and so is one whose document handle is empty.
    return owner && owner->Document().get() == &document ? owner : nullptr;
}

// Merges states into the list, keeping the order: A with A and B added gives A, B. The comparison
// is exact, which suffices because DisplayStatesFor supplies names in the document's own spelling.
void addStates(SwAppearance& appearance, const std::vector<std::string>& states)
{
    for (const std::string& state : states) {
        if (std::find(appearance.DisplayStates.begin(), appearance.DisplayStates.end(), state) ==
            appearance.DisplayStates.end())
            appearance.DisplayStates.push_back(state);
    }
}

}  // namespace

// --- appearance files ---

void WriteGlassAppearances(const fs::path& dataFolder)
{
    const fs::path folder = dataFolder / kSwGlassAppearanceFolder;
    fs::create_directories(folder);
    for (const GlassAppearance& glass : kGlassAppearances) {
        const fs::path file = folder / glass.File;
        // With the error code, exists returns false instead of throwing, so a failed query leads
        // on to the write. A file already there is left as it is, including any edits.
        std::error_code ec;
        if (fs::exists(file, ec))
            continue;
        ordered_json root = ordered_json::object();
        root["format"] = kSwAppearanceFormat;
        root["version"] = kSwAppearanceVersion;
        root["name"] = glass.Name;
        root["colour"] = std::vector<double>{glass.Red, glass.Green, glass.Blue};
        root["transparency"] = glass.Transparency;
        rtl::WriteFileAtomic(file, PrettyJsonText(root));
    }
}

// Checks member names and format before reading values. A failure leaves as an exception, which
// CreateRenderMaterial turns into a log line and an empty handle.
SwAppearanceFile ReadAppearanceFile(const fs::path& file)
{
    const nlohmann::json value = ParseJsonFile(ReadFileBytes(file), "an appearance file (JSON text)");
    const JsonPlace root(value, "");
    root.OnlyMembers({"format", "version", "name", "colour", "transparency"});
    root.ExpectFormat(kSwAppearanceFormat, kSwAppearanceVersion);
    SwAppearanceFile appearance;
    appearance.Name = root.Member("name").NonEmptyText();
    const JsonPlace colour = root.Member("colour");
    // The length is settled before items 0 to 2 are read.
    if (colour.Array().size() != 3)
        colour.Fail("expected 3 numbers");
    for (std::size_t i = 0; i < 3; ++i)
        appearance.Colour.push_back(colour.Item(i).Number());
    appearance.Transparency = root.Member("transparency").Number();
    return appearance;
}

// --- render materials ---

bool SimRenderMaterial::AddEntity(const std::shared_ptr<IDispatch>& entity)
{
    auto document = Document();
    // A material that has outlived its document finds no owner, so the call fails and the list
    // stays unchanged.
    auto owner = document ? appearanceOwner(*document, entity) : nullptr;
    if (!owner)
        return false;
    entities_.push_back(owner);
    return true;
}

std::vector<std::shared_ptr<SimFeature>> SimRenderMaterial::Entities() const
{
    std::vector<std::shared_ptr<SimFeature>> entities;
    for (const auto& entity : entities_) {
        // Ownership is tested again here because a feature may have gone since it was added; the
        // result can be shorter than the stored list.
        if (auto feature = entity.lock(); feature && feature->Document() == Document())
            entities.push_back(feature);
    }
    return entities;
}

// --- the extension's appearance calls ---

bool SimModelDocExtension::DisplayStatesFor(int option, const std::vector<std::string>& names,
                                            std::vector<std::string>& out) const
{
    // Each configuration contributes one display state. On failure the output may hold the names
    // matched so far, so callers use it only after true.
    out.clear();
    const auto known = document_->Configurations();
    switch (option) {
        case kSwThisDisplayState: out.push_back(SimModelDoc::DisplayStateOf(document_->ActiveConfigurationName())); return true;
        case kSwAllDisplayState:
            for (const std::string& configuration : known)
                out.push_back(SimModelDoc::DisplayStateOf(configuration));
            return true;
        case kSwSpecifyDisplayState:
            for (const std::string& name : names) {
                auto found = std::find_if(known.begin(), known.end(), [&](const std::string& configuration) {
                    return rtl::SameText(SimModelDoc::DisplayStateOf(configuration), name);
                });
                // One unknown name fails the whole request, so nothing is applied to just some of
                // the states.
                if (found == known.end())
                    return false;
                // Pushes the name built from the configuration, not the caller's text. A name
                // given twice is pushed twice; addStates drops the repeat.
                out.push_back(SimModelDoc::DisplayStateOf(*found));
            }
            // An empty list of names counts as failure.
            return !out.empty();
        default: return false;
    }
}

std::shared_ptr<IRenderMaterial> SimModelDocExtension::CreateRenderMaterial(const std::string& fileName)
{
    if (document_->Runtime()->Faults().Refused("IModelDocExtension.CreateRenderMaterial"))
        return nullptr;
    const fs::path file = rtl::ToNativePath(fileName);
    try {
        // Read only to prove that the file is valid; the values are discarded and the material
        // keeps just the path.
        ReadAppearanceFile(file);
    } catch (const std::exception& e) {
        document_->Runtime()->Log("Cannot read the appearance " + file.string() + ": " + e.what());
        return nullptr;
    }
    return std::make_shared<SimRenderMaterial>(file.string(), document_);
}

bool SimModelDocExtension::AddDisplayStateSpecificRenderMaterial(const std::shared_ptr<IRenderMaterial>& material,
                                                                 int option,
                                                                 const std::vector<std::string>& displayStates,
                                                                 long& firstId, long& lastId)
{
    // Both ids stay -1 on every failing path.
    firstId = -1;
    lastId = -1;
    auto own = std::dynamic_pointer_cast<SimRenderMaterial>(material);
    // A material works only with the document whose extension created it.
    if (!own || own->Document() != document_ ||
        document_->Runtime()->Faults().Refused("IModelDocExtension.AddDisplayStateSpecificRenderMaterial"))
        return false;
    const auto entities = own->Entities();
    std::vector<std::string> states;
    if (entities.empty() || !DisplayStatesFor(option, displayStates, states))
        return false;
    for (const auto& entity : entities) {
        // Starts from the feature's present appearance, so its luminosity and listed states
        // survive; only the file is replaced.
        SwAppearance appearance = entity->Appearance().value_or(SwAppearance{});
        appearance.File = own->File();
        addStates(appearance, states);
        entity->SetAppearance(appearance);
    }
    firstId = 0;
    // The ids are positions within this call: three entries give 0 to 2.
    lastId = static_cast<long>(entities.size()) - 1;
    return true;
}

std::shared_ptr<IDisplayStateSetting> SimModelDocExtension::GetDisplayStateSetting(int kind)
{
    if (kind < kSwThisDisplayState || kind > kSwSpecifyDisplayState)
        return nullptr;
    auto setting = std::make_shared<SimDisplayStateSetting>();
    setting->SetOption(kind);
    return setting;
}

std::vector<std::shared_ptr<IAppearanceSetting>> SimModelDocExtension::DisplayStateSpecMaterialPropertyValues(
    const std::shared_ptr<IDisplayStateSetting>& setting)
{
    std::vector<std::shared_ptr<IAppearanceSetting>> appearances;
    auto own = std::dynamic_pointer_cast<SimDisplayStateSetting>(setting);
    std::vector<std::string> states;
    // States that cannot be resolved give an empty list, just as a setting without entities does.
    if (!own || !DisplayStatesFor(own->Option(), own->Names(), states))
        return appearances;
    for (const auto& entity : own->Entities()) {
        // Entities without an owner are skipped, so results follow the owners: three entities with
        // the second gone give two settings. The setter skips in the same way, so the list still
        // fits when handed back. The value is the feature's single luminosity, whichever states
        // were asked for.
        if (auto owner = appearanceOwner(*document_, entity))
            appearances.push_back(std::make_shared<SimAppearanceSetting>(owner->Appearance() ? owner->Appearance()->Luminosity : 0.0));
    }
    return appearances;
}

bool SimModelDocExtension::SetDisplayStateSpecMaterialPropertyValues(
    const std::shared_ptr<IDisplayStateSetting>& setting, const std::vector<std::shared_ptr<IAppearanceSetting>>& appearances)
{
    // Refuse reports failure, while Ignore reports success and changes nothing, so true alone does
    // not prove that the values were stored.
    const SwFault fault = document_->Runtime()->Faults().Check("IModelDocExtension.SetDisplayStateSpecMaterialPropertyValues");
    if (fault == SwFault::Refuse)
        return false;
    if (fault == SwFault::Ignore)
        return true;
    auto own = std::dynamic_pointer_cast<SimDisplayStateSetting>(setting);
    std::vector<std::string> states;
    if (!own || !DisplayStatesFor(own->Option(), own->Names(), states))
        return false;
    // Owners are collected before anything is written, so a mismatch in the next check leaves
    // every feature untouched.
    std::vector<std::shared_ptr<SimFeature>> owners;
    for (const auto& entity : own->Entities()) {
        if (auto owner = appearanceOwner(*document_, entity))
            owners.push_back(owner);
    }
    // Settings pair with owners by position, hence equal counts and no empty handle.
    if (owners.size() != appearances.size() ||
        std::any_of(appearances.begin(), appearances.end(), [](const auto& appearance) { return !appearance; }))
        return false;
    for (std::size_t i = 0; i < owners.size(); ++i) {
        // Reads the appearance afresh on each pass. When two entities share a feature, the later
        // luminosity wins and the states merge.
        SwAppearance appearance = owners[i]->Appearance().value_or(SwAppearance{});
        // Brings the value into 0 to 1: 1.4 is stored as 1.0 and -0.2 as 0.0.
        appearance.Luminosity = std::clamp(appearances[i]->Luminous(), 0.0, 1.0);
        addStates(appearance, states);
        owners[i]->SetAppearance(appearance);
    }
    return true;
}

}  // namespace sim
