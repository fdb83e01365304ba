#pragma once
// The kinds of simulated feature with data of their own: reference planes, solid features (extrusions,
// cuts, revolutions) with their definitions, coordinate systems and folders.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/sldworks/SldWorks.h"
#include "platform/sldworks/sim/SimFeature.h"
#include "platform/sldworks/sim/SimSketch.h"
#include "platform/sldworks/sim/SwGeometry.h"

namespace sim {

class SimRefPlane : public SimFeature, public IRefPlane {
public:
    using SimFeature::SimFeature;
    std::shared_ptr<IDispatch> GetSpecificFeature2() override { return shared_from_this(); }
    std::shared_ptr<IMathTransform> Transform() override;

    const SwFrame& Frame() const { return frame_; }
    void SetFrame(const SwFrame& frame) { frame_ = frame; }
    bool Hidden() const { return hidden_; }
    void SetHidden(bool hidden) { hidden_ = hidden; }
    // An offset plane: what it was made from, at which distance, flipped or not.
    const std::optional<SwEntityRef>& OffsetFrom() const { return offsetFrom_; }
    double OffsetDistance() const { return offsetDistance_; }
    bool OffsetFlipped() const { return offsetFlipped_; }
    void SetOffset(SwEntityRef from, double distance, bool flipped);

private:
    SwFrame frame_;
    bool hidden_ = false;
    std::optional<SwEntityRef> offsetFrom_;
    double offsetDistance_ = 0;
    bool offsetFlipped_ = false;
};

// An extrusion's or cut's definition. Depths are blind depths; a cut through all takes its extent
// from the body it cuts. ScopeBodies names bodies by the id of the feature that started them.
struct SwExtrudeDefinition {
    bool SingleDirection = true;
    bool Reverse = false;
    int EndCondition1 = kSwEndBlind;
    int EndCondition2 = kSwEndBlind;
    double Depth1 = 0;
    double Depth2 = 0;
    bool Merge = true;
    bool FeatureScope = true;
    bool AutoSelect = true;
    int StartCondition = kSwStartSketchPlane;
    double StartOffset = 0;
    bool FlipStartOffset = false;
    std::vector<int> ScopeBodies;
    bool operator==(const SwExtrudeDefinition&) const = default;
};

// A revolution: about the axis line (sketch coordinates) through the angles (radians).
struct SwRevolveDefinition {
    bool SingleDirection = true;
    bool Reverse = false;
    double Angle1 = 0;
    double Angle2 = 0;
    SwPoint AxisFrom;
    SwPoint AxisTo;
    bool operator==(const SwRevolveDefinition&) const = default;
};

// "Extrusion", "Boss", "Cut", "BossThin", "Revolution". A solid feature made by the feature manager has
// its definition; one added without (as tests and benchmarks add features) has none and no faces.
class SimSolidFeature : public SimFeature {
public:
    using SimFeature::SimFeature;
    std::shared_ptr<IDispatch> GetDefinition() override;
    bool ModifyDefinition(const std::shared_ptr<IDispatch>& definition, const std::shared_ptr<IModelDoc2>& model,
                          const std::shared_ptr<IComponent2>& component) override;

