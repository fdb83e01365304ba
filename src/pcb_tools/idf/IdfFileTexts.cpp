/*
 * Turns IDF enumeration values into words and back, and assembles the texts a user sees about an
 * imported board: the summary log, the file listings and the notes. The enumeration-to-text
 * lookups share one range-checked table reader, so table order has to follow the enumerations. The
 * summary reads fields the import must have filled beforehand, while the listings are written anew
 * just before they are shown.
 */
#include <array>

#include "pcb_tools/idf/IdfClock.h"
#include "pcb_tools/idf/IdfFile.h"
#include "pcb_tools/idf/IdfWords.h"
#include "rtl/Strings.h"
#include "shell_services/Utilities.h"

namespace {

// Indexed by the enumeration; the first entry is the text of its NONE value.
constexpr std::array<const char*, 4> kFileTypeTexts = {"", "Board File", "Panel File", "Library File"};
constexpr std::array<const char*, 7> kUnitTexts = {"", "mm", "thou", "tnm", "inch", "metre", "cm"};
constexpr std::array<const char*, 3> kPlatingIds = {"NonePlated", "Plated", "NonPlated"};
constexpr std::array<const char*, 6> kHoleIds = {"NoneHoles",     "PinHoles",  "ViaHoles",
                                                  "MountingHoles", "ToolHoles", "OtherHoles"};

// The sign is tested before the cast, because -1 as a size_t would be a huge number. An index
// outside the table gives an empty text.
template <size_t N>
std::string textAt(const std::array<const char*, N>& texts, int index)
{
    return index >= 0 && static_cast<size_t>(index) < N ? texts[static_cast<size_t>(index)] : "";
}

}  // namespace

std::string TIdfFile::IdfFileTypeToStr(TFileType FileType)
{
    return textAt(kFileTypeTexts, FileType);
}

std::string TIdfFile::UnitsToStr(TUnitsType aUnits)
{
    return textAt(kUnitTexts, aUnits);
}

TUnitsType TIdfFile::StrToUnits(const std::string& aUnitStr)
{
    // Entry 0 is skipped because it belongs to utNONE, which is also the answer when nothing
    // matches.
    for (size_t i = 1; i < kUnitTexts.size(); ++i)
        if (rtl::SameText(aUnitStr, kUnitTexts[i]))
            return static_cast<TUnitsType>(i);
    return utNONE;
}

// The first delimiter splits the text: "A=B=C" with "=" gives the name "A" and the value "B=C".
// Without a delimiter the whole text is the name and the value is empty. An empty Delim is treated
// as not found, since find would report it at position 0.
std::string TIdfFile::GetNameValueData(const std::string& NameValueStr, const std::string& Delim, bool Name)
{
    const size_t at = Delim.empty() ? std::string::npos : NameValueStr.find(Delim);
    if (Name)
        return NameValueStr.substr(0, at);
    return at == std::string::npos ? std::string() : NameValueStr.substr(at + Delim.size());
}

std::string TIdfFile::BuildHoleId(THoleType HoleType, TPlatingStyle PlatingStyle)
{
    const std::string hole = textAt(kHoleIds, HoleType);
    // A plated via goes by the hole word alone; other combinations put the plating word in front.
    if (HoleType == htVIA && PlatingStyle == psPTH)
        return hole;
    return textAt(kPlatingIds, PlatingStyle) + hole;
}

void TIdfFile::CreateIdfSummary()
{
    FSummaryLog.Clear();
    const auto line = [this](const char* label, const std::string& value) { FSummaryLog.AddTabbed({label, value}); };
    line("IDF Import Log ", IdfNowText());
    line("Board File:    ", FBoardFile.Path);
    line("Lib File:      ", FLibFile.Path);
    line("Board Name:    ", FIdfBoardName);
    line("Board Units:   ", FIdfBoardUnits);
    line("Board IDF Ver:", rtl::IntToStr(FBrdFileVersion) + ".0");
    line("Board Source:  ", FSource);
    line("Board Created: ", FBrdCreated);
    line("Board Release: ", FBrdRelease);
    line("Parts:         ", FPartsOnPCB);
    line("Drilled Holes  ", FDrilledHolesInPCB);
    line("Lib Name:   ", FIdfLibraryName);
    line("Lib IDF Ver:  ", rtl::IntToStr(FLibFileVersion) + ".0");
    line("Lib Created:  ", FLibCreated);
    line("Lib Release:  ", FLibRelease);
    line("Elec Parts   ", rtl::IntToStr(FElecPartCount));
    line("Mech Parts   ", rtl::IntToStr(FMechPartCount));
    if (FAltiumBodyCount > 0)
        line("Altium Body Parts   ", rtl::IntToStr(FAltiumBodyCount));
    line("Decimal Separator:  ", FDecimalSepStr);
}

void TIdfFile::ShowBoardFile()
{
    WriteBoardFileData(3, 3, utTHOU);
    ShowLinesOfferClipboard(FBoardStrings);
}

void TIdfFile::ShowLibraryFile()
{
    WriteLibraryFileData(3, 3, utTHOU);
    ShowLinesOfferClipboard(FLibStrings);
}

void TIdfFile::LoadLists(TUnitsType Units)
{
    WriteBoardFileData(3, 3, Units);
    WriteLibraryFileData(3, 3, Units);
}

// Appends one new list per non-empty notes section and leaves what aList already holds. The note
// text sits in Designator, where the section parser stores it.
void TIdfFile::NotesToList(std::vector<std::shared_ptr<rtl::TStringList>>& aList) const
{
    for (const TSectionPtr& s : FSectionList) {
        if (s->FType != stNOTES || s->Count() == 0)
            continue;
        auto notes = std::make_shared<rtl::TStringList>();
        for (int i = 0; i < s->Count(); ++i)
            notes->Add(s->Items(i).Designator);
        aList.push_back(notes);
    }
}
