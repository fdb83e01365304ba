// Reading board and library files. The reader builds a new board and hands it out only when the whole
// file was read: a fault anywhere leaves nothing behind.
#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/host/sim/SimComponents.h"
#include "platform/host/sim/SimDiffPairRule.h"
#include "platform/host/sim/SimLibrary.h"
#include "platform/host/sim/SimPcbBoard.h"
#include "platform/host/sim/SimPcbFile.h"
#include "platform/host/sim/SimPrimitives.h"
#include "platform/host/sim/SimRules.h"
#include "platform/host/sim/SimShapes.h"
#include "platform/host/sim/detail/SimPcbFileNames.h"
#include "platform/sim/files/JsonText.h"
#include "rtl/Colors.h"

namespace sim {

namespace {

using json = nlohmann::json;
using namespace detail;

// --- values ---

// A point's x or y: it lies within the host's workspace.
TCoord coordOf(const JsonPlace& p)
{
    // Both ends are allowed: 0 and kWorkspaceLimit pass, while -1 and kWorkspaceLimit + 1 are
    // refused. Values that may leave the workspace, such as offsets or arc centres, go through
    // lengthOf instead.
    const int value = p.Int();
    if (value < 0 || value > kWorkspaceLimit)
        p.Fail(std::to_string(value) + " lies outside the workspace (0 to " + std::to_string(kWorkspaceLimit) + ")");
    return value;
}

// A width, size or thickness.
TCoord sizeOf(const JsonPlace& p)
{
    // Zero passes, so a track of width 0 or a pad without a hole can be read. No upper bound is
    // checked here.
    const int value = p.Int();
    if (value < 0)
        p.Fail("expected a size of 0 or more, found " + std::to_string(value));
    return value;
}

// A signed length with no range check, for values that may be negative or lie off the board:
// offsets, mask expansions, heights and arc centres.
TCoord lengthOf(const JsonPlace& p) { return p.Int(); }
double numberOf(const JsonPlace& p) { return p.Number(); }
bool flagOf(const JsonPlace& p) { return p.Bool(); }
std::string textOf(const JsonPlace& p) { return p.Text(); }

// The member read as `read`, or `otherwise` when the object has none.
template <class Read>
auto optional(const JsonPlace& p, const char* key, decltype(std::declval<Read>()(p)) otherwise, Read read)
{
    // The type of `otherwise` comes from what `read` returns, so a plain 0 becomes a TCoord when
    // `read` is sizeOf. The fallback stands in only for an absent member; one that is present but
    // malformed still raises inside `read`.
    return p.Has(key) ? read(p.Member(key)) : otherwise;
}

// Turns a member's text into an enum value through one of the name tables. The array's size is
// deduced, so a table can grow without a change here.
template <class E, std::size_t N>
E enumValue(const JsonPlace& p, const EnumName<E> (&names)[N])
{
    // The dereference at the end relies on Fail raising: an unknown name must never get past the
    // check.
    const auto value = ValueOf(names, p.Text());
    if (!value)
        p.Fail("expected " + NameChoices(names) + ", found \"" + p.Text() + "\"");
    return *value;
}

// As with optional(), only absence gives `otherwise`. A misspelt name raises in enumValue rather
// than falling back unnoticed.
template <class E, std::size_t N>
E optionalEnum(const JsonPlace& p, const char* key, E otherwise, const EnumName<E> (&names)[N])
{
    return p.Has(key) ? enumValue(p.Member(key), names) : otherwise;
}

rtl::TColor colorOf(const JsonPlace& p)
{
    // The 0 is only a start value: it is returned only when TryStringToColor accepts the text, as
    // any other outcome raises.
    rtl::TColor value = 0;
    if (!rtl::TryStringToColor(p.Text(), value))
        p.Fail("\"" + p.Text() + "\" is not a colour");
    return value;
}

// Reads a pair written as an array. Both numbers go through coordOf, so [100, -1] is refused at
// its second item and not at the array.
std::pair<TCoord, TCoord> point(const JsonPlace& p)
{
    // The count is checked before the items are taken, so neither a one-element array nor a longer
    // one reaches the reads below.
    if (p.Array().size() != 2)
        p.Fail("expected a point [x, y]");
    return {coordOf(p.Item(0)), coordOf(p.Item(1))};
}

// Reads the points in file order and adds no closing point. An empty array yields an empty
// contour, as no minimum count is set here.
std::vector<SimPoint> contour(const JsonPlace& p)
{
    std::vector<SimPoint> points;
    points.reserve(p.Array().size());
    for (std::size_t i = 0; i < p.Size(); ++i) {
        const auto [x, y] = point(p.Item(i));
        points.push_back(SimPoint{x, y});
    }
    return points;
}

// What an object may hold besides its own members.
enum Allowed { kOwnOnly = 0, kCommon = 1, kLists = 2 };

// Raises for a member that is none of `names`, nor of what `allowed` adds: the id, layer, net and
// flags every object has, and the lists of members a group has.
void knownMembers(const JsonPlace& p, std::initializer_list<const char*> names, int allowed = kOwnOnly,
                  const char* extra = nullptr)
{
    static constexpr const char* kCommonKeys[] = {"id", "layer", "net", "selected", "keepout", "moveable"};
    // Goes over the members the file really has, so a misspelt optional member is reported instead
    // of being taken as absent and silently replaced by its default.
    for (const auto& member : p.Object().items()) {
        // Named, not bound: lambdas cannot capture a structured binding under every compiler we build with.
        const std::string& key = member.key();
        const auto& value = member.value();
        // A key is known when one of three sources names it: the caller's own list, the single
        // `extra` key, or the common keys if the kCommon bit is set. The group lists are tried
        // after this, and only for keys still unknown.
        bool known = std::any_of(names.begin(), names.end(), [&](const char* name) { return key == name; }) ||
                     (extra && key == extra) ||
                     ((allowed & kCommon) && std::any_of(std::begin(kCommonKeys), std::end(kCommonKeys),
                                                          [&](const char* name) { return key == name; }));
        // The list keys come from ListKey for every PcbList before plNone, so a new list placed
        // before plNone is accepted here without another edit. The loop ends as soon as a key
        // matches.
        for (int list = 0; (allowed & kLists) && !known && list < plNone; ++list)
            known = key == ListKey(static_cast<PcbList>(list));
        // The loop runs over raw JSON, so the member's place is put together by hand. With a
        // parent place of "a" and a key "b" the fault is reported at "a.b"; at the root, whose
        // place is empty, it is just "b".
        if (!known)
            JsonPlace(value, p.Place().empty() ? key : p.Place() + "." + key).Fail("this member is not known here");
    }
}

// Reads one outline entry. Only the vertex x and y are required; without "kind" the segment keeps
// the Kind that TPolySegment starts with.
TPolySegment segment(const JsonPlace& p)
{
    knownMembers(p, {"kind", "x", "y", "cx", "cy", "radius", "angle1", "angle2"});
    TPolySegment s;
    if (p.Has("kind")) {
        const std::string kind = p.Member("kind").Text();
        if (kind != "line" && kind != "arc")
            p.Member("kind").Fail("expected \"line\" or \"arc\", found \"" + kind + "\"");
        s.Kind = kind == "arc" ? ePolySegmentArc : ePolySegmentLine;
    }
    // The vertex must lie in the workspace, but the arc's centre below is a plain length, because
    // an arc between two points on the board can have its centre outside it.
    s.vx = coordOf(p.Member("x"));
    s.vy = coordOf(p.Member("y"));
    s.cx = optional(p, "cx", 0, lengthOf);
    s.cy = optional(p, "cy", 0, lengthOf);
    s.Radius = optional(p, "radius", 0, sizeOf);
    s.Angle1 = optional(p, "angle1", 0.0, numberOf);
    s.Angle2 = optional(p, "angle2", 0.0, numberOf);
    return s;
}

// Keeps the file's order, since an entry's position in the array becomes its index in the outline.
std::vector<TPolySegment> segments(const JsonPlace& p)
{
    std::vector<TPolySegment> list;
    for (std::size_t i = 0; i < p.Array().size(); ++i)
        list.push_back(segment(p.Item(i)));
    return list;
}

// The segments as an outline, with its own closing entry when the file gives one.
template <class Target>
void setOutline(Target& target, const JsonPlace& p)
{
    // The closing entry goes one past the last segment. With four segments, SetOutline takes
    // entries 0 to 3 and "closing" is written at index 4. The board outline, polygons, split
    // planes and rooms all come through here.
    const auto list = segments(p.Member("segments"));
    target.SetOutline(list);
    if (p.Has("closing"))
        target.SetState_Segments(static_cast<int>(list.size()), segment(p.Member("closing")));
}

SimDielectricData dielectric(const JsonPlace& p)
{
    // Name, type and height are required, while material falls back to empty text and constant to
    // 0. A braced list is evaluated from left to right, so when several members are bad the
    // leftmost one is reported.
    knownMembers(p, {"name", "type", "material", "height", "constant"});
    return SimDielectricData{p.Member("name").Text(), enumValue(p.Member("type"), kDielectricNames),
                             optional(p, "material", std::string(), textOf), sizeOf(p.Member("height")),
                             optional(p, "constant", 0.0, numberOf)};
}

// --- the reader ---

class Reader {
public:
    // The reader shares the board with its caller and fills it in place. The folder is kept only
    // for working out the file names of models.
    Reader(std::shared_ptr<SimBoard> board, std::filesystem::path folder)
        : board_(std::move(board)), folder_(std::move(folder))
    {
    }

