// The documents a simulated project lists.
#include "platform/host/sim/SimWorkspace.h"
#include "rtl/Exception.h"

namespace sim {

namespace {

class SimProjectDocument : public IDocument {
public:
    SimProjectDocument(std::string fullPath, std::string kind) : fullPath_(std::move(fullPath)), kind_(std::move(kind)) {}
    std::string DM_FullPath() const override { return fullPath_; }
    std::string DM_DocumentKind() const override { return kind_; }

private:
    std::string fullPath_;
    std::string kind_;
};

}  // namespace

std::shared_ptr<IDocument> SimProject::DM_GeneratedDocuments(int index) const
{
    if (index < 0 || index >= DM_GeneratedDocumentCount())
        rtl::ThrowListIndexError(index);
    return generated_[static_cast<size_t>(index)];
}

void SimProject::AddGeneratedDocument(const std::string& fullPath, const std::string& kind)
{
    generated_.push_back(std::make_shared<SimProjectDocument>(fullPath, kind));
}

}  // namespace sim
