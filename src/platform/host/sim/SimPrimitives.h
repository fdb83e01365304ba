/*
 * Keeps simulated board objects in memory behind the host's primitive interfaces. A getter reads
 * the object's plain record, a setter passes a small lambda that writes one field to the inherited
 * Change or Edit, and SetData takes a whole record. For a snapshot the record goes to the
 * inherited StateWithLayer, and RestoreStateWithLayer brings it back. Pads and vias have one more
 * template between them and the common base; it holds their plane connection, which is therefore
 * no part of the record. Which layers a pad or via touches is not stored as a list but answered on
 * request by IsOn and Spans.
 */
#pragma once
// The simple simulated kinds: tracks, arcs, vias, pads, fills and texts. Each keeps its own state as
// plain data (Data / SetData) besides the common state every object has.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/PcbPrimitives.h"
#include "platform/host/sim/SimObject.h"
#include "platform/host/sim/detail/SimChunks.h"

namespace sim {

// --- Tracks, arcs, fills and texts (SimPrimitives.cpp; texts' drawing in SimTextGeometry.cpp) ---

struct SimTrackData {
    TCoord X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    // The full width. As the ends are round, the copper reaches half of it past each end: a track
    // from X 0 to X 100 with Width 10 covers X -5 to 105.
    TCoord Width = 0;
    bool TearDrop = false;

    // Compares member by member, so a field added to the record counts without further code. The
    // ends are not interchangeable: a track from (0,0) to (100,0) differs from one from (100,0) to
    // (0,0), though both cover the same copper.
    bool operator==(const SimTrackData&) const = default;
};

// A straight line with round ends.
class SimTrack : public SimPrimitiveOf<IPCB_Track> {
public:
    // The layer belongs to the base class's state, which a derived constructor cannot set in its
    // initializer list, so it is assigned in the body. It is written directly, without Change,
    // while the object is still being built.
    SimTrack() { state_.Layer = TopLayerValue(); }
    // Tracks and arcs get their storage from MakeChunked, the other kinds in this header from
    // std::make_shared. Callers hold an ordinary shared_ptr in both cases.
    static std::shared_ptr<SimTrack> Create() { return detail::MakeChunked<SimTrack>(); }

    TCoord GetState_X1() const override { return data_.X1; }
    TCoord GetState_Y1() const override { return data_.Y1; }
    TCoord GetState_X2() const override { return data_.X2; }
    TCoord GetState_Y2() const override { return data_.Y2; }
    TCoord GetState_Width() const override { return data_.Width; }
    // Moves one coordinate of one end. Between this call and SetState_Y1 the track has a mix of
    // old and new position; Translate and SetData take both coordinates in one call.
    void SetState_X1(TCoord value) override { set(data_.X1, value); }
    void SetState_Y1(TCoord value) override { set(data_.Y1, value); }
    void SetState_X2(TCoord value) override { set(data_.X2, value); }
    void SetState_Y2(TCoord value) override { set(data_.Y2, value); }
    void SetState_Width(TCoord value) override { set(data_.Width, value); }

    TObjectId Kind() const override { return eTrackObject; }
    TCoordRect Bounds() const override;
    // The flag has no setter in this class; it arrives with SetData or with a restored state.
    bool TearDrop() const override { return data_.TearDrop; }
    void Translate(TCoord dx, TCoord dy) override;
    void Rotate(double cx, double cy, double degrees) override;
    void Reflect(double cx, double cy, double axisDegrees) override;
    // This and the next two calls belong together. The std::any is built from this kind's own
    // record type, so a state taken from a track is for tracks and not for an arc or a fill.
    std::any GeometryState() const override { return StateWithLayer(data_); }
    bool IsInGeometryState(const std::any& state) const override { return IsStateWithLayer(data_, state); }
    void RestoreGeometryState(const std::any& state) override { RestoreStateWithLayer(data_, state); }

