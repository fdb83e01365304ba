/*
 * Builds and reads the names that tie misc outlines, keepouts, place regions and PCB features to
 * IDF sections. New outline names get a prefix from the registry, a free index or a component
 * group, and a layer word from the height range. Other functions derive feature and attribute
 * names from a section, or go back from a feature name to section type, layer and name. The name
 * tests near the end sort other-outline sections into PCB features such as pads, tracks and
 * silkscreen. Most comparisons ignore case, either through the rtl text functions or by raising
 * the name to upper case first.
 */
#include <algorithm>
#include <array>
#include <set>
#include <string_view>

#include "pcb_tools/idf/IdfFile.h"
#include "pcb_tools/idf/IdfWords.h"
#include "platform/vcl/Dialogs.h"
#include "rtl/Strings.h"
#include "shell_services/GetRegInfoExt.h"

namespace {

// The prefix settings, by PCB Tools' type index; each defaults to its own name.
constexpr std::array<std::string_view, 7> kPrefixNames{"PlaceOutline", "PlaceKeepout", "RouteOutline",
                                                       "RouteKeepout", "ViaKeepout",   "PlaceRegion",
                                                       "OtherOutline"};
// Must stay the position of "PlaceRegion" in kPrefixNames, as it is both compared with the type
// index and used to pick the prefix.
constexpr int kPlaceRegionTypeIndex = 5;

// Chooses the side from the signs of the lower and upper height. From -2 to 0 is Bottom, from -2
// to 3 is Both, from 1 to 3 is Top. What fits no case, such as 0 to 3, falls through to Top.
std::string layerWordFromExtent(double aZl, double aZh)
{
    if (aZl > 0.0 && aZh > aZl)
        return "Top";
    if (aZl < 0.0 && aZh <= 0.0)
        return "Bottom";
    if (aZl < 0.0 && aZh > 0.0)
        return "Both";
    return "Top";
}

// The index a name built by this rule carries: prefix, "_", index, "_" ...; false when the name is of
// another form or the index is no integer.
bool indexFromName(const std::string& aName, const std::string& aPrefix, int& aIndex)
{
    // The size is checked before the character after the prefix is read, so a name equal to the
    // prefix is refused and not read past its end.
    if (!rtl::StartsText(aPrefix, aName) || aName.size() <= aPrefix.size() || aName[aPrefix.size()] != '_')
        return false;
    const size_t start = aPrefix.size() + 1;
    const size_t end = aName.find('_', start);
    // The index runs to the next underscore or, without one, to the end: "PlaceOutline_3_Top" and
    // "PlaceOutline_3" both give 3.
    const std::string_view text =
        std::string_view(aName).substr(start, end == std::string::npos ? std::string::npos : end - start);
    return rtl::TryStrToInt(text, aIndex);
}

// The layer part of the names read from IDF sections; the inner layer's blank is part of the name.
std::string layerPart(TLayerType aLayer)
{
    switch (aLayer) {
    case ltTOP:
        return "_Top_";
    case ltBOTTOM:
        return "_Bottom_";
    case ltBOTH:
        return "_Both_";
    case ltINNER:
        return "_Inner _";
    case ltALL:
        return "_All_";
    default:
        // Even without a layer the part is one underscore, never empty;
        // BuildGenericIdfSectionAttributeNameWithIndex relies on that when it cuts the last
        // character.
        return "_";
    }
}

// Expects a name already in upper case, since the search is case-sensitive. The first word in
// table order wins, and a name without a layer word counts as top.
TLayerType layerFromName(const std::string& aUpperName)
{
    static constexpr std::array<std::pair<std::string_view, TLayerType>, 5> kWords{
        {{"TOP", ltTOP}, {"BOTTOM", ltBOTTOM}, {"BOTH", ltBOTH}, {"INNER", ltINNER}, {"ALL", ltALL}}};
    for (const auto& [word, layer] : kWords)
        if (aUpperName.find(word) != std::string::npos)
            return layer;
    return ltTOP;
}

struct SpecialFeature {
    std::string_view generic;  // the name without a side
    std::string_view base;     // the side's name is "Top" or "Bottom" followed by it
};

constexpr std::array<SpecialFeature, 8> kSpecialFeatures{{{"PADS", "Pads"},
                                                          {"VIAS", "Vias"},
                                                          {"TRACKS", "Tracks"},
                                                          {"CONDUCTOR", "Conductors"},
                                                          {"SOLDERMASK", "SolderMask"},
                                                          {"SILKSCREEN", "SilkScreen"},
                                                          {"SILKSCREENTEXT", "SilkScreenText"},
                                                          {"POLYGONS", "Polygons"}}};

}  // namespace

