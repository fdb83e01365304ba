// The connection to the simulated SolidWorks: connect kinds and their failures, the release text, the
// attribute definition, "Create Sketch On New Part", and the connection by program identifier.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sldworks/sim/SimFeature.h"
#include "platform/vcl/Dialogs.h"
#include "rtl/Exception.h"
#include "solidworks/SwAttributeNames.h"
#include "WorkerTestSupport.h"

namespace {

using testsupport::holds;
using testsupport::linesOf;

// Connects a worker to the simulated SolidWorks and checks what the connection leaves behind: the
// worker's status and error lists, its version fields, the message boxes and the status bar. Most
// tests first put a fault or a setting on the server or on its running application, then call
// connected() or a connect method and read the results. A fault has to be in place before the call
// it should hit and cleared before the next step, because the server and its application are
// shared by the steps of a test. Releasing the worker ends a run and puts back the preference that
// was changed at connect.
class ToSwConnection : public testsupport::WorkerTest {
protected:
    std::vector<std::string> boxTexts() const
    {
        std::vector<std::string> texts;
        for (const DialogRequest& request : responder->Requests())
            texts.push_back(request.Text);
        return texts;
    }
    bool preference97() { return server->Installation().Preferences->Toggles[kSwToggleCreateSketchOnNewPart]; }
    // Writes the toggle straight into the installation, so the starting value does not depend on
    // SetUserPreferenceToggle, the call the tests make fail.
    void setPreference97(bool on) { server->Installation().Preferences->Toggles[kSwToggleCreateSketchOnNewPart] = on; }
};

// Compared in full with the box's text, so the "\n\r" order of the line ends matters too.
const std::string kNoSolidWorksText =
    "No running SolidWorks instance detected. Please launch SolidWorks 2017\n\r"
    "If SolidWorks is running, is it the correct release?\n\r"
    "Is SolidWorks installed on this computer?";

TEST_F(ToSwConnection, NothingRunningStartsSolidWorksVisibleAndBusy)
{
    const auto w = connected();
    ASSERT_TRUE(server->Running());
    // The worker has to hold the very instance the server started, not just some application.
    EXPECT_EQ(w->FSwApp, server->Running());
    EXPECT_TRUE(server->Running()->CommandInProgress());
    EXPECT_TRUE(server->Running()->Visible());
    // From "25.1.0" the major number 25 gives release 2017 and the middle number 1 gives the
    // service pack.
    EXPECT_EQ(w->FSwVersion, "25.1.0");
    EXPECT_EQ(w->FSwRelease, "2017");
    EXPECT_EQ(w->FSwServicePack, "1");
    // The whole list is compared, so an extra line or a changed order fails as well.
    EXPECT_EQ(linesOf(*w->FStatusReportList),
              (std::vector<std::string>{"Connected to Running Or New SolidWorks 2017",
                                        "SolidWorks 2017 | Service Pack : 1",
                                        "Attribute Definition Registered : KestromAltiumSwAttributes"}));
    EXPECT_TRUE(w->FErrorReportList->Empty());
    // Panel 3 repeats the second status line, while panel 2 stays empty.
    EXPECT_EQ(client->StatusBar().Text(3), "SolidWorks 2017 | Service Pack : 1");
    EXPECT_EQ(client->StatusBar().Text(2), "");
    EXPECT_TRUE(responder->Requests().empty());
}

TEST_F(ToSwConnection, AFailedConnectKindGoesOnToTheNextAndNoneLeavesTheWorkerUnconnected)
{
    // Kind 0 raising: its box, then a new instance.
    server->Faults().Set("CheckConnectKind:0", sim::SwFault::Raise);
    auto w = connected();
    ASSERT_EQ(boxTexts().size(), 1u);
    // rfind with position 0 finds the text only at the start, so this is a prefix check; the rest
    // of the message comes from the raised exception and is left open.
    EXPECT_EQ(boxTexts()[0].rfind("Exception connecting to Running Or New | ", 0), 0u) << boxTexts()[0];
    EXPECT_TRUE(holds(*w->FStatusReportList, "Connected to New Instance SolidWorks 2017"));
    EXPECT_FALSE(holds(*w->FStatusReportList, "Connected to Running Or New SolidWorks 2017"));
    w->ReleaseSolidWorks();

    // No interface from either kind: the warning, and the start fails with its settings reported.
    responder->ClearRequests();
    // The fault on kind 0 is dropped first, so that the failures below come from the refused
    // interface alone.
    server->Faults().ClearAll();
    server->Faults().Set("DefaultInterface", sim::SwFault::Refuse);
    w = worker();
    EXPECT_FALSE(w->ConnectToSolidWorks());
    EXPECT_FALSE(w->FSwApp);
    // One warning covers the whole attempt, even though more than one connect kind was tried.
    ASSERT_EQ(responder->Requests().size(), 1u);
    EXPECT_EQ(responder->Requests()[0].Text, kNoSolidWorksText);
    EXPECT_EQ(responder->Requests()[0].Type, mtWarning);
    EXPECT_EQ(responder->Requests()[0].Buttons, MsgButton(mbOK));

    w = worker();
    EXPECT_FALSE(w->InitialiseSettings(true, true));
    EXPECT_FALSE(w->FSwApp);
    EXPECT_TRUE(holds(*w->FStatusReportList, "Orientation : Default (XY Plane)"));
    w->ReleaseSolidWorks();  // nothing to release

    // An interface that raises gives the status line with the kind.
    server->Faults().Set("DefaultInterface", sim::SwFault::Raise);
    w = worker();
    EXPECT_FALSE(w->ConnectToSolidWorks());
    EXPECT_EQ(w->FStatusReportList->Count(), 2);
    // The entry at index 1 belongs to the second kind tried, which is why the next check looks for
    // New Instance and not Running Or New.
    EXPECT_EQ((*w->FStatusReportList)[1].rfind("Exception returning Sw App. Default Interface (ISldWorks) : ", 0), 0u);
    EXPECT_NE((*w->FStatusReportList)[1].find(" | Connect Kind : New Instance"), std::string::npos);
}

TEST_F(ToSwConnection, TheRevisionGivesTheReleaseOrAnErrorLine)
{
    // Started before the worker exists, so the worker takes over a running application whose
    // revision the test can choose.
    auto app = server->Start();
    app->SetVisible(true);
    // A revision the worker does not turn into a release; it must be set before connected() reads
    // it.
    app->SetRevisionNumber("27.0.0");
    const auto w = connected();
    EXPECT_EQ(w->FSwApp, app);
    EXPECT_EQ(linesOf(*w->FErrorReportList),
              std::vector<std::string>{"Failed to get SolidWorks release and service pack info"});
    // An unreadable revision does not blank the release or undo the connection: 2017 still stands
    // and only the status bar text is missing.
    EXPECT_EQ(w->FSwRelease, "2017");
    EXPECT_TRUE(app->CommandInProgress());
    EXPECT_EQ(client->StatusBar().Text(3), "");
}

TEST_F(ToSwConnection, TheAttributeDefinitionIsReusedOrDefined)
{
    auto app = server->Start();
    // An active part that carries the definition.
    {
        auto definition = app->IDefineAttribute(kSwAttributeDefinitionName);
        for (const char* parameter : kSwAttributeParameters)
            definition->AddParameter(parameter, kSwParamTypeString, 0, 0);
        // The parameters are added before registering, and the definition is registered before an
        // instance is made from it.
        ASSERT_TRUE(definition->Register());
        auto part = app->INewPart();
        auto boss = sim::SimDocOf(part)->AddFeature("Boss", "Boss1");
        // This instance on the boss is what puts the definition into the part, where the worker
        // can find it.
        ASSERT_TRUE(definition->CreateInstance5(part, boss, "Tag", kSwAttributeInstanceOptions, 2));
        const auto w = connected();
        ASSERT_TRUE(w->FAttDef);
        EXPECT_TRUE(holds(*w->FStatusReportList, "Using existing Attribute Definition"));
        EXPECT_FALSE(holds(*w->FStatusReportList, "Attribute Definition Registered : KestromAltiumSwAttributes"));
        w->ReleaseSolidWorks();
        // The part is closed so that the cases below cannot pick up its definition.
        app->CloseDoc(part->GetTitle());
    }
    struct Case {
        const char* name;
        const char* fault;
        std::vector<std::string> errors;
        // Whether the status line for a registered definition is expected; this is separate from
        // the next field, which says whether FAttDef is set.
        bool registered;
        bool definition;
    };
    // A refused define ends without an error line and without a definition. A refused parameter
    // costs only that parameter, and registration goes on. A refused registration is reported, yet
    // FAttDef stays set.
    for (const Case& c :
         {Case{"define refused", "ISldWorks.IDefineAttribute", {}, false, false},
          Case{"one parameter refused", "IAttributeDef.AddParameter:SwFootprint", {"Failed to add parameter : SwFootprint"}, true, true},
          Case{"registration refused", "IAttributeDef.Register",
               {"Failed to Register Attribute Definition for AD Vantrel for SolidWorks"}, false, true}}) {
        SCOPED_TRACE(c.name);
        // A fresh application: no definition registered yet.
        app = server->Start();
        // The fault belongs to this application instance, so it is set after Start and before
        // connected() defines the attribute.
        swFaults(*app).Set(c.fault, sim::SwFault::Refuse);
        const auto w = connected();
        EXPECT_EQ(linesOf(*w->FErrorReportList), c.errors);
        EXPECT_EQ(holds(*w->FStatusReportList, "Attribute Definition Registered : KestromAltiumSwAttributes"),
                  c.registered);
        EXPECT_EQ(static_cast<bool>(w->FAttDef), c.definition);
        if (c.registered) {
            const auto* data = sim::DefinitionDataOf(w->FAttDef);
            ASSERT_TRUE(data);
            // With SwFootprint refused, ten parameters remain at indexes 0 to 9: the missing one
            // gives -1 and SwLowerLayerName sits last at 9.
            EXPECT_EQ(data->Parameters.size(), 10u);
            EXPECT_EQ(data->ParameterIndex(kSwFootprintParam), -1);
            EXPECT_EQ(data->ParameterIndex(kSwLowerLayerNameParam), 9);
        }
        w->ReleaseSolidWorks();
        swFaults(*app).ClearAll();
    }
}

TEST_F(ToSwConnection, CreateSketchOnNewPartIsOffForTheRunAndRestoredAfterIt)
{
    struct Case {
        const char* name;
        bool onAtStart;
        const char* faultAtConnect;  // on the toggle's switch-off
        const char* faultAtRelease;  // on the toggle's restore
        std::vector<std::string> statusLines;
        std::vector<std::string> errorLines;
        // Expected FCreateSketchOnNewPartWasOn after connecting; it is true even when the
        // switch-off was ignored, and false when it raised.
        bool flag;
        bool onAfter;
    };
    const std::string off = "Create Sketch On New Part is On - temporarily turned off";
    const std::string restored = "Create Sketch On New Part restored to On";
    for (const Case& c :
         {Case{"on at the start", true, nullptr, nullptr, {off, restored}, {}, true, true},
          Case{"restore ignored", true, nullptr, "Ignore", {off}, {"Failed to restore Create Sketch On New Part"}, true,
               false},
          Case{"switch-off ignored", true, "Ignore", nullptr, {}, {"Failed to turn off Create Sketch On New Part"}, true,
               true},
          Case{"switch-off raising", true, "Raise", nullptr, {}, {}, false, true},
          Case{"off at the start", false, nullptr, nullptr, {}, {}, false, false}}) {
        SCOPED_TRACE(c.name);
        auto app = server->Start();
        setPreference97(c.onAtStart);
        // Anything other than "Ignore" becomes Raise. The callers test the pointer first, because
        // a std::string cannot be built from null.
        const auto fault = [](const char* kind) { return std::string(kind) == "Ignore" ? sim::SwFault::Ignore : sim::SwFault::Raise; };
        if (c.faultAtConnect)
            swFaults(*app).Set("ISldWorks.SetUserPreferenceToggle:97", fault(c.faultAtConnect));
        const auto w = connected();
        EXPECT_EQ(w->FCreateSketchOnNewPartWasOn, c.flag);
        // Cleared between connect and release, so a fault on the switch-off does not also hit the
        // restore.
        swFaults(*app).ClearAll();
        if (c.faultAtRelease)
            swFaults(*app).Set("ISldWorks.SetUserPreferenceToggle:97", fault(c.faultAtRelease));
        w->ReleaseSolidWorks();
        std::vector<std::string> lines;
        // The list also holds the connection's own lines, so only those about this preference are
        // kept, in their order.
        for (const std::string& line : *w->FStatusReportList) {
            if (line.find("Create Sketch") != std::string::npos)
                lines.push_back(line);
        }
        EXPECT_EQ(lines, c.statusLines);
        EXPECT_EQ(linesOf(*w->FErrorReportList), c.errorLines);
        swFaults(*app).ClearAll();
        // When the restore is ignored the toggle stays off, as the run left it; when the
        // switch-off failed it was on throughout.
        EXPECT_EQ(app->GetUserPreferenceToggle(kSwToggleCreateSketchOnNewPart), c.onAfter);
    }
}

TEST_F(ToSwConnection, ConnectingByProgramIdentifier)
{
    auto w = worker();
    // None running: the status line, then a new object.
    auto app = w->ConnectToSolidWorksUsingOle("SldWorks.Application");
    ASSERT_TRUE(app);
    EXPECT_EQ(app, server->Running());
    // The failed attempt on a running instance is only a status line that ends with the
    // identifier; the call still returns an application.
    EXPECT_EQ(linesOf(*w->FStatusReportList),
              std::vector<std::string>{"Create OLE Object connection to running Sw Failed : SolidWorks 2017 | "
                                       "Operation unavailable: no SldWorks.Application is running | SldWorks.Application"});
    // Running: taken as it is.
    w = worker();
    // The identifier with a version suffix reaches the same running instance, and nothing is
    // reported.
    EXPECT_EQ(w->ConnectToSolidWorksUsingOle("SldWorks.Application.25"), app);
    EXPECT_TRUE(w->FStatusReportList->Empty());
    // Neither running nor to be made: the caller gets the exception.
    app->ExitApp();
    // With the application gone, creating one is the only way left, and the fault closes that too.
    server->Faults().Set("CreateOleObject", sim::SwFault::Raise);
    EXPECT_THROW(w->ConnectToSolidWorksUsingOle("SldWorks.Application"), rtl::Exception);
    server->Faults().ClearAll();
    // An identifier the server does not know throws even with the faults cleared.
    EXPECT_THROW(w->ConnectToSolidWorksUsingOle("Other.Application"), rtl::Exception);
}

TEST_F(ToSwConnection, ConnectKindTexts)
{
    const std::vector<std::string> expected = {"Running Or New", "New Instance", "Running Instance", "Remote",
                                               "Attach To Interface", ""};
    // Kinds 0 to 4 have a text; 5 is the first past the end and gives an empty one, as -1 does
    // below.
    for (int kind = 0; kind <= 5; ++kind)
        EXPECT_EQ(TToSw::ConnectKindText(kind), expected[static_cast<std::size_t>(kind)]);
    EXPECT_EQ(TToSw::ConnectKindText(-1), "");
}

}  // namespace
