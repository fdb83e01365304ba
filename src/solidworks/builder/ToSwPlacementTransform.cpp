// The transform that puts a component at its PCB placement in the assembly, and the alignment of
// components by their part's "Ecad" coordinate system.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/HostProgress.h"
#include "solidworks/SwComponentLocation.h"
#include "solidworks/SwCoordinateSystems.h"
#include "solidworks/builder/ToSw.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
// Places of the translation in SolidWorks' transform array, where the nine rotation values come
// first at 0 to 8.
constexpr std::size_t kTranslationX = 9;
constexpr std::size_t kTranslationY = 10;
constexpr std::size_t kTranslationZ = 11;
// The coordinate system of a part that aligns its component in the assembly.
constexpr const char* kAlignCoordSysName = "Ecad";

// The angle is in radians, so callers convert from the degrees of the placement records first.
std::shared_ptr<IMathTransform> rotationAbout(IMathUtility& math, const std::vector<double>& point,
                                              const std::vector<double>& axis, double angle)
{
    return math.CreateTransformRotateAxis(math.CreatePoint(point), math.CreateVector(axis), angle);
}

}  // namespace

void TToSw::MakePointArray(std::vector<double>& aArray, double x, double y, double z)
{
    aArray = {x, y, z};
}

// An empty aTransform on return means that no placement could be built, and it is cleared up front
// so that no earlier content passes for a result. aRotation is in degrees. FOrientationIsFront
// picks the frame: the board lies in the XY plane with Z as its normal, or else in the XZ plane
// with Y as its normal.
void TToSw::BuildPlacementTransform(bool aTop, std::vector<double>& aTransform, double x, double y, double aZOffset,
                                    double aRotation)
{
    aTransform.clear();
    const auto math = FSwApp ? FSwApp->GetMathUtility() : nullptr;
    if (!math)
        return;
    const double a = aRotation * kPi / 180;
    std::vector<double> point, axis;
    std::shared_ptr<IMathTransform> result;
    std::vector<double> translation;
    if (aTop) {
        if (FOrientationIsFront) {
            MakePointArray(point, x, y, 0);
            MakePointArray(axis, 0, 0, 1);
            MakePointArray(translation, x, y, aZOffset);
        } else {
            // Board y runs along negative Z here, and height along Y. A placement at x 0.03, y
            // 0.02 with offset 0.001 thus lands at (0.03, 0.001, -0.02).
            MakePointArray(point, x, 0, -y);
            MakePointArray(axis, 0, 1, 0);
            MakePointArray(translation, x, aZOffset, -y);
        }
        result = rotationAbout(*math, point, axis, a);
    } else {
        // The offset counts away from the board's lower face, so it is added to the depth: a
        // 0.0016 board with offset 0.0002 puts the component at -0.0018. Without a layer list the
        // board counts as 0 thick.
        const double thickness = (fMultiLayerObjectList ? fMultiLayerObjectList->fBoardThickessForExtrusion : 0.0) + aZOffset;
        // The flip is itself a half turn, and this angle makes up for it. At rotation 0 the turn
        // is 180 degrees, and the two together keep the part's X direction while Y and Z reverse.
        // At 90 the turn is 90.
        const double b = kPi - a;
        std::vector<double> flipPoint, flipAxis;
        if (FOrientationIsFront) {
            MakePointArray(flipPoint, x, y, -thickness / 2);
            MakePointArray(flipAxis, 0, 1, 0);
            MakePointArray(point, x, y, 0);
            MakePointArray(axis, 0, 0, 1);
            MakePointArray(translation, x, y, -thickness);
        } else {
            MakePointArray(flipPoint, x, -thickness / 2, -y);
            MakePointArray(flipAxis, 0, 0, 1);
            MakePointArray(point, x, 0, -y);
            MakePointArray(axis, 0, 1, 0);
            MakePointArray(translation, x, -thickness, -y);
        }
        const auto flip = rotationAbout(*math, flipPoint, flipAxis, kPi);
        const auto turn = rotationAbout(*math, point, axis, b);
        if (flip && turn)
            result = turn->Multiply(flip);
    }
    if (!result)
        return;
    aTransform = result->ArrayData();
    // Index 11 is written below, so at least 12 values are needed. A shorter array is emptied
    // rather than handed on without its placement.
    if (aTransform.size() <= kTranslationZ) {
        aTransform.clear();
        return;
    }
    // The rotations' own translation gives way to the placement's.
    aTransform[kTranslationX] = translation[0];
    // The points given to the rotations affect only the translation, so after these writes just
    // their axes and angles still count.
    aTransform[kTranslationY] = translation[1];
    aTransform[kTranslationZ] = translation[2];
}

// The record is used unchecked, so aIndex must be a valid index of FPartPlacementList. Its
// coordinates go in as they stand, which means the list has to be scaled beforehand.
void TToSw::BuildPlacementTransformForIndex(int aIndex, std::vector<double>& aTransform)
{
    const auto record = FPartPlacementList->GetPartRecord(aIndex);
    BuildPlacementTransform(record->FTop, aTransform, record->FX, record->FY, record->FZOffset, record->FRotation);
}

// Needs both placement lists filled: the assembly's supplies the components, the PCB's their
// positions. A component whose model is not available or has no such coordinate system stays where
// it is.
void TToSw::AlignPartsWithEcadCoordSys()
{
    if (!fSwPartPlacementList)
        return;
    HostProgressRun progress("Co-ord Systems", static_cast<std::size_t>(fSwPartPlacementList->Count()));
    for (int i = 0; i < fSwPartPlacementList->Count(); ++i) {
        const auto record = fSwPartPlacementList->SwRecord(i);
        const auto& component = record->fSwComp;
        if (!component)
            continue;
        const auto model = component->GetModelDoc2();
        std::shared_ptr<IFeature> coordSys;
        if (model)
            GetCoordSysByName(model, kAlignCoordSysName, coordSys);
        if (!coordSys)
            continue;
        // The PCB record of the component's own designator: the two lists need not run in one order.
        const int pcbIndex = FPartPlacementList->GetIndexOfDes(record->Des());
        std::shared_ptr<ICoordinateSystemFeatureData> definition;
        GetCoordSysFeatureData(coordSys, definition);
        // A negative index means the designator is not on the PCB, and the component is then not
        // moved. The definition serves only as a test that the feature yields coordinate system
        // data, since the array is read from the feature itself.
        if (pcbIndex >= 0 && definition) {
            std::vector<double> placement, coordSysTransform, product;
            BuildPlacementTransformForIndex(pcbIndex, placement);
            GetCoordSysTransformArray(coordSys, coordSysTransform);
            MultiplyTransforms(FSwApp, placement, coordSysTransform, product);
            const auto math = FSwApp ? FSwApp->GetMathUtility() : nullptr;
            // An empty product or a missing math utility gives no transform, and the component
            // keeps its present position.
            const auto transform = math && !product.empty() ? math->CreateTransform(product) : nullptr;
            if (transform)
                component->SetTransform2(transform);
        }
        progress.Step();
    }
}
