#pragma once
// The schematic parts and parameters of the focused project's schematic documents (kind "SCH"). The
// project is compiled once before the first schematic document is read; a failing compile is ignored
// and the documents are read as they are. Without a workspace or a focused project nothing is appended.
#include <memory>
#include <string>
#include <vector>

#include "rtl/StringList.h"

class IPart;

// Appends every part of every schematic document.
void CollectSchematicParts(std::vector<std::shared_ptr<IPart>>& parts);
// Appends the schematic documents' own parameters: with values, "name=value" unless a line of that name
// is listed already (the first document's value wins); else the names, each once (names compared
// without regard to case).
void CollectSchematicDocumentParameters(bool withValues, rtl::TStringList& lines);
// Appends the parameter names of every schematic part, each once, special names left out.
void CollectPartParameterNames(rtl::TStringList& lines);
// Appends the part's parameter names (upper-cased when asked), or "name=value" lines with values; a
// name equal to a line listed already (without regard to case) is skipped, and so is a special name
// unless includeSpecial is set.
void AddPartParameterNames(const std::shared_ptr<IPart>& part, bool includeSpecial, bool withValues, bool upperCase,
                           rtl::TStringList& lines);
// True for the built-in fields of a part that are no parameters of its own ("COMMENT", "FOOTPRINT",
// ...), compared in upper case.
bool IsSpecialParameterName(const std::string& name);
// The value of the part's parameter of that name (compared in upper case); empty when it has none or
// the name is a special one.
std::string GetPartParameterValue(const std::shared_ptr<IPart>& part, const std::string& name);
