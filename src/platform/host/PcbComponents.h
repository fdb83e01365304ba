#pragma once
// Groups of primitives (board components; library footprints are in PcbLibrary.h), 3D bodies and
// their models.
#include <memory>
#include <string>

#include "platform/host/PcbIterators.h"
#include "platform/host/PcbPrimitives.h"
#include "platform/host/PcbShapes.h"
#include "rtl/Colors.h"

// A primitive that holds others. A member of a group on a board is on that board too; adding an
// object that already lies on the board makes it a member and leaves it one object.
class IPCB_Group : public IPCB_Primitive {
public:
    virtual void AddPCBObject(std::shared_ptr<IPCB_Primitive> object) = 0;
    // The object leaves the group; it stays where it lies.
    virtual void RemovePCBObject(std::shared_ptr<IPCB_Primitive> object) = 0;
    virtual TCoord GetState_XLocation() const = 0;
    virtual TCoord GetState_YLocation() const = 0;
    virtual void SetState_XLocation(TCoord value) = 0;
    virtual void SetState_YLocation(TCoord value) = 0;
    // An iterator over the members, handed back here when the walk ends.
    virtual std::shared_ptr<IPCB_GroupIterator> GroupIterator_Create() = 0;
    virtual void GroupIterator_Destroy(const std::shared_ptr<IPCB_GroupIterator>& iterator) = 0;
};

enum TComponentKind {
    eComponentKind_Standard,
    eComponentKind_Mechanical,
    eComponentKind_Graphical,
    eComponentKind_NetTie_BOM,
    eComponentKind_NetTie_NoBOM,
    eComponentKind_Standard_NoBOM,
    eComponentKind_Jumper,
};

// A placed footprint. It lies on the top or the bottom layer. Moving or turning it moves and turns its
// members about its location; putting it on the other side mirrors them across the line through its
// location at its rotation and moves them to the paired layers of the other side, so that a bottom
// component seen from below looks like its top-side twin.
class IPCB_Component : public IPCB_Group {
public:
    virtual double GetState_Rotation() const = 0;
    virtual void SetState_Rotation(double degrees) = 0;
    // The footprint's name.
    virtual std::string GetState_Pattern() const = 0;
    virtual void SetState_Pattern(const std::string& pattern) = 0;
    virtual std::string GetState_SourceDescription() const = 0;
    virtual void SetState_SourceDescription(const std::string& text) = 0;
    // The library reference of the schematic part the component was placed from ("RES-10K").
    virtual std::string GetState_SourceLibReference() const = 0;
    // The schematic part's unique id as a path of sheet and part ids ("\FGHBUIGV"); empty when the
    // component was not placed from a schematic.
    virtual std::string GetState_SourceUniqueId() const = 0;
    // The 3D model field: a model or part file, optionally "|" and a configuration.
    virtual std::string GetState_DefaultPCB3DModel() const = 0;
    virtual void SetState_DefaultPCB3DModel(const std::string& model) = 0;
    // The height of the component above the board, internal units; 0 when none was given.
    virtual TCoord GetState_Height() const = 0;
    virtual void SetState_Height(TCoord height) = 0;
    virtual TComponentKind GetState_ComponentKind() const = 0;
    virtual void SetState_ComponentKind(TComponentKind kind) = 0;
    // The designator and the comment: member texts, shown or hidden.
    virtual std::shared_ptr<IPCB_Text> Name() const = 0;
    virtual std::shared_ptr<IPCB_Text> Comment() const = 0;
    virtual bool GetState_NameOn() const = 0;
    virtual void SetState_NameOn(bool on) = 0;
    virtual bool GetState_CommentOn() const = 0;
    virtual void SetState_CommentOn(bool on) = 0;
};

enum T3DModelType { e3DModelType_Extruded, e3DModelType_Generic, e3DModelType_Cylinder, e3DModelType_Sphere };

// The shape of a body: extruded from the body's outline, a cylinder, a sphere, or a generic model read
// from a file. Rotations are degrees about the axes; Dz lifts the model, in internal units.
class IPCB_Model {
public:
    virtual ~IPCB_Model() = default;
    virtual T3DModelType GetState_ModelType() const = 0;
    virtual void GetState(double& rotX, double& rotY, double& rotZ, TCoord& dz) const = 0;
    virtual void SetState(double rotX, double rotY, double rotZ, TCoord dz) = 0;
    // The file a generic model was read from; empty for the others.
    virtual std::string GetFileName() const = 0;
    // The model's origin on the board: it moves, turns and mirrors with the model's component like
    // the component's members, while the rotations and Dz stay the footprint's own.
    virtual void GetOrigin(TCoord& x, TCoord& y) const = 0;
    // Writes the STEP text of a generic model to the file; other kinds, or a model file that cannot be
    // read, write nothing.
    virtual void ExportToStep(const std::string& fileName) const = 0;
    // The model's file is stored inside the document rather than only named by it.
    virtual bool GetState_Embedded() const = 0;
};

// A 3D body on a component or footprint: an outline on a layer with heights, a colour and a model.
class IPCB_ComponentBody : public IPCB_Primitive {
public:
    virtual std::shared_ptr<IPCB_Contour> MainContour() const = 0;
    virtual std::shared_ptr<IPCB_Model> Model() const = 0;
    virtual void SetModel(std::shared_ptr<IPCB_Model> model) = 0;
    virtual TCoord GetOverallHeight() const = 0;
    virtual void SetOverallHeight(TCoord value) = 0;
    virtual TCoord GetStandoffHeight() const = 0;
    virtual void SetStandoffHeight(TCoord value) = 0;
    virtual rtl::TColor GetBodyColor3D() const = 0;
    virtual void SetBodyColor3D(rtl::TColor color) = 0;
    virtual double GetBodyOpacity3D() const = 0;
    virtual std::string GetState_Identifier() const = 0;
    virtual void SetState_Identifier(const std::string& identifier) = 0;
    // The body's name and its region kind; a value outside the four kinds is a kind of the host's own.
    virtual std::string GetState_Name() const = 0;
    virtual TRegionKind GetState_Kind() const = 0;
    // The body's shape: its outline, then its holes.
    virtual std::shared_ptr<IPCB_GeometricPolygon> GeometricPolygon() const = 0;

    // Model factories: a fresh model, not yet the body's (SetModel gives it), or the empty handle when
    // the host makes none. A generic model is read from a STEP file; the simple ones take sizes in
    // internal units, which must be positive (an extrusion: MaxZ above MinZ).
    virtual std::shared_ptr<IPCB_Model> ModelFactory_FromFilename(const std::string& fileName,
                                                                  bool watchDirectory) = 0;
    virtual std::shared_ptr<IPCB_Model> ModelFactory_CreateExtruded(TCoord minZ, TCoord maxZ, rtl::TColor color) = 0;
    virtual std::shared_ptr<IPCB_Model> ModelFactory_CreateCylinder(TCoord radius, TCoord height,
                                                                    rtl::TColor color) = 0;
    virtual std::shared_ptr<IPCB_Model> ModelFactory_CreateSphere(TCoord radius, rtl::TColor color) = 0;
};
