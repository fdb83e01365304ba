// Data holder: cells from texts, lines from separated text, key lookups, files and listings.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "DataHolderReference.h"
#include "platform/vcl/sim/RecordingResponder.h"
#include "rtl/Exception.h"
#include "rtl/TextFile.h"
#include "stack_and_placement/DataHolder.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Checks the data holder's cells, lines and lists by flattening them into plain name and value
// pairs that can be compared with literal tables. Most tests load text, then read the result back
// through `cells` or `lines`, so a failure shows the whole row. The key lookup is also run against
// the plain walk in DataHolderReference.h while the holder is changed at random. Tests that can
// raise a question install a RecordingResponder first, and queue its answer before the call that
// asks.
struct Cell {
    std::string name;
    std::string value;
    bool operator==(const Cell&) const = default;
};

// gtest finds this by argument-dependent lookup when a comparison fails; without it the failure
// would print a Cell as raw bytes.
std::ostream& operator<<(std::ostream& os, const Cell& c) { return os << "[" << c.name << "=" << c.value << "]"; }

// Copies name and value out of each cell, so the result stays comparable after the line is changed
// or gone.
std::vector<Cell> cells(const TDataHolderLine& aLine)
{
    std::vector<Cell> result;
    for (int i = 0; i < aLine.Count(); ++i)
        result.push_back({aLine.Records(i).DataName(), aLine.Records(i).Val()});
    return result;
}

rtl::TStringList texts(std::initializer_list<std::string> aItems)
{
    rtl::TStringList list;
    for (const std::string& item : aItems)
        list.Add(item);
    return list;
}

// A vector has the equality and the gtest printing that the expectations below rely on.
std::vector<std::string> lines(const rtl::TStringList& aList) { return {aList.begin(), aList.end()}; }

TEST(DataHolderCell, NameAndValueFromText)
{
    const struct {
        std::string text;
        Cell cell;
    } cases[] = {
        {"a=b=c", {"a", "b=c"}},
        {"abc", {"", "abc"}},
        {"=x", {"", "x"}},
        {"x=", {"x", ""}},
    };
    // The split is at the first "=" only: "a=b=c" gives name "a" and value "b=c". Text without "="
    // is all value under an empty name.
    for (const auto& c : cases) {
        const TDataHolderCell cell(c.text);
        EXPECT_EQ((Cell{cell.DataName(), cell.Val()}), c.cell) << c.text;
    }

    // A cell added from another keeps its name and only the value after the first "=".
    TDataHolderCell source("ignored=x=1");
    // The constructor made this name "ignored" and value "x=1". The new name leaves the value
    // alone, so AddFromCell still meets an "=" in it and stores "1".
    source.SetDataName("W");
    TDataHolderLine line;
    EXPECT_EQ(line.AddFromCell(source), 0);
    EXPECT_EQ(cells(line), (std::vector<Cell>{{"W", "1"}}));
}

TEST(DataHolderLine, LoadsSeparatedText)
{
    const struct {
        char separator;
        std::string text;
        std::vector<Cell> cells;
    } cases[] = {
        {',', "a,,b", {{"", "a"}, {"", ""}, {"", "b"}}},
        {',', "a,b,", {{"", "a"}, {"", "b"}}},
        {',', "\"Top Layer\",b", {{"", "\"Top Layer\""}, {"", "b"}}},  // quotes mean nothing
        {';', "W=1;H=2", {{"W", "1"}, {"H", "2"}}},
        {',', "W=1,H=2", {{"", "W=1"}, {"", "H=2"}}},
    };
    // An empty item between separators becomes an empty cell, but a separator at the end adds
    // none: "a,b," gives two cells. "W=1" is split into name and value when the separator is ";"
    // and stays a whole value when it is ",".
    for (const auto& c : cases) {
        TDataHolderLine line;
        EXPECT_TRUE(line.LoadFromFormatedLine(c.separator, c.text)) << c.text;
        EXPECT_EQ(cells(line), c.cells) << c.text;
    }

    TDataHolderLine empty;
    // Empty text is reported as a failed load and leaves no cell, not one empty cell.
    EXPECT_FALSE(empty.LoadFromCsvLine(""));
    EXPECT_EQ(empty.Count(), 0);
}

// Joining the items as comma text and splitting it at every comma would keep quotes and cut "a,b".
TEST(DataHolderLine, StringListItemsBecomeOneCellEachUnchanged)
{
    TDataHolderLine line;
    EXPECT_TRUE(line.LoadFromStringList(texts({"Top Layer", "a,b", "x=1", "\"q\"", ""})));
    // "x=1" stays a value without a name here, unlike in a cell built from that text, and the
    // empty last item still gets its cell.
    EXPECT_EQ(cells(line), (std::vector<Cell>{{"", "Top Layer"}, {"", "a,b"}, {"", "x=1"}, {"", "\"q\""}, {"", ""}}));
}

