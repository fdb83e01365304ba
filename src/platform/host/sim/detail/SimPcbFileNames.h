#pragma once
// What the board file's reader and writer share: the names of layers and enumerations, the lists that
// hold each kind of object, and how model files are named relative to the document.
#include <array>
#include <cstddef>
#include <memory>
#include <vector>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/host/PcbComponents.h"
#include "platform/host/PcbLayerStack.h"
#include "platform/host/PcbRules.h"
#include "platform/host/PcbShapes.h"

namespace sim {
class SimBoard;
class SimObject;
}

namespace sim::detail {

// The layer a caption names ("Top Layer", "Mid-Layer 3", "Internal Plane 1", "Mechanical 17", "Top
// Overlay"), exactly as LayerCaption writes it; 0 for any other text.
TV7_Layer LayerFromCaption(std::string_view caption);

template <class E>
struct EnumName {
    E Value;
    const char* Name;
};

template <class E, std::size_t N>
const char* NameOf(const EnumName<E> (&table)[N], E value)
{
    for (const auto& entry : table)
        if (entry.Value == value)
            return entry.Name;
    return nullptr;
}

template <class E, std::size_t N>
std::optional<E> ValueOf(const EnumName<E> (&table)[N], std::string_view name)
{
    for (const auto& entry : table)
        if (name == entry.Name)
            return entry.Value;
    return std::nullopt;
}

// "a", "b" or "c": the names a value may take, for a message.
template <class E, std::size_t N>
std::string NameChoices(const EnumName<E> (&table)[N])
{
    std::string text;
    for (std::size_t i = 0; i < N; ++i)
        text += (i == 0 ? "" : i + 1 == N ? " or " : ", ") + ("\"" + std::string(table[i].Name) + "\"");
    return text;
}

inline constexpr EnumName<TUnit> kUnitNames[] = {{eImperial, "mil"}, {eMetric, "mm"}};
inline constexpr EnumName<TDielectricType> kDielectricNames[] = {
    {eNoDielectric, "none"}, {eCore, "core"}, {ePrePreg, "prepreg"}, {eSurfaceMaterial, "surfaceMaterial"}, {eFilm, "film"}};
inline constexpr EnumName<TShape> kShapeNames[] = {{eNoShape, "none"},
                                                   {eRounded, "round"},
                                                   {eRectangular, "rectangle"},
                                                   {eOctagonal, "octagon"},
                                                   {eRoundedRectangular, "roundedRectangle"}};
inline constexpr EnumName<TExtendedHoleType> kHoleNames[] = {
    {eRoundHole, "round"}, {eSquareHole, "square"}, {eSlotHole, "slot"}};
inline constexpr EnumName<TPlaneConnectionStyle> kPlaneConnectionNames[] = {
    {ePlaneNoConnect, "none"}, {ePlaneReliefConnect, "relief"}, {ePlaneDirectConnect, "direct"}};
inline constexpr EnumName<TRegionKind> kRegionKindNames[] = {{eRegionKind_Copper, "copper"},
                                                             {eRegionKind_Cutout, "cutout"},
                                                             {eRegionKind_NamedRegion, "namedRegion"},
                                                             {eRegionKind_BoardCutout, "boardCutout"}};
inline constexpr EnumName<TPolygonType> kPolygonTypeNames[] = {{eSignalLayerPolygon, "signal"},
                                                               {eSplitPlanePolygon, "splitPlane"}};
inline constexpr EnumName<TPolyHatchStyle> kHatchNames[] = {{ePolySolid, "solid"},     {ePolyHatch90, "hatch90"},
                                                            {ePolyHatch45, "hatch45"}, {ePolyVHatch, "vertical"},
                                                            {ePolyHHatch, "horizontal"}, {ePolyNoHatch, "none"}};
inline constexpr EnumName<TPolygonPourOver> kPourOverNames[] = {{ePolygonPourOver_None, "none"},
                                                                {ePolygonPourOver_SameNet, "sameNet"},
                                                                {ePolygonPourOver_SameNetPolygon, "sameNetPolygon"}};
inline constexpr EnumName<TComponentKind> kComponentKindNames[] = {{eComponentKind_Standard, "standard"},
                                                                   {eComponentKind_Mechanical, "mechanical"},
                                                                   {eComponentKind_Graphical, "graphical"},
                                                                   {eComponentKind_NetTie_BOM, "netTieBom"},
                                                                   {eComponentKind_NetTie_NoBOM, "netTieNoBom"},
                                                                   {eComponentKind_Standard_NoBOM, "standardNoBom"},
                                                                   {eComponentKind_Jumper, "jumper"}};
inline constexpr EnumName<T3DModelType> kModelTypeNames[] = {{e3DModelType_Extruded, "extruded"},
                                                             {e3DModelType_Generic, "generic"},
                                                             {e3DModelType_Cylinder, "cylinder"},
                                                             {e3DModelType_Sphere, "sphere"}};
// Other rule kinds are written as their number.
inline constexpr EnumName<TLayerStackStyle> kLayerStackStyleNames[] = {{eLayerStack_Pairs, "layerPairs"},
                                                                       {eLayerStacks_InsidePairs, "insidePairs"},
                                                                       {eLayerStackBuildup, "buildUp"},
                                                                       {eLayerStackCustom, "custom"}};
inline constexpr EnumName<TRuleKind> kRuleKindNames[] = {{eRule_Clearance, "clearance"},
                                                         {eRule_ConfinementConstraint, "room"},
                                                         {eRule_MaxMinHeight, "height"},
                                                         {eRule_DifferentialPairsRouting, "differentialPairs"}};
inline constexpr EnumName<TNetScope> kNetScopeNames[] = {
    {eNetScope_DifferentNetsOnly, "differentNets"}, {eNetScope_SameNetOnly, "sameNet"}, {eNetScope_AnyNet, "anyNet"}};
inline constexpr EnumName<TRuleLayerKind> kRuleLayerKindNames[] = {{eRuleLayerKind_SameLayer, "sameLayer"},
                                                                   {eRuleLayerKind_AdjacentLayer, "adjacentLayer"}};
inline constexpr EnumName<TConfinementStyle> kConfinementNames[] = {{eConfineIn, "in"}, {eConfineOut, "out"}};

// The lists of a board, a group or a footprint that hold objects, each kind in one list, in the order
// the file writes them (and a reader adds them to the board).
enum PcbList {
    plTracks,
    plArcs,
    plVias,
    plPads,
    plFills,
    plTexts,
    plRegions,
    plBoardRegions,
    plBodies,
    plPolygons,
    plSplitPlanes,
    plDimensions,
    plComponents,
    plFootprints,
    plRules,
    plNone,  // kept in no list (the board outline)
};

const char* ListKey(PcbList list);
PcbList ListOf(const SimObject& object);

using ObjectLists = std::array<std::vector<std::shared_ptr<SimObject>>, plNone>;
// The objects sorted into their lists, each list in the objects' order.
ObjectLists SortIntoLists(const std::vector<std::shared_ptr<SimObject>>& objects);
// The board's objects that no group on the board holds, in board order.
std::vector<std::shared_ptr<SimObject>> FreeObjects(const SimBoard& board);
// A group's members as the file lists them: a component's designator and comment stand apart.
std::vector<std::shared_ptr<SimObject>> ListedMembers(const SimObject& group);

// A model file as the document names it: relative to the document's folder (with "/") when it lies
// inside it, else as it is.
std::string ModelFileForDocument(const std::string& file, const std::filesystem::path& folder);
// The model file a document names: a relative name is taken from the document's folder.
std::string ModelFileFromDocument(const std::string& name, const std::filesystem::path& folder);

}  // namespace sim::detail
