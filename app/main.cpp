// vantrel: runs the extension's commands in the simulated host from the command line.
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "IdfCommand.h"
#include "PrepareCommand.h"
#include "ProjectOption.h"
#include "RulesCommand.h"
#include "VaultCommands.h"
#include "platform/host/ServerModule.h"
#include "platform/host/sim/SimClient.h"
#include "platform/host/sim/SimPcbDocument.h"
#include "platform/host/sim/SimPcbFile.h"
#include "platform/os/sim/LinuxOs.h"
#include "platform/registry/sim/SimRegistry.h"
#include "platform/sim/InstallSimulations.h"
#include "platform/sim/files/JsonText.h"
#include "platform/sldworks/sim/SimSldWorksServer.h"
#include "platform/sldworks/sim/SwDocumentListing.h"
#include "platform/sldworks/sim/SwStepFile.h"
#include "rtl/Paths.h"
#include "rtl/Strings.h"
#include "rtl/TextFile.h"
#include "rtl/Version.h"
#include "shell/Commands.h"
#include "shell/Main.h"
#include "shell_services/MessagePanelClass.h"

namespace {

// The same values as in the command files, so main can return their results unchanged.
constexpr int kExitOk = 0;
constexpr int kExitRunFailed = 1;
constexpr int kExitUsage = 2;
// One handle ties three calls together: the module is registered under it, the workspace is
// exported under it, and the export is withdrawn under it at unload.
constexpr THandle kWorkspaceManagerModule = 0x6A000000;

// The stream is the caller's choice: asked-for help goes to standard output with exit code 0, a
// wrong command line to standard error with exit code 2.
void printUsage(std::ostream& out)
{
    out << "usage: vantrel --version\n"
           "       vantrel [OPTIONS] commands\n"
           "                             list the commands the extension registers\n"
           "       vantrel [OPTIONS] run NAME [--report FILE]\n"
           "                             run one command (the name in any case); --report saves the\n"
           "                             Messages panel afterwards as a tab-separated report file\n"
           "       vantrel [OPTIONS] prepare\n"
           "                             start and end a SolidWorks run on the board as the worker\n"
           "                             does: read the settings, report the host and extension, make\n"
           "                             the assembly folder, build the layer stack, name the\n"
           "                             documents, connect to the simulated SolidWorks and register\n"
           "                             the attribute definition, report the settings and colours,\n"
           "                             release SolidWorks; no document changes\n"
           "       vantrel [OPTIONS] rules\n"
           "                             list the board's height rules scoped to a room, with the room\n"
           "       vantrel show-model FILE  (a part, an assembly or a STEP file)\n"
           "                             print a SolidWorks part or assembly file of the simulation:\n"
           "                             its feature tree, attributes and components\n"
           "       vantrel idf BOARDFILE [--contents] [--save PATH [--version 2|3] [--units mm|thou]]\n"
           "                             read an IDF board file and its library (the extension may be\n"
           "                             left out), print the summary, verify, warning and error logs;\n"
           "                             --contents then prints the header lines and the contents\n"
           "                             lists (board outline, cut-outs, holes, misc outlines, PCB\n"
           "                             features, components, package outlines) with their items;\n"
           "                             --save writes the pair again as PATH (IDF 3.0 in mm unless\n"
           "                             told otherwise)\n"
           "       vantrel show-vault DIR  print the simulated vault in the folder (docs/pdm-vault.md):\n"
           "                             server, users and the project tree with documents\n"
           "       vantrel vault-user DIR NAME [--admin]\n"
           "                             add or replace a vault user, the password read as one line\n"
           "                             from standard input; makes the vault (server \"localhost\")\n"
           "       vantrel [OPTIONS] pdm-login\n"
           "                             read the server, user name and password (one line each) from\n"
           "                             standard input and log in to the vault as the vault viewer\n"
           "                             does, remembering them; exit 0 when logged in, 1 otherwise\n"
           "\n"
           "OPTIONS:\n"
           "--board FILE: a board file (.PcbDoc, docs/board-format.md) opened in the host before the\n"
           "command runs, as the current and focused document; saved afterwards when the run changed it.\n"
           "--library FILE: a PCB library file (.PcbLib) opened the same way.\n"
           "--project FILE: a project file (.PrjPcb, docs/project-format.md) opened and focused in the host;\n"
           "its first board and library documents open as --board and --library would, unless those name\n"
           "others; saved afterwards when the run changed it.\n"
           "--model-folder DIR (or the variable VANTREL_MODEL_FOLDER): where the simulated SolidWorks\n"
           "keeps its templates, data folder, preferences and its open and unsaved documents between\n"
           "runs; without it every run starts a fresh SolidWorks.\n"
           "--vault-folder DIR (or the variable VANTREL_VAULT_FOLDER): installs the simulated PDM vault\n"
           "client on the vault in that folder; without it no vault client is installed.\n"
           "A project, board or library file that cannot be read ends the run with exit code 2 before anything runs;\n"
           "a document that cannot be saved ends it with exit code 1 and keeps its file as it was.\n";
}

// The extension's installation record as the host reads it: the server name, this build's version, and
// the date of the installed program in the installation file's form (dd-mm-yyyy).
sim::SimServerRecordData extensionInstallationRecord()
{
    // Stays empty when the file's time cannot be read or converted; the record is then made
    // without a date.
    std::string date;
    std::error_code ec;
    // On Linux this link leads to the running program's own file, wherever it was started from.
    const auto written = std::filesystem::last_write_time("/proc/self/exe", ec);
    if (!ec) {
        // The file clock may count from another starting point than the system clock, so the time
        // is converted before it becomes a time_t.
        const std::time_t seconds = std::chrono::system_clock::to_time_t(std::chrono::file_clock::to_sys(written));
        std::tm local{};
        // The form dd-mm-yyyy takes ten characters and a terminator, which fits; strftime returns
        // 0 when the text does not fit, and the date then stays empty.
        char text[16];
        if (localtime_r(&seconds, &local) && std::strftime(text, sizeof text, "%d-%m-%Y", &local) > 0)
            date = text;
    }
    return {kServerName, rtl::LibraryVersionText(), date, "Brenvault"};
}

// The extension loaded into the simulated host, unloaded again at the end of the scope.
class LoadedExtension {
public:
    // Builds up the host's side first and the extension after it: workspace export, installation
    // record, start-up code, then the factory that makes the module. Code that runs while the
    // extension loads can therefore already find the workspace and the record. A failed load does
    // not throw; callers must ask Loaded().
    explicit LoadedExtension(std::shared_ptr<sim::SimClient> client) : client_(std::move(client))
    {
        // The host process has its workspace manager library loaded, which hands out the workspace.
        if (auto* os = dynamic_cast<sim::LinuxOs*>(&OsServices())) {
            os->RegisterModule(kWorkspaceManagerLibrary, kWorkspaceManagerModule);
            sim::ExportWorkspace(kWorkspaceManagerModule, client_->Workspace());
        }
        client_->Installation().AddServerRecord(extensionInstallationRecord());
        InitializeExtensionAtLoad();
        // The factory reports in two ways, through its result and through the module it fills in.
        // Both are kept for Loaded(), and the module is handed to the host only when there is one.
        result_ = PluginFactory(client_, module_);
        if (module_)
            client_->LoadModule(module_);
    }
    // Undoes the loading in reverse: this object's hold on the module goes before the extension's
    // closing code runs, and the workspace export is cleared last, so it is still there during
    // both.
    ~LoadedExtension()
    {
        module_.reset();
        FinalizeExtensionAtUnload();
        SetHostModuleExport(kWorkspaceManagerModule, kGetWorkspaceExport, nullptr);
    }
    // A copy would run the unloading a second time when it is destroyed.
    LoadedExtension(const LoadedExtension&) = delete;
    LoadedExtension& operator=(const LoadedExtension&) = delete;

