/*
 * Keeps extra data in NOTES sections that carry an identifier in record 0 and the payload in the
 * records after it. The writers supply the identifier either as the first string of a list or as
 * the section name, which CreateSectionFromOutlineList turns into a leading text. The readers walk
 * FSectionList, choose a block by the text of record 0 and start decoding at record 1. SketchText
 * entries go through DecodeRefDesData, which splits a record's text at its bars; the other blocks
 * come back as lines of text.
 */
#include <vector>

#include "pcb_tools/idf/IdfFile.h"
#include "pcb_tools/idf/detail/IdfText.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"

namespace {

const char* const kSketchTextId = "SketchText";

std::unique_ptr<TDataRec> noteRecord(const std::string& aText)
{
    auto note = std::make_unique<TDataRec>();
    note->RecType = rtNOTE;
    note->Designator = aText;
    return note;
}

// The fields of a "|"-separated text, each ended by its "|"; a last field without one is kept only
// when aKeepUnterminated is set.
std::vector<std::string> barFields(const std::string& aText, bool aKeepUnterminated)
{
    std::vector<std::string> fields;
    size_t start = 0;
    for (size_t bar = aText.find('|'); bar != std::string::npos; bar = aText.find('|', start)) {
        fields.push_back(aText.substr(start, bar - start));
        start = bar + 1;
    }
    // When the text ends in a bar, start equals its size and no empty field is added: "a|b|" gives
    // a and b either way, while "a|b" gives b only with the flag.
    if (aKeepUnterminated && start < aText.size())
        fields.push_back(aText.substr(start));
    return fields;
}

bool needsQuotes(const std::string& aField)
{
    // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative there and
    // pass for a control character.
    for (const char c : aField)
        if (static_cast<unsigned char>(c) <= ' ' || c == '"' || c == 0x7F)
            return true;
    return false;
}

// Doubles inner quotes, so x"y becomes "x""y" and the closing quote can be told from one inside
// the text.
std::string quoted(const std::string& aField)
{
    std::string out = "\"";
    for (const char c : aField) {
        out += c;
        if (c == '"')
            out += '"';
    }
    return out + "\"";
}

// The side's SketchText entries of a block as text elements; aWithLength keeps each note's length
// in the element's radius. The count of texts added.
int addRefDesTexts(TIdfFile& aFile, const TSection& aBlock, bool aTop, bool aWithLength,
                   TBoardOutlineObjectList& aList)
{
    int added = 0;
    // Record 0 is the block's identifier, so the entries start at 1.
    for (int i = 1; i < aBlock.Count(); ++i) {
        const TDataRec& note = aBlock.Items(i);
        // Declared afresh for each note: DecodeRefDesData leaves the justification alone when an
        // entry has no sixth field, and the previous note's value would otherwise carry over.
        std::string text;
        std::string font;
        std::string justification;
        double rotation = 0.0;
        bool top = true;
        if (!aFile.DecodeRefDesData(note.Designator, text, font, rotation, top, justification) || top != aTop)
            continue;
        TOutlineObject& e = *aList.Get(aList.AddText(note.X, note.Y, rotation, note.TextHeight, font, text, false,
                                                     false, false));
        e.DecodeJustificationStr(justification);
        if (aWithLength)
            e.FRad = note.TextLength;
        ++added;
    }
    return added;
}

}  // namespace

// Appends one note per string, with the text in Designator. Returns false and leaves the section
// as it was if it is not a NOTES section or the list is empty. It adds no identifier itself; the
// caller has to pass that as the first string.
bool TIdfFile::AddStringListLinesToCommentInNotesSection(TSection& Section, const rtl::TStringList& aList)
{
    if (Section.FType != stNOTES || aList.Count() == 0)
        return false;
    Section.FName.clear();
    for (int i = 0; i < aList.Count(); ++i)
        Section.Add(noteRecord(aList[i]));
    return true;
}

// Puts aId in front of the lines, so it lands in record 0 where GetIdFromNotesSection looks. The
// list therefore holds at least one string and the result of the add needs no check. Returns the
// new section's index in FSectionList.
int TIdfFile::CreateNotesSectionFromStringList(const std::string& aId, const rtl::TStringList& aList)
{
    TSectionPtr section = TSection::CreateNew();
    section->FType = stNOTES;
    section->FName.clear();
    rtl::TStringList lines;
    lines.Add(aId);
    lines.AddStrings(aList);
    AddStringListLinesToCommentInNotesSection(*section, lines);
    FSectionList.push_back(section);
    return static_cast<int>(FSectionList.size()) - 1;
}