std::string TIdfFile::BuildPcbToolsMiscOutlineFeatureName(const std::string& aFeatureName, int aTypeIndex,
                                                          TGetInfoFromRegistry& aReg,
                                                          const rtl::TStringList& aFeatureNames,
                                                          const rtl::TStringList& aPlaceRegionNames, double aZl,
                                                          double aZh, int& FeatureIndex,
                                                          std::string& /*PlaceRegionName*/, bool aTestMode)
{
    const std::string layerWord = layerWordFromExtent(aZl, aZh);
    std::array<std::string, kPrefixNames.size()> prefixes;
    // The prefixes are read anew on each call, so a changed setting applies to the next name.
    for (size_t i = 0; i < kPrefixNames.size(); ++i)
        prefixes[i] = aReg.GetStringFromRegistryExt(std::string(kPrefixNames[i]), std::string(kPrefixNames[i]));
    // A type index outside the table gives an empty prefix. The scan below is then skipped,
    // because an empty text would tell nothing about the names.
    const std::string prefix =
        aTypeIndex >= 0 && aTypeIndex < static_cast<int>(prefixes.size()) ? prefixes[static_cast<size_t>(aTypeIndex)]
                                                                           : std::string();

    // Two numbers are kept apart: FeatureIndex is one more than the count of names containing the
    // prefix, while the name takes the lowest free index. With indexes 1 and 3 in use,
    // FeatureIndex is 3 but the new name carries 2.
    FeatureIndex = 1;
    std::set<int> taken;
    if (!prefix.empty()) {
        for (const std::string& name : aFeatureNames) {
            if (!rtl::ContainsText(name, prefix))
                continue;
            ++FeatureIndex;
            int index = 0;
            // A name that contains the prefix but is not built by the rule is counted above, yet
            // reserves no index.
            if (indexFromName(name, prefix, index))
                taken.insert(index);
        }
    }

    // Place regions are told apart by their component group, so the index found above does not
    // enter their name.
    if (aTypeIndex == kPlaceRegionTypeIndex) {
        const std::string group =
            GetPlaceRegionName(aFeatureName, prefixes[kPlaceRegionTypeIndex], aPlaceRegionNames, aTestMode);
        return prefix + "_" + group + "_" + layerWord;
    }
    int n = 1;
    // Gaps are filled first; the set is finite, so the search ends at the latest one past its
    // highest index.
    while (taken.count(n) != 0)
        ++n;
    return prefix + "_" + rtl::IntToStr(n) + "_" + layerWord;
}

// Returns a group name not yet in aList, or one the user gives after a clash. Test mode proposes
// the default without asking for input. An empty result means that the name was taken and
// assigning again was declined.
std::string TIdfFile::GetPlaceRegionName(const std::string& aFeatureName, const std::string& aDefaultRegionName,
                                         const rtl::TStringList& aList, bool aTestMode)
{
    bool testMode = aTestMode;
    for (;;) {
        std::string candidate;
        if (testMode) {
            candidate = aDefaultRegionName;
        } else {
            std::string answer;
            if (InputQuery("Place Region", "Enter Component Group name for : " + aFeatureName, answer))
                candidate = answer;
            // A cancelled or empty input falls back to the default, so a candidate is empty only
            // if the default is.
            if (candidate.empty())
                candidate = aDefaultRegionName;
        }
        // The comparison ignores case, so "u1" clashes with "U1".
        if (std::none_of(aList.begin(), aList.end(),
                         [&candidate](const std::string& name) { return rtl::SameText(name, candidate); }))
            return candidate;
        // No is the unattended answer: taking Yes there would ask the same question for ever.
        DialogRequest question;
        question.Kind = dkMessage;
        question.Text = candidate + " is already assigned" + "\n\r" + "Assign again?";
        question.Type = mtError;
        question.Buttons = MsgButtons({mbYes, mbNo});
        question.DefaultResult = mrNo;
        if (AskDialog(question).ModalResult != mrYes)
            return std::string();
        // The next round has to ask for a name: in test mode it would propose the same default and
        // meet the same clash again.
        testMode = false;
    }
}

// Takes the text between the first two underscores, the place where
// BuildPcbToolsMiscOutlineFeatureName puts the group: "PlaceRegion_U1_Top" gives "U1". This needs
// a prefix and a group without underscores. A name with no underscore comes back whole.
std::string TIdfFile::PlaceRegionComponentGroupNameFromFeatureName(const std::string& aFeatureName)
{
    const size_t first = aFeatureName.find('_');
    std::string group = first == std::string::npos ? aFeatureName : aFeatureName.substr(first + 1);
    const size_t next = group.find('_');
    if (next != std::string::npos)
        group.erase(next);
    return group;
}

