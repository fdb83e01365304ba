/*
 * Turns STEP text into products with bounding boxes and writes boxes back as such text. Reading
 * runs in layers: StatementReader cuts the text at semicolons, splitInstance separates id, keyword
 * and arguments, and ReadSwStepText collects points and vertex groups, resolving the references
 * only after the last statement. A fault leaves through fail as an exception that carries a line,
 * so the caller gets the full list of products or none. The writer relies on the reader's grouping
 * rule and puts each product after its vertices.
 */
#include "platform/sldworks/sim/SwStepFile.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <sstream>
#include <unordered_map>

#include "rtl/Exception.h"
#include "rtl/Paths.h"
#include "rtl/Strings.h"

namespace sim {

namespace {

// Text is a view into the text given to the reader, which must therefore outlive the statement.
struct Statement {
    std::string_view Text;  // without the closing ";", blanks around it trimmed
    std::size_t Line = 1;   // where it starts
};

[[noreturn]] void fail(std::size_t line, const std::string& what)
{
    throw rtl::Exception("line " + std::to_string(line) + ": " + what);
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Splits the text into statements ending in ";" outside quotes and comments. A statement left open at
// the end of the text is a fault.
class StatementReader {
public:
    explicit StatementReader(std::string_view text) : text_(text) {}

    // Gives nothing when only blanks and comments remain. Quoted texts and comments are skipped
    // whole, so a ";" inside either ends no statement.
    std::optional<Statement> Next()
    {
        skipBlanksAndComments();
        if (at_ >= text_.size())
            return std::nullopt;
        const std::size_t start = at_;
        // Kept apart because line_ moves on within a statement that spans several lines, while its
        // faults name the line it starts on.
        const std::size_t startLine = line_;
        while (at_ < text_.size()) {
            const char c = text_[at_];
            if (c == '\'') {
                skipString(startLine);
            } else if (c == '/' && at_ + 1 < text_.size() && text_[at_ + 1] == '*') {
                skipComment();
            } else if (c == ';') {
                Statement statement{trimmed(text_.substr(start, at_ - start)), startLine};
                ++at_;
                return statement;
            } else {
                if (c == '\n')
                    ++line_;
                ++at_;
            }
        }
        fail(startLine, "a statement without its closing \";\"");
    }

private:
    void skipBlanksAndComments()
    {
        while (at_ < text_.size()) {
            if (isBlank(text_[at_])) {
                if (text_[at_] == '\n')
                    ++line_;
                ++at_;
            } else if (text_[at_] == '/' && at_ + 1 < text_.size() && text_[at_ + 1] == '*') {
                skipComment();
            } else {
                return;
            }
        }
    }
    void skipComment()
    {
        const std::size_t startLine = line_;
        const std::size_t end = text_.find("*/", at_ + 2);
        if (end == std::string_view::npos)
            fail(startLine, "a comment without its closing \"*/\"");
        // The search jumps over line breaks, so they are counted here to keep later line numbers
        // right.
        line_ += static_cast<std::size_t>(std::count(text_.begin() + at_, text_.begin() + end, '\n'));
        at_ = end + 2;
    }
    void skipString(std::size_t statementLine)
    {
        ++at_;
        while (at_ < text_.size()) {
            if (text_[at_] == '\'') {
                // A doubled quote is a quote character within the text, so both are passed and the
                // text goes on: 'it''s' is one text, not two.
                if (at_ + 1 < text_.size() && text_[at_ + 1] == '\'') {
                    at_ += 2;
                    continue;
                }
                ++at_;
                return;
            }
            if (text_[at_] == '\n')
                ++line_;
            ++at_;
        }
        fail(statementLine, "a text without its closing quote");
    }

    std::string_view text_;
    std::size_t at_ = 0;
    std::size_t line_ = 1;
};

// The top-level arguments of "(a, b, (c, d))": texts and nested lists are kept whole.
std::vector<std::string_view> splitArguments(std::string_view list, std::size_t line)
{
    if (list.size() < 2 || list.front() != '(' || list.back() != ')')
        fail(line, "expected a list in parentheses");
    std::vector<std::string_view> arguments;
    int depth = 0;
    bool quoted = false;
    std::size_t start = 1;
    // The first and last characters are the outer parentheses and are left out, so a comma at
    // depth 0 separates top-level arguments. "('',(1,2,3))" gives "''" and "(1,2,3)".
    for (std::size_t i = 1; i + 1 < list.size(); ++i) {
        const char c = list[i];
        if (quoted) {
            if (c == '\'') {
                if (i + 2 < list.size() && list[i + 1] == '\'')
                    ++i;
                else
                    quoted = false;
            }
        } else if (c == '\'') {
            quoted = true;
        } else if (c == '(') {
            ++depth;
        } else if (c == ')') {
            // Catches "(a)(b)", whose first and last characters alone would pass for a single
            // list.
            if (--depth < 0)
                fail(line, "a \")\" without its \"(\"");
        } else if (c == ',' && depth == 0) {
            arguments.push_back(trimmed(list.substr(start, i - start)));
            start = i + 1;
        }
    }
    if (depth != 0 || quoted)
        fail(line, "unbalanced parentheses or quotes");
    const std::string_view last = trimmed(list.substr(start, list.size() - 1 - start));
    // "()" gives no arguments, while "(a,)" gives "a" and an empty one, since the comma announces
    // a second.
    if (!last.empty() || !arguments.empty())
        arguments.push_back(last);
    return arguments;
}

// Only the doubling of quotes is undone; other characters, backslashes included, are copied
// unchanged.
std::string textArgument(std::string_view argument, std::size_t line)
{
    if (argument.size() < 2 || argument.front() != '\'' || argument.back() != '\'')
        fail(line, "expected a quoted text, found \"" + std::string(argument.substr(0, 40)) + "\"");
    std::string text;
    for (std::size_t i = 1; i + 1 < argument.size(); ++i) {
        text += argument[i];
        if (argument[i] == '\'')
            ++i;  // a doubled quote stands for one
    }
    return text;
}

// The number must reach to the end of the argument: "#12" gives 12, while for "#12x" the parse
// stops at the "x" and the reference is refused.
long long referenceArgument(std::string_view argument, std::size_t line)
{
    long long id = 0;
    if (argument.size() < 2 || argument.front() != '#' ||
        std::from_chars(argument.data() + 1, argument.data() + argument.size(), id).ptr !=
            argument.data() + argument.size())
        fail(line, "expected a reference \"#n\", found \"" + std::string(argument.substr(0, 40)) + "\"");
    return id;
}

double realArgument(std::string_view argument, std::size_t line)
{
    double value = 0;
    const char* begin = argument.data();
    const char* end = begin + argument.size();
    // std::from_chars takes no leading plus sign, so it is stepped over first.
    if (!argument.empty() && argument.front() == '+')
        ++begin;
    auto [ptr, ec] = std::from_chars(begin, end, value);
    // Characters left over after the number are a fault too, and the finite check turns away "inf"
    // and "nan", which std::from_chars accepts.
    if (argument.empty() || ec != std::errc() || ptr != end || !std::isfinite(value))
        fail(line, "expected a number, found \"" + std::string(argument.substr(0, 40)) + "\"");
    return value;
}

// "#12=NAME(...)": the id, the keyword and the argument list; false for any other form (a complex
// entity), which is skipped.
bool splitInstance(const Statement& statement, long long& id, std::string_view& keyword, std::string_view& arguments)
{
    std::string_view text = statement.Text;
    if (text.empty() || text.front() != '#')
        fail(statement.Line, "expected an entity instance \"#n=...\"");
    // The id stands before the first "=", so a further "=" inside a quoted argument does no harm.
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos)
        fail(statement.Line, "an entity instance without \"=\"");
    id = referenceArgument(trimmed(text.substr(0, equals)), statement.Line);
    text = trimmed(text.substr(equals + 1));
    std::size_t nameEnd = 0;
    // The cast matters where char is signed: a byte above 127 would reach std::isalnum as a
    // negative value, which is undefined.
    while (nameEnd < text.size() && (std::isalnum(static_cast<unsigned char>(text[nameEnd])) || text[nameEnd] == '_'))
        ++nameEnd;
    // In "#5=(A()B())" a parenthesis follows the "=", so there is no keyword. The id has been
    // checked by then, and the caller passes over the instance.
    if (nameEnd == 0)
        return false;
    keyword = text.substr(0, nameEnd);
    arguments = trimmed(text.substr(nameEnd));
    return true;
}

// The point a vertex names may be defined further on, so its id waits here, with the line that a
// later fault has to name.
struct PendingVertex {
    long long Point;
    std::size_t Line;
};

// Vertices gathered until a PRODUCT supplies the name they belong to.
struct Group {
    std::string Name;
    bool Named = false;
    std::vector<PendingVertex> Vertices;
};

// Gives the shortest text that reads back as the same double, whatever the locale. Such a text
// takes at most 24 characters, so the buffer has room and the error code is not looked at.
std::string numberText(double value)
{
    if (value == 0)
        value = 0;  // no "-0"
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, end);
}

std::string quoted(const std::string& text)
{
    std::string out = "'";
    for (char c : text) {
        out += c;
        if (c == '\'')
            out += '\'';
    }
    return out + "'";
}

}  // namespace

