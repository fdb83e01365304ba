/*
 * Compares two boards or two libraries value by value and reports the first difference with its
 * place. One comparer walks both sides in step: the board settings first, then the objects sorted
 * into lists by kind, and for each pair its common state, its own values and its members, which go
 * through the same list comparison again. The first difference is kept in one string that later
 * ones do not overwrite, so the order of the checks decides what is reported. The two sides hold
 * separate objects, so nets, layer stacks and contours are matched by name, id or points rather
 * than by pointer.
 */
#include "platform/host/sim/SimPcbEquality.h"

#include <optional>
#include <typeinfo>
#include <vector>

#include "platform/host/sim/SimComponents.h"
#include "platform/host/sim/SimLibrary.h"
#include "platform/host/sim/SimPcbBoard.h"
#include "platform/host/sim/SimPrimitives.h"
#include "platform/host/sim/SimDiffPairRule.h"
#include "platform/host/sim/SimRules.h"
#include "platform/host/sim/SimShapes.h"
#include "platform/host/sim/detail/SimPcbFileNames.h"

namespace sim {

namespace {

using namespace detail;

// An object without a net gives the same empty string as one whose net has an empty name, so those
// two compare equal.
std::string netName(const SimObject& object)
{
    const auto& net = object.State().Net;
    return net ? net->GetState_Name() : std::string();
}

// A missing contour compares equal to one without points.
std::vector<SimPoint> contourOf(const std::shared_ptr<IPCB_Contour>& contour)
{
    return contour ? PointsOf(*contour) : std::vector<SimPoint>();
}

// The contours of a geometric polygon with their hole flags.
std::vector<std::pair<std::vector<SimPoint>, bool>> contoursOf(const IPCB_GeometricPolygon& polygon)
{
    std::vector<std::pair<std::vector<SimPoint>, bool>> contours;
    // Contours can be read from a SimGeometricPolygon; a polygon of another class gives an empty
    // list. The hole flag is kept with the points, so the same shape once as a hole and once as
    // solid counts as different.
    if (const auto* sim = dynamic_cast<const SimGeometricPolygon*>(&polygon))
        for (const auto& entry : sim->Entries())
            contours.emplace_back(entry.Contour->Points(), entry.IsHole);
    return contours;
}

// The optional keeps "no model" apart from a model with default data: two bodies without one are
// equal, but a body without one differs from a body with any model.
std::optional<SimModelData> modelOf(const SimComponentBody& body)
{
    const auto model = std::dynamic_pointer_cast<SimModel>(body.Model());
    return model ? std::optional<SimModelData>(model->Data()) : std::nullopt;
}

// As with modelOf(), a missing solder mask equals another missing one and differs from any mask
// that is there, whatever its data.
std::optional<SimDielectricData> maskOf(const std::shared_ptr<IPCB_DielectricObject>& mask)
{
    const auto sim = std::dynamic_pointer_cast<SimDielectric>(mask);
    return sim ? std::optional<SimDielectricData>(sim->Data()) : std::nullopt;
}

// Stacks are known across two boards by their ids; no stack gives an empty id.
std::string stackId(const std::shared_ptr<IPCB_LayerStack>& stack) { return stack ? stack->ID() : std::string(); }

// Holds the state of one comparison. The recorded difference is never cleared, so each comparison
// needs a comparer of its own.
class Comparer {
public:
    // The first difference found; empty while there is none.
    const std::string& Difference() const { return difference_; }

    // Returns its first argument unchanged, so checks can be chained with && and stop at the first
    // failure. Nested checks record the innermost place: when a component's designator differs,
    // "components[3].designator" is recorded first, and the outer "its own values differ" for
    // "components[3]" then leaves it alone.
    bool Same(bool same, const std::string& place, const char* what)
    {
        if (!same && difference_.empty())
            difference_ = place + ": " + what;
        return same;
    }