std::string TIdfFile::BuildIdfMiscOutlineSectionFeatureNameWithIndex(const TSection& Section, int Index)
{
    std::string base;
    switch (Section.FType) {
    case stOTHER_OUTLINE:
        // Other outlines are told apart by their own name, so Index is not used; place regions
        // likewise return their name as it stands.
        return "OtherOutline_" + Section.FName + layerPart(Section.FLayerType);
    case stPLACE_REGION:
        return Section.FName;
    case stROUTE_OUTLINE:
        base = "RouteOutline";
        break;
    case stPLACE_OUTLINE:
        base = "PlaceOutline";
        break;
    case stROUTE_KEEPOUT:
        base = "RouteKeepout";
        break;
    case stVIA_KEEPOUT:
        base = "ViaKeepout";
        break;
    case stPLACE_KEEPOUT:
        base = "PlaceKeepout";
        break;
    default:
        return std::string();
    }
    // The layer part brings its own underscores, so a top route keepout with index 2 becomes
    // "RouteKeepout_2_Top_", closing underscore included.
    return base + "_" + rtl::IntToStr(Index) + layerPart(Section.FLayerType);
}

std::string TIdfFile::BuildGenericIdfSectionAttributeNameWithIndex(const TSection& Section, int Index)
{
    // The range test depends on the order of TSectionType: a type placed between these two would
    // get an attribute name as well.
    if (Section.FType < stBOARD_OUTLINE || Section.FType > stPLACE_KEEPOUT)
        return std::string();
    const std::string base = IdfWord(Section.FType);
    if (Section.FType == stBOARD_OUTLINE)
        return base;
    const std::string layer = layerPart(Section.FLayerType);
    if (Section.FType == stOTHER_OUTLINE)
        return base + "_" + Section.FName + layer;
    // The layer part loses its last underscore and the index follows a bar. For ltTOP and index 2
    // the base is followed by "__Top|2", one underscore from here and one from the layer part.
    return base + "_" + layer.substr(0, layer.size() - 1) + "|" + rtl::IntToStr(Index);
}

// Gives the boss attribute name of a feature, with aTop choosing the side. Both "pads" and
// "TopPads" give "TopPadsBoss" when aTop is true. A name that carries the other side matches no
// table row, and a name that no rule covers is returned unchanged.
std::string TIdfFile::BuildSpecialPcbFeatureAttributeName(const std::string& aFeatureName, bool aTop)
{
    const std::string upper = rtl::UpperCase(aFeatureName);
    // This name has no side, so it is settled before one is chosen.
    if (upper == "VIASALT")
        return "ViasBoss";
    const std::string side = aTop ? "Top" : "Bottom";
    for (const SpecialFeature& f : kSpecialFeatures)
        if (upper == f.generic || upper == rtl::UpperCase(side + std::string(f.base)))
            return side + std::string(f.base) + "Boss";
    // Copper and pour names are free text around the key word, so the whole name in upper case
    // goes into the result and aTop plays no part.
    if (upper.find("COPPER") != std::string::npos || upper.find("POUR") != std::string::npos)
        return upper + "BossAttributeName";
    return aFeatureName;
}

// Looks for either side's word anywhere in the name, ignoring case; a name that also contains
// "ERROR" never passes.
bool TIdfFile::PcbFeatureNameTest(const std::string& aGeometryName, const std::string& aTopName,
                                  const std::string& aBottomName)
{
    return (rtl::ContainsText(aGeometryName, aTopName) || rtl::ContainsText(aGeometryName, aBottomName)) &&
           !rtl::ContainsText(aGeometryName, "ERROR");
}

// "TOPOVERLAYTEXT" contains "TOPOVERLAY", so without the exclusion of "TEXT" the text layers would
// pass here as well as in SilkScreenTextTest.
bool TIdfFile::SilkScreenTest(const std::string& aGeometryName)
{
    return (PcbFeatureNameTest(aGeometryName, "TOPOVERLAY", "BOTTOMOVERLAY") ||
            PcbFeatureNameTest(aGeometryName, "TopSilkScreen", "BottomSilkScreen")) &&
           !rtl::ContainsText(aGeometryName, "TEXT");
}

bool TIdfFile::SilkScreenTextTest(const std::string& aGeometryName)
{
    return PcbFeatureNameTest(aGeometryName, "TOPOVERLAYTEXT", "BOTTOMOVERLAYTEXT") ||
           PcbFeatureNameTest(aGeometryName, "TOPSILKSCREENTEXT", "BOTTOMSILKSCREENTEXT");
}

bool TIdfFile::PlanarPcbTest(const std::string& aGeometryName)
{
    return PcbFeatureNameTest(aGeometryName, "TopPlanarPcbTraces", "BottomPlanarPcbTraces");
}