    // Reads everything objects refer to, so it must run before Objects() and Footprints(): layer()
    // needs the stacks gathered here, and common() looks nets up on the board. The order inside
    // matters too, as "layers" and "hiddenLayers" already go through layer().
    void Settings(const JsonPlace& root)
    {
        board_->SetDisplayUnit(enumValue(root.Member("unit"), kUnitNames));
        const auto [x, y] = point(root.Member("origin"));
        board_->SetOrigin(x, y);
        if (root.Has("cursor")) {
            const auto [cx, cy] = point(root.Member("cursor"));
            board_->SetCursor(cx, cy);
        }
        // stack() sets the ID, so the entry in stacks_ can only be made afterwards. Until it is
        // made, layer() refuses every copper layer.
        stack(*board_->Stack(), root.Member("layerStack"));
        stacks_[board_->Stack()->ID()] = board_->Stack();
        if (root.Has("masterStack"))
            board_->Master()->SetName(root.Member("masterStack").Text());
        // Read ahead of "layers" and "hiddenLayers", so that a copper layer found only in a
        // substack is already known when a later member names it.
        if (root.Has("substacks"))
            substacks(root.Member("substacks"));
        if (root.Has("layers"))
            otherLayers(root.Member("layers"));
        if (root.Has("colors")) {
            const JsonPlace colors = root.Member("colors");
            // The keys are layer captions. They are looked up directly and not through layer(), so
            // a copper layer that is in no stack may still be given a colour.
            for (const auto& [key, value] : colors.Object().items()) {
                const JsonPlace entry(value, colors.Place() + "." + key);
                const TV6_Layer layer = LayerToV6(LayerFromCaption(key));
                // The layer must also have a TV6_Layer counterpart, because colours are stored by
                // that type. A caption that maps to eV6_NoLayer is refused instead of setting a
                // colour on no layer.
                if (layer == eV6_NoLayer)
                    entry.Fail("\"" + key + "\" is not the name of a layer with a colour");
                board_->SetLayerColor(layer, colorOf(entry));
            }
        }
        if (root.Has("hiddenLayers")) {
            // The file lists only what is hidden. Layers it leaves out are not touched, so they
            // keep the display state the new board gives them.
            const JsonPlace hidden = root.Member("hiddenLayers");
            for (std::size_t i = 0; i < hidden.Array().size(); ++i)
                board_->SetState_LayerIsDisplayed(layer(hidden.Item(i)), false);
        }
        if (root.Has("view")) {
            const JsonPlace view = root.Member("view");
            knownMembers(view, {"name", "text"});
            board_->SetViewConfiguration(view.Member("name").Text(), view.Member("text").Text());
        }
        // Set whether or not the file has "view", so a file without "view3D" ends with the flag
        // off.
        board_->SetViewConfigIs3D(optional(root, "view3D", false, flagOf));
        if (root.Has("nets")) {
            const JsonPlace nets = root.Member("nets");
            for (std::size_t i = 0; i < nets.Array().size(); ++i) {
                // The lookup runs before each AddNet, so with ["A", "B", "A"] the third item is
                // the one reported. An empty name is refused as well.
                const std::string name = nets.Item(i).NonEmptyText();
                if (board_->FindNet(name))
                    nets.Item(i).Fail("the net \"" + name + "\" is listed twice");
                board_->AddNet(name);
            }
        }
        // Leaving the member out means a board without an outline. The outline is removed on
        // purpose, so that whatever a new SimBoard starts with does not pass for something the
        // file said.
        if (root.Has("boardOutline"))
            outline(root.Member("boardOutline"));
        else
            board_->RemoveOutline();
    }

    // Every free object of the board, list by list; a library's footprints are read apart.
    void Objects(const JsonPlace& root, PcbList skip)
    {
        // Objects are made in PcbList order, whatever the order of the lists in the file; within
        // one list the file's order is kept. `list` never reaches plNone, so passing plNone as
        // `skip` skips nothing.
        for (int list = 0; list < plNone; ++list) {
            const auto kind = static_cast<PcbList>(list);
            if (kind == skip || !root.Has(ListKey(kind)))
                continue;
            const JsonPlace items = root.Member(ListKey(kind));
            // The reader keeps no reference to a free object once it is added. For the groups,
            // object() has already read the members, so the board receives a filled group.
            for (std::size_t i = 0; i < items.Array().size(); ++i)
                board_->AddPCBObject(object(items.Item(i), kind)->Handle());
        }
    }

    // Only reads the footprints and leaves registering them to the caller, in file order. Ids are
    // checked against the same set as in Objects(), so a footprint cannot repeat the id of a free
    // object read before.
    std::vector<std::shared_ptr<SimLibComponent>> Footprints(const JsonPlace& root)
    {
        std::vector<std::shared_ptr<SimLibComponent>> footprints;
        if (!root.Has("footprints"))
            return footprints;
        const JsonPlace items = root.Member("footprints");
        // object() returns the base type. The static cast holds because the plFootprints case
        // makes its object with footprint(), which creates a SimLibComponent.
        for (std::size_t i = 0; i < items.Array().size(); ++i)
            footprints.push_back(std::static_pointer_cast<SimLibComponent>(object(items.Item(i), plFootprints)));
        return footprints;
    }

private:
    // --- layers and stacks ---

