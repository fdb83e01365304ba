/*
 * Converts between hole kinds, plating styles and the names that carry them: attribute names,
 * feature detail texts and hole list names. The name builders look up their words in one table,
 * and the readers go through the same table, so a changed word changes both directions. Attribute
 * names are read back by exact comparison, the other two by searching for parts of the name.
 * AssignHoleData puts kind and plating on an outline object.
 */
#include <array>
#include <string_view>

#include "pcb_tools/idf/IdfFile.h"

namespace {

// One row per hole kind, htNONE to htOTHER (the element kinds htIdfNONE to htIdfOther in the same
// order). A hole list name is the plating's list word and the kind's stem followed by "Holes"; a
// feature detail text holds the kind's detail word, which contains the stem. Reading either name
// back looks for the stem, so both kinds of name give the same hole kind.
struct HoleKindNames {
    THoleType kind;
    std::string_view detailWord;  // "Tooling"
    std::string_view stem;        // "Tool"
    std::string_view attributePart;
};

// The position of a row must equal the ordinal of its kind, because holeKindRow indexes by it; a
// new kind needs its row in enum order.
constexpr std::array<HoleKindNames, htOTHER + 1> kHoleKinds{{
    {htNONE, "None", "None", "NoneHoleCut"},
    {htPIN, "Pin", "Pin", "PinHoleCut"},
    {htVIA, "Via", "Via", "ViaHoleCut"},
    {htMTG, "Mounting", "Mounting", "MtgCut"},
    {htTOOL, "Tooling", "Tool", "ToolingHoleCut"},
    {htOTHER, "Other", "Other", "OtherHoleCut"},
}};

// Plating words of detail texts and of hole list names; a name holding either non-plated word reads
// as non-plated.
constexpr std::string_view kNonPlatedDetail = "Non Plated";
constexpr std::string_view kNonPlatedList = "NonPlated";

const HoleKindNames* holeKindRow(int ordinal)
{
    // Callers pass ordinals of either hole enum; one outside the table gives nullptr, which they
    // must test for.
    return ordinal >= 0 && ordinal <= htOTHER ? &kHoleKinds[static_cast<size_t>(ordinal)] : nullptr;
}

std::string attributePlatingPart(TPlatingStyle plating)
{
    // A style that is neither plated nor non-plated gives an empty part, which
    // BuildIdfHoleAttributeName takes as "no name".
    return plating == psPTH ? "Pth" : plating == psNPTH ? "Npth" : "";
}

bool contains(const std::string& text, std::string_view part)
{
    return text.find(part) != std::string::npos;
}

}  // namespace

bool TIdfFile::TranslatePlatingStyleToBoolean(TPlatingStyle PlatingStyle)
{
    return PlatingStyle == psPTH;
}

TPlatingStyle TIdfFile::PlatingStyleFromBoolean(bool aPlated)
{
    return aPlated ? psPTH : psNPTH;
}

TIdfHoleType TIdfFile::IdfHoleTypeFromHoleType(THoleType aHoleType)
{
    switch (aHoleType) {
    case htPIN: return htIdfPin;
    case htVIA: return htIdfVia;
    case htMTG: return htIdfMounting;
    case htTOOL: return htIdfTooling;
    // htNONE ends here as htIdfOther, while the reverse function turns htIdfNONE into htPIN, so
    // the pair does not round-trip "none".
    default: return htIdfOther;
    }
}

THoleType TIdfFile::HoleTypeFromIdfHoleType(TIdfHoleType aHoleType)
{
    switch (aHoleType) {
    case htIdfVia: return htVIA;
    case htIdfMounting: return htMTG;
    case htIdfTooling: return htTOOL;
    case htIdfOther: return htOTHER;
    default: return htPIN;
    }
}

std::string TIdfFile::BuildIdfHoleAttributeName(TPlatingStyle aPlatingStyle, THoleType aHoleType)
{
    const HoleKindNames* row = holeKindRow(aHoleType);
    const std::string plating = attributePlatingPart(aPlatingStyle);
    if (plating.empty() || row == nullptr)
        return std::string();
    // For example psNPTH and htMTG give "Npth" + "MtgCut" + "Attribute", that is
    // NpthMtgCutAttribute.
    return plating + std::string(row->attributePart) + "Attribute";
}

