// Placement from an assembly: a component's transform decoded into PCB position, side and rotation,
// its box into a height and an outline, and the transform that puts a component on either side.
#include <algorithm>
#include <array>
#include <cmath>

#include "geometry/MathUtils.h"
#include "platform/vcl/Dialogs.h"
#include "rtl/Paths.h"
#include "solidworks/SwAttributes.h"
#include "solidworks/SwFeatureLookups.h"
#include "solidworks/SwPlacedParts.h"
#include "solidworks/detail/SwTransformAngle.h"

namespace {

// Stands in for both vertical box edges when GetBox raises, so a component seated at or above zero
// gets a height of 0.00001 instead of none.
constexpr double kUnreadableBoxHeight = 0.00001;
constexpr double kPi = 3.14159265358979323846;

// Builds a turn about the axis through (px, py, pz) along (ax, ay, az). The angle is in radians,
// so callers convert degrees first.
std::shared_ptr<IMathTransform> rotationAbout(const std::shared_ptr<IMathUtility>& math, double px, double py, double pz,
                                              double ax, double ay, double az, double angle)
{
    return math->CreateTransformRotateAxis(math->CreatePoint({px, py, pz}), math->CreateVector({ax, ay, az}), angle);
}

}  // namespace

// Entries 0-8 of r are the rotation and 9-11 the translation. An array shorter than 12 leaves
// every output as the caller set it, so callers must initialise them.
void DecodeComponentTransform(const std::vector<double>& r, bool frontOrientation, double& x, double& planarY,
                              double& vertical, double& angle, bool& top)
{
    if (r.size() < 12)
        return;
    x = r[9];
    // With the front orientation the board lies in XY; otherwise it lies in XZ with y pointing up,
    // and the board's y is the negated z. A translation of (0.01, 0.002, -0.03) then gives x 0.01,
    // planarY 0.03 and vertical 0.002.
    planarY = frontOrientation ? r[10] : -r[11];
    vertical = frontOrientation ? r[11] : r[10];
    // The side follows the sign of the diagonal entry of the board's normal: z (r[8]) or y (r[4]).
    // Zero, a component standing on edge, counts as top.
    top = frontOrientation ? r[8] >= 0 : r[4] >= 0;
    AngleFromRotationEntries(r[0], frontOrientation ? r[3] : r[6], frontOrientation, angle);
}

// Position and rotation are written before the box is read, so a box with fewer than six values
// still leaves those set while height and corners keep the caller's values.
void GetComponentPlacementData(const std::shared_ptr<IComponent2>& component, bool frontOrientation, double& x,
                               double boardThickness, double& planarY, double& vertical, double& rotation,
                               double& height, double& x1, double& y1, double& x2, double& y2, bool& top)
{
    if (!component)
        return;
    auto transform = component->Transform2();
    double angle = 0;
    DecodeComponentTransform(transform ? transform->ArrayData() : std::vector<double>{}, frontOrientation, x, planarY,
                             vertical, angle, top);
    // Seen from below, the turn runs the other way: 90 on the bottom becomes 270. An angle of 0
    // would become 360, which the next test folds back to 0.
    rotation = top ? angle : 360 - angle;
    if (rotation == 360)
        rotation = 0;

    double lowUp = 0;
    double highUp = 0;
    try {
        const std::vector<double> box = component->GetBox(false, false);
        if (box.size() < 6)
            return;
        x1 = box[0];
        x2 = box[3];
        lowUp = frontOrientation ? box[2] : box[1];
        highUp = frontOrientation ? box[5] : box[4];
        // Negating z reverses the order of the edges: z from 0.01 to 0.03 gives y1 = -0.01 and y2
        // = -0.03. The corners therefore pass through SortCornerCoordinates before use.
        y1 = frontOrientation ? box[1] : -box[2];
        y2 = frontOrientation ? box[4] : -box[5];
    } catch (const std::exception&) {
        lowUp = kUnreadableBoxHeight;
        highUp = kUnreadableBoxHeight;
    }
    SortCornerCoordinates(x1, y1, x2, y2);
    // The side is taken from the seating height here, not from top. Above the board the upper edge
    // is the height; below it the board's thickness is taken off the deepest edge: lowUp -0.0046
    // with a 0.0016 board gives 0.003. Equal edges on the underside leave height unchanged.
    if (vertical >= 0)
        height = std::fabs(highUp);
    else if (lowUp < highUp)
        height = std::fabs(lowUp) - boardThickness;
    else if (highUp < lowUp)
        height = std::fabs(highUp) - boardThickness;
}

