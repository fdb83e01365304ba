/*
 * Builds a section from the preformatted lines of an IDF file. The constructor works out the unit
 * factor and the thickness first, then hands the line range to a SectionParser method chosen by
 * section kind. That method adds records and counts to the section and writes messages to the logs
 * of the file object. The report is written last, while FUnits still names the file's unit, and
 * only then does FUnits change to the output unit. FBrdFileVersion and FOutputUnits must therefore
 * be set before a section is constructed.
 */
#include <cmath>
#include <exception>

#include "pcb_tools/idf/IdfFile.h"
#include "pcb_tools/idf/IdfWords.h"
#include "pcb_tools/idf/detail/IdfText.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"

using idf_text::Fields;
using idf_text::LastStatusLine;
using idf_text::ReadInteger;
using idf_text::ReadNumber;

namespace {

// Factor from a file unit to metres; 0 for a unit the parser has no factor for.
double metresPerUnit(TUnitsType units)
{
    switch (units) {
    case utMM: return 0.001;
    case utTHOU: return 0.0000254;
    case utTNM: return 0.000000001;
    default: return 0.0;
    }
}

// Multiplied by metresPerUnit this gives the whole conversion: 100 thou is 0.00254 m, and times
// 1000 that is 2.54 mm. The default of 1.0 leaves lengths in metres.
double outputUnitsPerMetre(TUnitsType outputUnits)
{
    switch (outputUnits) {
    case utMM: return 1000.0;
    case utTHOU: return 1000000.0 / 25.4;
    case utINCH: return 1000.0 / 25.4;
    case utCM: return 100.0;
    default: return 1.0;
    }
}

bool isOutlineKind(TSectionType kind)
{
    // The range test relies on the order of TSectionType, so a kind inserted between these two
    // values is parsed as an outline as well.
    return (kind >= stBOARD_OUTLINE && kind <= stPLACE_REGION) || kind == stELECTRICAL || kind == stMECHANICAL ||
           kind == stALTIUMBODYELEMENT;
}

// Reads the records of one section; the section and the file object receive what it finds.
class SectionParser {
public:
    SectionParser(TIdfFile& file, TSection& section, const TSearchStringList& lines, double factor)
        : file_(file), section_(section), lines_(lines), factor_(factor), word_(IdfWord(section.FType))
    {
    }

    // False when the section ended early and gets no report.
    bool Outline(int first, int last);
    void DrilledHoles(int first, int last);
    void Notes(int first, int last);
    void Placement(int first, int last);
    void StepLines(int first, int last);

private:
    void addStatus(int index) { file_.FStatusLog.Add(word_ + ">" + " Line:" + rtl::IntToStr(index + 1)); }
    // The text is prefixed with LastStatusLine, so addStatus has to run first for the line being
    // read.
    void error(const std::string& text) { file_.FErrorLog.Add(LastStatusLine(file_) + text); }
    double length(const std::string& text) const { return ReadNumber(text) * factor_; }
    void pointRecord(const Fields& f, int index, int first);
    void makeArc(TDataRec& r, double angle, int index);

