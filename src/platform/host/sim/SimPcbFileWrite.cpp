// Writing board and library files: the board's settings, then its free objects list by list in board
// order, each group's members nested in it.
#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/host/sim/SimComponents.h"
#include "platform/host/sim/SimLibrary.h"
#include "platform/host/sim/SimPcbBoard.h"
#include "platform/host/sim/SimPcbFile.h"
#include "platform/host/sim/SimPrimitives.h"
#include "platform/host/sim/SimDiffPairRule.h"
#include "platform/host/sim/SimRules.h"
#include "platform/host/sim/SimShapes.h"
#include "platform/host/sim/detail/SimPcbFileNames.h"
#include "platform/sim/files/JsonText.h"
#include "rtl/Colors.h"
#include "rtl/TextFile.h"

namespace sim {

namespace {

using json = nlohmann::ordered_json;
using namespace detail;

// An object that fits in a wide line stays on one: most tracks, vias and texts, and short contours.
const JsonLayout kPcbFileLayout{160, true};

// Every coordinate pair in the file has this form, so x 100 and y 250 come out as [100,250].
json point(TCoord x, TCoord y) { return json::array({x, y}); }

// Keeps the contour's order and repeats nothing at the end; an empty contour gives an empty array,
// not null.
json points(const std::vector<SimPoint>& contour)
{
    json out = json::array();
    for (const SimPoint& p : contour)
        out.push_back(point(p.X, p.Y));
    return out;
}

// An arc always gets its centre, radius and both angles, even where they are 0. A line gets only
// those that are not 0, so a plain line at (10, 20) is just {"x":10,"y":20}, and a missing "kind"
// means a line.
json segment(const TPolySegment& s)
{
    json out = json::object();
    const bool arc = s.Kind == ePolySegmentArc;
    if (arc)
        out["kind"] = "arc";
    out["x"] = s.vx;
    out["y"] = s.vy;
    // A line keeps what it carries besides its vertex, so nothing is lost.
    if (arc || s.cx != 0)
        out["cx"] = s.cx;
    if (arc || s.cy != 0)
        out["cy"] = s.cy;
    if (arc || s.Radius != 0)
        out["radius"] = s.Radius;
    if (arc || s.Angle1 != 0)
        out["angle1"] = s.Angle1;
    if (arc || s.Angle2 != 0)
        out["angle2"] = s.Angle2;
    return out;
}

// "segments", and "closing" when the closing entry is not the one made from the first vertex.
void segments(json& out, const SimSegmentList& list)
{
    // Entries holds the closing entry after the Count() vertices, so the loop stops at Count() and
    // back() below is the closing one. The list must have that entry even when it has no vertices.
    const auto& entries = list.Entries();
    json items = json::array();
    for (int i = 0; i < list.Count(); ++i)
        items.push_back(segment(entries[static_cast<std::size_t>(i)]));
    out["segments"] = std::move(items);
    // The closing entry a reader can work out by itself: a default segment with only the first
    // vertex's position, or with no position set when the list is empty.
    TPolySegment closing;
    if (list.Count() > 0) {
        closing.vx = entries.front().vx;
        closing.vy = entries.front().vy;
    }
    // With vertices (0,0), (100,0) and (100,100), a closing entry that is a plain line at (0,0)
    // matches and is left out. If the last edge is an arc, the entry differs and has to be
    // written, or the arc would be lost.
    if (!(entries.back() == closing))
        out["closing"] = segment(entries.back());
}

json dielectric(const SimDielectricData& d)
{
    // A braced list whose items are all pairs starting with a string becomes a JSON object, and
    // ordered_json keeps the keys in the order given here.
    return json{{"name", d.Name},
                {"type", NameOf(kDielectricNames, d.Type)},
                {"material", d.Material},
                {"height", d.Height},
                {"constant", d.Constant}};
}

// Turns one board into JSON. Each object written adds its net name to nets_, so one writer serves
// one file, and Nets has to run after the last object: Board, then Footprints for a library, then
// Nets. The board is held by reference and must outlive the writer.
class Writer {
public:
    Writer(const SimBoard& board, std::filesystem::path folder) : board_(board), folder_(std::move(folder)) {}

    // The board's own members, then its free objects except those that `skip` lists.
    json Board(const char* format, PcbList skip)
    {
        // The order of the assignments is the order of the keys in the file, because ordered_json
        // keeps insertion order.
        json out = json::object();
        out["format"] = format;
        out["version"] = kPcbFileVersion;
        settings(out);
        std::vector<std::shared_ptr<SimObject>> free = FreeObjects(board_);
        // With plNone as `skip`, the only objects dropped here are those that belong to no list,
        // and lists() stops before plNone anyway. A library passes plFootprints, because its
        // footprints are added separately by Footprints.
        std::erase_if(free, [&](const auto& object) { return ListOf(*object) == skip; });
        lists(out, free);
        return out;
    }

