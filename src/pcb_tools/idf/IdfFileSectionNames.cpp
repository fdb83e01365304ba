/*
 * Translates section kinds, layers and outline shapes to and from the texts and enums used for
 * them, through constant tables and ordered substring tests. Display names and layer strings are
 * indexed directly by enum value, so these tables must keep the order of the enums. The lookups
 * from free text try their keys one after another and the first hit decides, which makes the order
 * of the keys part of the result. A kind lookup that matches nothing gives stNONE.
 */
#include <array>
#include <string_view>

#include "pcb_tools/idf/IdfFile.h"
#include "rtl/Strings.h"

namespace {

// Display names by section kind; the seven outline kinds come in mixed case.
constexpr std::array<std::string_view, stSTEPMODEL + 1> kDisplayNames{
    "NONE",          "HEADER",        "BOARD_OUTLINE", "PANEL_OUTLINE", "Other_Outline", "Route_Outline",
    "Place_Outline", "Route_Keepout", "Via_Keepout",   "Place_Keepout", "Place_Region",  "DRILLED_HOLES",
    "NOTES",         "PLACEMENT",     "ELECTRICAL",    "MECHANICAL",    "",              "STEPMODEL"};

struct KeyedKind {
    TSectionType kind;
    std::string_view key;
};

// Keys of misc outline names and PCB Tools attribute values, in the two orders they are tried.
constexpr std::array<KeyedKind, 7> kMiscKeys{{{stPLACE_OUTLINE, "PlaceOutline"},
                                              {stPLACE_KEEPOUT, "PlaceKeepout"},
                                              {stROUTE_OUTLINE, "RouteOutline"},
                                              {stROUTE_KEEPOUT, "RouteKeepout"},
                                              {stVIA_KEEPOUT, "ViaKeepout"},
                                              {stOTHER_OUTLINE, "OtherOutline"},
                                              {stPLACE_REGION, "PlaceRegion"}}};
// Place region stands third here but last above: a text holding both OtherOutline and PlaceRegion
// gives stPLACE_REGION from this table and stOTHER_OUTLINE from the other.
constexpr std::array<KeyedKind, 7> kPcbToolsKeys{{{stPLACE_OUTLINE, "PlaceOutline"},
                                                  {stPLACE_KEEPOUT, "PlaceKeepout"},
                                                  {stPLACE_REGION, "PlaceRegion"},
                                                  {stROUTE_OUTLINE, "RouteOutline"},
                                                  {stROUTE_KEEPOUT, "RouteKeepout"},
                                                  {stVIA_KEEPOUT, "ViaKeepout"},
                                                  {stOTHER_OUTLINE, "OtherOutline"}}};
constexpr std::array<TSectionType, 7> kAttributeOrder{stPLACE_OUTLINE, stPLACE_KEEPOUT, stPLACE_REGION,
                                                      stROUTE_OUTLINE, stROUTE_KEEPOUT, stVIA_KEEPOUT,
                                                      stOTHER_OUTLINE};

struct ShapeKind {
    TSectionType section;
    TOutlineType shape;
};

// Board, panel and other outlines have no row, so the two converters fall back to their own
// defaults for them.
constexpr std::array<ShapeKind, 6> kShapeKinds{{{stROUTE_OUTLINE, otRouteOutline},
                                                {stPLACE_OUTLINE, otPlaceOutline},
                                                {stROUTE_KEEPOUT, otRouteKeepout},
                                                {stVIA_KEEPOUT, otViaKeepout},
                                                {stPLACE_KEEPOUT, otPlaceKeepout},
                                                {stPLACE_REGION, otPlaceRegion}}};

constexpr std::array<std::string_view, ltALL + 1> kLayerStrings{"None", "Top", "Bottom", "Both", "Inner", "All"};

// Relies on the outline kinds being consecutive enum values, as do the loops that run from one
// outline kind to another.
bool isOutlineKind(TSectionType kind)
{
    return kind >= stOTHER_OUTLINE && kind <= stPLACE_REGION;
}

template <size_t N>
TSectionType firstKeyContained(const std::array<KeyedKind, N>& keys, const std::string& text)
{
    for (const KeyedKind& k : keys)
        if (rtl::ContainsText(text, k.key))
            return k.kind;
    return stNONE;
}

}  // namespace

std::string TIdfFile::SectionNameFromSectionType(TSectionType aSectionType)
{
    // The range test guards the table access, since an enum can hold a value outside its names
    // after a cast.
    if (aSectionType < stNONE || aSectionType > stSTEPMODEL)
        return std::string();
    return std::string(kDisplayNames[aSectionType]);
}

std::string TIdfFile::SectionNameFromType(const TSection& aSection)
{
    return SectionNameFromSectionType(aSection.FType);
}

// Compares whole names and only those of the outline kinds, so HEADER or NOTES gives stNONE
// although both have display names.
TSectionType TIdfFile::SectionTypeFromName(const std::string& SectionName)
{
    for (int kind = stOTHER_OUTLINE; kind <= stPLACE_REGION; ++kind)
        if (rtl::SameText(SectionName, kDisplayNames[kind]))
            return static_cast<TSectionType>(kind);
    return stNONE;
}

TSectionType TIdfFile::MiscSectionTypeFromName(const std::string& aSectionName)
{
    return firstKeyContained(kMiscKeys, aSectionName);
}

