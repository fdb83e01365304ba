/*
 * Loads part entries from name=value or comma-separated files and writes them back. Each parsed
 * entry goes through addLoaded, and the loaders that open a file note its encoding in
 * fileEncoding_, which a later save falls back on. SaveOrUpdate either writes this list as it is
 * or calls UpdateFile, which loads the target into a temporary list, merges this list over it and
 * ends in SaveXrefDataToFile.
 */
#include <filesystem>

#include "footprint_data/PartDataList.h"
#include "footprint_data/detail/ReplacedFiles.h"
#include "platform/vcl/Dialogs.h"
#include "rtl/Paths.h"
#include "rtl/TextFile.h"

namespace part_data {

namespace {

using footprint_files::EncodingToKeep;

void showError(const std::string& text)
{
    MessageDlg(text, mtError, MsgButton(mbOK));
}

}  // namespace

void TPartDataList::addLoaded(TPartData aObj)
{
    // With the check on, the entry loaded first wins and the later one is dropped silently; with
    // it off, duplicates stay and each lookup's scan direction decides which one counts.
    if (fValidateInputData && ObjectExists(aObj))
        return;
    Add(std::move(aObj));
}

bool TPartDataList::loadNameValueFile(const std::string& aFileName, bool aKeyIsPackageName)
{
    if (!rtl::FileExists(aFileName))
        return false;
    rtl::TStringList lines;
    lines.LoadFromFile(rtl::ToNativePath(aFileName));
    fileEncoding_ = lines.Encoding();
    for (const std::string& line : lines) {
        TPartData d;
        d.ParseNameValueLine(line, aKeyIsPackageName, true);
        addLoaded(std::move(d));
    }
    return true;
}

bool TPartDataList::LoadPackageNameDataFromXrefFile(const std::string& aFileName)
{
    return loadNameValueFile(aFileName, true);
}

bool TPartDataList::LoadPartNumberDataFromXrefFile(const std::string& aFileName)
{
    return loadNameValueFile(aFileName, false);
}

bool TPartDataList::LoadPartDataFromCsvFile(const std::string& aFileName)
{
    // Cleared before the existence test, so a missing file leaves an empty list, while
    // fileEncoding_ keeps its former value.
    Clear();
    if (!rtl::FileExists(aFileName))
        return false;
    rtl::TStringList lines;
    lines.LoadFromFile(rtl::ToNativePath(aFileName));
    fileEncoding_ = lines.Encoding();
    return LoadPartDataFromCsvFormattedStringList(lines);
}

bool TPartDataList::LoadPartDataFromCsvFormattedStringList(const rtl::TStringList& aList)
{
    if (aList.Empty())
        return false;
    for (const std::string& line : aList) {
        TPartData d = TPartData::CreateFromCsvLine(line);
        // Has to run before addLoaded, whose duplicate check looks at the final keys, and needs
        // the mode set before loading. In mode 1 an entry parsed with package name "R1" and part
        // number "Res" becomes part number "R1" and part name "Res", with an empty package name.
        UpdatePartDataForPartSelectionSetting(d);
        addLoaded(std::move(d));
    }
    return true;
}

rtl::TStringList TPartDataList::xrefLines() const
{
    rtl::TStringList lines;
    for (const auto& d : items_) {
        if (!d)
            continue;
        if (fPartSelectionIndex == 2) {
            lines.Add(d->ObjectToCsvString());
            continue;
        }
        // The key "SOIC8" with part name "so8" and configuration "Short" gives "SOIC8=so8|Short";
        // without a configuration the bar is left out too. PartXrefFile::Lookup splits the value
        // at that bar.
        std::string line = (fPartSelectionIndex == 1 ? d->FPartNumber : d->FPackageName) + "=" + d->FPartName;
        if (!d->FConfigName.empty())
            line += "|" + d->FConfigName;
        lines.Add(line);
    }
    return lines;
}

bool TPartDataList::SaveXrefDataToFile(const std::string& aFileName) const
{
    const std::filesystem::path path = rtl::ToNativePath(aFileName);
    // The old file is replaced only by a complete new one, so it is never deleted first; one that
    // could not be deleted is refused as before.
    if (rtl::IsWriteProtected(path)) {
        showError(kFailedToDeleteXrefFile + aFileName);
        return false;
    }
    rtl::TStringList lines = xrefLines();
    // The encoding has to be read before SaveToFile, because afterwards the old file is gone.
    lines.SetEncoding(EncodingToKeep(aFileName, fileEncoding_));
    try {
        lines.SaveToFile(path);
    } catch (const rtl::EInOutError&) {
        // Only EInOutError becomes a box and False; other exceptions pass on to the caller.
        showError(kFailedToSaveXrefFile + aFileName);
        return false;
    }
    return true;
}

bool TPartDataList::PartDataSaveToFile(const std::string& aFileName) const
{
    const std::filesystem::path path = rtl::ToNativePath(aFileName);
    if (rtl::IsWriteProtected(path))
        return false;
    rtl::TStringList lines;
    // The mode plays no part here, unlike in xrefLines: modes 0 and 1 get comma-separated lines as
    // well.
    for (const auto& d : items_)
        if (d)
            lines.Add(d->ObjectToCsvString());
    lines.SetEncoding(EncodingToKeep(aFileName, fileEncoding_));
    try {
        lines.SaveToFile(path);
    } catch (const rtl::EInOutError&) {
        return false;
    }
    return true;
}

bool TPartDataList::UpdateFile(const std::string& aFileName) const
{
    // fValidateInputData stays off in this temporary list, so duplicate keys already in the file
    // are read and written back.
    TPartDataList fileList;
    fileList.fPartSelectionIndex = fPartSelectionIndex;
    fileList.fUseConfigurations = fUseConfigurations;
    // Read in the layout the list writes: a name=value file read as comma-separated lines would come
    // back with every line as its key.
    switch (fPartSelectionIndex) {
    case 0: fileList.LoadPackageNameDataFromXrefFile(aFileName); break;
    case 1: fileList.LoadPartNumberDataFromXrefFile(aFileName); break;
    default: fileList.LoadPartDataFromCsvFile(aFileName); break;
    }
    // The file's entries keep their places, and entries without a match go to the end. If the file
    // did not exist, the temporary list starts empty and receives this list's entries alone.
    fileList.UpdateFromList(*this);
    return fileList.SaveXrefDataToFile(aFileName);
}

bool TPartDataList::SaveOrUpdate(const std::string& aFileName) const
{
    if (rtl::FileExists(aFileName)) {
        if (MessageDlg(kUpdateXrefQuestion, mtConfirmation, MsgButtons({mbYes, mbNo})) == mrYes)
            return UpdateFile(aFileName);
        return SaveXrefDataToFile(aFileName);
    }
    return SaveXrefDataToFile(aFileName);
}

}  // namespace part_data
