/*
 * Turns the loaded sections into the text lines of a board file, collected in FBoardStrings. Two
 * drivers share the section writers: WriteBoardFileDataExt puts the sections in a fixed order,
 * while WriteBoardFileData keeps list order and an older form of some lines. Lengths pass through
 * a converter to the units being saved, and the IDF version decides which fields a line carries.
 * Writing the header also replaces FLibStrings, so the board text has to be produced before the
 * library text.
 */
#include "pcb_tools/idf/IdfFile.h"
#include "pcb_tools/idf/IdfWords.h"
#include "pcb_tools/idf/detail/IdfText.h"
#include "rtl/Strings.h"

using idf_text::Fixed;
using idf_text::WordOr;

namespace {

// The reader's own defaults, written where a value has no word.
constexpr const char* kDefaultOwner = "UNOWNED";
constexpr const char* kDefaultLayer = "TOP";

// List order decides, not the order of the kinds: given board and panel outline, whichever section
// stands first in the list is returned. The result points into the list itself, so it holds only
// while the list is unchanged; null means no section matched.
const TSectionPtr* firstOfKinds(const TSectionList& sections, std::initializer_list<TSectionType> kinds)
{
    for (const TSectionPtr& s : sections)
        for (const TSectionType kind : kinds)
            if (s->FType == kind)
                return &s;
    return nullptr;
}

// The angle field of a point record.
std::string angleText(const TSection& section, int index, int precision)
{
    const TDataRec& r = section.Items(index);
    switch (r.RecType) {
    case rtLINE: return Fixed(0.0, precision);
    case rtCIRCLE: return Fixed(360.0, precision);
    case rtARC: {
        // An arc with no point before it can only start a loop: it is written as a start point.
        if (index == 0)
            return Fixed(0.0, precision);
        // An arc record holds its centre and its end point only; the start is the point of the
        // record before it, so the records must stay in order.
        const TDataRec& previous = section.Items(index - 1);
        return Fixed(ArcIncludedAngle({previous.X, previous.Y}, {r.Xorig, r.Yorig}, {r.X, r.Y}, r.Direction),
                     precision);
    }
    // Other record types give an empty field, which leaves the point line ending in the blank
    // after Y.
    default: return std::string();
    }
}

}  // namespace

// Appends to both lists without clearing them, so a caller reusing a list gets the new text after
// the old. The board pass runs first because its header step assigns FLibStrings and would wipe
// out library lines written earlier.
void TIdfFile::SaveIdfToLists(int IDFVersion, TUnitsType SaveUnits, int FloatPrecision, rtl::TStringList& BrdList,
                              rtl::TStringList& LibList)
{
    FBoardStrings.Clear();
    WriteBoardFileDataExt(IDFVersion, FloatPrecision, SaveUnits);
    BrdList.AddStrings(FBoardStrings);
    WriteLibraryFileData(IDFVersion, FloatPrecision, SaveUnits);
    LibList.AddStrings(FLibStrings);
}

// Header, board or panel outline, drilled holes and placement are each written once, from the
// first matching section; later duplicates are left out. Other outlines and notes are all written,
// in list order, between the holes and the placement.
void TIdfFile::WriteBoardFileDataExt(int IDFVersion, int FloatPrecision, TUnitsType SaveUnits)
{
    FBoardStrings.Clear();
    if (const TSectionPtr* header = firstOfKinds(FSectionList, {stHEADER}))
        WriteBoardHeader(**header, IDFVersion, FloatPrecision, SaveUnits);
    if (const TSectionPtr* outline = firstOfKinds(FSectionList, {stBOARD_OUTLINE, stPANEL_OUTLINE}))
        WriteOutlines(**outline, IDFVersion, FloatPrecision, SaveUnits);
    if (const TSectionPtr* holes = firstOfKinds(FSectionList, {stDRILLED_HOLES}))
        WriteDrilledHoles(**holes, IDFVersion, FloatPrecision, SaveUnits);
    for (const TSectionPtr& s : FSectionList) {
        // A range test on the enum: the section kinds from stOTHER_OUTLINE to stPLACE_REGION must
        // stay contiguous in TSectionType, or a reordered kind drops out of the file.
        if (s->FType >= stOTHER_OUTLINE && s->FType <= stPLACE_REGION)
            WriteOutlines(*s, IDFVersion, FloatPrecision, SaveUnits);
        else if (s->FType == stNOTES)
            WriteNotes(*s, IDFVersion, FloatPrecision, SaveUnits);
    }
    if (const TSectionPtr* placement = firstOfKinds(FSectionList, {stPLACEMENT}))
        WritePlacement(**placement, IDFVersion, FloatPrecision, SaveUnits);
}