    TV7_Layer layer(const JsonPlace& p) const
    {
        // Resolves a caption in two steps: it must name a layer at all, with 0 meaning it does
        // not, and if that layer is copper one of the stacks read so far must hold it. Mechanical
        // and other non-copper layers need only the first step.
        const std::string name = p.Text();
        const TV7_Layer layer = LayerFromCaption(name);
        if (layer == 0)
            p.Fail("\"" + name + "\" is not the name of a layer");
        if ((IsSignalLayer(layer) || IsPlaneLayer(layer)) && !inAnyStack(layer))
            p.Fail("the board's layer stack has no layer \"" + name + "\"");
        return layer;
    }

    // Searches the board's own stack and all registered substacks, as an object may lie on a layer
    // only a substack has. A negative CopperIndex means the stack lacks the layer.
    bool inAnyStack(TV7_Layer layer) const
    {
        return std::any_of(stacks_.begin(), stacks_.end(), [&](const auto& s) { return s.second->CopperIndex(layer) >= 0; });
    }

    // Fills the board's own stack as well as each substack. It does not touch stacks_, so the
    // caller has to register the stack under the ID set here.
    void stack(SimLayerStack& stack, const JsonPlace& p)
    {
        knownMembers(p, {"name", "id", "flex", "style", "layers", "solderMaskTop", "solderMaskBottom",
                         "showSolderMaskTop", "showSolderMaskBottom"});
        stack.SetName(p.Member("name").Text());
        stack.SetID(p.Member("id").NonEmptyText());
        stack.SetFlex(optional(p, "flex", false, flagOf));
        std::vector<SimCopperLayerData> copper;
        const JsonPlace layers = p.Member("layers");
        for (std::size_t i = 0; i < layers.Array().size(); ++i) {
            const JsonPlace entry = layers.Item(i);
            knownMembers(entry, {"layer", "name", "copperThickness", "dielectric"});
            const std::string caption = entry.Member("layer").Text();
            // Looked up directly, because layer() would ask for a stack that already holds this
            // layer, and this stack is still being built.
            const TV7_Layer value = LayerFromCaption(caption);
            if (!IsSignalLayer(value) && !IsPlaneLayer(value))
                entry.Member("layer").Fail("\"" + caption + "\" is not a signal layer or an internal plane");
            // Compares with the entries gathered so far, so the second mention of a layer is the
            // one reported. The same layer may still occur in another stack.
            if (std::any_of(copper.begin(), copper.end(), [&](const auto& c) { return c.Layer == value; }))
                entry.Member("layer").Fail("\"" + caption + "\" is in the stack twice");
            // Stays empty when the entry has no "dielectric", so that a copper layer without one
            // differs from one whose dielectric has height 0.
            std::optional<SimDielectricData> below;
            if (entry.Has("dielectric"))
                below = dielectric(entry.Member("dielectric"));
            copper.push_back(SimCopperLayerData{value, entry.Member("name").Text(),
                                                sizeOf(entry.Member("copperThickness")), below});
        }
        // The copper layers are handed over in one call, in the order of the file's array, once
        // every entry has been checked.
        stack.SetCopperLayers(copper);
        // Each mask is optional on its own, and an absent one is passed on as an empty optional.
        // SetSolderMasks is called even when the file has neither.
        std::optional<SimDielectricData> top;
        std::optional<SimDielectricData> bottom;
        if (p.Has("solderMaskTop"))
            top = dielectric(p.Member("solderMaskTop"));
        if (p.Has("solderMaskBottom"))
            bottom = dielectric(p.Member("solderMaskBottom"));
        stack.SetSolderMasks(top, bottom);
        stack.SetLayerStackStyle(optionalEnum(p, "style", eLayerStack_Pairs, kLayerStackStyleNames));
        stack.SetShowDielectrics(optional(p, "showSolderMaskTop", false, flagOf),
                                 optional(p, "showSolderMaskBottom", false, flagOf));
    }

    // A substack named by the board stack's id alone is the board's own stack.
    void substacks(const JsonPlace& p)
    {
        // Collects the substacks in file order, the board's own stack among them where the file
        // refers to it, and sets them in one call at the end.
        std::vector<std::shared_ptr<SimLayerStack>> all;
        for (std::size_t i = 0; i < p.Array().size(); ++i) {
            const JsonPlace entry = p.Item(i);
            // An object of exactly one member, "id", is a reference; anything more is a full
            // definition. If the board's stack has the id "A", then {"id": "A"} adds that stack
            // itself, while a full entry with the id "A" fails below as a repeated id. A reference
            // to another substack is refused.
            if (entry.Object().size() == 1 && entry.Has("id")) {
                const std::string id = entry.Member("id").Text();
                if (id != board_->Stack()->ID())
                    entry.Member("id").Fail("no layer stack has the id \"" + id + "\"");
                all.push_back(board_->Stack());
                continue;
            }
            // Built on the Others() table of the board's stack, the one otherLayers() later writes
            // names to. The empty name is replaced by stack() on the next line.
            auto substack = std::make_shared<SimLayerStack>("", board_->Stack()->Others());
            // Must come before the check for a repeated id, since the new stack takes its ID from
            // the file in this call.
            stack(*substack, entry);
            if (stacks_.count(substack->ID()) != 0)
                entry.Member("id").Fail("the layer stack id \"" + substack->ID() + "\" is used twice");
            stacks_[substack->ID()] = substack;
            all.push_back(substack);
        }
        board_->Master()->SetSubstacks(std::move(all));
    }

    void otherLayers(const JsonPlace& p)
    {
        // One table holds the layers outside the copper stack, and the names go there.
        const auto& table = board_->Stack()->Others();
        for (std::size_t i = 0; i < p.Array().size(); ++i) {
            const JsonPlace entry = p.Item(i);
            knownMembers(entry, {"layer", "name", "enabled"});
            // A copper layer ends in one of two faults: if no stack holds it, layer() raises here;
            // if one does, the check further down says where copper layers are named.
            const TV7_Layer value = layer(entry.Member("layer"));
            const std::string name = entry.Member("name").Text();
            // The mechanical layer's number is its distance from kMechanicalLayerBase, so
            // kMechanicalLayerBase + 3 selects Mechanical(3). Without "enabled" a listed layer is
            // switched off, not left as it was.
            if (IsMechanicalLayer(value)) {
                const auto mechanical = table->Mechanical(value - kMechanicalLayerBase);
                mechanical->SetState_LayerName(name);
                mechanical->SetEnabled(optional(entry, "enabled", false, flagOf));
                continue;
            }
            if (IsSignalLayer(value) || IsPlaneLayer(value))
                entry.Member("layer").Fail("copper layers are named in the layer stack");
            if (entry.Has("enabled"))
                entry.Member("enabled").Fail("only mechanical layers are enabled or not");
            table->Layer(value)->SetState_LayerName(name);
        }
    }

    void outline(const JsonPlace& p)
    {
        // The outline does not go through common(), so "layer", "net" and the flags are refused
        // here and "id" is listed as a member of its own.
        knownMembers(p, {"id", "segments", "closing", "trackSize", "solderMaskExpansion"});
        auto& shape = *board_->Outline();
        if (p.Has("id"))
            shape.SetUniqueId(p.Member("id").NonEmptyText());
        setOutline(shape, p);
        // The track size may not be negative, but the mask expansion may be. Both are set to 0
        // when absent.
        shape.SetState_TrackSize(optional(p, "trackSize", 0, sizeOf));
        shape.SetSolderMaskExpansion(optional(p, "solderMaskExpansion", 0, lengthOf));
    }

    // --- objects ---

