// Text, name, release, list and colour utilities.
#include <algorithm>
#include <any>
#include <array>
#include <cctype>
#include <memory>
#include <utility>

#include "geometry/MathUtils.h"
#include "platform/os/OsServices.h"
#include "rtl/DateTime.h"
#include "rtl/FormatSettings.h"
#include "rtl/Strings.h"
#include "shell_services/Utilities.h"

std::string BlanksToUnderscores(const std::string& text)
{
    std::string result = text;
    for (char& c : result)
        if (c == ' ')
            c = '_';
    return result;
}

// Replaces one character by one, so the length is kept: "a/b c" becomes "a_b c", or "a_b_c"
// without keepBlanks. Bytes above 0x7F pass unchanged, which keeps UTF-8 sequences whole.
std::string SanitizeFileName(const std::string& text, bool keepBlanks)
{
    std::string result = text;
    for (char& c : result) {
        // Where char is signed, bytes from 0x80 up are negative and would pass for control
        // characters in the test below.
        const auto code = static_cast<unsigned char>(c);
        switch (c) {
        case '"': case '*': case '/': case ':': case '@': case '\\':
        case '<': case '>': case '?': case '|':
            c = '_';
            break;
        case ' ':
            if (!keepBlanks)
                c = '_';
            break;
        default:
            if (code < 0x20 || code == 0x7F)
                c = '_';
        }
    }
    return result;
}

bool IsAsciiDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsIntegerText(const std::string& text)
{
    int value = 0;
    return rtl::TryStrToInt(text, value);
}

std::string DateTimeStampText(bool dateOnly)
{
    // The separators change for this call only; the guard restores them on every path.
    rtl::ScopedFormatSettings restore;
    // Both separators become "-", as "/" and ":" cannot stand in a Windows file name.
    rtl::FormatSettings().DateSeparator = '-';
    rtl::FormatSettings().TimeSeparator = '-';
    const std::string date = rtl::FormatDateTime(rtl::FormatSettings().ShortDateFormat, rtl::Date());
    if (dateOnly)
        return date;
    return date + "-" + rtl::FormatDateTime(rtl::FormatSettings().LongTimeFormat, rtl::Now());
}

namespace {

// "{xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}" with hexadecimal digits.
bool isClassIdentifier(const std::string& text)
{
    // Index 0 is the brace and 1 to 8 are the first digits, so the dashes fall on 9, 14, 19 and
    // 24. The last twelve digits take 25 to 36 and the closing brace 37, which makes 38
    // characters.
    static constexpr std::array<std::size_t, 4> dashes{9, 14, 19, 24};
    if (text.size() != 38 || text.front() != '{' || text.back() != '}')
        return false;
    for (std::size_t i = 1; i + 1 < text.size(); ++i) {
        const bool dash = std::find(dashes.begin(), dashes.end(), i) != dashes.end();
        if (dash ? text[i] != '-' : !std::isxdigit(static_cast<unsigned char>(text[i])))
            return false;
    }
    return true;
}

}  // namespace

// Brings "!CLSID:xxx:", "CLSID:xxx" and "{xxx}" to the braced form. The "!" has to go first so
// that the prefix stands at the start. Text that is no well-formed identifier gives an empty
// result without asking the system.
std::string ProgIdFromClsidText(const std::string& text)
{
    std::string id = text;
    if (!id.empty() && id.front() == '!')
        id.erase(0, 1);
    if (rtl::StartsText("CLSID:", id)) {
        id.erase(0, 6);
        if (!id.empty() && id.back() == ':')
            id.pop_back();
        id = "{" + id + "}";
    }
    if (id.empty() || id.front() != '{' || id.back() != '}' || !isClassIdentifier(id))
        return {};
    return OsServices().ProgIdFromClsid(id);
}

void SetBusyCursor(bool busy)
{
    OsServices().SetBusyCursor(busy);
}

void DebugMessage(const std::string& /*text*/)
{
}

// The year is 1992 plus the major number: 15 gives 2007 and 26 gives 2018. Numbers outside that
// range, -1 from RevisionMajor included, give an empty text.
std::string SolidWorksYearOfMajor(int major)
{
    if (major < 15 || major > 26)
        return {};
    return rtl::IntToStr(1992 + major);
}

// Reads the part before the first dot, 24 for "24.3.0". Without a dot, find gives npos and substr
// takes the whole text.
int RevisionMajor(const std::string& revision)
{
    int value = 0;
    return rtl::TryStrToInt(revision.substr(0, revision.find('.')), value) ? value : -1;
}

