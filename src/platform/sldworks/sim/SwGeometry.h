#pragma once
// The simulation's geometry: vectors, plane frames and the transforms that describe them. Frames along
// the axes are exact: their axes hold only 0, 1 and -1, so the transforms of planes, sketches and faces
// compare exactly with the integer patterns the system tests for.
#include <array>
#include <vector>

#include "platform/sldworks/Geometry.h"

namespace sim {

using SwVector = std::array<double, 3>;
using SwTransform = std::array<double, 16>;  // rotation 0-8 (rows), translation 9-11, scale 12

SwTransform IdentityTransform();

double Dot(const SwVector& a, const SwVector& b);
SwVector Cross(const SwVector& a, const SwVector& b);
SwVector Scaled(const SwVector& v, double factor);
SwVector Sum(const SwVector& a, const SwVector& b);
// The unit vector; a vector along an axis stays exact. Zero stays zero.
SwVector Normalized(const SwVector& v);

// A plane: its origin (the model origin's projection onto it) and its unit axes, normal = x × y.
struct SwFrame {
    SwVector Origin{0, 0, 0};
    SwVector XAxis{1, 0, 0};
    SwVector YAxis{0, 1, 0};
    SwVector Normal{0, 0, 1};

    // The model point of the plane's point (x, y).
    SwVector ToModel(double x, double y) const;
    // The plane's signed distance from the model origin along its normal.
    double Distance() const { return Dot(Origin, Normal); }
    // The same plane moved along its normal.
    SwFrame Shifted(double distance) const;
};

// The default planes: Front (x, y), Top (x, -z; normal +y), Right (-z, y; normal +x).
SwFrame FrontPlaneFrame();
SwFrame TopPlaneFrame();
SwFrame RightPlaneFrame();
// The frame of a plane with this normal at this distance: its y axis is the model's y projected onto
// the plane (the model's -z for a normal along y), its x axis y × normal. This gives a face or plane
// facing +z the Front plane's axes, one facing +y the Top plane's and one facing +x the Right plane's.
SwFrame FrameWithNormal(const SwVector& normal, double distance);

// A plane's transform: rows x axis, y axis, normal; 9-11 its origin; scale 1.
SwTransform PlaneTransformOf(const SwFrame& frame);
// The frame a plane transform describes.
SwFrame FrameOfPlaneTransform(const SwTransform& transform);
// From model to a sketch on the plane: the rotation transposed, entry 11 the plane's distance along
// its normal, scale 1.
SwTransform SketchTransformOf(const SwFrame& frame);

// The point's image under the transform (p * rotation + translation).
SwVector TransformPoint(const SwTransform& transform, const SwVector& point);
// a, then b (SwMathUtility.cpp).
SwTransform ComposeTransforms(const SwTransform& a, const SwTransform& b);
SwTransform InverseTransform(const SwTransform& transform);
// The rotation by the angle (radians) about the unit axis through the point.
SwTransform RotationAboutAxis(const SwVector& point, const SwVector& axis, double angle);

class SimMathTransform : public IMathTransform {
public:
    explicit SimMathTransform(const SwTransform& values) : values_(values) {}
    std::vector<double> ArrayData() override { return {values_.begin(), values_.end()}; }
    bool SetArrayData(const std::vector<double>& values) override;
    std::shared_ptr<IMathTransform> Inverse() override;
    std::shared_ptr<IMathTransform> Multiply(const std::shared_ptr<IMathTransform>& then) override;

    const SwTransform& Values() const { return values_; }

private:
    SwTransform values_;
};

class SimMathPoint : public IMathPoint, public IMathVector {
public:
    explicit SimMathPoint(const SwVector& values) : values_(values) {}
    std::vector<double> ArrayData() override { return {values_.begin(), values_.end()}; }
    const SwVector& Values() const { return values_; }

private:
    SwVector values_;
};

class SimMathUtility : public IMathUtility {
public:
    std::shared_ptr<IMathTransform> CreateTransform(const std::vector<double>& arrayData) override;
    std::shared_ptr<IMathPoint> CreatePoint(const std::vector<double>& arrayData) override;
    std::shared_ptr<IMathVector> CreateVector(const std::vector<double>& arrayData) override;
    std::shared_ptr<IMathTransform> CreateTransformRotateAxis(const std::shared_ptr<IMathPoint>& point,
                                                              const std::shared_ptr<IMathVector>& axis,
                                                              double angle) override;
};

}  // namespace sim