TSectionType TIdfFile::SectionTypeFromSePcbToolsAttributeValue(const std::string& aAttributeValue)
{
    return firstKeyContained(kPcbToolsKeys, aAttributeValue);
}

// Tries the display names with underscores first and the keys without them only when none is
// contained: Via_Keepout is found by the loop, ViaKeepout by the fallback.
TSectionType TIdfFile::SectionTypeFromAttributeValue(const std::string& aAttributeValue)
{
    for (const TSectionType kind : kAttributeOrder)
        if (rtl::ContainsText(aAttributeValue, kDisplayNames[kind]))
            return kind;
    return SectionTypeFromSePcbToolsAttributeValue(aAttributeValue);
}

TSectionType TIdfFile::SectionTypeFromSketchName(const std::string& aSketchName)
{
    // KEEPOUT decides before OUTLINE, and ROUTE before PLACE before VIA.
    const bool keepout = rtl::ContainsText(aSketchName, "KEEPOUT");
    const bool outline = !keepout && rtl::ContainsText(aSketchName, "OUTLINE");
    if (rtl::ContainsText(aSketchName, "ROUTE"))
        return keepout ? stROUTE_KEEPOUT : outline ? stROUTE_OUTLINE : stNONE;
    if (rtl::ContainsText(aSketchName, "PLACE"))
        return keepout ? stPLACE_KEEPOUT : outline ? stPLACE_OUTLINE : stNONE;
    // There is no via outline kind, so VIA without KEEPOUT gives stNONE. A name with ROUTE never
    // gets here, even when it names no known kind.
    if (rtl::ContainsText(aSketchName, "VIA"))
        return keepout ? stVIA_KEEPOUT : stNONE;
    return stNONE;
}

// Five names must match as a whole, while Place_Outline need only be contained, so Place_Outline_2
// passes and Via_Keepout_2 does not.
bool TIdfFile::IdfOutlineTest(const std::string& OutlineName)
{
    for (const char* name : {"Place_Keepout", "Place_Region", "Route_Outline", "Route_Keepout", "Via_Keepout"})
        if (rtl::SameText(OutlineName, name))
            return true;
    return rtl::ContainsText(OutlineName, "Place_Outline");
}

// Not an exact inverse of ShapeTypeToSectionType: stPANEL_OUTLINE becomes otBoardOutline, and
// otBoardOutline turns back into stNONE.
TOutlineType TIdfFile::SectionTypeToShapeType(TSectionType aSectionType)
{
    for (const ShapeKind& k : kShapeKinds)
        if (k.section == aSectionType)
            return k.shape;
    return otBoardOutline;
}

TSectionType TIdfFile::ShapeTypeToSectionType(TOutlineType aShapeType)
{
    for (const ShapeKind& k : kShapeKinds)
        if (k.shape == aShapeType)
            return k.section;
    return stNONE;
}

// Only the outline kinds show a layer: stROUTE_KEEPOUT with ltTOP gives "Route_Keepout > Top",
// while stNOTES gives plain "NOTES". With ltNONE the separator stays and nothing follows it.
std::string TIdfFile::FeatureDetailFromSectionAndLayer(TSectionType aSectionType, TLayerType aLayerType)
{
    std::string detail = SectionNameFromSectionType(aSectionType);
    if (isOutlineKind(aSectionType))
        detail += " > " + LayerNameFromLayerType(aLayerType);
    return detail;
}

std::string TIdfFile::LayerTypeStringFromLayerType(TLayerType aLayerType)
{
    if (aLayerType < ltNONE || aLayerType > ltALL)
        return std::string();
    return std::string(kLayerStrings[aLayerType]);
}

std::string TIdfFile::LayerNameFromLayerType(TLayerType LayerType)
{
    return LayerType == ltNONE ? std::string() : LayerTypeStringFromLayerType(LayerType);
}

// Any word not recognised means ltTOP. INNER is not accepted for version 2, so there it ends up as
// ltTOP too.
TLayerType TIdfFile::LayerTypeFromLayerStr(const std::string& aLayerStr, int aIdfVersion)
{
    if (rtl::SameText(aLayerStr, "TOP"))
        return ltTOP;
    if (rtl::SameText(aLayerStr, "BOTTOM"))
        return ltBOTTOM;
    if (rtl::SameText(aLayerStr, "BOTH"))
        return ltBOTH;
    if (aIdfVersion != 2 && rtl::SameText(aLayerStr, "INNER"))
        return ltINNER;
    if (rtl::SameText(aLayerStr, "ALL"))
        return ltALL;
    return ltTOP;
}

// A layer word in the sketch name outranks aTop, and Both is tested before All and Inner.
TLayerType TIdfFile::SectionLayerTypeFromSketchNameAndLayer(const std::string& aSketchName, bool aTop)
{
    if (rtl::ContainsText(aSketchName, "Both"))
        return ltBOTH;
    if (rtl::ContainsText(aSketchName, "All"))
        return ltALL;
    if (rtl::ContainsText(aSketchName, "Inner"))
        return ltINNER;
    return TopOrBottomLayerFromBoolean(aTop);
}

TLayerType TIdfFile::TopOrBottomLayerFromBoolean(bool aTop)
{
    return aTop ? ltTOP : ltBOTTOM;
}

// ltBOTH, ltINNER, ltALL and ltNONE all count as top, so converting to a boolean and back can lose
// the layer.
bool TIdfFile::TopOrBottomLayerToBoolean(TLayerType aLayer)
{
    return aLayer != ltBOTTOM;
}
