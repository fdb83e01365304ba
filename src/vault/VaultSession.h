#pragma once
// A session with the PDM vault: the connection and the log-in to the vault server, a project by name,
// a project's parts as "document=configuration" lines and a document to copy. The server, the user and,
// when asked, the password (protected for the user) are kept in the settings; the log-in dialog asks for
// what is missing. The vault viewer and the SolidWorks worker both reach the vault through it.
#include <functional>
#include <memory>
#include <string>

#include "platform/pdm/Pdmw.h"
#include "rtl/StringList.h"

class TGetInfoFromRegistry;

// Settings of the vault.
inline constexpr const char* kPdmWorksServer = "PdmWorksServer";
inline constexpr const char* kPdmWorksUsername = "PdmWorksUsername";
inline constexpr const char* kRememberPassword = "RememberPassword";
inline constexpr const char* kPdmWorksPassword = "PdmWorksPassword";

// A collection's item as the interface; empty when the item is another kind of object.
template <class Interface>
std::shared_ptr<Interface> PdmwItemAs(IPDMWCollection& collection, int index)
{
    return std::dynamic_pointer_cast<Interface>(PdmwObject(collection.Item(index)));
}

class TVaultSession {
public:
    // Reaches the vault client; when it cannot be reached an error box says so and the connection
    // stays empty.
    TVaultSession();
    TVaultSession(const TVaultSession&) = delete;
    TVaultSession& operator=(const TVaultSession&) = delete;

    // Empty when the client could not be reached at creation; the next call tries again and raises.
    std::unique_ptr<TPDMWConnection> FPdmwConn;
    std::string FLoginName;
    std::string FPassword;
    std::string FPdmwServer;
    TGetInfoFromRegistry* FReg = nullptr;  // not owned

    // Logs in to the server of the settings as the remembered user with the remembered password (a new
    // user starts with neither). When any of the three is missing the log-in dialog asks, and its answers
    // go to the settings. False without a settings store (said in a message), when the dialog is
    // cancelled, when the server refuses, or when the log-in raises (said in an error box).
    bool Login(bool NewUser);
    // The connection, made again when creation could not make it (raising as that did).
    TPDMWConnection& Connection();
    // The vault's top-level or sub-project of that name in any case; empty when there is none.
    std::shared_ptr<IPDMWProject> ProjectByName(const std::string& aProjectName);
    // Adds the project's parts, then its sub-projects' (depth first): a "document=configuration" line
    // for each configuration of each document.
    void AddProjectParts(const std::shared_ptr<IPDMWProject>& aProject, rtl::TStringList& aParts);
    // The vault's document of that name (any revision); empty when the vault has none.
    std::shared_ptr<IPDMWDocument> Document(const std::string& aName);

    // The project's documents, then each sub-project's the same way; each project is announced before
    // its documents.
    static void ForEachDocument(const std::shared_ptr<IPDMWProject>& aProject,
                                const std::function<void(IPDMWProject&)>& onProject,
                                const std::function<void(const std::shared_ptr<IPDMWDocument>&)>& onDocument);
    // The document's configuration names in the vault's order.
    static void ForEachConfiguration(IPDMWDocument& aDoc, const std::function<void(const std::string&)>& onConfiguration);
};