TEST(DataHolderLine, CopiesLookupsAndListings)
{
    TDataHolderLine source;
    source.LoadFromFormatedLine(';', "Layer=1;Gap=;Thickness=3");
    TDataHolderLine copy;
    copy.LoadFromDataHolderLine(source);
    // The cell "Gap" has no value and is left out of the copy, so "Thickness" moves from index 2
    // to 1. Indexes taken from the source don't hold for the copy.
    EXPECT_EQ(cells(copy), (std::vector<Cell>{{"Layer", "1"}, {"Thickness", "3"}}));

    TDataHolderLine header;
    header.LoadFromCsvLine("Name,Thickness,Material");
    // The whole value has to match, in either case; "Thick" below is only a part of it and finds
    // nothing.
    EXPECT_EQ(header.GetIndexOfValue("THICKNESS"), 1);
    EXPECT_EQ(header.GetIndexOfValue("Thick"), -1);

    EXPECT_EQ(source.GetIndexOfName("GAP"), 1);
    EXPECT_EQ(source.GetCellValueByName("thickness"), "3");
    // This lookup accepts a part of the name, here the "ick" in "Thickness".
    EXPECT_EQ(source.GetCellValueByNameContaining("ICK"), "3");
    // An absent name gives an empty string and no error.
    EXPECT_EQ(source.GetCellValueByName("Width"), "");
    EXPECT_EQ(source.CellsToSeparatedFormat(';'), "1;;3");
    EXPECT_EQ(source.ShowCells(true), "Layer=1 | Gap= | Thickness=3");
    source.fIsFolder = true;
    source.fParentIndex = 4;
    EXPECT_EQ(source.ShowCells(false), "1 |  | 3 [Folder>4]");

    source.DeleteCell(7);  // outside the line: nothing
    // Takes out the empty "Gap" cell. Two cells remain, so index 2, valid before, now raises the
    // list error.
    source.DeleteCell(1);
    EXPECT_EQ(source.CellsToCsv(), "1,3");
    EXPECT_THROW(source.Records(2), rtl::EListError);
}

TEST(DataHolderLine, SeparatedAndDelimitedForms)
{
    // Delimited text: blanks outside quotes split too, quotes go, each item split at "=".
    TDataHolderLine separated;
    separated.AddSeparatedLine("W=1;\"Top Layer\";a b", ';');
    EXPECT_EQ(cells(separated), (std::vector<Cell>{{"W", "1"}, {"", "Top Layer"}, {"", "a"}, {"", "b"}}));

    // Joined as delimited text, then split at commas with the quotes kept.
    TDataHolderLine formatted;
    // The blank in "Top Layer" earns it quotes when the items are joined with ";". The joined text
    // holds no comma, so the split leaves one cell with everything in it.
    formatted.LoadFromFormatedStringList(';', texts({"Top Layer", "x"}));
    EXPECT_EQ(cells(formatted), (std::vector<Cell>{{"", "\"Top Layer\";x"}}));
}

TEST(DataHolderList, NameEqualsValueListsAndKeyLookup)
{
    TDataHolderList holder;
    holder.LoadFromNameEqualsValueList(texts({"Arial=1,1", "=9", "Courier=1,1", "Times", "Mono=\"1 5\", 2=x"}), '=', ',');
    // Five items give four lines because "=9" has no name and is skipped. "Times" has no "=" and
    // becomes a line of one cell. In the "Mono" item the part after the first "=" is split at
    // commas, and its "2=x" becomes a named cell.
    ASSERT_EQ(holder.Count(), 4);
    EXPECT_EQ(cells(holder.Records(0)), (std::vector<Cell>{{"", "Arial"}, {"", "1"}, {"", "1"}}));
    EXPECT_EQ(cells(holder.Records(1)), (std::vector<Cell>{{"", "Courier"}, {"", "1"}, {"", "1"}}));
    EXPECT_EQ(cells(holder.Records(2)), (std::vector<Cell>{{"", "Times"}}));
    EXPECT_EQ(cells(holder.Records(3)), (std::vector<Cell>{{"", "Mono"}, {"", "1 5"}, {"2", "x"}}));

    EXPECT_EQ(holder.GetIndexOfLineByCellIndexAndName(0, "courier"), 1);
    EXPECT_EQ(holder.GetIndexOfLineByCellIndexAndValue(0, "MONO"), 3);
    EXPECT_EQ(holder.GetIndexOfLineByCellIndexAndName(0, "Helvetica"), -1);
    EXPECT_EQ(holder.GetIndexOfLineByCellIndexAndName(1, "1"), 0);
    // Line 2 has no cell 1: a match after it, or none, raises the line's index error.
    EXPECT_THROW(holder.GetIndexOfLineByCellIndexAndName(1, "1 5"), rtl::EListError);
    EXPECT_THROW(holder.GetIndexOfLineByCellIndexAndName(1, "nothing"), rtl::EListError);
    // Searching by cell name passes over lines without such a cell instead of raising an error.
    EXPECT_EQ(holder.GetIndexOfLineByCellDataNameAndValue("2", "X"), 3);

    // The holder is not emptied by a further load.
    holder.LoadFromNameEqualsValueList(texts({"Arial=2"}), '=', ',');
    EXPECT_EQ(holder.Count(), 5);
    EXPECT_EQ(holder.GetIndexOfLineByCellIndexAndName(0, "arial"), 0);
}