    bool Settings(const SimBoard& a, const SimBoard& b)
    {
        // The view configuration comes back through these strings, so both boards are read before
        // the chain below compares the results together with the returned flags.
        std::string nameA, textA, nameB, textB;
        const bool viewA = a.GetState_ViewConfigAsString(nameA, textA);
        const bool viewB = b.GetState_ViewConfigAsString(nameB, textB);
        // The chain stops at the first check that fails, so its order is the order of reporting:
        // with both the unit and the origin different, the unit is named.
        return Same(a.GetState_DisplayUnit() == b.GetState_DisplayUnit(), "unit", "the display units differ") &&
               Same(a.GetState_XOrigin() == b.GetState_XOrigin() && a.GetState_YOrigin() == b.GetState_YOrigin(),
                    "origin", "the origins differ") &&
               Same(a.GetState_XCursor() == b.GetState_XCursor() && a.GetState_YCursor() == b.GetState_YCursor(),
                    "cursor", "the cursors differ") &&
               stack(*a.Stack(), *b.Stack(), "layerStack") && substacks(a, b) && otherLayers(a, b) &&
               colors(a, b) && Same(hidden(a) == hidden(b), "hiddenLayers", "other layers are hidden") &&
               Same(viewA == viewB && nameA == nameB && textA == textB, "view", "the view configurations differ") &&
               Same(a.GetState_ViewConfigIs3D() == b.GetState_ViewConfigIs3D(), "view3D", "one view is 3D") &&
               Same(netNames(a) == netNames(b), "nets", "the nets differ") && outline(a, b);
    }

    bool Objects(const std::vector<std::shared_ptr<SimObject>>& a, const std::vector<std::shared_ptr<SimObject>>& b,
                 const std::string& place)
    {
        // Sorting by kind first means that tracks are matched with tracks however the kinds are
        // interleaved on each board. Within one list the order still counts: the same two tracks
        // in swapped order are a difference.
        const ObjectLists listsA = SortIntoLists(a);
        const ObjectLists listsB = SortIntoLists(b);
        for (int list = 0; list < plNone; ++list) {
            const auto& itemsA = listsA[static_cast<std::size_t>(list)];
            const auto& itemsB = listsB[static_cast<std::size_t>(list)];
            // The key grows with the nesting: at the top the place is empty and gives
            // "components"; for the members of "components[3]" it gives "components[3].pads", and
            // the index below makes that "components[3].pads[1]".
            const std::string key = (place.empty() ? "" : place + ".") + ListKey(static_cast<PcbList>(list));
            // The lengths must match before the loop below, which uses the indices of the first
            // list for the second as well.
            if (!Same(itemsA.size() == itemsB.size(), key, "the lists have different lengths"))
                return false;
            for (std::size_t i = 0; i < itemsA.size(); ++i)
                if (!object(*itemsA[i], *itemsB[i], key + "[" + std::to_string(i) + "]"))
                    return false;
        }
        return true;
    }

private:
    bool stack(const SimLayerStack& a, const SimLayerStack& b, const std::string& place)
    {
        // The layers of the two stacks are different objects, so their data is gathered and
        // compared by value, in stack order. A layer added, removed or moved shows as a difference
        // of the whole list.
        std::vector<SimCopperLayerData> copperA, copperB;
        for (const auto& layer : a.CopperLayers())
            copperA.push_back(layer->CopperData());
        for (const auto& layer : b.CopperLayers())
            copperB.push_back(layer->CopperData());
        return Same(a.GetState_Name() == b.GetState_Name() && a.ID() == b.ID() && a.GetState_IsFlex() == b.GetState_IsFlex(),
                    place, "the stacks' names, ids or kinds differ") &&
               Same(copperA == copperB, place + ".layers", "the copper layers differ") &&
               Same(maskOf(a.DielectricTop()) == maskOf(b.DielectricTop()) &&
                        maskOf(a.DielectricBottom()) == maskOf(b.DielectricBottom()),
                    place, "the solder masks differ") &&
               Same(a.GetState_LayerStackStyle() == b.GetState_LayerStackStyle() &&
                        a.GetState_ShowTopDielectric() == b.GetState_ShowTopDielectric() &&
                        a.GetState_ShowBottomDielectric() == b.GetState_ShowBottomDielectric(),
                    place, "the stacks' styles or solder-mask display differ");
    }

    // Compares the master stacks' lists by position. The board's own stack may be compared again
    // here, but Settings() has already compared it under "layerStack", so a difference in it is
    // reported there.
    bool substacks(const SimBoard& a, const SimBoard& b)
    {
        if (!Same(a.Master()->GetState_Name() == b.Master()->GetState_Name(), "masterStack",
                  "the master stacks' names differ"))
            return false;
        const auto& all = a.Master()->All();
        const auto& other = b.Master()->All();
        if (!Same(all.size() == other.size(), "substacks", "the master stacks hold different numbers of substacks"))
            return false;
        for (std::size_t i = 0; i < all.size(); ++i) {
            const std::string place = "substacks[" + std::to_string(i) + "]";
            // The pointers are compared within each board, not across the two: the board's own
            // stack must be at the same position in both lists.
            if (!Same((all[i] == a.Stack()) == (other[i] == b.Stack()), place, "only one is the board's own stack") ||
                !stack(*all[i], *other[i], place))
                return false;
        }
        return true;
    }

