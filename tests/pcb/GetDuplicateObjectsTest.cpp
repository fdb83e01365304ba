#include <gtest/gtest.h>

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
#include "shell/services/Settings.h"
#include "support/PcbBoardFixture.h"
#include "support/TempFolder.h"

namespace {

using testsupport::PcbBoardFixture;
using Fill = std::function<void(TGetDuplicateObjects&)>;

constexpr TCoord kMil = 10000;

// A host whose executable lies in a folder of the test's.
class HostInFolder : public sim::LinuxOs {
public:
    explicit HostInFolder(std::string executable) : executable_(std::move(executable)) {}
    std::string HostExecutableFileName() const override { return executable_; }

private:
    std::string executable_;
};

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
        dialogs->QueueFormAnswer<TGetDuplicateObjects>(
            [&](TGetDuplicateObjects& d) {
                if (fill)
                    fill(d);
                statusText = d.StatusBar1.Panels()[0].Text;
            },
            button);
        const int result = dialog.ShowModal();
        statusText = dialog.StatusBar1.Panels()[0].Text;
        return result;
    }

    static Fill tracksOn(const std::string& layer, bool remove)
    {
        return [=](TGetDuplicateObjects& d) {
            d.TrackCB.SetChecked(true);
            d.ComboBox1.SetItemIndex(d.ComboBox1.Items().IndexOf(layer));
            (remove ? d.RadioButton8 : d.RadioButton7).Click();
        };
    }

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

    std::string statusText;
};

TEST_F(GetDuplicateObjectsTest, FirstUseAsksForKindsAndFindsNothing)
{
    bool checked = true;
    std::string layer;
    std::pair<int, int> position;
    show([&](TGetDuplicateObjects& d) {
        checked = d.AllLayerCB.Checked() || d.RadioButton8.Checked() || !d.RadioButton7.Checked();
        for (TCheckBox* box : {&d.TrackCB, &d.PadCB, &d.ViaCB, &d.FillCB, &d.ArcCB, &d.TextCB, &d.RegionCb})
            checked = checked || box->Checked();
        layer = d.ComboBox1.Text();
        position = {d.Left(), d.Top()};
    });
    EXPECT_FALSE(checked);
    EXPECT_EQ(layer, "Mid-Layer 1");  // the board's second layer name
    TGetDuplicateObjects designed;
    EXPECT_EQ(position, std::make_pair(designed.Left(), designed.Top()));
    EXPECT_EQ(boxTexts(), std::vector<std::string>{kNothingToDoText});
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].Text, "No duplicate objects");
    EXPECT_EQ(messages()[0].MsgClass, "Report");
    EXPECT_EQ(messages()[0].Source, "Utils");
    EXPECT_EQ(messages()[0].ImageIndex, 3);
}

TEST_F(GetDuplicateObjectsTest, StoredLayerIsChosenWhenTheBoardHasIt)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Bottom Layer", "Bottom Layer"}, {"bottom layer", "Bottom Layer"}, {"Mid-Layer 7", "Mid-Layer 1"}};
    for (const auto& [stored, chosen] : cases) {
        SCOPED_TRACE(stored);
        SettingsStore()->SetStringInRegistry("Layer", stored);
        std::string layer;
        show([&](TGetDuplicateObjects& d) { layer = d.ComboBox1.Text(); }, "CancelButton");
        EXPECT_EQ(layer, chosen);
    }
}

