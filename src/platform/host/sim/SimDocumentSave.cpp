// Saving documents of the simulated host.
#include <exception>
#include <filesystem>

#include "platform/host/sim/SimHostObjects.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"

namespace sim {

// Refuses by throwing; save() turns that into a false result and keeps this text as the failure.
void SimServerDocument::WriteFile()
{
    throw rtl::Exception(GetFileName() + " is a " + GetKind() + " document, which this host cannot save");
}

bool SimServerDocument::save()
{
    // Cleared first, so a successful save leaves no message from an earlier attempt.
    lastSaveFailure_.clear();
    try {
        if (refuseSaves_)
            throw rtl::Exception("Cannot save " + GetFileName() + ": the file is write-protected");
        WriteFile();
        return true;
    } catch (const std::exception& e) {
        lastSaveFailure_ = e.what();
        return false;
    }
}

bool SimServerDocument::DoSafeFileSave(const std::string& path)
{
    // The paths are compared as text, without looking at the disk: "a/./b" matches "a/b", but a
    // link to the same file does not match.
    if (!rtl::SameText(std::filesystem::path(path).lexically_normal().string(),
                       std::filesystem::path(GetFileName()).lexically_normal().string())) {
        lastSaveFailure_ = "Cannot save " + GetFileName() + " as " + path + ": a document is saved to its own file";
        return false;
    }
    return save();
}

bool SimServerDocument::DoFileSave(const std::string& kind)
{
    // An empty kind stands for the document's own kind.
    if (!kind.empty() && !rtl::SameText(kind, GetKind())) {
        lastSaveFailure_ = "Cannot save " + GetFileName() + " as a " + kind + " document";
        return false;
    }
    return save();
}

}  // namespace sim