    // The layers that are not copper, by their names and, for mechanical layers, whether they are enabled.
    bool otherLayers(const SimBoard& a, const SimBoard& b)
    {
        const auto& tableA = a.Stack()->Others();
        const auto& tableB = b.Stack()->Others();
        for (int v6 = eV6_TopLayer; v6 <= eV6_ViaHoleLayer; ++v6) {
            const TV7_Layer layer = LayerFromV6(static_cast<TV6_Layer>(v6));
            // Copper layers belong to stack(), and mechanical layers are compared below by their
            // own numbers, taken from the layer tables rather than from this range.
            if (IsSignalLayer(layer) || IsPlaneLayer(layer) || IsMechanicalLayer(layer))
                continue;
            if (!Same(tableA->Layer(layer)->GetState_LayerName() == tableB->Layer(layer)->GetState_LayerName(), "layers",
                      "a layer's names differ"))
                return false;
        }
        // A mechanical layer that a table does not hold counts as disabled and named by its
        // standard caption. A table that holds layer 5 in just that state therefore equals a table
        // without layer 5.
        auto mechanical = [](const SimLayerTable& table, int number) {
            const auto& layers = table.MechanicalLayers();
            const auto it = layers.find(number);
            return it == layers.end() ? std::make_pair(LayerCaption(MechanicalLayerValue(number)), false)
                                      : std::make_pair(it->second->GetState_LayerName(), it->second->GetState_MechLayerEnabled());
        };
        // Numbers are taken from both tables, so a layer held by just one of them is compared too.
        // A number held by both appears twice, which repeats the check without changing its
        // result.
        std::vector<int> numbers;
        for (const auto* table : {tableA.get(), tableB.get()})
            for (const auto& [number, layer] : table->MechanicalLayers())
                numbers.push_back(number);
        for (const int number : numbers)
            if (!Same(mechanical(*tableA, number) == mechanical(*tableB, number), "layers",
                      "a mechanical layer's name or state differs"))
                return false;
        return true;
    }

    // Covers the whole V6 range, copper and mechanical layers included, unlike the name check in
    // otherLayers().
    bool colors(const SimBoard& a, const SimBoard& b)
    {
        for (int v6 = eV6_TopLayer; v6 <= eV6_ViaHoleLayer; ++v6) {
            const auto layer = static_cast<TV6_Layer>(v6);
            if (!Same(a.GetState_LayerColor(layer) == b.GetState_LayerColor(layer), "colors", "a layer's colours differ"))
                return false;
        }
        return true;
    }

    // Values that are not valid layers are dropped, so a leftover one in the hidden layers makes
    // no difference.
    static std::vector<TV7_Layer> hidden(const SimBoard& board)
    {
        std::vector<TV7_Layer> layers;
        for (const TV7_Layer layer : board.HiddenLayers())
            if (LayerIsValid(layer))
                layers.push_back(layer);
        return layers;
    }

    // The names keep the board's order of nets, so the same nets in another order compare as
    // different.
    static std::vector<std::string> netNames(const SimBoard& board)
    {
        std::vector<std::string> names;
        for (const auto& net : board.Nets())
            names.push_back(net->GetState_Name());
        return names;
    }

    bool outline(const SimBoard& a, const SimBoard& b)
    {
        const auto& outlineA = a.Outline();
        const auto& outlineB = b.Outline();
        if (!Same((outlineA == nullptr) == (outlineB == nullptr), "boardOutline", "only one board has an outline") ||
            !outlineA)
            return true;
        // Reached only when both boards have an outline, so both pointers can be used here.
        return Same(outlineA->State().UniqueId == outlineB->State().UniqueId &&
                        segments(outlineA->Segments(), outlineB->Segments()) &&
                        outlineA->GetState_TrackSize() == outlineB->GetState_TrackSize() &&
                        outlineA->GetState_SolderMaskExpansion() == outlineB->GetState_SolderMaskExpansion(),
                    "boardOutline", "the outlines differ");
    }

    static bool segments(const SimSegmentList& a, const SimSegmentList& b)
    {
        return a.Count() == b.Count() && a.Entries() == b.Entries();
    }

