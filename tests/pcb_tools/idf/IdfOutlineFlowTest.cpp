// Outline lists built in code become sections through the naming and conversion operations, are
// written as IDF text and read back by a fresh file object.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "pcb_tools/idf/IdfFile.h"
#include "rtl/StringList.h"

namespace {

// Fills the element by hand, as the direction and loop label have to be set too. The radius is
// left at its default: start, end and centre already fix the arc, and cw chooses which way round
// it runs.
void addArc(TBoardOutlineObjectList& list, double x1, double y1, double x2, double y2, double xc, double yc, bool cw,
            int label = 0)
{
    auto o = std::make_shared<TOutlineObject>();
    o->FElement = etArc;
    o->FX1 = x1;
    o->FY1 = y1;
    o->FX2 = x2;
    o->FY2 = y2;
    o->FXC = xc;
    o->FYC = yc;
    o->FIsCw = cw;
    o->FLoopLabel = label;
    list.Add(o);
}

void addLine(TBoardOutlineObjectList& list, double x1, double y1, double x2, double y2, int label = 0)
{
    // AddLine returns the index of the new element, which is used at once to reach it and set its
    // label.
    list.Get(list.AddLine(x1, y1, x2, y2))->FLoopLabel = label;
}

// The file of the flow, offset (10, 5); lengths in millimetres except the PCB feature list (metres).
void buildFile(TIdfFile& f)
{
    // Set before any section is added, because each call with an offset subtracts these values
    // from the list it is given: the board corner (10, 5) ends up at (0, 0).
    f.FXoffset = 10.0;
    f.FYoffset = 5.0;
    f.CreateHeader("FlowBoard", utMM);

    TBoardOutlineObjectList board;
    board.fBodyHeight = 1.6;
    addLine(board, 10, 5, 110, 5);
    addLine(board, 110, 5, 110, 75);
    addArc(board, 110, 75, 100, 85, 100, 75, false);  // a quarter turn counter-clockwise
    addLine(board, 100, 85, 10, 85);
    addLine(board, 10, 85, 10, 5);
    board.Get(board.AddCircle(60, 45, 5))->FLoopLabel = 1;
    // The header is section 0, so the board gets index 1. Its five edges form loop 0 and the
    // circle is a cutout in loop 1.
    EXPECT_EQ(f.AddSectionWithOffsetFromOutlineObjectList("Board", stBOARD_OUTLINE, ltTOP, board, utMM), 1);

    TBoardOutlineObjectList holes;
    // The comment ties this hole to a part; the other two have none and belong to the board.
    holes.Get(holes.AddHole(20, 10, 0.5, true, htIdfPin))->FComment = "U1";
    holes.AddHole(100, 70, 1.6, false, htIdfMounting);
    holes.AddHole(50, 50, 0.2, true, htIdfVia);
    f.AddSectionWithOffsetFromOutlineObjectList("Holes", stDRILLED_HOLES, ltTOP, holes, utMM);

    TBoardOutlineObjectList keepout;
    keepout.fBodyHeight = 3.0;
    addArc(keepout, 40, 35, 35, 40, 35, 35, true);  // three quarters clockwise
    addLine(keepout, 35, 40, 35, 35);
    addLine(keepout, 35, 35, 40, 35);
    f.AddSectionWithOffsetFromOutlineObjectList("", stPLACE_KEEPOUT, ltBOTH, keepout, utMM);

    TBoardOutlineObjectList region;
    // One rectangle element stands for the whole loop, and the conversion turns it into corner
    // points. The "_Top" of the name is cut off when the section is named.
    region.Add(std::make_shared<TOutlineObject>(etRectangle, 20, 20, 50, 60, 0, 0, 0, 0, 0, false));
    f.AddSectionWithOffsetFromOutlineObjectList("GroupA_Top", stPLACE_REGION, ltTOP, region, utMM);

    TBoardOutlineObjectList pads;
    pads.fBodyHeight = 0.1;
    addArc(pads, 85, 30, 80, 25, 80, 30, false);  // three quarters counter-clockwise
    addLine(pads, 80, 25, 80, 30);
    addLine(pads, 80, 30, 85, 30);
    f.AddSectionWithOffsetFromOutlineObjectList("TopPads_2", stOTHER_OUTLINE, ltTOP, pads, utMM);

    TBoardOutlineObjectList tracks;
    tracks.fListName = "BottomTracks";
    // A list for the bottom side has its arcs reversed by PcbFeatureListToIdf. The arc below
    // starts at 180 degrees and runs 270 counter-clockwise to 90; reversed, it covers the other 90
    // degrees clockwise and is written with the angle -90.
    tracks.fTop = false;
    tracks.fBodyHeight = 0.000035;
    addArc(tracks, 0.02, 0.01, 0.03, 0.02, 0.03, 0.01, false);  // three quarters, reversed to one clockwise
    addLine(tracks, 0.03, 0.02, 0.02, 0.01);
    f.PcbFeatureListToIdf(tracks);

    TBoardOutlineObjectList texts;
    texts.AddText(30, 80, 0, 2.0, "Arial", "Made here", false, false, false);
    // The note's length comes from this width: "Made here" has nine characters, so 9 * 1.5 = 13.5.
    texts.Get(0)->fWidthOrHeight = 1.5;
    f.CreateSectionFromOutlineList(stNOTES, "Notes", utMM, texts, 0.0, ltTOP, "");
}

// Covers the two units that buildFile uses: millimetres are scaled and everything else is taken to
// be metres already. A section in a further unit would need its own factor here.
double metresPer(TUnitsType units)
{
    return units == utMM ? 0.001 : 1.0;
}

// The built section keeps its own unit while the one read back is in metres, so only the built
// side is multiplied. The tolerance of 1e-6 is a thousandth of a millimetre, well above the
// rounding of four decimals in millimetres or thou.
void expectSameSection(const TSection& built, const TSection& read, int version)
{
    const std::string what = built.FName + " (" + std::to_string(built.FType) + ")";
    EXPECT_EQ(read.FType, built.FType) << what;
    const double m = metresPer(built.FUnits);
    const double tol = 1e-6;
    // The loop reads both sections by the same index, so differing counts have to end the
    // comparison here.
    ASSERT_EQ(read.Count(), built.Count()) << what;
    for (int i = 0; i < built.Count(); ++i) {
        const TDataRec& b = built.Items(i);
        const TDataRec& r = read.Items(i);
        EXPECT_EQ(r.RecType, b.RecType) << what << " " << i;
        EXPECT_EQ(r.Loop, b.Loop) << what << " " << i;
        EXPECT_NEAR(r.X, b.X * m, tol) << what << " " << i;
        EXPECT_NEAR(r.Y, b.Y * m, tol) << what << " " << i;
        // Position, type and loop are compared for each record; the fields below mean something
        // only for their own record type. A plain line has nothing further.
        switch (b.RecType) {
        case rtARC:
            EXPECT_EQ(r.Direction, b.Direction) << what << " " << i;
            EXPECT_NEAR(r.Xorig, b.Xorig * m, tol) << what << " " << i;
            EXPECT_NEAR(r.Yorig, b.Yorig * m, tol) << what << " " << i;
            break;
        case rtCIRCLE:
            EXPECT_NEAR(r.Radius, b.Radius * m, tol) << what << " " << i;
            break;
        case rtDRILLED_HOLE:
            EXPECT_NEAR(r.Radius, b.Radius * m, tol) << what << " " << i;
            EXPECT_EQ(r.PlatingStyle, b.PlatingStyle) << what << " " << i;
            // The part, designator, hole type and owner are compared for version 3 only; a version
            // 2 file is held to position, radius and plating.
            if (version == 3) {
                EXPECT_EQ(r.AssocPart, b.AssocPart) << what << " " << i;
                EXPECT_EQ(r.Designator, b.Designator) << what << " " << i;
                EXPECT_EQ(r.HoleType, b.HoleType) << what << " " << i;
                EXPECT_EQ(r.HoleOwner, b.HoleOwner) << what << " " << i;
            }
            break;
        case rtNOTE:
            EXPECT_EQ(r.Designator, b.Designator) << what << " " << i;
            EXPECT_NEAR(r.TextHeight, b.TextHeight * m, tol) << what << " " << i;
            EXPECT_NEAR(r.TextLength, b.TextLength * m, tol) << what << " " << i;
            break;
        default:
            break;
        }
    }
}

// The header is left out because the comparison is about geometry and notes. The result shares the
// sections with the file and keeps their order, so equal indexes in two results mean the same
// section.
std::vector<TSectionPtr> sectionsOf(const TIdfFile& f, bool withNotes)
{
    std::vector<TSectionPtr> sections;
    for (const TSectionPtr& s : f.FSectionList)
        if (s->FType != stHEADER && (withNotes || s->FType != stNOTES))
            sections.push_back(s);
    return sections;
}

// Compares whole lines, so a number with another count of decimals or an extra blank would not
// match.
bool holdsLine(const rtl::TStringList& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(IdfOutlineFlow, ListsToSectionsToTextAndBack)
{
    TIdfFile built;
    buildFile(built);
    // The header and the seven sections of buildFile; without the header, index 5 below is the
    // tracks and index 6 the notes.
    ASSERT_EQ(built.FSectionList.size(), 8u);

    // Names as the section names are made; the caller's lists were moved by the offset.
    const std::vector<TSectionPtr> sections = sectionsOf(built, true);
    EXPECT_EQ(sections[3]->FName, "GroupA");
    EXPECT_EQ(sections[4]->FName, "TopPads_2");
    EXPECT_EQ(sections[5]->FName, "BottomTracks");
    EXPECT_EQ(sections[5]->FLayerType, ltBOTTOM);
    EXPECT_DOUBLE_EQ(sections[0]->Items(0).X, 0.0);
    EXPECT_DOUBLE_EQ(sections[0]->Items(0).Y, 0.0);
    EXPECT_DOUBLE_EQ(sections[1]->Items(0).X, 10.0);  // the pin hole at (20, 10)
    EXPECT_DOUBLE_EQ(sections[1]->Items(0).Y, 5.0);
    EXPECT_DOUBLE_EQ(sections[5]->Items(0).X, 0.02) << "a PCB feature list is not moved";

    struct Run {
        int version;
        TUnitsType units;
        std::vector<std::string> arcLines;  // the board, keepout, pads and tracks arcs with their angles
    };
    // The board arc ends at (100, 85), less the offset (90, 80), with a quarter turn of 90
    // degrees. In thou that is 90 / 0.0254 = 3543.3071 and 80 / 0.0254 = 3149.6063. The angle
    // carries the direction as its sign, and the first number is the loop.
    const Run runs[] = {
        {3, utMM,
         {"0 90.0000 80.0000 90.0000", "0 25.0000 35.0000 -270.0000", "0 70.0000 20.0000 270.0000",
          "0 30.0000 20.0000 -90.0000"}},
        {2, utTHOU,
         {"0 3543.3071 3149.6063 90.0000", "0 984.2520 1377.9528 -270.0000", "0 2755.9055 787.4016 270.0000",
          "0 1181.1024 787.4016 -90.0000"}},
    };
    for (const Run& run : runs) {
        rtl::TStringList brd;
        rtl::TStringList lib;
        // Both runs save the same object, so the first save must leave its sections fit for the
        // second.
        built.SaveIdfToLists(run.version, run.units, 4, brd, lib);
        for (const std::string& line : run.arcLines)
            EXPECT_TRUE(holdsLine(brd, line)) << "version " << run.version << ": " << line;
        EXPECT_EQ(holdsLine(brd, ".NOTES"), run.version == 3);

        TIdfFile read;
        ASSERT_TRUE(read.LoadFiles(brd, lib)) << "version " << run.version;
        EXPECT_EQ(read.FErrorLog.Count(), 0) << "version " << run.version;
        const std::vector<TSectionPtr> expected = sectionsOf(built, run.version == 3);
        // Notes are kept on this side in both runs, so a notes section that turned up in a version
        // 2 file would break the count.
        const std::vector<TSectionPtr> got = sectionsOf(read, true);
        ASSERT_EQ(got.size(), expected.size()) << "version " << run.version;
        for (size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE("version " + std::to_string(run.version) + ", section " + std::to_string(i));
            expectSameSection(*expected[i], *got[i], run.version);
            // Names are compared for these two kinds only; the other kinds are matched by their
            // place and contents.
            if (expected[i]->FType == stOTHER_OUTLINE || expected[i]->FType == stPLACE_REGION) {
                EXPECT_EQ(got[i]->FName, expected[i]->FName);
            }
            if (run.version == 3) {
                EXPECT_EQ(got[i]->FLayerType, expected[i]->FLayerType);
            }
        }
    }
}

}  // namespace
