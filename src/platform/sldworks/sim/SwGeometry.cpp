/*
 * Builds plane frames from normals and distances, and converts them to and from 16-entry transform
 * arrays. The vector functions that can produce a negative zero clean their results, and the frame
 * functions are built on them, so frames along the axes keep exact entries. The last part checks
 * caller-supplied arrays before they become transform objects.
 */
#include "platform/sldworks/sim/SwGeometry.h"

#include <algorithm>
#include <cmath>

namespace sim {

namespace {

// -0 reads as 0 in the files and prints.
double clean(double value)
{
    // -0.0 == 0.0 is true, so a negative zero is replaced by the literal positive one. Other
    // values pass unchanged.
    return value == 0.0 ? 0.0 : value;
}

SwVector cleaned(const SwVector& v)
{
    return {clean(v[0]), clean(v[1]), clean(v[2])};
}

}  // namespace

SwTransform IdentityTransform()
{
    return {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
}

double Dot(const SwVector& a, const SwVector& b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

SwVector Cross(const SwVector& a, const SwVector& b)
{
    return cleaned({a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]});
}

SwVector Scaled(const SwVector& v, double factor)
{
    return cleaned({v[0] * factor, v[1] * factor, v[2] * factor});
}

SwVector Sum(const SwVector& a, const SwVector& b)
{
    return cleaned({a[0] + b[0], a[1] + b[1], a[2] + b[2]});
}

SwVector Normalized(const SwVector& v)
{
    const double length = std::sqrt(Dot(v, v));
    // Length 0 would divide by zero, and length 1 needs no scaling, which spares unit vectors a
    // rounding step.
    if (length == 0.0 || length == 1.0)
        return cleaned(v);
    return Scaled(v, 1.0 / length);
}

SwVector SwFrame::ToModel(double x, double y) const
{
    return Sum(Origin, Sum(Scaled(XAxis, x), Scaled(YAxis, y)));
}

SwFrame SwFrame::Shifted(double distance) const
{
    SwFrame moved = *this;
    moved.Origin = Sum(Origin, Scaled(Normal, distance));
    return moved;
}

SwFrame FrontPlaneFrame()
{
    return SwFrame{};
}

SwFrame TopPlaneFrame()
{
    return FrameWithNormal({0, 1, 0}, 0);
}

SwFrame RightPlaneFrame()
{
    return FrameWithNormal({1, 0, 0}, 0);
}

SwFrame FrameWithNormal(const SwVector& normal, double distance)
{
    SwFrame frame;
    frame.Normal = Normalized(normal);
    const SwVector modelY{0, 1, 0};
    const double along = Dot(modelY, frame.Normal);
    // For a normal along the model's y the projection would shrink to nothing, so -z takes its
    // place. Otherwise the part of y along the normal is taken away. Normal (1, 0, 0) gives y axis
    // (0, 1, 0) and x axis (0, 0, -1).
    if (std::abs(along) >= 1.0 - 1e-12)
        frame.YAxis = {0, 0, -1};
    else
        frame.YAxis = Normalized(Sum(modelY, Scaled(frame.Normal, -along)));
    frame.XAxis = Cross(frame.YAxis, frame.Normal);
    frame.Origin = Scaled(frame.Normal, distance);
    return frame;
}

SwTransform PlaneTransformOf(const SwFrame& frame)
{
    SwTransform t{};
    for (int i = 0; i < 3; ++i) {
        t[static_cast<std::size_t>(i)] = clean(frame.XAxis[static_cast<std::size_t>(i)]);
        t[static_cast<std::size_t>(3 + i)] = clean(frame.YAxis[static_cast<std::size_t>(i)]);
        t[static_cast<std::size_t>(6 + i)] = clean(frame.Normal[static_cast<std::size_t>(i)]);
        t[static_cast<std::size_t>(9 + i)] = clean(frame.Origin[static_cast<std::size_t>(i)]);
    }
    t[12] = 1;
    return t;
}

SwFrame FrameOfPlaneTransform(const SwTransform& t)
{
    SwFrame frame;
    frame.XAxis = cleaned({t[0], t[1], t[2]});
    frame.YAxis = cleaned({t[3], t[4], t[5]});
    frame.Normal = cleaned({t[6], t[7], t[8]});
    frame.Origin = cleaned({t[9], t[10], t[11]});
    return frame;
}

SwTransform SketchTransformOf(const SwFrame& frame)
{
    const SwTransform plane = PlaneTransformOf(frame);
    SwTransform t{};
    for (std::size_t row = 0; row < 3; ++row) {
        // With the plane's axes as columns, a row vector times this rotation gives its dot
        // products with the x axis, y axis and normal, which are its sketch coordinates.
        for (std::size_t column = 0; column < 3; ++column)
            t[row * 3 + column] = plane[column * 3 + row];
    }
    t[11] = clean(frame.Distance());
    t[12] = 1;
    return t;
}

}  // namespace sim

namespace sim {

bool SimMathTransform::SetArrayData(const std::vector<double>& values)
{
    // Everything is checked before anything is copied, so a refused array leaves the old values
    // whole. It takes exactly 16 finite numbers.
    if (values.size() != values_.size() ||
        std::any_of(values.begin(), values.end(), [](double value) { return !std::isfinite(value); }))
        return false;
    std::copy(values.begin(), values.end(), values_.begin());
    return true;
}

std::shared_ptr<IMathTransform> SimMathUtility::CreateTransform(const std::vector<double>& arrayData)
{
    // The identity is only a starting value: SetArrayData either replaces all of it or fails, and
    // failure gives the caller null.
    auto transform = std::make_shared<SimMathTransform>(IdentityTransform());
    return transform->SetArrayData(arrayData) ? transform : nullptr;
}

}  // namespace sim
