#pragma once
// The STEP bundle file: a zip archive beside the board holding one entry per STEP model and one list
// entry ("<board>.PCO") with a line per model. It is written from named text lists (the line is the
// entry's name, its object the shared rtl::TStringList with the entry's text), checked after writing,
// and validated by comparing its STEP entries with its list. Entries are stored without folders and
// pass through memory only.
//
// Reading routines never raise: a bundle that is missing or is no zip archive counts as having no
// entries (and CountZipEntriesWithExt answers -1 for it).
#include <string>

#include "rtl/StringList.h"

class TAbZipKit;

inline constexpr const char* kStepBundleExt = ".EMZ";
inline constexpr const char* kStepBundleModelExt = ".step";
inline constexpr const char* kStepBundleListExt = ".PCO";

// Writes the bundle from the items and checks that every item became an entry; False when the folder
// could not be made (after a message box), when writing failed, or when an item is missing.
bool CreateZipFromStringLists(const std::string& aZipFileName, const rtl::TStringList& aLists);
// The number of model entries equals the number of lines of the list entry; False for a bundle that
// cannot be read.
bool ValidateZipAgainstList(const std::string& aZipFileName, const std::string& aModelExt = kStepBundleModelExt,
                            const std::string& aListExt = kStepBundleListExt);
// Entries whose extension is aExt, compared without regard to case; -1 when the bundle is missing or
// cannot be read.
int CountZipEntriesWithExt(const std::string& aZipFileName, const std::string& aExt);
// The lines of the first entry whose name contains aEntryFileName's file name; True when it gave lines.
bool ExtractListFromZip(const std::string& aZipFileName, const std::string& aEntryFileName, rtl::TStringList& aList);

// --- The steps of the two above ---
// Makes the bundle's folder when missing (a message box and False when it cannot be made) and starts a
// new zip archive under the bundle's name with the folder as its base. An existing bundle is replaced
// only when the new one is saved, so a failed write leaves it as it was.
bool PrepareZipForWriting(TAbZipKit& aZipKit, const std::string& aZipFileName);
// The list's lines, each ended by CR LF, as the entry's bytes under the name without its folder.
void AddStringListToZip(TAbZipKit& aZipKit, const std::string& aEntryName, const rtl::TStringList& aList);
// The bundle's entry names appended to aList; nothing for a bundle that cannot be read.
void ListZipEntries(const std::string& aZipFileName, rtl::TStringList& aList);
// Every expected item (its name without folder) is an entry of exactly that name.
bool AllEntriesPresent(const rtl::TStringList& aExpected, const rtl::TStringList& aListed);
// Some line of the list contains the text.
bool ListHasEntryContaining(const std::string& aText, const rtl::TStringList& aList);
