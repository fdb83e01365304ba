// The string list's text forms: comma and delimited texts with their quoting, lines, name=value access.
#include <algorithm>

#include "fuzz/targets/FuzzInput.h"
#include "fuzz/targets/FuzzTargets.h"
#include "rtl/Exception.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"

namespace fuzz {

namespace {

std::vector<std::string> linesOf(const rtl::TStringList& list) { return {list.begin(), list.end()}; }

}  // namespace

// Whatever a text splits into, the list's own text of it splits into the same lines again; a refused
// change leaves the list as it was.
int StringListTexts(const std::uint8_t* data, std::size_t size)
{
    FuzzInput in(data, size);
    static const char delimiters[] = {',', ';', '|', '\t', ' '};
    static const char quotes[] = {'"', '\''};
    const std::uint8_t options = in.Byte();
    rtl::TStringList list;
    list.SetDelimiter(delimiters[options % 5]);
    list.SetQuoteChar(quotes[(options / 5) % 2]);
    list.SetStrictDelimiter((options / 10) % 2 == 1);
    const bool comma = (options / 20) % 2 == 0;
    const std::string text = in.Text(255);
    comma ? list.SetCommaText(text) : list.SetDelimitedText(text);

    rtl::TStringList again = list;
    comma ? again.SetCommaText(list.CommaText()) : again.SetDelimitedText(list.DelimitedText());
    Require(linesOf(again) == linesOf(list), "a list's own comma or delimited text reads back to other lines");

    const bool plainLines = std::none_of(list.begin(), list.end(), [](const std::string& line) {
        return line.find_first_of("\r\n") != std::string::npos;
    });
    if (plainLines) {
        rtl::TStringList lines;
        lines.SetText(list.Text());
        Require(linesOf(lines) == linesOf(list), "a list's own text reads back to other lines");
    }

    // Name=value changes on a sorted list that refuses duplicates.
    rtl::TStringList sorted;
    sorted.SetDuplicates(rtl::dupError);
    sorted.SetSorted(true);
    for (const std::string& line : list) {
        try {
            sorted.Add(line);
        } catch (const rtl::EListError&) {
        }
    }
    while (!in.Empty()) {
        const std::string name = in.Text(8);
        const std::string value = in.Text(8);
        const std::vector<std::string> before = linesOf(sorted);
        try {
            sorted.SetValue(name, value);
        } catch (const rtl::EListError&) {
            Require(linesOf(sorted) == before, "a refused SetValue changed the list");
            continue;
        }
        Require(std::is_sorted(sorted.begin(), sorted.end(),
                               [](const std::string& a, const std::string& b) { return rtl::CompareText(a, b) < 0; }),
                "SetValue left a sorted list out of order");
    }
    return 0;
}

}  // namespace fuzz