    static bool holdsMembers(PcbList list)
    {
        // These are the kinds whose readers pass kLists to knownMembers and for which members()
        // can attach what it makes. The three places have to agree: a kind added only here would
        // end in the cast to SimDimension in members().
        return list == plComponents || list == plFootprints || list == plPolygons || list == plSplitPlanes ||
               list == plDimensions;
    }

    // The one place where a list decides which reader runs. Together with members() it is
    // recursive: a group's members come back through here, so a group within a group is read the
    // same way.
    std::shared_ptr<SimObject> object(const JsonPlace& p, PcbList list)
    {
        std::shared_ptr<SimObject> made;
        switch (list) {
        case plTracks: made = track(p); break;
        case plArcs: made = arc(p); break;
        case plVias: made = via(p); break;
        case plPads: made = pad(p); break;
        case plFills: made = fill(p); break;
        case plTexts: made = plainText(p); break;
        // Regions and polygons pass in a fresh object because their readers are templates, shared
        // with board regions and split planes.
        case plRegions: made = region(SimRegion::Create(), p); break;
        case plBoardRegions: made = boardRegion(p); break;
        case plBodies: made = body(p); break;
        case plPolygons: made = polygon(SimPolygon::Create(), p); break;
        case plSplitPlanes: made = polygon(SimSplitPlane::Create(), p); break;
        case plDimensions: made = dimension(p); break;
        case plComponents: made = component(p); break;
        case plFootprints: made = footprint(p); break;
        case plRules: made = rule(p); break;
        // No caller passes plNone, as their loops stop before it. It would leave `made` null, and
        // callers use the result without a check.
        case plNone: break;
        }
        // Members come after the group's own data, because a body's default model origin is taken
        // from the group's location.
        if (holdsMembers(list))
            members(*made, p);
        return made;
    }

    // The id, layer, net and flags every object has.
    void common(SimObject& object, const JsonPlace& p)
    {
        // The set lives as long as the reader, so an id may occur once among all objects read
        // through here, members and component texts included. An object without "id" keeps the one
        // it was created with, and that one is not entered in the set.
        if (p.Has("id")) {
            const std::string id = p.Member("id").NonEmptyText();
            if (!ids_.insert(id).second)
                p.Member("id").Fail("the id \"" + id + "\" is used twice");
            object.SetUniqueId(id);
        }
        const auto handle = object.Handle();
        // Without the member the layer is set to 0, the value LayerFromCaption uses for no layer.
        // The lambda is there because layer() is a member function and needs the reader's stacks.
        handle->SetState_V7Layer(optional(p, "layer", 0, [&](const JsonPlace& l) { return layer(l); }));
        if (p.Has("net")) {
            const std::string name = p.Member("net").Text();
            // Only looks nets up and never creates them: a net must be listed under "nets", which
            // Settings() has read before. A misspelt net is thus a fault and not a new net.
            const auto net = board_->FindNet(name);
            if (!net)
                p.Member("net").Fail("the board has no net \"" + name + "\"");
            handle->SetState_Net(net);
        }
        // The flags are written even when absent, so the result does not depend on what a new
        // object starts with. Note that "moveable" defaults to true and the other two to false.
        handle->SetState_Selected(optional(p, "selected", false, flagOf));
        handle->SetState_IsKeepout(optional(p, "keepout", false, flagOf));
        handle->SetState_Moveable(optional(p, "moveable", true, flagOf));
    }

    void members(SimObject& group, const JsonPlace& p)
    {
        // The same walk as in Objects(), in PcbList order, but each object is attached to the
        // group and not added to the board.
        for (int list = 0; list < plNone; ++list) {
            const auto kind = static_cast<PcbList>(list);
            if (!p.Has(ListKey(kind)))
                continue;
            const JsonPlace items = p.Member(ListKey(kind));
            for (std::size_t i = 0; i < items.Array().size(); ++i) {
                const auto made = object(items.Item(i), kind);
                const auto member = made->Handle();
                // Each kind of group takes members through a method of its own. The casts are
                // tried in turn, and whatever passes none of them is taken as a SimDimension,
                // which holds only as long as holdsMembers() lets no further kind through.
                if (auto* g = dynamic_cast<IPCB_Group*>(&group)) {
                    // Done while both the body and its JSON are at hand: only the JSON tells
                    // whether the file gave an origin, as the finished model no longer shows it.
                    if (kind == plBodies)
                        defaultModelOrigin(*made, items.Item(i), *g);
                    g->AddPCBObject(member);
                } else if (auto* polygon = dynamic_cast<SimPolygon*>(&group))
                    polygon->AddPiece(member);
                else if (auto* plane = dynamic_cast<SimSplitPlane*>(&group))
                    plane->AddPiece(member);
                else
                    static_cast<SimDimension&>(group).AddMember(member);
            }
        }
    }

    std::shared_ptr<SimObject> track(const JsonPlace& p)
    {
        // The readers below share a pattern: refuse unknown members first, then create the object,
        // apply common(), and set its own data. Both ends of a track must lie in the workspace;
        // they may coincide.
        knownMembers(p, {"x1", "y1", "x2", "y2", "width", "tearDrop"}, kCommon);
        auto track = SimTrack::Create();
        common(*track, p);
        track->SetData(SimTrackData{coordOf(p.Member("x1")), coordOf(p.Member("y1")), coordOf(p.Member("x2")),
                                    coordOf(p.Member("y2")), sizeOf(p.Member("width")), optional(p, "tearDrop", false, flagOf)});
        return track;
    }

    std::shared_ptr<SimObject> arc(const JsonPlace& p)
    {
        knownMembers(p, {"cx", "cy", "radius", "width", "startAngle", "endAngle", "tearDrop"}, kCommon);
        auto arc = SimArc::Create();
        common(*arc, p);
        // Only the centre is held to the workspace: an arc at (0, 0) with radius 100 is accepted
        // although part of it lies outside. The angles are required and taken as written, without
        // bringing them into one turn.
        arc->SetData(SimArcData{coordOf(p.Member("cx")), coordOf(p.Member("cy")), sizeOf(p.Member("radius")),
                                sizeOf(p.Member("width")), numberOf(p.Member("startAngle")), numberOf(p.Member("endAngle")),
                                optional(p, "tearDrop", false, flagOf)});
        return arc;
    }

    SimPlaneConnection planeConnection(const JsonPlace& p) const
    {
        // Starts from SimPlaneConnection's own defaults and replaces just the members the file
        // gives, so a block holding only "airGap" leaves the rest as they were. Vias and pads
        // share this.
        SimPlaneConnection c;
        if (!p.Has("planeConnection"))
            return c;
        const JsonPlace block = p.Member("planeConnection");
        knownMembers(block, {"style", "styleOnLayer", "clearance", "reliefExpansion", "airGap", "conductorWidth", "entries"});
        c.Style = optionalEnum(block, "style", c.Style, kPlaneConnectionNames);
        if (block.Has("styleOnLayer")) {
            const JsonPlace layers = block.Member("styleOnLayer");
            // The keys are layer captions with a style for each. The caption need only name some
            // layer; unlike layer(), this does not ask whether a stack holds it.
            for (const auto& [key, value] : layers.Object().items()) {
                const JsonPlace entry(value, layers.Place() + "." + key);
                const TV7_Layer plane = LayerFromCaption(key);
                if (plane == 0)
                    entry.Fail("\"" + key + "\" is not the name of a layer");
                c.StyleOnLayer[plane] = enumValue(entry, kPlaneConnectionNames);
            }
        }
        c.Clearance = optional(block, "clearance", c.Clearance, sizeOf);
        c.ReliefExpansion = optional(block, "reliefExpansion", c.ReliefExpansion, lengthOf);
        c.AirGap = optional(block, "airGap", c.AirGap, sizeOf);
        c.ConductorWidth = optional(block, "conductorWidth", c.ConductorWidth, sizeOf);
        c.Entries = optional(block, "entries", c.Entries, [](const JsonPlace& e) { return e.Int(); });
        return c;
    }