    // A reference to the live record, so it shows later changes. To alter several fields together,
    // copy it, edit the copy and pass that to SetData.
    const SimTrackData& Data() const { return data_; }
    void SetData(const SimTrackData& data);

private:
    void set(TCoord& field, TCoord value)
    {
        // The lambda captures the parameters of set by reference, so it must run before set
        // returns. Every setter of this class comes through here, which keeps the write inside
        // Change.
        Change([&] { field = value; });
    }
    SimTrackData data_;
};

struct SimArcData {
    TCoord CenterX = 0, CenterY = 0;
    TCoord Radius = 0;
    TCoord LineWidth = 0;
    // In degrees. The defaults span the whole circle, so a new arc becomes a full ring as soon as
    // it has a radius and a line width.
    double StartAngle = 0, EndAngle = 360;
    bool TearDrop = false;

    // The angles are compared as exact doubles, not as directions. An arc from 0 to 360 is unequal
    // to one from 90 to 450, although both are full circles.
    bool operator==(const SimArcData&) const = default;
};

class SimArc : public SimPrimitiveOf<IPCB_Arc> {
public:
    SimArc() { state_.Layer = TopLayerValue(); }
    static std::shared_ptr<SimArc> Create() { return detail::MakeChunked<SimArc>(); }

    TCoord GetState_CenterX() const override { return data_.CenterX; }
    TCoord GetState_CenterY() const override { return data_.CenterY; }
    TCoord GetState_Radius() const override { return data_.Radius; }
    TCoord GetState_LineWidth() const override { return data_.LineWidth; }
    double GetState_StartAngle() const override { return data_.StartAngle; }
    double GetState_EndAngle() const override { return data_.EndAngle; }
    void SetState_CenterX(TCoord value) override { set(data_.CenterX, value); }
    void SetState_CenterY(TCoord value) override { set(data_.CenterY, value); }
    void SetState_Radius(TCoord value) override { set(data_.Radius, value); }
    void SetState_LineWidth(TCoord value) override { set(data_.LineWidth, value); }
    // The angle is stored as given, without wrapping it into 0 to 360: after setting -90 the
    // getter returns -90, not 270.
    void SetState_StartAngle(double degrees) override { set(data_.StartAngle, degrees); }
    void SetState_EndAngle(double degrees) override { set(data_.EndAngle, degrees); }
    // The end points are not in the record, which holds just centre, radius and angles. They have
    // to be worked out from those, so changing the centre, the radius or an angle can move them.
    TCoord GetState_StartX() const override;
    TCoord GetState_StartY() const override;
    TCoord GetState_EndX() const override;
    TCoord GetState_EndY() const override;

    TObjectId Kind() const override { return eArcObject; }
    TCoordRect Bounds() const override;
    bool TearDrop() const override { return data_.TearDrop; }
    void Translate(TCoord dx, TCoord dy) override;
    void Rotate(double cx, double cy, double degrees) override;
    void Reflect(double cx, double cy, double axisDegrees) override;
    std::any GeometryState() const override { return StateWithLayer(data_); }
    bool IsInGeometryState(const std::any& state) const override { return IsStateWithLayer(data_, state); }
    void RestoreGeometryState(const std::any& state) override { RestoreStateWithLayer(data_, state); }

    const SimArcData& Data() const { return data_; }
    void SetData(const SimArcData& data);

private:
    // A template because the fields are both TCoord and double. T is deduced from both arguments
    // and they must agree: set(data_.StartAngle, 90) does not compile, set(data_.StartAngle, 90.0)
    // does.
    template <class T>
    void set(T& field, T value)
    {
        Change([&] { field = value; });
    }
    SimArcData data_;
};

struct SimFillData {
    // Two corners of the fill. The setters write each value as it comes and do not sort them, so
    // code that reads the record must not count on X1 being below X2.
    TCoord X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    // Kept beside the corners instead of being worked into them: setting the angle leaves X1 to Y2
    // as they were.
    double Rotation = 0;

