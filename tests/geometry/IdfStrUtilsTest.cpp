/*
 * Pins down the exact results of the text helpers: column alignment, quoting, line search, field
 * splitting, decimal separators and the natural order of designators. Tables of inputs and
 * expected texts drive much of it, with the input often attached to a failure message. For the
 * sort, a quadratic exchange pass serves as the definition: the same list goes through both, and
 * texts and attached objects must agree. Since the objects hold the insertion positions, a
 * different order among equal entries also fails. The random lists come from fixed seeds.
 */
#include <gtest/gtest.h>

#include <any>
#include <array>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "IdfSortReference.h"
#include "geometry/IdfStrUtils.h"
#include "rtl/FormatSettings.h"

namespace {

std::vector<std::string> linesOf(const rtl::TStringList& list)
{
    return std::vector<std::string>(list.begin(), list.end());
}

TEST(SearchStringList, AddTabbedAndAddPaddedAlignColumns)
{
    struct Case {
        bool padded;
        int width;  // 0: the width a new list has
        std::vector<std::string> values;
        std::string expected;
    };
    // At the default width a value is filled with tabs up to column 24, counting eight columns to
    // a tab: "abc" takes three tabs, nine characters take two, sixteen take one, and 24 or more
    // would take none. The last value gets no filling, so "only" stays as it is.
    const Case cases[] = {
        {false, 0, {"abc", "x"}, "abc\t\t\tx"},
        {false, 0, {"", "x"}, "\t\t\tx"},
        {false, 0, {"12345678", "x"}, "12345678\t\tx"},
        {false, 0, {"1234567890123456", "x"}, "1234567890123456\tx"},
        {false, 0, {std::string(24, 'a'), "x"}, std::string(24, 'a') + "x"},
        {false, 0, {"a", "bcdefghij", "last value"}, "a\t\t\tbcdefghij\t\tlast value"},
        {false, 0, {"only"}, "only"},
        {false, 1, {"12345678", "x"}, "12345678x"},
        {true, 0, {"ab", "cd"}, "ab" + std::string(30, ' ') + "cd"},
        {true, 0, {"", "cd"}, "cd"},  // an empty value stays empty
        {true, 0, {std::string(32, 'x'), "cd"}, std::string(32, 'x') + "cd"},
        {true, 4, {"a", "bb", "c"}, "a   bb  c"},
        {true, 4, {"\xC3\x98", "c"}, "\xC3\x98   c"},  // one character of two bytes
    };
    for (const Case& c : cases) {
        // A new list for every case keeps a width set by one case from reaching the next.
        TSearchStringList list;
        if (c.width != 0)
            (c.padded ? list.FPadWidth : list.FTabbedWidth) = c.width;
        if (c.padded)
            list.AddPadded(c.values);
        else
            list.AddTabbed(c.values);
        // All values of one call must land in a single line; the assertion also stops the test
        // before list[0] is read from an empty list.
        ASSERT_EQ(list.Count(), 1);
        EXPECT_EQ(list[0], c.expected);
    }
}

TEST(SearchStringList, DelimitStringsQuotesIdfFields)
{
    TSearchStringList list;
    list.SetText(".BOARD_OUTLINE     UNOWNED\n"
                 "\"C 1\"  R0805 10k\n"
                 "\n"
                 "   \t \n"
                 "\"\" 1.6\n"
                 "\t0  100.0\t-25.5  0.0 \n"
                 "PART \"a  b\" \" \"\n"
                 "\"\"\n");
    // Eight lines become six because the empty line and the one of blanks and tabs are dropped. A
    // run of blanks and tabs counts as one separator, while blanks inside quotes are kept. An
    // empty quoted field becomes UNKNOWN, but a quoted single blank stays a blank.
    list.DelimitStrings();
    EXPECT_EQ(linesOf(list), (std::vector<std::string>{
                                 "\".BOARD_OUTLINE\",\"UNOWNED\"",
                                 "\"C 1\",\"R0805\",\"10k\"",
                                 "\"UNKNOWN\",\"1.6\"",
                                 "\"0\",\"100.0\",\"-25.5\",\"0.0\"",
                                 "\"PART\",\"a  b\",\" \"",
                                 "\"UNKNOWN\"",
                             }));
}

TEST(SearchStringList, ForwardSearchIgnoresCase)
{
    TSearchStringList list;
    list.SetText(".HEADER\n.BOARD_OUTLINE ECAD\n1.6\n.END_BOARD_OUTLINE\n");

    // The text may stand anywhere in a line, here after the leading dot. FindNext goes on behind
    // the last hit, and once it fails the index rests at Count(), so a further call fails again
    // instead of starting over.
    EXPECT_EQ(list.FindFirst("board"), 1);
    EXPECT_EQ(list.FindNext(), 3);
    EXPECT_EQ(list.FindNext(), -1);
    EXPECT_EQ(list.FSearchIndex, list.Count());
    EXPECT_EQ(list.FindNext(), -1);

    EXPECT_EQ(list.FindAfter("Board", 2), 3);
    EXPECT_EQ(list.FindAfter(".header", 1), -1);
    EXPECT_EQ(list.FindFirst(""), -1);  // searching for nothing finds nothing
    // A start before the first line searches from the first line.
    EXPECT_EQ(list.FindAfter(".header", -5), 0);
    EXPECT_EQ(list.FindNext(), -1);
}

TEST(TextRoutines, SimpleTexts)
{
    EXPECT_EQ(BooleanText(true), "True");
    EXPECT_EQ(BooleanText(false), "False");
    EXPECT_EQ(TopOrBottomText(true), "Top");
    EXPECT_EQ(TopOrBottomText(false), "Bottom");

    // A blank, a comma or an empty text brings the quotes on; a quote inside the text does not,
    // and it is not doubled either.
    const std::array<std::array<std::string, 2>, 5> quoting = {{
        {"a b", "\"a b\""}, {"a,b", "\"a,b\""}, {"", "\"\""}, {"ab", "ab"}, {"a\"b", "a\"b"}}};
    for (const auto& [in, out] : quoting)
        EXPECT_EQ(QuoteCsvField(in), out) << in;

    // At most one quote goes from each end, whether or not the other end has one. A lone quote is
    // both first and last character and must be removed just once.
    const std::array<std::array<std::string, 2>, 7> stripping = {{{"", ""},
                                                                   {"\"", ""},
                                                                   {"\"\"", ""},
                                                                   {"\"abc\"", "abc"},
                                                                   {"\"abc", "abc"},
                                                                   {"abc\"", "abc"},
                                                                   {"\"\"x\"\"", "\"x\""}}};
    for (const auto& [in, out] : stripping)
        EXPECT_EQ(StripDoubleQuotes(in), out) << in;

    EXPECT_EQ(RemoveAllSubstrings("a--b--c-", "--"), "abc-");
    EXPECT_EQ(RemoveAllSubstrings("", "x"), "");
    EXPECT_EQ(RemoveAllSubstrings("abc", ""), "abc");

    // Each replaced character gives its own underscore, so the colon and backslash after C leave
    // two and the length stays the same.
    EXPECT_EQ(ReplaceInvalidPathChars("C:\\a/b*c?d\"e<f>g|h"), "C__a_b_c_d_e_f_g_h");
    EXPECT_EQ(ReplaceInvalidPathChars("Board 1.step"), "Board 1.step");
    EXPECT_TRUE(HasNoCharFromSet("R12", ":?"));
    EXPECT_FALSE(HasNoCharFromSet("a:b", ":?"));
    EXPECT_TRUE(HasNoCharFromSet("", ":?"));
}

TEST(TextRoutines, FieldsAndSplitting)
{
    // Fields count from 1. Field 3 is empty and field 5 lies past the end, and both give an empty
    // text, so a caller cannot tell them apart by the result.
    const std::array<std::string, 5> fields = {"a", "b", "", "c", ""};
    for (int n = 1; n <= 5; ++n)
        EXPECT_EQ(GetDelimitedField("a,b,,c", n, ',', false), fields[static_cast<size_t>(n - 1)]) << n;
    // The last argument set to true returns the field in upper case.
    EXPECT_EQ(GetDelimitedField("a;bc", 2, ';', true), "BC");
    EXPECT_EQ(GetDelimitedField("a,", 2, ',', false), "");
    EXPECT_EQ(GetDelimitedField("", 1, ',', false), "");
    EXPECT_EQ(GetDelimitedField(",x", 1, ',', false), "");

    struct SplitCase {
        std::string text;
        std::vector<std::string> fields;
    };
    const SplitCase splits[] = {
        {"a,b,", {"a", "b"}}, {"a,,b", {"a", "", "b"}}, {"", {}}, {"a", {"a"}}, {",", {""}}, {"x,y", {"x", "y"}},
    };
    // The entry added beforehand shows that splitting appends and does not clear the list. A
    // separator at the end closes the last field without opening another: "a,b," gives two fields
    // and "," gives one empty field.
    for (const SplitCase& c : splits) {
        rtl::TStringList list;
        list.Add("kept");
        SplitDelimitedText(c.text, ',', list);
        std::vector<std::string> expected{"kept"};
        expected.insert(expected.end(), c.fields.begin(), c.fields.end());
        EXPECT_EQ(linesOf(list), expected) << c.text;
    }

    // The split is at the first separator, so later ones belong to the value. Without a separator
    // the whole text is the name and the value is empty.
    EXPECT_EQ(SplitNameValue("name=va=lue", "=", true), "name");
    EXPECT_EQ(SplitNameValue("name=va=lue", "=", false), "va=lue");
    EXPECT_EQ(SplitNameValue("novalue", "=", true), "novalue");
    EXPECT_EQ(SplitNameValue("novalue", "=", false), "");
    EXPECT_EQ(SplitNameValue("a::b", "::", false), ":b");  // only the separator's first character goes

    // Names match by exact case, so "val" passes over VAL=10k and gives x. Quotes around a name in
    // the record do not hinder the match, and an entry without an equals sign has no value.
    const std::string record = "\"REF\"=R1,VAL=10k,val=x,PKG";
    EXPECT_EQ(FindDelimitedValue(record, ',', "REF"), "R1");
    EXPECT_EQ(FindDelimitedValue(record, ',', "val"), "x");
    EXPECT_EQ(FindDelimitedValue(record, ',', "Ref"), "");
    EXPECT_EQ(FindDelimitedValue(record, ',', "PKG"), "");
    EXPECT_EQ(FindDelimitedValue("", ',', "REF"), "");
}

TEST(TextRoutines, ValueIndexesContaining)
{
    rtl::TStringList lines;
    lines.SetText("R1=Resistor 10k\nRESIST=cap\nC1=\nnoequals resistor\nR2=a=RESISTOR\n");
    rtl::TStringList found;
    found.Add("x");
    FindValueIndexesContaining(lines, "resist", found);
    EXPECT_EQ(linesOf(found), (std::vector<std::string>{"x", "0", "4"}));

    rtl::TStringList none;
    FindValueIndexesContaining(lines, "", none);
    EXPECT_EQ(none.Count(), 0);
}

TEST(TextRoutines, EnumNameWithoutPrefix)
{
    std::vector<std::string_view> names;
    // Thirty entries make index 22 valid for the table itself, so the empty result expected there
    // comes from a limit of the function, not from the table's end.
    for (int i = 0; i < 30; ++i)
        names.push_back(i == 0 ? "etLine" : i == 1 ? "et" : "etKind");
    const std::span<const std::string_view> table(names);
    EXPECT_EQ(EnumNameWithoutPrefix(table, 0), "Line");
    EXPECT_EQ(EnumNameWithoutPrefix(table, 1), "");
    EXPECT_EQ(EnumNameWithoutPrefix(table, 21), "Kind");
    EXPECT_EQ(EnumNameWithoutPrefix(table, 22), "");  // whatever the enumeration
    EXPECT_EQ(EnumNameWithoutPrefix(table, -1), "");
    // Here the index is below that limit but past the three entries of the shortened table.
    EXPECT_EQ(EnumNameWithoutPrefix(table.first(3), 5), "");
}

TEST(TextRoutines, DecimalSeparatorFollowsUserSettings)
{
    // The cases change a setting that outlives each call, so the guard has to exist before the
    // first change and last to the end of the test.
    rtl::ScopedFormatSettings restore;
    struct Case {
        char separator;
        std::string in, localised;
    };
    // Just the first opposite separator is exchanged: with a comma set, "1.000.5" becomes
    // "1,000.5" and its second dot stays.
    const Case cases[] = {
        {',', "1.5", "1,5"}, {',', "1.000.5", "1,000.5"}, {',', "1,5", "1,5"},
        {'.', "1,5", "1.5"}, {'.', "1,000,5", "1.000,5"}, {'.', "15", "15"},
    };
    for (const Case& c : cases) {
        rtl::FormatSettings().DecimalSeparator = c.separator;
        EXPECT_EQ(LocaliseDecimalSeparator(c.in), c.localised) << c.separator << " " << c.in;
    }

    rtl::FormatSettings().DecimalSeparator = ',';
    // The second argument comes back for an empty text, for letters and for a number with two
    // separators; blanks around a number are accepted.
    EXPECT_DOUBLE_EQ(TextToFloatDef("2,25", -1), 2.25);
    EXPECT_DOUBLE_EQ(TextToFloatDef("", -1), -1);
    EXPECT_DOUBLE_EQ(TextToFloatDef("abc", -1), -1);
    rtl::FormatSettings().DecimalSeparator = '.';
    EXPECT_DOUBLE_EQ(TextToFloatDef(" 2.25 ", -1), 2.25);
    EXPECT_DOUBLE_EQ(TextToFloatDef("2.2.5", -1), -1);
}

TEST(CompareAlphaNumeric, PrefixThenNumberThenRest)
{
    struct Case {
        std::string a, b;
        int expected;
    };
    // The length puts the difference right at the limit. After the prefix "A" come the 1, 998
    // fillers and the last letter, so that letter is character 1000 and is ignored; with one
    // filler less it is character 999 and decides.
    const std::string longRest(998, 'x');
    const Case cases[] = {
        {"U10", "U9", 1},
        {"U9", "U10", -1},
        {"R2", "R10", -1},
        {"C1A", "C1B", -1},
        {"U09", "U9", 0},
        {"U09A", "U9B", -1},
        {"R", "R0", 0},       // a missing number counts as 0
        {"R", "R1", -1},
        {"r1", "R1", 1},      // prefixes by character code: lower case after upper case
        {"C10", "CA1", -1},   // the prefix decides before the number
        {"", "A", -1},
        {"10", "9", 1},
        {"X100000000000000000000001", "X99999999999999999999999", 1},  // by value at any length
        {"J1-2", "J1-10", 1},  // the rest compares by character code, not naturally
        {"A1" + longRest + "a", "A1" + longRest + "b", 0},  // only 999 characters after the prefix count
        {"A1" + longRest.substr(1) + "a", "A1" + longRest.substr(1) + "b", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a.substr(0, 30) << " vs " << c.b.substr(0, 30));
        EXPECT_EQ(CompareAlphaNumeric(c.a, c.b), c.expected);
        // Swapping the arguments must exactly negate the result, as a sort needs a consistent
        // order.
        EXPECT_EQ(CompareAlphaNumeric(c.b, c.a), -c.expected);
    }
}

// Pairs each text with its object so that equal texts remain distinguishable. Every object must be
// an int, otherwise any_cast throws.
std::vector<std::pair<std::string, int>> entriesOf(const rtl::TStringList& list)
{
    std::vector<std::pair<std::string, int>> entries;
    for (int i = 0; i < list.Count(); ++i)
        entries.emplace_back(list[i], std::any_cast<int>(list.Objects(i)));
    return entries;
}

void expectSameAsExchangePass(const rtl::TStringList& input, const std::string& what)
{
    // Both sorts work in place, so each gets its own copy of the input.
    rtl::TStringList fast = input;
    rtl::TStringList reference = input;
    SortAlphaNumeric(fast);
    idf_sort_reference::ExchangeSort(reference);
    EXPECT_EQ(entriesOf(fast), entriesOf(reference)) << what;
}

// Designators with mixed-case prefixes, so the default order and the natural one differ. With
// withTies, numbers get leading zeros and texts repeat, giving entries that compare equal.
rtl::TStringList randomDesignators(std::mt19937& rng, int count, bool withTies)
{
    static const std::array<std::string, 10> prefixes = {"R", "C", "U", "r", "c", "TP", "FB", "", "J", "Rn"};
    static const std::array<std::string, 5> suffixes = {"", "", "A", "b", "_1"};
    std::set<std::string> seen;
    rtl::TStringList list;
    while (list.Count() < count) {
        std::string s = prefixes[rng() % prefixes.size()];
        if (withTies)
            s += std::string(rng() % 3, '0');
        s += std::to_string(rng() % (withTies ? 12 : 400)) + suffixes[rng() % suffixes.size()];
        // Without ties a repeated text is drawn again. As to_string writes no leading zeros,
        // different texts then also compare as different. The loop ends because 16000 texts are
        // possible, far more than the 490 the largest round asks for.
        if (!withTies && !seen.insert(s).second)
            continue;
        list.AddObject(s, list.Count());
    }
    return list;
}

TEST(SortAlphaNumeric, NaturalOrderAndUnsortedMode)
{
    rtl::TStringList list;
    list.SetText("R10\nR2\nr1\nC1\nU9\nU10\nU09\n");
    list.SetSorted(true);
    SortAlphaNumeric(list);
    EXPECT_FALSE(list.Sorted());
    // U09 and U9 compare equal, yet U09 comes first although U9 was added before it: the order
    // among equals follows the exchange pass, not the input.
    EXPECT_EQ(linesOf(list), (std::vector<std::string>{"C1", "R2", "R10", "U09", "U9", "U10", "r1"}));
}

TEST(SortAlphaNumeric, MatchesExchangePassWithoutTies)
{
    // One generator runs through all rounds, so changing what one round draws changes the lists of
    // the later ones.
    std::mt19937 rng(20240611);
    for (int round = 0; round < 12; ++round)
        expectSameAsExchangePass(randomDesignators(rng, 50 + round * 40, false), "round " + std::to_string(round));
}

TEST(SortAlphaNumeric, MatchesExchangePassWithTies)
{
    // Entries that compare equal (U9, U09, U009, or one text repeated with different objects) keep
    // exactly the order the exchange pass leaves them in, which is not their original order.
    std::mt19937 rng(77);
    for (int round = 0; round < 12; ++round)
        expectSameAsExchangePass(randomDesignators(rng, 20 + round * 30, true), "round " + std::to_string(round));

    // Large classes of equal entries: a few texts, many times over.
    const std::array<std::string, 7> pool = {"A1", "a1", "A01", "B", "b0", "B00", "a001"};
    // The rounds use the first one to seven texts of the pool in turn. With one text all 80
    // entries are "A1", and just their objects show the order.
    for (int round = 0; round < 20; ++round) {
        rtl::TStringList input;
        while (input.Count() < 80)
            input.AddObject(pool[rng() % (1 + round % pool.size())], input.Count());
        expectSameAsExchangePass(input, "pool round " + std::to_string(round));
    }

    // Worked by hand: u09 and u9 are equal and V1 is smaller (upper case first) but sorts after them by
    // default; the pass carries u09 over u9 to where V1 stood.
    rtl::TStringList list;
    for (const char* s : {"u09", "u9", "V1"})
        list.AddObject(s, list.Count());
    // The pass starts from u09, u9, V1 with objects 0, 1, 2. Position 0 is exchanged with position
    // 2, giving V1, u9, u09, and the equal pair is then left alone. A stable sort would put u09
    // before u9 and fail here.
    SortAlphaNumeric(list);
    EXPECT_EQ(entriesOf(list), (std::vector<std::pair<std::string, int>>{{"V1", 2}, {"u9", 1}, {"u09", 0}}));
}

}  // namespace
