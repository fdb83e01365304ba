/*
 * Turns plain field rows into placement records and reads lists back as plain vectors, so a test
 * can state its input and its expected order as literals. AddRecords builds each record through
 * MakeRecord and hands it to the list in row order; Designators and Lines copy texts out and leave
 * their list unchanged.
 */
#pragma once
// Small placement lists for the tests.
#include <memory>
#include <string>
#include <vector>

#include "stack_and_placement/PlacementList.h"

namespace placement_test {

using Record = TIdfPartPlacementObject;

// Member order matters to rows filled by position; trailing members left out take the defaults.
struct RecordFields {
    std::string des;
    std::string footprint;  // also the package name
    std::string comment = "";
    double x = 0;
    double y = 0;
    double rotation = 0;
    bool top = true;
};

inline TIdfPartPlacementObjectPtr MakeRecord(const RecordFields& aFields)
{
    return std::make_shared<Record>(aFields.des, aFields.footprint, aFields.comment, aFields.x, aFields.y, aFields.rotation,
                                    aFields.top);
}

inline void AddRecords(TIdfPartPlacementObjectList& aList, const std::vector<RecordFields>& aRecords)
{
    for (const RecordFields& fields : aRecords)
        aList.Add(MakeRecord(fields));
}

inline std::vector<std::string> Designators(const TIdfPartPlacementObjectList& aList)
{
    std::vector<std::string> result;
    for (const TIdfPartPlacementObjectPtr& record : aList)
        result.push_back(record->Des());
    return result;
}

inline std::vector<std::string> Lines(const rtl::TStringList& aList)
{
    return std::vector<std::string>(aList.begin(), aList.end());
}

}  // namespace placement_test
