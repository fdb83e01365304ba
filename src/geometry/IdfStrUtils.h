#pragma once
// The string list that holds the lines of an IDF file, and the small text routines the rest of the
// system shares: Boolean and side texts, CSV quoting, field extraction, name=value splitting,
// enumeration names, file-name cleaning, decimal separators and the natural sort of designators.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "rtl/StringList.h"

class TSearchStringList : public rtl::TStringList {
public:
    TSearchStringList() = default;

    // One line: every value but the last followed by FTabbedWidth - (length div 8) tabs, then the last.
    void AddTabbed(const std::vector<std::string>& values);
    // One line: every value but the last padded with blanks to FPadWidth characters (an empty value
    // stays empty), then the last.
    void AddPadded(const std::vector<std::string>& values);
    // Turns every blank-separated IDF line into comma-separated quoted fields; blank lines go.
    void DelimitStrings();

    // Forward search, without regard to case, for the first line containing the text; -1 when no
    // further line holds it. A negative start counts as 0.
    int FindFirst(std::string_view searchStr);
    int FindAfter(std::string_view searchStr, int startPos);
    int FindNext();

    int FSearchIndex = 0;        // next line a forward search examines
    std::string FSearchString;   // upper-cased text being searched for
    int FPadWidth = 32;
    int FTabbedWidth = 3;
};

std::string BooleanText(bool value);
std::string TopOrBottomText(bool isTop);

// In double quotes when the text holds a comma or a blank or is empty.
std::string QuoteCsvField(std::string_view text);
// Drops one leading and one trailing double quote, each only when present.
std::string StripDoubleQuotes(std::string_view text);
std::string RemoveAllSubstrings(std::string_view text, std::string_view substring);

// The n-th field (from 1); consecutive separators give empty fields, a text ending in a separator has
// no field after it.
std::string GetDelimitedField(std::string_view text, int n, char separator, bool upper);
// Adds every field of the text to the list; an empty text adds nothing.
void SplitDelimitedText(std::string_view text, char separator, rtl::TStringList& list);
// Left: the text before the first separator (all of it when there is none). Right: the text after the
// separator's first character (empty when there is none).
std::string SplitNameValue(std::string_view text, std::string_view separator, bool left);
// The value of the first NAME=VALUE entry whose unquoted name equals the name (case-sensitive).
std::string FindDelimitedValue(std::string_view text, char separator, std::string_view name);
// Adds the index, as decimal text, of every name=value line whose value holds the text (any case).
void FindValueIndexesContaining(const rtl::TStringList& lines, std::string_view text, rtl::TStringList& result);

// The enumerator's name without its two-letter prefix (etLine gives Line), from the enumeration's name
// table; empty for an ordinal below 0, above 21 or beyond the table.
std::string EnumNameWithoutPrefix(std::span<const std::string_view> names, int ordinal);

// Each of \ / : * ? " < > | becomes "_".
std::string ReplaceInvalidPathChars(std::string_view text);
bool HasNoCharFromSet(std::string_view text, std::string_view set);

// Swaps the first "." for "," when the user's decimal separator is ",", or the first "," for "." when
// it is "."; only that one character changes.
std::string LocaliseDecimalSeparator(std::string_view number);
// The text read with the user's decimal separator; the default when empty or unreadable.
double TextToFloatDef(std::string_view text, double def);

// Natural order: prefix before the first digit (by character code), then the number's value, then the
// rest (by character code). R2 < R10, C1A < C1B, U09 == U9.
int CompareAlphaNumeric(std::string_view a, std::string_view b);
// Sorts in place by CompareAlphaNumeric, leaving the list unsorted-mode. Starts from the list's default
// order and gives exactly the order, ties included, that a selection-exchange pass over it would give.
void SortAlphaNumeric(rtl::TStringList& list);
