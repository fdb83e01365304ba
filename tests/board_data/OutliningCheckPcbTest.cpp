// The outlining check PCB (a feature's outline written into a PCB document of its own beside the board)
// and a side's feature outlined on a temporary PCB into one list.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "board_data/BoardDataEngine.h"
#include "pcb/DesignRules.h"
#include "platform/host/PcbLayers.h"
#include "platform/host/sim/SimIterators.h"
#include "platform/host/sim/SimPcbServer.h"
#include "rtl/Exception.h"
#include "support/BoardUnits.h"
#include "support/DocumentHost.h"
#include "support/PcbBoardFixture.h"
#include "support/RunSettingsChange.h"

namespace {

namespace fs = std::filesystem;
using Engine = TCommonPcb3DFormAdV8;

using testsupport::kMil;
// The layer that the check outline is drawn on, and the value that FOutlineLayer is expected to
// have after every kind of run.
const TV7_Layer kMech1 = MechanicalLayerValue(1);
const TV7_Layer kTopOverlay = LayerFromV6(eV6_TopOverlay);
// Becomes the first half of the marking text, as in "MainOutLine.SLDPRT=TopTracks".
constexpr const char* kPartFile = "MainOutLine.SLDPRT";
// The layer's name, the feature and the ending are joined without a separator, hence
// "LayerTracks".
constexpr const char* kTracksPcb = "Top LayerTracksOutline.PcbDoc";

// A plain vector, so that gtest can compare and print whole reports.
std::vector<std::string> linesOf(const rtl::TStringList& list) { return {list.begin(), list.end()}; }

// A board open in a host that can make documents, and an engine on it.
struct CheckHost : testsupport::DocumentHost {
    // Declared before the document that shows it, since members are initialised in this order.
    testsupport::PcbBoardFixture f{""};
    std::shared_ptr<sim::SimPcbDocument> source = OpenBoard(f.board, "Main.PcbDoc");
    std::unique_ptr<Engine> engine = makeEngine();