// Every section is written where it stands in the list, duplicates included. The header says
// BOARD_FILE even for a panel, and the placement uses its older form.
void TIdfFile::WriteBoardFileData(int IDFVersion, int FloatPrecision, TUnitsType SaveUnits)
{
    FBoardStrings.Clear();
    for (const TSectionPtr& s : FSectionList) {
        switch (s->FType) {
        case stHEADER: writeBoardHeaderLines(*s, IDFVersion, SaveUnits, false); break;
        case stDRILLED_HOLES: WriteDrilledHoles(*s, IDFVersion, FloatPrecision, SaveUnits); break;
        case stNOTES: WriteNotes(*s, IDFVersion, FloatPrecision, SaveUnits); break;
        case stPLACEMENT: writePlacementSection(*s, IDFVersion, FloatPrecision, SaveUnits, true); break;
        // A place region needs three records here, against two when it is written through
        // WriteOutlines.
        case stPLACE_REGION: writeOutlineSection(*s, IDFVersion, FloatPrecision, SaveUnits, 3); break;
        // Kinds that are not outlines may land here too; writeOutlineSection returns without
        // output for them.
        default: writeOutlineSection(*s, IDFVersion, FloatPrecision, SaveUnits, 2); break;
        }
    }
}

void TIdfFile::WriteBoardHeader(const TSection& Section, int IDFVersion, int /*FloatPrecision*/, TUnitsType SaveUnits)
{
    writeBoardHeaderLines(Section, IDFVersion, SaveUnits, true);
}

void TIdfFile::writeBoardHeaderLines(const TSection& Section, int IDFVersion, TUnitsType SaveUnits, bool aPanelWord)
{
    const std::string word = IdfWord(Section.FType);
    FBoardStrings.Add("." + word);
    // The panel word needs both the caller's consent and a panel file. The version is written with
    // a fixed ".0", so version 3 gives "BOARD_FILE 3.0 ".
    FBoardStrings.Add(std::string(aPanelWord && FIsPanelFile ? "PANEL_FILE " : "BOARD_FILE ") +
                      rtl::IntToStr(IDFVersion) + ".0 " + QuoteCsvField(FSource) + " " + IdfDateStamp() + " " +
                      idf_text::ReleaseField(FFileVersion));
    FBoardStrings.Add(QuoteCsvField(Section.FName) + " " + IdfWord(SaveUnits));
    FBoardStrings.Add(".END_" + word);
    // Copies all lines collected so far, not just these four, so the library text starts with a
    // bare header only if the header is the first section written.
    FLibStrings = FBoardStrings;
}

void TIdfFile::WriteOutlines(const TSection& Section, int IDFVersion, int FloatPrecision, TUnitsType SaveUnits)
{
    writeOutlineSection(Section, IDFVersion, FloatPrecision, SaveUnits, 2);
}

