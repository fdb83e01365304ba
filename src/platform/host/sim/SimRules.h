/*
 * Models design rules as one template, SimRuleOf, that implements the settings shared by all rules
 * for whichever host interface it is given, with small classes on top that add a kind's own
 * values. Setters pass their assignment to Edit as a lambda instead of writing the field directly,
 * so a new setter should do the same. The template answers the geometry questions for a rule
 * without a place on the board; SimRoom overrides those answers because it has an outline and a
 * layer. NewRule creates the class that fits a kind.
 */
#pragma once
// Simulated design rules: every rule's kind, name, scopes and net and layer settings; rooms with their
// outline, height rules and clearance rules with their values.
#include <memory>
#include <string>
#include <vector>

#include "platform/host/PcbRules.h"
#include "platform/host/sim/SimObject.h"
#include "platform/host/sim/SimShapes.h"

namespace sim {

// The settings common to all rules, kept in one struct so that Data and SetData can hand them over
// together. The kind is not among them.
struct SimRuleData {
    std::string Name;
    std::string Comment;
    std::string Scope1;
    std::string Scope2;
    TNetScope NetScope = eNetScope_AnyNet;
    TRuleLayerKind LayerKind = eRuleLayerKind_SameLayer;

    // Compares all the fields, including ones added later.
    bool operator==(const SimRuleData&) const = default;
};

// A rule applies on every layer and occupies no area: its bounding rectangle is empty.
template <class Interface>
class SimRuleOf : public SimPrimitiveOf<Interface> {
public:
    // The kind is set by the constructor and has no setter, so a rule keeps it for life; SetData
    // does not touch it either.
    TRuleKind GetState_RuleKind() const override { return kind_; }
    std::string GetState_Name() const override { return data_.Name; }
    void SetState_Name(const std::string& name) override
    {
        // Edit comes from a base class that depends on the template parameter, so the compiler
        // finds it only through this->.
        this->Edit([&] { data_.Name = name; });
    }
    std::string GetState_Comment() const override { return data_.Comment; }
    void SetState_Comment(const std::string& comment) override
    {
        this->Edit([&] { data_.Comment = comment; });
    }
    std::string GetState_Scope1Expression() const override { return data_.Scope1; }
    void SetState_Scope1Expression(const std::string& expression) override
    {
        this->Edit([&] { data_.Scope1 = expression; });
    }
    std::string GetState_Scope2Expression() const override { return data_.Scope2; }
    void SetState_Scope2Expression(const std::string& expression) override
    {
        this->Edit([&] { data_.Scope2 = expression; });
    }
    TNetScope GetState_NetScope() const override { return data_.NetScope; }
    void SetState_NetScope(TNetScope scope) override
    {
        this->Edit([&] { data_.NetScope = scope; });
    }
    TRuleLayerKind GetState_LayerKind() const override { return data_.LayerKind; }
    void SetState_LayerKind(TRuleLayerKind kind) override
    {
        this->Edit([&] { data_.LayerKind = kind; });
    }

    TObjectId Kind() const override { return eRuleObject; }
    TCoordRect Bounds() const override { return TCoordRect{}; }
    // True for every layer except eV6_NoLayer, whatever layer the object itself holds.
    bool IsOnLayer(TV6_Layer layer) const override { return layer != eV6_NoLayer; }
    bool SpansLayers() const override { return true; }
    // Moving, turning and mirroring do nothing, since there is no shape to change. A derived rule
    // with geometry has to override all three along with Bounds, as SimRoom does.
    void Translate(TCoord, TCoord) override {}
    void Rotate(double, double, double) override {}
    void Reflect(double, double, double) override {}

