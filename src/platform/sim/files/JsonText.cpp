#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "platform/sim/files/JsonText.h"
#include "rtl/TextFile.h"

namespace sim {

namespace {

using ordered_json = nlohmann::ordered_json;
using json = nlohmann::json;

bool isPlain(const ordered_json& value)
{
    return !value.is_object() && !value.is_array() && !value.is_binary();
}

// Keys and texts of plain printable ASCII are written as they are; others go through the library's
// escaping.
bool needsEscaping(std::string_view text)
{
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte >= 0x7F || c == '"' || c == '\\';
    });
}

// Writes straight into one text. A document holds hundreds of thousands of numbers, so the library's
// serializer is made once, not once per value as a value's own dump() would.
class Printer {
public:
    // With a sink, the text goes to it whenever a written part made it large; a written part never
    // stands where a line is tried and taken back, so nothing handed over is ever undone.
    Printer(const JsonLayout& layout, std::string& out, const std::vector<JsonPartWriter>& parts,
            const std::function<void(std::string_view)>* sink = nullptr)
        : layout_(layout), out_(out), scalars_(out), parts_(parts), flush_([this, sink] {
              if (sink && out_.size() >= kPieceBytes) {
                  (*sink)(out_);
                  out_.clear();
              }
          })
    {
    }

    void Write(const ordered_json& value, int indent)
    {
        if (isPlain(value)) {
            scalar(value);
            return;
        }
        if (value.is_binary()) {
            const auto& part = value.get_binary();
            if (!part.has_subtype() || part.subtype() >= parts_.size())
                throw std::out_of_range("a written part of a JSON file that was never given");
            parts_[static_cast<std::size_t>(part.subtype())](out_, indent, flush_);
            flush_();
            return;
        }
        if (value.empty()) {
            out_ += value.is_object() ? "{}" : "[]";
            return;
        }
        const bool plainItems =
            std::all_of(value.begin(), value.end(), [](const ordered_json& item) { return isPlain(item); });
        // A list of plain values always stays on one line.
        if (plainItems || layout_.NestedOnOneLine) {
            const std::size_t start = out_.size();
            const std::size_t width = plainItems && value.is_array() ? std::string::npos : layout_.OneLineWidth;
            if (oneLine(value, start, width))
                return;
            out_.resize(start);
        }
        writeLines(value, indent, value.is_object());
    }

private:
    void scalar(const ordered_json& value) { scalars_.Write(value); }

    void key(const std::string& name)
    {
        if (needsEscaping(name)) {
            scalar(ordered_json(name));
        } else {
            out_ += '"';
            out_ += name;
            out_ += '"';
        }
        out_ += ": ";
    }

    // The value on one line, unless its text (from start) grows longer than the width; false then.
    bool oneLine(const ordered_json& value, std::size_t start, std::size_t width)
    {
        if (value.is_binary())
            return false;  // a written part keeps lines of its own
        if (isPlain(value) || value.empty()) {
            if (isPlain(value))
                scalar(value);
            else
                out_ += value.is_object() ? "{}" : "[]";
            return out_.size() - start <= width;
        }
        const bool object = value.is_object();
        out_ += object ? "{ " : "[";
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (it != value.begin())
                out_ += ", ";
            if (object)
                key(it.key());
            if (!oneLine(*it, start, width))
                return false;
        }
        out_ += object ? " }" : "]";
        return out_.size() - start <= width;
    }

    void writeLines(const ordered_json& value, int indent, bool object)
    {
        const auto inner = static_cast<std::size_t>(indent + 2);
        out_ += object ? "{\n" : "[\n";
        bool first = true;
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (!first)
                out_ += ",\n";
            first = false;
            out_.append(inner, ' ');
            if (object)
                key(it.key());
            Write(*it, indent + 2);
        }
        out_ += '\n';
        out_.append(static_cast<std::size_t>(indent), ' ');
        out_ += object ? '}' : ']';
    }

    static constexpr std::size_t kPieceBytes = std::size_t{1} << 20;

    JsonLayout layout_;
    std::string& out_;
    JsonScalarWriter scalars_;
    const std::vector<JsonPartWriter>& parts_;
    const JsonFlush flush_;
};

std::string kindOf(const json& value)
{
    switch (value.type()) {
        case json::value_t::null: return "null";
        case json::value_t::object: return "an object";
        case json::value_t::array: return "a list";
        case json::value_t::string: return "a text";
        case json::value_t::boolean: return "true or false";
        case json::value_t::binary: return "binary data";
        case json::value_t::discarded: return "nothing";
        default: return "a number";
    }
}

}  // namespace

JsonScalarWriter::JsonScalarWriter(std::string& out)
    : serializer_(nlohmann::detail::output_adapter<char, std::string>(out), ' ', json::error_handler_t::replace)
{
}

