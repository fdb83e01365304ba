// Layer update data and differential-pair data.
#include "stack_and_placement/LayerData.h"

#include <array>
#include <utility>

#include "platform/vcl/Dialogs.h"
#include "rtl/Strings.h"

namespace {

// Records which kinds of copper feature are to be updated on a face and translates between those
// marks and attribute names. One table ties each flag to its two words, so marking, naming and
// showing loop over the same rows instead of repeating code per kind. Flags are marked first and
// the names made from them afterwards; an attribute name can later be turned back into an
// outlining action. The differential-pair record just writes itself out as a line of text.
struct UpdateKind {
    bool TLayerData::*flag;
    std::string_view fieldName;     // the name SetUpdateField takes
    std::string_view attributeWord; // the word in attribute names
};

// In the order the attribute names are made.
constexpr std::array<UpdateKind, 5> kUpdateKinds{{
    {&TLayerData::fUpdatePads, "Pads", "Pads"},
    {&TLayerData::fUpdateVias, "Vias", "Vias"},
    {&TLayerData::fUpdateTraces, "TRACES", "Tracks"},
    {&TLayerData::fUpdatePolygons, "Polygons", "Polygons"},
    {&TLayerData::fUpdatePlanes, "Planes", "Planes"},
}};

// PopulateFromLayerData copies exactly these flags; a new flag must be listed here to be carried
// over. fUpper is absent, so a copy keeps its own side.
constexpr std::array<bool TLayerData::*, 10> kCopiedFlags{
    &TLayerData::fDoPads,        &TLayerData::fDoVias,         &TLayerData::fDoTraces,
    &TLayerData::fDoPolygons,    &TLayerData::fDoPlanes,       &TLayerData::fUpdatePads,
    &TLayerData::fUpdateVias,    &TLayerData::fUpdateTraces,   &TLayerData::fUpdatePolygons,
    &TLayerData::fUpdatePlanes,
};

std::string trueFalse(bool aValue) { return aValue ? "True" : "False"; }

}  // namespace

void TLayerData::SetUpdateField(std::string_view aName)
{
    for (const UpdateKind& kind : kUpdateKinds)
        if (rtl::SameText(aName, kind.fieldName))
            this->*kind.flag = true;
}

// Flags must be marked beforehand. An upper face with pads and traces marked adds
// "TopPads_Attribute" and then "TopTracks_Attribute".
void TLayerData::PopulateUpdateAttributeNames()
{
    const std::string side = fUpper ? "Top" : "Bottom";
    for (const UpdateKind& kind : kUpdateKinds)
        if (this->*kind.flag)
            fUpdateAttributeNames.Add(side + std::string(kind.attributeWord) + "_Attribute");
}

TOutliningAction TLayerData::ActionFromAttributeName(std::string_view aAttributeName) const
{
    // "Plane" is searched without the final s, so it also finds "BottomPlanes_Attribute".
    static constexpr std::array<std::pair<std::string_view, TOutliningAction>, 5> kWords{{
        {"Pads", olPADS}, {"Vias", olVIAS}, {"Tracks", olTRACKS}, {"Polygons", olPOLYGONS}, {"Plane", olPLANES},
    }};
    for (const auto& [word, action] : kWords)
        if (aAttributeName.find(word) != std::string_view::npos)
            return action;
    return olALLSELECTED;
}

void TLayerData::PopulateFromLayerData(const TLayerData& aLayerData)
{
    // Flags are overwritten, not merged: a flag that is false in the source clears a mark set
    // here.
    for (bool TLayerData::*flag : kCopiedFlags)
        this->*flag = aLayerData.*flag;
    fUpdateAttributeNames.AddStrings(aLayerData.fUpdateAttributeNames);
}

void TLayerData::ShowUpdateValues() const
{
    std::string text = "Upper Data : " + trueFalse(fUpper);
    // The values appear without their kinds, one per line in table order: pads, vias, traces,
    // polygons, planes.
    for (const UpdateKind& kind : kUpdateKinds)
        text += "\r\n" + trueFalse(this->*kind.flag);
    ShowMessage(text);
}

void TDiffPairRuleData::ReportData(rtl::TStringList& List, bool aIsUpper) const
{
    std::string line = fPairName;
    // The order is fixed: clearance, width, current, Zo, Zdif. A line may read "P|Top
    // Layer,5,4,1,50,100 > True".
    for (const double value : {fClearance, fWidth, fCurrent, fZo, fZdif})
        line += "," + rtl::FloatToStr(value);
    List.Add(line + " > " + trueFalse(aIsUpper));
}
