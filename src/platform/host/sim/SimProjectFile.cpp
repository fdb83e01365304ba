// Reading and writing project files. The reader builds a new project and hands it out only when the
// whole file was read.
#include "platform/host/sim/SimProjectFile.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/host/sim/SimClient.h"
#include "platform/sim/files/JsonText.h"
#include "rtl/Paths.h"
#include "rtl/Strings.h"
#include "rtl/TextFile.h"

namespace sim {

namespace {

using json = nlohmann::json;
using ordered_json = nlohmann::ordered_json;

// The words a project file uses for variation kinds. variant() and ProjectFileText both search
// this table, so a new row serves reading and writing; the error text in variant() spells the
// words out and has to be extended by hand.
struct VariationKindName {
    TVariationKind Kind;
    const char* Name;
};
constexpr VariationKindName kVariationKinds[] = {{eVariation_NotFitted, "not fitted"},
                                                 {eVariation_Alternate, "alternate"}};

// A document's path as the file writes it: relative to the project's folder, parts split on "/" or "\".
// The result lies inside the folder; an absolute path, one that leaves the folder, or one with control
// characters is refused.
std::filesystem::path documentPath(const JsonPlace& p, const std::filesystem::path& folder)
{
    // The checks below call text.front(), which needs at least one character.
    const std::string text = p.NonEmptyText();
    // Without the cast, the bytes of non-ASCII UTF-8 characters would be negative where char is
    // signed, and would be refused as control characters.
    if (std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }))
        p.Fail("a path holds no control characters");
    // The drive is looked for by hand because std::filesystem knows drive letters only on Windows.
    // "C:a.SchDoc" is therefore refused on every platform.
    const bool drive = text.size() >= 2 && text[1] == ':';
    if (rtl::IsPathDelimiter(text.front()) || drive)
        p.Fail("\"" + text + "\" is an absolute path; a project names its documents relative to its folder");
    std::filesystem::path relative;
    std::string part;
    // Runs one step past the last character so that the final part is added by the same branch as
    // the others. The size test comes first and keeps text[i] in range.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !rtl::IsPathDelimiter(text[i])) {
            part += text[i];
            continue;
        }
        // Doubled or trailing delimiters leave empty parts, which are dropped: "a//b\c" becomes a,
        // b, c.
        if (!part.empty())
            relative /= part;
        part.clear();
    }
    // Normalizing has to come before the test, as ".." may stand in the middle: "a/../b" becomes
    // "b" and is accepted, "a/../../b" becomes "../b" and is refused, and "a/.." becomes "." and
    // names no document. Only a whole first part of ".." counts, so a name such as "..a" passes.
    relative = relative.lexically_normal();
    if (relative.empty() || relative == "." || *relative.begin() == "..")
        p.Fail("\"" + text + "\" leaves the project's folder");
    return folder / relative;
}

// Reads the optional "parameters" list of a document or a part; a missing list gives an empty
// result. A name must not be empty, while a value is read with Text().
std::vector<SimNamedValue> namedValues(const JsonPlace& owner)
{
    std::vector<SimNamedValue> values;
    if (!owner.Has("parameters"))
        return values;
    const JsonPlace list = owner.Member("parameters");
    list.Array();
    for (std::size_t i = 0; i < list.Size(); ++i) {
        const JsonPlace item = list.Item(i);
        item.OnlyMembers({"name", "value"});
        values.push_back(SimNamedValue{item.Member("name").NonEmptyText(), item.Member("value").Text()});
    }
    return values;
}

SimPartData part(const JsonPlace& p)
{
    p.OnlyMembers({"uniqueId", "designator", "fullDesignator", "parameters"});
    SimPartData data;
    data.UniqueId = p.Member("uniqueId").NonEmptyText();
    data.Designator = p.Member("designator").NonEmptyText();
    // A part without a full designator takes its designator: "R1" alone gives "R1" for both. Since
    // ProjectFileText writes both members, a rewritten file names it explicitly.
    data.FullDesignator = p.Has("fullDesignator") ? p.Member("fullDesignator").NonEmptyText() : data.Designator;
    data.Parameters = namedValues(p);
    return data;
}