    std::shared_ptr<SimObject> via(const JsonPlace& p)
    {
        knownMembers(p, {"x", "y", "size", "holeSize", "from", "to", "solderMaskExpansion",
                         "planeConnection", "tentTop", "tentBottom"}, kCommon);
        auto via = SimVia::Create();
        common(*via, p);
        // "from" and "to" go through layer(), so a copper layer named there must be in one of the
        // stacks. They are separate from the "layer" that common() reads.
        via->SetData(SimViaData{coordOf(p.Member("x")), coordOf(p.Member("y")), sizeOf(p.Member("size")),
                                sizeOf(p.Member("holeSize")), layer(p.Member("from")), layer(p.Member("to")),
                                optional(p, "solderMaskExpansion", 0, lengthOf), optional(p, "tentTop", false, flagOf),
                                optional(p, "tentBottom", false, flagOf)});
        via->SetPlaneConnection(planeConnection(p));
        return via;
    }

    // Reads the six shape members from whatever object it is given: the pad itself for the top, or
    // the "mid" and "bottom" blocks. The keys are the same in all three, so the top's shape stands
    // directly among the pad's members.
    static SimPadShape padShape(const JsonPlace& p)
    {
        return SimPadShape{sizeOf(p.Member("xSize")),
                           sizeOf(p.Member("ySize")),
                           enumValue(p.Member("shape"), kShapeNames),
                           optional(p, "xOffset", 0, lengthOf),
                           optional(p, "yOffset", 0, lengthOf),
                           optional(p, "cornerRadius", 0, sizeOf)};
    }

    std::shared_ptr<SimObject> pad(const JsonPlace& p)
    {
        knownMembers(p, {"name", "x", "y", "rotation", "xSize", "ySize", "shape", "xOffset",
                         "yOffset", "cornerRadius", "localStack", "mid", "bottom", "holeSize", "holeType", "holeWidth",
                         "holeRotation", "plated", "solderMaskExpansion", "planeConnection", "tentTop", "tentBottom"}, kCommon);
        auto pad = SimPad::Create();
        common(*pad, p);
        SimPadData d;
        d.Name = p.Member("name").Text();
        d.X = coordOf(p.Member("x"));
        d.Y = coordOf(p.Member("y"));
        d.Rotation = optional(p, "rotation", 0.0, numberOf);
        d.Top = padShape(p);
        d.LocalStack = optional(p, "localStack", false, flagOf);
        // Pairs each key with the field it fills. An absent block leaves that field at its
        // default. "localStack" is read on its own and not inferred: a pad with "mid" but no
        // "localStack" stores the shape with LocalStack false.
        for (const auto& [key, shape] : {std::pair{"mid", &d.Mid}, std::pair{"bottom", &d.Bottom}}) {
            if (!p.Has(key))
                continue;
            knownMembers(p.Member(key), {"xSize", "ySize", "shape", "xOffset", "yOffset", "cornerRadius"});
            *shape = padShape(p.Member(key));
        }
        d.HoleSize = optional(p, "holeSize", 0, sizeOf);
        d.HoleType = optionalEnum(p, "holeType", eRoundHole, kHoleNames);
        d.HoleWidth = optional(p, "holeWidth", 0, sizeOf);
        d.HoleRotation = optional(p, "holeRotation", 0.0, numberOf);
        // The default depends on the hole, so HoleSize has to be read first: a hole of 30 gives
        // plated, no hole gives 0 and not plated. An explicit "plated" wins either way.
        d.Plated = optional(p, "plated", d.HoleSize > 0, flagOf);
        d.SolderMaskExpansion = optional(p, "solderMaskExpansion", 0, lengthOf);
        d.TentTop = optional(p, "tentTop", false, flagOf);
        d.TentBottom = optional(p, "tentBottom", false, flagOf);
        pad->SetData(d);
        pad->SetPlaneConnection(planeConnection(p));
        return pad;
    }

    std::shared_ptr<SimObject> fill(const JsonPlace& p)
    {
        knownMembers(p, {"x1", "y1", "x2", "y2", "rotation"}, kCommon);
        auto fill = SimFill::Create();
        common(*fill, p);
        // The two corners are stored as written and not sorted, so x1 may be greater than x2.
        fill->SetData(SimFillData{coordOf(p.Member("x1")), coordOf(p.Member("y1")), coordOf(p.Member("x2")),
                                  coordOf(p.Member("y2")), optional(p, "rotation", 0.0, numberOf)});
        return fill;
    }

    static SimTextData textData(const JsonPlace& p, SimTextRole role)
    {
        // The member check sits here because free texts, designators and comments share it. The
        // role is the caller's choice and cannot be set from the file.
        knownMembers(p, {"x", "y", "text", "size", "width", "rotation", "mirror", "trueType",
                         "fontId", "fontName", "bold", "italic", "inverted", "invertedBorder"}, kCommon);
        SimTextData d;
        d.X = coordOf(p.Member("x"));
        d.Y = coordOf(p.Member("y"));
        d.Text = p.Member("text").Text();
        d.Size = sizeOf(p.Member("size"));
        d.Width = sizeOf(p.Member("width"));
        d.Rotation = optional(p, "rotation", 0.0, numberOf);
        d.Mirror = optional(p, "mirror", false, flagOf);
        d.UseTTFonts = optional(p, "trueType", false, flagOf);
        // Font id and name fall back to SimTextData's own defaults, where the flags around them
        // fall back to false.
        d.FontID = optional(p, "fontId", d.FontID, [](const JsonPlace& f) { return f.Int(); });
        d.FontName = optional(p, "fontName", d.FontName, textOf);
        d.Bold = optional(p, "bold", false, flagOf);
        d.Italic = optional(p, "italic", false, flagOf);
        d.Inverted = optional(p, "inverted", false, flagOf);
        d.InvertedTTTextBorder = optional(p, "invertedBorder", 0, sizeOf);
        d.Role = role;
        return d;
    }

    std::shared_ptr<SimObject> plainText(const JsonPlace& p)
    {
        auto text = SimText::Create();
        // Read before common(), since textData() holds the check for unknown members.
        const SimTextData d = textData(p, SimPlainText);
        common(*text, p);
        text->SetData(d);
        return text;
    }

