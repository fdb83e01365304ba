/*
 * Turns board and library text, read from disk or handed over as lists, into the sections of
 * FSectionList. Both LoadFiles overloads fill FBoardStrings and FLibStrings, then PreFormatIdfData
 * rewrites the lines as quoted fields and checks the type word below the header, and LoadIdfData
 * parses the result. That order matters, because the section parser gets the text the first stage
 * has rewritten. Errors go to FErrorLog, and some of them also make the load return false;
 * doubtful placements only reach FWarningLog.
 */
#include <exception>
#include <set>
#include <string>
#include <utility>

#include "pcb_tools/idf/IdfFile.h"
#include "pcb_tools/idf/IdfWords.h"
#include "pcb_tools/idf/detail/IdfText.h"
#include "rtl/FormatSettings.h"
#include "rtl/Paths.h"
#include "rtl/Strings.h"

using idf_text::Fields;

namespace {

// Every line as comma-separated quoted fields, without blank lines and "#" comment lines. Built
// anew in one pass: deleting line by line would cost the square of the line count.
void normalise(TSearchStringList& text)
{
    TSearchStringList kept;
    for (const std::string& line : text) {
        TSearchStringList one;
        one.Add(line);
        // Each line gets a list of its own, so the count afterwards tells whether that line
        // survived; one that comes out without an entry is dropped by the test below.
        one.DelimitStrings();
        // A comment's first field begins with "#", right after its opening double quote.
        if (one.Count() == 1 && !(one[0].size() > 1 && one[0][1] == '#'))
            kept.Add(one[0]);
    }
    text.Clear();
    text.AddStrings(kept);
}

// The first field of the line after the first ".HEADER" line (the first line when there is none);
// empty when that line is missing.
std::string fileTypeWord(TSearchStringList& text)
{
    return Fields(text, text.FindFirst(".HEADER") + 1)(1);
}

// Placements the library cannot give a part for, and reference designators placed twice, are read
// but warned of: an importer would drop the one and mix up the other.
void warnOfPlacementFaults(const TSectionList& sections, bool libraryRead, TSearchStringList& warnings)
{
    // Keys are upper-cased pairs of package name and part number, so "dip8 lm358" matches "DIP8
    // LM358", but the right package with another part number still counts as missing. Only
    // electrical and mechanical entries qualify.
    std::set<std::pair<std::string, std::string>> parts;
    for (const auto& section : sections)
        if (section && (section->FType == stELECTRICAL || section->FType == stMECHANICAL))
            parts.emplace(rtl::UpperCase(section->FName), rtl::UpperCase(section->FPartNumber));
    // Shared by all placement sections, so a designator repeated in a second section is found too.
    std::set<std::string> designators;
    for (const auto& section : sections) {
        if (!section || section->FType != stPLACEMENT)
            continue;
        for (int i = 0; i < section->Count(); ++i) {
            const TDataRec& placed = section->Items(i);
            const std::string package = placed.PackageName.str();
            const std::string partNo = placed.PartNo.str();
            // Without a library every ordinary placement would be reported, hence the libraryRead
            // test. Placements on the board or panel itself are exempt.
            if (libraryRead && placed.RefDesignator != apBOARD && placed.RefDesignator != apPANEL &&
                !parts.count({rtl::UpperCase(package), rtl::UpperCase(partNo)}))
                warnings.Add("Placement " + placed.Designator + ": the part " + package + " " + partNo +
                             " is not in the library");
            // Only real designators are compared, since other kinds may repeat. The first use is
            // silent and each later one warns: three placements of R1 give two warnings.
            if (placed.RefDesignator == apDESIGNATOR && !designators.insert(rtl::UpperCase(placed.Designator)).second)
                warnings.Add("Placement " + placed.Designator + ": the reference designator is placed more than once");
        }
    }
}

void copyLines(const rtl::TStringList& from, TSearchStringList& to)
{
    // Cleared first so that a second load replaces the earlier text instead of adding to it.
    to.Clear();
    to.AddStrings(from);
}

}  // namespace

bool TIdfFile::LoadFiles(bool aIgnoreLibFile)
{
    FStatusLog.Add("LoadFiles");
    FBoardStrings.LoadFromFile(rtl::ToNativePath(FBoardFile.Path));
    if (!FLibFile.Path.empty() || !aIgnoreLibFile)
        FLibStrings.LoadFromFile(rtl::ToNativePath(FLibFile.Path));
    // The && stops before parsing when a check fails, so a rejected text adds no sections.
    return PreFormatIdfData(aIgnoreLibFile) && LoadIdfData();
}

bool TIdfFile::LoadFiles(const rtl::TStringList& BrdLst, const rtl::TStringList& LibLst)
{
    FStatusLog.Add("LoadFiles");
    copyLines(BrdLst, FBoardStrings);
    copyLines(LibLst, FLibStrings);
    // The library is always checked here, as this overload has no way to leave it out. The file
    // paths are not read, though error messages still quote them.
    return PreFormatIdfData(false) && LoadIdfData();
}

