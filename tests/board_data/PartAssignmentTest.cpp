// The 3D part assignment report (every component's part, or the footprints without one) and the
// assignment of components to the pieces of a rigid-flex board.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BoardDataTestSupport.h"
#include "PartNamingTestSupport.h"
#include "RigidFlexRegionBoard.h"
#include "board_data/BoardDataEngine.h"
#include "board_data/detail/RigidFlexProfile.h"
#include "platform/host/sim/SimIterators.h"
#include "platform/host/sim/SimPcbFile.h"
#include "platform/vcl/MessagePump.h"
#include "platform/vcl/sim/PostedMessages.h"
#include "platform/vcl/sim/RecordingResponder.h"
#include "rtl/Exception.h"
#include "shell_services/MessagePanelClass.h"
#include "support/FileBytes.h"
#include "support/RunSettingsChange.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using Engine = TCommonPcb3DFormAdV8;
using Lines = std::vector<std::string>;
using testsupport::linesOf;
using testsupport::RigidFlexRegionBoard;

// One mil is 2.54e-5 m, so this factor stands for 10000 internal units per mil. Multiplying a
// length in internal units by it gives metres.
constexpr double kMetresPerUnit = 2.54e-9;

// --- Rigid-flex pieces ---

class RigidFlexAssignment : public ::testing::Test, public RigidFlexRegionBoard {
protected:
    // Builds an engine whose output goes to the temporary folder. The rigid-flex flag, the
    // multi-layer mode, the path and the extensions are all set before the object list is
    // populated, so the list is made under the final settings.
    std::unique_ptr<Engine> makeEngine()
    {
        auto e = std::make_unique<Engine>();
        changeSettings(*e, [](TRunSettings& s) { s.fCreateRigidFlexAssembly = true; });
        e->FMultiLayerMode = true;
        e->FLocalAsmPath = out.Path().string() + "/";
        changeSettings(*e, [](TRunSettings& s) {
            s.FAssemblyExt = ".sldasm";
            s.FLibPartExt = ".sldprt";
        });
        e->PopulateMultiLayerObjectList();
        return e;
    }

    // The engine's placement list of the board's components and its pieces, ready to be assigned.
    std::unique_ptr<Engine> engineWithPieces()
    {
        // Each call makes a fresh engine with fresh pieces, so a test may scale, clear or redraw a
        // profile without affecting its next pass. The file names and the selection check come
        // before the placement list, and the pieces come last, still unassigned.
        auto e = makeEngine();
        e->SetupFileNames(false);
        e->CheckForSelectedComps();
        e->PrepareGlobalPlacementList(true);
        e->PopulateRigidFlexBoardStacks();
        return e;
    }

    // Maps each designator to the piece it was given, with an empty string for a component on no
    // piece. Comparing the whole map with an expected one also catches an entry too many or too
    // few. Two entries with one designator would collapse into the later one.
    static std::map<std::string, std::string> regions(const Engine& e)
    {
        std::map<std::string, std::string> result;
        for (int i = 0; i < e.FPartPlacementList->Count(); ++i) {
            const auto obj = e.FPartPlacementList->GetPartObject(i);
            result[obj->Des()] = obj->fBoardRegion;
        }
        return result;
    }

    // The two scope objects below are initialised from the shared pointers declared just before
    // them, so the declaration order matters. Members are destroyed in reverse, so both scopes end
    // before the responder, the message queue and the folder are released.
    test_support::TempFolder out{"vantrel-assignment"};
    std::shared_ptr<sim::RecordingResponder> responder = std::make_shared<sim::RecordingResponder>();
    ScopedDialogResponder responderScope{responder};
    std::shared_ptr<sim::PostedMessages> messages = std::make_shared<sim::PostedMessages>();
    ScopedMessagePump pumpScope{messages};
};