// Checks the path and kind before adding the document, then fills it in place. A failure further
// on leaves a half-filled document in the project, which does no harm because ProjectFromText then
// throws and drops the whole project.
void sourceDocument(SimProject& project, const JsonPlace& p, const std::filesystem::path& folder)
{
    p.OnlyMembers({"path", "kind", "parameters", "parts"});
    const std::string path = documentPath(p.Member("path"), folder).string();
    // Compares resolved paths, so "a/./b.SchDoc" repeats "a/b.SchDoc". Each item of the list adds
    // exactly one source, in order, which is why i is also the index in the file's "documents".
    for (std::size_t i = 0; i < project.Sources().size(); ++i)
        if (rtl::SameText(project.Sources()[i]->DM_FullPath(), path))
            p.Member("path").Fail("the project names this document already (documents[" + std::to_string(i) + "])");
    const std::string kind = p.Member("kind").NonEmptyText();
    const bool schematic = rtl::SameText(kind, "SCH");
    // Refused rather than ignored: ProjectFileText writes these members only for "SCH" documents,
    // so the data would be lost at the next rewrite.
    for (const char* key : {"parameters", "parts"})
        if (p.Has(key) && !schematic)
            p.Member(key).Fail("only a schematic document (kind \"SCH\") holds compiled data");
    const auto document = project.AddSourceDocument(path, kind);
    for (SimNamedValue& parameter : namedValues(p))
        document->AddParameter(std::move(parameter));
    if (!p.Has("parts"))
        return;
    const JsonPlace parts = p.Member("parts");
    parts.Array();
    for (std::size_t i = 0; i < parts.Size(); ++i)
        document->AddPart(part(parts.Item(i)));
}

void variant(SimProject& project, const JsonPlace& p)
{
    p.OnlyMembers({"description", "variations"});
    const auto added = project.AddVariant(p.Member("description").NonEmptyText());
    if (!p.Has("variations"))
        return;
    const JsonPlace list = p.Member("variations");
    list.Array();
    for (std::size_t i = 0; i < list.Size(); ++i) {
        const JsonPlace item = list.Item(i);
        item.OnlyMembers({"designator", "kind"});
        const std::string designator = item.Member("designator").NonEmptyText();
        const std::string kind = item.Member("kind").Text();
        // The match is exact, including case: "Not fitted" ends in the error below.
        const auto known = std::find_if(std::begin(kVariationKinds), std::end(kVariationKinds),
                                        [&](const VariationKindName& k) { return kind == k.Name; });
        if (known == std::end(kVariationKinds))
            item.Member("kind").Fail("expected \"not fitted\" or \"alternate\", found \"" + kind + "\"");
        added->AddVariation(designator, known->Kind);
    }
}

// The kind is optional. A missing one is kept as an empty string, which ProjectFileText turns back
// into a missing member.
void generatedDocument(SimProject& project, const JsonPlace& p, const std::filesystem::path& folder)
{
    p.OnlyMembers({"path", "kind"});
    project.AddGeneratedDocument(documentPath(p.Member("path"), folder).string(),
                                 p.Has("kind") ? p.Member("kind").NonEmptyText() : std::string());
}

// Each item of the root's list `key` (when the file has it) read by `read`.
template <class Read>
void eachItem(const JsonPlace& root, const char* key, Read read)
{
    if (!root.Has(key))
        return;
    const JsonPlace list = root.Member(key);
    list.Array();
    for (std::size_t i = 0; i < list.Size(); ++i)
        read(list.Item(i));
}

// Tests the format first and the version second, so that some other JSON file is reported as not
// being a project instead of as a project with a bad version.
void checkFormat(const JsonPlace& root)
{
    const json& value = root.Value();
    // The order matters: contains needs an object to find a key, the const operator[] needs the
    // key to exist, and get<std::string> throws nlohmann's own exception for another type, which
    // the handler in ProjectFromText does not catch.
    if (!value.is_object() || !value.contains("format") || !value["format"].is_string())
        root.Fail("it is not a vantrel project (no \"format\" at its top)");
    const std::string found = value["format"].get<std::string>();
    if (found != kProjectFileFormat)
        root.Member("format").Fail("it is not a vantrel project (the format is \"" + found + "\")");
    const int version = root.Member("version").Int();
    // With the current version 1, a 2 is reported as newer, and 0 or a negative number is refused
    // by the next test.
    if (version > kProjectFileVersion)
        root.Member("version").Fail("the file was written by a newer vantrel (version " + std::to_string(version) +
                                    "); this one reads version " + std::to_string(kProjectFileVersion));
    if (version < 1)
        root.Member("version").Fail("expected a version of 1 or more, found " + std::to_string(version));
}

