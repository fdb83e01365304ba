#pragma once
// The simulated machine's automation layer: it starts the simulated SolidWorks and connects to it. With
// a model folder, the installation (templates, data folder, preferences) and the running application's
// session (open and unsaved documents, the active one) live there between runs; without one, a
// temporary folder holds the installation for the server's life and nothing is kept.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/sldworks/SldWorks.h"
#include "platform/sldworks/sim/SimSldWorks.h"
#include "platform/sldworks/sim/SwRuntime.h"

namespace sim {

// The environment variable that names the model folder when the command line does not.
inline constexpr const char* kModelFolderVariable = "VANTREL_MODEL_FOLDER";

class SimSldWorksServer : public ISldWorksServer {
public:
    explicit SimSldWorksServer(std::filesystem::path modelFolder = {});
    ~SimSldWorksServer() override;
    SimSldWorksServer(const SimSldWorksServer&) = delete;
    SimSldWorksServer& operator=(const SimSldWorksServer&) = delete;

    // Kinds 0 and 1 connect; 2 only to a running application; 3 and 4 raise. Faults: "CheckConnectKind",
    // "DefaultInterface", "GetActiveOleObject" and "CreateOleObject", narrowed by the kind's number or
    // the program identifier.
    void CheckConnectKind(TSwConnectKind kind) override;
    std::shared_ptr<IDispatch> DefaultInterface(TSwConnectKind kind) override;
    std::shared_ptr<IDispatch> GetActiveOleObject(const std::string& progId) override;
    std::shared_ptr<IDispatch> CreateOleObject(const std::string& progId) override;

    SwFaults& Faults() { return faults_; }
    // The running application; empty when none was started or it has exited.
    std::shared_ptr<SimSldWorks> Running() const;
    // Starts a new application (invisible, as automation starts it), which is the running one from now on.
    std::shared_ptr<SimSldWorks> Start();
    const SwInstallation& Installation() const { return installation_; }
    // Where state is kept; empty when it is not.
    const std::filesystem::path& ModelFolder() const { return modelFolder_; }
    // Writes the preferences and the running application's session into the model folder (nothing
    // without one); raises rtl::EInOutError when a file cannot be written.
    void SaveState() const;
    // What went wrong reading the model folder: each line names the file and the fault. A damaged file
    // is renamed out of the way (".corrupt") and the state starts afresh.
    const std::vector<std::string>& Report() const { return report_; }

private:
    void SetUpInstallation(const std::filesystem::path& root);
    void LoadPreferences();
    void RestoreSession();
    void SetAside(const std::filesystem::path& path);

    std::filesystem::path modelFolder_;
    std::filesystem::path temporaryFolder_;
    SwInstallation installation_;
    std::shared_ptr<SimSldWorks> running_;
    SwFaults faults_;
    std::vector<std::string> report_;
};

}  // namespace sim