// Writes keyword, heading, points and end keyword. A section with fewer than aMinimumRecords
// records, or of a kind outside the outline range, leaves no trace in the output and no message.
void TIdfFile::writeOutlineSection(const TSection& Section, int IDFVersion, int FloatPrecision, TUnitsType SaveUnits,
                                   int aMinimumRecords)
{
    const TSectionType kind = Section.FType;
    if (kind < stBOARD_OUTLINE || kind > stPLACE_REGION || Section.Count() < aMinimumRecords)
        return;
    const idf_text::LengthText length = idf_text::SectionLengths(*this, Section, SaveUnits, FloatPrecision);
    const bool v3 = IDFVersion >= 3;
    const std::string word = IdfWord(kind);
    const std::string owner = " " + WordOr(Section.FOwner, kDefaultOwner);
    const std::string layer = WordOr(Section.FLayerType, kDefaultLayer);
    const std::string thickness = length(Section.FThickness);

    std::string keyword = "." + word;
    // Board and panel outlines carry their owner from version 2 on, the other kinds from version
    // 3. At version 2 a route outline's keyword therefore stands alone.
    if (kind == stBOARD_OUTLINE || kind == stPANEL_OUTLINE ? IDFVersion >= 2 : v3)
        keyword += owner;
    FBoardStrings.Add(keyword);
    switch (kind) {
    case stBOARD_OUTLINE:
    case stPANEL_OUTLINE: FBoardStrings.Add(thickness); break;
    case stOTHER_OUTLINE:
        FBoardStrings.Add(QuoteCsvField(Section.FName) + " " + thickness + (v3 ? " " + layer : std::string()));
        break;
    case stROUTE_OUTLINE:
        if (v3)
            FBoardStrings.Add(layer);
        break;
    // Keepouts and regions state their layer at every version, unlike the route and place
    // outlines, which do so from version 3.
    case stROUTE_KEEPOUT: FBoardStrings.Add(layer); break;
    case stPLACE_OUTLINE:
        if (v3)
            FBoardStrings.Add(layer + " " + thickness);
        break;
    case stPLACE_KEEPOUT: FBoardStrings.Add(layer + " " + thickness); break;
    case stPLACE_REGION: FBoardStrings.Add(layer + " " + QuoteCsvField(Section.FName)); break;
    default: break;  // a via keepout has no heading
    }
    AddSectionData(Section, FBoardStrings, FloatPrecision, Section.FUnits, SaveUnits);
    FBoardStrings.Add(".END_" + word);
}

void TIdfFile::AddSectionData(const TSection& ThisSection, TSearchStringList& TargetStrings, int FloatPrecision,
                              TUnitsType SourceUnits, TUnitsType SaveUnits)
{
    const idf_text::LengthText length(SourceUnits, SaveUnits, FloatPrecision);
    for (int i = 0; i < ThisSection.Count(); ++i) {
        const TDataRec& r = ThisSection.Items(i);
        // Loop is an index relative to the section's first label: with FFirstLoopLabel 1, loop 0
        // is written as 1 and loop 2 as 3.
        TargetStrings.Add(rtl::IntToStr(r.Loop + ThisSection.FFirstLoopLabel) + " " + length(r.X) + " " + length(r.Y) + " " +
                          angleText(ThisSection, i, FloatPrecision));
    }
}

void TIdfFile::WriteDrilledHoles(const TSection& Section, int IDFVersion, int FloatPrecision, TUnitsType SaveUnits)
{
    // An empty section writes nothing at all, not even its keywords.
    if (Section.Count() == 0)
        return;
    const idf_text::LengthText length = idf_text::SectionLengths(*this, Section, SaveUnits, FloatPrecision);
    FBoardStrings.Add(".DRILLED_HOLES");
    for (int i = 0; i < Section.Count(); ++i) {
        const TDataRec& r = Section.Items(i);
        // The record holds a radius but the line takes a diameter, so a radius of 0.5 goes out as
        // 1.0 before unit conversion. A hole tied to a component shows that component's designator
        // in place of an associated-part word.
        std::string line = length(2.0 * r.Radius) + " " + length(r.X) + " " + length(r.Y) + " " +
                           WordOr(r.PlatingStyle, "NONE") + " " +
                           (r.AssocPart == apDESIGNATOR ? r.Designator : WordOr(r.AssocPart, "BOARD")) + " ";
        // A version 2 line ends with the blank after the associated part.
        if (IDFVersion >= 3)
            line += WordOr(r.HoleType, "PIN") + " " + WordOr(r.HoleOwner, kDefaultOwner);
        FBoardStrings.Add(line);
    }
    FBoardStrings.Add(".END_DRILLED_HOLES");
}

