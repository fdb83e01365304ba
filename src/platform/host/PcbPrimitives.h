#pragma once
// The PCB object model's primitives: what every board object has in common, nets and contours, and the
// simple kinds (tracks, arcs, vias, pads, fills, texts). Regions, polygons and the board outline are in
// PcbShapes.h, components and bodies in PcbComponents.h.
//
// Objects are handed out as std::shared_ptr to their interface; an empty pointer is the empty handle.
// Lists of objects hold such shared handles, and taking an item as a kind is a checked cast
// (std::dynamic_pointer_cast<IPCB_Track>(item) is empty when the item is another kind).
#include <memory>
#include <string>

#include "platform/host/PcbLayers.h"
#include "platform/host/PcbTypes.h"

class IPCB_Board;
class IPCB_Component;
class IPCB_Dimension;
class IPCB_LayerObject;

class IPCB_Net {
public:
    virtual ~IPCB_Net() = default;
    virtual std::string GetState_Name() const = 0;
};

// Any object placed on a board, in a component or in a library footprint.
class IPCB_Primitive {
public:
    virtual ~IPCB_Primitive() = default;

    virtual TObjectId GetState_ObjectID() const = 0;
    // The host's description of the object's kind ("Track", "Arc"), as messages show it.
    virtual std::string GetState_ObjectIDString() const = 0;
    // Text that stays with the object for its life and differs from every other object's on its board.
    virtual std::string GetState_UniqueId() const = 0;
    // The smallest rectangle holding all of the object.
    virtual TCoordRect BoundingRectangle() const = 0;
    // The board that holds the object; empty for an object on no board or one removed from it.
    virtual std::shared_ptr<IPCB_Board> Board() const = 0;

    virtual TV7_Layer GetState_V7Layer() const = 0;
    virtual void SetState_V7Layer(TV7_Layer layer) = 0;
    // The same layer in the V6 numbering; eV6_NoLayer when V6 cannot number it.
    virtual TV6_Layer GetState_Layer() const = 0;
    virtual void SetState_Layer(TV6_Layer layer) = 0;

    virtual bool GetState_Selected() const = 0;
    virtual void SetState_Selected(bool selected) = 0;
    virtual bool GetState_IsKeepout() const = 0;
    virtual void SetState_IsKeepout(bool keepout) = 0;
    virtual bool GetState_Moveable() const = 0;
    virtual void SetState_Moveable(bool moveable) = 0;
    virtual std::shared_ptr<IPCB_Net> GetState_Net() const = 0;
    virtual void SetState_Net(std::shared_ptr<IPCB_Net> net) = 0;
    // Tracks and arcs that the host made as tear-drops; false for every other object.
    virtual bool GetState_TearDrop() const = 0;

    // Membership: a board component, a polygon (poured pieces) or a dimension (its lines and text).
    virtual bool GetState_InComponent() const = 0;
    virtual bool GetState_InPolygon() const = 0;
    virtual std::shared_ptr<IPCB_Component> Component() const = 0;
    virtual std::shared_ptr<IPCB_Dimension> Dimension() const = 0;
};

// A closed loop of points, numbered from 0.
class IPCB_Contour {
public:
    virtual ~IPCB_Contour() = default;
    virtual int GetState_Count() const = 0;
    // Points outside 0 .. count - 1 raise rtl::EListError.
    virtual TCoord GetState_PointX(int index) const = 0;
    virtual TCoord GetState_PointY(int index) const = 0;
    // A larger count adds points at (0, 0), a smaller one drops the last points.
    virtual void SetState_Count(int count) = 0;
    virtual void SetState_PointX(int index, TCoord x) = 0;
    virtual void SetState_PointY(int index, TCoord y) = 0;
};

// The straight strokes a stroke-font text is drawn with, as the board shows them.
struct TStrokeRecord {
    TCoord x1 = 0;
    TCoord y1 = 0;
    TCoord x2 = 0;
    TCoord y2 = 0;
};