// A line index, -1, or -2 for the index error of a line too short to hold the cell.
template <class Lookup>
int answer(Lookup aLookup)
{
    // Folding the error into a number lets one comparison cover both results and errors. -2 can't
    // be mistaken for a line index or for -1.
    try {
        return aLookup();
    } catch (const rtl::EListError&) {
        return -2;
    }
}

TEST(DataHolderList, KeyLookupMatchesThePlainWalkThroughChanges)
{
    // The fixed seed repeats the same sequence on each run, so a failing step number can be
    // reproduced.
    std::mt19937 random(31);
    // Few values, some differing only in case or a leading blank, make duplicates and hits
    // frequent. Trimming turns " b" into "b", which changes which keys match.
    const std::vector<std::string> values{"a", "A", "b", " b", "c", "", "Top Layer", "top layer"};
    const auto value = [&] { return values[random() % values.size()]; };
    const auto lineOf = [&](int aCells) {
        auto line = std::make_unique<TDataHolderLine>();
        for (int c = 0; c < aCells; ++c)
            line->AddFromCell(TDataHolderCell(value()));
        return line;
    };

    TDataHolderList holder;
    // Lines start with 2 to 4 cells while lookups use cells 0 to 3, so some lines are too short
    // from the beginning.
    for (int i = 0; i < 40; ++i)
        holder.Add(lineOf(2 + static_cast<int>(random() % 3)));
    for (int step = 0; step < 3000; ++step) {
        const int n = holder.Count();
        // The test for n avoids a remainder by zero; the cases that use pick check n again.
        const int pick = n > 0 ? static_cast<int>(random() % n) : 0;
        switch (random() % 8) {
        // Zero to three cells: a line without cells makes any lookup that reaches it raise the
        // error.
        case 0: holder.Add(lineOf(static_cast<int>(random() % 4))); break;
        case 1:
            if (n > 0 && holder.Records(pick).Count() > 0)
                holder.Records(pick).Records(0).SetVal(value());
            break;
        case 2:
            if (n > 0)
                holder.Records(pick).DeleteCell(static_cast<int>(random() % 3));
            break;
        case 3:
            if (n > 0)
                holder.Records(pick).AddFromCell(TDataHolderCell(value()));
            break;
        case 4:
            // Deletes only above ten lines, so the holder keeps enough of them for lookups to mean
            // something.
            if (n > 10)
                holder.Delete(pick);
            break;
        case 5: holder.RemoveLeadingAndTrainingSpacesFromList(); break;
        case 6: holder.AddSingleCell(value()); break;
        default: break;  // lookups only
        }
        // Steps 0, 97, 194 and so on ask for cell -1, which no line has; the index must then
        // answer as the walk does.
        const int cellIndex = step % 97 == 0 ? -1 : static_cast<int>(random() % 4);
        const std::string key = value();
        ASSERT_EQ(answer([&] { return holder.GetIndexOfLineByCellIndexAndName(cellIndex, key); }),
                  answer([&] { return dataholder_reference::IndexOfLineByCellIndexAndName(holder, cellIndex, key); }))
            << "step " << step << " cell " << cellIndex << " key '" << key << "'";
    }
}

