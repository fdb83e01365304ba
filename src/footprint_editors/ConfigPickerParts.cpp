/*
 * Turns a part name into an existing file with its extension, and checks a file name against the
 * documents SolidWorks has open. The two functions share no state; the open-document check
 * compares normalised paths without regard to case.
 */
#include "footprint_editors/detail/ConfigPickerParts.h"

#include <filesystem>

#include "rtl/Paths.h"
#include "rtl/Strings.h"
#include "shell_services/FileSearch.h"

namespace config_picker {

namespace {

std::string normalPath(const std::string& fileName)
{
    return rtl::ToNativePath(fileName).lexically_normal().string();
}

}  // namespace

bool LocatePickerPart(const std::string& partName, bool includeFolder, const std::string& partExt,
                      const std::string& assyExt, const rtl::TStringList& folders, bool recurse, PickerPart& part)
{
    part = {};
    // An extension in the name wins over partExt, so only a bare name takes the default.
    std::string extension = rtl::ExtractFileExt(partName);
    if (extension.empty())
        extension = partExt;
    const std::string base = RemoveFileExtension(partName);
    if (base.empty())
        return false;
    // With the folder included, base already carries its path and just this one extension is
    // tried; the folder list is not searched.
    if (includeFolder) {
        if (!rtl::FileExists(base + extension))
            return false;
        part = {base + extension, extension};
        return true;
    }
    // The search gets a second choice of the other kind: assyExt for a part name, partExt for an
    // assembly name.
    const std::string other = rtl::SameText(extension, assyExt) ? partExt : assyExt;
    std::string folder;
    std::string chosen;
    if (!LocatePartFile(base, extension, other, folders, true, recurse, folder, chosen))
        return false;
    // The folder found already ends in its delimiter; a name given with a folder is found only there.
    part = {folder + rtl::ExtractFileName(base) + chosen, chosen};
    return true;
}

bool SwDocumentIsOpen(const std::shared_ptr<ISldWorks>& application, const std::string& fileName)
{
    auto documents = application ? application->EnumDocuments2() : nullptr;
    if (!documents)
        return false;
    const std::string wanted = normalPath(fileName);
    std::shared_ptr<IModelDoc2> document;
    while (documents->Next(document)) {
        if (document && rtl::SameText(normalPath(document->GetPathName()), wanted))
            return true;
    }
    return false;
}

}  // namespace config_picker