    TIdfFile& file_;
    TSection& section_;
    const TSearchStringList& lines_;
    double factor_;
    std::string word_;
};

bool SectionParser::Outline(int first, int last)
{
    for (int index = first; index <= last; ++index) {
        addStatus(index);
        const Fields f(lines_, index);
        // An empty line ends the section at once. Records read so far stay, but their loop labels
        // are not shifted and no report follows.
        if (f.Count() == 0) {
            error(" No outline data");
            return false;
        }
        if (rtl::SameText(f(1), "PROP")) {
            section_.FProperties->Add(f.Joined());
        } else if (f.Count() == 4) {
            pointRecord(f, index, first);
        } else {
            error(" incorrect number of fields (should be 4) | " + f.Joined() +
                  (section_.FType == stOTHER_OUTLINE ? " | " + section_.FName : std::string()));
        }
    }
    if (section_.Count() == 0) {
        error(" No items added to section : " + section_.FName);
        return true;
    }
    // Labels are shifted so that the first loop is 0: labels 1, 1, 2 become 0, 0, 1. The original
    // first label is kept for writing the file back.
    const int firstLabel = section_.Items(0).Loop;
    section_.FFirstLoopLabel = firstLabel;
    if (firstLabel != 0)
        for (int i = 0; i < section_.Count(); ++i)
            section_.Items(i).Loop -= firstLabel;
    // Counts loops from the last record's label, which relies on labels rising through the
    // section: a last label of 1 means two loops.
    section_.FNumLoops = section_.Items(section_.Count() - 1).Loop + 1;
    return true;
}

void SectionParser::pointRecord(const Fields& f, int index, int first)
{
    auto r = std::make_unique<TDataRec>();
    r->Loop = ReadInteger(f(1));
    r->X = length(f(2));
    r->Y = length(f(3));
    const double angle = ReadNumber(f(4));
    if (angle == 0.0) {
        r->RecType = rtLINE;
        // The record on the first line is a starting point and draws nothing, so it is not counted
        // as a line.
        if (index != first)
            ++section_.FNumLines;
    } else if (angle == 360.0) {
        // A circle takes two records: the one before holds the centre and this one a point on the
        // rim. With centre (0, 0) and point (3, 4) the radius is 5. Without an earlier record the
        // exception leaves the constructor, unlike a bad arc, which is caught below.
        if (section_.Count() == 0)
            throw rtl::Exception("A circle record needs its centre on the record before it");
        const TDataRec& centre = section_.Items(section_.Count() - 1);
        r->RecType = rtCIRCLE;
        r->Radius = DistanceXY(r->X, r->Y, centre.X, centre.Y);
        ++section_.FNumCircles;
    } else {
        try {
            // Runs before the arc is counted or added, so a failure drops this record and leaves
            // the section as it was.
            makeArc(*r, angle, index);
        } catch (const std::exception&) {
            error(" invalid arc definition | " + Fields(lines_, index - 1).Joined());
            return;
        }
        ++section_.FNumArcs;
    }
    section_.Add(std::move(r));
}

void SectionParser::makeArc(TDataRec& r, double angle, int index)
{
    // The start point comes from the preceding text line, not from the last stored record, so it
    // is scaled here again to match the end point in r.
    const Fields before(lines_, index - 1);
    const TDoublePoint start{length(before(2)), length(before(3))};
    const TDoublePoint end{r.X, r.Y};
    // Coinciding ends or a whole turn leave the centre undefined (a zero or infinite radius).
    if ((start.X == end.X && start.Y == end.Y) || std::fmod(angle, 360.0) == 0.0)
        throw rtl::Exception("The arc has no centre");
    TDoublePoint centre;
    ArcCentreFromEndPoints(start, end, centre, DegreesToRadians(angle));
    if (!std::isfinite(centre.X) || !std::isfinite(centre.Y))
        throw rtl::Exception("The arc has no centre");
    r.RecType = rtARC;
    // The sign is kept apart from the centre because the same ends and centre fit an arc in either
    // direction.
    r.Direction = static_cast<int8_t>(SignOfValue(angle));
    r.Xorig = centre.X;
    r.Yorig = centre.Y;
}

void SectionParser::DrilledHoles(int first, int last)
{
    const int version = file_.FBrdFileVersion;
    for (int index = first; index <= last; ++index) {
        addStatus(index);
        const Fields f(lines_, index);
        // Version 2 lines have five fields and version 3 lines seven, the extra two being hole
        // type and owner. With any other version every line is rejected.
        if (!((version == 2 && f.Count() == 5) || (version == 3 && f.Count() == 7))) {
            error(" incorrect number of fields | " + f.Joined());
            continue;
        }
        auto r = std::make_unique<TDataRec>();
        r->RecType = rtDRILLED_HOLE;
        r->AssocPart = apBOARD;
        // Hole type and owner set here stand for version 2, whose lines do not carry them.
        r->HoleType = htPIN;
        r->HoleOwner = otUNOWNED;
        // The file gives the diameter, so 0.8 is stored as a radius of 0.4.
        r->Radius = length(f(1)) / 2.0;
        r->X = length(f(2));
        r->Y = length(f(3));
        r->PlatingStyle = IdfWordValue<TPlatingStyle>(f(4));
        r->AssocPart = IdfWordValue<TAssocPart>(f(5));
        // A word outside the standard set is taken as a part's reference designator, so "U7" gives
        // apDESIGNATOR with the text kept.
        if (!IdfHasWord(r->AssocPart)) {
            r->AssocPart = apDESIGNATOR;
            r->Designator = f(5);
        }
        if (version == 3) {
            r->HoleType = IdfWordValue<THoleType>(f(6));
            if (!IdfHasWord(r->HoleType)) {
                r->HoleType = htOTHER;
                // UserHoleType holds 12 characters; a longer word is cut.
                r->UserHoleType = f(6);
            }
            r->HoleOwner = IdfWordValue<TOwnerType>(f(7));
        }
        ++section_.FNumDrilledHoles;
        section_.Add(std::move(r));
    }
    // Each hole counts as a loop of its own, although the Loop field of its record stays 0.
    section_.FNumLoops = section_.FNumDrilledHoles;
}

void SectionParser::Notes(int first, int last)
{
    for (int index = first; index <= last; ++index) {
        addStatus(index);
        const Fields f(lines_, index);
        if (f.Count() != 5) {
            error(" incorrect number of fields");
            continue;
        }
        auto r = std::make_unique<TDataRec>();
        r->RecType = rtNOTE;
        r->X = length(f(1));
        r->Y = length(f(2));
        // Text height and length are lengths too and need the same scaling as the position.
        r->TextHeight = length(f(3));
        r->TextLength = length(f(4));
        r->Designator = f(5);
        ++section_.FNumNotes;
        section_.Add(std::move(r));
    }
}

void SectionParser::Placement(int first, int last)
{
    const bool v2 = file_.FBrdFileVersion == 2;
    // Lines go in pairs; a last line without its partner is paired with the line after it.
    const int pairs = (last - first - 1) / 2 + 1;
    for (int pair = 0; pair < pairs; ++pair) {
        const int index = first + 2 * pair;
        addStatus(index);
        const Fields a(lines_, index);
        const Fields b(lines_, index + 1);
        const bool secondWrong = b.Count() != (v2 ? 5 : 6);
        // A bad pair is skipped whole, and the next pair still starts two lines on. When both
        // lines are wrong, the message names the second.
        if (a.Count() != 3 || secondWrong) {
            file_.FErrorLog.Add(std::string("Part Ommitted from Placement Section - incorrect number of fields in ") +
                                (secondWrong ? "second line:" : "first line:"));
            file_.FErrorLog.Add("Line 1: " + a.Joined());
            file_.FErrorLog.Add("Line 2: " + b.Joined());
            continue;
        }
        auto r = std::make_unique<TDataRec>();
        r->RecType = rtPLACEMENT;
        // Gets the same character replacement as a section's FName, so that package and geometry
        // names can be compared.
        r->PackageName = ReplaceInvalidPathChars(a(1));
        r->PartNo = a(2);
        r->RefDesignator = IdfWordValue<TAssocPart>(a(3));
        if (IdfHasWord(r->RefDesignator)) {
            // Stores the standard spelling of the word instead of the one in the file.
            r->Designator = IdfWord(r->RefDesignator);
        } else {
            r->RefDesignator = apDESIGNATOR;
            r->Designator = a(3);
        }
        r->X = length(b(1));
        r->Y = length(b(2));
        const int next = v2 ? 3 : 4;  // the field after the mounting offset, which 2.0 does not have
        r->Offset = v2 ? 0.0 : length(b(3));
        // Rotation is an angle and must not be multiplied by the unit factor. It is field 3 in
        // version 2 and field 4 otherwise, with side and status following.
        r->Rotation = ReadNumber(b(next));
        r->Side = IdfWordValue<TLayerType>(b(next + 1));
        r->Status = IdfWordValue<TOwnerType>(b(next + 2));
        ++section_.FNumPlaceMents;
        section_.Add(std::move(r));
    }
}

void SectionParser::StepLines(int first, int last)
{
    for (int index = first; index <= last; ++index) {
        addStatus(index);
        auto r = std::make_unique<TDataRec>();
        r->RecType = rtSTEPLINE;
        // The raw line is kept without splitting it into fields.
        r->Designator = lines_[index];
        section_.Add(std::move(r));
    }
}

}  // namespace

