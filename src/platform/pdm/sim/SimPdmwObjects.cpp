// The vault objects a connection hands out. Each holds the session (the vault and whether the
// connection logged in) and the indexes of what it stands for; projects are only ever appended, so the
// indexes stay valid.
#include <utility>

#include "platform/pdm/sim/SimVault.h"
#include "rtl/Strings.h"
#include "rtl/TextFile.h"

namespace sim {

namespace {

// One per connection, shared by every object that came from it. A change of LoggedIn therefore
// reaches objects handed out earlier at once, and the shared pointers keep the vault alive as long
// as any of them lives.
struct Session {
    std::shared_ptr<SimVault> Vault;
    bool LoggedIn = false;

    // Every call but the log-in needs one first; a fault placed on the member raises first.
    void Enter(const std::string& member) const
    {
        Vault->CheckFault(member);
        if (!LoggedIn && member != "Login")
            throw EPdmwError("Not logged in to the vault server");
    }
};
using SessionPtr = std::shared_ptr<Session>;

// Being noreturn, it lets the Invoke methods end in this call without returning a value.
[[noreturn]] void noMember(const std::string& member)
{
    throw EPdmwError("The object does not support the member \"" + member + "\"");
}

// Writes the vault file; when that fails the change is undone, so the server never answers what its
// file does not hold, and the failure is the server's.
template <class Undo>
void saveOrUndo(const SimVault& vault, Undo undo)
{
    // The caller has already changed the data in memory and passes the step that puts it back:
    // SetUserAccess restores a copied list, CreateProject removes the project it appended.
    try {
        vault.Save();
    } catch (const rtl::Exception& e) {
        undo();
        throw EPdmwError(std::string("The vault could not be saved: ") + e.what());
    }
}

// The index must be held as an integer; PdmwInt refuses a Boolean or a text.
int indexArgument(const std::vector<TPdmwVariant>& args)
{
    if (args.size() != 1)
        throw EPdmwError("Item takes one index");
    return PdmwInt(args[0]);
}

// One body for all collection interfaces. The list of items is fixed when the collection is made,
// so a project created later is missing from it until the caller asks for a new one. Items that
// hold indexes still read the vault's current data.
template <class Interface>
class SimCollection : public Interface {
public:
    SimCollection(SessionPtr session, std::vector<std::shared_ptr<IPDMWObject>> items)
        : session_(std::move(session)), items_(std::move(items))
    {
    }
    int Count() override
    {
        session_->Enter("Count");
        return static_cast<int>(items_.size());
    }
    TPdmwVariant Item(int index) override
    {
        session_->Enter("Item");
        // The negative case is tested before the cast, which would turn it into a huge position.
        // With 3 items, 0 to 2 are valid and 3 raises.
        if (index < 0 || index >= static_cast<int>(items_.size()))
            throw EPdmwError("Item index " + std::to_string(index) + " is out of range");
        return items_[static_cast<std::size_t>(index)];
    }
    TPdmwVariant Invoke(const std::string& member, const std::vector<TPdmwVariant>& args) override
    {
        if (member == "Count")
            return Count();
        // The argument is read before Item enters the session, so a wrong argument raises ahead of
        // a placed fault or a missing log-in.
        if (member == "Item")
            return Item(indexArgument(args));
        noMember(member);
    }

private:
    SessionPtr session_;
    std::vector<std::shared_ptr<IPDMWObject>> items_;
};

// A configuration of a document, or an administrator-defined property: late-bound members only.
class SimNamedValue : public IPDMWObject {
public:
    // Name and value are copies, not indexes as in the other objects, so they do not follow later
    // changes in the vault. A configuration is made without a value.
    SimNamedValue(SessionPtr session, std::string name, std::optional<std::string> value)
        : session_(std::move(session)), name_(std::move(name)), value_(std::move(value))
    {
    }
    TPdmwVariant Invoke(const std::string& member, const std::vector<TPdmwVariant>&) override
    {
        // Entering with the name as given means that even an unknown member first meets the log-in
        // check, whereas the other classes enter only inside the member's own method.
        session_->Enter(member);
        if (member == "Name")
            return name_;
        // Without a value the member counts as unknown, so a configuration answers Name only. What
        // matters is that a value is present: an empty text is still answered.
        if (member == "Value" && value_)
            return *value_;
        noMember(member);
    }

private:
    SessionPtr session_;
    std::string name_;
    std::optional<std::string> value_;
};

// Stands for a document by its position: the project's index in the vault and the document's index
// in that project. The data is looked up anew on each call.
class SimDocument : public IPDMWDocument {
public:
    SimDocument(SessionPtr session, int project, int document)
        : session_(std::move(session)), project_(project), document_(document)
    {
    }
    std::string Name() override
    {
        session_->Enter("Name");
        return data().Name;
    }
    std::shared_ptr<IPDMWConfigurations> Configurations() override
    {
        session_->Enter("Configurations");
        std::vector<std::shared_ptr<IPDMWObject>> items;
        for (const std::string& name : data().Configurations)
            items.push_back(std::make_shared<SimNamedValue>(session_, name, std::nullopt));
        return std::make_shared<SimCollection<IPDMWConfigurations>>(session_, std::move(items));
    }
    int CopyTo(const std::string& path) override
    {
        session_->Enter("CopyTo");
        // The caller gets 0 or an exception, never another number: a failure to read the stored
        // file or to write the target becomes an EPdmwError naming the document.
        try {
            const std::string bytes = rtl::ReadRegularFile(session_->Vault->StoredFile(data()));
            rtl::WriteFileAtomic(path, bytes);
        } catch (const rtl::Exception& e) {
            throw EPdmwError("The file of " + data().Name + " could not be copied: " + e.what());
        }
        return 0;
    }
    TPdmwVariant Invoke(const std::string& member, const std::vector<TPdmwVariant>& args) override
    {
        if (member == "Name")
            return Name();
        if (member == "Configurations")
            return std::static_pointer_cast<IPDMWObject>(Configurations());
        // With another number of arguments the call falls through and is reported as an unknown
        // member.
        if (member == "CopyTo" && args.size() == 1)
            return CopyTo(PdmwText(args[0]));
        noMember(member);
    }

private:
    // The reference is for use within one call only: CreateProject appends to the list of
    // projects, which may move its elements in memory.
    const VaultDocument& data() const
    {
        return session_->Vault->Data().Projects[static_cast<std::size_t>(project_)].Documents[static_cast<std::size_t>(document_)];
    }
    SessionPtr session_;
    int project_;
    int document_;
};

// Declared ahead because SubProjects needs it, while its body needs the complete SimProject.
std::shared_ptr<IPDMWProjects> projectsCollection(const SessionPtr& session, const std::vector<int>& indexes);

class SimProject : public IPDMWProject {
public:
    SimProject(SessionPtr session, int project) : session_(std::move(session)), project_(project) {}
    // Lets CreateProject get from a parent object back to the vault's entry.
    int Index() const { return project_; }
    std::string Name() override
    {
        session_->Enter("Name");
        return data().Name;
    }
    std::shared_ptr<IPDMWDocuments> Documents() override
    {
        session_->Enter("Documents");
        std::vector<std::shared_ptr<IPDMWObject>> items;
        for (std::size_t j = 0; j < data().Documents.size(); ++j)
            items.push_back(std::make_shared<SimDocument>(session_, project_, static_cast<int>(j)));
        return std::make_shared<SimCollection<IPDMWDocuments>>(session_, std::move(items));
    }
    std::shared_ptr<IPDMWProject> Parent() override
    {
        session_->Enter("Parent");
        // The parent is stored as a name and looked up on each call. A top-level project has an
        // empty one; a name the vault does not find gives an empty result too.
        if (data().Parent.empty())
            return nullptr;
        auto parent = session_->Vault->ProjectIndex(data().Parent);
        return parent ? std::make_shared<SimProject>(session_, *parent) : nullptr;
    }
    std::shared_ptr<IPDMWProjects> SubProjects() override
    {
        session_->Enter("SubProjects");
        return projectsCollection(session_, session_->Vault->SubProjectsOf(project_));
    }
    bool SetUserAccess(const std::string& userName, int level) override
    {
        session_->Enter("SetUserAccess");
        SimVault& vault = *session_->Vault;
        const auto user = vault.UserIndex(userName);
        if (!user)
            return false;
        // The vault's own spelling of the user goes into the list, not the caller's.
        const std::string& name = vault.Data().Users[static_cast<std::size_t>(*user)].Name;
        auto& access = vault.Data().Projects[static_cast<std::size_t>(project_)].Access;
        // A full copy, taken before the first change, for putting the list back when saving fails.
        const auto before = access;
        bool found = false;
        // An existing grant is changed in place, so a user does not gain a second entry. From (A,
        // 1), level 2 for A gives (A, 2), while level 2 for B gives (A, 1), (B, 2).
        for (auto& [granted, grantedLevel] : access)
            if (rtl::SameText(granted, name)) {
                grantedLevel = level;
                found = true;
            }
        if (!found)
            access.emplace_back(name, level);
        // The reference to the list is still good when the undo runs, as no project is added in
        // between.
        saveOrUndo(vault, [&] { access = before; });
        return true;
    }
    TPdmwVariant Invoke(const std::string& member, const std::vector<TPdmwVariant>& args) override
    {
        if (member == "Name")
            return Name();
        if (member == "Documents")
            return std::static_pointer_cast<IPDMWObject>(Documents());
        if (member == "SubProjects")
            return std::static_pointer_cast<IPDMWObject>(SubProjects());
        if (member == "Parent") {
            auto parent = Parent();
            // A missing parent becomes a variant that holds nothing, not one that holds an empty
            // object pointer.
            return parent ? TPdmwVariant(std::static_pointer_cast<IPDMWObject>(parent)) : TPdmwVariant();
        }
        // Both arguments are converted before the session is entered, so one of the wrong kind
        // raises first and the vault stays as it was.
        if (member == "SetUserAccess" && args.size() == 2)
            return SetUserAccess(PdmwText(args[0]), PdmwInt(args[1]));
        noMember(member);
    }

private:
    const VaultProject& data() const { return session_->Vault->Data().Projects[static_cast<std::size_t>(project_)]; }
    SessionPtr session_;
    int project_;
};

std::shared_ptr<IPDMWProjects> projectsCollection(const SessionPtr& session, const std::vector<int>& indexes)
{
    // The items keep the order of the indexes given.
    std::vector<std::shared_ptr<IPDMWObject>> items;
    items.reserve(indexes.size());
    for (int index : indexes)
        items.push_back(std::make_shared<SimProject>(session, index));
    return std::make_shared<SimCollection<IPDMWProjects>>(session, std::move(items));
}

// Stands for a user by index. The objects here never add or remove users, so the index keeps its
// meaning.
class SimUser : public IPDMWUser {
public:
    SimUser(SessionPtr session, int user) : session_(std::move(session)), user_(user) {}
    std::string UserName() override
    {
        session_->Enter("UserName");
        return data().Name;
    }
    bool IsAdministrator() override
    {
        session_->Enter("IsAdministrator");
        return data().Administrator;
    }
    TPdmwVariant Invoke(const std::string& member, const std::vector<TPdmwVariant>&) override
    {
        if (member == "UserName")
            return UserName();
        if (member == "IsAdministrator")
            return IsAdministrator();
        noMember(member);
    }

private:
    const VaultUser& data() const { return session_->Vault->Data().Users[static_cast<std::size_t>(user_)]; }
    SessionPtr session_;
    int user_;
};

class SimConnection : public IPDMWConnection {
public:
    // Each connection starts a session of its own, not logged in. Connections of one client share
    // the vault, so they see each other's changes but not each other's log-in.
    explicit SimConnection(std::shared_ptr<SimVault> vault) : session_(std::make_shared<Session>())
    {
        session_->Vault = std::move(vault);
    }
    int Login(const std::string& user, const std::string& password, const std::string& server, int requestPort,
              int dataPort) override
    {
        session_->Enter("Login");
        // Cleared before any check, so a refused attempt also ends an earlier log-in, and objects
        // handed out under it raise from then on. A fault placed on Login raises in the line above
        // and leaves the earlier state.
        session_->LoggedIn = false;
        const SimVault& vault = *session_->Vault;
        // Server, ports and user are checked in that order and the first mismatch decides the
        // number: a wrong server together with wrong ports gives kPdmwLoginUnknownServer.
        if (!rtl::SameText(server, vault.Data().Server))
            return kPdmwLoginUnknownServer;
        if (requestPort != kPdmwRequestPort || dataPort != kPdmwDataPort)
            return kPdmwLoginWrongPorts;
        const auto index = vault.UserIndex(user);
        // An unknown user and a wrong password give the same number. The test of the index must
        // come first, as the password is read through it.
        if (!index || !VaultPasswordMatches(vault.Data().Users[static_cast<std::size_t>(*index)].Password, password))
            return kPdmwLoginRefused;
        session_->LoggedIn = true;
        return 0;
    }
    std::shared_ptr<IPDMWProjects> Projects() override
    {
        session_->Enter("Projects");
        // Lists the projects of every level, not just the top ones: 3 projects give the indexes 0,
        // 1 and 2.
        std::vector<int> all(session_->Vault->Data().Projects.size());
        for (std::size_t i = 0; i < all.size(); ++i)
            all[i] = static_cast<int>(i);
        return projectsCollection(session_, all);
    }
    std::shared_ptr<IPDMWUsers> Users() override
    {
        session_->Enter("Users");
        std::vector<std::shared_ptr<IPDMWObject>> items;
        for (std::size_t i = 0; i < session_->Vault->Data().Users.size(); ++i)
            items.push_back(std::make_shared<SimUser>(session_, static_cast<int>(i)));
        return std::make_shared<SimCollection<IPDMWUsers>>(session_, std::move(items));
    }
    std::shared_ptr<IPDMWProperties> AdminDefinedProperties() override
    {
        session_->Enter("AdminDefinedProperties");
        std::vector<std::shared_ptr<IPDMWObject>> items;
        for (const VaultProperty& property : session_->Vault->Data().Properties)
            items.push_back(std::make_shared<SimNamedValue>(session_, property.Name, property.Value));
        return std::make_shared<SimCollection<IPDMWProperties>>(session_, std::move(items));
    }
    std::shared_ptr<IPDMWDocument> GetSpecificDocument(const std::string& name, const std::string&) override
    {
        session_->Enter("GetSpecificDocument");
        // The pair is the project's index and then the document's index within it, in the order
        // SimDocument takes them.
        const auto found = session_->Vault->DocumentIndex(name);
        return found ? std::make_shared<SimDocument>(session_, found->first, found->second) : nullptr;
    }
    std::shared_ptr<IPDMWProject> CreateProject(const std::string& name, const std::string& description,
                                                const std::shared_ptr<IPDMWProject>& parent) override
    {
        session_->Enter("CreateProject");
        SimVault& vault = *session_->Vault;
        // Projects refer to their parent by name, so a second project of the same name would make
        // that link ambiguous. The refusal is an empty result, not an exception.
        if (name.empty() || vault.ProjectIndex(name))
            return nullptr;
        std::string parentName;
        if (parent) {
            // Only this simulation's own project object knows its index; any other implementation
            // of the interface is refused with an empty result.
            const auto* simParent = dynamic_cast<SimProject*>(parent.get());
            if (!simParent)
                return nullptr;
            // Copied into a string of its own, since the push_back below may move the projects in
            // memory.
            parentName = vault.Data().Projects[static_cast<std::size_t>(simParent->Index())].Name;
        }
        vault.Data().Projects.push_back(VaultProject{name, parentName, description, {}, {}});
        // Run after each change to the list, in the undo as well, so that look-ups by name agree
        // with the projects present.
        vault.Reindex();
        // The undo may simply drop the last project: it is the one just appended, and no object
        // has been handed out for it yet.
        saveOrUndo(vault, [&] {
            vault.Data().Projects.pop_back();
            vault.Reindex();
        });
        // The new project is the last one: with 3 before it, the list has 4 and its index is 3.
        return std::make_shared<SimProject>(session_, static_cast<int>(vault.Data().Projects.size() - 1));
    }
    // By name only the three collections are reached; logging in, finding a document and creating
    // a project go through the typed methods.
    TPdmwVariant Invoke(const std::string& member, const std::vector<TPdmwVariant>&) override
    {
        if (member == "Projects")
            return std::static_pointer_cast<IPDMWObject>(Projects());
        if (member == "Users")
            return std::static_pointer_cast<IPDMWObject>(Users());
        if (member == "AdminDefinedProperties")
            return std::static_pointer_cast<IPDMWObject>(AdminDefinedProperties());
        noMember(member);
    }

private:
    SessionPtr session_;
};

}  // namespace

std::shared_ptr<IPDMWConnection> SimPdmwClient::CreateConnection()
{
    // There is no session to enter yet, so the vault is asked directly for a fault placed on this
    // call.
    vault_->CheckFault("CreateConnection");
    return std::make_shared<SimConnection>(vault_);
}

}  // namespace sim