    // Serves SimRegion and SimBoardRegion. `extra` lets the board region admit its "substack"
    // member without plain regions accepting it.
    template <class Region>
    std::shared_ptr<SimObject> region(std::shared_ptr<Region> region, const JsonPlace& p, const char* extra = nullptr)
    {
        knownMembers(p, {"kind", "name", "solderMaskExpansion", "outline", "holes", "contours"}, kCommon, extra);
        common(*region, p);
        // Starts from the new region's own data, so fields not read here, and Kind when the file
        // has none, keep the values the region was created with.
        SimRegionData d = region->Data();
        d.Kind = optionalEnum(p, "kind", d.Kind, kRegionKindNames);
        d.Name = optional(p, "name", std::string(), textOf);
        d.SolderMaskExpansion = optional(p, "solderMaskExpansion", 0, lengthOf);
        region->SetData(d);
        std::vector<std::vector<SimPoint>> holes;
        if (p.Has("holes")) {
            const JsonPlace list = p.Member("holes");
            for (std::size_t i = 0; i < list.Array().size(); ++i)
                holes.push_back(contour(list.Item(i)));
        }
        // The outline is required even when "contours" follows. The holes are passed along in the
        // same call, as an empty list if the file has none.
        region->SetShape(contour(p.Member("outline")), holes);
        // Explicit contours replace those of the region's geometric polygon. This has to follow
        // SetShape, and the Clear is needed so that the file's list stands alone. Each contour
        // says for itself whether it is a hole, and without "hole" it is not.
        if (p.Has("contours")) {
            const auto polygon = std::static_pointer_cast<SimGeometricPolygon>(region->GeometricPolygon());
            polygon->Clear();
            const JsonPlace list = p.Member("contours");
            for (std::size_t i = 0; i < list.Array().size(); ++i) {
                const JsonPlace entry = list.Item(i);
                knownMembers(entry, {"points", "hole"});
                polygon->AddContourIsHole(std::make_shared<SimContour>(contour(entry.Member("points"))),
                                          optional(entry, "hole", false, flagOf));
            }
        }
        return region;
    }

    std::shared_ptr<SimObject> boardRegion(const JsonPlace& p)
    {
        auto made = SimBoardRegion::Create();
        // The result is dropped because it is the same object; `made` keeps the derived type,
        // which SetLayerStack below needs.
        region(made, p, "substack");
        if (p.Has("substack")) {
            const std::string id = p.Member("substack").Text();
            // stacks_ holds the board's own stack as well as the substacks, so either may be
            // named. Without "substack" no layer stack is set.
            const auto it = stacks_.find(id);
            if (it == stacks_.end())
                p.Member("substack").Fail("no layer stack has the id \"" + id + "\"");
            made->SetLayerStack(it->second);
        }
        return made;
    }

    // A member body's model without an origin of its own has it at its group's location (a component's
    // location, a footprint's reference point).
    static void defaultModelOrigin(SimObject& body, const JsonPlace& p, const IPCB_Group& group)
    {
        // Nothing to do for a body without a model, and an origin given in the file is kept.
        if (!p.Has("model") || p.Member("model").Has("origin"))
            return;
        // The static cast holds because members() calls this only for objects from the plBodies
        // list. The group's location is already set, as component() and footprint() have finished
        // before members() runs.
        if (const auto model = std::dynamic_pointer_cast<SimModel>(static_cast<SimComponentBody&>(body).Model()))
            model->SetOrigin(group.GetState_XLocation(), group.GetState_YLocation());
    }

    std::shared_ptr<IPCB_Model> model(const JsonPlace& p) const
    {
        knownMembers(p, {"type", "file", "rotation", "dz", "minZ", "maxZ", "radius", "height", "color", "origin",
                         "embedded"});
        SimModelData d;
        d.Type = enumValue(p.Member("type"), kModelTypeNames);
        // The name goes through ModelFileFromDocument with the document's folder, so what it
        // yields can depend on where the file lies. An absent "file" is passed on as empty text.
        d.FileName = ModelFileFromDocument(optional(p, "file", std::string(), textOf), folder_);
        if (p.Has("rotation")) {
            const JsonPlace rotation = p.Member("rotation");
            // All three turns must be given together, in the order x, y, z. Without "rotation" the
            // model keeps SimModelData's own values.
            if (rotation.Array().size() != 3)
                rotation.Fail("expected the three turns [x, y, z]");
            d.RotX = rotation.Item(0).Number();
            d.RotY = rotation.Item(1).Number();
            d.RotZ = rotation.Item(2).Number();
        }
        d.Dz = optional(p, "dz", 0, lengthOf);
        d.MinZ = optional(p, "minZ", 0, lengthOf);
        d.MaxZ = optional(p, "maxZ", 0, lengthOf);
        d.Radius = optional(p, "radius", 0, sizeOf);
        d.Height = optional(p, "height", 0, sizeOf);
        d.Color = optional(p, "color", 0u, colorOf);
        d.Embedded = optional(p, "embedded", false, flagOf);
        if (p.Has("origin")) {
            // A model's origin may lie off the board's workspace (a model made at (0, 0), then turned).
            const JsonPlace origin = p.Member("origin");
            // Does the count check of point() but reads plain lengths: [-500, 200] is accepted
            // here, while point() would refuse the -500.
            if (origin.Array().size() != 2)
                origin.Fail("expected a point [x, y]");
            d.OriginX = lengthOf(origin.Item(0));
            d.OriginY = lengthOf(origin.Item(1));
        }
        return std::make_shared<SimModel>(d);
    }

    std::shared_ptr<SimObject> body(const JsonPlace& p)
    {
        knownMembers(p, {"outline", "overallHeight", "standoffHeight", "color", "opacity",
                         "identifier", "model", "name", "kind", "holes"}, kCommon);
        auto body = SimComponentBody::Create();
        common(*body, p);
        SimBodyData d;
        // The heights are signed lengths, not sizes. The overall height is required, and the
        // standoff is 0 when absent.
        d.OverallHeight = lengthOf(p.Member("overallHeight"));
        d.StandoffHeight = optional(p, "standoffHeight", 0, lengthOf);
        // Colour, opacity and kind fall back to what SimBodyData starts with, so a change to its
        // defaults changes how files without these members are read.
        d.Color = optional(p, "color", d.Color, colorOf);
        d.Opacity = optional(p, "opacity", d.Opacity, numberOf);
        d.Identifier = optional(p, "identifier", std::string(), textOf);
        d.Name = optional(p, "name", std::string(), textOf);
        d.Kind = optionalEnum(p, "kind", d.Kind, kRegionKindNames);
        body->SetData(d);
        body->SetOutline(contour(p.Member("outline")));
        if (p.Has("holes")) {
            std::vector<std::vector<SimPoint>> holes;
            const JsonPlace list = p.Member("holes");
            for (std::size_t i = 0; i < list.Array().size(); ++i)
                holes.push_back(contour(list.Item(i)));
            body->SetHoles(std::move(holes));
        }
        // A model without an origin is finished later by members() if the body belongs to a
        // component or another IPCB_Group. For a free body, SimModelData's default origin stays.
        if (p.Has("model"))
            body->SetModel(model(p.Member("model")));
        return body;
    }

    template <class Polygon>
    std::shared_ptr<SimObject> polygon(std::shared_ptr<Polygon> polygon, const JsonPlace& p)
    {
        knownMembers(p,
                     {"type", "hatch", "removeDead", "useOctagons", "pourOver", "grid", "trackSize", "minTrack",
                      "primitiveLock", "islandAreaThreshold", "neckWidthThreshold", "arcApproximation", "segments",
                      "closing"},
                     kCommon | kLists);
        common(*polygon, p);
        // Type, hatch and pour-over fall back to the new polygon's own values. The flags, sizes
        // and thresholds below are set to false or 0 when absent, whatever the polygon started
        // with.
        SimPolygonData d = polygon->Data();
        d.PolygonType = optionalEnum(p, "type", d.PolygonType, kPolygonTypeNames);
        d.HatchStyle = optionalEnum(p, "hatch", d.HatchStyle, kHatchNames);
        d.RemoveDead = optional(p, "removeDead", false, flagOf);
        d.UseOctagons = optional(p, "useOctagons", false, flagOf);
        d.PourOver = optionalEnum(p, "pourOver", d.PourOver, kPourOverNames);
        d.Grid = optional(p, "grid", 0, sizeOf);
        d.TrackSize = optional(p, "trackSize", 0, sizeOf);
        d.MinTrack = optional(p, "minTrack", 0, sizeOf);
        d.PrimitiveLock = optional(p, "primitiveLock", false, flagOf);
        d.IslandAreaThreshold = optional(p, "islandAreaThreshold", 0.0, numberOf);
        d.NeckWidthThreshold = optional(p, "neckWidthThreshold", 0, sizeOf);
        d.ArcApproximation = optional(p, "arcApproximation", 0, sizeOf);
        polygon->SetData(d);
        // An outline is required for polygons and split planes alike. The pieces listed in the
        // file are added afterwards, when object() calls members().
        setOutline(*polygon, p);
        return polygon;
    }

