// The simulated host's body models: what its factories accept, and where a new cylinder or sphere body
// lies relative to its footprint's reference point (docs/board-format.md, "Bodies made from numbers").
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/host/sim/SimComponents.h"
#include "platform/host/sim/SimLibrary.h"

namespace sim {

namespace {

// The opening characters of a STEP exchange file (ISO 10303-21).
constexpr const char* kStepHeader = "ISO-10303-21;";

bool BeginsAsStepFile(const std::string& fileName)
{
    std::ifstream in(fileName, std::ios::binary);
    if (!in)
        return false;
    // Reads as many bytes as the header has, 13, and no more. A shorter file fails on the count,
    // and one with anything before the header, even a blank, fails on the comparison.
    std::string head(std::char_traits<char>::length(kStepHeader), '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    return in.gcount() == static_cast<std::streamsize>(head.size()) && head == kStepHeader;
}

// The plane a cylinder stands on, from its model's rotations.
enum class CylinderPlane { XY, XZ, YZ };

CylinderPlane PlaneOf(const SimModelData& m)
{
    // Rounded to whole degrees first, so that 89.8 still counts as 90. A quarter turn about X
    // decides before Y is looked at: rotations (90, 0, 90) give YZ and (90, 0, 0) give XZ, while
    // (0, 90, 270) gives XZ through the second test. Any other combination stands on XY.
    const auto rx = std::lround(m.RotX), ry = std::lround(m.RotY), rz = std::lround(m.RotZ);
    if (rx == 90)
        return rz == 90 ? CylinderPlane::YZ : CylinderPlane::XZ;
    if (rx == 0 && ry == 90)
        return rz == 90 || rz == 270 ? CylinderPlane::XZ : CylinderPlane::YZ;
    return CylinderPlane::XY;
}

std::vector<SimPoint> Rectangle(TCoord cx, TCoord cy, TCoord halfX, TCoord halfY)
{
    return {{cx - halfX, cy - halfY}, {cx + halfX, cy - halfY}, {cx + halfX, cy + halfY}, {cx - halfX, cy + halfY}};
}

}  // namespace

void SimModel::ExportToStep(const std::string& fileName) const
{
    // The header is tested again here because the model keeps the file's path, not its contents,
    // and the file may have changed or gone since the model was made. Nothing is written in that
    // case.
    if (data_.Type != e3DModelType_Generic || !BeginsAsStepFile(data_.FileName))
        return;
    // The source is read into memory in full before the output is opened, since opening truncates:
    // exporting onto the source's own path would otherwise empty it before it was read.
    std::ifstream in(data_.FileName, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in.good() && !in.eof())
        return;
    std::ofstream out(fileName, std::ios::binary | std::ios::trunc);
    out << text.str();
}

std::shared_ptr<IPCB_Model> SimComponentBody::ModelFactory_FromFilename(const std::string& fileName, bool)
{
    if (!BeginsAsStepFile(fileName))
        return nullptr;
    SimModelData data;
    data.Type = e3DModelType_Generic;
    data.FileName = fileName;
    return std::make_shared<SimModel>(data);
}

std::shared_ptr<IPCB_Model> SimComponentBody::ModelFactory_CreateExtruded(TCoord minZ, TCoord maxZ, rtl::TColor color)
{
    // Equal heights are refused too, as the body would have no thickness. Negative heights are
    // fine as long as they rise, such as -200 to 0.
    if (maxZ <= minZ)
        return nullptr;
    SimModelData data;
    data.Type = e3DModelType_Extruded;
    data.Color = color;
    data.MinZ = minZ;
    data.MaxZ = maxZ;
    return std::make_shared<SimModel>(data);
}

std::shared_ptr<IPCB_Model> SimComponentBody::ModelFactory_CreateCylinder(TCoord radius, TCoord height,
                                                                          rtl::TColor color)
{
    if (radius <= 0 || height <= 0)
        return nullptr;
    SimModelData data;
    data.Type = e3DModelType_Cylinder;
    data.Radius = radius;
    data.Height = height;
    data.Color = color;
    return std::make_shared<SimModel>(data);
}

std::shared_ptr<IPCB_Model> SimComponentBody::ModelFactory_CreateSphere(TCoord radius, rtl::TColor color)
{
    if (radius <= 0)
        return nullptr;
    SimModelData data;
    data.Type = e3DModelType_Sphere;
    data.Radius = radius;
    data.Color = color;
    return std::make_shared<SimModel>(data);
}

void SimComponentBody::PlaceAtReferencePoint(TCoord refX, TCoord refY)
{
    const auto model = std::dynamic_pointer_cast<SimModel>(model_);
    // A body that already has an outline keeps it, so adding the same body again does not move it.
    // Generic and extruded models pass this test but fall through the type checks below unchanged.
    if (!model || contour_->GetState_Count() > 0)
        return;
    const SimModelData& m = model->Data();
    const TCoord r = m.Radius;
    if (m.Type == e3DModelType_Sphere) {
        // Rectangle takes a centre and half sizes, so r, r makes a square of side 2r. With r = 50
        // and Dz = 10 the body reaches from height 10 to 110.
        SetOutline(Rectangle(r - refX, r - refY, r, r));
        data_.StandoffHeight = m.Dz;
        data_.OverallHeight = m.Dz + 2 * r;
        return;
    }
    if (m.Type != e3DModelType_Cylinder)
        return;
    const TCoord h = m.Height;
    switch (PlaneOf(m)) {
    case CylinderPlane::XY:
        // The x centre is refX - r here but r - refX for the sphere and the XZ plane, so these
        // cases cannot share one outline.
        SetOutline(Rectangle(refX - r, r - refY, r, r));
        data_.StandoffHeight = m.Dz;
        data_.OverallHeight = m.Dz + h;
        break;
    case CylinderPlane::XZ:
        // Lying down, the cylinder shows its length h along y and its diameter along x, and its
        // height above the board is the diameter, not h.
        SetOutline(Rectangle(r - refX, refY - h / 2, r, h / 2));
        data_.StandoffHeight = m.Dz;
        data_.OverallHeight = m.Dz + 2 * r;
        break;
    case CylinderPlane::YZ:
        // Its Dz counts downwards.
        SetOutline(Rectangle(refX - h / 2, r - refY, h / 2, r));
        // With Dz = -30 and r = 50 the body stands at 30 and ends at 130.
        data_.StandoffHeight = -m.Dz;
        data_.OverallHeight = -m.Dz + 2 * r;
        break;
    }
}

void SimLibComponent::AddPCBObject(std::shared_ptr<IPCB_Primitive> object)
{
    // The cast has to come before object is moved from below. The reference point is read as it
    // stands at this moment, and a null object or one that is no body goes straight on to the base
    // class.
    if (const auto body = std::dynamic_pointer_cast<SimComponentBody>(object))
        body->PlaceAtReferencePoint(data_.X, data_.Y);
    SimGroupOf<IPCB_LibComponent>::AddPCBObject(std::move(object));
}

}  // namespace sim