    std::unique_ptr<Engine> makeEngine() const
    {
        auto e = std::make_unique<Engine>();
        e->FBoardPartFileName = kPartFile;
        return e;
    }
    // Null when nothing is open under that name or the document is not a PCB, which the tests use
    // to show that no check PCB came about.
    std::shared_ptr<sim::SimBoard> TempBoard(const std::string& fileName) const
    {
        const auto document =
            std::dynamic_pointer_cast<sim::SimPcbDocument>(client->GetDocumentByPath(PathOf(fileName)));
        return document ? document->Board() : nullptr;
    }
    sim::SimSystemOptions& Options() const
    {
        // A cast to a reference throws on a wrong type instead of giving null, so a test stops
        // here and not at some later use.
        return dynamic_cast<sim::SimSystemOptions&>(*client->PcbServer()->SystemOptions());
    }
};

// The shapes differ in what the outlining check makes of them: closed, with a gap, nothing at all,
// and text without lines.
enum class Shape { Square, OpenSquare, Empty, Text };

// A square of lines 200 mil a side in board coordinates (the open one without its last side), no
// element, or one sketch text.
TBoardOutlineObjectList listOf(Shape shape)
{
    // The square runs from 100 to 300 mil from the board's origin in both directions.
    const double x = testsupport::PcbBoardFixture::kOriginX + 100 * kMil;
    const double y = testsupport::PcbBoardFixture::kOriginY + 100 * kMil;
    const double s = 200 * kMil;
    TBoardOutlineObjectList list;
    if (shape == Shape::Text) {
        list.AddText(x, y, 0, 600000, "Arial", "REV A", false, false, false);
    } else if (shape != Shape::Empty) {
        list.AddLine(x, y, x + s, y);
        list.AddLine(x + s, y, x + s, y + s);
        list.AddLine(x + s, y + s, x, y + s);
        // Without this side a gap of 200 mil stays between the last point and the first.
        if (shape == Shape::Square)
            list.AddLine(x, y + s, x, y);
    }
    return list;
}

// Filters by type and by layer and keeps the board's own order, so the front of the result is the
// first matching object on the board.
template <class T>
std::vector<std::shared_ptr<T>> objectsOf(const sim::SimBoard& board, TV7_Layer layer)
{
    std::vector<std::shared_ptr<T>> found;
    for (const auto& object : board.Objects())
        if (auto typed = std::dynamic_pointer_cast<T>(object); typed && typed->GetState_V7Layer() == layer)
            found.push_back(typed);
    return found;
}

// One table covers the document name, what is drawn, the marking texts and the message about a
// gap. The generic track action with the top layer has to give the same feature name as the side
// form would, TopTracks.
TEST(OutliningCheckPcb, WritesTheFeatureBesideTheBoard)
{
    struct Case {
        const char* name;
        TOutliningAction action;
        TV7_Layer layer;
        bool multiLayer;
        bool sketchText;
        bool runCheck;
        Shape shape;
        const char* pcb;
        int outlineTracks;   // on Mechanical 1, 2 mil wide
        int texts;           // stroke texts on the top overlay
        const char* marking; // the top text, empty: no marking texts
        bool gapBox;
    };
    // An empty list still gives a document, but one without markings, and so do the sketch texts.
    // In multi-layer mode the feature is named after the layer, with a bar at the end.
    const Case cases[] = {
        {"board shape as outline", olTRACKS, TopLayerValue(), false, false, false, Shape::Square, kTracksPcb, 4, 0,
         "MainOutLine.SLDPRT=TopTracks", false},
        {"empty list", olTRACKS, TopLayerValue(), false, false, false, Shape::Empty, kTracksPcb, 0, 0, "", false},
        {"sketch text of a side", olTOPOVERLAYTEXT, kTopOverlay, false, true, false, Shape::Text, "Top OverlayTextOutline.PcbDoc",
         0, 1, "", false},
        {"sketch text of the generic action", olOVERLAYTEXT, kTopOverlay, false, true, false, Shape::Text,
         "Top OverlayTextOutline.PcbDoc", 0, 1, "", false},
        {"overlay text without sketch text", olTOPOVERLAYTEXT, kTopOverlay, false, false, false, Shape::Square,
         "Top OverlayTextOutline.PcbDoc", 4, 0, "MainOutLine.SLDPRT=TopOverlayText", false},
        {"checked open outline", olBOTTOMTRACKS, BottomLayerValue(), false, false, true, Shape::OpenSquare,
         "Bottom LayerTracksOutline.PcbDoc", 3, 0, "MainOutLine.SLDPRT=BottomTracks", true},
        {"checked closed outline", olTRACKS, TopLayerValue(), false, false, true, Shape::Square, kTracksPcb, 4, 0,
         "MainOutLine.SLDPRT=TopTracks", false},
        {"multi-layer feature name", olTRACKS, MidLayerValue(1), true, false, false, Shape::Square,
         "Mid-Layer 1TracksOutline.PcbDoc", 4, 0, "MainOutLine.SLDPRT=Mid-Layer 1_Tracks|", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new host for each case, so open documents, files and message boxes of one case cannot
        // satisfy the checks of the next.
        CheckHost h;
        h.engine->FMultiLayerMode = c.multiLayer;
        changeSettings(*h.engine, [&](TRunSettings& s) { s.fUseSketchText = c.sketchText; });
        // Counted before the run, to show later that nothing was drawn on the real board.
        const auto boardObjects = h.f.board->ObjectCount();
        auto list = listOf(c.shape);
        h.engine->WriteListToPcbForOutliningCheck(c.action, c.layer, list, c.runCheck);

        EXPECT_EQ(h.engine->FOutlineLayer, kMech1);
        EXPECT_TRUE(h.engine->FErrorReportList->Count() == 0);
        EXPECT_EQ(h.f.board->ObjectCount(), boardObjects);
        const auto temp = h.TempBoard(c.pcb);
        ASSERT_TRUE(temp);
        // The run ends with the check PCB as the current board, not the one it started from.
        EXPECT_EQ(h.client->PcbServer()->GetCurrentPCBBoard(), temp);
        // It is saved as well as open, beside the board's own file.
        EXPECT_TRUE(fs::exists(h.PathOf(c.pcb)));
        // The temporary board has the board's origin and shape.
        EXPECT_EQ(temp->GetState_XOrigin(), h.f.kOriginX);
        EXPECT_EQ(temp->GetState_YOrigin(), h.f.kOriginY);

        const auto tracks = objectsOf<sim::SimTrack>(*temp, kMech1);
        EXPECT_EQ(static_cast<int>(tracks.size()), c.outlineTracks);
        for (const auto& track : tracks)
            EXPECT_EQ(track->Data().Width, 20000);
        if (c.outlineTracks > 0) {  // written as given: board coordinates
            EXPECT_EQ(tracks.front()->Data().X1, h.f.kOriginX + 100 * kMil);
        }
        const auto texts = objectsOf<sim::SimText>(*temp, kTopOverlay);
        EXPECT_EQ(static_cast<int>(texts.size()), c.texts);
        // The sketch text is written with stroke fonts although the list gave it a font name.
        for (const auto& t : texts)
            EXPECT_FALSE(t->GetState_UseTTFonts());

        const auto top = objectsOf<sim::SimText>(*temp, TopLayerValue());
        const auto bottom = objectsOf<sim::SimText>(*temp, BottomLayerValue());
        // The first character is the terminating zero for an empty text, so this asks whether
        // markings are expected.
        if (*c.marking) {
            ASSERT_EQ(top.size(), 1u);
            ASSERT_EQ(bottom.size(), 1u);
            EXPECT_EQ(top[0]->GetState_Text(), c.marking);
            // In order: position x and y, stroke width 5 mil and height 100 mil.
            EXPECT_EQ((std::vector<TCoord>{top[0]->GetState_XLocation(), top[0]->GetState_YLocation(),
                                           top[0]->GetState_Width(), top[0]->GetState_Size()}),
                      (std::vector<TCoord>{0, 0, 50000, 1000000}));
            // The bottom text holds the file name of the board the check PCB was made from. It
            // sits 200 mil above the top text's position.
            EXPECT_EQ(bottom[0]->GetState_Text(), h.source->GetFileName());
            EXPECT_EQ((std::vector<TCoord>{bottom[0]->GetState_XLocation(), bottom[0]->GetState_YLocation(),
                                           bottom[0]->GetState_Width(), bottom[0]->GetState_Size()}),
                      (std::vector<TCoord>{0, 2000000, 50000, 1000000}));
            // The markings are what identifies such a document later; the cases without them are
            // not recognised, as the other branch checks.
            EXPECT_TRUE(IsOutliningTempPcb(temp));
        } else {
            EXPECT_TRUE(top.empty() && bottom.empty());
            EXPECT_FALSE(IsOutliningTempPcb(temp));
        }
        const auto& requests = h.dialogs->Requests();
        const bool gapBox = std::any_of(requests.begin(), requests.end(), [](const DialogRequest& r) {
            // Position 0 as the only place to look makes this a test for the beginning of the
            // text. The rest of the message may vary.
            return r.Text.rfind("The Outline must be an enclosed shape", 0) == 0;
        });
        EXPECT_EQ(gapBox, c.gapBox);
    }
}

// The two runs use the same action and layer and so the same file name, but different shapes,
// which tells the new content from the old.
TEST(OutliningCheckPcb, ASecondRunReplacesTheFirst)
{
    CheckHost h;
    auto first = listOf(Shape::Square);
    h.engine->WriteListToPcbForOutliningCheck(olTRACKS, TopLayerValue(), first, false);
    // Holding on to the first board keeps its memory in use, so the second cannot turn up at the
    // same address and the comparison of pointers is meaningful.
    const auto earlier = h.TempBoard(kTracksPcb);
    ASSERT_TRUE(earlier);
    // Includes the first check PCB. The same number after the second run means that it was closed
    // before its successor was opened.
    const auto documents = h.client->Documents().size();

    auto second = listOf(Shape::OpenSquare);
    h.engine->WriteListToPcbForOutliningCheck(olTRACKS, TopLayerValue(), second, false);
    const auto later = h.TempBoard(kTracksPcb);
    ASSERT_TRUE(later);
    EXPECT_NE(later, earlier);
    EXPECT_EQ(h.client->Documents().size(), documents);
    // Three tracks are the open square alone; leftovers of the first run would add four.
    EXPECT_EQ(objectsOf<sim::SimTrack>(*later, kMech1).size(), 3u);
    int files = 0;
    for (const auto& entry : fs::directory_iterator(h.folder.Path()))
        files += entry.path().filename().string().find("Outline") != std::string::npos;
    EXPECT_EQ(files, 1);
}

// Nothing is written, and nothing reported, when the board's own document cannot be brought up or the
// feature has no document of its own.
TEST(OutliningCheckPcb, EndsQuietlyWithoutABoardToShowOrADocumentName)
{
    // The first case fails at showing the board. In the second the solder mask action, unlike the
    // track and overlay text actions, gives no document name.
    for (const bool refuseToShow : {true, false}) {
        SCOPED_TRACE(refuseToShow ? "board not shown" : "no document name");
        CheckHost h;
        if (refuseToShow)
            h.client->RefuseToShow(h.source->GetFileName());
        const auto documents = h.client->Documents().size();
        auto list = listOf(Shape::Square);
        EXPECT_NO_THROW(h.engine->WriteListToPcbForOutliningCheck(refuseToShow ? olTRACKS : olSOLDERMASK,
                                                                  TopLayerValue(), list, true));
        EXPECT_EQ(h.client->Documents().size(), documents);
        // Counts the entries of the folder: the board's own file and nothing else.
        EXPECT_EQ(std::distance(fs::directory_iterator(h.folder.Path()), fs::directory_iterator()), 1);
        EXPECT_EQ(h.engine->FErrorReportList->Count(), 0);
        EXPECT_TRUE(h.dialogs->Requests().empty());
        // The outline layer is set even when the run ends this early.
        EXPECT_EQ(h.engine->FOutlineLayer, kMech1);
    }
}

TEST(OutliningCheckPcb, AFolderInTheWayIsReportedAndLeftAlone)
{
    CheckHost h;
    const auto boardObjects = h.f.board->ObjectCount();
    // A folder under the very name the check PCB needs can be neither deleted as an old document
    // nor overwritten by a new one.
    fs::create_directory(h.PathOf(kTracksPcb));
    auto list = listOf(Shape::Square);
    EXPECT_NO_THROW(h.engine->WriteListToPcbForOutliningCheck(olTRACKS, TopLayerValue(), list, false));
    const auto errors = linesOf(*h.engine->FErrorReportList);
    ASSERT_EQ(errors.size(), 1u);
    // Only the beginning is compared, as what follows the colon is the text of the exception.
    EXPECT_EQ(errors[0].rfind("Exception deleting previous temporary document : ", 0), 0u) << errors[0];
    EXPECT_TRUE(fs::is_directory(h.PathOf(kTracksPcb)));
    // The run went on to the new document, which the host could not save there.
    EXPECT_FALSE(h.TempBoard(kTracksPcb));
    EXPECT_EQ(h.f.board->ObjectCount(), boardObjects);
}

// A board whose own file carries the temporary name is never closed and deleted as its predecessor.
TEST(OutliningCheckPcb, ABoardNamedLikeItsCheckPcbIsNeverReplaced)
{
    // The plain host is used here because CheckHost would open its board as Main.PcbDoc, and this
    // test needs the board itself under the temporary name.
    testsupport::DocumentHost h;
    testsupport::PcbBoardFixture f{""};
    const auto document = h.OpenBoard(f.board, kTracksPcb);
    Engine engine;
    auto list = listOf(Shape::Square);
    engine.WriteListToPcbForOutliningCheck(olTRACKS, TopLayerValue(), list, false);
    // The same document object is still open, so it was not closed and opened again either.
    EXPECT_EQ(h.client->GetDocumentByPath(h.PathOf(kTracksPcb)), document);
    // Nor was the outline drawn onto it, which could happen if the board were taken for its own
    // check PCB.
    EXPECT_TRUE(objectsOf<sim::SimTrack>(*f.board, kMech1).empty());
    EXPECT_TRUE(fs::exists(h.PathOf(kTracksPcb)));
}

// The online rule check is on again after the writing, also when the host raises in the middle of it;
// the exception still reaches the caller.
TEST(OutliningCheckPcb, TheOnlineRuleCheckComesBackOnEveryPath)
{
    // Set once an exception was seen after the rule check had gone off. Without such a case the
    // test would prove nothing about restoring it.
    bool raisedWhileOff = false;
    bool completed = false;
    // Lets the first walk step fail, then the second and so on, until a run has fewer steps than
    // the number and gets through. That way every step of the run has failed once.
    for (int failing = 1; !completed; ++failing) {
        SCOPED_TRACE("failing walk step " + std::to_string(failing));
        CheckHost h;
        h.Options().SetState_DoOnlineDRC(true);  // the engine switched it off at its creation
        // Forgets the switching done so far, so that the first entry in the record belongs to the
        // run under test.
        h.Options().ClearOnlineDrcSwitches();
        auto list = listOf(Shape::OpenSquare);
        bool raised = false;
        try {
            // Lives only inside the try block, so the checks after it run without the planned
            // failure.
            const sim::ScopedNextObjectFailure failure(failing);
            h.engine->WriteListToPcbForOutliningCheck(olTRACKS, TopLayerValue(), list, true);
            // Reached only if nothing was raised, which also ends the loop after this round.
            completed = true;
        } catch (const rtl::Exception&) {
            // Reaching this handler shows that the exception was passed on to the caller and not
            // swallowed.
            raised = true;
        }
        const auto& switches = h.Options().OnlineDrcSwitches();
        // The first recorded switch being false means that the rule check was turned off before
        // the failure came.
        raisedWhileOff |= raised && !switches.empty() && !switches.front();
        EXPECT_TRUE(h.Options().GetState_DoOnlineDRC());
        // Every batch of changes that was begun must also be ended, on the failing paths too.
        EXPECT_EQ(h.client->PcbServer()->OpenBatches(), 0);
        // Stops the loop if no run ever completes.
        ASSERT_LT(failing, 200);
    }
    EXPECT_TRUE(raisedWhileOff);
}

// --- A side's feature outlined on a temporary PCB ---

struct AssemblyDataHost : CheckHost {
    // Gives the engine an outline to find on Mechanical 13 and thicknesses whose sums are easy to
    // recognise. The four tracks run round the square end to end, so the outline is closed.
    AssemblyDataHost()
    {
        changeSettings(*engine, [](TRunSettings& s) { s.FCompOutLineLayer = MechanicalLayerValue(13); });
        engine->fCopperThickessInPcbUnits = 14000;
        engine->fBoardThicknessInPcbUnits = 620000;
        engine->fOverlayColour = 0x123456;
        // A closed outline drawn on the component outline layer.
        const TCoord x = f.kOriginX + 100 * kMil, y = f.kOriginY + 100 * kMil, s = 200 * kMil;
        f.AddTrack(x, y, x + s, y, 10000, MechanicalLayerValue(13));
        f.AddTrack(x + s, y, x + s, y + s, 10000, MechanicalLayerValue(13));
        f.AddTrack(x + s, y + s, x, y + s, 10000, MechanicalLayerValue(13));
        f.AddTrack(x, y + s, x, y, 10000, MechanicalLayerValue(13));
    }
};

TEST(OutlineDataFromPcb, TheAssemblyDataOfASideTakesTheFeaturesProperties)
{
    for (const bool top : {true, false}) {
        SCOPED_TRACE(top ? "top" : "bottom");
        AssemblyDataHost h;
        TBoardOutlineObjectList list;
        h.engine->GetOutlineDataFromPcb(top ? olTOPASSEMBLYDATA : olBOTTOMASSEMBLYDATA, false, list);
        EXPECT_GT(list.Count(), 0);
        EXPECT_EQ(list.fListName, top ? "TopAssemblyData" : "BottomAssemblyData");
        EXPECT_EQ(list.fTop, top);
        // The copper thickness and 2000 units on top: 14,000 + 2,000.
        EXPECT_EQ(list.fBodyHeight, 16000);
        // The bottom side begins at the board thickness set by the host, the top side at 0.
        EXPECT_EQ(list.fOffSet, top ? 0 : 620000);
        EXPECT_TRUE(list.fExtrudeSingleDir);
        EXPECT_EQ(list.fAttributeName, "SilkScreenColour");
        EXPECT_EQ(list.fColour, 0x123456u);
        EXPECT_EQ(list.fReverseExtrudeDir, !top);
        // The outliner's lines are status lines; the temporary PCB is gone again.
        const auto status = linesOf(*h.engine->FStatusReportList);
        // Guards the access to the first line below.
        ASSERT_FALSE(status.empty());
        EXPECT_EQ(status.front().rfind("Outlining ", 0), 0u) << status.front();
        // The real board is the current one again after the temporary PCB has been used.
        EXPECT_EQ(h.client->PcbServer()->GetCurrentPCBBoard(), h.f.board);
        // Relative to the origin: the square drawn 100 mil in.
        double xl, yl, xh, yh;
        list.GetBoundingRectangle(xl, yl, xh, yh);
        // One mil of slack covers half the 1 mil track width, so the outline may follow the middle
        // or either edge of the tracks.
        EXPECT_NEAR(xl, 100 * kMil, 10000);
        EXPECT_NEAR(xh, 300 * kMil, 10000);
    }
}

TEST(OutlineDataFromPcb, WithoutAComponentOutlineLayerNothingIsOutlined)
{
    AssemblyDataHost h;
    // A layer the board has not enabled.
    changeSettings(*h.engine, [](TRunSettings& s) { s.FCompOutLineLayer = MechanicalLayerValue(5); });
    // Taken before the call, to show that not even a temporary PCB is left open when there is
    // nothing to outline.
    const auto documents = h.client->Documents().size();
    TBoardOutlineObjectList list;
    // A marker value: the name is replaced only by a run that succeeds, so finding it again shows
    // that the list was not touched.
    list.fListName = "before";
    h.engine->GetOutlineDataFromPcb(olTOPASSEMBLYDATA, false, list);
    EXPECT_EQ(list.fListName, "before");
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(h.client->Documents().size(), documents);
    // The outliner reports what it does as status lines, so an empty list here means that it was
    // not started.
    EXPECT_EQ(h.engine->FStatusReportList->Count(), 0);
}

TEST(OutlineDataFromPcb, AnOutliningTemporaryPcbIsRefusedWithOneLine)
{
    testsupport::DocumentHost h;
    testsupport::PcbBoardFixture temp{""};
    // A text on the bottom layer with the path of a board, at the position where the check PCB has
    // its own, makes this board count as a temporary one.
    temp.AddText(0, 2000000, h.PathOf("Main.PcbDoc"), 600000, 0, BottomLayerValue());
    const auto document = h.OpenBoard(temp.board, kTracksPcb);
    Engine engine;
    TBoardOutlineObjectList list;
    list.fListName = "before";
    // With one element already in it, the list also shows that a refusal does not empty it.
    list.AddLine(0, 0, 1, 1);
    engine.GetOutlineDataFromPcb(olTOPASSEMBLYDATA, false, list);
    EXPECT_EQ(linesOf(*engine.FErrorReportList), std::vector<std::string>{"Cannot run this command on this document"});
    EXPECT_EQ(list.fListName, "before");
    EXPECT_EQ(list.Count(), 1);
    // The refused document stays open as it was.
    EXPECT_EQ(h.client->GetDocumentByPath(h.PathOf(kTracksPcb)), document);
}

// The outliner's lines say it refused: a box, and every report of the run emptied.
TEST(OutlineDataFromPcb, ARefusingOutlinerEmptiesTheRunsReports)
{
    AssemblyDataHost h;
    // The layer's name gets into the lines of the outliner, so a name with these words makes the
    // run look refused without any special document.
    h.f.board->Stack()->Others()->Mechanical(13)->SetState_LayerName("Cannot run here");
    // One entry in each report from before the run, to show that a refusal empties them completely
    // and not just of its own lines.
    h.engine->FStatusReportList->Add("earlier status");
    h.engine->FErrorReportList->Add("earlier error");
    h.engine->fMessagePanelMgr->AddEntry("Report", "Main", 0, "earlier entry");
    TBoardOutlineObjectList list;
    list.fListName = "before";
    // The second argument is true here, unlike in the tests above, and the refusal is shown as a
    // message box.
    h.engine->GetOutlineDataFromPcb(olTOPASSEMBLYDATA, true, list);
    EXPECT_EQ(list.fListName, "before");
    EXPECT_EQ(h.engine->FStatusReportList->Count(), 0);
    EXPECT_EQ(h.engine->FErrorReportList->Count(), 0);
    EXPECT_EQ(h.engine->fMessagePanelMgr->Count(), 0);
    // Guards the access to the last request below.
    ASSERT_FALSE(h.dialogs->Requests().empty());
    EXPECT_EQ(h.dialogs->Requests().back().Text, "Cannot run Check for Outlining on this document");
}

}  // namespace
