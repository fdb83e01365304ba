// The system's own NOTES blocks: written into a file, through IDF text and read back.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "pcb_tools/idf/IdfFile.h"
#include "rtl/StringList.h"

namespace {

// Builds the list in the order given, so a record's place in a section can be told from the
// literal: entry i of the braces becomes note i + 1, behind the identifier.
rtl::TStringList lines(const std::vector<std::string>& aLines)
{
    rtl::TStringList list;
    for (const std::string& l : aLines)
        list.Add(l);
    return list;
}

// Copies the list into a vector so that one EXPECT_EQ compares count, order and text together and
// prints both sides when they differ. An empty list gives an empty vector.
std::vector<std::string> linesOf(const rtl::TStringList& aList)
{
    std::vector<std::string> out;
    for (int i = 0; i < aList.Count(); ++i)
        out.push_back(aList[i]);
    return out;
}

// A match must begin at position 0, because rfind with position 0 cannot look further along.
// ".NOTES" therefore matches a section's opening line but not ".END_NOTES". An empty aStart would
// match the first line of any list that has one.
bool holdsLine(const rtl::TStringList& aList, const std::string& aStart)
{
    for (int i = 0; i < aList.Count(); ++i)
        if (aList[i].rfind(aStart, 0) == 0)
            return true;
    return false;
}

// The file written as IDF text of that version (millimetres, six decimals) and read by a fresh one.
void writeAndRead(TIdfFile& aFrom, int aVersion, TIdfFile& aTo, rtl::TStringList* aBoardText = nullptr)
{
    rtl::TStringList brd;
    rtl::TStringList lib;
    aFrom.SaveIdfToLists(aVersion, utMM, 6, brd, lib);
    // A failed ASSERT leaves only this helper: the caller goes on with aTo as it is and
    // *aBoardText unchanged.
    ASSERT_TRUE(aTo.LoadFiles(brd, lib)) << aTo.FErrorLog.Text();
    // A file that loads may still have logged complaints, so the round trip also demands an empty
    // log.
    EXPECT_EQ(aTo.FErrorLog.Count(), 0) << aTo.FErrorLog.Text();
    if (aBoardText != nullptr)
        *aBoardText = brd;
}

// A closed 50 by 40 outline, 1.6 thick: each line starts where the one before ended and the last
// returns to (0, 0). The tests that write the file call it first, so that the notes travel
// together with a board outline.
void addOutline(TIdfFile& f)
{
    f.CreateHeader("NotesBoard", utMM);
    TBoardOutlineObjectList board;
    board.AddLine(0, 0, 50, 0);
    board.AddLine(50, 0, 50, 40);
    board.AddLine(50, 40, 0, 40);
    board.AddLine(0, 40, 0, 0);
    f.AddOutlineSectionFromOutlineObjectList("Board", stBOARD_OUTLINE, ltTOP, board, 1.6, utMM);
}

TEST(IdfNotesBlocks, StringBlocksAreWrittenAsVersion3NotesAndReadBack)
{
    TIdfFile f;
    addOutline(f);
    // The return value is the new section's index in FSectionList, which the next line uses to
    // reach it.
    const int colour = f.CreateNotesSectionFromStringList("Color_Data", lines({"Top=255", "Bottom 16711680"}));
    const TSection& colours = *f.FSectionList[static_cast<size_t>(colour)];
    // Two lines make three records, because the identifier takes the first note for itself. The
    // section's own name stays empty, so a search for a block has to read record 0 and not FName.
    ASSERT_EQ(colours.Count(), 3);
    EXPECT_EQ(colours.Items(0).Designator, "Color_Data");
    EXPECT_EQ(colours.FName, "");
    f.CreateNotesSectionFromStringList("Variant_Data", lines({"Variant A|R1|Not Fitted"}));
    // The first line has no closing "|", so its last field goes; the second keeps all of its.
    f.CreateNotesSectionFromStringList("Pdm_Data", lines({"Part No|12-345|Rev B", "Title|Board x|"}));

    TIdfFile read;
    rtl::TStringList text;
    writeAndRead(f, 3, read, &text);
    EXPECT_TRUE(holdsLine(text, ".NOTES"));
    rtl::TStringList got;
    EXPECT_TRUE(read.ColourDataToList(got));
    EXPECT_EQ(linesOf(got), (std::vector<std::string>{"Top=255", "Bottom 16711680"}));
    rtl::TStringList variants;
    EXPECT_TRUE(read.LoadAltiumVariantDataFromIdf(variants));
    EXPECT_EQ(linesOf(variants), (std::vector<std::string>{"Variant A|R1|Not Fitted"}));
    rtl::TStringList pdm;
    read.PdmDataToList(pdm);
    // In the first line "Rev B" follows the last bar and is dropped, leaving Part No and 12-345;
    // the blank in "Part No" brings the quotes. In the second line nothing follows the last bar,
    // so both fields stay and only "Board x" is quoted.
    EXPECT_EQ(linesOf(pdm), (std::vector<std::string>{"\"Part No\"|12-345", "Title|\"Board x\""}));

    // IDF 2.0 has no notes: nothing is written and nothing comes back.
    TIdfFile older;
    // The same source file is saved again, and text is overwritten with the version 2 lines, so
    // the check below does not see the version 3 text.
    writeAndRead(f, 2, older, &text);
    EXPECT_FALSE(holdsLine(text, ".NOTES"));
    rtl::TStringList none;
    EXPECT_FALSE(older.ColourDataToList(none));
}

TEST(IdfNotesBlocks, PdmLinesDropTheTextAfterTheLastBarAndQuoteTheirFields)
{
    struct Case {
        std::string line;
        std::string expected;
    };
    // The cut comes first, then the quoting of each remaining field. A blank, a tab or another
    // control character brings quotes, and a quote inside is doubled: say "hi" becomes "say
    // ""hi""" in full. Plain fields stay bare. A line without a bar has nothing before a last bar
    // and gives an empty result, while an empty first field survives as a leading bar.
    const Case cases[] = {
        {"a|b|c", "a|b"},
        {"a|b|c|", "a|b|c"},
        {"no bar at all", ""},
        {"with blank|x", "\"with blank\""},
        {"say \"hi\"|", "\"say \"\"hi\"\"\""},
        {std::string("tab\there|bell\x07|"), std::string("\"tab\there\"|\"bell\x07\"")},
        {"|empty first|", "|\"empty first\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TIdfFile::PdmDataLine(c.line), c.expected) << c.line;
}

TEST(IdfNotesBlocks, BlocksAreFoundByTheirIdentifierUntilANotesSectionWithoutNotes)
{
    TIdfFile f;
    addOutline(f);
    f.CreateNotesSectionFromStringList("legacy pdm_data block", lines({"Owner|Me|"}));
    rtl::TStringList pdm;
    f.PdmDataToList(pdm);
    EXPECT_EQ(linesOf(pdm), (std::vector<std::string>{"Owner|Me"}));  // inside a longer text, any case

    rtl::TStringList held = lines({"earlier"});
    // The result tells whether the list holds lines at the end, not whether a block was found.
    // With "earlier" already in it, an unknown identifier still gives true, so a caller that wants
    // to know about the block must pass an empty list.
    EXPECT_TRUE(f.ListFromNotesSection("Nothing_Like_It", held));  // lines held before count
    EXPECT_EQ(held.Count(), 1);

    // An empty notes section first ends the search, though a later one holds the block.
    TIdfFile g;
    // Passed in as a null pointer and set by AddSection to the section it adds, which is why it
    // can be dereferenced further down.
    TSectionPtr empty;
    g.AddSection(empty, stNOTES, "", utMM);
    g.CreateNotesSectionFromStringList("Pdm_Data", lines({"Owner|Me|"}));
    rtl::TStringList found;
    // The search meets the section without notes, stops there and never reaches Pdm_Data behind
    // it. The list is empty, so the result is false; PdmDataToList stops in the same way.
    EXPECT_FALSE(g.ListFromNotesSection("Pdm_Data", found));
    g.PdmDataToList(found);
    EXPECT_EQ(found.Count(), 0);
    EXPECT_EQ(TIdfFile::GetIdFromNotesSection(*empty), "");

    // Lines go only into notes sections, and only when there are lines.
    TSectionPtr outline;
    g.AddSection(outline, stOTHER_OUTLINE, "Keep", utMM);
    // The section type is tested before anything is touched, so the name "Keep" and the record
    // count stay as they were.
    EXPECT_FALSE(TIdfFile::AddStringListLinesToCommentInNotesSection(*outline, lines({"x"})));
    EXPECT_EQ(outline->FName, "Keep");
    EXPECT_EQ(outline->Count(), 0);
    // Here the type is right and the missing lines alone cause the refusal.
    EXPECT_FALSE(TIdfFile::AddStringListLinesToCommentInNotesSection(*empty, rtl::TStringList()));
    TBoardOutlineObjectList texts;
    texts.AddText(1, 2, 0, 0.5, "", "T", false, false, false);
    TIdfFile::AddTextToNotesSectionFromList(*outline, texts);
    EXPECT_EQ(outline->Count(), 0);
    // For a notes section this call would put a title element into the list; a count of 1 shows
    // that the wrong type stops it before that.
    EXPECT_EQ(texts.Count(), 1);
}

TEST(IdfNotesBlocks, NotesFromAStringListArePlacedLineByLine)
{
    TIdfFile f;
    // The call below takes no unit, and the section is expected to carry this one, so it has to be
    // set first.
    f.FOutputUnits = utMM;
    f.NotesSectionFromStringList("Remarks", 5.0, 10.0, 2.0, 0.5, lines({"first", "second"}));
    ASSERT_EQ(f.FSectionList.size(), 1U);
    const TSection& s = *f.FSectionList[0];
    EXPECT_EQ(s.FType, stNOTES);
    EXPECT_EQ(s.FName, "Remarks");
    EXPECT_EQ(s.FUnits, utMM);
    // The title is record 0, so line i of the list is record i + 1.
    ASSERT_EQ(s.Count(), 3);
    EXPECT_EQ(s.Items(0).Designator, "Remarks");
    EXPECT_EQ(s.Items(2).Designator, "second");
    EXPECT_DOUBLE_EQ(s.Items(1).Y, 10.0);
    // The step from line to line is the sum of the third and fourth numbers: 10.0 + 2.0 + 0.5 =
    // 12.5. X stays at 5.0 for each line.
    EXPECT_DOUBLE_EQ(s.Items(2).Y, 12.5);
    EXPECT_DOUBLE_EQ(s.Items(2).X, 5.0);
    // The 2.0 passed in serves the spacing only; height and length are stored as zero.
    EXPECT_EQ(s.Items(2).TextHeight, 0.0);
    EXPECT_EQ(s.Items(2).TextLength, 0.0);
    // An empty list adds no section at all, not even one with just the title.
    f.NotesSectionFromStringList("Nothing", 0, 0, 1, 1, rtl::TStringList());
    EXPECT_EQ(f.FSectionList.size(), 1U);
}

TBoardOutlineObjectListPtr textList(const std::string& aName)
{
    auto list = std::make_shared<TBoardOutlineObjectList>();
    list->SetOwnsObjects(true);
    list->fListName = aName;
    return list;
}

TOutlineObject& addText(TBoardOutlineObjectList& aList, double x, double y, double aRot, const std::string& aFont,
                        const std::string& aText, const std::string& aLayer, THorJust h, TVerJust v)
{
    // The height of 0.0015 and the width of 0.001 are in metres. The width matters later, as a
    // note's length is this width times its number of characters.
    TOutlineObject& e = *aList.Get(aList.AddText(x, y, aRot, 0.0015, aFont, aText, false, false, false));
    e.fLayerName = aLayer;
    e.fWidthOrHeight = 0.001;
    e.fTextHorizontalJustification = h;
    e.fTextVerticleJustification = v;
    return e;
}

TEST(IdfNotesBlocks, SketchTextEntriesComeBackPerSide)
{
    TIdfFile f;
    addOutline(f);
    TBoardOutlineObjectList::TGroupSet groups;
    auto silk = std::make_shared<TOutlineLists>();
    silk->Add(textList("Mid Layer"));
    auto top = std::make_shared<TOutlineLists>();
    top->Add(textList("TopOverlay"));
    top->Add(textList("more top"));
    auto bottom = std::make_shared<TOutlineLists>();
    bottom->Add(textList("bottomoverlay"));
    // Only the second and third groups supply texts for the two sides, so "NotMe" in the first
    // must not appear in either result.
    addText(*silk->GetRecord(0), 0, 0, 0, "X", "NotMe", "Mid", hjLeft, vjLower);
    addText(*top->GetRecord(0), 0.010, 0.020, 90, "Arial Black", "R1", "Top Overlay", hjCenter, vjMiddle);
    addText(*top->GetRecord(1), 0.012, 0.021, 45.5, "Courier", "R2", "Top Overlay", hjRight, vjUpper);
    // The reference is kept to look at the caller's element after the call. Its empty font is
    // replaced by "Arial" in the written entry only.
    TOutlineObject& c7 = addText(*bottom->GetRecord(0), 0.030, 0.005, 180, "", "C7", "Bottom Overlay", hjRight, vjUpper);
    groups.Add(silk);
    groups.Add(top);
    groups.Add(bottom);
    f.AddAltiumSketchTextDataToIdfFromLists("unused", groups);
    EXPECT_EQ(c7.FFontName, "");  // the caller's element is not changed
    ASSERT_TRUE(f.TestForSketchTextNotesSection());

    TIdfFile read;
    writeAndRead(f, 3, read);
    EXPECT_TRUE(read.TestForSketchTextNotesSection());
    TBoardOutlineObjectList topTexts;
    // The flag picks the side and is also stored in the list's fTop. Entries keep their order:
    // "R1" from the first top list, then "R2" from the second.
    read.GetRefDesTextFromNotes(true, topTexts);
    ASSERT_EQ(topTexts.Count(), 2);
    const TOutlineObject& r1 = *topTexts.Get(0);
    EXPECT_EQ(r1.FComment, "R1");
    EXPECT_EQ(r1.FFontName, "Arial Black");
    EXPECT_NEAR(r1.FStartAngle, 90.0, 1e-9);
    // The tight tolerance works because 0.0015 m is written as 1.500000 mm; a value finer than six
    // decimals of a millimetre would be rounded on the way.
    EXPECT_NEAR(r1.fTextHeight, 0.0015, 1e-12);
    EXPECT_NEAR(r1.FXC, 0.010, 1e-12);
    EXPECT_NEAR(r1.FYC, 0.020, 1e-12);
    EXPECT_EQ(r1.fTextHorizontalJustification, hjCenter);
    EXPECT_EQ(r1.fTextVerticleJustification, vjMiddle);
    EXPECT_NEAR(topTexts.Get(1)->FStartAngle, 45.5, 1e-9);
    EXPECT_EQ(topTexts.Get(1)->fTextVerticleJustification, vjUpper);
    EXPECT_TRUE(topTexts.fTop);

    TBoardOutlineObjectList bottomTexts;
    read.GetRefDesTextFromNotes(false, bottomTexts);
    ASSERT_EQ(bottomTexts.Count(), 1);
    EXPECT_EQ(bottomTexts.Get(0)->FComment, "C7");
    EXPECT_EQ(bottomTexts.Get(0)->FFontName, "Arial");
    EXPECT_NEAR(bottomTexts.Get(0)->FStartAngle, 180.0, 1e-9);
    EXPECT_EQ(bottomTexts.Get(0)->fTextHorizontalJustification, hjRight);
    EXPECT_FALSE(bottomTexts.fTop);

    // From the first notes section, with each note's length (width times characters) as radius.
    TBoardOutlineObjectList withLength;
    EXPECT_TRUE(read.SketchTextFromNotesSection(false, withLength));
    ASSERT_EQ(withLength.Count(), 1);
    EXPECT_NEAR(withLength.Get(0)->FRad, 0.001 * 40, 1e-12);  // "C7|RefDes|Arial|180.00|Bottom Overlay|RU"
    EXPECT_FALSE(withLength.fTop);
}

TEST(IdfNotesBlocks, SketchTextIsFoundOnlyInTheFirstNotesSectionBySketchTextFromNotesSection)
{
    TIdfFile f;
    // This block takes the first place, so SketchTextFromNotesSection looks at it, finds another
    // identifier and gives up with the list untouched, while GetRefDesTextFromNotes walks on to
    // the second block.
    f.CreateNotesSectionFromStringList("Color_Data", lines({"c"}));
    f.CreateNotesSectionFromStringList("SketchText", lines({"R9|RefDes|Arial|0.00|Top|LL"}));
    TBoardOutlineObjectList list;
    EXPECT_FALSE(f.SketchTextFromNotesSection(true, list));
    EXPECT_EQ(list.Count(), 0);
    f.GetRefDesTextFromNotes(true, list);
    EXPECT_EQ(list.Count(), 1);  // the first SketchText block wherever it is
    // The identifier must be exact.
    TIdfFile g;
    // Only the case differs from the accepted identifier, and that is enough to miss it, unlike
    // the search for PDM data, which ignores case.
    g.CreateNotesSectionFromStringList("sketchtext", lines({"R9|RefDes|Arial|0.00|Top|LL"}));
    EXPECT_FALSE(g.TestForSketchTextNotesSection());
}

TEST(IdfNotesBlocks, RefDesEntriesAreDecodedFieldByField)
{
    struct Case {
        std::string entry;
        bool decoded;
        std::string des;
        double rotation;
        bool top;
        std::string justification;
        int errorLines;
    };
    // The fields are designator, the word RefDes in any case, font, rotation, layer and
    // justification. A layer starting with "Top" or "Bottom" in any case sets the side. A rotation
    // that is no number gives 0 and one log line, but the entry still counts as decoded.
    const Case cases[] = {
        {"R1|RefDes|Arial|90.00|Top Overlay|CM", true, "R1", 90.0, true, "CM", 0},
        {"R2|refdes|Arial|12,50|bOtToM overlay|RL", true, "R2", 12.5, false, "RL", 0},  // "," as older files
        {"R3|REFDES|Arial|abc|Top|LU", true, "R3", 0.0, true, "LU", 1},
        {"R4|RefDes|Arial|30|Top", true, "R4", 30.0, true, "keep", 0},  // five fields: no justification
        {"R5|RefDes|Arial|30", false, "keep", -1.0, true, "keep", 0},     // four fields: not an entry
        {"R6|Value|Arial|30|Bottom|LU", false, "keep", -1.0, true, "keep", 0},
    };
    for (const Case& c : cases) {
        TIdfFile f;
        // These start values show which outputs were written. A refused entry must leave them
        // alone: the "Bottom" of R6 may not turn top to false.
        std::string des = "keep";
        std::string font = "keep";
        std::string justification = "keep";
        double rotation = -1.0;
        bool top = true;
        EXPECT_EQ(f.DecodeRefDesData(c.entry, des, font, rotation, top, justification), c.decoded) << c.entry;
        EXPECT_EQ(des, c.des) << c.entry;
        EXPECT_EQ(rotation, c.rotation) << c.entry;
        EXPECT_EQ(top, c.top) << c.entry;
        EXPECT_EQ(justification, c.justification) << c.entry;
        ASSERT_EQ(f.FErrorLog.Count(), c.errorLines) << c.entry;
        if (c.errorLines > 0) {
            const std::string line = f.FErrorLog[0];
            EXPECT_EQ(line.rfind("Exception getting rotation for text : R3 | defaulted to 0 | ", 0), 0U) << line;
            EXPECT_NE(line.find("abc"), std::string::npos) << line;  // the conversion's message
        }
    }
}

}  // namespace