    std::shared_ptr<SimObject> dimension(const JsonPlace& p)
    {
        // A dimension has no members of its own here: beyond the common ones it consists of the
        // objects in its lists, which object() adds after this returns.
        knownMembers(p, {}, kCommon | kLists);
        auto dimension = SimDimension::Create();
        common(*dimension, p);
        return dimension;
    }

    void componentText(const std::shared_ptr<IPCB_Text>& handle, const JsonPlace& p, SimTextRole role)
    {
        // The text already belongs to the component and is filled in place, not created. It goes
        // through common() too, so its id must be unique in the file and its net must exist.
        const auto text = std::static_pointer_cast<SimText>(handle);
        const SimTextData d = textData(p, role);
        common(*text, p);
        text->SetData(d);
    }

    std::shared_ptr<SimObject> component(const JsonPlace& p)
    {
        knownMembers(p, {"pattern", "x", "y", "rotation", "sourceDescription", "componentKind",
                         "nameOn", "commentOn", "height", "designator", "comment", "sourceLibReference",
                         "sourceUniqueId", "defaultModel"},
                     kCommon | kLists);
        // "layer" is optional for other objects but required here, and it is checked before the
        // component is made. common() reads it again to set the side.
        const JsonPlace side = p.Member("layer");
        if (const TV7_Layer value = layer(side); value != TopLayerValue() && value != BottomLayerValue())
            side.Fail("a component lies on the \"Top Layer\" or the \"Bottom Layer\"");
        auto component = SimComponent::Create();
        // The side first: a component changes side by mirroring its members, and it has none yet but its
        // texts, which are read after it.
        common(*component, p);
        SimComponentData d;
        d.Pattern = p.Member("pattern").Text();
        d.X = coordOf(p.Member("x"));
        d.Y = coordOf(p.Member("y"));
        d.Rotation = optional(p, "rotation", 0.0, numberOf);
        d.SourceDescription = optional(p, "sourceDescription", std::string(), textOf);
        d.ComponentKind = optionalEnum(p, "componentKind", eComponentKind_Standard, kComponentKindNames);
        // The defaults differ: a component shows its designator unless told otherwise, and hides
        // its comment.
        d.NameOn = optional(p, "nameOn", true, flagOf);
        d.CommentOn = optional(p, "commentOn", false, flagOf);
        d.Height = optional(p, "height", 0, sizeOf);
        d.SourceLibReference = optional(p, "sourceLibReference", std::string(), textOf);
        d.SourceUniqueId = optional(p, "sourceUniqueId", std::string(), textOf);
        d.DefaultPCB3DModel = optional(p, "defaultModel", std::string(), textOf);
        component->SetData(d);
        // Both texts are required. They come after the side and the component's data have been
        // set, so the positions and layers written in the file are the ones that stay.
        componentText(component->Name(), p.Member("designator"), SimDesignatorText);
        componentText(component->Comment(), p.Member("comment"), SimCommentText);
        return component;
    }

    std::shared_ptr<SimObject> footprint(const JsonPlace& p)
    {
        knownMembers(p, {"pattern", "x", "y"}, kCommon | kLists);
        auto footprint = SimLibComponent::Create();
        common(*footprint, p);
        // Pattern and reference point are all a footprint has of its own. The point must be set
        // before object() reads the members, as bodies take their default model origin from it.
        footprint->SetData(SimLibComponentData{p.Member("pattern").Text(), coordOf(p.Member("x")), coordOf(p.Member("y"))});
        return footprint;
    }

    // Accepts a number as well as a name, so a kind that kRuleKindNames lacks can still be read.
    // The number is cast as it stands; unless it equals one of the kinds with a case in rule(), it
    // makes a plain SimRule.
    static TRuleKind ruleKind(const JsonPlace& p)
    {
        if (p.Value().is_number_integer())
            return static_cast<TRuleKind>(p.Int());
        return enumValue(p, kRuleKindNames);
    }

    // The part every rule kind shares. Only the name is required: missing scopes become empty
    // text, and the two enums fall back to any net and same layer.
    template <class Rule>
    void ruleData(Rule& rule, const JsonPlace& p)
    {
        common(rule, p);
        rule.SetData(SimRuleData{p.Member("name").Text(), optional(p, "comment", std::string(), textOf),
                                 optional(p, "scope1", std::string(), textOf), optional(p, "scope2", std::string(), textOf),
                                 optionalEnum(p, "netScope", eNetScope_AnyNet, kNetScopeNames),
                                 optionalEnum(p, "layerKind", eRuleLayerKind_SameLayer, kRuleLayerKindNames)});
    }

    std::shared_ptr<SimObject> rule(const JsonPlace& p)
    {
        const TRuleKind kind = ruleKind(p.Member("kind"));
        // The kind decides which class is made and which members are known, so each case has its
        // own list. A "gap" in a height rule is refused, as it is in a rule that comes to the
        // default case.
        switch (kind) {
        case eRule_ConfinementConstraint: {
            knownMembers(p, {"kind", "name", "comment", "scope1", "scope2", "netScope",
                             "layerKind", "confine", "segments", "closing"}, kCommon);
            auto room = SimRoom::Create();
            ruleData(*room, p);
            room->SetState_Kind(optionalEnum(p, "confine", eConfineIn, kConfinementNames));
            // A room must have an outline, while "confine" may be left out and then means
            // eConfineIn.
            setOutline(*room, p);
            return room;
        }
        case eRule_MaxMinHeight: {
            knownMembers(p, {"kind", "name", "comment", "scope1", "scope2", "netScope",
                             "layerKind", "max", "preferred", "min"}, kCommon);
            auto height = SimHeightRule::Create();
            ruleData(*height, p);
            // Only the maximum is required; the preferred and minimum heights are 0 when absent.
            height->SetState_MaxHeight(sizeOf(p.Member("max")));
            height->SetState_PreferredHeight(optional(p, "preferred", 0, sizeOf));
            height->SetState_MinHeight(optional(p, "min", 0, sizeOf));
            return height;
        }
        case eRule_Clearance: {
            knownMembers(p, {"kind", "name", "comment", "scope1", "scope2", "netScope",
                             "layerKind", "gap"}, kCommon);
            auto clearance = SimClearanceRule::Create();
            ruleData(*clearance, p);
            clearance->SetState_Gap(sizeOf(p.Member("gap")));
            return clearance;
        }
        case eRule_DifferentialPairsRouting: {
            knownMembers(p, {"kind", "name", "comment", "scope1", "scope2", "netScope", "layerKind", "gaps"}, kCommon);
            auto pairs = SimDiffPairRule::Create();
            ruleData(*pairs, p);
            // Without "gaps" the rule keeps the gaps it was created with.
            if (p.Has("gaps"))
                pairGaps(*pairs, p.Member("gaps"));
            return pairs;
        }
        default: {
            knownMembers(p, {"kind", "name", "comment", "scope1", "scope2", "netScope", "layerKind"}, kCommon);
            // Covers every kind without a class of its own here. The kind is handed to Create,
            // since nothing later sets it.
            auto rule = SimRule::Create(kind);
            ruleData(*rule, p);
            return rule;
        }
        }
    }

