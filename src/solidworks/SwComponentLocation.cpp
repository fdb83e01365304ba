// A placed component read back as a PCB placement (in the assembly or against an ECAD coordinate
// system), its report lines and summary, and its alignment by its part's ECAD coordinate system.
#include <algorithm>
#include <array>
#include <cmath>
#include <exception>

#include "rtl/FormatSettings.h"
#include "rtl/Strings.h"
#include "solidworks/SwComponentLocation.h"
#include "solidworks/SwCoordinateSystems.h"
#include "solidworks/SwFeatureLookups.h"

namespace {

// Stands in for both High and Low, so such a box has no extent: heightOf then gives 0.00001 above
// the board, 0 below it with a thickness of -1, and -1 below it with another thickness.
constexpr double kUnreadableBoxExtent = 0.00001;
constexpr double kPi = 3.14159265358979323846;
// How near to -1 entry 8 of the combined transform must come before the component counts as lying
// on the far side.
constexpr double kSideTolerance = 0.0001;
constexpr int kReportDigits = 3;
constexpr double kFullBoxHeight = -1;

using Point = std::array<double, 3>;

// Where a model point lies on the board: in-board x and y.
std::array<double, 2> onBoard(const Point& p, bool frontOrientation)
{
    // With the board in XZ the in-board y runs along -Z, so the point (1, 2, 3) lies at (1, 2) in
    // front orientation and at (1, -3) in top orientation.
    return frontOrientation ? std::array<double, 2>{p[0], p[1]} : std::array<double, 2>{p[0], -p[2]};
}

// The point is a row multiplied by the rotation rows, then shifted by entries 9 to 11. The array
// must hold at least 12 numbers, which transformOf guarantees.
Point transformed(const std::vector<double>& t, const Point& p)
{
    return {p[0] * t[0] + p[1] * t[3] + p[2] * t[6] + t[9], p[0] * t[1] + p[1] * t[4] + p[2] * t[7] + t[10],
            p[0] * t[2] + p[1] * t[5] + p[2] * t[8] + t[11]};
}

std::vector<Point> corners(const std::vector<double>& box)
{
    // The box must have six numbers, minimum x, y, z and then maximum x, y, z. Each bit of the
    // counter picks one axis: corner 5 is binary 101 and takes maximum x, minimum y and maximum z.
    std::vector<Point> points;
    for (int corner = 0; corner < 8; ++corner)
        points.push_back({box[(corner & 1) ? 3 : 0], box[(corner & 2) ? 4 : 1], box[(corner & 4) ? 5 : 2]});
    return points;
}

// The box of the part's solid features in its own coordinates; empty when it has none or one of them
// cannot be read.
std::vector<double> ownPartBox(const std::shared_ptr<IComponent2>& component)
{
    auto model = component->GetModelDoc2();
    if (!model)
        return {};
    SwFeatureList features;
    GetModelFeatureList(model, features);
    std::vector<double> box;
    try {
        for (const auto& feature : features) {
            const std::vector<double> own = feature ? feature->GetBox() : std::vector<double>{};
            // Features that give no full box are passed over and do not spoil the union.
            if (own.size() < 6)
                continue;
            // The first box seeds the union. Starting from zeros would stretch the result to the
            // part's origin.
            if (box.empty())
                box = own;
            for (std::size_t i = 0; i < 3; ++i) {
                box[i] = std::min(box[i], own[i]);
                box[i + 3] = std::max(box[i + 3], own[i + 3]);
            }
        }
    } catch (const std::exception&) {
        // A union of only some features would pass for a smaller part, so it is dropped, and
        // readFootprint falls back on the component's box.
        box.clear();
    }
    return box;
}

// What the component's box and footprint give: the extent along the board normal and the footprint in
// the component's own unrotated frame.
struct BoxReading {
    double High = 0;
    double Low = 0;
    double Xl = 0;
    double Yl = 0;
    double Xh = 0;
    double Yh = 0;
};

// The footprint: the corners of the part's own box carried onto the board (the component's box when the
// part has none), taken about the component's position and turned back by its turn on the board, then
// bounded. Turning the corners, not the box around them, gives a part turned off the quadrants its own
// size back.
void readFootprint(const std::shared_ptr<IComponent2>& component, bool frontOrientation,
                   const std::vector<double>& transform, const std::vector<double>& componentBox, double turnDegrees,
                   BoxReading& reading)
{
    // The part's own corners are in part coordinates and need the component's transform. The
    // component's box is already in assembly coordinates and is used as it is.
    std::vector<Point> points;
    if (const std::vector<double> own = ownPartBox(component); !own.empty()) {
        for (const Point& p : corners(own))
            points.push_back(transformed(transform, p));
    } else if (componentBox.size() >= 6) {
        points = corners(componentBox);
    }
    // Without corners the rectangle stays at the zeros it was created with.
    if (points.empty())
        return;
    const auto centre = onBoard({transform[9], transform[10], transform[11]}, frontOrientation);
    // The negative angle undoes the turn. At a turn of 90 degrees a part corner (2, 0) lies at (0,
    // 2) from the centre; here c is 0 and s is -1, which gives (2, 0) again.
    const double a = -turnDegrees * kPi / 180;
    const double c = std::cos(a), s = std::sin(a);
    // The first corner sets all four bounds, because the rectangle need not contain the
    // component's origin.
    bool first = true;
    for (const Point& p : points) {
        const auto q = onBoard(p, frontOrientation);
        const double u = q[0] - centre[0], v = q[1] - centre[1];
        const double x = u * c - v * s, y = u * s + v * c;
        reading.Xl = first ? x : std::min(reading.Xl, x);
        reading.Xh = first ? x : std::max(reading.Xh, x);
        reading.Yl = first ? y : std::min(reading.Yl, y);
        reading.Yh = first ? y : std::max(reading.Yh, y);
        first = false;
    }
}

// The box's extent along the board normal (0.00001 both when the box cannot be read) and the footprint.
BoxReading readBox(const std::shared_ptr<IComponent2>& component, bool frontOrientation,
                   const std::vector<double>& transform, double turnDegrees)
{
    BoxReading reading;
    std::vector<double> box;
    try {
        box = component->GetBox(false, false);
    } catch (const std::exception&) {
        box.clear();
    }
    if (box.size() >= 6) {
        // The board normal is model Z in front orientation and model Y in top orientation.
        reading.Low = frontOrientation ? box[2] : box[1];
        reading.High = frontOrientation ? box[5] : box[4];
    } else {
        reading.Low = reading.High = kUnreadableBoxExtent;
    }
    // This runs even when the component's box is missing, since the footprint may still come from
    // the part's own features.
    readFootprint(component, frontOrientation, transform, box, turnDegrees, reading);
    return reading;
}

// n only decides the side; the height itself comes from the box, with the board's top face taken
// to be at zero. For a board 0.0016 thick and a bottom part reaching from -0.0046 to -0.0016, the
// result is 0.0046 - 0.0016 = 0.003.
double heightOf(const BoxReading& box, double n, double boardThickness)
{
    if (n >= 0)
        return std::fabs(box.High);
    // This must come before the subtractions, which would otherwise take -1 as a real thickness
    // and add 1 to the height.
    if (boardThickness == kFullBoxHeight)
        return std::fabs(box.High - box.Low);
    if (box.High < box.Low)
        return std::fabs(box.High) - boardThickness;
    if (box.High > box.Low)
        return std::fabs(box.Low) - boardThickness;
    // Reached when High equals Low, as for a box that could not be read.
    return -1;
}

// All the outputs are plain doubles in the order yh, yl, xh, xl, so a swapped argument still
// compiles.
void applyBox(const BoxReading& box, double n, double boardThickness, double& yh, double& yl, double& xh, double& xl,
              double& height)
{
    xl = box.Xl;
    yl = box.Yl;
    xh = box.Xh;
    yh = box.Yh;
    height = heightOf(box, n, boardThickness);
}

std::string angleText(double degrees)
{
    return rtl::FloatToStr(degrees, rtl::InvariantFormat());
}

// A missing component, a missing transform and an array under 12 numbers all come back empty.
// Callers test for that once and may then index entries 0 to 11.
std::vector<double> transformOf(const std::shared_ptr<IComponent2>& component)
{
    auto transform = component ? component->Transform2() : nullptr;
    std::vector<double> values = transform ? transform->ArrayData() : std::vector<double>{};
    return values.size() >= 12 ? values : std::vector<double>{};
}

// The board turn of a component whose transform reads the angle on the side (a bottom part's mirrored
// frame reads 360 minus its turn).
double boardTurn(double angle, bool top)
{
    // A bottom part reading 270 is turned by 90. A reading of 0 gives 360, which does no harm
    // because the result only goes into a sine and cosine.
    return top ? angle : 360 - angle;
}

// Works on its own copy, so the caller's transform keeps its position.
std::vector<double> withoutTranslation(std::vector<double> transform)
{
    SetTransformTranslation(transform, 0, 0, 0);
    return transform;
}

}  // namespace