// The pieces lie side by side: Rigid1 ends at x = 2000 mil, Flex1 reaches from there to 3000, and
// Rigid2 follows. A component over a border takes the later piece, so J1, spanning 1900 to 2100,
// goes to Flex1, and J2, spanning 2900 to 3100, goes to Rigid2.
TEST_F(RigidFlexAssignment, EachComponentGetsTheLastPieceItTouches)
{
    addSecondRigidPiece();
    addComponent("C1", 500, 500, 100, 100);
    addComponent("F1", 2500, 500, 100, 100);
    addComponent("R2", 3500, 500, 100, 100);
    addComponent("J1", 2000, 200, 200, 100);   // across Rigid1 and Flex1
    addComponent("J2", 3000, 200, 200, 100);   // across Flex1 and Rigid2
    addComponent("X1", 5000, 500, 100, 100);   // off every piece
    // 800 by 100 mil in its own frame, turned upright just inside Rigid1: read unturned it would reach
    // into Flex1.
    addComponent("U1", 1900, 700, 100, 800, 90);
    // The same trap with a length of 400 mil: read unturned, it would span x = 1700 to 2100 and
    // reach Flex1, while upright it ends at 1950.
    addComponent("U2", 1900, 300, 100, 400, 90, true);
    const std::map<std::string, std::string> expected = {{"C1", "Rigid1"}, {"F1", "Flex1"}, {"R2", "Rigid2"},
                                                         {"J1", "Flex1"},  {"J2", "Rigid2"}, {"X1", ""},
                                                         {"U1", "Rigid1"}, {"U2", "Rigid1"}};

    // The pieces as populated (internal units), and in metres as the builder holds them.
    for (const double pieceScale : {1.0, kMetresPerUnit}) {
        SCOPED_TRACE(pieceScale);
        const auto e = engineWithPieces();
        // The sizes are asserted first because the rest of the pass relies on all three pieces
        // being there.
        ASSERT_EQ(e->fRigidFlexBoardStacks.size(), 3u);
        for (const auto& stack : e->fRigidFlexBoardStacks)
            stack->fPcbProfile.ApplyFactor(pieceScale);
        // The argument brings the profiles back to internal units: for pieces in metres it is 1 /
        // 2.54e-9, about 3.94e8. The components stay in internal units, so without this factor a
        // board in metres would shrink to almost a point and the assignment would differ between
        // the two passes.
        e->AssignComponentsToRigidFlexBoards(1.0 / pieceScale);
        EXPECT_EQ(regions(*e), expected);
        EXPECT_TRUE(e->FErrorReportList->Empty()) << e->FErrorReportList->Text();

        // Each record's outline is its placed footprint, origin-relative, named for it.
        const auto u1 = e->FPartPlacementList->GetPartObject(e->FPartPlacementList->GetIndexOfDes("U1"));
        // The record is looked up by designator, as its position in the list is not what is being
        // tested.
        ASSERT_TRUE(u1->FOutlineList);
        EXPECT_EQ(u1->FOutlineList->fListName, "U1");
        board_data_detail::Box box;
        ASSERT_TRUE(board_data_detail::boxOf(*u1->FOutlineList, box));
        // U1 is centred on (1900, 700) and is 100 wide and 800 high once placed, which gives x
        // from 1850 to 1950 and y from 300 to 1100. An outline left unturned would give 1500 to
        // 2300 in x instead.
        EXPECT_NEAR(box.xl / kMil, 1850, 1e-6);
        EXPECT_NEAR(box.xh / kMil, 1950, 1e-6);
        EXPECT_NEAR(box.yl / kMil, 300, 1e-6);
        EXPECT_NEAR(box.yh / kMil, 1100, 1e-6);
    }
}

