#pragma once
// The simulated SolidWorks application: its flags, revision and preferences, the open documents with
// the active one, attribute definitions, and the documents' files (docs/solidworks-documents.md).
// Tests reach the simulation's side to force open and save results, inject faults and read the logs.
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/sldworks/SldWorks.h"
#include "platform/sldworks/sim/SimModelDoc.h"
#include "platform/sldworks/sim/SwRuntime.h"

namespace sim {

// Preferences belong to the installation, not to one run of the application.
struct SwPreferences {
    std::map<int, bool> Toggles;
    std::map<int, std::string> Strings;
    std::map<int, int> Integers;
};

// Where the installation keeps its templates and data folder, and its preferences.
struct SwInstallation {
    std::filesystem::path TemplatesFolder;
    std::filesystem::path DataFolder;
    std::shared_ptr<SwPreferences> Preferences;
};

// The default templates an installation provides, and their files in its templates folder.
inline constexpr const char* kSwPartTemplateFile = "Part.prtdot";
inline constexpr const char* kSwAssemblyTemplateFile = "Assembly.asmdot";
// The revision a new application reports: SolidWorks 2017, service pack 1.
inline constexpr const char* kSwDefaultRevision = "25.1.0";

class SimSldWorks : public ISldWorks, public std::enable_shared_from_this<SimSldWorks> {
public:
    explicit SimSldWorks(SwInstallation installation, std::shared_ptr<SwRuntime> runtime = std::make_shared<SwRuntime>());

    bool Visible() override;
    void SetVisible(bool visible) override;
    bool UserControl() override;
    void SetUserControl(bool userControl) override;
    bool CommandInProgress() override;
    void SetCommandInProgress(bool inProgress) override;
    std::string RevisionNumber() override;
    void ExitApp() override;

    bool GetUserPreferenceToggle(int preference) override;
    bool SetUserPreferenceToggle(int preference, bool on) override;
    std::string GetUserPreferenceStringValue(int preference) override;
    bool SetUserPreferenceIntegerValue(int preference, int value) override;
    bool SetCurrentWorkingDirectory(const std::string& folder) override;
    std::string GetDataFolder(bool create) override;
    std::shared_ptr<IMathUtility> GetMathUtility() override;
    void DocumentVisible(bool visible, int documentType) override;

    std::shared_ptr<IModelDoc2> ActiveDoc() override;
    std::shared_ptr<IModelDoc2> IActiveDoc2() override { return ActiveDoc(); }
    std::shared_ptr<IModelDoc2> OpenDoc6(const std::string& fileName, int type, int options,
                                         const std::string& configuration, long& errors, long& warnings) override;
    std::shared_ptr<IModelDoc2> IActivateDoc3(const std::string& name, bool silent, long& errors) override;
    std::shared_ptr<IModelDoc2> ActivateDoc(const std::string& name) override;
    void CloseDoc(const std::string& name) override;
    void QuitDoc(const std::string& name) override;
    std::shared_ptr<IEnumDocuments2> EnumDocuments2() override;
    std::shared_ptr<IModelDoc2> INewDocument2(const std::string& templateName, int paperSize, double width,
                                              double height) override;
    std::shared_ptr<IModelDoc2> INewPart() override;
    std::shared_ptr<IModelDoc2> INewAssembly() override;
    std::shared_ptr<IAttributeDef> IDefineAttribute(const std::string& name) override;
    // A STEP file as an unsaved assembly of block parts (SimStepModels.cpp). Faults (Refuse: error 1;
    // Raise): "ISldWorks.LoadFile4", narrowed by the file name as given.
    std::shared_ptr<IModelDoc2> LoadFile4(const std::string& fileName, const std::string& argString,
                                          const std::shared_ptr<IDispatch>& importData, long& errors) override;

