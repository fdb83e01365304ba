#pragma once
// Geometry a model hands out: transforms as arrays, solid bodies and their faces, reference planes.
#include <memory>
#include <string>
#include <vector>

#include "platform/sldworks/SwDispatch.h"

class IFeature;
class ISelectData;

// A transform as SolidWorks gives it: 16 numbers, the rotation in 0-8 (row by row: the images of the x,
// y and z axes), the translation in 9-11 (metres), the scale in 12; 13-15 unused.
// Points map as p * rotation + translation (rows are the images of the axes).
class IMathTransform : public virtual IDispatch {
public:
    virtual std::vector<double> ArrayData() = 0;
    // False, and the transform unchanged, unless there are 16 finite numbers.
    virtual bool SetArrayData(const std::vector<double>& values) = 0;
    // The transform that undoes this one (scale 1).
    virtual std::shared_ptr<IMathTransform> Inverse() = 0;
    // This transform, then `then`: a.Multiply(b) maps p to b(a(p)). Empty for an empty argument.
    virtual std::shared_ptr<IMathTransform> Multiply(const std::shared_ptr<IMathTransform>& then) = 0;
};

// A point or a direction: three numbers.
class IMathPoint : public virtual IDispatch {
public:
    virtual std::vector<double> ArrayData() = 0;
};

class IMathVector : public virtual IDispatch {
public:
    virtual std::vector<double> ArrayData() = 0;
};

class IMathUtility : public virtual IDispatch {
public:
    // A transform of 16 numbers; empty for any other count.
    virtual std::shared_ptr<IMathTransform> CreateTransform(const std::vector<double>& arrayData) = 0;
    // Empty unless there are three finite numbers.
    virtual std::shared_ptr<IMathPoint> CreatePoint(const std::vector<double>& arrayData) = 0;
    virtual std::shared_ptr<IMathVector> CreateVector(const std::vector<double>& arrayData) = 0;
    // The rotation by the angle (radians, right-handed) about the axis through the point; empty for an
    // empty argument or a zero axis.
    virtual std::shared_ptr<IMathTransform> CreateTransformRotateAxis(const std::shared_ptr<IMathPoint>& point,
                                                                      const std::shared_ptr<IMathVector>& axis,
                                                                      double angle) = 0;
};

class IFace2;
class IEdge;

// A solid body of a part: the faces of the features that built it (merged features share one).
class IBody2 : public virtual IDispatch {
public:
    // The name of the feature that started the body.
    virtual std::string Name() = 0;
    virtual int GetFaceCount() = 0;
    // The first face, from which IFace2::GetNextFace visits the rest; empty for a body without faces.
    virtual std::shared_ptr<IFace2> GetFirstFace() = 0;
    virtual std::vector<std::shared_ptr<IFace2>> GetFaces() = 0;
};

class IFace2 : public virtual IDispatch {
public:
    // The outward unit normal of a planar face (exact for faces along the axes); 0, 0, 0 for a curved one.
    virtual std::vector<double> Normal() = 0;
    virtual std::shared_ptr<IBody2> GetBody() = 0;
    virtual std::shared_ptr<IFeature> GetFeature() = 0;
    // The body's next face; empty after the last.
    virtual std::shared_ptr<IFace2> GetNextFace() = 0;
    // Adds the face to the model's selection (anew unless appending), with the mark of `data`.
    virtual bool Select4(bool append, const std::shared_ptr<ISelectData>& data) = 0;
    // The edges that bound the face, loop by loop; none for a curved face.
    virtual std::vector<std::shared_ptr<IEdge>> GetEdges() = 0;
};

// Curve identities.
inline constexpr int kSwLineType = 3001;
inline constexpr int kSwCircleType = 3002;  // circles and arcs
inline constexpr int kSwEllipseType = 3003;
inline constexpr int kSwIntersectionType = 3004;
inline constexpr int kSwBCurveType = 3005;
inline constexpr int kSwSpCurveType = 3006;
inline constexpr int kSwConstParamType = 3008;
inline constexpr int kSwTrimmedType = 3009;

// The curve an edge lies on.
class ICurve : public virtual IDispatch {
public:
    virtual int Identity() = 0;
    virtual bool IsLine() = 0;
    virtual bool IsCircle() = 0;
    virtual bool IsBcurve() = 0;
    // Centre (x, y, z), axis (x, y, z) and radius; empty unless the curve is a circle. A turn about the
    // axis (right-handed) runs from an arc's start to its end.
    virtual std::vector<double> CircleParams() = 0;
    // Points (x, y, z after each other) along the curve from start to end (model points), no farther
    // from it than the chord tolerance and no farther apart than needed for it.
    virtual std::vector<double> GetTessPts(double chordTolerance, double lengthTolerance,
                                           const std::vector<double>& start, const std::vector<double>& end) = 0;
};

// The ends of an edge on its curve.
class ICurveParamData : public virtual IDispatch {
public:
    virtual std::vector<double> StartPoint() = 0;
    virtual std::vector<double> EndPoint() = 0;
};

class IEdge : public virtual IDispatch {
public:
    virtual std::shared_ptr<ICurve> GetCurve() = 0;
    // Start (x, y, z), end (x, y, z), then the start and end parameters on the curve.
    virtual std::vector<double> GetCurveParams2() = 0;
    virtual std::shared_ptr<ICurveParamData> GetCurveParams3() = 0;
};

// The specific object of a "RefPlane" feature (the same object as the feature).
class IRefPlane : public virtual IDispatch {
public:
    // Rows 0-8: the plane's x axis, y axis and normal; 9-11: its origin (the model origin's projection).
    virtual std::shared_ptr<IMathTransform> Transform() = 0;
};