void TIdfFile::HoleSectionDataFromAttributeField(const std::string& AttributeName, THoleType& HoleType,
                                                 TPlatingStyle& PlatingStyle)
{
    // Builds each possible name and compares it, case included. Without a match neither output is
    // written, so the caller must set both beforehand.
    for (const TPlatingStyle plating : {psPTH, psNPTH})
        for (const HoleKindNames& row : kHoleKinds)
            if (AttributeName == BuildIdfHoleAttributeName(plating, row.kind)) {
                HoleType = row.kind;
                PlatingStyle = plating;
                return;
            }
}

std::string TIdfFile::DrilledHoleFeatureDetail(TIdfHoleType aHoleType, TPlatingStyle aPlatingStyle)
{
    const HoleKindNames* row = holeKindRow(aHoleType);
    // A kind outside the table is worded as "Other", so the text still names a hole.
    const std::string_view holeWord = row != nullptr ? row->detailWord : kHoleKinds[htOTHER].detailWord;
    const std::string_view platingWord = aPlatingStyle == psPTH    ? "Plated"
                                         : aPlatingStyle == psNPTH ? kNonPlatedDetail
                                                                   : "";
    return std::string(platingWord) + std::string(holeWord) + " Hole";
}

std::string TIdfFile::DrilledHoleListName(TPlatingStyle aPlatingStyle, THoleType aHoleType)
{
    const HoleKindNames* row = holeKindRow(aHoleType);
    if (row == nullptr)
        return std::string();
    const std::string holes = std::string(row->stem) + "Holes";
    // Plated vias are listed as plain "ViaHoles", the spelling PopulateDrilledHolesSketchList
    // uses. Styles other than psPTH get the non-plated word.
    if (aPlatingStyle == psPTH)
        return aHoleType == htVIA ? holes : "Plated" + holes;
    return std::string(kNonPlatedList) + holes;
}

bool TIdfFile::DrilledHoleDataFromName(const std::string& aDrilledHoleFeatureName, THoleType& HoleType,
                                       TPlatingStyle& PlatingStyle)
{
    HoleType = htNONE;
    // The first row whose stem occurs in the name wins, in table order. The none row is skipped,
    // since htNONE is the result for "not found".
    for (const HoleKindNames& row : kHoleKinds)
        if (row.kind != htNONE && contains(aDrilledHoleFeatureName, row.stem)) {
            HoleType = row.kind;
            break;
        }
    // The non-plated words are searched, not "Plated", which "NonPlated" contains as well. A name
    // without a plating word, such as "ViaHoles", therefore reads as plated. The style is set even
    // when false is returned.
    const bool nonPlated =
        contains(aDrilledHoleFeatureName, kNonPlatedDetail) || contains(aDrilledHoleFeatureName, kNonPlatedList);
    PlatingStyle = nonPlated ? psNPTH : psPTH;
    return HoleType != htNONE;
}

void TIdfFile::PopulateDrilledHolesSketchList(rtl::TStringList& SketchList)
{
    for (const char* name : {"PlatedPinHoles", "NonPlatedPinHoles", "PlatedMountingHoles", "NonPlatedMountingHoles",
                             "ViaHoles", "PlatedToolHoles", "NonPlatedToolHoles", "PlatedOtherHoles",
                             "NonPlatedOtherHoles"})
        SketchList.Add(name);
}

void TIdfFile::AssignHoleData(TOutlineObject& aObj, THoleType aHoleType, TPlatingStyle aPlatingStyle)
{
    // Objects other than circles and holes are left untouched; a circle becomes a hole.
    if (aObj.FElement != etCircle && aObj.FElement != etHole)
        return;
    aObj.FElement = etHole;
    // The cast relies on both enums having the same order. It keeps "none" as none, unlike
    // IdfHoleTypeFromHoleType.
    aObj.FIdfHoleType = static_cast<TIdfHoleType>(aHoleType);
    // A style that is not psNPTH counts as plated here, whereas TranslatePlatingStyleToBoolean
    // takes only psPTH as plated.
    aObj.FPlated = aPlatingStyle != psNPTH;
}
