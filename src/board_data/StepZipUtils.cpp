/*
 * Writes named text lists into a zip archive and reads such an archive back to check it. Writing
 * keeps one order: the kit is prepared, each list is added, the archive is saved and closed, and
 * only then is the file opened again by name to compare its entries with the items. The reading
 * routines open the archive through openBundle and turn its null result into their own answer: no
 * names, -1 or false. The file on disk is all that writing and reading share.
 */
#include "board_data/StepZipUtils.h"

#include <any>
#include <exception>
#include <filesystem>
#include <memory>
#include <system_error>
#include <unordered_set>

#include "platform/vcl/Dialogs.h"
#include "platform/zip/ZipKit.h"
#include "rtl/Paths.h"
#include "rtl/Strings.h"

namespace {

// The pointer form of any_cast gives null instead of throwing when the object is empty or holds
// another type. The result is borrowed from the shared pointer inside the object, so it must not
// outlive that.
const rtl::TStringList* textOf(const std::any& object)
{
    if (const auto* shared = std::any_cast<std::shared_ptr<rtl::TStringList>>(&object))
        return shared->get();
    return nullptr;
}

// The open bundle, or nothing when it cannot be opened.
std::unique_ptr<TAbZipBrowser> openBundle(const std::string& aZipFileName)
{
    if (!rtl::FileExists(aZipFileName))
        return nullptr;
    try {
        auto browser = ZipKits().CreateZipBrowser();
        browser->Open(aZipFileName);
        return browser;
    } catch (const std::exception&) {
        return nullptr;
    }
}

}  // namespace

bool PrepareZipForWriting(TAbZipKit& aZipKit, const std::string& aZipFileName)
{
    const std::string folder = rtl::IncludeTrailingPathDelimiter(rtl::ExtractFilePath(aZipFileName));
    std::error_code ec;
    const std::filesystem::path native = rtl::ToNativePath(folder);
    if (!std::filesystem::is_directory(native, ec)) {
        std::filesystem::create_directories(native, ec);
        // The folder's presence decides, not the error code, so a folder that something else made
        // in the meantime counts as success.
        if (!std::filesystem::is_directory(native, ec)) {
            MessageDlg("Failed to create " + folder, mtError, MsgButton(mbOK));
            return false;
        }
    }
    aZipKit.SetArchiveType(atZip);
    aZipKit.SetFileName(aZipFileName);
    aZipKit.SetBaseDirectory(folder);
    return true;
}

void AddStringListToZip(TAbZipKit& aZipKit, const std::string& aEntryName, const rtl::TStringList& aList)
{
    // The line break is set on a copy, so the caller's list keeps its own.
    rtl::TStringList text(aList);
    text.SetLineBreak("\r\n");
    aZipKit.AddFromMemory(rtl::ExtractFileName(aEntryName), text.Text());
}

void ListZipEntries(const std::string& aZipFileName, rtl::TStringList& aList)
{
    const auto bundle = openBundle(aZipFileName);
    if (!bundle)
        return;
    for (int i = 0; i < bundle->Count(); ++i)
        aList.Add(bundle->ItemFileName(i));
}

bool ListHasEntryContaining(const std::string& aText, const rtl::TStringList& aList)
{
    for (const std::string& line : aList)
        if (line.find(aText) != std::string::npos)
            return true;
    return false;
}

// An item counts only when an entry carries exactly its name: a name contained in a longer one
// ("R1.step" in "R10.step") would report a missing model as written.
bool AllEntriesPresent(const rtl::TStringList& aExpected, const rtl::TStringList& aListed)
{
    // Names are compared with their letter case. Items are cut to their file name just as
    // AddStringListToZip does, so "models/R1.step" is looked up as "R1.step".
    const std::unordered_set<std::string> listed(aListed.begin(), aListed.end());
    for (const std::string& item : aExpected)
        if (!listed.contains(rtl::ExtractFileName(item)))
            return false;
    return true;
}

bool CreateZipFromStringLists(const std::string& aZipFileName, const rtl::TStringList& aLists)
{
    try {
        const auto kit = ZipKits().CreateZipKit();
        if (!PrepareZipForWriting(*kit, aZipFileName))
            return false;
        for (int i = 0; i < aLists.Count(); ++i) {
            const rtl::TStringList* text = textOf(aLists.Objects(i));
            // An item whose object is no text list still gets an entry, an empty one, so the check
            // below finds its name.
            AddStringListToZip(*kit, aLists[i], text ? *text : rtl::TStringList());
        }
        kit->Save();
        kit->CloseArchive();
    } catch (const std::exception&) {
        return false;
    }
    // The kit has closed the archive before it is opened again here. If it cannot be read, the
    // list stays empty and the result is false as soon as one item was expected.
    rtl::TStringList listed;
    ListZipEntries(aZipFileName, listed);
    return AllEntriesPresent(aLists, listed);
}

int CountZipEntriesWithExt(const std::string& aZipFileName, const std::string& aExt)
{
    const auto bundle = openBundle(aZipFileName);
    if (!bundle)
        return -1;
    int count = 0;
    for (int i = 0; i < bundle->Count(); ++i)
        if (rtl::SameText(rtl::ExtractFileExt(bundle->ItemFileName(i)), aExt))
            ++count;
    return count;
}

bool ExtractListFromZip(const std::string& aZipFileName, const std::string& aEntryFileName, rtl::TStringList& aList)
{
    const auto bundle = openBundle(aZipFileName);
    if (!bundle)
        return false;
    const std::string name = rtl::ExtractFileName(aEntryFileName);
    try {
        for (int i = 0; i < bundle->Count(); ++i)
            if (bundle->ItemFileName(i).find(name) != std::string::npos) {
                // The list is replaced only when an entry matches, and the result goes by its line
                // count, so callers should pass an empty list.
                aList.SetText(bundle->ExtractToMemory(i));
                break;
            }
    } catch (const std::exception&) {
        return false;
    }
    return aList.Count() > 0;
}

bool ValidateZipAgainstList(const std::string& aZipFileName, const std::string& aModelExt, const std::string& aListExt)
{
    if (!rtl::FileExists(aZipFileName))
        return false;
    rtl::TStringList lines;
    // For "board.EMZ" the entry looked for is "board.PCO". Its result can be ignored: a missing
    // list leaves zero lines, which equals the count only when there are no models either, and an
    // unreadable bundle counts -1, which no line count equals.
    ExtractListFromZip(aZipFileName, rtl::ChangeFileExt(aZipFileName, aListExt), lines);
    return CountZipEntriesWithExt(aZipFileName, aModelExt) == lines.Count();
}
