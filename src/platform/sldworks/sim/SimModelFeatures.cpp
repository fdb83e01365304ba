// Features the feature manager and the model make, folders, reordering and suppression.
#include <algorithm>
#include <unordered_map>

#include "platform/sldworks/sim/SimModelDoc.h"
#include "rtl/Strings.h"

namespace sim {

namespace {

bool isFolder(const std::shared_ptr<SimFeature>& feature)
{
    return std::dynamic_pointer_cast<SimFolder>(feature) != nullptr;
}

// Walks depth first from `feature`, which is added first itself, up through parents or down
// through children. `out` doubles as the list of visited features, so one reached by two routes is
// added once and a loop of links would still end.
void collectWith(const std::shared_ptr<SimFeature>& feature, bool up, std::vector<std::shared_ptr<SimFeature>>& out)
{
    if (std::find(out.begin(), out.end(), feature) != out.end())
        return;
    out.push_back(feature);
    for (const auto& next : up ? feature->Parents() : feature->Children())
        collectWith(next, up, out);
}

}  // namespace

// --- solid features ---

bool SimModelDoc::HasSolid() const
{
    // Cuts do not count, since they need material to work on. Suppression is not looked at, so a
    // suppressed solid still makes this true.
    return std::any_of(features_.begin(), features_.end(), [](const auto& feature) {
        return IsSolidFeatureType(feature->Type()) && feature->Type() != kSwCutFeatureType;
    });
}

// The active sketch comes first, then the first sketch in the selection. The search stops there:
// if that sketch fails the checks below, the result is null even when a usable one is selected
// after it.
std::shared_ptr<SimSketch> SimModelDoc::SketchForFeature()
{
    auto sketch = ActiveSketch();
    for (auto it = selection_.begin(); !sketch && it != selection_.end(); ++it)
        sketch = std::dynamic_pointer_cast<SimSketch>(it->Object());
    // A sketch another feature absorbed already makes no second one.
    if (!sketch || sketch->Document().get() != this || sketch->Parent())
        return nullptr;
    return sketch;
}

// Expects a sketch that SketchForFeature accepted: not null, of this document and without a
// parent. The caller sets the definition on the returned feature, which is early enough because
// faces are built later, when EnsureGeometry is next called.
std::shared_ptr<SimSolidFeature> SimModelDoc::AddSolidFeature(const std::string& type, const std::string& nameBase,
                                                              const std::shared_ptr<SimSketch>& sketch)
{
    if (ActiveSketch() == sketch)
        CloseSketch();
    auto feature = std::dynamic_pointer_cast<SimSolidFeature>(AddFeature(type, FreeName(nameBase)));
    // A folder's members are top-level features, so the sketch leaves its folder before it goes
    // under the new feature; otherwise the folder would still list it.
    LeaveFolder(sketch);
    Unplace(sketch);
    Place(sketch, feature);
    Link(sketch, feature);
    ClearSelection();
    // A new solid comes after the ones built: only it needs building.
    GeometryGrown();
    return feature;
}

std::shared_ptr<SimFeature> SimModelDoc::CreateExtrusion(const SwExtrudeDefinition& definition)
{
    auto sketch = SketchForFeature();
    if (!sketch || sketch->Contours().Closed == 0)
        return nullptr;
    // HasSolid is asked before the feature is added, so the first solid gets the extrusion type
    // and later ones the boss type.
    auto feature = AddSolidFeature(HasSolid() ? kSwBossFeatureType : kSwExtrusionFeatureType, "Boss-Extrude", sketch);
    feature->SetExtrude(definition);
    return feature;
}

std::shared_ptr<SimFeature> SimModelDoc::CreateCut(const SwExtrudeDefinition& definition)
{
    auto sketch = SketchForFeature();
    // Refusing here, before anything is added, leaves the sketch and the selection as they were.
    if (!sketch || sketch->Contours().Closed == 0 || !HasSolid())
        return nullptr;
    auto feature = AddSolidFeature(kSwCutFeatureType, "Cut-Extrude", sketch);
    feature->SetExtrude(definition);
    return feature;
}

std::shared_ptr<SimFeature> SimModelDoc::CreateRevolution(const SwRevolveDefinition& angles)
{
    auto sketch = SketchForFeature();
    if (!sketch || sketch->Contours().Closed == 0)
        return nullptr;
    // The axis: a line of that sketch selected with the revolve-axis mark.
    std::shared_ptr<SimSketchLine> axis;
    // Both the mark and the owning sketch have to match, so a line selected for another purpose or
    // from another sketch is passed over. The first match wins.
    for (const SwSelection& entry : selection_) {
        auto line = std::dynamic_pointer_cast<SimSketchLine>(entry.Object());
        if (line && entry.Mark == kSwMarkRevolveAxis && line->Sketch() == sketch) {
            axis = line;
            break;
        }
    }
    if (!axis)
        return nullptr;
    // Works on a copy, because the axis ends in the caller's angles are replaced by the line's two
    // points.
    SwRevolveDefinition definition = angles;
    definition.AxisFrom = axis->Data().Points[0];
    definition.AxisTo = axis->Data().Points[1];
    auto feature = AddSolidFeature(kSwRevolutionFeatureType, "Revolve", sketch);
    feature->SetRevolve(definition);
    return feature;
}

// --- reference geometry ---

std::shared_ptr<SimRefPlane> SimModelDoc::AddPlane(const std::string& name, const SwFrame& frame, int id)
{
    auto plane = std::dynamic_pointer_cast<SimRefPlane>(AddFeature(kSwPlaneFeatureType, name, nullptr, id));
    if (plane)
        plane->SetFrame(frame);
    return plane;
}

// Takes the first selected entry that can serve as a base, either a plane of this document or a
// flat face that is still current, and skips the others. Null when none fits.
std::shared_ptr<SimRefPlane> SimModelDoc::CreateOffsetPlane(double distance, bool flip)
{
    for (const SwSelection& entry : selection_) {
        SwFrame base;
        SwEntityRef from;
        if (auto plane = std::dynamic_pointer_cast<SimRefPlane>(entry.Object()); plane && plane->Document().get() == this) {
            base = plane->Frame();
            from.Feature = plane;
        } else if (auto face = std::dynamic_pointer_cast<SimFace>(entry.Object()); face && face->Current() && face->Planar()) {
            base = FrameWithNormal(face->NormalVector(), face->Distance());
            // A face is remembered by feature and index rather than by pointer. BuildPrism numbers
            // the faces the same way on each build, caps first and then the sides.
            from = {face->Feature(), face->Index()};
        } else {
            continue;
        }
        // `flip` just turns the sign of the shift: 0.02 flipped moves the frame by -0.02.
        // SetOffset still gets the distance and the flag apart, as they were given.
        auto made = AddPlane(FreeName("Plane"), base.Shifted(flip ? -distance : distance));
        made->SetOffset(from, distance, flip);
        Link(from.Feature.lock(), made);
        // This empties the list the loop is running over, so the return has to follow at once.
        ClearSelection();
        return made;
    }
    return nullptr;
}

std::shared_ptr<IRefPlane> SimModelDoc::CreatePlaneAtOffset3(double distance, bool flip, bool /*autoSize*/)
{
    if (runtime_->Faults().Refused("IModelDoc2.CreatePlaneAtOffset3"))
        return nullptr;
    return CreateOffsetPlane(distance, flip);
}

void SimModelDoc::BlankRefGeom()
{
    // Selected objects other than planes are passed over, and the selection itself is kept.
    for (const SwSelection& entry : selection_) {
        if (auto plane = std::dynamic_pointer_cast<SimRefPlane>(entry.Object()))
            plane->SetHidden(true);
    }
}

std::shared_ptr<SimCoordinateSystem> SimModelDoc::AddCoordinateSystem(const std::string& name,
                                                                      const SwTransform& transform)
{
    auto system = std::dynamic_pointer_cast<SimCoordinateSystem>(AddFeature(kSwCoordSysFeatureType, name));
    if (system)
        system->SetTransform(transform);
    return system;
}

// --- folders and order ---

void SimModelDoc::SetTopLevelOrder(std::vector<std::shared_ptr<SimFeature>> order)
{
    TreeChanged();
    features_ = std::move(order);
    // index_ has to equal the position in features_: JoinFolder, SetFolderMembers and the sort in
    // InsertFolder read it instead of searching.
    for (std::size_t i = 0; i < features_.size(); ++i)
        features_[i]->index_ = i;
}

void SimModelDoc::LeaveFolder(const std::shared_ptr<SimFeature>& feature)
{
    // The folder is fetched first because the next line drops the link to it. Members that have
    // expired are swept out along with the feature.
    auto folder = std::dynamic_pointer_cast<SimFolder>(feature->Folder());
    feature->folder_.reset();
    if (folder)
        std::erase_if(folder->members_, [&](const auto& member) { return member.expired() || member.lock() == feature; });
}

// Makes the member list again from features_: the unbroken run after the folder whose features
// point to it. The top-level order must therefore be final before the call. With a folder at index
// 3, joining the feature at 4 lists one member, and then joining the one at 5 lists both. A target
// that is no folder changes nothing.
void SimModelDoc::JoinFolder(const std::shared_ptr<SimFeature>& feature, const std::shared_ptr<SimFeature>& folder)
{
    auto own = std::dynamic_pointer_cast<SimFolder>(folder);
    if (!own)
        return;
    feature->folder_ = own;
    // Members in the order of the walk: the run after the folder.
    own->members_.clear();
    for (std::size_t i = own->index_ + 1; i < features_.size() && features_[i]->Folder() == own; ++i)
        own->members_.push_back(features_[i]);
}

// Makes members of features that already stand right after the folder, without moving them. For a
// folder at index 2, two members must be the features at 3 and 4 in that order, neither a folder
// nor in one. The checks finish before the first join, so false leaves the tree unchanged. An
// empty list is accepted and changes nothing.
bool SimModelDoc::SetFolderMembers(const std::shared_ptr<SimFeature>& folder,
                                   const std::vector<std::shared_ptr<SimFeature>>& members)
{
    if (!isFolder(folder) || folder->Parent() || folder->Document().get() != this)
        return false;
    for (std::size_t i = 0; i < members.size(); ++i) {
        const std::size_t at = folder->index_ + 1 + i;
        if (at >= features_.size() || features_[at] != members[i] || isFolder(members[i]) || members[i]->Folder())
            return false;
    }
    for (const auto& member : members)
        JoinFolder(member, folder);
    return true;
}

// True when each moved feature still comes after what it is built on and before what is built on
// it. Testing the moved ones is enough while the rest keep their order among themselves, as
// InsertFolder and Reorder see to. `order` must hold the top-level owner of each related feature,
// because place.at throws for a missing one.
bool SimModelDoc::OrderKeepsDependencies(const std::vector<std::shared_ptr<SimFeature>>& order,
                                         const std::vector<std::shared_ptr<SimFeature>>& moved) const
{
    std::unordered_map<const SimFeature*, std::size_t> place;
    for (std::size_t i = 0; i < order.size(); ++i)
        place[order[i].get()] = i;
    auto placeOf = [&](const std::shared_ptr<SimFeature>& feature) { return place.at(TopLevelOf(feature).get()); };
    std::vector<std::shared_ptr<SimFeature>> pending(moved.begin(), moved.end());
    while (!pending.empty()) {
        const auto feature = pending.back();
        pending.pop_back();
        const std::size_t at = placeOf(feature);
        for (const auto& parent : feature->Parents()) {
            // Equal places pass: a sketch under an extrusion shares the extrusion's place, though
            // one is built on the other.
            if (placeOf(parent) > at)
                return false;
        }
        for (const auto& child : feature->Children()) {
            if (placeOf(child) < at)
                return false;
        }
        // Sub-features travel with their owner, so their links count too: a sketch that depends on
        // a plane keeps its extrusion behind that plane.
        pending.insert(pending.end(), feature->SubFeatures().begin(), feature->SubFeatures().end());
    }
    return true;
}

std::shared_ptr<SimFeature> SimModelDoc::InsertFolder(int type)
{
    std::vector<std::shared_ptr<SimFeature>> picked;
    for (const SwSelection& entry : selection_) {
        auto feature = std::dynamic_pointer_cast<SimFeature>(entry.Object());
        if (feature && feature->Document().get() == this && !feature->Parent() && !feature->Folder() &&
            !isFolder(feature) && std::find(picked.begin(), picked.end(), feature) == picked.end())
            picked.push_back(feature);
    }
    // The selection can be in any order. Sorting makes front() the earliest feature and keeps the
    // members in tree order.
    std::sort(picked.begin(), picked.end(), [](const auto& a, const auto& b) { return a->index_ < b->index_; });
    if (type == kSwFeatureTreeFolderEmptyBefore) {
        auto folder = AddFeature(kSwFolderFeatureType, FreeName("Folder"));
        if (!picked.empty()) {
            Unplace(folder);
            PlaceAt(folder, picked.front()->index_);
        }
        return folder;
    }
    if (type != kSwFeatureTreeFolderContaining || picked.empty())
        return nullptr;
    // The folder takes the first member's place; the others follow it in their order.
    std::vector<std::shared_ptr<SimFeature>> order;
    // `first` counts the unpicked features before the first picked one. From A B C D E with B and
    // D picked, `order` becomes A C E and `first` is 1, which gives A B D C E; the folder then
    // goes in at 1, ahead of B.
    std::size_t first = 0;
    for (const auto& feature : features_) {
        if (feature == picked.front())
            first = order.size();
        if (std::find(picked.begin(), picked.end(), feature) == picked.end())
            order.push_back(feature);
    }
    std::vector<std::shared_ptr<SimFeature>> withMembers(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(first));
    withMembers.insert(withMembers.end(), picked.begin(), picked.end());
    withMembers.insert(withMembers.end(), order.begin() + static_cast<std::ptrdiff_t>(first), order.end());
    // In that example D moves ahead of C, so the folder is refused if D is built on C. Testing
    // before the folder is made leaves the tree as it was.
    if (!OrderKeepsDependencies(withMembers, picked))
        return nullptr;
    auto folder = AddFeature(kSwFolderFeatureType, FreeName("Folder"));
    withMembers.insert(withMembers.begin() + static_cast<std::ptrdiff_t>(first), folder);
    // Replaces the whole list, so the place AddFeature gave the folder does not matter. The joins
    // come after it because they read the new indexes.
    SetTopLevelOrder(std::move(withMembers));
    for (const auto& member : picked)
        JoinFolder(member, folder);
    GeometryChanged();
    return folder;
}

// Moves one top-level feature that is not a folder. The switch settles what it follows and which
// folder it joins; the new order is then built and checked on a copy, so false leaves the document
// unchanged. Moving to the end needs no target.
bool SimModelDoc::Reorder(const std::shared_ptr<SimFeature>& feature, const std::shared_ptr<SimFeature>& target,
                          int location)
{
    if (!feature || feature->Document().get() != this || feature->Parent() || isFolder(feature) || feature == target)
        return false;
    std::shared_ptr<SimFeature> joins;  // the folder the feature ends up in
    std::shared_ptr<SimFeature> after;  // the feature it ends up after; none: the end
    switch (location) {
        case kSwMoveToFolder: {
            auto folder = std::dynamic_pointer_cast<SimFolder>(target);
            if (!folder || folder->Document().get() != this)
                return false;
            auto members = folder->Members();
            // The feature is left out of `order` below, so it cannot be its own `after`. Moving B
            // into a folder of A and B gives A as `after`; moving a folder's sole member gives the
            // folder itself.
            std::erase(members, feature);
            after = members.empty() ? std::shared_ptr<SimFeature>(folder) : members.back();
            joins = folder;
            break;
        }
        case kSwMoveAfter: {
            if (!target || target->Document().get() != this || target->Parent())
                return false;
            after = target;
            if (auto folder = std::dynamic_pointer_cast<SimFolder>(target)) {
                // After a folder means past its last remaining member and outside it, so `joins`
                // stays empty.
                auto members = folder->Members();
                std::erase(members, feature);
                if (!members.empty())
                    after = members.back();
            } else {
                // A feature placed behind a member joins the same folder; otherwise it could split
                // the run that JoinFolder reads.
                joins = target->Folder();
            }
            break;
        }
        case kSwMoveToEnd: break;
        default: return false;
    }
    std::vector<std::shared_ptr<SimFeature>> order;
    for (const auto& other : features_) {
        if (other != feature)
            order.push_back(other);
    }
    auto at = after ? std::find(order.begin(), order.end(), after) + 1 : order.end();
    order.insert(at, feature);
    if (!OrderKeepsDependencies(order, {feature}))
        return false;
    LeaveFolder(feature);
    SetTopLevelOrder(std::move(order));
    if (joins)
        JoinFolder(feature, joins);
    GeometryChanged();
    return true;
}

// --- suppression ---

bool SimModelDoc::SetSuppression(const std::shared_ptr<SimFeature>& feature, int state, int configurationOption,
                                 const std::vector<std::string>& configurations)
{
    if (!feature || feature->Document().get() != this || state < kSwSuppressFeature || state > kSwUnSuppressDependent ||
        runtime_->Faults().Refused("IFeature.SetSuppression2", feature->FeatureName()))
        return false;
    std::vector<std::string> names;
    switch (configurationOption) {
        case kSwThisConfiguration: names = {activeConfiguration_}; break;
        case kSwAllConfiguration: names = configurations_; break;
        case kSwSpecifyConfiguration:
            for (const std::string& name : configurations) {
                // An unknown name fails the call before any feature is touched.
                if (std::none_of(configurations_.begin(), configurations_.end(),
                                 [&](const std::string& known) { return rtl::SameText(known, name); }))
                    return false;
                names.push_back(name);
            }
            break;
        default: return false;
    }
    // What is built on a suppressed feature goes with it; an unsuppressed feature needs what it is built on.
    std::vector<std::shared_ptr<SimFeature>> affected;
    // Suppressing walks down, unsuppressing walks up, and the dependent state does both.
    if (state != kSwSuppressFeature)
        collectWith(feature, true, affected);
    if (state != kSwUnSuppressFeature) {
        // The downward walk needs a list of its own. collectWith takes what is in `out` as
        // visited, and `feature` may already be in `affected`, where the walk would end at its
        // first step.
        std::vector<std::shared_ptr<SimFeature>> dependants;
        collectWith(feature, false, dependants);
        for (const auto& dependant : dependants) {
            if (std::find(affected.begin(), affected.end(), dependant) == affected.end())
                affected.push_back(dependant);
        }
    }
    for (const auto& each : affected) {
        for (const std::string& name : names) {
            if (state == kSwSuppressFeature)
                each->suppressedIn_.insert(rtl::UpperCase(name));
            else
                each->suppressedIn_.erase(rtl::UpperCase(name));
        }
    }
    // Suppression can change solids that are already built, so marking the geometry as grown would
    // not be enough.
    GeometryChanged();
    return true;
}

}  // namespace sim
