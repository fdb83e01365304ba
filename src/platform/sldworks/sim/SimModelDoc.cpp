/*
 * Keeps a simulated part or assembly as a tree of features in nested lists, with two maps, by
 * upper-cased name and by id, over the same objects. AddFeature checks the name and id, then
 * makes, places and registers a feature; attributes and components are such features with a
 * further object tied to them. DeleteFeature takes these ties apart in a fixed order, since its
 * later steps read what the earlier ones leave. Place, PlaceAt and Unplace keep index_ equal to a
 * feature's position among its siblings and mark the cached walk as stale, so it is worked out
 * again on the next request. Whether the document needs saving is decided by comparing digests of
 * its file text.
 */
#include "platform/sldworks/sim/SimModelDoc.h"

#include <algorithm>
#include <filesystem>

#include "platform/sldworks/sim/SimSldWorks.h"
#include "platform/sldworks/sim/SwDocumentFile.h"
#include "platform/sldworks/sim/detail/SimManagers.h"
#include "rtl/Paths.h"
#include "rtl/Strings.h"

namespace sim {

namespace {

// Gives the key under which names_ and lastInstance_ store a name. A lookup, insert or erase that
// bypassed it would miss entries whose spelling differs only in case.
std::string upper(const std::string& name)
{
    return rtl::UpperCase(name);
}

}  // namespace

SimModelDoc::SimModelDoc(int type, std::shared_ptr<SwRuntime> runtime) : type_(type), runtime_(std::move(runtime)) {}

// The length of this list is also the length SetMaterialPropertyValues accepts, so adding or
// dropping a value here changes what callers may set.
std::vector<double> DefaultMaterialValues()
{
    return {0.792157, 0.819608, 0.933333, 1.0, 1.0, 0.5, 0.3125, 0.0, 0.0};
}

std::shared_ptr<SimModelDoc> SimDocOf(const std::shared_ptr<IModelDoc2>& model)
{
    return std::dynamic_pointer_cast<SimModelDoc>(model);
}

// Documents must be held by a shared_ptr, as they are here: AddFeature and the manager getters
// hand out pointers to the document itself. The new document has no features until
// AddDefaultFeatures is called.
std::shared_ptr<SimModelDoc> MakeSimDocument(int type, std::shared_ptr<SwRuntime> runtime)
{
    if (type == swDocPART)
        return std::make_shared<SimPartDoc>(std::move(runtime));
    if (type == swDocASSEMBLY)
        return std::make_shared<SimAssemblyDoc>(std::move(runtime));
    return nullptr;
}

// --- IModelDoc2 ---

bool SimModelDoc::SetTitle2(const std::string& title)
{
    // An empty title is refused and the old one stays; the simulation's own SetTitle has no such
    // check.
    if (title.empty())
        return false;
    title_ = title;
    return true;
}

std::shared_ptr<IFeature> SimModelDoc::FirstFeature()
{
    const auto& walk = Walk();
    return walk.empty() ? nullptr : walk.front();
}

void SimModelDoc::TreeChanged()
{
    // The callers in this file raise the flag before they edit the lists. Nothing may ask for
    // Walk() between the flag and the edit, or the cached walk would be marked fresh without the
    // change.
    walkDirty_ = true;
    // Solids added, moved or taken away change the order of the solids, which a build compares.
    GeometryGrown();
}

// Appends the feature and everything under it, depth first. An extrusion E holding an attribute A
// and a sketch S gives S, E, A, with walkIndex_ 0, 1, 2 when the walk was empty, whatever the
// order of A and S in subFeatures_.
void SimModelDoc::AddToWalk(const std::shared_ptr<SimFeature>& feature)
{
    const auto absorbed = [](const std::shared_ptr<SimFeature>& sub) { return sub->Type() == kSwSketchFeatureType; };
    for (const auto& sub : feature->subFeatures_) {
        if (absorbed(sub))
            AddToWalk(sub);
    }
    // Taken before the push, so it is the position the feature is about to get; WalkNext relies on
    // this to step on without a search.
    feature->walkIndex_ = walk_.size();
    walk_.push_back(feature);
    for (const auto& sub : feature->subFeatures_) {
        if (!absorbed(sub))
            AddToWalk(sub);
    }
}

// The returned reference is to the cache itself. After a change to the tree the next call clears
// and refills it, so a loop that adds or deletes features must not hold on to it.
const std::vector<std::shared_ptr<SimFeature>>& SimModelDoc::Walk()
{
    if (walkDirty_) {
        walk_.clear();
        for (const auto& feature : features_)
            AddToWalk(feature);
        walkDirty_ = false;
    }
    return walk_;
}

std::shared_ptr<SimFeature> SimModelDoc::WalkNext(const SimFeature& feature)
{
    // Comes before walkIndex_ is read, because a stale walk renumbers the features here.
    const auto& walk = Walk();
    const std::size_t next = feature.walkIndex_ + 1;
    // A feature no longer in the tree keeps its old walkIndex_, which may now be past the end or
    // belong to another feature. Checking that the slot holds this very object turns that case
    // into an empty result, the same as for the last feature.
    if (feature.walkIndex_ >= walk.size() || walk[feature.walkIndex_].get() != &feature || next >= walk.size())
        return nullptr;
    return walk[next];
}

// Each call makes a new manager that is given this document, so two calls return different
// objects; the same goes for the four getters below.
std::shared_ptr<IFeatureManager> SimModelDoc::FeatureManager()
{
    return std::make_shared<SimFeatureManager>(shared_from_this());
}

std::shared_ptr<IConfigurationManager> SimModelDoc::ConfigurationManager()
{
    return std::make_shared<SimConfigurationManager>(shared_from_this());
}

std::shared_ptr<IModelDocExtension> SimModelDoc::Extension()
{
    return std::make_shared<SimModelDocExtension>(shared_from_this());
}

std::shared_ptr<ISketchManager> SimModelDoc::SketchManager()
{
    return std::make_shared<SimSketchManager>(shared_from_this());
}

std::shared_ptr<ISelectionMgr> SimModelDoc::SelectionManager()
{
    return std::make_shared<SimSelectionManager>(shared_from_this());
}

void SimModelDoc::SetMaterialPropertyValues(const std::vector<double>& values)
{
    // A list of any other length is ignored without a report and the current colour stays.
    if (values.size() == DefaultMaterialValues().size())
        material_ = values;
}

// Both codes are cleared first, so values left over from an earlier call don't survive. The
// application is held weakly: once it is gone, or if none was set, the save fails with the generic
// error.
bool SimModelDoc::Save3(int /*options*/, long& errors, long& warnings)
{
    errors = 0;
    warnings = 0;
    auto application = Application();
    if (!application) {
        errors = kSwSaveErrorGeneric;
        return false;
    }
    return application->SaveDocument(*this, path_, errors, warnings);
}

namespace {

std::filesystem::path fileFolderOf(const std::string& path)
{
    return path.empty() ? std::filesystem::path() : std::filesystem::path(path).parent_path();
}

// The text is digested piece by piece as the writer produces it, so it need not be held as a
// whole. The folder is passed to the writer as well, which is why both callers derive it from
// path_ in the same way.
TextDigest digestOf(const SimModelDoc& document, const std::filesystem::path& folder)
{
    TextDigester digester;
    WriteSwDocument(document, folder, [&](std::string_view piece) { digester.Add(piece); });
    return digester.Digest();
}

}  // namespace

// Uses the path as it is now, so a new path has to be set before this call.
void SimModelDoc::MarkSaved()
{
    MarkSaved(digestOf(*this, fileFolderOf(path_)));
}

// The order of the tests matters: saved_ is read only once it is known to hold a digest, and the
// costly step, writing out the whole document, is left for last.
bool SimModelDoc::GetSaveFlag()
{
    return !saved_ || path_.empty() || digestOf(*this, fileFolderOf(path_)) != *saved_;
}

std::string SimModelDoc::SummaryInfo(int field)
{
    auto found = summary_.find(field);
    return found == summary_.end() ? std::string() : found->second;
}

bool SimModelDoc::GetUserPreferenceToggle(int preference)
{
    auto found = toggles_.find(preference);
    return found == toggles_.end() || found->second;  // a document shows what it can until told not to
}

bool SimModelDoc::SetUserPreferenceToggle(int preference, bool on)
{
    // The preference's number goes along as text so that a fault can be aimed at one preference.
    // On a refusal the stored value stays as it was.
    if (runtime_->Faults().Check("IModelDoc2.SetUserPreferenceToggle", std::to_string(preference)) == SwFault::Refuse)
        return false;
    toggles_[preference] = on;
    return true;
}

// Only records the call; no geometry is made here, since that happens when bodies are asked for.
bool SimModelDoc::Rebuild(int options)
{
    runtime_->Call("Rebuild(" + std::to_string(options) + ") " + title_);
    return true;
}

bool SimModelDoc::ForceRebuild3(bool topOnly)
{
    // A refused call returns before the recording, so it leaves no entry from the line below.
    if (runtime_->Faults().Refused("IModelDoc2.ForceRebuild3"))
        return false;
    runtime_->Call(std::string("ForceRebuild3(") + (topOnly ? "true" : "false") + ") " + title_);
    return true;
}

void SimModelDoc::GraphicsRedraw2()
{
    runtime_->Call("GraphicsRedraw2 " + title_);
}

// --- the simulation's side ---

void SimModelDoc::SetPath(const std::string& path)
{
    path_ = path;
    // Replaces a title set earlier, and keeps the file's extension in it.
    title_ = rtl::ExtractFileName(path);
}

void SimModelDoc::AddDefaultFeatures()
{
    AddPlane("Front Plane", FrontPlaneFrame());
    AddPlane("Top Plane", TopPlaneFrame());
    AddPlane("Right Plane", RightPlaneFrame());
    AddFeature("OriginProfileFeature", "Origin");
}

// Records the tie on both sides, with weak pointers so that parent and child don't keep each other
// alive. Linking the same pair twice stores it twice; Unlink removes both entries.
void SimModelDoc::Link(const std::shared_ptr<SimFeature>& parent, const std::shared_ptr<SimFeature>& child)
{
    parent->children_.push_back(child);
    child->parents_.push_back(parent);
}

void SimModelDoc::Unlink(const std::shared_ptr<SimFeature>& feature)
{
    auto drop = [&](std::vector<std::weak_ptr<SimFeature>>& links) {
        // Entries whose feature has died are swept out along with the one being unlinked.
        std::erase_if(links, [&](const auto& link) { return link.expired() || link.lock() == feature; });
    };
    for (const auto& parent : feature->parents_) {
        if (auto p = parent.lock())
            drop(p->children_);
    }
    for (const auto& child : feature->children_) {
        if (auto c = child.lock())
            drop(c->parents_);
    }
    // The feature's own lists are cleared last, because the loops above need them to find the
    // other ends.
    feature->parents_.clear();
    feature->children_.clear();
}

std::shared_ptr<SimFeature> SimModelDoc::TopLevelOf(const std::shared_ptr<SimFeature>& feature) const
{
    auto top = feature;
    while (top && top->Parent())
        top = top->Parent();
    return top;
}

std::shared_ptr<IDispatch> SimModelDoc::Resolve(const SwEntityRef& reference)
{
    // The reference holds its feature weakly. One that has died, was deleted from the document or
    // belongs to another document resolves to nothing.
    auto feature = reference.Feature.lock();
    if (!feature || feature->Document().get() != this)
        return nullptr;
    // A negative index stands for the feature itself rather than one of its faces; if that feature
    // is not a plane, the cast gives an empty result.
    if (reference.FaceIndex < 0)
        return std::dynamic_pointer_cast<SimRefPlane>(feature);
    return feature->FaceAt(reference.FaceIndex);
}

bool SimModelDoc::NameUsed(const std::string& name) const
{
    return names_.count(upper(name)) != 0;
}

// names_ holds plain pointers, made into owning ones here. An entry therefore has to be erased
// before its feature can die, which DeleteFeature sees to; the same holds for ids_.
std::shared_ptr<SimFeature> SimModelDoc::FindFeature(const std::string& name) const
{
    auto found = names_.find(upper(name));
    return found == names_.end() ? nullptr : found->second->shared_from_this();
}

std::shared_ptr<SimFeature> SimModelDoc::FeatureById(int id) const
{
    auto found = ids_.find(id);
    return found == ids_.end() ? nullptr : found->second->shared_from_this();
}

bool SimModelDoc::RenameFeature(SimFeature& feature, const std::string& name)
{
    if (name.empty() || feature.Document().get() != this)
        return false;
    // The feature itself may hold the name already, so a change of case alone, such as "boss1" to
    // "Boss1", is allowed.
    if (auto holder = FindFeature(name); holder && holder.get() != &feature)
        return false;
    // The old key goes before the new one is stored. When only the case changes both keys are
    // equal, and erasing afterwards would remove the new entry.
    names_.erase(upper(feature.name_));
    feature.name_ = name;
    names_[upper(name)] = &feature;
    return true;
}

// Counts up from 1 on each call, so gaps are filled: with "Plane1" and "Plane3" in use the base
// "Plane" gives "Plane2".
std::string SimModelDoc::FreeName(const std::string& base) const
{
    for (int n = 1;; ++n) {
        std::string name = base + std::to_string(n);
        if (!NameUsed(name))
            return name;
    }
}

std::vector<std::shared_ptr<SimFeature>>& SimModelDoc::SiblingsOf(const SimFeature& feature)
{
    auto parent = feature.Parent();
    return parent ? parent->subFeatures_ : features_;
}

// Appends the feature to the end of its new list and does not take it out of an old one, so a
// feature already in the tree must go through Unplace first or it would stand in two lists.
void SimModelDoc::Place(const std::shared_ptr<SimFeature>& feature, const std::shared_ptr<SimFeature>& parent)
{
    TreeChanged();
    GeometryChangedUnder(parent.get());
    feature->parent_ = parent;
    auto& siblings = parent ? parent->subFeatures_ : features_;
    feature->index_ = siblings.size();
    siblings.push_back(feature);
}

void SimModelDoc::PlaceAt(const std::shared_ptr<SimFeature>& feature, std::size_t place)
{
    TreeChanged();
    feature->parent_.reset();
    // A place beyond the end means the end. With A, B, C at the top level, place 1 gives A, X, B,
    // C, and the loop below renumbers from 1 on; place 9 is cut to 3 and appends.
    place = std::min(place, features_.size());
    features_.insert(features_.begin() + static_cast<std::ptrdiff_t>(place), feature);
    for (std::size_t i = place; i < features_.size(); ++i)
        features_[i]->index_ = i;
}

void SimModelDoc::Unplace(const std::shared_ptr<SimFeature>& feature)
{
    TreeChanged();
    GeometryChangedUnder(feature->Parent().get());
    // Relies on parent_ and index_ still being right: the first picks the list, the second the
    // entry to erase. That is why parent_ is cleared only at the end. The name and id stay
    // registered, so the feature can be placed again.
    auto& siblings = SiblingsOf(*feature);
    siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(feature->index_));
    for (std::size_t i = feature->index_; i < siblings.size(); ++i)
        siblings[i]->index_ = i;
    feature->parent_.reset();
}

