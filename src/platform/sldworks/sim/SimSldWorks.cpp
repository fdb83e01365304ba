/*
 * Plays the application: it keeps the loaded documents, opens, activates, closes and saves them,
 * and answers for preferences and flags. The document list owns the documents, while the open and
 * hidden sets hold bare addresses into it; a document in the list but not in the open set was
 * loaded for an assembly's component. Opening a file reads it, adopts the document and then loads
 * its components recursively, and closing one drops the documents that no open document needs any
 * more. Faults and forced results from the runtime or the caller can replace the normal outcome of
 * a call. After ExitApp, calls that check for a running application throw, while saving reports an
 * error.
 */
#include "platform/sldworks/sim/SimSldWorks.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/sim/files/JsonText.h"
#include "platform/sldworks/sim/SwDocumentFile.h"
#include "platform/sldworks/sim/SwStepFile.h"
#include "rtl/Exception.h"
#include "rtl/Paths.h"
#include "rtl/Strings.h"
#include "rtl/TextFile.h"

namespace sim {

namespace fs = std::filesystem;

namespace {

// Walks a copy of the document list, so opening or closing documents does not disturb the walk,
// and the copied pointers keep the documents alive until the enumerator goes.
class SimEnumDocuments : public IEnumDocuments2 {
public:
    explicit SimEnumDocuments(std::vector<std::shared_ptr<SimModelDoc>> documents) : documents_(std::move(documents)) {}
    bool Next(std::shared_ptr<IModelDoc2>& doc) override
    {
        // Cleared first, so at the end of the list the caller is not left with the previous
        // document.
        doc.reset();
        if (next_ >= documents_.size())
            return false;
        doc = documents_[next_++];
        return true;
    }
    void Reset() override { next_ = 0; }

private:
    std::vector<std::shared_ptr<SimModelDoc>> documents_;
    std::size_t next_ = 0;
};

bool fileIsReadOnly(const fs::path& file)
{
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    // A file that is missing or cannot be queried counts as writable, which lets a save create a
    // new file. Only the owner's write permission is looked at.
    return !ec && fs::exists(status) && (status.permissions() & fs::perms::owner_write) == fs::perms::none;
}

// The article is part of the text, so the log line in OpenDocument reads on as "it is a part, not
// an assembly".
const char* typeWord(int type)
{
    return type == swDocASSEMBLY ? "an assembly" : type == swDocPART ? "a part" : "no document type";
}

}  // namespace

// Brings a file name to the one form in which document paths are compared. The work is on the text
// alone, so the file need not exist: with /work as the process's directory, "parts/../a.sldprt"
// becomes "/work/a.sldprt". Empty stays empty, which callers test for.
std::string NormalSwPath(const std::string& fileName)
{
    if (fileName.empty())
        return {};
    std::error_code ec;
    fs::path path = fs::absolute(rtl::ToNativePath(fileName), ec);
    // When no absolute path can be made, the name is still normalised as it was given.
    return (ec ? rtl::ToNativePath(fileName) : path).lexically_normal().string();
}

// Settings not listed here read as false, an empty string or 0 until they are set.
SwPreferences DefaultSwPreferences(const fs::path& templatesFolder)
{
    SwPreferences preferences;
    preferences.Toggles[kSwToggleUpdateComponentNames] = true;
    preferences.Toggles[kSwToggleCreateSketchOnNewPart] = false;
    preferences.Toggles[kSwToggleUseDefaultTemplates] = true;
    preferences.Strings[kSwStringDefaultPartTemplate] = (templatesFolder / kSwPartTemplateFile).string();
    preferences.Strings[kSwStringDefaultAssemblyTemplate] = (templatesFolder / kSwAssemblyTemplateFile).string();
    return preferences;
}

SimSldWorks::SimSldWorks(SwInstallation installation, std::shared_ptr<SwRuntime> runtime)
    : installation_(std::move(installation)), runtime_(std::move(runtime))
{
    // Preferences passed in are shared and changed in place by the setters, so they can outlast
    // this application object. Defaults are made only when none came.
    if (!installation_.Preferences)
        installation_.Preferences = std::make_shared<SwPreferences>(DefaultSwPreferences(installation_.TemplatesFolder));
}

// Stands for the failed remote call a client gets from an application that has gone. Calls that
// touch the application's state start with it; ExitApp and SaveDocument handle the exited state
// themselves.
void SimSldWorks::CheckRunning() const
{
    if (exited_)
        throw rtl::Exception("The SolidWorks application has exited (the remote procedure call failed)");
}

// --- flags and preferences ---

bool SimSldWorks::Visible()
{
    CheckRunning();
    return visible_;
}

void SimSldWorks::SetVisible(bool visible)
{
    CheckRunning();
    visible_ = visible;
}

bool SimSldWorks::UserControl()
{
    CheckRunning();
    return userControl_;
}

void SimSldWorks::SetUserControl(bool userControl)
{
    CheckRunning();
    userControl_ = userControl;
}

bool SimSldWorks::CommandInProgress()
{
    CheckRunning();
    return commandInProgress_;
}

void SimSldWorks::SetCommandInProgress(bool inProgress)
{
    CheckRunning();
    commandInProgress_ = inProgress;
}

std::string SimSldWorks::RevisionNumber()
{
    CheckRunning();
    return revision_;
}

void SimSldWorks::ExitApp()
{
    if (exited_)
        return;
    // The open and hidden sets hold plain addresses, so they must be emptied along with the list
    // that owns the documents. A second call returns before this point.
    exited_ = true;
    documents_.clear();
    open_.clear();
    hidden_.clear();
    active_.reset();
}

bool SimSldWorks::GetUserPreferenceToggle(int preference)
{
    CheckRunning();
    const auto& toggles = installation_.Preferences->Toggles;
    // Looked up without the index operator, which would add an entry for each unknown preference
    // that is merely read.
    auto found = toggles.find(preference);
    return found != toggles.end() && found->second;
}

bool SimSldWorks::SetUserPreferenceToggle(int preference, bool on)
{
    CheckRunning();
    // Refuse reports the failure, while Ignore reports success and leaves the old value, so a
    // caller notices only by reading the toggle back. The preference number as text lets a fault
    // target one toggle.
    switch (runtime_->Faults().Check("ISldWorks.SetUserPreferenceToggle", std::to_string(preference))) {
    case SwFault::Refuse: return false;
    case SwFault::Ignore: return true;
    default: break;
    }
    installation_.Preferences->Toggles[preference] = on;
    return true;
}

std::string SimSldWorks::GetUserPreferenceStringValue(int preference)
{
    CheckRunning();
    // The answer is dropped, so only a fault that raises has an effect here.
    runtime_->Faults().Check("ISldWorks.GetUserPreferenceStringValue", std::to_string(preference));
    const auto& strings = installation_.Preferences->Strings;
    auto found = strings.find(preference);
    return found == strings.end() ? std::string() : found->second;
}

bool SimSldWorks::SetUserPreferenceStringValue(int preference, const std::string& value)
{
    CheckRunning();
    installation_.Preferences->Strings[preference] = value;
    return true;
}

int SimSldWorks::GetUserPreferenceIntegerValue(int preference)
{
    CheckRunning();
    const auto& integers = installation_.Preferences->Integers;
    auto found = integers.find(preference);
    return found == integers.end() ? 0 : found->second;
}

bool SimSldWorks::SetUserPreferenceIntegerValue(int preference, int value)
{
    CheckRunning();
    installation_.Preferences->Integers[preference] = value;
    return true;
}

bool SimSldWorks::SetCurrentWorkingDirectory(const std::string& folder)
{
    CheckRunning();
    std::error_code ec;
    // The error code overload makes a missing or unreadable folder answer false instead of
    // throwing.
    if (!fs::is_directory(rtl::ToNativePath(folder), ec))
        return false;
    // Only remembered for reading back. The process's own directory stays as it is, and
    // NormalSwPath goes on resolving relative names against that one.
    workingDirectory_ = folder;
    return true;
}

std::string SimSldWorks::GetCurrentWorkingDirectory()
{
    CheckRunning();
    return workingDirectory_;
}

std::string SimSldWorks::GetDataFolder(bool create)
{
    CheckRunning();
    if (create) {
        std::error_code ec;
        // A failure to create the folder is not reported; the path is returned either way.
        fs::create_directories(installation_.DataFolder, ec);
    }
    return installation_.DataFolder.string();
}

std::shared_ptr<IMathUtility> SimSldWorks::GetMathUtility()
{
    CheckRunning();
    return std::make_shared<SimMathUtility>();
}

// Sets whether documents of a type are shown when they are opened from now on. Documents already
// open keep their state, and activating a document shows it whatever its type.
void SimSldWorks::DocumentVisible(bool visible, int documentType)
{
    CheckRunning();
    if (visible)
        hiddenTypes_.erase(documentType);
    else
        hiddenTypes_.insert(documentType);
}

// --- the documents ---

std::shared_ptr<SimModelDoc> SimSldWorks::LoadedDocument(const std::string& path) const
{
    // A document that was never saved has an empty path too, so an empty search must not reach the
    // comparison.
    if (path.empty())
        return nullptr;
    for (const auto& document : documents_) {
        // An exact text match, so callers pass a path that went through NormalSwPath.
        if (document->Path() == path)
            return document;
    }
    return nullptr;
}

std::shared_ptr<SimModelDoc> SimSldWorks::FindOpen(const std::string& name) const
{
    if (name.empty())
        return nullptr;
    const std::string path = NormalSwPath(name);
    const std::string fileName = rtl::ExtractFileName(name);
    // A name matches as a full path, as a title or by its file name alone. So "/a/Gear.sldprt"
    // also finds a document loaded from "/b/Gear.sldprt"; within each pass the one loaded first
    // wins.
    auto matches = [&](const SimModelDoc& document) {
        return document.Path() == path || rtl::SameText(document.Title(), name) ||
               (!document.Path().empty() && rtl::SameText(rtl::ExtractFileName(document.Path()), fileName));
    };
    // Open documents first, then those loaded for a component.
    for (bool open : {true, false}) {
        for (const auto& document : documents_) {
            if (IsOpen(*document) == open && matches(*document))
                return document;
        }
    }
    return nullptr;
}

void SimSldWorks::Open(const std::shared_ptr<SimModelDoc>& document, bool shown)
{
    // Read before the sets change. A document already shown stays shown when it is opened again
    // while its type is hidden, but it does not become the active one.
    const bool wasShown = IsShown(*document);
    open_.insert(document.get());
    if (shown)
        active_ = document;
    if (shown || wasShown)
        hidden_.erase(document.get());
    else
        hidden_.insert(document.get());
}

// Takes ownership of the document and gives it a weak link back, so the two do not keep each other
// alive. This object must itself be owned by a shared pointer for that link to work. With open
// false the document is merely loaded, as for a component.
void SimSldWorks::Adopt(const std::shared_ptr<SimModelDoc>& document, bool open)
{
    document->SetApplication(weak_from_this());
    documents_.push_back(document);
    if (open)
        Open(document, hiddenTypes_.count(document->GetType()) == 0);
}

void SimSldWorks::DropUnused()
{
    // Kept: open documents and, at any depth, the documents of their components.
    std::set<const SimModelDoc*> kept;
    // Documents already marked as kept whose components are still to be visited. A document enters
    // only when its insertion into the kept set succeeds, so one used by several assemblies is
    // visited once and the loop ends even if documents refer to each other.
    std::vector<const SimModelDoc*> pending;
    for (const auto& document : documents_) {
        if (IsOpen(*document) && kept.insert(document.get()).second)
            pending.push_back(document.get());
    }
    while (!pending.empty()) {
        const SimModelDoc* document = pending.back();
        pending.pop_back();
        for (const auto& component : document->Components()) {
            if (component->Model() && kept.insert(component->Model().get()).second)
                pending.push_back(component->Model().get());
        }
    }
    // Open documents are all in the kept set, so no address in the open or hidden sets is left
    // pointing to a document released here.
    std::erase_if(documents_, [&](const auto& document) { return kept.count(document.get()) == 0; });
    auto active = active_.lock();
    // When the active document has gone or is no longer shown, the shown document loaded last
    // takes over. The order is that of loading, not of earlier activation; with none shown, there
    // is no active document.
    if (!active || !IsShown(*active)) {
        active_.reset();
        for (auto it = documents_.rbegin(); it != documents_.rend(); ++it) {
            if (IsShown(**it)) {
                active_ = *it;
                break;
            }
        }
    }
}

std::shared_ptr<SimModelDoc> SimSldWorks::ReadDocumentFile(const fs::path& file, long& errors)
{
    try {
        auto document = ReadSwDocument(ReadFileBytes(file), file.parent_path(), runtime_);
        // The path is stored as given. Callers pass a normalised one, which is what lets
        // LoadedDocument find the document later.
        document->SetPath(file.string());
        document->MarkSaved();
        return document;
    } catch (const std::exception& e) {
        // Any failure to read or parse becomes the generic error bit, a log line and a null
        // result, so no exception leaves the method. The bit is added to those already set.
        errors |= kSwOpenErrorGeneric;
        runtime_->Log("Cannot open " + file.string() + ": " + e.what());
        return nullptr;
    }
}

// Gives each component its document, loading files as needed. The document should already be
// adopted, so that a component below it that names the same file finds it in the list instead of
// reading it again.
void SimSldWorks::ResolveComponents(const std::shared_ptr<SimModelDoc>& document)
{
    if (document->Components().empty())
        return;
    // Marks this document as being resolved, which ComponentDocument checks on its way down
    // through nested assemblies; the mark is removed once the last component is done.
    loading_.insert(document->Path());
    for (const auto& component : document->Components()) {
        auto model = ComponentDocument(component->Path());
        // A model that contains this document would close a circle of assemblies. The component
        // then stays without a model, and the rest of the assembly still loads.
        if (model && model->Contains(*document)) {
            runtime_->Log("The component " + component->Name2() + " of " + document->Path() + " holds that document itself");
            model.reset();
        }
        component->SetModel(model);
    }
    loading_.erase(document->Path());
}

std::shared_ptr<SimModelDoc> SimSldWorks::ComponentDocument(const std::string& fileName)
{
    const std::string path = NormalSwPath(fileName);
    // Documents in memory come first, so all components naming one file share one document,
    // including its unsaved changes.
    if (auto loaded = LoadedDocument(path))
        return loaded;
    if (path.empty() || loading_.count(path) != 0) {
        runtime_->Log("The component file " + path + " holds an assembly that holds it");
        return nullptr;
    }
    std::error_code ec;
    if (!fs::exists(path, ec)) {
        runtime_->Log("The component file " + path + " is missing");
        return nullptr;
    }
    // These error bits go no further: a component that cannot be read is logged and left without a
    // model, and opening the assembly still succeeds.
    long errors = 0;
    auto document = ReadDocumentFile(path, errors);
    if (!document)
        return nullptr;
    // Adopted before its own components are resolved, so a nested reference to this file meets the
    // loaded document. It is not marked open, so it lasts only while an open assembly uses it.
    Adopt(document, false);
    ResolveComponents(document);
    return document;
}

std::shared_ptr<IModelDoc2> SimSldWorks::ActiveDoc()
{
    CheckRunning();
    return active_.lock();
}

// Applies to one open only. With errors at 0 that open goes ahead, and its own warnings are added
// to the forced ones; with errors set it fails before the file is looked at.
void SimSldWorks::ForceNextOpenResult(long errors, long warnings)
{
    forcedOpen_ = true;
    forcedOpenErrors_ = errors;
    forcedOpenWarnings_ = warnings;
}

// The same for the next SaveDocument: nonzero errors stop it before anything is written, and zero
// lets it run.
void SimSldWorks::ForceNextSaveResult(long errors, long warnings)
{
    forcedSave_ = true;
    forcedSaveErrors_ = errors;
    forcedSaveWarnings_ = warnings;
}

std::shared_ptr<IModelDoc2> SimSldWorks::OpenDoc6(const std::string& fileName, int type, int options,
                                                  const std::string& configuration, long& errors, long& warnings)
{
    runtime_->Faults().Check("ISldWorks.OpenDoc6", fileName);
    // The document opens in the configuration asked for, when it has one of that name.
    auto document = OpenDocument(fileName, type, options, errors, warnings);
    // Whether the configuration could be shown is not checked, so the document is returned in
    // either case.
    if (document && !configuration.empty())
        document->ShowConfiguration2(configuration);
    return document;
}

std::shared_ptr<SimModelDoc> SimSldWorks::OpenDocument(const std::string& fileName, int type, int /*options*/,
                                                       long& errors, long& warnings)
{
    CheckRunning();
    // Cleared here because the steps below add bits instead of assigning.
    errors = 0;
    warnings = 0;
    if (forcedOpen_) {
        // Reset before the outcome is known, so the forced result is used up even when the open
        // fails.
        forcedOpen_ = false;
        errors = forcedOpenErrors_;
        warnings = forcedOpenWarnings_;
        if (errors != 0)
            return nullptr;
    }
    const std::string path = NormalSwPath(fileName);
    // A loaded document is handed back without reading the disk again, so its unsaved changes
    // stay. One that was loaded just for a component becomes open this way, without the
    // already-open warning.
    if (auto loaded = LoadedDocument(path)) {
        if (loaded->GetType() != type) {
            errors |= kSwOpenErrorInvalidFileType;
            return nullptr;
        }
        // Must come before Open, which would make the document count as open.
        if (IsOpen(*loaded))
            warnings |= kSwOpenWarningAlreadyOpen;
        Open(loaded, hiddenTypes_.count(type) == 0);
        return loaded;
    }
    const std::string title = rtl::ExtractFileName(path);
    // Documents are looked up by title and file name as well as by path, so a second file with the
    // title of a loaded document is turned away, even from another folder. Documents loaded for
    // components count too. An empty title skips the test and ends as file not found.
    for (const auto& document : documents_) {
        if (!title.empty() && rtl::SameText(document->Title(), title)) {
            errors |= kSwOpenErrorSameTitleOpen;
            return nullptr;
        }
    }
    std::error_code ec;
    if (path.empty() || !fs::is_regular_file(path, ec)) {
        errors |= kSwOpenErrorFileNotFound;
        return nullptr;
    }
    auto document = ReadDocumentFile(path, errors);
    if (!document)
        return nullptr;
    // Checked before Adopt, so a file of the wrong type never enters the document list.
    if (document->GetType() != type) {
        errors |= kSwOpenErrorInvalidFileType;
        runtime_->Log("Cannot open " + path + ": it is " + typeWord(document->GetType()) + ", not " + typeWord(type));
        return nullptr;
    }
    if (fileIsReadOnly(path)) {
        document->SetReadOnly(true);
        warnings |= kSwOpenWarningReadOnly;
    }
    // Adoption comes first, so components that lead back to this file find it loaded.
    Adopt(document, true);
    ResolveComponents(document);
    return document;
}

std::shared_ptr<IModelDoc2> SimSldWorks::IActivateDoc3(const std::string& name, bool /*silent*/, long& errors)
{
    CheckRunning();
    errors = 0;
    auto document = FindOpen(name);
    if (!document) {
        errors = kSwOpenErrorGeneric;
        return nullptr;
    }
    // Activation shows the document even when its type is hidden, and opens one that was loaded
    // only for a component.
    Open(document, true);
    return document;
}

std::shared_ptr<IModelDoc2> SimSldWorks::ActivateDoc(const std::string& name)
{
    long errors = 0;
    return IActivateDoc3(name, true, errors);
}

void SimSldWorks::CloseDoc(const std::string& name)
{
    CheckRunning();
    runtime_->Faults().Check("ISldWorks.CloseDoc", name);
    // An unknown name is ignored. The local pointer also keeps the document alive while it is
    // taken out of the sets and the list.
    if (auto document = FindOpen(name)) {
        open_.erase(document.get());
        hidden_.erase(document.get());
        // The document may stay loaded as a component of another open assembly, so its display
        // switches are reset for that further use.
        document->ResetDisplaySwitches();
        DropUnused();
    }
}

void SimSldWorks::QuitDoc(const std::string& name)
{
    CloseDoc(name);
}

std::shared_ptr<IEnumDocuments2> SimSldWorks::EnumDocuments2()
{
    CheckRunning();
    return std::make_shared<SimEnumDocuments>(documents_);
}

// Makes a blank document with the next title of its type, such as Part3 after Part2. Parts and
// assemblies count separately, and closing a document does not free its number. The caller adopts
// it.
std::shared_ptr<SimModelDoc> SimSldWorks::NewDocument(int type)
{
    auto document = MakeSimDocument(type, runtime_);
    document->SetTitle(type == swDocASSEMBLY ? "Assem" + std::to_string(++newAssemblies_)
                                             : "Part" + std::to_string(++newParts_));
    return document;
}

std::shared_ptr<IModelDoc2> SimSldWorks::INewDocument2(const std::string& templateName, int /*paperSize*/,
                                                       double /*width*/, double /*height*/)
{
    CheckRunning();
    runtime_->Faults().Check("ISldWorks.INewDocument2");
    runtime_->Call("INewDocument2(" + templateName + ")");
    const std::string path = NormalSwPath(templateName);
    std::error_code ec;
    if (path.empty() || !fs::is_regular_file(path, ec)) {
        runtime_->Log("The template " + (templateName.empty() ? std::string("(none)") : templateName) + " does not exist");
        return nullptr;
    }
    // This call has no way to hand back error bits, so a template that cannot be read shows only
    // as null and a log line.
    long errors = 0;
    // This copy carries the template's path and is never adopted. Its content is written to text
    // and read back as a separate document, so that a later save does not go to the template.
    auto content = ReadDocumentFile(path, errors);
    if (!content)
        return nullptr;
    // The new document is the template's content under a new, unsaved name.
    auto document = ReadSwDocument(SwDocumentText(*content, {}), {}, runtime_);
    // The blank document made here serves only to take the next title and is then dropped.
    document->SetTitle(NewDocument(document->GetType())->Title());
    Adopt(document, true);
    ResolveComponents(document);
    return document;
}

std::shared_ptr<IModelDoc2> SimSldWorks::INewPart()
{
    CheckRunning();
    auto document = NewDocument(swDocPART);
    // No template is read here, so the standard features have to be added by hand. A new document
    // has no component files to resolve either.
    document->AddDefaultFeatures();
    Adopt(document, true);
    return document;
}

std::shared_ptr<IModelDoc2> SimSldWorks::INewAssembly()
{
    CheckRunning();
    auto document = NewDocument(swDocASSEMBLY);
    document->AddDefaultFeatures();
    Adopt(document, true);
    return document;
}

std::shared_ptr<IAttributeDef> SimSldWorks::IDefineAttribute(const std::string& name)
{
    CheckRunning();
    // Null for an empty name or a refused call. Each successful call makes a fresh definition,
    // even for a name used before.
    if (name.empty() || runtime_->Faults().Refused("ISldWorks.IDefineAttribute", name))
        return nullptr;
    return std::make_shared<SimAttributeDef>(name, runtime_);
}

// Saves under the given name, or writes a copy when the extension asks for another form. All tests
// on the name and target come before the first write, and the document's path and saved state
// change only after its own file was written.
bool SimSldWorks::SaveDocument(SimModelDoc& document, const std::string& fileName, long& errors, long& warnings)
{
    errors = 0;
    warnings = 0;
    // A document held elsewhere can outlive the application, so this call answers with an error
    // where others throw.
    if (exited_) {
        errors = kSwSaveErrorGeneric;
        return false;
    }
    if (forcedSave_) {
        forcedSave_ = false;
        errors = forcedSaveErrors_;
        warnings = forcedSaveWarnings_;
        if (errors != 0)
            return false;
    }
    if (fileName.empty()) {
        errors |= kSwSaveErrorFileNameEmpty;
        return false;
    }
    const std::string path = NormalSwPath(fileName);
    const char* extension = document.Type() == swDocASSEMBLY ? ".sldasm" : ".sldprt";
    // Copies in another form leave the document with its own file: STEP text, an assembly as one part.
    const bool stepCopy = IsSwStepFileName(path);
    const bool partCopy = document.Type() == swDocASSEMBLY && rtl::SameText(rtl::ExtractFileExt(path), ".sldprt");
    if (!stepCopy && !partCopy && !rtl::SameText(rtl::ExtractFileExt(path), extension)) {
        errors |= kSwSaveErrorInvalidExtension;
        return false;
    }
    // The document's read-only mark blocks saving just to its own file, so saving it under another
    // name is allowed. The target's permission counts for any name.
    if ((document.ReadOnly() && path == document.Path()) || fileIsReadOnly(path)) {
        errors |= kSwSaveErrorReadOnly;
        return false;
    }
    // Two loaded documents must not share a path, as LoadedDocument could then find only the
    // first. Documents loaded for components are included.
    if (auto other = LoadedDocument(path); other && other.get() != &document) {
        errors |= kSwSaveErrorGeneric;
        runtime_->Log("Cannot save " + path + ": another open document has that file");
        return false;
    }
    // The two copy forms return here, before the path, the read-only mark or the saved state is
    // touched, so the document still counts as unsaved if it was.
    if (stepCopy)
        return WriteDocumentCopy(StepTextOf(document), path, errors);
    if (partCopy)
        return WriteDocumentCopy(SwDocumentText(*PartOfAssembly(document), fs::path(path).parent_path()), path, errors);
    // Components without a file are saved into the assembly's folder first. If one fails, the
    // assembly is not written.
    if (document.Type() == swDocASSEMBLY && !SaveUnsavedComponents(document, fs::path(path).parent_path().string(), errors))
        return false;
    // The text goes to the file piece by piece, as a large part's text runs to hundreds of megabytes,
    // and its digest is taken on the way.
    TextDigester digester;
    try {
        rtl::WriteFileAtomicStreamed(path, [&](const rtl::ByteSink& file) {
            WriteSwDocument(document, fs::path(path).parent_path(), [&](std::string_view piece) {
                digester.Add(piece);
                file(piece);
            });
        });
    } catch (const std::exception& e) {
        errors |= kSwSaveErrorGeneric;
        runtime_->Log("Cannot save " + path + ": " + e.what());
        return false;
    }
    // Reached only after a successful write: the document now belongs to this file. The read-only
    // mark goes because the target was found writable or new, and the digest is that of the text
    // just written.
    document.SetPath(path);
    document.SetReadOnly(false);
    document.MarkSaved(digester.Digest());
    return true;
}

}  // namespace sim
