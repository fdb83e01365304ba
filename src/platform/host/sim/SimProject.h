#pragma once
// The simulated host's projects: source documents with what compiling makes of the schematic ones
// (document parameters, parts with their parameters), assembly variants, and the documents the project
// generated. A project read from its file (SimProjectFile.h) says whether it changed since; compiling
// is recorded and can be made to fail.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/ProjectDocuments.h"
#include "platform/host/Workspace.h"

namespace sim {

struct SimNamedValue {
    std::string Name;
    std::string Value;

    bool operator==(const SimNamedValue&) const = default;
};

class SimDesignParameter : public IDMParameter {
public:
    explicit SimDesignParameter(SimNamedValue value) : value_(std::move(value)) {}
    std::string DM_Name() const override { return value_.Name; }
    std::string DM_Value() const override { return value_.Value; }
    const SimNamedValue& Data() const { return value_; }

private:
    SimNamedValue value_;
};

// A schematic part as the project file holds it.
struct SimPartData {
    std::string UniqueId;
    std::string Designator;
    std::string FullDesignator;
    std::vector<SimNamedValue> Parameters;
};

class SimPart : public IPart {
public:
    explicit SimPart(SimPartData data);
    std::string DM_UniqueIdName() const override { return data_.UniqueId; }
    std::string DM_PhysicalDesignator() const override { return data_.Designator; }
    std::string DM_FullPhysicalDesignator() const override { return data_.FullDesignator; }
    int DM_ParameterCount() const override { return static_cast<int>(parameters_.size()); }
    std::shared_ptr<IDMParameter> DM_Parameters(int index) const override;
    const SimPartData& Data() const { return data_; }

private:
    SimPartData data_;
    std::vector<std::shared_ptr<SimDesignParameter>> parameters_;
};

class SimProject;

// A document of a project: a source document or one the project generated.
class SimProjectDocument : public IDocument {
public:
    SimProjectDocument(std::string fullPath, std::string kind, std::weak_ptr<IProject> project = {})
        : fullPath_(std::move(fullPath)), kind_(std::move(kind)), project_(std::move(project))
    {
    }
    std::string DM_FullPath() const override { return fullPath_; }
    std::string DM_DocumentKind() const override { return kind_; }
    std::shared_ptr<IProject> DM_Project() const override { return project_.lock(); }
    int DM_PartCount() const override { return static_cast<int>(parts_.size()); }
    std::shared_ptr<IPart> DM_Parts(int index) const override;
    int DM_ParameterCount() const override { return static_cast<int>(parameters_.size()); }
    std::shared_ptr<IDMParameter> DM_Parameters(int index) const override;

    // --- the host's side ---
    void AddPart(SimPartData part) { parts_.push_back(std::make_shared<SimPart>(std::move(part))); }
    void AddParameter(SimNamedValue parameter) { parameters_.push_back(std::make_shared<SimDesignParameter>(std::move(parameter))); }
    const std::vector<std::shared_ptr<SimPart>>& Parts() const { return parts_; }
    const std::vector<std::shared_ptr<SimDesignParameter>>& Parameters() const { return parameters_; }

private:
    std::string fullPath_;
    std::string kind_;
    std::weak_ptr<IProject> project_;
    std::vector<std::shared_ptr<SimPart>> parts_;
    std::vector<std::shared_ptr<SimDesignParameter>> parameters_;
};

class SimComponentVariation : public IComponentVariation {
public:
    SimComponentVariation(std::string designator, TVariationKind kind) : designator_(std::move(designator)), kind_(kind) {}
    std::string DM_PhysicalDesignator() const override { return designator_; }
    TVariationKind DM_VariationKind() const override { return kind_; }

private:
    std::string designator_;
    TVariationKind kind_;
};

class SimProjectVariant : public IProjectVariant {
public:
    explicit SimProjectVariant(std::string description) : description_(std::move(description)) {}
    std::string DM_Description() const override { return description_; }
    int DM_VariationCount() const override { return static_cast<int>(variations_.size()); }
    std::shared_ptr<IComponentVariation> DM_Variations(int index) const override;

    void AddVariation(const std::string& designator, TVariationKind kind)
    {
        variations_.push_back(std::make_shared<SimComponentVariation>(designator, kind));
    }
    const std::vector<std::shared_ptr<SimComponentVariation>>& Variations() const { return variations_; }

private:
    std::string description_;
    std::vector<std::shared_ptr<SimComponentVariation>> variations_;
};

// A project: its file name and full path, its documents and variants.
class SimProject : public IProject, public std::enable_shared_from_this<SimProject> {
public:
    SimProject(std::string fileName, std::string fullPath)
        : fileName_(std::move(fileName)), fullPath_(std::move(fullPath))
    {
    }
    std::string DM_ProjectFileName() const override { return fileName_; }
    std::string DM_ProjectFullPath() const override { return fullPath_; }
    // A source document added this way has the kind its file extension gives ("PCB" for ".PcbDoc").
    void DM_AddSourceDocument(const std::string& path) override;
    // Paths compared without regard to case; nothing when the document is not one of the project's.
    void DM_RemoveSourceDocument(const std::string& path) override;
    // The paths of the source documents.
    std::vector<std::string> SourceDocuments() const;

    int DM_GeneratedDocumentCount() const override { return static_cast<int>(generated_.size()); }
    std::shared_ptr<IDocument> DM_GeneratedDocuments(int index) const override;
    // A relative path is taken in the project's folder; paths compared without regard to case.
    void DM_AddGeneratedDocument(const std::string& path) override;
    int DM_LogicalDocumentCount() const override { return static_cast<int>(sources_.size()); }
    std::shared_ptr<IDocument> DM_LogicalDocuments(int index) const override;
    // Counted; False when told to fail.
    bool DM_Compile() override;
    int DM_ProjectVariantCount() const override { return static_cast<int>(variants_.size()); }
    std::shared_ptr<IProjectVariant> DM_ProjectVariants(int index) const override;

    // --- the host's side ---
    // The project lists a document it generated, after those it lists already.
    void AddGeneratedDocument(const std::string& fullPath, const std::string& kind = {});
    // A source document of the kind, after those the project lists already; the document, to be filled.
    std::shared_ptr<SimProjectDocument> AddSourceDocument(const std::string& fullPath, const std::string& kind);
    std::shared_ptr<SimProjectVariant> AddVariant(const std::string& description);
    const std::vector<std::shared_ptr<SimProjectDocument>>& Sources() const { return sources_; }
    const std::vector<std::shared_ptr<SimProjectDocument>>& Generated() const { return generated_; }
    const std::vector<std::shared_ptr<SimProjectVariant>>& Variants() const { return variants_; }
    // The folder that relative paths of the project are taken in.
    std::filesystem::path Folder() const { return std::filesystem::path(fullPath_).parent_path(); }

    int CompileCount() const { return compileCount_; }
    void SetCompileFails(bool fails) { compileFails_ = fails; }
    // Whether the project's documents changed since it was read or saved.
    bool Modified() const { return modified_; }
    void SetModified(bool modified) { modified_ = modified; }

private:
    std::string fileName_;
    std::string fullPath_;
    std::vector<std::shared_ptr<SimProjectDocument>> sources_;
    std::vector<std::shared_ptr<SimProjectDocument>> generated_;
    std::vector<std::shared_ptr<SimProjectVariant>> variants_;
    int compileCount_ = 0;
    bool compileFails_ = false;
    bool modified_ = false;
};

// The kind of host document a file's extension names ("PCB" for ".PcbDoc"); "UNKNOWN" for others.
std::string DocumentKindOfFile(const std::string& path);

}  // namespace sim
