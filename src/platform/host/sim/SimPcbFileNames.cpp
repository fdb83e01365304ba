/*
 * Translates between the simulated host's objects and the way a PCB document names them: layers by
 * caption, objects by the list they belong to, and model files by a path relative to the
 * document's folder. ListOf() decides an object's list; SortIntoLists() builds on it, and
 * ListKey() gives the list's name. FreeObjects() and ListedMembers() split a board into top-level
 * objects and the contents of groups, so that an object is not listed twice.
 */
#include "platform/host/sim/detail/SimPcbFileNames.h"

#include <cctype>
#include <string>
#include <unordered_map>

#include "platform/host/sim/SimComponents.h"
#include "platform/host/sim/SimLibrary.h"
#include "platform/host/sim/SimPcbBoard.h"
#include "platform/host/sim/SimShapes.h"

namespace sim::detail {

namespace {

// "Mid-Layer 3" gives 3 for the prefix "Mid-Layer "; 0 when the rest is not a plain number.
int numberAfter(std::string_view caption, std::string_view prefix)
{
    // At least one character must follow the prefix, and a leading zero is refused: "Mid-Layer 03"
    // gives 0, not 3.
    if (caption.size() <= prefix.size() || caption.substr(0, prefix.size()) != prefix || caption[prefix.size()] == '0')
        return 0;
    long long n = 0;
    for (const char c : caption.substr(prefix.size())) {
        // The limit is checked before each multiplication, so a long run of digits ends here
        // instead of overflowing. The cast is needed because isdigit is undefined for negative
        // char values.
        if (!std::isdigit(static_cast<unsigned char>(c)) || n > kLayerNumberLimit)
            return 0;
        n = n * 10 + (c - '0');
    }
    return n < kLayerNumberLimit ? static_cast<int>(n) : 0;
}

}  // namespace

TV7_Layer LayerFromCaption(std::string_view caption)
{
    // Built once, on the first call. If two layers had the same caption, emplace would keep the
    // one with the lower V6 number.
    static const auto fixed = [] {
        std::unordered_map<std::string, TV7_Layer> layers;
        for (int v6 = eV6_TopLayer; v6 <= eV6_ViaHoleLayer; ++v6) {
            const TV7_Layer layer = LayerFromV6(static_cast<TV6_Layer>(v6));
            layers.emplace(LayerCaption(layer), layer);
        }
        return layers;
    }();
    if (const auto it = fixed.find(std::string(caption)); it != fixed.end())
        return it->second;
    TV7_Layer layer = 0;
    if (const int n = numberAfter(caption, "Mid-Layer "))
        layer = MidLayerValue(n);
    else if (const int n = numberAfter(caption, "Internal Plane "))
        layer = PlaneLayerValue(n);
    else if (const int n = numberAfter(caption, "Mechanical "))
        layer = MechanicalLayerValue(n);
    // The layer found must give back the very caption that was asked for, so a number without such
    // a layer yields 0, which means no layer.
    return layer != 0 && LayerCaption(layer) == caption ? layer : 0;
}

const char* ListKey(PcbList list)
{
    // Indexed by PcbList, so the keys must stand in the order of its enumerators. The assertion
    // checks their number, not their order.
    static constexpr const char* kKeys[] = {"tracks",      "arcs",     "vias",        "pads",   "fills",
                                            "texts",       "regions",  "boardRegions", "bodies", "polygons",
                                            "splitPlanes", "dimensions", "components", "footprints", "rules"};
    static_assert(std::size(kKeys) == plNone);
    return list < plNone ? kKeys[list] : "";
}

// The region and component kinds are each shared by two classes, so the class decides: a
// SimBoardRegion goes to the board regions and a SimLibComponent to the footprints.
PcbList ListOf(const SimObject& object)
{
    switch (object.Kind()) {
    case eTrackObject: return plTracks;
    case eArcObject: return plArcs;
    case eViaObject: return plVias;
    case ePadObject: return plPads;
    case eFillObject: return plFills;
    case eTextObject: return plTexts;
    case eRegionObject: return dynamic_cast<const SimBoardRegion*>(&object) ? plBoardRegions : plRegions;
    case eComponentBodyObject: return plBodies;
    case ePolyObject: return plPolygons;
    case eSplitPlaneObject: return plSplitPlanes;
    case eDimensionObject: return plDimensions;
    case eComponentObject: return dynamic_cast<const SimLibComponent*>(&object) ? plFootprints : plComponents;
    case eRuleObject: return plRules;
    default: return plNone;
    }
}

// Objects keep their relative order within a list, which gives them their index; those of no list
// are dropped.
ObjectLists SortIntoLists(const std::vector<std::shared_ptr<SimObject>>& objects)
{
    ObjectLists lists;
    for (const auto& object : objects)
        if (const PcbList list = ListOf(*object); list != plNone)
            lists[list].push_back(object);
    return lists;
}

std::vector<std::shared_ptr<SimObject>> FreeObjects(const SimBoard& board)
{
    std::vector<std::shared_ptr<SimObject>> free;
    for (const auto& object : board.Objects()) {
        const auto group = object->Group();
        // An object whose group is not on this board counts as free; otherwise it would be reached
        // neither here nor through its group.
        if (!group || group->OwnerBoard().get() != &board)
            free.push_back(object);
    }
    return free;
}

std::vector<std::shared_ptr<SimObject>> ListedMembers(const SimObject& group)
{
    const auto* component = dynamic_cast<const SimComponent*>(&group);
    std::vector<std::shared_ptr<SimObject>> members;
    for (const auto& member : group.Members()) {
        const auto* text = dynamic_cast<const IPCB_Text*>(member.get());
        // Only a component's own designator and comment are left out, told by address; its other
        // texts stay members. Groups that are not a SimComponent list all their members.
        if (!component || !text || (text != component->Name().get() && text != component->Comment().get()))
            members.push_back(member);
    }
    return members;
}

std::string ModelFileForDocument(const std::string& file, const std::filesystem::path& folder)
{
    const std::filesystem::path path(file);
    if (file.empty() || !path.is_absolute() || folder.empty())
        return file;
    // Works on the path's text, without touching the disk. In folder /work/boards,
    // /work/boards/models/a.step becomes models/a.step, while /work/lib/a.step would need a
    // leading ".." and keeps its full path.
    const std::filesystem::path relative = path.lexically_normal().lexically_relative(folder.lexically_normal());
    if (relative.empty() || *relative.begin() == "..")
        return file;
    return relative.generic_string();
}

std::string ModelFileFromDocument(const std::string& name, const std::filesystem::path& folder)
{
    // Absolute in either convention: a stored Windows path stays as it is.
    const bool absolute = !name.empty() && (name[0] == '/' || name[0] == '\\' ||
                                            (name.size() >= 2 && std::isalpha(static_cast<unsigned char>(name[0])) &&
                                             name[1] == ':'));
    if (name.empty() || absolute || folder.empty())
        return name;
    // Undoes ModelFileForDocument(): models/a.step in /work/boards becomes
    // /work/boards/models/a.step.
    return (folder / name).lexically_normal().string();
}

}  // namespace sim::detail