void TIdfFile::NotesSectionFromStringList(const std::string& aSectionId, double aXbl, double aYbl,
                                          double aTextHeight, double aTextSpacing,
                                          const rtl::TStringList& aNotesList)
{
    TBoardOutlineObjectList texts;
    for (int i = 0; i < aNotesList.Count(); ++i)
        texts.AddText(aXbl, aYbl + i * (aTextHeight + aTextSpacing), 0.0, 0.0, std::string(), aNotesList[i], false,
                      false, false);
    if (texts.Count() > 0)
        CreateSectionFromOutlineList(stNOTES, aSectionId, FOutputUnits, texts, 0.0, ltTOP, std::string());
}

// Both sides share one block, since DecodeRefDesData tells them apart by the side field of an
// entry. The section is made even when neither list has a text, and then holds just its
// identifier.
void TIdfFile::AddSketchTextDataToIdfExt(const std::string& /*aId*/, TBoardOutlineObjectList& aTopObjectList,
                                         TBoardOutlineObjectList& aBotObjectList)
{
    TBoardOutlineObjectList entries;
    entries.fListName = kSketchTextId;
    // Becomes the section's thickness; the bottom list's value counts only when the top list is
    // empty.
    entries.fBodyHeight = aTopObjectList.Count() > 0 ? aTopObjectList.fBodyHeight : aBotObjectList.fBodyHeight;
    for (TBoardOutlineObjectList* side : {&aTopObjectList, &aBotObjectList})
        for (const TOutlineObjectPtr& e : *side)
            if (e->FElement == etText)
                entries.AddTextObjectToListAsIdfSketchText(*e);
    CreateSectionFromOutlineList(stNOTES, kSketchTextId, utMETRE, entries, entries.fBodyHeight, ltTOP,
                                 std::string());
}

void TIdfFile::AddAltiumSketchTextDataToIdfFromLists(const std::string& aId,
                                                     const TBoardOutlineObjectList::TGroupSet& aLists)
{
    // Copies, so that the caller's elements are not given a font name.
    const auto joinFirstGroupNamed = [&aLists](const char* aWord, TBoardOutlineObjectList& aJoined) {
        // The first non-empty group whose first list has the word in its name supplies the side;
        // later matches are ignored.
        for (const auto& group : aLists) {
            if (group->Count() == 0 || !rtl::ContainsText(group->GetRecord(0)->fListName, aWord))
                continue;
            aJoined.AddListProperties(*group->GetRecord(0));
            for (const TBoardOutlineObjectListPtr& list : *group)
                for (const TOutlineObjectPtr& e : *list)
                    aJoined.AddFromRecord(*e);
            return;
        }
    };
    TBoardOutlineObjectList top;
    TBoardOutlineObjectList bottom;
    joinFirstGroupNamed("TOP", top);
    joinFirstGroupNamed("BOTTOM", bottom);
    if (top.Count() > 0 || bottom.Count() > 0)
        AddSketchTextDataToIdfExt(aId, top, bottom);
}

// Gives an empty string for another section type or a section without records, so callers can
// compare the result without checking either first.
std::string TIdfFile::GetIdFromNotesSection(const TSection& aSection)
{
    return aSection.FType == stNOTES && aSection.Count() > 0 ? aSection.Items(0).Designator : std::string();
}

bool TIdfFile::IsSketchTextNotesSection(const TSection& aSection)
{
    return GetIdFromNotesSection(aSection) == kSketchTextId;
}

bool TIdfFile::TestForSketchTextNotesSection() const
{
    for (const TSectionPtr& s : FSectionList)
        if (s->FType == stNOTES && IsSketchTextNotesSection(*s))
            return true;
    return false;
}