ordered_json WrittenPart(std::size_t index)
{
    return ordered_json::binary({}, static_cast<std::uint64_t>(index));
}

std::string PrettyJsonText(const ordered_json& value, const JsonLayout& layout)
{
    return PrettyJsonText(value, layout, {});
}

std::string PrettyJsonText(const ordered_json& value, const JsonLayout& layout, const std::vector<JsonPartWriter>& parts,
                           std::size_t sizeHint)
{
    std::string out;
    out.reserve(sizeHint);
    Printer(layout, out, parts).Write(value, 0);
    out += '\n';
    return out;
}

void WritePrettyJson(const ordered_json& value, const JsonLayout& layout, const std::vector<JsonPartWriter>& parts,
                     const std::function<void(std::string_view)>& sink)
{
    std::string out;
    Printer(layout, out, parts, &sink).Write(value, 0);
    out += '\n';
    sink(out);
}

std::string ReadFileBytes(const std::filesystem::path& file)
{
    try {
        return rtl::ReadRegularFile(file);
    } catch (const rtl::EInOutError& e) {
        // The caller names the file: keep only the fault.
        const std::string message = e.what();
        const std::size_t quoteEnd = message.find("\": ");
        throw EJsonFileFormat({}, "the file cannot be read (" +
                                      (quoteEnd == std::string::npos ? message : message.substr(quoteEnd + 3)) + ")");
    }
}

std::filesystem::path FileInFolder(const std::filesystem::path& folder, const std::string& name)
{
    namespace fs = std::filesystem;
    const fs::path relative(name);
    if (relative.is_absolute() || relative.has_root_name() || relative.has_root_directory())
        throw EJsonFileFormat({}, "\"" + name.substr(0, 64) + "\" is not a name inside the folder " + folder.string());
    std::error_code ec;
    const fs::path base = fs::weakly_canonical(folder, ec);
    const fs::path file = fs::weakly_canonical(folder / relative, ec);
    const auto [end, unused] = std::mismatch(base.begin(), base.end(), file.begin(), file.end());
    if (ec || end != base.end() || file == base)
        throw EJsonFileFormat({}, "\"" + name.substr(0, 64) + "\" leads out of the folder " + folder.string());
    return file;
}

namespace {

// The bounds of one token in our files: longer numbers and texts make the file damaged, so neither the
// parser's memory nor an error message grows with them.
constexpr std::size_t kMaxNumberChars = 64;
constexpr std::size_t kMaxTextBytes = 64 * 1024;
// How much of an offending token a message quotes.
constexpr std::size_t kQuotedChars = 32;

std::string quoted(std::string_view token)
{
    std::string text(token.substr(0, kQuotedChars));
    // Never cut inside a character.
    while (text.size() < token.size() && !text.empty() && (static_cast<unsigned char>(token[text.size()]) & 0xC0) == 0x80)
        text.pop_back();
    return "'" + text + (text.size() < token.size() ? "...'" : "'");
}

[[noreturn]] void failAt(std::size_t line, std::size_t column, const std::string& fault)
{
    throw EJsonFileFormat("line " + std::to_string(line) + ", column " + std::to_string(column), fault);
}

// Looks at every number and text before parsing: too long a token, and a number beyond a double, are
// named with their line and column.
void checkTokenBounds(std::string_view bytes)
{
    std::size_t line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < bytes.size();) {
        const char c = bytes[i];
        if (c == '\n') {
            lineStart = ++i;
            ++line;
        } else if (c == '"') {
            const std::size_t start = i++;
            while (i < bytes.size() && bytes[i] != '"' && bytes[i] != '\n')
                i += bytes[i] == '\\' ? 2 : 1;
            const std::size_t length = std::min(i, bytes.size()) - start - 1;
            if (length > kMaxTextBytes)
                failAt(line, start - lineStart + 1,
                       "a text of " + std::to_string(length) + " bytes (" + quoted(bytes.substr(start + 1, length)) +
                           "): at most " + std::to_string(kMaxTextBytes) + " are read");
            if (i < bytes.size() && bytes[i] == '"')
                ++i;
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            const std::size_t start = i;
            while (i < bytes.size() && std::string_view("0123456789+-.eE").find(bytes[i]) != std::string_view::npos)
                ++i;
            const std::string_view token = bytes.substr(start, i - start);
            if (token.size() > kMaxNumberChars)
                failAt(line, start - lineStart + 1,
                       "a number of " + std::to_string(token.size()) + " characters (" + quoted(token) + "): at most " +
                           std::to_string(kMaxNumberChars) + " are read");
            const std::string text(token);
            if (!std::isfinite(std::strtod(text.c_str(), nullptr)))
                failAt(line, start - lineStart + 1, "it is not valid JSON (number overflow parsing " + quoted(token) + ")");
        } else {
            ++i;
        }
    }
}

