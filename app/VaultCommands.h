#pragma once
// The simulated vault on the command line: `--vault-folder DIR` installs the vault client on a folder;
// `show-vault` lists a vault, `vault-user` adds or replaces a user (the password read from standard
// input, never from the command line), and `pdm-login` logs in as the vault viewer does and remembers
// what its log-in dialog stores.
#include <iosfwd>
#include <string>

// Names the folder of the simulated vault when the option is not given.
inline constexpr const char* kVaultFolderVariable = "VANTREL_VAULT_FOLDER";

// Installs the simulated vault client on the folder's vault; an empty folder leaves the client not
// installed. sim::EJsonFileFormat (an rtl::Exception) when the vault file cannot be read.
void InstallVaultClient(const std::string& folder);

// Exit codes as the program's: 0 done, 1 failed, 2 refused before anything ran.
int RunShowVault(const std::string& folder, std::ostream& out);
int RunVaultUser(const std::string& folder, const std::string& name, bool administrator, std::istream& in);
// Reads the server, the user name and the password (one line each) and answers the log-in dialog with
// them and "Remember" ticked. The registry must be chosen first.
int RunPdmLogin(std::istream& in, std::ostream& out);