TEST(DataHolderList, FormatsTheTableWithItsFirstLine)
{
    TDataHolderList holder;
    EXPECT_TRUE(holder.LoadFromStringList(';', texts({"Name;Thickness", "Top;1.4", "Core;40"})));
    EXPECT_EQ(holder.fSeparatorChar, ';');
    // Text loaded from a list has no file, so this fixed name stands in and appears in the
    // rigid-flex title lines below.
    EXPECT_EQ(holder.fSourceFilename, "Direct load from Stackup Planner");

    const struct {
        bool header;
        bool rigidFlex;
        bool master;
        std::vector<std::string> lines;
    } cases[] = {
        {true, false, false, {"Name,Thickness", "Top,1.4", "Core,40"}},
        {false, false, true, {"Top,1.4", "Core,40"}},
        {false, true, true, {"MASTERSTACK Direct load from Stackup Planner", "Top,1.4", "Core,40"}},
        {false, true, false, {"SUBSTACK Direct load from Stackup Planner", "Top,1.4", "Core,40"}},
    };
    // In these cases the table's first line is written only when the header is asked for.
    // Rigid-flex output puts a title line in its place, and the master flag chooses the title's
    // first word; without rigid-flex that flag changes nothing.
    for (const auto& c : cases) {
        rtl::TStringList out;
        holder.DataToFormat(',', c.header, c.rigidFlex, c.master, out);
        EXPECT_EQ(lines(out), c.lines);
    }

    // A holder that held lines already no longer matches the text's line count.
    EXPECT_FALSE(holder.LoadFromStringList(',', texts({"x"})));
}

TEST(DataHolderList, SavesAfterAskingAndLoadsFiles)
{
    test_support::TempFolder folder;
    const std::string file = (folder.Path() / "stack.csv").string();
    const auto responder = std::make_shared<sim::RecordingResponder>();
    const sim::ScopedResponder scoped(responder);

    TDataHolderList holder;
    holder.LoadFromStringList(',', texts({"Layer,Thickness", "Top Layer,1.4"}));
    EXPECT_TRUE(holder.SaveToCsvFile(file));
    // The file did not exist yet, so there was nothing to ask.
    EXPECT_TRUE(responder->Requests().empty());
    EXPECT_EQ(rtl::ReadTextFile(file).text, "Layer,Thickness\r\nTop Layer,1.4\r\n");

    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // next save looks at the file.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << "kept";
    // The answer has to be queued first because the question is put and answered inside
    // SaveToFile.
    responder->QueueResult(mrCancel);
    EXPECT_FALSE(holder.SaveToFile(';', false, file));
    ASSERT_EQ(responder->Requests().size(), 1U);
    EXPECT_EQ(responder->Requests()[0].Text, file + " exists, do you want to replace it");
    EXPECT_EQ(rtl::ReadTextFile(file).text, "kept");

    responder->QueueResult(mrOk);
    EXPECT_TRUE(holder.SaveToFile(';', false, file));
    // The false argument leaves out the "Layer,Thickness" line, and the separator passed here
    // replaces the comma used for loading.
    EXPECT_EQ(rtl::ReadTextFile(file).text, "Top Layer;1.4\r\n");

    TDataHolderList loaded;
    EXPECT_TRUE(loaded.LoadFromFormatedFile(';', file));
    EXPECT_EQ(loaded.fSourceFilename, file);
    EXPECT_EQ(cells(loaded.Records(0)), (std::vector<Cell>{{"", "Top Layer"}, {"", "1.4"}}));
    EXPECT_FALSE(loaded.LoadFromCsvFile((folder.Path() / "missing.csv").string()));
}

TEST(DataHolderList, ChecksTrimsListsAndComparesLines)
{
    TDataHolderList holder;
    holder.LoadFromStringList(',', texts({" a ,b|c", "d,e|f|g"}));
    EXPECT_TRUE(holder.CheckListForIllegalCharacters("|"));
    // Each offending cell is listed once, whole, however many bars it holds: "e|f|g" has two. " a
    // " and "d" are not listed.
    EXPECT_EQ(lines(holder.ErrorList()), (std::vector<std::string>{"b|c", "e|f|g"}));
    holder.RemoveLeadingAndTrainingSpacesFromList();

    rtl::TStringList shown;
    holder.DataToList(shown);
    EXPECT_EQ(lines(shown), (std::vector<std::string>{"a | b|c", "d | e|f|g"}));

    const auto responder = std::make_shared<sim::RecordingResponder>();
    const sim::ScopedResponder scoped(responder);
    EXPECT_TRUE(holder.CompareLines(holder.Records(0), holder.Records(0)));
    EXPECT_FALSE(holder.CompareLines(holder.Records(0), holder.Records(1)));
    // Comparing a line with itself asked nothing, so both requests come from the second
    // comparison. It shows one message per differing pair of cells and goes on after the first
    // difference.
    ASSERT_EQ(responder->Requests().size(), 2U);
    EXPECT_EQ(responder->Requests()[0].Text, "a | d");
    EXPECT_EQ(responder->Requests()[1].Text, "b|c | e|f|g");
}

}  // namespace