std::shared_ptr<SimFeature> SimModelDoc::AddFeature(const std::string& type, const std::string& name,
                                                    const std::shared_ptr<SimFeature>& parent, int id)
{
    // The checks on name, parent and id come before any change, so a refused call leaves the
    // document as it was.
    if (name.empty() || NameUsed(name) || (parent && parent->Document().get() != this))
        return nullptr;
    if (id == 0)
        id = nextId_;
    if (id <= 0 || ids_.count(id) != 0)
        return nullptr;
    // Ids given by the caller push the counter on, so that it stays above them. With nextId_ at 5,
    // id 40 moves it to 41, while a free id 3 leaves it at 5.
    nextId_ = std::max(nextId_, id + 1);
    auto feature = MakeSimFeature(id, type, name);
    feature->document_ = weak_from_this();
    Place(feature, parent);
    names_[upper(name)] = feature.get();
    ids_[id] = feature.get();
    // A solid feature is built on the sketch under it.
    if (parent && IsSolidFeatureType(parent->Type()) && std::dynamic_pointer_cast<SimSketch>(feature))
        Link(feature, parent);
    GeometryChangedUnder(parent.get());
    return feature;
}

bool SimModelDoc::DeleteFeature(const std::shared_ptr<SimFeature>& feature)
{
    if (!feature || feature->Document().get() != this)
        return false;
    // Parent and folder are noted before the feature is detached, since Unplace clears the parent
    // and the sub-features need both later.
    auto parent = feature->Parent();
    auto folder = feature->Folder();
    LeaveFolder(feature);
    // Members of a deleted folder only lose their tie to it; they are entries of the top level,
    // not sub-features, so their places don't change here.
    if (auto ownFolder = std::dynamic_pointer_cast<SimFolder>(feature)) {
        for (const auto& member : ownFolder->Members())
            member->folder_.reset();
        ownFolder->members_.clear();
    }
    const std::size_t place = feature->index_;
    Unplace(feature);
    // Sub-features take the deleted feature's place (and its folder), except the attributes it owned.
    auto& siblings = parent ? parent->subFeatures_ : features_;
    // Unplace has closed the gap, so the sub-features are inserted from the old place on. In P, Q,
    // F, R with F deleted, R first moves to 2; F's sub-features S and T then go in at 2 and 3, and
    // R ends at 4.
    std::size_t at = place;
    std::vector<std::shared_ptr<SimFeature>> takers;
    for (const auto& sub : feature->subFeatures_) {
        if (sub->attribute_ && sub->attribute_->Owner() == feature)
            continue;
        sub->parent_ = parent;
        siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(at++), sub);
        takers.push_back(sub);
    }
    for (std::size_t i = place; i < siblings.size(); ++i)
        siblings[i]->index_ = i;
    // Joining waits until the indexes are right again, because JoinFolder expects a feature that
    // already stands in the folder's run of members.
    for (const auto& taker : takers) {
        if (folder)
            JoinFolder(taker, folder);
    }
    Unlink(feature);
    if (ActiveSketch() == feature)
        activeSketch_.reset();
    for (const auto& attribute : feature->owned_) {
        attribute->owner_.reset();
        if (auto attributeFeature = attribute->Feature(); attributeFeature && attributeFeature->Parent()) {
            // An attribute still under the deleted feature needs no Unplace, as that whole list is
            // cleared after the loop. One under another parent must leave that list first. One
            // already at the top level is not moved at all.
            if (attributeFeature->Parent() != feature)
                Unplace(attributeFeature);
            Place(attributeFeature, nullptr);
        }
    }
    feature->subFeatures_.clear();
    feature->owned_.clear();
    // Here the deleted feature is itself an attribute's feature. The attribute object may outlive
    // it in a caller's hands, so it is marked deleted, and its owner must drop it or would go on
    // listing it.
    if (feature->attribute_) {
        auto attribute = feature->attribute_;
        attribute->deleted_ = true;
        if (auto owner = attribute->Owner())
            std::erase(owner->owned_, attribute);
        attribute->owner_.reset();
    }
    if (feature->component_)
        std::erase(components_, feature->component_);
    names_.erase(upper(feature->name_));
    ids_.erase(feature->id_);
    // From here on the feature no longer counts as the document's, so a second delete, a rename or
    // a reference to it is refused. The selection is pruned after this step.
    feature->document_.reset();
    PruneSelection();
    GeometryChanged();
    return true;
}