    // A success code without a module does not count as loaded.
    bool Loaded() const { return result_ == S_OK && module_; }
    sim::SimClient& Client() { return *client_; }
    // Call it only when Loaded() is true, since it dereferences the module without a test.
    IServerModule& Module() { return *module_; }

private:
    // Declared before module_, so it is destroyed after it and the client outlives this object's
    // hold on the module.
    std::shared_ptr<sim::SimClient> client_;
    std::shared_ptr<IServerModule> module_;
    // Starts as a failure, so Loaded() is False until the factory has answered.
    HRESULT result_ = E_FAIL;
};

// Prints the entries in the panel's order and leaves out the parts that are empty. An entry with
// class "A", source "B", text "C" and document "D" prints as "[A] B: C  (D)"; with text alone it
// prints just "C".
void printMessages(sim::SimClient& client, std::ostream& out)
{
    const auto& items = client.Workspace()->Messages().Items();
    out << "Messages panel (" << items.size() << (items.size() == 1 ? " entry" : " entries") << "):\n";
    for (const sim::SimMessage& m : items) {
        out << "  ";
        if (!m.MsgClass.empty())
            out << "[" << m.MsgClass << "] ";
        if (!m.Source.empty())
            out << m.Source << ": ";
        out << m.Text;
        if (!m.Document.empty())
            out << "  (" << m.Document << ")";
        out << '\n';
    }
}

void printStatusBar(sim::SimClient& client, std::ostream& out)
{
    // These are the recorded calls in order, not just the last text shown, so a reset between two
    // texts is visible. Without calls even the heading is left out.
    const auto& calls = client.StatusBar().Calls();
    if (calls.empty())
        return;
    out << "Status bar:\n";
    for (const auto& call : calls) {
        if (call.State == eStatusBar_Reset)
            out << "  reset\n";
        else
            out << "  text " << static_cast<int>(call.State) << ": \"" << call.Text << "\"\n";
    }
}

// A run that put an entry under an error-log heading into the Messages panel did not succeed.
bool reportedErrors(sim::SimClient& client)
{
    static const std::string suffix = " Error Log";
    // The size test must come first, because the subtraction below is unsigned and would wrap for
    // a short class. The suffix has 10 characters, so "Height Error Log" with 16 is compared from
    // position 6 and matches. The leading space means that "Error Log" alone does not.
    for (const sim::SimMessage& m : client.Workspace()->Messages().Items())
        if (m.MsgClass.size() >= suffix.size() &&
            m.MsgClass.compare(m.MsgClass.size() - suffix.size(), suffix.size(), suffix) == 0)
            return true;
    return false;
}

// The names come from the extension's own launcher, so it has to be loaded even for a listing.
// Commands that cannot run here are still listed, with a remark after a tab.
int listCommands(const std::shared_ptr<sim::SimClient>& client)
{
    LoadedExtension extension(client);
    if (!extension.Loaded()) {
        std::cerr << "vantrel: the extension could not be loaded into the host\n";
        return kExitRunFailed;
    }
    for (const std::string& name : extension.Module().CommandLauncher().CommandNames()) {
        std::cout << name;
        if (!IsCommandAvailable(name))
            std::cout << "\t(not available in this build)";
        std::cout << '\n';
    }
    return kExitOk;
}

// A text from the command line, safe to print: control characters, backslashes, quotes and bytes that
// are not UTF-8 become escapes, and what lies beyond kShownBytes is cut.
std::string printable(const std::string& name, std::size_t shownBytes)
{
    // Decided once for the whole text: a single invalid sequence makes every byte from 0x80 up an
    // escape, including those that would form proper characters by themselves.
    const bool utf8 = rtl::IsValidUtf8(name);
    std::string out;
    std::size_t shown = 0;
    // The limit counts bytes of the input, not of the output, so escapes can make the result
    // longer than the limit. The position is kept after the loop because the steps below go on
    // from it.
    for (; shown < name.size() && shown < shownBytes; ++shown) {
        // Plain char may be signed, and bytes from 0x80 up would then compare as negative numbers.
        const auto c = static_cast<unsigned char>(name[shown]);
        // A lead byte of a C1 control (U+0080 to U+009F) is escaped with its continuation.
        const bool c1 = utf8 && c == 0xC2 && shown + 1 < name.size() && static_cast<unsigned char>(name[shown + 1]) < 0xA0;
        if (c == '\\' || c == '"') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c == 0x7F || (c >= 0x80 && !utf8) || c1) {
            // A line feed, for example, comes out as \x0A. Backslashes were escaped in the branch
            // above, so a typed "\x0A" cannot be mistaken for a real line feed.
            out += "\\x" + rtl::IntToHex(c, 2);
            if (c1)
                out += "\\x" + rtl::IntToHex(static_cast<unsigned char>(name[++shown]), 2);
        } else {
            out += static_cast<char>(c);
        }
    }
    // Never stop inside a character.
    while (utf8 && shown < name.size() && (static_cast<unsigned char>(name[shown]) & 0xC0) == 0x80)
        out += name[shown++];
    // The count is the full input length: a name of 70 plain letters cut at 64 ends in "... (70
    // bytes)". Callers that pass the text's own size as the limit never get this note.
    if (shown < name.size())
        out += "... (" + std::to_string(name.size()) + " bytes)";
    return out;
}

