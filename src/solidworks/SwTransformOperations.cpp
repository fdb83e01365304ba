// The transform operations the builder, PCB Tools and the IDF export compose transforms with, and the
// angle a transform's rotation rows give.
#include <cmath>

#include "solidworks/SwComponentLocation.h"
#include "solidworks/detail/SwTransformAngle.h"

namespace {

// Transform entries come out of trigonometry: a rotation is a quadrant when its cosine or sine lies
// this close to 1 or -1. A wider tolerance turns real rotations (30 degrees) into quadrants.
constexpr double kTransformTolerance = 1e-6;
constexpr double kPi = 3.14159265358979323846;
constexpr std::size_t kTransformSize = 16;

bool equals(double value, double expected)
{
    return std::fabs(value - expected) <= kTransformTolerance;
}

bool inUnit(double value, bool positive)
{
    return positive ? (value > 0 && value < 1) : (value > -1 && value < 0);
}

std::shared_ptr<IMathTransform> transformOf(const std::shared_ptr<IMathUtility>& math, const std::vector<double>& values)
{
    return math && values.size() == kTransformSize ? math->CreateTransform(values) : nullptr;
}

}  // namespace

bool AngleFromRotationEntries(double c, double s, bool frontOrientation, double& angle)
{
    // s is the sine of a turn towards the board's +y; its sign differs between the orientations.
    const double towardsY = frontOrientation ? -1 : 1;
    if (equals(c, 1)) {
        angle = 0;
    } else if (equals(s, towardsY)) {
        angle = 90;
    } else if (equals(c, -1)) {
        angle = 180;
    } else if (equals(s, -towardsY)) {
        angle = 270;
    } else {
        const double a = std::asin(std::fabs(s)) * 180 / kPi;
        const bool sTowardsY = inUnit(s, towardsY > 0);
        const bool sAway = inUnit(s, towardsY < 0);
        if (inUnit(c, true) && sTowardsY)
            angle = a;
        else if (inUnit(c, false) && sTowardsY)
            angle = 180 - a;
        else if (inUnit(c, false) && sAway)
            angle = a + 180;
        else if (inUnit(c, true) && sAway)
            angle = 360 - a;
        else
            return false;
    }
    return true;
}

void IdentityTransformArray(std::vector<double>& transform)
{
    transform.assign(kTransformSize, 0.0);
    transform[0] = transform[4] = transform[8] = transform[12] = 1.0;
}

double RotationAngleFromTransform(const std::vector<double>& transform, bool frontOrientation)
{
    double angle = 0;
    if (transform.size() >= 9)
        AngleFromRotationEntries(transform[0], frontOrientation ? transform[3] : transform[6], frontOrientation, angle);
    return angle;
}

void TranslationFromTransform(const std::vector<double>& transform, bool frontOrientation, double& x, double& n,
                              double& y)
{
    if (transform.size() < 12)
        return;
    x = transform[9];
    n = frontOrientation ? transform[11] : transform[10];
    // The board's y runs along -Z in the top orientation, as its box is read.
    y = frontOrientation ? transform[10] : -transform[11];
}

void SetTransformTranslation(std::vector<double>& transform, double x, double y, double z)
{
    if (transform.size() < 12)
        return;
    transform[9] = x;
    transform[10] = y;
    transform[11] = z;
}

bool SideFromTransform(const std::vector<double>& transform, bool frontOrientation)
{
    if (transform.size() < 9)
        return true;
    return (frontOrientation ? transform[8] : transform[4]) >= 0;
}

void RotationAboutZTransform(const std::shared_ptr<IMathUtility>& math, std::vector<double>& transform, double degrees)
{
    transform.clear();
    if (!math)
        return;
    auto rotation =
        math->CreateTransformRotateAxis(math->CreatePoint({0, 0, 0}), math->CreateVector({0, 0, 1}), degrees * kPi / 180);
    if (rotation)
        transform = rotation->ArrayData();
}

void InverseTransformArray(const std::shared_ptr<IMathUtility>& math, const std::vector<double>& transform,
                           std::vector<double>& inverse)
{
    inverse.clear();
    auto own = transformOf(math, transform);
    auto result = own ? own->Inverse() : nullptr;
    if (result)
        inverse = result->ArrayData();
}

void MultiplyTransforms(const std::shared_ptr<ISldWorks>& application, const std::vector<double>& a,
                        const std::vector<double>& b, std::vector<double>& product)
{
    product.clear();
    auto math = application ? application->GetMathUtility() : nullptr;
    auto first = transformOf(math, a);
    auto then = transformOf(math, b);
    auto result = first && then ? first->Multiply(then) : nullptr;
    if (result)
        product = result->ArrayData();
}