std::vector<SwStepProduct> ReadSwStepText(std::string_view text, const std::string& fallbackName)
{
    StatementReader reader(text);
    auto first = reader.Next();
    if (!first || first->Text != "ISO-10303-21")
        fail(first ? first->Line : 1, "not ISO 10303-21 text (the first statement is not \"ISO-10303-21\")");

    // One table serves the whole text, so a vertex may name a point defined before or after it,
    // even in another DATA section.
    std::unordered_map<long long, std::array<double, 3>> points;
    // The last group is the open one and takes each vertex read; a PRODUCT names it and opens the
    // next. The list is therefore never empty while reading, which groups.back() depends on.
    std::vector<Group> groups(1);
    bool seenData = false;
    bool inData = false;
    bool ended = false;
    // The checks after the loop have no statement of their own, so their faults name the line of
    // the last one read.
    std::size_t lastLine = first->Line;
    while (auto statement = reader.Next()) {
        lastLine = statement->Line;
        if (ended)
            fail(statement->Line, "text after \"END-ISO-10303-21\"");
        // Several DATA sections may follow one another; the open group carries over from one to
        // the next.
        if (!inData) {
            if (statement->Text == "DATA") {
                inData = seenData = true;
            } else if (statement->Text == "END-ISO-10303-21") {
                ended = true;
            }
            continue;  // header entries and other sections are skipped
        }
        if (statement->Text == "ENDSEC") {
            inData = false;
            continue;
        }
        long long id = 0;
        std::string_view keyword;
        std::string_view list;
        if (!splitInstance(*statement, id, keyword, list))
            continue;
        // Keywords match in any case. Instances other than the three kinds handled below pass
        // without a look at their arguments.
        const std::string name = rtl::UpperCase(std::string(keyword));
        if (name == "CARTESIAN_POINT") {
            const auto arguments = splitArguments(list, statement->Line);
            if (arguments.size() != 2)
                fail(statement->Line, "a CARTESIAN_POINT has two arguments");
            const auto coordinates = splitArguments(arguments[1], statement->Line);
            if (coordinates.size() < 1 || coordinates.size() > 3)
                fail(statement->Line, "a CARTESIAN_POINT has one to three coordinates");
            // Coordinates left out stay 0: "(3,4)" becomes the point 3, 4, 0.
            std::array<double, 3> point{0, 0, 0};
            for (std::size_t i = 0; i < coordinates.size(); ++i)
                point[i] = realArgument(coordinates[i], statement->Line);
            // emplace leaves the first point in place and reports the clash. Only points are
            // compared, as the ids of other instances are not kept.
            if (!points.emplace(id, point).second)
                fail(statement->Line, "#" + std::to_string(id) + " is defined twice");
        } else if (name == "VERTEX_POINT") {
            const auto arguments = splitArguments(list, statement->Line);
            if (arguments.size() != 2)
                fail(statement->Line, "a VERTEX_POINT has two arguments");
            // The reference is checked for its form only; whether the point exists is settled once
            // all statements are read.
            groups.back().Vertices.push_back({referenceArgument(arguments[1], statement->Line), statement->Line});
        } else if (name == "PRODUCT") {
            const auto arguments = splitArguments(list, statement->Line);
            if (arguments.empty())
                fail(statement->Line, "a PRODUCT without its name");
            groups.back().Name = textArgument(arguments[0], statement->Line);
            groups.back().Named = true;
            groups.emplace_back();
        }
    }
    if (inData)
        fail(lastLine, "the DATA section is not closed by \"ENDSEC\"");
    if (!seenData)
        fail(lastLine, "no DATA section");
    if (!ended)
        fail(lastLine, "the text does not end with \"END-ISO-10303-21\"");

    // Vertices after the last product belong to it; with no product they make a part of their own.
    Group trailing = std::move(groups.back());
    // What remains are the groups closed by a PRODUCT, so each has been given its name.
    groups.pop_back();
    if (!trailing.Vertices.empty()) {
        if (groups.empty()) {
            trailing.Name = fallbackName;
            groups.push_back(std::move(trailing));
        } else {
            auto& last = groups.back().Vertices;
            // With three vertices before the only PRODUCT and two after it, that product ends up
            // with five.
            last.insert(last.end(), trailing.Vertices.begin(), trailing.Vertices.end());
        }
    }

    std::vector<SwStepProduct> products;
    products.reserve(groups.size());
    for (const Group& group : groups) {
        SwStepProduct product;
        product.Name = group.Name;
        product.VertexCount = group.Vertices.size();
        constexpr double kHuge = std::numeric_limits<double>::infinity();
        // Low bounds start at plus infinity and high ones at minus infinity, so the first vertex
        // sets all six. The points (1,2,3) and (4,0,3) give low 1, 0, 3 and high 4, 2, 3.
        SwStepBox box{kHuge, kHuge, kHuge, -kHuge, -kHuge, -kHuge};
        for (const PendingVertex& vertex : group.Vertices) {
            auto found = points.find(vertex.Point);
            if (found == points.end())
                fail(vertex.Line, "the vertex names #" + std::to_string(vertex.Point) + ", which is no CARTESIAN_POINT");
            for (int axis = 0; axis < 3; ++axis) {
                box[axis] = std::min(box[axis], found->second[axis]);
                box[axis + 3] = std::max(box[axis + 3], found->second[axis]);
            }
        }
        // Without vertices the bounds are still infinite, so the product keeps its zeroed box
        // instead.
        if (product.VertexCount != 0)
            product.Box = box;
        products.push_back(std::move(product));
    }
    return products;
}

