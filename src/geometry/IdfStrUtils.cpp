/*
 * Lays out, converts and searches lines of text, and splits or cleans the delimited values found
 * in them. The string list pads values into columns and turns blank-separated lines into quoted,
 * comma-separated ones through a helper that works on one line at a time. Its searches ignore case
 * and share a stored text and position: a first search sets both, and later calls carry on from
 * there. Looking up a named value splits the text into entries, then each entry at its first
 * equals sign.
 */
#include "geometry/IdfStrUtils.h"

#include <algorithm>

#include "rtl/FormatSettings.h"
#include "rtl/Strings.h"

namespace {

// Characters, not bytes, decide the column a value ends in.
int characterCount(std::string_view s)
{
    return static_cast<int>(std::count_if(s.begin(), s.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// A search text is found only when it is not empty, as a position search for nothing finds nothing.
bool containsUpper(std::string_view upperText, std::string_view upperSearch)
{
    return !upperSearch.empty() && upperText.find(upperSearch) != std::string_view::npos;
}

// One blank-separated IDF line as comma-separated fields in double quotes. Blanks inside double
// quotes belong to their field; an empty quoted field stands for UNKNOWN; runs of blanks separate once.
std::string idfLineToQuotedFields(std::string_view line)
{
    std::string s = rtl::Trim(line);
    std::replace(s.begin(), s.end(), '\t', ' ');

    std::string text;
    std::vector<bool> keptBlank;  // blanks that were inside double quotes
    if (s.find('"') != std::string::npos) {
        // Must come before the quotes are dropped below, or an empty field would vanish and shift
        // the ones after it: A "" B becomes A "UNKNOWN" B.
        s = rtl::StringReplace(s, "\"\"", "\"UNKNOWN\"");
        bool quoted = false;
        for (const char c : s) {
            if (c == '"') {
                quoted = !quoted;
                continue;
            }
            text += c;
            keptBlank.push_back(quoted && c == ' ');
        }
    } else {
        text = std::move(s);
        keptBlank.assign(text.size(), false);
    }

    const auto isSeparator = [&](size_t i) { return text[i] == ' ' && !keptBlank[i]; };
    std::string out;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (!isSeparator(i))
            continue;
        // The line U1 "my part" 5 comes out as "U1","my part","5", since the blank in my part is
        // marked as kept.
        out += '"';
        out.append(text, start, i - start);
        out += "\",";
        while (i + 1 < text.size() && isSeparator(i + 1))
            ++i;
        start = i + 1;
    }
    out += '"';
    out.append(text, start, std::string::npos);
    out += '"';
    return out;
}

}  // namespace

void TSearchStringList::AddTabbed(const std::vector<std::string>& values)
{
    std::string line;
    for (size_t i = 0; i + 1 < values.size(); ++i) {
        line += values[i];
        // Tab stops are taken as 8 columns apart. With FTabbedWidth 3, a 10-character value has
        // passed one stop and gets 2 tabs, so the next value starts 24 columns after this one. A
        // value of 24 characters or more gets none.
        const int tabs = FTabbedWidth - characterCount(values[i]) / 8;
        if (tabs > 0)
            line.append(static_cast<size_t>(tabs), '\t');
    }
    if (!values.empty())
        line += values.back();
    Add(line);
}

void TSearchStringList::AddPadded(const std::vector<std::string>& values)
{
    std::string line;
    for (size_t i = 0; i + 1 < values.size(); ++i) {
        line += values[i];
        const int length = characterCount(values[i]);
        // With FPadWidth 10, a value of 3 characters gets 7 blanks. An empty value gets no
        // padding, so it holds no column open.
        if (length > 0 && length < FPadWidth)
            line.append(static_cast<size_t>(FPadWidth - length), ' ');
    }
    if (!values.empty())
        line += values.back();
    Add(line);
}

// Run this once, on raw lines: on its own output the quotes would be dropped and the commas kept,
// so "A","B" would become the single field "A,B".
void TSearchStringList::DelimitStrings()
{
    int i = 0;
    while (i < Count()) {
        std::string converted = idfLineToQuotedFields(Get(i));
        if (converted == "\"\"") {
            Delete(i);
            continue;
        }
        Put(i, converted);
        ++i;
    }
}

int TSearchStringList::FindFirst(std::string_view searchStr)
{
    return FindAfter(searchStr, 0);
}

// The line at startPos is itself searched, and the text is put in upper case once for all later
// FindNext calls.
int TSearchStringList::FindAfter(std::string_view searchStr, int startPos)
{
    FSearchString = rtl::UpperCase(searchStr);
    // A search cannot start before the first line.
    FSearchIndex = std::max(startPos, 0);
    return FindNext();
}

int TSearchStringList::FindNext()
{
    while (FSearchIndex < Count()) {
        // The position moves on before the test, so the next call starts after a hit. Once -1 is
        // returned, further calls give -1 unless lines are added or a new search starts.
        const int index = FSearchIndex++;
        if (containsUpper(rtl::UpperCase(Get(index)), FSearchString))
            return index;
    }
    return -1;
}

std::string BooleanText(bool value)
{
    return value ? "True" : "False";
}

std::string TopOrBottomText(bool isTop)
{
    return isTop ? "Top" : "Bottom";
}

std::string QuoteCsvField(std::string_view text)
{
    std::string out(text);
    if (text.empty() || text.find_first_of(", ") != std::string_view::npos) {
        out.insert(out.begin(), '"');
        out += '"';
    }
    return out;
}

std::string StripDoubleQuotes(std::string_view text)
{
    if (!text.empty() && text.front() == '"')
        text.remove_prefix(1);
    if (!text.empty() && text.back() == '"')
        text.remove_suffix(1);
    return std::string(text);
}

std::string RemoveAllSubstrings(std::string_view text, std::string_view substring)
{
    if (substring.empty())
        return std::string(text);
    return rtl::StringReplace(text, substring, "");
}

// Fields count from 1: in a;b;c with n 3 the loop stops on the second separator, at index 3, and
// the field starts at index 4. A missing field and an empty one both give an empty string.
std::string GetDelimitedField(std::string_view text, int n, char separator, bool upper)
{
    // pos is the index of the separator before the wanted field, or npos before the first character.
    size_t pos = std::string_view::npos;
    for (int field = 1; field < n; ++field) {
        const size_t from = pos == std::string_view::npos ? 0 : pos + 1;
        pos = from < text.size() ? text.find(separator, from) : std::string_view::npos;
        if (pos == std::string_view::npos)
            return std::string();
    }
    const size_t start = pos == std::string_view::npos ? 0 : pos + 1;
    if (start >= text.size())
        return std::string();
    const size_t end = text.find(separator, start);
    std::string field(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    return upper ? rtl::UpperCase(field) : field;
}

// Appends to list: a,,b, gives a, an empty field and b, with nothing after the final separator.
void SplitDelimitedText(std::string_view text, char separator, rtl::TStringList& list)
{
    if (text.empty())
        return;
    // Every separator closes one field, and the text is taken as ending in one.
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == separator) {
            list.Add(text.substr(start, i - start));
            start = i + 1;
        }
    }
    if (start < text.size())
        list.Add(text.substr(start));
}

std::string SplitNameValue(std::string_view text, std::string_view separator, bool left)
{
    const size_t p = separator.empty() ? std::string_view::npos : text.find(separator);
    if (p == std::string_view::npos)
        return left ? std::string(text) : std::string();
    return std::string(left ? text.substr(0, p) : text.substr(p + 1));
}

// The first entry whose name matches wins, and case counts. Quotes around the name are ignored,
// but the value is returned with any it has.
std::string FindDelimitedValue(std::string_view text, char separator, std::string_view name)
{
    rtl::TStringList entries;
    SplitDelimitedText(text, separator, entries);
    for (const std::string& entry : entries)
        if (StripDoubleQuotes(SplitNameValue(entry, "=", true)) == name)
            return SplitNameValue(entry, "=", false);
    return std::string();
}

// result receives zero-based line numbers as text. A line without an equals sign has an empty
// value and never matches.
void FindValueIndexesContaining(const rtl::TStringList& lines, std::string_view text, rtl::TStringList& result)
{
    const std::string wanted = rtl::UpperCase(text);
    for (int i = 0; i < lines.Count(); ++i)
        if (containsUpper(rtl::UpperCase(SplitNameValue(lines[i], "=", false)), wanted))
            result.Add(rtl::IntToStr(i));
}

std::string EnumNameWithoutPrefix(std::span<const std::string_view> names, int ordinal)
{
    if (ordinal < 0 || ordinal > 21 || static_cast<size_t>(ordinal) >= names.size())
        return std::string();
    const std::string_view name = names[static_cast<size_t>(ordinal)];
    return name.size() > 2 ? std::string(name.substr(2)) : std::string();
}

// Slashes and colons are replaced too, so pass a single name, not a whole path.
std::string ReplaceInvalidPathChars(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos)
            c = '_';
    return out;
}

bool HasNoCharFromSet(std::string_view text, std::string_view set)
{
    return text.find_first_of(set) == std::string_view::npos;
}

std::string LocaliseDecimalSeparator(std::string_view number)
{
    std::string out(number);
    const char separator = rtl::FormatSettings().DecimalSeparator;
    const char foreign = separator == ',' ? '.' : separator == '.' ? ',' : '\0';
    if (foreign != '\0') {
        // With a comma as the separator, 3.5 becomes 3,5; only the first dot is changed.
        const size_t p = out.find(foreign);
        if (p != std::string::npos)
            out[p] = separator;
    }
    return out;
}

double TextToFloatDef(std::string_view text, double def)
{
    return rtl::StrToFloatDef(text, def, rtl::FormatSettings());
}