// Only Rigid1 (stack 0) and Flex1 (stack 1) are present here. Each case spoils one of them after
// the pieces are populated, then checks both the messages and the regions, since a spoiled piece
// that still has elements must go on taking components.
TEST_F(RigidFlexAssignment, FailingPiecesAreReportedAndStillUsed)
{
    addComponent("C1", 500, 500, 100, 100);
    addComponent("F1", 2500, 500, 100, 100);
    addComponent("J1", 2000, 200, 200, 100);
    // K1 covers x 2080 to 2120 and y 1380 to 1420. Its corner nearest the arc's centre (2500,
    // 1020) is 380 and 360 mil away, about 523 mil in all, beyond the radius of 500. So K1 is on
    // Flex1 only if the bounding rectangle stands in for the true shape.
    addComponent("K1", 2100, 1400, 40, 40);  // above Flex1, inside the arc's square but not its half disc

    const auto emptyFlex = [](Engine& e) { e.fRigidFlexBoardStacks[1]->fPcbProfile.Clear(); };
    // Rigid1's last side stops 10 mil short of where the first begins.
    const auto openRigid = [](Engine& e) {
        // Taken by reference, so the changes go to the engine's own piece and not to a copy.
        TBoardOutlineObjectList& profile = e.fRigidFlexBoardStacks[0]->fPcbProfile;
        TOutlineObject& last = *profile.Get(profile.Count() - 1);
        // The shortening below moves only the end point, which would not describe an arc properly,
        // so the last element has to be a line.
        ASSERT_EQ(last.FElement, etLine);
        // Both coordinates are cut by the same factor, so the side keeps its direction. One
        // percent of a 1000 mil side leaves the gap of 10 mil.
        last.FX2 = last.FX1 + 0.99 * (last.FX2 - last.FX1);
        last.FY2 = last.FY1 + 0.99 * (last.FY2 - last.FY1);
    };
    // Flex1 drawn as three sides and a half circle over its top that does not meet them: neither closed
    // nor strokable.
    const auto flexWithOpenArc = [](Engine& e) {
        TBoardOutlineObjectList& profile = e.fRigidFlexBoardStacks[1]->fPcbProfile;
        profile.Clear();
        // The sides run down the left, along the bottom and up the right, ending at y = 1000. The
        // arc starts and ends at y = 1020, which leaves a gap of 20 mil at both ends.
        profile.AddLine(2000 * kMil, 1000 * kMil, 2000 * kMil, 0);
        profile.AddLine(2000 * kMil, 0, 3000 * kMil, 0);
        profile.AddLine(3000 * kMil, 0, 3000 * kMil, 1000 * kMil);
        profile.AddArc(3000 * kMil, 1020 * kMil, 2000 * kMil, 1020 * kMil, 2500 * kMil, 1020 * kMil, 500 * kMil, 0, 180);
    };
    // The regions tell the three outcomes apart. An empty piece takes nothing, so F1 has no region
    // and J1 falls back to Rigid1, the only piece it still touches. An open piece made of lines
    // keeps its shape, so C1 stays on Rigid1. An open piece with an arc is replaced by its
    // bounding rectangle, which reaches up to y = 1520 and therefore takes in K1.
    const struct {
        const char* what;
        std::function<void(Engine&)> change;
        Lines errors;
        std::map<std::string, std::string> regions;
    } cases[] = {
        {"a piece without elements", emptyFlex, {"Board outlines for Flex1 has no elements"},
         {{"C1", "Rigid1"}, {"F1", ""}, {"J1", "Rigid1"}, {"K1", ""}}},
        {"a piece that does not close", openRigid, {"Board shape not closed : Rigid1"},
         {{"C1", "Rigid1"}, {"F1", "Flex1"}, {"J1", "Flex1"}, {"K1", ""}}},
        {"a piece whose arcs cannot be stroked",
         flexWithOpenArc,
         {"Board shape not closed : Flex1",
          "Lines to Arcs failed in prep. for Spatial Filter, using bounding rectangle: Flex1"},
         {{"C1", "Rigid1"}, {"F1", "Flex1"}, {"J1", "Flex1"}, {"K1", "Flex1"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto e = engineWithPieces();
        // Messages left by the preparation are dropped, so the comparison below sees only those of
        // the assignment.
        e->FErrorReportList->Clear();
        c.change(*e);
        // The profiles are still in internal units here, so no scaling is needed.
        e->AssignComponentsToRigidFlexBoards(1.0);
        // The whole list is compared, so the order of the messages counts and an extra one fails
        // the case.
        EXPECT_EQ(linesOf(*e->FErrorReportList), c.errors);
        EXPECT_EQ(regions(*e), c.regions);
    }
}

// The test fixes what counts as touching: a common area, not a common edge. Were an edge enough, a
// component lying exactly against the border of two pieces would be given to the later one.
TEST_F(RigidFlexAssignment, ShapesIntersectOnlyWhereTheyShareArea)
{
    const auto e = makeEngine();
    const auto square = [](double x1, double y1, double x2, double y2) {
        TBoardOutlineObjectList list;
        list.AddRectangleAsLines(x1 * kMil, y1 * kMil, x2 * kMil, y2 * kMil, 0);
        return list;
    };
    const TBoardOutlineObjectList board = square(0, 0, 1000, 1000);
    TBoardOutlineObjectList circle;
    // The centre lies outside the board, but the circle spans x = 970 to 1070 and so crosses the
    // edge at 1000. A test of the centre alone would miss it.
    circle.AddCircle(1020 * kMil, 500 * kMil, 50 * kMil);  // stroked before the intersection
    TBoardOutlineObjectList rectangle;
    // Overlaps only the corner of the board, from 900 to 1000 in both directions.
    rectangle.AddBoundingRectangle(900 * kMil, 900 * kMil, 1100 * kMil, 1100 * kMil);  // made lines first
    EXPECT_TRUE(e->ShapesIntersect(board, square(900, 100, 1100, 200)));
    EXPECT_TRUE(e->ShapesIntersect(board, circle));
    EXPECT_TRUE(e->ShapesIntersect(board, rectangle));
    EXPECT_FALSE(e->ShapesIntersect(board, square(1000, 100, 1100, 200)));  // an edge shared, no area
    EXPECT_FALSE(e->ShapesIntersect(board, square(1200, 100, 1300, 200)));
    // A list without elements covers no area, so it meets nothing.
    EXPECT_FALSE(e->ShapesIntersect(board, TBoardOutlineObjectList()));
    // The callers' lists are left as they were.
    EXPECT_EQ(circle.Count(), 1);
    // Stroking the circle or splitting the rectangle into its sides within the caller's list would
    // raise these counts above 1.
    EXPECT_EQ(rectangle.Count(), 1);
}

// Runs the whole report instead of the single steps, so the pieces are prepared, scaled and
// assigned by the engine itself. With the scale factor set to metres, the regions come out right
// only if the report allows for that scale when it assigns the components.
TEST_F(RigidFlexAssignment, ReportRowsNameThePieceAtTheBuildersScale)
{
    addComponent("C1", 500, 500, 100, 100);
    addComponent("F1", 2500, 500, 100, 100);
    addComponent("J1", 2000, 200, 200, 100);
    const auto e = makeEngine();
    e->fTargetAppScaleFactor = kMetresPerUnit;  // as a worker run sets it
    e->Show3dPartAssignment(false);
    Lines rows;
    std::string header;
    for (const auto& m : fixture.client->Workspace()->Messages().Items()) {
        // The header is recognised by its class before the image index is looked at, so it cannot
        // be taken for a component row whatever image it carries.
        if (m.MsgClass == "<Des>")
            header = m.Text;
        else if (m.ImageIndex == 106)
            rows.push_back(m.MsgClass + " " + m.Text.substr(m.Text.find(" | ") + 3));
    }
    EXPECT_EQ(header, "<Part Name> | <Rigid/Flex Board>");
    EXPECT_EQ(rows, (Lines{"C1 Rigid1", "F1 Flex1", "J1 Flex1"}));
}

// --- The report on the sample board ---

const fs::path kSample = fs::weakly_canonical(fs::path(VANTREL_TEST_DATA) / ".." / ".." / "examples" / "Demo");

// Runs the report on the sample board and reads the result from the host's message panel. The
// board is loaded by a member initialiser, which runs before the constructor's body, so it is
// ready when the constructor makes it current. Tests that need a board without components switch
// back to the one of the base fixture.
class PartAssignmentSample : public testsupport::PartNamingTest {
protected:
    PartAssignmentSample() { host.client->PcbServer()->SetCurrentBoard(board); }

    std::unique_ptr<Engine> engine()
    {
        auto e = NewEngine();
        e->FLocalAsmPath = dir("Out") + "/";  // the auto-part folder goes there, not beside the sample
        // The product name set here turns up again in the message class expected for a board
        // without components.
        changeSettings(*e, [](TRunSettings& s) { s.FProductName = "Vantrel"; });
        return e;
    }

    // Gives a reference to the panel's own list, so it follows later runs and clearing, while
    // rows() returns copies.
    const std::vector<sim::SimMessage>& panel() const { return host.client->Workspace()->Messages().Items(); }

    // The rows after the first entry and the header.
    std::vector<sim::SimMessage> rows() const
    {
        std::vector<sim::SimMessage> result;
        // The image index alone is not enough to pick the component rows, so the header is also
        // excluded by its class.
        for (const auto& m : panel())
            if (m.ImageIndex == 106 && m.MsgClass != "<Des>")
                result.push_back(m);
        return result;
    }

    std::shared_ptr<sim::SimBoard> board = sim::BoardFromText(test_support::ReadFileBytes(kSample / "Demo.PcbDoc"),
                                                              kSample / "Demo.PcbDoc");
};

// One part file is put in place, for R0603, so the report has to show components with a found part
// next to components that rely on a model or on bodies.
TEST_F(PartAssignmentSample, EveryComponentInDesignatorOrderWithWhatItsPartIsMadeOf)
{
    // The file has to exist before the report runs, as that is when the part is searched for.
    const std::string part = file("Parts/R0603.sldprt");
    const auto e = engine();
    e->Show3dPartAssignment(false);

    const auto& all = panel();
    ASSERT_GE(all.size(), 2u);
    EXPECT_EQ(all[0].MsgClass, "Report");
    EXPECT_EQ(all[0].Text, "Double click in the row to Jump to the Component");
    EXPECT_EQ(all[0].ImageIndex, 96);
    EXPECT_EQ(all[1].MsgClass, "<Des>");
    EXPECT_EQ(all[1].Source, "<Model Type>");
    EXPECT_EQ(all[1].Text, "<Part Name>");
    EXPECT_EQ(all[1].Document, "<Footprint>");

    const auto& list = *e->FPartPlacementList;
    const auto shown = rows();
    // Asserted because the loop below reads row i for list entry i; with fewer rows it would run
    // past the end.
    ASSERT_EQ(static_cast<int>(shown.size()), list.Count());
    ASSERT_EQ(list.Count(), 31);
    for (int i = 0; i < list.Count(); ++i) {
        const auto obj = list.GetPartObject(i);
        const auto& row = shown[static_cast<std::size_t>(i)];
        SCOPED_TRACE(obj->Des());
        EXPECT_EQ(row.MsgClass, obj->Des());  // the list is in designator order
        EXPECT_EQ(row.Document, obj->fFootprint);
        EXPECT_EQ(row.CallBackProcess, kPcbZoomProcess);
        const std::string& fp = obj->fFootprint;
        // R0603 is the one footprint with a part file. SOIC8, HDR1X4 and TO220 are expected to be
        // made from a STEP model, and the remaining footprints from component bodies.
        const std::string type = fp == "R0603"                                           ? "Part"
                                 : fp == "SOIC8" || fp == "HDR1X4" || fp == "TO220" ? "Step"
                                                                                      : "Bodies";
        EXPECT_EQ(row.Source, type);
        // For R0603 the expected path comes from the file made above, not from the engine, so a
        // wrong part found by the engine would show. The other rows can only be compared with the
        // engine's own record.
        EXPECT_EQ(row.Text, fp == "R0603" ? part : obj->FActualPart);
        EXPECT_FALSE(row.Text.empty());
    }
    std::vector<std::string> designators;
    for (const auto& row : shown)
        designators.push_back(row.MsgClass);
    EXPECT_EQ(designators.front(), "C1");
    // The number in a designator is compared as a number. In plain text order R10 would come
    // before R2, because '1' sorts before '2'.
    EXPECT_LT(std::find(designators.begin(), designators.end(), "R2") - designators.begin(),
              std::find(designators.begin(), designators.end(), "R10") - designators.begin());
}

// R0603 has a file and must be absent. HDR1X4, SOIC8 and TO220 are listed even though the full
// report can make them from STEP models, so a model does not count as a corresponding part here.
TEST_F(PartAssignmentSample, MissingPartsGiveOneRowPerFootprint)
{
    file("Parts/R0603.sldprt");
    const auto e = engine();
    e->Show3dPartAssignment(true);
    const auto& all = panel();
    ASSERT_GE(all.size(), 2u);
    EXPECT_EQ(all[0].Text, "Components with no Corresponding 3D Part");
    EXPECT_EQ(all[0].ImageIndex, 76);
    Lines footprints;
    for (const auto& row : rows()) {
        EXPECT_EQ(row.Source, "Part");
        EXPECT_EQ(row.Text, row.Document);  // the part name of an unfound footprint is its own
        footprints.push_back(row.Document);
    }
    // Sorting takes the row order out of the test but keeps duplicates, so a footprint reported
    // twice still fails the comparison.
    std::sort(footprints.begin(), footprints.end());
    EXPECT_EQ(footprints, (Lines{"C0603", "C0805", "CAPRAD", "DIP8", "HC49", "HDR1X4", "LED0805", "SOIC8", "SOT23",
                                 "TO220"}));
}

// A configuration is added to the part name after a bar, unless it is the default one. The odd
// spelling of the R0603 entry shows that the default is recognised whatever the case of its
// letters.
TEST_F(PartAssignmentSample, OnlyAConfigurationOtherThanTheDefaultIsShown)
{
    const std::string resistor = file("Parts/Res.sldprt");
    const std::string capacitor = file("Parts/Cap.sldprt");
    // Index 1 selects the cross-reference file as the source of part names. The settings are
    // stored before the engine is made.
    store.SetIntegerInRegistry("PartSelectionIndex", 1);
    store.SetStringInRegistry("FootprintXrefFile",
                              file("Parts.xrf", "R0603=" + resistor + "|dEfAuLt\nC0603=" + capacitor + "|Big\n"));
    const auto e = engine();
    e->Show3dPartAssignment(false);
    // Several components share a footprint and each writes the same key, so the last row stands
    // for all of them.
    std::map<std::string, std::string> byFootprint;
    for (const auto& row : rows())
        byFootprint[row.Document] = row.Text;
    // A footprint that has no row yields an empty string here, which fails the comparison.
    EXPECT_EQ(byFootprint["R0603"], resistor);
    EXPECT_EQ(byFootprint["C0603"], capacitor + " | Big");
}

TEST_F(PartAssignmentSample, PartNamesFromCommentsShowTheComment)
{
    // Index 4 takes the part names from the component comments. The fourth column then shows the
    // comment, and its heading changes with it.
    store.SetIntegerInRegistry("PartSelectionIndex", 4);
    const auto e = engine();
    e->Show3dPartAssignment(false);
    ASSERT_GE(panel().size(), 2u);
    EXPECT_EQ(panel()[1].Document, "<Comment>");
    const auto shown = rows();
    ASSERT_EQ(static_cast<int>(shown.size()), e->FPartPlacementList->Count());
    for (std::size_t i = 0; i < shown.size(); ++i)
        EXPECT_EQ(shown[i].Document, e->FPartPlacementList->GetPartObject(static_cast<int>(i))->FComment);
    // Guards against a comparison that holds only because both sides are empty.
    EXPECT_FALSE(shown.front().Document.empty());
}

// Even without rows the panel must say so, and both forms of the report have their own wording and
// message class.
TEST_F(PartAssignmentSample, ABoardWithoutComponentsHasNoRows)
{
    host.client->PcbServer()->SetCurrentBoard(pcb.board);
    for (const bool missing : {false, true}) {
        SCOPED_TRACE(missing);
        // The panel keeps its messages from one run to the next, so the text of the first pass
        // must not be left for the second to find.
        host.client->Workspace()->Messages().ClearMessages();
        engine()->Show3dPartAssignment(missing);
        EXPECT_TRUE(rows().empty());
        const std::string expected = missing ? "No Components with no corresponding Part" : "No Parts";
        const auto found = std::find_if(panel().begin(), panel().end(),
                                        [&](const sim::SimMessage& m) { return m.Text == expected; });
        // Asserted because the iterator is dereferenced next.
        ASSERT_NE(found, panel().end());
        EXPECT_EQ(found->MsgClass, missing ? "" : "Vantrel Error Log");
    }
}

// The run forces the cross-reference path option on; whatever the host raises, the user's value (or
// its absence) is back afterwards.
TEST_F(PartAssignmentSample, TheIncludePathSettingIsBackAfterARaisingRun)
{
    // Two components on an otherwise empty board keep the number of iteration steps small, as the
    // loop below makes a separate run for each point of failure.
    host.client->PcbServer()->SetCurrentBoard(pcb.board);
    AddComponent("R1", "R0603");
    AddComponent("C1", "C0603");
    // -1 means that the entry does not exist, 0 that it is stored as false and 1 that it is stored
    // as true. Absence is a case of its own: writing false back would leave an entry that was not
    // there before.
    for (const int before : {-1, 0, 1}) {
        SCOPED_TRACE(before);
        if (before < 0)
            store.DeleteEntry("PartXrefIncludePath");
        else
            store.SetBooleanInRegistry("PartXrefIncludePath", before == 1);
        int raised = 0;
        bool completed = false;
        // The point of failure moves on by one with each run until a run gets through without
        // raising. The limit of 500 only stops the loop if that does not happen, and the check of
        // completed then fails.
        for (int failing = 1; !completed && failing < 500; ++failing) {
            // A new engine for each run, so that one interrupted halfway leaves no state behind
            // for the next.
            const auto e = engine();
            const sim::ScopedNextObjectFailure failure(failing);
            try {
                e->Show3dPartAssignment(false);
                completed = true;
            } catch (const rtl::Exception&) {
                ++raised;
            }
            // Checked after the raising runs and after the completed one, so the value has to be
            // restored on both ways out.
            ASSERT_EQ(store.EntryExists("PartXrefIncludePath"), before >= 0) << failing;
            if (before >= 0) {
                ASSERT_EQ(store.GetBooleanFromRegistry("PartXrefIncludePath"), before == 1) << failing;
            }
        }
        EXPECT_TRUE(completed);
        // Without at least one raised exception the loop would have shown only the normal way out.
        EXPECT_GT(raised, 0);
    }
}

}  // namespace
