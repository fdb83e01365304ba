// Drilled holes of a board file read into hole lists by kind and plating, overlapping holes merged,
// and the holes of other tools' files through hole lists and back into a written file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "geometry/ShapeBuilder.h"
#include "pcb_tools/idf/IdfFile.h"
#include "rtl/StringList.h"

namespace {

// Factor from the millimetres used in the cases to the metres that sections and outline lists
// hold.
constexpr double mm = 0.001;

struct Hole {
    double x, y, d;  // millimetres
    TPlatingStyle plating;
    THoleType kind;
};

TSectionPtr holesSection(const std::vector<Hole>& aHoles)
{
    // Built record by record without any text, so these tests depend on the hole lists and not on
    // the reader.
    TSectionPtr s = TSection::CreateNew();
    s->FType = stDRILLED_HOLES;
    s->FUnits = utMETRE;
    for (const Hole& h : aHoles) {
        auto r = std::make_unique<TDataRec>();
        r->RecType = rtDRILLED_HOLE;
        r->X = h.x * mm;
        r->Y = h.y * mm;
        // The cases give diameters but a record holds a radius, so 2 mm becomes 0.001 m.
        r->Radius = h.d / 2 * mm;
        r->PlatingStyle = h.plating;
        r->HoleType = h.kind;
        r->Designator = "J1";
        // The section takes over the record; r must not be used after this.
        s->Add(std::move(r));
    }
    return s;
}

struct ExpectedList {
    std::string name;
    std::string attribute;
    // Otherwise the number of holes expected, which must also be the whole length of the list.
    int holes;  // -1: merged into outlines
    // Separate outlines in the list: a hole that stands alone is a loop by itself and merged holes
    // share one.
    int loops;
};

int loopCount(const TBoardOutlineObjectList& aList)
{
    // Counts distinct labels, so it does not matter whether the elements of a loop stand together
    // in the list.
    std::set<int> loops;
    for (const TOutlineObjectPtr& e : aList)
        loops.insert(e->FLoopLabel);
    return static_cast<int>(loops.size());
}

int holeCount(const TBoardOutlineObjectList& aList)
{
    return static_cast<int>(
        std::count_if(aList.begin(), aList.end(), [](const TOutlineObjectPtr& e) { return e->FElement == etHole; }));
}

TEST(IdfDrilledHoleLists, HolesBecomeListsByKindAndPlating)
{
    struct Case {
        const char* name;
        // One inner vector per drilled-holes section. An empty inner vector is a section without
        // records, an empty outer one a file without such a section.
        std::vector<std::vector<Hole>> sections;
        std::vector<ExpectedList> lists;
        std::vector<std::string> warnings;
    };
    // Lists come by kind, in the order pin, via, mounting, tool, other, with plated before
    // non-plated, whatever the order of the holes; a group without holes gives no list. A plating
    // of psNONE counts as non-plated. Two 2 mm holes 1.5 mm apart overlap, as 1.5 is less than 2.
    // Moved 1.9 mm both ways they are about 2.69 mm apart and stay separate although their boxes
    // meet. Holes in different lists are not merged even on the same centre.
    const Case cases[] = {
        {"plated pins only",
         {{{0, 0, 1, psPTH, htPIN}, {5, 0, 1, psPTH, htPIN}}},
         {{"PlatedPinHoles", "PthPinHoleCutAttribute", 2, 2}},
         {}},
        {"plated vias, then the non-plated ones, then the mounting holes",
         {{{0, 0, 1, psPTH, htMTG}, {5, 0, 0.3, psNPTH, htVIA}, {9, 0, 0.3, psPTH, htVIA}}},
         {{"ViaHoles", "PthViaHoleCutAttribute", 1, 1},
          {"NonPlatedViaHoles", "NpthViaHoleCutAttribute", 1, 1},
          {"PlatedMountingHoles", "PthMtgCutAttribute", 1, 1}},
         {}},
        {"holes of no kind land among the other holes",
         {{{0, 0, 1, psPTH, htNONE}, {5, 0, 1, psNPTH, htNONE}, {9, 0, 1, psPTH, htOTHER}, {14, 0, 1, psPTH, htPIN},
           {19, 0, 1, psNONE, htTOOL}}},
         {{"PlatedPinHoles", "PthPinHoleCutAttribute", 1, 1},
          {"NonPlatedToolHoles", "NpthToolingHoleCutAttribute", 1, 1},
          {"PlatedOtherHoles", "PthOtherHoleCutAttribute", 2, 2},
          {"NonPlatedOtherHoles", "NpthOtherHoleCutAttribute", 1, 1}},
         {}},
        {"two overlapping plated mounting holes are merged into one outline",
         {{{0, 0, 2, psPTH, htMTG}, {1.5, 0, 2, psPTH, htMTG}, {0, 0, 1, psPTH, htPIN}}},
         {{"PlatedPinHoles", "PthPinHoleCutAttribute", 1, 1}, {"PlatedMountingHoles", "PthMtgCutAttribute", -1, 1}},
         {"Feature contains overlapping holes : PlatedMountingHoles"}},
        {"two holes overlapping each other but not the first",
         {{{0, 0, 2, psNPTH, htMTG}, {10, 0, 2, psNPTH, htMTG}, {11.5, 0, 2, psNPTH, htMTG}}},
         {{"NonPlatedMountingHoles", "NpthMtgCutAttribute", -1, 2}},
         {"Feature contains overlapping holes : NonPlatedMountingHoles"}},
        {"holes that touch in their boxes only stay holes",
         {{{0, 0, 2, psPTH, htTOOL}, {1.9, 1.9, 2, psPTH, htTOOL}}},
         {{"PlatedToolHoles", "PthToolingHoleCutAttribute", 2, 2}},
         {}},
        {"only the first drilled-holes section is read",
         {{{0, 0, 1, psPTH, htPIN}}, {{0, 0, 1, psPTH, htVIA}}},
         {{"PlatedPinHoles", "PthPinHoleCutAttribute", 1, 1}},
         {}},
        {"a drilled-holes section without records gives nothing", {{}, {{0, 0, 1, psPTH, htVIA}}}, {}, {}},
        {"a file without drilled holes gives nothing", {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TIdfFile f;
        for (const std::vector<Hole>& holes : c.sections)
            f.FSectionList.push_back(holesSection(holes));
        TOutlineLists lists;
        f.DrilledHolesToLists(lists);
        // Must stop here when the counts differ, since the same index is used for the expected
        // lists below.
        ASSERT_EQ(lists.Count(), static_cast<int>(c.lists.size()));
        for (int i = 0; i < lists.Count(); ++i) {
            const TBoardOutlineObjectList& list = *lists[i];
            const ExpectedList& x = c.lists[static_cast<size_t>(i)];
            SCOPED_TRACE(x.name);
            EXPECT_EQ(list.fListName, x.name);
            EXPECT_EQ(list.fAttributeName, x.attribute);
            EXPECT_TRUE(list.fTop);
            EXPECT_EQ(loopCount(list), x.loops);
            if (x.holes >= 0) {
                EXPECT_EQ(holeCount(list), x.holes);
                // Together with the line above this means that the list holds holes and nothing
                // else.
                EXPECT_EQ(list.Count(), x.holes);
            } else {
                EXPECT_EQ(holeCount(list), 0);  // outlines of lines and arcs in place of the holes
                // The element kinds depend on how arcs are recovered after the merge, so it is
                // enough that one of these holds.
                EXPECT_TRUE(list.ContainsLinesAndArcsOnly() || list.ContainsArcs() || list.ContainsCircles());
            }
        }
        // The count comes first: it catches extra warnings and keeps the indexing below within the
        // log.
        ASSERT_EQ(f.FWarningLog.Count(), static_cast<int>(c.warnings.size())) << f.FWarningLog.Text();
        for (size_t i = 0; i < c.warnings.size(); ++i)
            EXPECT_EQ(f.FWarningLog[static_cast<int>(i)], c.warnings[i]);
        EXPECT_EQ(f.FErrorLog.Count(), 0) << f.FErrorLog.Text();
    }
}

TEST(IdfDrilledHoleLists, MergedHolesFollowBothCircles)
{
    TIdfFile f;
    // Circles of radius 1 mm with centres 1.5 mm apart cross halfway, at x = 0.75 mm, so each
    // keeps its outer part.
    const TSectionPtr s = holesSection({{0, 0, 2, psPTH, htMTG}, {1.5, 0, 2, psPTH, htMTG}});
    TBoardOutlineObjectList list;
    // The first false switches the size filter off; the flag and the size after it then have no
    // effect on which holes are taken.
    f.DrilledHolesSectionToOutlineList(*s, htMTG, psPTH, false, false, 0.0, list);
    // One loop: the outer part of each circle as an arc (the short lines where they meet are left
    // from the stroke), back in metres.
    std::vector<const TOutlineObject*> arcs;
    for (const TOutlineObjectPtr& e : list) {
        EXPECT_EQ(e->FLoopLabel, 0);
        if (e->FElement == etArc)
            arcs.push_back(e.get());
    }
    ASSERT_EQ(arcs.size(), 2u);
    // The order of the arcs in the loop is not fixed, so they are sorted by centre: index 0 is
    // then the circle at 0 and index 1 the one at 1.5 mm.
    std::sort(arcs.begin(), arcs.end(), [](const TOutlineObject* a, const TOutlineObject* b) { return a->FXC < b->FXC; });
    for (size_t i = 0; i < 2; ++i) {
        // One micrometre of tolerance, because the centre is worked out again from stroked lines
        // and is not the number that went in.
        EXPECT_NEAR(arcs[i]->FXC, i * 1.5 * mm, 0.001 * mm);
        EXPECT_NEAR(arcs[i]->FYC, 0.0, 0.001 * mm);
        EXPECT_NEAR(arcs[i]->FRad, 1 * mm, 0.001 * mm);
    }

    // A list that already held an outline of lines: its shapes are tested too.
    for (const double x : {0.5, 5.0}) {
        TBoardOutlineObjectList held;
        // At 0.5 the rectangle runs from 0.5 to 2.5 mm and cuts the circle of radius 1 mm around
        // the origin; at 5 it lies clear of it.
        held.AddRectangleAsLines(x * mm, -0.5 * mm, (x + 2) * mm, 0.5 * mm, 0.0);
        TIdfFile g;
        g.DrilledHolesSectionToOutlineList(*holesSection({{0, 0, 2, psPTH, htMTG}}), htMTG, psPTH, false, false, 0.0,
                                           held);
        // An overlap gives one warning and turns the hole into part of an outline, so no hole is
        // left. Without one, the hole is added next to the lines as it is.
        EXPECT_EQ(g.FWarningLog.Count(), x < 1 ? 1 : 0) << x;
        EXPECT_EQ(holeCount(held), x < 1 ? 0 : 1) << x;
    }
}

// Per loop: its element kinds and its arcs' and circles' centres and radii, to 10 nm; sorted.
std::vector<std::string> loopSignatures(const TBoardOutlineObjectList& aList)
{
    std::vector<std::vector<std::string>> loops;
    for (const TOutlineObjectPtr& e : aList) {
        // Labels serve as indexes, so the vector grows to the highest label seen, in whatever
        // order the elements come.
        if (e->FLoopLabel >= static_cast<int>(loops.size()))
            loops.resize(static_cast<size_t>(e->FLoopLabel) + 1);
        // Rounds to steps of 10 nm so that tiny calculation differences vanish: 1 mm becomes the
        // text 100000.
        const auto q = [](double v) { return std::to_string(std::llround(v / 1e-8)); };
        std::string item = std::to_string(e->FElement);
        // Lines count by kind only. The places of the short lines where circles meet are not
        // compared, only how many there are in the loop.
        if (e->FElement != etLine)
            item += " " + q(e->FXC) + " " + q(e->FYC) + " " + q(e->FRad);
        loops[static_cast<size_t>(e->FLoopLabel)].push_back(item);
    }
    std::vector<std::string> signatures;
    for (std::vector<std::string>& loop : loops) {
        // Makes the signature independent of the element at which a loop starts; sorting the
        // signatures below does the same for the order of the loops.
        std::sort(loop.begin(), loop.end());
        std::string text;
        for (const std::string& item : loop)
            text += item + ";";
        signatures.push_back(text);
    }
    std::sort(signatures.begin(), signatures.end());
    return signatures;
}

TEST(IdfDrilledHoleLists, HolesUnitedByGroupsGiveTheOutlinesOfOneUnion)
{
    std::vector<Hole> holes;
    for (int i = 0; i < 60; ++i) {
        // Twelve columns 2.54 mm apart. For i = 9, 19, 29, 39, 49 and 59 the hole moves back by
        // 1.94 mm, to 0.6 mm from its left neighbour, and with 1 mm holes that overlaps. None of
        // these falls in column 0, so each has a neighbour: six pairs.
        const double x = (i % 12) * 2.54 - (i % 10 == 9 ? 1.94 : 0.0);  // a tenth overlap the hole before
        holes.push_back({x, (i / 12) * 2.54, 1.0, psPTH, htPIN});
    }
    // Lies 0.6 mm from the hole at the origin but 1.94 mm from the next one, so it makes a seventh
    // pair and no group of three.
    holes.push_back({0.6, 0.0, 1.0, psPTH, htPIN});  // one more pair, with the first hole
    TIdfFile f;
    TBoardOutlineObjectList merged;
    f.DrilledHolesSectionToOutlineList(*holesSection(holes), htPIN, psPTH, false, false, 0.0, merged);
    // One warning for the whole list, not one for each of the overlapping pairs.
    ASSERT_EQ(f.FWarningLog.Count(), 1);

    // The whole list in one union, as the merge was first described.
    TBoardOutlineObjectList all;
    // The same holes in metres, added straight to a list without a section.
    for (const Hole& h : holes)
        all.AddHole(h.x * mm, h.y * mm, h.d / 2 * mm, true, htIdfPin);
    TOutlineLists shapes;
    ASSERT_TRUE(all.CreateShapesWithErrorList(0.00001, shapes));
    // Turns metres into units of 2.54 nm, so 1 mm is about 393701 units. The factor at the end is
    // its inverse and must change together with it.
    TBoardOutlineObjectList::ApplyFactorToObjectLists(shapes, 393700787.4015748);
    // Arcs are broken into lines before the union and recovered from lines after it. The order
    // matters: the scaling comes before the stroke and is undone only when everything is back in
    // one list.
    TBoardOutlineObjectList::StrokeObjectLists(shapes, 1000);
    ASSERT_TRUE(ShapesUnion(shapes));
    TBoardOutlineObjectList::LinesToArcsForLists(shapes, 1000, false);
    TBoardOutlineObjectList once;
    ASSERT_TRUE(once.PopulateFromObjectListsExt(shapes, 1000));
    once.ApplyFactorExtended(0.00000000254);

    EXPECT_EQ(merged.Count(), once.Count());
    // 61 holes in seven pairs: each pair turns two loops into one, which leaves 54.
    EXPECT_EQ(loopCount(merged), 61 - 7);  // each of the seven pairs became one loop
    // The counts above could agree by chance; this compares the outlines themselves, whatever
    // their order.
    EXPECT_EQ(loopSignatures(merged), loopSignatures(once));
}

TEST(IdfDrilledHoleLists, TheSizeFilterKeepsTheHolesItPasses)
{
    // The last hole is not plated. It is there to show that plating is still checked when the
    // filter would let the size through.
    const TSectionPtr s = holesSection(
        {{0, 0, 0.5, psPTH, htPIN}, {5, 0, 1.0, psPTH, htPIN}, {9, 0, 2.0, psPTH, htPIN}, {14, 0, 3.0, psNPTH, htPIN}});
    struct Case {
        bool active;
        bool greaterThan;
        std::vector<double> diameters;
    };
    // With the greater-than flag a hole passes when it is at most the size, without it when it is at
    // least the size (the geometry's hole filter); inactive, every plated pin passes.
    const Case cases[] = {{false, false, {0.5, 1.0, 2.0}}, {true, true, {0.5, 1.0}}, {true, false, {1.0, 2.0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.active) + std::to_string(c.greaterThan));
        TIdfFile f;
        TBoardOutlineObjectList list;
        // The limit is 1 mm in metres. The hole of exactly that diameter passes with either flag.
        f.DrilledHolesSectionToOutlineList(*s, htPIN, psPTH, c.active, c.greaterThan, 1.0 * mm, list);
        ASSERT_EQ(list.Count(), static_cast<int>(c.diameters.size()));
        // Compared by position, so the holes must also come in the order of the section.
        for (int i = 0; i < list.Count(); ++i)
            EXPECT_NEAR(list.Get(i)->FRad * 2, c.diameters[static_cast<size_t>(i)] * mm, 1e-12);
    }
}

TEST(IdfDrilledHoleLists, HoleListsByNameAndCirclesAsHoles)
{
    TOutlineLists lists;
    // The plated vias are found under ViaHoles. The list called PlatedViaHoles has a name that no
    // lookup uses, and the first case would give x = 3 if it were taken.
    for (const char* name : {"PlatedPinHoles", "ViaHoles", "NonPlatedViaHoles", "PlatedViaHoles"}) {
        auto list = std::make_shared<TBoardOutlineObjectList>();
        list->fListName = name;
        // The centre is placed at the index of the list in millimetres, so a hole found later
        // tells which list it came from.
        list->AddHole(lists.Count() * mm, 0, mm, true, htIdfPin);
        lists.Add(list);
    }
    struct Case {
        THoleType kind;
        TPlatingStyle plating;
        double x;  // of the hole copied; -1 for none
    };
    const Case cases[] = {{htVIA, psPTH, 1}, {htVIA, psNPTH, 2}, {htPIN, psPTH, 0}, {htMTG, psPTH, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        TBoardOutlineObjectList holes;
        TIdfFile::DrilledHolesFromListsByHoleTypeAndPlatingStyle(c.kind, c.plating, lists, holes);
        // A kind without a list, like the mounting holes here, gives an empty result and no
        // failure.
        ASSERT_EQ(holes.Count(), c.x < 0 ? 0 : 1);
        if (c.x >= 0) {
            EXPECT_DOUBLE_EQ(holes.Get(0)->FXC, c.x * mm);
            lists[static_cast<int>(c.x)]->Get(0)->FXC = 99;  // a copy, not the list's own element
            EXPECT_DOUBLE_EQ(holes.Get(0)->FXC, c.x * mm);
            // Put back because the cases that follow read the same lists.
            lists[static_cast<int>(c.x)]->Get(0)->FXC = c.x * mm;
        }
    }

    // Every shape after the first (the board outline) whose first element is a circle.
    TOutlineLists shapes;
    // Shapes 0, 1 and 3 are circles and shape 2 is a line. Shape 0 is passed over as the board
    // outline and shape 2 as no circle, which leaves 1 and 3.
    for (int i = 0; i < 4; ++i) {
        auto shape = std::make_shared<TBoardOutlineObjectList>();
        if (i == 2)
            shape->AddLine(0, 0, 1, 1);
        else
            shape->AddCircle(i, 0, 0.5);
        shapes.Add(shape);
    }
    TBoardOutlineObjectList holes;
    TIdfFile::AddDrilledHoleCirclesToList(shapes, htIdfMounting, psNPTH, holes);
    // The list is named by the call itself from the kind and plating given, with the names used
    // for lists read from a file.
    EXPECT_EQ(holes.fListName, "NonPlatedMountingHoles");
    ASSERT_EQ(holes.Count(), 2);
    for (int i = 0; i < 2; ++i) {
        // Kind and plating must be set on each new hole, since a circle carries neither of them
        // from the shape.
        EXPECT_EQ(holes.Get(i)->FElement, etHole);
        EXPECT_FALSE(holes.Get(i)->FPlated);
        EXPECT_EQ(holes.Get(i)->FIdfHoleType, htIdfMounting);
        EXPECT_DOUBLE_EQ(holes.Get(i)->FRad, 0.5);
    }
    // The centres 1 and 3 are the indexes of the shapes taken, which shows that the outline and
    // the line were skipped.
    EXPECT_DOUBLE_EQ(holes.Get(0)->FXC, 1);
    EXPECT_DOUBLE_EQ(holes.Get(1)->FXC, 3);
    EXPECT_EQ(shapes[1]->Get(0)->FElement, etCircle);  // the shapes keep their circles
}

// --- Other tools' files ---

void loadPair(TIdfFile& f, const std::string& aName)
{
    const std::string base = std::string(VANTREL_TEST_DATA) + "/idf/real/" + aName;
    f.FBoardFile.Path = base + ".emn";
    f.FLibFile.Path = base + ".emp";
    // Fails only this helper, so the caller continues with an unloaded file; the file name in the
    // message tells which pair it was.
    ASSERT_TRUE(f.LoadFiles(false)) << aName << "\n" << f.FErrorLog.Text();
}

// Kind and plating as a hole list sees them, centre and diameter; sorted.
using HoleKey = std::tuple<int, bool, double, double, double>;

// The holes of the section, leaving out those of the kinds and platings given.
std::vector<HoleKey> holeKeys(const TSection& s, const std::set<std::pair<int, bool>>& aLeftOut = {})
{
    std::vector<HoleKey> keys;
    for (int i = 0; i < s.Count(); ++i) {
        const TDataRec& r = s.Items(i);
        // Holes merged into outlines are no longer holes in the written file, so their whole kind
        // and plating has to be left out before comparing.
        if (aLeftOut.count({TIdfFile::IdfHoleTypeFromHoleType(r.HoleType),
                            TIdfFile::TranslatePlatingStyleToBoolean(r.PlatingStyle)}) > 0)
            continue;
        // Kind and plating are converted first, so record values that convert alike compare as the
        // same. The radius is doubled because the key holds the diameter.
        keys.emplace_back(TIdfFile::IdfHoleTypeFromHoleType(r.HoleType),
                          TIdfFile::TranslatePlatingStyleToBoolean(r.PlatingStyle), r.X, r.Y, 2 * r.Radius);
    }
    // The written file has its holes grouped by list and not in the order of the original, so both
    // sides are sorted before they are compared by position.
    std::sort(keys.begin(), keys.end());
    return keys;
}

// The same holes, lengths within the written precision (6 decimals of a millimetre).
void expectSameHoles(const std::vector<HoleKey>& aRead, const std::vector<HoleKey>& aFile)
{
    ASSERT_EQ(aRead.size(), aFile.size());
    for (size_t i = 0; i < aRead.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(std::get<0>(aRead[i]), std::get<0>(aFile[i]));
        EXPECT_EQ(std::get<1>(aRead[i]), std::get<1>(aFile[i]));
        // Lengths are in metres: 1e-9 is one millionth of a millimetre, the sixth decimal.
        EXPECT_NEAR(std::get<2>(aRead[i]), std::get<2>(aFile[i]), 1e-9);
        EXPECT_NEAR(std::get<3>(aRead[i]), std::get<3>(aFile[i]), 1e-9);
        EXPECT_NEAR(std::get<4>(aRead[i]), std::get<4>(aFile[i]), 1e-9);
    }
}

TEST(IdfDrilledHoleLists, RealFilesGiveTheirHolesByKindAndBackThroughAWrittenFile)
{
    for (const char* name : {"Arduino_MEGA_2560-Rev3", "idf_example"}) {
        SCOPED_TRACE(name);
        TIdfFile original;
        loadPair(original, name);
        // DrilledHolesToLists reads the first drilled-holes section only, so the counts below are
        // taken from the same one.
        const TSectionPtr section = original.FindFirstSection(stDRILLED_HOLES);
        ASSERT_TRUE(section);
        TOutlineLists lists;
        original.DrilledHolesToLists(lists);
        ASSERT_GT(lists.Count(), 1);
        EXPECT_EQ(original.FErrorLog.Count(), 0) << original.FErrorLog.Text();

        TBoardOutlineObjectList joined;
        joined.SetOwnsObjects(true);
        int listed = 0;
        // Kind and plating of the lists that were merged, later handed to holeKeys to leave those
        // holes out.
        std::set<std::pair<int, bool>> merged;
        for (const TBoardOutlineObjectListPtr& list : lists) {
            THoleType kind = htNONE;
            TPlatingStyle plating = psNONE;
            // Goes back from the list name to kind and plating, so that each list can be counted
            // against the records of the file.
            ASSERT_TRUE(TIdfFile::DrilledHoleDataFromName(list->fListName, kind, plating)) << list->fListName;
            int records = 0;
            for (int i = 0; i < section->Count(); ++i) {
                const TDataRec& r = section->Items(i);
                // The comparison adds 1 or 0 for each record. Kinds are compared after conversion,
                // so records without a kind of their own are counted in the list they went to.
                records += TIdfFile::IdfHoleTypeFromHoleType(r.HoleType) == TIdfFile::IdfHoleTypeFromHoleType(kind) &&
                           TIdfFile::TranslatePlatingStyleToBoolean(r.PlatingStyle) == (plating == psPTH);
            }
            const std::string warning = "Feature contains overlapping holes : " + list->fListName;
            // A merged list has outlines in place of holes and cannot be counted. The warning is
            // the sign of it, and the number of records is used instead.
            if (original.FWarningLog.IndexOf(warning) >= 0) {
                listed += records;  // merged into outlines: told by the warning
                merged.insert({TIdfFile::IdfHoleTypeFromHoleType(kind), plating == psPTH});
                continue;
            }
            EXPECT_EQ(holeCount(*list), records) << list->fListName;
            EXPECT_EQ(list->Count(), records) << list->fListName;
            listed += records;
            // Collects the holes of the unmerged lists; this is what gets written below.
            joined.AddDataFromList(*list);
        }
        // The sum fails when a hole is dropped or counted in two lists.
        EXPECT_EQ(listed, section->Count()) << "every hole of the file is in a list";

        // One drilled-holes section of a fresh file, written and read again. Hole lists carry centre,
        // diameter, plating and kind; the designator and the owner are not carried (the holes come back
        // associated with the board, owned as their kind says).
        TIdfFile fresh;
        // Header and board outline come from the loaded file; the drilled holes are the only
        // section made anew.
        fresh.FSectionList.push_back(original.FindFirstSection(stHEADER));
        fresh.FSectionList.push_back(original.FindFirstSection(stBOARD_OUTLINE));
        ASSERT_GE(fresh.AddSectionWithOffsetFromOutlineObjectList("", stDRILLED_HOLES, ltNONE, joined, utMETRE), 0);
        rtl::TStringList brd;
        rtl::TStringList lib;
        // Six decimals of a millimetre, which is the precision that expectSameHoles allows for.
        fresh.SaveIdfToLists(3, utMM, 6, brd, lib);
        TIdfFile read;
        ASSERT_TRUE(read.LoadFiles(brd, lib)) << read.FErrorLog.Text();
        const TSectionPtr back = read.FindFirstSection(stDRILLED_HOLES);
        ASSERT_TRUE(back);
        // Each warning belongs to one merged list, so the loading and the lists gave no warning of
        // another sort.
        EXPECT_EQ(static_cast<int>(merged.size()), original.FWarningLog.Count()) << original.FWarningLog.Text();
        // Sizes, places, kinds and platings must survive the way through lists, text and reader;
        // the count after it ties the result to what was written.
        expectSameHoles(holeKeys(*back), holeKeys(*section, merged));
        EXPECT_EQ(back->Count(), joined.Count());
        if (std::string(name) == "Arduino_MEGA_2560-Rev3") {  // pins 0.762 mm apart, 1.4 mm wide
            ASSERT_EQ(original.FWarningLog.Count(), 1);
            EXPECT_EQ(original.FWarningLog[0], "Feature contains overlapping holes : PlatedPinHoles");
        }
        for (int i = 0; i < back->Count(); ++i)
            EXPECT_EQ(back->Items(i).AssocPart, apBOARD);
    }
}

}  // namespace