// Command names are short; a long one is cut.
std::string printableName(const std::string& name)
{
    return printable(name, 64);
}

// --report never replaces what is not a plain file: a link, a FIFO, a device or a folder given there is
// refused before anything runs. Empty when the target may be written.
std::string reportTargetProblem(const std::string& fileName)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    // symlink_status looks at the link itself, where status would follow it and report the type of
    // its target.
    const fs::file_status status = fs::symlink_status(fileName, ec);
    // Tested before the error code, because a missing file may set that too and is a proper target
    // for a new report.
    if (status.type() == fs::file_type::not_found || status.type() == fs::file_type::regular)
        return {};
    // Reached when the type could not be found out, for example when a folder on the way may not
    // be searched.
    if (ec)
        return "cannot be looked at (" + ec.message() + ")";
    switch (status.type()) {
    case fs::file_type::symlink:
        return "is a symbolic link";
    case fs::file_type::directory:
        return "is a folder";
    case fs::file_type::fifo:
        return "is a FIFO";
    case fs::file_type::character:
    case fs::file_type::block:
        return "is a device";
    default:
        return "is not a regular file";
    }
}

// Saves the Messages panel's content; an empty panel gives no file. False when the file could not be
// written: the run still ends normally, so its documents are saved.
bool saveReport(const std::string& fileName, std::ostream& out)
{
    try {
        // False here means there was nothing to write, which is no failure, so both branches
        // return True. Failures arrive as exceptions.
        if (TMessagePanelList(-1).CreateMessagePanelReport(fileName))
            out << "Messages panel report saved to " << fileName << '\n';
        else
            out << "The Messages panel is empty: no report written\n";
        return true;
    } catch (const std::exception& e) {
        std::cerr << "vantrel: the report could not be saved: " << e.what() << '\n';
        return false;
    }
}

