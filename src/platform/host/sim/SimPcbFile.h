#pragma once
// The simulated host's PCB documents on disk: a board file and a PCB library file of our own JSON
// format (docs/board-format.md). They hold everything the object model holds: the layer stack with its
// dielectrics and substacks, the layers' names, colours and display, the nets, the board outline, and
// every object with its members, rules and rooms included. Saving is deterministic: a document read
// and written again unchanged gives the same bytes.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/host/PcbTypes.h"
#include "rtl/Exception.h"

namespace sim {

class SimBoard;
class SimLibrary;
class SimObject;

inline constexpr const char* kBoardFileFormat = "vantrel pcb board";
inline constexpr const char* kLibraryFileFormat = "vantrel pcb library";
inline constexpr int kPcbFileVersion = 1;
// The host's workspace: every point of a board lies within 0 to this in x and y.
inline constexpr TCoord kWorkspaceLimit = 999990000;

// A PCB document that cannot be read or written. The message names the file, and for a damaged file
// the place in it ("components[12].pads[3].holeSize") or the line and column of a syntax error.
class EPcbFileError : public rtl::Exception {
public:
    using rtl::Exception::Exception;
};

// --- Writing (SimPcbFileWrite.cpp) ---

// The file's text. Model files inside `folder` (the folder of the file being written) are named
// relative to it. EPcbFileError for an object on no layer the file can name.
std::string BoardFileText(const SimBoard& board, const std::filesystem::path& folder);
std::string LibraryFileText(const SimLibrary& library, const std::filesystem::path& folder);

// The parts of the file that tell whether a board changed. An object's own part leaves out its members
// (a footprint's or component's primitives, a polygon's pour); an object that a file cannot hold gives
// the reason instead. The board's settings are everything but its objects and the nets only they name.
std::string ObjectOwnFileText(const SimBoard& board, const SimObject& object, const std::filesystem::path& folder);
std::string BoardSettingsText(const SimBoard& board, const std::filesystem::path& folder);

// Write the file atomically: a failed save leaves the file as it was. A read-only file is refused.
void WriteBoardFile(const SimBoard& board, const std::filesystem::path& file);
void WriteLibraryFile(const SimLibrary& library, const std::filesystem::path& file);
// The same for a file's text made before.
void WritePcbFileText(const std::filesystem::path& file, const std::string& text);

// --- Reading (SimPcbFileRead.cpp) ---

// A board or library made from the bytes of `file`, which names the board and places relative model
// files. Nothing is made from a damaged file: EPcbFileError says where it is damaged.
std::shared_ptr<SimBoard> BoardFromText(std::string_view bytes, const std::filesystem::path& file);
std::shared_ptr<SimLibrary> LibraryFromText(std::string_view bytes, const std::filesystem::path& file);

// The same from the file itself; the board's file name is the file's absolute path.
std::shared_ptr<SimBoard> ReadBoardFile(const std::filesystem::path& file);
std::shared_ptr<SimLibrary> ReadLibraryFile(const std::filesystem::path& file);

}  // namespace sim
