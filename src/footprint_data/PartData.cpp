/*
 * Builds part records from comma-separated or name=value lines and turns them back into text. The
 * two name=value factories share ParseNameValueLine and differ only in which key the text before
 * the "=" fills. A record is found by its two keys, while part name and configuration are what it
 * carries.
 */
#include "footprint_data/PartData.h"

#include "geometry/IdfStrUtils.h"
#include "rtl/Strings.h"

namespace part_data {

TPartData::TPartData(std::string aPackageName, std::string aPartNumber, std::string aPartName)
    : FPackageName(std::move(aPackageName)), FPartNumber(std::move(aPartNumber)), FPartName(std::move(aPartName))
{
}

TPartData TPartData::CreateFromCsvLine(std::string_view aLine)
{
    TPartData d;
    d.FPackageName = RemoveEnclosingQuotes(GetDelimitedField(aLine, 1, ',', false));
    d.FPartNumber = RemoveEnclosingQuotes(GetDelimitedField(aLine, 2, ',', false));
    d.FPartName = RemoveEnclosingQuotes(GetDelimitedField(aLine, 3, ',', false));
    return d;
}

TPartData TPartData::CreateFromNameValueLineForPackageName(std::string_view aLine, bool aDoConfigs)
{
    TPartData d;
    d.ParseNameValueLine(aLine, true, aDoConfigs);
    return d;
}

TPartData TPartData::CreateFromNameValueLineForPartNumber(std::string_view aLine, bool aDoConfigs)
{
    TPartData d;
    d.ParseNameValueLine(aLine, false, aDoConfigs);
    return d;
}

TPartData TPartData::CreateFromObject(const TPartData& aObj)
{
    TPartData d;
    d.UpdateFromObject(aObj);
    return d;
}

bool TPartData::Compare(const TPartData& aObj) const
{
    // Part name and configuration stay out, so records naming different files under the same keys
    // still match.
    return rtl::SameText(FPackageName, aObj.FPackageName) && rtl::SameText(FPartNumber, aObj.FPartNumber);
}

std::string TPartData::ObjectToCsvString() const
{
    // The configuration is left out, in line with the three fields CreateFromCsvLine reads.
    return FPackageName + "," + FPartNumber + "," + FPartName;
}

void TPartData::GetObjectData(rtl::TStringList& List) const
{
    List.Add(FPackageName + " | " + FPartNumber + " | " + FPartName + " | " + FConfigName + " | " + ChangeDataToStr());
}

void TPartData::UpdateFromObject(const TPartData& aObj)
{
    FPackageName = aObj.FPackageName;
    FPartNumber = aObj.FPartNumber;
    FPartName = aObj.FPartName;
    FConfigName = aObj.FConfigName;
}

std::string TPartData::ChangeDataToStr() const
{
    // Indexed by the enum's value, so the texts must keep the order of TChangeData, and a new
    // enumerator needs its text at the same position.
    static const char* const texts[] = {"No change",        "PackageName changed",    "PartNumber changed",
                                        "PartName changed", "Configuaration changed", "Both changed",
                                        "Part data added"};
    return texts[fChangeData];
}

bool TPartData::ValidateForBothOption() const
{
    return !FPackageName.empty() && !FPartNumber.empty() && !FPartName.empty();
}

void TPartData::ClearData()
{
    fChangeData = cdNONE;
    FPackageName.clear();
    FPartNumber.clear();
    FPartName.clear();
}

void TPartData::ParseNameValueLine(std::string_view aLine, bool aKeyIsPackageName, bool aDoConfigs)
{
    ClearData();
    const size_t equals = aLine.find('=');
    // Without an "=" the position is npos and the whole line becomes the key.
    std::string key = RemoveEnclosingQuotes(aLine.substr(0, equals));
    if (aKeyIsPackageName) {
        FPackageName = std::move(key);
        FPartNumber.clear();
    } else {
        FPackageName.clear();
        FPartNumber = std::move(key);
    }
    // Quotes come off before the split, so one pair may enclose both parts: "a.sldprt|Default" in
    // quotes gives a.sldprt and Default.
    const std::string value = RemoveEnclosingQuotes(GetDelimitedField(aLine, 2, '=', false));
    // Only the first bar splits: "a|b|c" gives part name "a" and configuration "b|c". Without a
    // bar, or with aDoConfigs off, the whole value is the part name and the configuration is
    // emptied, which ClearData does not do.
    const size_t bar = aDoConfigs ? value.find('|') : std::string::npos;
    FPartName = value.substr(0, bar);
    FConfigName = bar == std::string::npos ? std::string() : value.substr(bar + 1);
}

std::string TPartData::RemoveEnclosingQuotes(std::string_view aText)
{
    // A lone quote is both first and last character; the length test keeps it as text and keeps
    // size() - 2 from wrapping around.
    if (aText.size() >= 2 && aText.front() == '"' && aText.back() == '"')
        return std::string(aText.substr(1, aText.size() - 2));
    return std::string(aText);
}

}  // namespace part_data
