#pragma once
// The part cross-reference file as its readers see it: one line per key, the key before the first
// "=", the part file after it up to the first "|", and the configuration after that "|". Keys are
// matched without regard to case and the first line of a key counts. The model builder's STEP
// conversion appends its lines to the same file.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "rtl/StringList.h"

// The default extension of the file.
inline constexpr const char* kPartXrefExtension = ".xrf";

struct XrefEntry {
    int Line = -1;          // index of the line in the file
    std::string Value;      // everything after the first "="
    std::string PartFile;   // the value up to its first "|"
    std::string Config;     // the value after its first "|"; empty for the default configuration
};

// A part file as written in the file, split on "\" and "/" alike.
struct XrefPartFileParts {
    std::string Folder;  // with its trailing delimiter; empty for a bare name
    std::string Name;    // without folder and extension
    std::string Ext;     // with its ".", empty when none
};
XrefPartFileParts SplitXrefPartFile(std::string_view partFile);

// The lines of a cross-reference file with an index of their keys, so that a lookup costs the same
// for any size of file and finds the line a scan from the top would find first. A line without "="
// has no key.
class PartXrefFile {
public:
    PartXrefFile() = default;
    explicit PartXrefFile(rtl::TStringList lines);

    // The lines of the file, replacing what was held; False, with no lines, when it does not exist.
    // EInOutError when it exists but cannot be read.
    bool LoadFromFile(const std::string& fileName);
    const rtl::TStringList& Lines() const { return lines_; }

    // The first line whose key equals the given one, letter case ignored; -1 when none.
    int IndexOfKey(std::string_view key) const;
    // The key's entry; none when no line has the key or the value after "=" is empty.
    std::optional<XrefEntry> Lookup(std::string_view key) const;

    // Edits that keep the index: a line replaced, or appended (its index returned). The encoding the
    // lines were loaded in stays for writing them back.
    void SetLine(int index, std::string_view line);
    int AddLine(std::string_view line);

private:
    void buildIndex();

    rtl::TStringList lines_;
    std::unordered_map<std::string, int> firstLineOfKey_;
};

// Appends lines after the existing ones, unsorted and with duplicates left in place; the file keeps its
// encoding, a new file is UTF-8. The file is replaced by rename, so a failure leaves it as it was.
// EInOutError when it cannot be read or written, or is write-protected.
void AppendXrefLines(const std::string& fileName, const rtl::TStringList& lines);
