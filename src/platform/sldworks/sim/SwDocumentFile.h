#pragma once
// A document's file: one JSON text per part or assembly (docs/solidworks-documents.md).
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/sldworks/sim/SimModelDoc.h"
#include "platform/sldworks/sim/SwRuntime.h"

namespace sim {

inline constexpr const char* kSwDocumentFormat = "vantrel solidworks document";
inline constexpr int kSwDocumentVersion = 2;

// The file's text. Component files are written relative to `folder` (the folder the file goes to);
// with no folder they are written as they are.
std::string SwDocumentText(const SimModelDoc& document, const std::filesystem::path& folder);
// The same text handed to `sink` piece by piece, never held whole.
void WriteSwDocument(const SimModelDoc& document, const std::filesystem::path& folder,
                     const std::function<void(std::string_view)>& sink);

// A document read from a file's bytes, with its features, attributes and components; components know
// their files (relative ones taken from `folder`) but not yet their documents. Raises EJsonFileFormat
// naming the place of the first fault. Definitions the file holds are registered with the runtime,
// unless one of that name with other parameters already is.
std::shared_ptr<SimModelDoc> ReadSwDocument(std::string_view bytes, const std::filesystem::path& folder,
                                            const std::shared_ptr<SwRuntime>& runtime);

}  // namespace sim
