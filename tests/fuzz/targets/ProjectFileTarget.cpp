// The simulated host's project file: whatever the bytes, reading gives a project or refuses the file
// naming the fault; every document a project read names lies inside its folder; a project read is
// written, and what is written reads back to the same text.
#include <memory>
#include <string>
#include <string_view>

#include "fuzz/targets/FuzzTargets.h"
#include "platform/host/sim/SimProjectFile.h"
#include "rtl/Exception.h"

namespace fuzz {

namespace {

const std::filesystem::path kFile = "/fuzz/project/P.PrjPcb";

bool insideFolder(const std::string& path)
{
    const auto relative = std::filesystem::path(path).lexically_relative(kFile.parent_path());
    return !relative.empty() && *relative.begin() != "..";
}

}  // namespace

int ProjectFile(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::shared_ptr<sim::SimProject> project;
    try {
        project = sim::ProjectFromText(bytes, kFile);
    } catch (const rtl::Exception&) {
        return 0;
    }
    for (const auto& source : project->Sources())
        Require(insideFolder(source->DM_FullPath()), "a document outside the folder was read: " + source->DM_FullPath());
    for (const auto& generated : project->Generated())
        Require(insideFolder(generated->DM_FullPath()), "a document outside the folder was read: " + generated->DM_FullPath());
    std::string written;
    try {
        written = sim::ProjectFileText(*project);
    } catch (const rtl::Exception& e) {
        Require(false, std::string("a project read cannot be written: ") + e.what());
    }
    std::shared_ptr<sim::SimProject> again;
    try {
        again = sim::ProjectFromText(written, kFile);
    } catch (const rtl::Exception& e) {
        Require(false, std::string("a written project does not read: ") + e.what() + "\n" + written);
    }
    Require(sim::ProjectFileText(*again) == written, "a written project reads back to another text:\n" + written);
    return 0;
}

}  // namespace fuzz