class IPCB_StrokeArray {
public:
    virtual ~IPCB_StrokeArray() = default;
    virtual int GetState_Count() const = 0;
    // Records are numbered from 1 to count; others raise rtl::EListError.
    virtual TStrokeRecord GetState_StrokeRecord(int index) const = 0;
};

// Contours that together make a shape: outer contours and holes.
class IPCB_GeometricPolygon {
public:
    virtual ~IPCB_GeometricPolygon() = default;
    virtual int GetState_Count() const = 0;
    virtual std::shared_ptr<IPCB_Contour> Contour(int index) const = 0;
    // Adds a copy of the contour.
    virtual void AddContourIsHole(const std::shared_ptr<IPCB_Contour>& contour, bool isHole) = 0;
    // Removes every hole; the outer contour stays.
    virtual void RemoveHoles() = 0;
};

class IPCB_Track : public IPCB_Primitive {
public:
    virtual TCoord GetState_X1() const = 0;
    virtual TCoord GetState_Y1() const = 0;
    virtual TCoord GetState_X2() const = 0;
    virtual TCoord GetState_Y2() const = 0;
    virtual TCoord GetState_Width() const = 0;
    virtual void SetState_X1(TCoord value) = 0;
    virtual void SetState_Y1(TCoord value) = 0;
    virtual void SetState_X2(TCoord value) = 0;
    virtual void SetState_Y2(TCoord value) = 0;
    virtual void SetState_Width(TCoord value) = 0;
};

// An arc runs anticlockwise from its start angle to its end angle; 0 to 360 is a full circle.
class IPCB_Arc : public IPCB_Primitive {
public:
    virtual TCoord GetState_CenterX() const = 0;
    virtual TCoord GetState_CenterY() const = 0;
    virtual TCoord GetState_Radius() const = 0;
    virtual TCoord GetState_LineWidth() const = 0;
    virtual double GetState_StartAngle() const = 0;
    virtual double GetState_EndAngle() const = 0;
    virtual void SetState_CenterX(TCoord value) = 0;
    virtual void SetState_CenterY(TCoord value) = 0;
    virtual void SetState_Radius(TCoord value) = 0;
    virtual void SetState_LineWidth(TCoord value) = 0;
    virtual void SetState_StartAngle(double degrees) = 0;
    virtual void SetState_EndAngle(double degrees) = 0;
    // The end points, from the centre, radius and angles, each rounded to the nearest unit.
    virtual TCoord GetState_StartX() const = 0;
    virtual TCoord GetState_StartY() const = 0;
    virtual TCoord GetState_EndX() const = 0;
    virtual TCoord GetState_EndY() const = 0;
};

enum TPlaneConnectionStyle { ePlaneNoConnect, ePlaneReliefConnect, ePlaneDirectConnect };

// How a pad or via that pierces an internal plane joins it.
class IPCB_PlaneConnectedObject : public IPCB_Primitive {
public:
    virtual TPlaneConnectionStyle PlaneConnectionStyleForLayer(TV7_Layer layer) const = 0;
    virtual TCoord GetState_PowerPlaneClearance() const = 0;
    virtual TCoord GetState_PowerPlaneReliefExpansion() const = 0;
    virtual TCoord GetState_ReliefAirGap() const = 0;
    virtual TCoord GetState_ReliefConductorWidth() const = 0;
    virtual int GetState_ReliefEntries() const = 0;
};

// A via lies on the multi-layer and spans the copper layers from its start layer to its stop layer.
class IPCB_Via : public IPCB_PlaneConnectedObject {
public:
    virtual TCoord GetState_XLocation() const = 0;
    virtual TCoord GetState_YLocation() const = 0;
    virtual void SetState_XLocation(TCoord value) = 0;
    virtual void SetState_YLocation(TCoord value) = 0;
    virtual TCoord GetState_HoleSize() const = 0;
    virtual void SetState_HoleSize(TCoord value) = 0;
    // The diameter on a copper layer of the span; 0 on every other layer.
    virtual TCoord GetState_SizeOnLayer(TV7_Layer layer) const = 0;
    virtual TCoord GetState_SolderMaskExpansion() const = 0;
    // The via's size for a copper layer of its board's stack, whether or not its span reaches it.
    virtual TCoord GetState_StackSizeOnLayer(TV7_Layer layer) const = 0;
    // The solder mask covers the via on that side.
    virtual bool GetState_IsTenting_Top() const = 0;
    virtual bool GetState_IsTenting_Bottom() const = 0;
    // The span's ends as layers of the board's layer stack; empty when the via is on no board.
    virtual std::shared_ptr<IPCB_LayerObject> StartLayer() const = 0;
    virtual std::shared_ptr<IPCB_LayerObject> StopLayer() const = 0;
    std::shared_ptr<IPCB_LayerObject> GetState_StartLayer() const { return StartLayer(); }
    std::shared_ptr<IPCB_LayerObject> GetState_StopLayer() const { return StopLayer(); }
};

