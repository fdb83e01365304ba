/*
 * Keeps lines and their attached objects in two parallel vectors, entry i of one belonging to
 * entry i of the other, so insertions, removals and reorderings are done on both. Additions end in
 * AddObject, which in sorted mode asks Find for the place and applies the duplicates rule. The
 * text readers clear the list and feed Add, so what they read is sorted and filtered the same way.
 * CompareStrings carries the case rule into searching, sorting and name lookup alike.
 */
#include "rtl/StringList.h"

#include <algorithm>
#include <numeric>

#include "rtl/Exception.h"
#include "rtl/Strings.h"

namespace rtl {

// With a double quote as the quote character, a"b becomes "a""b"; setDelimitedText turns the pair
// back into one.
std::string QuotedStr(std::string_view s, char quote)
{
    std::string out(1, quote);
    for (const char c : s) {
        out += c;
        if (c == quote)
            out += quote;
    }
    out += quote;
    return out;
}

// Accepts 0 to Count() - 1, so the -1 that IndexOf returns for a missing line is refused.
void TStringList::checkIndex(int index) const
{
    if (index < 0 || index >= Count())
        ThrowListIndexError(index);
}

void TStringList::checkUnsorted() const
{
    if (sorted_)
        throw EListError("Operation not allowed on sorted list");
}

// Decides both order and equality. The binary search works only if the lines were sorted under the
// same case rule.
int TStringList::CompareStrings(std::string_view a, std::string_view b) const
{
    return caseSensitive_ ? CompareStr(a, b) : CompareText(a, b);
}

// The reference points into the vector, so adding, deleting or sorting lines can invalidate it.
const std::string& TStringList::Get(int index) const
{
    checkIndex(index);
    return strings_[static_cast<size_t>(index)];
}

// Replaces the string alone; the object attached to the line stays.
void TStringList::Put(int index, std::string_view s)
{
    checkUnsorted();
    checkIndex(index);
    strings_[static_cast<size_t>(index)] = std::string(s);
}

std::any& TStringList::Objects(int index)
{
    checkIndex(index);
    return objects_[static_cast<size_t>(index)];
}

const std::any& TStringList::Objects(int index) const
{
    checkIndex(index);
    return objects_[static_cast<size_t>(index)];
}

void TStringList::PutObject(int index, std::any object)
{
    checkIndex(index);
    objects_[static_cast<size_t>(index)] = std::move(object);
}

int TStringList::Add(std::string_view s)
{
    return AddObject(s, std::any());
}

int TStringList::AddObject(std::string_view s, std::any object)
{
    // The end is the place for an unsorted list, where the duplicates rule has no effect. In
    // sorted mode Find overwrites it with the match or the insertion point, so an accepted
    // duplicate goes in front of its equals.
    int index = Count();
    if (sorted_) {
        if (Find(s, index)) {
            // The existing line keeps its own object; the one passed in is dropped.
            if (duplicates_ == dupIgnore)
                return index;
            if (duplicates_ == dupError)
                throw EListError("String list does not allow duplicates");
        }
    }
    strings_.insert(strings_.begin() + index, std::string(s));
    objects_.insert(objects_.begin() + index, std::move(object));
    return index;
}

void TStringList::AddStrings(const TStringList& other)
{
    for (int i = 0; i < other.Count(); ++i)
        AddObject(other.strings_[static_cast<size_t>(i)], other.objects_[static_cast<size_t>(i)]);
}

void TStringList::Insert(int index, std::string_view s)
{
    InsertObject(index, s, std::any());
}

void TStringList::InsertObject(int index, std::string_view s, std::any object)
{
    checkUnsorted();
    // Count() itself is allowed here and appends, which checkIndex would refuse.
    if (index < 0 || index > Count())
        ThrowListIndexError(index);
    strings_.insert(strings_.begin() + index, std::string(s));
    objects_.insert(objects_.begin() + index, std::move(object));
}

void TStringList::Delete(int index)
{
    checkIndex(index);
    strings_.erase(strings_.begin() + index);
    objects_.erase(objects_.begin() + index);
}

void TStringList::Exchange(int index1, int index2)
{
    // Both indexes are checked before either vector changes.
    checkIndex(index1);
    checkIndex(index2);
    std::swap(strings_[static_cast<size_t>(index1)], strings_[static_cast<size_t>(index2)]);
    std::swap(objects_[static_cast<size_t>(index1)], objects_[static_cast<size_t>(index2)]);
}

// newIndex is the line's final position, counted after its removal: with a, b, c, d, Move(0, 2)
// gives b, c, a, d. The last valid index therefore moves a line to the very end.
void TStringList::Move(int curIndex, int newIndex)
{
    if (curIndex == newIndex)
        return;
    checkIndex(curIndex);
    checkIndex(newIndex);
    std::string s = std::move(strings_[static_cast<size_t>(curIndex)]);
    std::any o = std::move(objects_[static_cast<size_t>(curIndex)]);
    strings_.erase(strings_.begin() + curIndex);
    objects_.erase(objects_.begin() + curIndex);
    strings_.insert(strings_.begin() + newIndex, std::move(s));
    objects_.insert(objects_.begin() + newIndex, std::move(o));
}

void TStringList::Clear()
{
    strings_.clear();
    objects_.clear();
}

// Needs lines ordered by CompareStrings. Without a match, lo ends at the first greater line: b in
// a, c gives index 1. With a, b, b, c and duplicates accepted, the probe at 1 matches, hi becomes
// 0, the probe at 0 sets lo to 1, and index 1 is the first b.
bool TStringList::Find(std::string_view s, int& index) const
{
    // Binary search; with duplicates accepted it settles on the first equal line.
    bool found = false;
    int lo = 0, hi = Count() - 1;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        const int c = CompareStrings(strings_[static_cast<size_t>(mid)], s);
        if (c < 0) {
            lo = mid + 1;
        } else {
            hi = mid - 1;
            if (c == 0) {
                found = true;
                // hi is already below mid, so this ends the loop with index at the match.
                if (duplicates_ != dupAccept)
                    lo = mid;
            }
        }
    }
    index = lo;
    return found;
}

