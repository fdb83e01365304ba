// Placement list: the CSV file, part files that are missing or copied, and finding a record's part.
#include <utility>
#include <vector>

#include "rtl/Paths.h"
#include "rtl/Strings.h"
#include "rtl/TextFile.h"
#include "shell_services/FileSearch.h"
#include "shell_services/Utilities.h"
#include "stack_and_placement/PlacementList.h"

namespace {

// A designator as a file name that stays inside its folder.
std::string designatorFileName(const std::string& aDes)
{
    // The replacement runs after sanitising, so it also sees a ".." that is still in the cleaned
    // name.
    return rtl::StringReplace(SanitizeFileName(aDes, true), "..", "__");
}

// The record's own folder, name and extension.
bool ownPartExists(const TIdfPartPlacementObject& aRecord, std::string& ActualPartDir, std::string& ActualExt)
{
    // Both callers come here only when FPartFolder is not empty.
    const std::string folder = rtl::IncludeTrailingPathDelimiter(aRecord.FPartFolder);
    // FPartExt is joined to the name as it stands, so it must carry its own dot. On a miss both
    // outputs keep the caller's values.
    if (!rtl::FileExists(folder + aRecord.FPartName + aRecord.FPartExt))
        return false;
    ActualPartDir = folder;
    ActualExt = aRecord.FPartExt;
    return true;
}

// ActualExt is written only on a hit, so a caller can try one extension after another and end with
// the one that matched.
bool onSearchPath(const std::string& aName, const std::string& aExt, const rtl::TStringList& aFolders,
                  std::string& ActualPartDir, std::string& ActualExt)
{
    if (!FindFolderOnSearchPath(aName, aExt, aFolders, ActualPartDir))
        return false;
    ActualExt = aExt;
    return true;
}

}  // namespace

// Writes one line per record in list order and no header line, which is the layout
// PopulateFromCsvFile expects: it parses line one as a record too.
void TIdfPartPlacementObjectList::SavePlaceListToCsvFile(const std::string& aFilename) const
{
    rtl::TStringList lines;
    for (const TIdfPartPlacementObjectPtr& record : *this)
        lines.Add(record->ObjectToCsvLine());
    rtl::WriteFileAtomic(rtl::ToNativePath(aFilename), lines.Text());
}

// Loads all or nothing. Records are collected apart and join the list only after every line has
// parsed, so a bad line leaves the list as it was. Records already in the list are kept. Failure
// is reported by exception; the result is true whenever the call returns.
bool TIdfPartPlacementObjectList::PopulateFromCsvFile(const std::string& aFilename)
{
    rtl::TStringList lines;
    lines.LoadFromFile(rtl::ToNativePath(aFilename));
    std::vector<TIdfPartPlacementObjectPtr> records;
    records.reserve(static_cast<std::size_t>(lines.Count()));
    // Blank lines are not skipped; they go to the parser like any other line.
    for (int i = 0; i < lines.Count(); ++i) {
        auto record = std::make_shared<TIdfPartPlacementObject>();
        try {
            record->ObjectFromCsvLine(lines[i]);
        } catch (const std::exception& e) {
            throw rtl::EConvertError(aFilename + " line " + rtl::IntToStr(i + 1) + " \"" + lines[i] + "\" : " + e.what());
        }
        records.push_back(std::move(record));
    }
    for (TIdfPartPlacementObjectPtr& record : records)
        Add(std::move(record));
    return true;
}

bool TIdfPartPlacementObjectList::RemoveObjectsWithNoActualPart(rtl::TStringList& RemovedLog)
{
    // Runs from the end because Delete(i) shifts only the records behind i, which are already
    // checked. The log is therefore in reverse list order: with records 1 and 3 missing their
    // files, 3 is logged first.
    for (int i = Count() - 1; i >= 0; --i) {
        if (rtl::FileExists(Get(i)->FActualPart))
            continue;
        RemovedLog.Add(Get(i)->FActualPart);
        Delete(i);
    }
    // Asks the disk again, so false means that the file of a kept record has gone since the first
    // pass.
    for (const TIdfPartPlacementObjectPtr& record : *this)
        if (!rtl::FileExists(record->FActualPart))
            return false;
    return true;
}

// A record whose source file does not exist is passed over without a log entry and does not make
// the result false; only a failed copy does.
bool TIdfPartPlacementObjectList::CopyPartsAndReNameWithDes(const std::string& aFolder, std::string& LogStr)
{
    bool allCopied = true;
    const std::string folder = rtl::IncludeTrailingPathDelimiter(aFolder);
    for (const TIdfPartPlacementObjectPtr& record : *this) {
        const std::string source = record->FActualPart;
        if (!rtl::FileExists(source))
            continue;
        // The designator replaces the whole base name and the source keeps its extension:
        // designator R1 with part Res.sldprt gives R1.sldprt in the folder.
        const std::string target = folder + designatorFileName(record->Des()) + rtl::ExtractFileExt(source);
        // Starts as failed, so the copy counts as done only when cfoCopied is reported.
        TCopyFileOutcome outcome = cfoCopyFailed;
        CopyFileToFolder(source, target, &outcome);
        if (outcome == cfoCopied) {
            // The record points to the copy only once that exists; after a failure it keeps its
            // old path.
            record->FActualPart = target;
            continue;
        }
        allCopied = false;
        LogStr += (LogStr.empty() ? "" : "\r\n") + std::string("Failed to copy ") + source + " to " + target;
    }
    return allCopied;
}

bool TIdfPartPlacementObjectList::PartExistsCheck(int index, const rtl::TStringList& DirList,
                                                  const std::string& PartExt, const std::string& AssyExt,
                                                  [[maybe_unused]] bool UseXref, bool SearchSubFolders,
                                                  std::string& ActualPartDir, std::string& ActualExt) const
{
    // Whether the record names its own folder decides the search, with or without a cross-reference.
    const TIdfPartPlacementObject& record = *Get(index);
    // A named folder is final: if the file is not there, the answer is false and DirList is not
    // searched.
    if (!record.FPartFolder.empty())
        return ownPartExists(record, ActualPartDir, ActualExt);
    return LocatePartFile(record.FPartName, PartExt, AssyExt, DirList, true, SearchSubFolders, ActualPartDir,
                          ActualExt);
}

bool TIdfPartPlacementObjectList::PartExistsCheckAlt(int index, const rtl::TStringList& FolderList,
                                                     const std::string& PartExt, const std::string& AssyExt,
                                                     bool UseXref, std::string& ActualPartDir,
                                                     std::string& ActualExt) const
{
    const TIdfPartPlacementObject& record = *Get(index);
    // Without the cross-reference the record's own folder and extension are ignored. The part
    // extension is tried over the whole path first, so an assembly is found only when no folder
    // holds a part of that name.
    if (!UseXref)
        return onSearchPath(record.FPartName, PartExt, FolderList, ActualPartDir, ActualExt) ||
               onSearchPath(record.FPartName, AssyExt, FolderList, ActualPartDir, ActualExt);
    // With the cross-reference the extension comes from the record, and neither PartExt nor
    // AssyExt is tried.
    if (!record.FPartFolder.empty())
        return ownPartExists(record, ActualPartDir, ActualExt);
    return onSearchPath(record.FPartName, record.FPartExt, FolderList, ActualPartDir, ActualExt);
}
