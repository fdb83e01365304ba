#pragma once
// What the two configuration pickers share: finding the part file a row names, and telling whether a
// document was open in SolidWorks before a picker opened it (such a document is left open).
#include <memory>
#include <string>

#include "platform/sldworks/SldWorks.h"
#include "rtl/StringList.h"

namespace config_picker {

// The box both pickers show when SolidWorks cannot be reached.
inline constexpr const char* kStartSolidWorksText = "Start SolidWorks if you want to read Configurations from SolidWorks Parts";

struct PickerPart {
    std::string FileName;   // the full name to open
    std::string Extension;  // with its "."
};

// The row's part: the name's own extension, or the part extension when it has none. With
// includeFolder the name itself, when that file exists; otherwise the file is looked for along the
// folders (a name with a folder only at that folder), with the name's own extension first and then
// the other of part and assembly, so that a named assembly wins over a part of the same name.
bool LocatePickerPart(const std::string& partName, bool includeFolder, const std::string& partExt,
                      const std::string& assyExt, const rtl::TStringList& folders, bool recurse, PickerPart& part);

// Whether SolidWorks holds an open document of that file (path compared without regard to case).
bool SwDocumentIsOpen(const std::shared_ptr<ISldWorks>& application, const std::string& fileName);

}  // namespace config_picker