    json Footprints(const std::vector<std::shared_ptr<SimLibComponent>>& footprints)
    {
        json out = json::array();
        // The list kind is given outright, not asked of ListOf. Each footprint's own primitives
        // are nested in it through object(), and their nets are collected on the way.
        for (const auto& footprint : footprints)
            out.push_back(object(*footprint, plFootprints));
        return out;
    }

    // The object without its members.
    json OwnPart(const SimObject& object)
    {
        // The switch is never turned back on, so a writer used for this must not go on to write a
        // whole board. ObjectOwnFileText makes a new writer for every call.
        withMembers_ = false;
        // The parameter hides the method of the same name, hence this->.
        return this->object(object, ListOf(object));
    }

    json Settings()
    {
        // No object is written here, so "nets" holds just the nets that the board itself lists.
        json out = json::object();
        settings(out);
        Nets(out);
        return out;
    }

    // The nets the objects named, after the board's own; left out when there are none.
    void Nets(json& out)
    {
        // Assigning to a key that exists replaces its value in place, so the names land where
        // settings() put the empty array, ahead of the objects, although they are known only at
        // the end. With no names the placeholder is removed.
        if (nets_.empty())
            out.erase("nets");
        else
            out["nets"] = nets_;
    }

private:
    // Writes the members that belong to the board as a whole. Most are left out at their default,
    // which keeps a plain board's file short. It also starts the net list with the board's own
    // nets, so it has to run before any object is written.
    void settings(json& out)
    {
        out["unit"] = NameOf(kUnitNames, board_.GetState_DisplayUnit());
        out["origin"] = point(board_.GetState_XOrigin(), board_.GetState_YOrigin());
        // One coordinate that is not 0 is enough to write both: a cursor at (0, 50) gives [0,50].
        if (board_.GetState_XCursor() != 0 || board_.GetState_YCursor() != 0)
            out["cursor"] = point(board_.GetState_XCursor(), board_.GetState_YCursor());
        out["layerStack"] = stack(*board_.Stack());
        // Left out at a new board's name, which a file without it reads.
        const std::string master = board_.Master()->GetState_Name();
        if (master != SimMasterLayerStack().GetState_Name())
            out["masterStack"] = master;
        const auto& substacks = board_.Master()->All();
        // The list is left out only when the board's own stack is the sole substack. A single
        // substack that is a different one, or an empty list, is still written.
        if (!(substacks.size() == 1 && substacks.front() == board_.Stack())) {
            json items = json::array();
            // The board's own stack is already in full under "layerStack", so here it is only an
            // id that marks its place in the order. The other substacks are written whole.
            for (const auto& substack : substacks)
                items.push_back(substack == board_.Stack() ? json{{"id", substack->ID()}} : stack(*substack));
            out["substacks"] = std::move(items);
        }
        if (json layers = otherLayers(); !layers.empty())
            out["layers"] = std::move(layers);
        if (json colors = layerColors(); !colors.empty())
            out["colors"] = std::move(colors);
        json hidden = json::array();
        // Hidden layers that are not valid are passed over, since each entry is written by its
        // caption.
        for (const TV7_Layer layer : board_.HiddenLayers())
            if (LayerIsValid(layer))
                hidden.push_back(LayerCaption(layer));
        if (!hidden.empty())
            out["hiddenLayers"] = std::move(hidden);
        std::string viewName;
        std::string viewText;
        // The call fills both strings and reports whether there is a view to write; on false the
        // key is left out.
        if (board_.GetState_ViewConfigAsString(viewName, viewText))
            out["view"] = json{{"name", viewName}, {"text", viewText}};
        if (board_.GetState_ViewConfigIs3D())
            out["view3D"] = true;
        // The board's nets come first and in the board's order. Nets that only objects name are
        // added behind them as those objects are written.
        for (const auto& net : board_.Nets())
            addNet(net->GetState_Name());
        out["nets"] = json::array();  // filled in by Nets once every object has named its nets
        // A board without an outline gets no "boardOutline" at all, rather than an empty one.
        if (const auto& outline = board_.Outline()) {
            json shape = json::object();
            shape["id"] = outline->State().UniqueId;
            segments(shape, outline->Segments());
            shape["trackSize"] = outline->GetState_TrackSize();
            shape["solderMaskExpansion"] = outline->GetState_SolderMaskExpansion();
            out["boardOutline"] = std::move(shape);
        }
    }

