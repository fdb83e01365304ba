#include "platform/host/sim/SimComponents.h"

namespace sim {

using detail::Extent;
using detail::Point;

namespace {

constexpr TCoord kDefaultTextSize = 600000;   // 60 mil
constexpr TCoord kDefaultTextWidth = 100000;  // 10 mil

std::shared_ptr<SimText> componentText(SimTextRole role)
{
    auto text = SimText::Create();
    SimTextData data;
    data.Size = kDefaultTextSize;
    data.Width = kDefaultTextWidth;
    data.Role = role;
    text->SetData(data);
    return text;
}

}  // namespace

std::shared_ptr<SimComponent> SimComponent::Create()
{
    auto component = std::make_shared<SimComponent>();
    component->name_ = componentText(SimDesignatorText);
    component->comment_ = componentText(SimCommentText);
    component->Adopt(component->name_);
    component->Adopt(component->comment_);
    return component;
}

void SimComponent::SetState_Rotation(double degrees)
{
    Change([&] {
        RotateMembers(data_.X, data_.Y, degrees - data_.Rotation);
        data_.Rotation = degrees;
    });
}

void SimComponent::SetState_V7Layer(TV7_Layer layer)
{
    if ((layer != TopLayerValue() && layer != BottomLayerValue()) || layer == state_.Layer)
        return;
    // Mirrored across the line at its own rotation, the component keeps its location and rotation.
    const double rotation = data_.Rotation;
    Reflect(data_.X, data_.Y, rotation);
    data_.Rotation = rotation;
}

void SimComponent::SetState_NameOn(bool on)
{
    Change([&] { data_.NameOn = on; });
}

void SimComponent::SetState_CommentOn(bool on)
{
    Change([&] { data_.CommentOn = on; });
}

TCoordRect SimComponent::Bounds() const
{
    Extent extent;
    for (const auto& member : Members()) {
        if ((member == name_ && !data_.NameOn) || (member == comment_ && !data_.CommentOn))
            continue;
        extent.Add(member->Bounds());
    }
    if (extent.Empty())
        extent.Add(data_.X, data_.Y);
    return extent.Rect();
}

void SimComponent::Translate(TCoord dx, TCoord dy)
{
    Change([&] {
        TranslateMembers(dx, dy);
        data_.X += dx;
        data_.Y += dy;
    });
}

void SimComponent::Rotate(double cx, double cy, double degrees)
{
    Change([&] {
        RotateMembers(cx, cy, degrees);
        detail::RotateCoords(data_.X, data_.Y, detail::Point{cx, cy}, degrees);
        data_.Rotation = detail::NormalisedAngle(data_.Rotation + degrees);
    });
}

void SimComponent::Reflect(double cx, double cy, double axisDegrees)
{
    Change([&] {
        ReflectMembers(cx, cy, axisDegrees);
        detail::ReflectCoords(data_.X, data_.Y, detail::Point{cx, cy}, axisDegrees);
        data_.Rotation = detail::NormalisedAngle(2 * axisDegrees - data_.Rotation);
        MoveToOtherSide();
    });
}

void SimComponent::SetData(const SimComponentData& data)
{
    Change([&] { data_ = data; });
}

// --- models ---

void SimModel::GetState(double& rotX, double& rotY, double& rotZ, TCoord& dz) const
{
    rotX = data_.RotX;
    rotY = data_.RotY;
    rotZ = data_.RotZ;
    dz = data_.Dz;
}

void SimModel::SetState(double rotX, double rotY, double rotZ, TCoord dz)
{
    data_.RotX = rotX;
    data_.RotY = rotY;
    data_.RotZ = rotZ;
    data_.Dz = dz;
}

// --- bodies ---

std::shared_ptr<IPCB_Contour> SimComponentBody::MainContour() const
{
    // Edits through the handle move the body on its board.
    contour_->SetOwner(std::const_pointer_cast<SimObject>(shared_from_this()));
    return contour_;
}

TCoordRect SimComponentBody::Bounds() const
{
    Extent extent;
    contour_->AddTo(extent);
    return extent.Rect();
}

void SimComponentBody::Translate(TCoord dx, TCoord dy)
{
    Change([&] { contour_->Translate(dx, dy); });
}

void SimComponentBody::Rotate(double cx, double cy, double degrees)
{
    Change([&] { contour_->Rotate(Point{cx, cy}, degrees); });
}

void SimComponentBody::Reflect(double cx, double cy, double axisDegrees)
{
    Change([&] {
        contour_->Reflect(Point{cx, cy}, axisDegrees);
        MoveToOtherSide();
    });
}

void SimComponentBody::SetOutline(std::vector<SimPoint> points)
{
    Change([&] { contour_->SetPoints(std::move(points)); });
}

}  // namespace sim