    bool operator==(const SimFillData&) const = default;
};

class SimFill : public SimPrimitiveOf<IPCB_Fill> {
public:
    SimFill() { state_.Layer = TopLayerValue(); }
    static std::shared_ptr<SimFill> Create() { return std::make_shared<SimFill>(); }

    TCoord GetState_X1Location() const override { return data_.X1; }
    TCoord GetState_Y1Location() const override { return data_.Y1; }
    TCoord GetState_X2Location() const override { return data_.X2; }
    TCoord GetState_Y2Location() const override { return data_.Y2; }
    void SetState_X1Location(TCoord value) override { set(data_.X1, value); }
    void SetState_Y1Location(TCoord value) override { set(data_.Y1, value); }
    void SetState_X2Location(TCoord value) override { set(data_.X2, value); }
    void SetState_Y2Location(TCoord value) override { set(data_.Y2, value); }
    double GetState_Rotation() const override { return data_.Rotation; }
    void SetState_Rotation(double degrees) override { set(data_.Rotation, degrees); }
    // The record has no location of its own, only corners and an angle, so the location is
    // derived, and this class offers no setter for it.
    TCoord GetState_XLocation() const override;
    TCoord GetState_YLocation() const override;

    TObjectId Kind() const override { return eFillObject; }
    TCoordRect Bounds() const override;
    void Translate(TCoord dx, TCoord dy) override;
    void Rotate(double cx, double cy, double degrees) override;
    void Reflect(double cx, double cy, double axisDegrees) override;
    std::any GeometryState() const override { return StateWithLayer(data_); }
    bool IsInGeometryState(const std::any& state) const override { return IsStateWithLayer(data_, state); }
    void RestoreGeometryState(const std::any& state) override { RestoreStateWithLayer(data_, state); }

    const SimFillData& Data() const { return data_; }
    void SetData(const SimFillData& data);

private:
    template <class T>
    void set(T& field, T value)
    {
        Change([&] { field = value; });
    }
    // The corners moved so that the centre lies at the point; the size stays.
    void centreAt(detail::Point centre);
    SimFillData data_;
};

// Which of its component's texts a text is.
enum SimTextRole { SimPlainText, SimDesignatorText, SimCommentText };

struct SimTextData {
    TCoord X = 0, Y = 0;
    std::string Text;
    TCoord Size = 0;
    TCoord Width = 0;
    double Rotation = 0;
    bool Mirror = false;
    int FontID = 1;
    // Chooses between the two ways of drawing. When off, the stroke font is used and FontName has
    // no effect on the drawing, though it is still stored and returned.
    bool UseTTFonts = false;
    std::string FontName = "Arial";
    bool Bold = false, Italic = false, Inverted = false;
    TCoord InvertedTTTextBorder = 0;
    // Takes part in the comparison like the other members, so a designator and a plain text with
    // the same string and position are unequal.
    SimTextRole Role = SimPlainText;

    bool operator==(const SimTextData&) const = default;
};

// The strokes of a drawn stroke-font text.
class SimStrokeArray : public IPCB_StrokeArray {
public:
    // Takes the strokes by value and moves them in. The array keeps no link to a text, so it stays
    // as it was when the text is edited afterwards.
    explicit SimStrokeArray(std::vector<TStrokeRecord> strokes) : strokes_(std::move(strokes)) {}
    int GetState_Count() const override { return static_cast<int>(strokes_.size()); }
    TStrokeRecord GetState_StrokeRecord(int index) const override;
    const std::vector<TStrokeRecord>& Strokes() const { return strokes_; }

private:
    std::vector<TStrokeRecord> strokes_;
};

// A text is drawn as the board shows it. A stroke text uses the simplex stroke font, its capitals Size
// high, its strokes Width wide. A TrueType text uses its font (DejaVu Sans for a font that is not
// installed), its line from the lowest descender to the highest ascender Size high, and sits on the
// anchor with its descenders. The text is flipped across its own vertical axis when mirrored, then
// turned about the anchor. The bounding rectangle holds the drawn strokes (with half their width) or
// outlines (with an inverted text's border); an empty text's is its anchor.
class SimText : public SimPrimitiveOf<IPCB_Text> {
public:
    // Unlike tracks, arcs and fills, which start on the top copper layer, a new text starts on the
    // top overlay.
    SimText() { state_.Layer = eV6_TopOverlay; }
    static std::shared_ptr<SimText> Create() { return std::make_shared<SimText>(); }