// The extension stays loaded until this function returns, so the messages are printed and searched
// for errors while it is still in place. RunPrepare returns nothing; success is judged from the
// panel alone.
int prepareRun(const std::shared_ptr<sim::SimClient>& client)
{
    LoadedExtension extension(client);
    if (!extension.Loaded()) {
        std::cerr << "vantrel: the extension could not be loaded into the host\n";
        return kExitRunFailed;
    }
    RunPrepare();
    printMessages(extension.Client(), std::cout);
    return reportedErrors(extension.Client()) ? kExitRunFailed : kExitOk;
}

// Loads the extension, launches the command and turns the outcome into an exit code. Success needs
// four things: the launch did not fail, the command is available, the panel holds no error-log
// entry, and a requested report could be saved.
int runCommand(const std::shared_ptr<sim::SimClient>& client, const std::string& name, const std::string& reportFile)
{
    LoadedExtension extension(client);
    if (!extension.Loaded()) {
        std::cerr << "vantrel: the extension could not be loaded into the host\n";
        return kExitRunFailed;
    }
    // The launcher belongs to the loaded module, so this reference is good only while extension
    // lives.
    ICommandLauncher& launcher = extension.Module().CommandLauncher();
    if (!launcher.HasCommand(name)) {
        std::cerr << "vantrel: unknown command \"" << printableName(name)
                  << "\"; \"vantrel commands\" lists the commands\n";
        // The name can only be checked once the extension is loaded, so this usage error comes
        // after the documents were opened.
        return kExitUsage;
    }
    std::string parameters;
    const TLaunchStatus status = launcher.LaunchCommand(name, extension.Client().CurrentView(), parameters);
    // Printed before the status is looked at, so a failed command still shows what it had
    // reported.
    printMessages(extension.Client(), std::cout);
    printStatusBar(extension.Client(), std::cout);
    // Without a report file nothing is saved and this counts as done. The report is also written
    // after a failed command, since the status is tested below.
    const bool reported = reportFile.empty() || saveReport(reportFile, std::cout);
    if (status == lsFailed) {
        std::cerr << "vantrel: command \"" << printableName(name) << "\" failed: " << launcher.LastFailure() << '\n';
        return kExitRunFailed;
    }
    // A command without a body in this build did not do its work.
    return IsCommandAvailable(name) && !reportedErrors(extension.Client()) && reported ? kExitOk : kExitRunFailed;
}