    // Used for the board's main stack and for the other substacks alike, so both have the same
    // shape in the file. Flags appear only when true, and the style only when it is not
    // eLayerStack_Pairs.
    static json stack(const SimLayerStack& stack)
    {
        json out = json::object();
        out["name"] = stack.GetState_Name();
        out["id"] = stack.ID();
        if (stack.GetState_IsFlex())
            out["flex"] = true;
        if (stack.GetState_LayerStackStyle() != eLayerStack_Pairs)
            out["style"] = NameOf(kLayerStackStyleNames, stack.GetState_LayerStackStyle());
        json layers = json::array();
        for (const auto& layer : stack.CopperLayers()) {
            const SimCopperLayerData data = layer->CopperData();
            json item = json{{"layer", LayerCaption(data.Layer)}, {"name", data.Name}, {"copperThickness", data.CopperThickness}};
            // The dielectric is stored with the copper layer above it, and a layer that has none
            // below it simply lacks the key.
            if (data.DielectricBelow)
                item["dielectric"] = dielectric(*data.DielectricBelow);
            layers.push_back(std::move(item));
        }
        out["layers"] = std::move(layers);
        // The cast gives null for a missing dielectric and for one of another type, and in both
        // cases the key is left out. The bottom one below works the same way.
        if (const auto mask = std::dynamic_pointer_cast<SimDielectric>(stack.DielectricTop()))
            out["solderMaskTop"] = dielectric(mask->Data());
        if (const auto mask = std::dynamic_pointer_cast<SimDielectric>(stack.DielectricBottom()))
            out["solderMaskBottom"] = dielectric(mask->Data());
        if (stack.GetState_ShowTopDielectric())
            out["showSolderMaskTop"] = true;
        if (stack.GetState_ShowBottomDielectric())
            out["showSolderMaskBottom"] = true;
        return out;
    }

    // The layers that are not copper whose name or state is not the default one.
    json otherLayers()
    {
        json out = json::array();
        const auto& table = board_.Stack()->Others();
        // Walks the V6 layer numbers but compares and names by the V7 layer. Signal and plane
        // layers are passed over here, and mechanical ones wait for the second loop, which also
        // looks at whether they are enabled.
        for (int v6 = eV6_TopLayer; v6 <= eV6_ViaHoleLayer; ++v6) {
            const TV7_Layer layer = LayerFromV6(static_cast<TV6_Layer>(v6));
            if (IsSignalLayer(layer) || IsPlaneLayer(layer) || IsMechanicalLayer(layer))
                continue;
            const auto object = table->Layer(layer);
            // A layer's caption is its default name, so only a renamed layer is written. A layer
            // that has no object in the table is skipped.
            if (object && object->GetState_LayerName() != LayerCaption(layer))
                out.push_back(json{{"layer", LayerCaption(layer)}, {"name", object->GetState_LayerName()}});
        }
        for (const auto& [number, mechanical] : table->MechanicalLayers()) {
            const std::string caption = LayerCaption(mechanical->V7_LayerID());
            // A mechanical layer is left out only when it has its default name and is not enabled.
            // One that is enabled but not renamed is written with its caption as the name.
            if (mechanical->GetState_LayerName() == caption && !mechanical->GetState_MechLayerEnabled())
                continue;
            json item = json{{"layer", caption}, {"name", mechanical->GetState_LayerName()}};
            if (mechanical->GetState_MechLayerEnabled())
                item["enabled"] = true;
            out.push_back(std::move(item));
        }
        return out;
    }

    // The layers whose colour is not a new board's.
    json layerColors()
    {
        // Made once, on the first call, and then shared by all writers. Comparing with a real new
        // board means the default colours are not repeated here and cannot drift from it.
        static const SimBoard fresh("");
        json out = json::object();
        for (int v6 = eV6_TopLayer; v6 <= eV6_ViaHoleLayer; ++v6) {
            const auto layer = static_cast<TV6_Layer>(v6);
            // Here the object's key is the layer's caption, so a colour is tied to the layer's
            // name and not to its number.
            if (board_.GetState_LayerColor(layer) != fresh.GetState_LayerColor(layer))
                out[LayerCaption(LayerFromV6(layer))] = rtl::ColorToString(board_.GetState_LayerColor(layer));
        }
        return out;
    }

    void addNet(const std::string& name)
    {
        // The set answers whether a name is new and the vector keeps the order of first use. With
        // GND and VCC from the board, then objects on CLK and GND, the result is GND, VCC, CLK.
        if (knownNets_.insert(name).second)
            nets_.push_back(name);
    }

    std::string layerName(const SimObject& object) const
    {
        const std::string caption = LayerCaption(object.State().Layer);
        // Stops the whole write instead of leaving the layer out, which would change the object
        // when it is read back. The message gives the object's id and list so that it can be
        // found.
        if (caption.empty())
            throw EPcbFileError("The object " + object.State().UniqueId + " (" + ListKey(ListOf(object)) +
                                ") lies on the layer " + std::to_string(object.State().Layer) +
                                ", which a board file cannot name");
        return caption;
    }

    void common(json& out, const SimObject& object)
    {
        // Every listed object, and each component text, starts with these keys. Layer 0 counts as
        // no layer: it is left out and never reaches layerName, so it cannot raise the error
        // there.
        const SimObjectState& state = object.State();
        out["id"] = state.UniqueId;
        if (state.Layer != 0)
            out["layer"] = layerName(object);
    }

