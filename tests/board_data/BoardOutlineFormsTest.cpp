/*
 * Checks the forms in which the engine hands out a board's outline: one list of elements, a list
 * per loop, and the variants for IDF. The tests draw on a simulated board, give it the focus and
 * then call an engine, which reads whatever board has the focus at that moment. Results come back
 * through list arguments, and problems through the engine's status and error lists. The last test
 * covers the repair question, whose answers have to be queued before the call that asks it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BoardOutlineTestSupport.h"
#include "platform/host/sim/SimPcbFile.h"

namespace {

namespace fs = std::filesystem;
using Engine = TCommonPcb3DFormAdV8;
using Strings = std::vector<std::string>;
using testsupport::linesOf;
using testsupport::PcbBoardFixture;

constexpr TCoord kMil = testsupport::kOutlineMil;
using testsupport::kOx;
using testsupport::kOy;
// Compared as a whole with the dialog's text, so it has to keep the exact wording and line break
// that the engine uses.
const char* const kFixQuestion = "The Board Shape cannot be extruded\n\rdo you to correct it?";

using testsupport::outlineMech1;
const auto mech1 = outlineMech1;

int loopsOf(TBoardOutlineObjectList& list) { return list.CountLoops(); }

class BoardOutlineForms : public testsupport::BoardDataTest {
protected:
    void addSquare(TCoord x, TCoord y, TCoord side) { testsupport::addOutlineSquare(pcb, x, y, side); }
    // A board shape whose corner arc ends `gap` short of the next vertex.
    void setShapeWithGap(TCoord gap)
    {
        // The arc is centred at (r, r) from the corner and runs from 180 to 270 degrees, so it
        // starts at (0, r) and ends at (r, 0). The next vertex lies at r + gap, so a gap of 0
        // would close the shape.
        const TCoord r = 500 * kMil;
        TPolySegment arc = PcbBoardFixture::line(kOx, kOy + r);
        arc.Kind = ePolySegmentArc;
        arc.cx = kOx + r;
        arc.cy = kOy + r;
        arc.Radius = r;
        arc.Angle1 = 180;
        arc.Angle2 = 270;
        pcb.board->Outline()->SetOutline({arc, PcbBoardFixture::line(kOx + r + gap, kOy),
                                          PcbBoardFixture::line(kOx + 3000 * kMil, kOy),
                                          PcbBoardFixture::line(kOx + 3000 * kMil, kOy + 2000 * kMil),
                                          PcbBoardFixture::line(kOx, kOy + 2000 * kMil)});
    }
};

TEST_F(BoardOutlineForms, OutlineDataFromTheLayerOrTheBoardShape)
{
    struct Case {
        const char* name;
        TV7_Layer layer;
        bool squares;
        int loops;
        Strings status;
    };
    // The first case draws the squares but selects layer 0, so they must be ignored and the single
    // loop is the board shape. The last case selects a layer with nothing on it and gets the board
    // shape too, with a second status line to say so.
    const std::vector<Case> cases = {
        {"board shape", 0, true, 1, {}},
        {"layer shapes", mech1(), true, 3, {" Using Assembly Top to create the Board Outline"}},
        {"empty layer", mech1(), false, 1,
         {" Using Assembly Top to create the Board Outline",
          "No objects on found on Board Outline layer - Board Shape used"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Replacing the fixture makes a new board. It has to be given the focus again, or the
        // engine would go on reading the board of the previous case.
        pcb = PcbBoardFixture{};
        client->PcbServer()->SetCurrentBoard(pcb.board);
        if (c.squares) {
            addSquare(kOx + 200 * kMil, kOy + 200 * kMil, 100 * kMil);
            // The largest square is drawn between the two small ones, so the outer loop cannot be
            // found simply by taking the first or the last.
            addSquare(kOx, kOy, 2000 * kMil);
            addSquare(kOx + 600 * kMil, kOy + 200 * kMil, 200 * kMil);
        }
        Engine engine;
        engine.FOutlineLayer = c.layer;
        TBoardOutlineObjectList list;
        EXPECT_TRUE(engine.GetBoardOutlineData(list));
        EXPECT_EQ(loopsOf(list), c.loops);
        EXPECT_EQ(linesOf(*engine.FStatusReportList), c.status);
        EXPECT_EQ(list.fListName, "BoardOutline");
        // Loop 0 is the outer loop.
        TBoardOutlineObjectList outer;
        ASSERT_TRUE(list.GetLoopZero(outer));
        double xl = 0, yl = 0, xh = 0, yh = 0;
        outer.GetBoundingRectangle(xl, yl, xh, yh);
        // A single loop means the board shape was used, so its width is expected; with three loops
        // the outer one is the 2000 mil square.
        EXPECT_DOUBLE_EQ(xh - xl, double(c.loops == 1 ? PcbBoardFixture::kWidth : 2000 * kMil));

        TOutlineLists shapes;
        // A second engine keeps the status lines of the two calls apart.
        Engine separate;
        separate.FOutlineLayer = c.layer;
        EXPECT_TRUE(separate.GetBoardOutlineShapeData(shapes));
        EXPECT_EQ(shapes.Count(), c.loops);
    }
}

TEST_F(BoardOutlineForms, SquareAndSlottedHolesBecomeIdfCutOuts)
{
    // A pad with an ordinary round hole. It must not be counted, which is why three pads give only
    // two records.
    pcb.AddPad(kOx + 500 * kMil, kOy + 500 * kMil, 100 * kMil, 100 * kMil, eRounded, 40 * kMil);
    const auto square =
        pcb.AddPad(kOx + 1000 * kMil, kOy + 500 * kMil, 100 * kMil, 100 * kMil, eRectangular, 40 * kMil);
    square->SetState_HoleType(eSquareHole);
    square->SetState_HoleWidth(40 * kMil);
    const auto slot = pcb.AddPad(kOx + 1500 * kMil, kOy + 500 * kMil, 150 * kMil, 100 * kMil, eRounded, 80 * kMil);
    slot->SetState_HoleType(eSlotHole);
    slot->SetState_HoleWidth(30 * kMil);

    Engine engine;
    TOutlineLists holes;
    ASSERT_TRUE(engine.GetSquareHoleAndSlotDataToLists(holes));
    ASSERT_EQ(holes.Count(), 2);
    EXPECT_EQ(holes.GetRecord(0)->Count(), 4);
    EXPECT_EQ(holes.GetRecord(1)->Count(), 4);  // two half circles and two lines
    double xl = 0, yl = 0, xh = 0, yh = 0;
    holes.GetRecord(0)->GetBoundingRectangle(xl, yl, xh, yh);
    // The square hole is 40 mil wide and centred at (1000, 500) mil from the origin, so it runs
    // from 980 to 1020 in x and from 480 to 520 in y.
    EXPECT_NEAR(xl, 980 * kMil, 1);  // origin-relative
    EXPECT_NEAR(yh, 520 * kMil, 1);

    engine.fMultiLayerObjectList = std::make_shared<TMultiLayerObjectList>();
    // A stray line is put in the profile first. The count of 4 further down shows that the call
    // replaced it and did not append to it.
    engine.fMultiLayerObjectList->fPcbProfile.AddLine(1, 2, 3, 4);
    TBoardOutlineObjectList outline;
    EXPECT_TRUE(engine.GetBoardOutlineDataForIdf(outline));
    // The board shape and the two holes.
    EXPECT_EQ(loopsOf(outline), 3);
    const Strings status = linesOf(*engine.FStatusReportList);
    ASSERT_EQ(status.size(), 1u);
    // A search backwards from position 0 can only match at the start, so this checks how the
    // message begins and leaves the rest open.
    EXPECT_EQ(status[0].rfind("**** Warning - This PCB contains Slotted or Square holes which IDF does not support", 0),
              0u);
    // The profile is the board shape alone.
    const TBoardOutlineObjectList& profile = engine.fMultiLayerObjectList->fPcbProfile;
    EXPECT_EQ(profile.Count(), 4);
    profile.GetBoundingRectangle(xl, yl, xh, yh);
    EXPECT_DOUBLE_EQ(xh, double(PcbBoardFixture::kWidth));

    Engine idf;
    idf.fBoardThicknessInPcbUnits = 16 * kMil;
    TBoardOutlineObjectList cutOuts;
    EXPECT_TRUE(idf.GetCutOutsFromPcbForIdf(cutOuts));
    // The square and the slot together, with four elements each, in one list.
    EXPECT_EQ(cutOuts.Count(), 8);
    EXPECT_EQ(cutOuts.fListName, "CutOuts");
    EXPECT_TRUE(cutOuts.fReverseExtrudeDir);
    EXPECT_DOUBLE_EQ(cutOuts.fBodyHeight, 16 * kMil);
}

TEST_F(BoardOutlineForms, ShapeAndCutOutsOfTheSample)
{
    const auto board =
        sim::ReadBoardFile(fs::path(VANTREL_TEST_DATA) / ".." / ".." / "examples" / "Demo" / "Demo.PcbDoc");
    client->PcbServer()->SetCurrentBoard(board);
    Engine engine;
    engine.fPcbColour = 0x00AA00;
    engine.fBoardThicknessInPcbUnits = 16 * kMil;

    TBoardOutlineObjectList cutOuts;
    EXPECT_TRUE(engine.GetCutOutsFromPcb(cutOuts));
    EXPECT_EQ(loopsOf(cutOuts), 2);
    EXPECT_EQ(cutOuts.fListName, "CutOuts");
    EXPECT_EQ(cutOuts.fColour, 0x00AA00u);
    EXPECT_TRUE(cutOuts.fReverseExtrudeDir);

    TBoardOutlineObjectList all;
    EXPECT_TRUE(engine.GetBoardShapeAndAllCutOuts(all));
    // The board shape and its two cut-outs.
    EXPECT_EQ(loopsOf(all), 3);
    TOutlineLists shapes;
    EXPECT_TRUE(engine.GetBoardShapeAndAllCutOutShapes(shapes));
    EXPECT_EQ(shapes.Count(), 3);
    EXPECT_EQ(linesOf(*engine.FErrorReportList), Strings{});
}

TEST_F(BoardOutlineForms, OpenBoardShapeGivesTheErrorLines)
{
    setShapeWithGap(100 * kMil);
    Engine engine;
    TBoardOutlineObjectList all;
    EXPECT_FALSE(engine.GetBoardShapeAndAllCutOuts(all));
    EXPECT_EQ(all.Count(), 5);  // the board shape's elements as read
    TOutlineLists shapes;
    EXPECT_FALSE(engine.GetBoardShapeAndAllCutOutShapes(shapes));
    // Both failing calls report into the same engine, so the list covers the two together, and the
    // order of the lines is part of the check.
    EXPECT_EQ(linesOf(*engine.FErrorReportList),
              (Strings{"Board Outline may have Gap errors, extrusion may fail - use the Check Outline command to fix "
                       "it",
                       "Failed to get closed board shape"}));
}

TEST_F(BoardOutlineForms, BoardShapeRepairIsOfferedOnlyWhenItIsNotACleanLoop)
{
    {
        // The fixture's own board shape is a clean loop, so no question may be asked.
        Engine clean;
        clean.CheckAndFixBoardShape();
        EXPECT_TRUE(responder->Requests().empty());
    }
    setShapeWithGap(2000);  // closes within 0.4 mil, not within 0.1 mil
    // The order of the answers matters. After No the shape is still faulty and the question comes
    // again; after Yes it is repaired and there would be nothing left to ask.
    for (const int answer : {mrNo, mrYes}) {
        SCOPED_TRACE(answer);
        responder->ClearRequests();
        // Queued before the call, because the engine asks and needs the answer while it runs.
        responder->QueueResult(answer);
        Engine engine;
        engine.CheckAndFixBoardShape();
        ASSERT_EQ(responder->Requests().size(), 1u);
        EXPECT_EQ(responder->Requests()[0].Text, kFixQuestion);
        EXPECT_EQ(responder->Requests()[0].Buttons, MsgButtons({mbYes, mbNo}));
    }
    // Rebuilt: nothing more to offer.
    responder->ClearRequests();
    // A new engine finds nothing to repair, so the repair was made to the board itself and not
    // just to the first engine's data.
    Engine again;
    again.CheckAndFixBoardShape();
    EXPECT_TRUE(responder->Requests().empty());
}

}  // namespace