// --- attributes ---

std::shared_ptr<SimAttribute> SimModelDoc::AddAttribute(std::shared_ptr<const SwDefinitionData> definition,
                                                        const std::shared_ptr<SimFeature>& owner,
                                                        const std::string& name, int id)
{
    // The feature behind a component takes no attribute features under it, so in that case the new
    // one goes to the top level while the ownership is still recorded.
    const bool underOwner = owner && !owner->component_;
    auto attribute = AddAttributeFeature(std::move(definition), underOwner ? owner : nullptr, name, id);
    if (attribute && owner)
        SetAttributeOwner(attribute, owner);
    return attribute;
}

std::shared_ptr<SimAttribute> SimModelDoc::AddAttributeFeature(std::shared_ptr<const SwDefinitionData> definition,
                                                               const std::shared_ptr<SimFeature>& parent,
                                                               const std::string& name, int id)
{
    auto feature = AddFeature(kSwAttributeFeatureType, name, parent, id);
    if (!feature)
        return nullptr;
    auto attribute = std::make_shared<SimAttribute>(std::move(definition), runtime_);
    // The tie is set both ways: the tree finds an attribute through its feature, and DeleteFeature
    // finds the feature through the attribute.
    attribute->feature_ = feature;
    feature->attribute_ = attribute;
    return attribute;
}