    // --- the simulation's side ---
    bool SetUserPreferenceStringValue(int preference, const std::string& value);
    int GetUserPreferenceIntegerValue(int preference);
    std::string GetCurrentWorkingDirectory();
    SwRuntime& Runtime() { return *runtime_; }
    const std::shared_ptr<SwRuntime>& SharedRuntime() const { return runtime_; }
    void SetRevisionNumber(const std::string& revision) { revision_ = revision; }
    bool Exited() const { return exited_; }
    // The bits the next open (or save) gives instead of its own; errors make it fail, warnings alone
    // let it succeed with them.
    void ForceNextOpenResult(long errors, long warnings);
    void ForceNextSaveResult(long errors, long warnings);
    // Every loaded document: those opened or made new, shown or not, and those loaded only for an
    // assembly's components.
    const std::vector<std::shared_ptr<SimModelDoc>>& Documents() const { return documents_; }
    bool IsOpen(const SimModelDoc& document) const { return open_.count(&document) != 0; }
    bool IsShown(const SimModelDoc& document) const { return IsOpen(document) && hidden_.count(&document) == 0; }
    // The loaded document of that file; empty when none is.
    std::shared_ptr<SimModelDoc> LoadedDocument(const std::string& path) const;

    // The document of a component's file: the loaded one, else read from the file and loaded hidden.
    // Empty (and the reason in the log) when the file cannot be read.
    std::shared_ptr<SimModelDoc> ComponentDocument(const std::string& fileName);
    // Saves the document under `fileName`, which becomes its path.
    bool SaveDocument(SimModelDoc& document, const std::string& fileName, long& errors, long& warnings);

    // The application's state: open documents and their content, the active one, flags, new-document
    // numbers. Written into `folder` (document contents as files beside the state), and read back.
    void SaveSession(const std::filesystem::path& folder) const;
    // False, with the reason in the log, when the state cannot be read; the application stays empty.
    bool RestoreSession(const std::filesystem::path& folder);

private:
    void CheckRunning() const;
    std::shared_ptr<SimModelDoc> FindOpen(const std::string& name) const;
    std::shared_ptr<SimModelDoc> OpenDocument(const std::string& fileName, int type, int options, long& errors,
                                              long& warnings);
    void Open(const std::shared_ptr<SimModelDoc>& document, bool shown);
    // Loads the document; `open` makes it open (and shown, unless its type is kept hidden).
    void Adopt(const std::shared_ptr<SimModelDoc>& document, bool open);
    void DropUnused();
    std::shared_ptr<SimModelDoc> ReadDocumentFile(const std::filesystem::path& file, long& errors);
    void ResolveComponents(const std::shared_ptr<SimModelDoc>& document);
    std::shared_ptr<SimModelDoc> NewDocument(int type);
    // STEP files and assemblies saved as parts (SimStepModels.cpp): the documents of components that
    // have no file yet are saved into the folder under their titles; a part holding the assembly's
    // solid features where its components place them; a document's STEP text.
    bool SaveUnsavedComponents(SimModelDoc& assembly, const std::string& folder, long& errors);
    std::shared_ptr<SimModelDoc> PartOfAssembly(SimModelDoc& assembly);
    std::string StepTextOf(SimModelDoc& document);
    bool WriteDocumentCopy(const std::string& text, const std::string& path, long& errors);

    SwInstallation installation_;
    std::shared_ptr<SwRuntime> runtime_;
    std::string revision_ = kSwDefaultRevision;
    bool visible_ = false;
    bool userControl_ = false;
    bool commandInProgress_ = false;
    bool exited_ = false;
    std::string workingDirectory_;
    std::set<int> hiddenTypes_;
    std::vector<std::shared_ptr<SimModelDoc>> documents_;
    std::set<const SimModelDoc*> open_;
    std::set<const SimModelDoc*> hidden_;  // open without a window
    std::weak_ptr<SimModelDoc> active_;
    std::set<std::string> loading_;  // files being read, to refuse an assembly that holds itself
    int newParts_ = 0;
    int newAssemblies_ = 0;
    bool forcedOpen_ = false;
    long forcedOpenErrors_ = 0;
    long forcedOpenWarnings_ = 0;
    bool forcedSave_ = false;
    long forcedSaveErrors_ = 0;
    long forcedSaveWarnings_ = 0;
};

// A file name as the application keeps it: absolute and lexically normal, "\" read as "/".
std::string NormalSwPath(const std::string& fileName);

// The preferences of a new installation: the default templates in its templates folder.
SwPreferences DefaultSwPreferences(const std::filesystem::path& templatesFolder);

}  // namespace sim
