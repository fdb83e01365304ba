/*
 * Reads preformatted text lines section by section and fills the file object with sections, header
 * fields, counters and logs. Run steps through the lines; scanFrom recognises a keyword, finds the
 * matching .END_ line and hands the range to the handler for that kind. The handlers read the
 * heading, keep name, part number, units and height in the scanner, and call tryBuild, which adds
 * the finished section to the file. Because those values persist, sections must be scanned in text
 * order. An error while building loses one section, whereas a missing end line or a short header
 * line ends the load.
 */
#include <cmath>
#include <exception>
#include <functional>

#include "pcb_tools/idf/IdfClock.h"
#include "pcb_tools/idf/IdfFile.h"
#include "pcb_tools/idf/IdfWords.h"
#include "pcb_tools/idf/detail/IdfText.h"
#include "rtl/Exception.h"
#include "rtl/Paths.h"
#include "rtl/Strings.h"

using idf_text::Fields;
using idf_text::LastStatusLine;

namespace {

// These kinds get their status line from takeEntryHeading, with the entry's name in it, so
// scanFrom does not write one.
bool isLibraryKind(TSectionType kind)
{
    return kind == stELECTRICAL || kind == stMECHANICAL || kind == stALTIUMBODYELEMENT || kind == stSTEPMODEL;
}

// The index counts from 0 and the text from 1: NOTES at index 4 gives "NOTES>Line:5".
std::string statusLine(const std::string& word, int index)
{
    return word + ">" + "Line:" + rtl::IntToStr(index + 1);
}

// A component height that is no number, or too small to matter, is read as "0".
std::string checkedHeight(const std::string& height)
{
    try {
        // The size is tested without its sign, and the text is returned as written: "-1.5" stays,
        // "0.00004" becomes "0".
        if (std::fabs(idf_text::ReadNumber(height)) >= 0.00005)
            return height;
    } catch (const rtl::EConvertError&) {
    }
    return "0";
}

// Scans one preformatted text. The heading values live for the whole text: a section that does not
// carry one in its own heading is built with the value most recently read.
class SectionScanner {
public:
    SectionScanner(TIdfFile& file, TSearchStringList& lines) : file_(file), lines_(lines) {}

    void Run()
    {
        int i = 0;
        while (i < lines_.Count())
            i = scanFrom(i);
    }

private:
    // Data lines run from dataStart to dataEnd, both counted from 0; dataEnd is the line before
    // the .END_ line, so an empty section has dataEnd below dataStart.
    struct Section {
        TSectionType kind;
        TOwnerType owner;
        TLayerType layer;
        int dataStart;
        int dataEnd;
    };
    // Reports an error raised while a section is built; called with the error's message.
    using ErrorReport = std::function<void(const std::string&)>;

    int scanFrom(int i);
    int findEnd(const std::string& word, int i);
    void header(int i);
    void boardNameLine(int i);
    void boardSection(TSectionType kind, int i, int end);
    void libraryEntry(TSectionType kind, int i, int end);
    void bodyElement(int i, int end);
    void stepModel(int i, int end);
    // Name, part number, units and height from a library entry's heading, and its status line.
    void takeEntryHeading(TSectionType kind, const Fields& heading, int i);
    // Builds the section and adds it to the file; an error loses this section alone.
    TSectionPtr tryBuild(const Section& s, const ErrorReport& report,
                         const std::function<void(TSection&)>& complete = {});
    void status(const std::string& line) { file_.FStatusLog.Add(line); }
    void error(const std::string& line) { file_.FErrorLog.Add(line); }
    void warning(const std::string& line) { file_.FWarningLog.Add(line); }
    void summary(const std::string& label, const std::string& value) { file_.FSummaryLog.AddTabbed({label, value}); }

