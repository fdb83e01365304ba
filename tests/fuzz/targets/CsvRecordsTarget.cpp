// Element records of outline lists: a record file read whole, and each record alone.
#include <algorithm>

#include "fuzz/targets/FuzzTargets.h"
#include "geometry/OutlineList.h"
#include "rtl/Exception.h"
#include "rtl/StringList.h"

namespace fuzz {

// What reads is written again, and what is written reads back to the same records.
int CsvRecords(const std::uint8_t* data, std::size_t size)
{
    rtl::TStringList lines;
    lines.SetText(std::string_view(reinterpret_cast<const char*>(data), size));
    for (const std::string& line : lines) {
        TOutlineObject element;
        try {
            element.ElementFromCsvLine(line);
        } catch (const rtl::EConvertError&) {
        }
    }
    TBoardOutlineObjectList list;
    try {
        list.LoadFromCsv(lines);
    } catch (const rtl::EConvertError&) {
        Require(list.Count() == 0, "a record file that cannot be read added elements");
        return 0;
    }
    rtl::TStringList written;
    list.DumpToCsv(written);
    TBoardOutlineObjectList back;
    try {
        back.LoadFromCsv(written);
    } catch (const rtl::EConvertError& e) {
        Require(false, std::string("a written record does not read: ") + e.what());
    }
    rtl::TStringList rewritten;
    back.DumpToCsv(rewritten);
    Require(std::equal(rewritten.begin(), rewritten.end(), written.begin(), written.end()),
            "a written record reads back to another record");
    return 0;
}

}  // namespace fuzz
