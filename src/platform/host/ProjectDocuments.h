#pragma once
// A document of a host project as the project's model hands it out, with what the project's compiler
// knows of a schematic document: its parts and parameters; and the project's assembly variants.
#include <memory>
#include <string>

class IProject;

// A named value of a schematic part or document (the SDK's IParameter of the design model; named apart
// from the SolidWorks parameter interface of the same name).
class IDMParameter {
public:
    virtual ~IDMParameter() = default;
    virtual std::string DM_Name() const = 0;
    virtual std::string DM_Value() const = 0;
};

// A part placed on a schematic sheet, as the compiled project knows it.
class IPart {
public:
    virtual ~IPart() = default;
    // The part's unique id within its sheet ("ABCDEFGH"); the PCB component placed from it refers to it.
    virtual std::string DM_UniqueIdName() const = 0;
    virtual std::string DM_PhysicalDesignator() const = 0;
    // The designator with the channel path of a multi-channel design.
    virtual std::string DM_FullPhysicalDesignator() const = 0;
    // The part's parameters in the sheet's order; an index outside raises rtl::EListError.
    virtual int DM_ParameterCount() const = 0;
    virtual std::shared_ptr<IDMParameter> DM_Parameters(int index) const = 0;
};

class IDocument {
public:
    virtual ~IDocument() = default;
    // The document's file with its folder.
    virtual std::string DM_FullPath() const = 0;
    // The kind as the host names it ("PCB", "SCH", ...).
    virtual std::string DM_DocumentKind() const = 0;
    // The project that holds the document; empty for none.
    virtual std::shared_ptr<IProject> DM_Project() const = 0;
    // The parts of a schematic document after the project was compiled (none for other kinds); an
    // index outside raises rtl::EListError.
    virtual int DM_PartCount() const = 0;
    virtual std::shared_ptr<IPart> DM_Parts(int index) const = 0;
    // The document's own parameters ("Revision", "Title"); an index outside raises rtl::EListError.
    virtual int DM_ParameterCount() const = 0;
    virtual std::shared_ptr<IDMParameter> DM_Parameters(int index) const = 0;
};

// What a variant does with a component.
enum TVariationKind { eVariation_None, eVariation_NotFitted, eVariation_Alternate };

// A component a variant lists.
class IComponentVariation {
public:
    virtual ~IComponentVariation() = default;
    virtual std::string DM_PhysicalDesignator() const = 0;
    virtual TVariationKind DM_VariationKind() const = 0;
};

// An assembly variant of a project.
class IProjectVariant {
public:
    virtual ~IProjectVariant() = default;
    virtual std::string DM_Description() const = 0;
    // The components the variant lists, in the project's order; an index outside raises rtl::EListError.
    virtual int DM_VariationCount() const = 0;
    virtual std::shared_ptr<IComponentVariation> DM_Variations(int index) const = 0;
};