bool TIdfFile::IsPcbFeatureOtherOutlineSectionName(const std::string& aSectionName)
{
    static constexpr std::array<std::pair<const char*, const char*>, 5> kPairs{{{"TOPCONDUCTORS", "BOTTOMCONDUCTORS"},
                                                                               {"TOPPADS", "BOTTOMPADS"},
                                                                               {"TOPTRACKS", "BOTTOMTRACKS"},
                                                                               {"TOPPOLYGONS", "BOTTOMPOLYGONS"},
                                                                               {"TOPVIAS", "BOTTOMVIAS"}}};
    for (const auto& [top, bottom] : kPairs)
        if (PcbFeatureNameTest(aSectionName, top, bottom))
            return true;
    // "VIAS" is compared as a whole name, as it has no side to search for. Copper and pour have no
    // side either, so the same word is passed for both.
    return rtl::SameText(aSectionName, "VIAS") ||
           PcbFeatureNameTest(aSectionName, "TOPSOLDERMASK", "BOTTOMSOLDERMASK") || SilkScreenTest(aSectionName) ||
           SilkScreenTextTest(aSectionName) || PcbFeatureNameTest(aSectionName, "COPPER", "COPPER") ||
           PcbFeatureNameTest(aSectionName, "POUR", "POUR") || PlanarPcbTest(aSectionName);
}

bool TIdfFile::IsPcbFeatureOtherOutlineSection(const TSection& aSection)
{
    return IsPcbFeatureOtherOutlineSectionName(aSection.FName);
}

bool TIdfFile::IsSpecialOtherOutlineSection(const TSection& Section)
{
    return Section.FType == stOTHER_OUTLINE && IsSpecialOtherOutlineSectionFromName(Section.FName);
}

// Matches whole names, unlike the containing tests above: "TOPPADS" is special, "TOPPADS_1" is
// not.
bool TIdfFile::IsSpecialOtherOutlineSectionFromName(const std::string& Name)
{
    for (const char* special : {"TOPPADS", "BOTTOMPADS", "VIAS", "TOPTRACKS", "BOTTOMTRACKS", "TOPOVERLAY",
                                "BOTTOMOVERLAY", "TOPOVERLAYTEXT", "BOTTOMOVERLAYTEXT", "TOPPOLYGONS",
                                "BOTTOMPOLYGONS"})
        if (rtl::SameText(Name, special))
            return true;
    return false;
}

// Reads section type, name and layer back from a feature name. The outputs are set on each path;
// an unknown name gives stNONE, ltNONE and an empty name.
void TIdfFile::SectionInfoFromFeatureName(const std::string& ElementName, TSectionType& SectionType,
                                          std::string& Name, TLayerType& Layer)
{
    Name = ElementName;
    // Cuts seven characters, the length of "_Sketch", and so expects that word at the end of the
    // name. The minimum keeps a bare "SKETCH", six long, from running below zero.
    if (rtl::ContainsText(Name, "SKETCH"))
        Name.erase(Name.size() - std::min<size_t>(7, Name.size()));
    const std::string upper = rtl::UpperCase(Name);
    const auto holds = [&upper](const char* key) { return upper.find(key) != std::string::npos; };
    if (holds("PCBOUTLINE")) {
        SectionType = stBOARD_OUTLINE;
        Layer = ltTOP;
        Name = "PcbOutline";
        return;
    }
    // The first key found decides. Other outlines stand first because their free name could itself
    // contain one of the later keys.
    static constexpr std::array<std::pair<const char*, TSectionType>, 6> kKeys{
        {{"OTHER_OUTLINE", stOTHER_OUTLINE},
         {"PLACE_OUTLINE", stPLACE_OUTLINE},
         {"ROUTE_OUTLINE", stROUTE_OUTLINE},
         {"VIA_KEEPOUT", stVIA_KEEPOUT},
         {"PLACEKEEPOUT", stPLACE_KEEPOUT},
         {"ROUTEKEEPOUT", stROUTE_KEEPOUT}}};
    for (const auto& [key, kind] : kKeys) {
        if (!holds(key))
            continue;
        SectionType = kind;
        // A via keepout is on every layer; the others name theirs.
        Layer = kind == stVIA_KEEPOUT ? ltNONE : layerFromName(upper);
        // Fourteen is the length of "OTHER_OUTLINE_", so "Other_Outline_Lid_Top" leaves "Lid_Top".
        // The remaining kinds in the table keep their full name.
        if (kind == stOTHER_OUTLINE)
            Name.erase(0, std::min<size_t>(14, Name.size()));
        return;
    }
    if (holds("PLACE_REGION")) {
        SectionType = stPLACE_REGION;
        Layer = layerFromName(upper);
        // The region's name is what follows the last underscore: "Place_Region_Top_U1" gives "U1".
        // The key itself contains an underscore, so one is always found.
        Name = Name.substr(Name.rfind('_') + 1);
        return;
    }
    SectionType = stNONE;
    Layer = ltNONE;
    Name.clear();
}

void TIdfFile::DecodeSectionDataFromAttributeName(const std::string& /*AttributeName*/,
                                                  TSectionType& /*SectionType*/)
{
}