// The simulated SolidWorks of this run: on the model folder when one is named, else fresh.
std::shared_ptr<sim::SimSldWorksServer> installSolidWorks(const std::string& modelFolder)
{
    // Null tells main that there is no session to save at the end.
    if (modelFolder.empty())
        return nullptr;
    auto server = std::make_shared<sim::SimSldWorksServer>(rtl::ToNativePath(modelFolder));
    // The server's remarks on what it found in the folder go to standard error, apart from the
    // command's own output.
    for (const std::string& line : server->Report())
        std::cerr << "vantrel: " << line << '\n';
    SldWorksServerSlot().Install(server);
    return server;
}

// What the simulated SolidWorks could not read during the run (documents, component files).
void printSolidWorksLog(std::ostream& out)
{
    auto server = std::dynamic_pointer_cast<sim::SimSldWorksServer>(SldWorksServerSlot().Get());
    // Each step can come up empty: the slot may hold another kind of server, and SolidWorks may
    // not be running. In both cases, as with an empty log, nothing is printed.
    auto application = server ? server->Running() : nullptr;
    if (!application || application->Runtime().LogLines().empty())
        return;
    out << "SolidWorks log:\n";
    for (const std::string& line : application->Runtime().LogLines())
        out << "  " << line << '\n';
}

// Saves every document the run changed; unchanged ones are not rewritten. False when one could not be
// saved (its file stays as it was).
bool saveChangedDocuments(const std::vector<std::shared_ptr<sim::SimPcbDocument>>& documents)
{
    // Remembers a failure without leaving the loop, so one document that cannot be saved does not
    // keep the others from being saved. Only the board and library file error is handled here;
    // other exceptions go to main.
    bool saved = true;
    for (const auto& document : documents) {
        if (!document->Modified())
            continue;
        try {
            document->Save();
            std::cout << "Saved " << document->GetFileName() << '\n';
        } catch (const sim::EPcbFileError& e) {
            std::cerr << "vantrel: " << e.what() << '\n';
            saved = false;
        }
    }
    return saved;
}

// What the simulated SolidWorks reads of a STEP file: its products and their boxes.
int showStepModel(const std::string& file)
{
    try {
        // The second argument is the file's name without folder and extension: "parts/gear.step"
        // gives "gear".
        const auto products = sim::ReadSwStepText(sim::ReadFileBytes(rtl::ToNativePath(file)),
                                                  rtl::ChangeFileExt(rtl::ExtractFileName(file), ""));
        std::cout << file << ": STEP file, ";
        sim::WriteSwStepListing(products, std::cout);
        return kExitOk;
    } catch (const std::exception& e) {
        std::cerr << "vantrel: cannot read " << printable(file, file.size()) << ": " << e.what() << '\n';
        return kExitRunFailed;
    }
}

