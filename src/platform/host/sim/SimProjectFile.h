#pragma once
// The simulated host's project file (".PrjPcb"): a JSON file of our own (docs/project-format.md) that
// names the project's source documents relative to its folder, holds the compiled data of its schematic
// documents (the schematic editor is not simulated), its variants and its generated documents. Read
// strictly; a project read and saved unchanged keeps its bytes.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/host/sim/SimHostObjects.h"
#include "platform/host/sim/SimProject.h"
#include "rtl/Exception.h"

namespace sim {

class SimClient;

inline constexpr const char* kProjectFileFormat = "vantrel project";
inline constexpr int kProjectFileVersion = 1;
inline constexpr const char* kProjectDocumentKind = "PCBPROJECT";

// A project file that cannot be read or written; the message names the file and, for a damaged file,
// the place in it ("documents[2].parts[4].uniqueId") or the line and column of a syntax error.
class EProjectFileError : public rtl::Exception {
public:
    using rtl::Exception::Exception;
};

// A project made from the bytes of `file` (an absolute path), whose folder the documents' paths are
// taken in. A path that is absolute or leaves the folder is refused.
std::shared_ptr<SimProject> ProjectFromText(std::string_view bytes, const std::filesystem::path& file);
std::shared_ptr<SimProject> ReadProjectFile(const std::filesystem::path& file);
// The file's text; EProjectFileError for a document outside the project's folder, which the file cannot name.
std::string ProjectFileText(const SimProject& project);

// The project as a document open in the host.
class SimProjectFileDocument : public SimServerDocument {
public:
    // Reads the file (EProjectFileError, and no document, when it is damaged).
    static std::shared_ptr<SimProjectFileDocument> Open(const std::filesystem::path& file);

    const std::shared_ptr<SimProject>& Project() const { return project_; }
    bool Modified() const override { return project_->Modified(); }
    void SetModified(bool modified) override { project_->SetModified(modified); }
    // Writes the project atomically (EProjectFileError when it cannot: the file stays as it was); an
    // unchanged project writes the bytes it was read from.
    void Save();
    // One line: the file's name and kind, and the numbers of documents, schematic parts, variants and
    // generated documents.
    std::string Summary() const;

protected:
    void WriteFile() override { Save(); }

private:
    SimProjectFileDocument(std::shared_ptr<SimProject> project, std::string savedText);

    std::shared_ptr<SimProject> project_;
    std::string savedText_;
};

// Reads the project, opens it in the host and makes it the workspace's focused project.
std::shared_ptr<SimProjectFileDocument> OpenProject(SimClient& client, const std::filesystem::path& file);

}  // namespace sim