// Starts at the line Find reports and walks both ways while lines stay equal, skipping except.
// SetValue calls it before deleting anything.
bool TStringList::equalsAnotherLine(std::string_view s, int except) const
{
    int at = 0;
    if (!Find(s, at))
        return false;
    // Equal lines stand together in a sorted list; the search may settle on any of them.
    for (int k = at; k >= 0 && CompareStrings(strings_[static_cast<size_t>(k)], s) == 0; --k)
        if (k != except)
            return true;
    for (int k = at + 1; k < Count() && CompareStrings(strings_[static_cast<size_t>(k)], s) == 0; ++k)
        if (k != except)
            return true;
    return false;
}

int TStringList::IndexOf(std::string_view s) const
{
    // The binary search may report any of several equal lines unless duplicates are accepted; the
    // scan below finds the first.
    if (sorted_) {
        int index = 0;
        return Find(s, index) ? index : -1;
    }
    for (int i = 0; i < Count(); ++i)
        if (CompareStrings(strings_[static_cast<size_t>(i)], s) == 0)
            return i;
    return -1;
}

// Sorts a list of indexes while the lines stay in place, so compare sees an unchanged list at
// every call. Lines c, a, b give the order 1, 2, 0, and the lines are then moved out in that
// order. Equal lines keep their relative order. If compare throws, nothing has moved yet. compare
// must be a consistent ordering, as std::stable_sort requires.
void TStringList::CustomSort(const std::function<int(const TStringList&, int, int)>& compare)
{
    std::vector<size_t> order(strings_.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return compare(*this, static_cast<int>(a), static_cast<int>(b)) < 0;
    });
    std::vector<std::string> strings;
    std::vector<std::any> objects;
    // Reserving first means no allocation can fail once lines are being moved out.
    strings.reserve(order.size());
    objects.reserve(order.size());
    for (const size_t i : order) {
        strings.push_back(std::move(strings_[i]));
        objects.push_back(std::move(objects_[i]));
    }
    strings_ = std::move(strings);
    objects_ = std::move(objects);
}

