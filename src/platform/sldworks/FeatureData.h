#pragma once
// Feature definitions: copies a feature hands out (IFeature::GetDefinition), changed and given back
// with IFeature::ModifyDefinition.
#include <memory>
#include <vector>

#include "platform/sldworks/SwDispatch.h"

class IBody2;
class IComponent2;
class IMathTransform;
class IModelDoc2;

// Start conditions of an extrusion.
inline constexpr int kSwStartSketchPlane = 0;
inline constexpr int kSwStartSurface = 1;
inline constexpr int kSwStartVertex = 2;
inline constexpr int kSwStartOffset = 3;
// End conditions.
inline constexpr int kSwEndBlind = 0;
inline constexpr int kSwEndThroughAll = 1;

// Access to the selections a definition refers to (its scope bodies), opened before they are read or
// changed and released afterwards.
class IFeatureDataSelections : public virtual IDispatch {
public:
    virtual bool AccessSelections(const std::shared_ptr<IModelDoc2>& model, const std::shared_ptr<IComponent2>& component) = 0;
    virtual void ReleaseSelectionAccess() = 0;
};

// The definition of an extrusion or a cut.
class IExtrudeFeatureData2 : public virtual IFeatureDataSelections {
public:
    virtual double GetDepth(bool forward) = 0;
    virtual void SetDepth(bool forward, double depth) = 0;
    virtual int GetEndCondition(bool forward) = 0;
    virtual bool BothDirections() = 0;
    virtual bool ReverseDirection() = 0;
    virtual bool Merge() = 0;
    virtual int FromType() = 0;  // the start condition
    virtual double FromOffsetDistance() = 0;
    virtual bool FromOffsetReverse() = 0;
    virtual bool FeatureScope() = 0;
    virtual void SetFeatureScope(bool on) = 0;
    virtual bool AutoSelect() = 0;
    virtual void SetAutoSelect(bool on) = 0;
    // The bodies the feature works on when it has a scope and does not pick them itself; only while the
    // selections are accessed.
    virtual std::vector<std::shared_ptr<IBody2>> GetFeatureScopeBodies() = 0;
    virtual bool SetFeatureScopeBodies(const std::vector<std::shared_ptr<IBody2>>& bodies) = 0;
};

// The definition of a coordinate system.
class ICoordinateSystemFeatureData : public virtual IFeatureDataSelections {
public:
    virtual std::shared_ptr<IMathTransform> Transform() = 0;
};

// The reference kind of a pattern direction set along a straight reference (an edge or axis), the one
// kind whose direction the system reads.
inline constexpr int kSwPatternLinearReference = 1;

// The definition of a linear pattern: the features it repeats (the seed first), and per direction (1
// and 2) the kind of reference that sets it, whether it is reversed, the spacing (metres) and the total
// number of instances, the seed counted; and whether direction 2 repeats the seed only instead of the
// whole row of direction 1.
class ILinearPatternFeatureData : public virtual IDispatch {
public:
    virtual std::vector<std::shared_ptr<IDispatch>> PatternFeatureArray() = 0;
    virtual int D1ReferenceType() = 0;
    virtual bool D1ReverseDirection() = 0;
    virtual double D1Spacing() = 0;
    virtual int D1TotalInstances() = 0;
    virtual int D2ReferenceType() = 0;
    virtual bool D2ReverseDirection() = 0;
    virtual double D2Spacing() = 0;
    virtual int D2TotalInstances() = 0;
    virtual bool D2PatternSeedOnly() = 0;
};