    void flags(json& out, const SimObject& object)
    {
        const SimObjectState& state = object.State();
        // The net is registered as well as written, so that every net an object refers to by name
        // also stands in the file's "nets" list.
        if (state.Net) {
            addNet(state.Net->GetState_Name());
            out["net"] = state.Net->GetState_Name();
        }
        if (state.Selected)
            out["selected"] = true;
        if (state.Keepout)
            out["keepout"] = true;
        // The test is the other way round from the two above: moveable is the normal state, so
        // only a fixed object gets the key, with the value false.
        if (!state.Moveable)
            out["moveable"] = false;
    }

    // Every list of the objects that holds any, in the lists' order; each list in the objects' order.
    void lists(json& out, const std::vector<std::shared_ptr<SimObject>>& objects)
    {
        // Together with object() this recurses: an object's members are sorted into lists and
        // written inside it, and their members inside them.
        const ObjectLists lists = SortIntoLists(objects);
        // The list numbers run from 0 up to plNone, which marks the end. Their order in the
        // enumeration is therefore the order of the lists in the file, and reordering it would
        // reorder every file.
        for (int list = 0; list < plNone; ++list) {
            const auto kind = static_cast<PcbList>(list);
            if (lists[kind].empty())
                continue;
            json items = json::array();
            for (const auto& object : lists[kind])
                items.push_back(this->object(*object, kind));
            out[ListKey(kind)] = std::move(items);
        }
    }

    json object(const SimObject& object, PcbList list)
    {
        // The id and layer come first, then what is particular to the kind, then the flags and
        // last the members.
        json out = json::object();
        common(out, object);
        // The casts are unchecked, so `list` must match the object's real type. The callers get it
        // from ListOf or SortIntoLists, or know it, as Footprints does. A new list needs a case
        // here, or its objects are written with only their common members.
        switch (list) {
        case plTracks: track(out, static_cast<const SimTrack&>(object)); break;
        case plArcs: arc(out, static_cast<const SimArc&>(object)); break;
        case plVias: via(out, static_cast<const SimVia&>(object)); break;
        case plPads: pad(out, static_cast<const SimPad&>(object)); break;
        case plFills: fill(out, static_cast<const SimFill&>(object)); break;
        case plTexts: text(out, static_cast<const SimText&>(object).Data()); break;
        case plRegions: region(out, static_cast<const SimRegion&>(object)); break;
        case plBoardRegions: boardRegion(out, static_cast<const SimBoardRegion&>(object)); break;
        case plBodies: body(out, static_cast<const SimComponentBody&>(object)); break;
        case plPolygons: polygon(out, static_cast<const SimPolygon&>(object)); break;
        case plSplitPlanes: polygon(out, static_cast<const SimSplitPlane&>(object)); break;
        // Nothing of its own is written; a dimension consists of the common keys, its flags and
        // its members.
        case plDimensions: break;
        case plComponents: component(out, static_cast<const SimComponent&>(object)); break;
        case plFootprints: footprint(out, static_cast<const SimLibComponent&>(object)); break;
        // Rules have several classes in one list, so the object goes on uncast and rule() finds
        // out which one it is.
        case plRules: rule(out, object); break;
        case plNone: break;
        }
        flags(out, object);
        // OwnPart turns this off to get the object alone. A component's designator and comment are
        // still written then, because component() writes them itself.
        if (withMembers_)
            lists(out, ListedMembers(object));
        return out;
    }

    static void track(json& out, const SimTrack& track)
    {
        const SimTrackData& d = track.Data();
        out["x1"] = d.X1;
        out["y1"] = d.Y1;
        out["x2"] = d.X2;
        out["y2"] = d.Y2;
        out["width"] = d.Width;
        if (d.TearDrop)
            out["tearDrop"] = true;
    }

    static void arc(json& out, const SimArc& arc)
    {
        const SimArcData& d = arc.Data();
        out["cx"] = d.CenterX;
        out["cy"] = d.CenterY;
        out["radius"] = d.Radius;
        out["width"] = d.LineWidth;
        out["startAngle"] = d.StartAngle;
        out["endAngle"] = d.EndAngle;
        if (d.TearDrop)
            out["tearDrop"] = true;
    }

    static void planeConnection(json& out, const SimPlaneConnection& c)
    {
        // All or nothing: a default connection is left out, but one changed value brings in the
        // whole set, so the others are written even at their defaults. Only "styleOnLayer" still
        // depends on having entries.
        if (c == SimPlaneConnection{})
            return;
        json connection = json::object();
        connection["style"] = NameOf(kPlaneConnectionNames, c.Style);
        if (!c.StyleOnLayer.empty()) {
            json layers = json::object();
            for (const auto& [layer, style] : c.StyleOnLayer)
                layers[LayerCaption(layer)] = NameOf(kPlaneConnectionNames, style);
            connection["styleOnLayer"] = std::move(layers);
        }
        connection["clearance"] = c.Clearance;
        connection["reliefExpansion"] = c.ReliefExpansion;
        connection["airGap"] = c.AirGap;
        connection["conductorWidth"] = c.ConductorWidth;
        connection["entries"] = c.Entries;
        out["planeConnection"] = std::move(connection);
    }

