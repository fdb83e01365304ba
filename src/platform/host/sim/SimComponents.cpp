/*
 * Moves, turns and mirrors components and 3D bodies together with what they carry. A component
 * applies a change to its members and its own location, and a memo of recent poses lets a return
 * to an earlier one restore the members exactly. Bodies supply the snapshots this needs through
 * their geometry state, and move outline, holes and model origin as one. A model holds its body
 * weakly and sends its edits through it, while the body moves the model's origin directly.
 */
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
    // Both texts are adopted as members, so they move with the component, and are also kept by
    // pointer so Bounds can tell them apart; the bare constructor leaves both pointers null.
    auto component = std::make_shared<SimComponent>();
    component->name_ = componentText(SimDesignatorText);
    component->comment_ = componentText(SimCommentText);
    component->Adopt(component->name_);
    component->Adopt(component->comment_);
    return component;
}

// The outermost of nested moves of a component keeps and settles its memo.
// A move alone rounds nothing, so it starts no memo; it keeps one going.
class SimComponent::PoseChange {
public:
    explicit PoseChange(SimComponent& component, bool rounds = true) : component_(component)
    {
        // Only the outermost guard acts: SetState_V7Layer calls Reflect, whose own guard raises
        // the count to 2 and records no half-finished pose.
        if (component_.poseChanges_++ == 0 && (rounds || component_.memo_))
            component_.beginPoseChange();
    }
    ~PoseChange()
    {
        if (--component_.poseChanges_ == 0)
            component_.endPoseChange();
    }
    PoseChange(const PoseChange&) = delete;
    PoseChange& operator=(const PoseChange&) = delete;

private:
    SimComponent& component_;
};

bool SimComponent::membersAsLeft() const
{
    const auto& members = Members();
    if (members.size() != memo_->members.size())
        return false;
    for (std::size_t i = 0; i < members.size(); ++i)
        if (memo_->members[i].lock() != members[i] || !members[i]->IsInGeometryState(memo_->left[i]))
            return false;
    return true;
}

namespace {

constexpr std::size_t kRememberedPoses = 4;

}  // namespace

void SimComponent::beginPoseChange()
{
    // A memo still in step with the members is kept; otherwise a new one starts with the present
    // pose, so the first turn can already be undone.
    if (memo_ && membersAsLeft())
        return;
    memo_.reset();
    PoseMemo memo;
    Pose pose{data_, state_.Layer, {}};
    for (const auto& member : Members()) {
        std::any state = member->GeometryState();
        if (!state.has_value())
            return;  // a kind that keeps no state: no memo
        memo.members.push_back(member);
        pose.states.push_back(state);
        memo.left.push_back(std::move(state));
    }
    memo.poses.push_back(std::move(pose));
    memo_ = std::move(memo);
}

void SimComponent::endPoseChange()
{
    if (!memo_)
        return;
    const auto& members = Members();
    if (members.size() != memo_->members.size()) {
        memo_.reset();
        return;
    }
    for (const Pose& pose : memo_->poses) {
        // The whole data must be equal, the angle exactly: after 0, 90 and back to 0 the first
        // pose matches, and its states replace the freshly rounded ones.
        if (pose.data == data_ && pose.layer == state_.Layer) {
            Change([&] {
                for (std::size_t i = 0; i < members.size(); ++i)
                    members[i]->RestoreGeometryState(pose.states[i]);
            });
            // The next beginPoseChange compares against this, so it has to hold the restored
            // states, not the rounded ones.
            memo_->left = pose.states;
            return;
        }
    }
    Pose pose{data_, state_.Layer, {}};
    for (std::size_t i = 0; i < members.size(); ++i)
        pose.states.push_back(members[i]->GeometryState());
    memo_->left = pose.states;
    // The oldest goes first: after 0, 90, 180 and 270, a turn to 45 drops 0, and a later return to
    // 0 is rounded anew.
    if (memo_->poses.size() == kRememberedPoses)
        memo_->poses.erase(memo_->poses.begin());
    memo_->poses.push_back(std::move(pose));
}

