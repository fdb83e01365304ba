#pragma once
// Free routines shared across the system: safe file names, user folders and the folder chooser,
// deleting and copying files, the busy cursor, message boxes that offer their text for the clipboard,
// date-time stamps, SolidWorks release texts, class-identifier lookup, IDF section lists, corner
// ordering and the default colour of each colour setting.
#include <string>

#include "rtl/StringList.h"

class TOpenDialog;

// Texts and names.
std::string BlanksToUnderscores(const std::string& text);
// Characters no file system accepts (double quote, "*", "/", ":", "<", ">", "?", "\", "|", control
// characters) and "@" become "_"; blanks too unless keepBlanks.
std::string SanitizeFileName(const std::string& text, bool keepBlanks);
bool IsAsciiDigit(char c);
bool IsIntegerText(const std::string& text);
// The current date, and unless dateOnly the time, with "-" for every separator.
std::string DateTimeStampText(bool dateOnly);
std::string ProgIdFromClsidText(const std::string& text);

// Folders and files.
std::string GetAppDataFolder();
std::string ChooseFolder(const std::string& caption, const std::string& rootFolder);
// Deletes every file below the folder in listing order and keeps the folders; true for an empty name.
// A link met there (to a file or to a folder) is removed as a link: nothing outside the folder is
// touched. Stops with false at the first file that exists and cannot be deleted.
bool DeleteFilesInFolder(const std::string& folder);
void DeleteFileReporting(const std::string& fileName);

// What CopyFileToFolder did.
enum TCopyFileOutcome { cfoCopied, cfoTargetExisted, cfoNoTargetFolder, cfoCopyFailed };
// Copies without ever overwriting. True when the target exists afterwards, which includes a target
// that was already there and left unchanged; outcome tells those cases apart.
bool CopyFileToFolder(const std::string& sourceFile, const std::string& targetFile,
                      TCopyFileOutcome* outcome = nullptr);
void ListFilesContaining(const std::string& folder, const std::string& text, rtl::TStringList& lines);
void OpenWithShell(const std::string& fileName);
// Title, the filter "All Files (*.*)|*.*|" + description + "(*ext)|*ext", and the second entry preselected.
void SetupOpenDialogFilter(TOpenDialog& dialog, const std::string& title, const std::string& extension,
                           const std::string& description);

// Screen and messages. A scope that shows the busy cursor holds a ScopedBusyCursor (platform/os/BusyCursor.h).
void SetBusyCursor(bool busy);
void CopyLinesToClipboard(const rtl::TStringList& lines);
void ShowLinesOfferClipboard(const rtl::TStringList& lines);
void ShowTextOfferClipboard(const std::string& text);
void ShowExceptionReport(const std::string& where, const std::string& message);
void ShowDataOfferClipboard(const std::string& caption, const rtl::TStringList& lines);
void DebugMessage(const std::string& text);

// SolidWorks releases.
std::string SolidWorksYearOfMajor(int major);
int RevisionMajor(const std::string& revision);
int RevisionServicePack(const std::string& revision);
bool SolidWorksYearAndServicePack(const std::string& revision, std::string& year, std::string& servicePack);
std::string SolidWorksRevisionText(const std::string& revision);

// Geometry and lists.
void OrderCornerPoints(double& x1, double& y1, double& x2, double& y2);
// Each entry of the keyed list holds its lines as its object (a std::shared_ptr<rtl::TStringList> or
// an rtl::TStringList*); entries named after a section are appended to that section's list.
void SplitIdfSectionLists(const rtl::TStringList& keyed, rtl::TStringList& boardOutline, rtl::TStringList& cutOuts,
                          rtl::TStringList& holes, rtl::TStringList& miscOutlines, rtl::TStringList& keepouts,
                          rtl::TStringList& heightRules, rtl::TStringList& pcbFeatures,
                          rtl::TStringList& components, rtl::TStringList& idfLibFile);
std::string DefaultColourForKey(const std::string& settingName);