// Expects an owner that is not null and an attribute without one: the list of an earlier owner is
// not touched.
void SimModelDoc::SetAttributeOwner(const std::shared_ptr<SimAttribute>& attribute,
                                    const std::shared_ptr<SimFeature>& owner)
{
    attribute->owner_ = owner;
    owner->owned_.push_back(attribute);
}

// A feature's own attribute comes before those beneath it, and sub-features follow in list order,
// without the walk's rule that sketches go first.
void SimModelDoc::CollectAttributes(const std::vector<std::shared_ptr<SimFeature>>& level,
                                    std::vector<std::shared_ptr<SimAttribute>>& out) const
{
    for (const auto& feature : level) {
        if (feature->attribute_)
            out.push_back(feature->attribute_);
        CollectAttributes(feature->subFeatures_, out);
    }
}

std::vector<std::shared_ptr<SimAttribute>> SimModelDoc::Attributes() const
{
    std::vector<std::shared_ptr<SimAttribute>> attributes;
    CollectAttributes(features_, attributes);
    return attributes;
}

// --- components ---

std::shared_ptr<SimSwComponent> SimModelDoc::AddNamedComponent(const std::string& name, const std::string& path,
                                                             const std::string& configuration, int id)
{
    if (type_ != swDocASSEMBLY)
        return nullptr;
    auto feature = AddFeature(kSwReferenceFeatureType, name, nullptr, id);
    if (!feature)
        return nullptr;
    auto component = std::make_shared<SimSwComponent>(path, configuration.empty() ? kSwDefaultConfiguration : configuration);
    component->feature_ = feature;
    feature->component_ = component;
    components_.push_back(component);
    // Later instances of the same file number on from the highest one read.
    const std::string::size_type dash = name.rfind('-');
    int instance = 0;
    constexpr int kHighestInstance = 1000000000;  // a number beyond leaves the next ones no room
    // The name "Board-7" raises the count for "BOARD" to at least 7, so the next added instance is
    // "Board-8". The last dash counts: "Main-Board-2" belongs to "MAIN-BOARD". A name without a
    // dash, or with no positive number after it, leaves the counts alone.
    if (dash != std::string::npos && rtl::TryStrToInt(name.substr(dash + 1), instance) && instance > 0 &&
        instance < kHighestInstance) {
        int& last = lastInstance_[upper(name.substr(0, dash))];
        last = std::max(last, instance);
    }
    return component;
}

