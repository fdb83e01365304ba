#pragma once
// A document of a host project as the project's model hands it out.
#include <string>

class IDocument {
public:
    virtual ~IDocument() = default;
    // The document's file with its folder.
    virtual std::string DM_FullPath() const = 0;
    // The kind as the host names it ("PCB", "SCH", ...).
    virtual std::string DM_DocumentKind() const = 0;
};
