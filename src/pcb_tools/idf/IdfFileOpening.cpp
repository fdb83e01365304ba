/*
 * Finds a board file and its library, reads their text and has LoadIdfData build the sections.
 * OpenIdfFiles asks the user for the board and OpenIDFfilesNoDialogue takes a name; both fill
 * FBoardFile and then meet in openWithLibrary. There the preformatted board text decides whether a
 * library is needed, whose path is derived from the board's or, failing that, asked for. The other
 * methods map board to library extensions, supply the dialog filters and compare a panel's board
 * names with the files beside it.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include "pcb_tools/idf/IdfFile.h"
#include "pcb_tools/idf/detail/IdfText.h"
#include "rtl/Paths.h"
#include "rtl/Strings.h"
#include "shell_services/FileSearch.h"

namespace {

// The order is a preference: IdfBoardFileExists takes the first one that exists. An extension
// added here also needs a place in SetBoardFileBrowseExt and a partner in
// GetLibraryFileExtFromBoardFileExt.
constexpr const char* kBoardExtensions[] = {".emn", ".brd", ".bdf", ".idb"};

// The board name of an IDF board file: the first field of the line after its header's file-type
// line. Only the file's start is read; empty when it has no such header there.
std::string boardNameInHeader(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    TSearchStringList head;
    std::string line;
    for (int n = 0; n < 16 && std::getline(in, line); ++n) {
        // Binary mode keeps the "\r" of a CR LF line end, so it is cut by hand.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        head.Add(line);
    }
    head.DelimitStrings();
    const int header = head.FindFirst(".HEADER");
    // The file-type line is at header + 1, so a header at index 0 puts the board name in the line
    // at index 2.
    return header < 0 ? std::string() : idf_text::Fields(head, header + 2)(1);
}

TFilePath filePathOf(const std::string& path)
{
    TFilePath file;
    file.Path = path;
    file.Directory = rtl::ExtractFilePath(path);
    file.Extension = rtl::ExtractFileExt(path);
    file.FileName = BaseFileName(path);
    return file;
}

// An empty argument keeps the present value, so a field cannot be cleared through here. Path is
// stored as given and not rebuilt when the other parts change.
void setFields(TFilePath& file, const std::string& Path, const std::string& Dir, const std::string& Name,
               const std::string& ext)
{
    if (!Path.empty())
        file.Path = Path;
    if (!Dir.empty())
        file.Directory = Dir;
    if (!Name.empty())
        file.FileName = Name;
    if (!ext.empty())
        file.Extension = ext;
}

}  // namespace

// A cancelled dialog returns false before FBoardFile is touched. The folder is passed on so that a
// library dialog, if needed, starts in the same place.
bool TIdfFile::OpenIdfFiles(const std::string& DefaultPath)
{
    FStatusLog.Add("OpenIDFfiles>" + DefaultPath);
    const std::string folder = rtl::ExtractFilePath(DefaultPath);
    FOpenDialog.InitialDir = folder;
    FOpenDialog.Filter = SetBoardFileBrowseExt();
    FOpenDialog.Title = "Select IDF Board file";
    if (!FOpenDialog.Execute())
        return false;
    FBoardFile = filePathOf(FOpenDialog.FileName);
    return openWithLibrary(folder, false);
}

bool TIdfFile::OpenIDFfilesNoDialogue(const std::string& aIdfBrdFile)
{
    if (!IdfBoardFileExists(aIdfBrdFile))
        return false;
    FStatusLog.Add("Board File>" + aIdfBrdFile);
    FBoardFile.Directory = rtl::ExtractFilePath(aIdfBrdFile);
    FBoardFile.FileName = BaseFileName(aIdfBrdFile);
    FBoardFile.Path = FBoardFile.Directory + FBoardFile.FileName + FBoardFile.Extension;
    return openWithLibrary(std::string(), true);
}

bool TIdfFile::openWithLibrary(const std::string& aDialogFolder, bool aByName)
{
    // The board file is read once: its text says whether it places parts and so needs its library.
    FStatusLog.Add("LoadFiles");
    FBoardStrings.LoadFromFile(rtl::ToNativePath(FBoardFile.Path));
    const bool boardRead = preformatBoard();
    // A board that places nothing needs no library, though one already named in FLibFile is still
    // loaded. A failed preformat skips LoadIdfData and gives false.
    if (!boardRead || !boardTextHasPlacement()) {
        if (!FLibFile.Path.empty())
            FLibStrings.LoadFromFile(rtl::ToNativePath(FLibFile.Path));
        return boardRead && LoadIdfData();
    }
    // The copy comes first: the ".brd" pairing looks for the library beside the board.
    FLibFile = FBoardFile;
    FLibFile.Extension = GetLibraryFileExtFromBoardFileExt(FBoardFile.Extension);
    // Until this line Path still holds the board's path from the copy; a.emn now gives a.emp.
    FLibFile.Path = FLibFile.Directory + FLibFile.FileName + FLibFile.Extension;
    // A panel places boards, not parts: it reads without a library.
    if (FIsPanelFile && !rtl::FileExists(FLibFile.Path)) {
        FLibFile.Path.clear();
        return LoadIdfData();
    }
    if (!rtl::FileExists(FLibFile.Path)) {
        FOpenDialog.FilterIndex = 1;
        FOpenDialog.Filter = SetLibFileBrowseExt();
        if (!aByName)
            FOpenDialog.InitialDir = aDialogFolder;
        // The dialog object also serves the board choice, so the board's name could still stand in
        // it.
        FOpenDialog.FileName.clear();
        FOpenDialog.Title = "Select IDF Library file";
        // A chosen name that does not exist is treated like a cancelled dialog.
        if (FOpenDialog.Execute() && rtl::FileExists(FOpenDialog.FileName)) {
            FLibFile.Path = FOpenDialog.FileName;
            FLibFile.Directory = rtl::ExtractFilePath(FOpenDialog.FileName);
        } else {
            FLibFile.Path.clear();
            if (aByName)
                FLibFile.Directory.clear();
        }
    }
    // Without a library the reader could only fail on the empty path: nothing is read.
    if (FLibFile.Path.empty()) {
        // The board text was loaded before the library was looked for; it is dropped so that it
        // does not stay behind on its own.
        FBoardStrings.Clear();
        ReportErrors("No library file chosen for " + FBoardFile.Path + " : nothing read");
        return false;
    }
    FLibStrings.LoadFromFile(rtl::ToNativePath(FLibFile.Path));
    const bool libraryRead = preformatLibrary();
    return libraryRead && LoadIdfData();
}

// Swaps the given extension for the known ones in turn. Success has a side effect that
// OpenIDFfilesNoDialogue relies on: FBoardFile.Extension becomes the one found. On false it is
// unchanged.
bool TIdfFile::IdfBoardFileExists(const std::string& aIdfBoardFileName)
{
    const std::string base = RemoveFileExtension(aIdfBoardFileName);
    for (const char* extension : kBoardExtensions) {
        if (rtl::FileExists(base + extension)) {
            FBoardFile.Extension = extension;
            return true;
        }
    }
    return false;
}

// For ".brd" the answer depends on the disk: ".lib" if that file exists, otherwise ".pro" whether
// it exists or not. This reads the directory and name in FLibFile, which the caller must have set.
// An unknown extension gives an empty string.
std::string TIdfFile::GetLibraryFileExtFromBoardFileExt(const std::string& aBrdFileExt) const
{
    if (rtl::SameText(aBrdFileExt, ".brd"))
        return rtl::FileExists(FLibFile.Directory + FLibFile.FileName + ".lib") ? ".lib" : ".pro";
    if (rtl::SameText(aBrdFileExt, ".bdf"))
        return ".ldf";
    if (rtl::SameText(aBrdFileExt, ".emn"))
        return ".emp";
    if (rtl::SameText(aBrdFileExt, ".idb"))
        return ".idl";
    return std::string();
}

std::string TIdfFile::GetLibFileExtension(const std::string& BoardPath) const
{
    const std::string extension = rtl::ExtractFileExt(BoardPath);
    for (int i = 0; i < FFileExtMap.Count(); ++i) {
        const std::string libraryExtension = "." + FFileExtMap.ValueFromIndex(i);
        if (rtl::SameText(extension, "." + FFileExtMap.Names(i)) &&
            rtl::FileExists(rtl::ChangeFileExt(BoardPath, libraryExtension)))
            return libraryExtension;
    }
    return std::string();
}

// Loads the files into a second TIdfFile, so the sections and texts of this one stay as they are.
// A failed load counts as no placement.
bool TIdfFile::CheckForPlacementSection() const
{
    TIdfFile probe;
    probe.FBoardFile = FBoardFile;
    probe.FLibFile = FLibFile;
    return probe.LoadFiles(true) && probe.SectionCount(stPLACEMENT) > 0;
}

// Captions and patterns alternate between bars, and the leading bar of the later literals
// separates them from the entry before. The first entry combines the patterns that the others list
// singly.
std::string TIdfFile::SetBoardFileBrowseExt()
{
    return "IDF Board files (*.emn;*.brd;*.bdf;*.idb)|*.EMN;*.BRD;*.BDF;*.IDB"
           "|IDF Board Files(*.emn)|*.EMN"
           "|PCAD IDF Board Files(*.brd)|*.BRD"
           "|Allegro IDF Board Files(*.bdf)|*.BDF"
           "|IDF Board Files(*.idb)|*.IDB";
}

// Laid out like the board filter, so a new library kind belongs both in the combined first entry
// and in an entry of its own.
std::string TIdfFile::SetLibFileBrowseExt()
{
    return "IDF Library files (*.lib;*.ldf;*.emp;*.idl;*.pro)|*.LIB;*.LDF;*.EMP;*.IDL;*.PRO"
           "|IDF Library Files(*.emp)|*.EMP"
           "|PCAD IDF Library Files(*.pro)|*.Pro"
           "|IDF Library Files(*.lib)|*.LIB"
           "|Allegro IDF Library Files(*.ldf)|*.LDF"
           "|IDF Library Files(*.idl)|*.IDL";
}

void TIdfFile::SetBoardFileFields(const std::string& Path, const std::string& Dir, const std::string& Name,
                                  const std::string& ext)
{
    setFields(FBoardFile, Path, Dir, Name, ext);
}

void TIdfFile::SetLibraryFileFields(const std::string& Path, const std::string& Dir, const std::string& Name,
                                    const std::string& ext)
{
    setFields(FLibFile, Path, Dir, Name, ext);
}

// Runs on the loaded sections and warns per placement record, so an unknown board placed three
// times gives three warnings. A board is known if its name equals a neighbouring file's name or
// the board name in that file's header. Both sides are upper-cased to make the comparison ignore
// case.
void TIdfFile::warnOfUnknownPanelBoards()
{
    std::set<std::string> fileNames;
    std::vector<std::filesystem::path> boardFiles;
    std::error_code ec;
    // With the error code passed, a folder that cannot be opened yields no entries instead of
    // throwing; the placed boards then find no match and are warned about.
    for (const auto& entry : std::filesystem::directory_iterator(rtl::ToNativePath(FBoardFile.Directory), ec)) {
        const std::string extension = entry.path().extension().string();
        const bool boardExtension = std::any_of(std::begin(kBoardExtensions), std::end(kBoardExtensions),
                                                [&](const char* known) { return rtl::SameText(extension, known); });
        // The panel's own file is left out, so that it does not count as one of the boards it
        // places.
        if (!boardExtension || !entry.is_regular_file(ec) || rtl::SameText(entry.path().string(),
                                                                          rtl::ToNativePath(FBoardFile.Path).string()))
            continue;
        fileNames.insert(rtl::UpperCase(entry.path().stem().string()));
        boardFiles.push_back(entry.path());
    }
    std::set<std::string> headerNames;
    bool headersRead = false;
    for (const TSectionPtr& section : FSectionList) {
        if (!section || section->FType != stPLACEMENT)
            continue;
        for (int i = 0; i < section->Count(); ++i) {
            const TDataRec& placed = section->Items(i);
            if (placed.RefDesignator != apBOARD)
                continue;
            const std::string board = rtl::UpperCase(placed.PackageName.str());
            if (fileNames.count(board))
                continue;
            // Headers are read only when a name does not match a file name, and then once.
            if (!headersRead) {
                for (const auto& path : boardFiles)
                    headerNames.insert(rtl::UpperCase(boardNameInHeader(path)));
                headersRead = true;
            }
            if (!headerNames.count(board))
                FWarningLog.Add("Panel placement: no board file for the board " + placed.PackageName.str() +
                                " beside the panel");
        }
    }
}
