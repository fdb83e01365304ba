/*
 * Reads an IDF board file, prints the reader's four logs and, when a save path was given, writes
 * the board and library pair again. RunIdfCommand has parse fill an IdfOptions, loads everything
 * into one TIdfFile, and hands that same object to save, so the file must be read before it can be
 * written. Usage errors give 2, read or write failures and exceptions give 1.
 */
#include "IdfCommand.h"

#include <iostream>

#include "pcb_tools/idf/IdfFile.h"
#include "rtl/Exception.h"
#include "rtl/Paths.h"
#include "rtl/Strings.h"

namespace {

constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

// What parse fills in. The defaults stand when an option is not typed: version 3 in millimetres.
struct IdfOptions {
    std::string boardFile;
    std::string savePath;
    int version = 3;
    TUnitsType units = utMM;
    // Records that the option was typed, because "--version 3" leaves the same number as the
    // default and could not be told from it otherwise.
    bool versionGiven = false;
    bool unitsGiven = false;
};

constexpr int kSavePrecision = 4;  // decimals of written lengths, as exports write them by default

// Takes the board file first, then options in pairs of name and value. An unknown name, a value
// outside the accepted ones or an empty save path gives False. A repeated option overwrites the
// earlier value.
bool parse(const std::vector<std::string>& args, IdfOptions& options)
{
    if (args.empty() || args[0].empty() || args[0][0] == '-')
        return false;
    options.boardFile = args[0];
    for (size_t i = 1; i < args.size(); i += 2) {
        // An option without its value: for "a.emn --save" the size is 2 and i is 1, so i + 1 is
        // already past the end.
        if (i + 1 >= args.size())
            return false;
        const std::string& value = args[i + 1];
        if (args[i] == "--save" && !value.empty()) {
            options.savePath = value;
        } else if (args[i] == "--version" && (value == "2" || value == "3")) {
            options.version = value == "2" ? 2 : 3;
            options.versionGiven = true;
        } else if (args[i] == "--units" && (rtl::SameText(value, "mm") || rtl::SameText(value, "thou"))) {
            options.units = rtl::SameText(value, "mm") ? utMM : utTHOU;
            options.unitsGiven = true;
        } else {
            return false;
        }
    }
    // Version and units describe the written files, so they are refused without a save path:
    // "a.emn --units mm" returns False.
    return !options.savePath.empty() || (!options.versionGiven && !options.unitsGiven);
}

void printLog(const char* title, const rtl::TStringList& log)
{
    std::cout << title << " (" << log.Count() << (log.Count() == 1 ? " line" : " lines") << "):\n";
    for (const std::string& line : log)
        std::cout << "  " << line << '\n';
}

// The library extension paired with a board extension (".emn" gives ".emp"); empty when the
// extension is no board extension.
std::string pairedLibraryExtension(const TIdfFile& file, const std::string& boardExtension)
{
    // The map holds extensions without their dot, so one is put before both the name compared and
    // the value returned. The case of the typed extension does not matter.
    for (int i = 0; i < file.FFileExtMap.Count(); ++i)
        if (rtl::SameText(boardExtension, "." + file.FFileExtMap.Names(i)))
            return "." + file.FFileExtMap.ValueFromIndex(i);
    return std::string();
}

int save(TIdfFile& file, const IdfOptions& options)
{
    std::string path = options.savePath;
    std::string boardExtension = rtl::ExtractFileExt(path);
    // A path without an extension gets the .emn form, so "out" is written as "out.emn" and its
    // library's extension follows from the map.
    if (boardExtension.empty()) {
        boardExtension = ".emn";
        path += boardExtension;
    }
    const std::string libraryExtension = pairedLibraryExtension(file, boardExtension);
    if (libraryExtension.empty()) {
        std::cerr << "vantrel: \"" << boardExtension
                  << "\" is no IDF board extension (.emn, .brd, .bdf or .idb)\n";
        return kExitUsage;
    }
    if (!file.SaveIDFfiles(options.version, options.units, kSavePrecision, path, boardExtension, libraryExtension,
                           false)) {
        std::cerr << "vantrel: the IDF files were not saved\n";
        return kExitFailed;
    }
    std::cout << "Saved " << path << " and " << rtl::ChangeFileExt(path, libraryExtension) << '\n';
    return kExitOk;
}

}  // namespace

int RunIdfCommand(const std::vector<std::string>& args)
{
    IdfOptions options;
    if (!parse(args, options)) {
        std::cerr << "usage: vantrel idf BOARDFILE [--save PATH [--version 2|3] [--units mm|thou]]\n";
        return kExitUsage;
    }
    try {
        TIdfFile file;
        if (!file.IdfBoardFileExists(options.boardFile)) {
            std::cerr << "vantrel: no IDF board file " << options.boardFile
                      << " (with .emn, .brd, .bdf or .idb)\n";
            return kExitFailed;
        }
        // The result is tested only after the logs are printed, so a failed read still shows what
        // the reader noted.
        const bool loaded = file.OpenIDFfilesNoDialogue(options.boardFile);
        // The name given may be a library's or carry no extension: say which board file was read.
        if (!rtl::SameText(options.boardFile, file.FBoardFile.Path))
            std::cout << "Read the board file " << file.FBoardFile.Path << " for " << options.boardFile << '\n';
        printLog("Summary", file.FSummaryLog);
        printLog("Verify log", file.FVerifyLog);
        printLog("Warnings", file.FWarningLog);
        printLog("Errors", file.FErrorLog);
        if (!loaded) {
            std::cerr << "vantrel: " << file.FBoardFile.Path << " could not be read as an IDF board file\n";
            return kExitFailed;
        }
        return options.savePath.empty() ? kExitOk : save(file, options);
    } catch (const std::exception& e) {
        std::cerr << "vantrel: " << e.what() << '\n';
        return kExitFailed;
    }
}
