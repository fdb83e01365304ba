/*
 * Keeps one vault log-in and walks what it opens. Login gathers server, user and password from the
 * settings, lets the dialog fill gaps, stores the answers and then calls the client. The look-ups
 * by name go through Connection(), which makes a missing client on demand, so they can raise where
 * Login reports in a box. AddProjectParts is built from the two ForEach walkers, which are static
 * and hand their finds to callbacks. FReg must be set before Login, which returns false without
 * it.
 */
#include "vault/VaultSession.h"

#include <exception>

#include "platform/os/OsServices.h"
#include "platform/vcl/Dialogs.h"
#include "rtl/Strings.h"
#include "shell_services/GetRegInfoExt.h"
#include "vault/PasswordDlg.h"

namespace {

void errorBox(const std::string& text)
{
    MessageDlg(text, mtError, MsgButton(mbOK));
}

// The remembered password; a stored value that is not protected for this user (another key, plain
// text, damaged) counts as none, so the log-in dialog asks.
std::string rememberedPassword(TGetInfoFromRegistry& reg)
{
    const std::string stored = reg.GetStringFromRegistryExt(kPdmWorksPassword, "");
    if (stored.empty())
        return {};
    return OsServices().UnprotectForCurrentUser(stored).value_or(std::string());
}

}  // namespace

TVaultSession::TVaultSession()
{
    // An exception leaving the constructor would leave no session at all; caught here, it leaves
    // FPdmwConn empty for Connection() to try again.
    try {
        FPdmwConn = std::make_unique<TPDMWConnection>();
    } catch (const std::exception& e) {
        errorBox(std::string("Failed to connect to PDMWorks : ") + e.what());
    }
}

TPDMWConnection& TVaultSession::Connection()
{
    if (!FPdmwConn)
        FPdmwConn = std::make_unique<TPDMWConnection>();
    return *FPdmwConn;
}

bool TVaultSession::Login(bool NewUser)
{
    TPasswordDlg dialog;
    if (!FReg) {
        ShowMessage("Registry component not assigned");
        return false;
    }
    FPdmwServer = FReg->GetStringFromRegistryExt(kPdmWorksServer, "");
    // A new user's name and password stay empty, so the test further down opens the dialog, with
    // only the server filled in.
    if (NewUser) {
        FLoginName.clear();
        FPassword.clear();
    } else {
        FLoginName = FReg->GetStringFromRegistryExt(kPdmWorksUsername, "");
        dialog.RememberPasswordCb.SetChecked(FReg->GetBooleanFromRegistryExt(kRememberPassword, false));
        // The stored password is read only when the remember flag is set; otherwise it stays empty
        // and the dialog opens.
        FPassword = dialog.RememberPasswordCb.Checked() ? rememberedPassword(*FReg) : std::string();
        dialog.UserNameEdit.SetText(FLoginName);
        dialog.PasswordEdit.SetText(FPassword);
    }
    dialog.ServerEdit.SetText(FPdmwServer);
    if (FPdmwServer.empty() || FLoginName.empty() || FPassword.empty()) {
        if (dialog.ShowModal() != mrOk)
            return false;
        FPdmwServer = dialog.ServerEdit.Text();
        FLoginName = dialog.UserNameEdit.Text();
        FPassword = dialog.PasswordEdit.Text();
        // Stored before the log-in is tried, so the answers are kept even when the server refuses
        // them.
        FReg->SetStringInRegistry(kPdmWorksServer, FPdmwServer);
        FReg->SetStringInRegistry(kPdmWorksUsername, FLoginName);
        FReg->SetBooleanInRegistry(kRememberPassword, dialog.RememberPasswordCb.Checked());
        // With "Remember" off no earlier password stays stored against the user's choice.
        std::string stored;
        if (dialog.RememberPasswordCb.Checked()) {
            try {
                // When protecting raises, stored stays empty: this log-in goes on with the typed
                // password and the next one asks again.
                stored = OsServices().ProtectForCurrentUser(FPassword);
            } catch (const std::exception& e) {
                MessageDlg(std::string("The password cannot be remembered: ") + e.what(), mtWarning, MsgButton(mbOK));
            }
        }
        FReg->SetStringInRegistry(kPdmWorksPassword, stored);
    }
    try {
        // Connection() stands inside the try, so a client that still cannot be made also ends in a
        // box and false. A result of 0 means logged in.
        return Connection().Login(FLoginName, FPassword, FPdmwServer, kPdmwRequestPort, kPdmwDataPort) == 0;
    } catch (const std::exception& e) {
        const std::string message = e.what();
        if (rtl::UpperCase(message).find("CLASS NOT REGISTERED") != std::string::npos)
            errorBox("Login to PDMWorks failed.\n\rIs PDMWorks Client installed on this Computer?");
        else
            errorBox("Login to PDMWorks failed\n\r" + message);
        return false;
    }
}

std::shared_ptr<IPDMWProject> TVaultSession::ProjectByName(const std::string& aProjectName)
{
    if (const auto projects = Connection().Projects()) {
        for (int i = 0; i < projects->Count(); ++i) {
            auto project = PdmwItemAs<IPDMWProject>(*projects, i);
            // The first match in the collection's order wins; items of another kind come back
            // empty and are passed over.
            if (project && rtl::SameText(project->Name(), aProjectName))
                return project;
        }
    }
    return nullptr;
}

void TVaultSession::AddProjectParts(const std::shared_ptr<IPDMWProject>& aProject, rtl::TStringList& aParts)
{
    ForEachDocument(aProject, {}, [&aParts](const std::shared_ptr<IPDMWDocument>& document) {
        const std::string name = document->Name();
        // A document "Bracket" with configurations "A" and "B" gives "Bracket=A" and "Bracket=B";
        // one without configurations gives no line.
        ForEachConfiguration(*document, [&](const std::string& configuration) { aParts.Add(name + "=" + configuration); });
    });
}

std::shared_ptr<IPDMWDocument> TVaultSession::Document(const std::string& aName)
{
    return Connection().GetSpecificDocument(aName, "");
}

void TVaultSession::ForEachDocument(const std::shared_ptr<IPDMWProject>& aProject,
                                    const std::function<void(IPDMWProject&)>& onProject,
                                    const std::function<void(const std::shared_ptr<IPDMWDocument>&)>& onDocument)
{
    // The project callback may be empty, as AddProjectParts passes it; aProject may not, since it
    // is used unchecked.
    if (onProject)
        onProject(*aProject);
    const auto documents = aProject->Documents();
    for (int i = 0; i < documents->Count(); ++i)
        if (const auto document = PdmwItemAs<IPDMWDocument>(*documents, i))
            onDocument(document);
    // The same callbacks go down, so a sub-project's whole branch is finished before its next
    // sibling starts.
    const auto subProjects = aProject->SubProjects();
    for (int i = 0; i < subProjects->Count(); ++i)
        if (const auto subProject = PdmwItemAs<IPDMWProject>(*subProjects, i))
            ForEachDocument(subProject, onProject, onDocument);
}

void TVaultSession::ForEachConfiguration(IPDMWDocument& aDoc, const std::function<void(const std::string&)>& onConfiguration)
{
    const auto configurations = aDoc.Configurations();
    for (int i = 0; i < configurations->Count(); ++i)
        onConfiguration(PdmwText(PdmwInvoke(configurations->Item(i), "Name")));
}
