/*
 * Turns the vault file's JSON text into VaultData and back. Reading goes top down and stops at the
 * first broken rule, reported through the JsonPlace where it was found, so a caller gets a
 * complete vault or an exception. Users are read before projects because access entries are
 * checked against the user names gathered on the way, and parents against the projects already
 * read. Writing produces the same members in a fixed order but checks nothing, so data changed in
 * memory must still keep the reader's rules for the text to load again.
 */
#include <set>

#include "platform/pdm/sim/VaultData.h"
#include "platform/sim/files/JsonText.h"
#include "rtl/Strings.h"

namespace sim {

namespace {

constexpr const char* kFormat = "vantrel pdm vault";
constexpr int kVersion = 1;

// An even count is required because two digits make one byte: "0a1b" passes, while "0a1", "0A" and
// the empty text do not.
bool isHex(const std::string& text)
{
    return !text.empty() && text.size() % 2 == 0 &&
           text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

VaultPasswordHash readHash(const JsonPlace& place)
{
    place.OnlyMembers({"salt", "iterations", "hash"});
    VaultPasswordHash hash;
    hash.Salt = place.Member("salt").Text();
    if (!isHex(hash.Salt))
        place.Member("salt").Fail("expected lower-case hexadecimal digits");
    hash.Iterations = place.Member("iterations").Int();
    // VaultPasswordMatches applies the same bounds and answers false outside them, so a hash that
    // loads here is one it will really compute. Both ends are allowed.
    if (hash.Iterations < kVaultMinHashIterations || hash.Iterations > kVaultMaxHashIterations)
        place.Member("iterations").Fail("expected " + std::to_string(kVaultMinHashIterations) + " to " +
                                        std::to_string(kVaultMaxHashIterations));
    hash.Hash = place.Member("hash").Text();
    // 64 digits are the 32 bytes of a SHA-256 result; the salt above may have any even length.
    if (!isHex(hash.Hash) || hash.Hash.size() != 64)
        place.Member("hash").Fail("expected 64 lower-case hexadecimal digits");
    return hash;
}

// A stored file's name: relative, without a step out of the folder (links are checked when copying).
std::string readStoredFile(const JsonPlace& place)
{
    const std::string name = place.NonEmptyText();
    const std::filesystem::path path(name);
    // On Windows a path such as "C:a.txt" has a root name and "\a.txt" a root directory, yet
    // neither counts as absolute, so all three are tested.
    if (path.is_absolute() || path.has_root_name() || path.has_root_directory())
        place.Fail("a stored file is a name inside the vault folder");
    // Compares whole path components: "a..b" is accepted, while "a/../b" is refused even though it
    // would end up inside the folder.
    for (const auto& part : path)
        if (part == "..")
            place.Fail("a stored file is a name inside the vault folder");
    return name;
}

// Each name once, without regard to case.
void requireUnique(std::set<std::string>& seen, const JsonPlace& place, const std::string& name, const char* what)
{
    // insert reports false in second when the upper-cased name is already in the set, so "Bolt"
    // after "BOLT" fails. The message quotes at most the first 64 bytes of the name as it was
    // written.
    if (!seen.insert(rtl::UpperCase(name)).second)
        place.Fail(std::string("a second ") + what + " named \"" + name.substr(0, 64) + "\"");
}

}  // namespace

VaultData VaultFromText(std::string_view bytes)
{
    const nlohmann::json json = ParseJsonFile(bytes, "a vault file (\"" + std::string(kFormat) + "\")");
    const JsonPlace root(json, "");
    root.Object();
    root.OnlyMembers({"format", "version", "server", "users", "projects", "properties"});
    root.ExpectFormat(kFormat, kVersion);
    VaultData vault;
    vault.Server = root.Member("server").NonEmptyText();

    // Filled by requireUnique and kept after the loop, since the access lists of the projects are
    // checked against it.
    std::set<std::string> userNames;
    const JsonPlace users = root.Member("users");
    users.Array();
    for (std::size_t i = 0; i < users.Size(); ++i) {
        const JsonPlace u = users.Item(i);
        u.OnlyMembers({"name", "administrator", "password"});
        VaultUser user;
        user.Name = u.Member("name").NonEmptyText();
        requireUnique(userNames, u.Member("name"), user.Name, "user");
        // A missing member means an ordinary user; Has comes first so that Member is asked only
        // for what is there.
        user.Administrator = u.Has("administrator") && u.Member("administrator").Bool();
        user.Password = readHash(u.Member("password"));
        vault.Users.push_back(std::move(user));
    }

    std::set<std::string> projectNames;
    const JsonPlace projects = root.Member("projects");
    projects.Array();
    for (std::size_t i = 0; i < projects.Size(); ++i) {
        const JsonPlace p = projects.Item(i);
        p.OnlyMembers({"name", "parent", "description", "documents", "access"});
        VaultProject project;
        project.Name = p.Member("name").NonEmptyText();
        if (p.Has("parent")) {
            project.Parent = p.Member("parent").Text();
            // Checked before the project's own name joins the set, so a project can't name itself
            // as parent. With parents always earlier in the list, no cycle can form, and
            // SimVault::Reindex finds each parent in its single pass.
            if (!project.Parent.empty() && !projectNames.count(rtl::UpperCase(project.Parent)))
                p.Member("parent").Fail("the parent must be a project listed before this one");
        }
        requireUnique(projectNames, p.Member("name"), project.Name, "project");
        if (p.Has("description"))
            project.Description = p.Member("description").Text();
        if (p.Has("documents")) {
            const JsonPlace documents = p.Member("documents");
            documents.Array();
            for (std::size_t j = 0; j < documents.Size(); ++j) {
                const JsonPlace d = documents.Item(j);
                d.OnlyMembers({"name", "configurations", "file"});
                VaultDocument document;
                // Document names aren't required to be unique, within a project or across the
                // vault; SimVault::DocumentIndex answers with the first.
                document.Name = d.Member("name").NonEmptyText();
                document.File = readStoredFile(d.Member("file"));
                if (d.Has("configurations")) {
                    const JsonPlace configurations = d.Member("configurations");
                    configurations.Array();
                    for (std::size_t k = 0; k < configurations.Size(); ++k)
                        document.Configurations.push_back(configurations.Item(k).NonEmptyText());
                }
                project.Documents.push_back(std::move(document));
            }
        }
        if (p.Has("access")) {
            const JsonPlace access = p.Member("access");
            access.Array();
            for (std::size_t j = 0; j < access.Size(); ++j) {
                const JsonPlace a = access.Item(j);
                a.OnlyMembers({"user", "level"});
                const std::string user = a.Member("user").NonEmptyText();
                // Matched without regard to case, but the entry keeps the spelling of the access
                // list, so later comparisons with a user's name must ignore case too. Several
                // entries for one user are all kept, in file order.
                if (!userNames.count(rtl::UpperCase(user)))
                    a.Member("user").Fail("no user of the vault is named \"" + user.substr(0, 64) + "\"");
                project.Access.emplace_back(user, a.Member("level").Int());
            }
        }
        vault.Projects.push_back(std::move(project));
    }

    if (root.Has("properties")) {
        const JsonPlace properties = root.Member("properties");
        properties.Array();
        for (std::size_t i = 0; i < properties.Size(); ++i) {
            const JsonPlace p = properties.Item(i);
            p.OnlyMembers({"name", "value"});
            // The value may be empty but must be present, and repeated property names are kept as
            // they come.
            vault.Properties.push_back(VaultProperty{p.Member("name").NonEmptyText(), p.Member("value").Text()});
        }
    }
    return vault;
}

std::string VaultFileText(const VaultData& vault)
{
    // ordered_json keeps members in the order they are assigned; the plain json type would sort
    // them by name.
    nlohmann::ordered_json root;
    root["format"] = kFormat;
    root["version"] = kVersion;
    root["server"] = vault.Server;
    // Set to an array before the loop, because a member that is only created would be null. A
    // vault without users thus writes [], which the reader takes as a list; the other lists below
    // are started in the same way.
    root["users"] = nlohmann::ordered_json::array();
    for (const VaultUser& user : vault.Users) {
        nlohmann::ordered_json u;
        u["name"] = user.Name;
        u["administrator"] = user.Administrator;
        // A braced list whose items are all pairs starting with a string becomes a JSON object,
        // here with three members.
        u["password"] = {{"salt", user.Password.Salt},
                         {"iterations", user.Password.Iterations},
                         {"hash", user.Password.Hash}};
        root["users"].push_back(std::move(u));
    }
    root["projects"] = nlohmann::ordered_json::array();
    for (const VaultProject& project : vault.Projects) {
        nlohmann::ordered_json p;
        p["name"] = project.Name;
        // Written even for a top-level project; the reader treats an empty parent like a missing
        // one.
        p["parent"] = project.Parent;
        p["description"] = project.Description;
        p["documents"] = nlohmann::ordered_json::array();
        for (const VaultDocument& document : project.Documents)
            p["documents"].push_back(
                {{"name", document.Name}, {"configurations", document.Configurations}, {"file", document.File}});
        p["access"] = nlohmann::ordered_json::array();
        for (const auto& [user, level] : project.Access)
            p["access"].push_back({{"user", user}, {"level", level}});
        root["projects"].push_back(std::move(p));
    }
    root["properties"] = nlohmann::ordered_json::array();
    for (const VaultProperty& property : vault.Properties)
        root["properties"].push_back({{"name", property.Name}, {"value", property.Value}});
    return PrettyJsonText(root);
}

}  // namespace sim