std::shared_ptr<SimSwComponent> SimModelDoc::AddComponentOf(const std::string& path, const std::string& configuration,
                                                          double x, double y, double z, int id)
{
    std::string base = rtl::ExtractFileName(path);
    base = base.substr(0, base.size() - rtl::ExtractFileExt(base).size());
    // The reference stays good although AddNamedComponent may insert into the same map, since
    // inserting into a std::map moves no entries.
    int& last = lastInstance_[upper(base)];
    std::string name;
    // The count only goes up: after "Board-2" is deleted the next instance is still "Board-3". The
    // loop passes over numbers whose name another feature has taken.
    do
        name = base + "-" + std::to_string(++last);
    while (NameUsed(name));
    auto component = AddNamedComponent(name, path, configuration, id);
    if (component) {
        SwTransform transform = IdentityTransform();
        // Elements 9 to 11 hold the position; the rest stays as in the identity, so the component
        // is not rotated.
        transform[9] = x;
        transform[10] = y;
        transform[11] = z;
        component->SetTransform(transform);
    }
    return component;
}

// Goes down through the components' documents, skipping components without one. It ends only
// because no document holds itself, which AddComponent4 upholds for what it adds.
bool SimModelDoc::Contains(const SimModelDoc& other) const
{
    if (this == &other)
        return true;
    return std::any_of(components_.begin(), components_.end(), [&](const auto& component) {
        return component->Model() && component->Model()->Contains(other);
    });
}