    const SimRuleData& Data() const { return data_; }
    // Replaces all the settings within one Edit, where calling the separate setters would make one
    // Edit for each.
    void SetData(const SimRuleData& data)
    {
        this->Edit([&] { data_ = data; });
    }

protected:
    // Protected, so that a rule is created through a derived class that fixes its kind or passes
    // one on.
    explicit SimRuleOf(TRuleKind kind) : kind_(kind) {}

private:
    TRuleKind kind_;
    SimRuleData data_;
};

// A rule of a kind the simulation keeps no values for.
class SimRule : public SimRuleOf<IPCB_Rule> {
public:
    explicit SimRule(TRuleKind kind) : SimRuleOf(kind) {}
    static std::shared_ptr<SimRule> Create(TRuleKind kind) { return std::make_shared<SimRule>(kind); }
};

// A room lies on its layer only, and its bounding rectangle is its outline's.
class SimRoom : public SimRuleOf<IPCB_ConfinementConstraint> {
public:
    // A new room starts on the top layer. It needs a layer of its own because IsOnLayer below no
    // longer answers for all of them.
    SimRoom() : SimRuleOf(eRule_ConfinementConstraint) { state_.Layer = TopLayerValue(); }
    static std::shared_ptr<SimRoom> Create() { return std::make_shared<SimRoom>(); }

    TConfinementStyle GetState_Kind() const override { return style_; }
    void SetState_Kind(TConfinementStyle kind) override
    {
        Edit([&] { style_ = kind; });
    }
    int GetState_PointCount() const override { return outline_.Count(); }
    void SetState_PointCount(int count) override;
    TPolySegment GetState_Segments(int index) const override { return outline_.Get(index); }
    void SetState_Segments(int index, const TPolySegment& segment) override;

    TCoordRect Bounds() const override;
    // Names SimObject explicitly to step over SimRuleOf's version, which would put the room on
    // every layer.
    bool IsOnLayer(TV6_Layer layer) const override { return SimObject::IsOnLayer(layer); }
    bool SpansLayers() const override { return false; }
    void Translate(TCoord dx, TCoord dy) override;
    void Rotate(double cx, double cy, double degrees) override;
    void Reflect(double cx, double cy, double axisDegrees) override;

    const SimSegmentList& Outline() const { return outline_; }
    void SetOutline(const std::vector<TPolySegment>& segments);

private:
    TConfinementStyle style_ = eConfineIn;
    SimSegmentList outline_;
};

// The three heights are stored independently: no setter compares them, so a minimum above the
// maximum is kept as given. All start at 0, and a caller can set them in any order.
class SimHeightRule : public SimRuleOf<IPCB_MaxMinHeightConstraint> {
public:
    SimHeightRule() : SimRuleOf(eRule_MaxMinHeight) {}
    static std::shared_ptr<SimHeightRule> Create() { return std::make_shared<SimHeightRule>(); }

    TCoord GetState_MaxHeight() const override { return max_; }
    void SetState_MaxHeight(TCoord value) override
    {
        Edit([&] { max_ = value; });
    }
    TCoord GetState_PreferredHeight() const override { return preferred_; }
    void SetState_PreferredHeight(TCoord value) override
    {
        Edit([&] { preferred_ = value; });
    }
    TCoord GetState_MinHeight() const override { return min_; }
    void SetState_MinHeight(TCoord value) override
    {
        Edit([&] { min_ = value; });
    }

private:
    TCoord max_ = 0;
    TCoord preferred_ = 0;
    TCoord min_ = 0;
};

// Adds a single gap, which starts at 0 and is stored without a range check.
class SimClearanceRule : public SimRuleOf<IPCB_ClearanceConstraint> {
public:
    SimClearanceRule() : SimRuleOf(eRule_Clearance) {}
    static std::shared_ptr<SimClearanceRule> Create() { return std::make_shared<SimClearanceRule>(); }

    TCoord GetState_Gap() const override { return gap_; }
    void SetState_Gap(TCoord value) override
    {
        Edit([&] { gap_ = value; });
    }

private:
    TCoord gap_ = 0;
};

// A fresh rule of the kind, as its own class where the simulation keeps its values.
std::shared_ptr<SimObject> NewRule(TRuleKind kind);

}  // namespace sim
