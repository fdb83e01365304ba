// The application's state between runs: its flags and open documents, each document's content in a
// file of its own beside the state, so that unsaved work survives.
#include "platform/sldworks/sim/SimSldWorks.h"
#include "platform/sim/files/JsonText.h"
#include "platform/sldworks/sim/SwDocumentFile.h"
#include "rtl/TextFile.h"

namespace sim {

namespace fs = std::filesystem;

namespace {

using ordered_json = nlohmann::ordered_json;

// SaveSession writes this name and version into the state, and RestoreSession passes the same pair
// to ExpectFormat, so both sides must change together.
constexpr const char* kSessionFormat = "vantrel solidworks session";
constexpr int kSessionVersion = 1;
constexpr const char* kStateFile = "state.json";

// Files are numbered from 1 by place in the list: index 0 gives "document-1.json". The name
// belongs to the place, not to the document, so a document can get another file at the next save.
std::string contentFileName(std::size_t index)
{
    return "document-" + std::to_string(index + 1) + ".json";
}

// The folder handed to both SwDocumentText and ReadSwDocument. The two calls must get the same one
// for a document, which is why its path is kept in the state. A document that was never saved has
// no path and gives an empty folder.
fs::path folderOf(const std::string& path)
{
    return path.empty() ? fs::path() : fs::path(path).parent_path();
}

}  // namespace

// Content files are written first and the state that names them last, so a state written here
// names only files that are already on disk. Leftover files go only after that.
void SimSldWorks::SaveSession(const fs::path& folder) const
{
    fs::create_directories(folder);
    ordered_json documents = ordered_json::array();
    int active = -1;
    for (std::size_t i = 0; i < documents_.size(); ++i) {
        const SimModelDoc& document = *documents_[i];
        rtl::WriteFileAtomic(folder / contentFileName(i), SwDocumentText(document, folderOf(document.Path())));
        ordered_json entry = ordered_json::object();
        entry["content"] = contentFileName(i);
        entry["path"] = document.Path();
        entry["title"] = document.Title();
        entry["open"] = IsOpen(document);
        entry["shown"] = IsShown(document);
        entry["readOnly"] = document.ReadOnly();
        entry["unsaved"] = documents_[i]->GetSaveFlag();
        documents.push_back(std::move(entry));
        // The active document is kept as its place in the list. With none active, or one that no
        // longer exists, the place stays -1.
        if (active_.lock().get() == &document)
            active = static_cast<int>(i);
    }
    ordered_json state = ordered_json::object();
    state["format"] = kSessionFormat;
    state["version"] = kSessionVersion;
    state["visible"] = visible_;
    state["userControl"] = userControl_;
    state["workingDirectory"] = workingDirectory_;
    state["hiddenTypes"] = hiddenTypes_;
    state["newParts"] = newParts_;
    state["newAssemblies"] = newAssemblies_;
    state["documents"] = std::move(documents);
    state["active"] = active;
    rtl::WriteFileAtomic(folder / kStateFile, PrettyJsonText(state));
    // Contents of documents closed since the last time.
    for (std::size_t i = documents_.size();; ++i) {
        // Places are numbered without gaps, so the first missing file ends the search. After five
        // documents and now three, document-4.json and document-5.json go, and document-6.json is
        // not found. The error code form of remove returns false on a failure too, which also ends
        // the loop.
        std::error_code ec;
        if (!fs::remove(folder / contentFileName(i), ec))
            break;
    }
}

// Appends to documents_ and then uses the saved active place as an index into it, so the
// application must have no documents yet. Any exception on the way is logged and gives false.
bool SimSldWorks::RestoreSession(const fs::path& folder)
{
    const fs::path stateFile = folder / kStateFile;
    try {
        const nlohmann::json value = ParseJsonFile(ReadFileBytes(stateFile), "a vantrel SolidWorks session (JSON text)");
        const JsonPlace root(value, "");
        root.OnlyMembers({"format", "version", "visible", "userControl", "workingDirectory", "hiddenTypes", "newParts",
                          "newAssemblies", "documents", "active"});
        root.ExpectFormat(kSessionFormat, kSessionVersion);
        visible_ = root.Member("visible").Bool();
        userControl_ = root.Member("userControl").Bool();
        workingDirectory_ = root.Member("workingDirectory").Text();
        const JsonPlace hiddenTypes = root.Member("hiddenTypes");
        for (std::size_t i = 0; i < hiddenTypes.Array().size(); ++i)
            hiddenTypes_.insert(hiddenTypes.Item(i).Int());
        newParts_ = root.Member("newParts").Int();
        newAssemblies_ = root.Member("newAssemblies").Int();
        const JsonPlace documents = root.Member("documents");
        for (std::size_t i = 0; i < documents.Array().size(); ++i) {
            const JsonPlace entry = documents.Item(i);
            entry.OnlyMembers({"content", "path", "title", "open", "shown", "readOnly", "unsaved"});
            const std::string path = entry.Member("path").Text();
            const JsonPlace content = entry.Member("content");
            std::shared_ptr<SimModelDoc> document;
            try {
                document = ReadSwDocument(ReadFileBytes(FileInFolder(folder, content.NonEmptyText())), folderOf(path),
                                          runtime_);
            } catch (const EJsonFileFormat& e) {
                // A fault inside the content file is raised again at the entry's "content" member,
                // so the logged message tells which document of the state it came from.
                content.Fail(e.Message());
            }
            document->SetPath(path);
            document->SetTitle(entry.Member("title").Text());
            document->SetReadOnly(entry.Member("readOnly").Bool());
            // A session written before unsaved changes were kept counts its documents as unsaved.
            if (entry.Has("unsaved") && !entry.Member("unsaved").Bool())
                document->MarkSaved();
            // weak_from_this gives a usable pointer only when a shared_ptr already owns the
            // application, so this cannot be called from its constructor.
            document->SetApplication(weak_from_this());
            documents_.push_back(document);
            // open_ and hidden_ hold plain pointers, and documents_ is what keeps the objects
            // alive. A document can be listed without being open, and then "shown" is not looked
            // at.
            if (entry.Member("open").Bool()) {
                open_.insert(document.get());
                if (!entry.Member("shown").Bool())
                    hidden_.insert(document.get());
            }
        }
        const JsonPlace active = root.Member("active");
        // With three documents, -1 to 2 are accepted, while 3 and -2 fail. The size is cast to int
        // because an unsigned comparison would turn -1 into a huge number and refuse it.
        if (active.Int() >= static_cast<int>(documents_.size()) || active.Int() < -1)
            active.Fail("no document has that place");
        if (active.Int() >= 0)
            active_ = documents_[static_cast<std::size_t>(active.Int())];
    } catch (const std::exception& e) {
        // No half-read session is kept: the document list and everything that points into it are
        // emptied together.
        runtime_->Log("Cannot restore the SolidWorks session from " + stateFile.string() + ": " + e.what());
        documents_.clear();
        open_.clear();
        hidden_.clear();
        active_.reset();
        return false;
    }
    // Components find the restored documents first, as they were in memory.
    for (std::size_t i = 0, count = documents_.size(); i < count; ++i)
        ResolveComponents(documents_[i]);
    return true;
}

}  // namespace sim