// eRoundRectShape is a rounded rectangle of older hosts; the simulation never gives it.
enum TShape { eNoShape, eRounded, eRectangular, eOctagonal, eRoundedRectangular, eRoundRectShape };
enum TExtendedHoleType { eRoundHole, eSquareHole, eSlotHole };

// A pad lies on one layer, or on the multi-layer, in which case it is on every copper layer.
// Its copper is given for the top side; the simulation can give mid and bottom layers their own.
class IPCB_Pad : public IPCB_PlaneConnectedObject {
public:
    virtual TCoord GetState_XLocation() const = 0;
    virtual TCoord GetState_YLocation() const = 0;
    virtual void SetState_XLocation(TCoord value) = 0;
    virtual void SetState_YLocation(TCoord value) = 0;
    virtual std::string GetState_Name() const = 0;
    virtual void SetState_Name(const std::string& name) = 0;
    virtual double GetState_Rotation() const = 0;
    virtual void SetState_Rotation(double degrees) = 0;

    virtual TCoord GetState_TopXSize() const = 0;
    virtual TCoord GetState_TopYSize() const = 0;
    virtual TShape GetState_TopShape() const = 0;
    virtual void SetState_TopXSize(TCoord value) = 0;
    virtual void SetState_TopYSize(TCoord value) = 0;
    virtual void SetState_TopShape(TShape shape) = 0;
    // The shape of the pad's copper on the mid layers and on the bottom layer.
    virtual void SetState_MidShape(TShape shape) = 0;
    virtual void SetState_BotShape(TShape shape) = 0;
    // The copper on a layer the pad is on; 0 and eNoShape on every other layer.
    virtual TCoord GetState_XSizeOnLayer(TV7_Layer layer) const = 0;
    virtual TCoord GetState_YSizeOnLayer(TV7_Layer layer) const = 0;
    virtual TShape GetState_ShapeOnLayer(TV7_Layer layer) const = 0;
    // The pad stack's size for a layer, whether or not the pad is on it.
    virtual TCoord GetState_XStackSizeOnLayer(TV7_Layer layer) const = 0;
    virtual TCoord GetState_YStackSizeOnLayer(TV7_Layer layer) const = 0;
    // The copper's offset from the pad location, in the pad's own (unrotated) frame.
    virtual TCoord GetState_XPadOffsetOnLayer(TV6_Layer layer) const = 0;
    virtual TCoord GetState_YPadOffsetOnLayer(TV6_Layer layer) const = 0;

    virtual TCoord GetState_HoleSize() const = 0;
    virtual void SetState_HoleSize(TCoord value) = 0;
    virtual TExtendedHoleType GetState_HoleType() const = 0;
    virtual void SetState_HoleType(TExtendedHoleType type) = 0;
    // A slot's length; its width is the hole size.
    virtual TCoord GetState_HoleWidth() const = 0;
    virtual void SetState_HoleWidth(TCoord value) = 0;
    // The hole's turn relative to the pad.
    virtual double GetState_HoleRotation() const = 0;
    virtual void SetState_HoleRotation(double degrees) = 0;
    virtual bool GetState_Plated() const = 0;
    virtual void SetState_Plated(bool plated) = 0;
    virtual TCoord GetState_SolderMaskExpansion() const = 0;
    // The solder mask covers the pad on that side.
    virtual bool GetState_IsTenting_Top() const = 0;
    virtual bool GetState_IsTenting_Bottom() const = 0;
    // A one-line description of the pad for messages: its name, where it lies and its layer.
    virtual std::string GetState_DescriptorString() const = 0;
};