    // Left out when the side is open.
    static void tenting(json& out, bool top, bool bottom)
    {
        if (top)
            out["tentTop"] = true;
        if (bottom)
            out["tentBottom"] = true;
    }

    static void via(json& out, const SimVia& via)
    {
        const SimViaData& d = via.Data();
        out["x"] = d.X;
        out["y"] = d.Y;
        out["size"] = d.Size;
        out["holeSize"] = d.HoleSize;
        out["from"] = LayerCaption(d.StartLayer);
        out["to"] = LayerCaption(d.StopLayer);
        if (d.SolderMaskExpansion != 0)
            out["solderMaskExpansion"] = d.SolderMaskExpansion;
        tenting(out, d.TentTop, d.TentBottom);
        planeConnection(out, via.PlaneConnection());
    }

    // Writes straight into the object it is given: the pad itself for the top shape, a nested
    // object for the middle and bottom. Sizes and shape are always there, offsets and corner
    // radius only when not 0.
    static void padShape(json& out, const SimPadShape& s)
    {
        out["xSize"] = s.XSize;
        out["ySize"] = s.YSize;
        out["shape"] = NameOf(kShapeNames, s.Shape);
        if (s.XOffset != 0)
            out["xOffset"] = s.XOffset;
        if (s.YOffset != 0)
            out["yOffset"] = s.YOffset;
        if (s.CornerRadius != 0)
            out["cornerRadius"] = s.CornerRadius;
    }

    static void pad(json& out, const SimPad& pad)
    {
        const SimPadData& d = pad.Data();
        out["name"] = d.Name;
        out["x"] = d.X;
        out["y"] = d.Y;
        out["rotation"] = d.Rotation;
        padShape(out, d.Top);
        if (d.LocalStack)
            out["localStack"] = true;
        // Both shapes are tested against a default SimPadShape, whether or not LocalStack is set.
        // Sizes kept in a pad without a local stack are thus written too and not lost.
        for (const auto& [key, shape] : {std::pair{"mid", &d.Mid}, std::pair{"bottom", &d.Bottom}}) {
            if (*shape == SimPadShape{})
                continue;
            json part = json::object();
            padShape(part, *shape);
            out[key] = std::move(part);
        }
        out["holeSize"] = d.HoleSize;
        if (d.HoleType != eRoundHole)
            out["holeType"] = NameOf(kHoleNames, d.HoleType);
        if (d.HoleWidth != 0)
            out["holeWidth"] = d.HoleWidth;
        if (d.HoleRotation != 0)
            out["holeRotation"] = d.HoleRotation;
        // Written always, true or false, unlike most of the pad's other flags.
        out["plated"] = d.Plated;
        if (d.SolderMaskExpansion != 0)
            out["solderMaskExpansion"] = d.SolderMaskExpansion;
        tenting(out, d.TentTop, d.TentBottom);
        planeConnection(out, pad.PlaneConnection());
    }

    static void fill(json& out, const SimFill& fill)
    {
        const SimFillData& d = fill.Data();
        out["x1"] = d.X1;
        out["y1"] = d.Y1;
        out["x2"] = d.X2;
        out["y2"] = d.Y2;
        out["rotation"] = d.Rotation;
    }

    static void text(json& out, const SimTextData& d)
    {
        out["x"] = d.X;
        out["y"] = d.Y;
        out["text"] = d.Text;
        out["size"] = d.Size;
        out["width"] = d.Width;
        out["rotation"] = d.Rotation;
        if (d.Mirror)
            out["mirror"] = true;
        if (d.UseTTFonts)
            out["trueType"] = true;
        // Compared with a freshly made SimTextData, so a change of the default font there also
        // changes which texts carry these keys.
        if (d.FontID != SimTextData{}.FontID)
            out["fontId"] = d.FontID;
        if (d.FontName != SimTextData{}.FontName)
            out["fontName"] = d.FontName;
        if (d.Bold)
            out["bold"] = true;
        if (d.Italic)
            out["italic"] = true;
        if (d.Inverted)
            out["inverted"] = true;
        if (d.InvertedTTTextBorder != 0)
            out["invertedBorder"] = d.InvertedTTTextBorder;
    }

