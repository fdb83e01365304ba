/*
 * Tests looking up a key in a cross-reference file, splitting the part path found there and
 * appending lines to such a file. A lookup yields the line number and the value divided at its
 * first bar into part file and configuration. The indexed lookup is also compared with a plain
 * scan over the same random lines. The file tests write raw bytes first and then check the decoded
 * text, the bytes left on disk, or both the result and the exception of a refused write.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "footprint_data/PartXrefFile.h"
#include "rtl/Exception.h"
#include "rtl/TextFile.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

rtl::TStringList linesOf(std::initializer_list<const char*> lines)
{
    rtl::TStringList l;
    for (const char* s : lines)
        l.Add(s);
    return l;
}

// Binary mode keeps carriage returns and encoding marks as they are on disk, which the byte
// comparisons depend on.
std::string bytesOf(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The lookup as a linear scan from the top, by the string list's own name search.
std::optional<XrefEntry> scanLookup(const rtl::TStringList& lines, std::string_view key)
{
    const int i = lines.IndexOfName(key);
    // A key whose first line has nothing after the equals sign counts as not found, even if a
    // later line with the same key has a value.
    if (i < 0 || lines.ValueFromIndex(i).empty())
        return std::nullopt;
    XrefEntry e;
    e.Line = i;
    e.Value = lines.ValueFromIndex(i);
    const size_t bar = e.Value.find('|');
    // Without a bar, bar is npos and this takes the whole value as the part file.
    e.PartFile = e.Value.substr(0, bar);
    e.Config = bar == std::string::npos ? "" : e.Value.substr(bar + 1);
    return e;
}

}  // namespace

TEST(PartXrefFile, LookupTakesTheFirstLineOfAKeyInAnyCase)
{
    // The expected line numbers below count these entries from 0, blank and keyless lines
    // included, so inserting a line shifts them.
    const PartXrefFile xref(linesOf({
        "R0603=C:\\Parts\\r0603.sldprt|Default",
        "C0805=c0805.sldprt",
        "SOT23=first.sldprt",
        "NOPART=|",
        "EMPTY=",
        "SOT23",  // no "=": not a key
        "sot23=second.sldprt",
        "K=a=b",
        "",
    }));
    struct Case {
        const char* key;
        int line;  // -1: no entry
        const char* partFile;
        const char* config;
    };
    const Case cases[] = {
        {"r0603", 0, "C:\\Parts\\r0603.sldprt", "Default"},
        {"C0805", 1, "c0805.sldprt", ""},
        {"sot23", 2, "first.sldprt", ""},
        {"NoPart", 3, "", ""},  // a key without part: the readers reject its empty part file
        {"EMPTY", -1, "", ""},
        {"K", 7, "a=b", ""},
        {"", -1, "", ""},
        {"MISSING", -1, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const auto entry = xref.Lookup(c.key);
        ASSERT_EQ(entry.has_value(), c.line >= 0);
        // The cases without an entry end here, since an empty optional must not be dereferenced.
        if (!entry)
            continue;
        EXPECT_EQ(entry->Line, c.line);
        EXPECT_EQ(entry->PartFile, c.partFile);
        EXPECT_EQ(entry->Config, c.config);
    }
    // EMPTY has a line, and IndexOfKey finds it, although Lookup reports no entry because its
    // value is empty.
    EXPECT_EQ(xref.IndexOfKey("EMPTY"), 4);
}

TEST(PartXrefFile, SplitsPartFilesOnEitherDelimiter)
{
    // The folder ends with the last slash or backslash, and the extension starts at the last dot
    // after it. So sub.assy keeps its inner dot, and the dot in Parts.v2 does not give noext an
    // extension.
    const std::tuple<const char*, const char*, const char*, const char*> cases[] = {
        {"C:\\Parts\\Passives\\r0603.sldprt", "C:\\Parts\\Passives\\", "r0603", ".sldprt"},
        {"/parts/v1.2/sub.assy.SLDASM", "/parts/v1.2/", "sub.assy", ".SLDASM"},
        {"r0603.sldprt", "", "r0603", ".sldprt"},
        {"C:\\Parts.v2\\noext", "C:\\Parts.v2\\", "noext", ""},
    };
    for (const auto& [file, folder, name, ext] : cases) {
        const XrefPartFileParts p = SplitXrefPartFile(file);
        EXPECT_EQ(p.Folder, folder) << file;
        EXPECT_EQ(p.Name, name) << file;
        EXPECT_EQ(p.Ext, ext) << file;
    }
}

TEST(PartXrefFile, IndexedLookupFindsWhatTheScanFinds)
{
    std::mt19937 rng(41);
    const char* parts[] = {"a.sldprt", "B.SLDASM|Cfg", "|", "", "x=y|z", "C:\\p\\c.sldprt|"};
    for (int round = 0; round < 20; ++round) {
        rtl::TStringList lines;
        for (int i = 0; i < 200; ++i) {
            // With 200 lines and 60 possible keys most keys occur more than once, in either case,
            // so the first-line rule is put to the test.
            std::string key = "K" + std::to_string(rng() % 60);
            if (rng() % 2)
                key[0] = 'k';
            switch (rng() % 10) {
            case 0: lines.Add(key); break;  // no "="
            case 1: lines.Add(""); break;
            default: lines.Add(key + "=" + parts[rng() % std::size(parts)]); break;
            }
        }
        const PartXrefFile xref(lines);
        // Keys K60 to K69 are never generated, so the last ten lookups must miss in both ways of
        // searching.
        for (int k = 0; k < 70; ++k) {
            const std::string key = (k % 2 ? "k" : "K") + std::to_string(k);
            const auto indexed = xref.Lookup(key);
            const auto scanned = scanLookup(lines, key);
            ASSERT_EQ(indexed.has_value(), scanned.has_value()) << key;
            if (indexed) {
                EXPECT_EQ(indexed->Line, scanned->Line);
                EXPECT_EQ(indexed->PartFile, scanned->PartFile);
                EXPECT_EQ(indexed->Config, scanned->Config);
            }
        }
    }
}

TEST(PartXrefFile, ReadsWindowsFilesAndMissingOnes)
{
    const test_support::TempFolder temp("vantrel-xref");
    const fs::path file = temp.Path() / "parts.xrf";
    // Windows-1252 "ü", CR LF, Windows paths with configurations.
    std::ofstream(file, std::ios::binary) << "Gr\xFCn=C:\\Parts\\Gr\xFCn.sldprt|Big\r\n"
                                             "R0603=C:\\Parts\\Passives\\r0603.sldprt|Default\r\n";
    // The stream above is a temporary that is closed at the end of its statement, so the bytes are
    // on disk before the file is loaded.
    PartXrefFile xref;
    ASSERT_TRUE(xref.LoadFromFile(file.string()));
    const auto green = xref.Lookup("GR\xC3\x9CN");  // "GRÜN"
    ASSERT_FALSE(green.has_value()) << "case folding is ASCII only";
    // The file holds one Windows-1252 byte for the letter, but keys and values are UTF-8 once
    // loaded, so the lookup has to use the two-byte form.
    const auto entry = xref.Lookup("Gr\xC3\xBCn");
    ASSERT_TRUE(entry.has_value());
    EXPECT_EQ(entry->PartFile, "C:\\Parts\\Gr\xC3\xBCn.sldprt");
    EXPECT_EQ(entry->Config, "Big");
    const XrefPartFileParts p = SplitXrefPartFile(xref.Lookup("r0603")->PartFile);
    EXPECT_EQ(p.Folder, "C:\\Parts\\Passives\\");
    EXPECT_EQ(p.Name, "r0603");
    EXPECT_EQ(p.Ext, ".sldprt");

    // A failed load also drops the lines of the file loaded before, which is why R0603 is no
    // longer found.
    EXPECT_FALSE(xref.LoadFromFile((temp.Path() / "missing.xrf").string()));
    EXPECT_EQ(xref.Lines().Count(), 0);
    EXPECT_FALSE(xref.Lookup("R0603").has_value());
}

TEST(PartXrefFile, AppendKeepsLinesDuplicatesAndEncoding)
{
    const test_support::TempFolder temp("vantrel-xref-append");
    const fs::path file = temp.Path() / "parts.xrf";
    std::ofstream(file, std::ios::binary) << "\xEF\xBB\xBFZ=z.sldprt\r\nA=a.sldprt\r\n";
    // The key A is already in the file with another part; appending neither replaces that line nor
    // skips the new one, and the lines are not sorted.
    const rtl::TStringList added = linesOf({"A=other.sldprt", "B=b.sldprt"});
    AppendXrefLines(file.string(), added);
    EXPECT_EQ(bytesOf(file), "\xEF\xBB\xBFZ=z.sldprt\r\nA=a.sldprt\r\nA=other.sldprt\r\nB=b.sldprt\r\n");

    // For a file that does not exist yet the lines are written without an encoding mark.
    const fs::path fresh = temp.Path() / "new.xrf";
    AppendXrefLines(fresh.string(), added);
    EXPECT_EQ(bytesOf(fresh), "A=other.sldprt\r\nB=b.sldprt\r\n");

    // With the write permission taken away from everyone the append must throw and leave the bytes
    // as they were.
    fs::permissions(file, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    const std::string before = bytesOf(file);
    EXPECT_THROW(AppendXrefLines(file.string(), added), rtl::EInOutError);
    EXPECT_EQ(bytesOf(file), before);
}
