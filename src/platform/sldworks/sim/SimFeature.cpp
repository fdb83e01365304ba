/*
 * Answers calls on tree features, components, the root component, attributes and their
 * definitions, mostly from state that the owning document maintains. Renaming, selecting,
 * suppressing and deleting are passed on to that document, reached through weak links, so an
 * object whose document is gone answers with false, null or an empty value. Many calls first
 * consult the runtime's faults, which lets a test make them fail. An attribute's path starts at a
 * definition, which takes parameters, is registered and only then creates instances; their values
 * are read and written through parameter handles.
 */
#include "platform/sldworks/sim/SimFeature.h"

#include <algorithm>

#include "platform/sldworks/sim/SimModelDoc.h"
#include "rtl/Strings.h"

namespace sim {

namespace {

// Shared by features and components. which counts from 0 among the owner's attributes of this
// definition, oldest first: if the owner holds A, B, A, then asking for A with which = 1 gives the
// third. A null definition, a foreign handle or a negative which gives null before any fault is
// consulted.
std::shared_ptr<IAttribute> findOwned(const SimFeature* owner, const std::shared_ptr<IAttributeDef>& definition,
                                      int which)
{
    const SwDefinitionData* wanted = DefinitionDataOf(definition);
    if (owner == nullptr || wanted == nullptr || which < 0)
        return nullptr;
    if (auto document = owner->Document(); document && document->Runtime()->Faults().Refused("IEntity.FindAttribute"))
        return nullptr;
    for (const auto& attribute : owner->OwnedAttributes()) {
        // which drops only on a matching definition, because the left side of the && is tested
        // first.
        if (attribute->Definition()->SameAs(*wanted) && which-- == 0)
            return attribute;
    }
    return nullptr;
}

}  // namespace

// --- SimFeature ---

std::string SimFeature::Name()
{
    // Code in the simulation that must not trip this fault reads FeatureName() instead.
    if (auto document = Document())
        document->Runtime()->Faults().Check("IFeature.Name", name_);
    return name_;
}

bool SimFeature::SetName(const std::string& name)
{
    auto document = Document();
    return document && document->RenameFeature(*this, name);
}

// The siblings are the parent's sub-features or, for a feature without a parent, the document's
// top-level list. index_ is trusted only if that slot still holds this feature, so a stale index
// ends the walk with null and does not return an unrelated neighbour.
std::shared_ptr<SimFeature> SimFeature::NextSibling() const
{
    const std::vector<std::shared_ptr<SimFeature>>* siblings = nullptr;
    if (auto parent = Parent())
        siblings = &parent->subFeatures_;
    else if (auto document = Document())
        siblings = &document->Features();
    if (siblings == nullptr || index_ + 1 >= siblings->size() || (*siblings)[index_].get() != this)
        return nullptr;
    return (*siblings)[index_ + 1];
}

std::shared_ptr<IFeature> SimFeature::GetNextFeature()
{
    auto document = Document();
    return document ? document->WalkNext(*this) : nullptr;
}

std::shared_ptr<IFeature> SimFeature::GetFirstSubFeature()
{
    if (subFeatures_.empty())
        return nullptr;
    return subFeatures_.front();
}

std::shared_ptr<IFeature> SimFeature::GetNextSubFeature()
{
    // A top-level feature has siblings too, but they are not sub-features, so the walk stops here.
    if (!Parent())
        return nullptr;
    return NextSibling();
}

std::shared_ptr<IDispatch> SimFeature::GetSpecificFeature2()
{
    if (attribute_)
        return attribute_;
    if (component_)
        return component_;
    return nullptr;
}

std::shared_ptr<IAttribute> SimFeature::FindAttribute(const std::shared_ptr<IAttributeDef>& definition, int which)
{
    return findOwned(this, definition, which);
}

namespace {

// Skips links whose feature has been destroyed, and features still held by a handle but no longer
// in a document. The stored links themselves are not pruned.
template <typename Out>
std::vector<std::shared_ptr<Out>> living(const std::vector<std::weak_ptr<SimFeature>>& links)
{
    std::vector<std::shared_ptr<Out>> out;
    for (const auto& link : links) {
        if (auto feature = link.lock(); feature && feature->Document())
            out.push_back(feature);
    }
    return out;
}

}  // namespace

std::vector<std::shared_ptr<SimFeature>> SimFeature::Parents() const
{
    return living<SimFeature>(parents_);
}

std::vector<std::shared_ptr<SimFeature>> SimFeature::Children() const
{
    return living<SimFeature>(children_);
}

std::vector<std::shared_ptr<IFeature>> SimFeature::GetParents()
{
    return living<IFeature>(parents_);
}

std::vector<std::shared_ptr<IFeature>> SimFeature::GetChildren()
{
    return living<IFeature>(children_);
}

std::vector<std::shared_ptr<SimFace>> SimFeature::CurrentFaces()
{
    // Geometry must be brought up to date before the store is read, since a rebuild can change
    // both faceStore_ and faceCount_.
    if (auto document = Document())
        document->EnsureGeometry();
    else
        return {};
    // Faces past faceCount_ are kept only for old handles: with 6 stored and a count of 4, the
    // first 4 are returned.
    return {faceStore_.begin(), faceStore_.begin() + static_cast<std::ptrdiff_t>(faceCount_)};
}

std::shared_ptr<SimFace> SimFeature::FaceAt(int index)
{
    const auto faces = CurrentFaces();
    if (index < 0 || static_cast<std::size_t>(index) >= faces.size())
        return nullptr;
    return faces[static_cast<std::size_t>(index)];
}

std::vector<std::shared_ptr<IFace2>> SimFeature::GetFaces()
{
    const auto faces = CurrentFaces();
    return {faces.begin(), faces.end()};
}

// The document takes a shared handle to the feature, so the feature must itself be owned by a
// shared_ptr.
bool SimFeature::Select2(bool append, int mark)
{
    auto document = Document();
    return document && document->Select(shared_from_this(), append, mark);
}

bool SimFeature::SetSuppression2(int state, int configurationOption, const std::vector<std::string>& configurations)
{
    auto document = Document();
    return document && document->SetSuppression(shared_from_this(), state, configurationOption, configurations);
}

// Suppression is kept per configuration, so the answer can change when the document activates
// another one.
bool SimFeature::IsSuppressed()
{
    auto document = Document();
    return document && SuppressedInConfiguration(document->ActiveConfigurationName());
}

// Names are compared without regard to case: "Default" and "DEFAULT" are one key. Whatever fills
// or searches suppressedIn_ must upper-case the name first.
bool SimFeature::SuppressedInConfiguration(const std::string& configuration) const
{
    return suppressedIn_.count(rtl::UpperCase(configuration)) != 0;
}

void SimFeature::MarkSuppressed(const std::string& configuration)
{
    suppressedIn_.insert(rtl::UpperCase(configuration));
}

bool SimFeature::SetMaterialPropertyValues(const std::vector<double>& values)
{
    // The length is checked against the default values, not the current ones, which are empty
    // until a material is set. A list of the wrong length leaves the material as it was.
    if (values.size() != DefaultMaterialValues().size())
        return false;
    material_ = values;
    return true;
}

std::shared_ptr<SimFeature> OwnerFeatureOf(const std::shared_ptr<IDispatch>& entity)
{
    // The component is tried first because it is not a feature itself; its attributes hang on the
    // feature behind it. Null and unrelated objects fall through both casts and give null.
    if (auto component = std::dynamic_pointer_cast<SimSwComponent>(entity))
        return component->Feature();
    return std::dynamic_pointer_cast<SimFeature>(entity);
}

// --- SimSwComponent ---

std::string SimSwComponent::Name2()
{
    auto feature = Feature();
    return feature ? feature->FeatureName() : std::string();
}

namespace {

// "PCB-12" carries its instance number already; "PCB" does not.
bool hasInstanceSuffix(const std::string& name)
{
    // The last dash counts, so "A-B-3" has a suffix. "PCB-" has none, and that test also keeps
    // digits from being empty before front() is read. "PCB-0" and "PCB-012" have none either, as
    // an instance number does not begin with 0.
    const std::string::size_type dash = name.rfind('-');
    if (dash == std::string::npos || dash + 1 == name.size())
        return false;
    const std::string digits = name.substr(dash + 1);
    return std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
           digits.front() != '0';
}

}  // namespace

bool SimSwComponent::SetName2(const std::string& name)
{
    auto feature = Feature();
    auto document = feature ? feature->Document() : nullptr;
    if (!document || document->Runtime()->Faults().Refused("IComponent2.SetName2", name) || name.empty())
        return false;
    // A name that brings its own number is passed on as it is, with no search for a free one.
    if (hasInstanceSuffix(name))
        return feature->SetName(name);
    // As components named after their file, a renamed one keeps an instance number: the lowest that
    // no other feature of the assembly holds.
    for (int instance = 1;; ++instance) {
        const std::string numbered = name + "-" + std::to_string(instance);
        const auto holder = document->FindFeature(numbered);
        // Finding this same feature counts as free, so a component can keep its number. If another
        // feature holds "PCB-1" and this one is "PCB-2", renaming to "PCB" gives "PCB-2" again.
        // The loop ends because the document holds a finite number of features.
        if (!holder || holder == feature)
            return feature->SetName(numbered);
    }
}

std::shared_ptr<IModelDoc2> SimSwComponent::GetModelDoc2()
{
    return model_;
}

std::shared_ptr<IMathTransform> SimSwComponent::Transform2()
{
    return std::make_shared<SimMathTransform>(transform_);
}

bool SimSwComponent::SetTransform2(const std::shared_ptr<IMathTransform>& transform)
{
    auto feature = Feature();
    auto document = feature ? feature->Document() : nullptr;
    if (!document || !transform || document->Runtime()->Faults().Refused("IComponent2.SetTransform2"))
        return false;
    // The caller's array is tried on a scratch transform first, and transform_ is written only
    // once that accepts it, so a rejected array leaves the component where it was.
    SimMathTransform checked(transform_);
    if (!checked.SetArrayData(transform->ArrayData()))
        return false;
    const std::vector<double> values = checked.ArrayData();
    // std::copy does not check for room, so the accepted array must be no longer than transform_.
    std::copy(values.begin(), values.end(), transform_.begin());
    return true;
}

// The children are the components of the component's own document; without a loaded model the list
// is empty.
std::vector<std::shared_ptr<IComponent2>> SimSwComponent::GetChildren()
{
    std::vector<std::shared_ptr<IComponent2>> children;
    if (model_) {
        for (const auto& component : model_->Components())
            children.push_back(component);
    }
    return children;
}

// Attributes are owned by the component's feature, so searching either one finds the same
// attributes. If the feature is gone, the owner is null and so is the result.
std::shared_ptr<IAttribute> SimSwComponent::FindAttribute(const std::shared_ptr<IAttributeDef>& definition, int which)
{
    return findOwned(Feature().get(), definition, which);
}

bool SimSwComponent::Select4(bool append, const std::shared_ptr<ISelectData>& data, bool /*showPopup*/)
{
    auto feature = Feature();
    auto document = feature ? feature->Document() : nullptr;
    // The component itself is selected, not its feature. A refused fault stops the call before the
    // selection changes.
    return document && !document->Runtime()->Faults().Refused("IComponent2.Select4", Name2()) &&
           document->Select(shared_from_this(), append, MarkOf(data));
}

// --- SimRootComponent ---

std::string SimRootComponent::GetPathName()
{
    auto assembly = assembly_.lock();
    return assembly ? assembly->Path() : std::string();
}

std::shared_ptr<IModelDoc2> SimRootComponent::GetModelDoc2()
{
    // The root holds its assembly weakly, so keeping a root handle does not keep the assembly
    // alive; once it is gone this gives null and the path, configuration and children come back
    // empty.
    return assembly_.lock();
}

std::shared_ptr<IMathTransform> SimRootComponent::Transform2()
{
    return std::make_shared<SimMathTransform>(IdentityTransform());
}

std::string SimRootComponent::ReferencedConfiguration()
{
    auto assembly = assembly_.lock();
    return assembly ? assembly->ActiveConfigurationName() : std::string();
}

std::vector<std::shared_ptr<IComponent2>> SimRootComponent::GetChildren()
{
    std::vector<std::shared_ptr<IComponent2>> children;
    if (auto assembly = assembly_.lock()) {
        for (const auto& component : assembly->Components())
            children.push_back(component);
    }
    return children;
}

// --- SimAttribute ---

std::string SimAttribute::GetName()
{
    auto feature = Feature();
    return feature ? feature->FeatureName() : std::string();
}

std::shared_ptr<IAttributeDef> SimAttribute::GetDefinition()
{
    // Each call makes a new handle, so definitions should be compared by their data and not by
    // pointer.
    return std::make_shared<SimAttributeDef>(definition_, runtime_);
}

std::shared_ptr<IDispatch> SimAttribute::GetEntity()
{
    if (runtime_->Faults().Refused("IAttribute.GetEntity", GetName()))
        return nullptr;
    auto owner = Owner();
    if (!owner)
        return nullptr;
    // Reverses OwnerFeatureOf: an attribute created on a component reports the component, not the
    // feature that stores it.
    if (owner->Component())
        return owner->Component();
    return owner;
}

bool SimAttribute::GetEntityState(int state)
{
    // Deleted is the one state ever reported, and it refers to the owner, not to the attribute: it
    // holds once the owner link is empty. Any other state gives false.
    return state == kSwEntityStateDeleted && !Owner();
}

std::shared_ptr<IParameter> SimAttribute::GetParameter(const std::string& name)
{
    // A negative index means the definition has no parameter of this name.
    const int index = definition_->ParameterIndex(name);
    if (runtime_->Faults().Refused("IAttribute.GetParameter", name) || deleted_ || index < 0)
        return nullptr;
    // The parameter shares ownership of the attribute, so it stays usable after the caller drops
    // the attribute. Once the attribute is deleted, its writes fail.
    return std::make_shared<SimParameter>(shared_from_this(), static_cast<std::size_t>(index));
}

bool SimAttribute::Delete(bool /*withUndo*/)
{
    if (runtime_->Faults().Refused("IAttribute.Delete"))
        return false;
    auto feature = Feature();
    auto document = feature ? feature->Document() : nullptr;
    // An attribute lives in the tree as a feature, so deleting it means deleting that feature
    // through the document.
    return document && document->DeleteFeature(feature);
}

std::string SimAttribute::Value(std::size_t index) const
{
    // An index outside the definition's parameters throws, from at().
    const auto& value = values_.at(index);
    return value ? *value : definition_->Parameters.at(index).Name;
}

bool SimAttribute::WriteValue(std::size_t index, const std::string& value)
{
    // Two faults differ here: Refuse reports failure, while Ignore reports success but leaves the
    // old value, so a caller notices it only by reading the value back.
    const SwFault fault = runtime_->Faults().Check("IParameter.SetStringValue2", definition_->Parameters.at(index).Name);
    if (deleted_ || fault == SwFault::Refuse)
        return false;
    if (fault != SwFault::Ignore)
        values_.at(index) = value;
    return true;
}

bool SimParameter::SetStringValue2(const std::string& value, int /*configurationOption*/,
                                   const std::string& /*configuration*/)
{
    return attribute_->WriteValue(index_, value);
}

// --- SimAttributeDef ---

SimAttributeDef::SimAttributeDef(std::string name, std::shared_ptr<SwRuntime> runtime) : runtime_(std::move(runtime))
{
    // Parameters collect in building_ until Register; from then on Data() reads the registered
    // definition.
    building_.Name = std::move(name);
}

// With registered_ set from the start, AddParameter refuses and Register succeeds at once.
SimAttributeDef::SimAttributeDef(std::shared_ptr<const SwDefinitionData> registered, std::shared_ptr<SwRuntime> runtime)
    : registered_(std::move(registered)), runtime_(std::move(runtime))
{
}

bool SimAttributeDef::AddParameter(const std::string& name, int type, double /*defaultValue*/, int /*options*/)
{
    // A registered definition is fixed, since attributes size their values by its parameter list.
    // Empty and repeated names are refused too, because parameters are looked up by name.
    if (registered_ || name.empty() || building_.ParameterIndex(name) >= 0 ||
        runtime_->Faults().Refused("IAttributeDef.AddParameter", name))
        return false;
    building_.Parameters.push_back({name, type});
    return true;
}

bool SimAttributeDef::Register()
{
    if (registered_)
        return true;
    if (runtime_->Faults().Refused("IAttributeDef.Register"))
        return false;
    // What the runtime hands back is kept, not the copy made here. If it is null, the definition
    // stays unregistered and can still be changed and registered again.
    registered_ = runtime_->Register(std::make_shared<const SwDefinitionData>(building_));
    return registered_ != nullptr;
}

std::shared_ptr<IAttribute> SimAttributeDef::CreateInstance5(const std::shared_ptr<IModelDoc2>& model,
                                                             const std::shared_ptr<IDispatch>& ownerEntity,
                                                             const std::string& name, int /*options*/,
                                                             int /*configurationOption*/)
{
    if (runtime_->Faults().Refused("IAttributeDef.CreateInstance5") || !registered_)
        return nullptr;
    auto document = SimDocOf(model);
    auto owner = OwnerFeatureOf(ownerEntity);
    // The owner must belong to the very document passed in; a feature of another open document
    // gives null.
    if (!document || !owner || owner->Document() != document)
        return nullptr;
    return document->AddAttribute(registered_, owner, name);
}

// The pointer refers to data held through the handle, so use it only while the handle lives. An
// unregistered definition also gives a pointer, to the parameters collected so far.
const SwDefinitionData* DefinitionDataOf(const std::shared_ptr<IAttributeDef>& definition)
{
    auto own = std::dynamic_pointer_cast<SimAttributeDef>(definition);
    return own ? &own->Data() : nullptr;
}

}  // namespace sim
