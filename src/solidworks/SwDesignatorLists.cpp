#include "solidworks/SwDesignatorLists.h"

#include <string_view>

#include "rtl/Strings.h"

namespace {

// The leftover of a designator after its prefix is read up to this many characters.
constexpr std::size_t kRemainderLength = 999;

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

int sign(int value)
{
    return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

std::size_t digitRunEnd(std::string_view text, std::size_t from)
{
    while (from < text.size() && isDigit(text[from]))
        ++from;
    return from;
}

// Decimal digit runs compared by value; any length (leading zeros do not count, an empty run is 0).
int compareNumbers(std::string_view a, std::string_view b)
{
    auto significant = [](std::string_view digits) {
        const std::size_t first = digits.find_first_not_of('0');
        return first == std::string_view::npos ? std::string_view{} : digits.substr(first);
    };
    a = significant(a);
    b = significant(b);
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return sign(a.compare(b));
}

struct DesignatorPieces {
    std::string_view Prefix;
    std::string_view Number;
    std::string_view Rest;
};

DesignatorPieces splitDesignator(std::string_view designator)
{
    std::size_t prefixEnd = 0;
    while (prefixEnd < designator.size() && !isDigit(designator[prefixEnd]))
        ++prefixEnd;
    const std::string_view remainder = designator.substr(prefixEnd, kRemainderLength);
    const std::size_t numberEnd = digitRunEnd(remainder, 0);
    return {designator.substr(0, prefixEnd), remainder.substr(0, numberEnd), remainder.substr(numberEnd)};
}

// The start of the trailing run of digits (the designator's length when it ends in a non-digit).
std::size_t trailingNumberStart(std::string_view designator)
{
    std::size_t start = designator.size();
    while (start > 0 && isDigit(designator[start - 1]))
        --start;
    return start;
}

}  // namespace

int CompareDesignators(const std::string& first, const std::string& second)
{
    const DesignatorPieces a = splitDesignator(first);
    const DesignatorPieces b = splitDesignator(second);
    if (const int prefix = sign(a.Prefix.compare(b.Prefix)))
        return prefix;
    if (const int number = compareNumbers(a.Number, b.Number))
        return number;
    return sign(a.Rest.compare(b.Rest));
}

void SortDesignatorList(rtl::TStringList& list)
{
    const int count = list.Count();
    for (int i = 0; i < count; ++i) {
        for (int j = i + 1; j < count; ++j) {
            if (CompareDesignators(list[i], list[j]) > 0)
                list.Exchange(i, j);
        }
    }
}

std::string IncrementDesignator(const std::string& designator)
{
    const std::size_t start = trailingNumberStart(designator);
    if (start == designator.size())
        return designator;
    // Decimal addition on the digits keeps numbers of any length exact.
    const std::size_t firstSignificant = designator.find_first_not_of('0', start);
    std::string digits = firstSignificant == std::string::npos ? "0" : designator.substr(firstSignificant);
    std::size_t position = digits.size();
    while (position > 0 && digits[position - 1] == '9')
        digits[--position] = '0';
    if (position == 0)
        digits.insert(digits.begin(), '1');
    else
        ++digits[position - 1];
    return designator.substr(0, start) + digits;
}

std::string CompressDesignatorList(rtl::TStringList& list, const std::string& separator)
{
    if (list.Empty())
        return {};
    if (list.Count() == 1)
        return list[0];
    SortDesignatorList(list);

    // Empty entries are passed over wherever they stand (they sort first), so the text starts at the
    // first entry with content and a run is open while the previous entry is not the last one written.
    int first = 0;
    while (first < list.Count() - 1 && list[first].empty())
        ++first;
    std::string result = list[first];
    int previous = first;
    int lastWritten = first;
    for (int i = first + 1; i < list.Count(); ++i) {
        const std::string& entry = list[i];
        if (entry.empty())
            continue;
        const bool numbered = trailingNumberStart(entry) < entry.size();
        if (numbered && rtl::SameText(entry, IncrementDesignator(list[previous]))) {
            // A run continues; it is written out only when the list ends with it.
            if (i == list.Count() - 1) {
                result += "-" + entry;
                lastWritten = i;
            }
        } else {
            if (lastWritten < previous)
                result += "-" + list[previous];
            result += separator + entry;
            lastWritten = i;
        }
        previous = i;
    }
    return result;
}

std::string JoinDesignatorList(const rtl::TStringList& list)
{
    std::string result;
    for (int i = 0; i < list.Count(); ++i) {
        if (i > 0)
            result += ' ';
        result += list[i];
    }
    return result;
}
