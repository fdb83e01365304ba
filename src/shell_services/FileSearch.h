#pragma once
// Finding part, assembly and model files by name in the user's part folders (optionally below them),
// with a log of every step so that a user can see why a part was not found; and the small module,
// file-name and colour routines the rest of the system shares.
//
// Folder lists hold one folder per line, with or without a trailing delimiter. Folders are searched
// depth first with their entries in name order, so the first match never depends on the file system.
// A folder met through a symbolic link or junction is never entered: a walk stays inside the tree it
// was given, and link cycles cannot arise.
#include <cstdint>
#include <string>

#include "platform/os/OsServices.h"
#include "rtl/Colors.h"
#include "rtl/DateTime.h"
#include "rtl/StringList.h"

// Module and version.
std::string GetPluginFilePath(bool folderOnly);
THandle ModuleHandleByName(const std::string& moduleName);
std::string ModuleFileNameOfWindow(THandle window);
// "major.minor.release" of the file version; empty when the module has no version resource.
std::string GetModuleVersionText(THandle window);
std::string GetPluginVersionText();

// File names. The extension is the file name's text from its last "." on, and only that is removed.
std::string FileNameWithoutExtension(const std::string& path);
std::string RemoveFileExtension(const std::string& text);
std::string BaseFileName(const std::string& path);
// Local date-time of a UTC file time, to the millisecond; 0 when it cannot be converted.
rtl::TDateTime FileTimeToDateTime(TFileTime fileTime);

// Searches.
bool FindFileInFolderTree(const std::string& fileName, const std::string& folder, bool recurse,
                          std::string& foundFolder, rtl::TStringList& log);
bool FindFileInFolders(const std::string& fileName, std::string& foundFolder, const rtl::TStringList& folders,
                       bool recurse, rtl::TStringList& log);
bool FindFolderOnSearchPath(const std::string& baseName, const std::string& extension,
                            const rtl::TStringList& folders, std::string& folder);
bool LocateModelFile(const std::string& partName, const std::string& extension, const rtl::TStringList& folders,
                     bool useCrossReference, bool recurse, std::string& folder, rtl::TStringList& log);
bool LocatePartFile(const std::string& baseName, const std::string& firstExtension,
                    const std::string& secondExtension, const rtl::TStringList& folders, bool mustExist,
                    bool recurse, std::string& folder, std::string& chosenExtension);
// Appends the full path of every file below the folder; with todayOnly only those last written today.
void ListFilesRecursive(const std::string& folder, bool todayOnly, rtl::TStringList& lines);
// The same listing (all dates) with every link to a folder listed where it is met, as a file would
// be: what deleting the folder's files removes, the links themselves and nothing behind them.
void ListFilesAndFolderLinksRecursive(const std::string& folder, rtl::TStringList& lines);

// Colours packed as 0x00BBGGRR.
void ColorToBytes(rtl::TColor colour, std::uint8_t& red, std::uint8_t& green, std::uint8_t& blue);
void ColorToRgbFractions(rtl::TColor colour, double& red, double& green, double& blue);
rtl::TColor RgbToColor(double red, double green, double blue);