// Picks the reader by extension. STEP files go first, because the types below cover only
// SolidWorks' own files and would refuse them.
int showModel(const std::string& file)
{
    if (sim::IsSwStepFileName(file))
        return showStepModel(file);
    // Lower case makes ".SLDPRT" and ".sldprt" the same. Template files are opened as the kind of
    // document they are templates for.
    const std::string extension = rtl::LowerCase(rtl::ExtractFileExt(file));
    const int type = extension == ".sldprt" || extension == ".prtdot"   ? swDocPART
                     : extension == ".sldasm" || extension == ".asmdot" ? swDocASSEMBLY
                                                                          : swDocNONE;
    if (type == swDocNONE) {
        std::cerr << "vantrel: show-model reads part (.sldprt) and assembly (.sldasm) files, not \""
                  << printable(file, file.size()) << "\"\n";
        return kExitUsage;
    }
    // A SolidWorks of its own, so that looking at a file changes no session.
    sim::SimSldWorksServer server;
    auto application = server.Start();
    long errors = 0;
    long warnings = 0;
    // A null model means the file was not opened. The bits in errors and the runtime's log lines
    // then explain why, on standard error.
    auto model = application->OpenDoc6(file, type, kSwOpenSilent, "", errors, warnings);
    if (!model) {
        std::cerr << "vantrel: cannot open " << printable(file, file.size()) << " (open error bits " << errors << ")\n";
        for (const std::string& line : application->Runtime().LogLines())
            std::cerr << "  " << line << '\n';
        return kExitRunFailed;
    }
    sim::WriteSwDocumentListing(*sim::SimDocOf(model), std::cout);
    // The file did open, so these lines are remarks on the listing and go to standard output with
    // it.
    for (const std::string& line : application->Runtime().LogLines())
        std::cout << "Note: " << line << '\n';
    return kExitOk;
}

}  // namespace

