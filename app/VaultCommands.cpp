/*
 * Installs the simulated vault client, lists a vault, sets a user in one and logs in to one.
 * Listing and user setting work directly on the vault in the folder they are given and need no
 * installed client. The log-in instead runs the vault viewer's own code, with a dialog responder
 * typing in what was read from standard input. Secrets and names are read by one line reader, so
 * all commands treat line ends alike.
 */
#include "VaultCommands.h"

#include <filesystem>
#include <iostream>
#include <memory>

#include "footprint_editors/VaultViewer.h"
#include "platform/pdm/sim/SimVault.h"
#include "platform/vcl/sim/ConsoleResponder.h"
#include "rtl/Paths.h"
#include "rtl/TextFile.h"
#include "shell_services/Settings.h"
#include "vault/PasswordDlg.h"

namespace {

constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

// One line of standard input without its line end; False at the end of the input.
bool readLine(std::istream& in, std::string& line)
{
    if (!std::getline(in, line))
        return false;
    // Input with Windows line ends leaves a carriage return, which would otherwise become part of
    // the password or name.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return true;
}

// Prints one project with its documents, then calls itself for the projects below it. Each level
// indents by two more spaces: a project at depth 0 starts after two spaces, its documents after
// four, and a project at depth 1 after four. The index must be a valid position in the vault's
// project list.
void listProject(const sim::SimVault& vault, int index, int depth, std::ostream& out)
{
    const sim::VaultProject& project = vault.Data().Projects[static_cast<std::size_t>(index)];
    const std::string indent(2 * static_cast<std::size_t>(depth), ' ');
    out << indent << "  " << project.Name << '\n';
    for (const sim::VaultDocument& document : project.Documents) {
        out << indent << "    - " << document.Name << " [";
        for (std::size_t i = 0; i < document.Configurations.size(); ++i)
            out << (i ? ", " : "") << document.Configurations[i];
        out << "] (" << document.File << ")\n";
    }
    for (int child : vault.SubProjectsOf(index))
        listProject(vault, child, depth + 1, out);
}

// Fills the log-in dialog with what was read, ticks "Remember", and lets the console print the
// dialog (its password field as asterisks) and press OK. Other dialogs go to the console as they are.
class LoginAnswers : public IDialogResponder {
public:
    LoginAnswers(std::string server, std::string user, std::string password)
        : server_(std::move(server)), user_(std::move(user)), password_(std::move(password))
    {
    }
    DialogAnswer Respond(const DialogRequest& request) override
    {
        auto* dialog = dynamic_cast<TPasswordDlg*>(request.Form);
        // Only the first log-in dialog is filled. A later one, and a dialog of another type,
        // reaches the console unchanged.
        if (!dialog || answered_)
            return console_.Respond(request);
        answered_ = true;
        dialog->ServerEdit.SetText(server_);
        dialog->UserNameEdit.SetText(user_);
        dialog->PasswordEdit.SetText(password_);
        dialog->RememberPasswordCb.SetChecked(true);
        // The request is const and its text was made before the fields were filled, so a copy
        // carries a fresh description to the console.
        DialogRequest filled = request;
        filled.Text = dialog->Describe();
        return console_.Respond(filled);
    }

private:
    sim::ConsoleResponder console_;
    std::string server_;
    std::string user_;
    std::string password_;
    bool answered_ = false;
};

}  // namespace

void InstallVaultClient(const std::string& folder)
{
    if (folder.empty())
        return;
    // The vault is read before the client is installed, so an exception here leaves the client
    // slot as it was.
    auto vault = std::make_shared<sim::SimVault>(rtl::ToNativePath(folder));
    PdmwClientSlot().Install(std::make_shared<sim::SimPdmwClient>(std::move(vault)));
}

int RunShowVault(const std::string& folder, std::ostream& out)
{
    try {
        const sim::SimVault vault(rtl::ToNativePath(folder));
        out << "Server: " << vault.Data().Server << '\n';
        out << "Users (" << vault.Data().Users.size() << "):\n";
        for (const sim::VaultUser& user : vault.Data().Users)
            out << "  " << user.Name << (user.Administrator ? " (administrator)" : "") << '\n';
        out << "Projects (" << vault.Data().Projects.size() << "):\n";
        // Starts from the projects without a parent; listProject reaches the others from there, so
        // a subproject is not printed a second time at the top level.
        for (std::size_t i = 0; i < vault.Data().Projects.size(); ++i)
            if (vault.Data().Projects[i].Parent.empty())
                listProject(vault, static_cast<int>(i), 0, out);
        if (!vault.Data().Properties.empty()) {
            out << "Properties:\n";
            for (const sim::VaultProperty& property : vault.Data().Properties)
                out << "  " << property.Name << " = " << property.Value << '\n';
        }
        return kExitOk;
    } catch (const std::exception& e) {
        std::cerr << "vantrel: cannot read the vault in " << folder << ": " << e.what() << '\n';
        return kExitFailed;
    }
}

int RunVaultUser(const std::string& folder, const std::string& name, bool administrator, std::istream& in)
{
    std::string password;
    // The name is tested first, so nothing is read from the input when it is empty. All refusals
    // come before the disk is touched.
    if (name.empty() || !readLine(in, password) || password.empty()) {
        std::cerr << "vantrel: vault-user needs a user name, and the password as a line on standard input\n";
        return kExitUsage;
    }
    try {
        const std::filesystem::path path = rtl::ToNativePath(folder);
        std::error_code ec;
        // Asks for the vault's file, not its folder: an existing folder without that file gets a
        // new vault.
        const bool exists = std::filesystem::exists(sim::SimVault::FileOf(path), ec);
        sim::VaultData vault;
        // The whole vault is loaded, because the file is written again as a whole below and its
        // other users and projects must be kept.
        if (exists)
            vault = sim::SimVault(path).Data();
        else
            vault.Server = "localhost";
        sim::SetVaultUser(vault, name, administrator, password);
        // The folder must exist before the file can be written into it.
        std::filesystem::create_directories(path, ec);
        rtl::WriteFileAtomic(sim::SimVault::FileOf(path), sim::VaultFileText(vault));
        std::cout << (exists ? "Vault " : "New vault ") << sim::SimVault::FileOf(path).string() << ": user " << name
                  << (administrator ? " (administrator)" : "") << " set\n";
        return kExitOk;
    } catch (const std::exception& e) {
        std::cerr << "vantrel: cannot set the user in the vault in " << folder << ": " << e.what() << '\n';
        return kExitFailed;
    }
}

int RunPdmLogin(std::istream& in, std::ostream& out)
{
    std::string server;
    std::string user;
    std::string password;
    if (!readLine(in, server) || !readLine(in, user) || !readLine(in, password)) {
        std::cerr << "vantrel: pdm-login reads the server, the user name and the password, one line each, "
                     "from standard input\n";
        return kExitUsage;
    }
    TGetInfoFromRegistry settings;
    settings.SetKey(kApplicationRegistryKey);
    // Must be in place before PdmwLogin raises the dialog. It stays in force to the end of this
    // function.
    ScopedDialogResponder answers(std::make_shared<LoginAnswers>(server, user, password));
    TVaultViewer viewer;
    // The viewer keeps a plain pointer to the settings. They are declared before it and so outlive
    // it.
    viewer.FReg = &settings;
    viewer.FViewAllDocs = true;
    const bool loggedIn = viewer.PdmwLogin(true);
    out << (loggedIn ? "Logged in to " + viewer.FPdmwServer + " as " + viewer.FLoginName : std::string("Not logged in"))
        << '\n';
    return loggedIn ? kExitOk : kExitFailed;
}
