/*
 * Saves a simulated SolidWorks part or assembly as JSON text and builds one back from that text.
 * Writing first makes an ordered tree in which each sketch's segment list is only a numbered
 * placeholder; the printer later calls the writer stored under that number, so the document must
 * stay alive and unchanged until printing ends. Reading goes through a one-use reader that sets up
 * configurations and attribute definitions first, then creates features recursively. Links by id
 * may point forward in the file, so they are collected on the way and resolved once the features
 * exist. New definitions reach the runtime last, after the checks have passed.
 */
#include "platform/sldworks/sim/SwDocumentFile.h"

#include <algorithm>
#include <limits>
#include <map>
#include <set>

#include "platform/sim/files/JsonText.h"
#include "platform/sldworks/sim/SimUserUnit.h"
#include "platform/sldworks/sim/detail/SwFeatureDataJson.h"
#include "rtl/Paths.h"
#include "rtl/Strings.h"

namespace sim {

namespace {

using ordered_json = nlohmann::ordered_json;
namespace fs = std::filesystem;

// The words stored under "type" are shared by writer and reader, so changing one makes files
// written earlier unreadable.
constexpr const char* kPartWord = "part";
// Deeper than any real tree; a file nested deeper is damaged, not a reason to exhaust the stack.
constexpr int kMaxFeatureDepth = 64;
constexpr const char* kAssemblyWord = "assembly";

// --- writing ---

std::string fileText(const std::string& path, const fs::path& folder)
{
    // Without a folder there is nothing to be relative to, so the path is written as it stands.
    if (folder.empty() || path.empty())
        return path;
    // This works on the text of the paths alone and never looks at the disk. With folder /p/board,
    // the path /p/parts/a.sldprt becomes ../parts/a.sldprt.
    const fs::path relative = fs::path(path).lexically_relative(folder);
    // An empty result means that no relative path exists, for instance between two drives, and the
    // full path is kept. The generic form uses forward slashes, which ComponentPath turns back
    // into native ones when reading.
    return relative.empty() ? path : relative.generic_string();
}

// What features of some kinds carry besides the common members.
void kindJson(const SimFeature& feature, ordered_json& out, std::vector<JsonPartWriter>& parts)
{
    // The first cast that succeeds decides the kind. A feature that matches none of them adds
    // nothing here and is described by its common members alone.
    if (auto sketch = dynamic_cast<const SimSketch*>(&feature)) {
        ordered_json data = ordered_json::object();
        data["transform"] = TransformJson(PlaneTransformOf(sketch->Frame()));
        // The reference holds its feature weakly. Once that feature no longer exists there is no
        // id to write, so "on" is left out and the sketch keeps just its transform.
        if (!sketch->Reference().Feature.expired())
            data["on"] = EntityRefJson(sketch->Reference());
        // Most of a board part's file: written straight into its text.
        data["segments"] = WrittenPart(parts.size());
        // The placeholder above took parts.size() before this push, so its number is the index of
        // the writer added here; swapping the two steps would make it point one too far. The
        // lambda keeps a reference to the sketch's segments, not a copy.
        parts.push_back([&segments = sketch->Segments()](std::string& text, int indent, const JsonFlush& flush) {
            WriteSegments(segments, text, indent, flush);
        });
        out["sketch"] = std::move(data);
    } else if (auto plane = dynamic_cast<const SimRefPlane*>(&feature)) {
        ordered_json data = ordered_json::object();
        data["transform"] = TransformJson(PlaneTransformOf(plane->Frame()));
        if (plane->Hidden())
            data["hidden"] = true;
        // An offset whose base feature has expired still writes its distance and flip, only
        // without "offsetFrom". ReadKindData accepts that form, so the offset survives a save and
        // a load.
        if (plane->OffsetFrom()) {
            if (!plane->OffsetFrom()->Feature.expired())
                data["offsetFrom"] = EntityRefJson(*plane->OffsetFrom());
            data["distance"] = plane->OffsetDistance();
            data["flip"] = plane->OffsetFlipped();
        }
        out["plane"] = std::move(data);
    } else if (auto solid = dynamic_cast<const SimSolidFeature*>(&feature)) {
        // Both are optional: a solid feature that has no definition writes neither member, and the
        // reader accepts it that way.
        if (solid->Extrude())
            out["extrude"] = ExtrudeJson(*solid->Extrude());
        if (solid->Revolve())
            out["revolve"] = RevolveJson(*solid->Revolve());
    } else if (auto system = dynamic_cast<const SimCoordinateSystem*>(&feature)) {
        out["coordinateSystem"] = ordered_json{{"transform", TransformJson(system->Transform())}};
    } else if (auto pattern = dynamic_cast<const SimLinearPattern*>(&feature)) {
        out["linearPattern"] = LinearPatternJson(pattern->Definition());
    } else if (auto folder = dynamic_cast<const SimFolder*>(&feature)) {
        // Only ids are listed. The member features themselves are written in the document's
        // feature list, and ResolveReferences joins them to the folder again.
        ordered_json members = ordered_json::array();
        for (const auto& member : folder->Members())
            members.push_back(member->Id());
        out["members"] = std::move(members);
    }
}

// Builds one feature's object and calls itself for the sub-features. Optional members are left out
// when they hold nothing, and the reader takes their absence the same way, so a new optional
// member needs both sides changed, including the reader's list of allowed names.
ordered_json featureJson(const SimModelDoc& document, const SimFeature& feature, const fs::path& folder,
                         std::vector<JsonPartWriter>& parts)
{
    ordered_json out = ordered_json::object();
    out["id"] = feature.Id();
    out["type"] = feature.Type();
    out["name"] = feature.FeatureName();
    if (!feature.FeatureDescription().empty())
        out["description"] = feature.FeatureDescription();
    ordered_json suppressed = ordered_json::array();
    // Going through the document's configurations gives the names a fixed order and the exact
    // spelling that ReadKindData later compares against.
    for (const std::string& configuration : document.Configurations()) {
        if (feature.SuppressedInConfiguration(configuration))
            suppressed.push_back(configuration);
    }
    if (!suppressed.empty())
        out["suppressed"] = std::move(suppressed);
    if (!feature.Material().empty())
        out["material"] = feature.Material();
    if (const auto& appearance = feature.Appearance()) {
        ordered_json data = ordered_json::object();
        if (!appearance->File.empty())
            data["file"] = appearance->File;
        data["displayStates"] = appearance->DisplayStates;
        data["luminosity"] = appearance->Luminosity;
        out["appearance"] = std::move(data);
    }
    kindJson(feature, out, parts);
    if (const auto& attribute = feature.Attribute()) {
        ordered_json data = ordered_json::object();
        data["definition"] = attribute->Definition()->Name;
        // An attribute without a living owner is written without "owner"; on reading, it then gets
        // no entry in the list of pending owners.
        if (auto owner = attribute->Owner())
            data["owner"] = owner->Id();
        ordered_json values = ordered_json::object();
        const auto& parameters = attribute->Definition()->Parameters;
        for (std::size_t i = 0; i < parameters.size(); ++i) {
            // Parameters never written are left out rather than saved with a default, so the
            // difference between unset and set is kept after loading.
            if (attribute->Written(i))
                values[parameters[i].Name] = attribute->Value(i);
        }
        if (!values.empty())
            data["values"] = std::move(values);
        out["attribute"] = std::move(data);
    }
    if (const auto& component = feature.Component()) {
        ordered_json data = ordered_json::object();
        data["file"] = fileText(component->Path(), folder);
        data["configuration"] = component->Configuration();
        if (!component->ConfigurationsIn().empty()) {
            // By the assembly configuration's own spelling, in the document's order.
            ordered_json in = ordered_json::object();
            for (const std::string& configuration : document.Configurations()) {
                // The component keeps its entries under upper-cased names, so "Default" is looked
                // up as "DEFAULT". An entry that matches none of the document's configurations is
                // not written.
                auto own = component->ConfigurationsIn().find(rtl::UpperCase(configuration));
                if (own != component->ConfigurationsIn().end())
                    in[configuration] = own->second;
            }
            data["configurationIn"] = std::move(in);
        }
        data["transform"] = component->Transform();
        if (component->Fixed())
            data["fixed"] = true;
        out["component"] = std::move(data);
    }
    // The same parts list goes down through the recursion, which keeps the placeholder numbers
    // unique over the whole file and not just within one feature.
    if (!feature.SubFeatures().empty()) {
        ordered_json subs = ordered_json::array();
        for (const auto& sub : feature.SubFeatures())
            subs.push_back(featureJson(document, *sub, folder, parts));
        out["features"] = std::move(subs);
    }
    return out;
}

ordered_json definitionsJson(const SimModelDoc& document)
{
    // Definitions are gathered from the attributes in use, so one that no attribute of this
    // document uses is not saved. Attributes sharing an equal definition add it once.
    std::vector<std::shared_ptr<const SwDefinitionData>> used;
    for (const auto& attribute : document.Attributes()) {
        const auto& definition = attribute->Definition();
        if (std::none_of(used.begin(), used.end(), [&](const auto& known) { return known->SameAs(*definition); }))
            used.push_back(definition);
    }
    // Sorting makes the output independent of the order in which attributes were added. The plain
    // comparison breaks ties, so names that CompareText holds equal but that are spelled
    // differently still get a fixed order.
    std::sort(used.begin(), used.end(), [](const auto& a, const auto& b) {
        const int order = rtl::CompareText(a->Name, b->Name);
        return order != 0 ? order < 0 : a->Name < b->Name;
    });
    ordered_json out = ordered_json::array();
    for (const auto& definition : used) {
        ordered_json parameters = ordered_json::array();
        for (const SwParameterDef& parameter : definition->Parameters)
            parameters.push_back(ordered_json{{"name", parameter.Name}, {"type", parameter.Type}});
        out.push_back(ordered_json{{"name", definition->Name}, {"parameters", std::move(parameters)}});
    }
    return out;
}

ordered_json propertiesJson(const SwCustomProperties& properties)
{
    ordered_json out = ordered_json::array();
    for (const SwCustomProperty& property : properties.Items())
        out.push_back(ordered_json{{"name", property.Name}, {"type", property.Type}, {"value", property.Value}});
    return out;
}

// What a configuration was added with and its custom properties, each only when there is something.
void configurationJson(const SimModelDoc& document, const std::string& name, ordered_json& out)
{
    // Members left out here read back as empty text, 0 or false, which are exactly the values that
    // cause them to be left out.
    const SwConfigurationInfo& info = document.ConfigurationInfo(name);
    if (!info.Comment.empty())
        out["comment"] = info.Comment;
    if (!info.AlternateName.empty())
        out["alternateName"] = info.AlternateName;
    if (info.Options != 0)
        out["options"] = info.Options;
    // The table pairs a JSON member name with a pointer to the matching bool, and
    // ReadConfigurationInfo walks the same table. A new flag is thus written and read at once, but
    // its name must also be added to the members that Read allows for a configuration.
    for (const SwConfigurationFlag& flag : kSwConfigurationFlags) {
        if (info.*flag.Flag)
            out[flag.Member] = true;
    }
    if (const SwCustomProperties& properties = document.CustomPropertiesOf(name); !properties.Empty())
        out["properties"] = propertiesJson(properties);
}

// --- reading ---

SwCustomProperties ReadProperties(const JsonPlace& list)
{
    SwCustomProperties properties;
    // Items are added in file order. Add returns false for a name already taken, which is reported
    // at that item's name instead of letting one value replace the other.
    for (std::size_t i = 0; i < list.Array().size(); ++i) {
        const JsonPlace item = list.Item(i);
        item.OnlyMembers({"name", "type", "value"});
        SwCustomProperty property{item.Member("name").NonEmptyText(), item.Member("type").Int(),
                                  item.Member("value").Text()};
        if (!properties.Add(property))
            item.Member("name").Fail("the property \"" + property.Name + "\" is named twice");
    }
    return properties;
}

SwConfigurationInfo ReadConfigurationInfo(const JsonPlace& item)
{
    SwConfigurationInfo info;
    // An absent member gives empty text, matching the writer, which omits empty ones.
    auto text = [&](const char* member) { return item.Has(member) ? item.Member(member).Text() : std::string(); };
    info.Comment = text("comment");
    info.AlternateName = text("alternateName");
    info.Options = item.Has("options") ? item.Member("options").Int() : 0;
    // The test for presence comes first, so a missing flag becomes false without the member being
    // read.
    for (const SwConfigurationFlag& flag : kSwConfigurationFlags)
        info.*flag.Flag = item.Has(flag.Member) && item.Member(flag.Member).Bool();
    return info;
}

SwAppearance ReadAppearance(const JsonPlace& data)
{
    data.OnlyMembers({"file", "displayStates", "luminosity"});
    SwAppearance appearance;
    // The file name is optional but may not be empty when given; the writer omits an empty one.
    // Display states and luminosity have no such test because the writer puts them in every
    // appearance.
    if (data.Has("file"))
        appearance.File = data.Member("file").NonEmptyText();
    const JsonPlace states = data.Member("displayStates");
    for (std::size_t i = 0; i < states.Array().size(); ++i)
        appearance.DisplayStates.push_back(states.Item(i).NonEmptyText());
    const JsonPlace luminosity = data.Member("luminosity");
    appearance.Luminosity = luminosity.Number();
    // Both ends are allowed: 0 and 1 pass, 1.2 is refused.
    if (appearance.Luminosity < 0 || appearance.Luminosity > 1)
        luminosity.Fail("a luminosity is a number from 0 to 1");
    return appearance;
}

// An attribute whose owner is known only by id, because the owner may stand later in the file.
// Place is the position in the file, kept as text for the error raised if the id leads nowhere.
struct PendingOwner {
    std::shared_ptr<SimAttribute> Attribute;
    int OwnerId = 0;
    std::string Place;
};

// A reference to another feature, resolved once every feature is read.
struct PendingReference {
    std::shared_ptr<SimFeature> From;
    int FeatureId = 0;
    // Stays -1 when the reference names a feature but no face; a given index is 0 or more.
    int FaceIndex = -1;
    std::string Place;
};

// A folder and its member ids in file order. The members come after the folder, so they cannot be
// looked up while the folder itself is being read.
struct PendingMembers {
    std::shared_ptr<SimFeature> Folder;
    std::vector<int> Ids;
    std::string Place;
};

// Holds what is gathered during one read. Nothing is cleared between reads, so ids, definitions
// and pending links of a first file would mix into a second; each file needs a reader of its own.
class DocumentReader {
public:
    DocumentReader(const fs::path& folder, const std::shared_ptr<SwRuntime>& runtime)
        : folder_(folder), runtime_(runtime)
    {
    }