TEST_F(GetDuplicateObjectsTest, DuplicateTracksAreSelectedOrDeleted)
{
    for (const bool remove : {false, true}) {
        SCOPED_TRACE(remove ? "Delete" : "Select");
        PcbBoardFixture board;
        client->PcbServer()->SetCurrentBoard(board.board);
        client->Workspace()->Messages().ClearMessages();
        const auto first = board.AddTrack(100 * kMil, 200 * kMil, 300 * kMil, 200 * kMil);
        const auto later = board.AddTrack(100 * kMil, 200 * kMil, 300 * kMil, 200 * kMil);
        board.AddTrack(100 * kMil, 200 * kMil, 300 * kMil, 200 * kMil, 100000, BottomLayerValue());
        EXPECT_EQ(show(tracksOn("Top Layer", remove)), mrOk);
        EXPECT_EQ(statusText, "Duplicate Objects found: 1");
        if (remove) {
            EXPECT_EQ(messageTexts(), std::vector<std::string>{"1 objects deleted"});
            EXPECT_EQ(messages()[0].ImageIndex, 4);
            EXPECT_TRUE(first->Board());
            EXPECT_FALSE(later->Board());
            continue;
        }
        EXPECT_FALSE(first->GetState_Selected());
        EXPECT_TRUE(later->GetState_Selected());
        ASSERT_EQ(messages().size(), 2u);
        EXPECT_EQ(messages()[0].Text, "1 duplicate objects found - double click in row to jump to object");
        EXPECT_EQ(messages()[0].ImageIndex, 4);
        EXPECT_EQ(messages()[1].MsgClass, "Xprobe");
        EXPECT_EQ(messages()[1].Source, "Utils");
        EXPECT_EQ(messages()[1].ImageIndex, 12);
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
        const auto member = board.AddTo(component, board.AddTrack(100 * kMil, 200 * kMil, 300 * kMil, 200 * kMil));
        std::vector<std::shared_ptr<sim::SimTrack>> copies;
        for (int i = 0; i < c.freeCopies; ++i)
            copies.push_back(board.AddTrack(100 * kMil, 200 * kMil, 300 * kMil, 200 * kMil));
        show(tracksOn("Top Layer", c.remove));
        EXPECT_TRUE(member->Board());
        EXPECT_FALSE(member->GetState_Selected());
        for (const auto& copy : copies) {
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
    const auto top = f.AddTrack(100 * kMil, 100 * kMil, 100 * kMil, 100 * kMil);
    const auto bottom = f.AddTrack(200 * kMil, 100 * kMil, 200 * kMil + 1000, 100 * kMil, 100000, BottomLayerValue());
    const auto longer = f.AddTrack(300 * kMil, 100 * kMil, 300 * kMil + 1001, 100 * kMil);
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
    show([](TGetDuplicateObjects& d) { d.RadioButton8.Click(); }, "OkButton", true);
    EXPECT_EQ(messageTexts(), std::vector<std::string>{"2 objects deleted"});
    EXPECT_FALSE(top->Board());
    EXPECT_TRUE(longer->Board());

    client->Workspace()->Messages().ClearMessages();
    show({}, "OkButton", true);
    EXPECT_EQ(messageTexts(), std::vector<std::string>{"No zero length objects"});
}

TEST_F(GetDuplicateObjectsTest, SettingsAreWrittenOnOkNotOnCancel)
{
    const Fill choose = [](TGetDuplicateObjects& d) {
        d.Button4Click();
        d.PadCB.Click();
        d.AllLayerCB.Click();
        d.ComboBox1.SetItemIndex(d.ComboBox1.Items().IndexOf("Bottom Layer"));
        d.RadioButton8.Click();
        d.SetLeft(55);
        d.SetTop(66);
    };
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
            d.AllLayerCB.Click();
            EXPECT_TRUE(d.ComboBox1.Visible());
        },
        "CancelButton");
    EXPECT_FALSE(comboVisible);
    EXPECT_EQ(kinds, (std::vector<bool>{true, false, true, true, true, true, true}));
}

TEST_F(GetDuplicateObjectsTest, WithoutBoardTheLayerListIsEmptyAndNothingIsFound)
{
    client->PcbServer()->SetCurrentBoard(nullptr);
    SettingsStore()->SetBooleanInRegistry("DoTracks", true);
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
    const std::string expected = folder.Path().string() + "/Help\\SwVantrel.chm";

    show({}, "HelpButton");  // pressed, then OK by default
    EXPECT_EQ(boxTexts().front(), kHelpFileMissingText + expected);
    EXPECT_TRUE(os->HelpTopics().empty());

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