void TStringList::Sort()
{
    CustomSort([](const TStringList& list, int a, int b) {
        return list.CompareStrings(list.strings_[static_cast<size_t>(a)], list.strings_[static_cast<size_t>(b)]);
    });
}

// Turning the mode on sorts the lines but removes no duplicates already there; turning it off
// leaves the order as it is.
void TStringList::SetSorted(bool value)
{
    if (value && !sorted_)
        Sort();
    sorted_ = value;
}

void TStringList::SetCaseSensitive(bool value)
{
    caseSensitive_ = value;
    // The two rules order lines differently: B comes before a by bytes, but after it when case is
    // ignored. Find would miss lines without a new sort.
    if (sorted_)
        Sort();
}

std::string TStringList::Names(int index) const
{
    const std::string& s = Get(index);
    const size_t p = s.find(nameValueSeparator_);
    return p == std::string::npos ? std::string() : s.substr(0, p);
}

std::string TStringList::ValueFromIndex(int index) const
{
    const std::string& s = Get(index);
    const size_t p = s.find(nameValueSeparator_);
    // For a=b=c the value is b=c. A separator at the very end gives an empty value, as substr
    // accepts a start equal to the size.
    return p == std::string::npos ? std::string() : s.substr(p + 1);
}

// Scans even a sorted list, comparing just the part before the separator. Lines without a
// separator are passed over, so an empty name matches a line such as =x but not a plain one.
int TStringList::IndexOfName(std::string_view name) const
{
    for (int i = 0; i < Count(); ++i) {
        const std::string& s = strings_[static_cast<size_t>(i)];
        const size_t p = s.find(nameValueSeparator_);
        if (p != std::string::npos && CompareStrings(std::string_view(s).substr(0, p), name) == 0)
            return i;
    }
    return -1;
}

// A missing name and a name with an empty value give the same result.
std::string TStringList::Values(std::string_view name) const
{
    const int i = IndexOfName(name);
    return i < 0 ? std::string() : ValueFromIndex(i);
}

void TStringList::SetValue(std::string_view name, std::string_view value)
{
    const int i = IndexOfName(name);
    if (value.empty()) {
        if (i >= 0)
            Delete(i);
        return;
    }
    const std::string line = std::string(name) + nameValueSeparator_ + std::string(value);
    if (i < 0) {
        Add(line);
    } else if (sorted_) {
        // A sorted list keeps its order: re-add the changed line. A line the duplicates rule would
        // refuse is refused before anything changes.
        if (duplicates_ == dupError && equalsAnotherLine(line, i))
            throw EListError("String list does not allow duplicates");
        // Taken out before Delete destroys it, so that it can follow the changed line to its new
        // place.
        std::any o = objects_[static_cast<size_t>(i)];
        Delete(i);
        // The old line is gone by now, so it cannot count as a duplicate of the new one.
        AddObject(line, std::move(o));
    } else {
        Put(i, line);
    }
}

std::string TStringList::Text() const
{
    std::string out;
    for (const auto& s : strings_) {
        out += s;
        out += lineBreak_;
    }
    return out;
}

// Splits at any of the three breaks, whatever lineBreak_ holds. A break at the end adds no line:
// a, LF gives one line, and a, LF, LF gives a and an empty line. text must not view a line of this
// list, since Clear runs before it is read.
void TStringList::SetText(std::string_view text)
{
    Clear();
    size_t start = 0;
    while (start < text.size()) {
        size_t end = start;
        while (end < text.size() && text[end] != '\r' && text[end] != '\n')
            ++end;
        Add(text.substr(start, end - start));
        // Testing CR before LF takes the pair as one break.
        if (end < text.size() && text[end] == '\r')
            ++end;
        if (end < text.size() && text[end] == '\n')
            ++end;
        start = end;
    }
}