    TCoord GetState_XLocation() const override { return data_.X; }
    TCoord GetState_YLocation() const override { return data_.Y; }
    void SetState_XLocation(TCoord value) override { set(data_.X, value); }
    void SetState_YLocation(TCoord value) override { set(data_.Y, value); }
    std::string GetState_Text() const override { return data_.Text; }
    // The base signature gives a const reference, but set takes its value by copy, so the caller's
    // string is left untouched when the copy is moved into the record.
    void SetState_Text(const std::string& text) override { set(data_.Text, text); }
    TCoord GetState_Size() const override { return data_.Size; }
    void SetState_Size(TCoord value) override { set(data_.Size, value); }
    TCoord GetState_Width() const override { return data_.Width; }
    void SetState_Width(TCoord value) override { set(data_.Width, value); }
    double GetState_Rotation() const override { return data_.Rotation; }
    void SetState_Rotation(double degrees) override { set(data_.Rotation, degrees); }
    bool GetState_Mirror() const override { return data_.Mirror; }
    void SetState_Mirror(bool mirror) override { set(data_.Mirror, mirror); }
    int GetState_FontID() const override { return data_.FontID; }
    void SetState_FontID(int id) override
    {
        // Only the id is written. FontName is a separate field and keeps its value, so the two are
        // not brought into line here.
        Edit([&] { data_.FontID = id; });
    }
    bool GetState_UseTTFonts() const override { return data_.UseTTFonts; }
    void SetState_UseTTFonts(bool value) override { set(data_.UseTTFonts, value); }
    std::string GetState_FontName() const override { return data_.FontName; }
    void SetState_FontName(const std::string& name) override
    {
        Edit([&] { data_.FontName = name; });
    }
    bool GetState_Bold() const override { return data_.Bold; }
    void SetState_Bold(bool value) override
    {
        Edit([&] { data_.Bold = value; });
    }
    bool GetState_Italic() const override { return data_.Italic; }
    void SetState_Italic(bool value) override
    {
        Edit([&] { data_.Italic = value; });
    }
    bool GetState_Inverted() const override { return data_.Inverted; }
    void SetState_Inverted(bool value) override { set(data_.Inverted, value); }
    TCoord GetState_InvertedTTTextBorder() const override { return data_.InvertedTTTextBorder; }
    void SetState_InvertedTTTextBorder(TCoord value) override { set(data_.InvertedTTTextBorder, value); }
    std::shared_ptr<IPCB_StrokeArray> ConvertToStrokeArray() const override;
    std::shared_ptr<IPCB_GeometricPolygon> TTTextOutlineGeometricPolygon() const override;
    TCoord GetState_TTFTextWidth() const override;
    TCoord GetState_TTFTextHeight() const override;
    // Answered from the role in the text's own record, without asking a component. The role has no
    // setter in this class; it comes in with SetData or a restored state.
    bool IsDesignator() const override { return data_.Role == SimDesignatorText; }
    bool IsComment() const override { return data_.Role == SimCommentText; }