// A path of the project as the file names it: relative to the folder, with "/" between its parts.
std::string relativePath(const std::string& path, const std::filesystem::path& folder, const std::string& projectFile)
{
    // Works on the text of the paths only. With the folder "/p", "/p/sch/a.SchDoc" gives
    // "sch/a.SchDoc", while "/q/a.SchDoc" gives "../q/a.SchDoc" and is refused. The result is
    // empty when no relative path exists, as between two drives.
    const auto relative = std::filesystem::path(path).lexically_normal().lexically_relative(folder);
    if (relative.empty() || relative.is_absolute() || *relative.begin() == "..")
        throw EProjectFileError("Cannot save " + projectFile + ": the document " + path +
                                " lies outside the project's folder, which a project file cannot name");
    return relative.generic_string();
}

ordered_json namedValuesJson(const std::vector<SimNamedValue>& values)
{
    // Starts as an array so that an empty list is written as [] and not as null, which the
    // reader's array check is there to catch.
    ordered_json list = ordered_json::array();
    for (const SimNamedValue& value : values)
        list.push_back(ordered_json{{"name", value.Name}, {"value", value.Value}});
    return list;
}

}  // namespace

// Failures found while parsing or reading arrive as EJsonFileFormat and leave as EProjectFileError
// with the file's name in front. The caller gets either a complete project or an exception.
std::shared_ptr<SimProject> ProjectFromText(std::string_view bytes, const std::filesystem::path& file)
{
    try {
        const json value = ParseJsonFile(bytes, "a vantrel project (JSON text)");
        const JsonPlace root(value, "");
        // Comes before OnlyMembers so that a file of a later version is reported as newer, and not
        // for a member this version does not know.
        checkFormat(root);
        root.OnlyMembers({"format", "version", "documents", "variants", "generated"});
        const std::filesystem::path folder = file.parent_path();
        // The project must be held by a shared_ptr before documents are added, since they take
        // weak_from_this(). The Add methods used by the readers do not mark it modified.
        auto project = std::make_shared<SimProject>(file.filename().string(), file.string());
        eachItem(root, "documents", [&](const JsonPlace& p) { sourceDocument(*project, p, folder); });
        eachItem(root, "variants", [&](const JsonPlace& p) { variant(*project, p); });
        eachItem(root, "generated", [&](const JsonPlace& p) { generatedDocument(*project, p, folder); });
        return project;
    } catch (const EJsonFileFormat& e) {
        throw EProjectFileError(file.string() + ": " + e.what());
    }
}

std::shared_ptr<SimProject> ReadProjectFile(const std::filesystem::path& file)
{
    // Made absolute first, because ProjectFromText takes the documents' folder from this path's
    // parent.
    const std::filesystem::path absolute = std::filesystem::absolute(file).lexically_normal();
    std::string bytes;
    try {
        bytes = ReadFileBytes(absolute);
    } catch (const EJsonFileFormat& e) {
        throw EProjectFileError(absolute.string() + ": " + e.what());
    }
    return ProjectFromText(bytes, absolute);
}

// Builds the text in memory and writes nothing to disk. ordered_json keeps members in the order
// they are added, so the same project gives the same layout each time; plain json would sort them
// by name.
std::string ProjectFileText(const SimProject& project)
{
    const std::filesystem::path folder = project.Folder();
    const std::string file = project.DM_ProjectFullPath();
    ordered_json root;
    root["format"] = kProjectFileFormat;
    root["version"] = kProjectFileVersion;
    ordered_json documents = ordered_json::array();
    for (const auto& source : project.Sources()) {
        ordered_json document;
        document["path"] = relativePath(source->DM_FullPath(), folder, file);
        document["kind"] = source->DM_DocumentKind();
        // The same condition as in sourceDocument, which refuses these two members for other
        // kinds.
        if (rtl::SameText(source->DM_DocumentKind(), "SCH")) {
            std::vector<SimNamedValue> parameters;
            for (const auto& parameter : source->Parameters())
                parameters.push_back(parameter->Data());
            document["parameters"] = namedValuesJson(parameters);
            ordered_json parts = ordered_json::array();
            for (const auto& part : source->Parts()) {
                const SimPartData& data = part->Data();
                parts.push_back(ordered_json{{"uniqueId", data.UniqueId},
                                             {"designator", data.Designator},
                                             {"fullDesignator", data.FullDesignator},
                                             {"parameters", namedValuesJson(data.Parameters)}});
            }
            document["parts"] = std::move(parts);
        }
        documents.push_back(std::move(document));
    }
    root["documents"] = std::move(documents);
    ordered_json variants = ordered_json::array();
    for (const auto& variant : project.Variants()) {
        ordered_json variations = ordered_json::array();
        for (const auto& variation : variant->Variations()) {
            const auto kind = std::find_if(std::begin(kVariationKinds), std::end(kVariationKinds),
                                           [&](const VariationKindName& k) { return k.Kind == variation->DM_VariationKind(); });
            // A kind without a row in the table is written as "not fitted", because variant()
            // accepts only the words of the table.
            variations.push_back(ordered_json{{"designator", variation->DM_PhysicalDesignator()},
                                              {"kind", kind == std::end(kVariationKinds) ? "not fitted" : kind->Name}});
        }
        variants.push_back(ordered_json{{"description", variant->DM_Description()}, {"variations", std::move(variations)}});
    }
    root["variants"] = std::move(variants);
    ordered_json generated = ordered_json::array();
    for (const auto& document : project.Generated()) {
        ordered_json item;
        item["path"] = relativePath(document->DM_FullPath(), folder, file);
        // An empty kind is left out, as generatedDocument reads the member with NonEmptyText when
        // it is present.
        if (!document->DM_DocumentKind().empty())
            item["kind"] = document->DM_DocumentKind();
        generated.push_back(std::move(item));
    }
    root["generated"] = std::move(generated);
    return PrettyJsonText(root);
}