    // A template because copper regions and board regions share the data but implement different
    // interfaces; boardRegion adds its own key after this.
    template <class Interface>
    static void region(json& out, const SimRegionOf<Interface>& region)
    {
        const SimRegionData& d = region.Data();
        out["kind"] = NameOf(kRegionKindNames, d.Kind);
        if (!d.Name.empty())
            out["name"] = d.Name;
        if (d.SolderMaskExpansion != 0)
            out["solderMaskExpansion"] = d.SolderMaskExpansion;
        const auto main = PointsOf(*region.MainContour());
        out["outline"] = points(main);
        const auto polygon = std::static_pointer_cast<SimGeometricPolygon>(region.GeometricPolygon());
        json holes = json::array();
        for (const auto& hole : polygon->Holes())
            holes.push_back(points(hole->Points()));
        if (!holes.empty())
            out["holes"] = std::move(holes);
        // The shape as outline and holes gives; anything else is written contour by contour.
        const auto& entries = polygon->Entries();
        // Canonical means the first entry is the outer contour, equal to the main one, and all
        // after it are holes. Outer, hole, hole passes; outer, hole, outer does not. The check for
        // an empty list must come first, since front() and begin() + 1 need an entry.
        const bool canonical = !entries.empty() && !entries.front().IsHole && entries.front().Contour->Points() == main &&
                               std::none_of(entries.begin() + 1, entries.end(), [](const auto& e) { return !e.IsHole; });
        if (!canonical) {
            // These come in addition to "outline" and "holes", and keep the entries' exact order,
            // with "hole" marking the ones that are cut out.
            json contours = json::array();
            for (const auto& entry : entries) {
                json item = json{{"points", points(entry.Contour->Points())}};
                if (entry.IsHole)
                    item["hole"] = true;
                contours.push_back(std::move(item));
            }
            out["contours"] = std::move(contours);
        }
    }

    static void boardRegion(json& out, const SimBoardRegion& region)
    {
        // The class name is needed because the parameter hides the method. Overload and template
        // deduction then take the region's interface from the argument.
        Writer::region(out, region);
        if (const auto substack = std::dynamic_pointer_cast<SimLayerStack>(region.LayerStack()))
            out["substack"] = substack->ID();
    }

    // The origin is left out where reading puts it: at the group's location, or (0, 0) for a free body.
    json model(const IPCB_Model& model, TCoord defaultOriginX, TCoord defaultOriginY) const
    {
        // A SimModel hands over its data whole. Any other model is asked through the interface,
        // which is used here for type, file, rotation, dz, origin and embedding; the remaining
        // fields keep SimModelData's defaults.
        const auto* sim = dynamic_cast<const SimModel*>(&model);
        SimModelData d;
        if (sim) {
            d = sim->Data();
        } else {
            d.Type = model.GetState_ModelType();
            d.FileName = model.GetFileName();
            model.GetState(d.RotX, d.RotY, d.RotZ, d.Dz);
            model.GetOrigin(d.OriginX, d.OriginY);
            d.Embedded = model.GetState_Embedded();
        }
        json out = json::object();
        out["type"] = NameOf(kModelTypeNames, d.Type);
        if (!d.FileName.empty())
            out["file"] = ModelFileForDocument(d.FileName, folder_);
        // One angle other than 0 brings in all three, so a turn of 90 about Z alone gives
        // [0,0,90].
        if (d.RotX != 0 || d.RotY != 0 || d.RotZ != 0)
            out["rotation"] = json::array({d.RotX, d.RotY, d.RotZ});
        const std::pair<const char*, TCoord> sizes[] = {
            {"dz", d.Dz}, {"minZ", d.MinZ}, {"maxZ", d.MaxZ}, {"radius", d.Radius}, {"height", d.Height}};
        // Only an exact 0 is left out, so a negative height offset is written.
        for (const auto& [key, value] : sizes)
            if (value != 0)
                out[key] = value;
        if (d.Color != 0)
            out["color"] = rtl::ColorToString(d.Color);
        // For a body in a component at (1000, 2000), a model origin of (1000, 2000) is left out.
        // The same origin on a free body is compared with (0, 0) and is written.
        if (d.OriginX != defaultOriginX || d.OriginY != defaultOriginY)
            out["origin"] = point(d.OriginX, d.OriginY);
        if (d.Embedded)
            out["embedded"] = true;
        return out;
    }

    void body(json& out, const SimComponentBody& body) const
    {
        const SimBodyData& d = body.Data();
        out["outline"] = points(PointsOf(*body.MainContour()));
        out["overallHeight"] = d.OverallHeight;
        out["standoffHeight"] = d.StandoffHeight;
        out["color"] = rtl::ColorToString(d.Color);
        out["opacity"] = d.Opacity;
        if (!d.Identifier.empty())
            out["identifier"] = d.Identifier;
        if (const auto m = body.Model()) {
            // Both stay 0 when the body is in no group or the group's handle is not an IPCB_Group.
            // They must match what reading assumes, or a model without "origin" would come back in
            // another place.
            TCoord x = 0, y = 0;
            if (const auto group = body.Group()) {
                if (const auto g = std::dynamic_pointer_cast<IPCB_Group>(group->Handle())) {
                    x = g->GetState_XLocation();
                    y = g->GetState_YLocation();
                }
            }
            out["model"] = model(*m, x, y);
        }
        if (!d.Name.empty())
            out["name"] = d.Name;
        if (d.Kind != eRegionKind_Copper)
            out["kind"] = NameOf(kRegionKindNames, d.Kind);
        if (const auto holes = body.Holes(); !holes.empty()) {
            json list = json::array();
            for (const auto& hole : holes)
                list.push_back(points(hole));
            out["holes"] = list;
        }
    }