// A parser's reason, cut so that it never quotes a long token whole.
std::string shortReason(std::string reason)
{
    constexpr std::size_t kMaxReason = 160;
    if (reason.size() > kMaxReason)
        reason = reason.substr(0, kMaxReason) + "...";
    return reason;
}

}  // namespace

json ParseJsonFile(std::string_view bytes, const std::string& expected)
{
    static constexpr unsigned char kCompoundFile[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    if (bytes.size() >= sizeof kCompoundFile &&
        std::equal(std::begin(kCompoundFile), std::end(kCompoundFile), bytes.begin(),
                   [](unsigned char a, char b) { return a == static_cast<unsigned char>(b); }))
        throw EJsonFileFormat({}, "it is a binary compound document (as Windows programs write theirs), not " + expected);
    if (bytes.find('\0') != std::string_view::npos || !rtl::IsValidUtf8(bytes))
        throw EJsonFileFormat({}, "it is a binary file, not " + expected);
    checkTokenBounds(bytes);
    try {
        return json::parse(bytes);
    } catch (const json::parse_error& e) {
        // The byte where parsing stopped, as a line and column.
        const std::size_t at = std::min<std::size_t>(e.byte == 0 ? 0 : e.byte - 1, bytes.size());
        std::size_t line = 1;
        std::size_t lineStart = 0;
        for (std::size_t i = 0; i < at; ++i) {
            if (bytes[i] == '\n') {
                ++line;
                lineStart = i + 1;
            }
        }
        const std::size_t column = at - lineStart + 1;
        std::string reason = e.what();
        if (auto colon = reason.find(": "); colon != std::string::npos)
            reason = reason.substr(colon + 2);
        throw EJsonFileFormat("line " + std::to_string(line) + ", column " + std::to_string(column),
                            "it is not valid JSON (" + shortReason(reason) + ")");
    } catch (const json::exception& e) {
        // A number too large for a double, and the like: the reader names the text, not the place.
        std::string reason = e.what();
        if (auto bracket = reason.find("] "); bracket != std::string::npos)
            reason = reason.substr(bracket + 2);
        throw EJsonFileFormat({}, "it is not valid JSON (" + shortReason(reason) + ")");
    }
}

JsonPlace JsonPlace::Member(const char* name) const
{
    Object();
    if (!value_.contains(name))
        throw EJsonFileFormat(place_, std::string("the member \"") + name + "\" is missing");
    return JsonPlace(value_.at(name), place_.empty() ? name : place_ + "." + name);
}

JsonPlace JsonPlace::Item(std::size_t index) const
{
    return JsonPlace(value_.at(index), place_ + "[" + std::to_string(index) + "]");
}

void JsonPlace::OnlyMembers(std::initializer_list<const char*> names) const
{
    for (const auto& member : Object().items()) {
        const std::string& key = member.key();
        if (std::none_of(names.begin(), names.end(), [&](const char* name) { return key == name; }))
            throw EJsonFileFormat(place_.empty() ? key : place_ + "." + key, "this member is not known here");
    }
}

void JsonPlace::ExpectFormat(const char* format, int version) const
{
    if (Member("format").Text() != format)
        Member("format").Fail(std::string("expected \"") + format + "\"");
    if (Member("version").Int() != version)
        Member("version").Fail("this program reads version " + std::to_string(version));
}

const json& JsonPlace::Object() const
{
    if (!value_.is_object())
        Fail("expected an object, found " + kindOf(value_));
    return value_;
}

const json& JsonPlace::Array() const
{
    if (!value_.is_array())
        Fail("expected a list, found " + kindOf(value_));
    return value_;
}

std::string JsonPlace::Text() const
{
    if (!value_.is_string())
        Fail("expected a text, found " + kindOf(value_));
    return value_.get<std::string>();
}

std::string JsonPlace::NonEmptyText() const
{
    std::string text = Text();
    if (text.empty())
        Fail("the text is empty");
    return text;
}

int JsonPlace::Int() const
{
    if (!value_.is_number_integer())
        Fail("expected a whole number, found " + kindOf(value_));
    const long long number = value_.is_number_unsigned() ? static_cast<long long>(std::min<unsigned long long>(
                                                               value_.get<unsigned long long>(), std::numeric_limits<long long>::max()))
                                                         : value_.get<long long>();
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
        Fail("the number " + std::to_string(number) + " is too large");
    return static_cast<int>(number);
}

int JsonPlace::PositiveInt() const
{
    const int number = Int();
    if (number <= 0)
        Fail("expected a number above 0, found " + std::to_string(number));
    return number;
}

bool JsonPlace::Bool() const
{
    if (!value_.is_boolean())
        Fail("expected true or false, found " + kindOf(value_));
    return value_.get<bool>();
}

double JsonPlace::Number() const
{
    if (!value_.is_number())
        Fail("expected a number, found " + kindOf(value_));
    return value_.get<double>();
}

}  // namespace sim