    std::shared_ptr<SimModelDoc> Read(const nlohmann::json& root);

private:
    void ReadDefinitions(const JsonPlace& list);
    void ReadFeatures(const JsonPlace& list, const std::shared_ptr<SimFeature>& parent, int depth);
    void ReadFeature(const JsonPlace& item, const std::shared_ptr<SimFeature>& parent, int depth);
    void ReadAttribute(const JsonPlace& data, int id, const std::string& name, const std::shared_ptr<SimFeature>& parent);
    void ReadComponent(const JsonPlace& data, int id, const std::string& name, const JsonPlace& item,
                       const std::shared_ptr<SimFeature>& parent);
    void ReadKindData(const JsonPlace& item, const std::shared_ptr<SimFeature>& feature);
    void ReadReference(const JsonPlace& place, const std::shared_ptr<SimFeature>& from);
    void ResolveOwners();
    void ResolveReferences();
    std::string ComponentPath(const JsonPlace& file) const;

    // The base for relative component paths; when empty, relative paths stay relative.
    fs::path folder_;
    std::shared_ptr<SwRuntime> runtime_;
    std::shared_ptr<SimModelDoc> document_;
    std::map<std::string, std::shared_ptr<const SwDefinitionData>> definitions_;  // by upper-cased name
    // Ids seen so far across all nesting levels, since an id must be unique in the whole file.
    std::set<int> ids_;
    std::vector<std::shared_ptr<const SwDefinitionData>> unregistered_;  // registered once the file is read
    std::vector<PendingOwner> pending_;
    std::vector<PendingReference> references_;
    std::vector<PendingMembers> members_;
    std::vector<std::pair<int, std::string>> scopeBodies_;  // ids that must name features
    std::vector<std::pair<std::shared_ptr<SimLinearPattern>, std::string>> patterns_;  // built on what they repeat
    // The highest id read. It remains 0 for a file without features, so a "nextId" of 1 is then
    // enough.
    int maxId_ = 0;
};

// The steps depend on each other: features look up configurations and definitions, and the
// resolving steps look up features. A fault ends the read with an exception, so the caller gets
// either a finished document or none.
std::shared_ptr<SimModelDoc> DocumentReader::Read(const nlohmann::json& value)
{
    const JsonPlace root(value, "");
    root.OnlyMembers({"format", "version", "type", "nextId", "configurations", "activeConfiguration", "properties",
                      "summary", "toggles", "lengthUnit", "material", "attributeDefinitions", "features"});
    // Format and version are checked before the contents, so a file of another kind is reported as
    // such and not as one with some odd member.
    root.ExpectFormat(kSwDocumentFormat, kSwDocumentVersion);
    const std::string type = root.Member("type").Text();
    if (type != kPartWord && type != kAssemblyWord)
        root.Member("type").Fail("expected \"part\" or \"assembly\", found \"" + type + "\"");
    document_ = MakeSimDocument(type == kPartWord ? swDocPART : swDocASSEMBLY, runtime_);

    const JsonPlace configurations = root.Member("configurations");
    // Three lists run in parallel, with one index for each configuration. They are filled
    // completely first because the document takes the names together, and details can be attached
    // only to configurations it already has.
    std::vector<std::string> names;
    std::vector<SwConfigurationInfo> infos;
    std::vector<SwCustomProperties> properties;
    for (std::size_t i = 0; i < configurations.Array().size(); ++i) {
        const JsonPlace item = configurations.Item(i);
        item.OnlyMembers({"name", "comment", "alternateName", "options", "suppressNewFeatures", "hideNewComponents",
                          "minimalFeatureManager", "inheritProperties", "properties"});
        std::string name = item.Member("name").NonEmptyText();
        // Names are compared with SameText here, while the active configuration below must match
        // one of them exactly.
        if (std::any_of(names.begin(), names.end(), [&](const std::string& n) { return rtl::SameText(n, name); }))
            item.Member("name").Fail("the configuration \"" + name + "\" is named twice");
        names.push_back(std::move(name));
        infos.push_back(ReadConfigurationInfo(item));
        properties.push_back(item.Has("properties") ? ReadProperties(item.Member("properties")) : SwCustomProperties());
    }
    const std::string active = root.Member("activeConfiguration").Text();
    if (std::none_of(names.begin(), names.end(), [&](const std::string& n) { return n == active; }))
        root.Member("activeConfiguration").Fail("no configuration is named \"" + active + "\"");
    document_->SetConfigurations(names, active);
    for (std::size_t i = 0; i < names.size(); ++i) {
        document_->SetConfigurationInfo(names[i], infos[i]);
        *document_->CustomProperties(names[i]) = std::move(properties[i]);
    }
    // Properties at the root belong to the document as a whole, beside those read for each
    // configuration above.
    if (root.Has("properties"))
        *document_->CustomProperties("") = ReadProperties(root.Member("properties"));

    if (root.Has("summary")) {
        // JSON object keys are text, so the writer turns field numbers into strings and this turns
        // them back. A key such as "4" passes; "title" and "-1" are refused. The place is put
        // together by hand because the loop yields bare values.
        for (const auto& [key, text] : root.Member("summary").Object().items()) {
            const JsonPlace place(text, "summary." + key);
            int field = 0;
            if (!rtl::TryStrToInt(key, field) || field < 0)
                place.Fail("a summary field is a number from 0");
            document_->SetSummaryInfo(field, place.Text());
        }
    }
    if (root.Has("toggles")) {
        // Works like the summary, except that a negative number is accepted as a preference.
        for (const auto& [key, on] : root.Member("toggles").Object().items()) {
            const JsonPlace place(on, "toggles." + key);
            int preference = 0;
            if (!rtl::TryStrToInt(key, preference))
                place.Fail("a document preference is a number");
            document_->SetUserPreferenceToggle(preference, place.Bool());
        }
    }
    // The writer omits the default unit, so a missing member simply leaves the new document's unit
    // as it is.
    if (root.Has("lengthUnit")) {
        const JsonPlace unit = root.Member("lengthUnit");
        if (!document_->SetLengthUnit(unit.Text()))
            unit.Fail("expected \"mm\", \"in\" or \"mil\", found \"" + unit.Text() + "\"");
    }
    document_->SetMaterialPropertyValues(ReadNumbers(root.Member("material"), DefaultMaterialValues().size()));
    if (root.Has("attributeDefinitions"))
        ReadDefinitions(root.Member("attributeDefinitions"));
    // The top-level list has no parent and counts as depth 0.
    ReadFeatures(root.Member("features"), nullptr, 0);
    ResolveOwners();
    ResolveReferences();

    const JsonPlace nextId = root.Member("nextId");
    // The next id must be free. With ids 3, 7 and 12, a "nextId" of 12 fails and 13 passes.
    if (nextId.PositiveInt() <= maxId_)
        nextId.Fail("must be above every id (the highest is " + std::to_string(maxId_) + ")");
    document_->SetNextId(nextId.PositiveInt());
    // Registering is put off to the very end because the runtime outlives this read: a file
    // refused by any check above adds none of its definitions. The pointers may be moved away
    // since the list is not used again.
    for (auto& definition : unregistered_)
        runtime_->Register(std::move(definition));
    return document_;
}

void DocumentReader::ReadDefinitions(const JsonPlace& list)
{
    for (std::size_t i = 0; i < list.Array().size(); ++i) {
        const JsonPlace item = list.Item(i);
        item.OnlyMembers({"name", "parameters"});
        SwDefinitionData definition;
        definition.Name = item.Member("name").NonEmptyText();
        // Names are keyed in upper case, so two spellings that differ only in case count as the
        // same definition.
        if (definitions_.count(rtl::UpperCase(definition.Name)) != 0)
            item.Member("name").Fail("the definition \"" + definition.Name + "\" is given twice");
        const JsonPlace parameters = item.Member("parameters");
        for (std::size_t k = 0; k < parameters.Array().size(); ++k) {
            const JsonPlace parameter = parameters.Item(k);
            parameter.OnlyMembers({"name", "type"});
            SwParameterDef def{parameter.Member("name").NonEmptyText(), parameter.Member("type").Int()};
            // A negative index means the name is not in the list yet. The check must come before
            // the push, or each parameter would find itself.
            if (definition.ParameterIndex(def.Name) >= 0)
                parameter.Member("name").Fail("the parameter \"" + def.Name + "\" is given twice");
            definition.Parameters.push_back(std::move(def));
        }
        // There are three outcomes. An equal definition already in the runtime is shared, one of
        // the same name with different content refuses the file, and an unknown one is created
        // here and noted for registration.
        std::shared_ptr<const SwDefinitionData> known = runtime_->Registered(definition.Name);
        if (known && !known->SameAs(definition))
            item.Fail("the application holds a definition \"" + definition.Name + "\" with other parameters");
        if (!known) {
            known = std::make_shared<const SwDefinitionData>(std::move(definition));
            unregistered_.push_back(known);
        }
        // The name is taken from known because the local definition may just have been moved from,
        // which leaves its text unspecified.
        definitions_[rtl::UpperCase(known->Name)] = known;
    }
}

void DocumentReader::ReadFeatures(const JsonPlace& list, const std::shared_ptr<SimFeature>& parent, int depth)
{
    // The top level is depth 0, so a list at depth 64 is still read and one at depth 65 is refused
    // before the recursion goes further.
    if (depth > kMaxFeatureDepth)
        list.Fail("features are nested more than " + std::to_string(kMaxFeatureDepth) + " deep");
    for (std::size_t i = 0; i < list.Array().size(); ++i)
        ReadFeature(list.Item(i), parent, depth);
}

// Checks what is common to features, creates the feature under its saved id, then fills in its own
// data and finally its children. The feature has to exist before its children are read because
// they receive it as their parent.
void DocumentReader::ReadFeature(const JsonPlace& item, const std::shared_ptr<SimFeature>& parent, int depth)
{
    item.OnlyMembers({"id", "type", "name", "description", "suppressed", "material", "appearance", "sketch", "plane", "extrude",
                      "revolve", "coordinateSystem", "members", "linearPattern", "attribute", "component",
                      "features"});
    const JsonPlace idPlace = item.Member("id");
    const int id = idPlace.PositiveInt();
    // "nextId" must be greater than the highest id, and no int is greater than this one.
    if (id == std::numeric_limits<int>::max())
        idPlace.Fail("the id leaves no room for a next one");
    if (!ids_.insert(id).second)
        idPlace.Fail("the id " + std::to_string(id) + " is used twice");
    maxId_ = std::max(maxId_, id);
    const std::string type = item.Member("type").NonEmptyText();
    const JsonPlace namePlace = item.Member("name");
    const std::string name = namePlace.NonEmptyText();
    // The lookup may find a feature whose name is spelled differently, so the exact comparison
    // afterwards serves only to choose the fitting message. Features at other levels count too, as
    // the whole document is searched.
    if (auto holder = document_->FindFeature(name)) {
        namePlace.Fail(holder->FeatureName() == name
                           ? "the name \"" + name + "\" is used twice"
                           : "the name \"" + name + "\" differs from \"" + holder->FeatureName() + "\" only in case");
    }
    const bool isAttribute = type == kSwAttributeFeatureType;
    const bool isReference = type == kSwReferenceFeatureType;
    // Comparing the two flags catches both faults at once: the data is missing where it is needed,
    // or present on another type.
    if (item.Has("attribute") != isAttribute)
        item.Fail(isAttribute ? "an \"Attribute\" feature needs its \"attribute\""
                              : "only an \"Attribute\" feature has an \"attribute\"");
    if (item.Has("component") != isReference)
        item.Fail(isReference ? "a \"Reference\" feature needs its \"component\""
                              : "only a \"Reference\" feature has a \"component\"");

    // Whichever way is taken, the saved id is passed on, since later links find features by it.
    if (isAttribute)
        ReadAttribute(item.Member("attribute"), id, name, parent);
    else if (isReference)
        ReadComponent(item.Member("component"), id, name, item, parent);
    else
        document_->AddFeature(type, name, parent, id);
    // Looking the feature up by id gives one test for all three ways of adding it. AddFeature's
    // own result is not used, so a refusal on that path shows up here.
    auto feature = document_->FeatureById(id);
    if (!feature)
        item.Fail("the feature cannot be added here");
    if (item.Has("description"))
        feature->SetDescription(item.Member("description").Text());
    ReadKindData(item, feature);
    if (item.Has("features"))
        ReadFeatures(item.Member("features"), feature, depth + 1);
}

// Only records the reference and changes nothing in the feature; ResolveReferences completes it
// later, when a target further down the file exists too.
void DocumentReader::ReadReference(const JsonPlace& place, const std::shared_ptr<SimFeature>& from)
{
    place.OnlyMembers({"feature", "face"});
    PendingReference reference{from, place.Member("feature").PositiveInt(), -1, place.Place()};
    if (place.Has("face")) {
        reference.FaceIndex = place.Member("face").Int();
        if (reference.FaceIndex < 0)
            place.Member("face").Fail("a face index is a number from 0");
    }
    references_.push_back(std::move(reference));
}

// Checks first that the data members fit the kind of feature, then applies the members that any
// feature may have, and last those of its kind. References to other features are merely noted for
// later.
void DocumentReader::ReadKindData(const JsonPlace& item, const std::shared_ptr<SimFeature>& feature)
{
    // Each kind's data is there exactly when the feature is of that kind.
    auto sketch = std::dynamic_pointer_cast<SimSketch>(feature);
    auto plane = std::dynamic_pointer_cast<SimRefPlane>(feature);
    auto solid = std::dynamic_pointer_cast<SimSolidFeature>(feature);
    auto system = std::dynamic_pointer_cast<SimCoordinateSystem>(feature);
    auto folder = std::dynamic_pointer_cast<SimFolder>(feature);
    auto pattern = std::dynamic_pointer_cast<SimLinearPattern>(feature);
    // Extrusions, cuts and revolutions share one class, so the type word has to tell them apart.
    // Their data is also optional, which is why "extrude" and "revolve" are missing from the table
    // below and have their own checks.
    const bool revolution = feature->Type() == kSwRevolutionFeatureType;
    const std::pair<const char*, bool> kinds[] = {
        {"sketch", sketch != nullptr},     {"plane", plane != nullptr},
        {"coordinateSystem", system != nullptr}, {"members", folder != nullptr},
        {"linearPattern", pattern != nullptr},
    };
    for (const auto& [member, required] : kinds) {
        // Fails in both directions: a sketch feature without "sketch", or any other feature that
        // has one.
        if (item.Has(member) != required)
            item.Fail(std::string(required ? "a \"" + feature->Type() + "\" feature needs its \"" + member + "\""
                                           : "only a feature of another type has a \"" + std::string(member) + "\""));
    }
    if (item.Has("extrude") && (!solid || revolution))
        item.Member("extrude").Fail("only an extrusion or a cut has an \"extrude\"");
    if (item.Has("revolve") && !revolution)
        item.Member("revolve").Fail("only a \"Revolution\" has a \"revolve\"");

    if (item.Has("suppressed")) {
        const JsonPlace list = item.Member("suppressed");
        for (std::size_t i = 0; i < list.Array().size(); ++i) {
            const std::string name = list.Item(i).Text();
            const auto& names = document_->Configurations();
            // The spelling must match exactly, as the writer takes these names from the document's
            // own list.
            if (std::none_of(names.begin(), names.end(), [&](const std::string& n) { return n == name; }))
                list.Item(i).Fail("no configuration is named \"" + name + "\"");
            feature->MarkSuppressed(name);
        }
    }
    if (item.Has("material"))
        feature->SetMaterialPropertyValues(ReadNumbers(item.Member("material"), DefaultMaterialValues().size()));
    if (item.Has("appearance"))
        feature->SetAppearance(ReadAppearance(item.Member("appearance")));
    if (sketch) {
        const JsonPlace data = item.Member("sketch");
        data.OnlyMembers({"transform", "on", "segments"});
        sketch->SetFrame(FrameOfPlaneTransform(ReadTransform(data.Member("transform"))));
        // The frame is stored in full, so the sketch has its position even before, or without, a
        // resolved reference.
        if (data.Has("on"))
            ReadReference(data.Member("on"), sketch);
        const JsonPlace segments = data.Member("segments");
        for (std::size_t i = 0; i < segments.Array().size(); ++i)
            sketch->AddSegment(ReadSegment(segments.Item(i)));
    } else if (plane) {
        const JsonPlace data = item.Member("plane");
        data.OnlyMembers({"transform", "hidden", "offsetFrom", "distance", "flip"});
        plane->SetFrame(FrameOfPlaneTransform(ReadTransform(data.Member("transform"))));
        if (data.Has("hidden"))
            plane->SetHidden(data.Member("hidden").Bool());
        // Either member marks the plane as an offset one, and then both are read. The offset is
        // set with an empty reference for now; ResolveReferences puts the base in, and without
        // "offsetFrom" the reference stays empty.
        if (data.Has("distance") || data.Has("flip")) {
            plane->SetOffset({}, data.Member("distance").Number(), data.Member("flip").Bool());
            if (data.Has("offsetFrom"))
                ReadReference(data.Member("offsetFrom"), plane);
        } else if (data.Has("offsetFrom")) {
            data.Fail("an offset plane needs its \"distance\" and \"flip\"");
        }
    } else if (solid) {
        if (item.Has("extrude")) {
            solid->SetExtrude(ReadExtrude(item.Member("extrude")));
            // The ids are collected with their place and checked at the end. The place is asked
            // for only inside the loop, so an extrusion without scope bodies never touches that
            // member.
            for (int id : solid->Extrude()->ScopeBodies)
                scopeBodies_.emplace_back(id, item.Member("extrude").Member("scopeBodies").Place());
        }
        if (item.Has("revolve"))
            solid->SetRevolve(ReadRevolve(item.Member("revolve")));
    } else if (system) {
        const JsonPlace data = item.Member("coordinateSystem");
        data.OnlyMembers({"transform"});
        system->SetTransform(ReadTransform(data.Member("transform")));
    } else if (folder) {
        if (feature->Parent())
            item.Fail("a folder stands at the top level");
        const JsonPlace list = item.Member("members");
        // The order of the ids is kept, because SetFolderMembers gets the members in that order.
        PendingMembers pending{feature, {}, list.Place()};
        for (std::size_t i = 0; i < list.Array().size(); ++i)
            pending.Ids.push_back(list.Item(i).PositiveInt());
        members_.push_back(std::move(pending));
    } else if (pattern) {
        const JsonPlace data = item.Member("linearPattern");
        // The definition keeps the patterned features as plain ids; checking them and linking the
        // pattern to them waits for ResolveReferences.
        pattern->SetDefinition(ReadLinearPattern(data));
        patterns_.emplace_back(pattern, data.Member("patterned").Place());
    }
}

// Runs after the whole feature list is read. The positions in the file are by now only saved text,
// so errors are thrown directly with that text instead of through Fail.
void DocumentReader::ResolveReferences()
{
    for (const PendingReference& reference : references_) {
        auto target = document_->FeatureById(reference.FeatureId);
        if (!target)
            throw EJsonFileFormat(reference.Place, "no feature has the id " + std::to_string(reference.FeatureId));
        const SwEntityRef resolved{target, reference.FaceIndex};
        // Sketches and planes are the two kinds that ReadKindData passes to ReadReference, so
        // these two branches cover what is in the list.
        if (auto sketch = std::dynamic_pointer_cast<SimSketch>(reference.From)) {
            sketch->SetReference(resolved);
        } else if (auto plane = std::dynamic_pointer_cast<SimRefPlane>(reference.From)) {
            // SetOffset takes the reference together with distance and flip, so the values read
            // earlier are handed back to keep them.
            plane->SetOffset(resolved, plane->OffsetDistance(), plane->OffsetFlipped());
        }
        // The feature referred to comes first and the one built on it second; the pattern links
        // below keep the same order.
        document_->Link(target, reference.From);
    }
    for (const PendingMembers& pending : members_) {
        std::vector<std::shared_ptr<SimFeature>> members;
        for (int id : pending.Ids) {
            auto member = document_->FeatureById(id);
            if (!member)
                throw EJsonFileFormat(pending.Place, "no feature has the id " + std::to_string(id));
            members.push_back(member);
        }
        // Whether the list fits the folder is decided by the document; a refusal becomes a format
        // error at the place of the member list.
        if (!document_->SetFolderMembers(pending.Folder, members))
            throw EJsonFileFormat(pending.Place, "a folder's members are the top-level features right after it, in order");
    }
    // Here the ids are only checked to exist. No link is made, and the extrusion keeps them as
    // numbers.
    for (const auto& [id, place] : scopeBodies_) {
        if (!document_->FeatureById(id))
            throw EJsonFileFormat(place, "no feature has the id " + std::to_string(id));
    }
    for (const auto& [pattern, place] : patterns_) {
        for (int id : pattern->Definition().Patterned) {
            auto patterned = document_->FeatureById(id);
            if (!patterned)
                throw EJsonFileFormat(place, "no feature has the id " + std::to_string(id));
            document_->Link(patterned, pattern);
        }
    }
}

void DocumentReader::ReadAttribute(const JsonPlace& data, int id, const std::string& name,
                                   const std::shared_ptr<SimFeature>& parent)
{
    data.OnlyMembers({"definition", "owner", "values"});
    const JsonPlace definitionPlace = data.Member("definition");
    const std::string definitionName = definitionPlace.Text();
    // Just the definitions listed in this file count. One that the runtime holds but the file does
    // not list is not found, so a file must bring each definition it uses.
    auto found = definitions_.find(rtl::UpperCase(definitionName));
    if (found == definitions_.end())
        definitionPlace.Fail("no definition \"" + definitionName + "\" is in attributeDefinitions");
    // The definition is shared with the other attributes that use it, not copied from the file
    // again.
    auto attribute = document_->AddAttributeFeature(found->second, parent, name, id);
    if (!attribute)
        data.Fail("the attribute cannot be added here");
    if (data.Has("values")) {
        const JsonPlace values = data.Member("values");
        for (const auto& [key, value] : values.Object().items()) {
            const JsonPlace place(value, values.Place() + "." + key);
            // The index is found by name, so the order of "values" in the file does not matter.
            // Parameters not mentioned stay unwritten, as they were when saved.
            const int index = found->second->ParameterIndex(key);
            if (index < 0)
                place.Fail("the definition \"" + definitionName + "\" has no parameter \"" + key + "\"");
            attribute->SetValue(static_cast<std::size_t>(index), place.Text());
        }
    }
    if (data.Has("owner")) {
        const JsonPlace owner = data.Member("owner");
        // The owner's id is checked for being positive now, but whether it exists and fits is
        // decided in ResolveOwners.
        pending_.push_back({attribute, owner.PositiveInt(), owner.Place()});
    }
}

std::string DocumentReader::ComponentPath(const JsonPlace& file) const
{
    const fs::path path = rtl::ToNativePath(file.NonEmptyText());
    // An absolute path, or any path when no folder is given, is only tidied. This keeps files
    // readable that were written without a folder.
    if (path.is_absolute() || folder_.empty())
        return path.lexically_normal().string();
    // The reverse of fileText: with folder /p/board, the entry ../parts/a.sldprt becomes
    // /p/parts/a.sldprt. Normalising removes the ".." so that the same file gets the same path
    // text.
    return (folder_ / path).lexically_normal().string();
}

void DocumentReader::ReadComponent(const JsonPlace& data, int id, const std::string& name, const JsonPlace& item,
                                   const std::shared_ptr<SimFeature>& parent)
{
    // Both checks come before anything is added, so a part or a nested feature is refused with its
    // own message and not as a general failure to add.
    if (document_->GetType() != swDocASSEMBLY)
        item.Fail("a part has no components");
    if (parent)
        item.Fail("a \"Reference\" feature stands at the top level");
    data.OnlyMembers({"file", "configuration", "configurationIn", "transform", "fixed"});
    const std::string path = ComponentPath(data.Member("file"));
    auto component = document_->AddNamedComponent(name, path, data.Member("configuration").NonEmptyText(), id);
    if (!component)
        data.Fail("the component cannot be added here");
    const JsonPlace transform = data.Member("transform");
    SwTransform values{};
    // The transform has a fixed number of values, and the loop below reads that many items, so the
    // length must be right first.
    if (transform.Array().size() != values.size())
        transform.Fail("expected " + std::to_string(values.size()) + " numbers");
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = transform.Item(i).Number();
    component->SetTransform(values);
    if (data.Has("fixed"))
        component->SetFixed(data.Member("fixed").Bool());
    if (data.Has("configurationIn")) {
        const JsonPlace in = data.Member("configurationIn");
        // In this loop, item is an entry of "configurationIn" and hides the parameter of the same
        // name, which is the feature's place.
        for (const auto& item : in.Object().items()) {
            const std::string configuration = item.key();
            // An empty result means the assembly has no such configuration; the check keeps
            // entries for unknown configurations out of the component.
            if (document_->ConfigurationNamed(configuration).empty())
                in.Fail("no configuration is named \"" + configuration + "\"");
            component->SetConfigurationIn(configuration, in.Member(configuration.c_str()).NonEmptyText());
        }
    }
}

void DocumentReader::ResolveOwners()
{
    // Owners learn their attributes oldest first, as FindAttribute counts them.
    std::sort(pending_.begin(), pending_.end(),
              [](const PendingOwner& a, const PendingOwner& b) { return a.Attribute->Feature()->Id() < b.Attribute->Feature()->Id(); });
    for (const PendingOwner& pending : pending_) {
        auto owner = document_->FeatureById(pending.OwnerId);
        if (!owner)
            throw EJsonFileFormat(pending.Place, "no feature has the id " + std::to_string(pending.OwnerId));
        // A feature that itself carries an attribute is refused as an owner, so ownership never
        // forms a chain.
        if (owner->Attribute())
            throw EJsonFileFormat(pending.Place, "an attribute cannot own an attribute");
        auto placed = pending.Attribute->Feature()->Parent();
        // The place an attribute must stand in depends on its owner. For a component, the
        // attribute must have no parent; for any other feature, the owner must be its direct
        // parent, so standing under a child of the owner also fails.
        if (owner->Component() ? placed != nullptr : placed != owner)
            throw EJsonFileFormat(pending.Place, owner->Component() ? "a component's attribute stands at the top level"
                                                                  : "the attribute stands under another feature than its owner");
        document_->SetAttributeOwner(pending.Attribute, owner);
    }
}

}  // namespace

namespace {

// About the length of a document's text, rather more than less: mostly its sketches' segments, in
// lines of some 80 characters and their indentation. Reserved and never written, memory costs nothing.
std::size_t sizeHint(const SimModelDoc& document)
{
    // These are estimates for reserving memory, not limits. A plane and a sketch with 100 segments
    // give 2 * 1000 + 100 * 250 = 27000 bytes.
    constexpr std::size_t kSegmentBytes = 250;
    constexpr std::size_t kFeatureBytes = 1000;
    std::size_t size = 0;
    // An explicit list of waiting features replaces recursion. They are taken from the back, so
    // the order differs from the file's, which does not matter for a sum.
    std::vector<const SimFeature*> waiting;
    for (const auto& feature : document.Features())
        waiting.push_back(feature.get());
    while (!waiting.empty()) {
        const SimFeature& feature = *waiting.back();
        waiting.pop_back();
        size += kFeatureBytes;
        if (auto sketch = dynamic_cast<const SimSketch*>(&feature))
            size += sketch->Segments().size() * kSegmentBytes;
        for (const auto& sub : feature.SubFeatures())
            waiting.push_back(sub.get());
    }
    return size;
}

}  // namespace

namespace {

// The file's tree, whose large parts (segment lists) stand as written parts in `parts`.
ordered_json documentJson(const SimModelDoc& document, const fs::path& folder, std::vector<JsonPartWriter>& parts)
{
    // The ordered kind of JSON object keeps members in the order they are added, so the order of
    // these statements is the order in the file.
    ordered_json root = ordered_json::object();
    root["format"] = kSwDocumentFormat;
    root["version"] = kSwDocumentVersion;
    root["type"] = document.Type() == swDocASSEMBLY ? kAssemblyWord : kPartWord;
    // Saved so that ids continue where they stopped; the reader insists that it is above every id
    // in the file.
    root["nextId"] = document.NextId();
    ordered_json configurations = ordered_json::array();
    for (const std::string& name : document.Configurations()) {
        ordered_json configuration = ordered_json{{"name", name}};
        configurationJson(document, name, configuration);
        configurations.push_back(std::move(configuration));
    }
    root["configurations"] = std::move(configurations);
    root["activeConfiguration"] = document.ActiveConfigurationName();
    if (const SwCustomProperties& properties = document.CustomPropertiesOf(""); !properties.Empty())
        root["properties"] = propertiesJson(properties);
    if (!document.Summary().empty()) {
        ordered_json summary = ordered_json::object();
        for (const auto& [field, text] : document.Summary())
            summary[std::to_string(field)] = text;
        root["summary"] = std::move(summary);
    }
    if (!document.Toggles().empty()) {
        ordered_json toggles = ordered_json::object();
        for (const auto& [preference, on] : document.Toggles())
            toggles[std::to_string(preference)] = on;
        root["toggles"] = std::move(toggles);
    }
    // Leaving out the default works only while the default stays the same, since a file without
    // the member takes whatever a new document starts with.
    if (document.LengthUnit() != kSwDefaultLengthUnit)
        root["lengthUnit"] = document.LengthUnit();
    root["material"] = document.Material();
    if (ordered_json definitions = definitionsJson(document); !definitions.empty())
        root["attributeDefinitions"] = std::move(definitions);
    ordered_json features = ordered_json::array();
    // Each call may add segment writers to parts, so the list is complete only after this loop and
    // must be passed to the printer along with the tree.
    for (const auto& feature : document.Features())
        features.push_back(featureJson(document, *feature, folder, parts));
    root["features"] = std::move(features);
    return root;
}

}  // namespace

std::string SwDocumentText(const SimModelDoc& document, const fs::path& folder)
{
    // The writers in this list refer to segments inside the document, so they are used up within
    // this call and not kept.
    std::vector<JsonPartWriter> parts;
    const ordered_json root = documentJson(document, folder, parts);
    return PrettyJsonText(root, {}, parts, sizeHint(document));
}

void WriteSwDocument(const SimModelDoc& document, const fs::path& folder,
                     const std::function<void(std::string_view)>& sink)
{
    // Builds the same tree as SwDocumentText, but the text goes to the sink instead of being
    // returned as one string, so no size estimate is needed.
    std::vector<JsonPartWriter> parts;
    const ordered_json root = documentJson(document, folder, parts);
    WritePrettyJson(root, {}, parts, sink);
}

std::shared_ptr<SimModelDoc> ReadSwDocument(std::string_view bytes, const fs::path& folder,
                                            const std::shared_ptr<SwRuntime>& runtime)
{
    const nlohmann::json root = ParseJsonFile(bytes, "a vantrel SolidWorks document (JSON text)");
    // The reader looks up members by name straight away, so anything but an object, such as a list
    // or a bare number, is refused here with a message about the file as a whole.
    if (!root.is_object())
        throw EJsonFileFormat({}, "it is not a vantrel SolidWorks document (no object at its top)");
    // The reader is a temporary that serves this one file. The parsed tree is a local that lasts
    // until Read has returned, which the places pointing into it need.
    return DocumentReader(folder, runtime).Read(root);
}

}  // namespace sim