    TObjectId Kind() const override { return eTextObject; }
    TCoordRect Bounds() const override;
    void Translate(TCoord dx, TCoord dy) override;
    void Rotate(double cx, double cy, double degrees) override;
    void Reflect(double cx, double cy, double axisDegrees) override;
    // The record is passed whole, so the state of a text also carries its string, font and role.
    // Restoring an earlier state brings those back along with the position.
    std::any GeometryState() const override { return StateWithLayer(data_); }
    bool IsInGeometryState(const std::any& state) const override { return IsStateWithLayer(data_, state); }
    void RestoreGeometryState(const std::any& state) override { RestoreStateWithLayer(data_, state); }

    const SimTextData& Data() const { return data_; }
    void SetData(const SimTextData& data);

private:
    template <class T>
    void set(T& field, T value)
    {
        // Moving avoids a second copy of a string. It also means the lambda is good for one run: a
        // second one would store the emptied or unspecified value that the move left behind.
        Change([&] { field = std::move(value); });
    }
    SimTextData data_;
};

// --- Vias and pads (SimPadVia.cpp) ---

// How a pad or via joins the internal planes it pierces: one style for every plane unless a plane has
// its own, and the relief's measures.
struct SimPlaneConnection {
    TPlaneConnectionStyle Style = ePlaneReliefConnect;
    // Holds just the exceptions. A plane without an entry follows Style, and goes on following it
    // when Style changes; a plane with an entry does not.
    std::map<TV7_Layer, TPlaneConnectionStyle> StyleOnLayer;
    TCoord Clearance = 200000;
    TCoord ReliefExpansion = 200000;
    TCoord AirGap = 100000;
    TCoord ConductorWidth = 100000;
    int Entries = 4;

    bool operator==(const SimPlaneConnection&) const = default;
};

// A layer between the common base and the two kinds that can pierce a plane. It is a template so
// that pads and vias can each implement their own host interface and still share this code.
template <class Interface>
class SimPlaneConnectedOf : public SimPrimitiveOf<Interface> {
public:
    TPlaneConnectionStyle PlaneConnectionStyleForLayer(TV7_Layer layer) const override
    {
        // Uses find because operator[] is not available in a const method, and would add an entry
        // for each layer asked about, cutting that layer off from later changes of Style.
        const auto it = plane_.StyleOnLayer.find(layer);
        // With Style at ePlaneReliefConnect and another style entered for one plane, that plane
        // gets its own style and the others get the relief. The layer is not checked: one that is
        // no plane, or that the object does not reach, also gets Style.
        return it == plane_.StyleOnLayer.end() ? plane_.Style : it->second;
    }
    // The measures are returned whatever style applies. There is one set for the whole object;
    // only the style can differ from plane to plane.
    TCoord GetState_PowerPlaneClearance() const override { return plane_.Clearance; }
    TCoord GetState_PowerPlaneReliefExpansion() const override { return plane_.ReliefExpansion; }
    TCoord GetState_ReliefAirGap() const override { return plane_.AirGap; }
    TCoord GetState_ReliefConductorWidth() const override { return plane_.ConductorWidth; }
    int GetState_ReliefEntries() const override { return plane_.Entries; }

    const SimPlaneConnection& PlaneConnection() const { return plane_; }
    void SetPlaneConnection(SimPlaneConnection connection)
    {
        // Replaces the whole connection, including the styles of single planes. To change one
        // value, start from a copy of PlaneConnection(). The this-> is required because Edit comes
        // from a base that depends on the template parameter.
        this->Edit([&] { plane_ = std::move(connection); });
    }

private:
    // Pads and vias pass only data_ to StateWithLayer, so this is not handed over with their
    // geometry state.
    SimPlaneConnection plane_;
};

struct SimViaData {
    TCoord X = 0, Y = 0;
    TCoord Size = 0;
    TCoord HoleSize = 0;
    // The defaults make a through via, from the top to the bottom layer. A via with a shorter span
    // gets its layers by SetData, as this class has no setters for them.
    TV7_Layer StartLayer = TopLayerValue();
    TV7_Layer StopLayer = BottomLayerValue();
    TCoord SolderMaskExpansion = 0;
    bool TentTop = false, TentBottom = false;

