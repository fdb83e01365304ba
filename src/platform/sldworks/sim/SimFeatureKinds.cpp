/*
 * Builds the feature object for a type string and implements how features hand out their
 * definitions and take them back. For an extrusion, a caller gets a data object from
 * GetDefinition, opens it with AccessSelections, edits it and passes it to ModifyDefinition, which
 * checks it against the feature and the model before storing it. Data objects hold copied values
 * and a weak pointer to their feature, so edits stay private until accepted and a kept definition
 * does not keep its feature alive. Faults set in the document's runtime can make these calls fail.
 */
#include "platform/sldworks/sim/SimFeatureKinds.h"

#include <algorithm>

#include "platform/sldworks/sim/SimLinearPattern.h"
#include "platform/sldworks/sim/SimModelDoc.h"

namespace sim {

// MakeSimFeature picks SimSolidFeature by this exact, case-sensitive match; a type left out here
// gets an object that cannot hold an extrude or revolve definition.
bool IsSolidFeatureType(const std::string& type)
{
    return type == kSwExtrusionFeatureType || type == kSwBossFeatureType || type == kSwCutFeatureType ||
           type == "BossThin" || type == kSwRevolutionFeatureType;
}

// An unknown type is no error: it falls through to a plain SimFeature, so the result is never
// null. A caller that needs a derived kind has to cast and test.
std::shared_ptr<SimFeature> MakeSimFeature(int id, const std::string& type, const std::string& name)
{
    if (type == kSwSketchFeatureType)
        return std::make_shared<SimSketch>(id, type, name);
    if (type == kSwPlaneFeatureType)
        return std::make_shared<SimRefPlane>(id, type, name);
    if (IsSolidFeatureType(type))
        return std::make_shared<SimSolidFeature>(id, type, name);
    if (type == kSwCoordSysFeatureType)
        return std::make_shared<SimCoordinateSystem>(id, type, name);
    if (type == kSwFolderFeatureType)
        return std::make_shared<SimFolder>(id, type, name);
    if (type == kSwLinearPatternFeatureType)
        return std::make_shared<SimLinearPattern>(id, type, name);
    return std::make_shared<SimFeature>(id, type, name);
}

// --- planes ---

std::shared_ptr<IMathTransform> SimRefPlane::Transform()
{
    return std::make_shared<SimMathTransform>(PlaneTransformOf(frame_));
}

// Records only how the plane was made. frame_ stays as it is, so the position has to be set
// separately through SetFrame.
void SimRefPlane::SetOffset(SwEntityRef from, double distance, bool flipped)
{
    offsetFrom_ = std::move(from);
    offsetDistance_ = distance;
    offsetFlipped_ = flipped;
}

// --- solid features ---

std::shared_ptr<SimSketch> SimSolidFeature::Sketch() const
{
    for (const auto& sub : SubFeatures()) {
        if (auto sketch = std::dynamic_pointer_cast<SimSketch>(sub))
            return sketch;
    }
    return nullptr;
}

// Null for a revolution or a feature added without a definition, since only extrude_ is offered.
// Otherwise each call gives a fresh copy that later changes to the feature do not reach.
std::shared_ptr<IDispatch> SimSolidFeature::GetDefinition()
{
    if (!extrude_)
        return nullptr;
    return std::make_shared<SimExtrudeData>(*extrude_, weak_from_this());
}

bool SimSolidFeature::ModifyDefinition(const std::shared_ptr<IDispatch>& definition,
                                       const std::shared_ptr<IModelDoc2>& model,
                                       const std::shared_ptr<IComponent2>& /*component*/)
{
    auto data = std::dynamic_pointer_cast<SimExtrudeData>(definition);
    auto document = Document();
    // The data must come from this very feature, not just from one of the same kind. The fault is
    // asked about last, so a call that is invalid anyway never gets that far.
    if (!data || !extrude_ || data->Feature().get() != this || SimDocOf(model) != document ||
        document->Runtime()->Faults().Refused("IFeature.ModifyDefinition"))
        return false;
    const SwExtrudeDefinition& changed = data->Definition();
    // Only blind directions need a positive depth, and Depth2 counts only with two directions.
    // With both ends blind, Depth1 0.01 and Depth2 0 are refused for two directions but accepted
    // when SingleDirection is true.
    const bool blind1 = changed.EndCondition1 == kSwEndBlind;
    const bool blind2 = changed.SingleDirection || changed.EndCondition2 == kSwEndBlind;
    if ((blind1 && changed.Depth1 <= 0) || (blind2 && !changed.SingleDirection && changed.Depth2 <= 0))
        return false;
    // Stored before GeometryChanged, so whatever reacts to that call finds the new definition. A
    // refused change has touched nothing.
    extrude_ = changed;
    document->GeometryChanged();
    return true;
}

bool SimExtrudeData::AccessSelections(const std::shared_ptr<IModelDoc2>& model,
                                      const std::shared_ptr<IComponent2>& /*component*/)
{
    auto feature = Feature();
    auto document = feature ? feature->Document() : nullptr;
    if (!document || SimDocOf(model) != document || document->Runtime()->Faults().Refused("IFeatureData.AccessSelections"))
        return false;
    // Opens the scope body calls below, which fail or return nothing until then;
    // ReleaseSelectionAccess closes them again. Depths and flags can be read and set without it.
    accessed_ = true;
    return true;
}

std::vector<std::shared_ptr<IBody2>> SimExtrudeData::GetFeatureScopeBodies()
{
    std::vector<std::shared_ptr<IBody2>> bodies;
    auto feature = Feature();
    auto document = feature ? feature->Document() : nullptr;
    if (!accessed_ || !document)
        return bodies;
    // Walks the document's bodies rather than the stored ids, so the result follows document order
    // and an id without a body drops out. Bodies that share a founder are all returned.
    for (const auto& body : document->Bodies()) {
        auto founder = body->Founder();
        if (founder && std::count(definition_.ScopeBodies.begin(), definition_.ScopeBodies.end(), founder->Id()))
            bodies.push_back(body);
    }
    return bodies;
}

bool SimExtrudeData::SetFeatureScopeBodies(const std::vector<std::shared_ptr<IBody2>>& bodies)
{
    auto feature = Feature();
    if (!accessed_ || !feature)
        return false;
    // Ids are gathered aside so that one null or foreign body rejects the whole list and leaves
    // the old scope in place. An empty list is accepted and clears the scope.
    std::vector<int> ids;
    for (const auto& body : bodies) {
        auto own = std::dynamic_pointer_cast<SimBody>(body);
        auto founder = own ? own->Founder() : nullptr;
        if (!founder || founder->Document() != feature->Document())
            return false;
        ids.push_back(founder->Id());
    }
    definition_.ScopeBodies = std::move(ids);
    return true;
}

// --- coordinate systems ---

std::shared_ptr<IDispatch> SimCoordinateSystem::GetDefinition()
{
    if (auto document = Document())
        document->Runtime()->Faults().Check("IFeature.GetDefinition", FeatureName());
    return std::make_shared<SimCoordinateSystemData>(transform_, weak_from_this());
}

bool SimCoordinateSystem::ModifyDefinition(const std::shared_ptr<IDispatch>& definition,
                                           const std::shared_ptr<IModelDoc2>& model,
                                           const std::shared_ptr<IComponent2>& /*component*/)
{
    // The definition offers nothing to change: giving it back succeeds and keeps the transform.
    auto data = std::dynamic_pointer_cast<SimCoordinateSystemData>(definition);
    auto document = Document();
    if (!document)
        return false;
    // Recorded before the checks, so refused attempts show up in the runtime's calls too.
    document->Runtime()->Call("IFeature.ModifyDefinition " + FeatureName());
    return data && data->Feature().get() == this && SimDocOf(model) == document &&
           !document->Runtime()->Faults().Refused("IFeature.ModifyDefinition");
}

// Keeps no access flag, unlike the extrusion's data: the result only reports whether access is
// granted, and Transform works either way.
bool SimCoordinateSystemData::AccessSelections(const std::shared_ptr<IModelDoc2>& model,
                                               const std::shared_ptr<IComponent2>& /*component*/)
{
    auto feature = Feature();
    auto document = feature ? feature->Document() : nullptr;
    return document && SimDocOf(model) == document && !document->Runtime()->Faults().Refused("IFeatureData.AccessSelections");
}

void SimCoordinateSystemData::ReleaseSelectionAccess()
{
    if (auto feature = Feature(); feature && feature->Document())
        feature->Document()->Runtime()->Call("ICoordinateSystemFeatureData.ReleaseSelectionAccess " + feature->FeatureName());
}

// Gives the transform as it was when the definition was handed out; a later SetTransform on the
// feature does not show here.
std::shared_ptr<IMathTransform> SimCoordinateSystemData::Transform()
{
    return std::make_shared<SimMathTransform>(transform_);
}

// --- folders ---

std::vector<std::shared_ptr<SimFeature>> SimFolder::Members() const
{
    std::vector<std::shared_ptr<SimFeature>> members;
    for (const auto& member : members_) {
        // Members are held weakly, so those already destroyed are skipped and the rest keep their
        // order.
        if (auto feature = member.lock())
            members.push_back(feature);
    }
    return members;
}

}  // namespace sim