bool TIdfFile::PreFormatIdfData(bool aIgnoreLibFile)
{
    // Both halves run before their results are combined, so one load reports the errors of both
    // texts; joining the calls with && would hide the library's errors behind the board's.
    const bool board = preformatBoard();
    if (aIgnoreLibFile)
        return board;
    const bool library = preformatLibrary();
    return board && library;
}

bool TIdfFile::preformatBoard()
{
    bool result = true;
    // A text that normalising leaves without lines (blanks and comments only) is empty too.
    normalise(FBoardStrings);
    if (FBoardStrings.Empty()) {
        FErrorLog.Add("Board file : " + FBoardFile.Path + " is an empty file");
        result = false;
    } else if (const std::string type = fileTypeWord(FBoardStrings); !type.empty()) {
        // A missing type word is let through without an error and leaves FIsPanelFile as it was. A
        // wrong word fails the check and also sets the flag to false.
        if (!rtl::SameText(type, "BOARD_FILE") && !rtl::SameText(type, "PANEL_FILE")) {
            FErrorLog.Add(FBoardFile.Path + " is not a valid IDF Board or IDF Panel file.");
            result = false;
        }
        FIsPanelFile = rtl::SameText(type, "PANEL_FILE");
    }
    return result;
}

bool TIdfFile::preformatLibrary()
{
    bool result = true;
    normalise(FLibStrings);
    // More lenient than the board check: an empty library or one without a type word is logged but
    // still passes, and only a wrong word, such as BOARD_FILE, fails the load.
    if (FLibStrings.Empty()) {
        FErrorLog.Add("Library file : " + FLibFile.Path + " is an empty file");
    } else if (const std::string type = fileTypeWord(FLibStrings); type.empty()) {
        FErrorLog.Add(FLibFile.Path + " is not a valid library file" + " | " + "No Header data");
    } else if (!rtl::SameText(type, "LIBRARY_FILE")) {
        FErrorLog.Add(FLibFile.Path + " is not a valid library file.");
        result = false;
    }
    return result;
}

bool TIdfFile::boardTextHasPlacement()
{
    // Dots are removed before the lookup, so ".PLACEMENT" is compared as "PLACEMENT".
    for (int i = 0; i < FBoardStrings.Count(); ++i)
        if (IdfWordValue<TSectionType>(RemoveAllSubstrings(Fields(FBoardStrings, i)(1), ".")) == stPLACEMENT)
            return true;
    return false;
}

bool TIdfFile::LoadIdfData()
{
    try {
        LoadSections(FBoardStrings);
        LoadSections(FLibStrings);
        // Needs the sections of both texts, so it must follow both LoadSections calls.
        warnOfPlacementFaults(FSectionList, !FLibStrings.Empty(), FWarningLog);
        FSummaryLog.AddTabbed({"Elec Parts", rtl::IntToStr(FElecPartCount)});
        FSummaryLog.AddTabbed({"Mech Parts", rtl::IntToStr(FMechPartCount)});
        if (FAltiumBodyCount > 0)
            FSummaryLog.AddTabbed({"Altium Body Parts", rtl::IntToStr(FAltiumBodyCount)});
        if (FStepModelCount > 0)
            FSummaryLog.AddTabbed({"Step Models", rtl::IntToStr(FStepModelCount)});
        FVerifyLog.AddStrings(FSummaryLog);
        // Starts at 1, so the log of the first section is left out; with no sections or just one,
        // the loop does not run.
        for (size_t i = 1; i < FSectionList.size(); ++i) {
            FVerifyLog.Add(std::string(35, '-'));
            if (FSectionList[i]->FLog)
                FVerifyLog.AddStrings(*FSectionList[i]->FLog);
        }
        return true;
    } catch (const std::exception& e) {
        // Turns an exception into a log entry and a false result. Nothing is rolled back here, so
        // sections added before the throw can remain.
        ReportException(idf_text::LastStatusLine(*this), e.what());
        return false;
    }
}

void TIdfFile::SetDecimalSep()
{
    if (FIgnoreRegionalDecPoint) {
        FDecimalSepStr = "Dot - Regional Setting Ignored";
        return;
    }
    // Any other character is shown with a note: ";" becomes "; (Unknown)".
    const char separator = rtl::FormatSettings().DecimalSeparator;
    if (separator == '.')
        FDecimalSepStr = "Dot";
    else if (separator == ',')
        FDecimalSepStr = "Comma";
    else
        FDecimalSepStr = std::string(1, separator) + " (Unknown)";
}

void TIdfFile::ReportErrors(const std::string& aErrorDetail)
{
    FErrorLog.Add(aErrorDetail);
}

void TIdfFile::ReportException(const std::string& aComment, const std::string& aErrorDetail)
{
    FErrorLog.Add("Exception : " + aComment + " | " + aErrorDetail);
}

std::string TIdfFile::LibraryEntryCaption(TSectionType aSectionType, const std::string& aName)
{
    return "Library file : " + IdfWord(aSectionType) + " | Package Name: " + aName;
}