    const std::optional<SwExtrudeDefinition>& Extrude() const { return extrude_; }
    void SetExtrude(const SwExtrudeDefinition& definition) { extrude_ = definition; }
    const std::optional<SwRevolveDefinition>& Revolve() const { return revolve_; }
    void SetRevolve(const SwRevolveDefinition& definition) { revolve_ = definition; }
    bool IsCut() const { return Type() == kSwCutFeatureType; }
    // The sketch it was made from: its first "ProfileFeature" sub-feature.
    std::shared_ptr<SimSketch> Sketch() const;

private:
    std::optional<SwExtrudeDefinition> extrude_;
    std::optional<SwRevolveDefinition> revolve_;
};

// A copy of an extrusion's definition, handed out by GetDefinition and taken back by ModifyDefinition.
class SimExtrudeData : public IExtrudeFeatureData2 {
public:
    SimExtrudeData(SwExtrudeDefinition definition, std::weak_ptr<SimFeature> feature)
        : definition_(std::move(definition)), feature_(std::move(feature))
    {
    }
    bool AccessSelections(const std::shared_ptr<IModelDoc2>& model, const std::shared_ptr<IComponent2>& component) override;
    void ReleaseSelectionAccess() override { accessed_ = false; }
    double GetDepth(bool forward) override { return forward ? definition_.Depth1 : definition_.Depth2; }
    void SetDepth(bool forward, double depth) override { (forward ? definition_.Depth1 : definition_.Depth2) = depth; }
    int GetEndCondition(bool forward) override { return forward ? definition_.EndCondition1 : definition_.EndCondition2; }
    bool BothDirections() override { return !definition_.SingleDirection; }
    bool ReverseDirection() override { return definition_.Reverse; }
    bool Merge() override { return definition_.Merge; }
    int FromType() override { return definition_.StartCondition; }
    double FromOffsetDistance() override { return definition_.StartOffset; }
    bool FromOffsetReverse() override { return definition_.FlipStartOffset; }
    bool FeatureScope() override { return definition_.FeatureScope; }
    void SetFeatureScope(bool on) override { definition_.FeatureScope = on; }
    bool AutoSelect() override { return definition_.AutoSelect; }
    void SetAutoSelect(bool on) override { definition_.AutoSelect = on; }
    std::vector<std::shared_ptr<IBody2>> GetFeatureScopeBodies() override;
    bool SetFeatureScopeBodies(const std::vector<std::shared_ptr<IBody2>>& bodies) override;

    const SwExtrudeDefinition& Definition() const { return definition_; }
    std::shared_ptr<SimFeature> Feature() const { return feature_.lock(); }

private:
    SwExtrudeDefinition definition_;
    std::weak_ptr<SimFeature> feature_;
    bool accessed_ = false;
};

class SimCoordinateSystem : public SimFeature {
public:
    using SimFeature::SimFeature;
    // Faults: "IFeature.GetDefinition" (raises), narrowed by the feature's name; "IFeature.ModifyDefinition",
    // whose calls are recorded in the runtime's calls.
    std::shared_ptr<IDispatch> GetDefinition() override;
    bool ModifyDefinition(const std::shared_ptr<IDispatch>& definition, const std::shared_ptr<IModelDoc2>& model,
                          const std::shared_ptr<IComponent2>& component) override;

    const SwTransform& Transform() const { return transform_; }
    void SetTransform(const SwTransform& transform) { transform_ = transform; }

private:
    SwTransform transform_ = IdentityTransform();
};

class SimCoordinateSystemData : public ICoordinateSystemFeatureData {
public:
    SimCoordinateSystemData(const SwTransform& transform, std::weak_ptr<SimFeature> feature)
        : transform_(transform), feature_(std::move(feature))
    {
    }
    bool AccessSelections(const std::shared_ptr<IModelDoc2>& model, const std::shared_ptr<IComponent2>& component) override;
    // Faults: "IFeatureData.AccessSelections". Releasing is recorded in the runtime's calls.
    void ReleaseSelectionAccess() override;
    std::shared_ptr<IMathTransform> Transform() override;
    std::shared_ptr<SimFeature> Feature() const { return feature_.lock(); }

private:
    SwTransform transform_;
    std::weak_ptr<SimFeature> feature_;
};

// A folder of the feature tree: its members follow it directly at the top level.
class SimFolder : public SimFeature {
public:
    using SimFeature::SimFeature;
    std::vector<std::shared_ptr<SimFeature>> Members() const;

private:
    friend class SimModelDoc;
    std::vector<std::weak_ptr<SimFeature>> members_;
};

// A feature of the kind the type names.
std::shared_ptr<SimFeature> MakeSimFeature(int id, const std::string& type, const std::string& name);
bool IsSolidFeatureType(const std::string& type);

}  // namespace sim