int main(int argc, char** argv)
{
    // Comes before all else, since the later steps use the platform services it sets up.
    sim::InstallSimulatedPlatforms();
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string modelFolder;
    // The environment is read before the options, so that an option given on the command line
    // replaces the variable's value.
    if (const char* variable = std::getenv(sim::kModelFolderVariable))
        modelFolder = variable;
    std::string boardFile;
    std::string libraryFile;
    std::string projectFile;
    std::string vaultFolder;
    if (const char* variable = std::getenv(kVaultFolderVariable))
        vaultFolder = variable;
    // The options come first, each with its value, each at most once.
    std::set<std::string> given;
    // Each round stores one value and removes the pair from the front, so args[0] is the command
    // afterwards. The insert fails for an option seen before and ends the loop: with "--board a
    // --board b commands" the second "--board" stays in front, matches no command and leads to the
    // usage text.
    while (args.size() >= 2 &&
           (args[0] == "--model-folder" || args[0] == "--board" || args[0] == "--library" || args[0] == "--project" ||
            args[0] == "--vault-folder") &&
           given.insert(args[0]).second) {
        (args[0] == "--board"     ? boardFile
         : args[0] == "--library" ? libraryFile
         : args[0] == "--project" ? projectFile
         : args[0] == "--vault-folder" ? vaultFolder
                                  : modelFolder) = args[1];
        args.erase(args.begin(), args.begin() + 2);
    }
    // The checks from here to the vault user return before a client, a registry store or a
    // document is opened.
    if (args.size() == 1 && (args[0] == "--version" || args[0] == "version")) {
        std::cout << "vantrel " << rtl::LibraryVersionText() << '\n';
        return kExitOk;
    }
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "help")) {
        printUsage(std::cout);
        return kExitOk;
    }
    if (args.size() == 2 && args[0] == "show-model") {
        try {
            return showModel(args[1]);
        } catch (const std::exception& e) {
            std::cerr << "vantrel: " << e.what() << '\n';
            return kExitRunFailed;
        }
    }
    // These two name their folder themselves and come before InstallVaultClient, so an unreadable
    // vault in the environment variable does not stop them from looking at or setting up another.
    if (args.size() == 2 && args[0] == "show-vault")
        return RunShowVault(args[1], std::cout);
    if ((args.size() == 3 || (args.size() == 4 && args[3] == "--admin")) && args[0] == "vault-user")
        return RunVaultUser(args[1], args[2], args.size() == 4, std::cin);
    try {
        // Runs for all commands below, so a named vault that cannot be read ends even an idf run
        // here with exit code 2.
        InstallVaultClient(vaultFolder);
    } catch (const std::exception& e) {
        std::cerr << "vantrel: cannot open the vault in " << printable(vaultFolder, vaultFolder.size()) << ": "
                  << e.what() << '\n';
        return kExitUsage;
    }
    if (args.size() == 1 && args[0] == "pdm-login") {
        try {
            sim::UseRegistryStore(sim::RegistryStore::OpenFile(sim::DefaultRegistryFile()));
            return RunPdmLogin(std::cin, std::cout);
        } catch (const std::exception& e) {
            std::cerr << "vantrel: " << e.what() << '\n';
            return kExitRunFailed;
        }
    }
    // Takes any number of arguments, because RunIdfCommand checks them itself and prints its own
    // usage line.
    if (!args.empty() && args[0] == "idf")
        return RunIdfCommand(std::vector<std::string>(args.begin() + 1, args.end()));
    // The exact argument counts matter: a stray word after "commands", "prepare" or "rules" makes
    // none of these true and ends in the usage text.
    const bool listing = args.size() == 1 && args[0] == "commands";
    const bool preparing = args.size() == 1 && args[0] == "prepare";
    const bool rules = args.size() == 1 && args[0] == "rules";
    // Either "run NAME" or "run NAME --report FILE" with a file name that is not empty; three
    // arguments are refused.
    const bool running = (args.size() == 2 || (args.size() == 4 && args[2] == "--report" && !args[3].empty())) &&
                         args[0] == "run";
    if (!listing && !running && !preparing && !rules) {
        printUsage(std::cerr);
        return kExitUsage;
    }
    // Checked before the documents open, so a bad target is refused while nothing has changed yet.
    if (running && args.size() == 4) {
        if (const std::string problem = reportTargetProblem(args[3]); !problem.empty()) {
            std::cerr << "vantrel: the report file \"" << printable(args[3], args[3].size()) << "\" " << problem
                      << ": give the name of a regular file or of one still to be made\n";
            return kExitUsage;
        }
    }
    try {
        // The documents open first: a file that cannot be read ends the run before anything runs.
        auto client = std::make_shared<sim::SimClient>();
        // Declared outside the inner try because both are needed again after the run, when what it
        // changed is saved.
        std::vector<std::shared_ptr<sim::SimPcbDocument>> documents;
        std::shared_ptr<sim::SimProjectFileDocument> project;
        // Separates files that cannot be opened, which give exit code 2, from failures during the
        // run, which the outer handler turns into 1.
        try {
            if (!projectFile.empty())
                project = OpenRunProject(*client, projectFile, boardFile, libraryFile, std::cout);
            documents = sim::OpenPcbDocuments(*client, boardFile, libraryFile);
        } catch (const sim::EProjectFileError& e) {
            std::cerr << "vantrel: cannot open " << e.what() << '\n';
            return kExitUsage;
        } catch (const sim::EPcbFileError& e) {
            std::cerr << "vantrel: cannot open " << e.what() << '\n';
            return kExitUsage;
        }
        for (const auto& document : documents)
            std::cout << document->Summary() << '\n';
        // The settings live in the simulated registry's file (see docs/registry.md).
        sim::UseRegistryStore(sim::RegistryStore::OpenFile(sim::DefaultRegistryFile()));
        auto solidWorks = installSolidWorks(modelFolder);
        // Works on the open board alone and does not load the extension, so its result below is
        // simply success.
        if (rules)
            ListRoomHeightRules(client->PcbServer()->GetCurrentPCBBoard(), std::cout);
        // Each of these functions loads the extension for itself and unloads it on return, so the
        // steps below run with the extension gone.
        int result = rules       ? kExitOk
                     : listing   ? listCommands(client)
                     : preparing ? prepareRun(client)
                                 : runCommand(client, args[1], args.size() == 4 ? args[3] : std::string());
        printSolidWorksLog(std::cout);
        // Done after the command whatever its result, so a failed run keeps its SolidWorks session
        // too. The pointer is null when no model folder was named.
        if (solidWorks)
            solidWorks->SaveState();
        // Documents are saved even when the run failed. A save that fails replaces the result with
        // 1 but does not stop the project below from being saved.
        if (!saveChangedDocuments(documents))
            result = kExitRunFailed;
        // The project pointer is null when none was named. Otherwise SaveRunProject writes only a
        // changed project.
        if (project && !SaveRunProject(*project, std::cout, std::cerr))
            result = kExitRunFailed;
        return result;
    } catch (const std::exception& e) {
        std::cerr << "vantrel: " << e.what() << '\n';
        return kExitRunFailed;
    }
}