std::shared_ptr<IComponent2> SimAssemblyDoc::AddComponent4(const std::string& fileName, const std::string& configuration,
                                                           double x, double y, double z)
{
    if (Runtime()->Faults().Refused("IAssemblyDoc.AddComponent4"))
        return nullptr;
    auto application = Application();
    if (!application)
        return nullptr;
    auto model = application->ComponentDocument(fileName);
    // Refuses the assembly itself and any document that already holds it: if B holds A, then B
    // can't be added to A. Without this the nesting would form a loop and Contains would not
    // return.
    if (!model || model->Contains(*this))
        return nullptr;
    // The name comes from the path of the document found, which need not be spelled like fileName.
    auto component = AddComponentOf(model->Path(), configuration, x, y, z);
    if (component)
        component->SetModel(model);
    return component;
}

// Selected objects of other kinds, and entries whose object is gone, are passed over; the order of
// the selection is kept.
std::vector<std::shared_ptr<SimSwComponent>> SimAssemblyDoc::SelectedComponents() const
{
    std::vector<std::shared_ptr<SimSwComponent>> selected;
    for (const SwSelection& entry : Selection()) {
        if (auto component = std::dynamic_pointer_cast<SimSwComponent>(entry.Object()))
            selected.push_back(component);
    }
    return selected;
}