// Every check comes before the first write to the record, so a false return leaves placement
// untouched. An exception later on may leave it half filled, and the caller then drops it.
bool FillPlacementFromAttribute(TSwPartPlacementObject& placement, const std::shared_ptr<IAttribute>& attribute,
                                bool frontOrientation, double boardThickness)
{
    if (!attribute)
        return false;
    std::shared_ptr<IComponent2> component;
    try {
        component = std::dynamic_pointer_cast<IComponent2>(attribute->GetEntity());
    } catch (const std::exception&) {
        ShowMessage("Exception getting component from attribute : " + attribute->GetName());
        return false;
    }
    if (!component)
        return false;
    std::string elementName, designator, footprint, packageName, partNumber, componentType, componentType2, name;
    ReadPartDataAttribute(attribute, elementName, designator, footprint, packageName, partNumber, componentType,
                          componentType2, name);
    if (elementName.empty())
        return false;

    // These defaults are what the record receives when the transform or the box can't be read,
    // since GetComponentPlacementData leaves such outputs alone.
    double x = 0, planarY = 0, vertical = 0, rotation = 0, height = 0, x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool top = true;
    GetComponentPlacementData(component, frontOrientation, x, boardThickness, planarY, vertical, rotation, height, x1,
                              y1, x2, y2, top);

    placement.SetDes(designator);
    placement.fFootprint = footprint;
    placement.FPackageName = packageName;
    placement.FComment = partNumber;
    placement.FDisplayName = component->Name2();
    placement.fUniqueId = componentType2;
    placement.FAttributeName = attribute->GetName();
    placement.FX = x;
    placement.FY = planarY;
    placement.FZ = vertical;
    placement.FRotation = rotation;
    placement.FTop = top;
    placement.FHeight = height;
    placement.FPartConfig = component->ReferencedConfiguration();
    // The record keeps folder, bare name and extension apart (folder + name + extension is the file).
    const std::string path = component->GetPathName();
    placement.FPartExt = rtl::ExtractFileExt(path);
    const std::string fileName = rtl::ExtractFileName(path);
    // Cuts the extension, dot included, off the end: "R0603.SLDPRT" has 12 characters, less 7
    // leaves "R0603".
    placement.FPartName = fileName.substr(0, fileName.size() - placement.FPartExt.size());
    placement.FPartFolder = rtl::ExtractFileDir(path);
    placement.fSwComp = component;
    placement.fAttribute = attribute;
    placement.SetIsElectricalAsString(componentType);

    if (!placement.FOutlineList)
        placement.FOutlineList = std::make_shared<TBoardOutlineObjectList>();
    placement.FOutlineList->AddRectangleAsLines(x1, y1, x2, y2, -rotation);
    // The rectangle was added in assembly coordinates; this shift makes the outline relative to
    // the component's own origin. Unrotated, a box from 0.04 to 0.06 around x = 0.05 becomes -0.01
    // to 0.01.
    placement.FOutlineList->AddOffsetToList(-x, -planarY);
    placement.FOutlineList->fBodyHeight = height;
    return true;
}

void LoadPlaceListFromPartAttributes(const std::shared_ptr<IModelDoc2>& assembly,
                                     const std::shared_ptr<IAttributeDef>& /*definition*/, bool frontOrientation,
                                     double boardThickness, TSwPartPlacementObjectList& list)
{
    if (!assembly)
        return;
    SwAttributeList attributes;
    GetPcbPartAttributes(assembly, attributes);
    for (const auto& attribute : attributes) {
        // Each attribute gets a fresh record that joins the list after a successful fill. A
        // failure shows a message and costs that one part, while the loop goes on.
        auto placement = std::make_shared<TSwPartPlacementObject>("", "", "", 0, 0, 0, true);
        try {
            if (FillPlacementFromAttribute(*placement, attribute, frontOrientation, boardThickness))
                list.Add(placement);
        } catch (const std::exception&) {
            ShowMessage("Exception updating place list with attribute :" + attribute->GetName());
        }
    }
}

void BuildComponentTransform(const std::shared_ptr<ISldWorks>& application, bool top, bool frontOrientation, double x,
                             double y, double z, double angleDegrees, double boardThickness,
                             std::vector<double>& transform)
{
    // Cleared first, so an empty array tells the caller that no transform could be built.
    transform.clear();
    auto math = application ? application->GetMathUtility() : nullptr;
    if (!math)
        return;
    const double angle = angleDegrees * kPi / 180;
    // Height of a bottom-side component: the board reaches from 0 down to -boardThickness and z is
    // the further distance below it. Thickness 0.0016 and z 0.0004 give -0.002.
    const double d = -(boardThickness + z);
    std::shared_ptr<IMathTransform> result;
    std::array<double, 3> translation{};
    if (frontOrientation) {
        result = rotationAbout(math, x, y, 0, 0, 0, 1, angle);
        translation = {x, y, z};
        if (result && !top) {
            // Upside down about the board's y axis, half-way down to the underside.
            result = result->Multiply(rotationAbout(math, x, y, d / 2, 0, 1, 0, kPi));
            translation = {x, y, d};
        }
    } else {
        // Mirrors the reading in DecodeComponentTransform: the board's y goes in as -z, and the
        // turn is about the y axis.
        result = rotationAbout(math, x, 0, -y, 0, 1, 0, angle);
        translation = {x, z, -y};
        if (result && !top) {
            result = result->Multiply(rotationAbout(math, x, d / 2, -y, 0, 0, 1, kPi));
            translation = {x, d, -y};
        }
    }
    if (!result)
        return;
    transform = result->ArrayData();
    // Turning about a point off the origin leaves its own offset in entries 9-11. Overwriting them
    // puts the component's origin exactly at the target and keeps the rotation in 0-8. The array
    // must hold at least 12 entries.
    std::copy(translation.begin(), translation.end(), transform.begin() + 9);
}