// The pad's extended interface, which newer hosts give (take it with a checked cast; a pad without it
// gives the empty handle).
class IPCB_Pad2 : public IPCB_Pad {
public:
    // The radius of a rounded rectangle's corners on a layer, as a length.
    virtual TCoord GetState_CornerRadiusOnLayer(TV7_Layer layer) const = 0;
};

// A rectangle given by two corners before it is turned by its rotation about its centre.
class IPCB_Fill : public IPCB_Primitive {
public:
    virtual TCoord GetState_X1Location() const = 0;
    virtual TCoord GetState_Y1Location() const = 0;
    virtual TCoord GetState_X2Location() const = 0;
    virtual TCoord GetState_Y2Location() const = 0;
    virtual void SetState_X1Location(TCoord value) = 0;
    virtual void SetState_Y1Location(TCoord value) = 0;
    virtual void SetState_X2Location(TCoord value) = 0;
    virtual void SetState_Y2Location(TCoord value) = 0;
    virtual double GetState_Rotation() const = 0;
    virtual void SetState_Rotation(double degrees) = 0;
    // The centre.
    virtual TCoord GetState_XLocation() const = 0;
    virtual TCoord GetState_YLocation() const = 0;
};

// A text anchored at its lower left corner before rotation; mirrored text is flipped across its own
// vertical axis, then turned.
class IPCB_Text : public IPCB_Primitive {
public:
    virtual TCoord GetState_XLocation() const = 0;
    virtual TCoord GetState_YLocation() const = 0;
    virtual void SetState_XLocation(TCoord value) = 0;
    virtual void SetState_YLocation(TCoord value) = 0;
    virtual std::string GetState_Text() const = 0;
    virtual void SetState_Text(const std::string& text) = 0;
    // Height, and the stroke width of a stroke-font text.
    virtual TCoord GetState_Size() const = 0;
    virtual void SetState_Size(TCoord value) = 0;
    virtual TCoord GetState_Width() const = 0;
    virtual void SetState_Width(TCoord value) = 0;
    virtual double GetState_Rotation() const = 0;
    virtual void SetState_Rotation(double degrees) = 0;
    virtual bool GetState_Mirror() const = 0;
    virtual void SetState_Mirror(bool mirror) = 0;
    virtual int GetState_FontID() const = 0;
    virtual void SetState_FontID(int id) = 0;
    virtual bool GetState_UseTTFonts() const = 0;
    virtual void SetState_UseTTFonts(bool value) = 0;
    virtual std::string GetState_FontName() const = 0;
    virtual void SetState_FontName(const std::string& name) = 0;
    virtual bool GetState_Bold() const = 0;
    virtual void SetState_Bold(bool value) = 0;
    virtual bool GetState_Italic() const = 0;
    virtual void SetState_Italic(bool value) = 0;
    virtual bool GetState_Inverted() const = 0;
    virtual void SetState_Inverted(bool value) = 0;
    virtual TCoord GetState_InvertedTTTextBorder() const = 0;
    virtual void SetState_InvertedTTTextBorder(TCoord value) = 0;
    // The text as drawn (its own font, size, rotation and mirror). A stroke-font text gives its strokes
    // and no outline; a TrueType text gives its glyph outlines (one contour per loop, holes marked)
    // and no strokes. Either gives the empty handle for the other kind.
    virtual std::shared_ptr<IPCB_StrokeArray> ConvertToStrokeArray() const = 0;
    virtual std::shared_ptr<IPCB_GeometricPolygon> TTTextOutlineGeometricPolygon() const = 0;
    // A TrueType text's advance width and line height in the text's own frame.
    virtual TCoord GetState_TTFTextWidth() const = 0;
    virtual TCoord GetState_TTFTextHeight() const = 0;
    // The component's designator and comment texts.
    virtual bool IsDesignator() const = 0;
    virtual bool IsComment() const = 0;
};