    // The casts are unchecked: both objects must really be a T. own() ensures this by choosing T
    // from the list, and Objects() pairs objects from the same list of each side.
    template <class T>
    static bool sameData(const SimObject& a, const SimObject& b)
    {
        return static_cast<const T&>(a).Data() == static_cast<const T&>(b).Data();
    }

    // What an object of the list holds besides its common state and its members.
    bool own(const SimObject& a, const SimObject& b, PcbList list, const std::string& place)
    {
        switch (list) {
        case plTracks: return sameData<SimTrack>(a, b);
        case plArcs: return sameData<SimArc>(a, b);
        case plVias:
            return sameData<SimVia>(a, b) &&
                   static_cast<const SimVia&>(a).PlaneConnection() == static_cast<const SimVia&>(b).PlaneConnection();
        case plPads:
            return sameData<SimPad>(a, b) &&
                   static_cast<const SimPad&>(a).PlaneConnection() == static_cast<const SimPad&>(b).PlaneConnection();
        case plFills: return sameData<SimFill>(a, b);
        case plTexts: return sameData<SimText>(a, b);
        case plRegions: return region(static_cast<const SimRegion&>(a), static_cast<const SimRegion&>(b));
        case plBoardRegions: {
            const auto& ra = static_cast<const SimBoardRegion&>(a);
            const auto& rb = static_cast<const SimBoardRegion&>(b);
            // The region's stack belongs to its own board, so it is compared by id; the stack's
            // contents are compared with the board's settings.
            return region(ra, rb) && stackId(ra.LayerStack()) == stackId(rb.LayerStack());
        }
        case plBodies: {
            const auto& ba = static_cast<const SimComponentBody&>(a);
            const auto& bb = static_cast<const SimComponentBody&>(b);
            return ba.Data() == bb.Data() && contourOf(ba.MainContour()) == contourOf(bb.MainContour()) &&
                   ba.Holes() == bb.Holes() && modelOf(ba) == modelOf(bb);
        }
        case plPolygons: return polygon(static_cast<const SimPolygon&>(a), static_cast<const SimPolygon&>(b));
        case plSplitPlanes: return polygon(static_cast<const SimSplitPlane&>(a), static_cast<const SimSplitPlane&>(b));
        case plDimensions: return true;
        case plComponents: {
            const auto& ca = static_cast<const SimComponent&>(a);
            const auto& cb = static_cast<const SimComponent&>(b);
            // ListedMembers() leaves the designator and comment out of a component's members, so
            // they are compared here, each at a place of its own.
            return ca.Data() == cb.Data() && text(*ca.Name(), *cb.Name(), place + ".designator") &&
                   text(*ca.Comment(), *cb.Comment(), place + ".comment");
        }
        case plFootprints: return sameData<SimLibComponent>(a, b);
        case plRules: return rule(a, b);
        // SortIntoLists() drops objects of no list, so none reaches this case through Objects().
        case plNone: return true;
        }
        return true;
    }

    // These two texts do not pass through object(), so their common state (id, layer, net and
    // flags) has to be checked here along with their data. A text that is not a SimText makes the
    // reference cast throw std::bad_cast.
    bool text(const IPCB_Text& a, const IPCB_Text& b, const std::string& place)
    {
        const auto& ta = dynamic_cast<const SimText&>(a);
        const auto& tb = dynamic_cast<const SimText&>(b);
        return Same(common(ta, tb) && ta.Data() == tb.Data(), place, "the texts differ");
    }

    // Serves regions and board regions alike, which differ in the interface they are built on.
    template <class Interface>
    static bool region(const SimRegionOf<Interface>& a, const SimRegionOf<Interface>& b)
    {
        return a.Data() == b.Data() && contourOf(a.MainContour()) == contourOf(b.MainContour()) &&
               contoursOf(*a.GeometricPolygon()) == contoursOf(*b.GeometricPolygon());
    }

    // Serves polygons and split planes. Primitives that are members of the polygon are not looked
    // at here; object() compares them afterwards.
    template <class Interface>
    static bool polygon(const SimPolygonOf<Interface>& a, const SimPolygonOf<Interface>& b)
    {
        return a.Data() == b.Data() && segments(a.Segments(), b.Segments());
    }

