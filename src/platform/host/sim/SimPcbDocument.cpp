/*
 * Ties a board, or a library and its board, to a file and tells whether the two have drifted
 * apart. markSaved takes a baseline: the settings text, the edit count and a new change tracking.
 * Modified compares the board with that baseline, which is taken anew on opening, on saving and
 * when the modified mark is cleared. The free functions open documents and show them in a client.
 */
#include "platform/host/sim/SimPcbDocument.h"

#include "platform/host/sim/SimClient.h"
#include "platform/host/sim/SimPcbFile.h"

namespace sim {

namespace {

std::filesystem::path absolutePath(const std::filesystem::path& file)
{
    // Works on the path's text, so the file needn't exist yet: a/../b becomes b under the current
    // folder.
    return std::filesystem::absolute(file).lexically_normal();
}

// The objects a footprint or group holds, at any depth.
std::size_t memberCount(const SimObject& object)
{
    std::size_t count = 0;
    // A member counts as one plus what it holds: a group of three plain objects adds 4.
    for (const auto& member : object.Members())
        count += 1 + memberCount(*member);
    return count;
}

std::string counted(std::size_t count, const char* one, const char* many)
{
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

// The base is built before the members, so it can still test library before that is moved into
// library_.
SimPcbDocument::SimPcbDocument(std::shared_ptr<SimBoard> board, std::shared_ptr<SimLibrary> library,
                               const std::filesystem::path& file, bool onDisk)
    : SimServerDocument(library ? kPcbLibraryDocumentKind : kPcbDocumentKind, absolutePath(file).string()),
      board_(std::move(board)),
      library_(std::move(library)),
      file_(absolutePath(file))
{
    if (library_)
        board_->SetFileName(file_.string());
    // A document read from disk starts out unmodified; one made in memory has no baseline and
    // counts as modified until it gets one.
    if (onDisk)
        markSaved();
}

SimPcbDocument::SimPcbDocument(std::shared_ptr<SimBoard> board, const std::filesystem::path& file)
    : SimPcbDocument(std::move(board), nullptr, file, false)
{
}

SimPcbDocument::SimPcbDocument(std::shared_ptr<SimLibrary> library, const std::filesystem::path& file)
    : SimPcbDocument(library->LibraryBoard(), library, file, false)
{
}

std::shared_ptr<SimPcbDocument> SimPcbDocument::OpenBoard(const std::filesystem::path& file)
{
    auto board = ReadBoardFile(file);
    return std::shared_ptr<SimPcbDocument>(new SimPcbDocument(std::move(board), nullptr, file, true));
}

std::shared_ptr<SimPcbDocument> SimPcbDocument::OpenLibrary(const std::filesystem::path& file)
{
    auto library = ReadLibraryFile(file);
    // Fetched on a line of its own because the order of arguments is not fixed: library could be
    // moved from before it was asked for its board.
    auto board = library->LibraryBoard();
    return std::shared_ptr<SimPcbDocument>(new SimPcbDocument(std::move(board), std::move(library), file, true));
}

std::string SimPcbDocument::fileText() const
{
    return library_ ? LibraryFileText(*library_, file_.parent_path()) : BoardFileText(*board_, file_.parent_path());
}

void SimPcbDocument::markSaved()
{
    saved_ = true;
    savedSettings_ = BoardSettingsText(*board_, file_.parent_path());
    savedEdits_ = board_->Edits();
    // Replaces the previous tracking, and with it the records of changes made before this point.
    changes_ = board_->TrackChanges(file_.parent_path());
}

void SimPcbDocument::SetModified(bool modified)
{
    SimServerDocument::SetModified(modified);
    // Clearing the mark accepts the present state as the baseline without writing the file.
    if (!modified)
        markSaved();
}

bool SimPcbDocument::Modified() const
{
    // The quick tests come first and the ones that write text last. changes_ is set together with
    // saved_, so !saved_ must be tested before changes_ is used.
    return SimServerDocument::Modified() || !saved_ || board_->Edits() != savedEdits_ ||
           changes_->ObjectsChanged(*board_) || BoardSettingsText(*board_, file_.parent_path()) != savedSettings_;
}

void SimPcbDocument::Save()
{
    // If writing throws, the baseline isn't touched and the document stays modified.
    WritePcbFileText(file_, fileText());
    markSaved();
    // Calls the base directly, since this class's own SetModified would take the baseline a second
    // time.
    SimServerDocument::SetModified(false);
}

void SimPcbDocument::SetFileName(const std::string& fileName)
{
    const auto file = absolutePath(fileName);
    if (!std::filesystem::is_directory(file.parent_path()))
        throw EPcbFileError("Cannot save " + file.string() + ": the folder " + file.parent_path().string() +
                            " does not exist");
    const auto previous = file_;
    // Set before saving, because Save writes to file_ and names model files from its folder. A
    // failed save puts the old path back.
    file_ = file;
    try {
        Save();
    } catch (...) {
        file_ = previous;
        throw;
    }
    // The new name is passed on only after the save succeeded.
    SimServerDocument::SetFileName(file_.string());
    board_->SetFileName(file_.string());
}

std::string SimPcbDocument::Summary() const
{
    std::string line = file_.filename().string() + " (" + GetKind() + "): " +
                       counted(board_->Stack()->CopperLayers().size(), "layer", "layers") + ", ";
    std::size_t primitives = 0;
    if (library_) {
        // Footprints are counted apart, so only what they hold goes into the primitives.
        for (const auto& footprint : library_->Footprints())
            primitives += memberCount(*footprint);
        return line + counted(library_->Footprints().size(), "footprint", "footprints") + ", " +
               counted(primitives, "primitive", "primitives");
    }
    std::size_t top = 0;
    std::size_t bottom = 0;
    // Members are placed on the board as well, so a component's pads count here as primitives.
    // Rules are left out.
    for (const auto& object : board_->Objects()) {
        if (object->Kind() == eComponentObject)
            (object->State().Layer == BottomLayerValue() ? bottom : top) += 1;
        else if (object->Kind() != eRuleObject)
            ++primitives;
    }
    return line + counted(top, "component", "components") + " on top, " + std::to_string(bottom) + " on the bottom, " +
           counted(primitives, "primitive", "primitives");
}

void ShowPcbDocument(SimClient& client, const std::shared_ptr<SimPcbDocument>& document)
{
    client.AddDocument(document);
    client.ShowDocument(document);
}

std::vector<std::shared_ptr<SimPcbDocument>> OpenPcbDocuments(SimClient& client, const std::filesystem::path& board,
                                                              const std::filesystem::path& library)
{
    std::vector<std::shared_ptr<SimPcbDocument>> documents;
    if (!library.empty())
        documents.push_back(SimPcbDocument::OpenLibrary(library));
    if (!board.empty())
        documents.push_back(SimPcbDocument::OpenBoard(board));
    // Showing waits until both files are read, so if either read throws the client has gained no
    // document. The board comes last and is shown last.
    for (const auto& document : documents)
        ShowPcbDocument(client, document);
    return documents;
}

}  // namespace sim
