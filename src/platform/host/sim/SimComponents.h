#pragma once
// Simulated groups (board components; footprints are in SimLibrary.h), 3D bodies and their models.
#include <any>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/host/PcbComponents.h"
#include "platform/host/sim/SimContour.h"
#include "platform/host/sim/SimIterators.h"
#include "platform/host/sim/SimObject.h"
#include "platform/host/sim/SimPrimitives.h"

namespace sim {

// What components and footprints share: members come and go through the host's calls.
template <class Interface>
class SimGroupOf : public SimPrimitiveOf<Interface> {
public:
    void AddPCBObject(std::shared_ptr<IPCB_Primitive> object) override { this->Adopt(SimObject::Of(object)); }
    void RemovePCBObject(std::shared_ptr<IPCB_Primitive> object) override
    {
        const auto member = SimObject::Of(object);
        if (member && member->Group().get() == this)
            this->Release(member);
    }
    std::shared_ptr<IPCB_GroupIterator> GroupIterator_Create() override
    {
        return std::make_shared<SimGroupIterator>(this->shared_from_this());
    }
    void GroupIterator_Destroy(const std::shared_ptr<IPCB_GroupIterator>& iterator) override
    {
        if (auto* walk = dynamic_cast<SimGroupIterator*>(iterator.get()))
            walk->HandBack(static_cast<const SimObject*>(this));
    }

protected:
    SimGroupOf() = default;
};

// --- Components (SimComponents.cpp) ---

struct SimComponentData {
    TCoord X = 0, Y = 0;
    double Rotation = 0;
    std::string Pattern;
    std::string SourceDescription;
    TComponentKind ComponentKind = eComponentKind_Standard;
    bool NameOn = true;
    bool CommentOn = false;
    TCoord Height = 0;
    std::string SourceLibReference{};
    std::string SourceUniqueId{};
    std::string DefaultPCB3DModel{};

    bool operator==(const SimComponentData&) const = default;
};

// Made with Create, which gives it its designator and comment texts. Its bounding rectangle holds its
// members, its hidden designator or comment left out; a component without members is a point at its
// location.
class SimComponent : public SimGroupOf<IPCB_Component> {
public:
    SimComponent() { state_.Layer = TopLayerValue(); }
    static std::shared_ptr<SimComponent> Create();

    TCoord GetState_XLocation() const override { return data_.X; }
    TCoord GetState_YLocation() const override { return data_.Y; }
    void SetState_XLocation(TCoord value) override { Translate(value - data_.X, 0); }
    void SetState_YLocation(TCoord value) override { Translate(0, value - data_.Y); }
    double GetState_Rotation() const override { return data_.Rotation; }
    void SetState_Rotation(double degrees) override;
    void SetState_V7Layer(TV7_Layer layer) override;
    std::string GetState_Pattern() const override { return data_.Pattern; }
    void SetState_Pattern(const std::string& pattern) override
    {
        Edit([&] { data_.Pattern = pattern; });
    }
    std::string GetState_SourceDescription() const override { return data_.SourceDescription; }
    void SetState_SourceDescription(const std::string& text) override
    {
        Edit([&] { data_.SourceDescription = text; });
    }
    std::string GetState_SourceLibReference() const override { return data_.SourceLibReference; }
    std::string GetState_SourceUniqueId() const override { return data_.SourceUniqueId; }
    std::string GetState_DefaultPCB3DModel() const override { return data_.DefaultPCB3DModel; }
    void SetState_DefaultPCB3DModel(const std::string& model) override
    {
        Edit([&] { data_.DefaultPCB3DModel = model; });
    }
    TCoord GetState_Height() const override { return data_.Height; }
    void SetState_Height(TCoord height) override
    {
        Edit([&] { data_.Height = height; });
    }
    TComponentKind GetState_ComponentKind() const override { return data_.ComponentKind; }
    void SetState_ComponentKind(TComponentKind kind) override
    {
        Edit([&] { data_.ComponentKind = kind; });
    }
    std::shared_ptr<IPCB_Text> Name() const override { return name_; }
    std::shared_ptr<IPCB_Text> Comment() const override { return comment_; }
    bool GetState_NameOn() const override { return data_.NameOn; }
    void SetState_NameOn(bool on) override;
    bool GetState_CommentOn() const override { return data_.CommentOn; }
    void SetState_CommentOn(bool on) override;