    // Compares first what all rules share, then what the particular class adds. object() has
    // already checked that both rules are of the same class, so the reference casts of the second
    // rule below match whichever class the first one has.
    static bool rule(const SimObject& a, const SimObject& b)
    {
        const auto& ra = dynamic_cast<const IPCB_Rule&>(a);
        const auto& rb = dynamic_cast<const IPCB_Rule&>(b);
        if (ra.GetState_RuleKind() != rb.GetState_RuleKind() || ra.GetState_Name() != rb.GetState_Name() ||
            ra.GetState_Comment() != rb.GetState_Comment() ||
            ra.GetState_Scope1Expression() != rb.GetState_Scope1Expression() ||
            ra.GetState_Scope2Expression() != rb.GetState_Scope2Expression() ||
            ra.GetState_NetScope() != rb.GetState_NetScope() || ra.GetState_LayerKind() != rb.GetState_LayerKind())
            return false;
        if (const auto* room = dynamic_cast<const SimRoom*>(&a)) {
            const auto& other = dynamic_cast<const SimRoom&>(b);
            return room->GetState_Kind() == other.GetState_Kind() && segments(room->Outline(), other.Outline());
        }
        if (const auto* height = dynamic_cast<const SimHeightRule*>(&a)) {
            const auto& other = dynamic_cast<const SimHeightRule&>(b);
            return height->GetState_MaxHeight() == other.GetState_MaxHeight() &&
                   height->GetState_PreferredHeight() == other.GetState_PreferredHeight() &&
                   height->GetState_MinHeight() == other.GetState_MinHeight();
        }
        if (const auto* clearance = dynamic_cast<const SimClearanceRule*>(&a))
            return clearance->GetState_Gap() == dynamic_cast<const SimClearanceRule&>(b).GetState_Gap();
        if (const auto* pairs = dynamic_cast<const SimDiffPairRule*>(&a))
            return pairs->LayerGaps() == dynamic_cast<const SimDiffPairRule&>(b).LayerGaps();
        // A rule of another class is compared by the shared values above and nothing more.
        return true;
    }

    // The unique id is part of the state, so two objects alike in everything but their ids are
    // different. The net is compared by name because each board has its own net objects.
    static bool common(const SimObject& a, const SimObject& b)
    {
        const SimObjectState& sa = a.State();
        const SimObjectState& sb = b.State();
        return sa.UniqueId == sb.UniqueId && sa.Layer == sb.Layer && sa.Selected == sb.Selected &&
               sa.Keepout == sb.Keepout && sa.Moveable == sb.Moveable && netName(a) == netName(b);
    }

    // Goes from the general to the particular: common state, own values, then members. The members
    // go back through Objects(), which calls this method for each pair, and the recursion ends at
    // objects without listed members.
    bool object(const SimObject& a, const SimObject& b, const std::string& place)
    {
        const PcbList list = ListOf(a);
        // A rule's kind decides which class holds it.
        if (list == plRules && !Same(typeid(a) == typeid(b), place, "the rules are of different kinds"))
            return false;
        return Same(common(a, b), place, "the id, layer, net or flags differ") &&
               Same(own(a, b, list, place), place, "its own values differ") &&
               Objects(ListedMembers(a), ListedMembers(b), place);
    }

    std::string difference_;
};

}  // namespace

std::string BoardDifference(const SimBoard& a, const SimBoard& b)
{
    Comparer comparer;
    // The objects are compared only when the settings check passes. The result of Objects() is not
    // needed, since the comparer has kept the difference.
    if (comparer.Settings(a, b))
        comparer.Objects(FreeObjects(a), FreeObjects(b), "");
    return comparer.Difference();
}

std::string LibraryDifference(const SimLibrary& a, const SimLibrary& b)
{
    Comparer comparer;
    // The footprints are taken out of the board's free objects because they are compared last, in
    // the library's own order. Left in, they would be compared in board order before that.
    auto withoutFootprints = [](const SimBoard& board) {
        auto free = FreeObjects(board);
        std::erase_if(free, [](const auto& object) { return ListOf(*object) == plFootprints; });
        return free;
    };
    const auto& boardA = *a.LibraryBoard();
    const auto& boardB = *b.LibraryBoard();
    if (!comparer.Settings(boardA, boardB) || !comparer.Objects(withoutFootprints(boardA), withoutFootprints(boardB), ""))
        return comparer.Difference();
    // Copied into lists of SimObject because Objects() takes that type. With the empty place a
    // difference inside a footprint reads like "footprints[2].pads[0]".
    const std::vector<std::shared_ptr<SimObject>> footprintsA(a.Footprints().begin(), a.Footprints().end());
    const std::vector<std::shared_ptr<SimObject>> footprintsB(b.Footprints().begin(), b.Footprints().end());
    comparer.Objects(footprintsA, footprintsB, "");
    return comparer.Difference();
}

}  // namespace sim