void SimAssemblyDoc::FixComponent()
{
    Runtime()->Faults().Check("IAssemblyDoc.FixComponent");
    for (const auto& component : SelectedComponents())
        component->SetFixed(true);
}

bool SimAssemblyDoc::CompConfigProperties4(int suppression, int solving, bool visible, bool featureDetails,
                                           const std::string& configuration, bool excludeFromBom)
{
    if (Runtime()->Faults().Refused("IAssemblyDoc.CompConfigProperties4"))
        return false;
    const auto selected = SelectedComponents();
    if (selected.empty())
        return false;
    // An empty configuration leaves each component in its own.
    for (const auto& component : selected) {
        // Each selected component is checked before the call is recorded, so a single one without
        // a document or without that configuration refuses the call for them all.
        if (!configuration.empty() &&
            (!component->Model() || component->Model()->ConfigurationNamed(configuration).empty()))
            return false;
    }
    // What these settings change is not kept: the call is recorded.
    Runtime()->Call("CompConfigProperties4(" + std::to_string(suppression) + ", " + std::to_string(solving) + ", " +
                    (visible ? "true" : "false") + ", " + (featureDetails ? "true" : "false") + ", " + configuration +
                    ", " + (excludeFromBom ? "true" : "false") + ") " + selected.front()->Name2());
    return true;
}

}  // namespace sim