double GetComponentBoxHeight(const std::shared_ptr<IComponent2>& component, bool frontOrientation)
{
    const std::vector<double> box = component ? component->GetBox(false, false) : std::vector<double>{};
    if (box.size() < 6)
        return 0;
    return frontOrientation ? std::fabs(box[5] - box[2]) : std::fabs(box[4] - box[1]);
}

// With a thickness of 0.0016, n = 0.0005 gives 0.0005, n = -0.001 lies inside the board and gives
// 0, and n = -0.002 gives 0.0004.
double HeightOutsideBoard(double boardThickness, double n)
{
    if (n >= 0)
        return n;
    if (n < -boardThickness)
        return std::fabs(n) - boardThickness;
    return 0;
}

void GetComponentLocation(const std::shared_ptr<IComponent2>& component, bool frontOrientation, double& x,
                          std::string& rotation, std::string& layer, double& yh, double& yl, double& xh, double& xl,
                          double& height, double& n, double& y, double boardThickness)
{
    const std::vector<double> transform = transformOf(component);
    // The outputs keep whatever the caller put in them, so they need values beforehand.
    if (transform.empty())
        return;
    TranslationFromTransform(transform, frontOrientation, x, n, y);
    const double angle = RotationAngleFromTransform(transform, frontOrientation);
    const bool top = SideFromTransform(transform, frontOrientation);
    layer = top ? "TOP" : "BOTTOM";
    // The text carries the angle as the transform reads it, also for a bottom part; only the
    // footprint uses the converted board turn.
    rotation = angleText(angle);
    const BoxReading box = readBox(component, frontOrientation, transform, boardTurn(angle, top));
    applyBox(box, n, boardThickness, yh, yl, xh, xl, height);
}

