/*
 * Covers the module's life from the host's side: the factory that builds it, the panels it
 * registers as views, and the load and unload steps around it. Panels come from replaceable
 * factories, which lets a test make one of them throw. The main panel may fail and the module goes
 * on without it, whereas a failure in either of the others escapes the constructor. The load test
 * replaces the registry and operating system first, because loading reads both.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <stdexcept>
#include <string>

#include "platform/host/sim/SimClient.h"
#include "platform/os/sim/LinuxOs.h"
#include "platform/registry/sim/SimRegistry.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/sim/RecordingResponder.h"
#include "shell/Commands.h"
#include "shell/Main.h"
#include "shell_services/Settings.h"

namespace {

class MainTest : public ::testing::Test {
protected:
    std::shared_ptr<sim::SimClient> client = std::make_shared<sim::SimClient>();
    std::shared_ptr<sim::RecordingResponder> dialogs = std::make_shared<sim::RecordingResponder>();
    sim::ScopedResponder responderScope{dialogs};

    // Lists the views the host was given, in order of registration, for comparison with those the
    // module holds itself.
    std::vector<std::string> hostViewNames() const
    {
        std::vector<std::string> names;
        for (const auto& v : client->Views())
            names.push_back(v->GetViewName());
        return names;
    }
};

TEST_F(MainTest, FactoryBuildsModuleWithCommandsOnceAndThreePanels)
{
    // Cleared first, so that the 0xBEEF found afterwards must have been taken from the client by
    // the factory.
    Application().SetHandle(0);
    client->SetApplicationHandle(0xBEEF);
    std::shared_ptr<IServerModule> module;
    ASSERT_EQ(PluginFactory(client, module), S_OK);
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(module->GetModuleName(), "Sw2017VantrelAd17");
    EXPECT_EQ(Application().Handle(), 0xBEEFu);
    // The module offers no documents of its own, so asking for one gives null rather than an
    // error.
    EXPECT_EQ(module->NewDocumentInstance("PCB", "a.PcbDoc"), nullptr);

    // The registration hook ran twice; the table still holds each of the 72 names once.
    const auto registered = module->CommandLauncher().CommandNames();
    // The size and the set are both needed: the size rules out repeated names, and the set shows
    // that they are the right ones. Their order is not compared here.
    EXPECT_EQ(registered.size(), CommandNames().size());
    EXPECT_EQ(std::set<std::string>(registered.begin(), registered.end()),
              std::set<std::string>(CommandNames().begin(), CommandNames().end()));

    const std::vector<std::string> expectedViews = {"SwVantrelNew2017", "PcbLibSwVantrel2017", "LogSwVantrel2017"};
    EXPECT_EQ(hostViewNames(), expectedViews);
    ASSERT_EQ(module->GetViewCount(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(module->GetView(i)->GetViewName(), expectedViews[static_cast<size_t>(i)]);
    EXPECT_TRUE(dialogs->Requests().empty());
}

// The main panel's exception is caught and its text put into a message box. Construction then
// continues, so the two other panels and the commands are still there, and the box can point the
// user to the toolbar.
TEST_F(MainTest, FailingMainPanelIsReportedAndTheRestStillWorks)
{
    TPanelFactories factories;
    factories.MainPanel = []() -> std::shared_ptr<TfrmAdPanelforSW> { throw std::runtime_error("no tree control"); };
    TSwVantrel module(client, factories);

    ASSERT_EQ(dialogs->Requests().size(), 1u);
    EXPECT_EQ(dialogs->Requests()[0].Text, "Exception creating Sw Vantrel panel : no tree control\n\rUse the toolbar");
    EXPECT_EQ(module.MainPanel(), nullptr);
    // Panel and view are both null after the failure, so code that uses either must test for it.
    EXPECT_EQ(module.MainPanelView(), nullptr);
    EXPECT_NE(module.PcbLibPanelView(), nullptr);
    EXPECT_NE(module.LogPanelView(), nullptr);
    EXPECT_EQ(hostViewNames(), (std::vector<std::string>{"PcbLibSwVantrel2017", "LogSwVantrel2017"}));
    EXPECT_TRUE(module.CommandLauncher().HasCommand("CreateSolidWorksAssembly"));
}

// Here the exception is not turned into a message: it leaves the constructor, so no module comes
// into being.
TEST_F(MainTest, FailingOtherPanelFailsConstruction)
{
    TPanelFactories pcbLibFails;
    pcbLibFails.PcbLibPanel = []() -> std::shared_ptr<TPcbLibToolsPanel> { throw std::runtime_error("x"); };
    EXPECT_THROW(TSwVantrel(client, pcbLibFails), std::runtime_error);
    TPanelFactories logFails;
    logFails.LogPanel = []() -> std::shared_ptr<TLogPanel> { throw std::runtime_error("x"); };
    EXPECT_THROW(TSwVantrel(client, logFails), std::runtime_error);
}

// A null client is accepted: the factory still returns S_OK, and the three views are held by the
// module even though there is no host to register them with.
TEST_F(MainTest, FactoryWithoutClientStillBuildsTheModule)
{
    std::shared_ptr<IServerModule> module;
    EXPECT_EQ(PluginFactory(nullptr, module), S_OK);
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(module->GetViewCount(), 3);
}

// An operating system whose host program lies in another folder than the extension's library.
class HostElsewhere : public sim::LinuxOs {
public:
    std::string HostExecutableFileName() const override { return "/opt/host/bin/Host.exe"; }
};

TEST(LoadTime, CreatesSettingsStoreAndHelpFileBesideTheHost)
{
    // Has to stand before loading, which creates the settings store on whatever registry is in
    // place.
    sim::ScopedRegistry registry;
    auto os = std::make_shared<HostElsewhere>();
    // The library's folder differs from the host's, so the help path checked below shows which of
    // the two is used.
    os->SetLibraryFileName("/home/user/extensions/libvantrel.so");
    ScopedOsServices osScope(os);

    InitializeExtensionAtLoad();
    ASSERT_NE(SettingsStore(), nullptr);
    EXPECT_NE(SettingsStore()->GetRegKey().find("Altium\\Ad17\\SolidWorks"), std::string::npos);
    // Built from the host's folder: /opt/host/bin/Host.exe gives /opt/host/bin/ followed by
    // Help\SwVantrel.chm.
    EXPECT_EQ(Application().HelpFile(), "/opt/host/bin/Help\\SwVantrel.chm");
    FinalizeExtensionAtUnload();
    // Unloading leaves the global store null, so settings cannot be used between an unload and the
    // next load.
    EXPECT_EQ(SettingsStore(), nullptr);
}

}  // namespace
