// The layout of the simulations' JSON files: what stays on one line, what is escaped, and the widths.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/sim/files/JsonText.h"
#include "platform/sim/files/TextDigest.h"

namespace {

using nlohmann::ordered_json;

TEST(PrettyJsonText, LaysOutContainersByWhatTheyHoldAndHowWide)
{
    // The layout pairs a width with a flag that lets containers holding other containers stay on
    // one line.
    struct Case {
        const char* what;
        ordered_json value;
        sim::JsonLayout layout;
        const char* text;
    };
    // The short object takes 22 characters on one line, so a width of 10 breaks it. In the case of
    // width 20, the list under "k" is exactly 20 characters long and stays whole: the width
    // measures the container's own text, without its key or indentation. The number
    // 18446744073709551615 is the largest unsigned 64-bit value and must not pass through a signed
    // or floating type.
    const Case cases[] = {
        {"plain values", ordered_json::parse(R"([null, true, -3, 18446744073709551615, 0.1, 3.556e-05, 2.0, "a"])"), {},
         "[null, true, -3, 18446744073709551615, 0.1, 3.556e-05, 2.0, \"a\"]\n"},
        {"empty containers", ordered_json::parse(R"({"a": {}, "b": []})"), {}, "{\n  \"a\": {},\n  \"b\": []\n}\n"},
        {"short object of plain values", ordered_json::parse(R"({"x": 1, "y": "two"})"), {},
         "{ \"x\": 1, \"y\": \"two\" }\n"},
        {"object wider than the width", ordered_json::parse(R"({"x": 1, "y": "two"})"), {10, false},
         "{\n  \"x\": 1,\n  \"y\": \"two\"\n}\n"},
        {"a list of plain values ignores the width", ordered_json::parse(R"({"p": [1, 2, 3, 4, 5]})"), {5, false},
         "{\n  \"p\": [1, 2, 3, 4, 5]\n}\n"},
        {"nested containers break lines", ordered_json::parse(R"([{"a": 1}, [2]])"), {},
         "[\n  { \"a\": 1 },\n  [2]\n]\n"},
        {"nested on one line when it fits", ordered_json::parse(R"({"k": [{"a": 1}, [2, 3]], "e": {}})"), {40, true},
         "{ \"k\": [{ \"a\": 1 }, [2, 3]], \"e\": {} }\n"},
        {"nested on one line only while it fits", ordered_json::parse(R"({"k": [{"a": 1}, [2, 3]], "m": [4]})"),
         {20, true}, "{\n  \"k\": [{ \"a\": 1 }, [2, 3]],\n  \"m\": [4]\n}\n"},
        {"keys and texts escaped", ordered_json{{"say \"hi\"\\", "tab\there"}, {"caf\xC3\xA9", "\x01"}}, {},
         "{ \"say \\\"hi\\\"\\\\\": \"tab\\there\", \"caf\xC3\xA9\": \"\\u0001\" }\n"},
        {"a broken UTF-8 text is replaced, not refused", ordered_json{"a\xFFz"}, {}, "[\"a\xEF\xBF\xBDz\"]\n"},
        {"deeper indentation", ordered_json::parse(R"({"a": {"b": {"c": [1]}}})"), {},
         "{\n  \"a\": {\n    \"b\": {\n      \"c\": [1]\n    }\n  }\n}\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sim::PrettyJsonText(c.value, c.layout), c.text) << c.what;
    }
}

// A written part stands for the value it writes, wherever it is placed, and never shares a line.
TEST(PrettyJsonText, WrittenPartsTakeTheIndentationOfTheirPlace)
{
    const ordered_json list = ordered_json::parse(R"([{"a": [1, 2]}, {"b": "c"}])");
    // A part must continue the line it is placed on, so the final newline is dropped and the
    // indentation of its place is added after each inner one. The flush function goes unused
    // because the text is small.
    const std::vector<sim::JsonPartWriter> parts = {[&list](std::string& out, int indent, const sim::JsonFlush&) {
        std::string text = sim::PrettyJsonText(list);
        text.pop_back();
        for (const char c : text) {
            out += c;
            if (c == '\n')
                out.append(static_cast<std::size_t>(indent), ' ');
        }
    }};
    // Puts the value two levels down with a member after it, so that wrong indentation or a
    // missing comma would show.
    const auto deep = [](const ordered_json& value) {
        return ordered_json{{"x", 1}, {"deeper", {{"list", value}, {"after", true}}}};
    };
    EXPECT_EQ(sim::PrettyJsonText(deep(sim::WrittenPart(0)), {}, parts), sim::PrettyJsonText(deep(list)));
    // Even where nesting on one line is allowed and 1000 characters would be room enough, a
    // written part makes the containers around it break, as if the flag were off.
    EXPECT_EQ(sim::PrettyJsonText(deep(sim::WrittenPart(0)), {1000, true}, parts),
              sim::PrettyJsonText(deep(list), {1000, false}));
    // There is one writer, so index 1 refers to none.
    EXPECT_THROW(sim::PrettyJsonText(deep(sim::WrittenPart(1)), {}, parts), std::out_of_range);
}

// A large text goes out in pieces that make up the very text PrettyJsonText gives, and the digest of the
// pieces is the digest of that text.
TEST(WritePrettyJson, HandsOverThePrettyTextInPiecesWithItsDigest)
{
    // Both parts use the same writer, and each gives well over a megabyte of text.
    const std::vector<sim::JsonPartWriter> parts(2, [](std::string& out, int indent, const sim::JsonFlush& flush) {
        out += "[";
        for (int i = 0; i < 150000; ++i) {
            // Offers what has been written so far every 1000 numbers. Without this the whole part
            // would pile up in the buffer.
            if (i % 1000 == 0)
                flush();
            out += i ? ",\n" : "\n";
            out.append(static_cast<std::size_t>(indent + 2), ' ');
            out += std::to_string(i);
        }
        out += "]";
    });
    const ordered_json value = {{"first", sim::WrittenPart(0)}, {"second", sim::WrittenPart(1)}, {"end", true}};
    const std::string whole = sim::PrettyJsonText(value, {}, parts);

    std::vector<std::string> pieces;
    sim::TextDigester digester;
    sim::WritePrettyJson(value, {}, parts, [&](std::string_view piece) {
        // The piece is only a view, so it is copied to outlast the call.
        pieces.emplace_back(piece);
        digester.Add(piece);
    });
    ASSERT_GE(pieces.size(), 3u) << "a text of megabytes is not held whole, nor is a part of one";
    EXPECT_LT(pieces.front().size(), 1100000u);
    std::string joined;
    for (const std::string& piece : pieces)
        joined += piece;
    EXPECT_EQ(joined, whole);
    EXPECT_EQ(digester.Digest(), sim::TextDigest::Of(whole));
    // Losing one character must change the digest, and so must swapping two, which a plain sum of
    // the bytes would miss.
    EXPECT_NE(sim::TextDigest::Of(whole.substr(1)), sim::TextDigest::Of(whole));
    EXPECT_NE(sim::TextDigest::Of("ab"), sim::TextDigest::Of("ba"));
}

}  // namespace
