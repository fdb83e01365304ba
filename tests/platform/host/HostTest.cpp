/*
 * Checks the host-side pieces that a server module relies on: parameter text, command launching,
 * and the simulated client that stands in for the host. The launcher tests share a fixture in
 * which the launcher is built on the client and commands leave their tags in a list, so a test can
 * tell which command ran as well as what status came back. The client tests drive it through its
 * host interfaces and then read its records of notifications, status texts, processes, progress
 * and messages. Modules are owned by the tests and not by the client, so several checks depend on
 * when a module is released.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/host/ParameterList.h"
#include "platform/host/ServerModule.h"
#include "platform/host/sim/SimClient.h"
#include "rtl/Exception.h"

namespace {

// Each case parses a start text, applies the additions in order and compares the whole resulting
// text, so order, trimming and separators are all checked at once.
TEST(ParameterList, BuildsTextInFirstSetOrder)
{
    struct Case {
        const char* start;
        std::vector<std::pair<const char*, const char*>> adds;
        const char* expected;
    };
    const Case cases[] = {
        {"", {}, ""},
        {"", {{"Action", "Redraw"}}, "Action=Redraw"},
        {"", {{"Object", "location"}, {"Location.X", "1"}, {"Location.Y", "2"}}, "Object=location|Location.X=1|Location.Y=2"},
        // A name set twice keeps its first place and takes the last value, trimmed; names match in any case.
        {"", {{"A", "1"}, {"B", "2"}, {"a", "  3  "}}, "A=3|B=2"},
        {"Expr=x|MASK=TRUE", {{"SELECT", "FALSE"}, {"mask", "FALSE"}}, "Expr=x|MASK=FALSE|SELECT=FALSE"},
        // An empty value is written as one blank and survives being read back.
        {"", {{"Empty", ""}, {"B", "x"}}, "Empty= |B=x"},
        {"Empty= |B=x", {}, "Empty= |B=x"},
        // Pairs without a name are dropped; a duplicate in the text keeps its first place.
        {"|A=1||=2|B=3|A=4", {}, "A=4|B=3"},
    };
    for (const Case& c : cases) {
        TParameterList list;
        list.SetState_FromString(c.start);
        for (const auto& [name, value] : c.adds)
            list.SetState_AddParameter(name, value);
        EXPECT_EQ(list.GetState_ToString(), c.expected) << "start \"" << c.start << "\"";
    }

    TParameterList list;
    list.SetState_FromString("Kind=Pad|Name=P1");
    std::string value;
    // The name is stored as "Name" and asked for as "NAME". The assertion is fatal because the
    // value read next means nothing if the lookup failed.
    ASSERT_TRUE(list.GetState_ParameterAsString("NAME", value));
    EXPECT_EQ(value, "P1");
    EXPECT_FALSE(list.GetState_ParameterAsString("Missing", value));
}

// The client is declared before the launcher because members are initialised in declaration order
// and the launcher takes the client.
class CommandLauncherTest : public ::testing::Test {
protected:
    std::shared_ptr<sim::SimClient> client = std::make_shared<sim::SimClient>();
    TCommandLauncher launcher{client};
    std::vector<std::string> ran;

    TCommandProc recorder(const std::string& tag)
    {
        // The tag is captured by value, since the argument may be a temporary that is gone by the
        // time the command runs. The captured fixture pointer is valid because the launcher is
        // itself a member of the fixture.
        return [this, tag](std::shared_ptr<IServerDocumentView>, std::string&) { ran.push_back(tag); };
    }
    TLaunchStatus launch(const std::string& name)
    {
        // A command receives its parameters by non-const reference, so a named string is needed
        // here; whatever a command writes into it is dropped.
        std::string params;
        return launcher.LaunchCommand(name, client->CurrentView(), params);
    }
};

TEST_F(CommandLauncherTest, SortedCaseInsensitiveAndFirstRegistrationWins)
{
    EXPECT_TRUE(launcher.RegisterCommand("Zoom", recorder("zoom")));
    EXPECT_TRUE(launcher.RegisterCommand("alpha", recorder("alpha")));
    EXPECT_TRUE(launcher.RegisterCommand("Beta", recorder("beta")));
    // This name differs from "Zoom" only in case, so it is refused. The tag "second zoom" must
    // then never appear in the list of commands that ran.
    EXPECT_FALSE(launcher.RegisterCommand("ZOOM", recorder("second zoom")));
    // A plain byte comparison would put "Beta" and "Zoom" before "alpha", as capitals sort first;
    // this order proves that case is ignored. The names keep the spelling they were registered
    // with.
    EXPECT_EQ(launcher.CommandNames(), (std::vector<std::string>{"alpha", "Beta", "Zoom"}));

    EXPECT_EQ(launch("zOoM"), lsDone);
    EXPECT_EQ(launch("BETA"), lsDone);
    EXPECT_EQ(launch("Gamma"), lsUnknownCommand);
    EXPECT_EQ(ran, (std::vector<std::string>{"zoom", "beta"}));
}

TEST_F(CommandLauncherTest, EscapingExceptionBecomesFailureAndStatusBarIsRefreshed)
{
    launcher.RegisterCommand("Fails", [this](std::shared_ptr<IServerDocumentView>, std::string&) {
        // A text is set before the throw so that the later check for an empty text proves the bar
        // was cleared, and not merely that it was never written.
        client->GUIManager()->StatusBar_SetState(eStatusBar_Text1, "working");
        throw std::runtime_error("board missing");
    });
    EXPECT_EQ(launch("Fails"), lsFailed);
    EXPECT_EQ(launcher.LastFailure(), "board missing");
    // No current view: the texts are cleared after the command, also after a failure.
    EXPECT_EQ(client->StatusBar().Text(1), "");

    launcher.RegisterCommand("Works", recorder("works"));
    auto view = std::make_shared<sim::SimDocumentView>("PCB view", nullptr);
    client->SetCurrentView(view);
    EXPECT_EQ(launch("Works"), lsDone);
    // A successful launch wipes the failure text left by the earlier one, so the text describes
    // the latest launch.
    EXPECT_EQ(launcher.LastFailure(), "");
    // With a current view the launcher asks that view to update the bar. The launch of "Fails"
    // came before the view was set, so the count is one.
    EXPECT_EQ(view->StatusBarUpdates(), 1);
}

// A module that records what reaches its views.
class RecordingView : public IServerView {
public:
    std::string GetViewName() const override { return "Recording"; }
    void ReceiveNotification(const INotification& n) override
    {
        // The throw comes before the type is stored, so a failed notification leaves no trace in
        // the list.
        if (n.GetNotificationType() == "fail")
            throw std::runtime_error("view failed");
        types.push_back(n.GetNotificationType());
    }
    std::vector<std::string> types;
};

class TestModule : public TServerModule {
public:
    explicit TestModule(std::shared_ptr<IClient> client) : TServerModule(std::move(client), "TestServer")
    {
        // Completion is called from this constructor's body because virtual calls made while the
        // base is still being constructed would not reach the override of RegisterModuleCommands
        // below.
        CompleteCreate();
    }
    void Add(std::shared_ptr<IServerView> view) { AddView(std::move(view)); }
    // The initialiser runs before the constructor body, so the increment made during
    // CompleteCreate is kept and a test can expect exactly 1.
    int registrations = 0;

protected:
    void RegisterModuleCommands() override { ++registrations; }
};

TEST(SimHost, DeliversBroadcastsToLiveModulesAndRecordsThem)
{
    auto client = std::make_shared<sim::SimClient>();
    auto module = std::make_shared<TestModule>(client);
    EXPECT_EQ(module->registrations, 1);
    // Constructing the module is enough to publish its client through HostClient; the module has
    // not been loaded yet.
    EXPECT_EQ(HostClient(), client);
    auto view = std::make_shared<RecordingView>();
    module->Add(view);
    client->LoadModule(module);

    client->BroadcastNotification(std::make_shared<TBaseNotification>("Own.Type", 7));
    // A notification delivered by the host reaches the same views as a broadcast, but it is left
    // out of the broadcast records checked below.
    EXPECT_EQ(client->DeliverNotification(std::make_shared<TBaseNotification>("host.event")), S_OK);
    EXPECT_EQ(view->types, (std::vector<std::string>{"Own.Type", "host.event"}));
    // Only what a module broadcast is recorded as a broadcast.
    ASSERT_EQ(client->Broadcasts().size(), 1u);
    EXPECT_EQ(client->Broadcasts()[0].Code, 7);
    EXPECT_EQ(client->BroadcastCount("Own.Type"), 1);

    // A failing view gives the host a failure status; nothing escapes.
    EXPECT_EQ(client->DeliverNotification(std::make_shared<TBaseNotification>("fail")), E_FAIL);

    // A destroyed module is no longer reached, and the client accessor is cleared with it.
    module.reset();
    // The test held the last owning pointer, which shows that LoadModule does not keep a module
    // alive.
    EXPECT_EQ(HostClient(), nullptr);
    EXPECT_EQ(client->DeliverNotification(std::make_shared<TBaseNotification>("late")), S_OK);
    // The view outlives its module because the test still holds it. Its count stays at 2: "fail"
    // threw before being stored and "late" found no module.
    EXPECT_EQ(view->types.size(), 2u);
}

// Open documents are held by the host's editors, listed before the loaded modules.
TEST(SimHost, EditorsHoldTheOpenDocumentsByKind)
{
    auto client = std::make_shared<sim::SimClient>();
    auto module = std::make_shared<TestModule>(client);
    client->LoadModule(module);
    const auto document = [](const char* kind, const char* file) {
        return std::make_shared<sim::SimServerDocument>(kind, file);
    };
    client->AddDocument(document("PCB", "Boards/A.PcbDoc"));
    client->AddDocument(document("SCH", "Boards/A.SchDoc"));
    client->AddDocument(document("PCBLIB", "Boards/A.PcbLib"));
    // Reopening a file replaces its document, in whichever editor it was.
    client->AddDocument(document("SCH", "boards/a.pcbdoc"));

    // Gives one line per server module, such as "PCB: PCBLIB Boards/A.PcbLib". A module that was
    // destroyed keeps its place in the count but comes back as null, hence the checks on the
    // pointer.
    const auto held = [&] {
        std::vector<std::string> entries;
        for (int i = 0; i < client->GetCount(); ++i) {
            const auto server = client->ServerModule(i);
            std::string entry = server ? server->GetModuleName() + ":" : "(gone):";
            for (int j = 0; server && j < server->GetDocumentCount(); ++j)
                entry += " " + server->Documents(j)->GetKind() + " " + server->Documents(j)->GetFileName();
            entries.push_back(entry);
        }
        return entries;
    };
    // Board and library documents share the "PCB" editor. The last document added matches
    // "Boards/A.PcbDoc" apart from case, so that one left the PCB editor and its replacement sits
    // in the SCH editor.
    EXPECT_EQ(held(), (std::vector<std::string>{"PCB: PCBLIB Boards/A.PcbLib",
                                                "SCH: SCH Boards/A.SchDoc SCH boards/a.pcbdoc", "TestServer:"}));
    // There are three entries, two editors and one module, so index 3 is the first one past the
    // end. In the next check the PCB editor has a single document left, so index 1 is past its end
    // too.
    EXPECT_THROW(client->ServerModule(3), rtl::EListError);
    EXPECT_THROW(client->ServerModule(0)->Documents(1), rtl::EListError);
    EXPECT_THROW(module->Documents(0), rtl::EListError);
    module.reset();
    EXPECT_EQ(held().back(), "(gone):");

    // Only an open document is shown.
    client->ShowDocument(document("SCH", "Boards/A.SchDoc"));
    // The object shown here is new and merely has the path of an open document, so it does not
    // count as open. Looking the path up yields the object that does.
    EXPECT_EQ(client->CurrentView(), nullptr);
    client->ShowDocument(client->GetDocumentByPath("Boards/A.SchDoc"));
    ASSERT_NE(client->CurrentView(), nullptr);
    EXPECT_EQ(client->CurrentView()->GetViewName(), "A.SchDoc");
}

TEST(SimHost, RecordsStatusBarProcessesProgressAndMessages)
{
    sim::SimClient client;
    auto gui = client.GUIManager();
    gui->StatusBar_SetState(eStatusBar_Text1, "one");
    gui->StatusBar_SetState(eStatusBar_Text3, "three");
    EXPECT_EQ(client.StatusBar().Text(1), "one");
    EXPECT_EQ(client.StatusBar().Text(3), "three");
    gui->StatusBar_SetState(eStatusBar_Reset, "ignored");
    EXPECT_EQ(client.StatusBar().Text(1), "");
    EXPECT_EQ(client.StatusBar().Text(3), "");
    // The reset counts as a call of its own, although the text passed with it is ignored.
    EXPECT_EQ(client.StatusBar().Calls().size(), 3u);

    auto view = std::make_shared<sim::SimDocumentView>("Board.PcbDoc", nullptr);
    client.GetProcessLauncher()->SendMessage("PCB:Zoom", "Action=Redraw", view);
    client.GetProcessLauncher()->SendMessage("PCB:SwitchTo2D", "", nullptr);
    ASSERT_EQ(client.Processes().Runs().size(), 2u);
    EXPECT_EQ(client.Processes().Runs()[0].Parameters, "Action=Redraw");
    EXPECT_EQ(client.Processes().Runs()[0].ViewName, "Board.PcbDoc");
    // A process sent without a view is recorded with an empty view name.
    EXPECT_EQ(client.Processes().Runs()[1].ViewName, "");

    client.HostProgressBegin("Reading pads", 2);
    client.HostProgressStep();
    client.HostProgressEnd();
    ASSERT_EQ(client.Progress().size(), 3u);
    EXPECT_EQ(client.Progress()[0].Caption, "Reading pads");
    EXPECT_EQ(client.Progress()[0].Total, 2);
    EXPECT_EQ(client.Progress()[2].What, sim::SimProgressEvent::End);
    // Runs: one ended, one left open; an end with no run open is stray.
    client.HostProgressEnd();
    client.HostProgressBegin("Reading vias", 3);
    client.HostProgressStep();
    client.HostProgressStep();
    // The fields are caption, total, steps taken and whether the run ended. The pads run took 1 of
    // 2 steps and ended; the vias run took 2 of 3 and is still open.
    EXPECT_EQ(client.ProgressRuns(), (std::vector<sim::SimProgressRun>{{"Reading pads", 2, 1, true},
                                                                       {"Reading vias", 3, 2, false}}));
    EXPECT_EQ(client.StrayProgressEvents(), 1);
    // Steps in a row are one event that counts them; with no run open each counts as stray.
    EXPECT_EQ(client.Progress().back().Steps, 2);
    client.HostProgressEnd();
    client.HostProgressStep();
    client.HostProgressStep();
    client.HostProgressStep();
    // The end above closes the vias run and is not stray. The three steps after it have no run, so
    // the count goes from 1 to 4.
    EXPECT_EQ(client.StrayProgressEvents(), 4);

    auto messages = client.GetDXPWorkspace()->DM_MessagesManager();
    messages->AddMessage("Class", "first", "src", "Board.PcbDoc", "PCB:Zoom", "Action=Redraw", 3);
    ASSERT_EQ(messages->MessagesCount(), 1);
    EXPECT_EQ(messages->Messages(0)->GetText(), "first");
    EXPECT_EQ(client.Workspace()->Messages().Items()[0].CallBackParameters, "Action=Redraw");
    EXPECT_THROW(messages->Messages(1), rtl::EListError);
    messages->ClearMessages();
    EXPECT_EQ(messages->MessagesCount(), 0);

    client.SetPcbServer(nullptr);
    client.SetWorkspace(nullptr);
    // Both services can be taken away from the client, and callers then get null from the
    // accessors.
    EXPECT_EQ(client.GetPcbServerInterface(), nullptr);
    EXPECT_EQ(client.GetDXPWorkspace(), nullptr);
}

}  // namespace
