// The simulation's math utility: transforms as SolidWorks arrays, composed row-wise (a point is a row
// vector: p * rotation + translation), so that a.Multiply(b) applies a first.
#include <algorithm>
#include <cmath>

#include "platform/sldworks/sim/SwGeometry.h"

namespace sim {

namespace {

using Matrix = std::array<double, 9>;

Matrix rotationOf(const SwTransform& t)
{
    return {t[0], t[1], t[2], t[3], t[4], t[5], t[6], t[7], t[8]};
}

// For row vectors a * b applies a first, so the order of the arguments matters.
Matrix product(const Matrix& a, const Matrix& b)
{
    // The braces zero the matrix, which the sums below add into.
    Matrix r{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k)
                r[i * 3 + j] += a[i * 3 + k] * b[k * 3 + j];
    return r;
}

SwVector rowTimes(const SwVector& p, const Matrix& m)
{
    return {p[0] * m[0] + p[1] * m[3] + p[2] * m[6], p[0] * m[1] + p[1] * m[4] + p[2] * m[7],
            p[0] * m[2] + p[1] * m[5] + p[2] * m[8]};
}

// Starting from the identity sets the scale in entry 12 to 1 and leaves entries 13-15 at 0.
SwTransform assemble(const Matrix& rotation, const SwVector& translation)
{
    SwTransform t = IdentityTransform();
    std::copy(rotation.begin(), rotation.end(), t.begin());
    t[9] = translation[0];
    t[10] = translation[1];
    t[11] = translation[2];
    return t;
}

// The size is tested along with the values, so callers may index 0 to 2 once this returns true.
bool threeFinite(const std::vector<double>& values)
{
    return values.size() == 3 && std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

}  // namespace

SwVector TransformPoint(const SwTransform& transform, const SwVector& point)
{
    return Sum(rowTimes(point, rotationOf(transform)), {transform[9], transform[10], transform[11]});
}

SwTransform ComposeTransforms(const SwTransform& a, const SwTransform& b)
{
    const Matrix rb = rotationOf(b);
    // The translation of a is itself carried through b. If a moves by (1, 0, 0) and b turns 90
    // degrees about z, the result moves by (0, 1, 0).
    return assemble(product(rotationOf(a), rb), TransformPoint(b, {a[9], a[10], a[11]}));
}

SwTransform InverseTransform(const SwTransform& transform)
{
    const Matrix r = rotationOf(transform);
    // The transpose is the inverse only while the rows are perpendicular unit vectors, so the
    // input must be a pure rotation and a translation. The translation is then turned back and
    // negated.
    const Matrix inverse{r[0], r[3], r[6], r[1], r[4], r[7], r[2], r[5], r[8]};
    return assemble(inverse, Scaled(rowTimes({transform[9], transform[10], transform[11]}, inverse), -1));
}

SwTransform RotationAboutAxis(const SwVector& point, const SwVector& axis, double angle)
{
    // Normalizing here lets callers pass an axis of any length except zero.
    const SwVector u = Normalized(axis);
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const double v = 1 - c;
    // Rows are the images of the axes (the usual column matrix transposed).
    const Matrix m{u[0] * u[0] * v + c,        u[0] * u[1] * v + u[2] * s, u[0] * u[2] * v - u[1] * s,
                   u[0] * u[1] * v - u[2] * s, u[1] * u[1] * v + c,        u[1] * u[2] * v + u[0] * s,
                   u[0] * u[2] * v + u[1] * s, u[1] * u[2] * v - u[0] * s, u[2] * u[2] * v + c};
    // The translation is point - point * m, which keeps the point where it is. For 90 degrees
    // about z through (1, 0, 0) it is (1, 0, 0) - (0, 1, 0) = (1, -1, 0).
    return assemble(m, Sum(point, Scaled(rowTimes(point, m), -1)));
}

std::shared_ptr<IMathTransform> SimMathTransform::Inverse()
{
    return std::make_shared<SimMathTransform>(InverseTransform(values_));
}

std::shared_ptr<IMathTransform> SimMathTransform::Multiply(const std::shared_ptr<IMathTransform>& then)
{
    if (!then)
        return nullptr;
    // Values are taken through the interface, so another implementation of IMathTransform works
    // too, provided its array passes the check. Otherwise the result is null, as for a null
    // argument.
    SimMathTransform other(IdentityTransform());
    if (!other.SetArrayData(then->ArrayData()))
        return nullptr;
    return std::make_shared<SimMathTransform>(ComposeTransforms(values_, other.Values()));
}

std::shared_ptr<IMathPoint> SimMathUtility::CreatePoint(const std::vector<double>& arrayData)
{
    return threeFinite(arrayData) ? std::make_shared<SimMathPoint>(SwVector{arrayData[0], arrayData[1], arrayData[2]})
                                  : nullptr;
}

std::shared_ptr<IMathVector> SimMathUtility::CreateVector(const std::vector<double>& arrayData)
{
    // SimMathPoint implements both interfaces, so a vector is the same object seen through
    // IMathVector.
    return threeFinite(arrayData) ? std::make_shared<SimMathPoint>(SwVector{arrayData[0], arrayData[1], arrayData[2]})
                                  : nullptr;
}

std::shared_ptr<IMathTransform> SimMathUtility::CreateTransformRotateAxis(const std::shared_ptr<IMathPoint>& point,
                                                                          const std::shared_ptr<IMathVector>& axis,
                                                                          double angle)
{
    if (!point || !axis || !threeFinite(point->ArrayData()) || !threeFinite(axis->ArrayData()))
        return nullptr;
    const auto p = point->ArrayData();
    const auto a = axis->ArrayData();
    // A zero axis has no direction. Normalized would leave it zero and the matrix would merely
    // scale by the cosine, so it is refused with null.
    if (a[0] == 0 && a[1] == 0 && a[2] == 0)
        return nullptr;
    return std::make_shared<SimMathTransform>(RotationAboutAxis({p[0], p[1], p[2]}, {a[0], a[1], a[2]}, angle));
}

}  // namespace sim