// Expects text, REFDES, font, rotation, side and an optional justification:
// "R1|REFDES|Arial|90|TOP" has five fields, the fewest accepted. With fewer, or another word in
// second place, it returns false and leaves the outputs untouched. Justificationstr keeps the
// caller's value when there is no sixth field.
bool TIdfFile::DecodeRefDesData(const std::string& DataStr, std::string& Des, std::string& FontName,
                                double& Rotation, bool& Top, std::string& Justificationstr)
{
    const std::vector<std::string> fields = barFields(DataStr, true);
    if (fields.size() <= 4 || !rtl::SameText(fields[1], "REFDES"))
        return false;
    Des = fields[0];
    FontName = fields[2];
    // Entries are read back by programs, so the rotation is read with "." (or "," as older files
    // may hold it), never in the user's format.
    try {
        Rotation = idf_text::ReadNumber(fields[3]);
    } catch (const rtl::EConvertError& e) {
        // A bad rotation costs the angle, not the entry: the text is still returned, unrotated.
        Rotation = 0.0;
        FErrorLog.Add("Exception getting rotation for text : " + Des + " | defaulted to 0 | " + e.what());
    }
    // A side field without BOTTOM counts as top, even an empty one.
    Top = !rtl::ContainsText(fields[4], "BOTTOM");
    if (fields.size() > 5)
        Justificationstr = fields[5];
    return true;
}

// Skips other NOTES sections until it meets a SketchText block, and ignores later blocks. Without
// one, RefDesText stays as it was, fTop included.
void TIdfFile::GetRefDesTextFromNotes(bool Top, TBoardOutlineObjectList& RefDesText)
{
    for (const TSectionPtr& s : FSectionList) {
        if (s->FType != stNOTES || !IsSketchTextNotesSection(*s))
            continue;
        RefDesText.fTop = Top;
        addRefDesTexts(*this, *s, Top, false, RefDesText);
        return;
    }
}

// Settles on the first NOTES section: if that is no SketchText block, or has no text for the side,
// the answer is false without a look at later sections, unlike in GetRefDesTextFromNotes. fTop is
// set only on success.
bool TIdfFile::SketchTextFromNotesSection(bool aTop, TBoardOutlineObjectList& List)
{
    for (const TSectionPtr& s : FSectionList) {
        if (s->FType != stNOTES)
            continue;
        if (!IsSketchTextNotesSection(*s) || addRefDesTexts(*this, *s, aTop, true, List) == 0)
            return false;
        List.fTop = aTop;
        return true;
    }
    return false;
}

// Copies the records after the first from the NOTES section whose record 0 contains aId; it need
// not equal it. A NOTES section without records ends the search. The result tells whether List
// holds anything, so strings the caller left in it count as well.
bool TIdfFile::ListFromNotesSection(const std::string& aId, rtl::TStringList& List)
{
    for (const TSectionPtr& s : FSectionList) {
        if (s->FType != stNOTES)
            continue;
        if (s->Count() == 0)
            break;
        if (!rtl::ContainsText(s->Items(0).Designator, aId))
            continue;
        for (int i = 1; i < s->Count(); ++i)
            List.Add(s->Items(i).Designator);
        break;
    }
    return List.Count() > 0;
}

bool TIdfFile::LoadAltiumVariantDataFromIdf(rtl::TStringList& Variants)
{
    return ListFromNotesSection("Variant_Data", Variants);
}

bool TIdfFile::ColourDataToList(rtl::TStringList& ColourDataList)
{
    return ListFromNotesSection("Color_Data", ColourDataList);
}

void TIdfFile::PdmDataToList(rtl::TStringList& PdmDataList)
{
    rtl::TStringList lines;
    ListFromNotesSection("Pdm_Data", lines);
    for (int i = 0; i < lines.Count(); ++i)
        PdmDataList.Add(PdmDataLine(lines[i]));
}

// Turns bar-ended fields into bar-separated ones, quoted where needed: a b|c| becomes "a b"|c.
// Text after the last bar is dropped.
std::string TIdfFile::PdmDataLine(const std::string& aLine)
{
    std::string joined;
    // A flag, not a test for joined being empty: after an empty first field joined is still empty,
    // yet the second field needs its bar.
    bool first = true;
    for (const std::string& field : barFields(aLine, false)) {
        if (!first)
            joined += '|';
        joined += needsQuotes(field) ? quoted(field) : field;
        first = false;
    }
    return joined;
}