// Ids run on through all parts: a box takes 16, a point and a vertex for each of its eight
// corners, and each part takes one more for its PRODUCT. A first part with one box uses #1 to #16
// and then #17.
std::string SwStepText(const std::string& documentName, const std::vector<SwStepPartBoxes>& parts)
{
    std::string out = "ISO-10303-21;\nHEADER;\n";
    out += "FILE_DESCRIPTION((" + quoted(documentName) + "),'2;1');\n";
    out += "FILE_NAME(" + quoted(documentName) + ",'',(''),(''),'vantrel','vantrel','');\n";
    out += "FILE_SCHEMA(('AUTOMOTIVE_DESIGN { 1 0 10303 214 1 1 1 1 }'));\nENDSEC;\nDATA;\n";
    long long next = 1;
    for (const SwStepPartBoxes& part : parts) {
        for (const SwStepBox& box : part.Boxes) {
            // The bits of corner choose the low or high bound: 4 for x, 2 for y, 1 for z. Corner 5
            // is x high, y low, z high, so it reads box[3], box[1] and box[5].
            for (int corner = 0; corner < 8; ++corner) {
                const std::string x = numberText(box[(corner & 4) ? 3 : 0]);
                const std::string y = numberText(box[(corner & 2) ? 4 : 1]);
                const std::string z = numberText(box[(corner & 1) ? 5 : 2]);
                out += "#" + std::to_string(next) + "=CARTESIAN_POINT('',(" + x + "," + y + "," + z + "));\n";
                out += "#" + std::to_string(next + 1) + "=VERTEX_POINT('',#" + std::to_string(next) + ");\n";
                next += 2;
            }
        }
        // The PRODUCT has to follow its vertices, because the reader gives a product those written
        // before it. A part without boxes still gets its PRODUCT and reads back with no vertices.
        out += "#" + std::to_string(next++) + "=PRODUCT(" + quoted(part.Name) + "," + quoted(part.Name) + ",'',());\n";
    }
    out += "ENDSEC;\nEND-ISO-10303-21;\n";
    return out;
}