// The base class is initialized before the members, so project is still set when its path is read
// here and is moved only afterwards.
SimProjectFileDocument::SimProjectFileDocument(std::shared_ptr<SimProject> project, std::string savedText)
    : SimServerDocument(kProjectDocumentKind, project->DM_ProjectFullPath()),
      project_(std::move(project)),
      savedText_(std::move(savedText))
{
}

// Reads the file itself instead of calling ReadProjectFile, because the bytes are needed twice:
// for the project and as savedText_.
std::shared_ptr<SimProjectFileDocument> SimProjectFileDocument::Open(const std::filesystem::path& file)
{
    const std::filesystem::path absolute = std::filesystem::absolute(file).lexically_normal();
    std::string bytes;
    try {
        bytes = ReadFileBytes(absolute);
    } catch (const EJsonFileFormat& e) {
        throw EProjectFileError(absolute.string() + ": " + e.what());
    }
    auto project = ProjectFromText(bytes, absolute);
    // The bytes are moved only after ProjectFromText has finished with its view of them. The
    // constructor is private, so std::make_shared could not call it.
    return std::shared_ptr<SimProjectFileDocument>(new SimProjectFileDocument(std::move(project), std::move(bytes)));
}

void SimProjectFileDocument::Save()
{
    const std::string file = project_->DM_ProjectFullPath();
    // An unmodified project reuses its saved bytes, which keeps spacing and member order that
    // ProjectFileText would rewrite. New text is built before the file is touched, so a document
    // outside the folder stops the save here.
    const std::string text = project_->Modified() || savedText_.empty() ? ProjectFileText(*project_) : savedText_;
    if (rtl::IsWriteProtected(file))
        throw EProjectFileError("Cannot save " + file + ": the file is read-only");
    try {
        rtl::WriteFileAtomic(file, text);
    } catch (const std::exception& e) {
        throw EProjectFileError("Cannot save " + file + ": " + e.what());
    }
    // Reached only after a successful write. After a failed one the project keeps its modified
    // flag, and the next Save builds the text again.
    savedText_ = text;
    project_->SetModified(false);
}

// Parts are summed over all sources, and a count of 1 takes the singular: "1 variant", but "0
// variants".
std::string SimProjectFileDocument::Summary() const
{
    std::size_t parts = 0;
    for (const auto& source : project_->Sources())
        parts += source->Parts().size();
    const auto counted = [](std::size_t count, const char* one, const char* many) {
        return std::to_string(count) + " " + (count == 1 ? one : many);
    };
    return project_->DM_ProjectFileName() + " (" + GetKind() + "): " +
           counted(project_->Sources().size(), "document", "documents") + ", " +
           counted(parts, "schematic part", "schematic parts") + ", " +
           counted(project_->Variants().size(), "variant", "variants") + ", " +
           counted(project_->Generated().size(), "generated document", "generated documents");
}

// Opening comes first, so a damaged file throws before the client or its workspace has changed.
// Without a workspace the document is still added, and no project gets the focus.
std::shared_ptr<SimProjectFileDocument> OpenProject(SimClient& client, const std::filesystem::path& file)
{
    auto document = SimProjectFileDocument::Open(file);
    client.AddDocument(document);
    if (client.Workspace())
        client.Workspace()->SetFocusedProject(document->Project());
    return document;
}

}  // namespace sim
