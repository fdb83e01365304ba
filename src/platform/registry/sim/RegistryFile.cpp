// The registry file: its JSON form and where it lives.
#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/registry/sim/RegistryStore.h"
#include "platform/sim/files/JsonText.h"
#include "rtl/Strings.h"

namespace sim {

namespace {

using ordered_json = nlohmann::ordered_json;
using json = nlohmann::json;

// LoadJsonText compares this text exactly, so changing it makes the files already saved count as
// something other than a registry file.
constexpr const char* kFormatName = "vantrel registry";
// LoadJsonText accepts this number alone. Raising it without adding a way to read the earlier form
// makes OpenFile refuse existing files, set them aside where it can, and start empty.
constexpr int kFormatVersion = 1;

struct RootName {
    TRegRootKey Root;
    const char* Name;
};
// Read in both directions: RootKeyName turns a root into its text when saving, and LoadJsonText
// turns the text back. SetRootKey also refuses a root without a row here, so a new root becomes
// usable only once it is listed.
constexpr RootName kRootNames[] = {
    {rkClassesRoot, "HKEY_CLASSES_ROOT"}, {rkCurrentUser, "HKEY_CURRENT_USER"},
    {rkLocalMachine, "HKEY_LOCAL_MACHINE"}, {rkUsers, "HKEY_USERS"},
    {rkCurrentConfig, "HKEY_CURRENT_CONFIG"},
};

struct TypeName {
    TRegDataType Type;
    const char* Name;
};
// The type names of the file, used by valueToJson and valueFromJson alike. rdUnknown has no row on
// purpose of the lookup: a type text matching no row leaves a value at rdUnknown, which is how
// loading detects it.
constexpr TypeName kTypeNames[] = {
    {rdInteger, "REG_DWORD"}, {rdString, "REG_SZ"}, {rdExpandString, "REG_EXPAND_SZ"}, {rdBinary, "REG_BINARY"},
};

// Two digits per byte, leading zero included, so that valueFromJson can cut the text into pairs:
// the bytes 0x0A and 0xFF become "0AFF".
std::string toHex(const std::vector<std::uint8_t>& bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    for (std::uint8_t b : bytes) {
        text += digits[b >> 4];
        text += digits[b & 0x0F];
    }
    return text;
}

// Takes both letter cases, although toHex writes capitals only, so a file edited by hand still
// loads. The -1 for any other character is tested by the caller.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// An ordered_json keeps its members in the order they were added, so "type" comes before "data" in
// the file. The value must have one of the types in kTypeNames, as valueFromJson refuses an object
// lacking either member.
ordered_json valueToJson(const RegistryValue& value) {
    ordered_json out = ordered_json::object();
    for (const TypeName& t : kTypeNames) {
        if (t.Type == value.Type) out["type"] = t.Name;
    }
    switch (value.Type) {
        // Written as a signed number: a DWORD with all bits set is saved as -1. Loading takes -1
        // and 4294967295 alike and gives -1 for both.
        case rdInteger: out["data"] = value.Dword; break;
        case rdString:
        case rdExpandString: out["data"] = value.Text; break;
        case rdBinary: out["data"] = toHex(value.Bytes); break;
        case rdUnknown: break;
    }
    return out;
}

// Names in a key are unique, so members go straight to the end: the object's own insertion looks
// through every member before it, which makes a key of many values quadratic to write.
void appendMember(ordered_json& object, const std::string& name, ordered_json value) {
    // ordered_json stores an object as a vector of pairs, and this cast reaches that vector.
    // Nothing checks for duplicates on this way in, so a caller must pass each name once; a
    // repeated name would be written twice.
    auto& members = static_cast<ordered_json::object_t::Container&>(object.get_ref<ordered_json::object_t&>());
    members.emplace_back(name, std::move(value));
}

// Recurses through the sub-keys in their stored order, which is already sorted. Empty groups are
// left out, so a key with neither values nor sub-keys is saved as {} and loads again as an empty
// key.
ordered_json keyToJson(const RegistryKeyNode& key) {
    ordered_json out = ordered_json::object();
    if (!key.Values.empty()) {
        ordered_json values = ordered_json::object();
        for (const auto& [name, value] : key.Values) appendMember(values, name, valueToJson(value));
        out["values"] = std::move(values);
    }
    if (!key.Keys.empty()) {
        ordered_json keys = ordered_json::object();
        for (const RegistryKeyNode& sub : key.Keys) appendMember(keys, sub.Name, keyToJson(sub));
        out["keys"] = std::move(keys);
    }
    return out;
}

// Being [[noreturn]] matters to callers: they go on after a failed check as if it had held, and
// the rdUnknown case in valueFromJson needs no break.
[[noreturn]] void fail(const std::string& where, const std::string& what) {
    throw ERegistryException(where + " " + what);
}

// The text in where says which value is meant and begins each message. The shape is checked before
// the type, and the type before the data, so each get below works on a JSON kind already known to
// match.
RegistryValue valueFromJson(const json& in, const std::string& where) {
    if (!in.is_object() || !in.contains("type") || !in["type"].is_string() || !in.contains("data")) {
        fail(where, "needs a \"type\" text and \"data\"");
    }
    RegistryValue value;
    const std::string type = in["type"].get<std::string>();
    for (const TypeName& t : kTypeNames) {
        if (type == t.Name) value.Type = t.Type;
    }
    const json& data = in["data"];
    switch (value.Type) {
        case rdInteger: {
            if (!data.is_number_integer()) fail(where, "is a REG_DWORD without a whole number");
            const long long n = data.is_number_unsigned() ? static_cast<long long>(data.get<unsigned long long>())
                                                          : data.get<long long>();
            if (n < -2147483648LL || n > 4294967295LL) fail(where, "holds a number that does not fit a DWORD");
            // Going through uint32_t keeps the low 32 bits, so both spellings of a DWORD meet:
            // 4294967295 is 0xFFFFFFFF and becomes -1, while 5 stays 5.
            value.Dword = static_cast<int>(static_cast<std::uint32_t>(n));
            break;
        }
        case rdString:
        case rdExpandString:
            if (!data.is_string()) fail(where, "is a " + type + " without a text");
            value.Text = data.get<std::string>();
            break;
        case rdBinary: {
            if (!data.is_string()) fail(where, "is a REG_BINARY without a hexadecimal text");
            const std::string hex = data.get<std::string>();
            // Checked before the loop, which reads hex[i + 1] and so relies on complete pairs.
            if (hex.size() % 2 != 0) fail(where, "holds an odd number of hexadecimal digits");
            for (std::size_t i = 0; i < hex.size(); i += 2) {
                const int hi = hexDigit(hex[i]);
                const int lo = hexDigit(hex[i + 1]);
                if (hi < 0 || lo < 0) fail(where, "holds a character that is not a hexadecimal digit");
                // The first digit of a pair is the high half: "AF" gives 10 * 16 + 15 = 175.
                value.Bytes.push_back(static_cast<std::uint8_t>(hi * 16 + lo));
            }
            break;
        }
        case rdUnknown: fail(where, "has the unknown type \"" + type + "\"");
    }
    return value;
}

// Names in case-insensitive order, each name once: the file's objects come in byte order, so the
// items are gathered first and sorted once. Names differing only in case make the file damaged; the
// later one in byte order is named.
template <typename Item, typename NameOf, typename Where>
void sortNamed(std::vector<Item>& items, NameOf nameOf, Where where) {
    // The stable sort leaves names that compare equal in the byte order they arrived in. With
    // "Font" and "font" the second is therefore the one reported, since 'F' precedes 'f'.
    std::stable_sort(items.begin(), items.end(),
                     [&](const Item& a, const Item& b) { return rtl::CompareText(nameOf(a), nameOf(b)) < 0; });
    // Comparing neighbours is enough, because sorting has put equal names side by side. The order
    // made here is also what the binary search in findSlot depends on.
    for (std::size_t i = 1; i < items.size(); ++i) {
        if (rtl::SameText(nameOf(items[i - 1]), nameOf(items[i]))) {
            fail(where(nameOf(items[i])), "appears twice (names differ only in case)");
        }
    }
}

// Fills key from its JSON object, calling itself for each sub-key. Here depth is the number of
// keys between the root and this one, with the root at 0, and path is carried along for messages
// only. Values and sub-keys are gathered in local vectors and moved into the key once sorted and
// checked. A key without "values" or "keys" simply stays empty there, but an unknown field is an
// error: ignoring it would lose it at the next save.
void keyFromJson(const json& in, RegistryKeyNode& key, const std::string& path, std::size_t depth) {
    if (!in.is_object()) fail("key '" + path + "'", "is not an object");
    for (const auto& [field, content] : in.items()) {
        if (field == "values") {
            if (!content.is_object()) fail("key '" + path + "'", "has \"values\" that are not an object");
            std::vector<std::pair<std::string, RegistryValue>> values;
            values.reserve(content.size());
            for (const auto& [name, value] : content.items()) {
                values.emplace_back(name, valueFromJson(value, "value '" + name + "' of key '" + path + "'"));
            }
            sortNamed(values, [](const auto& v) -> const std::string& { return v.first; },
                      [&](const std::string& name) { return "value '" + name + "' of key '" + path + "'"; });
            key.Values = std::move(values);
        } else if (field == "keys") {
            if (!content.is_object()) fail("key '" + path + "'", "has \"keys\" that are not an object");
            std::vector<RegistryKeyNode> keys;
            keys.reserve(content.size());
            for (const auto& [name, sub] : content.items()) {
                const std::string subPath = path + "\\" + name;
                // Resolve splits paths at "\" and drops empty parts, so a key with such a name
                // could never be opened or deleted.
                if (name.empty() || name.find('\\') != std::string::npos) fail("key '" + subPath + "'", "has no valid name");
                // Sub-keys of a root are at depth 1, so a key at depth 64 is accepted and one at
                // 65 is refused. OpenKey applies the same bound when it creates keys.
                if (depth + 1 > kMaxRegistryKeyDepth) {
                    fail("key '" + subPath + "'", "lies deeper than " + std::to_string(kMaxRegistryKeyDepth) + " keys");
                }
                // The reference is used only until the next emplace_back, and the recursive call
                // fills a vector of its own, so it stays valid while the sub-key is read.
                RegistryKeyNode& node = keys.emplace_back();
                node.Name = name;
                keyFromJson(sub, node, subPath, depth + 1);
            }
            sortNamed(keys, [](const RegistryKeyNode& k) -> const std::string& { return k.Name; },
                      [&](const std::string& name) { return "key '" + path + "\\" + name + "'"; });
            key.Keys = std::move(keys);
        } else {
            fail("key '" + path + "'", "has the unknown field \"" + field + "\"");
        }
    }
}

// The deepest nesting of objects and arrays in a JSON text, counted without parsing it: the parsed
// tree is copied and freed level by level, so its depth is bounded before it exists.
std::size_t jsonNesting(const std::string& text) {
    std::size_t depth = 0;
    std::size_t deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            deepest = std::max(deepest, ++depth);
        } else if ((c == '}' || c == ']') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

}  // namespace

std::string RootKeyName(TRegRootKey root) {
    for (const RootName& r : kRootNames) {
        if (r.Root == root) return r.Name;
    }
    return "HKEY_" + rtl::IntToHex(root, 8);
}

// SetRootKey asks this before it accepts a root. RootKeyName cannot serve as that test, since it
// gives a text for unnamed roots too.
bool RootKeyHasName(TRegRootKey root) {
    return std::any_of(std::begin(kRootNames), std::end(kRootNames), [&](const RootName& r) { return r.Root == root; });
}

// Roots come out in the order of their numeric values, as the map keeps them. The dump throws on
// text that is not UTF-8, which is why SimRegistry checks names and texts before it stores them.
std::string RegistryStore::ToJsonText() const {
    ordered_json roots = ordered_json::object();
    for (const auto& [root, node] : roots_) {
        roots[RootKeyName(root)] = keyToJson(node);
    }
    ordered_json doc = ordered_json::object();
    doc["format"] = kFormatName;
    doc["version"] = kFormatVersion;
    doc["roots"] = std::move(roots);
    return doc.dump(2) + "\n";
}

// Checks run from the cheapest to the most detailed: nesting, JSON syntax, format, version, then
// the roots. Failures found here are raised as ERegistryException.
void RegistryStore::LoadJsonText(const std::string& text) {
    // The document, "roots", a root, then two levels per key ("keys" and the key), then "values" and
    // a value.
    constexpr std::size_t maxNesting = 3 + 2 * kMaxRegistryKeyDepth + 2;
    // With 64 keys the bound is 3 + 128 + 2 = 133 levels, and exactly 133 still passes. The count
    // also includes nesting in places where no key belongs, so this is a first barrier;
    // keyFromJson makes the exact check.
    if (jsonNesting(text) > maxNesting) {
        throw ERegistryException("its keys lie deeper than " + std::to_string(kMaxRegistryKeyDepth) + " keys");
    }
    // The shared reader bounds every number and text, so neither memory nor the message grows with a
    // damaged token, and names the line and column of a fault.
    json doc;
    try {
        doc = ParseJsonFile(text, "a registry file");
    } catch (const EJsonFileFormat& e) {
        throw ERegistryException(e.Message());
    }
    // The object test has to come first, because value() throws on other kinds of JSON. A missing
    // member yields null, which equals no text, so an absent format and a wrong one end the same
    // way.
    if (!doc.is_object() || doc.value("format", json()) != kFormatName) {
        throw ERegistryException(std::string("it is not a registry file (no \"format\": \"") + kFormatName + "\")");
    }
    if (doc.value("version", json()) != kFormatVersion) {
        throw ERegistryException("its version is not " + std::to_string(kFormatVersion));
    }
    // Filled apart from roots_ and moved in at the very end, so a text refused halfway leaves the
    // present contents untouched.
    std::map<TRegRootKey, RegistryKeyNode> roots;
    static const json noRoots = json::object();
    const auto rootsAt = doc.find("roots");
    // A document without "roots" counts as an empty registry. The reference may point at noRoots
    // after this line, which is why that object is static and not a temporary.
    const json& rootsJson = rootsAt == doc.end() ? noRoots : *rootsAt;
    if (!rootsJson.is_object()) throw ERegistryException("its \"roots\" are not an object");
    for (const auto& [name, content] : rootsJson.items()) {
        const RootName* found = nullptr;
        for (const RootName& r : kRootNames) {
            // Root names must match exactly, capitals included, unlike the names of keys and
            // values.
            if (name == r.Name) found = &r;
        }
        if (found == nullptr) fail("root '" + name + "'", "is not a registry root");
        RegistryKeyNode& node = roots[found->Root];
        node.Name = found->Name;
        keyFromJson(content, node, name, 0);
    }
    roots_ = std::move(roots);
}

std::filesystem::path DefaultRegistryFile() {
    auto variable = [](const char* name) -> std::string {
        const char* value = std::getenv(name);
        return value != nullptr ? value : "";
    };
    // An empty variable is passed over, and the next place is tried.
    if (std::string file = variable(kRegistryFileVariable); !file.empty()) {
        return std::filesystem::path(file);
    }
    std::filesystem::path folder;
    // A relative XDG_CONFIG_HOME is ignored, as it would make the file depend on the working
    // directory. With XDG_CONFIG_HOME=conf and HOME=/home/u the result is
    // /home/u/.config/vantrel/registry.json.
    if (std::string xdg = variable("XDG_CONFIG_HOME"); !xdg.empty() && std::filesystem::path(xdg).is_absolute()) {
        folder = xdg;
    } else if (std::string home = variable("HOME"); !home.empty()) {
        folder = std::filesystem::path(home) / ".config";
    } else {
        throw ERegistryException(std::string("No place for the registry file: set ") + kRegistryFileVariable +
                                 " or HOME");
    }
    return folder / "vantrel" / "registry.json";
}

}  // namespace sim