std::string TStringList::delimitedText(char delimiter, char quote, bool strict) const
{
    // An empty list gives an empty text, so a single empty line is written as two quotes to tell
    // them apart.
    if (Count() == 1 && strings_[0].empty())
        return std::string(2, quote);
    std::string out;
    for (size_t i = 0; i < strings_.size(); ++i) {
        const std::string& s = strings_[i];
        // Outside strict mode blanks separate lines, so an empty line between blank delimiters would
        // vanish unless quoted.
        const bool blankDelimiter = !strict && static_cast<unsigned char>(delimiter) <= ' ';
        // Outside strict mode a b is written in quotes, since the blank would split it on reading;
        // in strict mode it stays bare.
        const bool needsQuotes = (s.empty() && blankDelimiter) || std::any_of(s.begin(), s.end(), [&](char c) {
            return c == quote || c == delimiter || (!strict && static_cast<unsigned char>(c) <= ' ');
        });
        if (i > 0)
            out += delimiter;
        out += needsQuotes ? QuotedStr(s, quote) : s;
    }
    return out;
}

// Reads fields in a loop, each quoted or bare, then steps over at most one delimiter. Outside
// strict mode blanks separate too: x "y,z",w gives x then y,z then w. Like SetText, it clears
// first, so text must not view a line of this list.
void TStringList::setDelimitedText(std::string_view text, char delimiter, char quote, bool strict)
{
    Clear();
    // The text ends at its first NUL, as the class library reads it; past that point no rule below
    // would consume a byte.
    text = text.substr(0, text.find('\0'));
    auto isBlank = [](char c) { return c != '\0' && static_cast<unsigned char>(c) <= ' '; };
    size_t p = 0;
    const size_t n = text.size();
    if (!strict)
        while (p < n && isBlank(text[p]))
            ++p;
    while (p < n) {
        std::string field;
        if (text[p] == quote) {
            ++p;
            // Two quotes in a row stand for one inside the field, and a single one closes it. A
            // quote left open takes the rest of the text.
            while (p < n) {
                if (text[p] == quote) {
                    if (p + 1 < n && text[p + 1] == quote) {
                        field += quote;
                        p += 2;
                        continue;
                    }
                    ++p;
                    break;
                }
                field += text[p++];
            }
        } else {
            const size_t start = p;
            while (p < n && text[p] != delimiter && (strict || static_cast<unsigned char>(text[p]) > ' '))
                ++p;
            field.assign(text.substr(start, p - start));
        }
        Add(field);
        if (!strict)
            while (p < n && isBlank(text[p]))
                ++p;
        if (p < n && text[p] == delimiter) {
            // A delimiter as the last byte means one more empty field, which the loop would not
            // reach: a, gives a and an empty line.
            if (p + 1 == n)
                Add("");
            ++p;
            if (!strict)
                while (p < n && isBlank(text[p]))
                    ++p;
        }
    }
}

// Fixed to comma and double quote, whatever delimiter, quote character or strict mode the list is
// set to.
std::string TStringList::CommaText() const
{
    return delimitedText(',', '"', false);
}

void TStringList::SetCommaText(std::string_view text)
{
    setDelimitedText(text, ',', '"', false);
}

std::string TStringList::DelimitedText() const
{
    return delimitedText(delimiter_, quoteChar_, strictDelimiter_);
}

void TStringList::SetDelimitedText(std::string_view text)
{
    setDelimitedText(text, delimiter_, quoteChar_, strictDelimiter_);
}

void TStringList::LoadFromFile(const std::filesystem::path& path)
{
    // The file is read before SetText clears the list, so a failed read that throws leaves the old
    // lines in place.
    TextFileContent content = ReadTextFile(path);
    SetText(content.text);
    encoding_ = content.encoding;
}

void TStringList::SaveToFile(const std::filesystem::path& path) const
{
    WriteFileAtomic(path, EncodeText(Text(), encoding_));
}

}  // namespace rtl