    bool operator==(const SimViaData&) const = default;
};

// A via lies on the multi-layer. Its span runs from its start to its stop layer in the order of its
// board's stack; off a board, or for layers the stack does not hold, signal layers are ordered from the
// top down and an internal plane lies only within a span from the top to the bottom layer.
class SimVia : public SimPlaneConnectedOf<IPCB_Via> {
public:
    // The layer stays the multi-layer whatever the span is; the copper layers reached follow from
    // StartLayer and StopLayer in the record.
    SimVia() { state_.Layer = eV6_MultiLayer; }
    static std::shared_ptr<SimVia> Create() { return std::make_shared<SimVia>(); }

    TCoord GetState_XLocation() const override { return data_.X; }
    TCoord GetState_YLocation() const override { return data_.Y; }
    void SetState_XLocation(TCoord value) override { set(data_.X, value); }
    void SetState_YLocation(TCoord value) override { set(data_.Y, value); }
    TCoord GetState_HoleSize() const override { return data_.HoleSize; }
    void SetState_HoleSize(TCoord value) override { set(data_.HoleSize, value); }
    // Zero means that the via has no copper on that layer. With Size 600 and a span that ends
    // above the bottom layer, the bottom layer gives 0 and the layers inside the span give 600.
    TCoord GetState_SizeOnLayer(TV7_Layer layer) const override { return Spans(layer) ? data_.Size : 0; }
    TCoord GetState_SolderMaskExpansion() const override { return data_.SolderMaskExpansion; }
    // One size for every copper layer.
    TCoord GetState_StackSizeOnLayer(TV7_Layer layer) const override;
    bool GetState_IsTenting_Top() const override { return data_.TentTop; }
    bool GetState_IsTenting_Bottom() const override { return data_.TentBottom; }
    std::shared_ptr<IPCB_LayerObject> StartLayer() const override;
    std::shared_ptr<IPCB_LayerObject> StopLayer() const override;

    TObjectId Kind() const override { return eViaObject; }
    TCoordRect Bounds() const override;
    bool IsOnLayer(TV6_Layer layer) const override;
    // True for a short span as well, so it does not tell which layers are meant. Spans and
    // IsOnLayer answer for a given layer.
    bool SpansLayers() const override { return true; }
    void Translate(TCoord dx, TCoord dy) override;
    void Rotate(double cx, double cy, double degrees) override;
    void Reflect(double cx, double cy, double axisDegrees) override;
    std::any GeometryState() const override { return StateWithLayer(data_); }
    bool IsInGeometryState(const std::any& state) const override { return IsStateWithLayer(data_, state); }
    void RestoreGeometryState(const std::any& state) override { RestoreStateWithLayer(data_, state); }

    // Whether the copper layer lies within the span.
    bool Spans(TV7_Layer layer) const;
    const SimViaData& Data() const { return data_; }
    void SetData(const SimViaData& data);

private:
    // Takes TCoord alone, so it serves the position and the hole size. The start and stop layers
    // and the tenting flags have another type and cannot be passed to it.
    void set(TCoord& field, TCoord value)
    {
        Change([&] { field = value; });
    }
    std::shared_ptr<IPCB_LayerObject> stackLayer(TV7_Layer layer) const;
    SimViaData data_;
};

// The copper of a pad on one part of its stack, in the pad's own frame.
struct SimPadShape {
    TCoord XSize = 0, YSize = 0;
    TShape Shape = eRounded;
    // Measured in the pad's own frame. The offset getters return these values as stored, without
    // turning them by the pad's Rotation.
    TCoord XOffset = 0, YOffset = 0;
    // For eRoundedRectangular; 0 draws square corners.
    TCoord CornerRadius = 0;