    TObjectId Kind() const override { return eComponentObject; }
    TCoordRect Bounds() const override;
    void Translate(TCoord dx, TCoord dy) override;
    void Rotate(double cx, double cy, double degrees) override;
    void Reflect(double cx, double cy, double axisDegrees) override;

    const SimComponentData& Data() const { return data_; }
    // Sets the state as it is stored; the members stay where they are.
    void SetData(const SimComponentData& data);

private:
    // Turns round to whole units, so turning a component there and back could move a member by a
    // unit. A component that comes back to a place, rotation and side it had during its last moves,
    // its members not changed otherwise since, puts them back exactly where they lay then.
    struct Pose {
        SimComponentData data;
        TV7_Layer layer = 0;
        std::vector<std::any> states;  // where each member lay
    };
    struct PoseMemo {
        std::vector<std::weak_ptr<SimObject>> members;
        std::vector<Pose> poses;      // the latest few
        std::vector<std::any> left;   // where the last move left each member
    };
    class PoseChange;
    void beginPoseChange();
    void endPoseChange();
    bool membersAsLeft() const;

    std::optional<PoseMemo> memo_;
    int poseChanges_ = 0;
    SimComponentData data_;
    std::shared_ptr<SimText> name_;
    std::shared_ptr<SimText> comment_;
};

// --- Bodies and models (SimComponents.cpp) ---

struct SimModelData {
    T3DModelType Type = e3DModelType_Extruded;
    std::string FileName;
    double RotX = 0, RotY = 0, RotZ = 0;
    TCoord Dz = 0;
    // What the host made the model from: an extrusion's heights, a cylinder's or sphere's size.
    TCoord MinZ = 0, MaxZ = 0;
    TCoord Radius = 0, Height = 0;
    rtl::TColor Color = 0;
    // Where the model's origin lies on the board.
    TCoord OriginX = 0, OriginY = 0;
    bool Embedded = false;

    bool operator==(const SimModelData&) const = default;
};

class SimModel : public IPCB_Model {
public:
    explicit SimModel(SimModelData data) : data_(std::move(data)) {}
    T3DModelType GetState_ModelType() const override { return data_.Type; }
    void GetState(double& rotX, double& rotY, double& rotZ, TCoord& dz) const override;
    void SetState(double rotX, double rotY, double rotZ, TCoord dz) override;
    std::string GetFileName() const override { return data_.FileName; }
    void GetOrigin(TCoord& x, TCoord& y) const override;
    void ExportToStep(const std::string& fileName) const override;
    bool GetState_Embedded() const override { return data_.Embedded; }
    const SimModelData& Data() const { return data_; }
    void SetOrigin(TCoord x, TCoord y) override;
    // The origin follows its body when the body's group moves, turns or changes side.
    void TranslateOrigin(TCoord dx, TCoord dy);
    void RotateOrigin(double cx, double cy, double degrees);
    void ReflectOrigin(double cx, double cy, double axisDegrees);
    // The body that holds the model: a change through the model is the body's.
    void SetOwner(const std::shared_ptr<SimObject>& owner) { owner_ = owner; }

private:
    template <class F>
    void edit(F&& change);

    SimModelData data_;
    std::weak_ptr<SimObject> owner_;
};

struct SimBodyData {
    TCoord OverallHeight = 0;
    TCoord StandoffHeight = 0;
    rtl::TColor Color = rtl::clGray;
    double Opacity = 1.0;
    std::string Identifier;
    std::string Name;
    TRegionKind Kind = eRegionKind_Copper;