void TIdfFile::WritePlacement(TSection& Section, int IDFVersion, int FloatPrecision, TUnitsType SaveUnits)
{
    writePlacementSection(Section, IDFVersion, FloatPrecision, SaveUnits, false);
}

// Section is not const because missing values are filled in on the records themselves: after a
// write, the loaded data keeps the default side, status and part number.
void TIdfFile::writePlacementSection(TSection& Section, int IDFVersion, int FloatPrecision, TUnitsType SaveUnits,
                                     bool aOlderForm)
{
    if (Section.Count() == 0)
        return;
    const idf_text::LengthText length = idf_text::SectionLengths(*this, Section, SaveUnits, FloatPrecision);
    FBoardStrings.Add(".PLACEMENT");
    int droppedOffsets = 0;
    for (int i = 0; i < Section.Count(); ++i) {
        TDataRec& r = Section.Items(i);
        if (!IdfHasWord(r.Side) || r.Side == ltNONE)
            r.Side = ltTOP;
        // Runs before the status is written, so the fallback word further down is reached only by
        // a status other than otNONE that has no word.
        if (r.Status == otNONE)
            r.Status = otPLACED;
        if (r.PartNo.empty())
            r.PartNo = "Unknown";
        // The swapped order of package and part number applies to the newer form alone; the older
        // form puts the package first whatever the flag says.
        const bool partNumberFirst = fExchangePackageNameAndPartType && !aOlderForm;
        const std::string package = QuoteCsvField(r.PackageName.str());
        const std::string partNo = QuoteCsvField(r.PartNo.str());
        FBoardStrings.Add((partNumberFirst ? partNo + " " + package : package + " " + partNo) + " " +
                          QuoteCsvField(r.Designator));
        std::string second = length(r.X) + " " + length(r.Y);
        // Before version 3 the line has no offset field. Only non-zero offsets count as lost, and
        // they are reported in one warning after the section instead of one per part.
        if (IDFVersion >= 3)
            second += " " + length(r.Offset);
        else if (r.Offset != 0.0)
            ++droppedOffsets;
        second += (aOlderForm ? "  " : " ") + Fixed(r.Rotation, FloatPrecision) + " " + IdfWord(r.Side) + " " +
                  WordOr(r.Status, aOlderForm ? "UNPLACED" : "PLACED");
        FBoardStrings.Add(second);
    }
    FBoardStrings.Add(".END_PLACEMENT");
    if (droppedOffsets > 0)
        FWarningLog.Add("IDF version " + rtl::IntToStr(IDFVersion) + " has no placement offsets: " +
                        rtl::IntToStr(droppedOffsets) + " placement(s) written without their z offset");
}

void TIdfFile::WriteNotes(const TSection& Section, int IDFVersion, int FloatPrecision, TUnitsType SaveUnits)
{
    // Notes are written from version 3 on; for earlier versions they are left out without a
    // warning.
    if (IDFVersion < 3 || Section.Count() == 0)
        return;
    const idf_text::LengthText length = idf_text::SectionLengths(*this, Section, SaveUnits, FloatPrecision);
    const std::string word = IdfWord(Section.FType);
    FBoardStrings.Add("." + word);
    for (int i = 0; i < Section.Count(); ++i) {
        const TDataRec& r = Section.Items(i);
        FBoardStrings.Add(length(r.X) + " " + length(r.Y) + " " + length(r.TextHeight) + " " +
                          length(r.TextLength) + " " + QuoteCsvField(r.Designator));
    }
    FBoardStrings.Add(".END_" + word);
}