    bool operator==(const SimPadShape&) const = default;
};

struct SimPadData {
    TCoord X = 0, Y = 0;
    std::string Name;
    double Rotation = 0;
    // Off, the top shape is the pad's shape on every layer; on, the mid and bottom shapes count too.
    bool LocalStack = false;
    // All three are kept even while LocalStack is off, so turning it on brings back whatever Mid
    // and Bottom hold. Their sizes start at 0 and, unlike those of Top, have no setter in the
    // class.
    SimPadShape Top, Mid, Bottom;
    TCoord HoleSize = 0;
    TExtendedHoleType HoleType = eRoundHole;
    TCoord HoleWidth = 0;
    // A field apart from the pad's Rotation; the setter of either one writes that one alone.
    double HoleRotation = 0;
    bool Plated = true;
    TCoord SolderMaskExpansion = 0;
    bool TentTop = false, TentBottom = false;

    bool operator==(const SimPadData&) const = default;
};

// A pad on the multi-layer is on every copper layer and on the pastes and masks of both sides; any
// other pad is on its own layer only.
class SimPad : public SimPlaneConnectedOf<IPCB_Pad2> {
public:
    // A new pad is on the multi-layer and so on every copper layer. It becomes a pad of one side
    // when it is given another layer.
    SimPad() { state_.Layer = eV6_MultiLayer; }
    static std::shared_ptr<SimPad> Create() { return std::make_shared<SimPad>(); }

    TCoord GetState_XLocation() const override { return data_.X; }
    TCoord GetState_YLocation() const override { return data_.Y; }
    void SetState_XLocation(TCoord value) override { set(data_.X, value); }
    void SetState_YLocation(TCoord value) override { set(data_.Y, value); }
    std::string GetState_Name() const override { return data_.Name; }
    void SetState_Name(const std::string& name) override
    {
        // Goes through Edit, as does the plated flag, while the setters for position, size, shape
        // and hole go through Change by way of set.
        Edit([&] { data_.Name = name; });
    }
    double GetState_Rotation() const override { return data_.Rotation; }
    void SetState_Rotation(double degrees) override { set(data_.Rotation, degrees); }
    TCoord GetState_TopXSize() const override { return data_.Top.XSize; }
    TCoord GetState_TopYSize() const override { return data_.Top.YSize; }
    TShape GetState_TopShape() const override { return data_.Top.Shape; }
    // Writes the top shape only. While LocalStack is off this is the size on every layer; once it
    // is on, the middle and bottom keep their own.
    void SetState_TopXSize(TCoord value) override { set(data_.Top.XSize, value); }
    void SetState_TopYSize(TCoord value) override { set(data_.Top.YSize, value); }
    void SetState_TopShape(TShape shape) override { set(data_.Top.Shape, shape); }
    // Stored in any case, but it does not show in ShapeFor while LocalStack is off, since the top
    // shape then answers for every layer.
    void SetState_MidShape(TShape shape) override { set(data_.Mid.Shape, shape); }
    void SetState_BotShape(TShape shape) override { set(data_.Bottom.Shape, shape); }
    // Asks IsOn first, so a layer without the pad's copper gives 0, or eNoShape for the shape. The
    // stack getters below leave that question out. For a pad of XSize 50 on the top layer only,
    // with LocalStack off, the bottom layer gives 0 here and 50 from GetState_XStackSizeOnLayer.
    TCoord GetState_XSizeOnLayer(TV7_Layer layer) const override { return IsOn(layer) ? ShapeFor(layer).XSize : 0; }
    TCoord GetState_YSizeOnLayer(TV7_Layer layer) const override { return IsOn(layer) ? ShapeFor(layer).YSize : 0; }
    TShape GetState_ShapeOnLayer(TV7_Layer layer) const override { return IsOn(layer) ? ShapeFor(layer).Shape : eNoShape; }
    TCoord GetState_XStackSizeOnLayer(TV7_Layer layer) const override { return ShapeFor(layer).XSize; }
    TCoord GetState_YStackSizeOnLayer(TV7_Layer layer) const override { return ShapeFor(layer).YSize; }
    // Takes the older layer type and converts it, since ShapeFor works on TV7_Layer. There is no
    // IsOn test, so an offset is returned even for a layer the pad is not on.
    TCoord GetState_XPadOffsetOnLayer(TV6_Layer layer) const override { return ShapeFor(LayerFromV6(layer)).XOffset; }
    TCoord GetState_YPadOffsetOnLayer(TV6_Layer layer) const override { return ShapeFor(LayerFromV6(layer)).YOffset; }
    TCoord GetState_HoleSize() const override { return data_.HoleSize; }
    void SetState_HoleSize(TCoord value) override { set(data_.HoleSize, value); }
    TExtendedHoleType GetState_HoleType() const override { return data_.HoleType; }
    void SetState_HoleType(TExtendedHoleType type) override { set(data_.HoleType, type); }
    TCoord GetState_HoleWidth() const override { return data_.HoleWidth; }
    void SetState_HoleWidth(TCoord value) override { set(data_.HoleWidth, value); }
    double GetState_HoleRotation() const override { return data_.HoleRotation; }
    void SetState_HoleRotation(double degrees) override { set(data_.HoleRotation, degrees); }
    bool GetState_Plated() const override { return data_.Plated; }
    void SetState_Plated(bool plated) override
    {
        Edit([&] { data_.Plated = plated; });
    }
    TCoord GetState_SolderMaskExpansion() const override { return data_.SolderMaskExpansion; }
    bool GetState_IsTenting_Top() const override { return data_.TentTop; }
    bool GetState_IsTenting_Bottom() const override { return data_.TentBottom; }
    // "Pad U1-3 (1250mil,800mil) on Multi-Layer": the component's designator and the pad's name, its
    // location from the board's origin in mils (up to 3 decimals), and its layer's caption.
    std::string GetState_DescriptorString() const override;
    // Also without an IsOn test. The radius is returned for any shape, so check the shape on the
    // layer before using it: it has a meaning for eRoundedRectangular.
    TCoord GetState_CornerRadiusOnLayer(TV7_Layer layer) const override { return ShapeFor(layer).CornerRadius; }

