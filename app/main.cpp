// vantrel: runs the extension's commands in the simulated host from the command line.
#include <cstdlib>
#include <iostream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/host/ServerModule.h"
#include "platform/host/sim/SimClient.h"
#include "platform/host/sim/SimPcbDocument.h"
#include "platform/host/sim/SimPcbFile.h"
#include "platform/os/sim/LinuxOs.h"
#include "platform/registry/sim/SimRegistry.h"
#include "platform/sim/InstallSimulations.h"
#include "platform/sldworks/sim/SimSldWorksServer.h"
#include "platform/sldworks/sim/SwDocumentListing.h"
#include "rtl/Paths.h"
#include "rtl/Strings.h"
#include "rtl/Version.h"
#include "shell/Commands.h"
#include "shell/Main.h"
#include "shell/services/MessagePanelClass.h"

namespace {

constexpr int kExitOk = 0;
constexpr int kExitRunFailed = 1;
constexpr int kExitUsage = 2;
constexpr THandle kWorkspaceManagerModule = 0x6A000000;

void printUsage(std::ostream& out)
{
    out << "usage: vantrel --version\n"
           "       vantrel [OPTIONS] commands\n"
           "                             list the commands the extension registers\n"
           "       vantrel [OPTIONS] run NAME [--report FILE]\n"
           "                             run one command (the name in any case); --report saves the\n"
           "                             Messages panel afterwards as a tab-separated report file\n"
           "       vantrel show-model FILE\n"
           "                             print a SolidWorks part or assembly file of the simulation:\n"
           "                             its feature tree, attributes and components\n"
           "\n"
           "OPTIONS:\n"
           "--board FILE: a board file (.PcbDoc, docs/board-format.md) opened in the host before the\n"
           "command runs, as the current and focused document; saved afterwards when the run changed it.\n"
           "--library FILE: a PCB library file (.PcbLib) opened the same way.\n"
           "--model-folder DIR (or the variable VANTREL_MODEL_FOLDER): where the simulated SolidWorks\n"
           "keeps its templates, data folder, preferences and its open and unsaved documents between\n"
           "runs; without it every run starts a fresh SolidWorks.\n"
           "A board or library file that cannot be read ends the run with exit code 2 before anything runs;\n"
           "a document that cannot be saved ends it with exit code 1 and keeps its file as it was.\n";
}

// The extension loaded into the simulated host, unloaded again at the end of the scope.
class LoadedExtension {
public:
    explicit LoadedExtension(std::shared_ptr<sim::SimClient> client) : client_(std::move(client))
    {
        // The host process has its workspace manager library loaded, which hands out the workspace.
        if (auto* os = dynamic_cast<sim::LinuxOs*>(&OsServices())) {
            os->RegisterModule(kWorkspaceManagerLibrary, kWorkspaceManagerModule);
            sim::ExportWorkspace(kWorkspaceManagerModule, client_->Workspace());
        }
        InitializeExtensionAtLoad();
        result_ = PluginFactory(client_, module_);
        if (module_)
            client_->LoadModule(module_);
    }
    ~LoadedExtension()
    {
        module_.reset();
        FinalizeExtensionAtUnload();
        SetHostModuleExport(kWorkspaceManagerModule, kGetWorkspaceExport, nullptr);
    }
    LoadedExtension(const LoadedExtension&) = delete;
    LoadedExtension& operator=(const LoadedExtension&) = delete;

