// The documents, parts and variants of a simulated project.
#include <algorithm>

#include "platform/host/sim/SimProject.h"
#include "rtl/Exception.h"
#include "rtl/Paths.h"
#include "rtl/Strings.h"

namespace sim {

namespace {

// Every indexed getter below goes through this check. The valid range is 0 to size - 1: with three
// items 2 is the last valid index, and an empty list has none. The rest go to
// rtl::ThrowListIndexError with the index as the caller gave it.
template <class T>
std::shared_ptr<T> itemAt(const std::vector<std::shared_ptr<T>>& items, int index)
{
    // The negative test has to run before the cast to size_t, which would turn -1 into a huge
    // index.
    if (index < 0 || index >= static_cast<int>(items.size()))
        rtl::ThrowListIndexError(index);
    return items[static_cast<size_t>(index)];
}

// Compares the paths as text without looking at the disk, so neither file has to exist and links
// are not resolved. "out/./a.txt" and "out/a.txt" count as the same path.
bool samePath(const std::string& a, const std::string& b)
{
    return rtl::SameText(std::filesystem::path(a).lexically_normal().string(),
                         std::filesystem::path(b).lexically_normal().string());
}

}  // namespace

// The loop reads data_, because the argument has already been moved from by then.
SimPart::SimPart(SimPartData data) : data_(std::move(data))
{
    for (const SimNamedValue& parameter : data_.Parameters)
        parameters_.push_back(std::make_shared<SimDesignParameter>(parameter));
}

std::shared_ptr<IDMParameter> SimPart::DM_Parameters(int index) const { return itemAt(parameters_, index); }

std::shared_ptr<IPart> SimProjectDocument::DM_Parts(int index) const { return itemAt(parts_, index); }

std::shared_ptr<IDMParameter> SimProjectDocument::DM_Parameters(int index) const { return itemAt(parameters_, index); }

std::shared_ptr<IComponentVariation> SimProjectVariant::DM_Variations(int index) const
{
    return itemAt(variations_, index);
}

std::shared_ptr<IDocument> SimProject::DM_GeneratedDocuments(int index) const { return itemAt(generated_, index); }

std::shared_ptr<IDocument> SimProject::DM_LogicalDocuments(int index) const { return itemAt(sources_, index); }

std::shared_ptr<IProjectVariant> SimProject::DM_ProjectVariants(int index) const { return itemAt(variants_, index); }

// Counts the call whether or not it succeeds; the result depends on compileFails_ alone.
bool SimProject::DM_Compile()
{
    ++compileCount_;
    return !compileFails_;
}

// Adds without looking for duplicates and without setting modified_, so the file reader can use
// it. The document gets a weak reference to its project, which avoids an ownership cycle but needs
// a project already held by a shared_ptr.
void SimProject::AddGeneratedDocument(const std::string& fullPath, const std::string& kind)
{
    generated_.push_back(std::make_shared<SimProjectDocument>(fullPath, kind, weak_from_this()));
}

// Takes a relative path from the project's folder: in "/p", "out/../a.txt" becomes "/p/a.txt". A
// path already listed changes nothing, not even modified_.
void SimProject::DM_AddGeneratedDocument(const std::string& path)
{
    const std::filesystem::path native = rtl::ToNativePath(path);
    const std::string full = (native.is_absolute() ? native : Folder() / native).lexically_normal().string();
    if (std::any_of(generated_.begin(), generated_.end(),
                    [&](const auto& document) { return samePath(document->DM_FullPath(), full); }))
        return;
    AddGeneratedDocument(full);
    modified_ = true;
}

// Leaves modified_ alone, as the file reader needs, and returns the new document so that the
// reader can fill in its parameters and parts.
std::shared_ptr<SimProjectDocument> SimProject::AddSourceDocument(const std::string& fullPath, const std::string& kind)
{
    return sources_.emplace_back(std::make_shared<SimProjectDocument>(fullPath, kind, weak_from_this()));
}

std::shared_ptr<SimProjectVariant> SimProject::AddVariant(const std::string& description)
{
    return variants_.emplace_back(std::make_shared<SimProjectVariant>(description));
}

void SimProject::DM_AddSourceDocument(const std::string& path)
{
    AddSourceDocument(path, DocumentKindOfFile(path));
    modified_ = true;
}

// Removes the first match only. The path is compared as stored, without the normalizing that
// samePath does, and an unknown path leaves modified_ as it was.
void SimProject::DM_RemoveSourceDocument(const std::string& path)
{
    const auto it = std::find_if(sources_.begin(), sources_.end(),
                                 [&](const auto& source) { return rtl::SameText(source->DM_FullPath(), path); });
    if (it == sources_.end())
        return;
    sources_.erase(it);
    modified_ = true;
}

std::vector<std::string> SimProject::SourceDocuments() const
{
    std::vector<std::string> paths;
    for (const auto& source : sources_)
        paths.push_back(source->DM_FullPath());
    return paths;
}

// Decides by the extension alone and never opens the file: "board.PcbDoc" gives "PCB", and an
// extension outside the table gives "UNKNOWN".
std::string DocumentKindOfFile(const std::string& path)
{
    struct Extension {
        const char* Ext;
        const char* Kind;
    };
    static constexpr Extension kKinds[] = {{".PcbDoc", "PCB"}, {".PcbLib", "PCBLIB"}, {".SchDoc", "SCH"},
                                           {".SchLib", "SCHLIB"}, {".PrjPcb", "PCBPROJECT"}};
    const std::string ext = rtl::ExtractFileExt(path);
    for (const Extension& e : kKinds)
        if (rtl::SameText(ext, e.Ext))
            return e.Kind;
    return "UNKNOWN";
}

}  // namespace sim