    TIdfFile& file_;
    TSearchStringList& lines_;
    std::string name_;
    std::string partNumber_;
    std::string units_;
    std::string height_;
};

int SectionScanner::scanFrom(int i)
{
    const Fields keyword(lines_, i);
    // Fields are numbered from 1, and all dots are removed before the lookup, so .NOTES is found
    // as NOTES.
    const TSectionType kind = IdfWordValue<TSectionType>(RemoveAllSubstrings(keyword(1), "."));
    if (!IdfHasWord(kind))
        return i + 1;
    const std::string word = IdfWord(kind);
    if (!isLibraryKind(kind))
        status(statusLine(word, i));
    if (kind == stNONE)
        return i + 1;
    // The end is looked up before any handler runs, so an unfinished section adds nothing.
    const int end = findEnd(word, i);
    if (kind == stHEADER)
        header(i);
    else if (kind == stELECTRICAL || kind == stMECHANICAL)
        libraryEntry(kind, i, end);
    else if (kind == stALTIUMBODYELEMENT)
        bodyElement(i, end);
    else if (kind == stSTEPMODEL)
        stepModel(i, end);
    else
        boardSection(kind, i, end);
    return end + 1;
}

int SectionScanner::findEnd(const std::string& word, int i)
{
    const int end = lines_.FindAfter(".END_" + word, i);
    if (end <= 0)
        throw rtl::Exception("Section end not found! " + word + " section at line " +
                             rtl::IntToStr(i + 1) + " has no .END_" + word + " line");
    return end;
}

void SectionScanner::header(int i)
{
    const Fields line(lines_, i + 1);
    file_.SetDecimalSep();
    const TFileType type = IdfWordValue<TFileType>(line(1));
    if (type != ftBOARD_FILE && type != ftPANEL_FILE && type != ftLIBRARY_FILE)
        return;
    if (line.Count() < 5)
        throw rtl::Exception("The header line has " + rtl::IntToStr(line.Count()) +
                             " fields, 5 are needed : " + line.Joined());
    // Version text starting with 2 counts as 2, all other text as 3: "2.0" gives 2, and "4.0"
    // gives 3.
    const int version = line(2).starts_with("2") ? 2 : 3;
    // A library fills its own set of fields and returns before the board name line, so loading it
    // leaves the board's header data alone.
    if (type == ftLIBRARY_FILE) {
        file_.FLibFileVersion = version;
        file_.FIdfLibraryName = rtl::ExtractFileName(line(3));
        file_.FLibCreated = line(4);
        file_.FLibRelease = line(5);
        return;
    }
    file_.FBrdFileVersion = version;
    file_.FSource = line(3);
    file_.FCreated = file_.FBrdCreated = line(4);
    file_.FFileVersion = file_.FBrdRelease = line(5);
    boardNameLine(i + 2);
}

void SectionScanner::boardNameLine(int i)
{
    const Fields line(lines_, i);
    if (line.Count() <= 1)
        return;
    if (line.Count() != 2) {
        warning("The second line of the Board File Header section has an incorrect number of entries");
        warning("If the board name contains spaces, it should be enclosed in quotes");
    }
    // A board name written as a Windows path keeps its file-name part.
    name_ = rtl::ExtractFileName(line(1));
    file_.FIdfBoardName = name_;
    std::string units = line(2);
    const std::string upper = rtl::UpperCase(units);
    if (upper.find("MM") == std::string::npos && upper.find("THOU") == std::string::npos) {
        warning("The units defined in the Board File Header section are incorrect : " + units);
        warning("They can either be mm or thou");
        // An unquoted name with spaces pushes the units to the end: in My Board THOU field 2 is
        // Board, so the last field, THOU, is taken.
        units = line(line.Count());
        if (!rtl::SameText(units, "MM") && !rtl::SameText(units, "THOU"))
            units = "mm";
        warning("Defaulting to : " + units);
    }
    file_.FIdfBoardUnits = units_ = units;
    file_.CreateHeader(name_, utMETRE);

    // header has filled version, source and dates before this call, which the summary lines rely
    // on.
    summary("IDF Import Log ", IdfNowText());
    summary("Board File:    ", file_.FBoardFile.Path);
    summary("Lib File:      ", file_.FLibFile.Path);
    summary("Board Units:   ", file_.FIdfBoardUnits);
    summary("Board IDF Ver:", rtl::IntToStr(file_.FBrdFileVersion) + ".0");
    summary("Board Source:  ", file_.FSource);
    summary("Board Created: ", file_.FBrdCreated);
    summary("Board Release: ", file_.FBrdRelease);
    summary("Target Units: ", IdfWord(file_.FOutputUnits));
}

// Each case adjusts the range, owner and layer in s and the shared name_ and height_; the building
// is common to all and follows the switch.
void SectionScanner::boardSection(TSectionType kind, int i, int end)
{
    const Fields keyword(lines_, i);
    const Fields heading(lines_, i + 1);
    const bool v3 = file_.FBrdFileVersion != 2;
    // The default range skips the keyword and heading lines; kinds without a heading line move
    // dataStart back to i + 1.
    Section s{kind, otUNOWNED, ltTOP, i + 2, end - 1};
    // Only words that are there replace the defaults: owner UNOWNED, layer TOP.
    const auto readOwner = [&] {
        if (!v3)
            return;
        if (keyword.Count() >= 2)
            s.owner = IdfWordValue<TOwnerType>(keyword(2));
        else
            warning(LastStatusLine(file_) + " no owner on the keyword line, UNOWNED assumed");
    };
    const auto readLayer = [&](int field) {
        if (heading.Count() >= field)
            s.layer = IdfWordValue<TLayerType>(heading(field));
    };
    std::string what;  // the section in the error comment
    switch (kind) {
    case stBOARD_OUTLINE:
    case stPANEL_OUTLINE:
        readOwner();
        height_ = heading(1);
        what = kind == stBOARD_OUTLINE ? " creating Board Outline section : " + keyword.Joined()
                                       : std::string(" creating Panel Outline section");
        break;
    case stOTHER_OUTLINE:
        readOwner();
        // Outside version 2 the layer is field 3; without it the error is logged and the section
        // is still built on ltTOP.
        if (v3) {
            if (heading.Count() >= 3)
                readLayer(3);
            else
                error(LastStatusLine(file_) + " Other Outline missing Layer Data - assuming Top Layer" + " | " +
                      keyword.Joined());
        }
        // A single field is the height, not the name: 1.6 alone gives height 1.6 and the name
        // UnKnown.
        if (heading.Count() >= 2) {
            name_ = heading(1);
            height_ = heading(2);
        } else {
            name_ = "UnKnown";
            height_ = heading(1);
        }
        what = " creating Other Outline section : " + name_;
        break;
    case stROUTE_OUTLINE:
        if (v3) {
            readOwner();
            readLayer(1);
        } else {
            // In version 2 the points follow the keyword line directly, so there is no owner or
            // layer to read.
            s.dataStart = i + 1;
        }
        what = " creating Route Outline section";
        break;
    case stPLACE_OUTLINE:
        if (v3) {
            readOwner();
            readLayer(1);
            if (heading.Count() == 2) {
                height_ = heading(2);
            } else {
                // Set explicitly, because height_ would otherwise still hold the value of an
                // earlier section.
                height_ = "0";
                error(LastStatusLine(file_) + " No Height entry");
            }
        } else {
            s.dataStart = i + 1;
        }
        what = " creating Place Outline section";
        break;
    case stROUTE_KEEPOUT:
        readOwner();
        readLayer(1);
        what = " creating Route Keepout section";
        break;
    case stVIA_KEEPOUT:
        readOwner();
        s.dataStart = i + 1;
        what = " creating Via Keepout section";
        break;
    case stPLACE_KEEPOUT:
        // Both versions: a heading without the height gives an empty one.
        readOwner();
        readLayer(1);
        height_ = heading(2);
        what = " creating Place Keepout section";
        break;
    case stPLACE_REGION:
        readOwner();
        readLayer(1);
        // The counter belongs to the file and rises for each unnamed region, so their generated
        // names differ.
        name_ = heading.Count() >= 2 ? heading(2)
                                     : "Place_Region_" + rtl::IntToStr(++file_.FMissingPlaceRegionNameIndex);
        what = " creating Place Region section";
        break;
    case stDRILLED_HOLES:
        s.dataStart = i + 1;
        what = " creating Drilled Holes section";
        break;
    case stNOTES:
        s.dataStart = i + 1;
        what = " creatingr Notes section";
        break;
    case stPLACEMENT:
        // Placements have neither owner nor layer, so the outline defaults are replaced.
        s = {kind, otNONE, ltNONE, i + 1, end - 1};
        what = " creating Placement section";
        break;
    default: return;
    }
    // The last status line is the one scanFrom wrote for this section, so the report carries its
    // keyword and line number.
    const TSectionPtr built = tryBuild(s, [&](const std::string& message) {
        file_.ReportException(LastStatusLine(file_) + what, message);
    });
    if (!built)
        return;
    if (kind == stBOARD_OUTLINE || kind == stPANEL_OUTLINE) {
        // With several outlines the one built last sets the thickness.
        file_.FBoardThickness = built->FThickness;
    } else if (kind == stDRILLED_HOLES) {
        file_.FDrilledHolesInPCB = rtl::IntToStr(built->FNumDrilledHoles);
        summary("Drilled Holes: ", file_.FDrilledHolesInPCB);
    } else if (kind == stPLACEMENT) {
        file_.FPartsOnPCB = rtl::IntToStr(built->FNumPlaceMents);
        summary("Parts:         ", file_.FPartsOnPCB);
    }
}

void SectionScanner::takeEntryHeading(TSectionType kind, const Fields& heading, int i)
{
    name_ = heading(1);
    partNumber_ = heading(2);
    units_ = heading(3);
    // The caption needs name_, so the heading fields are stored first.
    status(statusLine(TIdfFile::LibraryEntryCaption(kind, name_), i));
    height_ = checkedHeight(heading(4));
}

void SectionScanner::libraryEntry(TSectionType kind, int i, int end)
{
    const Fields heading(lines_, i + 1);
    // A malformed entry is logged and skipped; scanning goes on behind its end line.
    if (heading.Count() != 4) {
        error("Library File Line: " + rtl::IntToStr(i) + " > Incorrect number of fields (should be 4 - there are " +
              rtl::IntToStr(heading.Count()) + ")");
        error(std::string(12, ' ') + heading.Joined());
        return;
    }
    takeEntryHeading(kind, heading, i);
    const std::string comment = "creating Library file entry for " + name_;
    const Section s{kind, otNONE, ltNONE, i + 2, end - 1};
    if (tryBuild(s, [&](const std::string& message) { file_.ReportException(comment, message); }))
        ++(kind == stELECTRICAL ? file_.FElecPartCount : file_.FMechPartCount);
}

void SectionScanner::bodyElement(int i, int end)
{
    const Fields heading(lines_, i + 1);
    // Headings that are too short are passed over without a log entry.
    if (heading.Count() < 6)
        return;
    takeEntryHeading(stALTIUMBODYELEMENT, heading, i);
    const std::string offset = heading(5);
    const std::string colour = heading(6);
    // The optional seventh field is read only when there are exactly seven.
    const std::string cylinderOrSphere = heading.Count() == 7 ? heading(7) : std::string();
    const std::string comment = "Exception creating Library file Altium Body element entry for " + name_;
    const Section s{stALTIUMBODYELEMENT, otNONE, ltNONE, i + 2, end - 1};
    const auto complete = [&](TSection& body) {
        // The unit factor is known only once the section is built, so the offset is converted
        // here: 10 with a factor of 0.001 is stored as 0.01.
        body.FOffset = idf_text::ReadNumber(offset) * body.FUnitFactor;
        body.FBodyColour = idf_text::ReadInteger(colour);
        body.FCylOrSphereData = cylinderOrSphere;
    };
    if (tryBuild(s, [&](const std::string& message) { file_.ReportErrors(comment + " | " + message); }, complete))
        ++file_.FAltiumBodyCount;
}

void SectionScanner::stepModel(int i, int end)
{
    const Fields heading(lines_, i + 1);
    if (heading.Count() < 4)
        return;
    takeEntryHeading(stSTEPMODEL, heading, i);
    const std::string comment = "Exception creating Library file Step Model element entry for " + name_;
    // The line after the heading holds the six placement values, which is why the data starts at i
    // + 3.
    const Fields placementLine(lines_, i + 2);
    const auto complete = [&](TSection& step) {
        // Offsets and rotations as written: never unit-converted.
        if (placementLine.Count() < 6)
            throw rtl::EConvertError("The placement line holds " + rtl::IntToStr(placementLine.Count()) +
                                     " of its six values : " + placementLine.Joined());
        double* const values[] = {&step.FXoffset, &step.FYoffset, &step.FZOffset,
                                  &step.FXRot,    &step.FYRot,    &step.FZRot};
        // The order of the array is the order in the text: field 1 goes to FXoffset and field 6 to
        // FZRot.
        for (int n = 0; n < 6; ++n)
            *values[n] = idf_text::ReadNumber(placementLine(n + 1));
    };
    const Section s{stSTEPMODEL, otNONE, ltNONE, i + 3, end - 1};
    if (tryBuild(s, [&](const std::string& message) { file_.ReportErrors(comment + " | " + message); }, complete))
        ++file_.FStepModelCount;
}

TSectionPtr SectionScanner::tryBuild(const Section& s, const ErrorReport& report,
                                     const std::function<void(TSection&)>& complete)
{
    try {
        TSectionPtr section = std::make_shared<TSection>(file_, s.kind, s.owner, s.layer, name_, partNumber_, units_,
                                                         height_, lines_, s.dataStart, s.dataEnd);
        if (complete)
            complete(*section);
        // Added only after complete has succeeded, so a section with half its values never enters
        // the list.
        file_.FSectionList.push_back(section);
        return section;
    } catch (const std::exception& e) {
        report(e.what());
        return nullptr;
    }
}

}  // namespace

// Appends to the sections and logs already there, without clearing them. Exceptions from a missing
// end line or a short header line reach the caller.
void TIdfFile::LoadSections(TSearchStringList& DataStrings)
{
    FStatusLog.Add("LoadSections");
    // The process-wide format settings are left alone: numbers are read with "." or ",".
    SectionScanner(*this, DataStrings).Run();
}
