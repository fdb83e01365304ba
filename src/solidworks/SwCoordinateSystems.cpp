// Coordinate systems of a part found by name, their definition, transform and origin, and a component
// set on either side by a translation.
#include <algorithm>
#include <exception>
#include <iterator>

#include "platform/vcl/Dialogs.h"
#include "rtl/Strings.h"
#include "solidworks/SwCoordinateSystems.h"
#include "solidworks/SwDocuments.h"

namespace {

// Indexes into a transform array, where nine rotation entries come before the translation.
constexpr std::size_t kOriginX = 9;
constexpr std::size_t kOriginY = 10;

// The first of the features whose name is one of the names (without regard to case).
template <typename Names>
std::shared_ptr<IFeature> firstNamed(const SwFeatureList& features, const Names& names)
{
    // Features form the outer loop, so tree order decides and the order of the names gives no
    // priority: a part holding "CWX" ahead of "Ecad" yields "CWX".
    for (const auto& feature : features) {
        if (!feature)
            continue;
        const std::string name = feature->Name();
        if (std::any_of(std::begin(names), std::end(names), [&](const auto& wanted) { return rtl::SameText(name, wanted); }))
            return feature;
    }
    return nullptr;
}

}  // namespace

void GetCoordSysFeatureList(const std::shared_ptr<IModelDoc2>& model, SwFeatureList& list)
{
    CollectFeaturesOfType(model, kSwCoordSysFeatureTypeName, list);
}

void GetCoordSysByName(const std::shared_ptr<IModelDoc2>& model, const std::string& name,
                       std::shared_ptr<IFeature>& feature)
{
    SwFeatureList systems;
    GetCoordSysFeatureList(model, systems);
    // Wrapped in an array of one to share the lookup with the ECAD names. Without a match the
    // caller's feature is overwritten with null.
    const std::string names[] = {name};
    feature = firstNamed(systems, names);
}

void GetPartEcadCoordSys(const std::shared_ptr<IComponent2>& component, std::shared_ptr<IFeature>& feature)
{
    feature.reset();
    // A component without a loaded document ends here with a null feature.
    auto model = component ? component->GetModelDoc2() : nullptr;
    if (!model)
        return;
    SwFeatureList systems;
    GetCoordSysFeatureList(model, systems);
    feature = firstNamed(systems, kSwEcadCoordSysNames);
}

void GetCoordSysFeatureData(const std::shared_ptr<IFeature>& feature,
                            std::shared_ptr<ICoordinateSystemFeatureData>& definition)
{
    definition.reset();
    if (!feature)
        return;
    try {
        // A definition of another kind fails the cast and gives null without a message; the
        // message is kept for calls that raise.
        definition = std::dynamic_pointer_cast<ICoordinateSystemFeatureData>(feature->GetDefinition());
    } catch (const std::exception& e) {
        ShowMessage("Exception returning Co-ord System Feature data for : " + feature->Name() + " | " + e.what());
        definition.reset();
    }
}

void GetCoordSysTransformArray(const std::shared_ptr<IFeature>& feature, std::vector<double>& transform)
{
    std::shared_ptr<ICoordinateSystemFeatureData> definition;
    GetCoordSysFeatureData(feature, definition);
    auto own = definition ? definition->Transform() : nullptr;
    // Without a transform the caller's array survives, unlike GetCoordSysTransform, which resets
    // its output first. Callers that reuse an array must clear it themselves to notice a miss.
    if (own)
        transform = own->ArrayData();
}

void GetCoordSysTransform(const std::shared_ptr<IModelDoc2>& model, const std::shared_ptr<IFeature>& feature,
                          std::shared_ptr<IMathTransform>& transform)
{
    transform.reset();
    auto extension = model ? model->Extension() : nullptr;
    // Asks the document by the feature's name instead of opening the definition, so no selection
    // access has to be released.
    if (extension && feature)
        transform = extension->GetCoordinateSystemTransformByName(feature->Name());
}

// True means a definition was obtained and all calls on it went through. It doesn't promise new
// coordinates, since a missing or short transform leaves x and y as they were.
bool GetCoordSysOrigin(const std::shared_ptr<IModelDoc2>& model, const std::shared_ptr<IFeature>& feature, double& x,
                       double& y)
{
    if (!model || !model->Extension() || !feature)
        return false;
    std::shared_ptr<ICoordinateSystemFeatureData> definition;
    GetCoordSysFeatureData(feature, definition);
    // Without a definition nothing was read: the caller keeps its own origin.
    if (!definition)
        return false;
    // Giving the definition back and releasing its selections run on every path; the first failure of
    // the read or of these goes on to the caller.
    std::exception_ptr failure;
    try {
        // Opens the definition for reading; from here on it must be given back and released, which
        // is why failures are stored instead of leaving the function at once. The null component
        // stands for a document read on its own, not inside an assembly.
        definition->AccessSelections(model, nullptr);
        auto transform = definition->Transform();
        const std::vector<double> values = transform ? transform->ArrayData() : std::vector<double>{};
        // More than 10 entries are needed because index 10 is read.
        if (values.size() > kOriginY) {
            x = values[kOriginX];
            y = values[kOriginY];
        }
    } catch (...) {
        failure = std::current_exception();
    }
    // Handing the definition back comes before the release and has its own try, so a failure here
    // can't skip the release.
    try {
        feature->ModifyDefinition(definition, model, nullptr);
    } catch (...) {
        if (!failure)
            failure = std::current_exception();
    }
    try {
        definition->ReleaseSelectionAccess();
    } catch (...) {
        // Keeps the earliest failure, which is nearest to the cause; a later one is dropped.
        if (!failure)
            failure = std::current_exception();
    }
    // Rethrown after both closing steps have been tried, so the caller sees the error with the
    // cleanup behind it.
    if (failure)
        std::rethrow_exception(failure);
    return true;
}

void SetComponentPosition(const std::shared_ptr<IComponent2>& component, bool bottom, double x, double y,
                          double zBottom, double zTop)
{
    auto transform = component ? component->Transform2() : nullptr;
    if (!transform)
        return;
    // Starts from the present array, because the builder replaces the rotation and translation and
    // leaves the remaining entries in place.
    std::vector<double> values = transform->ArrayData();
    // The flag picks both height and turn: bottom with zBottom -0.0016 gives a 180 degree turn
    // about X at z = -0.0016, top gives no turn at zTop.
    BuildTransformFromRotationsAndOffsets(values, x, y, bottom ? zBottom : zTop, bottom ? 180.0 : 0.0, 0, 0);
    // The component is moved only if the transform accepted the new values.
    if (transform->SetArrayData(values))
        component->SetTransform2(transform);
}