void GetComponentLocationInEcadCoords(const std::shared_ptr<ISldWorks>& application,
                                      const std::shared_ptr<IComponent2>& component, bool frontOrientation,
                                      std::string& rotation, std::string& layer, double& yh, double& yl, double& xh,
                                      double& xl, double& height, double& n, double& y, double& x,
                                      const std::vector<double>& ecadTransform, double boardThickness)
{
    auto math = application ? application->GetMathUtility() : nullptr;
    const std::vector<double> transform = transformOf(component);
    if (!math || transform.empty())
        return;
    std::vector<double> placed;
    MultiplyTransforms(application, ecadTransform, transform, placed);
    if (placed.size() < 9)
        return;
    // Entry 8 is the Z part of the turned Z axis: near -1 means turned over. Any other tilt counts
    // as the same side.
    const bool sameSide = std::fabs(placed[8] + 1) > kSideTolerance;

    std::vector<double> turn;
    // Both translations are removed so that the product holds the relative rotation alone.
    MultiplyTransforms(application, withoutTranslation(ecadTransform), withoutTranslation(transform), turn);
    const double angle = RotationAngleFromTransform(turn, frontOrientation);
    double turned = angle;
    // The far side needs half a turn more, kept within the circle: 270 becomes 90 and 90 becomes
    // 270. An angle of 180 becomes 360, which the next test brings to 0.
    if (!sameSide)
        turned = angle > 180 ? angle - 180 : angle + 180;
    if (turned == 360)
        turned = 0;

    // The reference: where the ECAD system's origin lies, turned as the component is.
    std::vector<double> inverse, rotationZ, reference;
    InverseTransformArray(math, ecadTransform, inverse);
    RotationAboutZTransform(math, rotationZ, turned);
    MultiplyTransforms(application, inverse, rotationZ, reference);
    double refX = 0, refN = 0, refY = 0;
    TranslationFromTransform(reference, frontOrientation, refX, refN, refY);
    // Seen from the far side, x and the normal change sign while y stays, as in a half turn about
    // the y axis.
    if (!sameSide) {
        refX = -refX;
        refN = -refN;
    }
    double ownX = 0, ownN = 0, ownY = 0;
    TranslationFromTransform(transform, frontOrientation, ownX, ownN, ownY);
    x = ownX - refX;
    y = ownY - refY;
    // From here n is relative to the reference, and its sign decides in applyBox which height rule
    // holds.
    n = ownN - refN;

    layer = sameSide ? "TOP" : "BOTTOM";
    rotation = angleText(angle);
    // The footprint is the component's own, whatever it is measured against.
    const double ownAngle = RotationAngleFromTransform(transform, frontOrientation);
    // The angle and side are read again from the component's own transform, because readFootprint
    // places the corners with that transform. The angle against the ECAD system would turn them
    // back by the wrong amount.
    const bool ownTop = SideFromTransform(transform, frontOrientation);
    const BoxReading box = readBox(component, frontOrientation, transform, boardTurn(ownAngle, ownTop));
    applyBox(box, n, boardThickness, yh, yl, xh, xl, height);
}