    bool operator==(const SimBodyData&) const = default;
};

// Its bounding rectangle is its outline's.
class SimComponentBody : public SimPrimitiveOf<IPCB_ComponentBody> {
public:
    SimComponentBody() { state_.Layer = TopLayerValue(); }
    static std::shared_ptr<SimComponentBody> Create() { return std::make_shared<SimComponentBody>(); }

    std::shared_ptr<IPCB_Contour> MainContour() const override;
    std::shared_ptr<IPCB_Model> Model() const override { return model_; }
    void SetModel(std::shared_ptr<IPCB_Model> model) override;
    TCoord GetOverallHeight() const override { return data_.OverallHeight; }
    void SetOverallHeight(TCoord value) override
    {
        Edit([&] { data_.OverallHeight = value; });
    }
    TCoord GetStandoffHeight() const override { return data_.StandoffHeight; }
    void SetStandoffHeight(TCoord value) override
    {
        Edit([&] { data_.StandoffHeight = value; });
    }
    rtl::TColor GetBodyColor3D() const override { return data_.Color; }
    void SetBodyColor3D(rtl::TColor color) override
    {
        Edit([&] { data_.Color = color; });
    }
    double GetBodyOpacity3D() const override { return data_.Opacity; }
    std::string GetState_Identifier() const override { return data_.Identifier; }
    void SetState_Identifier(const std::string& identifier) override
    {
        Edit([&] { data_.Identifier = identifier; });
    }
    std::string GetState_Name() const override { return data_.Name; }
    TRegionKind GetState_Kind() const override { return data_.Kind; }
    // A copy: the outline and the holes as they are now.
    std::shared_ptr<IPCB_GeometricPolygon> GeometricPolygon() const override;
    // --- Model factories (SimBodyModels.cpp) ---
    std::shared_ptr<IPCB_Model> ModelFactory_FromFilename(const std::string& fileName, bool watchDirectory) override;
    std::shared_ptr<IPCB_Model> ModelFactory_CreateExtruded(TCoord minZ, TCoord maxZ, rtl::TColor color) override;
    std::shared_ptr<IPCB_Model> ModelFactory_CreateCylinder(TCoord radius, TCoord height, rtl::TColor color) override;
    std::shared_ptr<IPCB_Model> ModelFactory_CreateSphere(TCoord radius, rtl::TColor color) override;
    // A cylinder or sphere body without an outline is placed where its footprint's reference point
    // says (docs/board-format.md); heights follow the model. Other bodies are left alone.
    void PlaceAtReferencePoint(TCoord refX, TCoord refY);

    TObjectId Kind() const override { return eComponentBodyObject; }
    TCoordRect Bounds() const override;
    void Translate(TCoord dx, TCoord dy) override;
    void Rotate(double cx, double cy, double degrees) override;
    void Reflect(double cx, double cy, double axisDegrees) override;

    const SimBodyData& Data() const { return data_; }
    void SetData(const SimBodyData& data)
    {
        Edit([&] { data_ = data; });
    }
    void SetOutline(std::vector<SimPoint> points);
    std::vector<std::vector<SimPoint>> Holes() const;
    void SetHoles(std::vector<std::vector<SimPoint>> holes);

    std::any GeometryState() const override { return StateWithLayer(geometry()); }
    bool IsInGeometryState(const std::any& state) const override { return IsStateWithLayer(geometry(), state); }
    void RestoreGeometryState(const std::any& state) override;

private:
    struct Geometry {
        SimBodyData data;
        std::vector<SimPoint> outline;
        std::vector<std::vector<SimPoint>> holes;
        std::optional<SimModelData> model;
        bool operator==(const Geometry&) const = default;
    };
    Geometry geometry() const;

    SimBodyData data_;
    std::shared_ptr<SimContour> contour_ = std::make_shared<SimContour>();
    std::vector<SimContour> holes_;
    std::shared_ptr<IPCB_Model> model_;
};

}  // namespace sim
