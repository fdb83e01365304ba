/*
 * Turns the section list into the text lines of an IDF library file, collected in FLibStrings. Two
 * entry points walk FSectionList in order and send each section to a writer by its type; they
 * differ in how much they write for body elements. The entry writers share writeLibraryEntry,
 * which frames heading and outline data between a section word and its .END_ line. Since lines are
 * only appended, the order of FSectionList is the order in the file.
 */
#include "pcb_tools/idf/IdfFile.h"
#include "pcb_tools/idf/IdfWords.h"
#include "pcb_tools/idf/detail/IdfText.h"
#include "rtl/Strings.h"

void TIdfFile::WriteLibraryFileData(int IDFVersion, int FloatPrecision, TUnitsType SaveUnits)
{
    // Each run starts from an empty list, so a second call replaces the earlier text and does not
    // add to it.
    FLibStrings.Clear();
    for (const TSectionPtr& s : FSectionList) {
        switch (s->FType) {
        case stHEADER: WriteLibraryHeader(*s, IDFVersion, FloatPrecision, SaveUnits); break;
        case stELECTRICAL:
        case stMECHANICAL:
        case stALTIUMBODYELEMENT: WriteLibraryEntrySection(*s, FloatPrecision, SaveUnits); break;
        case stSTEPMODEL: WriteStepModelSection(*s, IDFVersion, FloatPrecision, SaveUnits); break;
        // Section types without a case, such as board outlines, leave no lines in a library.
        default: break;
        }
    }
}

void TIdfFile::WriteLibraryFileDataExt(int IDFVersion, int FloatPrecision, TUnitsType SaveUnits)
{
    FLibStrings.Clear();
    for (const TSectionPtr& s : FSectionList) {
        switch (s->FType) {
        case stHEADER: WriteLibraryHeader(*s, IDFVersion, FloatPrecision, SaveUnits); break;
        case stELECTRICAL:
        case stMECHANICAL: WriteLibElecOrMechSection(*s, IDFVersion, FloatPrecision, SaveUnits); break;
        // This route writes a body element with the plain heading, without the offset, colour and
        // shape data that WriteLibraryFileData gives it.
        case stALTIUMBODYELEMENT: WriteAltiumBodiesSection(*s, IDFVersion, FloatPrecision, SaveUnits); break;
        case stSTEPMODEL: WriteStepModelSection(*s, IDFVersion, FloatPrecision, SaveUnits); break;
        default: break;
        }
    }
}

void TIdfFile::WriteLibraryHeader(const TSection& /*Section*/, int IDFVersion, int /*FloatPrecision*/,
                                  TUnitsType /*SaveUnits*/)
{
    FLibStrings.Add(".HEADER");
    // The version is a whole number with ".0" put after it: 3 gives "3.0".
    FLibStrings.Add("LIBRARY_FILE " + rtl::IntToStr(IDFVersion) + ".0 " + QuoteCsvField(FSource) + " " +
                    IdfDateStamp() + " " + idf_text::ReleaseField(FFileVersion));
    FLibStrings.Add(".END_HEADER");
}

void TIdfFile::WriteLibraryEntrySection(const TSection& Section, int FloatPrecision, TUnitsType SaveUnits)
{
    // Only body elements ask for the extended heading; electrical and mechanical entries end
    // theirs at the thickness.
    writeLibraryEntry(Section, FloatPrecision, SaveUnits, Section.FType == stALTIUMBODYELEMENT);
}

void TIdfFile::WriteLibElecOrMechSection(const TSection& Section, int /*IDFVersion*/, int FloatPrecision,
                                         TUnitsType SaveUnits)
{
    writeLibraryEntry(Section, FloatPrecision, SaveUnits, false);
}

void TIdfFile::WriteAltiumBodiesSection(const TSection& Section, int /*IDFVersion*/, int FloatPrecision,
                                        TUnitsType SaveUnits)
{
    writeLibraryEntry(Section, FloatPrecision, SaveUnits, false);
}

void TIdfFile::writeLibraryEntry(const TSection& Section, int FloatPrecision, TUnitsType SaveUnits, bool aBodyData)
{
    // A section with fewer than two elements is dropped whole, before the first line is added, so
    // no heading is left without data.
    if (Section.Count() < 2)
        return;
    const idf_text::LengthText length = idf_text::SectionLengths(*this, Section, SaveUnits, FloatPrecision);
    const std::string word = IdfWord(Section.FType);
    FLibStrings.Add("." + word);
    std::string heading = QuoteCsvField(Section.FName) + " " + QuoteCsvField(Section.FPartNumber) + " " +
                          IdfWord(SaveUnits) + " " + length(Section.FThickness);
    if (aBodyData) {
        // Offset and colour come as a pair, and the cylinder or sphere data, being optional, goes
        // last so that its absence shifts no other field.
        heading += " " + length(Section.FOffset) + " " + rtl::IntToStr(Section.FBodyColour);
        if (!Section.FCylOrSphereData.empty())
            heading += " " + Section.FCylOrSphereData;
    }
    FLibStrings.Add(heading);
    // The heading names SaveUnits, so the data is given both the section's own units and SaveUnits
    // to match it.
    AddSectionData(Section, FLibStrings, FloatPrecision, Section.FUnits, SaveUnits);
    FLibStrings.Add(".END_" + word);
}

// A step model has no outline loops: one heading line and one placement line make up the section,
// and there is no minimum element count.
void TIdfFile::WriteStepModelSection(const TSection& Section, int /*IDFVersion*/, int FloatPrecision,
                                     TUnitsType SaveUnits)
{
    using idf_text::General;
    const idf_text::LengthText length = idf_text::SectionLengths(*this, Section, SaveUnits, FloatPrecision);
    const std::string word = IdfWord(Section.FType);
    FLibStrings.Add("." + word);
    FLibStrings.Add(QuoteCsvField(Section.FName) + " " + QuoteCsvField(Section.FPartNumber) + " " +
                    IdfWord(SaveUnits) + " " + length(Section.FThickness));
    // Three offsets, then three rotations, each in X, Y, Z order. General takes just the number,
    // so neither SaveUnits nor FloatPrecision reaches this line.
    FLibStrings.Add(General(Section.FXoffset) + " " + General(Section.FYoffset) + " " + General(Section.FZOffset) +
                    " " + General(Section.FXRot) + " " + General(Section.FYRot) + " " + General(Section.FZRot));
    FLibStrings.Add(".END_" + word);
}