    // The pour settings that differ from a new polygon's.
    static void pourSettings(json& out, const SimPolygonData& d)
    {
        if (d.PourOver != ePolygonPourOver_None)
            out["pourOver"] = NameOf(kPourOverNames, d.PourOver);
        if (d.PrimitiveLock)
            out["primitiveLock"] = true;
        if (d.IslandAreaThreshold != 0)
            out["islandAreaThreshold"] = d.IslandAreaThreshold;
        // For these sizes 0 is the value that is left out.
        const std::pair<const char*, TCoord> sizes[] = {{"grid", d.Grid},
                                                        {"trackSize", d.TrackSize},
                                                        {"minTrack", d.MinTrack},
                                                        {"neckWidthThreshold", d.NeckWidthThreshold},
                                                        {"arcApproximation", d.ArcApproximation}};
        for (const auto& [key, value] : sizes)
            if (value != 0)
                out[key] = value;
    }

    // Serves polygons and split planes, which differ only in the interface. The outline goes
    // through segments(), so arcs in it are kept.
    template <class Interface>
    static void polygon(json& out, const SimPolygonOf<Interface>& polygon)
    {
        const SimPolygonData& d = polygon.Data();
        out["type"] = NameOf(kPolygonTypeNames, d.PolygonType);
        out["hatch"] = NameOf(kHatchNames, d.HatchStyle);
        if (d.RemoveDead)
            out["removeDead"] = true;
        if (d.UseOctagons)
            out["useOctagons"] = true;
        pourSettings(out, d);
        segments(out, polygon.Segments());
    }

    // Writes the designator or the comment under a key of its own, with the same common keys and
    // flags as a listed text. The handle must hold a SimText, because the result of the cast is
    // used directly.
    void componentText(json& out, const char* key, const std::shared_ptr<IPCB_Text>& handle)
    {
        const auto text = std::dynamic_pointer_cast<SimText>(handle);
        json item = json::object();
        common(item, *text);
        Writer::text(item, text->Data());
        flags(item, *text);
        out[key] = std::move(item);
    }

    void component(json& out, const SimComponent& component)
    {
        const SimComponentData& d = component.Data();
        out["pattern"] = d.Pattern;
        out["x"] = d.X;
        out["y"] = d.Y;
        out["rotation"] = d.Rotation;
        if (!d.SourceDescription.empty())
            out["sourceDescription"] = d.SourceDescription;
        if (d.ComponentKind != eComponentKind_Standard)
            out["componentKind"] = NameOf(kComponentKindNames, d.ComponentKind);
        // The two defaults are opposite: a name is normally shown and a comment normally hidden,
        // so each key appears only for the unusual state.
        if (!d.NameOn)
            out["nameOn"] = false;
        if (d.CommentOn)
            out["commentOn"] = true;
        if (d.Height != 0)
            out["height"] = d.Height;
        if (!d.SourceLibReference.empty())
            out["sourceLibReference"] = d.SourceLibReference;
        if (!d.SourceUniqueId.empty())
            out["sourceUniqueId"] = d.SourceUniqueId;
        if (!d.DefaultPCB3DModel.empty())
            out["defaultModel"] = d.DefaultPCB3DModel;
        componentText(out, "designator", component.Name());
        componentText(out, "comment", component.Comment());
    }

    static void footprint(json& out, const SimLibComponent& footprint)
    {
        const SimLibComponentData& d = footprint.Data();
        out["pattern"] = d.Pattern;
        out["x"] = d.X;
        out["y"] = d.Y;
    }

    template <class Interface>
    static void ruleData(json& out, const SimRuleOf<Interface>& rule)
    {
        const SimRuleData& d = rule.Data();
        // NameOf gives null for a kind the table does not know. The number is written then, so
        // "kind" may be a string or an integer in the file.
        if (const char* name = NameOf(kRuleKindNames, rule.GetState_RuleKind()))
            out["kind"] = name;
        else
            out["kind"] = static_cast<int>(rule.GetState_RuleKind());
        out["name"] = d.Name;
        const std::pair<const char*, const std::string*> texts[] = {
            {"comment", &d.Comment}, {"scope1", &d.Scope1}, {"scope2", &d.Scope2}};
        // The table holds pointers, so the texts are not copied just to be tested; empty ones are
        // left out.
        for (const auto& [key, value] : texts)
            if (!value->empty())
                out[key] = *value;
        if (d.NetScope != eNetScope_AnyNet)
            out["netScope"] = NameOf(kNetScopeNames, d.NetScope);
        if (d.LayerKind != eRuleLayerKind_SameLayer)
            out["layerKind"] = NameOf(kRuleLayerKindNames, d.LayerKind);
    }

