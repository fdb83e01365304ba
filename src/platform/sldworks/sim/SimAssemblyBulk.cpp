// An assembly's bulk add of components and the recorded call that closes a placement.
#include <string>
#include <unordered_map>

#include "platform/sldworks/sim/SimModelDoc.h"
#include "platform/sldworks/sim/SimSldWorks.h"
#include "platform/sldworks/sim/SwGeometry.h"

namespace sim {

namespace {

// Each component owns 16 consecutive numbers of the flat transforms list, so component 2 reads
// entries 32 to 47.
constexpr std::size_t kTransformSize = 16;

}  // namespace

// The result has one slot per name in the same order, and a slot stays null when its component
// could not be added. An empty list means that the whole call was turned down.
std::vector<std::shared_ptr<IComponent2>> SimAssemblyDoc::AddComponents3(const std::vector<std::string>& names,
                                                                         const std::vector<double>& transforms,
                                                                         const std::vector<std::string>& coordinateSystemNames)
{
    if (Runtime()->Faults().Refused("IAssemblyDoc.AddComponents3"))
        return {};
    auto application = Application();
    // Three names need exactly 48 transform values. Coordinate system names are checked for their
    // count alone and otherwise ignored.
    if (!application || transforms.size() != kTransformSize * names.size() ||
        (!coordinateSystemNames.empty() && coordinateSystemNames.size() != names.size()))
        return {};
    std::vector<std::shared_ptr<IComponent2>> added(names.size());
    // Each file is looked up once, however many components it gives.
    std::unordered_map<std::string, std::shared_ptr<SimModelDoc>> documents;
    for (std::size_t i = 0; i < names.size(); ++i) {
        auto [entry, first] = documents.try_emplace(names[i]);
        if (first) {
            entry->second = application->ComponentDocument(names[i]);
            // An assembly may not be placed inside itself. The emptied entry stays in the map, so
            // later uses of the same name are skipped too.
            if (entry->second && entry->second->Contains(*this))
                entry->second.reset();
        }
        const auto& model = entry->second;
        if (!model)
            continue;
        SimMathTransform checked(IdentityTransform());
        const auto from = transforms.begin() + static_cast<std::ptrdiff_t>(kTransformSize * i);
        // The transform is tested before the component is added, so a rejected one leaves nothing
        // behind in the assembly.
        if (!checked.SetArrayData(std::vector<double>(from, from + kTransformSize))) {
            Runtime()->Log("The transform of component " + std::to_string(i) + " (" + names[i] + ") is no transform");
            continue;
        }
        auto component = AddComponentOf(model->Path(), "", 0, 0, 0);
        if (!component)
            continue;
        component->SetModel(model);
        component->SetTransform(checked.Values());
        added[i] = component;
    }
    return added;
}

void SimAssemblyDoc::EndPlacement(bool value)
{
    // What the real call settles is not kept: the call is recorded.
    Runtime()->Call(std::string("EndPlacement(") + (value ? "true" : "false") + ") " + Title());
}

}  // namespace sim