    TObjectId Kind() const override { return ePadObject; }
    TCoordRect Bounds() const override;
    // Converts the layer and asks IsOn, so this call and the size getters cannot disagree about
    // where the pad is.
    bool IsOnLayer(TV6_Layer layer) const override { return IsOn(LayerFromV6(layer)); }
    // True even for a pad on a single layer. Use IsOnLayer to find out whether a certain layer is
    // touched.
    bool SpansLayers() const override { return true; }
    void Translate(TCoord dx, TCoord dy) override;
    void Rotate(double cx, double cy, double degrees) override;
    void Reflect(double cx, double cy, double axisDegrees) override;
    // The record includes the name, the hole and the plating, so restoring a state sets those back
    // too, not just position and copper.
    std::any GeometryState() const override { return StateWithLayer(data_); }
    bool IsInGeometryState(const std::any& state) const override { return IsStateWithLayer(data_, state); }
    void RestoreGeometryState(const std::any& state) override { RestoreStateWithLayer(data_, state); }

    bool IsOn(TV7_Layer layer) const;
    // The part of the stack that gives the pad's copper on a layer.
    const SimPadShape& ShapeFor(TV7_Layer layer) const;
    const SimPadData& Data() const { return data_; }
    void SetData(const SimPadData& data);

private:
    template <class T>
    void set(T& field, T value)
    {
        // Values are stored as they come, with no range check at this point: a zero or negative
        // size ends up in the record and is returned by the getters.
        Change([&] { field = value; });
    }
    SimPadData data_;
};

}  // namespace sim
