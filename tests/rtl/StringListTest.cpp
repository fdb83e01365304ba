/*
 * Pins down a list of text lines with attached objects: index checks, sorted mode, lookup by line
 * or by name, conversion to and from delimited text, and storage in files. Many tests copy the
 * list into a vector and compare it whole, so order and empty lines count. The encoding tests
 * write raw bytes, load and save them through the list, then inspect the file again, because the
 * list must remember the encoding it found on loading.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "rtl/Exception.h"
#include "rtl/StringList.h"
#include "rtl/TextFile.h"
#include "support/TempFolder.h"

using namespace rtl;

namespace {

std::vector<std::string> items(const TStringList& l)
{
    return {l.begin(), l.end()};
}

}  // namespace

TEST(StringList, IndexErrorsRaise)
{
    TStringList l;
    l.Add("a");
    // The list holds one line, so 1 is already the first index past the end.
    EXPECT_THROW(l.Get(1), EListError);
    EXPECT_THROW(l.Delete(-1), EListError);
    EXPECT_THROW(l.Objects(3), EListError);
    EXPECT_THROW(l.Insert(2, "x"), EListError);
    try {
        l.Get(5);
    } catch (const EListError& e) {
        EXPECT_EQ(e.Message(), "List index out of bounds (5)");
    }
}

TEST(StringList, SortedModeAndDuplicates)
{
    TStringList l;
    l.SetSorted(true);
    EXPECT_EQ(l.Add("b"), 0);
    // "A" sorts before "b" because case is ignored, and Add answers the index where the line
    // landed.
    EXPECT_EQ(l.Add("A"), 0);
    EXPECT_EQ(l.Add("c"), 2);
    EXPECT_EQ(l.Add("B"), 1) << "ignored duplicate answers the existing line";
    EXPECT_EQ(items(l), (std::vector<std::string>{"A", "b", "c"}));
    // A position chosen by the caller could break the order, so a sorted list refuses Insert.
    EXPECT_THROW(l.Insert(0, "x"), EListError);

    l.SetDuplicates(dupError);
    EXPECT_THROW(l.Add("C"), EListError);
    l.SetDuplicates(dupAccept);
    l.Add("C");
    EXPECT_EQ(l.Count(), 4);
    // "c" and "C" now both match and stand at 2 and 3; the lookup answers the first of them.
    EXPECT_EQ(l.IndexOf("c"), 2);

    l.SetCaseSensitive(true);
    EXPECT_EQ(l.IndexOf("a"), -1);
}

TEST(StringList, LookupIgnoresCaseUnlessAsked)
{
    TStringList l;
    l.Add("Alpha");
    l.Add("beta");
    EXPECT_EQ(l.IndexOf("ALPHA"), 0);
    l.SetCaseSensitive(true);
    EXPECT_EQ(l.IndexOf("ALPHA"), -1);
}

TEST(StringList, NameValueAtFirstSeparator)
{
    TStringList l;
    l.Add("R0603=C:\\Parts\\r.sldprt|Default");
    // Only the first '=' splits the line, so a value may contain more of them.
    l.Add("Units=mm=x");
    l.Add("novalue");
    EXPECT_EQ(l.Values("r0603"), "C:\\Parts\\r.sldprt|Default");
    EXPECT_EQ(l.Values("units"), "mm=x");
    // A line without a separator has neither a name nor a value, and both read as empty.
    EXPECT_EQ(l.Names(2), "");
    EXPECT_EQ(l.ValueFromIndex(2), "");
    // The name is matched without regard to case, but the whole line is rewritten, so the caller's
    // spelling replaces the old one.
    l.SetValue("UNITS", "mils");
    EXPECT_EQ(l[1], "UNITS=mils");
    l.SetValue("new", "1");
    EXPECT_EQ(l.Count(), 4);
    // Setting an empty value removes the line instead of leaving "r0603=" behind.
    l.SetValue("r0603", "");
    EXPECT_EQ(l.IndexOfName("R0603"), -1);
}

TEST(StringList, CommaAndDelimitedText)
{
    TStringList l;
    // Outside strict mode blanks separate too, so "f g" becomes two lines, while the blank after
    // the first comma adds none. A doubled quote inside quotes stands for one quote, and two
    // commas in a row enclose an empty line.
    l.SetCommaText("a, \"b c\",\"d\"\"e\",,f g");
    EXPECT_EQ(items(l), (std::vector<std::string>{"a", "b c", "d\"e", "", "f", "g"}));
    EXPECT_EQ(l.CommaText(), "a,\"b c\",\"d\"\"e\",,f,g");

    // A delimiter at the end announces one more line, which is empty.
    l.SetCommaText("x,");
    EXPECT_EQ(items(l), (std::vector<std::string>{"x", ""}));

    l.Clear();
    l.Add("");
    // A single empty line is written as a pair of quotes, otherwise it would look the same as an
    // empty list.
    EXPECT_EQ(l.CommaText(), "\"\"");

    TStringList s;
    s.SetDelimiter('|');
    // In strict mode only the delimiter splits, so "a b" stays one line and is written back
    // without quotes.
    s.SetStrictDelimiter(true);
    s.SetDelimitedText("a b|c|");
    EXPECT_EQ(items(s), (std::vector<std::string>{"a b", "c", ""}));
    EXPECT_EQ(s.DelimitedText(), "a b|c|");

    // A blank delimiter outside strict mode: empty lines are quoted, or they would vanish with the
    // blanks around them.
    TStringList tabs;
    tabs.SetDelimiter('\t');
    for (const char* line : {"", "a", "", "b", ""})
        tabs.Add(line);
    EXPECT_EQ(tabs.DelimitedText(), "\"\"\ta\t\"\"\tb\t\"\"");
    TStringList back;
    back.SetDelimiter('\t');
    back.SetDelimitedText(tabs.DelimitedText());
    EXPECT_EQ(items(back), items(tabs));
}

TEST(StringList, CommaAndDelimitedTextEndAtNul)
{
    TStringList l;
    // The length is passed explicitly because a view made from the bare literal would stop at the
    // NUL. Text that starts with NUL gives no lines at all, not one empty line.
    l.SetCommaText(std::string_view("\0", 1));
    EXPECT_TRUE(l.Empty());
    // The NUL also ends a quoted part that is still open: "b" is kept and everything after it is
    // dropped.
    l.SetCommaText(std::string_view("a,\"b\0c\",d", 10));
    EXPECT_EQ(items(l), (std::vector<std::string>{"a", "b"}));

    TStringList s;
    s.SetDelimiter(';');
    s.SetStrictDelimiter(true);
    s.SetDelimitedText(std::string_view("x;y\0;z", 6));
    EXPECT_EQ(items(s), (std::vector<std::string>{"x", "y"}));
}

TEST(StringList, SetValueRefusedBySortedListChangesNothing)
{
    TStringList l;
    l.SetSorted(true);
    l.SetDuplicates(dupError);
    l.Add("a=1");
    l.Add("b=1");
    l.Add("b=2");
    // The object marks the "a" line so that it can be recognised after its text has changed.
    l.PutObject(0, 7);
    // The first "b" line changed to "b=2" would repeat the second: refused, and nothing is lost.
    EXPECT_THROW(l.SetValue("b", "2"), EListError);
    EXPECT_EQ(items(l), (std::vector<std::string>{"a=1", "b=1", "b=2"}));
    // A change that repeats no other line moves to its place, with its object.
    l.SetValue("a", "c");
    EXPECT_EQ(items(l), (std::vector<std::string>{"a=c", "b=1", "b=2"}));
    EXPECT_EQ(std::any_cast<int>(l.Objects(0)), 7);
    l.SetValue("A", "C");
    EXPECT_EQ(items(l), (std::vector<std::string>{"A=C", "b=1", "b=2"})) << "a line equal to itself replaces itself";
}

TEST(StringList, TextLinesAndObjects)
{
    TStringList l;
    // CRLF, LF and CR each end a line on reading. Writing uses CRLF throughout and also puts one
    // after the last line.
    l.SetText("one\r\ntwo\nthree\rfour");
    EXPECT_EQ(items(l), (std::vector<std::string>{"one", "two", "three", "four"}));
    EXPECT_EQ(l.Text(), "one\r\ntwo\r\nthree\r\nfour\r\n");
    l.PutObject(1, 42);
    l.Exchange(0, 1);
    EXPECT_EQ(std::any_cast<int>(l.Objects(0)), 42);
    // After the exchange "two" stands first with its object; the move takes both to the end.
    l.Move(0, 3);
    EXPECT_EQ(l[3], "two");
    EXPECT_EQ(std::any_cast<int>(l.Objects(3)), 42);
    l.SetSorted(true);
    EXPECT_EQ(items(l), (std::vector<std::string>{"four", "one", "three", "two"}));
    EXPECT_EQ(std::any_cast<int>(l.Objects(3)), 42) << "objects travel with their lines";
}

TEST(StringList, FilesKeepBomAndReadOldEncoding)
{
    namespace fs = std::filesystem;
    const test_support::TempFolder temp("vantrel-stringlist");
    const fs::path& dir = temp.Path();
    const fs::path withBom = dir / "bom.txt";
    {
        std::ofstream(withBom, std::ios::binary) << "\xEF\xBB\xBFR1=10\r\nR2=\xC3\xA9\r\n";
    }
    TStringList l;
    l.LoadFromFile(withBom);
    EXPECT_EQ(l.Values("R2"), "\xC3\xA9");
    l.Add("R3=5");
    l.SaveToFile(withBom);
    // The byte order mark is reported separately and is not part of the text, so it cannot end up
    // in the first line's name.
    EXPECT_EQ(ReadTextFile(withBom).hadBom, true);
    EXPECT_EQ(ReadTextFile(withBom).text, "R1=10\r\nR2=\xC3\xA9\r\nR3=5\r\n");

    const fs::path ansi = dir / "ansi.txt";
    {
        // 0xE9 followed by a blank is not valid UTF-8, so the file is read as Windows-1252, where
        // 0xE9 is é and 0x80 is the euro sign.
        std::ofstream(ansi, std::ios::binary) << "Caf\xE9 \x80\n";
    }
    TStringList a;
    a.LoadFromFile(ansi);
    EXPECT_EQ(a[0], "Caf\xC3\xA9 \xE2\x82\xAC");

    EXPECT_THROW(a.LoadFromFile(dir / "missing.txt"), EInOutError);
}

TEST(StringList, EveryEncodingIsReadAndWrittenBackAsItWas)
{
    namespace fs = std::filesystem;
    const test_support::TempFolder temp("vantrel-encodings");
    using namespace std::string_literals;
    struct Case {
        const char* name;
        // Held as std::string because UTF-16 text contains zero bytes that would cut a C string
        // short. In the rows below, \0001 is a zero byte followed by the digit 1, since an octal
        // escape takes at most three digits.
        std::string bytes;
        TextEncoding encoding;
    };
    // "R1=ü" and "C=𝄞" (a character beyond the basic plane) in each encoding.
    const Case cases[] = {
        {"utf8", "R1=\xC3\xBC\r\nC=\xF0\x9D\x84\x9E\r\n", TextEncoding::Utf8},
        {"utf8bom", "\xEF\xBB\xBFR1=\xC3\xBC\r\nC=\xF0\x9D\x84\x9E\r\n", TextEncoding::Utf8Bom},
        {"utf16le", "\xFF\xFER\0001\0=\0\xFC\0\r\0\n\0C\0=\0\x34\xD8\x1E\xDD\r\0\n\0"s, TextEncoding::Utf16LE},
        {"utf16be", "\xFE\xFF\0R\0001\0=\0\xFC\0\r\0\n\0C\0=\xD8\x34\xDD\x1E\0\r\0\n"s, TextEncoding::Utf16BE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = temp.Path() / c.name;
        // The unnamed stream is closed at the end of this statement, so the bytes are in the file
        // before it is loaded.
        std::ofstream(file, std::ios::binary) << c.bytes;
        TStringList l;
        l.LoadFromFile(file);
        EXPECT_EQ(l.Encoding(), c.encoding);
        EXPECT_EQ(items(l), (std::vector<std::string>{"R1=\xC3\xBC", "C=\xF0\x9D\x84\x9E"}));
        // With the original gone, the comparison below can only see bytes that SaveToFile wrote.
        std::remove(file.c_str());
        l.SaveToFile(file);
        std::ifstream in(file, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.bytes);
    }

    // Windows-1252 stays so while every character fits, the five unassigned bytes included; a character
    // it lacks turns the file into UTF-8 with a mark.
    const fs::path ansi = temp.Path() / "ansi";
    std::ofstream(ansi, std::ios::binary) << "R1=\xFC \x80 \x81\r\n";
    TStringList a;
    a.LoadFromFile(ansi);
    EXPECT_EQ(a.Encoding(), TextEncoding::Windows1252);
    a.SaveToFile(ansi);
    EXPECT_EQ(ReadTextFile(ansi).encoding, TextEncoding::Windows1252);
    // The unassigned byte 0x81 is carried as U+0081, which is C2 81 in UTF-8, and so can return to
    // the same byte on saving.
    EXPECT_EQ(ReadTextFile(ansi).text, "R1=\xC3\xBC \xE2\x82\xAC \xC2\x81\r\n");
    a.Add("R2=\xCE\xA9");
    a.SaveToFile(ansi);
    EXPECT_EQ(ReadTextFile(ansi).encoding, TextEncoding::Utf8Bom);
    EXPECT_EQ(ReadTextFile(ansi).text, "R1=\xC3\xBC \xE2\x82\xAC \xC2\x81\r\nR2=\xCE\xA9\r\n");

    // Broken UTF-16 (a lone surrogate, an odd last byte) reads as replacement characters.
    EXPECT_EQ(DecodeText("\xFF\xFE\x00\xD8" "A\0B"s).text, "\xEF\xBF\xBD" "A\xEF\xBF\xBD");
}

TEST(StringList, WriteProtectionIsReadFromThePermissionBits)
{
    namespace fs = std::filesystem;
    const test_support::TempFolder temp("vantrel-protected");
    const fs::path file = temp.Path() / "f.txt";
    // A file that does not exist yet counts as not protected.
    EXPECT_FALSE(IsWriteProtected(file));
    std::ofstream(file) << "x";
    EXPECT_FALSE(IsWriteProtected(file));
    // All three write bits are removed. A superuser could still write to the file, yet the
    // expected answer is protected.
    fs::permissions(file, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    EXPECT_TRUE(IsWriteProtected(file));
}
