/*
 * Holds the enumerator names behind the IDF words and looks words up in them. Each enumeration has
 * one table, and the IdfEnumNames overloads select it by argument type, so the header's templates
 * work for every enumeration listed here. Writing indexes a table by the enumerator's value;
 * reading goes through IdfNameIndex, whose result is cast back to the enumeration. Both directions
 * therefore depend on table order matching enumerator order.
 */
#include "pcb_tools/idf/IdfWords.h"

#include <array>

#include "rtl/Strings.h"

namespace {

// An entry's position is its enumerator's value, and the first entry also supplies the two-letter
// prefix for lookups, so it must carry the same prefix as the rest.
constexpr std::array<std::string_view, 4> kFileTypes{"ftNONE", "ftBOARD_FILE", "ftPANEL_FILE", "ftLIBRARY_FILE"};
constexpr std::array<std::string_view, 18> kSectionTypes{
    "stNONE",          "stHEADER",        "stBOARD_OUTLINE", "stPANEL_OUTLINE",     "stOTHER_OUTLINE",
    "stROUTE_OUTLINE", "stPLACE_OUTLINE", "stROUTE_KEEPOUT", "stVIA_KEEPOUT",       "stPLACE_KEEPOUT",
    "stPLACE_REGION",  "stDRILLED_HOLES", "stNOTES",         "stPLACEMENT",         "stELECTRICAL",
    "stMECHANICAL",    "stALTIUMBODYELEMENT", "stSTEPMODEL"};
constexpr std::array<std::string_view, 8> kRecordTypes{"rtNONE",          "rtLINE",      "rtARC",  "rtCIRCLE",
                                                       "rtDRILLED_HOLE", "rtPLACEMENT", "rtNOTE", "rtSTEPLINE"};
constexpr std::array<std::string_view, 3> kPlatingStyles{"psNONE", "psPTH", "psNPTH"};
constexpr std::array<std::string_view, 5> kAssocParts{"apNONE", "apBOARD", "apNOREFDES", "apPANEL", "apDESIGNATOR"};
constexpr std::array<std::string_view, 6> kHoleTypes{"htNONE", "htPIN", "htVIA", "htMTG", "htTOOL", "htOTHER"};
constexpr std::array<std::string_view, 6> kOwnerTypes{"otNONE",    "otMCAD",   "otECAD",
                                                      "otUNOWNED", "otPLACED", "otUNPLACED"};
constexpr std::array<std::string_view, 6> kLayerTypes{"ltNONE", "ltTOP", "ltBOTTOM", "ltBOTH", "ltINNER", "ltALL"};
constexpr std::array<std::string_view, 4> kPlacementActions{"upNONE", "upMOVE", "upDELETE", "upPLACE"};
constexpr std::array<std::string_view, 7> kUnits{"utNONE", "utMM", "utTHOU", "utTNM", "utINCH", "utMETRE", "utCM"};

// Only the counts are compared. Swapped names still compile, and so does an enumerator added after
// the last one named here, so a new value needs its table entry and this check changed together.
static_assert(kFileTypes.size() == ftLIBRARY_FILE + 1 && kSectionTypes.size() == stSTEPMODEL + 1 &&
              kRecordTypes.size() == rtSTEPLINE + 1 && kPlatingStyles.size() == psNPTH + 1 &&
              kAssocParts.size() == apDESIGNATOR + 1 && kHoleTypes.size() == htOTHER + 1 &&
              kOwnerTypes.size() == otUNPLACED + 1 && kLayerTypes.size() == ltALL + 1 &&
              kPlacementActions.size() == upPLACE + 1 && kUnits.size() == utCM + 1,
              "a name table lost step with its enumeration");

}  // namespace

// The parameter only picks the overload; its value is ignored. The spans view constant arrays with
// static lifetime, so callers may keep them.
std::span<const std::string_view> IdfEnumNames(TFileType) { return kFileTypes; }
std::span<const std::string_view> IdfEnumNames(TSectionType) { return kSectionTypes; }
std::span<const std::string_view> IdfEnumNames(TRecordType) { return kRecordTypes; }
std::span<const std::string_view> IdfEnumNames(TPlatingStyle) { return kPlatingStyles; }
std::span<const std::string_view> IdfEnumNames(TAssocPart) { return kAssocParts; }
std::span<const std::string_view> IdfEnumNames(THoleType) { return kHoleTypes; }
std::span<const std::string_view> IdfEnumNames(TOwnerType) { return kOwnerTypes; }
std::span<const std::string_view> IdfEnumNames(TLayerType) { return kLayerTypes; }
std::span<const std::string_view> IdfEnumNames(TUpdatePlacementAction) { return kPlacementActions; }
std::span<const std::string_view> IdfEnumNames(TUnitsType) { return kUnits; }

int IdfNameIndex(std::span<const std::string_view> names, std::string_view word)
{
    if (names.empty())
        return -1;
    // For the units, mm becomes utmm, which matches utMM at index 1. A word that already has its
    // prefix fails, since utMM would become ututMM.
    const std::string name = std::string(names.front().substr(0, 2)) + std::string(word);
    for (size_t i = 0; i < names.size(); ++i)
        if (rtl::SameText(names[i], name))
            return static_cast<int>(i);
    // Kept apart from 0, which is a real match for the word NONE.
    return -1;
}