    bool Loaded() const { return result_ == S_OK && module_; }
    sim::SimClient& Client() { return *client_; }
    IServerModule& Module() { return *module_; }

private:
    std::shared_ptr<sim::SimClient> client_;
    std::shared_ptr<IServerModule> module_;
    HRESULT result_ = E_FAIL;
};

void printMessages(sim::SimClient& client, std::ostream& out)
{
    const auto& items = client.Workspace()->Messages().Items();
    out << "Messages panel (" << items.size() << (items.size() == 1 ? " entry" : " entries") << "):\n";
    for (const sim::SimMessage& m : items) {
        out << "  [" << m.MsgClass << "] ";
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

// Saves the Messages panel's content; an empty panel gives no file.
void saveReport(const std::string& fileName, std::ostream& out)
{
    if (TMessagePanelList(-1).CreateMessagePanelReport(fileName))
        out << "Messages panel report saved to " << fileName << '\n';
    else
        out << "The Messages panel is empty: no report written\n";
}

int runCommand(const std::shared_ptr<sim::SimClient>& client, const std::string& name, const std::string& reportFile)
{
    LoadedExtension extension(client);
    if (!extension.Loaded()) {
        std::cerr << "vantrel: the extension could not be loaded into the host\n";
        return kExitRunFailed;
    }
    ICommandLauncher& launcher = extension.Module().CommandLauncher();
    if (!launcher.HasCommand(name)) {
        std::cerr << "vantrel: unknown command \"" << name << "\"; \"vantrel commands\" lists the commands\n";
        return kExitUsage;
    }
    std::string parameters;
    const TLaunchStatus status = launcher.LaunchCommand(name, extension.Client().CurrentView(), parameters);
    printMessages(extension.Client(), std::cout);
    printStatusBar(extension.Client(), std::cout);
    if (!reportFile.empty())
        saveReport(reportFile, std::cout);
    if (status == lsFailed) {
        std::cerr << "vantrel: command \"" << name << "\" failed: " << launcher.LastFailure() << '\n';
        return kExitRunFailed;
    }
    // A command without a body in this build did not do its work.
    return IsCommandAvailable(name) ? kExitOk : kExitRunFailed;
}

// The simulated SolidWorks of this run: on the model folder when one is named, else fresh.
std::shared_ptr<sim::SimSldWorksServer> installSolidWorks(const std::string& modelFolder)
{
    if (modelFolder.empty())
        return nullptr;
    auto server = std::make_shared<sim::SimSldWorksServer>(rtl::ToNativePath(modelFolder));
    for (const std::string& line : server->Report())
        std::cerr << "vantrel: " << line << '\n';
    SldWorksServerSlot().Install(server);
    return server;
}

// What the simulated SolidWorks could not read during the run (documents, component files).
void printSolidWorksLog(std::ostream& out)
{
    auto server = std::dynamic_pointer_cast<sim::SimSldWorksServer>(SldWorksServerSlot().Get());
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

int showModel(const std::string& file)
{
    const std::string extension = rtl::LowerCase(rtl::ExtractFileExt(file));
    const int type = extension == ".sldprt" || extension == ".prtdot"   ? swDocPART
                     : extension == ".sldasm" || extension == ".asmdot" ? swDocASSEMBLY
                                                                          : swDocNONE;
    if (type == swDocNONE) {
        std::cerr << "vantrel: show-model reads part (.sldprt) and assembly (.sldasm) files, not \"" << file << "\"\n";
        return kExitUsage;
    }
    // A SolidWorks of its own, so that looking at a file changes no session.
    sim::SimSldWorksServer server;
    auto application = server.Start();
    long errors = 0;
    long warnings = 0;
    auto model = application->OpenDoc6(file, type, kSwOpenSilent, "", errors, warnings);
    if (!model) {
        std::cerr << "vantrel: cannot open " << file << " (open error bits " << errors << ")\n";
        for (const std::string& line : application->Runtime().LogLines())
            std::cerr << "  " << line << '\n';
        return kExitRunFailed;
    }
    sim::WriteSwDocumentListing(*sim::SimDocOf(model), std::cout);
    for (const std::string& line : application->Runtime().LogLines())
        std::cout << "Note: " << line << '\n';
    return kExitOk;
}

}  // namespace

int main(int argc, char** argv)
{
    sim::InstallSimulatedPlatforms();
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string modelFolder;
    if (const char* variable = std::getenv(sim::kModelFolderVariable))
        modelFolder = variable;
    std::string boardFile;
    std::string libraryFile;
    // The options come first, each with its value, each at most once.
    std::set<std::string> given;
    while (args.size() >= 2 && (args[0] == "--model-folder" || args[0] == "--board" || args[0] == "--library") &&
           given.insert(args[0]).second) {
        (args[0] == "--board" ? boardFile : args[0] == "--library" ? libraryFile : modelFolder) = args[1];
        args.erase(args.begin(), args.begin() + 2);
    }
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
    const bool listing = args.size() == 1 && args[0] == "commands";
    const bool running = (args.size() == 2 || (args.size() == 4 && args[2] == "--report" && !args[3].empty())) &&
                         args[0] == "run";
    if (!listing && !running) {
        printUsage(std::cerr);
        return kExitUsage;
    }
    try {
        // The documents open first: a file that cannot be read ends the run before anything runs.
        auto client = std::make_shared<sim::SimClient>();
        std::vector<std::shared_ptr<sim::SimPcbDocument>> documents;
        try {
            documents = sim::OpenPcbDocuments(*client, boardFile, libraryFile);
        } catch (const sim::EPcbFileError& e) {
            std::cerr << "vantrel: cannot open " << e.what() << '\n';
            return kExitUsage;
        }
        for (const auto& document : documents)
            std::cout << document->Summary() << '\n';
        // The settings live in the simulated registry's file (see docs/registry.md).
        sim::UseRegistryStore(sim::RegistryStore::OpenFile(sim::DefaultRegistryFile()));
        auto solidWorks = installSolidWorks(modelFolder);
        int result = listing ? listCommands(client)
                             : runCommand(client, args[1], args.size() == 4 ? args[3] : std::string());
        printSolidWorksLog(std::cout);
        if (solidWorks)
            solidWorks->SaveState();
        if (!saveChangedDocuments(documents))
            result = kExitRunFailed;
        return result;
    } catch (const std::exception& e) {
        std::cerr << "vantrel: " << e.what() << '\n';
        return kExitRunFailed;
    }
}
