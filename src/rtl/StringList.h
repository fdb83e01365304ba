#pragma once
// An ordered list of strings with objects attached to lines, as the class library's string list
// behaves: optional sorted mode with a duplicates rule, case-insensitive lookup by default,
// name=value access split at the first separator, comma and delimited texts with quoting.
#include <any>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "rtl/TextFile.h"

namespace rtl {

enum TDuplicates { dupIgnore, dupAccept, dupError };

class TStringList {
public:
    TStringList() = default;
    virtual ~TStringList() = default;
    TStringList(const TStringList&) = default;
    TStringList& operator=(const TStringList&) = default;
    TStringList(TStringList&&) = default;
    TStringList& operator=(TStringList&&) = default;

    int Count() const { return static_cast<int>(strings_.size()); }
    bool Empty() const { return strings_.empty(); }
    const std::string& Get(int index) const;
    const std::string& operator[](int index) const { return Get(index); }
    void Put(int index, std::string_view s);  // not allowed in sorted mode
    std::any& Objects(int index);
    const std::any& Objects(int index) const;
    void PutObject(int index, std::any object);

    // In sorted mode the string goes to its place and the duplicates rule applies; returns its index
    // (the existing line's index when a duplicate is ignored).
    int Add(std::string_view s);
    int AddObject(std::string_view s, std::any object);
    void AddStrings(const TStringList& other);
    void Insert(int index, std::string_view s);  // not allowed in sorted mode
    void InsertObject(int index, std::string_view s, std::any object);
    void Delete(int index);
    void Exchange(int index1, int index2);
    void Move(int curIndex, int newIndex);
    void Clear();

    int IndexOf(std::string_view s) const;
    // Binary search for sorted lists; index is the match or the insertion point.
    bool Find(std::string_view s, int& index) const;
    void Sort();
    void CustomSort(const std::function<int(const TStringList&, int, int)>& compare);

    bool Sorted() const { return sorted_; }
    void SetSorted(bool value);
    TDuplicates Duplicates() const { return duplicates_; }
    void SetDuplicates(TDuplicates value) { duplicates_ = value; }
    bool CaseSensitive() const { return caseSensitive_; }
    void SetCaseSensitive(bool value);
    char NameValueSeparator() const { return nameValueSeparator_; }
    void SetNameValueSeparator(char c) { nameValueSeparator_ = c; }
    char Delimiter() const { return delimiter_; }
    void SetDelimiter(char c) { delimiter_ = c; }
    char QuoteChar() const { return quoteChar_; }
    void SetQuoteChar(char c) { quoteChar_ = c; }
    bool StrictDelimiter() const { return strictDelimiter_; }
    void SetStrictDelimiter(bool value) { strictDelimiter_ = value; }
    const std::string& LineBreak() const { return lineBreak_; }
    void SetLineBreak(std::string value) { lineBreak_ = std::move(value); }

    // Name and value of a line split at the first separator; a line without one has an empty name
    // and an empty value.
    std::string Names(int index) const;
    std::string ValueFromIndex(int index) const;
    std::string Values(std::string_view name) const;
    // An empty value deletes the line. In a sorted list that refuses duplicates, a changed line equal
    // to another raises EListError and the list stays as it was.
    void SetValue(std::string_view name, std::string_view value);
    int IndexOfName(std::string_view name) const;

    // Every line followed by the line break; reading splits at CR LF, LF or CR. The comma and
    // delimited texts end at a NUL byte.
    std::string Text() const;
    void SetText(std::string_view text);
    std::string CommaText() const;
    void SetCommaText(std::string_view text);
    std::string DelimitedText() const;
    void SetDelimitedText(std::string_view text);

    // Loading remembers the file's encoding (rtl/TextFile.h) and saving writes in it, so a file read
    // and written back keeps its byte-order mark and code page; a list never loaded writes UTF-8.
    void LoadFromFile(const std::filesystem::path& path);
    void SaveToFile(const std::filesystem::path& path) const;
    TextEncoding Encoding() const { return encoding_; }
    void SetEncoding(TextEncoding value) { encoding_ = value; }

    std::vector<std::string>::const_iterator begin() const { return strings_.cbegin(); }
    std::vector<std::string>::const_iterator end() const { return strings_.cend(); }

protected:
    int CompareStrings(std::string_view a, std::string_view b) const;

private:
    void checkIndex(int index) const;
    void checkUnsorted() const;
    // Whether a line other than the one at `except` equals s (sorted mode).
    bool equalsAnotherLine(std::string_view s, int except) const;
    std::string delimitedText(char delimiter, char quote, bool strict) const;
    void setDelimitedText(std::string_view text, char delimiter, char quote, bool strict);

    std::vector<std::string> strings_;
    std::vector<std::any> objects_;
    bool sorted_ = false;
    TDuplicates duplicates_ = dupIgnore;
    bool caseSensitive_ = false;
    char nameValueSeparator_ = '=';
    char delimiter_ = ',';
    char quoteChar_ = '"';
    bool strictDelimiter_ = false;
    std::string lineBreak_ = "\r\n";
    TextEncoding encoding_ = TextEncoding::Utf8;
};

// The text in quote characters, with every quote inside doubled.
std::string QuotedStr(std::string_view s, char quote = '\'');

}  // namespace rtl
