// The text routines the IDF file model shares: line search, field splitting and quoting, name=value
// texts, decimal separators, and the natural sort of designators against its definition.
#include "fuzz/targets/FuzzInput.h"
#include "fuzz/targets/FuzzTargets.h"
#include "geometry/IdfSortReference.h"
#include "geometry/IdfStrUtils.h"
#include "rtl/Exception.h"
#include "rtl/FormatSettings.h"

namespace fuzz {

namespace {

int sign(int value) { return value < 0 ? -1 : value > 0 ? 1 : 0; }

std::vector<std::pair<std::string, int>> entriesOf(const rtl::TStringList& list)
{
    std::vector<std::pair<std::string, int>> entries;
    for (int i = 0; i < list.Count(); ++i) {
        entries.emplace_back(list[i], std::any_cast<int>(list.Objects(i)));
    }
    return entries;
}

}  // namespace

int IdfText(const std::uint8_t* data, std::size_t size)
{
    FuzzInput in(data, size);
    const char separator = static_cast<char>(in.Byte());
    const int field = in.RawInt() % 64;
    const int start = in.RawInt() % 64;
    const std::string search = in.Text(16);
    const std::string text = in.Rest();

    TSearchStringList lines;
    lines.SetText(text);
    // Every search ends, and finds only lines that hold the text.
    for (int found = lines.FindAfter(search, start); found >= 0; found = lines.FindNext()) {
        Require(found < lines.Count() && found >= std::max(start, 0), "a search found a line it was not to look at");
    }
    TSearchStringList delimited;
    delimited.SetText(text);
    delimited.DelimitStrings();

    for (const std::string& line : lines) {
        GetDelimitedField(line, field, separator, field % 2 == 0);
        rtl::TStringList fields;
        SplitDelimitedText(line, separator, fields);
        SplitNameValue(line, std::string(1, separator), true);
        SplitNameValue(line, std::string(1, separator), false);
        FindDelimitedValue(line, separator, search);
        Require(StripDoubleQuotes(QuoteCsvField(line)) == line || line.find_first_of(", ") == std::string::npos,
                "a quoted field does not lose its quotes again");
        ReplaceInvalidPathChars(line);
        LocaliseDecimalSeparator(line);
        TextToFloatDef(line, 0);
        Require(sign(CompareAlphaNumeric(line, search)) == -sign(CompareAlphaNumeric(search, line)),
                "the natural order is not antisymmetric");
    }

    // The fast natural sort gives exactly the order of the exchange pass that defines it, ties
    // included; the pass is quadratic, so only the first lines take part.
    rtl::TStringList designators;
    for (int i = 0; i < std::min(lines.Count(), 200); ++i) {
        designators.AddObject(lines[i], i);
    }
    rtl::TStringList fast = designators;
    rtl::TStringList reference = designators;
    SortAlphaNumeric(fast);
    idf_sort_reference::ExchangeSort(reference);
    Require(entriesOf(fast) == entriesOf(reference), "the natural sort differs from its exchange pass");
    return 0;
}

}  // namespace fuzz
