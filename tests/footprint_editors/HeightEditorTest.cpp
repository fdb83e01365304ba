/*
 * Runs the height dialog against a simulated host, board, registry and user. The fixture copies a
 * board file into a temporary folder, makes it the current board and shows the dialog, whose grid
 * lists the components with their footprints and heights. An edited height stays in the dialog,
 * for all components of the footprint, until Button2 or OK writes it to the board; the tests
 * compare the two sides before and after that step. Answers to modal forms and file dialogs have
 * to be queued before the call that opens them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "footprint_editors/HeightEditor.h"
#include "platform/host/sim/SimClient.h"
#include "platform/host/sim/SimComponents.h"
#include "platform/host/sim/SimPcbDocument.h"
#include "platform/host/sim/SimPcbFile.h"
#include "platform/host/sim/SimPcbServer.h"
#include "platform/os/sim/LinuxOs.h"
#include "platform/registry/sim/SimRegistry.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/sim/RecordingResponder.h"
#include "rtl/Exception.h"
#include "rtl/FormatSettings.h"
#include "rtl/Strings.h"
#include "shell_services/GetRegInfoExt.h"
#include "shell_services/Settings.h"
#include "support/TempFolder.h"

namespace {

constexpr const char* kMilBoard = "Heights.PcbDoc";
constexpr const char* kMmBoard = "HeightsMm.PcbDoc";

// A host whose executable lies in the test's folder.
class HostInFolder : public sim::LinuxOs {
public:
    explicit HostInFolder(std::string executable) : executable_(std::move(executable)) {}
    // The path is just reported to the dialog; no test creates the file.
    std::string HostExecutableFileName() const override { return executable_; }

private:
    std::string executable_;
};

// The fixture boards (tests/data/heights) hold U1 and u1 (SO8, 69 and 50 mil), U2 (SO8, 69), R1 and R2
// (R0603), C1 (cap0805, height 0), Q1 (SOT23, 1234567 internal units) and J1 (HDR1X4, 254 mil); the mm
// board gives R1, R2 10 mil and J1 0.
class HeightEditorTest : public ::testing::Test {
protected:
    // The members are built in this order and destroyed in reverse, so each scope object gets a
    // service that already exists and ends before that service is released.
    test_support::TempFolder folder{"vantrel-heights"};
    sim::ScopedRegistry registry;
    std::shared_ptr<HostInFolder> os = std::make_shared<HostInFolder>((folder.Path() / "host.exe").string());
    ScopedOsServices osScope{os};
    std::shared_ptr<sim::SimClient> client = std::make_shared<sim::SimClient>();
    ScopedHostClient clientScope{client};
    std::shared_ptr<sim::RecordingResponder> dialogs = std::make_shared<sim::RecordingResponder>();
    sim::ScopedResponder responderScope{dialogs};
    // Null until open() has run. The helpers that read the board go through it, so a test has to
    // call open() or shown() before it uses them.
    std::shared_ptr<sim::SimPcbDocument> document;

    // The registry member exists before this body runs and is still there when the destructor's
    // body finalizes the store, so the store has the simulated registry for its whole life.
    HeightEditorTest() { InitializeSettingsStore(); }
    ~HeightEditorTest() override { FinalizeSettingsStore(); }

    // A copy of the fixture board opened as the current board.
    void open(const std::string& name)
    {
        // Working on a copy keeps the fixture unchanged when a test saves. Overwriting lets a test
        // open the same board again and start from its original heights.
        std::filesystem::copy_file(std::filesystem::path(VANTREL_TEST_DATA) / "heights" / name, folder.Path() / name,
                                   std::filesystem::copy_options::overwrite_existing);
        document = sim::SimPcbDocument::OpenBoard(folder.Path() / name);
        client->PcbServer()->SetCurrentBoard(document->Board());
    }
    std::unique_ptr<THeightEditor> shown(const std::string& board = kMilBoard)
    {
        open(board);
        auto editor = std::make_unique<THeightEditor>();
        // The store has to be set before the form is shown, because showing reads the settings and
        // gives an error box when there is none.
        editor->SetReg(SettingsStore());
        editor->SetHelpFileName("Help\\SwVantrel.chm");
        editor->SetHelpTopic(kHeightEditorHelpTopic);
        editor->ShowForm();
        return editor;
    }

    static TVirtualNode* nodeOf(THeightEditor& e, const std::string& designator)
    {
        // The comparison is exact, so U1 and u1 are found as different rows. Tests look a node up
        // anew for each use instead of keeping it, since an edit fills the grid again.
        for (TVirtualNode* n = e.vtvAutoParts.GetFirst(); n; n = e.vtvAutoParts.GetNext(n))
            if (e.vtvAutoParts.GetText(n, 0) == designator)
                return n;
        ADD_FAILURE() << "no row " << designator;
        return nullptr;
    }
    static std::string shownHeight(THeightEditor& e, const std::string& designator)
    {
        return e.vtvAutoParts.GetText(nodeOf(e, designator), 2);
    }
    static std::vector<std::string> designators(THeightEditor& e)
    {
        std::vector<std::string> names;
        // Walks the nodes as they stand in the grid, so the result also shows the sort order.
        for (TVirtualNode* n = e.vtvAutoParts.GetFirst(); n; n = e.vtvAutoParts.GetNext(n))
            names.push_back(e.vtvAutoParts.GetText(n, 0));
        return names;
    }
    // The user clicks the height cell, the text becomes the given one (typed or pasted), Enter.
    static void editHeight(THeightEditor& e, const std::string& designator, const std::string& text)
    {
        e.vtvAutoParts.ClickNode(nodeOf(e, designator), 2);
        const auto link = std::dynamic_pointer_cast<TGridEditLink>(e.vtvAutoParts.EditLink());
        ASSERT_TRUE(link);
        auto* edit = dynamic_cast<TEdit*>(link->Editor());
        ASSERT_TRUE(edit);
        // Setting the text directly goes past the filter for typed characters, which is how a text
        // such as "abc" can reach the check made when the edit ends.
        edit->SetText(text);
        e.vtvAutoParts.SendToEditor(KeyDownMessage(VK_RETURN));
        // A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_FALSE(e.vtvAutoParts.IsEditing());
    }

    std::shared_ptr<sim::SimComponent> component(const std::string& designator) const
    {
        // Objects that are no components give a null cast and are passed over; names are compared
        // with regard to case, so U1 and u1 stay apart.
        for (const auto& object : document->Board()->Objects())
            if (auto c = std::dynamic_pointer_cast<sim::SimComponent>(object); c && c->Name()->GetState_Text() == designator)
                return c;
        ADD_FAILURE() << "no component " << designator;
        return nullptr;
    }
    TCoord boardHeight(const std::string& designator) const { return component(designator)->GetState_Height(); }
    std::vector<TCoord> boardHeights() const
    {
        std::vector<TCoord> heights;
        // The order is that of the rows on the board, and kMilHeights and kMmHeights below have to
        // follow it.
        for (const char* d : {"U1", "u1", "U2", "R1", "R2", "C1", "Q1", "J1"})
            heights.push_back(boardHeight(d));
        return heights;
    }
    // The components that board messages named, in order, with the message ids.
    std::vector<std::pair<std::string, int>> modifyMessages() const
    {
        std::vector<std::pair<std::string, int>> named;
        // Messages from other sources, such as the board itself, are left out, so a test can
        // compare the list with the components it expects to be written.
        for (const auto& m : document->Board()->Messages())
            if (const auto c = std::dynamic_pointer_cast<IPCB_Component>(m.Source))
                named.emplace_back(c->Name()->GetState_Text(), m.Id);
        return named;
    }
    std::vector<DialogRequest> boxes() const
    {
        std::vector<DialogRequest> found;
        // The responder also records requests of other kinds; counting message boxes alone keeps
        // those out of the tests.
        for (const auto& r : dialogs->Requests())
            if (r.Kind == dkMessage)
                found.push_back(r);
        return found;
    }
};

// Heights are in internal units, 10000 to the mil: 690000 is 69 mil and 2540000 is 254 mil.
const std::vector<TCoord> kMilHeights = {690000, 500000, 690000, 180000, 180000, 0, 1234567, 2540000};
const std::vector<TCoord> kMmHeights = {690000, 500000, 690000, 100000, 100000, 0, 1234567, 0};

}  // namespace

TEST_F(HeightEditorTest, UnitsCaptionAndDecimalsFollowTheBoard)
{
    struct Case {
        const char* board;
        const char* header;
        const char* q1Row;   // Q1's height text in the rows
        const char* q1Grid;  // as the grid shows it
        const char* u1Grid;
    };
    // Q1's 1234567 units are 123.4567 mil, shown as 123.457. In mm that is 123.4567 * 0.0254 =
    // 3.1358, rounded to 3.136, which the row writes with a fourth decimal and the grid without.
    // U1's 69 mil are 1.7526 mm, shown as 1.753.
    for (const Case& c : {Case{kMilBoard, "Height(mil)", "123.457", "123.457", "69"},
                          Case{kMmBoard, "Height(mm)", "3.1360", "3.136", "1.753"}}) {
        SCOPED_TRACE(c.board);
        const auto e = shown(c.board);
        EXPECT_EQ(e->vtvAutoParts.Header().Column(2).Text(), c.header);
        // Cuts the unit out of the header: 7 skips "Height(" and the 8 also takes off the closing
        // bracket, so "Height(mil)" with 11 characters leaves the 3 of "mil".
        EXPECT_EQ(e->Units(), std::string(c.header).substr(7, std::string(c.header).size() - 8));
        EXPECT_EQ(e->Rows().Records(6).Records(hrHeight).Val(), c.q1Row);
        EXPECT_EQ(e->Rows().Records(6).Records(hrHeightToWrite).Val(), "Part Q1");  // the comment until written
        EXPECT_EQ(shownHeight(*e, "Q1"), c.q1Grid);
        EXPECT_EQ(shownHeight(*e, "U1"), c.u1Grid);
        EXPECT_EQ(shownHeight(*e, "C1"), "0");
        EXPECT_EQ(designators(*e), (std::vector<std::string>{"U1", "u1", "U2", "R1", "R2", "C1", "Q1", "J1"}));
        EXPECT_EQ(e->FileNameFromBoard(), (folder.Path() / c.board).string());
        EXPECT_EQ(e->PcbDocumentName(), c.board);
        EXPECT_EQ(e->DesignDirectory(), folder.Path().string() + "/");
        const std::string header = std::string("Designator | Footprint | ") + c.header + "\n";
        EXPECT_EQ(e->vtvAutoParts.Describe().substr(0, header.size()), header);
    }
}

TEST_F(HeightEditorTest, AnEditShowsOnEveryComponentOfTheFootprintAndZeroPaintsTheRowRed)
{
    const auto e = shown();
    const auto red = [&](const std::string& designator) {
        int cells = 0;
        // Each comparison adds 1 for a red cell, so 3 means that the whole row is red.
        for (TColumnIndex column = 0; column < 3; ++column)
            cells += e->vtvAutoParts.ViewCell(nodeOf(*e, designator), column).Background == rtl::clRed;
        return cells;
    };
    // C1 has height 0 on the board, so its row is red before anything is edited.
    EXPECT_EQ(red("C1"), 3);
    EXPECT_EQ(red("U1"), 0);

    editHeight(*e, "U2", "75.1234");  // three decimals in mils
    for (const char* d : {"U1", "u1", "U2"})
        EXPECT_EQ(shownHeight(*e, d), "75.123") << d;
    EXPECT_EQ(shownHeight(*e, "R1"), "18");

    editHeight(*e, "u1", "0");
    // U1, u1 and U2 share the footprint SO8, so a zero typed for one of them paints three rows of
    // three cells.
    EXPECT_EQ(red("U1") + red("u1") + red("U2"), 9);
    EXPECT_EQ(red("R1"), 0);
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(boardHeights(), kMilHeights);  // nothing written before "Update pcb"
}

TEST_F(HeightEditorTest, AHeightThatIsNoNumberOrDoesNotFitTheBoardGivesTheMessageAndZero)
{
    // One text is no number, one is negative, and the last is a valid number but far too large:
    // 1e12 mil would be 1e16 internal units.
    for (const char* text : {"abc", "-5", "1e12"}) {
        SCOPED_TRACE(text);
        // Cleared per text, so that exactly one box is expected each time.
        dialogs->ClearRequests();
        const auto e = shown();
        editHeight(*e, "R1", text);
        ASSERT_EQ(boxes().size(), 1u);
        const std::string prefix = std::string(kHeightEditorBadGridValue) + text + " | ";
        EXPECT_EQ(boxes()[0].Text.substr(0, prefix.size()), prefix);
        // Some explanation has to follow the prefix; its wording is left open.
        EXPECT_GT(boxes()[0].Text.size(), prefix.size());
        EXPECT_EQ(shownHeight(*e, "R1"), "0");
        // R2 was not touched, but it shares R1's footprint and so takes the zero too.
        EXPECT_EQ(shownHeight(*e, "R2"), "0");
    }
}

TEST_F(HeightEditorTest, UpdateWithoutChangesWritesNothingAndOkAddsNoTrack)
{
    for (const char* board : {kMilBoard, kMmBoard}) {
        SCOPED_TRACE(board);
        const auto e = shown(board);
        // The boards differ in R1, R2 and J1, so each needs its own list. Converting one side to
        // std::string makes this compare the characters and not two pointers.
        const auto before = board == std::string(kMilBoard) ? kMilHeights : kMmHeights;
        e->Button2Click();
        EXPECT_FALSE(e->DocumentChangedFlag());
        e->OKBtnClick();
        EXPECT_FALSE(e->DocumentChangedFlag());
        // Q1's 1234567 shows rounded (123.457 mil, 3.136 mm) and is not written back as the rounded value.
        EXPECT_EQ(boardHeights(), before);
        EXPECT_TRUE(modifyMessages().empty());
        EXPECT_FALSE(document->Modified());
    }
}

TEST_F(HeightEditorTest, WriteBackAsTheHostSeesIt)
{
    const auto e = shown();
    editHeight(*e, "R2", "20");
    e->Button2Click();
    EXPECT_TRUE(e->DocumentChangedFlag());
    // The edit of R2 also reaches R1 through the footprint R0603: 20 mil become 200000 for both,
    // and the other heights stay.
    EXPECT_EQ(boardHeights(), (std::vector<TCoord>{690000, 500000, 690000, 200000, 200000, 0, 1234567, 2540000}));
    // Components whose height did not change send no message. For a written one, message 1 comes
    // before 3, and both are sent before the next component's turn.
    EXPECT_EQ(modifyMessages(), (std::vector<std::pair<std::string, int>>{{"R1", 1}, {"R1", 3}, {"R2", 1}, {"R2", 3}}));
    const auto& batches = client->PcbServer()->BatchCalls();
    // One opening and one closing call enclose the whole update, however many components it
    // writes.
    ASSERT_EQ(batches.size(), 2u);
    EXPECT_TRUE(batches[0].Pre);
    EXPECT_FALSE(batches[1].Pre);
    // The progress runs over all eight components of the board, though just two of them are
    // written.
    EXPECT_EQ(client->ProgressRuns(),
              (std::vector<sim::SimProgressRun>{{kUpdatingComponentHeights, 8, 8, true}}));
    // Records(3) is R1. Once written, this cell holds the new height instead of the comment it
    // started with.
    EXPECT_EQ(e->Rows().Records(3).Records(hrHeightToWrite).Val(), "20");

    // OK marks the document changed with a track added and removed without notifications.
    editHeight(*e, "J1", "250");
    // Taken after the first update and before OK, so that the checks below see what OK alone adds.
    const std::size_t objects = document->Board()->ObjectCount();
    const auto edits = document->Board()->Edits();
    const std::size_t messages = document->Board()->Messages().size();
    e->OKBtnClick();
    EXPECT_EQ(boardHeight("J1"), 2500000);
    EXPECT_EQ(document->Board()->ObjectCount(), objects);
    EXPECT_EQ(document->Board()->Messages().size(), messages + 2);  // J1's 1 and 3 only
    // Adding and removing the track cancel out in ObjectCount but count as two in Edits, which is
    // how a track that is already gone can still be noticed.
    EXPECT_EQ(document->Board()->Edits(), edits + 2);
}

TEST_F(HeightEditorTest, AWriteThatRaisesStillEndsTheBatchAndTheProgress)
{
    const auto e = shown();
    // A negative height, as a height file may give, is refused when written, not wrapped into the board.
    e->SetFootprintHeight("r0603", -5);
    EXPECT_EQ(shownHeight(*e, "R1"), "-5");
    EXPECT_THROW(e->Button2Click(), rtl::EConvertError);
    // No batch left open and two calls recorded mean that the closing call was made in spite of
    // the exception.
    EXPECT_EQ(client->PcbServer()->OpenBatches(), 0);
    EXPECT_EQ(client->PcbServer()->BatchCalls().size(), 2u);
    ASSERT_EQ(client->ProgressRuns().size(), 1u);
    EXPECT_TRUE(client->ProgressRuns()[0].Ended);
    EXPECT_EQ(boardHeight("R1"), 180000);
}

TEST_F(HeightEditorTest, DesignatorsThatDifferOnlyInCaseKeepTheirOwnHeights)
{
    const auto e = shown();
    // This lookup ignores case and gives the first match, which is U1 in row 0.
    // FindRowForDesignator prefers the exact spelling and so finds row 1, but still falls back to
    // ignoring case, as "q1" shows.
    EXPECT_EQ(e->FindRowByDesignator("u1"), 0);
    EXPECT_EQ(e->FindRowForDesignator("u1"), 1);
    EXPECT_EQ(e->FindRowForDesignator("q1"), 6);
    for (int clicks = 0; clicks < 2; ++clicks) {  // u1 after U1 in the grid, then before it
        e->vtvAutoParts.ClickHeader(0);
        // The value differs between the passes, so that both updates have a change to write; the
        // last one, 251 mil, is what stays on J1.
        editHeight(*e, "J1", clicks ? "251" : "252");
        e->Button2Click();
        EXPECT_EQ(boardHeight("U1"), 690000);
        EXPECT_EQ(boardHeight("u1"), 500000);
    }
    EXPECT_EQ(boardHeight("J1"), 2510000);
}

TEST_F(HeightEditorTest, HeaderClicksSortHeightsAsNumbersAndTextsWithoutRegardToCase)
{
    const auto e = shown();
    // Two results depend on how keys are compared. In column 1, cap0805 comes before HDR1X4
    // because case is ignored; by character code the capital H would come first. In column 2, Q1's
    // 123.457 comes after 69, whereas sorted as text it would come before 18.
    struct Case {
        TColumnIndex column;
        std::vector<std::string> order;
    };
    // Each click sorts the grid as it stands, so equal keys keep the order the click before gave them.
    const Case cases[] = {
        {0, {"C1", "J1", "Q1", "R1", "R2", "U1", "u1", "U2"}},
        {0, {"U2", "U1", "u1", "R2", "R1", "Q1", "J1", "C1"}},
        {1, {"C1", "J1", "R2", "R1", "U2", "U1", "u1", "Q1"}},
        {1, {"Q1", "U2", "U1", "u1", "R2", "R1", "J1", "C1"}},
        {2, {"C1", "R2", "R1", "u1", "U2", "U1", "Q1", "J1"}},
        {2, {"J1", "Q1", "U2", "U1", "u1", "R2", "R1", "C1"}},
    };
    for (const Case& c : cases) {
        e->vtvAutoParts.ClickHeader(c.column);
        EXPECT_EQ(designators(*e), c.order) << "column " << c.column;
    }
    // The grid keeps its order when an edit fills it again.
    editHeight(*e, "R1", "300");
    // The refill starts from the order of the rows and then sorts by height, largest first. Equal
    // heights are thus back in row order: U1 now comes before U2, though the last click had them
    // the other way round.
    EXPECT_EQ(designators(*e), (std::vector<std::string>{"R1", "R2", "J1", "Q1", "U1", "U2", "u1", "C1"}));
}

TEST_F(HeightEditorTest, CancelAfterUpdateKeepsTheWrittenHeights)
{
    // Uses open() and not shown(), because here ShowModal has to show the form itself.
    open(kMilBoard);
    THeightEditor e;
    e.SetReg(SettingsStore());
    // The function runs while the dialog is open, and the named button is pressed after it. The
    // update therefore happens before the cancel, which must not take it back.
    dialogs->QueueFormAnswer<THeightEditor>(
        [&](THeightEditor& d) {
            editHeight(d, "Q1", "100");
            d.Button2.Click();
        },
        "CancelBtn");
    EXPECT_EQ(e.ShowModal(), mrCancel);
    EXPECT_EQ(boardHeight("Q1"), 1000000);
}

TEST_F(HeightEditorTest, WithoutStoreOrBoardTheDialogSaysSoAndGoesOn)
{
    {
        open(kMilBoard);
        THeightEditor e;  // no store
        e.ShowForm();
        ASSERT_EQ(boxes().size(), 1u);
        EXPECT_EQ(boxes()[0].Text, kHeightEditorRegistryMissing);
        EXPECT_EQ(boxes()[0].Type, mtError);
        EXPECT_EQ(e.vtvAutoParts.RootNodeCount(), 8u);
        editHeight(e, "C1", "12");
        e.OKBtnClick();
        // The box about the missing store does not stop the work: the rows are loaded and an edit
        // is written, 12 mil as 120000.
        EXPECT_EQ(boardHeight("C1"), 120000);
    }
    dialogs->ClearRequests();
    client->PcbServer()->SetCurrentBoard(nullptr);
    THeightEditor e;
    // The store is given this time, so the one box expected can only be the one about the board.
    e.SetReg(SettingsStore());
    e.ShowForm();
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].Text, kHeightEditorBoardMissing);
    EXPECT_EQ(e.vtvAutoParts.RootNodeCount(), 0u);
    e.OKBtnClick();
    EXPECT_FALSE(e.DocumentChangedFlag());
}

TEST_F(HeightEditorTest, HelpOpensTheTopicOrSaysTheFileIsMissing)
{
    const auto e = shown();
    // The help name is appended as given, so the path mixes a slash with a backslash.
    const std::string expected = folder.Path().string() + "/Help\\SwVantrel.chm";
    e->btnHelp.Click();
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].Text, kHeightEditorHelpMissing + expected);
    EXPECT_EQ(boxes()[0].Type, mtError);
    EXPECT_TRUE(os->HelpTopics().empty());

    std::filesystem::create_directories(folder.Path() / "Help");
    test_support::WriteBytes(folder.Path() / "Help" / "SwVantrel.chm", "help");
    // The file now exists as Help/SwVantrel.chm, and the dialog has to find it there while still
    // passing the name on with its backslash.
    e->btnHelp.Click();
    ASSERT_EQ(os->HelpTopics().size(), 1u);
    EXPECT_EQ(os->HelpTopics()[0], std::make_pair(expected, std::string(kHeightEditorHelpTopic)));
    EXPECT_EQ(Application().HelpFile(), expected);
}

TEST_F(HeightEditorTest, OkStoresThePlaceAndTheCheckBoxWhichTheNextShowingReads)
{
    {
        const auto e = shown();
        EXPECT_FALSE(e->PartInLib.Checked());
        e->PartInLib.Click();
        // Left, top, width and height, four different numbers, so that a mixed-up setting would
        // show below.
        e->SetBounds(11, 22, 333, 444);
        e->OKBtnClick();
    }
    EXPECT_TRUE(SettingsStore()->GetBooleanFromRegistry(kListNotIn3dLibrarySetting));
    EXPECT_EQ(SettingsStore()->GetIntegerFromRegistry("HeightEditorWidth"), 333);
    // A new editor on the same store; whatever it shows of the old one's state has come through
    // the registry.
    const auto e = shown();
    EXPECT_TRUE(e->PartInLib.Checked());
    EXPECT_EQ(std::make_pair(e->Left(), e->Height()), std::make_pair(11, 444));
}

TEST_F(HeightEditorTest, TheDecimalSeparatorIsAPointWhileTheDialogExists)
{
    const rtl::ScopedFormatSettings keep;
    rtl::FormatSettings().DecimalSeparator = ',';
    open(kMilBoard);
    {
        // Constructing the dialog switches the separator to a point and remembers the old one;
        // leaving this block destroys the dialog and brings the comma back.
        THeightEditor e;
        e.SetReg(SettingsStore());
        EXPECT_EQ(rtl::FormatSettings().DecimalSeparator, '.');
        EXPECT_EQ(e.WasDecimalSeparator(), ',');
        e.ShowForm();
        EXPECT_EQ(shownHeight(e, "Q1"), "123.457");
    }
    EXPECT_EQ(rtl::FormatSettings().DecimalSeparator, ',');
    try {
        const auto e = std::make_unique<THeightEditor>();
        // The exception leaves ShowModal and destroys the dialog on its way out of the try block,
        // so the separator must be back by the time the handler is done.
        dialogs->QueueFormAnswer<THeightEditor>([](THeightEditor&) { throw rtl::Exception("the host failed"); }, "OKBtn");
        e->ShowModal();
        ADD_FAILURE() << "showing did not raise";
    } catch (const rtl::Exception&) {
    }
    EXPECT_EQ(rtl::FormatSettings().DecimalSeparator, ',');
}

TEST_F(HeightEditorTest, RowLookupsGiveTheScansAnswers)
{
    // The plain reference for the lookups: the first row whose cell matches without regard to
    // case, or -1.
    const auto scan = [](const TDataHolderList& rows, int cell, const std::string& text) {
        for (int i = 0; i < rows.Count(); ++i)
            if (rtl::SameText(rows.Records(i).Records(cell).Val(), text))
                return i;
        return -1;
    };
    for (bool testMode : {false, true}) {
        SCOPED_TRACE(testMode ? "test mode" : "fixture board");
        open(kMilBoard);
        THeightEditor e;
        e.SetReg(SettingsStore());
        // Has to come before ShowForm, which fills the rows.
        e.SetTestMode(testMode);
        e.ShowForm();
        ASSERT_GT(e.Rows().Count(), 0);
        // An empty name, names that may be absent and spellings in other case, to which the loop
        // adds the first two cells of every row.
        std::vector<std::string> names = {"", "nothing", "u100", "DIP16", "axial0.4", "Q1", "so8", "Sot23"};
        for (int i = 0; i < e.Rows().Count(); ++i)
            for (int cell : {0, 1})
                names.push_back(e.Rows().Records(i).Records(cell).Val());
        for (const std::string& name : names) {
            // Each name goes to both lookups, so designators are also tried as footprints and the
            // other way round, which tests misses as well as hits.
            EXPECT_EQ(e.FindRowByDesignator(name), scan(e.Rows(), hrDesignator, name)) << name;
            EXPECT_EQ(e.FindRowByFootprint(name), scan(e.Rows(), hrFootprint, name)) << name;
        }
    }
}

TEST_F(HeightEditorTest, TestModeShowsItsOwnMetricRows)
{
    THeightEditor e;
    e.SetTestMode(true);
    // No board is opened and no store is set; the rows come from the dialog itself.
    e.ShowForm();
    EXPECT_TRUE(e.MetricFlag());
    EXPECT_EQ(e.vtvAutoParts.Header().Column(2).Text(), "Height(mm)");
    EXPECT_EQ(e.vtvAutoParts.RootNodeCount(), 18u);
    EXPECT_EQ(shownHeight(e, "U100"), "0");
    EXPECT_EQ(shownHeight(e, "C100"), "3.175");
    e.Button2Click();  // no board: the rows take the heights, nothing is written
    EXPECT_EQ(e.Rows().Records(0).Records(hrHeightToWrite).Val(), "4.572");
    // The handlers nothing reaches.
    std::string accepted;
    for (char c : std::string("0189.,-a "))
        if (e.IsOK(nullptr, c))
            accepted += c;
    EXPECT_EQ(accepted, "0189.");
}

TEST_F(HeightEditorTest, HeightsExportedFromAMilBoardAreImportedIntoAnMmBoard)
{
    const std::string file = (folder.Path() / "carried.hgt").string();
    {
        const auto e = shown(kMilBoard);
        // The answer has to be waiting before the click, as the file dialog opens during it.
        dialogs->QueueAnswer({mrOk, file});
        e->btnExport.Click();
    }
    ASSERT_TRUE(std::filesystem::exists(file));
    const auto e = shown(kMmBoard);
    dialogs->QueueAnswer({mrOk, file});
    e->btnImport.Click();
    // J1 had height 0 on this board; the mil board's 254 mil arrive as 254 * 0.0254 = 6.4516 mm.
    EXPECT_EQ(shownHeight(*e, "J1"), "6.4516");
    e->OKBtnClick();
    ASSERT_TRUE(document->Modified());
    document->Save();
    // Read from the saved file and not from the open document, to show that the imported heights
    // reached the disk.
    const auto reread = sim::ReadBoardFile(folder.Path() / kMmBoard);
    std::vector<TCoord> heights;
    for (const auto& object : reread->Objects())
        if (const auto c = std::dynamic_pointer_cast<sim::SimComponent>(object))
            heights.push_back(c->GetState_Height());
    // The mil board's footprint heights (SO8 69 mil, the later row's), within 0.00005 mm.
    const std::vector<TCoord> expected = {690000, 690000, 690000, 180000, 180000, 0, 1234570, 2540000};
    ASSERT_EQ(heights.size(), expected.size());
    // The tolerance follows from rounding to four decimals: 0.00005 mm are about 0.00197 mil, or
    // 19.7 internal units.
    for (std::size_t i = 0; i < heights.size(); ++i)
        EXPECT_NEAR(heights[i], expected[i], 20) << i;
}
