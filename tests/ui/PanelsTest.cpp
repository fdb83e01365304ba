/*
 * Sends notifications straight to the panels and checks, through rebuild counts and tree sources,
 * which of them react and what they read. The panels are given no client when built: they reach
 * the simulated one through a module that lives for the whole test body, so the module, the
 * current board and the current library are in place before the first notification. A second test
 * checks that a view passes notifications on to its form, and pins the view names.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/host/sim/SimClient.h"
#include "ui/AdPanelforSW.h"
#include "ui/LogPanel.h"
#include "ui/PcbLibToolsPanel.h"

namespace {

// A module only to make the simulated client the one the panels reach.
class HostModule : public TServerModule {
public:
    explicit HostModule(std::shared_ptr<IClient> client) : TServerModule(std::move(client), "Host") {}
};

TEST(Panels, EachRebuildsOnItsOwnNotificationUnlessBusy)
{
    auto client = std::make_shared<sim::SimClient>();
    HostModule module(client);
    client->PcbServer()->SetCurrentBoard(std::make_shared<sim::SimBoard>("Main.PcbDoc"));
    client->PcbServer()->SetCurrentLibrary(
        std::make_shared<sim::SimLibrary>(std::make_shared<sim::SimBoard>("Parts.PcbLib")));

    TfrmAdPanelforSW main;
    TPcbLibToolsPanel pcbLib;
    TLogPanel log;
    EXPECT_EQ(pcbLib.Caption(), "SolidWorks");
    EXPECT_EQ(log.Caption(), "Log Panel");

    const TBaseNotification refresh("Altium.DXPSwVantrelNotification");
    const TBaseNotification libChange("Altium.DXPSwVantrelPcbLibPanelChange");
    const TBaseNotification other("altium.dxp.document", 3);
    // Each panel gets all three, so a count of 1 below means that exactly one of them caused a
    // rebuild.
    for (const TBaseNotification* n : {&refresh, &libChange, &other}) {
        main.ReceiveNotification(*n);
        pcbLib.ReceiveNotification(*n);
        log.ReceiveNotification(*n);
    }
    EXPECT_EQ(main.RebuildCount(), 1);
    EXPECT_EQ(main.TreeSource(), "Main.PcbDoc");
    EXPECT_EQ(pcbLib.RebuildCount(), 1);
    EXPECT_EQ(pcbLib.TreeSource(), "Parts.PcbLib");

    main.SetBusy(true);
    main.ReceiveNotification(refresh);
    EXPECT_EQ(main.RebuildCount(), 1);
    main.SetBusy(false);

    // Nothing in focus: the trees are rebuilt empty.
    client->PcbServer()->SetCurrentBoard(nullptr);
    main.ReceiveNotification(refresh);
    // 2 and not 3: the notification that came while the panel was busy is not made up for later.
    EXPECT_EQ(main.RebuildCount(), 2);
    EXPECT_EQ(main.TreeSource(), "");
}

TEST(Panels, ViewsCarryTheirNameAndForwardToTheirForm)
{
    auto form = std::make_shared<TfrmAdPanelforSW>();
    TADPanelforSWView view(kMainPanelViewName, form);
    EXPECT_EQ(view.GetViewName(), "SwVantrelNew2017");
    EXPECT_EQ(view.Form(), form);
    view.ReceiveNotification(TBaseNotification("Altium.DXPSwVantrelNotification"));
    EXPECT_EQ(form->RebuildCount(), 1);
    EXPECT_EQ(std::string(kPcbLibPanelViewName), "PcbLibSwVantrel2017");
    EXPECT_EQ(std::string(kLogPanelViewName), "LogSwVantrel2017");
}

}  // namespace