void SimComponent::SetState_Rotation(double degrees)
{
    const PoseChange pose(*this);
    Change([&] {
        // Turns by the difference about the component's own location: from 30 to 120 is 90
        // degrees. The angle is then stored as given, without the normalising that Rotate does.
        RotateMembers(data_.X, data_.Y, degrees - data_.Rotation);
        data_.Rotation = degrees;
    });
}

void SimComponent::SetState_V7Layer(TV7_Layer layer)
{
    if ((layer != TopLayerValue() && layer != BottomLayerValue()) || layer == state_.Layer)
        return;
    const PoseChange pose(*this);
    // Mirrored across the line at its own rotation, the component keeps its location and rotation.
    const double rotation = data_.Rotation;
    Reflect(data_.X, data_.Y, rotation);
    // Reflect passes 2 * r - r through NormalisedAngle, which may alter an angle stored as given;
    // this puts it back before the guard records the pose.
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
    // Also reached when the only members are hidden texts.
    if (extent.Empty())
        extent.Add(data_.X, data_.Y);
    return extent.Rect();
}

void SimComponent::Translate(TCoord dx, TCoord dy)
{
    const PoseChange pose(*this, false);
    Change([&] {
        TranslateMembers(dx, dy);
        data_.X += dx;
        data_.Y += dy;
    });
}

void SimComponent::Rotate(double cx, double cy, double degrees)
{
    const PoseChange pose(*this);
    Change([&] {
        RotateMembers(cx, cy, degrees);
        detail::RotateCoords(data_.X, data_.Y, detail::Point{cx, cy}, degrees);
        data_.Rotation = detail::NormalisedAngle(data_.Rotation + degrees);
    });
}

void SimComponent::Reflect(double cx, double cy, double axisDegrees)
{
    const PoseChange pose(*this);
    Change([&] {
        ReflectMembers(cx, cy, axisDegrees);
        detail::ReflectCoords(data_.X, data_.Y, detail::Point{cx, cy}, axisDegrees);
        // A direction mirrored across an axis has twice the axis angle less its own: axis 90 and
        // rotation 30 give 150.
        data_.Rotation = detail::NormalisedAngle(2 * axisDegrees - data_.Rotation);
        MoveToOtherSide();
    });
}