TSection::TSection(TIdfFile& IDFParent, TSectionType SectionType, TOwnerType Owner, TLayerType LayerType,
                   const std::string& Name, const std::string& PartNumber, const std::string& Units,
                   const std::string& aThickness, const TSearchStringList& DataStrings, int DataStart, int DataEnd)
    : FType(SectionType), FOwner(Owner), FName(ReplaceInvalidPathChars(Name)), FPartNumber(PartNumber),
      FLayerType(LayerType), FLog(std::make_unique<TSearchStringList>()),
      FProperties(std::make_unique<TSearchStringList>())
{
    FUnits = IdfWordValue<TUnitsType>(Units);
    double factor = metresPerUnit(FUnits);
    if (factor == 0.0) {
        // The factor stays 1, so the lengths are taken as metres; the warning says so.
        IDFParent.FWarningLog.Add(IdfWord(FType) + " section \"" + FName + "\": units \"" + Units +
                                  "\" are not MM, THOU or TNM, lengths are read as metres");
        factor = 1.0;
        FUnits = utNONE;
    }
    FUnitFactor = factor * outputUnitsPerMetre(IDFParent.FOutputUnits);
    // An empty thickness leaves FThickness at 0, which the outline check below then treats like a
    // written zero.
    if (!aThickness.empty())
        FThickness = ReadNumber(aThickness) * FUnitFactor;

    SectionParser parser(IDFParent, *this, DataStrings, FUnitFactor);
    if (isOutlineKind(FType)) {
        const std::string lastStatus = LastStatusLine(IDFParent);
        // Every length is converted by now, so the section holds the output unit even when it ends early.
        if (DataEnd <= DataStart) {
            IDFParent.FWarningLog.Add(lastStatus + " No outline data");
            FUnits = IDFParent.FOutputUnits;
            return;
        }
        if (CompareWithTolerance(FThickness, 0.0, 0.0000001) == 0) {
            if (FType == stPLACE_OUTLINE) {
                IDFParent.FVerifyLog.Add(lastStatus + " thickness is zero, no height restriction");
                FThickness = 0.0;
            } else if (FType == stPLACE_KEEPOUT || FType == stPLACE_REGION) {
                IDFParent.FVerifyLog.Add(lastStatus + " thickness is zero, applies to all Parts");
                // A tiny height stands in for zero, so the region still has a thickness above
                // zero.
                FThickness = 0.00001;
            } else if (FType == stBOARD_OUTLINE || FType == stPANEL_OUTLINE || FType == stOTHER_OUTLINE ||
                       FType == stELECTRICAL || FType == stMECHANICAL) {
                IDFParent.FWarningLog.Add(lastStatus + " thickness is zero");
            }
        }
        if (!parser.Outline(DataStart, DataEnd)) {
            FUnits = IDFParent.FOutputUnits;
            return;
        }
    } else if (FType == stDRILLED_HOLES) {
        parser.DrilledHoles(DataStart, DataEnd);
    } else if (FType == stNOTES) {
        parser.Notes(DataStart, DataEnd);
    } else if (FType == stPLACEMENT) {
        parser.Placement(DataStart, DataEnd);
    } else if (FType == stSTEPMODEL) {
        parser.StepLines(DataStart, DataEnd);
    }
    writeReport(IDFParent);
    FUnits = IDFParent.FOutputUnits;
}