bool IsSwStepFileName(const std::string& fileName)
{
    const std::string extension = rtl::ExtractFileExt(fileName);
    return rtl::SameText(extension, ".step") || rtl::SameText(extension, ".stp");
}

void WriteSwStepListing(const std::vector<SwStepProduct>& products, std::ostream& out)
{
    // Ten significant digits: sizes show as written ("10.16"), not as their sums' rounding.
    auto shown = [](double value) {
        std::ostringstream text;
        text.precision(10);
        // Negative zero compares equal to 0 but would print as "-0", so plain zero is put in its
        // place.
        text << (value == 0 ? 0.0 : value);
        return text.str();
    };
    out << products.size() << (products.size() == 1 ? " product" : " products") << '\n';
    for (const SwStepProduct& product : products) {
        out << "  " << product.Name << ": ";
        // The box holds no bounds in this case, so the line ends without any.
        if (product.VertexCount == 0) {
            out << "no vertices\n";
            continue;
        }
        const SwStepBox& b = product.Box;
        out << "box (" << shown(b[0]) << ", " << shown(b[1]) << ", " << shown(b[2]) << ") to (" << shown(b[3]) << ", "
            << shown(b[4]) << ", " << shown(b[5]) << ") mm, " << shown(b[3] - b[0]) << " x " << shown(b[4] - b[1])
            << " x " << shown(b[5] - b[2]) << " mm, " << product.VertexCount << " vertices\n";
    }
}

}  // namespace sim