void GetComponentPlacementReport(const std::shared_ptr<IComponent2>& component, bool frontOrientation,
                                 rtl::TStringList& lines, double boardThickness)
{
    auto model = component ? component->GetModelDoc2() : nullptr;
    auto unit = model ? model->GetUserUnit(kSwLengthUnit) : nullptr;
    // The list stays untouched, and ComponentPlacementSummary takes an empty list to mean there is
    // nothing to report.
    if (!unit)
        return;
    unit->SetSignificantDigits(kReportDigits);
    // The zeros matter: a component without a usable transform still gets every line, with zero
    // lengths and empty rotation and layer.
    double x = 0, yh = 0, yl = 0, xh = 0, xl = 0, height = 0, n = 0, y = 0;
    std::string rotation, layer;
    GetComponentLocation(component, frontOrientation, x, rotation, layer, yh, yl, xh, xl, height, n, y, boardThickness);
    const auto length = [&](double metres) { return unit->ConvertToUserUnit(metres, false, false); };
    lines.Add("x=" + length(x));
    lines.Add("y=" + length(y));
    // The z line holds the coordinate along the board normal, which is model Y in top orientation.
    lines.Add("z=" + length(n));
    lines.Add("Rot=" + rotation);
    lines.Add("Layer=" + layer);
    lines.Add("Hgt=" + length(height));
    lines.Add("xl=" + length(xl));
    lines.Add("yl=" + length(yl));
    lines.Add("xh=" + length(xh));
    lines.Add("yh=" + length(yh));
    lines.Add("UnitStr=" + unit->GetFullUnitName());
}

void ComponentPlacementSummary(const std::shared_ptr<IComponent2>& component, bool frontOrientation, std::string& text,
                               double boardThickness)
{
    text.clear();
    rtl::TStringList report;
    GetComponentPlacementReport(component, frontOrientation, report, boardThickness);
    if (report.Count() == 0)
        return;
    // Values are looked up by name, so these names must match the ones GetComponentPlacementReport
    // writes, though the order of its lines may change.
    const auto v = [&](const char* name) { return report.Values(name); };
    text = "xyz : " + v("x") + ", " + v("y") + ", " + v("z") + " | " + "Rot : " + v("Rot") + " | " + v("Layer") +
           " | " + " Height : " + v("Hgt") + " | " + "xl = " + v("xl") + ", " + "yl = " + v("yl") + "; " +
           "xh = " + v("xh") + " yh = " + v("yh") + " | " + "Units : " + v("UnitStr");
}

// Builds the new transform in a fixed order: the ECAD system is brought to the origin, turned over
// for the bottom side, rotated about Z and only then moved to the component's position. The board
// is taken in front orientation throughout.
void AlignComponentToEcadCoordSys(const std::shared_ptr<ISldWorks>& application,
                                  const std::shared_ptr<IComponent2>& component, bool top, double offset)
{
    std::shared_ptr<IFeature> system;
    GetPartEcadCoordSys(component, system);
    auto math = application ? application->GetMathUtility() : nullptr;
    if (!system || !math)
        return;
    std::shared_ptr<IMathTransform> ecad;
    GetCoordSysTransform(component->GetModelDoc2(), system, ecad);
    const std::vector<double> transform = transformOf(component);
    if (!ecad || transform.empty())
        return;
    double x = 0, y = 0, z = 0;
    TranslationFromTransform(transform, true, x, z, y);
    const double angle = RotationAngleFromTransform(transform, true);
    // Makes up for the flip below, which carries the origin to -offset. With an offset of 0.0016
    // the origin goes to -0.0016, and the translation by z + 0.0016 brings it to the component's
    // own z.
    if (!top)
        z += offset;

    std::vector<double> result, step, translation;
    InverseTransformArray(math, ecad->ArrayData(), result);
    if (!top) {
        // Turned over about the board's y axis, half-way down to the far face.
        auto flip = math->CreateTransformRotateAxis(math->CreatePoint({0, 0, -offset / 2}),
                                                    math->CreateVector({0, 1, 0}), kPi);
        if (!flip)
            return;
        MultiplyTransforms(application, result, flip->ArrayData(), step);
        result = step;
    }
    std::vector<double> rotationZ;
    // The flip points the x axis backwards, so the bottom side needs 180 degrees more to line it
    // up with the angle again. An angle of 270 gives 450, reduced to 90.
    RotationAboutZTransform(math, rotationZ, top ? angle : std::fmod(angle + 180, 360));
    MultiplyTransforms(application, result, rotationZ, step);
    IdentityTransformArray(translation);
    SetTransformTranslation(translation, x, y, z);
    // The translation comes last, since a rotation after it would swing the component about the
    // assembly origin.
    MultiplyTransforms(application, step, translation, result);
    // If the product could not be made, the component keeps its present place.
    auto placed = result.empty() ? nullptr : math->CreateTransform(result);
    if (placed)
        component->SetTransform2(placed);
}
