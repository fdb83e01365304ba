/*
 * Opens a project in the host before a run and saves it afterwards. OpenRunProject lists the
 * source documents and, through its reference parameters, fills the board and library names the
 * caller left empty; the caller opens those files itself and keeps the returned document to pass
 * to SaveRunProject.
 */
#include "ProjectOption.h"

#include <filesystem>
#include <ostream>

#include "platform/host/sim/SimPcbDocument.h"
#include "rtl/Strings.h"

std::shared_ptr<sim::SimProjectFileDocument> OpenRunProject(sim::SimClient& client, const std::string& projectFile,
                                                            std::string& boardFile, std::string& libraryFile,
                                                            std::ostream& out)
{
    auto document = sim::OpenProject(client, projectFile);
    const auto& project = *document->Project();
    out << document->Summary() << '\n';
    // Taken before the loop, so a name given by the caller is kept and otherwise the first
    // existing file of each kind wins.
    bool boardChosen = !boardFile.empty();
    bool libraryChosen = !libraryFile.empty();
    for (const auto& source : project.Sources()) {
        const std::filesystem::path file = source->DM_FullPath();
        const std::string kind = source->DM_DocumentKind();
        out << "  " << file.lexically_relative(project.Folder()).generic_string() << " (" << kind << ")";
        if (source->DM_PartCount() > 0)
            out << ": " << source->DM_PartCount() << (source->DM_PartCount() == 1 ? " part" : " parts");
        const bool board = rtl::SameText(kind, sim::kPcbDocumentKind);
        const bool library = rtl::SameText(kind, sim::kPcbLibraryDocumentKind);
        std::error_code ec;
        // Only boards and libraries are looked for on disk, since other kinds are just listed. The
        // error_code form reports failure without throwing, and a file that cannot be found stays
        // available for a later source to replace.
        if ((board || library) && !std::filesystem::exists(file, ec)) {
            out << ": no such file, not opened\n";
            continue;
        }
        out << '\n';
        if (board && !boardChosen) {
            boardFile = file.string();
            boardChosen = true;
        } else if (library && !libraryChosen) {
            libraryFile = file.string();
            libraryChosen = true;
        }
    }
    return document;
}

bool SaveRunProject(sim::SimProjectFileDocument& project, std::ostream& out, std::ostream& err)
{
    if (!project.Modified())
        return true;
    // Only the project's own file error becomes False; other exceptions go on to the caller.
    try {
        project.Save();
        out << "Saved " << project.GetFileName() << '\n';
        return true;
    } catch (const sim::EProjectFileError& e) {
        err << "vantrel: " << e.what() << '\n';
        return false;
    }
}
