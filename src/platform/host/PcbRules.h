#pragma once
// Design rules: board objects with a kind, a name and scope expressions. Rooms are confinement rules
// with an outline; height limits and clearances carry their values.
#include <string>

#include "platform/host/PcbPrimitives.h"

// The host's rule kinds that the system uses (the host numbers many more).
enum TRuleKind {
    eRule_Clearance = 0,
    eRule_ConfinementConstraint = 22,
    eRule_MaxMinHeight = 50,
    eRule_DifferentialPairsRouting = 51,
};

enum TNetScope { eNetScope_DifferentNetsOnly, eNetScope_SameNetOnly, eNetScope_AnyNet };
enum TRuleLayerKind { eRuleLayerKind_SameLayer, eRuleLayerKind_AdjacentLayer };

class IPCB_Rule : public IPCB_Primitive {
public:
    virtual TRuleKind GetState_RuleKind() const = 0;
    virtual std::string GetState_Name() const = 0;
    virtual void SetState_Name(const std::string& name) = 0;
    virtual std::string GetState_Comment() const = 0;
    virtual void SetState_Comment(const std::string& comment) = 0;
    virtual std::string GetState_Scope1Expression() const = 0;
    virtual void SetState_Scope1Expression(const std::string& expression) = 0;
    virtual std::string GetState_Scope2Expression() const = 0;
    virtual void SetState_Scope2Expression(const std::string& expression) = 0;
    virtual TNetScope GetState_NetScope() const = 0;
    virtual void SetState_NetScope(TNetScope scope) = 0;
    virtual TRuleLayerKind GetState_LayerKind() const = 0;
    virtual void SetState_LayerKind(TRuleLayerKind kind) = 0;
};

enum TConfinementStyle { eConfineIn, eConfineOut };

// A room: objects are kept in (or out of) its outline on its layer. The outline is PointCount
// segments and a closing entry at index PointCount; other indexes raise rtl::EListError.
class IPCB_ConfinementConstraint : public IPCB_Rule {
public:
    virtual TConfinementStyle GetState_Kind() const = 0;
    virtual void SetState_Kind(TConfinementStyle kind) = 0;
    virtual int GetState_PointCount() const = 0;
    virtual void SetState_PointCount(int count) = 0;
    virtual TPolySegment GetState_Segments(int index) const = 0;
    virtual void SetState_Segments(int index, const TPolySegment& segment) = 0;
};

// Heights in internal units.
class IPCB_MaxMinHeightConstraint : public IPCB_Rule {
public:
    virtual TCoord GetState_MaxHeight() const = 0;
    virtual void SetState_MaxHeight(TCoord value) = 0;
    virtual TCoord GetState_PreferredHeight() const = 0;
    virtual void SetState_PreferredHeight(TCoord value) = 0;
    virtual TCoord GetState_MinHeight() const = 0;
    virtual void SetState_MinHeight(TCoord value) = 0;
};

class IPCB_ClearanceConstraint : public IPCB_Rule {
public:
    virtual TCoord GetState_Gap() const = 0;
    virtual void SetState_Gap(TCoord value) = 0;
};

// Routing of differential pairs: the gaps between the two tracks of a pair, per copper layer, in
// internal units.
class IPCB_DifferentialPairsRoutingRule : public IPCB_Rule {
public:
    virtual TCoord GetState_MinGap(TV7_Layer layer) const = 0;
    virtual void SetState_MinGap(TV7_Layer layer, TCoord value) = 0;
    virtual TCoord GetState_MaxGap(TV7_Layer layer) const = 0;
    virtual void SetState_MaxGap(TV7_Layer layer, TCoord value) = 0;
    virtual TCoord GetState_PreferredGap(TV7_Layer layer) const = 0;
    virtual void SetState_PreferredGap(TV7_Layer layer, TCoord value) = 0;
};