    static void rule(json& out, const SimObject& object)
    {
        // The classes that have values of their own are tried in turn, and each writes the shared
        // rule data before its own keys. A new rule class with extra values needs a branch here,
        // or those values do not reach the file.
        if (const auto* room = dynamic_cast<const SimRoom*>(&object)) {
            ruleData(out, *room);
            out["confine"] = NameOf(kConfinementNames, room->GetState_Kind());
            segments(out, room->Outline());
        } else if (const auto* height = dynamic_cast<const SimHeightRule*>(&object)) {
            ruleData(out, *height);
            out["max"] = height->GetState_MaxHeight();
            out["preferred"] = height->GetState_PreferredHeight();
            out["min"] = height->GetState_MinHeight();
        } else if (const auto* clearance = dynamic_cast<const SimClearanceRule*>(&object)) {
            ruleData(out, *clearance);
            out["gap"] = clearance->GetState_Gap();
        } else if (const auto* pairs = dynamic_cast<const SimDiffPairRule*>(&object)) {
            ruleData(out, *pairs);
            json gaps = json::array();
            for (const auto& [layer, g] : pairs->LayerGaps())
                gaps.push_back(json{{"layer", LayerCaption(layer)}, {"min", g.Min}, {"max", g.Max}, {"preferred", g.Preferred}});
            // A pair rule without gaps on any layer has no "gaps" key instead of an empty array.
            if (!gaps.empty())
                out["gaps"] = std::move(gaps);
        } else {
            // The cast is to a reference, so an object that is none of the rule classes ends in
            // std::bad_cast and not in a half-written rule.
            ruleData(out, dynamic_cast<const SimRule&>(object));
        }
    }

    const SimBoard& board_;
    std::filesystem::path folder_;
    std::vector<std::string> nets_;
    std::set<std::string> knownNets_;
    // Read by object() for every object; only OwnPart changes it.
    bool withMembers_ = true;
};

std::filesystem::path folderOf(const std::filesystem::path& file)
{
    // Made absolute first, because a bare file name has an empty parent path. In /work, "a/../b"
    // becomes /work/b and gives the folder /work. The ".." is resolved on the text alone, without
    // looking at the disk.
    return std::filesystem::absolute(file).lexically_normal().parent_path();
}

}  // namespace

std::string BoardFileText(const SimBoard& board, const std::filesystem::path& folder)
{
    Writer writer(board, folder);
    json out = writer.Board(kBoardFileFormat, plNone);
    // Must come after Board, which is what collects the net names.
    writer.Nets(out);
    return PrettyJsonText(out, kPcbFileLayout);
}

std::string ObjectOwnFileText(const SimBoard& board, const SimObject& object, const std::filesystem::path& folder)
{
    try {
        // The text is compact, on one line, and starts with "{" because it is always an object.
        return Writer(board, folder).OwnPart(object).dump();
    } catch (const EPcbFileError& e) {
        // A text that starts with "!" cannot be JSON, so the caller can tell the message from an
        // object. Only EPcbFileError is turned into text; other exceptions pass through.
        return std::string("!") + e.what();
    }
}

std::string BoardSettingsText(const SimBoard& board, const std::filesystem::path& folder)
{
    return Writer(board, folder).Settings().dump();
}

std::string LibraryFileText(const SimLibrary& library, const std::filesystem::path& folder)
{
    Writer writer(*library.LibraryBoard(), folder);
    // The footprints are kept out of the board's free objects here and taken from the library's
    // own list on the next line, so they come once and in the library's order. That line has to
    // stay before Nets, or nets named only inside footprints would be missing.
    json out = writer.Board(kLibraryFileFormat, plFootprints);
    out["footprints"] = writer.Footprints(library.Footprints());
    writer.Nets(out);
    return PrettyJsonText(out, kPcbFileLayout);
}

void WritePcbFileText(const std::filesystem::path& file, const std::string& text)
{
    // Checked before anything is written, so a read-only file gets a clear message of its own.
    if (rtl::IsWriteProtected(file))
        throw EPcbFileError("Cannot save " + file.string() + ": the file is read-only");
    try {
        rtl::WriteFileAtomic(file, text);
    } catch (const std::exception& e) {
        // Whatever standard exception the write raises, callers have only EPcbFileError to catch,
        // and the message names the file.
        throw EPcbFileError("Cannot save " + file.string() + ": " + e.what());
    }
}

void WriteBoardFile(const SimBoard& board, const std::filesystem::path& file)
{
    // The text is complete before the write begins, so an object that cannot be written, for
    // instance on a layer without a name, throws while the old file is still untouched.
    WritePcbFileText(file, BoardFileText(board, folderOf(file)));
}

void WriteLibraryFile(const SimLibrary& library, const std::filesystem::path& file)
{
    // As with a board, the folder comes from the target file, so saving to another folder can
    // change how model files are written.
    WritePcbFileText(file, LibraryFileText(library, folderOf(file)));
}

}  // namespace sim
