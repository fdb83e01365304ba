#pragma once
// The PDM vault client: a connection that logs in to a vault server and hands out the vault's projects,
// documents with their configurations, users and administrator-defined properties. Every vault object
// also answers calls by member name (late binding), as the automation client does; a member the object
// lacks raises. A call the server fails raises EPdmwError with the server's message.
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "rtl/Exception.h"
#include "rtl/ServiceSlot.h"

// A failure reported by the vault client or its server; the message is the server's text.
class EPdmwError : public rtl::Exception {
public:
    using rtl::Exception::Exception;
};

class IPDMWObject;

// A late-bound value: nothing, a Boolean, an integer, a text or a vault object.
using TPdmwVariant = std::variant<std::monostate, bool, int, std::string, std::shared_ptr<IPDMWObject>>;

// What every vault object is: it answers a member by name.
class IPDMWObject {
public:
    virtual ~IPDMWObject() = default;
    // The member's value, or the result of calling it with the arguments; EPdmwError when the object has
    // no such member or the arguments do not fit it.
    virtual TPdmwVariant Invoke(const std::string& member, const std::vector<TPdmwVariant>& args = {}) = 0;
};

// Late binding on a value held as a variant: EPdmwError when the value holds no object.
TPdmwVariant PdmwInvoke(const TPdmwVariant& target, const std::string& member,
                        const std::vector<TPdmwVariant>& args = {});
// The object a variant holds; empty when it holds none.
std::shared_ptr<IPDMWObject> PdmwObject(const TPdmwVariant& value);
// A variant read as a text, an integer or a Boolean: EPdmwError when it holds another kind.
std::string PdmwText(const TPdmwVariant& value);
int PdmwInt(const TPdmwVariant& value);
bool PdmwBool(const TPdmwVariant& value);

// A collection with a count and items by 0-based index; the items are variants holding objects.
// A bad index raises EPdmwError.
class IPDMWCollection : public virtual IPDMWObject {
public:
    virtual int Count() = 0;
    virtual TPdmwVariant Item(int index) = 0;
};

class IPDMWProject;
class IPDMWDocument;

class IPDMWProjects : public virtual IPDMWCollection {};
class IPDMWDocuments : public virtual IPDMWCollection {};
// Items answer the late-bound Name.
class IPDMWConfigurations : public virtual IPDMWCollection {};
class IPDMWUsers : public virtual IPDMWCollection {};
// Items answer the late-bound Name and Value.
class IPDMWProperties : public virtual IPDMWCollection {};

// The access level that lets a user change a project's documents.
inline constexpr int kPdmwWriteAccess = 2;

class IPDMWProject : public virtual IPDMWObject {
public:
    virtual std::string Name() = 0;
    virtual std::shared_ptr<IPDMWDocuments> Documents() = 0;
    // Empty for a top-level project.
    virtual std::shared_ptr<IPDMWProject> Parent() = 0;
    virtual std::shared_ptr<IPDMWProjects> SubProjects() = 0;
    // Grants the named user the access level; False when the vault has no such user.
    virtual bool SetUserAccess(const std::string& userName, int level) = 0;
};

class IPDMWDocument : public virtual IPDMWObject {
public:
    virtual std::string Name() = 0;
    virtual std::shared_ptr<IPDMWConfigurations> Configurations() = 0;
    // Copies the document's file to the path; 0 when copied.
    virtual int CopyTo(const std::string& path) = 0;
};

class IPDMWUser : public virtual IPDMWObject {
public:
    virtual std::string UserName() = 0;
    virtual bool IsAdministrator() = 0;
};

// The ports of a log-in.
inline constexpr int kPdmwRequestPort = 40000;
inline constexpr int kPdmwDataPort = 30000;

class IPDMWConnection : public virtual IPDMWObject {
public:
    // 0 when logged in; another number when the server refused.
    virtual int Login(const std::string& user, const std::string& password, const std::string& server,
                      int requestPort, int dataPort) = 0;
    virtual std::shared_ptr<IPDMWProjects> Projects() = 0;
    virtual std::shared_ptr<IPDMWUsers> Users() = 0;
    virtual std::shared_ptr<IPDMWProperties> AdminDefinedProperties() = 0;
    // The document of that name (any revision when the revision is empty); empty when the vault has none.
    virtual std::shared_ptr<IPDMWDocument> GetSpecificDocument(const std::string& name, const std::string& revision) = 0;
    // A new project below the parent (empty: top level); empty when it could not be made.
    virtual std::shared_ptr<IPDMWProject> CreateProject(const std::string& name, const std::string& description,
                                                        const std::shared_ptr<IPDMWProject>& parent) = 0;
};

// The installed vault client: makes connections. Not installed means the client's class is not
// registered on this computer.
class IPDMWClient {
public:
    virtual ~IPDMWClient() = default;
    virtual std::shared_ptr<IPDMWConnection> CreateConnection() = 0;
};

rtl::ServiceSlot<std::shared_ptr<IPDMWClient>>& PdmwClientSlot();
using ScopedPdmwClient = rtl::ScopedServiceOf<PdmwClientSlot>;

// The text of the failure when no vault client is installed.
inline constexpr const char* kPdmwClassNotRegistered = "Class not registered";

// The automation wrapper of the vault client's connection class: creating it reaches the installed
// client and raises EPdmwError "Class not registered" when there is none.
class TPDMWConnection : public IPDMWConnection {
public:
    TPDMWConnection();

    int Login(const std::string& user, const std::string& password, const std::string& server, int requestPort,
              int dataPort) override;
    std::shared_ptr<IPDMWProjects> Projects() override;
    std::shared_ptr<IPDMWUsers> Users() override;
    std::shared_ptr<IPDMWProperties> AdminDefinedProperties() override;
    std::shared_ptr<IPDMWDocument> GetSpecificDocument(const std::string& name, const std::string& revision) override;
    std::shared_ptr<IPDMWProject> CreateProject(const std::string& name, const std::string& description,
                                                const std::shared_ptr<IPDMWProject>& parent) override;
    TPdmwVariant Invoke(const std::string& member, const std::vector<TPdmwVariant>& args = {}) override;

    const std::shared_ptr<IPDMWConnection>& DefaultInterface() const { return connection_; }

private:
    std::shared_ptr<IPDMWConnection> connection_;
};