// Reads the part between the first and second dot, 3 for "24.3.0"; a missing second dot extends it
// to the end.
int RevisionServicePack(const std::string& revision)
{
    std::string part = revision;
    if (const std::size_t dot = revision.find('.'); dot != std::string::npos) {
        part = revision.substr(dot + 1);
        part = part.substr(0, part.find('.'));
    }
    int value = 0;
    return rtl::TryStrToInt(part, value) ? value : -1;
}

// The outputs are meaningful only on true. An unreadable revision leaves them untouched, while an
// unknown major number empties year but still sets servicePack.
bool SolidWorksYearAndServicePack(const std::string& revision, std::string& year, std::string& servicePack)
{
    const int major = RevisionMajor(revision);
    const int pack = RevisionServicePack(revision);
    if (major == -1 || pack == -1)
        return false;
    year = SolidWorksYearOfMajor(major);
    servicePack = rtl::IntToStr(pack);
    return !year.empty();
}

// "24.3.0" gives "SolidWorks 2016 |  Service Pack : 3", with two blanks after the bar.
std::string SolidWorksRevisionText(const std::string& revision)
{
    std::string year, servicePack;
    if (!SolidWorksYearAndServicePack(revision, year, servicePack))
        return {};
    return "SolidWorks " + year + " | " + " Service Pack : " + servicePack;
}

void OrderCornerPoints(double& x1, double& y1, double& x2, double& y2)
{
    SortCornerCoordinates(x1, y1, x2, y2);
}

namespace {

// The pointer form of any_cast answers a wrong type with null instead of throwing, so both ways of
// storing a list can be tried in turn. The result is borrowed; the any or its owner keeps the list
// alive.
const rtl::TStringList* linesOf(const std::any& object)
{
    if (const auto* shared = std::any_cast<std::shared_ptr<rtl::TStringList>>(&object))
        return shared->get();
    if (const auto* raw = std::any_cast<rtl::TStringList*>(&object))
        return *raw;
    return nullptr;
}

}  // namespace

// Appends to the nine lists without clearing them. Names are compared exactly, case included; a
// key that occurs twice adds both lists in order, and unknown keys are skipped.
void SplitIdfSectionLists(const rtl::TStringList& keyed, rtl::TStringList& boardOutline, rtl::TStringList& cutOuts,
                          rtl::TStringList& holes, rtl::TStringList& miscOutlines, rtl::TStringList& keepouts,
                          rtl::TStringList& heightRules, rtl::TStringList& pcbFeatures,
                          rtl::TStringList& components, rtl::TStringList& idfLibFile)
{
    const std::pair<const char*, rtl::TStringList*> targets[] = {
        {"BoardOutline", &boardOutline}, {"CutOuts", &cutOuts},         {"Holes", &holes},
        {"MiscOutlinesId", &miscOutlines}, {"Keepouts", &keepouts},     {"HeightRules", &heightRules},
        {"PcbFeaturesId", &pcbFeatures}, {"Components", &components},   {"IdfLibFileId", &idfLibFile},
    };
    for (const auto& [name, target] : targets) {
        for (int i = 0; i < keyed.Count(); ++i) {
            if (keyed[i] != name)
                continue;
            // A source that is itself the target is skipped, as it would otherwise be appended to
            // itself while being read.
            if (const rtl::TStringList* lines = linesOf(keyed.Objects(i)); lines && lines != target)
                target->AddStrings(*lines);
        }
    }
}

// Matches names without regard to case and returns the colour as text, either a colour name or a
// "$" hexadecimal value, which the caller has to convert. A name not in the table gives "clBlack".
std::string DefaultColourForKey(const std::string& settingName)
{
    static const std::pair<const char*, const char*> colours[] = {
        {"PcbColour", "clGreen"},
        {"Altium3dPcbColour", "$00D1F9F7"},
        {"CopperColour", "clSilver"},
        {"Altium3dConductorColour", "$0032B5E0"},
        {"SilkScreenColour", "clWhite"},
        {"Altium3dSilkScreenColour", "$00EBEBEB"},
        {"PrePregColour", "clMoneyGreen"},
        {"Altium3dPrePregColour", "$00D1F9F7"},
        {"SolderMaskColour", "clNavy"},
        {"Altium3dSolderMaskColour", "$006B3917"},
        {"KeepoutColour", "clRed"},
        {"RulesColour", "clSkyBlue"},
        {"FlexPcbColour", "clBlue"},
        {"C", "clAqua"},
        {"D", "clFuchsia"},
        {"I", "clBlack"},
        {"J", "clPurple"},
        {"P", "clOlive"},
        {"Q", "clGray"},
        {"R", "clLime"},
        {"S", "clBlue"},
        {"U", "clRed"},
    };
    for (const auto& [name, colour] : colours)
        if (rtl::SameText(name, settingName))
            return colour;
    return "clBlack";
}
