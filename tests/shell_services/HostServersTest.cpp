// The host's installed servers and version, and the focused project's generated documents.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/host/Client.h"
#include "platform/host/sim/SimClient.h"
#include "platform/host/sim/SimWorkspace.h"
#include "platform/os/OsServices.h"
#include "platform/os/sim/LinuxOs.h"
#include "platform/vcl/sim/RecordingResponder.h"
#include "rtl/FormatSettings.h"
#include "shell_services/HostProjectDocuments.h"
#include "shell_services/HostServers.h"
#include "shell_services/MessagePanelClass.h"

namespace {

// Installs a simulated client and a dialog recorder for the length of each test. Servers are added
// per test, and whatever the routines would show the user ends up in the recorder.
class HostServers : public ::testing::Test {
protected:
    // Adds the records in the order given, which matters because a search returns the first match.
    void install(std::vector<sim::SimServerRecordData> records)
    {
        for (auto& record : records)
            client->Installation().AddServerRecord(std::move(record));
    }
    // Collects the texts of the dialogs in the order they were requested, so a test can compare
    // them all at once.
    std::vector<std::string> shown() const
    {
        std::vector<std::string> texts;
        for (const DialogRequest& request : responder->Requests())
            texts.push_back(request.Text);
        return texts;
    }

    std::shared_ptr<sim::SimClient> client = std::make_shared<sim::SimClient>();
    // Declared after the client it is built from. Members are destroyed in reverse order, so the
    // scope ends while the client still exists; the responder and its scope follow the same
    // pattern.
    ScopedHostClient clientScope{client};
    std::shared_ptr<sim::RecordingResponder> responder = std::make_shared<sim::RecordingResponder>();
    ScopedDialogResponder responderScope{responder};
};

TEST_F(HostServers, FindsTheFirstServerWhoseNameHoldsThePartInAnyCase)
{
    install({{"PCB", "17.1", "01-01-2017", "Host"},
             {"Sw2017VantrelAd17", "1.2.3", "05-03-2017", "Brenvault"},
             {"SW2017VANTRELAD17 Beta", "9.9", "01-01-2018", "Brenvault"}});
    // The second and third records both contain this text when case is ignored. The version 1.2.3
    // shows that the earlier one is returned.
    const auto record = FindServerRecord("vantrel");
    ASSERT_TRUE(record);
    EXPECT_EQ(record->GetVersion(), "1.2.3");
    EXPECT_EQ(GetServerVersionText("vantrelad17"), "1.2.3");
    EXPECT_FALSE(FindServerRecord("Schematic"));
    EXPECT_EQ(GetServerVersionText("Schematic"), "");
    EXPECT_EQ(GetServerDateText("Schematic"), "");
    // Not finding a server is a normal answer, an empty text for version and date, and shows no
    // message.
    EXPECT_TRUE(responder->Requests().empty());
}

TEST_F(HostServers, ARecordThatCannotBeReadIsShownAndTheWalkGoesOn)
{
    // The last field makes reading this record fail. It stands first, so the search has to get
    // past it to reach the other server.
    sim::SimServerRecordData broken{"Broken", "1", "", "", true};
    install({broken, {"Sw2017VantrelAd17", "1.2.3", "05-03-2017", "Brenvault"}});
    EXPECT_EQ(GetServerVersionText("Vantrel"), "1.2.3");
    // Exactly one message, so the failure is reported once and the readable record adds none.
    EXPECT_EQ(shown(), std::vector<std::string>{"The installation record of Broken cannot be read"});
}

TEST_F(HostServers, TheServerDateIsReadAsDayMonthYearAndShownInTheUsersFormat)
{
    // The format settings are shared by the whole program, so this scope is opened before they are
    // changed for the test.
    rtl::ScopedFormatSettings settings;
    rtl::FormatSettings().ShortDateFormat = "yyyy/mm/dd";
    // The slash in the date format stands for this separator, so 5 March 2017 is shown as
    // 2017.03.05.
    rtl::FormatSettings().DateSeparator = '.';
    struct Case {
        const char* date;
        const char* shown;
    };
    // Only day, month and year joined by hyphens are converted: 05-03-2017 is 5 March, and leading
    // zeros are optional. Text that is no such date, a day that does not exist such as 31-02-2017,
    // or a date with slashes comes back unchanged.
    for (const Case c : {Case{"05-03-2017", "2017.03.05"}, Case{"5-3-2017", "2017.03.05"},
                         Case{"31-12-1999", "1999.12.31"}, Case{"not a date", "not a date"},
                         Case{"31-02-2017", "31-02-2017"}, Case{"05/03/2017", "05/03/2017"}, Case{"", ""}}) {
        // A search stops at the first matching record, so each case gets a client of its own. In a
        // shared one the first date would answer for all of them.
        auto fresh = std::make_shared<sim::SimClient>();
        fresh->Installation().AddServerRecord({"Sw2017VantrelAd17", "1", c.date, ""});
        ScopedHostClient scope{fresh};
        EXPECT_EQ(GetServerDateText("Sw2017VantrelAd17"), c.shown) << c.date;
    }
}

TEST_F(HostServers, TheHostVersionComesFromTheProductInformation)
{
    EXPECT_EQ(GetHostProductVersion(), sim::kSimHostVersion);
    // Section and key are in lower case here and in mixed case in the test of the plugin details,
    // and both set the version that is read, so their case does not matter.
    client->Installation().ProductInfo()->SetValue("designspace", "hridversion", "17.1.5");
    EXPECT_EQ(GetHostProductVersion(), "17.1.5");
    // Without product information the version is empty, the same answer as without a host below.
    client->Installation().RemoveProductInfo();
    EXPECT_EQ(GetHostProductVersion(), "");
    ScopedHostClient noHost{nullptr};
    EXPECT_EQ(GetHostProductVersion(), "");
    EXPECT_FALSE(FindServerRecord("PCB"));
}

TEST_F(HostServers, PluginDetailsDescribeTheServerThisLibraryAndTheHost)
{
    auto os = std::make_shared<sim::LinuxOs>();
    ScopedOsServices osScope{os};
    // The date cannot be read as one, so it is passed on unchanged and the expected lines do not
    // depend on the date format in force.
    install({{"Sw2017VantrelAd17", "1.2.3", "not a date", "(c) Brenvault"}});
    client->Installation().ProductInfo()->SetValue("DesignSpace", "HRIDVersion", "17.1.5");
    struct Case {
        const char* library;
        const char* extra;
        std::vector<std::string> lines;
    };
    // The library's folder decides the heading: under System it is a plugin, elsewhere an
    // extension. The extra text goes just before the host version, and an empty one adds no line,
    // so the first case has one line fewer.
    const Case cases[] = {
        {"/opt/ext/Vantrel.so", "",
         {"kept", "Extension Details :", "Name: Sw2017VantrelAd17", "Dll : Vantrel.so", "Folder : /opt/ext", "1.2.3",
          "Date: not a date", "(c) Brenvault", "Altium Designer Version : 17.1.5"}},
        {"/opt/System/Vantrel.so", "More",
         {"kept", "PlugIn Details :", "Name: Sw2017VantrelAd17", "Dll : Vantrel.so", "Folder : /opt/System", "1.2.3",
          "Date: not a date", "(c) Brenvault", "More", "Altium Designer Version : 17.1.5"}},
    };
    for (const Case& c : cases) {
        os->SetLibraryFileName(c.library);
        rtl::TStringList lines;
        lines.Add("kept");
        // Part of the name is enough to find the server, but the Name line shows the full name
        // from the record.
        AddPluginDetails("vantrel", c.extra, lines);
        EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.end()), c.lines) << c.library;
    }
    rtl::TStringList none;
    AddPluginDetails("Schematic", "More", none);
    // With no matching server nothing at all is added, not even the extra text or the host
    // version.
    EXPECT_EQ(none.Count(), 0);
    EXPECT_TRUE(responder->Requests().empty());
}

