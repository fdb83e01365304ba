#pragma once
// One entry of the part cross-reference file held in memory: the footprint (package name) and
// comment (part number) keys, the SolidWorks part or assembly file and its configuration, and what a
// merge did to it. PCB Tools has records of the same names, hence the namespace.
#include <string>
#include <string_view>

#include "rtl/StringList.h"

namespace part_data {

enum TChangeData { cdNONE, cdPACKAGENAME, cdPARTNUMBER, cdPARTNAME, cdCONFIG, cdBOTH, cdADDED };

class TPartData {
public:
    TPartData() = default;
    // Create: the three texts, an empty configuration, cdNONE.
    TPartData(std::string aPackageName, std::string aPartNumber, std::string aPartName);

    // Package name, part number and part name from fields 1, 2 and 3 of a comma-separated line, each
    // without one pair of enclosing double quotes.
    static TPartData CreateFromCsvLine(std::string_view aLine);
    // A name=value line with its key as the package name (the part number stays empty).
    static TPartData CreateFromNameValueLineForPackageName(std::string_view aLine, bool aDoConfigs);
    // A name=value line with its key as the part number (the package name stays empty).
    static TPartData CreateFromNameValueLineForPartNumber(std::string_view aLine, bool aDoConfigs);
    // The keys, part name and configuration of aObj; the change state starts as cdNONE.
    static TPartData CreateFromObject(const TPartData& aObj);

    // Equal package names and equal part numbers, letter case ignored.
    bool Compare(const TPartData& aObj) const;
    std::string ObjectToCsvString() const;
    // Adds "package | part number | part name | configuration | change" to the list.
    void GetObjectData(rtl::TStringList& List) const;
    // Copies the keys, part name and configuration (not the change state).
    void UpdateFromObject(const TPartData& aObj);
    std::string ChangeDataToStr() const;
    bool ValidateForBothOption() const;
    // Empties the keys and the part name and resets the change state; the configuration stays.
    void ClearData();
    // Key before the first "=", value between the first and the second "=", each without one pair of
    // enclosing quotes; with aDoConfigs the value splits at its first "|" into part name and
    // configuration.
    void ParseNameValueLine(std::string_view aLine, bool aKeyIsPackageName, bool aDoConfigs);
    // The text without its first and last character when it both begins and ends with a double quote.
    static std::string RemoveEnclosingQuotes(std::string_view aText);

    std::string FPackageName;
    std::string FPartNumber;
    std::string FPartName;
    std::string FConfigName;
    TChangeData fChangeData = cdNONE;
};

}  // namespace part_data
