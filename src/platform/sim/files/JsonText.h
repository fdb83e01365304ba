#pragma once
// The simulations' JSON files (documents, sessions, preferences): written pretty and in a stable form
// (members in the order the writer adds them, lists of plain values on one line), read with the place
// of every fault named.
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "rtl/Exception.h"

namespace sim {

// A file that is not what it should be; the message names the place ("features[3].type") and the fault.
class EJsonFileFormat : public rtl::Exception {
public:
    EJsonFileFormat(const std::string& place, const std::string& fault)
        : rtl::Exception(place.empty() ? fault : place + ": " + fault)
    {
    }
};

// How PrettyJsonText lays containers out.
struct JsonLayout {
    // An object of plain values whose one-line text is no longer stays on one line.
    std::size_t OneLineWidth = 100;
    // Lists and objects that hold lists or objects stay on one line too when they fit.
    bool NestedOnOneLine = false;
};

// Two-blank indentation; a list of plain values, and an object of plain values that fits in a short
// line, stay on one line. Ends with a line feed.
std::string PrettyJsonText(const nlohmann::ordered_json& value, const JsonLayout& layout = {});

// Hands the text written so far on when it has grown large and the text goes out in pieces (nothing
// otherwise). A part calls it only between its items, where nothing it wrote is still to be changed.
using JsonFlush = std::function<void()>;
// Writes a part of a file straight into the file's text, laid out as PrettyJsonText lays out the value it
// stands for, with every line after the first indented by `indent` more.
using JsonPartWriter = std::function<void(std::string& out, int indent, const JsonFlush& flush)>;

// The value that stands in a tree for what parts[index] writes (never on one line with others). The
// large parts of a file are written so, rather than through a tree of their values.
nlohmann::ordered_json WrittenPart(std::size_t index);
// As above, with the parts the tree's WrittenPart values stand for; sizeHint: about the text's length.
std::string PrettyJsonText(const nlohmann::ordered_json& value, const JsonLayout& layout,
                           const std::vector<JsonPartWriter>& parts, std::size_t sizeHint = 0);
// The same text handed to `sink` in pieces, so that it is never held whole.
void WritePrettyJson(const nlohmann::ordered_json& value, const JsonLayout& layout,
                     const std::vector<JsonPartWriter>& parts, const std::function<void(std::string_view)>& sink);

// Writes plain values (texts, numbers, true, false, null) exactly as PrettyJsonText does, appending to
// one text through one serializer.
class JsonScalarWriter {
public:
    explicit JsonScalarWriter(std::string& out);
    void Write(const nlohmann::ordered_json& value) { serializer_.dump(value, false, false, 0); }

private:
    nlohmann::detail::serializer<nlohmann::ordered_json> serializer_;
};

// The bytes of a file as they are; raises EJsonFileFormat when it cannot be read.
std::string ReadFileBytes(const std::filesystem::path& file);

// The file a file of ours names by `name`, which must stay inside `folder` (the folder of the naming
// file): an absolute name, or one that leads out of the folder (by ".." or a link), raises EJsonFileFormat.
std::filesystem::path FileInFolder(const std::filesystem::path& folder, const std::string& name);

// Parses the bytes of a file. Text that is not JSON raises EJsonFileFormat naming line and column; a
// binary file raises it saying what the file seems to be and that `expected` was.
nlohmann::json ParseJsonFile(std::string_view bytes, const std::string& expected);

// Readers of one member or value, raising EJsonFileFormat at `place` when it is missing or of another kind.
class JsonPlace {
public:
    JsonPlace(const nlohmann::json& value, std::string place) : value_(value), place_(std::move(place)) {}

    const nlohmann::json& Value() const { return value_; }
    const std::string& Place() const { return place_; }
    JsonPlace Member(const char* name) const;  // required
    bool Has(const char* name) const { return value_.is_object() && value_.contains(name); }
    JsonPlace Item(std::size_t index) const;
    std::size_t Size() const { return value_.size(); }
    // Raises for members of an object other than the ones named.
    void OnlyMembers(std::initializer_list<const char*> names) const;

    const nlohmann::json& Object() const;
    const nlohmann::json& Array() const;
    std::string Text() const;
    std::string NonEmptyText() const;
    int PositiveInt() const;
    int Int() const;
    bool Bool() const;
    double Number() const;

    // Raises unless the object's "format" and "version" members are these.
    void ExpectFormat(const char* format, int version) const;

    [[noreturn]] void Fail(const std::string& fault) const { throw EJsonFileFormat(place_, fault); }

private:
    const nlohmann::json& value_;
    std::string place_;
};

}  // namespace sim
