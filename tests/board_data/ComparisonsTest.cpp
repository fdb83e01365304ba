// The board shape, cut-outs and mounting holes of the PCB compared with those of the model.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BoardDataTestSupport.h"
#include "SampleBoardTestSupport.h"
#include "board_data/BoardDataEngine.h"
#include "pcb/BoardShape.h"

#include "support/BoardUnits.h"

namespace {

using Engine = TCommonPcb3DFormAdV8;
using Strings = std::vector<std::string>;
using testsupport::PcbBoardFixture;

using testsupport::kMil;
using testsupport::kOx;
using testsupport::kOy;
constexpr double kMetre = 0.0000000254;  // one internal unit in metres

// Builds a closed loop in which each line starts where the previous one ends, beginning at (x1,
// y1) and going along y1 first. The name matters for cut-outs, which are paired by it.
TBoardOutlineObjectListPtr rectangle(double x1, double y1, double x2, double y2, const std::string& name = "")
{
    auto list = std::make_shared<TBoardOutlineObjectList>();
    list->fListName = name;
    list->AddLine(x1, y1, x2, y1);
    list->AddLine(x2, y1, x2, y2);
    list->AddLine(x2, y2, x1, y2);
    list->AddLine(x1, y2, x1, y1);
    return list;
}

// The texts of the "Report" entries queued in the engine's message list.
Strings reportLines(const Engine& engine)
{
    Strings lines;
    for (int i = 0; i < engine.fMessagePanelMgr->Count(); ++i) {
        const auto& entry = engine.fMessagePanelMgr->GetObject(i);
        // Entries of other classes are skipped, so an error entry would not show up in the
        // returned lines. The image index is checked on the way, which makes this helper an
        // assertion as well.
        if (entry.fClass == "Report") {
            EXPECT_EQ(entry.fImageIndex, 3);
            lines.push_back(entry.fMessageText);
        }
    }
    return lines;
}

// Messages pile up in an engine's list, so tests that make several comparisons create a new Engine
// for each one whose report lines they check.
class Comparisons : public testsupport::BoardDataTest {
protected:
    // A board cut-out region, origin-relative square.
    void addCutOut(const std::string& name, TCoord x, TCoord y, TCoord side)
    {
        // The origin is added here, so the same numbers describe a cut-out on the board and its
        // counterpart in a model list.
        auto region = pcb.AddRegion(PcbBoardFixture::rectangle(kOx + x, kOy + y, kOx + x + side, kOy + y + side), {},
                                    eV6_MultiLayer, eRegionKind_BoardCutout);
        region->SetState_Name(name);
    }
    Engine engine;
};

// The return value says whether a comparison could be made, not whether the shapes agree: a moved
// shape gives true with a "different" line, and an outline without area gives false with no line.
TEST_F(Comparisons, BoardShapeAgainstTheModel)
{
    const double w = PcbBoardFixture::kWidth, h = PcbBoardFixture::kHeight;
    struct Case {
        const char* name;
        TBoardOutlineObjectListPtr model;
        bool result;
        Strings lines;
    };
    // Two lines, out and back along the same edge, which enclose nothing.
    auto flat = std::make_shared<TBoardOutlineObjectList>();
    flat->AddLine(0, 0, w, 0);
    flat->AddLine(w, 0, 0, 0);
    const Case cases[] = {
        {"same", rectangle(0, 0, w, h), true, {"Board Shapes are the same"}},
        {"moved 1001", rectangle(1001, 0, w + 1001, h), true, {"Board Shapes are different"}},
        {"no area", flat, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine run;
        // The starting X of the first line is a sensitive probe for the moved case: it must still
        // be 1001 afterwards, not shifted back to 0.
        const auto before = c.model->GetRecord(0)->FX1;
        EXPECT_EQ(run.CompareBoardShape(*c.model), c.result);
        EXPECT_EQ(reportLines(run), c.lines);
        EXPECT_EQ(c.model->GetRecord(0)->FX1, before);  // the caller's list is not moved
    }
}

// Covers the three outcomes in one run: CutOut_1 pairs up, CutOut_2 exists on the board alone, and
// CutOut_3 is left over in the model. Differences do not make the call return false.
TEST_F(Comparisons, CutOutsMatchedByNameThenShape)
{
    addCutOut("CutOut_1", 100 * kMil, 100 * kMil, 50 * kMil);
    addCutOut("CutOut_2", 300 * kMil, 100 * kMil, 50 * kMil);
    TOutlineLists model;
    model.Add(rectangle(100 * kMil, 100 * kMil, 150 * kMil, 150 * kMil, "CutOut_1"));
    model.Add(rectangle(600 * kMil, 100 * kMil, 650 * kMil, 150 * kMil, "CutOut_3"));
    EXPECT_TRUE(engine.CompareCutOutShapes(model));
    EXPECT_EQ(reportLines(engine), (Strings{"CutOut_1 : Names match | Shapes match", "No cut-out in 3D : CutOut_2",
                                            "Cut outs in 3D with no matching Cut out in the PCB : ", "CutOut_3"}));
    EXPECT_EQ(model.Count(), 2);  // the caller's lists are left alone

    // A moved model cut-out of the same name is a different shape.
    Engine moved;
    TOutlineLists shifted;
    // Same size but 10 mil further along X, so position counts as part of the shape. The
    // lower-case name still pairs, and the report prints the PCB's spelling.
    shifted.Add(rectangle(110 * kMil, 100 * kMil, 160 * kMil, 150 * kMil, "cutout_1"));
    shifted.Add(rectangle(300 * kMil, 100 * kMil, 350 * kMil, 150 * kMil, "CUTOUT_2"));
    EXPECT_TRUE(moved.CompareCutOutShapes(shifted));
    EXPECT_EQ(reportLines(moved),
              (Strings{"CutOut_1 : Names match | Shapes different", "CutOut_2 : Names match | Shapes match"}));
}

// An equal name wins over one that only contains the PCB's name; containment still matches alone.
TEST_F(Comparisons, CutOutNameMatchPrefersTheEqualName)
{
    const auto pcbCutOut = rectangle(0, 0, 1, 1, "CutOut_1");
    struct Case {
        Strings modelNames;
        int index;
    };
    // Case is ignored, so CUTOUT_10 contains CutOut_1 and is accepted when nothing better exists.
    // An equal name later in the list wins over it, giving index 1 instead of 0. No match, or an
    // empty list, gives -1.
    const Case cases[] = {
        {{"CUTOUT_10"}, 0},
        {{"CUTOUT_10", "CutOut_1"}, 1},
        {{"CUTOUT_10", "cutout_1"}, 1},
        {{"CutOut_2", "Other"}, -1},
        {{}, -1},
    };
    for (const auto& c : cases) {
        TOutlineLists model;
        for (const auto& name : c.modelNames)
            model.Add(rectangle(0, 0, 1, 1, name));
        EXPECT_EQ(Engine::GetIndexOfCutOutByName(*pcbCutOut, model), c.index) << c.modelNames.size();
    }

    // Through the comparison: CutOut_1 pairs with its namesake, CUTOUT_10 stays unmatched.
    TOutlineLists pcbCutOuts;
    pcbCutOuts.Add(rectangle(0, 0, 50 * kMil, 50 * kMil, "CutOut_1"));
    TOutlineLists model;
    // Placed first and 500 mil away, so a wrong pairing by containment would show up as "Shapes
    // different".
    model.Add(rectangle(500 * kMil, 0, 550 * kMil, 50 * kMil, "CUTOUT_10"));
    model.Add(rectangle(0, 0, 50 * kMil, 50 * kMil, "CutOut_1"));
    rtl::TStringList report;
    EXPECT_TRUE(engine.CompareListsOfCutOuts(pcbCutOuts, model, 1000, report));
    EXPECT_EQ(testsupport::linesOf(report),
              (Strings{"CutOut_1 : Names match | Shapes match", "Cut outs in 3D with no matching Cut out in the PCB : ",
                       "CUTOUT_10"}));
    // Unlike CompareCutOutShapes, this call changes the list it is given: the paired cut-out is
    // removed and what remains is the unmatched one.
    ASSERT_EQ(model.Count(), 1);
    EXPECT_EQ(model.GetRecord(0)->fListName, "CUTOUT_10");
}

// With cut-outs missing on either side there is nothing to pair, so the result is false and a
// single line names the side that lacks them.
TEST_F(Comparisons, CutOutsMissingOnOneSide)
{
    struct Case {
        const char* name;
        bool inPcb, inModel;
        const char* line;
    };
    const Case cases[] = {
        {"none", false, false, "There are no Cut-Outs"},
        {"pcb only", true, false, "There are no Cut-Outs in the Assembly"},
        {"model only", false, true, "There are no Cut-Outs in the PCB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case with an empty board. The new fixture has its own board object, so it
        // must be made current again or the engine would go on reading the previous one.
        pcb = PcbBoardFixture{};
        client->PcbServer()->SetCurrentBoard(pcb.board);
        if (c.inPcb)
            addCutOut("CutOut_1", 100 * kMil, 100 * kMil, 50 * kMil);
        TOutlineLists model;
        if (c.inModel)
            model.Add(rectangle(0, 0, 50 * kMil, 50 * kMil, "CutOut_1"));
        Engine run;
        EXPECT_FALSE(run.CompareCutOutShapes(model));
        EXPECT_EQ(reportLines(run), Strings{c.line});
    }
}

// Plated and non-plated holes are handled separately: with neither present, the full comparison
// returns false and reports one line for each kind.
TEST_F(Comparisons, MountingHolesComparedBothWays)
{
    TBoardOutlineObjectList none;
    EXPECT_FALSE(engine.CompareMountingHoles(none, none));
    EXPECT_EQ(reportLines(engine),
              (Strings{"There are no Plated Mounting Holes in the PCB or in the Assembly",
                       "There are no Non-Plated Mounting Holes in the PCB or in the Assembly"}));

    pcb.AddPad(kOx + 100 * kMil, kOy + 100 * kMil, 200 * kMil, 200 * kMil, eRounded, 120 * kMil, 0, eV6_MultiLayer,
               "MH1");
    TBoardOutlineObjectList same;
    // The pad's hole size of 120 mil is a diameter and the model hole takes a radius, hence 60 mil
    // for an equal hole.
    same.AddHole(100 * kMil, 100 * kMil, 60 * kMil, true, htIdfMounting);
    TBoardOutlineObjectList oneMore;
    oneMore.AddFromList(same);
    oneMore.AddHole(300 * kMil, 100 * kMil, 60 * kMil, true, htIdfMounting);
    TBoardOutlineObjectList wider;
    wider.AddHole(100 * kMil, 100 * kMil, 70 * kMil, true, htIdfMounting);
    struct Case {
        const char* name;
        const TBoardOutlineObjectList* model;
        bool result;
        const char* line;
    };
    // Here the result does mean equality, unlike the board shape comparison: an extra hole or a
    // radius of 70 instead of 60 mil at the same place gives false.
    const Case cases[] = {
        {"same", &same, true, "Plated Mounting Holes have not changed"},
        {"one more in the model", &oneMore, false, "Plated Mounting Holes have changed"},
        {"wider", &wider, false, "Plated Mounting Holes have changed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine run;
        rtl::TStringList report;
        EXPECT_EQ(run.CompareMountingHoleShapes(true, *c.model, report), c.result);
        EXPECT_EQ(testsupport::linesOf(report), Strings{c.line});
    }

    // No non-plated hole in the PCB: a status line, not a report line.
    Engine run;
    rtl::TStringList report;
    // The model's plated hole plays no part, because the PCB has no non-plated hole to compare
    // with; false comes back with an empty report.
    EXPECT_FALSE(run.CompareMountingHoleShapes(false, same, report));
    EXPECT_EQ(testsupport::linesOf(report), Strings{});
    EXPECT_EQ(testsupport::linesOf(*run.FStatusReportList), Strings{"There are no Non-Plated Mounting Holes in the PCB"});
}

// Runs each pair twice, first in internal units and then scaled by kMetre, and expects the same
// verdict from both calls.
TEST_F(Comparisons, ListsInMetresCompareAsInInternalUnits)
{
    const auto base = rectangle(0, 0, 500 * kMil, 300 * kMil);
    struct Case {
        const char* name;
        TBoardOutlineObjectListPtr other;
        bool changed;
    };
    const Case cases[] = {
        {"same", rectangle(0, 0, 500 * kMil, 300 * kMil), false},
        {"moved 1001", rectangle(1001, 0, 500 * kMil + 1001, 300 * kMil), true},
        {"larger", rectangle(0, 0, 510 * kMil, 300 * kMil), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts at the opposite of the expected value, so the check fails if the call leaves the
        // output untouched.
        bool changedUnits = !c.changed;
        ASSERT_TRUE(engine.CompareListsInPcbUnits(*base, *c.other, changedUnits));
        EXPECT_EQ(changedUnits, c.changed);

        TBoardOutlineObjectList m1, m2;
        m1.AddFromList(*base);
        m2.AddFromList(*c.other);
        m1.ApplyFactorExtended(kMetre);
        m2.ApplyFactorExtended(kMetre);
        // Record 1 starts at the lower right corner, whose X is not zero, so a leftover rescaling
        // of the list would change it.
        const double x = m2.GetRecord(1)->FX1;
        bool changedMetres = !c.changed;
        ASSERT_TRUE(engine.CompareListsInMeters(m1, m2, changedMetres));
        EXPECT_EQ(changedMetres, changedUnits);
        EXPECT_EQ(m2.GetRecord(1)->FX1, x);  // still in metres
        EXPECT_EQ(m2.Count(), 4);            // not stroked or rebuilt
    }
}

using ComparisonsSample = testsupport::SampleBoardTest;

// Feeds the sample board's own outline, cut-outs and plated holes back as the model, so the
// comparisons must find no difference.
TEST_F(ComparisonsSample, BoardCutOutsAndHolesAgainstThemselves)
{
    Engine reader;
    // The outline query delivers its result in fPcbProfile of this object, so one is supplied
    // first.
    reader.fMultiLayerObjectList = std::make_shared<TMultiLayerObjectList>();
    ASSERT_TRUE(reader.GetBoardOutlineOnlyAndScale(1));
    TBoardOutlineObjectList outline;
    outline.AddFromList(reader.fMultiLayerObjectList->fPcbProfile);
    // Scaling down and up again leaves small rounding differences in the coordinates, which the
    // comparison has to tolerate.
    outline.ApplyFactorExtended(kMetre);
    outline.ApplyFactorExtended(1 / kMetre);
    Engine shapeRun;
    EXPECT_TRUE(shapeRun.CompareBoardShape(outline));
    EXPECT_EQ(reportLines(shapeRun), Strings{"Board Shapes are the same"});

    TOutlineLists cutOuts;
    GetBoardCutOutShapes(board, true, 1000, cutOuts);
    TOutlineLists model;
    for (const auto& c : cutOuts) {
        auto copy = std::make_shared<TBoardOutlineObjectList>();
        copy->AddFromList(*c);
        model.Add(copy);
    }
    // These shapes come in absolute coordinates, while the comparison works relative to the
    // origin. Without this shift both cut-outs would be reported as different.
    TBoardOutlineObjectList::AddOffsetToListsInObjectList(-board->GetState_XOrigin(), -board->GetState_YOrigin(), model);
    Engine cutOutRun;
    EXPECT_TRUE(cutOutRun.CompareCutOutShapes(model));
    EXPECT_EQ(reportLines(cutOutRun),
              (Strings{"Cutout1 : Names match | Shapes match", "Cutout2 : Names match | Shapes match"}));

    TBoardOutlineObjectList plated, nonPlated;
    reader.GetMountingHolesFromProtel(true, plated);
    // Without a plated hole on the sample board, the expected "have not changed" line could not
    // appear.
    ASSERT_GT(plated.Count(), 0);
    Engine holeRun;
    // The non-plated list is deliberately empty and the result is ignored: the check below
    // concerns the plated line, which is reported first.
    holeRun.CompareMountingHoles(plated, nonPlated);
    const Strings lines = reportLines(holeRun);
    // Stops the test here if nothing was reported, since front() on an empty vector is undefined.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "Plated Mounting Holes have not changed");
}

}  // namespace