TEST(HostProjectDocuments, TheFocusedProjectsGeneratedDocumentsAreAppended)
{
    constexpr THandle kModule = 0x7410;
    auto os = std::make_shared<sim::LinuxOs>();
    ScopedOsServices osScope{os};
    auto workspace = std::make_shared<sim::SimWorkspace>();
    os->RegisterModule(kWorkspaceManagerLibrary, kModule);
    sim::ExportWorkspace(kModule, workspace);
    // Comes after the module is registered and exported, so that the routine finds this workspace
    // and not the result of an earlier lookup.
    ResetWorkspaceManagerLookup();

    auto project = std::make_shared<sim::SimProject>("Main.PrjPcb", "/p/Main.PrjPcb");
    project->AddGeneratedDocument("/p/Main.sldasm");
    project->AddGeneratedDocument("/p/MainOutLine.sldprt");
    workspace->SetFocusedProject(project);
    rtl::TStringList lines;
    lines.Add("kept");
    ListProjectGeneratedDocuments(lines);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.end()),
              (std::vector<std::string>{"kept", "/p/Main.sldasm", "/p/MainOutLine.sldprt"}));

    workspace->SetFocusedProject(nullptr);
    ListProjectGeneratedDocuments(lines);
    // The three lines from before are untouched: with no project in focus the routine neither
    // appends nor clears.
    EXPECT_EQ(lines.Count(), 3);

    // Withdraws the workspace from the module and from the lookup, so later tests do not find the
    // one made here.
    SetHostModuleExport(kModule, kGetWorkspaceExport, nullptr);
    ResetWorkspaceManagerLookup();
}

}  // namespace
