// The end of a run and the user's stop: the release of SolidWorks, and when it may be exited.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WorkerTestSupport.h"

namespace {

using testsupport::holds;

// Drives the worker against a simulated SolidWorks server and checks what is left once a run is
// released or stopped. The tests connect through the fixture and take their own reference to the
// server's running instance, then call ReleaseSolidWorks or CheckUserStop. The separate reference
// is needed because the worker can clear FSwApp, after which the instance's exit and command state
// could no longer be read through it.
class ToSwRelease : public testsupport::WorkerTest {};

TEST_F(ToSwRelease, ReleaseEndsTheCommandAndDropsTheReference)
{
    const auto w = connected();
    const auto app = server->Running();
    w->ReleaseSolidWorks();
    EXPECT_FALSE(w->FSwApp);
    EXPECT_FALSE(app->CommandInProgress());
    EXPECT_FALSE(app->Exited());  // visible: it stays
    w->ReleaseSolidWorks();        // not connected: nothing
}

TEST_F(ToSwRelease, OnlyAnInstanceThisRunStartedAndThatHoldsNoUnsavedWorkIsExited)
{
    struct Case {
        const char* name;
        bool userHadOneRunning;
        bool newInstanceKind;
        bool unsavedDocument;
        bool savedDocument;
        bool exited;
    };
    // The flags follow the member order of Case. In the fourth row only unsavedDocument is set, so
    // the instance must stay; the third row has a saved document instead and must still end in an
    // exit.
    for (const Case& c : {Case{"started by the run", false, false, false, false, true},
                          Case{"started by the run as a new instance", false, true, false, false, true},
                          Case{"started by the run, holding a saved document", false, false, false, true, true},
                          Case{"started by the run, holding an unsaved document", false, false, true, false, false},
                          Case{"the user's hidden instance", true, false, false, false, false}}) {
        SCOPED_TRACE(c.name);
        server->Faults().ClearAll();
        // A case that needs the run itself to start SolidWorks first exits the instance found
        // running, so that connecting cannot pick up one left from an earlier case.
        if (c.userHadOneRunning)
            server->Start();
        else if (auto running = server->Running())
            running->ExitApp();
        if (c.newInstanceKind)
            server->Faults().Set("CheckConnectKind:0", sim::SwFault::Raise);
        const auto w = connected();
        const auto app = server->Running();
        if (c.unsavedDocument || c.savedDocument) {
            auto part = app->INewPart();
            if (c.savedDocument) {
                long errors = 0;
                long warnings = 0;
                ASSERT_TRUE(part->Extension()->SaveAs(inFolder("Kept.SLDPRT"), 0, 1, errors, warnings));
            }
        }
        // Something hid it during the run.
        app->SetVisible(false);
        // The instance is hidden in each case by now, so being visible cannot be what keeps it;
        // the outcome turns on who started it and on unsaved work.
        w->ReleaseSolidWorks();
        EXPECT_EQ(app->Exited(), c.exited);
        EXPECT_FALSE(w->FSwApp);
        if (!c.exited) {
            EXPECT_FALSE(app->CommandInProgress());
        }
    }
}

TEST_F(ToSwRelease, UserStop)
{
    const auto w = connected();
    const auto app = server->Running();
    EXPECT_FALSE(w->CheckUserStop());
    EXPECT_EQ(w->ModalResult(), mrNone);

    // A user's stop while the visible SolidWorks works: reported, progress ended, SolidWorks kept.
    client->HostProgressBegin("Building", 10);
    w->FStopRequest = true;
    EXPECT_TRUE(w->CheckUserStop());
    EXPECT_EQ(w->ModalResult(), mrOk);
    const std::string last = (*w->FStatusReportList)[w->FStatusReportList->Count() - 1];
    EXPECT_EQ(last.rfind("User Requested Stop : ", 0), 0u) << last;
    // The prefix has 22 characters, so the whole line must have 30.
    EXPECT_EQ(last.size(), std::string("User Requested Stop : ").size() + 8);  // hh:nn:ss
    ASSERT_EQ(client->ProgressRuns().size(), 1u);
    EXPECT_TRUE(client->ProgressRuns()[0].Ended);
    // The status bar is reset, then field 0 (the reset state on this host) is given the stop text.
    const auto& calls = client->StatusBar().Calls();
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[calls.size() - 2].State, eStatusBar_Reset);
    EXPECT_EQ(calls.back().State, eStatusBar_Reset);
    EXPECT_EQ(client->StatusBar().Text(3), "");
    EXPECT_EQ(w->FSwApp, app);
    EXPECT_FALSE(app->Exited());
}

TEST_F(ToSwRelease, AStopExitsAHiddenInstanceOfTheRunAfterRestoringThePreference)
{
    // Set before connecting, so that the run meets a preference that is On and has something to
    // restore.
    server->Installation().Preferences->Toggles[kSwToggleCreateSketchOnNewPart] = true;
    const auto w = connected();
    const auto app = server->Running();
    app->SetVisible(false);
    w->FStopRequest = true;
    EXPECT_TRUE(w->CheckUserStop());
    EXPECT_TRUE(app->Exited());
    EXPECT_FALSE(w->FSwApp);
    EXPECT_TRUE(server->Installation().Preferences->Toggles[kSwToggleCreateSketchOnNewPart]);
    EXPECT_TRUE(holds(*w->FStatusReportList, "Create Sketch On New Part restored to On"));
    // The run's own release afterwards has nothing left to do.
    w->ReleaseSolidWorks();
    EXPECT_TRUE(w->FErrorReportList->Empty());
}

}  // namespace
