/*
 * Keeps at most one current simulated SolidWorks application and the folders it is installed in,
 * and hands that application out through connect calls and program ids. Construction writes the
 * installation, then reads stored preferences over the defaults, then tries to bring back a saved
 * session. SaveState writes both back; the destructor does not, so state is kept only if a caller
 * saves it. With no model folder, all of this lives in a temporary folder and nothing is restored
 * or saved. Unreadable state does not stop construction: it is renamed and explained in report_.
 */
#include "platform/sldworks/sim/SimSldWorksServer.h"

#include <cstdlib>

#include "platform/sim/files/JsonText.h"
#include "platform/sldworks/sim/SimAppearance.h"
#include "platform/sldworks/sim/SwDocumentFile.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "rtl/TextFile.h"

namespace sim {

namespace fs = std::filesystem;

namespace {

using ordered_json = nlohmann::ordered_json;

constexpr const char* kPreferencesFile = "preferences.json";
constexpr const char* kPreferencesFormat = "vantrel solidworks preferences";
constexpr const char* kSessionFolder = "session";

// Keys become decimal text, in the map's numeric order: 2 is written before 10, where sorting the
// keys as text would put "10" first.
template <class Value>
ordered_json numberedJson(const std::map<int, Value>& values)
{
    ordered_json out = ordered_json::object();
    for (const auto& [number, value] : values)
        out[std::to_string(number)] = value;
    return out;
}

// Entries are laid over what the map already holds, so a number the file does not mention keeps
// its earlier value.
template <class Value, class Read>
void readNumbered(const JsonPlace& place, std::map<int, Value>& values, Read read)
{
    for (const auto& [key, value] : place.Object().items()) {
        const JsonPlace item(value, place.Place() + "." + key);
        int number = 0;
        if (!rtl::TryStrToInt(key, number))
            item.Fail("a preference is a number");
        values[number] = read(item);
    }
}

// An existing template is kept, so one that was changed in a model folder survives the next start.
// The document gets a runtime of its own, apart from any application's.
void writeTemplate(const fs::path& file, int type)
{
    std::error_code ec;
    if (fs::exists(file, ec))
        return;
    auto document = MakeSimDocument(type, std::make_shared<SwRuntime>());
    document->AddDefaultFeatures();
    rtl::WriteFileAtomic(file, SwDocumentText(*document, {}));
}

bool isSolidWorksProgId(const std::string& progId)
{
    return rtl::SameText(progId, kSldWorksProgId) || rtl::SameText(progId, kSldWorks2017ProgId);
}

}  // namespace

SimSldWorksServer::SimSldWorksServer(fs::path modelFolder) : modelFolder_(std::move(modelFolder))
{
    if (modelFolder_.empty()) {
        // mkdtemp replaces the X's in place, so the string must be writable and afterwards holds
        // the real folder name.
        std::string pattern = (fs::temp_directory_path() / "vantrel-solidworks-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            throw rtl::EInOutError("Cannot make a folder for the simulated SolidWorks under " + pattern);
        // modelFolder_ stays empty here, which is how SaveState knows there is nothing to keep.
        temporaryFolder_ = pattern;
        SetUpInstallation(temporaryFolder_);
        return;
    }
    // Made absolute once, so a later change of the process's working directory does not move the
    // state.
    modelFolder_ = fs::absolute(modelFolder_).lexically_normal();
    SetUpInstallation(modelFolder_);
    LoadPreferences();
    RestoreSession();
}

SimSldWorksServer::~SimSldWorksServer()
{
    // Only the temporary folder is deleted, never a model folder. The error code form keeps a
    // failed removal from throwing out of the destructor.
    if (!temporaryFolder_.empty()) {
        std::error_code ec;
        fs::remove_all(temporaryFolder_, ec);
    }
}

void SimSldWorksServer::SetUpInstallation(const fs::path& root)
{
    installation_.TemplatesFolder = root / "templates";
    installation_.DataFolder = root / "data";
    fs::create_directories(installation_.TemplatesFolder);
    fs::create_directories(installation_.DataFolder);
    writeTemplate(installation_.TemplatesFolder / kSwPartTemplateFile, swDocPART);
    writeTemplate(installation_.TemplatesFolder / kSwAssemblyTemplateFile, swDocASSEMBLY);
    WriteGlassAppearances(installation_.DataFolder);
    // The defaults must be in place before LoadPreferences, which starts from a copy of them.
    installation_.Preferences = std::make_shared<SwPreferences>(DefaultSwPreferences(installation_.TemplatesFolder));
}

// Frees the name for the next SaveState, which would otherwise overwrite or remove the unreadable
// state. The first free name is taken: "session.corrupt", then "session.corrupt-2", then
// "session.corrupt-3".
void SimSldWorksServer::SetAside(const fs::path& path)
{
    std::error_code ec;
    fs::path target = path.string() + ".corrupt";
    for (int n = 2; fs::exists(target, ec); ++n)
        target = path.string() + ".corrupt-" + std::to_string(n);
    fs::rename(path, target, ec);
    report_.push_back(ec ? "It could not be moved out of the way; it is left as it is"
                         : "It was moved to " + target.string());
}

void SimSldWorksServer::LoadPreferences()
{
    const fs::path file = modelFolder_ / kPreferencesFile;
    std::error_code ec;
    if (!fs::exists(file, ec))
        return;
    try {
        const nlohmann::json value = ParseJsonFile(ReadFileBytes(file), "a preferences file (JSON text)");
        const JsonPlace root(value, "");
        root.OnlyMembers({"format", "version", "toggles", "strings", "integers"});
        root.ExpectFormat(kPreferencesFormat, 1);
        // Reading goes into a copy, so a failure halfway leaves the defaults whole. The result is
        // then moved into the existing shared object, not a new one.
        SwPreferences preferences = *installation_.Preferences;
        readNumbered(root.Member("toggles"), preferences.Toggles, [](const JsonPlace& p) { return p.Bool(); });
        readNumbered(root.Member("strings"), preferences.Strings, [](const JsonPlace& p) { return p.Text(); });
        readNumbered(root.Member("integers"), preferences.Integers, [](const JsonPlace& p) { return p.Int(); });
        *installation_.Preferences = std::move(preferences);
    } catch (const std::exception& e) {
        report_.push_back("Cannot read the SolidWorks preferences " + file.string() + ": " + e.what());
        SetAside(file);
    }
}

void SimSldWorksServer::RestoreSession()
{
    const fs::path folder = modelFolder_ / kSessionFolder;
    std::error_code ec;
    if (!fs::exists(folder, ec))
        return;
    auto application = std::make_shared<SimSldWorks>(installation_);
    if (application->RestoreSession(folder)) {
        running_ = application;
        return;
    }
    // The failed application is dropped on return, so its log lines are copied out first.
    for (const std::string& line : application->Runtime().LogLines())
        report_.push_back(line);
    SetAside(folder);
}

void SimSldWorksServer::SaveState() const
{
    if (modelFolder_.empty())
        return;
    const SwPreferences& preferences = *installation_.Preferences;
    ordered_json root = ordered_json::object();
    root["format"] = kPreferencesFormat;
    root["version"] = 1;
    root["toggles"] = numberedJson(preferences.Toggles);
    root["strings"] = numberedJson(preferences.Strings);
    root["integers"] = numberedJson(preferences.Integers);
    rtl::WriteFileAtomic(modelFolder_ / kPreferencesFile, PrettyJsonText(root));
    const fs::path session = modelFolder_ / kSessionFolder;
    if (auto application = Running()) {
        application->SaveSession(session);
    } else {
        // No application runs: its documents are gone.
        std::error_code ec;
        // A session left here would be restored by the next server on this folder.
        fs::remove_all(session, ec);
    }
}

// An application that has exited may still sit in running_; it counts as not running.
std::shared_ptr<SimSldWorks> SimSldWorksServer::Running() const
{
    return running_ && !running_->Exited() ? running_ : nullptr;
}

// Replaces the current application even if it still runs. The old one lives on only while others
// hold it, and SaveState no longer covers it.
std::shared_ptr<SimSldWorks> SimSldWorksServer::Start()
{
    running_ = std::make_shared<SimSldWorks>(installation_);
    return running_;
}

void SimSldWorksServer::CheckConnectKind(TSwConnectKind kind)
{
    if (faults_.Refused("CheckConnectKind", std::to_string(kind)) || kind == ckRemote || kind == ckAttachToInterface)
        throw rtl::Exception("The connect kind " + std::to_string(kind) + " is not available on this machine");
}

std::shared_ptr<IDispatch> SimSldWorksServer::DefaultInterface(TSwConnectKind kind)
{
    // A refusal gives null here, while an unavailable kind or a missing application throws.
    if (faults_.Refused("DefaultInterface", std::to_string(kind)))
        return nullptr;
    switch (kind) {
        case ckRunningOrNew:
            if (auto running = Running())
                return running;
            return Start();
        case ckNewInstance: return Start();
        case ckRunningInstance:
            if (auto running = Running())
                return running;
            throw rtl::Exception("Operation unavailable: SolidWorks is not running");
        default: throw rtl::Exception("The connect kind " + std::to_string(kind) + " is not available on this machine");
    }
}

// Only finds an application, never starts one; with none running it throws.
std::shared_ptr<IDispatch> SimSldWorksServer::GetActiveOleObject(const std::string& progId)
{
    if (faults_.Refused("GetActiveOleObject", progId))
        return nullptr;
    if (!isSolidWorksProgId(progId))
        throw rtl::Exception("Invalid class string: " + progId);
    if (auto running = Running())
        return running;
    throw rtl::Exception("Operation unavailable: no " + progId + " is running");
}

std::shared_ptr<IDispatch> SimSldWorksServer::CreateOleObject(const std::string& progId)
{
    if (faults_.Refused("CreateOleObject", progId))
        return nullptr;
    if (!isSolidWorksProgId(progId))
        throw rtl::Exception("Invalid class string: " + progId);
    // Unlike ckNewInstance, creating by program id reuses the running application.
    if (auto running = Running())
        return running;
    return Start();
}

}  // namespace sim