    // A differential-pair rule's gaps on the layers that have their own.
    void pairGaps(SimDiffPairRule& rule, const JsonPlace& p) const
    {
        for (std::size_t i = 0; i < p.Array().size(); ++i) {
            const JsonPlace entry = p.Item(i);
            knownMembers(entry, {"layer", "min", "max", "preferred"});
            // All three gaps are required in each entry, so a layer never gets a partly filled
            // set. layer() makes sure a copper layer named here is in a stack.
            rule.SetLayerGaps(layer(entry.Member("layer")), SimPairGaps{sizeOf(entry.Member("min")), sizeOf(entry.Member("max")),
                                                                       sizeOf(entry.Member("preferred"))});
        }
    }

    std::shared_ptr<SimBoard> board_;
    std::filesystem::path folder_;
    // Ids of all objects read so far, filled by common(). One reader serves one file, so it starts
    // empty for each.
    std::set<std::string> ids_;
    // The board's own stack and every substack by ID. Settings() fills it; layer() and
    // boardRegion() depend on it being complete before objects are read.
    std::map<std::string, std::shared_ptr<SimLayerStack>> stacks_;
};

// The root of a file of the format, with its version checked; says what the file is when it is not one.
JsonPlace documentRoot(const json& root, const char* format)
{
    // The root's place is the empty text, which is why knownMembers() names a top-level member by
    // its key alone.
    const JsonPlace place(root, "");
    // Compared as string_view to compare the text, as == on two char pointers would compare
    // addresses.
    const char* other = std::string_view(format) == kBoardFileFormat ? kLibraryFileFormat : kBoardFileFormat;
    const char* what = std::string_view(format) == kBoardFileFormat ? "a vantrel PCB board" : "a vantrel PCB library";
    // The order of the tests matters: contains must come before the [] access, because on a const
    // json object [] requires the key to exist.
    if (!root.is_object() || !root.contains("format") || !root["format"].is_string())
        place.Fail(std::string("it is not ") + what + " (no \"format\" at its top)");
    const std::string found = root["format"].get<std::string>();
    // A file of the other kind gets a message that says which kind it is; any other format falls
    // through to the check below, which quotes what was found.
    if (found == other)
        place.Fail(std::string("it is ") + (format == kBoardFileFormat ? "a vantrel PCB library" : "a vantrel PCB board") +
                   ", not " + what);
    if (found != format)
        place.Member("format").Fail(std::string("it is not ") + what + " (the format is \"" + found + "\")");
    const int version = place.Member("version").Int();
    // Versions from 1 to kPcbFileVersion are accepted. A higher one is refused before anything
    // else is read, so the user hears about the version and not about some unknown member.
    if (version > kPcbFileVersion)
        place.Member("version").Fail("the file was written by a newer vantrel (version " + std::to_string(version) +
                                     "); this one reads version " + std::to_string(kPcbFileVersion));
    if (version < 1)
        place.Member("version").Fail("expected a version of 1 or more, found " + std::to_string(version));
    return place;
}

// Boards and libraries allow the same members at the top. The common object members are not among
// them, so an "id" or "net" at the top is refused.
void checkTopMembers(const JsonPlace& root)
{
    knownMembers(root, {"format", "version", "unit", "origin", "cursor", "layerStack", "substacks", "layers", "colors",
                        "hiddenLayers", "view", "view3D", "nets", "boardOutline", "masterStack"},
                 kLists);
}

template <class Make>
auto readDocument(std::string_view bytes, const std::filesystem::path& file, const char* format, const char* expected,
                  Make make)
{
    // Parsing, the format check and `make` all run inside the try, so a fault in any of them
    // leaves with the file's path in front. Only EJsonFileFormat is turned into EPcbFileError;
    // other exceptions pass through unchanged.
    try {
        const json root = ParseJsonFile(bytes, expected);
        const JsonPlace place = documentRoot(root, format);
        return make(place);
    } catch (const EJsonFileFormat& e) {
        throw EPcbFileError(file.string() + ": " + e.what());
    }
}

}  // namespace

// Works on bytes already in memory and does not open `file`: the path only names the board,
// supplies the folder for models and appears in fault messages.
std::shared_ptr<SimBoard> BoardFromText(std::string_view bytes, const std::filesystem::path& file)
{
    return readDocument(bytes, file, kBoardFileFormat, "a vantrel PCB board (JSON text)", [&](const JsonPlace& root) {
        checkTopMembers(root);
        auto board = std::make_shared<SimBoard>(file.string());
        Reader reader(board, file.parent_path());
        // Settings must come first, since the objects refer to its layers, stacks and nets.
        reader.Settings(root);
        reader.Objects(root, plNone);
        return board;
    });
}

std::shared_ptr<SimLibrary> LibraryFromText(std::string_view bytes, const std::filesystem::path& file)
{
    return readDocument(bytes, file, kLibraryFileFormat, "a vantrel PCB library (JSON text)", [&](const JsonPlace& root) {
        checkTopMembers(root);
        auto library = std::make_shared<SimLibrary>(std::make_shared<SimBoard>(file.string()));
        // The reader fills the library's own board, so a library file has the same layers, nets
        // and settings as a board file.
        Reader reader(library->LibraryBoard(), file.parent_path());
        reader.Settings(root);
        // Free objects before the footprints: once there is a current footprint, the board hands it every
        // free object added.
        reader.Objects(root, plFootprints);
        // Footprints() returns only after all of them have been read, so none is registered if any
        // is faulty. They are registered in the order of the file.
        for (const auto& footprint : reader.Footprints(root))
            library->RegisterComponent(footprint);
        return library;
    });
}

namespace {

template <class Read>
auto readFile(const std::filesystem::path& file, Read read)
{
    // Made absolute so that the parent folder handed on for models does not depend on the current
    // directory later. The normalising works on the text alone: in /w, "a/../b" becomes /w/b,
    // without following symbolic links.
    const std::filesystem::path absolute = std::filesystem::absolute(file).lexically_normal();
    std::string bytes;
    try {
        // Reading happens outside readDocument(), so its faults need the same translation here;
        // callers then see EPcbFileError for a file that cannot be read as well as for one that is
        // malformed.
        bytes = ReadFileBytes(absolute);
    } catch (const EJsonFileFormat& e) {
        throw EPcbFileError(absolute.string() + ": " + e.what());
    }
    // `read` gets a view of the local buffer, so the buffer must live until it returns, and the
    // result must not point into it.
    return read(bytes, absolute);
}

}  // namespace

// Reads the whole file and passes it to BoardFromText with its absolute path, so the board is
// named by that path and not by the one the caller gave.
std::shared_ptr<SimBoard> ReadBoardFile(const std::filesystem::path& file)
{
    return readFile(file, BoardFromText);
}

// The same route for libraries; the two differ only in the function that turns the text into a
// result.
std::shared_ptr<SimLibrary> ReadLibraryFile(const std::filesystem::path& file)
{
    return readFile(file, LibraryFromText);
}

}  // namespace sim