void SimComponent::SetData(const SimComponentData& data)
{
    // The stored poses pair data with member positions; new data over unmoved members breaks that
    // pairing.
    memo_.reset();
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

template <class F>
void SimModel::edit(F&& change)
{
    // Without a living owner, as before SetModel or after the body is gone, the change is applied
    // directly.
    if (const auto owner = owner_.lock())
        owner->ApplyEdit(change);
    else
        change();
}

void SimModel::SetState(double rotX, double rotY, double rotZ, TCoord dz)
{
    edit([&] {
        data_.RotX = rotX;
        data_.RotY = rotY;
        data_.RotZ = rotZ;
        data_.Dz = dz;
    });
}

void SimModel::GetOrigin(TCoord& x, TCoord& y) const
{
    x = data_.OriginX;
    y = data_.OriginY;
}

void SimModel::SetOrigin(TCoord x, TCoord y)
{
    edit([&] {
        data_.OriginX = x;
        data_.OriginY = y;
    });
}

void SimModel::TranslateOrigin(TCoord dx, TCoord dy)
{
    // Bypasses edit, since the body calls this from inside its own Change.
    data_.OriginX += dx;
    data_.OriginY += dy;
}

void SimModel::RotateOrigin(double cx, double cy, double degrees)
{
    detail::RotateCoords(data_.OriginX, data_.OriginY, Point{cx, cy}, degrees);
}

void SimModel::ReflectOrigin(double cx, double cy, double axisDegrees)
{
    detail::ReflectCoords(data_.OriginX, data_.OriginY, Point{cx, cy}, axisDegrees);
}

// --- bodies ---

std::shared_ptr<IPCB_Contour> SimComponentBody::MainContour() const
{
    // Edits through the handle move the body on its board.
    contour_->SetOwner(std::const_pointer_cast<SimObject>(shared_from_this()));
    return contour_;
}

void SimComponentBody::SetModel(std::shared_ptr<IPCB_Model> model)
{
    Edit([&] {
        // Released before the new owner is set, so setting the same model again ends with it
        // owned, and edits to a replaced model no longer reach this body.
        if (const auto previous = std::dynamic_pointer_cast<SimModel>(model_))
            previous->SetOwner(nullptr);
        model_ = std::move(model);
        if (const auto sim = std::dynamic_pointer_cast<SimModel>(model_))
            sim->SetOwner(weak_from_this().lock());
    });
}

TCoordRect SimComponentBody::Bounds() const
{
    Extent extent;
    contour_->AddTo(extent);
    return extent.Rect();
}

void SimComponentBody::Translate(TCoord dx, TCoord dy)
{
    Change([&] {
        contour_->Translate(dx, dy);
        for (SimContour& hole : holes_)
            hole.Translate(dx, dy);
        if (const auto model = std::dynamic_pointer_cast<SimModel>(model_))
            model->TranslateOrigin(dx, dy);
    });
}

void SimComponentBody::Rotate(double cx, double cy, double degrees)
{
    Change([&] {
        contour_->Rotate(Point{cx, cy}, degrees);
        for (SimContour& hole : holes_)
            hole.Rotate(Point{cx, cy}, degrees);
        if (const auto model = std::dynamic_pointer_cast<SimModel>(model_))
            model->RotateOrigin(cx, cy, degrees);
    });
}

void SimComponentBody::Reflect(double cx, double cy, double axisDegrees)
{
    Change([&] {
        contour_->Reflect(Point{cx, cy}, axisDegrees);
        for (SimContour& hole : holes_)
            hole.Reflect(Point{cx, cy}, axisDegrees);
        if (const auto model = std::dynamic_pointer_cast<SimModel>(model_))
            model->ReflectOrigin(cx, cy, axisDegrees);
        MoveToOtherSide();
    });
}

SimComponentBody::Geometry SimComponentBody::geometry() const
{
    const auto model = std::dynamic_pointer_cast<SimModel>(model_);
    // Holds all the body and model data, so editing a height or a model tilt between moves also
    // makes membersAsLeft fail and discards the component's memo.
    return Geometry{data_, contour_->Points(), Holes(),
                    model ? std::optional<SimModelData>(model->Data()) : std::nullopt};
}

void SimComponentBody::RestoreGeometryState(const std::any& state)
{
    // The pointer form of any_cast gives null for a foreign or empty state, and the body is left
    // unchanged.
    const auto* s = std::any_cast<std::pair<Geometry, TV7_Layer>>(&state);
    if (!s)
        return;
    Change([&] {
        data_ = s->first.data;
        contour_->SetPoints(s->first.outline);
        holes_.clear();
        for (const auto& hole : s->first.holes)
            holes_.emplace_back(hole);
        // Only the origin is put back; the model's other values stay as they are.
        if (const auto model = std::dynamic_pointer_cast<SimModel>(model_); model && s->first.model)
            model->SetOrigin(s->first.model->OriginX, s->first.model->OriginY);
        state_.Layer = s->second;
    });
}

void SimComponentBody::SetOutline(std::vector<SimPoint> points)
{
    // The contour object stays the same, so handles given out by MainContour see the new points.
    Change([&] { contour_->SetPoints(std::move(points)); });
}

std::vector<std::vector<SimPoint>> SimComponentBody::Holes() const
{
    std::vector<std::vector<SimPoint>> holes;
    for (const SimContour& hole : holes_)
        holes.push_back(hole.Points());
    return holes;
}

void SimComponentBody::SetHoles(std::vector<std::vector<SimPoint>> holes)
{
    Change([&] {
        // Replaces the full set; an empty list leaves the body without holes.
        holes_.clear();
        for (auto& hole : holes)
            holes_.emplace_back(std::move(hole));
    });
}

std::shared_ptr<IPCB_GeometricPolygon> SimComponentBody::GeometricPolygon() const
{
    auto polygon = std::make_shared<SimGeometricPolygon>();
    polygon->SetOuter(contour_->Points());
    for (const SimContour& hole : holes_)
        polygon->AddHole(hole.Points());
    return polygon;
}

}  // namespace sim
