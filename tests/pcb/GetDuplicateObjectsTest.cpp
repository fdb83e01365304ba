/*
 * Drives the duplicate-objects dialog from a script against a simulated host, registry and board,
 * and checks what reaches the user: message rows, message boxes, the status bar, selection,
 * deletion and stored settings. A run places primitives, queues a callback that sets the controls,
 * and shows the dialog, which then gets a button press. Each run makes a new dialog, so choices
 * pass from one run to the next only through the settings store. Further tests call the export and
 * import of track and arc data directly, with a queued file name in place of a file dialog.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "pcb/BoardIterators.h"
#include "pcb/GetDuplicateObjectsForm.h"
#include "platform/host/sim/SimClient.h"
#include "platform/host/sim/SimPcbServer.h"
#include "platform/os/sim/LinuxOs.h"
#include "platform/registry/sim/SimRegistry.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/sim/RecordingResponder.h"
#include "rtl/FormatSettings.h"
#include "shell_services/Settings.h"
#include "support/BoardUnits.h"
#include "support/PcbBoardFixture.h"
#include "support/TempFolder.h"

namespace {

using testsupport::PcbBoardFixture;
using Fill = std::function<void(TGetDuplicateObjects&)>;

using testsupport::kMil;

// A host whose executable lies in a folder of the test's.
class HostInFolder : public sim::LinuxOs {
public:
    explicit HostInFolder(std::string executable) : executable_(std::move(executable)) {}
    std::string HostExecutableFileName() const override { return executable_; }

private:
    std::string executable_;
};

// Member order matters here. The simulated registry and host client are built before the
// constructor body opens the settings store, and the destructor body closes the store before any
// member is destroyed.
class GetDuplicateObjectsTest : public ::testing::Test {
protected:
    sim::ScopedRegistry registry;
    std::shared_ptr<sim::SimClient> client = std::make_shared<sim::SimClient>();
    ScopedHostClient clientScope{client};
    std::shared_ptr<sim::RecordingResponder> dialogs = std::make_shared<sim::RecordingResponder>();
    sim::ScopedResponder responderScope{dialogs};
    PcbBoardFixture f;

    GetDuplicateObjectsTest()
    {
        InitializeSettingsStore();
        // The board behind f is only the default. Tests that loop over cases put a fresh board in
        // its place for each pass.
        client->PcbServer()->SetCurrentBoard(f.board);
    }
    ~GetDuplicateObjectsTest() override { FinalizeSettingsStore(); }

    // The dialog as its command makes it; the script sets the controls, then the button is pressed.
    int show(const Fill& fill, const std::string& button = "OkButton", bool zeroLength = false)
    {
        TGetDuplicateObjects dialog;
        dialog.SetReg(SettingsStore());
        dialog.SetZeroLengthObjectsFlag(zeroLength);
        dialog.SetHelpFilename("Help\\SwVantrel.chm");
        dialog.SetHelpTopic(kDuplicateObjectsHelpTopic);
        // The answer has to be queued before ShowModal, because the call returns only when the
        // dialog has closed. The callback captures by reference, which holds because it is used
        // while show is still running.
        dialogs->QueueFormAnswer<TGetDuplicateObjects>(
            [&](TGetDuplicateObjects& d) {
                // An empty Fill, passed as {}, leaves the controls as the dialog set them itself.
                if (fill)
                    fill(d);
                statusText = d.StatusBar1.Panels()[0].Text;
            },
            button);
        const int result = dialog.ShowModal();
        // Read again after the run, since the count of found objects appears only once the button
        // has been handled.
        statusText = dialog.StatusBar1.Panels()[0].Text;
        return result;
    }

    static Fill tracksOn(const std::string& layer, bool remove)
    {
        // Captures by value, so the returned function keeps its own copy of the layer name after
        // the arguments are gone.
        return [=](TGetDuplicateObjects& d) {
            d.TrackCB.SetChecked(true);
            // The combo is set by position, so the layer name is looked up in the list the dialog
            // filled from the board.
            d.ComboBox1.SetItemIndex(d.ComboBox1.Items().IndexOf(layer));
            (remove ? d.RadioButton8 : d.RadioButton7).Click();
        };
    }

    // Gives a reference to the workspace's live list, not a snapshot. Tests that compare exact
    // rows after an earlier run clear the list first.
    const std::vector<sim::SimMessage>& messages() { return client->Workspace()->Messages().Items(); }
    std::vector<std::string> messageTexts()
    {
        std::vector<std::string> texts;
        for (const auto& m : messages())
            texts.push_back(m.Text);
        return texts;
    }
    std::vector<std::string> boxTexts()
    {
        std::vector<std::string> texts;
        // The responder records other requests too, such as save-file dialogs, so only those of
        // the message kind are taken.
        for (const auto& r : dialogs->Requests())
            if (r.Kind == dkMessage)
                texts.push_back(r.Text);
        return texts;
    }
    TInterfaceList tracks()
    {
        TInterfaceList list;
        CollectBoardPrimitives(f.board, list, TObjectSet{eTrackObject}, BodyLayerSet());
        return list;
    }

    // Text of the first status panel from the latest run of show; tests read it after the dialog
    // object itself is gone.
    std::string statusText;
};

TEST_F(GetDuplicateObjectsTest, FirstUseAsksForKindsAndFindsNothing)
{
    // Starts as true, so the test also fails if the callback never runs.
    bool checked = true;
    std::string layer;
    std::pair<int, int> position;
    show([&](TGetDuplicateObjects& d) {
        // Becomes true on any departure from the first-use state: all-layers unticked, delete
        // (RadioButton8) off, select (RadioButton7) on. The loop then adds the seven kind boxes.
        checked = d.AllLayerCB.Checked() || d.RadioButton8.Checked() || !d.RadioButton7.Checked();
        for (TCheckBox* box : {&d.TrackCB, &d.PadCB, &d.ViaCB, &d.FillCB, &d.ArcCB, &d.TextCB, &d.RegionCb})
            checked = checked || box->Checked();
        layer = d.ComboBox1.Text();
        position = {d.Left(), d.Top()};
    });
    EXPECT_FALSE(checked);
    EXPECT_EQ(layer, "Mid-Layer 1");  // the board's second layer name
    // A dialog that is never shown still has its designed position. With no stored Left and Top,
    // the shown one must open at the same place.
    TGetDuplicateObjects designed;
    EXPECT_EQ(position, std::make_pair(designed.Left(), designed.Top()));
    // With no kind ticked, OK both raises this box and still writes the report row checked below.
    EXPECT_EQ(boxTexts(), std::vector<std::string>{kNothingToDoText});
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].Text, "No duplicate objects");
    EXPECT_EQ(messages()[0].MsgClass, "Report");
    EXPECT_EQ(messages()[0].Source, "Utils");
    EXPECT_EQ(messages()[0].ImageIndex, 3);
}

TEST_F(GetDuplicateObjectsTest, StoredLayerIsChosenWhenTheBoardHasIt)
{
    // The match ignores case and the board's own spelling is shown. A stored name the board lacks
    // falls back to the same layer as on first use.
    const std::pair<const char*, const char*> cases[] = {
        {"Bottom Layer", "Bottom Layer"}, {"bottom layer", "Bottom Layer"}, {"Mid-Layer 7", "Mid-Layer 1"}};
    for (const auto& [stored, chosen] : cases) {
        SCOPED_TRACE(stored);
        SettingsStore()->SetStringInRegistry("Layer", stored);
        std::string layer;
        // Closed with Cancel so that the run doesn't write its own layer over the stored one.
        show([&](TGetDuplicateObjects& d) { layer = d.ComboBox1.Text(); }, "CancelButton");
        EXPECT_EQ(layer, chosen);
    }
}

TEST_F(GetDuplicateObjectsTest, DuplicateTracksAreSelectedOrDeleted)
{
    for (const bool remove : {false, true}) {
        SCOPED_TRACE(remove ? "Delete" : "Select");
        // A new board for each pass, so the selection or deletion of one mode can't affect the
        // other.
        PcbBoardFixture board;
        client->PcbServer()->SetCurrentBoard(board.board);
        client->Workspace()->Messages().ClearMessages();
        const auto first = board.AddTrack(100 * kMil, 200 * kMil, 300 * kMil, 200 * kMil);
        const auto later = board.AddTrack(100 * kMil, 200 * kMil, 300 * kMil, 200 * kMil);
        // Same ends on another layer. The search is limited to Top Layer, so this track must not
        // raise the count above 1.
        board.AddTrack(100 * kMil, 200 * kMil, 300 * kMil, 200 * kMil, 100000, BottomLayerValue());
        EXPECT_EQ(show(tracksOn("Top Layer", remove)), mrOk);
        EXPECT_EQ(statusText, "Duplicate Objects found: 1");
        if (remove) {
            EXPECT_EQ(messageTexts(), std::vector<std::string>{"1 objects deleted"});
            EXPECT_EQ(messages()[0].ImageIndex, 4);
            // The earlier track is the one kept. The test holds shared pointers, so a deleted
            // track can still be asked for its board, which is then null.
            EXPECT_TRUE(first->Board());
            EXPECT_FALSE(later->Board());
            continue;
        }
        EXPECT_FALSE(first->GetState_Selected());
        EXPECT_TRUE(later->GetState_Selected());
        // One summary row plus one row for each duplicate, here 1 + 1.
        ASSERT_EQ(messages().size(), 2u);
        EXPECT_EQ(messages()[0].Text, "1 duplicate objects found - double click in row to jump to object");
        EXPECT_EQ(messages()[0].ImageIndex, 4);
        EXPECT_EQ(messages()[1].MsgClass, "Xprobe");
        EXPECT_EQ(messages()[1].Source, "Utils");
        EXPECT_EQ(messages()[1].ImageIndex, 12);
        // The process that a double click on the row starts to jump to the object.
        EXPECT_EQ(messages()[1].CallBackProcess, "PCB:Zoom");
        EXPECT_TRUE(messages()[1].Text.ends_with(" on Top Layer")) << messages()[1].Text;
        EXPECT_TRUE(later->Board());
    }
}

// A free track on a component's track: the free one is the duplicate, and the component keeps its own.
TEST_F(GetDuplicateObjectsTest, ComponentMembersAreNeverReportedOrDeleted)
{
    struct Case {
        const char* name;
        int freeCopies;
        bool remove;
    };
    for (const Case c : {Case{"one free, select", 1, false}, Case{"one free, delete", 1, true},
                         Case{"two free, delete", 2, true}}) {
        SCOPED_TRACE(c.name);
        PcbBoardFixture board;
        client->PcbServer()->SetCurrentBoard(board.board);
        client->Workspace()->Messages().ClearMessages();
        const auto component = board.AddComponent("U1", "SO8", 200 * kMil, 200 * kMil);
        // The member is placed before the free copies. With two copies three tracks coincide, yet
        // the count is 2, because the component's track is the one that stays.
        const auto member = board.AddTo(component, board.AddTrack(100 * kMil, 200 * kMil, 300 * kMil, 200 * kMil));
        std::vector<std::shared_ptr<sim::SimTrack>> copies;
        for (int i = 0; i < c.freeCopies; ++i)
            copies.push_back(board.AddTrack(100 * kMil, 200 * kMil, 300 * kMil, 200 * kMil));
        show(tracksOn("Top Layer", c.remove));
        EXPECT_TRUE(member->Board());
        EXPECT_FALSE(member->GetState_Selected());
        for (const auto& copy : copies) {
            // The two outcomes exclude each other: a copy either leaves the board unselected or
            // stays on it selected.
            EXPECT_EQ(copy->Board() == nullptr, c.remove);
            EXPECT_EQ(copy->GetState_Selected(), !c.remove);
        }
        const std::string count = std::to_string(c.freeCopies);
        EXPECT_EQ(messages()[0].Text, c.remove ? count + " objects deleted"
                                               : count + " duplicate objects found - double click in row to jump to object");
    }
}

TEST_F(GetDuplicateObjectsTest, ZeroLengthModeSearchesAllLayersWithoutKinds)
{
    // The three lengths mark the limit: 0 and 1000 units count as zero length, 1001 does not. That
    // gives two finds, one of them on the bottom layer.
    const auto top = f.AddTrack(100 * kMil, 100 * kMil, 100 * kMil, 100 * kMil);
    const auto bottom = f.AddTrack(200 * kMil, 100 * kMil, 200 * kMil + 1000, 100 * kMil, 100000, BottomLayerValue());
    const auto longer = f.AddTrack(300 * kMil, 100 * kMil, 300 * kMil + 1001, 100 * kMil);
    // No kind is ticked, yet no box about having nothing to do appears, unlike in the duplicate
    // search.
    EXPECT_EQ(show([](TGetDuplicateObjects& d) { d.AllLayerCB.Click(); }, "OkButton", true), mrOk);
    EXPECT_TRUE(boxTexts().empty());
    EXPECT_EQ(statusText, "Duplicate Objects found: 2");
    EXPECT_TRUE(top->GetState_Selected());
    EXPECT_TRUE(bottom->GetState_Selected());
    EXPECT_FALSE(longer->GetState_Selected());
    ASSERT_EQ(messages().size(), 3u);
    EXPECT_EQ(messages()[0].Text, "2 zero length objects found - double click in row to jump to object");
    EXPECT_TRUE(messages()[2].Text.ends_with(" on Bottom Layer")) << messages()[2].Text;

    client->Workspace()->Messages().ClearMessages();
    // All Layers is not clicked again: the OK above stored it, and a second click would switch it
    // off and leave the bottom track out.
    show([](TGetDuplicateObjects& d) { d.RadioButton8.Click(); }, "OkButton", true);
    EXPECT_EQ(messageTexts(), std::vector<std::string>{"2 objects deleted"});
    EXPECT_FALSE(top->Board());
    EXPECT_TRUE(longer->Board());

    client->Workspace()->Messages().ClearMessages();
    // Only the track of 1001 units is left, so the search comes back empty.
    show({}, "OkButton", true);
    EXPECT_EQ(messageTexts(), std::vector<std::string>{"No zero length objects"});
}

TEST_F(GetDuplicateObjectsTest, SettingsAreWrittenOnOkNotOnCancel)
{
    // Button4Click ticks every kind and the click on PadCB takes pads out again, so the stored
    // values must be a mix: DoTracks true, DoPads false.
    const Fill choose = [](TGetDuplicateObjects& d) {
        d.Button4Click();
        d.PadCB.Click();
        d.AllLayerCB.Click();
        d.ComboBox1.SetItemIndex(d.ComboBox1.Items().IndexOf("Bottom Layer"));
        d.RadioButton8.Click();
        d.SetLeft(55);
        d.SetTop(66);
    };
    // The cancelled run has to come first. After an OK the entries exist, and their absence would
    // prove nothing.
    show(choose, "CancelButton");
    TGetInfoFromRegistry& reg = *SettingsStore();
    for (const char* name : {"DoTracks", "DoAllLayers", "Layer", "Delete", "Left", "Top"})
        EXPECT_FALSE(reg.EntryExists(name)) << name;

    show(choose);
    EXPECT_TRUE(reg.GetBooleanFromRegistry("DoTracks"));
    EXPECT_FALSE(reg.GetBooleanFromRegistry("DoPads"));
    EXPECT_TRUE(reg.GetBooleanFromRegistry("DoRegions"));
    EXPECT_TRUE(reg.GetBooleanFromRegistry("DoAllLayers"));
    EXPECT_EQ(reg.GetStringFromRegistry("Layer"), "Bottom Layer");
    EXPECT_TRUE(reg.GetBooleanFromRegistry("Delete"));
    EXPECT_EQ(reg.GetIntegerFromRegistry("Left"), 55);
    EXPECT_EQ(reg.GetIntegerFromRegistry("Top"), 66);

    // Read back the next time, the combo hidden under "All Layers".
    bool comboVisible = true;
    std::vector<bool> kinds;
    show(
        [&](TGetDuplicateObjects& d) {
            comboVisible = d.ComboBox1.Visible();
            for (TCheckBox* box : {&d.TrackCB, &d.PadCB, &d.ViaCB, &d.FillCB, &d.ArcCB, &d.TextCB, &d.RegionCb})
                kinds.push_back(box->Checked());
            EXPECT_TRUE(d.RadioButton8.Checked() && !d.RadioButton7.Checked());
            EXPECT_EQ(d.ComboBox1.Text(), "Bottom Layer");
            EXPECT_EQ(std::make_pair(d.Left(), d.Top()), std::make_pair(55, 66));
            // Clicking All Layers off brings the layer combo back, with the dialog still open.
            d.AllLayerCB.Click();
            EXPECT_TRUE(d.ComboBox1.Visible());
        },
        "CancelButton");
    EXPECT_FALSE(comboVisible);
    // Same order as the boxes in the loop; only the second, pads, is off.
    EXPECT_EQ(kinds, (std::vector<bool>{true, false, true, true, true, true, true}));
}

TEST_F(GetDuplicateObjectsTest, WithoutBoardTheLayerListIsEmptyAndNothingIsFound)
{
    client->PcbServer()->SetCurrentBoard(nullptr);
    // Stored as true on purpose: the box can then be unticked only if the dialog left the settings
    // unread.
    SettingsStore()->SetBooleanInRegistry("DoTracks", true);
    // Both start values differ from the expected ones, so a callback that never ran would be
    // noticed.
    int items = -1;
    bool tracks = true;
    show([&](TGetDuplicateObjects& d) {
        items = d.ComboBox1.Items().Count();
        tracks = d.TrackCB.Checked();
    });
    EXPECT_EQ(items, 0);
    EXPECT_FALSE(tracks);  // the settings are not read without a board
    EXPECT_EQ(messageTexts(), std::vector<std::string>{"No duplicate objects"});
}

TEST_F(GetDuplicateObjectsTest, HelpOpensTheTopicBesideTheHostOrSaysTheFileIsMissing)
{
    test_support::TempFolder folder;
    const std::string host = (folder.Path() / "host.exe").string();
    auto os = std::make_shared<HostInFolder>(host);
    ScopedOsServices osScope(os);
    // The backslash from the help file name stays in the text even on a host with forward slashes.
    // The file is created below in a real Help folder, so the lookup has to treat the backslash as
    // a folder separator.
    const std::string expected = folder.Path().string() + "/Help\\SwVantrel.chm";

    show({}, "HelpButton");  // pressed, then OK by default
    // The missing-file box comes first; the box from the OK that follows comes after it.
    EXPECT_EQ(boxTexts().front(), kHelpFileMissingText + expected);
    EXPECT_TRUE(os->HelpTopics().empty());

    // Drops the boxes of the first run, so the exact comparison at the end covers the second run
    // only.
    dialogs->ClearRequests();
    std::filesystem::create_directories(folder.Path() / "Help");
    test_support::WriteBytes(folder.Path() / "Help" / "SwVantrel.chm", "help");
    show({}, "HelpButton");
    ASSERT_EQ(os->HelpTopics().size(), 1u);
    EXPECT_EQ(os->HelpTopics()[0], std::make_pair(expected, std::string(kDuplicateObjectsHelpTopic)));
    EXPECT_EQ(Application().HelpFile(), expected);
    EXPECT_EQ(boxTexts(), std::vector<std::string>{kNothingToDoText});  // the OK that followed
}

}  // namespace

namespace {

// Test data written from one board and read into a fresh board with origin 0.
class DuplicateObjectsTestDataTest : public GetDuplicateObjectsTest {
protected:
    test_support::TempFolder folder;

    // The operation is passed as a member pointer, so export and import share this path. The
    // dialog is never shown; the queued answer supplies the file name when the operation asks for
    // one.
    void runOnCurrentBoard(void (TGetDuplicateObjects::*operation)(), const std::string& fileName)
    {
        TGetDuplicateObjects dialog;
        dialogs->QueueAnswer(DialogAnswer{mrOk, fileName});
        (dialog.*operation)();
    }
    // A track's ends; an arc's centre, radius and ends; relative to the origin.
    static std::vector<TCoord> placeOf(const std::shared_ptr<IPCB_Primitive>& p, TCoord x0, TCoord y0)
    {
        // A track gives four values and an arc seven, so lists of different length can't stand for
        // the same kind.
        if (const auto t = std::dynamic_pointer_cast<IPCB_Track>(p))
            return {t->GetState_X1() - x0, t->GetState_Y1() - y0, t->GetState_X2() - x0, t->GetState_Y2() - y0};
        const auto a = std::dynamic_pointer_cast<IPCB_Arc>(p);
        return {a->GetState_CenterX() - x0, a->GetState_CenterY() - y0, a->GetState_Radius(),
                a->GetState_StartX() - x0, a->GetState_StartY() - y0, a->GetState_EndX() - x0,
                a->GetState_EndY() - y0};
    }
    static TInterfaceList primitivesOf(const std::shared_ptr<IPCB_Board>& board)
    {
        TInterfaceList list;
        CollectBoardPrimitives(board, list, TObjectSet{eTrackObject, eArcObject}, BodyLayerSet());
        return list;
    }
};

TEST_F(DuplicateObjectsTestDataTest, WrittenTracksAndArcsComeBackAtTheSamePlaces)
{
    const TCoord x0 = PcbBoardFixture::kOriginX;
    const TCoord y0 = PcbBoardFixture::kOriginY;
    const auto selected = f.AddTrack(x0 + 1000, y0 + 2000, x0 + 301000, y0 + 2000, 50000);
    selected->SetState_Selected(true);
    f.AddTrack(x0 - 5000, y0 + 7, x0 + 123457, y0 - 99, 70000, BottomLayerValue());
    f.AddArc(x0 + 500000, y0 + 500000, 250000, 30, 135, 20000);
    f.AddArc(x0 + 900000, y0 + 100000, 80000, 0, 360, 20000);
    const std::string file = (folder.Path() / "data").string();
    {
        rtl::ScopedFormatSettings keep;
        // The comma also separates the fields of the file, so a number written with this decimal
        // separator would fall apart into two fields. The scope puts the old settings back at the
        // end of the block.
        rtl::FormatSettings().DecimalSeparator = ',';
        runOnCurrentBoard(&TGetDuplicateObjects::GetTestData, file);
    }
    ASSERT_EQ(dialogs->Requests().back().Kind, dkSaveFile);
    EXPECT_EQ(dialogs->Requests().back().Filter, kTestDataFilter);
    // The name was given without an extension, and the export added .txt.
    const std::string text = test_support::ReadBytes(file + ".txt");
    // The selected track leads the file, measured from the board origin: both X ends, both Y ends
    // and the width, with no trace of kOriginX or kOriginY.
    EXPECT_EQ(text.substr(0, text.find('\r')), "1000,2000,301000,2000,50000");

    auto fresh = std::make_shared<sim::SimBoard>("C:\\Boards\\Fresh.PcbDoc", eImperial);
    // A layer none of the exported objects lay on, so finding every imported one there shows that
    // import uses the current layer.
    fresh->SetState_CurrentLayer(MidLayerValue(1));
    client->PcbServer()->SetCurrentBoard(fresh);
    {
        rtl::ScopedFormatSettings keep;
        rtl::FormatSettings().DecimalSeparator = ',';
        runOnCurrentBoard(&TGetDuplicateObjects::ImportTestData, file + ".txt");
    }
    const TInterfaceList written = primitivesOf(f.board);
    const TInterfaceList read = primitivesOf(fresh);
    // Four primitives were written and five come back.
    ASSERT_EQ(read.size(), written.size() + 1);  // the selected track twice
    for (const auto& p : read) {
        EXPECT_EQ(p->GetState_V7Layer(), MidLayerValue(1));
        const auto track = std::dynamic_pointer_cast<IPCB_Track>(p);
        const auto arc = std::dynamic_pointer_cast<IPCB_Arc>(p);
        // The widths in the file (50000, 70000 and 20000) are not taken over; each import gets the
        // one fixed width.
        EXPECT_EQ(track ? track->GetState_Width() : arc->GetState_LineWidth(), kImportedTestDataWidth);
    }
    for (const auto& w : written) {
        const std::vector<TCoord> expected = placeOf(w, x0, y0);
        const auto samePlace = [&](const std::shared_ptr<IPCB_Primitive>& r) {
            const std::vector<TCoord> got = placeOf(r, 0, 0);
            // Different lengths mean a track is being held against an arc.
            if (got.size() != expected.size())
                return false;
            for (std::size_t i = 0; i < got.size(); ++i)
                if (std::abs(got[i] - expected[i]) > 1)  // arc ends from angles rounded again
                    return false;
            return true;
        };
        // Searches the whole list, so the order of import doesn't matter.
        EXPECT_TRUE(std::any_of(read.begin(), read.end(), samePlace)) << w->GetState_ObjectIDString();
    }
    // The full circle stays one.
    const auto circle = std::find_if(read.begin(), read.end(), [](const std::shared_ptr<IPCB_Primitive>& p) {
        const auto arc = std::dynamic_pointer_cast<IPCB_Arc>(p);
        // The radius picks out the circle, as the other arc has 250000.
        return arc && arc->GetState_Radius() == 80000;
    });
    ASSERT_NE(circle, read.end());
    const auto arc = std::dynamic_pointer_cast<IPCB_Arc>(*circle);
    // A start of 0 and an end of 360 must not collapse to an arc of zero sweep on the way through
    // the file.
    EXPECT_EQ(arc->GetState_EndAngle() - arc->GetState_StartAngle(), 360.0);
    EXPECT_EQ(client->Processes().Runs().back().Process, "PCB:Zoom");  // the redraw
}

TEST_F(DuplicateObjectsTestDataTest, NoTracksOrArcsMeansNoFile)
{
    // A fill is neither a track nor an arc, so there is nothing to export and the queued file name
    // must stay unused.
    f.AddFill(0, 0, 100000, 100000);
    runOnCurrentBoard(&TGetDuplicateObjects::GetTestData, (folder.Path() / "none.txt").string());
    EXPECT_EQ(boxTexts(), std::vector<std::string>{"No Objects Selected"});
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "none.txt"));
}

TEST_F(DuplicateObjectsTestDataTest, ABadLineIsNamedAndNothingIsPlaced)
{
    // In turn: a letter, three values, six values, wrong separators, a number too large for a
    // coordinate, and an empty field.
    const char* bad[] = {"1,2,x,4", "1,2,3", "1,2,3,4,5,6", "1;2;3;4", "1e99,0,0,0", "1,,3,4"};
    const std::string file = (folder.Path() / "in.txt").string();
    for (const char* line : bad) {
        SCOPED_TRACE(line);
        dialogs->ClearRequests();
        test_support::WriteBytes(file, std::string("0,0,1000,0,10\r\n\r\n") + line + "\r\n5,5,9,9\r\n");
        runOnCurrentBoard(&TGetDuplicateObjects::ImportTestData, file);
        EXPECT_EQ(boxTexts(), std::vector<std::string>{file + ": line 3 is not a list of track or arc values: " + line});
        EXPECT_TRUE(primitivesOf(f.board).empty());
    }
    // Lines of more than eight values make nothing; the others are placed.
    test_support::WriteBytes(file, "0,0,1000,0\n1,2,3,4,5,6,7,8,9\n0,100,0,-100,0,0,100,10\n");
    runOnCurrentBoard(&TGetDuplicateObjects::ImportTestData, file);
    // One object each from the four-value and the eight-value line. Bare line feeds work as line
    // ends here, as carriage return pairs did above.
    EXPECT_EQ(primitivesOf(f.board).size(), 2u);
}

}  // namespace
