#pragma once
// PCB and PCB library documents open in the simulated host: a board (or a library and its board) read
// from its file, and saved back to it. A document is modified when it was marked so, when its board
// no longer matches its file (any change to the board counts, whichever way it was made, and a change
// set back counts as none), or when an object was added to or removed from its board since it was read
// or saved. The board keeps track of the objects that changed, so that telling needs neither the
// file's text nor the objects that did not change.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/sim/SimHostObjects.h"
#include "platform/host/sim/SimLibrary.h"
#include "platform/host/sim/SimPcbBoard.h"

namespace sim {

class SimClient;

inline constexpr const char* kPcbDocumentKind = "PCB";
inline constexpr const char* kPcbLibraryDocumentKind = "PCBLIB";

class SimPcbDocument : public SimServerDocument {
public:
    // Reads the file (EPcbFileError, and no document, when it is damaged). The document's file name,
    // and its board's, is the file's absolute path.
    static std::shared_ptr<SimPcbDocument> OpenBoard(const std::filesystem::path& file);
    static std::shared_ptr<SimPcbDocument> OpenLibrary(const std::filesystem::path& file);
    // A document for a board or library made in memory, not yet saved to its file: it is modified.
    SimPcbDocument(std::shared_ptr<SimBoard> board, const std::filesystem::path& file);
    SimPcbDocument(std::shared_ptr<SimLibrary> library, const std::filesystem::path& file);

    void SetModified(bool modified) override;
    bool Modified() const override;
    // The document's file becomes the absolute path, and the board is saved there at once (a host
    // document named for a free PCB lies on disk from then on). A folder that does not exist raises
    // EPcbFileError naming it, and the document keeps its name.
    void SetFileName(const std::string& fileName) override;

    // The board of a PCB document, or the library's own board.
    const std::shared_ptr<SimBoard>& Board() const { return board_; }
    // Empty for a PCB document.
    const std::shared_ptr<SimLibrary>& Library() const { return library_; }

    // Writes the document to its file atomically (EPcbFileError when it cannot: the file stays as it was);
    // the document is then unmodified.
    void Save();
    // One line that says what the document holds: its name and kind, its copper layers, and its
    // components on each side (a library: its footprints) and primitives.
    std::string Summary() const;

protected:
    void WriteFile() override { Save(); }

private:
    SimPcbDocument(std::shared_ptr<SimBoard> board, std::shared_ptr<SimLibrary> library, const std::filesystem::path& file,
                   bool onDisk);
    // The text the document's file would hold now.
    std::string fileText() const;
    // The board as it is now counts as the file's.
    void markSaved();

    std::shared_ptr<SimBoard> board_;
    std::shared_ptr<SimLibrary> library_;
    std::filesystem::path file_;
    // Whether the file was ever read or written.
    bool saved_ = false;
    // The board's settings and edits when the file was last read or written.
    std::string savedSettings_;
    std::uint64_t savedEdits_ = 0;
    // The board's objects changed since.
    std::shared_ptr<SimChangeTracking> changes_;
};

// Opens the document in the host: a board becomes the PCB editor's current board and a library its
// current library, and the document is shown in the current view.
void ShowPcbDocument(SimClient& client, const std::shared_ptr<SimPcbDocument>& document);

// Reads the library and the board (an empty path names none) and opens them in the host, the board
// last, so that it is current and shown. A damaged file raises EPcbFileError before either opens.
std::vector<std::shared_ptr<SimPcbDocument>> OpenPcbDocuments(SimClient& client, const std::filesystem::path& board,
                                                              const std::filesystem::path& library);

}  // namespace sim
